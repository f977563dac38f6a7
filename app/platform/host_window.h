#pragma once
#include "platform_export.h"

#include <QPointer>
#include <QWidget>

class QVBoxLayout;

// The program's top-level window as the module fills it: one widget, its
// content, covers the whole client area, and the window's minimum size
// follows the content's. A plain window: a main window's dock and tool bar
// layout (and the animation it runs even to place its central widget) is
// code the first frame would load and never use.
class TESSA_PLATFORM_EXPORT HostWindow : public QWidget
{
    Q_OBJECT
public:
    explicit HostWindow(QWidget *parent = nullptr);

    // Takes the content and shows it with the window; the content before it
    // is hidden and deleted once the event loop comes back.
    void setCentralWidget(QWidget *content);
    QWidget *centralWidget() const { return m_content; }
    // Gives the content back without a parent (hidden); the window is empty.
    QWidget *takeCentralWidget();

private:
    QVBoxLayout *m_layout;
    QPointer<QWidget> m_content;
};
