// The inventory's tabs in the deleted-records bins of every business.
#include "ui/bin_tabs/bin_parts.h"
#include "ui/bin_tabs/bin_tabs.h"
#include "ui/bin_tabs/bin_values.h"

namespace {

namespace P = BinParts;
namespace V = BinValues;

// The gym's records name their fields apart from the other kinds': product_name, product_image and
// product_category, where the others read item_name and category. A builder that reads another
// kind's keys still compiles, and its items fall back to "Unnamed Item".
BinTab gymInventoryBinTab()
{
    // The call names and the id key are the same in all four builders; the tabs are told apart by
    // the business each is added under at the end.
    BinTab items = P::tab("inventory", "Inventory", P::kInventory, "list_inventory", "restore_inventory", "inventory_id",
                          {"inventory item", "Inventory item restored successfully!", "Error restoring inventory: "}, "Restore Item", 520);
    P::empty(items, "No Deleted Inventory Items", "Deleted gym inventory items will appear here.");
    // Set before the body, whose Product Name row is built from this same rule, so that the tab's
    // name and the row share one key and one fallback.
    items.name = P::rule({"product_name"}, "Unnamed Item");
    items.picture = P::carriedPicture(QStringLiteral("product_image"), P::kInventory, 50);
    // The picture's settings are reached through the picture itself, so it has to be set first.
    items.picture->circle = false;
    items.body = {P::row("Product Name:", V::text(items.name)),
                  P::row("Category:", P::text({"product_category"})),
                  P::row("Quantity:", V::text(P::rule({"quantity"}, "0"))),
                  P::row("Price:", P::moneyOf({"price"})),
                  P::row("Supplier:", P::text({"supplier"})),
                  P::row("Description:", P::textIfAny({"description"}))};
    return items;
}

BinTab libraryInventoryBinTab()
{
    BinTab items = P::tab("inventory", "Inventory", P::kInventory, "list_inventory", "restore_inventory", "inventory_id",
                          {"inventory item", "Inventory item restored successfully!", "Error restoring inventory: "}, "Restore Item", 520);
    P::empty(items, "No Deleted Inventory Items", "Deleted library inventory items will appear here.");
    items.name = P::rule({"item_name"}, "Unnamed Item");
    items.picture = P::topPicture({"image_path"}, 130, BinPicture::Stand::NoImage);
    items.body = {P::row("Item Name:", V::text(items.name)),
                  P::row("Category:", P::text({"category"})),
                  P::row("Quantity:", P::shown([](const QJsonObject &r) {
                             // The rule falls back to "0" for the quantity, and the unit follows
                             // after a space: 12 and "pcs" give "12 pcs".
                             return V::shownText(P::rule({"quantity"}, "0"), r) + QLatin1Char(' ') + P::raw(r, "unit");
                         })),
                  P::row("Location:", P::text({"location"})),
                  P::row("Condition:", P::text({"item_condition"})),
                  P::row("Description:", P::textIfAny({"description"}))};
    // The library's own lists and restores name the account by id alone.
    P::identifiedBy(items, {QStringLiteral("user_id")});
    return items;
}

BinTab hotelInventoryBinTab()
{
    BinTab items = P::tab("inventory", "Inventory", P::kInventory, "list_inventory", "restore_inventory", "inventory_id",
                          {"inventory item", "Inventory item restored successfully!", "Error restoring inventory: "}, "Restore Item", 520);
    P::empty(items, "No Deleted Inventory Items", "Deleted inventory items will appear here.");
    items.name = P::rule({"item_name"}, "Unnamed Item");
    // Starts with the question mark because it closes the confirming question before adding a
    // sentence of its own; the other three builders set no tail.
    items.confirmTail = QStringLiteral("? This will make the item active again.");
    // The record holds the picture's whole address; the stand-in keeps its stored path.
    items.picture = P::topPicture({"item_image", "image_path"}, 130, BinPicture::Stand::NoImage);
    // No name row here, unlike the other three bodies: the name is given by items.name alone.
    items.body = {P::row("Category:", P::text({"category"})),
                  P::row("Quantity:", P::shown([](const QJsonObject &r) {
                             return V::shownText(P::rule({"quantity"}, "0"), r) + QLatin1Char(' ') + P::raw(r, "unit");
                         })),
                  P::row("Location:", P::text({"location"})), P::row("Description:", P::textIfAny({"description"}))};
    // The hotel's inventory is listed and restored by the account's e-mail.
    P::identifiedBy(items, {QStringLiteral("user_email")});
    return items;
}

BinTab instituteInventoryBinTab()
{
    BinTab items =
        P::tab("inventory", "Inventory", P::kInventory, "list_inventory", "restore_inventory", "inventory_id",
               {"inventory item", "Inventory item restored successfully!", "Error restoring inventory item: "}, "Restore Inventory", 640);
    // The 30 days are only words here; nothing in this builder counts them, so a change of the
    // period has to be made in this text too.
    P::empty(items, "No Deleted Inventory", "Inventory items deleted in the last 30 days will appear here.",
             "They can be restored anytime before permanent deletion.");
    items.name = P::rule({"item_name"}, "Unnamed Item", QStringLiteral("Unnamed Item"));
    // Matches one exact type, and is shared by the icon and the PDF notice so that the two agree.
    // The lambdas kept in the tab run after this function has returned, so they hold copies of it;
    // a reference would dangle.
    const auto isPdf = [](const QJsonObject &r) { return P::raw(r, "image_mime") == QLatin1String("application/pdf"); };
    // The picture comes in the record, with its type.
    items.picture = P::carriedPicture(QStringLiteral("image_base64"), P::kInventory, 50);
    items.picture->zoomable = true;
    // "image/png" passes, while "application/pdf" and a blank type do not: image_base64 can hold a
    // PDF, which cannot be drawn as a picture.
    items.picture->when = [](const QJsonObject &r) { return P::raw(r, "image_mime").startsWith(QLatin1String("image/")); };
    items.picture->iconOf = [isPdf](const QJsonObject &r) { return QString(QChar(isPdf(r) ? P::kPdf : P::kInventory)); };
    // Worked out from the record, not read from a stored total: 3 at 2.50 gives 7.50. It takes the
    // same whole quantity that the Quantity row shows, and serves both the amount line and the
    // Total Value row, so the figures agree.
    const auto total = [](const QJsonObject &r) { return P::money(double(P::whole(r, "quantity")) * P::num(r, "unit_price")); };
    items.lines = {P::under([](const QJsonObject &r) {
                       const QString category = P::raw(r, "category");
                       return category.isEmpty() ? QStringLiteral("No category") : category;
                   }),
                   P::amountLine("Total Value: ", total)};
    items.body = {BinEntry::picture(),
                  BinEntry::notice(P::kPdf,
                                   [isPdf](const QJsonObject &r) -> std::optional<BinShown> {
                                       // The picture above asks for a type that starts with
                                       // "image/", so no record can meet both its condition and
                                       // this one.
                                       if (!isPdf(r))
                                           return std::nullopt;
                                       const QString name = P::raw(r, "image_name");
                                       return BinShown{name.isEmpty() ? QStringLiteral("PDF document") : name};
                                   }),
                  P::section("Inventory Details"),
                  P::row("Item Name:", V::text(items.name)),
                  P::row("Category:", P::textOrNA({"category"})),
                  P::row("Quantity:", P::shown([](const QJsonObject &r) { return QString::number(P::whole(r, "quantity")); })),
                  P::row("Unit Price:", P::numberMoney("unit_price")),
                  P::row("Total Value:", P::shown(total, {}, true)),
                  P::row("Supplier:", P::textIfAny({"supplier"})),
                  P::row("Location:", P::textIfAny({"location"})),
                  P::row("Purchased On:", [](const QJsonObject &r) -> std::optional<BinShown> {
                      // Tested on the raw text before P::day formats it, so that a blank date
                      // gives no value instead of a row made from blank text.
                      if (P::raw(r, "purchase_date").isEmpty())
                          return std::nullopt;
                      return BinShown{P::day(r, "purchase_date")};
                  })};
    // Appended after the assignment above, which replaces the whole body; notes added before it
    // would be lost.
    items.body << P::notesOf("description");
    return items;
}

} // namespace

TESSA_CLIENT_BIN_TABS(registerInventoryBinTabs)
{
    // The builders run here with no record at hand; whatever depends on a record sits in the rules
    // and lambdas they leave in the tab.
    DeletedBins::addTab(BusinessKind::Gym, 30, gymInventoryBinTab());
    DeletedBins::addTab(BusinessKind::Library, 30, libraryInventoryBinTab());
    DeletedBins::addTab(BusinessKind::Hotel, 40, hotelInventoryBinTab());
    DeletedBins::addTab(BusinessKind::Institute, 90, instituteInventoryBinTab());
}
