/*
 * Draws income, expenses and result, or a custom list of bars, on a panel with a five step scale.
 * Figures become a ChartModel with a rounded scale; present compares it with what stands and
 * animates the bars from their old to their new fractions. One set of geometry methods (plotArea,
 * barRects, namePlaces, amountPlaces, legendRect) feeds painting, tooltips, the texts told to
 * DrawnTexts and wholeRowBelow, so a change of layout belongs there. ChartLook chooses between a
 * legend below and amounts on the bars, where turned names take height from the plot.
 */
#include "finance_chart.h"
#include "ui/tokens.h"

#include "core/clock.h"
#include "core/formats.h"
#include "dashboard_look.h"
#include "ui/drawn_texts.h"
#include "ui/eliding_label.h"

#include <QPaintEvent>
#include <QResizeEvent>
#include <QEasingCurve>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <QToolTip>
#include <QTransform>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>

namespace {
constexpr qreal kPadL = 14, kPadT = 16, kPadR = 16, kPadB = 14;
constexpr qreal kTitle = 18, kChartTitleGap = 14, kLegendGap = 10, kLegend = 34;
constexpr qreal kScaleW = 46, kScaleGap = 8, kInset = 7;
// A look with the amounts over the bars: their room above the highest, the
// names' line under the bars and the series entry under that.
constexpr qreal kOverBar = 18, kNames = 15, kSeriesGap = 8, kSeries = 16;

// The names under the bars, all in one font: level where each fits its
// column (a name of two words on two lines where one is not enough), else
// all turned the same way (45 degrees, upright where even that would make
// neighbours touch), never smaller. A turned name longer than the room
// under the chart is cut with an ellipsis.
constexpr qreal kMostNames = 64, kNameSize = 12, kAmountSize = 12, kLeastAmount = 9;

struct NameSet
{
    // One font and one angle serve all names; the height is that of the tallest and at least one
    // line.
    QFont font;
    qreal angle = 0;
    qreal height = kNames;
    QStringList shown; // a level name on two lines holds a line break
};

// Tries level names first and turns the whole set as soon as one line is too wide for its column
// less 2.
NameSet nameSet(const QStringList &labels, qreal col)
{
    NameSet set;
    set.font = Glass::font(kNameSize, QFont::DemiBold);
    const QFontMetricsF fm(set.font);
    const qreal room = col - 2;
    bool level = true;
    for (const QString &label : labels) {
        QStringList lines{label};
        if (fm.horizontalAdvance(label) > room && label.contains(QLatin1Char(' ')))
            lines = balancedLinesOf(label, fm);
        for (const QString &line : std::as_const(lines))
            level = level && fm.horizontalAdvance(line) <= room;
        set.shown.append(lines.join(QLatin1Char('\n')));
        set.height = std::max(set.height, lines.size() * fm.height());
    }
    if (level)
        return set;
    set.angle = col * std::sin(qDegreesToRadians(45.0)) >= fm.height() ? 45 : 90;
    const qreal sin = std::sin(qDegreesToRadians(set.angle)), cos = std::cos(qDegreesToRadians(set.angle));
    set.shown.clear();
    // The level attempt may have raised the height for two lines, so both results start afresh.
    set.height = kNames;
    for (const QString &label : labels) {
        const qreal most = (kMostNames - fm.height() * cos) / sin;
        const QString shown = fm.horizontalAdvance(label) <= most ? label : fm.elidedText(label, Qt::ElideRight, most);
        set.shown.append(shown);
        set.height = std::max(set.height, fm.horizontalAdvance(shown) * sin + fm.height() * cos);
    }
    return set;
}

// What a text covers drawn at an angle from its end's middle, and where
// that point goes for the covered box to start at `top` under `x`.
QRectF turnedBox(qreal width, qreal height, qreal angle)
{
    // A negative angle turns counterclockwise on screen, so names climb towards their end. The
    // origin is the middle of the text's end: 60x16 at 90 degrees covers x from -8 to 8 and y from
    // 0 to 60. At 45 the box starts above the origin, which is why callers subtract its top.
    QTransform turn;
    turn.rotate(-angle);
    return turn.mapRect(QRectF(-width, -height / 2, width, height));
}

// The ink that reads best on a fill: white or the dark one.
QColor inkOn(const QColor &fill, const QColor &dark)
{
    return Tokens::contrast(fill, Qt::white) >= Tokens::contrast(fill, dark) ? QColor(Qt::white) : dark;
}

// Level text is centred in bounds, line breaks included, and ignores the anchor. Turned text ends
// at the anchor and ignores bounds. The pen is the caller's to set.
void drawPlaced(QPainter &p, const QString &text, const QFont &font, qreal angle, const QPointF &anchor, const QRectF &bounds)
{
    p.setFont(font);
    if (angle == 0) {
        p.drawText(bounds, Qt::AlignCenter, text);
        return;
    }
    const QFontMetricsF fm(font);
    const qreal w = fm.horizontalAdvance(text);
    p.save();
    p.translate(anchor);
    p.rotate(-angle);
    p.drawText(QRectF(-w, -fm.height() / 2, w, fm.height()), Qt::AlignRight | Qt::AlignVCenter, text);
    p.restore();
}

// The fixed height below the plot: 34 for the legend, or 15 for the names and 24 more with a
// series name. Names needing more than 15 take it from the bars in plotArea, not from here.
qreal footerOf(const ChartLook &look)
{
    if (!look.amountsOverBars)
        return kLegend;
    return kNames + (look.seriesName.isEmpty() ? 0 : kSeriesGap + kSeries);
}
} // namespace

ChartModel ChartModel::build(double income, double expenses, double profitLoss)
{
    ChartModel m;
    // Break-even counts as profit. A loss is drawn by its absolute value, since fraction() turns a
    // negative value into an empty bar; the label tells the two apart. As present matches bars by
    // label, a change from profit to loss grows a new bar from zero.
    const bool profit = profitLoss >= 0;
    m.bars = {
        {QStringLiteral("Income"), income, Tokens::Dashboard::incomeLight, Tokens::Dashboard::incomeDark},
        {QStringLiteral("Expenses"), expenses, Tokens::Dashboard::expenseLight, Tokens::Dashboard::expenseDark},
        profit ? FinBar{QStringLiteral("Net Profit"), std::fabs(profitLoss), Tokens::Dashboard::profitLight, Tokens::Dashboard::profitDark}
               : FinBar{QStringLiteral("Net Loss"), std::fabs(profitLoss), Tokens::Dashboard::lossLight, Tokens::Dashboard::lossDark},
    };
    return of(m.bars);
}

ChartModel ChartModel::of(QList<FinBar> bars, Formats::CompactUnits units)
{
    ChartModel m;
    m.bars = std::move(bars);
    double top = 0;
    // A value that is not finite counts as 0, and so do negative ones, so neither can distort the
    // scale for the other bars.
    for (const FinBar &b : std::as_const(m.bars))
        top = std::max(top, std::isfinite(b.value) ? b.value : 0.0);
    m.scaleMax = Formats::niceCeil(top);
    // The scale's quarter steps in whole rupees: a month of small (or no)
    // figures reads ₹4, ₹3, ₹2, ₹1, ₹0, never ₹0.8 or ₹0.3.
    if (const double quarter = m.scaleMax / 4; quarter != std::floor(quarter)) {
        // Rounding goes upwards, so the scale still covers the highest bar: a quarter of 2.5
        // becomes 3 and the top 12; a quarter of 7.5 becomes 8, then 10 as the next multiple of 5,
        // and the top 40.
        double step = std::ceil(quarter);
        if (step > 5)
            step = std::ceil(step / 5) * 5;
        m.scaleMax = 4 * step;
    }
    // Labels run from the top of the scale down to zero, the order in which the paint code and
    // grid count their lines.
    for (int i = 0; i < 5; ++i)
        m.scaleLabels.append(Formats::formatCompactInr(m.scaleMax * (4 - i) / 4, units));
    return m;
}

double ChartModel::fraction(double value) const
{
    // Guards the division and keeps infinities out. The result is held to 0..1, so a bar cannot
    // leave the plot.
    if (scaleMax <= 0 || !std::isfinite(value))
        return 0;
    return std::clamp(value / scaleMax, 0.0, 1.0);
}

qreal ChartModel::barWidth(qreal columnWidth, qreal share, qreal maxWidth)
{
    const qreal w = share * columnWidth;
    // A limit of 0 or less means none: a share of 0.5 in a column of 80 gives 40, or 28 under a
    // limit of 28.
    return maxWidth > 0 ? std::min(w, maxWidth) : w;
}

qreal ChartModel::barHeight(double fraction, qreal areaHeight)
{
    // A zero value still gets a stub 4 high, so the column does not look missing.
    return std::max<qreal>(fraction * areaHeight, 4);
}

IncomeExpenseChart::IncomeExpenseChart(const QColor &primaryText, const QColor &mutedText, QWidget *parent)
    : QWidget(parent)
    , m_primary(primaryText)
    , m_muted(mutedText)
{
    setAttribute(Qt::WA_TranslucentBackground);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    m_animation = new QVariantAnimation(this);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->setEasingCurve(QEasingCurve::OutCubic);
    // Each step places the bars between their start and target. Just the plot and a small margin
    // are repainted, because title, scale and names stay still during the movement.
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        const double t = v.toDouble();
        for (BarAnim &a : m_anims)
            a.shown = a.from + (a.to - a.from) * t;
        update(plotArea().toAlignedRect().adjusted(-2, -14, 2, 2));
    });
    // Sets the exact targets at the end, so rounding in the last step leaves nothing behind.
    connect(m_animation, &QVariantAnimation::finished, this, [this] {
        for (BarAnim &a : m_anims)
            a.shown = a.to;
        update(plotArea().toAlignedRect().adjusted(-2, -14, 2, 2));
    });
    // Starts with three zero bars, so the model has bars and scale labels before any figures
    // arrive. Their targets are 0, hence nothing is animated.
    setFigures(0, 0, 0);
}

IncomeExpenseChart::~IncomeExpenseChart() = default;

void IncomeExpenseChart::setFigures(double income, double expenses, double profitLoss)
{
    present(ChartModel::build(income, expenses, profitLoss));
}

void IncomeExpenseChart::setBars(const QList<FinBar> &bars)
{
    present(ChartModel::of(bars, m_look.units));
}

void IncomeExpenseChart::setLook(const ChartLook &look)
{
    m_look = look;
    // The same bars on the scale of the new units, where they stand.
    const QList<QString> labels = ChartModel::of(m_model.bars, look.units).scaleLabels;
    // Just the labels are taken over. The scale itself comes from the values and not from the
    // units, so the fractions stay valid and no bar moves.
    m_model.scaleLabels = labels;
    m_gridKey.clear();
    tellNames();
    updateGeometry();
    update();
}

qreal IncomeExpenseChart::titleRoom() const
{
    return m_look.titled ? kTitle + kChartTitleGap : 0;
}

qreal IncomeExpenseChart::topInset() const
{
    // Scale labels, grid lines and bars all start from this inset; using it in one of them alone
    // would put the bars out of step with their lines.
    return kInset + (m_look.amountsOverBars ? kOverBar : 0);
}

void IncomeExpenseChart::setTitle(const QString &title)
{
    m_title = title;
    tellNames();
    update();
}

int IncomeExpenseChart::columns() const
{
    // At least three columns, so one or two bars keep a normal width and stand at the left. It
    // also keeps the column width from dividing by zero without bars.
    return std::max<int>(3, int(m_model.bars.size()));
}

// A bar is the same one when its position, label and value all match. A bar with a new value
// starts from zero again, even if it changed by little. If just the expenses change, the income
// bar moves from where it stands to its place on the new scale, or not at all if the scale is the
// same.
void IncomeExpenseChart::present(const ChartModel &next)
{
    const bool first = m_anims.isEmpty();
    QList<BarAnim> anims;
    bool moves = false;
    for (int i = 0; i < next.bars.size(); ++i) {
        const FinBar &bar = next.bars[i];
        const double target = next.fraction(bar.value);
        BarAnim a{bar.label, bar.value, 0, target, 0};
        if (!first && i < m_anims.size() && m_anims[i].label == bar.label && m_anims[i].value == bar.value) {
            // Same bar: it moves only when the scale changed, from where it stands.
            a.from = a.shown = m_anims[i].shown;
        }
        if (a.from != a.to)
            moves = true;
        anims.append(a);
    }
    // Model and animation list are replaced together and before the start, since the first step of
    // the animation already writes into m_anims by the new targets.
    m_model = next;
    m_anims = anims;
    tellNames();
    if (moves) {
        m_animation->stop();
        // At least 1 ms, whatever the scaling gives, so the animation still has a run that ends in
        // finished.
        m_animation->setDuration(std::max(1, Timing::scaled(kAnimationMs)));
        m_animation->start();
    }
    update();
}

void IncomeExpenseChart::setPlotHeight(qreal plotHeight)
{
    if (plotHeight == m_plotHeight)
        return;
    m_plotHeight = plotHeight;
    updateGeometry();
    update();
}

QList<double> IncomeExpenseChart::shownFractions() const
{
    QList<double> out;
    for (const BarAnim &a : m_anims)
        out.append(a.shown);
    return out;
}

// The height does not depend on the width. With title and legend, a plot of 200 gives 16 + 32 +
// 200 + 10 + 34 + 14 = 306. It is static, so the height can be known without a chart.
int IncomeExpenseChart::heightForPlot(qreal plotHeight, const ChartLook &look)
{
    const qreal title = look.titled ? kTitle + kChartTitleGap : 0;
    return int(std::ceil(kPadT + title + plotHeight + kLegendGap + footerOf(look) + kPadB));
}

int IncomeExpenseChart::heightForWidth(int) const
{
    return heightForPlot(m_plotHeight, m_look);
}

QRectF IncomeExpenseChart::legendRect() const
{
    if (!m_look.amountsOverBars || m_look.seriesName.isEmpty())
        return {};
    const QFontMetricsF fm(Glass::font(11.5, QFont::DemiBold));
    // A dot of 10, a gap of 6, the name and 2 to spare. paintEvent indents the name by the same
    // 16.
    const qreal w = 10 + 6 + fm.horizontalAdvance(m_look.seriesName) + 2;
    const QRectF area = plotArea();
    const qreal top = area.bottom() + kLegendGap + namesHeight() + kSeriesGap;
    return QRectF(area.center().x() - w / 2, top, w, kSeries);
}

QSize IncomeExpenseChart::sizeHint() const
{
    return {420, heightForWidth(420)};
}

QSize IncomeExpenseChart::minimumSizeHint() const
{
    return {200, heightForWidth(200)};
}

QRectF IncomeExpenseChart::plotArea() const
{
    const qreal top = kPadT + titleRoom();
    const qreal left = kPadL + kScaleW + kScaleGap;
    // The width stops at 0 when the chart is narrower than its scale column and padding.
    const QRectF level(left, top, std::max<qreal>(0, width() - kPadR - left), m_plotHeight);
    if (!m_look.amountsOverBars)
        return level;
    // Turned names take their room from the bars: the chart keeps its height.
    const qreal col = level.width() / std::max<int>(3, int(m_model.bars.size()));
    QStringList labels;
    for (const FinBar &bar : m_model.bars)
        labels.append(bar.label);
    const qreal names = nameSet(labels, col).height;
    // Names 55 high need 40 more than their usual 15, so a plot of 200 shrinks to 160. At most
    // half the plot is given up. The columns are unaffected, as only the height changes, so
    // measuring the names first is not circular.
    return level.adjusted(0, 0, 0, -std::min(names - kNames, m_plotHeight / 2));
}

qreal IncomeExpenseChart::namesHeight() const
{
    const QRectF area = plotArea();
    // Works back from what plotArea gave up: 200 - 160 + 15 = 55. When that was capped at half the
    // plot, this is the capped room and not the names' full height.
    return m_plotHeight - area.height() + kNames;
}

// Works out for each name where it is drawn and how much room the whole of it would need.
QList<IncomeExpenseChart::Placed> IncomeExpenseChart::namePlaces() const
{
    const QRectF area = plotArea();
    const qreal col = area.width() / columns();
    QStringList labels;
    for (const FinBar &bar : m_model.bars)
        labels.append(bar.label);
    const NameSet set = nameSet(labels, col);
    const QFontMetricsF fm(set.font);
    const qreal top = area.bottom() + kLegendGap;
    QList<Placed> out;
    for (int i = 0; i < labels.size(); ++i) {
        Placed n{set.shown[i], set.font, set.angle, {}, {}, {}, m_muted};
        const qreal cx = area.left() + col * i + col / 2;
        if (set.angle == 0) {
            qreal wide = 0;
            const QStringList lines = n.text.split(QLatin1Char('\n'));
            for (const QString &line : lines)
                wide = std::max(wide, fm.horizontalAdvance(line));
            // The bounds span the whole column while needed holds the widest line, so the two can
            // be compared to see whether the name fits.
            n.bounds = QRectF(area.left() + col * i, top, col, set.height);
            n.anchor = n.bounds.center();
            n.needed = QSizeF(wide, lines.size() * fm.height());
        } else {
            const QRectF box = turnedBox(fm.horizontalAdvance(n.text), fm.height(), set.angle);
            // The name ends under the middle of its bar; subtracting the box's top, which is zero
            // or negative, puts its highest point at `top`.
            n.anchor = QPointF(cx, top - box.top());
            n.bounds = box.translated(n.anchor);
            // Measured from the full label and not from the shortened text, so a name cut with an
            // ellipsis needs more than its bounds.
            n.needed = turnedBox(fm.horizontalAdvance(labels[i]), fm.height(), set.angle).size();
        }
        out.append(n);
    }
    return out;
}

QList<IncomeExpenseChart::Placed> IncomeExpenseChart::amountPlaces(const QList<QRectF> &bars) const
{
    const QRectF area = plotArea();
    const qreal col = area.width() / columns();
    QStringList texts;
    for (const FinBar &bar : m_model.bars)
        texts.append(Formats::formatCompactInr(bar.value, m_look.units));
    // One size for every amount: the largest at which the widest fits its
    // room (the bar inside it, else the column), never below a readable one.
    QFont font = Glass::font(kAmountSize, QFont::Bold);
    qreal widest = 0;
    for (const QString &t : std::as_const(texts))
        widest = std::max(widest, QFontMetricsF(font).horizontalAdvance(t));
    qreal room = col - 6; // a little air between neighbours
    // All bars share one width, so the first one speaks for them.
    if (m_look.amountsInside && !bars.isEmpty())
        room = bars.first().width() - 4;
    qreal angle = 0;
    if (widest > room) {
        // With a widest amount of 60, a room of 48 gives size 9, which is used. A room of 40 gives
        // 8, below the least: the amounts then stand upright at full size if they go inside bars
        // at least one line wide, else they stay level at 9 and may pass their room.
        const qreal size = std::floor(kAmountSize * room / widest);
        if (size >= kLeastAmount)
            font = Glass::font(size, QFont::Bold);
        else if (m_look.amountsInside && bars.first().width() >= QFontMetricsF(font).height())
            angle = 90; // upright inside its bar, as wide as a line
        else
            font = Glass::font(kLeastAmount, QFont::Bold);
    }
    const QFontMetricsF fm(font);
    QList<Placed> out;
    for (int i = 0; i < bars.size() && i < texts.size(); ++i) {
        const QRectF &bar = bars[i];
        const qreal w = fm.horizontalAdvance(texts[i]), h = fm.height();
        Placed a{texts[i], font, angle, {}, {}, {}, m_primary};
        const qreal cx = bar.center().x();
        const bool inside = m_look.amountsInside && bar.height() >= (angle == 0 ? h : w) + 8;
        // Chosen against the gradient's upper colour, since the amount sits at the top end of the
        // bar.
        if (inside)
            a.ink = inkOn(m_model.bars[i].top, m_primary);
        if (angle == 0) {
            const qreal top = inside ? bar.top() + 4 : bar.top() - 2 - h;
            // At least as wide as the column and centred on the bar, so an amount wider than its
            // bar is not cut to it.
            a.bounds = QRectF(cx - std::max(w, col) / 2, top, std::max(w, col), h);
            a.needed = QSizeF(w, h);
        } else {
            const QRectF box = turnedBox(w, h, angle);
            a.anchor = QPointF(cx, (inside ? bar.top() + 4 : bar.top() - 4 - box.height()) - box.top());
            a.bounds = box.translated(a.anchor);
            a.needed = a.bounds.size();
        }
        a.anchor = angle == 0 ? a.bounds.center() : a.anchor;
        out.append(a);
    }
    return out;
}

// Built from the animated fractions, so tooltips and amounts follow the bars as they move. With a
// plot of 200 and amounts over the bars, 200 - 25 - 7 = 168 is the full height: fraction 1 touches
// the top grid line and 0.5 is 84 high, standing on the zero line.
QList<QRectF> IncomeExpenseChart::barRects() const
{
    QList<QRectF> rects;
    const QRectF area = plotArea();
    const qreal barArea = area.height() - topInset() - kInset;
    const qreal col = area.width() / columns();
    const qreal bw = ChartModel::barWidth(col, m_look.barShare, m_look.maxBarWidth);
    for (int i = 0; i < m_anims.size(); ++i) {
        const qreal h = ChartModel::barHeight(m_anims[i].shown, barArea);
        const qreal cx = area.left() + col * i + col / 2;
        const qreal bottom = area.bottom() - kInset;
        rects.append(QRectF(cx - bw / 2, bottom - h, bw, h));
    }
    return rects;
}

QString IncomeExpenseChart::tooltipAt(const QPoint &pos) const
{
    const QList<QRectF> rects = barRects();
    for (int i = 0; i < rects.size() && i < m_model.bars.size(); ++i) {
        // The slack of 4 on each side makes even a 4 high stub a target 12 high. The tip gives the
        // amount through formatInr, where the chart itself shows the compact form.
        if (rects[i].adjusted(-4, -4, 4, 4).contains(pos))
            return m_model.bars[i].label + QStringLiteral(": ") + Formats::formatInr(m_model.bars[i].value);
    }
    return {};
}

// Passes on the title and names with the size each needs and the rectangle it has. In the legend
// look the list is empty, which is still told so that nothing from an earlier look remains.
void IncomeExpenseChart::tellNames()
{
    QList<DrawnTexts::Text> names;
    if (m_look.amountsOverBars) {
        if (m_look.titled) {
            const QFontMetricsF fm(Glass::font(14, QFont::Bold));
            // The 28 is the icon's 20 and its gap of 8, as paintEvent places the title.
            const qreal left = kPadL + (m_look.titleIcon.isNull() ? 0 : 28);
            names.append({m_title, QSize(qCeil(fm.horizontalAdvance(m_title)), qCeil(fm.height())),
                          QRectF(left, kPadT, width() - left - kPadR, kTitle).toAlignedRect()});
        }
        const QList<Placed> places = namePlaces();
        for (int i = 0; i < places.size(); ++i) {
            // Said as the bar's label is, its lines joined by a space.
            const QSizeF &needed = places[i].needed;
            names.append({m_model.bars[i].label, QSize(qCeil(needed.width()), qCeil(needed.height())), places[i].bounds.toAlignedRect()});
        }
    }
    DrawnTexts::tell(this, names);
}

bool IncomeExpenseChart::event(QEvent *e)
{
    // Name places depend on the width, which is already the new one when this event arrives.
    if (e->type() == QEvent::Resize)
        tellNames();
    if (e->type() == QEvent::ToolTip && m_look.tips) {
        auto *help = static_cast<QHelpEvent *>(e);
        const QString text = tooltipAt(help->pos());
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, this);
        // Taken as handled even without a text; otherwise the event would pass on to the parent,
        // which could show a tip of its own over the chart.
        return true;
    }
    return QWidget::event(e);
}

// Finds where a covering edge at y may end without cutting through a line of text: inside a row it
// moves just below it, else it stays. The title covers 16 to 33, so 20 becomes 34, while 16 stays
// because the row is then wholly below the edge. The rows repeat the positions used in paintEvent
// and must change with them.
int IncomeExpenseChart::wholeRowBelow(int y) const
{
    const QRectF area = plotArea();
    const qreal ly = area.bottom() + kLegendGap;
    QList<QRectF> rows;
    if (m_look.titled)
        rows << QRectF(0, kPadT, 1, kTitle);
    for (int i = 0; i < m_model.scaleLabels.size(); ++i)
        rows << QRectF(0, area.top() + topInset() + i * (area.height() - topInset() - kInset) / 4 - 7, 1, 14);
    if (m_look.amountsOverBars) {
        for (const Placed &a : amountPlaces(barRects()))
            rows << a.bounds;
        for (const Placed &n : namePlaces())
            rows << n.bounds;
        rows << legendRect();
    } else {
        rows << QRectF(0, ly, 1, kLegend);
    }
    // The bars are a picture: cut at the edge of what covers them.
    for (const QRectF &r : std::as_const(rows)) {
        const QRect row = r.toAlignedRect();
        // An absent series entry is an empty rectangle and is skipped here. The other rows are
        // given a width of 1 for the same reason: with no width they would count as empty.
        if (!r.isEmpty() && y > row.top() && y <= row.bottom())
            return row.bottom() + 1;
    }
    return y;
}

void IncomeExpenseChart::paintBare(QPainter &p) const
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    DashboardGlass::paintPanel(p, QRectF(rect()), 20);
    p.restore();
}

void IncomeExpenseChart::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setClipRegion(event->region());
    DashboardGlass::paintPanel(p, QRectF(rect()), 20);

    p.setFont(Glass::font(14, QFont::Bold));
    p.setPen(m_primary);
    qreal titleLeft = kPadL;
    if (m_look.titled && !m_look.titleIcon.isNull()) {
        constexpr qreal side = 20;
        m_look.titleIcon.paint(p, QRectF(kPadL, kPadT + (kTitle - side) / 2, side, side),
                               m_look.titleIconColor.isValid() ? m_look.titleIconColor : m_primary, side);
        titleLeft += side + 8;
    }
    if (m_look.titled)
        p.drawText(QRectF(titleLeft, kPadT, width() - titleLeft - kPadR, kTitle), Qt::AlignLeft | Qt::AlignVCenter, m_title);

    const QRectF area = plotArea();
    // Scale column: label centres level with the grid lines.
    p.setFont(Glass::font(10));
    p.setPen(m_muted);
    for (int i = 0; i < m_model.scaleLabels.size(); ++i) {
        const qreal cy = area.top() + topInset() + i * (area.height() - topInset() - kInset) / 4;
        p.drawText(QRectF(kPadL, cy - 7, kScaleW, 14), Qt::AlignRight | Qt::AlignVCenter,
                   QFontMetricsF(p.font()).elidedText(m_model.scaleLabels[i], Qt::ElideLeft, kScaleW));
    }

    // Grid, cached: redrawn only when its size or colours change.
    const qreal dpr = devicePixelRatioF();
    // Holds what the grid's pixels depend on. A new property that changes the lines has to join
    // this key, or the old picture stays in use.
    const QString key = QStringLiteral("%1x%2@%3 %4 %5")
                            .arg(area.width())
                            .arg(area.height())
                            .arg(dpr)
                            .arg(m_primary.rgba())
                            .arg(topInset())
                        + (m_look.dashedGrid ? QStringLiteral(" dashed") : QString());
    if (key != m_gridKey) {
        // At least one pixel, because a chart too narrow for a plot would give a null pixmap that
        // cannot be painted on.
        m_grid = QPixmap((area.size() * dpr).toSize().expandedTo(QSize(1, 1)));
        m_grid.setDevicePixelRatio(dpr);
        m_grid.fill(Qt::transparent);
        QPainter g(&m_grid);
        g.setRenderHint(QPainter::Antialiasing);
        for (int i = 0; i < 5; ++i) {
            const qreal y = topInset() + i * (area.height() - topInset() - kInset) / 4;
            // The fifth line is the zero line the bars stand on, so it is stronger and stays solid
            // in the dashed look.
            QPen pen = i < 4 ? QPen(Glass::withAlpha(m_primary, 0.10), 1.0) : QPen(Glass::withAlpha(m_primary, 0.25), 1.4);
            if (m_look.dashedGrid && i < 4) {
                pen = QPen(QColor(0x9E, 0x9E, 0x9E, 0x66), 1.0);
                // Dash lengths count in pen widths, here 1. The flat cap keeps them at 4 on and 4
                // off; a square cap would lengthen each dash into its gap.
                pen.setDashPattern({4, 4});
                pen.setCapStyle(Qt::FlatCap);
            }
            g.setPen(pen);
            g.drawLine(QPointF(0, y), QPointF(area.width(), y));
        }
        m_gridKey = key;
        ++m_gridPaints;
    }
    p.drawPixmap(area.topLeft(), m_grid);
    // The key is cleared together with the pixmap. With the key left in place, the next paint
    // would take the empty pixmap for a current grid.
    Timing::letGoWhenStill(m_gridTimer, this, DashboardGlass::kPictureKeptMs, [this] {
        m_grid = QPixmap();
        m_gridKey.clear();
    });

    // Bars: gradient, rounded top, soft shadow of the bottom colour.
    const QList<QRectF> rects = barRects();
    const bool growing = m_animation->state() == QAbstractAnimation::Running;
    for (int i = 0; i < rects.size() && i < m_model.bars.size(); ++i) {
        const FinBar &bar = m_model.bars[i];
        const QRectF r = rects[i];
        // While the bars grow, each frame's shadow is drawn and forgotten.
        Glass::paintShadow(p, r, Glass::Shadow{Glass::withAlpha(bar.bottom, 0.25), QPointF(0, 4), 10, 0, false},
                           growing ? Glass::ShadowFrame::Passing : Glass::ShadowFrame::Still);
        QPainterPath path;
        // The radius is at most half the shorter side, so a stub 4 high gets corners of 2 and the
        // two curves cannot overlap. The bottom corners stay square, as the bar stands on the zero
        // line.
        const qreal rad = std::min<qreal>(10, std::min(r.width(), r.height()) / 2);
        path.moveTo(r.bottomLeft());
        path.lineTo(r.left(), r.top() + rad);
        path.quadTo(r.topLeft(), QPointF(r.left() + rad, r.top()));
        path.lineTo(r.right() - rad, r.top());
        path.quadTo(r.topRight(), QPointF(r.right(), r.top() + rad));
        path.lineTo(r.bottomRight());
        path.closeSubpath();
        QLinearGradient fill(r.topLeft(), r.bottomLeft());
        fill.setColorAt(0, bar.top);
        fill.setColorAt(1, bar.bottom);
        p.fillPath(path, fill);
    }

    const qreal ly = area.bottom() + kLegendGap;
    const qreal col = area.width() / columns();
    if (m_look.amountsOverBars) {
        // Each bar's amount on it, its name under it, the series entry last.
        for (const QList<Placed> &placed : {amountPlaces(rects), namePlaces()})
            for (const Placed &t : placed) {
                p.setPen(t.ink);
                drawPlaced(p, t.text, t.font, t.angle, t.anchor, t.bounds);
            }
        const QRectF entry = legendRect();
        if (!entry.isEmpty()) {
            p.setPen(Qt::NoPen);
            p.setBrush(m_look.seriesColor.isValid() ? m_look.seriesColor : m_primary);
            p.drawEllipse(QRectF(entry.left(), entry.center().y() - 5, 10, 10));
            p.setFont(Glass::font(11.5, QFont::DemiBold));
            p.setPen(m_muted);
            p.drawText(entry.adjusted(16, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, m_look.seriesName);
        }
        // The legend below belongs to the other look; here names and amounts are already drawn.
        return;
    }
    // Legend, its columns under the bars.
    for (int i = 0; i < m_model.bars.size(); ++i) {
        // Each cell lies under its bar's column and is filled exactly: 15 for the name, 2 between,
        // 17 for the amount, 34 in all.
        const QRectF c(area.left() + i * col, ly, col, kLegend);
        p.setFont(Glass::font(11.5, QFont::DemiBold));
        p.setPen(m_muted);
        p.drawText(QRectF(c.left(), c.top(), c.width(), 15), Qt::AlignCenter,
                   QFontMetricsF(p.font()).elidedText(m_model.bars[i].label, Qt::ElideRight, c.width()));
        // The name is merely cut when too long, but the amount shrinks first, down to 7, so its
        // digits stay whole as long as possible.
        const FittedText amount = fitText(Glass::font(13, QFont::ExtraBold), Formats::formatCompactInr(m_model.bars[i].value), c.width(), 7);
        p.setFont(amount.font);
        p.setPen(m_primary);
        p.drawText(QRectF(c.left(), c.top() + 17, c.width(), 17), Qt::AlignCenter, amount.text);
    }
}

#include "moc_finance_chart.cpp"
