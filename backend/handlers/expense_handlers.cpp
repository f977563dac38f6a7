// The expense calls: the general save, the month's list, one expense's
// details and the soft delete. Each type of expense is one entry of a table:
// its `expense_type`, the suffix its form gives the keys every expense has
// (the shape's), its own keys and the part its bill comes in. Bills are
// pictures or PDFs, stored under names the server makes and served only to
// the account whose expense names them.

#include "handlers/record_resource.h"
#include "handlers/served_kinds.h"
#include "handlers/services.h"
#include "http/router.h"
#include "handlers/expense_shape.h"
#include "store/record_store.h"
#include "store/record_kinds.h"
#include "store/business_categories.h"
#include "handlers/deleted_data.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <cmath>

namespace tessa::backend {

namespace RecordShapes {

namespace {

// The expense keys the form sends with its type's suffix.
const QStringList &expenseFormKeys()
{
    // The shape's keys without `expense_type`, which is sent under its plain name for every type,
    // and without `bill_image`, which comes as a file part. A key added here is read with the
    // suffix and stored for every type.
    static const QStringList keys{"payee_name",      "payment_date",    "total_amount", "payment_method",
                                  "property_address", "pincode", "amount_in_words"};
    return keys;
}

}  // namespace

const RecordShape &expense()
{
    using T = KeyType;
    // Built on the first call and kept for the life of the program, so the references and pointers
    // callers hold to it stay valid.
    static const RecordShape shape{
        QStringLiteral("expense"),
        {{"expense_type", T::Text},     {"payee_name", T::Text},       {"payment_date", T::Date},
         {"total_amount", T::Amount},   {"payment_method", T::Text},   {"property_address", T::Text},
         {"pincode", T::Text},          {"amount_in_words", T::Text},  {"bill_image", T::Text}},
        QStringLiteral("expense_id"),
        QStringLiteral("total_amount"),
        QStringLiteral("payment_date")};
    return shape;
}

// Pairs each stored key with the name the form sends: with `_product`, `payee_name` is read from
// `payee_name_product`; with an empty suffix each key stands for itself. The types' own keys are
// not in the mapping.
KeyNames expenseForm(const QString &suffix)
{
    KeyNames names;
    for (const QString &key : expenseFormKeys())
        names.names.append({key, key + suffix});
    return names;
}

}  // namespace RecordShapes

namespace {

// One path for three calls told apart by `action`: the list by GET, the details and the delete by
// POST. The served-kind entry at the end of the file spells this path out again, so the two must
// change together.
const QString kInformation = QStringLiteral("/institute/get_expense_information1");
// What the list and the details call the one place every expense is kept.
const QString kTable = QStringLiteral("expenses");

// The table fills these fields by position, so their order must match its rows. `zeroTaken` stands
// last with a default so that a row can leave it out.
struct ExpenseType {
    QString type;         // `expense_type` as sent
    QString suffix;       // of the common keys in its form ("_product")
    QStringList ownKeys;  // the type's own, kept as sent
    // Written as stored keys, without the suffix. A refusal names the key as the form sent it: a
    // recharge without a payee answers "payee_name_recharge is required".
    QStringList required; // common or own keys, not blank
    QString billPart;     // the multipart part its bill comes in
    QString saved;
    // An amount of 0 is taken (an item stocked without a price is booked
    // as bought for ₹0.00).
    bool zeroTaken = false;
};

const QList<ExpenseType> &expenseTypes()
{
    // Rows are found by `type`, so their order has no effect. The bill's part is given separately
    // because it does not follow from the suffix: water has no suffix, yet its bill comes in
    // `bill_image_water`. Own keys are spelled exactly as sent, so `bill_month_recharge` carries
    // its ending here. A new product must name the product, not a payee.
    static const QList<ExpenseType> all{
        {"rent", "",
         {"landlord_name", "from_month", "to_month", "one_month_amount", "two_month_amount", "six_month_amount",
          "one_year_amount", "agreement_amount"},
         {"payee_name"}, "receipt_image", "Rent payment saved successfully!"},
        {"electricity", "", {"receiver_name", "bill_month", "units_consumed", "rate_per_unit"}, {"payee_name"},
         "bill_image", "Electricity bill saved successfully!"},
        {"water", "", {"receiver_name", "bill_month", "bill_type", "water_bill_amount", "bottle_rate", "bottle_quantity"},
         {"payee_name"}, "bill_image_water", "Water bill saved successfully!"},
        {"new_product", "_product", {"product_name", "product_quantity"}, {"product_name"}, "bill_image",
         "Product expense created successfully!", true},
        {"repair", "", {"repair_service", "repair_description", "service_charge", "parts_cost", "other_charges"},
         {"payee_name"}, "bill_image", "Repair expense saved successfully!"},
        {"recharge_bill", "_recharge", {"bill_month_recharge", "recharge_type", "connection_details"}, {"payee_name"},
         "bill_image_recharge", "Recharge bill saved successfully!"},
        {"employee_salary", "_salary", {"employee_name", "employee_designation", "employee_work", "employee_contact"},
         {"payee_name"}, "bill_image", "Employee salary saved successfully!"},
        {"advertisement", "_advertisement", {"advertisement_type", "shop_details", "creater_name"}, {"payee_name"},
         "bill_image_advertisement", "Advertisement expense saved successfully!"},
        {"other", "_other", {"description"}, {"payee_name"}, "bill_image", "Other expense saved successfully!"},
    };
    return all;
}

// Every business kind's payment methods, in any case; none chosen is taken
// too (the hotel's forms may leave it).
bool knownMethod(const QString &method)
{
    // Case is ignored only for the comparison: "upi" is accepted as "UPI", but the expense keeps
    // the text as it was sent.
    static const QStringList methods{"Cash", "Online", "Online Payment", "Debit Card", "Credit Card",
                                     "Card", "Net Banking", "UPI", "Bank Transfer", "Cheque"};
    return method.isEmpty()
           || std::any_of(methods.cbegin(), methods.cend(),
                          [&method](const QString &m) { return m.compare(method, Qt::CaseInsensitive) == 0; });
}

// A bill: a picture (written again) or a PDF (kept as sent), at most 5 MB.
RecordFilePart billFile(const QString &part)
{
    RecordFilePart file;
    file.key = QStringLiteral("bill_image");
    file.part = part;
    file.folder = QStringLiteral("expense_bills");
    file.route = QStringLiteral("/expensereceipt/");
    // The record keeps this prefix plus the stored name, without the leading slash the route has.
    // Expenses already saved hold it in `bill_image`, so changing it would part them from the
    // route. The folder on disk has a different name from both.
    file.storedPrefix = QStringLiteral("expensereceipt/");
    file.types = {QStringLiteral("jpg"), QStringLiteral("png"), QStringLiteral("pdf")};
    file.tooLarge = QStringLiteral("Bill too large. Maximum 5MB allowed");
    file.wrongType = QStringLiteral("Only JPG, PNG or PDF bills are accepted");
    file.notStored = QStringLiteral("Failed to store the bill");
    return file;
}

Reply expenseRefused(const QString &message)
{
    // The same words go under both `message` and `error`, so a client reading either key finds
    // them.
    return Reply::json({{"success", false}, {"message", message}, {"error", message}});
}

// All field checks come before the bill is stored, so a refused form leaves no file behind. From
// then on, a way out without a saved record has to remove the file again.
Reply processExpense(Services &s, const ApiRequest &request, const Account &caller)
{
    // A missing type becomes empty text, which matches no row and is refused like an unknown one.
    // The match is exact: neither case nor surrounding spaces are forgiven here.
    const QString type = request.param(QStringLiteral("expense_type")).value_or(QString());
    const auto kind = std::find_if(expenseTypes().cbegin(), expenseTypes().cend(), [&type](const ExpenseType &k) { return k.type == type; });
    if (kind == expenseTypes().cend())
        return Reply::failure(400, QStringLiteral("Unknown expense type"));
    const KeyNames form = RecordShapes::expenseForm(kind->suffix);
    // Takes the stored key and looks up the name it was sent under. A field that was not sent
    // reads the same as a blank one, so the checks below need only one test.
    const auto sent = [&](const QString &key) { return request.param(form.nameOf(key)).value_or(QString()).trimmed(); };
    for (const QString &key : kind->required)
        if (sent(key).isEmpty())
            return expenseRefused(QStringLiteral("%1 is required").arg(form.nameOf(key)));
    bool ok = false;
    const double total = sent(QStringLiteral("total_amount")).toDouble(&ok);
    if (!ok || !std::isfinite(total) || total < 0 || (total == 0 && !kind->zeroTaken) || total > 1e10)
        return expenseRefused(QStringLiteral("Please enter a total amount greater than 0"));
    // Days that do not exist are refused too: 2025-02-30 gives an invalid date.
    const QDate day = QDate::fromString(sent(QStringLiteral("payment_date")), Qt::ISODate);
    if (!day.isValid())
        return expenseRefused(QStringLiteral("Payment date must be a date (yyyy-MM-dd)"));
    if (!knownMethod(sent(QStringLiteral("payment_method"))))
        return expenseRefused(QStringLiteral("Please select payment method"));

    const RecordFilePart bill = billFile(kind->billPart);
    // Gives either a ready refusal, passed on unchanged, or the name the bill was stored under.
    auto file = RecordResources::storeFile(s, bill, request);
    if (auto *refusal = std::get_if<Reply>(&file))
        return *refusal;
    const QString stored = std::get<QString>(file);

    const RecordShape &shape = RecordShapes::expense();
    QJsonObject data;
    // Common keys are stored without the suffix, so the list and the details read every type
    // alike. Fields that were not sent are kept as empty text.
    for (const auto &[key, name] : form.names)
        data.insert(key, sent(key));
    for (const QString &key : kind->ownKeys)
        data.insert(key, sent(key));
    // These inserts must follow the loops: they replace the texts copied there with the checked
    // values. The date is written back as yyyy-MM-dd, and the amount becomes a number rounded to
    // two places: 12.346 gives 1234.6, rounds to 1235 and is stored as 12.35.
    data.insert("expense_type", kind->type);
    data.insert("payment_date", day.toString(Qt::ISODate));
    data.insert("total_amount", std::round(total * 100.0) / 100.0);
    // Without a bill the value stays empty; a bare prefix would look like a file that exists.
    data.insert("bill_image", stored.isEmpty() ? stored : bill.storedPrefix + stored);
    const std::optional<qint64> id = s.records.insert(caller.id, shape.kind, data);
    if (!id) {
        // No record names the bill now, so it would stay in the folder with nothing pointing to
        // it.
        RecordResources::removeFile(s, bill, stored);
        return Reply::failure(500, QStringLiteral("Failed to save the expense"));
    }
    return Reply::json({{"success", true}, {"expense_id", *id}, {"message", kind->saved}});
}

// A month ("1".."12") and a year (four digits), each optional; `bad` says
// when one is given but is none.
struct MonthFilter {
    // Unset means no restriction on that part of the date.
    std::optional<int> month, year;
    bool bad = false;
};

MonthFilter monthFilter(const ApiRequest &request)
{
    MonthFilter f;
    // Blank text counts as not given, so an empty `month` lists every month. Text that is no
    // number or lies outside the inclusive range sets `bad`, which a later good value does not
    // clear.
    const auto read = [&](const char *name, int low, int high, std::optional<int> &into) {
        const QString text = request.param(QString::fromLatin1(name)).value_or(QString()).trimmed();
        if (text.isEmpty())
            return;
        bool ok = false;
        const int n = text.toInt(&ok);
        if (!ok || n < low || n > high)
            f.bad = true;
        else
            into = n;
    };
    read("month", 1, 12, f.month);
    read("year", 1000, 9999, f.year);
    return f;
}

Reply listExpenses(Services &s, const ApiRequest &request, const Account &caller)
{
    const MonthFilter filter = monthFilter(request);
    if (filter.bad)
        return Reply::failure(400, QStringLiteral("Invalid month or year"));
    const RecordShape &shape = RecordShapes::expense();
    QList<Record> found;
    for (const Record &r : s.records.list(caller.id, shape.kind)) {
        const QDate day = shape.dayOf(r.data);
        // Each part filters by itself: month 3 without a year keeps payments of March 2024 and
        // March 2025 alike.
        if ((filter.month && day.month() != *filter.month) || (filter.year && day.year() != *filter.year))
            continue;
        found.append(r);
    }
    // Newest payment first; the later entry first on one day.
    stableSortRecords(found, [](const Record &a, const Record &b) {
        const RecordShape &shape = RecordShapes::expense();
        const QDate da = shape.dayOf(a.data), db = shape.dayOf(b.data);
        // Both comparisons are strict, as a sort needs: a record never sorts before itself.
        return da != db ? da > db : a.id > b.id;
    });
    QJsonArray out;
    // Only the keys common to all types are listed; a type's own keys come with the details call.
    for (const Record &r : found)
        out.append(QJsonObject{{"id", r.id},
                               {"table", kTable},
                               {"expense_type", r.data.value("expense_type")},
                               {"payee_name", r.data.value("payee_name")},
                               {"payment_date", r.data.value("payment_date")},
                               {"total_amount", r.data.value("total_amount")},
                               {"bill_image", r.data.value("bill_image")}});
    return Reply::json({{"success", true}, {"expenses", out}});
}

Reply expenseDetails(Services &s, const ApiRequest &request, const Account &caller)
{
    // Holds either the caller's expense or the refusal to answer with, so the record must be
    // tested before it is used.
    const RecordResources::Found found = RecordResources::ownRecord(
        s, request, caller, QStringLiteral("expense_id"), RecordShapes::expense().kind, QStringLiteral("Expense not found"));
    if (!found.record)
        return found.refusal;
    QJsonObject details = found.record->data;
    details.insert("id", found.record->id);
    details.insert("table", kTable);
    details.insert("created_at", RecordResources::isoUtc(found.record->createdAtMs));
    // Written in the order a stored expense lists its fields (the client
    // shows them so): who and when first, the money, the rest by name.
    static const QStringList first{"id",           "table",          "expense_type",     "payee_name", "payment_date",
                                   "total_amount", "amount_in_words", "payment_method", "property_address", "pincode"};
    // A QJsonObject keeps its keys sorted by name and would lose the wanted order, so the order is
    // held in this list and the body is written by hand.
    QStringList keys;
    for (const QString &key : first)
        if (details.contains(key))
            keys << key;
    // `keys()` comes sorted, so the rest follows by name: for a rent, `agreement_amount`, then
    // `bill_image`, `created_at`, `from_month` and so on.
    for (const QString &key : details.keys())
        if (!keys.contains(key))
            keys << key;
    // QJsonDocument writes only arrays and objects, so a single value is wrapped in an array and
    // the brackets are cut off: `["rent"]` is 8 bytes, and the 6 from position 1 are `"rent"`.
    // Quotes and control characters are escaped by Qt on the way.
    const auto text = [](const QJsonValue &v) {
        const QByteArray wrapped = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
        return wrapped.mid(1, wrapped.size() - 2);
    };
    QByteArray body = R"({"success":true,"expense_details":{)";
    // The body ends with an opening brace only before the first key, since no written value ends
    // with one; every later key gets a comma.
    for (const QString &key : keys)
        body += (body.endsWith('{') ? "" : ",") + text(key) + ':' + text(details.value(key));
    body += "}}";
    Reply reply;
    reply.body = body;
    return reply;
}

// The expense is named by `delete_id` here, while the details and the restore use `expense_id`.
// The bill's file is not removed by this function.
Reply deleteExpense(Services &s, const ApiRequest &request, const Account &caller)
{
    RecordResources::Deleted answer;
    answer.note = QStringLiteral("Expense moved to Deleted Data. It can be restored within 30 days.");
    // The same key and date format as the deleted-records bin answers, so both show the final date
    // alike. The 30 days in the note are fixed text and do not follow
    // `RecordStore::kRestoreWindowMs`.
    answer.dateKey = QStringLiteral("permanent_delete_date");
    answer.dateFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    return RecordResources::softDelete(
        s, caller,
        RecordResources::ownRecord(s, request, caller, QStringLiteral("delete_id"), RecordShapes::expense().kind,
                                   QStringLiteral("Expense not found")),
        QStringLiteral("Failed to delete the expense"), answer);
}

}  // namespace

TESSA_ROUTES(registerExpenseRoutes)(Router &router, Services &s)
{
    RecordRoutes routes(router, s);
    // A bill and the form's fields.
    const qint64 withBill = 5 * 1024 * 1024 + Router::kSmallBody;
    // The only one of these calls that carries a file, so only it passes a larger body bound:
    // 5,242,880 bytes for the bill plus `Router::kSmallBody` for the fields.
    routes.add(RecordRoute::post(QStringLiteral("/institute/process_expense1")),
               [&s](const ApiRequest &request, const Account &caller) { return processExpense(s, request, caller); },
               withBill);
    routes.add(RecordRoute{HttpMethod::Get, kInformation, QStringLiteral("action"), QStringLiteral("get_expenses")},
               [&s](const ApiRequest &request, const Account &caller) { return listExpenses(s, request, caller); });
    routes.add(RecordRoute::post(kInformation, QStringLiteral("action"), QStringLiteral("get_expense_details")),
               [&s](const ApiRequest &request, const Account &caller) { return expenseDetails(s, request, caller); });
    routes.add(RecordRoute::post(kInformation, QStringLiteral("action"), QStringLiteral("delete_expense")),
               [&s](const ApiRequest &request, const Account &caller) { return deleteExpense(s, request, caller); });
    // One registration covers the bills of all types, since they share key, folder and route. The
    // part name matters only for an upload, so it is left empty.
    routes.addFiles(billFile({}), RecordShapes::expense().kind);
    routes.install();
}

TESSA_BIN_TABS(addExpenseBinTabs)
{
    // Expenses answer the one table they are kept in; a restore names it.
    static const QString table = QStringLiteral("expenses");
    DeletedData::Tab t = DeletedData::tab(RecordShapes::expense().kind, "list_expenses", "expenses", "restore_expense", "expense_id");
    t.fixed = {{"table", table}};
    // A restore that names no table is accepted; one naming another table gets the 404 before
    // anything changes. `table` is static, so the rule can read it without a capture long after
    // this function has returned.
    t.restoreRule = [](const ApiRequest &request, const Record &) {
        return request.param(QStringLiteral("expense_table")).value_or(table) == table;
    };
    // One tab serves all four bins; `addTab` takes it by value, so `t` can be passed again. Lower
    // numbers come first: in the hotel's bin 20 puts expenses before the staff at 50, in the gym's
    // 70 puts them after the employees at 60.
    DeletedData::addTab(BusinessCategories::gym, 70, t);
    DeletedData::addTab(BusinessCategories::library, 60, t);
    DeletedData::addTab(BusinessCategories::hotel, 20, t);
    DeletedData::addTab(BusinessCategories::institute, 70, t);
}

// `Query` goes with the list's GET route, and the last name is the array `listExpenses` answers
// with; a change to either there has to be made here too.
TESSA_SERVED_KIND(RecordShapes::expense().kind,
                   {ServedKinds::everyBusiness(), "/institute/get_expense_information1",
                   Query, ServedKinds::thisMonth({{"action", "get_expenses"}}),
                   "expenses"});

}  // namespace tessa::backend

TESSA_RECORD_SHAPE(expense);
