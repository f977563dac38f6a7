// The demo receipts of the institute, the gym and the hotel: their days
// (three a month over four months, never after today, short months kept
// whole) and their pictures, each served by its kind's own picture call.

#include "backend_test_kit.h"
#include "demo/demo_fees.h"
#include "store/account_store.h"
#include "store/record_store.h"
#include "test_main.h"

#include <QImage>
#include <QTest>

using namespace tessa::backend;
using namespace tessa::backend::testkit;

// Runs two data-driven checks on the demo receipts. The date check calls demoReceiptDays directly
// and compares the whole ordered list, so it needs no backend. The picture check starts a backend
// in demo mode for each row, reads the account's receipts straight from the record store and then
// asks for each one's picture over HTTP with a token of that account. The stored image_name
// decides which answer is expected, so the store and the picture call are held against each other.
class DemoReceiptsTest : public QObject {
    Q_OBJECT
private slots:
    void receiptDays_data();
    void receiptDays();
    void picturesServedByTheirKind_data();
    void picturesServedByTheirKind();
};

void DemoReceiptsTest::receiptDays_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("firstDay");
    QTest::addColumn<QList<QDate>>("days");
    // The days step by nine from the first day: 3, 12 and 21. In March the 12th and the 21st lie
    // after today, so both become the 10th; the list keeps its twelve entries, repeats included.
    QTest::newRow("mid-month") << QDate(2025, 3, 10) << 3
                               << QList<QDate>{{2024, 12, 3}, {2024, 12, 12}, {2024, 12, 21}, {2025, 1, 3},
                                               {2025, 1, 12},  {2025, 1, 21},  {2025, 2, 3},   {2025, 2, 12},
                                               {2025, 2, 21},  {2025, 3, 3},   {2025, 3, 10},  {2025, 3, 10}};
    // February ends on the 28th; a later first day is kept within the month.
    QTest::newRow("short month") << QDate(2025, 3, 31) << 22
                                 << QList<QDate>{{2024, 12, 22}, {2024, 12, 31}, {2024, 12, 31}, {2025, 1, 22},
                                                 {2025, 1, 31},  {2025, 1, 31},  {2025, 2, 22},  {2025, 2, 28},
                                                 {2025, 2, 28},  {2025, 3, 22},  {2025, 3, 31},  {2025, 3, 31}};
    // The 4th, 13th and 22nd of January all lie after today, so all three become the 2nd, and the
    // three months before it fall in the previous year.
    QTest::newRow("new year") << QDate(2026, 1, 2) << 4
                              << QList<QDate>{{2025, 10, 4}, {2025, 10, 13}, {2025, 10, 22}, {2025, 11, 4},
                                              {2025, 11, 13}, {2025, 11, 22}, {2025, 12, 4},  {2025, 12, 13},
                                              {2025, 12, 22}, {2026, 1, 2},   {2026, 1, 2},   {2026, 1, 2}};
}

void DemoReceiptsTest::receiptDays()
{
    QFETCH(QDate, today);
    QFETCH(int, firstDay);
    QFETCH(QList<QDate>, days);
    QCOMPARE(demoReceiptDays(today, firstDay), days);
}

void DemoReceiptsTest::picturesServedByTheirKind_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("idName");
    QTest::addColumn<QString>("action");
    // An exact count, not a minimum: 12 + 1 = 13 for the institute, 12 + 2 = 14 for the gym and 12
    // - 3 = 9 for the hotel.
    QTest::addColumn<int>("withPicture");
    // The hotel's every fourth bill has none yet; the month overview's
    // receipts have theirs (the institute's one, the gym's two).
    QTest::newRow("institute") << "institute@demo.tessarivolund.test" << "fee_receipt" << "form"
                               << "/institute/get_receipt_image1" << "id" << "" << 13;
    QTest::newRow("gym") << "gym@demo.tessarivolund.test" << "fee_receipt" << "form"
                         << "/institute/gym_receipt_mobile_api1" << "receipt_id" << "get_receipt_image" << 14;
    QTest::newRow("hotel") << "hotel@demo.tessarivolund.test" << "hotel_bill" << "get"
                           << "/institute/get_bill_details_mobile1" << "receipt_id" << "get_receipt_image" << 9;
}

void DemoReceiptsTest::picturesServedByTheirKind()
{
    QFETCH(QString, email);
    QFETCH(QString, kind);
    QFETCH(QString, how);
    QFETCH(QString, path);
    QFETCH(QString, idName);
    QFETCH(QString, action);
    QFETCH(int, withPicture);
    Fixture f([](BackendConfig &c) { c.demo = true; });
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const auto account = f.backend->accountByEmail(email);
    QVERIFY(account);
    const QString token = f.backend->issueToken(account->id, 3600);
    const QList<Record> receipts = f.backend->records().list(account->id, kind);
    // The institute dashboard's own sample receipts are there too, without pictures.
    QVERIFY(receipts.size() >= 12);
    int pictures = 0;
    for (const Record &r : receipts) {
        QList<QPair<QString, QString>> fields{{"user_id", QString::number(account->id)}, {idName, QString::number(r.id)}};
        // An empty action means the field is left out of the request, not sent with an empty
        // value.
        if (!action.isEmpty())
            fields.prepend({"action", action});
        const Answer a = how == QLatin1String("get") ? f.client->get(path, fields, token)
                                                     : f.client->postForm(path, fields, token);
        // A receipt without an image_name is still asked for, and has to answer 404.
        const bool has = !r.data.value("image_name").toString().isEmpty();
        QCOMPARE(a.status, has ? 200 : 404);
        if (has)
            QVERIFY(QImage::fromData(a.body, "PNG").width() == 600);
        pictures += has ? 1 : 0;
    }
    // If no receipt had a picture, every 404 in the loop would match and the loop would pass; the
    // total rules that out.
    QCOMPARE(pictures, withPicture);
}

TESSA_TEST_CLASS(DemoReceiptsTest, Gui, tessa::backend::testkit::prepareProcess)
#include "test_demo_receipts.moc"
