/*
 * Draws a dashboard card in two layers: a cached picture of the panel, icon tile and title, and
 * over it the value, caption, fetch line and buttons, painted afresh on each paint. setParams and
 * setStatus store what they are given and compare valueLook() before and after, so that a number
 * counts up when it appears. The count-up and the pulse timer then request repaints of just the
 * area they change. Painting, hit testing and wholeRowBelow share the same rectangle helpers, so a
 * moved row has to move in all of them. Mouse handling reduces a position to one code from
 * hitAction().
 */
#include "metric_card.h"
#include "ui/tokens.h"

#include "core/clock.h"
#include "dashboard_look.h"
#include "skeleton.h"

#include <QPaintEvent>
#include <QResizeEvent>
#include <QEasingCurve>
#include <QHelpEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QToolTip>
#include <QVariantAnimation>
#include <cmath>

namespace {

const QColor &kValueInk = Tokens::Dashboard::valueText;
const QColor &kSecondary = Tokens::Dashboard::muted;
const QColor &kAmber = Tokens::Dashboard::amber;
const QColor &kPlaceholder = Tokens::Dashboard::placeholder;
constexpr qreal kPad = 18;

// What of the data the card draws; the callbacks are new on every call.
bool drawsAlike(const MetricCard::Params &a, const MetricCard::Params &b)
{
    // Compares what is painted of each action, icon and label, and leaves out onTap, since two
    // std::function objects cannot be compared.
    const auto sameActions = [&] {
        if (a.actions.size() != b.actions.size())
            return false;
        for (qsizetype i = 0; i < a.actions.size(); ++i)
            if (a.actions[i].icon != b.actions[i].icon || a.actions[i].label != b.actions[i].label)
                return false;
        return true;
    };
    // Formatters cannot be compared either, so their output for the card's value stands in for
    // them: a new formatter that writes the same text counts as no change.
    const auto text = [](const MetricCard::Params &p) {
        return p.formatter ? p.formatter(p.value) : MetricCard::defaultFormat(p.value);
    };
    return a.key == b.key && a.title == b.title && a.value == b.value && a.gradient == b.gradient && a.icon == b.icon
           && a.caption == b.caption && a.valueColor == b.valueColor && a.valueText == b.valueText
           && bool(a.formatter) == bool(b.formatter) && text(a) == text(b) && sameActions();
}

bool sameStatus(const MetricCard::Status &a, const MetricCard::Status &b)
{
    return a.hasValue == b.hasValue && a.loading == b.loading && a.cardsReady == b.cardsReady && a.stale == b.stale
           && a.fetchedLabel == b.fetchedLabel;
}
} // namespace

// The pulse timer is created stopped; setStatus() finds it by its object name and starts or stops
// it, so the name has to be the same in both places.
MetricCard::MetricCard(const Params &params, QWidget *parent)
    : QWidget(parent)
    , m_params(params)
{
    // The corners outside the rounded panel stay clear and show what the card lies on.
    setAttribute(Qt::WA_TranslucentBackground);
    // Without tracking, move events come only while a button is held, and the hover tint and
    // pointing hand would not follow the mouse.
    setMouseTracking(true);
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_count = new QVariantAnimation(this);
    m_count->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_count, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_shown = v.toDouble();
        update(valueRect().toAlignedRect());
    });
    // Ends on the value held now, whatever the last animated step left in m_shown.
    connect(m_count, &QVariantAnimation::finished, this, [this] {
        m_shown = m_params.value;
        update(valueRect().toAlignedRect());
    });
    auto *pulse = new QTimer(this);
    pulse->setObjectName(QStringLiteral("pulse"));
    pulse->setInterval(33);
    connect(pulse, &QTimer::timeout, this, &MetricCard::onPulse);
}

MetricCard::~MetricCard() = default;

QColor MetricCard::tint() const
{
    return m_params.gradient.isEmpty() ? Tokens::Dashboard::teal : m_params.gradient.last();
}

QColor MetricCard::ink() const
{
    // Qt reports hue -1 for a grey; it is raised to 0, which changes nothing in the colour because
    // a grey's saturation is 0.
    const QColor t = tint().toHsl();
    return QColor::fromHslF(std::max<float>(0, t.hslHueF()), t.hslSaturationF(), 0.3f).toRgb();
}

QString MetricCard::defaultFormat(double value)
{
    // Halves away from zero, then "#,##0".
    const double rounded = std::round(value);
    // The locale is fixed, so grouping does not follow the user's system: 1234.5 gives "1,235" and
    // -2.5 gives "-3".
    QLocale plain(QLocale::English, QLocale::UnitedStates);
    // Past what a whole number holds (an absurd amount from a server): a short exponent form.
    if (!std::isfinite(rounded) || std::fabs(rounded) >= 9.0e15)
        return plain.toString(rounded, 'g', 3);
    return plain.toString(qlonglong(rounded == 0 ? 0 : rounded));
}

MetricCard::ValueLook MetricCard::valueLook() const
{
    // Without a value the card shows the pulsing placeholder while one may still come, from a
    // running refresh or the cache pass, and a dash once neither is pending. With a value,
    // valueText wins over the number.
    if (!m_status.hasValue)
        return m_status.loading || !m_status.cardsReady ? ValueLook::Placeholder : ValueLook::Dash;
    return m_params.valueText ? ValueLook::Text : ValueLook::Number;
}

void MetricCard::setParams(const Params &params)
{
    // The dashboard hands every card its data again each time any label
    // moves on; unchanged data keeps the drawn frame.
    const bool alike = drawsAlike(m_params, params);
    const double old = m_params.value;
    // Read before m_params is replaced, because valueLook() depends on valueText: a card going
    // from text to number must be seen as newly numeric and count from 0.
    const bool wasNumber = valueLook() == ValueLook::Number;
    // Stored even when nothing drawn differs, so that a later press runs the newest callbacks.
    m_params = params;
    if (alike)
        return;
    m_frameDirty = true;
    if (valueLook() == ValueLook::Number) {
        // A number that was already showing continues from what is on screen: if a count to 1000
        // has reached 500 and 2000 arrives, it runs from 500 to 2000 without a jump back.
        if (!wasNumber)
            startCount(0, params.value);
        else if (old != params.value)
            startCount(m_shown, params.value);
    }
    update();
}

void MetricCard::setStatus(const Status &status)
{
    const bool same = sameStatus(m_status, status);
    const bool wasNumber = valueLook() == ValueLook::Number;
    // The cached frame stays valid here, since nothing of the status is painted into it; a plain
    // repaint is enough.
    m_status = status;
    if (valueLook() == ValueLook::Number && !wasNumber)
        startCount(0, m_params.value);
    // Two things move with this timer: the placeholder's opacity and the refresh arc. A card with
    // a value that is being refreshed therefore still needs it.
    const bool pulse = valueLook() == ValueLook::Placeholder || m_status.loading;
    auto *timer = findChild<QTimer *>(QStringLiteral("pulse"));
    if (pulse && !timer->isActive())
        timer->start();
    else if (!pulse)
        timer->stop();
    if (!same)
        update();
}

void MetricCard::startCount(double from, double to)
{
    // Stopping early does not emit finished(), so the handler that jumps to the final value does
    // not run before the new count begins.
    m_count->stop();
    m_shown = from;
    m_count->setStartValue(from);
    m_count->setEndValue(to);
    // Keeps the duration at 1 ms or more even if scaling brings it down to 0.
    m_count->setDuration(std::max(1, Timing::scaled(700)));
    m_count->start();
}

bool MetricCard::isCounting() const
{
    return m_count->state() == QAbstractAnimation::Running;
}

QString MetricCard::displayedText() const
{
    switch (valueLook()) {
    case ValueLook::Placeholder:
        return {};
    case ValueLook::Dash:
        return QStringLiteral("—");
    case ValueLook::Text:
        return *m_params.valueText;
    case ValueLook::Number:
        break;
    }
    return m_params.formatter ? m_params.formatter(m_shown) : defaultFormat(m_shown);
}

// Moves an edge that would cut through a row to just below that row. The icon tile spans 18 to 62,
// so y = 40 gives 62, while y = 18 is returned as it is because it only touches the row's top. The
// tile is tested before the refresh button (22 to 58) beside it, so the answer clears both.
int MetricCard::wholeRowBelow(int y) const
{
    const QRectF b = QRectF(rect());
    const QRectF tile(b.left() + kPad, b.top() + kPad, 44, 44);
    const QRectF title(tile.left(), tile.bottom() + 14, 1, 18);
    const QRectF foot(b.left() + kPad, b.bottom() - kPad - 38 - 12 - 16, 1, 16);
    QList<QRectF> rows{tile, refreshRect(), title, valueRect(), captionRect(), foot};
    rows << actionRects();
    for (const QRectF &r : std::as_const(rows)) {
        const QRect row = r.toAlignedRect();
        if (y > row.top() && y <= row.bottom())
            return row.bottom() + 1;
    }
    return y;
}

QRectF MetricCard::refreshRect() const
{
    const QRectF b = QRectF(rect());
    return QRectF(b.right() - kPad - 36, b.top() + kPad + 4, 36, 36);
}

QRectF MetricCard::valueRect() const
{
    const QRectF b = QRectF(rect());
    // Adds up the rows above it: padding 18, tile 44, gap 14, title 18 and gap 4 put the value at
    // 98, and it ends at 138 where the caption starts.
    return QRectF(b.left() + kPad, b.top() + kPad + 44 + 14 + 18 + 4, b.width() - 2 * kPad, 40);
}

QRectF MetricCard::captionRect() const
{
    const QRectF vr = valueRect();
    return QRectF(vr.left(), vr.bottom(), vr.width(), 18);
}

QList<QRectF> MetricCard::actionRects() const
{
    QList<QRectF> rects;
    const int n = m_params.actions.size();
    // Leaves before the division by n below.
    if (n == 0)
        return rects;
    const QRectF b = QRectF(rect());
    const qreal inner = b.width() - 2 * kPad;
    // Shares the inner width evenly with gaps of 10: two actions on a card 300 wide have 264
    // inside, so each is 127 wide, starting at 18 and 155.
    const qreal w = (inner - (n - 1) * 10.0) / n;
    for (int i = 0; i < n; ++i)
        rects.append(QRectF(b.left() + kPad + i * (w + 10), b.bottom() - kPad - 38, w, 38));
    return rects;
}

// Gives -1 for the refresh button, the index of an action, or -2 for neither; m_pressed and
// m_hovered hold the same codes.
int MetricCard::hitAction(const QPointF &pos) const
{
    if (refreshRect().contains(pos))
        return -1;
    const QList<QRectF> rects = actionRects();
    for (int i = 0; i < rects.size(); ++i)
        if (rects[i].contains(pos))
            return i;
    return -2;
}

// Repaints only the parts that move, so a pulse every 33 ms does not redraw the whole card.
void MetricCard::onPulse()
{
    if (valueLook() == ValueLook::Placeholder)
        update(valueRect().toAlignedRect());
    if (m_status.loading)
        update(refreshRect().toAlignedRect());
}

void MetricCard::resizeEvent(QResizeEvent *)
{
    m_frameDirty = true;
}

void MetricCard::hideEvent(QHideEvent *)
{
    // Drawn again when next shown; a hidden page keeps no pictures.
    m_frame = QPixmap();
    m_frameDirty = true;
}

void MetricCard::paintPanel(QPainter &f) const
{
    const QRectF b = QRectF(rect());
    const QColor t = tint();
    QPainterPath panel;
    panel.addRoundedRect(b, 22, 22);
    f.fillPath(panel, Qt::white);
    f.save();
    // The glow's circle has radius 70 around a point 25 in from the corner, so it reaches past the
    // panel and has to be clipped to the rounded shape.
    f.setClipPath(panel);
    QRadialGradient glow(QPointF(b.right() - 25, b.top() + 25), 70);
    glow.setColorAt(0, Glass::withAlpha(t, 0.16));
    glow.setColorAt(1, Glass::withAlpha(t, 0));
    f.setPen(Qt::NoPen);
    f.setBrush(glow);
    f.drawEllipse(QPointF(b.right() - 25, b.top() + 25), 70, 70);
    f.restore();
    f.setPen(QPen(Glass::withAlpha(t, 0.14), 1));
    f.setBrush(Qt::NoBrush);
    // Inset by half the pen's width, so the 1 pixel rim falls wholly inside the widget.
    f.drawRoundedRect(b.adjusted(0.5, 0.5, -0.5, -0.5), 22, 22);
}

void MetricCard::paintShadow(QPainter &painter, const QRectF &at) const
{
    Glass::paintShadow(painter, at, Glass::Shadow{Glass::withAlpha(tint(), 0.16), QPointF(0, 4), 10, 22, false});
}

void MetricCard::paintBare(QPainter &painter) const
{
    // The caller's painter gets its pen, brush and render hints back as they were.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    paintPanel(painter);
    painter.restore();
}

void MetricCard::paintEvent(QPaintEvent *event)
{
    const qreal dpr = devicePixelRatioF();
    const QRectF all(rect());
    const QRectF &b = all;
    const QColor t = tint();
    const QColor k = ink();
    // The size is compared in device pixels, so a move to a screen with another scale rebuilds the
    // frame even though no resize came: 300 by 256 at scale 1.5 needs 450 by 384.
    if (m_frameDirty || m_frame.size() != (all.size() * dpr).toSize()) {
        // Shadow, panel, glow, icon tile and title change only with the data.
        m_frame = QPixmap((all.size() * dpr).toSize());
        m_frame.setDevicePixelRatio(dpr);
        m_frame.fill(Qt::transparent);
        QPainter f(&m_frame);
        f.setRenderHint(QPainter::Antialiasing);
        paintPanel(f);
        // Icon tile.
        const QRectF tile(b.left() + kPad, b.top() + kPad, 44, 44);
        QLinearGradient fill(tile.topLeft(), tile.bottomRight());
        const QList<QColor> g = m_params.gradient.isEmpty() ? QList<QColor>{t, t} : m_params.gradient;
        // Spreads the colours evenly, three of them at 0, 0.5 and 1; a single colour goes at 0,
        // which avoids dividing by zero.
        for (int i = 0; i < g.size(); ++i)
            fill.setColorAt(g.size() == 1 ? 0 : qreal(i) / (g.size() - 1), g[i]);
        f.setBrush(fill);
        f.drawRoundedRect(tile, 14, 14);
        m_params.icon.paint(f, tile, Qt::white, 22);
        // Title.
        f.setFont(Glass::font(13.5, QFont::DemiBold));
        f.setPen(kSecondary);
        const QRectF title(b.left() + kPad, tile.bottom() + 14, b.width() - 2 * kPad, 18);
        f.drawText(title, Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetricsF(f.font()).elidedText(m_params.title, Qt::ElideRight, title.width()));
        m_frameDirty = false;
    }

    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setClipRegion(event->region());
    p.drawPixmap(0, 0, m_frame);
    // Dropping the picture also marks it dirty, so the next paint builds it again.
    Timing::letGoWhenStill(m_frameTimer, this, DashboardGlass::kPictureKeptMs, [this] {
        m_frame = QPixmap();
        m_frameDirty = true;
    });

    // Value line.
    const QRectF vr = valueRect();
    switch (valueLook()) {
    case ValueLook::Placeholder: {
        QColor c = kPlaceholder;
        c.setAlphaF(float(Shimmer::opacityAt(Shimmer::elapsedMs())));
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawRoundedRect(QRectF(vr.left(), vr.center().y() - 16, 90, 32), 8, 8);
        break;
    }
    case ValueLook::Dash:
    case ValueLook::Number: {
        // Both looks take their text from displayedText(), so a running count is fitted to the
        // width again at each step.
        const FittedText fit = fitText(Glass::font(34, QFont::ExtraBold, -0.5), displayedText(), vr.width());
        p.setFont(fit.font);
        p.setPen(kValueInk);
        p.drawText(vr, Qt::AlignLeft | Qt::AlignVCenter, fit.text);
        break;
    }
    case ValueLook::Text: {
        // valueLook() gives Text only when valueText is set, so it can be dereferenced here.
        const FittedText fit = fitText(Glass::font(20, QFont::Normal), *m_params.valueText, vr.width());
        p.setFont(fit.font);
        p.setPen(m_params.valueColor.value_or(kValueInk));
        p.drawText(vr, Qt::AlignLeft | Qt::AlignVCenter, fit.text);
        break;
    }
    }

    // Caption line: only with a value. A failed fetch leaves it as it was:
    // the label below tells when the value was fetched.
    const QRectF cr = captionRect();
    if (m_params.caption && m_status.hasValue) {
        p.setFont(Glass::font(12));
        p.setPen(kSecondary);
        p.drawText(cr, Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetricsF(p.font()).elidedText(*m_params.caption, Qt::ElideRight, cr.width()));
    }

    // Last-fetched line.
    const QRectF fr(b.left() + kPad, b.bottom() - kPad - 38 - 12 - 16, b.width() - 2 * kPad, 16);
    const bool warn = m_status.stale;
    const QColor fc = warn ? kAmber : kSecondary;
    (m_status.stale ? Icons::schedule : Icons::accessTime)
        .paint(p, QRectF(fr.left(), fr.top() + 1.5, 13, 13), fc, 13);
    p.setFont(Glass::font(11, warn ? QFont::Bold : QFont::Medium));
    p.setPen(fc);
    const QRectF lr = fr.adjusted(13 + 5, 0, 0, 0);
    p.drawText(lr, Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetricsF(p.font()).elidedText(m_status.fetchedLabel, Qt::ElideRight, lr.width()));

    // Refresh button.
    const QRectF rr = refreshRect();
    p.setPen(Qt::NoPen);
    p.setBrush(Glass::withAlpha(t, m_hovered == -1 && !m_status.loading ? 0.16 : 0.10));
    p.drawRoundedRect(rr, 12, 12);
    if (m_status.loading) {
        // 0.36 degrees per millisecond is one turn a second. drawArc counts in sixteenths of a
        // degree, anticlockwise, so the negative start turns it clockwise, and 270 * 16 draws
        // three quarters of the circle.
        const qreal angle = std::fmod(Shimmer::elapsedMs() * 0.36, 360.0);
        p.setPen(QPen(k, 2, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(rr.center().x() - 7, rr.center().y() - 7, 14, 14), int(-angle * 16), 270 * 16);
    } else {
        Icons::refresh.paint(p, rr, k, 20);
    }

    // Action row.
    const QList<QRectF> rects = actionRects();
    for (int i = 0; i < rects.size(); ++i) {
        const CardAction &a = m_params.actions[i];
        const QRectF r = rects[i];
        p.setPen(Qt::NoPen);
        p.setBrush(Glass::withAlpha(t, m_pressed == i ? 0.24 : m_hovered == i ? 0.15 : 0.10));
        p.drawRoundedRect(r, 12, 12);
        const QRectF inner = r.adjusted(8, 0, -8, 0);
        p.setFont(Glass::font(12, QFont::Bold));
        const QFontMetricsF fm(p.font());
        const qreal labelRoom = std::max<qreal>(0, inner.width() - 15 - 6);
        const QString label = fm.elidedText(a.label, Qt::ElideRight, labelRoom);
        const qreal labelW = label.isEmpty() ? 0 : fm.horizontalAdvance(label);
        // Icon, gap and label are centred as one group: a label 40 wide makes 15 + 6 + 40 = 61.
        // With no label the icon is centred alone.
        const qreal total = 15 + (labelW > 0 ? 6 + labelW : 0);
        const qreal x = inner.center().x() - total / 2;
        a.icon.paint(p, QRectF(x, r.center().y() - 7.5, 15, 15), k, 15);
        if (labelW > 0) {
            p.setPen(k);
            p.drawText(QRectF(x + 21, r.top(), labelW + 1, r.height()), Qt::AlignLeft | Qt::AlignVCenter, label);
        }
    }
}

void MetricCard::mousePressEvent(QMouseEvent *e)
{
    m_pressed = e->button() == Qt::LeftButton ? hitAction(e->position()) : -2;
    // A refresh that is already running cannot be pressed again.
    if (m_pressed == -1 && m_status.loading)
        m_pressed = -2;
    update();
}

void MetricCard::mouseReleaseEvent(QMouseEvent *e)
{
    const int pressed = m_pressed;
    // Cleared before anything is emitted or called, so the code that runs in answer finds no press
    // left on the card.
    m_pressed = -2;
    update();
    // A press counts only if it is released on the part where it began; sliding off cancels it.
    if (pressed == -2 || hitAction(e->position()) != pressed)
        return;
    if (pressed == -1) {
        // Inert while this card's refresh runs.
        if (!m_status.loading)
            emit refreshRequested(m_params.key);
        return;
    }
    if (pressed < m_params.actions.size() && m_params.actions[pressed].onTap) {
        const auto tap = m_params.actions[pressed].onTap; // the tap may rebuild this card
        tap();
    }
}

void MetricCard::mouseMoveEvent(QMouseEvent *e)
{
    const int hovered = hitAction(e->position());
    if (hovered != m_hovered) {
        m_hovered = hovered;
        setCursor(hovered == -2 || (hovered == -1 && m_status.loading) ? Qt::ArrowCursor : Qt::PointingHandCursor);
        update();
    }
}

void MetricCard::leaveEvent(QEvent *)
{
    m_hovered = -2;
    // Leaving also forgets the press, so a release that comes later does nothing.
    m_pressed = -2;
    update();
}

bool MetricCard::event(QEvent *e)
{
    if (e->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(e);
        const int hit = hitAction(help->pos());
        // The rectangle passed along makes Qt hide the tip once the mouse leaves that button, so
        // neighbouring buttons each get their own.
        if (hit == -1)
            QToolTip::showText(help->globalPos(), QStringLiteral("Refresh"), this, refreshRect().toRect());
        else if (hit >= 0)
            QToolTip::showText(help->globalPos(), m_params.actions[hit].label, this, actionRects()[hit].toRect());
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(e);
}

#include "moc_metric_card.cpp"
