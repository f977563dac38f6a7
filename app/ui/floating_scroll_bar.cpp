#include "ui/floating_scroll_bar.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QScrollBar>

#include <functional>

namespace {

// Keeps the floating bar along the area's right edge as the area resizes.
class BarPlace : public QObject
{
public:
    BarPlace(QAbstractScrollArea *area, QScrollBar *bar, int widest, std::function<void()> sync)
        : QObject(area), m_area(area), m_bar(bar), m_widest(widest), m_sync(std::move(sync))
    {
        area->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize) {
            const int hint = m_bar->sizeHint().width();
            const int w = m_widest > 0 ? qMin(m_widest, hint) : hint;
            m_bar->setGeometry(m_area->width() - w, 0, w, m_area->height());
            m_bar->raise();
            m_sync();
        }
        return false;
    }

private:
    QAbstractScrollArea *m_area;
    QScrollBar *m_bar;
    int m_widest;
    std::function<void()> m_sync;
};

} // namespace

QScrollBar *floatScrollBarOver(QAbstractScrollArea *area, const QString &objectName, int widest)
{
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QScrollBar *inner = area->verticalScrollBar();
    auto *bar = new QScrollBar(Qt::Vertical, area);
    bar->setObjectName(objectName);
    bar->hide();
    const auto sync = [inner, bar] {
        bar->setRange(inner->minimum(), inner->maximum());
        bar->setPageStep(inner->pageStep());
        bar->setSingleStep(inner->singleStep());
        bar->setValue(inner->value());
        bar->setVisible(inner->maximum() > inner->minimum());
    };
    QObject::connect(inner, &QScrollBar::rangeChanged, bar, sync);
    QObject::connect(inner, &QScrollBar::valueChanged, bar, &QScrollBar::setValue);
    QObject::connect(bar, &QScrollBar::valueChanged, inner, &QScrollBar::setValue);
    new BarPlace(area, bar, widest, sync);
    return bar;
}
