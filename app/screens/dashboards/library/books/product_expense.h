#pragma once
#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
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
// What the total field keeps of what is typed: up to nine digits, a point
// and two decimals.
QString keptTotal(const QString &typed);
// "Rupees One Thousand Two Hundred Thirty Four and Fifty Paise Only"; "" for
// a total that is not above 0.
QString inWords(const QString &total);
// The total with two decimals ("1234.50"), from its text (no binary sums).
QString twoDecimals(const QString &total);
// The call's fields for an expense, in the order the call sends them.
QList<QPair<QString, QString>> fields(const ProductExpense &expense, const QString &userId, const QString &userEmail,
                                      const QString &payee, const QString &total, const QString &method);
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
    using Save = std::function<QCoro::Task<QString>(QString payee, QString total, QString method)>;
    ProductExpenseForm(ProductExpense expense, Save save, QWidget *parent = nullptr);

    void answerYes();
    void answerNo();
    QCoro::Task<> saveExpense();
    QLineEdit *payeeField() const { return m_payee; }
    QLineEdit *totalField() const { return m_total; }
    QComboBox *methodField() const { return m_method; }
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
    QLineEdit *m_payee = nullptr;
    QLineEdit *m_total = nullptr;
    QComboBox *m_method = nullptr;
    QLabel *m_words = nullptr;
    QLabel *m_error = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_saveButton = nullptr;
};
