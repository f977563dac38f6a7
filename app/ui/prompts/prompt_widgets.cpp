/*
 * Builds the panel, badge and buttons that prompts are put together from. The factories return
 * widgets without a parent, so the caller must add them to a layout or otherwise own them. Buttons
 * get their look from a style role and colours set through Theme, while the panel and the badge
 * paint themselves.
 */
#include "prompt_widgets.h"
#include "ui/theme.h"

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
        // The inset keeps the border whole: half of the 1.2 wide pen falls outside the path.
        const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
        QLinearGradient g(r.topLeft(), r.bottomRight());
        g.setColorAt(0, Tokens::alpha(Tokens::white, 250));
        g.setColorAt(1, Tokens::alpha(Tokens::Prompts::panelEnd, 245));
        p.setPen(QPen(Tokens::alpha(Tokens::white, 220), 1.2));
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
        // Painted last so the white icon lies over the gradient disc.
        m_icon.paint(p, QRectF(rect()), Tokens::white, m_iconSize);
    }

private:
    MaterialIcon m_icon;
    QColor m_from, m_to;
    int m_iconSize;
};

} // namespace

namespace PromptWidgets {

// The caller installs the layout, as ConsentDialog does with its QVBoxLayout.
QWidget *panel(int radius) { return new RoundedPanel(radius); }

QPushButton *filledButton(const QString &text, const QColor &color, MaterialIcon icon)
{
    auto *b = new QPushButton(text);
    if (!icon.isNull())
        b->setIcon(icon.toIcon(Tokens::white, 18));
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(44);
    Theme::setStyleRole(b, QStringLiteral("promptFilled"));
    // darker(110) divides the colour's brightness by 1.1, giving a slightly deeper shade of the
    // same hue.
    Theme::setRoleColors(b, color, color.darker(110));
    return b;
}

QPushButton *textButton(const QString &text, const QColor &color)
{
    auto *b = new QPushButton(text);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(40);
    Theme::setStyleRole(b, QStringLiteral("promptText"));
    Theme::setRoleColors(b, {}, Glass::withAlpha(color, 0.08), {}, color);
    return b;
}

QPushButton *iconButton(MaterialIcon icon, const QColor &color, int size, const QString &tooltip)
{
    auto *b = new QPushButton;
    b->setIcon(icon.toIcon(color, size));
    b->setIconSize(QSize(size, size));
    b->setToolTip(tooltip);
    // The button has no text, so the tooltip also serves as its name for screen readers.
    b->setAccessibleName(tooltip);
    b->setCursor(Qt::PointingHandCursor);
    // Leaves 8 around the icon on each side: an icon of 20 gives a button of 36, and the style
    // gets the same number through "side".
    b->setFixedSize(size + 16, size + 16);
    b->setProperty("side", size + 16);
    b->setProperty("tone", QStringLiteral("shade"));
    Theme::setStyleRole(b, QStringLiteral("round"));
    return b;
}

QWidget *gradientBadge(MaterialIcon icon, const QColor &from, const QColor &to, int size, int iconSize)
{
    return new Badge(icon, from, to, size, iconSize);
}

} // namespace PromptWidgets
