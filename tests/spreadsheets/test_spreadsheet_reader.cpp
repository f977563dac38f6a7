/*
 * Writes small workbooks into a temporary folder, reads them back through Spreadsheet and checks
 * the cells, texts and refusals that come out. The .xlsx files are built in code with the
 * XlsxFixture helpers, while the binary reader works on a stored members.xls. Format kinds, date
 * serials and number texts are first checked by direct calls; the sheet tests then meet the same
 * rules through styled cells. A read gives a result that holds either a sheet or an error
 * sentence, so a test checks ok() before it looks at rows.
 */
#include "xlsx_fixture.h"

#include "documents/spreadsheet.h"
#include "test_main.h"

#include <QTemporaryDir>
#include <QTest>


using namespace XlsxFixture;
using Kind = SpreadsheetCell::Kind;

// Qt Test runs the private slots, and a slot with a _data partner runs once per row of that
// partner's table. The slots share nothing but m_dir, so a test writes the files it reads itself
// or in its _data slot, under names no other test uses. The folder lives as long as the test
// object, which lets a file made in a _data slot still be there for each of its rows.
class TestSpreadsheetReader : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    QString path(const QString &name) const { return m_dir.filePath(name); }

private slots:
    // The id decides for built-in formats, which come here with no code, and the code decides for
    // custom ones, here from 164 up. The answer has three values, and a format with both a date
    // and a time counts as Date, as built-in 22 shows.
    void formatKinds_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("kind");
        const int plain = int(Spreadsheet::FormatKind::Plain), date = int(Spreadsheet::FormatKind::Date),
                  time = int(Spreadsheet::FormatKind::Time);
        QTest::newRow("general") << 0 << QString() << plain;
        QTest::newRow("builtin 14") << 14 << QString() << date;
        QTest::newRow("builtin 22 date-time") << 22 << QString() << date;
        QTest::newRow("builtin 20 time") << 20 << QString() << time;
        QTest::newRow("builtin 46 elapsed") << 46 << QString() << time;
        QTest::newRow("two decimals") << 2 << QString() << plain;
        QTest::newRow("custom dd/mm/yyyy") << 164 << QStringLiteral("dd/mm/yyyy") << date;
        QTest::newRow("second custom d-mmm-yy") << 165 << QStringLiteral("d-mmm-yy") << date;
        // The bracketed tag in front has to be skipped, and the comma-separated day, month and
        // year after it still make a date.
        QTest::newRow("custom with locale tag") << 166 << QStringLiteral("[$-409]dddd, mmmm d, yyyy") << date;
        // The letter m is ambiguous. Standing alone it is a month, so the format is a Date; beside
        // an h, as in the next two rows, it means minutes and the format is a Time.
        QTest::newRow("custom month only") << 167 << QStringLiteral("mmm") << date;
        QTest::newRow("custom time") << 168 << QStringLiteral("hh:mm AM/PM") << time;
        QTest::newRow("custom elapsed hours") << 169 << QStringLiteral("[h]:mm") << time;
        QTest::newRow("rupee money") << 170 << QStringLiteral("[$₹-4009] #,##0.00") << plain;
        // The d and y of "days" stand inside quotes, so they are printed text and not date
        // letters. Without that rule a count such as 42 would turn into a day in 1900.
        QTest::newRow("quoted letters are not a date") << 171 << QStringLiteral("0 \"days\"") << plain;
        // The same trap in brackets: the d of Red belongs to a colour name, whereas the bracketed
        // h of the elapsed format above does count.
        QTest::newRow("coloured number") << 172 << QStringLiteral("[Red]#,##0;[Blue]-#,##0") << plain;
        QTest::newRow("scientific") << 11 << QStringLiteral("0.00E+00") << plain;
    }
    void formatKinds()
    {
        QFETCH(int, id);
        QFETCH(QString, code);
        QFETCH(int, kind);
        QCOMPARE(int(Spreadsheet::formatKind(id, code)), kind);
    }

    // A serial counts days, with the time of day as its fraction. In the 1900 system serial 1 is 1
    // January 1900, but 61 is 1 March, because the system counts a 29 February 1900 that never
    // existed; days before and after it therefore need different offsets.
    void serialDates_data()
    {
        QTest::addColumn<double>("serial");
        QTest::addColumn<bool>("date1904");
        QTest::addColumn<QString>("expected");
        QTest::newRow("member birthday") << 36526.0 << false << QStringLiteral("2000-01-01T00:00:00");
        // The fraction times 86400 gives about 23399.999997 seconds. Cutting it off would show
        // 06:29:59; rounding to the nearest second gives 06:30:00.
        QTest::newRow("6:30 stored inexactly") << 45658.2708333333 << false << QStringLiteral("2025-01-01T06:30:00");
        // Here rounding reaches 86400 seconds, a full day, so the date has to move on as well.
        QTest::newRow("a hair before midnight is midnight") << 45658.999999999 << false << QStringLiteral("2025-01-02T00:00:00");
        // 0.99999 of a day is 86399.136 seconds, which rounds to 86399, so the day stays. With the
        // row above it shows that the carry comes from rounding and not from a wide tolerance.
        QTest::newRow("a second before midnight stays") << 45658.99999 << false << QStringLiteral("2025-01-01T23:59:59");
        QTest::newRow("first day") << 1.0 << false << QStringLiteral("1900-01-01T00:00:00");
        QTest::newRow("1 March 1900") << 61.0 << false << QStringLiteral("1900-03-01T00:00:00");
        QTest::newRow("1904 system") << 0.0 << true << QStringLiteral("1904-01-01T00:00:00");
    }
    void serialDates()
    {
        QFETCH(double, serial);
        QFETCH(bool, date1904);
        QFETCH(QString, expected);
        QCOMPARE(Spreadsheet::serialToDateTime(serial, date1904).toString(Qt::ISODate), expected);
    }

    // Phone numbers often arrive as numeric cells, so the text must have all its digits and no
    // exponent, even for 1e21. Fractions lose no digits and gain no trailing zeros, and negative
    // zero loses its sign.
    void numberTexts()
    {
        QCOMPARE(Spreadsheet::numberText(9876543210.0), QStringLiteral("9876543210"));
        QCOMPARE(Spreadsheet::numberText(1500.5), QStringLiteral("1500.5"));
        QCOMPARE(Spreadsheet::numberText(0.001), QStringLiteral("0.001"));
        QCOMPARE(Spreadsheet::numberText(1e21), QStringLiteral("1000000000000000000000"));
        QCOMPARE(Spreadsheet::numberText(-0.0), QStringLiteral("0"));
    }

    // Every kind of cell the import meets, in one sheet.
    void readsEveryCellKind()
    {
        const QByteArray rows =
            row(1, text("A1", "Member Name") + text("B1", "Phone"))
            + row(2, "<c r=\"A2\" t=\"s\"><v>0</v></c>"                       // shared string with blanks
                     + number("B2", "9876543210")                              // phone as a number
                     + number("C2", "36526", 1)                                 // built-in date 14
                     + number("D2", "45658.2708333333", 2)                      // custom dd/mm/yyyy hh:mm → date
                     + number("E2", "0.2708333333", 3)                          // built-in time 20
                     + "<c r=\"F2\" s=\"4\"><f>DATE(2001,2,3)</f><v>36925</v></c>" // formula with a date format
                     + "<c r=\"G2\"><f>A2&amp;\"x\"</f><v>7</v></c>"             // formula, number result
                     + "<c r=\"H2\" t=\"str\"><f>UPPER(\"pune\")</f><v>PUNE</v></c>" // formula, text result
                     + "<c r=\"I2\"><f>1+1</f></c>"                             // formula never computed
                     + "<c r=\"J2\" t=\"b\"><v>1</v></c>"
                     + "<c r=\"K2\" t=\"e\"><v>#DIV/0!</v></c>"
                     + number("L2", "1500.50")
                     + "<c r=\"M2\" t=\"inlineStr\"><is><r><t>Rich </t></r><r><t>text</t></r></is></c>"
                     + number("N2", "45000", 5))                                // second custom: d-mmm-yy
            + "<row r=\"5\"><c t=\"inlineStr\"><is><t>no refs</t></is></c><c><v>3</v></c></row>";
        // The last list holds the number format ids that a cell's style index points into. C2 has
        // style 1, hence format 14; D2 has style 2, hence custom 164; N2 has style 5, hence custom
        // 165. Changing the order of this list changes the kind of the cells above.
        QVERIFY(workbook(path("kinds.xlsx"), rows, {QStringLiteral("  Asha Rao  ")},
                         {{164, QStringLiteral("dd/mm/yyyy hh:mm")}, {165, QStringLiteral("d-mmm-yy")}},
                         {0, 14, 164, 20, 14, 165}));
        const auto sheet = Spreadsheet::readXlsxFirstSheet(path("kinds.xlsx"));
        QVERIFY2(sheet.ok(), qPrintable(sheet.error()));
        QCOMPARE(sheet->name, QStringLiteral("Members"));
        // Rows 1, 2 and 5 are in the sheet. The gap is not filled with empty rows, so a row's
        // place in the list is not its sheet number and the number has to be read from the row.
        QCOMPARE(sheet->rows.size(), 3);
        const SpreadsheetRow &r = sheet->rows.at(1);
        QCOMPARE(r.number, 2);
        // The position in this list is the column, from A2 at 0 to N2 at 13. A2 loses the blanks
        // around its shared string, L2 its trailing zero, and M2 joins its two rich text runs.
        const QStringList expected = {QStringLiteral("Asha Rao"), QStringLiteral("9876543210"),
                                      QStringLiteral("2000-01-01"), QStringLiteral("2025-01-01"),
                                      QStringLiteral("06:30:00"), QStringLiteral("2001-02-03"),
                                      QStringLiteral("7"), QStringLiteral("PUNE"), QString(),
                                      QStringLiteral("true"), QStringLiteral("#DIV/0!"), QStringLiteral("1500.5"),
                                      QStringLiteral("Rich text"), QStringLiteral("2023-03-15")};
        for (int c = 0; c < expected.size(); ++c)
            QCOMPARE(r.cell(c).toText(), expected.at(c));
        // The text of D2 shows only the date, yet the cell still holds its time: 0.2708333333 of a
        // day is 06:30.
        QCOMPARE(r.cell(3).kind, Kind::Date);
        QCOMPARE(r.cell(3).time, QTime(6, 30));
        QVERIFY(r.cell(5).formula);
        QVERIFY(r.cell(8).formula);
        QCOMPARE(r.cell(8).kind, Kind::Unreadable); // never computed: its row's problem names it
        // The column is counted from 0 and the row from 1, so 8 and 2 name cell I2.
        QVERIFY(r.cell(8).problem(8, 2).startsWith(QStringLiteral("cell I2: its formula has no saved result")));
        QCOMPARE(r.cell(40).kind, Kind::Empty); // past the last cell
        const SpreadsheetRow &noRefs = sheet->rows.at(2);
        // With no references on its cells, the row is filled in order: the first cell takes column
        // 0 and the next column 1.
        QCOMPARE(noRefs.number, 5);
        QCOMPARE(noRefs.cell(0).toText(), QStringLiteral("no refs"));
        QCOMPARE(noRefs.cell(1).toText(), QStringLiteral("3"));
    }

    // XFD is the last column a sheet can have, so one far cell could stretch a row to 16384 cells.
    // With a limit of 3 the row ends at C, and the missing B1 still takes its place, which keeps
    // "c" at index 2.
    void onlyWantedColumnsAreKept()
    {
        QVERIFY(workbook(path("wide.xlsx"), row(1, text("A1", "a") + text("C1", "c") + text("XFD1", "far"))));
        const auto sheet = Spreadsheet::readXlsxFirstSheet(path("wide.xlsx"), 3);
        QVERIFY(sheet.ok());
        QCOMPARE(sheet->rows.first().cells.size(), 3);
        QCOMPARE(sheet->rows.first().cell(2).toText(), QStringLiteral("c"));
    }

    // A sheet asked for by name is read wherever it stands; a name the
    // workbook lacks (or none) reads the first.
    void sheetChosenByName_data()
    {
        // The second column is the text expected in A1 of the sheet that was read, which tells the
        // two sheets of the fixture apart.
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("first");
        QTest::newRow("the second by name") << "Other" << "not the first sheet";
        QTest::newRow("the first by name") << "Members" << "a";
        QTest::newRow("no such sheet") << "Staff Template" << "a";
        QTest::newRow("none asked") << "" << "a";
    }
    void sheetChosenByName()
    {
        QFETCH(QString, asked);
        QFETCH(QString, first);
        QVERIFY(workbook(path("two.xlsx"), row(1, text("A1", "a"))));
        SpreadsheetReadOptions options;
        options.sheet = asked;
        const auto sheet = Spreadsheet::readXlsxFirstSheet(path("two.xlsx"), options);
        QVERIFY(sheet.ok());
        QCOMPARE(sheet->rows.first().cell(0).toText(), first);
    }

    // Style 1 is format 14, and the last argument switches the workbook to the 1904 system. There
    // serial 0 is 1 January 1904, so 1 is 2 January; the 1900 system would give 1 January 1900.
    void date1904Workbook()
    {
        QVERIFY(workbook(path("mac.xlsx"), row(1, number("A1", "1", 1)), {}, {}, {0, 14}, true));
        const auto sheet = Spreadsheet::readXlsxFirstSheet(path("mac.xlsx"));
        QVERIFY(sheet.ok());
        QCOMPARE(sheet->rows.first().cell(0).toText(), QStringLiteral("1904-01-02"));
    }

    // A sheet without rows is a successful read with nothing in it, not an error.
    void emptySheetHasNoRows()
    {
        QVERIFY(workbook(path("empty.xlsx"), QByteArray()));
        const auto sheet = Spreadsheet::readFirstSheet(path("empty.xlsx"));
        QVERIFY(sheet.ok());
        QVERIFY(sheet->rows.isEmpty());
    }

    // Each content is saved under the same name, bad.bin, so the differing sentences can only come
    // from the bytes and not from a file extension.
    void unreadableFilesGiveClearErrors_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("words");
        QTest::newRow("plain text") << QByteArray("name,city\nAsha,Pune\n") << QStringLiteral("not an Excel workbook");
        QTest::newRow("cut short binary workbook") << QByteArrayLiteral("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 rest")
                                                   << QStringLiteral("damaged or not a valid .xls file");
        QTest::newRow("cut short zip") << QByteArrayLiteral("PK\x03\x04 truncated") << QStringLiteral("not an .xlsx workbook");
    }
    void unreadableFilesGiveClearErrors()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, words);
        QFile f(path("bad.bin"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
        // Closing flushes the buffered bytes to disk; the reader opens the file by its path and
        // could otherwise find it short.
        f.close();
        const auto sheet = Spreadsheet::readFirstSheet(path("bad.bin"));
        QVERIFY(!sheet.ok());
        QVERIFY2(sheet.error().contains(words), qPrintable(sheet.error()));
    }

    // The binary workbook was converted once from this very .xlsx; both
    // readers must give the same cells: text, numbers, and dates and times
    // told apart by their number formats (built-in and custom).
    void xlsReadsLikeTheXlsxItCameFrom()
    {
        // These rows must stay equal to what members.xls holds, since the two are compared cell by
        // cell. Row 3 is left out and row 4 has no B4, so gaps between rows and within a row are
        // compared too.
        QByteArray rows = row(1, text("A1", "Member Name") + text("B1", "Joined") + text("C1", "Phone") + text("D1", "Fee")
                                     + text("E1", "Workout") + text("F1", "Birthday") + text("G1", "Notes")
                                     + text("H1", "Visited") + text("I1", "Plan"));
        rows += row(2, text("A2", "Asha Rao") + number("B2", "45000", 1) + number("C2", "9876543210")
                           + number("D2", "1500.5") + number("E2", "0.2708333333333333", 2) + number("F2", "36526", 3)
                           + text("G2", QStringLiteral("naïve ₹ note")) + number("H2", "45000.75", 4)
                           + number("I2", "42", 5));
        rows += row(4, text("A4", "Ravi") + text("C4", "98 200"));
        QVERIFY(workbook(path("source.xlsx"), rows, {}, {{164, QStringLiteral("dd.mm.yyyy")}, {165, QStringLiteral("0 \"days\"")}},
                         {0, 14, 20, 164, 22, 165}));
        const auto xlsx = Spreadsheet::readFirstSheet(path("source.xlsx"));
        const auto xls = Spreadsheet::readFirstSheet(QStringLiteral(TESSA_SHEET_FIXTURES "/members.xls"));
        QVERIFY2(xlsx.ok(), qPrintable(xlsx.error()));
        QVERIFY2(xls.ok(), qPrintable(xls.error()));
        QCOMPARE(xls->name, QStringLiteral("Members"));
        // A failed QCOMPARE leaves the test, so the sizes are compared before the loops use them
        // as bounds for both sheets.
        QCOMPARE(xls->rows.size(), xlsx->rows.size());
        for (int r = 0; r < xls->rows.size(); ++r) {
            const SpreadsheetRow &a = xls->rows.at(r), &b = xlsx->rows.at(r);
            QCOMPARE(a.number, b.number);
            QCOMPARE(a.cells.size(), b.cells.size());
            for (int c = 0; c < a.cells.size(); ++c) {
                QCOMPARE(int(a.cell(c).kind), int(b.cell(c).kind));
                QCOMPARE(a.cell(c).toText(), b.cell(c).toText());
            }
        }
        // Agreement alone would not catch a mistake both readers share, so Asha's row is also held
        // against fixed values.
        const SpreadsheetRow &asha = xls->rows.at(1);
        QCOMPARE(asha.cell(1).toText(), QStringLiteral("2023-03-15"));
        QCOMPARE(asha.cell(2).toText(), QStringLiteral("9876543210"));
        QCOMPARE(asha.cell(3).toText(), QStringLiteral("1500.5"));
        QCOMPARE(int(asha.cell(4).kind), int(Kind::Time));
        QCOMPARE(asha.cell(4).toText(), QStringLiteral("06:30:00"));
        QCOMPARE(asha.cell(5).toText(), QStringLiteral("2000-01-01")); // custom date format
        QCOMPARE(asha.cell(6).toText(), QStringLiteral("naïve ₹ note"));
        // The serial 45000.75 is three quarters through its day, hence 18:00. The time is checked
        // on its own because a date cell's text can leave it out.
        QCOMPARE(asha.cell(7).time, QTime(18, 0));
        QCOMPARE(asha.cell(8).toText(), QStringLiteral("42")); // a number under a custom non-date format
        QCOMPARE(xls->rows.at(2).number, 4);
        // Only the columns asked for.
        const auto narrow = Spreadsheet::readFirstSheet(QStringLiteral(TESSA_SHEET_FIXTURES "/members.xls"), 2);
        QVERIFY(narrow.ok());
        QCOMPARE(narrow->rows.at(1).cells.size(), 2);
    }

    // Rows taken as they are read are the rows a kept read holds, in both
    // readers, and a read that stops at its last row hands over only those.
    void rowsTakenAsReadAreTheRowsKept_data()
    {
        QTest::addColumn<QString>("file");
        // A lastRow of 0 sets no limit. A limit of 5 takes rows 1, 2 and 5 and leaves row 9
        // unread, which the result reports as rowsPast.
        QTest::addColumn<int>("lastRow");
        QByteArray rows = row(1, text("A1", "Member Name") + text("C1", "Phone"));
        rows += row(2, text("A2", "Asha Rao") + number("C2", "9876543210") + number("D2", "45000", 1));
        rows += row(3, "<c r=\"A3\" s=\"0\"/>"); // a styled blank: no row
        rows += row(5, text("B5", "Ravi") + text("D5", QStringLiteral("naïve ₹")));
        rows += row(9, number("A9", "1.5"));
        QVERIFY(workbook(path("taken.xlsx"), rows, {}, {}, {0, 14}));
        QTest::newRow("xlsx") << path("taken.xlsx") << 0;
        QTest::newRow("xlsx, up to row 5") << path("taken.xlsx") << 5;
        QTest::newRow("xls") << QStringLiteral(TESSA_SHEET_FIXTURES "/members.xls") << 0;
    }
    void rowsTakenAsReadAreTheRowsKept()
    {
        QFETCH(QString, file);
        QFETCH(int, lastRow);
        SpreadsheetReadOptions options;
        options.lastRow = lastRow;
        // The kept read has to come before takeRow is set: the same options serve both reads, so
        // the callback is their only difference.
        const auto kept = Spreadsheet::readFirstSheet(file, options);
        QVERIFY2(kept.ok(), qPrintable(kept.error()));
        QVERIFY(kept->rows.size() >= 2);
        QList<SpreadsheetRow> taken;
        // Each row is moved into the local list, which is captured by reference and must outlive
        // the read.
        options.takeRow = [&taken](SpreadsheetRow &&row) { taken.append(std::move(row)); };
        const auto read = Spreadsheet::readFirstSheet(file, options);
        QVERIFY2(read.ok(), qPrintable(read.error()));
        // Rows handed to the callback are not stored in the sheet as well, though its name and
        // rowsPast are still filled in.
        QVERIFY(read->rows.isEmpty());
        QCOMPARE(read->rowsPast, kept->rowsPast);
        QCOMPARE(read->name, kept->name);
        QCOMPARE(taken.size(), kept->rows.size());
        for (int r = 0; r < taken.size(); ++r) {
            const SpreadsheetRow &a = taken.at(r), &b = kept->rows.at(r);
            QCOMPARE(a.number, b.number);
            QCOMPARE(a.cells.size(), b.cells.size());
            for (int c = 0; c < a.cells.size(); ++c) {
                QCOMPARE(int(a.cell(c).kind), int(b.cell(c).kind));
                QCOMPARE(a.cell(c).toText(), b.cell(c).toText());
            }
        }
        if (lastRow > 0) {
            QVERIFY(read->rowsPast);
            // The limit includes its own row: 5 is still handed over and 9 is not.
            QCOMPARE(taken.last().number, 5);
        }
    }

    void brokenXlsIsRefusedClearly()
    {
        QFile source(QStringLiteral(TESSA_SHEET_FIXTURES "/members.xls"));
        QVERIFY(source.open(QIODevice::ReadOnly));
        QFile cut(path("cut.xls"));
        QVERIFY(cut.open(QIODevice::WriteOnly));
        // The first 3000 bytes keep the start of a real workbook, so the file still gets as far as
        // the .xls reader and fails there.
        cut.write(source.read(3000));
        cut.close();
        const auto sheet = Spreadsheet::readFirstSheet(path("cut.xls"));
        QVERIFY(!sheet.ok());
        QCOMPARE(sheet.error(), QStringLiteral("The workbook is damaged or not a valid .xls file"));
    }

    void damagedPartsAreRefused()
    {
        // A zip that is no workbook.
        QVERIFY(zip(path("other.zip"), {{QStringLiteral("readme.txt"), "hello"}}));
        // The zip itself opens; it is refused because no workbook is found inside.
        auto sheet = Spreadsheet::readFirstSheet(path("other.zip"));
        QVERIFY(!sheet.ok());
        QVERIFY(sheet.error().contains(QStringLiteral("no workbook part")));
        // Broken sheet XML.
        QVERIFY(workbook(path("broken.xlsx"), "<row r=\"1\"><c r=\"A1\"><v>1</v></row>"));
        // The cell is never closed, so the XML breaks in the middle of a row. The whole read fails
        // instead of returning the part before the break.
        sheet = Spreadsheet::readFirstSheet(path("broken.xlsx"));
        QVERIFY(!sheet.ok());
        QVERIFY(sheet.error().contains(QStringLiteral("damaged")));
        // A shared string index past the list.
        QVERIFY(workbook(path("badindex.xlsx"), row(1, "<c r=\"A1\" t=\"s\"><v>5</v></c>"), {QStringLiteral("x")}));
        // The list holds one string, so 0 is the only valid index. An index of 5 fails the read
        // and does not pass as a blank cell.
        sheet = Spreadsheet::readFirstSheet(path("badindex.xlsx"));
        QVERIFY(!sheet.ok());
        // A missing file.
        sheet = Spreadsheet::readFirstSheet(path("missing.xlsx"));
        QVERIFY(!sheet.ok());
        QVERIFY(sheet.error().contains(QStringLiteral("cannot be opened")));
    }

    void templateRoundTrip()
    {
        const QStringList headers = {QStringLiteral("Member Name *"), QStringLiteral("City *"), QStringLiteral("Phone")};
        const QList<QStringList> samples = {{QStringLiteral("Asha Rao"), QStringLiteral("Pune"), QStringLiteral("09876543210")}};
        // writeTemplate returns its error as text, so an empty string means the file was written.
        QCOMPARE(Spreadsheet::writeTemplate(path("template.xlsx"), QStringLiteral("Members"), headers, samples), QString());
        const auto sheet = Spreadsheet::readFirstSheet(path("template.xlsx"));
        QVERIFY2(sheet.ok(), qPrintable(sheet.error()));
        QCOMPARE(sheet->name, QStringLiteral("Members"));
        // One header row and one sample row.
        QCOMPARE(sheet->rows.size(), 2);
        for (int c = 0; c < headers.size(); ++c) {
            QCOMPARE(sheet->rows.at(0).cell(c).toText(), headers.at(c));
            QCOMPARE(sheet->rows.at(1).cell(c).toText(), samples.first().at(c)); // leading zero kept
        }
        // The folder does not exist and is not created for the caller; the failure comes back as a
        // sentence.
        QVERIFY(!Spreadsheet::writeTemplate(path("no/such/dir/t.xlsx"), QStringLiteral("x"), headers).isEmpty());
    }
};

// The class has Q_OBJECT inside a .cpp file, so its moc output must be included after it, or the
// link fails for lack of the meta-object code.
TESSA_TEST_GUILESS_MAIN(TestSpreadsheetReader)
#include "test_spreadsheet_reader.moc"
