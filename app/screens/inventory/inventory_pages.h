#pragma once
#include "ui/glass/glass_dialog.h"
#include <functional>
#include "models/business_kind.h"
#include "ui/records/product_expense.h"
#include "ui/records/record_directory.h"
#include "ui/records/record_form.h"
#include "ui/records/record_hub.h"
#include "ui/records/record_import.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <optional>

class Popup;

// The inventory pages of every kind of business, as setups of the record
// kit's pages: what differs between the kinds is data here.
namespace InventoryPages {

// The screen names each kind gives its pages.
struct Names
{
    QString entry;    // adding items
    QString list;     // the list of items
    QString hub;      // the inventory hub (empty: the kind has none here)
};
Names namesOf(BusinessKind business);

RecordFormSetup entry(BusinessKind business);
// The entry's tabs as frosted cards on soft spots (the library's, as its sale pages).
bool entryOnGlass(BusinessKind business);
// The spreadsheet import of the kind's entry page (none: the kind has none).
const RecordImportPlan *importPlan(BusinessKind business);
RecordDirectorySetup list(BusinessKind business);
// The edit panel over the list, for the record the list gave.
RecordFormSetup edit(BusinessKind business, const QJsonObject &item);
RecordFormPage *openEdit(RecordDirectoryPage *list, BusinessKind business, const QJsonObject &item);
// The library's edit, a page of its own: the item loaded afresh by its id.
RecordFormSetup libraryEdit(qint64 id);
// The entry form as a panel over the list (the hotel's floating add button).
RecordFormPage *openAdd(RecordDirectoryPage *list, BusinessKind business);
// "Inventory Item Details": the item's values, closed by "Close".
Popup *showDetails(QWidget *context, const QJsonObject &item);
RecordHubSetup hub(BusinessKind business);

// What the purchase of an item just added is recorded as (none: the kind
// offers no expense), from the values and the file the entry sent.
struct ExpenseOffer
{
    QString title;
    GlassTitleIcon titleIcon; // before the title (none: the title alone)
    ProductExpense expense;
    ProductExpenseWords words;
    FailureTexts texts;
    QString saved;        // said once the expense is stored (the answer's message first)
    QString failedPrefix; // before the reason of a failure
    // Before the words of an answer lost on its way (the expense may be
    // stored); empty: those words alone.
    QString lostPrefix;
    // Said when the session is gone by the time the expense would go
    // (nothing is sent); empty: the call's own session words.
    QString noSession;
    // The call's time limit, with or without a bill (0: the expense call's own).
    qint64 timeoutMs = 0;
    // A failure is said in a message bar and ends the offer: nothing is
    // sent twice (else the offer stays open, saying why).
    bool failureEndsOffer = false;
    // The call's fields from the values the dialog asked; unset: the
    // expense's own under the asked ones, with the account's id and e-mail.
    std::function<QList<QPair<QString, QString>>(const QHash<QString, QString> &asked)> fields;
};
std::optional<ExpenseOffer> expenseOffer(BusinessKind business, const QHash<QString, QString> &values,
                                         const QString &address, const QString &pincode, const QString &today,
                                         const std::optional<MultipartPart> &attachment = std::nullopt);

} // namespace InventoryPages
