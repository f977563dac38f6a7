// The gym's, the hotel's and the library's receipt design pickers: the mark
// stays on the design in use whatever is tapped until a new one is saved,
// each lays its tiles out in its own grid, and words its failures its own way.

#include "app_harness.h"
#include "standin.h"
#include "test_main.h"
#include "test_pictures.h"

#include "providers/user_data_provider.h"
#include "store/account_store.h"
#include "services/user_data_store.h"
#include "documents/receipt_document.h"
#include "ui/fees/receipt_form_page.h"
#include "ui/fees/receipt_preview.h"
#include "ui/fees/template_picker.h"
#include "ui/forms/form_page.h"
#include "ui/records/record_hub.h"

#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTest>

namespace {
const QString kUpdate = QStringLiteral("/institute/update_template1");

QString screenOf(BusinessKind kind)
{
    switch (kind) {
    case BusinessKind::Gym: return QStringLiteral("TemplateSelectionScreen");
    case BusinessKind::Hotel: return QStringLiteral("HotelTemplateSelector");
    case BusinessKind::Library: return QStringLiteral("LibraryTemplateSelector");
    case BusinessKind::Institute: break; // its chooser is the fee receipts' own
    }
    return {};
}

// The kind's picker, signed in, laid out.
ChangeFeesTemplateScreen *openPicker(AppHarness &app, BusinessKind kind)
{
    app.signIn(kind);
    auto *picker = app.open<ChangeFeesTemplateScreen>(screenOf(kind), kind);
    app.settle();
    return picker;
}

ScriptedServer::Reply held(int status, const QByteArray &body)
{
    ScriptedServer::Reply r = ScriptedServer::json(status, body);
    r.held = true;
    return r;
}

// The designs shown as marked: the tile checked and its rim drawn dark (the
// others' rim is light grey).
QList<int> markedDesigns(ChangeFeesTemplateScreen *picker)
{
    QList<int> out;
    const QList<QPushButton *> tiles = picker->tiles();
    for (int i = 0; i < tiles.size(); ++i) {
        const QImage drawn = tiles[i]->grab().toImage();
        const QColor rim = drawn.pixelColor(drawn.width() / 2, 3 * drawn.devicePixelRatio());
        if (tiles[i]->isChecked() != (rim.lightness() < 180))
            qWarning("template %d: checked %d, rim %s", i + 1, tiles[i]->isChecked(), qPrintable(rim.name()));
        if (tiles[i]->isChecked() && rim.lightness() < 180)
            out << i + 1;
    }
    return out;
}

bool loginOnly(const AppHarness &app)
{
    return app.depth() == 1 && app.top() && app.top()->objectName() == QLatin1String("loginScreen");
}
} // namespace

class TemplatePickerTest : public QObject
{
    Q_OBJECT
private slots:
    void theDesignInUseStaysMarked_data();
    void theDesignInUseStaysMarked();
    void onlyTheHotelShadowsTheMarkedTile_data();
    void onlyTheHotelShadowsTheMarkedTile();
    void eachCopyHasItsGrid_data();
    void eachCopyHasItsGrid();
    void wordsAboveTheGrid_data();
    void wordsAboveTheGrid();
    void failuresInEachCopysWords_data();
    void failuresInEachCopysWords();
    void libraryWithoutTokenSendsNothing();
    void pageStaysUnderThePointerWhileSending_data();
    void pageStaysUnderThePointerWhileSending();
    void timeOutSaysSo();
    void theOpenersDesignIsMarked_data();
    void theOpenersDesignIsMarked();
    void theNextReceiptTakesTheSavedDesign_data();
    void theNextReceiptTakesTheSavedDesign();
    void messagesStayTheirTime_data();
    void messagesStayTheirTime();
    void eachCopysPreviewsAndWayBack_data();
    void eachCopysPreviewsAndWayBack();
    void noOneSignedInSendsNothing_data();
    void noOneSignedInSendsNothing();
    void anEmptyUserIdIsSentAsItIs_data();
    void anEmptyUserIdIsSentAsItIs();
};

// A tap on the marked tile (sent again by the gym's only), then on another
// while the answer is on its way: the mark stays where it was until a save,
// and a refused save leaves it there.
void TemplatePickerTest::theDesignInUseStaysMarked_data()
{
    QTest::addColumn<BusinessKind>("kind");
    QTest::addColumn<bool>("resends");
    QTest::newRow("gym") << BusinessKind::Gym << true;
    QTest::newRow("hotel") << BusinessKind::Hotel << false;
    QTest::newRow("library") << BusinessKind::Library << false;
}
void TemplatePickerTest::theDesignInUseStaysMarked()
{
    QFETCH(BusinessKind, kind);
    QFETCH(bool, resends);
    AppHarness app({1280, 720});
    app.signIn(kind);
    app.server().on("POST", kUpdate, held(500, R"({"success":false})"));
    auto *opener = new QWidget;
    app.push(opener);
    QPointer<ChangeFeesTemplateScreen> picker = app.open<ChangeFeesTemplateScreen>(screenOf(kind), kind);
    QVERIFY(picker);
    app.settle();
    const int marked = picker->selectedTemplate();
    QCOMPARE(markedDesigns(picker), QList<int>{marked});

    QVERIFY(app.click(picker->tiles().at(marked - 1)));
    app.settle();
    QCOMPARE(app.server().requestsTo(kUpdate).size(), resends ? 1 : 0);
    QCOMPARE(markedDesigns(picker), QList<int>{marked});
    if (resends) {
        QVERIFY(app.server().release(kUpdate));
        QVERIFY(app.waitFor([&] { return !picker->isUpdating(); }));
        VERIFY_SNACK_SEEN(app, "HTTP Error: 500");
        QCOMPARE(markedDesigns(picker), QList<int>{marked});
    }
    QCOMPARE(app.top(), picker.data());
    app.server().clearRequests();

    const int other = marked == 2 ? 5 : 2, third = marked == 3 ? 6 : 3;
    QVERIFY(app.click(picker->tiles().at(other - 1)));
    app.settle();
    QCOMPARE(app.server().requestsTo(kUpdate).size(), 1);
    QCOMPARE(markedDesigns(picker), QList<int>{marked});
    app.click(picker->tiles().at(third - 1)); // off while the update runs
    app.settle();
    QCOMPARE(app.server().requestsTo(kUpdate).size(), 1);
    QVERIFY(app.server().release(kUpdate));
    QVERIFY(app.waitFor([&] { return !picker->isUpdating(); }));
    VERIFY_SNACK_SEEN(app, "HTTP Error: 500");
    QCOMPARE(picker->selectedTemplate(), marked);
    QCOMPARE(markedDesigns(picker), QList<int>{marked});
    for (QPushButton *tile : picker->tiles())
        QVERIFY(tile->isEnabled());
}

// Under the marked tile the hotel's soft shadow of its accent; the gym's
// and the library's marked tiles stand as flat as the others.
void TemplatePickerTest::onlyTheHotelShadowsTheMarkedTile_data()
{
    QTest::addColumn<BusinessKind>("kind");
    QTest::addColumn<bool>("shadow");
    QTest::newRow("gym") << BusinessKind::Gym << false;
    QTest::newRow("hotel") << BusinessKind::Hotel << true;
    QTest::newRow("library") << BusinessKind::Library << false;
}
void TemplatePickerTest::onlyTheHotelShadowsTheMarkedTile()
{
    QFETCH(BusinessKind, kind);
    QFETCH(bool, shadow);
    AppHarness app({1280, 720});
    auto *picker = openPicker(app, kind);
    QVERIFY(picker);
    const int marked = picker->selectedTemplate();
    QPushButton *chosen = picker->tiles().at(marked - 1);
    QPushButton *other = picker->tiles().at(marked == 1 ? 1 : 0);
    QVERIFY(chosen->isChecked() && !other->isChecked());
    // Just under the card's edge, in its middle: what lies there on each tile.
    const auto underEdge = [](QPushButton *tile) {
        const QImage drawn = tile->grab().toImage();
        return drawn.pixelColor(drawn.width() / 2, drawn.height() - int(2 * drawn.devicePixelRatio()));
    };
    const QColor under = underEdge(chosen), plain = underEdge(other);
    QCOMPARE(under != plain, shadow);
}

// The gym and the hotel: two columns at any width, each tile 0.8 as wide
// as high; the library: three columns from 600 px, else two, at 0.75. No
// tile reaches past the page's width.
void TemplatePickerTest::eachCopyHasItsGrid_data()
{
    QTest::addColumn<BusinessKind>("kind");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("columns");
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("gym 1280") << BusinessKind::Gym << 1280 << 2 << 0.8;
    QTest::newRow("gym 500") << BusinessKind::Gym << 500 << 2 << 0.8;
    QTest::newRow("hotel 1280") << BusinessKind::Hotel << 1280 << 2 << 0.8;
    QTest::newRow("hotel 600") << BusinessKind::Hotel << 600 << 2 << 0.8;
    QTest::newRow("library 1280") << BusinessKind::Library << 1280 << 3 << 0.75;
    QTest::newRow("library 600") << BusinessKind::Library << 600 << 3 << 0.75;
    QTest::newRow("library 599") << BusinessKind::Library << 599 << 2 << 0.75;
    QTest::newRow("library 400") << BusinessKind::Library << 400 << 2 << 0.75;
}
void TemplatePickerTest::eachCopyHasItsGrid()
{
    QFETCH(BusinessKind, kind);
    QFETCH(int, width);
    QFETCH(int, columns);
    QFETCH(qreal, ratio);
    AppHarness app({width, 720});
    auto *picker = openPicker(app, kind);
    QVERIFY(picker);
    QSet<int> lefts, tops;
    auto *scroll = picker->findChild<QScrollArea *>();
    QVERIFY(scroll);
    for (QPushButton *tile : picker->tiles()) {
        const QPoint at = tile->mapTo(scroll->widget(), QPoint());
        lefts << at.x();
        tops << at.y();
        QVERIFY2(qAbs(tile->width() - tile->height() * ratio) <= 2,
                 qPrintable(QStringLiteral("%1: %2x%3").arg(tile->objectName()).arg(tile->width()).arg(tile->height())));
        QVERIFY2(at.x() + tile->width() <= scroll->viewport()->width(), qPrintable(tile->objectName()));
    }
    QCOMPARE(lefts.size(), columns);
    QCOMPARE(tops.size(), 6 / columns);
}

void TemplatePickerTest::wordsAboveTheGrid_data()
{
    QTest::addColumn<BusinessKind>("kind");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("info"); // the information box's words (none: no box)
    QTest::addColumn<QString>("heading");
    const QString libraryInfo = QStringLiteral("Select a template design for fee receipts. The selected template will be used "
                                               "for all future fee receipts.");
    for (const int width : {1366, 420}) {
        QTest::addRow("gym %d", width) << BusinessKind::Gym << width << QString() << "Choose a fee receipt template:";
        QTest::addRow("hotel %d", width) << BusinessKind::Hotel << width << QString() << "Choose a fee receipt template:";
        QTest::addRow("library %d", width) << BusinessKind::Library << width << libraryInfo << "Choose Template:";
    }
}

// The bar's title alone (no icon before it), and above the tiles the
// library's information box (an info mark in its green, then the words,
// whole) and each copy's heading.
void TemplatePickerTest::wordsAboveTheGrid()
{
    QFETCH(BusinessKind, kind);
    QFETCH(int, width);
    QFETCH(QString, info);
    QFETCH(QString, heading);
    AppHarness app({width, 800});
    auto *picker = openPicker(app, kind);
    QVERIFY(picker);
    auto *bar = picker->findChild<PageHeader *>();
    QVERIFY(bar);
    QCOMPARE(bar->titleLabel()->text(), kind == BusinessKind::Library ? QStringLiteral("Change Fees Template") : QStringLiteral("Select Template"));
    VERIFY_SEEN(bar->titleLabel());
    QVERIFY(!bar->findChild<QWidget *>(QStringLiteral("headerIcon")));
    // Nothing drawn between the back arrow and the title.
    const QRect arrow(bar->backButton()->mapTo(bar, QPoint()), bar->backButton()->size());
    const QRect title(bar->titleLabel()->mapTo(bar, QPoint()), bar->titleLabel()->size());
    const QImage barDrawn = bar->grab().toImage();
    const qreal barDpr = barDrawn.devicePixelRatio();
    const QColor band = barDrawn.pixelColor(QPoint(arrow.right() + 2, title.center().y()) * barDpr);
    for (int x = arrow.right() + 2; x < title.left() - 1; ++x)
        QVERIFY2(barDrawn.pixelColor(QPoint(x, title.center().y()) * barDpr) == band, qPrintable(QStringLiteral("a mark at %1").arg(x)));
    auto *head = picker->findChild<QLabel *>("templateHeading");
    QVERIFY(head);
    VERIFY_SEEN(head);
    QCOMPARE(head->text(), heading);
    auto *box = picker->findChild<QWidget *>("templateInfoBox");
    QVERIFY(box);
    QCOMPARE(box->isVisible(), !info.isEmpty());
    if (info.isEmpty())
        return;
    auto *words = box->findChild<QLabel *>("templateInfo");
    auto *mark = box->findChild<QLabel *>("templateInfoIcon");
    QVERIFY(words && mark);
    VERIFY_SEEN(words);
    VERIFY_SEEN(mark);
    QCOMPARE(words->text(), info);
    QVERIFY(box->geometry().bottom() < head->geometry().top());
    // The mark before the words, at their first line, inside the box.
    const QRect markBox(mark->mapTo(box, QPoint()), mark->size());
    const QRect wordsBox(words->mapTo(box, QPoint()), words->size());
    QVERIFY(box->rect().contains(markBox));
    QVERIFY(markBox.right() < wordsBox.left());
    QVERIFY(markBox.top() <= wordsBox.top() + words->fontMetrics().height());
    // The words wrap within the box: every line whole.
    QVERIFY(wordsBox.right() <= box->width());
    QVERIFY(words->heightForWidth(words->width()) <= words->height());
    // The mark is drawn, in the library's green.
    const QImage drawn = mark->grab().toImage();
    int green = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (const QColor c = drawn.pixelColor(x, y); c.green() > c.red() + 40 && c.green() > c.blue() + 20)
                ++green;
    QVERIFY2(green > 20, qPrintable(QString::number(green)));
}

// Each copy's words for a refused update, and whether the session ends
// (the login screen the only page, saying why) or the picker stays open.
void TemplatePickerTest::failuresInEachCopysWords_data()
{
    QTest::addColumn<BusinessKind>("kind");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("says");
    QTest::addColumn<bool>("endsSession");
    const QString login = QStringLiteral("Session expired. Please login again.");
    const QString logIn = QStringLiteral("Session expired. Please log in again.");
    const QString tooMany = QStringLiteral("Too many requests. Please try again later.");
    const QByteArray slowDown = R"({"success":false,"error":"Slow down"})";
    QTest::newRow("gym 401") << BusinessKind::Gym << 401 << QByteArray(R"({"error":"Unauthorized"})") << login << true;
    QTest::newRow("hotel 401") << BusinessKind::Hotel << 401 << QByteArray(R"({"error":"Unauthorized"})") << login << true;
    QTest::newRow("library 401") << BusinessKind::Library << 401 << QByteArray(R"({"error":"Unauthorized"})") << logIn << true;
    QTest::newRow("library 403") << BusinessKind::Library << 403 << QByteArray(R"({"error":"Forbidden"})") << logIn << true;
    QTest::newRow("gym 403") << BusinessKind::Gym << 403 << QByteArray(R"({"error":"Forbidden"})") << "HTTP Error: 403" << false;
    QTest::newRow("hotel 403") << BusinessKind::Hotel << 403 << QByteArray(R"({"error":"Forbidden"})") << "HTTP Error: 403" << false;
    QTest::newRow("gym 429") << BusinessKind::Gym << 429 << slowDown << tooMany << false;
    QTest::newRow("hotel 429") << BusinessKind::Hotel << 429 << slowDown << "HTTP Error: 429" << false;
    QTest::newRow("library 429 no JSON") << BusinessKind::Library << 429 << QByteArray("busy") << tooMany << false;
    QTest::newRow("library 429 error") << BusinessKind::Library << 429 << slowDown << "Slow down" << false;
    QTest::newRow("library refused") << BusinessKind::Library << 200 << QByteArray(R"({"success":false})")
                                     << "Failed to update template" << false;
    QTest::newRow("gym refused") << BusinessKind::Gym << 200 << QByteArray(R"({"success":false,"error":"Bad template"})")
                                 << "Bad template" << false;
}
void TemplatePickerTest::failuresInEachCopysWords()
{
    QFETCH(BusinessKind, kind);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, says);
    QFETCH(bool, endsSession);
    AppHarness app({1280, 720});
    app.signIn(kind);
    app.server().on("POST", kUpdate, ScriptedServer::json(status, body));
    QPointer<ChangeFeesTemplateScreen> picker = app.open<ChangeFeesTemplateScreen>(screenOf(kind), kind);
    QVERIFY(picker);
    app.settle();
    const int marked = picker->selectedTemplate();
    QVERIFY(app.click(picker->tiles().at(marked == 4 ? 0 : 3)));
    if (endsSession) {
        QVERIFY(app.waitFor([&] { return loginOnly(app); }));
        QCOMPARE(app.loginNotice(), says);
        return;
    }
    VERIFY_SNACK_SEEN(app, says);
    // The message floats at the window's foot, clear of the words above the grid.
    app.settle();
    QWidget *bar = app.window()->findChild<QWidget *>(QStringLiteral("snackBar"));
    QVERIFY(bar && bar->isVisible());
    const QRect barBox(bar->mapTo(app.window(), QPoint()), bar->size());
    for (const char *words : {"templateHeading", "templateInfo"})
        if (auto *w = picker->findChild<QWidget *>(QString::fromLatin1(words)); w && w->isVisible())
            QVERIFY2(!barBox.intersects(QRect(w->mapTo(app.window(), QPoint()), w->size())), words);
    QVERIFY(barBox.bottom() > app.window()->height() / 2);
    QCOMPARE(app.top(), picker.data());
    QCOMPARE(picker->selectedTemplate(), marked);
    for (QPushButton *tile : picker->tiles())
        QVERIFY(tile->isEnabled());
}

// The library's picker with a token that has run out: nothing is sent, and
// the login screen, the only page, says the session expired.
void TemplatePickerTest::libraryWithoutTokenSendsNothing()
{
    AppHarness app({1280, 720});
    app.env.signIn(42, app.email(BusinessKind::Library), QStringLiteral("library"), QStringLiteral("token-42"), 60);
    app.server().on("POST", kUpdate, ScriptedServer::json(200, R"({"success":true})"));
    auto *picker = app.open<ChangeFeesTemplateScreen>(screenOf(BusinessKind::Library), BusinessKind::Library);
    QVERIFY(picker);
    app.settle();
    app.advance(61'000);
    QVERIFY(app.click(picker->tiles().at(picker->selectedTemplate() == 4 ? 0 : 3)));
    QVERIFY(app.waitFor([&] { return loginOnly(app); }));
    QCOMPARE(app.server().requestsTo(kUpdate).size(), 0);
    QCOMPARE(app.loginNotice(), QStringLiteral("Session expired. Please log in again."));
}

// A tap on a tile in a window too small for the grid: the tiles go
// busy while the update runs, and the page does not move under the pointer.
// Each copy's sign of the running update shows (the gym's band under the
// grid, the hotel's spinner in the bar, the library's cover over the body)
// and goes with the answer.
void TemplatePickerTest::pageStaysUnderThePointerWhileSending_data()
{
    QTest::addColumn<BusinessKind>("kind");
    QTest::addColumn<QString>("sign");
    QTest::newRow("gym") << BusinessKind::Gym << "templateBusyBand";
    QTest::newRow("hotel") << BusinessKind::Hotel << "templateBusySpinner";
    QTest::newRow("library") << BusinessKind::Library << "busyCover";
}
void TemplatePickerTest::pageStaysUnderThePointerWhileSending()
{
    QFETCH(BusinessKind, kind);
    QFETCH(QString, sign);
    AppHarness app({500, 800});
    app.signIn(kind);
    app.server().on("POST", kUpdate, held(500, R"({"success":false})"));
    QPointer<ChangeFeesTemplateScreen> picker = app.open<ChangeFeesTemplateScreen>(screenOf(kind), kind);
    QVERIFY(picker);
    app.settle();
    auto *scroll = picker->findChild<QScrollArea *>();
    QWidget *busy = picker->findChild<QWidget *>(sign);
    QVERIFY(busy);
    QVERIFY(!busy->isVisible());
    for (const char *other : {"templateBusyBand", "templateBusySpinner", "busyCover"})
        if (other != sign)
            QVERIFY(!picker->findChild<QWidget *>(QLatin1String(other)));
    QPushButton *tapped = picker->tiles().at(picker->selectedTemplate() == 2 ? 0 : 1);
    const QPoint before = tapped->mapTo(app.window(), QPoint());
    QVERIFY(app.click(tapped));
    app.settle();
    QVERIFY(picker->isUpdating());
    QVERIFY(!tapped->isEnabled());
    QCOMPARE(scroll->verticalScrollBar()->value(), 0);
    QCOMPARE(tapped->mapTo(app.window(), QPoint()), before);
    if (sign == "busyCover") {
        QVERIFY(busy->isVisible() && busy->geometry().contains(scroll->rect()));
        // A dark cover: the light page under it reads dark.
        const QImage drawn = app.window()->grab().toImage();
        const QPoint corner = busy->mapTo(app.window(), QPoint(3, 3)) * drawn.devicePixelRatio();
        QVERIFY2(drawn.pixelColor(corner).lightness() < 150, qPrintable(drawn.pixelColor(corner).name()));
    } else
        VERIFY_SEEN(busy);
    QVERIFY(app.server().release(kUpdate));
    QVERIFY(app.waitFor([&] { return !picker->isUpdating(); }));
    app.settle();
    QCOMPARE(tapped->mapTo(app.window(), QPoint()), before);
    QVERIFY(!busy->isVisible());
}

// No answer within 10 s: the copies' words with the time-out's, the tiles
// taking taps again.
void TemplatePickerTest::timeOutSaysSo()
{
    AppHarness app({1280, 720});
    app.signIn(BusinessKind::Library);
    ScriptedServer::Reply silent;
    silent.silent = true;
    app.server().on("POST", kUpdate, silent);
    QPointer<ChangeFeesTemplateScreen> picker = app.open<ChangeFeesTemplateScreen>(screenOf(BusinessKind::Library), BusinessKind::Library);
    QVERIFY(picker);
    app.settle();
    QVERIFY(app.click(picker->tiles().at(picker->selectedTemplate() == 4 ? 0 : 3)));
    app.advance(9'000);
    QVERIFY(picker->isUpdating());
    app.advance(1'500);
    VERIFY_SNACK_SEEN(app, "Error updating template: the request timed out");
    QCOMPARE(app.top(), picker.data());
    for (QPushButton *tile : picker->tiles())
        QVERIFY(tile->isEnabled());
}

// The design the opener names is the one marked, whatever the cached
// account says; a tap on it sends nothing (the gym's sends it again), and
// its check stands after its name, not in the tile's corner.
void TemplatePickerTest::theOpenersDesignIsMarked_data()
{
    QTest::addColumn<BusinessKind>("kind");
    QTest::addColumn<QString>("argument");
    QTest::addColumn<bool>("resends");
    QTest::newRow("gym") << BusinessKind::Gym << "currentTemplateId" << true;
    QTest::newRow("hotel") << BusinessKind::Hotel << "currentTemplateId" << false;
    QTest::newRow("library") << BusinessKind::Library << "selectedTemplate" << false;
}
void TemplatePickerTest::theOpenersDesignIsMarked()
{
    QFETCH(BusinessKind, kind);
    QFETCH(QString, argument);
    QFETCH(bool, resends);
    AppHarness app({1280, 720});
    const SignedInUser user = app.signIn(kind);
    app.server().on("POST", kUpdate, held(500, R"({"success":false})"));
    UserDataStore::instance().saveUserData({{"id", user.userId.toInt()}, {"email", user.email}, {"selected_template", 1}});
    app.push(new QWidget);
    QPointer<ChangeFeesTemplateScreen> picker = app.open<ChangeFeesTemplateScreen>(screenOf(kind), kind, {{argument, 3}});
    QVERIFY(picker);
    app.settle();
    QCOMPARE(picker->selectedTemplate(), 3);
    QCOMPARE(markedDesigns(picker), QList<int>{3});
    QVERIFY(app.click(picker->tiles().at(2)));
    app.settle();
    QCOMPARE(app.server().requestsTo(kUpdate).size(), resends ? 1 : 0);
    // The tile's top right corner is the tile's white; the check is drawn on the name's strip.
    QPushButton *tile = picker->tiles().at(2);
    const QImage drawn = tile->grab().toImage();
    const qreal dpr = drawn.devicePixelRatio();
    const QColor corner = drawn.pixelColor(QPoint(tile->width() - 21, 21) * dpr);
    QVERIFY2(corner.lightness() > 230, qPrintable(corner.name()));
    QFont bold = tile->font();
    bold.setBold(true);
    const QFontMetricsF metrics(bold);
    const qreal stripMiddle = tile->height() - 3.5 - (metrics.height() + 14) / 2;
    const qreal nameEnd = tile->width() / 2.0 + metrics.horizontalAdvance(tile->text()) / 2;
    const QColor strip = drawn.pixelColor(QPoint(8, int(stripMiddle)) * dpr);
    int marked = 0;
    for (int x = int(nameEnd + 1); x < int(nameEnd + 12); ++x)
        marked += drawn.pixelColor(QPoint(x, int(stripMiddle)) * dpr) != strip ? 1 : 0;
    QVERIFY2(marked > 0, "no check after the marked name");
    if (resends) {
        QVERIFY(app.server().release(kUpdate));
        QVERIFY(app.waitFor([&] { return !picker->isUpdating(); }));
    }
}

// Over the real stand-in: a design saved in the picker a fees hub opened is
// the one the next receipt from that hub is drawn in. The picker leaves the
// cached account record as it was; the hub has it fetched again.
void TemplatePickerTest::theNextReceiptTakesTheSavedDesign_data()
{
    QTest::addColumn<BusinessKind>("kind");
    QTest::addColumn<QString>("hub");
    QTest::addColumn<QString>("form");
    QTest::newRow("library") << BusinessKind::Library << "CreateFeesInfoScreen" << "LibraryFeesCreateScreen";
    QTest::newRow("gym") << BusinessKind::Gym << "GymCreateFeesInfoScreen" << "GymFeesCreateScreen";
}
void TemplatePickerTest::theNextReceiptTakesTheSavedDesign()
{
    QFETCH(BusinessKind, kind);
    QFETCH(QString, hub);
    QFETCH(QString, form);
    AppHarness app({1280, 800}, AppHarness::Backend::StandIn);
    app.signIn(kind);
    // The account record as the back end has it, cached.
    UserDataProvider::instance().refreshUserData();
    QVERIFY(app.waitFor([] { return UserDataStore::instance().getUserData().has_value(); }));
    const int before = ReceiptTemplates::valid(int(UserDataStore::instance().getUserData()->selectedTemplate));
    const int chosen = before == 5 ? 2 : 5;
    QVERIFY(ReceiptTemplates::colors(before).primary != ReceiptTemplates::colors(chosen).primary);
    QPointer<RecordHubScreen> page = app.open<RecordHubScreen>(hub, kind);
    QVERIFY(page);
    QVERIFY(app.waitFor([&] { return !page->isLoading(); }));
    QWidget *pickerCard = nullptr, *formCard = nullptr;
    for (int i = 0; i < page->setup().cards.size(); ++i) {
        if (page->setup().cards.at(i).screen.contains(QLatin1String("Template")))
            pickerCard = page->cards().at(i);
        if (page->setup().cards.at(i).screen == form)
            formCard = page->cards().at(i);
    }
    QVERIFY(pickerCard && formCard);
    QVERIFY(app.click(pickerCard));
    app.settle();
    QPointer<ChangeFeesTemplateScreen> picker = app.top<ChangeFeesTemplateScreen>();
    QVERIFY(picker);
    std::optional<qint64> cachedAtSave;
    connect(picker, &ChangeFeesTemplateScreen::templateSaved, this,
            [&] { cachedAtSave = UserDataStore::instance().getUserData()->selectedTemplate; });
    QVERIFY(app.click(picker->tiles().at(chosen - 1)));
    QVERIFY(app.waitFor([&] { return app.top() == page.data(); }));
    VERIFY_SNACK_SEEN(app, "Template updated successfully!");
    QCOMPARE(cachedAtSave, std::optional<qint64>(before));
    QVERIFY(app.waitFor([&] {
        const std::optional<UserData> record = UserDataStore::instance().getUserData();
        return record && record->selectedTemplate == chosen;
    }));
    QCOMPARE(page->user().selectedTemplate, chosen);

    QVERIFY(app.click(formCard));
    app.settle();
    auto *receipt = app.top<ReceiptFormPage>();
    QVERIFY(receipt);
    QVERIFY(app.waitFor([&] { return !receipt->isLoading(); }));
    QCOMPARE(receipt->preview()->document().colors.primary, ReceiptTemplates::colors(chosen).primary);
}

// The library's success stays 2 s and its errors 3 s; the others' messages
// the snack bar's own 4 s.
void TemplatePickerTest::messagesStayTheirTime_data()
{
    QTest::addColumn<BusinessKind>("kind");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("says");
    QTest::addColumn<int>("stays");
    const QString saved = QStringLiteral("Template updated successfully!");
    QTest::newRow("library saved") << BusinessKind::Library << 200 << saved << 2000;
    QTest::newRow("library error") << BusinessKind::Library << 500 << "HTTP Error: 500" << 3000;
    QTest::newRow("hotel saved") << BusinessKind::Hotel << 200 << saved << 4000;
    QTest::newRow("hotel error") << BusinessKind::Hotel << 500 << "HTTP Error: 500" << 4000;
    QTest::newRow("gym error") << BusinessKind::Gym << 500 << "HTTP Error: 500" << 4000;
}
void TemplatePickerTest::messagesStayTheirTime()
{
    QFETCH(BusinessKind, kind);
    QFETCH(int, status);
    QFETCH(QString, says);
    QFETCH(int, stays);
    AppHarness app({1280, 720});
    app.signIn(kind);
    app.server().on("POST", kUpdate, ScriptedServer::json(status, status == 200 ? R"({"success":true})" : "{}"));
    QPointer<ChangeFeesTemplateScreen> picker = app.open<ChangeFeesTemplateScreen>(screenOf(kind), kind);
    QVERIFY(picker);
    app.settle();
    QVERIFY(app.click(picker->tiles().at(picker->selectedTemplate() == 4 ? 0 : 3)));
    VERIFY_SNACK_SEEN(app, says);
    app.advance(stays - 400);
    QVERIFY2(app.unseenSnack(says, 0).isEmpty(), "gone too soon");
    app.advance(1200);
    QVERIFY2(!app.unseenSnack(says, 0).isEmpty(), "still there");
}

// Each copy's tiles show the back end's preview pictures of its own kind,
// fetched without the session's token: a ring while one comes, the picture
// cover-fitted over the tile once it came, and the copy's placeholder where
// one cannot be had, which takes taps as the others do. Its back arrow goes
// where that copy's does: the gym's and the hotel's put their fees or bill
// hub in the picker's place, the library's closes to its opener.
void TemplatePickerTest::eachCopysPreviewsAndWayBack_data()
{
    QTest::addColumn<BusinessKind>("kind");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("backTo"); // empty: the opener
    QTest::newRow("gym") << BusinessKind::Gym << "gymtemplete" << "GymCreateFeesInfoScreen";
    QTest::newRow("hotel") << BusinessKind::Hotel << "hoteltemplate" << "CreateBillScreen";
    QTest::newRow("library") << BusinessKind::Library << "template" << QString();
}
void TemplatePickerTest::eachCopysPreviewsAndWayBack()
{
    QFETCH(BusinessKind, kind);
    QFETCH(QString, prefix);
    QFETCH(QString, backTo);
    using State = ChangeFeesTemplateScreen::PreviewState;
    AppHarness app({1280, 720});
    QImage red(300, 400, QImage::Format_RGB32);
    red.fill(QColor(0xE5, 0x39, 0x35));
    const QByteArray png = TestPictures::png(red);
    const auto file = [&](int n) { return QStringLiteral("/institute/folder_images/") + prefix + QString::number(n) + ".png"; };
    ScriptedServer::Reply picture{200, png, "image/png", {}, false};
    ScriptedServer::Reply late = picture;
    late.held = true;
    app.server().on("GET", file(1), late);
    for (int n = 2; n <= 5; ++n)
        app.server().on("GET", file(n), picture);
    app.server().on("GET", file(6), ScriptedServer::json(404, R"({"error":"Not found"})"));
    app.server().on("POST", kUpdate, ScriptedServer::json(500, "{}"));
    app.signIn(kind);
    auto *opener = app.push(new QWidget);
    QPointer<ChangeFeesTemplateScreen> picker = app.open<ChangeFeesTemplateScreen>(screenOf(kind), kind);
    QVERIFY(picker);
    QVERIFY(app.waitFor([&] { return picker->previewState(2) == State::Shown && picker->previewState(6) == State::Failed; }));
    QCOMPARE(picker->previewState(1), State::Loading);
    for (int n = 1; n <= 6; ++n) {
        const QList<ScriptedServer::Request> asked = app.server().requestsTo(file(n));
        QCOMPARE(asked.size(), 1);
        QVERIFY2(asked.first().header("authorization").isEmpty(), qPrintable(file(n)));
    }
    // Cover-fitted: the picture reaches the tile's upper corners, inside its rim.
    QPushButton *shown = picker->tiles().at(1);
    const QImage drawn = shown->grab().toImage();
    const qreal dpr = drawn.devicePixelRatio();
    for (const QPoint at : {QPoint(12, 12), QPoint(shown->width() - 12, 12), QPoint(shown->width() / 2, shown->height() / 2)})
        QCOMPARE(drawn.pixelColor(at * dpr).name(), QColor(0xE5, 0x39, 0x35).name());
    // The placeholder: the gym's receipt mark alone on the tile, the others' on a grey box.
    {
        QPushButton *failed = picker->tiles().at(5);
        const QImage f = failed->grab().toImage();
        const QColor beside = f.pixelColor(QPoint(24, failed->height() / 3) * dpr);
        QCOMPARE(beside.name() != QColor(Qt::white).name(), kind != BusinessKind::Gym);
    }
    QVERIFY(app.server().release(file(1)));
    QVERIFY(app.waitFor([&] { return picker->previewState(1) == State::Shown; }));
    QCOMPARE(picker->previewState(6), State::Failed);
    // The placeholder does not hold the choice back.
    const int other = picker->selectedTemplate() == 6 ? 5 : 6;
    QVERIFY(app.click(picker->tiles().at(other - 1)));
    QVERIFY(app.waitFor([&] { return app.server().requestsTo(kUpdate).size() == 1; }));
    QVERIFY(app.waitFor([&] { return !picker->isUpdating(); }));
    app.settle();
    QVERIFY(app.click(picker->findChild<PageHeader *>()->backButton()));
    QVERIFY(app.waitFor([&] { return !picker; }, 2000));
    app.settle();
    if (backTo.isEmpty()) {
        QCOMPARE(app.top(), opener);
    } else {
        QCOMPARE(app.top()->objectName(), backTo);
        QCOMPARE(app.depth(), 2);
    }
}

// Opened with no one signed in (and no user id given): nothing is sent.
// The hotel's picker says so and stays; the others, with no session to
// send it in, end up on the login screen, the only page, saying why.
void TemplatePickerTest::noOneSignedInSendsNothing_data()
{
    QTest::addColumn<BusinessKind>("kind");
    QTest::addColumn<QString>("says");
    QTest::addColumn<bool>("toLogin");
    QTest::newRow("hotel") << BusinessKind::Hotel << "User session expired. Please login again." << false;
    QTest::newRow("gym") << BusinessKind::Gym << "Session expired. Please login again." << true;
    QTest::newRow("library") << BusinessKind::Library << "Session expired. Please log in again." << true;
}
void TemplatePickerTest::noOneSignedInSendsNothing()
{
    QFETCH(BusinessKind, kind);
    QFETCH(QString, says);
    QFETCH(bool, toLogin);
    AppHarness app({1280, 720});
    app.server().on("POST", kUpdate, ScriptedServer::json(200, R"({"success":true})"));
    QPointer<ChangeFeesTemplateScreen> picker = app.open<ChangeFeesTemplateScreen>(screenOf(kind), kind);
    QVERIFY(picker);
    app.settle();
    // The hotel's marked tile takes no tap, whoever is signed in.
    if (!toLogin) {
        QVERIFY(app.click(picker->tiles().at(picker->selectedTemplate() - 1)));
        app.settle();
        QVERIFY(app.snacks().isEmpty());
    }
    QVERIFY(app.click(picker->tiles().at(picker->selectedTemplate() == 4 ? 0 : 3)));
    if (toLogin) {
        QVERIFY(app.waitFor([&] { return loginOnly(app); }));
        QCOMPARE(app.loginNotice(), says);
    } else {
        VERIFY_SNACK_SEEN(app, says);
        QCOMPARE(app.top(), picker.data());
        QVERIFY(!picker->isUpdating());
    }
    QCOMPARE(app.server().requestsTo(kUpdate).size(), 0);
}

// A session whose stored user cannot be read, the picker opened from a
// palette entry without a user id: the gym's and the library's pickers send
// the design with the empty `user_id`, and the back end, which knows the
// account by its token, keeps it for that account.
void TemplatePickerTest::anEmptyUserIdIsSentAsItIs_data()
{
    QTest::addColumn<BusinessKind>("kind");
    QTest::addColumn<QString>("argument");
    QTest::newRow("gym") << BusinessKind::Gym << "currentTemplateId";
    QTest::newRow("library") << BusinessKind::Library << "selectedTemplate";
}
void TemplatePickerTest::anEmptyUserIdIsSentAsItIs()
{
    QFETCH(BusinessKind, kind);
    QFETCH(QString, argument);
    AppHarness app({1280, 800}, AppHarness::Backend::StandIn);
    app.signIn(kind);
    QVERIFY(app.env.prefs.remove(QStringLiteral("current_user")));
    QVERIFY(UserDataStore::signedInUser().userId.isEmpty());
    auto *opener = app.push(new QWidget);
    auto *picker = app.open<ChangeFeesTemplateScreen>(screenOf(kind), kind, {{QStringLiteral("userId"), QString()}, {argument, 1}});
    QVERIFY(picker);
    app.settle();
    QVERIFY(app.click(picker->tiles().at(3)));
    QVERIFY(app.waitFor([&] { return app.top() == opener; }));
    VERIFY_SNACK_SEEN(app, "Template updated successfully!");
    const auto account = app.standIn().backend->accounts().byEmail(app.email(kind));
    QVERIFY(account);
    QCOMPARE(account->selectedTemplate, 4);
}

TESSA_TEST_MAIN(TemplatePickerTest)

#include "test_template_picker.moc"
