#include "shell_context.h"

void ShellParts::openSearchPalette(QWidget *, BusinessKind, const ShellUser &) {}
