// Workbooks made to hurt the reader: each is refused with a sentence naming
// what it broke, without crashing and without taking the memory it asks for;
// and the values a spreadsheet shows are read as it shows them.
#include "crafted_styles.h"
#include "xlsx_fixture.h"

#include "documents/spreadsheet.h"
#include "test_main.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>

using namespace XlsxFixture;
using Kind = SpreadsheetCell::Kind;

#if defined(__SANITIZE_ADDRESS__)
// Under the address sanitizer freed blocks wait in a quarantine (256 MB by
// default) before they are used again, which the peak memory would count as
// the reader's; a small one keeps the memory bounds below meaningful.
extern "C" const char *__asan_default_options()
{
    // The sanitizer's runtime looks this function up by its plain name at start-up, hence the C
    // linkage. It keeps the pointer's text in use after the call, which a literal allows.
    return "quarantine_size_mb=8";
}
#endif

namespace {

using Parts = QList<QPair<QString, QByteArray>>;

// Works on its own copy of the list, so one plain package can serve many data rows. Only an entry
// already in the list is changed: a name that is not there leaves the package as it was and
// reports nothing, so a misspelt part name would quietly test the unchanged workbook.
Parts replaced(Parts parts, const QString &name, const QByteArray &data)
{
    for (auto &[entry, bytes] : parts)
        if (entry == name)
            bytes = data;
    return parts;
}

// The workbook's relationships with the first sheet pointing at `target`.
QByteArray relsTo(const QByteArray &target)
{
    // The target goes into the attribute as it stands, so it must not hold a quote or markup. The
    // sheet is the only relationship written: a package using this text has none for its styles or
    // shared strings.
    return "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
           "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" Target=\""
        + target + "\"/></Relationships>";
}

// What is inside is not checked or wrapped further: the caller brings the sheetData element
// itself, and may put other markup before it, as cellsReadAcrossEveryReadEnd does with a comment
// of growing length.
QByteArray sheetXml(const QByteArray &inside)
{
    return "<?xml version=\"1.0\"?><worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">" + inside
        + "</worksheet>";
}

// Peak memory of the process so far, in MB.
long peakMegabytes()
{
    // Linux gives ru_maxrss in KB, so dividing by 1024 makes it MB. It is a high-water mark that
    // never falls: the difference of two calls shows only growth beyond the highest point reached
    // before the first. If the process once held 200 MB and a read now reaches 180, the difference
    // is 0.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

} // namespace

// Lets a test table hold whole packages: addColumn and QFETCH need the type known to Qt's metatype
// system. The macro specializes a Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Parts)

class TestCraftedWorkbooks : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    // Writes the entries as a workbook and reads its first sheet under the given limits. When the
    // file cannot be written, the failure carries a text that matches none of the refusals
    // expected in this class, so a broken set-up cannot pass for a refusal.
    Result<SpreadsheetSheet> readParts(const Parts &entries, const SpreadsheetLimits &limits = {})
    {
        const QString path = m_dir.filePath(QStringLiteral("crafted.xlsx"));
        // Each call uses the same file name, so what the call before left is removed first.
        QFile::remove(path);
        if (!zip(path, entries))
            return Result<SpreadsheetSheet>::failure(QStringLiteral("<the test could not write the file>"));
        SpreadsheetReadOptions options;
        options.limits = limits;
        return Spreadsheet::readFirstSheet(path, options);
    }

private slots:
    // Each crafted workbook gives its own sentence; none crashes.
    void refusedWithTheirReason_data()
    {
        // The three numbers each replace one reading limit, with 0 standing for the default;
        // "words" is a piece of the sentence expected, not always the whole of it.
        QTest::addColumn<Parts>("entries");
        QTest::addColumn<int>("partBytes");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("textChars");
        QTest::addColumn<QString>("words");
        const QString damaged = QStringLiteral("The workbook is damaged or not a valid .xlsx file");
        // Rows built from this workbook change a single part of it, so a refusal can be put down
        // to that part.
        const Parts plain = parts(row(1, text("A1", "Asha")));
        const QString sheetPart = QStringLiteral("xl/worksheets/sheet1.xml");
        const QString relsPart = QStringLiteral("xl/_rels/workbook.xml.rels");

        // Part names that climb out of the package, or name nothing.
        for (const char *target : {"../../../../etc/passwd", "../../x.xml", "/..", "..", "/", "", "./../../.."})
            QTest::addRow("target %s", target) << replaced(plain, relsPart, relsTo(target)) << 0 << 0 << 0 << damaged;
        // Here the climb is in the package's own relationships, which lead to the workbook part,
        // one step before the workbook's relationships changed above. They are resolved from the
        // package root, so the first ".." already leaves it.
        QTest::newRow("root target climbs")
            << replaced(plain, QStringLiteral("_rels/.rels"),
                        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
                        "Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
                        "Target=\"../../workbook.xml\"/></Relationships>")
            << 0 << 0 << 0 << damaged;

        // A document type with entities, in any part.
        const QByteArray laughs = "<?xml version=\"1.0\"?><!DOCTYPE lolz [<!ENTITY lol \"lol\"><!ENTITY lol2 "
                                  "\"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">]>";
        // Expanded, lol2 is ten times "lol", or 30 characters, far below the text limits. These
        // rows therefore show that the declaration itself is refused, not the size it would grow
        // to.
        const QString dtd = QStringLiteral("declares a document type");
        QTest::newRow("DTD in the sheet")
            << replaced(plain, sheetPart, laughs + "<worksheet><sheetData><row r=\"1\"><c t=\"inlineStr\"><is><t>&lol2;</t></is></c></row></sheetData></worksheet>")
            << 0 << 0 << 0 << dtd;
        QTest::newRow("DTD in the shared strings")
            << replaced(plain, QStringLiteral("xl/sharedStrings.xml"), laughs + "<sst><si><t>&lol2;</t></si></sst>")
            << 0 << 0 << 0 << dtd;
        QTest::newRow("DTD in the workbook")
            << replaced(plain, QStringLiteral("xl/workbook.xml"), laughs + "<workbook><sheets/></workbook>") << 0 << 0 << 0
            << dtd;
        QTest::newRow("DTD in the relationships") << replaced(plain, relsPart, laughs + "<Relationships/>") << 0 << 0 << 0
                                                  << dtd;

        // What one part may expand to.
        QByteArray filler;
        // 70,000 elements of 4 bytes make 280,000 bytes, just over the 262,144 that the row below
        // allows for a part.
        for (int i = 0; i < 70000; ++i)
            filler += "<x/>";
        QTest::newRow("sheet part past its limit")
            << replaced(plain, sheetPart, sheetXml("<sheetData>" + filler + "</sheetData>")) << 256 * 1024 << 0 << 0
            << QStringLiteral("its part xl/worksheets/sheet1.xml expands to more than 256 KB");

        // Rows holding values are counted; empty rows are not.
        QByteArray many;
        // One row more than the limit of 100, each with a value, since a row without one would not
        // count towards it.
        for (int r = 1; r <= 101; ++r)
            many += row(r, text(QByteArray("A" + QByteArray::number(r)).constData(), "x"));
        QTest::newRow("too many rows") << parts(many) << 0 << 100 << 0
                                       << QStringLiteral("The sheet has more than 100 rows");

        // One cell past what a cell may hold: as an inline string, a shared
        // string, a value, and a run of text with no markup at all.
        const QString longText(32768, QLatin1Char('a'));
        // longText is one character over what a cell may hold, the shortest text that has to be
        // refused.
        const QString tooLong = QStringLiteral("more than 32767 characters");
        QTest::newRow("long inline string") << parts(row(1, text("A1", longText))) << 0 << 0 << 0 << tooLong;
        // The cell itself holds only the index 0; the long text lies in the shared strings, a
        // different part from the one that names it.
        QTest::newRow("long shared string") << parts(row(1, "<c r=\"A1\" t=\"s\"><v>0</v></c>"), {longText}) << 0 << 0 << 0
                                            << tooLong;
        // With t="str" the text stands directly in the value element, as a formula's text result
        // does.
        QTest::newRow("long value") << parts(row(1, "<c r=\"A1\" t=\"str\"><v>" + longText.toLatin1() + "</v></c>")) << 0
                                    << 0 << 0 << tooLong;
        // Seven written characters stand for one "A": the 229,376 in the file come to 32,768 once
        // unescaped, still one too many for the cell.
        QTest::newRow("long escaped text")
            << parts(row(1, text("A1", QStringLiteral("_x0041_").repeated(32768)))) << 0 << 0 << 0 << tooLong;
        // At 256 KB a read, 600,000 bytes cover more than two reads, so at least one whole read
        // has no tag in it that could end the value.
        QTest::newRow("run without markup")
            << replaced(plain, sheetPart, sheetXml("<sheetData><row r=\"1\"><c r=\"A1\" t=\"str\"><v>" + QByteArray(600000, 'b')
                                                   + "</v></c></row></sheetData>"))
            << 0 << 0 << 0 << tooLong;

        // One shared text repeated in every cell adds up.
        QByteArray repeated;
        // The table holds the text once, but each cell that names it adds its 4000 characters to
        // the sheet's total. 250 cells make exactly 1,000,000, the limit set below, and the 251st
        // goes past it.
        for (int r = 1; r <= 300; ++r)
            repeated += row(r, "<c r=\"A" + QByteArray::number(r) + "\" t=\"s\"><v>0</v></c>");
        QTest::newRow("shared text repeated")
            << parts(repeated, {QString(4000, QLatin1Char('n'))}) << 0 << 0 << 1000000
            << QStringLiteral("more than 1 million characters of text");

        // Broken structure.
        QTest::newRow("cell past the last column") << parts(row(1, text("XFE1", "x"))) << 0 << 0 << 0 << damaged;
        // A sheet ends at row 1,048,576 and at column XFD, the 16,384th, so this row and the XFE
        // cell above are each one step outside it.
        QTest::newRow("row past the last row") << parts("<row r=\"1048577\"><c r=\"A1048577\"><v>1</v></c></row>") << 0 << 0
                                               << 0 << damaged;
        // A cell's reference has to agree with the row that holds it: A3 inside row 2 is damage,
        // not a cell to be moved.
        QTest::newRow("cell of another row") << parts(row(2, text("A3", "x"))) << 0 << 0 << 0 << damaged;
    }
    void refusedWithTheirReason()
    {
        QFETCH(Parts, entries);
        QFETCH(int, partBytes);
        QFETCH(int, rows);
        QFETCH(int, textChars);
        QFETCH(QString, words);
        SpreadsheetLimits limits;
        // A zero in the table means "keep the default" and must not be passed on, or it would
        // become a limit of 0.
        if (partBytes)
            limits.partBytes = partBytes;
        if (rows)
            limits.rows = rows;
        if (textChars)
            limits.textChars = textChars;
        const auto sheet = readParts(entries, limits);
        QVERIFY2(!sheet.ok(), "a crafted workbook was read");
        // The whole error is printed when the words are missing, which shows what the workbook was
        // refused for instead.
        QVERIFY2(sheet.error().contains(words), qPrintable(sheet.error()));
    }

    // A megabyte of zip that inflates to gigabytes stops at the part limit,
    // with the real limits, and the process never holds the expansion.
    void zipBombStopsAtTheLimit()
    {
        const QString path = m_dir.filePath(QStringLiteral("bomb.xlsx"));
        // 300 MB of empty elements inside the sheet's data, deflated at
        // zlib's fastest level (seconds quicker to make).
        QVERIFY(XlsxFixture::zipWithRepeatedPart(path, parts({}), QStringLiteral("xl/worksheets/sheet1.xml"),
                                    "<worksheet><sheetData>", "<x/>", 300LL * 1024 * 1024 / 4, "</sheetData></worksheet>", 1));
        // Shows that the part really was deflated: under 2 MB of file stand for 300 MB of sheet.
        QVERIFY(QFileInfo(path).size() < 2 * 1024 * 1024);
        // Taken after the file is made, so the cost of making it is already in the peak and is not
        // charged to the reader.
        const long before = peakMegabytes();
        const auto sheet = Spreadsheet::readFirstSheet(path);
        QVERIFY(!sheet.ok());
        QCOMPARE(sheet.error(),
                 QStringLiteral("The workbook is too large to read: its part xl/worksheets/sheet1.xml expands to more "
                                "than 256 MB"));
        // 64 MB is a quarter of the part limit: a reader that gathered the expansion even up to
        // that limit before refusing would fail here.
        QVERIFY2(peakMegabytes() - before < 64, qPrintable(QString::number(peakMegabytes() - before)));
        // Refused by the size the zip records for the part, before inflating
        // any of it: progress is reported for every 256 KB inflated.
        int reports = 0;
        SpreadsheetReadOptions options;
        // Counts its calls and returns true on each (1 > 0 from the first one on), so the refusal
        // that follows cannot be a stop asked for by the callback.
        options.progress = [&](int) { return ++reports > 0; };
        const auto again = Spreadsheet::readFirstSheet(path, options);
        QCOMPARE(again.error(), sheet.error());
        QCOMPARE(reports, 0);
    }

    // A refusal anywhere in a sheet of megabytes, at its start or at its
    // end, ends the read with its own sentence, and the next read is whole.
    void refusedAnywhereInALargeSheet_data()
    {
        // head and tail stand before and after the 81,920 plain rows, so the same damage can be
        // met first or last. A rows value of 0 keeps the default limit, and stop makes the
        // progress callback end the read.
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QByteArray>("tail");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("stop");
        QTest::addColumn<QString>("words");
        const QString damaged = QStringLiteral("The workbook is damaged or not a valid .xlsx file");
        // The shared table written with this sheet holds the single text "one", so 0 is its only
        // index and 7 points past it.
        const QByteArray badIndex = row(1, "<c r=\"A1\" t=\"s\"><v>7</v></c>");
        QTest::newRow("damage at the start") << QByteArray("<row r=\"1\"><c r=\"A1\"><v>1</c></v></row>") << QByteArray() << 0
                                             << false << damaged;
        QTest::newRow("shared text past the table at the start") << badIndex << QByteArray() << 0 << false << damaged;
        QTest::newRow("shared text past the table at the end") << QByteArray() << badIndex << 0 << false << damaged;
        SpreadsheetLimits ten;
        ten.rows = 10;
        // The sentence is built from the limits handed to it, so the ten rows set here have to
        // match the 10 passed in the rows column.
        QTest::newRow("too many rows") << QByteArray() << QByteArray() << 10 << false << Spreadsheet::tooManyRowsText(ten);
        QTest::newRow("stopped") << QByteArray() << QByteArray() << 0 << true << Spreadsheet::stoppedText;
    }
    // Reads a large sheet that must be refused, then a sound one under the same file name.
    // Anything the broken-off read left running or half filled would show in the second result.
    void refusedAnywhereInALargeSheet()
    {
        QFETCH(QByteArray, head);
        QFETCH(QByteArray, tail);
        QFETCH(int, rows);
        QFETCH(bool, stop);
        QFETCH(QString, words);
        const QString path = m_dir.filePath(QStringLiteral("large.xlsx"));
        QFile::remove(path);
        // 5 MB of sheet (81,920 rows).
        QVERIFY(XlsxFixture::zipWithRepeatedPart(path, parts({}, {QStringLiteral("one")}), QStringLiteral("xl/worksheets/sheet1.xml"),
                                                 "<worksheet><sheetData>" + head,
                                                 "<row><c t=\"inlineStr\"><is><t>Member Sharma</t></is></c></row>", 81920,
                                                 tail + "</sheetData></worksheet>"));
        SpreadsheetReadOptions options;
        if (rows)
            options.limits.rows = rows;
        if (stop)
            options.progress = [](int) { return false; };
        // The whole sentence is compared below, so a stop, a row limit and damage cannot be taken
        // for one another.
        const auto refused = Spreadsheet::readFirstSheet(path, options);
        QVERIFY(!refused.ok());
        QCOMPARE(refused.error(), words);

        QFile::remove(path);
        // Neither the rows nor the cells carry a reference, so their places come from counting
        // them; each cell names the shared text 0.
        QVERIFY(XlsxFixture::zipWithRepeatedPart(path, parts({}, {QStringLiteral("one")}), QStringLiteral("xl/worksheets/sheet1.xml"),
                                                 "<worksheet><sheetData>", "<row><c t=\"s\"><v>0</v></c></row>", 81920,
                                                 "</sheetData></worksheet>"));
        // Read with default options: neither the row limit nor the stop of the read before
        // applies, and all 81,920 rows have to fit the default limit.
        const auto whole = Spreadsheet::readFirstSheet(path);
        QVERIFY2(whole.ok(), qPrintable(whole.error()));
        QCOMPARE(whole->rows.size(), 81920);
        // Looking at the last row shows that the read reached the sheet's end with its shared text
        // still resolved.
        QCOMPARE(whole->rows.last().cell(0).text, QStringLiteral("one"));
    }

    // A sheet whose deflated bytes were damaged on the way is refused as damage.
    void damagedDeflateRefused()
    {
        const QString path = m_dir.filePath(QStringLiteral("garbled.xlsx"));
        QFile::remove(path);
        QByteArray rows;
        // The numbers differ from row to row (7919, 15838, 23757 and so on), which keeps the
        // deflated part long enough for the check on its middle below.
        for (int r = 1; r <= 20000; ++r)
            rows += row(r, text(QByteArray("A" + QByteArray::number(r)).constData(), QStringLiteral("Member %1").arg(r * 7919)));
        QVERIFY(workbook(path, rows));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        // The first match is the name in the entry's local header; the central directory, which
        // repeats the name, stands at the end of a zip.
        const qsizetype name = bytes.indexOf("xl/worksheets/sheet1.xml");
        QVERIFY(name > 0);
        // Past the entry's local header, a run of ones halfway through its data.
        const qsizetype middle = name + (bytes.indexOf("PK\x03\x04", name) - name) / 2;
        // Also catches a sheet that is the last entry: no further header is found then, indexOf
        // gives -1 and middle lands before the name, so the test fails here and does not damage
        // some other part.
        QVERIFY(middle > name + 1000);
        // 64 bytes take the place of 64, so the sizes and offsets recorded in the zip stay true
        // and only the deflated data is wrong.
        bytes.replace(middle, 64, QByteArray(64, '\xFF'));
        // readAll left the position at the file's end; writing from there would append a second
        // copy.
        QVERIFY(file.seek(0));
        QCOMPARE(file.write(bytes), bytes.size());
        file.close();
        const auto read = Spreadsheet::readFirstSheet(path);
        QVERIFY(!read.ok());
        QCOMPARE(read.error(), QStringLiteral("The workbook is damaged or not a valid .xlsx file"));
    }

    // A part whose bytes no longer match the CRC-32 its entry records is
    // damaged, though it may still inflate and its markup read as sound: a
    // digit changed in a stored sheet, a letter in stored shared text, a
    // digit past the last row asked for, and one in a sheet large enough to
    // be inflated ahead on a thread of its own. Unchanged, each reads.
    void changedBytesRefusedByTheirChecksum_data()
    {
        // from and to have the same length in each row, so a change moves nothing in the zip. Both
        // empty means the workbook is read as written.
        QTest::addColumn<QString>("part");
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<int>("rows");    // data rows of the sheet
        QTest::addColumn<int>("lastRow"); // read up to (0: all)
        const QString sheet = QStringLiteral("xl/worksheets/sheet1.xml");
        const QString shared = QStringLiteral("xl/sharedStrings.xml");
        QTest::newRow("sound stored sheet") << sheet << QByteArray() << QByteArray() << 40 << 0;
        // B2 holds 1500 + 2. The changed value is still a number in sound markup, so only the
        // checksum can tell.
        QTest::newRow("digit of a stored sheet") << sheet << QByteArray("<v>1502</v>") << QByteArray("<v>9502</v>") << 40 << 0;
        QTest::newRow("letter of stored shared text") << shared << QByteArray(">Phone<") << QByteArray(">Phnne<") << 40 << 0;
        // 1530 is the value in row 30, while the read is asked to end at row 3. The checksum
        // therefore has to cover the rest of the part, though no row of it is wanted.
        QTest::newRow("digit past the last row read") << sheet << QByteArray("<v>1530</v>") << QByteArray("<v>1539</v>") << 40 << 3;
        QTest::newRow("sound large sheet") << sheet << QByteArray() << QByteArray() << 30000 << 0;
        // 16500 is the value in row 15,000, halfway through the sheet.
        QTest::newRow("digit of a large sheet") << sheet << QByteArray("<v>16500</v>") << QByteArray("<v>16501</v>") << 30000 << 0;
    }
    void changedBytesRefusedByTheirChecksum()
    {
        QFETCH(QString, part);
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(int, rows);
        QFETCH(int, lastRow);
        // B1 takes its text from the shared strings, so a read of any of these sheets needs that
        // part too, and a letter changed there matters.
        QByteArray sheetRows = row(1, text("A1", QStringLiteral("Name")) + "<c r=\"B1\" t=\"s\"><v>0</v></c>");
        // Starts below the header, so "rows" counts data rows only: with 40 the sheet runs to row
        // 41.
        for (int r = 2; r <= rows + 1; ++r) {
            const QByteArray n = QByteArray::number(r);
            sheetRows += row(r, text(QByteArray("A" + n).constData(), QStringLiteral("Member %1").arg(r))
                                    + number(QByteArray("B" + n).constData(), QByteArray::number(1500 + r)));
        }
        const QString path = m_dir.filePath(QStringLiteral("checked.xlsx"));
        QFile::remove(path);
        // The last argument names the part to be stored and not deflated. Its text then stands in
        // the file as written, which is what lets the search below find it.
        QVERIFY(zip(path, parts(sheetRows, {QStringLiteral("Phone")}), {part}));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        // Where the part's own data begins in the file and how long it is, so that headers and
        // other parts can be kept out of the change.
        const auto [start, size] = entryData(bytes, part);
        QVERIFY(start > 0);
        if (!from.isEmpty()) {
            const qsizetype at = bytes.indexOf(from, start);
            // The search starts at the part but runs on to the file's end, so a match also has to
            // end within the part's data.
            QVERIFY(at > 0 && at + from.size() <= start + size);
            bytes.replace(at, from.size(), to);
            QVERIFY(file.seek(0));
            QCOMPARE(file.write(bytes), bytes.size());
        }
        file.close();
        SpreadsheetReadOptions options;
        options.lastRow = lastRow;
        const auto read = Spreadsheet::readFirstSheet(path, options);
        // The unchanged rows show that the same file is readable. Without them a refusal of the
        // changed ones could have any cause.
        if (from.isEmpty()) {
            QVERIFY2(read.ok(), qPrintable(read.error()));
            // The data rows and the header.
            QCOMPARE(read->rows.size(), rows + 1);
            QCOMPARE(read->rows.at(1).cell(1).toText(), QStringLiteral("1502"));
            QCOMPARE(read->rows.first().cell(1).toText(), QStringLiteral("Phone"));
            return;
        }
        // The row count is only asked of a result that holds a sheet; a failed one has no rows to
        // look at.
        QVERIFY2(!read.ok(), qPrintable(QStringLiteral("read as sound: %1 rows").arg(read ? read->rows.size() : 0)));
        QCOMPARE(read.error(), QStringLiteral("The workbook is damaged or not a valid .xlsx file"));
    }

    // One bit flipped anywhere in a deflated part, forty times over, each
    // on its own: every copy is refused, whether the stream still inflates
    // or not. Small parts, and a sheet inflated ahead on its own thread.
    void flippedBitsRefused_data()
    {
        // The part whose deflated bytes are hit, and the number of rows in the sheet, which also
        // decides how much shared text there is.
        QTest::addColumn<QString>("part");
        QTest::addColumn<int>("rows");
        QTest::newRow("small sheet") << QStringLiteral("xl/worksheets/sheet1.xml") << 200;
        QTest::newRow("shared text") << QStringLiteral("xl/sharedStrings.xml") << 200;
        QTest::newRow("workbook") << QStringLiteral("xl/workbook.xml") << 20;
        QTest::newRow("large sheet") << QStringLiteral("xl/worksheets/sheet1.xml") << 30000;
    }
    void flippedBitsRefused()
    {
        QFETCH(QString, part);
        QFETCH(int, rows);
        QByteArray sheetRows;
        QStringList shared;
        for (int r = 1; r <= rows; ++r) {
            const QByteArray n = QByteArray::number(r);
            // Indexes run from 0 to 99 and start again, so row 101 names the same text as row 1.
            sheetRows += row(r, "<c r=\"A" + n + "\" t=\"s\"><v>" + QByteArray::number((r - 1) % 100) + "</v></c>"
                                    + number(QByteArray("B" + n).constData(), QByteArray::number(r * 7919)));
            // The table grows with the rows up to 100 texts. With 20 rows it has 20 and the
            // indexes end at 19, so none points past it and the workbook is sound before a bit is
            // changed.
            if (r <= 100)
                shared.append(QStringLiteral("Phone %1").arg(r * 31));
        }
        const QString sound = m_dir.filePath(QStringLiteral("sound.xlsx"));
        QFile::remove(sound);
        QVERIFY(workbook(sound, sheetRows, shared));
        QFile file(sound);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        file.close();
        // The unchanged file has to read first; otherwise forty refusals would prove nothing about
        // the flips.
        QVERIFY(Spreadsheet::readFirstSheet(sound).ok());
        const auto [start, size] = entryData(bytes, part);
        // The range drawn from below is size - 2, which must stay well above zero, and an entry's
        // data can never begin at 0 because its header comes first.
        QVERIFY(start > 0 && size > 16);
        // The same flips on every run. The stream's last bytes are left
        // alone: the bits after its final code are padding, read by no one.
        QRandomGenerator random(97);
        QStringList readAsSound;
        const QString path = m_dir.filePath(QStringLiteral("flipped.xlsx"));
        for (int i = 0; i < 40; ++i) {
            // Offsets run from 0 to size - 3, so the last two bytes are never hit. In a stream of
            // 500 bytes the highest offset is 497.
            const qsizetype at = start + qsizetype(random.bounded(quint32(size - 2)));
            const int bit = int(random.bounded(8));
            // A fresh copy of the sound bytes each time, so flips do not pile up and a later one
            // cannot undo an earlier one.
            QByteArray damaged = bytes;
            // XOR with a single set bit turns just that bit over: bit 3 gives the mask 8, which
            // makes 0x41 into 0x49.
            damaged[at] = char(quint8(damaged.at(at)) ^ (1u << bit));
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(out.write(damaged), damaged.size());
            out.close();
            // Any refusal will do, since a flip may break the stream, the markup or only the
            // checksum. Copies that still read are gathered, not failed at once, so one run names
            // them all.
            if (Spreadsheet::readFirstSheet(path).ok())
                readAsSound.append(QStringLiteral("byte %1 bit %2").arg(at - start).arg(bit));
        }
        QVERIFY2(readAsSound.isEmpty(), qPrintable(readAsSound.join(QStringLiteral(", "))));
    }

    // A sheet of a million empty rows (and styled blanks) costs nothing.
    void emptyRowsCostNothing()
    {
        const QString path = m_dir.filePath(QStringLiteral("empty-rows.xlsx"));
        // A million rows whose one cell has a style but no value, then a single row with text.
        // Nothing carries a reference, so the reader has to count its way to the last row.
        QVERIFY(XlsxFixture::zipWithRepeatedPart(path, parts({}), QStringLiteral("xl/worksheets/sheet1.xml"),
                                    "<worksheet><sheetData>", "<row><c s=\"0\"/></row>", 1000000,
                                    "<row><c t=\"inlineStr\"><is><t>last</t></is></c></row></sheetData></worksheet>"));
        QVERIFY(QFileInfo(path).size() < 200 * 1024);
        SpreadsheetReadOptions options;
        options.maxColumns = 19;
        // Far fewer than the rows in the file: a reader that counted blank rows towards the limit
        // would refuse the sheet.
        options.limits.rows = 10;
        const long before = peakMegabytes();
        const auto sheet = Spreadsheet::readFirstSheet(path, options);
        QVERIFY2(sheet.ok(), qPrintable(sheet.error()));
        // Blank rows are left out of the result, not returned empty.
        QCOMPARE(sheet->rows.size(), 1);
        QCOMPARE(sheet->rows.first().cell(0).toText(), QStringLiteral("last"));
        // The row keeps its place in the sheet, 1,000,001, although it is the first in the list.
        // Blank rows must still move the count on, or later problems would be reported for the
        // wrong row.
        QVERIFY(sheet->rows.first().number > 1000000);
        QVERIFY2(peakMegabytes() - before < 64, qPrintable(QString::number(peakMegabytes() - before)));
    }

    // A read that names its last row reads no further: a sheet far past the
    // row limit is read up to that row, and says that more follow.
    void readsOnlyTheRowsAsked_data()
    {
        // lastRow 0 asks for the whole sheet. When refusal is not empty, the test compares only
        // the error, so rowsRead and past mean nothing in that row.
        QTest::addColumn<int>("lastRow");
        QTest::addColumn<int>("rowsRead");
        QTest::addColumn<bool>("past");
        QTest::addColumn<QString>("refusal");
        // The sheet made below has 200,000 rows, more than the default limit allows, so reading it
        // whole has to fail. The other rows read the same sheet, which shows that naming a last
        // row is what lets them through.
        QTest::newRow("whole sheet") << 0 << 0 << false << Spreadsheet::tooManyRowsText({});
        QTest::newRow("first 51") << 51 << 51 << true << QString();
        QTest::newRow("header alone") << 1 << 1 << true << QString();
    }
    void readsOnlyTheRowsAsked()
    {
        QFETCH(int, lastRow);
        QFETCH(int, rowsRead);
        QFETCH(bool, past);
        QFETCH(QString, refusal);
        const QString path = m_dir.filePath(QStringLiteral("long-sheet.xlsx"));
        QVERIFY(XlsxFixture::zipWithRepeatedPart(path, parts({}), QStringLiteral("xl/worksheets/sheet1.xml"),
                                                 "<worksheet><sheetData>",
                                                 "<row><c t=\"inlineStr\"><is><t>Asha</t></is></c><c><v>42</v></c></row>",
                                                 200000, "</sheetData></worksheet>"));
        SpreadsheetReadOptions options;
        options.lastRow = lastRow;
        const auto sheet = Spreadsheet::readFirstSheet(path, options);
        // A refused read has no sheet, so the test has to end before the checks on rows.
        if (!refusal.isEmpty()) {
            QCOMPARE(sheet.error(), refusal);
            return;
        }
        QVERIFY2(sheet.ok(), qPrintable(sheet.error()));
        QCOMPARE(sheet->rows.size(), rowsRead);
        // No row of this sheet is blank, so the number of the last row and the count of rows are
        // the same.
        QCOMPARE(sheet->rows.last().number, rowsRead);
        QCOMPARE(sheet->rows.last().cell(1).toText(), QStringLiteral("42"));
        // Tells a caller who asked for 51 rows that the sheet goes on, which the row count alone
        // could not.
        QCOMPARE(sheet->rowsPast, past);
    }

    // Rows up to the last asked for are read whole, with every guard; rows
    // past it without a value do not count as more.
    void lastRowKeepsItsGuards()
    {
        const QString tooLong = QStringLiteral("more than 32767 characters");
        SpreadsheetReadOptions options;
        options.lastRow = 3;
        // Writes the rows as a workbook and reads it up to row 3. In spite of its name the last of
        // its three uses expects a success. A file that cannot be written gives "unwritten", which
        // none of the checks accept.
        const auto refused = [&](const QByteArray &rows) {
            const QString path = m_dir.filePath(QStringLiteral("guarded.xlsx"));
            QFile::remove(path);
            return zip(path, parts(rows)) ? Spreadsheet::readFirstSheet(path, options)
                                          : Result<SpreadsheetSheet>::failure(QStringLiteral("unwritten"));
        };
        // Row 2 lies within the three rows asked for, so its cell is held to the same length as in
        // a full read.
        const auto longCell = refused(row(1, text("A1", "Name")) + row(2, text("A2", QString(32768, QLatin1Char('a')))));
        QVERIFY(longCell.error().contains(tooLong));
        // The same holds for markup: tags closed in the wrong order inside the wanted rows are
        // damage.
        const auto damaged = refused(row(1, text("A1", "Name")) + "<row r=\"2\"><c r=\"A2\"><v>1</c></v></row>");
        QCOMPARE(damaged.error(), QStringLiteral("The workbook is damaged or not a valid .xlsx file"));
        // Row 9 lies past the last row asked for but has only a style. It gives no row and must
        // not set rowsPast, or a caller would announce more data where there is none.
        const auto blanksPast = refused(row(1, text("A1", "Name")) + row(2, text("A2", "Asha")) + "<row r=\"9\"><c r=\"A9\" s=\"0\"/></row>");
        QVERIFY2(blanksPast.ok(), qPrintable(blanksPast.error()));
        QCOMPARE(blanksPast->rows.size(), 2);
        QVERIFY(!blanksPast->rowsPast);
    }

    // Blank space between elements is no cell's text, however much of it
    // there is; a cell's own text past a cell's size is still refused.
    void blankPaddingIsNoCell()
    {
        const QString path = m_dir.filePath(QStringLiteral("padded.xlsx"));
        // 100 MB of blanks between the two rows.
        QVERIFY(XlsxFixture::zipWithRepeatedPart(path, parts({}), QStringLiteral("xl/worksheets/sheet1.xml"),
                                                 "<worksheet><sheetData>" + row(1, text("A1", "Name")),
                                                 QByteArray(1023, ' ') + '\n', 100 * 1024,
                                                 row(2, text("A2", "Asha")) + "</sheetData></worksheet>", 1));
        // Measured after the 100 MB have been written and deflated, so only the read can raise the
        // peak from here.
        const long before = peakMegabytes();
        const auto sheet = Spreadsheet::readFirstSheet(path);
        QVERIFY2(sheet.ok(), qPrintable(sheet.error()));
        QCOMPARE(sheet->rows.size(), 2);
        QCOMPARE(sheet->rows.last().cell(0).toText(), QStringLiteral("Asha"));
        // The bound is below the 100 MB of blanks, so the padding has to be passed over as it
        // comes and not collected first.
        QVERIFY2(peakMegabytes() - before < 64, qPrintable(QString::number(peakMegabytes() - before)));

        const QString tooLong = QStringLiteral("more than 32767 characters");
        const QByteArray blanks(600000, ' ');
        // Here the blanks are inside a text element marked to preserve space, which makes them the
        // cell's own text. Refusal must not depend on where a letter stands, or on there being
        // one: 600,000 blanks are too many in each of the three.
        for (const QByteArray &value : {"b" + blanks, blanks + "b", blanks}) {
            const QString cell = m_dir.filePath(QStringLiteral("blank-cell.xlsx"));
            QFile::remove(cell);
            QVERIFY(zip(cell, parts(row(1, "<c r=\"A1\" t=\"inlineStr\"><is><t xml:space=\"preserve\">" + value + "</t></is></c>"))));
            const auto read = Spreadsheet::readFirstSheet(cell);
            QVERIFY2(read.error().contains(tooLong), qPrintable(read.error()));
        }
    }

    // The progress callback sees the read move and can stop it.
    void progressAndStop()
    {
        QByteArray rows;
        // Enough rows for the callback to be called at least twice, which the order check below
        // needs to mean anything.
        for (int r = 1; r <= 20000; ++r)
            rows += row(r, text(QByteArray("A" + QByteArray::number(r)).constData(), QStringLiteral("Member %1").arg(r)));
        const QString path = m_dir.filePath(QStringLiteral("long.xlsx"));
        QVERIFY(workbook(path, rows));
        QList<int> seen;
        SpreadsheetReadOptions options;
        options.progress = [&seen](int permille) {
            seen.append(permille);
            return true;
        };
        QVERIFY(Spreadsheet::readFirstSheet(path, options).ok());
        QVERIFY(seen.size() >= 2);
        // Progress may repeat a figure but must not go back, and as it is counted in thousandths
        // it ends at 1000 at most.
        QVERIFY(std::is_sorted(seen.begin(), seen.end()));
        QVERIFY(seen.last() <= 1000);
        // The same file that has just been read in full, so the stop is the only reason for this
        // read to fail.
        options.progress = [](int) { return false; };
        const auto stopped = Spreadsheet::readFirstSheet(path, options);
        QVERIFY(!stopped.ok());
        QCOMPARE(stopped.error(), Spreadsheet::stoppedText);
    }

    // Styles that ask for work per cell style, or one styles part named by
    // thousands of relationships: a workbook of a few KB is read, or refused
    // with its reason, without working through the work it asks for.
    void heavyStylesReadOrRefused_data()
    {
        // The four numbers are the members of CraftedStyles::Shape in their order; the body passes
        // them on by position.
        QTest::addColumn<int>("cellStyles");
        QTest::addColumn<int>("numberFormats");
        QTest::addColumn<int>("formatLength");
        QTest::addColumn<int>("styleRelationships");
        QTest::addColumn<QString>("error"); // none: A2 reads as its date
        const QString refused = Spreadsheet::tooManyStylesText(SpreadsheetLimits{});
        // 65,536 styles and one format are both within the bounds, as the last row shows, so the
        // length of the format is what gets this one refused. Worked through once per style, it
        // would be over 6.5 billion characters.
        QTest::newRow("a long format in every style") << 65536 << 1 << 100000 << 1 << refused;
        // One style more than the 65,536 accepted in the last row; the next row does the same for
        // formats, 4097 against 4096.
        QTest::newRow("more styles than a program makes") << 65537 << 1 << 10 << 1 << refused;
        QTest::newRow("more formats than a program makes") << 10 << 4097 << 10 << 1 << refused;
        // Each number is within bounds here. Reading the part again for each relationship would
        // mean 20,000 times 64,000 styles, or 1.28 billion, so it must be taken once.
        QTest::newRow("styles part named 20000 times") << 64000 << 1 << 255 << 20000 << QString();
        // Styles and formats at the highest counts accepted, with formats of 1024 characters: all
        // of it has to be read, not refused.
        QTest::newRow("formats at their bounds") << 65536 << 4096 << 1024 << 1 << QString();
    }
    void heavyStylesReadOrRefused()
    {
        QFETCH(int, cellStyles);
        QFETCH(int, numberFormats);
        QFETCH(int, formatLength);
        QFETCH(int, styleRelationships);
        QFETCH(QString, error);
        const QString path = m_dir.filePath(QStringLiteral("styles.xlsx"));
        QFile::remove(path);
        QVERIFY(zip(path, CraftedStyles::parts({cellStyles, numberFormats, formatLength, styleRelationships})));
        // Checks the premise of these rows: the file is small however much work its styles
        // describe.
        QVERIFY2(QFileInfo(path).size() < 256 * 1024, qPrintable(QString::number(QFileInfo(path).size())));
        const auto sheet = Spreadsheet::readFirstSheet(path);
        if (!error.isEmpty()) {
            QVERIFY(!sheet.ok());
            QCOMPARE(sheet.error(), error);
            return;
        }
        QVERIFY2(sheet.ok(), qPrintable(sheet.error()));
        // A2 uses the last cell style. It comes out as a date only if the list of styles was
        // followed to its end and that style was matched to its format.
        QCOMPARE(int(sheet->rows.at(1).cell(0).kind), int(Kind::Date));
        // The day is given in ISO form, although the cell's format puts the day first.
        QCOMPARE(sheet->rows.at(1).cell(0).toText(), QStringLiteral("2023-03-15"));
    }

    // A stop is heard while any part is read, not only the sheet: here the
    // sheet is small and another part large.
    void stopHeardInEveryPart_data()
    {
        QTest::addColumn<Parts>("entries");
        const Parts plain = parts(row(1, text("A1", "Asha")));
        // These are sizes that read without a stop, as the second half of the test requires, yet
        // are large enough for progress to be reported before the sheet is reached.
        QTest::newRow("styles") << CraftedStyles::parts({64000, 1, 10, 1});
        QTest::newRow("shared text") << parts(row(1, "<c r=\"A1\" t=\"s\"><v>0</v></c>"),
                                              QStringList(40000, QStringLiteral("Member name")));
        QByteArray elements;
        // 400,000 bytes of elements the reader does not know, placed ahead of the sheet list so
        // that it must pass them all to find the sheet.
        for (int i = 0; i < 100000; ++i)
            elements += "<x/>";
        QTest::newRow("workbook") << replaced(plain, QStringLiteral("xl/workbook.xml"),
                                              "<workbook xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                                              "relationships\">" + elements + "<sheets><sheet name=\"A\" sheetId=\"1\" "
                                              "r:id=\"rId1\"/></sheets></workbook>");
        QByteArray others;
        // Relationships of another type, which lead to a part that is not in the package. They
        // have to be skipped without being followed.
        for (int i = 0; i < 20000; ++i)
            others += "<Relationship Id=\"rX" + QByteArray::number(i) + "\" Type=\"other\" Target=\"other.xml\"/>";
        // Puts the extra entries in front of the closing tag, after the one that names the sheet.
        QTest::newRow("relationships") << replaced(plain, QStringLiteral("xl/_rels/workbook.xml.rels"),
                                                   relsTo("worksheets/sheet1.xml").replace("</Relationships>", others + "</Relationships>"));
    }
    void stopHeardInEveryPart()
    {
        QFETCH(Parts, entries);
        const QString path = m_dir.filePath(QStringLiteral("parts.xlsx"));
        QFile::remove(path);
        QVERIFY(zip(path, entries));
        SpreadsheetReadOptions options;
        int calls = 0;
        // False from the first call on (1 < 1 does not hold). The count shows later that the
        // reader did not ask again after being told to stop.
        options.progress = [&calls](int) { return ++calls < 1; };
        const auto stopped = Spreadsheet::readFirstSheet(path, options);
        QVERIFY(!stopped.ok());
        QCOMPARE(stopped.error(), Spreadsheet::stoppedText);
        QCOMPARE(calls, 1);
        // The same file with a callback that lets it go on, to show that the stop and not the
        // contents ended the first read.
        options.progress = [](int) { return true; };
        const auto whole = Spreadsheet::readFirstSheet(path, options);
        QVERIFY2(whole.ok(), qPrintable(whole.error()));
        QVERIFY(!whole->rows.first().cell(0).toText().isEmpty());
    }

    // Without a column count the reader still stops at a bound: a cell in the
    // sheet's last column costs no row of 16384 cells.
    void columnsBoundedByDefault()
    {
        // IV is the 256th column (9 × 26 + 22) and XFD the 16,384th. The far cell is dropped
        // without a refusal, and the row is cut at the default number of columns.
        const auto sheet = readParts(parts(row(1, text("A1", "Asha") + text("IV1", "last kept") + text("XFD1", "far"))));
        QVERIFY2(sheet.ok(), qPrintable(sheet.error()));
        QCOMPARE(sheet->rows.first().cells.size(), SpreadsheetLimits{}.columns);
        // Cells count from 0, so 255 is column IV.
        QCOMPARE(sheet->rows.first().cell(255).toText(), QStringLiteral("last kept"));
    }

    // Values as the spreadsheet shows them.
    void valuesAsShown_data()
    {
        // The cell under test is B2 throughout. shared fills the table that t="s" cells point
        // into, and problem is empty for a value that can be used.
        QTest::addColumn<QByteArray>("cell");
        QTest::addColumn<QStringList>("shared");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("problem");
        const QStringList none;
        // Numbers are shown to 15 significant digits: 1179.99999999999|98 rounds up to 1180, and
        // in the next row 0.300000000000000|04 rounds down to 0.3.
        QTest::newRow("sum saved inexactly") << QByteArray("<c r=\"B2\"><v>1179.9999999999998</v></c>") << none
                                             << int(Kind::Number) << QStringLiteral("1180") << QString();
        QTest::newRow("a tenth plus two") << QByteArray("<c r=\"B2\"><v>0.30000000000000004</v></c>") << none
                                          << int(Kind::Number) << QStringLiteral("0.3") << QString();
        // All fifteen digits have to survive, so the rounding must not cut any shorter than that.
        QTest::newRow("fifteen digits kept") << QByteArray("<c r=\"B2\"><v>123456789012345</v></c>") << none
                                             << int(Kind::Number) << QStringLiteral("123456789012345") << QString();
        QTest::newRow("escaped line break") << QByteArray("<c r=\"B2\" t=\"s\"><v>0</v></c>")
                                            << QStringList{QStringLiteral("Line_x000D__x000A_Two")} << int(Kind::Text)
                                            << QStringLiteral("Line\r\nTwo") << QString();
        // _x005F_ is an escaped underscore, so what remains is the plain text "_x0041_" after the
        // A. Unescaping a second time would turn it into "AA".
        QTest::newRow("escaped underscore") << QByteArray("<c r=\"B2\" t=\"s\"><v>0</v></c>")
                                            << QStringList{QStringLiteral("A_x005F_x0041_")} << int(Kind::Text)
                                            << QStringLiteral("A_x0041_") << QString();
        QTest::newRow("escape in inline text") << QByteArray("<c r=\"B2\" t=\"inlineStr\"><is><t>Tab_x0009_here</t></is></c>")
                                               << none << int(Kind::Text) << QStringLiteral("Tab\there") << QString();
        // The error's own text stays readable as the cell's text, while the problem names the cell
        // for the user.
        QTest::newRow("division by zero") << QByteArray("<c r=\"B2\" t=\"e\"><f>1/0</f><v>#DIV/0!</v></c>") << none
                                          << int(Kind::Error) << QStringLiteral("#DIV/0!")
                                          << QStringLiteral("cell B2 holds the error #DIV/0!");
        QTest::newRow("not available") << QByteArray("<c r=\"B2\" t=\"e\"><v>#N/A</v></c>") << none << int(Kind::Error)
                                       << QStringLiteral("#N/A") << QStringLiteral("cell B2 holds the error #N/A");
        QTest::newRow("formula without result") << QByteArray("<c r=\"B2\"><f>SUM(A1:A9)</f></c>") << none
                                                << int(Kind::Unreadable) << QString()
                                                << QStringLiteral("cell B2: its formula has no saved result; open the "
                                                                  "workbook in Excel, save it and load it again");
        // As scripts write a formula they did not compute: never a 0 or a "false".
        for (const char *type : {"", " t=\"n\"", " t=\"b\"", " t=\"e\"", " t=\"s\""})
            QTest::addRow("formula with an empty result%s", type)
                << QByteArray("<c r=\"B2\"" + QByteArray(type) + "><f>SUM(A1:A9)</f><v></v></c>") << none
                << int(Kind::Unreadable) << QString()
                << QStringLiteral("cell B2: its formula has no saved result; open the workbook in Excel, save it and "
                                  "load it again");
        // The counterpart to the rows above: with t="str" an empty value is a real result, the
        // empty text, and no problem is reported.
        QTest::newRow("formula whose text result is empty") << QByteArray("<c r=\"B2\" t=\"str\"><f>\"\"</f><v></v></c>")
                                                            << none << int(Kind::Text) << QString() << QString();
        // Style 1 is number format 14, a built-in date, as the test body sets it up. 99999999 lies
        // far beyond 2958465, the serial of 31 December 9999.
        QTest::newRow("date out of range") << QByteArray("<c r=\"B2\" s=\"1\"><v>99999999</v></c>") << none
                                           << int(Kind::Unreadable) << QString()
                                           << QStringLiteral("cell B2: the date or time is out of range");
        // 2024 is a leap year, so the day exists; the next row asks for the same day in 2023,
        // which does not.
        QTest::newRow("ISO date cell") << QByteArray("<c r=\"B2\" t=\"d\"><v>2024-02-29</v></c>") << none << int(Kind::Date)
                                       << QStringLiteral("2024-02-29") << QString();
        QTest::newRow("odd ISO date cell") << QByteArray("<c r=\"B2\" t=\"d\"><v>2023-02-29</v></c>") << none
                                           << int(Kind::Unreadable) << QString()
                                           << QStringLiteral("cell B2: the date cannot be read");
    }
    void valuesAsShown()
    {
        QFETCH(QByteArray, cell);
        QFETCH(QStringList, shared);
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(QString, problem);
        // The fixture's text function is named in full because the fetched column "text" hides it
        // here. The last list gives the number formats of styles 0 and 1.
        const auto sheet = readParts(parts(row(1, XlsxFixture::text("A1", "Name")) + row(2, cell), shared, {}, {0, 14}));
        QVERIFY2(sheet.ok(), qPrintable(sheet.error()));
        // Both indexes count from 0, so this is B2.
        const SpreadsheetCell &c = sheet->rows.at(1).cell(1);
        QCOMPARE(int(c.kind), kind);
        QCOMPARE(c.toText(), text);
        // The column counts from 0 and the row from 1: (1, 2) has to come out as "B2" in the
        // sentence.
        QCOMPARE(c.problem(1, 2), problem);
    }

    // The sheet and shared text in every form XML allows them: entities,
    // character references, CDATA, comments, prefixes, either quote, a byte
    // order mark; and broken markup refused as damage.
    void markupReadAsWritten_data()
    {
        // An empty shared column keeps the fixture's own table. text holds either what A1 should
        // read as or the damage sentence, and the body tells them apart by how it begins.
        QTest::addColumn<QByteArray>("sheet");
        QTest::addColumn<QByteArray>("shared");
        QTest::addColumn<QString>("text");
        const QByteArray ns = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
        const auto sheet = [&ns](const QByteArray &cell) {
            return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<worksheet " + ns
                + "><sheetData><row r=\"1\">" + cell + "</row></sheetData></worksheet>";
        };
        const QByteArray sharedCell = "<c r=\"A1\" t=\"s\"><v>0</v></c>";
        const QByteArray sst = "<?xml version=\"1.0\"?><sst " + ns + "><si>%1</si></sst>";
        // Works on a copy, because QByteArray's replace changes the array it is called on and sst
        // serves several rows.
        const auto si = [&sst](const QByteArray &inside) { return QByteArray(sst).replace("%1", inside); };
        QTest::newRow("entities") << sheet("<c r=\"A1\" t=\"inlineStr\"><is><t>a &lt;b&gt; &amp; &quot;c&quot; &apos;d&apos;</t></is></c>")
                                  << QByteArray() << QStringLiteral("a <b> & \"c\" 'd'");
        // The same reference in decimal and in hexadecimal. The last character lies above U+FFFF,
        // so it has to become two UTF-16 units in a QString.
        QTest::newRow("character references") << sheet("<c r=\"A1\" t=\"str\"><v>&#65;&#x928;&#x1F3CB;</v></c>") << QByteArray()
                                              << QStringLiteral("A\u0928\U0001F3CB");
        // Inside CDATA the tags and the ampersand are plain text, while comments outside it
        // vanish.
        QTest::newRow("cdata and comments")
            << sheet("<!-- made by hand --><c r=\"A1\" t=\"inlineStr\"><is><t><![CDATA[<i>x</i> & y]]></t><!-- no --></is></c>")
            << QByteArray() << QStringLiteral("<i>x</i> & y");
        // The prefix is the writer's choice: elements are known by their namespace and local name,
        // here with an x in front of each.
        QTest::newRow("prefixed elements, single quotes")
            << QByteArray("<x:worksheet xmlns:x='http://schemas.openxmlformats.org/spreadsheetml/2006/main'><x:sheetData>"
                          "<x:row r='1'><x:c r='A1' t='inlineStr'><x:is><x:t>Asha</x:t></x:is></x:c></x:row></x:sheetData></x:worksheet>")
            << QByteArray() << QStringLiteral("Asha");
        QTest::newRow("byte order mark") << "\xEF\xBB\xBF" + sheet("<c r=\"A1\"><v>42</v></c>") << QByteArray() << QStringLiteral("42");
        QTest::newRow("only a byte order mark") << QByteArray("\xEF\xBB\xBF") << QByteArray()
                                                << QStringLiteral("The workbook is damaged or not a valid .xlsx file");
        QTest::newRow("shared strings only a byte order mark")
            << sheet(sharedCell) << QByteArray("\xEF\xBB\xBF") << QStringLiteral("The workbook is damaged or not a valid .xlsx file");
        // An attribute may hold a ">", so a tag does not simply end at the first one.
        QTest::newRow("attribute holding >") << sheet("<c r=\"A1\" t=\"str\" x=\"a>b\"><v>ok</v></c>") << QByteArray()
                                             << QStringLiteral("ok");
        // The runs are joined, "Ra" and "vi & co", with the second one's spacing kept; the
        // phonetic guide in rPh is not part of the text.
        QTest::newRow("shared rich text without guides")
            << sheet(sharedCell) << si("<r><rPr><b/></rPr><t>Ra</t></r><r><t xml:space=\"preserve\">vi &amp; co</t></r><rPh sb=\"0\" eb=\"1\"><t>guide</t></rPh>")
            << QStringLiteral("Ravi & co");
        const QString damaged = QStringLiteral("The workbook is damaged or not a valid .xlsx file");
        // XML itself defines only five named entities, and nbsp, known from HTML, is not one of
        // them.
        QTest::newRow("unknown entity") << sheet("<c r=\"A1\" t=\"str\"><v>&nbsp;</v></c>") << QByteArray() << damaged;
        QTest::newRow("tag closed out of turn") << sheet("<c r=\"A1\"><v>1</c></v>") << QByteArray() << damaged;
        // 20 characters take away the worksheet's end tag (12) and 8 more, leaving "</sh" of the
        // end of the sheet data. The cell was complete by then, and the sheet is still refused.
        QTest::newRow("cut short") << sheet("<c r=\"A1\"><v>1</v></c>").chopped(20) << QByteArray() << damaged;
        QTest::newRow("tag never ended") << sheet("<c r=\"A1\"><v>1</v></c>").replace("</worksheet>", "</worksheet") << QByteArray()
                                         << damaged;
        QTest::newRow("attribute without quotes") << sheet("<c r=A1><v>1</v></c>") << QByteArray() << damaged;
        QTest::newRow("second root") << sheet("<c r=\"A1\"><v>1</v></c>") + "<worksheet/>" << QByteArray() << damaged;
        QTest::newRow("text outside the root") << sheet("<c r=\"A1\"><v>1</v></c>") + "tail" << QByteArray() << damaged;
        // Cuts the table's end tag and the last two characters of "</si>", after the text itself
        // was complete.
        QTest::newRow("shared text cut short") << sheet(sharedCell) << si("<t>Ravi</t>").chopped(8) << damaged;
        // A cell's usual shape, and shapes that only start like it.
        QTest::newRow("value with a comment in it") << sheet("<c r=\"A1\" t=\"str\"><v>ab<!-- x -->cd</v></c>") << QByteArray()
                                                    << QStringLiteral("abcd");
        QTest::newRow("text holding >") << sheet("<c r=\"A1\" t=\"str\"><v>a>b</v></c>") << QByteArray() << QStringLiteral("a>b");
        QTest::newRow("other space rule") << sheet("<c r=\"A1\" t=\"inlineStr\"><is><t xml:space=\"default\">x y</t></is></c>")
                                          << QByteArray() << QStringLiteral("x y");
        // XML allows blanks before the ">" of an end tag, so it cannot be matched as one fixed
        // string.
        QTest::newRow("end tag with a blank") << sheet("<c r=\"A1\" t=\"inlineStr\"><is><t>x</t ></is ></c>") << QByteArray()
                                              << QStringLiteral("x");
        QTest::newRow("empty inline text") << sheet("<c r=\"A1\" t=\"inlineStr\"><is><t></t></is></c><c r=\"B1\"><v>2</v></c>")
                                           << QByteArray() << QString();
        QTest::newRow("value element with an attribute") << sheet("<c r=\"A1\"><v x=\"1\">7</v></c>") << QByteArray()
                                                         << QStringLiteral("7");
        // The name has to match as a whole: vv only starts like v, and its 1 must not become the
        // value.
        QTest::newRow("unknown element before the value") << sheet("<c r=\"A1\"><vv>1</vv><v>2</v></c>") << QByteArray()
                                                          << QStringLiteral("2");
        QTest::newRow("blank before the cell's end") << sheet("<c r=\"A1\"><v>3</v> </c >") << QByteArray() << QStringLiteral("3");
        QTest::newRow("inline element with an attribute")
            << sheet("<c r=\"A1\" t=\"inlineStr\"><is x=\"1\"><t>a</t></is></c>") << QByteArray() << QStringLiteral("a");
        QTest::newRow("inline text closed by another name")
            << sheet("<c r=\"A1\" t=\"inlineStr\"><is><t>x</t></si></c>") << QByteArray() << damaged;
        QTest::newRow("inline text left open") << sheet("<c r=\"A1\" t=\"inlineStr\"><is><t>x</is></c>") << QByteArray()
                                               << damaged;
        QTest::newRow("value closed by the cell") << sheet("<c r=\"A1\"><v>1</c>") << QByteArray() << damaged;
        // The same care at the end tag: "</vv>" does not close v.
        QTest::newRow("value closed by a longer name") << sheet("<c r=\"A1\"><v>1</vv></c>") << QByteArray() << damaged;
        // Starts and ends are equal in number here, so counting depth would not notice; only
        // comparing the names shows that an si was closed as an is.
        QTest::newRow("shared text closed by another name") << sheet(sharedCell) << si("<t>Ravi</t></is><si><t>x</t>")
                                                            << damaged;
    }
    void markupReadAsWritten()
    {
        QFETCH(QByteArray, sheet);
        QFETCH(QByteArray, shared);
        QFETCH(QString, text);
        // The text "unused" is what index 0 would give if a row's own shared strings were not put
        // in, so it would show up in the comparison.
        Parts entries = replaced(parts({}, {QStringLiteral("unused")}), QStringLiteral("xl/worksheets/sheet1.xml"), sheet);
        if (!shared.isEmpty())
            entries = replaced(entries, QStringLiteral("xl/sharedStrings.xml"), shared);
        const auto read = readParts(entries);
        // Such a row expects a refusal, and the return keeps the checks on rows away from a result
        // that has none.
        if (text.startsWith(QLatin1String("The workbook is damaged"))) {
            QVERIFY(!read.ok());
            QCOMPARE(read.error(), text);
            return;
        }
        QVERIFY2(read.ok(), qPrintable(read.error()));
        QCOMPARE(read->rows.size(), 1);
        QCOMPARE(read->rows.first().cell(0).toText(), text);
    }

    // Cells read alike wherever a read of the sheet's part ends in them: a
    // sheet a little over two reads long (the second read fills the buffer
    // again), pushed on by one byte more each time, so that the end falls at
    // every byte of a row in turn.
    void cellsReadAcrossEveryReadEnd()
    {
        QByteArray rows;
        int count = 0;
        // 540 KB is 28 KB more than two reads of 256 KB.
        for (; rows.size() < 540 * 1024; ++count) {
            const QByteArray n = QByteArray::number(count + 1);
            // Three kinds of cell in each row: text with an entity and kept space, text of 0 to 6
            // letters, so that rows differ in length, and a number. Each follows from the row's
            // place, which lets the check below work them out again.
            rows += "<row r=\"" + n + "\"><c r=\"A" + n + "\" t=\"inlineStr\"><is><t xml:space=\"preserve\">Rao &amp; Co "
                + n + "</t></is></c><c r=\"B" + n + "\" t=\"inlineStr\"><is><t>" + QByteArray(count % 7, 'x')
                + "</t></is></c><c r=\"C" + n + "\"><v>" + QByteArray::number(count * 37) + "</v></c></row>";
        }
        // A row here is shorter than 200 bytes, so 200 shifts carry the end of a read over each
        // byte of a row. The comment that does the pushing stands before the sheet data and
        // belongs to no cell.
        for (int shift = 0; shift < 200; ++shift) {
            const QByteArray sheet = sheetXml("<!--" + QByteArray(shift, ' ') + "--><sheetData>" + rows + "</sheetData>");
            const auto read = readParts(replaced(parts({}), QStringLiteral("xl/worksheets/sheet1.xml"), sheet));
            QVERIFY2(read.ok(), qPrintable(QStringLiteral("shifted by %1: %2").arg(shift).arg(read.error())));
            QCOMPARE(read->rows.size(), count);
            for (int r = 0; r < count; ++r) {
                const SpreadsheetRow &got = read->rows.at(r);
                // Compares the row number and all three cells with what the loop above wrote, and
                // names the shift as well as the row, since a fault may show at one shift only.
                if (got.number != r + 1 || got.cell(0).text != QStringLiteral("Rao & Co %1").arg(r + 1)
                    || got.cell(1).text != QString(r % 7, QLatin1Char('x')) || got.cell(2).number != r * 37)
                    QFAIL(qPrintable(QStringLiteral("shifted by %1: row %2 read as %3, \"%4\", \"%5\", %6")
                                         .arg(shift)
                                         .arg(r + 1)
                                         .arg(got.number)
                                         .arg(got.cell(0).text, got.cell(1).text)
                                         .arg(got.cell(2).number)));
            }
        }
    }

    // A column whose cells repeat a value keeps one string for them all;
    // cells that only look alike, or are written another way, still read
    // as each is written (taken in this order, each after the one above).
    void repeatedValuesReadAsWritten()
    {
        // Order matters, as a value kept from the cell above must not be reused wrongly. The pair
        // with \xC3 is the subtle one: the upper cell reads as two characters whose codes, C3 and
        // BC, are the very bytes that spell the single character of the next. Comparing kept text
        // with written bytes one for one would confuse them.
        const QList<QPair<QByteArray, QString>> cells{
            {"<t>Pune</t>", QStringLiteral("Pune")},
            {"<t>Pune</t>", QStringLiteral("Pune")},
            {"<t>Pun&#101;</t>", QStringLiteral("Pune")},
            {"<t><![CDATA[Pune]]></t>", QStringLiteral("Pune")},
            {"<r><t>Pu</t></r><r><t>ne</t></r>", QStringLiteral("Pune")},
            {"<t>Pune</t><rPh><t>Pune</t></rPh>", QStringLiteral("Pune")},
            {"<t>Pune</t><t>Pune</t>", QStringLiteral("PunePune")},
            {"<t xml:space=\"preserve\"> Pune</t>", QStringLiteral(" Pune")},
            {"<t>Pune &amp; co</t>", QStringLiteral("Pune & co")},
            {"<t>Pune &amp;amp; co</t>", QStringLiteral("Pune &amp; co")},
            {"<t>Pune &amp; co</t>", QStringLiteral("Pune & co")},
            {"<t>_x005F_x0041_</t>", QStringLiteral("_x0041_")},
            {"<t>_x0041_</t>", QStringLiteral("A")},
            {"<t>A</t>", QStringLiteral("A")},
            {"<t>\xC3\x83\xC2\xBC</t>", QStringLiteral("\u00C3\u00BC")},
            {"<t>\xC3\xBC</t>", QStringLiteral("\u00FC")},
            {"<t>\xC3\xBC</t>", QStringLiteral("\u00FC")},
            {"<t></t>", QString()},
            {"<t>Pune</t>", QStringLiteral("Pune")},
        };
        QByteArray rows;
        // All cells go into column B, one to a row, so each meets the value kept from the row
        // above.
        for (int i = 0; i < cells.size(); ++i)
            rows += row(i + 1, "<c r=\"B" + QByteArray::number(i + 1) + "\" t=\"inlineStr\"><is>" + cells.at(i).first + "</is></c>");
        const auto read = readParts(parts(rows));
        QVERIFY2(read.ok(), qPrintable(read.error()));
        // The cell with an empty t element counts as well: its row is kept, unlike a row that has
        // only styled blanks.
        QCOMPARE(read->rows.size(), cells.size());
        for (int i = 0; i < cells.size(); ++i) {
            const SpreadsheetCell &cell = read->rows.at(i).cell(1);
            QCOMPARE(cell.kind, Kind::Text);
            QCOMPARE(cell.text, cells.at(i).second);
        }
        // The same value in the same column is one string.
        QCOMPARE(read->rows.at(1).cell(1).text.constData(), read->rows.at(0).cell(1).text.constData());
    }

    // A whole package as another writer deflates it, whose sheet part is a
    // byte order mark and nothing after it: refused as damage, never read
    // past the part's end.
    void sheetOfOnlyAByteOrderMarkRefused()
    {
        const QString path = QStringLiteral(TESSA_SHEET_FIXTURES "/bom-sheet.xlsx");
        // A missing file has size 0 and would also fail to read, so its absence is caught here and
        // cannot pass for the refusal expected below.
        QVERIFY(QFileInfo(path).size() > 1000 && QFileInfo(path).size() < 1400);
        const auto read = Spreadsheet::readFirstSheet(path);
        QVERIFY(!read.ok());
        QCOMPARE(read.error(), QStringLiteral("The workbook is damaged or not a valid .xlsx file"));
    }

    // A workbook saved with a password to open is a compound file holding an
    // encrypted package, whatever its name says.
    void passwordProtectedIsNamed()
    {
        // The signature that begins a compound file. The length is given so that the bytes are
        // taken by count.
        QByteArray file("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
        // With the 8 bytes of the signature this fills the 512 bytes of a compound file's header.
        file += QByteArray(504, '\0');
        const QString stream = QStringLiteral("EncryptedPackage");
        // Compound files keep stream names in UTF-16, so the 16 letters take 32 bytes. utf16()
        // gives them in the machine's own byte order, which is the little-endian order of the
        // format on the usual platforms.
        file += QByteArray(reinterpret_cast<const char *>(stream.utf16()), stream.size() * 2);
        file += QByteArray(4096, '\0');
        // The same bytes under both names must give the same sentence, so the decision has to come
        // from the content.
        for (const QString &name : {QStringLiteral("locked.xlsx"), QStringLiteral("locked.xls")}) {
            QFile f(m_dir.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(file);
            // Closed before the read, so that nothing written is still waiting in the file's
            // buffer.
            f.close();
            const auto sheet = Spreadsheet::readFirstSheet(f.fileName());
            QVERIFY(!sheet.ok());
            QCOMPARE(sheet.error(), QStringLiteral("The workbook is protected by a password; save it without one"));
        }
    }
};

TESSA_TEST_GUILESS_MAIN(TestCraftedWorkbooks)
#include "test_crafted_workbooks.moc"
