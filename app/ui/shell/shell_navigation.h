#pragma once
#include "shell_context.h"

#include <QString>
#include <functional>

class QWidget;

// What a screen opened from the shell may be given.
struct ScreenArgs
{
    BusinessKind kind = BusinessKind::Gym;
    ShellUser user;
};
using ScreenBuilder = std::function<QWidget *(const ScreenArgs &)>;

// Opens the screens of the menus, the bell and the palettes by their class
// names. A screen that lands in the build adds its builder to the table in
// shell_navigation.cpp; until then its name opens a page that names it.
namespace ShellNavigation {
// Pushes the screen on top of the page of `from`; gives the new page, or
// nullptr when `from` is in no navigator.
QWidget *open(QWidget *from, const QString &screenName, const ScreenArgs &args);
// Puts the screen in place of the page of `from`.
QWidget *replace(QWidget *from, const QString &screenName, const ScreenArgs &args);
// Opens a route name of the kind's own table, else the app's named route.
QWidget *navigateTo(QWidget *from, const QString &route, const ScreenArgs &args);
// The page a screen name gives, without pushing it.
QWidget *build(const QString &screenName, const ScreenArgs &args);
// Adds or replaces a builder at run time (tests, screens built apart).
void setBuilder(const QString &screenName, ScreenBuilder builder);
} // namespace ShellNavigation
