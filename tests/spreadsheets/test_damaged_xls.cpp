// Binary .xls workbooks damaged on purpose: the members workbook with its
// records cut, lengthened, pointed past their tables or claiming huge
// counts. Each read ends with a sentence for the user or a sheet that holds
// only what the file says, never with a crash or a runaway allocation (the
// suite runs under the address sanitizer too).
#include "xls_fixture.h"

#include "documents/spreadsheet.h"
#include "test_main.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

using namespace XlsFixture;
using Kind = SpreadsheetCell::Kind;

namespace {

// The tests compare these messages with the reader's error by exact equality, so a changed word in
// the reader must be changed here too.
const QString damaged = QStringLiteral("The workbook is damaged or not a valid .xls file");
const QString noSheets = QStringLiteral("The workbook has no sheets");
const QString tooOld = QStringLiteral("The workbook is in a format older than Excel 5.0. Please save it from Excel as "
                                      "an .xlsx workbook and load it again");
// The expected outcome of a case that may end either way.
const QString eitherWay = QStringLiteral("(a sheet or a message)");

// The records as the file has them, still undamaged; the callers do the damage on their own
// copies. A fixture that can't be opened gives an empty list, which initTestCase catches through
// its size check.
QList<Record> damagedMembersRecords()
{
    QFile file(QStringLiteral(TESSA_SHEET_FIXTURES "/members.xls"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return records(streamOf(file.readAll(), QStringLiteral("Workbook")));
}

// Row 2 (from 0: 1) of the members sheet: A "Asha Rao", B a date
// (2023-03-15), G "naïve ₹ note", H a date and time, I 42.
constexpr int kDamagedRow = 1;

// The shared text of the members workbook, in the table's order: each
// LABELSST record names its entry, and the sheet read whole says its text.
QStringList membersStrings()
{
    // The texts come from the reader under test instead of a second parser of the shared table.
    // That is enough here because the damaged cases check their key texts against literals such as
    // "Asha Rao".
    const auto sheet = Spreadsheet::readFirstSheet(QStringLiteral(TESSA_SHEET_FIXTURES "/members.xls"));
    if (!sheet.ok())
        return {};
    QStringList strings;
    for (const Record &r : damagedMembersRecords()) {
        if (r.type != kLabelSst)
            continue;
        // A LABELSST record holds the row at 0, the column at 2, the style at 4 and the 32-bit
        // table index at 6. Rows count from 0 in the record and from 1 in SpreadsheetRow, hence
        // the + 1 below.
        const int row = u16(r.data, 0), column = u16(r.data, 2);
        const qsizetype index = u32(r.data, 6);
        for (const SpreadsheetRow &sheetRow : sheet->rows) {
            if (sheetRow.number != row + 1)
                continue;
            // Cells may name entries in any order, so the list grows to the highest index met,
            // with empty strings in the gaps. An entry named by several cells is simply assigned
            // again.
            if (strings.size() <= index)
                strings.resize(index + 1);
            strings[index] = sheetRow.cell(column).text;
        }
    }
    return strings;
}

// Applies the change to each record of the type, not just the first. The list is taken by value,
// so the caller's records stay whole for the next case.
QList<Record> changed(QList<Record> list, quint16 type, const std::function<void(QByteArray &)> &change)
{
    for (Record &r : list)
        if (r.type == type)
            change(r.data);
    return list;
}

// Overwrites bytes in place, little-endian as the format stores them, and never lengthens the
// array. A value that would not fit whole is dropped, which lets the random damage call it on
// records already cut short. Callers spell out T because it decides how many bytes are written.
template<typename T>
void set(QByteArray &b, qsizetype at, T value)
{
    if (at + qsizetype(sizeof(T)) <= b.size())
        qToLittleEndian(value, b.data() + at);
}

// The stream with the record at `index` given a length field of its own
// (its bytes left as they are).
QByteArray withLength(const QList<Record> &list, int index, quint16 length)
{
    // The length is patched after joining, since the joined bytes are the only place where a
    // length can disagree with its data. Each earlier record takes 4 bytes of header plus its
    // data; with two of 8 and 20 bytes before it, the record starts at 12 + 24 = 36 and its length
    // field is at 38.
    QByteArray stream = join(list);
    qsizetype at = 0;
    for (int i = 0; i < index; ++i)
        at += 4 + list.at(i).data.size();
    set<quint16>(stream, at + 2, length);
    return stream;
}

// Where the first sheet starts in the joined stream.
qsizetype sheetStart(const QByteArray &stream)
{
    // The first four bytes of a sheet list entry are the sheet's position in the stream. Only the
    // first entry is looked at, and -1 says there is none.
    for (const Record &r : records(stream))
        if (r.type == kBoundSheet)
            return u32(r.data, 0);
    return -1;
}

// Points the first sheet list entry at a position of the caller's choice.
QByteArray withSheetAt(const QList<Record> &list, qsizetype position)
{
    // The position goes into the finished bytes, not into the record, so nothing done while
    // joining can replace it. The 4 added to the offset below skips the entry's own record header.
    QByteArray stream = join(list);
    const QList<Record> joined = records(stream);
    qsizetype at = 0;
    for (const Record &r : joined) {
        if (r.type == kBoundSheet) {
            set<quint32>(stream, at + 4, quint32(position));
            break;
        }
        at += 4 + r.data.size();
    }
    return stream;
}

// What every sheet read from a damaged file must be: rows in order within
// the format's 65536, columns within its 256, cells within the limits.
QString insane(const SpreadsheetSheet &sheet, const SpreadsheetLimits &limits)
{
    // Starting from 0 makes the first row number at least 1, and the comparison below refuses
    // repeated rows as well as rows out of order.
    int previous = 0;
    qint64 text = 0;
    if (sheet.rows.size() > 65536)
        return QStringLiteral("%1 rows").arg(sheet.rows.size());
    for (const SpreadsheetRow &row : sheet.rows) {
        if (row.number <= previous || row.number > 65536)
            return QStringLiteral("row %1 after %2").arg(row.number).arg(previous);
        previous = row.number;
        // A row without cells counts as a fault too: the reader is expected to leave such rows
        // out.
        if (row.cells.isEmpty() || row.cells.size() > 256)
            return QStringLiteral("row %1 has %2 cells").arg(row.number).arg(row.cells.size());
        for (const SpreadsheetCell &cell : row.cells) {
            // The length limit is checked for text cells only, while the total below adds up the
            // text of all cells, whatever their kind.
            if (cell.kind == Kind::Text && cell.text.size() > limits.cellLength)
                return QStringLiteral("a cell of %1 characters").arg(cell.text.size());
            text += cell.text.size();
        }
    }
    if (text > limits.textChars)
        return QStringLiteral("%1 characters").arg(text);
    return {};
}

} // namespace

// Qt Test runs initTestCase first and skips the tests if it fails, so they may rely on what it
// checks. A slot ending in _data fills the table of rows for the slot of the same name, which then
// runs once for each row.
class TestDamagedXls : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    // Numbers the files so that each write gets a new name. The random test also uses it to find
    // the file it wrote last.
    int m_files = 0;

    // Wraps the stream in a compound file and returns its path, or an empty string if the file
    // can't be opened. With `small` the stream is stored in the mini stream, which the reader
    // reaches by another route. The QFile closes on return, so the bytes are on disk before the
    // reader opens the path.
    QString write(const QByteArray &stream, bool small = false)
    {
        QFile f(m_dir.filePath(QStringLiteral("w%1.xls").arg(++m_files)));
        if (!f.open(QIODevice::WriteOnly))
            return {};
        f.write(compound(stream, small));
        return f.fileName();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // An unreadable fixture would give empty lists, and the lookups in the tests would then
        // index into nothing.
        QVERIFY(damagedMembersRecords().size() > 20);
        // The number matters beyond this check: the case "text index one past the table" uses 14
        // as the first index that names no entry.
        QCOMPARE(membersStrings().size(), 14);
    }

    void damagedRecords_data()
    {
        QTest::addColumn<QByteArray>("stream");
        QTest::addColumn<QString>("error");     // "" when the sheet is read
        QTest::addColumn<QString>("joined");    // B2 as then read
        QTest::addColumn<QString>("name");      // A2 as then read
        const QList<Record> members = damagedMembersRecords();
        // This local index hides the fixture's function of the same name, so calls to that
        // function have to be qualified in this method.
        const int sst = find(members, kSst);
        const QString asha = QStringLiteral("Asha Rao");
        const QString day = QStringLiteral("2023-03-15");
        // The serial number behind 2023-03-15. B2 shows it when the way from cell to style to
        // number format is broken: the value is kept, but nothing says that it is a date.
        const QString dayNumber = QStringLiteral("45000");

        // Cell styles and number formats.
        QTest::newRow("styles name no format") << join(changed(members, kXf, [](QByteArray &b) { set<quint16>(b, 2, 0xFFFF); }))
                                               << QString() << dayNumber << asha;
        // One byte is less than the font index at 0, so the format index at 2 is gone as well. The
        // styles must still be counted, or the cells' style indexes would shift.
        QTest::newRow("styles cut to one byte") << join(changed(members, kXf, [](QByteArray &b) { b.truncate(1); }))
                                                << QString() << dayNumber << asha;
        QTest::newRow("no styles at all") << join(changed(members, kXf, [](QByteArray &b) { b.clear(); }))
                                          << QString() << dayNumber << asha;
        // A FORMAT record holds its number at 0 and its character count at 2. The count now
        // exceeds the data, and the format is expected to be lost without failing the read.
        QTest::newRow("formats claim more characters than they hold")
            << join(changed(members, kFormat, [](QByteArray &b) { set<quint16>(b, 2, 0xFFFF); })) << QString()
            << dayNumber << asha;
        QTest::newRow("formats cut short") << join(changed(members, kFormat, [](QByteArray &b) { b.truncate(3); }))
                                           << QString() << dayNumber << asha;
        // The formats are whole but filed under a number that no style asks for, so the lookup
        // from B2's style finds nothing.
        QTest::newRow("formats with other numbers")
            << join(changed(members, kFormat, [](QByteArray &b) { set<quint16>(b, 0, 0xFFFF); })) << QString()
            << dayNumber << asha;
        {
            QList<Record> list = members;
            const int at = cellRecord(list, kDamagedRow, 1);
            // The style index is at 4 in a cell record, after row and column. Here only B2 is
            // damaged and the styles themselves are intact.
            set<quint16>(list[at].data, 4, 0xFFFF);
            QTest::newRow("cell style past the table") << join(list) << QString() << dayNumber << asha;
        }

        // The shared text table and its CONTINUE records.
        const QStringList strings = membersStrings();
        // Swaps the single SST record for a table of one or more records. Inserting at sst + i
        // keeps the CONTINUE records directly behind the SST and in order, which their meaning
        // depends on.
        const auto withTable = [&](const QList<Record> &table) {
            QList<Record> list = members;
            list.remove(sst);
            for (qsizetype i = 0; i < table.size(); ++i)
                list.insert(sst + i, table.at(i));
            return join(list);
        };
        // Undamaged on purpose: it shows that a table built by the fixture reads like the
        // workbook's own, so that failures in the cut variants point to the cuts.
        QTest::newRow("table rewritten whole") << withTable(XlsFixture::sst(strings)) << QString() << day << asha;
        QTest::newRow("table cut into pieces of 20 bytes")
            << withTable(XlsFixture::sst(strings, 20)) << QString() << day << asha;
        // A CONTINUE record that resumes inside a text starts with a byte giving the character
        // width anew, so one text may change from 8-bit to 16-bit halfway.
        QTest::newRow("table cut into pieces, 16-bit after each cut")
            << withTable(XlsFixture::sst(strings, 17, true)) << QString() << day << asha;
        // The number of entries is at 4, after the total of uses at 0. The case expects a normal
        // read, so the count may not be trusted for an allocation, nor be an error when the data
        // ends before it is reached.
        QTest::newRow("table claims four billion entries")
            << join(changed(members, kSst, [](QByteArray &b) { set<quint32>(b, 4, 0xFFFFFFFF); })) << QString() << day
            << asha;
        // With an empty table each LABELSST index is out of range, and a cell that names missing
        // text makes the whole read fail.
        QTest::newRow("table claims no entries")
            << join(changed(members, kSst, [](QByteArray &b) { set<quint32>(b, 4, 0); })) << damaged << QString()
            << QString();
        // The first entry starts at 8, behind the two counts, with its 16-bit character count.
        QTest::newRow("entry longer than the table")
            << join(changed(members, kSst, [](QByteArray &b) { set<quint16>(b, 8, 0xFFFF); })) << damaged << QString()
            << QString();
        // Byte 10 holds the first entry's flags. With 0x08 a 16-bit count of formatting runs is
        // expected next, so two bytes of the text are taken for that count and what follows is
        // misplaced. The entries may or may not still add up, hence either outcome.
        QTest::newRow("entry with rich text runs past the table")
            << join(changed(members, kSst, [](QByteArray &b) { b[10] = char(0x08); })) << eitherWay << QString()
            << QString();
        // The flag 0x04 announces a 32-bit size of phonetic data in the same place, so here four
        // bytes of the text are taken for a size.
        QTest::newRow("entry with phonetic data past the table")
            << join(changed(members, kSst, [](QByteArray &b) { b[10] = char(0x04); })) << eitherWay << QString()
            << QString();
        // Forty bytes leave the two counts and 32 bytes of entries. Cells that name a later entry
        // then find none.
        QTest::newRow("table cut short") << join(changed(members, kSst, [](QByteArray &b) { b.truncate(40); }))
                                         << damaged << QString() << QString();
        {
            // Each case below builds the table again, so their damages don't add up. Either
            // outcome is allowed because shifted entries can give wrong text under indexes that
            // still exist.
            QList<Record> table = XlsFixture::sst(strings, 20);
            table[2].data.chop(1); // half a character, or one too few
            QTest::newRow("continuation one byte short") << withTable(table) << eitherWay << QString() << QString();
            table = XlsFixture::sst(strings, 20);
            table.removeAt(3);
            QTest::newRow("continuation missing") << withTable(table) << eitherWay << QString() << QString();
            table = XlsFixture::sst(strings, 20);
            table[1].data[0] = char(0x01); // says 16-bit where 8-bit follows
            QTest::newRow("continuation says the wrong width") << withTable(table) << eitherWay << QString() << QString();
            table = XlsFixture::sst(strings, 20);
            // An empty record has no width byte to read, so the reader must check for data before
            // it looks at the first byte.
            table.insert(1, {kContinue, {}});
            QTest::newRow("empty continuation") << withTable(table) << eitherWay << QString() << QString();
        }
        {
            QList<Record> list = members;
            // Only a CONTINUE after a record that can be continued means anything. These follow a
            // style and a text cell and must be passed over without touching either. The second
            // position is looked up after the first insert, so it already allows for the shift.
            list.insert(find(list, kXf) + 1, {kContinue, QByteArray(30, '\xFF')});
            list.insert(cellRecord(list, kDamagedRow, 0) + 1, {kContinue, QByteArray(7, '\x01')});
            QTest::newRow("continuations where none belong") << join(list) << QString() << day << asha;
        }
        {
            QList<Record> list = members;
            // The valid indexes are 0 to 13, so 14 catches a check that is off by one.
            set<quint32>(list[cellRecord(list, kDamagedRow, 0)].data, 6, 14);
            QTest::newRow("text index one past the table") << join(list) << damaged << QString() << QString();
            // Taken as a signed 32-bit number this index is -1, which would pass a check of the
            // upper bound alone.
            set<quint32>(list[cellRecord(list, kDamagedRow, 0)].data, 6, 0xFFFFFFFF);
            QTest::newRow("text index far past the table") << join(list) << damaged << QString() << QString();
        }

        // Where the sheet is, and the records' own lengths.
        const QByteArray stream = join(members);
        QTest::newRow("sheet past the stream") << withSheetAt(members, 0x7FFFFFF0) << damaged << QString() << QString();
        // Two bytes in, the sheet's first record is read from its length field on, so its type is
        // no longer that of a BOF.
        QTest::newRow("sheet in the middle of a record")
            << withSheetAt(members, sheetStart(stream) + 2) << damaged << QString() << QString();
        // Position 0 holds a real BOF, that of the globals, so the reader may take them for a
        // sheet without cells it knows.
        QTest::newRow("sheet at the globals") << withSheetAt(members, 0) << eitherWay << QString() << QString();
        // Byte 5 of the entry is the kind of sheet. With the kind changed the entry no longer
        // counts as a worksheet, and none is left to read.
        QTest::newRow("no sheet") << join(changed(members, kBoundSheet, [](QByteArray &b) { b[5] = char(2); }))
                                  << noSheets << QString() << QString();
        // Five bytes keep the position and the visibility but lose the kind and the name, so the
        // entry is ignored, not reported as damage.
        QTest::newRow("sheet list entry cut short")
            << join(changed(members, kBoundSheet, [](QByteArray &b) { b.truncate(5); })) << noSheets << QString()
            << QString();
        QTest::newRow("record longer than the stream")
            << withLength(members, find(members, kDimensions), 0xFFFF) << damaged << QString() << QString();
        QTest::newRow("globals cut short") << stream.left(1000) << damaged << QString() << QString();
        // The cut falls among the sheet's records, before its EOF. Rows already read are not
        // returned: a sheet without its end is refused.
        QTest::newRow("sheet cut short") << stream.left(sheetStart(stream) + 400) << damaged << QString() << QString();
        {
            // The globals then run on through the sheet to its end.
            QList<Record> list = members;
            list[find(list, kEof)].type = 0x1234;
            QTest::newRow("globals without their end") << join(list) << eitherWay << QString() << QString();
            // The globals' EOF was renamed above and this removes the rest, the sheet's included,
            // so the records stop with the stream.
            list.removeIf([](const Record &r) { return r.type == kEof; });
            QTest::newRow("no end at all") << join(list) << damaged << QString() << QString();
        }
        // The version is the first field of the BOF. Excel 5 writes 0x0500 there, so 0x0400 falls
        // just below the oldest format that is read.
        QTest::newRow("older format")
            << join(changed(members, kBof, [](QByteArray &b) { set<quint16>(b, 0, 0x0400); })) << tooOld << QString()
            << QString();
        {
            QList<Record> list = members;
            list[0].type = 0x0009; // the first format's BOF
            QTest::newRow("first format") << join(list) << tooOld << QString() << QString();
            // A first record that is no BOF of any format is damage, not an old workbook, so the
            // message differs from the case above.
            list[0].type = 0x1234;
            QTest::newRow("no BOF") << join(list) << damaged << QString() << QString();
        }

        // Cells.
        {
            QList<Record> list = members;
            // The record holds row and first column, then six bytes for each cell (style and
            // number), then the last column. Five extra bytes make the length one that no number
            // of cells gives.
            list[find(list, kMulRk)].data.append(QByteArray(5, '\x7F'));
            QTest::newRow("several numbers with bytes to spare") << join(list) << QString() << day << asha;
            // Eight bytes leave four after row and first column, too few for one cell. The record
            // then yields nothing, and the rest of the sheet is still read.
            list[find(list, kMulRk)].data.truncate(8);
            QTest::newRow("several numbers cut short") << join(list) << QString() << day << asha;
            list = members;
            // The first column is now far beyond the 256 columns. The cells must be dropped, and a
            // column counter of 16 bits would wrap round to 0 after two of them.
            set<quint16>(list[find(list, kMulRk)].data, 2, 0xFFFE);
            QTest::newRow("several numbers past the last column") << join(list) << QString() << day << asha;
        }
        {
            QList<Record> list = members;
            // Columns run from 0 to 255, so the cell at 300 is dropped. A2 is then empty, while B2
            // in the same row is still read.
            set<quint16>(list[cellRecord(list, kDamagedRow, 0)].data, 2, 300);
            QTest::newRow("text past the last column") << join(list) << QString() << day << QString();
            list = members;
            // Row 0xFFFF from 0 is row 65536, the last one allowed, so the text is kept there. Its
            // record comes before those of lower rows, which tests that rows are returned in
            // order; the second row must still be number 2.
            set<quint16>(list[cellRecord(list, kDamagedRow, 0)].data, 0, 0xFFFF);
            QTest::newRow("text in the last row") << join(list) << QString() << day << QString();
        }
        {
            QList<Record> list = members;
            // Row, column and style take six bytes, so four are left for the value. A cell record
            // too short for its fixed fields fails the read, unlike the surplus and misplaced data
            // above.
            list[cellRecord(list, kDamagedRow, 2)].data.truncate(10);
            QTest::newRow("number cut short") << join(list) << damaged << QString() << QString();
            list = members;
            // Cuts the 32-bit table index in half.
            list[cellRecord(list, kDamagedRow, 0)].data.truncate(8);
            QTest::newRow("text cell cut short") << join(list) << damaged << QString() << QString();
            list = members;
            const int at = cellRecord(list, kDamagedRow, 2);
            list[at] = formula(kDamagedRow, 2, styleOf(list.at(at)), numberResult(1));
            // Leaves six of the eight bytes that hold the formula's result.
            list[at].data.truncate(12);
            QTest::newRow("formula cut short") << join(list) << damaged << QString() << QString();
            // The style comes from `members` because the record in `list` is now the formula cut
            // short. This result holds no number: it says that the text follows in a STRING
            // record, which the next lines add with a false count.
            list[at] = formula(kDamagedRow, 2, styleOf(members.at(at)), specialResult(0));
            Record text = stringResult(QStringLiteral("Gold"));
            set<quint16>(text.data, 0, 0xFFFF);
            list.insert(at + 1, text);
            QTest::newRow("formula text claims more than it holds") << join(list) << QString() << day << asha;
            // Puts a second record for A2 in place of the STRING. It comes later than "Asha Rao"
            // and replaces it, but its text is cut, so A2 ends up empty.
            list[at + 1] = label(kDamagedRow, 0, 0, QStringLiteral("Ravi"));
            list[at + 1].data.chop(3);
            // Goes between the formula and the label, so the formula that waits for its text meets
            // another cell instead. The first of the two bytes is the error code, the second says
            // that it is an error and not a boolean.
            list.insert(at + 1, {kBoolErr, cellHead(kDamagedRow, 6, 0) + QByteArray("\x99\x01", 2)});
            QTest::newRow("odd error, a label cut short") << join(list) << QString() << day << QString();
        }
    }
    void damagedRecords()
    {
        QFETCH(QByteArray, stream);
        QFETCH(QString, error);
        QFETCH(QString, joined);
        QFETCH(QString, name);
        // Each case runs from the regular sectors and from the mini stream, as the damage must end
        // the same way in both.
        for (const bool small : {false, true}) {
            const QString path = write(stream, small);
            QVERIFY(!path.isEmpty());
            const auto sheet = Spreadsheet::readFirstSheet(path);
            // Has to come before the test for an expected error: the marker is itself a non-empty
            // string and would be compared with the reader's message.
            if (error == eitherWay) {
                QVERIFY(sheet.ok() || !sheet.error().isEmpty());
                if (sheet.ok())
                    QVERIFY2(insane(*sheet, {}).isEmpty(), qPrintable(insane(*sheet, {})));
                continue;
            }
            if (!error.isEmpty()) {
                QVERIFY2(!sheet.ok(), qPrintable(small ? QStringLiteral("mini stream") : QStringLiteral("regular")));
                QCOMPARE(sheet.error(), error);
                continue;
            }
            QVERIFY2(sheet.ok(), qPrintable(sheet.error()));
            QCOMPARE(insane(*sheet, {}), QString());
            // The index counts rows returned and the number counts rows of the sheet, so checking
            // both shows that no row was lost or added before this one.
            const SpreadsheetRow &row = sheet->rows.at(1);
            QCOMPARE(row.number, 2);
            QCOMPARE(row.cell(0).toText(), name);
            QCOMPARE(row.cell(1).toText(), joined);
            // The header row is not touched by the cases that expect a sheet, so it must come
            // through unchanged.
            QCOMPARE(sheet->rows.at(0).cell(0).toText(), QStringLiteral("Member Name"));
        }
    }

    // The compound file around the stream: its header's counts and
    // positions, and the directory entry of the stream.
    void damagedCompoundFile_data()
    {
        QTest::addColumn<int>("at"); // from the file's end when negative
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("error");
        const auto le = [](quint32 v) {
            QByteArray b;
            put<quint32>(b, v);
            return b;
        };
        // The directory is the file's last sector; the stream's entry its second.
        const int entry = -512 + 128;
        QTest::newRow("FAT of four billion sectors") << 44 << le(0xFFFFFFFF) << damaged;
        QTest::newRow("FAT of no sector") << 44 << le(0) << damaged;
        QTest::newRow("FAT sector past the file") << 76 << le(0x00FFFFFF) << damaged;
        // The header lists the FAT's sectors from offset 76 on. The count at 44 now asks for more
        // of them than the list gives.
        QTest::newRow("FAT longer than the header lists") << 44 << le(5) << damaged;
        QTest::newRow("directory past the file") << 48 << le(0x7FFFFFFF) << damaged;
        // The field is a power of two: 0x1F is 31, and 2^31 bytes are 2 GB. An allocation of one
        // sector by this size is what the case guards against.
        QTest::newRow("sectors of 2 GB") << 30 << QByteArray("\x1F\x00", 2) << damaged;
        // Streams smaller than the value at 56 are kept in the mini stream. Raised to the maximum,
        // it sends the reader there for a workbook stored in regular sectors.
        QTest::newRow("every stream counted small") << 56 << le(0xFFFFFFFF) << damaged;
        QTest::newRow("stream larger than the file") << entry + 120 << le(0xFFFFFFF0) << damaged;
        QTest::newRow("stream starting past the file") << entry + 116 << le(0x00FFFFFF) << damaged;
        // Changes the first letter of the stream's name. The container is still valid, so the
        // message is that there is no workbook, not that it is damaged.
        QTest::newRow("no workbook stream") << entry << QByteArray("X", 1)
                                            << QStringLiteral("The file holds no workbook. Please save it from Excel "
                                                              "as an .xlsx or .xls workbook");
    }
    void damagedCompoundFile()
    {
        QFETCH(int, at);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);
        QByteArray file = compound(join(damagedMembersRecords()));
        // A negative position counts from the end, which finds the directory without knowing how
        // many sectors precede it.
        const qsizetype from = at < 0 ? file.size() + at : at;
        // Replaces as many bytes as it removes, so all other positions in the file stay as they
        // were.
        file.replace(from, bytes.size(), bytes);
        QFile f(m_dir.filePath(QStringLiteral("compound.xls")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(file);
        // The file must be closed before the read, or bytes still buffered in QFile would be
        // missing from it.
        f.close();
        const auto sheet = Spreadsheet::readFirstSheet(f.fileName());
        QVERIFY(!sheet.ok());
        QCOMPARE(sheet.error(), error);
    }

    // The shared text read across its CONTINUE records gives every entry
    // whole, 8-bit and 16-bit alike.
    void sharedTextAcrossContinuations_data()
    {
        QTest::addColumn<int>("piece");
        QTest::addColumn<bool>("widen");
        // Small pieces cut through many entries, and the odd and even sizes shift where the cuts
        // fall. 8224 bytes is the most that one record holds in this format.
        for (const int piece : {12, 13, 20, 33, 100, 8224})
            for (const bool widen : {false, true})
                QTest::addRow("%d bytes%s", piece, widen ? ", 16-bit after cuts" : "") << piece << widen;
    }
    void sharedTextAcrossContinuations()
    {
        QFETCH(int, piece);
        QFETCH(bool, widen);
        QList<Record> list = damagedMembersRecords();
        const int at = find(list, kSst);
        const QList<Record> table = XlsFixture::sst(membersStrings(), piece, widen);
        list.remove(at);
        for (qsizetype i = 0; i < table.size(); ++i)
            list.insert(at + i, table.at(i));
        // The untouched workbook gives the expected cells, so the test needs no list of them.
        const auto original = Spreadsheet::readFirstSheet(QStringLiteral(TESSA_SHEET_FIXTURES "/members.xls"));
        const auto sheet = Spreadsheet::readFirstSheet(write(join(list)));
        QVERIFY2(sheet.ok(), qPrintable(sheet.error()));
        QCOMPARE(sheet->rows.size(), original->rows.size());
        for (int r = 0; r < sheet->rows.size(); ++r)
            for (int c = 0; c < 9; ++c)
                QCOMPARE(sheet->rows.at(r).cell(c).toText(), original->rows.at(r).cell(c).toText());
        // Checked against a literal as well, since the comparison above would pass if both reads
        // had the same fault. The rupee sign is U+20B9, so this text can't be stored in 8 bits.
        QCOMPARE(sheet->rows.at(kDamagedRow).cell(6).toText(), QStringLiteral("naïve ₹ note"));
    }

    // Each limit refused names itself.
    void limitsAreNamed_data()
    {
        QTest::addColumn<SpreadsheetLimits>("limits");
        QTest::addColumn<QString>("error");
        // Each object lowers one limit below what the members workbook needs and leaves the rest
        // at their defaults, so only that limit can stop the read. With 14 shared texts, for
        // example, a limit of 5 is passed.
        SpreadsheetLimits rows;
        rows.rows = 2;
        SpreadsheetLimits text;
        text.textChars = 20;
        SpreadsheetLimits strings;
        strings.sharedStrings = 5;
        SpreadsheetLimits styles;
        styles.cellStyles = 5;
        SpreadsheetLimits formats;
        formats.numberFormats = 1;
        SpreadsheetLimits formatLength;
        formatLength.formatLength = 3;
        // The expected message is built from the same limits as the read uses, so the number it
        // names must be the lowered one.
        QTest::newRow("rows") << rows << Spreadsheet::tooManyRowsText(rows);
        QTest::newRow("text") << text << Spreadsheet::tooMuchTextText(text);
        QTest::newRow("shared text entries") << strings << Spreadsheet::tooManySharedStringsText(strings);
        QTest::newRow("cell styles") << styles << Spreadsheet::tooManyStylesText(styles);
        // Styles, formats and the length of a format share one message, so these three rows differ
        // only in the limit that triggers it.
        QTest::newRow("number formats") << formats << Spreadsheet::tooManyStylesText(formats);
        QTest::newRow("number format length") << formatLength << Spreadsheet::tooManyStylesText(formatLength);
    }
    void limitsAreNamed()
    {
        QFETCH(SpreadsheetLimits, limits);
        QFETCH(QString, error);
        SpreadsheetReadOptions options;
        options.limits = limits;
        const auto sheet = Spreadsheet::readFirstSheet(QStringLiteral(TESSA_SHEET_FIXTURES "/members.xls"), options);
        QVERIFY(!sheet.ok());
        QCOMPARE(sheet.error(), error);
    }

    // A read stopped by its progress callback ends with that message, in a
    // long sheet, a long table of shared text or long globals alike.
    void stoppedReadSaysSo_data()
    {
        QTest::addColumn<QList<Record>>("records");
        QList<Record> list = damagedMembersRecords();
        const int at = cellRecord(list, kDamagedRow, 0);
        // The added records carry no cells. They only make the sheet long enough for the progress
        // callback to be called while it is read.
        for (int r = 0; r < 5000; ++r)
            list.insert(at, Record{0x0208, {}}); // rows that say nothing
        QTest::newRow("cells") << list;
        list = damagedMembersRecords();
        const int table = find(list, kSst);
        // The empty entries go after the real ones, so the indexes in the cells still name the
        // same texts and the unstopped read finds "Asha Rao".
        const QList<Record> strings = XlsFixture::sst(membersStrings() + QStringList(5000, QString()));
        list.remove(table);
        for (qsizetype i = 0; i < strings.size(); ++i)
            list.insert(table + i, strings.at(i));
        QTest::newRow("shared text") << list;
        // The globals before the sheet: thousands of cell styles (each only
        // its font and format, so the stream fits the fixture's file).
        list = damagedMembersRecords();
        const int style = find(list, kXf);
        // Four bytes and a header make 8 for each style, 40000 in all. The copies go before the
        // first style, so the cells' style indexes now name copies of it; the check after the read
        // therefore looks at a text and not at a date.
        const Record xf{kXf, list.at(style).data.left(4)};
        for (int r = 0; r < 5000; ++r)
            list.insert(style, xf);
        QTest::newRow("cell styles") << list;
    }
    void stoppedReadSaysSo()
    {
        QFETCH(QList<Record>, records);
        SpreadsheetReadOptions options;
        int calls = 0;
        // Returns false on its first call, as ++calls is then 1. A permille outside 0 to 1000 also
        // returns false but is not counted, so the check that calls is 1 fails for it.
        options.progress = [&calls](int permille) {
            return permille >= 0 && permille <= 1000 && ++calls < 1;
        };
        const QString path = write(join(records));
        const auto sheet = Spreadsheet::readFirstSheet(path, options);
        QVERIFY(!sheet.ok());
        QCOMPARE(sheet.error(), Spreadsheet::stoppedText);
        // Also shows that the reader does not call back again once it was told to stop.
        QCOMPARE(calls, 1);
        // Unstopped, the same workbook reads whole.
        options.progress = [](int) { return true; };
        const auto whole = Spreadsheet::readFirstSheet(path, options);
        QVERIFY2(whole.ok(), qPrintable(whole.error()));
        QCOMPARE(whole->rows.at(kDamagedRow).cell(0).toText(), QStringLiteral("Asha Rao"));
    }

    // An Excel 5 workbook keeps its text in its code page.
    void excel5TextInItsCodePage()
    {
        QStringEncoder cp1251("cp1251");
        // Qt converts code pages such as this one only where its build supports them, so the
        // encoder is checked before it is used.
        QVERIFY(cp1251.isValid());
        // encode() returns a proxy that does its work when it is converted. Making the QByteArray
        // here does that while the string is still alive.
        const auto bytes = [&cp1251](const QString &s) { return QByteArray(cp1251.encode(s)); };
        QList<Record> list;
        QByteArray bof;
        put<quint16>(bof, 0x0500);
        // The second field of the BOF says what follows: 0x0005 for the globals. The same bytes
        // serve for the sheet further down, with the low byte at 2 changed to 0x10.
        put<quint16>(bof, 0x0005);
        put<quint32>(bof, 0);
        list.append(Record{kBof, bof});
        QByteArray codePage;
        put<quint16>(codePage, 1251);
        list.append(Record{kCodePage, codePage});
        QByteArray format;
        // In Excel 5 the format's length is a single byte, here 10 for "dd.mm.yyyy", where the
        // later format has two. Numbers from 164 on are those of custom formats.
        put<quint16>(format, 164);
        format += char(10);
        format += "dd.mm.yyyy";
        list.append(Record{kFormat, format});
        // The order gives the styles their indexes: 0 for the general format, 1 for the date
        // format 164.
        for (const quint16 style : {0, 164}) {
            QByteArray xf(16, '\0');
            set<quint16>(xf, 2, style);
            list.append(Record{kXf, xf});
        }
        // Six zero bytes stand for position, visibility and kind. The name follows with a one-byte
        // length, 5 letters at one byte each in this code page.
        QByteArray sheetEntry(6, '\0');
        sheetEntry += char(5);
        sheetEntry += bytes(QStringLiteral("Члены"));
        list.append(Record{kBoundSheet, sheetEntry});
        list.append(Record{kEof, {}});
        bof[2] = char(0x10);
        list.append(Record{kBof, bof});
        QByteArray text = cellHead(0, 0, 0);
        const QByteArray name = bytes(QStringLiteral("Анна Иванова"));
        // The length counts encoded bytes, and no flags byte follows it as in the later format.
        // The name gives 12.
        put<quint16>(text, quint16(name.size()));
        text += name;
        list.append(Record{kLabel, text});
        // Style 1 leads to format 164 and so to a date. The day is shown as 2023-03-15 below, not
        // in the order that the cell's own format gives.
        list.append(number(0, 1, 1, 45000));
        list.append(Record{kEof, {}});
        const auto sheet = Spreadsheet::readFirstSheet(write(join(list)));
        QVERIFY2(sheet.ok(), qPrintable(sheet.error()));
        QCOMPARE(sheet->name, QStringLiteral("Члены"));
        QCOMPARE(sheet->rows.size(), 1);
        QCOMPARE(sheet->rows.at(0).cell(0).toText(), QStringLiteral("Анна Иванова"));
        QCOMPARE(int(sheet->rows.at(0).cell(1).kind), int(Kind::Date));
        QCOMPARE(sheet->rows.at(0).cell(1).toText(), QStringLiteral("2023-03-15"));
    }

    // Records damaged at random, a few at a time: lengths, counts, indexes,
    // positions and cuts. Every read ends with a sentence or a sane sheet.
    void randomDamageEndsInASheetOrAMessage()
    {
        const QList<Record> members = damagedMembersRecords();
        // A second starting workbook, with the shared table cut into pieces and a formula with a
        // text result, so that the damage also reaches records that depend on the one before them.
        QList<Record> withTable = members;
        {
            const int at = find(withTable, kSst);
            const QList<Record> table = XlsFixture::sst(membersStrings(), 24, true);
            withTable.remove(at);
            for (qsizetype i = 0; i < table.size(); ++i)
                withTable.insert(at + i, table.at(i));
            QList<Record> formulas = withTable;
            const int cell = cellRecord(formulas, kDamagedRow, 2);
            formulas[cell] = formula(kDamagedRow, 2, styleOf(withTable.at(cell)), specialResult(0));
            formulas.insert(cell + 1, stringResult(QStringLiteral("Gold plan")));
            withTable = formulas;
        }
        // The fixed seed repeats the same damage from run to run of a build, so the round named in
        // a failure can be found again.
        quint32 seed = 20240613;
        const auto random = [&seed](quint32 below) {
            // Relies on unsigned arithmetic wrapping at 2^32. The shift drops the lowest bits,
            // which repeat after short periods in such a generator. A bound of 0 gives 0 instead
            // of a division by zero.
            seed = seed * 1664525u + 1013904223u;
            return below ? (seed >> 8) % below : 0;
        };
        // Values at the edges of 8-, 16- and 32-bit fields, signed and unsigned. Written to a
        // 16-bit field they lose their upper half, so 0x10000 becomes 0 there.
        static const quint32 extremes[] = {0, 1, 0x7F, 0xFF, 0x100, 0x7FFF, 0xFFFF, 0x10000, 0x7FFFFFFF, 0xFFFFFFFF};
        int sheets = 0, messages = 0;
        for (int round = 0; round < 600; ++round) {
            QList<Record> list = round % 2 ? withTable : members;
            QByteArray stream;
            const int changes = 1 + int(random(3));
            for (int k = 0; k < changes; ++k) {
                const int index = int(random(quint32(list.size())));
                // This reference is good only until the list grows or shrinks, so the cases that
                // insert or remove records use the index instead.
                QByteArray &data = list[index].data;
                switch (random(7)) {
                case 0: // a field made extreme
                    if (data.size() >= 2) {
                        // The highest position is size - 2, so two bytes fit at each of them. Four
                        // are written only if they fit too.
                        const qsizetype at = random(quint32(data.size() - 1));
                        const quint32 value = extremes[random(std::size(extremes))];
                        if (random(2) && at + 4 <= data.size())
                            set<quint32>(data, at, value);
                        else
                            set<quint16>(data, at, quint16(value));
                    }
                    break;
                case 1: // cut short
                    // The + 1 makes both ends possible: nothing left, or nothing cut.
                    data.truncate(random(quint32(data.size() + 1)));
                    break;
                case 2: // bytes to spare
                    data.append(QByteArray(1 + random(40), char(random(256))));
                    break;
                case 3: // a byte changed
                    if (!data.isEmpty())
                        data[random(quint32(data.size()))] = char(random(256));
                    break;
                case 4: // a continuation inserted
                    list.insert(index + 1, {kContinue, QByteArray(random(30), char(random(256)))});
                    break;
                case 5: // a record dropped
                    // Keeps at least two records, since the next change picks an index from the
                    // list and an empty one has none.
                    if (list.size() > 2)
                        list.removeAt(index);
                    break;
                default: { // a record repeated elsewhere
                    // Copied before the insert, which may move the records in memory.
                    const Record copy = list.at(index);
                    list.insert(int(random(quint32(list.size()))), copy);
                    break;
                }
                }
            }
            stream = join(list);
            // These two act on the joined bytes, where lengths can be made to disagree with the
            // data. Half of the rounds get neither.
            switch (random(4)) {
            case 0: { // a length field of its own
                qsizetype at = 0;
                const int index = int(random(quint32(list.size())));
                for (int i = 0; i < index; ++i)
                    at += 4 + list.at(i).data.size();
                set<quint16>(stream, at + 2, quint16(extremes[random(std::size(extremes))]));
                break;
            }
            case 1: // the stream cut
                stream.truncate(random(quint32(stream.size() + 1)));
                break;
            default:
                break;
            }
            // Every third round uses the mini stream and every second the richer workbook, so in
            // six rounds each pairing of the two occurs.
            const auto sheet = Spreadsheet::readFirstSheet(write(stream, round % 3 == 0));
            if (sheet.ok()) {
                ++sheets;
                QVERIFY2(insane(*sheet, {}).isEmpty(),
                         qPrintable(QStringLiteral("round %1: %2").arg(round).arg(insane(*sheet, {}))));
            } else {
                ++messages;
                QVERIFY2(!sheet.error().isEmpty(), qPrintable(QString::number(round)));
            }
            // Removes this round's file at once, so that 600 of them don't pile up in the
            // temporary directory.
            QFile::remove(m_dir.filePath(QStringLiteral("w%1.xls").arg(m_files)));
        }
        // Both ends are reached, so the damage is neither too mild nor too harsh to test anything.
        QVERIFY2(sheets > 0 && messages > 0, qPrintable(QStringLiteral("%1 sheets, %2 messages").arg(sheets).arg(messages)));
    }
};

// The class is declared in a .cpp file, so the code that moc generates for it has to be included
// below, after the class.
TESSA_TEST_GUILESS_MAIN(TestDamagedXls)
#include "test_damaged_xls.moc"
