// The profit and loss calls of the four kinds: one month's income and
// outgoings with the rows behind them, all read from the caller's own
// receipts, bills, invoices, sales, book returns, expenses and salaries.
// Income counts what was paid: a receipt's or a bill's amount and the paid
// part of an invoice (an unpaid invoice is no income). Each section's total
// is the sum of the amounts its rows show: the gym's and the institute's
// invoice rows show the paid part, the library's the billed total; the gym's and the hotel's
// income is their receipts and sales, as their dashboards word it. Salaries are outgoings of the
// day they were paid, listed beside the expense entries, so the rows of a
// section add up to its total.
//
// The gym's, library's and hotel's calls also give their dashboards the
// month's figures: to a session that has not given the page-security
// password lately they answer those figures only, with `page_locked`.

#include "handlers/services.h"
#include "http/router.h"
#include "security/page_locks.h"
#include "store/account_store.h"
#include "store/amounts.h"
#include "store/record_kinds.h"
#include "store/record_shapes.h"
#include "handlers/expense_shape.h"
#include "store/record_store.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>

namespace tessa::backend {

namespace {

namespace K = RecordKinds;

std::optional<QDate> profitLossMonth(const ApiRequest &request)
{
    static const QRegularExpression monthPattern(QStringLiteral("^(0?[1-9]|1[0-2])$"));
    static const QRegularExpression yearPattern(QStringLiteral("^\\d{4}$"));
    const QString month = request.param(QStringLiteral("month")).value_or(QString()).trimmed();
    const QString year = request.param(QStringLiteral("year")).value_or(QString()).trimmed();
    if (!monthPattern.match(month).hasMatch() || !yearPattern.match(year).hasMatch())
        return std::nullopt;
    return QDate(year.toInt(), month.toInt(), 1);
}

bool dayInMonth(const QDate &day, const QDate &month)
{
    return day.isValid() && day.year() == month.year() && day.month() == month.month();
}

// Read from a record's stored text (a month of 100,000 records is not
// parsed whole) or from an object.
qint64 paiseAt(const RecordData &d, const QString &key)
{
    return Amounts::paise(d.value(key)).value_or(0);
}

QString textAt(const RecordData &d, std::initializer_list<const char *> keys)
{
    for (const char *key : keys) {
        const QString v = d.value(QLatin1String(key)).toString().trimmed();
        if (!v.isEmpty())
            return v;
    }
    return {};
}

// The day a record counts on, as yyyy-MM-dd.
QString isoDay(const RecordShape &shape, const RecordData &d)
{
    const QDate day = shape.dayOf(d);
    return day.isValid() ? day.toString(Qt::ISODate) : QString();
}

// One month of the caller's money, in paise, with its rows as the calls
// name their keys (rows carry rupees).
struct MonthBook {
    qint64 receipts = 0, bills = 0, sales = 0, invoices = 0, invoicesPaid = 0;
    qint64 fines = 0, rent = 0, expenses = 0, salaries = 0;
    QJsonArray receiptRows, billRows, saleRows, invoiceRows, returnRows, expenseRows, salaryRows;
};

// `withRows` false: the figures alone, for a page whose rows stay locked.
MonthBook readMonth(const Services &s, qint64 owner, const QDate &month, bool withRows)
{
    namespace Shapes = RecordShapes;
    const auto inMonth = [&](const RecordShape &shape) {
        return s.records.listInMonth(owner, shape.kind, shape.dateKey, month.year(), month.month());
    };
    MonthBook b;
    for (const Record &r : inMonth(Shapes::feeReceipt())) {
        const RecordData &d = r.data;
        if (!dayInMonth(Shapes::feeReceipt().dayOf(d), month))
            continue;
        const qint64 paid = paiseAt(d, Shapes::feeReceipt().amountKey);
        b.receipts += paid;
        if (!withRows)
            continue;
        const QString name = textAt(d, {"member_name", "student_name", "title"});
        b.receiptRows.append(QJsonObject{{"member_name", name},
                                         {"student_name", name},
                                         {"trainer", textAt(d, {"trainer"})},
                                         {"membership_type", textAt(d, {"membership_type", "fee_type"})},
                                         {"course_name", textAt(d, {"course_name"})},
                                         {"receipt_date", isoDay(Shapes::feeReceipt(), d)},
                                         {"amount_paid", Amounts::rupees(paid)}});
    }
    for (const Record &r : inMonth(Shapes::hotelBill())) {
        const RecordData &d = r.data;
        if (!dayInMonth(Shapes::hotelBill().dayOf(d), month))
            continue;
        const qint64 paid = paiseAt(d, Shapes::hotelBill().amountKey);
        b.bills += paid;
        if (!withRows)
            continue;
        b.billRows.append(QJsonObject{{"guest_name", textAt(d, {"guest_name"})},
                                      {"room_number", textAt(d, {"room_number"})},
                                      {"receipt_date", isoDay(Shapes::hotelBill(), d)},
                                      {"amount_paid", Amounts::rupees(paid)}});
    }
    for (const Record &r : inMonth(Shapes::sale())) {
        const RecordData &d = r.data;
        if (!dayInMonth(Shapes::sale().dayOf(d), month))
            continue;
        const qint64 total = paiseAt(d, Shapes::sale().amountKey);
        b.sales += total;
        if (!withRows)
            continue;
        QJsonArray items;
        for (const QJsonValue &v : d.value("items").toArray()) {
            const QJsonObject item = v.toObject();
            items.append(QJsonObject{{"product_name", textAt(item, {"product_name", "name"})},
                                     {"quantity", item.value("quantity")},
                                     {"unit_price", Amounts::rupees(paiseAt(item, QStringLiteral("unit_price")))}});
        }
        b.saleRows.append(QJsonObject{{"customer_name", textAt(d, {"customer_name"})},
                                      {"customer_phone", textAt(d, {"customer_phone"})},
                                      {"sale_date", isoDay(Shapes::sale(), d)},
                                      {"grand_total", Amounts::rupees(total)},
                                      {"payment_method", textAt(d, {"payment_method"})},
                                      {"items", items}});
    }
    for (const Record &r : inMonth(Shapes::invoice())) {
        const RecordData &d = r.data;
        if (!dayInMonth(Shapes::invoice().dayOf(d), month))
            continue;
        const qint64 billed = paiseAt(d, Shapes::invoice().amountKey);
        // An invoice stored without its paid amount is unpaid, as the invoice
        // list reads it, unless its status says it was paid.
        const QString stored = textAt(d, {"payment_status"});
        const qint64 paid = d.contains("amount_paid")       ? paiseAt(d, QStringLiteral("amount_paid"))
                            : stored == QLatin1String("paid") ? billed
                                                              : 0;
        b.invoices += billed;
        b.invoicesPaid += paid;
        if (!withRows)
            continue;
        QString status = stored;
        if (status.isEmpty())
            status = paid >= billed ? QStringLiteral("paid") : paid > 0 ? QStringLiteral("partial") : QStringLiteral("unpaid");
        b.invoiceRows.append(QJsonObject{{"invoice_number", textAt(d, {"invoice_number", "number"})},
                                         {"customer_name", textAt(d, {"customer_name"})},
                                         {"payment_status", status},
                                         {"invoice_date", isoDay(Shapes::invoice(), d)},
                                         {"amount_paid", Amounts::rupees(paid)},
                                         {"total_amount", Amounts::rupees(billed)}});
    }
    for (const Record &r : s.records.listInMonth(owner, K::bookIssue, QStringLiteral("return_date"), month.year(), month.month())) {
        const RecordData &d = r.data;
        if (d.value("status").toString() != QLatin1String("returned")
            || !dayInMonth(QDate::fromString(d.value("return_date").toString(), Qt::ISODate), month))
            continue;
        const qint64 fine = paiseAt(d, QStringLiteral("fine_amount"));
        const qint64 rent = paiseAt(d, QStringLiteral("rent_amount"));
        b.fines += fine;
        b.rent += rent;
        if (!withRows)
            continue;
        b.returnRows.append(QJsonObject{{"member_name", textAt(d, {"member_name"})},
                                        {"book_title", textAt(d, {"book_title"})},
                                        {"return_date", d.value("return_date").toString()},
                                        {"fine_amount", Amounts::rupees(fine)},
                                        {"rent_amount", Amounts::rupees(rent)}});
    }
    for (const Record &r : inMonth(Shapes::expense())) {
        const RecordData &d = r.data;
        if (!dayInMonth(Shapes::expense().dayOf(d), month))
            continue;
        const qint64 total = paiseAt(d, Shapes::expense().amountKey);
        b.expenses += total;
        if (!withRows)
            continue;
        b.expenseRows.append(QJsonObject{{"expense_type", textAt(d, {"expense_type"})},
                                         {"payee_name", textAt(d, {"payee_name"})},
                                         {"table", "expenses"},
                                         {"payment_date", isoDay(Shapes::expense(), d)},
                                         {"total_amount", Amounts::rupees(total)}});
    }
    for (const Record &r : inMonth(Shapes::salary())) {
        const RecordData &d = r.data;
        if (!dayInMonth(Shapes::salary().dayOf(d), month))
            continue;
        const qint64 net = paiseAt(d, Shapes::salary().amountKey);
        b.salaries += net;
        if (!withRows)
            continue;
        b.salaryRows.append(QJsonObject{{"employee_name", textAt(d, {"employee_name"})},
                                        {"employee_position", textAt(d, {"employee_position"})},
                                        {"created_date", isoDay(Shapes::salary(), d)},
                                        {"net_salary", Amounts::rupees(net)},
                                        {"period_start", textAt(d, {"period_start"})},
                                        {"period_end", textAt(d, {"period_end"})},
                                        {"basic_pay", Amounts::rupees(paiseAt(d, QStringLiteral("basic_pay")))},
                                        {"overtime_pay", Amounts::rupees(paiseAt(d, QStringLiteral("overtime_pay")))},
                                        {"bonus", Amounts::rupees(paiseAt(d, QStringLiteral("bonus")))},
                                        {"deductions", Amounts::rupees(paiseAt(d, QStringLiteral("deductions")))}});
    }
    return b;
}

// The expense rows with the month's salaries among them, as the pages that
// list both in one section read them.
QJsonArray expensesWithSalaries(const MonthBook &b)
{
    QJsonArray rows = b.expenseRows;
    for (const QJsonValue &v : b.salaryRows) {
        const QJsonObject s = v.toObject();
        rows.append(QJsonObject{{"expense_type", "Salary"},
                                {"payee_name", s.value("employee_name")},
                                {"table", "employee_salary_records"},
                                {"period_start", s.value("period_start")},
                                {"period_end", s.value("period_end")},
                                {"payment_date", s.value("created_date")},
                                {"total_amount", s.value("net_salary")}});
    }
    return rows;
}

QJsonObject gymAnswer(const MonthBook &b)
{
    const auto r = &Amounts::rupees;
    // The gym's income is its receipts and sales, as its dashboard words it;
    // invoices stand beside them on the page.
    const qint64 income = b.receipts + b.sales;
    const qint64 out = b.expenses + b.salaries;
    return {{"success", true},
            {"data", QJsonObject{{"total_income", r(income)},
                                 {"total_receipts", r(b.receipts)},
                                 {"total_sales", r(b.sales)},
                                 {"total_invoices", r(b.invoicesPaid)},
                                 {"total_expenses", r(out)},
                                 {"profit_loss", r(income - out)},
                                 {"receipts", b.receiptRows},
                                 {"sales_data", b.saleRows},
                                 {"invoices", b.invoiceRows},
                                 {"expenses", expensesWithSalaries(b)}}}};
}

QJsonObject instituteAnswer(const MonthBook &b, const Account &caller)
{
    const auto r = &Amounts::rupees;
    const qint64 income = b.receipts + b.invoicesPaid;
    const qint64 out = b.expenses + b.salaries;
    return {{"success", true},
            {"total_receipts", r(b.receipts)},
            {"total_invoices", r(b.invoicesPaid)},
            {"total_expenses", r(out)},
            {"profit_loss", r(income - out)},
            {"receipts", b.receiptRows},
            {"invoices", b.invoiceRows},
            {"expenses", expensesWithSalaries(b)},
            {"user_email", caller.email}};
}

QJsonObject libraryAnswer(const MonthBook &b, const Account &caller)
{
    const auto r = &Amounts::rupees;
    // Its invoices section lists what was billed; its income takes what was paid.
    const qint64 income = b.receipts + b.fines + b.rent + b.sales + b.invoicesPaid;
    const qint64 out = b.expenses + b.salaries;
    return {{"success", true},
            {"total_receipts", r(b.receipts)},
            {"total_fines", r(b.fines)},
            {"total_rent", r(b.rent)},
            {"total_sales", r(b.sales)},
            {"total_invoice_amount", r(b.invoices)},
            {"total_income", r(income)},
            {"total_expenses", r(b.expenses)},
            {"total_salaries", r(b.salaries)},
            {"total_expense_all", r(out)},
            {"profit_loss", r(income - out)},
            {"receipts", b.receiptRows},
            {"book_returns", b.returnRows},
            {"sales", b.saleRows},
            {"invoices", b.invoiceRows},
            {"expenses", b.expenseRows},
            {"salaries", b.salaryRows},
            {"user_email", caller.email}};
}

QJsonObject hotelAnswer(const MonthBook &b)
{
    const auto r = &Amounts::rupees;
    // Guest bills and any fee receipts are the hotel's receipts.
    const qint64 receipts = b.receipts + b.bills;
    const qint64 income = receipts + b.sales;
    const qint64 out = b.expenses + b.salaries;
    QJsonArray receiptRows = b.billRows;
    for (const QJsonValue &v : b.receiptRows) {
        const QJsonObject row = v.toObject();
        receiptRows.append(QJsonObject{{"guest_name", row.value("member_name")},
                                       {"room_number", QJsonValue::Null},
                                       {"receipt_date", row.value("receipt_date")},
                                       {"amount_paid", row.value("amount_paid")}});
    }
    return {{"success", true},
            {"totals", QJsonObject{{"income", r(income)},
                                   {"receipts", r(receipts)},
                                   {"sales", r(b.sales)},
                                   {"expenses", r(out)},
                                   {"profit_loss", r(income - out)}}},
            {"receipts", receiptRows},
            {"sales", b.saleRows},
            {"expenses", expensesWithSalaries(b)}};
}

// The institute dashboard's month overview: the figures of its profit and
// loss page, with the income they add up to.
QJsonObject instituteSummary(const MonthBook &b)
{
    const auto r = &Amounts::rupees;
    const qint64 income = b.receipts + b.invoicesPaid;
    const qint64 out = b.expenses + b.salaries;
    return {{"success", true},
            {"total_income", r(income)},
            {"total_expenses", r(out)},
            {"profit_loss", r(income - out)},
            {"total_receipts", r(b.receipts)},
            {"total_invoices", r(b.invoicesPaid)}};
}

enum class ProfitLossKind { Gym, Institute, Library, Hotel, InstituteSummary };

// The month's figures without the rows behind them, for a session that has
// not opened the guarded page: what the dashboards read stays.
QJsonObject figuresOnly(QJsonObject answer)
{
    QJsonObject data = answer.value("data").toObject();
    for (const char *list : {"receipts", "sales_data", "invoices", "expenses", "sales", "book_returns", "salaries"}) {
        if (answer.contains(QLatin1String(list)))
            answer.insert(QLatin1String(list), QJsonArray());
        if (data.contains(QLatin1String(list)))
            data.insert(QLatin1String(list), QJsonArray());
    }
    if (answer.contains("data"))
        answer.insert("data", data);
    answer.insert("page_locked", true);
    answer.insert("screen_type", PageLocks::screenTypeOf(PageLocks::Page::ProfitLoss));
    return answer;
}

Reply profitLoss(Services &s, const ApiRequest &request, const Account &caller, ProfitLossKind kind)
{
    const std::optional<QDate> month = profitLossMonth(request);
    if (!month)
        return Reply::failure(400, QStringLiteral("Invalid month or year"));
    const bool opens = kind != ProfitLossKind::InstituteSummary && s.pageLocks.opens(request, caller);
    const MonthBook book = readMonth(s, caller.id, *month, opens);
    QJsonObject answer;
    switch (kind) {
    case ProfitLossKind::Gym: answer = gymAnswer(book); break;
    case ProfitLossKind::Institute: answer = instituteAnswer(book, caller); break;
    case ProfitLossKind::Library: answer = libraryAnswer(book, caller); break;
    case ProfitLossKind::Hotel: answer = hotelAnswer(book); break;
    case ProfitLossKind::InstituteSummary: return Reply::json(instituteSummary(book));
    }
    if (!opens)
        answer = figuresOnly(answer);
    return Reply::json(answer);
}

}  // namespace

TESSA_ROUTES(registerProfitLossRoutes)(Router &router, Services &services)
{
    const QList<QPair<QString, ProfitLossKind>> paths{
        {QStringLiteral("/institute/gym_profitloss_api1"), ProfitLossKind::Gym},
        {QStringLiteral("/institute/get_profitloss_data1"), ProfitLossKind::Institute},
        {QStringLiteral("/institute/library_profit_loss_api1"), ProfitLossKind::Library},
        {QStringLiteral("/institute/hotel_profit_loss_mobile1"), ProfitLossKind::Hotel},
        {QStringLiteral("/institute/get_profitloss_summary"), ProfitLossKind::InstituteSummary},
    };
    for (const auto &[path, kind] : paths) {
        const ProfitLossKind k = kind;
        router.addBusiness(HttpMethod::Post, path, [&services, k](const ApiRequest &request, const Account &caller) {
            return profitLoss(services, request, caller, k);
        });
        router.setReadsOnly(HttpMethod::Post, path); // a month's figures, read beside the dashboard's cards
    }
}

}  // namespace tessa::backend
