#pragma once
#include "documents/gym_receipt.h"
#include "ui/call_runner.h"

#include <QCoro/QCoroTask>
#include <QVariantMap>
#include <QWidget>
#include <optional>

class FormGrid;
class QLabel;
class QPushButton;
class QStackedWidget;
class ReceiptPreview;

// "Gym Receipt Generator": the member, month, membership and payment, GST,
// total and remaining balance worked out as they are typed, the live
// preview in the account's receipt design, one save with the preview's
// picture (no picture, no receipt), then the form is frozen: the saved
// receipt is what is downloaded, shared, e-mailed and sent to WhatsApp.
class GymFeesCreateScreen : public QWidget
{
    Q_OBJECT
public:
    // `memberData`: the picker's member (member_name, contact, email,
    // trainer_name, membership_type, workout_time, membership_fee).
    explicit GymFeesCreateScreen(QVariantMap memberData = {}, QWidget *parent = nullptr);
    ~GymFeesCreateScreen() override;

    QCoro::Task<> initializeData();
    QCoro::Task<> saveReceipt();
    QCoro::Task<> downloadReceipt();
    QCoro::Task<> shareReceiptPdf();
    QCoro::Task<> shareViaEmail();
    QCoro::Task<> shareViaWhatsApp();
    void resetForm();
    void showSharePopup();

    QString value(const QString &key) const;
    void setValue(const QString &key, const QString &value);
    // The receipt the fields hold now (after a save: the saved one).
    GymReceipt receipt() const;
    ReceiptDocument document() const;
    QByteArray pdfBytes() const;
    const GymReceipt::Choices &membershipTypes() const { return m_types; }

    bool isLoading() const { return m_loading; }
    bool isSaved() const { return m_saved.has_value(); }
    QString receiptId() const { return m_receiptId; }
    ReceiptPreview *preview() const { return m_preview; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *shareButton() const { return m_share; }
    QPushButton *downloadButton() const { return m_download; }

    // The shared PDF's name ("Member" for a blank name) and the downloaded one's.
    static QString sharedPdfName(const QString &memberName, qint64 nowMs);
    static QString downloadName(const QString &memberName, qint64 nowMs);

private:
    void build();
    void applyPrefill();
    void calculateTotals();
    void setDefaultValues();
    void refresh();
    void setFrozen(bool frozen);
    GymReceipt fromFields() const;

    QVariantMap m_memberData;
    CallRunner m_calls;
    ReceiptBusiness m_business;
    QString m_logoPath;
    GymReceipt::Choices m_types = GymReceipt::membershipTypes();
    bool m_loading = true;
    std::optional<GymReceipt> m_saved;
    QString m_receiptId;
    QStackedWidget *m_stack = nullptr;
    ReceiptPreview *m_preview = nullptr;
    QList<FormGrid *> m_grids;
    FormGrid *m_gstFields = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_reset = nullptr;
    QPushButton *m_download = nullptr;
    QPushButton *m_share = nullptr;
};
