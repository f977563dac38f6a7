#include "sale_bill.h"

#include "documents/amount_words.h"
#include "documents/money_text.h"

#include <QDateTime>
#include <QJsonArray>
#include <QLocale>
#include <QRegularExpression>

namespace {

QString billText(const QJsonValue &v)
{
    if (v.isDouble())
        return QString::number(v.toDouble(), 'f', QLocale::FloatingPointShortest);
    return v.toString().trimmed();
}


ReceiptField billRow(const QString &label, const QString &value, bool emphasised = false)
{
    ReceiptField f;
    f.label = label;
    f.value = value.trimmed().isEmpty() ? QStringLiteral("-") : value.trimmed();
    f.emphasised = emphasised;
    return f;
}

} // namespace

SaleBill SaleBill::fromSale(const QJsonObject &sale)
{
    SaleBill b;
    b.saleId = billText(sale.value(QStringLiteral("id")));
    if (b.saleId.isEmpty())
        b.saleId = billText(sale.value(QStringLiteral("sale_id")));
    b.date = QDate::fromString(billText(sale.value(QStringLiteral("sale_date"))).left(10), Qt::ISODate);
    b.customerName = billText(sale.value(QStringLiteral("customer_name")));
    b.customerPhone = billText(sale.value(QStringLiteral("customer_phone")));
    for (const QJsonValue &v : sale.value(QStringLiteral("items")).toArray()) {
        const QJsonObject o = v.toObject();
        Item i;
        i.label = billText(o.value(QStringLiteral("name")));
        if (i.label.isEmpty())
            i.label = billText(o.value(QStringLiteral("product_name")));
        i.quantity = qMax<qint64>(0, billText(o.value(QStringLiteral("quantity"))).toLongLong());
        i.unitPaise = qMax<qint64>(0, MoneyText::paiseOr0(o.value(QStringLiteral("unit_price"))));
        i.notes = billText(o.value(QStringLiteral("notes")));
        i.source = billText(o.value(QStringLiteral("source")));
        b.items.append(i);
    }
    b.discountPaise = qMax<qint64>(0, MoneyText::paiseOr0(sale.value(QStringLiteral("discount"))));
    b.taxHundredths = SaleTotals::percentHundredths(billText(sale.value(QStringLiteral("tax_percentage")))).value_or(0);
    if (b.taxHundredths == 0) {
        QJsonValue amount = sale.value(QStringLiteral("tax_amount"));
        if (amount.isUndefined() || amount.isNull())
            amount = sale.value(QStringLiteral("tax"));
        if (const qint64 paise = MoneyText::paiseOr0(amount); paise > 0)
            b.taxPaise = paise;
    }
    b.paymentMethod = billText(sale.value(QStringLiteral("payment_method")));
    b.notes = billText(sale.value(QStringLiteral("notes")));
    return b;
}

SaleTotals::Totals SaleBill::totals() const
{
    QList<QPair<qint64, qint64>> lines;
    for (const Item &i : items)
        lines.append({i.quantity, i.unitPaise});
    if (taxPaise)
        return SaleTotals::withTaxAmount(lines, discountPaise, *taxPaise);
    return SaleTotals::of(lines, discountPaise, taxHundredths);
}

QString SaleBill::invoiceNumber() const
{
    if (!saleId.isEmpty())
        return QStringLiteral("INV-") + saleId.rightJustified(5, QLatin1Char('0'));
    return QStringLiteral("INV-") + QString::number(date.startOfDay().toMSecsSinceEpoch());
}

QString SaleBill::dateText() const
{
    return QLocale(QLocale::English).toString(date, QStringLiteral("dd MMM yyyy"));
}

QString SaleBill::fileName(const QString &prefix) const
{
    QString customer = customerName;
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9_-]"));
    customer.replace(unsafe, QStringLiteral("_"));
    return prefix + invoiceNumber() + QLatin1Char('_') + customer + QStringLiteral(".pdf");
}

QString SaleBill::paymentLabel(const QString &method)
{
    static const QList<QPair<QString, QString>> labels{{"cash", "Cash"},
                                                       {"credit_card", "Credit Card"},
                                                       {"debit_card", "Debit Card"},
                                                       {"bank_transfer", "Bank Transfer"},
                                                       {"upi", "UPI"}};
    const QString m = method.trimmed();
    if (m.isEmpty())
        return QStringLiteral("Cash");
    for (const auto &[key, label] : labels)
        if (m.compare(key, Qt::CaseInsensitive) == 0)
            return label;
    return m;
}

QString SaleBill::amountInWords(qint64 paise, const QString &zero)
{
    if (paise <= 0)
        return zero;
    // Under a rupee the paise stand alone ("Fifty Paise Only").
    if (paise < 100)
        return AmountWords::words(quint64(paise)) + QStringLiteral(" Paise Only");
    AmountWords::Wording w;
    w.suffix = QStringLiteral(" Only");
    return AmountWords::inWords(paise, w);
}

SaleBill::Look SaleBill::libraryLook()
{
    Look l;
    l.ink = QColor(0x02, 0x2F, 0x40);
    l.accent = QColor(0x05, 0xC7, 0x93);
    l.itemHeading = QStringLiteral("Item");
    l.sources = true;
    l.zeroWords = QStringLiteral("Zero Rupees Only");
    return l;
}

ReceiptDocument SaleBill::document(const ReceiptBusiness &business) const { return document(business, Look()); }

QString SaleBill::sourceLabel(const QString &source)
{
    if (source == QLatin1String("inventory"))
        return QStringLiteral("Inventory");
    if (source == QLatin1String("book"))
        return QStringLiteral("Book");
    return QStringLiteral("Custom");
}

ReceiptDocument SaleBill::document(const ReceiptBusiness &business, const Look &look) const
{
    const auto rs = [&look](qint64 paise) { return MoneyText::format(paise, MoneyText::plain(look.money)); };
    const SaleTotals::Totals t = totals();
    ReceiptDocument d;
    d.businessName = business.name.trimmed();
    d.headerLines = business.headerLines();
    d.logo = business.logo;
    d.title = QStringLiteral("SALES BILL");
    d.dateText = QStringLiteral("Date: ") + dateText();
    d.colors = ReceiptTemplates::colors(1);
    // The accent for the title and the grand total; the ink for the name,
    // the table's head and the thanks; no page numbers.
    d.colors.primary = look.accent;
    d.colors.title = look.ink;
    d.thanksColor = look.ink;
    d.pageWords.clear();

    ReceiptSection details;
    details.heading = QStringLiteral("BILL DETAILS");
    details.left = {billRow(QStringLiteral("Bill No"), invoiceNumber()), billRow(QStringLiteral("Date"), dateText()),
                    billRow(QStringLiteral("Payment"), paymentLabel(paymentMethod))};
    details.right = {billRow(QStringLiteral("Customer"), customerName, true), billRow(QStringLiteral("Phone"), customerPhone)};
    d.sections = {details};

    ReceiptTable table;
    table.columns = {{QStringLiteral("#"), 24, Qt::AlignLeft},
                     {look.itemHeading, 0, Qt::AlignLeft},
                     {QStringLiteral("Qty"), 44, Qt::AlignRight},
                     {QStringLiteral("Unit Price"), 90, Qt::AlignRight},
                     {QStringLiteral("Total"), 96, Qt::AlignRight, 1, true}};
    int n = 0;
    for (const Item &i : items) {
        if (look.sources) {
            // The source under the name, then the line's note.
            QString under = sourceLabel(i.source);
            if (!i.notes.trimmed().isEmpty())
                under += QStringLiteral(" - ") + i.notes.trimmed();
            table.rows.append({QString::number(++n), i.label, QString::number(i.quantity), rs(i.unitPaise), rs(i.totalPaise())});
            table.subTexts.append({QString(), under});
            continue;
        }
        // The line's note on a line of its own under the name.
        table.rows.append({QString::number(++n), i.label, QString::number(i.quantity), rs(i.unitPaise), rs(i.totalPaise())});
        table.subTexts.append({QString(), i.notes.trimmed()});
    }
    table.headColor = look.ink;
    d.table = table;

    d.totals.append(billRow(QStringLiteral("Subtotal"), rs(t.subtotal)));
    if (t.discount > 0)
        d.totals.append(billRow(QStringLiteral("Discount"), QStringLiteral("- ") + rs(t.discount)));
    if (taxPaise && t.tax > 0)
        d.totals.append(billRow(QStringLiteral("Tax"), rs(t.tax)));
    else if (taxHundredths > 0)
        d.totals.append(billRow(QStringLiteral("Tax (%1%)").arg(SaleTotals::percentText(taxHundredths)), rs(t.tax)));
    ReceiptField grand = billRow(QStringLiteral("Grand Total"), rs(t.grandTotal), true);
    grand.ruleAbove = true;
    grand.framed = true;
    grand.valueColor = d.colors.primary;
    d.totals.append(grand);
    d.totalsWidth = 230;
    if (!notes.isEmpty())
        d.notes = {{QStringLiteral("Notes"), notes}};

    d.amountInWords = amountInWords(t.grandTotal, look.zeroWords);
    d.thanks = QStringLiteral("Thank you for your purchase!");
    d.signatures = {QStringLiteral("Authorized Signature")};
    d.documentTitle = QStringLiteral("Bill ") + invoiceNumber() + QStringLiteral(" - ") + customerName;
    d.author = d.businessName;
    return d;
}

QString SaleBill::shareText(const QString &businessName) const
{
    QString text = QStringLiteral("🧾 *Sales Bill %1*\n\n👤 *Customer:* %2\n📅 *Date:* %3\n💳 *Payment:* %4\n💵 *Total:* ₹%5\n\n"
                                  "Thank you for your purchase!")
                       .arg(invoiceNumber(), customerName, dateText(), paymentLabel(paymentMethod),
                            MoneyText::twoDecimals(totals().grandTotal));
    if (!businessName.trimmed().isEmpty())
        text += QStringLiteral("\n— ") + businessName.trimmed();
    return text;
}
