#include "ui/over_page_top.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLayout>
#include <QWidget>

namespace {
class OverPageTop : public QObject
{
public:
    OverPageTop(QWidget *part, QBoxLayout *column, bool edgeToEdge)
        : QObject(part), m_part(part), m_column(column), m_edgeToEdge(edgeToEdge)
    {
        column->parentWidget()->installEventFilter(this);
        part->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::Resize || type == QEvent::Show || type == QEvent::LayoutRequest)
            place();
        return QObject::eventFilter(watched, event);
    }

private:
    void place()
    {
        const QWidget *page = m_column->parentWidget();
        const QMargins margins = m_edgeToEdge ? QMargins() : m_column->contentsMargins();
        const int w = qMax(0, page->width() - margins.left() - margins.right());
        const int h = m_part->hasHeightForWidth() ? m_part->heightForWidth(w) : m_part->sizeHint().height();
        m_part->setGeometry(margins.left(), margins.top(), w, h);
        // Laid out at once: it is shown the moment the connection goes.
        if (m_part->layout())
            m_part->layout()->activate();
        m_part->raise();
    }

    QWidget *m_part;
    QBoxLayout *m_column;
    bool m_edgeToEdge;
};
} // namespace

void floatOverPageTop(QWidget *part, QBoxLayout *column, bool edgeToEdge)
{
    if (column->indexOf(part) >= 0)
        column->removeWidget(part);
    part->setParent(column->parentWidget());
    new OverPageTop(part, column, edgeToEdge);
}
