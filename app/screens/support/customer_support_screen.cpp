#include "customer_support_screen.h"
#include "support_menus.h"

#include "core/clock.h"
#include "ui/card_delegate.h"
#include "ui/eliding_label.h"
#include "ui/icons.h"
#include "ui/records/record_form.h"
#include "ui/image_viewer.h"
#include "ui/motion.h"
#include "ui/record_session.h"
#include "ui/shell/company_logo_sheets.h"
#include "ui/snack_bar.h"
#include "ui/shell/search_catalogue.h"
#include "ui/theme.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVariantAnimation>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr char16_t kSupportAgent = 0xf0e2;
const QString kPictures = QStringLiteral("/institute/folder_images/");

// The logo on every support page: the file is checked before anything
// shows and goes without a type of its own, nothing goes out offline (the
// page's own offline words say so), a removal waits under the upload's words.
// The gym and library say a change went through in a dialog and keep the new
// path in the cached record, as the institute does; the hotel fetches the
// record again.
void supportLogo(BusinessKind kind, ShellProfile &p)
{
    LogoVariant &logo = p.logo;
    logo.checksBeforeProgress = true;
    logo.checkFailedPrefix = QStringLiteral("Error validating file: ");
    logo.typedFilePart = false;
    logo.progressTitle = logo.removalTitle = QStringLiteral("Uploading Image");
    logo.progressText = logo.removalText = QStringLiteral("Please wait while we upload your image...");
    logo.removalTimeoutText = QStringLiteral("Connection timeout. Please try again.");
    logo.sessionExpiredText = QStringLiteral("Session expired. Please login again.");
    logo.offlineText = p.offlineText;
    logo.offlineColor = p.offlineColor;
    switch (kind) {
    case BusinessKind::Gym:
    case BusinessKind::Library:
        logo.successDialog = true;
        logo.uploadErrorByStatusOnly = true;
        logo.removalNeedsOnline = true;
        logo.reloadsAccount = false;
        logo.showsPathOnError = true;
        break;
    case BusinessKind::Hotel:
        logo.reloadsAccount = true;
        logo.showsPathOnError = false;
        logo.removalGrowMs = 300;
        break;
    case BusinessKind::Institute:
        logo.reloadsAccount = false;
        logo.showsPathOnError = false;
        break;
    }
}

RecordHubSetup supportHub(const Support::Desk &desk, bool overTickets)
{
    RecordHubSetup s;
    s.kind = desk.business;
    s.screenName = QStringLiteral("CustomerSupportScreen");
    s.title = QStringLiteral("Customer Support Center");
    s.ownMenuKey = desk.menuKey;
    s.ownEntryStays = true;
    s.loadingIcon = kSupportAgent;
    s.loadingName = desk.centre.loadingName;
    s.loading.holdMs = desk.centre.holdMs;
    s.loading.badgeFirst = desk.centre.badgeFirst;
    s.loading.tile = desk.tickets.primary;
    s.loading.title = desk.tickets.primary;
    s.loading.ring = desk.centre.ring;
    s.loading.ground = desk.centre.ground;
    s.loading.productName = desk.frostedCards;
    s.loading.line = desk.centre.loadingLine;
    s.loading.lineInk = QColor(0x6C, 0x75, 0x7D);
    s.loading.ringAboveLine = desk.frostedCards;
    s.cardWords.title = desk.tickets.primary;
    s.cardWords.titleStyle = {qreal(desk.centre.cardTitlePx), QFont::DemiBold};
    s.cardWords.line = desk.centre.cardLine;
    s.cardWords.lineStyle = {qreal(desk.centre.cardLinePx)};
    s.cardWords.mark = desk.tickets.primary;
    const QString deletedPicture = desk.deletedPictureOnSecondHost
                                       ? SearchCatalogue::secondaryPicture(QStringLiteral("/gym/image/deleted-data-image.jpg"))
                                       : kPictures + QStringLiteral("deleted-data-image.jpg");
    RecordHubCard deleted{QStringLiteral("Deleted Data"), QStringLiteral("View Deleted Records"), deletedPicture, {},
                          desk.deletedScreen, 0xe16c};
    RecordHubCard ticket{QStringLiteral("Create New Ticket"), QStringLiteral("New Ticket"),
                         kPictures + QStringLiteral("new-ticket-image.jpg"), {}, {}, 0xe3ba};
    ticket.key = QStringLiteral("newTicket");
    RecordHubCard tickets{QStringLiteral("Active Tickets"), QStringLiteral("View Active Tickets"),
                          kPictures + QStringLiteral("view-active-ticket.jpg"), {}, QStringLiteral("ActiveTicketsScreen"), 0xe896};
    // The frosted cards' own colours: teal, green and blue. A white card's
    // missing picture shows its mark in the kind's colour on a tint of it.
    if (desk.frostedCards) {
        deleted.accent = Tokens::Dashboard::teal;
        ticket.accent = Tokens::Glass::success;
        tickets.accent = Tokens::Dashboard::glowBlue;
    } else {
        s.brokenFill = Tokens::alpha(desk.tickets.primary, 26);
    }
    s.cards = {deleted, ticket, tickets};
    // By the grid's own width: three columns from 900, two from 400, one
    // below; each card keeps its shape, the gaps wider from 500.
    s.columnsAbove = {{900, 3}, {400, 2}};
    // The body's margin: the grid's width is the window's less 32.
    s.headingLook.inset = 16;
    s.columnsFrom = true;
    s.columnsByGrid = true;
    s.ratio = 1.0;
    s.ratioByColumns = {{3, 0.85}, {2, 0.9}};
    s.keepsRatio = true;
    s.cardGapFrom = {{500, 16}};
    s.accent = desk.accent;
    s.shellChanges = [&desk, overTickets](ShellProfile &p) {
        Support::deskShell(desk, p);
        // Opened from the ticket list, which its menu alone would not lead back to.
        p.backBeforeMenu = overTickets;
        // The page's own menu, not its kind's hubs'.
        p.menu = SupportMenus::supportMenu(desk.business);
        switch (desk.business) {
        case BusinessKind::Gym:
        case BusinessKind::Hotel:
            p.logoutSeparator = LogoutSeparator::None;
            // A plain gradient drawer; the page's own entry lightly lit, bold.
            p.plainDrawer = true;
            p.lightSelection = true;
            break;
        case BusinessKind::Institute: p.openGroups = {QStringLiteral("support")}; break;
        case BusinessKind::Library: break;
        }
        // The logo sheet names the kind; the gym's offline message is the
        // orange one, the library's banner its own words, a box at the top
        // where the others' run along the page's foot. The gym's and the
        // library's ask for the unread count only online.
        p.offlineBannerAtFoot = true;
        switch (desk.business) {
        case BusinessKind::Gym:
            p.unreadCountNeedsOnline = true;
            p.logo.uploadTitle = QStringLiteral("Upload Gym Logo");
            p.offlineText = QStringLiteral("No internet connection. Some features may not work.");
            p.offlineColor = SnackBar::warningColor;
            break;
        case BusinessKind::Hotel:
            p.logo.uploadTitle = QStringLiteral("Upload Hotel Logo");
            break;
        case BusinessKind::Institute:
            p.logo.uploadTitle = QStringLiteral("Upload Institute Logo");
            break;
        case BusinessKind::Library:
            p.logo.uploadTitle = QStringLiteral("Upload Library Logo");
            p.offlineBanner = QStringLiteral("No internet connection. Some features may not work.");
            p.offlineBannerAtFoot = false;
            p.unreadCountNeedsOnline = true;
            break;
        }
        // The title one line at its size on every kind, cut where the bar is
        // short; semi-bold but on the library's bar.
        p.titleCutNotShrunk = true;
        p.titleWeight = desk.business == BusinessKind::Library ? QFont::Bold : QFont::DemiBold;
        // Logging out here keeps the dashboard's cached cards, on every kind.
        p.logoutClearsCardCache = false;
        supportLogo(desk.business, p);
    };
    if (desk.tickets.glass)
        s.glassGlows = Support::glassGlows();
    s.frosted = desk.frostedCards;
    // The cards alone under the title bar: the page greets no one.
    s.welcomePanel = false;
    return s;
}

RecordForm ticketForm()
{
    RecordField type;
    type.key = QStringLiteral("ticketType");
    type.as(QStringLiteral("Ticket Type"), 99, true, QStringLiteral("Enter ticket type (e.g., Data Not Saving, App Crash, etc.)"))
        .missingSays(QStringLiteral("Please enter a ticket type"));
    RecordField description;
    description.key = QStringLiteral("description");
    description.kind = RecordFieldKind::MultiLine;
    description.showingLines(6);
    description.as(QStringLiteral("Description"), 99, true, QStringLiteral("Please describe your issue in detail..."))
        .missingSays(QStringLiteral("Please enter a description"));
    RecordFile file;
    file.part = QStringLiteral("attachment");
    file.types = {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"), QStringLiteral("pdf")};
    file.maxBytes = Support::kAttachmentBytes;
    file.wrongType = QStringLiteral("Please choose a JPG, PNG or PDF file");
    file.tooLarge = QStringLiteral("File size must be less than 5MB");
    file.unreadable = QStringLiteral("The attachment could not be read. Please choose it again.");
    file.pickTitle = QStringLiteral("Choose File");
    file.chooseText = QStringLiteral("Choose File");
    file.changeText = QStringLiteral("Choose File");
    RecordField attachment;
    attachment.key = QStringLiteral("attachment");
    attachment.as(QStringLiteral("Attachment (Optional)"), 99).taking(file);
    RecordSection section;
    section.fields = {type, description, attachment};
    RecordForm form;
    form.sections = {section};
    form.trimRequired = true;
    form.plain = true;
    return form;
}

QToolButton *panelButton(char16_t icon, const QString &name, const QString &tip)
{
    auto *button = new QToolButton;
    button->setObjectName(name);
    button->setToolTip(tip);
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoRaise(true);
    button->setIcon(Icons::icon(MaterialIcon(icon), Tokens::Forms::ink, 24));
    button->setIconSize(QSize(24, 24));
    return button;
}

// The one choice of issue: on a tint of the accent with its edge, a square
// tile of the accent with the mark in white, the title over its line, and
// a chevron; the whole row is the button.
class OptionCard : public QAbstractButton
{
public:
    explicit OptionCard(const QColor &accent, QWidget *parent = nullptr) : QAbstractButton(parent), m_accent(accent)
    {
        setObjectName(QStringLiteral("otherIssueOption"));
        setCursor(Qt::PointingHandCursor);
        setText(QStringLiteral("Other"));
        setAccessibleDescription(QStringLiteral("Other technical or general issues"));
        setMinimumHeight(80);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
        setAttribute(Qt::WA_Hover);
    }
    QSize sizeHint() const override { return {360, heightForWidth(360)}; }
    bool hasHeightForWidth() const override { return true; }
    // Its line wraps where the row is narrow (a phone's width), never cut.
    int heightForWidth(int width) const override
    {
        return std::max(80, 2 * 16 + 24 + kLineHigh * int(lines(width).size()));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QColor tint = m_accent;
        tint.setAlphaF(isDown() ? 0.18 : underMouse() ? 0.14 : 0.10);
        QColor edge = m_accent;
        edge.setAlphaF(0.30);
        p.setPen(QPen(edge, 1));
        p.setBrush(tint);
        p.drawRoundedRect(box, 12, 12);
        const QRectF tile(16, (height() - 48) / 2.0, 48, 48);
        p.setPen(Qt::NoPen);
        p.setBrush(m_accent);
        p.drawRoundedRect(tile, 10, 10);
        MaterialIcon(0xe887).paint(p, tile, Qt::white, 28); // help
        const qreal x = tile.right() + 14, room = width() - x - 48;
        const QStringList words = lines(width());
        // The title over its line, the two centred on the tile.
        const qreal top = (height() - (24 + kLineHigh * words.size())) / 2.0 - 1;
        CardDelegate::paintLine(&p, QRectF(x, top, room, 22), text(),
                                CardDelegate::sized(font(), 16, QFont::DemiBold), Tokens::Forms::ink);
        for (qsizetype i = 0; i < words.size(); ++i)
            CardDelegate::paintLine(&p, QRectF(x, top + 24 + i * kLineHigh, room, kLineHigh), words.at(i),
                                    CardDelegate::sized(font(), 13), Tokens::Forms::hint);
        MaterialIcon(0xe5cc).paint(p, QRectF(width() - 40, (height() - 24) / 2.0, 24, 24), m_accent, 24); // chevron_right
    }

private:
    static constexpr int kLineHigh = 19;
    QStringList lines(int width) const
    {
        const int room = width - (16 + 48 + 14) - 48;
        return ElidedLines::of(accessibleDescription(), CardDelegate::sized(font(), 13), std::max(40, room), 3);
    }
    QColor m_accent;
};

} // namespace

// The soft shadow over the ticket panel's top edge.
class SheetShade : public QWidget
{
public:
    static constexpr int kHeight = 18;
    explicit SheetShade(QWidget *parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, QColor(0, 0, 0, 0));
        g.setColorAt(1, QColor(0, 0, 0, 28));
        p.fillRect(rect(), g);
    }
};

CustomerSupportScreen::CustomerSupportScreen(const ScreenContext &context, QWidget *parent)
    : RecordHubScreen(supportHub(Support::Desk::of(context.kind), context.args.value(kOverTickets).toBool()), parent)
    , m_desk(Support::Desk::of(context.kind))
    , m_calls(this, Support::submitTexts())
{
    // The ticket panel lies over the page's foot, 85% of its height; what
    // it holds lives as long as the page, so closing it loses nothing.
    const SheetPanel sheet = SheetPanel::make(QStringLiteral("ticketPanel"), {20, 10, 20, 20}, 14);
    m_shade = new SheetShade(this);
    m_shade->hide();
    auto *head = new QHBoxLayout;
    m_back = panelButton(0xe5c4, QStringLiteral("ticketBack"), QStringLiteral("Back"));
    connect(m_back, &QToolButton::clicked, this, &CustomerSupportScreen::backToOptions);
    m_panelTitle = new QLabel(sheet.panel);
    m_panelTitle->setObjectName(QStringLiteral("ticketPanelTitle"));
    Theme::setText(m_panelTitle, Tokens::Records::heading, Tokens::Forms::ink);
    m_panelTitle->setWordWrap(true);
    QToolButton *close = panelButton(0xe5cd, QStringLiteral("ticketClose"), QStringLiteral("Close"));
    connect(close, &QToolButton::clicked, this, &CustomerSupportScreen::closeTicketPanel);
    head->addWidget(m_back);
    head->addWidget(m_panelTitle, 1);
    head->addWidget(close);
    sheet.column->addLayout(head);
    auto *rule = new QFrame(sheet.panel);
    rule->setFrameShape(QFrame::HLine);
    Theme::setStyleRole(rule, QStringLiteral("sectionRule"));
    sheet.column->addWidget(rule);

    m_steps = new QStackedWidget(sheet.panel);
    auto *options = new QWidget;
    auto *ov = new QVBoxLayout(options);
    ov->setSpacing(10);
    auto *question = new QLabel(QStringLiteral("What type of issue are you facing?"), options);
    Theme::setText(question, Tokens::Type::subtitle, Tokens::Forms::ink);
    auto *hint = new QLabel(QStringLiteral("Please select an option to continue"), options);
    Theme::setText(hint, Tokens::Type::body, Tokens::Forms::hint);
    // Centred, and on a phone's width wrapped rather than cut at both ends.
    for (QLabel *l : {question, hint}) {
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(true);
    }
    auto *other = new OptionCard(m_desk.accent.main, options);
    connect(other, &QAbstractButton::clicked, this, &CustomerSupportScreen::chooseOther);
    ov->addStretch(1);
    ov->addWidget(question);
    ov->addWidget(hint);
    ov->addSpacing(8);
    ov->addWidget(other);
    ov->addStretch(2);
    m_steps->addWidget(options);

    // The form scrolls within the panel.
    auto *formStep = new QWidget;
    auto *fv = new QVBoxLayout(formStep);
    fv->setContentsMargins(0, 0, 8, 0);
    fv->setSpacing(14);
    m_form = new RecordFormView(ticketForm(), m_desk.accent, formStep);
    connect(m_form, &RecordFormView::refused, this, [this](const QString &why) { Support::say(this, m_desk, true, why); });
    fv->addWidget(m_form);
    auto *buttons = new QHBoxLayout;
    m_submit = new QPushButton(QStringLiteral("Submit Ticket"), formStep);
    m_submit->setObjectName(QStringLiteral("submitTicket"));
    m_submit->setProperty("kind", "primary");
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), formStep);
    cancel->setObjectName(QStringLiteral("cancelTicket"));
    for (QPushButton *b : {m_submit, cancel}) {
        b->setCursor(Qt::PointingHandCursor);
        b->setMinimumHeight(46);
        buttons->addWidget(b, 1);
    }
    connect(m_submit, &QPushButton::clicked, this, [this] { submit(); });
    connect(cancel, &QPushButton::clicked, this, &CustomerSupportScreen::closeTicketPanel);
    m_unanswered = new UnansweredSend(UnansweredSend::wordsFor(QStringLiteral("ticket"), QStringLiteral("your tickets")), this);
    fv->addWidget(m_unanswered->note());
    fv->addLayout(buttons);
    fv->addStretch(1);
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("ticketFormScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    formStep->setAutoFillBackground(false);
    scroll->setWidget(formStep);
    m_steps->addWidget(scroll);
    sheet.column->addWidget(m_steps, 1);
    m_panel = sheet.panel;
    m_panel->setParent(this);
    m_panel->hide();
}

void CustomerSupportScreen::open(const RecordHubCard &card)
{
    if (card.key == QLatin1String("newTicket"))
        openTicketPanel();
    else
        RecordHubScreen::open(card);
}

void CustomerSupportScreen::openTicketPanel()
{
    showStep(Step::Options);
}

void CustomerSupportScreen::chooseOther()
{
    showStep(Step::Form);
}

void CustomerSupportScreen::backToOptions()
{
    showStep(Step::Options);
}

void CustomerSupportScreen::closeTicketPanel()
{
    showStep(Step::Closed);
}

void CustomerSupportScreen::showStep(Step step)
{
    const bool opening = m_step == Step::Closed && step != Step::Closed;
    m_step = step;
    m_back->setVisible(step == Step::Form);
    m_panelTitle->setText(step == Step::Form ? QStringLiteral("Other Issue") : QStringLiteral("Create New Support Ticket"));
    m_steps->setCurrentIndex(step == Step::Form ? 1 : 0);
    if (step == Step::Closed) {
        if (m_slide)
            m_slide->stop();
        m_panel->hide();
        m_shade->hide();
        return;
    }
    if (!opening)
        return;
    // It rises from the page's foot into its place.
    m_rise = 0;
    placePanel();
    m_panel->show();
    m_shade->show();
    raisePanel();
    if (m_slide)
        m_slide->stop();
    m_slide = Motion::play(this, 260, Motion::easeOutCubic(), [this](qreal t) {
        m_rise = t;
        placePanel();
    });
}

QRect CustomerSupportScreen::panelPlace() const
{
    return SheetPanel::place(rect(), width(), int(height() * 0.85));
}

void CustomerSupportScreen::placePanel()
{
    QRect place = panelPlace();
    place.translate(0, int((1 - m_rise) * place.height()));
    m_panel->setGeometry(place);
    m_shade->setGeometry(place.left(), place.top() - SheetShade::kHeight, place.width(), SheetShade::kHeight);
}

void CustomerSupportScreen::raisePanel()
{
    m_shade->raise();
    m_panel->raise();
}

void CustomerSupportScreen::resizeEvent(QResizeEvent *event)
{
    RecordHubScreen::resizeEvent(event);
    placePanel();
    if (m_panel->isVisible())
        raisePanel();
}

void CustomerSupportScreen::setSubmitting(bool submitting)
{
    m_sending = submitting;
    m_submit->setEnabled(!submitting);
    m_submit->setText(submitting ? QStringLiteral("Submitting ticket...") : QStringLiteral("Submit Ticket"));
}

// Submit is off from the first press until the answer: the checks, the
// session and the file reading all happen while it is off.
QCoro::Task<> CustomerSupportScreen::submit()
{
    if (m_sending)
        co_return;
    for (const QString &problem : {m_form->missingMessage(), m_form->valueProblem()})
        if (!problem.isEmpty()) {
            Support::say(this, m_desk, true, problem);
            co_return;
        }
    if (!isConnected()) {
        showNoInternetMessage();
        co_return;
    }
    QPointer<CustomerSupportScreen> self(this);
    const bool go = co_await m_unanswered->mayGo(this);
    if (!self || !go || m_sending)
        co_return;
    setSubmitting(true);
    const auto identity = co_await RecordSession::orLoseSession(this, QStringLiteral("Session expired. Please login again."));
    if (!self)
        co_return;
    if (!identity) {
        setSubmitting(false);
        co_return;
    }
    const RecordFormView::Parts attachment = co_await m_form->attachmentParts(Clock::nowMs());
    if (!self)
        co_return;
    if (!attachment.error.isEmpty()) {
        setSubmitting(false);
        Support::say(this, m_desk, true, attachment.error);
        co_return;
    }
    const QHash<QString, QString> values = m_form->values();
    const CallInput input = Support::submitInput(m_desk, identity->userId, values.value(QStringLiteral("ticketType")),
                                                 values.value(QStringLiteral("description")), attachment.parts);
    CallOptions options;
    options.showErrors = false;
    options.busy = {m_submit};
    // The page waits under "Submitting ticket..." until the answer; the
    // dialog is closed on every way out, a lost session's too.
    QPointer<LogoProgressDialog> wait = new LogoProgressDialog(this, {}, QStringLiteral("Submitting ticket..."));
    wait->setObjectName(QStringLiteral("ticketSubmitting"));
    wait->present();
    const CallOutcome<QJsonObject> outcome = co_await m_calls.run(Support::submitShape(), input, options);
    if (wait)
        wait->finish();
    if (outcome.dropped)
        co_return;
    setSubmitting(false);
    m_unanswered->sent(outcome.failure);
    if (!outcome) {
        Support::say(this, m_desk, true, outcome.failure.message);
        co_return;
    }
    QString message = outcome.value->value(QStringLiteral("message")).toString();
    if (message.isEmpty())
        message = QStringLiteral("Ticket submitted successfully!");
    m_form->reset();
    closeTicketPanel();
    Support::say(this, m_desk, false, message);
}

#include "moc_customer_support_screen.cpp"
#include "ui/forms/unanswered_send.h"
