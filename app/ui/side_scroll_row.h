#pragma once
#include <QScrollArea>

class ChildDrag;
class QHBoxLayout;

// A row of widgets that scrolls sideways when its width is too small for them,
// as tall as the widgets (with the scroll bar only while they overflow).
class SideScrollRow : public QScrollArea
{
    Q_OBJECT
public:
    explicit SideScrollRow(QWidget *parent = nullptr);
    QHBoxLayout *row() const { return m_row; }
    void addWidget(QWidget *w);
    // The width the widgets need side by side.
    int neededWidth() const;
    // Whole width (never squeezed) or whatever its row leaves (scrolling).
    void setSqueezable(bool squeezable);
    // A sideways drag that starts on it or on one of its widgets scrolls it
    // (the release that ends a drag presses nothing).
    void setDraggable();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void fitHeight();
    QHBoxLayout *m_row = nullptr;
    bool m_squeezable = true;
    ChildDrag *m_drag = nullptr;
    int m_dragFrom = 0;
};
