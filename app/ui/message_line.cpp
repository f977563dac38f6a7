#include "message_line.h"

#include <QResizeEvent>

#include <algorithm>

MessageLine::MessageLine(int lines, QWidget *parent)
    : QLabel(parent), m_lines(qMax(0, lines))
{
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    keepRoom();
    if (parent)
        parent->installEventFilter(this);
}

void MessageLine::setMessage(const QString &text)
{
    if (text.size() > m_longest.size())
        m_longest = text;
    if (text != QLabel::text())
        setText(text);
    keepRoom();
    updateGeometry();
}

void MessageLine::setReservedLines(int lines)
{
    m_lines = qMax(0, lines);
    keepRoom();
    updateGeometry();
}

void MessageLine::forgetSaid()
{
    m_longest.clear();
    setMessage(QString());
}

void MessageLine::keepRoomFor(const QString &text)
{
    if (text.size() > m_kept.size())
        m_kept = text;
    keepRoom();
    updateGeometry();
}

void MessageLine::keepRoom()
{
    // Shown while it says something; hidden, it keeps its room once it has one.
    const bool room = m_lines > 0 || !m_longest.isEmpty() || !m_kept.isEmpty();
    QSizePolicy policy = sizePolicy();
    if (policy.retainSizeWhenHidden() != room) {
        policy.setRetainSizeWhenHidden(room);
        setSizePolicy(policy);
    }
    if (text().isEmpty())
        hide();
    else if (parentWidget())
        show();
}

// Every text measured the one way, so the room of a message said and of the
// same message gone are the same.
int MessageLine::measured(int width, const QString &text) const
{
    if (text.isEmpty())
        return 0;
    const QMargins m = contentsMargins();
    const int inner = qMax(1, width - m.left() - m.right() - 2 * margin());
    const int flags = wordWrap() ? int(Qt::TextWordWrap) : 0;
    return fontMetrics().boundingRect(QRect(0, 0, inner, 100000), flags, text).height() + m.top() + m.bottom() + 2 * margin();
}

int MessageLine::heightForWidth(int width) const
{
    const QString lines = m_lines > 0 ? QStringList(m_lines, QStringLiteral("X")).join(QLatin1Char('\n')) : QString();
    return std::max({measured(width, lines), measured(width, text()), measured(width, m_longest), measured(width, m_kept)});
}

int MessageLine::hintHeight() const
{
    const int width = this->width() > 0 ? this->width() : QLabel::sizeHint().width();
    m_hintWidth = width;
    if (isHidden() && !m_checking) {
        // Hidden, it gets no resize event when its layout gives it another
        // width: once the layout is done, hints measured at a width it no
        // longer has are given again, so its room is right before it shows.
        m_checking = true;
        auto *self = const_cast<MessageLine *>(this);
        QMetaObject::invokeMethod(self, [self, width] {
            self->m_checking = false;
            if (self->width() != width && self->heightForWidth(self->width()) != self->heightForWidth(width))
                self->updateGeometry();
        }, Qt::QueuedConnection);
    }
    return heightForWidth(width);
}

QSize MessageLine::sizeHint() const
{
    return {QLabel::sizeHint().width(), hintHeight()};
}

QSize MessageLine::minimumSizeHint() const
{
    return {0, hintHeight()};
}

void MessageLine::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    if (event->oldSize().width() != event->size().width())
        updateGeometry();
}

bool MessageLine::event(QEvent *event)
{
    if (event->type() == QEvent::ParentAboutToChange && parentWidget())
        parentWidget()->removeEventFilter(this);
    else if (event->type() == QEvent::ParentChange && parentWidget())
        parentWidget()->installEventFilter(this);
    return QLabel::event(event);
}

// Hidden, it gets no resize event of its own when the layout gives it a new
// width, and a look queued as the layout asked may come before the layout
// placed it: its parent's resize comes once it has (the parent's layout
// places it first), and its room follows the width it has now.
bool MessageLine::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize && isHidden() && m_hintWidth > 0
        && width() != m_hintWidth && heightForWidth(width()) != heightForWidth(m_hintWidth))
        updateGeometry();
    return QLabel::eventFilter(watched, event);
}
