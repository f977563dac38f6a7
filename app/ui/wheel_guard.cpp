#include "wheel_guard.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QWheelEvent>

namespace {
class Guard : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Wheel)
            return false;
        auto *field = qobject_cast<QAbstractSpinBox *>(watched) ? static_cast<QWidget *>(watched)
                                                                 : qobject_cast<QComboBox *>(watched);
        if (!field)
            return false;
        // Handed to the nearest scroll area's viewport as if the field
        // were not there (the application does not pass on every wheel).
        const auto *wheel = static_cast<QWheelEvent *>(event);
        for (QWidget *p = field->parentWidget(); p; p = p->parentWidget()) {
            if (auto *area = qobject_cast<QAbstractScrollArea *>(p)) {
                QWidget *viewport = area->viewport();
                QWheelEvent copy(viewport->mapFromGlobal(wheel->globalPosition()), wheel->globalPosition(),
                                 wheel->pixelDelta(), wheel->angleDelta(), wheel->buttons(), wheel->modifiers(),
                                 wheel->phase(), wheel->inverted(), wheel->source());
                QCoreApplication::sendEvent(viewport, &copy);
                break;
            }
        }
        return true;
    }
};
} // namespace

void WheelGuard::install(QApplication &app)
{
    const QString name = QStringLiteral("wheelGuard");
    if (app.findChild<QObject *>(name, Qt::FindDirectChildrenOnly))
        return;
    auto *guard = new Guard(&app);
    guard->setObjectName(name);
    app.installEventFilter(guard);
}
