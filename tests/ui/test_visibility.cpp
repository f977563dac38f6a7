// What a person sees of a widget, on small windows: a label under a panel,
// scrolled out of its viewport, outside the window, behind an overlay or a
// modal window, and one in plain sight; and message bars that stay on top
// of what opens after them and keep clear of the buttons at the window's foot.
#include "app_harness.h"
#include "test_env.h"
#include "test_main.h"

#include "core/clock.h"
#include "ui/forms/unanswered_send.h"
#include "ui/image_viewer.h"
#include "ui/snack_bar.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// A window with a message label at its top, shown.
struct MessageWindow
{
    QWidget window;
    QLabel *label = new QLabel(QStringLiteral("Saved"), &window);
    MessageWindow()
    {
        window.resize(600, 400);
        label->setObjectName(QStringLiteral("message"));
        label->setGeometry(20, 20, 200, 30);
        window.show();
    }
};

// The bar on show (the one before may not be deleted yet).
QLabel *bar(QWidget &window)
{
    for (QLabel *label : window.findChildren<QLabel *>(QStringLiteral("snackBar")))
        if (label->text() == SnackBar::current(&window))
            return label;
    return nullptr;
}

// A window whose page ends in a row of buttons at its foot, as forms do.
QWidget *pageWithFootButton(const QString &name)
{
    auto *page = new QWidget;
    auto *lay = new QVBoxLayout(page);
    lay->addStretch();
    auto *button = new QPushButton(QStringLiteral("Submit"));
    button->setObjectName(name);
    button->setMinimumHeight(44);
    lay->addWidget(button);
    return page;
}

} // namespace

class TestVisibility : public QObject
{
    Q_OBJECT
private slots:
    void plainSightAndItsFaults_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("why");
        QTest::newRow("in plain sight") << "none" << "";
        QTest::newRow("hidden") << "hidden" << "message (QLabel) is hidden";
        QTest::newRow("parent hidden") << "parent hidden" << "message (QLabel) is hidden: box (QWidget) is hidden";
        QTest::newRow("under a later panel") << "panel" << "message (QLabel) is covered by editPanel (QWidget)";
        QTest::newRow("a panel lowered under it") << "panel below" << "";
        QTest::newRow("a panel beside it") << "panel beside" << "";
        QTest::newRow("outside the window") << "outside" << "message (QLabel) is outside the window";
        QTest::newRow("behind an overlay") << "overlay" << "message (QLabel) is covered by ModalOverlay";
    }
    void plainSightAndItsFaults()
    {
        QFETCH(QString, fault);
        QFETCH(QString, why);
        TestEnv env;
        MessageWindow f;
        if (fault == "hidden")
            f.label->hide();
        if (fault == "parent hidden") {
            auto *box = new QWidget(&f.window);
            box->setObjectName("box");
            box->setGeometry(0, 0, 300, 100);
            f.label->setParent(box);
            box->show();
            f.label->show();
            box->hide();
        }
        if (fault.startsWith("panel")) {
            auto *panel = new QWidget(&f.window);
            panel->setObjectName("editPanel");
            panel->setGeometry(fault == "panel beside" ? QRect(300, 0, 300, 400) : QRect(0, 0, 300, 400));
            panel->show();
            if (fault == "panel below")
                panel->lower();
        }
        if (fault == "outside")
            f.label->move(500, 20); // 100 of its 200 are past the right edge
        if (fault == "overlay")
            (new ModalOverlay(&f.window))->present();
        QCoreApplication::processEvents();
        QCOMPARE(AppHarness::unseen(f.label), why);
        // Found by its words, the label is judged the same.
        QCOMPARE(AppHarness::unseenText(&f.window, QStringLiteral("Saved"), 0), why);
    }

    // A message found by its words: any one label saying it in sight will do;
    // words no label says are named.
    void messageFoundByItsWords()
    {
        TestEnv env;
        MessageWindow f;
        auto *stale = new QLabel(QStringLiteral("Saved"), &f.window);
        stale->setGeometry(20, 60, 200, 30);
        stale->hide();
        QCoreApplication::processEvents();
        QCOMPARE(AppHarness::unseenText(&f.window, QStringLiteral("Saved"), 0), QString());
        f.label->hide();
        QCOMPARE(AppHarness::unseenText(&f.window, QStringLiteral("Saved"), 0), QStringLiteral("message (QLabel) is hidden"));
        QCOMPARE(AppHarness::unseenText(&f.window, QStringLiteral("Gone"), 0), QStringLiteral("no label in QWidget says \"Gone\""));
        // No words (a message not set) is never taken as seen.
        QCOMPARE(AppHarness::unseenText(&f.window, QString(), 0), QStringLiteral("no words to look for in QWidget"));
        // A label that comes into sight within the wait counts; one later does not.
        Timing::singleShot(500, f.label, [label = f.label] { label->show(); });
        QCOMPARE(AppHarness::unseenText(&f.window, QStringLiteral("Saved")), QString());
        f.label->hide();
        Timing::singleShot(1500, f.label, [label = f.label] { label->show(); });
        QCOMPARE(AppHarness::unseenSoon(f.label), QStringLiteral("message (QLabel) is hidden"));
        QCOMPARE(AppHarness::unseenSoon(f.label), QString());
    }

    void scrolledOutOfItsViewport()
    {
        TestEnv env;
        QWidget window;
        window.resize(400, 300);
        auto *scroll = new QScrollArea(&window);
        scroll->setObjectName("list");
        scroll->setGeometry(window.rect());
        auto *content = new QWidget;
        content->setFixedSize(380, 2000);
        auto *label = new QLabel(QStringLiteral("Checked out"), content);
        label->setObjectName("alert");
        label->setGeometry(10, 10, 200, 30);
        scroll->setWidget(content);
        window.show();
        QCoreApplication::processEvents();
        QCOMPARE(AppHarness::unseen(label), QString());
        scroll->verticalScrollBar()->setValue(1000);
        QCoreApplication::processEvents();
        QCOMPARE(AppHarness::unseen(label), QStringLiteral("alert (QLabel) is outside the viewport of list (QScrollArea)"));
        scroll->ensureWidgetVisible(label);
        QCoreApplication::processEvents();
        QCOMPARE(AppHarness::unseen(label), QString());
    }

    void behindAModalWindow()
    {
        TestEnv env;
        MessageWindow f;
        QDialog dialog(&f.window);
        dialog.setObjectName("question");
        auto *inside = new QLabel(QStringLiteral("Sure?"), &dialog);
        dialog.setModal(true);
        dialog.show();
        QCoreApplication::processEvents();
        QCOMPARE(AppHarness::unseen(f.label), QStringLiteral("message (QLabel) is behind the modal window question (QDialog)"));
        QCOMPARE(AppHarness::unseen(inside), QString()); // the modal's own text is in sight
        dialog.hide();
        QCOMPARE(AppHarness::unseen(f.label), QString());
    }

    // A message bar raised before an overlay opens stays on top of it, and
    // keeps clear of the overlay's buttons at the foot.
    void barStaysOverWhatOpensAfterIt()
    {
        TestEnv env;
        QWidget window;
        window.resize(800, 600);
        window.show();
        SnackBar::show(&window, QStringLiteral("Booked room 9 is no longer available"), {SnackBar::errorColor, 4000});
        auto *overlay = new ModalOverlay(&window);
        auto *panel = pageWithFootButton("submitRegistration");
        panel->setParent(overlay);
        panel->setGeometry(100, 24, 600, 552);
        overlay->present();
        TestTime::settle();
        QVERIFY(bar(window));
        QCOMPARE(AppHarness::unseen(bar(window)), QString());
        QCOMPARE(AppHarness::unseen(panel->findChild<QPushButton *>("submitRegistration")), QString());
    }

    // At the window's foot unless a button is there; placed again when the
    // page under it changes.
    void barKeepsClearOfFootButtons()
    {
        TestEnv env;
        QWidget window;
        window.resize(800, 600);
        auto *stack = new QStackedWidget(&window);
        stack->setGeometry(window.rect());
        auto *plain = new QWidget;
        stack->addWidget(plain);
        stack->addWidget(pageWithFootButton("save"));
        window.show();
        SnackBar::show(&window, QStringLiteral("First"), {SnackBar::successColor, 4000});
        TestTime::settle();
        QCOMPARE(bar(window)->geometry().bottom(), window.height() - 16 - 1);

        stack->setCurrentIndex(1);
        TestTime::settle();
        auto *save = window.findChild<QPushButton *>("save");
        QCOMPARE(AppHarness::unseen(save), QString());
        QCOMPARE(AppHarness::unseen(bar(window)), QString());
        QVERIFY(bar(window)->geometry().bottom() < save->mapTo(&window, QPoint()).y());

        // The next bar comes up clear of it too.
        SnackBar::show(&window, QStringLiteral("Second"), {SnackBar::errorColor, 4000});
        QVERIFY(waitUntil([&] { return SnackBar::current(&window) == "Second"; }));
        QCOMPARE(AppHarness::unseen(save), QString());
        QCOMPARE(AppHarness::unseen(bar(window)), QString());
    }

    // A form's note that its last sending got no answer shows with the
    // failure's message: the bar keeps clear of it and of Save above it, at
    // every height the form may have; a plain label there may be covered.
    void barKeepsClearOfANoteToRead_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("kitNote");
        for (const int h : {360, 600, 900}) {
            QTest::newRow(qPrintable(QStringLiteral("kit's note, %1 high").arg(h))) << h << true;
            QTest::newRow(qPrintable(QStringLiteral("plain label, %1 high").arg(h))) << h << false;
        }
    }
    void barKeepsClearOfANoteToRead()
    {
        QFETCH(int, height);
        QFETCH(bool, kitNote);
        TestEnv env;
        QWidget window;
        window.resize(420, height);
        auto *lay = new QVBoxLayout(&window);
        lay->addStretch();
        auto *save = new QPushButton(QStringLiteral("Save"));
        save->setObjectName(QStringLiteral("save"));
        save->setMinimumHeight(44);
        lay->addWidget(save);
        UnansweredSend unanswered(UnansweredSend::changeWords(QStringLiteral("member")), &window);
        QLabel *note = unanswered.note();
        if (!kitNote) {
            note = new QLabel(unanswered.note()->text());
            note->setWordWrap(true);
            note->hide();
        }
        // Apart from Save, which the bar keeps clear of anyway.
        lay->addSpacing(60);
        lay->addWidget(note);
        window.show();
        TestTime::settle();
        // The message first, then the note, as a form says them.
        SnackBar::show(&window, QStringLiteral("Network error: Connection closed before the answer came: it may have gone through. "
                                               "Check before trying again."),
                       {SnackBar::errorColor, 4000});
        if (kitNote)
            unanswered.setUnanswered(true);
        else
            note->show();
        TestTime::settle();
        QVERIFY(bar(window));
        const QRect barRect = bar(window)->geometry();
        const QRect noteRect(note->mapTo(&window, QPoint()), note->size());
        const QRect saveRect(save->mapTo(&window, QPoint()), save->size());
        QVERIFY(noteRect.height() > 0);
        QVERIFY2(!barRect.intersects(saveRect), qPrintable(AppHarness::unseen(save)));
        if (kitNote) {
            QVERIFY2(!barRect.intersects(noteRect), qPrintable(AppHarness::unseen(note)));
            QCOMPARE(AppHarness::unseen(note), QString());
            QCOMPARE(AppHarness::unseen(bar(window)), QString());
        } else {
            QVERIFY(barRect.intersects(noteRect)); // what the kit's note is kept from
        }
    }
};

TESSA_TEST_MAIN(TestVisibility)
#include "test_visibility.moc"
