#pragma once
// The pieces the public pages are built of: texts, panels, links, grids
// and the product pages' lines and cards.

#include "public_content.h"
#include "public_pages.h"
#include "ui/glass/glass_style.h"
#include "ui/site/site_kit.h"
#include "screens/public/public_look.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QWidget>
#include <functional>

namespace PublicParts {

// A colour at an opacity given as a fraction.
QColor faded(const QColor &c, qreal a);
QLabel *text(const QString &s, int px, qreal whiteAlpha = 0.7, int weight = 400, QWidget *parent = nullptr);
// A colour as rich text writes it, with its opacity.
QString richColour(const QColor &c);
// A text's own colour instead of its light white.
void recolour(QLabel *label, const QColor &color);
// Changes a text's size.
void setPx(QLabel *label, int px);

// How much white the product pages' section panels and feature cards lay
// over the backdrop.
constexpr qreal kSectionFill = 0.06;
constexpr qreal kFeatureCardFill = 0.05;

// The site header's bar and menu: the backdrop itself or a light glass over it.
QList<QColor> barGrounds(const SiteKit::BackdropStyle &style);

// A translucent rounded panel.
class Panel : public QWidget
{
public:
    Panel(qreal fill, qreal outline, qreal radius, QColor glow = {}, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_fill(fill)
        , m_outlineAlpha(outline)
        , m_radius(radius)
        , m_glow(glow)
    {
        setProperty("sitePanel", true); // the dots keep off it (found by this, not by its type)
    }
    QColor m_bg;      // set: opaque background instead of white fill
    QColor m_outline; // set: outline in this colour instead of white
    // The panel's rounded shape in its own coordinates.
    QPainterPath outline() const
    {
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), m_radius, m_radius);
        return path;
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        m_cache.paint(this, painter, [this](QPainter &p) { paintPanel(p); });
    }

private:
    void paintPanel(QPainter &p)
    {
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
        if (m_glow.isValid()) {
            for (int i = 1; i <= 3; ++i) {
                p.setPen(QPen(Glass::withAlpha(m_glow, 0.06), 2));
                p.setBrush(Qt::NoBrush);
                p.drawRoundedRect(r.adjusted(-i + 1, -i + 2, i - 1, i), m_radius + i, m_radius + i);
            }
        }
        p.setPen(m_outline.isValid() ? QPen(m_outline, 1) : m_outlineAlpha > 0 ? QPen(Glass::withAlpha(Tokens::white, m_outlineAlpha), 1) : Qt::NoPen);
        p.setBrush(m_bg.isValid() ? m_bg : Glass::withAlpha(Tokens::white, m_fill));
        p.drawRoundedRect(r, m_radius, m_radius);
    }
    qreal m_fill, m_outlineAlpha, m_radius;
    QColor m_glow;
    SiteKit::PaintCache m_cache;
};

// A button drawn as text only, for header and footer links.
QPushButton *linkButton(const QString &label, MaterialIcon icon, const QColor &iconColor, qreal alpha, bool underline,
                        QWidget *parent);
// A link's padding and size for where it stands: "header", "menu",
// "menuIndent", "group" or "footer".
void placeLink(QPushButton *b, const QString &place);

// A widget that reports clicks, for brand groups and scrims.
class Clickable : public QWidget
{
public:
    explicit Clickable(std::function<void()> onClick, QColor fill = {}, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_onClick(std::move(onClick))
        , m_fill(fill)
    {
        setCursor(m_fill.isValid() ? Qt::ArrowCursor : Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        const QPoint at = e->position().toPoint();
        // A scrim reacts only to its own bare area: a click on the dialog or
        // panel it holds is not a click outside.
        if (m_fill.isValid() && childAt(at))
            return;
        if (rect().contains(at) && m_onClick)
            m_onClick();
    }
    void paintEvent(QPaintEvent *) override
    {
        if (!m_fill.isValid())
            return;
        QPainter p(this);
        p.fillRect(rect(), m_fill);
    }

private:
    std::function<void()> m_onClick;
    QColor m_fill;
};

// A bar with a faint fill and a line along its bottom edge.
class HeaderBar : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), Glass::withAlpha(Tokens::white, 0.05));
        p.fillRect(QRect(0, height() - 1, width(), 1), Glass::withAlpha(Tokens::white, 0.12));
    }
};

// Lays out cards in equal columns whose cells keep a shape (width / height).
class CardGrid : public QWidget
{
public:
    explicit CardGrid(std::function<int(int)> columnsFor, std::function<qreal(int)> shapeFor, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_columns(std::move(columnsFor))
        , m_shape(std::move(shapeFor))
    {
        QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Preferred);
        sp.setHeightForWidth(true);
        setSizePolicy(sp);
    }
    void add(QWidget *w)
    {
        w->setParent(this);
        m_items.append(w);
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override
    {
        const int cols = m_columns(w);
        const int rows = (int(m_items.size()) + cols - 1) / cols;
        const int cellW = (w - (cols - 1) * 16) / cols;
        const int cellH = int(cellW / m_shape(w));
        return rows * cellH + qMax(0, rows - 1) * 16;
    }
    QSize sizeHint() const override { return {600, heightForWidth(600)}; }
    int columns() const { return m_columns(width()); }
    // Called with the grid's own width before its cells are placed.
    void setOnWidth(std::function<void(int)> onWidth) { m_onWidth = std::move(onWidth); }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        const int w = width();
        if (m_onWidth)
            m_onWidth(w);
        const int cols = m_columns(w);
        const int cellW = (w - (cols - 1) * 16) / cols;
        const int cellH = int(cellW / m_shape(w));
        for (int i = 0; i < m_items.size(); ++i)
            m_items[i]->setGeometry((i % cols) * (cellW + 16), (i / cols) * (cellH + 16), cellW, cellH);
        updateGeometry();
    }

private:
    std::function<int(int)> m_columns;
    std::function<qreal(int)> m_shape;
    std::function<void(int)> m_onWidth;
    QList<QWidget *> m_items;
};

// Rows top to bottom that take the room they are given, not what they need:
// rows past the bottom edge are left out (never shown cut in half).
class ClippedColumn : public QWidget
{
public:
    ClippedColumn()
    {
        setObjectName(QStringLiteral("clippedColumn"));
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    }
    void add(QWidget *row)
    {
        row->setParent(this);
        m_rows.append(row);
    }
    QSize sizeHint() const override
    {
        int h = 0;
        for (QWidget *r : m_rows)
            h += rowHeight(r, 200);
        return {200, h};
    }
    QSize minimumSizeHint() const override { return {0, 0}; }

protected:
    void resizeEvent(QResizeEvent *) override { place(); }
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::LayoutRequest)
            place();
        return QWidget::event(e);
    }

private:
    static int rowHeight(QWidget *r, int width) { return r->hasHeightForWidth() ? r->heightForWidth(width) : r->sizeHint().height(); }
    void place()
    {
        int y = 0;
        for (QWidget *r : m_rows) {
            const int h = rowHeight(r, width());
            r->setGeometry(0, y, width(), h);
            r->setVisible(y + h <= height());
            y += h;
        }
    }
    QList<QWidget *> m_rows;
};

// The mobile menu's panel: very dark, a thin light line on its right edge
// and, where asked, a soft shadow beyond it; its entries scroll.
class MenuPanel : public QWidget
{
public:
    static constexpr int kShadow = 14;
    MenuPanel(int width, bool line, bool shadow, QWidget *parent)
        : QWidget(parent)
        , m_width(width)
        , m_line(line)
        , m_shadow(shadow)
    {
        setFixedWidth(width + (shadow ? kShadow : 0));
    }
    int panelWidth() const { return m_width; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(QRect(0, 0, m_width, height()), Tokens::Public::drawer);
        if (m_line)
            p.fillRect(QRect(m_width - 1, 0, 1, height()), Glass::withAlpha(Tokens::white, 0.12));
        if (m_shadow) {
            QLinearGradient g(m_width, 0, m_width + kShadow, 0);
            g.setColorAt(0, Tokens::alpha(Tokens::black, 90));
            g.setColorAt(1, Tokens::alpha(Tokens::black, 0));
            p.fillRect(QRect(m_width, 0, kShadow, height()), g);
        }
    }

private:
    int m_width;
    bool m_line, m_shadow;
};

// The product pages' lines: a bulleted challenge, a ticked solution
// ("Heading - description"), a starred point.
QWidget *challengeLine(const QString &line, const QColor &bullet, int px);
QWidget *solutionLine(const QString &line, const QColor &accent, int px, bool bold);
QWidget *pointRow(const QString &point, int px);
// A feature card: title, picture and starred points.
QWidget *featureCard(const PublicContent::FeatureCard &card, QList<QColor> titleColors, const QColor &border, int pictureHeight,
                     SitePicture::Fallback fallback, int titlePx, int pointPx, const QList<QColor> &titleGrounds,
                     bool clipPoints = false);

} // namespace PublicParts
