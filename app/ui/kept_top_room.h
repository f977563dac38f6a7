#pragma once

#include <QList>
#include <QVBoxLayout>
#include <QObject>
#include <QPointer>

class QBoxLayout;
class QScrollArea;
class QWidget;

// Room at the top of a scrolling column for what floats over the top of
// what shows (floatOverPageTop): while a piece of it shows, the column opens
// with room reaching down to the pieces' lower edge, so what they cover of
// the page's head is reached by scrolling up. The room comes and goes with
// the page scrolled by as much, so nothing moves under the pointer; a page
// whole in its window grows at its foot to scroll by the room (with no
// scroll bar appearing for it), and keeps as tall as its window and the
// room as the window is resized (a window-tall one scrolled past the room
// again, its foot at the window's). When the pieces go while the room is in
// sight and the pointer over the page, it stays until dropping it moves
// nothing aimed at: it has scrolled away, the window is resized, the
// pointer has left the page, or the page reloads (letGo).
class KeptTopRoom : public QObject
{
public:
    // `floating`: what floats over the top (the OverTopStack holding the
    // pieces, or the piece itself); `pieces`: what comes and goes in it
    // (none: `floating` itself); `column`: the column in a scroll area whose
    // top keeps the room.
    KeptTopRoom(QWidget *floating, QBoxLayout *column, const QList<QWidget *> &pieces = {});
    // For what floatOverPageTop was given: `piece`, in the stack it stands
    // in where it was set in one.
    static KeptTopRoom *under(QWidget *piece, QBoxLayout *column);

    QWidget *room() const { return m_room; }
    // The page reloads what it shows: a room kept for pieces gone goes now.
    void letGo();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Follows the pieces; `keepView`: what shows stays where it is.
    void follow(bool keepView);
    // A page grown for the room, as tall as its window's part and the room again.
    void fitGrownPage();
    // A window-tall page, its window resized, is scrolled past the room again
    // (once the area has its new range), whether its head was in sight or not.
    void toFootAfterResize();
    void scrollToFoot();
    QScrollArea *scrollOf() const;
    QPointer<QWidget> m_floating;
    QBoxLayout *m_column;
    QList<QPointer<QWidget>> m_pieces;
    QWidget *m_room = nullptr;
    QPointer<QScrollArea> m_followed;
    QPointer<QWidget> m_window; // resized: a room left over goes
    bool m_leftOver = false;  // kept, the pieces gone, until it scrolls away
    bool m_lettingGo = false;
    bool m_grewPage = false;  // for the room, at its foot
    bool m_hidBar = false;    // the page grew needing no scroll bar
    bool m_toFoot = false;    // to scroll past the room once the range is set
    int m_pageMinimum = 0;    // the page's own, before it grew
    int m_width = -1;         // the floating part's, last followed
};

// A column as tall as the window its scrolling area shows: what it holds
// shares that height as it would outside the area (a column of wrapping
// words would ask for its whole height), and the area then scrolls only by
// the room kept over it (or, in a window too short, down to its foot).
// What it holds reaching the page's foot, the window resized scrolls the
// page past the room again: that foot stays at the window's.
class WindowTallColumn : public QVBoxLayout
{
public:
    using QVBoxLayout::QVBoxLayout;
    bool hasHeightForWidth() const override { return false; }
};
