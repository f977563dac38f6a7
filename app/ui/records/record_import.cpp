#include "record_import.h"

#include <QFileInfo>

#include <algorithm>

namespace RecordImport {

namespace {

QString blankOf(const RecordImportColumn &column, const QString &date)
{
    return column.blank == QLatin1String("{date}") ? date : column.blank;
}

} // namespace

bool findsByHeading(const QList<RecordImportColumn> &columns)
{
    return std::any_of(columns.begin(), columns.end(), [](const RecordImportColumn &c) { return !c.headers.isEmpty(); });
}

QList<int> columnPlaces(const QList<RecordImportColumn> &columns, const SpreadsheetSheet &sheet)
{
    QList<int> places;
    if (!findsByHeading(columns)) {
        for (int i = 0; i < columns.size(); ++i)
            places.append(i);
        return places;
    }
    QStringList headings;
    for (const SpreadsheetRow &row : sheet.rows)
        if (row.number == 1)
            for (const SpreadsheetCell &cell : row.cells)
                headings.append(cell.toText().trimmed().toLower());
    for (const RecordImportColumn &column : columns) {
        int at = -1;
        for (int i = 0; i < headings.size() && at < 0; ++i)
            if (!headings.at(i).isEmpty()
                && (headings.at(i) == column.label.trimmed().toLower()
                    || std::any_of(column.headers.begin(), column.headers.end(),
                                   [&](const QString &h) { return h.trimmed().toLower() == headings.at(i); })))
                at = i;
        places.append(at);
    }
    return places;
}

RecordSheetRead readSheet(const RecordImportPlan &shape, const SpreadsheetSheet &sheet, const QString &date, int firstId)
{
    RecordSheetRead read;
    read.emptySheet = sheet.rows.isEmpty() && !sheet.rowsPast;
    read.capped = sheet.rowsPast && shape.maxRows > 0; // the reader stopped past the cap
    const QList<int> places = columnPlaces(shape.columns, sheet);
    // By column, looked up once: each cell of each row asks for its field.
    QList<RecordField> fields;
    fields.reserve(shape.columns.size());
    for (const RecordImportColumn &column : shape.columns)
        fields.append(fieldOf(shape, column.key));
    // A row's values are then appended, not looked for first: a shape names
    // each key once (a key named twice: the later column's value holds).
    bool keysDistinct = true;
    for (qsizetype i = 0; i < shape.columns.size() && keysDistinct; ++i)
        for (qsizetype j = i + 1; j < shape.columns.size() && keysDistinct; ++j)
            keysDistinct = shape.columns.at(i).key != shape.columns.at(j).key;
    int id = firstId;
    for (const SpreadsheetRow &row : sheet.rows) {
        if (shape.maxRows > 0 && row.number > shape.maxRows + 1) {
            read.capped = true; // the cap counts sheet rows, whatever they hold
            break;
        }
        if (row.number < 2 || !row.hasCells())
            continue; // the header, and rows without cells
        bool anything = false;
        for (const SpreadsheetCell &c : row.cells)
            anything = anything || c.kind == SpreadsheetCell::Kind::Unreadable || !c.toText().isEmpty();
        if (!anything)
            continue; // a blank line is no record
        if (shape.keyColumn >= 0 && shape.keyColumn < places.size()) {
            const SpreadsheetCell &key = row.cell(places.at(shape.keyColumn));
            if (key.kind != SpreadsheetCell::Kind::Unreadable && key.toText().trimmed().isEmpty())
                continue;
        }
        if (shape.templateFile && !shape.templateFile->notes.isEmpty()) {
            QStringList texts;
            for (const SpreadsheetCell &c : row.cells)
                if (const QString text = c.toText().trimmed(); !text.isEmpty())
                    texts.append(text);
            if (texts.size() == 1 && shape.templateFile->notes.contains(texts.first()))
                continue; // the template's own note
        }
        RecordImportRow record;
        record.excelRow = row.number;
        record.values.reserve(shape.columns.size());
        for (int i = 0; i < shape.columns.size(); ++i) {
            const RecordImportColumn &column = shape.columns.at(i);
            const int col = places.at(i); // -1: an empty cell
            const SpreadsheetCell &cell = row.cell(col);
            QString text;
            if (const QString problem = cell.problem(col, row.number); !problem.isEmpty()) {
                // Never sent as a value; taken as found, a cell without one is blank.
                if (!shape.valuesAsFound)
                    record.cellProblems.insert(column.key, problem);
            } else if (column.read && col >= 0)
                text = column.read(cell.toText());
            else if (shape.valuesAsFound)
                text = cell.toText();
            else
                text = RecordKinds::normalisedValue(fields.at(i), cell.toText());
            if (text.isEmpty())
                text = blankOf(column, date);
            if (keysDistinct)
                record.values.append(column.key, std::move(text));
            else
                record.values.insert(column.key, text);
        }
        QStringList lacking;
        for (const auto &[key, words] : shape.needed)
            if (record.value(key).isEmpty())
                lacking.append(words);
        if (!lacking.isEmpty()) {
            QString reason;
            if (shape.leftOutReason) {
                reason = shape.leftOutReason(lacking);
            } else {
                QStringList parts;
                for (const QString &words : std::as_const(lacking))
                    parts.append(QStringLiteral("no ") + words);
                reason = parts.join(QStringLiteral(" and "));
            }
            read.leftOut.append({row.number, reason, record.values});
            continue;
        }
        record.id = id++;
        read.rows.append(std::move(record));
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

RecordField fieldOf(const RecordImportPlan &shape, const QString &key)
{
    if (const RecordField *f = shape.kind->form(shape.form).field(key))
        return *f;
    RecordField field;
    if (const RecordField *f = shape.kind->field(key))
        field = *f;
    field.key = key;
    for (const RecordImportColumn &column : shape.columns)
        if (column.key == key && field.label.isEmpty())
            field.label = QString(column.label).remove(QLatin1Char('*')).trimmed();
    return field;
}

QString sheetRowList(QList<int> rows)
{
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    QStringList parts;
    for (qsizetype i = 0; i < rows.size();) {
        qsizetype end = i;
        while (end + 1 < rows.size() && rows.at(end + 1) == rows.at(end) + 1)
            ++end;
        if (end - i >= 2) {
            parts.append(QStringLiteral("%1-%2").arg(rows.at(i)).arg(rows.at(end)));
        } else {
            for (qsizetype k = i; k <= end; ++k)
                parts.append(QString::number(rows.at(k)));
        }
        i = end + 1;
    }
    return parts.join(QStringLiteral(", "));
}

QString failureReport(const QString &heading, const QList<std::tuple<int, QString, QString>> &rows)
{
    QString text = heading + QLatin1Char('\n');
    for (const auto &[row, name, reason] : rows)
        text += QStringLiteral("Row %1 - %2: %3\n").arg(row).arg(name, reason);
    return text;
}

QString skippedLine(const RecordImportTexts &texts, const RecordSkippedEntry &entry)
{
    QString line;
    if (entry.excelRow > 0)
        line += QStringLiteral("Row %1: ").arg(entry.excelRow);
    line += entry.title.isEmpty() ? texts.noTitle : QLatin1Char('"') + entry.title + QLatin1Char('"');
    if (!entry.by.isEmpty())
        line += QStringLiteral(" by ") + entry.by;
    return line + QStringLiteral(" - ") + entry.reason;
}

QString problemOf(const RecordImportPlan &shape, const RecordImportRow &row)
{
    for (const auto &[key, problem] : shape.checks)
        if (row.value(key).trimmed().isEmpty() && !row.cellProblems.contains(key))
            return problem;
    // The kind's own checks first: they word a value in the kind's terms.
    if (shape.rowProblem)
        if (const QString problem = shape.rowProblem(row); !problem.isEmpty())
            return problem;
    for (const RecordImportColumn &column : shape.columns) {
        const RecordField def = fieldOf(shape, column.key);
        // A value the row's own choice keeps shut is not the row's to give
        // (the kind works it out): it is not checked.
        if (!def.unlockedBy.isEmpty() && !RecordKinds::sameChoice(row.value(def.unlockedBy).trimmed(), def.unlockedWhen))
            continue;
        if (const QString cell = row.cellProblems.value(column.key); !cell.isEmpty())
            return cell.at(0).toUpper() + cell.mid(1);
        // Values taken as found go out without a test of their form.
        if (shape.valuesAsFound)
            continue;
        if (const QString bad = RecordKinds::valueProblem(def, row.value(column.key)); !bad.isEmpty())
            return bad;
    }
    if (!row.photoPath.isEmpty() && !QFileInfo(row.photoPath).isReadable())
        return shape.unreadablePhoto;
    for (const QString &key : shape.rowFiles) {
        const QString chosen = row.files.value(key);
        const RecordFile *file = fileOf(shape, key);
        if (!chosen.isEmpty() && file && !QFileInfo(chosen).isReadable())
            return file->unreadable.at(0).toUpper() + file->unreadable.mid(1);
    }
    return {};
}

const RecordFile *fileOf(const RecordImportPlan &shape, const QString &key)
{
    const RecordField *field = shape.kind->form(shape.form).field(key);
    return field && field->file ? &*field->file : nullptr;
}

QString defaultOf(const RecordImportPlan &shape, const QString &key, const QString &date)
{
    for (const RecordImportColumn &column : shape.columns)
        if (column.key == key && !column.blank.isEmpty())
            return blankOf(column, date);
    const RecordField *field = shape.kind->form(shape.form).field(key);
    return field ? field->whenEmpty : QString();
}

QHash<QString, QString> valuesToSend(const RecordImportPlan &shape, const RecordImportRow &row, const QString &date)
{
    QHash<QString, QString> values;
    for (const QString &key : shape.kind->keys) {
        const QString raw = row.value(key);
        const QString fallback = raw.trimmed().isEmpty() ? defaultOf(shape, key, date) : QString();
        if (!fallback.isEmpty())
            values.insert(key, fallback);
        else if (const QString given = shape.trimmed.contains(key) ? raw.trimmed() : raw; shape.valuesAsFound)
            values.insert(key, given);
        else
            values.insert(key, RecordKinds::normalisedValue(fieldOf(shape, key), given));
    }
    return values;
}

ApiRequest requestFor(const RecordImportPlan &shape, const RecordImportRow &row, int position, const QString &userEmail,
                      const QString &userId, const QString &date, qint64 nowMs)
{
    RecordInput in;
    in.userEmail = userEmail;
    in.userId = userId;
    in.fromSheet = true;
    in.values = valuesToSend(shape, row, date);
    if (!row.photoPath.isEmpty() && shape.kind->photo)
        in.file = shape.kind->photo->partOf(row.photoPath, nowMs, position, true);
    for (const QString &key : shape.rowFiles) {
        const QString chosen = row.files.value(key);
        const RecordFile *file = fileOf(shape, key);
        if (chosen.isEmpty() || !file)
            continue;
        if (std::optional<MultipartPart> part = file->partOf(chosen, nowMs, position)) {
            // Sent under its own name where the field names none.
            if (file->fileName.isEmpty())
                part->fileName = QFileInfo(chosen).fileName();
            in.attachments.append(*part);
        }
    }
    return Calls::request(RecordKinds::shapeFor(shape.call, in), RecordKinds::input(*shape.kind, shape.call, in));
}

} // namespace RecordImport

RecordValues::RecordValues(std::initializer_list<Entry> entries)
{
    m_entries.reserve(qsizetype(entries.size()));
    for (const Entry &e : entries)
        insert(e.first, e.second);
}

QString RecordValues::value(const QString &key, const QString &fallback) const
{
    for (const Entry &e : m_entries)
        if (e.first == key)
            return e.second;
    return fallback;
}

void RecordValues::insert(const QString &key, const QString &value)
{
    // Looked through unshared: a row's list is detached only to change it.
    for (qsizetype i = 0, n = m_entries.size(); i < n; ++i)
        if (m_entries.at(i).first == key) {
            m_entries[i].second = value;
            return;
        }
    m_entries.emplaceBack(key, value);
}
