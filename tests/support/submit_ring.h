#pragma once
// A form's submit while its save is unanswered: a small white ring in place
// of its words, the button as large, no second send, its words back with
// the answer. One check
// for every form that draws its busy submit so.
#include "app_harness.h"
#include "test_env.h"

#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

// Presses `submit` (its form already filled) with the answer to POST `path`
// held, presses it again under the ring, then lets the answer go; the
// button then reads `wordsAfter` (none: its words before). `shade`: the
// translucent cover the form lays over its body meanwhile, the ring seen
// through it. A failure returns early: callers check QTest::currentTestFailed().
inline void checkSubmitRingWhileSending(AppHarness &app, QWidget *form, QPushButton *submit, const QString &path,
                                        const QString &wordsAfter = {}, const QWidget *shade = nullptr)
{
    ScriptedServer::Reply late = ScriptedServer::json(200, R"({"success":true})");
    late.held = true;
    app.server().on("POST", path, late);
    auto *ring = submit->findChild<QWidget *>(QStringLiteral("submitRing"));
    QVERIFY(ring);
    QVERIFY(!ring->isVisible());
    const QString words = submit->text();
    const QSize size = submit->size();
    // Counted from here: the path may have answered the form before.
    const qsizetype sent = app.server().requestsTo(path).size();
    submit->click();
    QVERIFY(waitUntil([&] { return app.server().requestsTo(path).size() == sent + 1; }));
    // Scrolled to, as the person who pressed it sees it: in sight, and out
    // from under a message bar that floats over the form's foot.
    for (QScrollArea *scroll : form->findChildren<QScrollArea *>())
        if (scroll->isAncestorOf(submit)) {
            scroll->ensureWidgetVisible(submit);
            QWidget *window = submit->window();
            const QRect shown(submit->mapTo(window, QPoint()), submit->size());
            for (const QWidget *bar : window->findChildren<QWidget *>(QStringLiteral("snackBar"), Qt::FindDirectChildrenOnly))
                if (bar->isVisible() && bar->geometry().intersects(shown) && bar->y() > shown.top())
                    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->value() + shown.bottom() - bar->y() + 1);
        }
    {
        const QString why = AppHarness::unseen(ring, shade ? QList<const QWidget *>{shade} : QList<const QWidget *>{});
        QVERIFY2(why.isEmpty(), qPrintable(why));
    }
    QCOMPARE(submit->text(), QString());
    QCOMPARE(submit->size(), size);
    QVERIFY(!submit->isEnabled());
    submit->click();
    QVERIFY(app.server().release(path));
    const QString back = wordsAfter.isEmpty() ? words : wordsAfter;
    QVERIFY(waitUntil([&] { return submit->text() == back; }));
    QVERIFY(!ring->isVisible());
    QCOMPARE(app.server().requestsTo(path).size(), sent + 1);
}
