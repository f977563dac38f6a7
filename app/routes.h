#pragma once
#include "ui/navigator.h"

#include <QHash>
#include <QString>

// The named routes of the application frame. A route opened by name gets no
// data: screens that need data are pushed directly by their callers.
namespace Routes {
QHash<QString, RouteBuilder> table();
// The screen each route opens, by its class name.
QString screenOf(const QString &route);
} // namespace Routes
