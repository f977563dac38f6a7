#pragma once
#include "ui/call_runner.h"
#include "ui/fees/fee_popup.h"
#include "ui/forms/form_fields.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QJsonObject>
#include <QWidget>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
namespace FeeCards {
class List;
}

// "View Gym Reminders": the gym's fee reminder records with a search on the
// device, an urgency chip by balance and calendar days, and an edit dialog
// (fee, balance, due date) whose values are checked before they are sent.
class GymViewReminderScreen : public QWidget
{
    Q_OBJECT
public:
    explicit GymViewReminderScreen(QWidget *parent = nullptr);

    QCoro::Task<> loadReminders();
    void openEditModal(const QJsonObject &record);
    QCoro::Task<> updateReminder();

    // "5 Jan 2025"; "N/A" for empty, zero or "null" dates and what does not read.
    static QString safeDate(const QString &text);
    // The chip: "Overdue", "Due today", "Due in 3 d", "Upcoming", or "" (no
    // balance, or no readable due date).
    static QString statusChip(const QJsonObject &record, QDate today);
    static bool matches(const QJsonObject &record, const QString &query);

    QList<QJsonObject> reminders() const { return m_reminders; }
    QList<QJsonObject> filtered() const;
    void setSearch(const QString &query);
    QString countText() const;
    bool isLoading() const { return m_loading; }
    FeeCards::List *list() const { return m_list; }
    FeePopup *editModal() const { return m_edit; }
    FormGrid *editForm() const { return m_form; }
    QPushButton *updateButton() const { return m_update; }

private:
    void showRecords();
    CallRunner m_calls;
    QString m_userId;
    QList<QJsonObject> m_reminders;
    QString m_query;
    bool m_loading = true;
    QLineEdit *m_search = nullptr;
    QLabel *m_count = nullptr;
    QStackedWidget *m_stack = nullptr;
    FeeCards::List *m_list = nullptr;
    QLabel *m_empty = nullptr;
    QPushButton *m_editButton = nullptr;
    QPointer<FeePopup> m_edit;
    QJsonObject m_editing;
    QPointer<FormGrid> m_form;
    QPointer<QPushButton> m_update;
};
