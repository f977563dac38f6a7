// The QR code screens: a code's round trip from the stand-in through the
// screen and the saved PNG to a registration sent to its address; the card
// looking before anything can be generated; what a generation that brings
// no code says; the question before a code is replaced.

#include "app_harness.h"
#include "business_kind_metatype.h"
#include "floating_cover.h"
#include "scripted_file_selector.h"
#include "scripted_server.h"
#include "standin.h"
#include "test_env.h"
#include "test_main.h"
#include "text_fits.h"

#include "handlers/qr_codes.h"
#include "platform/connectivity.h"
#include "screens/qrcodes/qr_code_screen.h"
#include "ui/fees/template_picker.h"
#include "ui/shell/search_palette.h"
#include "ui/shell/search_palette_widgets.h"
#include "store/account_store.h"
#include "store/record_store.h"
#include "ui/glass/glass_background.h"
#include "ui/glass/glass_card.h"
#include "ui/glass/glass_dialog.h"
#include "screens/qrcodes/qrcodes_look.h"
#include "ui/glass/glass_builders.h"
#include "ui/glass/glass_labels.h"
#include "ui/over_page_top.h"
#include "ui/page_banner.h"
#include "ui/qr_picture.h"
#include "ui/tokens.h"
#include "services/user_data_store.h"
#include "ui/shell/company_logo.h"
#include "ui/shell/dashboard_shell.h"
#include "ui/snack_bar.h"
#include "models/business_kind.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QTextBoundaryFinder>

namespace {

QByteArray checkAnswer(bool has, const QByteArray &png = {})
{
    return QJsonDocument(QJsonObject{{"success", true},
                                     {"has_qr", has},
                                     {"qr_data", png.isEmpty() ? QJsonValue() : QJsonValue(QString::fromLatin1(png.toBase64()))}})
        .toJson();
}

// The address the account's code of a purpose holds now, on the stand-in.
QString codeAddress(StandIn &standIn, qint64 owner, const QString &purpose)
{
    for (const tessa::backend::Record &r : standIn.backend->records().list(owner, QStringLiteral("qr_code")))
        if (r.data.value("purpose").toString() == purpose)
            return standIn.backend->baseUrl().toString() + QStringLiteral("public/self_register/%1-%2")
                                                               .arg(owner)
                                                               .arg(r.data.value("token").toString());
    return {};
}

// Clicks a button of the dialog open over the screen (dialogs closed
// before may still wait to be deleted).
bool clickInDialog(AppHarness &app, QWidget *screen, const QString &name)
{
    const QList<GlassDialog *> open = GlassDialog::openOn(screen);
    return !open.isEmpty() && app.click(open.last()->findChild<QPushButton *>(name));
}

// What the screen said: its snack bars, or its page banner.
QStringList said(AppHarness &app)
{
    QStringList all = app.snacks();
    if (auto *banner = app.find<PageBanner>(QStringLiteral("pageBanner")))
        all << banner->shownText();
    return all;
}

// Why a message the screen said is not seen, "" when it is: in its page
// banner or in a message bar.
QString unseenMessage(AppHarness &app, const QString &text)
{
    auto *banner = app.find<PageBanner>(QStringLiteral("pageBanner"));
    if (banner && banner->shownText().contains(text))
        return AppHarness::unseen(banner);
    for (const QString &snack : app.snacks())
        if (snack.contains(text))
            return app.unseenSnack(snack);
    return QStringLiteral("\"%1\" was not said").arg(text);
}

// A row per kind with its check and generate paths.
void eachKindsPaths()
{
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("checkPath");
        QTest::addColumn<QString>("generatePath");
        QTest::newRow("gym") << BusinessKind::Gym << "/institute/check_existing_qr" << "/institute/gymgenerate_qrcode_mobile1";
        QTest::newRow("library") << BusinessKind::Library << "/library/check_existing_qr1" << "/institute/generate_qrcode_mobile1";
        QTest::newRow("hotel") << BusinessKind::Hotel << "/institute/check_existing_hotel_qr" << "/institute/generate_hotel_qr_code1";
}

// What is wrong with the mark that starts the one-line words of `words`
// as painted in `window`: its box (the first letter's advance, the words'
// height) is to hold, on its commonest colour, pixels that stand out from
// it as legible text does (3:1). "" when the mark reads.
QString markReadsFault(QWidget *window, const QLabel *words)
{
    const QString text = words->text();
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    const qsizetype end = graphemes.toNextBoundary();
    if (end <= 0)
        return QStringLiteral("no words");
    const QRect inside = words->contentsRect();
    const QRect box(words->mapTo(window, inside.topLeft()), QSize(words->fontMetrics().horizontalAdvance(text.left(end)), inside.height()));
    const QImage shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal dpr = shot.devicePixelRatio();
    const QRect r = QRect(box.topLeft() * dpr, box.size() * dpr) & shot.rect();
    QHash<QRgb, int> counts;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ++counts[shot.pixel(x, y)];
    QRgb ground = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > counts.value(ground))
            ground = it.key();
    int standing = 0;
    qreal most = 1;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const qreal c = Tokens::contrast(QColor(shot.pixel(x, y)), QColor(ground));
            most = qMax(most, c);
            standing += c >= 3 ? 1 : 0;
        }
    if (standing < 12)
        return QStringLiteral("the mark \"%1\" at %2,%3 hardly stands out from its ground %4 (%5 pixels at 3:1, at most %6:1)")
            .arg(text.left(end)).arg(box.x()).arg(box.y()).arg(QColor(ground).name()).arg(standing).arg(most, 0, 'f', 2);
    return {};
}

bool windowShows(QWidget *window, const QString &text)
{
    for (QLabel *label : window->findChildren<QLabel *>())
        if (label->isVisible() && label->text().contains(text))
            return true;
    return false;
}

// The message bar on show with these words, if any.
QLabel *barSaying(AppHarness &app, const QString &text)
{
    for (QLabel *label : app.window()->findChildren<QLabel *>(QStringLiteral("snackBar"), Qt::FindDirectChildrenOnly))
        if (label->isVisible() && label->text() == text)
            return label;
    return nullptr;
}

// Why `text`, said while the code dialog is open, is not kept in the page's
// banner (with no bar of its own) and read there once the dialog is closed;
// "" when it is.
QString keptOnceTheDialogCloses(AppHarness &app, QWidget *screen, PageBanner *banner, const QString &text)
{
    if (barSaying(app, text))
        return QStringLiteral("\"%1\" came in a bar of its own").arg(text);
    if (!clickInDialog(app, screen, QStringLiteral("qrDialogClose")) || !app.waitFor([&] { return GlassDialog::openOn(screen).isEmpty(); }))
        return QStringLiteral("the dialog did not close");
    app.settle();
    if (banner->shownText() != text)
        return QStringLiteral("the banner says \"%1\" once the dialog is closed").arg(banner->shownText());
    return AppHarness::unseen(banner);
}

// Signed in and online, the kind's page open (over the kind's dashboard
// where asked) once its look found no code; null when it did not come so far.
// The page opened on a signed-in account whose check answers `answer`,
// once it has ended in `state`.
QrCodeScreen *openAnswered(AppHarness &app, BusinessKind kind, const QString &checkPath, const QByteArray &answer,
                           QrCodeScreen::State state, bool overDashboard)
{
    app.env.connectivity.set({NetworkKind::Wifi});
    app.signIn(kind);
    app.server().on("POST", checkPath, ScriptedServer::json(200, answer));
    if (overDashboard) {
        if (!qobject_cast<DashboardShell *>(app.open(BusinessKinds::dashboardScreen(kind), kind)))
            return nullptr;
        app.settle();
    }
    auto *screen = app.open<QrCodeScreen>(QStringLiteral("QRCodeScreen"), kind);
    if (!screen || !app.waitFor([&] { return !screen->isLoading() && screen->state() == state; }))
        return nullptr;
    app.settle();
    return screen;
}

QrCodeScreen *openWithoutCode(AppHarness &app, BusinessKind kind, const QString &checkPath, bool overDashboard = false)
{
    return openAnswered(app, kind, checkPath, checkAnswer(false), QrCodeScreen::State::NoCode, overDashboard);
}

QrCodeScreen *openWithCode(AppHarness &app, BusinessKind kind, const QString &checkPath)
{
    return openAnswered(app, kind, checkPath, checkAnswer(true, tessa::backend::qrPng("a code")), QrCodeScreen::State::Code,
                        false);
}

// The widths the hotel's page is walked at, and whether its rows of
// buttons stand side by side there.
void hotelWidths()
{
    QTest::addColumn<int>("wide");
    QTest::addColumn<bool>("beside");
    for (const int wide : {1400, 600, 480})
        QTest::newRow(qPrintable(QString::number(wide))) << wide << true;
    for (const int wide : {420, 380, 360})
        QTest::newRow(qPrintable(QString::number(wide))) << wide << false;
}

// The library's page with a code, and the parts over and of its head.
struct LibraryHead
{
    explicit LibraryHead(AppHarness &app)
        : screen(openWithCode(app, BusinessKind::Library, QStringLiteral("/library/check_existing_qr1")))
    {
        if (!screen)
            return;
        stack = screen->findChild<OverTopStack *>(QStringLiteral("overTopStack"));
        banner = app.find<PageBanner>(QStringLiteral("pageBanner"));
        box = screen->findChild<GlassCard *>(QStringLiteral("qrOfflineBanner"));
        heading = screen->findChild<QLabel *>(QStringLiteral("qrHeading"));
        line = screen->findChild<QLabel *>(QStringLiteral("qrHeadingLine"));
    }
    bool found() const { return screen && stack && banner && box && heading && line; }
    QrCodeScreen *screen = nullptr;
    OverTopStack *stack = nullptr;
    PageBanner *banner = nullptr;
    GlassCard *box = nullptr;
    QLabel *heading = nullptr;
    QLabel *line = nullptr;
};

// The widths the library's head is walked at.
void libraryHeadWidths()
{
    QTest::addColumn<int>("wide");
    for (const int wide : {400, 420, 1400})
        QTest::newRow(qPrintable(QString::number(wide))) << wide;
}

// The hotel's page with a code.
QrCodeScreen *openHotelWithCode(AppHarness &app)
{
    return openWithCode(app, BusinessKind::Hotel, QStringLiteral("/institute/check_existing_hotel_qr"));
}

// Back online from offline, the look again that the return starts on its
// way to the server, its answer held there until released.
bool backOnlineWithTheLookHeld(AppHarness &app, const QString &checkPath, const QByteArray &answer)
{
    ScriptedServer::Reply later = ScriptedServer::json(200, answer);
    later.held = true;
    app.server().on("POST", checkPath, later);
    const qsizetype checks = app.server().requestsTo(checkPath).size();
    app.env.connectivity.set({NetworkKind::Wifi});
    return app.waitFor([&] { return app.server().requestsTo(checkPath).size() == checks + 1; }, 1000);
}

// Where a widget stands in the window.
QRect placeIn(const QWidget *w, const QWidget *window)
{
    return QRect(w->mapTo(window, QPoint()), w->size());
}

// The first button of the card's row on show (Retry, View or Generate), if any.
QPushButton *firstRowButton(const QrCodeScreen *screen)
{
    for (const char *name : {"qrRetry", "qrView", "qrGenerate"})
        if (auto *b = screen->findChild<QPushButton *>(QString::fromLatin1(name)); b && b->isVisible())
            return b;
    return nullptr;
}

// The place of the row's buttons on show beside its first (one under
// another: the first alone); empty when none shows.
QRect firstRowLine(const QrCodeScreen *screen, const QWidget *window)
{
    QRect line;
    const QPushButton *first = firstRowButton(screen);
    for (const char *name : {"qrRetry", "qrView", "qrGenerate"})
        if (auto *b = screen->findChild<QPushButton *>(QString::fromLatin1(name));
            first && b && b->isVisible() && placeIn(b, window).top() == placeIn(first, window).top())
            line |= placeIn(b, window);
    return line;
}

// How a box moved from `placed` to `now`, "" when it stayed (or, where it
// may, only went up, whole).
QString boxMoved(const QRect &placed, const QRect &now, bool mayGoUp)
{
    if (now == placed || (mayGoUp && now.size() == placed.size() && now.left() == placed.left() && now.top() < placed.top()))
        return {};
    return QStringLiteral("the box went from %1,%2 %3x%4 to %5,%6 %7x%8")
        .arg(placed.x()).arg(placed.y()).arg(placed.width()).arg(placed.height())
        .arg(now.x()).arg(now.y()).arg(now.width()).arg(now.height());
}

} // namespace

class TestQrCodeScreen : public QObject
{
    Q_OBJECT

private slots:
    // Generated on the stand-in, shown, saved as a PNG through the save
    // dialog: the file is the code of the account's self-registration
    // address, and a registration sent there waits in the account's list.
    void codeRoundTrip_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("purpose");
        QTest::addColumn<QString>("list");
        QTest::newRow("gym") << BusinessKind::Gym << tessa::backend::QrCodes::gymSelfRegister << "GymSelfResultScreen";
        QTest::newRow("library") << BusinessKind::Library << tessa::backend::QrCodes::librarySelfRegister
                                 << "LibrarySelfResultScreen";
    }
    void codeRoundTrip()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, purpose);
        QFETCH(QString, list);
        AppHarness app({1100, 900}, AppHarness::Backend::StandIn);
        app.signIn(kind);
        const qint64 owner = app.standIn().backend->accounts().byEmail(app.email(kind))->id;
        auto *screen = app.open<QrCodeScreen>(QStringLiteral("QRCodeScreen"), kind);
        QVERIFY(screen);
        QVERIFY(app.waitFor([&] { return screen->state() == QrCodeScreen::State::NoCode && !screen->isLoading(); }));
        QVERIFY(!app.find<QPushButton>(QStringLiteral("qrDownload"))->isVisible());

        QVERIFY(app.click(QStringLiteral("qrGenerate")));
        QVERIFY(app.waitFor([&] { return screen->state() == QrCodeScreen::State::Code && !screen->isGenerating(); }));
        const QString address = codeAddress(app.standIn(), owner, purpose);
        QVERIFY(!address.isEmpty());
        QCOMPARE(screen->picture(), tessa::backend::qrPng(address));
        // The library shows the new code in its dialog; it saves from there
        // too. The success is said over the dialog, or under it in the page's
        // banner, and seen once the dialog is closed.
        if (!screen->setup().viewText.isEmpty()) {
            QVERIFY(app.waitFor([&] { return !GlassDialog::openOn(screen).isEmpty(); }));
            QVERIFY(said(app).join(QLatin1Char('\n')).contains(QStringLiteral("QR code generated successfully!")));
            QVERIFY(clickInDialog(app, screen, QStringLiteral("qrDialogClose")));
            QVERIFY(app.waitFor([&] { return GlassDialog::openOn(screen).isEmpty(); }));
            if (kind == BusinessKind::Library) {
                app.settle();
                const QString why = unseenMessage(app, QStringLiteral("QR code generated successfully!"));
                QVERIFY2(why.isEmpty(), qPrintable(why));
            }
        }

        // The library saves it as a PNG; the gym's page only shows it.
        if (kind == BusinessKind::Gym) {
            QVERIFY(!app.find<QPushButton>(QStringLiteral("qrDownload"))->isVisible());
        } else {
            QTemporaryDir dir;
            ScriptedFileSelector files;
            files.saveInto(dir.path());
            QVERIFY(app.click(QStringLiteral("qrDownload")));
            QVERIFY(app.waitFor([&] { return !QDir(dir.path()).entryList(QDir::Files).isEmpty(); }));
            const QString saved = dir.filePath(QDir(dir.path()).entryList(QDir::Files).first());
            QVERIFY2(saved.endsWith(QLatin1String(".png")), qPrintable(saved));
            QFile file(saved);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), tessa::backend::qrPng(address));
            QVERIFY(app.waitFor([&] { return said(app).join('|').contains(QStringLiteral("QR code saved")); }));
        }

        // Someone scans it and registers.
        QNetworkAccessManager nam;
        QNetworkRequest request{QUrl(address)};
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
        QUrlQuery form;
        form.addQueryItem("member_name", "Tara Joshi");
        form.addQueryItem("phone", "9811100000");
        form.addQueryItem("city", "Pune");
        QNetworkReply *reply = nam.post(request, form.toString(QUrl::FullyEncoded).toUtf8());
        QVERIFY(app.waitFor([&] { return reply->isFinished(); }));
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        reply->deleteLater();
        app.open(list, kind);
        QVERIFY(app.waitFor([&] { return windowShows(app.window(), QStringLiteral("Tara Joshi")); }));
        VERIFY_TEXT_SEEN(app.window(), QStringLiteral("Tara Joshi"));
    }

    // Until the check answers the card looks and nothing can be generated;
    // a failed check says so and offers Retry, never the empty card.
    void looksBeforeGenerating()
    {
        AppHarness app({1000, 900});
        app.signIn(BusinessKind::Gym);
        int checks = 0;
        app.server().on("POST", "/institute/check_existing_qr", [&](const ScriptedServer::Request &) {
            ++checks;
            if (checks == 1)
                return ScriptedServer::Reply{200, {}, "application/json", {}, true};
            if (checks == 2)
                return ScriptedServer::json(500, "<html>oops</html>");
            return ScriptedServer::json(200, checkAnswer(false));
        });
        auto *screen = app.open<QrCodeScreen>(QStringLiteral("QRCodeScreen"), BusinessKind::Gym);
        app.settle();
        QCOMPARE(screen->state(), QrCodeScreen::State::Checking);
        QVERIFY(!app.find<QPushButton>(QStringLiteral("qrGenerate"))->isVisible());
        QCOMPARE(app.find<QLabel>(QStringLiteral("qrLine"))->text(), QStringLiteral("Checking for your QR code..."));
        VERIFY_SEEN(app.find<QLabel>(QStringLiteral("qrLine")));
        QCOMPARE(app.find<QrFrame>(QStringLiteral("qrFrame"))->text(), QStringLiteral("Loading QR..."));
        VERIFY_SEEN(app.find<QrFrame>(QStringLiteral("qrFrame")));
        // The chip says there is no code yet until one is known.
        QCOMPARE(app.find<QLabel>(QStringLiteral("qrStatusChip"))->text(), QStringLiteral("No QR Code Yet"));
        VERIFY_SEEN(app.find<QLabel>(QStringLiteral("qrStatusChip")));
        // The check runs out of time: the card says so.
        QVERIFY(app.waitFor([&] { return screen->state() == QrCodeScreen::State::CheckFailed; }));
        QCOMPARE(app.find<QLabel>(QStringLiteral("qrLookLine"))->text(), QStringLiteral("The server did not answer in time."));
        VERIFY_SEEN(app.find<QLabel>(QStringLiteral("qrLookLine")));
        QVERIFY(!app.find<QPushButton>(QStringLiteral("qrGenerate"))->isVisible());
        QVERIFY(app.find<QPushButton>(QStringLiteral("qrRetry"))->isVisible());
        screen->requestGeneration();
        app.settle();
        QVERIFY(app.server().requestsTo("/institute/gymgenerate_qrcode_mobile1").isEmpty());
        // Retry: a server error, then an answer.
        QVERIFY(app.click(QStringLiteral("qrRetry")));
        QVERIFY(app.waitFor([&] { return checks == 2 && screen->state() == QrCodeScreen::State::CheckFailed; }));
        QCOMPARE(app.find<QLabel>(QStringLiteral("qrLookLine"))->text(), QStringLiteral("The server answered with an error (HTTP 500)."));
        VERIFY_SEEN(app.find<QLabel>(QStringLiteral("qrLookLine")));
        QVERIFY(app.click(QStringLiteral("qrRetry")));
        QVERIFY(app.waitFor([&] { return screen->state() == QrCodeScreen::State::NoCode; }));
        QVERIFY(app.find<QPushButton>(QStringLiteral("qrGenerate"))->isVisible());
        QCOMPARE(app.find<QPushButton>(QStringLiteral("qrGenerate"))->text(), QStringLiteral("Generate QR Code"));
        QCOMPARE(app.find<QLabel>(QStringLiteral("qrStatusChip"))->text(), QStringLiteral("No QR Code Yet"));
    }

    // The gym's page is dark: a navy-to-blue page under faint glass, light
    // text; the library's stays light.
    void gymPageIsDark_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("checkPath");
        QTest::addColumn<bool>("dark");
        QTest::newRow("gym") << BusinessKind::Gym << "/institute/check_existing_qr" << true;
        QTest::newRow("library") << BusinessKind::Library << "/library/check_existing_qr1" << false;
    }
    void gymPageIsDark()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, checkPath);
        QFETCH(bool, dark);
        AppHarness app({1000, 900});
        app.signIn(kind);
        app.server().on("POST", checkPath, ScriptedServer::json(200, checkAnswer(false)));
        auto *screen = app.open<QrCodeScreen>(QStringLiteral("QRCodeScreen"), kind);
        QVERIFY(app.waitFor([&] { return screen->state() == QrCodeScreen::State::NoCode && !screen->isLoading(); }));
        auto *page = screen->findChild<GlassBackground *>();
        QVERIFY(page);
        QCOMPARE(!page->wash().isEmpty(), dark);
        // What the page paints at its middle: dark or light.
        QImage picture(200, 200, QImage::Format_ARGB32_Premultiplied);
        QPainter p(&picture);
        GlassBackground::paintBackground(p, QSizeF(200, 200), page->colors(), page->wash());
        p.end();
        QCOMPARE(picture.pixelColor(100, 100).lightness() < 100, dark);
        // Text is light on the dark page, dark on the light one.
        auto *line = app.find<QLabel>(QStringLiteral("qrLine"));
        QCOMPARE(line->palette().color(QPalette::WindowText).lightness() > 200, dark);
        QCOMPARE(screen->ink().lightness() > 200, dark);
        // The library's "How to use" is a box inside the code's card.
        const QList<const char *> cards = dark ? QList<const char *>{"qrCard", "qrHowItWorks"} : QList<const char *>{"qrCard"};
        for (const char *name : cards) {
            auto *card = screen->findChild<GlassCard *>(name);
            QVERIFY2(card, name);
            QCOMPARE(card->effectiveColors().first().alpha() < 128, dark);
        }
    }

    // A generation answered "success" without a code that can be shown is a
    // failure: it says so and the card stays as it was.
    void successWithoutCodeFails_data()
    {
        QTest::addColumn<QJsonValue>("qrData");
        QTest::newRow("missing") << QJsonValue();
        QTest::newRow("not base64") << QJsonValue("%%% not base64 %%%");
        QTest::newRow("no picture") << QJsonValue(QString::fromLatin1(QByteArray("plain words").toBase64()));
    }
    void successWithoutCodeFails()
    {
        QFETCH(QJsonValue, qrData);
        AppHarness app({1000, 900});
        app.signIn(BusinessKind::Gym);
        app.server().on("POST", "/institute/check_existing_qr", ScriptedServer::json(200, checkAnswer(false)));
        QJsonObject answer{{"success", true}};
        if (!qrData.isUndefined())
            answer.insert("qr_data", qrData);
        app.server().on("POST", "/institute/gymgenerate_qrcode_mobile1", ScriptedServer::json(200, QJsonDocument(answer).toJson()));
        auto *screen = app.open<QrCodeScreen>(QStringLiteral("QRCodeScreen"), BusinessKind::Gym);
        QVERIFY(app.waitFor([&] { return screen->state() == QrCodeScreen::State::NoCode; }));
        QVERIFY(app.click(QStringLiteral("qrGenerate")));
        QVERIFY(app.waitFor([&] { return !app.server().requestsTo("/institute/gymgenerate_qrcode_mobile1").isEmpty() && !screen->isGenerating(); }));
        QCOMPARE(app.snack(), QStringLiteral("Failed to generate QR code: the answer holds no QR code that can be shown"));
        QVERIFY(!app.snacks().contains(QStringLiteral("QR code generated successfully!")));
        QCOMPARE(screen->state(), QrCodeScreen::State::NoCode);
        QVERIFY(screen->picture().isEmpty());
        QVERIFY(!app.find<QPushButton>(QStringLiteral("qrDownload"))->isVisible());
    }

    // A code that exists is replaced only after "Generate": "Cancel" or a
    // click beside the question sends nothing.
    // The hotel's drawer runs from its primary to its secondary colour,
    // its bar in the primary.
    void hotelDrawerColours()
    {
        AppHarness hotel({1280, 720});
        hotel.signIn(BusinessKind::Hotel);
        auto *hotelScreen = hotel.open<QrCodeScreen>(QStringLiteral("QRCodeScreen"), BusinessKind::Hotel);
        QVERIFY(hotelScreen && hotelScreen->shell());
        QCOMPARE(hotelScreen->shell()->profile().gradientTop, QColor(0x6A, 0x11, 0xCB));
        QCOMPARE(hotelScreen->shell()->profile().gradientBottom, QColor(0x25, 0x75, 0xFC));
        // Its bar in the primary colour, the title white on it.
        QCOMPARE(hotelScreen->shell()->profile().appBarFill, QColor(0x6A, 0x11, 0xCB));
        auto *title = hotelScreen->findChild<QLabel *>(QStringLiteral("shellTitle"));
        VERIFY_SEEN(title);
        QCOMPARE(title->palette().color(QPalette::WindowText), QColor(Qt::white));
    }

    // The library's messages stand in their room at the top of the page,
    // above its heading and the heading's line, as wide as the column, at
    // a tall window, a short one that scrolls and a narrow one; the heading
    // stays where it is as they come and go.
    void libraryMessageStandsAboveTheHeading_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::newRow("1400x900") << QSize(1400, 900);
        QTest::newRow("1280x720") << QSize(1280, 720);
        QTest::newRow("1400x400") << QSize(1400, 400);
        QTest::newRow("400x700") << QSize(400, 700);
    }
    void libraryMessageStandsAboveTheHeading()
    {
        QFETCH(QSize, window);
        AppHarness app(window);
        QrCodeScreen *screen = openWithCode(app, BusinessKind::Library, QStringLiteral("/library/check_existing_qr1"));
        QVERIFY(screen);
        auto *banner = app.find<PageBanner>(QStringLiteral("pageBanner"));
        QVERIFY(banner);
        QVERIFY(app.waitFor([&] { return banner->shownText() == QStringLiteral("Existing QR code found!"); }));
        app.settle();
        VERIFY_SEEN(banner);
        const auto boxOf = [&](const QWidget *w, const QRect &r) { return QRect(w->mapTo(screen, r.topLeft()), r.size()); };
        const QRect bar = boxOf(banner, banner->barRect());
        auto *heading = screen->findChild<QLabel *>(QStringLiteral("qrHeading"));
        auto *line = screen->findChild<QLabel *>(QStringLiteral("qrHeadingLine"));
        QVERIFY(heading && line);
        VERIFY_SEEN(heading);
        VERIFY_SEEN(line);
        const QRect headingBox = boxOf(heading, heading->rect()), lineBox = boxOf(line, line->rect());
        QVERIFY2(bar.bottom() < headingBox.top() && !bar.intersects(lineBox),
                 qPrintable(QStringLiteral("the message %1,%2 %3x%4, the heading from %5, its line %6,%7 %8x%9")
                                .arg(bar.x()).arg(bar.y()).arg(bar.width()).arg(bar.height()).arg(headingBox.top())
                                .arg(lineBox.x()).arg(lineBox.y()).arg(lineBox.width()).arg(lineBox.height())));
        QCOMPARE(bar.left(), headingBox.left());
        QVERIFY(app.waitFor([&] { return banner->shownText().isEmpty(); }, 6000));
        app.settle();
        QCOMPARE(boxOf(heading, heading->rect()), headingBox);
    }

    // A message longer than the room's two lines (a saved file's path on a
    // phone's width) is shown whole, the room growing with it over the
    // heading's place, and the heading back where it was once it goes.
    void libraryLongMessageWhole()
    {
        AppHarness app({400, 800});
        QrCodeScreen *screen = openWithCode(app, BusinessKind::Library, QStringLiteral("/library/check_existing_qr1"));
        QVERIFY(screen);
        auto *banner = app.find<PageBanner>(QStringLiteral("pageBanner"));
        QVERIFY(banner);
        QVERIFY(app.waitFor([&] { return banner->shownText().isEmpty(); }, 6000));
        app.settle();
        auto *heading = screen->findChild<QLabel *>(QStringLiteral("qrHeading"));
        QVERIFY(heading);
        const int headingAt = heading->mapTo(screen, QPoint()).y();
        const QString text = QStringLiteral("QR code saved: /work/walkkit/run/fin32fa/home/Downloads/"
                                            "library_registration_qr_1798977435249.png");
        banner->showSuccess(text);
        app.settle();
        QLabel *words = nullptr;
        for (QLabel *l : banner->findChildren<QLabel *>())
            if (l->text().startsWith(QStringLiteral("QR code saved")))
                words = l;
        QVERIFY(words);
        QVERIFY2(!words->text().contains(QChar(0x2026)) && words->toolTip().isEmpty(), qPrintable(words->text()));
        // Every piece drawn: its lines as wide as the label at most, and the label as tall as they are.
        const QStringList drawn = words->text().split(QLatin1Char('\n'));
        QCOMPARE(drawn.join(QString()).remove(QLatin1Char(' ')), QString(text).remove(QLatin1Char(' ')));
        for (const QString &l : drawn)
            QVERIFY2(words->fontMetrics().horizontalAdvance(l) <= words->contentsRect().width(), qPrintable(l));
        QVERIFY2(words->height() >= drawn.size() * words->fontMetrics().lineSpacing() - 2,
                 qPrintable(QStringLiteral("%1 lines in %2 px").arg(drawn.size()).arg(words->height())));
        const QRect bar(banner->mapTo(screen, banner->barRect().topLeft()), banner->barRect().size());
        QVERIFY2(bar.bottom() < heading->mapTo(screen, QPoint()).y(), qPrintable(QString::number(bar.bottom())));
        QVERIFY(app.waitFor([&] { return banner->shownText().isEmpty(); }, 6000));
        app.settle();
        QCOMPARE(heading->mapTo(screen, QPoint()).y(), headingAt);
    }

    // The hotel's page lies on its own light grey; with a code its note
    // stands under the card's buttons.
    void hotelNoteUnderTheButtons()
    {
        AppHarness app({1280, 900});
        app.signIn(BusinessKind::Hotel);
        app.server().on("POST", "/institute/check_existing_hotel_qr",
                        ScriptedServer::json(200, checkAnswer(true, tessa::backend::qrPng("a code"))));
        auto *screen = app.open<QrCodeScreen>(QStringLiteral("QRCodeScreen"), BusinessKind::Hotel);
        QVERIFY(app.waitFor([&] { return screen->state() == QrCodeScreen::State::Code && !screen->isLoading(); }));
        app.settle();
        auto *note = app.find<QLabel>(QStringLiteral("qrLine"));
        QCOMPARE(note->text(), QStringLiteral("You already have a QR code. You can view it or generate a new one."));
        VERIFY_SEEN(note);
        const auto top = [screen](QWidget *w) { return w->mapTo(screen, QPoint()).y(); };
        for (const char *name : {"qrView", "qrGenerate"}) {
            auto *button = app.find<QPushButton>(QString::fromLatin1(name));
            VERIFY_SEEN(button);
            QVERIFY2(top(note) >= top(button) + button->height(), name);
        }
        // Beside the column, the page's ground.
        auto *page = screen->findChild<QWidget *>(QStringLiteral("qrPage"));
        QVERIFY(page);
        const QImage drawn = page->grab().toImage();
        QCOMPARE(drawn.pixelColor(4, drawn.height() / 2), QColor(0xF5, 0xF7, 0xFA));
    }

    // The hotel's page with a code fits its window at every width, online
    // and offline, as painted: no sideways scrolling (the page's own ground
    // shows in its right margin beside every row of the cards), each "How to
    // use" row's words all drawn beside its icon inside the view, the two
    // buttons whole inside the card (side by side where both fit, else one
    // under the other), the code's frame whole; and the lost connection's
    // mark beside the bar's title leaves the title whole, as large as
    // online where it fits beside the mark.
    void hotelPageFitsItsWindow_data()
    {
        hotelWidths();
    }
    void hotelPageFitsItsWindow()
    {
        QFETCH(int, wide);
        QFETCH(bool, beside);
        AppHarness app({wide, 800});
        QrCodeScreen *screen = openHotelWithCode(app);
        QVERIFY(screen);
        VERIFY_WIDTH_KEPT(app);
        auto *scroll = screen->findChild<QScrollArea *>(QStringLiteral("qrScroll"));
        auto *title = screen->findChild<QLabel *>(QStringLiteral("shellTitle"));
        QVERIFY(scroll && title);
        // The white ink of the title's first words ("QR Code", no descender
        // in them) in the bar.
        const auto titleInk = [&] {
            const QRect box(title->mapTo(app.window(), QPoint()), title->size());
            const QImage shot = app.window()->grab(box).toImage();
            const qreal r = shot.devicePixelRatio();
            const int words = qMin(shot.width(), int(title->fontMetrics().horizontalAdvance(QStringLiteral("QR Code")) * r));
            QRect ink;
            for (int y = 0; y < shot.height(); ++y)
                for (int x = 0; x < words; ++x)
                    if (shot.pixelColor(x, y).lightness() > 200)
                        ink |= QRect(int(x / r), int(y / r), 1, 1);
            return ink;
        };
        const QRect onlineInk = titleInk();
        QVERIFY(!onlineInk.isEmpty());
        const int onlineSize = title->font().pixelSize();

        for (const bool online : {false, true}) {
            const QString when = QStringLiteral("%1 px %2: ").arg(wide).arg(online ? "online" : "offline");
            if (online) {
                app.env.connectivity.set({NetworkKind::Wifi});
                app.settle();
                QVERIFY(screen->isConnected());
                QVERIFY(app.waitFor([&] { return screen->state() == QrCodeScreen::State::Code; }));
                app.settle();
            } else {
                app.env.connectivity.set({NetworkKind::None});
                app.settle();
                QVERIFY(!screen->isConnected());
                // Once its message has had its time, the page alone under the bar.
                app.advance(6000);
                app.settle();
                VERIFY_SEEN(screen->findChild<QLabel *>(QStringLiteral("offlineIcon")));
                // Whole beside the mark: its size where it fits there, else
                // a little smaller, never cut.
                QVERIFY2(!title->property("elided").toBool(), qPrintable(when + title->text()));
                QVERIFY(title->font().pixelSize() <= onlineSize);
                const QRect ink = titleInk();
                if (wide >= 600) {
                    QCOMPARE(title->font().pixelSize(), onlineSize);
                    QVERIFY2(ink.top() == onlineInk.top() && ink.bottom() == onlineInk.bottom() && ink.left() == onlineInk.left(),
                             qPrintable(when + QStringLiteral("the title's ink %1..%2 high, online %3..%4")
                                                   .arg(ink.top()).arg(ink.bottom()).arg(onlineInk.top()).arg(onlineInk.bottom())));
                } else {
                    // Smaller, it stays in the bar's middle height.
                    QVERIFY2(qAbs(ink.center().y() - onlineInk.center().y()) <= 2, qPrintable(when));
                }
            }
            VERIFY_TEXTS_WHOLE(app);
            const QRect view(scroll->viewport()->mapTo(app.window(), QPoint()), scroll->viewport()->size());
            const auto boxOf = [&](const QWidget *w) { return QRect(w->mapTo(app.window(), QPoint()), w->size()); };
            const QImage shot = app.window()->grab().toImage();
            const qreal r = shot.devicePixelRatio();
            // At a row's height, the page's ground just inside the view's
            // right edge (where nothing floats over it there).
            const auto groundBeside = [&](const QWidget *w, const char *what) {
                const int y = boxOf(w).center().y();
                const QWidget *there = app.window()->childAt(view.right() - 6, y);
                if (y < view.top() || y > view.bottom() || !there || !scroll->viewport()->isAncestorOf(there))
                    return;
                const QColor c = shot.pixelColor(int((view.right() - 6) * r), int(y * r));
                QVERIFY2(c == QColor(0xF5, 0xF7, 0xFA), qPrintable(when + QStringLiteral("%1 at %2 px: %3 at the view's right edge")
                                                                       .arg(what).arg(y).arg(c.name())));
            };

            auto *card = screen->findChild<QWidget *>(QStringLiteral("qrCard"));
            auto *view1 = app.find<QPushButton>(QStringLiteral("qrView"));
            auto *generate = app.find<QPushButton>(QStringLiteral("qrGenerate"));
            for (QPushButton *b : {view1, generate}) {
                QVERIFY(b->isVisible());
                QVERIFY2(boxOf(card).contains(boxOf(b)), qPrintable(when + b->objectName() + QStringLiteral(" outside the card")));
                groundBeside(b, "a button");
            }
            QVERIFY(!boxOf(view1).intersects(boxOf(generate)));
            const bool abreast = qAbs(boxOf(view1).center().y() - boxOf(generate).center().y()) <= 1;
            QVERIFY2(abreast == beside, qPrintable(when + (abreast ? "side by side" : "one under the other")));
            if (!abreast)
                QVERIFY(boxOf(view1).bottom() < boxOf(generate).top());

            auto *frame = app.find<QrFrame>(QStringLiteral("qrFrame"));
            QCOMPARE(frame->size(), QSize(224, 224));
            QVERIFY(boxOf(card).contains(boxOf(frame)));
            QVERIFY2(boxOf(frame).right() <= view.right(), qPrintable(when + QStringLiteral("the frame past the view")));
            groundBeside(frame, "the frame");

            auto *how = screen->findChild<QWidget *>(QStringLiteral("qrHowItWorks"));
            QVERIFY(how);
            for (const QString &line : screen->setup().howLines) {
                QLabel *label = nullptr;
                for (QLabel *l : how->findChildren<QLabel *>())
                    if (l->text() == line)
                        label = l;
                QVERIFY2(label, qPrintable(line));
                QVERIFY2(boxOf(label).right() <= view.right() - 16,
                         qPrintable(when + QStringLiteral("\"%1\" ends at %2, the view at %3").arg(line).arg(boxOf(label).right()).arg(view.right())));
                QCOMPARE(TextFits::linesOf(label).join(QLatin1Char(' ')), line);
                // Its words beside its icon, not under it.
                QLabel *icon = nullptr;
                for (QLabel *l : how->findChildren<QLabel *>())
                    if (!l->pixmap().isNull() && qAbs(boxOf(l).top() - boxOf(label).top()) <= 4)
                        icon = l;
                QVERIFY2(icon && boxOf(icon).right() < boxOf(label).left(), qPrintable(when + line));
                groundBeside(label, "a \"How to use\" row");
            }
            QCOMPARE(scroll->horizontalScrollBar()->maximum(), 0);
        }
    }

    // The hotel's code dialog at every width: its code's frame square and
    // whole in the card (shrunk with a card narrower than the code), its
    // three buttons whole inside the card, side by side at the card's end
    // where they fit with their inner margins, else one under another across it.
    void hotelDialogFitsItsWindow_data()
    {
        QTest::addColumn<int>("wide");
        QTest::addColumn<bool>("beside");
        for (const int wide : {1400, 600})
            QTest::newRow(qPrintable(QString::number(wide))) << wide << true;
        for (const int wide : {480, 420, 380, 360})
            QTest::newRow(qPrintable(QString::number(wide))) << wide << false;
    }
    void hotelDialogFitsItsWindow()
    {
        QFETCH(int, wide);
        QFETCH(bool, beside);
        AppHarness app({wide, 800});
        QrCodeScreen *screen = openHotelWithCode(app);
        QVERIFY(screen);
        QVERIFY(app.click(QStringLiteral("qrView")));
        QVERIFY(app.waitFor([&] { return GlassDialog::openOn(screen).size() == 1; }));
        app.settle();
        GlassDialog *dialog = GlassDialog::openOn(screen).first();
        const auto boxOf = [&](const QWidget *w) { return QRect(w->mapTo(app.window(), QPoint()), w->size()); };
        const QRect card = boxOf(dialog->card());
        auto *content = dialog->findChild<QScrollArea *>(QStringLiteral("glassDialogContent"));
        QVERIFY(content);
        const QRect view = boxOf(content->viewport());
        VERIFY_TEXTS_WHOLE(app);

        auto *frame = dialog->findChild<QrFrame *>(QStringLiteral("qrDialogFrame"));
        QVERIFY(frame && frame->look() == QrFrame::Look::Code);
        QCOMPARE(frame->width(), frame->height());
        QVERIFY2(view.contains(boxOf(frame)), qPrintable(QStringLiteral("the frame at %1,%2 %3x%4 in a view from %5 to %6")
                                                             .arg(boxOf(frame).x()).arg(boxOf(frame).y()).arg(frame->width())
                                                             .arg(frame->height()).arg(view.left()).arg(view.right())));
        // As large as the room lets it, up to the code's 250 and its margin.
        QCOMPARE(frame->width(), qMin(274, view.width()));
        // The code drawn whole and fitted: its dark modules in the frame's
        // middle, inside its 12 px margin, as far from the left as from the
        // right, taking most of the frame.
        const QImage drawn = frame->grab().toImage();
        const qreal r = drawn.devicePixelRatio();
        QRect ink;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                if (drawn.pixelColor(x, y).lightness() < 60)
                    ink |= QRect(int(x / r), int(y / r), 1, 1);
        const int side = frame->width();
        QVERIFY2(ink.left() >= 12 && ink.top() >= 12 && ink.right() < side - 12 && ink.bottom() < side - 12 &&
                     qAbs(ink.left() - (side - 1 - ink.right())) <= 2 && ink.width() >= (side - 24) / 2,
                 qPrintable(QStringLiteral("the code drawn at %1,%2 %3x%4 in a frame of %5")
                                .arg(ink.x()).arg(ink.y()).arg(ink.width()).arg(ink.height()).arg(side)));

        QList<QPushButton *> buttons;
        for (const char *name : {"qrDialogClose", "qrDialogDownload", "qrDialogGenerateNew"}) {
            auto *b = dialog->findChild<QPushButton *>(QLatin1String(name));
            QVERIFY2(b && b->isVisible(), name);
            QVERIFY2(card.contains(boxOf(b)), name);
            buttons << b;
        }
        for (int i = 1; i < buttons.size(); ++i) {
            const QRect before = boxOf(buttons[i - 1]), now = boxOf(buttons[i]);
            QVERIFY(!before.intersects(now));
            if (beside) {
                QVERIFY2(qAbs(before.center().y() - now.center().y()) <= 1 && before.right() < now.left(),
                         qPrintable(QStringLiteral("%1,%2 %3x%4 then %5,%6 %7x%8").arg(before.x()).arg(before.y()).arg(before.width())
                                        .arg(before.height()).arg(now.x()).arg(now.y()).arg(now.width()).arg(now.height())));
            } else {
                QVERIFY(before.bottom() < now.top());
                QCOMPARE(now.width(), before.width());
            }
        }
        // Side by side at the card's end.
        if (beside)
            QVERIFY(boxOf(buttons.last()).right() >= view.right() - 2);
    }

    // The hotel page's drawer asks before a logo goes with a plain alert, and
    // removes nothing while offline.
    void hotelLogoRemovalAsksPlainlyAndWaitsForTheConnection()
    {
        AppHarness hotel({1280, 720});
        hotel.signIn(BusinessKind::Hotel);
        QVERIFY(UserDataStore::instance().saveUserData(QJsonObject{
            {"id", 42}, {"email", hotel.email(BusinessKind::Hotel)}, {"company_image_path", "/uploads/logo.png"}}));
        const QString removal = QStringLiteral("/institute/remove_company_image1");
        hotel.server().on("POST", removal, ScriptedServer::json(200, R"({"success":true})"));
        auto *screen = hotel.open<QrCodeScreen>(QStringLiteral("QRCodeScreen"), BusinessKind::Hotel);
        QVERIFY(screen);
        auto *logo = screen->findChild<CompanyLogo *>();
        QVERIFY(logo);
        logo->confirmRemoveImage();
        hotel.settle();
        QWidget *dialog = nullptr;
        for (QWidget *w : hotel.window()->findChildren<QWidget *>("logoRemoveDialog"))
            if (w->isVisible())
                dialog = w;
        QVERIFY(dialog);
        QCOMPARE(dialog->findChild<QLabel *>("removeTitle")->text(), QStringLiteral("Remove Image"));
        QCOMPARE(dialog->findChild<QLabel *>("removeText")->text(), QStringLiteral("Are you sure you want to remove the company logo?"));
        VERIFY_SEEN_SOON(dialog->findChild<QLabel *>("removeText"));
        hotel.env.connectivity.set({NetworkKind::None});
        hotel.settle();
        logo->removeCompanyImage();
        hotel.settle();
        QVERIFY(hotel.server().requestsTo(removal).isEmpty());
    }

    // Back online, each kind's screen counts its bell again and looks for
    // its code again; the hotel does so at every report of a working
    // connection (Wi-Fi to Ethernet too), the others once they were offline.
    void reconnectionReloads_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("checkPath");
        QTest::addColumn<bool>("bell");
        QTest::addColumn<bool>("everyReport");
        QTest::newRow("gym") << BusinessKind::Gym << "/institute/check_existing_qr" << true << false;
        QTest::newRow("library") << BusinessKind::Library << "/library/check_existing_qr1" << false << false;
        QTest::newRow("hotel") << BusinessKind::Hotel << "/institute/check_existing_hotel_qr" << true << true;
    }
    void reconnectionReloads()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, checkPath);
        QFETCH(bool, bell);
        QFETCH(bool, everyReport);
        AppHarness app({1280, 720});
        app.env.connectivity.set({NetworkKind::Wifi});
        app.signIn(kind);
        const QString unread = QStringLiteral("/institute/get_unread_count1");
        int count = 2;
        app.server().on("POST", unread, [&count](const ScriptedServer::Request &) {
            return ScriptedServer::json(200, QJsonDocument(QJsonObject{{"success", true}, {"unread_count", count}}).toJson());
        });
        app.server().on("POST", checkPath, ScriptedServer::json(200, checkAnswer(false)));
        auto *screen = app.open<QrCodeScreen>(QStringLiteral("QRCodeScreen"), kind);
        QVERIFY(screen);
        QVERIFY(app.waitFor([&] { return !screen->isLoading() && !app.server().requestsTo(checkPath).isEmpty(); }));
        app.settle();
        auto *shell = screen->findChild<DashboardShell *>();
        const auto shownCount = [&] { return shell ? shell->badgeCount() : screen->badgeCount(); };
        if (bell)
            QVERIFY(app.waitFor([&] { return shownCount() == 2; }));
        const qsizetype checks = app.server().requestsTo(checkPath).size();
        const qsizetype counts = app.server().requestsTo(unread).size();

        app.env.connectivity.set({NetworkKind::None});
        app.settle();
        QCOMPARE(app.server().requestsTo(checkPath).size(), checks);
        count = 5; // read while offline
        app.env.connectivity.set({NetworkKind::Wifi});
        QVERIFY(app.waitFor([&] { return app.server().requestsTo(checkPath).size() == checks + 1; }));
        if (bell) {
            QVERIFY(app.waitFor([&] { return shownCount() == 5; }));
            QCOMPARE(app.server().requestsTo(unread).size(), counts + 1);
        } else {
            QCOMPARE(app.server().requestsTo(unread).size(), counts);
        }
        app.settle();
        count = 7;
        app.env.connectivity.set({NetworkKind::Ethernet});
        app.settle();
        QCOMPARE(app.server().requestsTo(checkPath).size(), checks + (everyReport ? 2 : 1));
        if (everyReport)
            QVERIFY(app.waitFor([&] { return shownCount() == 7; }));
    }

    // Back online with a code shown, the library and the hotel look for
    // it again (the library saying what it found); the gym keeps its code.
    void reconnectionWithACodeShown_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("checkPath");
        QTest::addColumn<bool>("looksAgain");
        QTest::newRow("gym") << BusinessKind::Gym << "/institute/check_existing_qr" << false;
        QTest::newRow("library") << BusinessKind::Library << "/library/check_existing_qr1" << true;
        QTest::newRow("hotel") << BusinessKind::Hotel << "/institute/check_existing_hotel_qr" << true;
    }
    void reconnectionWithACodeShown()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, checkPath);
        QFETCH(bool, looksAgain);
        AppHarness app({1280, 720});
        app.env.connectivity.set({NetworkKind::Wifi});
        app.signIn(kind);
        app.server().on("POST", checkPath, ScriptedServer::json(200, checkAnswer(true, tessa::backend::qrPng("a code"))));
        auto *screen = app.open<QrCodeScreen>(QStringLiteral("QRCodeScreen"), kind);
        QVERIFY(app.waitFor([&] { return !screen->isLoading() && screen->state() == QrCodeScreen::State::Code; }));
        app.settle();
        const qsizetype checks = app.server().requestsTo(checkPath).size();
        app.env.connectivity.set({NetworkKind::None});
        app.settle();
        app.env.connectivity.set({NetworkKind::Wifi});
        app.settle();
        QCOMPARE(app.server().requestsTo(checkPath).size(), checks + (looksAgain ? 1 : 0));
        QCOMPARE(screen->state(), QrCodeScreen::State::Code);
        if (kind == BusinessKind::Library) {
            // The return is read for its whole time, the look's finding after it.
            auto *banner = app.find<PageBanner>(QStringLiteral("pageBanner"));
            QCOMPARE(banner->shownText(), QStringLiteral("Internet connection restored!"));
            app.advance(4000);
            QCOMPARE(banner->shownText(), QStringLiteral("Internet connection restored!"));
            QVERIFY(app.waitFor([&] { return banner->shownText() == QStringLiteral("Existing QR code found!"); }, 3000));
        }
    }

    // Scrolled to the end of a page showing its code, the look again that
    // the return starts changes nothing painted in the code's card and
    // moves nothing under the pointer: not while its answer is on its way
    // (the return's first frames), nor once it found the same code.
    void aReturnWhileScrolledMovesNothing_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("checkPath");
        QTest::addColumn<QSize>("size");
        QTest::newRow("library 1400x600") << BusinessKind::Library << "/library/check_existing_qr1" << QSize(1400, 600);
        QTest::newRow("library 420x700") << BusinessKind::Library << "/library/check_existing_qr1" << QSize(420, 700);
        QTest::newRow("hotel 1400x600") << BusinessKind::Hotel << "/institute/check_existing_hotel_qr" << QSize(1400, 600);
        QTest::newRow("hotel 420x700") << BusinessKind::Hotel << "/institute/check_existing_hotel_qr" << QSize(420, 700);
    }
    void aReturnWhileScrolledMovesNothing()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, checkPath);
        QFETCH(QSize, size);
        AppHarness app(size);
        QrCodeScreen *screen = openWithCode(app, kind, checkPath);
        QVERIFY(screen);
        auto *scroll = screen->findChild<QScrollArea *>(QStringLiteral("qrScroll"));
        auto *card = screen->findChild<QWidget *>(QStringLiteral("qrCard"));
        auto *view = app.find<QPushButton>(QStringLiteral("qrView"));
        QVERIFY(scroll && card && view);
        app.env.connectivity.set({NetworkKind::None});
        app.settle();
        QScrollBar *bar = scroll->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum());
        app.settle();
        const QImage before = card->grab().toImage();
        const QPoint placed = view->mapTo(app.window(), QPoint());
        const int value = bar->value();
        const int end = bar->maximum();
        bool moved = false;
        QObject::connect(bar, &QScrollBar::valueChanged, screen, [&] { moved = true; });
        const auto unchanged = [&](const char *when) -> QString {
            if (moved || bar->value() != value || bar->maximum() != end)
                return QStringLiteral("%1: scrolled from %2 of %3 to %4 of %5").arg(when).arg(value).arg(end).arg(bar->value()).arg(bar->maximum());
            if (view->mapTo(app.window(), QPoint()) != placed)
                return QStringLiteral("%1: \"View QR Code\" moved").arg(when);
            const QImage now = card->grab().toImage();
            if (now.size() != before.size())
                return QStringLiteral("%1: the card is %2 high, was %3").arg(when).arg(now.height()).arg(before.height());
            for (int y = 0; y < now.height(); ++y)
                for (int x = 0; x < now.width(); ++x)
                    if (now.pixel(x, y) != before.pixel(x, y))
                        return QStringLiteral("%1: the card is painted otherwise from (%2, %3)").arg(when).arg(x).arg(y);
            return {};
        };
        QVERIFY(backOnlineWithTheLookHeld(app, checkPath, checkAnswer(true, tessa::backend::qrPng("a code"))));
        QString fault = unchanged("while it looks");
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QCOMPARE(screen->state(), QrCodeScreen::State::Code);

        QVERIFY(app.server().release(checkPath));
        app.settle();
        if (kind == BusinessKind::Library)
            QVERIFY(app.waitFor([&] { return said(app).contains(QStringLiteral("Existing QR code found!")); }, 6000));
        app.settle();
        QCOMPARE(screen->state(), QrCodeScreen::State::Code);
        fault = unchanged("once it answered");
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // Back online over a page that shows no code, or that opened offline,
    // the look the return starts moves nothing under the pointer while its
    // answer is on its way; its answer (no code, or a code where the page
    // opened offline) puts its main button where Retry or Generate stood and
    // leaves the code's frame and the "How it works" box where they were.
    // The hotel's page opened offline keeps the room of a code's second
    // button and note; where the answer is that it has none its card
    // closes up under its button, so its box may only go up.
    void aReturnOverNoCodeMovesNothing_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("checkPath");
        QTest::addColumn<bool>("openedOffline");
        QTest::addColumn<bool>("answerHasCode");
        QTest::addColumn<QSize>("size");
        const QList<QPair<BusinessKind, QString>> kinds{{BusinessKind::Gym, "/institute/check_existing_qr"},
                                                        {BusinessKind::Library, "/library/check_existing_qr1"},
                                                        {BusinessKind::Hotel, "/institute/check_existing_hotel_qr"}};
        const QList<QPair<bool, bool>> ways{{false, false}, {true, false}, {true, true}};
        // 400x900: the page comes to scroll only once the answer lengthens
        // it (not the hotel's: a page of its with no code closes up once, its bar going).
        for (const auto &[kind, path] : kinds)
            for (const auto &[offline, code] : ways)
                for (const QSize size : {QSize(1400, 600), QSize(420, 700), QSize(400, 700), QSize(400, 900)})
                    if (size != QSize(400, 900) || kind != BusinessKind::Hotel)
                    QTest::addRow("%s %s %dx%d", qPrintable(BusinessKinds::category(kind)),
                                  !offline ? "no code" : code ? "opened offline, a code" : "opened offline, none",
                                  size.width(), size.height())
                        << kind << path << offline << code << size;
    }
    void aReturnOverNoCodeMovesNothing()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, checkPath);
        QFETCH(bool, openedOffline);
        QFETCH(bool, answerHasCode);
        QFETCH(QSize, size);
        AppHarness app(size);
        QrCodeScreen *screen = nullptr;
        if (openedOffline) {
            app.env.connectivity.set({NetworkKind::None});
            app.signIn(kind);
            app.server().on("POST", checkPath, ScriptedServer::json(200, checkAnswer(false)));
            screen = app.open<QrCodeScreen>(QStringLiteral("QRCodeScreen"), kind);
            QVERIFY(screen);
            QVERIFY(app.waitFor([&] { return !screen->isLoading() && screen->state() == QrCodeScreen::State::CheckFailed; }));
        } else {
            screen = openWithoutCode(app, kind, checkPath);
            QVERIFY(screen);
            app.env.connectivity.set({NetworkKind::None});
        }
        app.settle();
        auto *how = screen->findChild<QWidget *>(QStringLiteral("qrHowItWorks"));
        auto *frame = screen->findChild<QrFrame *>(QStringLiteral("qrFrame"));
        auto *scroll = screen->findChild<QScrollArea *>(QStringLiteral("qrScroll"));
        QVERIFY(how && frame && scroll);
        const auto at = [&](const QWidget *w) { return placeIn(w, app.window()); };
        QPushButton *before = firstRowButton(screen);
        QVERIFY(before);
        QCOMPARE(before->objectName(), openedOffline ? QStringLiteral("qrRetry") : QStringLiteral("qrGenerate"));
        const QRect button = at(before);
        const QRect placed = at(how);
        const QPoint framed = frame->mapTo(app.window(), QPoint());
        const int end = scroll->verticalScrollBar()->maximum();
        const QByteArray answer = checkAnswer(answerHasCode, answerHasCode ? tessa::backend::qrPng("a code") : QByteArray());
        QVERIFY(backOnlineWithTheLookHeld(app, checkPath, answer));
        QCOMPARE(screen->state(), QrCodeScreen::State::Checking);
        if (kind == BusinessKind::Gym) {
            auto *chip = screen->findChild<QLabel *>(QStringLiteral("qrStatusChip"));
            QVERIFY(chip && chip->isVisible());
            QCOMPARE(chip->text(), QStringLiteral("No QR Code Yet"));
        }
        QCOMPARE(frame->mapTo(app.window(), QPoint()), framed);
        QCOMPARE(at(how), placed);
        QCOMPARE(scroll->verticalScrollBar()->maximum(), end);
        QVERIFY(app.server().release(checkPath));
        const QrCodeScreen::State answered = answerHasCode ? QrCodeScreen::State::Code : QrCodeScreen::State::NoCode;
        QVERIFY(app.waitFor([&] { return screen->state() == answered; }, 1000));
        app.settle();
        QCOMPARE(frame->mapTo(app.window(), QPoint()), framed);
        QPushButton *after = firstRowButton(screen);
        QVERIFY(after);
        QVERIFY2(after != before || !openedOffline, "Retry is still on show");
        // The answer's button where Retry or Generate stood.
        const bool closesUp = kind == BusinessKind::Hotel && openedOffline && !answerHasCode;
        if (closesUp)
            QCOMPARE(placeIn(after, app.window()).topLeft(), button.topLeft());
        else
            QCOMPARE(placeIn(after, app.window()), button);
        const QString moved = boxMoved(placed, at(how), closesUp);
        QVERIFY2(moved.isEmpty(), qPrintable(moved));
    }

    // The first look of a page opened online (the library's runs under its
    // loading view): while it runs the card keeps the room of one button,
    // and its answer (no code, a code, a failure) puts its button there and
    // leaves the code's frame and the "How it works" box where they were;
    // the hotel's look keeps the room of a code's second button and note,
    // so only where it has no code does its box go up.
    void theFirstLooksAnswerMovesNothing_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("checkPath");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("hasCode");
        QTest::addColumn<QSize>("size");
        const QList<QPair<BusinessKind, QString>> kinds{{BusinessKind::Gym, "/institute/check_existing_qr"},
                                                        {BusinessKind::Hotel, "/institute/check_existing_hotel_qr"}};
        const QList<std::tuple<const char *, int, bool>> answers{{"none", 200, false}, {"a code", 200, true}, {"HTTP 500", 500, false}};
        for (const auto &[kind, path] : kinds)
            for (const auto &[name, status, code] : answers)
                for (const QSize size : {QSize(1400, 600), QSize(420, 700), QSize(400, 700)})
                    QTest::addRow("%s %s %dx%d", qPrintable(BusinessKinds::category(kind)), name, size.width(), size.height())
                        << kind << path << status << code << size;
    }
    void theFirstLooksAnswerMovesNothing()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, checkPath);
        QFETCH(int, status);
        QFETCH(bool, hasCode);
        QFETCH(QSize, size);
        AppHarness app(size);
        app.env.connectivity.set({NetworkKind::Wifi});
        app.signIn(kind);
        ScriptedServer::Reply later =
            ScriptedServer::json(status, checkAnswer(hasCode, hasCode ? tessa::backend::qrPng("a code") : QByteArray()));
        later.held = true;
        app.server().on("POST", checkPath, later);
        auto *screen = app.open<QrCodeScreen>(QStringLiteral("QRCodeScreen"), kind);
        QVERIFY(screen);
        QVERIFY(app.waitFor([&] { return !screen->isLoading() && app.server().requestsTo(checkPath).size() == 1; }));
        app.settle();
        QCOMPARE(screen->state(), QrCodeScreen::State::Checking);
        auto *how = screen->findChild<QWidget *>(QStringLiteral("qrHowItWorks"));
        auto *frame = screen->findChild<QrFrame *>(QStringLiteral("qrFrame"));
        QVERIFY(how && frame);
        QVERIFY2(!firstRowButton(screen), "a button shows before the look answered");
        const QRect framed = placeIn(frame, app.window());
        const QRect placed = placeIn(how, app.window());
        QVERIFY(app.server().release(checkPath));
        QVERIFY(app.waitFor([&] { return screen->state() != QrCodeScreen::State::Checking; }, 1000));
        QCOMPARE(screen->state(), status != 200 ? QrCodeScreen::State::CheckFailed
                                  : hasCode     ? QrCodeScreen::State::Code
                                                : QrCodeScreen::State::NoCode);
        app.settle();
        QCOMPARE(placeIn(frame, app.window()), framed);
        QPushButton *first = firstRowButton(screen);
        QVERIFY(first);
        // Right under the frame's room, as the look left it.
        const QRect line = firstRowLine(screen, app.window());
        const QRect card = placeIn(screen->findChild<QWidget *>(QStringLiteral("qrCard")), app.window());
        QVERIFY2(line.bottom() < placed.top() && line.top() > framed.bottom(), qPrintable(first->objectName()));
        QVERIFY(card.contains(line));
        const QString moved = boxMoved(placed, placeIn(how, app.window()), kind == BusinessKind::Hotel && status == 200 && !hasCode);
        QVERIFY2(moved.isEmpty(), qPrintable(moved));
    }

    // A code replaced from the dialog while the return's look is on its
    // way: the look's older answer (the old code) does not bring it back.
    void aNewCodeOutlivesTheLookBeforeIt_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("checkPath");
        QTest::addColumn<QString>("generatePath");
        QTest::newRow("library") << BusinessKind::Library << "/library/check_existing_qr1" << "/institute/generate_qrcode_mobile1";
        QTest::newRow("hotel") << BusinessKind::Hotel << "/institute/check_existing_hotel_qr" << "/institute/generate_hotel_qr_code1";
    }
    void aNewCodeOutlivesTheLookBeforeIt()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, checkPath);
        QFETCH(QString, generatePath);
        AppHarness app({1280, 720});
        QrCodeScreen *screen = openWithCode(app, kind, checkPath);
        QVERIFY(screen);
        const QByteArray fresh = tessa::backend::qrPng("new code");
        app.server().on("POST", generatePath,
                        ScriptedServer::json(200, QJsonDocument(QJsonObject{{"success", true}, {"qr_data", QString::fromLatin1(fresh.toBase64())}}).toJson()));
        app.env.connectivity.set({NetworkKind::None});
        app.settle();
        QVERIFY(backOnlineWithTheLookHeld(app, checkPath, checkAnswer(true, tessa::backend::qrPng("a code"))));
        QVERIFY(app.click(app.find<QPushButton>(QStringLiteral("qrView"))));
        QVERIFY(app.dialogTitled(screen->setup().dialogTitle));
        QVERIFY(clickInDialog(app, screen, QStringLiteral("qrDialogGenerateNew")));
        QVERIFY(app.waitFor([&] { return screen->picture() == fresh && !screen->isGenerating(); }, 5000));
        QVERIFY(app.server().release(checkPath));
        app.settle();
        app.advance(1000);
        QCOMPARE(screen->state(), QrCodeScreen::State::Code);
        QVERIFY2(screen->picture() == fresh, "the old code came back");
    }

    // With the library's dialog open a message still stands in the page's
    // banner (no bar of its own), in the error's red, and is read there once
    // the dialog is closed.
    void libraryMessageOverItsDialog()
    {
        AppHarness app({1280, 720});
        app.env.connectivity.set({NetworkKind::Wifi});
        app.signIn(BusinessKind::Library);
        app.server().on("POST", "/library/check_existing_qr1", ScriptedServer::json(200, checkAnswer(true, tessa::backend::qrPng("a code"))));
        auto *screen = app.open<QrCodeScreen>(QStringLiteral("QRCodeScreen"), BusinessKind::Library);
        QVERIFY(app.waitFor([&] { return !screen->isLoading() && screen->state() == QrCodeScreen::State::Code; }));
        app.settle();
        screen->showCodeDialog();
        app.settle();
        QVERIFY(!GlassDialog::openOn(screen).isEmpty());
        app.env.connectivity.set({NetworkKind::None});
        const QString said = QStringLiteral("No internet connection. Some features may not work.");
        auto *banner = app.find<PageBanner>(QStringLiteral("pageBanner"));
        QVERIFY(banner);
        QVERIFY(app.waitFor([&] { return banner->shownText() == said; }));
        const QString why = keptOnceTheDialogCloses(app, screen, banner, said);
        QVERIFY2(why.isEmpty(), qPrintable(why));
        const QImage drawn = banner->grab(banner->barRect()).toImage();
        const QColor fill = drawn.pixelColor(3, drawn.height() / 2);
        QVERIFY2(fill.hsvHue() <= 10 && fill.hsvSaturation() > 150 && fill.value() > 200, qPrintable(fill.name()));
    }

    // The library's page stays where it is as its messages come and go: the
    // found-code message going after 5 s, and an error coming after a click.
    void libraryPageKeepsItsPlaceUnderMessages()
    {
        AppHarness app({1280, 720});
        app.signIn(BusinessKind::Library);
        app.server().on("POST", "/library/check_existing_qr1", ScriptedServer::json(200, checkAnswer(true, tessa::backend::qrPng("a code"))));
        auto *screen = app.open<QrCodeScreen>(QStringLiteral("QRCodeScreen"), BusinessKind::Library);
        auto *banner = app.find<PageBanner>(QStringLiteral("pageBanner"));
        QVERIFY(banner);
        QVERIFY(app.waitFor([&] { return !screen->isLoading() && banner->shownText() == QStringLiteral("Existing QR code found!"); }));
        app.settle();
        // With a code the card's one button is "View QR Code".
        auto *button = app.find<QPushButton>(QStringLiteral("qrView"));
        QVERIFY(button->isVisible());
        QVERIFY(!app.find<QPushButton>(QStringLiteral("qrGenerate"))->isVisible());
        const auto at = [&] { return button->mapTo(app.window(), QPoint()); };
        const QPoint withMessage = at();
        QVERIFY(app.waitFor([&] { return banner->shownText().isEmpty(); }, 6000));
        app.settle();
        QCOMPARE(at(), withMessage);

        AppHarness none({1280, 720});
        none.signIn(BusinessKind::Library);
        none.server().on("POST", "/library/check_existing_qr1", ScriptedServer::json(200, checkAnswer(false)));
        none.server().on("POST", "/institute/generate_qrcode_mobile1", ScriptedServer::json(500, "{}"));
        auto *empty = none.open<QrCodeScreen>(QStringLiteral("QRCodeScreen"), BusinessKind::Library);
        QVERIFY(none.waitFor([&] { return !empty->isLoading(); }));
        none.settle();
        auto *generate = none.find<QPushButton>(QStringLiteral("qrGenerate"));
        auto *noneBanner = none.find<PageBanner>(QStringLiteral("pageBanner"));
        const QPoint before = generate->mapTo(none.window(), QPoint());
        QVERIFY(noneBanner->shownText().isEmpty());
        QVERIFY(none.click(generate));
        QVERIFY(none.waitFor([&] { return noneBanner->shownText() == QStringLiteral("❌ HTTP Error: 500"); }, 1000));
        none.settle();
        VERIFY_SEEN(noneBanner);
        QCOMPARE(generate->mapTo(none.window(), QPoint()), before);
    }

    // Offline, each kind's page as it draws it: the gym's faint glass box
    // (orange mark, near-white words) and the library's white-to-orange
    // one, unblurred; the hotel no box, only the bar's mark; the gym and
    // the hotel say it in a red bar with a white no-wifi mark.
    void offlineAsEachKindShowsIt_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("checkPath");
        QTest::addColumn<bool>("box");
        QTest::addColumn<bool>("blurred");
        QTest::addColumn<QColor>("lastFill"); // the box's fill at its lower right, at most this opaque
        QTest::addColumn<QColor>("words");
        QTest::addColumn<bool>("bar");
        QTest::newRow("gym") << BusinessKind::Gym << "/institute/check_existing_qr" << true << true
                             << QColor(255, 255, 255, 60) << QColor(255, 255, 255, 235) << true;
        QTest::newRow("library") << BusinessKind::Library << "/library/check_existing_qr1" << true << false
                                 << QColor(0xFF, 0x98, 0x00, 40) << Tokens::warning << false;
        QTest::newRow("hotel") << BusinessKind::Hotel << "/institute/check_existing_hotel_qr" << false << false << QColor()
                               << QColor() << true;
    }
    void offlineAsEachKindShowsIt()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, checkPath);
        QFETCH(bool, box);
        QFETCH(bool, blurred);
        QFETCH(QColor, lastFill);
        QFETCH(QColor, words);
        QFETCH(bool, bar);
        AppHarness app({1280, 720});
        QrCodeScreen *screen = openWithoutCode(app, kind, checkPath);
        QVERIFY(screen);
        const QString text = QStringLiteral("No internet connection. Please check your network.");
        QVERIFY(!windowShows(app.window(), text));
        // The code's card stays where it was aimed at as the banner comes and goes.
        auto *codeCard = screen->findChild<QWidget *>(QStringLiteral("qrCard"));
        QVERIFY(codeCard);
        const QPoint cardAt = codeCard->mapTo(app.window(), QPoint());

        app.env.connectivity.set({NetworkKind::None});
        app.settle();
        QVERIFY(!screen->isConnected());
        QCOMPARE(codeCard->mapTo(app.window(), QPoint()), cardAt);
        QCOMPARE(windowShows(app.window(), text), box);
        // Nothing from the hub's shell over the page either.
        QVERIFY(!windowShows(app.window(), QStringLiteral("Some features may be unavailable")));
        if (auto *shell = screen->shell())
            QVERIFY(!shell->findChild<QWidget *>(QStringLiteral("noInternetBanner"))->isVisible());
        if (box) {
            auto *glass = screen->findChild<GlassCard *>(QStringLiteral("qrOfflineBanner"));
            QVERIFY(glass);
            VERIFY_SEEN(glass);
            QCOMPARE(glass->params().radius, 14.0);
            QCOMPARE(glass->params().blur > 0, blurred);
            const QList<QColor> fill = glass->effectiveColors();
            QVERIFY(fill.size() >= 2);
            const QColor end = fill.last();
            QVERIFY2(end.alpha() <= lastFill.alpha() && qAbs(end.hsvHue() - lastFill.hsvHue()) <= 2
                         && qAbs(end.hsvSaturation() - lastFill.hsvSaturation()) <= 3,
                     qPrintable(QStringLiteral("fill ends %1 at %2").arg(end.name()).arg(end.alpha())));
            auto *label = glass->findChild<QLabel *>(QStringLiteral("qrOfflineText"));
            QVERIFY(label && label->text() == text);
            QCOMPARE(label->palette().color(QPalette::WindowText), words);
            // The mark orange, whatever the words.
            const QImage mark = glass->findChild<QLabel *>(QStringLiteral("qrOfflineIcon"))->pixmap().toImage();
            bool orange = false;
            for (int x = 0; x < mark.width() && !orange; ++x)
                for (int y = 0; y < mark.height() && !orange; ++y) {
                    const QColor c = mark.pixelColor(x, y);
                    orange = c.alpha() > 200 && c.hsvHue() >= 25 && c.hsvHue() <= 40 && c.hsvSaturation() > 200;
                }
            QVERIFY(orange);
        } else {
            QVERIFY(!screen->findChild<QWidget *>(QStringLiteral("qrOfflineBanner")));
            VERIFY_SEEN(screen->findChild<QLabel *>(QStringLiteral("offlineIcon")));
        }
        const QString said = QStringLiteral("No internet connection");
        if (bar) {
            QVERIFY(app.waitFor([&] { return barSaying(app, said) != nullptr; }));
            const QString why = app.unmarkedSnack(said);
            QVERIFY2(why.isEmpty(), qPrintable(why));
        } else {
            QVERIFY(!app.snacks().contains(said));
        }
    }

    // The unread badge: a round red pill on the bell's upper right corner,
    // below the window's top, leaving most of the bell in sight ("9+" too);
    // the hotel's logout question titled in the page's primary colour.
    void badgeOnTheBellsCorner_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("checkPath");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("shown");
        for (const int count : {3, 12}) {
            const QString shown = count > 9 ? QStringLiteral("9+") : QString::number(count);
            QTest::addRow("gym %d", count) << BusinessKind::Gym << "/institute/check_existing_qr" << count << shown;
            QTest::addRow("hotel %d", count) << BusinessKind::Hotel << "/institute/check_existing_hotel_qr" << count << shown;
        }
    }
    void badgeOnTheBellsCorner()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, checkPath);
        QFETCH(int, count);
        QFETCH(QString, shown);
        AppHarness app({1280, 720});
        app.server().on("POST", "/institute/get_unread_count1",
                        ScriptedServer::json(200, QStringLiteral(R"({"success":true,"unread_count":%1})").arg(count).toUtf8()));
        QrCodeScreen *screen = openWithoutCode(app, kind, checkPath);
        QVERIFY(screen);
        const bool gym = kind == BusinessKind::Gym;
        auto *badge = app.find<QLabel>(gym ? QStringLiteral("qrBadge") : QStringLiteral("unreadBadge"));
        auto *bell = app.find<QAbstractButton>(gym ? QStringLiteral("qrBell") : QStringLiteral("bellButton"));
        QVERIFY(badge && bell);
        QVERIFY(app.waitFor([&] { return badge->isVisible() && badge->text() == shown; }));
        app.settle();
        VERIFY_SEEN(badge);
        QVERIFY2(badge->mapTo(app.window(), QPoint()).y() >= 2, "the badge sits on the window's top edge");

        // Round: red inside its left end, nothing red at its corners.
        // As the window shows it: what lies outside its round ends is the bar's.
        const QImage shot = app.window()->grab(QRect(badge->mapTo(app.window(), QPoint()), badge->size())).toImage();
        const qreal dpr = shot.devicePixelRatio();
        const auto red = [&](int x, int y) {
            const QColor c = shot.pixelColor(int(x * dpr), int(y * dpr));
            return c.alpha() > 200 && c.red() > 180 && c.green() < 90 && c.blue() < 90;
        };
        QVERIFY(red(3, badge->height() / 2));
        for (const QPoint corner : {QPoint(0, 0), QPoint(badge->width() - 1, 0), QPoint(0, badge->height() - 1),
                                    QPoint(badge->width() - 1, badge->height() - 1)})
            QVERIFY2(!red(corner.x(), corner.y()), qPrintable(QStringLiteral("square corner at %1,%2").arg(corner.x()).arg(corner.y())));

        // The bell's mark mostly uncovered.
        const QSize iconSize = bell->iconSize();
        const QRect icon(bell->mapTo(app.window(), QPoint((bell->width() - iconSize.width()) / 2, (bell->height() - iconSize.height()) / 2)),
                         iconSize);
        const QRect over = QRect(badge->mapTo(app.window(), QPoint()), badge->size()) & icon;
        const double covered = double(over.width() * over.height()) / (icon.width() * icon.height());
        QVERIFY2(covered < 0.35, qPrintable(QStringLiteral("%1 % of the bell covered").arg(qRound(covered * 100))));

        if (kind == BusinessKind::Hotel && count == 3) {
            DashboardShell *shell = screen->shell();
            QVERIFY(shell);
            const auto logout = std::find_if(shell->profile().menu.cbegin(), shell->profile().menu.cend(),
                                             [](const MenuEntry &e) { return e.action == MenuAction::Logout; });
            QVERIFY(logout != shell->profile().menu.cend());
            shell->activate(*logout);
            QVERIFY(app.waitFor([&] { return shell->findChild<QLabel *>(QStringLiteral("logoutTitle")) != nullptr; }));
            auto *title = shell->findChild<QLabel *>(QStringLiteral("logoutTitle"));
            VERIFY_SEEN(title);
            QCOMPARE(title->palette().color(QPalette::WindowText), QColor(0x6A, 0x11, 0xCB));
        }
    }

    // A dashboard under the page keeps the connection's messages to
    // itself: only the page's own are said (the library's in its banner,
    // none on the hotel's way back).
    void aDashboardBelowLeavesTheConnectionToThePage_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("checkPath");
        QTest::addColumn<QStringList>("offline");  // the bars said on going offline
        QTest::addColumn<QStringList>("online");   // and on coming back
        QTest::addColumn<QString>("inBanner");     // the page's banner on coming back
        QTest::newRow("gym") << BusinessKind::Gym << "/institute/check_existing_qr" << QStringList{"No internet connection"}
                             << QStringList{"Internet connection restored!"} << QString();
        QTest::newRow("library") << BusinessKind::Library << "/library/check_existing_qr1" << QStringList{} << QStringList{}
                                 << "Internet connection restored!";
        QTest::newRow("hotel") << BusinessKind::Hotel << "/institute/check_existing_hotel_qr"
                               << QStringList{"No internet connection"} << QStringList{} << QString();
    }
    void aDashboardBelowLeavesTheConnectionToThePage()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, checkPath);
        QFETCH(QStringList, offline);
        QFETCH(QStringList, online);
        QFETCH(QString, inBanner);
        AppHarness app({1280, 720});
        QVERIFY(openWithoutCode(app, kind, checkPath, true));
        QVERIFY(app.waitFor([&] { return SnackBar::current(app.window()).isEmpty() && SnackBar::queued(app.window()).isEmpty(); }));
        qsizetype before = SnackBar::shown(app.window()).size();

        app.env.connectivity.set({NetworkKind::None});
        QVERIFY(app.waitFor([&] { return SnackBar::current(app.window()).isEmpty() && SnackBar::queued(app.window()).isEmpty(); }));
        QCOMPARE(SnackBar::shown(app.window()).mid(before), offline);
        before = SnackBar::shown(app.window()).size();

        app.env.connectivity.set({NetworkKind::Wifi});
        app.settle();
        auto *banner = app.find<PageBanner>(QStringLiteral("pageBanner"));
        if (!inBanner.isEmpty()) {
            QVERIFY(banner);
            QCOMPARE(banner->shownText(), inBanner);
            VERIFY_SEEN(banner);
        }
        QVERIFY(app.waitFor([&] { return SnackBar::current(app.window()).isEmpty() && SnackBar::queued(app.window()).isEmpty(); }));
        QCOMPARE(SnackBar::shown(app.window()).mid(before), online);
    }

    // Opened offline over the kind's dashboard: the dashboard's words go as
    // the page comes; the gym and the hotel say it once, in red after the
    // wifi-off mark, the library's offline box alone says it.
    void openedOfflineOverTheDashboard_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("checkPath");
        QTest::addColumn<QString>("below"); // the dashboard's words
        QTest::addColumn<QString>("said");  // the page's ("" for none)
        const QString red = QStringLiteral("No internet connection");
        const QString orange = QStringLiteral("No internet connection. Some features may not work.");
        QTest::newRow("gym") << BusinessKind::Gym << "/institute/check_existing_qr" << red << red;
        QTest::newRow("hotel") << BusinessKind::Hotel << "/institute/check_existing_hotel_qr" << orange << red;
        QTest::newRow("library") << BusinessKind::Library << "/library/check_existing_qr1" << orange << QString();
    }
    void openedOfflineOverTheDashboard()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, checkPath);
        QFETCH(QString, below);
        QFETCH(QString, said);
        AppHarness app({1280, 720});
        app.env.connectivity.set({NetworkKind::Wifi});
        app.signIn(kind);
        app.server().on("POST", checkPath, ScriptedServer::json(200, checkAnswer(false)));
        QVERIFY(qobject_cast<DashboardShell *>(app.open(BusinessKinds::dashboardScreen(kind), kind)));
        app.settle();
        app.env.connectivity.set({NetworkKind::None});
        VERIFY_SNACK_SEEN(app, below);
        const qsizetype before = SnackBar::shown(app.window()).size();
        auto *screen = app.open<QrCodeScreen>(QStringLiteral("QRCodeScreen"), kind);
        QVERIFY(screen);
        QCoreApplication::processEvents();
        QCOMPARE(SnackBar::queued(app.window()), QStringList());
        if (said.isEmpty()) {
            QCOMPARE(SnackBar::current(app.window()), QString());
        } else {
            QCOMPARE(SnackBar::shown(app.window()).mid(before), QStringList{said});
            VERIFY_SNACK_SEEN(app, said);
            QCOMPARE(app.unmarkedSnack(said), QString());
        }
        QVERIFY(app.waitFor([&] { return !screen->isLoading(); }));
        app.settle();
        if (auto *banner = app.find<PageBanner>(QStringLiteral("pageBanner")))
            QCOMPARE(banner->shownText(), QString());
        if (said.isEmpty())
            VERIFY_SEEN(screen->findChild<QWidget *>(QStringLiteral("qrOfflineBanner")));
    }

    // The library's page, back online, reads the account record again
    // before it looks for its code: the look goes out for the record's
    // account.
    void libraryReadsTheAccountAgainOnReconnection()
    {
        AppHarness app({1280, 720});
        const QString checkPath = QStringLiteral("/library/check_existing_qr1");
        QVERIFY(openWithoutCode(app, BusinessKind::Library, checkPath));
        QCOMPARE(app.server().requestsTo(checkPath).last().form().queryItemValue("user_id"), QStringLiteral("42"));
        app.env.connectivity.set({NetworkKind::None});
        app.settle();
        // Read again elsewhere while offline.
        QVERIFY(UserDataStore::instance().saveUserData(
            QJsonObject{{"id", 43}, {"email", app.email(BusinessKind::Library)}, {"name", "Asha Rao"}}));
        const qsizetype checks = app.server().requestsTo(checkPath).size();
        app.env.connectivity.set({NetworkKind::Wifi});
        QVERIFY(app.waitFor([&] { return app.server().requestsTo(checkPath).size() == checks + 1; }));
        QCOMPARE(app.server().requestsTo(checkPath).last().form().queryItemValue("user_id"), QStringLiteral("43"));
    }

    // A design saved from the gym page's search: the page holds the new
    // design and the account record the palette fetched again.
    void gymSearchDesignReadsTheAccountAgain()
    {
        AppHarness app({1280, 720});
        QrCodeScreen *screen = openWithoutCode(app, BusinessKind::Gym, QStringLiteral("/institute/check_existing_qr"));
        QVERIFY(screen);
        const QString account = QStringLiteral("/institute/get_user_data1");
        app.server().on("POST", account,
                        ScriptedServer::json(200, QStringLiteral(R"({"success":true,"id":43,"email":"%1","name":"Asha Rao","selected_template":5})")
                                                      .arg(app.email(BusinessKind::Gym))
                                                      .toUtf8()));
        QVERIFY(app.click(screen->findChild<QAbstractButton *>(QStringLiteral("qrSearch"))));
        auto *palette = app.top<SearchPaletteScreen>();
        QVERIFY(palette);
        QTest::keyClicks(palette->searchField(), "Change Fees Template");
        SearchResultCard *card = nullptr;
        for (auto *c : palette->findChildren<SearchResultCard *>())
            if (c->title() == QStringLiteral("Change Fees Template") && !c->isHidden())
                card = c;
        QVERIFY(card);
        QVERIFY(app.click(card));
        QVERIFY(app.waitFor([&] { return qobject_cast<ChangeFeesTemplateScreen *>(app.top()) != nullptr; }));
        emit qobject_cast<ChangeFeesTemplateScreen *>(app.top())->templateSaved(5);
        QVERIFY(app.waitFor([&] { return screen->user().selectedTemplate == 5; }));
        QCOMPARE(screen->user().name, QStringLiteral("Asha Rao"));
        QCOMPARE(screen->user().userId, QStringLiteral("43"));
    }

    void replacingAsksFirst_data()
    {
        eachKindsPaths();
    }
    void replacingAsksFirst()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, checkPath);
        QFETCH(QString, generatePath);
        AppHarness app({1100, 900});
        app.signIn(kind);
        const QByteArray old = tessa::backend::qrPng("old code"), fresh = tessa::backend::qrPng("new code");
        app.server().on("POST", checkPath, ScriptedServer::json(200, checkAnswer(true, old)));
        app.server().on("POST", generatePath,
                        ScriptedServer::json(200, QJsonDocument(QJsonObject{{"success", true}, {"qr_data", QString::fromLatin1(fresh.toBase64())}}).toJson()));
        app.server().on("POST", "/institute/get_unread_count1", ScriptedServer::json(200, R"({"success":true,"unread_count":12})"));
        auto *screen = app.open<QrCodeScreen>(QStringLiteral("QRCodeScreen"), kind);
        QVERIFY(app.waitFor([&] { return screen->state() == QrCodeScreen::State::Code && !screen->isLoading(); }));
        QCOMPARE(screen->picture(), old);
        // The library's card then holds "View QR Code" alone; the others
        // keep their generate button beside it.
        const bool viewAlone = kind == BusinessKind::Library;
        QCOMPARE(app.find<QPushButton>(QStringLiteral("qrGenerate"))->isVisible(), !viewAlone);
        if (!viewAlone)
            QCOMPARE(app.find<QPushButton>(QStringLiteral("qrGenerate"))->text(), screen->setup().generateNewText);
        if (kind == BusinessKind::Hotel) {
            // The hotel's page stands in its hub's shell, this page's entry chosen.
            QVERIFY(screen->shell());
            QVERIFY(std::any_of(screen->shell()->profile().menu.cbegin(), screen->shell()->profile().menu.cend(),
                                [](const MenuEntry &e) { return e.selected && e.title == QLatin1String("Hotel QR Code"); }));
            QVERIFY(app.waitFor([&] { return screen->shell()->badgeCount() == 12; }));
            // Its "Generate New" in the accent's red.
            auto *generate = app.find<QPushButton>(QStringLiteral("qrGenerate"));
            QCOMPARE(generate->grab().toImage().pixelColor(14, generate->height() / 2), QColor(0xFF, 0x4D, 0x4D));
        }
        if (kind == BusinessKind::Gym)
            QVERIFY(app.waitFor([&] { return app.find<QLabel>(QStringLiteral("qrBadge"))->text() == QStringLiteral("9+"); }));

        // The gym asks before a new code replaces the old one; the library
        // and the hotel replace it only from the code's dialog, which asks
        // nothing more.
        const bool throughDialog = !screen->setup().viewText.isEmpty();
        const auto openCodeDialog = [&] {
            if (!app.click(viewAlone ? QStringLiteral("qrView") : QStringLiteral("qrGenerate"))
                || !app.waitFor([&] { return GlassDialog::openOn(screen).size() == 1; }))
                return false;
            return GlassDialog::openOn(screen).first()->title() == screen->setup().dialogTitle
                   && app.server().requestsTo(generatePath).isEmpty();
        };
        if (throughDialog) {
            QVERIFY(openCodeDialog());
            auto *again = GlassDialog::openOn(screen).first()->findChild<QPushButton *>(QStringLiteral("qrDialogGenerateNew"));
            QVERIFY(again);
            QCOMPARE(again->text(), kind == BusinessKind::Library ? QStringLiteral("Generate New QR Code") : QStringLiteral("Generate New"));
            QVERIFY(clickInDialog(app, screen, QStringLiteral("qrDialogClose")));
            QVERIFY(app.waitFor([&] { return GlassDialog::openOn(screen).isEmpty(); }));
            QVERIFY(app.server().requestsTo(generatePath).isEmpty());
            QVERIFY(openCodeDialog());
            QVERIFY(clickInDialog(app, screen, QStringLiteral("qrDialogGenerateNew")));
        } else {
            for (const char *answer : {"qrConfirmCancel", "beside"}) {
                QVERIFY(app.click(QStringLiteral("qrGenerate")));
                QVERIFY(app.waitFor([&] { return GlassDialog::openOn(screen).size() == 1; }));
                GlassDialog *question = GlassDialog::openOn(screen).first();
                QCOMPARE(question->title(), QStringLiteral("Generate New QR Code?"));
                if (QByteArray(answer) == "beside")
                    QTest::mouseClick(question, Qt::LeftButton, {}, QPoint(3, 3));
                else
                    QVERIFY(clickInDialog(app, screen, QString::fromLatin1(answer)));
                QVERIFY(app.waitFor([&] { return GlassDialog::openOn(screen).isEmpty(); }));
            }
            QVERIFY(app.server().requestsTo(generatePath).isEmpty());
            QCOMPARE(screen->picture(), old);
            QVERIFY(app.click(QStringLiteral("qrGenerate")));
            QVERIFY(app.waitFor([&] { return GlassDialog::openOn(screen).size() == 1; }));
            QCOMPARE(GlassDialog::openOn(screen).first()->title(), QStringLiteral("Generate New QR Code?"));
            QVERIFY(clickInDialog(app, screen, QStringLiteral("qrConfirmGenerate")));
        }
        QVERIFY(app.waitFor([&] { return screen->picture() == fresh; }));
        QCOMPARE(app.server().requestsTo(generatePath).size(), 1);
        QCOMPARE(app.server().requestsTo(generatePath).first().form().queryItemValue("user_id"),
                 UserDataStore::signedInUser().userId);

        // The library and the hotel show the new code in a dialog that saves
        // it; the hotel saves from there only.
        // The gym's page saves nothing.
        QCOMPARE(app.find<QPushButton>(QStringLiteral("qrDownload"))->isVisible(), kind == BusinessKind::Library);
        if (screen->setup().viewText.isEmpty())
            return;
        QVERIFY(app.waitFor([&] { return GlassDialog::openOn(screen).size() == 1; }));
        auto *save = GlassDialog::openOn(screen).first()->findChild<QPushButton *>(QStringLiteral("qrDialogDownload"));
        QVERIFY(save);
        QCOMPARE(save->text(), kind == BusinessKind::Hotel ? QStringLiteral("Download QR") : QStringLiteral("Download"));
        QTemporaryDir dir;
        ScriptedFileSelector files;
        files.saveInto(dir.path());
        QVERIFY(app.click(save));
        QVERIFY(app.waitFor([&] { return !QDir(dir.path()).entryList(QDir::Files).isEmpty(); }));
        QFile file(dir.filePath(QDir(dir.path()).entryList(QDir::Files).first()));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), fresh);
        QVERIFY(said(app).join(QLatin1Char('\n')).contains(QStringLiteral("QR code saved")));
        QCOMPARE(GlassDialog::openOn(screen).size(), 1);
        // Said over the dialog or under it, it is read once the dialog is closed.
        QVERIFY(clickInDialog(app, screen, QStringLiteral("qrDialogClose")));
        QVERIFY(app.waitFor([&] { return GlassDialog::openOn(screen).isEmpty(); }));
        app.settle();
        const QString why = unseenMessage(app, QStringLiteral("QR code saved"));
        QVERIFY2(why.isEmpty(), qPrintable(why));
    }

    // Each kind's page as it draws it: the gym's loading card, its chip
    // above the code and its question's round refresh mark; the library's
    // and the hotel's chip under the code, their dialog's header with the QR
    // mark and a cross (the hotel's on a bar of its colour); the library's
    // banner with its mark and cross and its "How to use" lines in the card;
    // the hotel's generation behind a progress dialog no tap takes away.
    void eachPageAsItsKindDrawsIt_data()
    {
        eachKindsPaths();
    }
    void eachPageAsItsKindDrawsIt()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, checkPath);
        QFETCH(QString, generatePath);
        AppHarness app({1100, 900});
        app.signIn(kind);
        const QByteArray fresh = tessa::backend::qrPng("new code");
        app.server().on("POST", checkPath, ScriptedServer::json(200, checkAnswer(false)));
        ScriptedServer::Reply made =
            ScriptedServer::json(200, QJsonDocument(QJsonObject{{"success", true}, {"qr_data", QString::fromLatin1(fresh.toBase64())}}).toJson());
        made.held = true;
        app.server().on("POST", generatePath, made);
        auto *screen = app.open<QrCodeScreen>(QStringLiteral("QRCodeScreen"), kind);
        QVERIFY(screen);
        if (kind != BusinessKind::Hotel) {
            // The loading card names the page.
            auto *loading = screen->findChild<QWidget *>(QStringLiteral("qrLoading"));
            QVERIFY(loading);
            auto *title = loading->findChild<QLabel *>(QStringLiteral("glassLoadingTitle"));
            QVERIFY(title);
            QCOMPARE(title->text(), kind == BusinessKind::Gym ? QStringLiteral("QR Code Generator") : QStringLiteral("QR Code Management"));
        }
        QVERIFY(app.waitFor([&] { return screen->state() == QrCodeScreen::State::NoCode && !screen->isLoading(); }));
        app.settle();
        if (kind == BusinessKind::Library) {
            // Its banner: a mark before the words and a cross that hides it at once.
            screen->download();
            auto *banner = app.find<PageBanner>(QStringLiteral("pageBanner"));
            QVERIFY(app.waitFor([&] { return banner->shownText() == QStringLiteral("No QR code available to download"); }));
            auto *cross = banner->findChild<QToolButton *>();
            QVERIFY(cross && cross->isVisible());
            VERIFY_SEEN(cross);
            QVERIFY(app.click(cross));
            QVERIFY(app.waitFor([&] { return banner->shownText().isEmpty(); }));
            // The bar's title stands in its middle.
            auto *bar = screen->findChild<GlassAppBar *>();
            QVERIFY(bar);
            const QImage shot = bar->grab().toImage();
            const qreal r = shot.devicePixelRatio();
            int left = -1, right = -1;
            for (int x = int(70 * r); x < shot.width() - int(70 * r); ++x)
                for (int y = 0; y < shot.height(); ++y)
                    if (shot.pixelColor(x, y).lightness() < 110) {
                        left = left < 0 ? x : left;
                        right = x;
                    }
            QVERIFY(left > 0);
            QVERIFY2(qAbs((left + right) / 2.0 / r - bar->width() / 2.0) < 12,
                     qPrintable(QStringLiteral("%1..%2 of %3").arg(left / r).arg(right / r).arg(bar->width())));
        }
        QVERIFY(app.click(QStringLiteral("qrGenerate")));
        QVERIFY(app.waitFor([&] { return screen->isGenerating(); }));
        app.settle();
        auto *frame = app.find<QrFrame>(QStringLiteral("qrFrame"));
        // Only the gym's frame shows the generation; every button its ring.
        QCOMPARE(frame->look() == QrFrame::Look::Busy, kind == BusinessKind::Gym);
        QVERIFY(app.find<QWidget>(QStringLiteral("qrGenerateSpinner"))->isVisible());
        QCOMPARE(app.find<QPushButton>(QStringLiteral("qrGenerate"))->text(), QStringLiteral("Generating..."));
        const QList<GlassDialog *> during = GlassDialog::openOn(screen);
        if (kind == BusinessKind::Hotel) {
            QCOMPARE(during.size(), 1);
            QCOMPARE(during.first()->objectName(), QStringLiteral("qrProgress"));
            QTest::mouseClick(during.first(), Qt::LeftButton, {}, QPoint(3, 3));
            QTest::keyClick(during.first(), Qt::Key_Escape);
            app.settle();
            QCOMPARE(GlassDialog::openOn(screen).size(), 1);
        } else {
            QVERIFY(during.isEmpty());
        }
        QVERIFY(app.server().release(generatePath));
        QVERIFY(app.waitFor([&] { return screen->state() == QrCodeScreen::State::Code && !screen->isGenerating(); }));
        app.settle();
        QVERIFY(!app.find<QWidget>(QStringLiteral("qrGenerateSpinner"))->isVisible());
        // The chip, with its tick, above the code (gym) or under it.
        auto *chip = app.find<QWidget>(QStringLiteral("qrStatusChipBox"));
        QVERIFY(chip && chip->isVisible());
        QVERIFY(!app.find<QLabel>(QStringLiteral("qrStatusChipMark"))->pixmap().isNull());
        const int chipY = chip->mapTo(screen, QPoint()).y(), frameY = frame->mapTo(screen, QPoint()).y();
        QCOMPARE(chipY < frameY, kind == BusinessKind::Gym);
        if (kind == BusinessKind::Library) {
            // Its banner: a mark before the words and a cross that hides it at once.
            auto *lines = app.find<QLabel>(QStringLiteral("qrHowLines"));
            QVERIFY(lines && app.find<GlassCard>(QStringLiteral("qrCard"))->isAncestorOf(lines));
            QCOMPARE(lines->text().split('\n').size(), 5);
            for (const QString &line : lines->text().split('\n'))
                QVERIFY2(line.startsWith(QStringLiteral("• ")), qPrintable(line));
            QVERIFY(lines->mapTo(screen, QPoint()).y() < app.find<QPushButton>(QStringLiteral("qrDownload"))->mapTo(screen, QPoint()).y());
        }
        if (kind == BusinessKind::Gym) {
            // The question before a new code: a round refresh mark over its title, the buttons side by side.
            QVERIFY(app.click(QStringLiteral("qrGenerate")));
            QVERIFY(app.waitFor([&] { return GlassDialog::openOn(screen).size() == 1; }));
            GlassDialog *question = GlassDialog::openOn(screen).first();
            auto *mark = question->findChild<GlassIconBadge *>(QStringLiteral("qrConfirmMark"));
            QVERIFY(mark && mark->isVisible() && mark->params().circle);
            QVERIFY(mark->params().icon == Icons::refresh);
            auto *cancel = question->findChild<QPushButton *>(QStringLiteral("qrConfirmCancel"));
            auto *ok = question->findChild<QPushButton *>(QStringLiteral("qrConfirmGenerate"));
            QVERIFY(qAbs(cancel->mapTo(question, cancel->rect().center()).y() - ok->mapTo(question, ok->rect().center()).y()) <= 2);
            QVERIFY(qAbs(cancel->width() - ok->width()) <= 2);
            QVERIFY(clickInDialog(app, screen, QStringLiteral("qrConfirmCancel")));
            return;
        }
        // The code's dialog: the QR mark, the title, a cross that closes it.
        QVERIFY(app.waitFor([&] { return GlassDialog::openOn(screen).size() == 1; }));
        GlassDialog *dialog = GlassDialog::openOn(screen).first();
        auto *mark = dialog->findChild<GlassIconLabel *>(QStringLiteral("glassDialogTitleIcon"));
        auto *cross = dialog->findChild<QToolButton *>(QStringLiteral("glassDialogCloseCross"));
        QVERIFY(mark && mark->isVisible() && cross && cross->isVisible());
        QVERIFY(mark->mapTo(dialog, QPoint()).x() < dialog->findChild<QWidget *>(QStringLiteral("glassDialogTitle"))->mapTo(dialog, QPoint()).x());
        auto *header = dialog->findChild<QWidget *>(QStringLiteral("glassDialogHeader"));
        QCOMPARE(header != nullptr, kind == BusinessKind::Hotel);
        if (header) {
            const QImage bar = header->grab().toImage();
            QCOMPARE(bar.pixelColor(bar.width() / 2, 3 * bar.devicePixelRatio()).name(), Tokens::QrCodes::hotelPrimary.name());
        }
        QVERIFY(app.click(cross));
        QVERIFY(app.waitFor([&] { return GlassDialog::openOn(screen).isEmpty(); }));
        QCOMPARE(screen->state(), QrCodeScreen::State::Code);
    }

    // The gym's bar, 64 high: back, search and bell on 44 px squares of
    // glass lighter than the bar beside them, the title in the bar's
    // middle; offline, the orange no-wifi mark just after the title, which
    // stays where it was.
    void gymBarAsDrawn()
    {
        AppHarness app({1100, 800});
        QrCodeScreen *screen = openWithoutCode(app, BusinessKind::Gym, QStringLiteral("/institute/check_existing_qr"));
        QVERIFY(screen);
        auto *bar = screen->findChild<GlassAppBar *>();
        QVERIFY(bar);
        QCOMPARE(bar->height(), 64);
        const auto shotOfBar = [&] { return app.window()->grab(QRect(bar->mapTo(app.window(), QPoint()), bar->size())).toImage(); };
        const QImage online = shotOfBar();
        const qreal dpr = online.devicePixelRatio();
        const auto at = [dpr](const QImage &shot, QPoint p) { return shot.pixelColor(int(p.x() * dpr), int(p.y() * dpr)); };
        QList<GlassSquareButton *> squares;
        for (const char *name : {"glassAppBarBack", "qrSearch", "qrBell"}) {
            auto *b = bar->findChild<GlassSquareButton *>(QLatin1String(name));
            QVERIFY2(b, name);
            VERIFY_SEEN(b);
            QCOMPARE(b->size(), QSize(44, 44));
            // Inside its edge, clear of the icon, lighter than the bar just before it.
            const QColor in = at(online, b->mapTo(bar, QPoint(5, 22)));
            const QColor out = at(online, b->mapTo(bar, QPoint(-3, 22)));
            QVERIFY2(in.lightness() >= out.lightness() + 10, qPrintable(QStringLiteral("%1: %2 inside, %3 beside").arg(name, in.name(), out.name())));
            squares << b;
        }
        QCOMPARE(squares[0]->toolTip(), QStringLiteral("Back"));
        QCOMPARE(squares[1]->toolTip(), QStringLiteral("Search"));
        QCOMPARE(squares[2]->toolTip(), QStringLiteral("Notifications"));
        QVERIFY(squares[0]->mapTo(bar, QPoint()).x() < bar->width() / 4);
        QVERIFY(squares[1]->mapTo(bar, QPoint()).x() > bar->width() * 3 / 4);

        // The title's white words, from after back to before search (up to `end`).
        const int from = squares[0]->mapTo(bar, QPoint(squares[0]->width() + 4, 0)).x();
        const auto words = [&](const QImage &shot, int end) {
            int left = -1, right = -1;
            for (int x = from; x < end; ++x)
                for (int y = 0; y < bar->height(); ++y) {
                    const QColor c = at(shot, QPoint(x, y));
                    if (c.lightness() > 200 && c.hsvSaturation() < 60) {
                        left = left < 0 ? x : left;
                        right = x;
                    }
                }
            return std::pair{left, right};
        };
        const int searchLeft = squares[1]->mapTo(bar, QPoint()).x();
        const auto [left, right] = words(online, searchLeft - 4);
        QVERIFY(left > 0);
        QVERIFY2(qAbs((left + right) / 2.0 - bar->width() / 2.0) < 12,
                 qPrintable(QStringLiteral("%1..%2 of %3").arg(left).arg(right).arg(bar->width())));
        auto *mark = bar->findChild<QLabel *>(QStringLiteral("qrConnectionMark"));
        QVERIFY(mark && !mark->isVisible());

        app.env.connectivity.set({NetworkKind::None});
        app.settle();
        QVERIFY(!screen->isConnected());
        VERIFY_SEEN(mark);
        const QRect markBox(mark->mapTo(bar, QPoint()), mark->size());
        QVERIFY2(markBox.left() > right && markBox.left() - right <= 16,
                 qPrintable(QStringLiteral("mark at %1, title ends at %2").arg(markBox.left()).arg(right)));
        QVERIFY(markBox.right() < searchLeft);
        const QImage offline = shotOfBar();
        bool orange = false;
        for (int x = markBox.left(); x <= markBox.right() && !orange; ++x)
            for (int y = markBox.top(); y <= markBox.bottom() && !orange; ++y) {
                const QColor c = at(offline, QPoint(x, y));
                orange = c.hsvHue() >= 25 && c.hsvHue() <= 40 && c.hsvSaturation() > 180 && c.value() > 200;
            }
        QVERIFY(orange);
        const auto [leftOff, rightOff] = words(offline, markBox.left());
        QCOMPARE(leftOff, left);
        QCOMPARE(rightOff, right);
    }

    // No empty band over a page's head: the welcome card (gym) or the
    // heading (hotel) opens 16 px under the top of the page's view, the
    // library's heading as far under its messages' room.
    // Offline, the box (and, on the library's, a message said with it, one
    // over the other) floats over the head, in sight, the page under it
    // where it was, and stays in sight with the page scrolled.
    void pagesOpenAtTheirHead_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("checkPath");
        QTest::newRow("gym") << BusinessKind::Gym << "/institute/check_existing_qr";
        QTest::newRow("library") << BusinessKind::Library << "/library/check_existing_qr1";
        QTest::newRow("hotel") << BusinessKind::Hotel << "/institute/check_existing_hotel_qr";
    }
    void pagesOpenAtTheirHead()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, checkPath);
        AppHarness app({1000, 560});
        QrCodeScreen *screen = openWithoutCode(app, kind, checkPath);
        QVERIFY(screen);
        auto *scroll = screen->findChild<QScrollArea *>(QStringLiteral("qrScroll"));
        QVERIFY(scroll);
        QWidget *head = nullptr;
        if (kind == BusinessKind::Gym) {
            head = scroll->widget()->findChild<QWidget *>(QStringLiteral("qrWelcome"));
        } else {
            for (QLabel *label : scroll->widget()->findChildren<QLabel *>())
                if (label->text() == QStringLiteral("QR Code Management"))
                    head = label;
        }
        QVERIFY(head);
        VERIFY_SEEN(head);
        // Where a widget stands in the page's view (what floats there is the scroll area's).
        const auto inView = [&](QWidget *w) { return w->mapTo(app.window(), QPoint()) - scroll->viewport()->mapTo(app.window(), QPoint()); };
        const auto headTop = [&] { return inView(head); };
        const QPoint opened = headTop();
        auto *room = scroll->widget()->findChild<QWidget *>(QStringLiteral("qrMessageRoom"));
        QCOMPARE(room != nullptr, kind == BusinessKind::Library);
        QCOMPARE(opened.y(), room ? 16 + room->height() + 16 : 16);
        auto *card = screen->findChild<QWidget *>(QStringLiteral("qrCard"));
        const QPoint cardAt = inView(card);

        auto *banner = app.find<PageBanner>(QStringLiteral("pageBanner"));
        if (banner) {
            screen->download();
            QVERIFY(app.waitFor([&] { return banner->shownText() == QStringLiteral("No QR code available to download"); }));
            VERIFY_SEEN(banner);
        }
        app.env.connectivity.set({NetworkKind::None});
        app.settle();
        QVERIFY(!screen->isConnected());
        QCOMPARE(headTop(), opened);
        QCOMPARE(inView(card), cardAt);
        auto *box = screen->findChild<GlassCard *>(QStringLiteral("qrOfflineBanner"));
        if (kind == BusinessKind::Hotel) {
            QVERIFY(!box);
            return;
        }
        QVERIFY(box);
        VERIFY_SEEN(box);
        const auto boxTop = [&] { return inView(box).y(); };
        if (banner) {
            QVERIFY(banner->shownText().startsWith(QStringLiteral("No internet connection")));
            VERIFY_SEEN(banner);
            // The message's bar right over the box, no cut line of the head
            // between them, at a narrow width too.
            for (const int wide : {1000, 420}) {
                app.window()->resize(wide, 560);
                app.settle();
                VERIFY_SEEN(banner);
                VERIFY_SEEN(box);
                const QRect bar = banner->barRect().translated(inView(banner));
                QCOMPARE(bar.top(), 16);
                QVERIFY2(bar.bottom() + 1 == boxTop(),
                         qPrintable(QStringLiteral("%1 wide: message down to %2, box from %3").arg(wide).arg(bar.bottom()).arg(boxTop())));
            }
        } else {
            QCOMPARE(boxTop(), 16);
        }
        const int shownAt = boxTop();

        QScrollBar *bar = scroll->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum());
        app.settle();
        QVERIFY(headTop().y() < 0);
        VERIFY_SEEN(box);
        // Where it stood: a floating part does not jump as the page scrolls
        // (the stack's ground above it hides what scrolls under the margin).
        QCOMPARE(boxTop(), shownAt);
        // Scrolled, the stack grows no further than a line or a small mark
        // past its parts: it hides no picture of the page down to its end.
        QWidget *stack = nullptr;
        for (QWidget *up = box->parentWidget(); up && !stack; up = up->parentWidget())
            if (up->objectName() == QLatin1String("overTopStack"))
                stack = up;
        QVERIFY(stack);
        QVERIFY2(stack->height() <= stack->heightForWidth(stack->width()) + 64,
                 qPrintable(QStringLiteral("%1 high for parts of %2").arg(stack->height()).arg(stack->heightForWidth(stack->width()))));
    }
    // What floats over the head (the library's messages, the offline box)
    // as painted: it ends on whole words of the head, no word of it showing
    // between the parts or cut under them, at a wide and a narrow window;
    // the page under it stays as it was when the connection goes; and when
    // the library's message goes after its time, the box stays where it was
    // and the stack as deep.
    void floatingPartsCoverWholeWords_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("checkPath");
        QTest::addColumn<int>("wide");
        QTest::newRow("library 1400") << BusinessKind::Library << "/library/check_existing_qr1" << 1400;
        QTest::newRow("library 420") << BusinessKind::Library << "/library/check_existing_qr1" << 420;
        QTest::newRow("gym 1400") << BusinessKind::Gym << "/institute/check_existing_qr" << 1400;
        QTest::newRow("gym 400") << BusinessKind::Gym << "/institute/check_existing_qr" << 400;
    }
    void floatingPartsCoverWholeWords()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, checkPath);
        QFETCH(int, wide);
        AppHarness app({wide, 900});
        QrCodeScreen *screen = openWithCode(app, kind, checkPath);
        QVERIFY(screen);
        auto *stack = screen->findChild<OverTopStack *>(QStringLiteral("overTopStack"));
        auto *scroll = screen->findChild<QScrollArea *>(QStringLiteral("qrScroll"));
        QVERIFY(stack && scroll);
        auto *banner = app.find<PageBanner>(QStringLiteral("pageBanner"));
        const bool library = kind == BusinessKind::Library;
        // The head's words: dark on the library's light page, white on the gym's dark one.
        const auto ink = [library](const QColor &c) {
            return library ? qGray(c.rgb()) < 160 : c.lightness() > 215 && c.hslSaturation() < 50;
        };
        const auto shot = [&] { return app.window()->grab().toImage().convertToFormat(QImage::Format_RGB32); };
        const auto bare = [&] {
            stack->hide();
            app.settle();
            const QImage image = shot();
            stack->show();
            app.settle();
            return image;
        };
        const qreal dpr = app.window()->devicePixelRatioF();
        // The column's inside (clear of the cards' rims), from the bar down.
        const QPoint viewTop = scroll->viewport()->mapTo(app.window(), QPoint());
        const QPoint stackAt = stack->mapTo(app.window(), QPoint());
        const QRect area = QRect(QPoint(stackAt.x() + 24, viewTop.y()) * dpr,
                                 QPoint(stackAt.x() + stack->width() - 25, viewTop.y() + 420) * dpr);
        const auto check = [&](const QString &when, const QImage &page, int *bottom) {
            const QString fault = coverFault(shot(), page, area, ink, bottom);
            return fault.isEmpty() ? QString() : when + QStringLiteral(": ") + fault;
        };
        int bottom = -1;
        QImage online = bare();
        if (library) {
            QVERIFY(banner && banner->shownText() == QStringLiteral("Existing QR code found!"));
            const QString fault = check(QStringLiteral("code found"), online, &bottom);
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
            QVERIFY(app.waitFor([&] { return banner->shownText().isEmpty(); }, 7000));
            app.settle();
            online = bare();
        }

        app.env.connectivity.set({NetworkKind::None});
        app.settle();
        QVERIFY(!screen->isConnected());
        auto *box = screen->findChild<GlassCard *>(QStringLiteral("qrOfflineBanner"));
        VERIFY_SEEN(box);
        if (library)
            QVERIFY(banner->shownText().startsWith(QStringLiteral("No internet connection")));
        const QImage offline = bare();
        // Nothing under the floating parts moved as the connection went.
        QVERIFY(offline.copy(area) == online.copy(area));
        QString fault = check(QStringLiteral("offline"), offline, &bottom);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        if (!library)
            return;
        const int boxWas = box->mapTo(app.window(), QPoint()).y();
        const int withMessage = bottom;
        QVERIFY(app.waitFor([&] { return banner->shownText().isEmpty(); }, 7000));
        app.settle();
        // The message above the box takes its room along: the box rises into
        // it (nothing of the page moves) and covers no more than before.
        QVERIFY2(box->mapTo(app.window(), QPoint()).y() < boxWas, qPrintable(QString::number(boxWas)));
        fault = check(QStringLiteral("message gone"), offline, &bottom);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QVERIFY(bottom <= withMessage);
    }
    // The same stack while the page scrolls under it, step by step, as
    // painted: no cut sliver of the page shows between the bar and the
    // stack, no line of words is cut at its lower edge, and its ground
    // reaches no further than a small mark past its parts, so the code's
    // picture is cut at the edge rather than hidden behind a blank band.
    void floatingPartsOverAScrolledPage_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("checkPath");
        QTest::addColumn<int>("wide");
        QTest::addColumn<bool>("offline");
        QTest::newRow("library 1400 offline") << BusinessKind::Library << "/library/check_existing_qr1" << 1400 << true;
        QTest::newRow("library 420 offline") << BusinessKind::Library << "/library/check_existing_qr1" << 420 << true;
        QTest::newRow("library 1400 code found") << BusinessKind::Library << "/library/check_existing_qr1" << 1400 << false;
        QTest::newRow("library 420 code found") << BusinessKind::Library << "/library/check_existing_qr1" << 420 << false;
        QTest::newRow("gym 1400 offline") << BusinessKind::Gym << "/institute/check_existing_qr" << 1400 << true;
        QTest::newRow("gym 400 offline") << BusinessKind::Gym << "/institute/check_existing_qr" << 400 << true;
    }
    void floatingPartsOverAScrolledPage()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, checkPath);
        QFETCH(int, wide);
        QFETCH(bool, offline);
        AppHarness app({wide, 600});
        QrCodeScreen *screen = openWithCode(app, kind, checkPath);
        QVERIFY(screen);
        auto *stack = screen->findChild<OverTopStack *>(QStringLiteral("overTopStack"));
        auto *scroll = screen->findChild<QScrollArea *>(QStringLiteral("qrScroll"));
        auto *frame = screen->findChild<QWidget *>(QStringLiteral("qrFrame"));
        QVERIFY(stack && scroll && frame);
        const bool library = kind == BusinessKind::Library;
        auto *banner = app.find<PageBanner>(QStringLiteral("pageBanner"));
        QWidget *shown = banner;
        if (offline) {
            app.env.connectivity.set({NetworkKind::None});
            app.settle();
            shown = screen->findChild<GlassCard *>(QStringLiteral("qrOfflineBanner"));
        } else {
            QVERIFY(banner && banner->shownText() == QStringLiteral("Existing QR code found!"));
        }
        QVERIFY(shown);
        const auto ink = [library](const QColor &c) {
            return library ? qGray(c.rgb()) < 160 : c.lightness() > 215 && c.hslSaturation() < 50;
        };
        ScrolledCover cover = scrolledCoverOf(app.window(), scroll, stack, [&] { app.settle(); }, ink);
        cover.picture = frame;
        const QString fault = scrolledCoverFaults(cover);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        // It showed all the while (the library's message still does).
        QVERIFY(shown->isVisible());
    }
    // Offline, the gym's welcome and status chip as the page goes under the
    // box a wheel step at a time: a line or mark the box's edge runs
    // through is hidden whole, one whose letters start below it (the name
    // at the page's top) stays painted; the chip goes whole with its mark
    // and words or stays whole, never its end without its words between
    // the bar and the box or under the box's edge.
    void welcomeAndChipUnderTheOfflineBox_data()
    {
        QTest::addColumn<int>("wide");
        for (const int wide : {1400, 600, 420, 360})
            QTest::newRow(qPrintable(QString::number(wide))) << wide;
    }
    void welcomeAndChipUnderTheOfflineBox()
    {
        QFETCH(int, wide);
        AppHarness app({wide, 600});
        QrCodeScreen *screen = openWithCode(app, BusinessKind::Gym, QStringLiteral("/institute/check_existing_qr"));
        QVERIFY(screen);
        auto *stack = screen->findChild<OverTopStack *>(QStringLiteral("overTopStack"));
        auto *scroll = screen->findChild<QScrollArea *>(QStringLiteral("qrScroll"));
        auto *chip = screen->findChild<QWidget *>(QStringLiteral("qrStatusChipBox"));
        auto *welcome = screen->findChild<QWidget *>(QStringLiteral("qrWelcomeName"));
        QVERIFY(stack && scroll && chip && welcome);
        app.env.connectivity.set({NetworkKind::None});
        app.settle();
        auto *box = screen->findChild<GlassCard *>(QStringLiteral("qrOfflineBanner"));
        QVERIFY(box && box->isVisible());
        QCOMPARE(screen->findChild<QLabel *>(QStringLiteral("qrStatusChip"))->text(), QStringLiteral("QR Code Active"));
        // The welcome's words and its tile.
        QList<QWidget *> marks;
        for (QWidget *w : welcome->parentWidget()->findChildren<QWidget *>())
            if (auto *label = qobject_cast<QLabel *>(w); (label && !label->text().isEmpty()) || w->findChildren<QWidget *>().isEmpty())
                marks << w;
        QVERIFY(marks.size() >= 4);
        const auto ink = [](const QColor &c) { return c.lightness() > 215 && c.hslSaturation() < 50; };
        QScrollBar *bar = scroll->verticalScrollBar();
        const int step = bar->singleStep() * QApplication::wheelScrollLines();
        bool passed = false;
        for (int n = 0; n * step <= bar->maximum() + step - 1; ++n) {
            bar->setValue(n * step);
            app.settle();
            const QRect at(chip->mapTo(app.window(), QPoint()), chip->size());
            passed = passed || at.intersects(QRect(stack->mapTo(app.window(), QPoint()), stack->size()));
            QString fault = overlapFault(app.window(), stack, box, marks, [&] { app.settle(); }, ink);
            if (fault.isEmpty())
                fault = wholeOrGoneFault(app.window(), stack, chip, [&] { app.settle(); });
            QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("%1 steps down: %2").arg(n).arg(fault)));
        }
        QVERIFY(passed);
    }
    // The library's heading under what floats over it (the found code's
    // message, the offline box with and without its message), a wheel step
    // at a time: the wrapped line under the title is hidden whole or left
    // whole, never its first line covered and its last word left standing;
    // and nothing of the head moves as the parts come and go.
    void libraryHeadingLineWholeUnderTheFloatingParts_data()
    {
        QTest::addColumn<int>("wide");
        for (const int wide : {1400, 600, 420, 400, 360})
            QTest::newRow(qPrintable(QString::number(wide))) << wide;
    }
    void libraryHeadingLineWholeUnderTheFloatingParts()
    {
        QFETCH(int, wide);
        AppHarness app({wide, 600});
        QrCodeScreen *screen = openWithCode(app, BusinessKind::Library, QStringLiteral("/library/check_existing_qr1"));
        QVERIFY(screen);
        auto *stack = screen->findChild<OverTopStack *>(QStringLiteral("overTopStack"));
        auto *scroll = screen->findChild<QScrollArea *>(QStringLiteral("qrScroll"));
        auto *line = screen->findChild<QLabel *>(QStringLiteral("qrHeadingLine"));
        auto *page = screen->findChild<QWidget *>(QStringLiteral("qrPage"));
        auto *banner = app.find<PageBanner>(QStringLiteral("pageBanner"));
        QVERIFY(stack && scroll && line && page && banner);
        QCOMPARE(line->text(), QStringLiteral("Generate and manage QR codes for member registration"));
        const QPoint lineAt = line->mapTo(page, QPoint());
        QScrollBar *bar = scroll->verticalScrollBar();
        const int step = bar->singleStep() * QApplication::wheelScrollLines();
        const auto walk = [&](const QString &when, const std::function<bool()> &showing) {
            for (int n = 0; n * step <= bar->maximum() + step - 1; ++n) {
                bar->setValue(n * step);
                app.settle();
                const QString at = QStringLiteral("%1, %2 steps down: ").arg(when).arg(n);
                QVERIFY2(showing(), qPrintable(at + QStringLiteral("the floating part is gone")));
                QVERIFY2(line->mapTo(page, QPoint()) == lineAt, qPrintable(at + QStringLiteral("the line moved")));
                const QString fault = wholeOrGoneFault(app.window(), stack, line, [&] { app.settle(); });
                QVERIFY2(fault.isEmpty(), qPrintable(at + fault));
            }
            bar->setValue(0);
            app.settle();
        };
        QCOMPARE(banner->shownText(), QStringLiteral("Existing QR code found!"));
        walk(QStringLiteral("code found"), [&] { return !banner->shownText().isEmpty(); });
        if (QTest::currentTestFailed())
            return;
        app.env.connectivity.set({NetworkKind::None});
        app.settle();
        auto *box = screen->findChild<GlassCard *>(QStringLiteral("qrOfflineBanner"));
        QVERIFY(box && box->isVisible());
        QVERIFY(banner->shownText().startsWith(QStringLiteral("No internet connection")));
        walk(QStringLiteral("offline, its message shown"), [&] { return !banner->shownText().isEmpty() && box->isVisible(); });
        if (QTest::currentTestFailed())
            return;
        QVERIFY(app.waitFor([&] { return banner->shownText().isEmpty(); }, 7000));
        app.settle();
        walk(QStringLiteral("offline"), [&] { return box->isVisible(); });
    }
    // The library's failures start with a red cross: on the red bar, in
    // the page's banner and in the message bar over a dialog, the cross
    // stands out from what it is drawn on.
    void libraryMarksReadOnTheirBars_data()
    {
        QTest::addColumn<bool>("overDialog");
        QTest::addColumn<QString>("text");
        QTest::newRow("banner") << false << "❌ HTTP Error: 500";
        QTest::newRow("over the dialog") << true << "❌ Error generating QR code: the request timed out";
    }
    void libraryMarksReadOnTheirBars()
    {
        QFETCH(bool, overDialog);
        QFETCH(QString, text);
        AppHarness app({1400, 900});
        const QString generatePath = QStringLiteral("/institute/generate_qrcode_mobile1");
        QrCodeScreen *screen = openWithoutCode(app, BusinessKind::Library, QStringLiteral("/library/check_existing_qr1"));
        QVERIFY(screen);
        QLabel *words = nullptr;
        if (!overDialog) {
            app.server().on("POST", generatePath, ScriptedServer::json(500, R"({"success":false})"));
            QVERIFY(app.click(QStringLiteral("qrGenerate")));
            QVERIFY(app.waitFor([&] { return !screen->isGenerating(); }));
            app.settle();
            auto *banner = app.find<PageBanner>(QStringLiteral("pageBanner"));
            QCOMPARE(banner->shownText(), text);
            VERIFY_SEEN(banner);
            words = banner->findChild<QLabel *>(QStringLiteral("alertText"));
        } else {
            app.server().on("POST", generatePath, ScriptedServer::json(200, QJsonDocument(QJsonObject{{"success", true},
                            {"qr_data", QString::fromLatin1(tessa::backend::qrPng("a code").toBase64())}}).toJson()));
            QVERIFY(app.click(QStringLiteral("qrGenerate")));
            QVERIFY(app.dialogTitled(QStringLiteral("Library Member Registration QR")));
            app.settle();
            // Said over the dialog, where the page's banner lies under it.
            SnackBar::Style style{screen->setup().errorColor, 4000};
            style.replacesShown = true;
            SnackBar::show(screen, text, style);
            app.settle();
            words = barSaying(app, text);
        }
        QVERIFY2(words, qPrintable(text));
        VERIFY_SEEN(words);
        const QString fault = markReadsFault(app.window(), words);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // Offline, the library's "View QR Code" (its card's one button) says so
    // and opens nothing; the hotel's, beside its generate button, opens the
    // code it shows.
    void offlineViewAsEachKindSays_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::newRow("1400x900") << QSize(1400, 900);
        QTest::newRow("400x800") << QSize(400, 800);
    }
    void offlineViewAsEachKindSays()
    {
        QFETCH(QSize, window);
        for (const BusinessKind kind : {BusinessKind::Library, BusinessKind::Hotel}) {
            AppHarness app(window);
            const bool library = kind == BusinessKind::Library;
            QrCodeScreen *screen = library ? openWithCode(app, kind, QStringLiteral("/library/check_existing_qr1")) : openHotelWithCode(app);
            QVERIFY(screen);
            app.env.connectivity.set({NetworkKind::None});
            app.settle();
            QVERIFY(!screen->isConnected());
            QVERIFY(app.click(QStringLiteral("qrView")));
            app.settle();
            QCOMPARE(GlassDialog::openOn(screen).size(), library ? 0 : 1);
            if (library) {
                auto *banner = app.find<PageBanner>(QStringLiteral("pageBanner"));
                QVERIFY(banner);
                QCOMPARE(banner->shownText(), QStringLiteral("No internet connection. Please check your network."));
            }
        }
    }

    // Offline, the library's page at its top with the box alone over its
    // head: the message "View QR Code" gives comes under the box and, once
    // it has gone, leaves the floating parts as they stood before it, the
    // heading and its line as they were.
    void libraryHeadAfterTheOfflineViewMessage_data() { libraryHeadWidths(); }
    void libraryHeadAfterTheOfflineViewMessage()
    {
        QFETCH(int, wide);
        AppHarness app({wide + 20, 800});
        const LibraryHead head(app);
        QVERIFY(head.found());
        auto *const screen = head.screen;
        auto *const stack = head.stack;
        auto *const banner = head.banner;
        auto *const box = head.box;
        auto *const heading = head.heading;
        auto *const line = head.line;
        app.env.connectivity.set({NetworkKind::None});
        QVERIFY(app.waitFor([&] { return box->isVisible() && banner->shownText().isEmpty(); }, 7000));
        // At its new width only the box keeps a place: it stands at the top.
        app.window()->resize(wide, 800);
        app.settle();
        struct Look
        {
            QRect stack;
            QRegion cover;
            bool headingHidden, lineHidden;
        };
        const auto look = [&] { return Look{stack->geometry(), stack->mask(), hiddenWhole(heading), hiddenWhole(line)}; };
        const Look before = look();
        QVERIFY(box->isVisible());
        QVERIFY(app.click(QStringLiteral("qrView")));
        app.settle();
        QCOMPARE(GlassDialog::openOn(screen).size(), 0);
        QCOMPARE(banner->shownText(), QStringLiteral("No internet connection. Please check your network."));
        QVERIFY(app.waitFor([&] { return banner->shownText().isEmpty(); }, 7000));
        app.settle();
        const Look after = look();
        QCOMPARE(after.stack, before.stack);
        QCOMPARE(after.cover, before.cover);
        QCOMPARE(after.headingHidden, before.headingHidden);
        QCOMPARE(after.lineHidden, before.lineHidden);
        QVERIFY(box->isVisible());
        const QString fault = wholeOrGoneFault(app.window(), stack, line, [&] { app.settle(); });
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // The link lost with the page at its top: once the connection's message
    // above the offline box goes, the box stands where it stands alone, and
    // the head under its old place shows again.
    void libraryHeadAfterTheLinkDrops_data() { libraryHeadWidths(); }
    void libraryHeadAfterTheLinkDrops()
    {
        QFETCH(int, wide);
        AppHarness app({wide, 800});
        const LibraryHead head(app);
        QVERIFY(head.found());
        auto *const stack = head.stack;
        auto *const banner = head.banner;
        auto *const box = head.box;
        auto *const line = head.line;
        QVERIFY(app.waitFor([&] { return banner->shownText().isEmpty(); }, 7000));
        app.env.connectivity.set({NetworkKind::None});
        QVERIFY(app.waitFor([&] { return box->isVisible() && !banner->shownText().isEmpty(); }, 3000));
        QVERIFY(app.waitFor([&] { return banner->shownText().isEmpty(); }, 7000));
        app.settle();
        const QRect dropped = stack->geometry();
        const bool lineHidden = hiddenWhole(line);
        // The box alone, laid out afresh at this width.
        app.window()->resize(wide + 20, 800);
        app.settle();
        app.window()->resize(wide, 800);
        app.settle();
        QCOMPARE(dropped, stack->geometry());
        QCOMPARE(lineHidden, hiddenWhole(line));
    }

    // A message said while the library's code dialog is open stands in the
    // page's banner, not in a bar of its own, and stays its 5 s: the
    // dialog closed at once, it is still there to be read, then goes.
    void libraryMessageOverTheDialogOutlivesIt()
    {
        AppHarness app({1400, 400});
        const QString generatePath = QStringLiteral("/institute/generate_qrcode_mobile1");
        QrCodeScreen *screen = openWithCode(app, BusinessKind::Library, QStringLiteral("/library/check_existing_qr1"));
        QVERIFY(screen);
        auto *banner = app.find<PageBanner>(QStringLiteral("pageBanner"));
        QVERIFY(banner);
        QVERIFY(app.waitFor([&] { return banner->shownText().isEmpty(); }, 6000));
        app.server().on("POST", generatePath, ScriptedServer::json(200, QJsonDocument(QJsonObject{{"success", true},
                        {"qr_data", QString::fromLatin1(tessa::backend::qrPng("another code").toBase64())}}).toJson()));
        QVERIFY(app.click(QStringLiteral("qrView")));
        QVERIFY(app.dialogTitled(QStringLiteral("Library Member Registration QR")));
        QVERIFY(clickInDialog(app, screen, QStringLiteral("qrDialogGenerateNew")));
        const QString text = QStringLiteral("✅ QR code generated successfully!");
        QVERIFY(app.waitFor([&] { return banner->shownText() == text; }, 3000));
        QVERIFY(app.waitFor([&] { return GlassDialog::openOn(screen).size() == 1; }));
        const QString why = keptOnceTheDialogCloses(app, screen, banner, text);
        QVERIFY2(why.isEmpty(), qPrintable(why));
        QVERIFY(app.waitFor([&] { return banner->shownText().isEmpty(); }, 6000));
    }

    // The outlined Download of the library's and the hotel's code dialogs
    // keeps the side room of the buttons beside it: its icon and its last
    // letter stand clear of its border, at every width.
    void dialogDownloadKeepsItsInnerMargin_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<int>("wide");
        for (const BusinessKind kind : {BusinessKind::Library, BusinessKind::Hotel})
            for (const int wide : {1400, 420, 400})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(kind == BusinessKind::Hotel ? "hotel" : "library").arg(wide)))
                    << kind << wide;
    }
    void dialogDownloadKeepsItsInnerMargin()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(int, wide);
        AppHarness app({wide, 900});
        QrCodeScreen *screen = openWithCode(app, kind, kind == BusinessKind::Hotel ? QStringLiteral("/institute/check_existing_hotel_qr")
                                                                                   : QStringLiteral("/library/check_existing_qr1"));
        QVERIFY(screen);
        QVERIFY(app.click(QStringLiteral("qrView")));
        QVERIFY(app.waitFor([&] { return GlassDialog::openOn(screen).size() == 1; }));
        app.settle();
        auto *save = GlassDialog::openOn(screen).first()->findChild<QPushButton *>(QStringLiteral("qrDialogDownload"));
        QVERIFY(save);
        VERIFY_SEEN(save);
        const QStringList cut = TextFits::cut(save);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
        // The ink of its icon and words in its middle band (its rounded rim
        // left out): as far from either side as the style's room.
        const QImage drawn = save->grab().toImage();
        const qreal r = drawn.devicePixelRatio();
        QRect ink;
        for (int y = drawn.height() / 4; y < drawn.height() * 3 / 4; ++y)
            for (int x = int(2 * r); x < drawn.width() - int(2 * r); ++x)
                if (drawn.pixelColor(x, y).lightness() < 200)
                    ink |= QRect(int(x / r), int(y / r), 1, 1);
        QVERIFY(!ink.isEmpty());
        const int left = ink.left(), right = save->width() - 1 - ink.right();
        QVERIFY2(left >= 12 && right >= 12, qPrintable(QStringLiteral("icon %1 px from the left edge, words %2 px from the right")
                                                           .arg(left).arg(right)));
    }
};

TESSA_TEST_MAIN(TestQrCodeScreen)
#include "test_qr_code_screen.moc"
