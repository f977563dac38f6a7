/*
 * Keeps the features' card rows in a function's static, so adding before main() works in any
 * order.
 */
#include "bin_card_rows.h"

namespace {
QList<BinCardRows::Feature> &given()
{
    static QList<BinCardRows::Feature> a;
    return a;
}
} // namespace

int BinCardRows::add(const char *feature, QList<BinCardRow> rows)
{
    given().append({feature, std::move(rows)});
    return int(given().size());
}

const QList<BinCardRows::Feature> &BinCardRows::all()
{
    return given();
}
