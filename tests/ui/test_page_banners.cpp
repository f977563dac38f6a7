// A page's message bar keeps its room: nothing under it moves as messages
// come and go, so a click aimed at a button while a message shows or goes
// lands on that button. The bar alone, then each page that has one.
#include "app_harness.h"
#include "card_clicks.h"
#include "test_env.h"
#include "test_main.h"
#include "test_time.h"

#include "ui/eliding_label.h"
#include "ui/fees/receipt_archive.h"
#include "ui/fees/reminder_list.h"
#include "ui/glass/glass_dialog.h"
#include "ui/page_banner.h"
#include "ui/popup/popup.h"
#include "screens/dashboards/hotel/rooms/room_screens.h"
#include "ui/records/record_directory.h"
#include "ui/lists/list_page.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// What lies under a point of the window: the deepest widget and the point in it.
struct Under
{
    // A QPointer reads null once its widget is deleted, so a value kept across a page's rebuild
    // never holds a dangling pointer.
    QPointer<QWidget> widget;
    // In the widget's own coordinates, and (0,0) when no widget was hit.
    QPoint at;
    // The inner point counts as much as the widget. If a 40 px high button slides down by 10 px,
    // the pointer may still be over it, but at.y() drops from 25 to 15, so the two values differ
    // and the shift is caught.
    bool operator==(const Under &o) const { return widget == o.widget && at == o.at; }
};

Under under(QWidget *window, QPoint point)
{
    // childAt passes over hidden widgets and returns null where no child lies under the point, so
    // a widget that appears over the aimed spot changes the result.
    QWidget *w = window->childAt(point);
    return {w, w ? w->mapFrom(window, point) : QPoint()};
}

QString describe(const Under &u)
{
    // Also taken when the widget was there at the time but has been deleted since, as the QPointer
    // is null by then.
    if (!u.widget)
        return QStringLiteral("nothing");
    return QStringLiteral("%1 (%2) at %3,%4")
        .arg(u.widget->objectName(), QString::fromLatin1(u.widget->metaObject()->className()))
        .arg(u.at.x())
        .arg(u.at.y());
}

QByteArray compact(const QJsonObject &o) { return QJsonDocument(o).toJson(QJsonDocument::Compact); }

// Looks through the dialogs open on the window and gives the first button of that name, or null.
// Callers poll it inside waitFor until it is non-null, then call it again for the pointer itself.
QPushButton *dialogButton(QWidget *window, const QString &name)
{
    for (GlassDialog *d : GlassDialog::openOn(window))
        if (auto *b = d->findChild<QPushButton *>(name))
            return b;
    return nullptr;
}

Popup *openPopup(QWidget *window, const QString &name)
{
    // The name alone is not enough: a popup that is still a child of the window but hidden is
    // passed over, so waiting on this function means waiting for one that shows.
    for (Popup *p : window->findChildren<Popup *>(name))
        if (p->isVisible())
            return p;
    return nullptr;
}

// One page with a message bar: how it is reached, where the pointer aims,
// what makes the page say something, and what the aimed click does.
struct Page
{
    // Becomes the data row's tag, so it names the page in the test's output.
    const char *name;
    BusinessKind kind;
    const char *screen;
    // The flag comes by reference: a handler that captures it reads its value at the time of each
    // request, so provoke can switch the answers without setting the routes again. Rows that leave
    // the parameter unnamed script answers that stay the same throughout.
    std::function<void(ScriptedServer &, const bool &failing)> routes;
    // The point aimed at, in window coordinates.
    std::function<std::optional<QPoint>(AppHarness &, QWidget *page)> aim;
    // Makes the page tell a message the way a user's act does.
    std::function<void(AppHarness &, QWidget *page, bool &failing)> provoke;
    // Whether the click at the aimed point did what that point is for.
    std::function<bool(AppHarness &, QWidget *page)> landed;
    // How long the page keeps a message up. The test advances by this plus 100 and then expects an
    // empty bar, so a page whose messages last longer than the number here fails.
    qint64 messageMs;
};

// The two receipts must keep different guest names: the name in the opened details is what tells a
// click on the second card from one on the first.
const QJsonObject kReceipt1{{"id", 1}, {"guest_name", "Lata Menon"}, {"contact", "9845012345"}, {"room_number", "301"},
                            {"amount_paid", "2000"}, {"receipt_date", "2027-01-01"}};
const QJsonObject kReceipt2{{"id", 2}, {"guest_name", "Farhan Ali"}, {"contact", "9820011223"}, {"room_number", "202"},
                            {"amount_paid", "3920"}, {"receipt_date", "2027-01-01"}};

// A receipt archive: the second card's View, in window coordinates.
std::optional<QPoint> secondCardView(AppHarness &app, QWidget *page)
{
    // The cast is unchecked, so this helper and failedReload serve only rows whose screen is a
    // ReceiptArchivePage.
    auto *list = static_cast<ReceiptArchivePage *>(page)->list();
    // Index 1 is the second card. The result is empty until that card has its button, which lets
    // the test poll this function while the list loads.
    const std::optional<QPoint> view = buttonPoint(list, 1, QStringLiteral("view"));
    if (!view)
        return std::nullopt;
    return list->viewport()->mapTo(app.window(), *view);
}

// A receipt archive's "Apply Filters" while its list call fails.
void failedReload(AppHarness &app, QWidget *page, bool &failing)
{
    // Set before the click, so the list call it causes is answered with 500, and cleared again at
    // the end so that later list calls succeed.
    failing = true;
    QPushButton *apply = nullptr;
    for (QPushButton *b : page->findChildren<QPushButton *>())
        if (b->isVisible() && b->text() == QStringLiteral("Apply Filters"))
            apply = b;
    // A failed check returns from this helper alone, not from the test, which is why the test
    // looks at currentTestFailed after provoking.
    QVERIFY(apply);
    QVERIFY(app.click(apply));
    QVERIFY(app.waitFor([&] { return !static_cast<ReceiptArchivePage *>(page)->isLoading(); }));
    failing = false;
}

const QList<Page> &pages()
{
    // Built on the first call and kept, so the index a data row carries and the reference the test
    // takes both stay good for the whole run.
    static const QList<Page> all{
        {"bill archive", BusinessKind::Hotel, "HotelBillReceiptListScreen",
         [](ScriptedServer &server, const bool &failing) {
             server.on("POST", "/institute/get_bill_details_mobile1", [&failing](const ScriptedServer::Request &r) {
                 const QString action = r.form().queryItemValue(QStringLiteral("action"));
                 // Only the list call heeds the flag. The details call below is answered either
                 // way, so View still opens its receipt while the failure message stands.
                 if (action == QLatin1String("get_receipts"))
                     return failing ? ScriptedServer::json(500, "{}")
                                    : ScriptedServer::json(200, compact({{"success", true}, {"receipts", QJsonArray{kReceipt1, kReceipt2}}}));
                 // Any id other than 2 gets the first receipt, so a click that lands on the wrong
                 // card shows Lata Menon and landed returns false.
                 const bool second = r.form().queryItemValue(QStringLiteral("receipt_id")) == QLatin1String("2");
                 return ScriptedServer::json(200, compact({{"success", true}, {"receipt", second ? kReceipt2 : kReceipt1}}));
             });
         },
         secondCardView,
         failedReload,
         [](AppHarness &app, QWidget *page) {
             if (!app.waitFor([&] { return openPopup(app.window(), "billDetails") != nullptr; }, 5000))
                 return false;
             Popup *details = openPopup(app.window(), "billDetails");
             // Read before finish() closes the popup; closing it leaves the window clear again.
             const bool second = details->texts().contains(QStringLiteral("Farhan Ali"));
             details->finish();
             app.settle();
             return second;
         },
         3000},
        {"gym receipt list", BusinessKind::Gym, "GymReceiptListScreen",
         [](ScriptedServer &server, const bool &failing) {
             const QJsonObject first{{"id", 1}, {"member_name", "Asha Rao"}, {"amount_paid", "1200"}};
             const QJsonObject second{{"id", 2}, {"member_name", "Kabir Das"}, {"amount_paid", "900"}};
             // The receipts are captured by value because they are locals of the routes lambda,
             // which has returned by the time a request arrives. The flag is captured by reference
             // because its later changes must be seen.
             server.on("POST", "/institute/gym_receipt_mobile_api1", [&failing, first, second](const ScriptedServer::Request &r) {
                 const QString action = r.form().queryItemValue(QStringLiteral("action"));
                 if (action == QLatin1String("get_receipts"))
                     return failing ? ScriptedServer::json(500, "{}")
                                    : ScriptedServer::json(200, compact({{"success", true}, {"receipts", QJsonArray{first, second}}}));
                 if (action == QLatin1String("get_receipt_details")) {
                     const bool two = r.form().queryItemValue(QStringLiteral("receipt_id")) == QLatin1String("2");
                     return ScriptedServer::json(200, compact({{"success", true}, {"receipt", two ? second : first}}));
                 }
                 return ScriptedServer::json(404, "{}");
             });
         },
         secondCardView,
         failedReload,
         [](AppHarness &app, QWidget *) {
             if (!app.waitFor([&] { return openPopup(app.window(), "receiptDetails") != nullptr; }, 5000))
                 return false;
             Popup *details = openPopup(app.window(), "receiptDetails");
             const bool second = details->texts().contains(QStringLiteral("Kabir Das"));
             details->finish();
             app.settle();
             return second;
         },
         3000},
        {"room list", BusinessKind::Hotel, "HotelRoomDataScreen",
         [](ScriptedServer &server, const bool &failing) {
             QJsonArray rooms;
             // Gives rooms 101 to 104, so the card at index 1 is room 102, the number landed looks
             // for in the edit form.
             for (int i = 1; i <= 4; ++i)
                 rooms.append(QJsonObject{{"id", i}, {"room_number", QString::number(100 + i)}, {"floor", "1"}, {"room_type", "Deluxe"},
                                          {"beds", "2"}, {"price_per_night", "2500"}, {"status", "Available"}});
             const QByteArray answer = compact({{"success", true}, {"data", QJsonObject{{"rooms", rooms}}}});
             server.on("GET", "/institute/hotel_room_data_mobile1", [&failing, answer](const ScriptedServer::Request &) {
                 return failing ? ScriptedServer::json(500, "{}") : ScriptedServer::json(200, answer);
             });
         },
         [](AppHarness &app, QWidget *page) -> std::optional<QPoint> {
             // The second room's Edit, at its card's foot.
             auto *list = static_cast<HotelRoomDataScreen *>(page);
             // cellOf(1) is asked for only once a second room is there; until then the empty
             // result keeps the test polling.
             if (list->rooms().size() < 2)
                 return std::nullopt;
             const QRect cell = list->grid()->cellOf(1);
             // The button is aimed at by fixed distances from the cell's corner, not looked up: a
             // cell with left 300 and bottom 260 gives (340, 230) in the viewport. A change to the
             // card's layout has to be followed here.
             return list->grid()->viewport()->mapTo(app.window(), QPoint(cell.left() + 40, cell.bottom() - 30));
         },
         [](AppHarness &app, QWidget *page, bool &failing) {
             failing = true;
             auto *list = static_cast<ListPage *>(page);
             list->reloadInPlace();
             // Waits for the message itself before the flag is cleared. Cleared earlier, the
             // reload could still be answered with 200 and no failure would be told.
             QVERIFY(app.waitFor([&] { return !page->findChild<PageBanner *>()->shownText().isEmpty(); }, 5000));
             failing = false;
         },
         [](AppHarness &app, QWidget *page) {
             auto *list = static_cast<HotelRoomDataScreen *>(page);
             if (!app.waitFor([&] { return list->editPanel() != nullptr; }, 5000))
                 return false;
             const bool second = list->editForm()->value(QStringLiteral("room_number")) == QLatin1String("102");
             if (QWidget *close = app.find("closeEditPanel"))
                 app.click(close);
             app.settle();
             return second;
         },
         5000},
        {"exit desk", BusinessKind::Hotel, "ExitEntryScreen",
         [](ScriptedServer &server, const bool &) {
             QJsonArray guests;
             for (int i = 1; i <= 3; ++i)
                 guests.append(QJsonObject{{"id", i}, {"name", QStringLiteral("Guest %1").arg(i)}, {"room_number", QString::number(100 + i)}});
             server.on("POST", "/institute/get_active_guests_mobile1", ScriptedServer::json(200, compact({{"success", true}, {"guests", guests}})));
             // Check-out fails whatever the flag says, so confirming one is enough to bring up a
             // message.
             server.on("POST", "/institute/get_active_guests_mobile1/checkout", ScriptedServer::json(500, "{}"));
         },
         [](AppHarness &app, QWidget *page) -> std::optional<QPoint> {
             const QList<QPushButton *> outs = page->findChildren<QPushButton *>("checkOut");
             if (outs.size() < 2)
                 return std::nullopt;
             // Index 1 is taken to be the second guest's button; landed proves it by looking for
             // "Guest 2" in the dialog.
             return outs.at(1)->mapTo(app.window(), outs.at(1)->rect().center());
         },
         [](AppHarness &app, QWidget *page, bool &) {
             // The first guest's button does the provoking, which leaves the second, the one aimed
             // at, unused until the final click. first() needs a non-empty list, and aim has
             // already asked for at least two buttons.
             QPushButton *first = page->findChildren<QPushButton *>("checkOut").first();
             QVERIFY(app.click(first));
             QVERIFY(app.waitFor([&] { return dialogButton(app.window(), "dialogConfirm") != nullptr; }, 5000));
             QVERIFY(app.click(dialogButton(app.window(), "dialogConfirm")));
             QVERIFY(app.waitFor([&] { return !page->findChild<PageBanner *>()->shownText().isEmpty(); }, 5000));
             app.settle();
         },
         [](AppHarness &app, QWidget *) {
             // The check-out of the guest aimed at asks first.
             if (!app.waitFor([&] { return dialogButton(app.window(), "dialogCancel") != nullptr; }, 5000))
                 return false;
             bool named = false;
             for (GlassDialog *d : GlassDialog::openOn(app.window()))
                 for (QLabel *l : d->findChildren<QLabel *>())
                     named = named || l->text().contains(QStringLiteral("Guest 2"));
             // Cancelled, so the final click ends without a check-out call.
             app.click(dialogButton(app.window(), "dialogCancel"));
             app.settle();
             return named;
         },
         5000},
        {"library reminders", BusinessKind::Library, "LibraryFeesReminderListScreen",
         [](ScriptedServer &server, const bool &) {
             QJsonArray list;
             for (int i = 1; i <= 3; ++i)
                 list.append(QJsonObject{{"id", i}, {"member_name", QStringLiteral("Member %1").arg(i)}, {"email", "m@x.test"}});
             server.on("POST", "/institute/library_fees_reminder_mobile1", ScriptedServer::json(200, compact({{"success", true}, {"reminders", list}})));
         },
         [](AppHarness &app, QWidget *page) -> std::optional<QPoint> {
             auto *refresh = page->findChild<QToolButton *>("refreshReminders");
             if (!refresh)
                 return std::nullopt;
             app.server().clearRequests();
             return refresh->mapTo(app.window(), refresh->rect().center());
         },
         [](AppHarness &app, QWidget *page, bool &) {
             auto *screen = static_cast<ReminderListPage *>(page);
             // With nothing selected, sending the reminders ends in an alert, so this row needs no
             // failing answer from the server.
             screen->selection().clear();
             await(screen->sendEmailReminders());
             QVERIFY(!screen->alertText().isEmpty());
             // landed counts any request to the reminders route. Without this, calls made earlier,
             // such as the page's first load, would pass for the click's own and a miss would go
             // unnoticed.
             app.server().clearRequests();
         },
         [](AppHarness &app, QWidget *) {
             return app.waitFor([&] { return !app.server().requestsTo("/institute/library_fees_reminder_mobile1").isEmpty(); }, 5000);
         },
         5000},
        {"staff directory", BusinessKind::Hotel, "HotelStaffViewScreen",
         [](ScriptedServer &server, const bool &) {
             // The load fails every time, which is what brings up the Retry button this row aims
             // at.
             server.on("POST", "/institute/hotel_staff_change_mobile1", ScriptedServer::json(503, "{}"));
         },
         [](AppHarness &app, QWidget *page) -> std::optional<QPoint> {
             QPushButton *retry = static_cast<RecordDirectoryPage *>(page)->retryButton();
             if (!retry || !retry->isVisible())
                 return std::nullopt;
             return retry->mapTo(app.window(), retry->rect().center());
         },
         [](AppHarness &app, QWidget *page, bool &) {
             // Here the aimed button also does the provoking: another failed load puts the message
             // up again. The requests are then cleared, so landed sees only what the final click
             // sends.
             app.click(static_cast<RecordDirectoryPage *>(page)->retryButton());
             QVERIFY(app.waitFor([&] { return !static_cast<RecordDirectoryPage *>(page)->isLoading(); }, 40000));
             QVERIFY(!static_cast<RecordDirectoryPage *>(page)->messageBanner()->shownText().isEmpty());
             app.server().clearRequests();
         },
         [](AppHarness &app, QWidget *) {
             return app.waitFor([&] { return !app.server().requestsTo("/institute/hotel_staff_change_mobile1").isEmpty(); }, 5000);
         },
         5000},
    };
    return all;
}

} // namespace

class PageBannersTest : public QObject
{
    Q_OBJECT
private slots:
    // The bar alone in a column over a button: the button stays put as a
    // short message, a long one (two lines, cut, whole in the tooltip) and
    // none follow one another; each message's time is its own; the cross
    // closes it at once.
    void keepsItsRoomWhateverItSays()
    {
        TestEnv env;
        QWidget window;
        window.resize(420, 300);
        auto *column = new QVBoxLayout(&window);
        PageBanner::Look look = PageBanner::lasting(3000);
        look.mark = true;
        look.closeCross = true;
        auto *banner = new PageBanner(look);
        column->addWidget(banner);
        auto *button = new QPushButton(QStringLiteral("Pay"));
        column->addWidget(button);
        column->addStretch(1);
        window.show();
        TestTime::settle();
        // Taken with the bar still hidden and the layout settled; the later comparisons are all
        // against this one rectangle.
        const QRect at = button->geometry();
        // Hidden yet with a height: the bar holds its place in the column before it has said
        // anything.
        QVERIFY(banner->height() > 0);
        QVERIFY(!banner->isVisible());

        banner->showError(QStringLiteral("HTTP Error: 500"));
        TestTime::settle();
        QCOMPARE(banner->shownText(), QStringLiteral("HTTP Error: 500"));
        QVERIFY(banner->isError());
        QCOMPARE(button->geometry(), at);
        // The bar as tall as its one line, inside the room kept.
        QVERIFY(banner->barRect().height() < banner->height());
        QVERIFY(banner->barRect().bottom() < at.top());

        const QString longWords = QStringLiteral("Receipt moved to Deleted Data. You can restore it within 30 days from the Deleted Data "
                                                 "section in Customer Support, and it goes for good after that.");
        // The error has used 2000 of its 3000 when the second message replaces it. Counted from
        // the error, its time would end at 3000 and the new one's at 5000; the checks below fall
        // at about 3100 and 5100.
        TestTime::advance(2000);
        banner->showSuccess(longWords);
        TestTime::settle();
        QCOMPARE(button->geometry(), at);
        auto *words = banner->findChild<ClampedLabel *>(QStringLiteral("alertText"));
        QVERIFY(words);
        // At most one line break means at most two lines; the ellipsis checked next shows that the
        // rest was cut.
        QVERIFY(words->text().count(QLatin1Char('\n')) <= 1);
        QVERIFY2(words->text().endsWith(QChar(0x2026)), qPrintable(words->text()));
        QCOMPARE(words->toolTip(), longWords);
        // With two lines the bar fills the whole room kept, where the one-line error left some of
        // it free.
        QCOMPARE(banner->barRect().height(), banner->height());
        QVERIFY(words->geometry().bottom() <= banner->height());
        // The first message's time ends; the second stands until its own.
        TestTime::advance(1100);
        QCOMPARE(banner->shownText(), longWords);
        TestTime::advance(2000);
        QCOMPARE(banner->shownText(), QString());
        QCOMPARE(button->geometry(), at);

        banner->showError(QStringLiteral("Receipt not found"));
        TestTime::settle();
        QVERIFY(banner->isVisible());
        // No time is advanced between the click and the next check, so the cross has to hide the
        // bar within the click itself.
        QTest::mouseClick(banner->findChild<QToolButton *>(QStringLiteral("alertClose")), Qt::LeftButton);
        QVERIFY(!banner->isVisible());
        QCOMPARE(button->geometry(), at);
    }

    void aimedClickLandsWhileAMessageComesAndGoes_data()
    {
        // The column carries an index into pages() instead of the Page, whose std::function
        // members would otherwise have to travel through Qt's meta-type system. Qt Test runs the
        // test once for each row added here.
        QTest::addColumn<int>("page");
        for (int i = 0; i < pages().size(); ++i)
            QTest::newRow(pages().at(i).name) << i;
    }
    void aimedClickLandsWhileAMessageComesAndGoes()
    {
        QFETCH(int, page);
        const Page &p = pages().at(page);
        AppHarness app({1280, 720});
        app.signIn(p.kind);
        // Stays false through the first load, so the rows that heed it start from a filled page.
        bool failing = false;
        p.routes(app.server(), failing);
        QWidget *screen = app.open(QString::fromLatin1(p.screen), p.kind);
        QVERIFY(screen);
        QVERIFY(app.waitFor([&] { return p.aim(app, screen).has_value(); }, 40000));
        app.settle();
        // Worked out once, after settling, and never again. Asking aim anew after a message would
        // follow a button that had moved and hide the very shift this test looks for.
        const QPoint aimed = *p.aim(app, screen);
        const Under before = under(app.window(), aimed);
        QVERIFY(before.widget);
        auto *banner = screen->findChild<PageBanner *>();
        QVERIFY(banner);

        // A message comes: what the pointer is over stays where it was.
        p.provoke(app, screen, failing);
        // The checks inside provoke return only from its lambda, so a failure there has to be
        // picked up here or the test would go on with no message showing.
        if (QTest::currentTestFailed())
            return;
        app.settle();
        QVERIFY2(!banner->shownText().isEmpty(), "no message shown");
        VERIFY_SEEN(banner);
        QVERIFY2(under(app.window(), aimed) == before,
                 qPrintable(QStringLiteral("%1 under the pointer, %2 before").arg(describe(under(app.window(), aimed)), describe(before))));

        // And goes.
        app.advance(p.messageMs + 100);
        QCOMPARE(banner->shownText(), QString());
        QVERIFY2(under(app.window(), aimed) == before,
                 qPrintable(QStringLiteral("%1 under the pointer, %2 before").arg(describe(under(app.window(), aimed)), describe(before))));

        // Aimed while another message stands, the click lands where aimed.
        p.provoke(app, screen, failing);
        if (QTest::currentTestFailed())
            return;
        app.settle();
        QVERIFY(!banner->shownText().isEmpty());
        const Under now = under(app.window(), aimed);
        QVERIFY2(now == before, qPrintable(QStringLiteral("%1 under the pointer, %2 before").arg(describe(now), describe(before))));
        // mouseClick hands the event straight to the widget it is given, with no search for what
        // lies under the pointer. The lookup through under() does that search, so a widget
        // covering the button would get the click in its place.
        QTest::mouseClick(now.widget, Qt::LeftButton, {}, now.at);
        QVERIFY2(p.landed(app, screen), "the click did not do what the aimed point is for");
    }
};

TESSA_TEST_MAIN(PageBannersTest)
#include "test_page_banners.moc"
