#pragma once
#include "shell_context.h"

#include <QString>

class QWidget;

// A dashboard that is not in this build yet: the kind's shell around a body
// that names the screen, for the signed-in user.
namespace ShellPages {
QWidget *createDashboardPlaceholder(BusinessKind kind, const QString &screenName);
} // namespace ShellPages
