#include "cards_ahead.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

CardsAhead::CardsAhead(QScrollArea *scroll, QVBoxLayout *column, std::function<QWidget *(qsizetype)> make, qsizetype batch)
    : QObject(column->parentWidget() ? static_cast<QObject *>(column->parentWidget()) : scroll), m_scroll(scroll), m_column(column), m_make(std::move(make)), m_batch(qMax<qsizetype>(1, batch))
{
    QScrollBar *bar = scroll->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, &CardsAhead::nearEnd);
    // Also while those made leave room below (a tall window, short cards).
    connect(bar, &QScrollBar::rangeChanged, this, &CardsAhead::nearEnd, Qt::QueuedConnection);
}

void CardsAhead::reset(qsizetype count, qsizetype atLeast)
{
    m_count = count;
    m_built = 0;
    more(atLeast);
}

void CardsAhead::more(qsizetype atLeast)
{
    const qsizetype upTo = qMin(m_count, qMax(atLeast, m_built + m_batch));
    for (; m_built < upTo; ++m_built)
        m_column->insertWidget(int(m_built), m_make(m_built));
}

void CardsAhead::nearEnd()
{
    if (!m_scroll || m_built == 0 || m_built >= m_count)
        return;
    // Where the last card made ends against the bottom of what is shown: the
    // column may stand above more of the page (a list among others).
    const QWidget *content = m_scroll->widget();
    QLayoutItem *item = m_column->itemAt(int(m_built) - 1);
    const QWidget *last = item ? item->widget() : nullptr;
    const int pageStep = m_scroll->verticalScrollBar()->pageStep();
    const int shownBottom = m_scroll->verticalScrollBar()->value() + m_scroll->viewport()->height();
    if (!content || !last || !content->isAncestorOf(last)) {
        const QScrollBar *bar = m_scroll->verticalScrollBar();
        if (bar->value() >= bar->maximum() - pageStep)
            more(0);
        return;
    }
    const int lastBottom = last->mapTo(content, QPoint(0, last->height())).y();
    if (lastBottom - shownBottom <= pageStep)
        more(0);
}
