#pragma once
#include <QCoro/QCoroTask>
#include "documents/fee_receipt.h"
#include "documents/receipt_document.h"

#include "ui/forms/form_page.h"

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
// `business` with the account's logo, waiting up to `limitMs` for one still
// on its way (a document made before the logo came would go without it);
// a logo that cannot be had leaves it without.
QCoro::Task<ReceiptBusiness> withLogoFetched(ReceiptBusiness business, QString sessionEmail, qint64 limitMs = 10000);
} // namespace ReceiptAccount

class QStackedWidget;

// The page of a receipt or bill form, built once for every such form: the
// band with its back arrow (it pops the page), a loading line until the
// form is ready, then one scrolling column with the live preview, the
// heading and the form's cards.
class ReceiptFormFrame
{
public:
    ReceiptFormFrame(QWidget *page, const QString &title, MaterialIcon icon, const QString &heading);

    FormPageFrame *frame() const { return m_frame; }
    QStackedWidget *stack() const { return m_stack; }
    ReceiptPreview *preview() const { return m_preview; }
    QVBoxLayout *column() const { return m_column.layout; }
    // The column goes on the page once everything is in it; the loading line shows until then.
    void finish();

private:
    FormPageFrame *m_frame = nullptr;
    QStackedWidget *m_stack = nullptr;
    ScrollingColumn m_column;
    ReceiptPreview *m_preview = nullptr;
};
