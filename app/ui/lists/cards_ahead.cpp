#include "cards_ahead.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

CardsAhead::CardsAhead(QScrollArea *scroll, QVBoxLayout *column, std::function<QWidget *(qsizetype)> make, qsizetype batch)
    : QObject(scroll), m_scroll(scroll), m_column(column), m_make(std::move(make)), m_batch(qMax<qsizetype>(1, batch))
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
    const QScrollBar *bar = m_scroll->verticalScrollBar();
    if (bar->value() >= bar->maximum() - bar->pageStep())
        more(0);
}
