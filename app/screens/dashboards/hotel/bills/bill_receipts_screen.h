#pragma once
#include "ui/call_runner.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QHash>
#include <QJsonObject>
#include <QSet>
#include <QWidget>
#include <optional>

class PageBanner;
class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
namespace FeeCards {
class List;
}

// "Hotel Bill Receipts": the bills of one month as cards; a bill's details,
// its picture (preloaded with the session's token), its download, its
// e-mail through the back end (naming the address used), WhatsApp with the
// picture or as text, and a soft delete that says when the bill goes for
// good. Messages in a banner, each hidden by its own timer after 3 s.
class HotelBillReceiptListScreen : public QWidget
{
    Q_OBJECT
public:
    explicit HotelBillReceiptListScreen(QWidget *parent = nullptr);

    QCoro::Task<> loadReceipts();
    QCoro::Task<> loadReceiptDetails(qint64 id);
    QCoro::Task<> downloadReceipt(qint64 id);
    QCoro::Task<> shareViaEmail(qint64 id);
    QCoro::Task<> shareViaWhatsAppWithImage(qint64 id);
    void shareViaWhatsAppText(qint64 id);
    QCoro::Task<> deleteReceipt(qint64 id);
    void openShare(qint64 id);
    void confirmDelete(qint64 id);

    void setFilter(const QString &month, const QString &year);
    QList<QJsonObject> receipts() const { return m_receipts; }
    bool isLoading() const { return m_loading; }
    bool hasImage(qint64 id) const { return m_images.contains(id); }
    QString bannerText() const;
    QString emptyText() const;
    FeeCards::List *list() const { return m_list; }

    // 2025-03-07 (or a date-time; with a zone, its UTC day) -> 07-03-2025;
    // "N/A" for none; other text unchanged.
    static QString formatDate(const QString &text);
    // A date-time in Indian Standard Time, dd-MM-yyyy HH:mm (a value without
    // a zone counts as the machine's local time); other text unchanged.
    static QString formatDateTimeIst(const QString &text);
    // PNG, JPEG, RIFF or GIF, at least 8 bytes.
    static bool isValidImage(const QByteArray &bytes);
    // The message of a WhatsApp share: the full one, or the short one that
    // goes with the picture. None when an amount is no number.
    static std::optional<QString> whatsAppText(const QJsonObject &bill, bool full);

private:
    void showReceipts();
    QJsonObject entry(qint64 id) const;
    QCoro::Task<std::optional<QByteArray>> fetchPicture(qint64 id);
    void preload(qint64 id);

    CallRunner m_calls;
    QString m_userId;
    QList<QJsonObject> m_receipts;
    QHash<qint64, QByteArray> m_images;
    QSet<qint64> m_busy;
    bool m_loading = false;
    PageBanner *m_banner = nullptr;
    QComboBox *m_month = nullptr;
    QComboBox *m_year = nullptr;
    QPushButton *m_apply = nullptr;
    QStackedWidget *m_stack = nullptr;
    FeeCards::List *m_list = nullptr;
    QLabel *m_empty = nullptr;
    QPushButton *m_view = nullptr;
    QPushButton *m_download = nullptr;
    QPushButton *m_share = nullptr;
    QPushButton *m_delete = nullptr;
};
