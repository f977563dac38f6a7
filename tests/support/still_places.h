#pragma once
// Where a page's controls stand in its window, taken before something comes
// and goes, compared after: what lay under the pointer must still lie there,
// and what floats over the page must cover no control.
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QList>
#include <QPair>
#include <QLineEdit>
#include <QPointer>
#include <QStringList>
#include <QWidget>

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
};
