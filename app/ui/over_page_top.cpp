#include "ui/over_page_top.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLayout>
#include <QPointer>
#include <QScrollArea>
#include <QWidget>

namespace {
class OverPageTop : public QObject
{
public:
    OverPageTop(QWidget *part, QBoxLayout *column, bool edgeToEdge)
        : QObject(part), m_part(part), m_column(column), m_page(column->parentWidget()), m_edgeToEdge(edgeToEdge)
    {
        m_page->installEventFilter(this);
        part->installEventFilter(this);
        // A part made of pieces that come and go (a message over an offline
        // box) takes their height the moment one shows.
        for (QWidget *piece : part->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            piece->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (watched->parent() == m_part && watched != m_part) {
            if (type == QEvent::Show || type == QEvent::Hide)
                place();
            return QObject::eventFilter(watched, event);
        }
        if (type == QEvent::Resize || type == QEvent::Show || type == QEvent::LayoutRequest || type == QEvent::Move
            || type == QEvent::ParentChange)
            place();
        return QObject::eventFilter(watched, event);
    }

private:
    // The scroll area showing the page, once the page is in one.
    QScrollArea *scrollOf() const
    {
        for (QWidget *w = m_page->parentWidget(); w; w = w->parentWidget())
            if (auto *scroll = qobject_cast<QScrollArea *>(w))
                if (scroll->widget() && (scroll->widget() == m_page || scroll->widget()->isAncestorOf(m_page)))
                    return scroll;
        return nullptr;
    }

    void place()
    {
        if (m_placing)
            return;
        m_placing = true;
        // On a scrolled page it stands over the top of what shows, not of the
        // page: it stays in sight however far the page is scrolled.
        if (!m_scroll) {
            if (QScrollArea *scroll = scrollOf()) {
                m_scroll = scroll;
                const bool shown = !m_part->isHidden();
                m_part->setParent(scroll);
                m_part->setVisible(shown);
                scroll->viewport()->installEventFilter(this);
            }
        }
        const QMargins margins = m_edgeToEdge ? QMargins() : m_column->contentsMargins();
        const int w = qMax(0, m_page->width() - margins.left() - margins.right());
        const int h = m_part->hasHeightForWidth() ? m_part->heightForWidth(w) : m_part->sizeHint().height();
        const QPoint at = shownTopPoint(m_page, m_scroll, QPoint(margins.left(), margins.top()));
        m_part->setGeometry(QRect(at, QSize(w, h)));
        // Laid out at once: it is shown the moment the connection goes.
        if (m_part->layout())
            m_part->layout()->activate();
        m_part->raise();
        m_placing = false;
    }

    QWidget *m_part;
    QBoxLayout *m_column;
    QWidget *m_page;
    QPointer<QScrollArea> m_scroll;
    bool m_edgeToEdge;
    bool m_placing = false;
};
} // namespace

QPoint shownTopPoint(QWidget *page, QScrollArea *scroll, QPoint inPage)
{
    if (!scroll)
        return inPage;
    return QPoint(page->mapTo(scroll, inPage).x(), scroll->viewport()->geometry().top() + inPage.y());
}

void floatOverPageTop(QWidget *part, QBoxLayout *column, bool edgeToEdge)
{
    if (column->indexOf(part) >= 0)
        column->removeWidget(part);
    part->setParent(column->parentWidget());
    new OverPageTop(part, column, edgeToEdge);
}
