#pragma once
#include "models/record_kind.h"
#include "net/call.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

class ButtonRing;
class ChoiceField;
class MessageLine;
class QLabel;
class RecordFormView;
class QLineEdit;
class QPushButton;
class UnansweredSend;

// A purchase recorded as a "new product" expense: what a newly stocked item
// (a book, an inventory item) hands to the expense call. Values the dialog
// does not ask for are taken from here.
struct ProductExpense
{
    QString productName;
    QString quantity;    // a whole number
    QString paymentDate; // yyyy-MM-dd
    QString address;
    QString pincode;
    QString payee;       // proposed (or sent, when not asked)
    QString total;       // two decimals, when the entry knows it
    QString words;       // the total in words, when the entry knows it
    QString method;      // sent when the dialog asks none
    std::optional<MultipartPart> bill; // sent as the bill, when the entry had one
};

namespace ProductExpenses {
// The expense call, as the expense pages make it too: without a bill, and
// with one (an upload's time limit).
CallShape shape(bool withBill);
// The quantity handed on: the typed whole number, "1" when there is none or
// it is below 1.
QString quantityOf(const QString &typed);
// quantity × unit price exactly, with two decimals ("0.00" when either does
// not read as a number).
QString totalOf(const QString &quantity, const QString &unitPrice);
// "Rupees One Thousand Two Hundred Thirty Four and Fifty Paise Only"; "" for
// an amount that is not above 0.
QString wordsOf(qint64 paise);
// "one lakh and five only", "two rupees and three paise only": lower case,
// rupees and paise named only when there are paise; "" for an amount that
// is not above 0. Without `spellsPaise` only the whole rupees are told
// ("zero only" for 0.50).
QString plainWordsOf(qint64 paise, bool spellsPaise = true);
// The library's expense form: payee, total (typed, two decimals), the
// total in words and the payment method, with their checks.
RecordForm form();
// The call's fields for an expense, in the order the call sends them; the
// form's values (by key) over the expense's own.
QList<QPair<QString, QString>> fields(const ProductExpense &expense, const QString &userId, const QString &userEmail,
                                      const QHash<QString, QString> &values);
extern const QStringList paymentMethods;
} // namespace ProductExpenses

// What the expense dialog says and asks, per screen: with `askFirst` a
// question (Yes/No) comes before the form, else the form is the question.
struct ProductExpenseWords
{
    bool askFirst = true;
    QStringList question{QStringLiteral("The book was added successfully."),
                         QStringLiteral("Do you want to add this as a new product expense?")};
    QString declined = QStringLiteral("No expense will be recorded for this book.");
    QString intro = QStringLiteral("Fill in the details below to record this purchase as a New Product expense.");
    // The summary above the form (label, value); unset: the expense's own;
    // empty: none (the form asks every value).
    std::optional<QList<QPair<QString, QString>>> summary;
    // Each summary row one line, its label (with its own punctuation) then
    // its value, rather than two columns.
    bool summaryAsLines = false;
    QString note; // a warning under the summary (empty: none)
    // With its `errorsUnderFields` (and no `check`), a required field left
    // empty says so under the field rather than over the buttons.
    RecordForm form = ProductExpenses::form();
    // The form's checks in one order, by the values shown ("" when it may
    // go); unset: each required field's own missing text.
    std::function<QString(const QHash<QString, QString> &values)> check;
    QString cancel = QStringLiteral("Cancel");
    QString save = QStringLiteral("Save Expense");
    QString saving = QStringLiteral("Saving…");
    // What a save that got no answer says over the buttons: the longest
    // keeps its room from the start, so nothing under the pointer moves
    // when the time-out comes.
    QStringList lostWords;
    // The save closes the dialog once its checks pass, sending nothing: the
    // page sends what was asked (`answered`) under a wait of its own.
    bool sendsAfterClosing = false;
};

// The "New product expense" dialog's content: the question, then either the
// closing line or the expense form. It sends nothing itself: `save` does,
// giving "" when saved or what to show. The dialog closes with true after a
// saved expense, with false otherwise.
class ProductExpenseForm : public QWidget
{
    Q_OBJECT
public:
    // What a save became: "" when saved, else what to show; `unanswered`:
    // it went out and no answer came, so the expense may be stored.
    struct Sent
    {
        QString problem;
        bool unanswered = false;
    };
    using Save = std::function<QCoro::Task<Sent>(QHash<QString, QString> values)>;
    ProductExpenseForm(ProductExpense expense, Save save, QWidget *parent = nullptr);
    ProductExpenseForm(ProductExpense expense, ProductExpenseWords words, Save save, QWidget *parent = nullptr);

    void answerYes();
    void answerNo();
    QCoro::Task<> saveExpense();
    RecordFormView *form() const { return m_form; }
    QLineEdit *payeeField() const;
    QLineEdit *totalField() const;
    ChoiceField *methodField() const;
    QString wordsText() const;
    QString errorText() const;
    bool isSaving() const { return m_saving; }

signals:
    // With `sendsAfterClosing`: the values to send, as the dialog closes.
    void answered(const QHash<QString, QString> &values);

private:
    QWidget *buildQuestion();
    QWidget *buildNo();
    QWidget *buildForm();
    void setError(const QString &text);
    void setSaving(bool saving);
    void showPage(int index);
    QString checkMessage() const;
    bool checksUnderFields() const;

    ProductExpense m_expense;
    ProductExpenseWords m_words;
    Save m_save;
    bool m_saving = false;
    bool m_checkSaid = false; // the error shown is a field check's
    QList<QWidget *> m_pages;
    RecordFormView *m_form = nullptr;
    MessageLine *m_error = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_saveButton = nullptr;
    ButtonRing *m_saveRing = nullptr; // before the saving words while the expense goes
    UnansweredSend *m_unanswered = nullptr;
};
