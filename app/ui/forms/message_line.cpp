/*
 * Gives a wrapped label a height that only grows at a given width, until a font or style change or
 * a full map resets it. Layouts ask sizeHint() and heightForWidth(), which take the largest of the
 * present message, the reserved lines and the height remembered for that width. Clearing a message
 * therefore does not pull up what lies below.
 */
#include "message_line.h"

#include <QEvent>

#include <algorithm>

MessageLine::MessageLine(int lines, QWidget *parent)
    : QLabel(parent), m_lines(qMax(0, lines))
{
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    // Hidden by a caller all the same, it keeps its room.
    policy.setRetainSizeWhenHidden(true);
    setSizePolicy(policy);
}

void MessageLine::setMessage(const QString &text)
{
    if (text == QLabel::text())
        return;
    setText(text);
    updateGeometry();
}

int MessageLine::reserved() const
{
    if (m_lines == 0)
        return 0;
    // Measured as the label measures its own lines.
    const QString sample = QStringList(m_lines, QStringLiteral("X")).join(QLatin1Char('\n'));
    const QMargins m = contentsMargins();
    // The rectangle is far wider than one "X", so only the line breaks add height: m_lines of 3
    // measures three lines.
    return fontMetrics().boundingRect(QRect(0, 0, 4096, 4096), Qt::TextWordWrap, sample).height() + m.top() + m.bottom()
           + 2 * margin();
}

int MessageLine::heightForWidth(int width) const
{
    const int said = text().isEmpty() ? 0 : QLabel::heightForWidth(width);
    if (m_tallest.size() > 64 && !m_tallest.contains(width))
        m_tallest.clear(); // a window dragged through many widths
    // A new width enters as 0, so the largest of the three values replaces it.
    int &tallest = m_tallest[width];
    tallest = std::max({tallest, said, reserved()});
    return tallest;
}

QSize MessageLine::sizeHint() const
{
    const QSize own = QLabel::sizeHint();
    return {own.width(), heightForWidth(width() > 0 ? width() : own.width())};
}

QSize MessageLine::minimumSizeHint() const
{
    return {0, reserved()};
}

void MessageLine::changeEvent(QEvent *event)
{
    // Another font measures its lines anew.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        m_tallest.clear();
    QLabel::changeEvent(event);
}
