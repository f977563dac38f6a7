#pragma once
#include "dashboard_look.h"
#include "finance_overview.h"
#include "ui/over_page_top.h"
#include "ui/screen_catalogue.h"

#include <QWidget>

class FiguresNotice;
class IncomeExpenseChart;
class QLabel;

// One stat card of the panel: icon tile, title, chevron, value and an
// optional subtitle; a press anywhere runs its action.
namespace Timing {
class Timer;
}

class StatCard : public QWidget, public WholeRows, public BareLook
{
    Q_OBJECT
public:
    // A banner floating over the card leaves its tile and title, value and
    // lines whole or covers them whole, on the card's own panel.
    int wholeRowBelow(int y) const override;
    void paintBare(QPainter &p) const override;
    struct Params
    {
        QString title;
        QString value;
        QColor color;
        MaterialIcon icon;
        bool emphasized = false;
        QString subtitle;
    };
    StatCard(const Params &params, const QColor &primaryText, const QColor &muted, QWidget *parent = nullptr);
    void setParams(const Params &params);
    const Params &params() const { return m_params; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    // Whether the card holds the picture it copies (for checks of memory).
    bool holdsPicture() const { return !m_picture.isNull(); }

signals:
    void pressed();

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *) override;
    void mouseReleaseEvent(QMouseEvent *) override;
    void enterEvent(QEnterEvent *) override;
    void leaveEvent(QEvent *) override;
    void hideEvent(QHideEvent *) override;

private:
    void paintCard(QPainter &p) const;
    void paintPanel(QPainter &p) const; // shadow and panel: the card with nothing on it
    QRectF inner() const;               // inside the panel's padding
    Params m_params;
    QColor m_primary, m_muted;
    bool m_down = false, m_hover = false;
    // The card as painted on the frosted card under it, while it is painted
    // again and again with nothing of its own changed (a fade passing over
    // it): what it was painted on and in which state, and the timer that
    // lets it go once the card has been left alone for a moment.
    QImage m_picture;
    qint64 m_pictureOn = -1;  // the look of the card under it
    QPoint m_pictureAt;       // where on it
    QRect m_pictureFrom;      // the part of the card it covers
    int m_pictureState = -1;  // hover and press
    bool m_pictureStale = true;
    Timing::Timer *m_pictureTimer = nullptr;
};

// "Financial Overview": the chart and three stat cards in a frosted panel,
// with the month pill and the refresh button. The stat cards open the
// kind's profit-and-loss screen and expense list.
class FinancePanel : public QWidget
{
    Q_OBJECT
public:
    FinancePanel(BusinessKind kind, const DashboardLook &look, QWidget *parent = nullptr);

    void setFigures(const MonthFigures &figures);
    // A failed load with no figures shows its failure and Retry in their
    // place; figures kept from before are marked as such.
    void setState(const FiguresState &state);
    FiguresNotice *notice() const { return m_notice; }
    // Whether the chart and the stat cards are drawn.
    bool showsFigures() const;
    void setRefreshing(bool refreshing);
    void setWide(bool wide);                 // window at least 900: inner margin 28
    void setScreenArgs(const ScreenContext &args); // given to the screens it opens
    void setToday(std::function<QDate()> today);

    // The screens a press opens: {profit and loss, expense list}.
    static QPair<QString, QString> targetsOf(BusinessKind kind);
    IncomeExpenseChart *chart() const { return m_chart; }
    QList<StatCard *> statCards() const { return m_stats; }
    bool isRefreshing() const { return m_refreshing; }
    bool isSideBySide() const; // body at least 760: chart beside the stat cards

signals:
    void refreshRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuildStats();
    void placeNoticeOverHeader();
    // Places the chart and stat cards for a body width (when place) and gives the body's height.
    int arrange(int width, bool place);
    BusinessKind m_kind;
    DashboardLook m_look;
    MonthFigures m_figures;
    ScreenContext m_args;
    std::function<QDate()> m_today;
    DashboardGlassCard *m_card = nullptr;
    QWidget *m_body = nullptr;
    QLabel *m_monthPill = nullptr;
    QWidget *m_refreshButton = nullptr;
    IncomeExpenseChart *m_chart = nullptr;
    FiguresNotice *m_notice = nullptr;
    QWidget *m_header = nullptr;
    QList<StatCard *> m_stats;
    bool m_refreshing = false;
    bool m_wide = true;
};
