// The invoice calls: create (numbered per account, amounts worked out here
// from the lines), the list of a period with a search, one invoice, and the
// soft delete with its restore window. JSON bodies, the caller's own
// invoices only; none of them carries or trusts a user id.

#include "handlers/invoice_book.h"
#include "handlers/record_resource.h"
#include "handlers/served_kinds.h"
#include "handlers/services.h"
#include "http/reply.h"
#include "http/router.h"
#include "store/account_store.h"
#include "store/amounts.h"
#include "store/record_kinds.h"
#include "store/record_store.h"
#include "store/business_categories.h"
#include "handlers/deleted_data.h"

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QRegularExpression>

#include <algorithm>

namespace tessa::backend {

namespace {

namespace K = RecordKinds;

// Both the check in make and the text of its refusal use this number.
constexpr int kMaxLines = 50;

// a * b / 10^shift, halves away from zero (a, b >= 0).
qint64 mulRound(qint64 a, qint64 b, int shift)
{
    // The product is held in 128 bits because two 64-bit factors can overflow 64 bits before the
    // division brings the value down again.
    __int128 p = __int128(a) * b;
    __int128 d = 1;
    for (int i = 0; i < shift; ++i)
        d *= 10;
    // Adding half the divisor first turns the truncating division into rounding. A quantity of 1.5
    // (1500 thousandths) at 99.99 (9999 paise) gives 14998500; with 500 added and divided by 1000
    // that is 14999 paise, where plain division would give 14998.
    return qint64((p + d / 2) / d);
}

// A missing key and a value that is not a JSON string both come out as "", so the callers' checks
// for empty text cover them too.
QString invoiceText(const QJsonObject &o, const char *key) { return o.value(QLatin1String(key)).toString().trimmed(); }

const QStringList &paymentModes()
{
    // make compares with these exactly, case included: "upi" or an empty mode is refused.
    static const QStringList modes{"Cash", "UPI", "Card", "Bank Transfer", "Cheque", "Other"};
    return modes;
}

QString statusOf(qint64 totalPaise, qint64 paidPaise)
{
    // This test comes first so that an invoice with a total of 0 counts as paid although nothing
    // was paid. With a total of 11800 paise, 5000 paid is partial and 0 paid is unpaid.
    if (paidPaise >= totalPaise)
        return QStringLiteral("paid");
    return paidPaise > 0 ? QStringLiteral("partial") : QStringLiteral("unpaid");
}

// Invoices stored by other parts of the stand-in name their number and date
// more briefly. `Data`: an object, or a record's stored data read without
// parsing it whole.
template<typename Data>
QString numberOf(const Data &d)
{
    // The longer key wins; the brief one is read only when the longer is missing, empty or not
    // text.
    const QString n = d.value(QLatin1String("invoice_number")).toString();
    return n.isEmpty() ? d.value(QLatin1String("number")).toString() : n;
}
template<typename Data>
QString invoiceDateOf(const Data &d)
{
    const QString n = d.value(QLatin1String("invoice_date")).toString();
    return n.isEmpty() ? d.value(QLatin1String("date")).toString() : n;
}

QJsonObject invoiceJson(const Record &r)
{
    // The number and date are worked out from the untouched record and written under the longer
    // keys before the brief ones go, so an invoice stored with only `number` and `date` loses
    // neither.
    QJsonObject o = r.data;
    o.insert("id", r.id);
    o.insert("invoice_number", numberOf(r.data));
    o.insert("invoice_date", invoiceDateOf(r.data));
    o.remove("date");
    o.remove("amount");
    o.remove("number");
    return o;
}

// An invoice as the list answers it, read from its stored text in one pass.
void writeSummary(const Record &r, QByteArray &out)
{
    // The indexes into `v` below follow the order of this list, so a new key belongs at the end,
    // or the indexes must be moved with it.
    static const QStringList keys{"invoice_number", "number", "customer_name", "invoice_date", "date",
                                  "total_amount", "amount_paid", "payment_status", "payment_mode"};
    const QList<QJsonValue> v = r.data.values(keys);
    // Amounts are handled as whole paise, so the balance is an exact subtraction; one that cannot
    // be read counts as 0.
    const qint64 total = Amounts::fixed(v[5], 2).value_or(0);
    const qint64 paid = Amounts::fixed(v[6], 2).value_or(0);
    // A stored status is answered as it stands; only an invoice without one gets a status worked
    // out from its two amounts.
    const QString status = v[7].toString();
    const QString number = v[0].toString(), date = v[3].toString();
    JsonRow()
        .add(u"id", r.id)
        .add(u"invoice_number", number.isEmpty() ? v[1].toString() : number)
        .add(u"customer_name", v[2].toString())
        .add(u"invoice_date", date.isEmpty() ? v[4].toString() : date)
        .add(u"total_amount", QJsonValue(Amounts::rupees(total)))
        .add(u"amount_paid", QJsonValue(Amounts::rupees(paid)))
        .add(u"balance_due", QJsonValue(Amounts::rupees(total - paid)))
        .add(u"payment_status", status.isEmpty() ? statusOf(total, paid) : status)
        .add(u"payment_mode", v[8].toString())
        .takeInto(out);
}

// The day comes from the services' clock, in the server's local time zone, so the periods of the
// list follow that clock too.
QDate invoiceToday(const Services &s) { return QDateTime::fromMSecsSinceEpoch(s.clock()).date(); }

Reply createInvoice(Services &s, const ApiRequest &request, const Account &caller)
{
    if (!request.json())
        return Reply::failure(400, QStringLiteral("Invalid request."));
    QString error;
    std::optional<QJsonObject> invoice = InvoiceBook::make(caller, *request.json(), &error);
    if (!invoice)
        return Reply::failure(400, error);
    // make leaves the number out, so it has to be set here before the insert. nextNumber looks
    // only at stored invoices, so a refused form uses up no number.
    invoice->insert("invoice_number", InvoiceBook::nextNumber(s.records, caller.id));
    const std::optional<qint64> id = s.records.insert(caller.id, K::invoice, *invoice);
    if (!id)
        return Reply::failure(500, QStringLiteral("Failed to save invoice"));
    // The record is put together here from what was just inserted, not read back, so that the
    // answer has the same shape as the one invoiceDetails gives.
    const Record stored{*id, caller.id, K::invoice, *invoice, s.clock(), s.clock(), std::nullopt};
    const QJsonObject out = invoiceJson(stored);
    return Reply::json({{"success", true},
                        {"message", "Invoice created"},
                        {"invoice_number", out.value("invoice_number")},
                        {"invoice", out}});
}

Reply listInvoices(Services &s, const ApiRequest &request, const Account &caller)
{
    const QDate now = invoiceToday(s);
    // A call without a filter gets the month view.
    const QString filter = request.param("filter").value_or(QStringLiteral("month")).trimmed();
    bool monthOk = false;
    bool yearOk = false;
    const int month = request.param("month").value_or(QString()).toInt(&monthOk);
    const int year = request.param("year").value_or(QString()).toInt(&yearOk);
    // Month and year fall back to today's one by one, without a refusal: month 13 with year 2023,
    // asked in May, gives May 2023. The `today` and `week` filters use neither.
    const int y = yearOk && year >= 1900 && year <= 9999 ? year : now.year();
    const int m = monthOk && month >= 1 && month <= 12 ? month : now.month();
    QDate from, to;
    if (filter == QLatin1String("today")) {
        from = to = now;
    } else if (filter == QLatin1String("week")) {
        // Weeks run from Monday to Sunday. dayOfWeek is 1 for Monday, so on a Wednesday (3) this
        // goes back 2 days, and 6 days on from there is the Sunday.
        from = now.addDays(1 - now.dayOfWeek());
        to = from.addDays(6);
    } else if (filter == QLatin1String("month")) {
        from = QDate(y, m, 1);
        // The last day is taken from the month itself, so February 2024 ends on the 29th and
        // February 2023 on the 28th.
        to = QDate(y, m, from.daysInMonth());
    } else if (filter == QLatin1String("year")) {
        from = QDate(y, 1, 1);
        to = QDate(y, 12, 31);
    } else {
        return Reply::failure(400, QStringLiteral("Unknown filter"));
    }
    const QString search = request.param("search").value_or(QString()).trimmed();
    QList<Record> found;
    for (Record &r : s.records.list(caller.id, K::invoice)) {
        // Only the first ten characters are parsed, so a stored date followed by a time, such as
        // "2024-05-03 10:00:00", still counts as 3 May.
        const QDate date = QDate::fromString(invoiceDateOf(r.data).left(10), Qt::ISODate);
        // Both ends of the period belong to it. An invoice whose date cannot be read is left out
        // under every filter.
        if (!date.isValid() || date < from || date > to)
            continue;
        // One hit is enough, in the customer's name or in the invoice number, whatever the case.
        if (!search.isEmpty() && !r.data.value("customer_name").toString().contains(search, Qt::CaseInsensitive)
            && !numberOf(r.data).contains(search, Qt::CaseInsensitive))
            continue;
        found.append(std::move(r));
    }
    // Newest first: dates written year first sort correctly as text, and on the same day the
    // higher id comes first, which keeps the order the same from call to call.
    stableSortRecordsBy(
        found, [](const Record &r) { return std::pair(invoiceDateOf(r.data), r.id); },
        [](const auto &a, const auto &b) { return a > b; });
    ListAnswer out(u"invoices");
    for (const Record &r : found)
        writeSummary(r, out.next());
    // The period actually used goes back with the list, since a month or year that would not do
    // was replaced above.
    return out.finish({{"range", QJsonObject{{"from", from.toString(Qt::ISODate)}, {"to", to.toString(Qt::ISODate)}}}});
}

Reply invoiceDetails(Services &s, const ApiRequest &request, const Account &caller)
{
    // The lookup gives either the record or a ready refusal, so `record` has to be tested before
    // it is used.
    const auto found = RecordResources::ownRecord(s, request, caller, QStringLiteral("id"), K::invoice,
                                                  QStringLiteral("Invoice not found"));
    if (!found.record)
        return found.refusal;
    return Reply::json({{"success", true}, {"invoice", invoiceJson(*found.record)}});
}

Reply removeInvoice(Services &s, const ApiRequest &request, const Account &caller)
{
    RecordResources::Deleted answer;
    answer.note = QStringLiteral("Invoice moved to Deleted Data");
    answer.dateKey = QStringLiteral("restore_before");
    answer.dateFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    // The result of the lookup is handed on whole, with its refusal, and is not tested here.
    return RecordResources::softDelete(s, caller,
                                       RecordResources::ownRecord(s, request, caller, QStringLiteral("id"), K::invoice,
                                                                  QStringLiteral("Invoice not found")),
                                       QStringLiteral("Failed to delete invoice"), answer);
}

}  // namespace

namespace InvoiceBook {

// Checks the form from top to bottom and stops at the first problem, so `error` holds one reason.
// Nothing is stored, and the result has no `invoice_number` yet: createInvoice adds it before the
// insert.
std::optional<QJsonObject> make(const Account &owner, const QJsonObject &form, QString *error)
{
    // Gives callers one way out: it records the reason if they passed somewhere to put it, and its
    // empty result becomes the empty optional that make returns.
    const auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return std::nullopt;
    };
    const QString invoiceDate = invoiceText(form, "invoice_date");
    const QString dueDate = invoiceText(form, "due_date");
    const QDate date = QDate::fromString(invoiceDate, Qt::ISODate);
    if (!date.isValid())
        return fail(QStringLiteral("A valid invoice date is required"));
    // The due date is optional. When there is one it may be the invoice date itself, but not an
    // earlier day.
    if (!dueDate.isEmpty()) {
        const QDate due = QDate::fromString(dueDate, Qt::ISODate);
        if (!due.isValid() || due < date)
            return fail(QStringLiteral("The due date cannot be before the invoice date"));
    }
    // The keys are both the form's and the record's, and a refusal names the key as written here,
    // for example "customer_gst is too long". Lengths count after trimming.
    const struct {
        const char *key;
        int max;
    } texts[] = {{"customer_name", 150}, {"customer_email", 150}, {"customer_phone", 30}, {"customer_address", 500},
                 {"customer_gst", 20},   {"notes", 1000},         {"terms", 1000}};
    QJsonObject invoice{{"invoice_date", invoiceDate}, {"due_date", dueDate}};
    for (const auto &t : texts) {
        const QString value = invoiceText(form, t.key);
        if (value.size() > t.max)
            return fail(QStringLiteral("%1 is too long").arg(QString::fromLatin1(t.key)));
        // Every key is stored, also when its text is empty.
        invoice.insert(QLatin1String(t.key), value);
    }
    // Tested on the trimmed value, so a name made of spaces is refused as well.
    if (invoice.value("customer_name").toString().isEmpty())
        return fail(QStringLiteral("Customer name is required"));
    const QJsonArray lines = form.value("items").toArray();
    if (lines.isEmpty() || lines.size() > kMaxLines)
        return fail(QStringLiteral("An invoice has 1 to %1 items").arg(kMaxLines));
    QJsonArray items;
    qint64 subtotal = 0;
    for (const QJsonValue &v : lines) {
        const QJsonObject line = v.toObject();
        const QString description = invoiceText(line, "description");
        // Quantities become whole thousandths and prices whole paise, so that no sum below runs on
        // fractions: 0.333 is 333 and 100.00 is 10000.
        const auto quantity = Amounts::fixed(line.value("quantity"), 3);
        const auto price = Amounts::fixed(line.value("unit_price"), 2);
        if (description.isEmpty() || description.size() > 255)
            return fail(QStringLiteral("Every item needs a description"));
        // A rate of 0 is accepted, for an item given free; a quantity of 0 is not.
        if (!quantity || *quantity <= 0 || !price || *price < 0)
            return fail(QStringLiteral("Every item needs a quantity above 0 and a rate"));
        // The shift of 3 takes the thousandths of the quantity out again: 333 * 10000 / 1000 is
        // 3330 paise. Each line is rounded before it is added, so the subtotal is exactly the sum
        // of the amounts shown on the lines.
        const qint64 amount = mulRound(*quantity, *price, 3);
        subtotal += amount;
        items.append(QJsonObject{{"description", description},
                                 {"quantity", double(*quantity) / 1000.0},
                                 {"unit_price", Amounts::rupees(*price)},
                                 {"amount", Amounts::rupees(amount)}});
    }
    // The discount is pulled into range, not refused: 600 off a subtotal of 500 becomes 500, and a
    // negative or unreadable one becomes 0. The taxable amount therefore cannot fall below 0,
    // which mulRound relies on.
    const qint64 discount = std::clamp<qint64>(Amounts::fixed(form.value("discount_amount"), 2).value_or(0), 0, subtotal);
    const qint64 taxable = subtotal - discount;
    // The rate in hundredths of a percent.
    const qint64 rate = std::clamp<qint64>(Amounts::fixed(form.value("tax_percent"), 2).value_or(0), 0, 10000);
    // A shift of 4 undoes both the percent and its two decimals: 18% is 1800, and on 100000 paise
    // that gives 18000 paise of tax, for a total of 118000.
    const qint64 tax = mulRound(taxable, rate, 4);
    const qint64 total = taxable + tax;
    const qint64 paid = Amounts::fixed(form.value("amount_paid"), 2).value_or(0);
    if (paid < 0)
        return fail(QStringLiteral("The amount paid cannot be negative"));
    // Unlike the discount, a payment that is too high is refused, so a stored balance cannot start
    // below 0.
    if (paid > total)
        return fail(QStringLiteral("Amount paid cannot exceed the invoice total"));
    const QString mode = invoiceText(form, "payment_mode");
    if (!paymentModes().contains(mode))
        return fail(QStringLiteral("Unknown payment mode"));
    invoice.insert("items", items);
    invoice.insert("subtotal", Amounts::rupees(subtotal));
    invoice.insert("discount_amount", Amounts::rupees(discount));
    invoice.insert("tax_percent", double(rate) / 100.0);
    invoice.insert("tax_amount", Amounts::rupees(tax));
    invoice.insert("total_amount", Amounts::rupees(total));
    invoice.insert("amount_paid", Amounts::rupees(paid));
    invoice.insert("payment_status", statusOf(total, paid));
    invoice.insert("payment_mode", mode);
    // The business header is stored by value, so later changes to the account do not alter an
    // invoice already made.
    invoice.insert("institute_name", owner.companyName);
    invoice.insert("institute_address", owner.address);
    invoice.insert("institute_pincode", owner.pincode);
    invoice.insert("institute_phone", owner.phoneNumber);
    invoice.insert("institute_email", owner.email);
    invoice.insert("institute_gst", owner.gstNumber);
    invoice.insert("institute_logo_path", owner.companyImagePath);
    // The day the month overview and the dashboard cards count it on.
    invoice.insert("date", invoiceDate);
    return invoice;
}

QString nextNumber(const RecordStore &records, qint64 ownerId)
{
    // Only the digits at the very end count: "INV-0041" gives 41, and a number that ends in a
    // letter is passed over.
    static const QRegularExpression digits(QStringLiteral("(\\d+)$"));
    qint64 highest = 0;
    // Deleted invoices are included, so one that is restored does not meet its own number on a
    // newer invoice.
    for (const Record &r : records.list(ownerId, K::invoice, RecordStore::Which::All)) {
        const auto m = digits.match(numberOf(r.data));
        if (m.hasMatch())
            highest = std::max(highest, m.captured(1).toLongLong());
    }
    // Four digits is the least width, not a limit: the first invoice is INV-0001, and after
    // INV-9999 comes INV-10000.
    return QStringLiteral("INV-%1").arg(highest + 1, 4, 10, QLatin1Char('0'));
}

}  // namespace InvoiceBook

TESSA_ROUTES(registerInvoiceRoutes)(Router &router, Services &s)
{
    RecordRoutes routes(router, s);
    const auto post = [&](const char *path, auto op) {
        // The handler stays in use after this function has returned, so it holds a copy of `op`,
        // and refers only to `s`, which has to outlive the routes.
        routes.add(RecordRoute::post(QStringLiteral("/institute/") + QString::fromLatin1(path)),
                   [&s, op](const ApiRequest &request, const Account &caller) { return op(s, request, caller); });
    };
    post("create_invoice1", createInvoice);
    post("get_invoices1", listInvoices);
    post("get_invoice_details1", invoiceDetails);
    post("delete_invoice1", removeInvoice);
    routes.install();
    // These two calls arrive as POST but change nothing, so they are marked as reading by hand.
    // The names must match the paths added above.
    for (const char *reading : {"get_invoices1", "get_invoice_details1"})
        router.setReadsOnly(HttpMethod::Post, QStringLiteral("/institute/") + QLatin1String(reading));
}

TESSA_BIN_TABS(addInvoiceBinTabs)
{
    DeletedData::Tab t = DeletedData::tab(RecordKinds::invoice, "list_invoices", "invoices", "restore_invoice", "invoice_id",
                                          {{"invoice_number", "number"}, {"invoice_date", "date"}});
    // An invoice's balance and its count of lines, as its own list gives them.
    t.fill = [](const RecordStore &, qint64, QJsonObject &o) {
        // Amounts are taken as paise here as well, an unreadable one as 0, so the balance agrees
        // with the one in writeSummary.
        const qint64 total = Amounts::paise(o.value("total_amount")).value_or(0);
        const qint64 paid = Amounts::paise(o.value("amount_paid")).value_or(0);
        // Only a missing key is filled in; a value the record already has is left alone.
        DeletedData::putIfMissing(o, "balance_due", Amounts::rupees(total - paid));
        DeletedData::putIfMissing(o, "item_count", int(o.value("items").toArray().size()));
    };
    DeletedData::addTab(BusinessCategories::gym, 20, t);
    DeletedData::addTab(BusinessCategories::library, 80, t);
    DeletedData::addTab(BusinessCategories::institute, 80, t);
}

// The search is sent empty and the filter as `month`, so this asks listInvoices for the whole
// current month.
TESSA_SERVED_KIND(RecordKinds::invoice,
                   {ServedKinds::everyBusiness(), "/institute/get_invoices1",
                   Json, ServedKinds::thisMonth({{"filter", "month"}, {"search", ""}}),
                   "invoices"});

}  // namespace tessa::backend
