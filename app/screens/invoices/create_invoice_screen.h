#pragma once
#include "invoice_record.h"
#include "invoice_totals.h"
#include "ui/call_runner.h"
#include "ui/screen_catalogue.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QWidget>

class GlassButton;
class UnansweredSend;
class QBoxLayout;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

// "Create Invoice", one page for every business kind: the business header
// (loaded once; saving waits for it), dates, bill-to, up to 50 item lines
// with their amounts, discount, tax and payment with the totals worked out
// as the user types, notes and terms; saved once, then a success view with
// the PDF to download or share and a fresh form on request.
class CreateInvoiceScreen : public QWidget
{
    Q_OBJECT
public:
    explicit CreateInvoiceScreen(const ScreenContext &context, QWidget *parent = nullptr);
    ~CreateInvoiceScreen() override;

    QCoro::Task<> loadInstitute();
    QCoro::Task<> save();
    QCoro::Task<> runFileAction(QString action);
    void resetForm();
    void addItem();
    void removeItem(int index);

    int itemCount() const { return int(m_items.size()); }
    InvoiceTotals::Totals totals() const;
    bool isLoadingInstitute() const { return m_loadingInstitute; }
    bool isSaving() const { return m_saving; }
    std::optional<InvoiceData> savedInvoice() const { return m_saved; }
    QString fileBusy() const { return m_fileBusy; }
    // The totals panel's rows as shown: label and value.
    QList<QPair<QString, QString>> totalsShown() const;

    static QString defaultTerms();
    // Whether the totals panel stands beside the payment fields (wide) or under them.
    bool totalsBesideFields() const;

    // A text field with its message; an item line of three of them.
    struct Field;
    struct Line;

    // The create call's fields as the form holds them now.
    CallInput body() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void arrangeFor(int contentWidth);
    void placeLine(Line *line);
    QWidget *buildForm();
    QWidget *buildHeaderCard();
    QWidget *buildItemsCard();
    QWidget *buildPaymentCard();
    void showHeader();
    void showSaveState();
    void showSuccess();
    void updateTotals();
    void updateItemButtons();
    bool validate();
    void clearErrors();
    QDate dueDate() const;

    ScreenContext m_context;
    CallRunner m_calls;
    std::optional<InstituteInfo> m_institute;
    bool m_loadingInstitute = true;
    QString m_instituteError;
    bool m_saving = false;
    QString m_fileBusy;
    std::optional<InvoiceData> m_saved;

    QWidget *m_form = nullptr;
    QWidget *m_success = nullptr;
    QVBoxLayout *m_headerBox = nullptr;
    QBoxLayout *m_datesBox = nullptr;
    QBoxLayout *m_contactBox = nullptr;
    QBoxLayout *m_paymentBox = nullptr;
    bool m_wideLines = true;
    QWidget *m_headerContent = nullptr;
    QDateEdit *m_invoiceDate = nullptr;
    QDateEdit *m_dueDate = nullptr;
    QToolButton *m_clearDue = nullptr;
    QList<Field *> m_fields;
    Field *m_name = nullptr;
    Field *m_phone = nullptr;
    Field *m_email = nullptr;
    Field *m_address = nullptr;
    Field *m_gst = nullptr;
    Field *m_discount = nullptr;
    Field *m_tax = nullptr;
    Field *m_paid = nullptr;
    QComboBox *m_mode = nullptr;
    QPlainTextEdit *m_notes = nullptr;
    QPlainTextEdit *m_terms = nullptr;
    QVBoxLayout *m_lineBox = nullptr;
    QList<Line *> m_items;
    QPushButton *m_addItem = nullptr;
    QVBoxLayout *m_totalsBox = nullptr;
    QWidget *m_totalsContent = nullptr;
    QList<QPair<QString, QString>> m_totalsShown;
    GlassButton *m_saveButton = nullptr;
    UnansweredSend *m_unanswered = nullptr;
    GlassButton *m_downloadButton = nullptr;
    GlassButton *m_shareButton = nullptr;
};
