/*
 * Attaches an event filter to a chooser widget that holds an Api::ConnectionsAhead while the
 * widget is shown; as the widget's child it is deleted with it.
 */
#include "choosing_next.h"

#include "net/api_client.h"

#include <QEvent>
#include <QWidget>

#include <optional>

namespace {
// Holds the connections from the chooser's show to its hide, or until it goes.
class ChooserWatch : public QObject
{
public:
    explicit ChooserWatch(QWidget *chooser)
        : QObject(chooser)
    {
        chooser->installEventFilter(this);
        // A chooser already on screen may send no further Show, so its hold starts here.
        if (chooser->isVisible())
            m_held.emplace();
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // A repeated Show leaves the running hold alone.
        if (event->type() == QEvent::Show && !m_held)
            m_held.emplace();
        else if (event->type() == QEvent::Hide)
            m_held.reset();
        return false;
    }

private:
    std::optional<Api::ConnectionsAhead> m_held;
};
} // namespace

void ChoosingNext::whileShown(QWidget *chooser)
{
    if (chooser)
        new ChooserWatch(chooser);
}
