/*
 * Fills the bin of each demo account with records that are inserted and then soft-deleted. For
 * each business category it finds the demo account, skips it if it is absent or already marked,
 * and takes that business's rows from a fixed table. Rows that need a picture get one drawn and
 * stored first, so that the record can carry the stored name. A note with a picture goes in last,
 * and it is on a note that the next run looks for the marker.
 */
#include "demo/demo_deleted.h"

#include "demo/demo_seeds.h"
#include "demo/demo_rows.h"
#include "demo/demo_seed.h"
#include "handlers/expense_shape.h"
#include "handlers/uploaded_files.h"
#include "store/account_store.h"
#include "store/record_kinds.h"
#include "store/record_store.h"
#include "store/business_categories.h"

#include <QImage>
#include <QJsonArray>
#include <QPainter>

namespace tessa::backend {

namespace {

namespace K = RecordKinds;

// insertDeleted puts this key on each row, but the check in seedDemoDeleted asks for it on notes
// only.
const QString kDeletedMarker = QStringLiteral("demo_deleted");

// One record to insert: its kind in the store and its fields. It is held by value, so the seeding
// loop can add a picture path to its own copy.
struct DeletedRow {
    QString kind;
    QJsonObject data;
};

QByteArray deletedNotePicture(const QString &title)
{
    // The title is part of the key because it is the only input that changes the drawing.
    return DemoRows::madeOnce({QStringLiteral("deleted note picture"), title}, [&] {
        QImage image(560, 360, QImage::Format_RGB32);
        image.fill(QColor(0xFF, 0xF8, 0xE1));
        QPainter p(&image);
        p.setPen(QColor(0x5D, 0x40, 0x37));
        QFont f = p.font();
        f.setPixelSize(30);
        f.setBold(true);
        p.setFont(f);
        p.drawText(image.rect().adjusted(24, 24, -24, -24), Qt::AlignTop | Qt::AlignLeft, title);
        f.setPixelSize(20);
        f.setBold(false);
        p.setFont(f);
        // The text box starts at y = 90, below the 30 pixel title that starts at y = 24, and it
        // wraps within the same 24 pixel side margins.
        p.drawText(image.rect().adjusted(24, 90, -24, -24), Qt::AlignTop | Qt::AlignLeft | Qt::TextWordWrap,
                   QStringLiteral("Old plan, kept in the bin for 30 days."));
        // The painter is ended before encoding, so it is no longer active on the image when the
        // pixels are read.
        p.end();
        return DemoRows::pngOf(image);
    });
}

// Four marker pens side by side: the deleted item's picture.
QByteArray deletedItemPicture()
{
    return DemoRows::madeOnce({QStringLiteral("deleted item picture")}, [&] {
        QImage image(560, 360, QImage::Format_RGB32);
        image.fill(QColor(0xE3, 0xF2, 0xFD));
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor inks[] = {QColor(0x1E, 0x88, 0xE5), QColor(0xE5, 0x39, 0x35), QColor(0x43, 0xA0, 0x47), QColor(0x26, 0x32, 0x38)};
        // The pens start at x = 120, 210, 300 and 390 and are 50 wide. The last ends at 440, which
        // leaves 120 free on both sides of the 560 pixel image.
        for (int i = 0; i < 4; ++i) {
            const QRectF body(120 + i * 90, 70, 50, 220);
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::white);
            p.drawRoundedRect(body, 12, 12);
            // The ink goes over the white body, so the order matters: a 70 pixel cap at the top,
            // then a label band from y = 190 to 230.
            p.setBrush(inks[i]);
            p.drawRoundedRect(QRectF(body.left(), body.top(), body.width(), 70), 12, 12);
            p.drawRect(QRectF(body.left() + 8, body.top() + 120, body.width() - 16, 40));
        }
        p.end();
        return DemoRows::pngOf(image);
    });
}

QList<DeletedRow> rowsOf(Business kind)
{
    // Shared by all four businesses. The amount in words is typed by hand and has to be changed
    // together with total_amount. No bill file is stored for it, so bill_image stays empty.
    const QJsonObject expense{{"expense_type", "repair"},   {"payee_name", "Sharma Electricals"},
                              {"payment_date", "2025-01-14"}, {"total_amount", 1850.0},
                              {"payment_method", "Cash"},     {"property_address", ""},
                              {"pincode", ""},                {"amount_in_words", "One Thousand Eight Hundred Fifty Rupees Only"},
                              {"bill_image", ""}};
    switch (kind) {
    case Business::Gym:
        // The membership fee is text while the sale's amounts are numbers; keep each type when
        // editing. With no discount or tax, the subtotal and the grand total are both 1200.
        return {{K::gymMember, {{"member_name", "Kabir Sethi"}, {"father_name", "Anil Sethi"}, {"phone", "9820011223"},
                                {"email", "kabir@example.com"}, {"gender", "Male"}, {"city", "Mumbai"},
                                {"trainer_name", "Rahul"}, {"workout_time", "Morning"}, {"joining_date", "2024-11-02"},
                                {"membership_type", "Quarterly"}, {"membership_fee", "4500"}}},
                {K::sale, {{"sale_date", "2025-01-10"}, {"customer_name", "Walk-in"}, {"customer_phone", "9820099887"},
                           {"subtotal", 1200.0}, {"discount", 0.0}, {"tax_percentage", 0.0}, {"grand_total", 1200.0},
                           {"payment_method", "UPI"}, {"notes", "Protein bar box"}}},
                {RecordShapes::expense().kind, expense}};
    case Business::Hotel:
        // The sale adds up by hand: 2 x 250 + 1 x 150 = 650. Its item_count of 2 counts the lines,
        // not the 3 pieces. It also uses other keys than the gym's sale, such as created_at for
        // sale_date and total_amount for grand_total.
        return {{K::hotelRoom, {{"room_number", "305"}, {"floor", "3"}, {"room_type", "Deluxe"}, {"beds", "2"},
                                {"price_per_night", "3200"}, {"status", "available"}}},
                {K::hotelGuest, {{"name", "Farah Khan"}, {"contact_number", "9811122233"}, {"email", "farah@example.com"},
                                 {"room_number", "204"}, {"room_number_1", "205"}, {"checkin_date", "2025-01-05"}, {"checkin_time", "14:30:00"},
                                 {"id_proof_type", "Passport"}, {"status", "checked_out"}}},
                {K::sale, {{"customer_name", "Meera Iyer"}, {"created_at", "2025-01-06 19:20:00"}, {"item_count", 2},
                           {"payment_method", "Card"}, {"subtotal", 650.0}, {"total_amount", 650.0},
                           {"items", QJsonArray{QJsonObject{{"product_name", "Bath towel"}, {"quantity", 2},
                                                            {"unit_price", 250.0}, {"total_price", 500.0}},
                                                QJsonObject{{"product_name", "Toiletry kit"}, {"quantity", 1},
                                                            {"unit_price", 150.0}, {"total_price", 150.0}}}}}},
                {RecordShapes::expense().kind, expense}};
    case Business::Institute:
        // The inventory item has no image_path here; seedDemoDeleted adds it once the picture is
        // stored.
        return {{K::student, {{"name", "Ishaan Verma"}, {"roll_number", "R-118"}, {"father_name", "Sunil Verma"},
                              {"phone", "9830012345"}, {"city", "Kolkata"}, {"course_name", "JEE Foundation"},
                              {"batch_time", "4 PM"}, {"fee_amount", "18000"}}},
                {K::visitor, {{"student_name", "Riya Das"}, {"father_name", "Amit Das"}, {"visit_date", "2025-01-09"},
                              {"phone", "9830098765"}, {"course_name", "NEET Crash"}, {"teacher_name", "Mrs. Sen"}}},
                {K::inventoryItem, {{"item_name", "Whiteboard markers"}, {"category", "Stationery"}, {"quantity", 12},
                                    {"unit_price", 45.0}, {"supplier", "Om Stationers"}, {"location", "Store room"},
                                    {"description", "Four colours, box of 12."}, {"purchase_date", "2025-01-03"}, {"unit", "box"},
                                    {"condition", "New"}, {"notes", ""}}},
                {RecordShapes::expense().kind, expense}};
    case Business::Library:
        break;
    }
    // The library leaves the switch by its break and gets these rows, which need no pictures.
    return {{K::libraryMember, {{"member_name", "Nisha Pillai"}, {"father_name", "Ravi Pillai"}, {"phone", "9847011122"},
                                {"email", "nisha@example.com"}, {"table_number", "T-7"}, {"membership_type", "Monthly"},
                                {"membership_fee", "800"}, {"joining_date", "2024-12-01"}}},
            {K::book, {{"title", "Wings of Fire"}, {"author", "A. P. J. Abdul Kalam"}, {"isbn", "9788173711466"},
                       {"category", "Biography"}, {"quantity", 2}, {"shelf_location", "B-3"}}},
            {RecordShapes::expense().kind, expense}};
}

bool insertDeleted(RecordStore &records, qint64 owner, const QString &kind, QJsonObject data)
{
    // The marker goes into this function's own copy of the data, before the insert, so the
    // caller's object is unchanged.
    data.insert(kDeletedMarker, true);
    const std::optional<qint64> id = records.insert(owner, kind, data);
    // A row has to exist before it can be soft-deleted. If the insert gave no id, the delete is
    // not tried and the result is false.
    return id && records.softDelete(owner, *id);
}

}  // namespace

// Returns false at the first row or note picture that cannot be stored. Accounts that are absent
// or already marked are passed over and do not count as failures.
bool seedDemoDeleted(AccountStore &accounts, RecordStore &records, const QString &uploadsDir)
{
    for (const Business kind : BusinessCategories::all) {
        const QString category = BusinessCategories::of(kind);
        const std::optional<Account> account = DemoSeed::account(accounts, category);
        // The account is tested first because its id is read in the second half of the condition.
        if (!account || DemoSeed::seeded(records, account->id, K::note, kDeletedMarker))
            continue;
        for (DeletedRow row : rowsOf(kind)) {
            // The gym member comes with a photo where members' photos are kept.
            if (row.kind == K::gymMember) {
                QImage photo(160, 160, QImage::Format_RGB32);
                photo.fill(QColor(0x4A, 0x6F, 0xA5));
                const QString name = UploadedFiles::storeSeeded(uploadsDir + QStringLiteral("/gym_members"), DemoRows::pngOf(photo),
                                                          QStringLiteral("png"));
                // The photo is optional: without a stored name the member is still added, only
                // without member_image. The field holds the bare file name, with no folder.
                if (!name.isEmpty())
                    row.data.insert(QStringLiteral("member_image"), name);
            }
            // An item with its picture, where the items' pictures are kept.
            if (row.kind == K::inventoryItem) {
                const QString name = UploadedFiles::storeSeeded(uploadsDir + QStringLiteral("/inventory_images"), deletedItemPicture(),
                                                          QStringLiteral("png"));
                // Unlike member_image, this path includes the folder name. A failed store again
                // just leaves the field out.
                if (!name.isEmpty())
                    row.data.insert(QStringLiteral("image_path"), QStringLiteral("inventory_images/") + name);
            }
            if (!insertDeleted(records, account->id, row.kind, row.data))
                return false;
        }
        // A note with its picture, kept where the business's notes are fetched from.
        const QString title = QStringLiteral("Old timetable");
        const QString stored = UploadedFiles::storeSeeded(uploadsDir + QStringLiteral("/notes"), deletedNotePicture(title),
                                                    QStringLiteral("png"));
        // Here the picture is required, since the note's file_path is built from its stored name.
        if (stored.isEmpty())
            return false;
        // The file lies in the notes folder for every business; only the path written in the
        // record differs. A stored name x.png becomes librarynotesmobile/x.png for the library and
        // uploads/notes/x.png for the others.
        const QString prefix = category == BusinessCategories::library ? QStringLiteral("librarynotesmobile/")
                                                                      : QStringLiteral("uploads/notes/");
        // Keep the note after the other rows: a marked note then means that the rows before it
        // were stored as well.
        if (!insertDeleted(records, account->id, K::note,
                           {{"title", title}, {"content", "Replaced by the new timetable."},
                            {"file_path", prefix + stored}, {"file_type", "image"}}))
            return false;
    }
    return true;
}

TESSA_DEMO_SEED(seedDeletedAtStart, 180, "could not add the demo deleted records")(const DemoSeedPlace &at)
{
    return seedDemoDeleted(at.accounts, at.records, at.uploadsDir);
}

}  // namespace tessa::backend
