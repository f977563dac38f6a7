#pragma once
#include "documents/fee_reminders.h"
#include "ui/call_runner.h"
#include "ui/fees/fee_popup.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QWidget>

class QLabel;
class QPrinter;
class QPushButton;
class QStackedWidget;
class QTableWidget;
namespace FeeCards {
class List;
}
namespace Timing {
class Timer;
}

// "Gym Fee Reminders": the members whose fee is pending, with the back
// end's counts, their urgency and days left (by calendar date), the e-mail
// lock the back end keeps per member; as cards or a table, redrawn every
// second; e-mail reminders in one batch (selection by reminder), WhatsApp
// chat links one member at a time, and a printed report.
class GymFeeReminderListScreen : public QWidget
{
    Q_OBJECT
public:
    explicit GymFeeReminderListScreen(QWidget *parent = nullptr);
    ~GymFeeReminderListScreen() override;

    QCoro::Task<> loadData();
    QCoro::Task<> sendEmailReminders();
    void openEmailModal();
    void openWhatsAppModal();
    bool sendWhatsAppReminder(const QJsonObject &entry);
    void setTableView(bool table);
    void printReport();
    // The report drawn on a printer (a PDF printer in tests).
    void renderReport(QPrinter *printer) const;

    QList<QJsonObject> reminders() const { return m_reminders; }
    FeeReminders::Selection &selection() { return m_selection; }
    QJsonObject company() const { return m_company; }
    bool isLoading() const { return m_loading; }
    bool isTableView() const { return m_table; }
    // "Total Reminders", "Due Today" and "Pending Fees", as shown.
    QList<int> counts() const { return {m_total, m_dueToday, m_pendingCount}; }
    QString outcomeText() const { return m_outcome; }
    FeeCards::List *list() const { return m_list; }
    QTableWidget *table() const { return m_tableView; }
    QString reportHtml() const;

private:
    void showReminders();
    void showOutcome(const QString &title, const QString &text, const QStringList &addresses, bool ok);
    QDate today() const;

    CallRunner m_calls;
    QString m_userId;
    QList<QJsonObject> m_reminders;
    int m_total = 0;
    int m_dueToday = 0;
    int m_pendingCount = 0;
    QJsonObject m_company;
    FeeReminders::Selection m_selection;
    bool m_loading = false;
    bool m_table = false;
    QString m_outcome;
    QLabel *m_companyLabel = nullptr;
    QList<QLabel *> m_stats;
    QStackedWidget *m_stack = nullptr;
    FeeCards::List *m_list = nullptr;
    QTableWidget *m_tableView = nullptr;
    QLabel *m_empty = nullptr;
    QPushButton *m_toggle = nullptr;
    QPushButton *m_send = nullptr;
    QPushButton *m_whatsApp = nullptr;
    QPushButton *m_print = nullptr;
    Timing::Timer *m_tick = nullptr;
};
