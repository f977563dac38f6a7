// The month overview of the four dashboards: income, expenses and the net
// result of one calendar month, added up from the caller's own records.

#include "handlers/services.h"
#include "http/router.h"
#include "store/finance_kinds.h"
#include "store/record_store.h"

#include <QJsonObject>
#include <QRegularExpression>

#include <cmath>

namespace tessa::backend {

namespace {

// An amount in paise: numbers and decimal text, rounded half away from zero.
qint64 paiseOfValue(const QJsonValue &value)
{
    double rupees = 0;
    if (value.isDouble()) {
        rupees = value.toDouble();
    } else if (value.isString()) {
        bool ok = false;
        rupees = value.toString().trimmed().toDouble(&ok);
        if (!ok)
            return 0;
    }
    if (!std::isfinite(rupees))
        return 0;
    // The nudge keeps 1.005 from becoming 100.4999... paise.
    return std::llround(rupees * 100 + (rupees >= 0 ? 1e-7 : -1e-7));
}

qint64 overviewMonthTotal(const Services &s, qint64 ownerId, const QString &kind, const QString &monthPrefix)
{
    qint64 total = 0;
    for (const Record &record : s.records.list(ownerId, kind)) {
        if (record.data.value(QStringLiteral("date")).toString().startsWith(monthPrefix))
            total += paiseOfValue(record.data.value(QStringLiteral("amount")));
    }
    return total;
}

double overviewRupees(qint64 paise)
{
    return double(paise) / 100.0;
}

struct MonthSums {
    qint64 receipts = 0, sales = 0, bills = 0, invoices = 0, expenses = 0, salaries = 0;
};

// "yyyy-MM" of the `month` and `year` fields, or nothing when they are not a real month.
std::optional<QString> monthPrefix(const ApiRequest &request)
{
    static const QRegularExpression monthPattern(QStringLiteral("^(0?[1-9]|1[0-2])$"));
    static const QRegularExpression yearPattern(QStringLiteral("^\\d{4}$"));
    const QString month = request.param(QStringLiteral("month")).value_or(QString()).trimmed();
    const QString year = request.param(QStringLiteral("year")).value_or(QString()).trimmed();
    if (!monthPattern.match(month).hasMatch() || !yearPattern.match(year).hasMatch())
        return std::nullopt;
    return QStringLiteral("%1-%2").arg(year).arg(month.toInt(), 2, 10, QLatin1Char('0'));
}

enum class Vertical { Gym, Hotel, Institute, Library };

Reply overview(Services &s, const ApiRequest &request, const Account &caller, Vertical vertical)
{
    const std::optional<QString> prefix = monthPrefix(request);
    if (!prefix)
        return Reply::failure(400, QStringLiteral("Invalid month or year"));
    MonthSums m;
    m.receipts = overviewMonthTotal(s, caller.id, FinanceKinds::feeReceipt, *prefix);
    m.sales = overviewMonthTotal(s, caller.id, FinanceKinds::sale, *prefix);
    m.bills = overviewMonthTotal(s, caller.id, FinanceKinds::hotelBill, *prefix);
    m.invoices = overviewMonthTotal(s, caller.id, FinanceKinds::invoice, *prefix);
    m.expenses = overviewMonthTotal(s, caller.id, FinanceKinds::expense, *prefix);
    m.salaries = overviewMonthTotal(s, caller.id, FinanceKinds::salaryPayment, *prefix);
    const qint64 allExpenses = m.expenses + m.salaries;

    switch (vertical) {
    case Vertical::Gym: {
        const qint64 income = m.receipts + m.sales;
        return Reply::json({{"success", true},
                            {"data", QJsonObject{{"total_income", overviewRupees(income)},
                                                 {"total_expenses", overviewRupees(allExpenses)},
                                                 {"profit_loss", overviewRupees(income - allExpenses)},
                                                 {"total_receipts", overviewRupees(m.receipts)},
                                                 {"total_sales", overviewRupees(m.sales)}}}});
    }
    case Vertical::Hotel: {
        // Guest bills count among the hotel's receipts.
        const qint64 receipts = m.receipts + m.bills;
        const qint64 income = receipts + m.sales;
        return Reply::json({{"success", true},
                            {"totals", QJsonObject{{"income", overviewRupees(income)},
                                                   {"expenses", overviewRupees(allExpenses)},
                                                   {"profit_loss", overviewRupees(income - allExpenses)},
                                                   {"receipts", overviewRupees(receipts)},
                                                   {"sales", overviewRupees(m.sales)}}}});
    }
    case Vertical::Institute: {
        const qint64 income = m.receipts + m.invoices;
        return Reply::json({{"success", true},
                            {"total_income", overviewRupees(income)},
                            {"total_expenses", overviewRupees(allExpenses)},
                            {"profit_loss", overviewRupees(income - allExpenses)},
                            {"total_receipts", overviewRupees(m.receipts)},
                            {"total_invoices", overviewRupees(m.invoices)}});
    }
    case Vertical::Library: {
        const qint64 income = m.receipts + m.sales;
        return Reply::json({{"success", true},
                            {"total_income", overviewRupees(income)},
                            {"total_expense_all", overviewRupees(allExpenses)},
                            {"total_expenses", overviewRupees(m.expenses)},
                            {"total_salaries", overviewRupees(m.salaries)},
                            {"profit_loss", overviewRupees(income - allExpenses)}});
    }
    }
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
        const Vertical v = vertical;
        router.addBusiness(HttpMethod::Post, path, [&services, v](const ApiRequest &request, const Account &caller) {
            return overview(services, request, caller, v);
        });
    }
}

}  // namespace tessa::backend
