#pragma once
#include "documents/gym_receipt.h"

#include <QJsonObject>
#include <optional>

// A library membership fee receipt as the form holds it: the texts as typed
// and the choices made, the amounts (in paise) by one GST rule for what is
// shown and what is sent, the checks before saving (blanks trimmed, no
// overpayment), the fields the back end stores and the document drawn by the
// shared receipt painter. Choices are GymReceipt::Choices (value, label).
struct LibraryReceipt
{
    using Choices = GymReceipt::Choices;
    static const Choices &membershipTypes(); // student ... senior
    static const Choices &paymentMethods();  // cash, online, cheque
    static const Choices &purposes();        // monthly_fees ... one_year_fees

    QString memberName, email, phone, tableNumber, month, librarian;
    QString membershipType = QStringLiteral("student");
    QString paymentMethod = QStringLiteral("cash");
    QString purpose = QStringLiteral("monthly_fees");
    bool gstIncluded = false;
    QString baseText, gstPercentText, paidText, receivedBy;
    QDate receiptDate;
    QString receiptId; // once saved
    // The form's Remaining Balance as it stands (a reset leaves it empty
    // until the next amount is typed); unset: worked out.
    std::optional<QString> balanceShown;

    // A stored receipt as the list's details give it (total, paid, purpose ...).
    static LibraryReceipt fromRecord(const QJsonObject &record);

    qint64 basePaise() const;
    double gstPercent() const; // 0 unless GST is included and the text reads above 0
    qint64 gstPaise() const;   // base x percent / 100, to the paisa; 0 unless base and percent are above 0
    qint64 totalPaise() const; // base + GST
    qint64 paidPaise() const;
    qint64 balancePaise() const;
    PaymentStatus status() const;

    QString gstText() const;     // "180.00"
    QString totalText() const;   // "1180.00"; "" while the base is blank
    QString balanceText() const; // "0.00"
    // "One Thousand One Hundred Eighty Rupees"; "" unless the total is above 0.
    QString amountInWords() const;

    // Why the receipt cannot be saved yet ("" when it can).
    QString problem() const;
    // The save call's fields, in the order the back end reads them.
    QList<QPair<QString, QJsonValue>> saveFields(const QString &userId, int templateId) const;

    // The receipt on the screen (and the picture stored with it): one
    // detail a row, the amounts in "₹" as the fields show them, no number
    // and no badge.
    ReceiptDocument document(const ReceiptBusiness &business) const;
    // The A4 document: "RECEIPT" with the number, the date and the badge at
    // the right of the business, the details as a table of two columns, the
    // amounts against the right edge, who received the fee, the signature
    // at the right.
    ReceiptDocument printed(const ReceiptBusiness &business) const;
    // "Library_Receipt_42_Ravi_Kumar" (without ".pdf"); no id before saving.
    QString fileStem() const;
};

namespace LibraryReceiptWords {
// The library's wording of an amount: Title Case, crore and lakh, "Rupees",
// " and … Paise" when there are paise, no closing word.
QString of(qint64 paise);
} // namespace LibraryReceiptWords
