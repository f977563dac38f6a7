/*
 * Draws a receipt body on a rounded card and lets the height follow the width. Measuring and
 * painting share one painter and the same rule for the body width, so the height a layout reserves
 * matches what is drawn.
 */
#include "receipt_preview.h"

#include "ui/tokens.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int kPad = 20;
}

ReceiptPreview::ReceiptPreview(QWidget *parent) : QWidget(parent), m_painter(std::make_unique<ReceiptPainter>(m_document))
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setMinimumWidth(320);
}

ReceiptPreview::~ReceiptPreview() = default;

void ReceiptPreview::setDocument(const ReceiptDocument &document)
{
    m_document = document;
    m_painter = std::make_unique<ReceiptPainter>(m_document);
    // A new document can need another height, so layouts are told to ask again; repainting alone
    // would keep the old size.
    updateGeometry();
    update();
}

qreal ReceiptPreview::bodyWidth() const { return qMax(200, width() - 2 * kPad); }

int ReceiptPreview::heightForWidth(int width) const
{
    auto *self = const_cast<ReceiptPreview *>(this);
    // At width 320 the body gets 280; below 240 it stays at 200.
    return qCeil(m_painter->bodyHeight(self, qMax(200, width - 2 * kPad))) + 2 * kPad;
}

QSize ReceiptPreview::sizeHint() const { return {600, heightForWidth(600)}; }

void ReceiptPreview::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    // Inset by one so the border's stroke is not cut at the widget's edge.
    card.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), Tokens::Radius::medium, Tokens::Radius::medium);
    p.fillPath(card, Tokens::card);
    p.setPen(QPen(Tokens::border, 1));
    p.drawPath(card);
    m_painter->paintBody(p, kPad, kPad, bodyWidth());
}

#include "moc_receipt_preview.cpp"
