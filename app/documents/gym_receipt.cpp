/*
 * Derives the amounts of a gym receipt from its form texts, checks the form, and produces both the
 * fields to save and the document to draw. Amounts are worked out again from the texts at each
 * call, in whole paise, so the check, the saved fields and the document agree as long as the form
 * is unchanged. `saveFields` and `document` do not check anything themselves; `problem` does, and
 * an empty answer from it means the form can be used. `resolveMembershipType` may extend the list
 * of types, and that same list has to reach `document` for the label to be found.
 */
#include "gym_receipt.h"

#include "core/formats.h"
#include "documents/amount_words.h"
#include "documents/money_text.h"

#include <QHash>
#include <QLocale>
#include <cmath>

namespace {
const QString kGymRequired = QStringLiteral("Please fill all required fields");
const QString kGymOverpaid = QStringLiteral("Amount paid cannot be more than the total amount");
const QString kNotProvided = QStringLiteral("Not provided");

QString gymMoney(qint64 paise) { return MoneyText::format(paise, MoneyText::plain(QStringLiteral("Rs. "))); }

// Reduces text to lower-case a to z and digits, so that spelling variants compare equal:
// "6-Months" and "6 months" both give "6months".
QString key(const QString &text)
{
    QString out;
    for (const QChar c : text.toLower())
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            out.append(c);
    return out;
}

QString shown(const QString &text)
{
    const QString t = text.trimmed();
    return t.isEmpty() ? kNotProvided : t;
}
} // namespace

const GymReceipt::Choices &GymReceipt::months()
{
    static const Choices list = [] {
        Choices out;
        // Values are two-digit texts, "01" to "12", and have to match the padded month that
        // `document` looks up.
        for (int m = 1; m <= 12; ++m)
            out.append({QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')), QLocale(QLocale::English).standaloneMonthName(m)});
        return out;
    }();
    return list;
}

const GymReceipt::Choices &GymReceipt::membershipTypes()
{
    // The first four values are also the targets of the aliases in `resolveMembershipType`, so a
    // value changed here must be changed there.
    static const Choices list{{"onemonth", "1 Month"}, {"threemonth", "3 Months"}, {"sixmonth", "6 Months"},
                              {"oneyear", "1 Year"}, {"membership", "Membership"}};
    return list;
}

const GymReceipt::Choices &GymReceipt::paymentMethods()
{
    static const Choices list{{"cash", "Cash"}, {"online", "Online"}, {"cheque", "Cheque"}};
    return list;
}

// Compares exactly, case included. A value that is not in the list shows the first choice's label,
// and only an empty list gives empty text.
QString GymReceipt::labelOf(const Choices &choices, const QString &value)
{
    for (const Choice &c : choices)
        if (c.value == value)
            return c.label;
    return choices.isEmpty() ? QString() : choices.first().label;
}

// Maps free text to a type value in a fixed order: blank gives "onemonth", then the values and
// labels of the list are tried, then the aliases. Text that matches none of them becomes a type of
// its own. "3 Months" reduces to "3months", equals the reduced label and gives "threemonth".
QString GymReceipt::resolveMembershipType(const QString &raw, Choices &types)
{
    const QString text = raw.trimmed();
    if (text.isEmpty())
        return QStringLiteral("onemonth");
    const QString k = key(text);
    for (const Choice &c : types)
        if (key(c.value) == k || key(c.label) == k)
            return c.value;
    // The keys must be written as `key` leaves them, in lower case without blanks or signs, or
    // they will never match. The table is built once, on the first call that gets this far.
    static const QHash<QString, QString> aliases = [] {
        QHash<QString, QString> a;
        for (const char *s : {"month", "monthly", "1month", "1months", "onemonths"})
            a.insert(QString::fromLatin1(s), QStringLiteral("onemonth"));
        for (const char *s : {"3month", "3months", "threemonths", "quarterly"})
            a.insert(QString::fromLatin1(s), QStringLiteral("threemonth"));
        for (const char *s : {"6month", "6months", "sixmonths", "halfyearly"})
            a.insert(QString::fromLatin1(s), QStringLiteral("sixmonth"));
        for (const char *s : {"1year", "1years", "oneyears", "year", "yearly", "annual", "12month", "12months"})
            a.insert(QString::fromLatin1(s), QStringLiteral("oneyear"));
        return a;
    }();
    if (const auto hit = aliases.constFind(k); hit != aliases.constEnd())
        return *hit;
    // Added to the caller's list so that `labelOf` can find it later. The same text then matches
    // in the loop above, so it is not added twice.
    types.append({text, text});
    return text;
}

qint64 GymReceipt::basePaise() const { return MoneyText::paiseOr0(baseText); }

double GymReceipt::gstPercent() const { return ReceiptMoney::gstPercent(gstIncluded, gstPercentText); }

qint64 GymReceipt::gstPaise() const { return ReceiptMoney::gstPaise(basePaise(), gstPercent()); }

qint64 GymReceipt::totalPaise() const { return basePaise() + gstPaise(); }
qint64 GymReceipt::paidPaise() const { return MoneyText::paiseOr0(paidText); }
// Negative when more was paid than is due, a state that `problem` reports.
qint64 GymReceipt::balancePaise() const { return totalPaise() - paidPaise(); }
QString GymReceipt::gstText() const { return MoneyText::twoDecimals(gstPaise()); }
// Empty while the base amount is not above 0. `problem` relies on this to treat a missing or zero
// amount as an unfilled field.
QString GymReceipt::totalText() const { return basePaise() > 0 ? MoneyText::twoDecimals(totalPaise()) : QString(); }
QString GymReceipt::balanceText() const { return MoneyText::twoDecimals(balancePaise()); }
QString GymReceipt::amountInWords() const { return basePaise() > 0 ? AmountWords::inWords(totalPaise()) : QString(); }

// Returns the first message that applies, or empty text when the form can be used. Blank fields
// are tested first, then a paid amount that cannot be read, then overpayment. Paying 0 or exactly
// the total passes.
QString GymReceipt::problem() const
{
    for (const QString &text : {memberName, contact, totalText(), paidText, receivedBy})
        if (text.trimmed().isEmpty())
            return kGymRequired;
    // `paidPaise` turns unreadable text into 0, which would pass as a valid payment, so the text
    // is tested with `readPaise` as well.
    if (!MoneyText::readPaise(paidText) || paidPaise() < 0)
        return kGymRequired;
    if (paidPaise() > totalPaise())
        return kGymOverpaid;
    return {};
}

QList<QPair<QString, QJsonValue>> GymReceipt::saveFields(const QString &userId, int templateId) const
{
    const auto t = [](const QString &s) { return QJsonValue(s.trimmed()); };
    // A list of pairs keeps the fields in this order. Typed texts are trimmed, while month,
    // membership type and payment method go out as their stored values, not as labels. The paid
    // amount is rewritten from paise rather than sent as typed.
    return {{QStringLiteral("user_id"), userId},
            {QStringLiteral("member_name"), t(memberName)},
            {QStringLiteral("email"), t(email)},
            {QStringLiteral("contact"), t(contact)},
            {QStringLiteral("time"), t(time)},
            {QStringLiteral("month"), month},
            {QStringLiteral("trainer"), t(trainer)},
            {QStringLiteral("membership_type"), membershipType},
            {QStringLiteral("payment_method"), paymentMethod},
            {QStringLiteral("total_amount"), totalText()},
            {QStringLiteral("amount_paid"), MoneyText::twoDecimals(paidPaise())},
            {QStringLiteral("remaining_balance"), balanceText()},
            {QStringLiteral("received_by"), t(receivedBy)},
            {QStringLiteral("receipt_date"), receiptDate.toString(Qt::ISODate)},
            {QStringLiteral("template"), QString::number(ReceiptTemplates::valid(templateId))},
            {QStringLiteral("gst_included"), gstIncluded ? QStringLiteral("Yes") : QStringLiteral("No")},
            {QStringLiteral("gst_percentage"), MoneyText::shortestNumber(gstPercent())},
            {QStringLiteral("gst_amount"), MoneyText::shortestNumber(double(gstPaise()) / 100.0)}};
}

// Builds one document for either medium, which differ in currency sign, label suffix, header lines
// and some sizes and colours. `types` should be the list that `resolveMembershipType` worked on,
// since a type absent from it would show the first label.
ReceiptDocument GymReceipt::document(const ReceiptBusiness &business, const Choices &types, Medium medium) const
{
    const bool screen = medium == Medium::Screen;
    // On screen an amount is the field as the form shows it.
    const auto amount = [screen](qint64 paise, const QString &fieldText) {
        return screen ? QStringLiteral("₹") + fieldText.trimmed() : gymMoney(paise);
    };
    ReceiptDocument d;
    d.businessName = business.name.trimmed();
    // Under the name: where, then how to reach the gym, then its GST number.
    QStringList place{business.address.trimmed(), business.pincode.trimmed()};
    // Empty parts are removed before joining, so an address without a pincode leaves no trailing
    // comma.
    place.removeAll(QString());
    const QString phone = business.phone.trimmed(), mail = business.email.trimmed(), gst = business.gstNumber.trimmed();
    if (!place.isEmpty())
        d.headerLines << place.join(QStringLiteral(", "));
    if (screen) {
        // On screen phone and mail share one line; on the other medium each has its own.
        QStringList reach;
        if (!phone.isEmpty())
            reach << QStringLiteral("📞 ") + phone;
        if (!mail.isEmpty())
            reach << QStringLiteral("📧 ") + mail;
        if (!reach.isEmpty())
            d.headerLines << reach.join(QStringLiteral("   "));
        if (!gst.isEmpty())
            d.headerLines << QStringLiteral("GST: ") + gst;
    } else {
        if (!phone.isEmpty())
            d.headerLines << QStringLiteral("Phone: ") + phone;
        if (!mail.isEmpty())
            d.headerLines << QStringLiteral("Email: ") + mail;
        if (!gst.isEmpty())
            d.headerLines << QStringLiteral("GSTIN: ") + gst;
    }
    d.logo = business.logo;
    d.title = QStringLiteral("GYM MEMBERSHIP RECEIPT");
    d.titleBelow = Qt::AlignHCenter;
    d.titleSize = screen ? 16 : 14;
    // Assembled by hand with the month name from `months`, so the date stays English whatever the
    // system locale is: "Date: 05 March 2024".
    d.dateText = QStringLiteral("Date: ") + QString::number(receiptDate.day()).rightJustified(2, QLatin1Char('0'))
                 + QLatin1Char(' ') + labelOf(months(), QStringLiteral("%1").arg(receiptDate.month(), 2, 10, QLatin1Char('0')))
                 + QLatin1Char(' ') + QString::number(receiptDate.year());
    d.colors = ReceiptTemplates::colors(business.templateId);

    // One row a value: the label on two fifths of the width ("Label:" on
    // screen), the value on the rest.
    const QString suffix = screen ? QStringLiteral(":") : QString();
    ReceiptSection member;
    member.rows = true;
    member.labelSuffix = suffix;
    member.left = {{QStringLiteral("Member Name"), shown(memberName)},
                   {QStringLiteral("Contact"), shown(contact)},
                   {QStringLiteral("Email"), shown(email)},
                   {QStringLiteral("Time"), shown(time)},
                   {QStringLiteral("Month"), labelOf(months(), month)},
                   {QStringLiteral("Trainer"), shown(trainer)},
                   {QStringLiteral("Membership Type"), labelOf(types, membershipType)},
                   {QStringLiteral("Payment Method"), labelOf(paymentMethods(), paymentMethod)}};
    ReceiptSection payment;
    payment.rows = true;
    payment.labelSuffix = suffix;
    // With GST the total is split into base, tax and a boxed final total; without it a single
    // total row is enough. The paid and balance rows are appended after the branch, so both forms
    // end alike.
    if (gstIncluded) {
        ReceiptField finalTotal{QStringLiteral("Final Total"), amount(totalPaise(), MoneyText::twoDecimals(totalPaise()))};
        finalTotal.boxed = true;
        // `arg` fills only "%1", and the last "%" stays as the sign: 18 gives "GST 18.00%".
        payment.left = {{QStringLiteral("Base Amount"), amount(basePaise(), baseText)},
                        {QStringLiteral("GST %1%").arg(QString::number(gstPercent(), 'f', 2)), amount(gstPaise(), gstText())},
                        finalTotal};
    } else {
        payment.left = {{QStringLiteral("Total Amount"), amount(totalPaise(), totalText())}};
    }
    payment.left << ReceiptField{QStringLiteral("Amount Paid"), amount(paidPaise(), paidText)}
                 << ReceiptField{QStringLiteral("Remaining Balance"), amount(balancePaise(), balanceText())};
    d.sections = {member, payment};

    d.wordsLabel.clear(); // the words stand alone, centred
    d.amountInWords = amountInWords();
    d.wordsAlign = Qt::AlignHCenter;
    d.wordsColor = QColor(0x75, 0x75, 0x75);
    d.wordsSize = screen ? 10 : 9;
    ReceiptSection received;
    received.rows = true;
    received.labelSuffix = suffix;
    received.left = {{QStringLiteral("Received By"), shown(receivedBy)}};
    d.closing = {received};
    d.thanks = QStringLiteral("Thank you for your payment. We appreciate your membership!");
    d.signatures = {QStringLiteral("Authorized Signature")};
    // On screen the rule follows the template's border colour; elsewhere it is a fixed grey that
    // no template changes.
    d.signatureRule = screen ? d.colors.border : QColor(0xE2, 0xE8, 0xF0);
    // Assigned for the screen only; the other medium keeps the document's default.
    if (screen)
        d.logoRing = ReceiptLogoRing{};
    d.documentTitle = QStringLiteral("Gym Receipt - ") + memberName.trimmed();
    d.author = d.businessName;
    return d;
}

namespace ReceiptImages {
// Looks at the leading bytes only, so true does not mean that the rest can be decoded as an image.
bool isValid(const QByteArray &bytes)
{
    // Must come before the reads below, as it keeps the indexes 0 to 3 in range; empty data ends
    // here too.
    if (bytes.size() < 8)
        return false;
    // Read as unsigned, because plain char may be signed and a byte such as 0x89 would then
    // compare as a negative number.
    const auto *b = reinterpret_cast<const unsigned char *>(bytes.constData());
    return (b[0] == 0x89 && b[1] == 0x50 && b[2] == 0x4E && b[3] == 0x47) || (b[0] == 0xFF && b[1] == 0xD8);
}
} // namespace ReceiptImages
