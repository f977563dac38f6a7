// The top-level window on its own: hidden creation, geometry, content,
// showing, closing and the exit-on-close flag.
#include "win32_window.h"
#include "test_main.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QLineEdit>
#include <QThread>
#include <QVBoxLayout>
#include <QTest>

namespace {

// Logs the hooks of the base class, and when they ran.
class ProbeWindow : public Win32Window
{
public:
    // What the creation hook answers; set it before Open to have the creation refused.
    bool createResult = true;
    // The hooks in the order they ran. Tests clear it after their setup, so that only the step
    // under test is compared.
    QStringList log;
    // Stays -1 until the destroyed hook has run, which differs from 0, the level outside any event
    // loop.
    int loopLevelAtDestroy = -1;

protected:
    bool OnWindowCreated() override
    {
        // Logged before the answer is given, so a refused creation leaves its entry as well.
        log << QStringLiteral("created");
        return createResult;
    }
    void OnWindowDestroyed() override
    {
        log << QStringLiteral("destroyed");
        // loopLevel counts the event loops nested in this thread, so 1 or more means that the hook
        // ran inside one.
        loopLevelAtDestroy = QThread::currentThread()->loopLevel();
    }
};

// Refuses every close, as content with unsaved work might.
class CloseRefuser : public QObject
{
protected:
    // False lets the event travel on to the window, so the refusal lies only in the ignored flag.
    // The window's own handling has to respect that flag for refusedCloseKeepsTheWindow to pass.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Close)
            event->ignore();
        return false;
    }
};

// Delivers what is already queued and then returns; unlike a running loop it does not wait for
// more.
void processPending()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// QCoreApplication::exit leaves a mark that makes every later event loop
// return at once; a turn of the application's own loop clears it.
void clearQuitRequest()
{
    // The exit has to be queued. Called directly before exec it would be lost, since exec resets
    // the mark on entry, and the loop would then never end.
    QMetaObject::invokeMethod(qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    QCoreApplication::exec();
}

} // namespace

// Each test builds its own ProbeWindow on the stack, so windows do not carry over. The quit mark
// of the application does, which is why cleanup has to clear it.
class TestWin32Window : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // As in the program: only the window's exit-on-close ends a loop.
        QApplication::setQuitOnLastWindowClosed(false);
    }
    // Qt Test calls this after each data row too. Without it, the row that closes with the flag
    // set would make the loop of the next row return -1 at once instead of 42.
    void cleanup() { clearQuitRequest(); }

    void opensHiddenWithTitleAndLogicalGeometry_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("program window") << "tessarivolund" << QRect(10, 10, 1280, 720);
        QTest::newRow("at the origin") << "a" << QRect(0, 0, 800, 600);
        QTest::newRow("small, unicode title") << "ŧeßsä" << QRect(200, 150, 640, 480);
    }
    void opensHiddenWithTitleAndLogicalGeometry()
    {
        QFETCH(QString, title);
        QFETCH(QRect, geometry);
        ProbeWindow window;
        QVERIFY(window.Open(title, geometry.topLeft(), geometry.size()));
        QVERIFY(window.IsOpen());
        // A window handle exists only once the native window has been created, so this shows that
        // Open does so while the window is still hidden.
        QVERIFY(window.windowHandle());
        QCOMPARE(window.windowTitle(), title);
        QCOMPARE(window.geometry(), geometry);
        // The client area is given in the window's own coordinates: for the window at (200, 150)
        // it is still (0, 0, 640, 480).
        QCOMPARE(window.ClientRect(), QRect(QPoint(0, 0), geometry.size()));
        // Run before the visibility check, so that a show queued during Open would be noticed.
        processPending();
        QVERIFY(!window.isVisible()); // nothing in the base class shows it
    }

    void refusedCreationFailsOpen()
    {
        ProbeWindow window;
        window.createResult = false;
        QVERIFY(!window.Open(QStringLiteral("t"), QPoint(10, 10), QSize(300, 200)));
        // Being the last entry, it also shows that no destroyed hook followed the refusal.
        QCOMPARE(window.log.last(), QStringLiteral("created"));
        QVERIFY(!window.isVisible());
    }

    void openingAgainGivesUpTheFirstWindowFirst()
    {
        ProbeWindow window;
        QVERIFY(window.Open(QStringLiteral("first"), QPoint(10, 10), QSize(300, 200)));
        window.log.clear();
        // False, because the window was hidden until now. The call also shows it, without which
        // the check for being hidden after the second Open would prove nothing.
        QVERIFY(window.ShowNormal() == false);
        QVERIFY(window.Open(QStringLiteral("second"), QPoint(20, 30), QSize(400, 300)));
        // The order matters: the old window is given up before the new one is created. The entry
        // from the first Open was cleared above.
        QCOMPARE(window.log, (QStringList{"destroyed", "created"}));
        QVERIFY(!window.isVisible()); // the new window starts hidden again
        QCOMPARE(window.windowTitle(), QStringLiteral("second"));
        // The origin places the frame, now that the frame is known.
        QCOMPARE(window.frameGeometry().topLeft(), QPoint(20, 30));
        // The size given to Open is that of the client area without the frame, although the
        // position is that of the frame.
        QCOMPARE(window.geometry().size(), QSize(400, 300));
    }

    void closeRunsTheDestroyedHookAndHides()
    {
        ProbeWindow window;
        QVERIFY(window.Open(QStringLiteral("t"), QPoint(10, 10), QSize(300, 200)));
        window.ShowNormal();
        window.log.clear();
        window.Close();
        // Exactly one entry: a hook that ran twice during the close would fail here.
        QCOMPARE(window.log, QStringList{"destroyed"});
        QVERIFY(!window.IsOpen());
        QVERIFY(!window.isVisible());
    }

    // WindowNoState stands for a window that was never shown; the other two are shown in that
    // state first.
    void showNormalReportsEarlierVisibility_data()
    {
        QTest::addColumn<Qt::WindowState>("before");
        QTest::newRow("hidden") << Qt::WindowNoState;
        QTest::newRow("minimized") << Qt::WindowMinimized;
        QTest::newRow("maximized") << Qt::WindowMaximized;
    }
    void showNormalReportsEarlierVisibility()
    {
        QFETCH(Qt::WindowState, before);
        ProbeWindow window;
        QVERIFY(window.Open(QStringLiteral("t"), QPoint(10, 10), QSize(300, 200)));
        // A minimized window counts as visible in Qt, so that row expects true just like the
        // maximized one.
        const bool shownBefore = before != Qt::WindowNoState;
        if (shownBefore) {
            window.setWindowState(before);
            window.show();
        }
        QCOMPARE(window.ShowNormal(), shownBefore);
        QVERIFY(window.isVisible());
        QCOMPARE(window.windowState(), Qt::WindowNoState);
        // A second call finds the window already visible, so it gives true in each row, also where
        // the first gave false.
        QVERIFY(window.ShowNormal());
    }

    void contentFillsTheClientArea()
    {
        ProbeWindow window;
        QVERIFY(window.Open(QStringLiteral("t"), QPoint(10, 10), QSize(640, 480)));
        auto *content = new QWidget;
        window.AttachContent(content);
        QCOMPARE(window.centralWidget(), content);
        // As the content's parent the window now owns it and deletes it with itself, so the test
        // does not.
        QCOMPARE(content->parentWidget(), &window);
        window.ShowNormal();
        // The layout gives the content its size while events are handled, so comparing before this
        // could see an old geometry.
        processPending();
        QCOMPARE(content->geometry(), window.ClientRect());

        window.resize(900, 700);
        processPending();
        QCOMPARE(window.ClientRect().size(), QSize(900, 700));
        QCOMPARE(content->geometry(), window.ClientRect());
    }

    void contentTakesFocusUnlessItsOwnWidgetHasIt_data()
    {
        QTest::addColumn<bool>("childFocused");
        QTest::newRow("nothing focused") << false;
        QTest::newRow("a field of the content focused") << true;
    }
    void contentTakesFocusUnlessItsOwnWidgetHasIt()
    {
        QFETCH(bool, childFocused);
        ProbeWindow window;
        QVERIFY(window.Open(QStringLiteral("t"), QPoint(10, 10), QSize(640, 480)));
        auto *content = new QWidget;
        content->setFocusPolicy(Qt::StrongFocus);
        auto *field = new QLineEdit(content);
        (new QVBoxLayout(content))->addWidget(field);
        // The content goes into the window before the field asks for focus, since a widget in a
        // window that is not active is only remembered as that window's focus widget.
        // AttachContent is then given the widget that is already central.
        window.setCentralWidget(content);
        if (childFocused)
            field->setFocus();
        window.AttachContent(content);
        QWidget *expected = childFocused ? static_cast<QWidget *>(field) : content;
        // Checked before and after showing, because showing a window can move the focus as well.
        QCOMPARE(window.focusWidget(), expected);
        window.ShowNormal();
        processPending();
        QCOMPARE(window.focusWidget(), expected);
    }

    void attachingAnotherContentReplacesTheFirst()
    {
        ProbeWindow window;
        QVERIFY(window.Open(QStringLiteral("t"), QPoint(10, 10), QSize(640, 480)));
        // A QPointer turns null when its widget is deleted, so the end of the first content can be
        // checked without touching freed memory.
        QPointer<QWidget> first = new QWidget;
        window.AttachContent(first);
        auto *second = new QWidget;
        window.AttachContent(second);
        QCOMPARE(window.centralWidget(), second);
        // Deferred deletes have to be named here: outside an event loop, a plain sendPostedEvents
        // leaves them in the queue.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(first.isNull());
    }

    void closingEndsTheLoopOnlyWithExitOnClose_data()
    {
        QTest::addColumn<bool>("exitOnClose");
        QTest::newRow("flag set: loop ends with 0") << true;
        QTest::newRow("flag clear: loop goes on") << false;
    }
    void closingEndsTheLoopOnlyWithExitOnClose()
    {
        QFETCH(bool, exitOnClose);
        ProbeWindow window;
        QVERIFY(window.Open(QStringLiteral("t"), QPoint(10, 10), QSize(300, 200)));
        window.SetExitOnClose(exitOnClose);
        QCOMPARE(window.ExitOnClose(), exitOnClose);
        window.ShowNormal();
        window.log.clear();

        QEventLoop loop;
        // Differs from 0, which the window's exit gives, and from -1, which a loop gives when it
        // is refused a start, so the result tells what ended it.
        constexpr int kStillRunning = 42;
        bool closed = false;
        QMetaObject::invokeMethod(
            &loop,
            [&] {
                // Queued so that the close happens inside loop.exec(). With the flag set the
                // window ends the loop with 0; with it clear the loop goes on until the inner call
                // ends it with 42.
                closed = window.close();
                // Queued behind the window's own handling of the close.
                QMetaObject::invokeMethod(
                    &loop,
                    [&] {
                        // The inner call may still be delivered after the window has ended the
                        // loop; without this test it would replace the 0 by 42.
                        if (loop.isRunning())
                            loop.exit(kStillRunning);
                    },
                    Qt::QueuedConnection);
            },
            Qt::QueuedConnection);

        QCOMPARE(loop.exec(), exitOnClose ? 0 : kStillRunning);
        QVERIFY(closed);
        QCOMPARE(window.log, QStringList{"destroyed"});
        QVERIFY(window.loopLevelAtDestroy >= 1); // the loop was still running
        QVERIFY(!window.isVisible());
        QVERIFY(!window.IsOpen());
    }

    void refusedCloseKeepsTheWindow()
    {
        ProbeWindow window;
        QVERIFY(window.Open(QStringLiteral("t"), QPoint(10, 10), QSize(300, 200)));
        // With the flag set, a refused close that was handled like an accepted one would also ask
        // the application to exit.
        window.SetExitOnClose(true);
        window.ShowNormal();
        CloseRefuser refuser;
        window.installEventFilter(&refuser);
        window.log.clear();
        QVERIFY(!window.close());
        // Gives a destroyed hook that was merely queued the chance to run before the log is
        // checked.
        processPending();
        QVERIFY(window.log.isEmpty());
        QVERIFY(window.isVisible());
        QVERIFY(window.IsOpen());
    }
};

TESSA_TEST_MAIN(TestWin32Window)
#include "test_win32_window.moc"
