#pragma once
#include "sale_desks.h"

#include "documents/sale_bill.h"
#include "ui/call_runner.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class QPushButton;
class ReceiptPreview;

// A sale's bill as a file, from its page or from a list of sales: its A4
// PDF saved where the user says ("Download": a cancelled dialog is only
// noted) or handed to the share service as a copy of its own, removed
// after use; each tells its outcome on `page`.
namespace SaleBillFiles {
// The signed-in account's business for the bill, its logo as the picture store has it.
ReceiptBusiness business();
QCoro::Task<> download(QWidget *page, const SaleDesk &desk, SaleBill bill, ReceiptBusiness business);
QCoro::Task<> share(QWidget *page, const SaleDesk &desk, SaleBill bill, ReceiptBusiness business);
} // namespace SaleBillFiles

// A sale's bill on screen, drawn by the receipt painter that also writes
// its A4 PDF: "Download" saves the PDF where the user says (a cancelled
// dialog is only noted), "Share" hands a copy of its own to the share
// service, removed after use.
class SaleBillPage : public QWidget
{
    Q_OBJECT
public:
    // `justRecorded`: opened over the counter sale that recorded it (says so,
    // and offers the kind's way back to a new sale).
    SaleBillPage(const SaleDesk &desk, SaleBill bill, const QString &sessionEmail, bool justRecorded = false,
                 QWidget *parent = nullptr);

    const SaleBill &bill() const { return m_bill; }
    ReceiptDocument document() const;
    QByteArray pdf() const;
    QString fileName() const;
    QPushButton *downloadButton() const { return m_download; }
    QPushButton *shareButton() const { return m_share; }
    QPushButton *newSaleButton() const { return m_newSale; }
    ReceiptPreview *preview() const { return m_preview; }
    // The bill as the page shows it: the document's page or the card of rows.
    QWidget *billView() const;

    QCoro::Task<> download();
    void share();

private:
    const SaleDesk &m_desk;
    SaleBill m_bill;
    ReceiptBusiness m_business;
    CallRunner m_calls;
    ReceiptPreview *m_preview = nullptr;
    QWidget *m_rows = nullptr;
    QPushButton *m_download = nullptr;
    QPushButton *m_share = nullptr;
    QPushButton *m_newSale = nullptr;
};
