/*
 * Turns a left press on a watched widget into a sideways drag, told to the owner through the
 * handlers. A press records where and when it began, moves are measured from that point, and the
 * release clears the state. Returning false leaves an event to the child; returning true keeps it
 * away, so once the drag has begun the child sees neither the moves nor the release.
 */
#include "child_drag.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

ChildDrag::ChildDrag(QObject *owner, Handlers handlers)
    : QObject(owner), m_handlers(std::move(handlers))
{
}

void ChildDrag::watch(QWidget *w)
{
    w->installEventFilter(this);
}

void ChildDrag::letGoOfButtons()
{
    // Walks up the parents too, since the press may have landed on a label inside a button.
    // Raising the button by setDown emits no click.
    for (QWidget *w = m_target; w; w = w->parentWidget())
        if (auto *button = qobject_cast<QAbstractButton *>(w); button && button->isDown())
            button->setDown(false);
}

bool ChildDrag::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *e = static_cast<QMouseEvent *>(event);
        if (e->button() != Qt::LeftButton)
            return false;
        // The same press passed on by a child that ignored it.
        if (m_pressed && e->timestamp() == m_pressTime && e->globalPosition().toPoint() == m_from)
            return false;
        m_target = qobject_cast<QWidget *>(watched);
        m_from = e->globalPosition().toPoint();
        m_pressTime = e->timestamp();
        m_pressed = true;
        m_dragging = false;
        return false; // the child takes its press
    }
    case QEvent::MouseMove: {
        auto *e = static_cast<QMouseEvent *>(event);
        if (!m_pressed || !(e->buttons() & Qt::LeftButton))
            return false;
        const int dx = e->globalPosition().toPoint().x() - m_from.x();
        if (!m_dragging) {
            // Only sideways distance counts, in either direction. Once past it the drag stays one,
            // even if dx returns to 0.
            if (qAbs(dx) < QApplication::startDragDistance())
                return false;
            m_dragging = true;
            letGoOfButtons();
            if (m_handlers.started)
                m_handlers.started();
        }
        if (m_handlers.moved)
            m_handlers.moved(dx);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto *e = static_cast<QMouseEvent *>(event);
        if (!m_pressed || e->button() != Qt::LeftButton)
            return false;
        const bool dragged = m_dragging;
        // Cleared before the handler runs, so dragging() is already false inside finished.
        m_pressed = m_dragging = false;
        if (!dragged)
            return false;
        letGoOfButtons();
        m_target = nullptr;
        if (m_handlers.finished)
            m_handlers.finished(e->globalPosition().toPoint().x() - m_from.x());
        return true;
    }
    default:
        return false;
    }
}
