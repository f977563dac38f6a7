#pragma once
#include "ui/icons.h"

#include <QColor>

class QPushButton;

// A button of the sale pages in a kind's own colour: filled in it (white
// label and icon) or outlined in it; without a colour, the program's own
// look (`filled`: the primary button, else the outlined one). A null icon: none.
struct SaleButtonLook
{
    QColor ink;
    bool outlined = false;
};

namespace SaleLooks {
void style(QPushButton *button, const SaleButtonLook &look, MaterialIcon icon, bool filled);
// A period's chip: light grey with dark grey words, filled in `ink` with white words once chosen.
void stylePeriodChip(QPushButton *chip, const QColor &ink);
} // namespace SaleLooks
