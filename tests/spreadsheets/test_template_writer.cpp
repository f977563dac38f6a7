// Template workbooks stay valid whatever text goes in, and carry what helps
// users fill them: date columns as dates, drop-downs for fixed choices.
#include "xlsx_fixture.h"

#include "documents/spreadsheet.h"
#include "test_main.h"

#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using Kind = SpreadsheetCell::Kind;
using Column = Spreadsheet::TemplateColumn;

namespace {

// One part of a written workbook, as stored.
QByteArray partOf(const QString &path, const QString &name)
{
    // An archive that does not open, a part that is absent and a part that cannot be read all give
    // empty bytes, so callers cannot tell these apart.
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip) || !zip.setCurrentFile(name))
        return {};
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// The problem of an XML part, or "" when it is well formed.
QString xmlProblem(const QByteArray &data)
{
    QXmlStreamReader r(data);
    // The loop ends on an error as well as at the end of the document, so hasError() afterwards
    // tells the two apart. Empty input counts as an error (the document ends too early), so a part
    // missing from the workbook also fails a comparison with "".
    while (!r.atEnd())
        r.readNext();
    return r.hasError() ? r.errorString() : QString();
}

// The fill colour (ARGB) and bold font colour of the style a sheet cell
// names, read from the written parts: "" where none.
struct CellLook
{
    QString fill;
    QString fontColour;
    bool bold = false;
};

// Works in two passes. The styles part is flattened into lists whose positions are the ids the
// format uses, then the sheet is searched for the cell, and its style number leads through the xf
// to one font and one fill. A cell that is not found gives the same empty look as one without
// colours.
CellLook lookOf(const QString &path, const QString &cell)
{
    QList<QPair<int, int>> xfs; // fontId, fillId
    QList<QString> fills;
    QList<QPair<QString, bool>> fonts;
    QXmlStreamReader styles(partOf(path, "xl/styles.xml"));
    // The latest container entered. It is not cleared when that container closes, so the child
    // names are tested together with it: an xf counts under cellXfs only, because a cell's style
    // number indexes that list and not cellStyleXfs.
    QString section;
    while (!styles.atEnd()) {
        styles.readNext();
        if (!styles.isStartElement())
            continue;
        const QString name = styles.name().toString();
        // Each font or fill is appended as soon as it opens, before its children are read, so
        // last() is the element the child belongs to. One without a colour still takes its place
        // in the list, or the ids after it would shift.
        if (name == "fonts" || name == "fills" || name == "cellXfs" || name == "cellStyleXfs")
            section = name;
        else if (section == "fonts" && name == "font")
            fonts.append({QString(), false});
        else if (section == "fonts" && name == "b")
            fonts.last().second = true;
        else if (section == "fonts" && name == "color")
            fonts.last().first = styles.attributes().value("rgb").toString();
        else if (section == "fills" && name == "fill")
            fills.append(QString());
        else if (section == "fills" && name == "fgColor")
            fills.last() = styles.attributes().value("rgb").toString();
        else if (section == "cellXfs" && name == "xf")
            xfs.append({styles.attributes().value("fontId").toInt(), styles.attributes().value("fillId").toInt()});
    }
    QXmlStreamReader sheet(partOf(path, "xl/worksheets/sheet1.xml"));
    while (!sheet.atEnd()) {
        sheet.readNext();
        if (sheet.isStartElement() && sheet.name() == QLatin1String("c") && sheet.attributes().value("r") == cell) {
            // A cell without an "s" attribute yields 0, which is the format's default style.
            const int style = sheet.attributes().value("s").toInt();
            if (style < 0 || style >= xfs.size())
                return {};
            const auto [font, fill] = xfs.at(style);
            // value() gives an empty default for an id beyond the list, so a dangling font or fill
            // id reads as no colour and not bold.
            return {fills.value(fill), fonts.value(font).first, fonts.value(font).second};
        }
    }
    return {};
}

} // namespace

class TestTemplateWriter : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    // The folder lives as long as the test object, and data-driven tests use one file name for all
    // their rows, so each write has to replace the workbook left by the row before.
    QString path(const QString &name) const { return m_dir.filePath(name); }

private slots:
    // Any text a user or a record holds is written so the file stays valid
    // and reads back as it was.
    void textReadsBackAsWritten_data()
    {
        QTest::addColumn<QString>("text");
        // XML 1.0 cannot hold these characters even as numeric references, so they need the
        // spreadsheet's own _xHHHH_ escape.
        QTest::newRow("control characters") << QStringLiteral("Asha\x01Rao\x0B\x1F end");
        // An XML parser turns a raw CR LF into a single LF, so the carriage return survives only
        // if it is escaped.
        QTest::newRow("tab and line breaks") << QStringLiteral("Line one\r\nLine\ttwo");
        // This text is spelled like the escape for "A". Unless its underscore is escaped in turn,
        // it would read back as "code A stays".
        QTest::newRow("escape look-alike") << QStringLiteral("code _x0041_ stays");
        QTest::newRow("markup characters") << QStringLiteral("<b>&amp;\"'</b>");
        QTest::newRow("Devanagari and Tamil") << QStringLiteral("आशा राव தமிழ்");
        QTest::newRow("emoji pair") << QStringLiteral("Gym 💪");
        // Half of a surrogate pair has no UTF-8 form, so written directly it would be lost or
        // replaced.
        QTest::newRow("lone surrogate") << QString(QChar(0xD800)) + QStringLiteral("x");
        QTest::newRow("non-characters") << QString(QChar(0xFFFE)) + QString(QChar(0xFFFF));
    }
    void textReadsBackAsWritten()
    {
        QFETCH(QString, text);
        const QString file = path(QStringLiteral("text.xlsx"));
        // writeTemplate returns its problem as text, so an empty string means the file was
        // written.
        QCOMPARE(Spreadsheet::writeTemplate(file, QStringLiteral("Members"), {QStringLiteral("Name")}, {{text}}), QString());
        for (const QString &part : {QStringLiteral("xl/worksheets/sheet1.xml"), QStringLiteral("xl/workbook.xml")}) {
            const QByteArray data = partOf(file, part);
            QVERIFY(!data.isEmpty());
            QCOMPARE(xmlProblem(data), QString());
        }
        const auto sheet = Spreadsheet::readFirstSheet(file);
        QVERIFY2(sheet.ok(), qPrintable(sheet.error()));
        // Row 0 holds the heading, so the sample is row 1.
        QCOMPARE(sheet->rows.at(1).cell(0).text, text);
    }

    // Sheet names as spreadsheets allow them.
    void sheetNamesCleaned_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("written");
        QTest::newRow("plain") << "Members" << "Members";
        // Forbidden characters are dropped, not replaced: "2024/25:" becomes "202425".
        QTest::newRow("slashes and colon") << "Members 2024/25: Pune\\East" << "Members 202425 PuneEast";
        QTest::newRow("brackets, star, question") << "[Gym]*?" << "Gym";
        QTest::newRow("apostrophes at the ends") << "'Members'" << "Members";
        QTest::newRow("longer than 31") << QString(40, QLatin1Char('m')) << QString(31, QLatin1Char('m'));
        // The input is 32 characters long. Cutting it to 31 leaves the apostrophe last, where it
        // is not allowed, so the ends must be trimmed after the cut too, leaving 30.
        QTest::newRow("apostrophe at the cut") << QString(30, QLatin1Char('m')) + "'x" << QString(30, QLatin1Char('m'));
        // The literal is split because a hex escape takes every hex digit that follows: "\x01bers"
        // would swallow the "be".
        QTest::newRow("control character") << "Mem\x01" "bers" << "Members";
        QTest::newRow("nothing left") << "[]:?" << "Sheet1";
        QTest::newRow("empty") << "" << "Sheet1";
        QTest::newRow("reserved by the spreadsheet") << "History" << "History1";
        // These characters are allowed in a sheet name, so they must be escaped in workbook.xml
        // and not removed.
        QTest::newRow("markup") << "A&B <1>" << "A&B <1>";
    }
    void sheetNamesCleaned()
    {
        QFETCH(QString, given);
        QFETCH(QString, written);
        QCOMPARE(Spreadsheet::cleanSheetName(given), written);
        const QString file = path(QStringLiteral("named.xlsx"));
        // The uncleaned name is passed on purpose: writeTemplate has to apply the same cleaning
        // itself, as the name read back shows.
        QCOMPARE(Spreadsheet::writeTemplate(file, given, {QStringLiteral("Name")}), QString());
        const auto sheet = Spreadsheet::readFirstSheet(file);
        QVERIFY2(sheet.ok(), qPrintable(sheet.error()));
        QCOMPARE(sheet->name, written);
    }

    // A date column holds dates (the sample's ISO text becomes a date cell),
    // text columns keep text; fixed choices get a drop-down of their values,
    // a long list through a hidden sheet that is never the one read.
    // Headings can carry a fill and a text colour; the rows below stay plain.
    void headingColours()
    {
        const QString filled = path("filled.xlsx"), plain = path("plain.xlsx");
        QCOMPARE(Spreadsheet::writeTemplate(filled, "Staff Template", {"Name *", "Position *"}, {{"Asha", "Manager"}}, {},
                                            {QColor(0x6A, 0x11, 0xCB), Qt::white}),
                 QString());
        QCOMPARE(Spreadsheet::writeTemplate(plain, "Staff Template", {"Name *", "Position *"}, {{"Asha", "Manager"}}), QString());
        QVERIFY(xmlProblem(partOf(filled, "xl/styles.xml")).isEmpty());
        for (const char *cell : {"A1", "B1"}) {
            const CellLook heading = lookOf(filled, cell);
            // Colours are stored as alpha, red, green, blue, so the opaque 6A 11 CB gains a
            // leading FF.
            QCOMPARE(heading.fill, QString("FF6A11CB"));
            QCOMPARE(heading.fontColour, QString("FFFFFFFF"));
            QVERIFY(heading.bold);
        }
        QCOMPARE(lookOf(filled, "A2").fill, QString());
        QVERIFY(!lookOf(filled, "A2").bold);
        // Without colours the heading is still bold, so bold does not depend on them.
        const CellLook plainHeading = lookOf(plain, "A1");
        QVERIFY(plainHeading.bold);
        QCOMPARE(plainHeading.fill, QString());
        QCOMPARE(plainHeading.fontColour, QString());
        // Both read back the same.
        const auto read = Spreadsheet::readXlsxFirstSheet(filled);
        QVERIFY(read);
        QCOMPARE(read->rows.first().cell(0).toText(), QString("Name *"));
    }

    void datesAndDropDowns()
    {
        const QStringList headers{QStringLiteral("Name"), QStringLiteral("Joining Date"), QStringLiteral("Gender"),
                                  QStringLiteral("Plan"), QStringLiteral("Phone")};
        QStringList plans;
        // Joined with commas these names pass 500 characters, while a list written inside a
        // validation formula may hold 255, so this column needs the hidden sheet.
        for (int i = 1; i <= 40; ++i)
            plans.append(QStringLiteral("plan_number_%1").arg(i));
        // A comma separates the choices of an inline list, so this value could not be one entry
        // there.
        plans.append(QStringLiteral("a, with comma"));
        // Columns match the headers by position. The last is a default one: plain text without
        // choices.
        QList<Column> columns{{Column::Type::Text, {}, 20},
                              {Column::Type::Date, {}, 14},
                              {Column::Type::Text, {QStringLiteral("male"), QStringLiteral("female"), QStringLiteral("other")}, 10},
                              {Column::Type::Text, plans, 16},
                              {}};
        // The phone number starts with 0, which a numeric cell would drop, and "soon" sits in the
        // date column to show what happens to text that is no date.
        const QList<QStringList> samples{
            {QStringLiteral("Asha"), QStringLiteral("2024-03-15"), QStringLiteral("female"), plans.first(), QStringLiteral("09876543210")},
            {QStringLiteral("Ravi"), QStringLiteral("soon"), QStringLiteral("male"), plans.last(), QString()}};
        const QString file = path(QStringLiteral("choices.xlsx"));
        QCOMPARE(Spreadsheet::writeTemplate(file, QStringLiteral("Members"), headers, samples, columns), QString());

        const auto sheet = Spreadsheet::readFirstSheet(file);
        QVERIFY2(sheet.ok(), qPrintable(sheet.error()));
        QCOMPARE(sheet->name, QStringLiteral("Members"));
        QCOMPARE(sheet->rows.size(), 3);
        const SpreadsheetRow &asha = sheet->rows.at(1);
        QCOMPARE(asha.cell(1).kind, Kind::Date);
        QCOMPARE(asha.cell(1).date, QDate(2024, 3, 15));
        QCOMPARE(asha.cell(4).kind, Kind::Text);
        QCOMPARE(asha.cell(4).text, QStringLiteral("09876543210"));
        QCOMPARE(sheet->rows.at(2).cell(1).kind, Kind::Text); // not a date: kept as typed
        QCOMPARE(sheet->rows.at(2).cell(1).text, QStringLiteral("soon"));

        const QByteArray xml = partOf(file, QStringLiteral("xl/worksheets/sheet1.xml"));
        QCOMPARE(xmlProblem(xml), QString());
        // The range starts at row 2 to leave the heading out and runs to 1048576, the last row of
        // an .xlsx sheet, so rows added later get the drop-down too.
        QVERIFY(xml.contains("<dataValidation type=\"list\" allowBlank=\"1\" showErrorMessage=\"1\" sqref=\"C2:C1048576\">"
                             "<formula1>\"male,female,other\"</formula1></dataValidation>"));
        // 40 generated plans and the one with a comma make 41 entries, hence $A$41.
        QVERIFY(xml.contains("sqref=\"D2:D1048576\"><formula1>Lists!$A$1:$A$41</formula1>"));
        QVERIFY(!xml.contains("sqref=\"A2:") && !xml.contains("sqref=\"E2:"));
        const QByteArray workbook = partOf(file, QStringLiteral("xl/workbook.xml"));
        QVERIFY(workbook.contains("<sheet name=\"Lists\" sheetId=\"2\" state=\"hidden\" r:id=\"rId3\"/>"));
        const QByteArray lists = partOf(file, QStringLiteral("xl/worksheets/sheet2.xml"));
        QCOMPARE(xmlProblem(lists), QString());
        QVERIFY(lists.contains("plan_number_40"));
        QVERIFY(lists.contains("a, with comma"));
    }

    // An empty default sheet before the template's: the workbook's first
    // sheet is empty, the template's is read by its name, every part well
    // formed and each sheet's relation its own.
    void anEmptySheetFirst()
    {
        const QStringList headers{QStringLiteral("Name"), QStringLiteral("Plan")};
        // The list is short, so here the comma in "a, b" is what sends it to the hidden sheet.
        const QList<Column> columns{{}, {Column::Type::Text, {QStringLiteral("a, b"), QStringLiteral("c")}, 16}};
        const QString file = path(QStringLiteral("two.xlsx"));
        QCOMPARE(Spreadsheet::writeTemplate(file, QStringLiteral("Staff Template"), headers, {{"Asha", "c"}}, columns, {},
                                            QStringLiteral("Sheet1")),
                 QString());
        const auto first = Spreadsheet::readFirstSheet(file);
        QVERIFY2(first.ok(), qPrintable(first.error()));
        QCOMPARE(first->name, QStringLiteral("Sheet1"));
        QVERIFY(first->rows.isEmpty());
        SpreadsheetReadOptions named;
        // Without a sheet name the reader takes the workbook's first sheet, which is the empty one
        // here.
        named.sheet = QStringLiteral("Staff Template");
        const auto sheet = Spreadsheet::readFirstSheet(file, named);
        QVERIFY2(sheet.ok(), qPrintable(sheet.error()));
        QCOMPARE(sheet->rows.size(), 2);
        QCOMPARE(sheet->rows.at(1).cell(0).toText(), QStringLiteral("Asha"));
        // The extra sheet shifts the parts by one: sheet1 is empty, sheet2 is the template and
        // sheet3 holds the choices.
        for (const char *part : {"xl/workbook.xml", "xl/_rels/workbook.xml.rels", "[Content_Types].xml", "xl/worksheets/sheet1.xml",
                                 "xl/worksheets/sheet2.xml", "xl/worksheets/sheet3.xml"})
            QCOMPARE(xmlProblem(partOf(file, QString::fromLatin1(part))), QString());
        // An id used twice would make two parts share one relation, so each must occur exactly
        // once. The closing quote in the pattern keeps rId1 from matching a longer id such as
        // rId10.
        const QByteArray rels = partOf(file, QStringLiteral("xl/_rels/workbook.xml.rels"));
        for (const char *id : {"rId1", "rId2", "rId3", "rId4"})
            QCOMPARE(rels.count(QByteArray("Id=\"") + id + "\""), 1);
        QVERIFY(partOf(file, QStringLiteral("xl/worksheets/sheet3.xml")).contains("a, b"));
    }
};

// The class with Q_OBJECT is defined in this .cpp, so its generated .moc has to be included here,
// after the class.
TESSA_TEST_GUILESS_MAIN(TestTemplateWriter)
#include "test_template_writer.moc"
