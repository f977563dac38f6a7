/*
 * Reads invoice answers into plain records and supplies the texts that screens and the document
 * show for them. Values pass through a few small converters that give a fallback instead of
 * failing, so a record is always returned, even from an empty object. The reading functions at the
 * end build on the helpers in the `Invoices` part. Stored amounts are left as they were read, and
 * rounding is done only where a difference is worked out.
 */
#include "invoice_record.h"
#include "ui/files/logo_fetch.h"

#include "core/app_services.h"
#include "core/json_read.h"
#include "documents/money_text.h"

#include <QDateTime>
#include <QJsonArray>
#include <QLocale>
#include <QRegularExpression>

namespace Invoices {

QString str(const QJsonValue &value) { return JsonRead::textForm(value).value_or(QString()); }

// Goes through text, so an id sent as a number or as a string is read alike. Text such as "12.5"
// or "abc" does not parse as a whole number and gives 0, which is also the default id of a record.
qint64 idOf(const QJsonValue &value)
{
    bool ok = false;
    const qint64 id = str(value).toLongLong(&ok, 10);
    return ok ? id : 0;
}

Status statusOf(const QString &paymentStatus)
{
    const QString s = paymentStatus.trimmed();
    if (s.compare(QLatin1String("paid"), Qt::CaseInsensitive) == 0)
        return Status::Paid;
    if (s.compare(QLatin1String("partial"), Qt::CaseInsensitive) == 0)
        return Status::Partial;
    return Status::Unpaid;
}

QString statusWord(Status status)
{
    switch (status) {
    case Status::Paid: return QStringLiteral("PAID");
    case Status::Partial: return QStringLiteral("PARTIAL");
    case Status::Unpaid: break;
    }
    return QStringLiteral("UNPAID");
}

// Formats from whole paise, as `pdfMoney` does; the two differ only in the currency prefix.
QString inr(const ExactDecimal &amount) { return MoneyText::format(amount.paise(), MoneyText::indian()); }
QString pdfMoney(const ExactDecimal &amount)
{
    return MoneyText::format(amount.paise(), MoneyText::indian(QStringLiteral("Rs. ")));
}
QString qty(const ExactDecimal &value) { return value.toString(); }
QString gstLabel(const ExactDecimal &taxPercent) { return QStringLiteral("GST (") + qty(taxPercent) + QStringLiteral("%)"); }

QString displayDate(const QString &text)
{
    if (text.isEmpty())
        return text;
    // Only the first ten characters are read as a date, so "2025-03-05T10:00:00" gives 05 Mar
    // 2025.
    QDate d = QDate::fromString(text.left(10), Qt::ISODate);
    // The eleventh character must be a blank or "T". Without this check "2025-03-051" would pass
    // as 5 March; now it is returned unchanged.
    if (text.size() > 10 && text[10] != QLatin1Char(' ') && text[10] != QLatin1Char('T'))
        d = {};
    // The English locale is fixed so that month names do not change with the user's language.
    return d.isValid() ? QLocale(QLocale::English).toString(d, QStringLiteral("dd MMM yyyy")) : text;
}

QString restoreDate(const QString &text)
{
    if (text.isEmpty())
        return text;
    QString iso = text;
    // The ISO form puts a "T" between date and time, so the first blank is replaced before
    // parsing.
    if (const qsizetype blank = iso.indexOf(QLatin1Char(' ')); blank >= 0)
        iso[blank] = QLatin1Char('T');
    QDateTime at = QDateTime::fromString(iso, Qt::ISODate);
    // Text that does not parse as a date with time gets a second try as a date alone, set to
    // midnight. If that fails as well, the text is returned as it came.
    if (!at.isValid())
        at = QDateTime(QDate::fromString(iso, Qt::ISODate), QTime(0, 0));
    return at.isValid() ? at.toString(QStringLiteral("dd-MM-yyyy")) : text;
}

QString fileNameFor(const InvoiceData &invoice)
{
    QString cleaned = invoice.invoiceNumber;
    // Characters are replaced one for one, so "INV/2025 07" becomes Invoice_INV_2025_07.pdf.
    // Different numbers can end up with the same name: "A/1" and "A_1" both give Invoice_A_1.pdf.
    for (QChar &c : cleaned) {
        const char16_t u = c.unicode();
        const bool keep = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_' || u == '-';
        if (!keep)
            c = QLatin1Char('_');
    }
    return QStringLiteral("Invoice_") + cleaned + QStringLiteral(".pdf");
}

Summary summaryOf(const RecordList &invoices)
{
    Summary s;
    s.count = int(invoices.size());
    for (qsizetype i = 0; i < invoices.size(); ++i) {
        s.billed = s.billed + ExactDecimal::jsonOr0(invoices.field(i, u"total_amount"));
        s.collected = s.collected + ExactDecimal::jsonOr0(invoices.field(i, u"amount_paid"));
    }
    // The difference is taken over the whole list, so an overpaid invoice offsets an unpaid one:
    // 1000 billed with 1200 paid, next to 500 with nothing paid, leaves 300 pending. Only a
    // negative end result is raised to zero.
    s.pending = (s.billed - s.collected).rounded(2);
    if (s.pending.isNegative())
        s.pending = {};
    return s;
}

} // namespace Invoices

namespace {
QString invoiceText(const QJsonObject &o, const char *key) { return Invoices::str(o.value(QLatin1String(key))); }
ExactDecimal number(const QJsonObject &o, const char *key) { return ExactDecimal::jsonOr0(o.value(QLatin1String(key))); }
// "12 Main Road" and "560001" give "12 Main Road - 560001". Parts are trimmed first and blank ones
// dropped, so a missing pincode leaves no loose dash.
QString joinedAddress(const QString &address, const QString &pincode)
{
    QStringList parts;
    for (const QString &p : {address.trimmed(), pincode.trimmed()})
        if (!p.isEmpty())
            parts << p;
    return parts.join(QStringLiteral(" - "));
}
} // namespace

InvoiceItem InvoiceItem::fromJson(const QJsonObject &o)
{
    // Values are matched to the fields by position, so this order must follow the struct's
    // declaration.
    return {invoiceText(o, "description"), number(o, "quantity"), number(o, "unit_price"), number(o, "amount")};
}

InvoiceData InvoiceData::fromJson(const QJsonObject &o)
{
    InvoiceData d;
    d.id = Invoices::idOf(o.value(QStringLiteral("id")));
    d.invoiceNumber = invoiceText(o, "invoice_number");
    d.invoiceDate = invoiceText(o, "invoice_date");
    d.dueDate = invoiceText(o, "due_date");
    d.customerName = invoiceText(o, "customer_name");
    d.customerEmail = invoiceText(o, "customer_email");
    d.customerPhone = invoiceText(o, "customer_phone");
    d.customerAddress = invoiceText(o, "customer_address");
    d.customerGst = invoiceText(o, "customer_gst");
    d.instituteName = invoiceText(o, "institute_name");
    d.instituteAddress = invoiceText(o, "institute_address");
    d.institutePincode = invoiceText(o, "institute_pincode");
    d.institutePhone = invoiceText(o, "institute_phone");
    d.instituteEmail = invoiceText(o, "institute_email");
    d.instituteGst = invoiceText(o, "institute_gst");
    d.instituteLogoPath = invoiceText(o, "institute_logo_path");
    // When `items` is missing or is no array the list stays empty, and entries that are not
    // objects are skipped. The amounts below are read on their own and are not summed from the
    // items.
    const QJsonValue items = o.value(QStringLiteral("items"));
    if (items.isArray())
        for (const QJsonValue &v : items.toArray())
            if (v.isObject())
                d.items.append(InvoiceItem::fromJson(v.toObject()));
    d.subtotal = number(o, "subtotal");
    d.discountAmount = number(o, "discount_amount");
    d.taxPercent = number(o, "tax_percent");
    d.taxAmount = number(o, "tax_amount");
    d.totalAmount = number(o, "total_amount");
    d.amountPaid = number(o, "amount_paid");
    d.paymentStatus = invoiceText(o, "payment_status");
    d.paymentMode = invoiceText(o, "payment_mode");
    d.notes = invoiceText(o, "notes");
    d.terms = invoiceText(o, "terms");
    return d;
}

// Unlike the pending sum of a list, this is not held at zero: 100 with 120 paid gives -20.
ExactDecimal InvoiceData::balance() const { return (totalAmount - amountPaid).rounded(2); }

QString InvoiceData::instituteFullAddress() const { return joinedAddress(instituteAddress, institutePincode); }

InstituteInfo InstituteInfo::fromUserData(const QJsonObject &answer)
{
    // Filled by position. All the fields are strings, so a swapped pair would compile and show,
    // say, the email as the phone number.
    return {invoiceText(answer, "company_name"), invoiceText(answer, "address"),      invoiceText(answer, "pincode"),
            invoiceText(answer, "phone_number"), invoiceText(answer, "email"),        invoiceText(answer, "gst_number"),
            invoiceText(answer, "company_image_path")};
}

QString InstituteInfo::fullAddress() const { return joinedAddress(address, pincode); }

QString InstituteInfo::logoUrl() const
{
    return LogoFetch::address(logoPath);
}
