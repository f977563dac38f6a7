#pragma once
#include "models/user_model.h"
#include "ui/call_runner.h"
#include "ui/screen_catalogue.h"

#include <QCoro/QCoroTask>
#include <QWidget>
#include <functional>
#include <optional>

class QFrame;
class QLabel;
class QPushButton;
class TextField;

// The pages an account may guard with its page-security password: profit
// and loss, the expense lists and the sales lists, in every business kind.
// The screen catalogue asks here before it builds a screen, so every way of
// opening one (menus, cards, hubs, palettes, routes) meets the same gate;
// the back end refuses the guarded pages' data to a session that has not
// given the password lately, so the gate is a courtesy, not the lock.
namespace PageSecurity {

enum class Page { ProfitLoss, Expenses, Sales };

// "profit_loss", "expenses", "sales": the page as the back end names it.
QString screenTypeOf(Page page);
// A page's protection is on: "yes" in any case, blanks around it ignored.
bool isOn(const QString &flag);
// A switch's position as the flag the back end keeps.
inline QString flagOf(bool on) { return on ? QStringLiteral("yes") : QStringLiteral("no"); }
// The account record's flag of a page.
QString flagIn(const UserData &record, Page page);

// Each feature names its screens of a guarded page (from its registration
// function, TESSA_SCREENS), by their catalogue names.
void guard(const QString &screenName, BusinessKind kind, Page page);
struct GuardedScreen
{
    QString name;
    BusinessKind kind;
    Page page;
};
QList<GuardedScreen> guardedScreens();

// The guarded page a screen of a kind shows, if it is one.
std::optional<Page> pageOf(const QString &screenName, BusinessKind kind);
// The record guards the page: its flag is on and a password is set.
bool guards(const UserData &record, Page page);

// The page to show in place of a screen the signed-in account guards: it
// asks for the password and then becomes the screen (`make` builds it).
// Null: the screen opens as it is.
QWidget *gateFor(const QString &screenName, const ScreenContext &context, const std::function<QWidget *()> &make);

// The cached account record after the page-security settings changed, so
// the gate follows them at once.
void rememberFlags(bool profitLoss, bool expense, bool sales);
void rememberPasswordSet();

} // namespace PageSecurity

// "Security Check Required": the page's message, the password field, Cancel
// and Continue. The password is checked by the back end; a right one puts
// the guarded screen in the gate's place, a wrong one empties the field.
// As a panel it is a card over the page that asks (a hub), which stays
// usable around it: Cancel empties and hides it, and a right password
// opens the screen above that page.
class PageSecurityGate : public QWidget
{
    Q_OBJECT
public:
    enum class Shape { Page, Panel };
    PageSecurityGate(PageSecurity::Page page, std::function<QWidget *()> make, QWidget *parent = nullptr,
                     Shape shape = Shape::Page);

    // The panel asks for another page (and what opens after it).
    void ask(PageSecurity::Page page, std::function<QWidget *()> make);
    Shape shape() const { return m_shape; }
    PageSecurity::Page page() const { return m_page; }
    TextField *passwordField() const { return m_password; }
    QPushButton *continueButton() const { return m_continue; }
    QLabel *errorLabel() const { return m_error; }
    QFrame *errorBox() const { return m_errorBox; }
    QCoro::Task<> verify();

    static QString messageOf(PageSecurity::Page page);

private:
    void showError(const QString &text);
    QWidget *buildCard(QWidget *parent);
    void cancel();
    PageSecurity::Page m_page;
    Shape m_shape;
    QLabel *m_message = nullptr;
    std::function<QWidget *()> m_make;
    CallRunner m_calls;
    TextField *m_password = nullptr;
    QPushButton *m_continue = nullptr;
    QFrame *m_errorBox = nullptr;
    QLabel *m_error = nullptr;
};
