/*
 * Covers the window, or one part of it, with a dimming child widget that holds a card, and reports
 * one closing value. The constructor pictures what lies behind, builds title, scrolling content
 * and actions into the card, then sizes, shows and focuses the dialog before it returns. Closing
 * by cross, press outside, Escape, session end or loss of the covered part runs through done();
 * the destructor speaks only if done() never ran, and m_done keeps the two from both reporting.
 * Size changes come in through the event filter and end in placeCard(). A caller who awaits the
 * dialog listens to the separate result object, which can outlive it.
 */
#include "glass_dialog.h"

#include "glass_card.h"
#include "core/session_generation.h"
#include "services/auth_service.h"
#include "ui/button_row.h"
#include "ui/icons.h"
#include "ui/motion.h"
#include "ui/session_end.h"
#include "ui/theme.h"
#include "ui/tokens.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QToolButton>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Scrolls its content only when the room is short; otherwise asks for the
// content's own height, so the dialog fits what it shows.
class FitScrollArea : public QScrollArea
{
public:
    FitScrollArea()
    {
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        Glass::makeClear(this);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    }
    // The height is worked out for the width the viewport has now, since wrapped text grows taller
    // as it gets narrower; before the first layout the content's own width stands in. Without
    // content the hint is empty.
    QSize sizeHint() const override
    {
        if (!widget())
            return {0, 0};
        const QSize hint = natural();
        const int w = viewport()->width() > 0 ? viewport()->width() : hint.width();
        return {hint.width(), widget()->hasHeightForWidth() ? heightForWidth(w) : hint.height()};
    }
    // A zero minimum lets the column squeeze this area below its content's height, and that is
    // when it scrolls. With the content's minimum here, a tall dialog could not shrink to a low
    // window.
    QSize minimumSizeHint() const override { return {0, 0}; }
    bool hasHeightForWidth() const override { return widget() && widget()->hasHeightForWidth(); }
    // The content's set minimum height is the floor, which also covers content that answers -1
    // because its height does not depend on its width.
    int heightForWidth(int w) const override
    {
        return widget() ? qMax(widget()->heightForWidth(w), widget()->minimumSize().height()) : 0;
    }

private:
    // Needs a content widget: the caller checks for one first.
    QSize natural() const
    {
        return widget()->sizeHint().expandedTo(widget()->minimumSizeHint()).expandedTo(widget()->minimumSize());
    }
};

} // namespace

// The context must not be null, as its window becomes the parent. Content, badge and actions are
// taken into the card and go with the dialog. The result object gets no parent, so that it does
// not die with the window; the destructor or the awaiting caller deletes it.
GlassDialog::GlassDialog(QWidget *context, const QString &title, QWidget *content, const QList<QWidget *> &actions,
                         const GlassTitleIcon &titleIcon, const GlassDialogLayout &layout)
    : QWidget(context->window())
    , m_title(title)
    , m_titleIcon(titleIcon)
    , m_result(new GlassDialogResult)
    , m_maxWidth(layout.maxWidth > 0 ? layout.maxWidth : 420)
    , m_veil(layout.veil.isValid() ? layout.veil : Glass::withAlpha(Glass::ink, 0.28))
{
    setObjectName(QStringLiteral("glassDialog"));
    setAttribute(Qt::WA_TranslucentBackground);
    // A dialog of a session closes, dismissed, when that session ends.
    SessionGeneration::stamp(this);
    connect(&SessionEvents::instance(), &SessionEvents::loggedOut, this, [this] {
        if (SessionGeneration::ended(this))
            done();
    });
    QWidget *window = context->window();
    // Set before the capture and coveredRect(), which both read it. The capture in turn comes
    // before show(), so the dialog is not in its own picture.
    m_over = layout.over;

    // What lies behind the card does not change while the dialog is open
    // (it is modal), so one picture of it serves every frame.
    m_behind.capture(m_over ? m_over.data() : window, m_veil);

    auto *inner = new QWidget;
    inner->setAttribute(Qt::WA_TranslucentBackground);
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (layout.badge) {
        column->addWidget(layout.badge, 0, Qt::AlignHCenter);
        column->addSpacing(14);
    }
    // Without a title the content brings its own heading.
    if (!title.isEmpty()) {
        const Qt::Alignment side = layout.badge ? Qt::AlignHCenter : Qt::AlignLeft;
        const bool bar = layout.headerFill.isValid();
        // A header bar wins over a title colour of the layout: with both set the words are white.
        const QColor ink = bar ? QColor(Qt::white) : layout.titleInk.isValid() ? layout.titleInk : Glass::ink;
        auto *heading = Glass::label(title, 20, QFont::ExtraBold, ink, side | Qt::AlignVCenter, true);
        heading->setObjectName(QStringLiteral("glassDialogTitle"));
        // A bare title goes straight into the column; an icon, a cross or a bar needs a row to
        // hold the parts.
        if (titleIcon.icon.isNull() && !layout.closeCross && !bar) {
            column->addWidget(heading);
        } else {
            auto *row = new QHBoxLayout;
            row->setSpacing(10);
            if (!titleIcon.icon.isNull()) {
                // Either flag puts a 44 pixel backing behind a slightly smaller icon. With both
                // flags set the square wins, as onSquare alone picks the corner value.
                const bool backed = titleIcon.onDisc || titleIcon.onSquare;
                auto *icon = new GlassIconLabel(titleIcon.icon, bar ? ink : titleIcon.color, backed ? 24 : 26);
                icon->setObjectName(QStringLiteral("glassDialogTitleIcon"));
                if (backed)
                    icon->setDisc(Tokens::alpha(titleIcon.color, 26), 44, titleIcon.onSquare ? 10 : -1);
                row->addWidget(icon, 0, Qt::AlignVCenter);
            }
            row->addWidget(heading, 1);
            if (layout.closeCross) {
                auto *close = new QToolButton;
                close->setObjectName(QStringLiteral("glassDialogCloseCross"));
                close->setToolTip(QStringLiteral("Close"));
                close->setAccessibleName(QStringLiteral("Close"));
                close->setAutoRaise(true);
                close->setCursor(Qt::PointingHandCursor);
                close->setIcon(Icons::icon(Icons::close, bar ? ink : Glass::slate, 22));
                close->setIconSize(QSize(22, 22));
                close->setFixedSize(36, 36);
                // Closes without a value, and does so even when the dialog is not dismissible:
                // that flag governs only Escape and presses beside the card.
                connect(close, &QToolButton::clicked, this, [this] { done(); });
                row->addWidget(close, 0, Qt::AlignVCenter);
            }
            // The row ends up in one owner, either the strip or the column, since a layout can
            // have only one parent.
            if (bar) {
                auto *strip = new QFrame;
                strip->setObjectName(QStringLiteral("glassDialogHeader"));
                Theme::setStyleRole(strip, QStringLiteral("noticeBox"));
                Theme::setRoleColors(strip, layout.headerFill, {}, layout.headerFill);
                row->setContentsMargins(14, 10, 8, 10);
                strip->setLayout(row);
                column->addWidget(strip);
            } else {
                column->addLayout(row);
            }
        }
        column->addSpacing(14);
    }
    auto *scroll = new FitScrollArea;
    scroll->setObjectName(QStringLiteral("glassDialogContent"));
    if (content) {
        content->setAttribute(Qt::WA_TranslucentBackground);
        scroll->setWidget(content);
        // Done again here because setWidget() turns on the content's autoFillBackground.
        Glass::makeClear(scroll);
    }
    column->addWidget(scroll, 1);
    QList<QPushButton *> buttons;
    for (QWidget *a : actions)
        if (auto *b = qobject_cast<QPushButton *>(a))
            buttons << b;
    // The stacking row takes push buttons only, so a single action of another kind sends them all
    // to the plain row: three actions with one tool button among them give 2 buttons against 3.
    if (layout.stackingActions && !actions.isEmpty() && buttons.size() == actions.size()) {
        column->addSpacing(12);
        auto *row = new ButtonRow(buttons, 8);
        row->setObjectName(QStringLiteral("glassDialogActions"));
        row->setAbreastAtEnd(!layout.fullWidthActions);
        column->addWidget(row);
    } else if (!actions.isEmpty()) {
        column->addSpacing(12);
        auto *row = new QHBoxLayout;
        row->setSpacing(8);
        if (!layout.fullWidthActions)
            row->addStretch(1);
        for (QWidget *a : actions)
            row->addWidget(a, layout.fullWidthActions ? 1 : 0);
        column->addLayout(row);
    }
    // A fill of the layout's own turns the blur off and is given twice, so the card's gradient has
    // the same colour at both ends.
    const bool frosted = !layout.fill.isValid();
    m_card = new GlassCard({.child = inner,
                            .padding = QMargins(22, 22, 22, 14),
                            .radius = layout.radius > 0 ? layout.radius : 28,
                            .blur = frosted ? 24.0 : 0.0,
                            .fullWidth = true,
                            .colors = frosted ? QList<QColor>{Glass::withAlpha(Qt::white, 0.92), Glass::withAlpha(Qt::white, 0.72)}
                                              : QList<QColor>{layout.fill, layout.fill}},
                           this);
    m_card->setObjectName(QStringLiteral("glassDialogCard"));

    window->installEventFilter(this);
    if (m_over) {
        m_over->installEventFilter(this);
        connect(m_over, &QObject::destroyed, this, [this] { done(); });
    }
    m_card->installEventFilter(this);
    // Content that changes its height (a step shown, an error line) refits the card.
    m_content = content;
    m_scroll = scroll;
    if (content)
        content->installEventFilter(this);
    // The dialog's own size comes first, as placeCard() measures the card against it.
    setGeometry(coveredRect());
    placeCard();
    show();
    raise();
    setFocus();
    // The dialog takes the focus first and keeps it when the next widget in the chain is not in
    // the card, so that Escape still reaches keyPressEvent().
    if (QWidget *first = m_card->nextInFocusChain(); first && m_card->isAncestorOf(first))
        first->setFocus();
}

GlassDialog::~GlassDialog()
{
    // Whoever awaits the dialog hears of its end even when it goes with its window.
    if (!m_done && m_result) {
        m_done = true;
        emit m_result->finished(QVariant());
    }
    // An untaken result is deleted here; a taken one belongs to awaitGlassDialog(), which deletes
    // it after reading the value.
    if (!m_resultTaken)
        delete m_result.data();
}

void GlassDialog::done(const QVariant &value)
{
    if (m_done)
        return;
    // Set before hide() and the signals, so a handler that calls done() again returns at once and
    // the first value stands.
    m_done = true;
    hide();
    emit closed(value);
    if (m_result)
        emit m_result->finished(value);
    // Deferred because done() often runs inside a click or event handler of the dialog or its
    // children, which must still exist when it returns.
    deleteLater();
}

// The search starts at the parent, so a dialog passed in is not its own answer; with nested
// dialogs the innermost is found.
GlassDialog *GlassDialog::of(const QWidget *inside)
{
    for (QWidget *w = inside ? inside->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto *d = qobject_cast<GlassDialog *>(w))
            return d;
    return nullptr;
}

QList<GlassDialog *> GlassDialog::openOn(const QWidget *context)
{
    QList<GlassDialog *> out;
    if (!context)
        return out;
    // Dialogs are direct children of their window, so no deeper search is needed. One that is done
    // but still waiting for its deletion is left out.
    for (auto *d : context->window()->findChildren<GlassDialog *>(QString(), Qt::FindDirectChildrenOnly))
        if (!d->m_done)
            out << d;
    return out;
}

QImage GlassDialog::blurredBackdrop(qreal sigma)
{
    return m_behind.blurred(sigma);
}

void GlassDialog::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.fillRect(rect(), m_veil);
    // A growing card casts no shadow: its full size's would stand round it as a box.
    if (m_growth >= 1.0)
        Glass::paintShadowsOn(this, p, event->region());
}

void GlassDialog::growIn(int durationMs)
{
    // The card gets its final place before the motion starts; m_growth then holds the shadow back
    // until the last step sets it to 1.
    placeCard();
    m_growth = 0.0;
    // The card stays live under the motion: its buttons answer at once.
    const QPointer<GlassDialog> self(this);
    Motion::overLive(
        m_card, durationMs, [](qreal t) { return Motion::Frame{1.0, t, {}}; },
        [self](QPainter &p, const QRect &area) {
            if (!self)
                return;
            // The dimmed window behind the card.
            const QImage &behind = self->m_behind.picture();
            // The card is measured in logical pixels, the picture in device pixels. At a ratio of
            // 2, a card at (100, 80) with an area of 420 by 300 reads from (200, 160), 840 by 600.
            const qreal ratio = behind.devicePixelRatio();
            const QRect card = self->m_card->geometry();
            const QRect source(QPoint(qRound(card.x() * ratio), qRound(card.y() * ratio)),
                               QSize(qRound(area.width() * ratio), qRound(area.height() * ratio)));
            p.drawImage(area, behind, source);
        },
        [self](qreal t) {
            if (!self)
                return;
            self->m_growth = t;
            if (t >= 1.0)
                self->update(); // its shadow, now that it stands at its size
        });
}

// The base class is not called, as it would ignore the press and pass it on to the window below.
// Presses that the card's widgets ignore arrive here too, hence the test against the card's place.
void GlassDialog::mousePressEvent(QMouseEvent *event)
{
    if (m_dismissible && !m_card->geometry().contains(event->position().toPoint()))
        done();
}

void GlassDialog::keyPressEvent(QKeyEvent *event)
{
    // Escape is swallowed even when the dialog is not dismissible, so it does not travel on to the
    // window.
    if (event->key() == Qt::Key_Escape) {
        if (m_dismissible)
            done();
    }
    else
        QWidget::keyPressEvent(event);
}

// Only watches: it returns false throughout, so the watched widgets still get their events.
bool GlassDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (m_over && watched == m_over && event->type() == QEvent::Hide) {
        done();
        return false;
    }
    // The covered part's moves count as well, because the dialog is a child of the window and does
    // not move along with that part.
    const bool windowResized = (watched == parentWidget() && event->type() == QEvent::Resize)
                               || (m_over && watched == m_over && (event->type() == QEvent::Resize || event->type() == QEvent::Move));
    const bool cardChanged = watched == m_card && event->type() == QEvent::LayoutRequest;
    // The scroll area does not pass its content's new size hint upwards by itself. Announcing it
    // here makes the layouts above ask again, and the card's own layout request then places the
    // card.
    if (watched == m_content && event->type() == QEvent::LayoutRequest && m_scroll)
        m_scroll->updateGeometry();
    if (windowResized) {
        // The new geometry comes first: size() below and placeCard() both read it.
        setGeometry(coveredRect());
        m_behind.setSize(size());
    }
    if (windowResized || cardChanged)
        placeCard();
    return false;
}

// In the window's coordinates, which are those of the dialog's geometry. Once the covered part is
// destroyed this falls back to the whole window.
QRect GlassDialog::coveredRect() const
{
    QWidget *window = parentWidget();
    if (!m_over || !window)
        return window ? window->rect() : QRect();
    return QRect(m_over->mapTo(window, QPoint(0, 0)), m_over->size());
}

void GlassDialog::setWidthShare(qreal share)
{
    m_widthShare = share;
    placeCard();
}

void GlassDialog::placeCard()
{
    // A share overrides both the maximum width and the margin: 0.5 of 1000 gives 500. Without one,
    // a maximum of 420 gives 420 in a width of 1000, but 352 in a width of 400, leaving 24 on each
    // side.
    const int w = m_widthShare > 0 ? qRound(width() * qMin<qreal>(m_widthShare, 1)) : qMax(0, qMin(m_maxWidth, width() - 48));
    int h = m_card->hasHeightForWidth() ? m_card->heightForWidth(w) : m_card->sizeHint().height();
    // Content too tall is cut to the room less 48: a card wanting 700 in a height of 600 gets 552,
    // and the scroll area inside takes up the loss.
    h = qMax(0, qMin(h, height() - 48));
    m_card->setGeometry((width() - w) / 2, (height() - h) / 2, w, h);
}

GlassDialog *openGlassDialog(QWidget *context, const QString &title, QWidget *content, const QList<QWidget *> &actions,
                             const GlassTitleIcon &titleIcon, const GlassDialogLayout &layout)
{
    // Already on screen when returned. It deletes itself after closing, or goes with its window,
    // so a pointer kept for later should be a QPointer.
    return new GlassDialog(context, title, content, actions, titleIcon, layout);
}

void closeGlassDialog(const QWidget *inside, const QVariant &value)
{
    if (auto *d = GlassDialog::of(inside))
        d->done(value);
}

QCoro::Task<> askLogout(QPointer<QWidget> screen, QColor titleInk)
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("logoutQuestion"));
    auto *v = new QVBoxLayout(content);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(16);
    auto *text = new QLabel(QStringLiteral("Are you sure you want to logout?"), content);
    text->setWordWrap(true);
    Theme::setText(text, Tokens::Type::body, Tokens::Forms::ink);
    v->addWidget(text);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), content);
    cancel->setObjectName(QStringLiteral("logoutCancel"));
    Theme::setStyleRole(cancel, QStringLiteral("dialogButton"));
    auto *confirm = new QPushButton(QStringLiteral("Logout"), content);
    confirm->setObjectName(QStringLiteral("logoutConfirm"));
    Theme::setStyleRole(confirm, QStringLiteral("dialogDanger"));
    buttons->addWidget(cancel);
    buttons->addWidget(confirm);
    v->addLayout(buttons);
    // The buttons lie in the content, so closeGlassDialog() finds the dialog by walking up from
    // there. Cancel gives a valid false where a dismissal gives no value; both end as a no below.
    QObject::connect(cancel, &QPushButton::clicked, content, [content] { closeGlassDialog(content, false); });
    QObject::connect(confirm, &QPushButton::clicked, content, [content] { closeGlassDialog(content, true); });
    // Until a dialog takes it the content has no owner, so it is deleted by hand when the screen
    // is already gone.
    if (!screen) {
        delete content;
        co_return;
    }
    GlassDialogLayout layout;
    layout.titleInk = titleInk;
    const std::optional<bool> answer
        = co_await awaitGlassDialog<bool>(openGlassDialog(screen.data(), QStringLiteral("Logout"), content, {}, {}, layout));
    // Checked again because the screen may have been destroyed while the question was open.
    if (!screen || !answer.value_or(false))
        co_return;
    co_await SessionEnd::logoutAndShowLogin(screen);
}

#include "moc_glass_dialog.cpp"
