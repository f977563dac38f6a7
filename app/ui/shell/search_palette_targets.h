#pragma once
#include "shell_context.h"

#include <QString>
#include <QVariantMap>
#include <functional>

class Navigator;

// Builds a screen the palette opens, from the arguments the entry passes.
using SearchTargetBuilder = std::function<QWidget *(const QVariantMap &args)>;

// The screens the search palettes open. A screen with a named route opens
// through it; a screen with a builder is built with its arguments; any other
// screen opens a page that names it until it is part of the program.
//
// A screen that saves a receipt design declares the signal
// templateSaved(int templateId); the palette passes the new number on to its
// opener's callback.
namespace SearchTargets {
// Pushes the screen as a new page and gives it, or null when nothing opened.
QWidget *open(Navigator *nav, BusinessKind kind, const QString &screen, const QVariantMap &args);
// The route of the vertical's dashboard.
QString dashboardRoute(BusinessKind kind);
// The named route a screen opens through, if any.
QString routeOf(BusinessKind kind, const QString &screen);

// For tests: a builder that stands in for a screen while this lives.
class StandIn
{
public:
    StandIn(BusinessKind kind, const QString &screen, SearchTargetBuilder builder);
    ~StandIn();
    StandIn(const StandIn &) = delete;
    StandIn &operator=(const StandIn &) = delete;

private:
    QString m_key;
};
} // namespace SearchTargets
