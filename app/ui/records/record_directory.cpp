#include "record_directory.h"
#include "ui/lists/list_failure.h"

#include "ui/connection_watch.h"

#include "record_cards.h"
#include "record_details.h"
#include "ui/lists/list_search.h"
#include "ui/lists/list_view.h"
#include "core/app_services.h"
#include "core/json_read.h"
#include "net/record_changes.h"
#include "platform/connectivity.h"
#include "services/auth_service.h"
#include "services/user_data_store.h"
#include "ui/forms/form_fields.h"
#include "ui/forms/form_page.h"
#include "ui/icons.h"
#include "ui/snack_bar.h"
#include "ui/spinner.h"
#include "ui/navigator.h"
#include "ui/page_banner.h"
#include "ui/pull_to_refresh.h"
#include "ui/site/product_strip.h"
#include "ui/screen_catalogue.h"
#include "ui/shimmer.h"
#include "ui/session_end.h"
#include "ui/glass/glass_dialog.h"
#include "ui/theme.h"

#include <QComboBox>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QJsonArray>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStylePainter>
#include <QAbstractButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <cmath>

namespace {

// A choice wider than its box ends in an ellipsis instead of being clipped,
// in the box and in its open list.
class ElidingCombo : public QComboBox
{
public:
    explicit ElidingCombo(QWidget *parent) : QComboBox(parent) { view()->setTextElideMode(Qt::ElideRight); }

    // Nothing chosen: the open list marks none either (the view would take
    // its first row as current when it gets the focus).
    void showPopup() override
    {
        // The base call opens the list and settles its current row, so the clearing has to come
        // after it; done before, the mark would be set again.
        QComboBox::showPopup();
        if (currentIndex() < 0) {
            view()->setCurrentIndex(QModelIndex());
            view()->clearSelection();
        }
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Painted in two steps, the frame first and the words last, so that the words in the
        // option can be swapped for the hint or a shortened text in between. The box's own current
        // text is not touched.
        QStylePainter p(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        p.drawComplexControl(QStyle::CC_ComboBox, option);
        // Nothing chosen: the hint, in the hint's ink.
        if (currentIndex() < 0 && !placeholderText().isEmpty()) {
            option.palette.setBrush(QPalette::ButtonText, option.palette.placeholderText());
            option.currentText = placeholderText();
        }
        // The room is what the style leaves for the words beside the arrow. With a room of 180, a
        // choice 260 wide is cut so that it fits in 180 with its ellipsis, and one 150 wide is
        // drawn as it is.
        const QRect room = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
        option.currentText = fontMetrics().elidedText(option.currentText, Qt::ElideRight, room.width());
        p.drawControl(QStyle::CE_ComboBoxLabel, option);
    }
};

// Placeholder cards in the grid's columns and shape while the list loads:
// the kit's, or the bars the page describes.
class GridSkeleton : public QWidget
{
public:
    using Shape = RecordDirectorySetup::Cards::Skeleton;
    // The grid is borrowed, not owned: its inset and card height are asked of it at each painting,
    // so it has to live as long as this widget is shown. The two functions may be empty, in which
    // case the grid's own column rule and the shape's card count are used.
    GridSkeleton(std::function<int(int)> columnsFor, const RecordCardGrid *grid, std::optional<Shape> shape,
                 std::function<int(int)> rowsFor, QWidget *parent)
        : QWidget(parent), m_columnsFor(std::move(columnsFor)), m_rowsFor(std::move(rowsFor)), m_grid(grid), m_shape(std::move(shape))
    {
        setObjectName(QStringLiteral("gridPlaceholder"));
        // Without a described shape m_drawn keeps its default values. They are still read by
        // cardHeightFor, through footRows.
        if (m_shape)
            m_drawn = *m_shape;
        auto *pulse = new QVariantAnimation(this);
        pulse->setStartValue(0.0);
        pulse->setEndValue(1.0);
        pulse->setDuration(m_shape ? m_shape->pulseMs : 1400);
        // The plain pulse runs once so that it finishes and can be turned round in the handler
        // below. The sweep and the kit's pulse loop without end instead, and for them no such
        // handler is connected.
        pulse->setLoopCount(m_shape && !m_shape->sweep ? 1 : -1);
        if (m_shape && !m_shape->sweep) {
            // Up and down again, without end.
            pulse->setEasingCurve(QEasingCurve::InOutSine);
            // Started backward, an animation begins at its end value, so the phase goes 0 to 1,
            // then 1 to 0, with no jump where the two runs meet.
            connect(pulse, &QVariantAnimation::finished, this, [pulse] {
                pulse->setDirection(pulse->direction() == QAbstractAnimation::Forward ? QAbstractAnimation::Backward
                                                                                      : QAbstractAnimation::Forward);
                pulse->start();
            });
        }
        connect(pulse, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
            m_phase = v.toDouble();
            update();
        });
        pulse->start();
    }
    // As tall as its rows of cards, where the page scrolls as one; none
    // once the cards are in its place (the page would keep its room).
    QSize sizeHint() const override
    {
        if (isHidden())
            return {0, 0};
        // Columns and shape go by the window's width, not this widget's, while the card's width
        // comes from this widget's own. paintEvent measures the same way; if the two differed, the
        // height asked for would not fit what is painted.
        const int windowWidth = window()->width();
        reshape(windowWidth);
        const int columns = qMax(1, m_columnsFor ? m_columnsFor(windowWidth) : RecordCardGrid::columnsFor(windowWidth));
        const int cardWidth = cardWidthFor(columns);
        const int cardHeight = cardHeightFor(cardWidth, windowWidth);
        const int count = cardCount(columns);
        // The division rounds up to whole rows: 5 cards in 3 columns give (5 + 2) / 3 = 2 rows.
        // The 16 is the 8 px paintEvent leaves above the first row and as much below the last.
        return {cardWidth, ((count + columns - 1) / columns) * cardHeight + 16};
    }
    // The opacity of the blocks now.
    qreal opacity() const
    {
        // With a shape, the phase goes straight from its low value to 1: low 0.4 at phase 0.5
        // gives 0.7. Without one, the sine rises from 0.35 at phase 0 to 0.70 at 0.5 and is back
        // at 0.35 at phase 1, so the endless loop starts again without a jump.
        return m_shape ? m_shape->low + (1 - m_shape->low) * m_phase : 0.35 + 0.35 * std::abs(std::sin(m_phase * M_PI));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const int windowWidth = window()->width();
        reshape(windowWidth);
        const int columns = qMax(1, m_columnsFor ? m_columnsFor(windowWidth) : RecordCardGrid::columnsFor(windowWidth));
        const int cardWidth = cardWidthFor(columns);
        const int cardHeight = cardHeightFor(cardWidth, windowWidth);
        QColor grey = m_shape ? m_shape->color : Tokens::Forms::skeleton;
        grey.setAlphaF(opacity());
        const int count = cardCount(columns);
        const qreal inset = m_grid->cardInset();
        for (int i = 0; i < count; ++i) {
            // Cards run left to right, then down. In 3 columns card 4 stands in column 1 of row 1;
            // with cells of 300 by 200 and an inset of 6 its corner is at 314, 214 and it is 288
            // by 188.
            const QRectF card(8 + (i % columns) * cardWidth + inset, 8 + (i / columns) * cardHeight + inset,
                              cardWidth - 2 * inset, cardHeight - 2 * inset);
            // Tops never get smaller as i grows, so once a card starts below the widget no later
            // one can be seen.
            if (card.top() > height())
                break;
            p.setPen(QPen(Tokens::Forms::cardBorder));
            p.setBrush(Tokens::card);
            p.drawRoundedRect(card, 16, 16);
            p.setPen(Qt::NoPen);
            p.setBrush(grey);
            if (m_shape) {
                paintBars(p, card);
                continue;
            }
            // The photo follows the card's width within limits: a card 200 wide gets 84, one 300
            // wide would get 126 and is held at 120, one 100 wide is raised to 56.
            const qreal photo = qBound(56.0, card.width() * 0.42, 120.0);
            p.drawEllipse(QRectF(card.center().x() - photo / 2, card.top() + 18, photo, photo));
            qreal y = card.top() + 30 + photo;
            p.drawRoundedRect(QRectF(card.center().x() - card.width() * 0.3, y, card.width() * 0.6, 18), 8, 8);
            for (int r = 0; r < 3; ++r) {
                y += 30;
                p.drawRoundedRect(QRectF(card.left() + 16, y, card.width() * 0.25, 12), 6, 6);
                p.drawRoundedRect(QRectF(card.right() - 16 - card.width() * 0.35, y, card.width() * 0.35, 12), 6, 6);
            }
        }
    }

private:
    // A card's width as the loaded grid gives it: the grid keeps its
    // scroll bar's room whether the bar shows or not (and a pixel), so the
    // placeholders keep it too and no card moves as the list takes their
    // place. (Where the page scrolls as one, the grid has no bar.)
    int cardWidthFor(int columns) const
    {
        // The list is found through the parent. Under a parent that is no ListView, no room is
        // kept for a scroll bar.
        const auto *list = qobject_cast<const ListView *>(parentWidget());
        const QAbstractScrollArea *cards = list ? list->cards() : nullptr;
        const int bar = !cards || list->growsWithRows() || cards->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff
                            ? 0
                            : cards->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, cards);
        // A widget 1000 wide with a bar of 17 gives (1000 - 16 - 1 - 17) / 3 = 322 for three
        // columns. The division drops the remainder, which stays free at the right.
        return (width() - 16 - 1 - bar) / columns;
    }
    // The described shape as it stands at this window width.
    void reshape(int windowWidth) const
    {
        if (!m_shape || !m_shape->byWidth)
            return;
        // Each call starts from the described shape again, so what byWidth changed for one width
        // does not carry over to the next. m_drawn is mutable because sizeHint, which is const,
        // has to reshape as well.
        m_drawn = *m_shape;
        m_shape->byWidth(m_drawn, windowWidth);
    }
    // A row's height: its tallest bar.
    static qreal rowHeight(const QList<Shape::Bar> &row)
    {
        // A bar's offset counts towards the row: a bar 12 high at offset 0 beside one 14 high at
        // offset 6 makes a row of 20.
        qreal tallest = 0;
        for (const Shape::Bar &bar : row)
            tallest = qMax(tallest, bar.top + bar.height);
        return tallest;
    }
    // As the grid's cards, or as tall as the bars need (cut at the card's
    // foot where the cards keep their shape).
    int cardHeightFor(int cardWidth, int windowWidth) const
    {
        // Bars kept at the foot (its buttons) are never cut: the card grows to them.
        const int height = m_grid->cardHeightFor(cardWidth, windowWidth);
        // When the grid's cards keep their shape and no rows are tied to the foot, the card keeps
        // the grid's height and paintBars leaves out the bars that do not fit. Otherwise the
        // taller of the two wins. Without a described shape barsHeight is 0, so the grid's height
        // stands.
        return m_grid->cardsKeepShape() && m_drawn.footRows == 0 ? height : qMax(height, barsHeight());
    }
    // The first rule that applies decides: rows counted from the window's height (at least one),
    // two rows for the kit's cards, the shape's rows, and last the shape's fixed number of cards.
    // Just the last can leave a row partly filled.
    int cardCount(int columns) const
    {
        if (m_rowsFor)
            return columns * qMax(1, m_rowsFor(window()->height()));
        if (!m_shape)
            return columns * 2;
        return m_shape->cardRows > 0 ? columns * m_shape->cardRows : m_shape->cards;
    }
    // A bar's fill: the grey, or the band sweeping across it.
    QBrush barFill(const QRectF &place) const
    {
        // Needs a described shape and m_grey set by the caller; paintBars sees to both.
        if (!m_shape->sweep)
            return m_grey;
        // From -1 - 2t to 1 - 2t across the bar (-1 its left edge, 1 its right).
        const auto at = [&](qreal a) { return place.left() + (a + 1) / 2 * place.width(); };
        // On a bar from 0 to 100 the gradient runs from 0 to 100 at phase 0 and from -100 to 0 at
        // phase 1, so its pale middle moves from 50 to -50, leftwards and out of the bar. Beyond
        // its ends a gradient keeps its end colour, so the rest of the bar stays at 0.55.
        QLinearGradient band(QPointF(at(-1 - 2 * m_phase), 0), QPointF(at(1 - 2 * m_phase), 0));
        QColor c = m_shape->color;
        c.setAlphaF(0.55);
        band.setColorAt(0.1, c);
        band.setColorAt(0.9, c);
        c.setAlphaF(0.15);
        band.setColorAt(0.5, c);
        return band;
    }
    // The height a card of the described bars takes, with its margins.
    int barsHeight() const
    {
        if (!m_shape)
            return 0;
        // A gap is added after each row, the last one too. Two rows of 20 and 12 with a gap of 10
        // and no cover come to 64 + 30 + 22 = 116. The result is rounded up so that no bar loses
        // its last pixel.
        qreal h = m_drawn.cover + 16 + 32 + 16;
        for (const QList<Shape::Bar> &row : m_drawn.rows)
            h += rowHeight(row) + m_drawn.gap;
        return int(std::ceil(h));
    }
    // Expects the painter to hold the flat grey as its brush and no pen. It works down the card
    // row by row from m_drawn, which reshape has to have set for the present width.
    void paintBars(QPainter &p, const QRectF &card)
    {
        if (m_drawn.cover > 0) {
            // The band across the card's top, inside its rounded corners.
            QPainterPath shape;
            shape.addRoundedRect(card, 16, 16);
            p.save();
            p.setClipPath(shape);
            p.drawRect(QRectF(card.left(), card.top(), card.width(), m_drawn.cover));
            p.restore();
        }
        const QRectF inner = card.adjusted(16, 16 + m_drawn.cover, -16, -16);
        qreal y = inner.top();
        // The bound keeps the index inside the list: of 4 rows with 1 at the foot, the foot starts
        // at row 3. With none it is 4, which the loop never reaches, and a number above 4 makes
        // all the rows foot rows.
        const qsizetype footFrom = m_drawn.rows.size() - qBound(qsizetype(0), qsizetype(m_drawn.footRows), m_drawn.rows.size());
        for (qsizetype r = 0; r < m_drawn.rows.size(); ++r) {
            const QList<Shape::Bar> &row = m_drawn.rows.at(r);
            if (r == footFrom) {
                // The foot's rows from the card's foot up, below what stands above them.
                qreal foot = 0;
                // Gaps count between the foot's rows but not before the first: rows of 36 and 12
                // with a gap of 8 need 56.
                for (qsizetype f = footFrom; f < m_drawn.rows.size(); ++f)
                    foot += rowHeight(m_drawn.rows.at(f)) + (f > footFrom ? m_drawn.gap : 0);
                // In a card whose inner bottom is 300, a foot of 56 starts at 244. The larger
                // value is taken, so that in a low card the foot follows the rows above it instead
                // of covering them.
                y = qMax(y, inner.bottom() - foot);
            }
            // One number holds three ways of giving a width. In a room of 200: 0 with a left of 40
            // fills the remaining 160, 0.5 is half, so 100, 1 is still a share and fills it all,
            // and 250 is pixels, held at 200.
            const auto widthOf = [&](const Shape::Bar &bar) {
                // No width from its own left: to the card's right.
                return bar.width <= 0 ? inner.width() - qMax<qreal>(0, bar.left)
                     : bar.width <= 1 ? inner.width() * bar.width
                                      : qMin(bar.width, inner.width());
            };
            // Bars sharing the row: the room left between them, alike.
            qreal shared = 0;
            for (const Shape::Bar &bar : row)
                shared += widthOf(bar);
            // Bars of 60 and 80 in a room of 200 leave 60 between them; three bars of 40 leave 40
            // in each of the two gaps. A single bar has no gap, and the test also avoids dividing
            // by zero.
            const qreal between = row.size() > 1 ? (inner.width() - shared) / (row.size() - 1) : 0;
            qreal tallest = 0, before = 0;
            for (qsizetype i = 0; i < row.size(); ++i) {
                const Shape::Bar &bar = row.at(i);
                const qreal w = widthOf(bar);
                // From its own left; else one bar centred, more spread from side to side.
                const qreal x = bar.left >= 0      ? inner.left() + bar.left
                              : row.size() == 1 ? inner.center().x() - w / 2
                                                : inner.left() + before + i * between;
                before += w;
                // A bar that would pass the card's foot is left out whole, not cut, but still
                // counts in the row's height below. The half pixel allows for fractions in the
                // sizes, so that a bar ending right at the foot is not lost.
                if (y + bar.top + bar.height <= inner.bottom() + 0.5) {
                    const QRectF place(x, y + bar.top, w, bar.height);
                    // The flat grey is kept here because barFill may put a gradient in the
                    // painter. It goes back after the bar; otherwise the next bar would read the
                    // gradient's colour as its grey.
                    m_grey = p.brush().color();
                    if (m_drawn.sweep)
                        p.setBrush(barFill(place));
                    if (bar.mark)
                        p.drawPixmap(place.topLeft(), Icons::pixmap(MaterialIcon(bar.mark), p.brush().color(), int(bar.height),
                                                                    devicePixelRatioF()));
                    else
                        p.drawRoundedRect(place, bar.radius, bar.radius);
                    p.setBrush(m_grey);
                }
                tallest = qMax(tallest, bar.top + bar.height);
            }
            y += tallest + m_drawn.gap;
        }
    }

    // Where the animation stands, from 0 to 1. It drives the blocks' opacity, and the band's place
    // when the shape sweeps.
    qreal m_phase = 0;
    mutable Shape m_drawn; // the shape at the window's width now
    // Set anew for each bar in paintBars, as barFill returns it when nothing sweeps.
    QColor m_grey; // the bars' grey while they are painted
    std::function<int(int)> m_columnsFor;
    std::function<int(int)> m_rowsFor;
    const RecordCardGrid *m_grid;
    // Unset means the kit's card throughout: a photo disc, a title and three lines of two bars.
    std::optional<Shape> m_shape;
};

// The search row's stand-in while a list loads: a grey bar as tall as the
// row, a search mark at its start (or blank, one short grey bar in it).
class SearchBarPlaceholder : public QWidget
{
public:
    // Hidden from the start, as a widget would otherwise appear together with its header.
    // refreshView shows it while loading and hides the real row at the same time, so one of the
    // two stands there.
    SearchBarPlaceholder(const QColor &grey, int height, bool onBand = false, bool blank = false)
        : m_grey(grey), m_onBand(onBand), m_blank(blank)
    {
        setObjectName(QStringLiteral("searchPlaceholder"));
        setFixedHeight(height);
        hide();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_blank ? QColor(Qt::white) : m_grey);
        const QRectF bar = QRectF(rect()).adjusted(0, 2, 0, -2);
        p.drawRoundedRect(bar, 10, 10);
        if (m_blank) {
            p.setBrush(m_grey);
            // The short bar takes two fifths of the width up to 160: in 300 it is 120 long, in 500
            // it stops at 160.
            p.drawRoundedRect(QRectF(bar.left() + 14, bar.center().y() - 7, qMin<qreal>(160, bar.width() * 0.4), 14), 7, 7);
            return;
        }
        if (m_onBand) {
            // A white line for the words and a round one for the button.
            p.setBrush(Qt::white);
            const qreal round = 24;
            // The line is fitted to the button's place. In a bar 400 wide the disc begins at 400 -
            // 12 - 24 = 364, and the line runs from 14 to 350, leaving 14 before the disc.
            const QRectF button(bar.right() - 12 - round, bar.center().y() - round / 2, round, round);
            p.drawEllipse(button);
            p.drawRoundedRect(QRectF(bar.left() + 14, bar.center().y() - 9, button.left() - 14 - bar.left() - 14, 18), 9, 9);
            return;
        }
        const int side = 20;
        p.drawPixmap(QPointF(bar.left() + 12, bar.center().y() - side / 2.0),
                     Icons::pixmap(Icons::search, m_grey.darker(150), side, devicePixelRatioF()));
    }

private:
    QColor m_grey;
    bool m_onBand = false;
    bool m_blank = false;
};

// Over the header while the first list loads: a grey bar where each
// covered label's words were (the label kept for its room, unseen), one in
// the search field in place of its hint, the marks faded; a grey block in
// place of each of `blocks` (fields, buttons), a 24-px disc in the middle
// of each of `discs`. It takes the header's
// clicks, all but the back arrow's; gone, it gives everything back.
class HeaderBars : public QWidget
{
public:
    // The bars are a child of the header and lie over all of it. Null entries in the lists are
    // allowed, since veil passes over them and the painting tests each one. Creating the object is
    // enough to cover the header and deleting it is enough to uncover it.
    HeaderBars(QWidget *header, QToolButton *back, QList<QWidget *> covered, QList<QWidget *> faded, QLineEdit *field,
               QList<QWidget *> blocks = {}, QList<QWidget *> discs = {})
        : QWidget(header), m_covered(covered.begin(), covered.end()), m_blocks(blocks.begin(), blocks.end()),
          m_discs(discs.begin(), discs.end()), m_field(field)
    {
        setObjectName(QStringLiteral("headerPlaceholders"));
        // Covered widgets are made transparent and not hidden: a hidden widget would give up its
        // place in the layout and the bars would have nothing to measure.
        for (QWidget *w : std::as_const(covered))
            veil(w, 0);
        for (QWidget *w : std::as_const(blocks))
            veil(w, 0);
        for (QWidget *w : std::as_const(discs))
            veil(w, 0);
        for (QWidget *w : std::as_const(faded))
            veil(w, 0.4);
        // The hint is remembered for the destructor, which puts it back. Text already typed stays
        // in the field, which is merely disabled.
        if (field) {
            m_hint = field->placeholderText();
            field->setPlaceholderText(QString());
            field->setEnabled(false);
        }
        header->installEventFilter(this);
        setGeometry(header->rect());
        show();
        raise();
        // Raised above the bars after they were raised themselves, so the back arrow still gets
        // its clicks and one can leave during a load. The order of the two calls matters.
        if (back)
            back->raise();
    }
    // Undoes exactly what the constructor and addCovered did: just the widgets in m_veiled lose
    // their effect, so one that came with an effect of its own keeps it. Widgets that were
    // destroyed in the meantime read as null and are passed over.
    ~HeaderBars() override
    {
        for (const QPointer<QWidget> &w : std::as_const(m_veiled))
            if (w)
                w->setGraphicsEffect(nullptr);
        if (m_field) {
            m_field->setPlaceholderText(m_hint);
            m_field->setEnabled(true);
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The bars are in no layout, so they follow the header's size by hand. A layout request
        // repaints them too, because the labels they measure may have moved without the header
        // changing size.
        if (watched == parent() && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)) {
            setGeometry(parentWidget()->rect());
            update();
        }
        return QWidget::eventFilter(watched, event);
    }
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_color);
        // Draws one rounded bar for a widget, mapped to the header's coordinates. `share` is the
        // part of the width to fill and `inset` the room left at the sides; a fixed width
        // overrides the share. Hidden and missing widgets get no bar.
        const auto bar = [&](const QWidget *w, qreal share, qreal height, qreal inset, qreal fixedWidth = 0) {
            if (!w || !w->isVisible())
                return;
            // A label's bar where its words are, inside its margins.
            const QRect room = qobject_cast<const QLabel *>(w) ? w->contentsRect() : w->rect();
            const QRect place(w->mapTo(parentWidget(), room.topLeft()), room.size());
            // The search field, 300 wide with an inset of 14 and a share of 0.45, gets (300 - 28)
            // * 0.45, about 122. At least 24 is drawn, so that a label with hardly any words still
            // shows a bar.
            const qreal width = fixedWidth > 0 ? fixedWidth : qMax<qreal>(24, (place.width() - 2 * inset) * share);
            // A centred label's bar in the middle, where its words are.
            const auto *label = qobject_cast<const QLabel *>(w);
            // A fixed-width bar over a left-aligned label is then moved to the middle of the
            // words: words filling half of a 200 px label take 100, so a bar of 60 starts 20
            // further in.
            qreal left = label && (label->alignment() & Qt::AlignHCenter) ? place.center().x() - width / 2 : place.left() + inset;
            // A bar of its own width centred on the words.
            if (fixedWidth > 0 && label && !(label->alignment() & Qt::AlignHCenter))
                left += (qMin(1.0, labelShare(label)) * place.width() - width) / 2;
            p.drawRoundedRect(QRectF(left, place.center().y() - height / 2, width, height), height / 2, height / 2);
        };
        // A label's bar is as long as its words and anything else is covered across its full
        // width. The one title given a size by setTitleBar uses that size instead.
        for (const QPointer<QWidget> &w : std::as_const(m_covered)) {
            if (w && w == m_title && !m_titleBar.isEmpty())
                bar(w, 1.0, m_titleBar.height(), 0, m_titleBar.width());
            else
                bar(w, w && qobject_cast<const QLabel *>(w.data()) ? qMin(1.0, labelShare(w)) : 1.0, 18, 0);
        }
        bar(m_field, 0.45, 14, 14);
        for (const QPointer<QWidget> &w : std::as_const(m_blocks))
            if (w && w->isVisible())
                p.drawRoundedRect(QRectF(QRect(w->mapTo(parentWidget(), QPoint()), w->size())), 8, 8);
        for (const QPointer<QWidget> &w : std::as_const(m_discs))
            if (w && w->isVisible()) {
                const QPointF centre = QRectF(QRect(w->mapTo(parentWidget(), QPoint()), w->size())).center();
                p.drawEllipse(centre, 12.0, 12.0);
            }
    }

private:
    void veil(QWidget *w, qreal opacity)
    {
        // Setting an effect destroys the one a widget has, so a widget with an effect is left
        // alone and not noted. This also keeps a widget named in two lists from being veiled
        // twice.
        if (!w || w->graphicsEffect())
            return;
        auto *effect = new QGraphicsOpacityEffect(w);
        effect->setOpacity(opacity);
        w->setGraphicsEffect(effect);
        m_veiled << w;
    }
    // A label's bar as long as its words.
    static qreal labelShare(const QWidget *w)
    {
        // Callers have to make sure that this is a QLabel, since the cast does not check. The
        // result can be above 1 when the words are longer than their room, which is why callers
        // cap it at 1; a label with no room yet counts as full.
        const auto *label = static_cast<const QLabel *>(w);
        const int words = label->fontMetrics().horizontalAdvance(label->text());
        const int room = label->contentsRect().width();
        return room > 0 ? qreal(words) / room : 1.0;
    }
public:
    // For a widget that joins the page after the bars were made; it gets its words back with the
    // rest when the bars are deleted.
    void addCovered(QWidget *w)
    {
        m_covered << w;
        veil(w, 0);
        update();
    }
    // The bars' grey (unset: the forms' placeholder grey).
    void setColor(const QColor &color)
    {
        m_color = color;
        update();
    }
    // The bar of this covered label of this size (empty: as its words).
    void setTitleBar(QWidget *title, QSize size)
    {
        // Takes effect just for a widget that is also among the covered ones, as the painting
        // compares against it there.
        m_title = title;
        m_titleBar = size;
        update();
    }

private:
    QPointer<QWidget> m_title;
    QSize m_titleBar;
    QColor m_color = Tokens::Forms::skeleton;
    // Guarded pointers throughout: header widgets may be destroyed before the bars, and both the
    // painting and the destructor go through these lists. m_veiled holds just those whose effect
    // was set here.
    QList<QPointer<QWidget>> m_covered, m_blocks, m_discs, m_veiled;
    QPointer<QLineEdit> m_field;
    QString m_hint;
};

// A bare column: bars stacked over the list, edge to edge.
// Keeps a widget across the top of its parent, over its siblings, as tall as it asks.
class TopBandOver : public QObject
{
public:
    // The object is a child of the band, so it goes when the band goes and needs no pointer kept.
    // It listens to both widgets: the parent's width sets the band's width, and the band's own
    // content sets its height.
    TopBandOver(QWidget *band, QWidget *over) : QObject(band), m_band(band)
    {
        over->installEventFilter(this);
        band->installEventFilter(this);
        place();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A child added to the parent later would lie on top of the band, hence placing and
        // raising it again then. Placing resizes the band and brings one more event here, but the
        // second pass sets the same geometry and so ends the round.
        if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest || event->type() == QEvent::ChildAdded
            || (watched == m_band && event->type() == QEvent::Show))
            place();
        return QObject::eventFilter(watched, event);
    }

private:
    void place()
    {
        const QWidget *over = m_band->parentWidget();
        const int width = over->width();
        // Wrapping text makes the height depend on the width, so a band with such content is asked
        // for its height at this width and its plain size hint is used just without it.
        m_band->setGeometry(0, 0, width, m_band->hasHeightForWidth() ? m_band->heightForWidth(width) : m_band->sizeHint().height());
        m_band->raise();
    }
    QWidget *m_band;
};

QVBoxLayout *directoryColumn(QWidget *holder)
{
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return column;
}

// A line saying what was searched: cut to its room, never widening the page.
QLabel *searchSaidLabel(QWidget *parent, const QString &name, const QColor &ink)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    // A label otherwise asks for at least the width of its text, and a long search would push the
    // window wider. With 1 the layout may squeeze it, and refreshResults cuts the words to fit.
    label->setMinimumWidth(1);
    Theme::setText(label, Tokens::Type::label, ink);
    return label;
}

} // namespace

// m_calls takes its texts from m_setup, so m_setup has to be declared before it in the class. The
// body then builds from the inside out, and several steps find earlier widgets through members or
// object names, so blocks cannot be moved freely.
RecordDirectoryPage::RecordDirectoryPage(RecordDirectorySetup setup, QWidget *parent)
    : QWidget(parent), m_setup(std::move(setup)), m_calls(this, m_setup.calls.list.texts)
{
    setObjectName(m_setup.screenName);
    auto *frame = FormPageFrame::fill(this, m_setup.title, MaterialIcon(m_setup.icon));
    m_frame = frame;
    frame->setAccent(m_setup.accent);
    // The first load waits for the frame to be shown, by which time the model, the view and the
    // loader it needs have been built below.
    connect(frame, &FormPageFrame::firstShown, this, [this] { loadRecords(); });
    connect(frame, &FormPageFrame::backRequested, this,
            [this] { RecordSession::leave(this, m_setup.back, m_setup.business); });
    if (m_setup.centredTitle)
        frame->header()->setTitleCentred();
    if (m_setup.barFill.isValid())
        frame->header()->setSolidBand(m_setup.barFill, m_setup.barCorner);
    if (m_setup.logoBand)
        frame->header()->setLogoLine(QStringLiteral("Back"));
    // The button belongs to the page itself and is in no layout: resizeEvent keeps it in the lower
    // right corner and stackAdd decides what it lies above.
    if (m_setup.actions.onAdd) {
        m_add = new QToolButton(this);
        m_add->setObjectName(QStringLiteral("floatingAddButton"));
        m_add->setIcon(Icons::icon(MaterialIcon(0xe145), Qt::white, 26)); // add
        m_add->setIconSize(QSize(26, 26));
        m_add->setFixedSize(56, 56);
        m_add->setCursor(Qt::PointingHandCursor);
        m_add->setToolTip(m_setup.actions.addTip);
        Theme::setStyleRole(m_add, QStringLiteral("fabOwn"));
        Theme::setRoleColors(m_add, m_setup.accent.strong, m_setup.accent.strong.lighter(120));
        connect(m_add, &QToolButton::clicked, this, [this] { m_setup.actions.onAdd(this); });
    }

    // Made without a parent, as its place depends on the setup: a white band under the header, a
    // card in the page, a row of the header, or the body under the page's title.
    auto *searchRow = new QWidget;
    searchRow->setObjectName("searchRow");
    searchRow->setAttribute(Qt::WA_StyledBackground);
    searchRow->setMaximumWidth(720);
    auto *s = new QHBoxLayout(searchRow);
    m_field = new QLineEdit(searchRow);
    m_field->setPlaceholderText(m_setup.search.hint);
    auto *go = new QToolButton(searchRow);
    go->setObjectName(QStringLiteral("searchButton"));
    go->setToolTip(QStringLiteral("Search"));
    go->setCursor(Qt::PointingHandCursor);
    QToolButton *clear = nullptr;
    QWidget *searchBand = nullptr;
    if (m_setup.search.onBand) {
        // A white band under the header: the field with its mark at the end,
        // the blue search button beside it.
        s->setContentsMargins(0, 0, 0, 0);
        s->setSpacing(10);
        Theme::setStyleRole(m_field, QStringLiteral("searchBandField"));
        m_field->addAction(Icons::search.toIcon(Tokens::Forms::hint, 20), QLineEdit::TrailingPosition);
        go->setIcon(Icons::search.toIcon(Qt::white, 22));
        go->setIconSize(QSize(22, 22));
        Theme::setStyleRole(go, QStringLiteral("searchBandButton"));
        Theme::setRoleColors(go, m_setup.accent.strong, m_setup.accent.deep);
        s->addWidget(m_field, 1);
        s->addWidget(go);
        searchBand = new QWidget;
        searchBand->setObjectName(QStringLiteral("searchBand"));
        searchBand->setAttribute(Qt::WA_StyledBackground);
        Theme::setStyleRole(searchBand, QStringLiteral("searchBand"));
        auto *band = new QHBoxLayout(searchBand);
        band->setContentsMargins(16, 12, 16, 12);
        // At most 720 wide and centred; a narrower band it fills.
        band->addStretch(0);
        // The row takes what there is up to its 720, and the two stretches share the rest. A band
        // 1000 wide has 968 between its margins, so 124 stays free at each side.
        band->addWidget(searchRow, 1);
        band->addStretch(0);
    } else if (!m_setup.search.cardTitle.isEmpty()) {
        // On a card of its own in the page: the field with its mark and a
        // clear cross; the search goes after the pause or on Enter.
        Theme::setStyleRole(m_field, QStringLiteral("searchBandField"));
        m_field->addAction(Icons::search.toIcon(Tokens::Forms::hint, 20), QLineEdit::LeadingPosition);
        clear = new QToolButton(m_field);
        clear->setText(QStringLiteral("✕"));
        clear->setToolTip(QStringLiteral("Clear search"));
        clear->setCursor(Qt::PointingHandCursor);
        Theme::setStyleRole(clear, QStringLiteral("searchRowButton"));
        // Not shown in this form, but still made, since ListSearch is given both buttons further
        // down.
        go->hide();
        s->setContentsMargins(0, 0, 0, 0);
        s->addWidget(m_field, 1);
        s->addWidget(clear);
        // Lifts the cap of 720 set above, so that the field fills its card at any width.
        searchRow->setMaximumWidth(QWIDGETSIZE_MAX);
        m_searchCard = buildSearchCard(searchRow);
    } else {
        Theme::setStyleRole(searchRow, QStringLiteral("searchRow"));
        s->setContentsMargins(12, 2, 4, 2);
        Theme::setStyleRole(m_field, QStringLiteral("searchRowField"));
        clear = new QToolButton(searchRow);
        clear->setText(QStringLiteral("✕"));
        clear->setToolTip(QStringLiteral("Clear search"));
        go->setText(QStringLiteral("Search"));
        for (QToolButton *b : {clear, go}) {
            b->setCursor(Qt::PointingHandCursor);
            Theme::setStyleRole(b, QStringLiteral("searchRowButton"));
        }
        if (m_setup.search.markButton) {
            go->setToolTip(go->text());
            go->setText(QString());
            go->setIcon(Icons::search.toIcon(m_setup.accent.strong, 22));
            go->setIconSize(QSize(22, 22));
        }
        s->addWidget(m_field, 1);
        s->addWidget(clear);
        if (m_setup.search.markNoButton) {
            m_field->addAction(Icons::search.toIcon(Tokens::Forms::hint, 20), QLineEdit::LeadingPosition);
            go->hide();
        } else {
            s->addWidget(go);
        }
        // With the logo line the row is not put in the header. The body built for `aboveCards`
        // adds it below the page's title instead.
        if (m_setup.logoBand) {
            // On the page under its title: an edge of its own on the white.
            searchRow->setMaximumWidth(600);
            searchRow->setStyleSheet(QStringLiteral("QWidget#searchRow { border: 1px solid %1; }").arg(Tokens::Forms::fieldBorder.name()));
        } else {
            frame->header()->addRow(searchRow);
        }
        if (m_setup.search.barWhileLoading) {
            const QColor grey = m_setup.cards.skeleton ? m_setup.cards.skeleton->color : QColor(0xE0, 0xE0, 0xE0);
            m_searchBar = new SearchBarPlaceholder(m_setup.search.barOnBand ? QColor(255, 255, 255, 64) : grey,
                                                   searchRow->sizeHint().height(), m_setup.search.barOnBand,
                                                   m_setup.search.barBlank);
            m_searchBar->setMaximumWidth(searchRow->maximumWidth());
            frame->header()->addRow(m_searchBar);
        }
    }
    m_searchRow = searchRow;
    // A kind without search still has the row and its field, merely hidden, so the code that reads
    // m_field needs no test for it.
    searchRow->setVisible(m_setup.search.shown && m_setup.kind->search != RecordKind::Search::None);
    if (m_setup.search.keepsCards) {
        // In the button's own room, so the row keeps its shape.
        auto *room = new QWidget(searchRow);
        room->setObjectName(QStringLiteral("searchSpinner"));
        // As wide as the button it stands in for, and at least 32. refreshSearchBusy shows one of
        // the two, so the field beside them does not change its width when a search starts or
        // ends.
        room->setFixedWidth(qMax(32, go->sizeHint().width()));
        auto *centred = new QHBoxLayout(room);
        centred->setContentsMargins(0, 0, 0, 0);
        auto *spinner = new Spinner(18, room);
        spinner->setFixedSize(18, 18);
        spinner->setColors(m_setup.accent.strong, m_setup.accent.soft, 2);
        centred->addWidget(spinner, 0, Qt::AlignCenter);
        room->hide();
        s->insertWidget(s->indexOf(go) + 1, room);
        m_go = go;
        m_goSpinner = room;
    }
    if (!m_setup.search.clearChip.isEmpty()) {
        m_searchLine = new QWidget;
        m_searchLine->setObjectName(QStringLiteral("searchLine"));
        auto *line = new QHBoxLayout(m_searchLine);
        line->setContentsMargins(4, 0, 0, 0);
        m_searchSaid = searchSaidLabel(m_searchLine, QStringLiteral("searchSaid"), Qt::white);
        auto *chip = new QToolButton(m_searchLine);
        chip->setObjectName(QStringLiteral("clearChip"));
        chip->setText(m_setup.search.clearChip);
        chip->setCursor(Qt::PointingHandCursor);
        Theme::setStyleRole(chip, QStringLiteral("filterChip"));
        Theme::setRoleColors(chip, Qt::white, m_setup.accent.soft, Qt::white, m_setup.accent.deep);
        connect(chip, &QToolButton::clicked, this, [this] { clearSearch(); });
        line->addWidget(m_searchSaid);
        line->addWidget(chip);
        line->addStretch(1);
        m_searchLine->hide();
        frame->header()->addRow(m_searchLine);
    }
    if (!m_setup.greeting.isEmpty()) {
        QString name;
        // The name comes from the stored user data, then from the signed-in user if that one is
        // missing or blank, and last is "User". Names are trimmed first, so one of spaces alone
        // counts as missing.
        if (const std::optional<UserData> data = UserDataStore::instance().getUserData())
            name = data->name.trimmed();
        if (const std::optional<User> user = AuthService::getCurrentUser(); name.isEmpty() && user)
            name = user->name.value_or(QString()).trimmed();
        m_greeting = new QLabel(m_setup.greeting.arg(name.isEmpty() ? QStringLiteral("User") : name));
        m_greeting->setObjectName(QStringLiteral("greetingChip"));
        Theme::setStyleRole(m_greeting, QStringLiteral("accentChip"));
        Theme::setText(m_greeting, Tokens::Type::label, m_setup.accent.deep);
        frame->header()->addTrailing(m_greeting);
    }

    // A search on the device narrows the cards already loaded as one types;
    // with a search on the back end, only the back end decides the matches
    // (Search, Enter or the pause after typing asks it again).
    ListSearchSetup search;
    search.where = m_setup.kind->search == RecordKind::Search::OnDevice ? ListSearchSetup::Where::OnDevice
                                                                         : ListSearchSetup::Where::BackEnd;
    search.pauseMs = m_setup.search.pauseMs;
    search.trim = m_setup.calls.list.trimSearch;
    m_search = new ListSearch(m_field, search, this);
    m_search->setButtons(go, clear);
    // Typing narrows the loaded cards in the model without a call. m_model is made further down,
    // which is fine as the handler reads it when the signal comes and not when it is connected.
    connect(m_search, &ListSearch::narrowed, this, [this](const QString &text) {
        m_model->setSearch(text);
        refreshView();
    });
    // With `keepsCards` the cards stay and a spinner turns in the button's place until the answer
    // comes. Otherwise the search is a full load with placeholders.
    connect(m_search, &ListSearch::submitted, this, [this] {
        if (m_setup.search.keepsCards)
            searchInPlace();
        else
            loadRecords();
    });

    if (m_setup.choiceFilter)
        buildChoiceFilter(frame);

    m_grid = new RecordCardGrid;
    m_grid->setAccent(m_setup.accent);
    m_grid->setCardsOpen(m_setup.actions.cardOpens);
    m_grid->setColumnRule(m_setup.cards.columns);
    if (m_setup.cards.ratio || m_setup.cards.keepRatio)
        m_grid->setRatioRule(m_setup.cards.ratio, m_setup.cards.keepRatio);
    // Starts from the layout the kind describes, and the page's settings then replace parts of it.
    // Lines, photo paths and the words for a missing title are replaced just when the page gives
    // some, so leaving them out keeps the kind's; the other assignments overwrite regardless.
    RecordCardLayout layout = RecordCards::layoutOf(*m_setup.kind);
    layout.actions = m_setup.actions.buttons;
    layout.lineColor = m_setup.cards.lineColor;
    layout.picture = m_setup.cards.picture;
    layout.coverHeight = m_setup.cards.coverHeight;
    layout.noCover = m_setup.cards.noCover;
    layout.badge = m_setup.cards.badge;
    layout.badgeUnderTitle = m_setup.cards.badgeUnderTitle;
    if (!m_setup.cards.lines.isEmpty()) {
        layout.lines = m_setup.cards.lines;
        layout.lineText = m_setup.cards.lineText;
    }
    if (m_setup.cards.photoPaths)
        layout.photoPaths = m_setup.cards.photoPaths;
    if (!m_setup.cards.missingTitle.isEmpty())
        layout.missingTitle = m_setup.cards.missingTitle;
    // Called last, so it sees the finished layout and can change anything set above. The model is
    // made from the result, so later changes to this variable would have no effect.
    if (m_setup.cards.layout)
        m_setup.cards.layout(layout);
    m_model = new RecordListModel(layout, this);
    m_grid->setSourceModel(m_model);
    connect(m_grid, &RecordCardGrid::recordActivated, this, &RecordDirectoryPage::openRecord);
    connect(m_grid, &RecordCardGrid::actionActivated, this, [this](const QString &action, const QJsonObject &record) {
        if (m_setup.actions.onButton)
            m_setup.actions.onButton(this, action, record);
    });
    m_view = new ListView(m_model, m_grid);
    // The list view is its parent because cardWidthFor finds the scroll bar's width through it.
    m_view->setPlaceholder(
        new GridSkeleton(m_setup.cards.columns, m_grid, m_setup.cards.skeleton, m_setup.cards.skeletonRows, m_view));
    connect(m_view, &ListView::nearEnd, this, [this] { loadMore(); });
    m_states = new ListStates(m_view, m_setup.states);
    connect(m_states, &ListStates::clearRequested, this, &RecordDirectoryPage::clearSearch);
    connect(m_states, &ListStates::retryRequested, this, [this] { loadRecords(); });
    // The empty view's button adds, as the filter's "Add New" does.
    if (m_setup.choiceFilter && !m_setup.choiceFilter->addNewOpens.isEmpty())
        connect(m_states, &ListStates::actionRequested, this, &RecordDirectoryPage::openAddNew);

    ListCall call;
    call.paging = m_setup.calls.paging;
    // The list call is copied into the function, while the chosen filter is read from the page at
    // each call. A next page therefore carries the same fields as the first, and a new choice
    // takes part from the next call on.
    call.run = [this, list = RecordKinds::readingList(m_setup.calls.list)](const ListQuery &query, const CallOptions &options) {
        RecordInput in;
        in.search = query.search;
        in.extra = query.pagingFields(m_setup.calls.paging);
        // A field is added just when something is chosen: field "plan" with "gold" chosen sends
        // plan = gold, and with nothing chosen the field is left out and not sent empty.
        if (m_setup.choiceFilter && !m_chosen.isEmpty())
            in.extra.append({m_setup.choiceFilter->field, m_chosen});
        return RecordSession::run(m_calls, this, *m_setup.kind, list, in, options.slot, options.busy);
    };
    call.answerKey = m_setup.calls.list.answerKey;
    // Has to be made before buildWholePage, which connects to its signals, and before the first
    // refreshView, since refreshMore asks it about further pages.
    m_loader = new ListLoader(m_calls, call, this);
    connect(m_loader, &ListLoader::loaded, this, &RecordDirectoryPage::onLoaded);
    connect(m_loader, &ListLoader::failed, this, &RecordDirectoryPage::onFailed);

    // The states under the banner and the results bar, when the page has them.
    QWidget *states = m_states;
    // From here `states` names the outermost widget so far. Each option that is on wraps it in a
    // new column and takes over the name, so the order of these blocks is the order on the page
    // from the cards upwards: results, heading, messages, signed-in box or widgets above the
    // cards, search card, strip, offline banner, search band. Moving a block moves its part on the
    // page.
    if (!m_setup.search.resultsFor.isEmpty()) {
        states = new QWidget;
        QVBoxLayout *column = directoryColumn(states);
        m_results = new QWidget(states);
        m_results->setObjectName(QStringLiteral("resultsBar"));
        auto *row = new QHBoxLayout(m_results);
        row->setContentsMargins(20, 10, 20, 2);
        m_resultsFor = searchSaidLabel(m_results, QStringLiteral("resultsFor"), Tokens::Forms::ink);
        m_resultsFound = new QLabel(m_results);
        m_resultsFound->setObjectName(QStringLiteral("resultsFound"));
        Theme::setText(m_resultsFound, Tokens::Type::label, m_setup.accent.deep);
        row->addWidget(m_resultsFor, 1);
        row->addWidget(m_resultsFound);
        column->addWidget(m_results);
        column->addWidget(m_states, 1);
    }
    if (!m_setup.heading.isEmpty()) {
        auto *headed = new QWidget;
        QVBoxLayout *column = directoryColumn(headed);
        auto *heading = new QLabel(m_setup.heading, headed);
        heading->setObjectName(QStringLiteral("pageHeading"));
        heading->setWordWrap(true);
        heading->setContentsMargins(20, 16, 20, 4);
        Theme::setText(heading, Tokens::Type::title, m_setup.accent.deep);
        column->addWidget(heading);
        // buildChoiceFilter sets this just when the page has a heading, so the card has its place
        // here; without a heading the filter is already in the header.
        if (m_choiceCard) {
            // The filter's card under the heading, over the cards and the
            // empty view alike (a choice matching nothing can be reset).
            auto *inset = new QHBoxLayout;
            inset->setContentsMargins(16, 4, 16, 4);
            inset->addWidget(m_choiceCard);
            column->addLayout(inset);
        }
        column->addWidget(states, 1);
        states = headed;
    }
    if (m_setup.messageBannerMs > 0) {
        // Margins of their own, which take no room while nothing is said.
        auto *body = new QWidget;
        QVBoxLayout *column = directoryColumn(body);
        m_messages = new QWidget(body);
        auto *inset = new QHBoxLayout;
        inset->setContentsMargins(16, 12, 16, 0);
        PageBanner::Look look = PageBanner::lasting(m_setup.messageBannerMs);
        if (m_setup.messageBannerTintedSuccess.isValid()) {
            look.solid = false;
            look.mark = true;
            look.success = m_setup.messageBannerTintedSuccess;
            look.opaque = m_setup.messageBannerFloats;
        }
        m_messageBanner = new PageBanner(look, m_messages);
        m_messageBanner->setObjectName(QStringLiteral("messageBanner"));
        m_messageBanner->setErrorColor(m_setup.messageBannerColor);
        inset->addWidget(m_messageBanner);
        directoryColumn(m_messages)->addLayout(inset);
        // A floating banner is kept out of the column, so the cards do not move down when a
        // message appears. Otherwise it takes a place of its own above them.
        if (m_setup.messageBannerFloats) {
            // Across the list's top, over it; clicks pass where it says nothing.
            m_messages->setAttribute(Qt::WA_TransparentForMouseEvents);
            // The object hangs itself on m_messages and lives as long as that does.
            new TopBandOver(m_messages, body);
        } else {
            column->addWidget(m_messages);
        }
        column->addWidget(states, 1);
        states = body;
        m_calls.setErrorPresenter([this](const QString &message) {
            // Under an open dialog (a delete's confirmation kept to try
            // again) the banner would not be seen: a message bar then.
            if (!GlassDialog::openOn(window()).isEmpty())
                RecordSession::showError(this, message);
            else
                m_messageBanner->showError(message);
        });
    }
    // Says a failure in a message bar just when the cards stay. When they go, onFailed puts the
    // words in the error view, and a bar as well would say the same thing twice. With a message
    // banner, the presenter set above stays in charge.
    if (m_setup.errorViewAlone && !m_messageBanner) {
        m_calls.setErrorPresenter([this](const QString &message) {
            if (failureKeepsCards())
                RecordSession::showError(this, message);
        });
    }
    // Either this box or the block below can provide m_aboveCards, the place that placeAboveCards
    // fills. When both are set up the box wins, and the title under the logo line is not built.
    if (!m_setup.signedInAs.isEmpty()) {
        auto *body = new QWidget;
        QVBoxLayout *column = directoryColumn(body);
        auto *box = new QFrame(body);
        box->setObjectName(QStringLiteral("signedInBox"));
        Theme::setStyleRole(box, QStringLiteral("sectionCard"));
        auto *lines = new QVBoxLayout(box);
        lines->setContentsMargins(16, 12, 16, 12);
        lines->setSpacing(4);
        m_signedInLines = new QWidget(box);
        auto *said = new QLabel(m_setup.signedInAs, m_signedInLines);
        Theme::setText(said, Tokens::Type::label, Tokens::Forms::ink);
        const std::optional<User> user = AuthService::getCurrentUser();
        auto *email = new QLabel(user ? user->email : QString(), m_signedInLines);
        email->setObjectName(QStringLiteral("signedInEmail"));
        // The address comes from the account, so it is shown as it is: a label left to guess could
        // read characters such as < as markup.
        email->setTextFormat(Qt::PlainText);
        Theme::setText(email, Tokens::Type::bodySmall, Tokens::mutedText);
        auto *words = new QVBoxLayout(m_signedInLines);
        words->setContentsMargins(0, 0, 0, 0);
        words->setSpacing(4);
        words->addWidget(said);
        words->addWidget(email);
        lines->addWidget(m_signedInLines);
        // While the list loads, two bars in the cards' placeholder colour
        // in the words' place, swept as the cards are.
        const auto &shape = m_setup.cards.skeleton;
        QColor edge = shape ? shape->color : Tokens::Forms::skeleton, light = edge;
        edge.setAlphaF(0.55);
        light.setAlphaF(0.15);
        ShimmerSweep sweep;
        sweep.stops = {{0.1, edge}, {0.5, light}, {0.9, edge}};
        // The band's start and end both move by -2 in a cycle, as barFill's do between phase 0 and
        // 1. With the same stops and cycle time, the bars in this box and those of the cards move
        // at one pace.
        sweep.startPerCycle = sweep.endPerCycle = -2;
        sweep.cycleMs = shape ? shape->pulseMs : 1400;
        m_signedInShimmer = new ShimmerView(sweep, [](qreal) {
            ShimmerShape bars;
            bars.blocks = {{QRectF(0, 2, 120, 14), 6, {}}, {QRectF(0, 22, 180, 12), 6, {}}};
            bars.height = 36;
            return bars;
        }, box);
        m_signedInShimmer->setObjectName(QStringLiteral("signedInShimmer"));
        lines->addWidget(m_signedInShimmer);
        auto *inset = new QHBoxLayout;
        inset->setContentsMargins(16, 16, 16, 0);
        inset->addWidget(box);
        column->addLayout(inset);
        m_aboveCards = new QVBoxLayout;
        m_aboveCards->setContentsMargins(0, 0, 0, 0);
        column->addLayout(m_aboveCards);
        column->addWidget(states, 1);
        states = body;
    } else if (m_setup.aboveCards) {
        auto *body = new QWidget;
        QVBoxLayout *column = directoryColumn(body);
        if (m_setup.logoBand) {
            auto *title = new QLabel(m_setup.title, body);
            title->setObjectName(QStringLiteral("pageHeading"));
            title->setAlignment(Qt::AlignCenter);
            title->setWordWrap(true);
            title->setContentsMargins(16, 16, 16, 4);
            Theme::setText(title, Tokens::Type::title, m_setup.accent.deep);
            column->addWidget(title);
            auto *centred = new QHBoxLayout;
            centred->setContentsMargins(16, 8, 16, 0);
            centred->addWidget(m_searchRow);
            column->addLayout(centred);
        }
        m_aboveCards = new QVBoxLayout;
        m_aboveCards->setContentsMargins(0, 0, 0, 0);
        column->addLayout(m_aboveCards);
        column->addWidget(states, 1);
        states = body;
    }
    // buildWholePage puts the search card into the scrolled column itself, hence the else: the
    // card is added here just when the page does not scroll as one.
    if (m_setup.wholePage.on) {
        states = buildWholePage(states);
    } else if (m_searchCard) {
        auto *body = new QWidget;
        QVBoxLayout *column = directoryColumn(body);
        column->addWidget(m_searchCard);
        column->addWidget(states, 1);
        states = body;
    }
    if (m_setup.barRefresh || m_setup.barLogout) {
        const auto barButton = [frame](MaterialIcon icon, const QString &tip, const QString &name) {
            auto *b = new QToolButton(frame->header());
            b->setObjectName(name);
            b->setIcon(icon.toIcon(Qt::white, 22));
            b->setIconSize(QSize(22, 22));
            b->setToolTip(tip);
            b->setCursor(Qt::PointingHandCursor);
            frame->header()->addTrailing(b);
            return b;
        };
        if (m_setup.barRefresh)
            connect(barButton(Icons::refresh, QStringLiteral("Refresh"), QStringLiteral("refreshButton")),
                    &QToolButton::clicked, this, [this] { loadRecords(); });
        if (m_setup.barLogout) {
            QToolButton *logout = barButton(MaterialIcon(0xe9ba), QStringLiteral("Logout"), QStringLiteral("logoutButton")); // logout
            connect(logout, &QToolButton::clicked, this, [this] { askLogout(); });
            m_logout = logout;
        }
    }
    if (m_setup.productStrip.isValid()) {
        auto *body = new QWidget;
        QVBoxLayout *column = directoryColumn(body);
        auto *strip = new ProductStrip(m_setup.productStrip, {}, body);
        if (!m_setup.stripTitle.isEmpty())
            strip->setHeading(m_setup.stripTitle, m_setup.stripLine);
        column->addWidget(strip);
        m_strip = strip;
        // addStripBars looks up the strip's name, line and logo through m_strip, so both the
        // member and the heading have to be set before this call.
        if (m_setup.stripPlaceholders)
            addStripBars();
        column->addWidget(states, 1);
        states = body;
    }
    // The search band, where the page has one, over the rest of the body.
    const auto setBody = [frame, searchBand](QWidget *content) {
        if (!searchBand) {
            frame->setBody(content);
            return;
        }
        auto *whole = new QWidget;
        QVBoxLayout *column = directoryColumn(whole);
        column->addWidget(searchBand);
        column->addWidget(content, 1);
        frame->setBody(whole);
    };
    // Without words for being offline the page does not follow the network at all: no banner or
    // mark is built and no handler is connected. The code that uses these two widgets relies on
    // that condition.
    if (m_setup.connection.offline.isEmpty()) {
        setBody(states);
    } else {
        auto *body = new QWidget;
        QVBoxLayout *column = directoryColumn(body);
        m_banner = new QWidget(body);
        m_banner->setObjectName(QStringLiteral("offlineBanner"));
        auto *outer = new QVBoxLayout(m_banner);
        outer->setContentsMargins(16, 12, 16, 4);
        auto *box = new QFrame(m_banner);
        Theme::setStyleRole(box, QStringLiteral("offlineBox"));
        auto *row = new QHBoxLayout(box);
        row->setContentsMargins(12, 10, 12, 10);
        row->setSpacing(12);
        auto *icon = new QLabel(box);
        icon->setPixmap(Icons::pixmap(Icons::wifiOff, Tokens::warning, 20, devicePixelRatioF()));
        auto *text = new QLabel(m_setup.connection.offline, box);
        text->setWordWrap(true);
        Theme::setText(text, Tokens::Type::label, Tokens::warning);
        row->addWidget(icon);
        row->addWidget(text, 1);
        outer->addWidget(box);
        column->addWidget(m_banner);
        column->addWidget(states, 1);
        setBody(body);
        auto *mark = new QLabel;
        mark->setObjectName(QStringLiteral("offlineMark"));
        mark->setToolTip(m_setup.connection.offline);
        mark->setPixmap(Icons::pixmap(Icons::wifiOff, Tokens::warning, 22, devicePixelRatioF()));
        frame->header()->addTrailing(mark);
        m_offlineMark = mark;
        Connectivity &monitor = AppServices::connectivity();
        connect(&monitor, &Connectivity::changed, this,
                [this](const QList<NetworkKind> &kinds) { applyConnection(RecordDirectories::online(kinds)); });
        // The signal tells of later changes, so the state at the start has to be read once by
        // hand, and banner and mark set from it. No message is shown and nothing is reloaded at
        // this point.
        m_online = RecordDirectories::online(monitor.current());
        m_banner->setVisible(!m_online);
        m_offlineMark->setVisible(!m_online);
    }
    if (m_setup.headerPlaceholders)
        addHeaderBars();
    // This has to come after setBody: the heading and the filter's card are looked up among the
    // page's children, and the body holding them joins the page there.
    if (m_setup.headingPlaceholders) {
        // The heading a grey bar; the filter's card its label's bar and a
        // block for each of its controls.
        if (auto *heading = findChild<QLabel *>(QStringLiteral("pageHeading"))) {
            QList<QWidget *> covered{heading}, blocks;
            if (m_setup.logoBand)
                blocks << m_searchRow;
            if (m_choiceCard) {
                covered << m_choiceCard->findChild<QWidget *>(QStringLiteral("choiceFilterHeading"));
                blocks << m_choiceCard->findChild<QWidget *>(QStringLiteral("choiceFilterField"))
                       << m_choiceCard->findChild<QWidget *>(QStringLiteral("choiceFilterReset"))
                       << m_choiceCard->findChild<QWidget *>(QStringLiteral("choiceFilterAddNew"));
                // A filter without words for adding has no such button, and the lookup then gives
                // null.
                blocks.removeAll(nullptr);
            }
            auto *bars = new HeaderBars(heading->parentWidget(), nullptr, covered, {}, nullptr, blocks);
            bars->setObjectName(QStringLiteral("headingPlaceholders"));
            // The grey of the placeholder cards under it.
            if (m_setup.cards.skeleton)
                bars->setColor(m_setup.cards.skeleton->color);
            m_headingBars = bars;
        }
    }
    if (m_setup.onSoftSpots)
        m_frame->setOnSoftSpots(0, false);
    // Brings all the parts to their first state. It reads the model, the view, the states and the
    // search, so it stands at the end, when they have all been made.
    refreshView();
}

// For widgets placed above the cards after the page was built. Once the first answer is in, the
// bars have been deleted and this does nothing. The cast holds because the constructor stores a
// HeaderBars in that member.
void RecordDirectoryPage::coverWhileLoading(QWidget *widget)
{
    if (m_headingBars)
        static_cast<HeaderBars *>(m_headingBars.data())->addCovered(widget);
}

// Does nothing while a set of bars still stands, so it may be called again for each wait;
// refreshView deletes them when loading ends.
void RecordDirectoryPage::addStripBars()
{
    if (m_stripBars || !m_strip)
        return;
    QList<QWidget *> covered{m_strip->findChild<QWidget *>(QStringLiteral("productStripName")),
                             m_strip->findChild<QWidget *>(QStringLiteral("productStripLine"))};
    covered.removeAll(nullptr);
    QList<QWidget *> blocks{m_strip->findChild<QWidget *>(QStringLiteral("productStripLogo"))};
    blocks.removeAll(nullptr);
    auto *bars = new HeaderBars(m_strip, nullptr, covered, {}, nullptr, blocks);
    bars->setObjectName(QStringLiteral("stripPlaceholders"));
    if (m_setup.cards.skeleton)
        bars->setColor(m_setup.cards.skeleton->color);
    m_stripBars = bars;
}

// Shows the loading placeholders in place of an overlay while something it started is being sent.
// Call it with `out` true to put the overlay away and with false to bring the same one back. No
// list call is made here: m_loading is set and cleared by hand.
void RecordDirectoryPage::placeholderWhileSending(QWidget *overlay, bool out)
{
    if (out) {
        // Just for a page at rest with no cards: a load already under way would clear the flag
        // itself, and cards already loaded would vanish behind the placeholders.
        if (!overlay || m_loading || m_model->loadedCount() > 0)
            return;
        m_sendingOver = overlay;
        overlay->hide();
        m_loading = true;
        if (m_setup.stripPlaceholders)
            addStripBars();
        refreshView();
        return;
    }
    // An end without its start, or for another overlay, is ignored, so the flag of a real load is
    // not cleared by mistake.
    if (!m_sendingOver || m_sendingOver != overlay)
        return;
    m_sendingOver.clear();
    m_loading = false;
    refreshView();
    overlay->show();
    overlay->raise();
    // Raising the overlay covers the add button, so its place in the stack is worked out again.
    stackAdd();
}

// Called at the start, and again at each full load where the setup asks for it. refreshView
// deletes the bars at each answer, and a set that still stands is kept as it is.
void RecordDirectoryPage::addHeaderBars()
{
    if (m_headerBars)
        return;
    PageHeader *header = m_frame->header();
    QList<QWidget *> covered{header->titleLabel()};
    if (m_greeting)
        covered << m_greeting;
    QList<QWidget *> faded, discs;
    if (m_setup.headerBackAsDisc)
        discs << header->backButton();
    else
        faded << header->backButton();
    faded << header->findChild<QWidget *>(QStringLiteral("headerIcon"));
    // Buttons directly in the header are passed over here; the back arrow among them has been
    // dealt with above.
    for (QToolButton *b : header->findChildren<QToolButton *>())
        if (b->parentWidget() != header)
            faded << b; // the search row's buttons
    auto *bars = new HeaderBars(header, header->backButton(), covered, faded, m_field, {}, discs);
    if (m_setup.search.barOnBand)
        bars->setColor(QColor(255, 255, 255, 150));
    if (!m_setup.headerTitleBar.isEmpty())
        bars->setTitleBar(header->titleLabel(), m_setup.headerTitleBar);
    m_headerBars = bars;
}

namespace RecordDirectories {

bool online(const QList<NetworkKind> &kinds)
{
    return ConnectionWatch::onlineIn(kinds);
}

} // namespace RecordDirectories

void RecordDirectoryPage::applyConnection(bool online)
{
    if (!Navigator::isShown(this))
        return;
    // Remembered to tell coming back from a mere change of network. Offline to online says so and
    // reloads; going from one working network to another does neither. m_online has to be set
    // before the reload, because load asks checkOnline first.
    const bool was = m_online;
    m_online = online;
    m_banner->setVisible(!online);
    m_offlineMark->setVisible(!online);
    if (!online) {
        SnackBar::show(this, m_setup.connection.offline, {.color = SnackBar::warningColor, .durationMs = 4000, .connection = SnackBar::Style::Connection::Lost});
        return;
    }
    if (!was) {
        SnackBar::show(this, m_setup.connection.restored, {.color = SnackBar::successColor, .durationMs = 3000, .connection = SnackBar::Style::Connection::Back});
        reloadInPlace();
    }
}

// True means go on. False means the call must not be made, and the user has been told if the page
// is the one shown; callers need no message of their own.
bool RecordDirectoryPage::checkOnline()
{
    if (m_online)
        return true;
    if (Navigator::isShown(this))
        SnackBar::show(this, m_setup.connection.offline, {.color = SnackBar::warningColor, .durationMs = 4000, .connection = SnackBar::Style::Connection::Lost});
    return false;
}

// `active` says whether the filter really narrows the list. The function alone cannot tell, and
// refreshView needs to know in order to choose between the words for an empty list and those for
// no match.
void RecordDirectoryPage::setRecordFilter(std::function<bool(const QJsonObject &)> accepts, bool active)
{
    m_filtering = active;
    m_model->setRecordFilter(std::move(accepts));
    refreshView();
}

// Counts the cards left after the search on the device and the record filter. loadedCount counts
// all those the back end has sent so far, so it can be larger.
int RecordDirectoryPage::shownCount() const
{
    return m_model->rowCount();
}

int RecordDirectoryPage::loadedCount() const
{
    return m_model->loadedCount();
}

QString RecordDirectoryPage::appliedSearch() const
{
    return m_search->applied();
}

void RecordDirectoryPage::handleSearch()
{
    m_search->submit();
}

void RecordDirectoryPage::clearSearch()
{
    m_search->clear();
}

// False when the page has no such place; the widget is then left untouched and still belongs to
// the caller. On true the layout takes it in, under those placed before.
bool RecordDirectoryPage::placeAboveCards(QWidget *widget)
{
    if (!m_aboveCards)
        return false;
    m_aboveCards->addWidget(widget);
    return true;
}

QString RecordDirectoryPage::emptyText() const
{
    return m_states->emptyText();
}

QString RecordDirectoryPage::errorText() const
{
    return m_states->errorText();
}

QPushButton *RecordDirectoryPage::retryButton() const
{
    return m_states->retryButton();
}

// Settles what is seen from the loading flag, the error, the rows and the applied search, in that
// order of rank. It may be called at any time and as often as needed. Those listening to
// shownChanged run first, with the new counts but before the widgets here have changed.
void RecordDirectoryPage::refreshView()
{
    emit shownChanged();
    refreshCount();
    refreshResults();
    refreshMore();
    m_view->showPlaceholders(m_loading);
    if (m_searchBar) {
        const bool offered = m_setup.search.shown && m_setup.kind->search != RecordKind::Search::None;
        // Read just while the row is still visible, as hiding it takes the focus away. A second
        // call during the same load would otherwise overwrite a true with false, and the focus
        // would not come back.
        if (m_loading && m_searchRow->isVisible())
            m_fieldHadFocus = m_field->hasFocus();
        m_searchRow->setVisible(offered && !m_loading);
        m_searchBar->setVisible(offered && m_loading);
        // The field back after its answer, the focus too if it had it.
        if (!m_loading && m_fieldHadFocus) {
            m_fieldHadFocus = false;
            m_field->setFocus(Qt::OtherFocusReason);
        }
    }
    // Deleting the bars is what gives the header back, as their destructor restores the field, its
    // hint and the veiled widgets. The same goes for the heading's and the strip's bars below.
    if (!m_loading && m_headerBars)
        delete m_headerBars;
    if (!m_loading && m_headingBars)
        delete m_headingBars;
    if (!m_loading && m_stripBars)
        delete m_stripBars;
    if (m_messages)
        m_messages->setVisible(!m_loading);
    if (m_add && m_setup.actions.addWaitsForList) {
        m_add->setEnabled(!m_loading);
        // The effect is made at the first call and then reused, with just its opacity changing
        // afterwards.
        auto *faded = qobject_cast<QGraphicsOpacityEffect *>(m_add->graphicsEffect());
        if (!faded)
            m_add->setGraphicsEffect(faded = new QGraphicsOpacityEffect(m_add));
        faded->setOpacity(m_loading ? 0.5 : 1.0);
    }
    if (m_logout && m_setup.logoutOnceLoaded)
        m_logout->setVisible(!m_loading);
    if (m_signedInShimmer) {
        m_signedInShimmer->setVisible(m_loading);
        m_signedInLines->setVisible(!m_loading);
    }
    // Loading outranks the rest: even with an old error or no rows, the content is shown, as the
    // placeholders are part of it.
    if (m_loading) {
        m_states->showContent();
        return;
    }
    if (!m_error.isEmpty()) {
        m_states->showError(m_error);
        return;
    }
    if (m_model->rowCount() > 0) {
        m_states->showContent();
        return;
    }
    // Nothing loaded at all is the empty list, whatever was typed on the device.
    const bool onDevice = m_setup.kind->search == RecordKind::Search::OnDevice;
    const QString search = m_search->applied();
    // Searching "ann" on the device with nothing loaded gives the plain empty view, since there
    // was nothing to search. With 12 loaded and none matching, the view names "ann". With a search
    // on the back end, nothing loaded is itself the answer to "ann", so the view names it too.
    if ((search.isEmpty() && !m_filtering) || (onDevice && m_model->loadedCount() == 0))
        m_states->showEmpty();
    else
        m_states->showEmpty(search, m_filtering);
}

// Holds what depends on the page's width as well as on the search, so resizeEvent calls it alone,
// without a whole refreshView.
void RecordDirectoryPage::refreshResults()
{
    if (m_greeting)
        m_greeting->setVisible(window()->width() >= 600);
    if (m_setup.titleSizeAt) {
        QLabel *title = m_frame->header()->titleLabel();
        const int px = m_setup.titleSizeAt(window()->width());
        // Compared first because this runs at each step of a resize, and restyling the title each
        // time would be wasted.
        if (title->font().pixelSize() != px)
            Theme::setText(title, Tokens::TextStyle{qreal(px), QFont::Bold}, Qt::white);
    }
    const QString search = m_search->applied();
    if (m_searchLine) {
        m_searchLine->setVisible(!search.isEmpty());
        const QString said = m_setup.search.resultsFor.arg(search);
        // 160 px are kept for the rest of the line: a page 400 wide leaves 240 for the words, and
        // a very narrow one still gives them 24. The full text stays in the tooltip.
        m_searchSaid->setText(m_searchSaid->fontMetrics().elidedText(said, Qt::ElideRight, qMax(24, width() - 160)));
        m_searchSaid->setToolTip(said);
    }
    if (!m_results)
        return;
    m_results->setVisible(!search.isEmpty() && !m_loading && m_error.isEmpty());
    m_resultsFound->setText(m_setup.search.resultsFound.arg(m_model->rowCount()));
    // One line, cut to what the page's width leaves beside the count.
    const QString said = m_setup.search.resultsFor.arg(search);
    // The 40 is the bar's margins of 20 at each side. On a page 400 wide with a count 60 wide, 400
    // - 40 - 16 - 60 leaves 284 for the words. The count's text has to be set before this line, as
    // its width is measured here.
    const int room = width() - 40 - 16 - m_resultsFound->fontMetrics().horizontalAdvance(m_resultsFound->text());
    m_resultsFor->setText(m_resultsFor->fontMetrics().elidedText(said, Qt::ElideRight, qMax(24, room)));
    m_resultsFor->setToolTip(said);
}

// Called from the constructor before the search and the model exist, so just the click handler may
// use them. The holder comes back without a parent, and buildWholePage or the constructor gives it
// its place.
QWidget *RecordDirectoryPage::buildSearchCard(QWidget *searchRow)
{
    auto *holder = new QWidget;
    holder->setObjectName(QStringLiteral("searchCardHolder"));
    auto *v = new QVBoxLayout(holder);
    v->setContentsMargins(16, 16, 16, 4);
    v->setSpacing(12);
    if (!m_setup.search.heading.isEmpty()) {
        auto *heading = new QLabel(m_setup.search.heading, holder);
        heading->setObjectName(QStringLiteral("pageHeading"));
        Theme::setText(heading, Tokens::Type::title, m_setup.accent.deep);
        v->addWidget(heading);
    }
    auto *card = new QWidget(holder);
    card->setObjectName(QStringLiteral("searchCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    Theme::setStyleRole(card, QStringLiteral("dialogCard"));
    auto *c = new QVBoxLayout(card);
    c->setContentsMargins(16, 14, 16, 14);
    c->setSpacing(10);
    auto *title = new QLabel(m_setup.search.cardTitle, card);
    title->setObjectName(QStringLiteral("searchCardTitle"));
    Theme::setText(title, Tokens::Type::label, Tokens::Forms::ink);
    c->addWidget(title);
    auto *row = new QBoxLayout(QBoxLayout::LeftToRight);
    // resizeEvent looks the row up by this name, turns it upright on a narrow page and takes item
    // 1 to be the button and the badge. Name and order have to stay in step with it.
    row->setObjectName(QStringLiteral("searchCardRow"));
    row->setSpacing(10);
    searchRow->setParent(card);
    row->addWidget(searchRow, 1);
    auto *tail = new QHBoxLayout;
    tail->setSpacing(10);
    m_reset = new QPushButton(Icons::refresh.toIcon(m_setup.accent.strong, 18), m_setup.search.reset, card);
    m_reset->setObjectName(QStringLiteral("resetButton"));
    m_reset->setCursor(Qt::PointingHandCursor);
    Theme::setStyleRole(m_reset, QStringLiteral("outlineButton"));
    m_reset->setMinimumHeight(40);
    connect(m_reset, &QPushButton::clicked, this, [this] {
        // Empty already: the list is loaded again all the same.
        if (m_field->text().isEmpty() && m_search->applied().isEmpty())
            loadRecords();
        else
            clearSearch();
    });
    m_count = new QLabel(card);
    m_count->setObjectName(QStringLiteral("countBadge"));
    Theme::setStyleRole(m_count, QStringLiteral("softPill"));
    Theme::setRoleColors(m_count, m_setup.accent.soft, {}, {}, m_setup.accent.deep);
    Theme::setText(m_count, Tokens::Type::label, m_setup.accent.deep);
    tail->addWidget(m_reset);
    tail->addWidget(m_count);
    row->addLayout(tail);
    c->addLayout(row);
    v->addWidget(card);
    return holder;
}

// Puts the search card, the cards and the row for more into one column inside one scroll area.
// Needs the view, the grid, the loader and the search card to exist already.
QWidget *RecordDirectoryPage::buildWholePage(QWidget *states)
{
    // One scroll bar: the cards as tall as their rows, under the search card.
    m_view->setGrowsWithRows(true);
    auto *column = new QWidget;
    column->setObjectName(QStringLiteral("pageColumn"));
    // The cap is meant for the content, and the 32 makes room for 16 at each side: a cap of 1200
    // lets the column grow to 1232.
    if (m_setup.wholePage.columnCap > 0)
        column->setMaximumWidth(m_setup.wholePage.columnCap + 32);
    QVBoxLayout *v = directoryColumn(column);
    if (m_searchCard)
        v->addWidget(m_searchCard);
    v->addWidget(states, 1);
    // Without paging there is nothing more to fetch, and without words there is no button. In both
    // cases m_more stays null, which refreshMore takes as its sign to do nothing.
    if (m_setup.calls.paging.kind != ListPaging::Kind::None && !m_setup.wholePage.loadMore.isEmpty()) {
        auto *foot = new QWidget(column);
        foot->setObjectName(QStringLiteral("loadMoreRow"));
        auto *row = new QHBoxLayout(foot);
        row->setContentsMargins(16, 4, 16, 16);
        m_more = new QPushButton(MaterialIcon(0xe5cf).toIcon(m_setup.accent.strong, 20), m_setup.wholePage.loadMore, foot); // expand more
        m_more->setObjectName(QStringLiteral("loadMoreButton"));
        m_more->setCursor(Qt::PointingHandCursor);
        m_more->setFlat(true);
        Theme::setStyleRole(m_more, QStringLiteral("linkButton"));
        Theme::setRoleColors(m_more, {}, {}, {}, m_setup.accent.strong);
        connect(m_more, &QPushButton::clicked, this, [this] { loadMore(); });
        auto *spinner = new Spinner(20, foot);
        spinner->setObjectName(QStringLiteral("loadMoreSpinner"));
        spinner->setColors(m_setup.accent.strong, Qt::transparent);
        m_moreSpinner = spinner;
        row->addStretch(1);
        row->addWidget(m_more);
        row->addWidget(m_moreSpinner);
        row->addStretch(1);
        v->addWidget(foot);
        // The start of a next page does not go through refreshView, so the button and its spinner
        // are swapped on the loader's own signal.
        connect(m_loader, &ListLoader::loadingMoreChanged, this, [this] { refreshMore(); });
    }
    auto *whole = new QWidget;
    auto *centred = new QHBoxLayout(whole);
    centred->setContentsMargins(0, 0, 0, 0);
    centred->addWidget(column);
    m_pageScroll = new QScrollArea;
    m_pageScroll->setObjectName(QStringLiteral("pageScroll"));
    m_pageScroll->setWidgetResizable(true);
    m_pageScroll->setFrameShape(QFrame::NoFrame);
    m_pageScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pageScroll->setWidget(whole);
    // Scrolled near the end: the next page, while one exists and none loads.
    QScrollBar *bar = m_pageScroll->verticalScrollBar();
    // Here the page scrolls and not the grid, so this bar tells when the end is near. With a
    // maximum of 2000, the next page is asked for from 1700 on. Many values arrive within that
    // reach, and loadMore turns away the surplus ones.
    connect(bar, &QScrollBar::valueChanged, this, [this, bar](int value) {
        if (bar->maximum() - value <= 300 && !m_loading)
            loadMore();
    });
    if (m_setup.wholePage.pull) {
        // A pull on the page or on its cards, from the top.
        m_pull = new PullToRefresh(m_pageScroll, m_setup.accent.strong);
        m_pull->attach(m_pageScroll->viewport(), m_pageScroll);
        m_pull->attachInside(m_grid->viewport(), m_pageScroll);
        connect(m_pull, &PullToRefresh::refreshRequested, this, [this] { loadRecords(); });
        // Tied to both endings: connected to the answer alone, the ring would go on turning after
        // a failed load.
        const auto ended = [this] { m_pull->setRefreshing(false); };
        connect(m_loader, &ListLoader::loaded, m_pull, ended);
        connect(m_loader, &ListLoader::failed, m_pull, ended);
    }
    return m_pageScroll;
}

void RecordDirectoryPage::refreshMore()
{
    if (!m_more)
        return;
    // Both stay hidden during a full load, on an error and with no cards. Otherwise at most one of
    // the two shows, as one needs a next page to be loading and the other needs none to be.
    const bool cards = !m_loading && m_error.isEmpty() && m_model->rowCount() > 0;
    m_more->setVisible(cards && m_loader->hasMore() && !m_loader->isLoadingMore());
    m_moreSpinner->setVisible(cards && m_loader->isLoadingMore());
}

void RecordDirectoryPage::refreshCount()
{
    // The search card, and the badge with it, is built before the model, hence the second test.
    if (!m_count || !m_model)
        return;
    // The back end's total goes first when it sent one: 57 in all with 20 loaded shows 57. Without
    // it the loaded cards are counted. One record has words of its own; none at all uses the words
    // for many, with 0.
    const qint64 n = m_total.value_or(m_model->loadedCount());
    m_count->setText(n == 1 ? m_setup.search.countOne : m_setup.search.countMany.arg(n));
}

QCoro::Task<> RecordDirectoryPage::askLogout()
{
    // The two colons pick the free function; without them this method would call itself without
    // end.
    co_await ::askLogout(QPointer<QWidget>(this));
}

void RecordDirectoryPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    refreshResults();
    // The search card's field on its own line below 600.
    if (m_searchCard)
        if (auto *row = m_searchCard->findChild<QBoxLayout *>(QStringLiteral("searchCardRow"))) {
            const bool narrow = width() < 600;
            row->setDirection(narrow ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
            // Item 1 is the button and badge, kept at the left when they stand under the field. In
            // a row the alignment has to be cleared again, or it would stay from the narrow form.
            row->setAlignment(row->itemAt(1)->layout(), narrow ? Qt::AlignLeft : Qt::Alignment());
        }
    // The choice filter's heading on its line over the choice below 600,
    // the choice then narrower so the row fits a phone.
    // In a card: the choice 200 wide beside its buttons from 601, else
    // across the card with the buttons under it.
    if (m_choice && m_choiceCard) {
        if (auto *controls = m_choiceCard->findChild<QBoxLayout *>(QStringLiteral("choiceFilterControls"))) {
            const bool narrow = window()->width() <= 600;
            controls->setDirection(narrow ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
            if (narrow) {
                // The wide form fixes the width, which sets the least and the greatest width
                // alike, so both have to be released here before the choice can fill the card.
                m_choice->setMinimumWidth(0);
                m_choice->setMaximumWidth(QWIDGETSIZE_MAX);
            } else {
                m_choice->setFixedWidth(200);
            }
        }
    } else if (m_choice) {
        if (auto *row = findChild<QBoxLayout *>(QStringLiteral("choiceFilterRow"))) {
            const bool narrow = width() < 600;
            row->setDirection(narrow ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
            m_choice->setMinimumWidth(narrow ? 120 : 200);
        }
    }
    // Over the list, under any panel opened over the page later.
    if (m_add) {
        // Stays 20 px from the right and lower edges: on a page of 800 by 600 the 56 px button
        // stands at 724, 524.
        m_add->move(width() - m_add->width() - 20, height() - m_add->height() - 20);
        stackAdd();
    }
}

void RecordDirectoryPage::floatAddOver(QWidget *overlay, QWidget *panel)
{
    // Without an add button there is nothing to stack, so pages may call this regardless. Overlay
    // and panel are held by guarded pointers, and no call is needed when they close.
    if (!m_add || !overlay || !panel)
        return;
    m_addFloatsOver.append(qMakePair(QPointer<QWidget>(overlay), QPointer<QWidget>(panel)));
    stackAdd();
}

void RecordDirectoryPage::stackAdd()
{
    // Pairs whose overlay or panel has been destroyed are dropped first, so the loop below can use
    // both pointers without a test.
    m_addFloatsOver.removeIf([](const auto &over) { return !over.first || !over.second; });
    if (m_addFloatsOver.isEmpty())
        return;
    // Over the panel's edge it may float; over one of its buttons, never.
    for (const auto &[overlay, panel] : std::as_const(m_addFloatsOver))
        for (const QAbstractButton *button : panel->findChildren<QAbstractButton *>()) {
            // Asks whether the button would be seen if the panel were, so the answer is right even
            // while the panel itself is still hidden.
            if (!button->isVisibleTo(panel))
                continue;
            const QRect covered(button->mapTo(this, QPoint(0, 0)), button->size());
            if (covered.intersects(m_add->geometry())) {
                // One covered button settles it for all the overlays. Stacking works between
                // siblings, so the overlay has to be a child of this page, and the mapping above
                // likewise needs the panel to lie within the page.
                m_add->stackUnder(m_addFloatsOver.first().first);
                return;
            }
        }
    m_add->raise();
}

QCoro::Task<> RecordDirectoryPage::loadRecords()
{
    // The full load: placeholders take the cards' place until the answer comes. reloadInPlace is
    // the quiet one, which leaves the cards where they are.
    return load(false);
}

QCoro::Task<> RecordDirectoryPage::reloadInPlace()
{
    return load(true);
}

QCoro::Task<> RecordDirectoryPage::load(bool inPlace)
{
    if (!checkOnline()) {
        // Offline with nothing loaded, the placeholders would stand without end, so the loading
        // state is ended and the empty view appears. Cards already there, or a quiet reload, are
        // left as they were.
        if (!inPlace && m_model->loadedCount() == 0) {
            m_loading = false;
            refreshView();
        }
        co_return;
    }
    // In place: what is shown stays until the answer replaces it.
    m_inPlace = inPlace && !m_loading;
    // A quiet reload asked for while loading is under way counts as a full one, since there are no
    // cards on show whose place could be kept. Choosing a filter during the first load is such a
    // case.
    if (!m_inPlace) {
        m_loading = true;
        m_error.clear();
        if (m_setup.headerPlaceholders && m_setup.headerPlaceholdersAlways)
            addHeaderBars();
        refreshView();
    }
    ListQuery query;
    // The applied search is sent and not the text in the field, which may be half typed.
    query.search = m_search->applied();
    // A newer search makes an older answer stale (one slot for every page).
    co_await m_loader->reload(query);
}

QCoro::Task<> RecordDirectoryPage::searchInPlace()
{
    // Counted: an older search ending leaves the spinner to a newer one.
    ++m_searching;
    refreshSearchBusy();
    // The page may be destroyed while the call is out. The pointer is checked after the wait and
    // before any member is touched.
    const QPointer<RecordDirectoryPage> alive(this);
    co_await load(true);
    if (!alive)
        co_return;
    // A second search started during the first makes the count 2. The first one's end brings it to
    // 1 and the spinner stays; the second one's end brings it to 0 and the button returns.
    --m_searching;
    refreshSearchBusy();
}

void RecordDirectoryPage::refreshSearchBusy()
{
    if (!m_goSpinner)
        return;
    m_goSpinner->setVisible(m_searching > 0);
    m_go->setVisible(m_searching == 0);
}

QCoro::Task<> RecordDirectoryPage::loadMore()
{
    // checkOnline comes last because it shows a message when it fails. Asked first, it would speak
    // at each scroll near the end, even with nothing left to load.
    if (m_loader->hasMore() && !m_loader->isLoading() && !m_loader->isLoadingMore() && checkOnline())
        co_await m_loader->loadMore();
}

void RecordDirectoryPage::buildChoiceFilter(FormPageFrame *frame)
{
    const RecordDirectorySetup::ChoiceFilter &f = *m_setup.choiceFilter;
    // Under a page heading: a card of its own, the heading over the choice
    // and its buttons; else a band in the header.
    const bool card = !m_setup.heading.isEmpty();
    QWidget *bar = card ? static_cast<QWidget *>(new QFrame) : new QWidget;
    bar->setObjectName(card ? QStringLiteral("choiceFilterCard") : QStringLiteral("choiceFilterBar"));
    if (card)
        Theme::setStyleRole(bar, QStringLiteral("sectionCard"));
    else
        bar->setMaximumWidth(720);
    auto *lines = new QVBoxLayout(bar);
    lines->setContentsMargins(card ? QMargins(16, 12, 16, 12) : QMargins(12, 4, 4, 4));
    lines->setSpacing(8);
    // The heading beside the choice in the header (over it below 600, see
    // resizeEvent); the choice and its buttons wrapping below 600 in a card.
    // Stacked until the page has its width, so the row never holds the
    // window wider than it is asked.
    auto *row = new QBoxLayout(QBoxLayout::TopToBottom);
    // resizeEvent finds this row and the controls below by their names, and the constructor finds
    // the heading, the field and the buttons the same way for its placeholders. A changed name
    // would quietly switch those parts off.
    row->setObjectName(QStringLiteral("choiceFilterRow"));
    row->setContentsMargins(0, 0, 0, 0);
    auto *controls = new QBoxLayout(QBoxLayout::LeftToRight);
    controls->setObjectName(QStringLiteral("choiceFilterControls"));
    controls->setContentsMargins(0, 0, 0, 0);
    auto *heading = new QLabel(f.heading, bar);
    heading->setObjectName(QStringLiteral("choiceFilterHeading"));
    if (card)
        Theme::setText(heading, Tokens::Type::label, Tokens::Forms::ink);
    else
        Theme::setText(heading, Tokens::Type::label, Qt::white); // on the header's brand band
    m_choice = new ElidingCombo(bar);
    m_choice->setObjectName(QStringLiteral("choiceFilter"));
    m_choice->setMinimumWidth(120);
    // The entry for all carries an empty value. Picking it calls choose with an empty text, the
    // same as the reset button.
    m_choice->addItem(f.all, QString());
    // With nothing chosen no choice is marked, the first one's words the hint.
    m_choice->setPlaceholderText(f.all);
    m_choice->setCurrentIndex(-1);
    // This signal comes just from a pick by the user. Setting the index in code, as choose and
    // fillChoices do, does not raise it, so no second load is started from there.
    connect(m_choice, &QComboBox::activated, this, [this](int index) { choose(m_choice->itemData(index).toString()); });
    // On a white card the marks as the search card's.
    const QColor mark = card ? m_setup.accent.strong : m_setup.accent.deep;
    const int markSide = card ? 18 : 16;
    auto *reset = new QPushButton(f.reset, bar);
    reset->setObjectName(QStringLiteral("choiceFilterReset"));
    reset->setIcon(Icons::icon(Icons::refresh, mark, markSide));
    connect(reset, &QPushButton::clicked, this, [this] { choose(QString()); });
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addWidget(reset);
    if (!f.addNew.isEmpty()) {
        auto *add = new QPushButton(f.addNew, bar);
        add->setObjectName(QStringLiteral("choiceFilterAddNew"));
        add->setIcon(Icons::icon(MaterialIcon(0xe145), mark, markSide));
        connect(add, &QPushButton::clicked, this, &RecordDirectoryPage::openAddNew);
        buttons->addWidget(add);
    }
    buttons->addStretch(1);
    if (card) {
        // On a white card: the choice framed as a form's field, its buttons
        // outlined as the search card's, all three one height.
        for (QPushButton *b : bar->findChildren<QPushButton *>()) {
            b->setProperty("compact", true);
            Theme::setStyleRole(b, QStringLiteral("outlineButton"));
            b->setCursor(Qt::PointingHandCursor);
            b->setMinimumHeight(40);
        }
        m_choice->setMinimumHeight(40);
        lines->addWidget(heading);
        QWidget *field = withFieldLook(withDropArrow(m_choice, Tokens::Forms::icon));
        field->setObjectName(QStringLiteral("choiceFilterField"));
        controls->addWidget(field);
        controls->addLayout(buttons, 1);
        lines->addLayout(controls);
        // The card has no place yet; the constructor puts it under the heading once the column
        // there is built.
        m_choiceCard = bar;
        return;
    }
    row->addWidget(heading);
    row->addLayout(controls, 1);
    controls->addWidget(m_choice, 1);
    controls->addLayout(buttons);
    lines->addLayout(row);
    frame->header()->addRow(bar);
}

// Relies on the choice filter being set; its two connections are made just when it is. The list is
// loaded again in place when the opened page is destroyed, whether or not something was added
// there.
void RecordDirectoryPage::openAddNew()
{
    QWidget *page = ScreenCatalogue::open(this, m_setup.choiceFilter->addNewOpens, ScreenContext::current(m_setup.business));
    if (!page)
        return;
    QPointer<RecordDirectoryPage> self(this);
    connect(page, &QObject::destroyed, this, [self] {
        if (self)
            self->reloadInPlace();
    });
}

void RecordDirectoryPage::choose(const QString &value)
{
    if (!m_choice)
        return;
    // Set before the reload, because the list call reads m_chosen when it runs. For an empty value
    // the index goes to -1, which shows the hint and not the first entry.
    m_chosen = value;
    m_choice->setCurrentIndex(value.isEmpty() ? -1 : m_choice->findData(value));
    // The cards shown stay until the narrowed list comes.
    reloadInPlace();
}

void RecordDirectoryPage::fillChoices(const QJsonObject &answer)
{
    if (!m_choice)
        return;
    const RecordDirectorySetup::ChoiceFilter &f = *m_setup.choiceFilter;
    // Refilling changes the current index several times, and those listening to the box should not
    // hear of it.
    const QSignalBlocker quiet(m_choice);
    m_choice->clear();
    m_choice->addItem(f.all, QString());
    for (const QJsonValue &v : answer.value(f.answerList).toArray()) {
        const QString value = JsonRead::text(v.toObject(), f.choiceKey);
        // Empty and repeated values are left out: "gold", "" and "gold" again give one entry. It
        // reads GOLD but carries "gold", so the back end gets the value back as it wrote it.
        if (!value.isEmpty() && m_choice->findData(value) < 0)
            m_choice->addItem(value.toUpper(), value);
    }
    // A choice the answer no longer names stays chosen, as it was sent.
    if (!m_chosen.isEmpty() && m_choice->findData(m_chosen) < 0)
        m_choice->addItem(m_chosen.toUpper(), m_chosen);
    // Clearing the box lost its selection, so it is restored from m_chosen, which is the true
    // record of the choice.
    m_choice->setCurrentIndex(m_chosen.isEmpty() ? -1 : m_choice->findData(m_chosen));
}

QStringList RecordDirectoryPage::selection() const
{
    // What the cards on show, or the call just made, belong to. The search is taken from the
    // loader's query and not from the field, so typing in between does not change it.
    return {m_loader->query().search, m_chosen};
}

// `reset` is true for the first page of a list and false for a next page. The flags are cleared
// before refreshView, which would otherwise still show the placeholders.
void RecordDirectoryPage::onLoaded(const ListChunk &chunk, bool reset)
{
    m_error.clear();
    if (reset) {
        // Kept so that a later failure can tell whether the cards on show answer the same question
        // as the failed call.
        m_shownSelection = selection();
        fillChoices(chunk.answer);
    }
    // A next page is added at the end. A quiet reload replaces the cards but keeps the scrolled
    // place, and a full load replaces them and starts afresh.
    if (!reset)
        m_model->appendRecords(chunk.records);
    else if (m_inPlace)
        m_view->keepingPlace([&] { m_model->setRecords(chunk.records); });
    else
        m_model->setRecords(chunk.records);
    m_inPlace = false;
    m_loading = false;
    // Taken from first pages alone, so a next page leaves the total as it was, including what
    // dropDeleted has taken off since.
    if (reset)
        m_total = chunk.total;
    refreshView();
}

void RecordDirectoryPage::onFailed(const Failure &failure, bool reset)
{
    // A failed reload or next page keeps the cards of the search and choice
    // shown (the runner has said why); a failed first load, or one for
    // another search or choice, is the error view, without the old cards.
    if (reset) {
        // failureKeepsCards is asked here, before the model is emptied below, as it counts the
        // loaded cards. The empty function is there because the message has been given elsewhere.
        const ListFailure::Outcome out = ListFailure::decide(this, failure, failureKeepsCards(), [](const QString &) {});
        if (!out.keepRows) {
            // The old cards answered another question, so they go, and with them the note of what
            // they were for. The words for the error view are what refreshView looks for next.
            m_model->setRecords({});
            m_shownSelection.reset();
            m_error = out.errorView;
        }
    }
    m_inPlace = false;
    m_loading = false;
    refreshView();
}

// Used by onFailed and by the error presenter, so both take the same side. With cards for "ann" on
// show, a failed reload of "ann" keeps them, while a failed search for "bob" drops them unless the
// setup says that cards stay in any case.
bool RecordDirectoryPage::failureKeepsCards() const
{
    // Kept only where there are cards to keep: with none, the failure is the error view with its retry.
    return m_model->loadedCount() > 0
           && ((m_shownSelection && *m_shownSelection == selection()) || m_setup.search.failureKeepsCards);
}

// The answer is the reverse of checkOnline's: true means stop. Pages that have no words for being
// offline pass through without a message.
bool RecordDirectoryPage::sayIfOffline()
{
    if (m_online || m_setup.connection.offline.isEmpty())
        return false;
    SnackBar::show(this, m_setup.connection.offline, {.color = SnackBar::warningColor, .durationMs = 4000, .connection = SnackBar::Style::Connection::Lost});
    return true;
}

void RecordDirectoryPage::confirmDelete(const QJsonObject &record)
{
    // A record without an id is turned away here, and deleteRecord depends on that, since it uses
    // the id without a test.
    if (!m_setup.calls.remove.isSet() || !RecordKinds::idOf(*m_setup.kind, record))
        return;
    if (sayIfOffline())
        return;
    // The confirmation names the record ("{key}" in its words).
    SoftDeleteWords words = RecordDeletion::wordsFor(*m_setup.kind, record);
    words.retryInPlace = m_setup.calls.retryDeleteInPlace;
    // In these two modes the dialog closes before the call is made: in one the placeholders then
    // stand for the list, in the other the user may go on to delete another record.
    words.closeFirst = m_setup.calls.deleteUnderPlaceholder || m_setup.calls.deleteClosesFirst;
    QPointer<RecordDirectoryPage> self(this);
    // The record is copied into the function, because the dialog may be answered long after the
    // caller's copy is gone. If the page has gone too, the answer is that nothing was deleted.
    m_confirmation = DeleteConfirmation::open(this, words, [self, record]() -> QCoro::Task<bool> {
        if (!self)
            co_return false;
        co_return co_await self->deleteRecord(record);
    });
}

// Takes a deleted record out of the list without loading it again, so the cards and the scrolled
// place stay.
void RecordDirectoryPage::dropDeleted(qint64 id)
{
    int gone = 0;
    // Repeated until none is left, as the same record can have come twice, on two pages whose
    // border moved in between. `gone` counts the rows taken out.
    while (m_model->removeFirst([&](const QJsonObject &r) { return RecordKinds::idOf(*m_setup.kind, r) == id; }))
        ++gone;
    // The loader is told the number of rows, so that the next page is asked for from the right
    // place and no record is passed over.
    m_loader->forget(gone);
    // The total drops by one however many rows went: two cards of the same record were still one
    // record on the back end. It does not go below zero.
    if (m_total && *m_total > 0)
        m_total = *m_total - 1;
    refreshCount();
    refreshView();
    refreshMore();
    // What the back end lists now starts a record earlier.
    if (m_model->loadedCount() < m_setup.calls.paging.size && m_loader->hasMore())
        loadMore();
}

// The record is taken by value because the coroutine goes on after a wait, when a reference might
// point to something already gone.
QCoro::Task<bool> RecordDirectoryPage::deleteRecord(QJsonObject record)
{
    RecordInput in;
    in.id = RecordKinds::idOf(*m_setup.kind, record);
    // Where the confirmation closes before the call, another record's
    // delete may be asked meanwhile: each its own call.
    const QString slot = m_setup.calls.deleteClosesFirst && in.id ? QStringLiteral("delete:%1").arg(*in.id) : QStringLiteral("delete");
    // The slot is what keeps a delete from being sent twice. Record 42 uses "delete:42" when the
    // dialog closes first, so record 43 can go at the same time; otherwise all share "delete" and
    // a second one is refused while the first runs.
    if (m_calls.isBusy(slot) || !checkOnline())
        co_return false;
    in.stored = record;
    QPointer<RecordDirectoryPage> self(this);
    // Shared by the ways a delete can end. A page that is gone or covered by another is left
    // alone.
    const std::function<void()> reload = [self, id = *in.id] {
        if (!self || !Navigator::isShown(self))
            return;
        if (self->m_setup.calls.dropAfterDelete)
            self->dropDeleted(id);
        else
            self->reloadInPlace();
    };
    const bool underPlaceholder = m_setup.calls.deleteUnderPlaceholder;
    // The placeholder stands until the answer comes.
    const auto answered = [self] {
        // Ends the placeholder state that was begun for this delete. It is called from the hooks
        // and again after the wait, for endings that reach neither hook; m_deleting makes every
        // call after the first do nothing.
        if (self && self->m_deleting) {
            self->m_deleting = false;
            self->m_loading = false;
            self->refreshView();
        }
    };
    SoftDelete::Hooks hooks;
    // The list loads again behind the note, or once it is closed.
    if (underPlaceholder) {
        // The order matters: answered clears m_loading first, so the reload that follows counts as
        // one in place. The other way round it would be a full load.
        hooks.deleted = [answered, reload](const QJsonObject &) {
            answered();
            reload();
        };
    } else {
        hooks.noted = reload;
    }
    // Runs for a failed delete. The placeholders end in any case; whether the list is looked at
    // again depends on the setup and on how the call failed.
    hooks.failed = [self, answered, reload](const Failure &failure) {
        answered();
        // It may be gone all the same: the list says what is there now.
        // Gone already, there is nothing left to try again.
        if (!self || !self->m_setup.calls.reloadAfterUnsureDelete)
            return;
        // Status 404 means that the record was no longer there, so the dialog kept for another try
        // has no purpose and is closed. That, or a call that may have been carried out, brings a
        // fresh look at the list; a plain refusal leaves it as it is.
        const bool gone = failure.kind == Failure::Kind::Status && failure.status == 404;
        if (gone && self->m_confirmation)
            self->m_confirmation->close();
        if (gone || failure.mayHaveBeenDone())
            reload();
    };
    if (underPlaceholder) {
        // m_deleting marks the loading state as this delete's own, so that answered knows it may
        // end it.
        m_deleting = true;
        m_loading = true;
        refreshView();
    }
    // After this wait the page may be gone, so from here on just `self` may be used, and just
    // after a test.
    const bool deleted = co_await RecordDeletion::perform(this, m_calls, *m_setup.kind, m_setup.calls.remove, in, hooks, slot);
    if (self)
        answered(); // dropped, or no session
    co_return deleted;
}

void RecordDirectoryPage::openRecord(const QJsonObject &record)
{
    // A handler given by the page takes over completely: no screen is opened here and nothing is
    // reloaded afterwards.
    if (m_setup.actions.onOpen) {
        m_setup.actions.onOpen(this, record);
        return;
    }
    const auto id = RecordKinds::idOf(*m_setup.kind, record);
    // The opened screen needs either the record's id or arguments built by the page. With neither,
    // or outside a navigator, a click does nothing.
    if ((!id && !m_setup.actions.argsOf) || !Navigator::of(this))
        return;
    ScreenContext context = ScreenContext::current(m_setup.business);
    if (m_setup.actions.argsOf)
        context.args = m_setup.actions.argsOf(record);
    else
        context.args.insert(QStringLiteral("id"), *id);
    // Taken before the screen opens, to compare when it closes: 7 then and 8 later means that a
    // change went out in between, and equal counts mean the cards still hold.
    const quint64 changesBefore = RecordChanges::count();
    QWidget *page = ScreenCatalogue::open(this, m_setup.actions.opens, context);
    if (!page)
        return;
    // The list is loaded again when the page closes: always (a picker for
    // editing), or once a change went out from it (a record deleted there).
    QPointer<RecordDirectoryPage> self(this);
    // The page's end is noticed by its destruction, so it does not matter how it was closed. The
    // reload is a full one with placeholders, unlike the quiet one after adding.
    connect(page, &QObject::destroyed, this, [self, changesBefore] {
        if (self && (self->m_setup.actions.reloadOnReturn || RecordChanges::count() != changesBefore))
            self->loadRecords();
    });
}

#include "moc_record_directory.cpp"
