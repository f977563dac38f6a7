// The general expense call. Each type of expense is one entry of a table:
// its `expense_type`, the suffix its form gives the keys every expense has
// (the shape's), its own keys and its checks. Only the purchase of a new
// product (a book bought for the library) is answered so far; other types
// are added as rows of the table.

#include "handlers/record_resource.h"
#include "handlers/services.h"
#include "http/router.h"
#include "store/record_shapes.h"
#include "store/record_store.h"

#include <QDate>

#include <cmath>

namespace tessa::backend {

namespace {

struct ExpenseType {
    QString type;        // `expense_type` as sent
    QString suffix;      // of the common keys in its form ("_product")
    QStringList ownKeys; // the type's own, kept as sent
    QStringList required; // common or own keys, not blank
    QStringList methods; // the payment methods it takes
    QString saved;
};

const QList<ExpenseType> &expenseTypes()
{
    static const QList<ExpenseType> all{
        {QStringLiteral("new_product"),
         QStringLiteral("_product"),
         {"product_name", "product_quantity"},
         {"payee_name", "product_name"},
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
    const auto kind = std::find_if(expenseTypes().cbegin(), expenseTypes().cend(), [&type](const ExpenseType &k) { return k.type == type; });
    if (kind == expenseTypes().cend())
        return Reply::failure(400, QStringLiteral("Unknown expense type"));
    const KeyNames form = RecordShapes::expenseForm(kind->suffix);
    const auto sent = [&](const QString &key) { return request.param(form.nameOf(key)).value_or(QString()).trimmed(); };
    for (const QString &key : kind->required)
        if (sent(key).isEmpty())
            return expenseRefused(QStringLiteral("%1 is required").arg(form.nameOf(key)));
    bool ok = false;
    const double total = sent(QStringLiteral("total_amount")).toDouble(&ok);
    if (!ok || !std::isfinite(total) || total <= 0 || total > 1e10)
        return expenseRefused(QStringLiteral("Please enter a total amount greater than 0"));
    const QDate day = QDate::fromString(sent(QStringLiteral("payment_date")), Qt::ISODate);
    if (!day.isValid())
        return expenseRefused(QStringLiteral("Payment date must be a date (yyyy-MM-dd)"));
    if (!kind->methods.contains(sent(QStringLiteral("payment_method"))))
        return expenseRefused(QStringLiteral("Please select payment method"));

    const RecordShape &shape = RecordShapes::expense();
    QJsonObject data;
    for (const ShapeKey &key : shape.keys)
        data.insert(key.name, QString()); // no bill picture is kept yet
    for (const auto &[key, name] : form.names)
        data.insert(key, sent(key));
    for (const QString &key : kind->ownKeys)
        data.insert(key, sent(key));
    data.insert("expense_type", kind->type);
    data.insert("payment_date", day.toString(Qt::ISODate));
    data.insert("total_amount", std::round(total * 100.0) / 100.0);
    const std::optional<qint64> id = s.records.insert(caller.id, shape.kind, data);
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
