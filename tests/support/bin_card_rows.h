#pragma once
// What each feature's card in the deleted-records bin shows, kept in the
// feature's own test folder (<area>/<area>_bin_cards.cpp, gathered by
// tests/support/CMakeLists.txt), so that a new record kind edits no central
// test. The bin's card test builds every row and refuses a bin tab that no
// feature gives a row.
#include "models/business_kind.h"

#include <QList>
#include <QStringList>

struct BinCardRow
{
    const char *name;
    BusinessKind kind;
    const char *tab;
    const char *record; // the record as the back end sends it (JSON)
    const char *title;
    QStringList lines;   // under the title, in the card's band
    QStringList entries; // the body: "Label:|value", sections and buttons
};

namespace BinCardRows {
int add(const char *feature, QList<BinCardRow> rows);
struct Feature
{
    const char *feature;
    QList<BinCardRow> rows;
};
const QList<Feature> &all();
} // namespace BinCardRows

#define TESSA_BIN_CARD_ROWS(feature, ...)                                                                             \
    namespace {                                                                                                       \
    [[maybe_unused]] const int binCardRows_##feature = BinCardRows::add(#feature, __VA_ARGS__);                       \
    }
