#include "my_app.h"
#include "providers/user_data_provider.h"
#include "ui/screen_catalogue.h"
#include "services/auth_service.h"
#include "test_env.h"
#include "ui/navigator.h"
#include "ui/image_viewer.h"
#include "core/clock.h"
#include "core/heap_use.h"
#include "test_time.h"
#include "ui/session_end.h"
#include "ui/placeholder_page.h"
#include "test_main.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

namespace {
QWidget *page(const QString &name)
{
    auto *w = new QWidget;
    w->setObjectName(name);
    return w;
}
QStringList names(const Navigator &nav)
{
    QStringList out;
    for (auto *p : nav.pages())
        out << p->objectName();
    return out;
}
} // namespace

class TestNavigation : public QObject
{
    Q_OBJECT
private slots:
    void stackOperations()
    {
        Navigator nav;
        nav.push(page("a"));
        nav.push(page("b"));
        QPointer<QWidget> b = nav.top();
        nav.replace(page("c"));
        QCOMPARE(names(nav), (QStringList{"a", "c"}));
        QVERIFY(waitUntil([&] { return b.isNull(); })); // replaced pages are deleted
        nav.push(page("d"));
        QVERIFY(nav.pop());
        QCOMPARE(nav.top()->objectName(), QStringLiteral("c"));
        QPointer<QWidget> a = nav.pages().first();
        nav.resetTo(page("e"));
        QCOMPARE(names(nav), (QStringList{"e"}));
        QVERIFY(waitUntil([&] { return a.isNull(); }));
        QVERIFY(!nav.pop()); // the last page stays
        QCOMPARE(nav.depth(), 1);
    }

    // What pages left behind goes back to the system once the program has
    // been still a moment after the last page went, not on every page.
    void discardedPagesGiveTheHeapBackOnceStill()
    {
        TestEnv env;
        Navigator nav;
        nav.push(page("a"));
        nav.push(page("b"));
        TestTime::advance(2 * HeapUse::kStillMs);
        const int before = HeapUse::givenBack();
        QVERIFY(nav.pop());
        TestTime::advance(HeapUse::kStillMs / 2);
        nav.replace(page("c"));
        TestTime::advance(HeapUse::kStillMs - 10);
        QCOMPARE(HeapUse::givenBack(), before);
        TestTime::advance(20);
        QCOMPARE(HeapUse::givenBack(), before + 1);
        TestTime::advance(2 * HeapUse::kStillMs);
        QCOMPARE(HeapUse::givenBack(), before + 1);
        nav.resetTo(page("d"));
        TestTime::advance(HeapUse::kStillMs + 10);
        QCOMPARE(HeapUse::givenBack(), before + 2);
    }

    // Painting leaves its working memory as holes in the heap: it goes back
    // once nothing has painted for a moment, however many paints came before,
    // and not while something keeps painting.
    void paintingGivesTheHeapBackOnceStill()
    {
        TestEnv env;
        HeapUse::giveBackOnceDrawn(*qApp);
        HeapUse::giveBackOnceDrawn(*qApp); // once is enough
        QWidget window;
        window.resize(240, 120);
        window.show();
        TestTime::advance(2 * HeapUse::kStillMs);
        const int before = HeapUse::givenBack();
        TestTime::advance(2 * HeapUse::kStillMs);
        QCOMPARE(HeapUse::givenBack(), before);
        for (int frame = 0; frame < 3 * HeapUse::kStillMs / 100; ++frame) {
            window.repaint();
            TestTime::advance(100);
        }
        QCOMPARE(HeapUse::givenBack(), before);
        TestTime::advance(HeapUse::kStillMs - 150);
        QCOMPARE(HeapUse::givenBack(), before);
        TestTime::advance(100);
        QCOMPARE(HeapUse::givenBack(), before + 1);
        TestTime::advance(3 * HeapUse::kStillMs);
        QCOMPARE(HeapUse::givenBack(), before + 1);
    }

    // Closed pages' leftovers are let go of only once the first page is
    // alone again and the program still; a page above it keeps them.
    void settlesOnceBackAtTheFirstPage()
    {
        TestEnv env;
        Navigator nav;
        QSignalSpy settled(&nav, &Navigator::settledAtFirstPage);
        nav.push(page("a"));
        nav.push(page("b"));
        nav.push(page("c"));
        QVERIFY(nav.pop());
        TestTime::advance(HeapUse::kStillMs + 10);
        QCOMPARE(settled.size(), 0);
        const qint64 backAt = Clock::nowMs();
        QVERIFY(nav.pop());
        TestTime::advance(HeapUse::kStillMs - 10);
        QCOMPARE(settled.size(), 0);
        TestTime::advance(20);
        QCOMPARE(settled.size(), 1);
        // What the first page asked for since it came back is its own.
        QCOMPARE(settled.at(0).at(0).toLongLong(), backAt);
        // Gone back above it before the moment came: nothing.
        nav.push(page("d"));
        QVERIFY(nav.pop());
        nav.push(page("e"));
        TestTime::advance(HeapUse::kStillMs + 10);
        QCOMPARE(settled.size(), 1);
        nav.resetTo(page("f"));
        TestTime::advance(HeapUse::kStillMs + 10);
        QCOMPARE(settled.size(), 2);
    }

    // What only a prompt over the first page used is let go of once it has
    // gone and the program is still, as after a return; a prompt over a page
    // above the first leaves it to that page's return.
    void settlesOnceAnOverlayOverTheFirstPageGoes()
    {
        TestEnv env;
        Navigator nav;
        nav.resize(240, 120);
        nav.show();
        QSignalSpy settled(&nav, &Navigator::settledAtFirstPage);
        nav.push(page("a"));
        TestTime::advance(HeapUse::kStillMs + 10);
        QCOMPARE(settled.size(), 0);
        auto *overlay = new ModalOverlay(nav.top());
        overlay->present();
        TestTime::advance(HeapUse::kStillMs + 10);
        QCOMPARE(settled.size(), 0);
        overlay->finish();
        TestTime::advance(HeapUse::kStillMs - 10);
        QCOMPARE(settled.size(), 0);
        TestTime::advance(20);
        QCOMPARE(settled.size(), 1);
        nav.push(page("b"));
        auto *above = new ModalOverlay(nav.top());
        above->present();
        above->finish();
        TestTime::advance(HeapUse::kStillMs + 10);
        QCOMPARE(settled.size(), 1);
    }

    void currentAndMounted()
    {
        Navigator nav;
        nav.push(page("a"));
        auto *child = new QLabel(nav.top());
        QVERIFY(Navigator::isCurrent(child));
        QCOMPARE(Navigator::of(child), &nav);
        nav.push(page("b"));
        QVERIFY(!Navigator::isCurrent(child));
        QVERIFY(Navigator::isMounted(child));
        nav.resetTo(page("c"));
        QVERIFY(!Navigator::isMounted(nav.pages().value(0) == nav.top() ? child : nullptr));
    }

    void theFourteenNamedRoutesOpenTheirScreens()
    {
        const QStringList expected{"/home", "/login", "/institute-dashboard", "/gym-dashboard", "/library-dashboard",
                                   "/hotel-dashboard-overview", "/showstudent", "/seestudent", "/expensee", "/edit_student",
                                   "/student_fees_create", "/student_visitor_form", "/fees_reminder_list", "/gym_expensee"};
        TestEnv env;
        Navigator nav;
        for (const QString &route : expected) {
            const ScreenEntry *entry = ScreenCatalogue::findRoute(route);
            QVERIFY2(entry, qPrintable(route));
            QVERIFY2(nav.pushNamed(route), qPrintable(route));
            QCOMPARE(Navigator::routeNameOf(nav.top()), route);
            // Screens not in this build yet name themselves.
            if (auto *placeholder = qobject_cast<PlaceholderPage *>(nav.top()))
                QCOMPARE(placeholder->screenName(), entry->name);
            else
                QVERIFY2(entry->make, qPrintable(route));
        }
        QVERIFY(!nav.pushNamed("/no-such-route"));
        QCOMPARE(ScreenCatalogue::findRoute("/seestudent")->name, QStringLiteral("SeeStudentScreen"));
    }

    void sessionLossLeavesOnlyLogin()
    {
        TestEnv env;
        MyApp app;
        Navigator *nav = app.navigator();
        nav->pushNamed("/gym-dashboard");
        nav->pushNamed("/gym_expensee");
        QVERIFY(nav->depth() >= 3);
        emit SessionEvents::instance().sessionLost();
        QCOMPARE(nav->depth(), 1);
        QCOMPARE(Navigator::routeNameOf(nav->top()), QStringLiteral("/login"));
        QPointer<QWidget> login = nav->top();
        emit SessionEvents::instance().sessionLost(); // already there: left as is
        QCOMPARE(nav->top(), login.data());
    }

    void forceLogoutResetsTheStack()
    {
        TestEnv env;
        env.signIn(3, "a@b.c", "library", "tok");
        MyApp app;
        Navigator *nav = app.navigator();
        nav->resetToNamed("/library-dashboard");
        nav->pushNamed("/expensee");
        QPointer<QWidget> screen = nav->top();
        await(SessionEnd::logoutAndShowLogin(screen));
        QVERIFY(!AuthService::getCurrentUser());
        QCOMPARE(nav->depth(), 1);
        QCOMPARE(Navigator::routeNameOf(nav->top()), QStringLiteral("/login"));
    }

    void forceLogoutFromGoneScreenNavigatesNowhere()
    {
        TestEnv env;
        env.signIn(3, "a@b.c", "library", "tok");
        MyApp app;
        Navigator *nav = app.navigator();
        nav->resetToNamed("/library-dashboard");
        nav->pushNamed("/expensee");
        QPointer<QWidget> screen = nav->top();
        nav->pop();
        await(SessionEnd::logoutAndShowLogin(screen));
        QVERIFY(!AuthService::getCurrentUser());
        QCOMPARE(Navigator::routeNameOf(nav->top()), QStringLiteral("/library-dashboard"));
    }

    void oneProviderPerRun()
    {
        TestEnv env;
        MyApp app;
        UserDataProvider *first = &UserDataProvider::instance();
        QCOMPARE(&UserDataProvider::instance(), first);
    }
};

TESSA_TEST_MAIN(TestNavigation)
#include "test_navigation.moc"
