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
    QColor off; // its colour while off (none: the ink faded)
};

namespace SaleLooks {
void style(QPushButton *button, const SaleButtonLook &look, MaterialIcon icon, bool filled);
// While `on`, the button's icon is a small turning ring in its label's
// colour (the kind's ink on an outlined button, white on a filled one),
// drawn alike while the button is off; then its own icon again.
void showRing(QPushButton *button, const SaleButtonLook &look, bool filled, bool on);
// A period's chip: light grey with dark grey words, filled in `ink` with white words once chosen.
void stylePeriodChip(QPushButton *chip, const QColor &ink);
} // namespace SaleLooks
