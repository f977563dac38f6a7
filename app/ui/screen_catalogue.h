#pragma once
#include "models/business_kind.h"
#include "models/signed_in_user.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

class QWidget;

// What a screen may be given when it is opened: the business kind it opens
// for, the signed-in user and what its opener hands over. A screen that
// reports back declares a signal, which its opener connects to on the page
// ScreenCatalogue::open gives.
struct ScreenContext
{
    BusinessKind kind = BusinessKind::Gym;
    SignedInUser user;
    QVariantMap args;

    // The signed-in user (stored session and cached account record), for `kind`.
    static ScreenContext current(BusinessKind kind);
    // The same, with the kind of the signed-in account (gym when unknown).
    static ScreenContext current();
};

using ScreenFactory = std::function<QWidget *(const ScreenContext &)>;
// What stands before a screen (the account's page-security password): given
// the screen's name, its context and how to make it, the page to show in its
// place, or null to show the screen itself.
using ScreenGate = std::function<QWidget *(const QString &name, const ScreenContext &context,
                                           const std::function<QWidget *()> &make)>;

// One screen of the program. Menus, dashboard and hub cards, the search
// palettes and named routes all name screens; the catalogue is the one place
// that turns a name into a page.
struct ScreenEntry
{
    QString name;                     // the screen's name, as menus and cards give it
    std::optional<BusinessKind> kind; // a screen of one business kind; none: of every kind
    QString route;                    // its named route ("/gymmemberinfo"), if it has one
    QString title;                    // what the page is called, for a screen not built yet
    ScreenFactory make;               // empty: the screen is planned, not built yet
};

namespace ScreenCatalogue {

// Registers a screen (from a feature's registration function). A later entry
// for the same name and kind replaces the earlier one.
void add(ScreenEntry entry);

// Registration functions run once, before the first lookup; each feature
// folder has one, made with TESSA_SCREENS.
bool addRegistration(void (*registration)());
// Those functions, as added.
QList<void (*)()> registrationFunctions();
// Runs them now, if no lookup has yet: for the tables the features fill from
// the same functions (the drawer's and the search palette's entries).
void loadRegistrations();

// The entry for a name: the kind's own first, then one of every kind.
const ScreenEntry *find(const QString &name, BusinessKind kind);
// The entry a route opens; with a kind, that kind's own first.
const ScreenEntry *findRoute(const QString &route, std::optional<BusinessKind> kind = std::nullopt);
bool isBuilt(const QString &name, BusinessKind kind);
QList<ScreenEntry> entries();

// The one gate before every screen (set by the page-security kit as the
// program loads); none: screens open as they are.
void setGate(ScreenGate gate);

// The page a name gives, without showing it: the screen, else a page that
// names it (planned or unknown).
QWidget *build(const QString &name, const ScreenContext &context);
// The same once the page's security password was given (no gate before it).
QWidget *buildPassed(const QString &name, const ScreenContext &context);
// Pushes, replaces the top page with, or makes the only page the named
// screen, on the navigator of `from`; gives the new page, or null when
// `from` is in no navigator.
QWidget *open(QWidget *from, const QString &name, const ScreenContext &context);
QWidget *replace(QWidget *from, const QString &name, const ScreenContext &context);
QWidget *resetTo(QWidget *from, const QString &name, const ScreenContext &context);
// The same by route; null when no screen has the route.
QWidget *openRoute(QWidget *from, const QString &route, const ScreenContext &context);
QWidget *buildRoute(const QString &route, const ScreenContext &context);

// The route names of every registered screen (the navigator's named routes).
QStringList routes();

// For tests: a factory that stands in for a screen while this lives.
class Override
{
public:
    Override(const QString &name, std::optional<BusinessKind> kind, ScreenFactory factory);
    ~Override();
    Override(const Override &) = delete;
    Override &operator=(const Override &) = delete;

private:
    QString m_name;
    std::optional<BusinessKind> m_kind;
};

} // namespace ScreenCatalogue

// Defines a feature's registration function, run once before the first
// lookup. It is kept with the library's other run-once code (cold): spread
// through each feature's code, the registrations would make a page of every
// feature resident before any of its screens is opened.
//   TESSA_SCREENS(registerMemberScreens) { ScreenCatalogue::add({...}); }
#define TESSA_SCREENS(function)                                                                                        \
    [[gnu::cold]] static void function();                                                                              \
    [[maybe_unused]] static const bool function##Added = ScreenCatalogue::addRegistration(&function);                  \
    static void function()
