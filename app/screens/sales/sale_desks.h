#pragma once
#include "models/business_kind.h"
#include "net/call.h"
#include "ui/lists/list_period.h"
#include "ui/lists/list_query.h"
#include "ui/lists/soft_delete.h"

#include <QColor>
#include <QDate>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

// What the counter sale offers: an item of the stock (an inventory item or,
// in the library, a book) with what is left of it.
struct SaleStockEntry
{
    QString source = QStringLiteral("inventory"); // inventory, book, custom (not in stock: no id)
    qint64 id = 0;
    QString name;
    QString subtitle; // category, author, unit
    int stock = 0;
    std::optional<qint64> pricePaise; // the stock's own price, where it has one

    bool isCustom() const { return source == QLatin1String("custom"); }
    // A line holds an item: one of the stock, or a custom one.
    bool isChosen() const { return id > 0 || isCustom(); }
};

// The counter sale as the form holds it.
struct SaleDraft
{
    struct Line
    {
        SaleStockEntry item;
        int quantity = 1;
        qint64 unitPaise = 0;
        QString notes;
    };
    QDate date;
    QString customer, phone, email, method, notes;
    QString discountText = QStringLiteral("0");
    QString taxText = QStringLiteral("0");
    QList<Line> lines;
};

// Who is selling.
struct SaleSeller
{
    QString userId;
    QString email;
};

// Everything a business kind's sales differ in: its screens' names and
// words, its calls and how they carry a sale, its list's periods and keys.
struct SaleDesk
{
    BusinessKind kind = BusinessKind::Gym;
    QString saleScreen;  // the counter sale
    QString listScreen;  // the sales of a period
    QString hubScreen;   // where the counter sale's back arrow goes; empty: back
    QString saleTitle;
    QString listTitle;
    QString billPrefix; // of the bill's file name ("Bill_")

    // Payment methods: the key sent and the label shown.
    QList<QPair<QString, QString>> methods;
    bool priceFromStock = false; // the stock's price, not typed
    bool emailField = false;     // the customer's e-mail is asked
    bool dateField = true;       // the sale's day is asked (else the back end's today)
    bool booksToo = false;       // the library sells its books as well
    bool customItems = false;    // free-form items not in stock (no stock limit, name typed)

    // The stock to sell from.
    CallShape stock;
    std::function<CallInput(const SaleSeller &)> stockInput;
    std::function<std::optional<QList<SaleStockEntry>>(const QJsonObject &answer)> stockRead;
    FailureTexts stockTexts;

    // Recording a sale: the call, its input, and its texts.
    CallShape submit;
    std::function<CallInput(const SaleSeller &, const SaleDraft &)> submitInput;
    FailureTexts submitTexts;
    QString recorded = QStringLiteral("Sale recorded successfully!");
    QString recordedNoBill =
        QStringLiteral("Sale recorded. The bill is not available; find the sale in the sales list.");

    // The sales of a period.
    CallShape list;
    std::function<CallInput(const ListQuery &)> listInput;
    QString listKey = QStringLiteral("sales");
    PeriodFilterSetup period;
    FailureTexts listTexts;
    QString totalKey = QStringLiteral("grand_total");
    QString empty;
    // Cards of the period's figures, from the answer's `totals` (none: one
    // line of the count and the total).
    struct SummaryCard
    {
        QString title;
        QString key;
        MaterialIcon icon;
        bool money = true;  // "₹" and two decimals, else the number as it came
        bool amount = false; // drawn in the amount colour
    };
    QList<SummaryCard> summaryCards;
    QColor summaryInk, summaryAmountInk;

    // One sale's items (empty path: the list's sale has them).
    CallShape items;
    std::function<CallInput(const ListQuery &, const QString &saleId)> itemsInput;
    QString itemTotalKey = QStringLiteral("total");

    // The soft delete.
    CallShape remove;
    std::function<CallInput(const ListQuery &, const QJsonObject &sale)> removeInput;
    FailureTexts removeTexts;
    SoftDeleteWords removeWords;

    // The edit of a sale's customer (none: the kind has no edit).
    std::optional<CallShape> update;
    std::function<CallInput(const ListQuery &, const QJsonObject &sale, const QString &name, const QString &phone,
                            const QString &notes)>
        updateInput;
    FailureTexts updateTexts;
};

namespace SaleDesks {
const SaleDesk &of(BusinessKind kind);
// The kinds that sell at a counter.
QList<BusinessKind> kinds();
// A sale's id as text ("" without one).
QString idOf(const QJsonObject &sale);
} // namespace SaleDesks
