/*
 * Holds widgets side by side in a scroll area and fixes its own height to what they need, plus a
 * scroll bar's height while they overflow. Adding a widget, a layout request from the inner
 * widget, a resize and a change of squeezability all lead to the same height calculation. Dragging
 * is optional; once turned on, it also covers widgets added later through addWidget().
 */
#include "ui/side_scroll_row.h"

#include "ui/child_drag.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QScrollBar>

SideScrollRow::SideScrollRow(QWidget *parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWidgetResizable(true);
    viewport()->setAutoFillBackground(false);
    auto *inner = new QWidget;
    m_row = new QHBoxLayout(inner);
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->addStretch();
    setWidget(inner);
    // The page's background shows through (setWidget fills it otherwise).
    inner->setAutoFillBackground(false);
    inner->installEventFilter(this);
    setSqueezable(true);
}

void SideScrollRow::addWidget(QWidget *w)
{
    // The widgets keep their own widths; what is left stays at the end.
    m_row->insertWidget(m_row->count() - 1, w);
    if (m_drag) {
        m_drag->watch(w);
        for (QWidget *child : w->findChildren<QWidget *>())
            m_drag->watch(child);
    }
    fitHeight();
}

void SideScrollRow::setDraggable()
{
    if (m_drag)
        return;
    // The offset is taken from the position at the drag's start, so the content follows the
    // pointer: from 120, a dx of 30 scrolls to 90.
    m_drag = new ChildDrag(this, {.started = [this] { m_dragFrom = horizontalScrollBar()->value(); },
                                  .moved = [this](int dx) { horizontalScrollBar()->setValue(m_dragFrom - dx); }});
    m_drag->watch(viewport());
    m_drag->watch(widget());
    for (QWidget *child : widget()->findChildren<QWidget *>())
        m_drag->watch(child);
}

int SideScrollRow::neededWidth() const
{
    return widget()->sizeHint().width();
}

void SideScrollRow::setSqueezable(bool squeezable)
{
    m_squeezable = squeezable;
    // Whole, it never scrolls: a bar left from a squeezed width would lie over the widgets.
    setHorizontalScrollBarPolicy(squeezable ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setSizePolicy(squeezable ? QSizePolicy::Ignored : QSizePolicy::Fixed, QSizePolicy::Fixed);
    fitHeight();
}

bool SideScrollRow::eventFilter(QObject *watched, QEvent *event)
{
    // The chips' texts change: the row's width and whether it overflows with them.
    if (watched == widget() && event->type() == QEvent::LayoutRequest)
        fitHeight();
    return QScrollArea::eventFilter(watched, event);
}

void SideScrollRow::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    fitHeight();
}

void SideScrollRow::fitHeight()
{
    const QSize need = widget()->sizeHint();
    if (m_squeezable) {
        setMinimumWidth(0);
        setMaximumWidth(QWIDGETSIZE_MAX);
    } else {
        setFixedWidth(need.width());
    }
    const bool overflow = m_squeezable && need.width() > width();
    const int bar = overflow ? horizontalScrollBar()->sizeHint().height() : 0;
    // Fixing the height can bring a resize, which calls this again; the second pass finds nothing
    // to change. The minimum is compared too, because the height may match before it has been
    // fixed.
    if (height() != need.height() + bar || minimumHeight() != need.height() + bar)
        setFixedHeight(need.height() + bar);
}
