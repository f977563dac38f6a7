/*
 * Collects each feature's pins in a function's static, so registration before main() works in any
 * order across files.
 */
#include "entry_pins.h"

#include <QTest>

namespace {
QList<FeaturePins> &pinned()
{
    static QList<FeaturePins> a;
    return a;
}
} // namespace

int EntryPins::add(const char *feature, QList<MenuPin> menu, QList<PalettePin> palette)
{
    pinned().append({feature, std::move(menu), std::move(palette)});
    return int(pinned().size());
}

const QList<FeaturePins> &EntryPins::all()
{
    return pinned();
}

void EntryPins::addFeatureRows(Of of)
{
    QTest::addColumn<int>("feature");
    // A row carries the index in the whole list, so skipped features leave gaps: 0, 2.
    for (int i = 0; i < pinned().size(); ++i)
        if (of == Of::Menu ? !pinned().at(i).menu.isEmpty() : !pinned().at(i).palette.isEmpty())
            QTest::newRow(pinned().at(i).feature) << i;
}
