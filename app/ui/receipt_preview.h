#pragma once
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
