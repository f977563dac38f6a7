/*
 * Gives the demo account of each business kind its own list of stock items, most of them with a
 * drawn picture. Each business is handled on its own: one without an account, or with an item that
 * already carries the marker, is skipped and the loop goes on to the next. For each item the
 * picture is stored first, so that its path can go into the record. A picture that cannot be
 * stored or a failed insert ends the whole run with false, and rows added before that stay.
 */
#include "demo/demo_inventory.h"

#include "demo/demo_seeds.h"
#include "demo/demo_rows.h"
#include "demo/demo_seed.h"
#include "handlers/uploaded_files.h"
#include "store/account_store.h"
#include "store/record_kinds.h"
#include "store/record_store.h"
#include "store/business_categories.h"

#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QJsonObject>
#include <QPainter>

namespace tessa::backend {

namespace {

// Serves as both the key written into each item and the key searched for before seeding, so a
// change here affects both sides together.
const QString kInventoryMarker = QStringLiteral("demo_inventory");

// name, category, quantity, unit price, supplier or unit, location
struct DemoItem {
    const char *name;
    const char *category;
    int quantity;
    // Zero throughout the hotel list, which tracks units instead of prices.
    double price;
    // Holds two different things: the supplier for gym, institute and library items, and the unit
    // of measure, such as "pcs" or "litres", for hotel items. The seeding loop puts it under the
    // matching key.
    const char *supplier;
    const char *location;
};

// Order matters in these lists. The position of an item decides its purchase date, the colours of
// its picture and whether it has a picture at all, so inserting an item in the middle changes
// those that follow.
QList<DemoItem> demoItemsOf(Business kind)
{
    // There is no default branch, so compilers that check switches over enums can point out a kind
    // that was added but not handled here.
    switch (kind) {
    // Gym categories are written in lower case, unlike those of the other lists, and the location
    // is blank.
    case Business::Gym:
        return {{"Dumbbell 10 kg", "equipment", 12, 1450, "Muscle Mart", ""},
                {"Kettlebell 16 kg", "equipment", 6, 2100, "Muscle Mart", ""},
                {"Yoga mat", "accessory", 25, 650, "FitGear Traders", ""},
                {"Resistance band set", "accessory", 18, 899, "FitGear Traders", ""},
                {"Whey protein 2 kg", "supplement", 14, 3299, "NutriHub", ""},
                {"Creatine 300 g", "supplement", 10, 1199, "NutriHub", ""},
                {"BCAA 250 g", "supplement", 8, 1499, "NutriHub", ""},
                {"Protein bar box", "supplement", 30, 1200, "NutriHub", ""},
                {"Gym T-shirt", "apparel", 40, 399, "Iron Wear", ""},
                {"Track pants", "apparel", 22, 799, "Iron Wear", ""},
                {"Gym gloves", "accessory", 35, 349, "FitGear Traders", ""},
                {"Shaker bottle", "accessory", 50, 199, "FitGear Traders", ""},
                {"Skipping rope", "equipment", 20, 249, "Muscle Mart", ""},
                {"Barbell rod 7 ft", "equipment", 4, 5400, "Muscle Mart", ""},
                {"Weight plate 5 kg", "equipment", 24, 900, "Muscle Mart", ""},
                {"Foam roller", "accessory", 9, 749, "FitGear Traders", ""},
                {"Ab wheel", "equipment", 7, 499, "Muscle Mart", ""},
                {"Towel", "apparel", 60, 150, "Iron Wear", ""},
                {"Multivitamin tablets", "supplement", 16, 599, "NutriHub", ""},
                {"Lifting belt", "accessory", 5, 1599, "FitGear Traders", ""},
                {"Water bottle 1 l", "accessory", 45, 299, "FitGear Traders", ""},
                {"Pull-up bar", "equipment", 3, 1899, "Muscle Mart", ""},
                {"Electrolyte drink pack", "supplement", 28, 450, "NutriHub", ""},
                {"Spare locker keys", "other", 15, 80, "Local hardware", ""}};
    // The fifth column is the unit here, not a supplier.
    case Business::Hotel:
        return {{"Bath towel", "Linens", 120, 0, "pcs", "Laundry store"},
                {"Bed sheet (king)", "Linens", 80, 0, "pcs", "Laundry store"},
                {"Pillow cover", "Linens", 160, 0, "pcs", "Laundry store"},
                {"Blanket", "Linens", 60, 0, "pcs", "Store room 1"},
                {"Shampoo sachet", "Bathroom", 900, 0, "pcs", "Store room 2"},
                {"Soap bar", "Bathroom", 700, 0, "pcs", "Store room 2"},
                {"Toothbrush kit", "Bathroom", 400, 0, "pcs", "Store room 2"},
                {"Toilet roll", "Bathroom", 350, 0, "rolls", "Store room 2"},
                {"Floor cleaner", "Cleaning Supplies", 24, 0, "litres", "Housekeeping"},
                {"Glass cleaner", "Cleaning Supplies", 18, 0, "litres", "Housekeeping"},
                {"Garbage bags", "Cleaning Supplies", 30, 0, "packs", "Housekeeping"},
                {"Mop", "Cleaning Supplies", 10, 0, "pcs", "Housekeeping"},
                {"Tea bags", "Kitchen", 500, 0, "pcs", "Kitchen store"},
                {"Coffee sachets", "Kitchen", 450, 0, "pcs", "Kitchen store"},
                {"Sugar", "Kitchen", 25, 0, "kg", "Kitchen store"},
                {"Electric kettle", "Electronics", 35, 0, "pcs", "Store room 1"},
                {"LED TV remote", "Electronics", 12, 0, "pcs", "Reception"},
                {"Hair dryer", "Electronics", 20, 0, "pcs", "Store room 1"},
                {"Bedside lamp", "Furniture", 14, 0, "pcs", "Store room 1"},
                {"Luggage rack", "Furniture", 8, 0, "pcs", "Store room 1"},
                {"Room chair", "Furniture", 16, 0, "pcs", "Store room 1"},
                {"Slippers (pair)", "Other", 300, 0, "pairs", "Store room 2"},
                {"Laundry bag", "Other", 200, 0, "pcs", "Laundry store"},
                {"Do-not-disturb card", "Other", 90, 0, "pcs", "Reception"}};
    case Business::Institute:
        return {{"Student desk", "Furniture", 40, 2400, "Classic Furniture", "Room 101"},
                {"Teacher chair", "Furniture", 8, 1800, "Classic Furniture", "Staff room"},
                {"Whiteboard", "Furniture", 6, 3200, "Classic Furniture", "Rooms 101-106"},
                {"Projector", "Electronics", 3, 28500, "Vision Electronics", "AV room"},
                {"Laptop", "Electronics", 5, 42000, "Vision Electronics", "Office"},
                {"Printer", "Electronics", 2, 11500, "Vision Electronics", "Office"},
                {"Extension board", "Electronics", 12, 450, "Vision Electronics", "Store"},
                {"Marker pens (box)", "Stationery", 30, 240, "Paper House", "Store"},
                {"A4 paper ream", "Stationery", 45, 285, "Paper House", "Store"},
                {"Register notebook", "Stationery", 60, 90, "Paper House", "Office"},
                {"Stapler", "Stationery", 10, 180, "Paper House", "Office"},
                {"Physics reference set", "Books", 12, 1650, "Book Point", "Library corner"},
                {"Maths question bank", "Books", 20, 480, "Book Point", "Library corner"},
                {"Chemistry lab manual", "Books", 25, 220, "Book Point", "Lab"},
                {"Microscope", "Lab Equipment", 4, 8900, "SciLab Supplies", "Lab"},
                {"Beaker set", "Lab Equipment", 10, 650, "SciLab Supplies", "Lab"},
                {"Bunsen burner", "Lab Equipment", 6, 900, "SciLab Supplies", "Lab"},
                {"Football", "Sports", 5, 750, "Sports Arena", "Sports room"},
                {"Cricket kit", "Sports", 2, 5200, "Sports Arena", "Sports room"},
                {"Badminton rackets", "Sports", 8, 850, "Sports Arena", "Sports room"},
                {"Floor cleaner", "Cleaning Supplies", 10, 210, "Clean Co", "Store"},
                {"Dustbin", "Cleaning Supplies", 14, 350, "Clean Co", "Corridors"},
                {"First aid box", "Other", 3, 950, "MediCare", "Office"},
                {"Wall clock", "Other", 9, 400, "Local market", "Rooms 101-106"}};
    case Business::Library:
        // The library list is returned after the switch. That way the function also has a result
        // for a value that matches no case.
        break;
    }
    return {{"Reading table", "Furniture", 20, 4200, "Woodcraft", "Hall A"},
            {"Reading chair", "Furniture", 60, 1500, "Woodcraft", "Hall A"},
            {"Bookshelf (6 tier)", "Furniture", 14, 6800, "Woodcraft", "Hall B"},
            {"Study cubicle", "Furniture", 24, 5200, "Woodcraft", "Hall C"},
            {"Ceiling fan", "Electronics", 12, 2600, "Bright Electricals", "Halls"},
            {"LED tube light", "Electronics", 40, 350, "Bright Electricals", "Halls"},
            {"CCTV camera", "Electronics", 6, 3400, "SecureView", "Entrance"},
            {"Desktop computer", "Electronics", 4, 36000, "Tech World", "Front desk"},
            {"Barcode scanner", "Equipment", 2, 2900, "Tech World", "Front desk"},
            {"Book trolley", "Equipment", 3, 4500, "Woodcraft", "Hall B"},
            {"Water purifier", "Equipment", 2, 14500, "AquaPure", "Pantry"},
            {"Fire extinguisher", "Equipment", 6, 2200, "SafeHome", "Corridors"},
            {"Book labels (roll)", "Stationery", 30, 120, "Paper House", "Front desk"},
            {"Membership cards (pack)", "Stationery", 10, 650, "Paper House", "Front desk"},
            {"Register book", "Stationery", 12, 180, "Paper House", "Front desk"},
            {"Pens (box)", "Stationery", 15, 150, "Paper House", "Front desk"},
            {"Locker", "Furniture", 30, 3800, "Steelmark", "Hall C"},
            {"Notice board", "Furniture", 3, 1400, "Woodcraft", "Entrance"},
            {"Wi-Fi router", "Electronics", 3, 2700, "Tech World", "Halls"},
            {"Inverter battery", "Equipment", 2, 12500, "Bright Electricals", "Store"},
            {"Desk lamp", "Electronics", 40, 650, "Bright Electricals", "Hall C"},
            {"Doormat", "Other", 6, 300, "Local market", "Entrance"},
            {"Wall clock", "Other", 5, 400, "Local market", "Halls"},
            {"Air freshener", "Other", 20, 180, "Clean Co", "Store"}};
}

// The index picks the background tint and the height of the small label line; the name is part of
// the key but is not drawn.
QByteArray demoItemPicture(const QString &name, int index)
{
    return DemoRows::madeOnce({QStringLiteral("item picture"), name, QString::number(index)}, [&] {
        // Six tints, matching the % 6 used below; a tint added here is not used until that number
        // changes too. The label line repeats every three positions, so the whole drawing repeats
        // every six: items 0 and 6 look the same, while 0 and 3 differ in colour.
        static const QColor tints[] = {QColor(0x1E, 0x5A, 0xA8), QColor(0x13, 0xA0, 0x6F), QColor(0xC7, 0x77, 0x00),
                                       QColor(0x6A, 0x3D, 0x9A), QColor(0xE7, 0x4A, 0x3B), QColor(0x0E, 0x8F, 0xA6)};
        QImage image(320, 240, QImage::Format_RGB32);
        image.fill(tints[index % 6]);
        // A parcel in the middle, no words: the lists show the name beside the picture, and the gym's crops it to a
        // circle, so what matters stays within the middle third.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 40));
        // A faint disc of radius 96 around the centre of the 320 by 240 image. It reaches from 24
        // to 216 in height and so stays inside the frame.
        p.drawEllipse(QPoint(160, 120), 96, 96);
        // A darker shade of the background tint, so the tape and label line go with any of the six
        // colours.
        const QColor ink = tints[index % 6].darker(140);
        p.setBrush(Qt::white);
        // Box, lid and tape are all centred on x = 160. The lid is wider than the box and overlaps
        // its top edge, so it has to be drawn after it.
        p.drawRoundedRect(QRectF(116, 92, 88, 64), 8, 8);
        p.setBrush(QColor(255, 255, 255, 220));
        p.drawRoundedRect(QRectF(108, 78, 104, 22), 6, 6);
        p.setBrush(ink);
        // The tape runs from the top of the lid at 78 to the bottom of the box at 156. It is
        // painted after both, or they would cover it.
        p.drawRect(QRectF(154, 78, 12, 78));
        // The label line sits at y 108, 118 or 128, depending on the index.
        p.drawRoundedRect(QRectF(128, 108 + (index % 3) * 10, 20, 6), 3, 3);
        // Painting has to be finished before the image is encoded.
        p.end();
        return DemoRows::pngOf(image);
    });
}

}  // namespace

bool seedDemoInventory(AccountStore &accounts, RecordStore &records, const QString &uploadsDir, qint64 nowMs)
{
    // Purchase dates count back from the local calendar day, not the UTC one.
    const QDate today = QDateTime::fromMSecsSinceEpoch(nowMs).toLocalTime().date();
    const QString folder = uploadsDir + QStringLiteral("/inventory_images");
    for (const Business kind : BusinessCategories::all) {
        const QString business = BusinessCategories::of(kind);
        const std::optional<Account> account = DemoSeed::account(accounts, business);
        // Skips only this business. Returning here would leave the remaining kinds without items
        // as soon as one had been seeded.
        if (!account || DemoSeed::seeded(records, account->id, RecordKinds::inventoryItem, kInventoryMarker))
            continue;
        const QList<DemoItem> items = demoItemsOf(kind);
        for (int i = 0; i < items.size(); ++i) {
            const DemoItem &item = items.at(i);
            const bool hotel = business == BusinessCategories::hotel;
            // The shared supplier column goes to "supplier" or, for the hotel, to "unit", and the
            // other key is written blank. Purchase dates step back three days per item: item 0 was
            // bought 2 days ago, item 1 was bought 5 and item 23 was bought 71. Hotel items have
            // no purchase date, and only library items get a condition.
            QJsonObject data{{"item_name", QString::fromUtf8(item.name)},
                             {"category", QString::fromUtf8(item.category)},
                             {"quantity", item.quantity},
                             {"unit_price", item.price},
                             {"supplier", hotel ? QString() : QString::fromUtf8(item.supplier)},
                             {"unit", hotel ? QString::fromUtf8(item.supplier) : QString()},
                             {"location", QString::fromUtf8(item.location)},
                             {"description", QString()},
                             {"purchase_date", hotel ? QString() : today.addDays(-3 * i - 2).toString(Qt::ISODate)},
                             {"condition", business == BusinessCategories::library ? QStringLiteral("Good") : QString()},
                             {"notes", QString()},
                             {"image_path", QString()},
                             {kInventoryMarker, true}};
            // Every fifth item has no picture, as happens.
            if (i % 5 != 4) {
                // With 24 items in a list, positions 4, 9, 14 and 19 are passed over and keep the
                // blank image_path set above.
                const QString stored = UploadedFiles::storeSeeded(folder, demoItemPicture(QString::fromUtf8(item.name), i),
                                                            QStringLiteral("png"));
                // Unlike the guest documents of the hotel, a picture that cannot be stored is a
                // failure here, and the item is not inserted without it.
                if (stored.isEmpty())
                    return false;
                // The stored name gets its folder in front, so the path is relative to the uploads
                // directory.
                data.insert("image_path", QStringLiteral("inventory_images/") + stored);
            }
            // A failure here also keeps the businesses later in the loop from being seeded in this
            // run.
            if (!records.insert(account->id, RecordKinds::inventoryItem, data))
                return false;
        }
    }
    return true;
}

TESSA_DEMO_SEED(seedInventoryAtStart, 150, "could not add the demo inventory")(const DemoSeedPlace &at)
{
    return seedDemoInventory(at.accounts, at.records, at.uploadsDir, at.nowMs);
}

}  // namespace tessa::backend
