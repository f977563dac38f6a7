/*
 * Builds the styled buttons, glass panels and round icon badges that the prompt screens put
 * together. The factory functions return new widgets without a parent, so the caller's layout or
 * parent takes ownership. The panel and the badge paint themselves, while the buttons get their
 * look from a style sheet put together from the given colour.
 */
#include "prompt_widgets.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

class RoundedPanel : public QWidget
{
public:
    explicit RoundedPanel(int radius) : m_radius(radius) { setAttribute(Qt::WA_StyledBackground, false); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The 1.2 wide border is centred on this rectangle's edge, so 0.6 falls outside it; the
        // inset of 1 keeps that part from being clipped.
        const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
        QLinearGradient g(r.topLeft(), r.bottomRight());
        g.setColorAt(0, QColor(255, 255, 255, 250));
        g.setColorAt(1, QColor(0xF1, 0xF7, 0xFB, 245));
        p.setPen(QPen(QColor(255, 255, 255, 220), 1.2));
        p.setBrush(g);
        p.drawRoundedRect(r, m_radius, m_radius);
    }

private:
    int m_radius;
};

class Badge : public QWidget
{
public:
    Badge(MaterialIcon icon, QColor from, QColor to, int size, int iconSize)
        : m_icon(icon), m_from(from), m_to(to), m_iconSize(iconSize)
    {
        // The fixed square makes drawEllipse() give a circle; a layout could otherwise stretch it
        // to an oval.
        setFixedSize(size, size);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(rect().topLeft(), rect().bottomRight());
        g.setColorAt(0, m_from);
        g.setColorAt(1, m_to);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(rect());
        m_icon.paint(p, QRectF(rect()), Qt::white, m_iconSize);
    }

private:
    MaterialIcon m_icon;
    QColor m_from, m_to;
    int m_iconSize;
};

} // namespace

namespace PromptWidgets {

QWidget *panel(int radius) { return new RoundedPanel(radius); }

// A null icon gives a button with text alone. The hover colour is derived from the given one,
// while the disabled colours stay the same for any colour.
QPushButton *filledButton(const QString &text, const QColor &color, MaterialIcon icon)
{
    auto *b = new QPushButton(text);
    if (!icon.isNull())
        b->setIcon(icon.toIcon(Qt::white, 18));
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(44);
    b->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:white;border:none;border-radius:12px;font-weight:700;font-size:14px;padding:0 18px;}"
                                    "QPushButton:hover{background:%2;}"
                                    "QPushButton:disabled{background:#D5DBE1;color:#F8FAFC;}")
                         .arg(color.name(), color.darker(110).name()));
    return b;
}

QPushButton *textButton(const QString &text, const QColor &color)
{
    auto *b = new QPushButton(text);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(40);
    // The hover fill is the text colour at 8% opacity. It has to be written as HexArgb, because
    // the plain name() drops the alpha and would give a solid fill.
    b->setStyleSheet(QStringLiteral("QPushButton{background:transparent;color:%1;border:none;border-radius:10px;font-weight:600;font-size:14px;padding:0 14px;}"
                                    "QPushButton:hover{background:%2;}"
                                    "QPushButton:disabled{color:#A0AEC0;}")
                         .arg(color.name(), Glass::withAlpha(color, 0.08).name(QColor::HexArgb)));
    return b;
}

// The button has no text, so the tooltip doubles as its accessible name.
QPushButton *iconButton(MaterialIcon icon, const QColor &color, int size, const QString &tooltip)
{
    auto *b = new QPushButton;
    b->setIcon(icon.toIcon(color, size));
    b->setIconSize(QSize(size, size));
    b->setToolTip(tooltip);
    b->setAccessibleName(tooltip);
    b->setCursor(Qt::PointingHandCursor);
    b->setFixedSize(size + 16, size + 16);
    // The radius is half the side, which makes the hover fill round: size 22 gives a 38 pixel
    // square and a radius of 19.
    b->setStyleSheet(QStringLiteral("QPushButton{background:transparent;border:none;border-radius:%1px;}QPushButton:hover{background:rgba(0,0,0,20);}").arg((size + 16) / 2));
    return b;
}

QWidget *gradientBadge(MaterialIcon icon, const QColor &from, const QColor &to, int size, int iconSize)
{
    return new Badge(icon, from, to, size, iconSize);
}

} // namespace PromptWidgets
