#include "library_receipt.h"

#include "core/formats.h"
#include "core/json_read.h"
#include "documents/amount_words.h"
#include "documents/money_text.h"

#include <QRegularExpression>
#include <cmath>

namespace {
const QString kLibraryRequired = QStringLiteral("Please fill all required fields");
const QString kLibraryBadAmount = QStringLiteral("Please enter the amounts as numbers of 0 or more");
const QString kLibraryOverpaid = QStringLiteral("Amount paid cannot be more than the total amount");

QString libraryMoney(qint64 paise) { return MoneyText::format(paise, MoneyText::plain(QStringLiteral("Rs. "))); }

// A stored value outside the list is shown as it is, never as another choice.
QString libraryLabel(const LibraryReceipt::Choices &choices, const QString &value)
{
    for (const GymReceipt::Choice &c : choices)
        if (c.value.compare(value.trimmed(), Qt::CaseInsensitive) == 0)
            return c.label;
    return value.trimmed().isEmpty() ? choices.first().label : value.trimmed();
}

// Blank on the printed receipt: a dash.
QString libraryDashed(const QString &text)
{
    const QString t = text.trimmed();
    return t.isEmpty() ? QStringLiteral("-") : t;
}

const QColor kLibraryMuted(0x6B, 0x72, 0x80);

QString libraryText(const QJsonObject &o, const char *key) { return JsonRead::text(o, QString::fromLatin1(key)); }
} // namespace

const LibraryReceipt::Choices &LibraryReceipt::membershipTypes()
{
    static const Choices list{{"student", "Student"}, {"regular", "Regular"}, {"premium", "Premium"},
                              {"family", "Family"}, {"senior", "Senior Citizen"}};
    return list;
}

const LibraryReceipt::Choices &LibraryReceipt::paymentMethods() { return GymReceipt::paymentMethods(); }

const LibraryReceipt::Choices &LibraryReceipt::purposes()
{
    static const Choices list{{"monthly_fees", "Monthly Fees"}, {"two_month_fees", "Two Month Fees"},
                              {"three_month_fees", "Three Month Fees"}, {"six_month_fees", "Six Month Fees"},
                              {"one_year_fees", "1 Year Fees"}};
    return list;
}

LibraryReceipt LibraryReceipt::fromRecord(const QJsonObject &o)
{
    LibraryReceipt r;
    r.memberName = libraryText(o, "member_name");
    r.email = libraryText(o, "email");
    r.phone = libraryText(o, "phone");
    r.tableNumber = libraryText(o, "table_number");
    r.month = libraryText(o, "month");
    r.librarian = libraryText(o, "librarian");
    r.membershipType = libraryText(o, "membership_type");
    r.paymentMethod = libraryText(o, "payment_method");
    r.purpose = libraryText(o, "purpose");
    r.receivedBy = libraryText(o, "received_by");
    r.gstIncluded = libraryText(o, "gst_included") == QLatin1String("Yes");
    const qint64 total = MoneyText::paiseOr0(o.value(QStringLiteral("total_amount")));
    if (r.gstIncluded) {
        r.gstPercentText = libraryText(o, "gst_percentage");
        r.baseText = MoneyText::twoDecimals(total - MoneyText::paiseOr0(o.value(QStringLiteral("gst_amount"))));
    } else {
        r.baseText = MoneyText::twoDecimals(total);
    }
    r.paidText = MoneyText::twoDecimals(MoneyText::paiseOr0(o.value(QStringLiteral("amount_paid"))));
    r.receiptDate = QDate::fromString(libraryText(o, "receipt_date").left(10), Qt::ISODate);
    if (r.month.isEmpty() && r.receiptDate.isValid())
        r.month = QStringLiteral("%1").arg(r.receiptDate.month(), 2, 10, QLatin1Char('0'));
    r.receiptId = libraryText(o, "id");
    return r;
}

qint64 LibraryReceipt::basePaise() const { return MoneyText::paiseOr0(baseText); }

double LibraryReceipt::gstPercent() const { return ReceiptMoney::gstPercent(gstIncluded, gstPercentText, 100); }
qint64 LibraryReceipt::gstPaise() const { return ReceiptMoney::gstPaise(basePaise(), gstPercent()); }

qint64 LibraryReceipt::totalPaise() const { return basePaise() + gstPaise(); }
qint64 LibraryReceipt::paidPaise() const { return MoneyText::paiseOr0(paidText); }
qint64 LibraryReceipt::balancePaise() const { return totalPaise() - paidPaise(); }

PaymentStatus LibraryReceipt::status() const { return ReceiptMoney::status(balancePaise(), paidPaise()); }

QString LibraryReceipt::gstText() const { return MoneyText::twoDecimals(gstPaise()); }
QString LibraryReceipt::totalText() const { return baseText.trimmed().isEmpty() ? QString() : MoneyText::twoDecimals(totalPaise()); }
QString LibraryReceipt::balanceText() const { return MoneyText::twoDecimals(balancePaise()); }
QString LibraryReceipt::amountInWords() const { return totalPaise() > 0 ? LibraryReceiptWords::of(totalPaise()) : QString(); }

QString LibraryReceipt::problem() const
{
    for (const QString &text : {memberName, phone, baseText, paidText, receivedBy})
        if (text.trimmed().isEmpty())
            return kLibraryRequired;
    const std::optional<qint64> base = MoneyText::readPaise(baseText);
    const std::optional<qint64> paid = MoneyText::readPaise(paidText);
    if (!base || !paid || *base <= 0 || *paid < 0)
        return kLibraryBadAmount;
    if (*paid > totalPaise())
        return kLibraryOverpaid;
    return {};
}

QList<QPair<QString, QJsonValue>> LibraryReceipt::saveFields(const QString &userId, int templateId) const
{
    const auto t = [](const QString &s) { return QJsonValue(s.trimmed()); };
    bool ok = false;
    const double typedPercent = gstPercentText.trimmed().toDouble(&ok);
    const QString percent = ok && std::isfinite(typedPercent) && typedPercent > 0 ? MoneyText::shortestNumber(typedPercent) : QStringLiteral("0");
    return {{QStringLiteral("user_id"), userId},
            {QStringLiteral("member_name"), t(memberName)},
            {QStringLiteral("email"), t(email)},
            {QStringLiteral("phone"), t(phone)},
            {QStringLiteral("table_number"), t(tableNumber)},
            {QStringLiteral("month"), month},
            {QStringLiteral("librarian"), t(librarian)},
            {QStringLiteral("membership_type"), membershipType.trimmed()},
            {QStringLiteral("payment_method"), paymentMethod},
            {QStringLiteral("total_amount"), totalText()},
            {QStringLiteral("amount_paid"), MoneyText::twoDecimals(paidPaise())},
            {QStringLiteral("remaining_balance"), balanceText()},
            {QStringLiteral("received_by"), t(receivedBy)},
            {QStringLiteral("purpose"), purpose},
            {QStringLiteral("receipt_date"), receiptDate.toString(Qt::ISODate)},
            {QStringLiteral("template"), QString::number(ReceiptTemplates::valid(templateId))},
            {QStringLiteral("gst_included"), gstIncluded ? QStringLiteral("Yes") : QStringLiteral("No")},
            {QStringLiteral("gst_percentage"), percent},
            // The GST shown is the GST sent.
            {QStringLiteral("gst_amount"), gstText()}};
}

namespace {
// A library that has not filled in its details yet prints the placeholders.
ReceiptBusiness libraryBusiness(const ReceiptBusiness &business)
{
    ReceiptBusiness header = business;
    if (header.name.trimmed().isEmpty())
        header.name = QStringLiteral("LIBRARY NAME");
    if (header.address.trimmed().isEmpty())
        header.address = QStringLiteral("123 Library Street");
    if (header.pincode.trimmed().isEmpty())
        header.pincode = QStringLiteral("123456");
    return header;
}

ReceiptDocument libraryHeader(const ReceiptBusiness &business)
{
    const ReceiptBusiness header = libraryBusiness(business);
    ReceiptDocument d;
    d.businessName = header.name.trimmed();
    d.headerLines = header.headerLines();
    d.logo = business.logo;
    d.colors = ReceiptTemplates::colors(business.templateId);
    d.author = d.businessName;
    return d;
}

// "05 March 2025"
QString libraryDay(const QDate &day)
{
    return QString::number(day.day()).rightJustified(2, QLatin1Char('0')) + QLatin1Char(' ')
           + GymReceipt::labelOf(GymReceipt::months(), QStringLiteral("%1").arg(day.month(), 2, 10, QLatin1Char('0')))
           + QLatin1Char(' ') + QString::number(day.year());
}
} // namespace

ReceiptDocument LibraryReceipt::document(const ReceiptBusiness &business) const
{
    ScreenReceipt s;
    s.title = QStringLiteral("LIBRARY MEMBERSHIP RECEIPT");
    s.date = receiptDate;
    s.details = {{QStringLiteral("Member Name"), memberName.trimmed()},
                 {QStringLiteral("Email"), email.trimmed()},
                 {QStringLiteral("Phone"), phone.trimmed()},
                 {QStringLiteral("Table Number"), tableNumber.trimmed()},
                 {QStringLiteral("Month"), GymReceipt::labelOf(GymReceipt::months(), month)},
                 {QStringLiteral("Librarian"), librarian.trimmed()},
                 {QStringLiteral("Membership Type"), libraryLabel(membershipTypes(), membershipType)},
                 {QStringLiteral("Payment Method"), libraryLabel(paymentMethods(), paymentMethod)},
                 {QStringLiteral("Purpose"), libraryLabel(purposes(), purpose)}};
    s.gstIncluded = gstIncluded;
    s.gstPercent = gstPercent();
    s.baseText = baseText.trimmed();
    s.gstText = gstText();
    s.gstRowColon = true;
    s.finalTotalText = MoneyText::twoDecimals(totalPaise());
    s.totalText = totalText();
    s.paidText = paidText.trimmed();
    s.balanceText = balanceShown.value_or(balanceText()).trimmed();
    // Whenever there is a total, even one of nothing.
    s.words = totalText().isEmpty() ? QString() : LibraryReceiptWords::of(totalPaise());
    s.closing = {{QStringLiteral("Received By"), receivedBy.trimmed()}};
    s.thanks = QStringLiteral("Thank you for your payment. We appreciate your membership!");
    s.signatures = {QStringLiteral("Authorized Signature")};
    s.signatureAcross = true;
    s.lostLogoDisc = QColor(0xE0, 0xE0, 0xE0);
    s.logoProgress = true;
    s.documentTitle = (QStringLiteral("Library Receipt ") + receiptId.trimmed()).trimmed();
    return s.document(libraryBusiness(business));
}

ReceiptDocument LibraryReceipt::printed(const ReceiptBusiness &business) const
{
    ReceiptDocument d = libraryHeader(business);
    d.title = QStringLiteral("RECEIPT");
    d.titleSize = 24;
    if (!receiptId.trimmed().isEmpty())
        d.number = QStringLiteral("# ") + receiptId.trimmed();
    d.dateText = libraryDay(receiptDate);
    d.dateSize = 10;
    const ReceiptStatus badge = statusBadge(status());
    d.status = badge;
    d.headerRule = d.colors.border;
    d.headerRuleWidth = 1.2;
    d.caption = QStringLiteral("LIBRARY MEMBERSHIP RECEIPT");
    d.captionSize = 14;

    ReceiptTable details;
    details.headRow = false;
    details.cellSize = 10.5;
    details.columns = {{QString(), 0, Qt::AlignLeft, 2, true, kLibraryMuted}, {QString(), 0, Qt::AlignLeft, 3, false, Qt::black}};
    details.rows = {{QStringLiteral("Member Name"), libraryDashed(memberName)},
                    {QStringLiteral("Email"), libraryDashed(email)},
                    {QStringLiteral("Phone"), libraryDashed(phone)},
                    {QStringLiteral("Table Number"), libraryDashed(tableNumber)},
                    {QStringLiteral("Month"), GymReceipt::labelOf(GymReceipt::months(), month)},
                    {QStringLiteral("Librarian"), libraryDashed(librarian)},
                    {QStringLiteral("Membership Type"), libraryLabel(membershipTypes(), membershipType)},
                    {QStringLiteral("Payment Method"), libraryLabel(paymentMethods(), paymentMethod)},
                    {QStringLiteral("Purpose"), libraryLabel(purposes(), purpose)}};
    d.table = details;

    // Plain amounts in black; the totals bold in their colour.
    const auto plain = [](const QString &label, qint64 paise) {
        ReceiptField f{label, libraryMoney(paise)};
        f.valueColor = Qt::black;
        return f;
    };
    const auto bold = [](const QString &label, qint64 paise, const QColor &color) {
        ReceiptField f{label, libraryMoney(paise), true};
        f.valueColor = color;
        return f;
    };
    d.fieldSize = 10.5;
    d.totalsWidth = 250;
    if (gstIncluded) {
        ReceiptField total = bold(QStringLiteral("Final Total"), totalPaise(), d.colors.primary);
        total.ruleAbove = true;
        d.totals = {plain(QStringLiteral("Base Amount"), basePaise()),
                    plain(QStringLiteral("GST (%1%)").arg(QString::number(gstPercent(), 'f', 2)), gstPaise()), total};
    } else {
        d.totals = {bold(QStringLiteral("Total Amount"), totalPaise(), d.colors.primary)};
    }
    ReceiptField balance = bold(QStringLiteral("Remaining Balance"), balancePaise(), badge.color);
    balance.band = true;
    d.totals << plain(QStringLiteral("Amount Paid"), paidPaise()) << balance;

    d.wordsLabel.clear();
    d.amountInWords = amountInWords();
    d.wordsAlign = Qt::AlignHCenter;
    d.wordsColor = kLibraryMuted;
    d.wordsSize = 10;
    d.inlineFields = {{QStringLiteral("Received By: "), libraryDashed(receivedBy)}};
    d.thanks = QStringLiteral("Thank you for your payment. We appreciate your membership!");
    d.thanksSize = 10.5;
    d.signatures = {QStringLiteral("Authorized Signature")};
    d.signatureLook = {.width = 160, .line = 1, .lineColor = d.colors.border, .ink = kLibraryMuted, .size = 10, .right = true};
    d.footer = QStringLiteral("This is a computer generated receipt.");
    d.documentTitle = (QStringLiteral("Library Receipt ") + receiptId.trimmed()).trimmed();
    return d;
}

QString LibraryReceipt::fileStem() const
{
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9_-]+"));
    QString name = memberName.trimmed();
    name.replace(unsafe, QStringLiteral("_"));
    if (name.isEmpty())
        name = QStringLiteral("Member");
    const QString id = receiptId.trimmed();
    return QStringLiteral("Library_Receipt_") + (id.isEmpty() ? QString() : id + QLatin1Char('_')) + name;
}

namespace LibraryReceiptWords {
QString of(qint64 paise) { return AmountWords::inWords(paise); }
} // namespace LibraryReceiptWords
