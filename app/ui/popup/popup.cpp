/*
 * Builds a modal card with a title, a scrolling body and a row of buttons, and works out its size.
 * The add methods fill the body, the title row or the buttons; the set methods store choices of
 * shape and size. panelGeometry() turns those choices into the card's rectangle, trying sheet,
 * then fill, then the height of the lines, which linesHeight() measures. An event filter asks for
 * a new layout when the body's content changes and turns drags on a sheet's handle into
 * dragSheet() and dropSheet().
 */
#include "ui/popup/popup.h"

#include "ui/spinner.h"
#include "ui/theme.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainterPath>
#include <QPainter>
#include <QCoreApplication>
#include <QScrollArea>
#include <QScrollBar>

Popup::Popup(QWidget *context, const QString &title, bool dismissible) : ModalOverlay(context), m_title(title)
{
    setObjectName(QStringLiteral("feePopup"));
    setDismissible(dismissible);
    auto *card = new QWidget;
    Theme::setStyleRole(card, QStringLiteral("dialogCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    auto *layout = new QVBoxLayout(card);
    layout->setContentsMargins(24, 22, 24, 18);
    layout->setSpacing(12);
    m_heading = new QLabel(title);
    m_heading->setWordWrap(true);
    Theme::setText(m_heading, Tokens::Type::title, Tokens::text);
    m_heading->setVisible(!title.isEmpty()); // a sheet without a title starts with its lines
    layout->addWidget(m_heading);
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("popupContent"));
    Theme::setStyleRole(m_content, QStringLiteral("formScrollPage"));
    m_body = new QVBoxLayout(m_content);
    m_body->setContentsMargins(0, 0, 0, 0);
    m_body->setSpacing(8);
    // The filter hears the body's layout requests, so lines added or changed later resize the card
    // without a call from the outside.
    m_content->installEventFilter(this);
    m_scroll = new QScrollArea;
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Theme::setStyleRole(m_scroll, QStringLiteral("formScroll"));
    m_scroll->setMinimumHeight(1); // an empty body takes no room
    m_scroll->setWidget(m_content);
    // The stretch gives the body whatever height the title and buttons leave, so it is the body
    // that shrinks and scrolls when the card reaches its limit.
    layout->addWidget(m_scroll, 1);
    m_buttons = new QHBoxLayout;
    // Pushes the buttons to the right end; setButtonsAcross() looks for this spacer as the row's
    // first item.
    m_buttons->addStretch();
    layout->addLayout(m_buttons);
    setPanel(card);
}

void Popup::setBadge(const PopupBadge &badge)
{
    // A null badge takes the label away. Otherwise the label is made once and later calls just
    // repaint its picture.
    if (badge.isNull()) {
        delete m_badge;
        m_badge = nullptr;
        return;
    }
    if (!m_badge) {
        m_badge = new QLabel;
        m_badge->setObjectName(QStringLiteral("popupBadge"));
        m_badge->setAlignment(Qt::AlignCenter);
        m_heading->setAlignment(Qt::AlignHCenter);
        static_cast<QVBoxLayout *>(panel()->layout())->insertWidget(0, m_badge, 0, Qt::AlignHCenter);
    }
    constexpr int side = 56;
    const qreal ratio = devicePixelRatioF();
    // The pixmap is made in device pixels and then told its ratio: at a ratio of 2 it holds 112 x
    // 112 pixels but is still painted and laid out as 56 x 56.
    QPixmap disc(QSize(side, side) * ratio);
    disc.setDevicePixelRatio(ratio);
    disc.fill(Qt::transparent);
    QPainter p(&disc);
    p.setRenderHint(QPainter::Antialiasing);
    QColor pale = badge.color;
    pale.setAlphaF(0.15);
    p.setPen(Qt::NoPen);
    p.setBrush(pale);
    p.drawEllipse(QRectF(0, 0, side, side));
    badge.icon.paint(p, QRectF(0, 0, side, side), badge.color, 28);
    p.end();
    m_badge->setPixmap(disc);
    relayout();
}

QHBoxLayout *Popup::titleRow()
{
    // The row is made on first need and takes the heading's old place in the card. Later calls
    // return the same row, even after setTitleBand() has moved it into the band, so parts added
    // then land in the band.
    if (m_titleRow)
        return m_titleRow;
    auto *layout = static_cast<QVBoxLayout *>(panel()->layout());
    const int at = layout->indexOf(m_heading);
    layout->removeWidget(m_heading);
    m_titleRow = new QHBoxLayout;
    m_titleRow->setSpacing(10);
    m_titleRow->addWidget(m_heading, 1);
    layout->insertLayout(at, m_titleRow);
    return m_titleRow;
}

void Popup::setTitleInk(const QColor &ink)
{
    Theme::setText(m_heading, Tokens::Type::title, ink);
}

void Popup::setTitleIcon(MaterialIcon icon, const QColor &color)
{
    auto *mark = new QLabel;
    mark->setObjectName(QStringLiteral("popupTitleIcon"));
    mark->setPixmap(Icons::pixmap(icon, color, 24, devicePixelRatioF()));
    // Goes in front of whatever the row holds; a second call adds a second icon before the first.
    titleRow()->insertWidget(0, mark, 0, Qt::AlignVCenter);
    relayout();
}

// Makes the button without connecting it: what a click does is up to the caller, as
// addCloseButton() shows.
QPushButton *Popup::roundClose(QWidget *parent)
{
    auto *close = new QPushButton(parent);
    close->setObjectName(QStringLiteral("popupClose"));
    close->setToolTip(QStringLiteral("Close"));
    close->setAccessibleName(QStringLiteral("Close"));
    close->setCursor(Qt::PointingHandCursor);
    close->setIcon(Icons::close.toIcon(Tokens::mutedText, 20));
    close->setIconSize({20, 20});
    close->setFixedSize(36, 36);
    close->setProperty("side", 36);
    close->setProperty("tone", QStringLiteral("shade"));
    Theme::setStyleRole(close, QStringLiteral("round"));
    return close;
}

QPushButton *Popup::addCloseButton()
{
    QPushButton *close = roundClose();
    connect(close, &QPushButton::clicked, this, &Popup::finish);
    // Kept at the top, so it stays beside the first line when a long title wraps. Add it before
    // setTitleBand(), which recolours the cross it finds at that moment.
    titleRow()->addWidget(close, 0, Qt::AlignTop);
    relayout();
    return close;
}

QLabel *Popup::addText(const QString &text, bool strong)
{
    auto *label = new QLabel(text);
    label->setWordWrap(true);
    // The text is shown letter for letter, so a "<" in it is not taken for markup.
    label->setTextFormat(Qt::PlainText);
    Theme::setText(label, strong ? Tokens::Type::bodyLarge : Tokens::Type::body, strong ? Tokens::text : Tokens::mutedText);
    m_body->addWidget(label);
    return label;
}

Popup *Popup::waiting(QWidget *context, const QString &words, const QColor &ring, Qt::Orientation order)
{
    // With no title, no buttons and no dismissing, the user has no way to close this popup;
    // whoever receives the pointer has to end it.
    auto *wait = new Popup(context, QString(), false);
    const bool above = order == Qt::Vertical;
    auto *row = new QBoxLayout(above ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    row->setSpacing(16);
    auto *spinner = new Spinner(24);
    spinner->setObjectName(QStringLiteral("waitRing"));
    spinner->setColors(ring, Qt::transparent, 3);
    auto *text = new QLabel(words);
    Theme::setText(text, Tokens::Type::body, Tokens::text);
    if (above)
        text->setAlignment(Qt::AlignCenter);
    row->addWidget(spinner, 0, above ? Qt::AlignHCenter : Qt::AlignVCenter);
    row->addWidget(text, above ? 0 : 1, above ? Qt::AlignHCenter : Qt::AlignVCenter);
    wait->body()->addLayout(row);
    return wait;
}

// Scrolls the body until `w` is in view, which works only once the sizes are current. The body's
// layout is activated before relayout(), so the card is measured with the new line in it, and
// again after, so the line has its place at the new width.
void Popup::reveal(QWidget *w)
{
    if (!w || !m_scroll->widget())
        return;
    // What was just shown takes its room, and the sheet its height, first.
    if (QLayout *l = m_scroll->widget()->layout())
        l->activate();
    relayout();
    if (QLayout *l = m_scroll->widget()->layout())
        l->activate();
    // The scroll area takes the body's new height only from its posted
    // layout request: taken now, so the scroll reaches the new line.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // Leaves 8 pixels above or below the line, and no margin sideways.
    m_scroll->ensureWidgetVisible(w, 0, 8);
}

QPushButton *Popup::addChoice(const QString &text, MaterialIcon icon, const QColor &iconColor, std::function<void()> action)
{
    auto *button = new QPushButton(text);
    button->setObjectName(text);
    button->setIcon(Icons::icon(icon, iconColor, 20));
    Theme::setStyleRole(button, QStringLiteral("outlineButton"));
    button->setMinimumHeight(40);
    // Closes before the action runs, as in addButton(). An empty action is allowed and makes the
    // choice a plain close.
    connect(button, &QPushButton::clicked, this, [this, action = std::move(action)] {
        finish();
        if (action)
            action();
    });
    m_body->addWidget(button);
    return button;
}

void Popup::addRows(const QList<QPair<QString, QString>> &rows, bool boldLabels)
{
    auto *grid = new QGridLayout;
    for (int i = 0; i < rows.size(); ++i) {
        auto *label = new QLabel(rows[i].first + QLatin1Char(':'));
        label->setObjectName(QStringLiteral("rowLabel"));
        Theme::setText(label, boldLabels ? Tokens::TextStyle{Tokens::Type::label.px, QFont::Bold} : Tokens::Type::label, Tokens::text);
        auto *value = new QLabel(rows[i].second);
        value->setWordWrap(true);
        value->setTextFormat(Qt::PlainText);
        grid->addWidget(label, i, 0);
        grid->addWidget(value, i, 1);
    }
    // Labels and values share the spare width 2 to 3, the same shares the row tiles use.
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 3);
    m_body->addLayout(grid);
}

namespace {

// A rounded tile in its own fill, with a hairline border when it has one.
class RowTile : public QWidget
{
public:
    RowTile(const PopupRowTiles &look, QWidget *parent = nullptr) : QWidget(parent), m_look(look) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // An invalid border colour means no border at all.
        p.setPen(m_look.border.isValid() ? QPen(m_look.border, 1) : Qt::NoPen);
        p.setBrush(m_look.fill);
        // Half a pixel in, the one-pixel line falls on whole pixels and is not cut at the tile's
        // edge.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_look.radius, m_look.radius);
    }

private:
    PopupRowTiles m_look;
};

} // namespace

void Popup::addRowTiles(const QList<QPair<QString, QString>> &rows, const PopupRowTiles &look)
{
    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    // Each tile's room above and below, so two tiles stand twice it apart.
    column->setSpacing(2 * look.gap);
    for (const auto &[name, shown] : rows) {
        auto *tile = new RowTile(look);
        tile->setObjectName(QStringLiteral("rowTile"));
        auto *line = new QHBoxLayout(tile);
        line->setContentsMargins(12, 12, 12, 12);
        line->setSpacing(8);
        auto *label = new QLabel(name + QLatin1Char(':'), tile);
        label->setWordWrap(true);
        // Inks left invalid in the look fall back to the ordinary text colour, here and for the
        // value.
        Theme::setText(label, Tokens::Type::label, look.labelInk.isValid() ? look.labelInk : Tokens::text);
        // Bold is laid over the font that Theme::setText() has just left, so it has to come after
        // that call.
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        auto *value = new QLabel(shown, tile);
        value->setWordWrap(true);
        value->setTextFormat(Qt::PlainText);
        Theme::setText(value, Tokens::Type::body, look.valueInk.isValid() ? look.valueInk : Tokens::text);
        line->addWidget(label, 2, Qt::AlignTop);
        line->addWidget(value, 3, Qt::AlignTop);
        column->addWidget(tile);
    }
    // With a gap of 4 there are 4 pixels here before the first tile and 8 between one tile and the
    // next.
    m_body->addSpacing(look.gap);
    m_body->addLayout(column);
}

QWidget *Popup::addTitleRule(const QColor &color)
{
    auto *rule = new QWidget;
    rule->setObjectName(QStringLiteral("popupTitleRule"));
    rule->setFixedHeight(1);
    rule->setAutoFillBackground(true);
    QPalette pal = rule->palette();
    pal.setColor(QPalette::Window, color);
    rule->setPalette(pal);
    // Pinned above the scroll area, the rule stays in place while the lines move under it.
    pin(rule, Qt::TopEdge);
    return rule;
}

// The button joins the end of the row. With `closes` false the popup stays open and the action may
// run again at each click.
QPushButton *Popup::addButton(const QString &text, std::function<void()> action, bool primary, bool closes)
{
    auto *button = new QPushButton(text);
    button->setCursor(Qt::PointingHandCursor);
    if (primary)
        button->setProperty("kind", "primary");
    else
        Theme::setStyleRole(button, QStringLiteral("dialogButton"));
    connect(button, &QPushButton::clicked, this, [this, action = std::move(action), closes] {
        // The popup goes first, so an action that opens another finds the window free.
        if (closes)
            finish();
        if (action)
            action();
    });
    m_buttons->addWidget(button);
    return button;
}

// Gathers what the popup says: the title, the labels' texts, then the buttons'. A title that is
// not empty comes twice, from m_title and from its heading label. Empty labels are skipped, but a
// button without text, such as the round cross, adds an empty string.
QStringList Popup::texts() const
{
    QStringList out{m_title};
    for (const QLabel *l : findChildren<QLabel *>())
        if (!l->text().isEmpty())
            out << l->text();
    for (const QPushButton *b : findChildren<QPushButton *>())
        out << b->text();
    return out;
}

QList<Popup *> Popup::openOn(const QWidget *context)
{
    QList<Popup *> out;
    if (!context || !context->window())
        return out;
    // Visibility is judged relative to the window, so a popup counts as open even while the window
    // itself is hidden.
    for (Popup *p : context->window()->findChildren<Popup *>())
        if (p->isVisibleTo(context->window()))
            out << p;
    return out;
}

void Popup::setButtonsAcross()
{
    // Once the spacer is gone, a second call finds a button first and removes nothing.
    if (m_buttons->count() > 0 && m_buttons->itemAt(0)->spacerItem())
        delete m_buttons->takeAt(0);
    // Reaches the buttons present now, so call this after the last addButton(); one added later
    // keeps its own width.
    for (int i = 0; i < m_buttons->count(); ++i)
        if (QWidget *b = m_buttons->itemAt(i)->widget())
            b->setSizePolicy(QSizePolicy::Expanding, b->sizePolicy().verticalPolicy());
}

void Popup::setButtonsStacked()
{
    // The leading spacer has to go first: in a column it would stretch above the buttons instead
    // of beside them.
    setButtonsAcross();
    m_buttons->setDirection(QBoxLayout::TopToBottom);
    m_buttons->setSpacing(8);
}

void Popup::setFill(qreal share)
{
    setFill(share, share);
}

void Popup::setFill(qreal widthShare, qreal heightShare)
{
    // A width share of 0 or less turns this mode off, and a height share of 0 or less follows the
    // width's. A sheet takes precedence over both.
    m_fill = widthShare;
    m_fillHeight = heightShare;
    relayout();
}

void Popup::setLimits(int widest, qreal heightShare, bool fillHeight)
{
    // A value of 0 or less brings back the usual limit: 720 pixels of width, 0.8 of the height.
    // With `fillHeight` the card takes the full limit however few its lines are.
    m_widest = widest;
    m_tallest = heightShare;
    m_fillsHeight = fillHeight;
    relayout();
}

void Popup::setTallest(int highest, int room)
{
    // A cap in pixels that replaces the height share while it is above 0. With 600 and a room of
    // 24 in a window 500 high, the limit is 500 - 48 = 452.
    m_highest = highest;
    m_heightRoom = room;
    relayout();
}

void Popup::pin(QWidget *w, Qt::Edge edge)
{
    auto *layout = static_cast<QVBoxLayout *>(panel()->layout());
    const int scroll = layout->indexOf(m_scroll);
    // Inserted right beside the scroll area: a later top widget sits below the earlier ones, a
    // later bottom widget above them.
    layout->insertWidget(edge == Qt::TopEdge ? scroll : scroll + 1, w);
    // linesHeight() reads this list to count the pinned heights. It holds plain pointers, so a
    // pinned widget must not be deleted while the popup can still be laid out.
    m_pinned.append(w);
    relayout();
}

namespace {

// A filled band whose top corners follow the card's.
class TitleBand : public QWidget
{
public:
    TitleBand(const QColor &fill, QWidget *parent) : QWidget(parent), m_fill(fill) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        constexpr qreal r = 16; // the card's corners
        QPainterPath path;
        const QRectF box(rect());
        // Runs from the bottom left over the two curved top corners to the bottom right. The lower
        // corners stay square, as the card goes on beneath them.
        path.moveTo(box.left(), box.bottom());
        path.lineTo(box.left(), box.top() + r);
        path.quadTo(box.topLeft(), QPointF(box.left() + r, box.top()));
        path.lineTo(box.right() - r, box.top());
        path.quadTo(box.topRight(), QPointF(box.right(), box.top() + r));
        path.lineTo(box.bottomRight());
        path.closeSubpath();
        p.fillPath(path, m_fill);
    }

private:
    QColor m_fill;
};

} // namespace

void Popup::setTitleBand(const QColor &fill)
{
    // The band is made once; a later call leaves it, and its colour, as they are.
    if (m_band)
        return;
    QHBoxLayout *row = titleRow();
    auto *layout = static_cast<QVBoxLayout *>(panel()->layout());
    const QMargins m = layout->contentsMargins();
    const int at = layout->indexOf(row);
    layout->removeItem(row);
    m_band = new TitleBand(fill, panel());
    m_band->setObjectName(QStringLiteral("popupTitleBand"));
    // removeItem() hands the row back without deleting it. It must lose its parent too, because a
    // widget refuses a layout that already has one.
    row->setParent(nullptr);
    m_band->setLayout(row);
    row->setContentsMargins(m.left() - 4, 14, 12, 14);
    layout->insertWidget(at, m_band);
    // The band to the card's edges; the rest keeps the card's margins.
    layout->setContentsMargins(0, 0, 0, m.bottom());
    // The side margins taken from the card are given back to the body and the buttons. Pinned
    // widgets get none, so a title rule runs from edge to edge.
    m_body->setContentsMargins(m.left(), 0, m.right(), 0);
    m_buttons->setContentsMargins(m.left(), 0, m.right(), 0);
    Theme::setText(m_heading, Tokens::Type::title, Qt::white);
    if (auto *close = panel()->findChild<QPushButton *>(QStringLiteral("popupClose"))) {
        close->setIcon(Icons::close.toIcon(Qt::white, 20));
        close->setProperty("tone", QStringLiteral("light"));
        Theme::setStyleRole(close, QStringLiteral("round"));
    }
    relayout();
}

// Makes the popup a sheet on the window's lower edge. A share above 0 is its part of the height; 0
// or less makes it as tall as its lines. Called again, it changes the share and keeps the handle.
void Popup::setSheet(qreal share)
{
    m_sheet = true;
    m_sheetShare = share;
    if (!m_handle) {
        // The handle: a short grey bar centred over the title.
        m_handle = new QWidget;
        m_handle->setObjectName(QStringLiteral("sheetHandle"));
        // Larger than the 44 x 5 bar painted in it, so there is more to take hold of.
        m_handle->setFixedSize(64, 18);
        m_handle->setCursor(Qt::SizeVerCursor);
        m_handle->setAttribute(Qt::WA_StyledBackground, false);
        m_handle->installEventFilter(this);
        auto *layout = static_cast<QVBoxLayout *>(panel()->layout());
        layout->insertWidget(0, m_handle, 0, Qt::AlignHCenter);
        const QMargins m = layout->contentsMargins();
        layout->setContentsMargins(m.left(), 6, m.right(), m.bottom());
        Theme::setStyleRole(panel(), QStringLiteral("popupSheet"));
    }
    relayout();
}

void Popup::setSheetRange(qreal least, qreal most)
{
    // Stored without a new layout: the range guides later drags and does not move a sheet already
    // placed. A value of 0 leaves that end to the defaults in dragSheet().
    m_sheetLeast = least;
    m_sheetMost = most;
}

void Popup::dragSheet(int windowY)
{
    if (!m_dragFrom)
        return;
    const int area = rect().height();
    if (m_sheetShare <= 0 || area <= 0)
        return; // a sheet as tall as its lines only closes
    // m_dragFrom holds the pointer's height in the popup and the card's height at the press. A
    // card of 500 pressed at 500 and dragged up to 400 becomes 500 + 100 = 600, a share of 0.6 in
    // an area of 1000.
    const int height = m_dragFrom->second + (m_dragFrom->first - windowY);
    // The sheet may follow the pointer down to half its least share, so a drag towards closing can
    // be seen; dropSheet() settles what happens below the least.
    const qreal share = qBound(m_sheetLeast > 0 ? m_sheetLeast * 0.5 : 0.1, qreal(height) / area,
                               m_sheetMost > 0 ? m_sheetMost : 0.96);
    if (!qFuzzyCompare(share, m_sheetShare)) {
        m_sheetShare = share;
        relayout();
    }
}

void Popup::dropSheet(int windowY)
{
    if (!m_dragFrom)
        return;
    const int area = rect().height();
    const int started = m_dragFrom->second;
    const int height = started + (m_dragFrom->first - windowY);
    // Ends the drag before anything else happens, so moves that still arrive are ignored.
    m_dragFrom.reset();
    // With a least share of 0.4 in an area of 1000, a drop at 390 closes. Without a least share,
    // or for a sheet as tall as its lines, the drop must be under half the starting height: below
    // 250 for a start of 500. The height is the pointer's own, not the bounded share.
    const bool closes = m_sheetShare > 0 && m_sheetLeast > 0 ? area > 0 && qreal(height) / area < m_sheetLeast
                                                             : height < started / 2;
    if (closes && isDismissible()) {
        finish();
        return;
    }
    // Reached by a sheet that can't be dismissed: dropped too low, it springs back to its least
    // share.
    if (m_sheetShare > 0 && m_sheetLeast > 0 && m_sheetShare < m_sheetLeast) {
        m_sheetShare = m_sheetLeast;
        relayout();
    }
}

// The height the card needs at width `w` to show its whole body without scrolling. It has to count
// each part the card's layout stacks, so a new fixed part must be added here too.
int Popup::linesHeight(int w) const
{
    // The card around the body (title, buttons, margins) plus the body at
    // this width.
    const QMargins m = panel()->layout()->contentsMargins();
    const int bodyWidth = w - m.left() - m.right();
    const int body = m_content->hasHeightForWidth() ? m_content->heightForWidth(bodyWidth) : m_content->sizeHint().height();
    const int spacing = panel()->layout()->spacing();
    // The buttons' row, with or without the stretch before them (buttons across have none).
    bool buttons = false;
    for (int i = 0; i < m_buttons->count() && !buttons; ++i)
        buttons = m_buttons->itemAt(i)->widget() != nullptr;
    // A title row is as tall as its tallest part (the close button).
    const int heading = !m_heading->isVisibleTo(panel()) ? 0
                        : qMax(m_heading->heightForWidth(bodyWidth), m_titleRow ? m_titleRow->sizeHint().height() : 0) + spacing;
    // For margins of 22 and 18, spacing 12, a heading of 24, buttons of 36 and a body of 100, the
    // chrome is 40 + 36 + 48 = 124 and the result 124 + 100 + 2 = 226. Parts that are absent or
    // hidden bring no spacing either.
    const int chrome = m.top() + m.bottom() + heading
                       + (m_badge ? m_badge->sizeHint().height() + spacing : 0)
                       + (m_handle ? m_handle->height() + spacing : 0)
                       + (buttons ? m_buttons->sizeHint().height() + spacing : 0);
    int pinned = 0;
    for (const QWidget *w : m_pinned)
        if (w->isVisibleTo(panel()))
            pinned += (w->hasHeightForWidth() ? w->heightForWidth(bodyWidth) : w->sizeHint().height()) + spacing;
    return chrome + pinned + body + 2;
}

QRect Popup::panelGeometry(const QRect &area) const
{
    if (m_sheet) {
        const int w = qMin(area.width(), 900);
        // Even a sheet measured by its lines stops at 0.96 of the height, which leaves a strip of
        // the window above it.
        const int h = m_sheetShare > 0 ? int(area.height() * m_sheetShare) : qMin(linesHeight(w), int(area.height() * 0.96));
        // QRect::bottom() is the last row inside the area, so one is added to make the sheet end
        // exactly there.
        return QRect(area.center().x() - w / 2, area.bottom() + 1 - h, w, h);
    }
    if (m_fill > 0) {
        // Under 450 pixels the share is ignored and 24 pixels are left: a window 400 wide gives a
        // card of 376.
        const int w = area.width() < 450 ? area.width() - 24 : int(area.width() * m_fill);
        const int h = int(area.height() * (m_fillHeight > 0 ? m_fillHeight : m_fill));
        return QRect(area.center().x() - w / 2, area.center().y() - h / 2, w, h);
    }
    // As wide as its lines want, from 460 up to 720 (less on a narrow window).
    const QMargins m = panel()->layout()->contentsMargins();
    // The scroll bar's width is counted in, so the lines still have the width they want when the
    // body scrolls.
    const int wanted = m_content->sizeHint().width() + m.left() + m.right() + m_scroll->verticalScrollBar()->sizeHint().width();
    const int widest = m_widest > 0 ? m_widest : 720;
    // Lines wanting 300 pixels get 460, and in a window 400 wide 400 - 32 = 368. The inner qMin
    // keeps the lower bound from passing the upper when setLimits() gives less than 460. A width
    // in m_width skips these bounds but not the window's.
    const int w = qMin(m_width > 0 ? m_width : qBound(qMin(460, widest), wanted, widest),
                       area.width() - 2 * (m_sideRoom > 0 ? m_sideRoom : 16));
    // Past 80% of the window the body scrolls.
    const int tallest = m_highest > 0 ? qMin(m_highest, area.height() - 2 * m_heightRoom)
                                      : int(area.height() * (m_tallest > 0 ? m_tallest : 0.8));
    // A body taller than the limit allows keeps its full height inside the scroll area; the card
    // itself stops at the limit.
    const int h = m_fillsHeight ? tallest : qMin(linesHeight(w), tallest);
    // Centred by the room left over (the rect's centre falls a pixel left on an even width).
    return QRect(area.left() + (area.width() - w) / 2, area.top() + (area.height() - h) / 2, w, h);
}

bool Popup::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_handle) {
        switch (event->type()) {
        case QEvent::Paint: {
            QPainter p(m_handle);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(Tokens::Sheet::handle);
            p.drawRoundedRect(QRectF((m_handle->width() - 44) / 2.0, (m_handle->height() - 5) / 2.0, 44, 5), 2.5, 2.5);
            // Stops the event here, so the handle's own painting does not follow.
            return true;
        }
        case QEvent::MouseButtonPress: {
            const auto *e = static_cast<QMouseEvent *>(event);
            // Positions are mapped to the popup, which stays still. The handle moves with the
            // sheet during a drag, so positions measured in it would shift under the pointer.
            m_dragFrom = qMakePair(int(mapFromGlobal(e->globalPosition()).y()), panel()->height());
            return true;
        }
        case QEvent::MouseMove:
            dragSheet(int(mapFromGlobal(static_cast<QMouseEvent *>(event)->globalPosition()).y()));
            return true;
        case QEvent::MouseButtonRelease:
            dropSheet(int(mapFromGlobal(static_cast<QMouseEvent *>(event)->globalPosition()).y()));
            return true;
        default: break;
        }
    }
    // The request is passed on below after this, so the body still gets it and lays out its own
    // lines.
    if (watched == m_content && event->type() == QEvent::LayoutRequest)
        relayout();
    return ModalOverlay::eventFilter(watched, event);
}

#include "moc_popup.cpp"
