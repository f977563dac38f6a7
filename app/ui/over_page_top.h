#pragma once

#include <QHash>
#include <QList>
#include <QMargins>
#include <QPoint>
#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <functional>

class QBoxLayout;
class QPainter;
class QScrollArea;

// Floats `part` over the top of `column`'s page (of what shows of it, when the
// page scrolls: it stays in sight), inside the column's side and
// top margins (or edge to edge from the page's top), as high as it asks for
// that width and above its siblings. What comes and goes there (an offline
// banner) then moves nothing under the pointer; it covers the page's head
// while it shows. With `wholeLines` it reaches on down past the line of
// text, button or small mark its lower edge would cut (at the page's top and
// scrolled alike), so what shows under it is whole, but never over a
// picture: that is cut at its edge. The room it reaches down to is the
// page's own ground: a part that is no OverTopStack is set in one for it,
// on `ground` (as OverTopStack paints it). Such a part stands from the top
// of what shows, at the page's top and scrolled alike, its pieces under
// `topRoom` of that ground (-1: the column's top margin).
using PageGround = std::function<bool(QPainter &, const QWidget *)>;
void floatOverPageTop(QWidget *part, QBoxLayout *column, bool edgeToEdge = false, bool wholeLines = false,
                      const PageGround &ground = {}, int topRoom = -1);

// Where a part floating over `page`'s top band stands for the point `inPage`
// of the page (page coordinates without `scroll`; with `scroll`, the area
// showing the page and holding the part, as far below the top of what shows
// as the point lies below the page's top, so it stays in sight as the page
// scrolls).
QPoint shownTopPoint(QWidget *page, QScrollArea *scroll, QPoint inPage);

// What a widget that paints lines or marks of its own (cards drawn by a
// delegate, a badge in a card's corner, an avatar) tells a part floating
// over it: the first row at or below `y` (its own coordinates) that cuts
// none of its lines or small marks, a line's reach at most; `y` itself where
// nothing of its own would be cut there or a picture is (its child widgets
// are then looked at as any others; one with none is then not reached). One
// that scrolls in its own view is followed as it scrolls.
class WholeRows
{
public:
    virtual ~WholeRows() = default;
    virtual int wholeRowBelow(int y) const = 0;
    // Where its lines and marks stand side by side (cards in columns):
    // what each reaches down past `y`, over its own width (rectangles from
    // row `y`, own coordinates), so one's reach never runs over what lies
    // beside it. None: wholeRowBelow tells it for the whole width.
    virtual QList<QRect> wholeRowsBelow(int y) const
    {
        Q_UNUSED(y);
        return {};
    }
};

// A mark that paints beyond its own rectangle (its soft shadow on what it
// lies on): a part hiding it hides that reach too.
class PaintsBeyond
{
public:
    virtual ~PaintsBeyond() = default;
    virtual QMargins paintedBeyond() const = 0;
};

// Whether a floating part now hides `mark` whole (a tile with a soft
// shadow): what it paints beyond itself goes with it. The mark is told
// by a property change as it comes under the part or out again.
bool hiddenWhole(const QWidget *mark);

// A mark hidden whole or left whole however large it is (an avatar, a chip
// holding its words): never half a face under a floating part, nor its fill
// without its words where the part hides them. With `oncePainted`, only once
// it paints over the part's edge (a row of controls side by side, its room
// above them aside): its parts go or stay together.
void keepWhole(QWidget *mark, bool oncePainted = false);
// A picture's tile (with the ring it shows while the picture comes): cut at
// a floating part's edge, its part below left painted.
void cutAtEdge(QWidget *picture);

// What a card under a floating part paints of itself with none of its
// lines or marks on it (its fill, rim and corners, in its own
// coordinates): the ground the part leaves where it hides them.
class BareLook
{
public:
    virtual ~BareLook() = default;
    virtual void paintBare(QPainter &painter) const = 0;
};

// Pieces floating one under the other over a page's head (a message, an
// offline box). Each keeps its place while any of them shows: one that goes
// leaves its room where one showing stands under it, so none jumps (one
// that goes from under them all takes its room along); one that comes
// stands under those showing. Its ground, all over it,
// is the page's own background as `ground` paints it under the stack (else,
// or where it paints none, the window's colour), so what it covers is
// hidden whole and no sliver of it shows between the pieces. Reaching down
// over whole lines, it covers only them (`shape`, its own coordinates), and
// there its ground is also the fill of the cards of `under` (a card's own
// look, a styled panel's), with their corners, none of their lines.
class OverTopStack : public QWidget
{
public:
    explicit OverTopStack(QWidget *parent = nullptr);
    // A plain holder's margin under its box is dropped: the stack reaches
    // from the box's painted edge.
    void addPiece(QWidget *piece);
    void setGround(PageGround ground) { m_ground = std::move(ground); }
    // The page's ground as it lies with none of its cards on it. Given, it
    // is what shows in the room above the pieces, and where the stack
    // reaches down to a card's foot (what it covers of that card is only
    // its bare rim, or its empty foot): no strip or foot of a card is left
    // there on its own. Where it paints nothing (a page with no ground of
    // its own), the stack's ground shows there.
    void setBareGround(PageGround ground) { m_bareGround = std::move(ground); }
    void setCover(const QRegion &shape, QWidget *under);
    // A piece gone from above all those showing takes its room along too:
    // those under it rise (a page whose messages have a room of their own
    // above its head, where the box under them rising uncovers that head).
    void setClosesUpFromTop(bool on) { m_closesUpFromTop = on; }
    // Room on its ground above the pieces while any shows (a column's top margin).
    void setTopRoom(int room);
    int topRoom() const { return m_topRoom; }
    // What it paints in that room, on `over` (a widget there beside it).
    void paintRoomOn(QPainter &painter, const QWidget *over) const;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // The pieces' places for this width, in arrival order: each its top and room.
    void settle(int width) const;
    void arrange();
    QList<QWidget *> m_pieces;
    mutable QList<QWidget *> m_order;
    mutable QHash<QWidget *, int> m_room;
    bool m_closesUpFromTop = false;
    mutable int m_width = -1;
    int m_topRoom = 0;
    PageGround m_ground;
    PageGround m_bareGround;
    QRegion m_shape; // what it covers, own coordinates (empty: all of it)
    QPointer<QWidget> m_under;
};
