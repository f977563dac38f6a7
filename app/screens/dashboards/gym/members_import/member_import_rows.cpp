/*
 * Turns sheet rows into member rows and member rows into requests. readSheet maps cells to keys by
 * position and splits the rows into taken and left out; leftOutText words the second list. After
 * the preview has edited a row, problemOf says whether it may be sent and requestFor builds the
 * multipart form. Defaults are applied both on reading and on sending, because an edit can blank a
 * value that was filled in before.
 */
#include "member_import_rows.h"

#include <QFile>
#include <QFileInfo>

namespace MemberImport {

// The position is the sheet column: readSheet takes cell 0 for the first key and cell 18 for the
// last. Reordering the list changes which cell fills which value, and columnLabels() and
// columnCount have to follow.
const QStringList &columnKeys()
{
    static const QStringList keys = {
        QStringLiteral("member_name"), QStringLiteral("father_name"), QStringLiteral("date_of_birth"),
        QStringLiteral("gender"), QStringLiteral("address_line1"), QStringLiteral("address_line2"),
        QStringLiteral("landmark"), QStringLiteral("city"), QStringLiteral("pincode"), QStringLiteral("email"),
        QStringLiteral("phone"), QStringLiteral("emergency_contact"), QStringLiteral("trainer_name"),
        QStringLiteral("workout_time"), QStringLiteral("membership_type"), QStringLiteral("reminder_days"),
        QStringLiteral("membership_fee"), QStringLiteral("health_notes"), QStringLiteral("joining_date")};
    return keys;
}

// Runs parallel to columnKeys(), entry for entry.
const QStringList &columnLabels()
{
    static const QStringList labels = {
        QStringLiteral("Member Name *"), QStringLiteral("Father Name"), QStringLiteral("Date of Birth"),
        QStringLiteral("Gender"), QStringLiteral("Home/house Number"), QStringLiteral("Street Name/Number"),
        QStringLiteral("Landmark"), QStringLiteral("City *"), QStringLiteral("Pincode"), QStringLiteral("Email"),
        QStringLiteral("Phone"), QStringLiteral("Emergency Contact"), QStringLiteral("Trainer Name"),
        QStringLiteral("Workout Time"), QStringLiteral("Membership Type"), QStringLiteral("Reminder Days"),
        QStringLiteral("Membership Fee"), QStringLiteral("Health Notes"), QStringLiteral("Joining Date")};
    return labels;
}

// "1_month" has to stay first: the preview's selector treats entry 0 as the default of a blank
// cell and does not write it back.
const QStringList &membershipTypes()
{
    static const QStringList types = {QStringLiteral("1_month"), QStringLiteral("2_months"), QStringLiteral("3_months"),
                                      QStringLiteral("6_months"), QStringLiteral("1_year"), QStringLiteral("custom")};
    return types;
}

QString membershipLabel(const QString &type)
{
    // Works on a copy, because replace changes the string in place: "6_months" becomes "6 MONTHS".
    return QString(type).replace(QLatin1Char('_'), QLatin1Char(' ')).toUpper();
}

MemberSheetRead readSheet(const SpreadsheetSheet &sheet, const QString &joiningDate, int firstId)
{
    MemberSheetRead read;
    const QStringList &keys = columnKeys();
    int id = firstId;
    for (const SpreadsheetRow &row : sheet.rows) {
        if (row.number < 2 || !row.hasCells())
            continue; // the header, and rows without cells
        bool anything = false;
        // Cells may exist and still hold no text, so the row counts as blank only when all of them
        // are empty.
        for (const SpreadsheetCell &c : row.cells)
            anything = anything || !c.toText().isEmpty();
        if (!anything)
            continue; // a blank line is no member
        MemberImportRow member;
        member.excelRow = row.number;
        for (int col = 0; col < keys.size(); ++col)
            member.values.insert(keys.at(col), row.cell(col).toText());
        // Fills only text that is truly empty. Spaces count as a value here; requestFor replaces
        // them with the default when sending, as it trims before testing.
        const auto fill = [&](const char *key, const QString &value) {
            if (member.values.value(QLatin1String(key)).isEmpty())
                member.values.insert(QLatin1String(key), value);
        };
        fill("trainer_name", QStringLiteral("self"));
        fill("membership_type", QStringLiteral("1_month"));
        fill("reminder_days", QStringLiteral("30"));
        fill("membership_fee", QStringLiteral("0"));
        fill("joining_date", joiningDate);
        // Only name and city decide whether a row is taken. A missing phone is let through, so the
        // row reaches the preview and can be completed there before problemOf checks it.
        const bool noName = member.value(QStringLiteral("member_name")).isEmpty();
        const bool noCity = member.value(QStringLiteral("city")).isEmpty();
        if (noName || noCity) {
            read.leftOut.append({row.number, noName && noCity ? QStringLiteral("no member name and no city")
                                             : noName      ? QStringLiteral("no member name")
                                                           : QStringLiteral("no city")});
            continue;
        }
        // Left-out rows use up no id: with sheet rows 2 and 4 taken and 3 left out, ids from 1 are
        // 1 and 2, while excelRow keeps 2 and 4.
        member.id = id++;
        read.rows.append(member);
    }
    return read;
}

// Names at most ten rows and counts the rest: 12 rows end in "and 2 more." A single one reads "1
// row left out: row 5 (no city)."
QString leftOutText(const QList<MemberLeftOutRow> &leftOut)
{
    if (leftOut.isEmpty())
        return {};
    QStringList parts;
    for (const MemberLeftOutRow &r : leftOut.mid(0, 10))
        parts.append(QStringLiteral("row %1 (%2)").arg(r.excelRow).arg(r.reason));
    QString text = QStringLiteral("%1 %2 left out: ")
                       .arg(leftOut.size())
                       .arg(leftOut.size() == 1 ? QStringLiteral("row") : QStringLiteral("rows"))
        + parts.join(QStringLiteral(", "));
    if (leftOut.size() > 10)
        text += QStringLiteral(" and %1 more").arg(leftOut.size() - 10);
    return text + QLatin1Char('.');
}

// Gives the first problem found, so a row with several shows the next one after a fix. Values are
// trimmed before the test, so spaces alone do not pass as a name, city or phone.
QString problemOf(const MemberImportRow &row)
{
    if (row.value(QStringLiteral("member_name")).trimmed().isEmpty())
        return QStringLiteral("Member name is missing");
    if (row.value(QStringLiteral("city")).trimmed().isEmpty())
        return QStringLiteral("City is missing");
    if (row.value(QStringLiteral("phone")).trimmed().isEmpty())
        return QStringLiteral("Phone number is missing");
    // The file can vanish or become unreadable after it was chosen, so it is tested again here.
    if (!row.photoPath.isEmpty() && !QFileInfo(row.photoPath).isReadable())
        return QStringLiteral("The photo file cannot be read");
    return {};
}

ApiRequest requestFor(const MemberImportRow &row, int position, const Account &account, const QString &joiningDate,
                      qint64 nowMs)
{
    const auto raw = [&](const char *key) { return row.value(QLatin1String(key)); };
    // Trims only to decide whether the value is blank; otherwise the text is returned as written,
    // outer spaces included.
    const auto orDefault = [&](const char *key, const QString &fallback) {
        const QString v = raw(key);
        return v.trimmed().isEmpty() ? fallback : v;
    };
    // Name, phone and city go out trimmed, matching what problemOf tested; the other values keep
    // their spaces.
    const QList<QPair<QString, QString>> fields = {
        {QStringLiteral("user_email"), account.email},
        {QStringLiteral("user_id"), account.id},
        {QStringLiteral("member_name"), raw("member_name").trimmed()},
        {QStringLiteral("father_name"), raw("father_name")},
        {QStringLiteral("date_of_birth"), raw("date_of_birth")},
        {QStringLiteral("gender"), orDefault("gender", QStringLiteral("male"))},
        {QStringLiteral("email"), raw("email")},
        {QStringLiteral("phone"), raw("phone").trimmed()},
        {QStringLiteral("emergency_contact"), raw("emergency_contact")},
        {QStringLiteral("address_line1"), raw("address_line1")},
        {QStringLiteral("address_line2"), raw("address_line2")},
        {QStringLiteral("landmark"), raw("landmark")},
        {QStringLiteral("city"), raw("city").trimmed()},
        {QStringLiteral("pincode"), raw("pincode")},
        {QStringLiteral("trainer_name"), orDefault("trainer_name", QStringLiteral("self"))},
        {QStringLiteral("workout_time"), raw("workout_time")},
        {QStringLiteral("joining_date"), orDefault("joining_date", joiningDate)},
        {QStringLiteral("membership_type"), orDefault("membership_type", QStringLiteral("1_month"))},
        {QStringLiteral("reminder_days"), orDefault("reminder_days", QStringLiteral("30"))},
        {QStringLiteral("membership_fee"), orDefault("membership_fee", QStringLiteral("0"))},
        {QStringLiteral("health_notes"), raw("health_notes")},
    };
    ApiRequest request = ApiRequest::post(QStringLiteral("/institute/submit_member1"));
    for (const auto &[name, value] : fields)
        request.parts.append({name, value.toUtf8(), {}, {}});
    if (!row.photoPath.isEmpty()) {
        QFile photo(row.photoPath);
        // When the file does not open, the request is still built, without an image part.
        if (photo.open(QIODevice::ReadOnly)) {
            // The text after the last dot, in lower case, ends the upload name: "B.JPG" at
            // position 4 gives "member_<nowMs>_4.jpg". The position keeps names apart when rows
            // share the same nowMs.
            const QString ext = row.photoPath.toLower().section(QLatin1Char('.'), -1);
            request.parts.append({QStringLiteral("member_image"), photo.readAll(),
                                  QStringLiteral("member_%1_%2.%3").arg(nowMs).arg(position).arg(ext),
                                  QByteArrayLiteral("application/octet-stream")});
        }
    }
    request.timeoutMs = 60000;
    return request;
}

} // namespace MemberImport
