#include "button_row.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QResizeEvent>

ButtonRow::ButtonRow(const QList<QPushButton *> &buttons, int spacing, QWidget *parent) : QWidget(parent), m_buttons(buttons)
{
    m_box = new QBoxLayout(QBoxLayout::LeftToRight, this);
    m_box->setContentsMargins(0, 0, 0, 0);
    m_box->setSpacing(spacing);
    for (QPushButton *b : buttons)
        m_box->addWidget(b, 1);
}

QSize ButtonRow::minimumSizeHint() const
{
    int widest = 0;
    for (const QPushButton *b : m_buttons)
        widest = qMax(widest, b->sizeHint().width());
    return {widest, QWidget::minimumSizeHint().height()};
}

void ButtonRow::setStackedBelow(int windowWidth)
{
    m_stackedBelow = windowWidth;
}

void ButtonRow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    int abreast = m_box->spacing() * int(m_buttons.size() - 1);
    for (const QPushButton *b : m_buttons)
        abreast += b->sizeHint().width();
    const bool narrowWindow = m_stackedBelow > 0 && window()->width() < m_stackedBelow;
    const auto direction = width() >= abreast && !narrowWindow ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (m_box->direction() != direction)
        m_box->setDirection(direction);
}
