#include "button_row.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QResizeEvent>

ButtonRow::ButtonRow(const QList<QPushButton *> &buttons, int spacing, QWidget *parent)
    : QWidget(parent), m_buttons(buttons), m_spacing(spacing), m_stackedSpacing(spacing)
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

void ButtonRow::setStackedUpTo(int width, int stackedSpacing)
{
    m_stackedUpTo = width;
    m_stackedSpacing = stackedSpacing;
}

void ButtonRow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    int abreast = m_spacing * int(m_buttons.size() - 1);
    for (const QPushButton *b : m_buttons)
        abreast += b->sizeHint().width();
    const bool narrowWindow = m_stackedBelow > 0 && window()->width() < m_stackedBelow;
    const bool narrowRow = m_stackedUpTo > 0 && width() <= m_stackedUpTo;
    const auto direction = width() >= abreast && !narrowWindow && !narrowRow ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (m_box->direction() != direction) {
        m_box->setDirection(direction);
        m_box->setSpacing(direction == QBoxLayout::LeftToRight ? m_spacing : m_stackedSpacing);
    }
}
