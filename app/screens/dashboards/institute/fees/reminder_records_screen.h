#pragma once
#include "ui/call_runner.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QWidget>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class FeePopup;
namespace FeeCards {
class List;
}

// "Fee Reminders": the institute's fee reminder records with their counts,
// a search and a status filter on the device, and an edit dialog per record
// whose save sends trimmed values and closes only itself.
class ViewRemindersScreen : public QWidget
{
    Q_OBJECT
public:
    explicit ViewRemindersScreen(QWidget *parent = nullptr);

    QCoro::Task<> loadReminders();
    void openEditModal(const QJsonObject &record);
    QCoro::Task<> updateReminder();

    // Exactly "completed", in any case, is done; anything else is open.
    static bool isCompleted(const QJsonObject &record);
    static bool isOverdue(const QJsonObject &record, QDate today);
    // "₹12,34,567.50", "₹1,000" (".00" left out), "₹-50".
    static QString formatMoney(const QJsonValue &value);
    static QString formatDate(const QString &text);
    // "Required", "Enter a whole number", "Enter a valid number", "Cannot be negative", or "".
    static QString numberProblem(const QString &text, bool integer);

    QList<QJsonObject> reminders() const { return m_reminders; }
    QList<QJsonObject> filtered() const;
    void setSearch(const QString &query);
    void setFilter(const QString &filter); // "all", "pending", "completed"
    QStringList stats() const;              // the four tiles' values
    bool isLoading() const { return m_loading; }
    FeeCards::List *list() const { return m_list; }
    FeePopup *editModal() const { return m_edit; }
    // The edit form's fields by key (days_before, due_date, fee_amount,
    // remaining_balance, notes) and its status.
    QLineEdit *editField(const QString &key) const;
    void setEditStatus(const QString &status) { m_editStatus = status; }
    QPushButton *updateButton() const { return m_update; }

private:
    void showRecords();
    CallRunner m_calls;
    QString m_userId;
    QList<QJsonObject> m_reminders;
    QString m_query;
    QString m_filter = QStringLiteral("all");
    bool m_loading = false;
    QLabel *m_subtitle = nullptr;
    QLabel *m_stats = nullptr;
    QLineEdit *m_search = nullptr;
    QList<QPushButton *> m_chips;
    QStackedWidget *m_stack = nullptr;
    FeeCards::List *m_list = nullptr;
    QLabel *m_empty = nullptr;
    QPushButton *m_refresh = nullptr;
    // The edit dialog while open.
    QPointer<FeePopup> m_edit;
    QJsonObject m_editing;
    QString m_editStatus;
    QHash<QString, QPointer<QLineEdit>> m_editFields;
    QHash<QString, QPointer<QLabel>> m_editErrors;
    QPointer<QPushButton> m_update;
};
