// The page-security road end to end against the stand-in: a security
// password set through the editor's proof and reset, a page switched on,
// then that page's screen asks for the password wherever it is opened from,
// and the back end answers its data only after the password was given.

#include "app_harness.h"
#include "business_kind_metatype.h"
#include "standin.h"
#include "test_main.h"

#include "http/router.h"
#include "net/call.h"
#include "screens/profile/business_profile.h"
#include "ui/forms/form_fields.h"
#include "ui/forms/toggle_switch.h"
#include "ui/navigator.h"
#include "ui/forms/page_security.h"
#include "ui/placeholder_page.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace {

const QString kGuardedCall = QStringLiteral("/institute/get_profitloss_data1");

// A stand-in that also answers a guarded page's data call (as a GET: the
// page's own POST is its handlers' to answer).
AppHarness *gateWorld()
{
    return new AppHarness({1000, 760}, [](tessa::backend::BackendConfig &c) {
        c.extraRoutes = [](tessa::backend::Router &router, tessa::backend::Services &) {
            router.addBusiness(tessa::backend::HttpMethod::Get, kGuardedCall,
                               [](const tessa::backend::ApiRequest &, const tessa::backend::Account &) {
                                   return tessa::backend::Reply::json({{"success", true}});
                               });
        };
    });
}

QString editorOf(BusinessKind kind)
{
    return kind == BusinessKind::Gym ? QStringLiteral("EditGymDetailsScreen") : QStringLiteral("EditCompanyDetailsScreen");
}

// Sets the security password (proved by the login password) and switches
// the page's guard on, through the editor as its owner would.
void guardThroughTheEditor(AppHarness &app, BusinessProfileScreen *editor, const QString &flagKey)
{
    QVERIFY(app.waitFor([&] { return editor->isLoaded(); }));
    app.click("openResetForm");
    QVERIFY(app.type(app.find<QLineEdit>("current_user_password"), StandIn::password));
    app.click("verifyPassword");
    QVERIFY(app.waitFor([&] { return editor->isProofVerified(); }));
    QVERIFY(app.type(app.find<QLineEdit>("new_security_password"), "guard 7"));
    app.click("updateSecurityPassword");
    VERIFY_SNACK_SEEN(app, "Security password updated successfully!");

    app.click("openPageSecurity");
    app.click(editor->pageSwitch(flagKey));
    QVERIFY(app.type(app.find<QLineEdit>("security_password_for_update"), "guard 7"));
    app.click("updatePageSecurity");
    VERIFY_SNACK_SEEN(app, "Page security updated successfully!");
}

// The message bar on show with this text.
QWidget *barSaying(AppHarness &app, const QString &text)
{
    for (QLabel *label : app.window()->findChildren<QLabel *>(QStringLiteral("snackBar"), Qt::FindDirectChildrenOnly))
        if (label->isVisible() && label->text() == text)
            return label;
    return nullptr;
}

// The buttons of the editor the message bar with `text` keeps from the
// user: one under it that scrolling the form cannot bring out above it, and
// one under it with the form scrolled to its end.
QStringList buttonsUnder(AppHarness &app, BusinessProfileScreen *editor, const QString &text)
{
    QWidget *bar = barSaying(app, text);
    if (!bar)
        return {QStringLiteral("no bar says \"%1\"").arg(text)};
    const QRect barRect(bar->mapTo(app.window(), QPoint()), bar->size());
    QStringList under;
    const auto look = [&](const QString &where, bool scrollClear) {
        for (QAbstractButton *b : editor->findChildren<QAbstractButton *>()) {
            if (!b->isVisible())
                continue;
            // The part of the button its scroll area shows.
            QRect shown(b->mapTo(app.window(), QPoint()), b->size());
            QAbstractScrollArea *scrolling = nullptr;
            for (QWidget *up = b->parentWidget(); up; up = up->parentWidget())
                if (auto *area = qobject_cast<QAbstractScrollArea *>(up)) {
                    shown &= QRect(area->viewport()->mapTo(app.window(), QPoint()), area->viewport()->size());
                    scrolling = scrolling ? scrolling : area;
                }
            if (!shown.intersects(barRect))
                continue;
            // Scrolled on by as much as lies under the bar, it would be above it.
            const QScrollBar *by = scrolling ? scrolling->verticalScrollBar() : nullptr;
            const int still = shown.bottom() - barRect.top() + 1;
            if (!scrollClear || !by || by->value() + still > by->maximum())
                under << QStringLiteral("%1 (%2)").arg(b->objectName(), where);
        }
    };
    look(QStringLiteral("as it stands"), true);
    for (QScrollArea *area : editor->findChildren<QScrollArea *>())
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    QCoreApplication::processEvents();
    look(QStringLiteral("at its end"), false);
    return under;
}

bool guardedCallAnswers()
{
    return await(Calls::perform(CallShape::get(kGuardedCall), CallInput{})).value.has_value();
}

} // namespace

class PageSecurityTest : public QObject
{
    Q_OBJECT
private slots:
    void guardedPageAsksFirst_data();
    void guardedPageAsksFirst();
    void unguardedPagesOpenAtOnce();
    void lastingMessagesLeaveTheButtonsFree_data();
    void lastingMessagesLeaveTheButtonsFree();
};

void PageSecurityTest::guardedPageAsksFirst_data()
{
    QTest::addColumn<BusinessKind>("kind");
    QTest::addColumn<QString>("flagKey");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("message");
    QTest::newRow("gym profit and loss") << BusinessKind::Gym << "can_view_profitloss" << "GymProfitLossScreen"
                                         << "Please enter your security password to access the Profit/Loss Analysis page.";
    QTest::newRow("hotel expenses") << BusinessKind::Hotel << "can_view_expense" << "HotelExpenseViewScreen"
                                    << "Please enter your security password to access the Expenses section.";
    QTest::newRow("institute expenses") << BusinessKind::Institute << "can_view_expense" << "GetExpensesScreen"
                                        << "Please enter your security password to access the Expenses section.";
    QTest::newRow("library sales") << BusinessKind::Library << "can_view_sales" << "LibraryViewSalesScreen"
                                   << "Please enter your security password to access the Sales section.";
}

void PageSecurityTest::guardedPageAsksFirst()
{
    QFETCH(BusinessKind, kind);
    QFETCH(QString, flagKey);
    QFETCH(QString, screen);
    QFETCH(QString, message);

    std::unique_ptr<AppHarness> world(gateWorld());
    AppHarness &app = *world;
    app.signIn(kind);
    auto *editor = app.open<BusinessProfileScreen>(editorOf(kind), kind);
    QVERIFY(editor);
    guardThroughTheEditor(app, editor, flagKey);
    if (QTest::currentTestFailed())
        return;
    const bool gymProfitLoss = screen == QLatin1String("GymProfitLossScreen");
    if (gymProfitLoss)
        QVERIFY(!guardedCallAnswers());

    // Cancel goes back to where it was opened from.
    auto *gate = qobject_cast<PageSecurityGate *>(app.open(screen, kind));
    QVERIFY(gate);
    QVERIFY(gate->findChildren<QLabel *>().size() > 0);
    bool saysWhy = false;
    for (QLabel *label : gate->findChildren<QLabel *>())
        saysWhy = saysWhy || label->text() == message;
    QVERIFY(saysWhy);
    app.click(gate->findChild<QWidget *>("gateCancel"));
    QCOMPARE(app.top(), editor);

    gate = qobject_cast<PageSecurityGate *>(app.open(screen, kind));
    QVERIFY(gate);
    QVERIFY(app.type(gate->findChild<QLineEdit *>("gatePassword"), "guard 8"));
    app.click(gate->continueButton());
    QVERIFY(app.waitFor([&] { return gate->errorLabel()->isVisible(); }));
    QCOMPARE(gate->errorLabel()->text(), QStringLiteral("Incorrect security password. Please try again."));
    VERIFY_SEEN(gate->errorLabel());
    QCOMPARE(gate->passwordField()->value(), QString());
    QCOMPARE(app.top(), gate);

    QVERIFY(app.type(gate->findChild<QLineEdit *>("gatePassword"), "guard 7"));
    app.click(gate->continueButton());
    // The screen takes the gate's place, over the page that opened it.
    QVERIFY(app.waitFor([&] { return app.top() != gate; }));
    QCOMPARE(app.depth(), 2);
    QVERIFY(!qobject_cast<PageSecurityGate *>(app.top()));
    if (auto *planned = qobject_cast<PlaceholderPage *>(app.top()))
        QCOMPARE(planned->screenName(), screen);
    if (gymProfitLoss)
        QVERIFY(guardedCallAnswers());
}

void PageSecurityTest::unguardedPagesOpenAtOnce()
{
    std::unique_ptr<AppHarness> world(gateWorld());
    AppHarness &app = *world;
    app.signIn(BusinessKind::Gym);
    auto *editor = app.open<BusinessProfileScreen>("EditGymDetailsScreen", BusinessKind::Gym);
    guardThroughTheEditor(app, editor, QStringLiteral("can_view_expense"));
    if (QTest::currentTestFailed())
        return;
    // Expenses are guarded; profit and loss and sales are not.
    for (const char *screen : {"GymProfitLossScreen", "SalesDetailsScreen"}) {
        QWidget *page = app.open(QString::fromLatin1(screen), BusinessKind::Gym);
        QVERIFY2(!qobject_cast<PageSecurityGate *>(page), screen);
        app.nav().pop();
    }
    QVERIFY(qobject_cast<PageSecurityGate *>(app.open(QStringLiteral("GetExpensesScreen"), BusinessKind::Gym)));
    // A page the gate does not know opens at once, whatever the switches.
    QVERIFY(!qobject_cast<PageSecurityGate *>(app.open(QStringLiteral("GymFinancialDataScreen"), BusinessKind::Gym)));
    QVERIFY(guardedCallAnswers());
}


// Each lasting message of the editor floats over its form at the window's
// foot, and never keeps a button from the user: the buttons shown next
// ("Update Security Password", "Cancel", "Update Institute Details") scroll
// out from under it, also at the form's end.
void PageSecurityTest::lastingMessagesLeaveTheButtonsFree_data()
{
    QTest::addColumn<BusinessKind>("kind");
    QTest::newRow("gym") << BusinessKind::Gym;
    QTest::newRow("hotel") << BusinessKind::Hotel;
    QTest::newRow("institute") << BusinessKind::Institute;
    QTest::newRow("library") << BusinessKind::Library;
}

void PageSecurityTest::lastingMessagesLeaveTheButtonsFree()
{
    QFETCH(BusinessKind, kind);
    std::unique_ptr<AppHarness> world(gateWorld());
    AppHarness &app = *world;
    app.signIn(kind);
    auto *editor = app.open<BusinessProfileScreen>(editorOf(kind), kind);
    QVERIFY(editor);
    QVERIFY(app.waitFor([&] { return editor->isLoaded(); }));
    app.click("openResetForm");
    // Each success comes after a refusal whose bar it replaces.
    QVERIFY(app.type(app.find<QLineEdit>("current_user_password"), "not the password"));
    app.click("verifyPassword");
    QVERIFY(app.waitFor([&] { return barSaying(app, "Incorrect user password"); }));
    app.settle();
    QVERIFY(app.type(app.find<QLineEdit>("current_user_password"), StandIn::password));
    app.click("verifyPassword");
    QVERIFY(app.waitFor([&] { return editor->isProofVerified() && barSaying(app, "Password verified successfully!"); }));
    app.settle();
    QCOMPARE(buttonsUnder(app, editor, "Password verified successfully!"), QStringList());
    app.click("updateSecurityPassword");
    QVERIFY(app.waitFor([&] { return barSaying(app, "Please enter new security password"); }));
    app.settle();
    QVERIFY(app.type(app.find<QLineEdit>("new_security_password"), "guard 7"));
    app.click("updateSecurityPassword");
    QVERIFY(app.waitFor([&] { return barSaying(app, "Security password updated successfully!"); }));
    app.settle();
    QCOMPARE(buttonsUnder(app, editor, "Security password updated successfully!"), QStringList());
    app.click("openPageSecurity");
    app.click(editor->pageSwitch(QStringLiteral("can_view_expense")));
    QVERIFY(app.type(app.find<QLineEdit>("security_password_for_update"), "guard 7"));
    app.click("updatePageSecurity");
    QVERIFY(app.waitFor([&] { return barSaying(app, "Page security updated successfully!"); }));
    app.settle();
    QCOMPARE(buttonsUnder(app, editor, "Page security updated successfully!"), QStringList());
}

TESSA_TEST_MAIN(PageSecurityTest)

#include "test_page_security.moc"
