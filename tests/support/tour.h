#pragma once
#include <QString>

class QWidget;

// How the picture is made: the widget rendered again, or a shown window's
// picture as its backing store holds it (what the person sees, without
// painting the whole window again; a caret or a spinner shows as it was at
// the last paint, so tests that picture those keep Rendered).
enum class TourPicture { Rendered, Shown };

// Renders the widget as a person would see it, checks it is not a blank page
// and writes it to <build>/screen-tour/<name>.png. Use inside a QtTest slot.
void tourSnapshot(QWidget &widget, const QString &name, TourPicture how = TourPicture::Rendered);


// Pages the tour finds holding the window wider than it was asked, not yet
// mended: their check is an expected failure, so the tour says when one
// is mended (and must then leave this list). Empty when none.
QString widerPageNotYetMended(const QString &screen, int width);
