#pragma once
#include "dashboard_look.h"
#include "ui/kept_heights.h"
#include "ui/shimmer.h"

#include <QColor>
#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <QRectF>
#include <QRegion>
#include <QWidget>
#include <optional>

class QPainter;
class QTimer;

// One pulsing placeholder block.
struct SkeletonBlock
{
    QRectF rect;
    qreal radius = 8;
    QColor color;
};

// The loading placeholders, each ONE painted widget whose blocks pulse
// together from one timer: the whole page, the welcome card, the month
// overview panel, or a metric card. Only the blocks are repainted per tick.
class SkeletonView : public QWidget
{
    Q_OBJECT
public:
    enum class Shape { Page, Welcome, Financial, FeatureCard };
    SkeletonView(Shape shape, const DashboardLook &look, QWidget *parent = nullptr);
    ~SkeletonView() override;

    Shape shape() const { return m_shape; }
    // The blocks and frosted panels for a width (pure; for checks of the layout).
    struct Layout
    {
        QList<SkeletonBlock> blocks;
        QList<QRectF> glassPanels; // frosted cards the blocks sit in
        QList<QRectF> whiteCards;  // metric card placeholders
        qreal height = 0;
    };
    static Layout layoutFor(Shape shape, qreal width, qreal pageHeight = 0);
    static int pageGridColumns(qreal available); // 600 / 900 / 1300
    qreal currentOpacity() const;
    // Whether the view holds the picture of its frame (only while shown).
    bool holdsPicture() const { return !m_frame.isNull(); }
    // The view as it is on screen (what grab() gives), made from the picture
    // it paints from, which it gives up; null when it has none at its size.
    QPixmap takePicture();

    // The section this placeholder stands in for: its height at each width
    // is the section's, so nothing below moves when the section replaces it.
    void standFor(QWidget *section);

    bool hasHeightForWidth() const override { return m_shape != Shape::Page; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;
    void showEvent(QShowEvent *) override;
    void hideEvent(QHideEvent *) override;

private:
    void tick();
    void paintBlocks(QPainter &painter) const;
    Shape m_shape;
    DashboardLook m_look;
    Layout m_layout;
    QPixmap m_frame; // background, panels and cards: drawn once per size, dropped when hidden
    QRegion m_blockArea; // where the blocks lie
    QTimer *m_timer = nullptr;
    QElapsedTimer m_clock;
    QPointer<QWidget> m_section;
    mutable KeptHeights m_sectionHeights; // the section's height by width
};
