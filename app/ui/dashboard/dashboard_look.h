#pragma once
#include "ui/glass/glass_background.h"
#include "ui/tokens.h"
#include "ui/glass/glass_card.h"
#include "ui/glass/glass_style.h"
#include "ui/shell/shell_context.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QWidget>

// The colours that set the four dashboards apart; everything else of their
// look is shared.
struct DashboardLook
{
    QColor glowA, glowB, glowC; // background glows
    QColor primary;             // app bar icons, card shadow, chart text
    QColor accent;              // second colour of the overview badge
    QColor muted = Tokens::Dashboard::muted;
    QColor valueText = Tokens::Dashboard::valueText;

    static DashboardLook of(BusinessKind kind);
};

// Icons of the dashboard widgets that the glass kit does not name.
namespace DashIcons {
inline constexpr MaterialIcon menu{0xe5d2};
inline constexpr MaterialIcon barChart{0xe26b};
inline constexpr MaterialIcon trendingUp{0xe8e5};
inline constexpr MaterialIcon trendingDown{0xe8e3};
inline constexpr MaterialIcon accountBalance{0xe84f};
inline constexpr MaterialIcon warning{0xe002};
inline constexpr MaterialIcon chevronRight{0xe5cc};
inline constexpr MaterialIcon sunny{0xe430};
inline constexpr MaterialIcon edit{0xe3c9};
inline constexpr MaterialIcon location{0xe55f};
inline constexpr MaterialIcon pin{0xe55e};
inline constexpr MaterialIcon receipt{0xe8b0};
inline constexpr MaterialIcon store{0xe8d1};
inline constexpr MaterialIcon calendar{0xe916};
inline constexpr MaterialIcon refresh{0xe5d5};
} // namespace DashIcons

// Text that must stay inside `width` (a figure from the server, a label):
// the font shrunk as far as `minPixels`, then, if still too wide (an absurd
// amount, one very long word), the text cut with an ellipsis.
struct FittedText
{
    QFont font;
    QString text;
};
FittedText fitText(QFont font, const QString &text, qreal width, int minPixels = 8);

namespace DashboardGlass {
// One circular glow: the colour at the centre fading to transparent at the rim.
void paintGlow(QPainter &painter, const QRectF &square, const QColor &color);
// The page's wash under its glows: white at the top to the wash's end colour.
void paintWash(QPainter &painter, const QSizeF &size);
// The lighter translucent panel: white 55 %, a 1 px white border at 95 %.
void paintPanel(QPainter &painter, const QRectF &rect, qreal radius = 18);
// How long a card keeps the picture it paints from once nothing repaints it:
// kept through animations and hovers, gone from a settled page.
constexpr qint64 kPictureKeptMs = 400;
} // namespace DashboardGlass

// A glow as a widget: input passes through it to what lies below.
class GlowBlob : public QWidget
{
    Q_OBJECT
public:
    GlowBlob(const QColor &color, qreal diameter, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QColor m_color;
};

// The dashboard page background: a pale vertical wash and three glows partly
// beyond the edges; the content fills it. It is painted as it is needed (the
// glows are small pictures kept once per colour); the blur glass cards on it
// show is shared by the dashboards of one window size.
class DashboardBackground : public QWidget, public Glass::BackdropSource
{
    Q_OBJECT
public:
    DashboardBackground(const DashboardLook &look, QWidget *content, QWidget *parent = nullptr);
    QWidget *content() const { return m_content; }
    void setContent(QWidget *content);

    static void paintBackground(QPainter &painter, const QSizeF &size, const DashboardLook &look);

    QImage blurredBackdrop(qreal sigma) override;
    qint64 backdropVersion() const override { return m_version; }
    bool paintGround(QPainter &painter) const override;
    // The bytes of the glows' pictures kept (while pages paint again and again;
    // none once nothing has painted one for a moment).
    static qsizetype keptGlowBytes();

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;

private:
    void followSize();
    DashboardLook m_look;
    QPointer<QWidget> m_content;
    QSize m_size;      // the size and pixel ratio the backdrop was last given for
    qreal m_dpr = 0;
    qint64 m_version = 0;
};

// The frosted dashboard panel: full width, radius 24, one soft shadow of the
// primary colour (8 %, 12 down, blur 30), the backdrop blurred (sigma 18)
// through a white diagonal gradient (82 % to 50 %).
class DashboardGlassCard : public GlassCard
{
    Q_OBJECT
public:
    DashboardGlassCard(const DashboardLook &look, QWidget *content, int padding, QWidget *parent = nullptr);
    std::optional<Glass::Shadow> shadow() const override;
    void setPadding(int padding);

private:
    QColor m_shadowColor;
};

// The translucent app bar: title at the start, actions at the end, the menu
// button (when wanted) before the title, icons in the primary colour.
class DashboardAppBar : public QWidget
{
    Q_OBJECT
public:
    DashboardAppBar(const DashboardLook &look, QWidget *title, const QList<QWidget *> &actions = {},
                    bool showMenu = true, QWidget *parent = nullptr);
    bool hasMenuButton() const { return m_menuButton != nullptr; }

signals:
    void menuRequested();

protected:
    void paintEvent(QPaintEvent *) override;

private:
    DashboardLook m_look;
    QWidget *m_menuButton = nullptr;
};
