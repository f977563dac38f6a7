/*
 * Builds the notifications page: a gradient bar with back button, title, unread pill and menu,
 * above a stack of four bodies for loading, empty, list and failed. Taps, swipes and menu entries
 * become calls on the feed; its changed signal makes refresh read the feed's state again and
 * choose the body, and its message signal becomes a snack bar. The first show plays the entrance
 * and starts the load. Deletions are confirmed by a dialog that the feed awaits through the
 * confirmer set in the constructor, after which a swiped card is put back.
 */
#include "notification_screen.h"

#include "notification_card.h"
#include "ui/glass/glass_button.h"
#include "ui/glass/glass_dialog.h"
#include "ui/glass/glass_style.h"
#include "ui/menu_placement.h"
#include "ui/motion.h"
#include "ui/navigator.h"
#include "ui/site/site_kit.h"
#include "ui/snack_bar.h"
#include "ui/theme.h"
#include "screens/notifications/notifications_look.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr MaterialIcon kBack{0xe5c4};
constexpr MaterialIcon kMore{0xe5d4};
constexpr MaterialIcon kMarkRead{0xf18c};
constexpr MaterialIcon kBinOutline{0xe92e};
constexpr MaterialIcon kBinSweep{0xe16c};
constexpr MaterialIcon kBellOutline{0xe7f5};

// The page's motions, in milliseconds.
constexpr int kEntranceMs = 500;     // the body fades in and rises a tenth of its height
constexpr int kLoadingScaleMs = 500; // the loading badge grows in
constexpr int kEmptyScaleMs = 600;   // the empty state grows in
constexpr int kDialogGrowMs = 300;   // a confirmation grows in

using Tokens::Notifications::primary;
using Tokens::Notifications::secondary;

// The gradient bar at the top of the page.
class GradientBar : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        QLinearGradient g(rect().topLeft(), rect().bottomRight());
        g.setColorAt(0, primary);
        g.setColorAt(1, secondary);
        p.fillRect(rect(), g);
    }
};

// Light grey at the top to white at the bottom.
class FadedBackground : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    // Both end points share the left edge's x, which makes the fade purely vertical.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        QLinearGradient g(rect().topLeft(), rect().bottomLeft());
        g.setColorAt(0, Tokens::pageTint);
        g.setColorAt(1, Tokens::white);
        p.fillRect(rect(), g);
    }
};

// A round gradient badge with an icon or a spinner in it.
class StateBadge : public QWidget
{
public:
    // The spinner badge measures 80 pixels, the icon badge 120. Only the spinner starts a timer, a
    // tick every 16 ms or about 60 a second, which Qt stops with the widget.
    StateBadge(bool spinner, QWidget *parent)
        : QWidget(parent)
        , m_spinner(spinner)
    {
        setFixedSize(spinner ? 80 : 120, spinner ? 80 : 120);
        if (spinner)
            startTimer(16);
    }

protected:
    void timerEvent(QTimerEvent *) override
    {
        ++m_step;
        update();
    }
    void paintEvent(QPaintEvent *) override
    {
        // 0 is where growing in begins: there is nothing to see yet.
        if (m_scale <= 0)
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Grows about its centre.
        p.translate(width() / 2.0, height() / 2.0);
        // Read from the last call back: the centre goes to the origin, is scaled, and returns. At
        // 0.5 the corner (0, 0) of the 80 pixel badge becomes (-40, -40), then (-20, -20), then
        // (20, 20), so the disc spans 20 to 60.
        p.scale(m_scale, m_scale);
        p.translate(-width() / 2.0, -height() / 2.0);
        QLinearGradient g(rect().topLeft(), rect().bottomRight());
        if (m_spinner) {
            g.setColorAt(0, primary);
            g.setColorAt(1, secondary);
        } else {
            // Copies, since setAlphaF changes the colour it is called on and the shared ones must
            // stay as they are.
            QColor a = primary, b = secondary;
            a.setAlphaF(0.12);
            b.setAlphaF(0.12);
            g.setColorAt(0, a);
            g.setColorAt(1, b);
        }
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(rect());
        if (m_spinner) {
            GlassSpinner::paintFrame(p, QRectF(rect()).adjusted(24, 24, -24, -24), 3, Tokens::white, m_step);
        } else {
            QColor bell = primary;
            bell.setAlphaF(0.5);
            // 30 off each side of 120 leaves 60, the size given as the last argument.
            kBellOutline.paint(p, QRectF(rect()).adjusted(30, 30, -30, -30), bell, 60);
        }
    }

public:
    // Takes the motion's progress as it stands, 0 for nothing and 1 for full size; it repaints but
    // leaves the widget's size in the layout alone.
    void setScale(qreal scale)
    {
        m_scale = scale;
        update();
    }
    qreal scale() const { return m_scale; }

private:
    bool m_spinner;
    int m_step = 0;
    // Full size unless a motion sets it. The empty page's badge never gets setScale and grows with
    // its group instead.
    qreal m_scale = 1.0;
};

QLabel *notificationLabel(const QString &text, Tokens::TextStyle style, const QColor &color, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    Theme::setText(l, style, color);
    return l;
}

} // namespace

NotificationScreen::NotificationScreen(QWidget *parent)
    : QWidget(parent)
    , m_feed(new NotificationFeed(this))
{
    setObjectName(QStringLiteral("NotificationScreen"));
    // The screen is passed on as a QPointer, not held as this, since the question can outlast it.
    m_feed->setConfirmer([this](NotificationFeed::Confirm kind) { return confirmAndSettle(this, kind); });
    connect(m_feed, &NotificationFeed::changed, this, &NotificationScreen::refresh);
    connect(m_feed, &NotificationFeed::message, this, [this](const QString &text, bool isError) {
        SnackBar::Style style;
        style.color = isError ? Tokens::alert : Tokens::Notifications::done;
        style.durationMs = isError ? 3000 : 2000;
        style.radius = 10;
        SnackBar::show(this, text, style);
    });

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(buildAppBar());
    auto *background = new FadedBackground(this);
    auto *bodyLayout = new QVBoxLayout(background);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    m_body = new QStackedWidget(background);
    // The order fixes the page numbers: 0 loading, 1 empty, 2 list, 3 failed. refresh, bodyState,
    // playStateScale and stateScale rely on them.
    m_body->addWidget(buildLoading());
    m_body->addWidget(buildEmpty());
    m_body->addWidget(buildList());
    m_body->addWidget(buildFailed());
    bodyLayout->addWidget(m_body);
    m_background = background;
    outer->addWidget(background, 1);
    // Needs the bar and the list to be built, since the two controls are made there. The button is
    // found by the object name buildList gives it; under another name findChild would return null.
    m_feed->setBulkControls({m_menuButton, findChild<QPushButton *>(QStringLiteral("markAllButton"))});
    // Must come last, as it uses widgets from several builders. The feed starts out loading, so
    // this stays on page 0 and starts no motion; showEvent does that.
    refresh();
}

QWidget *NotificationScreen::buildAppBar()
{
    auto *bar = new GradientBar(this);
    bar->setFixedHeight(60);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 0, 8, 0);

    auto *back = new QToolButton(bar);
    back->setObjectName(QStringLiteral("backButton"));
    back->setIcon(kBack.toIcon(Tokens::white, 24));
    back->setIconSize({24, 24});
    back->setAutoRaise(true);
    back->setToolTip(QStringLiteral("Back"));
    connect(back, &QToolButton::clicked, this, [this] {
        if (Navigator *nav = Navigator::of(this))
            nav->pop();
    });
    row->addWidget(back);
    // Equal stretches on both sides hold title and pill together in the middle of the space
    // between the two buttons.
    row->addStretch(1);
    row->addWidget(notificationLabel(QStringLiteral("Notifications"), Tokens::Type::title, Tokens::white, bar));
    m_pill = notificationLabel(QString(), Tokens::Notifications::pill, Tokens::white, bar);
    m_pill->setObjectName(QStringLiteral("unreadPill"));
    Theme::setStyleRole(m_pill, QStringLiteral("unreadPill"));
    m_pill->setFixedHeight(20);
    m_pill->setAlignment(Qt::AlignCenter);
    row->addSpacing(8);
    row->addWidget(m_pill, 0, Qt::AlignVCenter);
    row->addStretch(1);

    m_menuButton = new QToolButton(bar);
    m_menuButton->setObjectName(QStringLiteral("moreButton"));
    m_menuButton->setIcon(kMore.toIcon(Tokens::white, 24));
    m_menuButton->setIconSize({24, 24});
    m_menuButton->setAutoRaise(true);
    Theme::setStyleRole(m_menuButton, QStringLiteral("plainMenuButton"));
    auto *menu = new QMenu(m_menuButton);
    menu->setObjectName(QStringLiteral("notificationMenu"));
    Theme::setStyleRole(menu, QStringLiteral("feedMenu"));
    // Rounded corners need a see-through window around them.
    menu->setWindowFlag(Qt::FramelessWindowHint);
    menu->setWindowFlag(Qt::NoDropShadowWindowHint);
    menu->setAttribute(Qt::WA_TranslucentBackground);
    auto add = [&](const QString &value, const QString &text, MaterialIcon icon, const QColor &color) {
        QAction *action = menu->addAction(icon.toIcon(color, 20), text);
        action->setData(value);
        return action;
    };
    // The task returned by the feed is dropped here and in the other handlers. QCoro starts a task
    // at once and lets it run to its end without the handle.
    connect(add(QStringLiteral("mark_all"), QStringLiteral("Mark all as read"), kMarkRead, Tokens::Notifications::markRead),
            &QAction::triggered, this, [this] { m_feed->markAllAsRead(); });
    // Both deletions ask through the confirmer before anything is sent; marking all read does not
    // ask.
    connect(add(QStringLiteral("delete_read"), QStringLiteral("Delete read"), kBinOutline, Tokens::Notifications::deleteRead),
            &QAction::triggered, this, [this] { m_feed->deleteAllReadNotifications(); });
    connect(add(QStringLiteral("delete_all"), QStringLiteral("Delete all"), kBinSweep, Tokens::alert),
            &QAction::triggered, this, [this] { m_feed->deleteAllNotifications(); });
    // Under the button, inside the window however narrow.
    MenuPlacement::openUnder(m_menuButton, menu);
    row->addWidget(m_menuButton);
    // Keeps the title centred while the menu button comes and goes.
    auto *spacer = new QWidget(bar);
    spacer->setFixedWidth(0);
    row->addWidget(spacer);
    return bar;
}

QWidget *NotificationScreen::buildLoading()
{
    auto *page = new QWidget(this);
    auto *col = new QVBoxLayout(page);
    col->addStretch(1);
    // Kept under a more general type, as StateBadge is known only here; playStateScale and
    // stateScale cast it back, so it must stay a StateBadge.
    m_loadingBadge = new StateBadge(true, page);
    m_loadingBadge->setObjectName(QStringLiteral("loadingBadge"));
    col->addWidget(m_loadingBadge, 0, Qt::AlignHCenter);
    col->addSpacing(20);
    col->addWidget(notificationLabel(QStringLiteral("Loading notifications..."), Tokens::Type::body, Tokens::mutedText, page), 0,
                   Qt::AlignHCenter);
    col->addStretch(1);
    return page;
}

QWidget *NotificationScreen::buildEmpty()
{
    auto *page = new QWidget(this);
    auto *outerCol = new QVBoxLayout(page);
    // The group grows in as one picture each time it shows.
    auto *group = new QWidget;
    auto *col = new QVBoxLayout(group);
    col->setContentsMargins(0, 0, 0, 0);
    col->addWidget(new StateBadge(false, group), 0, Qt::AlignHCenter);
    col->addSpacing(24);
    col->addWidget(notificationLabel(QStringLiteral("No Notifications"), Tokens::Type::display, Tokens::textStrong, group), 0,
                   Qt::AlignHCenter);
    col->addSpacing(6);
    col->addWidget(notificationLabel(QStringLiteral("You're all caught up!"), Tokens::Type::body, Tokens::mutedText, group), 0,
                   Qt::AlignHCenter);
    // Driven by playStateScale, so that badge and texts grow together.
    m_emptyGroup = new SiteKit::Reveal(group, 0.0, page);
    m_emptyGroup->setObjectName(QStringLiteral("emptyGroup"));
    outerCol->addStretch(1);
    outerCol->addWidget(m_emptyGroup, 0, Qt::AlignHCenter);
    outerCol->addStretch(1);
    return page;
}

QWidget *NotificationScreen::buildFailed()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("notificationsFailed"));
    auto *col = new QVBoxLayout(page);
    col->addStretch(1);
    col->addWidget(notificationLabel(QStringLiteral("Could not load notifications"), Tokens::Type::display, Tokens::textStrong, page), 0,
                   Qt::AlignHCenter);
    col->addSpacing(6);
    m_failedHint = notificationLabel(QStringLiteral("Check your connection and try again."), Tokens::Type::body, Tokens::mutedText, page);
    m_failedHint->setObjectName(QStringLiteral("failedHint"));
    col->addWidget(m_failedHint, 0, Qt::AlignHCenter);
    col->addSpacing(16);
    auto *retry = new QPushButton(QStringLiteral("Try again"), page);
    retry->setObjectName(QStringLiteral("retryNotifications"));
    retry->setCursor(Qt::PointingHandCursor);
    Theme::setStyleRole(retry, QStringLiteral("outlineButton"));
    retry->setProperty("compact", true);
    // refresh tests the loading flag before the failure, so the page turns to loading at once and
    // the outcome then picks the next one.
    connect(retry, &QPushButton::clicked, this, [this] { m_feed->loadNotifications(); });
    col->addWidget(retry, 0, Qt::AlignHCenter);
    col->addStretch(1);
    return page;
}

QWidget *NotificationScreen::buildList()
{
    auto *page = new QWidget(this);
    auto *col = new QVBoxLayout(page);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);

    m_banner = new QWidget(page);
    m_banner->setObjectName(QStringLiteral("unreadBanner"));
    Theme::setStyleRole(m_banner, QStringLiteral("unreadBanner"));
    auto *row = new QHBoxLayout(m_banner);
    row->setContentsMargins(20, 8, 12, 8);
    auto *dot = notificationLabel(QString(), {1}, Tokens::white, m_banner);
    dot->setFixedSize(8, 8);
    Theme::setStyleRole(dot, QStringLiteral("unreadDot"));
    row->addWidget(dot);
    row->addSpacing(8);
    m_bannerText = notificationLabel(QString(), Tokens::Notifications::banner, primary, m_banner);
    m_bannerText->setObjectName(QStringLiteral("bannerText"));
    row->addWidget(m_bannerText, 1);
    auto *markAll = new QPushButton(QStringLiteral("Mark all read"), m_banner);
    markAll->setObjectName(QStringLiteral("markAllButton"));
    markAll->setFlat(true);
    markAll->setCursor(Qt::PointingHandCursor);
    Theme::setStyleRole(markAll, QStringLiteral("markAllButton"));
    connect(markAll, &QPushButton::clicked, this, [this] { m_feed->markAllAsRead(); });
    row->addWidget(markAll);
    col->addWidget(m_banner);

    m_list = new NotificationListView(page);
    m_list->setItemDelegate(new NotificationCardDelegate(m_list));
    m_list->setModel(m_feed->model());
    m_list->setSpacing(0);
    // The list passes a record's id and not its row, as rows may shift before the answer comes.
    connect(m_list, &NotificationListView::markReadRequested, this, [this](qint64 id) { m_feed->markAsRead(id); });
    connect(m_list, &NotificationListView::deleteRequested, this, [this](qint64 id) { m_feed->deleteNotification(id); });
    col->addWidget(m_list, 1);
    return page;
}

// Rebuilds what is shown from the feed's state, on each changed. The page is chosen in order:
// loading first, then records, then a failed load. With 3 old cards and a failed reload it comes
// back to the list, and only the message tells of the failure.
void NotificationScreen::refresh()
{
    const int unread = m_feed->unreadCount();
    const bool hasRecords = m_feed->model()->rowCount() > 0;
    m_pill->setVisible(unread > 0);
    m_pill->setText(QString::number(unread));
    m_menuButton->setVisible(hasRecords);
    m_banner->setVisible(unread > 0);
    m_bannerText->setText(QStringLiteral("%1 unread notification%2").arg(unread).arg(unread >= 2 ? QStringLiteral("s") : QString()));
    // A failed load is no empty list: it says so and offers to try again.
    const int page = m_feed->isLoading() ? 0 : hasRecords ? 2 : m_feed->loadFailed() ? 3 : 1;
    // An answer that refused says why; no answer at all points at the connection.
    const QString why = m_feed->loadFailure();
    m_failedHint->setText(why.isEmpty() ? QStringLiteral("Check your connection and try again.") : why);
    // changed also comes when one card is marked or deleted. Without this test each of those would
    // throw the list back to its top and play all entrances again.
    if (m_body->currentIndex() != page) {
        m_body->setCurrentIndex(page);
        if (page == 2) {
            m_list->scrollToTop();
            // Every card the list shows again plays its entrance.
            m_list->replayEntrances();
        }
        playStateScale(page);
    }
    // The cards are painted on the viewport, so an update of the view itself would not redraw
    // them.
    m_list->viewport()->update();
}

QString NotificationScreen::bodyState() const
{
    // The numbers follow the order in which the constructor adds the pages; default stands for 2.
    switch (m_body->currentIndex()) {
    case 0: return QStringLiteral("loading");
    case 1: return QStringLiteral("empty");
    case 3: return QStringLiteral("failed");
    default: return QStringLiteral("list");
    }
}

QString NotificationScreen::bannerText() const
{
    // isVisibleTo asks whether the banner would show if the screen did, so it also answers for a
    // hidden screen. While another page is up, the banner's page is hidden and the text is empty.
    return m_banner->isVisibleTo(this) ? m_bannerText->text() : QString();
}

void NotificationScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Show events come again whenever the screen is shown again; only the first one starts the
    // motions and the load.
    if (m_started)
        return;
    m_started = true;
    playEntrance();
    // refresh skipped this in the constructor, because page 0 was already the current one.
    playStateScale(m_body->currentIndex());
    m_feed->loadNotifications();
}

// The body fades in (ease-in) and rises from a tenth of its height below
// (ease-out cubic) over the page's white, staying usable meanwhile.
void NotificationScreen::playEntrance()
{
    const QEasingCurve fade = Motion::easeIn();
    const QEasingCurve rise = Motion::easeOutCubic();
    QWidget *body = m_background;
    Motion::overLive(
        body, kEntranceMs,
        [body, fade, rise](qreal t) {
            // The height is read at each frame, so a resize midway is followed. For a body of 600
            // pixels the shift starts at 60; halfway through the time the curve has reached 0.875
            // and 7.5 are left.
            return Motion::Frame{fade.valueForProgress(t), 1.0,
                                 QPointF(0, (1.0 - rise.valueForProgress(t)) * 0.1 * body->height())};
        },
        [](QPainter &p, const QRect &area) { p.fillRect(area, Tokens::white); },
        [this](qreal t) { m_entranceProgress = t; });
}

// Both motions are linear, so t is at once the progress and the scale. The list and the failed
// page have no such motion.
void NotificationScreen::playStateScale(int page)
{
    if (page == 0) {
        Motion::play(m_loadingBadge, kLoadingScaleMs, QEasingCurve::Linear,
                     [this](qreal t) { static_cast<StateBadge *>(m_loadingBadge)->setScale(t); });
    } else if (page == 1) {
        Motion::play(m_emptyGroup, kEmptyScaleMs, QEasingCurve::Linear, [this](qreal t) {
            m_emptyScale = t;
            // Nothing at all until it has some size.
            m_emptyGroup->setProgress(t < 0.1 ? 0.0 : 1.0, 1.0, t);
        });
    }
}

qreal NotificationScreen::stateScale() const
{
    switch (m_body->currentIndex()) {
    case 0: return static_cast<StateBadge *>(m_loadingBadge)->scale();
    case 1: return m_emptyScale;
    default: return 1.0;
    }
}

namespace {
struct DialogWords
{
    const char *title;
    const char *text;
    const char *button;
};
const DialogWords &wordsOf(NotificationFeed::Confirm kind)
{
    // The rows stand in the order of NotificationFeed::Confirm, whose number picks one: DeleteRead
    // is 2 and takes the third. Being static, the row outlives the call that returns it.
    static const DialogWords words[] = {
        {"Delete Notification", "Are you sure you want to delete this notification?", "Delete"},
        {"Delete All Notifications", "Are you sure you want to delete ALL notifications? This action cannot be undone.", "Delete All"},
        {"Delete Read Notifications", "Are you sure you want to delete all read notifications?", "Delete All"},
    };
    return words[int(kind)];
}
} // namespace

// Works through self and not this, as the screen can be destroyed while the dialog is open. self
// lives in the coroutine and turns null then, and the answer is still returned.
QCoro::Task<bool> NotificationScreen::confirmAndSettle(QPointer<NotificationScreen> self, NotificationFeed::Confirm kind)
{
    const bool yes = co_await confirm(self, kind);
    // A swiped card goes back to its place; it leaves with its record.
    if (self)
        self->m_list->releaseSwipe();
    co_return yes;
}

// Builds the question, opens it over context and waits without blocking the event loop. Nothing
// after the wait uses context, which may be gone by then.
QCoro::Task<bool> NotificationScreen::confirm(QWidget *context, NotificationFeed::Confirm kind)
{
    const DialogWords &w = wordsOf(kind);
    const QColor &red = Tokens::alert;

    auto *content = new QWidget;
    auto *row = new QVBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    auto *text = new QLabel(QString::fromUtf8(w.text), content);
    // Shows the words as they stand; by default a label guesses whether its text is markup.
    text->setTextFormat(Qt::PlainText);
    text->setObjectName(QStringLiteral("dialogText"));
    text->setWordWrap(true);
    row->addWidget(text);

    auto *cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setFlat(true);
    Theme::setStyleRole(cancel, QStringLiteral("glassCancel"));
    // Closes with no answer, which the end of this method takes as a no.
    QObject::connect(cancel, &QPushButton::clicked, cancel, [cancel] { closeGlassDialog(cancel); });
    GlassButton::Params params;
    params.label = QString::fromUtf8(w.button);
    params.colors = {red, red.darker(115)};
    params.height = 44;
    params.fontSize = 15;
    auto *confirmButton = new GlassButton(params);
    confirmButton->setObjectName(QStringLiteral("confirmButton"));
    confirmButton->setOnPressed([confirmButton] { closeGlassDialog(confirmButton, true); });

    const QList<QWidget *> actions{cancel, confirmButton};
    // The title row: the bin on its pale red disc, then the title.
    const GlassTitleIcon mark{kind == NotificationFeed::Confirm::DeleteOne ? kBinOutline : kBinSweep, red, true};
    GlassDialog *dialog = openGlassDialog(context, QString::fromUtf8(w.title), content, actions, mark);
    dialog->growIn(kDialogGrowMs);
    const std::optional<bool> answer = co_await awaitGlassDialog<bool>(dialog);
    // A dialog closed without an answer counts as a no, so dismissing it deletes nothing.
    co_return answer.value_or(false);
}

#include "moc_notification_screen.cpp"
