#include "eliding_label.h"

#include <QEvent>

ElidingLabel::ElidingLabel(const QString &text, QWidget *parent, bool eliding)
    : QLabel(text, parent)
    , m_full(text)
    , m_elides(eliding)
{
}

void ElidingLabel::setFullText(const QString &full)
{
    m_full = full;
    m_elides = true;
    setWordWrap(false);
    updateGeometry();
    fit();
}

QSize ElidingLabel::sizeHint() const
{
    QSize hint = QLabel::sizeHint();
    if (m_elides)
        hint.setWidth(fontMetrics().horizontalAdvance(m_full) + 2);
    return hint;
}

QSize ElidingLabel::minimumSizeHint() const
{
    QSize hint = QLabel::minimumSizeHint();
    if (m_elides)
        hint.setWidth(qMin(hint.width(), 24));
    return hint;
}

bool ElidingLabel::event(QEvent *event)
{
    const bool handled = QLabel::event(event);
    if (event->type() == QEvent::Resize || event->type() == QEvent::FontChange)
        fit();
    return handled;
}

void ElidingLabel::fit()
{
    if (!m_elides)
        return;
    const QString shown = fontMetrics().elidedText(m_full, Qt::ElideRight, width());
    if (shown != text())
        setText(shown);
    setToolTip(shown == m_full ? QString() : m_full);
}
