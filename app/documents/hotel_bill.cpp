#include "hotel_bill.h"

#include "core/formats.h"
#include "documents/amount_words.h"
#include "documents/money_text.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace {

QString billMoney(qint64 paise) { return MoneyText::format(paise, MoneyText::indian(QStringLiteral("₹"))); }

QString orNotProvided(const QString &text)
{
    const QString t = text.trimmed();
    return t.isEmpty() ? QStringLiteral("Not provided") : t;
}

ReceiptField row(const QString &label, const QString &value, bool emphasised = false)
{
    ReceiptField f;
    f.label = label;
    f.value = value;
    f.emphasised = emphasised;
    return f;
}

QString dayText(const QString &iso)
{
    const QDate d = QDate::fromString(iso, Qt::ISODate);
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : iso;
}

} // namespace

std::optional<QDate> HotelBill::readCheckin(const QString &text)
{
    const QString t = text.trimmed();
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})(?:[ T].*)?$"));
    static const QRegularExpression dmy(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    QDate day;
    if (const auto m = iso.match(t); m.hasMatch())
        day = QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    else if (const auto m2 = dmy.match(t); m2.hasMatch())
        day = QDate(m2.captured(3).toInt(), m2.captured(2).toInt(), m2.captured(1).toInt());
    if (!day.isValid())
        return std::nullopt;
    return day;
}

qint64 HotelBill::amountPaise() const { return MoneyText::paiseOr0(amountText); }

double HotelBill::gstPercent() const { return ReceiptMoney::gstPercent(gstIncluded, gstPercentText); }
qint64 HotelBill::gstPaise() const { return ReceiptMoney::gstPaise(amountPaise(), gstPercent()); }

qint64 HotelBill::totalPaise() const { return amountPaise() + gstPaise(); }
qint64 HotelBill::paidPaise() const { return MoneyText::paiseOr0(paidText); }
qint64 HotelBill::balancePaise() const { return totalPaise() - paidPaise(); }

PaymentStatus HotelBill::status() const { return ReceiptMoney::status(balancePaise(), paidPaise()); }

QString HotelBill::gstText() const { return MoneyText::twoDecimals(gstPaise()); }
QString HotelBill::totalText() const { return MoneyText::twoDecimals(totalPaise()); }
QString HotelBill::balanceText() const { return MoneyText::twoDecimals(balancePaise()); }

QString HotelBill::amountInWords() const
{
    return AmountWords::inWords(totalPaise());
}

QString HotelBill::problem() const
{
    if (guestName.trimmed().isEmpty())
        return QStringLiteral("Guest Name is required");
    if (contact.trimmed().isEmpty())
        return QStringLiteral("Contact Number is required");
    if (roomNumber.trimmed().isEmpty())
        return QStringLiteral("Room Number is required");
    if (amountText.trimmed().isEmpty())
        return QStringLiteral("Total Amount is required");
    if (paidText.trimmed().isEmpty())
        return QStringLiteral("Amount Paid is required");
    if (receivedBy.trimmed().isEmpty())
        return QStringLiteral("Received By is required");
    const std::optional<qint64> amount = MoneyText::readPaise(amountText);
    if (!amount || *amount <= 0)
        return QStringLiteral("Total Amount must be a valid number greater than 0");
    const std::optional<qint64> paid = MoneyText::readPaise(paidText);
    if (!paid || *paid < 0)
        return QStringLiteral("Amount Paid must be a valid number");
    if (checkinDate.trimmed().isEmpty())
        return QStringLiteral("Check-in Date is required");
    if (!QDate::fromString(checkinDate.trimmed(), Qt::ISODate).isValid())
        return QStringLiteral("Check-in Date is not a valid date");
    if (contact.trimmed().size() < 10)
        return QStringLiteral("Contact Number must be at least 10 digits");
    // Any ending of two or more: guests come with .travel, .online and the like.
    static const QRegularExpression address(QStringLiteral("^[\\w\\-\\.]+@([\\w\\-]+\\.)+[\\w\\-]{2,}$"));
    if (!email.trimmed().isEmpty() && !address.match(email.trimmed()).hasMatch())
        return QStringLiteral("Please enter a valid email address");
    return {};
}

QList<QPair<QString, QJsonValue>> HotelBill::saveFields(const QString &userId, int templateId) const
{
    const double percent = gstPercent();
    return {{QStringLiteral("user_id"), userId},
            {QStringLiteral("guest_name"), guestName.trimmed()},
            {QStringLiteral("email"), email.trimmed()},
            {QStringLiteral("contact"), contact.trimmed()},
            {QStringLiteral("checkin_date"), checkinDate.trimmed()},
            {QStringLiteral("room_number"), roomNumber.trimmed()},
            {QStringLiteral("receptionist"), receptionist.trimmed()},
            {QStringLiteral("total_amount"), totalText()},
            {QStringLiteral("amount_paid"), MoneyText::twoDecimals(paidPaise())},
            {QStringLiteral("remaining_balance"), balanceText()},
            {QStringLiteral("received_by"), receivedBy.trimmed()},
            {QStringLiteral("receipt_date"), billDate.toString(Qt::ISODate)},
            {QStringLiteral("template"), QString::number(templateId)},
            {QStringLiteral("foodyesno"), foodIncluded ? QStringLiteral("Yes") : QStringLiteral("No")},
            {QStringLiteral("foodinput"), foodName.trimmed()},
            {QStringLiteral("gst_included"), gstIncluded ? QStringLiteral("Yes") : QStringLiteral("No")},
            {QStringLiteral("gst_percentage"), MoneyText::shortestNumber(percent)},
            {QStringLiteral("gst_amount"), MoneyText::shortestNumber(double(gstPaise()) / 100.0)}};
}

QString HotelBill::fileStem(qint64 ms) const
{
    QString guest = guestName.trimmed();
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9_-]"));
    guest.replace(unsafe, QStringLiteral("_"));
    return QStringLiteral("hotel_bill_%1_%2").arg(guest).arg(ms);
}

QString HotelBill::message() const
{
    return QStringLiteral("Hotel Bill for %1\nRoom: %2\nTotal Amount: %3\nAmount Paid: %4\nRemaining Balance: %5\n"
                          "Date: %6\n\nThank you for staying with us!")
        .arg(guestName.trimmed(), roomNumber.trimmed(), billMoney(totalPaise()), billMoney(paidPaise()), billMoney(balancePaise()),
             billDate.toString(QStringLiteral("dd/MM/yyyy")));
}

ReceiptDocument HotelBill::document(const ReceiptBusiness &business) const
{
    ReceiptDocument d;
    d.businessName = business.name.trimmed();
    d.headerLines = business.headerLines();
    d.logo = business.logo;
    d.title = QStringLiteral("HOTEL BILL");
    d.dateText = QStringLiteral("Date: ") + QLocale(QLocale::English).toString(billDate, QStringLiteral("dd MMM yyyy"));
    const ReceiptStatus badge = statusBadge(status());
    // A bill with nothing to pay and nothing paid says nothing of payment.
    if (totalPaise() != 0 || paidPaise() != 0)
        d.status = badge;
    d.colors = ReceiptTemplates::colors(business.templateId);

    ReceiptSection guest;
    guest.heading = QStringLiteral("GUEST DETAILS");
    guest.left = {row(QStringLiteral("Guest Name"), orNotProvided(guestName), true),
                  row(QStringLiteral("Email"), orNotProvided(email)),
                  row(QStringLiteral("Contact"), orNotProvided(contact)),
                  row(QStringLiteral("Food Included"), foodIncluded ? QStringLiteral("Yes") : QStringLiteral("No"))};
    if (foodIncluded)
        guest.left.append(row(QStringLiteral("Food Name"), orNotProvided(foodName)));
    guest.right = {row(QStringLiteral("Check-in Date"), orNotProvided(dayText(checkinDate.trimmed()))),
                   row(QStringLiteral("Room Number"), orNotProvided(roomNumber)),
                   row(QStringLiteral("Receptionist"), orNotProvided(receptionist)),
                   row(QStringLiteral("Received By"), orNotProvided(receivedBy))};
    ReceiptSection payment;
    payment.heading = QStringLiteral("PAYMENT DETAILS");
    if (gstIncluded) {
        payment.left = {row(QStringLiteral("Base Amount"), billMoney(amountPaise())),
                        row(QStringLiteral("GST %1%").arg(QString::number(gstPercent(), 'f', 2)), billMoney(gstPaise()))};
    }
    ReceiptField balance = row(QStringLiteral("Remaining Balance"), billMoney(balancePaise()), true);
    balance.band = true;
    balance.valueColor = badge.color;
    payment.right = {row(QStringLiteral("Total Amount"), billMoney(totalPaise()), true),
                     row(QStringLiteral("Amount Paid"), billMoney(paidPaise())), balance};
    d.sections = {guest, payment};

    d.amountInWords = amountInWords();
    d.thanks = QStringLiteral("Thank you for staying with us. We hope to see you again soon!");
    d.signatures = {QStringLiteral("Guest Signature"), QStringLiteral("Authorized Signature")};
    d.footer = QStringLiteral("This is a computer generated bill.");
    d.documentTitle = QStringLiteral("Hotel Bill - ") + guestName.trimmed();
    d.author = d.businessName;
    return d;
}
