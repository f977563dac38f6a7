#pragma once
// What a painter hands its device, and where: each text (its line's box,
// from the baseline, the item's ascent and descent, and its font) and each
// shape filled or outlined (its bounds), in the painter's coordinates.
#include <QFont>
#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPair>
#include <QRectF>
#include <QString>
#include <QTransform>

class DrawnPlacesEngine : public QPaintEngine
{
public:
    QList<QPair<QString, QRectF>> texts;
    QList<QFont> fonts; // each text's, in the same order
    QList<QRectF> shapes;
    DrawnPlacesEngine()
        : QPaintEngine(AllFeatures)
    {
    }
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &state) override
    {
        if (state.state() & DirtyTransform)
            m_transform = state.transform();
    }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawTextItem(const QPointF &at, const QTextItem &item) override
    {
        const QRectF box(at.x(), at.y() - item.ascent(), item.width(), item.ascent() + item.descent());
        texts.append({item.text(), m_transform.mapRect(box)});
        fonts.append(item.font());
    }
    void drawPath(const QPainterPath &path) override { shapes.append(m_transform.mapRect(path.boundingRect())); }
    void drawPolygon(const QPointF *points, int count, PolygonDrawMode) override
    {
        shapes.append(m_transform.mapRect(QPolygonF(QList<QPointF>(points, points + count)).boundingRect()));
    }
    void drawEllipse(const QRectF &rect) override { shapes.append(m_transform.mapRect(rect)); }
    Type type() const override { return User; }

private:
    QTransform m_transform;
};

// A device `side` pixels square (or `width` by `height`) at 96 dpi that only
// notes what is drawn.
class DrawnPlacesDevice : public QPaintDevice
{
public:
    explicit DrawnPlacesDevice(int side)
        : m_width(side)
        , m_height(side)
    {
    }
    DrawnPlacesDevice(int width, int height)
        : m_width(width)
        , m_height(height)
    {
    }
    mutable DrawnPlacesEngine engine;
    QPaintEngine *paintEngine() const override { return &engine; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return m_width;
        case PdmHeight: return m_height;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        case PdmDepth: return 32;
        default: return 0;
        }
    }

private:
    int m_width;
    int m_height;
};
