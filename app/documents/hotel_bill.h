#pragma once
#include "documents/fee_receipt.h"

#include <QDate>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

// A hotel bill as the bill form holds it: the texts as typed, and the one
// rule for its money, shared by the form, the preview, the words and the
// saved bill. The amount typed is the charge before GST; the GST is that
// amount times the rate (to the paisa, half away from zero); the total is
// the charge plus the GST, and the balance is the total less what was paid.
struct HotelBill
{
    QString guestName, email, contact, roomNumber, receptionist, receivedBy, foodName;
    // yyyy-MM-dd (the date picker's and the back end's own form).
    QString checkinDate;
    QString amountText, paidText, gstPercentText;
    bool foodIncluded = false;
    bool gstIncluded = false;
    QDate billDate;

    // A check-in date handed over by another screen: the back end's
    // yyyy-MM-dd (a time after it is ignored) or day/month/year; none for
    // a day that does not exist (31/02/2024 is refused, never rolled over).
    static std::optional<QDate> readCheckin(const QString &text);

    qint64 amountPaise() const;
    double gstPercent() const; // 0 unless GST is included and the text reads above 0
    qint64 gstPaise() const;
    qint64 totalPaise() const;
    qint64 paidPaise() const;
    qint64 balancePaise() const;
    PaymentStatus status() const;

    QString gstText() const;     // "180.00"
    QString totalText() const;   // "1180.00"
    QString balanceText() const; // "-50.00"
    QString amountInWords() const; // of the total: "One Thousand One Hundred Eighty Rupees"

    // Why the bill cannot be saved ("" when it can): the form's checks in
    // their order, on trimmed texts.
    QString problem() const;
    // The fields of the save call in the order the back end reads them.
    QList<QPair<QString, QJsonValue>> saveFields(const QString &userId, int templateId) const;

    // "hotel_bill_<guest>_<ms>": the guest's name made safe for a file name.
    QString fileStem(qint64 ms) const;
    // The message sent with the bill's picture to the guest's WhatsApp.
    QString message() const;

    ReceiptDocument document(const ReceiptBusiness &business) const;
};
