#pragma once
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <functional>

class QWidget;

// A sideways drag that starts on a child (a button, a tile, a picture) moves
// the view it sits in, as on a touch screen: the child keeps its press until
// the pointer has gone far enough sideways, then lets go of it and the drag
// belongs to the view; the release that ends a drag is no click.
class ChildDrag : public QObject
{
public:
    struct Handlers
    {
        std::function<void()> started;         // the press became a drag
        std::function<void(int dx)> moved;     // dx from the press, in pixels
        std::function<void(int dx)> finished;  // the release that ends a drag
    };
    ChildDrag(QObject *owner, Handlers handlers);
    // Watches the widget's presses; presses a child ignores reach its parent
    // too, so a widget and its children may all be watched.
    void watch(QWidget *w);
    bool dragging() const { return m_dragging; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void letGoOfButtons();
    Handlers m_handlers;
    QPointer<QWidget> m_target; // the deepest widget the press was seen on
    QPoint m_from;              // global
    quint64 m_pressTime = 0;
    bool m_pressed = false, m_dragging = false;
};
