/*
 * Draws the frame that dashboards sit in: a fixed app bar, a body column, a floating button and,
 * over them, a drawer menu, dialogs and offline marks. The profile picks colours, texts and
 * behaviour; the constructor builds the bar and content at once, while the drawer waits for its
 * first opening. Menu clicks reach activate(), which navigates, toggles a group or starts a
 * logout. Connectivity reports set m_connected, which the banner, the title's mark, the bell, the
 * search and the unread request read. Coroutines that wait for an answer hold guards, because the
 * page may be destroyed before they resume.
 */
#include "dashboard_shell.h"
#include "ui/kept_room.h"
#include "ui/kept_top_room.h"
#include "ui/over_page_top.h"
#include "ui/glass/glass_background.h"

#include "core/app_services.h"
#include "core/clock.h"
#include "core/json_read.h"
#include "choosing_next.h"
#include "net/api_client.h"
#include "providers/user_data_provider.h"
#include "services/auth_service.h"
#include "services/dashboard_cache_service.h"
#include "services/user_data_store.h"
#include "shell_icons.h"
#include "ui/icons.h"
#include "ui/drawn_texts.h"
#include "ui/navigator.h"
#include "ui/screen_catalogue.h"
#include "ui/search_field.h"
#include "ui/snack_bar.h"
#include "ui/spinner.h"
#include "ui/theme.h"

#include <QAbstractButton>
#include <QAction>
#include <QDebug>
#include <QHBoxLayout>
#include <QSpacerItem>
#include <algorithm>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOption>
#include <QPropertyAnimation>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {

// Caps the panel's width in placeOverlays, feeds the rows' size hints and sets how much of the
// user's name fits in the header, so the three change together.
constexpr int kDrawerWidth = 330;
constexpr int kAppBarHeight = 64;
constexpr int kFabInset = 20; // the floating button's gap to the body's right and foot
const QString kRestored = QStringLiteral("Internet connection restored!");

// The page's own ground under `over`, with none of its cards nor their
// shadows on it: a glass page's, else the tint of the first page around it
// that paints one (a plain page's sheet).
bool paintPageGroundAlone(QPainter &painter, const QWidget *over)
{
    // Walks outward from `over` and stops at the first backdrop source that reports it has
    // painted; one that declines lets the search go on to its own parents.
    for (QWidget *w = over->parentWidget(); w; w = w->parentWidget()) {
        if (auto *page = dynamic_cast<const Glass::BackdropSource *>(w)) {
            painter.save();
            // Shifts the painter so that the ancestor's origin falls where it lies relative to
            // `over`. With `over` at (16, 80) in the page, the painter moves by (-16, -80) and the
            // ground lines up with what surrounds it.
            painter.translate(-QPointF(over->mapTo(w, QPoint())));
            const bool painted = page->paintGround(painter);
            painter.restore();
            if (painted)
                return true;
        }
    }
    // Second pass, reached when no backdrop source painted. At one ancestor a palette fill wins
    // over a style sheet background, and ancestors with neither are passed by.
    for (QWidget *w = over->parentWidget(); w; w = w->parentWidget()) {
        if (w->autoFillBackground()) {
            painter.fillRect(over->rect(), w->palette().color(w->backgroundRole()));
            return true;
        }
        if (!w->testAttribute(Qt::WA_StyledBackground))
            continue;
        QStyleOption option;
        // Takes the ancestor's own rectangle, palette and state, so the style draws its background
        // at the ancestor's full size and the part under `over` shows.
        option.initFrom(w);
        painter.save();
        painter.translate(-QPointF(over->mapTo(w, QPoint())));
        w->style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, w);
        painter.restore();
        return true;
    }
    // Tells the caller that nothing was painted, so it can fill the area some other way.
    return false;
}

// A scrim over the whole shell; a press outside its content answers `dismissed`.
class Scrim : public QWidget
{
    Q_OBJECT
public:
    // `alpha` runs from 0 to 255: the default 100 darkens the page by about 39 percent, the 110 of
    // the logout scrims by about 43.
    explicit Scrim(QWidget *parent, int alpha = 100)
        : QWidget(parent)
        , m_alpha(alpha)
    {
        setAttribute(Qt::WA_NoSystemBackground);
        // Without a focus policy the scrim could still be given focus by code, but not by a click
        // on it; it needs the focus for Escape to reach keyPressEvent.
        setFocusPolicy(Qt::StrongFocus);
    }
    // Set to false while work must not be interrupted: presses and Escape then stop emitting
    // `dismissed`, but presses are still swallowed.
    bool dismissible = true;
signals:
    void dismissed();

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0, 0, 0, m_alpha));
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        // Accepted in both cases, so a press on the scrim does not travel on to the shell beneath
        // it.
        event->accept();
        // A press that a child ignores arrives here too, with its position inside that child.
        // childAt then finds the child, and a press on the drawer's panel or the dialog's card
        // does not count as one beside it.
        if (dismissible && !childAt(event->position().toPoint()))
            emit dismissed();
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Escape && dismissible)
            emit dismissed();
        else
            QWidget::keyPressEvent(event);
    }

private:
    int m_alpha;
};

// The drawer panel: a two-colour gradient with rounded outer corners.
class DrawerPanel : public QWidget
{
public:
    // Copies what it paints with, so the panel does not depend on the profile afterwards. A plain
    // drawer is opaque as well, whatever `opaqueDrawer` says.
    DrawerPanel(const ShellProfile &profile, QWidget *parent)
        : QWidget(parent)
        , m_top(profile.gradientTop)
        , m_bottom(profile.gradientBottom)
        , m_opaque(profile.opaqueDrawer || profile.plainDrawer)
        , m_plain(profile.plainDrawer)
        , m_headerHeight(profile.drawerHeaderHeight)
    {
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // A plain drawer gets radius 0, which turns the two curves below into square corners
        // without a second path.
        const qreal r = m_plain ? 0 : 28;
        QPainterPath path;
        path.moveTo(0, 0);
        path.lineTo(width() - r, 0);
        path.quadTo(width(), 0, width(), r);
        path.lineTo(width(), height() - r);
        path.quadTo(width(), height(), width() - r, height());
        path.lineTo(0, height());
        path.closeSubpath();
        // The gradient ends at the foot, 60 percent across, which keeps it nearly vertical; in a
        // plain drawer it runs from corner to corner.
        QLinearGradient g(0, 0, m_plain ? width() : width() * 0.6, height());
        QColor top = m_top, bottom = m_bottom;
        top.setAlphaF(m_opaque ? 1.0 : 0.97);
        bottom.setAlphaF(m_opaque ? 1.0 : 0.95);
        g.setColorAt(0, top);
        g.setColorAt(1, bottom);
        p.fillPath(path, g);
        // The header's closing line.
        p.setPen(QPen(QColor(255, 255, 255, 60), 1));
        // m_headerHeight equals the fixed height buildDrawer gives the header widget, so the line
        // falls in the pixel row right under it. The added half pixel centres the pen on that row;
        // on a whole coordinate the antialiased line would blur over two.
        p.drawLine(QPointF(16, m_headerHeight + 0.5), QPointF(width() - 16, m_headerHeight + 0.5));
    }

private:
    QColor m_top, m_bottom;
    bool m_opaque;
    bool m_plain;
    int m_headerHeight;
};

// One row of the menu: an entry, a group header or a sub-entry.
class NavRowButton : public QAbstractButton
{
public:
    // Entry and Header are the large rows and share their metrics. Sub rows lie inside an indented
    // SubBlock, InlineSub rows directly in the list with their own indent.
    enum class Style { Entry, Header, Sub, InlineSub };
    // What is drawn is copied out of the entry, so the row does not need it after construction.
    // The highlight is fixed here too: a changed selection needs a new row.
    NavRowButton(const MenuEntry &entry, Style style, bool highlighted, QWidget *parent)
        : QAbstractButton(parent)
        , m_style(style)
        , m_highlighted(highlighted)
        , m_icon(entry.icon)
        , m_color(entry.color)
    {
        setText(entry.title);
        setObjectName(style == Style::Entry || style == Style::Header ? QStringLiteral("navItem") : QStringLiteral("subNavItem"));
        setProperty("title", entry.title);
        setProperty("selected", highlighted);
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
        setFocusPolicy(Qt::NoFocus);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setToolTip(entry.title);
    }
    // What the row lies on (the drawer's colours): an entry's own colour
    // (the red of "Log Out") is made readable on it.
    void setGrounds(const QList<QColor> &grounds) { m_grounds = grounds; }
    // The selected row lightly highlighted, its mark and words white (the
    // words bold), the others' marks a little translucent; else the
    // selected row a white card with dark words.
    void setLightSelection(bool light) { m_lightSelection = light; }
    // An entry's own colour lightened or darkened until it reads, never on a chip.
    void setChipless(bool chipless) { m_chipless = chipless; }
    // Arrow turn in degrees: 0 points down, 180 up.
    void setArrow(qreal degrees)
    {
        // The first arrow takes 28 pixels from the title's room, which can change its wrapping, so
        // the drawn text is reported again. Later turns of the arrow leave the layout as it is and
        // need just a repaint.
        const bool first = !m_hasArrow;
        m_hasArrow = true;
        m_arrow = degrees;
        if (first)
            tellText();
        update();
    }
    QSize sizeHint() const override
    {
        switch (m_style) {
        case Style::Entry:
        case Style::Header: return {kDrawerWidth, 52};
        // The 42 taken off is the left margin of the SubBlock these rows lie in.
        case Style::Sub: return {kDrawerWidth - 42, 38};
        case Style::InlineSub: return {kDrawerWidth, 44};
        }
        return {kDrawerWidth, 52};
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QAbstractButton::resizeEvent(event);
        // The width decides whether the title takes one line or two, so each resize reports the
        // text plan anew.
        tellText();
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        const bool big = isBig();
        const QRectF box = rowBox();
        const qreal radius = big ? 12 : m_style == Style::InlineSub ? 10 : 8;
        if (m_highlighted && m_lightSelection) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 255, 255, 56));
            p.drawRoundedRect(box, radius, radius);
        } else if (m_highlighted) {
            // A soft shadow under a nearly opaque white card.
            for (int i = 3; i >= 1; --i) {
                // Three stacked outlines of alpha 12, widest first: for i = 3 the box grows by 1.5
                // pixels on both sides and drops by 2.5. Where they overlap the shade adds up,
                // which gives the soft edge.
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(0, 0, 0, 12));
                p.drawRoundedRect(box.adjusted(-i / 2.0, i / 2.0 + 1, i / 2.0, i / 2.0 + 1), radius, radius);
            }
            p.setBrush(QColor(255, 255, 255, 240));
            p.setPen(QPen(Qt::white, 1));
            p.drawRoundedRect(box, radius, radius);
        } else {
            // Layers add up: an InlineSub row rests at 26, shows 48 under the pointer and 70 while
            // pressed there, whereas the other styles start from nothing and paint no ground at
            // rest.
            int alpha = m_style == Style::InlineSub ? 26 : 0;
            if (underMouse())
                alpha += 22;
            if (isDown())
                alpha += 22;
            if (alpha) {
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(255, 255, 255, alpha));
                p.drawRoundedRect(box, radius, radius);
            }
        }
        // Dark words are for the white card alone; the light selection keeps white ones.
        const bool dark = m_highlighted && !m_lightSelection;
        QColor fg = dark ? QColor(Qt::black) : QColor(Qt::white);
        if (m_color && !dark && m_chipless) {
            // Lightened only as far as a row's words need, so the red stays red.
            fg = Tokens::readableOn(*m_color, m_grounds, 3.0);
        } else if (m_color && !dark && Tokens::readableOn(*m_color, m_grounds) != *m_color) {
            // A colour the drawer would drown (the red of "Log Out" on blue)
            // keeps its hue on a light chip of its own.
            const QColor chip(255, 255, 255, underMouse() || isDown() ? 255 : 238);
            // Reached when the entry's own colour would have to be altered to read on the drawer.
            // The chip turns fully opaque under the pointer or while pressed, as its feedback.
            p.setPen(Qt::NoPen);
            p.setBrush(chip);
            p.drawRoundedRect(box, radius, radius);
            QList<QColor> onChip;
            for (const QColor &g : m_grounds) {
                const qreal a = chip.alphaF();
                // Works out what the translucent white chip looks like over a drawer colour: each
                // channel becomes a + g * (1 - a). At alpha 238 (a = 0.933) a channel of 0.2 comes
                // out at about 0.947, and readability is judged against that.
                onChip << QColor::fromRgbF(a + g.redF() * (1 - a), a + g.greenF() * (1 - a), a + g.blueF() * (1 - a));
            }
            fg = Tokens::readableOn(*m_color, onChip);
        } else if (m_color) {
            // Taken when the colour already reads on the drawer, and also for a selected row on
            // its white card, where the entry's colour replaces the black.
            fg = *m_color;
        }
        QColor mark = fg;
        if (m_lightSelection && !m_highlighted && !m_color)
            mark.setAlpha(220);
        const QRectF iconRect = iconBox(box);
        // Marks are glyphs of an icon font, so the font's pixel size is the icon box's width.
        p.setFont(ShellIcons::font(int(iconRect.width())));
        p.setPen(mark);
        p.drawText(iconRect, Qt::AlignCenter, ShellIcons::text(m_icon));
        p.setPen(fg);
        // The same plan that tellText reports, so what is reported and what is painted agree.
        const TextPlan plan = textPlan();
        p.setFont(plan.font);
        p.drawText(plan.rect, Qt::AlignVCenter | Qt::AlignLeft, plan.shown);

        if (m_hasArrow) {
            // The arrow begins 36 pixels from the box's right edge. textPlan ends the words 40
            // pixels from it (12 margin plus 28 for the arrow), which leaves a gap of 4.
            const QRectF arrowRect(box.right() - 36, box.center().y() - 12, 24, 24);
            p.save();
            // The origin moves to the arrow's centre before turning, so the glyph spins in place
            // instead of swinging around the row's corner.
            p.translate(arrowRect.center());
            p.rotate(m_arrow);
            p.setFont(ShellIcons::font(24));
            p.drawText(QRectF(-12, -12, 24, 24), Qt::AlignCenter, ShellIcons::text(ShellIcons::ExpandMore));
            p.restore();
        }
    }

private:
    // The title as it is drawn: one line, else two a little smaller; `needed`
    // is what the whole title takes so (wider than the rect when the second
    // line had to be cut).
    struct TextPlan
    {
        QFont font;
        QString shown;
        QRectF rect;
        QSize needed;
    };
    bool isBig() const { return m_style == Style::Entry || m_style == Style::Header; }
    QRectF rowBox() const
    {
        // The insets leave gaps between neighbouring rows: a 52 pixel row draws a 40 pixel box, an
        // InlineSub of 44 one of 38 and a Sub of 38 one of 34.
        return isBig() ? QRectF(rect()).adjusted(12, 6, -12, -6)
               : m_style == Style::InlineSub ? QRectF(rect()).adjusted(36, 3, -12, -3)
                                             : QRectF(rect()).adjusted(0, 2, 0, -2);
    }
    QRectF iconBox(const QRectF &box) const
    {
        const int iconSize = isBig() ? 22 : 20;
        const qreal padX = isBig() ? 16 : m_style == Style::InlineSub ? 14 : 10;
        // In a large row 330 wide the box begins at 12, the icon at 28 and the words at 66.
        return {box.left() + padX, box.center().y() - iconSize / 2.0, qreal(iconSize), qreal(iconSize)};
    }
    // Chooses font, line break and rectangle from the row's present width, highlight and arrow. It
    // keeps no result, so painting and reporting can both call it whenever they need it.
    TextPlan textPlan() const
    {
        const bool big = isBig();
        const QRectF box = rowBox();
        TextPlan plan;
        plan.font = font();
        plan.font.setPixelSize(big ? 16 : 14);
        plan.font.setLetterSpacing(QFont::AbsoluteSpacing, big ? 0.5 : 0.2);
        // Set before measuring: bold words are wider, so the same title may need two lines in the
        // highlighted row alone.
        plan.font.setWeight(m_highlighted ? QFont::Bold : QFont::Medium);
        const qreal textLeft = iconBox(box).right() + (big ? 16 : 12);
        qreal textRight = box.right() - 12;
        if (m_hasArrow)
            textRight -= 28;
        plan.rect = QRectF(textLeft, box.top(), textRight - textLeft, box.height());
        const QFontMetricsF one(plan.font);
        // Decided by the exact width. The large row above has 240 pixels for its words, or 212
        // with an arrow.
        if (one.horizontalAdvance(text()) <= plan.rect.width()) {
            plan.shown = text();
            plan.needed = QSize(int(std::ceil(one.horizontalAdvance(text()))), int(std::ceil(one.height())));
            return plan;
        }
        // A long title takes two lines a little smaller rather than being cut.
        plan.font.setPixelSize(big ? 14 : 12);
        plan.font.setLetterSpacing(QFont::AbsoluteSpacing, 0.2);
        const QFontMetrics fm(plan.font);
        const int width = int(plan.rect.width());
        const int split = wrapPoint(fm, text(), width);
        const QString first = text().left(split).trimmed();
        const QString second = text().mid(split).trimmed();
        // The break is written into the string itself. The first line was chosen to fit, so the
        // second is the one that may be elided.
        plan.shown = first + QLatin1Char('\n') + fm.elidedText(second, Qt::ElideRight, width);
        // Measured on the uncut second line, which lets a reader of the report notice the cut.
        plan.needed = QSize(qMax(fm.horizontalAdvance(first), fm.horizontalAdvance(second)), fm.height() + fm.lineSpacing());
        return plan;
    }
    void tellText()
    {
        const TextPlan plan = textPlan();
        DrawnTexts::tell(this, {{text(), plan.needed, plan.rect.toAlignedRect()}});
    }
    // Where the first of two lines ends: after the last word that fits,
    // else inside the first word.
    static int wrapPoint(const QFontMetrics &fm, const QString &title, int width)
    {
        int split = -1;
        // Tries the spaces from left to right and keeps the last one whose text still fits. For
        // "Student Fee Report" that is position 11 if "Student Fee" fits, else 7. Longer
        // beginnings are wider, so the first that fails ends the search.
        for (int i = title.indexOf(QLatin1Char(' ')); i > 0; i = title.indexOf(QLatin1Char(' '), i + 1)) {
            if (fm.horizontalAdvance(title.left(i)) > width)
                break;
            split = i;
        }
        if (split > 0)
            return split;
        // No space was usable. At least one character goes on the first line even when the width
        // is too small for it, so the result is valid for a very narrow row.
        int n = 1;
        while (n < title.size() && fm.horizontalAdvance(title.left(n + 1)) <= width)
            ++n;
        return n;
    }
    Style m_style;
    bool m_highlighted;
    char16_t m_icon;
    std::optional<QColor> m_color;
    // rebuildMenu fills this for Entry rows, unless the profile wants entry colours as given; in
    // the other rows it stays empty.
    QList<QColor> m_grounds;
    bool m_lightSelection = false;
    bool m_chipless = false;
    bool m_hasArrow = false;
    qreal m_arrow = 0;
};

// The indented block of an open group, with its guide line.
class SubBlock : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setPen(QPen(QColor(255, 255, 255, 70), 1.5));
        // Lies within the 42 pixels of left margin that the block's layout keeps free, and stops 8
        // pixels above the foot.
        p.drawLine(QPointF(31, 4), QPointF(31, height() - 8));
    }
};

// A one-line title that asks for its whole width at its own size but takes
// what the bar leaves: when space is short it shrinks first, down to a
// floor, and only then is cut with an ellipsis.
// A centred title in the middle of the whole bar, not of the room its
// ends leave: a spacer after the bar's start as wide as its end is wider,
// as far as the title still fits beside it.
class TitleBalance : public QObject
{
public:
    // The owner is the bar's own frame, so the filter goes away together with the layout and
    // spacer it points to.
    TitleBalance(QHBoxLayout *bar, QSpacerItem *balance, QWidget *owner) : QObject(owner), m_bar(bar), m_balance(balance) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A LayoutRequest arrives when something in the bar changes its size or visibility, such
        // as the offline mark appearing, so the title is centred again without a resize.
        if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show)
            balance(static_cast<QWidget *>(watched)->width());
        // The event is passed on unfiltered; the bar's own layout still has to react to it.
        return QObject::eventFilter(watched, event);
    }

private:
    void balance(int width)
    {
        // The items before the spacer, between the two stretches (the title
        // and what goes with it), and after them.
        int lead = m_bar->contentsMargins().left(), group = 0, trail = m_bar->contentsMargins().right();
        // 0 before the first stretch, 1 between the two and 2 after the second. The two stretches
        // must stay in the bar for the widths to be sorted correctly.
        int part = 0;
        for (int i = 0; i < m_bar->count(); ++i) {
            QLayoutItem *item = m_bar->itemAt(i);
            // Left out of the sum, or the spacer's present width would count into the lead and
            // distort the next one.
            if (item == m_balance)
                continue;
            if (item->spacerItem() && m_bar->stretch(i) > 0) {
                ++part;
                continue;
            }
            // A fixed gap is "empty" to the layout but takes its room.
            const int w = item->spacerItem() ? item->spacerItem()->sizeHint().width() : item->isEmpty() ? 0 : item->sizeHint().width();
            (part == 0 ? lead : part == 1 ? group : trail) += w;
        }
        const int room = std::max(0, width - lead - group - trail);
        // With a bar of 800, a lead of 64, a group of 200 and a trail of 180, the free room is 356
        // and the spacer becomes 116, making both sides 180. At a width of 460 just 16 are free,
        // so the title sits left of the middle. An end narrower than the start asks for no spacer.
        const int wanted = std::clamp(trail - lead, 0, room);
        // Invalidating the layout posts another LayoutRequest, which comes back to this filter.
        // Stopping when nothing changed ends that circle.
        if (wanted == m_balance->sizeHint().width())
            return;
        m_balance->changeSize(wanted, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
        // Changing a spacer's size does not by itself make the layout compute again.
        m_bar->invalidate();
    }

    QHBoxLayout *m_bar;
    QSpacerItem *m_balance;
};

// Keeps the full title and its unshrunk font apart from what QLabel shows. fit() derives the drawn
// size, the line break, the tooltip and the `elided` property from those two and the present
// width, so the title can grow back when the bar widens.
class TitleLabel : public QLabel
{
public:
    using QLabel::QLabel;
    // The family and weight come from the label's current font; the size comes from the caller.
    // The floor is capped at the size itself, and a floor equal to the size switches shrinking
    // off.
    void setFullText(const QString &text, int pixelSize, int floorSize, bool mayBreak = true)
    {
        m_full = text;
        m_mayBreak = mayBreak;
        m_base = font();
        m_base.setPixelSize(pixelSize);
        m_floor = qMin(floorSize, pixelSize);
        setProperty("typeSize", pixelSize);
        // Read by the checks: a title kept at its size may be cut.
        setProperty("cutNotShrunk", !mayBreak && m_floor == pixelSize);
        // The size hint depends on the text and the base font just set, so the bar's layout has to
        // ask for it again.
        updateGeometry();
        fit();
    }
    QSize sizeHint() const override
    {
        const QFontMetrics metrics(m_base);
        // Measured with the base font rather than the fitted one. A shrunk title would otherwise
        // ask for its shrunk width and stay small in a bar that has room again.
        return {metrics.horizontalAdvance(m_full) + 2, metrics.height()};
    }
    // A minimum width of 0 lets the bar squeeze the title before anything else has to give way.
    QSize minimumSizeHint() const override { return {0, QFontMetrics(m_base).height()}; }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QLabel::resizeEvent(event);
        fit();
    }
    // Styled again (a sheet set anew), the label gets back the font it had
    // before its first styling, not the fitted one.
    void changeEvent(QEvent *event) override
    {
        // QLabel handles the change first, so the fitting starts from the font the new styling
        // leaves behind. Before setFullText there is no text and nothing to fit.
        QLabel::changeEvent(event);
        if (event->type() == QEvent::StyleChange && !m_full.isEmpty())
            fit();
    }

private:
    void fit()
    {
        // Setting the font or the text below can bring change and resize events back to this
        // method; the flag ends such nested calls at once.
        if (m_fitting)
            return;
        m_fitting = true;
        // Two pixels to spare, as the size hint asks: the eliding rounds
        // differently from the measuring.
        QFont f = m_base;
        const int room = width();
        auto fits = [&](int size) {
            f.setPixelSize(size);
            return QFontMetrics(f).horizontalAdvance(m_full) + 2 <= room;
        };
        // The largest size from the floor up to the base that fits. Text
        // grows about in proportion to its size, so the size is worked out
        // from the base's width and then checked a step at a time: every
        // size measured is a font of its own to load.
        const int base = m_base.pixelSize();
        const int advance = QFontMetrics(m_base).horizontalAdvance(m_full);
        int size = base;
        if (advance + 2 > room) {
            // With a base of 22, an advance of 300 and a room of 222, the estimate is 22 * 220 /
            // 300, so 16. It is held between the floor and one below the base, whose own size is
            // known not to fit.
            size = qBound(m_floor, int(qreal(base) * (room - 2) / qMax(1, advance)), base - 1);
            if (size > m_floor && !fits(size)) {
                // The estimate was too large: step down until the text fits or the floor is
                // reached. The other branch handles one that was too small and steps up.
                while (size > m_floor && !fits(size))
                    --size;
            } else {
                while (size < base - 1 && fits(size + 1))
                    ++size;
            }
        }
        // Too long even at the floor (a phone's width with the lost
        // connection's mark beside it): on two lines, whole, where the bar
        // has their height.
        QString lines;
        // Two lines come last, after shrinking to the floor has failed, and not for a title that
        // must stay on one line.
        if (m_mayBreak && size == m_floor && !fits(size)) {
            f.setPixelSize(m_floor);
            const QFontMetrics floor(f);
            int best = -1, longest = 0;
            for (int at = m_full.indexOf(QLatin1Char(' ')); at > 0; at = m_full.indexOf(QLatin1Char(' '), at + 1)) {
                // The wider of the two lines decides whether a break fits, so the loop looks for
                // the space where that width is smallest, which gives the most even pair.
                const int wide = qMax(floor.horizontalAdvance(m_full.left(at)), floor.horizontalAdvance(m_full.mid(at + 1)));
                if (best < 0 || wide < longest)
                    best = at, longest = wide;
            }
            // Both lines need the two spare pixels as well, and twice the line spacing must fit
            // the label's height; otherwise `lines` stays empty and the title is elided at the
            // floor size.
            if (best > 0 && longest + 2 <= room && 2 * floor.lineSpacing() <= height()) {
                lines = m_full.left(best) + QLatin1Char('\n') + m_full.mid(best + 1);
                // As large as both lines allow, up to the title's own size.
                const auto linesFit = [&](int px) {
                    f.setPixelSize(px);
                    const QFontMetrics m(f);
                    return qMax(m.horizontalAdvance(m_full.left(best)), m.horizontalAdvance(m_full.mid(best + 1))) + 2 <= room
                        && 2 * m.lineSpacing() <= height();
                };
                // The size starts from the floor here. Breaking the title may have freed enough
                // width to enlarge it again, one pixel at a time.
                while (size < base && linesFit(size + 1))
                    ++size;
            }
        }
        // The measuring helpers share `f` and leave it at the last size they tried, so the chosen
        // one has to be set again.
        f.setPixelSize(size);
        // Setting an equal font would still cost a change event and a new layout.
        if (f != font())
            setFont(f);
        // Uses the label's own metrics, which already follow the font set above. A title that fits
        // comes back from the eliding unchanged.
        const QString shown = !lines.isEmpty() ? lines : fontMetrics().elidedText(m_full, Qt::ElideRight, width());
        if (shown != text())
            setText(shown);
        // The tooltip holds the full title just when part of it is missing from the bar.
        setToolTip(shown == m_full || !lines.isEmpty() ? QString() : m_full);
        setProperty("elided", shown != m_full && lines.isEmpty());
        m_fitting = false;
    }
    QString m_full;
    // The font at the size that was asked for; fit() measures from it and does not change it.
    QFont m_base;
    int m_floor = 0;
    bool m_mayBreak = true;
    bool m_fitting = false;
};

// An empty gap that is a real widget with a name, unlike a layout spacing, so it can be found
// among the list's children.
QWidget *spacer(int height, QWidget *parent)
{
    auto *w = new QWidget(parent);
    w->setFixedHeight(height);
    w->setObjectName(QStringLiteral("menuSpacer"));
    return w;
}

QWidget *shellDivider(QWidget *parent)
{
    auto *w = new QFrame(parent);
    w->setObjectName(QStringLiteral("menuDivider"));
    w->setFixedHeight(1);
    Theme::setStyleRole(w, QStringLiteral("drawerDivider"));
    return w;
}

// The square is 22 pixels larger than the icon, so the bar's icons of 26 give buttons of 48. The
// `side` property carries the same number.
QToolButton *iconButton(char16_t glyph, const QColor &color, int size, const QString &name, const QString &tip, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setIcon(ShellIcons::icon(glyph, color, size));
    b->setIconSize(QSize(size, size));
    b->setFixedSize(size + 22, size + 22);
    b->setAutoRaise(true);
    // Keeps a click from taking the focus away from a text field on the page.
    b->setFocusPolicy(Qt::NoFocus);
    b->setCursor(Qt::PointingHandCursor);
    b->setToolTip(tip);
    b->setProperty("side", size + 22);
    Theme::setStyleRole(b, QStringLiteral("round"));
    return b;
}

// Built outside the coroutine: g++ 12 cannot keep an initializer list alive
// across a suspension in the same expression.
const CallShape kUnreadCount = CallShape::post(QStringLiteral("/institute/get_unread_count1"), 5000);

// A shell pushed over another page takes the desktop's ways back (Escape,
// Alt+Left, the mouse's back button) as its pop, what pages with a back
// arrow do: a hub opened over a list is no dead end, and every page keeps
// its look. It hears them on the window, once nothing under the pointer or
// with the focus took them; the drawer, while open, keeps its own Escape.
class BackWays : public QObject
{
public:
    // Parented to the shell, so the plain m_shell pointer cannot outlive it, and Qt drops the
    // event filter when this object is destroyed.
    explicit BackWays(DashboardShell *shell) : QObject(shell), m_shell(shell) {}
    void watch(QWidget *window)
    {
        // Called each time the shell is shown. The same window needs nothing; a shell that has
        // moved to another window stops listening on the old one first, so one press is not
        // handled from two windows.
        if (window == m_window)
            return;
        if (m_window)
            m_window->removeEventFilter(this);
        m_window = window;
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        bool back = false;
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            back = (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) || key->key() == Qt::Key_Back
                   || key->matches(QKeySequence::Back);
        } else if (event->type() == QEvent::MouseButtonPress) {
            back = static_cast<QMouseEvent *>(event)->button() == Qt::BackButton;
        }
        // A hidden shell must not react to keys of the window it once shared, and an open drawer
        // is closed by its own scrim instead.
        if (!back || !m_shell->isVisible() || m_shell->isDrawerOpen())
            return false;
        Navigator *nav = Navigator::of(m_shell);
        // With pages stacked, several shells may listen on the same window. The test lets just the
        // top one answer, and not when it is the bottom page, which has nothing to go back to.
        // False passes the event on.
        if (!nav || nav->top() != m_shell || nav->depth() < 2)
            return false;
        nav->pop();
        // Consumed, so the window does not act on the same key or button a second time.
        return true;
    }

private:
    DashboardShell *m_shell;
    QPointer<QWidget> m_window;
};

} // namespace

// ---------------------------------------------------------------------------

DashboardShell::DashboardShell(BusinessKind kind, SignedInUser user, QWidget *parent)
    : DashboardShell(ShellProfile::of(kind), std::move(user), parent)
{
}

// Builds the parts from top to bottom, then fills them. The profile must be set first, because
// each builder reads it.
DashboardShell::DashboardShell(ShellProfile profile, SignedInUser user, QWidget *parent)
    : QWidget(parent)
    , m_profile(std::move(profile))
    , m_user(std::move(user))
    , m_calls(this)
{
    setObjectName(QStringLiteral("dashboardShell"));
    // The profile gives the groups that start open; from here on the set belongs to this shell,
    // and toggleGroup changes it.
    m_openGroups = m_profile.openGroups;
    FailureTexts texts;
    texts.sessionExpired = m_profile.sessionExpiredText;
    texts.forbiddenMeansSessionLoss = m_profile.forbiddenEndsSession;
    m_calls.setTexts(texts);
    // A refused session ends with the kind's words; nothing of it stays.
    m_calls.setSessionLostHandler([this](const Failure &, const QJsonObject &) { showErrorMessage(m_profile.sessionExpiredText); });
    // Fills the page with its tint from the palette, which also lets paintPageGroundAlone find
    // that colour.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Tokens::pageTint);
    setPalette(pal);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    buildAppBar(outer);

    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("shellContent"));
    m_contentLayout = new QVBoxLayout(m_content);
    m_contentLayout->setContentsMargins(0, 0, 0, 0);
    m_contentLayout->setSpacing(0);
    // The bar has a fixed height, so this stretch gives the content the remaining height.
    outer->addWidget(m_content, 1);

    // The offline banner: first in the content column while offline.
    m_banner = new QWidget(m_content);
    m_banner->setObjectName(QStringLiteral("noInternetBanner"));
    auto *bannerOuter = new QVBoxLayout(m_banner);
    bannerOuter->setContentsMargins(16, 16, 16, 16);
    // Its box is made when the banner first shows (buildOfflineBanner).
    m_banner->hide();
    // A banner at the foot joins no layout: placeOverlays sets its geometry by hand. The others go
    // into the column ahead of the body, which setBody appends later.
    if (m_profile.offlineBannerAtFoot)
        bannerOuter->setContentsMargins(0, 0, 0, 0); // placed with the overlays
    else
        m_contentLayout->addWidget(m_banner);

    // A child of the content outside its layout, so it floats over the body. It has no position
    // until placeOverlays runs, and setBody raises it above a new body.
    m_fab = new QToolButton(m_content);
    m_fab->setObjectName(QStringLiteral("floatingSearchButton"));
    const int fabIcon = m_profile.fabSmall ? 22 : 26;
    m_fab->setIcon(ShellIcons::icon(ShellIcons::Search, Qt::white, fabIcon));
    m_fab->setIconSize(QSize(fabIcon, fabIcon));
    m_fab->setFixedSize(m_profile.fabSmall ? QSize(40, 40) : QSize(56, 56));
    m_fab->setCursor(Qt::PointingHandCursor);
    m_fab->setFocusPolicy(Qt::NoFocus);
    m_fab->setToolTip(QStringLiteral("Global Search"));
    Theme::setBrand(m_fab, m_profile.kind);
    if (m_profile.fabColor.isValid()) {
        // A gradient wins over the small look when the profile asks for both; the size set above
        // stays small all the same.
        const bool gradient = m_profile.fabGradientTo.isValid();
        Theme::setStyleRole(m_fab, gradient        ? QStringLiteral("fabGradient")
                                   : m_profile.fabSmall ? QStringLiteral("fabSmall")
                                                        : QStringLiteral("fabOwn"));
        Theme::setRoleColors(m_fab, m_profile.fabColor, m_profile.fabColor.lighter(130), m_profile.fabGradientTo);
    } else {
        Theme::setStyleRole(m_fab, QStringLiteral("fab"));
    }
    connect(m_fab, &QToolButton::clicked, this, &DashboardShell::openGlobalSearch);

    // Comes after the widgets are built: refreshOfflineMarks touches the banner, the mark and the
    // title, and for a banner at the foot the floating button too. refreshHeader returns at once
    // here, since the name label is made with the drawer.
    makeLogo();
    refreshHeader();
    refreshBadge();
    refreshOfflineMarks();
}

DashboardShell::~DashboardShell() = default;

// Fills the bar from left to right, and the order counts elsewhere: showBarPlaceholder hides what
// stands from the search button on, and TitleBalance tells the bar's parts by the stretches on
// both sides of the title.
void DashboardShell::buildAppBar(QVBoxLayout *outer)
{
    m_appBar = new QFrame(this);
    m_appBar->setObjectName(QStringLiteral("shellAppBar"));
    m_appBar->setFixedHeight(kAppBarHeight);
    if (m_profile.glassAppBar) {
        QColor hairline = m_profile.barColor();
        hairline.setAlphaF(0.07);
        Theme::setStyleRole(m_appBar, QStringLiteral("glassAppBar"));
        Theme::setRoleColors(m_appBar, Qt::white, {}, hairline);
    } else if (m_profile.appBarFill.isValid()) {
        Theme::setStyleRole(m_appBar, QStringLiteral("filledAppBar"));
        Theme::setRoleColors(m_appBar, m_profile.appBarFill);
    } else {
        Theme::setStyleRole(m_appBar, QStringLiteral("appBar"));
    }
    auto *bar = new QHBoxLayout(m_appBar);
    bar->setContentsMargins(8, 0, 8, 0);
    bar->setSpacing(0);

    if (m_profile.backBeforeMenu) {
        QToolButton *back = iconButton(0xe5c4, m_profile.barColor(), 26, QStringLiteral("shellBack"), QStringLiteral("Back"), m_appBar); // arrow back
        connect(back, &QToolButton::clicked, this, [this] {
            // Checked at the click rather than when built, since the depth of the stack can
            // change. On the bottom page, or under another one, the button does nothing.
            if (Navigator *nav = Navigator::of(this); nav && nav->top() == this && nav->depth() > 1)
                nav->pop();
        });
        bar->addWidget(back);
    }
    m_menuButton = iconButton(ShellIcons::Menu, m_profile.barColor(), 26, QStringLiteral("menuButton"), QStringLiteral("Menu"), m_appBar);
    connect(m_menuButton, &QToolButton::clicked, this, &DashboardShell::openDrawer);
    bar->addWidget(m_menuButton);
    bar->addSpacing(8);
    if (m_profile.centredTitle && m_profile.titleOnBarMiddle) {
        // Starts at width 0; TitleBalance gives it its width when the bar is first shown or laid
        // out. It has to stand before the first stretch, so that it adds to the lead.
        auto *balance = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
        bar->addItem(balance);
        bar->addStretch(1);
        m_appBar->installEventFilter(new TitleBalance(bar, balance, m_appBar));
    } else if (m_profile.centredTitle) {
        // Together with the stretch after the offline mark this centres the title in the room
        // between the buttons, not in the whole bar.
        bar->addStretch(1);
    }

    if (m_profile.titleTile) {
        const QColor mark = m_profile.appBarFill.isValid() ? m_profile.appBarFill : m_profile.dark;
        // A small white rounded tile (a strip's white) holding the mark.
        auto *tile = new QLabel(m_appBar);
        tile->setObjectName(QStringLiteral("titleTile"));
        tile->setFixedSize(34, 34);
        tile->setAlignment(Qt::AlignCenter);
        tile->setAttribute(Qt::WA_StyledBackground);
        // Drawn for the screen's pixel ratio, so the mark stays sharp on dense displays.
        tile->setPixmap(Icons::pixmap(MaterialIcon(m_profile.titleTile), mark, 20, devicePixelRatioF()));
        tile->setProperty("markColor", mark);
        Theme::setStyleRole(tile, QStringLiteral("productStrip"));
        bar->addWidget(tile);
        bar->addSpacing(10);
    }
    // Must be a TitleLabel: refreshTitle casts m_title to it without a check.
    m_title = new TitleLabel(m_appBar);
    m_title->setObjectName(QStringLiteral("shellTitle"));
    Theme::setText(m_title, {qreal(m_profile.titleSize), m_profile.titleWeight}, m_profile.barColor());
    bar->addWidget(m_title);
    m_offlineIcon = new QLabel(m_appBar);
    m_offlineIcon->setObjectName(QStringLiteral("offlineIcon"));
    // Its gap to the title goes with it while it is hidden.
    m_offlineIcon->setContentsMargins(8, 0, 0, 0);
    m_offlineIcon->setToolTip(QStringLiteral("No internet connection"));
    bar->addWidget(m_offlineIcon);
    bar->addStretch(1);

    m_searchButton = iconButton(ShellIcons::Search, m_profile.barColor(), 26, QStringLiteral("searchButton"),
                                m_profile.barTips ? QStringLiteral("Global Search") : QString(), m_appBar);
    connect(m_searchButton, &QToolButton::clicked, this, &DashboardShell::openGlobalSearch);
    bar->addWidget(m_searchButton);
    bar->addSpacing(4);
    // An empty row for the moment; addAppBarAction fills it, which puts those actions between the
    // search and the bell.
    m_actions = new QHBoxLayout;
    m_actions->setSpacing(4);
    bar->addLayout(m_actions);
    bar->addSpacing(8);

    // The bell block: the bell with 12 pixels on its right, the badge over it.
    auto *bellBlock = new QWidget(m_appBar);
    bellBlock->setObjectName(QStringLiteral("bellBlock"));
    bellBlock->setFixedSize(48 + 12, 48);
    m_bellButton = iconButton(ShellIcons::BellOutline, m_profile.barColor(), 26, QStringLiteral("bellButton"),
                              m_profile.barTips ? QStringLiteral("Notifications") : QString(), bellBlock);
    m_bellButton->move(0, 0);
    connect(m_bellButton, &QToolButton::clicked, this, &DashboardShell::navigateToNotification);
    // Not in a layout. refreshBadge moves it over the bell, and it stays hidden until a count
    // above zero arrives.
    m_badge = new QLabel(bellBlock);
    m_badge->setObjectName(QStringLiteral("unreadBadge"));
    styleCountBadge(m_badge);
    bar->addWidget(bellBlock);
    outer->addWidget(m_appBar);
}

// Moves the banner from the shell's column into one of the page's, at `index`. Nothing happens
// when the profile has no banner text or keeps the banner at the foot.
void DashboardShell::placeOfflineBanner(QBoxLayout *column, int index)
{
    if (m_profile.offlineBanner.isEmpty() || m_profile.offlineBannerAtFoot)
        return;
    m_contentLayout->removeWidget(m_banner);
    m_banner->layout()->setContentsMargins(0, 0, 0, 0);
    // Built even while online: the banner must have its contents before its room is kept, or there
    // would be no height to keep.
    if (m_banner->layout()->isEmpty())
        buildOfflineBanner();
    keepRoomWhenHidden(m_banner);
    column->insertWidget(index, m_banner);
}

// Lets the banner float over the head of the page instead of taking a place in the column. It
// shares the two conditions of placeOfflineBanner and is not shown by that method afterwards.
void DashboardShell::placeOfflineBannerOverTop(QBoxLayout *column, int topRoom, bool bareGround)
{
    if (m_profile.offlineBanner.isEmpty() || m_profile.offlineBannerAtFoot)
        return;
    m_contentLayout->removeWidget(m_banner);
    // Ending on whole lines of the page's head, on the page's own ground;
    // the head it covers is reached by scrolling up.
    floatOverPageTop(m_banner, column, m_profile.offlineBannerFill.isValid(), true, &GlassBackground::paintUnder, topRoom);
    // No strip of a card in the room above the box, nor a card's bare foot under it.
    if (auto *stack = dynamic_cast<OverTopStack *>(m_banner->parentWidget()); stack && bareGround)
        stack->setBareGround(&paintPageGroundAlone);
    // An editor closed over the page: it reloads what it shows. (A refresh
    // asked for from the page keeps the room: its button stays under the pointer.)
    connect(this, &DashboardShell::accountReloadRequested, KeptTopRoom::under(m_banner, column), &KeptTopRoom::letGo);
    m_banner->layout()->setContentsMargins(0, 0, 0, 0);
    // Set before the box can be built below, because buildOfflineBanner reads it to choose a tint
    // that hides the words underneath.
    m_bannerOverPage = true;
    m_banner->setVisible(!m_connected);
    if (!m_connected && m_banner->layout()->isEmpty())
        buildOfflineBanner();
}

// Makes the icon and the text in one of three looks: a filled band, a tint of the profile's ink,
// or the standard box. It adds a box without removing one, so callers check that the banner's
// layout is empty first.
void DashboardShell::buildOfflineBanner()
{
    auto *bannerOuter = static_cast<QVBoxLayout *>(m_banner->layout());
    auto *box = new QFrame(m_banner);
    box->setObjectName(QStringLiteral("noInternetBox"));
    const QColor bannerInk = m_profile.offlineBannerFill.isValid() ? QColor(Qt::white)
                             : m_profile.offlineBannerInk.isValid() ? m_profile.offlineBannerInk
                                                                    : Tokens::errorDark;
    if (m_profile.offlineBannerFill.isValid()) {
        // A band across the page, edge to edge under the bar.
        bannerOuter->setContentsMargins(0, 0, 0, 0);
        Theme::setStyleRole(box, QStringLiteral("noticeBox"));
        Theme::setRoleColors(box, m_profile.offlineBannerFill, {}, m_profile.offlineBannerFill);
    } else if (m_profile.offlineBannerInk.isValid()) {
        QColor fill = bannerInk, edge = bannerInk;
        fill.setAlphaF(0.10);
        edge.setAlphaF(0.35);
        if (m_bannerOverPage) {
            // Over the page's own words: the same tint, laid on white.
            const auto onWhite = [](const QColor &c) {
                const double a = c.alphaF();
                // Turns a translucent colour into the opaque one it would give on white. For an
                // alpha of 0.10 a channel of 0.8 becomes 0.9 + 0.08 = 0.98.
                return QColor::fromRgbF(1 - a + a * c.redF(), 1 - a + a * c.greenF(), 1 - a + a * c.blueF());
            };
            fill = onWhite(fill);
            edge = onWhite(edge);
        }
        Theme::setStyleRole(box, QStringLiteral("noticeBox"));
        Theme::setRoleColors(box, fill, {}, edge);
    } else {
        Theme::setStyleRole(box, QStringLiteral("offlineBox"));
    }
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(12);
    auto *bannerIcon = new QLabel(box);
    bannerIcon->setPixmap(ShellIcons::pixmap(ShellIcons::WifiOff, bannerInk, 20, devicePixelRatioF()));
    auto *bannerText = new QLabel(m_profile.offlineBanner, box);
    bannerText->setObjectName(QStringLiteral("noInternetText"));
    // Wrapping makes the banner's height depend on its width, which is why placeOverlays asks for
    // the height at the content's width.
    bannerText->setWordWrap(true);
    Theme::setText(bannerText, Tokens::Type::label, bannerInk);
    row->addWidget(bannerIcon);
    row->addWidget(bannerText, 1);
    bannerOuter->addWidget(box);
}

// The drawer's logo is made with the page, hidden until the drawer is: it
// fetches the company's picture, which the page may show elsewhere too.
void DashboardShell::makeLogo()
{
    m_logoSlot = ShellParts::createCompanyLogo(m_profile, m_user, this);
    // A kind may have no logo; the drawer's header then simply leaves that place out.
    if (!m_logoSlot)
        return;
    // It is a child of the shell without a layout until buildDrawer adopts it, so while visible it
    // would lie in the shell's corner.
    m_logoSlot->hide();
    // A name the logo has given itself is kept.
    m_logoSlot->setObjectName(m_logoSlot->objectName().isEmpty() ? QStringLiteral("companyLogo") : m_logoSlot->objectName());
    // The logo tells of a new path through its own signal, where it has one.
    if (m_logoSlot->metaObject()->indexOfSignal("logoChanged(QString)") >= 0)
        connect(m_logoSlot, SIGNAL(logoChanged(QString)), this, SIGNAL(logoChanged(QString)));
}

// Makes the scrim, the panel, the header, the search and an empty menu area, all hidden.
// rebuildMenu calls it once, when there is no drawer yet, and then puts the rows in.
void DashboardShell::buildDrawer()
{
    auto *scrim = new Scrim(this);
    scrim->setObjectName(QStringLiteral("drawer"));
    m_drawer = scrim;
    connect(scrim, &Scrim::dismissed, this, &DashboardShell::closeDrawer);
    ChoosingNext::whileShown(scrim);

    // A child of the scrim, so that the drawer hides and shows as one and the scrim can tell a
    // press on the panel from one beside it.
    m_panel = new DrawerPanel(m_profile, m_drawer);
    m_panel->setObjectName(QStringLiteral("sidebar"));
    auto *col = new QVBoxLayout(m_panel);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);

    auto *header = new QWidget(m_panel);
    header->setObjectName(QStringLiteral("sidebarHeader"));
    header->setFixedHeight(m_profile.drawerHeaderHeight);
    auto *hl = new QVBoxLayout(header);
    hl->setContentsMargins(20, 20, 20, 14);
    hl->setSpacing(0);
    hl->addStretch(1);
    if (m_logoSlot) {
        // Changing the parent hides a widget, and the logo was hidden anyway, so it is shown
        // explicitly once it is in place.
        m_logoSlot->setParent(header);
        hl->addWidget(m_logoSlot, 0, Qt::AlignHCenter);
        m_logoSlot->show();
    }
    hl->addSpacing(10);
    auto *hi = new QLabel(QStringLiteral("Hi there!"), header);
    hi->setObjectName(QStringLiteral("sidebarGreeting"));
    hi->setAlignment(Qt::AlignCenter);
    Theme::setText(hi, Tokens::Type::bodySmall, Tokens::Shell::onBrand);
    hl->addWidget(hi);
    m_name = new QLabel(header);
    m_name->setObjectName(QStringLiteral("sidebarUserName"));
    m_name->setAlignment(Qt::AlignCenter);
    Theme::setText(m_name, Tokens::Type::titleSmall, Qt::white);
    hl->addWidget(m_name);
    hl->addSpacing(3);
    m_email = new QLabel(header);
    m_email->setObjectName(QStringLiteral("sidebarUserEmail"));
    m_email->setAlignment(Qt::AlignCenter);
    Theme::setText(m_email, Tokens::Type::caption, Tokens::Shell::onBrandQuiet);
    hl->addWidget(m_email);
    hl->addStretch(1);
    col->addWidget(header);

    // The menu search.
    auto *searchWrap = new QWidget(m_panel);
    auto *sw = new QVBoxLayout(searchWrap);
    sw->setContentsMargins(14, 14, 14, 8);
    SearchField::Look look;
    look.role = QStringLiteral("drawerSearch");
    look.iconColor = Tokens::Shell::onBrandIcon;
    look.clearColor = Qt::white;
    look.textColor = Qt::white;
    look.placeholderColor = Tokens::Shell::onBrandHint;
    look.minimumHeight = 42;
    auto *search = new SearchField(look, {.placeholder = QStringLiteral("Search menu items...")}, searchWrap);
    m_search = search;
    m_search->setObjectName(QStringLiteral("sidebarSearch"));
    search->clearAction()->setObjectName(QStringLiteral("sidebarSearchClear"));
    // The search field stands outside the scrolled list, so it keeps its focus and text while each
    // change of the query replaces the rows below it.
    connect(search, &SearchField::queryChanged, this, [this](const QString &text) {
        m_query = text.toLower(); // kept as typed, only lower-cased
        rebuildMenu();
    });
    sw->addWidget(m_search);
    col->addWidget(searchWrap);

    m_menuArea = new QScrollArea(m_panel);
    m_menuArea->setObjectName(QStringLiteral("sidebarMenu"));
    // Makes the list as wide as the area, which the rows need in order to wrap their titles.
    m_menuArea->setWidgetResizable(true);
    m_menuArea->setFrameShape(QFrame::NoFrame);
    m_menuArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Theme::setStyleRole(m_menuArea, QStringLiteral("drawerMenu"));
    // The viewport must not fill itself, or it would cover the panel's gradient.
    m_menuArea->viewport()->setAutoFillBackground(false);
    col->addWidget(m_menuArea, 1);
    col->addSpacing(14);

    m_drawer->hide();
    // The name and email labels exist from here on; the constructor's earlier call had nothing to
    // fill.
    refreshHeader();
}

// Builds a completely new list from the profile's menu, the query and the open groups, then swaps
// it in. `animatedGroup` names the group just toggled; its arrow and block move from the old state
// to the new, while the others appear in their final state.
void DashboardShell::rebuildMenu(const QString &animatedGroup)
{
    if (!m_drawer)
        buildDrawer();
    // Read before the list is replaced, so that toggling a group far down can return to the same
    // place.
    const int scroll = m_menuArea->verticalScrollBar()->value();
    auto *menu = new QWidget;
    menu->setObjectName(QStringLiteral("sidebarMenuList"));
    menu->setAttribute(Qt::WA_NoSystemBackground);
    auto *list = new QVBoxLayout(menu);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(0);

    const auto rows = ShellMenu::arrange(m_profile.menu, m_query, m_openGroups, m_profile.logoutSeparator);
    for (int i = 0; i < rows.size(); ++i) {
        const MenuRow &row = rows[i];
        if (row.kind == MenuRow::Kind::SubEntry)
            continue; // placed with their group header
        if (row.kind == MenuRow::Kind::GroupHeader) {
            QList<const MenuEntry *> subs;
            // Sub-entries follow their header directly in `rows`, so the run ends at the first row
            // of another kind.
            for (int j = i + 1; j < rows.size() && rows[j].kind == MenuRow::Kind::SubEntry; ++j)
                subs.append(rows[j].entry);
            const MenuEntry &e = *row.entry;
            // During a search the rows are laid out at once, without movement.
            const bool animate = e.groupId == animatedGroup && m_query.isEmpty();
            const bool animated = m_profile.groupStyle == GroupStyle::Animated;
            // In the animated style an open group's header is drawn as selected; in the inline
            // style the arrow alone tells that it is open.
            auto *header = new NavRowButton(e, NavRowButton::Style::Header, animated && row.open, menu);
            header->setProperty("group", row.open);
            const int ms = animated ? 220 : 200;
            if (animate) {
                auto *turn = new QVariantAnimation(header);
                // An opening group turns its arrow from 0 (down) to 180 (up), a closing one the
                // other way.
                turn->setStartValue(row.open ? 0.0 : 180.0);
                turn->setEndValue(row.open ? 180.0 : 0.0);
                turn->setDuration(Timing::scaled(ms));
                turn->setEasingCurve(QEasingCurve::InOutCubic);
                // Both the animation and the connection belong to the header, so a rebuild in the
                // middle of a turn ends them along with it.
                connect(turn, &QVariantAnimation::valueChanged, header, [header](const QVariant &v) { header->setArrow(v.toReal()); });
                // Shows the old state until the first step, and already reserves the arrow's room
                // beside the title.
                header->setArrow(row.open ? 0.0 : 180.0);
                turn->start(QAbstractAnimation::DeleteWhenStopped);
            } else {
                header->setArrow(row.open ? 180.0 : 0.0);
            }
            // Copied because `rows` is local to this call, while the click comes later.
            const QString id = e.groupId;
            connect(header, &QAbstractButton::clicked, this, [this, id] { toggleGroup(id); });
            list->addWidget(header);

            if (!animated) {
                // Inline sub-entries go straight into the list and appear at once; of this style
                // just the header's arrow is animated.
                for (const MenuEntry *sub : subs) {
                    auto *b = new NavRowButton(*sub, NavRowButton::Style::InlineSub, false, menu);
                    // The click handler outlives this call, so it holds the entry by value rather
                    // than the pointer from the arranged rows.
                    const MenuEntry copy = *sub;
                    connect(b, &QAbstractButton::clicked, this, [this, copy] { activate(copy); });
                    list->addWidget(b);
                }
                continue;
            }
            // Closing: the block shrinks away with the group's sub-entries.
            if (!row.open && animate)
                for (const MenuEntry &c : e.children)
                    subs.append(&c);
            // A closed group that is not just closing has nothing to show, so no empty block is
            // added with its margin and guide line.
            if (subs.isEmpty())
                continue;
            auto *block = new SubBlock(menu);
            block->setObjectName(QStringLiteral("subNavBlock"));
            auto *bl = new QVBoxLayout(block);
            bl->setContentsMargins(42, 0, 12, 4);
            bl->setSpacing(0);
            for (const MenuEntry *sub : subs) {
                auto *b = new NavRowButton(*sub, NavRowButton::Style::Sub, false, block);
                const MenuEntry copy = *sub;
                connect(b, &QAbstractButton::clicked, this, [this, copy] { activate(copy); });
                bl->addWidget(b);
            }
            list->addWidget(block);
            if (animate) {
                // The height the block has when fully open, margins included: three sub-entries of
                // 38 and the foot margin of 4 make 118.
                const int full = bl->sizeHint().height();
                auto *grow = new QPropertyAnimation(block, "maximumHeight", block);
                grow->setStartValue(row.open ? 0 : full);
                grow->setEndValue(row.open ? full : 0);
                grow->setDuration(Timing::scaled(ms));
                grow->setEasingCurve(QEasingCurve::InOutCubic);
                // Set before the animation's first step, so an opening block does not flash at
                // full height.
                block->setMaximumHeight(row.open ? 0 : full);
                // At height 0 a closed block is hidden as well, which takes it out of the layout
                // until the next rebuild leaves it out.
                if (!row.open)
                    connect(grow, &QPropertyAnimation::finished, block, &QWidget::hide);
                grow->start(QAbstractAnimation::DeleteWhenStopped);
            }
            continue;
        }
        switch (row.kind) {
        case MenuRow::Kind::Entry: {
            auto *b = new NavRowButton(*row.entry, NavRowButton::Style::Entry, row.entry->selected, menu);
            // Both ends of the drawer's gradient are given, so a coloured entry is judged readable
            // wherever in the panel it scrolls to.
            if (!m_profile.entryColorsAsGiven)
                b->setGrounds({m_profile.gradientTop, m_profile.gradientBottom});
            b->setLightSelection(m_profile.lightSelection);
            b->setChipless(m_profile.entryColorsChipless);
            const MenuEntry copy = *row.entry;
            connect(b, &QAbstractButton::clicked, this, [this, copy] { activate(copy); });
            list->addWidget(b);
            break;
        }
        case MenuRow::Kind::Spacer: list->addWidget(spacer(10, menu)); break;
        case MenuRow::Kind::Divider: list->addWidget(shellDivider(menu)); break;
        case MenuRow::Kind::NoResults: {
            auto *box = new QWidget(menu);
            box->setObjectName(QStringLiteral("menuNoResults"));
            auto *bl = new QVBoxLayout(box);
            bl->setContentsMargins(32, 32, 32, 32);
            bl->setSpacing(12);
            auto *icon = new QLabel(box);
            icon->setPixmap(ShellIcons::pixmap(ShellIcons::SearchOff, Tokens::Shell::onBrandMuted, 48, devicePixelRatioF()));
            icon->setAlignment(Qt::AlignCenter);
            auto *text = new QLabel(row.text, box);
            text->setObjectName(QStringLiteral("menuNoResultsText"));
            text->setAlignment(Qt::AlignCenter);
            text->setWordWrap(true);
            Theme::setText(text, Tokens::Type::bodySmall, Tokens::Shell::onBrand);
            bl->addWidget(icon);
            bl->addWidget(text);
            list->addWidget(box);
            break;
        }
        default: break;
        }
    }
    // Keeps a short menu at the top instead of spreading its rows over the area's height.
    list->addStretch(1);
    m_menuArea->setWidget(menu); // deletes the previous list
    m_menu = menu;
    m_menuArea->verticalScrollBar()->setValue(scroll);
}

// ---------------------------------------------------------------------------
// Drawer

// The drawer and its menu are made when it first opens: most pages are
// left without opening it, and each of its widgets takes its styles' room
// under the sheet. Its logo, made with the page, moves into its head.
void DashboardShell::openDrawer()
{
    // Later openings reuse the list, so the open groups and the typed query are still there.
    if (!m_menu)
        rebuildMenu();
    // The drawer is in no layout, and one just made has not been sized yet.
    placeOverlays();
    m_drawer->show();
    m_drawer->raise();
    // A logout dialog that is open must stay above the drawer that was just raised.
    if (m_dialog)
        m_dialog->raise();
    // Gives the scrim the key presses, so that Escape closes the drawer.
    m_drawer->setFocus();
}

void DashboardShell::closeDrawer()
{
    // Hidden, not destroyed; before the first opening there is no drawer to hide.
    if (m_drawer)
        m_drawer->hide();
}

bool DashboardShell::isDrawerOpen() const { return m_drawer && m_drawer->isVisible(); }

void DashboardShell::toggleGroup(const QString &groupId)
{
    // `remove` reports whether the group was open. If it was not, it is inserted, so one call
    // flips either state.
    if (!m_openGroups.remove(groupId))
        m_openGroups.insert(groupId);
    rebuildMenu(groupId);
}

// Carries out a menu entry's action. The drawer is dealt with before navigating, because Replace
// and ResetTo may take this page away.
void DashboardShell::activate(const MenuEntry &entry)
{
    // Some hubs open a page over the hub with the drawer left open.
    const auto leaveDrawer = [this, &entry] {
        if (!entry.keepsDrawer)
            closeDrawer();
    };
    switch (entry.action) {
    case MenuAction::CloseDrawer:
        closeDrawer();
        if (!entry.note.isEmpty())
            SnackBar::show(this, entry.note, {QColor(0x32, 0x32, 0x32), 1000});
        return;
    case MenuAction::ClosePage:
        closeDrawer();
        // The same guard as the back button: the page is popped when it is on top and has another
        // one beneath it.
        if (Navigator *nav = Navigator::of(this); nav && nav->top() == this && nav->depth() > 1)
            nav->pop();
        return;
    case MenuAction::ToggleGroup:
        toggleGroup(entry.groupId);
        return;
    case MenuAction::Open: {
        leaveDrawer();
        // A route takes precedence over a screen name. Just the screen path passes on
        // `reloadOnReturn`.
        QWidget *page = !entry.route.isEmpty() ? ScreenCatalogue::openRoute(this, entry.route, args())
                                               : openScreen(entry.screen, entry.reloadOnReturn);
        // Nothing was opened, so there is no page to watch or announce.
        if (!page)
            return;
        // The page may change what counts as unread, so the count is asked for again once it has
        // closed.
        if (entry.reloadsBadge)
            whenClosed(page, [this] { loadUnreadCount(); });
        pageOpened(page);
        return;
    }
    case MenuAction::Replace:
        leaveDrawer();
        ScreenCatalogue::replace(this, entry.screen, args());
        return;
    case MenuAction::ResetTo:
        leaveDrawer();
        ScreenCatalogue::resetTo(this, entry.screen, args());
        return;
    case MenuAction::AppUpdate:
        leaveDrawer();
        // Some kinds cannot open the update page without an id; the message stands in for the
        // page.
        if (m_profile.appUpdateNeedsUserId && m_user.userId.isEmpty()) {
            showErrorMessage(QStringLiteral("User ID not available"));
            return;
        }
        openScreen(entry.screen, false);
        return;
    case MenuAction::Logout:
        leaveDrawer();
        askLogout();
        return;
    }
}

// Opens a screen with this shell's arguments and returns it, or null when it could not be opened.
// With `reloadOnReturn` the shell announces, once that screen has closed, that account data should
// be read again.
QWidget *DashboardShell::openScreen(const QString &screenName, bool reloadOnReturn)
{
    QWidget *page = ScreenCatalogue::open(this, screenName, args());
    if (page && reloadOnReturn)
        whenClosed(page, [this] { emit accountReloadRequested(); });
    return page;
}

// Runs `then` once, after `page` has left the navigator's stack. Without a navigator it returns
// without arranging anything, so `then` does not run.
void DashboardShell::whenClosed(QWidget *page, std::function<void()> then)
{
    Navigator *nav = Navigator::of(this);
    if (!nav)
        return;
    QPointer<QWidget> watched(page);
    // The handler must cut its own connection, whose handle exists only after connect() returns.
    // The shared pointer lets the lambda be made first and find the handle later.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(nav, &Navigator::topChanged, this, [nav, watched, connection, then] {
        // The top also changes when another page covers this one. While the page is still in the
        // stack the wait goes on; a destroyed page leaves the pointer null and counts as closed.
        if (watched && nav->pages().contains(watched.data()))
            return;
        // Cut before calling `then`, so that a page change caused by `then` cannot run it a second
        // time.
        QObject::disconnect(*connection);
        then();
    });
}

// ---------------------------------------------------------------------------
// Header, body, app bar

void DashboardShell::setUser(const SignedInUser &user)
{
    m_user = user;
    refreshHeader();
}

void DashboardShell::setTitle(const QString &title)
{
    // Stored in the profile because resizing and connectivity changes fit the title again from
    // there.
    m_profile.title = title;
    refreshTitle();
}

void DashboardShell::refreshTitle()
{
    // Smaller on a narrow window; where the bar still leaves too little it
    // shrinks further, to about two thirds, before it is cut.
    const int size = window()->width() < 600 ? m_profile.compactTitleSize : m_profile.titleSize;
    // Beside the lost connection's mark too: the title shrinks to stay
    // whole rather than lose its last words, unless its page keeps it at
    // its size on one line.
    const bool kept = m_profile.titleCutNotShrunk;
    // A size of 20 may shrink to 13; at 15 two thirds would be 10, so the floor of 11 holds. A
    // title kept at its size gets that size as its floor and may not break into two lines.
    static_cast<TitleLabel *>(m_title)->setFullText(m_profile.title, size, kept ? size : qMax(11, size * 2 / 3), !kept);
}

void DashboardShell::refreshHeader()
{
    if (!m_name)
        return; // made with the drawer
    const QString name = m_user.name.isEmpty() ? QStringLiteral("User") : m_user.name;
    const QString email = m_user.email.isEmpty() ? QStringLiteral("user@example.com") : m_user.email;
    // The drawer's width less the header's side margins of 20 each.
    const int width = kDrawerWidth - 40;
    m_name->setText(m_name->fontMetrics().elidedText(name, Qt::ElideRight, width));
    // The tooltip carries the whole name, since the label may show it cut.
    m_name->setToolTip(name);
    m_email->setText(m_email->fontMetrics().elidedText(email, Qt::ElideRight, width));
    m_email->setToolTip(email);
}

void DashboardShell::setBody(QWidget *body)
{
    // Deleted later, not at once, because the call may come from a handler inside the old body.
    if (m_body)
        m_body->deleteLater();
    m_body = body;
    // Null is allowed and leaves the shell without a body.
    if (body) {
        body->setParent(m_content);
        m_contentLayout->addWidget(body, 1);
        // Changing the parent hides a widget, so the body has to be shown again.
        body->show();
    }
    // The new body is a younger sibling and would otherwise cover the floating button.
    m_fab->raise();
}

void DashboardShell::addAppBarAction(QWidget *action)
{
    action->setParent(m_appBar);
    m_actions->addWidget(action);
}

void DashboardShell::setChromeShown(bool shown)
{
    m_appBar->setVisible(shown);
    m_fab->setVisible(shown);
    // Showing or hiding the bar changes the content's height, on which the floating button's place
    // depends.
    if (shown)
        placeOverlays();
}

void DashboardShell::showBarPlaceholder(bool on, QWidget *standIn)
{
    auto *bar = static_cast<QHBoxLayout *>(m_appBar->layout());
    if (standIn && standIn->parentWidget() != m_appBar) {
        standIn->setParent(m_appBar);
        bar->addWidget(standIn);
    }
    if (standIn)
        standIn->setVisible(on);
    if (!on) {
        // Empties the list while reading it, so the next swap starts afresh. The guarded pointers
        // skip widgets that were deleted in the meantime.
        for (const QPointer<QWidget> &w : std::exchange(m_hiddenForPlaceholder, {}))
            if (w)
                w->show();
        return;
    }
    // Already swapped: the first list stands until `on` is false.
    if (!m_hiddenForPlaceholder.isEmpty())
        return;
    QList<QWidget *> buttons;
    // The actions live in a nested layout, which the walk over the bar below sees as an item
    // without a widget, so they are collected here.
    for (int i = 0; i < m_actions->count(); ++i)
        if (QWidget *w = m_actions->itemAt(i)->widget())
            buttons << w;
    // From the search on, every widget of the bar but the stand-in.
    bool past = false;
    for (int i = 0; i < bar->count(); ++i) {
        QWidget *w = bar->itemAt(i)->widget();
        past = past || w == m_searchButton;
        if (past && w && w != standIn)
            buttons << w;
    }
    buttons << m_fab;
    for (QWidget *w : std::as_const(buttons))
        if (!w->isHidden()) {
            m_hiddenForPlaceholder << w;
            w->hide();
        }
}

void DashboardShell::setFloatingAction(MaterialIcon icon, const QString &name, const QString &tip, std::function<void()> action)
{
    // Without this a click would open the search as well as run the new action.
    disconnect(m_fab, &QToolButton::clicked, this, &DashboardShell::openGlobalSearch);
    m_fab->setObjectName(name);
    m_fab->setToolTip(tip);
    m_fab->setIcon(Icons::icon(icon, Qt::white, 26));
    // The shell is the connection's context, so the action is not called once the shell is gone.
    connect(m_fab, &QToolButton::clicked, this, std::move(action));
}

void DashboardShell::addAppBarTrailing(QWidget *action)
{
    action->setParent(m_appBar);
    // Appended after the bell, unlike addAppBarAction, which fills the row before it.
    static_cast<QHBoxLayout *>(m_appBar->layout())->addWidget(action);
}

void DashboardShell::replaceMenuButton(QWidget *leading)
{
    auto *bar = static_cast<QHBoxLayout *>(m_appBar->layout());
    leading->setParent(m_appBar);
    bar->replaceWidget(m_menuButton, leading);
    // The button leaves the layout but stays alive, so m_menuButton remains a valid pointer.
    m_menuButton->hide();
}

void DashboardShell::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeOverlays();
    // The title's and the mark's sizes depend on whether the window is narrower than 600, so they
    // are chosen again.
    refreshOfflineMarks();
}

// Sets by hand the geometry of what lies outside the layouts: drawer, dialog, foot banner and
// floating button. It has to run after each change of size or of the banner's visibility.
void DashboardShell::placeOverlays()
{
    if (m_drawer) {
        m_drawer->setGeometry(rect());
        // Leaves 56 pixels of scrim to press on, with a width from 220 to 330: a shell of 1000
        // gives 330, one of 360 gives 304 and one of 260 gives 220.
        m_panel->setGeometry(0, 0, qMin(kDrawerWidth, qMax(220, width() - 56)), height());
    }
    if (m_dialog)
        m_dialog->setGeometry(rect());
    int foot = m_content->height();
    if (m_profile.offlineBannerAtFoot) {
        const int w = m_content->width();
        // The wrapped text makes the height depend on the width, so the plain size hint serves
        // just as the fallback.
        const int h = m_banner->hasHeightForWidth() ? m_banner->heightForWidth(w) : m_banner->sizeHint().height();
        m_banner->setGeometry(0, m_content->height() - h, w, h);
        m_banner->raise();
        // The search button stands above the strip, leaving its words whole.
        if (!m_banner->isHidden())
            foot -= h;
    }
    // In a content of 800 by 600 a button of 56 lands at (724, 524); a visible foot banner 48 high
    // lifts it to 476.
    m_fab->move(m_content->width() - m_fab->width() - kFabInset, foot - m_fab->height() - kFabInset);
    m_fab->raise();
}

// Tells how many pixels at the right end of a part `width` wide lie in the floating button's
// column, so a page can keep them free. In a content 800 wide with a button of 56 the column
// begins at 716, so a part from 400 to 780 gets 64. The height is not considered. A null part, or
// one outside the content, gets 0.
int DashboardShell::floatingButtonReach(const QWidget *part, int width) const
{
    if (!part || !m_content->isAncestorOf(part))
        return 0;
    // From the body's right edge, whatever the button's place now (it is
    // moved after the body's parts are laid out), and a little room beside it.
    constexpr int kBeside = 8;
    const int right = part->mapTo(m_content, QPoint(0, 0)).x() + width;
    return std::max(0, right - (m_content->width() - m_fab->width() - kFabInset - kBeside));
}

void DashboardShell::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    placeOverlays();
    // Watching starts at the first show and not in the constructor, so the handlers do not act for
    // a page that was built but not yet shown.
    if (!m_watching)
        startConnectivityWatch();
    if (!m_backWays)
        m_backWays = new BackWays(this);
    // Repeated at each show, because the shell may by then be in another window.
    static_cast<BackWays *>(m_backWays.data())->watch(window());
}

bool DashboardShell::stillShown() const
{
    // A shell used without a navigator counts as shown; otherwise it must still be mounted in one.
    return Navigator::of(this) ? Navigator::isMounted(this) : true;
}

void DashboardShell::showErrorMessage(const QString &text)
{
    if (stillShown())
        SnackBar::show(this, text, {m_profile.errorColor.isValid() ? m_profile.errorColor : SnackBar::errorColor, 4000});
}

// ---------------------------------------------------------------------------
// Connectivity

void DashboardShell::startConnectivityWatch()
{
    // The flag keeps later shows from connecting a second time. Connecting comes before reading
    // the current state, which is then handled like any other report.
    m_watching = true;
    Connectivity &monitor = AppServices::connectivity();
    connect(&monitor, &Connectivity::changed, this, &DashboardShell::applyConnectivity);
    applyConnectivity(monitor.current());
}

// Records the new state, updates the marks, tells listeners and finally shows a message.
// m_connected is set before the signals, so handlers that ask the shell already see the new value.
void DashboardShell::applyConnectivity(const QList<NetworkKind> &kinds)
{
    if (!stillShown())
        return;
    const bool online = m_profile.isOnline(kinds);
    const bool was = m_connected;
    m_connected = online;
    refreshOfflineMarks();
    // Sent when the state flips, while connectionReported below follows each report that is
    // handled.
    if (online != was)
        emit connectionChanged(online);
    emit connectionReported(online);
    // A handler of the signals above may have navigated away, so this is checked again before a
    // message is shown.
    if (!stillShown())
        return;
    if (online) {
        // `was` limits this to the step from offline to online; a report that merely repeats
        // "online" stays silent.
        if (!was && (m_profile.announcesRestore || m_profile.refreshesOnRestore)) {
            if (m_profile.announcesRestore) {
                SnackBar::Style style{m_profile.successColor.isValid() ? m_profile.successColor : SnackBar::successColor,
                                      m_profile.restoredMs};
                style.connection = SnackBar::Style::Connection::Back;
                SnackBar::show(this, kRestored, style);
            }
            // Refresh once the frame that shows the change is drawn.
            QMetaObject::invokeMethod(this, [this] { emit connectionRestored(); }, Qt::QueuedConnection);
        }
        return;
    }
    // Going offline shows the message. A further offline report repeats it when the profile asks
    // for that.
    if (m_profile.offlineNotice == ShellProfile::OfflineNotice::EveryOfflineReport || was)
        showNoInternetMessage();
}

void DashboardShell::showNoInternetMessage()
{
    if (!stillShown())
        return;
    SnackBar::Style style{m_profile.offlineColor, m_profile.offlineMs};
    if (m_profile.offlineMark)
        style.icon = char16_t(Icons::wifiOff.code());
    style.connection = SnackBar::Style::Connection::Lost;
    SnackBar::show(this, m_profile.offlineText, style);
}

void DashboardShell::refreshOfflineMarks()
{
    const bool banner = !m_connected && !m_profile.offlineBanner.isEmpty();
    // The box is made at the first need, so a page that stays online does not pay for it.
    if (banner && m_banner->layout()->isEmpty())
        buildOfflineBanner();
    m_banner->setVisible(banner);
    // The floating button moves up or down as the banner at the foot comes and goes.
    if (m_profile.offlineBannerAtFoot)
        placeOverlays();
    const bool onlineMark = m_profile.onlineIconColor.isValid();
    // Hidden while online, unless the profile gives the connected state a colour of its own.
    m_offlineIcon->setVisible(!m_connected || onlineMark);
    const int size = window()->width() < 600 ? 16 : 18;
    // Drawn again for another size, or for the other state where both show.
    const int drawn = size * 2 + (onlineMark && m_connected ? 1 : 0);
    // The stored number holds the size and the state: 32 or 36 for the lost mark at 16 or 18, 33
    // or 37 for the connected one. Before the first drawing the property reads 0, so the mark is
    // drawn then.
    if (m_offlineIcon->property("iconSize").toInt() != drawn) {
        if (onlineMark && m_connected) {
            m_offlineIcon->setPixmap(Icons::pixmap(MaterialIcon(0xe63e), m_profile.onlineIconColor, size, devicePixelRatioF())); // wifi
            m_offlineIcon->setToolTip(QStringLiteral("Connected"));
        } else {
            const QColor ink = m_profile.offlineIconColor.isValid() ? m_profile.offlineIconColor : Tokens::errorDark;
            m_offlineIcon->setPixmap(ShellIcons::pixmap(ShellIcons::WifiOff, ink, size, devicePixelRatioF()));
            m_offlineIcon->setToolTip(QStringLiteral("No internet connection"));
        }
        m_offlineIcon->setProperty("iconSize", drawn);
        m_offlineIcon->setProperty("online", onlineMark && m_connected);
    }
    // The mark takes room from the title when it appears and gives it back when it goes.
    refreshTitle();
}

// ---------------------------------------------------------------------------
// Badge, bell, search

QString DashboardShell::badgeText(int count)
{
    // 9 stays "9"; from 10 on the text is "9+", which bounds the badge's width.
    return count > 9 ? QStringLiteral("9+") : QString::number(count);
}

void DashboardShell::styleCountBadge(QLabel *badge)
{
    badge->setAlignment(Qt::AlignCenter);
    // The badge lies over the bell, and a click on it must still reach the button.
    badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    Theme::setStyleRole(badge, QStringLiteral("countBadge"));
    badge->hide();
}

// Places a badge by its upper right corner, so a longer text grows to the left. A count of zero or
// less hides it and leaves the old text in place.
void DashboardShell::showCountBadge(QLabel *badge, int count, QPoint topRight)
{
    badge->setVisible(count > 0);
    if (count <= 0)
        return;
    badge->setText(badgeText(count));
    // At least as wide as it is high, so a single digit gets an even shape; longer text has 5
    // pixels on both sides.
    const int w = qMax(18, badge->fontMetrics().horizontalAdvance(badge->text()) + 10);
    badge->setFixedSize(w, 18);
    badge->move(topRight.x() - w, topRight.y());
    badge->raise();
}

void DashboardShell::refreshBadge()
{
    // Over the bell's upper right corner, "9+" running on into the room at
    // its right rather than over the bell.
    const int w = qMax(18, m_badge->fontMetrics().horizontalAdvance(badgeText(m_badgeCount)) + 10);
    // Passing 28 + w as the right edge holds the left edge at 28: a badge of 18 ends at 46, one of
    // 24 at 52, still inside the block's 60.
    showCountBadge(m_badge, m_badgeCount, QPoint(qMax(46, 28 + w), 4));
}

// Asks the server for the unread count without showing errors. An empty result means "not known",
// for no signed-in user, a dropped call, a failure or an unusable value; 0 is a real answer. With
// `ofHub` a forbidden answer does not end the session.
QCoro::Task<std::optional<int>> DashboardShell::fetchUnreadCount(CallRunner &runner, bool ofHub)
{
    const auto current = AuthService::getCurrentUser();
    if (!current)
        co_return std::nullopt;
    CallInput input{{QStringLiteral("user_id"), QString::number(current->id)}};
    CallOptions quiet;
    quiet.showErrors = false;
    if (ofHub) {
        // Changes a copy of the runner's texts, so its other calls still treat a forbidden answer
        // as before.
        FailureTexts texts = runner.texts();
        texts.forbiddenMeansSessionLoss = false;
        quiet.texts = texts;
    }
    const CallOutcome<QJsonObject> outcome = co_await runner.run(kUnreadCount, std::move(input), quiet);
    // A 401 still ends the session (the runner has ended it, the page may be gone): the token is gone either way.
    if (ofHub && outcome.failure.kind == Failure::Kind::SessionLost)
        qWarning().noquote() << "Token expired while loading unread count";
    // Tested before the failure branches, so a dropped call is not logged there as an error.
    if (outcome.dropped)
        co_return std::nullopt;
    // Both failure branches end without a count; they differ in what they write to the log.
    if (!outcome && ofHub) {
        if (outcome.failure.kind == Failure::Kind::Timeout)
            qWarning().noquote() << "Unread count request timed out";
        else if (outcome.failure.unanswered() || outcome.failure.kind == Failure::Kind::Unreadable)
            qWarning().noquote() << "Error loading unread count:"
                                 << (outcome.failure.unanswered() ? "network failure" : "answer is not a JSON object");
        co_return std::nullopt;
    }
    if (!outcome) {
        if (outcome.failure.unanswered())
            qWarning().noquote() << "Error loading unread count:"
                                 << (outcome.failure.kind == Failure::Kind::Timeout ? "timeout" : "network failure");
        else if (outcome.failure.kind == Failure::Kind::Unreadable)
            qWarning().noquote() << "Error loading unread count: answer is not a JSON object";
        co_return std::nullopt;
    }
    const QJsonValue value = outcome.value->value(QString::fromLatin1("unread_count"));
    // An absent count means nothing is unread, which hides the badge. An empty result would leave
    // the last number standing.
    if (JsonRead::isMissing(value))
        co_return 0;
    // Clamped before narrowing to int: -3 becomes 0 and 5000000 becomes 1000000.
    if (const auto n = JsonRead::wholeNumber(value))
        co_return int(std::clamp<qint64>(*n, 0, 1000000));
    qWarning().noquote() << "Error loading unread count: unread_count is not an integer";
    co_return std::nullopt;
}

QCoro::Task<> DashboardShell::loadUnreadCount()
{
    // The request and the display are separate steps, so a caller can start the request early and
    // show its result later.
    co_await showUnreadCount(askUnreadCount());
}

QCoro::Task<std::optional<int>> DashboardShell::askUnreadCount()
{
    // Gives up before sending anything; the badge keeps its last number.
    if (m_profile.unreadCountNeedsOnline && !m_connected)
        co_return std::nullopt;
    co_return co_await fetchUnreadCount(m_calls, m_profile.hubUnreadCount);
}

QCoro::Task<> DashboardShell::showUnreadCount(QCoro::Task<std::optional<int>> asked)
{
    // Taken before the wait and tested after it, before members are touched: the page may have
    // gone while the answer was on its way.
    const auto watch = m_calls.watch();
    const std::optional<int> count = co_await asked;
    // An unknown count leaves the badge as it is instead of clearing it.
    if (!watch || !count)
        co_return;
    m_badgeCount = *count;
    refreshBadge();
}

void DashboardShell::navigateToNotification()
{
    if (m_profile.bellNeedsOnline && !m_connected) {
        showNoInternetMessage();
        return;
    }
    QWidget *page = ScreenCatalogue::open(this, QStringLiteral("NotificationScreen"), args());
    // Notifications may have been read on that page, so the count is fetched again after it
    // closes.
    if (page)
        whenClosed(page, [this] { loadUnreadCount(); });
}

void DashboardShell::openGlobalSearch()
{
    if (m_profile.searchNeedsOnline && !m_connected) {
        showNoInternetMessage();
        return;
    }
    // A design saved from the palette is the one it marks when opened again.
    // Where the palette reports it, the cached record is read again too, and
    // the new design stays in force even where the record names the old one.
    QPointer<DashboardShell> self(this);
    // Copied for the callback, which must not read the profile before it knows that the shell
    // still exists.
    const bool reload = m_profile.paletteReportsTemplate;
    ShellParts::openSearchPalette(this, m_profile.kind, m_user, [self, reload](int templateId) {
        if (!self)
            return;
        if (reload)
            self->reloadUserFromStore();
        self->m_user.selectedTemplate = templateId;
    });
}

void DashboardShell::reloadUserFromStore()
{
    const auto record = UserDataStore::instance().getUserData();
    // Without a stored record the user already held is kept.
    if (!record)
        return;
    UserDataStore::takeRecord(m_user, *record);
    refreshHeader();
}

// ---------------------------------------------------------------------------
// Logout

void DashboardShell::logoutUser()
{
    // The profile decides whether this entry point asks first; confirmAndLogout asks in either
    // case.
    if (m_profile.logoutUserIsSilent)
        silentLogout();
    else
        askLogout();
}

void DashboardShell::confirmAndLogout() { askLogout(); }

void DashboardShell::askLogout()
{
    // One dialog at a time, and none once a confirmed logout is running.
    if (m_dialog || m_loggingOut)
        return;
    auto *scrim = new Scrim(this, 110);
    scrim->setObjectName(QStringLiteral("logoutDialog"));
    // Held as the current dialog, so placeOverlays keeps it at the shell's size and openDrawer
    // keeps it on top.
    m_dialog = scrim;
    auto *center = new QVBoxLayout(scrim);
    center->setAlignment(Qt::AlignCenter);
    auto *card = new QFrame(scrim);
    card->setObjectName(QStringLiteral("logoutCard"));
    card->setFixedWidth(360);
    Theme::setStyleRole(card, QStringLiteral("dialogCard"));
    auto *cl = new QVBoxLayout(card);
    cl->setContentsMargins(24, 22, 16, 12);
    cl->setSpacing(14);
    auto *title = new QLabel(QStringLiteral("Logout"), card);
    title->setObjectName(QStringLiteral("logoutTitle"));
    Theme::setText(title, Tokens::Type::title, m_profile.dark);
    auto *text = new QLabel(QStringLiteral("Are you sure you want to logout?"), card);
    text->setObjectName(QStringLiteral("logoutText"));
    Theme::setText(text, Tokens::Type::body, Tokens::textStrong);
    text->setWordWrap(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), card);
    cancel->setObjectName(QStringLiteral("logoutCancel"));
    cancel->setCursor(Qt::PointingHandCursor);
    Theme::setStyleRole(cancel, QStringLiteral("dialogButton"));
    auto *confirm = new QPushButton(QStringLiteral("Logout"), card);
    confirm->setObjectName(QStringLiteral("logoutConfirm"));
    confirm->setCursor(Qt::PointingHandCursor);
    Theme::setStyleRole(confirm, QStringLiteral("dialogDanger"));
    buttons->addWidget(cancel);
    buttons->addWidget(confirm);
    cl->addWidget(title);
    cl->addWidget(text);
    cl->addLayout(buttons);
    center->addWidget(card);

    auto close = [this] {
        if (m_dialog)
            m_dialog->deleteLater();
        m_dialog = nullptr;
    };
    connect(scrim, &Scrim::dismissed, this, close);
    connect(cancel, &QPushButton::clicked, this, close);
    connect(confirm, &QPushButton::clicked, this, [this, close] {
        // The question goes first, then the logout puts up its own scrim with the spinner.
        close();
        runConfirmedLogout();
    });
    scrim->setGeometry(rect());
    scrim->show();
    scrim->raise();
    // Lets Escape answer the question like Cancel.
    scrim->setFocus();
}

// Signs out behind a blocking spinner and then replaces the whole stack with the login page. The
// flag is set before the first wait, so askLogout cannot start a second logout meanwhile.
QCoro::Task<> DashboardShell::runConfirmedLogout()
{
    m_loggingOut = true;
    // The progress stays until the login screen replaces everything.
    auto *scrim = new Scrim(this, 110);
    // Neither a press nor Escape may take the spinner away while the sign-out runs.
    scrim->dismissible = false;
    scrim->setObjectName(QString::fromLatin1("logoutProgress"));
    auto *center = new QVBoxLayout(scrim);
    center->setAlignment(Qt::AlignCenter);
    auto *box = new QFrame(scrim);
    box->setObjectName(QString::fromLatin1("logoutProgressBox"));
    Theme::setStyleRole(box, QStringLiteral("dialogCard"));
    auto *bl = new QVBoxLayout(box);
    bl->setContentsMargins(28, 28, 28, 28);
    bl->addWidget(new Spinner(40, box));
    center->addWidget(box);
    scrim->setGeometry(rect());
    scrim->show();
    scrim->raise();

    // Copied into a guarded local before the wait, as members cannot be read safely after it.
    QPointer<Navigator> nav = Navigator::of(this);
    const QString userId = m_user.userId;
    // Done while the user's id is still at hand, before the sign-out begins.
    if (!userId.isEmpty() && m_profile.logoutClearsCardCache)
        DashboardCacheService::clearForUser(userId);
    const QString error = co_await AuthService::logout();
    // `this` may be gone by now; only the navigator is used from here. The
    // logout has already dropped the cached account record.
    if (!nav)
        co_return;
    // Built with an empty context, so nothing of the old account travels to the login page.
    QWidget *login = ScreenCatalogue::build(QStringLiteral("LoginScreen"), ScreenContext{});
    nav->resetTo(login);
    // A partial failure does not keep the user signed in; it is reported on the login page, since
    // the old page has been replaced.
    if (!error.isEmpty())
        SnackBar::show(login, QString::fromLatin1("Logged out, but some saved sign-in data could not be removed: ") + error,
                       {SnackBar::errorColor, 6000});
}

// Signs out without asking or showing progress and returns the error text, empty on success,
// leaving it to the caller to show it. `reason` is taken by value, because a reference might not
// survive the wait.
QCoro::Task<QString> DashboardShell::silentLogout(QString reason)
{
    QPointer<DashboardShell> self(this);
    QPointer<Navigator> nav = Navigator::of(this);
    if (!m_user.userId.isEmpty() && m_profile.logoutClearsCardCache)
        DashboardCacheService::clearForUser(m_user.userId);
    const QString error = co_await AuthService::logout();
    // Recorded before the login page is built, so the reason is already there when that page
    // appears.
    if (!reason.isEmpty())
        SessionEvents::instance().setLossReason(reason);
    // Even a partly failed logout leaves no page of the old session.
    if (self && nav && Navigator::isMounted(self))
        nav->resetTo(ScreenCatalogue::build(QStringLiteral("LoginScreen"), ScreenContext{}));
    co_return error;
}

// Tells that no user is signed in and, where the profile wants it, signs out as well. In the other
// kinds the page stays open with just the message.
QCoro::Task<> DashboardShell::handleMissingUser()
{
    showErrorMessage(m_profile.missingUserText);
    if (!m_profile.silentLogoutWithoutUser)
        co_return;
    // Taken before the wait: the logout replaces this page, so the error has to be shown on
    // whatever page is then on top.
    QPointer<Navigator> nav = Navigator::of(this);
    const QString error = co_await silentLogout(m_profile.missingUserText);
    if (!error.isEmpty() && nav && nav->top())
        SnackBar::show(nav->top(), QString::fromLatin1("Error loading data: ") + error, {SnackBar::errorColor, 4000});
}

#include "dashboard_shell.moc"

#include "moc_dashboard_shell.cpp"
