#include "qr_code_screen.h"

#include "core/app_services.h"
#include "core/clock.h"
#include "platform/connectivity.h"
#include "ui/kept_room.h"
#include "ui/button_row.h"
#include "ui/glass/glass_kit.h"
#include "ui/floating_scroll_bar.h"
#include "ui/icons.h"
#include "ui/message_line.h"
#include "ui/navigator.h"
#include "ui/over_page_top.h"
#include "ui/page_banner.h"
#include "ui/qr_picture.h"
#include "ui/screen_catalogue.h"
#include "ui/session_end.h"
#include "ui/shell/dashboard_shell.h"
#include "ui/shell/shell_context.h"
#include "ui/shell/shell_menu.h"
#include "ui/snack_bar.h"
#include "ui/spinner.h"
#include "providers/user_data_provider.h"
#include "services/auth_service.h"
#include "services/user_data_store.h"
#include "ui/theme.h"
#include "screens/qrcodes/qrcodes_look.h"

#include <QFrame>
#include <QGridLayout>
#include <QPainter>
#include <QPointer>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kColumnWidth = 560;

QPushButton *qrFilledButton(const QString &name, const QColor &color, QWidget *parent)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(name);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(46);
    Theme::setStyleRole(b, QStringLiteral("promptFilled"));
    Theme::setRoleColors(b, color, color.darker(112), color, Tokens::white);
    return b;
}

QPushButton *outlinedButton(const QString &name, const QString &text, MaterialIcon icon, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(44);
    b->setIcon(Icons::icon(icon, Tokens::primary, 20));
    Theme::setStyleRole(b, QStringLiteral("outlineButton"));
    b->setProperty("compact", true); // the outline look's inner margin: its icon and words clear of the rim
    return b;
}

// What a look that could not run, offline, says.
QString offlineLook()
{
    return QStringLiteral("Connect to the internet to look for your QR code.");
}

QLabel *textLabel(const QString &text, Tokens::TextStyle style, const QColor &color, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setWordWrap(true);
    l->setTextFormat(Qt::PlainText);
    Theme::setText(l, style, color);
    return l;
}

// The offline box under the messages' room: it casts no shadow on the
// heading's words that stand just under it.
class QrOfflineBox : public GlassCard
{
public:
    using GlassCard::GlassCard;
    std::optional<Glass::Shadow> shadow() const override { return std::nullopt; }
};

// The messages' room above the heading: two lines' room, and as tall as a
// longer message while it shows, so its words are never cut.
class MessageRoom : public QWidget
{
public:
    MessageRoom(int least, PageBanner *banner, QWidget *parent)
        : QWidget(parent)
        , m_least(least)
        , m_banner(banner)
    {
        setFixedHeight(least);
        banner->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type t = event->type();
        if (watched == m_banner && (t == QEvent::Resize || t == QEvent::Show || t == QEvent::Hide)) {
            // Only words past the room's lines move the page: a bar a pixel
            // or two over its two lines' room still floats in it.
            const int shown = m_banner->isVisible() ? m_banner->height() : 0;
            setFixedHeight(shown > m_least + m_banner->fontMetrics().lineSpacing() / 2 ? shown : m_least);
        }
        return false;
    }

private:
    int m_least;
    QPointer<PageBanner> m_banner;
};

} // namespace

QrCodeScreen::QrCodeScreen(QrScreenSetup setup, SignedInUser user, QWidget *parent)
    : QWidget(parent)
    , m_setup(std::move(setup))
    , m_user(std::move(user))
    , m_calls(this)
{
    setObjectName(QStringLiteral("QRCodeScreen"));
    FailureTexts texts = m_setup.generateTexts;
    m_calls.setTexts(texts);
    m_calls.setErrorPresenter([this](const QString &message) { say(message, false); });

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QWidget *content = buildContent();
    if (m_setup.hubShell) {
        ShellProfile profile = ShellProfile::sectionHub(m_setup.kind, m_setup.title, QStringLiteral("QRCodeScreen"));
        for (MenuEntry &e : profile.menu) {
            if (e.selected)
                e.action = MenuAction::CloseDrawer;
            if (e.key == QLatin1String("InventoryInfoScreen"))
                e.title = QStringLiteral("Inventory Details");
        }
        // This page's drawer in its own colours, primary to secondary.
        profile.gradientTop = Tokens::QrCodes::hotelPrimary;
        profile.gradientBottom = Tokens::QrCodes::hotelSecondary;
        // The bar filled with the primary colour, its title and icons white.
        profile.appBarFill = Tokens::QrCodes::hotelPrimary;
        profile.appBarColor = Qt::white;
        profile.offlineIconColor = QColor(0xFF, 0x98, 0x00);
        // Its dialogs' titles (the logout question) in the primary colour too.
        profile.dark = Tokens::QrCodes::hotelPrimary;
        profile.offlineBanner = m_setup.offlineBanner;
        profile.offlineMark = m_setup.noInternetMark;
        // The logo's removal asked with a plain alert, and nothing removed while offline.
        profile.logo.plainRemovalQuestion = true;
        profile.logo.removalNeedsOnline = true;
        m_shell = new DashboardShell(profile, m_user, this);
        m_shell->setBody(content);
        auto *dashboard = new QToolButton;
        dashboard->setObjectName(QStringLiteral("dashboardButton"));
        dashboard->setToolTip(QStringLiteral("Dashboard"));
        dashboard->setCursor(Qt::PointingHandCursor);
        dashboard->setAutoRaise(true);
        dashboard->setIcon(Icons::icon(MaterialIcon(0xe871), profile.barColor(), 26)); // dashboard
        dashboard->setIconSize(QSize(26, 26));
        connect(dashboard, &QToolButton::clicked, this, [this] {
            ScreenCatalogue::open(this, ShellMenu::dashboardScreen(m_setup.kind), {m_setup.kind, m_user, {}});
        });
        m_shell->addAppBarAction(dashboard);
        // Every report of a working connection counts and looks again.
        connect(m_shell, &DashboardShell::connectionReported, this, [this](bool online) {
            m_connected = online;
            if (online && m_started)
                reloadAfterConnection();
        });
        outer->addWidget(m_shell);
    } else {
        outer->addWidget(buildGlassPage(content));
    }
    refresh();
}

QrCodeScreen::~QrCodeScreen() = default;

QWidget *QrCodeScreen::buildGlassPage(QWidget *content)
{
    const QColor iconInk = m_setup.dark ? QColor(Qt::white) : Glass::ink;
    GlassSquareButton::Look square = m_setup.dark ? GlassSquareButton::onDark(44) : GlassSquareButton::Look{};
    if (!m_setup.dark) {
        square.side = 44;
        square.radius = 14;
        square.shadowRoom = 0;
    }
    // A bar button: a 44 px glass square, or a round one.
    const auto barButton = [&](MaterialIcon icon, const QString &name, const QString &tip) -> QAbstractButton * {
        QAbstractButton *b = nullptr;
        if (m_setup.squareButtons) {
            b = new GlassSquareButton(icon, square);
        } else {
            auto *round = new QToolButton;
            round->setIcon(Icons::icon(icon, iconInk, 22));
            round->setIconSize(QSize(22, 22));
            round->setFixedSize(44, 44);
            round->setCursor(Qt::PointingHandCursor);
            round->setProperty("side", 44);
            Theme::setStyleRole(round, QStringLiteral("round"));
            b = round;
        }
        b->setObjectName(name);
        b->setToolTip(tip);
        b->setAccessibleName(tip);
        return b;
    };
    QList<QWidget *> actions;
    if (m_setup.searchAndBell) {
        QAbstractButton *search = barButton(Icons::search, QStringLiteral("qrSearch"), QStringLiteral("Search"));
        connect(search, &QAbstractButton::clicked, this, &QrCodeScreen::openSearch);
        QAbstractButton *bell = barButton(MaterialIcon(0xe7f4), QStringLiteral("qrBell"), QStringLiteral("Notifications")); // notifications
        connect(bell, &QAbstractButton::clicked, this, &QrCodeScreen::openNotifications);
        m_badgeLabel = new QLabel(bell);
        m_badgeLabel->setObjectName(QStringLiteral("qrBadge"));
        DashboardShell::styleCountBadge(m_badgeLabel);
        actions << search << bell;
    }
    m_offlineMark = new QLabel;
    m_offlineMark->setObjectName(QStringLiteral("qrConnectionMark"));
    m_offlineMark->setAlignment(Qt::AlignCenter);
    GlassAppBar::Options barLook;
    barLook.dark = m_setup.dark;
    barLook.centredTitle = m_setup.centredTitle;
    if (m_setup.squareButtons) {
        barLook.height = 64;
        barLook.backSquare = square;
    }
    if (!m_setup.markBesideTitle) {
        m_offlineMark->setFixedSize(36, 36);
        actions.prepend(m_offlineMark);
    }
    GlassAppBar *bar = glassAppBar(this, m_setup.title, actions, barLook);
    if (m_setup.markBesideTitle) {
        m_offlineMark->setFixedSize(24, 24);
        bar->setTitleMark(m_offlineMark);
    }
    // Back closes the page, or, with nothing below it, goes to the dashboard.
    if (auto *back = bar->findChild<QAbstractButton *>(QStringLiteral("glassAppBarBack"))) {
        back->disconnect(bar);
        connect(back, &QAbstractButton::clicked, this, &QrCodeScreen::goBack);
    }
    auto *scaffold = new GlassScaffold(bar, content, m_setup.spots);
    scaffold->setWash(m_setup.wash);
    return scaffold;
}

QColor QrCodeScreen::ink() const
{
    return m_setup.dark ? QColor(Qt::white) : Tokens::text;
}

QColor QrCodeScreen::quietInk() const
{
    return m_setup.dark ? QColor(255, 255, 255, 190) : Tokens::mutedText;
}

QrCodeScreen::Card QrCodeScreen::card(QWidget *parent, const QString &name)
{
    // A white card in the hub's page, a glass one on the glass page.
    if (m_setup.hubShell) {
        auto *c = new QWidget(parent);
        c->setObjectName(name);
        c->setAttribute(Qt::WA_StyledBackground);
        Theme::setStyleRole(c, QStringLiteral("sectionCard"));
        auto *body = new QVBoxLayout(c);
        body->setContentsMargins(22, 22, 22, 22);
        return {c, c, body};
    }
    auto *inner = new QWidget;
    auto *body = new QVBoxLayout(inner);
    body->setContentsMargins(0, 0, 0, 0);
    GlassCard::Params p;
    p.child = inner;
    p.padding = QMargins(22, 22, 22, 22);
    p.fullWidth = true;
    if (m_setup.dark) {
        // Fainter glass on a dark page; the code's card a little less so.
        const int more = name == QLatin1String("qrCard") ? 18 : 0;
        p.colors = {QColor(255, 255, 255, 46 + more), QColor(255, 255, 255, 18 + more)};
    }
    auto *glass = new GlassCard(p, parent);
    glass->setObjectName(name);
    return {glass, inner, body};
}

QWidget *QrCodeScreen::buildContent()
{
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("qrScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    if (!m_setup.hubShell) {
        Theme::setStyleRole(scroll, QStringLiteral("clearScroll"));
        // Its bar over the side room: the card keeps its width whether the
        // page scrolls or not, so an answer that lengthens it wraps nothing anew.
        Theme::setStyleRole(floatScrollBarOver(scroll, QStringLiteral("qrScrollBar"), 12), QStringLiteral("glassBar"));
    }
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("qrPage"));
    if (m_setup.ground.isValid()) {
        page->setAttribute(Qt::WA_StyledBackground);
        page->setStyleSheet(QStringLiteral("QWidget#qrPage { background: %1; }").arg(m_setup.ground.name()));
    }
    auto *centre = new QHBoxLayout(page);
    centre->setContentsMargins(16, 0, 16, 0);
    auto *column = new QWidget(page);
    column->setMaximumWidth(kColumnWidth);
    auto *v = new QVBoxLayout(column);
    // Under the hub's floating search button (56 high, 16 over the foot)
    // the page's end scrolls clear of it.
    v->setContentsMargins(0, 16, 0, m_setup.hubShell ? 16 + 56 + 16 : 32);
    v->setSpacing(16);
    centre->addWidget(column, 1);

    // Messages and the offline box float over the column's head in one
    // stack, kept in sight as the page scrolls: they move nothing under the
    // pointer as they come and go, none of them jumps as another goes, and
    // the stack ends on whole lines of the head under it. The messages have
    // their room at the column's top, above the heading: at the page's top
    // one covers nothing of it.
    auto *overTop = new OverTopStack(column);
    overTop->setGround(&GlassBackground::paintUnder);
    // The messages have their room above the heading: once one over the
    // offline box goes, the box rises into it and the heading shows again.
    overTop->setClosesUpFromTop(m_setup.banner);
    if (m_setup.banner) {
        PageBanner::Look look = PageBanner::lasting(5000);
        look.success = Tokens::QrCodes::bannerSuccess;
        look.error = Tokens::QrCodes::snackError;
        look.mark = true;
        look.closeCross = true;
        // The room: as tall as a banner of this look keeping its room (two
        // lines); the floating bar only as tall as its words, so the offline
        // box stands right under it, and a longer message (a saved file's
        // path on a phone's width) takes more lines, the room growing with it.
        const int least = PageBanner(look).sizeHint().height();
        look.keepsRoom = false;
        look.lines = 6;
        m_banner = new PageBanner(look);
        auto *room = new MessageRoom(least, m_banner, column);
        room->setObjectName(QStringLiteral("qrMessageRoom"));
        v->addWidget(room);
        overTop->addPiece(m_banner);
    }
    if (!m_setup.hubShell && !m_setup.offlineBanner.isEmpty()) {
        const QrScreenSetup::OfflinePanel &look = m_setup.offlinePanel;
        auto *inner = new QWidget;
        auto *h = new QHBoxLayout(inner);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(12);
        auto *icon = new QLabel(inner);
        icon->setObjectName(QStringLiteral("qrOfflineIcon"));
        icon->setPixmap(Icons::pixmap(Icons::wifiOff, look.icon, 20, devicePixelRatioF()));
        h->addWidget(icon);
        auto *words = textLabel(m_setup.offlineBanner, Tokens::Type::label, look.text, inner);
        words->setObjectName(QStringLiteral("qrOfflineText"));
        h->addWidget(words, 1);
        GlassCard::Params p;
        p.child = inner;
        p.padding = QMargins(16, 12, 16, 12);
        p.radius = 14;
        p.blur = look.blur;
        p.fullWidth = true;
        p.colors = look.fill;
        p.border = look.border;
        p.ground = look.ground;
        m_offline = m_banner ? new QrOfflineBox(p) : new GlassCard(p);
        m_offline->setObjectName(QStringLiteral("qrOfflineBanner"));
        m_offline->hide();
        overTop->addPiece(m_offline);
    }
    if (!m_banner && !m_offline)
        delete overTop;
    else
        floatOverPageTop(overTop, v, false, true);

    if (!m_setup.welcomeLine.isEmpty()) {
        const Card c = card(column, QStringLiteral("qrWelcome"));
        QWidget *welcome = c.inner;
        QVBoxLayout *w = c.body;
        auto *row = new QHBoxLayout;
        row->setSpacing(14);
        row->addWidget(new GlassIconBadge({MaterialIcon(0xef6b), m_setup.accent, 56, 28, false}, welcome));
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(textLabel(QStringLiteral("Welcome back,"), Tokens::Type::bodySmall, quietInk(), welcome));
        auto *name = textLabel(m_user.name.isEmpty() ? QStringLiteral("User") : m_user.name, Tokens::Type::title,
                               ink(), welcome);
        name->setObjectName(QStringLiteral("qrWelcomeName"));
        name->setWordWrap(false);
        texts->addWidget(name);
        texts->addWidget(textLabel(m_setup.welcomeLine, Tokens::Type::bodySmall, quietInk(), welcome));
        row->addLayout(texts, 1);
        w->addLayout(row);
        v->addWidget(c.outer);
    } else {
        auto *heading = textLabel(m_setup.heading, Tokens::Type::display, Tokens::text, column);
        heading->setObjectName(QStringLiteral("qrHeading"));
        v->addWidget(heading);
        auto *headingLine = textLabel(m_setup.headingLine, Tokens::Type::bodySmall, Tokens::mutedText, column);
        headingLine->setObjectName(QStringLiteral("qrHeadingLine"));
        // Wrapped on a narrow window: under the floating box its first line
        // goes with the rest, never a lone last word left standing.
        keepWhole(headingLine);
        v->addWidget(headingLine);
    }

    // The card: status, the code's frame, a line, the buttons.
    const Card c = card(column, QStringLiteral("qrCard"));
    QWidget *main = c.inner;
    QVBoxLayout *m = c.body;
    m->setSpacing(14);
    // The status chip: its mark (a tick, or an information mark) before its words.
    m_chipBox = new QFrame(main);
    m_chipBox->setObjectName(QStringLiteral("qrStatusChipBox"));
    Theme::setStyleRole(m_chipBox, QStringLiteral("noticeBox"));
    keepWhole(m_chipBox); // under the offline box: gone with its words, or whole
    auto *chipRow = new QHBoxLayout(m_chipBox);
    chipRow->setContentsMargins(10, 4, 12, 4);
    chipRow->setSpacing(6);
    m_chipMark = new QLabel(m_chipBox);
    m_chipMark->setObjectName(QStringLiteral("qrStatusChipMark"));
    m_chipMark->setFixedSize(18, 18);
    chipRow->addWidget(m_chipMark);
    m_chip = new QLabel(m_chipBox);
    m_chip->setObjectName(QStringLiteral("qrStatusChip"));
    chipRow->addWidget(m_chip);
    m_frame = new QrFrame(m_setup.side, main);
    m_frame->setRingColor(m_setup.accent.value(0, Tokens::primary));
    const QColor lineInk = m_setup.dark ? ink() : Tokens::textStrong;
    m_line = textLabel(QString(), Tokens::Type::bodySmall, lineInk, main);
    m_line->setObjectName(QStringLiteral("qrLine"));
    m_line->setAlignment(Qt::AlignCenter);
    // What a failed look says stands in a room it shares: the chip's where
    // the chip shows only with a code (that room then stands in every state,
    // a gap under an empty frame rather than a jump), else the line's. Both
    // keep their room when hidden, and the room is that of the longest words
    // the look or the line may say, so an answer changes what the room
    // holds, never its height.
    const bool chipOnlyWithCode = m_setup.chipWithout.isEmpty();
    m_words = new MessageLine(0, main);
    m_words->setObjectName(QStringLiteral("qrLookLine"));
    Theme::setText(m_words, Tokens::Type::bodySmall, lineInk);
    m_words->setAlignment(Qt::AlignCenter);
    const FailureTexts said = QrCalls::checkTexts();
    for (const QString &words : {offlineLook(), said.timeout, said.statusFormat.arg(500), said.rateLimited})
        m_words->keepRoomFor(words);
    if (!chipOnlyWithCode)
        for (const QString &words : {m_setup.lineChecking, m_setup.lineWith, m_setup.lineWithout})
            m_words->keepRoomFor(words);
    QWidget *partner = chipOnlyWithCode ? static_cast<QWidget *>(m_chipBox) : m_line;
    keepRoomWhenHidden(partner);
    auto *room = new QWidget(main);
    room->setObjectName(QStringLiteral("qrLookRoom"));
    auto *g = new QGridLayout(room);
    g->setContentsMargins(0, 0, 0, 0);
    g->addWidget(partner, 0, 0, chipOnlyWithCode ? Qt::AlignCenter : Qt::Alignment());
    g->addWidget(m_words, 0, 0);
    QWidget *chipPlace = chipOnlyWithCode ? room : m_chipBox;
    QWidget *linePlace = chipOnlyWithCode ? m_line : room;
    const Qt::Alignment chipAlign = chipOnlyWithCode ? Qt::Alignment() : Qt::AlignHCenter;
    if (!m_setup.chipBelowCode)
        m->addWidget(chipPlace, 0, chipAlign);
    m->addWidget(m_frame, 0, Qt::AlignHCenter);
    if (m_setup.chipBelowCode)
        m->addWidget(chipPlace, 0, chipAlign);
    if (!m_setup.lineAfterButtons)
        m->addWidget(linePlace);
    m_retry = outlinedButton(QStringLiteral("qrRetry"), QStringLiteral("Retry"), Icons::refresh, main);
    connect(m_retry, &QPushButton::clicked, this, [this] {
        if (needsNetwork())
            check();
    });
    if (!m_setup.viewText.isEmpty()) {
        if (m_setup.viewFill.isValid()) {
            m_view = qrFilledButton(QStringLiteral("qrView"), m_setup.viewFill, main);
            m_view->setText(m_setup.viewText);
            m_view->setIcon(Icons::icon(MaterialIcon(0xef6b), Tokens::white, 20)); // qr_code
        } else {
            m_view = outlinedButton(QStringLiteral("qrView"), m_setup.viewText, MaterialIcon(0xe8f4), main); // visibility
        }
        // Where View is the card's one button once a code shows, it is the
        // page's main action and asks for the connection first; beside
        // Generate it only opens the dialog.
        connect(m_view, &QPushButton::clicked, this, [this] {
            if (m_setup.generateBesideView || needsNetwork())
                showCodeDialog();
        });
    }
    m_generate = qrFilledButton(QStringLiteral("qrGenerate"), m_setup.accent.value(0, Tokens::primary), main);
    connect(m_generate, &QPushButton::clicked, this, [this] {
        // Where the page has a view dialog, a code at hand is replaced only
        // from there (its "Generate New", which asks first).
        if (m_codeSeen && !m_png.isEmpty() && !m_setup.viewText.isEmpty()) {
            if (needsNetwork())
                showCodeDialog();
            return;
        }
        requestGeneration();
    });
    // While a generation runs: a small white ring before "Generating...".
    m_generateSpinner = new Spinner(18, m_generate);
    m_generateSpinner->setObjectName(QStringLiteral("qrGenerateSpinner"));
    m_generateSpinner->setColors(Qt::white, Tokens::alpha(Qt::white, 70));
    m_generateSpinner->hide();
    // Side by side where both fit whole, else one under the other. Retry
    // stands first in the row and its buttons are one height, so the button
    // a look's answer brings takes Retry's place.
    QList<QPushButton *> row{m_retry};
    m_retry->setMinimumHeight(m_generate->minimumHeight());
    if (m_view) {
        m_view->setMinimumHeight(m_generate->minimumHeight());
        row << m_view;
    }
    row << m_generate;
    m_buttonRow = new ButtonRow(row, 10, main);
    m->addWidget(m_buttonRow);
    if (m_setup.lineAfterButtons)
        m->addWidget(linePlace);
    if (m_setup.howInCard) {
        // How to use it, in a box of the card: its heading, then its lines as one text.
        auto *box = new QFrame(main);
        box->setObjectName(QStringLiteral("qrHowItWorks"));
        Theme::setStyleRole(box, QStringLiteral("noticeBox"));
        const QColor tint = m_setup.accent.value(0, Tokens::primary);
        Theme::setRoleColors(box, Tokens::alpha(tint, 18), {}, Tokens::alpha(tint, 70));
        auto *bv = new QVBoxLayout(box);
        bv->setContentsMargins(14, 12, 14, 12);
        bv->setSpacing(8);
        auto *head = new QHBoxLayout;
        auto *infoIcon = new QLabel(box);
        infoIcon->setPixmap(Icons::pixmap(Icons::info, tint, 20, devicePixelRatioF()));
        head->addWidget(infoIcon);
        head->addWidget(textLabel(m_setup.howTitle, Tokens::Type::label, tint, box), 1);
        bv->addLayout(head);
        auto *lines = textLabel(m_setup.howLines.join(QLatin1Char('\n')), Tokens::Type::bodySmall, Tokens::textStrong, box);
        lines->setObjectName(QStringLiteral("qrHowLines"));
        bv->addWidget(lines);
        m->addWidget(box);
    }
    m_download = outlinedButton(QStringLiteral("qrDownload"), QStringLiteral("Download QR Code"), MaterialIcon(0xf090), main); // download
    connect(m_download, &QPushButton::clicked, this, [this] { download(); });
    m->addWidget(m_download);
    // Until the first look answers the card keeps the room of one button in
    // its row, the generate button's, and none for the rest: the button the
    // answer brings (Generate, View, Retry) stands there, nothing under it moves.
    for (QWidget *w : {static_cast<QWidget *>(m_retry), static_cast<QWidget *>(m_view), static_cast<QWidget *>(m_line),
                       static_cast<QWidget *>(m_download)})
        if (w)
            w->hide();
    v->addWidget(c.outer);
    if (m_setup.howInCard) {
        v->addStretch(1);
        scroll->setWidget(page);
        return scroll;
    }

    // How it works.
    const Card h = card(column, QStringLiteral("qrHowItWorks"));
    QWidget *how = h.inner;
    QVBoxLayout *hv = h.body;
    hv->setSpacing(10);
    auto *title = new QHBoxLayout;
    auto *infoIcon = new QLabel(how);
    infoIcon->setPixmap(Icons::pixmap(Icons::info, m_setup.accent.value(0, Tokens::primary), 22, devicePixelRatioF()));
    title->addWidget(infoIcon);
    title->addWidget(textLabel(m_setup.howTitle, Tokens::Type::bodyLarge, ink(), how), 1);
    hv->addLayout(title);
    for (int i = 0; i < m_setup.howLines.size(); ++i) {
        auto *row = new QHBoxLayout;
        row->setSpacing(12);
        auto *mark = new QLabel(how);
        mark->setFixedSize(28, 28);
        mark->setAlignment(Qt::AlignCenter);
        if (i < m_setup.howIcons.size()) {
            const QColor tint = m_setup.howIconColor.isValid() ? m_setup.howIconColor : m_setup.accent.value(1, Tokens::primary);
            mark->setPixmap(Icons::pixmap(MaterialIcon(m_setup.howIcons[i]), tint, 22,
                                          devicePixelRatioF()));
        } else {
            mark->setText(QString::number(i + 1));
            mark->setAttribute(Qt::WA_StyledBackground);
            Theme::setStyleRole(mark, QStringLiteral("softPill"));
            Theme::setRoleColors(mark, m_setup.accent.value(0, Tokens::primary), {}, {}, Tokens::white);
            Theme::setText(mark, Tokens::Type::badge, Tokens::white);
        }
        row->addWidget(mark, 0, Qt::AlignTop);
        row->addWidget(textLabel(m_setup.howLines[i], Tokens::Type::bodySmall, m_setup.dark ? quietInk() : Tokens::textStrong, how), 1);
        hv->addLayout(row);
    }
    v->addWidget(h.outer);
    v->addStretch(1);
    scroll->setWidget(page);
    return scroll;
}

void QrCodeScreen::refresh()
{
    const bool checking = m_state == State::Checking;
    const bool failed = m_state == State::CheckFailed;
    const bool hasCode = m_state == State::Code;
    if (m_generating && m_setup.generating == QrScreenSetup::Generating::Frame)
        m_frame->showBusy(QStringLiteral("Generating QR..."));
    else if (checking)
        m_frame->showBusy(QStringLiteral("Loading QR..."));
    else if (failed)
        m_frame->showFailed(QStringLiteral("Could not check for your QR code."));
    else if (hasCode && !m_png.isEmpty())
        m_frame->showCode(m_png);
    else if (hasCode)
        m_frame->showFailed(QStringLiteral("Could not display QR"));
    else
        m_frame->showEmpty(m_setup.emptyText);

    // Without a code (still looking, or the look failed) the chip says there
    // is none yet on the kinds that have that chip: it stands in every state,
    // so an answer changes its words only and nothing under it moves. Where
    // it has a room of its own it keeps its words and shows with a code only.
    const bool chipOnlyWithCode = m_setup.chipWithout.isEmpty();
    const QString chip = hasCode || chipOnlyWithCode ? m_setup.chipWith : m_setup.chipWithout;
    m_chip->setText(chip);
    // While a look runs nothing under the pointer moves (nor a scrolled
    // page's end): what hides keeps its room until the look ends, and what
    // has no room waits for the answer to show.
    const auto setShown = [checking](QWidget *w, bool shown) {
        QSizePolicy policy = w->sizePolicy();
        if (checking && w->isHidden() && !policy.retainSizeWhenHidden())
            shown = false;
        policy.setRetainSizeWhenHidden(checking && (!w->isHidden() || policy.retainSizeWhenHidden()));
        w->setSizePolicy(policy);
        w->setVisible(shown);
    };
    setShown(m_chip, !chip.isEmpty());
    if (chipOnlyWithCode)
        m_chipBox->setVisible(hasCode);
    else
        setShown(m_chipBox, !chip.isEmpty());
    m_words->setMessage(failed ? m_checkFailure : QString());
    // On the dark page the active chip is a brighter green.
    const QColor chipColor = hasCode ? (m_setup.dark ? QColor(0x69, 0xF0, 0xAE) : Tokens::QrCodes::active) : Tokens::warning;
    Theme::setRoleColors(m_chipBox, Tokens::alpha(chipColor, 30), {}, Tokens::alpha(chipColor, 30));
    Theme::setText(m_chip, Tokens::Type::label, chipColor);
    m_chipMark->setPixmap(Icons::pixmap(hasCode ? MaterialIcon(0xe86c) : Icons::info, chipColor, 18, devicePixelRatioF())); // check_circle

    // The line's words change as a look starts; it keeps the height it had.
    m_line->setMinimumHeight(checking && m_line->isVisible() ? qMax(m_line->minimumHeight(), m_line->height()) : 0);
    // Where the line shares its room with those words it says that a look
    // runs, and makes way for them when one failed.
    const QString line = !chipOnlyWithCode && checking ? m_setup.lineChecking : hasCode ? m_setup.lineWith : m_setup.lineWithout;
    m_line->setText(line);
    if (chipOnlyWithCode)
        setShown(m_line, !line.isEmpty());
    else
        m_line->setVisible(!failed && !line.isEmpty());
    setShown(m_retry, failed);
    // Nothing is generated before the check said whether a code would be replaced.
    setShown(m_generate, !checking && !failed && (m_setup.generateBesideView || !hasCode || m_png.isEmpty() || !m_view));
    const bool held = m_calls.holds(m_generate);
    m_generate->setEnabled(!m_generating && !held);
    m_generate->setText(m_generating ? QStringLiteral("Generating...") : m_codeSeen ? m_setup.generateNewText : m_setup.generateText);
    // While generating the ring takes the icon's place.
    m_generate->setIcon(m_generating ? QIcon(Icons::icon(MaterialIcon(0xef6b), Qt::transparent, 20))
                                     : Icons::icon(m_codeSeen ? Icons::refresh : MaterialIcon(0xef6b), Tokens::white, 20));
    m_generateSpinner->setVisible(m_generating);
    if (m_generating) {
        const int words = m_generate->fontMetrics().horizontalAdvance(m_generate->text());
        m_generateSpinner->move(qMax(8, (m_generate->width() - words) / 2 - 30), (m_generate->height() - 18) / 2);
    }
    if (m_setup.generateNewColor.isValid()) {
        const QColor fill = m_codeSeen ? m_setup.generateNewColor : m_setup.accent.value(0, Tokens::primary);
        Theme::setRoleColors(m_generate, fill, fill.darker(112), fill, Tokens::white);
    }
    if (m_view) {
        setShown(m_view, hasCode && !m_png.isEmpty());
        m_view->setEnabled(!m_generating);
    }
    setShown(m_download, m_setup.cardDownload && hasCode && !m_png.isEmpty());
    m_download->setEnabled(!m_generating);
    // Where a code brings a second button and its note under the row (the
    // hotel's), the looks before any answer keep their room: the usual
    // answer, a code, then moves nothing; only a page with no code yet
    // closes up, once. A failed look's Retry stands in View's place.
    if (!checking && !failed)
        m_codeRoomKept = false;
    if (m_codeRoomKept && m_view && m_setup.generateBesideView && m_setup.lineAfterButtons && !m_setup.lineWith.isEmpty()) {
        const auto keepRoom = [](QWidget *w, bool kept) {
            QSizePolicy policy = w->sizePolicy();
            policy.setRetainSizeWhenHidden(kept);
            w->setSizePolicy(policy);
            w->hide();
        };
        // Retry, shown or keeping its room through the look it started, has View's place.
        keepRoom(m_view, checking && m_retry->isHidden() && !m_retry->sizePolicy().retainSizeWhenHidden());
        keepRoom(m_generate, true);
        m_line->setText(m_setup.lineWith);
        keepRoom(m_line, true);
        // One under the other wherever View and "Generate New" would be,
        // whatever stands in their places meanwhile.
        const int words = m_generate->fontMetrics().horizontalAdvance(m_generate->text());
        const int generateNew = m_generate->sizeHint().width() - words
                                + m_generate->fontMetrics().horizontalAdvance(m_setup.generateNewText);
        m_buttonRow->setStackedUpTo(m_view->sizeHint().width() + 10 + generateNew - 1, 10);
    } else {
        m_buttonRow->setStackedUpTo(0, 10);
    }
    if (m_offline)
        m_offline->setVisible(!m_connected);
    if (m_offlineMark) {
        const bool mark = m_setup.connectionMark || !m_connected;
        m_offlineMark->setVisible(mark);
        m_offlineMark->setPixmap(Icons::pixmap(m_connected ? MaterialIcon(0xe63e) : Icons::wifiOff, // wifi
                                               m_connected ? Tokens::success : Tokens::warning, 22, devicePixelRatioF()));
        m_offlineMark->setToolTip(m_connected ? QString() : QStringLiteral("No internet connection"));
    }
    if (m_badgeLabel) // in the bell's upper right corner, inside its round button
        DashboardShell::showCountBadge(m_badgeLabel, m_badge, QPoint(42, 2));
}

void QrCodeScreen::say(const QString &text, bool success, char16_t mark, SnackBar::Style::Connection about)
{
    if (!Navigator::isShown(this) || text.isEmpty())
        return;
    // The page's messages stand in its banner, a dialog open or not: one
    // said over a dialog is there for the rest of its time once it closes.
    if (m_banner) {
        if (about != SnackBar::Style::Connection::None) {
            // Only the page on top speaks of the connection.
            if (Navigator::isOnTop(this))
                m_banner->showConnection(text, !success);
        } else if (success) {
            m_banner->showSuccess(text);
        } else {
            m_banner->showError(text);
        }
        return;
    }
    SnackBar::Style style{success ? m_setup.successColor : m_setup.errorColor, 4000};
    style.icon = mark;
    style.connection = about;
    SnackBar::show(this, text, style);
}

void QrCodeScreen::sayNoInternet(const QString &text)
{
    say(text, false, m_setup.noInternetMark ? char16_t(Icons::wifiOff.code()) : char16_t(0),
        SnackBar::Style::Connection::Lost);
}

bool QrCodeScreen::needsNetwork()
{
    if (m_connected)
        return true;
    if (m_shell)
        m_shell->showNoInternetMessage();
    else
        sayNoInternet(m_setup.noInternet);
    return false;
}

void QrCodeScreen::setConnected(bool online)
{
    const bool was = m_connected;
    m_connected = online;
    if (!online) {
        // The message first, so that it stands over the offline box.
        sayNoInternet(m_setup.wentOffline);
        refresh();
        return;
    }
    refresh();
    if (was || !m_setup.announcesRestore)
        return;
    say(QStringLiteral("Internet connection restored!"), true, 0, SnackBar::Style::Connection::Back);
    if (!m_setup.reloadsAccountOnRestore) {
        reloadAfterConnection();
        return;
    }
    // Once the message is drawn: the account record, then the look for the code.
    QPointer<QrCodeScreen> self(this);
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (!self || !Navigator::isShown(self))
                return;
            self->reloadUser();
            self->reloadAfterConnection();
        },
        Qt::QueuedConnection);
}

// The cached account record, where there is one, else the signed-in user.
void QrCodeScreen::reloadUser()
{
    const std::optional<UserData> record = UserDataStore::instance().getUserData();
    if (!record) {
        if (const auto user = AuthService::getCurrentUser()) {
            m_user.userId = QString::number(user->id);
            m_user.email = user->email;
            m_user.name = user->name.value_or(QStringLiteral("User"));
        }
        return;
    }
    UserDataStore::takeRecord(m_user, *record);
    if (record->id)
        m_user.userId = QString::number(*record->id);
}

// Back online: the bell counts again and the code is looked for (some
// kinds look again even with a code shown).
void QrCodeScreen::reloadAfterConnection()
{
    if (m_shell)
        m_shell->loadUnreadCount();
    else if (m_setup.searchAndBell)
        loadBadge();
    if (!m_generating && (m_setup.looksAgainWithCode || m_state != State::Code))
        check();
}

void QrCodeScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    start();
}

void QrCodeScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_loading)
        m_loading->setGeometry(rect());
}

QCoro::Task<> QrCodeScreen::start()
{
    if (m_user.userId.isEmpty()) {
        if (m_shell) {
            co_await m_shell->handleMissingUser();
            co_return;
        }
        say(QStringLiteral("User session expired. Please login again."), false);
        co_await SessionEnd::logoutAndShowLogin(this);
        co_return;
    }
    if (!m_shell) {
        // The first kind reported decides; later reports follow the kind's rule.
        const QList<NetworkKind> kinds = AppServices::connectivity().current();
        m_connected = !kinds.isEmpty() && kinds.first() != NetworkKind::None;
        connect(&AppServices::connectivity(), &Connectivity::changed, this, [this](const QList<NetworkKind> &now) {
            setConnected(ShellProfile::of(m_setup.kind).isOnline(now));
        });
        if (!m_connected && m_setup.saysOfflineAtStart)
            sayNoInternet(m_setup.wentOffline);
    } else {
        m_connected = m_shell->isConnected();
    }
    if (!m_setup.loadingTitle.isEmpty()) {
        auto *loading = new GlassLoadingView({m_setup.loadingTitle, MaterialIcon(0xef6b), m_setup.accent}, this);
        loading->setWash(m_setup.wash);
        loading->setObjectName(QStringLiteral("qrLoading"));
        loading->setGeometry(rect());
        loading->show();
        m_loading = loading;
    }
    if (m_loading && m_setup.loadingHoldMs <= 0) {
        // Until the account record is read; the check then shows in the code's frame.
        UserDataProvider::instance().loadUserData();
        QMetaObject::invokeMethod(
            this,
            [this] {
                delete m_loading;
                m_loading = nullptr;
            },
            Qt::QueuedConnection);
    }
    if (m_setup.searchAndBell && m_connected)
        loadBadge();
    if (m_shell && m_connected)
        m_shell->loadUnreadCount();
    const auto watch = m_calls.watch();
    co_await check();
    if (!watch || !m_loading || m_setup.loadingHoldMs <= 0)
        co_return;
    co_await Timing::sleep(m_setup.loadingHoldMs);
    if (!watch)
        co_return;
    delete m_loading;
    m_loading = nullptr;
}

QCoro::Task<> QrCodeScreen::check()
{
    if (!m_connected) {
        m_state = State::CheckFailed;
        m_checkFailure = offlineLook();
        refresh();
        co_return;
    }
    // A look again over a code on show leaves the card as it is until the
    // answer says what changed: its chip, line and buttons stay, and
    // nothing on the page moves while the answer is on its way.
    const bool keepsCode = m_state == State::Code;
    if (!keepsCode) {
        m_state = State::Checking;
        refresh();
    }
    const int generations = m_generations;
    CallOptions options;
    options.slot = QStringLiteral("check");
    options.showErrors = false;
    options.texts = QrCalls::checkTexts();
    const CallInput input{{QStringLiteral("user_id"), m_user.userId}};
    const CallOutcome<QJsonObject> outcome = co_await m_calls.run(m_setup.calls.check, input, options);
    // A code generated meanwhile (from the dialog) is newer than this answer.
    if (outcome.dropped || (m_generations != generations && m_state != State::Checking))
        co_return;
    if (!outcome) {
        m_state = State::CheckFailed;
        m_checkFailure = outcome.failure.message;
        refresh();
        co_return;
    }
    const QrCalls::Checked found = QrCalls::readCheck(*outcome.value);
    m_codeSeen = found.hasCode;
    m_png = found.hasCode ? QrPicture::decode(found.payload).value_or(QByteArray()) : QByteArray();
    m_state = found.hasCode ? State::Code : State::NoCode;
    refresh();
    if (found.hasCode)
        say(m_setup.found, true);
}

QCoro::Task<bool> QrCodeScreen::confirmReplace()
{
    auto *text = textLabel(QStringLiteral("Your old QR code will stop working and be replaced by the new one."),
                           Tokens::Type::body, Tokens::text, nullptr);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("qrConfirmCancel"));
    Theme::setStyleRole(cancel, QStringLiteral("dialogButton"));
    auto *ok = qrFilledButton(QStringLiteral("qrConfirmGenerate"), m_setup.accent.value(0, Tokens::primary), nullptr);
    ok->setText(QStringLiteral("Generate"));
    connect(cancel, &QPushButton::clicked, cancel, [cancel] { closeGlassDialog(cancel, false); });
    connect(ok, &QPushButton::clicked, ok, [ok] { closeGlassDialog(ok, true); });
    const QList<QWidget *> actions{cancel, ok};
    const QString title = QStringLiteral("Generate New QR Code?");
    text->setAlignment(Qt::AlignCenter);
    GlassDialogLayout layout;
    // A round mark with the refresh arrow over the title; the two buttons side by side.
    auto *mark = new GlassIconBadge({Icons::refresh, m_setup.accent, 56, 28, true});
    mark->setObjectName(QStringLiteral("qrConfirmMark"));
    layout.badge = mark;
    layout.fullWidthActions = true;
    GlassDialog *dialog = openGlassDialog(this, title, text, actions, {}, layout);
    const std::optional<bool> answer = co_await awaitGlassDialog<bool>(dialog);
    co_return answer.value_or(false);
}

QCoro::Task<> QrCodeScreen::requestGeneration()
{
    if (m_generating || m_state == State::Checking || m_state == State::CheckFailed || !needsNetwork())
        co_return;
    if (m_codeSeen) {
        const auto watch = m_calls.watch();
        const bool yes = co_await confirmReplace();
        if (!watch || !yes)
            co_return;
        if (m_generating || !needsNetwork())
            co_return;
    }
    co_await generate();
}

void QrCodeScreen::closeProgress()
{
    if (auto *dialog = qobject_cast<GlassDialog *>(m_progress.data()))
        dialog->done();
    m_progress = nullptr;
}

QCoro::Task<> QrCodeScreen::generate()
{
    ++m_generations;
    m_generating = true;
    refresh();
    if (m_setup.generating == QrScreenSetup::Generating::Dialog) {
        // A ring in the middle of the window until the answer comes; no tap takes it away.
        auto *ring = new QWidget;
        auto *rv = new QVBoxLayout(ring);
        rv->setContentsMargins(12, 12, 12, 12);
        auto *spinner = new Spinner(44, ring);
        spinner->setColors(m_setup.accent.value(0, Tokens::primary), Tokens::alpha(m_setup.accent.value(0, Tokens::primary), 40));
        rv->addWidget(spinner, 0, Qt::AlignCenter);
        GlassDialogLayout layout;
        layout.maxWidth = 120;
        auto *dialog = openGlassDialog(this, QString(), ring, {}, {}, layout);
        dialog->setObjectName(QStringLiteral("qrProgress"));
        dialog->setDismissible(false);
        m_progress = dialog;
    }
    CallOptions options;
    options.slot = QStringLiteral("generate");
    options.showErrors = false;
    options.busy = {m_generate};
    const CallInput input{{QStringLiteral("user_id"), m_user.userId}};
    const CallOutcome<QJsonObject> outcome = co_await m_calls.run(m_setup.calls.generate, input, options);
    closeProgress();
    if (outcome.dropped)
        co_return;
    m_generating = false;
    if (!outcome) {
        refresh();
        if (outcome.failure.kind == Failure::Kind::Refused)
            say(m_setup.refused(outcome.answer.value("error").toString()), false);
        else
            say(outcome.failure.message, false);
        co_return;
    }
    // A "success" that brings no code to show is no success.
    const std::optional<QByteArray> png = QrPicture::decode(outcome.value->value("qr_data").toString());
    if (!png) {
        refresh();
        say(m_setup.refused(m_setup.unusable), false);
        co_return;
    }
    m_png = *png;
    m_codeSeen = true;
    m_state = State::Code;
    refresh();
    // The dialog first, so that the message is said above it.
    if (!m_setup.viewText.isEmpty())
        showCodeDialog();
    say(m_setup.generated, true);
}

void QrCodeScreen::showCodeDialog()
{
    // One at a time; a dialog on its way out does not count.
    if (m_png.isEmpty() || (m_dialog && GlassDialog::openOn(this).contains(qobject_cast<GlassDialog *>(m_dialog.data()))))
        return;
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("qrDialogContent"));
    auto *v = new QVBoxLayout(content);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(12);
    auto *frame = new QrFrame(250, content);
    frame->setObjectName(QStringLiteral("qrDialogFrame"));
    // On a narrow window the card is narrower than the code: the frame
    // shrinks with it, whole.
    frame->setShrinks(160);
    frame->showCode(m_png);
    v->addWidget(frame, 0, Qt::AlignHCenter);
    auto *text = textLabel(m_setup.dialogText, Tokens::Type::bodySmall, Tokens::textStrong, content);
    text->setAlignment(Qt::AlignCenter);
    v->addWidget(text);
    auto *close = new QPushButton(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("qrDialogClose"));
    Theme::setStyleRole(close, QStringLiteral("dialogButton"));
    connect(close, &QPushButton::clicked, close, [close] { closeGlassDialog(close); });
    auto *save = outlinedButton(QStringLiteral("qrDialogDownload"), m_setup.dialogDownloadText, MaterialIcon(0xf090), nullptr);
    connect(save, &QPushButton::clicked, this, [this] { download(); });
    const bool wide = m_setup.dialogGenerateNewColor.isValid();
    auto *again = qrFilledButton(QStringLiteral("qrDialogGenerateNew"),
                               wide ? m_setup.dialogGenerateNewColor : m_setup.accent.value(1, Tokens::primary), nullptr);
    again->setText(m_setup.dialogGenerateNewText);
    connect(again, &QPushButton::clicked, this, [this, again] {
        if (!needsNetwork())
            return;
        closeGlassDialog(again);
        replaceFromDialog();
    });
    QList<QWidget *> actions{close, save};
    if (wide) {
        // Close and Download in a row, the replacing button across the foot below them.
        auto *row = new QHBoxLayout;
        row->addStretch(1);
        row->addWidget(close);
        row->addWidget(save);
        v->addLayout(row);
        again->setIcon(Icons::icon(MaterialIcon(0xe5d5), Qt::white, 18)); // refresh
        v->addWidget(again);
        actions.clear();
    } else {
        actions << again;
    }
    // Its header: the QR mark, the title and a cross (the hotel's on a bar of its colour).
    GlassDialogLayout layout;
    layout.closeCross = true;
    layout.headerFill = m_setup.dialogHeader;
    layout.stackingActions = true;
    layout.maxWidth = m_setup.dialogWidth;
    const GlassTitleIcon mark{MaterialIcon(0xef6b), m_setup.accent.value(0, Tokens::primary)}; // qr_code
    m_dialog = openGlassDialog(this, m_setup.dialogTitle, content, actions, mark, layout);
}

QCoro::Task<> QrCodeScreen::replaceFromDialog()
{
    const auto watch = m_calls.watch();
    if (m_setup.replaceDelayMs > 0)
        co_await Timing::sleep(m_setup.replaceDelayMs);
    if (!watch || m_generating)
        co_return;
    co_await generate();
}

QCoro::Task<> QrCodeScreen::download()
{
    if (m_png.isEmpty()) {
        say(QStringLiteral("No QR code available to download"), false);
        co_return;
    }
    const auto watch = m_calls.watch();
    const DocumentFiles::Saved saved = co_await QrPicture::save(this, m_png, m_setup.fileStem);
    if (!watch)
        co_return;
    switch (saved.how) {
    case DocumentFiles::Saved::How::Cancelled: co_return;
    case DocumentFiles::Saved::How::Saved:
    case DocumentFiles::Saved::How::Shared: say(QStringLiteral("QR code saved: ") + saved.path, true); co_return;
    case DocumentFiles::Saved::How::Failed: say(QStringLiteral("Error saving QR code: ") + saved.message, false); co_return;
    }
}

QCoro::Task<> QrCodeScreen::loadBadge()
{
    const auto watch = m_calls.watch();
    const std::optional<int> count = co_await DashboardShell::fetchUnreadCount(m_calls);
    if (!watch || !count)
        co_return;
    m_badge = *count;
    refresh();
}

void QrCodeScreen::openNotifications()
{
    QWidget *page = ScreenCatalogue::open(this, QStringLiteral("NotificationScreen"), {m_setup.kind, m_user, {}});
    Navigator *nav = Navigator::of(this);
    if (!page || !nav)
        return;
    // Back from the notifications: the bell counts again.
    QPointer<QrCodeScreen> self(this);
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(nav, &Navigator::topChanged, this, [self, connection](QWidget *top) {
        if (self && top == self.data()) {
            QObject::disconnect(*connection);
            self->loadBadge();
        }
    });
}

void QrCodeScreen::openSearch()
{
    if (!needsNetwork())
        return;
    QPointer<QrCodeScreen> self(this);
    // A design saved from the palette: the account record, fetched again by
    // then, is read back; the new design stays whatever the record says.
    ShellParts::openSearchPalette(this, m_setup.kind, m_user, [self](int templateId) {
        if (!self)
            return;
        self->reloadUser();
        self->m_user.selectedTemplate = templateId;
    });
}

void QrCodeScreen::goBack()
{
    Navigator *nav = Navigator::of(this);
    if (!nav)
        return;
    if (!nav->pop())
        ScreenCatalogue::resetTo(this, ShellMenu::dashboardScreen(m_setup.kind), {m_setup.kind, m_user, {}});
}

#include "moc_qr_code_screen.cpp"
