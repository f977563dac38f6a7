#pragma once
#include "expense_kinds.h"
#include "ui/call_runner.h"
#include "ui/forms/unanswered_send.h"
#include "ui/records/record_hub.h"
#include "models/user_model.h"
#include "ui/screen_catalogue.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QSet>

class ExpenseWelcome;
class GlassDialog;
class ButtonRing;
class QPushButton;
class QVBoxLayout;
class RecordFormView;

// Where a business records an expense: the kinds of expense as cards, and
// in their place the form of the kind chosen, with its total worked out,
// the total in words, a bill (a picture or a PDF) and its submit. One page
// for every business kind; what differs is the kind's `Expenses::Desk`.
class ExpenseEntryScreen : public RecordHubScreen
{
    Q_OBJECT
public:
    explicit ExpenseEntryScreen(const ScreenContext &context, QWidget *parent = nullptr);

    const Expenses::Desk &desk() const { return m_desk; }
    // The kind whose form shows; "" while the cards do.
    QString openKind() const { return m_open; }
    // A kind's form and its submit, once the kind has been opened.
    RecordFormView *form(const QString &key) const;
    QPushButton *submitButton(const QString &key) const;
    // The account record has loaded (or failed to): until then nothing is sent.
    bool accountLoaded() const { return m_accountLoaded; }
    // A kind's last sending got no answer in time: its form says so and
    // asks before sending again.
    UnansweredSend *unanswered(const QString &key) const { return m_entries.contains(key) ? m_entries.value(key).unanswered : nullptr; }
    static QString unansweredText();

    // A card: its kind's form in place of the cards.
    void open(const RecordHubCard &card) override;
    void openKind(const QString &key);
    // "Back to Expense Types".
    void backToKinds();
    // The app bar's back control: the page below, else (gym, institute)
    // the dashboard as the only page.
    void goBack();
    // "Create Expense" and the list of expenses.
    void createExpense();
    void viewExpenses();
    QCoro::Task<> submit(QString key);
    // The account record again: its address and pincode go into the fields
    // the user has not changed.
    QCoro::Task<> refreshAccount();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Entry
    {
        RecordFormView *view = nullptr;
        QWidget *card = nullptr;
        QPushButton *submit = nullptr;
        ButtonRing *submitRing = nullptr;
        UnansweredSend *unanswered = nullptr;
        QSet<QString> touched; // fields the user changed
        QStringList said;      // its errors still standing
    };
    Entry &entry(const QString &key);
    void fill(QPushButton *button, Expenses::Desk::Fill how) const;
    void resetForm(const QString &key);
    void resetAll();
    void closeForms();
    void prefill(const QString &key);
    void refreshSubmits();
    void setSubmitting(const QString &key, bool submitting);
    // An error of one form, taken back once the form's entries pass its
    // checks or it is saved (it no longer holds then).
    void sayError(const QString &key, const QString &text);
    void takeBackErrors(const QString &key);
    QCoro::Task<> tellOutcome(QString title, QString text, bool saved);
    GlassDialog *openWaitDialog();
    void showAccount(const std::optional<UserData> &account);

    const Expenses::Desk &m_desk;
    CallRunner m_expenseCalls;
    QHash<QString, Entry> m_entries;
    ExpenseWelcome *m_welcome = nullptr;
    QWidget *m_formHolder = nullptr;
    QVBoxLayout *m_forms = nullptr;
    QString m_open;
    QString m_address, m_pincode;
    bool m_accountLoaded = false;
    bool m_accountStarted = false;
    QSet<QString> m_sending;
};
