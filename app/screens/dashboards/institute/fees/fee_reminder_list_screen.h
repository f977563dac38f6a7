#pragma once
#include "documents/fee_reminders.h"
#include "ui/fees/fee_popup.h"
#include "ui/call_runner.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QWidget>

class QLabel;
class QPushButton;
class QStackedWidget;

namespace FeeCards {
class List;
}

// "Fee Reminders List": the students whose fee is due within five days or
// overdue (or whose reminder date is near), with their urgency and days
// left; WhatsApp messages through click-to-chat links, and e-mail reminders
// sent by the back end in one batch, respecting its per-student lock.
class FeesReminderListScreen : public QWidget
{
    Q_OBJECT
public:
    explicit FeesReminderListScreen(QWidget *parent = nullptr);

    QCoro::Task<> loadData();
    QCoro::Task<> sendEmailReminders();
    void openEmailModal();
    void openWhatsAppModal();
    bool sendWhatsAppReminder(const QJsonObject &entry);

    QList<QJsonObject> reminders() const { return m_reminders; }
    QJsonObject company() const { return m_company; }
    FeeReminders::Selection &selection() { return m_selection; }
    bool isLoading() const { return m_loading; }
    QString headerText() const;
    QString outcomeText() const { return m_outcome; }
    FeeCards::List *list() const { return m_list; }

    // The WhatsApp message for an entry, signed with the company details.
    static QString whatsAppMessage(const QJsonObject &entry, const QJsonObject &company, QDate today);

private:
    void showReminders();
    void showOutcome(const QString &title, const QString &text, const QStringList &addresses, bool ok);
    QDate today() const;

    CallRunner m_calls;
    QString m_userId;
    QList<QJsonObject> m_reminders;
    QJsonObject m_company;
    FeeReminders::Selection m_selection;
    bool m_loading = false;
    QString m_outcome;
    QLabel *m_header = nullptr;
    QLabel *m_companyLabel = nullptr;
    QStackedWidget *m_stack = nullptr;
    FeeCards::List *m_list = nullptr;
    QLabel *m_empty = nullptr;
    QPushButton *m_send = nullptr;
    QPushButton *m_whatsApp = nullptr;
};
