#pragma once
#include "documents/hotel_bill.h"
#include "ui/call_runner.h"
#include "ui/receipt_preview.h"

#include <QCoro/QCoroTask>
#include <QVariantMap>
#include <QWidget>
#include <optional>

class FormGrid;
class QLabel;
class QPushButton;
class QStackedWidget;
class ReceiptPreview;

// "Hotel Bill Generator": the guest, food, GST and payment fields over a
// live preview in the account's receipt design, one GST rule for the
// preview, the words and the saved bill; one save (its picture stored
// beside it), after which the form is frozen and the saved bill is what is
// downloaded (PDF or PNG), e-mailed, shared and sent to the guest's
// WhatsApp chat.
class HotelFeesCreateScreen : public QWidget
{
    Q_OBJECT
public:
    // `prefill` (from check-out): guest_name, email, contact, checkin_date
    // (yyyy-MM-dd), room_number (rooms joined by commas); applied once shown.
    explicit HotelFeesCreateScreen(QVariantMap prefill = {}, QWidget *parent = nullptr);
    ~HotelFeesCreateScreen() override;

    QCoro::Task<> initializeData();
    QCoro::Task<> saveBill();
    QCoro::Task<> downloadPdf();
    QCoro::Task<> downloadImage();
    QCoro::Task<> shareViaEmail();
    void shareViaOther();
    void shareViaWhatsAppToContact();
    void resetForm();
    void showSharePopup();

    QString value(const QString &key) const;
    void setValue(const QString &key, const QString &value);
    // The bill the fields hold now (after a save: the saved one).
    HotelBill bill() const;
    ReceiptDocument document() const;
    QByteArray pdfBytes() const;
    QByteArray pngBytes() const;

    bool isLoading() const { return m_loading; }
    bool isSaved() const { return m_saved.has_value(); }
    bool imageStored() const { return m_imageStored; }
    QString receiptId() const { return m_receiptId; }
    ReceiptPreview *preview() const { return m_preview; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *shareButton() const { return m_share; }
    QPushButton *resetButton() const { return m_reset; }

private:
    void build();
    void applyPrefill();
    void refresh();
    void setFrozen(bool frozen);
    HotelBill fromFields() const;
    QCoro::Task<bool> storeImage(QString userId);

    QVariantMap m_prefill;
    CallRunner m_calls;
    ReceiptAccount::Loaded m_account;
    bool m_loading = true;
    QDate m_billDate;
    std::optional<HotelBill> m_saved;
    QString m_receiptId;
    bool m_imageStored = false;
    QStackedWidget *m_stack = nullptr;
    ReceiptPreview *m_preview = nullptr;
    QList<FormGrid *> m_grids;
    FormGrid *m_foodFields = nullptr;
    FormGrid *m_gstFields = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_reset = nullptr;
    QPushButton *m_download = nullptr;
    QPushButton *m_share = nullptr;
    QLabel *m_savedNote = nullptr;
};
