/*
 * Shows the state of a blocked account: its details, the reason with date and pictures, the
 * support address and a way to the login screen. The first show starts loadBlockedData(), which
 * runs the call, copies the answer into members and calls rebuild(). The build functions read only
 * those members and make new content for the four cards, so a change of state becomes visible only
 * through rebuild(). Failed loads end in fail() and a lost session in endLostSession(), which both
 * clear the loading state. The widgets at the top paint or lay out themselves and know nothing of
 * the screen.
 */
#include "blocked_screen.h"
#include "ui/picture_reading.h"

#include "account_calls.h"
#include "account_screens.h"
#include "core/app_services.h"
#include "services/auth_service.h"
#include "ui/glass/glass_kit.h"
#include "ui/image_viewer.h"
#include "ui/navigator.h"
#include "ui/session_end.h"
#include "ui/theme.h"
#include "screens/account/account_look.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTimeZone>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using Tokens::Account::failureRed;
using Tokens::Account::rose;
using Tokens::Account::sky;
using Tokens::Account::violet;

// A container that paints no background of its own, so the glass behind it shows through. It has
// no parent yet; the layout or card it is put into takes it over.
QWidget *transparentWidget()
{
    auto *w = new QWidget;
    w->setAttribute(Qt::WA_TranslucentBackground);
    return w;
}

// A card heading: a 20-point icon and the title in bold.
QWidget *sectionTitle(MaterialIcon icon, const QString &title)
{
    auto *w = transparentWidget();
    auto *row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(new GlassIconLabel(icon, Glass::accent, 20));
    row->addWidget(Glass::label(title, 16.5, QFont::Bold, Glass::ink), 1);
    return w;
}

// One detail: the icon in a round tinted badge, the label in small grey
// text above the value in bold.
QWidget *detailRow(MaterialIcon icon, const QString &label, const QString &value)
{
    auto *w = transparentWidget();
    // The name contains the label, for example detailRow_Email, so each row can be found by
    // itself.
    w->setObjectName(QStringLiteral("detailRow_") + label);
    auto *row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);

    auto *badge = new QWidget;
    badge->setFixedSize(40, 40);
    // The role brings the tint and a radius of 20, half the fixed size, which makes the badge
    // round.
    Theme::setStyleRole(badge, QStringLiteral("blockedDetailBadge"));
    auto *badgeLayout = new QVBoxLayout(badge);
    badgeLayout->setContentsMargins(0, 0, 0, 0);
    badgeLayout->addWidget(new GlassIconLabel(icon, Glass::accent, 20), 0, Qt::AlignCenter);
    row->addWidget(badge, 0, Qt::AlignVCenter);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(Glass::label(label, 12.5, QFont::Normal, Glass::withAlpha(Glass::slate, 0.6)));
    auto *valueLabel = Glass::label(value, 15, QFont::Bold, Glass::ink, Qt::AlignLeft | Qt::AlignVCenter, true);
    valueLabel->setObjectName(QStringLiteral("detailValue"));
    // Lets the user mark and copy a value such as the phone number.
    valueLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    texts->addWidget(valueLabel);
    row->addLayout(texts, 1);
    return w;
}

// The line's colour comes from the blockedDivider style rule. buildDetailsCard() places it between
// rows, never before the first one.
QWidget *detailDivider()
{
    auto *line = new QWidget;
    line->setFixedHeight(1);
    Theme::setStyleRole(line, QStringLiteral("blockedDivider"));
    return line;
}

// A square picture, cropped to fill; a broken-picture icon when it cannot be shown.
class Thumbnail : public QAbstractButton
{
public:
    // Decodes the bytes once, so painting never decodes. Bytes that give no picture leave a null
    // image, which paintEvent() and showsPicture() test for.
    explicit Thumbnail(const QByteArray &bytes)
        : m_image(PictureReading::fromBytes(bytes))
    {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setToolTip(QStringLiteral("Tap to enlarge"));
    }
    bool showsPicture() const { return !m_image.isNull(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        const QRectF r(rect());
        QPainterPath shape;
        shape.addRoundedRect(r, 14, 14);
        p.setClipPath(shape);
        if (m_image.isNull()) {
            p.fillRect(r, Glass::withAlpha(Glass::ink, 0.05));
            Icons::brokenImage.paint(p, r, Glass::withAlpha(Glass::slate, 0.45), qMin(r.width(), r.height()) * 0.36);
        } else {
            // The larger of the two ratios fills the square and lets the rest overhang, cut off by
            // the clip path. A picture of 200 by 100 in a cell of 100 has the ratios 0.5 and 1; at
            // scale 1 it is drawn from x = -50, losing 50 on each side. The null test above also
            // keeps a zero size out of the division.
            const QSizeF source = m_image.size();
            const qreal scale = qMax(r.width() / source.width(), r.height() / source.height());
            const QSizeF shown = source * scale;
            p.drawImage(QRectF(r.center() - QPointF(shown.width(), shown.height()) / 2, shown), m_image);
        }
        if (underMouse())
            p.fillRect(r, Glass::withAlpha(Qt::white, 0.12));
        // The border is drawn without the clip, which would trim its outer half at the corners.
        // The inset of 0.6 is half the normal pen width of 1.2, so that border ends at the
        // widget's edge.
        p.setClipping(false);
        p.setPen(QPen(hasFocus() ? Glass::accent : Glass::withAlpha(Qt::white, 0.9), hasFocus() ? 2 : 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r.adjusted(0.6, 0.6, -0.6, -0.6), 14, 14);
    }
    // paintEvent() reads underMouse(), so entering and leaving must each ask for a repaint or the
    // highlight would lag behind the pointer.
    void enterEvent(QEnterEvent *) override { update(); }
    void leaveEvent(QEvent *) override { update(); }

private:
    QImage m_image;
};

// Three equal square cells, 10 apart.
class ThumbnailRow : public QWidget
{
public:
    // The row becomes the parent of its cells and deletes them with itself. A null cell is
    // allowed: it draws nothing but keeps its place in the list, so the others keep their size and
    // position.
    explicit ThumbnailRow(const QList<QWidget *> &cells)
        : m_cells(cells)
    {
        setAttribute(Qt::WA_TranslucentBackground);
        for (QWidget *c : cells)
            if (c)
                c->setParent(this);
        // Layouts ask for heightForWidth() only when the size policy says that height depends on
        // width.
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    bool hasHeightForWidth() const override { return true; }
    // Takes off the two gaps of 10 and divides by three: a width of 360 gives (360 - 20) / 3 =
    // 113. The lower bound covers widths below 20.
    int heightForWidth(int w) const override { return qMax(0, (w - 20) / 3); }
    QSize sizeHint() const override { return {360, heightForWidth(360)}; }
    QSize minimumSizeHint() const override { return {60, 20}; }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        // Must stay the same formula as in heightForWidth(), or the cells would not fill the row's
        // height as squares. At a width of 360 the cells start at 0, 123 and 246.
        const int side = (width() - 20) / 3;
        for (int i = 0; i < m_cells.size(); ++i)
            if (m_cells[i])
                m_cells[i]->setGeometry(i * (side + 10), 0, side, side);
    }

private:
    QList<QWidget *> m_cells;
};

// The tappable support address: mail icon, the address, a copy icon.
class SupportEmailBox : public QAbstractButton
{
public:
    explicit SupportEmailBox(const QString &address)
    {
        // The address is kept as the button's text, which paintEvent() reads back through text().
        setText(address);
        setObjectName(QStringLiteral("supportEmailBox"));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setToolTip(QStringLiteral("Copy"));
        setFixedHeight(54);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // Makes Qt repaint the button when the pointer enters or leaves, so the underMouse() test
        // in paintEvent() stays current without event handlers as in Thumbnail.
        setAttribute(Qt::WA_Hover);
    }
    QSize sizeHint() const override { return {280, 54}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Half a pixel inwards lets a pen one pixel wide fall on whole pixels instead of blurring
        // across two.
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(hasFocus() ? Glass::accent : Glass::withAlpha(Glass::accent, 0.35), hasFocus() ? 1.8 : 1));
        p.setBrush(Glass::withAlpha(Glass::accent, underMouse() ? 0.14 : 0.08));
        p.drawRoundedRect(r, 14, 14);
        Icons::mailOutline.paint(p, QRectF(14, (height() - 22) / 2.0, 22, 22), Glass::accent, 22);
        Icons::contentCopy.paint(p, QRectF(width() - 14 - 20, (height() - 20) / 2.0, 20, 20), Glass::withAlpha(Glass::slate, 0.7), 20);
        const QFont f = Glass::font(15, QFont::Bold, 0.2);
        const QFontMetricsF fm(f);
        // Left margin 14, icon 22 and gap 12 put the text at 48.
        const qreal x = 14 + 22 + 12;
        p.setFont(f);
        p.setPen(Glass::ink);
        // The baseline lies below the middle by half the difference of ascent and descent, which
        // centres the text vertically. The text may use the width minus 48 on the left and 46 for
        // gap, copy icon and margin on the right: 186 of 280. Cutting in the middle keeps both
        // ends of a long address readable.
        p.drawText(QPointF(x, height() / 2.0 + (fm.ascent() - fm.descent()) / 2),
                   fm.elidedText(text(), Qt::ElideMiddle, width() - x - 14 - 20 - 12));
    }
};

// The picture over a dark veil, whole, zoomable 0.8 to 5 times; a round
// close button at the top right.
class PictureVeil : public QWidget
{
public:
    // Lays itself over the given window as its child and deletes itself when closed, so no caller
    // needs to keep a pointer. The view and the close button must exist before fitWindow() runs,
    // because it places both. The explicit show() is needed since a child added to a window
    // already on screen stays hidden.
    PictureVeil(QWidget *window, const QByteArray &bytes)
        : QWidget(window)
    {
        setObjectName(QStringLiteral("imageViewer"));
        setAttribute(Qt::WA_DeleteOnClose);
        m_view = new ZoomPanView(0.8, 5.0, this);
        m_view->setEnlargesSmallPictures(false);
        m_view->setImage(PictureReading::fromBytes(bytes));
        // The view gets the keyboard focus at the end, so Escape reaches it first and is caught by
        // this filter.
        m_view->installEventFilter(this);
        connect(m_view, &ZoomPanView::zoomChanged, this, [this](qreal zoom) { setProperty("zoom", zoom); });
        // The connection above is made after the picture is set, so the starting zoom has to be
        // stored by hand; later changes arrive through the signal.
        setProperty("zoom", m_view->zoom());
        m_close = new QToolButton(this);
        m_close->setObjectName(QStringLiteral("imageViewerClose"));
        m_close->setToolTip(QStringLiteral("Close"));
        m_close->setIcon(Icons::close.toIcon(Qt::white, 24));
        m_close->setIconSize(QSize(24, 24));
        m_close->setFixedSize(44, 44);
        m_close->setCursor(Qt::PointingHandCursor);
        Theme::setStyleRole(m_close, QStringLiteral("blockedViewerClose"));
        connect(m_close, &QToolButton::clicked, this, &QWidget::close);
        // A child is not resized along with its parent unless a layout does it, so the veil
        // watches the window and follows it in eventFilter().
        window->installEventFilter(this);
        fitWindow();
        show();
        raise();
        m_view->setFocus();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // 0.87 * 255 is 221.85, rounded to an alpha of 222.
        p.fillRect(rect(), Tokens::alpha(Tokens::black, qRound(0.87 * 255)));
        if (m_view->image().isNull()) {
            const QPointF centre = QRectF(rect()).center();
            Icons::brokenImage.paint(p, QRectF(centre - QPointF(48, 48), QSizeF(96, 96)), Glass::withAlpha(Qt::white, 0.6), 96);
        }
    }
    // The veil takes wheel turns anywhere over it for the picture.
    void wheelEvent(QWheelEvent *event) override { QCoreApplication::sendEvent(m_view, event); }
    // Handles Escape when the veil itself has the focus; eventFilter() does so for the view.
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Escape)
            close();
        else
            QWidget::keyPressEvent(event);
    }
    // Returns false for everything but Escape, so the window and the view still handle their own
    // events. Escape is swallowed, or the view could pass it on to its parent, the veil, and have
    // it handled a second time.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parentWidget() && event->type() == QEvent::Resize)
            fitWindow();
        if (watched == m_view && event->type() == QEvent::KeyPress
            && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            close();
            return true;
        }
        return false;
    }

private:
    void fitWindow()
    {
        setGeometry(parentWidget()->rect());
        // The view covers the whole veil, so a position in a wheel event passed on by wheelEvent()
        // means the same point in both widgets.
        m_view->setGeometry(rect());
        m_close->move(width() - m_close->width() - 12, 8);
        // The view spans the area of the close button, which must therefore lie on top to be seen
        // and clicked.
        m_close->raise();
    }
    ZoomPanView *m_view = nullptr;
    QToolButton *m_close = nullptr;
};

} // namespace

// Name and email start with what the caller knows and the support address with the app's own, so
// the page has something to show before the first answer arrives. The constructor builds the
// lasting frame: four empty cards, login button, refresh button and scroll area. The cards'
// content comes from rebuild().
BlockedScreen::BlockedScreen(const QString &userName, const QString &userEmail, QWidget *parent)
    : QWidget(parent)
    , m_userName(userName)
    , m_userEmail(userEmail)
    , m_name(userName)
    , m_email(userEmail)
    , m_supportEmail(AppServices::supportEmail())
{
    setObjectName(QStringLiteral("blockedScreen"));
    // This path is separate from the failure returned by run(), so endLostSession() has to clear
    // the loading state itself.
    m_calls.setSessionLostHandler([this](const Failure &, const QJsonObject &) { endLostSession(); });
    // The refresh stays off while a load runs and for the wait of a 429.
    m_calls.setBusyHandler([this] { updateRefresh(); });
    // Without a focus policy the screen could not take the keyboard focus that keyPressEvent()
    // needs for F5.
    setFocusPolicy(Qt::StrongFocus);

    auto *page = transparentWidget();
    auto *pageRow = new QHBoxLayout(page);
    pageRow->setContentsMargins(20, 28, 20, 32);
    auto *column = transparentWidget();
    column->setMaximumWidth(520);
    auto *items = new QVBoxLayout(column);
    items->setContentsMargins(0, 0, 0, 0);
    items->setSpacing(16);

    auto card = [](const QString &name) {
        auto *c = new GlassCard({.child = nullptr, .padding = QMargins(22, 22, 22, 22), .radius = 24, .blur = 16, .fullWidth = true});
        c->setObjectName(name);
        return c;
    };
    m_headerCard = card(QStringLiteral("headerCard"));
    m_detailsCard = card(QStringLiteral("detailsCard"));
    m_reasonCard = card(QStringLiteral("reasonCard"));
    m_supportCard = card(QStringLiteral("supportCard"));
    items->addWidget(m_headerCard);
    items->addWidget(m_detailsCard);
    items->addWidget(m_reasonCard);
    items->addWidget(m_supportCard);
    // Adds 8 to the column's spacing of 16, so the login button stands 24 below the last card.
    items->addSpacing(24 - 16);
    items->addWidget(buildLoginButton());
    items->addStretch(1);
    // Centred, at most 520 wide: the column takes all it may, the sides the rest.
    column->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    pageRow->addStretch(1);
    pageRow->addWidget(column, 1000);
    pageRow->addStretch(1);

    // The desktop's pull-to-refresh: a refresh button on the header card (and F5).
    m_refresh = new QToolButton(m_headerCard);
    m_refresh->setObjectName(QStringLiteral("refreshButton"));
    m_refresh->setToolTip(QStringLiteral("Refresh (F5)"));
    m_refresh->setIcon(Icons::refresh.toIcon(Glass::withAlpha(Glass::slate, 0.8), 22));
    m_refresh->setIconSize(QSize(22, 22));
    m_refresh->setFixedSize(40, 40);
    m_refresh->setCursor(Qt::PointingHandCursor);
    Theme::setStyleRole(m_refresh, QStringLiteral("blockedRefresh"));
    connect(m_refresh, &QToolButton::clicked, this, [this] { loadBlockedData(); });
    // The spinner takes the button's place during a load; updateRefresh() shows one of the two at
    // a time.
    m_refreshSpinner = new GlassSpinner(24, 2.6, rose, m_headerCard);
    m_refreshSpinner->setObjectName(QStringLiteral("refreshSpinner"));
    // Button and spinner lie in no layout, so the card's resize events are watched to keep them in
    // the corner.
    m_headerCard->installEventFilter(this);

    m_scroll = new QScrollArea;
    m_scroll->setObjectName(QStringLiteral("blockedScroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidget(page);
    Glass::makeClear(m_scroll);

    m_scaffold = new GlassScaffold(nullptr, m_scroll, {rose, violet, sky});
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->addWidget(m_scaffold);
    // Must come after the cards, the refresh button and the spinner are made, since it fills the
    // former and places the latter.
    rebuild();
}

// The load waits for the first show, so a page that is built but not shown sends nothing. Later
// show events, such as coming back to the page, do not load again.
void BlockedScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_started) {
        m_started = true;
        loadBlockedData();
    }
}

void BlockedScreen::keyPressEvent(QKeyEvent *event)
{
    // The second test adds the platform's own refresh shortcuts. A key press during a load does
    // nothing more, because loadBlockedData() returns at once.
    if (event->key() == Qt::Key_F5 || event->matches(QKeySequence::Refresh)) {
        loadBlockedData();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool BlockedScreen::eventFilter(QObject *watched, QEvent *event)
{
    // The card already has its new width when this event arrives, so the position can be worked
    // out here. The event is passed on and the card still handles it.
    if (watched == m_headerCard && event->type() == QEvent::Resize)
        placeRefreshButton();
    return QWidget::eventFilter(watched, event);
}

void BlockedScreen::placeRefreshButton()
{
    // With a card 520 wide the corner is at x = 506 and the button of 40 starts at 466. A spinner
    // 24 wide is centred over it, at 474.
    const QPoint corner(m_headerCard->width() - 14, 14);
    m_refresh->move(corner.x() - m_refresh->width(), corner.y());
    m_refreshSpinner->move(corner.x() - m_refresh->width() + (m_refresh->width() - m_refreshSpinner->width()) / 2,
                           corner.y() + (m_refresh->height() - m_refreshSpinner->height()) / 2);
    // Both must lie above the card's content, which rebuild() replaces.
    m_refresh->raise();
    m_refreshSpinner->raise();
}

QCoro::Task<> BlockedScreen::loadBlockedData()
{
    // The slot name must be the same as in the options below, or a second load could start beside
    // the first.
    if (m_calls.isBusy(QStringLiteral("load")))
        co_return; // the running load will show the newest answer
    // The old error goes and the spinner appears before the call starts. The members of the last
    // answer stay, so the header and details cards keep showing them during the load.
    m_isLoading = true;
    m_loadError.reset();
    rebuild();

    CallInput input;
    // Without a current user the call goes out with no user_id field.
    if (const auto user = AuthService::getCurrentUser())
        input.add(QStringLiteral("user_id"), QString::number(user->id));
    const CallOptions options = AccountCalls::shownByScreen(QStringLiteral("load"), {m_refresh});
    const CallOutcome<AccountCalls::BlockedDetails> outcome = co_await m_calls.run(AccountCalls::blockedDetails, input, options);
    // Leaves before touching a member, since the screen may no longer be there to take the result.
    if (outcome.dropped)
        co_return;
    if (!outcome) {
        fail(outcome.failure.message);
        co_return;
    }
    const AccountCalls::BlockedDetails &details = *outcome.value;
    m_blocked = details.blocked;
    // Only an absent address falls back to the app's own; the answer's address replaces one from
    // an earlier load.
    m_supportEmail = details.supportEmail.value_or(AppServices::supportEmail());
    // An empty name or email does not overwrite what is already known. Company and phone below are
    // taken even when empty, and their rows then disappear.
    if (!details.name.isEmpty())
        m_name = details.name;
    if (!details.email.isEmpty())
        m_email = details.email;
    m_companyName = details.companyName;
    m_phoneNumber = details.phoneNumber;
    m_reasonTitle = details.reasonTitle;
    m_reasonDescription = details.reasonDescription;
    m_blockedAt = details.blockedAt;
    m_attachments = details.attachments;
    m_isLoading = false;
    rebuild();
}

// Keeps the data of the last good answer; only the reason card changes to the message with its
// retry button. The loading flag must be cleared before rebuild(), because buildReasonCard() tests
// it ahead of the error.
void BlockedScreen::fail(const QString &message)
{
    m_loadError = message;
    m_isLoading = false;
    rebuild();
}

void BlockedScreen::endLostSession()
{
    // The state is settled before the navigation, which may remove this screen; nothing uses a
    // member after showLoginOnly(). Without a navigator the page stays and rebuild() shows the
    // same text in the reason card.
    m_loadError = m_calls.texts().sessionExpired;
    m_isLoading = false;
    glassSnackBar(this, m_calls.texts().sessionExpired, Glass::snackError);
    // The login screen becomes the only page (also when nothing was sent for
    // want of a token, which the runner does not end again).
    if (Navigator *nav = Navigator::of(this))
        SessionEnd::showLoginOnly(nav);
    else
        rebuild();
}

QCoro::Task<> BlockedScreen::goToLogin()
{
    // Taken before the wait, because the screen may be gone when logout() finishes. The watch
    // lives in the coroutine, so it can be tested then without touching the screen.
    const auto shown = m_calls.watch();
    co_await AuthService::logout(); // a failure to clear is not the user's to fix here
    if (!shown)
        co_return;
    if (Navigator *nav = Navigator::of(this))
        nav->resetTo(AccountScreens::createLoginScreen());
}

void BlockedScreen::copySupportEmail()
{
    // The member is also what the box shows, since rebuild() makes a new box after each answer.
    QGuiApplication::clipboard()->setText(m_supportEmail);
    glassSnackBar(this, QStringLiteral("Copied ") + m_supportEmail, Glass::snackNeutral);
}

void BlockedScreen::showImageViewer(const QByteArray &picture)
{
    // The parent is the whole window rather than this page, so the veil covers everything in it.
    new PictureVeil(window(), picture);
}

// Turns an ISO date into local time for display. Absent or empty text gives an empty string, which
// makes buildReasonCard() leave the line out; text it cannot read comes back unchanged. On a
// machine at UTC+5:30, 2024-03-05T14:30:00Z becomes 05 Mar 2024, 08:00 PM.
QString BlockedScreen::formatDate(const std::optional<QString> &text)
{
    if (!text || text->isEmpty())
        return QString();
    // Date, or date and time separated by T or a space; an optional zone.
    static const QRegularExpression iso(QStringLiteral(
        R"(^(\d{4})-?(\d\d)-?(\d\d)(?:[Tt ](\d\d)(?::?(\d\d)(?::?(\d\d)(?:[.,](\d+))?)?)?( ?[zZ]| ?([-+])(\d\d)(?::?(\d\d))?)?)?$)"));
    const auto m = iso.match(*text);
    if (!m.hasMatch())
        return *text;
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // Parts missing from the text are captured as empty and convert to 0, so a date alone means
    // midnight: 2024-03-05 is shown as 05 Mar 2024, 12:00 AM.
    const int hour = m.captured(4).toInt();
    const int minute = m.captured(5).toInt();
    const int second = m.captured(6).toInt();
    // Brings the fraction to exactly three digits: 5 is padded to 500 milliseconds and 123456 is
    // cut to 123.
    const int ms = m.captured(7).isEmpty() ? 0 : m.captured(7).left(3).leftJustified(3, QLatin1Char('0')).toInt();
    const QTime time(hour, minute, second, ms);
    // The pattern checks only the number of digits, so a month 13 or an hour 25 gets this far and
    // is caught here.
    if (!date.isValid() || !time.isValid())
        return *text;
    QDateTime moment;
    if (m.captured(8).isEmpty()) {
        moment = QDateTime(date, time); // no zone: already local
    } else {
        // Z has no sign group and leaves the offset at 0. +05:30 gives 5 * 3600 + 30 * 60 = 19800
        // seconds, and -03:00 gives -10800.
        int offset = 0;
        if (!m.captured(9).isEmpty())
            offset = (m.captured(10).toInt() * 3600 + m.captured(11).toInt() * 60) * (m.captured(9) == QLatin1String("-") ? -1 : 1);
        moment = QDateTime(date, time, QTimeZone(offset)).toLocalTime();
    }
    // The C locale keeps month names and AM or PM in English whatever the system language,
    // matching the rest of the page.
    return QLocale::c().toString(moment, QStringLiteral("dd MMM yyyy, hh:mm AP"));
}

// ---- building the view ----

void BlockedScreen::rebuild()
{
    // Each card gets entirely new content, so pointers to widgets inside the cards must not be
    // kept between calls. updateRefresh() runs last because it also raises the refresh button
    // above the new header.
    m_headerCard->setChild(buildHeaderCard());
    m_detailsCard->setChild(buildDetailsCard());
    m_reasonCard->setChild(buildReasonCard());
    m_supportCard->setChild(buildSupportCard());
    updateRefresh();
}

void BlockedScreen::updateRefresh()
{
    m_refresh->setVisible(!m_isLoading);
    // Two conditions, because the runner can hold the button after loading has ended. The busy
    // handler calls this function again whenever that may have changed.
    m_refresh->setEnabled(!m_isLoading && !m_calls.holds(m_refresh));
    m_refreshSpinner->setVisible(m_isLoading);
    placeRefreshButton();
}

QWidget *BlockedScreen::buildHeaderCard()
{
    auto *w = transparentWidget();
    auto *column = new QVBoxLayout(w);
    column->setContentsMargins(8, 10, 8, 6);
    column->setSpacing(0);
    // Colours, icon, texts and pill all follow this one flag, so they cannot contradict each
    // other. After construction only a successful load changes it; a failed one leaves the header
    // as it was.
    const bool blocked = m_blocked;
    const QList<QColor> badgeColors = blocked ? QList<QColor>{rose, Tokens::Account::ember}
                                              : QList<QColor>{Tokens::Account::teal, Tokens::Account::mint};
    auto *badge = new GlassIconBadge({.icon = blocked ? Icons::lock : Icons::lockOpen, .colors = badgeColors, .size = 84, .iconSize = 42, .circle = true});
    badge->setObjectName(QStringLiteral("headerBadge"));
    column->addWidget(badge, 0, Qt::AlignHCenter);
    column->addSpacing(18);
    auto *title = Glass::label(blocked ? QStringLiteral("Account Blocked") : QStringLiteral("Account Active"), 24, QFont::ExtraBold,
                               Glass::ink, Qt::AlignCenter, true);
    title->setObjectName(QStringLiteral("headerTitle"));
    column->addWidget(title);
    column->addSpacing(8);
    auto *text = Glass::label(blocked ? QStringLiteral("Your access to tessarivolund has been suspended. Please review the details below.")
                                      : QStringLiteral("Good news - your account is no longer blocked. Tap \"Login\" to continue."),
                              14.5, QFont::Normal, Glass::withAlpha(Glass::slate, 0.75), Qt::AlignCenter, true);
    text->setObjectName(QStringLiteral("headerText"));
    column->addWidget(text);
    column->addSpacing(16);
    auto *pill = new GlassPill({.label = blocked ? QStringLiteral("BLOCKED") : QStringLiteral("ACTIVE"),
                                .color = blocked ? failureRed : Tokens::Account::activeGreen,
                                .icon = blocked ? Icons::block : Icons::checkCircle,
                                .fontSize = 12.5});
    pill->setObjectName(QStringLiteral("statusPill"));
    column->addWidget(pill, 0, Qt::AlignHCenter);
    return w;
}

QWidget *BlockedScreen::buildDetailsCard()
{
    auto *w = transparentWidget();
    auto *column = new QVBoxLayout(w);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(sectionTitle(Icons::badge, QStringLiteral("Account details")));
    column->addSpacing(14);
    struct Row { MaterialIcon icon; QString label; QString value; };
    const Row rows[] = {
        {Icons::person, QStringLiteral("Name"), m_name},
        {Icons::mail, QStringLiteral("Email"), m_email},
        {Icons::business, QStringLiteral("Company"), m_companyName},
        {Icons::phone, QStringLiteral("Phone"), m_phoneNumber},
    };
    // Counts the rows really shown, so a divider goes before each one but the first. With only
    // Email and Phone filled, the card shows Email, one divider, Phone.
    int shown = 0;
    for (const Row &row : rows) {
        // Values of nothing but spaces count as missing too.
        if (row.value.trimmed().isEmpty())
            continue;
        if (shown++ > 0) {
            column->addSpacing(12);
            column->addWidget(detailDivider());
            column->addSpacing(12);
        }
        column->addWidget(detailRow(row.icon, row.label, row.value));
    }
    if (shown == 0) {
        auto *none = Glass::label(QStringLiteral("No account details available."), 14.5, QFont::Normal,
                                  Glass::withAlpha(Glass::slate, 0.7), Qt::AlignLeft | Qt::AlignVCenter, true);
        none->setObjectName(QStringLiteral("noDetailsLabel"));
        column->addWidget(none);
    }
    return w;
}

QWidget *BlockedScreen::buildReasonCard()
{
    auto *w = transparentWidget();
    auto *column = new QVBoxLayout(w);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(sectionTitle(Icons::report, QStringLiteral("Reason for blocking")));
    column->addSpacing(14);

    // The states are tested in order: loading, error, no reason, reason. Each of the first three
    // returns early, so old reason texts never appear beside a spinner or an error.
    if (m_isLoading) {
        auto *spinner = new GlassSpinner(32, 3, rose);
        spinner->setObjectName(QStringLiteral("reasonSpinner"));
        column->addSpacing(10);
        column->addWidget(spinner, 0, Qt::AlignHCenter);
        column->addSpacing(10);
        return w;
    }
    if (m_loadError) {
        auto *message = Glass::label(*m_loadError, 14.5, QFont::DemiBold, failureRed, Qt::AlignLeft | Qt::AlignVCenter, true);
        message->setObjectName(QStringLiteral("reasonError"));
        column->addWidget(message);
        column->addSpacing(14);
        auto *retry = new GlassButton({.label = QStringLiteral("Retry"),
                                       .icon = Icons::refresh,
                                       .onPressed = [this] { loadBlockedData(); },
                                       .colors = {rose, Tokens::Account::ember},
                                       .height = 44,
                                       .fontSize = 14.5});
        retry->setObjectName(QStringLiteral("retryButton"));
        column->addWidget(retry, 0, Qt::AlignLeft);
        return w;
    }
    // The trimmed copies only decide what is empty; the labels show the text as it came.
    const QString title = m_reasonTitle.trimmed();
    const QString description = m_reasonDescription.trimmed();
    // This return comes before the date and the pictures, so they are shown only with a title or a
    // description.
    if (title.isEmpty() && description.isEmpty()) {
        auto *none = Glass::label(QStringLiteral("No specific reason has been recorded yet. Please contact support for more information."),
                                  14.5, QFont::Normal, Glass::withAlpha(Glass::slate, 0.75), Qt::AlignLeft | Qt::AlignVCenter, true);
        none->setObjectName(QStringLiteral("noReasonLabel"));
        column->addWidget(none);
        return w;
    }
    if (!title.isEmpty()) {
        auto *t = Glass::label(m_reasonTitle, 16, QFont::Bold, Glass::ink, Qt::AlignLeft | Qt::AlignVCenter, true);
        t->setObjectName(QStringLiteral("reasonTitle"));
        column->addWidget(t);
    }
    if (!description.isEmpty()) {
        // The gap belongs between title and description and is left out when there is no title.
        if (!title.isEmpty())
            column->addSpacing(6);
        auto *d = Glass::label(m_reasonDescription, 14.5, QFont::Normal, Glass::withAlpha(Glass::slate, 0.85),
                               Qt::AlignLeft | Qt::AlignVCenter, true);
        d->setObjectName(QStringLiteral("reasonDescription"));
        d->setTextInteractionFlags(Qt::TextSelectableByMouse);
        column->addWidget(d);
    }
    if (const QString when = formatDate(m_blockedAt); !when.isEmpty()) {
        column->addSpacing(12);
        auto *row = new QHBoxLayout;
        row->setSpacing(6);
        row->addWidget(new GlassIconLabel(Icons::accessTime, Glass::withAlpha(Glass::slate, 0.6), 16));
        auto *date = Glass::label(QStringLiteral("Blocked on ") + when, 13, QFont::Normal, Glass::withAlpha(Glass::slate, 0.7));
        date->setObjectName(QStringLiteral("blockedOnLabel"));
        row->addWidget(date, 1);
        column->addLayout(row);
    }
    if (!m_attachments.isEmpty()) {
        column->addSpacing(16);
        column->addWidget(Glass::label(QStringLiteral("Attachments (tap to enlarge)"), 13, QFont::DemiBold, Glass::withAlpha(Glass::slate, 0.7)));
        column->addSpacing(10);
        QList<QWidget *> cells;
        // Three cells are made in any case, so one or two pictures are as large as three would be.
        // Pictures after the third are not shown.
        for (int i = 0; i < 3; ++i)
            cells << buildThumbnail(i);
        auto *row = new ThumbnailRow(cells);
        row->setObjectName(QStringLiteral("attachmentsRow"));
        column->addWidget(row);
    }
    return w;
}

QWidget *BlockedScreen::buildThumbnail(int index)
{
    if (index >= m_attachments.size())
        return nullptr; // an empty cell
    // The click handler keeps its own copy of the bytes, so the viewer opens the picture that was
    // tapped and does not depend on m_attachments staying the same.
    const QByteArray picture = m_attachments[index];
    auto *thumb = new Thumbnail(picture);
    thumb->setObjectName(QStringLiteral("thumbnail%1").arg(index));
    thumb->setProperty("showsPicture", thumb->showsPicture());
    connect(thumb, &QAbstractButton::clicked, this, [this, picture] { showImageViewer(picture); });
    return thumb;
}

QWidget *BlockedScreen::buildSupportCard()
{
    auto *w = transparentWidget();
    auto *column = new QVBoxLayout(w);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(sectionTitle(Icons::supportAgent, QStringLiteral("Need help?")));
    column->addSpacing(12);
    column->addWidget(Glass::label(QStringLiteral("For more information or customer support, please e-mail us and mention your registered e-mail address."),
                                   14.5, QFont::Normal, Glass::withAlpha(Glass::slate, 0.8), Qt::AlignLeft | Qt::AlignVCenter, true));
    column->addSpacing(14);
    // Built from the current member, so an address that came with the answer replaces the app's
    // own at the next rebuild().
    auto *box = new SupportEmailBox(m_supportEmail);
    connect(box, &QAbstractButton::clicked, this, &BlockedScreen::copySupportEmail);
    column->addWidget(box);
    return w;
}

// Called once from the constructor and not by rebuild(), so the button stays in place through
// loads and failures and works for a blocked and an active account alike.
GlassButton *BlockedScreen::buildLoginButton()
{
    auto *button = new GlassButton({.label = QStringLiteral("Login"),
                                    .icon = Icons::login,
                                    .onPressed = [this] { goToLogin(); },
                                    .isLoading = false,
                                    .colors = {violet, sky},
                                    .height = 54,
                                    .fontSize = 17,
                                    .expand = true});
    button->setObjectName(QStringLiteral("loginButton"));
    return button;
}

QWidget *AccountScreens::createBlockedScreen(const QString &name, const QString &email)
{
    // The screen is returned without a parent, so the caller has to give it one or delete it.
    return new BlockedScreen(name, email);
}

#include "moc_blocked_screen.cpp"
