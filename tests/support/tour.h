#pragma once
#include <QString>

class QWidget;

// Renders the widget as a person would see it, checks it is not a blank page
// and writes it to <build>/screen-tour/<name>.png. Use inside a QtTest slot.
void tourSnapshot(QWidget &widget, const QString &name);

