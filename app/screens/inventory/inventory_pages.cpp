#include "inventory_pages.h"

#include "core/clock.h"
#include "core/json_read.h"
#include "documents/amount_words.h"
#include "documents/money_text.h"
#include "models/inventory_item.h"
#include "net/call.h"
#include "ui/tokens.h"
#include "ui/theme.h"
#include "ui/glass/glass_dialog.h"
#include "ui/glass/glass_states.h"
#include "ui/icons.h"
#include "ui/page_banner.h"
#include "ui/popup/popup.h"
#include "ui/image_store.h"
#include "ui/image_viewer.h"
#include "models/inline_picture.h"
#include "ui/record_photos.h"
#include "ui/screen_catalogue.h"
#include "ui/shell/shell_profile.h"

#include <optional>
#include <QBuffer>
#include <QDateTime>
#include <QImageReader>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QVBoxLayout>
#include <QPushButton>
#include <QLabel>
#include <QGridLayout>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>

namespace InventoryPages {

namespace {

using B = BusinessKind;

QString itemDate(B business, const QHash<QString, QString> &values, const QString &today)
{
    const QString key = InventoryItems::keysOf(business).date;
    const QString date = key.isEmpty() ? QString() : values.value(key).trimmed();
    return date.isEmpty() ? today : date;
}

RecordField payeeField(const QString &label, const QString &hint, const QString &missing)
{
    RecordField payee;
    payee.key = QStringLiteral("payee_name_product");
    payee.as(label, 99, true, hint).missingSays(missing).atMost(100);
    return payee;
}

RecordField methodField(const QStringList &methods, const QString &initial, const QString &missing)
{
    RecordField method;
    method.key = QStringLiteral("payment_method_product");
    method.kind = RecordFieldKind::Choice;
    QList<RecordChoice> choices;
    for (const QString &m : methods)
        choices.append({m, m, {}});
    method.as(QStringLiteral("Payment Method"), 99, true, missing).offering(choices).missingSays(missing);
    if (!initial.isEmpty())
        method.starting(initial);
    return method;
}

RecordForm plainForm(QList<RecordField> fields)
{
    RecordForm f;
    f.plain = true;
    f.trimRequired = true;
    f.trimSent = true;
    f.sections = {RecordSection{.fields = std::move(fields)}};
    return f;
}

QStringList libraryPaymentMethods()
{
    return {"Cash", "UPI", "Card", "Bank Transfer", "Cheque", "Net Banking"};
}

// ---- the library's expense prompt ----

const QString kProduct = QStringLiteral("product_name");
const QString kQuantity = QStringLiteral("product_quantity");
const QString kTotal = QStringLiteral("total_amount_product");
const QString kDate = QStringLiteral("payment_date_product");
const QString kAddress = QStringLiteral("property_address_product");
const QString kPayee = QStringLiteral("payee_name_product");
const QString kMethod = QStringLiteral("payment_method_product");

// A whole number of at least 1 (blanks around it taken), else none.
std::optional<qint64> wholeQuantity(const QString &typed)
{
    const QString t = typed.trimmed();
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    const bool digits = ok && !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); });
    return digits && n >= 1 ? std::optional<qint64>(n) : std::nullopt;
}

// The total in paise: a number of at least 0 once its commas are gone.
std::optional<qint64> totalPaise(const QString &typed)
{
    static const QRegularExpression number(QStringLiteral("^\\d+(\\.\\d*)?$|^\\.\\d+$"));
    const QString t = QString(typed).remove(QLatin1Char(',')).trimmed();
    if (!number.match(t).hasMatch())
        return std::nullopt;
    const double rupees = t.toDouble();
    if (!std::isfinite(rupees) || rupees > 1e12)
        return std::nullopt;
    return qRound64(rupees * 100.0);
}

RecordForm libraryExpenseForm()
{
    RecordField product;
    product.key = kProduct;
    product.as(QStringLiteral("Product Name"), 99, true, QStringLiteral("Product name")).atMost(200);
    RecordField quantity;
    quantity.key = kQuantity;
    quantity.as(QStringLiteral("Quantity"), 1, true, QStringLiteral("Qty")).keeping(QStringLiteral("0-9")).atMost(9);
    RecordField total;
    total.key = kTotal;
    total.as(QStringLiteral("Total Amount (₹)"), 1, true, QStringLiteral("Amount")).keeping(QStringLiteral("0-9.,")).atMost(16);
    RecordField date;
    date.key = kDate;
    date.kind = RecordFieldKind::Date;
    date.as(QStringLiteral("Payment Date"), 99, true, QStringLiteral("Select payment date"))
        .between(RecordDay::on(1900, 1, 1), RecordDay::today())
        .pickedThrough(RecordField::PickerMark::Last);
    RecordField address;
    address.key = kAddress;
    address.as(QStringLiteral("Property Address"), 99, false, QStringLiteral("Location of the product")).atMost(200);
    RecordField payee = payeeField(QStringLiteral("Payee Name"), QStringLiteral("Who was paid?"),
                                   QStringLiteral("Payee name is required"));
    RecordField method = methodField(libraryPaymentMethods(), {}, QStringLiteral("Select payment method"));
    RecordForm f = plainForm({product, quantity, total, date, address, payee, method});
    // Quantity and total side by side at any width; the rest across.
    f.twoColumnsFrom = 0;
    f.threeColumnsFrom = std::numeric_limits<int>::max();
    return f;
}

QString libraryExpenseProblem(const QHash<QString, QString> &v)
{
    if (v.value(kProduct).trimmed().isEmpty())
        return QStringLiteral("Product name is required");
    if (!wholeQuantity(v.value(kQuantity)))
        return QStringLiteral("Enter a valid quantity");
    if (!totalPaise(v.value(kTotal)))
        return QStringLiteral("Enter a valid total amount");
    if (v.value(kDate).trimmed().isEmpty())
        return QStringLiteral("Payment date is required");
    if (v.value(kPayee).trimmed().isEmpty())
        return QStringLiteral("Payee name is required");
    if (v.value(kMethod).trimmed().isEmpty())
        return QStringLiteral("Select a payment method");
    return {};
}

QString libraryWords(qint64 paise)
{
    AmountWords::Wording wording;
    wording.unitFirst = true;
    wording.suffix = QStringLiteral(" Only");
    return AmountWords::inWords(paise, wording);
}

// The library's call names the account by its token alone: no id or
// e-mail, no pincode; the quantity as parsed, the total to two decimals.
QList<QPair<QString, QString>> libraryExpenseFields(const QHash<QString, QString> &v)
{
    const qint64 paise = totalPaise(v.value(kTotal)).value_or(0);
    const QString total = QStringLiteral("%1.%2").arg(paise / 100).arg(paise % 100, 2, 10, QLatin1Char('0'));
    return {{"save_product", "1"},
            {"expense_type", "new_product"},
            {kAddress, v.value(kAddress).trimmed()},
            {kDate, v.value(kDate).trimmed()},
            {"pincode_product", ""},
            {kPayee, v.value(kPayee).trimmed()},
            {kProduct, v.value(kProduct).trimmed()},
            {kQuantity, QString::number(wholeQuantity(v.value(kQuantity)).value_or(1))},
            {kTotal, total},
            {"amount_in_words_product", libraryWords(paise)},
            {kMethod, v.value(kMethod).trimmed()}};
}

// ---- the imports ----

RecordImportPlan gymImport()
{
    const RecordKind &kind = InventoryItems::kind(B::Gym);
    RecordImportPlan s;
    s.kind = &kind;
    s.form = QStringLiteral("import");
    s.tabIcon = 0xe265; // table chart
    const QList<std::tuple<const char *, const char *>> columns{
        {"product_name", "Product Name *"}, {"product_category", "Category * (equipment, supplement, apparel, accessory, other)"},
        {"quantity", "Quantity *"},         {"price", "Price *"},
        {"supplier", "Supplier Name"},      {"purchase_date", "Purchase Date"},
        {"description", "Description"}};
    for (const auto &[key, label] : columns)
        s.columns.append({QString::fromLatin1(key), QString::fromUtf8(label),
                          QLatin1String(key) == QLatin1String("purchase_date") ? QStringLiteral("{date}") : QString(), {}});
    // A price stays as the sheet wrote it ("1,250.50"); it goes out as 1250.50.
    s.columns[3].read = [](const QString &cell) { return cell; };
    s.needed = {{"product_name", "product name"}, {"quantity", "quantity"}};
    s.checks = {{"product_name", "Product name is required"},
                {"product_category", "Category must be one of: equipment, supplement, apparel, accessory, other"}};
    s.rowProblem = [](const RecordImportRow &row) {
        const QString category = row.value(QStringLiteral("product_category")).trimmed();
        bool known = false;
        for (const RecordChoice &c : InventoryItems::categories(B::Gym))
            known = known || RecordKinds::sameChoice(category, c.value);
        if (!known)
            return QStringLiteral("Category must be one of: equipment, supplement, apparel, accessory, other");
        if (!InventoryItems::quantityProblem(row.value(QStringLiteral("quantity")), 1).isEmpty())
            return QStringLiteral("Quantity must be a whole number greater than 0");
        const QString price = row.value(QStringLiteral("price"));
        if (price.trimmed().isEmpty() || !InventoryItems::priceProblem(price).isEmpty())
            return QStringLiteral("Price must be greater than 0");
        // Only a real yyyy-MM-dd day: "05/03/2024" could be either month.
        static const QRegularExpression isoDay(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
        const QString date = row.value(QStringLiteral("purchase_date")).trimmed();
        if (!date.isEmpty() && (!isoDay.match(date).hasMatch() || !QDate::fromString(date, Qt::ISODate).isValid()))
            return QStringLiteral("Purchase date must be in YYYY-MM-DD format");
        return QString();
    };
    s.trimmed = kind.keys;
    s.call = kind.create;
    // The five keys upper-cased in the table and its drop-down.
    s.shownAs = [](const QString &key, const QString &value) {
        return key == QLatin1String("product_category") ? value.toUpper() : value;
    };
    s.clearIcon = 0xe0b8; // clear all
    s.choicesOpen = true;
    s.rowNumbers = false;
    s.preview = {{"Product Name*", "product_name"}, {"Category*", "product_category"}, {"Quantity*", "quantity"},
                 {"Price*", "price"},               {"Supplier", "supplier"},          {"Purchase Date", "purchase_date"},
                 {"Description", "description"}};
    // A 429 is waited out 20 s, twice at most; a 401 or 403 ends the session.
    BulkImportPolicy &p = s.policy;
    p.defaultRetryAfterSeconds = 20;
    p.retryAfterFromAnswer = false;
    p.maxAttempts = 3;
    p.waitLine = QStringLiteral("Rate limit reached - waiting 20 seconds before retrying (%2/%3)...");
    p.rateLimited = QStringLiteral("Rate limit exceeded");
    p.forbiddenEndsSession = true;
    p.statusPrefix = QStringLiteral("HTTP Error ");
    p.statusTexts = {{400, QStringLiteral("Invalid data")}};
    p.refusedWithoutWords = QStringLiteral("Unknown error");
    p.unreadableAnswer = QStringLiteral("The server's answer could not be read");
    p.sessionExpired = QStringLiteral("Session expired. Please log in again.");
    // The run in a dialog over the window; rows left are told in lines.
    s.progressDialog = true;
    s.report = RecordImportPlan::Report::Finished;
    s.leavesWhenDone = true;
    RecordImportTexts &t = s.texts;
    t.title = QStringLiteral("Bulk Import from Excel");
    t.tip = QStringLiteral("Tip: Click on any photo cell to add product photo. Edit any text cell to modify data.");
    t.empty = QStringLiteral("No Excel data loaded");
    t.header = QStringLiteral("Excel Data (%1 products)");
    t.headerOne = QStringLiteral("Excel Data (1 product)");
    t.running = QStringLiteral("Importing products");
    t.loaded = QStringLiteral("Successfully loaded %1 products from Excel");
    t.leftOutNote.clear(); // named under the table
    t.photoChosen = QStringLiteral("Image selected for product %1");
    t.nothingLoaded = QStringLiteral("No products loaded from Excel file");
    t.sendAll = QStringLiteral("Add All Products");
    t.listName = QStringLiteral("the inventory"); // where rows that got no answer are looked for
    // The rows not added stay in the table, sent again by the same button.
    t.retryFailed.clear();
    t.failedStay = QStringLiteral("Skipped and unprocessed rows are still in the table so you can fix them and try again.");
    t.cancel = QStringLiteral("Stop");
    t.cancelling = QStringLiteral("Stopping...");
    t.stopping = QStringLiteral("Stopping after the current product...");
    t.finishedAdded = QStringLiteral("%1 product(s) added successfully.");
    t.finishedSkipped = QStringLiteral("%1 product(s) were skipped:");
    t.finishedNotProcessed = QStringLiteral("%1 product(s) were not processed.");
    t.allAdded = QStringLiteral("Successfully added %1 products");
    t.noSession = QStringLiteral("Session expired. Please log in again.");
    t.copyHeading = QStringLiteral("Products not added");
    return s;
}

// A whole number as written (a sign and blanks around it allowed), else 0.
QString hotelQuantity(const QString &cell)
{
    static const QRegularExpression whole(QStringLiteral("^\\s*[+-]?\\d+\\s*$"));
    if (!whole.match(cell).hasMatch())
        return QStringLiteral("0");
    bool ok = false;
    const qlonglong n = cell.trimmed().toLongLong(&ok);
    return ok ? QString::number(n) : QStringLiteral("0");
}

RecordImportPlan hotelImport()
{
    const RecordKind &kind = InventoryItems::kind(B::Hotel);
    RecordImportPlan s;
    s.kind = &kind;
    s.form = QStringLiteral("import");
    // Each column is found by its heading: the template's, or another name
    // people give it.
    const QList<std::tuple<const char *, const char *, QStringList>> columns{
        {"item_name", "Item Name", {"item name", "name", "product name", "inventory name"}},
        {"category", "Category", {"category", "type", "product category"}},
        {"quantity", "Quantity", {"quantity", "qty", "stock", "count"}},
        {"unit", "Unit", {"unit", "measurement", "uom"}},
        {"location", "Location", {"location", "storage location", "shelf", "warehouse"}},
        {"description", "Description", {"description", "desc", "notes", "remarks"}},
    };
    for (const auto &[key, label, headers] : columns)
        s.columns.append({QString::fromLatin1(key), QString::fromUtf8(label), {}, headers});
    // A quantity is a whole number as written: 7.5, a word or a blank cell is 0.
    s.columns[2].read = hotelQuantity;
    s.needed = {{"item_name", "item name"}, {"category", "category"}, {"quantity", "quantity"}};
    s.checks = {{"item_name", "Item name is missing"}, {"category", "Category is missing"}};
    // A row read as 0 is listed, and goes once its quantity is mended: a new
    // item starts with some stock, as the form's does.
    s.rowProblem = [](const RecordImportRow &row) {
        return InventoryItems::quantityProblem(row.value(QStringLiteral("quantity")), 1);
    };
    s.trimmed = kind.keys;
    s.call = kind.create;
    s.preview = {{"Row #", RecordImport::sheetRowKey}, {"Item Name", "item_name"}, {"Category", "category"},
                 {"Quantity", "quantity"},           {"Unit", "unit"},           {"Location", "location"},
                 {"Description", "description"}};
    s.policy.defaultRetryAfterSeconds = 60;
    s.policy.rateLimitedPrefix = QStringLiteral("Rate limit exceeded. Wait ");
    s.policy.sessionExpired = QStringLiteral("Session expired");
    s.policy.statusPrefix = QStringLiteral("HTTP ");
    s.accent = Tokens::HotelGuests::accent;
    // Each row as a card that opens: its values, its picture, and its own
    // Edit, Delete and Add.
    RecordImportCards cards;
    cards.badgeIcon = 0xe1db; // inventory
    cards.subtitle = [](const RecordImportRow &row) {
        return row.value(QStringLiteral("category")) + QStringLiteral(" - Qty: ") + row.value(QStringLiteral("quantity"))
               + QLatin1Char(' ') + row.value(QStringLiteral("unit"));
    };
    cards.lines = {{"Category", "category"}, {"Quantity", "quantity"}, {"Unit", "unit"},
                   {"Location", "location"}, {"Description", "description"}};
    cards.photoHeading = QStringLiteral("Item Image");
    cards.addPhoto = QStringLiteral("Add Image");
    cards.changePhoto = QStringLiteral("Change Image");
    cards.photoButtonIcon = 0xe412; // camera
    cards.photoOnlyWhenSet = true;
    cards.viewerTitle = QStringLiteral("Item Image");
    cards.edit = QStringLiteral("Edit");
    cards.remove = QStringLiteral("Delete");
    cards.send = QStringLiteral("Add");
    cards.sent = QStringLiteral("%1 added successfully!");
    cards.notSent = QStringLiteral("Error adding %1: %2");
    cards.editAsk = {QStringLiteral("Edit Inventory Item"), {}, QStringLiteral("Item updated")};
    cards.editFields = {{"Item Name *", "item_name"}, {"Category *", "category"}, {"Quantity *", "quantity"},
                        {"Unit *", "unit"},           {"Location *", "location"}, {"Description", "description"}};
    cards.editedValue = [](const QString &key, const QString &typed) {
        return key == QLatin1String("quantity") ? hotelQuantity(typed) : typed;
    };
    cards.removeAsk = {QStringLiteral("Delete Item"), QStringLiteral("Are you sure you want to delete \"%1\"?"),
                       QStringLiteral("Item deleted")};
    // "Add All to Inventory" turns to a white ring while the cards it sends
    // leave one by one as each is stored.
    cards.runOnCards = true;
    s.cards = cards;
    // "Download Template" and "Import Excel" side by side; why a workbook
    // gave nothing in a box over the rest until the next one is read.
    s.helpCard = false;
    s.readFailuresInBanner = true;
    s.emptyStateWithoutFailure = true;
    s.report = RecordImportPlan::Report::Lines;
    RecordImportTexts &t = s.texts;
    t.title = QStringLiteral("Excel Import");
    t.importButton = QStringLiteral("Import Excel");
    t.emptyLine = QStringLiteral("Click \"Import Excel\" to import inventory data");
    t.readFailed = QStringLiteral("Error reading Excel file: ");
    t.resultTitle = QStringLiteral("Bulk Import Result");
    t.resultAdded = QStringLiteral("✅ Successfully added: %1 inventory items");
    t.resultFailed = QStringLiteral("❌ Failed: %1 items");
    t.resultErrors = QStringLiteral("Errors:");
    t.resultLine = QStringLiteral("• %1: %2");
    t.photoChosen = QStringLiteral("Image added for %1");
    t.photoChosenByTitle = true;
    t.tip = QStringLiteral("Note: After importing, you can add images for each inventory item");
    t.empty = QStringLiteral("No inventory data imported");
    t.header = QStringLiteral("Imported Items (%1)");
    t.running = QStringLiteral("Adding items...");
    t.loaded = QStringLiteral("Successfully imported %1 inventory items");
    t.loadedOne = QStringLiteral("Successfully imported %1 inventory item");
    // Rows without a name, a category or a quantity are passed over unsaid
    // (the template's closing note among them).
    t.leftOutNote.clear();
    t.nothingLoaded = QStringLiteral("No inventory items to submit");
    // A first sheet with no rows, and one whose rows all lack a needed value.
    t.emptySheet = QStringLiteral("Excel file is empty");
    t.noRows = QStringLiteral("No valid inventory data found in Excel file. Please ensure \"Item Name\", \"Category\", "
                              "and \"Quantity\" columns exist.");
    t.partlySaved = QStringLiteral("✅ Successfully added: %1\n❌ Failed: %2");
    t.sendAll = QStringLiteral("Add All to Inventory");
    t.listName = QStringLiteral("the inventory"); // where rows that got no answer are looked for
    t.copyHeading = QStringLiteral("Bulk Import Result");
    RecordImportTemplate sample;
    sample.fileName = QStringLiteral("inventory_template.xlsx");
    sample.sheet = QStringLiteral("Inventory Template");
    sample.headers = {"Item Name", "Category", "Quantity", "Unit", "Location", "Description"};
    sample.rows = {
        {"Queen Size Bed Sheet", "Linens", "50", "Pieces", "Storage Room A", "High quality cotton bed sheets"},
        {"LED TV 42 Inch", "Electronics", "15", "Units", "Guest Room 101-115", "Smart TV with streaming capabilities"},
        {"Bath Towels", "Bathroom", "100", "Pieces", "Linen Closet", "Premium quality cotton towels"},
        {},
        {"Note: After importing, you can add images for each inventory item"},
    };
    s.templateFile = sample;
    return s;
}

// The library's rows go ten to a request to its bulk call.
constexpr int kLibraryBatchRows = 10;
constexpr qint64 kLibraryBatchMs = 90000;
const QString kLibraryBulk = QStringLiteral("/institute/submit_library_inventory_bulk_api1");
// The preview is not edited: such a row goes again only when the question before a run is answered so.
const QString kLibraryUnknown = QStringLiteral(" - it may already be in the inventory. Check the inventory list before "
                                               "sending it again.");

QByteArray libraryPictureType(const QString &extension)
{
    if (extension == QLatin1String("png"))
        return "image/png";
    if (extension == QLatin1String("gif"))
        return "image/gif";
    return "image/jpeg";
}

ApiRequest libraryBatchRequest(const RecordImportPlan &plan, const RecordImportPlan::Batch &batch)
{
    static const QList<QPair<const char *, const char *>> sent{
        {"item_name", "item_name"},         {"category", "category"},           {"quantity", "quantity"},
        {"location", "location"},           {"item_condition", "condition"},    {"purchase_date", "purchase_date"},
        {"purchase_cost", "purchase_cost"}, {"supplier", "supplier"},           {"description", "description"},
        {"notes", "notes"}};
    QJsonArray items;
    QJsonArray pictured;
    QList<MultipartPart> pictures;
    const qint64 nowMs = Clock::nowMs();
    for (int i = 0; i < batch.rows.size(); ++i) {
        const RecordImportRow &row = batch.rows.at(i);
        const QHash<QString, QString> values = RecordImport::valuesToSend(plan, row, batch.date);
        QJsonObject item;
        for (const auto &[key, name] : sent) {
            QString value = values.value(QString::fromLatin1(key));
            // A blank date is the import's.
            if (QLatin1String(key) == QLatin1String("purchase_date") && value.trimmed().isEmpty())
                value = batch.date;
            item.insert(QString::fromLatin1(name), value);
        }
        items.append(item);
        if (row.photoPath.isEmpty())
            continue;
        // Read when its batch is built: one batch's pictures at a time.
        QFile file(row.photoPath);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString extension = QFileInfo(row.photoPath).suffix().toLower();
        const int place = i < batch.positions.size() ? batch.positions.at(i) : i;
        pictured.append(i);
        pictures.append({QStringLiteral("item_images"), file.readAll(),
                       QStringLiteral("item_%1_%2.%3").arg(place).arg(nowMs).arg(extension), libraryPictureType(extension)});
    }
    // The fields before the parts, as the call reads them.
    CallInput out;
    out.add(QStringLiteral("user_id"), batch.userId)
        .add(QStringLiteral("items"), QString::fromUtf8(QJsonDocument(items).toJson(QJsonDocument::Compact)))
        .add(QStringLiteral("image_indices"), QString::fromUtf8(QJsonDocument(pictured).toJson(QJsonDocument::Compact)));
    out.files = pictures;
    return Calls::request(CallShape::post(kLibraryBulk, kLibraryBatchMs, CallShape::Body::Multipart), out);
}

// What one batch's answer says of each of its rows.
QHash<int, BulkRowOutcome> libraryBatchOutcomes(const QList<int> &rows, const ApiResult &result)
{
    static const BulkBatchAnswer answer = [] {
        BulkBatchAnswer a;
        a.added = {QStringLiteral("summary"), QStringLiteral("success")};
        a.failedRows = QStringLiteral("failed_items");
        a.nameKey = QStringLiteral("item_name");
        a.statusTexts = {{413, QStringLiteral("Image too large (maximum 10MB)")}};
        a.refused = QStringLiteral("Unknown server error");
        a.unreadable = QStringLiteral("Unreadable answer");
        a.rowFailed = QStringLiteral("Could not be inserted");
        a.unsaid = QStringLiteral("The server did not say whether this row was added");
        a.uncertainNote = kLibraryUnknown;
        return a;
    }();
    return answer.read(rows, result);
}

// Why rows were not sent after a 429: its wait in whole minutes, rounded up.
QString libraryRateLimit(const ApiResult &result)
{
    const QJsonValue wait = result.object().value_or(QJsonObject{}).value(QLatin1String("retryAfter"));
    const qint64 seconds = JsonRead::numberOrDigits(wait).value_or(0);
    const qint64 minutes = (std::max<qint64>(0, seconds) + 59) / 60;
    return minutes < 1 ? QStringLiteral("Too many requests. Please try again later.")
                       : QStringLiteral("Too many requests. Please try again in about %1 minute(s).").arg(minutes);
}

RecordImportPlan libraryImport()
{
    const RecordKind &kind = InventoryItems::kind(B::Library);
    RecordImportPlan s;
    s.kind = &kind;
    s.form = QStringLiteral("import");
    s.tabIcon = 0xe265; // table chart
    const QList<std::tuple<const char *, const char *>> columns{
        {"item_name", "Item Name *"},        {"category", "Category *"},
        {"quantity", "Quantity"},            {"location", "Location"},
        {"item_condition", "Condition"},     {"purchase_date", "Purchase Date"},
        {"purchase_cost", "Purchase Cost"},  {"supplier", "Supplier"},
        {"description", "Description"},      {"notes", "Notes"}};
    for (const auto &[key, label] : columns)
        s.columns.append({QString::fromLatin1(key), QString::fromUtf8(label),
                          QLatin1String(key) == QLatin1String("purchase_date") ? QStringLiteral("{date}") : QString(), {}});
    s.columns[2].blank = QStringLiteral("1"); // quantity
    s.columns[5].blank.clear();               // the date: shown blank, sent as the form's
    s.columns[6].blank = QStringLiteral("0"); // cost
    // A blank first cell passes the row over; one without a category is not
    // taken (named under the table). The cells go as found: the back end
    // decides what it accepts and says why it refused a row.
    s.keyColumn = 0;
    s.needed = {{"item_name", "item name"}, {"category", "category"}};
    s.checks = {{"item_name", "Item name is required"}, {"category", "Category is required"}};
    s.valuesAsFound = true;
    s.editable = false;
    s.trimmed = kind.keys;
    s.call = kind.create;
    s.preview = {{"Item Name*", "item_name"},        {"Category*", "category"},     {"Quantity", "quantity"},
                 {"Location", "location"},           {"Condition", "item_condition"}, {"Purchase Date", "purchase_date"},
                 {"Cost", "purchase_cost"},          {"Supplier", "supplier"},      {"Description", "description"},
                 {"Notes", "notes"}};
    s.rowNumbers = false;
    s.photoSquare = 45;
    s.clearIcon = 0xe0b8; // clear all
    s.buttonMarks = true;
    s.chipTint = [](const QString &key, const QString &value) -> QColor {
        if (key != QLatin1String("item_condition"))
            return {};
        const QString v = value.trimmed().toLower();
        return v == QLatin1String("excellent")      ? Tokens::success
               : v == QLatin1String("good")         ? Tokens::Records::blue.strong
               : v == QLatin1String("fair")         ? Tokens::warning
               : v == QLatin1String("poor")         ? Tokens::errorDark
               : v == QLatin1String("needs repair") ? Tokens::Records::purple
                                                    : Tokens::Records::grey;
    };
    // The run under a card over the page, blurred and whitened beneath.
    using Part = RecordImportPlan::ProgressPart;
    s.progressOverlay = true;
    s.overlayGround = RecordImportPlan::Ground::BlurredWhite;
    s.progressParts = {Part::Ring, Part::Title, Part::Processed, Part::Bar, Part::Counts, Part::Status, Part::Cancel};
    s.countMarks = false;
    s.skippedColor = Tokens::warning;
    s.cancelAsText = true;
    s.statusColor = Tokens::mutedText;
    s.holdsPage = true;
    s.leavesWhenDone = true;
    BulkImportPolicy &p = s.policy;
    p.batchSize = kLibraryBatchRows;
    p.maxAttempts = 1;
    p.timeoutMs = kLibraryBatchMs;
    p.stopOnRateLimit = true;
    p.rateLimited = QStringLiteral("Not processed - request limit reached");
    p.notSentAfterStopOf = libraryRateLimit;
    p.forbiddenEndsSession = true;
    p.sessionExpired = QStringLiteral("Session expired. Please log in again.");
    p.statusPrefix = QStringLiteral("Server error (HTTP ");
    // What went wrong in the transport's own words.
    p.noConnectionPrefix = QStringLiteral("Network error - ");
    p.otherFailure = p.noConnectionPrefix;
    // A batch without an answer may be stored: never sent again blindly.
    p.timedOut = QStringLiteral("Network error - the request timed out");
    p.uncertainNote = kLibraryUnknown;
    p.noAnswerForRow = QStringLiteral("The server gave no answer for this row");
    p.batchLine = QStringLiteral("Uploading entries %1–%2 of %3");
    p.startLine = QStringLiteral("Preparing import…");
    s.batchRequest = [](const RecordImportPlan::Batch &batch) { return libraryBatchRequest(*importPlan(B::Library), batch); };
    s.batchAnswer = libraryBatchOutcomes;
    s.report = RecordImportPlan::Report::SkippedList;
    RecordImportTexts &t = s.texts;
    t.title = QStringLiteral("Bulk Import from Excel");
    t.tip = QStringLiteral("Tip: Click on any photo cell to add item photo.\n"
                           "Entries that cannot be inserted are skipped and listed when the import finishes.");
    t.empty = QStringLiteral("No Excel data loaded");
    t.header = QStringLiteral("Excel Data (%1 items)");
    t.headerOne = QStringLiteral("Excel Data (1 item)");
    t.running = QStringLiteral("Importing inventory");
    t.runningCancelled = QStringLiteral("Cancelling…");
    t.processing = QStringLiteral("%1 of %2 processed");
    t.progressSaved = QStringLiteral("Added: %1");
    t.progressFailed = QStringLiteral("Skipped: %1");
    t.loaded = QStringLiteral("Successfully loaded %1 inventory items from Excel");
    t.loadedOne = QStringLiteral("Successfully loaded %1 inventory item from Excel");
    t.leftOutNote.clear(); // named under the table
    t.photoChosen = QStringLiteral("Image selected for item %1");
    t.nothingLoaded = t.noRows;
    t.sendAll = QStringLiteral("Add All Items");
    t.listName = QStringLiteral("the inventory"); // where rows that got no answer are looked for
    t.retryFailed.clear(); // the summary lists them; the same button sends what is left
    t.cancel = QStringLiteral("Cancel import");
    t.cancelling = t.cancel; // the same words, off
    t.cancelledRow = QStringLiteral("Import was cancelled before this entry was sent");
    t.skippedCopyHeading = QStringLiteral("Skipped inventory entries (%1):");
    t.copied = QStringLiteral("Skipped list copied to clipboard");
    t.allAdded = QStringLiteral("Successfully added %1 inventory items");
    t.noSession = QStringLiteral("Session expired. Please log in again.");
    // The preview is not edited: a row whose batch got no answer goes again only when asked.
    t.resendAsk = QStringLiteral("%1 items may already be in the inventory. Send them again?");
    t.resendOne = QStringLiteral("1 item may already be in the inventory. Send it again?");
    return s;
}

} // namespace

Names namesOf(BusinessKind business)
{
    switch (business) {
    case B::Gym: return {"ProductInventoryScreen", "ViewInventoryScreen", "InventoryInfoScreen"};
    case B::Hotel: return {"InventoryManagementScreen", "InventoryViewScreen", {}};
    case B::Institute: return {"InstituteInventoryScreen", "ViewInstituteInventoryScreen", {}};
    case B::Library: return {"LibraryInventoryScreen", "LibraryInventoryShowScreen", "InventoryInfoScreen"};
    }
    return {};
}

bool entryOnGlass(BusinessKind business)
{
    return business == B::Library;
}

RecordFormSetup entry(BusinessKind business)
{
    const RecordKind &kind = InventoryItems::kind(business);
    RecordFormSetup s;
    s.kind = &kind;
    s.form = QStringLiteral("create");
    s.business = business;
    s.screenName = namesOf(business).entry;
    s.submit = kind.create;
    s.afterSave = RecordLeave::stay();
    s.resetAfterSave = true;
    s.submitName = QStringLiteral("addInventoryItem");
    s.formTab = QStringLiteral("Manual Entry");
    s.formTabIcon = 0xe3c9; // edit
    // The institute's form keeps the item until its purchase offer is
    // answered (and its expense sent): the offer reads the form's item.
    if (business == B::Institute) {
        s.resetAfterSave = false;
        // "Save Inventory" after a save mark; while it saves, a ring and its busy words.
        s.submitMark = 0xe161; // save
        s.busyLook = RecordFormSetup::BusyLook::RingBeforeWords;
        s.barBackText = QStringLiteral("Back");
        s.barSubtitle = QStringLiteral("Add a new item to your institute stock");
    }
    // The gym's back arrow goes to its inventory hub; its form is emptied
    // as the product is stored, before the expense question. While it
    // sends, a ring in place of Add Product's words.
    if (business == B::Gym) {
        s.back = RecordLeave::replaceWith(QStringLiteral("InventoryInfoScreen"));
        s.busyLook = RecordFormSetup::BusyLook::Ring;
    }
    if (business == B::Hotel) {
        s.accent = Tokens::HotelGuests::accent; // the bar and the tabs in the hotel's purple
        s.submitColor = Tokens::HotelGuests::primary;
        s.submitHeight = 50;
        s.busyLook = RecordFormSetup::BusyLook::Ring; // a white ring in place of the words
    }
    return s;
}

const RecordImportPlan *importPlan(BusinessKind business)
{
    using Plan = std::optional<RecordImportPlan>;
    // The institute imports no inventory.
    static const BusinessKinds::MadeOnFirstAsk<Plan> plans([] { return Plan(gymImport()); },
                                                           [] { return Plan(hotelImport()); }, [] { return Plan(); },
                                                           [] { return Plan(libraryImport()); });
    const Plan &plan = plans(business);
    return plan ? &*plan : nullptr;
}

namespace {

// The institute's card cells, left then right on each of three rows.
QList<QPair<QString, QString>> instituteCells()
{
    return {{QStringLiteral("Qty"), QStringLiteral("quantity")},       {QStringLiteral("Location"), QStringLiteral("location")},
            {QStringLiteral("Date"), QStringLiteral("purchase_date")}, {QStringLiteral("Unit"), QStringLiteral("unit_price")},
            {QStringLiteral("Supplier"), QStringLiteral("supplier")},  {QStringLiteral("Total"), QStringLiteral("stock_value")}};
}

// A cell's whole text: "Qty: 3", the location or "N/A", "Date: 5/3/2024",
// "Unit: ₹2.50", the supplier or "Supplier: N/A", "Total: ₹7.50".
QString instituteCellText(const QString &key, const QJsonObject &item)
{
    const QString shown = InventoryItems::kind(B::Institute).summaryText(key, item);
    if (key == QLatin1String("quantity"))
        return QStringLiteral("Qty: %1").arg(InventoryItems::quantityOf(item, B::Institute));
    if (key == QLatin1String("location"))
        return shown.isEmpty() ? QStringLiteral("N/A") : shown;
    if (key == QLatin1String("supplier"))
        return shown == QLatin1String("N/A") ? QStringLiteral("Supplier: N/A") : shown;
    if (key == QLatin1String("purchase_date"))
        return QStringLiteral("Date: ") + shown;
    return (key == QLatin1String("unit_price") ? QStringLiteral("Unit: ") : QStringLiteral("Total: ")) + shown;
}

// The picture an institute item's answer carries, over the window: fitted
// inside it to zoom and pan, closed by its cross or a press beside it.
void showPicture(QWidget *context, const QJsonObject &item)
{
    QByteArray bytes = QByteArray::fromBase64(JsonRead::text(item, QStringLiteral("image_base64")).trimmed().toLatin1());
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    // Decoded no larger than the window shows it.
    const QSize room = context->window()->size() * context->devicePixelRatioF();
    if (const QSize full = reader.size(); full.isValid() && (full.width() > room.width() || full.height() > room.height()))
        reader.setScaledSize(full.scaled(room, Qt::KeepAspectRatio));
    const QImage picture = reader.read();
    if (picture.isNull())
        return;
    ImageViewer::Options o;
    o.title = JsonRead::text(item, QStringLiteral("item_name")).trimmed();
    o.image = picture;
    o.bar = false;
    o.widthFraction = 0.9;
    o.heightFraction = 0.9;
    ImageViewer::open(context, o);
}

// The library's card cells: quantity and place, date and cost.
QList<QPair<QString, QString>> libraryCells()
{
    return {{QStringLiteral("Qty"), QStringLiteral("quantity")},
            {QStringLiteral("Location"), QStringLiteral("location")},
            {QStringLiteral("Date"), QStringLiteral("purchase_date")},
            {QStringLiteral("Cost"), QStringLiteral("purchase_cost")}};
}

// "Qty: 3", the place or "N/A", "Date: 5/3/2024" and "Cost: ₹1500.00";
// a cost of exactly "0", and what reads as no date or amount, say "N/A".
QString libraryCellText(const QString &key, const QJsonObject &item)
{
    const QString value = JsonRead::text(item, key).trimmed();
    if (key == QLatin1String("quantity"))
        return QStringLiteral("Qty: ") + (value.isEmpty() ? QStringLiteral("0") : value);
    if (key == QLatin1String("location"))
        return value.isEmpty() ? QStringLiteral("N/A") : value;
    if (key == QLatin1String("purchase_date")) {
        QDate day = QDate::fromString(value, Qt::ISODate);
        if (!day.isValid())
            day = QDateTime::fromString(value, Qt::ISODate).date();
        return QStringLiteral("Date: ") + (day.isValid() ? day.toString(QStringLiteral("d/M/yyyy")) : QStringLiteral("N/A"));
    }
    bool ok = false;
    const double cost = value.toDouble(&ok);
    const bool shown = ok && std::isfinite(cost) && value != QLatin1String("0");
    return QStringLiteral("Cost: ") + (shown ? QStringLiteral("₹") + QString::number(cost, 'f', 2) : QStringLiteral("N/A"));
}

// The condition's chip by its value, whether stored as the edit's key
// ("needs_repair") or as the entry form's words ("Needs Repair"); any other grey.
QColor libraryConditionColor(const QJsonObject &item)
{
    static const QHash<QString, QColor> colours{{"excellent", QColor(0x43, 0xA0, 0x47)},
                                                {"good", QColor(0x1E, 0x88, 0xE5)},
                                                {"fair", QColor(0xFB, 0x8C, 0x00)},
                                                {"poor", QColor(0xE5, 0x39, 0x35)},
                                                {"needs_repair", QColor(0xF4, 0x51, 0x1E)}};
    const QString key = JsonRead::text(item, QStringLiteral("item_condition")).trimmed().toLower().replace(QLatin1Char(' '), QLatin1Char('_'));
    return colours.value(key, QColor(0x75, 0x75, 0x75));
}

} // namespace

RecordDirectorySetup list(BusinessKind business)
{
    const RecordKind &kind = InventoryItems::kind(business);
    RecordDirectorySetup s;
    s.kind = &kind;
    s.business = business;
    s.screenName = namesOf(business).list;
    s.icon = 0xe1db; // inventory
    s.states.emptyIcon = 0xe1db;
    s.states.noMatch = QStringLiteral("No matching items for \"%1\". Try a different search term.");
    s.calls.list = kind.list;
    s.calls.remove = kind.remove;
    // The hotel's confirmation stays open after a failed delete, to try
    // again; the other kinds' close as Delete is answered.
    s.calls.retryDeleteInPlace = business == B::Hotel;
    // The library's confirmation closes as Delete is answered, then the call goes.
    s.calls.deleteClosesFirst = business == B::Library;
    s.search.hint = QStringLiteral("Search inventory...");
    // The stock in red once none is left (the library's card says it plainly).
    s.cards.lineColor = [business](const QString &key, const QJsonObject &item) -> QColor {
        if (business == B::Library || key != InventoryItems::keysOf(business).quantity)
            return {};
        return InventoryItems::quantityOf(item, business) > 0 ? QColor() : Tokens::LibraryBooks::noneLeft;
    };
    switch (business) {
    case B::Gym: {
        s.title = QStringLiteral("Your Inventory");
        s.centredTitle = true;
        s.states.empty = QStringLiteral("No inventory items found.");
        s.signedInAs = QStringLiteral("Logged in as:");
        s.search.shown = false; // the header box and the grid alone
        // By the grid's width: four columns from 1200, three from 900, two
        // from 600; narrow cards taller.
        const auto grid = [](int window) { return window - 32; };
        s.cards.columns = [grid](int window) {
            const int w = grid(window);
            return w >= 1200 ? 4 : w >= 900 ? 3 : w >= 600 ? 2 : 1;
        };
        s.cards.ratio = [grid](int window) {
            const int w = grid(window);
            return w < 500 ? 0.85 : w < 600 ? 1.75 : 1.05;
        };
        // The category as a chip under the name; Quantity, Price and the
        // supplier (when there is one) under a rule, each with its mark.
        s.cards.badge = [](const QJsonObject &item) -> RecordCardLayout::Badge {
            QColor tint = Tokens::Records::blue.strong;
            tint.setAlphaF(0.1);
            return {JsonRead::text(item, QStringLiteral("product_category")).trimmed(), tint, Tokens::Records::blue.strong};
        };
        s.cards.badgeUnderTitle = true;
        s.cards.lines = {{QStringLiteral("Quantity"), QStringLiteral("quantity")},
                         {QStringLiteral("Price"), QStringLiteral("price")},
                         {QStringLiteral("Supplier"), QStringLiteral("supplier")}};
        s.cards.lineText = [](const QString &key, const QJsonObject &item) -> QString {
            if (key == QLatin1String("quantity")) {
                const QString quantity = JsonRead::text(item, key).trimmed();
                return QStringLiteral("Quantity: ") + (quantity.isEmpty() ? QStringLiteral("0") : quantity);
            }
            if (key == QLatin1String("price")) {
                bool ok = false;
                const double price = JsonRead::text(item, key).trimmed().toDouble(&ok);
                return QStringLiteral("Price: ₹") + QString::number(ok && std::isfinite(price) ? price : 0.0, 'f', 2);
            }
            const QString supplier = JsonRead::text(item, key).trimmed();
            return supplier.isEmpty() ? QString() : QStringLiteral("Supplier: ") + supplier;
        };
        s.cards.layout = [](RecordCardLayout &l) {
            // The photo a 60 px rounded square beside the name and its chip.
            l.photoSize = 60;
            l.photoBesideTitle = true;
            l.photoCorner = 10;
            l.noPhoto = QStringLiteral("No image");
            l.titleOnOneLine = true;
            l.ruleAboveLines = true;
            l.linesAsOneText = true;
            l.lineIcons = {{QStringLiteral("quantity"), 0xe1db}, // inventory
                           {QStringLiteral("price"), 0xe54e},    // price tag
                           {QStringLiteral("supplier"), 0xe558}}; // delivery truck
            // Edit above Delete on a card narrower than 450 inside.
            l.stackActionsBelow = 450;
        };
        // While it loads: three rows of cards, each a 56 block beside two
        // bars, two lines, and the two buttons' blocks, a band sweeping
        // across them.
        RecordDirectorySetup::Cards::Skeleton placeholder;
        using Bar = RecordDirectorySetup::Cards::Skeleton::Bar;
        placeholder.rows = {{Bar{56, 56, 10, 0}, Bar{0, 14, 6, 68, 0, 12}, Bar{80, 12, 6, 68, 0, 34}},
                            {Bar{0, 10, 6, 0}},
                            {Bar{140, 10, 6, 0}},
                            {Bar{0.48, 34, 8}, Bar{0.48, 34, 8}}};
        placeholder.cardRows = 3;
        placeholder.sweep = true;
        placeholder.pulseMs = 1400;
        placeholder.color = Tokens::Forms::cardBorder;
        s.cards.skeleton = placeholder;
        break;
    }
    case B::Hotel: {
        s.title = QStringLiteral("Hotel Inventory");
        s.accent = Tokens::HotelGuests::accent;
        s.centredTitle = true;
        // The bar in the hotel's purple alone, its foot's corners rounded.
        s.barFill = Tokens::HotelGuests::primary;
        s.barCorner = 20;
        s.productStrip = Tokens::HotelGuests::primary;
        s.stripTitle = QStringLiteral("Hotel Inventory Management");
        s.stripLine = QStringLiteral("Manage your hotel inventory efficiently");
        // The grid's own failures in the red banner under the strip, five
        // seconds each, in room of its own above the cards.
        s.messageBannerMs = 5000;
        s.messageBannerColor = QColor(0xDC, 0x35, 0x45);
        s.messageBannerTintedSuccess = QColor(0x28, 0xA7, 0x45);
        s.search.shown = false; // the grid alone under the strip
        s.states.empty = QStringLiteral("No inventory items found\nAdd your first item to get started");
        s.cards.picture = RecordCardLayout::Picture::Cover;
        s.cards.coverHeight = 150;
        s.cards.noCover = QStringLiteral("No Image");
        // Three columns above 800, two above 500, cells of 0.8; one column
        // of 1.2 above 450, else 400 over the width less its sides.
        s.cards.columns = [](int width) { return width > 800 ? 3 : width > 500 ? 2 : 1; };
        s.cards.ratio = [](int width) { return width > 500 ? 0.8 : width > 450 ? 1.2 : 400.0 / qMax(1.0, width - 32.0); };
        s.cards.keepRatio = true;
        // While it loads: blocks for the strip's logo and words, and two rows
        // of cards as the real ones stand: the picture, the name, the three
        // labels with their values, the description's lines and the buttons
        // (View, Edit and Delete abreast, or View over the other two up to
        // 500 wide), a band sweeping across them.
        {
            using Skeleton = RecordDirectorySetup::Cards::Skeleton;
            using Bar = Skeleton::Bar;
            s.stripPlaceholders = true;
            Skeleton placeholder;
            placeholder.cover = 150;
            const QList<Bar> detail{Bar{56, 12, 6, 0}, Bar{0.45, 12, 6, 70}};
            placeholder.rows = {{Bar{0.6, 18, 8}}, detail, detail, detail, {Bar{0, 10, 5, 0}}, {Bar{0.7, 10, 5, 0}},
                                {Bar{0.31, 30, 8}, Bar{0.31, 30, 8}, Bar{0.31, 30, 8}}};
            placeholder.footRows = 1;
            placeholder.cardRows = 2;
            placeholder.sweep = true;
            placeholder.pulseMs = 1500;
            placeholder.byWidth = [](Skeleton &shape, int width) {
                if (width > 500)
                    return;
                shape.cover = 110;
                shape.rows.last() = {Bar{0, 30, 8, 0}};
                shape.rows.append({Bar{0.48, 30, 8}, Bar{0.48, 30, 8}});
                shape.footRows = 2;
            };
            s.cards.skeleton = placeholder;
        }
        s.cards.layout = [](RecordCardLayout &l) {
            l.coverMark = 0xe3f4; // an image
            // The description under the rows, up to three lines.
            l.noteKey = QStringLiteral("description");
            l.noteLines = 3;
            l.noteUnderLines = true;
            l.leadActionAloneUpTo = 500;
            // "No Image" under the mark on a card with no picture as well.
            l.noCoverWhenNone = true;
            // Narrow windows' cards keep a lower picture: 120 up to 450
            // wide, 110 up to 500, else 150.
            l.coverHeightAt = [](int window) { return window <= 450 ? 120 : window <= 500 ? 110 : 150; };
            // The name on one line; small buttons, a 14 mark before 12 px words.
            l.titleOnOneLine = true;
            l.actionMarkSide = 14;
            // Regular words a little nearer their marks, from the buttons'
            // very ends: every third of a narrow card keeps its mark.
            l.actionInset = 0;
            l.actionMarkGap = 4;
            l.actionWordsBold = false;
            l.textSizesAt = [](int) { return RecordCardLayout::TextSizes{.button = 12}; };
            // Each label in 12 px in a column 70 wide, its value right after
            // it on one line.
            l.labelColumn = 70;
            l.labelSize = 12;
            l.labelGap = 0;
            l.labelValueLines = 1;
        };
        break;
    }
    case B::Institute:
        s.title = QStringLiteral("Institute Inventory");
        s.search.hint = QStringLiteral("Search by name, category, supplier, location...");
        s.search.heading = QStringLiteral("Institute Inventory");
        s.search.cardTitle = QStringLiteral("Search Inventory");
        s.search.countOne = QStringLiteral("1 item");
        s.search.countMany = QStringLiteral("%1 items");
        s.barRefresh = true;
        s.barLogout = true;
        s.states.empty = QStringLiteral("No inventory items found\nItems you create will show up here.");
        s.states.noMatch = QStringLiteral("No matching items\nTry a different search term.");
        // A first load that failed: under this title these words, with
        // Retry; the message bar says why.
        s.states.errorTitle = QStringLiteral("Could not load inventory.");
        s.states.errorLine = QStringLiteral("Check your connection and try again.");
        s.states.errorIcon = 0xe2c1; // cloud off
        s.calls.paging = ListPaging::offsets(10);
        // A deleted item leaves the loaded ones; the next page follows on from those left.
        s.calls.dropAfterDelete = true;
        // Heading, search card and cards scroll as one, at most 1400 wide,
        // with "Load more" under the cards while more exist.
        s.wholePage = {true, QStringLiteral("Load more"), 1400, true};
        s.search.pauseMs = 450;
        // One column below 600, two below 950, three below 1300, else four.
        s.cards.columns = [](int width) { return width < 600 ? 1 : width < 950 ? 2 : width < 1300 ? 3 : 4; };
        // A small avatar, the category chip beside the name, the stock badge
        // under it, then three rows of two cells.
        s.cards.lines = instituteCells();
        s.cards.lineText = instituteCellText;
        s.cards.badge = [](const QJsonObject &item) -> RecordCardLayout::Badge {
            if (InventoryItems::quantityOf(item, B::Institute) > 0)
                return {QStringLiteral("IN STOCK"), Tokens::HotelGuests::successFill, Tokens::success};
            return {QStringLiteral("OUT OF STOCK"), Tokens::errorSoft, Tokens::error};
        };
        s.cards.badgeUnderTitle = true;
        // Cards a little taller than what they show.
        s.cards.ratio = [](int) { return 1.2; };
        {
            // While it loads: two rows of cards, each a circle, bars for its
            // texts and the two buttons' blocks.
            using Bar = RecordDirectorySetup::Cards::Skeleton::Bar;
            RecordDirectorySetup::Cards::Skeleton placeholder;
            const QList<Bar> cells{Bar{0.44, 12, 6}, Bar{0.44, 12, 6}};
            placeholder.rows = {{Bar{48, 48, 24}}, {Bar{0.6, 18, 8}}, {Bar{90, 16, 8}}, cells, cells, cells,
                                {Bar{0.47, 36, 8}, Bar{0.47, 36, 8}}};
            placeholder.cardRows = 2;
            s.cards.skeleton = placeholder;
        }
        s.cards.layout = [](RecordCardLayout &l) {
            l.photoSize = 48;
            // The picture the answer carries in its circle (a press opens it),
            // a PDF's mark for a PDF, else a box.
            l.photoPaths = [](const QJsonObject &item) {
                return JsonRead::text(item, QStringLiteral("image_mime")).trimmed().startsWith(QLatin1String("image/"))
                    ? InlinePicture::addressOf(JsonRead::text(item, QStringLiteral("image_base64")))
                    : QStringList();
            };
            l.photoIsDocument = [](const QJsonObject &item) {
                return JsonRead::text(item, QStringLiteral("image_mime")).trimmed() == QLatin1String("application/pdf");
            };
            l.photoMark = 0xe1a1; // inventory box
            l.photoAction = QStringLiteral("picture");
            l.titleWrapsBesideChip = true;
            // The description under the stock badge, up to two lines.
            l.noteKey = QStringLiteral("description");
            l.noteLines = 2;
            l.titleChip = [](const QJsonObject &item) {
                const QString category = JsonRead::text(item, QStringLiteral("category")).trimmed();
                return category.isEmpty() ? QStringLiteral("N/A") : category.toUpper();
            };
            l.linesInPairs = true;
            // "Date: 29/12/2026" beside "Total: ₹42,000.00" whole on a narrow card.
            l.pairsShrinkToFit = true;
            l.boldLines = {QStringLiteral("quantity"), QStringLiteral("unit_price"), QStringLiteral("stock_value")};
            l.lineIcons = {{QStringLiteral("quantity"), 0xe1db},      // inventory
                           {QStringLiteral("location"), 0xe55f},      // place
                           {QStringLiteral("purchase_date"), 0xe916}, // event
                           {QStringLiteral("unit_price"), 0xe227},    // money
                           {QStringLiteral("supplier"), 0xe558},      // store
                           {QStringLiteral("stock_value"), 0xe263}};  // calculate
        };
        break;
    case B::Library: {
        s.title = QStringLiteral("Library Inventory");
        s.heading = s.title;
        s.states.empty = QStringLiteral("No inventory items found");
        s.states.emptyAction = QStringLiteral("Add New Item");
        // On a card under the filter's, in line with it.
        s.states.emptyOnWhite = true;
        s.states.emptyMargins = {16, 12, 16, 0}; // 16 under it with the column's spacing
        s.search.shown = false; // the category filter narrows the list
        s.barLogout = true;
        s.logoutOnceLoaded = true;
        s.headingPlaceholders = true;
        // One column below 580, two below 900, three below 1300, else four.
        s.cards.columns = [](int width) { return width < 580 ? 1 : width < 900 ? 2 : width < 1300 ? 3 : 4; };
        // Each card this wide for its height whatever its lines take.
        s.cards.ratio = [](int width) { return width < 400 ? 1.2 : 0.9; };
        s.cards.keepRatio = true;
        // Heading, filter card and cards scroll as one.
        s.wholePage.on = true;
        // The category under the name, the condition's chip beside it; the
        // description, then quantity and place, date and cost two by two.
        s.cards.badge = [](const QJsonObject &item) -> RecordCardLayout::Badge {
            const QString category = JsonRead::text(item, QStringLiteral("category")).trimmed();
            return {category.isEmpty() ? QStringLiteral("N/A") : category.toUpper(), Tokens::Records::blue.soft,
                    Tokens::Records::blue.strong};
        };
        s.cards.badgeUnderTitle = true;
        s.cards.lines = libraryCells();
        s.cards.lineText = libraryCellText;
        s.cards.layout = [](RecordCardLayout &l) {
            // The round photo beside the name, its category under it and the
            // condition at the right; an inventory mark without a photo.
            l.photoSize = 56;
            l.photoBesideTitle = true;
            l.photoMark = 0xe1db;
            // The name and the condition share a row beside the photo: both
            // a little smaller than the kit's, by the card's width.
            l.textSizesAt = [](int window) -> RecordCardLayout::TextSizes {
                const int columns = window < 580 ? 1 : window < 900 ? 2 : window < 1300 ? 3 : 4;
                const qreal card = qreal(window - 48 - 16 * (columns - 1)) / columns;
                return {int(qBound(15.0, card / 18, 20.0)), 0, int(qBound(11.0, card / 28, 13.0)), 0};
            };
            l.actionsAtRight = true;
            l.noteKey = QStringLiteral("description");
            l.noteLines = 2;
            l.titleChip = [](const QJsonObject &item) {
                return JsonRead::text(item, QStringLiteral("item_condition")).replace(QLatin1Char('_'), QLatin1Char(' ')).toUpper();
            };
            l.titleChipColor = libraryConditionColor;
            // The name on up to two lines beside the chip, broken between words.
            l.titleWrapsBesideChip = true;
            l.titleWholeWords = true;
            // No condition: the grey chip, empty.
            l.titleChipWhenEmpty = true;
            l.linesInPairs = true;
            // A whole date beside a whole cost at four columns.
            l.pairsShrinkToFit = true;
            l.lineIcons = {{QStringLiteral("quantity"), 0xe1db},      // inventory
                           {QStringLiteral("location"), 0xe55f},      // place
                           {QStringLiteral("purchase_date"), 0xe916}, // event
                           {QStringLiteral("purchase_cost"), 0xe227}}; // money
        };
        // While it loads: six cards of the grid's columns and ratio, each a
        // round photo beside two bars, two rows of two, the buttons' blocks.
        RecordDirectorySetup::Cards::Skeleton placeholder;
        using Bar = RecordDirectorySetup::Cards::Skeleton::Bar;
        placeholder.rows = {{Bar{56, 56, 28, 0}, Bar{0, 14, 6, 68, 0, 10}, Bar{80, 12, 6, 68, 0, 32}},
                            {Bar{0.45, 12, 6}, Bar{0.45, 12, 6}},
                            {Bar{0.45, 12, 6}, Bar{0.45, 12, 6}},
                            {Bar{160, 32, 8, -1}}};
        placeholder.cards = 6;
        s.cards.skeleton = placeholder;
        // The back end narrows the list to one category.
        RecordDirectorySetup::ChoiceFilter category;
        category.heading = QStringLiteral("Filter by Category");
        category.all = QStringLiteral("All Categories");
        category.field = QStringLiteral("category");
        category.answerList = QStringLiteral("categories");
        category.choiceKey = QStringLiteral("category");
        category.addNew = QStringLiteral("Add New");
        category.addNewOpens = QStringLiteral("InventoryInfoScreen");
        s.choiceFilter = category;
        break;
    }
    }
    s.actions.onOpen = [business](RecordDirectoryPage *page, const QJsonObject &item) { openEdit(page, business, item); };
    s.actions.buttons = {{QStringLiteral("edit"), QStringLiteral("Edit"), Tokens::LibraryBooks::edit},
                         {QStringLiteral("delete"), QStringLiteral("Delete"), Tokens::LibraryBooks::remove}};
    // The gym's: Edit outlined with a pencil, Delete filled red with a bin.
    if (business == B::Gym) {
        s.actions.buttons = {{QStringLiteral("edit"), QStringLiteral("Edit"), Tokens::Records::blue.strong, 0xe3c9},
                             {QStringLiteral("delete"), QStringLiteral("Delete"), QColor(0xD3, 0x2F, 0x2F), 0xe872}};
        s.actions.buttons[0].outlined = true;
    }
    // The library's outlined, each with its mark.
    if (business == B::Library) {
        s.actions.buttons = {{QStringLiteral("edit"), QStringLiteral("Edit"), QColor(0xF5, 0x7C, 0x00), 0xe3c9},   // pencil
                             {QStringLiteral("delete"), QStringLiteral("Delete"), QColor(0xD3, 0x2F, 0x2F), 0xe872}}; // bin
        s.actions.buttons[0].outlined = true;
        s.actions.buttons[1].outlined = true;
    }
    // The institute's with their marks.
    if (business == B::Institute) {
        s.actions.buttons[0].icon = 0xe3c9; // pencil
        s.actions.buttons[1].icon = 0xe872; // bin
    }
    // The hotel's cards show their item's details too, and its list adds
    // items from a floating button.
    if (business == B::Hotel) {
        // View (alone as "View Details" on a narrow card), Edit and Delete,
        // each with its mark.
        RecordCardAction view{QStringLiteral("view"), QStringLiteral("View"), Tokens::HotelGuests::primary, 0xe8f4}; // eye
        view.aloneLabel = QStringLiteral("View Details");
        s.actions.buttons = {view,
                             {QStringLiteral("edit"), QStringLiteral("Edit"), Tokens::HotelGuests::success, 0xe3c9}, // pencil
                             {QStringLiteral("delete"), QStringLiteral("Delete"), Tokens::HotelGuests::danger, 0xe872}}; // bin
        s.actions.onAdd = [](RecordDirectoryPage *page) { openAdd(page, B::Hotel); };
        s.actions.addTip = QStringLiteral("Add Item");
        s.actions.addWaitsForList = true;
    }
    s.actions.onButton = [business](RecordDirectoryPage *page, const QString &action, const QJsonObject &item) {
        if (action == QLatin1String("edit"))
            openEdit(page, business, item);
        else if (action == QLatin1String("delete"))
            page->confirmDelete(item);
        else if (action == QLatin1String("view")) {
            // The add button floats over the details as over the item panels.
            Popup *details = showDetails(page, item);
            page->floatAddOver(details, details->panel());
        }
        else if (action == QLatin1String("picture"))
            showPicture(page, item);
    };
    return s;
}

namespace {

// The hotel's item panel: 90 % of the page's width, 80 % of its height,
// under its purple bar; Cancel and the submit at its foot while the form
// scrolls, the submit's white ring in place of its words while it runs.
// An unanswered send may have been stored all the same: said so, and the
// grid behind loads again (see hotelPanelShown).
void hotelItemPanel(RecordFormSetup &s, const QString &unanswered)
{
    s.panelWidthShare = 0.9;
    s.panelHeightShare = 0.8;
    s.backdropCloses = true;
    s.accent = Tokens::HotelGuests::accent;
    s.submitColor = Tokens::HotelGuests::primary;
    s.fixedFooter = true;
    s.busyLook = RecordFormSetup::BusyLook::Ring;
    s.submit.successKey = QStringLiteral("message");
    s.submit.texts.timeout = unanswered;
    // The answer is read whatever its status: a photo refused with a 400
    // says why, after the form's own words.
    s.submit.texts.statusObjectIsRefusal = true;
}

// The hotel's panel once shown over its grid. A send that got no answer in
// time: the grid under it loads again, so whether the item went in shows
// before it is sent a second time. The add button floats over the panels,
// so a new item can be begun from an open edit.
// A saved item's word in the grid's banner, seen as the panel closes onto
// it; the panel's failures stay over the panel, which stays open.
void hotelSaysOverGrid(RecordFormSetup &s, RecordDirectoryPage *list, BusinessKind business)
{
    if (business != B::Hotel)
        return;
    QPointer<RecordDirectoryPage> page(list);
    s.sayBy = [page](const QString &text, bool failed) {
        if (failed || !page || !page->messageBanner())
            return false;
        page->messageBanner()->showSuccess(text);
        return true;
    };
}

void hotelPanelShown(RecordFormPage *form, RecordDirectoryPage *list, BusinessKind business)
{
    if (business != B::Hotel)
        return;
    QPointer<RecordDirectoryPage> page(list);
    QObject::connect(form, &RecordFormPage::submitFailed, list, [page](const Failure &failure, bool) {
        if (page && failure.mayHaveBeenDone())
            page->reloadInPlace();
    });
    // Sent over an empty grid, the grid's placeholder stands in for it all.
    QObject::connect(form, &RecordFormPage::sending, list, [page, form](bool out) {
        if (page)
            page->placeholderWhileSending(form, out);
    });
    list->floatAddOver(form, form->panel());
}

} // namespace

RecordFormSetup edit(BusinessKind business, const QJsonObject &item)
{
    const RecordKind &kind = InventoryItems::kind(business);
    RecordFormSetup s;
    s.kind = &kind;
    s.form = QStringLiteral("edit");
    s.business = business;
    s.screenName = QStringLiteral("EditInventoryItem");
    s.id = RecordKinds::idOf(kind, item);
    // A stored choice in another case, or under its label, is shown and sent
    // as the list's own value; one outside the list stays as it is.
    // The library's category and condition are kept as stored (shown as
    // the entry they match, whatever the case or the words): an edit of the
    // quantity alone changes nothing else.
    const bool keepsStored = business == B::Library;
    // The hotel's item stored with no category opens on the list's first,
    // and sends what it shows.
    const bool blankTakesFirst = business == B::Hotel;
    s.shownAs = [&kind, keepsStored, blankTakesFirst](const QJsonObject &record) {
        QJsonObject shown = record;
        for (const RecordField &field : kind.form(QStringLiteral("edit")).fields()) {
            if (blankTakesFirst && !field.choices.isEmpty() && shown.value(field.key).toString().isEmpty())
                shown.insert(field.key, field.choices.first().value);
            if (keepsStored || field.choices.isEmpty() || !shown.value(field.key).isString())
                continue;
            shown.insert(field.key, RecordKinds::normalisedValue(field, shown.value(field.key).toString()));
        }
        return shown;
    };
    // The library's edit loads the item afresh by its id; the other kinds'
    // lists give every field.
    if (kind.get.isSet())
        s.load = kind.get;
    else
        s.given = item;
    s.submit = kind.update;
    s.afterSave = RecordLeave::pop();
    s.submitName = QStringLiteral("saveInventoryItem");
    s.modal = true;
    if (business == B::Hotel)
        hotelItemPanel(s, QStringLiteral("Connection timeout. The change may have been saved: the inventory is "
                                         "loaded again behind this form, check it before sending again."));
    return s;
}

RecordFormSetup libraryEdit(qint64 id)
{
    RecordFormSetup s = edit(B::Library, QJsonObject{{QStringLiteral("id"), id}});
    s.screenName = QStringLiteral("EditLibraryInventoryScreen");
    s.modal = false;
    // While the item loads: the product's name over the screen's own words.
    s.loadingView = [](QWidget *parent) -> QWidget * {
        auto *view = new GlassLoadingView({QStringLiteral("Edit Inventory Item"), MaterialIcon(0xe3c9), // edit
                                           {QColor(0xFF, 0x98, 0x00), QColor(0xF5, 0x7C, 0x00)}},
                                          parent);
        view->setObjectName(QStringLiteral("itemLoading"));
        return view;
    };
    s.barlessLoading = true;
    // An item the back end will not give: said, and back to the list.
    s.leavesWhenRefused = true;
    s.pageHeading = QStringLiteral("Edit Inventory Item");
    s.cancelOnPage = true;
    // Back to the list that opened it, which loads again.
    s.back = RecordLeave::pop();
    return s;
}

namespace {

RecordFormPage *openGymEdit(RecordDirectoryPage *list, const QJsonObject &item)
{
    QPointer<RecordDirectoryPage> page(list);
    if (auto *open = list->findChild<RecordFormPage *>(QStringLiteral("EditInventoryItem"))) {
        // A save under way ends with the form it holds.
        if (open->isSubmitting())
            return open;
        open->setObjectName(QString());
        open->hide();
        open->deleteLater();
    }
    RecordFormSetup s = edit(B::Gym, item);
    s.modal = false;
    s.inPage = true;
    auto *form = new RecordFormPage(s);
    if (!list->placeAboveCards(form)) {
        delete form;
        return nullptr;
    }
    // A save closes the form; the cards load again where they were.
    QObject::connect(form, &RecordFormPage::recordSaved, list, [page] {
        if (page)
            page->reloadInPlace();
    });
    form->show();
    return form;
}

} // namespace

RecordFormPage *openEdit(RecordDirectoryPage *list, BusinessKind business, const QJsonObject &item)
{
    // One panel at a time.
    if (auto *open = list->findChild<RecordFormPage *>(QStringLiteral("EditInventoryItem"), Qt::FindDirectChildrenOnly))
        return open;
    // An item without an id cannot be changed.
    const auto id = RecordKinds::idOf(InventoryItems::kind(business), item);
    if (!id)
        return nullptr;
    QPointer<RecordDirectoryPage> page(list);
    // The gym's edit is a form in the list, between its header box and the
    // cards; Edit on another card puts that item in its place.
    if (business == B::Gym)
        return openGymEdit(list, item);
    // The library's edit is a page of its own over the list.
    if (business == B::Library) {
        ScreenContext context = ScreenContext::current(business);
        context.args.insert(QStringLiteral("id"), *id);
        auto *screen = qobject_cast<RecordFormPage *>(
            ScreenCatalogue::open(list, QStringLiteral("EditLibraryInventoryScreen"), context));
        if (screen)
            QObject::connect(screen, &QObject::destroyed, list, [page] {
                if (page)
                    page->reloadInPlace();
            });
        return screen;
    }
    RecordFormSetup s = edit(business, item);
    hotelSaysOverGrid(s, list, business);
    auto *form = new RecordFormPage(s);
    // A saved edit closes the panel; the one list under it loads again where it was.
    QObject::connect(form, &RecordFormPage::recordSaved, list, [page] {
        if (page)
            page->reloadInPlace();
    });
    form->showOver(list);
    hotelPanelShown(form, list, business);
    return form;
}

RecordFormPage *openAdd(RecordDirectoryPage *list, BusinessKind business)
{
    if (auto *open = list->findChild<RecordFormPage *>(QStringLiteral("AddInventoryItem"), Qt::FindDirectChildrenOnly))
        return open;
    RecordFormSetup s = entry(business);
    s.screenName = QStringLiteral("AddInventoryItem");
    s.modal = true;
    // The hotel's grid adds through its item form, in the edit's panel,
    // with its own words: the answer's message first.
    if (business == B::Hotel) {
        s.form = QStringLiteral("add");
        s.submit.success = QStringLiteral("Item added successfully!");
        s.submit.texts.refusedPrefix = QStringLiteral("Error adding item: ");
        hotelItemPanel(s, QStringLiteral("Connection timeout. The item may have been added: the inventory is "
                                         "loaded again behind this form, check it before sending again."));
    }
    s.resetAfterSave = false;
    s.afterSave = RecordLeave::pop();
    s.back = RecordLeave::pop();
    s.formTab.clear();
    hotelSaysOverGrid(s, list, business);
    QPointer<RecordDirectoryPage> page(list);
    auto *form = new RecordFormPage(s);
    // A stored item closes the panel; the list under it loads again.
    QObject::connect(form, &RecordFormPage::recordSaved, list, [page] {
        if (page)
            page->reloadInPlace();
    });
    form->showOver(list);
    hotelPanelShown(form, list, business);
    return form;
}

namespace {

// The item's picture across the details panel, 200 high, cropped to fill
// with rounded corners; one that cannot be had says so in its place.
class DetailsPicture : public QWidget
{
public:
    DetailsPicture(const ImageStore::Source &source, QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("inventoryItemPicture"));
        setFixedHeight(200);
        auto *v = new QVBoxLayout(this);
        v->setAlignment(Qt::AlignCenter);
        m_mark = new QLabel(this);
        m_mark->setAlignment(Qt::AlignCenter);
        m_mark->setPixmap(Icons::pixmap(MaterialIcon(0xe000), Tokens::Forms::hint, 40, devicePixelRatioF())); // error
        m_text = new QLabel(QStringLiteral("Image not available"), this);
        m_text->setObjectName(QStringLiteral("pictureNotAvailable"));
        m_text->setAlignment(Qt::AlignCenter);
        Theme::setText(m_text, Tokens::Type::bodySmall, Tokens::mutedText);
        v->addWidget(m_mark);
        v->addWidget(m_text);
        m_mark->hide();
        m_text->hide();
        auto *fetch = new RemoteImage(source, this);
        QObject::connect(fetch, &RemoteImage::loaded, this, [this](const QImage &image) {
            m_image = image;
            update();
        });
        QObject::connect(fetch, &RemoteImage::failed, this, [this] {
            m_mark->show();
            m_text->show();
        });
        fetch->start();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 8, 8);
        p.fillPath(shape, Tokens::Forms::cardBorder);
        if (m_image.isNull())
            return;
        p.setClipPath(shape);
        const QSizeF fill = QSizeF(m_image.size()).scaled(QSizeF(size()), Qt::KeepAspectRatioByExpanding);
        p.drawImage(QRectF(QPointF((width() - fill.width()) / 2, (height() - fill.height()) / 2), fill), m_image);
    }

private:
    QImage m_image;
    QLabel *m_mark = nullptr;
    QLabel *m_text = nullptr;
};

} // namespace

Popup *showDetails(QWidget *context, const QJsonObject &item)
{
    const auto shown = [&item](const char *key) {
        const QString v = JsonRead::text(item, QLatin1String(key)).trimmed();
        return v.isEmpty() ? QStringLiteral("N/A") : v;
    };
    // At 90 % of the window's width and 80 % of its height, under the
    // hotel's purple title bar; the body scrolls, Close stays at the foot.
    auto *popup = new Popup(context, QStringLiteral("Inventory Item Details"));
    popup->setObjectName(QStringLiteral("inventoryItemDetails"));
    // In the page, under the page's floating add button.
    popup->setInside(context);
    popup->setFill(0.9, 0.8);
    popup->addCloseButton();
    popup->setTitleBand(Tokens::HotelGuests::primary);
    auto *content = new QWidget;
    auto *v = new QVBoxLayout(content);
    v->setContentsMargins(0, 12, 0, 0);
    // The picture first, where the item has one.
    if (const auto source = RecordPhotos::sourceOf(JsonRead::text(item, QStringLiteral("item_image")).trimmed(), 0)) {
        v->addWidget(new DetailsPicture(*source, content));
        v->addSpacing(12);
    }
    // Labels to values one to two.
    auto *rows = new QGridLayout;
    rows->setHorizontalSpacing(16);
    rows->setVerticalSpacing(16);
    rows->setColumnStretch(0, 1);
    rows->setColumnStretch(1, 2);
    QList<QPair<QString, QString>> lines{
        {QStringLiteral("Item Name:"), shown("item_name")},
        {QStringLiteral("Category:"), shown("category")},
        {QStringLiteral("Quantity:"), (JsonRead::text(item, QStringLiteral("quantity")) + QLatin1Char(' ')
                                       + JsonRead::text(item, QStringLiteral("unit"))).trimmed()},
        {QStringLiteral("Location:"), shown("location")}};
    if (const QString d = JsonRead::text(item, QStringLiteral("description")).trimmed(); !d.isEmpty())
        lines.append({QStringLiteral("Description:"), d});
    for (int i = 0; i < lines.size(); ++i) {
        auto *l = new QLabel(lines.at(i).first, content);
        // Labels semi-bold, values plain.
        Theme::setText(l, Tokens::TextStyle{14, QFont::DemiBold}, Tokens::text);
        auto *t = new QLabel(lines.at(i).second, content);
        t->setWordWrap(true);
        t->setTextFormat(Qt::PlainText);
        Theme::setText(t, Tokens::Type::bodySmall, Tokens::text);
        rows->addWidget(l, i, 0, Qt::AlignTop);
        rows->addWidget(t, i, 1, Qt::AlignTop);
    }
    v->addLayout(rows);
    v->addStretch(1);
    popup->body()->addWidget(content);
    QPushButton *close = popup->addButton(QStringLiteral("Close"), {}, true);
    close->setObjectName(QStringLiteral("closeDetails"));
    close->setMinimumHeight(50);
    popup->setButtonsAcross();
    popup->present();
    return popup;
}

RecordHubSetup hub(BusinessKind business)
{
    RecordHubSetup s;
    s.kind = business;
    s.screenName = QStringLiteral("InventoryInfoScreen");
    s.loadingIcon = 0xe1db;
    s.heading = QStringLiteral("Inventory Management");
    if (business == B::Library) {
        s.title = QStringLiteral("Library Inventory");
        s.ownMenuKey = QStringLiteral("InventoryInfoScreen");
        s.welcome = QStringLiteral("Manage your library inventory efficiently");
        s.headingLine = QStringLiteral("Choose an option below to manage your library inventory");
        s.cards = {{"Add New Inventory", "Add new books, equipment, and other items to your library inventory system.",
                    "/institute/folder_images/library-product-inevntory.jpg", {}, "LibraryInventoryScreen", 0xe146},
                   {"View Inventory Data", "View, edit, update, and manage all existing inventory items in one place.",
                    "/institute/folder_images/inventory-view-list.jpg", {}, "LibraryInventoryShowScreen", 0xe1db}};
    } else {
        s.title = QStringLiteral("Inventory Info");
        s.ownMenuKey = QStringLiteral("/inventoryinfo");
        s.ownEntryStays = true;
        s.ownEntryNote = QStringLiteral("Already on Inventory Details");
        s.welcome = QStringLiteral("Manage your gym inventory efficiently");
        s.cards = {{"Product Inventory", "Add and manage your gym products and equipment",
                    "/institute/folder_images/gyminventory.jpg", {}, "ProductInventoryScreen", 0xe146},
                   {"Inventory View", "Track, edit and delete inventory data", "/institute/folder_images/inventory-view.jpg",
                    {}, "ViewInventoryScreen", 0xe1db}};
    }
    // The gym's hub keeps the kit's grid (four columns above 1200, three
    // above 900, two above 600), its cards as tall as their 0.8 gives.
    if (business == B::Gym)
        s.keepsRatio = true;
    if (business == B::Library) {
        s.columnsAbove = {{600, 2}};
        s.ratio = 1.2;
        // Opened above the inventory list too, which it closes back to.
        s.shellChanges = [](ShellProfile &p) { p.backBeforeMenu = true; };
    }
    return s;
}

std::optional<ExpenseOffer> expenseOffer(BusinessKind business, const QHash<QString, QString> &values,
                                         const QString &address, const QString &pincode, const QString &today,
                                         const std::optional<MultipartPart> &attachment)
{
    if (business == B::Hotel)
        return std::nullopt;
    const InventoryItems::Keys keys = InventoryItems::keysOf(business);
    ExpenseOffer o;
    ProductExpense &e = o.expense;
    e.productName = values.value(keys.name).trimmed();
    e.quantity = ProductExpenses::quantityOf(values.value(keys.quantity));
    e.paymentDate = itemDate(business, values, today);
    e.address = address;
    e.pincode = pincode;
    e.payee = values.value(keys.supplier).trimmed();
    e.total = ProductExpenses::totalOf(e.quantity, values.value(keys.price));
    e.words = ProductExpenses::plainWordsOf(MoneyText::paiseOr0(e.total));
    e.method = QStringLiteral("Cash");
    // No prefixes of their own (the offer's `failedPrefix` goes before a
    // failure); the session's and a 429's words as the defaults say.
    o.texts = FailureTexts::family(QString(), QString());
    o.texts.statusPrefix = QStringLiteral("HTTP Error ");
    o.texts.timeout = QStringLiteral("request timed out");
    o.texts.rateLimitedFromAnswer = false;
    ProductExpenseWords &w = o.words;
    switch (business) {
    case B::Gym:
        // The whole rupees only: paise are not spelled.
        e.words = ProductExpenses::plainWordsOf(MoneyText::paiseOr0(e.total), false);
        o.title = QStringLiteral("Add as expense?");
        o.titleIcon = {MaterialIcon(0xe8b0), Tokens::Records::blue.strong}; // receipt, in the screen's accent
        w.askFirst = false;
        w.intro = QStringLiteral("\"%1\" was added to your inventory.\nDo you also want to record this purchase as an expense?")
                      .arg(e.productName);
        // The total as it is sent: two decimals, ungrouped.
        w.summary = QList<QPair<QString, QString>>{
            {"Quantity: ", e.quantity},
            {"Total amount: ", MoneyText::format(MoneyText::paiseOr0(e.total), MoneyText::plain())}};
        w.summaryAsLines = true;
        w.form = plainForm({payeeField(QStringLiteral("Payee Name"), QStringLiteral("Enter payee name"),
                                       QStringLiteral("Payee name is required"))
                                .leadingWith(0xe7fd)}); // person
        // "Payee name is required" under the payee, as every form says a field's problem.
        w.form.errorsUnderFields = true;
        w.cancel = QStringLiteral("No");
        w.save = QStringLiteral("Yes");
        w.saving = QStringLiteral("Adding to expenses...");
        // Yes closes the question; the page's own wait stands while the expense goes.
        w.sendsAfterClosing = true;
        o.saved = QStringLiteral("Added to expenses successfully!");
        o.failedPrefix = QStringLiteral("Product was saved to inventory, but adding the expense failed: ");
        // The product is stored whatever came of its expense: a lost answer says so too.
        o.lostPrefix = o.failedPrefix;
        // A minute for the answer; one try, the failure told in the bar.
        o.timeoutMs = 60000;
        o.failureEndsOffer = true;
        break;
    case B::Institute: {
        bool ok = false;
        const int whole = values.value(keys.quantity).trimmed().toInt(&ok);
        e.quantity = QString::number(ok && whole > 0 ? whole : 0);
        e.total = ProductExpenses::totalOf(e.quantity, values.value(keys.price));
        e.words = ProductExpenses::plainWordsOf(MoneyText::paiseOr0(e.total));
        o.title = QStringLiteral("Inventory Saved");
        o.titleIcon = {MaterialIcon(0xe86c), Tokens::success}; // check circle: the item is saved
        w.askFirst = false;
        w.intro = QStringLiteral("Do you want to add this new product as an expense?");
        // Amounts with two decimals, ungrouped.
        const auto amount = [](const QString &rupees) { return MoneyText::format(MoneyText::paiseOr0(rupees), MoneyText::plain()); };
        QList<QPair<QString, QString>> rows{{"Product", e.productName},
                                            {"Quantity", e.quantity},
                                            {"Unit price", amount(ProductExpenses::totalOf(QStringLiteral("1"), values.value(keys.price)))},
                                            {"Total", amount(e.total)}};
        if (!e.payee.isEmpty())
            rows.append({QStringLiteral("Payee"), e.payee});
        rows.append({QStringLiteral("Date"), e.paymentDate});
        // The item's picture or PDF goes with the expense as its bill.
        if (attachment) {
            rows.append({QStringLiteral("Receipt"),
                         attachment->fileName.isEmpty() ? QStringLiteral("Attached") : attachment->fileName});
            MultipartPart bill = *attachment;
            bill.name = QStringLiteral("bill_image");
            if (bill.fileName.isEmpty())
                bill.fileName = QStringLiteral("receipt.jpg");
            e.bill = bill;
        }
        w.summary = rows;
        if (!(e.total.toDouble() > 0))
            w.note = QStringLiteral("No unit price was entered, so the expense amount will be ₹0.00.");
        // Only the payment method is asked: the payee is the item's supplier,
        // sent as it is (empty when it named none).
        w.form = plainForm({methodField({"Cash", "Online", "Debit Card", "Net Banking", "UPI"}, QStringLiteral("Cash"),
                                        QStringLiteral("Select a payment method"))});
        w.cancel = QStringLiteral("No");
        w.save = QStringLiteral("Yes");
        w.saving = QStringLiteral("Adding to expenses...");
        o.saved = QStringLiteral("Product added to expenses successfully.");
        o.failedPrefix = QStringLiteral("Inventory saved, but adding the expense failed: ");
        o.noSession = QStringLiteral("Inventory saved, but your session expired. Expense was not added.");
        // A minute for the answer, a bill or none; one try.
        o.timeoutMs = 60000;
        o.failureEndsOffer = true;
        break;
    }
    case B::Library: {
        o.title = QStringLiteral("New product expense");
        o.titleIcon = {MaterialIcon(0xe8b0), Tokens::Records::blue.strong}; // receipt
        w.question = {QStringLiteral("The item was added successfully."),
                      QStringLiteral("Do you want to add this as a new product expense?")};
        w.declined = QStringLiteral("No expense will be recorded for this item.");
        w.intro = QStringLiteral("Fill in the details to record this purchase.");
        // Every value of the draft is asked again: the item's name,
        // quantity, cost, date and storage place as typed; no payee.
        const QString typedQuantity = values.value(keys.quantity).trimmed();
        const QString typedCost = values.value(keys.price).trimmed();
        e.quantity = typedQuantity.isEmpty() ? QStringLiteral("1") : typedQuantity;
        e.total = typedCost.isEmpty() ? QStringLiteral("0") : typedCost;
        e.paymentDate = values.value(keys.date).trimmed();
        e.address = values.value(QStringLiteral("location")).trimmed();
        e.pincode.clear();
        e.payee.clear();
        e.method.clear();
        e.words.clear();
        w.summary = QList<QPair<QString, QString>>{};
        w.form = libraryExpenseForm();
        w.check = libraryExpenseProblem;
        o.fields = libraryExpenseFields;
        o.saved = QStringLiteral("Product expense created successfully");
        o.failedPrefix = QString();
        o.texts.refusedFallback = QStringLiteral("Could not create the expense");
        o.texts.timeout = QStringLiteral("Request timeout");
        o.texts.networkPrefix = QStringLiteral("Error: ");
        o.texts.rateLimited = QStringLiteral("Too many requests. Please try again later.");
        o.texts.rateLimitedMinutesFormat = QStringLiteral("Too many requests. Please try again in about %1 minute(s).");
        break;
    }
    case B::Hotel: break;
    }
    return o;
}

} // namespace InventoryPages
