#pragma once
#include "core/exact_decimal.h"
#include "core/record_list.h"

#include <QColor>
#include <QJsonObject>
#include <QList>
#include <QString>

// The invoice as the back end returns it (create and details answers), the
// business header of the entry screen, and the texts every invoice screen
// and the document share. Amounts are exact decimals read from the answer
// as they came; only the balance is worked out here.

struct InvoiceItem
{
    QString description;
    ExactDecimal quantity;
    ExactDecimal unitPrice;
    ExactDecimal amount; // the line total as the back end computed it

    static InvoiceItem fromJson(const QJsonObject &o);
};

struct InvoiceData
{
    qint64 id = 0;
    QString invoiceNumber;
    QString invoiceDate;
    QString dueDate;
    QString customerName;
    QString customerEmail;
    QString customerPhone;
    QString customerAddress;
    QString customerGst;
    QString instituteName;
    QString instituteAddress;
    QString institutePincode;
    QString institutePhone;
    QString instituteEmail;
    QString instituteGst;
    QString instituteLogoPath;
    QList<InvoiceItem> items;
    ExactDecimal subtotal;
    ExactDecimal discountAmount;
    ExactDecimal taxPercent;
    ExactDecimal taxAmount;
    ExactDecimal totalAmount;
    ExactDecimal amountPaid;
    QString paymentStatus; // as received
    QString paymentMode;
    QString notes;
    QString terms;

    static InvoiceData fromJson(const QJsonObject &o);
    // Total less paid, to the paisa; negative when more was paid.
    ExactDecimal balance() const;
    QString instituteFullAddress() const;
};

// The business header, from the account record of get_user_data1.
struct InstituteInfo
{
    QString name;
    QString address;
    QString pincode;
    QString phone;
    QString email;
    QString gst;
    QString logoPath;

    static InstituteInfo fromUserData(const QJsonObject &answer);
    QString fullAddress() const;
    // A full http(s) address as it is; a path: below the service host; "" for none.
    QString logoUrl() const;
};

namespace Invoices {

enum class Status { Paid, Partial, Unpaid };
// "paid" and "partial" in any case, blanks around ignored; anything else is unpaid.
Status statusOf(const QString &paymentStatus);
QString statusWord(Status status); // PAID, PARTIAL, UNPAID

// Any JSON value as text ("" for null or missing); a whole-number id, else 0.
QString str(const QJsonValue &value);
qint64 idOf(const QJsonValue &value);

// ₹12,34,567.50 (Indian grouping, two decimals).
QString inr(const ExactDecimal &amount);
// Rs. 12,34,567.50: the document's money.
QString pdfMoney(const ExactDecimal &amount);
// 2, 1.5, 0.25: quantities and tax rates in labels.
QString qty(const ExactDecimal &value);
// "GST (18%)".
QString gstLabel(const ExactDecimal &taxPercent);
// 2025-03-05 gives 05 Mar 2025; what is no date is shown as it came.
QString displayDate(const QString &text);
// "07-04-2025" from "2025-04-07 10:30:00"; what is no date as it came.
QString restoreDate(const QString &text);
// Invoice_<number with every character but A-Z a-z 0-9 _ - made "_">.pdf
QString fileNameFor(const InvoiceData &invoice);

// The list's sums: billed, collected and what is still pending (never below 0).
struct Summary
{
    int count = 0;
    ExactDecimal billed;
    ExactDecimal collected;
    ExactDecimal pending;
};
Summary summaryOf(const RecordList &invoices);

} // namespace Invoices
