#pragma once
#include <QList>
#include <QPointer>
#include <QWidget>

class ButtonRing;
class MetricCard;
class QVariantAnimation;

// The card grid section: the overview heading, the refresh banner slot and
// the cards, 1 to 4 columns by width, cells 256 high with 20 between them.
// It is as tall as its rows; the page's scroll view scrolls it.
class MetricCardGrid : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kCellHeight = 256;
    static constexpr int kGap = 20;

    explicit MetricCardGrid(QWidget *parent = nullptr);

    // Columns for the available width: below 450 one, below 800 two, below
    // 1400 three, else four.
    static int columnsFor(double width);
    // Height of the cards for a count and column number.
    static int gridHeight(int cards, int columns);

    void setHeader(QWidget *header);          // the "Overview" heading
    void setBanner(QWidget *banner);          // the refresh banner, or nullptr
    void setBannerVisible(bool visible);      // its height change is animated
    void setCards(const QList<MetricCard *> &cards); // takes them over, in order
    const QList<MetricCard *> &cards() const { return m_cards; }
    int columns() const { return columnsFor(width()); }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, 0}; }

protected:
    void resizeEvent(QResizeEvent *) override;
    void paintEvent(QPaintEvent *) override;

private:
    void relayout();
    int bannerSlotHeight() const;
    QPointer<QWidget> m_header;
    QPointer<QWidget> m_banner;
    QList<MetricCard *> m_cards;
    double m_bannerShown = 0; // 0..1, animated
    bool m_bannerVisible = false;
    QPointer<QVariantAnimation> m_bannerMove; // the running change, if any
};

// The heading above the grid: "Overview" and the "Refresh all" button.
class OverviewHeader : public QWidget
{
    Q_OBJECT
public:
    explicit OverviewHeader(const QColor &primary, QWidget *parent = nullptr);
    void setRefreshing(bool refreshing);
    bool isRefreshing() const { return m_refreshing; }

signals:
    void refreshAllRequested();

private:
    QColor m_primary;
    QWidget *m_button = nullptr;
    ButtonRing *m_ring = nullptr;
    bool m_refreshing = false;
};
