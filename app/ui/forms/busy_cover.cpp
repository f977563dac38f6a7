/*
 * Lays a shaded child widget over a page's body and swallows the mouse, the wheel and, once asked,
 * the keys meant for what lies beneath. The constructors build the middle (a ring, a card, a
 * frosted card or the caller's own card) and stay hidden until setVisible(true). An event filter
 * on the body keeps the cover at the body's size and refits a caller's card. In the frosted look
 * setVisible takes a blurred picture just before showing, and paintEvent draws it under a wash,
 * leaving out the widgets named through keepClear.
 */
#include "busy_cover.h"

#include "ui/glass/glass_card.h"
#include "ui/glass/glass_style.h"
#include "ui/site/site_kit.h"
#include "ui/spinner.h"
#include "ui/theme.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

BusyCover::BusyCover(QWidget *body, const QString &text, Look look, const QList<QColor> &gradient)
    : QWidget(body), m_look(look)
{
    setObjectName(QStringLiteral("busyCover"));
    auto *outer = new QVBoxLayout(this);
    // The cover joins no layout of the body, so this filter is how it hears of a resize; the
    // geometry set next covers the size the body has now.
    body->installEventFilter(this);
    setGeometry(body->rect());
    hide();
    if (look == Look::Ring) {
        auto *ring = new Spinner(40, this);
        ring->setObjectName(QStringLiteral("busyRing"));
        outer->addWidget(ring, 0, Qt::AlignCenter);
        return;
    }
    if (look == Look::Frosted) {
        auto *inside = new QWidget;
        auto *inner = new QVBoxLayout(inside);
        inner->setContentsMargins(8, 4, 8, 4);
        inner->setSpacing(12);
        auto *ring = new Spinner(36, inside);
        if (!gradient.isEmpty())
            ring->setColors(gradient.first(), Tokens::alpha(gradient.first(), 40));
        inner->addWidget(ring, 0, Qt::AlignHCenter);
        auto *words = new SiteKit::GradientLabel(text, gradient.isEmpty() ? QList<QColor>{Tokens::text} : gradient, 16,
                                                 QFont::DemiBold, Qt::AlignCenter, inside);
        words->setObjectName(QStringLiteral("busyText"));
        m_gradientText = words;
        inner->addWidget(words, 0, Qt::AlignHCenter);
        GlassCard::Params glass;
        glass.child = inside;
        glass.padding = QMargins(24, 20, 24, 20);
        glass.radius = 20;
        glass.blur = 0; // the cover already draws the body blurred
        // Whiter than the wash around it, rimmed in the gradient's first colour.
        glass.colors = {QColor(255, 255, 255, 245), QColor(255, 255, 255, 215)};
        if (!gradient.isEmpty())
            glass.border = Tokens::alpha(gradient.first(), 90);
        auto *card = new GlassCard(glass, this);
        card->setObjectName(QStringLiteral("busyCard"));
        outer->addWidget(card, 0, Qt::AlignCenter);
        return;
    }
    auto *card = new QWidget(this);
    Theme::setStyleRole(card, QStringLiteral("dialogCard"));
    auto *inner = new QVBoxLayout(card);
    inner->setContentsMargins(28, 22, 28, 22);
    inner->setSpacing(12);
    auto *ring = new Spinner(36, card);
    ring->setObjectName(QStringLiteral("busyRing"));
    inner->addWidget(ring, 0, Qt::AlignHCenter);
    m_text = new QLabel(text, card);
    m_text->setAlignment(Qt::AlignCenter);
    // On a phone's width the words wrap inside the card, never cut at its ends.
    m_text->setWordWrap(true);
    Theme::setText(m_text, Tokens::Type::bodyLarge, Tokens::text);
    inner->addWidget(m_text, 0, Qt::AlignHCenter);
    outer->setContentsMargins(16, 16, 16, 16);
    outer->addWidget(card, 0, Qt::AlignCenter);
}

BusyCover::BusyCover(QWidget *body, QWidget *card, const QColor &shade, qreal share, int widest)
    : QWidget(body), m_card(card), m_share(share), m_widest(widest), m_shade(shade)
{
    setObjectName(QStringLiteral("busyCover"));
    auto *outer = new QVBoxLayout(this);
    card->setParent(this);
    outer->addWidget(card, 0, Qt::AlignCenter);
    body->installEventFilter(this);
    setGeometry(body->rect());
    fitCard();
    hide();
}

void BusyCover::fitCard()
{
    // Only a caller's card has a share above 0. The width is read from the cover itself, so its
    // geometry has to be set first. With a share of 0.8 and a widest of 300, a body 400 wide asks
    // for 320 and gets 300; one 300 wide gets 240.
    if (m_card && m_share > 0)
        m_card->setFixedWidth(qMin(m_widest, qRound(width() * m_share)));
}

bool BusyCover::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        fitCard();
    }
    return QWidget::eventFilter(watched, event);
}

QString BusyCover::text() const
{
    // The frosted look keeps its words in a gradient label and the card look in a plain one. A
    // ring alone or a caller's card has neither and gives an empty string.
    if (auto *words = qobject_cast<SiteKit::GradientLabel *>(m_gradientText))
        return words->text();
    return m_text ? m_text->text() : QString();
}

void BusyCover::setVisible(bool visible)
{
    // The body as it stood when the request began, taken before the cover
    // lies on it.
    // From the window, so what lies behind a clear body (a page's colours) is in it.
    if (visible && !isVisible() && m_look == Look::Frosted && parentWidget()) {
        QWidget *body = parentWidget(), *window = body->window();
        // Grabbed while the cover is still hidden, so the cover is not in its own picture; the
        // isVisible() test above keeps a repeated show from grabbing it. mapTo gives the body's
        // corner in window coordinates, which grab expects.
        m_picture = Glass::blurredCompact(window->grab(QRect(body->mapTo(window, QPoint()), body->size())).toImage(), 6);
    }
    QWidget::setVisible(visible);
    if (visible && m_holdsKeys)
        setFocus(Qt::OtherFocusReason);
}

void BusyCover::setRingColor(const QColor &color)
{
    // Found by object name: the frosted look leaves its ring unnamed, so there the call changes
    // nothing.
    if (auto *ring = findChild<Spinner *>(QStringLiteral("busyRing")))
        ring->setColors(color, Tokens::alpha(color, 40));
}

void BusyCover::holdKeys()
{
    m_holdsKeys = true;
    setFocusPolicy(Qt::StrongFocus);
    // A cover already up takes the focus now; one still hidden takes it in setVisible.
    if (isVisible())
        setFocus(Qt::OtherFocusReason);
}

void BusyCover::keyPressEvent(QKeyEvent *event)
{
    if (m_holdsKeys)
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

bool BusyCover::focusNextPrevChild(bool next)
{
    // Returning true tells Qt that the Tab press is dealt with, so the focus stays on the cover.
    return m_holdsKeys && isVisible() ? true : QWidget::focusNextPrevChild(next);
}

void BusyCover::keepClear(QWidget *widget)
{
    m_clear.append(widget);
}

QRegion BusyCover::clearRegion() const
{
    QRegion clear;
    for (const QPointer<QWidget> &w : m_clear) {
        if (!w || !w->isVisible() || !parentWidget() || !parentWidget()->isAncestorOf(w))
            continue;
        // Only what of it shows: a scrolled-away part stays under the frost.
        QRect shown = w->rect();
        // Climbs from the widget to the body, cutting the rectangle to each ancestor on the way. A
        // button of 100 x 30 at (20, -10) in a scrolled viewport becomes (20, -10, 100, 30), and
        // the cut leaves (20, 0, 100, 20).
        for (const QWidget *at = w; at != parentWidget(); at = at->parentWidget()) {
            shown.translate(at->pos());
            shown &= at->parentWidget()->rect();
        }
        clear += shown.translated(-pos());
    }
    return clear;
}

void BusyCover::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (m_look == Look::Frosted) {
        // Where the clip leaves a hole the cover paints nothing, so the live widget beneath shows;
        // picture and wash both have to come after it.
        if (!m_clear.isEmpty())
            p.setClipRegion(QRegion(rect()) - clearRegion());
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        if (!m_picture.isNull())
            p.drawImage(QRectF(QPointF(0, 0), QSizeF(m_picture.deviceIndependentSize())), m_picture);
        p.fillRect(rect(), m_shade.isValid() ? m_shade : QColor(255, 255, 255, 150));
        return;
    }
    p.fillRect(rect(), m_shade.isValid() ? m_shade : Tokens::alpha(Tokens::black, m_look == Look::Ring ? 38 : 90));
}

void BusyCover::setShade(const QColor &shade)
{
    m_shade = shade;
    update();
}

// Nothing under the cover hears a click or a wheel.
void BusyCover::mousePressEvent(QMouseEvent *event) { event->accept(); }
void BusyCover::mouseReleaseEvent(QMouseEvent *event) { event->accept(); }
void BusyCover::wheelEvent(QWheelEvent *event) { event->accept(); }

#include "moc_busy_cover.cpp"
