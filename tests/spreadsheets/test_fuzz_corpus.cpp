// The fuzz drivers replayed over their checked-in corpus (fuzz/corpus/):
// each input through the driver's own entry point, as libFuzzer calls it,
// and what the reader made of it: inputs named "sound-" read, every other is
// refused with a sentence.
#include "fuzz_drivers.h"

#include "test_main.h"

#include <QDir>
#include <QFile>
#include <QTest>

extern "C" int tessa_fuzz_workbook_input(const uint8_t *data, size_t size);
extern "C" int tessa_fuzz_sheet_parts_input(const uint8_t *data, size_t size);

namespace {

struct Driver
{
    const char *name; // its corpus folder
    int (*entry)(const uint8_t *, size_t);
    Result<SpreadsheetSheet> (*read)(const uint8_t *, size_t);
};

const Driver kDrivers[] = {{"workbook", tessa_fuzz_workbook_input, FuzzDrivers::readWorkbook},
                           {"sheet_parts", tessa_fuzz_sheet_parts_input, FuzzDrivers::readSheetParts}};

QStringList corpusOf(const Driver &driver)
{
    return QDir(QStringLiteral(TESSA_FUZZ_CORPUS "/") + QLatin1String(driver.name)).entryList(QDir::Files, QDir::Name);
}

} // namespace

class FuzzCorpusReplay : public QObject
{
    Q_OBJECT
private slots:
    // Each driver has inputs that read and inputs that are refused.
    void everyDriverHasItsCorpus()
    {
        for (const Driver &driver : kDrivers) {
            const QStringList files = corpusOf(driver);
            QVERIFY2(!files.filter(QRegularExpression(QStringLiteral("^sound-"))).isEmpty(), driver.name);
            QVERIFY2(!files.filter(QRegularExpression(QStringLiteral("^(?!sound-)"))).isEmpty(), driver.name);
        }
    }

    void inputsReplayed_data()
    {
        QTest::addColumn<int>("driver");
        QTest::addColumn<QString>("file");
        for (int d = 0; d < int(std::size(kDrivers)); ++d)
            for (const QString &file : corpusOf(kDrivers[d]))
                QTest::newRow(qPrintable(QStringLiteral("%1/%2").arg(QLatin1String(kDrivers[d].name), file))) << d << file;
    }
    void inputsReplayed()
    {
        QFETCH(int, driver);
        QFETCH(QString, file);
        const Driver &d = kDrivers[driver];
        QFile input(QStringLiteral(TESSA_FUZZ_CORPUS "/%1/%2").arg(QLatin1String(d.name), file));
        QVERIFY(input.open(QIODevice::ReadOnly));
        const QByteArray bytes = input.readAll();
        const auto *data = reinterpret_cast<const uint8_t *>(bytes.constData());
        QCOMPARE(d.entry(data, size_t(bytes.size())), 0);
        const Result<SpreadsheetSheet> read = d.read(data, size_t(bytes.size()));
        if (file.startsWith(QLatin1String("sound-"))) {
            QVERIFY2(read.ok(), qPrintable(read.error()));
            QVERIFY(!read->rows.isEmpty());
        } else {
            QVERIFY(!read.ok());
            QVERIFY(!read.error().isEmpty());
            QVERIFY2(!read.error().startsWith(QLatin1String("the input")) && !read.error().startsWith(QLatin1String("the parts")),
                     qPrintable(read.error()));
        }
    }
};

TESSA_TEST_GUILESS_MAIN(FuzzCorpusReplay)
#include "test_fuzz_corpus.moc"
