#pragma once
#include "models/record_kind.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

class ChoiceField;
class QLabel;
class RecordFormView;
class QLineEdit;
class QPushButton;

// What the purchase of a newly added book is recorded with.
struct ProductExpense
{
    QString productName;
    QString quantity;    // a whole number of at least 1
    QString paymentDate; // yyyy-MM-dd
    QString address;
    QString pincode;
};

namespace ProductExpenses {
// The quantity handed on: the typed whole number, "1" when there is none or
// it is below 1.
QString quantityOf(const QString &typed);
// "Rupees One Thousand Two Hundred Thirty Four and Fifty Paise Only"; "" for
// an amount that is not above 0.
QString wordsOf(qint64 paise);
// The expense's own fields: payee, total (typed, two decimals), the total in
// words and the payment method, with their checks.
RecordForm form();
// The call's fields for an expense, in the order the call sends them; the
// form's values as it sends them.
QList<QPair<QString, QString>> fields(const ProductExpense &expense, const QString &userId, const QString &userEmail,
                                      const QHash<QString, QString> &values);
extern const QStringList paymentMethods;
} // namespace ProductExpenses

// The "New product expense" dialog's content: the question, then either the
// closing line or the expense form. It sends nothing itself: `save` does,
// giving "" when saved or what to show. The dialog closes with true after a
// saved expense, with false otherwise.
class ProductExpenseForm : public QWidget
{
    Q_OBJECT
public:
    using Save = std::function<QCoro::Task<QString>(QHash<QString, QString> values)>;
    ProductExpenseForm(ProductExpense expense, Save save, QWidget *parent = nullptr);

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

private:
    QWidget *buildQuestion();
    QWidget *buildNo();
    QWidget *buildForm();
    void setError(const QString &text);
    void setSaving(bool saving);
    void showPage(int index);

    ProductExpense m_expense;
    Save m_save;
    bool m_saving = false;
    QList<QWidget *> m_pages;
    RecordFormView *m_form = nullptr;
    QLabel *m_error = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_saveButton = nullptr;
};
