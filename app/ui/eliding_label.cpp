#include "eliding_label.h"

#include <QEvent>
#include <QPainter>
#include <QTextLayout>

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

ClampedLabel::ClampedLabel(const QString &text, int maxLines, QWidget *parent)
    : QLabel(text, parent)
    , m_full(text)
    , m_maxLines(maxLines)
{
    setWordWrap(true);
}

QStringList ClampedLabel::lines(int width) const
{
    return ElidedLines::of(m_full, font(), std::max(20, width), m_maxLines);
}

void ClampedLabel::fit()
{
    if (width() <= 0)
        return;
    const QStringList shown = lines(width());
    // Cut where a line ends in an ellipsis the text itself does not have there.
    bool cut = false;
    for (const QString &line : shown)
        cut = cut || (line.endsWith(QChar(0x2026)) && !m_full.simplified().contains(line.simplified()));
    const QString text = cut ? shown.join(QLatin1Char('\n')) : m_full;
    if (QLabel::text() != text)
        setText(text);
    setToolTip(cut ? m_full : QString());
}

void ClampedLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    fit();
}

void ClampedLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fit();
}

QStringList ElidedLines::of(const QString &text, const QFont &font, int width, int maxLines)
{
    QStringList lines;
    if (maxLines < 1)
        return lines;
    QTextLayout layout(text, font);
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        if (lines.size() == maxLines - 1) {
            const QString rest = text.mid(line.textStart()).simplified();
            lines.append(QFontMetrics(font).elidedText(rest, Qt::ElideRight, width));
            break;
        }
        const QString own = text.mid(line.textStart(), line.textLength()).trimmed();
        // A word wider than the room cannot wrap: its line is cut, and the
        // words after it go on the next.
        const bool overWide = line.naturalTextWidth() > width + 0.5;
        lines.append(overWide ? QFontMetrics(font).elidedText(own, Qt::ElideRight, width) : own);
    }
    layout.endLayout();
    return lines;
}
