// The hotel's lists against answers that hold no records and answers that
// cannot be read: an empty body, a missing or null list and an empty list
// show the empty view (an empty body also says so where the screen's words
// name it); a list of the wrong kind says the answer cannot be read. The
// bookings and the free rooms are asked together.
#include "app_harness.h"
#include "test_main.h"

#include "screens/dashboards/hotel/guests/advance_result_screen.h"
#include "screens/dashboards/hotel/guests/exit_entry_screen.h"
#include "screens/dashboards/hotel/guests/guest_data_screen.h"
#include "screens/dashboards/hotel/guests/guest_widgets.h"
#include "screens/dashboards/hotel/rooms/room_screens.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QPointer>
#include <QTest>

namespace {

// Uses isVisibleTo, which asks whether the widget would show if the page did, so the state of the
// window does not matter. A widget that does not exist counts as not visible.
bool visible(QWidget *page, const QString &name)
{
    auto *w = page->findChild<QWidget *>(name);
    return w && w->isVisibleTo(page);
}

// A signed-in hotel whose back end gives `body` to the list call; the screen
// opened and done loading.
template<typename Page>
QPointer<Page> answered(AppHarness &h, const QByteArray &method, const QString &path, const QByteArray &body, const QString &screen)
{
    h.signIn(BusinessKind::Hotel);
    h.server().on(method, path, ScriptedServer::json(200, body));
    // The advance bookings screen also asks for free rooms; an empty list keeps that second call
    // from adding an error of its own to the one under test.
    h.server().on("POST", "/institute/get_available_rooms_mobile1", ScriptedServer::json(200, R"({"success":true,"rooms":[]})"));
    QPointer<Page> page = qobject_cast<Page *>(h.open(screen, BusinessKind::Hotel));
    // Not loading is no proof by itself, as it could also hold before the load has begun. The
    // recorded request rules that out.
    if (!page || !h.waitFor([&] { return !page->isLoading() && !h.server().requestsTo(path).isEmpty(); }))
        return nullptr;
    h.settle();
    return page;
}

} // namespace

class ListAnswersTest : public QObject
{
    Q_OBJECT
private slots:
    void guestRecords_data();
    void guestRecords();
    void emptyGuestListFitsANarrowWindow();
    void guestsStaying_data();
    void guestsStaying();
    void bookings_data();
    void bookings();
    void rooms_data();
    void rooms();
    void bookingsAndRoomsGoOutTogether();

private:
    static void answers();
};

// Adds the two columns shared by the data slots. It has to run before the first newRow, and each
// row then gives the body first and the error second.
void ListAnswersTest::answers()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("error"); // empty: none
}

void ListAnswersTest::guestRecords_data()
{
    answers();
    QTest::newRow("empty body") << QByteArray() << "Empty response from server";
    // Whitespace alone is treated like no body at all, not as broken JSON.
    QTest::newRow("blank body") << QByteArray(" \n") << "Empty response from server";
    QTest::newRow("no list") << QByteArray(R"({"success":true})") << QString();
    QTest::newRow("null list") << QByteArray(R"({"success":true,"guests":null})") << QString();
    QTest::newRow("empty list") << QByteArray(R"({"success":true,"guests":[]})") << QString();
    // This body is valid JSON with a string where the list belongs, and it gets the same words as
    // a body that is no JSON.
    QTest::newRow("list of another kind") << QByteArray(R"({"success":true,"guests":"none"})")
                                          << "Data format error: Invalid response from server";
    QTest::newRow("no JSON") << QByteArray("<html>") << "Data format error: Invalid response from server";
}

void ListAnswersTest::guestRecords()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, error);
    AppHarness h;
    const auto page = answered<GuestDataScreen>(h, "POST", "/institute/guest_data_mobile1", body, "GuestDataScreen");
    QVERIFY(page);
    // Covers both kinds of row: where no error is expected, the alert text must be empty.
    QCOMPARE(page->alerts()->errorText(), error);
    if (!error.isEmpty())
        VERIFY_SEEN(page->alerts());
    // Holds for failed loads too, which is why the view on screen has to tell the two cases apart.
    QVERIFY(page->guestRecords().isEmpty());
    if (!error.isEmpty()) {
        // A failed load is no list without guests: its failure stands in their place.
        QVERIFY(visible(page, "failedRecords"));
        QVERIFY(!page->findChild<QLabel *>("emptyText"));
        QCOMPARE(page->findChild<QLabel *>("errorText")->text(), error);
        VERIFY_SEEN(page->findChild<QLabel *>("errorText"));
        // The checks below are for the empty view, which a failed load must not show.
        return;
    }
    QVERIFY(visible(page, "emptyRecords"));
    QCOMPARE(page->findChild<QLabel *>("emptyText")->text(),
             QStringLiteral("No guest records found\nThere are no guest records for the selected filter."));
}

void ListAnswersTest::emptyGuestListFitsANarrowWindow()
{
    // The window is 420 wide and 800 high, narrow enough to show any part that does not wrap.
    AppHarness h({420, 800});
    const auto page = answered<GuestDataScreen>(h, "POST", "/institute/guest_data_mobile1", R"({"success":true,"guests":[]})", "GuestDataScreen");
    QVERIFY(page);
    QVERIFY(visible(page, "emptyRecords"));
    VERIFY_WIDTH_KEPT(h);
    // Its words wrap; only the date buttons' own row goes on sideways.
    auto *text = page->findChild<QLabel *>("emptyText");
    QVERIFY(text->width() <= 420);
    // A horizontal maximum of 0 means the content fits the width and cannot be scrolled sideways.
    // The area's name is printed on failure to show which one is too wide.
    for (QScrollArea *s : page->findChildren<QScrollArea *>())
        if (s->isVisible() && s->objectName() != QLatin1String("dateRow"))
            QVERIFY2(s->horizontalScrollBar()->maximum() == 0, qPrintable(s->objectName()));
}

void ListAnswersTest::guestsStaying_data()
{
    answers();
    QTest::newRow("no list") << QByteArray(R"({"success":true})") << QString();
    QTest::newRow("null list") << QByteArray(R"({"success":true,"guests":null})") << QString();
    // An object in place of the list is an error, even though it holds an id like a guest. The
    // message carries HTTP 200 because the request succeeded and only its body was unreadable.
    QTest::newRow("list of another kind") << QByteArray(R"({"success":true,"guests":{"id":1}})")
                                          << "Error loading guests: The server's answer could not be read. (HTTP 200)";
}

void ListAnswersTest::guestsStaying()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, error);
    AppHarness h;
    const auto desk = answered<ExitEntryScreen>(h, "POST", "/institute/get_active_guests_mobile1", body, "ExitEntryScreen");
    QVERIFY(desk);
    QCOMPARE(desk->alerts()->errorText(), error);
    if (!error.isEmpty())
        VERIFY_SEEN(desk->alerts());
    QVERIFY(desk->activeGuests().isEmpty());
    // Unlike the guest records and the bookings, this screen shows its empty view after an error
    // too, with the alert beside it.
    QVERIFY(visible(desk, "emptyGuests"));
}

void ListAnswersTest::bookings_data()
{
    answers();
    QTest::newRow("no list") << QByteArray(R"({"success":true})") << QString();
    QTest::newRow("null list") << QByteArray(R"({"success":true,"bookings":null})") << QString();
    QTest::newRow("list of another kind") << QByteArray(R"({"success":true,"bookings":7})")
                                          << "Error loading bookings: The server's answer could not be read. (HTTP 200)";
}

void ListAnswersTest::bookings()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, error);
    AppHarness h;
    const auto page = answered<AdvanceResultScreen>(h, "POST", "/institute/get_advance_bookings1", body, "AdvanceResultScreen");
    QVERIFY(page);
    // This screen reports a failed load in the snack bar and not in an alert. Other snacks are
    // allowed on a good answer, so only those beginning with "Error" fail.
    if (error.isEmpty()) {
        for (const QString &said : h.snacks())
            QVERIFY2(!said.startsWith(QLatin1String("Error")), qPrintable(said));
    } else {
        VERIFY_SNACK_SEEN(h, error);
    }
    QVERIFY(page->allBookings().isEmpty());
    // A broken list is no list without bookings: its failure stands in their place.
    QVERIFY(visible(page, error.isEmpty() ? "emptyBookings" : "failedBookings"));
    // The empty view must not exist at all after a failure; being hidden would not be enough.
    if (!error.isEmpty())
        QVERIFY(!page->findChild<QWidget *>("emptyBookings"));
}

// The rooms lie one level deeper, in data.rooms. A missing or null value at either level means no
// rooms, while a wrong type at either level is an error.
void ListAnswersTest::rooms_data()
{
    answers();
    QTest::newRow("empty body") << QByteArray() << "Empty response from server";
    QTest::newRow("no data") << QByteArray(R"({"success":true})") << QString();
    QTest::newRow("null data") << QByteArray(R"({"success":true,"data":null})") << QString();
    QTest::newRow("no list") << QByteArray(R"({"success":true,"data":{}})") << QString();
    QTest::newRow("null list") << QByteArray(R"({"success":true,"data":{"rooms":null}})") << QString();
    QTest::newRow("data of another kind") << QByteArray(R"({"success":true,"data":"rooms"})")
                                          << "Error loading rooms: The server's answer could not be read. (HTTP 200)";
    // Even a string that looks like a room number is not taken for a list of one.
    QTest::newRow("list of another kind") << QByteArray(R"({"success":true,"data":{"rooms":"101"}})")
                                          << "Error loading rooms: The server's answer could not be read. (HTTP 200)";
    QTest::newRow("no JSON") << QByteArray("<html>") << "Data format error: Invalid response from server";
}

void ListAnswersTest::rooms()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, error);
    AppHarness h;
    const auto page = answered<HotelRoomDataScreen>(h, "GET", "/institute/hotel_room_data_mobile1", body, "HotelRoomDataScreen");
    QVERIFY(page);
    QVERIFY(page->rooms().isEmpty());
    // A broken answer is the error view with Retry, never the empty view.
    QCOMPARE(page->errorText(), error);
    if (error.isEmpty()) {
        QVERIFY(visible(page, "noRooms"));
        // The empty view has a retry button of its own, separate from the retryRoomList button of
        // the error view.
        VERIFY_SEEN(page->findChild<QWidget *>("retryRooms"));
    } else {
        QVERIFY(!visible(page, "noRooms"));
        VERIFY_SEEN(page->findChild<QWidget *>("retryRoomList"));
    }
}

// Holding back one of the two answers shows the order of the calls: if the rooms waited for the
// bookings, their request would not appear until the release.
void ListAnswersTest::bookingsAndRoomsGoOutTogether()
{
    AppHarness h;
    h.signIn(BusinessKind::Hotel);
    const QString bookings = QStringLiteral("/institute/get_advance_bookings1");
    const QString rooms = QStringLiteral("/institute/get_available_rooms_mobile1");
    ScriptedServer::Reply held = ScriptedServer::json(
        200, R"({"success":true,"bookings":[{"id":1,"customer_name":"Anil","room_number":"101","status":"pending"}]})");
    // The request is still recorded while its answer is held, which lets the wait below see both
    // calls.
    held.held = true;
    h.server().on("POST", bookings, held);
    h.server().on("POST", rooms, ScriptedServer::json(200, R"({"success":true,"rooms":["101"]})"));
    QPointer<AdvanceResultScreen> page = qobject_cast<AdvanceResultScreen *>(h.open("AdvanceResultScreen", BusinessKind::Hotel));
    QVERIFY(page);
    // The rooms are asked while the bookings are still held (well within the
    // bookings' time limit): neither waited for the other.
    QVERIFY(h.waitFor([&] { return !h.server().requestsTo(bookings).isEmpty() && !h.server().requestsTo(rooms).isEmpty(); }, 3000));
    h.settle();
    // The rooms' answer is not held, yet the page keeps loading until the bookings are in as well.
    QVERIFY(page->isLoading());
    QVERIFY(h.server().release(bookings));
    QVERIFY(h.waitFor([&] { return !page->isLoading(); }, 20000));
    // The one booking in the held answer arrives whole after the release and gets its card.
    QCOMPARE(page->allBookings().size(), 1);
    VERIFY_SEEN(page->findChild<QWidget *>("bookingCard"));
    // Checked at the end, so a second request for rooms set off by the bookings' arrival would be
    // caught.
    QCOMPARE(h.server().requestsTo(rooms).size(), 1);
}

TESSA_TEST_MAIN(ListAnswersTest)
#include "test_list_answers.moc"
