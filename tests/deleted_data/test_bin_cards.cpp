// Every kind's card in every business's bin, row by row (each feature gives
// its rows beside its own tests): the title, the lines under it, the body's
// rows, sections and lists in their order with their fallbacks; the file's
// button, and the colours that carry meaning.
#include "test_main.h"

#include "bin_card_rows.h"

#include "core/app_services.h"
#include "screens/deleted/deleted_bins.h"
#include "screens/deleted/bin_card.h"
#include "ui/bin_tabs/bin_values.h"
#include "ui/glass/glass_button.h"

#include <QJsonDocument>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

namespace {

QJsonObject json(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

const QDateTime kNow(QDate(2025, 3, 10), QTime(10, 0));

} // namespace

class BinCardsTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { AppServices::setServiceHost(QUrl("https://example.test/")); }

    // Each feature's rows (tests/<feature>/<feature>_bin_card_rows.cpp).
    void cards_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("entries");
        for (const BinCardRows::Feature &f : BinCardRows::all())
            for (const BinCardRow &r : f.rows) {
                QJsonParseError error{};
                const QJsonDocument record = QJsonDocument::fromJson(QByteArray(r.record), &error);
                QVERIFY2(record.isObject(), qPrintable(QStringLiteral("%1: %2").arg(r.name, error.errorString())));
                QTest::addRow("%s: %s", f.feature, r.name) << int(r.kind) << QString::fromUtf8(r.tab) << record.object()
                                                            << QString::fromUtf8(r.title) << r.lines << r.entries;
            }
    }
    void cards()
    {
        QFETCH(int, kind);
        QFETCH(QString, tab);
        QFETCH(QJsonObject, record);
        QFETCH(QString, title);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, entries);
        const BinSetup &setup = DeletedBins::of(BusinessKind(kind));
        const BinTab *t = setup.tab(tab);
        QVERIFY(t);
        BinCard card(setup, *t, record, kNow, 130);
        QCOMPARE(card.title(), title);
        QCOMPARE(card.bandLines(), lines);
        QCOMPARE(card.entries(), entries);
        // Every card ends in its deletion box.
        QCOMPARE(card.valueOf("Time Remaining:"), QString("N/A"));
    }

    // A tab of a bin whose card no feature describes is a card nobody checks.
    void everyTabHasItsCardRows()
    {
        QSet<QString> described;
        for (const BinCardRows::Feature &f : BinCardRows::all())
            for (const BinCardRow &r : f.rows)
                described.insert(BusinessKinds::category(r.kind) + QLatin1Char('/') + QString::fromUtf8(r.tab));
        QStringList missing;
        for (BusinessKind kind : BusinessKinds::all())
            for (const BinTab &t : DeletedBins::of(kind).tabs)
                if (!described.contains(BusinessKinds::category(kind) + QLatin1Char('/') + t.key))
                    missing << BusinessKinds::category(kind) + QLatin1Char('/') + t.key;
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
    }

    // The colours and weights that say something.
    void inks_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QColor>("ink");
        QTest::addColumn<bool>("strong");
        const int gym = int(BusinessKind::Gym), library = int(BusinessKind::Library), institute = int(BusinessKind::Institute);
        const QColor green(0x28, 0xA7, 0x45), red(0xDC, 0x35, 0x45), amber(0xC7, 0x8A, 0x00), grey(0x6C, 0x75, 0x7D),
            moneyIn(0x04, 0x78, 0x57), moneyOut(0xB9, 0x1C, 0x1C);
        QTest::newRow("gym balance owed") << gym << "invoices" << json(R"({"balance_due":0.01})") << "Balance Due:" << amber << true;
        QTest::newRow("gym balance all but paid") << gym << "invoices" << json(R"({"balance_due":0.001})") << "Balance Due:" << green
                                                  << true;
        QTest::newRow("gym status other") << gym << "invoices" << json(R"({"payment_status":"overdue"})") << "Payment Status:" << grey
                                          << true;
        QTest::newRow("library balance owed") << library << "invoices" << json(R"({"balance_due":120.5})") << "Balance Due:" << red
                                              << true;
        QTest::newRow("library balance not a number") << library << "invoices" << json(R"({"balance_due":"n/a"})") << "Balance Due:"
                                                      << green << true;
        QTest::newRow("library grand total") << library << "sales" << json(R"({"grand_total":5})") << "Grand Total:" << green << true;
        QTest::newRow("institute Paid in capitals") << institute << "invoices" << json(R"({"payment_status":"Paid"})")
                                                    << "Payment Status:" << red << true;
        QTest::newRow("institute paid") << institute << "invoices" << json(R"({"payment_status":"paid"})") << "Payment Status:" << green
                                        << true;
        QTest::newRow("institute balance owed") << institute << "invoices" << json(R"({"balance_due":1})") << "Balance Due:" << moneyOut
                                                << true;
        QTest::newRow("institute amount paid") << institute << "invoices" << json(R"({})") << "Amount Paid:" << moneyIn << false;
        QTest::newRow("institute overtime paid") << institute << "salary" << json(R"({"overtime_pay":10})") << "Overtime pay" << moneyIn
                                                 << false;
        QTest::newRow("institute deductions") << institute << "salary" << json(R"({"deductions":10})") << "Deductions (−)" << moneyOut
                                              << false;
        QTest::newRow("institute no deductions") << institute << "salary" << json(R"({})") << "Deductions (−)" << grey << false;
        QTest::newRow("days left soon") << gym << "members" << json(R"({"permanent_delete_date":"2025-03-11"})") << "Time Remaining:"
                                        << red << true;
        QTest::newRow("days left") << gym << "members" << json(R"({"permanent_delete_date":"2025-04-09 10:00:00"})")
                                   << "Time Remaining:" << green << true;
    }
    void inks()
    {
        QFETCH(int, kind);
        QFETCH(QString, tab);
        QFETCH(QJsonObject, record);
        QFETCH(QString, label);
        QFETCH(QColor, ink);
        QFETCH(bool, strong);
        const BinSetup &setup = DeletedBins::of(BusinessKind(kind));
        BinCard card(setup, *setup.tab(tab), record, kNow, 130);
        QCOMPARE(card.inkOf(label), ink);
        QCOMPARE(card.isStrong(label), strong);
    }

    // A file opens under its card's title for the viewer.
    void fileTitles_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("title");
        const int gym = int(BusinessKind::Gym), hotel = int(BusinessKind::Hotel), institute = int(BusinessKind::Institute);
        QTest::newRow("gym bill") << gym << "expenses" << json(R"({"expense_type":"Rent","bill_image":"expensereceipt/b.jpg"})")
                                  << "expensereceipt/b.jpg" << "Bill - Rent";
        QTest::newRow("hotel bill") << hotel << "expenses" << json(R"({"expense_type":"Rent","bill_image":"expensereceipt/b.jpg"})")
                                    << "expensereceipt/b.jpg" << "Rent";
        QTest::newRow("hotel ID proof") << hotel << "staff" << json(R"({"name":"Gopal","id_proof_path":"ids/card.PDF?v=2"})")
                                        << "ids/card.PDF?v=2" << "ID Proof - Gopal";
        QTest::newRow("institute question paper") << institute << "tests"
                                                  << json(R"({"subject":"Maths","question_paper_path":"question_papers/t1.jpg"})")
                                                  << "question_papers/t1.jpg" << "Question Paper - Maths";
        QTest::newRow("institute receipt") << institute << "receipts" << json(R"({"image":"receipt_images/r.png"})")
                                           << "receipt_images/r.png" << "Receipt - Unknown Student";
        QTest::newRow("note") << gym << "notes" << json(R"({"title":"Plan","file_path":"gymnotes/p.png"})") << "gymnotes/p.png" << "Plan";
    }
    void fileTitles()
    {
        QFETCH(int, kind);
        QFETCH(QString, tab);
        QFETCH(QJsonObject, record);
        QFETCH(QString, stored);
        QFETCH(QString, title);
        const BinSetup &setup = DeletedBins::of(BusinessKind(kind));
        BinCard card(setup, *setup.tab(tab), record, kNow, 130);
        QVERIFY(card.fileButton());
        QSignalSpy asked(&card, &BinCard::fileAsked);
        QTest::mouseClick(card.fileButton(), Qt::LeftButton);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().at(1).toString(), stored);
        QCOMPARE(asked.first().at(2).toString(), title);
    }

    // A student without a photo shows the figure of their gender.
    void studentFigures()
    {
        const BinSetup &institute = DeletedBins::of(BusinessKind::Institute);
        const BinPicture &picture = *institute.tab("students")->picture;
        QCOMPARE(BinValues::pictureIcon(picture, json(R"({"gender":"FEMALE"})")), char16_t(0xeb68));
        QCOMPARE(BinValues::pictureIcon(picture, json(R"({"gender":""})")), char16_t(0xe7fd));
        QCOMPARE(BinValues::pictureIcon(picture, json(R"({})")), char16_t(0xe7fd));
    }
};

TESSA_TEST_MAIN(BinCardsTest)
#include "test_bin_cards.moc"
