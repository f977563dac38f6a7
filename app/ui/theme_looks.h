#pragma once
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

// What a feature adds to the application's look, beside its screens: the
// rules of its own style roles (`uiRole` values no other folder uses), which
// Theme puts into the application sheet when it builds it, and the rules of
// its subtree roles (rules that reach into everything under the widget
// carrying the role: that widget carries them; see Theme). Roles that
// several features use, and the kits' own, stay in ui/theme.cpp.
//
// A feature registers its look in its `<feature>_look.cpp`, beside the
// tokens header of its colours (`<feature>_look.h`):
//   TESSA_LOOKS(registerNotificationLooks) { ThemeLooks::add({"notifications", notificationRules}); }
namespace ThemeLooks {

struct Look
{
    QString name; // the sheet takes the looks in the order of their names
    // Appends the roles' rules to a sheet being built.
    void (*rules)(QString &sheet) = nullptr;
    QStringList subtreeRoles;
    // Appends the subtree roles' rules (each selector starts with one of `subtreeRoles`).
    void (*subtreeRules)(QString &sheet) = nullptr;
};

// From a registration function (TESSA_LOOKS).
void add(Look look);
// Registration functions run once, when a look is first asked for.
bool addRegistration(void (*registration)());
// Those functions, as added.
QList<void (*)()> registrationFunctions();
// Every feature's look, in the order of their names.
const QList<Look> &all();

// A colour as a rule writes it: #rrggbb, or rgba() when translucent.
QString css(const QColor &c);
// A colour at an opacity from 0 to 1.
QColor alphaF(QColor c, qreal a);

} // namespace ThemeLooks

// Defines a feature's look registration, run once before the sheet is built
// (kept with the run-once code, as TESSA_SCREENS is):
//   TESSA_LOOKS(registerMyFeatureLooks) { ThemeLooks::add({...}); }
#define TESSA_LOOKS(function)                                                                                          \
    [[gnu::cold]] static void function();                                                                              \
    [[maybe_unused]] static const bool function##Added = ThemeLooks::addRegistration(&function);                       \
    static void function()
