// The details overlay of an institute's test record over real widgets and a
// scripted back end: placeholders while it loads, the label column
// following the window both ways, and each failure of the details call
// (its message where the user looks, the overlay saying why over Retry,
// or the session ended on a 401 or 403).
#include "test_main.h"
#include "app_harness.h"
#include "scripted_server.h"

#include "screens/dashboards/institute/tests/test_result_screen.h"
#include "services/auth_service.h"
#include "ui/popup/popup.h"
#include "ui/shimmer.h"
#include "ui/theme.h"
#include "ui/navigator.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <QTest>

namespace TestDetailsChecks {

const QByteArray kOneTest = R"({"success":true,"tests":[{"id":3,"subject":"Maths"}]})";
const QByteArray kDetails = R"({"success":true,"test":{"id":3,"subject":"Maths","class_course":"Class 12","total_marks":50},)"
                            R"("students":[{"student_name":"Aditi","score":40}]})";

// The list answers with one test; a details call (the same path with an
// id) with `details`.
void serve(AppHarness &app, const ScriptedServer::Reply &details)
{
    app.server().on("GET", "/institute/test_result_api1", [details](const ScriptedServer::Request &r) {
        return r.query.hasQueryItem("id") ? details : ScriptedServer::json(200, kOneTest);
    });
}

TestResultScreen *openList(AppHarness &app)
{
    auto *list = app.open<TestResultScreen>("TestResultScreen", BusinessKind::Institute);
    if (list)
        app.settle();
    return list;
}

QLabel *labelWithText(QWidget *in, const QString &text)
{
    const QList<QLabel *> labels = in->findChildren<QLabel *>();
    const auto it = std::find_if(labels.begin(), labels.end(), [&](QLabel *l) { return l->text() == text; });
    return it == labels.end() ? nullptr : *it;
}

QList<int> labelWidths(Popup *details)
{
    QList<int> out;
    for (QLabel *l : details->findChildren<QLabel *>("detailLabel"))
        out << l->width();
    return out;
}

} // namespace TestDetailsChecks

using namespace TestDetailsChecks;

class TestDetailsOverlay : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Theme::apply(*qApp); }

    // While the details load, swept placeholders stand for them: a panel of
    // seven label and value bars (the labels in the details' own column)
    // and a block 200 high under it; the details replace them.
    void placeholdersWhileTheDetailsLoad_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("column");
        QTest::newRow("420") << 420 << 100;
        QTest::newRow("1280") << 1280 << 120;
    }
    void placeholdersWhileTheDetailsLoad()
    {
        QFETCH(int, width);
        QFETCH(int, column);
        AppHarness app({width, 820});
        app.signIn(BusinessKind::Institute);
        ScriptedServer::Reply details = ScriptedServer::json(200, kDetails);
        details.held = true;
        serve(app, details);
        TestResultScreen *list = openList(app);
        QVERIFY(list);
        list->openTest(list->model()->recordAt(0));
        app.settle();
        Popup *popup = list->detailsPopup();
        QVERIFY(popup);
        auto *placeholders = popup->findChild<ShimmerView *>("detailsPlaceholders");
        QVERIFY(placeholders);
        VERIFY_SEEN(placeholders);
        QVERIFY(placeholders->isSweeping());
        QVERIFY(!labelWithText(popup, "Loading..."));
        const ShimmerShape shape = placeholders->shape();
        QCOMPARE(shape.panels.size(), 1);
        const QRectF panel = shape.panels.first().rect;
        QList<QRectF> labels, values, below;
        for (const ShimmerShape::Block &b : shape.blocks) {
            if (!panel.contains(b.rect))
                below << b.rect;
            else if (b.rect.left() < 14 + column)
                labels << b.rect;
            else
                values << b.rect;
        }
        QCOMPARE(labels.size(), 7);
        QCOMPARE(values.size(), 7);
        for (int i = 0; i < 7; ++i) {
            QCOMPARE(values[i].top(), labels[i].top());
            QCOMPARE(values[i].left(), 14.0 + column);
            if (i > 0)
                QVERIFY(labels[i].top() > labels[i - 1].bottom());
        }
        QCOMPARE(below.size(), 1);
        QCOMPARE(below.first().height(), 200.0);
        QVERIFY(below.first().top() > panel.bottom());
        QVERIFY(below.first().width() > panel.width() - 1);
        QCOMPARE(placeholders->heightForWidth(placeholders->width()), int(below.first().bottom()));

        QVERIFY(app.server().release("/institute/test_result_api1"));
        QVERIFY(app.waitFor([&] { return !popup->findChildren<QLabel *>("detailLabel").isEmpty(); }));
        app.settle();
        QVERIFY(!popup->findChild<ShimmerView *>("detailsPlaceholders"));
        VERIFY_SEEN(popup->findChildren<QLabel *>("detailLabel").first());
    }

    // Opened narrow and then widened (and back), the labels' column follows
    // the window: 100 below 450, 120 from there.
    void labelColumnFollowsTheWindow()
    {
        AppHarness app({420, 820});
        app.signIn(BusinessKind::Institute);
        serve(app, ScriptedServer::json(200, kDetails));
        TestResultScreen *list = openList(app);
        QVERIFY(list);
        await(list->openTest(list->model()->recordAt(0)));
        app.settle();
        Popup *popup = list->detailsPopup();
        QVERIFY(popup);
        QCOMPARE(labelWidths(popup), QList<int>(7, 100));
        for (const auto &[width, column] : {std::pair{1366, 120}, std::pair{449, 100}, std::pair{450, 120}, std::pair{420, 100}}) {
            app.resize({width, 820});
            app.settle();
            QCOMPARE(labelWidths(popup), QList<int>(7, column));
            QLabel *first = popup->findChildren<QLabel *>("detailLabel").first();
            QLabel *value = popup->findChildren<QLabel *>("detailValue").first();
            QCOMPARE(value->mapTo(popup, QPoint(0, 0)).x() - first->mapTo(popup, QPoint(0, 0)).x(), column);
        }
        VERIFY_TEXTS_WHOLE(app);
    }

    // A details call that fails says why in a message the user sees; the
    // overlay stays open and says why again over Retry (never that there
    // are no details), and Retry loads them. An answer without a record
    // says only that there are none.
    void failedDetailsSayWhy_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("silent");
        QTest::addColumn<QString>("said");
        QTest::newRow("refused") << 200 << QByteArray(R"({"success":false})") << false << "Failed to load test details";
        QTest::newRow("refused in its words") << 200 << QByteArray(R"({"success":false,"error":"Record is archived"})") << false
                                              << "Record is archived";
        QTest::newRow("success as text") << 200 << QByteArray(R"({"success":"true","test":{"id":3}})") << false
                                         << "Failed to load test details";
        QTest::newRow("server error") << 500 << QByteArray("{}") << false << "HTTP Error: 500";
        QTest::newRow("not found") << 404 << QByteArray("{}") << false << "HTTP Error: 404";
        QTest::newRow("time-out") << 200 << QByteArray() << true << "Connection timeout while loading test details.";
        QTest::newRow("no record") << 200 << QByteArray(R"({"success":true,"students":[]})") << false << "";
    }
    void failedDetailsSayWhy()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, silent);
        QFETCH(QString, said);
        AppHarness app({1280, 820});
        app.signIn(BusinessKind::Institute);
        bool failing = true;
        ScriptedServer::Reply details = ScriptedServer::json(status, body);
        details.silent = silent;
        app.server().on("GET", "/institute/test_result_api1", [&](const ScriptedServer::Request &r) {
            if (!r.query.hasQueryItem("id"))
                return ScriptedServer::json(200, kOneTest);
            return failing ? details : ScriptedServer::json(200, kDetails);
        });
        TestResultScreen *list = openList(app);
        QVERIFY(list);
        list->openTest(list->model()->recordAt(0));
        Popup *popup = list->detailsPopup();
        QVERIFY(popup);
        const auto retry = [&] { return popup->findChild<QPushButton *>("retryLoad"); };
        QVERIFY(app.waitFor([&] { return labelWithText(popup, "No test details available") || retry(); }, 40'000));
        app.settle();
        QCOMPARE(list->detailsPopup(), popup);
        QVERIFY(!popup->findChild<ShimmerView *>("detailsPlaceholders"));
        QVERIFY(popup->findChildren<QLabel *>("detailLabel").isEmpty());
        QVERIFY(AuthService::getCurrentUser());
        QCOMPARE(app.top<TestResultScreen>(), list);
        if (said.isEmpty()) {
            VERIFY_SEEN(labelWithText(popup, "No test details available"));
            QVERIFY(!retry());
            QVERIFY2(app.snacks().isEmpty(), qPrintable(app.snacks().join(" / ")));
            return;
        }
        VERIFY_SNACK_SEEN(app, said);
        QVERIFY(!labelWithText(popup, "No test details available"));
        QLabel *why = popup->findChild<QLabel *>("loadFailure");
        QVERIFY(why);
        QCOMPARE(why->text(), said);
        VERIFY_SEEN(why);
        VERIFY_SEEN(retry());
        failing = false;
        QVERIFY(app.click(retry()));
        QVERIFY(app.waitFor([&] { return !popup->findChildren<QLabel *>("detailLabel").isEmpty(); }));
        app.settle();
        QVERIFY(!retry() || !retry()->isVisible());
        VERIFY_SEEN(labelWithText(popup, "Maths"));
    }

    // A 401 or 403 on the details ends the session: the login screen as the
    // only page, saying why.
    void lostSessionOnTheDetailsSignsOut_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("401") << 401;
        QTest::newRow("403") << 403;
    }
    void lostSessionOnTheDetailsSignsOut()
    {
        QFETCH(int, status);
        AppHarness app({1280, 820});
        app.signIn(BusinessKind::Institute);
        serve(app, ScriptedServer::json(status, R"({"success":false})"));
        TestResultScreen *list = openList(app);
        QVERIFY(list);
        list->openTest(list->model()->recordAt(0));
        QVERIFY(app.waitFor([&] { return !AuthService::getCurrentUser(); }));
        app.settle();
        QCOMPARE(app.depth(), 1);
        QCOMPARE(QByteArray(app.top()->metaObject()->className()), QByteArray("LoginScreen"));
        // Said where the user now looks: on the login screen.
        QCOMPARE(app.loginNotice(), QString("Session expired. Please login again."));
    }
};

TESSA_TEST_MAIN(TestDetailsOverlay)

#include "test_test_details.moc"
