#pragma once
#include "ui/call_runner.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QSet>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
namespace FeeCards {
class List;
}

// "Student Fee Receipts": the receipts of one month, narrowed by a search,
// as cards; a receipt's details with its stored picture (fetched with the
// session's token), its picture saved or shared (with a WhatsApp message),
// e-mailed by the back end, or soft-deleted with a note on restoring it.
class ReceiptListScreen : public QWidget
{
    Q_OBJECT
public:
    explicit ReceiptListScreen(QWidget *parent = nullptr);

    QCoro::Task<> loadReceipts();
    QCoro::Task<> loadReceiptDetails(qint64 id);
    QCoro::Task<> downloadReceipt(qint64 id);
    QCoro::Task<> shareViaWhatsApp(qint64 id);
    QCoro::Task<> shareViaEmail(qint64 id);
    QCoro::Task<> deleteReceipt(qint64 id);
    void openShare(qint64 id);
    void confirmDelete(qint64 id);

    void setFilter(const QString &month, const QString &year, const QString &search);
    QList<QJsonObject> receipts() const { return m_receipts; }
    bool isLoading() const { return m_loading; }
    QString emptyText() const;
    FeeCards::List *list() const { return m_list; }

    // The WhatsApp message for a receipt entry.
    static QString whatsAppMessage(const QJsonObject &entry);
    // "5 March 2024" for an ISO date or date-time; other text unchanged.
    static QString displayDate(const QString &text);
    static QString downloadName(const QJsonObject &entry, qint64 nowMs);

private:
    void showReceipts();
    QJsonObject entry(qint64 id) const;
    QCoro::Task<std::optional<QByteArray>> fetchPicture(qint64 id, QString failureText);

    CallRunner m_calls;
    QString m_userId;
    QString m_userEmail;
    QList<QJsonObject> m_receipts;
    QSet<qint64> m_busy;
    bool m_loading = false;
    QComboBox *m_month = nullptr;
    QComboBox *m_year = nullptr;
    QLineEdit *m_search = nullptr;
    QPushButton *m_apply = nullptr;
    QStackedWidget *m_stack = nullptr;
    FeeCards::List *m_list = nullptr;
    QLabel *m_empty = nullptr;
    QPushButton *m_view = nullptr;
    QPushButton *m_share = nullptr;
    QPushButton *m_delete = nullptr;
};
