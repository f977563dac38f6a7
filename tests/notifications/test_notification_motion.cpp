// The notification page's motions at their real lengths, on virtual time:
// the body's entrance, the loading and empty states growing in, each card's
// entrance (again when its row changes), the read look's change and the
// confirmations growing in, all usable while they move.

#include "notification_screen_kit.h"
#include "scripted_server.h"
#include "test_env.h"

#include "core/clock.h"
#include "screens/notifications/notification_card.h"
#include "screens/notifications/notification_screen.h"
#include "ui/glass/glass_dialog.h"
#include "ui/navigator.h"
#include "ui/screen_catalogue.h"
#include "ui/theme.h"
#include "test_main.h"

#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

const QString kFeedPath = QStringLiteral("/institute/notification_get");
const QByteArray kFeedList = R"({"success":true,"notifications":[
 {"id":1,"is_read":0,"message":"Fee due for Ravi"},
 {"id":2,"is_read":1,"message":"Backup done"},
 {"id":3,"is_read":0,"message":"New member joined"}]})";


// Paints the list now, as a frame on screen would.
void paintList(NotificationScreen *screen)
{
    screen->list()->viewport()->repaint();
}

bool near(qreal value, qreal expected) { return qAbs(value - expected) < 0.12; }

} // namespace

class TestNotificationMotion : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnv> env;
    std::unique_ptr<ScriptedServer> server;

private slots:
    void initTestCase() { Theme::apply(*qApp); }
    void init()
    {
        // Motions at their full length; time moves only when the test says.
        env = std::make_unique<TestEnv>(1.0);
        server = std::make_unique<ScriptedServer>();
        env->setServiceHost(server->baseUrl());
        env->signIn(42, "owner@example.in", "gym", "tok-1");
        Clock::setFixed(QDateTime(QDate(2026, 12, 17), QTime(10, 0), Qt::UTC).toMSecsSinceEpoch());
    }
    void cleanup()
    {
        server.reset();
        env.reset();
    }

    // The body fades and rises in over 500 ms, once; the loading badge grows
    // in over 500 ms while the first load runs.
    void entranceAndLoadingBadge()
    {
        server->on("POST", kFeedPath, ScriptedServer::Reply{200, {}, "application/json", {}, true});
        QWidget window;
        NotificationScreen *screen = openNotificationScreen(window);
        TestTime::settle();
        QCOMPARE(screen->bodyState(), QStringLiteral("loading"));
        QCOMPARE(screen->entranceProgress(), 0.0);
        QCOMPARE(screen->stateScale(), 0.0);
        QVERIFY(screen->findChild<QWidget *>("motionOverlay"));

        TestTime::advance(250);
        QVERIFY2(near(screen->entranceProgress(), 0.5), qPrintable(QString::number(screen->entranceProgress())));
        QVERIFY2(near(screen->stateScale(), 0.5), qPrintable(QString::number(screen->stateScale())));
        // The page stays usable while it enters: the back button answers.
        QVERIFY(screen->findChild<QWidget *>("backButton")->isVisible());

        TestTime::advance(300);
        QCOMPARE(screen->entranceProgress(), 1.0);
        QCOMPARE(screen->stateScale(), 1.0);
        TestTime::settle();
        QVERIFY(!screen->findChild<QWidget *>("motionOverlay"));
    }

    // The empty state grows in over 600 ms each time it shows.
    void emptyStateGrowsIn()
    {
        server->on("POST", kFeedPath, ScriptedServer::json(200, R"({"success":true,"notifications":[]})"));
        QWidget window;
        NotificationScreen *screen = openNotificationScreen(window);
        QVERIFY(TestTime::waitFor([&] { return screen->bodyState() == QLatin1String("empty"); }, 100));
        const qreal start = screen->stateScale();
        QVERIFY2(start < 0.2, qPrintable(QString::number(start)));
        TestTime::advance(300);
        QVERIFY2(near(screen->stateScale(), start + 0.5), qPrintable(QString::number(screen->stateScale())));
        TestTime::advance(400);
        QCOMPARE(screen->stateScale(), 1.0);
    }

    // Cards enter over 400 ms when first painted; a tap on an unread card
    // turns its look read over 300 ms; a confirmation grows in over 300 ms
    // and can be answered while it grows; after a deletion above them the
    // cards enter again.
    void cardsReadLookAndDialog()
    {
        server->on("POST", kFeedPath, [](const ScriptedServer::Request &r) {
            if (r.query.queryItemValue("action") == QLatin1String("get_notifications"))
                return ScriptedServer::json(200, kFeedList);
            return ScriptedServer::json(200, R"({"success":true})");
        });
        QWidget window;
        NotificationScreen *screen = openNotificationScreen(window);
        QVERIFY(TestTime::waitFor([&] { return screen->bodyState() == QLatin1String("list"); }, 100));
        TestTime::advance(600); // the page's own entrance is over
        NotificationListView *list = screen->list();

        list->replayEntrances();
        QCOMPARE(list->cardEntrance(0), -1.0);
        paintList(screen);
        QCOMPARE(list->cardEntrance(0), 0.0);
        QCOMPARE(list->cardEntrance(2), 0.0);
        TestTime::advance(200);
        paintList(screen);
        // Ease-out cubic: seven eighths of the way at half the time.
        QVERIFY2(near(list->cardEntrance(0), 0.875), qPrintable(QString::number(list->cardEntrance(0))));
        TestTime::advance(250);
        QCOMPARE(list->cardEntrance(0), 1.0);
        QCOMPARE(list->cardEntrance(1), 1.0);

        // Unread to read.
        QCOMPARE(list->cardReadLook(0), 0.0);
        QCOMPARE(list->cardReadLook(1), 1.0);
        const QRect first = list->visualRect(list->model()->index(0, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first.topLeft() + QPoint(120, 30));
        QVERIFY(TestTime::waitFor([&] { return screen->feed()->unreadCount() == 1; }, 100));
        paintList(screen);
        const qreal turning = list->cardReadLook(0);
        QVERIFY2(turning < 0.2, qPrintable(QString::number(turning)));
        TestTime::advance(150);
        QVERIFY2(near(list->cardReadLook(0), turning + 0.5), qPrintable(QString::number(list->cardReadLook(0))));
        TestTime::advance(200);
        QCOMPARE(list->cardReadLook(0), 1.0);

        // The confirmation grows in, and answers while it grows.
        screen->feed()->deleteNotification(1);
        QVERIFY(TestTime::waitFor([&] { return !GlassDialog::openOn(screen).isEmpty(); }, 50));
        GlassDialog *dialog = GlassDialog::openOn(screen).constFirst();
        QCOMPARE(dialog->growth(), 0.0);
        TestTime::advance(150);
        QVERIFY2(near(dialog->growth(), 0.5), qPrintable(QString::number(dialog->growth())));
        // Growing, it casts no shadow round its full size: just beside the
        // card's edge the veil is as it is far away.
        const QRect card = dialog->card()->geometry();
        const QPoint beside(card.left() - 4, card.center().y()), far(4, 4);
        const auto veilAt = [&](const QPoint &at) { return dialog->grab(QRect(at, QSize(1, 1))).toImage().pixelColor(0, 0); };
        QCOMPARE(veilAt(beside), veilAt(far));
        QTest::mouseClick(dialog->findChild<QWidget *>("confirmButton"), Qt::LeftButton);
        QVERIFY(TestTime::waitFor([&] { return list->model()->rowCount() == 2; }, 1000));

        // Every card below moved up a row: each enters again.
        paintList(screen);
        QVERIFY(list->cardEntrance(0) < 0.2);
        QVERIFY(list->cardEntrance(1) < 0.2);
        TestTime::advance(450);
        QCOMPARE(list->cardEntrance(0), 1.0);
    }
};

TESSA_TEST_MAIN(TestNotificationMotion)
#include "test_notification_motion.moc"
