/*
 * Computes a fee receipt's amounts from the typed texts and lays the receipt out in two ways. The
 * FeeReceipt methods work out base, GST, total, balance and status anew on each call, so nothing
 * goes stale when a text changes. FeeReceipt::document() builds the two-column receipt from those
 * amounts, while previewDocument() fills a ScreenReceipt with ready texts and lets that build the
 * row-by-row one. problem() and saveFields() use the same amounts, but saveFields() does not call
 * problem() itself; checking first is up to the caller.
 */
#include "fee_receipt.h"

#include "core/formats.h"
#include "documents/amount_words.h"
#include "documents/money_text.h"

#include <QLocale>
#include <cmath>

namespace {
const QString kRequired = QStringLiteral("Please fill all required fields");
const QString kOverpaid = QStringLiteral("Amount paid cannot be more than the total amount");

// The printed receipt's amounts go through here; the screen receipt puts "₹" before ready texts
// instead.
QString money(qint64 paise) { return MoneyText::format(paise, MoneyText::threes(QStringLiteral("Rs. "))); }
} // namespace

QStringList ReceiptBusiness::headerLines() const
{
    QStringList lines;
    QStringList place;
    // Blank parts are dropped before joining, so an address without a PIN leaves no dangling " -
    // ".
    for (const QString &part : {address.trimmed(), pincode.trimmed()})
        if (!part.isEmpty())
            place << part;
    if (!place.isEmpty())
        lines << place.join(QStringLiteral(" - "));
    if (!phone.trimmed().isEmpty())
        lines << QStringLiteral("Phone: ") + phone.trimmed();
    if (!email.trimmed().isEmpty())
        lines << QStringLiteral("Email: ") + email.trimmed();
    if (!gstNumber.trimmed().isEmpty())
        lines << QStringLiteral("GSTIN: ") + gstNumber.trimmed();
    return lines;
}

ReceiptStatus statusBadge(PaymentStatus status)
{
    switch (status) {
    case PaymentStatus::Paid: return {QStringLiteral("PAID"), QColor(0x05, 0x96, 0x69)};
    case PaymentStatus::Partial: return {QStringLiteral("PARTIAL"), QColor(0xD9, 0x77, 0x06)};
    // Unpaid leaves the switch for the return below, which also answers for a value outside the
    // enum.
    case PaymentStatus::Unpaid: break;
    }
    return {QStringLiteral("UNPAID"), QColor(0xDC, 0x26, 0x26)};
}

QString FeeReceipt::monthName(const QString &twoDigits)
{
    // Text that is no number converts to 0 and so gives an empty name, as "13" does. The English
    // locale keeps the name independent of the system's language.
    const int m = twoDigits.toInt();
    if (m < 1 || m > 12)
        return {};
    return QLocale(QLocale::English).standaloneMonthName(m, QLocale::LongFormat);
}

qint64 FeeReceipt::basePaise() const { return MoneyText::paiseOr0(baseText); }

double ReceiptMoney::gstPercent(bool included, const QString &typed, double cap)
{
    if (!included)
        return 0;
    bool ok = false;
    const double p = typed.trimmed().toDouble(&ok);
    return ok && std::isfinite(p) && p > 0 && (cap <= 0 || p <= cap) ? p : 0;
}

qint64 ReceiptMoney::gstPaise(qint64 basePaise, double percent)
{
    if (basePaise <= 0 || percent <= 0)
        return 0;
    // Dividing by 10000 covers both the percent and the step from paise to rupees, which toPaise()
    // takes: 100000 paise at 18 percent is 180.0 rupees, then 18000 paise.
    return Formats::toPaise(double(basePaise) * percent / 10000.0);
}

PaymentStatus ReceiptMoney::status(qint64 balancePaise, qint64 paidPaise)
{
    // The balance decides first, and the paid amount matters just while something is owed: 50000
    // due with 20000 paid leaves 30000, so Partial.
    if (balancePaise <= 0)
        return PaymentStatus::Paid;
    return paidPaise > 0 ? PaymentStatus::Partial : PaymentStatus::Unpaid;
}

double FeeReceipt::gstPercent() const { return ReceiptMoney::gstPercent(gstIncluded, gstPercentText); }
qint64 FeeReceipt::gstPaise() const { return ReceiptMoney::gstPaise(basePaise(), gstPercent()); }

// With GST the typed total is ignored: a base of 100000 paise and GST of 18000 make 118000.
qint64 FeeReceipt::totalPaise() const { return gstIncluded ? basePaise() + gstPaise() : MoneyText::paiseOr0(totalText); }
qint64 FeeReceipt::paidPaise() const { return MoneyText::paiseOr0(paidText); }
// Reads the total back from the field's text, so the balance follows what the form shows. It goes
// below 0 when more is paid than the total; 118000 less 50000 leaves 68000.
qint64 FeeReceipt::balancePaise() const { return MoneyText::paiseOr0(totalFieldText()) - paidPaise(); }

PaymentStatus FeeReceipt::status() const { return ReceiptMoney::status(balancePaise(), paidPaise()); }

QString FeeReceipt::gstText() const { return MoneyText::twoDecimals(gstPaise()); }

QString FeeReceipt::totalFieldText() const
{
    if (!gstIncluded)
        return totalText;
    // A blank base gives a blank total, which problem() then reports as a missing field.
    return baseText.trimmed().isEmpty() ? QString() : MoneyText::twoDecimals(basePaise() + gstPaise());
}

QString FeeReceipt::balanceText() const { return MoneyText::twoDecimals(balancePaise()); }

QString FeeReceipt::feePeriod() const
{
    // The month is chosen apart from the receipt date, but the year comes from that date. Without
    // a readable month the period is the year alone.
    const QString name = monthName(month);
    return name.isEmpty() ? QString::number(receiptDate.year()) : name + QLatin1Char(' ') + QString::number(receiptDate.year());
}

QString FeeReceipt::amountInWords() const
{
    // Without GST, a blank total gives no words at all, so an untouched form does not spell out an
    // amount.
    if (!gstIncluded && totalText.trimmed().isEmpty())
        return {};
    return AmountWords::inWords(totalPaise());
}

QString FeeReceipt::problem() const
{
    // Looking at totalFieldText() makes one list serve both modes: it stands for the typed total
    // without GST and for the base with it.
    for (const QString &text : {studentName, contact, parentName, courseName, totalFieldText(), paidText, collectedBy})
        if (text.trimmed().isEmpty())
            return kRequired;
    // Compared in whole paise, so paying exactly the total passes.
    if (paidPaise() > totalPaise())
        return kOverpaid;
    return {};
}

// The GST percentage and amount are sent even when GST is off, worked out as 0. The balance is
// computed here and not taken from balanceFieldText, and the template number passes through
// ReceiptTemplates::valid() first.
QList<QPair<QString, QJsonValue>> FeeReceipt::saveFields(const QString &userId, int templateId) const
{
    // The texts as typed; the amounts without blanks around them, so a
    // padded number is not stored as text.
    return {{QStringLiteral("user_id"), userId},
            {QStringLiteral("student_name"), studentName},
            {QStringLiteral("roll_number"), rollNumber},
            {QStringLiteral("email"), email},
            {QStringLiteral("contact"), contact},
            {QStringLiteral("parent_name"), parentName},
            {QStringLiteral("course_name"), courseName},
            {QStringLiteral("batch_time"), batchTime},
            {QStringLiteral("payment_method"), paymentMethod},
            {QStringLiteral("fee_type"), feeType},
            {QStringLiteral("fee_period"), feePeriod()},
            {QStringLiteral("fee_category"), feeCategory},
            {QStringLiteral("gst_included"), gstIncluded ? QStringLiteral("Yes") : QStringLiteral("No")},
            {QStringLiteral("gst_percentage"), MoneyText::shortestNumber(gstPercent())},
            {QStringLiteral("gst_amount"), MoneyText::shortestNumber(double(gstPaise()) / 100.0)},
            // The total as typed (worked out to two decimals with GST), the paid amount as typed.
            {QStringLiteral("total_amount"), totalFieldText().trimmed()},
            {QStringLiteral("amount_paid"), paidText.trimmed()},
            {QStringLiteral("remaining_balance"), balanceText()},
            {QStringLiteral("collected_by"), collectedBy},
            {QStringLiteral("receipt_date"), receiptDate.toString(Qt::ISODate)},
            {QStringLiteral("template"), QString::number(ReceiptTemplates::valid(templateId))}};
}

ReceiptDocument FeeReceipt::document(const ReceiptBusiness &business) const
{
    ReceiptDocument d;
    d.businessName = business.name.trimmed();
    d.headerLines = business.headerLines();
    d.logo = business.logo;
    d.title = QStringLiteral("FEE RECEIPT");
    // The English locale fixes the month's short name, as in "05 Mar 2025".
    d.dateText = QLocale(QLocale::English).toString(receiptDate, QStringLiteral("dd MMM yyyy"));
    // Taken once and used twice: as the document's status and for the colour of the balance row,
    // so the two agree.
    const ReceiptStatus badge = statusBadge(status());
    d.status = badge;
    d.colors = ReceiptTemplates::colors(business.templateId);

    ReceiptSection student;
    student.heading = QStringLiteral("STUDENT DETAILS");
    student.left = {{QStringLiteral("Student Name"), studentName.trimmed(), true},
                    {QStringLiteral("Roll Number"), rollNumber.trimmed()},
                    {QStringLiteral("Contact"), contact.trimmed()},
                    {QStringLiteral("Email"), email.trimmed()}};
    student.right = {{QStringLiteral("Parent Name"), parentName.trimmed()},
                     {QStringLiteral("Course"), courseName.trimmed()},
                     {QStringLiteral("Batch Time"), batchTime.trimmed()},
                     {QStringLiteral("Fee Period"), feePeriod()}};
    ReceiptSection fees;
    fees.heading = QStringLiteral("FEE DETAILS");
    fees.left = {{QStringLiteral("Payment Method"), paymentMethod},
                 {QStringLiteral("Fee Type"), feeType},
                 {QStringLiteral("Fee Category"), feeCategory},
                 {QStringLiteral("Collected By"), collectedBy.trimmed()}};
    // Base and GST rows appear just when GST is included; the paid and balance rows are appended
    // after either branch and so close the column in both.
    if (gstIncluded) {
        fees.right = {{QStringLiteral("Base Amount"), money(basePaise())},
                      {QStringLiteral("GST (%1%)").arg(QString::number(gstPercent(), 'f', 2)), money(gstPaise())},
                      {QStringLiteral("Final Total"), money(totalPaise()), true}};
    } else {
        fees.right = {{QStringLiteral("Total Amount"), money(totalPaise())}};
    }
    fees.right.append({QStringLiteral("Amount Paid"), money(paidPaise())});
    fees.right.append({QStringLiteral("Balance Due"), money(balancePaise()), true, true, badge.color});
    d.sections = {student, fees};

    d.amountInWords = amountInWords();
    d.thanks = QStringLiteral("Thank you for your payment. Best wishes for your studies!");
    d.signatures = {QStringLiteral("Student Signature"), QStringLiteral("Authorized Signature")};
    d.footer = QStringLiteral("This is a computer generated receipt.");
    d.documentTitle = QStringLiteral("Fee Receipt - ") + studentName.trimmed();
    // Copies the trimmed name set above, so that assignment has to come first.
    d.author = d.businessName;
    return d;
}

// Computes no amounts: the texts are shown as the caller filled them in, so keeping them
// consistent with each other is the caller's part. Only the business's details are trimmed here.
ReceiptDocument ScreenReceipt::document(const ReceiptBusiness &business) const
{
    ReceiptDocument d;
    d.colors = ReceiptTemplates::colors(business.templateId);
    d.businessName = business.name.trimmed();
    d.logo = business.logo;
    // Has to be set before the two tests below, which write into it.
    d.logoRing = ReceiptLogoRing{};
    // A logo that is present wins over both states, so a leftover failure flag or progress value
    // does not show beside it.
    if (business.logo.isNull() && business.logoFailed)
        d.logoRing->disc = lostLogoDisc;
    if (business.logo.isNull() && logoProgress)
        d.logoRing->loading = business.logoLoading;
    // Under the name: the address and PIN, the phone and e-mail, the GST number.
    QStringList place;
    for (const QString &part : {business.address.trimmed(), business.pincode.trimmed()})
        if (!part.isEmpty())
            place << part;
    if (!place.isEmpty())
        d.headerLines << place.join(QStringLiteral(", "));
    QStringList reach;
    if (!business.phone.trimmed().isEmpty())
        reach << QStringLiteral("📞 ") + business.phone.trimmed();
    if (!business.email.trimmed().isEmpty())
        reach << QStringLiteral("📧 ") + business.email.trimmed();
    // Abreast, the phone and the e-mail share their row's width equally.
    if (reachAbreast && !reach.isEmpty())
        d.headerLines << reach.join(QLatin1Char('\t'));
    else
        d.headerLines << reach;
    if (!business.gstNumber.trimmed().isEmpty())
        d.headerLines << QStringLiteral("GST: ") + business.gstNumber.trimmed();
    d.title = title;
    d.titleSize = 16;
    d.titleBelow = Qt::AlignLeft;
    // The month goes through monthName() to get its full English name, giving "Date: 05 March
    // 2025".
    d.dateText = QStringLiteral("Date: ") + date.toString(QStringLiteral("dd ")) + FeeReceipt::monthName(date.toString(QStringLiteral("MM")))
        + QLatin1Char(' ') + QString::number(date.year());
    d.dateSize = 12;
    d.nameSize = 18;
    d.headerLineSize = 10;
    // Shared by the details and the closing rows. The emptiness test does not trim, so a value of
    // blanks alone is shown as it is and not as "Not provided".
    const auto rowsOf = [](const QList<QPair<QString, QString>> &fields) {
        ReceiptSection rows;
        rows.rows = true;
        rows.rowsSize = 12;
        rows.labelSuffix = QStringLiteral(":");
        for (const auto &[label, value] : fields)
            rows.left.append({label, value.isEmpty() ? QStringLiteral("Not provided") : value});
        return rows;
    };
    // The amounts always carry the sign, so an empty one reads "₹" alone.
    const auto rupees = [](const QString &text) { return QStringLiteral("₹") + text; };
    ReceiptSection rows = rowsOf(details);
    if (gstIncluded) {
        rows.left.append({QStringLiteral("Base Amount"), rupees(baseText)});
        // Two fixed decimals, so 18 reads "GST 18.00%". The row loses the common ":" suffix unless
        // gstRowColon asks for it.
        ReceiptField gst{QStringLiteral("GST ") + QString::number(gstPercent, 'f', 2) + QLatin1Char('%'), rupees(gstText)};
        gst.bareLabel = !gstRowColon;
        rows.left.append(gst);
        ReceiptField total{QStringLiteral("Final Total"), rupees(finalTotalText)};
        total.boxed = true;
        rows.left.append(total);
    } else {
        rows.left.append({QStringLiteral("Total Amount"), rupees(totalText)});
    }
    // The amount rows are appended directly and not through rowsOf(), which would turn an empty
    // amount into "Not provided".
    rows.left.append({QStringLiteral("Amount Paid"), rupees(paidText)});
    rows.left.append({QStringLiteral("Remaining Balance"), rupees(balanceText)});
    d.sections = {rows};
    d.wordsLabel.clear();
    d.amountInWords = words;
    d.wordsRoomKept = wordsRoomKept;
    d.wordsAlign = Qt::AlignHCenter;
    d.wordsColor = QColor(0x75, 0x75, 0x75);
    d.closing = {rowsOf(closing)};
    d.thanks = thanks;
    d.signatures = signatures;
    // Needs d.colors, set at the top; without signatureAcross the rule keeps its default.
    if (signatureAcross)
        d.signatureRule = d.colors.border;
    d.signatureLook.width = 120;
    d.signatureLook.line = 1;
    d.signatureLook.size = 10;
    d.pageWords.clear();
    d.documentTitle = documentTitle;
    d.author = d.businessName;
    return d;
}

// Only fills in a ScreenReceipt and hands over to its document(). Both the GST texts and the typed
// total are passed whatever the mode, and gstIncluded picks there which are shown.
ReceiptDocument FeeReceipt::previewDocument(const ReceiptBusiness &business) const
{
    ScreenReceipt s;
    s.title = QStringLiteral("FEE RECEIPT");
    s.date = receiptDate;
    s.reachAbreast = true;
    s.details = {{QStringLiteral("Student Name"), studentName}, {QStringLiteral("Roll Number"), rollNumber},
                 {QStringLiteral("Contact"), contact},          {QStringLiteral("Email"), email},
                 {QStringLiteral("Parent Name"), parentName},   {QStringLiteral("Course Name"), courseName},
                 {QStringLiteral("Batch Time"), batchTime},     {QStringLiteral("Fee Period"), feePeriod()},
                 {QStringLiteral("Payment Method"), paymentMethod}, {QStringLiteral("Fee Type"), feeType},
                 {QStringLiteral("Fee Category"), feeCategory}};
    s.gstIncluded = gstIncluded;
    s.gstPercent = gstPercent();
    s.baseText = MoneyText::twoDecimals(basePaise());
    s.gstText = gstText();
    // Added up from the paise directly, without the blank that totalFieldText() gives for an empty
    // base.
    s.finalTotalText = MoneyText::twoDecimals(basePaise() + gstPaise());
    s.totalText = totalText;
    s.paidText = paidText;
    s.balanceText = balanceFieldText;
    // These words come from the same method as the printed receipt's, so both spell the same
    // total.
    s.words = amountInWords();
    s.wordsRoomKept = true;
    s.closing = {{QStringLiteral("Collected By"), collectedBy}};
    s.thanks = QStringLiteral("Thank you for your payment. Best wishes for your studies!");
    s.signatures = {QStringLiteral("Student Signature"), QStringLiteral("Authorized Signature")};
    s.documentTitle = QStringLiteral("Fee Receipt - ") + studentName.trimmed();
    return s.document(business);
}
