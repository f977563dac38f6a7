// The consent dialog's rules: both ticks, single-flight submit, failure text
// inside, decline confirmation, buttons that show their words, policy pages
// above it.
#include "core/clock.h"
#include "ui/prompts/consent_dialog.h"
#include "test_env.h"
#include "tour.h"
#include "ui/navigator.h"
#include "ui/placeholder_page.h"
#include "ui/screen_catalogue.h"
#include "ui/theme.h"
#include "test_main.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {
// A save the test answers when it likes.
struct ScriptedSave
{
    int calls = 0;
    std::optional<std::optional<QString>> answer; // set to finish the save
    ConsentDialog::SubmitAction action()
    {
        return [this]() -> QCoro::Task<std::optional<QString>> {
            ++calls;
            while (!answer)
                co_await Timing::sleep(1);
            const std::optional<QString> a = *answer;
            answer.reset();
            co_return a;
        };
    }
};

// The dialog asked over a dashboard page, its save answered by the test.
struct Asked
{
    // What the asking coroutine writes outlives the navigator: a dialog left
    // unanswered is taken down with it and its answer still comes.
    TestEnv env;
    ScriptedSave save;
    std::optional<bool> result;
    QCoro::Task<> running;
    Navigator nav;
    ConsentDialog *dialog = nullptr;
    explicit Asked(QSize size, ConsentDialog::Colors colors = {})
    {
        nav.resize(size);
        nav.push(new PlaceholderPage("Dashboard"));
        nav.show();
        running = ask(colors);
        dialog = nav.window()->findChild<ConsentDialog *>();
    }
    // No temporaries in the awaited call's arguments (GCC 12 mishandles them in coroutines).
    QCoro::Task<> ask(ConsentDialog::Colors colors)
    {
        QWidget *top = nav.top();
        auto action = save.action();
        auto asking = ConsentDialog::ask(top, colors, action);
        const bool answer = co_await asking;
        result = answer;
    }
};
} // namespace

class TestConsentDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Theme::apply(*static_cast<QApplication *>(QCoreApplication::instance())); }

    void rules()
    {
        Asked asked({1000, 760});
        Navigator &nav = asked.nav;
        ScriptedSave &save = asked.save;
        const std::optional<bool> &result = asked.result;
        ConsentDialog *dialog = asked.dialog;
        QVERIFY(dialog);
        auto *agree = dialog->findChild<QPushButton *>("agreeButton");
        QVERIFY(!agree->isEnabled());
        tourSnapshot(nav, "consent_dialog");

        // Escape and a click beside it never close it.
        QTest::keyClick(dialog, Qt::Key_Escape);
        QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(2, 2));
        QCoreApplication::processEvents();
        QVERIFY(!result);

        // Submit only with both ticks.
        QTest::mouseClick(dialog->findChild<QCheckBox *>("termsCheck"), Qt::LeftButton);
        QVERIFY(dialog->termsAccepted());
        QVERIFY(!agree->isEnabled());
        dialog->setPrivacyAccepted(true);
        QVERIFY(agree->isEnabled());
        dialog->setTermsAccepted(false);
        QVERIFY(!agree->isEnabled());
        dialog->setTermsAccepted(true);

        // A failing save: disabled while it runs, the message inside, ticks kept.
        QTest::mouseClick(agree, Qt::LeftButton);
        QVERIFY(dialog->isSubmitting());
        QVERIFY(!agree->isEnabled());
        QVERIFY(!dialog->findChild<QPushButton *>("declineButton")->isEnabled());
        dialog->setTermsAccepted(false); // ticks cannot change meanwhile
        QVERIFY(dialog->termsAccepted());
        QTest::mouseClick(agree, Qt::LeftButton); // a second press files nothing
        save.answer = std::optional<QString>(QStringLiteral("Could not save your consent (error 500). Please try again."));
        QVERIFY(waitUntil([&] { return !dialog->isSubmitting(); }));
        QCOMPARE(save.calls, 1);
        auto *error = dialog->findChild<QLabel *>("consentError");
        QVERIFY(error->isVisibleTo(dialog));
        QCOMPARE(error->text(), QStringLiteral("Could not save your consent (error 500). Please try again."));
        VERIFY_SEEN(error);
        QVERIFY(dialog->termsAccepted() && dialog->privacyAccepted());
        QVERIFY(agree->isEnabled());
        tourSnapshot(nav, "consent_dialog_error");

        // A policy page lies above the dialog; leaving it shows the dialog as it was.
        QWidget *terms = ScreenCatalogue::open(nav.top(), "TermsAndConditionsPage", {});
        QVERIFY(terms);
        QVERIFY(!dialog->isVisible());
        nav.pop();
        QVERIFY(dialog->isVisible());
        QCOMPARE(error->text(), QStringLiteral("Could not save your consent (error 500). Please try again."));
        VERIFY_SEEN(error);

        // Decline, then "Go back": unchanged.
        QTest::mouseClick(dialog->findChild<QPushButton *>("declineButton"), Qt::LeftButton);
        QWidget *confirm = nav.window()->findChild<QWidget *>("declineConfirmation");
        QVERIFY(confirm);
        bool titleFound = false, textFound = false;
        for (auto *l : confirm->findChildren<QLabel *>()) {
            titleFound |= l->text() == "Decline consent?";
            textFound |= l->text() == "We cannot provide the service without your consent. If you decline, you will be logged out.";
        }
        QVERIFY(titleFound && textFound);
        VERIFY_TEXT_SEEN(confirm, "Decline consent?");
        VERIFY_TEXT_SEEN(confirm, "We cannot provide the service without your consent. If you decline, you will be logged out.");
        tourSnapshot(nav, "consent_decline");
        QTest::mouseClick(confirm->findChild<QPushButton *>("goBackButton"), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return !nav.window()->findChild<QWidget *>("declineConfirmation"); }));
        QVERIFY(!result);

        // A successful save closes with true, also with a policy page above it.
        ScreenCatalogue::open(nav.top(), "PrivacyPolicyPage", {});
        QCOMPARE(nav.depth(), 2);
        auto *agreeAgain = dialog->findChild<QPushButton *>("agreeButton");
        emit agreeAgain->clicked();
        save.answer = std::optional<QString>();
        QVERIFY(waitUntil([&] { return result.has_value(); }));
        QCOMPARE(*result, true);
        QCOMPARE(nav.depth(), 2); // the page stays where it is
    }

    // A ticked box shows a white tick on the dashboard's accent, not only a
    // filled square; an unticked one is white inside its grey edge.
    void tickIsDrawn()
    {
        ConsentDialog::Colors colors;
        colors.accent = QColor(0x2E, 0x7D, 0x32);
        Asked asked({1000, 760}, colors);
        ConsentDialog *dialog = asked.dialog;
        QVERIFY(dialog);
        auto *box = dialog->findChild<QCheckBox *>("termsCheck");
        QVERIFY(box && box->isVisible());
        const auto inside = [&] {
            // What the box shows inside its edge, counted by colour.
            const QImage shot = box->grab().toImage();
            const int side = qMin(20, qMin(shot.width(), shot.height()));
            int white = 0, accent = 0;
            for (int y = 4; y < side - 4; ++y)
                for (int x = 4; x < side - 4; ++x) {
                    const QColor c = shot.pixelColor(x, y);
                    white += c.red() > 235 && c.green() > 235 && c.blue() > 235;
                    accent += c == colors.accent;
                }
            return QPair<int, int>(white, accent);
        };
        const auto [whiteOff, accentOff] = inside();
        QCOMPARE(accentOff, 0);
        QVERIFY(whiteOff > 100);
        QTest::mouseClick(box, Qt::LeftButton);
        QVERIFY(dialog->termsAccepted() && box->isChecked());
        const auto [whiteOn, accentOn] = inside();
        QVERIFY2(accentOn > 60, qPrintable(QString::number(accentOn)));
        QVERIFY2(whiteOn >= 8 && whiteOn < 60, qPrintable(QString::number(whiteOn))); // the tick, not an empty box
    }

    void declineConfirmed()
    {
        // Awaited in a lambda of the test itself: through the fixture's member
        // coroutine an ASan build hears an answer before any was given.
        TestEnv env;
        Navigator nav;
        nav.resize(800, 640);
        nav.push(new PlaceholderPage("Dashboard"));
        nav.show();
        ScriptedSave save;
        std::optional<bool> result;
        // No temporaries in the awaited call (GCC 12 mishandles them in coroutines).
        QWidget *top = nav.top();
        const ConsentDialog::Colors colors;
        const ConsentDialog::SubmitAction action = save.action();
        auto task = [&]() -> QCoro::Task<> {
            auto asking = ConsentDialog::ask(top, colors, action);
            const bool answer = co_await asking;
            result = answer;
        };
        auto running = task();
        auto *dialog = nav.window()->findChild<ConsentDialog *>();
        QVERIFY(dialog);
        QTest::mouseClick(dialog->findChild<QPushButton *>("declineButton"), Qt::LeftButton);
        auto *confirm = nav.window()->findChild<QWidget *>("declineConfirmation");
        QVERIFY(confirm);
        // Each button shows its words whole: an "&" in them is a plain
        // ampersand, never a shortcut mark that hides itself (and gives
        // Alt+Space a meaning).
        const QList<QPair<QAbstractButton *, QString>> buttons{
            {dialog->findChild<QPushButton *>("declineButton"), "Decline"},
            {dialog->findChild<QPushButton *>("agreeButton"), "I Agree & Continue"},
            {confirm->findChild<QPushButton *>("goBackButton"), "Go back"},
            {confirm->findChild<QPushButton *>("confirmDeclineButton"), "Decline & Log out"},
        };
        for (const auto &[button, words] : buttons) {
            QVERIFY(button);
            // As a button draws its text: "&&" is one "&", a lone "&" is hidden.
            QString shown;
            const QString text = button->text();
            for (qsizetype i = 0; i < text.size(); ++i) {
                if (text.at(i) == QLatin1Char('&') && i + 1 < text.size())
                    ++i;
                shown += text.at(i);
            }
            QCOMPARE(shown, words);
            QVERIFY2(QKeySequence::mnemonic(text).isEmpty(), qPrintable(text));
        }
        // A click beside the confirmation counts as "Go back".
        QTest::mouseClick(confirm, Qt::LeftButton, {}, QPoint(2, 2));
        QVERIFY(waitUntil([&] { return !nav.window()->findChild<QWidget *>("declineConfirmation"); }));
        QVERIFY(!result);
        QTest::mouseClick(dialog->findChild<QPushButton *>("declineButton"), Qt::LeftButton);
        confirm = nav.window()->findChild<QWidget *>("declineConfirmation");
        QTest::mouseClick(confirm->findChild<QPushButton *>("confirmDeclineButton"), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return result.has_value(); }));
        QCOMPARE(*result, false);
        QCOMPARE(save.calls, 0);
    }
};

TESSA_TEST_MAIN(TestConsentDialog)
#include "test_consent_dialog.moc"
