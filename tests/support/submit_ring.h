#pragma once
// A form's submit while its save is unanswered: a small white ring in place
// of its words, no second send, its words back with the answer. One check
// for every form that draws its busy submit so.
#include "app_harness.h"
#include "test_env.h"

#include <QPushButton>
#include <QScrollArea>
#include <QTest>

// Presses `submit` (its form already filled) with the answer to POST `path`
// held, presses it again under the ring, then lets the answer go; the
// button then reads `wordsAfter` (none: its words before). A failure
// returns early: callers check QTest::currentTestFailed().
inline void checkSubmitRingWhileSending(AppHarness &app, QWidget *form, QPushButton *submit, const QString &path,
                                        const QString &wordsAfter = {})
{
    ScriptedServer::Reply late = ScriptedServer::json(200, R"({"success":true})");
    late.held = true;
    app.server().on("POST", path, late);
    auto *ring = submit->findChild<QWidget *>(QStringLiteral("submitRing"));
    QVERIFY(ring);
    QVERIFY(!ring->isVisible());
    const QString words = submit->text();
    submit->click();
    QVERIFY(waitUntil([&] { return app.server().requestsTo(path).size() == 1; }));
    // Scrolled to, as the person who pressed it sees it.
    for (QScrollArea *scroll : form->findChildren<QScrollArea *>())
        if (scroll->isAncestorOf(submit))
            scroll->ensureWidgetVisible(submit);
    VERIFY_SEEN(ring);
    QCOMPARE(submit->text(), QString());
    QVERIFY(!submit->isEnabled());
    submit->click();
    QVERIFY(app.server().release(path));
    const QString back = wordsAfter.isEmpty() ? words : wordsAfter;
    QVERIFY(waitUntil([&] { return submit->text() == back; }));
    QVERIFY(!ring->isVisible());
    QCOMPARE(app.server().requestsTo(path).size(), 1);
}
