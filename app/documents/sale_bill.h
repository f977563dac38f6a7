#pragma once
#include "documents/fee_receipt.h"
#include "documents/receipt_document.h"
#include "documents/sale_totals.h"

#include <QDate>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

// One recorded counter sale as its bill prints it: the sale the back end
// answered with (its own lines and totals, worked out again here by the one
// totals rule, so the bill, the form and the back end always agree), and
// the business it was sold by.
struct SaleBill
{
    struct Item
    {
        QString label;
        qint64 quantity = 0;
        qint64 unitPaise = 0;
        QString notes;
        QString source; // where the line came from ("inventory", "book", "custom"), as given
        qint64 totalPaise() const { return SaleTotals::lineTotal(quantity, unitPaise); }
    };

    QString saleId; // as the back end gave it; empty: none
    QDate date;
    QString customerName, customerPhone;
    QList<Item> items;
    qint64 discountPaise = 0;
    qint64 taxHundredths = 0;
    std::optional<qint64> taxPaise; // a tax given as an amount, not a percent
    QString paymentMethod; // the key ("cash", "upi" ...) or a label
    QString notes;

    // A sale object of an answer (`sale_date`, `customer_name`,
    // `customer_phone`, `items[]` of `name`/`product_name`, `quantity`,
    // `unit_price`, `notes`; `discount`, `tax_percentage`, `payment_method`,
    // `notes`), `id` as the sale id. A sale with no percent and a
    // `tax_amount` (or `tax`) above 0 took its tax as that amount.
    static SaleBill fromSale(const QJsonObject &sale);

    SaleTotals::Totals totals() const;
    // "INV-" and the sale id padded to five digits (a longer one whole);
    // without an id, "INV-" and the day's start in milliseconds.
    QString invoiceNumber() const;
    QString dateText() const; // "05 Mar 2025"
    // `prefix` + invoice number + "_" + the customer made safe + ".pdf".
    QString fileName(const QString &prefix) const;
    // The words of a payment key ("credit_card": "Credit Card"); another text as it is.
    static QString paymentLabel(const QString &method);
    // "Twelve Rupees and Fifty Paise Only", "Fifty Paise Only"; `zero` for nothing.
    static QString amountInWords(qint64 paise, const QString &zero = QStringLiteral("Zero Rupees"));

    // How a kind draws its bill: the money's sign ("Rs. " on paper, "₹" on
    // screen), the ink of the name, the table head and the thanks, the
    // accent of the title and the framed grand total, the item column's
    // heading, whether each line names its source under it, the words of a
    // bill of nothing, and whether the screen has a bill of its own shape.
    struct Look
    {
        QString money = QStringLiteral("Rs. ");
        QColor ink{0x1A, 0x2A, 0x3A};
        QColor accent{0xFF, 0x6B, 0x35};
        QString itemHeading = QStringLiteral("Product");
        bool sources = false;
        QString zeroWords = QStringLiteral("Zero Rupees"); // a bill of nothing, in words
        // The screen's own bill: the logo in a ring, the contact lines marked
        // ("📞 ", "📧 ", "GST: "), the details one a line, four columns
        // (no "#", "Price"); else on screen the paper's, in rupee signs.
        bool screenForm = true;
        bool screen = false; // this look is that screen's bill
        Look onScreen() const
        {
            Look l = *this;
            l.money = QStringLiteral("₹");
            l.screen = screenForm;
            return l;
        }
    };
    static Look libraryLook();
    // "Inventory", "Book" or, for anything else, "Custom".
    static QString sourceLabel(const QString &source);
    ReceiptDocument document(const ReceiptBusiness &business, const Look &look) const;
    ReceiptDocument document(const ReceiptBusiness &business) const; // the paper's look
    // The text sent beside a shared bill.
    QString shareText(const QString &businessName) const;
};
