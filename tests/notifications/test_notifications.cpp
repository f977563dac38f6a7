// The notification feed against a scripted back end: each action's request
// and the list after it, failures, session loss, actions by id after the list
// changed, the screen's states and dialogs, and the bell's count on return.

#include "../shell/shell_test_util.h"
#include "notification_screen_kit.h"
#include "scripted_server.h"
#include "test_env.h"
#include "tour.h"

#include "core/clock.h"
#include "screens/notifications/notification_card.h"
#include "screens/notifications/notification_screen.h"
#include "core/relative_time.h"
#include "services/auth_service.h"
#include "ui/glass/glass_button.h"
#include "ui/glass/glass_dialog.h"
#include "ui/screen_catalogue.h"
#include "ui/snack_bar.h"
#include "ui/theme.h"
#include "test_main.h"

#include <QJsonArray>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

// One path serves the list and the actions alike; the "action" item of the query tells them apart.
// A handler put on this path therefore has to answer for "get_notifications" too when the test
// still loads the list.
const QString kPath = QStringLiteral("/institute/notification_get");
// The number is written out again in the expected request bodies, such as "user_id=42" and
// {"user_id":42}, so a change here has to be made there as well.
constexpr qint64 kUser = 42;

// Records 1..5: 1 unread (0), "2" read (1), 3 unread (false), 4 read (true),
// 5 with the text "0" (neither). Two count as unread.
const QByteArray kList = R"({"success":true,"notifications":[
 {"id":1,"is_read":0,"message":"Fee due for Ravi","created_at":"2026-12-16T10:00:00Z"},
 {"id":"2","is_read":1,"message":"Backup done"},
 {"id":3,"is_read":false,"message":"New member joined"},
 {"id":4,"is_read":true,"message":"Report ready"},
 {"id":5,"is_read":"0","message":"Odd flag"}]})";

// Keeps the model's order, so a comparison with this list checks which records are left and also
// that none changed places. Going through idOf lets record 2, whose id is the text "2", compare as
// a number.
QList<qint64> ids(NotificationFeed &feed)
{
    QList<qint64> out;
    for (const QJsonObject &r : feed.model()->records())
        out.append(NotificationListModel::idOf(r));
    return out;
}

// What the feed said, in order.
struct Messages
{
    // Filled through a connection that holds this object's address, so a Messages has to stay
    // where it was made while the feed can still speak. Anything said before it was made is
    // missing, which lets a test leave out its own setup.
    QStringList texts;
    explicit Messages(NotificationFeed &feed)
    {
        QObject::connect(&feed, &NotificationFeed::message, &feed, [this](const QString &t, bool) { texts.append(t); });
    }
};


// Both answer at once without opening a dialog, so awaiting an action runs straight through its
// question. Tests of the dialog itself leave the feed's own confirmer in place and click its
// buttons.
QCoro::Task<bool> yes(NotificationFeed::Confirm) { co_return true; }
QCoro::Task<bool> no(NotificationFeed::Confirm) { co_return false; }

} // namespace

// Runs `then` once, on the next turn of events after `widget` shows.
class ShownOnce : public QObject
{
public:
    // Takes no ownership of the widget. The watcher has to outlive the call to `then`, since both
    // the filter and the timer are tied to it; destroyed earlier, it drops the call.
    ShownOnce(QWidget *widget, std::function<void()> then) : m_then(std::move(then)) { widget->installEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The filter goes at the first show, so a later show starts nothing. The zero timer puts
        // the work off until the show event has been dealt with, which lets `then` close the
        // widget without cutting into its showing. The exchange empties m_then before the call, so
        // the function cannot run twice.
        if (event->type() == QEvent::Show && m_then) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] { std::exchange(m_then, {})(); });
        }
        // False passes the event on, so the widget shows as it would without a watcher.
        return false;
    }

private:
    std::function<void()> m_then;
};

// Every test gets a new environment and back end from init(), with user 42 signed in and the clock
// fixed. Feed tests build a NotificationFeed on a plain widget and await its actions; screen tests
// open the page and wait for its state while events run. Both kinds check the requests that
// reached the server as well as what the feed or page then holds.
class TestNotifications : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnv> env;
    // Its address is handed to the environment in init(), so calls to the service host arrive
    // here. The shell window's test does not use it and brings a server of its own.
    std::unique_ptr<ScriptedServer> server;
    // Read when a request arrives, not when the handler is set, so a test may choose it after
    // init() has called serve(). init() does not reset it: a test that sends an action through
    // this handler sets the reply first.
    ScriptedServer::Reply actionReply; // what the action under test gets

    void serve() { serve(*server); }
    // Takes the server as an argument so that the shell window's own server can get the same
    // handler. Inside, the name hides the member of the same name.
    void serve(ScriptedServer &server)
    {
        server.on("POST", kPath, [this](const ScriptedServer::Request &r) {
            // The load is answered with the full kList however many actions went before. A shorter
            // list or a lower unread count in a test is therefore the feed's own change to its
            // records, not something the server sent.
            if (r.query.queryItemValue("action") == QLatin1String("get_notifications"))
                return ScriptedServer::json(200, kList);
            return actionReply;
        });
    }
    // Leaves out the list loads, so a test can count what an action sent without allowing for the
    // loads around it.
    QList<ScriptedServer::Request> actionRequests() const
    {
        QList<ScriptedServer::Request> out;
        for (const auto &r : server->requestsTo(kPath))
            if (r.query.queryItemValue("action") != QLatin1String("get_notifications"))
                out.append(r);
        return out;
    }

private slots:
    void initTestCase() { Theme::apply(*qApp); }
    // The server has to exist before its base URL can be given to the environment, and the sign-in
    // supplies the token that the actions test expects as "Bearer tok-1". The fixed time is
    // exactly one day after record 1's created_at.
    void init()
    {
        env = std::make_unique<TestEnv>();
        server = std::make_unique<ScriptedServer>();
        env->setServiceHost(server->baseUrl());
        env->signIn(kUser, "owner@example.in", "gym", "tok-1");
        Clock::setFixed(QDateTime(QDate(2026, 12, 17), QTime(10, 0), Qt::UTC).toMSecsSinceEpoch());
        serve();
    }
    // The server goes before the environment. The shell window's test has already reset both by
    // then, and resetting an empty pointer does nothing.
    void cleanup()
    {
        server.reset();
        env.reset();
    }

    // Each row is one action against one reply. "after" and "unread" are what the feed holds
    // afterwards, starting from ids 1 to 5 with two unread. An op ending in "No" has its question
    // declined, and a message ending in "*" fixes just its beginning.
    void actions_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("action");  // sent, "" for none
        QTest::addColumn<QString>("sentBody"); // "form:<fields>" or JSON text
        QTest::addColumn<QList<qint64>>("after");
        QTest::addColumn<int>("unread");
        QTest::addColumn<QString>("message"); // "" for none

        const QList<qint64> all{1, 2, 3, 4, 5};
        const QByteArray ok = R"({"success":true})";
        QTest::newRow("mark read") << "read3" << 200 << ok << "mark_read" << R"({"id":3})" << all << 1 << "";
        // A failed mark-as-read is quiet here and for the 500 below, even though this reply
        // carries an error text. The 429 between them is the case that speaks, with the server's
        // own words. In all three the count stays at 2.
        QTest::newRow("mark read refused: quiet") << "read3" << 200 << QByteArray(R"({"success":false,"error":"x"})") << "mark_read" << R"({"id":3})" << all << 2 << "";
        QTest::newRow("mark read 429") << "read3" << 429 << QByteArray(R"({"error":"Slow down"})") << "mark_read" << R"({"id":3})" << all << 2 << "Slow down";
        QTest::newRow("mark read 500: quiet") << "read3" << 500 << QByteArray("oops") << "mark_read" << R"({"id":3})" << all << 2 << "";
        // This action sends form fields, as the list load does; the other actions in the table
        // send JSON.
        QTest::newRow("mark all") << "markAll" << 200 << ok << "mark_all_read" << "form:user_id=42" << all << 0 << "All notifications marked as read";
        // The number 1 is not accepted as success: the flag has to be a JSON true. The records
        // stay as they were, and the user is told of a failure although the status was 200.
        QTest::newRow("mark all, success as 1") << "markAll" << 200 << QByteArray(R"({"success":1})") << "mark_all_read" << "form:user_id=42" << all << 2 << "Failed to mark notifications as read";
        // Deleting unread record 1 lowers the count from 2 to 1. Deleting record 4 in the next
        // row, which is read, has to leave it at 2.
        QTest::newRow("delete one unread") << "delete1" << 200 << ok << "delete_notification" << R"({"id":1})" << QList<qint64>{2, 3, 4, 5} << 1 << "Notification deleted";
        QTest::newRow("delete one read") << "delete4" << 200 << ok << "delete_notification" << R"({"id":4})" << QList<qint64>{1, 2, 3, 5} << 2 << "Notification deleted";
        QTest::newRow("delete one 403") << "delete1" << 403 << QByteArray("{}") << "delete_notification" << R"({"id":1})" << all << 2 << "Server error: 403";
        QTest::newRow("delete one refused") << "delete1" << 200 << QByteArray(R"({"success":false})") << "delete_notification" << R"({"id":1})" << all << 2 << "Failed to delete notification";
        // The body cannot be read as JSON, so the text after "Error: " is not pinned down; the
        // check in actions() asks for that beginning and something after it.
        QTest::newRow("delete one, 429 not JSON") << "delete1" << 429 << QByteArray("busy") << "delete_notification" << R"({"id":1})" << all << 2 << "Error: *";
        QTest::newRow("delete all") << "deleteAll" << 200 << ok << "delete_all" << R"({"user_id":42})" << QList<qint64>{} << 0 << "All notifications deleted";
        // A message in the reply takes the place of the feed's own "All notifications deleted".
        QTest::newRow("delete all, own message") << "deleteAll" << 200 << QByteArray(R"({"success":true,"message":"5 gone"})") << "delete_all" << R"({"user_id":42})" << QList<qint64>{} << 0 << "5 gone";
        QTest::newRow("delete all 500") << "deleteAll" << 500 << QByteArray("") << "delete_all" << R"({"user_id":42})" << all << 2 << "Server error: 500";
        // Records 2 and 4 go. Record 5 stays although it is not counted as unread either: its flag
        // is the text "0", which counts as neither read nor unread, so "not unread" would be the
        // wrong test for deletion.
        QTest::newRow("delete read") << "deleteRead" << 200 << ok << "delete_read" << R"({"user_id":42})" << QList<qint64>{1, 3, 5} << 2 << "All read notifications deleted";
        QTest::newRow("delete read refused") << "deleteRead" << 200 << QByteArray(R"({"success":false,"error":"Nope"})") << "delete_read" << R"({"user_id":42})" << all << 2 << "Nope";
        // An empty action means that nothing may be sent. The reply would have been a success, so
        // a request that slipped out would also show in the list.
        QTest::newRow("delete read cancelled") << "deleteReadNo" << 200 << ok << "" << "" << all << 2 << "";
        QTest::newRow("delete one cancelled") << "delete1No" << 200 << ok << "" << "" << all << 2 << "";
    }

    void actions()
    {
        QFETCH(QString, op);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, action);
        QFETCH(QString, sentBody);
        QFETCH(QList<qint64>, after);
        QFETCH(int, unread);
        QFETCH(QString, message);

        actionReply = ScriptedServer::json(status, body);
        QWidget page; // the screen the feed runs its calls for
        NotificationFeed feed(&page);
        // The suffix picks the answer to the question: "delete1No" and "deleteReadNo" are
        // declined, every other op is agreed to. It is set for ops that may not ask anything as
        // well.
        feed.setConfirmer(op.endsWith("No") ? &no : &yes);
        await(feed.loadNotifications());
        QCOMPARE(ids(feed), (QList<qint64>{1, 2, 3, 4, 5}));
        QCOMPARE(feed.unreadCount(), 2);
        // Made after the load, so it hears the action alone; the count of one message further down
        // depends on that.
        Messages said(feed);

        // The two startsWith tests take in the "No" forms, so a declined row runs the same call as
        // its agreed twin and differs only in the confirmer.
        if (op == "read3") await(feed.markAsRead(3));
        else if (op == "markAll") await(feed.markAllAsRead());
        else if (op.startsWith("delete1")) await(feed.deleteNotification(1));
        else if (op == "delete4") await(feed.deleteNotification(4));
        else if (op == "deleteAll") await(feed.deleteAllNotifications());
        else if (op.startsWith("deleteRead")) await(feed.deleteAllReadNotifications());

        const auto sent = actionRequests();
        if (action.isEmpty()) {
            QVERIFY(sent.isEmpty());
        } else {
            QCOMPARE(sent.size(), 1);
            QCOMPARE(sent[0].query.queryItemValue("action"), action);
            QCOMPARE(sent[0].header("authorization"), QByteArray("Bearer tok-1"));
            // The prefix tells which encoding is expected, and mid(5) cuts off the five characters
            // of "form:" to leave the fields. The content type is checked along with the body.
            if (sentBody.startsWith("form:")) {
                QVERIFY(sent[0].header("content-type").startsWith("application/x-www-form-urlencoded"));
                QCOMPARE(QString::fromUtf8(sent[0].body), sentBody.mid(5));
            } else {
                QVERIFY(sent[0].header("content-type").startsWith("application/json"));
                // Parsed and written out again in compact form, so spacing in the body as sent
                // makes no difference to the comparison.
                QCOMPARE(QString::fromUtf8(QJsonDocument(sent[0].json()).toJson(QJsonDocument::Compact)), sentBody);
            }
        }
        QCOMPARE(ids(feed), after);
        QCOMPARE(feed.unreadCount(), unread);
        QVERIFY(!feed.isLoading());
        if (message.isEmpty()) {
            QVERIFY2(said.texts.isEmpty(), qPrintable(said.texts.join('|')));
        } else {
            QCOMPARE(said.texts.size(), 1);
            // For "Error: *" the text has to begin with the seven characters "Error: " and be
            // longer than the pattern's eight. At least two characters of detail must follow, so a
            // bare "Error: " does not pass.
            if (message.endsWith('*'))
                QVERIFY2(said.texts[0].startsWith(message.chopped(1)) && said.texts[0].size() > message.size(), qPrintable(said.texts[0]));
            else
                QCOMPARE(said.texts[0], message);
        }
        // Of the read3 rows, just the successful one ends with one unread. Index 2 is id 3, whose
        // flag was false and now has to be a JSON true: the record itself changes, not merely the
        // count.
        if (op == "read3" && unread == 1)
            QCOMPARE(feed.model()->records()[2].value("is_read"), QJsonValue(true));
    }

    // Replies to the first load of an empty feed, with the one message expected or "" for silence.
    // "silent" marks the row where the server does not answer at all.
    void loadFailures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("silent");
        QTest::addColumn<QString>("message");
        // A success without the "notifications" key counts as an empty list and says nothing,
        // whereas a key holding something other than an array, three rows down, is a failure.
        QTest::newRow("no list key") << 200 << QByteArray(R"({"success":true})") << false << "";
        QTest::newRow("success as 1") << 200 << QByteArray(R"({"success":1,"error":"Denied"})") << false << "Denied";
        QTest::newRow("refused, no error") << 200 << QByteArray(R"({"success":false})") << false << "Failed to load notifications";
        QTest::newRow("list not an array") << 200 << QByteArray(R"({"success":true,"notifications":{}})") << false << "Failed to load notifications";
        // A 429 with a JSON body that gives no error text gets the wording about too many
        // requests. When the body is not JSON, as in the next row, the general load failure is
        // told instead.
        QTest::newRow("429") << 429 << QByteArray(R"({"success":false})") << false << "Too many requests. Please try again later.";
        QTest::newRow("429 not JSON") << 429 << QByteArray("x") << false << "Failed to load notifications";
        QTest::newRow("503") << 503 << QByteArray() << false << "Server error: 503";
        QTest::newRow("no answer in time") << 200 << QByteArray() << true << "Connection timeout. Please try again.";
    }

    void loadFailures()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, silent);
        QFETCH(QString, message);
        ScriptedServer::Reply reply = ScriptedServer::json(status, body);
        reply.silent = silent;
        // Takes the place of the handler set in init(), so the list load itself gets the failing
        // reply.
        server->on("POST", kPath, reply);
        QWidget page; // the screen the feed runs its calls for
        NotificationFeed feed(&page);
        Messages said(feed);
        await(feed.loadNotifications());
        QVERIFY(!feed.isLoading());
        QCOMPARE(feed.model()->rowCount(), 0);
        QCOMPARE(feed.unreadCount(), 0);
        QCOMPARE(said.texts, message.isEmpty() ? QStringList() : QStringList{message});
        const auto sent = server->requestsTo(kPath);
        // One request means that a failed load, the timeout included, is not tried again by
        // itself.
        QCOMPARE(sent.size(), 1);
        QCOMPARE(QString::fromUtf8(sent[0].body), QStringLiteral("user_id=42"));
    }

    void sessionLossOnEveryAction_data()
    {
        QTest::addColumn<QString>("op");
        for (const char *op : {"load", "read", "markAll", "delete", "deleteAll", "deleteRead"})
            QTest::newRow(op) << op;
    }

    void sessionLossOnEveryAction()
    {
        QFETCH(QString, op);
        QWidget page; // the screen the feed runs its calls for
        NotificationFeed feed(&page);
        feed.setConfirmer(&yes);
        // The list has to load before the replies turn to 401, so that the actions have records to
        // work on. For "load" itself the list request must fail, and since serve() answers that
        // one with kList, the handler is replaced.
        if (op != "load")
            await(feed.loadNotifications());
        actionReply = ScriptedServer::json(401, "{}");
        if (op == "load")
            server->on("POST", kPath, ScriptedServer::json(401, "{}"));
        QSignalSpy lost(&SessionEvents::instance(), &SessionEvents::sessionLost);
        Messages said(feed);
        if (op == "load") await(feed.loadNotifications());
        else if (op == "read") await(feed.markAsRead(1));
        else if (op == "markAll") await(feed.markAllAsRead());
        else if (op == "delete") await(feed.deleteNotification(1));
        else if (op == "deleteAll") await(feed.deleteAllNotifications());
        else await(feed.deleteAllReadNotifications());
        // One message and one sessionLost signal for the whole loss: a second of either would mean
        // that two layers had each reported it. The stored user and the access token have to be
        // gone too.
        QCOMPARE(said.texts, QStringList{"Session expired. Please login again."});
        QCOMPARE(lost.count(), 1);
        QVERIFY(!AuthService::getCurrentUser());
        QVERIFY(!await(AuthService::getAccessToken()).value);
        QVERIFY(!feed.isLoading());
        // Losing the session takes nothing off the list: the five records loaded earlier stay, and
        // the feed that never loaded has none.
        QCOMPARE(feed.model()->rowCount(), op == "load" ? 0 : 5);

        // With the session gone, nothing more is sent.
        server->clearRequests();
        // Requests to all paths are looked at here, not those to kPath alone, so a call to some
        // other path would be caught as well.
        await(feed.deleteNotification(3));
        QVERIFY(server->requests().isEmpty());
    }

    // A failed load is not an empty list: no "You're all caught up!", and
    // trying again loads the list.
    void failedLoadIsNoEmptyList()
    {
        // The handler reads this through a reference at each request. Setting it to false later is
        // enough for the retry to succeed, with no new handler.
        bool fail = true;
        server->on("POST", kPath, [&](const ScriptedServer::Request &) {
            return fail ? ScriptedServer::json(500, R"({"success":false})") : ScriptedServer::json(200, kList);
        });
        QWidget window;
        NotificationScreen *screen = openNotificationScreen(window);
        QVERIFY(screen);
        QVERIFY(waitUntil([&] { return screen->bodyState() == "failed"; }));
        // The label may exist while hidden, so its text counts against the page only when it is
        // visible too.
        for (auto *l : screen->findChildren<QLabel *>())
            QVERIFY(!(l->isVisible() && l->text() == QLatin1String("You're all caught up!")));
        // An answer came: the view says what it was, not to check the connection.
        const QString why = screen->findChild<QLabel *>("failedHint")->text();
        QVERIFY2(why.contains(QLatin1String("500")), qPrintable(why));
        VERIFY_TEXT_SEEN(screen, why);
        fail = false;
        QTest::mouseClick(screen->findChild<QPushButton *>("retryNotifications"), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return screen->bodyState() == "list"; }));
    }

    // The bulk actions' controls are off while one runs, and on again after.
    void bulkControlsOffWhileRunning()
    {
        QWidget window;
        NotificationScreen *screen = openNotificationScreen(window);
        QVERIFY(screen);
        QVERIFY(waitUntil([&] { return screen->bodyState() == "list"; }));
        auto *markAll = screen->findChild<QPushButton *>("markAllButton");
        QVERIFY(markAll->isEnabled() && screen->menuButton()->isEnabled());
        // Optionals keep "no action arrived" apart from "arrived while the control was on". Had
        // the handler never run, they would be empty and the comparisons with false would fail.
        std::optional<bool> markAllOn, menuOn;
        server->on("POST", kPath, [&](const ScriptedServer::Request &r) {
            if (r.query.queryItemValue("action") == QLatin1String("get_notifications"))
                return ScriptedServer::json(200, kList);
            // The feed is still waiting for this reply while the handler runs, so this is the
            // moment at which the controls have to be off. Looking after the click returned could
            // come too early or too late.
            markAllOn = markAll->isEnabled();
            menuOn = screen->menuButton()->isEnabled();
            return ScriptedServer::json(200, R"({"success":true})");
        });
        QTest::mouseClick(markAll, Qt::LeftButton);
        // Waits for the loading flag as well as the count, because the controls are expected back
        // on once the action is over, not merely once the records have changed.
        QVERIFY(waitUntil([&] { return screen->feed()->unreadCount() == 0 && !screen->feed()->isLoading(); }));
        QCOMPARE(markAllOn, std::optional<bool>(false));
        QCOMPARE(menuOn, std::optional<bool>(false));
        QVERIFY(markAll->isEnabled());
        QVERIFY(screen->menuButton()->isEnabled());
    }

    // The screen is closed while an action waits: its answer changes nothing
    // and says nothing.
    void closedScreenGetsNoAnswer()
    {
        // A first page lies beneath, so that popping the second leaves the navigator with
        // something to show.
        Navigator nav;
        nav.push(new QWidget);
        auto *page = new QWidget;
        nav.push(page);
        nav.show();
        // The pop may take the feed away along with its page. The QPointer turns null if that
        // happens, so the checks at the end can tell whether there is still a feed to ask.
        QPointer<NotificationFeed> feed = new NotificationFeed(page);
        await(feed->loadNotifications());
        QCOMPARE(feed->model()->rowCount(), 5);
        Messages said(*feed);
        server->on("POST", kPath, [&](const ScriptedServer::Request &) {
            nav.pop(); // the user leaves while the answer is on its way
            return ScriptedServer::json(200, R"({"success":true})");
        });
        await(feed->markAllAsRead());
        // Shows that the request did go out; without this the silence checked next could mean that
        // the action had never started.
        QCOMPARE(actionRequests().size(), 1);
        QVERIFY(said.texts.isEmpty());
        // Either outcome is accepted, the feed gone or the feed unchanged. If it is still there,
        // the count it keeps and a fresh count over its records both have to say 2.
        if (feed) {
            QCOMPARE(feed->unreadCount(), 2);
            QCOMPARE(NotificationListModel::unreadIn(feed->model()->records()), 2);
        }
    }

    void actionsNameTheirRecordById()
    {
        actionReply = ScriptedServer::json(200, R"({"success":true})");
        QWidget page; // the screen the feed runs its calls for
        NotificationFeed feed(&page);
        feed.setConfirmer(&yes);
        await(feed.loadNotifications());
        // Mark 3 read; while it waits, the record above it leaves the list.
        QCoro::Task<> pending = feed.markAsRead(3);
        // The task has already started, and no events run between the two lines, so the list
        // changes before the answer comes. Id 3 moves from row 2 to row 1: a feed that had kept
        // the row would now mark id 4 and leave 3 unread.
        feed.model()->removeAt(0);
        QCOMPARE(ids(feed), (QList<qint64>{2, 3, 4, 5}));
        await(std::move(pending));
        const auto &records = feed.model()->records();
        QCOMPARE(records[1].value("is_read"), QJsonValue(true));      // id 3
        QCOMPARE(records[2].value("is_read"), QJsonValue(true));      // id 4, as it was
        QCOMPARE(records[3].value("is_read"), QJsonValue("0"));       // id 5 untouched
        // Delete 4 after the list changed: 4 leaves, 5 stays.
        await(feed.deleteNotification(4));
        QCOMPARE(ids(feed), (QList<qint64>{2, 3, 5}));
        // A record gone meanwhile: the answer changes nothing else.
        await(feed.markAsRead(99));
        // The server reports success for id 99 too, yet no record carries that id, so the answer
        // finds nothing to change.
        QCOMPARE(ids(feed), (QList<qint64>{2, 3, 5}));
    }

    // Pairs on either side of each change of unit. Ages are cut down, not rounded: 59 min 59 s is
    // 3599 s and reads "59m ago". Weeks run to 29 days (29 / 7 gives 4), months are 30 days, so
    // 364 days reads "12mo ago", and years begin at 365. A stamp in the future reads "Just now".
    void relativeTime_data()
    {
        QTest::addColumn<qint64>("ageSeconds");
        QTest::addColumn<QString>("label");
        const qint64 m = 60, h = 3600, d = 86400;
        QTest::newRow("59 s") << 59LL << "Just now";
        QTest::newRow("60 s") << 60LL << "1m ago";
        QTest::newRow("59 min 59 s") << 59 * m + 59 << "59m ago";
        QTest::newRow("1 h") << h << "1h ago";
        QTest::newRow("23 h 59") << 23 * h + 59 * m << "23h ago";
        QTest::newRow("24 h") << d << "1d ago";
        QTest::newRow("6 d 23 h") << 6 * d + 23 * h << "6d ago";
        QTest::newRow("7 d") << 7 * d << "1w ago";
        QTest::newRow("13 d") << 13 * d << "1w ago";
        QTest::newRow("29 d") << 29 * d << "4w ago";
        QTest::newRow("30 d") << 30 * d << "1mo ago";
        QTest::newRow("364 d") << 364 * d << "12mo ago";
        QTest::newRow("365 d") << 365 * d << "1y ago";
        QTest::newRow("730 d") << 730 * d << "2y ago";
        QTest::newRow("future") << -h << "Just now";
    }

    void relativeTime()
    {
        QFETCH(qint64, ageSeconds);
        QFETCH(QString, label);
        const QDateTime now(QDate(2026, 12, 17), QTime(10, 0), Qt::UTC);
        const QString stamp = now.addSecs(-ageSeconds).toString(Qt::ISODate);
        QCOMPARE(RelativeTime::feedLabel(stamp, now), label);
        // The same moment written with an offset and a blank reads alike.
        const QString offset = now.addSecs(-ageSeconds).toOffsetFromUtc(19800).toString("yyyy-MM-dd HH:mm:ss.zzz+05:30");
        QCOMPARE(RelativeTime::feedLabel(offset, now), label);
    }

    void relativeTimeOddStamps()
    {
        // Local time here, since a stamp with no zone is read against the user's own clock. From
        // local midnight the bare date below is 34 hours old, hence "1d ago".
        const QDateTime now(QDate(2026, 12, 17), QTime(10, 0), Qt::LocalTime);
        // No stamp at all and a stamp that cannot be read get different words. 30 February has the
        // right shape but is no real day, and it counts as unreadable instead of rolling over into
        // March.
        QCOMPARE(RelativeTime::feedLabel(std::nullopt, now), QStringLiteral("Just now"));
        QCOMPARE(RelativeTime::feedLabel(QStringLiteral("yesterday"), now), QStringLiteral("Recently"));
        QCOMPARE(RelativeTime::feedLabel(QStringLiteral("2026-12-16"), now), QStringLiteral("1d ago"));
        QCOMPARE(RelativeTime::feedLabel(QStringLiteral("2026-02-30T10:00:00"), now), QStringLiteral("Recently"));
    }

    // One walk through the page in which each step starts from what the last one left: five
    // records, then record 1 read, then the read ones deleted, then none. A step added or moved
    // changes the counts expected after it.
    void screenStatesAndSwipe()
    {
        actionReply = ScriptedServer::json(200, R"({"success":true})");
        QWidget window;
        NotificationScreen *screen = openNotificationScreen(window);
        QVERIFY(screen);
        QVERIFY(waitUntil([&] { return screen->bodyState() == "list"; }));
        QCOMPARE(screen->bannerText(), QStringLiteral("2 unread notifications"));
        VERIFY_TEXT_SEEN(screen, screen->bannerText());
        QVERIFY(screen->menuButton()->isVisible());
        QVERIFY(screen->findChild<QLabel *>("unreadPill")->isVisible());
        tourSnapshot(window, "notifications-list");

        // Swipe the first card left past a third: the single question; Cancel
        // puts it back and sends nothing.
        NotificationListView *list = screen->list();
        const QRect first = list->visualRect(list->model()->index(0, 0));
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, first.center());
        // Thirteen moves, from 20 to 500 pixels left in steps of 40, so the card follows a drag
        // instead of jumping. Each event names the left button as held and no button as newly
        // pressed, as the moves of a real drag do. The release comes at the last move's position.
        for (int dx = 20; dx <= 500; dx += 40) {
            QMouseEvent move(QEvent::MouseMove, QPointF(first.center().x() - dx, first.center().y()),
                             list->viewport()->mapToGlobal(QPointF(first.center().x() - dx, first.center().y())),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(list->viewport(), &move);
        }
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, QPoint(first.center().x() - 500, first.center().y()));
        QVERIFY(waitUntil([&] { return !GlassDialog::openOn(screen).isEmpty(); }));
        GlassDialog *dialog = GlassDialog::openOn(screen).constFirst();
        QCOMPARE(dialog->title(), QStringLiteral("Delete Notification"));
        VERIFY_TEXT_SEEN(dialog, dialog->title());
        {
            // The title row: the red bin on its pale red disc, then the title beside it.
            auto *mark = dialog->findChild<GlassIconLabel *>("glassDialogTitleIcon");
            QWidget *title = dialog->findChild<QWidget *>("glassDialogTitle");
            QVERIFY(mark && title && mark->isVisible());
            QCOMPARE(mark->color(), Tokens::alert);
            // The disc is the alert colour itself made faint: the same red, green and blue with an
            // alpha below 40 out of 255.
            QVERIFY(mark->disc().isValid() && mark->disc().alpha() < 40 && mark->disc().rgb() == Tokens::alert.rgb());
            // Both boxes are mapped into the dialog, because positions within different parents
            // could not be compared. The icon has to end before the title begins, with its middle
            // inside the title's height.
            const QRect markBox(mark->mapTo(dialog, QPoint()), mark->size()), titleBox(title->mapTo(dialog, QPoint()), title->size());
            QVERIFY(markBox.right() < titleBox.left());
            QVERIFY(markBox.center().y() > titleBox.top() && markBox.center().y() < titleBox.bottom());
            QVERIFY(!dialog->findChild<QWidget *>("dialogText")->geometry().isNull());
            // The one-pixel rectangle merely carries the text's top edge into the dialog's
            // coordinates, to show that the question stands below the title row.
            QVERIFY(QRect(dialog->findChild<QWidget *>("dialogText")->mapTo(dialog, QPoint()), QSize(1, 1)).top() > markBox.bottom());
        }
        // The question in its own words alone: the swiped card shows which one goes.
        QCOMPARE(dialog->findChild<QLabel *>("dialogText")->text(), QStringLiteral("Are you sure you want to delete this notification?"));
        VERIFY_TEXT_SEEN(dialog, QStringLiteral("Are you sure you want to delete this notification?"));
        for (QLabel *label : dialog->findChildren<QLabel *>())
            QVERIFY2(!label->text().contains(QLatin1String("Fee due for Ravi")), qPrintable(label->text()));
        // The card stays swiped aside while the question is open. A negative row, awaited after
        // Cancel, means that no card is swiped.
        QVERIFY(list->swipedRow() == 0);
        tourSnapshot(window, "notifications-delete-dialog");
        QTest::mouseClick(dialog->findChild<QPushButton *>("cancelButton"), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return list->swipedRow() < 0; }));
        QVERIFY(actionRequests().isEmpty());
        QCOMPARE(list->model()->rowCount(), 5);

        // Tap an unread card: marked read; the banner follows.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first.topLeft() + QPoint(120, 30));
        QVERIFY(waitUntil([&] { return screen->bannerText() == QStringLiteral("1 unread notification"); }));
        VERIFY_TEXT_SEEN(screen, screen->bannerText());
        // Tapping a read card sends nothing.
        server->clearRequests();
        const QRect second = list->visualRect(list->model()->index(1, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.topLeft() + QPoint(120, 30));
        // Gives a request sent by mistake the chance to reach the server before the check that
        // there was none.
        TestTime::settle();
        QVERIFY(actionRequests().isEmpty());

        // The delete-read question words its button "Delete All".
        TestTime::settle();
        // Not awaited: the action cannot finish until its dialog is answered, and the test itself
        // has to click the button. The call starts at once, and its result is seen through the
        // page.
        screen->feed()->deleteAllReadNotifications();
        QVERIFY(waitUntil([&] { return !GlassDialog::openOn(screen).isEmpty(); }));
        dialog = GlassDialog::openOn(screen).constFirst();
        QCOMPARE(dialog->title(), QStringLiteral("Delete Read Notifications"));
        VERIFY_TEXT_SEEN(dialog, dialog->title());
        QCOMPARE(dialog->findChild<GlassButton *>("confirmButton")->params().label, QStringLiteral("Delete All"));
        QTest::mouseClick(dialog->findChild<GlassButton *>("confirmButton"), Qt::LeftButton);
        // Two are left because the tap had marked record 1 read, so 1, 2 and 4 go. Record 3 is
        // unread, and record 5 with its text flag counts as neither.
        QVERIFY(waitUntil([&] { return list->model()->rowCount() == 2; }));

        // Delete all: the empty state, no menu.
        screen->feed()->deleteAllNotifications();
        QVERIFY(waitUntil([&] { return !GlassDialog::openOn(screen).isEmpty(); }));
        QTest::mouseClick(GlassDialog::openOn(screen).constFirst()->findChild<GlassButton *>("confirmButton"), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return screen->bodyState() == "empty"; }));
        QVERIFY(!screen->menuButton()->isVisible());
        QVERIFY(!screen->findChild<QLabel *>("unreadPill")->isVisible());
        TestTime::advance(20);
        tourSnapshot(window, "notifications-empty");
    }

    // The more button keeps the bar's colour under the pointer (a light
    // wash, never a white square) and opens a white rounded menu whose
    // entries tint when pointed at.
    void moreButtonAndMenuLook()
    {
        QWidget window;
        NotificationScreen *screen = openNotificationScreen(window);
        QVERIFY(waitUntil([&] { return screen->bodyState() == "list"; }));
        // Lets the page's entrance finish; colours grabbed while the body still fades in would be
        // neither the bar's nor the button's.
        TestTime::advance(600);
        QToolButton *more = screen->menuButton();
        QVERIFY(more->isVisible());
        // A point of the button beside the dots.
        const QPoint spot = more->mapTo(&window, more->rect().center() + QPoint(more->width() / 3, 0));
        const QColor plain = window.grab().toImage().pixelColor(spot);
        // Set by hand so that the button paints its hovered look without the real pointer being
        // moved, and taken back after the grab. Both pictures are read at the same pixel.
        more->setAttribute(Qt::WA_UnderMouse, true);
        more->repaint();
        const QColor hovered = window.grab().toImage().pixelColor(spot);
        more->setAttribute(Qt::WA_UnderMouse, false);
        QVERIFY2(hovered.lightness() > plain.lightness(), qPrintable(plain.name() + QStringLiteral(" ") + hovered.name()));
        // Both figures run from 0 to 255. White has a lightness of 255 and no saturation, so it
        // fails on each, while a light wash over the bar's colour stays within both limits.
        QVERIFY2(hovered.lightness() < 200 && hovered.hslSaturation() > 60, qPrintable(hovered.name()));

        auto *menu = screen->findChild<QMenu *>("notificationMenu");
        QVERIFY(menu);
        QCOMPARE(menu->property("uiRole").toString(), QStringLiteral("feedMenu"));
        // popup() returns at once, unlike exec(), so the test can go on to look at the open menu.
        menu->popup(more->mapToGlobal(QPoint(0, more->height())));
        QVERIFY(waitUntil([&] { return menu->isVisible(); }));
        const QList<QAction *> actions = menu->actions();
        QCOMPARE(actions.size(), 3);
        const QRect first = menu->actionGeometry(actions.first());
        QImage sheet = menu->grab().toImage();
        // Rounded: the very corner lets the page through.
        QVERIFY(qAlpha(sheet.pixel(0, 0)) < 128);
        // Six pixels in from the entry's right edge, clear of its text, so the pixel is the
        // entry's background. The same spot is read again once the entry is active, when it must
        // no longer be white.
        const QPoint itemSpot(first.right() - 6, first.center().y());
        QCOMPARE(sheet.pixelColor(itemSpot).name(), QStringLiteral("#ffffff"));
        QVERIFY(first.height() >= 40);
        menu->setActiveAction(actions.first());
        sheet = menu->grab().toImage();
        QVERIFY(sheet.pixelColor(itemSpot).name() != QStringLiteral("#ffffff"));
        tourSnapshot(*menu, "notifications-menu");
        menu->close();
    }

    // The more button's menu opens under it inside the window, however
    // narrow (its button stands at the window's right edge).
    void moreMenuInsideTheWindow_data()
    {
        QTest::addColumn<int>("width");
        for (const int width : {900, 420, 360})
            QTest::addRow("%d", width) << width;
    }
    void moreMenuInsideTheWindow()
    {
        QFETCH(int, width);
        QWidget window;
        NotificationScreen *screen = openNotificationScreen(window);
        // Resized after the page has opened, so the menu has to follow the button's present place
        // and not one worked out for the first width.
        window.resize(width, 700);
        QVERIFY(waitUntil([&] { return screen->bodyState() == "list"; }));
        TestTime::advance(600);
        QToolButton *more = screen->menuButton();
        QVERIFY(more->isVisible());
        auto *menu = screen->findChild<QMenu *>("notificationMenu");
        QVERIFY(menu);
        // Where the menu stands once shown, then closed (a menu may hold a
        // loop of its own while open).
        QRect opened;
        // In place before the click, since the click may not return until the menu has closed. The
        // geometry is noted while the menu is still open.
        ShownOnce watch(menu, [&] {
            opened = menu->geometry();
            menu->close();
        });
        QTest::mouseClick(more, Qt::LeftButton);
        QVERIFY(waitUntil([&] { return !opened.isNull(); }));
        // The menu is a window of its own, so its geometry is in screen coordinates; the test
        // window's corner is mapped there to match.
        const QRect inside(window.mapToGlobal(QPoint(0, 0)), window.size());
        QVERIFY2(inside.contains(opened), qPrintable(QStringLiteral("menu %1,%2 %3x%4 in window %5 wide")
                                                         .arg(opened.x()).arg(opened.y()).arg(opened.width())
                                                         .arg(opened.height()).arg(inside.width())));
        // The menu's top may lie at most one pixel above the button's lower edge. Its width must
        // reach its size hint, so fitting into a narrow window by squeezing the entries does not
        // count.
        QVERIFY(opened.top() >= more->mapToGlobal(QPoint(0, more->height())).y() - 1);
        QVERIFY(opened.width() >= menu->sizeHint().width());
    }

    void bellCountIsReloadedOnReturn()
    {
        // The program's whole window, with its own environment and back end.
        server.reset();
        env.reset();
        ShellWindow w;
        w.app.env.signIn(kUser, "owner@example.in", "gym", "tok-1");
        Clock::setFixed(QDateTime(QDate(2026, 12, 17), QTime(10, 0), Qt::UTC).toMSecsSinceEpoch());
        // The shared handler goes on the shell window's server, so its list loads get kList and
        // its actions get this class's actionReply.
        serve(w.app.server());
        int countCalls = 0;
        w.app.server().on("POST", "/institute/get_unread_count1", [&](const ScriptedServer::Request &) {
            ++countCalls;
            // The first call reports two unread and every later one none. The badge can therefore
            // disappear only if the count is really asked for again.
            return ScriptedServer::json(200, countCalls == 1 ? R"({"success":true,"unread_count":2})" : R"({"success":true,"unread_count":0})");
        });
        actionReply = ScriptedServer::json(200, R"({"success":true})");
        w.open(BusinessKind::Gym);
        await(w.shell->loadUnreadCount());
        // Exactly one call so far, the one made by the line above; had opening the shell asked as
        // well, waiting for a second call at the end would prove nothing.
        QCOMPARE(countCalls, 1);
        // isHidden() tells whether the badge itself was hidden, whatever the state of the widgets
        // around it.
        QVERIFY(!w.shell->findChild<QLabel *>("unreadBadge")->isHidden());
        QTest::mouseClick(w.shell->findChild<QAbstractButton *>("bellButton"), Qt::LeftButton);
        auto *screen = qobject_cast<NotificationScreen *>(w.nav().top());
        QVERIFY(screen);
        QVERIFY(waitUntil([&] { return screen->bodyState() == "list"; }));
        QTest::mouseClick(screen->findChild<QPushButton *>("markAllButton"), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return screen->feed()->unreadCount() == 0 && !screen->feed()->isLoading(); }));
        QTest::mouseClick(screen->findChild<QToolButton *>("backButton"), Qt::LeftButton);
        // Nothing in the test asks for the count after the back button, so the second call has to
        // come from the shell on its return. The badge is waited for separately, as the answer
        // arrives after the call is counted.
        QVERIFY(waitUntil([&] { return countCalls == 2; }));
        QVERIFY(waitUntil([&] { return w.shell->findChild<QLabel *>("unreadBadge")->isHidden(); }));
    }
};

TESSA_TEST_MAIN(TestNotifications)
#include "test_notifications.moc"
