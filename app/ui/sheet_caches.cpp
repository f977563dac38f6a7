#include "sheet_caches.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLineEdit>
#include <QPointer>
#include <QTabBar>

namespace {

// The style lets go of a widget's entries when a widget it styled says
// "destroyed" for it: a hidden widget of ours, styled once (and again with
// every new application sheet, as every widget polished is), says it for the
// parts the style never styled, as each of them goes. Nothing else listens to
// this widget.
class PartsGoing : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Polish || !watched->isWidgetType() || !SheetCaches::leftUnstyled(static_cast<QWidget *>(watched)))
            return false;
        if (!m_teller) {
            m_teller = new QWidget;
            m_teller->setObjectName(QStringLiteral("sheetCachesTeller"));
            m_teller->ensurePolished();
        }
        connect(watched, &QObject::destroyed, this, &PartsGoing::gone, Qt::UniqueConnection);
        return false;
    }

private:
    void gone(QObject *part)
    {
        if (m_teller)
            emit m_teller->destroyed(part);
    }

    // Parentless, never shown, left at the end with the application.
    QPointer<QWidget> m_teller;
};

} // namespace

bool SheetCaches::leftUnstyled(const QWidget *widget)
{
    const QWidget *parent = widget->parentWidget();
    if (!parent || !widget->styleSheet().isEmpty())
        return false;
    if (qobject_cast<const QLineEdit *>(widget) && (qobject_cast<const QComboBox *>(parent) || qobject_cast<const QAbstractSpinBox *>(parent)))
        return true;
    if (const auto *area = qobject_cast<const QAbstractScrollArea *>(parent); area && area->viewport() == widget)
        return true;
    if (qobject_cast<const QFrame *>(widget) && qobject_cast<const QComboBox *>(parent))
        return true;
    return widget->metaObject() == &QWidget::staticMetaObject && qobject_cast<const QTabBar *>(parent);
}

void SheetCaches::install(QApplication &app)
{
    const QString name = QStringLiteral("sheetCachesPartsGoing");
    if (app.findChild<QObject *>(name, Qt::FindDirectChildrenOnly))
        return;
    auto *going = new PartsGoing(&app);
    going->setObjectName(name);
    app.installEventFilter(going);
}
