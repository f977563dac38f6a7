/*
 * Switches one row between hidden, a message alone, and a message with a Retry button. A press on
 * Retry only emits a signal; the row stays as it is until its owner calls another method.
 */
#include "attendance_state.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

AttendanceState::AttendanceState(QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_label = new QLabel(this);
    m_label->setWordWrap(true);
    m_retry = new QPushButton(QStringLiteral("Retry"), this);
    m_retry->setProperty("kind", "primary");
    row->addWidget(m_label, 1);
    row->addWidget(m_retry);
    connect(m_retry, &QPushButton::clicked, this, &AttendanceState::retryRequested);
    clear();
}

void AttendanceState::loading(const QString &text)
{
    m_label->setText(text);
    m_retry->hide();
    show();
}

void AttendanceState::failed(const QString &text)
{
    m_label->setText(text);
    m_retry->show();
    show();
}

void AttendanceState::clear()
{
    m_label->clear();
    m_retry->hide();
    hide();
}

QString AttendanceState::text() const
{
    // isHidden reads this widget's own flag, so the text is still reported while a parent is not
    // yet shown.
    return isHidden() ? QString() : m_label->text();
}

#include "moc_attendance_state.cpp"
