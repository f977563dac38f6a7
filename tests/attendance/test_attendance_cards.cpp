// The attendance cards of gym and library members and of the hotel's staff,
// over real widgets and real HTTP: a mark carries the time of its click
// (not of the screen's opening), the statuses each kind marks with, one mark
// at a time within its time limit, the search where each kind does it, a
// day's or a mode's late answer dropped, a failed load shown with Retry and
// never as nobody, the daily and monthly review, and the columns at the
// widths the screens are used at.
#include "test_main.h"
#include "test_pictures.h"
#include "app_harness.h"
#include "attendance_world.h"
#include "business_kind_metatype.h"
#include "scripted_server.h"
#include "fault_proxy.h"

#include "core/clock.h"
#include "net/api_errors.h"
#include "screens/attendance/attendance_uses.h"
#include "services/user_data_store.h"
#include "store/record_kinds.h"
#include "store/record_shapes.h"
#include "screens/attendance/attendance_card_pages.h"
#include "ui/calendar_parts.h"
#include "ui/lists/list_states.h"
#include "ui/records/record_hub.h"
#include "ui/shell/company_logo.h"
#include "ui/shell/shell_menu.h"
#include "ui/theme.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QPointer>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QScrollBar>
#include <QTableView>
#include <QToolButton>
#include <QWheelEvent>

namespace {

namespace CardKinds = tessa::backend::RecordKinds;
using AttendanceWorld::clockNow;

// Who a kind marks and where the stand-in keeps the marks.
struct Roll
{
    QString markScreen, viewScreen, peopleKind, nameKey, markKind, personKey, dayPath, markPath, peoplePath;
};

// Gathers what differs between the kinds, so one test body can run a data row for each. Institute
// shares the gym's values. The switch has no default label, which lets a compiler that warns about
// unhandled enum values name a kind added later; a value outside the enum reaches outOfRange
// below.
Roll rollOf(BusinessKind kind)
{
    switch (kind) {
    case BusinessKind::Library:
        return {"LibraryMemberAttendanceScreen", "LibraryAttendanceViewScreen", CardKinds::libraryMember, "member_name",
                "library_member_attendance", "member_id", "/institute/get_library_attendance",
                "/institute/mark_library_attendance", "/institute/get_library_members_api1"};
    case BusinessKind::Hotel:
        // In the store the hotel's people are employee records and their marks carry employee_id,
        // while the scripted answers of the hotel's calls further down use staff_id. A test that
        // writes records needs personKey; a test that writes an answer needs the answer's own key.
        return {"HotelStaffAttendanceScreen", "StaffAttendanceViewScreen", tessa::backend::RecordShapes::employee().kind,
                "employee_name", CardKinds::employeeAttendance, "employee_id", "/institute/get_staff_attendance",
                "/institute/mark_staff_attendance", "/institute/hotel_staff_change_mobile1"};
    case BusinessKind::Gym:
    case BusinessKind::Institute:
        return {"MemberAttendanceScreen", "MemberAttendanceViewScreen", CardKinds::gymMember, "member_name",
                "gym_member_attendance", "member_id", "/institute/get_attendance", "/institute/mark_attendance",
                "/institute/get_members1"};
    }
    BusinessKinds::outOfRange(kind);
}

// A signed-in account of a kind on the stand-in with two people, Kiran and Lata.
struct TwoPeople
{
    explicit TwoPeople(BusinessKind k) : kind(k), roll(rollOf(k)), app({1280, 820}, AppHarness::Backend::StandIn)
    {
        app.signIn(kind);
        kiran = AttendanceWorld::addPerson(app, kind, roll.peopleKind, {{roll.nameKey, "Kiran"}});
        lata = AttendanceWorld::addPerson(app, kind, roll.peopleKind, {{roll.nameKey, "Lata"}});
    }
    QHash<QString, QJsonObject> marksOf(qint64 person)
    {
        return AttendanceWorld::storedMarks(app, kind, roll.markKind, roll.personKey, person);
    }
    // Members are initialised in the order declared here, whatever order the constructor's list
    // has. The harness comes after the kind and the roll, and the two ids are set last, in the
    // constructor's body, once the harness can reach the store.
    BusinessKind kind;
    Roll roll;
    AppHarness app;
    // Ids given by the store; addPerson gives 0 when the insert yields no id. The pages name
    // people by strings, so tests pass these through QString::number.
    qint64 kiran = 0, lata = 0;
};

// The common wait condition for a settled list: loading is over, the content is in view rather
// than an error or empty state, and exactly this many cards are there. A null page gives false, so
// a wait on it runs out instead of crashing. It does not cover the day's marks; tests that read a
// status wait for dayKnown() as well.
bool cardsReady(AttendanceCardsPage *page, int rows)
{
    return page && !page->isLoading() && page->states()->showsContent() && page->cards()->rowCount() == rows;
}

// Presses a card's status button as the pointer does.
bool press(AppHarness &app, RollCallPage *page, const QString &personId, const QString &status)
{
    // The press goes through the grid's viewport as a mouse event at the button's painted place,
    // so the hit test of the grid is exercised and not only the page's slot. True means the click
    // was delivered, not that a mark was sent: while another mark runs, the click still returns
    // true and sends nothing.
    AttendanceCardGrid *grid = page->grid();
    // Lays the cards out now, since positions asked for after a model change or a resize could
    // otherwise come from the layout before it.
    grid->doItemsLayout();
    // A negative row means the person is not among the cards shown, for example because a search
    // narrowed them away.
    const int row = grid->cards()->rowOf(personId);
    if (row < 0)
        return false;
    // A card below the fold has its button outside the viewport, where a click would miss. The
    // button's centre is read only after the scroll has settled, because scrolling moves it.
    grid->scrollTo(grid->cards()->index(row));
    app.settle();
    const QPoint at = grid->buttonCentre(personId, status);
    // A null point stands for a status the card has no button for, such as "late" on the hotel's
    // cards. The second check refuses a button that is still out of view after the scroll.
    if (at.isNull() || !grid->viewport()->rect().contains(at))
        return false;
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    return true;
}

// Picks a day in the page's date picker, as a person does.
bool pickInDialog(AppHarness &app, QAbstractButton *opener, const QDate &day)
{
    // The click returns with the dialog open, so the rest of the function can work inside it.
    // Choosing a day only starts a load: callers wait afterwards for the page's date and for its
    // marks to be known.
    app.click(opener);
    // Found by object name, so renaming the calendar in the page breaks this helper and the picker
    // tests with it.
    auto *calendar = app.find<QCalendarWidget>(QStringLiteral("attendanceCalendar"));
    if (!calendar || !calendar->isVisible())
        return false;
    // The day is set through the widget's API, not by clicking a cell. The page is told only by
    // the OK button below, so the selection alone does not change the day it shows.
    calendar->setSelectedDate(day);
    // The buttons are looked for under the calendar's own parent, which needs the calendar and the
    // button box to live in the same container.
    auto *buttons = calendar->parentWidget()->findChild<QDialogButtonBox *>();
    if (!buttons)
        return false;
    app.click(buttons->button(QDialogButtonBox::Ok));
    return true;
}

// How far a colour is from another, channel by channel at most.
int colourDistance(const QColor &a, const QColor &b)
{
    // The largest of the three channel differences; alpha plays no part. From 1A2A3A to 4A6FA5 the
    // channels differ by 48, 69 and 107, so the distance is 107. A bound of 24 therefore allows
    // each channel to be off by up to 23, which leaves room for blending without accepting another
    // hue.
    return qMax(qAbs(a.red() - b.red()), qMax(qAbs(a.green() - b.green()), qAbs(a.blue() - b.blue())));
}

// Reads the menu from the hub's profile, in its order, without opening the drawer. It tells which
// entries are configured; what is drawn of them is checked through drawnLogout and
// ShellMenu::arrange.
QStringList menuTitles(const RecordHubScreen *hub)
{
    QStringList titles;
    for (const MenuEntry &e : hub->profile().menu)
        titles.append(e.title);
    return titles;
}

// The text comes from the delegate's wholeText, whose parts stand on lines of their own, so tests
// look for "\nLate" to match the start of a line. It is not what was painted: a name cut with an
// ellipsis is still whole here. An unknown person gives an empty string.
QString cardText(AttendanceCardsPage *page, const QString &personId)
{
    const int row = page->cards()->rowOf(personId);
    return row < 0 ? QString() : page->grid()->delegate()->wholeText(page->cards()->index(row));
}

} // namespace

class RollCallOnStandIn : public QObject
{
    Q_OBJECT
private slots:
    // QTest calls this once, before the first test of the class. The application's theme is in
    // place before a widget is built, which matters to tests that measure sizes, colours or cut
    // words.
    void initTestCase() { Theme::apply(*qApp); }

    // A present mark for today carries the time of its click, read when the
    // person clicks and not when the screen opened: two clicks a minute and
    // more apart store their own times. Absent and late carry none; a second
    // mark of the day replaces the first; the success words name the status
    // as sent and the person, where the user looks.
    void markCarriesClickTime_data()
    {
        // Each row is streamed in the order of these columns. BusinessKind can be a column type
        // because of business_kind_metatype.h; without the registration the value could not be
        // stored in a row and fetched again.
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("other"); // the second status the kind marks with
        QTest::newRow("gym") << BusinessKind::Gym << "late";
        QTest::newRow("library") << BusinessKind::Library << "late";
        QTest::newRow("hotel") << BusinessKind::Hotel << "absent";
    }
    void markCarriesClickTime()
    {
        // Moves the clock between opening, first click and second click, and expects each stored
        // time to equal the clock read just before its press. The last part replaces a timed mark
        // by one without a time, which goes through a confirmation.
        QFETCH(BusinessKind, kind);
        QFETCH(QString, other);
        TwoPeople world(kind);
        AppHarness &app = world.app;
        const qint64 kiran = world.kiran, lata = world.lata;
        auto *page = app.open<RollCallPage>(world.roll.markScreen, kind);
        QVERIFY(page);
        // Kept to prove later that the stored time is not this one.
        const QString opened = clockNow();
        QVERIFY(app.waitFor([&] { return cardsReady(page, 2); }));
        // The hotel says "staff" for any number, the others "members" for two and "member" for
        // one, as the search test below shows.
        QCOMPARE(page->stripRight()->text(), QString("Total: 2 %1").arg(kind == BusinessKind::Hotel ? "staff" : "members"));
        // The expected text is built with the C locale, so month names do not follow the language
        // of the machine that runs the test.
        QCOMPARE(page->stripLeft()->text(), "Date: " + QLocale::c().toString(AttendanceWorld::today(), "MMM dd, yyyy"));

        // In milliseconds: a page opened at 10:00:00 has its first click at 10:01:35. The gap is
        // far above the one-second resolution of the stored time, so the two readings cannot fall
        // into the same second.
        app.advance(95'000);
        const QString first = clockNow();
        // Makes sure the clock really moved. If it had not, a page that sent its opening time
        // would pass the comparison below.
        QVERIFY(first != opened);
        QVERIFY(press(app, page, QString::number(kiran), "present"));
        // The store's marks are looked up by this ISO form of the date, the same form the date
        // field is stored in.
        const QString today = AttendanceWorld::today().toString(Qt::ISODate);
        // Two things are waited for, because the record is in the store before the answer reaches
        // the page. Pressing again while isMarking() is still true would send nothing.
        QVERIFY(app.waitFor([&] {
            return world.marksOf(kiran).contains(today) && !page->isMarking();
        }));
        // Read from the store, so the check covers what the request carried and not what the page
        // believes it sent.
        QCOMPARE(world.marksOf(kiran).value(today).value("check_in_time").toString(),
                 first);
        VERIFY_SNACK_SEEN(app, "Attendance marked as present for Kiran");
        QCOMPARE(page->cards()->markOf(QString::number(kiran)).status, QString("present"));

        // A further 61 seconds, so the second time also differs in its minutes: 10:01:35 is
        // followed by 10:02:36.
        app.advance(61'000);
        const QString second = clockNow();
        QVERIFY(press(app, page, QString::number(lata), "present"));
        QVERIFY(app.waitFor([&] {
            return world.marksOf(lata).contains(today) && !page->isMarking();
        }));
        // The second person's record must hold the later time. A page that read the clock once and
        // kept it would store the first time here as well.
        QCOMPARE(world.marksOf(lata).value(today).value("check_in_time").toString(),
                 second);
        QVERIFY(second != first);

        // The kind's other status replaces the day's mark, without a time,
        // once the user agreed to let the time go.
        QVERIFY(press(app, page, QString::number(lata), other));
        // Pressing another status over a mark that has a stored time opens a question first;
        // nothing is replaced until "replaceStored" is clicked.
        QVERIFY(app.waitFor([&] { return app.find<QWidget>("replaceStored") != nullptr; }));
        app.click(app.find<QWidget>("replaceStored"));
        // Here the card is the condition, since the store already held a mark for today before
        // this press and its presence alone would prove nothing.
        QVERIFY(app.waitFor([&] { return page->cards()->markOf(QString::number(lata)).status == other && !page->isMarking(); }));
        const auto lataMarks = world.marksOf(lata);
        // The day still has a single entry for this person: the change of status took the place of
        // the earlier mark.
        QCOMPARE(lataMarks.size(), 1);
        QCOMPARE(lataMarks.value(today).value("status").toString(), other);
        // An absent key and an empty string both read as an empty string here, so either way of
        // storing "no time" is accepted.
        QCOMPARE(lataMarks.value(today).value("check_in_time").toString(), QString());
        VERIFY_SNACK_SEEN(app, QString("Attendance marked as %1 for Lata").arg(other));
    }

    // A mark whose answer was lost may be stored: the day is read again, so
    // the card shows what is stored and the next press of another status
    // names the stored time before replacing it. One mark for the day.
    void markWhoseAnswerIsLost_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("other");
        QTest::newRow("gym") << BusinessKind::Gym << "late";
        QTest::newRow("library") << BusinessKind::Library << "late";
        QTest::newRow("hotel") << BusinessKind::Hotel << "absent";
    }
    void markWhoseAnswerIsLost()
    {
        // The proxy lets the request reach the back end and cuts the answer, so the mark is stored
        // while the page has no confirmation. The test follows how the page recovers: it reports
        // the lost answer, reads the day again, and treats the mark it finds as stored.
        QFETCH(BusinessKind, kind);
        QFETCH(QString, other);
        TwoPeople world(kind);
        AppHarness &app = world.app;
        FaultProxy proxy(app.standIn().backend->baseUrl());
        QVERIFY(proxy.listen());
        // Switched after the sign-in done by TwoPeople and before the page opens, so the page's
        // calls run through the proxy. The test's own look at the store goes around it and sees
        // what the back end really keeps.
        app.env.setServiceHost(proxy.baseUrl());
        auto *page = app.open<RollCallPage>(world.roll.markScreen, kind);
        QVERIFY(page);
        QVERIFY(app.waitFor([&] { return cardsReady(page, 2); }));
        const QString kiran = QString::number(world.kiran);
        const QString today = AttendanceWorld::today().toString(Qt::ISODate);

        // Armed once the page has loaded and limited to the marking path, so the list and the
        // marks of the first load come through untouched.
        proxy.dropFirstAnswer("POST", world.roll.markPath);
        QVERIFY(press(app, page, kiran, "present"));
        // The count of cut answers shows that the fault really happened; without it the test could
        // pass on an ordinary, answered mark.
        QVERIFY(app.waitFor([&] { return proxy.cutCount() == 1 && !page->isMarking(); }));
        // Gives the page time to read the day again after the failure, which the card's status
        // below depends on.
        app.settle();
        // The request arrived although its answer did not: one mark is stored, from a single
        // press.
        QCOMPARE(world.marksOf(world.kiran).size(), 1);
        // The snack bars are joined and searched for the shared text, so the check holds if the
        // page puts other words around it.
        QVERIFY2(app.snacks().join('\n').contains(FailureTexts().answerLost), qPrintable(app.snacks().join('\n')));
        QCOMPARE(page->cards()->markOf(kiran).status, QString("present")); // read again: stored

        // The page learned of the stored mark only by reading the day again. That knowledge is
        // what makes it ask before replacing, where an unmarked card would send at once.
        QVERIFY(press(app, page, kiran, other));
        QVERIFY(app.waitFor([&] { return app.find<QWidget>("replaceStored") != nullptr; }));
        // This time the stored mark is kept, so the refusing branch of the question is covered;
        // markCarriesClickTime takes the other one.
        app.click(app.find<QWidget>("keepStored"));
        app.settle();
        const auto marks = world.marksOf(world.kiran);
        QCOMPARE(marks.size(), 1);
        // Still "present": opening the question and declining it changed nothing in the store.
        QCOMPARE(marks.value(today).value("status").toString(), QString("present"));
    }

    // Another day is picked in the calendar (nothing after today): its marks
    // load, and a present mark for it carries no time, since the time of a
    // past day is not the time of the click.
    void pastDayMarkedWithoutTime()
    {
        AppHarness app({1280, 820}, AppHarness::Backend::StandIn);
        app.signIn(BusinessKind::Gym);
        const Roll roll = rollOf(BusinessKind::Gym);
        const qint64 kiran = AttendanceWorld::addPerson(app, BusinessKind::Gym, roll.peopleKind, {{roll.nameKey, "Kiran"}});
        auto *page = app.open<RollCallPage>(roll.markScreen, BusinessKind::Gym);
        QVERIFY(app.waitFor([&] { return cardsReady(page, 1); }));
        // Two days back, so the day cannot be taken for today, and no mark exists on it yet.
        const QDate day = AttendanceWorld::today().addDays(-2);
        QVERIFY(pickInDialog(app, page->calendarButton(), day));
        // The date changes before the marks of that day arrive. Waiting for dayKnown() too keeps
        // the press from acting on a day whose marks are still on their way.
        QVERIFY(app.waitFor([&] { return page->date() == day && page->cards()->dayKnown(); }));
        QVERIFY(page->stripLeft()->text().endsWith(QLocale::c().toString(day, "MMM dd, yyyy")));
        QVERIFY(press(app, page, QString::number(kiran), "present"));
        // The card must show a mark as well, because isMarking() is also false before a mark has
        // begun.
        QVERIFY(app.waitFor([&] { return !page->isMarking() && page->cards()->markOf(QString::number(kiran)).isMarked(); }));
        // Looked up under the picked day and not under today. If the mark had gone to another
        // date, value() would give an empty object and the status check would fail first.
        const QJsonObject stored =
            AttendanceWorld::storedMarks(app, BusinessKind::Gym, roll.markKind, roll.personKey, kiran).value(day.toString(Qt::ISODate));
        QCOMPARE(stored.value("status").toString(), QString("present"));
        QCOMPARE(stored.value("check_in_time").toString(), QString());
        // The calendar offers nothing after today.
        app.click(page->calendarButton());
        // The dialog is opened a second time only to read its range: from 1 January 2020 up to
        // today, both included.
        auto *calendar = app.find<QCalendarWidget>(QStringLiteral("attendanceCalendar"));
        QVERIFY(calendar);
        QCOMPARE(calendar->maximumDate(), AttendanceWorld::today());
        QCOMPARE(calendar->minimumDate(), QDate(2020, 1, 1));
    }

    // The members' search goes to the back end, which narrows the list;
    // nothing found says what was searched, and Clear Search brings everyone
    // back. The hotel's staff call narrows nothing: the page searches names.
    void searchWhereTheKindDoesIt_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<bool>("onServer");
        QTest::newRow("gym") << BusinessKind::Gym << true;
        QTest::newRow("library") << BusinessKind::Library << true;
        QTest::newRow("hotel") << BusinessKind::Hotel << false;
    }
    void searchWhereTheKindDoesIt()
    {
        // Runs the same steps for a kind that searches on the back end and for one that searches
        // in the page, since the user should see the same in both. Which requests are sent is
        // checked in searchSent.
        QFETCH(BusinessKind, kind);
        QFETCH(bool, onServer);
        const Roll roll = rollOf(kind);
        AppHarness app({1280, 820}, AppHarness::Backend::StandIn);
        app.signIn(kind);
        const qint64 kiran = AttendanceWorld::addPerson(app, kind, roll.peopleKind, {{roll.nameKey, "Kiran Rao"}});
        AttendanceWorld::addPerson(app, kind, roll.peopleKind, {{roll.nameKey, "Lata Iyer"}});
        auto *page = app.open<RollCallPage>(roll.markScreen, kind);
        QVERIFY(app.waitFor([&] { return cardsReady(page, 2); }));
        // The blanks around the word are deliberate input: appliedSearch() must come out as "kir",
        // so the page trims before it searches.
        app.type(page->searchField(), "  kir ");
        app.settle();
        QCOMPARE(page->cards()->rowCount(), 2); // typing alone narrows nothing
        // Return submits the search here and the search button does so further down, which covers
        // both ways in.
        QTest::keyClick(page->searchField(), Qt::Key_Return);
        QVERIFY(app.waitFor([&] { return cardsReady(page, 1); }));
        QCOMPARE(page->cards()->personAt(0).id, QString::number(kiran));
        QCOMPARE(page->appliedSearch(), QString("kir"));
        // One person found gives the singular "member", while the hotel's word stays "staff".
        QCOMPARE(page->stripRight()->text(), QString("Total: 1 %1").arg(kind == BusinessKind::Hotel ? "staff" : "member"));
        // The day's marks are there for the one shown.
        QVERIFY(page->cards()->dayKnown());

        // The text typed replaces what stood in the field, as the message below names "zz" alone.
        // The new search also starts from everyone and not from the one card left by the last
        // search.
        app.type(page->searchField(), "zz");
        app.click(page->searchButton());
        // An empty result is not ready in the sense of cardsReady, which asks for content in view,
        // so the wait is for the empty state's words.
        QVERIFY(app.waitFor([&] { return !page->isLoading() && !page->states()->emptyText().isEmpty(); }));
        const QString nobody = kind == BusinessKind::Hotel ? "No staff members found for \"zz\"" : "No members found for \"zz\"";
        QCOMPARE(page->states()->emptyText(), nobody);
        // With nobody to count, the total is blank rather than "Total: 0".
        QVERIFY(page->stripRight()->text().isEmpty());
        VERIFY_SEEN(page->states()->clearButton());
        // Clearing drops the applied search and empties the field together, so the words in the
        // field and the cards shown agree again.
        app.click(page->states()->clearButton());
        QVERIFY(app.waitFor([&] { return cardsReady(page, 2); }));
        QVERIFY(page->searchField()->text().isEmpty());
        Q_UNUSED(onServer);
    }
};

class RollCallOnScriptedServer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Theme::apply(*qApp); }

    // The searches each kind sends: the members' list carries the search,
    // the staff list does not.
    void searchSent_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("sent"); // empty: no search field at all
        QTest::newRow("gym") << BusinessKind::Gym << "ki";
        QTest::newRow("library") << BusinessKind::Library << "ki";
        QTest::newRow("hotel") << BusinessKind::Hotel << "";
    }
    void searchSent()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, sent);
        const Roll roll = rollOf(kind);
        AppHarness app({1280, 820});
        app.signIn(kind);
        // The two lists differ in their outer key and in the name's key: "staff" with "name",
        // "members" with "member_name". The ids 5 and 6 are what the marks' request must name
        // next.
        const QByteArray list = kind == BusinessKind::Hotel
                                    ? R"({"success":true,"staff":[{"id":5,"name":"Kiran"},{"id":6,"name":"Lata"}]})"
                                    : R"({"success":true,"members":[{"id":5,"member_name":"Kiran"},{"id":6,"member_name":"Lata"}]})";
        // Both replies are set before the page opens, since opening it starts the first load at
        // once.
        app.server().on("POST", roll.peoplePath, ScriptedServer::json(200, list));
        app.server().on("POST", roll.dayPath, ScriptedServer::json(200, R"({"success":true,"attendance":[]})"));
        auto *page = app.open<RollCallPage>(roll.markScreen, kind);
        QVERIFY(app.waitFor([&] { return cardsReady(page, 2); }));
        // The day's marks are asked for by the ids of the list just loaded, joined with commas in
        // the list's order. The key differs by kind, staff_ids or member_ids.
        QCOMPARE(app.server().requestsTo(roll.dayPath).first().form().queryItemValue(kind == BusinessKind::Hotel ? "staff_ids"
                                                                                                               : "member_ids"),
                 QString("5,6"));
        app.type(page->searchField(), "ki");
        QTest::keyClick(page->searchField(), Qt::Key_Return);
        app.settle();
        // All requests to the path so far, the first load included. A search on the back end
        // therefore makes two, and a search in the page leaves it at one.
        const auto asked = app.server().requestsTo(roll.peoplePath);
        if (sent.isEmpty()) {
            QCOMPARE(asked.size(), 1);
            QVERIFY(!asked.first().form().hasQueryItem("search"));
            // The hotel's page filters the loaded list itself: "ki" is found in the first name and
            // not in the second, so one card stays without another request.
            QVERIFY(app.waitFor([&] { return cardsReady(page, 1); }));
        } else {
            QCOMPARE(asked.size(), 2);
            // Only the request is compared. The scripted reply lists both people whatever it is
            // asked, so the number of cards would say nothing here.
            QCOMPARE(asked.last().form().queryItemValue("search"), sent);
        }
    }

    // An answer that came but cannot be read says so in plain words with
    // its status: the member list, then a day's marks.
    void unreadableAnswersSayWithTheirStatus()
    {
        AppHarness app({1280, 820});
        app.signIn(BusinessKind::Gym);
        // Valid JSON with status 200, but "members" is an object where the page expects an array.
        // Such an answer must become an error and not an empty list.
        app.server().on("POST", "/institute/get_members1", ScriptedServer::json(200, R"({"success":true,"members":{"id":5}})"));
        auto *page = app.open<RollCallPage>("MemberAttendanceScreen", BusinessKind::Gym);
        QVERIFY(app.waitFor([&] { return !page->isLoading(); }));
        QCOMPARE(page->states()->errorText(), QString("The members could not be loaded: The server's answer could not be read. (HTTP 200)"));
        VERIFY_SEEN(page->states()->retryButton());

        // Now the list is readable and the marks are not, with a string in place of the array.
        // Retry thus gets past the first step and fails at the second.
        app.server().on("POST", "/institute/get_members1",
                        ScriptedServer::json(200, R"({"success":true,"members":[{"id":5,"member_name":"Kiran"}]})"));
        app.server().on("POST", "/institute/get_attendance", ScriptedServer::json(200, R"({"success":true,"attendance":"none"})"));
        app.click(page->states()->retryButton());
        // The wait needs an error text as well as the end of loading, because the list's success
        // is followed by the marks' request.
        QVERIFY(app.waitFor([&] { return !page->isLoading() && !page->states()->errorText().isEmpty(); }));
        // Only the end is compared: the cause stands on a line of its own after the sentence that
        // says what failed.
        QVERIFY2(page->states()->errorText().endsWith("\nThe server's answer could not be read. (HTTP 200)"),
                 qPrintable(page->states()->errorText()));
        VERIFY_SEEN(page->states()->retryButton());
    }

    // A member list that fails shows the failure with Retry, never "No
    // members found"; Retry loads it.
    void failedLoadIsNoEmptyList()
    {
        AppHarness app({1280, 820});
        app.signIn(BusinessKind::Gym);
        // The body is readable and the status is 500; the message is made from the status.
        app.server().on("POST", "/institute/get_members1", ScriptedServer::json(500, R"({"success":false})"));
        auto *page = app.open<RollCallPage>("MemberAttendanceScreen", BusinessKind::Gym);
        QVERIFY(app.waitFor([&] { return !page->isLoading(); }));
        QCOMPARE(page->states()->errorText(), QString("HTTP Error: 500"));
        // An empty state here would tell the user there are no members when in truth nobody knows.
        QVERIFY(page->states()->emptyText().isEmpty());
        VERIFY_SEEN(page->states()->retryButton());
        app.server().on("POST", "/institute/get_members1",
                        ScriptedServer::json(200, R"({"success":true,"members":[{"id":5,"member_name":"Kiran"}]})"));
        app.server().on("POST", "/institute/get_attendance", ScriptedServer::json(200, R"({"success":true,"attendance":[]})"));
        app.click(page->states()->retryButton());
        QVERIFY(app.waitFor([&] { return cardsReady(page, 1); }));

        // A day's marks that fail say so for that day; Retry asks again.
        app.server().on("POST", "/institute/get_attendance", ScriptedServer::json(503, "down"));
        // Sets the day directly, without the picker, because the dialog is not what this test is
        // about.
        page->changeDate(AttendanceWorld::today().addDays(-1));
        QVERIFY(app.waitFor([&] { return !page->states()->errorText().isEmpty(); }));
        QVERIFY(page->states()->errorText().contains("could not be loaded"));
        VERIFY_TEXT_SEEN(page->states(), page->states()->errorText());
        // The day must count as unknown. If it counted as known without marks, each card would
        // read as not marked although the marks were never received.
        QVERIFY(!page->cards()->dayKnown());
        app.server().on("POST", "/institute/get_attendance",
                        ScriptedServer::json(200, R"({"success":true,"attendance":[{"member_id":5,"status":"absent","id":9}]})"));
        app.click(page->states()->retryButton());
        // Retry repeats the load of the day now chosen; after it the content replaces the error
        // and the mark of the new answer is on the card.
        QVERIFY(app.waitFor([&] { return page->cards()->dayKnown() && page->states()->showsContent(); }));
        QCOMPARE(page->cards()->markOf("5").status, QString("absent"));
    }

    // The marks of a day no longer shown are not drawn under the day shown.
    void staleDayDropped()
    {
        AppHarness app({1280, 820});
        app.signIn(BusinessKind::Gym);
        app.server().on("POST", "/institute/get_members1",
                        ScriptedServer::json(200, R"({"success":true,"members":[{"id":5,"member_name":"Kiran"}]})"));
        const QDate old = AttendanceWorld::today().addDays(-3);
        // Replies by the day asked for: the old day has a "present" mark, today has none. If the
        // old answer were drawn under today, the card would show that mark, so the two cases can
        // be told apart.
        app.server().on("POST", "/institute/get_attendance", [old](const ScriptedServer::Request &r) {
            const bool first = r.form().queryItemValue("attendance_date") == old.toString(Qt::ISODate);
            ScriptedServer::Reply reply = ScriptedServer::json(
                200, first ? R"({"success":true,"attendance":[{"member_id":5,"status":"present","id":3}]})"
                           : R"({"success":true,"attendance":[]})");
            // Only the old day's answer is held. The server keeps it back until release(), which
            // lets the test decide that it arrives after today's.
            reply.held = first;
            return reply;
        });
        auto *page = app.open<RollCallPage>("MemberAttendanceScreen", BusinessKind::Gym);
        QVERIFY(app.waitFor([&] { return cardsReady(page, 1) && page->cards()->dayKnown(); }));
        page->changeDate(old);
        // The first request came from opening the page, the second from the change of day. Waiting
        // for it makes sure the old day's request is out before the page turns back.
        QVERIFY(app.waitFor([&] { return app.server().requestsTo("/institute/get_attendance").size() == 2; }));
        page->changeDate(AttendanceWorld::today());
        // Today's marks have arrived while the older answer is still held; from here on the late
        // one has something to overwrite.
        QVERIFY(app.waitFor([&] { return page->cards()->dayKnown(); }));
        // A true result shows that an answer was really waiting, so the page did face a late one.
        QVERIFY(app.server().release("/institute/get_attendance"));
        app.settle();
        QVERIFY(!page->cards()->markOf("5").isMarked());
        QVERIFY(page->stripLeft()->text().endsWith(QLocale::c().toString(AttendanceWorld::today(), "MMM dd, yyyy")));
    }

    // One mark at a time: while one runs every button is off and a second
    // press sends nothing; a mark that gets no answer ends at its time
    // limit with the kind's words and gives the buttons back.
    void oneMarkAtATimeWithinItsLimit()
    {
        AppHarness app({1280, 820});
        app.signIn(BusinessKind::Gym);
        app.server().on("POST", "/institute/get_members1",
                        ScriptedServer::json(200, R"({"success":true,"members":[{"id":5,"member_name":"Kiran"},
                                                                                {"id":6,"member_name":"Lata"}]})"));
        app.server().on("POST", "/institute/get_attendance", ScriptedServer::json(200, R"({"success":true,"attendance":[]})"));
        // A silent reply takes the request and gives no answer, so only the page's own time limit
        // can end the mark.
        ScriptedServer::Reply silent;
        silent.silent = true;
        app.server().on("POST", "/institute/mark_attendance", silent);
        auto *page = app.open<RollCallPage>("MemberAttendanceScreen", BusinessKind::Gym);
        QVERIFY(app.waitFor([&] { return cardsReady(page, 2) && page->cards()->dayKnown(); }));
        QVERIFY(press(app, page, "5", "present"));
        // Waits until the request has reached the server, so the second press below falls inside a
        // running mark.
        QVERIFY(app.waitFor([&] { return app.server().requestsTo("/institute/mark_attendance").size() == 1; }));
        QVERIFY(page->isMarking());
        QVERIFY(page->cards()->isMarking()); // every card's buttons drawn off
        // The helper confirms that the click landed on the button, so the single request counted
        // next is due to the page ignoring it and not to a missed click.
        QVERIFY(press(app, page, "6", "late"));
        app.settle();
        QCOMPARE(app.server().requestsTo("/institute/mark_attendance").size(), 1);
        // The request names the person by id and by name and carries the day's date; the check-out
        // time is empty.
        const QUrlQuery sent = app.server().requestsTo("/institute/mark_attendance").first().form();
        QCOMPARE(sent.queryItemValue("member_id"), QString("5"));
        QCOMPARE(sent.queryItemValue("member_name"), QString("Kiran"));
        QCOMPARE(sent.queryItemValue("attendance_date"), AttendanceWorld::today().toString(Qt::ISODate));
        QCOMPARE(sent.queryItemValue("check_out_time"), QString());
        // Allows 15.5 seconds for the mark to end by itself. A longer limit in the page would need
        // a longer wait here.
        QVERIFY(app.waitFor([&] { return !page->isMarking(); }, 15'500));
        // The last dot of the pattern asks for at least one character after the words, so a
        // message without a reason does not match. Exactly one match also shows that the failure
        // is reported once.
        const QStringList said = app.snacks().filter(QRegularExpression(QStringLiteral("^Error marking attendance: .")));
        QCOMPARE(said.size(), 1);
        VERIFY_SNACK_SEEN(app, said.first());
        // Without an answer the card stays unmarked; the page does not draw a status it could not
        // confirm.
        QVERIFY(!page->cards()->markOf("5").isMarked());
        app.server().on("POST", "/institute/mark_attendance",
                        ScriptedServer::json(200, R"({"success":true,"attendance_id":77})"));
        QVERIFY(press(app, page, "6", "late"));
        // Two requests in all: the timed-out one and this one. The press made during the first
        // mark was dropped and not kept for later, or there would be three.
        QVERIFY(app.waitFor([&] { return app.server().requestsTo("/institute/mark_attendance").size() == 2; }));
        QCOMPARE(app.server().requestsTo("/institute/mark_attendance").last().form().queryItemValue("status"), QString("late"));
        QCOMPARE(app.server().requestsTo("/institute/mark_attendance").last().form().queryItemValue("check_in_time"), QString());
    }

    // Stored statuses read alike everywhere: a capitalised one is that
    // status (its button chosen), a word outside the kind's statuses shows
    // as its own lower-cased word, a record without status is not marked.
    void storedStatusesShown()
    {
        AppHarness app({1280, 820});
        app.signIn(BusinessKind::Hotel);
        // Four people, each with other fields filled in, so a single load shows both what a card
        // prints and what it leaves out.
        app.server().on("POST", "/institute/hotel_staff_change_mobile1",
                        ScriptedServer::json(200, R"({"success":true,"staff":[
                            {"id":5,"name":"Kiran","position":"Chef","salary":"12000"},
                            {"id":6,"name":"Lata","fathers_name":"Ravi"},
                            {"id":7,"name":"Mohan","phone":"98"},
                            {"id":8,"name":"Anu"}]})"));
        // One record for each case: a capitalised status, a word of its own, a null, and a status
        // that other kinds mark with but the hotel does not.
        app.server().on("POST", "/institute/get_staff_attendance",
                        ScriptedServer::json(200, R"({"success":true,"attendance":[
                            {"staff_id":5,"status":"Present","id":1},
                            {"staff_id":6,"status":"On Leave","id":2},
                            {"staff_id":7,"status":null,"id":3},
                            {"staff_id":8,"status":"late","id":4}]})"));
        auto *page = app.open<RollCallPage>("HotelStaffAttendanceScreen", BusinessKind::Hotel);
        QVERIFY(app.waitFor([&] { return cardsReady(page, 4) && page->cards()->dayKnown(); }));
        QCOMPARE(page->setup().markKeys, QStringList({"present", "absent"}));
        QCOMPARE(page->cards()->markOf("5").status, QString("present"));
        // The line break in front ties the word to the start of its own line, so it cannot be
        // matched inside another text.
        QVERIFY(cardText(page, "5").contains("\nPresent"));
        QVERIFY(cardText(page, "5").contains("Position: Chef"));
        // The salary arrives as the string "12000" and is shown with two decimals.
        QVERIFY(cardText(page, "5").contains("Salary: 12000.00"));
        // An empty phone is shown as N/A, but an empty father's name leaves its whole line out, as
        // the next check expects.
        QVERIFY(cardText(page, "5").contains("Phone: N/A"));
        QVERIFY(!cardText(page, "5").contains("Father: "));
        QVERIFY(cardText(page, "6").contains("Father: Ravi"));
        // "On Leave" is no status the page knows, so its word is shown in lower case and keeps its
        // blank.
        QVERIFY(cardText(page, "6").contains("\non leave"));
        QVERIFY(cardText(page, "7").contains("\nNot Marked"));
        // Showing and marking follow different lists: a stored "late" is shown by its name
        // although the hotel offers no button for it.
        QVERIFY(cardText(page, "8").contains("\nLate"));
        // The hotel's cards carry no late button.
        QVERIFY(page->grid()->buttonCentre("8", "late").isNull());
        // The counterpart of the check before it: a null point must mean "no such button" and not
        // that the grid finds no buttons on this card at all.
        QVERIFY(!page->grid()->buttonCentre("8", "absent").isNull());
    }
};

class AttendanceReviewOnStandIn : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Theme::apply(*qApp); }

    // The day's status and times and the month's counts and day boxes, for
    // each kind, from the marks the stand-in keeps; capitals read as the
    // status, a word outside the statuses as itself, counted only in Total.
    void dayAndMonth_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("checkIn");
        QTest::newRow("gym") << BusinessKind::Gym << "In: ";
        QTest::newRow("library") << BusinessKind::Library << "In: ";
        QTest::newRow("hotel") << BusinessKind::Hotel << "Check-in: ";
    }
    void dayAndMonth()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, checkIn);
        TwoPeople world(kind);
        AppHarness &app = world.app;
        const Roll &roll = world.roll;
        const qint64 kiran = world.kiran, lata = world.lata;
        const QDate day = AttendanceWorld::today().addDays(-3);
        const qint64 owner = AttendanceWorld::accountOf(app, kind);
        // Inserts a mark straight into the store, past the marking call, so the status is kept as
        // written. A mark with a check-in time also gets 17:00:00 as its check-out; without one,
        // both times are empty.
        auto mark = [&](qint64 who, const QDate &d, const QString &status, const QString &in) {
            app.standIn().backend->records().insert(owner, roll.markKind,
                                                     {{roll.personKey, who}, {"date", d.toString(Qt::ISODate)}, {"status", status},
                                                      {"check_in_time", in}, {"check_out_time", in.isEmpty() ? "" : "17:00:00"}});
        };
        // The first person is present three days ago and "Late" two days ago; the second is absent
        // three days ago and on "leave" one day ago. Today has no mark, which gives the first
        // check its unmarked cards.
        mark(kiran, day, "present", "09:10:00");
        mark(kiran, day.addDays(1), "Late", "10:05:00");
        mark(lata, day, "absent", "");
        mark(lata, day.addDays(2), "leave", "");
        auto *page = app.open<AttendanceReviewPage>(roll.viewScreen, kind);
        QVERIFY(page);
        QVERIFY(app.waitFor([&] { return cardsReady(page, 2) && page->cards()->dayKnown(); }));
        QVERIFY(!page->cards()->hasMark(QString::number(kiran))); // nobody is marked today
        QVERIFY(cardText(page, QString::number(kiran)).contains("Not Marked"));

        QVERIFY(pickInDialog(app, page->pickButton(), day));
        QVERIFY(app.waitFor([&] { return page->date() == day && page->cards()->dayKnown() && !page->isLoading(); }));
        // The label before the time is the kind's own, "In: " or "Check-in: ", and comes from the
        // data row.
        QVERIFY(cardText(page, QString::number(kiran)).contains(checkIn + "09:10:00"));
        QVERIFY(cardText(page, QString::number(lata)).contains("Absent"));
        QVERIFY(!cardText(page, QString::number(lata)).contains(checkIn)); // an absence has no times

        // The second change of day goes through pickDay and not the dialog, which the step above
        // already covered.
        page->pickDay(day.addDays(2));
        QVERIFY(app.waitFor([&] { return page->date() == day.addDays(2) && page->cards()->dayKnown() && !page->isLoading(); }));
        QVERIFY(cardText(page, QString::number(lata)).contains("\nleave"));

        app.click(page->monthlyButton());
        // The mode changes with the click itself, before the month's marks have been loaded.
        QVERIFY(page->isMonthly());
        QVERIFY(app.waitFor([&] { return !page->isLoading() && page->states()->showsContent(); }));
        QCOMPARE(page->stripLeft()->text(), "Month: " + QLocale::c().toString(AttendanceWorld::today(), "MMM yyyy"));
        QCOMPARE(page->pickButton()->text(), QString("Month"));
        // countMonth works on the person's loaded records. For the first person they are "present"
        // and "Late", which gives present 1, late 1 and total 2, so the capital must have been
        // read as the status.
        const AttendanceMonthCounts k = AttendanceCards::countMonth(page->cards()->recordsOf(QString::number(kiran)), page->month());
        QCOMPARE(k.present, 1);
        QCOMPARE(k.late, 1); // "Late" is late
        QCOMPARE(k.total, 2);
        // The day boxes are keyed by the day's number within the month, not by a date.
        QCOMPARE(k.days.value(day.day()), QString("present"));
        const AttendanceMonthCounts l = AttendanceCards::countMonth(page->cards()->recordsOf(QString::number(lata)), page->month());
        QCOMPARE(l.absent, 1);
        QCOMPARE(l.total, 2);
        // For the second person absent is 1 and the other two counts are 0, yet the total is 2:
        // the word "leave" raises the total and still has its day box below.
        QCOMPARE(l.present + l.absent + l.late, 1); // "leave" counts only in Total
        QCOMPARE(l.days.value(day.addDays(2).day()), QString("leave"));
        // The mode already shown asks nothing again.
        app.click(page->monthlyButton());
        // Checked directly after the click, without waiting: a new load would have set isLoading()
        // by now.
        QVERIFY(!page->isLoading());
    }
};

// Scripts the view's two calls, the list of people and the range of marks, to put answers in an
// awkward order or make them fail. It checks which answer ends up on the cards, which words each
// kind uses, and whether the session survives.
class AttendanceReviewOnScriptedServer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Theme::apply(*qApp); }

    // A day's answer that comes after the month was chosen is dropped; the
    // month's answer is shown; the ranges asked are the day, then the
    // month's first to last day.
    void staleModeDropped()
    {
        AppHarness app({1280, 820});
        app.signIn(BusinessKind::Gym);
        app.server().on("POST", "/institute/get_members1",
                        ScriptedServer::json(200, R"({"success":true,"members":[{"id":5,"member_name":"Kiran"}]})"));
        const QDate today = AttendanceWorld::today();
        // The last day is the first of the next month less one day, which gets each month's length
        // right: 1 February 2024 leads to 1 March and back to 29 February.
        const QDate first = QDate(today.year(), today.month(), 1), last = first.addMonths(1).addDays(-1);
        int asked = 0;
        // The handler changes the counter through a reference, so the counter has to live as long
        // as the harness is used. Requests are counted in order: 1 for the opening, 2 for the
        // refresh, 3 for the month.
        app.server().on("POST", "/institute/get_attendance_range", [&asked, first](const ScriptedServer::Request &r) {
            ++asked;
            // The month's range starts on the first and ends on another day. Looking at both ends
            // matters on the first of a month, when the day's own range also starts on the first
            // but ends there too.
            const bool month = r.form().queryItemValue("start_date") == first.toString(Qt::ISODate)
                               && r.form().queryItemValue("end_date") != first.toString(Qt::ISODate);
            // The status tells the two answers apart: a day's answer says "absent", the month's
            // "present". Whichever is on the card in the end shows which answer was used.
            QJsonObject record{{"member_id", 5}, {"status", month ? "present" : "absent"}};
            if (month)
                record.insert("attendance_date", first.toString(Qt::ISODate));
            const QJsonObject answer{{"success", true}, {"attendance", QJsonArray{record}}};
            ScriptedServer::Reply reply = ScriptedServer::json(200, QJsonDocument(answer).toJson(QJsonDocument::Compact));
            // The second daily load (a refresh) is held.
            reply.held = !month && asked == 2;
            return reply;
        });
        auto *page = app.open<AttendanceReviewPage>("MemberAttendanceViewScreen", BusinessKind::Gym);
        QVERIFY(app.waitFor([&] { return cardsReady(page, 1) && page->cards()->dayKnown(); }));
        const auto firstAsk = app.server().requestsTo("/institute/get_attendance_range").first().form();
        // The daily view uses the range call too, with the same day at both ends.
        QCOMPARE(firstAsk.queryItemValue("start_date"), today.toString(Qt::ISODate));
        QCOMPARE(firstAsk.queryItemValue("end_date"), today.toString(Qt::ISODate));
        app.click(page->refreshButton());
        QVERIFY(app.waitFor([&] { return app.server().requestsTo("/institute/get_attendance_range").size() == 2; }));
        QVERIFY(!page->isLoading()); // a refresh keeps the cards in view
        app.click(page->monthlyButton());
        // Loading is over for the month although the refresh's answer is still held, so the page
        // waits for its newest request only.
        QVERIFY(app.waitFor([&] { return app.server().requestsTo("/institute/get_attendance_range").size() == 3 && !page->isLoading(); }));
        const auto monthAsk = app.server().requestsTo("/institute/get_attendance_range").last().form();
        QCOMPARE(monthAsk.queryItemValue("start_date"), first.toString(Qt::ISODate));
        QCOMPARE(monthAsk.queryItemValue("end_date"), last.toString(Qt::ISODate));
        // The day's old answer arrives now, in monthly mode. If it were taken, the record below
        // would say "absent".
        QVERIFY(app.server().release("/institute/get_attendance_range"));
        app.settle();
        QVERIFY(page->isMonthly());
        QCOMPARE(page->cards()->recordsOf("5").size(), 1);
        QCOMPARE(page->cards()->recordsOf("5").first().status, QString("present"));
    }

    // A member or staff list that fails says so in each view's own words,
    // with Retry; a 403 ends the session only in the library's view.
    void peopleFailureWords_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("silent");
        QTest::addColumn<QString>("words"); // empty: the session ends
        const QByteArray refused = R"({"success":false,"error":"Nope"})";
        const QByteArray busy = R"({"error":"Slow down"})";
        // The bodies are written as QByteArray because QTest stores a plain string literal as a
        // QString, which would not match the column's type.
        QTest::newRow("gym 403") << BusinessKind::Gym << 403 << QByteArray("{}") << false << "HTTP Error: 403";
        QTest::newRow("gym 404") << BusinessKind::Gym << 404 << QByteArray("{}") << false << "HTTP Error: 404";
        QTest::newRow("gym 429") << BusinessKind::Gym << 429 << busy << false << "HTTP Error: 429";
        QTest::newRow("gym refused") << BusinessKind::Gym << 200 << refused << false << "Failed to load members: Nope";
        // 401 ends the session for the gym, while its 403 and 404 are shown as errors. For the
        // library 403 ends it as well.
        QTest::newRow("gym 401") << BusinessKind::Gym << 401 << QByteArray("{}") << false << QString();
        QTest::newRow("library 429") << BusinessKind::Library << 429 << busy << false << "HTTP Error: 429";
        QTest::newRow("library 403") << BusinessKind::Library << 403 << QByteArray("{}") << false << QString();
        QTest::newRow("hotel 403") << BusinessKind::Hotel << 403 << QByteArray("{}") << false << "HTTP Error: 403";
        QTest::newRow("hotel 429") << BusinessKind::Hotel << 429 << busy << false << "HTTP Error: 429";
        QTest::newRow("hotel refused") << BusinessKind::Hotel << 200 << QByteArray(R"({"success":false})") << false
                                       << "Failed to load staff: Unknown error";
        // Words that end in a colon and a blank are only the beginning of the message; the test
        // then asks for a reason after them.
        QTest::newRow("hotel not json") << BusinessKind::Hotel << 200 << QByteArray("<html>") << false << "Error loading staff: ";
        QTest::newRow("hotel time-out") << BusinessKind::Hotel << 200 << QByteArray() << true << "Error loading staff: ";
    }
    void peopleFailureWords()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, silent);
        QFETCH(QString, words);
        const Roll roll = rollOf(kind);
        AppHarness app({1280, 820});
        app.signIn(kind);
        ScriptedServer::Reply reply = ScriptedServer::json(status, body);
        // With silent set, neither the status nor the body is sent, and the row ends by the page's
        // own time limit.
        reply.silent = silent;
        app.server().on("POST", roll.peoplePath, reply);
        auto *page = app.open<AttendanceReviewPage>(roll.viewScreen, kind);
        // A session that ends takes the pages off the stack and may delete this one. The guarded
        // pointer turns null then, where the plain one would dangle.
        QPointer<AttendanceReviewPage> alive(page);
        if (words.isEmpty()) {
            QVERIFY(app.waitFor([&] {
                // The class name is read from the meta-object, so the login screen's header is not
                // needed. Wrapping it in a QByteArray compares the characters and not two
                // pointers.
                return app.depth() == 1 && QByteArray(app.top()->metaObject()->className()) == "LoginScreen";
            }));
            return;
        }
        // The guard is read before the page is used, so a page that went away makes the wait run
        // out instead of touching freed memory.
        QVERIFY(app.waitFor([&] { return alive && !page->isLoading(); }));
        QVERIFY2(page->states()->errorText().startsWith(words), qPrintable(page->states()->errorText()));
        // Where a row gives only the beginning of the message, something must follow it. A full
        // message, such as "HTTP Error: 403", does not end in a colon and skips this check.
        if (words.endsWith(": ") && words != "Failed to load staff: ")
            QVERIFY(page->states()->errorText().size() > words.size()); // and why
        VERIFY_SEEN(page->states()->retryButton());
        // The page is still on top, so the failure did not send the user to the login screen.
        QCOMPARE(app.top(), static_cast<QWidget *>(page)); // still signed in
        QVERIFY(page->states()->emptyText().isEmpty());
    }

    // A refresh that fails keeps the cards of the day shown: the gym's and
    // the library's views say nothing where the back end turned it down,
    // and name a 429 or the hotel's failures in a snack bar; a 403 keeps
    // the gym's session. A day picked whose marks fail shows the failure
    // with Retry, never the cards of another day.
    void rangeFailureKeepsTheDay_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("snack"); // empty: none
        const QByteArray busy = R"({"error":"Slow down"})";
        // An empty string in the last column means that the failure must pass without a message.
        // For 429 the gym repeats the server's own words and has a sentence of its own when there
        // are none, while the hotel names the status.
        QTest::newRow("gym 403") << BusinessKind::Gym << 403 << QByteArray("{}") << QString();
        QTest::newRow("gym 500") << BusinessKind::Gym << 500 << QByteArray("{}") << QString();
        QTest::newRow("gym refused") << BusinessKind::Gym << 200 << QByteArray(R"({"success":false})") << QString();
        QTest::newRow("gym 429") << BusinessKind::Gym << 429 << busy << "Slow down";
        QTest::newRow("gym 429 wordless") << BusinessKind::Gym << 429 << QByteArray("{}")
                                          << "Rate limit exceeded. Please wait a moment.";
        QTest::newRow("library 429") << BusinessKind::Library << 429 << busy << QString();
        QTest::newRow("library 500") << BusinessKind::Library << 500 << QByteArray("{}") << QString();
        QTest::newRow("hotel 500") << BusinessKind::Hotel << 500 << QByteArray("{}") << "HTTP Error: 500";
        QTest::newRow("hotel 429") << BusinessKind::Hotel << 429 << busy << "HTTP Error: 429";
        QTest::newRow("hotel 403") << BusinessKind::Hotel << 403 << QByteArray("{}") << "HTTP Error: 403";
    }
    void rangeFailureKeepsTheDay()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, snack);
        const Roll roll = rollOf(kind);
        // The range path is not part of Roll, so it is chosen here. It must match the kind, as the
        // requests are counted under it below.
        const QString rangePath = kind == BusinessKind::Gym       ? "/institute/get_attendance_range"
                                  : kind == BusinessKind::Library ? "/institute/get_library_attendance_range"
                                                                  : "/institute/get_staff_attendance_range";
        AppHarness app({1280, 820});
        app.signIn(kind);
        const QByteArray people = kind == BusinessKind::Hotel ? R"({"success":true,"staff":[{"id":5,"name":"Kiran"}]})"
                                                              : R"({"success":true,"members":[{"id":5,"member_name":"Kiran"}]})";
        app.server().on("POST", roll.peoplePath, ScriptedServer::json(200, people));
        // The scripted marks use the answer's key for the person, which for the hotel is staff_id
        // and not the store's employee_id.
        const QString idKey = kind == BusinessKind::Hotel ? "staff_id" : "member_id";
        const QDate today = AttendanceWorld::today();
        app.server().on("POST", rangePath,
                        ScriptedServer::json(200, QJsonDocument(QJsonObject{{"success", true},
                                                                            {"attendance", QJsonArray{QJsonObject{
                                                                                               {idKey, 5},
                                                                                               {"status", "present"},
                                                                                               {"attendance_date", today.toString(Qt::ISODate)},
                                                                                               {"check_in_time", "09:00:00"}}}}})
                                                          .toJson(QJsonDocument::Compact)));
        auto *page = app.open<AttendanceReviewPage>(roll.viewScreen, kind);
        QPointer<AttendanceReviewPage> alive(page);
        QVERIFY(app.waitFor([&] { return cardsReady(page, 1) && page->cards()->dayKnown(); }));
        QCOMPARE(page->cards()->markOf("5").status, QString("present"));
        // Taken before the failure, so that "nothing was said" can be checked by comparing the
        // whole list afterwards.
        const QStringList before = app.snacks();

        app.server().on("POST", rangePath, ScriptedServer::json(status, body));
        app.click(page->refreshButton());
        // The second request is the refresh; the first was the page's opening. Without this wait
        // the checks could run before the failure has happened.
        QVERIFY(app.waitFor([&] { return app.server().requestsTo(rangePath).size() == 2; }));
        app.settle();
        QVERIFY(alive);
        QCOMPARE(app.top(), static_cast<QWidget *>(page)); // still signed in
        // The cards and the mark of the first load are still there. A failed refresh leaves them,
        // since they belong to the same day.
        QVERIFY(cardsReady(page, 1));
        QCOMPARE(page->cards()->markOf("5").status, QString("present"));
        if (snack.isEmpty()) {
            QCOMPARE(app.snacks(), before);
        } else {
            VERIFY_SNACK_SEEN(app, snack);
        }

        // Another day whose marks fail: the failure with Retry, not the present day's cards.
        QVERIFY(pickInDialog(app, page->pickButton(), today.addDays(-1)));
        // The same path still answers with the row's failure. The wait also ends if the page is
        // gone, and the next line then reports that plainly.
        QVERIFY(app.waitFor([&] { return !alive || !page->isLoading(); }));
        QVERIFY(alive);
        // In contrast to a refresh, a newly picked day has no earlier marks of its own, so keeping
        // the cards would show one day's marks under another's date. The error takes their place.
        QVERIFY2(page->states()->errorText().contains("could not be loaded"), qPrintable(page->states()->errorText()));
        VERIFY_SEEN(page->states()->retryButton());
    }

    // The gym's daily card marks "Out:" with a filled clock, another mark
    // than "In:"'s outlined one.
    void checkOutMark()
    {
        AppHarness app({1280, 820});
        app.signIn(BusinessKind::Gym);
        app.server().on("POST", "/institute/get_members1",
                        ScriptedServer::json(200, R"({"success":true,"members":[{"id":5,"member_name":"Kiran"}]})"));
        app.server().on("POST", "/institute/get_attendance_range",
                        ScriptedServer::json(200, R"({"success":true,"attendance":[{"member_id":5,"status":"present",
                                                      "check_in_time":"09:00:00","check_out_time":"18:00:00"}]})"));
        // The same card with the check-in's mark for the check-out, beside it.
        AttendanceCardsSetup outlined = AttendanceUses::memberReview(BusinessKind::Gym);
        // Paints the same card twice, changing only the check-out's icon to the check-in's glyph.
        // Whatever differs between the two pictures then comes from that icon, so the test needs
        // no fixed position for it.
        outlined.checkOutIcon = MaterialIcon(0xe192);
        QImage shots[2];
        for (int i = 0; i < 2; ++i) {
            // The first pass opens the screen as the application does; the second pushes a page
            // built from the altered setup. The first page is no longer needed then, because its
            // picture has been taken.
            auto *page = i == 0 ? app.open<AttendanceReviewPage>("MemberAttendanceViewScreen", BusinessKind::Gym)
                                : app.push(new AttendanceReviewPage(outlined));
            QVERIFY(app.waitFor([&] { return cardsReady(page, 1) && page->cards()->dayKnown(); }));
            // The card's rectangle has fractions; toAlignedRect grows it to whole pixels, so no
            // edge is lost in the picture.
            const QRect card = page->grid()->cardRectOf(page->cards()->index(0)).toAlignedRect();
            shots[i] = page->grid()->viewport()->grab(card).toImage();
        }
        // The loops below use the first picture's size for both, so equal sizes also keep the
        // reads from the second inside its bounds.
        QCOMPARE(shots[0].size(), shots[1].size());
        // Where the two differ is the check-out's mark: the filled clock holds more ink.
        int filled = 0, outline = 0, differ = 0;
        for (int y = 0; y < shots[0].height(); ++y)
            for (int x = 0; x < shots[0].width(); ++x) {
                const QColor a = shots[0].pixelColor(x, y), b = shots[1].pixelColor(x, y);
                // Pixels that are nearly the same in both pictures are left out, with 15 on each
                // channel as the most that counts as the same.
                if (colourDistance(a, b) < 16)
                    continue;
                ++differ;
                // The comparison adds 1 for a dark pixel and 0 otherwise. Only pixels that differ
                // are counted, so the card's other text, alike in both pictures, adds nothing to
                // either sum.
                filled += a.lightness() < 160;
                outline += b.lightness() < 160;
            }
        // First asks for more than 20 differing pixels, as two equal icons would leave nothing to
        // compare. Then the filled glyph must have more than 20 dark pixels beyond the outlined
        // one's.
        QVERIFY2(differ > 20, qPrintable(QString::number(differ)));
        QVERIFY2(filled > outline + 20, qPrintable(QString("%1 %2").arg(filled).arg(outline)));
    }

    // The review's search narrows the cards already loaded once submitted,
    // over the kind's keys, asking nothing; a failed month shows its failure
    // with Retry, never the empty state.
    void searchOnDeviceAndFailedLoad()
    {
        AppHarness app({1280, 820});
        app.signIn(BusinessKind::Library);
        app.server().on("POST", "/institute/get_library_members_api1",
                        ScriptedServer::json(200, R"({"success":true,"members":[
                            {"id":5,"member_name":"Kiran","email":"k@example.in","phone":"9811"},
                            {"id":6,"member_name":"Lata","email":"lata@example.in","phone":"9822"}]})"));
        // A success without an "attendance" list counts as a day without marks: the wait below
        // needs dayKnown() to become true on it.
        app.server().on("POST", "/institute/get_library_attendance_range", ScriptedServer::json(200, R"({"success":true})"));
        auto *page = app.open<AttendanceReviewPage>("LibraryAttendanceViewScreen", BusinessKind::Library);
        QVERIFY(app.waitFor([&] { return cardsReady(page, 2) && page->cards()->dayKnown(); }));
        // The word typed is part of the second person's phone, so the match shows that the search
        // looks at more than the name.
        app.type(page->searchField(), "9822");
        app.settle();
        QCOMPARE(page->cards()->rowCount(), 2);
        QTest::keyClick(page->searchField(), Qt::Key_Return);
        // No wait is needed after Return: this search runs over the loaded cards within the key
        // event.
        QCOMPARE(page->cards()->rowCount(), 1);
        QCOMPARE(page->cards()->personAt(0).id, QString("6"));
        QCOMPARE(page->stripRight()->text(), QString("Total: 1 member"));
        // One request for the list in all, the page's first. The search went to the cards and not
        // to the server.
        QCOMPARE(app.server().requestsTo("/institute/get_library_members_api1").size(), 1);
        app.type(page->searchField(), "nobody");
        QTest::keyClick(page->searchField(), Qt::Key_Return);
        QCOMPARE(page->states()->emptyText(), QString("No members found for \"nobody\""));
        VERIFY_TEXT_SEEN(page->states(), page->states()->emptyText());

        app.click(page->states()->clearButton());
        QCOMPARE(page->cards()->rowCount(), 2);
        // The day's marks loaded before; the failure is scripted just ahead of the change to the
        // month, so it meets the month's request.
        app.server().on("POST", "/institute/get_library_attendance_range", ScriptedServer::json(429, R"({"error":"Slow down"})"));
        app.click(page->monthlyButton());
        QVERIFY(app.waitFor([&] { return !page->states()->errorText().isEmpty(); }));
        QVERIFY(page->states()->errorText().contains("Slow down"));
        VERIFY_TEXT_SEEN(page->states(), page->states()->errorText());
        // The empty state must stay out of it: the people are loaded, and only their marks for the
        // month are not known.
        QVERIFY(page->states()->emptyText().isEmpty());
        app.server().on("POST", "/institute/get_library_attendance_range", ScriptedServer::json(200, R"({"success":true,"attendance":[]})"));
        app.click(page->states()->retryButton());
        // The retried month has no marks, yet the content is shown, because the people's cards do
        // not depend on having any.
        QVERIFY(app.waitFor([&] { return page->states()->showsContent() && !page->isLoading(); }));
    }
};

// A kind's card page on the stand-in for people of these names, once their
// cards show; none when they do not.
AttendanceCardsPage *openCards(AppHarness &app, BusinessKind kind, const QString &screen, const QStringList &names)
{
    const Roll roll = rollOf(kind);
    app.signIn(kind);
    for (const QString &name : names)
        AttendanceWorld::addPerson(app, kind, roll.peopleKind, {{roll.nameKey, name}});
    // The cast to the common base lets one helper open both the marking page and the view page; a
    // screen of another type gives null.
    auto *page = qobject_cast<AttendanceCardsPage *>(app.open(screen, kind));
    return page && app.waitFor([&] { return cardsReady(page, int(names.size())); }) ? page : nullptr;
}

// Paints every card the grid shows, as the screen does, and gives the card's
// own words (buttons, chip, counts, headings) that could not be painted whole.
QStringList cutWordsShown(AttendanceCardsPage *page)
{
    // The delegate notes cut words while it paints. The list is cleared first, then grab() forces
    // a full paint, and what is noted belongs to this size alone. Cards outside the viewport are
    // not painted and so are not covered.
    AttendanceCardGrid *grid = page->grid();
    grid->delegate()->clearCutWords();
    grid->viewport()->grab();
    return grid->delegate()->cutWords();
}

// A wheel turn over a point of a grid's viewport.
void wheelOver(AttendanceCardGrid *grid, const QPoint &at, int notches)
{
    // A notch is 120 units of angle, and a negative y turns the wheel towards the user, which
    // scrolls down. All notches go in one event: 40 of them make one turn of -4800.
    QWheelEvent wheel(QPointF(at), QPointF(grid->viewport()->mapToGlobal(at)), QPoint(), QPoint(0, -120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // sendEvent delivers at once, so the callers can read the scroll positions right after it.
    QApplication::sendEvent(grid->viewport(), &wheel);
}

// Whether a widget as painted holds pixels of its words' ink on its own
// ground: its words are seen (not white on white).
bool wordsSeen(QWidget *w)
{
    // Painted over what lies under it, as the window shows it.
    QWidget *top = w->window();
    const QImage image = top->grab(QRect(w->mapTo(top, QPoint()), w->size())).toImage();
    // The ground is sampled close to the left edge at half height, where the button's label does
    // not reach.
    const QColor ground = image.pixelColor(4, image.height() / 2);
    for (int y = 0; y < image.height(); ++y)
        for (int x = image.width() / 4; x < image.width() * 3 / 4; ++x)
            if (colourDistance(image.pixelColor(x, y), ground) > 90)
                return true;
    // The loop looked at the middle half of the width only, which keeps borders and rounded
    // corners from passing as words. No pixel there stood out from the ground by more than 90.
    return false;
}

// The share of a drawn row's pixels that are its entry's own colour (the
// icon and words), not a colour made from it.
double shareInColour(QWidget *row, const QColor &colour)
{
    // Each comparison adds 1 or 0, so the sum is the number of pixels close to the colour.
    const QImage image = row->grab().toImage();
    int near = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            near += colourDistance(image.pixelColor(x, y), colour) < 24;
    // The maximum with 1 keeps an empty picture from dividing by zero. Thin icons and letters
    // cover little: in a row of 250 by 40 pixels, the tests' bound of 0.003 means more than 30
    // pixels in the colour.
    return double(near) / qMax(1, image.width() * image.height());
}

// The drawer's "Log Out" row of a hub, the drawer open.
QAbstractButton *drawnLogout(AppHarness &app, RecordHubScreen *hub)
{
    // Opens the drawer itself, so callers need not, and may be called again with it open. Only a
    // visible row counts, and null means that no such row is drawn.
    hub->openDrawer();
    app.settle();
    for (QAbstractButton *b : hub->findChildren<QAbstractButton *>(QStringLiteral("navItem")))
        if (b->text() == QStringLiteral("Log Out") && b->isVisible())
            return b;
    return nullptr;
}

// Measures the card grid at window widths on both sides of each change of columns, and then what
// happens inside a card: cut words, scrolling, tooltips and the lines of a name. The grid's step
// gives the columns and the card's ratio, and the delegate reports how the content was fitted into
// it.
class AttendanceCardColumns : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Theme::apply(*qApp); }

    // At the widths of each screen's table, on either side of each bound
    // and in between (the narrow sizes included): the columns, every card
    // of exactly its ratio, and every word of a card whole: the buttons
    // keep their marks, the month's boxes their labels.
    void columnsByWidth_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<bool>("monthly");
        // The two lists are read in pairs: the width at a position belongs to the column count at
        // the same position, so they must be equally long.
        QTest::addColumn<QList<int>>("widths");
        QTest::addColumn<QList<int>>("columns");
        // The gym's marking page goes to two columns at 450, three at 900 and four at 1260.
        // Neighbouring values such as 449 and 450 pin each bound to the pixel, with the new count
        // starting at the bound itself.
        QTest::newRow("gym roll call") << "MemberAttendanceScreen" << BusinessKind::Gym << false
                                       << QList<int>{420, 449, 450, 480, 500, 520, 600, 899, 900, 1259, 1260, 1300}
                                       << QList<int>{1, 1, 2, 2, 2, 2, 2, 2, 3, 3, 4, 4};
        QTest::newRow("library roll call") << "LibraryMemberAttendanceScreen" << BusinessKind::Library << false
                                           << QList<int>{399, 450, 520, 600, 900, 1260} << QList<int>{1, 2, 2, 2, 3, 4};
        QTest::newRow("hotel roll call") << "HotelStaffAttendanceScreen" << BusinessKind::Hotel << false
                                         << QList<int>{420, 450, 520, 700, 1000, 1300} << QList<int>{1, 2, 2, 2, 3, 4};
        // The gym's daily view has bounds of its own: two columns from 500, three from 900 and
        // four from 1460.
        QTest::newRow("gym daily") << "MemberAttendanceViewScreen" << BusinessKind::Gym << false
                                   << QList<int>{399, 499, 500, 600, 699, 899, 900, 1459, 1460} << QList<int>{1, 1, 2, 2, 2, 2, 3, 3, 4};
        QTest::newRow("gym monthly") << "MemberAttendanceViewScreen" << BusinessKind::Gym << true
                                     << QList<int>{399, 450, 499, 500, 550, 600, 700, 900, 1000} << QList<int>{1, 1, 1, 2, 2, 2, 2, 3, 3};
        QTest::newRow("library daily") << "LibraryAttendanceViewScreen" << BusinessKind::Library << false
                                       << QList<int>{420, 500, 550, 600, 800, 1000} << QList<int>{1, 2, 2, 2, 2, 3};
        // The library's month stays at three columns at 1300.
        QTest::newRow("library monthly") << "LibraryAttendanceViewScreen" << BusinessKind::Library << true
                                         << QList<int>{420, 500, 599, 700, 1000, 1300} << QList<int>{1, 2, 2, 2, 3, 3};
        QTest::newRow("hotel monthly") << "StaffAttendanceViewScreen" << BusinessKind::Hotel << true
                                       << QList<int>{420, 500, 600, 900, 1460} << QList<int>{1, 2, 2, 3, 4};
    }
    void columnsByWidth()
    {
        QFETCH(QString, screen);
        QFETCH(BusinessKind, kind);
        QFETCH(bool, monthly);
        QFETCH(QList<int>, widths);
        QFETCH(QList<int>, columns);
        const Roll roll = rollOf(kind);
        AppHarness app({1280, 820}, AppHarness::Backend::StandIn);
        app.signIn(kind);
        QList<qint64> people;
        // Five people with long names and the fields of several kinds at once; each kind prints
        // the ones it uses. Long content is what puts the check for cut words to work.
        for (int i = 0; i < 5; ++i)
            people.append(AttendanceWorld::addPerson(app, kind, roll.peopleKind,
                                                     {{roll.nameKey, QString("Person with a rather long name %1").arg(i)},
                                                      {"father_name", "Ramesh"}, {"trainer_name", "Kabir"}, {"phone", "9811"},
                                                      {"email", "someone@example.in"}, {"position", "Chef"}}));
        // Marks, so the cards show their times, chips and day boxes.
        const qint64 owner = AttendanceWorld::accountOf(app, kind);
        // Three marks for the first person only: today, yesterday and the day before, each with
        // both times.
        for (int d = 0; d < 3; ++d)
            app.standIn().backend->records().insert(owner, roll.markKind,
                                                     {{roll.personKey, people.first()},
                                                      {"date", AttendanceWorld::today().addDays(-d).toString(Qt::ISODate)},
                                                      {"status", "present"}, {"check_in_time", "09:10:00"},
                                                      {"check_out_time", "17:45:00"}});
        auto *page = qobject_cast<AttendanceCardsPage *>(app.open(screen, kind));
        QVERIFY(page);
        QVERIFY(app.waitFor([&] { return cardsReady(page, 5); }));
        if (monthly) {
            // Only the view page has a month, so a monthly row whose screen is something else
            // fails here and not later on.
            auto *review = qobject_cast<AttendanceReviewPage *>(page);
            QVERIFY(review);
            review->setMonthly(true);
            QVERIFY(app.waitFor([&] { return !page->isLoading(); }));
        }
        for (int i = 0; i < widths.size(); ++i) {
            app.resize({widths.at(i), 820});
            // The new layout has to be in place before the columns and sizes are read.
            app.settle();
            const QString at = QString("at %1").arg(widths.at(i));
            QVERIFY2(page->grid()->columns() == columns.at(i),
                     qPrintable(at + QString(": %1 columns").arg(page->grid()->columns())));
            // The card keeps its shape, whatever its content needs.
            const QSize card = page->grid()->cardSize();
            const double ratio = page->grid()->step().ratio;
            // The ratio is width to height, so a card 300 wide with a ratio of 0.8 must be 375
            // high. One pixel is allowed for rounding.
            QVERIFY2(qAbs(card.height() - card.width() / ratio) <= 1,
                     qPrintable(at + QString(": %1x%2 for %3").arg(card.width()).arg(card.height()).arg(ratio)));
            const QStringList cut = cutWordsShown(page);
            QVERIFY2(cut.isEmpty(), qPrintable(at + ": cut " + cut.join(" | ")));
            // Only marking cards have status buttons; the views skip these checks.
            if (page->cards()->mode() == AttendanceCardModel::Mode::RollCall) {
                const QModelIndex first = page->cards()->index(0);
                const QRectF content = page->grid()->delegate()->contentRect(page->grid()->cardRectOf(first), first);
                // buttonFit tells how the buttons were sized for this content width. An icon size
                // of 0 would mean the icons were given up for room, and the font must stay at 8
                // pixels or more.
                const auto fit = page->grid()->delegate()->buttonFit(content);
                QVERIFY2(fit.icon > 0, qPrintable(at + ": the buttons lost their marks"));
                QVERIFY2(fit.font.pixelSize() >= 8, qPrintable(at));
            }
            // The band's words are whole at this width.
            QVERIFY2(page->stripLeft()->width() >= page->stripLeft()->sizeHint().width(), qPrintable(at));
            QVERIFY2(page->stripRight()->width() >= page->stripRight()->sizeHint().width(), qPrintable(at));
        }
    }

    // A card whose content is taller than its shape holds (the month at
    // 500, one column of days below it): the wheel over it scrolls the
    // card's content, not the grid, until its end; then the grid scrolls.
    void tallContentScrollsInsideTheCard()
    {
        const Roll roll = rollOf(BusinessKind::Gym);
        AppHarness app({500, 820}, AppHarness::Backend::StandIn);
        app.signIn(BusinessKind::Gym);
        // Six people fill more than the window's height, so the grid has somewhere to scroll once
        // the card has reached its end.
        for (int i = 0; i < 6; ++i)
            AttendanceWorld::addPerson(app, BusinessKind::Gym, roll.peopleKind, {{roll.nameKey, QString("Member %1").arg(i)}});
        const qint64 owner = AttendanceWorld::accountOf(app, BusinessKind::Gym);
        auto *page = app.open<AttendanceReviewPage>(roll.viewScreen, BusinessKind::Gym);
        QVERIFY(app.waitFor([&] { return cardsReady(page, 6); }));
        // Takes the person whose card comes first as shown and does not rely on the order of
        // insertion.
        const QString first = page->cards()->personAt(0).id;
        // Stored after the page's first load, so the page cannot know the mark until setMonthly
        // makes it load again. The wait below uses that: records for this person mean the month's
        // answer is in.
        app.standIn().backend->records().insert(owner, roll.markKind,
                                                 {{roll.personKey, first.toLongLong()},
                                                  {"date", AttendanceWorld::today().toString(Qt::ISODate)}, {"status", "late"}});
        page->setMonthly(true);
        QVERIFY(app.waitFor([&] { return !page->isLoading() && !page->cards()->recordsOf(first).isEmpty(); }));
        app.settle();
        AttendanceCardGrid *grid = page->grid();
        const QModelIndex index = page->cards()->index(0);
        const QRectF card = grid->cardRectOf(index);
        const qreal overflow = grid->delegate()->overflow(card, index);
        // overflow is how far the content reaches beyond the card. With nothing beyond it the
        // wheel would go to the grid at once, and the rest of the test would mean nothing.
        QVERIFY2(overflow > 0, "the month's content fits the card: nothing to scroll");
        const int gridAt = grid->verticalScrollBar()->value();
        wheelOver(grid, card.center().toPoint(), 1);
        // After one notch the card's content has moved and the grid's scroll bar has not.
        QVERIFY(grid->delegate()->scrollOf(first) > 0);
        QCOMPARE(grid->verticalScrollBar()->value(), gridAt);
        // The content's end, then the grid.
        wheelOver(grid, card.center().toPoint(), 40);
        // Forty notches go far past the end, yet the card stops exactly at its overflow.
        QCOMPARE(grid->delegate()->scrollOf(first), overflow);
        wheelOver(grid, card.center().toPoint(), 2);
        // Only now, with the card at its end, does the same wheel movement move the grid.
        QVERIFY(grid->verticalScrollBar()->value() > gridAt);
    }

    // Over a status button the tooltip names that button; elsewhere on the
    // card, the card with every word of it.
    void buttonTooltipNamesTheButton()
    {
        AppHarness app({480, 820});
        app.signIn(BusinessKind::Gym);
        app.server().on("POST", "/institute/get_members1",
                        ScriptedServer::json(200, R"({"success":true,"members":[{"id":5,"member_name":"Kiran","trainer_name":"Kabir"}]})"));
        app.server().on("POST", "/institute/get_attendance", ScriptedServer::json(200, R"({"success":true,"attendance":[]})"));
        auto *page = app.open<RollCallPage>("MemberAttendanceScreen", BusinessKind::Gym);
        QVERIFY(app.waitFor([&] { return cardsReady(page, 1) && page->cards()->dayKnown(); }));
        AttendanceCardGrid *grid = page->grid();
        // The tooltip's word is the button's label and not the key the button is found by:
        // "present" gives "Present".
        QCOMPARE(grid->toolTipAt(grid->buttonCentre("5", "present")), QString("Present"));
        QCOMPARE(grid->toolTipAt(grid->buttonCentre("5", "absent")), QString("Absent"));
        QCOMPARE(grid->toolTipAt(grid->buttonCentre("5", "late")), QString("Late"));
        // A point 20 pixels in from the card's corner lies on the card and off its buttons, so the
        // tooltip falls back to the card's whole text, name first.
        const QString whole = grid->toolTipAt(grid->cardRectOf(page->cards()->index(0)).topLeft().toPoint() + QPoint(20, 20));
        QVERIFY(whole.startsWith("Kiran\n"));
        QVERIFY(whole.contains("Trainer: Kabir"));
    }

    // The hotel's names stand on one line, cut with an ellipsis (the whole
    // name in the tooltip); the gym's take two lines before they are cut.
    void nameLines_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<bool>("daily");
        QTest::addColumn<int>("lines");
        // The number of lines depends on the kind and on the page: the gym's name takes two lines
        // when marking but one in its daily view, while the library's daily view allows two.
        QTest::newRow("hotel roll call") << "HotelStaffAttendanceScreen" << BusinessKind::Hotel << false << 1;
        QTest::newRow("hotel daily") << "StaffAttendanceViewScreen" << BusinessKind::Hotel << true << 1;
        QTest::newRow("gym daily") << "MemberAttendanceViewScreen" << BusinessKind::Gym << true << 1;
        QTest::newRow("gym roll call") << "MemberAttendanceScreen" << BusinessKind::Gym << false << 2;
        QTest::newRow("library daily") << "LibraryAttendanceViewScreen" << BusinessKind::Library << true << 2;
    }
    void nameLines()
    {
        QFETCH(QString, screen);
        QFETCH(BusinessKind, kind);
        QFETCH(bool, daily);
        QFETCH(int, lines);
        AppHarness app({450, 820}, AppHarness::Backend::StandIn);
        // Long enough to overflow even two lines at this width, so each row ends in an ellipsis
        // and the count is the page's limit and not the name's need.
        const QString name("Venkataraghavan Subramaniam Iyer Krishnamurthy Balasubramanian Ramachandran");
        AttendanceCardsPage *page = openCards(app, kind, screen, {name});
        QVERIFY(page);
        // Confirms that the screen opened in the mode the row describes, as the number of lines
        // belongs to that mode.
        QCOMPARE(page->cards()->mode() == AttendanceCardModel::Mode::Daily, daily);
        const QModelIndex index = page->cards()->index(0);
        const QRectF content = page->grid()->delegate()->contentRect(page->grid()->cardRectOf(index), index);
        // The delegate splits the name for the given content width, so the lines are the ones that
        // would be drawn at this size.
        const QStringList shown = page->grid()->delegate()->nameAsShown(index, content);
        QCOMPARE(int(shown.size()), lines);
        // U+2026 is the single ellipsis character, not three dots. The next check asks that the
        // whole name is still there for the tooltip.
        QVERIFY(shown.last().endsWith(QChar(0x2026)));
        QVERIFY(page->grid()->delegate()->wholeText(index).startsWith(name));
    }
};

// While a load replaces the cards, each kind's page puts grey placeholder
// shapes, or its controls inactive, or nothing, in place of the bar's
// buttons, the strip's words, the search and the mode buttons, as its
// screen draws them; once the answer is in, the controls are back.
class AttendanceSkeletons : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Theme::apply(*qApp); }

    void whileLoading_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("bar");    // placeholder | inactive | hidden
        QTest::addColumn<QString>("strip");  // the total's words while loading; empty: grey bars
        QTest::addColumn<QString>("search"); // placeholder | inactive
        QTest::addColumn<QString>("modes");  // placeholder | inactive | none (a roll call)
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns"); // of the placeholder cards
        QTest::addColumn<int>("cards");
        // Nine placeholder cards for the gym's marking page and six for the others, in columns
        // that depend on the window's width.
        QTest::newRow("gym roll call") << "MemberAttendanceScreen" << BusinessKind::Gym << "placeholder" << "" << "placeholder"
                                       << "none" << 1000 << 3 << 9;
        QTest::newRow("gym view") << "MemberAttendanceViewScreen" << BusinessKind::Gym << "hidden" << "" << "placeholder"
                                  << "placeholder" << 1000 << 3 << 6;
        QTest::newRow("library roll call") << "LibraryMemberAttendanceScreen" << BusinessKind::Library << "inactive" << ""
                                           << "placeholder" << "none" << 1000 << 3 << 6;
        QTest::newRow("library view") << "LibraryAttendanceViewScreen" << BusinessKind::Library << "inactive" << ""
                                      << "placeholder" << "placeholder" << 1000 << 3 << 6;
        // The hotel's marking: its own columns (more than 600) and shape.
        QTest::newRow("hotel roll call") << "HotelStaffAttendanceScreen" << BusinessKind::Hotel << "inactive" << "Total: 6 staff"
                                         << "placeholder" << "none" << 600 << 1 << 6;
        QTest::newRow("hotel roll call, 601") << "HotelStaffAttendanceScreen" << BusinessKind::Hotel << "inactive"
                                              << "Total: 6 staff" << "placeholder" << "none" << 601 << 2 << 6;
        // The hotel's view keeps its search and mode buttons in sight but inactive, hides the
        // refresh button and says "Loading..." where the total will stand.
        QTest::newRow("hotel view") << "StaffAttendanceViewScreen" << BusinessKind::Hotel << "hidden" << "Loading..." << "inactive"
                                    << "inactive" << 1000 << 3 << 6;
    }
    void whileLoading()
    {
        QFETCH(QString, screen);
        QFETCH(BusinessKind, kind);
        QFETCH(QString, bar);
        QFETCH(QString, strip);
        QFETCH(QString, search);
        QFETCH(QString, modes);
        QFETCH(int, width);
        QFETCH(int, columns);
        QFETCH(int, cards);
        const Roll roll = rollOf(kind);
        AppHarness app({width, 820});
        app.signIn(kind);
        const QByteArray list = kind == BusinessKind::Hotel ? R"({"success":true,"staff":[{"id":5,"name":"Kiran"}]})"
                                                            : R"({"success":true,"members":[{"id":5,"member_name":"Kiran"}]})";
        // The list of people is held, which freezes the page in its first load for as long as the
        // checks need. The marks' replies are ready already, so one release() lets the load run to
        // its end.
        ScriptedServer::Reply held = ScriptedServer::json(200, list);
        held.held = true;
        app.server().on("POST", roll.peoplePath, held);
        const QByteArray none = R"({"success":true,"attendance":[]})";
        app.server().on("POST", roll.dayPath, ScriptedServer::json(200, none));
        app.server().on("POST", kind == BusinessKind::Hotel  ? "/institute/get_staff_attendance_range"
                                : kind == BusinessKind::Gym ? "/institute/get_attendance_range"
                                                            : "/institute/get_library_attendance_range",
                        ScriptedServer::json(200, none));
        auto *page = qobject_cast<AttendanceCardsPage *>(app.open(screen, kind));
        QVERIFY(page);
        QVERIFY(app.waitFor([&] { return app.server().requestsTo(roll.peoplePath).size() == 1; }));
        // The request is out and its answer held, so after settling the page stands in its loading
        // state and cannot leave it on its own.
        app.settle();
        QVERIFY(page->isLoading());
        VERIFY_SEEN(page->skeleton());

        // The bar's buttons.
        QList<QToolButton *> buttons{page->refreshButton()};
        if (auto *roll = qobject_cast<RollCallPage *>(page))
            buttons.prepend(roll->calendarButton());
        for (QToolButton *b : buttons) {
            QCOMPARE(b->isVisible(), bar == "inactive");
            // The buttons must be disabled in all three cases, even where they are hidden, so that
            // nothing can start a second load through them.
            QVERIFY(!b->isEnabled());
        }
        QCOMPARE(page->barPlaceholder()->isVisible(), bar == "placeholder");
        // The strip.
        QCOMPARE(page->stripPlaceholder()->isVisible(), strip.isEmpty());
        QCOMPARE(page->stripLeft()->isVisible(), !strip.isEmpty());
        if (!strip.isEmpty()) {
            QCOMPARE(page->stripRight()->text(), strip);
            QVERIFY(page->stripLeft()->text().startsWith("Date: "));
        }
        // The search.
        QCOMPARE(page->searchPlaceholder()->isVisible(), search == "placeholder");
        QCOMPARE(page->searchField()->isVisible(), search == "inactive");
        // Disabled whether it is visible or covered by its placeholder.
        QVERIFY(!page->searchField()->isEnabled());
        // The mode buttons.
        if (auto *review = qobject_cast<AttendanceReviewPage *>(page)) {
            // A marking page has no mode buttons and does not enter this block; its rows say
            // "none".
            QCOMPARE(review->modePlaceholder()->isVisible(), modes == "placeholder");
            for (QPushButton *b : {review->dailyButton(), review->monthlyButton(), review->pickButton()})
                QCOMPARE(b->isVisible(), modes == "inactive");
        }
        // The placeholder cards: their count and columns.
        const ShimmerShape shape = page->skeleton()->shape();
        // The shape has one panel for each placeholder card, so the number of panels is the number
        // of cards.
        QCOMPARE(int(shape.panels.size()), cards);
        QSet<int> lefts;
        for (const auto &panel : shape.panels)
            lefts.insert(qRound(panel.rect.left()));
        // Cards of one column share their left edge, so the distinct edges count the columns: six
        // panels in three columns leave three values. Rounding keeps fractions of a pixel from
        // splitting a column in two.
        QCOMPARE(int(lefts.size()), columns);

        QVERIFY(app.server().release(roll.peoplePath));
        QVERIFY(app.waitFor([&] { return cardsReady(page, 1); }));
        // The same buttons are seen and enabled once the answer is in, including those the kind
        // had hidden.
        for (QToolButton *b : buttons) {
            VERIFY_SEEN(b);
            QVERIFY(b->isEnabled());
        }
        VERIFY_SEEN(page->searchField());
        VERIFY_SEEN(page->stripLeft());
        for (QWidget *w : {static_cast<QWidget *>(page->barPlaceholder()), static_cast<QWidget *>(page->stripPlaceholder()),
                           static_cast<QWidget *>(page->searchPlaceholder())})
            QVERIFY(!w->isVisible());
        if (auto *review = qobject_cast<AttendanceReviewPage *>(page)) {
            QVERIFY(!review->modePlaceholder()->isVisible());
            VERIFY_SEEN(review->dailyButton());
        }
    }

    // The hotel's view while a month loads: the three buttons stay with
    // their words seen, the chosen one's too, and the picker reads "Date"
    // (then "Month" once the month is in).
    void modeWordsWhileLoading()
    {
        AppHarness app({1000, 820});
        app.signIn(BusinessKind::Hotel);
        app.server().on("POST", "/institute/hotel_staff_change_mobile1",
                        ScriptedServer::json(200, R"({"success":true,"staff":[{"id":5,"name":"Kiran"}]})"));
        app.server().on("POST", "/institute/get_staff_attendance_range", ScriptedServer::json(200, R"({"success":true,"attendance":[]})"));
        auto *page = app.open<AttendanceReviewPage>("StaffAttendanceViewScreen", BusinessKind::Hotel);
        QVERIFY(app.waitFor([&] { return cardsReady(page, 1); }));
        ScriptedServer::Reply held = ScriptedServer::json(200, R"({"success":true,"attendance":[]})");
        held.held = true;
        // Replaces the reply after the first load, so only the month's request is held and the
        // page already has its people.
        app.server().on("POST", "/institute/get_staff_attendance_range", held);
        app.click(page->monthlyButton());
        app.settle();
        QVERIFY(page->isLoading());
        QCOMPARE(page->dailyButton()->text(), QString("Daily"));
        QCOMPARE(page->monthlyButton()->text(), QString("Monthly"));
        // The label follows the data in view and not the mode just chosen: it changes to "Month"
        // when the month has loaded.
        QCOMPARE(page->pickButton()->text(), QString("Date"));
        for (QPushButton *b : {page->dailyButton(), page->monthlyButton(), page->pickButton()}) {
            VERIFY_SEEN(b);
            QVERIFY(!b->isEnabled());
            // Visible is not enough for a disabled button, whose words could be drawn in the
            // colour of its ground; the painted pixels are looked at as well.
            QVERIFY2(wordsSeen(b), qPrintable(b->text() + " shows no words"));
        }
        QVERIFY(app.server().release("/institute/get_staff_attendance_range"));
        QVERIFY(app.waitFor([&] { return !page->isLoading(); }));
        QCOMPARE(page->pickButton()->text(), QString("Month"));
        QVERIFY(wordsSeen(page->monthlyButton()));
    }

    // The date picker marks the chosen day and heads the month in the
    // page's green, and draws the days after today grey.
    void pickerInThePagesColour_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<BusinessKind>("kind");
        QTest::newRow("library roll call") << "LibraryMemberAttendanceScreen" << BusinessKind::Library;
        QTest::newRow("library view") << "LibraryAttendanceViewScreen" << BusinessKind::Library;
        QTest::newRow("hotel roll call") << "HotelStaffAttendanceScreen" << BusinessKind::Hotel;
        QTest::newRow("gym view") << "MemberAttendanceViewScreen" << BusinessKind::Gym;
    }
    void pickerInThePagesColour()
    {
        QFETCH(QString, screen);
        QFETCH(BusinessKind, kind);
        AppHarness app({1280, 820}, AppHarness::Backend::StandIn);
        AttendanceCardsPage *page = openCards(app, kind, screen, {"Kiran"});
        QVERIFY(page);
        auto *roller = qobject_cast<RollCallPage *>(page);
        auto *review = qobject_cast<AttendanceReviewPage *>(page);
        // The two buttons are of different classes, so one is cast to the common base to give the
        // conditional expression a single type.
        app.click(roller ? static_cast<QAbstractButton *>(roller->calendarButton()) : review->pickButton());
        auto *calendar = app.find<QCalendarWidget>(QStringLiteral("attendanceCalendar"));
        QVERIFY(calendar && calendar->isVisible());
        app.settle();
        const QColor green(0x28, 0xA7, 0x45);
        auto *days = CalendarParts::days(calendar);
        QVERIFY(days);
        // The selected cell is the day the page shows, which is today for a page just opened.
        const QModelIndexList chosen = days->selectionModel()->selectedIndexes();
        QCOMPARE(int(chosen.size()), 1);
        const QRect cell = days->visualRect(chosen.first());
        const QImage painted = days->viewport()->grab().toImage();
        // Sampled two pixels in from the cell's corner, clear of the day's number, so the fill is
        // measured and not the ink.
        const QColor fill = painted.pixelColor(cell.left() + 2, cell.top() + 2);
        QVERIFY2(colourDistance(fill, green) < 24, qPrintable(fill.name()));
        auto *head = CalendarParts::bar(calendar);
        QVERIFY(head);
        const QImage bar = head->grab().toImage();
        // Near the top edge of the header, above the month's name and the arrows.
        const QColor headFill = bar.pixelColor(bar.width() / 2, 3);
        QVERIFY2(colourDistance(headFill, green) < 24, qPrintable(headFill.name()));

        // Tomorrow cannot be picked and is drawn so: its number grey where
        // yesterday's is dark (the darkest ink of each cell); so are the
        // next month's days at the grid's end.
        const auto inkAt = [&](const QModelIndex &at) {
            // Gives the lightness of the darkest pixel in a cell, which stands for the colour of
            // its number: a low value is dark ink, a high one grey. The margin of two pixels keeps
            // a neighbour's fill or border out of it.
            const QRect r = days->visualRect(at).adjusted(2, 2, -2, -2);
            int darkest = 255;
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    darkest = qMin(darkest, painted.pixelColor(x, y).lightness());
            return darkest;
        };
        // Another column in the same row is another day of the same week, so the columns beside
        // the chosen one are yesterday and tomorrow.
        const auto inkOf = [&](int column) { return inkAt(chosen.first().siblingAtColumn(column)); };
        const QAbstractItemModel *grid = days->model();
        // The last cell of the grid, at the bottom right, lies in the days after the month.
        const int lastDay = inkAt(grid->index(grid->rowCount() - 1, grid->columnCount() - 1));
        QVERIFY2(lastDay > 150, qPrintable(QString::number(lastDay)));
        const int column = chosen.first().column();
        // When today is in the first column, yesterday is in the row above and is not looked at;
        // in the last column the same goes for tomorrow. The final check makes sure that at least
        // one side was there to compare.
        if (column > 0)
            QVERIFY2(inkOf(column - 1) < 110, qPrintable(QString::number(inkOf(column - 1))));
        if (column + 1 < days->model()->columnCount())
            QVERIFY2(inkOf(column + 1) > 150, qPrintable(QString::number(inkOf(column + 1))));
        QVERIFY(column > 0 || column + 1 < days->model()->columnCount());
    }
};

// Covers the screens that lead to the attendance pages: their card grid, their menu and drawer,
// their colours, and what a click on a card does to the stack of pages. Configured values are read
// from the hub's profile, and painted ones from pictures of the widgets.
class MemberAttendanceHubs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Theme::apply(*qApp); }

    // The hubs' columns on either side of each bound.
    void columnsByWidth_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("hub");
        QTest::addColumn<QList<int>>("widths");
        QTest::addColumn<QList<int>>("columns");
        // The hubs change just above a bound: 600 is still one column and 601 is two. The gym and
        // the library differ only in the step to three columns, after 900 and after 800.
        QTest::newRow("gym") << BusinessKind::Gym << "MemAttendInfoScreen" << QList<int>{600, 601, 900, 901, 1200, 1201}
                             << QList<int>{1, 2, 2, 3, 3, 4};
        QTest::newRow("library") << BusinessKind::Library << "LibMattenInfoScreen" << QList<int>{600, 601, 800, 801, 1200, 1201}
                                 << QList<int>{1, 2, 2, 3, 3, 4};
    }
    void columnsByWidth()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, hub);
        QFETCH(QList<int>, widths);
        QFETCH(QList<int>, columns);
        AppHarness app({1280, 820});
        app.signIn(kind);
        auto *page = app.open<RecordHubScreen>(hub, kind);
        QVERIFY(page);
        for (int i = 0; i < widths.size(); ++i) {
            app.resize({widths.at(i), 820});
            app.settle();
            // Asked of the page after the resize has settled, with the width and the count found
            // in the message.
            QVERIFY2(page->columns() == columns.at(i), qPrintable(QString("at %1: %2").arg(widths.at(i)).arg(page->columns())));
        }
    }

    // Every card keeps its width to its height (0.8) at every width, wide
    // windows too.
    void cardsKeepTheirShape_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("hub");
        QTest::newRow("gym") << BusinessKind::Gym << "MemAttendInfoScreen";
        QTest::newRow("library") << BusinessKind::Library << "LibMattenInfoScreen";
    }
    void cardsKeepTheirShape()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, hub);
        AppHarness app({1280, 820});
        app.signIn(kind);
        auto *page = app.open<RecordHubScreen>(hub, kind);
        // The cards exist only after the hub has loaded. The null check of the page sits inside
        // the condition, so a hub that did not open makes the wait fail.
        QVERIFY(app.waitFor([&] { return page && !page->isLoading() && page->cards().size() == 2; }));
        for (const int width : {420, 600, 601, 801, 901, 1201, 1366}) {
            app.resize({width, 820});
            app.settle();
            for (QWidget *card : page->cards()) {
                // A card of 240 by 300 gives 0.8. The tolerance of 0.01 covers sizes rounded to
                // whole pixels.
                const double ratio = double(card->width()) / card->height();
                QVERIFY2(qAbs(ratio - 0.8) < 0.01, qPrintable(QString("at %1: %2x%3").arg(width).arg(card->width()).arg(card->height())));
            }
        }
    }

    // The gym's hub: its tips in a white box, the title in the hub's navy,
    // each line led by an orange tips mark; its menu ends with one gap and
    // one line, none before "Log Out" (the library's alike).
    // The gym's employee attendance hub stands in the member hub's frame:
    // the navy bar with its title in the middle and a red "Log Out".
    void employeeHubInTheGymFrame()
    {
        AppHarness app({1280, 820});
        app.signIn(BusinessKind::Gym);
        auto *hub = app.open<RecordHubScreen>("AttendanceInfoScreen", BusinessKind::Gym);
        QVERIFY(app.waitFor([&] { return hub && !hub->isLoading(); }));
        // These are the configured colours; the painted ones are checked on the search button and
        // the drawer's row below.
        QCOMPARE(hub->profile().appBarFill, QColor(0x1A, 0x2A, 0x3A));
        QCOMPARE(hub->profile().gradientTop, QColor(0x1A, 0x2A, 0x3A));
        QVERIFY(hub->profile().centredTitle);
        QVERIFY(hub->profile().lightSelection);
        auto *fab = hub->findChild<QWidget *>("floatingSearchButton");
        QVERIFY(fab);
        // Taken in the middle near the top of the round button, above its icon. The three channel
        // differences are added up here, so 30 is the limit for their sum.
        const QColor fill = fab->grab().toImage().pixelColor(fab->width() / 2, 8);
        QVERIFY2(qAbs(fill.red() - 0x1A) + qAbs(fill.green() - 0x2A) + qAbs(fill.blue() - 0x3A) < 30, qPrintable(fill.name()));
        QAbstractButton *drawn = drawnLogout(app, hub);
        QVERIFY(drawn);
        QVERIFY(shareInColour(drawn, QColor(0xF4, 0x43, 0x36)) > 0.003);
    }

    void tipsAndMenuEnd()
    {
        // Each pass builds its own harness, so the second kind starts from a new window and
        // sign-in.
        for (const BusinessKind kind : {BusinessKind::Gym, BusinessKind::Library}) {
            AppHarness app({1280, 820});
            app.signIn(kind);
            auto *hub = app.open<RecordHubScreen>(kind == BusinessKind::Gym ? "MemAttendInfoScreen" : "LibMattenInfoScreen", kind);
            QVERIFY(app.waitFor([&] { return hub && !hub->isLoading(); }));
            // arrange turns the menu into the rows the drawer lists, gaps and lines included, so
            // the order can be checked without painting.
            const QList<MenuRow> rows = ShellMenu::arrange(hub->profile().menu, QString(), {}, hub->profile().logoutSeparator);
            // Needed before the rows are counted from the end, as the fourth from last is read
            // below.
            QVERIFY(rows.size() > 3);
            // The list ends with an entry, "Log Out", a spacer and a divider, in this order. The
            // fourth row from the end being an entry shows that no line stands directly before
            // "Log Out".
            const MenuRow &logout = rows.at(rows.size() - 3);
            QVERIFY(logout.kind == MenuRow::Kind::Entry && logout.entry->title == "Log Out");
            QVERIFY(rows.at(rows.size() - 2).kind == MenuRow::Kind::Spacer);
            QVERIFY(rows.last().kind == MenuRow::Kind::Divider);
            QVERIFY(rows.at(rows.size() - 4).kind == MenuRow::Kind::Entry);
            int lines = 0;
            for (const MenuRow &r : rows)
                lines += r.kind == MenuRow::Kind::Divider;
            QCOMPARE(lines, 1);
            // Drawn in the hub's own red on the navy drawer, not a paler one.
            const auto logoutRed = [&] {
                // A row that is not found counts as 0, so the check on the share fails with a
                // number instead of using a null pointer.
                QAbstractButton *drawn = drawnLogout(app, hub);
                return drawn ? shareInColour(drawn, QColor(0xF4, 0x43, 0x36)) : 0.0;
            };
            // The tips box is checked for the gym only; the library's pass ends with its red.
            if (kind != BusinessKind::Gym) {
                QVERIFY2(logoutRed() > 0.003, qPrintable(QString::number(logoutRed())));
                continue;
            }
            auto *tips = hub->findChild<QWidget *>("hubTips");
            QVERIFY(tips);
            // The tips may lie below the visible part of the hub, so they are scrolled into view
            // before they are checked as seen.
            hub->findChild<QScrollArea *>()->ensureWidgetVisible(tips);
            VERIFY_SEEN(tips);
            auto *title = tips->findChild<QLabel *>("hubTipsTitle");
            QCOMPARE(title->text(), QString("Quick Tips"));
            QCOMPARE(title->palette().color(QPalette::WindowText), QColor(0x1A, 0x2A, 0x3A));
            QStringList lineTexts;
            for (QLabel *l : tips->findChildren<QLabel *>("hubTip"))
                lineTexts << l->text();
            QCOMPARE(lineTexts, QStringList({"Mark attendance daily to track member participation and engagement.",
                                             "Use the search bar in the sidebar to quickly navigate to other sections."}));
            const auto marks = tips->findChildren<QLabel *>("hubTipMark");
            QCOMPARE(int(marks.size()), 2);
            // The colour is read from a property on the mark, not from its pixels.
            for (QLabel *m : marks)
                QCOMPARE(m->property("markColor").value<QColor>(), QColor(0xFF, 0x6B, 0x35));
            // The white box itself.
            const QImage box = tips->grab().toImage();
            // A point 12 pixels from the right edge at half height, beyond the ends of the texts,
            // must be pure white.
            QCOMPARE(box.pixelColor(box.width() - 12, box.height() / 2), QColor(Qt::white));
            QVERIFY2(logoutRed() > 0.003, qPrintable(QString::number(logoutRed())));
        }
    }

    // The library's hub: the navy bar with a small white tile holding the
    // group mark before its title; the employee attendance hub in its own
    // deep teal, green and amber.
    void libraryBars()
    {
        AppHarness app({1280, 820});
        app.signIn(BusinessKind::Library);
        auto *hub = app.open<RecordHubScreen>("LibMattenInfoScreen", BusinessKind::Library);
        QVERIFY(app.waitFor([&] { return hub && !hub->isLoading(); }));
        auto *tile = hub->findChild<QLabel *>("titleTile");
        QVERIFY(tile);
        VERIFY_SEEN(tile);
        auto *bar = hub->findChild<QWidget *>("shellAppBar");
        const QImage painted = bar->grab().toImage();
        // Sampled in the right part of the bar near its top, away from the title and the buttons.
        QVERIFY2(colourDistance(painted.pixelColor(painted.width() * 2 / 3, 6), QColor(0x1A, 0x2A, 0x3A)) < 8,
                 qPrintable(painted.pixelColor(painted.width() * 2 / 3, 6).name()));
        const QImage tilePainted = tile->grab().toImage();
        QCOMPARE(tilePainted.pixelColor(4, tilePainted.height() / 2), QColor(Qt::white));
        QCOMPARE(tile->property("markColor").value<QColor>(), QColor(0x1A, 0x2A, 0x3A));
        // geometry() is relative to the parent, so this compares their order from left to right
        // only while the tile and the title share one parent.
        QVERIFY(tile->geometry().right() < hub->findChild<QLabel *>("shellTitle")->geometry().left());

        // Opened on the same harness after the member hub. It has a profile of its own, and the
        // checks below tell the two apart in colours, in the red of "Log Out" and by the tile it
        // does not have.
        auto *employees = app.open<RecordHubScreen>("AttendanceInfoScreen", BusinessKind::Library);
        QVERIFY(app.waitFor([&] { return employees && !employees->isLoading(); }));
        const ShellProfile &p = employees->profile();
        QCOMPARE(p.barColor(), QColor(0x02, 0x2F, 0x40));
        QCOMPARE(p.gradientTop, QColor(0x02, 0x2F, 0x40));
        QCOMPARE(p.gradientBottom, QColor(0x38, 0xAE, 0xCC));
        QCOMPARE(p.accent, QColor(0x05, 0xC7, 0x93));
        QCOMPARE(p.offlineIconColor, QColor(0xB4, 0x53, 0x09));
        QAbstractButton *logout = drawnLogout(app, employees);
        QVERIFY(logout);
        const double red = shareInColour(logout, QColor(0xB9, 0x1C, 0x1C));
        QVERIFY2(red > 0.003, qPrintable(QString::number(red)));
        QVERIFY(!employees->findChild<QLabel *>("titleTile"));
        // Both search buttons say what they open.
        auto *appBar = employees->findChild<QWidget *>("shellAppBar");
        // Looked up inside the app bar, so the floating button, checked next under its own name,
        // cannot be taken for it.
        QCOMPARE(appBar->findChild<QToolButton *>("searchButton")->toolTip(), QString("Global Search"));
        QCOMPARE(employees->findChild<QToolButton *>("floatingSearchButton")->toolTip(), QString("Global Search"));
    }

    // The gym's hub closes as it opens a card's screen (Back from that
    // screen leads under the hub), and its menu has no invoice group; the
    // library's hub stays under its screens, with its own twenty entries.
    void cardsAndMenus()
    {
        {
            AppHarness app({1280, 820});
            app.signIn(BusinessKind::Gym);
            app.server().on("POST", "/institute/get_members1", ScriptedServer::json(200, R"({"success":true,"members":[]})"));
            auto *hub = app.open<RecordHubScreen>("MemAttendInfoScreen", BusinessKind::Gym);
            QVERIFY(app.waitFor([&] { return hub && !hub->isLoading() && hub->cards().size() == 2; }));
            const QStringList titles = menuTitles(hub);
            QCOMPARE(titles.size(), 19);
            QVERIFY(!titles.contains("Invoice"));
            QCOMPARE(titles.at(2), QString("Member Attendance"));
            // Read with the hub on top. The same depth after the click means the new screen took
            // the hub's place; the library's case below expects one more, as its hub stays
            // underneath.
            const int depth = app.depth();
            app.click(hub->cards().first());
            QVERIFY(app.waitFor([&] { return app.top<RollCallPage>("MemberAttendanceScreen") != nullptr; }));
            QCOMPARE(app.depth(), depth);
            // With an empty list of members the screen says so in its general words, without
            // naming a search.
            QVERIFY(app.waitFor([&] { return app.top<RollCallPage>()->states()->emptyText() == "No members found"; }));
            VERIFY_TEXT_SEEN(app.top<RollCallPage>()->states(), app.top<RollCallPage>()->states()->emptyText());
        }
        AppHarness app({1280, 820});
        app.signIn(BusinessKind::Library);
        app.server().on("POST", "/institute/get_library_members_api1", ScriptedServer::json(200, R"({"success":true,"members":[]})"));
        auto *hub = app.open<RecordHubScreen>("LibMattenInfoScreen", BusinessKind::Library);
        QVERIFY(app.waitFor([&] { return hub && !hub->isLoading() && hub->cards().size() == 2; }));
        QCOMPARE(menuTitles(hub),
                 QStringList({"Dashboard", "Member Details", "Member Attendance", "Member Fees Create", "Member Fees Reminder",
                              "Financial Data", "Issue & Return Book", "Book Inventory", "Library Inventory", "Expenses",
                              "Employee Data", "Employee Attendance", "Notes Details", "Self Register QRCODE",
                              "Edit Library Details", "Customer Support", "Video Tutorial", "Refer", "App Update", "Log Out"}));
        QCOMPARE(hub->profile().logo.uploadTitle, QString("Upload Library Logo"));
        const int depth = app.depth();
        // The second card leads to the view page; the gym's case above used the first card, which
        // leads to the marking page.
        app.click(hub->cards().at(1));
        QVERIFY(app.waitFor([&] { return app.top<AttendanceReviewPage>("LibraryAttendanceViewScreen") != nullptr; }));
        QCOMPARE(app.depth(), depth + 1);
        QVERIFY(app.waitFor([&] { return app.top<AttendanceReviewPage>()->states()->emptyText() == "No library members found"; }));
        VERIFY_TEXT_SEEN(app.top<AttendanceReviewPage>()->states(), app.top<AttendanceReviewPage>()->states()->emptyText());
    }
};

// The member attendance hubs' logo in the drawer, and what its dialogs show.
class MemberHubLogos : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Theme::apply(*qApp); }
    // QTest calls this before each test and each of its data rows. The user data lives in one
    // shared instance, so without clearing it what one row left there would reach the next.
    void init() { UserDataStore::instance().clearUserData(); }

    // The gym's hub sends the file as image/ and its extension as written;
    // the library's with no type of its own.
    void filePartType_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("type"); // empty: none of its own
        QTest::newRow("gym png") << BusinessKind::Gym << "logo.png" << "image/png";
        QTest::newRow("gym PNG") << BusinessKind::Gym << "logo.PNG" << "image/PNG";
        QTest::newRow("gym jpeg") << BusinessKind::Gym << "shop.jpeg" << "image/jpeg";
        QTest::newRow("library") << BusinessKind::Library << "logo.png" << "";
    }
    void filePartType()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, file);
        QFETCH(QString, type);
        AppHarness app({1280, 820});
        RecordHubScreen *hub = openMemberHub(app, kind);
        QVERIFY(hub);
        auto *logo = hub->findChild<CompanyLogo *>();
        QVERIFY(logo);
        app.server().on("POST", kLogoUpload, ScriptedServer::json(200, R"({"success":true,"image_path":"/uploads/logo.png"})"));
        // The directory and its file are deleted when this object goes out of scope, so it has to
        // live until the upload has finished.
        QTemporaryDir dir;
        logo->uploadCompanyImage(writeFile(dir, file));
        QVERIFY(app.waitFor([&] { return app.server().requestsTo(kLogoUpload).size() == 1 && !logo->isBusy(); }));
        // The raw multipart body is examined, since the type of a file part stands only in the
        // headers of that part.
        const QByteArray body = app.server().requestsTo(kLogoUpload).first().body;
        // The part is found by its field name; a missing field gives -1 and stops the test here.
        const int part = int(body.indexOf("name=\"company_image\""));
        QVERIFY(part >= 0);
        // The part's headers, from its boundary to its blank line.
        const int from = int(body.lastIndexOf("--", part));
        // From the boundary in front of the field name up to the blank line that ends the headers.
        // The file's own bytes begin after it and so cannot produce a false match.
        const QByteArray head = body.mid(from, body.indexOf("\r\n\r\n", part) - from);
        if (type.isEmpty())
            QVERIFY2(!head.contains("image/"), head.constData());
        else
            QVERIFY2(head.contains("Content-Type: " + type.toLatin1()), head.constData());
        VERIFY_SNACK_SEEN(app, "Company logo uploaded successfully");
    }

    // A session the back end no longer knows ends, in the hub's own words,
    // whatever the answer says; the login screen is then the only page.
    void refusedSession_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<bool>("removal");
        QTest::newRow("gym upload") << BusinessKind::Gym << false;
        QTest::newRow("gym removal") << BusinessKind::Gym << true;
        QTest::newRow("library upload") << BusinessKind::Library << false;
    }
    void refusedSession()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(bool, removal);
        AppHarness app({1280, 820});
        RecordHubScreen *hub = openMemberHub(app, kind);
        QVERIFY(hub);
        // The logout may delete the hub and the logo with it, so the pointer is a guarded one.
        QPointer<CompanyLogo> logo = hub->findChild<CompanyLogo *>();
        const QByteArray refused = R"({"success":false,"error":"Invalid session. Please log in again."})";
        // Both paths refuse, so one script serves the upload rows and the removal row.
        app.server().on("POST", kLogoUpload, ScriptedServer::json(401, refused));
        app.server().on("POST", kLogoRemoval, ScriptedServer::json(401, refused));
        QTemporaryDir dir;
        if (removal)
            logo->removeCompanyImage();
        else
            logo->uploadCompanyImage(writeFile(dir, "logo.jpg"));
        QVERIFY(app.waitFor([&] {
            // A depth of 1 with the login screen on top means that the hub and all else above it
            // has gone.
            return app.depth() == 1 && app.top() && QByteArray(app.top()->metaObject()->className()) == "LoginScreen";
        }));
        // The logout takes the message bar with it: the login screen says why, in the logo's words.
        QCOMPARE(app.loginNotice(), QStringLiteral("Session expired. Please login again."));
        // The server's own sentence must not show up in a snack bar; the user reads only the
        // logo's wording, on the login screen.
        QVERIFY(!app.snacks().contains("Invalid session. Please log in again."));
    }

    // The removal's progress dialog says what the upload's does, the gym's
    // with its ring on the hub's gradient; the full-size viewer's bar is
    // the hub's navy.
    void removalDialogAndViewer_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::newRow("gym") << BusinessKind::Gym;
        QTest::newRow("library") << BusinessKind::Library;
    }
    void removalDialogAndViewer()
    {
        QFETCH(BusinessKind, kind);
        AppHarness app({1280, 820});
        RecordHubScreen *hub = openMemberHub(app, kind);
        QVERIFY(hub);
        auto *logo = hub->findChild<CompanyLogo *>();
        // The path is set on the widget directly, so the test has a logo to remove without
        // uploading one first.
        logo->setLogoPath(QStringLiteral("/uploads/logo.png"));
        // Holding the answer keeps the progress dialog open while it is examined; answered at
        // once, it could close before the first look.
        ScriptedServer::Reply held = ScriptedServer::json(200, R"({"success":true})");
        held.held = true;
        app.server().on("POST", kLogoRemoval, held);
        logo->removeCompanyImage();
        QVERIFY(app.waitFor([&] { return shownNamed(app, "logoProgressDialog") != nullptr; }));
        QWidget *progress = shownNamed(app, "logoProgressDialog");
        QStringList words;
        // Collects the labels as the user sees them, leaving out hidden and empty ones.
        for (QLabel *l : progress->findChildren<QLabel *>())
            if (l->isVisible() && !l->text().isEmpty())
                words << l->text();
        QVERIFY2(words.contains("Uploading Image") && words.contains("Please wait while we upload your image..."),
                 qPrintable(words.join(" | ")));
        // The gym's: a white ring turning on a circle from the hub's navy to
        // its steel blue; the library's: the ring alone.
        auto *disc = progress->findChild<QWidget *>("logoProgressDisc");
        if (kind == BusinessKind::Gym) {
            QVERIFY(disc);
            VERIFY_SEEN(disc);
            // Taken from the window and not from the disc alone, so the corners outside the circle
            // show the dialog's card beneath.
            const QImage painted = progress->window()->grab(QRect(disc->mapTo(progress->window(), QPoint()), disc->size())).toImage();
            const int w = painted.width(), h = painted.height();
            // Two points on the diagonal at 30% and 70%, both inside the circle: in a square of
            // 100 they are about 28 from the centre, with a radius of 50. The upper left must be
            // near the navy and darker, the lower right near the steel blue.
            const QColor nearStart = painted.pixelColor(w * 3 / 10, h * 3 / 10), nearEnd = painted.pixelColor(w * 7 / 10, h * 7 / 10);
            QVERIFY2(nearStart.lightness() < nearEnd.lightness() && colourDistance(nearStart, QColor(0x1A, 0x2A, 0x3A)) < 60
                         && colourDistance(nearEnd, QColor(0x4A, 0x6F, 0xA5)) < 60,
                     qPrintable(nearStart.name() + " " + nearEnd.name()));
            int white = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    white += painted.pixelColor(x, y).lightness() > 235;
            // More than 20 nearly white pixels stand for the ring drawn on the gradient.
            QVERIFY2(white > 20, qPrintable(QString::number(white)));
            // Outside the circle, the dialog's white card.
            QVERIFY(painted.pixelColor(1, 1).lightness() > 235);
        } else {
            QVERIFY(!disc);
        }
        QVERIFY(app.waitFor([&] { return app.server().requestsTo(kLogoRemoval).size() == 1; }));
        QVERIFY(app.server().release(kLogoRemoval));
        // The widget is busy until the released answer has been handled, and the success message
        // comes with that.
        QVERIFY(app.waitFor([&] { return !logo->isBusy(); }));
        VERIFY_SNACK_SEEN(app, "Company logo removed successfully");

        // The removal took the path away, so it is set again to give the viewer something to show.
        logo->setLogoPath(QStringLiteral("/uploads/logo.png"));
        logo->viewFullImage();
        app.settle();
        QWidget *bar = app.window()->findChild<QWidget *>("imageViewerBar");
        QVERIFY(bar);
        VERIFY_SEEN(bar);
        const QImage painted = bar->grab().toImage();
        // In the middle of the bar, just above its lower edge and below its texts and buttons.
        const QColor fill = painted.pixelColor(painted.width() / 2, painted.height() - 3);
        QVERIFY2(colourDistance(fill, QColor(0x1A, 0x2A, 0x3A)) < 12, qPrintable(fill.name()));
    }

    // The library's logo successes stay for the snack bar's standard time
    // (not 2 s).
    void librarySuccessStays()
    {
        AppHarness app({1280, 820});
        RecordHubScreen *hub = openMemberHub(app, BusinessKind::Library);
        QVERIFY(hub);
        auto *logo = hub->findChild<CompanyLogo *>();
        app.server().on("POST", kLogoUpload, ScriptedServer::json(200, R"({"success":true,"image_path":"/uploads/logo.png"})"));
        QTemporaryDir dir;
        logo->uploadCompanyImage(writeFile(dir, "logo.png"));
        const QString done("Company logo uploaded successfully");
        // Time is counted from the moment the message is up, so the wait for the upload does not
        // shorten its stay.
        QVERIFY(app.waitFor([&] { return app.snack() == done; }));
        app.advance(3000);
        QCOMPARE(app.snack(), done);
        // After 3,000 ms the message must still be there and after 4,500 ms it must be gone, so
        // its stay has to end between the two.
        app.advance(1500);
        QVERIFY(app.snack() != done);
    }

private:
    // The unread count is scripted before the hub opens, as the hub's load may ask for it. Null is
    // returned when the hub does not open or does not finish loading, and callers check for it
    // before they look for the logo.
    static RecordHubScreen *openMemberHub(AppHarness &app, BusinessKind kind)
    {
        app.signIn(kind);
        app.server().on("POST", "/institute/get_unread_count1", ScriptedServer::json(200, R"({"success":true,"unread_count":0})"));
        auto *hub = app.open<RecordHubScreen>(kind == BusinessKind::Gym ? "MemAttendInfoScreen" : "LibMattenInfoScreen", kind);
        if (!hub || !app.waitFor([&] { return !hub->isLoading(); }))
            return nullptr;
        return hub;
    }
    // Writes a test picture of the given name into the directory and returns its full path, or an
    // empty string when the file cannot be opened. The file is closed when the QFile goes out of
    // scope, so its bytes are on disk before the caller uploads it.
    static QString writeFile(const QTemporaryDir &dir, const QString &name)
    {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write(TestPictures::fileBytes(name, 2048));
        return file.fileName();
    }
    // Several widgets may carry the same object name, for instance a dialog that was hidden but
    // not yet deleted. Only one that is visible counts, and null means none is shown.
    static QWidget *shownNamed(AppHarness &app, const QString &name)
    {
        for (QWidget *w : app.window()->findChildren<QWidget *>(name))
            if (w->isVisible())
                return w;
        return nullptr;
    }
    // Ordinary members, one copy per test object, so the static helpers above cannot use them; the
    // tests themselves do.
    const QString kLogoUpload = QStringLiteral("/institute/upload_company_image_mobile1");
    const QString kLogoRemoval = QStringLiteral("/institute/remove_company_image1");
};

// One entry for each test class above. Classes with Q_OBJECT that are declared in a .cpp file need
// the generated .moc included after them, which is why that include stands at the very end.
TESSA_TEST_MAIN(RollCallOnStandIn)
TESSA_TEST_MAIN(RollCallOnScriptedServer)
TESSA_TEST_MAIN(AttendanceReviewOnStandIn)
TESSA_TEST_MAIN(AttendanceReviewOnScriptedServer)
TESSA_TEST_MAIN(AttendanceCardColumns)
TESSA_TEST_MAIN(AttendanceSkeletons)
TESSA_TEST_MAIN(MemberAttendanceHubs)
TESSA_TEST_MAIN(MemberHubLogos)
#include "test_attendance_cards.moc"
