// The offer record, the offers call, the popup and the offers page.
#include "app_harness.h"
#include "core/clock.h"
#include "ui/prompts/special_offer_popup.h"
#include "screens/prompts/special_offer_screen.h"
#include "scripted_server.h"
#include "services/auth_service.h"
#include "services/special_offer_service.h"
#include "test_env.h"
#include "tour.h"
#include "ui/glass/glass_card.h"
#include "ui/navigator.h"
#include "ui/pull_to_refresh.h"
#include "ui/placeholder_page.h"
#include "ui/snack_bar.h"
#include "ui/theme.h"
#include "test_main.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTest>

using Reply = ScriptedServer::Reply;

namespace {
// Scripted answers are registered and sent requests looked up under this one path, so a test that
// counts requests looks exactly where its answer was placed.
const QString offerPath = QStringLiteral("/institute/special_offer");

// Gives a real PNG, not just arbitrary bytes, because the popup and the offers page have to decode
// and draw it. The tests pass it on as base64 text, in a data URL or bare.
QByteArray poster()
{
    QImage image(320, 160, QImage::Format_RGB32);
    image.fill(QColor(0x05, 0xC7, 0x93));
    QPainter p(&image);
    p.setPen(Qt::white);
    p.drawText(image.rect(), Qt::AlignCenter, "POSTER");
    // The painter is closed before the image is encoded, so nothing is still drawing on it while
    // it is saved.
    p.end();
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    image.save(&b, "PNG");
    return png;
}

// Builds one offer as the server would send it. The date and the picture are left out altogether
// when empty, so offer("One", "C1") has four keys and no "valid_until" at all, which is a
// different input from an empty text.
QJsonObject offer(const QString &title, const QString &code, const QString &until = {}, const QString &image = {})
{
    QJsonObject o{{"title", title}, {"description", "Pay for ten months, get twelve."}, {"discount_text", "20% OFF"}, {"offer_code", code}};
    if (!until.isEmpty())
        o.insert("valid_until", until);
    if (!image.isEmpty())
        o.insert("offer_image", image);
    return o;
}

// A window whose left half is ink and right half white: one sharp edge for
// a frosted card over it to soften.
class HalvesWindow : public QWidget
{
protected:
    // White goes over the whole window first and ink over the left half after it. In a window 1000
    // wide the edge lies at x = 500, and it moves along when the window is resized.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.fillRect(QRect(0, 0, width() / 2, height()), QColor(0x02, 0x2F, 0x40));
    }
};

// Brightness along one row of `image` (logical pixels), from x0 to x1.
QList<int> rowOf(const QImage &image, int y, int x0, int x1)
{
    // A grabbed image holds device pixels, so positions are scaled before reading: at a ratio of
    // 2, logical x = 30 reads pixel 60. Both ends count, so x0 = 30 and x1 = 40 give eleven
    // values.
    const qreal dpr = image.devicePixelRatio();
    QList<int> out;
    for (int x = x0; x <= x1; ++x)
        out << qGray(image.pixel(qRound(x * dpr), qRound(y * dpr)));
    return out;
}

QByteArray offersBody(const QJsonArray &offers) { return QJsonDocument(QJsonObject{{"success", true}, {"offers", offers}}).toJson(); }

// Signed in, the offers call answering `first`, the offers screen open over
// a dashboard at `size`.
struct OfferScreenWorld
{
    // Members go in reverse order: the navigator with its pages is destroyed first, then the
    // server, then the environment. The screen therefore never outlives the server it talks to.
    // Keep this order when adding a member.
    TestEnv env;
    ScriptedServer server;
    Navigator nav;
    SpecialOfferScreen *screen = nullptr;

    OfferScreenWorld(const Reply &first, QSize size)
    {
        // The host, the session and the first answer must be in place before the screen is made,
        // because the screen starts its first load without being asked. The tests only wait for
        // isLoading() to turn false.
        env.setServiceHost(server.baseUrl());
        env.signIn(7, "a@b.in", "gym", "tok");
        server.on("POST", offerPath, first);
        // A refused session leads to this route. A placeholder is enough, since the test looks
        // only at the route's name and at the depth of the stack.
        nav.setRoutes({{"/login", [] { return new PlaceholderPage("LoginScreen"); }}});
        nav.resize(size);
        nav.push(new PlaceholderPage("Dashboard"));
        screen = new SpecialOfferScreen;
        nav.push(screen);
        nav.show();
    }
};
} // namespace

// Goes from the inside out: the parsed record, the service call against a scripted server, the
// popup over a plain window, and then the whole screen in a navigator. Each test builds its own
// environment, so no session, server or window is carried from one to the next; only the theme is
// shared.
class TestSpecialOffers : public QObject
{
    Q_OBJECT

private slots:
    // The theme is applied once, before any widget is measured or grabbed. The cast holds only
    // because the test main creates a full QApplication and not a bare QCoreApplication.
    void initTestCase() { Theme::apply(*static_cast<QApplication *>(QCoreApplication::instance())); }

    // The end date is tried first and the start date only when the end date cannot be read; with
    // neither, the label is empty. Times that carry a zone are turned into UTC before the day is
    // taken, so the day shown can differ from the day written.
    void validityLabel_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("until");
        QTest::addColumn<QString>("label");
        QTest::newRow("until date") << "" << "2025-03-31" << "Valid till 31 Mar 2025";
        QTest::newRow("until wins") << "2025-01-10" << "2025-03-31" << "Valid till 31 Mar 2025";
        QTest::newRow("bad until falls back") << "2025-01-10" << "soon" << "Valid from 10 Jan 2025";
        QTest::newRow("both bad") << "x" << "y" << "";
        QTest::newRow("both empty") << "" << "" << "";
        QTest::newRow("spaces only") << "   " << "" << "";
        // 23:30 two hours behind UTC is 01:30 UTC on the next day, so the label moves on to 1
        // April.
        QTest::newRow("zoned to UTC") << "" << "2025-03-31T23:30:00-02:00" << "Valid till 01 Apr 2025";
        QTest::newRow("Z") << "" << "2025-03-01T00:10:00Z" << "Valid till 01 Mar 2025";
        // Without a zone there is nothing to convert, and the written day stays even one second
        // before midnight.
        QTest::newRow("no zone as written") << "" << "2025-03-05 23:59:59" << "Valid till 05 Mar 2025";
        QTest::newRow("impossible date") << "" << "2025-02-30" << "";
        // 23:30 at +0530 is 18:00 UTC, still 31 March. The row also takes a fraction of a second
        // and a zone without its colon.
        QTest::newRow("zone without colon, fraction") << "" << "2025-03-31T23:30:00.250+0530" << "Valid till 31 Mar 2025";
        // The opposite case to the one behind UTC: 01:00 on 1 April at +05:30 is 19:30 UTC on 31
        // March, so the label goes back a day.
        QTest::newRow("minutes without seconds, ahead of UTC") << "" << "2025-04-01T01:00+05:30" << "Valid till 31 Mar 2025";
        // From here on the date part may be good and the label is still empty: a fault anywhere in
        // the text rejects all of it, and the readable date is not rescued.
        QTest::newRow("impossible time") << "" << "2025-03-31T24:10" << "";
        QTest::newRow("separator without a time") << "" << "2025-03-31T" << "";
        QTest::newRow("fraction without seconds") << "" << "2025-03-31T10:00.5" << "";
        QTest::newRow("fraction without digits") << "" << "2025-03-31T10:00:00." << "";
        QTest::newRow("zone without minutes") << "" << "2025-03-31T10:00:00+05" << "";
        QTest::newRow("text after the zone") << "" << "2025-03-31T10:00:00Zx" << "";
        QTest::newRow("short year") << "" << "25-03-31" << "";
        QTest::newRow("one-digit month") << "" << "2025-3-31" << "";
        // These characters count as digits in Unicode, so a check with QChar::isDigit() alone
        // would let them through. Only the ASCII digits are accepted.
        QTest::newRow("other digits") << "" << QString::fromUtf8("٢٠٢٥-03-31") << "";
    }
    void validityLabel()
    {
        QFETCH(QString, from);
        QFETCH(QString, until);
        QFETCH(QString, label);
        const auto o = SpecialOffer::fromJson(QJsonObject{{"valid_from", from}, {"valid_until", until}});
        QCOMPARE(o.validityLabel(), label);
    }

    // A field of an unexpected type or a missing one does not spoil the record: the number 1234
    // becomes the text "1234", and an absent title reads as an empty string. The data URL's prefix
    // is cut off before decoding, so the bytes come back exactly as encoded.
    void recordReadsLeniently()
    {
        const QByteArray png = poster();
        auto o = SpecialOffer::fromJson(QJsonObject{{"offer_code", 1234}, {"offer_image", "data:image/png;base64," + QString::fromLatin1(png.toBase64())}});
        QCOMPARE(o.offerCode, QStringLiteral("1234"));
        QCOMPARE(o.title, QString());
        QVERIFY(o.hasImage());
        QCOMPARE(*o.image, png);
        // Characters outside the alphabet, a prefix with nothing after it, and a space inside the
        // text. Each leaves an offer without a picture; the offer itself still parses.
        for (const QString &bad : {QStringLiteral("not base64!"), QStringLiteral("data:image/png;base64,"), QStringLiteral("YWJj ZA")})
            QVERIFY2(!SpecialOffer::fromJson(QJsonObject{{"offer_image", bad}, {"title", "T"}}).hasImage(), qPrintable(bad));
        // Unpadded text does not decode; URL-safe text does.
        QVERIFY(!SpecialOffer::decodeImage(QJsonValue("YWJjZA")));
        // "-" and "_" occur only in the URL-safe alphabet. Four characters make exactly three
        // bytes, so this text needs no padding and does not run into the rule checked just before.
        QCOMPARE(*SpecialOffer::decodeImage(QJsonValue("-_-_")), QByteArray::fromBase64("-_-_", QByteArray::Base64UrlEncoding));
    }

    // Each row pairs a status and body with the outcome, the message shown to the user and the
    // number of offers kept. The outcome is stored as an int and compared as one.
    void serviceStatuses_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("count");
        using O = SpecialOfferResult::Outcome;
        // Entries that are not objects are dropped without failing the call: of the three here
        // only the one with a title is kept.
        QTest::newRow("success") << 200 << QByteArray(R"({"success":true,"offers":[1,"x",{"title":"A"}]})") << int(O::Success) << "" << 1;
        QTest::newRow("no offers key") << 200 << QByteArray(R"({"success":true})") << int(O::Success) << "" << 0;
        QTest::newRow("offers object") << 200 << QByteArray(R"({"success":true,"offers":{}})") << int(O::Success) << "" << 0;
        QTest::newRow("success false") << 200 << QByteArray(R"({"success":false,"error":"Closed today"})") << int(O::Failure) << "Closed today" << 0;
        // Only the JSON boolean true counts as success; the text "true" is a failure. As the body
        // carries no "error" text, the general message takes its place.
        QTest::newRow("success text") << 200 << QByteArray(R"({"success":"true"})") << int(O::Failure) << "Failed to load offers" << 0;
        QTest::newRow("not object") << 200 << QByteArray("[1,2]") << int(O::Failure) << "Unexpected server response" << 0;
        // 401 and 403 both mean that the session is refused. The message is empty because the
        // caller answers with a logout, not with an error text.
        QTest::newRow("401") << 401 << QByteArray("{}") << int(O::Auth) << "" << 0;
        QTest::newRow("403") << 403 << QByteArray("{}") << int(O::Auth) << "" << 0;
        // For this status the server's own "slow down" is ignored in favour of a fixed message,
        // unlike the "success": false case, where the server's text is passed on.
        QTest::newRow("429") << 429 << QByteArray(R"({"error":"slow down"})") << int(O::Failure) << "Too many requests. Please try again in a minute." << 0;
        QTest::newRow("502") << 502 << QByteArray("{}") << int(O::Failure) << "Server error (502). Please try again." << 0;
    }
    void serviceStatuses()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, outcome);
        QFETCH(QString, message);
        QFETCH(int, count);
        TestEnv env;
        ScriptedServer server;
        env.setServiceHost(server.baseUrl());
        env.signIn(7, "a@b.in", "gym", "tok");
        server.on("POST", offerPath, ScriptedServer::json(status, body));
        const SpecialOfferResult r = await(SpecialOfferService::fetchOffers());
        QCOMPARE(int(r.outcome), outcome);
        QCOMPARE(r.message, message);
        QCOMPARE(r.offers.size(), count);
        // With value(0) a request that never arrived reads as an empty one, so the header
        // comparison below fails with a clear message instead of reading past the end of the list.
        const auto sent = server.requestsTo(offerPath).value(0);
        QCOMPARE(sent.header("authorization"), QByteArray("Bearer tok"));
        QCOMPARE(sent.json(), QJsonObject());
    }

    void serviceTimeoutAndNoToken()
    {
        TestEnv env;
        ScriptedServer server;
        env.setServiceHost(server.baseUrl());
        // The final true marks an answer that is held back for good. It is registered before the
        // call without a token, so had that call gone out it would have shown up in the request
        // list and not as Auth.
        server.on("POST", offerPath, Reply{200, {}, "application/json", {}, true});
        // No token: nothing is sent.
        QCOMPARE(await(SpecialOfferService::fetchOffers()).outcome, SpecialOfferResult::Outcome::Auth);
        QVERIFY(server.requestsTo(offerPath).isEmpty());
        env.signIn(7, "a@b.in", "gym", "tok");
        QCOMPARE(await(SpecialOfferService::fetchOffers()).outcome, SpecialOfferResult::Outcome::Timeout);
    }

    void popupPagesDotsAndCopy()
    {
        TestEnv env;
        QWidget window;
        window.resize(1000, 720);
        window.show();
        // One offer for each kind of page: a code with a date, a picture that takes the place of
        // its code, and a bare title with nothing else to show.
        QList<SpecialOffer> offers{SpecialOffer::fromJson(offer("Annual plan", "YEAR2FREE-WITH-A-VERY-LONG-CODE", "2025-03-31")),
                                   SpecialOffer::fromJson(offer("Poster", "HIDDEN", {}, QString::fromLatin1(poster().toBase64()))),
                                   SpecialOffer::fromJson(QJsonObject{{"title", "Bare"}})};
        // "pending" is no answer the popup can give, whereas an empty text is one. The wait
        // further down can therefore tell an open popup from one that was closed.
        QString result = QStringLiteral("pending");
        // The lambda is kept in a named variable because a coroutine lambda's captures live in the
        // lambda object, not in the coroutine's frame. Calling a temporary would leave result and
        // offers dangling after the first suspension.
        auto task = [&]() -> QCoro::Task<> { result = co_await SpecialOfferPopup::ask(&window, offers); };
        auto running = task();
        // No event loop has to run first: the coroutine runs at once up to its first suspension,
        // and by then the popup is a child of the window.
        auto *popup = window.findChild<SpecialOfferPopup *>();
        QVERIFY(popup);
        QCOMPARE(popup->findChild<QLabel *>("countLine")->text(), QStringLiteral("3 offers just for you"));
        QCOMPARE(popup->findChild<QPushButton *>("viewButton")->text(), QStringLiteral("View All Offers"));
        // Half the window's height with a cap: 720 gives 360 and 600 gives 300, while 900 would
        // give 450 and is held at 380. The cap takes over from a height of 760.
        QCOMPARE(SpecialOfferPopup::pageAreaHeight(720), 360.0);
        QCOMPARE(SpecialOfferPopup::pageAreaHeight(900), 380.0);
        QCOMPARE(SpecialOfferPopup::pageAreaHeight(600), 300.0);
        tourSnapshot(window, "special_offer_popup");
        {
            // A small gap between the clock and its words.
            auto *label = popup->findChild<QLabel *>("validityLabel");
            QVERIFY(label);
            QWidget *clock = nullptr;
            // The clock is found by its place, not by a name: a widget that shares the label's
            // height band and ends to the left of it. If several do, the one furthest right is the
            // neighbour that counts.
            for (QWidget *w : label->parentWidget()->findChildren<QWidget *>())
                if (w != label && w->y() < label->geometry().bottom() && w->geometry().bottom() > label->y()
                    && w->geometry().right() < label->x() && (!clock || w->x() > clock->x()))
                    clock = w;
            QVERIFY(clock);
            // QRect::right() is the last pixel inside, hence the extra 1. A clock ending at pixel
            // 15 and a label starting at 22 leave pixels 16 to 21, a gap of 6.
            const int gap = label->x() - clock->geometry().right() - 1;
            QVERIFY2(gap >= 4 && gap <= 8, qPrintable(QString::number(gap)));
        }
        {
            // A page shorter than its area sits in its middle: as much room
            // over the badge as under the validity line.
            auto *badge = popup->findChild<QLabel *>("discountBadge");
            auto *label = popup->findChild<QLabel *>("validityLabel");
            auto *page = qobject_cast<QScrollArea *>(popup->findChild<QStackedWidget *>("offerPages")->currentWidget());
            QVERIFY(badge && label && page);
            QWidget *area = page->viewport();
            // Both ends are mapped into the viewport, as the badge and the label have coordinates
            // of their own parents. More than 40 above shows that there is spare room to share
            // out; on a page that fills its area both values would be near 0 and their equality
            // would prove nothing.
            const int above = badge->mapTo(area, QPoint(0, 0)).y();
            const int below = area->height() - label->mapTo(area, QPoint(0, label->height())).y();
            QVERIFY2(above > 40 && qAbs(above - below) <= 12, qPrintable(QStringLiteral("%1 over, %2 under").arg(above).arg(below)));
        }

        // copy() finishes while the "Copied" mark is still up, so the mark can be checked right
        // after the await. It lapses on its own later.
        await(popup->copy("YEAR2FREE-WITH-A-VERY-LONG-CODE"));
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("YEAR2FREE-WITH-A-VERY-LONG-CODE"));
        QVERIFY(popup->isCopied());
        popup->setCurrentPage(1); // a new page never shows "Copied"
        QVERIFY(!popup->isCopied());
        // The poster page shows the picture, not the code.
        QVERIFY(popup->findChildren<QWidget *>("offerImage").size() == 1);
        popup->setCurrentPage(0);
        // This time the page is left alone, so the mark can only go because its time has run out.
        // The wait ends as soon as it does.
        await(popup->copy("A"));
        QVERIFY(waitUntil([&] { return !popup->isCopied(); }, 2000)); // 2 s, scaled
        QTest::mouseClick(popup->findChild<QPushButton *>("viewButton"), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return result != "pending"; }));
        QCOMPARE(result, QStringLiteral("view_all"));
    }

    // A swipe that starts on the poster or the code chip turns the page, as
    // one over the page's empty parts does, and neither opens nor copies;
    // a plain click on them still does.
    void popupSwipeStartingOnATile_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("tile");
        QTest::newRow("poster") << 1 << "offerImage";
        QTest::newRow("code chip") << 0 << "codeChip";
    }

    // Three offers are needed because the swipe goes to the next page: from the poster on page 1
    // there must still be a page 2. The same tile is then clicked, so a popup that had simply
    // stopped reacting to presses on tiles would fail too.
    void popupSwipeStartingOnATile()
    {
        QFETCH(int, page);
        QFETCH(QString, tile);
        TestEnv env;
        QWidget window;
        window.resize(1000, 720);
        window.show();
        // The mouse events below go to the window's handle and not to a widget, so the window has
        // to be exposed before they are sent.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QList<SpecialOffer> offers{SpecialOffer::fromJson(offer("Annual plan", "YEAR2FREE", "2025-03-31")),
                                   SpecialOffer::fromJson(offer("Poster", "HIDDEN", {}, QString::fromLatin1(poster().toBase64()))),
                                   SpecialOffer::fromJson(QJsonObject{{"title", "Bare"}})};
        auto running = SpecialOfferPopup::ask(&window, offers);
        auto *popup = window.findChild<SpecialOfferPopup *>();
        QVERIFY(popup);
        popup->setCurrentPage(page);
        // A known text makes an unwanted copy visible; an empty clipboard could not be told from
        // one that a faulty copy had emptied.
        QApplication::clipboard()->setText("untouched");
        // All widgets of the application are searched, so the viewer is found whether or not it is
        // a child of the popup.
        const auto viewerOpen = [] {
            for (QWidget *w : QApplication::allWidgets())
                if (w->objectName() == "offerImageViewer")
                    return true;
            return false;
        };
        // Looked up afresh on every call and only within the current page, so a tile of the same
        // name on a hidden page cannot stand in for it. Null covers both a missing tile and a
        // hidden one.
        const auto target = [&] {
            QWidget *pageWidget = popup->findChild<QStackedWidget *>("offerPages")->currentWidget();
            QWidget *w = pageWidget->findChild<QWidget *>(tile);
            return w && w->isVisible() ? w : nullptr;
        };
        QVERIFY(target());
        // Through the window handle Qt itself decides which widget receives the press and the
        // moves after it, as with a real mouse. Sent straight to the tile, the events would bypass
        // the very routing this test is about.
        QWindow *handle = window.windowHandle();
        const QPoint from = target()->mapTo(&window, target()->rect().center());

        QTest::mousePress(handle, Qt::LeftButton, {}, from);
        // Twelve steps of 10 to the left, 120 in all, so the popup sees a drag in progress and not
        // a single jump.
        for (int dx = 10; dx <= 120; dx += 10)
            QTest::mouseMove(handle, from - QPoint(dx, 0));
        QTest::mouseRelease(handle, Qt::LeftButton, {}, from - QPoint(120, 0));
        QCoreApplication::processEvents();
        QCOMPARE(popup->currentPage(), page + 1);
        QVERIFY(!viewerOpen());
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("untouched"));
        QVERIFY(!popup->isCopied());

        // Back on the page, a plain click does what the tile is for.
        popup->setCurrentPage(page);
        QVERIFY(target());
        // The position is measured again, since the page has been away and has come back.
        const QPoint at = target()->mapTo(&window, target()->rect().center());
        QTest::mouseClick(handle, Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
        QCOMPARE(popup->currentPage(), page);
        if (tile == "codeChip")
            QVERIFY(waitUntil([] { return QApplication::clipboard()->text() == "YEAR2FREE"; }));
        else
            QVERIFY(waitUntil(viewerOpen));
    }

    // The card frosts the window behind it: what lies there shows through,
    // a sharp edge softened into a long ramp, also once the window is resized.
    void popupFrostsTheWindowBehind()
    {
        TestEnv env;
        HalvesWindow window;
        window.resize(1000, 720);
        window.show();
        const QList<SpecialOffer> one{SpecialOffer::fromJson(offer("One", "C1"))};
        auto running = SpecialOfferPopup::ask(&window, one);
        auto *popup = window.findChild<SpecialOfferPopup *>();
        QVERIFY(popup);
        auto *card = popup->findChild<GlassCard *>("offerCard");
        auto *header = popup->findChild<QWidget *>("offerHeader");
        QVERIFY(card && header);
        // The second size shows that the blurred picture is taken anew: with the old one the edge
        // would still lie at 500 and not at the new middle, 600.
        for (const QSize size : {QSize(1000, 720), QSize(1200, 900)}) {
            window.resize(size);
            QCoreApplication::processEvents();
            const QImage shot = window.grab().toImage();
            // Asked after the grab, because the grab is what makes the card paint at this size.
            QVERIFY(card->paintedBackdropBlur());
            // Across the band between the header and the page, where only the
            // card's own look is painted; the window's edge lies in its middle.
            const QRect box(card->mapTo(&window, QPoint(0, 0)), card->size());
            // The row can only show a ramp if the card reaches well to both sides of the edge. A
            // card 420 wide in the middle of 1000 spans 290 to 709, past the required 350 and 650.
            QVERIFY(box.left() < size.width() / 2 - 150 && box.right() > size.width() / 2 + 150);
            const int y = box.top() + header->geometry().bottom() + 10;
            // 30 pixels are left off at each end to stay clear of the card's border and rounded
            // corners, whose own shades would count as steps.
            const QList<int> row = rowOf(shot, y, box.left() + 30, box.right() - 30);
            const int dark = row.first(), light = row.last();
            // The ink lies on the left, so the first value is the dark one. A difference under 12
            // would mean a card so opaque that the window behind hardly shows.
            QVERIFY2(light - dark >= 12, qPrintable(QStringLiteral("%1 against %2").arg(dark).arg(light)));
            int steepest = 0;
            // No single step may take more than a fifth of the whole difference. With 20 between
            // the ends a step may be 4 at most; an edge left sharp would be one step of 20, and
            // 100 is far over 20.
            for (qsizetype i = 1; i < row.size(); ++i)
                steepest = qMax(steepest, qAbs(row[i] - row[i - 1]));
            QVERIFY2(steepest * 5 <= light - dark, qPrintable(QStringLiteral("a step of %1 in %2").arg(steepest).arg(light - dark)));
        }
        popup->done();
    }

    // The card keeps 22 from the window's sides and 24 from its top and
    // bottom, at most 420 wide; its page area is half the window's height, at
    // most 380, following a resize.
    void popupKeepsItsMargins_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1366x900") << QSize(1366, 900);
        QTest::newRow("420x900") << QSize(420, 900);
        QTest::newRow("420x600") << QSize(420, 600);
        // The tightest case: less twice 22 and twice 24, a window of 360 by 520 leaves the card at
        // most 316 by 472.
        QTest::newRow("360x520") << QSize(360, 520);
    }
    void popupKeepsItsMargins()
    {
        QFETCH(QSize, size);
        TestEnv env;
        QWidget window;
        // The popup opens at a size that is in none of the rows and is resized afterwards, so the
        // margins must come from following the window and not only from the first layout.
        window.resize(800, 700);
        window.show();
        const QList<SpecialOffer> offers{SpecialOffer::fromJson(offer("Annual plan", "YEAR2FREE", "2025-03-31")),
                                         SpecialOffer::fromJson(offer("Second", "TWO"))};
        auto running = SpecialOfferPopup::ask(&window, offers);
        auto *popup = window.findChild<SpecialOfferPopup *>();
        QVERIFY(popup);
        window.resize(size);
        QCoreApplication::processEvents();
        const QRect card = popup->findChild<GlassCard *>("offerCard")->geometry();
        // The right margin needs the extra 1 because right() is the last pixel inside: in a window
        // 1366 wide, a card from 473 to 892 leaves 473 on both sides.
        QVERIFY2(card.left() >= 22 && size.width() - card.right() - 1 >= 22 && card.width() <= 420,
                 qPrintable(QStringLiteral("%1 to %2").arg(card.left()).arg(card.right())));
        QVERIFY2(card.top() >= 24 && size.height() - card.bottom() - 1 >= 24,
                 qPrintable(QStringLiteral("%1 to %2").arg(card.top()).arg(card.bottom())));
        // 464 is the full 420 plus 22 on each side. In a wider window the card must use its whole
        // width, so a card that is merely narrow enough does not pass.
        if (size.width() > 464)
            QCOMPARE(card.width(), 420);
        auto *pages = popup->findChild<QStackedWidget *>("offerPages");
        // The page area as tall as asked, where the window leaves room for the whole card.
        if (card.height() < size.height() - 48)
            QCOMPARE(pages->height(), int(SpecialOfferPopup::pageAreaHeight(size.height())));
        // Every text of the card whole: the count line, the title, the buttons.
        for (const char *name : {"countLine", "offerTitle"}) {
            auto *label = popup->findChild<QLabel *>(name);
            QVERIFY(label);
            QVERIFY2(label->width() >= label->minimumSizeHint().width(), name);
        }
        // A button cuts text that is too long without any sign, so the words are measured in the
        // button's own font against its width.
        for (const char *name : {"closeButton", "viewButton"}) {
            auto *button = popup->findChild<QPushButton *>(name);
            QVERIFY2(button->fontMetrics().horizontalAdvance(button->text()) < button->width(), name);
        }
        // The size is part of the name so that the rows of this test do not overwrite each other's
        // picture.
        tourSnapshot(window, QStringLiteral("special_offer_popup_%1x%2").arg(size.width()).arg(size.height()));
        popup->done();
    }

    void popupOneOfferClosesWithoutResult()
    {
        TestEnv env;
        QWidget window;
        window.resize(800, 600);
        window.show();
        QString result = QStringLiteral("pending");
        // A single offer changes the wording to the singular and leaves out the dots, as there is
        // nothing to page through.
        const QList<SpecialOffer> one{SpecialOffer::fromJson(offer("One", "C1"))};
        auto task = [&]() -> QCoro::Task<> { result = co_await SpecialOfferPopup::ask(&window, one); };
        auto running = task();
        auto *popup = window.findChild<SpecialOfferPopup *>();
        QCOMPARE(popup->findChild<QLabel *>("countLine")->text(), QStringLiteral("Just for you"));
        QCOMPARE(popup->findChild<QPushButton *>("viewButton")->text(), QStringLiteral("View Offer"));
        QVERIFY(!popup->findChild<QWidget *>("dots"));
        // "Close" looks the same with the focus: no dashed frame around it.
        auto *close = popup->findChild<QPushButton *>("closeButton");
        window.activateWindow();
        // A widget has the keyboard focus only while its window is active; without this wait the
        // check of hasFocus() could fail.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        close->setFocus(Qt::TabFocusReason); // as after a Tab, when focus frames are drawn
        QVERIFY(close->hasFocus());
        const QImage focused = close->grab().toImage();
        // Its outline one even line: no darker ticks where its sides meet
        // the rounded corners (a see-through border drawn in pieces).
        {
            // The grab may hold see-through pixels, whose raw values say little about what is
            // seen. Laid over white they become plain brightness. The painter is a temporary, so
            // it is gone before the first pixel is read.
            QImage img(focused.size(), QImage::Format_RGB32);
            img.fill(Qt::white);
            QPainter(&img).drawImage(0, 0, focused);
            const int mid = img.width() / 2;
            int row = 0;
            // The outline's row is found, not assumed: the darkest of the top four rows in the
            // middle column, where no corner interferes. Every pixel of the straight side must
            // then lie within 6 grey levels of it.
            for (int y = 1; y < 4; ++y)
                if (qGray(img.pixel(mid, y)) < qGray(img.pixel(mid, row)))
                    row = y;
            const int line = qGray(img.pixel(mid, row));
            const int radius = 14; // where the straight side begins
            for (int x = radius; x < img.width() - radius; ++x)
                QVERIFY2(qAbs(qGray(img.pixel(x, row)) - line) <= 6,
                         qPrintable(QStringLiteral("x %1: %2 against %3").arg(x).arg(qGray(img.pixel(x, row))).arg(line)));
        }
        close->clearFocus();
        QVERIFY(!close->hasFocus());
        // Compared pixel for pixel with the picture taken under focus, so any focus mark at all
        // would show up here.
        QCOMPARE(close->grab().toImage(), focused);
        QTest::mouseClick(close, Qt::LeftButton);
        QVERIFY(waitUntil([&] { return result != "pending"; }));
        QCOMPARE(result, QString());
    }

    // One screen is led through its states in turn: a failed first load, a retry that fills the
    // list, a failed refresh and a refused session. Each step starts from what the one before it
    // left, so their order matters.
    void screenStates()
    {
        OfferScreenWorld w(ScriptedServer::json(500, "{}"), QSize(1000, 760));
        ScriptedServer &server = w.server;
        Navigator &nav = w.nav;
        SpecialOfferScreen *screen = w.screen;
        QVERIFY(waitUntil([&] { return !screen->isLoading(); }));
        QCOMPARE(screen->errorMessage().value_or(QString()), QStringLiteral("Server error (500). Please try again."));
        tourSnapshot(nav, "special_offers_error");

        const QJsonArray offers{offer("Annual plan at a lower price", "YEAR2FREE", "2025-03-31"),
                                offer("Festive season offer", "", {}, QString::fromLatin1(poster().toBase64())),
                                QJsonObject{{"title", "Refer a business"}, {"offer_code", "REFER1M"}}};
        // The new answer replaces the old one for the same path. It has to be set before the
        // click, which starts the load.
        server.on("POST", offerPath, ScriptedServer::json(200, offersBody(offers)));
        QTest::mouseClick(screen->findChild<QPushButton *>("tryAgainButton"), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return !screen->isLoading() && screen->offers().size() == 3; }));
        // Row 0 of the model is the heading, so an offer's row is its index plus one: the first
        // offer is row 1.
        QCOMPARE(screen->listView()->model()->index(0, 0).data().toString(), QStringLiteral("3 offers available for you"));
        QCOMPARE(SpecialOfferDelegate::entranceMs(0), 400);
        QCOMPARE(SpecialOfferDelegate::entranceMs(9), 880);
        TestTime::advance(20);
        tourSnapshot(nav, "special_offers_list");

        // Copy from the first card's chip.
        const QModelIndex first = screen->listView()->model()->index(1, 0);
        const QRect row = screen->listView()->visualRect(first);
        // The cards are painted by the delegate and are not widgets, so there is no button to look
        // up. The spot to click comes from the delegate's layout for the same row rectangle, in
        // the viewport's coordinates, which is also where the click is sent.
        const auto layout = screen->delegate()->layoutFor(row, screen->offers()[0], 0);
        QTest::mouseClick(screen->listView()->viewport(), Qt::LeftButton, {}, layout.copyButton.center().toPoint());
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("YEAR2FREE"));
        QCOMPARE(AppHarness::unseenSnackOn(screen->window(), QStringLiteral("Offer code \"YEAR2FREE\" copied")), QString());

        // A failed refresh keeps the list and shows a snack bar.
        server.on("POST", offerPath, ScriptedServer::json(429, "{}"));
        // With a list on screen a failed refresh leaves errorMessage() empty and tells the user in
        // the snack bar alone, whereas the failed first load above filled the error view.
        await(screen->loadOffers(true));
        QCOMPARE(screen->offers().size(), 3);
        QVERIFY(!screen->errorMessage());
        QVERIFY(waitUntil([&] { return SnackBar::shown(screen).contains("Too many requests. Please try again in a minute."); }));
        QCOMPARE(AppHarness::unseenSnackOn(screen->window(), "Too many requests. Please try again in a minute."), QString());

        // A refused session: logout, the login page the only page.
        server.on("POST", offerPath, ScriptedServer::json(401, "{}"));
        // The logout destroys the screen, so the plain pointer must not be used after the load
        // below. The QPointer turns null at that moment and so also proves that the page was
        // really deleted and not just covered.
        QPointer<SpecialOfferScreen> guard(screen);
        await(screen->loadOffers(true));
        QVERIFY(waitUntil([&] { return nav.depth() == 1 && !guard; }));
        QCOMPARE(Navigator::routeNameOf(nav.top()), QStringLiteral("/login"));
        QVERIFY(!AuthService::getCurrentUser());
    }

    // A successful answer without offers gets a view of its own, neither the error view nor an
    // empty list, with a button to ask again.
    void screenEmpty()
    {
        OfferScreenWorld w(ScriptedServer::json(200, offersBody({})), QSize(760, 700));
        Navigator &nav = w.nav;
        SpecialOfferScreen *screen = w.screen;
        QVERIFY(waitUntil([&] { return !screen->isLoading(); }));
        QCOMPARE(screen->findChild<QStackedWidget *>()->currentWidget()->objectName(), QStringLiteral("emptyView"));
        QVERIFY(screen->findChild<QPushButton *>("refreshButton")->isVisible());
        tourSnapshot(nav, "special_offers_empty");
    }

    // The refresh button is off while its load runs, and on again after.
    void refreshOffWhileLoading()
    {
        OfferScreenWorld w(ScriptedServer::json(200, offersBody({})), QSize(760, 700));
        SpecialOfferScreen *screen = w.screen;
        QVERIFY(waitUntil([&] { return !screen->isLoading(); }));
        auto *refresh = screen->findChild<QPushButton *>("refreshButton");
        QVERIFY(refresh->isEnabled());
        // Empty until the server is asked, so a request that never came is told apart from a
        // button that was found disabled.
        std::optional<bool> onWhileSent;
        // The handler runs while the request is being answered, so the button is read in the
        // middle of the load and not before or after it.
        w.server.on("POST", offerPath, [&](const ScriptedServer::Request &) {
            onWhileSent = refresh->isEnabled();
            return ScriptedServer::json(200, offersBody({}));
        });
        QTest::mouseClick(refresh, Qt::LeftButton);
        // Both conditions are needed: the button is also enabled before the load begins, and
        // without the first one the wait could end there.
        QVERIFY(waitUntil([&] { return onWhileSent.has_value() && refresh->isEnabled(); }));
        QCOMPARE(onWhileSent, std::optional<bool>(false));
    }

    // Pulling the list or the empty view down reloads; the view stays
    // meanwhile and no second pull is taken; a failed pull keeps a list and
    // says so, and turns an empty view into the error view.
    void pullToRefresh()
    {
        OfferScreenWorld w(ScriptedServer::json(200, offersBody({})), QSize(900, 760));
        ScriptedServer &server = w.server;
        Navigator &nav = w.nav;
        SpecialOfferScreen *screen = w.screen;
        QVERIFY(waitUntil([&] { return !screen->isLoading(); }));
        auto *body = screen->findChild<QStackedWidget *>();
        QCOMPARE(body->currentWidget()->objectName(), QStringLiteral("emptyView"));

        // Presses 60 below the top and drags down in eight steps of 20, so the release comes 160
        // further on, at y = 220. The events go straight to the given widget.
        const auto pull = [&](QWidget *surface) {
            const QPoint from(surface->width() / 2, 60);
            QTest::mousePress(surface, Qt::LeftButton, {}, from);
            for (int dy = 20; dy <= 160; dy += 20)
                QTest::mouseMove(surface, from + QPoint(0, dy));
            QTest::mouseRelease(surface, Qt::LeftButton, {}, from + QPoint(0, 160));
        };

        // From the empty view, against a server that does not answer.
        server.on("POST", offerPath, ScriptedServer::Reply{200, {}, "application/json", {}, true});
        // The first load has already asked once, so later checks count from here: one more request
        // for the first pull, and still only one more after the second.
        const auto asked = server.requestsTo(offerPath).size();
        pull(body->currentWidget());
        QVERIFY(screen->pull()->isRefreshing());
        QVERIFY(screen->pull()->indicator()->isVisible());
        QCOMPARE(body->currentWidget()->objectName(), QStringLiteral("emptyView"));
        tourSnapshot(nav, "special_offers_pulling");
        QVERIFY(waitUntil([&] { return server.requestsTo(offerPath).size() == asked + 1; }));
        pull(body->currentWidget());
        QCoreApplication::processEvents();
        QCOMPARE(server.requestsTo(offerPath).size(), asked + 1);
        // It fails at its time limit: the error view, no snack bar, no pull.
        QVERIFY(waitUntil([&] { return !screen->pull()->isRefreshing(); }));
        QCOMPARE(body->currentWidget()->objectName(), QStringLiteral("errorView"));
        QCOMPARE(SnackBar::current(screen), QString());
        // The error view has its own button for trying again, so pulling is switched off there and
        // the drag that follows must do nothing.
        QVERIFY(!screen->pull()->isEnabled());
        pull(body->currentWidget());
        QVERIFY(!screen->pull()->isRefreshing());

        server.on("POST", offerPath, ScriptedServer::json(200, offersBody({offer("Annual plan", "YEAR2FREE"), offer("Festive", "FEST")})));
        QTest::mouseClick(screen->findChild<QPushButton *>("tryAgainButton"), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return screen->offers().size() == 2; }));
        QCOMPARE(body->currentWidget(), screen->listView());

        // From the list: a new answer replaces it.
        server.on("POST", offerPath,
                  ScriptedServer::json(200, offersBody({offer("Annual plan", "YEAR2FREE"), offer("Festive", "FEST"), offer("Refer", "REF")})));
        // For the list the pull goes to the viewport, the widget in which an item view receives
        // its mouse events.
        pull(screen->listView()->viewport());
        QVERIFY(screen->pull()->isRefreshing());
        QVERIFY(waitUntil([&] { return screen->offers().size() == 3; }));
        // Checked without another wait: by the time the new offers can be seen, the refresh must
        // already have ended and its indicator be hidden.
        QVERIFY(!screen->pull()->isRefreshing());
        QVERIFY(!screen->pull()->indicator()->isVisible());

        // A failed pull keeps the list and shows a red snack bar.
        server.on("POST", offerPath, ScriptedServer::json(500, "{}"));
        pull(screen->listView()->viewport());
        QVERIFY(waitUntil([&] { return !screen->pull()->isRefreshing(); }));
        QCOMPARE(screen->offers().size(), 3);
        QCOMPARE(body->currentWidget(), screen->listView());
        QVERIFY(waitUntil([&] { return SnackBar::shown(screen).contains("Server error (500). Please try again."); }));
        QCOMPARE(AppHarness::unseenSnackOn(screen->window(), "Server error (500). Please try again."), QString());

        // F5 stays.
        server.on("POST", offerPath, ScriptedServer::json(200, offersBody({offer("Annual plan", "YEAR2FREE")})));
        // The key does the same as a pull. Going from three offers to one shows that the answer
        // replaces the list and is not added to it.
        QTest::keyClick(screen, Qt::Key_F5);
        QVERIFY(waitUntil([&] { return screen->offers().size() == 1; }));
    }
};

TESSA_TEST_MAIN(TestSpecialOffers)
#include "test_special_offers.moc"
