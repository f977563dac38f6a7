#pragma once
#include "models/business_kind.h"
#include "models/record_kind.h"
#include "net/call.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// The kinds of expense (rent, electricity, water ...) and what each business
// kind's expense page does with them, as data: one page serves every
// business kind from these tables.
namespace Expenses {

// One field of an expense form, and whether a desk's own rules require it.
struct Field
{
    RecordField field;
    bool essential = false; // required where the desk `requiresEssential`
    QString missingText;    // required where the desk `requiresTexted`, which says this when missing
    bool amount = false;  // an amount or a count: the library sends "0" for none
    // Shown only while the water bill's type is this (empty: always).
    QString shownWhen;
};

// A kind of expense: its card, its form and what its call carries.
struct Kind
{
    QString key;        // "rent", "newProduct"
    QString cardTitle;  // "Rent Payment"
    QString cardText;   // "Record rent payments and receipts"
    QString picture;    // on the service host's catalogue pictures
    QString formTitle;  // "Rent Payment Form"
    QString type;       // `expense_type`
    QString saveFlag;   // `save_rent`
    QString billPart;   // the bill's multipart part
    QString billLabel;  // "Upload Receipt"
    QString submit;     // "Submit Rent Payment"
    QString failedPrefix; // "Error saving rent payment: "
    QString saved;        // said when the answer has no message of its own
    // The suffix of the keys every expense has in this kind's form
    // ("_product": `payee_name_product`); empty: the keys themselves.
    QString suffix;
    QList<Field> fields; // in the form's order
    // The order of the call's fields when it is not `expense_type` and then
    // the form's ("expense_type" stands for the type).
    QStringList sentOrder;
    // The card's own colour where the page tints each card.
    QColor accent;

    QString keyOf(const QString &common) const { return common + suffix; }
};

// Every kind of expense, in the order of their cards.
const QList<Kind> &kinds();
const Kind *kind(const QString &key);

// How the page of one business kind differs from the others'.
struct Desk
{
    BusinessKind business = BusinessKind::Gym;
    QString screenName; // "GymExpenseeScreen"
    QString menuKey;    // the key of its own entry of the drawer
    QStringList kinds;  // keys of the kinds offered, in order
    // Payment methods (value sent, label shown), what a new form holds, and
    // whether one must be chosen; `methodHint` shows while none is.
    QList<RecordChoice> methods;
    QString methodInitial;
    bool methodRequired = false;
    QString methodHint;
    // The payment method's caption above its box (every other field's label
    // is in its box's outline).
    bool methodCaptioned = false;
    // One text for every missing required field (empty: each field's own).
    QString requiredMessage;
    // Which fields it requires, the total then above zero too: the
    // `essential` ones (under `requiredMessage`), and those with a
    // `missingText` (each saying its own). Neither: the form goes as it is.
    bool requiresEssential = false;
    bool requiresTexted = false;
    bool zeroForEmptyAmounts = false;
    bool identityLast = false; // `user_id` and `user_email` after the form's fields
    // The list of expenses, its action's label, and whether it opens only online.
    QString listScreen;
    QString listLabel;
    bool listNeedsOnline = false;
    // "Create Expense" opens the rent form (else it empties every form and
    // shows the cards); "Back to Expense Types" keeps what the forms hold
    // (else it empties them too).
    bool createOpensRent = false;
    bool backKeepsValues = false;
    // After a save: a dialog with this title (the answer's or the kind's
    // message under it unless `doneText` is set), else a message; a failure
    // in a dialog titled `failedTitle`, else a message after the kind's
    // `failedPrefix` where `prefixesFailures`.
    QString doneTitle;
    QString doneText;
    // While a submission runs: a dialog that only its end closes, with a
    // spinner, this title and line (none when empty).
    QString waitTitle;
    QString waitText;
    // The wait dialog's badge and the outcome's dialog grow in over these
    // (0: they show at once).
    int waitBadgeGrowMs = 0;
    int outcomeGrowMs = 0;
    QString failedTitle;
    // The outcome's Continue green after a save, in the page's colour after
    // a failure (else the kit's button).
    bool continueInOutcomeColour = false;
    bool prefixesFailures = false;
    bool resetsAllAfterDone = false; // the dialog's Continue empties every form
    QString savedFallback;           // the message when neither answer nor kind has one
    bool refreshButton = false;      // "Refresh Data": the account and the badge again
    // The bill chosen named in a green box with a check mark (else in green italics).
    bool billBoxed = false;
    // How a form's submit and its bill button are filled: the page's
    // gradient, its bar's colour, that colour at 12 % with the words in its
    // deep shade, or outlined (the kit's look).
    enum class Fill { Gradient, Filled, Tinted, Outlined };
    Fill submitFill = Fill::Gradient;
    Fill chooseFill = Fill::Outlined;
    // A small white ring before "Submitting..." on a busy submit.
    bool submitRing = false;
    // In place of the drawer's menu button: a "Back" text button, or a back
    // arrow (tooltip "Back"); none keeps the drawer. Back with nothing below
    // the page opens the dashboard where `backElseDashboard`.
    enum class Back { None, Text, Arrow };
    // Above the actions: the account's welcome card (logo, greeting, name,
    // e-mail, address), the hotel's header card holding the actions, or none.
    enum class Top { AccountCard, HeaderCard, None };
    Top top = Top::None;
    // The kind cards: every cell this high whatever its width, else each
    // cell's width `cardRatio` of its height; the gap both ways.
    int cardHeight = 0;
    double cardRatio = 0.8;
    int cardGap = 12;
    // Between "Create Expense" and the list's action.
    int actionGap = 16;
    Back back = Back::None;
    bool backElseDashboard = false;
    FailureTexts texts;

    static const Desk &of(BusinessKind business);
};

// The form of a kind for a business kind's page: its fields with the
// page's rules, then the bill.
RecordForm formOf(const Kind &kind, const Desk &desk);
// The keys of the three values a form starts with from the account and
// today (payment date, address, pincode).
QStringList prefilledKeys(const Kind &kind);

// "one lakh and five only": the whole rupees of an amount in lower-case
// words; "" for an amount that is not above 0.
QString wordsOf(qint64 paise);

// The call, as sent without and with a bill.
CallShape shapeFor(bool withBill);
// What the call sends for a form's values (as the form sends them), in the
// call's order, with the bill's part when there is one.
CallInput inputOf(const Kind &kind, const Desk &desk, const QString &userId, const QString &userEmail,
                  const QHash<QString, QString> &values, const QList<MultipartPart> &bills = {});

} // namespace Expenses
