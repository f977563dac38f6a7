// The dashboard page: its start-up sequence (account record, blocked
// redirect, consent gate), failure states, the cards, the offer button, the
// logo and the business editor, and every card of each kind filled against
// the real stand-in back end.
#include "core/clock.h"
#include "demo/demo_dashboard_records.h"
#include "demo/demo_finance.h"
#include "app_harness.h"
#include "floating_cover.h"
#include "text_fits.h"
#include "scripted_server.h"
#include "screens/dashboards/common/card_engine.h"
#include "screens/dashboards/common/dashboard_screen.h"
#include "ui/prompts/consent_dialog.h"
#include "services/auth_service.h"
#include "services/dashboard_cache_service.h"
#include "standin.h"
#include "store/record_kinds.h"
#include "store/record_store.h"
#include "test_env.h"
#include "tour.h"
#include "ui/dashboard/finance_chart.h"
#include "ui/dashboard/finance_overview.h"
#include "ui/dashboard/figures_notice.h"
#include "ui/dashboard/finance_panel.h"
#include "ui/dashboard/metric_card.h"
#include "ui/dashboard/card_grid.h"
#include "ui/dashboard/offer_button.h"
#include "ui/dashboard/welcome_card.h"
#include "ui/fees/template_picker.h"
#include "ui/glass/glass_dialog.h"
#include "ui/navigator.h"
#include "ui/placeholder_page.h"
#include "ui/shell/search_palette.h"
#include "ui/shell/search_palette_widgets.h"
#include "ui/snack_bar.h"
#include "ui/spinner.h"
#include "ui/theme.h"
#include "services/user_data_store.h"
#include "test_main.h"
#include <QScopeGuard>
#include <QToolButton>
#include <QToolTip>
#include "net/api_errors.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "business_kind_metatype.h"

namespace {

// A whole start-up (every card's call) may take seconds under a sanitizer
// on a loaded machine.
constexpr int kStartUpMs = 20000;

const QString kRecord = QStringLiteral("/institute/get_user_data1");

// The program's window (AppHarness) with a dashboard opened on it; set the
// environment up through `app` before `open`.
struct Window
{
    AppHarness app;
    QWidget &window;
    Navigator *nav;
    QPointer<DashboardScreen> screen;

    explicit Window(QSize size = {1280, 720})
        : app(size)
        , window(*app.window())
        , nav(&app.nav())
    {
    }
    void open(BusinessKind kind) { screen = static_cast<DashboardScreen *>(app.push(app.nav().host([kind] { return new DashboardScreen(DashboardConfig::of(kind)); }))); }
    bool onlyLogin() const
    {
        return nav->depth() == 1 && nav->top() && nav->top()->objectName() == QLatin1String("loginScreen");
    }
};

QString category(BusinessKind kind)
{
    switch (kind) {
    case BusinessKind::Gym: return "gym";
    case BusinessKind::Hotel: return "hotel";
    case BusinessKind::Institute: return "institute";
    case BusinessKind::Library: return "library";
    }
    return {};
}

QByteArray record(const QByteArray &extra)
{
    return R"({"success":true,"id":7,"name":"Asha Verma","email":"o@example.in","company_name":"Asha Fitness","status":"active")"
           + extra + "}";
}

// The card calls of a kind answer nothing useful; the test looks at the
// order. With `figures`, they answer what some cards of every kind read a
// figure of, and the unread count is 4: the test looks at what is kept.
void answerCards(ScriptedServer &server, BusinessKind kind, bool figures = false)
{
    const QByteArray answer = figures ? R"({"success":true,"count":3,"ticket_count":3,"present_count":3,"employee_count":3})"
                                      : R"({"success":true})";
    for (const CardDef &card : DashboardConfig::of(kind).cards)
        for (const CardCall &call : card.calls)
            server.on(call.body == CardCall::Body::Get ? "GET" : "POST", call.path, ScriptedServer::json(200, answer));
    server.on("POST", "/institute/get_unread_count1",
              ScriptedServer::json(200, figures ? R"({"success":true,"unread_count":4})" : R"({"success":true,"unread_count":0})"));
    // The month overview answers with figures: a failed one shows its failure, not the panel.
    server.on("POST", FinanceSource::of(kind).path,
              ScriptedServer::json(200, R"({"success":true,"data":{"total_income":5},"totals":{"income":5},"total_income":5})"));
}

// Signed in to a kind whose account record and cards answer.
void signedInWithCards(TestEnv &env, ScriptedServer &server, BusinessKind kind, bool figures = false)
{
    answerCards(server, kind, figures);
    server.on("POST", kRecord, ScriptedServer::json(200, record({})));
    env.setServiceHost(server.baseUrl());
    env.signIn(7, "o@example.in", category(kind), "tok");
}

// Signed in with the cards answering, the kind's dashboard opened with the
// answer to `path` held until released, and the real start-up prompts,
// whose update check and offers have nothing to show.
void openHolding(Window &w, BusinessKind kind, const QString &path, const QByteArray &answer, bool figures = false)
{
    ScriptedServer &server = w.app.server();
    signedInWithCards(w.app.env, server, kind, figures);
    ScriptedServer::Reply held = ScriptedServer::json(200, answer);
    held.held = true;
    server.on("POST", path, held);
    server.on("POST", "/institute/check_app_update", ScriptedServer::json(200, R"({"success":true,"should_update":false})"));
    server.on("POST", "/institute/special_offer", ScriptedServer::json(200, R"({"success":true,"offers":[]})"));
    DashboardScreen::setStartupPrompts(std::nullopt);
    w.open(kind);
}

// The card values kept in the signed-in user's card cache.
int cardsKept(BusinessKind kind)
{
    int n = 0;
    const DashboardConfig &config = DashboardConfig::of(kind);
    for (const CardDef &card : config.cards)
        n += DashboardCacheService::read("7", config.cachePrefix + card.key) ? 1 : 0;
    return n;
}

// The cards that draw a value (not the placeholder, nor the dash of a failure).
int cardsDrawn(const DashboardScreen *screen)
{
    int n = 0;
    for (const CardDef &card : screen->config().cards)
        if (const MetricCard *view = screen->cardView(card.key))
            n += !view->displayedText().isEmpty() && view->displayedText() != QStringLiteral("—") ? 1 : 0;
    return n;
}

// Every card of `kind` in the signed-in user's card cache, fetched a minute
// past the kind's staleness threshold.
void keepStaleCards(BusinessKind kind)
{
    const QDateTime now = Clock::now();
    const DashboardConfig &config = DashboardConfig::of(kind);
    for (const CardDef &card : config.cards) {
        QJsonObject data{{"count", 4}, {"amount", 1200}, {"value", 900}, {"hasQr", false}};
        if (card.period == CardPeriod::Month)
            data.insert("month", CardEngine::monthKey(now));
        if (card.period == CardPeriod::Day)
            data.insert("date", CardEngine::dayKey(now));
        DashboardCacheService::write("7", config.cachePrefix + card.key, data, now.addMSecs(-config.staleThresholdMs - 60000));
    }
}

// The dashboard opened with its cards stale: true once the prompt shows,
// its slot open and the page's entrance over.
bool openWithStalePrompt(Window &w, BusinessKind kind)
{
    signedInWithCards(w.app.env, w.app.server(), kind);
    keepStaleCards(kind);
    DashboardScreen::setStartupPrompts(std::nullopt);
    w.open(kind);
    if (!waitUntil([&] { return w.screen->stalePromptBanner() && w.screen->stalePromptBanner()->isVisible(); }, kStartUpMs)
        || !waitUntil([&] { return !w.screen->findChild<QWidget *>(QStringLiteral("crossFade")); }, kStartUpMs))
        return false;
    w.app.advance(500); // its slot opened
    w.app.settle();
    return true;
}

int cardCalls(const ScriptedServer &server)
{
    QSet<QString> paths;
    for (BusinessKind kind : BusinessKinds::all())
        for (const CardDef &card : DashboardConfig::of(kind).cards)
            for (const CardCall &call : card.calls)
                paths.insert(call.path);
    int n = 0;
    for (const auto &r : server.requests())
        n += paths.contains(r.path) ? 1 : 0;
    return n;
}
// Where a widget moved to once another one was shown.
struct MovesAfter : QObject
{
    MovesAfter(QWidget *watched, QWidget *shown)
        : m_shown(shown)
    {
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Move && m_shown->isVisible())
            seen.append(static_cast<QWidget *>(watched)->pos());
        return false;
    }
    QList<QPoint> seen;

private:
    QPointer<QWidget> m_shown;
};
} // namespace

// The dashboard of `kind` at rest (its placeholders' fade over the cards
// ended), then offline with its banner showing.
bool offlineAtRest(Window &w, BusinessKind kind)
{
    signedInWithCards(w.app.env, w.app.server(), kind);
    w.open(kind);
    auto *welcome = w.screen->findChild<QWidget *>(QStringLiteral("welcome"));
    auto *banner = w.screen->findChild<QWidget *>(QStringLiteral("noInternetBanner"));
    if (!welcome || !banner || !waitUntil([&] { return welcome->isVisible() && w.screen->engine()->cardsReady(); }, kStartUpMs)
        || !waitUntil([&] { return !w.screen->findChild<QWidget *>(QStringLiteral("crossFade")); }, kStartUpMs))
        return false;
    w.app.env.connectivity.set({NetworkKind::None});
    if (!waitUntil([&] { return banner->isVisible(); }, kStartUpMs))
        return false;
    TestTime::settle();
    return true;
}

class TestDashboardScreen : public QObject
{
    Q_OBJECT
private slots:
    void init() { DashboardScreen::setStartupPrompts(DashboardScreen::StartupPrompts([](DashboardScreen *) -> QCoro::Task<> { co_return; })); }
    void cleanup()
    {
        DashboardScreen::setConsentAsker({});
        DashboardScreen::setStartupPrompts(std::nullopt);
    }

    void consentGate_data()
    {
        QTest::addColumn<QList<bool>>("answers"); // what the person chooses, in turn
        QTest::addColumn<int>("saveStatus");      // 0: the save never answers; 1: refused; 2: not JSON
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QStringList>("said");    // the failures the dialog showed
        QTest::newRow("accept") << QList<bool>{true} << 200 << "ready" << QStringList{};
        QTest::newRow("decline signs out") << QList<bool>{false} << 200 << "login" << QStringList{};
        QTest::newRow("save refused with 401") << QList<bool>{true} << 401 << "login"
                                               << QStringList{"Session expired. Please login again."};
        QTest::newRow("save times out, asked again, declined")
            << QList<bool>{true, false} << 0 << "login"
            << QStringList{"Request timed out. Please check your internet and try again."};
        QTest::newRow("save fails with 500, then accepted")
            << QList<bool>{true, true} << 500 << "ready"
            << QStringList{"Could not save your consent (error 500). Please try again."};
        QTest::newRow("save refused by the answer, then accepted")
            << QList<bool>{true, true} << 1 << "ready" << QStringList{"Consent store is busy"};
        QTest::newRow("save answers no JSON, then accepted")
            << QList<bool>{true, true} << 2 << "ready"
            << QStringList{"Something went wrong. Please check your internet and try again."};
    }
    void consentGate()
    {
        QFETCH(QList<bool>, answers);
        QFETCH(int, saveStatus);
        QFETCH(QString, outcome);
        QFETCH(QStringList, said);
        QStringList shown;
        // Shortened time limits only where a save is meant to time out.
        Window w;
        TestEnv &env = w.app.env;
        ScriptedServer &server = w.app.server();
        answerCards(server, BusinessKind::Gym, true);
        int saves = 0;
        server.on("POST", kRecord, [&](const ScriptedServer::Request &r) {
            if (r.form().queryItemValue("action") != QLatin1String("save_consent"))
                return ScriptedServer::json(200, record(R"(,"consent":false)"));
            ++saves;
            if (saveStatus == 0 && saves == 1) {
                ScriptedServer::Reply silent;
                silent.silent = true;
                return silent;
            }
            if (saveStatus == 500 && saves == 1)
                return ScriptedServer::json(500, "{}");
            if (saveStatus == 1 && saves == 1)
                return ScriptedServer::json(200, R"({"success":false,"error":"Consent store is busy"})");
            if (saveStatus == 2 && saves == 1)
                return ScriptedServer::Reply{200, "<html>busy</html>", "text/html", {}, false};
            if (saveStatus == 401)
                return ScriptedServer::json(401, R"({"success":false})");
            return ScriptedServer::json(200, R"({"success":true})");
        });
        env.signIn(7, "o@example.in", "gym", "tok");
        DashboardCacheService::write("7", "members", {{"count", 3}}, QDateTime::currentDateTime());
        int asked = 0;
        // As the dialog does: "agree" saves, and a failed save leaves it open
        // for the next choice; "decline" closes it.
        DashboardScreen::setConsentAsker([&](QWidget *, DashboardScreen::ConsentSubmit submit) -> QCoro::Task<bool> {
            while (asked < answers.size()) {
                if (!answers.at(asked++))
                    co_return false;
                const std::optional<QString> failure = co_await submit();
                if (!failure)
                    co_return true;
                shown << *failure;
            }
            co_return false;
        });
        w.open(BusinessKind::Gym);
        if (outcome == QLatin1String("ready")) {
            QVERIFY(waitUntil([&] { return w.screen && w.screen->engine()->cardsReady(); }, kStartUpMs));
            QCOMPARE(w.screen->stage(), DashboardScreen::Stage::Ready);
            TestTime::settle();
            // What the card calls asked with the record brought is kept once the consent is in.
            QVERIFY(cardsKept(BusinessKind::Gym) > 1);
            QVERIFY(cardsDrawn(w.screen) > 1);
            const auto save = server.requestsTo(kRecord).last().form();
            QCOMPARE(save.queryItemValue("consent_terms"), QStringLiteral("1"));
            QCOMPARE(save.queryItemValue("consent_privacy"), QStringLiteral("1"));
            QCOMPARE(save.queryItemValue("user_id"), QStringLiteral("7"));
        } else {
            QVERIFY(waitUntil([&] { return w.onlyLogin(); }));
            QVERIFY(!AuthService::getCurrentUser());
            // The card calls went out with the record; nothing they brought is kept.
            TestTime::settle();
            QVERIFY(!DashboardCacheService::read("7", "members"));
            QCOMPARE(cardsKept(BusinessKind::Gym), 0);
        }
        QCOMPARE(asked, int(answers.size()));
        QCOMPARE(shown, said);
    }

    // A new account on the stand-in has answered no consent yet: its record
    // says so, the real dialog asks, and once agreed the next start asks no more.
    void newAccountIsAskedForConsent()
    {
        Window w;
        TestEnv &env = w.app.env;
        StandIn standIn;
        env.setServiceHost(standIn.backend->baseUrl());
        const qint64 id = standIn.addAccount("new@gym.test", "gym");
        auto &records = standIn.backend->records();
        for (const tessa::backend::Record &r : records.list(id, tessa::backend::RecordKinds::consent))
            QVERIFY(records.remove(id, r.id)); // as registration leaves it
        QVERIFY(standIn.signIn("new@gym.test"));
        w.open(BusinessKind::Gym);
        QVERIFY(waitUntil([&] { return w.window.findChild<ConsentDialog *>() != nullptr; }, kStartUpMs));
        QCOMPARE(w.screen->stage(), DashboardScreen::Stage::ConsentPending);
        auto *dialog = w.window.findChild<ConsentDialog *>();
        dialog->setTermsAccepted(true);
        dialog->setPrivacyAccepted(true);
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("agreeButton")), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return w.screen->stage() == DashboardScreen::Stage::Ready; }, kStartUpMs));
        QVERIFY(!w.window.findChild<ConsentDialog *>() || !w.window.findChild<ConsentDialog *>()->isVisible());
        QCOMPARE(records.list(id, tessa::backend::RecordKinds::consent).size(), 1);

        QPointer<DashboardScreen> again = new DashboardScreen(DashboardConfig::of(BusinessKind::Gym));
        w.nav->resetTo(again);
        QVERIFY(waitUntil([&] { return again && again->stage() == DashboardScreen::Stage::Ready; }, kStartUpMs));
        QVERIFY(!w.window.findChild<ConsentDialog *>() || !w.window.findChild<ConsentDialog *>()->isVisible());
    }

    // Nothing of the business loads while the consent dialog is open.
    void consentDialogHoldsEverything()
    {
        Window w;
        TestEnv &env = w.app.env;
        ScriptedServer &server = w.app.server();
        answerCards(server, BusinessKind::Hotel, true);
        server.on("POST", kRecord, ScriptedServer::json(200, record(R"(,"consent":"0")")));
        env.signIn(7, "o@example.in", "hotel", "tok");
        w.open(BusinessKind::Hotel);
        QVERIFY(waitUntil([&] { return w.window.findChild<ConsentDialog *>() != nullptr; }));
        QCOMPARE(w.screen->stage(), DashboardScreen::Stage::ConsentPending);
        // The overview, the cards and the unread count went out with the
        // record; their figures wait for the consent, and nothing is kept.
        QVERIFY(waitUntil([&] {
            return !server.requestsTo(FinanceSource::of(BusinessKind::Hotel).path).isEmpty() && cardCalls(server) > 0
                   && !server.requestsTo("/institute/get_unread_count1").isEmpty();
        }));
        TestTime::settle();
        QVERIFY(w.screen->isOverviewLoading());
        QVERIFY(!w.screen->findChild<QWidget *>(QStringLiteral("financial"))->isVisible());
        QCOMPARE(cardsDrawn(w.screen), 0);
        QCOMPARE(cardsKept(BusinessKind::Hotel), 0);
        QCOMPARE(w.screen->badgeCount(), 0);
    }

    void blockedRedirect_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::newRow("gym") << BusinessKind::Gym;
        QTest::newRow("library") << BusinessKind::Library;
    }
    void blockedRedirect()
    {
        QFETCH(BusinessKind, kind);
        Window w;
        TestEnv &env = w.app.env;
        ScriptedServer &server = w.app.server();
        answerCards(server, kind, true);
        server.on("POST", kRecord, ScriptedServer::json(200, R"({"success":true,"name":"Asha","status":" Blocked "})"));
        server.on("POST", "/institute/blocked_screen", ScriptedServer::json(200, R"({"success":true,"blocked":true,"reason":null})"));
        env.signIn(7, "o@example.in", category(kind), "tok");
        w.open(kind);
        QVERIFY(waitUntil([&] { return !w.screen; }));
        QCOMPARE(w.nav->depth(), 1);
        QCOMPARE(w.nav->top()->objectName(), QStringLiteral("blockedScreen"));
        TestTime::settle();
        QCOMPARE(cardsKept(kind), 0);
        // The blocked account's record is not kept.
        QVERIFY(!UserDataStore::instance().getUserData());
    }

    // A user without a name is greeted as "User" until a record names them.
    void unnamedUserGreetedAsUser()
    {
        Window w;
        TestEnv &env = w.app.env;
        ScriptedServer &server = w.app.server();
        answerCards(server, BusinessKind::Gym);
        server.on("POST", kRecord, ScriptedServer::json(200, R"({"success":true,"id":7,"email":"o@example.in","status":"active"})"));
        env.signIn(7, "o@example.in", "gym", "tok");
        User nameless = *AuthService::getCurrentUser();
        nameless.name.reset();
        await(AuthService::saveUser(nameless));
        w.open(BusinessKind::Gym);
        QLabel *name = nullptr;
        QVERIFY(waitUntil([&] {
            name = w.window.findChild<QLabel *>(QStringLiteral("welcomeName"));
            return name && name->isVisible() && !name->text().isEmpty();
        }, kStartUpMs));
        QCOMPARE(name->text(), QStringLiteral("User"));
    }

    // A failed account check loads no business figures and offers a retry.
    void recordFailureOffersRetry()
    {
        Window w;
        TestEnv &env = w.app.env;
        ScriptedServer &server = w.app.server();
        answerCards(server, BusinessKind::Institute, true);
        bool good = false;
        server.on("POST", kRecord, [&](const ScriptedServer::Request &) {
            return good ? ScriptedServer::json(200, record({})) : ScriptedServer::json(500, R"({"success":false})");
        });
        env.signIn(7, "o@example.in", "institute", "tok");
        w.open(BusinessKind::Institute);
        QVERIFY(waitUntil([&] { return w.screen->stage() == DashboardScreen::Stage::RecordFailed; }));
        TestTime::settle();
        QCOMPARE(cardsKept(BusinessKind::Institute), 0);
        QCOMPARE(cardsDrawn(w.screen), 0);
        QPushButton *retry = nullptr;
        QVERIFY(waitUntil([&] {
            retry = w.screen->findChild<QPushButton *>("retry");
            return retry && retry->isVisible();
        }));
        good = true;
        retry->click();
        QVERIFY(waitUntil([&] { return w.screen->engine()->cardsReady() && cardCalls(server) > 0; }, kStartUpMs));
        QCOMPARE(w.screen->stage(), DashboardScreen::Stage::Ready);
        TestTime::settle();
        QVERIFY(cardsKept(BusinessKind::Institute) > 1);
        QVERIFY(cardsDrawn(w.screen) > 1);
    }

    void recordRefusedEndsSession_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<int>("status");
        QTest::newRow("gym 401") << BusinessKind::Gym << 401;
        QTest::newRow("institute 401") << BusinessKind::Institute << 401;
        QTest::newRow("hotel 403") << BusinessKind::Hotel << 403;
        QTest::newRow("library 401") << BusinessKind::Library << 401;
    }
    void recordRefusedEndsSession()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(int, status);
        Window w;
        TestEnv &env = w.app.env;
        ScriptedServer &server = w.app.server();
        answerCards(server, kind, true);
        server.on("POST", kRecord, ScriptedServer::json(status, R"({"success":false})"));
        env.signIn(7, "o@example.in", category(kind), "tok");
        w.open(kind);
        QVERIFY(waitUntil([&] { return w.onlyLogin(); }));
        QVERIFY(!AuthService::getCurrentUser());
        TestTime::settle();
        QCOMPARE(cardsKept(kind), 0);
    }

    void qrDialogPlaceholder()
    {
        Window w;
        TestEnv &env = w.app.env;
        ScriptedServer &server = w.app.server();
        answerCards(server, BusinessKind::Hotel);
        server.on("POST", "/institute/check_existing_hotel_qr",
                  ScriptedServer::json(200, R"({"success":true,"has_qr":true,"qr_data":"bm90IGFuIGltYWdl"})"));
        server.on("POST", kRecord, ScriptedServer::json(200, record({})));
        env.signIn(7, "o@example.in", "hotel", "tok");
        w.open(BusinessKind::Hotel);
        QVERIFY(waitUntil([&] { return w.screen->engine()->fetchedAt("qrCode").has_value(); }));
        w.screen->viewQrCode();
        const auto dialogs = GlassDialog::openOn(w.screen);
        QCOMPARE(dialogs.size(), 1);
        auto *image = dialogs.first()->findChild<QLabel *>("qrImage");
        QVERIFY(image);
        QVERIFY(image->property("placeholder").toBool());
        QVERIFY(image->text().contains("QR code could not be displayed"));
        VERIFY_SEEN_SOON(image);
        QVERIFY(DashboardScreen::qrPixmap("bm90IGFuIGltYWdl").isNull());
        QVERIFY(DashboardScreen::qrPixmap("***").isNull());
    }

    // The QR dialog: one title in its band, a cross that closes it, and
    // each kind's buttons.
    void qrDialogLook_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("gym") << BusinessKind::Gym << "/institute/check_existing_gym_qr" << "Member Registration QR Code"
                             << QStringList{"Close"};
        QTest::newRow("hotel") << BusinessKind::Hotel << "/institute/check_existing_hotel_qr" << "Hotel Advance Booking QR Code"
                               << QStringList{"Close", "Download QR"};
        QTest::newRow("library") << BusinessKind::Library << "" << "Library Member Registration QR Code"
                                 << QStringList{"Close"};
    }
    void qrDialogLook()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, title);
        QFETCH(QStringList, buttons);
        Window w;
        TestEnv &env = w.app.env;
        ScriptedServer &server = w.app.server();
        signedInWithCards(env, server, kind);
        w.open(kind);
        QVERIFY(waitUntil([&] { return w.screen->engine()->cardsReady(); }, kStartUpMs));
        QByteArray png;
        {
            QImage code(64, 64, QImage::Format_RGB32);
            code.fill(Qt::black);
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            code.save(&buffer, "PNG");
        }
        w.screen->showQrDialog(QString::fromLatin1(png.toBase64()));
        const auto dialogs = GlassDialog::openOn(w.screen);
        QCOMPARE(dialogs.size(), 1);
        GlassDialog *dialog = dialogs.first();
        QVERIFY(!dialog->findChild<QLabel *>("glassDialogTitle"));
        QStringList titles;
        for (auto *l : dialog->findChildren<QLabel *>())
            if (l->text() == title)
                titles << l->text();
        QCOMPARE(titles.size(), 1);
        auto *image = dialog->findChild<QLabel *>("qrImage");
        QVERIFY(!image->property("placeholder").toBool());
        QStringList shown;
        for (auto *b : dialog->findChildren<QPushButton *>())
            shown << b->text();
        QCOMPARE(shown, buttons);
        QPointer<GlassDialog> guard(dialog);
        QTest::mouseClick(dialog->findChild<QToolButton *>("qrCross"), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return guard.isNull() || !guard->isVisible(); }));
    }

    // The shared metric card shows the engine's value; an action opens its
    // screen and the card reloads quietly when that screen closes.
    void cardViewWired()
    {
        Window w;
        TestEnv &env = w.app.env;
        ScriptedServer &server = w.app.server();
        answerCards(server, BusinessKind::Gym);
        int members = 3;
        server.on("POST", "/institute/showgymmembers_api1", [&](const ScriptedServer::Request &) {
            QByteArray list = "[";
            for (int i = 0; i < members; ++i)
                list += (i ? ",{}" : "{}");
            return ScriptedServer::json(200, R"({"success":true,"members":)" + list + "]}");
        });
        server.on("POST", kRecord, ScriptedServer::json(200, record({})));
        env.signIn(7, "o@example.in", "gym", "tok");
        w.open(BusinessKind::Gym);
        MetricCard *card = w.screen->cardView("members");
        QVERIFY(card);
        QVERIFY(waitUntil([&] { return card->status().hasValue && !card->isCounting(); }));
        QCOMPARE(card->displayedText(), QStringLiteral("3"));
        QCOMPARE(card->params().title, QStringLiteral("Total Gym Members"));
        QCOMPARE(card->params().caption.value_or(QString()), QStringLiteral("Active gym members registered"));
        QVERIFY(card->status().fetchedLabel.startsWith("Updated"));
        const auto actions = card->params().actions;
        QCOMPARE(actions.size(), 2);
        QCOMPARE(actions[1].label, QStringLiteral("View"));
        members = 5;
        actions[1].onTap();
        QCOMPARE(w.nav->depth(), 2);
        const int before = int(server.requestsTo("/institute/showgymmembers_api1").size());
        w.nav->pop();
        QVERIFY(waitUntil([&] { return card->displayedText() == QStringLiteral("5") && !card->isCounting(); }));
        QCOMPARE(server.requestsTo("/institute/showgymmembers_api1").size(), before + 1);
        // The card's own refresh button asks the engine for that card.
        members = 8;
        emit card->refreshRequested("members");
        QVERIFY(waitUntil([&] { return card->displayedText() == QStringLiteral("8") && !card->isCounting(); }));
    }

    // The institute refreshes only the cards whose screens change them.
    void instituteRefreshesItsOwnCards_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("refreshed");
        QTest::newRow("receipts") << "receipts" << true;
        QTest::newRow("schedule") << "schedule" << true;
        QTest::newRow("students") << "students" << false;
        QTest::newRow("due fees") << "pendingFees" << false;
    }
    void instituteRefreshesItsOwnCards()
    {
        QFETCH(QString, key);
        QFETCH(bool, refreshed);
        Window w;
        TestEnv &env = w.app.env;
        ScriptedServer &server = w.app.server();
        signedInWithCards(env, server, BusinessKind::Institute);
        w.open(BusinessKind::Institute);
        MetricCard *card = nullptr;
        QVERIFY(waitUntil([&] {
            card = w.screen->cardView(key);
            return card && w.screen->engine()->cardsReady() && !w.screen->engine()->isLoading(key);
        }, kStartUpMs));
        const auto actions = card->params().actions;
        QVERIFY(!actions.isEmpty());
        actions.first().onTap();
        QCOMPARE(w.nav->depth(), 2);
        w.nav->pop();
        QCOMPARE(w.screen->engine()->isLoading(key), refreshed);
    }

    // The offer button's dot follows the offers list of the last good load.
    // After the account record, the month overview, the unread count, every
    // card and the update check go out together: with the overview's answer
    // held back, all the others are asked and answered; its popup and the
    // cards' end still come after it.
    void callsGoOutTogether_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("overview");
        QTest::newRow("gym") << BusinessKind::Gym << QStringLiteral("/institute/gym_profitloss_api1");
        QTest::newRow("hotel") << BusinessKind::Hotel << QStringLiteral("/institute/hotel_profit_loss_mobile1");
        QTest::newRow("institute") << BusinessKind::Institute << QStringLiteral("/institute/get_profitloss_summary");
        QTest::newRow("library") << BusinessKind::Library << QStringLiteral("/institute/library_profit_loss_api1");
    }
    void callsGoOutTogether()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, overview);
        Window w;
        ScriptedServer &server = w.app.server();
        openHolding(w, kind, overview, R"({"success":true})");
        QSet<QString> paths{QStringLiteral("/institute/get_unread_count1"), QStringLiteral("/institute/check_app_update"),
                            QStringLiteral("/institute/special_offer")};
        // A card's later calls are asked only when the one before fails.
        for (const CardDef &card : DashboardConfig::of(kind).cards)
            paths.insert(card.calls.first().path);
        paths.remove(overview);
        const auto allAsked = [&] {
            for (const QString &path : std::as_const(paths))
                if (server.requestsTo(path).isEmpty())
                    return false;
            return true;
        };
        const bool asked = waitUntil([&] { return !server.requestsTo(overview).isEmpty() && allAsked(); }, kStartUpMs);
        for (const QString &path : std::as_const(paths))
            if (server.requestsTo(path).isEmpty())
                qWarning() << "not asked:" << path;
        QVERIFY(asked);
        // The prompts wait for the overview; their calls did not, and the
        // prompts take what those calls brought.
        QVERIFY(server.release(overview));
        QVERIFY(waitUntil([&] { return w.screen->engine()->cardsReady() && !w.screen->isOverviewLoading(); }, kStartUpMs));
        TestTime::settle();
        QCOMPARE(server.requestsTo("/institute/check_app_update").size(), 1);
        QCOMPARE(server.requestsTo("/institute/special_offer").size(), 1);
    }

    // The month overview, the cards, the unread count and the prompts' calls
    // need only the signed-in id: they go out with the account record. What
    // they bring stays under its placeholders, and is not kept, until the
    // record came; then it is shown and kept without being asked again.
    void askedWithTheRecord_data() { callsGoOutTogether_data(); }
    void askedWithTheRecord()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, overview);
        Window w;
        ScriptedServer &server = w.app.server();
        openHolding(w, kind, kRecord, record({}), true);
        // Each path and how many calls go to it (some cards share one).
        QMap<QString, int> early{{kRecord, 1}, {overview, 1}, {QStringLiteral("/institute/get_unread_count1"), 1},
                                 {QStringLiteral("/institute/check_app_update"), 1}, {QStringLiteral("/institute/special_offer"), 1}};
        for (const CardDef &card : DashboardConfig::of(kind).cards)
            ++early[card.calls.first().path];
        const auto allAsked = [&] {
            for (auto it = early.cbegin(); it != early.cend(); ++it)
                if (server.requestsTo(it.key()).size() < it.value())
                    return false;
            return true;
        };
        QVERIFY(waitUntil(allAsked, kStartUpMs));
        TestTime::settle();
        QVERIFY(w.screen->isOverviewLoading());
        auto *placeholder = w.screen->findChild<QWidget *>(QStringLiteral("financial-skeleton"));
        auto *panel = w.screen->findChild<QWidget *>(QStringLiteral("financial"));
        QVERIFY(placeholder && panel);
        QVERIFY(placeholder->isVisible());
        QVERIFY(!panel->isVisible());
        QCOMPARE(cardsDrawn(w.screen), 0);
        QCOMPARE(cardsKept(kind), 0);
        QCOMPARE(w.screen->badgeCount(), 0);
        const int asked = cardCalls(server);
        // The overview, answered while the record was held, is shown before
        // any card answered meanwhile is drawn.
        QList<bool> overviewShownAtCard;
        connect(w.screen->engine(), &CardEngine::cardChanged, w.screen,
                [&](const QString &) { overviewShownAtCard.append(panel->isVisible() && !placeholder->isVisible()); });
        QVERIFY(server.release(kRecord));
        QVERIFY(waitUntil([&] { return w.screen->engine()->cardsReady() && !w.screen->isOverviewLoading() && panel->isVisible(); },
                          kStartUpMs));
        TestTime::settle();
        QVERIFY(!overviewShownAtCard.isEmpty());
        QVERIFY2(!overviewShownAtCard.contains(false), "a card was drawn before the overview");
        QVERIFY(cardsDrawn(w.screen) > 1);
        QCOMPARE(cardsKept(kind), cardsDrawn(w.screen));
        QCOMPARE(w.screen->badgeCount(), 4);
        // Each call once: those asked with the record were taken, not asked again.
        QCOMPARE(cardCalls(server), asked);
        for (auto it = early.cbegin(); it != early.cend(); ++it)
            QCOMPARE(server.requestsTo(it.key()).size(), it.value());
        // A load gone well holds no parts of a failure notice nor of the offline banner.
        QVERIFY(panel->findChild<FiguresNotice *>()->findChildren<QWidget *>().isEmpty());
        QVERIFY(w.screen->findChild<QWidget *>(QStringLiteral("noInternetBanner"))->findChildren<QWidget *>().isEmpty());
    }

    // The start-up's popups wait for the sections still fading in: a popup
    // over them would hide the figures as they come.
    void promptsAfterTheFades()
    {
        Window w;
        Timing::setScale(1.0); // the fades at their own length, on virtual time
        ScriptedServer &server = w.app.server();
        signedInWithCards(w.app.env, server, BusinessKind::Gym);
        qint64 promptsAt = -1;
        bool fading = true;
        DashboardScreen::setStartupPrompts(DashboardScreen::StartupPrompts([&](DashboardScreen *s) -> QCoro::Task<> {
            promptsAt = Timing::virtualNow();
            fading = !s->findChildren<QWidget *>(QStringLiteral("crossFade")).isEmpty();
            co_return;
        }));
        w.open(BusinessKind::Gym);
        QVERIFY(TestTime::waitFor([&] { return w.screen && !w.screen->findChildren<QWidget *>(QStringLiteral("crossFade")).isEmpty(); },
                                  kStartUpMs, TestTime::Check::EveryEvent));
        const qint64 fadeFrom = Timing::virtualNow();
        QCOMPARE(promptsAt, -1);
        QVERIFY(waitUntil([&] { return promptsAt >= 0; }, kStartUpMs));
        QVERIFY(!fading);
        QVERIFY(promptsAt - fadeFrom >= 450);
        QVERIFY(!w.screen->isOverviewLoading());
    }

    void offerDot_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("dot");
        QTest::newRow("offers") << 200 << QByteArray(R"({"success":true,"offers":[{"title":"Festive","description":"20% off"}]})") << true;
        QTest::newRow("empty list") << 200 << QByteArray(R"({"success":true,"offers":[]})") << false;
        QTest::newRow("refused: quiet, still signed in") << 401 << QByteArray(R"({"success":false})") << false;
    }
    void offerDot()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(bool, dot);
        Window w;
        TestEnv &env = w.app.env;
        ScriptedServer &server = w.app.server();
        answerCards(server, BusinessKind::Library);
        server.on("POST", kRecord, ScriptedServer::json(200, record({})));
        server.on("POST", "/institute/special_offer", [&](const ScriptedServer::Request &) { return ScriptedServer::json(status, answer); });
        env.signIn(7, "o@example.in", "library", "tok");
        bool loaded = false;
        DashboardScreen::setStartupPrompts(DashboardScreen::StartupPrompts([&](DashboardScreen *s) -> QCoro::Task<> {
            co_await s->loadSpecialOffers(false);
            loaded = true;
        }));
        w.open(BusinessKind::Library);
        QVERIFY(w.screen->offerButton() && w.screen->offerButton()->isVisible());
        QVERIFY(!w.screen->offerButton()->hasDot());
        QVERIFY(waitUntil([&] { return loaded; }));
        QCOMPARE(w.screen->offerButton()->hasDot(), dot);
        QCOMPARE(w.screen->hasSpecialOffers(), dot);
        QVERIFY(AuthService::getCurrentUser());
        QCOMPARE(w.nav->depth(), 1);
    }

    // Back from the offers screen the list is loaded again: the dot goes
    // when the offers are gone.
    void offerDotAfterOffersScreen()
    {
        Window w;
        TestEnv &env = w.app.env;
        ScriptedServer &server = w.app.server();
        answerCards(server, BusinessKind::Gym);
        server.on("POST", kRecord, ScriptedServer::json(200, record({})));
        QByteArray answer = R"({"success":true,"offers":[{"title":"Festive"}]})";
        server.on("POST", "/institute/special_offer", [&](const ScriptedServer::Request &) { return ScriptedServer::json(200, answer); });
        env.signIn(7, "o@example.in", "gym", "tok");
        DashboardScreen::setStartupPrompts(DashboardScreen::StartupPrompts(
            [](DashboardScreen *s) -> QCoro::Task<> { co_await s->loadSpecialOffers(false); }));
        w.open(BusinessKind::Gym);
        QVERIFY(waitUntil([&] { return w.screen->offerButton()->hasDot(); }));
        QTest::mouseClick(w.screen->offerButton(), Qt::LeftButton);
        QCOMPARE(w.nav->depth(), 2);
        QCOMPARE(w.nav->top()->objectName(), QStringLiteral("SpecialOfferScreen"));
        answer = R"({"success":true,"offers":[]})";
        w.nav->pop();
        QVERIFY(waitUntil([&] { return !w.screen->offerButton()->hasDot(); }));
    }

    // The update prompt comes first; the offers popup follows once the update
    // screen the user chose is closed again.
    void offersFollowTheUpdateScreen()
    {
        Window w;
        TestEnv &env = w.app.env;
        ScriptedServer &server = w.app.server();
        answerCards(server, BusinessKind::Hotel);
        server.on("POST", kRecord, ScriptedServer::json(200, record({})));
        const QJsonObject update{{"success", true}, {"should_update", true}, {"force_update", false},
                                 {"update_url", "https://dl.example.com/setup.exe"}, {"latest_version", "99.0.0"}};
        server.on("POST", "/institute/check_app_update", ScriptedServer::json(200, QJsonDocument(update).toJson()));
        server.on("POST", "/institute/special_offer",
                  ScriptedServer::json(200, R"({"success":true,"offers":[{"title":"Festive","description":"20% off"}]})"));
        env.signIn(7, "o@example.in", "hotel", "tok");
        DashboardScreen::setStartupPrompts(std::nullopt);
        w.open(BusinessKind::Hotel);
        QPushButton *updateNow = nullptr;
        QVERIFY(waitUntil([&] {
            updateNow = w.window.findChild<QPushButton *>("updateNowButton");
            return updateNow && updateNow->isVisible() && !updateNow->rect().isEmpty();
        }));
        QVERIFY(!w.window.findChild<QWidget *>("specialOfferPopup"));
        QTest::mouseClick(updateNow, Qt::LeftButton);
        QVERIFY(waitUntil([&] { return w.nav->depth() == 2; }));
        QCOMPARE(w.nav->top()->objectName(), QStringLiteral("AppUpdateScreen"));
        QVERIFY(!w.window.findChild<QWidget *>("specialOfferPopup"));
        w.nav->pop();
        QVERIFY(waitUntil([&] {
            auto *popup = w.window.findChild<QWidget *>("specialOfferPopup");
            return popup && popup->isVisible();
        }));
        QVERIFY(w.screen->offerButton()->hasDot());
        // The list asked with the page's first calls is the one shown.
        QCOMPARE(server.requestsTo("/institute/special_offer").size(), 1);
    }

    // A required update holds: the program started again within 12 hours (a
    // new dashboard over the same stored preferences) asks again and shows
    // the required prompt again, not the dashboard alone.
    void requiredUpdateHoldsAcrossStarts()
    {
        Window w;
        ScriptedServer &server = w.app.server();
        signedInWithCards(w.app.env, server, BusinessKind::Library);
        const QJsonObject update{{"success", true}, {"should_update", true}, {"force_update", true},
                                 {"update_url", "https://dl.example.com/setup.exe"}, {"latest_version", "99.0.0"}};
        server.on("POST", "/institute/check_app_update", ScriptedServer::json(200, QJsonDocument(update).toJson()));
        server.on("POST", "/institute/special_offer", ScriptedServer::json(200, R"({"success":true,"offers":[]})"));
        DashboardScreen::setStartupPrompts(std::nullopt);
        const auto requiredPrompt = [&] {
            auto *popup = w.window.findChild<QWidget *>("appUpdatePopup");
            return popup && popup->isVisible() && popup->findChild<QWidget *>("requiredWarning")
                && !popup->findChild<QWidget *>("maybeLaterButton");
        };
        for (int start = 1; start <= 2; ++start) {
            const qsizetype asked = server.requestsTo("/institute/check_app_update").size();
            if (start == 1)
                w.open(BusinessKind::Library);
            else
                w.screen = static_cast<DashboardScreen *>(
                    w.app.resetTo(w.nav->host([] { return new DashboardScreen(DashboardConfig::of(BusinessKind::Library)); })));
            QVERIFY2(waitUntil(requiredPrompt, kStartUpMs), qPrintable(QStringLiteral("start %1").arg(start)));
            QCOMPARE(server.requestsTo("/institute/check_app_update").size(), asked + 1); // the dashboard's own check
            QTest::mouseClick(w.window.findChild<QPushButton *>("updateNowButton"), Qt::LeftButton);
            QVERIFY(waitUntil([&] { return w.nav->top()->objectName() == QLatin1String("AppUpdateScreen"); }));
        }
    }

    // A receipt design saved through the gym dashboard's palette is the one
    // the palette's picker marks when it is opened again (the stand-in keeps it).
    void paletteMarksTheSavedTemplate()
    {
        Window w;
        TestEnv &env = w.app.env;
        StandIn standIn;
        env.setServiceHost(standIn.backend->baseUrl());
        const QString email = QStringLiteral("gym@demo.tessarivolund.test");
        standIn.addAccount(email, "gym");
        QVERIFY(standIn.signIn(email));
        w.open(BusinessKind::Gym);
        QVERIFY(waitUntil([&] { return w.screen->stage() == DashboardScreen::Stage::Ready; }, kStartUpMs));
        auto openPicker = [&]() -> ChangeFeesTemplateScreen * {
            w.screen->openGlobalSearch();
            auto *palette = qobject_cast<SearchPaletteScreen *>(w.nav->top());
            if (!palette)
                return nullptr;
            QTest::keyClicks(palette->searchField(), "Change Fees Template");
            for (auto *card : palette->findChildren<SearchResultCard *>())
                if (card->title() == "Change Fees Template" && !card->isHidden()) {
                    QTest::mouseClick(card, Qt::LeftButton);
                    break;
                }
            if (!waitUntil([&] { return w.nav->top()->objectName() == "TemplateSelectionScreen"; }))
                return nullptr;
            return qobject_cast<ChangeFeesTemplateScreen *>(w.nav->top());
        };
        QPointer<ChangeFeesTemplateScreen> picker = openPicker();
        QVERIFY(picker);
        QCOMPARE(picker->selectedTemplate(), 1);
        QVERIFY(picker->tiles().at(0)->isChecked());
        // A tap saves the design, and the picker closes back to the dashboard.
        QTest::mouseClick(picker->tiles().at(1), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return picker.isNull() && w.nav->top() == w.screen.data(); }));
        // Once the account record has been asked for again.
        QVERIFY(waitUntil([&] {
            const std::optional<UserData> stored = UserDataStore::instance().getUserData();
            return stored && stored->selectedTemplate == 2;
        }));
        w.app.settle();

        picker = openPicker();
        QVERIFY(picker);
        QCOMPARE(picker->selectedTemplate(), 2);
        QVERIFY(picker->tiles().at(1)->isChecked());
        QVERIFY(!picker->tiles().at(0)->isChecked());
    }

    // The app bar takes the dashboard's colour, as does the floating search
    // button; its title is 18 px, 16 px on a narrow window, and never wider
    // than the bar leaves it.
    void appBarTakesTheDashboardsLook_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("size");
        QTest::newRow("gym wide") << BusinessKind::Gym << QColor(0x1A2A3A) << 1280 << 18;
        QTest::newRow("hotel wide") << BusinessKind::Hotel << QColor(0x6A11CB) << 1280 << 18;
        QTest::newRow("institute 600") << BusinessKind::Institute << QColor(0x022F40) << 600 << 18;
        QTest::newRow("library 599") << BusinessKind::Library << QColor(0x022F40) << 599 << 16;
        QTest::newRow("hotel 420") << BusinessKind::Hotel << QColor(0x6A11CB) << 420 << 16;
        QTest::newRow("library 320") << BusinessKind::Library << QColor(0x022F40) << 320 << 16;
    }
    void appBarTakesTheDashboardsLook()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QColor, colour);
        QFETCH(int, width);
        QFETCH(int, size);
        Window w(QSize(width, 720));
        TestEnv &env = w.app.env;
        ScriptedServer &server = w.app.server();
        signedInWithCards(env, server, kind);
        w.open(kind);
        auto *title = w.screen->findChild<QLabel *>(QStringLiteral("shellTitle"));
        QVERIFY(title);
        // The dashboard's type step; where the bar is short the title
        // shrinks from it before it is cut.
        QVERIFY(waitUntil([&] { return title->property("typeSize").toInt() == size; }));
        QVERIFY(title->font().pixelSize() <= size);
        QCOMPARE(title->palette().color(QPalette::WindowText), colour);
        // The whole title fits, or its cut form does, beside the buttons.
        // (On two lines where one at the smallest size would be cut.)
        const int wordsWide = title->fontMetrics().size(0, title->text()).width();
        QVERIFY2(wordsWide <= title->width(), qPrintable(QStringLiteral("%1 %2 %3 bar %4").arg(title->text()).arg(wordsWide).arg(title->width()).arg(title->parentWidget()->width())));
        auto *search = w.screen->findChild<QWidget *>(QStringLiteral("searchButton"));
        QVERIFY(title->geometry().right() < search->geometry().left());
        // The floating search button filled in the same colour.
        auto *fab = w.screen->findChild<QWidget *>(QStringLiteral("floatingSearchButton"));
        QVERIFY(fab);
        VERIFY_SEEN(fab);
        const QImage drawn = fab->grab().toImage();
        QCOMPARE(drawn.pixelColor(drawn.width() / 2, 4), colour);
    }

    // Styled again (the application's sheet set anew), the app bar's title
    // keeps the size it was fitted to: Qt gives a restyled label back the
    // font it had before it was first styled.
    void appBarTitleKeepsItsSizeStyledAgain()
    {
        Theme::apply(*qApp);
        const auto restore = qScopeGuard([] { qApp->setStyleSheet(QString()); });
        Window w(QSize(1280, 720));
        signedInWithCards(w.app.env, w.app.server(), BusinessKind::Gym);
        w.open(BusinessKind::Gym);
        auto *title = w.screen->findChild<QLabel *>(QStringLiteral("shellTitle"));
        QVERIFY(title);
        QVERIFY(waitUntil([&] { return title->font().pixelSize() == 18; }));
        const int height = title->height();
        qApp->setStyleSheet(qApp->styleSheet());
        QCOMPARE(title->font().pixelSize(), 18);
        QVERIFY(waitUntil([&] { return title->height() == height; }));
    }

    // Styled again (the application's sheet set anew), every kind's
    // dashboard is drawn as before, each widget where it was.
    void dashboardLooksTheSameStyledAgain_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        for (BusinessKind kind : BusinessKinds::all())
            QTest::newRow(qPrintable(category(kind))) << kind;
    }
    void dashboardLooksTheSameStyledAgain()
    {
        QFETCH(BusinessKind, kind);
        Theme::apply(*qApp);
        const auto restore = qScopeGuard([] { qApp->setStyleSheet(QString()); });
        Window w(QSize(1280, 720));
        signedInWithCards(w.app.env, w.app.server(), kind);
        w.open(kind);
        QVERIFY(waitUntil([&] { return w.screen->engine()->cardsReady() && !w.screen->isOverviewLoading(); }, kStartUpMs));
        w.app.advance(3000);
        const auto places = [&] {
            QStringList out;
            for (QWidget *child : w.screen->findChildren<QWidget *>())
                if (child->isVisible())
                    out << QStringLiteral("%1 %2 %3,%4 %5x%6 %7px")
                               .arg(QString::fromLatin1(child->metaObject()->className()), child->objectName())
                               .arg(child->x())
                               .arg(child->y())
                               .arg(child->width())
                               .arg(child->height())
                               .arg(child->font().pixelSize());
            return out;
        };
        const QStringList before = places();
        const QImage drawn = w.screen->grab().toImage();
        qApp->setStyleSheet(qApp->styleSheet());
        w.app.advance(3000);
        const QStringList after = places();
        QStringList moved;
        for (qsizetype i = 0; i < qMin(before.size(), after.size()); ++i)
            if (before.at(i) != after.at(i))
                moved << before.at(i) + QStringLiteral(" -> ") + after.at(i);
        QVERIFY2(moved.isEmpty(), qPrintable(moved.mid(0, 8).join(QLatin1Char('\n'))));
        QCOMPARE(after.size(), before.size());
        QCOMPARE(w.screen->grab().toImage(), drawn);
    }

    // The page ends below the account card at every width: no empty space
    // to scroll into (the card grid's height once followed the width it was
    // first measured at, a single column).
    void pageEndsBelowTheAccountCard_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<int>("width");
        for (BusinessKind kind : BusinessKinds::all())
            for (int width : {420, 450, 760, 1280, 1920})
                QTest::addRow("%s %d", qPrintable(category(kind)), width) << kind << width;
    }
    void pageEndsBelowTheAccountCard()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(int, width);
        Window w(QSize(width, 800));
        TestEnv &env = w.app.env;
        ScriptedServer &server = w.app.server();
        signedInWithCards(env, server, kind);
        w.open(kind);
        auto *account = w.screen->findChild<QWidget *>(QStringLiteral("accountCard"));
        auto *scroll = w.screen->findChild<QScrollArea *>(QStringLiteral("dashboardScroll"));
        QVERIFY(account && scroll);
        QVERIFY(waitUntil([&] { return account->isVisible(); }));
        TestTime::settle();
        QWidget *content = scroll->widget();
        const int accountBottom = account->mapTo(content, QPoint(0, account->height())).y();
        QVERIFY2(content->height() - accountBottom <= 120,
                 qPrintable(QStringLiteral("content %1 high, account card ends at %2").arg(content->height()).arg(accountBottom)));
        // Wider, then narrower again: the page follows both ways.
        for (int other : {width + 600, width}) {
            w.window.resize(other, 800);
            TestTime::settle();
            const int bottom = account->mapTo(content, QPoint(0, account->height())).y();
            QVERIFY2(content->height() - bottom <= 120,
                     qPrintable(QStringLiteral("at %1: content %2 high, account card ends at %3").arg(other).arg(content->height()).arg(bottom)));
        }
    }

    // A month overview whose call failed shows the failure and Retry, never
    // ₹0.00; figures of an earlier answer stay after a failed refresh, marked
    // as such; a refresh that ends while another page covers the dashboard
    // says nothing there.
    void overviewFailureIsNoFigures_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QByteArray>("body");
        for (BusinessKind kind : BusinessKinds::all())
            QTest::addRow("500 %s", qPrintable(category(kind))) << kind << 500 << QByteArray("application/json") << QByteArray("{}");
        QTest::newRow("HTML") << BusinessKind::Gym << 200 << QByteArray("text/html") << QByteArray("<html>Gateway</html>");
        QTest::newRow("bad JSON") << BusinessKind::Institute << 200 << QByteArray("application/json")
                                  << QByteArray(R"({"success":true,"total_income":)");
        QTest::newRow("figure as words") << BusinessKind::Gym << 200 << QByteArray("application/json")
                                         << QByteArray(R"({"success":true,"data":{"total_income":"lots","total_expenses":3}})");
        QTest::newRow("figures as a list") << BusinessKind::Hotel << 200 << QByteArray("application/json")
                                           << QByteArray(R"({"success":true,"totals":[1,2,3]})");
        QTest::newRow("library figure as an object") << BusinessKind::Library << 200 << QByteArray("application/json")
                                                     << QByteArray(R"({"success":true,"total_income":{"v":1}})");
    }
    void overviewFailureIsNoFigures()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(int, status);
        QFETCH(QByteArray, type);
        QFETCH(QByteArray, body);
        Window w(QSize(1280, 1600));
        ScriptedServer &server = w.app.server();
        signedInWithCards(w.app.env, server, kind);
        const QByteArray good = R"({"success":true,"data":{"total_income":1234.5,"total_expenses":34.5,"profit_loss":1200},)"
                                R"("totals":{"income":1234.5,"expenses":34.5,"profit_loss":1200},)"
                                R"("total_income":1234.5,"total_expenses":34.5,"profit_loss":1200})";
        bool failing = true;
        server.on("POST", FinanceSource::of(kind).path, [&](const ScriptedServer::Request &) {
            return failing ? ScriptedServer::Reply{status, body, type, {}, false} : ScriptedServer::json(200, good);
        });
        w.open(kind);
        auto *panel = w.screen->findChild<FinancePanel *>();
        QVERIFY(panel);
        FiguresNotice *notice = panel->notice();
        QVERIFY(w.app.waitFor([&] { return !w.screen->isOverviewLoading() && panel->isVisible(); }));
        w.app.advance(2000); // the placeholder fades over to the panel
        w.app.settle();
        // The failure where the figures would stand, with Retry; no stat card drawn.
        QVERIFY(!panel->showsFigures());
        VERIFY_SEEN(notice);
        VERIFY_SEEN(notice->retryButton());
        QVERIFY2(notice->text().startsWith(FinanceOverview::failedTitle), qPrintable(notice->text()));
        for (StatCard *card : panel->statCards())
            QVERIFY2(!card->isVisible(), qPrintable(card->params().value));
        QVERIFY(!w.app.snacks().contains(QStringLiteral("₹0.00")));
        if (QLatin1String(QTest::currentDataTag()) == QLatin1String("HTML"))
            tourSnapshot(w.window, QStringLiteral("dashboard_overview_failed"));

        // Retry takes the figures.
        failing = false;
        QVERIFY(w.app.click(notice->retryButton()));
        QVERIFY(w.app.waitFor([&] { return panel->showsFigures() && notice->isHidden(); }));
        w.app.settle();
        VERIFY_SEEN(panel->statCards().first());
        QCOMPARE(panel->statCards().first()->params().value, QStringLiteral("₹1,234.50"));

        // A failed refresh keeps them, marked as an earlier answer's, in a
        // notice that moves nothing under the pointer: Retry where the
        // refresh button was pressed.
        failing = true;
        QWidget *refreshButton = panel->findChild<QWidget *>(QStringLiteral("financeRefreshButton"));
        const auto inWindow = [&](const QWidget *widget) { return QRect(widget->mapTo(&w.window, QPoint()), widget->size()); };
        QList<QRect> places{inWindow(panel)};
        for (StatCard *card : panel->statCards())
            places << inWindow(card);
        const QRect refreshAt = inWindow(refreshButton);
        QVERIFY(w.app.click(refreshButton));
        QVERIFY(w.app.waitFor([&] { return !panel->isRefreshing() && !notice->isHidden(); }));
        w.app.settle();
        QList<QRect> after{inWindow(panel)};
        for (StatCard *card : panel->statCards())
            after << inWindow(card);
        QCOMPARE(after, places);
        QVERIFY(inWindow(notice->retryButton()).contains(refreshAt.center()));
        // On its own ground: the header's coloured title does not show through.
        auto *title = panel->findChild<QWidget *>(QStringLiteral("financeTitle"));
        QVERIFY(title);
        const QImage underNotice = panel->grab(QRect(title->mapTo(panel, QPoint()), title->size())).toImage();
        int titleInk = 0;
        for (int y = 0; y < underNotice.height(); ++y)
            for (int x = 0; x < underNotice.width(); ++x)
                titleInk += underNotice.pixelColor(x, y).hsvSaturation() > 120;
        QCOMPARE(titleInk, 0);
        VERIFY_SEEN(notice->retryButton());
        QVERIFY(panel->showsFigures());
        QCOMPARE(panel->statCards().first()->params().value, QStringLiteral("₹1,234.50"));
        VERIFY_SEEN(notice);
        QVERIFY2(notice->text().startsWith(QStringLiteral("Showing figures from ")), qPrintable(notice->text()));
        VERIFY_SNACK_SEEN(w.app, FinanceOverview::refreshFailed);

        // Covered by another page, a failed refresh says nothing over it.
        auto *model = w.screen->findChild<FinanceOverviewModel *>();
        QVERIFY(model);
        const int said = int(w.app.snacks().count(FinanceOverview::refreshFailed));
        w.app.push(AppHarness::standingPage(QStringLiteral("OtherScreen"))(ScreenContext{}));
        w.app.settle();
        QSignalSpy errors(model, &FinanceOverviewModel::errorMessage);
        auto refresh = model->refresh(QStringLiteral("7"));
        QVERIFY(w.app.waitFor([&] { return !model->isRefreshing(); }));
        w.app.advance(5000);
        QCOMPARE(errors.count(), 0);
        QCOMPARE(int(w.app.snacks().count(FinanceOverview::refreshFailed)), said);
    }

    // A card whose fetch failed: "Not fetched yet" with no value (a dash,
    // never 0); after a failed refresh its value, caption and label stay as
    // they were (the label tells when the value was fetched), for every
    // failure: a status, a refusal, an answer without a number.
    void cardFailureKeepsTheCard()
    {
        Window w;
        ScriptedServer &server = w.app.server();
        signedInWithCards(w.app.env, server, BusinessKind::Institute);
        const CardDef &card = *DashboardConfig::of(BusinessKind::Institute).card(QStringLiteral("receipts"));
        bool failing = true;
        QByteArray good = R"({"success":true,"total_amount":1500,"count":3})";
        QByteArray bad = "<html>Internal error</html>";
        for (const CardCall &call : card.calls)
            server.on(call.body == CardCall::Body::Get ? "GET" : "POST", call.path, [&](const ScriptedServer::Request &) {
                return failing ? ScriptedServer::Reply{500, bad, "text/html"} : ScriptedServer::json(200, good);
            });
        w.open(BusinessKind::Institute);
        MetricCard *view = nullptr;
        QVERIFY(w.app.waitFor([&] {
            view = w.screen->cardView(card.key);
            return view && w.screen->engine()->cardsReady() && !w.screen->engine()->isLoading(card.key)
                   && server.requestsTo(card.calls.last().path).size() > 0;
        }));
        w.app.settle();
        QCOMPARE(view->status().fetchedLabel, QStringLiteral("Not fetched yet"));
        QVERIFY(!view->status().hasValue);
        QCOMPARE(view->displayedText(), QString(QChar(0x2014)));
        failing = false;
        QVERIFY(await(w.screen->engine()->refreshCard(card.key)));
        w.app.advance(1000); // the count-up
        const MetricCard::Params shown = view->params();
        const QString label = view->status().fetchedLabel;
        QVERIFY2(label.startsWith(QStringLiteral("Updated ")), qPrintable(label));
        QVERIFY(shown.caption && !shown.caption->isEmpty());
        const QString value = view->displayedText();
        QVERIFY2(value.contains(QStringLiteral("1,500")), qPrintable(value));
        for (const QByteArray &answer : {QByteArray("<html>Internal error</html>"),
                                         QByteArray(R"({"success":false,"message":"Counting is paused for maintenance."})"),
                                         QByteArray(R"({"success":true,"total_amount":"many"})")}) {
            failing = !answer.startsWith("{\"success\":true");
            if (failing)
                bad = answer;
            else
                good = answer;
            QVERIFY(!await(w.screen->engine()->refreshCard(card.key)));
            w.app.advance(1000);
            QCOMPARE(view->status().fetchedLabel, label);
            QCOMPARE(view->params().caption, shown.caption);
            QCOMPARE(view->displayedText(), value);
            QVERIFY(view->status().hasValue);
        }
        VERIFY_SNACK_SEEN(w.app, QStringLiteral("Could not refresh. Showing the last saved data."));
    }

    // The month overview's placeholder stands as high as the panel that
    // replaces it: the cards below it do not move when the panel arrives.
    // Each section's placeholder stands at the section's height, so nothing
    // below moves when the welcome card or the month overview replaces it.
    void cardsStayWhenASectionArrives_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("section");
        for (const QString &section : {QStringLiteral("welcome"), QStringLiteral("financial")})
            for (BusinessKind kind : BusinessKinds::all())
                for (int width : {420, 760, 1280})
                    QTest::addRow("%s %s %d", qPrintable(section), qPrintable(category(kind)), width) << kind << width << section;
    }
    void cardsStayWhenASectionArrives()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(int, width);
        QFETCH(QString, section);
        Window w(QSize(width, 800));
        signedInWithCards(w.app.env, w.app.server(), kind);
        w.open(kind);
        auto *placeholder = w.screen->findChild<QWidget *>(section + QStringLiteral("-skeleton"));
        auto *shown = w.screen->findChild<QWidget *>(section);
        auto *grid = w.screen->findChild<QWidget *>(QStringLiteral("cardGrid"));
        QVERIFY(placeholder && shown && grid);
        MovesAfter moves(grid, shown);
        QVERIFY(waitUntil([&] { return shown->isVisible(); }, kStartUpMs));
        TestTime::settle();
        QVERIFY(placeholder->isHidden());
        QCOMPARE(moves.seen, QList<QPoint>());
        QCOMPARE(placeholder->heightForWidth(shown->width()), shown->height());
    }

    // The offline banner comes and goes in room the page keeps for it: the
    // welcome card and the cards stay where they were (a click aimed at
    // them lands there), and the banner shows in the view, not above it.
    void offlineBannerMovesNothing_data() { longNameStaysInsideTheWindow_data(); }
    void offlineBannerMovesNothing()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(int, width);
        Window w(QSize(width, 800));
        signedInWithCards(w.app.env, w.app.server(), kind);
        w.open(kind);
        auto *welcome = w.screen->findChild<QWidget *>(QStringLiteral("welcome"));
        auto *grid = w.screen->findChild<QWidget *>(QStringLiteral("cardGrid"));
        auto *banner = w.screen->findChild<QWidget *>(QStringLiteral("noInternetBanner"));
        auto *scroll = w.screen->findChild<QScrollArea *>(QStringLiteral("dashboardScroll"));
        QVERIFY(welcome && grid && banner && scroll);
        QVERIFY(waitUntil([&] { return welcome->isVisible() && w.screen->engine()->cardsReady(); }, kStartUpMs));
        TestTime::settle();
        const auto where = [&](QWidget *part) { return part->mapTo(&w.window, QPoint(0, 0)); };
        const QPoint welcomeAt = where(welcome), gridAt = where(grid);
        // Online no empty band stands above the welcome card for a banner.
        QVERIFY2(welcome->mapTo(scroll->viewport(), QPoint(0, 0)).y() <= 32, "room left empty above the welcome card");

        w.app.env.connectivity.set({NetworkKind::None});
        QVERIFY(waitUntil([&] { return banner->isVisible(); }, kStartUpMs));
        TestTime::settle();
        QCOMPARE(where(welcome), welcomeAt);
        QCOMPARE(where(grid), gridAt);
        // It floats over what shows of the page (on the scroll area, above its view).
        QVERIFY(scroll->isAncestorOf(banner));
        const QRect seen(banner->mapTo(scroll, QPoint(0, 0)), banner->size());
        QVERIFY2(scroll->viewport()->geometry().contains(seen), "the banner lies outside the view");
        QVERIFY(banner->findChild<QLabel *>(QStringLiteral("noInternetText"))->isVisible());

        w.app.env.connectivity.set({NetworkKind::Wifi});
        QVERIFY(waitUntil([&] { return banner->isHidden(); }, kStartUpMs));
        TestTime::settle();
        QCOMPARE(where(welcome), welcomeAt);
        QCOMPARE(where(grid), gridAt);
    }

    // The connection told in the dashboards' own colours: the title's
    // wifi-off mark in amber, the offline bar led by a white mark, and (hotel,
    // library) the restored bar in the dashboards' green.
    void connectionWordsInTheDashboardsColours_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        for (const BusinessKind kind : BusinessKinds::all())
            QTest::newRow(qPrintable(category(kind))) << kind;
    }
    void connectionWordsInTheDashboardsColours()
    {
        QFETCH(BusinessKind, kind);
        Window w;
        QVERIFY(offlineAtRest(w, kind));
        auto *icon = w.screen->findChild<QLabel *>(QStringLiteral("offlineIcon"));
        QVERIFY(icon);
        VERIFY_SEEN(icon);
        const QImage mark = icon->grab().toImage();
        const auto inks = [](const QImage &image, const QRect &in, const QColor &colour) {
            int n = 0;
            for (int y = in.top(); y <= in.bottom(); ++y)
                for (int x = in.left(); x <= in.right(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    n += qAbs(c.red() - colour.red()) + qAbs(c.green() - colour.green()) + qAbs(c.blue() - colour.blue()) < 40;
                }
            return n;
        };
        QVERIFY2(inks(mark, mark.rect(), QColor(0xB4, 0x53, 0x09)) > 10, "the title's mark is not amber");
        QWidget *bar = nullptr;
        QVERIFY(waitUntil([&] { return (bar = w.window.findChild<QWidget *>(QStringLiteral("snackBar"))) && bar->isVisible(); }, kStartUpMs));
        const QImage drawn = bar->grab().toImage();
        // The mark, white, where the words of a bar without one would start;
        // the words 10 px after it.
        QVERIFY2(inks(drawn, QRect(18, 0, 20, drawn.height()), Qt::white) > 10, "no white mark before the offline words");
        QVERIFY2(bar->contentsMargins().left() >= 18 + 20 + 10, "the words start where the mark should stand");
        if (kind != BusinessKind::Hotel && kind != BusinessKind::Library)
            return;
        w.app.env.connectivity.set({NetworkKind::Wifi});
        QWidget *back = nullptr;
        QVERIFY(waitUntil([&] {
            for (auto *b : w.window.findChildren<QWidget *>(QStringLiteral("snackBar")))
                if (b->isVisible() && b->accessibleName() == QLatin1String("Internet connection restored!"))
                    back = b;
            return back != nullptr;
        }, kStartUpMs));
        const QImage green = back->grab().toImage();
        QCOMPARE(green.pixelColor(green.width() - 6, green.height() / 2).rgb(), QColor(0x4C, 0xAF, 0x50).rgb());
    }

    // The offline banner over the dashboard's head, grabbed as the page
    // scrolls: it stays where it is, no name or avatar shows cut under it,
    // and the ground it reaches down to is the page's own, not a slab of
    // another colour with the welcome card's corners squared off.
    void offlineBannerOverTheScrolledPage_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        for (BusinessKind kind : BusinessKinds::all())
            QTest::addRow("%s", qPrintable(category(kind))) << kind;
    }
    void offlineBannerOverTheScrolledPage()
    {
        QFETCH(BusinessKind, kind);
        Window w(QSize(1400, 600));
        QVERIFY(offlineAtRest(w, kind));
        auto *banner = w.screen->findChild<QWidget *>(QStringLiteral("noInternetBanner"));
        auto *scroll = w.screen->findChild<QScrollArea *>(QStringLiteral("dashboardScroll"));
        QVERIFY(banner && scroll);
        // The words' and the avatar's dark ink.
        ScrolledCover cover = scrolledCoverOf(&w.window, scroll, banner, [] { TestTime::settle(); },
                                              [](const QColor &c) { return c.lightness() < 100; });
        cover.inset = 2;
        cover.groundEdge = true;
        // The chart's bars are a picture, cut at the banner's edge, and the
        // account card's dark head band its fill, going on under the banner.
        auto *chart = w.screen->findChild<IncomeExpenseChart *>();
        auto *accountHead = w.screen->findChild<QWidget *>(QStringLiteral("accountHeader"));
        QVERIFY(chart && accountHead);
        cover.pictures = [&] {
            QRegion bars(QRect(accountHead->mapTo(&w.window, QPoint()), accountHead->size()));
            for (const QRectF &bar : chart->barRects())
                bars += QRect(chart->mapTo(&w.window, bar.toAlignedRect().topLeft()), bar.toAlignedRect().size()).adjusted(-12, -12, 12, 12);
            return bars;
        };
        // Covered whole, the avatar (80 high) takes the welcome card's
        // lines beside it, and its rim.
        cover.reach = 128;
        const QString fault = scrolledCoverFaults(cover);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // The offline banner hides only what it reaches: a line it cuts is hidden
    // whole, and the welcome card's avatar, greeting, name and month that lie
    // below its edge stay painted, at the page's top and wheel steps down;
    // the finance card's month chip and refresh button under it go whole
    // with their rims, or stay whole, never cut by the box's own edge.
    void offlineBannerHidesOnlyWhatItReaches_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("wheelSteps");
        for (BusinessKind kind : BusinessKinds::all()) {
            QTest::addRow("%s 420 top", qPrintable(category(kind))) << kind << QSize(420, 700) << 0;
            QTest::addRow("%s 420 one step", qPrintable(category(kind))) << kind << QSize(420, 700) << 1;
            for (int steps = 2; steps <= 5; ++steps)
                QTest::addRow("%s 420 %d steps", qPrintable(category(kind)), steps) << kind << QSize(420, 700) << steps;
            QTest::addRow("%s 1400 top", qPrintable(category(kind))) << kind << QSize(1400, 600) << 0;
            QTest::addRow("%s 1400 one step", qPrintable(category(kind))) << kind << QSize(1400, 600) << 1;
            for (int steps = 2; steps <= 4; ++steps)
                QTest::addRow("%s 1400 %d steps", qPrintable(category(kind)), steps) << kind << QSize(1400, 600) << steps;
        }
    }
    void offlineBannerHidesOnlyWhatItReaches()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QSize, size);
        QFETCH(int, wheelSteps);
        Window w(size);
        QVERIFY(offlineAtRest(w, kind));
        auto *welcome = w.screen->findChild<WelcomeCard *>();
        auto *banner = w.screen->findChild<QWidget *>(QStringLiteral("noInternetBanner"));
        auto *scroll = w.screen->findChild<QScrollArea *>(QStringLiteral("dashboardScroll"));
        QVERIFY(welcome && banner && scroll);
        scroll->verticalScrollBar()->setValue(wheelSteps * QApplication::wheelScrollLines() * scroll->verticalScrollBar()->singleStep());
        TestTime::settle();
        QList<QWidget *> marks;
        for (QWidget *c : welcome->findChildren<QWidget *>())
            if (auto *label = qobject_cast<QLabel *>(c); (label && !label->text().isEmpty()) || c->findChildren<QWidget *>().isEmpty())
                marks << c;
        QVERIFY(marks.size() >= 5);
        QWidget *stack = banner;
        while (stack->parentWidget() != scroll)
            stack = stack->parentWidget();
        // The words' and the avatar's dark ink.
        const QString fault = overlapFault(&w.window, stack, banner, marks, [] { TestTime::settle(); },
                                           [](const QColor &c) { return c.lightness() < 120; });
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        // The overview's month chip and its round refresh button beside it.
        for (const char *name : {"monthPill", "financeRefreshButton"}) {
            auto *mark = w.screen->findChild<QWidget *>(QLatin1String(name));
            QVERIFY(mark && mark->isVisible());
            const QString whole = wholeOrGoneFault(&w.window, stack, mark, [] { TestTime::settle(); });
            QVERIFY2(whole.isEmpty(), qPrintable(whole));
        }
    }

    // The box's edge at any row of the finance card's month chip and of its
    // round refresh button, from their first row down: each goes whole or
    // stays whole, never its top sliced off.
    void offlineBannerKeepsTheMonthChipWhole_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("mark");
        for (BusinessKind kind : BusinessKinds::all())
            for (const QSize size : {QSize(1400, 600), QSize(420, 800)})
                for (const char *mark : {"monthPill", "financeRefreshButton"})
                    QTest::addRow("%s %d %s", qPrintable(category(kind)), size.width(), mark) << kind << size << QString::fromLatin1(mark);
    }
    void offlineBannerKeepsTheMonthChipWhole()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QSize, size);
        QFETCH(QString, mark);
        Window w(size);
        QVERIFY(offlineAtRest(w, kind));
        auto *banner = w.screen->findChild<QWidget *>(QStringLiteral("noInternetBanner"));
        auto *scroll = w.screen->findChild<QScrollArea *>(QStringLiteral("dashboardScroll"));
        auto *chip = w.screen->findChild<QWidget *>(mark);
        QVERIFY(banner && scroll && chip && chip->isVisible());
        QWidget *stack = banner;
        while (stack->parentWidget() != scroll)
            stack = stack->parentWidget();
        const int edge = banner->mapTo(scroll, QPoint(0, banner->height())).y();
        const int top = chip->mapTo(scroll->widget(), QPoint()).y();
        for (const int into : {1, 2, 3, 5, 8, 13, 20, chip->height() - 2}) {
            scroll->verticalScrollBar()->setValue(top + into - (edge - scroll->viewport()->geometry().top()));
            TestTime::settle();
            QCOMPARE(banner->mapTo(scroll, QPoint(0, banner->height())).y(), edge);
            const QString fault = wholeOrGoneFault(&w.window, stack, chip, [] { TestTime::settle(); });
            QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("%1 rows into it: %2").arg(into).arg(fault)));
        }
    }

    // A name of 100 letters without a space (and a company name as long)
    // never makes the page wider than the window: nothing visible reaches
    // past its right edge, at a phone's width as on a desktop.
    void longNameStaysInsideTheWindow_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<int>("width");
        for (BusinessKind kind : BusinessKinds::all())
            for (int width : {420, 1280})
                QTest::addRow("%s %d", qPrintable(category(kind)), width) << kind << width;
    }
    void longNameStaysInsideTheWindow()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(int, width);
        Window w(QSize(width, 800));
        TestEnv &env = w.app.env;
        ScriptedServer &server = w.app.server();
        const QString name = QString(100, QLatin1Char('W'));
        answerCards(server, kind);
        server.on("POST", kRecord,
                  ScriptedServer::json(200, R"({"success":true,"id":7,"name":")" + name.toLatin1() + R"(","email":"o@example.in","company_name":")"
                                                + name.toLatin1() + R"(","status":"active"})"));
        env.setServiceHost(server.baseUrl());
        env.signIn(7, "o@example.in", category(kind), "tok");
        User user = *AuthService::getCurrentUser();
        user.name = name;
        await(AuthService::saveUser(user));
        w.open(kind);
        auto *account = w.screen->findChild<QWidget *>(QStringLiteral("accountCard"));
        QVERIFY(account);
        QVERIFY(waitUntil([&] { return account->isVisible(); }, kStartUpMs));
        TestTime::settle();
        QCOMPARE(w.window.width(), width);
        auto *scroll = w.screen->findChild<QScrollArea *>(QStringLiteral("dashboardScroll"));
        QVERIFY(scroll);
        QVERIFY2(scroll->widget()->width() <= scroll->viewport()->width(),
                 qPrintable(QStringLiteral("page %1 wide in a view of %2").arg(scroll->widget()->width()).arg(scroll->viewport()->width())));
        for (QWidget *child : w.window.findChildren<QWidget *>()) {
            if (!child->isVisible() || child->window() != &w.window)
                continue;
            const int right = child->mapTo(&w.window, QPoint(child->width(), 0)).x();
            QVERIFY2(right <= width, qPrintable(QStringLiteral("%1 (%2) ends at %3")
                                                    .arg(child->objectName(), QString::fromLatin1(child->metaObject()->className()))
                                                    .arg(right)));
        }
    }

    // The content column is the window less its two margins, whether or
    // not the page scrolls: from 811 wide the welcome card's greeting is
    // large (inside the 20 margin and the 1.2 border), at 810 small; 1448
    // gives a 1400 column of four card columns, 1447 three.
    void columnIsTheWindowLessItsMargins_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("large");
        QTest::addColumn<int>("columns");
        QTest::newRow("810") << 810 << false << 2;
        QTest::newRow("811") << 811 << true << 2;
        QTest::newRow("824") << 824 << true << 2;
        QTest::newRow("899") << 899 << true << 3;
        QTest::newRow("1447") << 1447 << true << 3;
        QTest::newRow("1448") << 1448 << true << 4;
    }
    void columnIsTheWindowLessItsMargins()
    {
        QFETCH(int, width);
        QFETCH(bool, large);
        QFETCH(int, columns);
        Window w(QSize(width, 720));
        signedInWithCards(w.app.env, w.app.server(), BusinessKind::Library);
        w.open(BusinessKind::Library);
        QVERIFY(waitUntil([&] { return !w.screen->isWelcomeLoading() && w.screen->engine()->cardsReady(); }, kStartUpMs));
        w.app.settle();
        auto *scroll = w.screen->findChild<QScrollArea *>(QStringLiteral("dashboardScroll"));
        QVERIFY(scroll->verticalScrollBar()->isVisible());
        QCOMPARE(w.window.width(), width);
        QCOMPARE(w.screen->width(), width);
        WelcomeCard *welcome = w.screen->welcomeCard();
        QCOMPARE(welcome->width(), std::min(1400, width - 2 * 24));
        QCOMPARE(welcome->isLarge(), large);
        auto *grid = w.screen->findChild<MetricCardGrid *>(QStringLiteral("cardGrid"));
        QVERIFY(grid);
        QCOMPARE(grid->columns(), columns);
    }

    // A screen opened while the update check runs stays uncovered: no
    // update popup, and no offers popup after it.
    void updatePopupOnlyOnTop()
    {
        Window w;
        TestEnv &env = w.app.env;
        ScriptedServer &server = w.app.server();
        answerCards(server, BusinessKind::Gym);
        server.on("POST", kRecord, ScriptedServer::json(200, record({})));
        QPointer<Navigator> nav;
        const QJsonObject update{{"success", true}, {"should_update", true}, {"force_update", false},
                                 {"update_url", "https://dl.example.com/setup.exe"}, {"latest_version", "99.0.0"}};
        server.on("POST", "/institute/check_app_update", [&](const ScriptedServer::Request &) {
            auto *other = new QWidget;
            other->setObjectName("otherScreen");
            if (nav)
                nav->push(other);
            return ScriptedServer::json(200, QJsonDocument(update).toJson());
        });
        server.on("POST", "/institute/special_offer",
                  ScriptedServer::json(200, R"({"success":true,"offers":[{"title":"Festive","description":"20% off"}]})"));
        env.signIn(7, "o@example.in", "gym", "tok");
        DashboardScreen::setStartupPrompts(std::nullopt);
        w.open(BusinessKind::Gym);
        nav = w.nav;
        QVERIFY(waitUntil([&] { return !server.requestsTo("/institute/special_offer").isEmpty(); }, kStartUpMs));
        QVERIFY(waitUntil([&] { return w.screen->offerButton()->hasDot(); }));
        QCOMPARE(w.nav->top()->objectName(), QStringLiteral("otherScreen"));
        QVERIFY(!w.window.findChild<QPushButton *>("updateNowButton"));
        QVERIFY(!w.window.findChild<QWidget *>("specialOfferPopup"));
    }

    // Closing the business editor runs the start-up again without the
    // placeholders and the prompts; the hotel reloads only the record.
    void editorCloseRerunsStartup_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("editor");
        QTest::addColumn<bool>("whole");
        QTest::newRow("gym") << BusinessKind::Gym << "EditGymDetailsScreen" << true;
        QTest::newRow("institute") << BusinessKind::Institute << "EditCompanyDetailsScreen" << true;
        QTest::newRow("library") << BusinessKind::Library << "EditCompanyDetailsScreen" << true;
        QTest::newRow("hotel") << BusinessKind::Hotel << "EditCompanyDetailsScreen" << false;
    }
    void editorCloseRerunsStartup()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, editor);
        QFETCH(bool, whole);
        Window w;
        TestEnv &env = w.app.env;
        ScriptedServer &server = w.app.server();
        answerCards(server, kind);
        int records = 0;
        server.on("POST", kRecord, [&](const ScriptedServer::Request &) {
            ++records;
            return ScriptedServer::json(200, record(records == 1 ? R"(,"address":"Old Road")" : R"(,"address":"12 New Road")"));
        });
        env.signIn(7, "o@example.in", category(kind), "tok");
        int prompts = 0;
        DashboardScreen::setStartupPrompts(DashboardScreen::StartupPrompts([&](DashboardScreen *) -> QCoro::Task<> {
            ++prompts;
            co_return;
        }));
        w.open(kind);
        QVERIFY(waitUntil([&] { return prompts == 1; }));
        const int unread = int(server.requestsTo("/institute/get_unread_count1").size());
        auto rowValue = [&](const QString &label) {
            for (const InfoRow &row : w.screen->accountCard()->rows())
                if (row.label == label)
                    return row.value;
            return QString();
        };
        QVERIFY(rowValue("Address").startsWith("Old Road"));
        auto *edit = w.screen->accountCard()->findChild<QPushButton *>("accountEditButton");
        QVERIFY(edit);
        edit->click();
        QCOMPARE(w.nav->depth(), 2);
        QCOMPARE(w.nav->top()->objectName(), editor);
        w.nav->pop();
        QVERIFY(waitUntil([&] { return records == 2 && rowValue("Address").startsWith("12 New Road"); }));
        if (whole)
            QVERIFY(waitUntil([&] { return server.requestsTo("/institute/get_unread_count1").size() == unread + 1; }));
        QVERIFY(!w.screen->isWelcomeLoading());
        QVERIFY(!w.screen->pageSkeleton());
        // Neither the prompts again nor, in the hotel, the rest of the start-up,
        // for ten minutes of virtual time (waitUntil would step through a
        // whole virtual day, 30 s at a time, before giving up).
        QVERIFY(!TestTime::waitFor([&] { return prompts > 1 || (!whole && server.requestsTo("/institute/get_unread_count1").size() > unread); },
                                   10 * 60 * 1000));
        QCOMPARE(w.screen->stage(), DashboardScreen::Stage::Ready);
    }

    // The welcome card shows the company logo that the drawer's avatar
    // loaded: one fetch for both, and none again for the same path.
    void logoOnWelcomeCard()
    {
        Window w;
        TestEnv &env = w.app.env;
        ScriptedServer &server = w.app.server();
        answerCards(server, BusinessKind::Institute);
        server.on("POST", kRecord, ScriptedServer::json(200, record(R"(,"company_image_path":"/uploads/logo.png")")));
        QImage picture(40, 40, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        server.on("GET", "/uploads/logo.png", ScriptedServer::Reply{200, png, "image/png", {}, false});
        env.signIn(7, "o@example.in", "institute", "tok");
        w.open(BusinessKind::Institute);
        QVERIFY(waitUntil([&] { return w.screen->welcomeCard()->avatarLook() == WelcomeCard::AvatarLook::Logo; }));
        QCOMPARE(server.requestsTo("/uploads/logo.png").size(), 1);
        QVERIFY(server.requestsTo("/uploads/logo.png").first().header("authorization").isEmpty());
        QVERIFY(await(w.screen->loadUserData()));
        QCOMPARE(w.screen->welcomeCard()->avatarLook(), WelcomeCard::AvatarLook::Logo);
        QCOMPARE(server.requestsTo("/uploads/logo.png").size(), 1);
    }

    // No logo, or one that cannot be loaded: the initial.
    void logoFailureShowsInitial()
    {
        Window w;
        TestEnv &env = w.app.env;
        ScriptedServer &server = w.app.server();
        answerCards(server, BusinessKind::Gym);
        server.on("POST", kRecord, ScriptedServer::json(200, record(R"(,"company_image_path":"uploads/gone.png")")));
        server.on("GET", "/uploads/gone.png", ScriptedServer::Reply{404, "no", "text/plain", {}, false});
        env.signIn(7, "o@example.in", "gym", "tok");
        w.open(BusinessKind::Gym);
        QVERIFY(waitUntil([&] { return server.requestsTo("/uploads/gone.png").size() == 1; }));
        QVERIFY(waitUntil([&] { return w.screen->welcomeCard()->avatarLook() == WelcomeCard::AvatarLook::Initial; }));
    }

    // Cached cards older than the threshold: they show at once, marked
    // outdated, and the refresh banner opens over the grid.
    void staleCacheOpensBanner()
    {
        Window w;
        TestEnv &env = w.app.env;
        ScriptedServer &server = w.app.server();
        answerCards(server, BusinessKind::Gym);
        server.on("POST", kRecord, ScriptedServer::json(200, record({})));
        env.signIn(7, "o@example.in", "gym", "tok");
        keepStaleCards(BusinessKind::Gym);
        w.open(BusinessKind::Gym);
        QVERIFY(waitUntil([&] { return w.screen->engine()->cardsReady(); }, kStartUpMs));
        QCOMPARE(cardCalls(server), 0);
        MetricCard *members = w.screen->cardView("members");
        QVERIFY(members->status().hasValue && members->status().stale);
        QVERIFY(members->status().fetchedLabel.startsWith(QStringLiteral("Outdated")));
        QVERIFY(waitUntil([&] { return w.screen->stalePromptBanner()->isVisible(); }));
        // It stands over the cards, below the overview: seen whole once they
        // are scrolled to (clear of the floating button at the window's foot).
        auto *scroll = w.screen->findChild<QScrollArea *>(QStringLiteral("dashboardScroll"));
        QVERIFY(scroll);
        scroll->ensureWidgetVisible(w.screen->stalePromptBanner(), 0, scroll->viewport()->height() / 3);
        w.app.settle();
        VERIFY_SEEN(w.screen->stalePromptBanner());
        // Its words whole at every width, the narrow ones too.
        for (int width : {1280, 620, 500, 470, 360}) {
            w.window.resize(width, 720);
            w.app.settle();
            QWidget *banner = w.screen->stalePromptBanner();
            scroll->ensureWidgetVisible(banner, 0, scroll->viewport()->height() / 3);
            w.app.settle();
            const QStringList cut = TextFits::cut(banner);
            QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("at %1: ").arg(width) + cut.join('\n')));
        }
    }

    // The prompt's buttons and words never lie under the floating search
    // button: as it first shows and scrolled so that they stand level with
    // the button, a press on "Later" reaches "Later" and puts it off.
    void promptButtonsClearOfTheFloatingButton_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QSize>("size");
        for (BusinessKind kind : BusinessKinds::all())
            for (const QSize size : {QSize(1400, 900), QSize(420, 900)})
                QTest::addRow("%s %dx%d", qPrintable(category(kind)), size.width(), size.height()) << kind << size;
    }
    void promptButtonsClearOfTheFloatingButton()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QSize, size);
        Window w(size);
        QVERIFY(openWithStalePrompt(w, kind));
        QWidget *banner = w.screen->stalePromptBanner();
        QPushButton *later = nullptr;
        for (QPushButton *b : banner->findChildren<QPushButton *>())
            if (b->text() == QStringLiteral("Later"))
                later = b;
        QVERIFY(later);
        QList<const QWidget *> parts{later, banner->findChild<QPushButton *>(QStringLiteral("stalePromptRefresh")),
                                     banner->findChild<QLabel *>(QStringLiteral("stalePromptTitle"))};
        for (const QLabel *l : banner->findChildren<QLabel *>())
            if (l->text().contains(QStringLiteral("showing data older than")))
                parts << l;
        QCOMPARE(parts.size(), 4);
        QVERIFY(!parts.contains(nullptr));
        auto *fab = w.screen->findChild<QToolButton *>(QStringLiteral("floatingSearchButton"));
        VERIFY_SEEN(fab);
        auto *scroll = w.screen->findChild<QScrollArea *>(QStringLiteral("dashboardScroll"));
        QVERIFY(scroll);
        const auto onWindow = [&](const QWidget *x) { return QRect(x->mapTo(&w.window, QPoint()), x->size()); };
        const auto clear = [&] {
            for (const QWidget *part : std::as_const(parts))
                if (onWindow(part).intersects(onWindow(fab)))
                    return false;
            return true;
        };
        QVERIFY(clear());
        // Level with the button (as near as the page scrolls).
        QScrollBar *bar = scroll->verticalScrollBar();
        bar->setValue(bar->value() + onWindow(later).center().y() - onWindow(fab).center().y());
        w.app.settle();
        QVERIFY(qAbs(onWindow(later).center().y() - onWindow(fab).center().y()) < fab->height() / 4);
        VERIFY_SEEN(later);
        QVERIFY2(clear(), qPrintable(QStringLiteral("Later at x %1..%2, the button from %3").arg(onWindow(later).left()).arg(onWindow(later).right()).arg(onWindow(fab).left())));
        QCOMPARE(w.window.childAt(onWindow(later).center()), later);
        QVERIFY(w.app.click(later));
        QVERIFY(waitUntil([&] { return !w.screen->engine()->showStalePrompt(); }));
    }

    // Resized, the prompt is as high as its parts at its new width: the room
    // kept free beside the floating button is measured at the width it is
    // asked about, not at the one it had.
    void promptHeightFollowsTheWindow_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QSize>("from");
        QTest::addColumn<QSize>("to");
        for (BusinessKind kind : {BusinessKind::Library, BusinessKind::Gym})
            for (const auto &[from, to] : {std::pair{QSize(1400, 900), QSize(900, 900)}, std::pair{QSize(420, 900), QSize(900, 900)},
                                           std::pair{QSize(900, 900), QSize(1400, 900)}})
                QTest::addRow("%s %d to %d", qPrintable(category(kind)), from.width(), to.width()) << kind << from << to;
    }
    void promptHeightFollowsTheWindow()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QSize, from);
        QFETCH(QSize, to);
        Window w(from);
        QVERIFY(openWithStalePrompt(w, kind));
        w.window.resize(to);
        w.app.settle();
        QWidget *banner = w.screen->stalePromptBanner();
        QCOMPARE(banner->window()->width(), to.width());
        int lowest = 0;
        for (const QWidget *part : banner->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (part->isVisible())
                lowest = std::max(lowest, part->geometry().bottom() + 1);
        // Its parts end at its padding; no empty band under them.
        QVERIFY2(banner->height() - lowest <= 16,
                 qPrintable(QStringLiteral("%1 high, its parts end at %2").arg(banner->height()).arg(lowest)));
        QCOMPARE(banner->height(), banner->heightForWidth(banner->width()));
    }

    // The banner's "Refresh all": filled, with the refresh symbol; while the
    // refresh runs it is off and a white ring stands in the symbol's place;
    // once every card is fresh the banner folds away with its last count,
    // never "0 cards are showing…".
    void bannerRefreshAll()
    {
        Window w;
        TestEnv &env = w.app.env;
        ScriptedServer &server = w.app.server();
        answerCards(server, BusinessKind::Gym);
        // One answer that every gym card reads its figure from.
        const QByteArray figures = R"({"success":true,"reminders":[],"total_monthly_sales":10,"data":{"total_items":2,"total_value":30},)"
                                   R"("members":[],"has_qr":false,"employee_count":5,"present_count":1,"count":2,"ticket_count":0})";
        for (const CardDef &card : DashboardConfig::gym().cards)
            for (const CardCall &call : card.calls)
                server.on("POST", call.path, ScriptedServer::json(200, figures));
        ScriptedServer::Reply held = ScriptedServer::json(200, figures);
        held.held = true;
        server.on("POST", "/institute/get_employees_count", held);
        server.on("POST", kRecord, ScriptedServer::json(200, record({})));
        env.signIn(7, "o@example.in", "gym", "tok");
        const DashboardConfig &config = DashboardConfig::gym();
        const QDateTime old = Clock::now().addMSecs(-config.staleThresholdMs - 60000);
        for (const CardDef &card : config.cards) {
            QJsonObject data{{"count", 4}, {"amount", 1200}, {"value", 900}, {"hasQr", false}};
            if (card.period == CardPeriod::Month)
                data.insert("month", CardEngine::monthKey(Clock::now()));
            if (card.period == CardPeriod::Day)
                data.insert("date", CardEngine::dayKey(Clock::now()));
            DashboardCacheService::write("7", card.key, data, old);
        }
        w.open(BusinessKind::Gym);
        QVERIFY(waitUntil([&] { return w.screen->stalePromptBanner() && w.screen->stalePromptBanner()->isVisible(); }, kStartUpMs));
        w.app.settle();
        QWidget *banner = w.screen->stalePromptBanner();
        auto *refresh = banner->findChild<QPushButton *>(QStringLiteral("stalePromptRefresh"));
        QVERIFY(refresh);
        QCOMPARE(refresh->text(), QStringLiteral("Refresh all"));
        QVERIFY(!refresh->icon().isNull());
        QLabel *line = nullptr;
        for (QLabel *l : banner->findChildren<QLabel *>())
            if (l->text().contains(QStringLiteral("showing data older than")))
                line = l;
        QVERIFY(line);
        const QString said = QStringLiteral("%1 cards are showing data older than 30 minutes.").arg(config.cards.size());
        QCOMPARE(line->text(), said);
        auto *scroll = w.screen->findChild<QScrollArea *>(QStringLiteral("dashboardScroll"));
        scroll->ensureWidgetVisible(banner, 0, scroll->viewport()->height() / 3);
        w.app.settle();
        const QRect before = refresh->geometry();
        QVERIFY(w.app.click(refresh));
        QVERIFY(waitUntil([&] { return server.requestsTo("/institute/get_employees_count").size() == 1; }));
        w.app.settle();
        auto *ring = refresh->findChild<ButtonRing *>();
        QVERIFY(ring);
        QVERIFY(w.screen->engine()->isRefreshingAll());
        QVERIFY(!refresh->isEnabled());
        VERIFY_SEEN(ring);
        QCOMPARE(ring->size(), QSize(14, 14));
        // In the symbol's place: the button keeps its size, the ring inside it.
        QCOMPARE(refresh->geometry(), before);
        QVERIFY2(ring->x() >= 8 && ring->geometry().bottom() < refresh->height(), qPrintable(QStringLiteral("ring at %1,%2").arg(ring->x()).arg(ring->y())));
        // Its words while it folds away, frame by frame, are the last count.
        QStringList seen;
        QObject::connect(w.screen->engine(), &CardEngine::stateChanged, line, [&] { seen << line->text(); });
        QVERIFY(server.release("/institute/get_employees_count"));
        QVERIFY(waitUntil([&] { return !w.screen->engine()->isRefreshingAll(); }));
        w.app.settle();
        QStringList stale;
        for (const CardDef &card : config.cards)
            if (w.screen->engine()->isStale(card.key))
                stale << card.key;
        QVERIFY2(stale.isEmpty(), qPrintable(stale.join(", ")));
        w.app.advance(500); // it folds away
        QVERIFY(!banner->isVisible());
        QVERIFY(refresh->isEnabled());
        QVERIFY(!refresh->icon().isNull());
        QVERIFY(ring->isHidden());
        seen << line->text();
        for (const QString &text : std::as_const(seen))
            QVERIFY2(!text.startsWith(QStringLiteral("0 ")), qPrintable(text));
    }

    // The banner slot turned back while it moves heads for its new end from
    // where it stands: the move it turned back no longer writes its height,
    // so the card under it goes one way only. A coming banner, cut at its
    // slot, never shows over the card, not in the first pixels either; a
    // going one is gone at once.
    void bannerSlotTurnsBack_data()
    {
        QTest::addColumn<bool>("opening"); // the move that is turned back
        QTest::newRow("closing, then opened again") << false;
        QTest::newRow("opening, then closed again") << true;
    }
    void bannerSlotTurnsBack()
    {
        QFETCH(bool, opening);
        TestEnv env(1.0); // the move at its own pace
        MetricCardGrid grid;
        grid.resize(900, 400);
        grid.setBanner(new QLabel(QStringLiteral("Time to refresh your dashboard")));
        MetricCard::Params params;
        params.key = QStringLiteral("members");
        params.title = QStringLiteral("Members");
        auto *card = new MetricCard(params);
        grid.setCards({card});
        grid.show();
        TestTime::settle();
        const int closed = card->y();
        grid.setBannerVisible(true);
        TestTime::advance(400);
        const int open = card->y();
        QVERIFY(open > closed);
        if (opening) {
            grid.setBannerVisible(false);
            TestTime::advance(400);
            QCOMPARE(card->y(), closed);
        }
        grid.setBannerVisible(opening);
        TestTime::advance(100);
        const int turned = card->y();
        QVERIFY2(turned > closed && turned < open, qPrintable(QString::number(turned)));
        QLabel *banner = grid.findChild<QLabel *>();
        // A going banner is gone at once; its empty slot closes.
        QCOMPARE(banner->isVisible(), opening);
        MovesAfter moves(card, card);
        grid.setBannerVisible(!opening);
        if (opening)
            QVERIFY(banner->isHidden());
        for (int t = 0; t < 600; t += 16) {
            TestTime::advance(16);
            // Where the banner shows, it is cut at its slot: never over the card.
            if (banner->isVisible()) {
                const QRect seen = banner->mask().boundingRect().translated(banner->pos());
                QVERIFY2(!banner->mask().isEmpty() && seen.bottom() < card->y(),
                         qPrintable(QStringLiteral("at %1 ms the banner reaches %2, the card stands at %3")
                                        .arg(t + 16).arg(banner->mask().isEmpty() ? banner->geometry().bottom() : seen.bottom()).arg(card->y())));
            }
        }
        QList<int> ys{turned};
        for (const QPoint &p : std::as_const(moves.seen))
            ys << p.y();
        QStringList said;
        for (int y : std::as_const(ys))
            said << QString::number(y);
        for (int i = 1; i < ys.size(); ++i)
            QVERIFY2(opening ? ys[i] <= ys[i - 1] : ys[i] >= ys[i - 1], qPrintable(said.join(' ')));
        QCOMPARE(card->y(), opening ? closed : open);
    }

    // "Refresh all" pressed while one outdated card's own refresh is on its
    // way, the answers coming one after another, that card's last: the
    // banner stays busy until every card is in, goes once, its slot
    // shrinking without opening again, and no count shows once it goes.
    void refreshAllEndsOnce_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QStringList>("outdated"); // the first one is already loading
        QTest::newRow("gym") << BusinessKind::Gym << QStringList{"employees", "todayEmployees", "gymNotes", "supportTickets", "members"};
        QTest::newRow("hotel") << BusinessKind::Hotel << QStringList{"employees", "checkIn", "pendingAdvance", "notes", "tickets"};
    }
    void refreshAllEndsOnce()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QStringList, outdated);
        Window w(QSize(1400, 900));
        ScriptedServer &server = w.app.server();
        signedInWithCards(w.app.env, server, kind);
        // What each of the outdated cards reads its figure from, held.
        const QByteArray figures = R"({"success":true,"count":2,"employee_count":5,"present_count":1,"ticket_count":0,"members":[],)"
                                   R"("total_active_guests":2,"pending_count":1,"staff":[],"notes":[]})";
        const DashboardConfig &config = DashboardConfig::of(kind);
        QHash<QString, QString> pathOf;
        for (const QString &key : outdated) {
            const CardCall &call = config.card(key)->calls.first();
            ScriptedServer::Reply held = ScriptedServer::json(200, figures);
            held.held = true;
            server.on(call.body == CardCall::Body::Get ? "GET" : "POST", call.path, held);
            pathOf.insert(key, call.path);
        }
        // Every card current at the start; the outdated ones a minute short
        // of the threshold, so the watcher finds them old later on.
        const QDateTime now = Clock::now();
        for (const CardDef &card : config.cards) {
            QJsonObject data{{"count", 4}, {"amount", 1200}, {"value", 900}, {"total", 3}, {"hasQr", false}};
            if (card.period == CardPeriod::Month)
                data.insert("month", CardEngine::monthKey(now));
            if (card.period == CardPeriod::Day)
                data.insert("date", CardEngine::dayKey(now));
            const qint64 age = outdated.contains(card.key) ? config.staleThresholdMs - 60000 : 0;
            DashboardCacheService::write("7", config.cachePrefix + card.key, data, now.addMSecs(-age));
        }
        w.open(kind);
        CardEngine *engine = w.screen->engine();
        QVERIFY(waitUntil([&] { return engine->cardsReady() && !w.screen->findChild<QWidget *>(QStringLiteral("crossFade")); }, kStartUpMs));
        w.app.settle();
        MetricCard *first = w.screen->cardView(config.cards.first().key);
        auto *grid = first->parentWidget();
        QVERIFY(qobject_cast<MetricCardGrid *>(grid));
        first = static_cast<MetricCardGrid *>(grid)->cards().first();
        const int withoutBanner = first->y();
        QVERIFY(!w.screen->stalePromptBanner() || !w.screen->stalePromptBanner()->isVisible());

        w.app.advance(90000); // the watcher's ticks find the outdated cards
        QWidget *banner = w.screen->stalePromptBanner();
        QVERIFY(banner && banner->isVisible());
        w.app.advance(500);
        QVERIFY(first->y() > withoutBanner);
        auto *refresh = banner->findChild<QPushButton *>(QStringLiteral("stalePromptRefresh"));
        QLabel *line = nullptr;
        for (QLabel *l : banner->findChildren<QLabel *>())
            if (l->text().contains(QStringLiteral("showing data older than")))
                line = l;
        QVERIFY(refresh && line);
        const QString minutes = QString::number(config.staleThresholdMs / 60000);
        QCOMPARE(line->text(), QStringLiteral("5 cards are showing data older than %1 minutes.").arg(minutes));
        auto *scroll = w.screen->findChild<QScrollArea *>(QStringLiteral("dashboardScroll"));
        scroll->ensureWidgetVisible(banner, 0, scroll->viewport()->height() / 3);
        w.app.settle();

        // The first outdated card's own refresh goes out first.
        MetricCard *loading = w.screen->cardView(outdated.first());
        QTest::mouseClick(loading, Qt::LeftButton, {}, QPoint(loading->width() - 39, 41));
        QVERIFY(waitUntil([&] { return server.requestsTo(pathOf[outdated.first()]).size() == 1; }));
        QVERIFY(engine->isLoading(outdated.first()));

        struct Look
        {
            QString text;
            bool shown; // the prompt's state
            bool seen;  // the banner on the page
            bool busy;
        };
        QList<Look> looks;
        QObject::connect(engine, &CardEngine::stateChanged, line, [&] {
            looks.append({line->text(), engine->showStalePrompt(), banner->isVisible(), engine->isRefreshingAll()});
        });
        QList<int> ys{first->y()};
        MovesAfter moves(first, first);
        QVERIFY(w.app.click(refresh));
        QVERIFY(waitUntil([&] {
            for (const QString &key : std::as_const(outdated))
                if (server.requestsTo(pathOf[key]).size() != 1)
                    return false;
            return true;
        }));
        QVERIFY(engine->isRefreshingAll());
        // The answers one after another, 40 ms apart, the already loading card's last.
        for (int i = 1; i <= outdated.size(); ++i) {
            QVERIFY(server.release(pathOf[outdated[i % outdated.size()]]));
            w.app.advance(40);
        }
        QVERIFY(waitUntil([&] { return !engine->isRefreshingAll(); }));
        w.app.advance(600);
        for (const QPoint &p : std::as_const(moves.seen))
            ys << p.y();

        QStringList stale;
        for (const CardDef &card : config.cards)
            if (engine->isStale(card.key))
                stale << card.key;
        QVERIFY2(stale.isEmpty(), qPrintable(stale.join(", ")));
        QVERIFY(!banner->isVisible());
        QCOMPARE(first->y(), withoutBanner);
        QStringList said;
        for (const Look &look : std::as_const(looks))
            said << QStringLiteral("%1%2%3 %4").arg(look.shown ? "shown" : "hidden", look.seen ? " seen" : "", look.busy ? " busy" : "", look.text);
        bool gone = false;
        for (const Look &look : std::as_const(looks)) {
            // Once it has gone it does not come back; no count once the refresh is over.
            QVERIFY2(!(gone && look.shown), qPrintable(said.join('\n')));
            QVERIFY2(look.busy || !look.shown, qPrintable(said.join('\n')));
            // A prompt that goes takes its words with it: no count of cards no longer old.
            QVERIFY2(look.shown || !look.seen, qPrintable(said.join('\n')));
            gone = gone || !look.shown;
        }
        QVERIFY2(gone, qPrintable(said.join('\n')));
        // The slot shrinks once: the cards under it only ever move up.
        QStringList at;
        for (int y : std::as_const(ys))
            at << QString::number(y);
        for (int i = 1; i < ys.size(); ++i)
            QVERIFY2(ys[i] <= ys[i - 1], qPrintable(at.join(' ')));
    }

    // Started offline: nothing is sent, the cached cards show at once, no
    // error card; the return of the connection runs the start-up.
    void offlineStartShowsCacheThenLoads_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::newRow("gym") << BusinessKind::Gym;
        QTest::newRow("hotel") << BusinessKind::Hotel;
        QTest::newRow("institute") << BusinessKind::Institute;
        QTest::newRow("library") << BusinessKind::Library;
    }
    void offlineStartShowsCacheThenLoads()
    {
        QFETCH(BusinessKind, kind);
        Window w;
        TestEnv &env = w.app.env;
        ScriptedServer &server = w.app.server();
        signedInWithCards(env, server, kind);
        env.connectivity.set({NetworkKind::None});
        const DashboardConfig &config = DashboardConfig::of(kind);
        const CardDef &first = config.cards.first();
        QJsonObject cached{{"count", 4}, {"amount", 1200}, {"value", 900}, {"hasQr", false}};
        if (first.period == CardPeriod::Month)
            cached.insert("month", CardEngine::monthKey(Clock::now()));
        if (first.period == CardPeriod::Day)
            cached.insert("date", CardEngine::dayKey(Clock::now()));
        DashboardCacheService::write("7", config.cachePrefix + first.key, cached, Clock::now());

        w.open(kind);
        QVERIFY(waitUntil([&] { return w.screen->engine()->cardsReady(); }, kStartUpMs));
        QCOMPARE(w.screen->stage(), DashboardScreen::Stage::WaitingForNetwork);
        QVERIFY(w.screen->cardView(first.key)->status().hasValue);
        QVERIFY(!w.window.findChild<QWidget *>(QStringLiteral("dashboardState")) ||
                !w.window.findChild<QWidget *>(QStringLiteral("dashboardState"))->isVisible());
        QCOMPARE(server.requests().size(), 0);

        env.connectivity.set({NetworkKind::Wifi});
        QVERIFY(waitUntil([&] { return w.screen->stage() == DashboardScreen::Stage::Ready; }, kStartUpMs));
        QVERIFY(waitUntil([&] { return server.requestsTo(kRecord).size() == 1 && cardCalls(server) > 0; }, kStartUpMs));
    }

    // Started offline, the start-up prompts' moment has passed: the start-up
    // run when the connection returns asks neither the update check nor the
    // offers, and no popup opens over the page.
    void offlineStartShowsNoPrompts_data() { offlineStartShowsCacheThenLoads_data(); }
    void offlineStartShowsNoPrompts()
    {
        QFETCH(BusinessKind, kind);
        Window w;
        ScriptedServer &server = w.app.server();
        signedInWithCards(w.app.env, server, kind);
        const QJsonObject update{{"success", true}, {"should_update", true}, {"force_update", false},
                                 {"update_url", "https://dl.example.com/setup.exe"}, {"latest_version", "99.0.0"}};
        server.on("POST", "/institute/check_app_update", ScriptedServer::json(200, QJsonDocument(update).toJson()));
        server.on("POST", "/institute/special_offer",
                  ScriptedServer::json(200, R"({"success":true,"offers":[{"title":"Festive","description":"20% off"}]})"));
        DashboardScreen::setStartupPrompts(std::nullopt);
        w.app.env.connectivity.set({NetworkKind::None});
        w.open(kind);
        QVERIFY(waitUntil([&] { return w.screen->stage() == DashboardScreen::Stage::WaitingForNetwork; }, kStartUpMs));
        w.app.env.connectivity.set({NetworkKind::Wifi});
        QVERIFY(waitUntil([&] { return w.screen->stage() == DashboardScreen::Stage::Ready; }, kStartUpMs));
        QVERIFY(waitUntil([&] { return server.requestsTo(kRecord).size() == 1 && cardCalls(server) > 0; }, kStartUpMs));
        QVERIFY(waitUntil([&] { return w.screen->engine()->cardsReady(); }, kStartUpMs));
        w.app.settle();
        QCOMPARE(server.requestsTo("/institute/check_app_update").size(), 0);
        QCOMPARE(server.requestsTo("/institute/special_offer").size(), 0);
        QVERIFY(!w.window.findChild<QPushButton *>("updateNowButton"));
        QVERIFY(!w.window.findChild<QWidget *>("specialOfferPopup"));
    }

    // Signed in to each kind against the stand-in: every card shows its figure.
    void everyCardFilled_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::newRow("gym") << BusinessKind::Gym;
        QTest::newRow("hotel") << BusinessKind::Hotel;
        QTest::newRow("institute") << BusinessKind::Institute;
        QTest::newRow("library") << BusinessKind::Library;
    }
    void everyCardFilled()
    {
        QFETCH(BusinessKind, kind);
        Window w;
        TestEnv &env = w.app.env;
        StandIn standIn;
        env.setServiceHost(standIn.backend->baseUrl());
        // The demo account of the kind, with its cards' records and its month's figures.
        const QString email = category(kind) + "@demo.tessarivolund.test";
        const qint64 id = standIn.addAccount(email, category(kind));
        QVERIFY(tessa::backend::addDemoDashboardRecords(standIn.backend->records(), id, category(kind), Clock::now().date()));
        QVERIFY(tessa::backend::seedDemoFinance(standIn.backend->accounts(), standIn.backend->records(), Clock::nowMs()));
        QVERIFY(standIn.signIn(email));
        w.open(kind);
        const DashboardConfig &config = DashboardConfig::of(kind);
        QVERIFY(waitUntil([&] {
            for (const CardDef &card : config.cards)
                if (!w.screen->engine()->fetchedAt(card.key))
                    return false;
            return true;
        }, 10000));
        for (const CardDef &card : config.cards) {
            MetricCard *view = w.screen->cardView(card.key);
            QVERIFY2(view, qPrintable(card.key));
            QVERIFY(waitUntil([&] { return !view->isCounting(); }));
            const QString value = view->displayedText();
            QVERIFY2(!value.isEmpty() && value != "0" && value != QStringLiteral("₹0.00") && !value.contains("Not"),
                     qPrintable(card.key + ": " + value));
            QVERIFY2(view->status().fetchedLabel.startsWith("Updated"), qPrintable(view->status().fetchedLabel));
        }
        QVERIFY(!w.screen->isWelcomeLoading());
        QVERIFY(!w.screen->isOverviewLoading());
        // The chart and the panel show the month's figures.
        auto *overview = w.screen->findChild<FinanceOverviewModel *>();
        QVERIFY(overview);
        QVERIFY(overview->figures().totalIncome > 0);
        QVERIFY(overview->figures().totalExpenses > 0);
        auto *panel = w.screen->findChild<FinancePanel *>();
        QVERIFY(panel && panel->isVisible());
        QCOMPARE(panel->statCards().size(), 3);
        QCOMPARE(w.screen->stage(), DashboardScreen::Stage::Ready);
        QVERIFY(!w.screen->stalePromptBanner()->isVisible());
        // The view action of a kind with a QR card shows the stored code.
        if (config.card("qrCode")) {
            QVERIFY(!DashboardScreen::qrPixmap(w.screen->engine()->data("qrCode").value("qrData").toString()).isNull());
        }
        QCoreApplication::processEvents();
        tourSnapshot(w.window, "dashboard_" + category(kind) + "_1280");
        w.window.resize(1280, 2600);
        QCoreApplication::processEvents();
        tourSnapshot(w.window, "dashboard_" + category(kind) + "_1280_full");
        w.window.resize(420, 900);
        QCoreApplication::processEvents();
        tourSnapshot(w.window, "dashboard_" + category(kind) + "_narrow");

        // The next start shows every card from the cache at once.
        QPointer<DashboardScreen> again = new DashboardScreen(DashboardConfig::of(kind));
        w.nav->resetTo(again);
        QVERIFY(waitUntil([&] { return again->engine()->cardsReady(); }, kStartUpMs));
        for (const CardDef &card : config.cards)
            QVERIFY2(again->engine()->fetchedAt(card.key) && again->cardView(card.key)->status().hasValue,
                     qPrintable(card.key));
    }
};

TESSA_TEST_MAIN(TestDashboardScreen)
#include "test_dashboard_screen.moc"
