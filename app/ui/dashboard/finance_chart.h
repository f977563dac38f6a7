#pragma once
#include "core/formats.h"
#include "ui/icons.h"
#include "ui/over_page_top.h"

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QWidget>

class QVariantAnimation;
namespace Timing {
class Timer;
}

// One bar of the chart.
struct FinBar
{
    QString label;
    double value = 0; // never negative for the net bar
    QColor top, bottom;
};

// The chart's figures turned into bars, scale and texts (no drawing).
struct ChartModel
{
    QList<FinBar> bars; // Income, Expenses, Net Profit / Net Loss
    double scaleMax = 1;
    QStringList scaleLabels; // top to bottom: max, 3/4, 1/2, 1/4, 0

    static ChartModel build(double income, double expenses, double profitLoss);
    // Any bars, on a scale that holds the highest, its labels in those units.
    static ChartModel of(QList<FinBar> bars, Formats::CompactUnits units = Formats::CompactUnits::LakhsCrores);
    // Share of the bar area a value fills, 0..1.
    double fraction(double value) const;
    // Bar width in a column: a share of it (0.55), at most a width (64; 0: any).
    static qreal barWidth(qreal columnWidth, qreal share = 0.55, qreal maxWidth = 64);
    // Bar height for a fraction: at least 4 px.
    static qreal barHeight(double fraction, qreal areaHeight);
};

// Where a page's chart differs from the dashboard's: the units of its short
// amounts, each bar's amount over it rather than under its name, a legend
// entry naming the one series, and how much of its column a bar takes.
struct ChartLook
{
    Formats::CompactUnits units = Formats::CompactUnits::LakhsCrores;
    bool amountsOverBars = false;
    // Each amount inside its bar's top where the bar holds it, over the bar
    // where it does not (a short bar); with `amountsOverBars`.
    bool amountsInside = false;
    bool titled = true; // false: no title row, the bars take its room
    QString seriesName; // empty: no legend entry
    QColor seriesColor;
    qreal barShare = 0.55;
    qreal maxBarWidth = 64; // 0: no limit
    bool tips = true; // a bar's name and amount where the pointer rests
    bool dashedGrid = false; // the scale's inner lines in faint grey dashes of 4 and gaps of 4
    MaterialIcon titleIcon; // before the title, in its ink (none: none)
    QColor titleIconColor;  // that mark's own colour (invalid: the title's ink)
};

// "Income vs Expenses": three animated bars on a rounded scale with a legend,
// painted by one widget. The grid is cached and redrawn only when its size or
// colours change; a bar's rise replays only when its label or value changes.
class IncomeExpenseChart : public QWidget, public WholeRows, public BareLook
{
    Q_OBJECT
public:
    // A banner floating over the chart leaves its title, scale and legend
    // lines whole or covers them whole; its bars are cut at the banner's edge.
    int wholeRowBelow(int y) const override;
    void paintBare(QPainter &p) const override;
    static constexpr int kAnimationMs = 900;
    IncomeExpenseChart(const QColor &primaryText, const QColor &mutedText, QWidget *parent = nullptr);
    ~IncomeExpenseChart() override;

    void setFigures(double income, double expenses, double profitLoss);
    // Bars of a page's own (one column each), under its own title.
    void setBars(const QList<FinBar> &bars);
    void setTitle(const QString &title);
    void setLook(const ChartLook &look);
    const ChartLook &look() const { return m_look; }
    // Where the legend entry of the series is drawn (empty: none).
    QRectF legendRect() const;
    void setPlotHeight(qreal plotHeight); // 210 wide, 170 narrow
    const ChartModel &model() const { return m_model; }
    // Current animated fractions of the three bars.
    QList<double> shownFractions() const;
    // Where each bar is drawn now (widget coordinates).
    QList<QRectF> barRects() const;
    QString tooltipAt(const QPoint &pos) const;
    // Where each bar's name and amount are drawn, all in one size and at
    // one angle: level where every one fits its column, else turned.
    struct Placed
    {
        QString text;
        QFont font;
        qreal angle = 0;  // degrees, the text rising to the right
        QPointF anchor;   // level: the box's centre; turned: where the text ends
        QRectF bounds;    // what it covers, turned or not
        QSizeF needed;    // the whole text's extent at that angle
        QColor ink;
    };
    QList<Placed> namePlaces() const;
    QList<Placed> amountPlaces(const QList<QRectF> &bars) const;
    int gridPaints() const { return m_gridPaints; }
    bool holdsPicture() const { return !m_grid.isNull(); }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int) const override;
    // The chart's height around a plot of that height.
    static int heightForPlot(qreal plotHeight, const ChartLook &look = {});
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    bool event(QEvent *) override;

private:
    struct BarAnim
    {
        QString label;
        double value = 0;
        double from = 0, to = 0, shown = 0;
    };
    QRectF plotArea() const;
    void animate();
    void present(const ChartModel &next);
    int columns() const;
    // Says what the names under the bars need and where they may go.
    void tellNames();
    qreal namesHeight() const;
    qreal titleRoom() const;
    qreal topInset() const;
    qreal footerHeight() const;
    ChartLook m_look;
    QList<FinBar> m_bars; // as given, for a new look's scale
    QColor m_primary, m_muted;
    QString m_title = QStringLiteral("Income vs Expenses");
    qreal m_plotHeight = 210;
    ChartModel m_model;
    QList<BarAnim> m_anims;
    QVariantAnimation *m_animation = nullptr;
    QPixmap m_grid;
    QString m_gridKey;
    int m_gridPaints = 0;
    Timing::Timer *m_gridTimer = nullptr; // lets the grid go once the chart is still
};
