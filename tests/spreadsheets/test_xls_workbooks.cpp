// Binary .xls workbooks with formulas, odd cells and passwords: real files,
// made from the converted members workbook with one record changed.
#include "xls_fixture.h"

#include "documents/spreadsheet.h"
#include "test_main.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using Kind = SpreadsheetCell::Kind;

namespace {

QList<XlsFixture::Record> membersRecords()
{
    QFile file(QStringLiteral(TESSA_SHEET_FIXTURES "/members.xls"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return XlsFixture::records(XlsFixture::streamOf(file.readAll(), QStringLiteral("Workbook")));
}

// Row 2 of the members sheet (row 1 from 0): A text, B a date, C a plain
// number in its own record, D a plain number.
constexpr int kRow = 1;

} // namespace

class TestXlsWorkbooks : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    QString write(const QString &name, const QList<XlsFixture::Record> &records, bool small = false)
    {
        QFile f(m_dir.filePath(name));
        if (!f.open(QIODevice::WriteOnly))
            return {};
        f.write(XlsFixture::compound(XlsFixture::join(records), small));
        return f.fileName();
    }

    // The members workbook with the cell at (kRow, column) made of `cell`;
    // its stream in the mini stream when `small`.
    QString withCell(const QString &name, int column, const QList<XlsFixture::Record> &cell, bool small = false)
    {
        QList<XlsFixture::Record> records = membersRecords();
        const int at = XlsFixture::cellRecord(records, kRow, column);
        if (at < 0)
            return {};
        records.remove(at);
        for (qsizetype i = 0; i < cell.size(); ++i)
            records.insert(at + i, cell.at(i));
        return write(name, records, small);
    }

    quint16 styleAt(int column)
    {
        const QList<XlsFixture::Record> records = membersRecords();
        const int at = XlsFixture::cellRecord(records, kRow, column);
        return at < 0 ? 0 : XlsFixture::styleOf(records.at(at));
    }

private slots:
    // The workbook rewritten without a change reads as the original: the
    // fixture's own check that the files below differ only where they say.
    void rewrittenWorkbookReadsAlike()
    {
        const QList<XlsFixture::Record> records = membersRecords();
        QVERIFY(records.size() > 20);
        const auto original = Spreadsheet::readFirstSheet(QStringLiteral(TESSA_SHEET_FIXTURES "/members.xls"));
        const auto copy = Spreadsheet::readFirstSheet(write(QStringLiteral("copy.xls"), records));
        QVERIFY2(original.ok(), qPrintable(original.error()));
        QVERIFY2(copy.ok(), qPrintable(copy.error()));
        QCOMPARE(copy->rows.size(), original->rows.size());
        for (int r = 0; r < copy->rows.size(); ++r)
            for (int c = 0; c < original->rows.at(r).cells.size(); ++c)
                QCOMPARE(copy->rows.at(r).cell(c).toText(), original->rows.at(r).cell(c).toText());
    }

    void formulaResultsAreKept_data()
    {
        QTest::addColumn<bool>("small");
        QTest::addColumn<QList<XlsFixture::Record>>("cell");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("problem");
        const quint16 plain = styleAt(2);
        using namespace XlsFixture;
        for (const bool small : {false, true}) {
            const char *layout = small ? "mini stream" : "regular sectors";
            QTest::addRow("number, %s", layout) << small << QList<Record>{formula(kRow, 2, plain, numberResult(1234.5))}
                                                << int(Kind::Number) << QStringLiteral("1234.5") << QString();
            QTest::addRow("text, %s", layout)
                << small << QList<Record>{formula(kRow, 2, plain, specialResult(0)), stringResult(QStringLiteral("Gold plan"))}
                << int(Kind::Text) << QStringLiteral("Gold plan") << QString();
            QTest::addRow("empty text, %s", layout) << small << QList<Record>{formula(kRow, 2, plain, specialResult(3))}
                                                    << int(Kind::Empty) << QString() << QString();
            QTest::addRow("truth value, %s", layout) << small << QList<Record>{formula(kRow, 2, plain, specialResult(1, 1))}
                                                     << int(Kind::Boolean) << QStringLiteral("true") << QString();
            QTest::addRow("error, %s", layout) << small << QList<Record>{formula(kRow, 2, plain, specialResult(2, 0x07))}
                                               << int(Kind::Error) << QStringLiteral("#DIV/0!")
                                               << QStringLiteral("cell C2 holds the error #DIV/0!");
        }
    }
    void formulaResultsAreKept()
    {
        QFETCH(bool, small);
        QFETCH(QList<XlsFixture::Record>, cell);
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(QString, problem);
        const QString path = withCell(QStringLiteral("formula.xls"), 2, cell, small);
        QVERIFY(!path.isEmpty());
        const auto sheet = Spreadsheet::readFirstSheet(path);
        QVERIFY2(sheet.ok(), qPrintable(sheet.error()));
        const SpreadsheetCell &c = sheet->rows.at(kRow).cell(2);
        QCOMPARE(int(c.kind), kind);
        QCOMPARE(c.toText(), text);
        QCOMPARE(c.problem(2, kRow + 1), problem);
        // The rest of the row as before.
        QCOMPARE(sheet->rows.at(kRow).cell(0).toText(), QStringLiteral("Asha Rao"));
        QCOMPARE(sheet->rows.at(kRow).cell(3).toText(), QStringLiteral("1500.5"));
    }

    // One odd cell is its row's problem; the workbook and the other cells
    // read as before.
    void oddCellsAreTheirRowsProblem_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QList<XlsFixture::Record>>("cell");
        QTest::addColumn<QString>("problem");
        using namespace XlsFixture;
        const quint16 date = styleAt(1);
        // The same words as an .xlsx cell out of range: one rule types both.
        QTest::newRow("date past the last day") << 1 << QList<Record>{number(kRow, 1, date, 9e9)}
                                                << QStringLiteral("cell B2: the date or time is out of range");
        QTest::newRow("date before the first") << 1 << QList<Record>{number(kRow, 1, date, -5)}
                                               << QStringLiteral("cell B2: the date or time is out of range");
        QTest::newRow("very long text") << 1 << QList<Record>{label(kRow, 1, styleAt(0), QString(300, QLatin1Char('x')))}
                                        << QStringLiteral("cell B2: it holds more than 100 characters");
        QTest::newRow("formula text without its record")
            << 2 << QList<Record>{formula(kRow, 2, styleAt(2), specialResult(0))}
            << QStringLiteral("cell C2: its formula's result cannot be read from this .xls file; save the workbook as "
                              ".xlsx in Excel and load it again");
        QTest::newRow("formula text longer than a cell")
            << 2 << QList<Record>{formula(kRow, 2, styleAt(2), specialResult(0)), stringResult(QString(150, QLatin1Char('y')))}
            << QStringLiteral("cell C2: it holds more than 100 characters");
    }
    void oddCellsAreTheirRowsProblem()
    {
        QFETCH(int, column);
        QFETCH(QList<XlsFixture::Record>, cell);
        QFETCH(QString, problem);
        const QString path = withCell(QStringLiteral("odd.xls"), column, cell);
        QVERIFY(!path.isEmpty());
        SpreadsheetReadOptions options;
        options.limits.cellLength = 100;
        const auto sheet = Spreadsheet::readFirstSheet(path, options);
        QVERIFY2(sheet.ok(), qPrintable(sheet.error()));
        const SpreadsheetRow &row = sheet->rows.at(kRow);
        QCOMPARE(row.cell(column).problem(column, kRow + 1), problem);
        QCOMPARE(row.cell(column).toText(), QString());
        for (int other = 0; other < 4; ++other)
            if (other != column)
                QVERIFY2(row.cell(other).problem(other, kRow + 1).isEmpty(), qPrintable(row.cell(other).toText()));
        QCOMPARE(row.cell(0).toText(), QStringLiteral("Asha Rao"));
        QCOMPARE(sheet->rows.at(2).cell(0).toText(), QStringLiteral("Ravi"));
    }

    // Bytes changed in a workbook with formulas (the compound file's header
    // and tables, the sheet's records, and anywhere in the stream, cell
    // formats and shared text included): each read ends with the sheet or a
    // message.
    void damagedBytesEndInASheetOrAMessage()
    {
        using namespace XlsFixture;
        for (const bool small : {false, true}) {
            const QString path = withCell(QStringLiteral("source.xls"), 2,
                                          {formula(kRow, 2, styleAt(2), specialResult(0)), stringResult(QStringLiteral("Gold"))}, small);
            QFile source(path);
            QVERIFY(source.open(QIODevice::ReadOnly));
            const QByteArray original = source.readAll();
            quint32 seed = 12345;
            const auto random = [&seed] {
                seed = seed * 1103515245u + 12345u;
                return seed >> 8;
            };
            // The header, the sheet's records, and the tables after the
            // stream's sectors (the stream, or the mini stream, starts at 512).
            const QByteArray stream = streamOf(original, QStringLiteral("Workbook"));
            qsizetype sheetAt = -1;
            for (const Record &r : records(stream))
                if (r.type == kBoundSheet && sheetAt < 0)
                    sheetAt = 512 + u32(r.data, 0);
            QVERIFY(sheetAt > 512);
            const qsizetype tablesAt = 512 + ((stream.size() + 511) / 512) * 512;
            struct Area { qsizetype from, length; };
            const QList<Area> areas{{0, 512}, {sheetAt, 600}, {tablesAt, original.size() - tablesAt}, {512, stream.size()}};
            for (int round = 0; round < 150; ++round) {
                QByteArray bytes = original;
                for (int k = 0; k < 1 + round % 6; ++k) {
                    const Area &area = areas.at(random() % areas.size());
                    bytes[area.from + qsizetype(random() % quint32(area.length))] = char(random());
                }
                QFile f(m_dir.filePath(QStringLiteral("damaged.xls")));
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write(bytes);
                f.close();
                const auto sheet = Spreadsheet::readFirstSheet(f.fileName());
                QVERIFY2(sheet.ok() || !sheet.error().isEmpty(), qPrintable(QString::number(round)));
            }
        }
    }

    // Saved with a password to open: the workbook's globals begin with a
    // FILEPASS record, and the cells after it are encrypted.
    void passwordProtectedXlsIsNamed()
    {
        QList<XlsFixture::Record> records = membersRecords();
        QVERIFY(!records.isEmpty());
        QByteArray filePass;
        XlsFixture::put<quint16>(filePass, 1); // RC4
        filePass += QByteArray(52, '\x5A');
        records.insert(1, {XlsFixture::kFilePass, filePass});
        const auto sheet = Spreadsheet::readFirstSheet(write(QStringLiteral("locked.xls"), records));
        QVERIFY(!sheet.ok());
        QCOMPARE(sheet.error(), QStringLiteral("The workbook is protected by a password; save it without one"));
    }
};

TESSA_TEST_GUILESS_MAIN(TestXlsWorkbooks)
#include "test_xls_workbooks.moc"
