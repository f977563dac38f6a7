#pragma once
#include "documents/receipt_document.h"

#include <QDate>
#include <QImage>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

// The business a receipt is issued by, as the account record has it: what
// the account lacks stays empty (nothing is made up).
struct ReceiptBusiness
{
    QString name;
    QString address;
    QString pincode;
    QString phone;
    QString email;
    QString gstNumber;
    QImage logo;
    // A logo asked for but not had yet: on its way (the share loaded; below
    // 0 while the size is unknown), or lost on the way.
    std::optional<qreal> logoLoading;
    bool logoFailed = false;
    int templateId = 1;

    // The header lines under the name: "address - PIN", "Phone: …",
    // "Email: …", "GSTIN: …", each only when there is something to say.
    QStringList headerLines() const;
};

// Paid in full, in part or not at all, by the balance left and the amount paid.
enum class PaymentStatus { Paid, Partial, Unpaid };
ReceiptStatus statusBadge(PaymentStatus status);

// The money rules every receipt and bill form shares.
namespace ReceiptMoney {
// The GST percent typed: 0 unless GST is included and the text reads above 0
// (and at most `cap` when one is given).
double gstPercent(bool included, const QString &typed, double cap = 0);
// base x percent / 100, rounded once on the paise (half away from zero);
// 0 unless both are above 0.
qint64 gstPaise(qint64 basePaise, double percent);
PaymentStatus status(qint64 balancePaise, qint64 paidPaise);
} // namespace ReceiptMoney

// The receipt a fee form shows on screen (and the picture saved from it):
// the business beside a round logo, the title and the date, one detail a row
// ("Not provided" for an empty one), the amounts after "₹" as the form's
// fields show them (with GST: base, GST and a framed final total), the total
// in words small and centred, the closing rows, the thanks and the
// signatures. Each form passes its own labels and texts.
struct ScreenReceipt
{
    QString title;
    QDate date;
    QList<QPair<QString, QString>> details; // label, value
    // Under the business's name the phone and the e-mail share one row
    // equally; else each stands on a line of its own, over the GST number.
    bool reachAbreast = false;
    bool gstIncluded = false;
    double gstPercent = 0;
    QString baseText, gstText, finalTotalText; // with GST
    bool gstRowColon = false; // "GST 18.00%:" like the other rows, else "GST 18.00%"
    QString totalText;                         // without
    QString paidText, balanceText;
    QString words;
    // The words line's room kept while it is empty, so typing an amount
    // does not move what lies under the preview.
    bool wordsRoomKept = false;
    QList<QPair<QString, QString>> closing; // who collected it
    QString thanks;
    QStringList signatures;
    // One rule across in the design's border colour with the signature
    // under it at the right; else a short line over each signature.
    bool signatureAcross = false;
    // A logo lost on the way: its frame filled with this under the mark
    // (invalid: white). A logo on its way: a progress ring in the frame.
    QColor lostLogoDisc;
    bool logoProgress = false;
    QString documentTitle;

    ReceiptDocument document(const ReceiptBusiness &business) const;
};

// A student fee receipt as the form holds it: the texts as typed, and the
// rules that turn them into amounts (in paise), the status, the checks
// before saving, the fields the back end stores and the document.
struct FeeReceipt
{
    QString studentName, rollNumber, email, contact, parentName, courseName, batchTime;
    QString paymentMethod = QStringLiteral("Cash");
    QString feeType = QStringLiteral("Monthly Fee");
    QString feeCategory = QStringLiteral("Regular Fee");
    QString month; // "01" to "12"
    bool gstIncluded = false;
    QString totalText, paidText, baseText, gstPercentText;
    // The balance field as it shows (blank until an amount is typed): the
    // preview's row reads it, the save works the balance out.
    QString balanceFieldText;
    QString collectedBy;
    QDate receiptDate;

    static QString monthName(const QString &twoDigits);

    qint64 basePaise() const;
    double gstPercent() const;  // 0 unless GST is included and the text reads above 0
    qint64 gstPaise() const;    // base x percent / 100, to the paisa, half away from zero
    qint64 totalPaise() const;  // with GST: base + GST; else the total as typed
    qint64 paidPaise() const;
    qint64 balancePaise() const;
    PaymentStatus status() const;

    // The texts the form shows for what it computes.
    QString gstText() const;     // "180.00"
    QString totalFieldText() const; // with GST: base + GST ("" while the base is blank)
    QString balanceText() const; // "-500.00"
    QString feePeriod() const;   // "March 2025"
    QString amountInWords() const;

    // Why the receipt cannot be saved yet ("" when it can): a required field
    // blank (blanks do not count), or more paid than the total.
    QString problem() const;
    // The fields of the save call, in the order the back end reads them
    // (the picture's field is the caller's to add).
    QList<QPair<QString, QJsonValue>> saveFields(const QString &userId, int templateId) const;

    // The printed receipt (the PDF): two columns of details, amounts in "Rs.".
    ReceiptDocument document(const ReceiptBusiness &business) const;
    // The receipt on the screen and in the picture saved with it: one row a
    // detail ("Not provided" for an empty one), the amounts in "₹" as typed.
    ReceiptDocument previewDocument(const ReceiptBusiness &business) const;
};
