/*
 * Turns a sale held as JSON into a bill, then into a printable document, a file name or a message
 * to share. `fromSale` reads and cleans the fields once, and the other methods work from what it
 * stored. `totals` is the one source of amounts, so the table's summary, the amount in words and
 * the shared text agree. `document` lays out the same bill in two forms, for screen or paper, with
 * a `Look` choosing the form, colours and wording, and leaves the drawing to whoever takes the
 * `ReceiptDocument`.
 */
#include "sale_bill.h"

#include "documents/amount_words.h"
#include "documents/money_text.h"

#include <QDateTime>
#include <QJsonArray>
#include <QLocale>
#include <QRegularExpression>

namespace {

// Accepts a field sent either as a number or as text. Missing, null and boolean values come out
// empty, which callers treat as "not given".
QString billText(const QJsonValue &v)
{
    // `toString()` on a JSON number gives an empty string, so numbers are formatted here. The 'f'
    // form keeps large ids free of an exponent, and the shortest precision turns 12.0 into "12"
    // and 0.5 into "0.5".
    if (v.isDouble())
        return QString::number(v.toDouble(), 'f', QLocale::FloatingPointShortest);
    return v.toString().trimmed();
}


// Builds one label and value pair for the details and the totals. A blank value becomes "-", so
// the row never shows a label with nothing beside it.
ReceiptField billRow(const QString &label, const QString &value, bool emphasised = false)
{
    ReceiptField f;
    f.label = label;
    f.value = value.trimmed().isEmpty() ? QStringLiteral("-") : value.trimmed();
    f.emphasised = emphasised;
    return f;
}

// Under the business's name: where it is ("address, PIN"), then how to
// reach it, each line only when it says something; on screen marked with
// signs, on paper in words.
QStringList contactLines(const ReceiptBusiness &business, bool marked)
{
    QStringList place{business.address.trimmed(), business.pincode.trimmed()};
    // The parts are already trimmed, so this also drops those that held only spaces, and the join
    // leaves no stray comma: an address without a PIN gives just the address.
    place.removeAll(QString());
    QStringList lines;
    if (!place.isEmpty())
        lines << place.join(QStringLiteral(", "));
    const QList<QPair<QString, QString>> reach{
        {marked ? QStringLiteral("📞 ") : QStringLiteral("Phone: "), business.phone.trimmed()},
        {marked ? QStringLiteral("📧 ") : QStringLiteral("Email: "), business.email.trimmed()},
        {marked ? QStringLiteral("GST: ") : QStringLiteral("GSTIN: "), business.gstNumber.trimmed()}};
    for (const auto &[lead, value] : reach)
        if (!value.isEmpty())
            lines << lead + value;
    return lines;
}

} // namespace

// Reads leniently: a missing or unreadable field ends up empty, zero or an invalid date instead of
// stopping the bill. Quantity, price and discount are raised to at least 0, so the totals never
// start from a negative input.
SaleBill SaleBill::fromSale(const QJsonObject &sale)
{
    SaleBill b;
    b.saleId = billText(sale.value(QStringLiteral("id")));
    if (b.saleId.isEmpty())
        b.saleId = billText(sale.value(QStringLiteral("sale_id")));
    // The first ten characters hold the date of an ISO timestamp: "2024-03-05T10:20:00" is read as
    // 2024-03-05. Text that does not parse leaves the date invalid.
    b.date = QDate::fromString(billText(sale.value(QStringLiteral("sale_date"))).left(10), Qt::ISODate);
    b.customerName = billText(sale.value(QStringLiteral("customer_name")));
    b.customerPhone = billText(sale.value(QStringLiteral("customer_phone")));
    for (const QJsonValue &v : sale.value(QStringLiteral("items")).toArray()) {
        const QJsonObject o = v.toObject();
        Item i;
        i.label = billText(o.value(QStringLiteral("name")));
        if (i.label.isEmpty())
            i.label = billText(o.value(QStringLiteral("product_name")));
        // Going through `billText` lets 3 and "3" both count as three. Text that is not a whole
        // number gives 0.
        i.quantity = qMax<qint64>(0, billText(o.value(QStringLiteral("quantity"))).toLongLong());
        i.unitPaise = qMax<qint64>(0, MoneyText::paiseOr0(o.value(QStringLiteral("unit_price"))));
        i.notes = billText(o.value(QStringLiteral("notes")));
        i.source = billText(o.value(QStringLiteral("source")));
        b.items.append(i);
    }
    b.discountPaise = qMax<qint64>(0, MoneyText::paiseOr0(sale.value(QStringLiteral("discount"))));
    b.taxHundredths = SaleTotals::percentHundredths(billText(sale.value(QStringLiteral("tax_percentage")))).value_or(0);
    // A fixed tax amount is looked for only when there is no percentage, so a bill read here never
    // carries both. `tax` is consulted when `tax_amount` is absent or null; a `tax_amount` of 0 is
    // taken as an answer. `taxPaise` stays unset unless the amount is positive, and `totals`
    // relies on that to choose its calculation.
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

// Recomputed from the items on every call, so it follows any change to them. A set `taxPaise`
// takes precedence over the percentage.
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
    // Pads to five places: "42" becomes INV-00042, while an id of more than five characters is
    // kept whole.
    if (!saleId.isEmpty())
        return QStringLiteral("INV-") + saleId.rightJustified(5, QLatin1Char('0'));
    // Without an id the number comes from the start of the sale's day in milliseconds, not from
    // the current time, so the document, its file name and the shared text all show the same one.
    return QStringLiteral("INV-") + QString::number(date.startOfDay().toMSecsSinceEpoch());
}

QString SaleBill::dateText() const
{
    // A fixed English locale keeps the month names the same whatever the system's language, as in
    // "05 Mar 2024".
    return QLocale(QLocale::English).toString(date, QStringLiteral("dd MMM yyyy"));
}

// Each character of the customer's name outside plain letters, digits, "_" and "-" becomes one
// underscore: "A&B Co." gives "A_B_Co_". The prefix and the invoice number go in as they are.
QString SaleBill::fileName(const QString &prefix) const
{
    QString customer = customerName;
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9_-]"));
    customer.replace(unsafe, QStringLiteral("_"));
    return prefix + invoiceNumber() + QLatin1Char('_') + customer + QStringLiteral(".pdf");
}

// Matches the stored key without regard to case or outer spaces. A blank method reads as Cash, and
// an unknown one is shown as it was entered.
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

// Zero or less gives the caller's own wording, since looks differ in what they print for an empty
// bill.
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
    l.screenForm = false; // its bill page shows the paper's bill
    return l;
}

// Uses a default-built `Look` for callers with no design of their own.
ReceiptDocument SaleBill::document(const ReceiptBusiness &business) const { return document(business, Look()); }

// Anything other than the two known keys, an empty source included, reads as Custom.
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
    const bool screen = look.screen;
    const SaleTotals::Totals t = totals();
    ReceiptDocument d;
    d.businessName = business.name.trimmed();
    d.headerLines = contactLines(business, screen);
    d.logo = business.logo;
    // Matters on paper only: on screen the ring below sets the logo's size.
    d.logoSize = 56;
    d.headerRuleRoom = {12, 6};
    if (screen) {
        d.logoRing = ReceiptLogoRing{};
        d.logoRing->diameter = 64;
        d.logoRing->color = look.ink;
    }
    // The title centred under the header's rule, no date beside it.
    d.title = QStringLiteral("SALES BILL");
    d.titleBelow = Qt::AlignHCenter;
    d.titleSize = screen ? 18 : 15;
    d.colors = ReceiptTemplates::colors(1);
    // The accent for the title and the grand total; the ink for the name,
    // the table's head and the thanks; no page numbers.
    d.colors.primary = look.accent;
    // Overrides two colours of design 1; its secondary and border colours stay. This has to come
    // before the grand total below, which takes its colour from `primary`.
    d.colors.title = look.ink;
    d.thanksColor = look.ink;
    d.pageWords.clear();
    d.pageMargin = 28;

    ReceiptSection details;
    details.left = {billRow(QStringLiteral("Bill No"), invoiceNumber()), billRow(QStringLiteral("Date"), dateText())};
    if (screen) {
        // One a line: "Label:" in its column, the value after it.
        details.rows = true;
        details.labelSuffix = QStringLiteral(":");
        details.labelColumn = 80;
        details.labelSize = details.valueSize = 12;
        details.labelMedium = true;
        details.rowPad = 3;
        details.left << billRow(QStringLiteral("Customer"), customerName) << billRow(QStringLiteral("Phone"), customerPhone)
                     << billRow(QStringLiteral("Payment"), paymentLabel(paymentMethod));
    } else {
        details.labelColumn = 70;
        details.left << billRow(QStringLiteral("Payment"), paymentLabel(paymentMethod));
        details.right = {billRow(QStringLiteral("Customer"), customerName), billRow(QStringLiteral("Phone"), customerPhone)};
    }
    details.spaceAfter = screen ? 10 : 14;
    d.sections = {details};

    ReceiptTable table;
    // Columns of width 0 share what the fixed ones leave, by weight. On paper, a body 540 wide
    // less 24 and 36 leaves 480, split 4 : 1.7 : 1.7, so the item gets about 259 and the two
    // prices about 110 each.
    if (screen)
        table.columns = {{look.itemHeading, 0, Qt::AlignLeft, 4},
                         {QStringLiteral("Qty"), 0, Qt::AlignRight, 1},
                         {QStringLiteral("Price"), 0, Qt::AlignRight, 2},
                         {QStringLiteral("Total"), 0, Qt::AlignRight, 2, true}};
    else
        table.columns = {{QStringLiteral("#"), 24, Qt::AlignLeft},
                         {look.itemHeading, 0, Qt::AlignLeft, 4},
                         {QStringLiteral("Qty"), 36, Qt::AlignRight},
                         {QStringLiteral("Unit Price"), 0, Qt::AlignRight, 1.7},
                         {QStringLiteral("Total"), 0, Qt::AlignRight, 1.7, true}};
    table.rowRule = 0.5;
    int n = 0;
    for (const Item &i : items) {
        // Under the name: the line's source and its note, or the note alone.
        QString under = i.notes.trimmed();
        if (look.sources)
            under = sourceLabel(i.source) + (under.isEmpty() ? QString() : QStringLiteral(" - ") + under);
        QStringList row{i.label, QString::number(i.quantity), rs(i.unitPaise), rs(i.totalPaise())};
        // Sub-texts are matched to cells by position, so the note must sit at the item column's
        // index. That is 1 on paper, after "#", and 0 on screen, where the empty first entry is
        // removed. A column added before the item needs another empty entry here.
        QStringList subs{QString(), under};
        if (screen) {
            subs.removeFirst();
        } else {
            row.prepend(QString::number(++n));
        }
        table.rows.append(row);
        // Appended together with the row, also when the text is empty, so both lists keep the same
        // row index.
        table.subTexts.append(subs);
    }
    table.headColor = look.ink;
    d.table = table;

    d.totals.append(billRow(QStringLiteral("Subtotal"), rs(t.subtotal)));
    if (t.discount > 0)
        d.totals.append(billRow(QStringLiteral("Discount"), QStringLiteral("- ") + rs(t.discount)));
    // A fixed amount has no rate to show, so its label is plain "Tax". A percentage names its
    // rate, and its row appears even if the tax comes to 0.
    if (taxPaise && t.tax > 0)
        d.totals.append(billRow(QStringLiteral("Tax"), rs(t.tax)));
    else if (taxHundredths > 0)
        d.totals.append(billRow(QStringLiteral("Tax (%1%)").arg(SaleTotals::percentText(taxHundredths)), rs(t.tax)));
    ReceiptField grand = billRow(QStringLiteral("Grand Total"), rs(t.grandTotal), true);
    grand.ruleAbove = true;
    grand.framed = true;
    // The frame's rim takes this colour as well as the figure.
    grand.valueColor = d.colors.primary;
    d.totals.append(grand);
    d.totalsWidth = screen ? 240 : 230;
    // Set in both forms, so the totals are always drawn as a bill's rows; paper keeps the default
    // sizes.
    d.totalsType = screen ? ReceiptDocument::TotalsType{12, 14, QFont::Medium, 3} : ReceiptDocument::TotalsType{};

    // The words alone, small and grey; then the notes as one line after them.
    d.wordsLabel.clear();
    // Takes the same figure as the framed grand total, so words and digits cannot differ.
    d.amountInWords = amountInWords(t.grandTotal, look.zeroWords);
    d.wordsSize = screen ? 11 : 9;
    d.wordsColor = QColor(0x6B, 0x72, 0x80);
    if (!notes.trimmed().isEmpty()) {
        ReceiptNote note{QStringLiteral("Notes: "), notes.trimmed()};
        note.runOn = true;
        note.size = screen ? 11 : 9;
        d.notes = {note};
    }
    d.thanks = QStringLiteral("Thank you for your purchase!");
    d.thanksGap = screen ? 16 : 22;
    // At the right end of a rule across the page.
    d.signatures = {QStringLiteral("Authorized Signature")};
    d.signatureRule = screen ? QColor(0xCB, 0xD5, 0xE1) : QColor(0xE2, 0xE8, 0xF0);
    d.signatureGap = 8;
    d.documentTitle = QStringLiteral("Bill ") + invoiceNumber() + QStringLiteral(" - ") + customerName;
    d.author = d.businessName;
    return d;
}

QString SaleBill::shareText(const QString &businessName) const
{
    // All five values go into one `arg` call, which fills the places in a single pass: a customer
    // name containing "%3" is left as typed. With separate calls it would be replaced by the date.
    QString text = QStringLiteral("🧾 *Sales Bill %1*\n\n👤 *Customer:* %2\n📅 *Date:* %3\n💳 *Payment:* %4\n💵 *Total:* ₹%5\n\n"
                                  "Thank you for your purchase!")
                       .arg(invoiceNumber(), customerName, dateText(), paymentLabel(paymentMethod),
                            MoneyText::twoDecimals(totals().grandTotal));
    if (!businessName.trimmed().isEmpty())
        text += QStringLiteral("\n— ") + businessName.trimmed();
    return text;
}
