#pragma once
// What each feature says its drawer and search palette entries are, kept in
// the feature's own test folder (<area>/<name>_entry_pins.cpp, gathered by
// tests/support/CMakeLists.txt), so that a new entry edits no central test.
// The shell's and the palette's tests hold every pin against the kinds'
// menus and catalogues, and refuse an entry no feature pins.
#include "models/business_kind.h"

#include <QList>

struct MenuPin
{
    BusinessKind kind;
    const char *group; // "" for a top-level entry, else the id of its group
    const char *title;
    const char *key;   // the entry's key (what it opens, or its group's id)
    // The key of an entry on the same level that comes before it: the
    // shell's "dashboard" for the first at the top, "" for a group's first.
    const char *after;
};

struct PalettePin
{
    BusinessKind kind;
    const char *title;
    const char *opens; // a form entry's action, a page entry's screen
    const char *after; // the title of an entry that comes before it; "" for the first
};

struct FeaturePins
{
    const char *feature;
    QList<MenuPin> menu;
    QList<PalettePin> palette;
};

namespace EntryPins {
int add(const char *feature, QList<MenuPin> menu, QList<PalettePin> palette);
const QList<FeaturePins> &all();
enum class Of { Menu, Palette };
// A test row per feature that pins entries of `of`: the column "feature"
// holds its index in all().
void addFeatureRows(Of of);
} // namespace EntryPins

#define TESSA_ENTRY_PINS(feature, ...)                                                                                \
    namespace {                                                                                                       \
    [[maybe_unused]] const int entryPins_##feature = EntryPins::add(#feature, __VA_ARGS__);                           \
    }
