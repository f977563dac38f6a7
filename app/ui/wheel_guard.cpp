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
        // A wheel from the system gives focus to a widget that takes wheel
        // focus before this filter sees it: the fields give that up as
        // they are first shown, so the keys typed next stay with the caret.
        if (event->type() == QEvent::Polish) {
            if (auto *w = qobject_cast<QWidget *>(watched);
                w && (qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QComboBox *>(w))
                && (w->focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus)
                w->setFocusPolicy(Qt::StrongFocus);
            return false;
        }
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
