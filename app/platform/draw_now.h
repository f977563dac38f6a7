#pragma once
// Draws a window whole, at once, through its backing store, as an uncovered
// window is drawn. A repaint of the window alone draws nothing where its
// content is not dirty: Qt leaves out of a widget's drawing what its opaque
// children cover, so every visible widget is marked first.
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

inline void drawWholeWindowNow(QWidget &window)
{
    if (!window.isVisible())
        return;
    for (QWidget *widget : window.findChildren<QWidget *>())
        if (widget->isVisible())
            widget->update();
    window.update();
    QEvent draw(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(&window, &draw);
}
