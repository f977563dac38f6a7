// The referral form's rules, the refer screen's submission against a
// scripted back end, and the history's filters, counters and failures.

#include "app_harness.h"
#include "scripted_server.h"
#include "test_env.h"
#include "tour.h"

#include "core/clock.h"
#include "core/relative_time.h"
#include "screens/referrals/refer_history_screen.h"
#include "screens/referrals/refer_screen.h"
#include "screens/referrals/referral_list.h"
#include "services/auth_service.h"
#include "ui/glass/glass_button.h"
#include "ui/glass/glass_card.h"
#include "ui/glass/glass_dialog.h"
#include "ui/lists/glass_filter_bar.h"
#include "ui/calendar_parts.h"
#include "ui/navigator.h"
#include "ui/snack_bar.h"
#include "ui/theme.h"
#include "test_main.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QGraphicsOpacityEffect>
#include <QPointer>
#include <QJsonArray>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QToolButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// A submission calls the first three in this order: check, submit, mail. A check that fails or
// finds a reason to refuse ends it before the second. The history screen loads from the fourth.
const QString kCheck = QStringLiteral("/institute/check_referral_exists");
const QString kSubmit = QStringLiteral("/institute/submit_referral");
const QString kMail = QStringLiteral("/institute/send_referral_email");
const QString kHistory = QStringLiteral("/institute/get_referral_history");

// A null argument leaves its key out altogether, while an empty string is stored as an empty
// value. So record(nullptr, "") has no referee_name key but does have a created_at of "".
QJsonObject record(const char *name, const char *created, const char *status = "pending")
{
    QJsonObject r{{"referee_email", "x@y.in"}, {"referee_phone", "9800000000"}};
    if (name)
        r.insert("referee_name", name);
    if (created)
        r.insert("created_at", created);
    if (status)
        r.insert("status", status);
    return r;
}

// A window with a navigator, as the program shows pages.
struct Window
{
    QWidget window;
    // A child of window, which deletes it; the pointer is valid for as long as the struct lives.
    Navigator *nav;
    // The default suits tests that don't care about width; the narrow-window tests pass their own
    // size.
    explicit Window(QSize size = {900, 760})
    {
        window.resize(size);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        nav = new Navigator(&window);
        layout->addWidget(nav);
        // A blank page at the bottom, so that the screen under test is pushed over another one.
        nav->push(new QWidget);
    }
};

// Shows the refer screen in the window, fills its form and submits it.
void submitForm(Window &w, ReferScreen *screen, const QString &name, const QString &phone, const QString &email)
{
    // The screen is pushed and its window shown before the submission, because callers look for
    // the resulting message on that window.
    w.nav->push(screen);
    w.window.show();
    screen->nameField()->setText(name);
    screen->phoneField()->setText(phone);
    screen->emailField()->setText(email);
    // Calls the submission directly rather than pressing the button, and returns when all its
    // calls have ended. Callers can therefore check requests, messages and fields without waiting.
    await(screen->submitReferral());
}

// For tests that build an AppHarness: they have let the fixture's server go, so requests must be
// counted on the harness's own.
int server_requests(AppHarness &app, const QString &path)
{
    return int(app.server().requestsTo(path).size());
}

} // namespace

// Each test row starts with a fresh environment, a fresh scripted server and a signed-in gym
// owner, all set up in init(). The scripted server has to be given its answers before a screen
// sends its requests. Tests that run the program through AppHarness first reset both members,
// because the harness has a server and sign-in of its own; after that, server and env are null for
// the rest of the test. A slot whose name ends in _data supplies the rows of the slot named before
// it.
class TestReferrals : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnv> env;
    // Declared after env, so it is destroyed first even without cleanup(), in the same order that
    // cleanup() follows.
    std::unique_ptr<ScriptedServer> server;

private slots:
    // Runs once, before any test builds a widget, so every size and font measured below is taken
    // under the theme.
    void initTestCase() { Theme::apply(*qApp); }
    // Qt Test calls this before every data row, not just once per function, so rows share neither
    // answers nor recorded requests.
    void init()
    {
        env = std::make_unique<TestEnv>();
        server = std::make_unique<ScriptedServer>();
        // The server must exist by now, since its address is known from the object; screens made
        // later send their requests there.
        env->setServiceHost(server->baseUrl());
        // These values come back in the expectations: 42 and the address as form fields of the
        // history and check requests, "tok-1" in the authorization header.
        env->signIn(42, "owner@example.in", "gym", "tok-1");
        // Noon on a fixed day, so ages worked out from Clock::now() do not depend on when the
        // tests run.
        Clock::setFixed(QDateTime(QDate(2024, 3, 10), QTime(12, 0), Qt::LocalTime).toMSecsSinceEpoch());
    }
    // Also runs after tests that have already reset both members; reset() on an empty unique_ptr
    // does nothing.
    void cleanup()
    {
        server.reset();
        env.reset();
    }

    void emailRule_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plain") << "asha@example.in" << true;
        QTest::newRow("plus in local part") << "asha+gym@example.in" << true;
        QTest::newRow("long last label") << "owner@fitness.studio" << true;
        QTest::newRow("several labels") << "a.b-c@mail.co.in" << true;
        QTest::newRow("blanks around") << "  asha@example.in " << true;
        QTest::newRow("one-letter last label") << "a@b.c" << true;
        QTest::newRow("no at") << "asha.example.in" << false;
        QTest::newRow("two ats") << "a@b@c.in" << false;
        QTest::newRow("no dot in domain") << "asha@localhost" << false;
        QTest::newRow("empty label") << "asha@example..in" << false;
        QTest::newRow("blank inside") << "as ha@example.in" << false;
        QTest::newRow("nothing before at") << "@example.in" << false;
    }
    void emailRule()
    {
        QFETCH(QString, email);
        QFETCH(bool, valid);
        // An empty string is the validator's way of saying the value is fine.
        QCOMPARE(ReferForm::validateEmail(email).isEmpty(), valid);
        // All refused rows here share one message. An address left empty has another, which
        // emptyFormSendsNothing checks.
        if (!valid)
            QCOMPARE(ReferForm::validateEmail(email), QStringLiteral("Please enter a valid email address"));
    }

    // An empty expected message means the value passes. Both validators trim first: " A " counts
    // as one character and "  " as none.
    void nameAndPhoneRules_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("nameMessage");
        QTest::addColumn<QString>("phoneMessage");
        QTest::newRow("empty") << "  " << "" << "Please enter the person's name" << "Please enter the phone number";
        QTest::newRow("one letter") << " A " << "123456789" << "Name must be at least 2 characters" << "Please enter a valid phone number";
        // The phone rule counts characters, not digits. "12345 6789" has nine digits and a blank
        // inside, which makes ten and passes; in the next row the tenth character is a trailing
        // blank, which trimming removes, leaving nine.
        QTest::newRow("two letters, ten with a blank") << "Al" << "12345 6789" << "" << "";
        QTest::newRow("blank at the end does not count") << "Al" << "123456789 " << "" << "Please enter a valid phone number";
    }
    void nameAndPhoneRules()
    {
        QFETCH(QString, name);
        QFETCH(QString, phone);
        QFETCH(QString, nameMessage);
        QFETCH(QString, phoneMessage);
        // Both validators run on every row, so a row can pass one and fail the other, as the last
        // one does.
        QCOMPARE(ReferForm::validateName(name), nameMessage);
        QCOMPARE(ReferForm::validatePhone(phone), phoneMessage);
    }

    // An empty query, month or date switches that filter off, and those that are set must all
    // agree. The month is a plain number, the date is year-month-day. Expected names stand in the
    // order of the records.
    void historyFilters_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("none") << "" << "" << "" << QStringList{"Anita", "Dhanraj", "Ravi", "Unknown", "Late"};
        // Trimmed and compared without case, "an" is found at the start of Anita and in the middle
        // of Dhanraj.
        QTest::newRow("name, any case, spaces around") << "  AN " << "" << "" << QStringList{"Anita", "Dhanraj"};
        // Dhanraj's record is from March 2023 and the others from March 2024, so a month picks
        // that month out of every year.
        QTest::newRow("month 3, any year") << "" << "3" << "" << QStringList{"Anita", "Dhanraj", "Late"};
        // Anita's record is from 00:00:00 and Late's from 23:59:59 of the same day; both ends
        // belong to it.
        QTest::newRow("date: last second of the day") << "" << "" << "2024-03-05" << QStringList{"Anita", "Late"};
        // Each filter alone would match something: April has Ravi and 5 March has two records.
        // Together they leave nothing.
        QTest::newRow("month and date disagree") << "" << "4" << "2024-03-05" << QStringList{};
        // 23:30 on 3 April at one hour behind UTC is 00:30 on 4 April in UTC. The record is found
        // under the 4th, and the next row shows that the 3rd, the day as written, does not find
        // it.
        QTest::newRow("zone counts in UTC") << "" << "" << "2024-04-04" << QStringList{"Ravi"};
        QTest::newRow("not the day written") << "" << "" << "2024-04-03" << QStringList{};
        QTest::newRow("name and month") << "an" << "3" << "" << QStringList{"Anita", "Dhanraj"};
    }
    void historyFilters()
    {
        QFETCH(QString, query);
        QFETCH(QString, month);
        QFETCH(QString, date);
        QFETCH(QStringList, names);
        // The times come in three spellings: with a "T", with a blank between date and time, and
        // with a zone offset. Each has to be understood for its row to match.
        const QList<QJsonObject> records = {
            record("Anita", "2024-03-05T00:00:00"),
            record("Dhanraj", "2023-03-28 09:15:00"),
            record("Ravi", "2024-04-03T23:30:00-01:00"), // 4 April in UTC
            record(nullptr, ""),                         // no name, no date
            record("Late", "2024-03-05T23:59:59"),
        };
        // Gathered in input order and compared as a list, so a wrong record and a wrong order both
        // fail.
        QStringList kept;
        for (const QJsonObject &r : records)
            if (ReferralFilter::passes(r, query, month, date))
                kept.append(r.value("referee_name").toString(QStringLiteral("Unknown")));
        // The record with no date never passes a month or date filter.
        if (!month.isEmpty() || !date.isEmpty())
            QVERIFY(!kept.contains("Unknown"));
        QCOMPARE(kept, names);
    }

    // Ages are cut down to whole units, not rounded: 3 h 59 min is 14340 seconds and still reads
    // "3h ago", and 49 hours is two full days and an hour, so "2d ago". A negative age is a time
    // in the future, which reads "Just now".
    void historyLabel_data()
    {
        QTest::addColumn<qint64>("ageSeconds");
        QTest::addColumn<QString>("label");
        QTest::newRow("30 s") << 30LL << "Just now";
        QTest::newRow("5 min") << 300LL << "5m ago";
        QTest::newRow("3 h 59") << 3 * 3600LL + 59 * 60 << "3h ago";
        QTest::newRow("49 h") << 49 * 3600LL << "2d ago";
        QTest::newRow("tomorrow") << -86400LL << "Just now";
    }
    void historyLabel()
    {
        QFETCH(qint64, ageSeconds);
        QFETCH(QString, label);
        const QDateTime now = Clock::now();
        // The age is subtracted, so 300 gives a time five minutes before now and -86400 one a day
        // after it.
        QCOMPARE(RelativeTime::historyLabel(now.addSecs(-ageSeconds).toString(Qt::ISODate), now), label);
        // Text that cannot be read as a date is handed back as it came, so the card still has
        // something to show.
        QCOMPARE(RelativeTime::historyLabel(QStringLiteral("not a date"), now), QStringLiteral("not a date"));
    }

    // Follows one loaded history through search, month, date and clearing. The counters are total,
    // onboarded and pending, taken over the records the filters let through. They are read
    // straight after each change with no waiting, so filtering has to take effect within the call
    // that changes the bar.
    void historyScreen()
    {
        QJsonArray list;
        list.append(record("Anita", "2024-03-05T10:00:00", "onboarded"));
        list.append(record("Dhanraj", "2024-03-08T10:00:00", "pending"));
        // A status that is neither onboarded nor pending adds to the total alone: the search for
        // "zed" below expects 1, 0, 0.
        QJsonObject odd = record("Zed", "2024-02-01T10:00:00", "rejected");
        list.append(odd);
        QJsonObject late = record("Mira", "2024-03-09T10:00:00", "pending");
        // An onboarding date does not outweigh the status. The March filter below leaves Anita,
        // Dhanraj and Mira and expects 3, 1, 2, which only adds up with Mira among the pending.
        late.insert("onboarddate", "2024-03-10T09:00:00");
        list.append(late);
        // Without a status Kiran adds to the total alone. Of the five records, Anita is onboarded,
        // Dhanraj and Mira are pending, and Zed and Kiran are neither: 5, 1, 2.
        list.append(record("Kiran", "2024-01-20T10:00:00", nullptr));
        server->on("POST", kHistory, ScriptedServer::json(200, QJsonDocument(QJsonObject{{"success", true}, {"referrals", list}}).toJson()));

        Window w;
        auto *screen = new ReferHistoryScreen("42", "owner@example.in");
        w.nav->push(screen);
        w.window.show();
        // The screen loads by itself; the test makes no call for it, and the check below wants
        // exactly one request to have been sent.
        QVERIFY(waitUntil([&] { return screen->contentState() == "list"; }));
        QCOMPARE(screen->counters(), (QList<int>{5, 1, 2}));
        const auto sent = server->requestsTo(kHistory);
        QCOMPARE(sent.size(), 1);
        // The comparison covers the names, the decoded values and their order, so an extra or
        // moved field fails as well.
        QCOMPARE(sent[0].form().queryItems(QUrl::FullyDecoded),
                 (QList<QPair<QString, QString>>{{"user_id", "42"}, {"user_email", "owner@example.in"}}));
        QCOMPARE(sent[0].header("authorization"), QByteArray("Bearer tok-1"));
        TestTime::advance(20);
        tourSnapshot(w.window, "referral-history");

        // Filters follow the bar; counters follow the filters.
        screen->filterBar()->searchField()->setText("zed");
        QCOMPARE(screen->counters(), (QList<int>{1, 0, 0}));
        screen->filterBar()->searchField()->setText("nobody");
        // A history whose records are all filtered out has its own state, apart from the "empty"
        // that historyFailures expects when the answer holds no referrals.
        QCOMPARE(screen->contentState(), QStringLiteral("no-match"));
        // Pressing the page's own button has to empty the search box and bring the records back,
        // not just one of the two.
        QTest::mouseClick(screen->findChild<QPushButton *>("clearFiltersText"), Qt::LeftButton);
        QCOMPARE(screen->filterBar()->searchField()->text(), QString());
        QCOMPARE(screen->counters(), (QList<int>{5, 1, 2}));
        // The index is also the month's number, the entry before January taking index 0.
        screen->filterBar()->monthField()->setCurrentIndex(3); // March, as a person picks it
        // QComboBox emits activated() for a person's choice, not when code sets the index, so the
        // test sends it by hand.
        emit screen->filterBar()->monthField()->activated(3);
        QCOMPARE(screen->counters(), (QList<int>{3, 1, 2}));
        // A date picked in the picker shows in the box, with its close control.
        GlassDateField *date = screen->filterBar()->dateField();
        QTest::mouseClick(date, Qt::LeftButton);
        const auto open = GlassDialog::openOn(screen->filterBar());
        QCOMPARE(open.size(), 1);
        // Choosing the day only marks it in the calendar; the date reaches the box when OK is
        // pressed.
        open[0]->findChild<QCalendarWidget *>("glassDatePickerCalendar")->setSelectedDate(QDate(2024, 3, 8));
        QTest::mouseClick(open[0]->findChild<QWidget *>("glassDatePickerOk"), Qt::LeftButton);
        QCOMPARE(date->date(), QStringLiteral("2024-03-08"));
        QCOMPARE(date->textLayout().text, QStringLiteral("2024-03-08"));
        QVERIFY(date->clearButton()->isVisible());
        // March is still chosen, so month and date work together here: Dhanraj alone was referred
        // on 8 March, and he is pending.
        QCOMPARE(screen->counters(), (QList<int>{1, 0, 1}));
        // The box's own clear control takes away the date and nothing else. The counters go back
        // to March's 3, 1, 2 rather than to the full 5, 1, 2.
        QTest::mouseClick(date->clearButton(), Qt::LeftButton);
        QCOMPARE(date->textLayout().text, QStringLiteral("Select Date"));
        QVERIFY(!date->clearButton()->isVisible());
        QCOMPARE(screen->counters(), (QList<int>{3, 1, 2}));
        screen->clearFilters();
        // Accepts index 0 as well as -1, Qt's index for no selection, since either leaves the
        // month filter off.
        QCOMPARE(screen->filterBar()->monthField()->currentIndex() <= 0, true);
        QCOMPARE(screen->counters()[0], 5);
    }

    // An expected error ending in "*" gives just the start of the text. It is used for the answer
    // that is not JSON, where the words after the colon are not pinned down.
    void historyFailures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("state");
        // An accepted answer without a list is an empty history, not a failure; the next row, also
        // status 200, becomes an error because success is false.
        QTest::newRow("no referrals key") << 200 << QByteArray(R"({"success":true})") << "" << "empty";
        QTest::newRow("refused") << 200 << QByteArray(R"({"success":false})") << "Failed to load referral history" << "error";
        // Here the server's own words are shown. The 500 below comes with an empty body, so the
        // message is built from the status instead.
        QTest::newRow("429") << 429 << QByteArray(R"({"error":"Wait"})") << "Wait" << "error";
        QTest::newRow("500") << 500 << QByteArray() << "Failed to load referral history: 500" << "error";
        QTest::newRow("not JSON") << 200 << QByteArray("<html>") << "Error loading referral history: *" << "error";
    }
    void historyFailures()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, error);
        QFETCH(QString, state);
        server->on("POST", kHistory, ScriptedServer::json(status, body));
        auto *screen = new ReferHistoryScreen("42", "owner@example.in");
        // No navigator holds the screen here, so the test owns it. A failing QCOMPARE returns from
        // the function at once, and the pointer still deletes the screen then.
        std::unique_ptr<QWidget> owner(screen);
        screen->resize(600, 700);
        screen->show();
        QVERIFY(waitUntil([&] { return !screen->isLoading(); }));
        QCOMPARE(screen->contentState(), state);
        // Drops the "*" and compares what is left with the start of the message; the text itself
        // is printed on failure.
        if (error.endsWith('*'))
            QVERIFY2(screen->error().startsWith(error.chopped(1)), qPrintable(screen->error()));
        else
            QCOMPARE(screen->error(), error);
        // isVisibleTo leaves out whether the screen itself is showing and asks about the bar's own
        // state. With no records loaded, in the empty state as in the error state, filter bar and
        // refresh action both stay hidden.
        QCOMPARE(screen->filterBar()->isVisibleTo(screen), false);
        QCOMPARE(screen->refreshAction()->isVisibleTo(screen), false);
    }

    // On a phone-narrow window the date picker is whole: the dialog inside
    // the window, every day column and both month arrows in sight.
    void historyDatePickerFitsNarrowWindow_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("340") << 340;
        QTest::newRow("420") << 420;
        QTest::newRow("1366") << 1366;
    }
    void historyDatePickerFitsNarrowWindow()
    {
        QFETCH(int, width);
        QJsonArray list;
        list.append(record("Anita", "2024-03-05T10:00:00", "onboarded"));
        server->on("POST", kHistory,
                   ScriptedServer::json(200, QJsonDocument(QJsonObject{{"success", true}, {"referrals", list}}).toJson()));
        // The row's width goes to the whole window, and the dialog has to fit itself into that.
        Window w({width, 800});
        auto *screen = new ReferHistoryScreen("42", "owner@example.in");
        w.nav->push(screen);
        w.window.show();
        QVERIFY(waitUntil([&] { return screen->contentState() == "list"; }));
        QTest::mouseClick(screen->filterBar()->dateField(), Qt::LeftButton);
        const auto open = GlassDialog::openOn(screen->filterBar());
        QCOMPARE(open.size(), 1);
        TestTime::advance(20);
        auto *calendar = open[0]->findChild<QCalendarWidget *>("glassDatePickerCalendar");
        QVERIFY(calendar);
        const QRect inWindow = w.window.rect();
        // Gives a widget's rectangle in the window's coordinates, so that parts with different
        // parents can be compared with each other.
        auto seen = [&](const QWidget *part) {
            return QRect(part->mapTo(&w.window, QPoint(0, 0)), part->size());
        };
        // On failure the message is the card's right edge, which can be held against the row's
        // width.
        QVERIFY2(inWindow.contains(seen(open[0]->findChild<QWidget *>("glassDialogCard"))),
                 qPrintable(QString::number(seen(open[0]->findChild<QWidget *>("glassDialogCard")).right())));
        // What of the calendar its scroll area lets through.
        const QWidget *clip = open[0]->findChild<QWidget *>("glassDialogContent");
        // A part can lie within the window and still be cut off by the scroll area around it. What
        // a person sees is the overlap of the two, and the calendar and its arrows are held
        // against that.
        const QRect shown = seen(clip).intersected(inWindow);
        QVERIFY(shown.contains(seen(calendar)));
        QAbstractItemView *days = CalendarParts::days(calendar);
        QVERIFY(days);
        // One column for each day of the week. The cells of a table column share their width, so
        // one row speaks for all.
        for (int column = 0; column < 7; ++column) {
            const QRect cell = days->visualRect(days->model()->index(0, column));
            QVERIFY2(days->viewport()->rect().contains(cell), qPrintable(QString::number(column)));
            // Being in view is not enough: a squeezed cell would cut its number, so it must hold
            // two digits in the view's font.
            QVERIFY(cell.width() >= days->fontMetrics().horizontalAdvance("30"));
        }
        // The arrows are checked on their own, because they are separate parts that could be
        // pushed out while the day columns still fit.
        QVERIFY(shown.contains(seen(CalendarParts::nextMonth(calendar))));
        QVERIFY(shown.contains(seen(CalendarParts::previousMonth(calendar))));
    }

    // The first load's error: its Retry in the middle of the page.
    void historyRetryCentred()
    {
        // A failed first load leaves no list to show, so the error and its Retry take up the page.
        server->on("POST", kHistory, ScriptedServer::json(500, QByteArray()));
        Window w({420, 800});
        auto *screen = new ReferHistoryScreen("42", "owner@example.in");
        w.nav->push(screen);
        w.window.show();
        QVERIFY(waitUntil([&] { return screen->contentState() == "error"; }));
        TestTime::advance(20);
        auto *retry = screen->findChild<QWidget *>("retryButton");
        QVERIFY(retry && retry->isVisible());
        const QRect at(retry->mapTo(screen, QPoint(0, 0)), retry->size());
        // Two pixels of slack allow for rounding: on a screen 420 wide the middle is 210, and a
        // centre from 208 to 212 passes.
        QVERIFY2(qAbs(at.center().x() - screen->width() / 2) <= 2,
                 qPrintable(QStringLiteral("%1 of %2").arg(at.center().x()).arg(screen->width())));
    }

    void historySessionLoss()
    {
        // The history request is refused with 401, which has to end the session and not merely
        // show as a failed load.
        server->on("POST", kHistory, ScriptedServer::json(401, "{}"));
        // The spy must listen before the screen is made, or a signal sent early would go
        // uncounted. The wait below is for a count of exactly one.
        QSignalSpy lost(&SessionEvents::instance(), &SessionEvents::sessionLost);
        auto *screen = new ReferHistoryScreen("42", "owner@example.in");
        std::unique_ptr<QWidget> owner(screen);
        screen->show();
        QVERIFY(waitUntil([&] { return lost.count() == 1; }));
        // Losing the session also signs the user out, and the screen, still alive in this test,
        // keeps the reason as its error.
        QVERIFY(!AuthService::getCurrentUser());
        QCOMPARE(screen->error(), QStringLiteral("Session expired. Please login again."));
    }

    // A refresh supersedes a load still on its way: the earlier one's late
    // failure is dropped, whichever arrives last.
    void historyRefreshSupersedesEarlierLoad()
    {
        QJsonArray list;
        list.append(record("Anita", "2024-03-05T10:00:00", "onboarded"));
        const QByteArray body = QJsonDocument(QJsonObject{{"success", true}, {"referrals", list}}).toJson();
        int calls = 0;
        // The handler refers to body and calls by reference. Both are declared before owner, so
        // the screen that sends the requests is destroyed before they are.
        server->on("POST", kHistory, [&](const ScriptedServer::Request &) {
            ScriptedServer::Reply reply = ScriptedServer::json(200, body);
            // True for the first request alone, which gets no answer; the second one raises calls
            // to 2 and is served the list.
            reply.silent = ++calls == 1;
            return reply;
        });
        auto *screen = new ReferHistoryScreen("42", "owner@example.in");
        std::unique_ptr<QWidget> owner(screen);
        // Held without being awaited, so that a second load can start while this one is still
        // open.
        auto first = screen->loadReferralHistory();
        // The first request must have reached the server before the second is sent; otherwise the
        // silent reply could fall to the wrong one.
        QVERIFY(waitUntil([&] { return calls == 1; }));
        await(screen->loadReferralHistory()); // as Retry and refresh do
        QCOMPARE(screen->contentState(), QStringLiteral("list"));
        // Waits for the unanswered load to end in its failure. Without this the checks below would
        // run before the late result had any chance to overwrite the list.
        await(std::move(first));
        QCOMPARE(screen->contentState(), QStringLiteral("list"));
        QCOMPARE(screen->error(), QString());
        // The record of the second load is still counted, as one onboarded referral.
        QCOMPARE(screen->counters(), (QList<int>{1, 1, 0}));
    }

    // The submit button stays off while any of the submission's calls runs.
    void submitStaysOffWhileItsCallsRun()
    {
        Window w;
        auto *screen = new ReferScreen("42", "owner@example.in", "Owner Name");
        QList<bool> enabled;
        // Makes a handler that notes the button's state at the moment its request arrives and then
        // answers with the given text. The text is kept as a bare pointer, which is fine for the
        // string literals passed here because they last as long as the program.
        auto answer = [&](const char *json) {
            return [&enabled, screen, json](const ScriptedServer::Request &) {
                enabled.append(screen->submitButton()->isEnabled());
                return ScriptedServer::json(200, json);
            };
        };
        server->on("POST", kCheck, answer(R"({"success":true,"self_referral":false,"exists":false})"));
        server->on("POST", kSubmit, answer(R"({"success":true})"));
        server->on("POST", kMail, answer(R"({"success":true})"));
        submitForm(w, screen, "Asha Verma", "9811122233", "asha@fit.studio");
        // One entry for each call, so the three values also show that check, submit and mail were
        // each sent once.
        QCOMPARE(enabled, (QList<bool>{false, false, false}));
        // The button comes back on when the submission has ended, so another referral can follow.
        QVERIFY(screen->submitButton()->isEnabled());
        QVERIFY(!screen->isSubmitting());
    }

    // The check is answered with status 200 in every row and differs in its body; the other two
    // calls differ by status. cleared says whether the form is emptied, submits how many referrals
    // reach the server. A message ending in "*" gives just its start.
    void submitFlow_data()
    {
        QTest::addColumn<QByteArray>("check");
        QTest::addColumn<int>("submitStatus");
        QTest::addColumn<QByteArray>("submitBody");
        QTest::addColumn<int>("mailStatus");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("cleared");
        QTest::addColumn<int>("submits");
        const QByteArray fine = R"({"success":true,"self_referral":false,"exists":false})";
        QTest::newRow("recorded and mailed") << fine << 200 << QByteArray(R"({"success":true})") << 200
                                             << "Referral submitted successfully! An email has been sent to Asha Verma." << true << 1;
        // The referral is already recorded when the mail fails, so the form is emptied as after a
        // success and only the words differ.
        QTest::newRow("recorded, mail failed") << fine << 200 << QByteArray(R"({"success":true})") << 500
                                               << "Referral submitted successfully! We could not send the email at this time." << true << 1;
        // Both flags are set here, and referring oneself wins over a referral that exists.
        QTest::newRow("self first") << QByteArray(R"({"success":true,"self_referral":true,"exists":true})") << 200 << QByteArray() << 200
                                    << "You cannot refer yourself!" << false << 0;
        // Without a self_referral key the answer is taken as not referring oneself, and the exists
        // flag decides.
        QTest::newRow("exists") << QByteArray(R"({"success":true,"exists":true})") << 200 << QByteArray() << 200
                                << "Referral already exists" << false << 0;
        QTest::newRow("check refused") << QByteArray(R"({"success":false})") << 200 << QByteArray() << 200
                                       << "Unable to verify referral status. Please try again." << false << 0;
        // A missing success key is not the same as success being false: this row ends in the
        // general error, the one above in "Unable to verify".
        QTest::newRow("check without success") << QByteArray(R"({"exists":false})") << 200 << QByteArray() << 200
                                               << "Error submitting referral: *" << false << 0;
        // The text of the error key is shown as it came, and the fields stay filled so the person
        // can try again.
        QTest::newRow("submit 429") << fine << 429 << QByteArray(R"({"success":false,"error":"Slow down"})") << 200
                                    << "Slow down" << false << 1;
        QTest::newRow("submit not JSON") << fine << 500 << QByteArray("boom") << 200 << "Error submitting referral: *" << false << 1;
    }
    void submitFlow()
    {
        QFETCH(QByteArray, check);
        QFETCH(int, submitStatus);
        QFETCH(QByteArray, submitBody);
        QFETCH(int, mailStatus);
        QFETCH(QString, message);
        QFETCH(bool, cleared);
        QFETCH(int, submits);
        server->on("POST", kCheck, ScriptedServer::json(200, check));
        server->on("POST", kSubmit, ScriptedServer::json(submitStatus, submitBody));
        server->on("POST", kMail, ScriptedServer::json(mailStatus, R"({"success":true})"));
        Window w;
        auto *screen = new ReferScreen("42", "owner@example.in", "Owner Name");
        // The name has blanks around it and the phone one inside. Below, the name is expected
        // trimmed, while the phone goes to the check with its blank still there.
        submitForm(w, screen, "  Asha Verma ", "98111 22233", "asha+gym@fit.studio");
        // No field is marked: the values pass the form's rules in every row, so whatever goes
        // wrong comes from the calls.
        QCOMPARE(screen->fieldErrors(), (QStringList{"", "", ""}));
        QVERIFY(!screen->isSubmitting());
        // value(0) gives an empty string when nothing was shown, so the comparison fails cleanly
        // instead of reading past the end of a list.
        const QString shown = SnackBar::shown(&w.window).value(0);
        if (message.endsWith('*'))
            QVERIFY2(shown.startsWith(message.chopped(1)), qPrintable(shown));
        else
            QCOMPARE(shown, message);
        QCOMPARE(AppHarness::unseenSnackOn(&w.window, shown), QString());
        QCOMPARE(screen->nameField()->text().isEmpty(), cleared);
        // Expecting 0 proves that the check stopped the submission before anything was recorded.
        QCOMPARE(server->requestsTo(kSubmit).size(), submits);
        const auto checks = server->requestsTo(kCheck);
        QCOMPARE(checks.size(), 1);
        QCOMPARE(checks[0].form().queryItems(QUrl::FullyDecoded),
                 (QList<QPair<QString, QString>>{{"email", "asha+gym@fit.studio"}, {"phone", "98111 22233"},
                                                 {"referrer_email", "owner@example.in"}, {"referrer_id", "42"}}));
        // Rows stopped by the check have no submit request, and there would be no element 0 to
        // read.
        if (submits) {
            const QUrlQuery form = server->requestsTo(kSubmit)[0].form();
            QCOMPARE(form.queryItemValue("referee_name"), QStringLiteral("Asha Verma"));
            QCOMPARE(form.queryItemValue("referrer_name"), QStringLiteral("Owner Name"));
        }
        // The cleared rows are the ones that got as far as the mail, whether it succeeded or not.
        // Exactly one request is expected, so a failed mail is not tried again.
        if (cleared) {
            const auto mail = server->requestsTo(kMail);
            QCOMPARE(mail.size(), 1);
            // The mail call carries a JSON body, unlike the check and submit calls, which send
            // form fields.
            QCOMPARE(mail[0].json().value("referee_email").toString(), QStringLiteral("asha+gym@fit.studio"));
            QCOMPARE(mail[0].json().keys().size(), 5);
        }
    }

    // The failures a person meets by pressing Submit, in the program: each
    // said where it is seen, the fields kept; a lost session from any of the
    // three calls ends on the login screen.
    void submitFailuresAsAPersonMeetsThem_data()
    {
        // checkSilent makes the server leave the check unanswered, whatever its status column
        // says. In the signedOut rows the message is empty, since the screen that would show it
        // goes away with the session.
        QTest::addColumn<int>("checkStatus");
        QTest::addColumn<bool>("checkSilent");
        QTest::addColumn<int>("submitStatus");
        QTest::addColumn<int>("mailStatus");
        QTest::addColumn<QString>("message"); // "": none to check; ends in '*': its start
        QTest::addColumn<bool>("signedOut");
        QTest::addColumn<int>("submits");
        QTest::newRow("check 500") << 500 << false << 200 << 200 << "Failed to check referral status" << false << 0;
        QTest::newRow("check 429") << 429 << false << 200 << 200 << "Failed to check referral status" << false << 0;
        // The wording of a timeout is left open: any message will do, as long as there is one and
        // it can be seen.
        QTest::newRow("check times out") << 200 << true << 200 << 200 << "*" << false << 0;
        // 401 and 403 are treated alike at the check and at the submit: both end the session.
        QTest::newRow("check 401") << 401 << false << 200 << 200 << "" << true << 0;
        QTest::newRow("check 403") << 403 << false << 200 << 200 << "" << true << 0;
        QTest::newRow("submit 401") << 200 << false << 401 << 200 << "" << true << 1;
        QTest::newRow("submit 403") << 200 << false << 403 << 200 << "" << true << 1;
        // The referral is recorded; the screen has gone with the session before it could say so.
        QTest::newRow("mail 401") << 200 << false << 200 << 401 << "" << true << 1;
    }
    void submitFailuresAsAPersonMeetsThem()
    {
        QFETCH(int, checkStatus);
        QFETCH(bool, checkSilent);
        QFETCH(int, submitStatus);
        QFETCH(int, mailStatus);
        QFETCH(QString, message);
        QFETCH(bool, signedOut);
        QFETCH(int, submits);
        // AppHarness has its own server and sign-in, so the fixture's are let go before it is
        // built.
        server.reset();
        env.reset();
        AppHarness app({1280, 820});
        app.signIn(BusinessKind::Gym);
        // Gives the picture's request a definite answer, so that it plays no part in how the
        // submission turns out.
        app.server().on("GET", "/institute/image/refer_image.png", ScriptedServer::json(404, "{}"));
        ScriptedServer::Reply check = ScriptedServer::json(checkStatus, R"({"success":true,"self_referral":false,"exists":false})");
        check.silent = checkSilent;
        app.server().on("POST", kCheck, check);
        app.server().on("POST", kSubmit, ScriptedServer::json(submitStatus, R"({"success":true})"));
        app.server().on("POST", kMail, ScriptedServer::json(mailStatus, R"({"success":true})"));
        auto *screen = app.push(new ReferScreen("42", "owner@example.in", "Owner"));
        QVERIFY(app.waitFor([&] { return screen->imagePopup() != nullptr; }));
        // The popup is gone once closed, and the QPointer turns null at that moment; that is how
        // the wait below knows.
        QPointer<QWidget> popup = screen->imagePopup();
        // The chip can be pressed only after the popup has been up for a while, hence the longer
        // limit here. A popup that has vanished counts as not ready instead of being dereferenced.
        QVERIFY(app.waitFor([&] {
            auto *close = popup ? popup->findChild<QToolButton *>("closeChip") : nullptr;
            return close && close->isEnabled();
        }, 3000));
        app.click(popup->findChild<QToolButton *>("closeChip"));
        // The picture lies over the form, so it must be gone before the Submit button can be
        // pressed.
        QVERIFY(app.waitFor([&] { return popup.isNull(); }));
        // A lost session takes the screen away with it. From the press of Submit on, the raw
        // pointer may dangle, so the checks go through the guard.
        QPointer<ReferScreen> guard(screen);
        screen->nameField()->setText("Asha Verma");
        screen->phoneField()->setText("9811122233");
        screen->emailField()->setText("asha@fit.studio");
        // Presses the real button, whereas submitForm calls the submission directly; this covers
        // the way from the press to the first request as well.
        app.click(app.find<QWidget>("submitButton"));
        // Waits for the check to go out first. Before the press is handled isSubmitting() is still
        // false, and the next wait would pass too early.
        QVERIFY(app.waitFor([&] { return server_requests(app, kCheck) == 1; }));
        // Ends when the submission is over or the screen is gone. The long limit is for the
        // unanswered check, which has to run into its timeout.
        QVERIFY(app.waitFor([&] { return !guard || !guard->isSubmitting(); }, 31'000));
        app.settle();
        QCOMPARE(server_requests(app, kSubmit), submits);
        if (!message.isEmpty()) {
            // filter() keeps messages that merely contain the text, so the first hit is then
            // compared whole unless the row accepts any message.
            const QStringList said = message == QLatin1String("*") ? app.snacks() : app.snacks().filter(message);
            QVERIFY2(!said.isEmpty(), qPrintable(app.snacks().join(" | ")));
            if (message != QLatin1String("*"))
                QCOMPARE(said.first(), message);
            if (!signedOut)
                VERIFY_SNACK_SEEN(app, said.first());
        }
        if (signedOut) {
            // The user is dropped first and the login screen follows, so each gets a wait of its
            // own.
            QVERIFY(app.waitFor([&] { return !AuthService::getCurrentUser(); }));
            QVERIFY(app.waitFor([&] { return app.top() && app.top()->objectName() == QLatin1String("loginScreen"); }));
        } else {
            // After an ordinary failure the same screen is still alive and on top with its fields
            // filled, ready for another try.
            QVERIFY(guard);
            QCOMPARE(app.top(), guard.data());
            QCOMPARE(guard->nameField()->text(), QStringLiteral("Asha Verma"));
            QCOMPARE(guard->emailField()->text(), QStringLiteral("asha@fit.studio"));
        }
    }

    void emptyFormSendsNothing()
    {
        Window w;
        auto *screen = new ReferScreen("42", "owner@example.in", "");
        w.nav->push(screen);
        w.window.show();
        await(screen->submitReferral());
        // Name, phone, email: all three are reported together, not just the first one that fails.
        QCOMPARE(screen->fieldErrors(), (QStringList{"Please enter the person's name", "Please enter the phone number",
                                                     "Please enter the email address"}));
        // Opening the screen may already have asked for the picture, so other requests are
        // allowed; none may have gone to the check.
        QVERIFY(server->requests().isEmpty() || server->requestsTo(kCheck).isEmpty());
        TestTime::advance(20);
        tourSnapshot(w.window, "refer-form-errors");
    }

    // The form at a phone's, a tablet's, a laptop's and a wide screen's
    // width, and below 360: each field's label floats over its top edge when
    // the field holds text or the focus, whole, never cut by the card.
    // From the narrowest width the refer screen names, the counters, the
    // filter bar and the cards stay inside the window, and every text of the
    // month box, the date box and the steps' titles is whole.
    void historyFitsNarrowWindows_data()
    {
        QTest::addColumn<int>("width");
        QTest::addRow("340") << 340;
        QTest::addRow("420") << 420;
        QTest::addRow("1366") << 1366;
    }
    void historyFitsNarrowWindows()
    {
        QFETCH(int, width);
        QJsonArray list;
        // A long name stands on the first card, the one measured below, so that a name pushing the
        // layout wider would show.
        list.append(record("Anita Raghunathan Subramaniam", "2024-03-05T10:00:00", "onboarded"));
        for (const char *name : {"Dhanraj", "Kiran", "Mira"})
            list.append(record(name, "2024-03-08T10:00:00", "pending"));
        server->on("POST", kHistory, ScriptedServer::json(200, QJsonDocument(QJsonObject{{"success", true}, {"referrals", list}}).toJson()));
        Window w({width, 760});
        auto *screen = new ReferHistoryScreen("42", "owner@example.in");
        w.nav->push(screen);
        w.window.show();
        QVERIFY(waitUntil([&] { return screen->contentState() == "list"; }));
        TestTime::advance(20);
        QCoreApplication::processEvents();
        // Were the contents' minimum width larger than the window, the screen would come out wider
        // than the row asks.
        QCOMPARE(screen->width(), width);
        // QRect::right() is the last pixel inside the rectangle, so at a width of 340 a widget may
        // reach 339. Only the sides are checked, since the page may run on downwards.
        const auto inside = [&](QWidget *widget) {
            const QRect at(widget->mapTo(screen, QPoint(0, 0)), widget->size());
            return at.left() >= 0 && at.right() < screen->width();
        };
        for (QWidget *widget : screen->findChildren<GlassCard *>())
            if (widget->isVisible())
                QVERIFY2(inside(widget), qPrintable(QStringLiteral("%1 at %2 wide %3").arg(widget->metaObject()->className())
                                                        .arg(widget->mapTo(screen, QPoint(0, 0)).x()).arg(widget->width())));
        QVERIFY(inside(screen->filterBar()));
        auto *view = screen->findChild<QListView *>("referralList");
        QVERIFY(inside(view));
        {
            const QRect card = view->visualRect(view->model()->index(0, 0));
            // The cast is unchecked: it relies on the list using ReferralCardDelegate, and a
            // change of delegate must be followed here.
            const QRectF room = static_cast<ReferralCardDelegate *>(view->itemDelegate())->stepTitleRoom(card);
            // The titles are measured at 14 px bold, so this has to keep step with the type the
            // delegate draws them in.
            QFont font = view->font();
            font.setPixelSize(14);
            font.setWeight(QFont::Bold);
            for (const QString &title : {QStringLiteral("Step 1: Refer Complete"), QStringLiteral("Step 2: Onboard")})
                QVERIFY2(QFontMetrics(font).horizontalAdvance(title) <= int(room.width()),
                         qPrintable(QStringLiteral("%1 (%2) in %3").arg(title).arg(QFontMetrics(font).horizontalAdvance(title)).arg(room.width())));
        }
        // Each month the box can show, in the type it shows it in.
        QComboBox *month = screen->filterBar()->monthField();
        // Goes through every entry, not just the one showing, because the widest month name
        // decides whether the box is wide enough.
        for (int i = 0; i < month->count(); ++i) {
            const int room = screen->filterBar()->monthTextRoom().width();
            const int needs = month->fontMetrics().horizontalAdvance(month->itemText(i));
            QVERIFY2(needs <= room, qPrintable(QStringLiteral("%1 (%2) in %3").arg(month->itemText(i)).arg(needs).arg(room)));
        }
        // The date box without a date, and with one and its clear button.
        GlassDateField *date = screen->filterBar()->dateField();
        // Without a date the box shows its prompt and may use its full width; with one, the text
        // must end before the clear button begins.
        for (const QString &shown : {QString(), QStringLiteral("2024-12-28")}) {
            screen->filterBar()->setDate(shown);
            const GlassDateField::TextLayout layout = date->textLayout();
            QCOMPARE(layout.text, shown.isEmpty() ? QStringLiteral("Select Date") : shown);
            const qreal needs = QFontMetricsF(layout.font).horizontalAdvance(layout.text);
            QVERIFY2(needs <= layout.room.width(), qPrintable(QStringLiteral("%1 (%2) in %3").arg(layout.text).arg(needs).arg(layout.room.width())));
            QVERIFY(layout.room.left() >= 0 && layout.room.right() <= (shown.isEmpty() ? date->width() : date->clearButton()->x()));
            // Turns points into pixels at 96 to the inch: 9 pt is 12 px and 7.5 pt is 10 px. The
            // text may shrink to about 10 px and no further, the 9.99 leaving room for rounding.
            const qreal pixels = layout.font.pointSizeF() * 96 / 72;
            QVERIFY(pixels >= 9.99);
            if (width >= 420)
                QVERIFY(layout.mark && qAbs(pixels - 12) < 0.01); // room to spare: nothing gives way
        }
        // Takes the date away again so that the picture shows the page without a date filter.
        screen->filterBar()->setDate({});
        tourSnapshot(w.window, QStringLiteral("referral-history@%1").arg(width));
    }

    void formAtEveryWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("narrow");
        // Of these widths 340 alone lies below the limit of 360 and gets the narrow sizes.
        for (const int width : {340, 420, 760, 1280, 1920})
            QTest::addRow("%d", width) << width << (width < 360);
    }
    void formAtEveryWidth()
    {
        QFETCH(int, width);
        QFETCH(bool, narrow);
        server.reset();
        env.reset();
        AppHarness app({width, 860});
        app.signIn(BusinessKind::Gym);
        auto *screen = app.push(new ReferScreen("42", "owner@example.in", "Owner"));
        QVERIFY(app.waitFor([&] { return screen->imagePopup() != nullptr; }));
        QPointer<QWidget> popup = screen->imagePopup();
        QVERIFY(app.waitFor([&] {
            auto *close = popup->findChild<QToolButton *>("closeChip");
            return close && close->isEnabled() && close->isVisible();
        }));
        // Its card frosts the form: what lies behind it blurred, not seen through.
        auto *popupCard = popup->findChild<GlassCard *>();
        QVERIFY(popupCard);
        // Has the popup painted, because paintedBackdropBlur() tells of a painting that has taken
        // place.
        popup->grab();
        QVERIFY(popupCard->paintedBackdropBlur());
        QVERIFY(!popupCard->opaqueCover().isEmpty());
        app.click(popup->findChild<QToolButton *>("closeChip"));
        QVERIFY(app.waitFor([&] { return popup.isNull(); }));

        // The narrow sizes below 360, the regular ones from there.
        QCOMPARE(app.find<QWidget>("submitButton")->height(), narrow ? 48 : 52);
        QCOMPARE(screen->findChild<QWidget *>("referColumn")->parentWidget()->layout()->contentsMargins().left(), narrow ? 12 : 16);
        // The form card stands under the history button, as wide and from the same left edge.
        QWidget *history = app.find<QWidget>("historyButton");
        QWidget *card = app.find<QWidget>("referFormCard");
        // geometry() is relative to the parent, so comparing the left edges directly relies on
        // button and card sharing one parent.
        QCOMPARE(card->geometry().left(), history->geometry().left());
        QCOMPARE(card->width(), history->width());

        // Two fields filled, one with the focus, one left empty.
        screen->phoneField()->setText("9876543210");
        screen->emailField()->setText("asha@example.in");
        // A widget reports hasFocus() only while its window is the active one.
        app.window()->activateWindow();
        // The name field stays empty, so its label can float for no other reason than the focus.
        screen->nameField()->setFocus();
        QVERIFY(app.waitFor([&] { return screen->nameField()->hasFocus(); }));
        app.settle();
        const QList<QLabel *> labels = screen->findChildren<QLabel *>("glassFieldLabel");
        QCOMPARE(labels.size(), 3);
        for (QLabel *label : labels) {
            QVERIFY(label->isVisible());
            QWidget *host = label->parentWidget();
            // Whole inside what holds it, up to the card.
            const QRect at = label->geometry();
            QVERIFY2(host->rect().contains(at), qPrintable(QStringLiteral("%1: %2,%3 %4x%5 in %6x%7")
                                                               .arg(label->text()).arg(at.x()).arg(at.y()).arg(at.width())
                                                               .arg(at.height()).arg(host->width()).arg(host->height())));
            // A label narrower than its size hint would have its text cut, even if it lay wholly
            // inside its parent.
            QCOMPARE(label->width(), label->sizeHint().width());
        }
        // The floated ones stand over their field's top edge.
        for (QLineEdit *field : {screen->nameField(), screen->phoneField(), screen->emailField()}) {
            // Label and field are paired by the parent they share; the order in which findChildren
            // returns labels does not matter.
            QLabel *label = nullptr;
            for (QLabel *l : labels)
                if (l->parentWidget() == field->parentWidget())
                    label = l;
            QVERIFY(label);
            // The two checks together put the field's top edge between the label's top and bottom,
            // so the label straddles it.
            QVERIFY(label->geometry().top() < field->geometry().top());
            QVERIFY(label->geometry().bottom() > field->geometry().top());
        }
        tourSnapshot(*app.window(), QStringLiteral("refer-form@%1").arg(width));
    }

    // The picture holds the keyboard: keys reach no field under it, Escape
    // does nothing while the chip is hidden and closes it once the chip
    // shows, leaving the refer screen where it was.
    void pictureClosesOnEscapeOnceItsChipShows()
    {
        server.reset();
        env.reset();
        AppHarness app({1280, 720});
        app.signIn(BusinessKind::Gym);
        auto *screen = app.push(new ReferScreen("42", "owner@example.in", "Owner"));
        app.window()->activateWindow();
        // The short limits matter: the popup has to be caught while its chip is still hidden,
        // before the time is moved on by 2000 below.
        QVERIFY(app.waitFor([&] { return screen->imagePopup() != nullptr; }, 100));
        QPointer<QWidget> popup = screen->imagePopup();
        QVERIFY(app.waitFor([&] { return QApplication::focusWidget() == popup; }, 100));
        // Keys go to whichever widget has the focus, as a real keyboard's would. If the popup let
        // it slip to the form, "asha" would turn up in the name field.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("asha"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        app.settle();
        // The first Escape must leave the popup alive and in sight.
        QVERIFY(popup);
        VERIFY_SEEN(popup.data());
        QCOMPARE(screen->nameField()->text(), QString());
        // Tab would normally move on to the next widget; the focus has to stay on the popup.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), popup.data());
        app.advance(2000);
        QVERIFY(popup->findChild<QToolButton *>("closeChip")->isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(app.waitFor([&] { return popup.isNull(); }, 100));
        // The second Escape closes the picture alone and does not also leave the page under it.
        QCOMPARE(app.top(), screen);
    }

    void pictureCloseWaitsTwoSeconds()
    {
        // Emptied first on purpose: assigning a new TestEnv directly would build it while the old
        // one still existed. The host and sign-in belong to the environment and are set again,
        // while the server from init() stays in use.
        env.reset();
        env = std::make_unique<TestEnv>();
        env->setServiceHost(server->baseUrl());
        env->signIn(42, "owner@example.in", "gym", "tok-1");
        server->on("GET", "/institute/image/refer_image.png", ScriptedServer::json(404, "{}"));
        Window w;
        auto *screen = new ReferScreen("42", "owner@example.in", "Owner");
        w.nav->push(screen);
        w.window.show();
        QVERIFY(waitUntil([&] { return screen->imagePopup() != nullptr; }));
        QWidget *popup = screen->imagePopup();
        auto *close = popup->findChild<QToolButton *>("closeChip");
        QVERIFY(!close->isEnabled());
        // While it loads, a ring in the picture's 200 px box.
        auto *box = popup->findChild<QLabel *>("referralPicture");
        QCOMPARE(box->height(), 200);
        QVERIFY(popup->findChild<QWidget *>("referralPictureRing"));
        // Kept for comparison once the chip appears, to show that the card does not grow when it
        // does.
        const int cardHeight = box->parentWidget()->height();
        // A press outside the card must not dismiss the picture while the chip is still disabled.
        QTest::mouseClick(popup, Qt::LeftButton, {}, QPoint(5, 5)); // beside the card
        QVERIFY(popup->isVisible());
        // The 404 arrives while the popup is open: the words take the ring's place in the box, and
        // the ring must be gone, not just covered.
        QVERIFY(waitUntil([&] { return popup->findChild<QLabel *>("referralPictureWords") != nullptr; }));
        QLabel *words = popup->findChild<QLabel *>("referralPictureWords");
        QCOMPARE(words->text(), QStringLiteral("Image not found"));
        VERIFY_SEEN(words);
        QVERIFY(popup->findChild<QLabel *>("referralPictureError"));
        QVERIFY(!popup->findChild<QWidget *>("referralPictureRing"));
        QVERIFY(waitUntil([&] { return close->isEnabled() && close->isVisible(); }));
        // The chip fades in over 300 ms where its room already was.
        QPointer<QGraphicsOpacityEffect> fade = qobject_cast<QGraphicsOpacityEffect *>(close->graphicsEffect());
        QVERIFY(fade);
        // Read as soon as the chip is ready, while the fade is still under way; a wait before this
        // line would let it finish.
        QVERIFY(fade->opacity() < 1);
        QCOMPARE(box->parentWidget()->height(), cardHeight);
        QVERIFY(waitUntil([&] { return fade.isNull(); }));
        tourSnapshot(w.window, "refer-picture-popup");
        // Closing deletes the popup, so after the press its end is followed through this guard and
        // not the raw pointer.
        QPointer<QWidget> guard(popup);
        QTest::mouseClick(close, Qt::LeftButton);
        QVERIFY(waitUntil([&] { return guard.isNull(); }));
        tourSnapshot(w.window, "refer-screen");
    }
};

// The class carries Q_OBJECT and is declared in a source file, so its generated moc code has to be
// included after it.
TESSA_TEST_MAIN(TestReferrals)
#include "test_referrals.moc"
