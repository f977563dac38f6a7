#include "shell_context.h"

#include <QLabel>

QWidget *ShellParts::createCompanyLogo(BusinessKind, const ShellUser &, QWidget *parent)
{
    auto *logo = new QLabel(parent);
    logo->setFixedSize(64, 64);
    return logo;
}
