#pragma once
#include "ui/call_runner.h"
#include "ui/fees/fee_popup.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QJsonObject>
#include <QPointer>
#include <QSet>
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
namespace FeeCards {
class List;
}

// "Gym Receipts": the receipts of one month and year as cards; a receipt's
// details with its stored picture (checked to be a PNG or JPEG, kept per
// receipt, zoomable), shared with a summary text, e-mailed by the back end,
// downloaded, or soft-deleted with a note on restoring it.
class GymReceiptListScreen : public QWidget
{
    Q_OBJECT
public:
    explicit GymReceiptListScreen(QWidget *parent = nullptr);

    QCoro::Task<> loadReceipts();
    QCoro::Task<> loadReceiptDetails(qint64 id);
    QCoro::Task<> loadReceiptImage(qint64 id);
    QCoro::Task<> downloadReceipt(qint64 id);
    QCoro::Task<> shareReceipt(qint64 id);
    QCoro::Task<> shareViaEmail(qint64 id);
    QCoro::Task<> deleteReceipt(qint64 id);
    void openShare(qint64 id);
    void confirmDelete(qint64 id);
    void showImageZoom();

    void setFilter(const QString &month, const QString &year);
    QList<QJsonObject> receipts() const { return m_receipts; }
    bool isLoading() const { return m_loading; }
    FeeCards::List *list() const { return m_list; }
    FeePopup *detailsModal() const { return m_details; }
    QString imageError() const { return m_imageError; }
    bool hasCachedImage(qint64 id) const { return m_imageCache.contains(id); }

    // "05-03-2024" for a date or date-time; "N/A" for none; other text unchanged.
    static QString formatDate(const QString &text);
    static bool hasImage(const QJsonObject &receipt);
    // The summary shared with a receipt's picture.
    static QString shareMessage(const QJsonObject &receipt);
    static QString downloadName(const QJsonObject &receipt, qint64 nowMs);

private:
    void showReceipts();
    void showImage();
    QJsonObject entry(qint64 id) const;
    // The picture of a receipt (the cache first); none with the reason in m_imageError.
    QCoro::Task<std::optional<QByteArray>> fetchImageBytes(qint64 id);

    CallRunner m_calls;
    QString m_userId;
    QList<QJsonObject> m_receipts;
    QHash<qint64, QByteArray> m_imageCache;
    QSet<qint64> m_imageLoading;
    QSet<qint64> m_downloading;
    QString m_imageError;
    bool m_loading = false;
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
    // The details modal while open: its receipt and picture area.
    QPointer<FeePopup> m_details;
    qint64 m_detailsId = -1;
    QPointer<QLabel> m_picture;
    QPointer<QPushButton> m_retry;
};
