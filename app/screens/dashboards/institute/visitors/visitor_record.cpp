/*
 * Turns an enquiry's JSON record into trimmed text and builds the checks, display texts, file name
 * and PDF from it. problem() and document() read their fields through value(), so a missing key
 * and a blank one count the same. Dates pass through dateOf(), whose result dateText() prints and
 * followUpTag() compares with today. Nothing is kept between calls except constant lists and
 * patterns made on first use, so the functions may be called in any order.
 */
#include "visitor_record.h"

#include "core/json_read.h"
#include "documents/money_text.h"
#include "ui/document_files.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace VisitorRecord {

// Built once on the first call and kept until the program ends, so the reference stays valid.
// problem() and document() spell their keys themselves, so a renamed key must change there too.
const QStringList &keys()
{
    static const QStringList k{"visit_date",     "student_name",   "father_name",       "gender",          "date_of_birth",
                               "email",          "phone",          "alt_phone",         "address",         "city",
                               "pincode",        "qualification",  "school_college",    "percentage",      "teacher_name",
                               "course_name",    "course_description", "preferred_batch", "mode_of_study", "fee_quoted",
                               "expected_joining_date", "source", "referred_by",      "inquiry_status",  "follow_up_date",
                               "remarks"};
    return k;
}

// statusColor() and followUpTag() compare with these exact words, case included; a status reworded
// only here would lose its colour and its closed meaning.
const QStringList &statuses()
{
    static const QStringList s{"New", "Interested", "Follow-up Required", "Admission Confirmed", "Not Interested"};
    return s;
}

QColor statusColor(const QString &status)
{
    if (status == QLatin1String("Interested"))
        return QColor(0x0E, 0x8F, 0xA6);
    if (status == QLatin1String("Follow-up Required"))
        return QColor(0xC7, 0x77, 0x00);
    if (status == QLatin1String("Admission Confirmed"))
        return QColor(0x13, 0xA0, 0x6F);
    if (status == QLatin1String("Not Interested"))
        return QColor(0xE7, 0x4A, 0x3B);
    // "New", an empty status and any unknown one end up here.
    return QColor(0x4E, 0x73, 0xDF);
}

QString value(const QJsonObject &record, const QString &key)
{
    return JsonRead::textForm(record.value(key)).value_or(QString()).trimmed();
}

namespace {
// Takes the date part as written, with no time zone shift: "2025-03-05T23:30:00Z" gives 5 March.
// Text of another shape gives an invalid date, and so does "2025-02-30", which fits the pattern
// but is no real day.
QDate dateOf(const QString &text)
{
    static const QRegularExpression shape(QStringLiteral("^(\\d{4}-\\d{2}-\\d{2})([ T].*)?$"));
    const QRegularExpressionMatch m = shape.match(text.trimmed());
    return m.hasMatch() ? QDate::fromString(m.captured(1), QStringLiteral("yyyy-MM-dd")) : QDate();
}
} // namespace

QString dateText(const QString &text)
{
    const QDate d = dateOf(text);
    // The English locale keeps month names the same whatever the system's language.
    return d.isValid() ? QLocale(QLocale::English).toString(d, QStringLiteral("dd MMM yyyy")) : text;
}

QString feeText(const QString &text)
{
    if (text.trimmed().isEmpty())
        return {};
    const std::optional<qint64> paise = MoneyText::readPaise(text);
    // Tests whether an amount was read, not its value, so a fee of 0 is still formatted.
    return paise ? MoneyText::format(*paise, MoneyText::threes()) : text;
}

QString percentText(const QString &text) { return text.trimmed().isEmpty() ? QString() : text.trimmed() + QLatin1Char('%'); }

// Closed statuses are ruled out first, so a past date on them gives no tag. For the others, with
// today at 5 March, 4 March is "Overdue", 5 March "Today", and 6 March or an unreadable date gives
// nothing.
QString followUpTag(const QString &date, const QString &status, const QDate &today)
{
    if (status == QLatin1String("Admission Confirmed") || status == QLatin1String("Not Interested"))
        return {};
    const QDate d = dateOf(date);
    if (!d.isValid())
        return {};
    return d < today ? QStringLiteral("Overdue") : d == today ? QStringLiteral("Today") : QString();
}

// Checks run in the order below and the first failure is returned, so only one message shows at a
// time. The two dates come as arguments and are not read from the values.
std::optional<QString> problem(const QJsonObject &v, const QDate &visitDate, const std::optional<QDate> &followUp)
{
    static const QRegularExpression nonDigit(QStringLiteral("\\D"));
    if (value(v, "student_name").isEmpty())
        return QStringLiteral("Student Name is required.");
    // Only digits count: "+91 98765 43210" has 12 and passes. The stripping works on a copy, so
    // the record keeps its spaces and signs.
    const qsizetype phone = value(v, "phone").remove(nonDigit).size();
    if (phone == 0)
        return QStringLiteral("Phone Number is required.");
    if (phone < 10 || phone > 15)
        return QStringLiteral("Enter a valid phone number (10-15 digits).");
    // Optional, so zero digits pass; otherwise the same 10 to 15 digits apply.
    const qsizetype alt = value(v, "alt_phone").remove(nonDigit).size();
    if (alt != 0 && (alt < 10 || alt > 15))
        return QStringLiteral("Enter a valid alternate phone number.");
    static const QRegularExpression mail(QStringLiteral("^[^\\s@]+@[^\\s@]+\\.[^\\s@]+$"));
    if (const QString e = value(v, "email"); !e.isEmpty() && !mail.match(e).hasMatch())
        return QStringLiteral("Enter a valid email address.");
    static const QRegularExpression pin(QStringLiteral("^\\d{4,10}$"));
    if (const QString p = value(v, "pincode"); !p.isEmpty() && !pin.match(p).hasMatch())
        return QStringLiteral("Enter a valid pincode.");
    if (const QString p = value(v, "percentage"); !p.isEmpty()) {
        bool ok = false;
        const double d = p.toDouble(&ok);
        if (!ok || !std::isfinite(d) || d < 0 || d > 100)
            return QStringLiteral("Percentage must be between 0 and 100.");
    }
    // A follow-up on the visit day itself is accepted, and no date skips the check.
    if (followUp && *followUp < visitDate)
        return QStringLiteral("Follow-up date cannot be before the visit date.");
    return std::nullopt;
}

std::optional<qint64> idOf(const QJsonObject &record)
{
    const std::optional<qint64> id = JsonRead::numberOrDigits(record.value(QStringLiteral("id")));
    // Zero and negative ids become none, so callers need only test for presence.
    return id && *id > 0 ? id : std::nullopt;
}

// A blank name becomes "visitor". The time stops at minutes, so two files for one name within the
// same minute get the same file name.
QString fileName(const QString &studentName, const QDateTime &at)
{
    const QString name = studentName.trimmed().isEmpty() ? QStringLiteral("visitor") : studentName.trimmed();
    return QStringLiteral("Visitor_") + DocumentFiles::safeName(name) + QLatin1Char('_')
           + at.toString(QStringLiteral("yyyyMMdd_HHmm")) + QStringLiteral(".pdf");
}

// Fills the header from the letterhead, then adds the five sections in the order of the section()
// calls below.
ReceiptDocument document(const QJsonObject &v, const Letterhead &head, const QImage &logo, const QDateTime &madeAt)
{
    ReceiptDocument d;
    const ReceiptColors design = ReceiptTemplates::colors(head.design);
    d.colors = {design.primary, design.secondary, QColor(0x1A, 0x2A, 0x3A), design.border};
    d.businessName = head.name.isEmpty() ? QStringLiteral("EDUCATIONAL INSTITUTE") : head.name;
    // Blank parts are left out so that the dash appears only between two: "12 Park Road" and
    // "400001" give "12 Park Road - 400001", an address alone stands without a dash.
    QStringList place;
    for (const QString &part : {head.address.trimmed(), head.pincode.trimmed()})
        if (!part.isEmpty())
            place << part;
    if (!place.isEmpty())
        d.headerLines << place.join(QStringLiteral(" - "));
    if (!head.phone.trimmed().isEmpty())
        d.headerLines << QStringLiteral("Phone: ") + head.phone.trimmed();
    if (!head.email.trimmed().isEmpty())
        d.headerLines << QStringLiteral("Email: ") + head.email.trimmed();
    d.logo = logo;
    d.title = QStringLiteral("VISITOR INQUIRY");
    d.titleSize = 17;
    d.titleInk = QColor(0x1A, 0x2A, 0x3A); // ink whatever the design: the design colours the rest
    d.dateText = QStringLiteral("Visit Date: ") + dateText(value(v, "visit_date"));
    // The status takes the design's primary colour here, not the one from statusColor().
    if (const QString status = value(v, "inquiry_status"); !status.isEmpty())
        d.status = ReceiptStatus{status.toUpper(), design.primary};
    struct Row
    {
        const char *label;
        QString text;
        bool full = false;
    };
    // Rows with blank text are skipped, and a section left with no rows is not added, so its
    // heading never stands alone.
    const auto section = [&](const QString &title, const QList<Row> &rows) {
        ReceiptSection s;
        s.heading = title;
        s.stacked = true;
        for (const Row &r : rows)
            if (!r.text.trimmed().isEmpty()) {
                ReceiptField f{QLatin1String(r.label), r.text.trimmed()};
                f.fullWidth = r.full;
                s.left << f;
            }
        if (!s.left.isEmpty())
            d.sections << s;
    };
    const auto val = [&](const char *key) { return value(v, QLatin1String(key)); };
    section(QStringLiteral("Student Details"), {{"Student Name", val("student_name")},
                                                {"Father's / Guardian's Name", val("father_name")},
                                                {"Gender", val("gender")},
                                                {"Date of Birth", dateText(val("date_of_birth"))}});
    section(QStringLiteral("Contact Details"), {{"Phone Number", val("phone")},
                                                {"Alternate Phone", val("alt_phone")},
                                                {"Email", val("email")},
                                                {"City", val("city")},
                                                {"Pincode", val("pincode")},
                                                {"Address", val("address"), true}});
    // The empty test comes first so that a missing fee yields blank text and section() drops the
    // row, instead of an amount being printed for it.
    const QString fee = val("fee_quoted").isEmpty()
                            ? QString()
                            : MoneyText::format(MoneyText::paiseOr0(val("fee_quoted")), MoneyText::threes(QStringLiteral("Rs. ")));
    section(QStringLiteral("Academic Background"), {{"Highest Qualification", val("qualification")},
                                                    {"School / College", val("school_college")},
                                                    {"Last Percentage / Marks", percentText(val("percentage"))}});
    section(QStringLiteral("Course Inquiry"), {{"Course Interested In", val("course_name")},
                                               {"Attending Teacher / Counsellor", val("teacher_name")},
                                               {"Preferred Batch", val("preferred_batch")},
                                               {"Mode of Study", val("mode_of_study")},
                                               {"Fee Quoted", fee},
                                               {"Expected Joining Date", dateText(val("expected_joining_date"))},
                                               {"Course Description", val("course_description"), true}});
    section(QStringLiteral("Lead Source & Follow-up"), {{"How did you hear about us?", val("source")},
                                                        {"Referred By", val("referred_by")},
                                                        {"Inquiry Status", val("inquiry_status")},
                                                        {"Next Follow-up Date", dateText(val("follow_up_date"))},
                                                        {"Remarks", val("remarks"), true}});
    d.footer = QStringLiteral("Generated on ")
               + QLocale(QLocale::English).toString(madeAt, QStringLiteral("dd MMM yyyy, hh:mm AP")) + QStringLiteral("  |");
    d.documentTitle = QStringLiteral("Visitor Inquiry - ") + val("student_name");
    // Read after the fallback above, so an unnamed institute still gives an author.
    d.author = d.businessName;
    return d;
}

} // namespace VisitorRecord
