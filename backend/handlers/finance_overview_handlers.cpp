// The month overview of the four dashboards: income, expenses and the net
// result of one calendar month, added up from the caller's own records.

#include "handlers/services.h"
#include "http/router.h"
#include "store/amounts.h"
#include "store/record_shapes.h"

#include <QJsonObject>
#include <QRegularExpression>

namespace tessa::backend {

namespace {

// Registers one POST route per dashboard, each bound to its Vertical, and serves them all through
// overview(). The request's month is checked first, then six kinds of record are summed for the
// caller into this struct, and the vertical decides which sums count as income and how the reply
// is laid out. Expenses are records of expense plus salaries in all four. Sums stay whole paise
// until Amounts::rupees writes them, so adding and subtracting bring no rounding.
struct MonthSums {
    qint64 receipts = 0, sales = 0, bills = 0, invoices = 0, expenses = 0, salaries = 0;
};

// The `month` and `year` fields, or nothing when they are not a real month.
std::optional<QDate> overviewMonth(const ApiRequest &request)
{
    // Takes "3" and "03" but not "0", "13" or "+3"; the year needs exactly four digits. Static, so
    // the patterns are built once.
    static const QRegularExpression monthPattern(QStringLiteral("^(0?[1-9]|1[0-2])$"));
    static const QRegularExpression yearPattern(QStringLiteral("^\\d{4}$"));
    // A missing field turns into empty text and fails the pattern, so absent and malformed values
    // get the same answer.
    const QString month = request.param(QStringLiteral("month")).value_or(QString()).trimmed();
    const QString year = request.param(QStringLiteral("year")).value_or(QString()).trimmed();
    if (!monthPattern.match(month).hasMatch() || !yearPattern.match(year).hasMatch())
        return std::nullopt;
    // The first day stands for the whole month; overview() reads just its year and month. Both
    // texts are digits by now, so toInt needs no check.
    return QDate(year.toInt(), month.toInt(), 1);
}

// Picks the income rule and reply layout in overview(). A new value needs a case there and a path
// in the table below.
enum class Vertical { Gym, Hotel, Institute, Library };

Reply overview(Services &s, const ApiRequest &request, const Account &caller, Vertical vertical)
{
    const std::optional<QDate> month = overviewMonth(request);
    if (!month)
        return Reply::failure(400, QStringLiteral("Invalid month or year"));
    const auto sum = [&](const RecordShape &shape) {
        return sumOfMonth(s.records, caller.id, shape, month->year(), month->month()).paise;
    };
    // All six sums are taken for each vertical, though no reply uses them all: the gym's leaves
    // out hotel bills and invoices.
    MonthSums m;
    m.receipts = sum(RecordShapes::feeReceipt());
    m.sales = sum(RecordShapes::sale());
    m.bills = sum(RecordShapes::hotelBill());
    m.invoices = sum(RecordShapes::invoice());
    m.expenses = sum(RecordShapes::expense());
    m.salaries = sum(RecordShapes::salary());
    // Income of 500000 paise against 300000 of expenses and 250000 of salaries gives a profit_loss
    // of -50000 paise: a loss is a negative amount.
    const qint64 allExpenses = m.expenses + m.salaries;

    switch (vertical) {
    // The figures are nested under `data`, and sales count as income beside receipts.
    case Vertical::Gym: {
        const qint64 income = m.receipts + m.sales;
        return Reply::json({{"success", true},
                            {"data", QJsonObject{{"total_income", Amounts::rupees(income)},
                                                 {"total_expenses", Amounts::rupees(allExpenses)},
                                                 {"profit_loss", Amounts::rupees(income - allExpenses)},
                                                 {"total_receipts", Amounts::rupees(m.receipts)},
                                                 {"total_sales", Amounts::rupees(m.sales)}}}});
    }
    // Nested under `totals`, with keys that lack the `total_` prefix.
    case Vertical::Hotel: {
        // Guest bills count among the hotel's receipts.
        const qint64 receipts = m.receipts + m.bills;
        const qint64 income = receipts + m.sales;
        return Reply::json({{"success", true},
                            {"totals", QJsonObject{{"income", Amounts::rupees(income)},
                                                   {"expenses", Amounts::rupees(allExpenses)},
                                                   {"profit_loss", Amounts::rupees(income - allExpenses)},
                                                   {"receipts", Amounts::rupees(receipts)},
                                                   {"sales", Amounts::rupees(m.sales)}}}});
    }
    // Flat reply. Invoices take the place of sales as the second income; the sales sum is not
    // reported here.
    case Vertical::Institute: {
        const qint64 income = m.receipts + m.invoices;
        return Reply::json({{"success", true},
                            {"total_income", Amounts::rupees(income)},
                            {"total_expenses", Amounts::rupees(allExpenses)},
                            {"profit_loss", Amounts::rupees(income - allExpenses)},
                            {"total_receipts", Amounts::rupees(m.receipts)},
                            {"total_invoices", Amounts::rupees(m.invoices)}});
    }
    // `total_expenses` leaves salaries out here, while the same key includes them for the gym and
    // the institute. The full figure is `total_expense_all`, the one profit_loss is based on.
    case Vertical::Library: {
        const qint64 income = m.receipts + m.sales;
        return Reply::json({{"success", true},
                            {"total_income", Amounts::rupees(income)},
                            {"total_expense_all", Amounts::rupees(allExpenses)},
                            {"total_expenses", Amounts::rupees(m.expenses)},
                            {"total_salaries", Amounts::rupees(m.salaries)},
                            {"profit_loss", Amounts::rupees(income - allExpenses)}});
    }
    }
    // Reached only by a value outside the cases above; it also gives the function a result on that
    // path.
    return Reply::failure(500, QStringLiteral("Unknown overview"));
}

}  // namespace

void registerFinanceOverviewRoutes(Router &router, Services &services)
{
    const QList<QPair<QString, Vertical>> paths{
        {QStringLiteral("/institute/gym_profitloss_api1"), Vertical::Gym},
        {QStringLiteral("/institute/hotel_profit_loss_mobile1"), Vertical::Hotel},
        {QStringLiteral("/institute/get_profitloss_summary"), Vertical::Institute},
        {QStringLiteral("/institute/library_profit_loss_api1"), Vertical::Library},
    };
    for (const auto &[path, vertical] : paths) {
        // A plain copy, because a structured binding cannot be captured by a lambda before C++20.
        // Captured by value, it outlives the loop and the table; the services are captured by
        // reference and must outlive the router.
        const Vertical v = vertical;
        router.addBusiness(HttpMethod::Post, path, [&services, v](const ApiRequest &request, const Account &caller) {
            return overview(services, request, caller, v);
        });
    }
}

}  // namespace tessa::backend
