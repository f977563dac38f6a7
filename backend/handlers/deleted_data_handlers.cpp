// The deleted-records bins of the four kinds of business: one path each, an
// `action` per tab to list the account's records deleted within the restore
// window, and one to bring a record back. Each tab is one entry of a table:
// the record kind it holds, its actions, the id its restore names, the names
// its cards read where the stored keys differ, and any rule of its own.
// Files stay with a deleted record, so a restored one has them again.

#include "handlers/deleted_data.h"
#include "handlers/inventory_pictures.h"
#include "handlers/record_resource.h"
#include "handlers/sale_stock.h"
#include "handlers/services.h"
#include "handlers/uploaded_files.h"
#include "store/amounts.h"
#include "store/record_kinds.h"
#include "store/record_store.h"

#include <QDateTime>
#include <QJsonArray>

namespace tessa::backend {

namespace DeletedData {

namespace {

namespace K = RecordKinds;

void putIfMissing(QJsonObject &o, const QString &key, const QJsonValue &value)
{
    if (!o.contains(key) || o.value(key).isNull())
        o.insert(key, value);
}

// An invoice's balance and its count of lines, as its own list gives them.
void fillInvoice(const RecordStore &, qint64, QJsonObject &o)
{
    const qint64 total = Amounts::paise(o.value("total_amount")).value_or(0);
    const qint64 paid = Amounts::paise(o.value("amount_paid")).value_or(0);
    putIfMissing(o, "balance_due", Amounts::rupees(total - paid));
    putIfMissing(o, "item_count", int(o.value("items").toArray().size()));
}

// A sale's items under the names the bins read, their count and a line naming them.
void fillSale(const RecordStore &, qint64, QJsonObject &o)
{
    QJsonArray items;
    QStringList names;
    for (const QJsonValue &v : o.value("items").toArray()) {
        QJsonObject item = v.toObject();
        putIfMissing(item, "product_name", item.value("name"));
        putIfMissing(item, "total_price", item.value("total"));
        names << item.value("product_name").toString();
        items.append(item);
    }
    o.insert("items", items);
    putIfMissing(o, "item_count", int(items.size()));
    putIfMissing(o, "items_summary", names.join(QStringLiteral(", ")));
    putIfMissing(o, "tax", o.value("tax_amount").isUndefined() ? QJsonValue(0) : o.value("tax_amount"));
}

// Expenses answer the one table they are kept in; a restore names it.
const QString kExpenseTable = QStringLiteral("expenses");

Tab tab(QString kind, QString list, QString answerKey, QString restore, QString idField, Names alsoAs = {})
{
    Tab t;
    t.kind = std::move(kind);
    t.listAction = std::move(list);
    t.answerKey = std::move(answerKey);
    t.restoreAction = std::move(restore);
    t.idField = std::move(idField);
    t.alsoAs = std::move(alsoAs);
    return t;
}

Tab expenses()
{
    Tab t = tab(K::expense, "list_expenses", "expenses", "restore_expense", "expense_id");
    t.fixed = {{"table", kExpenseTable}};
    t.restoreRule = [](const ApiRequest &request, const Record &) {
        return request.param(QStringLiteral("expense_table")).value_or(kExpenseTable) == kExpenseTable;
    };
    return t;
}

Tab sales(Names alsoAs = {})
{
    Tab t = tab(K::sale, "list_sales", "sales", "restore_sale", "sale_id", std::move(alsoAs));
    t.fill = fillSale;
    // A sale back in the books takes its items out of stock again.
    t.restoreBy = [](Services &s, const Account &caller, qint64 id) {
        return SaleStock::restoreDeleted(s.records, caller.id, id);
    };
    t.restoreRefused = QStringLiteral("Not enough stock left to restore this sale");
    return t;
}

// A salary record names its employee's record: the code the business gave
// the employee and the photo come from there.
void fillSalary(const RecordStore &records, qint64 owner, QJsonObject &o)
{
    const qint64 employeeId = o.value("employee_id").toVariant().toLongLong();
    const std::optional<Record> employee =
        employeeId > 0 ? records.get(owner, employeeId, RecordStore::Which::All) : std::nullopt;
    if (!employee || employee->kind != K::employee)
        return;
    putIfMissing(o, "employee_code", employee->data.value("employee_id"));
    if (o.value("employee_image_path").toString().isEmpty() && !employee->data.value("employee_image_path").toString().isEmpty())
        o.insert("employee_image_path", employee->data.value("employee_image_path"));
}

Tab salaries(QString list, QString answerKey, QString restore, QString idField)
{
    Tab t = tab(K::salary, std::move(list), std::move(answerKey), std::move(restore), std::move(idField));
    t.fill = fillSalary;
    return t;
}

const Names receiptNames{{"total_amount", "amount"}, {"receipt_date", "date"}};
// A receipt's picture as `receipt_image`, the stored path its card opens it
// by: `folder` and the picture's stored name.
Tab receipts(Names alsoAs, QString folder)
{
    Tab t = tab(K::feeReceipt, "list_receipts", "receipts", "restore_receipt", "receipt_id", std::move(alsoAs));
    t.fill = [folder = std::move(folder)](const RecordStore &, qint64, QJsonObject &o) {
        const QString name = o.value("image_name").toString();
        if (UploadedFiles::isStoredName(name, {QStringLiteral("png")}))
            putIfMissing(o, "receipt_image", folder + name);
    };
    return t;
}
const Names memberReceiptNames{{"member_name", "title"}, {"total_amount", "amount"}, {"receipt_date", "date"}};
const Names invoiceNames{{"invoice_number", "number"}, {"invoice_date", "date"}};
const Tab kNotes = tab(K::note, "list_notes", "notes", "restore_note", "note_id", {{"file_url", "file_path"}, {"topic", "title"}});
const Tab kEmployees = tab(K::employee, "list_employees", "employees", "restore_employee", "employee_id",
                           {{"phone", "employee_phone"}, {"email", "employee_email"}});
Tab invoices()
{
    Tab t = tab(K::invoice, "list_invoices", "invoices", "restore_invoice", "invoice_id", invoiceNames);
    t.fill = fillInvoice;
    return t;
}
const Tab kInvoices = invoices();

Tab inventory(Names alsoAs = {}, std::optional<Tab::Carried> carried = std::nullopt)
{
    Tab t = tab(K::inventoryItem, "list_inventory", "inventory", "restore_inventory", "inventory_id", std::move(alsoAs));
    t.carried = std::move(carried);
    return t;
}

// The item's file in the answer, while the list's bound holds.
void carry(const Services &s, const Tab::Carried &c, const QJsonObject &data, QJsonObject &out, qint64 &room)
{
    const InventoryPictures::Inline file = InventoryPictures::of(s, data, kCarriedFileBytes);
    if (file.mime.isEmpty())
        return;
    const bool pdf = file.mime == QLatin1String("application/pdf");
    if (pdf ? c.mimeKey.isEmpty() : file.size > room)
        return;
    if (!c.mimeKey.isEmpty())
        out.insert(c.mimeKey, file.mime);
    if (!c.nameKey.isEmpty())
        out.insert(c.nameKey, file.name);
    if (pdf)
        return;
    out.insert(c.base64Key, file.base64);
    room -= file.size;
}

} // namespace

const QList<Bin> &bins()
{
    static const QList<Bin> all{
        {QStringLiteral("/institute/gym_user_deleted_data"),
         {tab(K::gymMember, "list_members", "members", "restore_member", "member_id"),
          receipts(memberReceiptNames, QStringLiteral("institute/gym_receipt_images/")),
          kInvoices,
          inventory({{"product_name", "item_name"}, {"product_category", "category"}, {"price", "unit_price"}},
                    Tab::Carried{"product_image", {}, {}}),
          sales(), kNotes, kEmployees, expenses()}},
        {QStringLiteral("/institute/library_user_deleted_data"),
         {tab(K::libraryMember, "list_members", "members", "restore_member", "member_id"),
          tab(K::feeReceipt, "list_receipts", "receipts", "restore_receipt", "receipt_id", memberReceiptNames),
          tab(K::book, "list_books", "books", "restore_book", "book_id"),
          inventory({{"item_condition", "condition"}}),
          kNotes, kEmployees, expenses(),
          salaries("list_salaries", "salaries", "restore_salary", "salary_id"),
          kInvoices, sales()}},
        {QStringLiteral("/institute/user_deleted_data"),
         {tab(K::hotelGuest, "list", "guests", "restore", "guest_id",
              {{"name", "guest_name"}, {"checkin_date", "check_in_date"}}),
          tab(K::hotelBill, "list_bills", "bills", "restore_bill", "receipt_id", {{"receipt_date", "date"}}),
          expenses(),
          tab(K::hotelRoom, "list_rooms", "rooms", "restore_room", "room_id"),
          inventory(),
          tab(K::employee, "list_staff", "staff", "restore_staff", "staff_id",
              {{"name", "employee_name"}, {"fathers_name", "father_name"}, {"phone", "employee_phone"},
               {"email", "employee_email"}, {"address", "employee_address"}, {"salary", "salary_amount"},
               {"join_date", "joining_date"}, {"image_path", "employee_image_path"}}),
          sales({{"total_amount", "grand_total"}}),
          kNotes}},
        {QStringLiteral("/institute/institute_user_deleted_data"),
         {receipts(receiptNames, QStringLiteral("receipt_images/")),
          tab(K::student, "list_students", "students", "restore_student", "student_id"),
          tab(K::testRecord, "list_test_records", "test_records", "restore_test_record", "test_id",
              {{"created_at", "test_date"}}),
          tab(K::visitor, "list_visitor_records", "visitor_records", "restore_visitor_record", "visitor_id"),
          kNotes, kEmployees,
          salaries("list_salary_records", "salary_records", "restore_salary_record", "salary_record_id"),
          expenses(), kInvoices,
          inventory({}, Tab::Carried{"image_base64", "image_mime", "image_name"})}},
    };
    return all;
}

// "2025-03-10 14:05:00", the server's local time: a date and a time, as the cards show it.
QString dateTimeOf(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QJsonObject answered(const Services &s, const Tab &t, const Record &record)
{
    QJsonObject out = record.data;
    for (const auto &[name, stored] : t.alsoAs)
        if (!out.contains(name) && record.data.contains(stored))
            out.insert(name, record.data.value(stored));
    for (auto it = t.fixed.begin(); it != t.fixed.end(); ++it)
        out.insert(it.key(), it.value());
    if (t.fill)
        t.fill(s.records, record.ownerId, out);
    out.insert(QStringLiteral("id"), record.id);
    putIfMissing(out, QStringLiteral("created_at"), dateTimeOf(record.createdAtMs));
    if (record.deletedAtMs) {
        out.insert(QStringLiteral("delete_date"), dateTimeOf(*record.deletedAtMs));
        out.insert(QStringLiteral("permanent_delete_date"), dateTimeOf(*record.deletedAtMs + RecordStore::kRestoreWindowMs));
    }
    return out;
}

Reply list(Services &s, const Tab &t, const Account &caller)
{
    const qint64 oldest = s.clock() - RecordStore::kRestoreWindowMs;
    QJsonArray out;
    qint64 room = kCarriedListBytes;
    for (const Record &record : s.records.list(caller.id, t.kind, RecordStore::Which::Deleted)) {
        if (!record.deletedAtMs || *record.deletedAtMs <= oldest)
            continue;
        QJsonObject listed = answered(s, t, record);
        if (t.carried)
            carry(s, *t.carried, record.data, listed, room);
        out.append(listed);
    }
    return Reply::json({{"success", true}, {t.answerKey, out}});
}

Reply restore(Services &s, const Tab &t, const ApiRequest &request, const Account &caller)
{
    const auto id = RecordResources::idParam(request, t.idField);
    if (!id || *id <= 0)
        return Reply::failure(400, t.idField + QStringLiteral(" is required"));
    const std::optional<Record> record = s.records.get(caller.id, *id, RecordStore::Which::Deleted);
    const QString gone = QStringLiteral("Record cannot be restored");
    // Another account's record, another kind's, or one past the window: nothing is told apart.
    if (!record || record->kind != t.kind || (t.restoreRule && !t.restoreRule(request, *record))
        || !record->deletedAtMs || *record->deletedAtMs <= s.clock() - RecordStore::kRestoreWindowMs)
        return Reply::failure(404, gone);
    if (t.restoreBy) {
        // A refusal the user can act on: the bins read its words from a 200
        // answer without success; any other status shows only its number.
        if (!t.restoreBy(s, caller, *id))
            return Reply::failure(200, t.restoreRefused);
    } else if (!s.records.restore(caller.id, *id)) {
        return Reply::failure(404, gone);
    }
    // No words of its own: the bin says which kind came back.
    return Reply::json({{"success", true}});
}

} // namespace DeletedData

void registerDeletedDataRoutes(Router &router, Services &s)
{
    RecordRoutes routes(router, s);
    for (const DeletedData::Bin &bin : DeletedData::bins())
        for (const DeletedData::Tab &t : bin.tabs) {
            routes.add(RecordRoute::post(bin.path, QStringLiteral("action"), t.listAction),
                       [&s, t](const ApiRequest &, const Account &caller) { return DeletedData::list(s, t, caller); });
            routes.add(RecordRoute::post(bin.path, QStringLiteral("action"), t.restoreAction),
                       [&s, t](const ApiRequest &request, const Account &caller) {
                           return DeletedData::restore(s, t, request, caller);
                       });
        }
    routes.install();
}

} // namespace tessa::backend
