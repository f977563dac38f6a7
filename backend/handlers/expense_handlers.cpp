// The general expense call. Each kind of expense is one entry of a table:
// its `expense_type`, the fields it takes and which of them are the amount,
// the date and the title that the month overview adds up. Only the purchase
// of a new product (a book bought for the library) is answered so far;
// other kinds are added as rows of the table.

#include "handlers/record_resource.h"
#include "handlers/services.h"
#include "http/router.h"
#include "store/finance_kinds.h"
#include "store/record_store.h"

#include <QDate>

#include <cmath>

namespace tessa::backend {

namespace {

struct ExpenseKind {
    QString type;        // `expense_type` as sent
    QString flag;        // a field the call also carries ("save_product")
    QStringList fields;  // kept as sent
    QString amountField; // rupees, more than 0
    QString dateField;   // yyyy-MM-dd
    QString titleField;  // what the expense was for
    QStringList required;
    QString choiceField; // one of `choices`
    QStringList choices;
    QString saved;
};

const QList<ExpenseKind> &expenseKinds()
{
    static const QList<ExpenseKind> all{
        {QStringLiteral("new_product"),
         QStringLiteral("save_product"),
         {"property_address_product", "payment_date_product", "pincode_product", "payee_name_product", "product_name",
          "product_quantity", "total_amount_product", "amount_in_words_product", "payment_method_product"},
         QStringLiteral("total_amount_product"),
         QStringLiteral("payment_date_product"),
         QStringLiteral("product_name"),
         {"payee_name_product", "product_name"},
         QStringLiteral("payment_method_product"),
         {"Cash", "Online Payment", "Debit Card", "Net Banking", "Credit Card"},
         QStringLiteral("Product expense created successfully!")},
    };
    return all;
}

Reply expenseRefused(const QString &message)
{
    return Reply::json({{"success", false}, {"message", message}, {"error", message}});
}

Reply processExpense(Services &s, const ApiRequest &request, const Account &caller)
{
    const QString type = request.param(QStringLiteral("expense_type")).value_or(QString());
    const auto kind = std::find_if(expenseKinds().cbegin(), expenseKinds().cend(), [&type](const ExpenseKind &k) { return k.type == type; });
    if (kind == expenseKinds().cend())
        return Reply::failure(400, QStringLiteral("Unknown expense type"));
    const auto sent = [&request](const QString &name) { return request.param(name).value_or(QString()).trimmed(); };
    for (const QString &field : kind->required)
        if (sent(field).isEmpty())
            return expenseRefused(QStringLiteral("%1 is required").arg(field));
    bool ok = false;
    const double total = sent(kind->amountField).toDouble(&ok);
    if (!ok || !std::isfinite(total) || total <= 0 || total > 1e10)
        return expenseRefused(QStringLiteral("Please enter a total amount greater than 0"));
    const QDate day = QDate::fromString(sent(kind->dateField), Qt::ISODate);
    if (!day.isValid())
        return expenseRefused(QStringLiteral("Payment date must be a date (yyyy-MM-dd)"));
    if (!kind->choiceField.isEmpty() && !kind->choices.contains(sent(kind->choiceField)))
        return expenseRefused(QStringLiteral("Please select payment method"));

    QJsonObject data{{"expense_type", kind->type}};
    for (const QString &field : kind->fields)
        data.insert(field, sent(field));
    // What the month overview reads of every expense.
    data.insert("title", sent(kind->titleField));
    data.insert("date", day.toString(Qt::ISODate));
    data.insert("amount", std::round(total * 100.0) / 100.0);
    const std::optional<qint64> id = s.records.insert(caller.id, FinanceKinds::expense, data);
    if (!id)
        return Reply::failure(500, QStringLiteral("Failed to save the expense"));
    return Reply::json({{"success", true}, {"expense_id", *id}, {"message", kind->saved}});
}

}  // namespace

void registerExpenseRoutes(Router &router, Services &s)
{
    RecordRoutes routes(router, s);
    routes.add(RecordRoute::post(QStringLiteral("/institute/process_expense1")),
               [&s](const ApiRequest &request, const Account &caller) { return processExpense(s, request, caller); });
    routes.install();
}

}  // namespace tessa::backend
