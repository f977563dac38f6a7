#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QScrollArea;
class QVBoxLayout;
class QWidget;

// The cards of a long list in a scrolling column, made a screenful ahead of
// where the page is scrolled: thousands of entries do not make thousands of
// widgets at once. The cards stand first in the column, anything after them
// (a stretch) stays after them. The column may be one list among others on
// the page: more are made while its last card is within a screenful below
// what is shown. It lives as long as the column's widget (else the scroll).
class CardsAhead : public QObject
{
public:
    CardsAhead(QScrollArea *scroll, QVBoxLayout *column, std::function<QWidget *(qsizetype index)> make,
               qsizetype batch = 24);
    // A list of `count` entries, the column already emptied of the old
    // cards: at least `atLeast` made at once (as far down as before).
    void reset(qsizetype count, qsizetype atLeast = 0);
    qsizetype built() const { return m_built; }
    qsizetype count() const { return m_count; }

private:
    void more(qsizetype atLeast);
    void nearEnd();
    QPointer<QScrollArea> m_scroll;
    QVBoxLayout *m_column;
    std::function<QWidget *(qsizetype)> m_make;
    qsizetype m_batch;
    qsizetype m_count = 0;
    qsizetype m_built = 0;
};
