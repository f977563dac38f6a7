#pragma once
#include "documents/fee_receipt.h"

#include <QByteArray>
#include <QDate>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>

// A gym membership fee receipt as the form holds it: the texts as typed and
// the choices made, and the rules that turn them into amounts (in paise),
// the checks before saving, the fields the back end stores and the document
// (drawn by the shared receipt painter).
struct GymReceipt
{
    struct Choice
    {
        QString value;
        QString label;
    };
    using Choices = QList<Choice>;

    // The form's lists, in order.
    static const Choices &months();          // "01" January ... "12" December
    static const Choices &membershipTypes(); // onemonth ... membership
    static const Choices &paymentMethods();  // cash, online, cheque
    // The label of `value` in `choices`; the first label when none matches.
    static QString labelOf(const Choices &choices, const QString &value);
    // A member's stored membership type as one of `types`: by value or
    // label (case, blanks and punctuation ignored), then by the aliases
    // (quarterly, 12 months, annual ...); empty gives "onemonth"; anything
    // else is appended as its own choice, as written.
    static QString resolveMembershipType(const QString &raw, Choices &types);

    QString memberName, email, contact, time, month, trainer;
    QString membershipType = QStringLiteral("onemonth");
    QString paymentMethod = QStringLiteral("cash");
    bool gstIncluded = false;
    QString baseText, gstPercentText, paidText, receivedBy;
    QDate receiptDate;

    qint64 basePaise() const;
    double gstPercent() const; // 0 unless GST is included and the text reads above 0
    qint64 gstPaise() const;   // base x percent / 100, to the paisa, half away from zero
    qint64 totalPaise() const; // base + GST
    qint64 paidPaise() const;
    qint64 balancePaise() const;

    // The texts the form shows for what it computes.
    QString gstText() const;     // "180.00"
    QString totalText() const;   // "1180.00"; "" while the base is not above 0
    QString balanceText() const; // "-200.00"
    QString amountInWords() const; // "" while the base is not above 0

    // Why the receipt cannot be saved yet ("" when it can): a required field
    // blank (blanks do not count), or more paid than the total.
    QString problem() const;
    // The fields of the save call, in the order the back end reads them
    // (the picture's field is the caller's to add).
    QList<QPair<QString, QJsonValue>> saveFields(const QString &userId, int templateId) const;

    // On screen (the preview and its picture) amounts are "₹" and the
    // fields' texts, the logo sits in a ring; printed (the PDF) they are
    // "Rs. " with two decimals and the logo stands alone.
    enum class Medium { Screen, Print };
    ReceiptDocument document(const ReceiptBusiness &business, const Choices &types = membershipTypes(),
                             Medium medium = Medium::Print) const;
};

namespace ReceiptImages {
// A stored receipt picture: at least 8 bytes, starting as a PNG (89 50 4E
// 47) or a JPEG (FF D8) does. Error pages and other formats are not.
bool isValid(const QByteArray &bytes);
} // namespace ReceiptImages
