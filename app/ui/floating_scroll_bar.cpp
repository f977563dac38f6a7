#include "ui/floating_scroll_bar.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QScrollBar>

namespace {

// The floating bar, following the area's own. An area sets its bar's page
// step after its range, so when the range's change is told the step is
// still the old one: the bar takes it again before it is drawn or used, and
// once the change is through, else its thumb is as long (and as far down) as
// the last size had it.
class FollowingBar : public QScrollBar
{
public:
    FollowingBar(QScrollBar *inner, QWidget *parent) : QScrollBar(Qt::Vertical, parent), m_inner(inner)
    {
        connect(inner, &QScrollBar::rangeChanged, this, [this] {
            follow();
            QMetaObject::invokeMethod(this, &FollowingBar::followSteps, Qt::QueuedConnection);
        });
        connect(inner, &QScrollBar::valueChanged, this, &QScrollBar::setValue);
        connect(this, &QScrollBar::valueChanged, inner, &QScrollBar::setValue);
    }

    void follow()
    {
        setRange(m_inner->minimum(), m_inner->maximum());
        followSteps();
        setValue(m_inner->value());
        setVisible(m_inner->maximum() > m_inner->minimum());
    }

protected:
    bool event(QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Paint:
        case QEvent::MouseButtonPress:
        case QEvent::Wheel:
            followSteps();
            break;
        default:
            break;
        }
        return QScrollBar::event(event);
    }

private:
    void followSteps()
    {
        setPageStep(m_inner->pageStep());
        setSingleStep(m_inner->singleStep());
    }

    QScrollBar *m_inner;
};

// Keeps the floating bar along the area's right edge as the area resizes.
class BarPlace : public QObject
{
public:
    BarPlace(QAbstractScrollArea *area, FollowingBar *bar, int widest)
        : QObject(area), m_area(area), m_bar(bar), m_widest(widest)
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
            m_bar->follow();
        }
        return false;
    }

private:
    QAbstractScrollArea *m_area;
    FollowingBar *m_bar;
    int m_widest;
};

} // namespace

QScrollBar *floatScrollBarOver(QAbstractScrollArea *area, const QString &objectName, int widest)
{
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *bar = new FollowingBar(area->verticalScrollBar(), area);
    bar->setObjectName(objectName);
    bar->hide();
    new BarPlace(area, bar, widest);
    return bar;
}
