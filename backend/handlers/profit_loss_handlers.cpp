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

#include "handlers/receipt_resource.h"
#include "handlers/services.h"
#include "http/reply.h"
#include "http/router.h"
#include "security/page_locks.h"
#include "store/account_store.h"
#include "store/amounts.h"
#include "store/record_kinds.h"
#include "store/record_shapes.h"
#include "handlers/expense_shape.h"
#include "store/record_store.h"

#include <QJsonObject>
#include <QRegularExpression>
#include <QVarLengthArray>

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

// What a row says, read from the value's stored text: a text trimmed
// (anything else reads as an empty one), an amount in paise (none: 0), a day.
QString storedText(QByteArrayView stored)
{
    return RecordData::valueOf(stored).toString().trimmed();
}

qint64 storedPaise(QByteArrayView stored)
{
    return Amounts::paise(RecordData::valueOf(stored)).value_or(0);
}

// The first of the texts that is not empty, as JSON text at the end of `out`.
void appendFirstText(QByteArray &out, std::initializer_list<QByteArrayView> stored)
{
    for (const QByteArrayView text : stored) {
        // A plain stored text (no escapes, nothing to trim at its ends) is written as it is.
        if (text.size() > 2 && text.front() == '"' && text.back() == '"' && !text.contains('\\')) {
            const auto plainEnd = [](char c) { return uchar(c) > 0x20 && uchar(c) < 0x80; };
            if (plainEnd(text[1]) && plainEnd(text[text.size() - 2])) {
                out += text;
                return;
            }
        }
        const QString v = storedText(text);
        if (!v.isEmpty()) {
            appendJsonString(out, v);
            return;
        }
    }
    out += "\"\"";
}

void appendRupees(QByteArray &out, qint64 paise)
{
    appendJsonValue(out, Amounts::rupees(paise));
}

// The day as yyyy-MM-dd (JSON text), or "" when it is none.
void appendDay(QByteArray &out, const QDate &day)
{
    if (day.isValid())
        appendJsonString(out, day.toString(Qt::ISODate));
    else
        out += "\"\"";
}

// One section's rows, written as JSON text as the records are read.
class Rows {
public:
    // The text to write the next row at the end of.
    QByteArray &next()
    {
        if (m_count++ > 0)
            m_text += ',';
        return m_text;
    }
    // The rows of some sections one after the other, as a JSON list.
    static QByteArray list(std::initializer_list<const Rows *> sections)
    {
        QByteArray out("[");
        bool any = false;
        for (const Rows *rows : sections) {
            if (rows->m_count == 0)
                continue;
            if (any)
                out += ',';
            out += rows->m_text;
            any = true;
        }
        out += ']';
        return out;
    }

private:
    QByteArray m_text;
    qsizetype m_count = 0;
};

// A row's members: its keys named once, its values' texts written into one
// buffer; the row then written by key, as Qt writes an object.
class RowValues {
public:
    explicit RowValues(const RowKeys &keys)
        : m_keys(keys)
        , m_ends(keys.size())
    {
    }
    // The text to write the value of the i-th key at the end of (each key
    // once, in their order; one left unwritten is left out of the row).
    QByteArray &at(qsizetype i)
    {
        endBefore(i);
        return m_text;
    }
    void writeTo(QByteArray &out)
    {
        endBefore(m_keys.size());
        QVarLengthArray<QByteArrayView, 12> values(m_keys.size());
        qsizetype from = 0;
        for (qsizetype i = 0; i < m_keys.size(); ++i) {
            values[i] = QByteArrayView(m_text.constData() + from, m_ends[i] - from);
            from = m_ends[i];
        }
        m_keys.write(out, values.constData());
        m_text.resize(0);
        m_next = 0;
    }

private:
    // Ends the values before the i-th where the next began (one never begun is empty).
    void endBefore(qsizetype i)
    {
        while (m_next < i)
            m_ends[m_next++] = m_text.size();
    }
    const RowKeys &m_keys;
    QByteArray m_text;
    QVarLengthArray<qsizetype, 12> m_ends;
    qsizetype m_next = 0; // the first value not ended yet
};

// What a profit and loss answer holds: its figures and the forms of its rows.
enum class ProfitLossKind { Gym, Institute, Library, Hotel, InstituteSummary };

// One month of the caller's money, in paise, with its rows as the calls
// name their keys (rows carry rupees), written as the records are read.
struct MonthBook {
    qint64 receipts = 0, bills = 0, sales = 0, invoices = 0, invoicesPaid = 0;
    qint64 fines = 0, rent = 0, expenses = 0, salaries = 0;
    // Receipts as the member kinds list them, or (the hotel) as guest bills.
    Rows receiptRows, receiptsAsBills, billRows, saleRows, invoiceRows, returnRows, expenseRows;
    // Salaries as the library lists them, or among the expenses.
    Rows salaryRows, salariesAsExpenses;
};

// `withRows` false: the figures alone, for a page whose rows stay locked.
// Only the kinds the answer counts are read.
MonthBook readMonth(const Services &s, qint64 owner, const QDate &month, ProfitLossKind kind, bool withRows)
{
    namespace Shapes = RecordShapes;
    using PL = ProfitLossKind;
    const bool hotel = kind == PL::Hotel, library = kind == PL::Library;
    const auto inMonth = [&](const RecordShape &shape, const std::function<void(const Record &)> &f) {
        s.records.forEachInMonth(owner, shape.kind, shape.dateKey, month.year(), month.month(), [&](Record &&r) { f(r); });
    };
    const auto keys = [](std::initializer_list<const char *> names) {
        QList<QByteArray> out;
        for (const char *n : names)
            out.append(QByteArray(n));
        return out;
    };
    const auto dayIn = [&month](const QDate &day) { return dayInMonth(day, month) ? day : QDate(); };
    MonthBook b;

    {
        const RecordShape &shape = Shapes::feeReceipt();
        static const QList<QByteArray> read = keys({"date", "amount", "member_name", "student_name", "title", "trainer",
                                                    "membership_type", "fee_type", "course_name"});
        static const RowKeys memberRow({"member_name", "student_name", "trainer", "membership_type", "course_name",
                                        "receipt_date", "amount_paid"});
        static const RowKeys billRow({"guest_name", "room_number", "receipt_date", "amount_paid"});
        RowValues row(hotel ? billRow : memberRow);
        QByteArray name;
        inMonth(shape, [&](const Record &r) {
            const QList<QByteArray> t = r.data.valueTexts(read);
            const QDate day = dayIn(ReceiptResources::dayOfStored(t[0]));
            if (!day.isValid())
                return;
            const qint64 paid = storedPaise(t[1]);
            b.receipts += paid;
            if (!withRows)
                return;
            name.resize(0);
            appendFirstText(name, {t[2], t[3], t[4]});
            if (hotel) {
                row.at(0) += name;
                row.at(1) += "null";
                appendDay(row.at(2), day);
                appendRupees(row.at(3), paid);
                row.writeTo(b.receiptsAsBills.next());
                return;
            }
            row.at(0) += name;
            row.at(1) += name;
            appendFirstText(row.at(2), {t[5]});
            appendFirstText(row.at(3), {t[6], t[7]});
            appendFirstText(row.at(4), {t[8]});
            appendDay(row.at(5), day);
            appendRupees(row.at(6), paid);
            row.writeTo(b.receiptRows.next());
        });
    }
    if (hotel) {
        static const QList<QByteArray> read = keys({"date", "amount", "guest_name", "room_number"});
        static const RowKeys billRow({"guest_name", "room_number", "receipt_date", "amount_paid"});
        RowValues row(billRow);
        inMonth(Shapes::hotelBill(), [&](const Record &r) {
            const QList<QByteArray> t = r.data.valueTexts(read);
            const QDate day = dayIn(ReceiptResources::dayOfStored(t[0]));
            if (!day.isValid())
                return;
            const qint64 paid = storedPaise(t[1]);
            b.bills += paid;
            if (!withRows)
                return;
            appendFirstText(row.at(0), {t[2]});
            appendFirstText(row.at(1), {t[3]});
            appendDay(row.at(2), day);
            appendRupees(row.at(3), paid);
            row.writeTo(b.billRows.next());
        });
    }
    if (kind == PL::Gym || library || hotel) {
        static const QList<QByteArray> read = keys({"sale_date", "grand_total", "items", "customer_name", "customer_phone", "payment_method"});
        static const RowKeys saleRow({"customer_name", "customer_phone", "sale_date", "grand_total", "payment_method", "items"});
        static const RowKeys itemRow({"product_name", "quantity", "unit_price"});
        static const QList<QByteArray> itemRead = keys({"product_name", "name", "quantity", "unit_price"});
        RowValues row(saleRow);
        RowValues item(itemRow);
        inMonth(Shapes::sale(), [&](const Record &r) {
            const QList<QByteArray> t = r.data.valueTexts(read);
            const QDate day = dayIn(ReceiptResources::dayOfStored(t[0]));
            if (!day.isValid())
                return;
            const qint64 total = storedPaise(t[1]);
            b.sales += total;
            if (!withRows)
                return;
            appendFirstText(row.at(0), {t[3]});
            appendFirstText(row.at(1), {t[4]});
            appendDay(row.at(2), day);
            appendRupees(row.at(3), total);
            appendFirstText(row.at(4), {t[5]});
            QByteArray &items = row.at(5);
            items += '[';
            bool first = true;
            forEachElement(t[2], [&](QByteArrayView element) {
                if (!first)
                    items += ',';
                first = false;
                // An entry that is no object reads as an empty one.
                const RecordData d = element.startsWith('{') ? RecordData::fromText(element.toByteArray()) : RecordData();
                const QList<QByteArray> it = d.valueTexts(itemRead);
                appendFirstText(item.at(0), {it[0], it[1]});
                if (!it[2].isEmpty())
                    appendJsonValue(item.at(1), RecordData::valueOf(it[2]));
                appendRupees(item.at(2), storedPaise(it[3]));
                item.writeTo(items);
                return true;
            });
            items += ']';
            row.writeTo(b.saleRows.next());
        });
    }
    {
        static const QList<QByteArray> read = keys({"date", "total_amount", "payment_status", "amount_paid", "invoice_number",
                                                    "number", "customer_name"});
        static const RowKeys invoiceRow({"invoice_number", "customer_name", "payment_status", "invoice_date", "amount_paid",
                                         "total_amount"});
        RowValues row(invoiceRow);
        if (kind != PL::Hotel)
            inMonth(Shapes::invoice(), [&](const Record &r) {
                const QList<QByteArray> t = r.data.valueTexts(read);
                const QDate day = dayIn(ReceiptResources::dayOfStored(t[0]));
                if (!day.isValid())
                    return;
                const qint64 billed = storedPaise(t[1]);
                // An invoice stored without its paid amount is unpaid, as the invoice
                // list reads it, unless its status says it was paid.
                const QString stored = storedText(t[2]);
                const qint64 paid = !t[3].isEmpty() ? storedPaise(t[3]) : stored == QLatin1String("paid") ? billed : 0;
                b.invoices += billed;
                b.invoicesPaid += paid;
                if (!withRows || kind == PL::InstituteSummary)
                    return;
                QString status = stored;
                if (status.isEmpty())
                    status = paid >= billed ? QStringLiteral("paid") : paid > 0 ? QStringLiteral("partial") : QStringLiteral("unpaid");
                appendFirstText(row.at(0), {t[4], t[5]});
                appendFirstText(row.at(1), {t[6]});
                appendJsonString(row.at(2), status);
                appendDay(row.at(3), day);
                appendRupees(row.at(4), paid);
                appendRupees(row.at(5), billed);
                row.writeTo(b.invoiceRows.next());
            });
    }
    if (library) {
        static const QList<QByteArray> read = keys({"status", "return_date", "fine_amount", "rent_amount", "member_name", "book_title"});
        static const RowKeys returnRow({"member_name", "book_title", "return_date", "fine_amount", "rent_amount"});
        RowValues row(returnRow);
        s.records.forEachInMonth(owner, K::bookIssue, QStringLiteral("return_date"), month.year(), month.month(), [&](Record &&r) {
            const QList<QByteArray> t = r.data.valueTexts(read);
            const QString returned = RecordData::valueOf(t[1]).toString();
            if (RecordData::valueOf(t[0]).toString() != QLatin1String("returned")
                || !dayInMonth(QDate::fromString(returned, Qt::ISODate), month))
                return;
            const qint64 fine = storedPaise(t[2]);
            const qint64 rent = storedPaise(t[3]);
            b.fines += fine;
            b.rent += rent;
            if (!withRows)
                return;
            appendFirstText(row.at(0), {t[4]});
            appendFirstText(row.at(1), {t[5]});
            appendJsonString(row.at(2), returned);
            appendRupees(row.at(3), fine);
            appendRupees(row.at(4), rent);
            row.writeTo(b.returnRows.next());
        });
    }
    {
        static const QList<QByteArray> read = keys({"payment_date", "total_amount", "expense_type", "payee_name"});
        static const RowKeys expenseRow({"expense_type", "payee_name", "table", "payment_date", "total_amount"});
        RowValues row(expenseRow);
        inMonth(Shapes::expense(), [&](const Record &r) {
            const QList<QByteArray> t = r.data.valueTexts(read);
            const QDate day = dayIn(ReceiptResources::dayOfStored(t[0]));
            if (!day.isValid())
                return;
            const qint64 total = storedPaise(t[1]);
            b.expenses += total;
            if (!withRows || kind == PL::InstituteSummary)
                return;
            appendFirstText(row.at(0), {t[2]});
            appendFirstText(row.at(1), {t[3]});
            row.at(2) += "\"expenses\"";
            appendDay(row.at(3), day);
            appendRupees(row.at(4), total);
            row.writeTo(b.expenseRows.next());
        });
    }
    {
        const RecordShape &shape = Shapes::salary();
        static const QList<QByteArray> read = keys({"created_at", "net_salary", "employee_name", "employee_position", "period_start",
                                                    "period_end", "basic_pay", "overtime_pay", "bonus", "deductions"});
        static const RowKeys salaryRow({"employee_name", "employee_position", "created_date", "net_salary", "period_start",
                                        "period_end", "basic_pay", "overtime_pay", "bonus", "deductions"});
        // The pages that list both in one section read a salary as an expense.
        static const RowKeys asExpense({"expense_type", "payee_name", "table", "period_start", "period_end", "payment_date",
                                        "total_amount"});
        RowValues row(library ? salaryRow : asExpense);
        inMonth(shape, [&](const Record &r) {
            const QList<QByteArray> t = r.data.valueTexts(read);
            const QDate day = dayIn(ReceiptResources::dayOfStored(t[0]));
            if (!day.isValid())
                return;
            const qint64 net = storedPaise(t[1]);
            b.salaries += net;
            if (!withRows || kind == PL::InstituteSummary)
                return;
            if (!library) {
                row.at(0) += "\"Salary\"";
                appendFirstText(row.at(1), {t[2]});
                row.at(2) += "\"employee_salary_records\"";
                appendFirstText(row.at(3), {t[4]});
                appendFirstText(row.at(4), {t[5]});
                appendDay(row.at(5), day);
                appendRupees(row.at(6), net);
                row.writeTo(b.salariesAsExpenses.next());
                return;
            }
            appendFirstText(row.at(0), {t[2]});
            appendFirstText(row.at(1), {t[3]});
            appendDay(row.at(2), day);
            appendRupees(row.at(3), net);
            appendFirstText(row.at(4), {t[4]});
            appendFirstText(row.at(5), {t[5]});
            for (qsizetype i = 6; i < 10; ++i)
                appendRupees(row.at(i), storedPaise(t[i]));
            row.writeTo(b.salaryRows.next());
        });
    }
    return b;
}

// An object's members written by key, as Qt writes an object.
class Members {
public:
    Members &rupees(QStringView key, qint64 paise)
    {
        m_row.add(key, QJsonValue(Amounts::rupees(paise)));
        return *this;
    }
    Members &json(QStringView key, QByteArrayView text)
    {
        m_row.addJson(key, text);
        return *this;
    }
    Members &value(QStringView key, const QJsonValue &v)
    {
        m_row.add(key, v);
        return *this;
    }
    QByteArray take() { return m_row.take(); }

private:
    JsonRow m_row;
};

// A section's rows as its answer lists them; none while the page is locked.
QByteArray sectionText(bool open, std::initializer_list<const Rows *> sections)
{
    return open ? Rows::list(sections) : QByteArray("[]");
}

QByteArray answerText(const MonthBook &b, ProfitLossKind kind, const Account &caller, bool open)
{
    Members a;
    a.value(u"success", true);
    if (!open && kind != ProfitLossKind::InstituteSummary) {
        // The month's figures without the rows behind them, for a session that
        // has not opened the guarded page: what the dashboards read stays.
        a.value(u"page_locked", true);
        a.value(u"screen_type", PageLocks::screenTypeOf(PageLocks::Page::ProfitLoss));
    }
    const qint64 out = b.expenses + b.salaries;
    switch (kind) {
    case ProfitLossKind::Gym: {
        // The gym's income is its receipts and sales, as its dashboard words it;
        // invoices stand beside them on the page.
        const qint64 income = b.receipts + b.sales;
        Members d;
        d.rupees(u"total_income", income)
            .rupees(u"total_receipts", b.receipts)
            .rupees(u"total_sales", b.sales)
            .rupees(u"total_invoices", b.invoicesPaid)
            .rupees(u"total_expenses", out)
            .rupees(u"profit_loss", income - out)
            .json(u"receipts", sectionText(open, {&b.receiptRows}))
            .json(u"sales_data", sectionText(open, {&b.saleRows}))
            .json(u"invoices", sectionText(open, {&b.invoiceRows}))
            .json(u"expenses", sectionText(open, {&b.expenseRows, &b.salariesAsExpenses}));
        a.json(u"data", d.take());
        break;
    }
    case ProfitLossKind::Institute: {
        const qint64 income = b.receipts + b.invoicesPaid;
        a.rupees(u"total_receipts", b.receipts)
            .rupees(u"total_invoices", b.invoicesPaid)
            .rupees(u"total_expenses", out)
            .rupees(u"profit_loss", income - out)
            .json(u"receipts", sectionText(open, {&b.receiptRows}))
            .json(u"invoices", sectionText(open, {&b.invoiceRows}))
            .json(u"expenses", sectionText(open, {&b.expenseRows, &b.salariesAsExpenses}))
            .value(u"user_email", caller.email);
        break;
    }
    case ProfitLossKind::Library: {
        // Its invoices section lists what was billed; its income takes what was paid.
        const qint64 income = b.receipts + b.fines + b.rent + b.sales + b.invoicesPaid;
        a.rupees(u"total_receipts", b.receipts)
            .rupees(u"total_fines", b.fines)
            .rupees(u"total_rent", b.rent)
            .rupees(u"total_sales", b.sales)
            .rupees(u"total_invoice_amount", b.invoices)
            .rupees(u"total_income", income)
            .rupees(u"total_expenses", b.expenses)
            .rupees(u"total_salaries", b.salaries)
            .rupees(u"total_expense_all", out)
            .rupees(u"profit_loss", income - out)
            .json(u"receipts", sectionText(open, {&b.receiptRows}))
            .json(u"book_returns", sectionText(open, {&b.returnRows}))
            .json(u"sales", sectionText(open, {&b.saleRows}))
            .json(u"invoices", sectionText(open, {&b.invoiceRows}))
            .json(u"expenses", sectionText(open, {&b.expenseRows}))
            .json(u"salaries", sectionText(open, {&b.salaryRows}))
            .value(u"user_email", caller.email);
        break;
    }
    case ProfitLossKind::Hotel: {
        // Guest bills and any fee receipts are the hotel's receipts.
        const qint64 receipts = b.receipts + b.bills;
        const qint64 income = receipts + b.sales;
        Members t;
        t.rupees(u"income", income)
            .rupees(u"receipts", receipts)
            .rupees(u"sales", b.sales)
            .rupees(u"expenses", out)
            .rupees(u"profit_loss", income - out);
        a.json(u"totals", t.take())
            .json(u"receipts", sectionText(open, {&b.billRows, &b.receiptsAsBills}))
            .json(u"sales", sectionText(open, {&b.saleRows}))
            .json(u"expenses", sectionText(open, {&b.expenseRows, &b.salariesAsExpenses}));
        break;
    }
    case ProfitLossKind::InstituteSummary: {
        // The institute dashboard's month overview: the figures of its profit and
        // loss page, with the income they add up to.
        const qint64 income = b.receipts + b.invoicesPaid;
        a.rupees(u"total_income", income)
            .rupees(u"total_expenses", out)
            .rupees(u"profit_loss", income - out)
            .rupees(u"total_receipts", b.receipts)
            .rupees(u"total_invoices", b.invoicesPaid);
        break;
    }
    }
    return a.take();
}

Reply profitLoss(Services &s, const ApiRequest &request, const Account &caller, ProfitLossKind kind)
{
    const std::optional<QDate> month = profitLossMonth(request);
    if (!month)
        return Reply::failure(400, QStringLiteral("Invalid month or year"));
    const bool opens = kind != ProfitLossKind::InstituteSummary && s.pageLocks.opens(request, caller);
    const MonthBook book = readMonth(s, caller.id, *month, kind, opens);
    // Written as its rows are read: 100,000 rows are never objects.
    Reply reply;
    reply.body = answerText(book, kind, caller, opens || kind == ProfitLossKind::InstituteSummary);
    return reply;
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
