#pragma once
#include "documents/fee_receipt.h"
#include "documents/receipt_document.h"

#include <QWidget>
#include <memory>

// The on-screen receipt: the document's painter drawing its body on a white
// card at the widget's width, so the preview is what the PNG and the PDF show.
class ReceiptPreview : public QWidget
{
    Q_OBJECT
public:
    explicit ReceiptPreview(QWidget *parent = nullptr);
    ~ReceiptPreview() override;

    void setDocument(const ReceiptDocument &document);
    const ReceiptDocument &document() const { return m_document; }
    // The width the body is laid out at, for the picture saved with a receipt.
    qreal bodyWidth() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ReceiptDocument m_document;
    std::unique_ptr<ReceiptPainter> m_painter;
};

// The business a new receipt is issued by, from the cached account record
// (what it lacks stays empty; the session's e-mail and design without one),
// and its logo, asked of the picture store at once.
namespace ReceiptAccount {
struct Loaded
{
    ReceiptBusiness business;
    QString logoPath;
    // The business with the logo as the picture store has it now.
    ReceiptBusiness withLogo() const;
};
Loaded load(const QString &sessionEmail, int sessionTemplate);
} // namespace ReceiptAccount
