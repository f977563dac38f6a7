/*
 * Turns the rows of a spreadsheet into records, checks them and builds the request that sends each
 * one. For a workbook, the reader hands rows to a second thread, where SheetRows finds the
 * columns, drops rows that are no record and settles the values; a sheet already in memory goes
 * through the same SheetRows without that thread. Rows must arrive in sheet order, and the result
 * is moved out once, after the last row. From then on each record stands alone: problemOf names
 * the first thing that stops it, and requestFor sends what valuesToSend makes of it. The remaining
 * functions word the rows that were left out, skipped, failed or unsure.
 */
#include "record_import.h"

#include "core/formats.h"
#include "platform/hand_off.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>
#include <thread>
#include <vector>

namespace RecordImport {

namespace {

// Only a blank that is exactly "{date}" becomes the date; the mark inside a longer text stays as
// written.
QString blankOf(const RecordImportColumn &column, const QString &date)
{
    return column.blank == QLatin1String("{date}") ? date : column.blank;
}

// Rows read from a workbook, made records on a thread of their own while the
// reader goes on with the markup: the two take two processors, not one after
// the other. Rows pass in batches, in order; a few batches at most wait.
class RowHandOff
{
public:
    // The thread holds `rows` by reference, so `rows` must outlive this object and must not be
    // touched until finish() has returned.
    explicit RowHandOff(SheetRows &rows)
        : m_thread([this, &rows] {
            // Ends when take() gives no batch, which finish() brings about by ending the queue.
            while (const std::optional<std::vector<SpreadsheetRow>> batch = m_batches.take())
                for (const SpreadsheetRow &row : *batch)
                    rows.take(row);
        })
    {
    }
    // Joins on early exits too: destroying a std::thread that is still joinable ends the program.
    ~RowHandOff() { finish(); }

    // Runs on the reader's side. Only that side touches `m_filling`, so it needs no lock; the 64th
    // row sends the batch on.
    void add(SpreadsheetRow &&row)
    {
        m_filling.push_back(std::move(row));
        if (m_filling.size() >= kBatch)
            pass();
    }
    // Every row added made a record; the thread is done.
    void finish()
    {
        // A second call stops here, so the destructor does nothing after an explicit finish().
        if (!m_thread.joinable())
            return;
        // The part-filled batch has to go before the queue ends. With 130 rows, add() passes two
        // batches of 64 and this passes the last 2.
        pass();
        m_batches.end();
        m_thread.join();
    }

private:
    static constexpr std::size_t kBatch = 64;

    void pass()
    {
        // Nothing waits when there were no rows, or exactly a multiple of 64.
        if (m_filling.empty())
            return;
        m_batches.give(std::move(m_filling));
        // A moved-from vector has no promised contents, so a fresh one takes its place before it
        // is filled again.
        m_filling = {};
        m_filling.reserve(kBatch);
    }

    std::vector<SpreadsheetRow> m_filling; // the reader's
    HandOff<std::vector<SpreadsheetRow>> m_batches{16};
    std::thread m_thread; // last: it starts once the rest is made
};

} // namespace

// One column with `headers` is enough to have the whole shape looked up by heading; otherwise
// columns go by their position.
bool findsByHeading(const QList<RecordImportColumn> &columns)
{
    return std::any_of(columns.begin(), columns.end(), [](const RecordImportColumn &c) { return !c.headers.isEmpty(); });
}

// Gives one place per column, in the shape's order, counted from 0, or -1 where no heading fits.
// With columns Name and Phone found by heading and a header row "Phone", "", "NAME", the places
// are 2 and 0.
QList<int> columnPlaces(const QList<RecordImportColumn> &columns, const SpreadsheetRow *header)
{
    QList<int> places;
    if (!findsByHeading(columns)) {
        for (int i = 0; i < columns.size(); ++i)
            places.append(i);
        return places;
    }
    QStringList headings;
    // Without a header row the list stays empty, and each column looked up by heading gets -1.
    if (header)
        for (const SpreadsheetCell &cell : header->cells)
            headings.append(cell.toText().trimmed().toLower());
    for (const RecordImportColumn &column : columns) {
        // The leftmost fitting heading wins. Empty headings are passed over, so a column with an
        // empty label cannot land on one.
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
    SheetRows rows(shape, date, firstId);
    for (const SpreadsheetRow &row : sheet.rows)
        rows.take(row);
    // finish() can only be called on an rvalue, which marks `rows` as used up.
    return std::move(rows).finish(sheet);
}

SheetRows::SheetRows(const RecordImportPlan &shape, const QString &date, int firstId)
    : m_shape(shape), m_date(date), m_id(firstId)
{
    m_fields.reserve(shape.columns.size());
    // Looked up once and kept at the same index as the column, since take() needs the definition
    // again for every row.
    for (const RecordImportColumn &column : shape.columns)
        m_fields.append(fieldOf(shape, column.key));
    // A row's values are then appended, not looked for first: a shape names
    // each key once (a key named twice: the later column's value holds).
    for (qsizetype i = 0; i < shape.columns.size() && m_keysDistinct; ++i)
        for (qsizetype j = i + 1; j < shape.columns.size() && m_keysDistinct; ++j)
            m_keysDistinct = shape.columns.at(i).key != shape.columns.at(j).key;
}

void SheetRows::begin(const SpreadsheetRow *header)
{
    m_begun = true;
    m_places = columnPlaces(m_shape.columns, header);
}

// Takes one row to one of three ends: a record, an entry in `leftOut` with its reason, or nothing
// at all for headers, blank lines, rows without a key and template notes.
void SheetRows::take(const SpreadsheetRow &row)
{
    const RecordImportPlan &shape = m_shape;
    // Set before the early returns, so a sheet with just a header or blank lines is not reported
    // as empty.
    m_anyRow = true;
    if (!m_begun) // rows come in order: row 1, the header, is the first when there is one
        begin(row.number == 1 ? &row : nullptr);
    if (m_read.capped)
        return;
    // Row 1 is the header, so with `maxRows` 100 row 101 is still taken and row 102 sets the cap.
    if (shape.maxRows > 0 && row.number > shape.maxRows + 1) {
        m_read.capped = true; // the cap counts sheet rows, whatever they hold
        return;
    }
    if (row.number < 2 || !row.hasCells())
        return; // the header, and rows without cells
    // An unreadable cell counts as content; a row holding only that is not dropped as blank.
    bool anything = false;
    for (const SpreadsheetCell &c : row.cells)
        anything = anything || c.kind == SpreadsheetCell::Kind::Unreadable || !c.toText().isEmpty();
    if (!anything)
        return; // a blank line is no record
    // `keyColumn` counts the shape's columns, and `m_places` turns it into the sheet's. A row with
    // an empty key is dropped without a reason, while one with an unreadable key stays so that the
    // problem can be told.
    if (shape.keyColumn >= 0 && shape.keyColumn < m_places.size()) {
        const SpreadsheetCell &key = row.cell(m_places.at(shape.keyColumn));
        if (key.kind != SpreadsheetCell::Kind::Unreadable && key.toText().trimmed().isEmpty())
            return;
    }
    // A row counts as a note only when the note is its sole text; the same words beside other
    // filled cells are kept as data.
    if (shape.templateFile && !shape.templateFile->notes.isEmpty()) {
        QStringList texts;
        for (const SpreadsheetCell &c : row.cells)
            if (const QString text = c.toText().trimmed(); !text.isEmpty())
                texts.append(text);
        if (texts.size() == 1 && shape.templateFile->notes.contains(texts.first()))
            return; // the template's own note
    }
    RecordImportRow record;
    record.excelRow = row.number;
    record.values.reserve(shape.columns.size());
    for (int i = 0; i < shape.columns.size(); ++i) {
        const RecordImportColumn &column = shape.columns.at(i);
        const int col = m_places.at(i); // -1: an empty cell
        const SpreadsheetCell &cell = row.cell(col);
        QString text;
        // The order matters: an unreadable cell comes first, then the column's own reader (not run
        // for a column missing from the sheet), then text taken as found, and last the field's
        // normalising.
        if (const QString problem = cell.problem(col, row.number); !problem.isEmpty()) {
            // Never sent as a value; taken as found, a cell without one is blank.
            if (!shape.takesAsFound(column.key))
                record.cellProblems.insert(column.key, problem);
        } else if (column.read && col >= 0)
            text = column.read(cell.toText());
        else if (shape.takesAsFound(column.key))
            text = cell.toText();
        else
            text = RecordKinds::normalisedValue(m_fields.at(i), cell.toText());
        // Where `blankWhenSent` is set the value stays empty here, and valuesToSend fills it in
        // later. An unreadable cell may get the blank too, but its entry in `cellProblems`
        // remains.
        if (text.isEmpty() && !column.blankWhenSent)
            text = blankOf(column, m_date);
        if (m_keysDistinct)
            record.values.append(column.key, std::move(text));
        else
            record.values.insert(column.key, text);
    }
    // Judged after the blanks are filled in, so a column with a blank text of its own is not
    // lacking. Lacking "name" and "phone" reads "no name and no phone" unless the shape words it
    // itself.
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
        m_read.leftOut.append({row.number, reason, record.values});
        return;
    }
    // Only kept rows use up an id: from a first id of 5, three kept rows get 5, 6 and 7, however
    // many were left out between them.
    record.id = m_id++;
    m_read.rows.append(std::move(record));
}

RecordSheetRead SheetRows::finish(const SpreadsheetSheet &sheet) &&
{
    // No row ever came, so the places are settled here without a header.
    if (!m_begun)
        begin(nullptr);
    // Rows beyond the reader's limit never reach take(), so they are asked about before the sheet
    // is called empty.
    m_read.emptySheet = !m_anyRow && !sheet.rowsPast;
    if (sheet.rowsPast && m_shape.maxRows > 0)
        m_read.capped = true; // the reader stopped past the cap
    return std::move(m_read);
}

// `options` is a copy: its column limit, sheet, last row and row callback are replaced here, and
// the caller's other settings go through as given.
RecordWorkbookRead readWorkbook(const RecordImportPlan &shape, const QString &path, const QString &date, int firstId,
                                SpreadsheetReadOptions options)
{
    // Columns found by heading may stand anywhere on the sheet.
    options.maxColumns = findsByHeading(shape.columns) ? 0 : int(shape.columns.size());
    options.sheet = shape.sheet;
    // Past the cap nothing is read, however long the sheet.
    options.lastRow = shape.maxRows > 0 ? shape.maxRows + 1 : 0;
    // Each row becomes its record as it is read: the sheet's cells are never
    // all held at once.
    SheetRows rows(shape, date, firstId);
    // Declared after `rows`, so it is destroyed first and its thread has joined before `rows`
    // goes.
    RowHandOff handOff(rows);
    options.takeRow = [&handOff](SpreadsheetRow &&row) { handOff.add(std::move(row)); };
    const Result<SpreadsheetSheet> sheet = Spreadsheet::readFirstSheet(path, options);
    // Needed before `rows` is finished, since the thread may still be adding records when the
    // reader returns.
    handOff.finish();
    RecordWorkbookRead out;
    // On an error the records made so far are dropped, and `read` stays as it was constructed.
    if (!sheet)
        out.error = sheet.error();
    else
        out.read = std::move(rows).finish(*sheet);
    return out;
}

// "440001.0" becomes "440001"; "12.50", "-3.0" and "1.0.0" come back unchanged.
QString numberText(const QString &cell)
{
    // Digits, a point and zeros only: a whole number a spreadsheet wrote as
    // a decimal ("440001.0").
    const qsizetype point = cell.indexOf(QLatin1Char('.'));
    // Covers no point at all (-1), a leading point and a trailing one.
    if (point <= 0 || point == cell.size() - 1)
        return cell;
    for (qsizetype i = 0; i < cell.size(); ++i) {
        const QChar c = cell.at(i);
        // QChar::isDigit also accepts digits of other scripts, so the bound keeps to ASCII.
        if (i < point ? !c.isDigit() || c.unicode() > 0x7f : i > point && c != QLatin1Char('0'))
            return cell;
    }
    return cell.left(point);
}

// Names the first ten rows and counts the rest: with 12 rows the text begins "12 rows left out: "
// and ends " and 2 more."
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

// The form's definition wins, then the kind's, then an empty one, so a caller gets a field for any
// key. A missing label comes from the column, with its asterisks removed: "Name *" gives "Name".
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

// Rows 9, 3, 5, 4, 10, 5 read "3-5, 9, 10": duplicates fall away, and only three or more in a row
// become a range.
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
    // The name and the reason go in with one arg() call, so a "%3" inside a name is not taken for
    // a place to fill.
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

QString unsureSaid(const RecordImportTexts &texts, int unsure)
{
    return unsure > 0 ? Formats::counted(texts.unsureSaid, unsure) : QString();
}

QString unsureCheck(const RecordImportTexts &texts, const QString &sendWords)
{
    const QString &check = texts.resendAsk.isEmpty() ? texts.unsureCheck : texts.unsureCheckAsked;
    // replace() changes its string in place, hence the copy; unlike arg() it also accepts a text
    // that lacks either mark.
    return QString(check).replace(QLatin1String("%1"), sendWords).replace(QLatin1String("%2"), texts.listName);
}

QString failedCounters(const RecordImportTexts &texts, const QString &failed, int unsure)
{
    return unsure > 0 ? failed + QStringLiteral("   ") + texts.unsureCounter.arg(unsure) : failed;
}

// Gives the first problem found, or an empty string when the row may go out. Required values come
// first, then the kind's own check, each column, the photo and the other files.
QString problemOf(const RecordImportPlan &shape, const RecordImportRow &row)
{
    // A required value that is empty because its cell was unreadable is passed over, so the column
    // loop can report the cell itself.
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
        if (shape.takesAsFound(column.key))
            continue;
        if (const QString bad = RecordKinds::valueProblem(def, row.value(column.key)); !bad.isEmpty())
            return bad;
    }
    if (!row.photoPath.isEmpty()) {
        // Opened rather than just looked up, so that errorString() can supply the reason where the
        // text has a place for it.
        QFile photo(row.photoPath);
        if (!photo.open(QIODevice::ReadOnly))
            return shape.unreadablePhoto.contains(QLatin1String("%1")) ? shape.unreadablePhoto.arg(photo.errorString())
                                                                       : shape.unreadablePhoto;
    }
    for (const QString &key : shape.rowFiles) {
        const QString chosen = row.files.value(key);
        const RecordFile *file = fileOf(shape, key);
        if (!chosen.isEmpty() && file && !QFileInfo(chosen).isReadable())
            return file->unreadable.at(0).toUpper() + file->unreadable.mid(1);
    }
    return {};
}

// Null when the form has no such field or the field takes no file, so callers test it before use.
const RecordFile *fileOf(const RecordImportPlan &shape, const QString &key)
{
    const RecordField *field = shape.kind->form(shape.form).field(key);
    return field && field->file ? &*field->file : nullptr;
}

// A column's own blank text goes before the form field's `whenEmpty`; with neither, the default is
// empty.
QString defaultOf(const RecordImportPlan &shape, const QString &key, const QString &date)
{
    for (const RecordImportColumn &column : shape.columns)
        if (column.key == key && !column.blank.isEmpty())
            return blankOf(column, date);
    const RecordField *field = shape.kind->form(shape.form).field(key);
    return field ? field->whenEmpty : QString();
}

// Goes through the kind's keys, not the sheet's columns, so a key with no column is still sent,
// with its default or an empty value.
QHash<QString, QString> valuesToSend(const RecordImportPlan &shape, const RecordImportRow &row, const QString &date)
{
    QHash<QString, QString> values;
    for (const QString &key : shape.kind->keys) {
        const QString raw = row.value(key);
        // A value of spaces alone also gives way to the default, which is then sent as written,
        // without normalising.
        const QString fallback = raw.trimmed().isEmpty() ? defaultOf(shape, key, date) : QString();
        if (!fallback.isEmpty())
            values.insert(key, fallback);
        else if (const QString given = shape.trimmed.contains(key) ? raw.trimmed() : raw; shape.takesAsFound(key))
            values.insert(key, given);
        else
            values.insert(key, RecordKinds::normalisedValue(fieldOf(shape, key), given));
    }
    // Done last, so defaults are lower-cased as well.
    for (const QString &key : shape.lowerCased)
        if (const auto it = values.find(key); it != values.end())
            *it = it->toLower();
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
    // Both the shape of the call and its input come from the same `in`, so it must be complete,
    // attachments included, by this point.
    return Calls::request(RecordKinds::shapeFor(shape.call, in), RecordKinds::input(*shape.kind, shape.call, in));
}

} // namespace RecordImport

// Goes through insert(), so a key given twice keeps its first position and its last value.
RecordValues::RecordValues(std::initializer_list<Entry> entries)
{
    m_entries.reserve(qsizetype(entries.size()));
    for (const Entry &e : entries)
        insert(e.first, e.second);
}

// The fallback is for a missing key only; a key held with an empty value gives that empty value.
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
    // A new key goes to the end, so entries stay in the order their keys first came.
    m_entries.emplaceBack(key, value);
}
