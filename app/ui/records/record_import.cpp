#include "record_import.h"

#include <QFileInfo>

namespace RecordImport {

namespace {

QString blankOf(const RecordImportColumn &column, const QString &date)
{
    return column.blank == QLatin1String("{date}") ? date : column.blank;
}

} // namespace

RecordSheetRead readSheet(const RecordImportSpec &spec, const SpreadsheetSheet &sheet, const QString &date, int firstId)
{
    RecordSheetRead read;
    int id = firstId;
    for (const SpreadsheetRow &row : sheet.rows) {
        if (spec.maxRows > 0 && row.number > spec.maxRows + 1) {
            read.capped = true; // the cap counts sheet rows, whatever they hold
            break;
        }
        if (row.number < 2 || !row.hasCells())
            continue; // the header, and rows without cells
        bool anything = false;
        for (const SpreadsheetCell &c : row.cells)
            anything = anything || !c.toText().isEmpty();
        if (!anything)
            continue; // a blank line is no record
        RecordImportRow record;
        record.excelRow = row.number;
        for (int col = 0; col < spec.columns.size(); ++col) {
            const RecordImportColumn &column = spec.columns.at(col);
            QString text = row.cell(col).toText();
            if (text.isEmpty())
                text = blankOf(column, date);
            record.values.insert(column.key, text);
        }
        QStringList lacking;
        for (const auto &[key, words] : spec.needed)
            if (record.value(key).isEmpty())
                lacking.append(QStringLiteral("no ") + words);
        if (!lacking.isEmpty()) {
            read.leftOut.append({row.number, lacking.join(QStringLiteral(" and "))});
            continue;
        }
        record.id = id++;
        read.rows.append(record);
    }
    return read;
}

QString leftOutText(const QList<RecordLeftOutRow> &leftOut)
{
    if (leftOut.isEmpty())
        return {};
    QStringList parts;
    for (const RecordLeftOutRow &r : leftOut.mid(0, 10))
        parts.append(QStringLiteral("row %1 (%2)").arg(r.excelRow).arg(r.reason));
    QString text = QStringLiteral("%1 %2 left out: ")
                       .arg(leftOut.size())
                       .arg(leftOut.size() == 1 ? QStringLiteral("row") : QStringLiteral("rows"))
        + parts.join(QStringLiteral(", "));
    if (leftOut.size() > 10)
        text += QStringLiteral(" and %1 more").arg(leftOut.size() - 10);
    return text + QLatin1Char('.');
}

QString failureReport(const QString &heading, const QList<std::tuple<int, QString, QString>> &rows)
{
    QString text = heading + QLatin1Char('\n');
    for (const auto &[row, name, reason] : rows)
        text += QStringLiteral("Row %1 - %2: %3\n").arg(row).arg(name, reason);
    return text;
}

QString problemOf(const RecordImportSpec &spec, const RecordImportRow &row)
{
    for (const auto &[key, problem] : spec.checks)
        if (row.value(key).trimmed().isEmpty())
            return problem;
    if (spec.rowProblem)
        if (const QString problem = spec.rowProblem(row); !problem.isEmpty())
            return problem;
    if (!row.photoPath.isEmpty() && !QFileInfo(row.photoPath).isReadable())
        return spec.unreadablePhoto;
    return {};
}

QString defaultOf(const RecordImportSpec &spec, const QString &key, const QString &date)
{
    for (const RecordImportColumn &column : spec.columns)
        if (column.key == key && !column.blank.isEmpty())
            return blankOf(column, date);
    const RecordField *field = spec.kind->form(spec.form).field(key);
    return field ? field->whenEmpty : QString();
}

QHash<QString, QString> valuesToSend(const RecordImportSpec &spec, const RecordImportRow &row, const QString &date)
{
    QHash<QString, QString> values;
    for (const QString &key : spec.kind->keys) {
        const QString raw = row.value(key);
        const QString fallback = raw.trimmed().isEmpty() ? defaultOf(spec, key, date) : QString();
        if (!fallback.isEmpty())
            values.insert(key, fallback);
        else
            values.insert(key, spec.trimmed.contains(key) ? raw.trimmed() : raw);
    }
    return values;
}

ApiRequest requestFor(const RecordImportSpec &spec, const RecordImportRow &row, int position, const QString &userEmail,
                      const QString &userId, const QString &date, qint64 nowMs)
{
    RecordInput in;
    in.userEmail = userEmail;
    in.userId = userId;
    in.values = valuesToSend(spec, row, date);
    if (!row.photoPath.isEmpty() && spec.kind->photo)
        in.file = spec.kind->photo->partOf(row.photoPath, nowMs, position, true);
    return Calls::request(RecordKinds::specFor(spec.call, in), RecordKinds::input(*spec.kind, spec.call, in));
}

} // namespace RecordImport
