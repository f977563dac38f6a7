#include "message_end_room.h"

#include <QEvent>
#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>

namespace {
// The kit's message bar, a direct child of its window.
const QString kBar = QStringLiteral("snackBar");
} // namespace

MessageEndRoom::MessageEndRoom(QScrollArea *scroll)
    : QObject(scroll), m_scroll(scroll)
{
    m_margins = scroll->widget()->layout()->contentsMargins();
    scroll->installEventFilter(this);
    QScrollBar *bar = scroll->verticalScrollBar();
    // A room left over goes once it has scrolled out of sight.
    connect(bar, &QScrollBar::valueChanged, this, [this] { followLater(); });
    connect(bar, &QScrollBar::rangeChanged, this, [this] { followLater(); });
}

void MessageEndRoom::watchWindow()
{
    QWidget *window = m_scroll ? m_scroll->window() : nullptr;
    if (window == m_window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (!window)
        return;
    window->installEventFilter(this);
    for (QObject *child : window->children())
        if (child->isWidgetType())
            child->installEventFilter(this);
    followLater();
}

bool MessageEndRoom::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == m_window) {
        if (type == QEvent::ChildAdded) {
            // Named once made: it is looked at as it shows.
            if (QObject *child = static_cast<QChildEvent *>(event)->child(); child->isWidgetType())
                child->installEventFilter(this);
        } else if (type == QEvent::ChildRemoved) {
            followLater();
        } else if (type == QEvent::Resize && !shownBar()) {
            // What shows moves anyway: a room left over goes.
            setRoom(0);
        }
        return false;
    }
    if (watched == m_scroll) {
        if (type == QEvent::Show)
            watchWindow();
        if (type == QEvent::Show || type == QEvent::Resize)
            followLater();
        return false;
    }
    if (watched->objectName() == kBar
        && (type == QEvent::Show || type == QEvent::Hide || type == QEvent::Move || type == QEvent::Resize))
        followLater();
    return false;
}

void MessageEndRoom::followLater()
{
    if (m_pending)
        return;
    m_pending = true;
    // Once the bar has its place: it is set after it shows.
    QMetaObject::invokeMethod(this, [this] {
        m_pending = false;
        follow();
    }, Qt::QueuedConnection);
}

QWidget *MessageEndRoom::shownBar() const
{
    if (!m_window)
        return nullptr;
    for (QWidget *bar : m_window->findChildren<QWidget *>(kBar, Qt::FindDirectChildrenOnly))
        if (bar->isVisible())
            return bar;
    return nullptr;
}

void MessageEndRoom::follow()
{
    if (!m_scroll || !m_scroll->isVisible())
        return;
    int wanted = 0;
    if (const QWidget *bar = shownBar()) {
        // From the bar's top to the foot of what the form shows.
        const int foot = m_scroll->viewport()->mapTo(m_window, QPoint(0, m_scroll->viewport()->height())).y();
        wanted = qMax(0, foot - bar->y());
    }
    if (wanted >= m_room) {
        setRoom(wanted);
        return;
    }
    // Less room only as far as that moves nothing: the form's view keeps
    // within the end it would have.
    const QScrollBar *bar = m_scroll->verticalScrollBar();
    setRoom(bar->value() == 0 ? wanted : qMax(wanted, m_room - (bar->maximum() - bar->value())));
}

void MessageEndRoom::setRoom(int room)
{
    if (room == m_room || !m_scroll)
        return;
    QScrollBar *bar = m_scroll->verticalScrollBar();
    if (m_room == 0 && room > 0 && bar->maximum() == 0 && m_scroll->verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded) {
        m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_hidBar = true;
    }
    m_room = room;
    QMargins margins = m_margins;
    margins.setBottom(m_margins.bottom() + room);
    m_scroll->widget()->layout()->setContentsMargins(margins);
    if (room == 0 && m_hidBar) {
        m_hidBar = false;
        m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
}
