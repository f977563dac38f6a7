#pragma once
#include <QMargins>
#include <QObject>
#include <QPointer>

class QScrollArea;
class QWidget;

// Room at the end of a scrolling form for the message bar that floats over
// its window's foot: while a bar shows, the form's end grows by as much as
// the bar covers of it, so what lies under the bar can be scrolled out above
// it. Growing moves nothing; when the bar goes while the room is in sight,
// the room stays until dropping it moves nothing either (scrolled away from
// it, or the window resized). A form that fits its window gains no scroll
// bar for it (that would narrow what shows): a wheel scrolls it.
class MessageEndRoom : public QObject
{
public:
    explicit MessageEndRoom(QScrollArea *scroll);
    int room() const { return m_room; }
    // The window the bars show in may change (the form put on a page stack).
    void watchWindow();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void followLater();
    void follow();
    void setRoom(int room);
    QWidget *shownBar() const;
    QPointer<QScrollArea> m_scroll;
    QPointer<QWidget> m_window;
    QMargins m_margins; // the page's own
    int m_room = 0;
    bool m_hidBar = false; // the form fitted: no scroll bar for the room
    bool m_pending = false;
};
