#pragma once
#include "documents/fee_receipt.h"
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

// The institute's fee receipt form ("Student Fee Receipt Generator"): the
// student and fee fields, GST, total and balance worked out as they are
// typed, the live preview in the account's receipt design, one save (the
// receipt's picture goes with it), then the form is frozen and the saved
// receipt is what is downloaded, shared and e-mailed.
class StudentFeesCreate : public QWidget
{
    Q_OBJECT
public:
    // `prefill`: the picker's student (student_name, roll_number, email,
    // contact, parent_name, course_name, batch_time, fee_amount).
    explicit StudentFeesCreate(QVariantMap prefill = {}, QWidget *parent = nullptr);
    ~StudentFeesCreate() override;

    QCoro::Task<> initializeData();
    QCoro::Task<> saveReceipt();
    QCoro::Task<> downloadReceipt();
    QCoro::Task<> shareReceiptPdf();
    QCoro::Task<> shareViaEmail();
    void resetForm();
    void showSharePopup();

    // The fields by key, as the user would type or choose them.
    QString value(const QString &key) const;
    void setValue(const QString &key, const QString &value);
    // The receipt the fields hold now (after a save: the saved one).
    FeeReceipt receipt() const;
    ReceiptBusiness business() const { return m_business; }
    ReceiptDocument document() const;
    QByteArray pdfBytes() const;

    bool isLoading() const { return m_loading; }
    bool isSaved() const { return m_saved.has_value(); }
    QString receiptId() const { return m_receiptId; }
    ReceiptPreview *preview() const { return m_preview; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *shareButton() const { return m_share; }
    QPushButton *resetButton() const { return m_reset; }

private:
    void build();
    void applyPrefill();
    void fieldEdited(const QString &key);
    void calculateGst();
    void calculateBalance();
    void onGstIncludedChanged(const QString &choice);
    void onFeeCategoryChanged(const QString &category);
    void setDefaultValues();
    void refresh();
    void setFrozen(bool frozen);
    FeeReceipt fromFields() const;

    QVariantMap m_prefill;
    CallRunner m_calls;
    ReceiptBusiness m_business;
    QString m_logoPath;
    bool m_loading = true;
    bool m_baseEdited = false;
    bool m_feeTypeForced = false;
    QString m_savedFeeType = QStringLiteral("Monthly Fee");
    QString m_gstIncluded = QStringLiteral("No");
    QDate m_receiptDate;
    std::optional<FeeReceipt> m_saved;
    QString m_receiptId;
    QStackedWidget *m_stack = nullptr;
    ReceiptPreview *m_preview = nullptr;
    QList<FormGrid *> m_grids;
    FormGrid *m_gstFields = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_reset = nullptr;
    QPushButton *m_share = nullptr;
    QLabel *m_savedNote = nullptr;
};
