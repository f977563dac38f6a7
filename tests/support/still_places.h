#pragma once
// Where a page's controls stand in its window, taken before something comes
// and goes, compared after: what lay under the pointer must still lie there,
// and what floats over the page must cover no control.
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QList>
#include <QPair>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringList>
#include <QWidget>
#include <QtTest/QTest>

struct StillPlaces
{
    // Parts a reload replaces are gone from here, not counted as moved.
    QList<QPair<QPointer<QWidget>, QPoint>> places;

    static bool isControl(QWidget *w)
    {
        return qobject_cast<QAbstractButton *>(w) || qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w)
               || qobject_cast<QAbstractSpinBox *>(w);
    }
    static QRect inWindow(QWidget *w) { return QRect(w->mapTo(w->window(), QPoint()), w->size()); }

    void take(QWidget *page, QWidget *except = nullptr)
    {
        places.clear();
        for (QWidget *w : page->findChildren<QWidget *>())
            if (w->isVisible() && (!except || (w != except && !except->isAncestorOf(w))))
                places.append({w, w->mapTo(w->window(), QPoint())});
    }
    // What moved, as "name: y before -> y after".
    QStringList moved() const
    {
        QStringList out;
        for (const auto &[w, then] : places) {
            if (!w || !w->isVisible())
                continue;
            const QPoint now = w->mapTo(w->window(), QPoint());
            if (now != then)
                out << QStringLiteral("%1 %2: %3,%4 -> %5,%6")
                               .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName())
                               .arg(then.x())
                               .arg(then.y())
                               .arg(now.x())
                               .arg(now.y());
        }
        return out;
    }
    // The visible controls of `page` that `cover` lies over.
    static QStringList covered(QWidget *page, QWidget *cover)
    {
        QStringList out;
        const QRect over = inWindow(cover);
        for (QWidget *w : page->findChildren<QWidget *>())
            if (w->isVisible() && isControl(w) && !cover->isAncestorOf(w) && over.intersects(inWindow(w)))
                out << QStringLiteral("%1 %2").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName());
        return out;
    }
    // The pointer brought in from outside `w`'s window, over its top edge,
    // to `at` of `w`, as a person's comes: the page knows it lies under the
    // pointer. True when it does.
    static bool pointerOver(QWidget *w, QPoint at)
    {
        QWidget *window = w->window();
        QTest::mouseMove(window, QPoint(window->width() / 2, -20));
        QTest::mouseMove(window, QPoint(window->width() / 2, 2));
        QTest::mouseMove(w, at);
        return w->underMouse();
    }
};

// A control where the user left it (a button pressed, a field looked at)
// and the page it scrolls in: what comes long after (a time-out's note)
// moves neither the page nor the control under the pointer.
struct PressedPlace
{
    QPointer<QWidget> control;
    QPointer<QScrollArea> page;
    QPoint at;
    int value = 0;

    static QScrollArea *scrollOf(QWidget *w)
    {
        for (QWidget *up = w ? w->parentWidget() : nullptr; up; up = up->parentWidget())
            if (auto *scroll = qobject_cast<QScrollArea *>(up))
                return scroll;
        return nullptr;
    }
    // The page taken to its end, as a person scrolls to press what is there.
    static void scrollToTheEnd(QWidget *w)
    {
        QScrollArea *scroll = scrollOf(w);
        if (!scroll)
            return;
        // Laid out first: a page still growing would leave its end below.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        }
    }
    explicit PressedPlace(QWidget *w) : control(w), page(scrollOf(w))
    {
        at = w->mapTo(w->window(), QPoint());
        value = page ? page->verticalScrollBar()->value() : 0;
    }
    // What moved ("" when nothing did).
    QString moved() const
    {
        if (!control)
            return QStringLiteral("the control is gone");
        QStringList out;
        if (const QPoint now = control->mapTo(control->window(), QPoint()); now != at)
            out << QStringLiteral("%1 moved from %2,%3 to %4,%5").arg(control->objectName()).arg(at.x()).arg(at.y()).arg(now.x()).arg(now.y());
        if (page && page->verticalScrollBar()->value() != value)
            out << QStringLiteral("the page scrolled from %1 to %2").arg(value).arg(page->verticalScrollBar()->value());
        return out.join(QStringLiteral("; "));
    }
};
