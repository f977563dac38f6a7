/*
 * Describes the student fee receipt to the shared form page: kind() returns a record of cards,
 * texts, calls and callbacks, and the functions above it supply the behaviour. The arithmetic is
 * done by a FeeReceipt rebuilt from the page's current values, and its results are written back
 * into the fields. A changed field passes through edited(), which picks the follow-up: GST first,
 * then the total, then the balance. What must be remembered between edits, such as a fee type that
 * was replaced, lives in the page's notes and not in this code.
 */
#include "fee_receipt_form.h"

#include "fee_calls.h"
#include "fee_lists.h"
#include "ui/document_files.h"
#include "ui/forms/form_fields.h"
#include "ui/icons.h"

#include <QLineEdit>

namespace FeeReceiptForm {

namespace {

const QString kNoFee = QStringLiteral("No Fee");
const QString kRegular = QStringLiteral("Regular Fee");
const QString kMonthly = QStringLiteral("Monthly Fee");
// What the kind remembers between edits.
const QString kBaseEdited = QStringLiteral("baseEdited");
// True while "No Fee" was put in by a category and not picked by hand. A note that was never
// written reads as false.
const QString kTypeForced = QStringLiteral("feeTypeForced");
const QString kTypeBefore = QStringLiteral("feeTypeBefore");
// The last GST answer acted on. Until it is written it counts as "No".
const QString kGstBefore = QStringLiteral("gstBefore");

// Each text is both the stored value and the label, so the comparisons with kRegular and kNoFee
// test exactly what the list shows.
QList<RecordChoice> choices(const QStringList &values)
{
    QList<RecordChoice> out;
    for (const QString &v : values)
        out.append({v, v, {}});
    return out;
}

QList<RecordChoice> months()
{
    QList<RecordChoice> out;
    for (int m = 1; m <= 12; ++m) {
        // Two digits with a leading zero, so 7 becomes "07"; monthName() is given the same form.
        const QString value = QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
        out.append({value, FeeReceipt::monthName(value), {}});
    }
    return out;
}

using namespace ReceiptForms;

// The keys must match those given to the cards in kind(). The GST amount is not read back, because
// workOutGst() writes it as a result. The Yes/No answer and the date are not plain text, so they
// are copied separately.
FeeReceipt receiptOf(const ReceiptFormValues &v)
{
    FeeReceipt r;
    read(r, v, {{"student_name", &FeeReceipt::studentName}, {"roll_number", &FeeReceipt::rollNumber}, {"email", &FeeReceipt::email},
                {"contact", &FeeReceipt::contact}, {"parent_name", &FeeReceipt::parentName}, {"course_name", &FeeReceipt::courseName},
                {"batch_time", &FeeReceipt::batchTime}, {"payment_method", &FeeReceipt::paymentMethod}, {"fee_type", &FeeReceipt::feeType},
                {"fee_category", &FeeReceipt::feeCategory}, {"month", &FeeReceipt::month}, {"total_amount", &FeeReceipt::totalText},
                {"amount_paid", &FeeReceipt::paidText}, {"base_amount", &FeeReceipt::baseText},
                {"gst_percentage", &FeeReceipt::gstPercentText}, {"collected_by", &FeeReceipt::collectedBy},
                {"remaining_balance", &FeeReceipt::balanceFieldText}});
    r.gstIncluded = v.yes("gst_included");
    r.receiptDate = v.date;
    return r;
}

// Reads the page afresh, so it must run after the total has its final value; called earlier, it
// would work from the old total.
void workOutBalance(ReceiptFormPage &page)
{
    page.fill(QStringLiteral("remaining_balance"), receiptOf(page.values()).balanceText());
}

// With GST the total is the base plus its GST; without, the total stays as typed.
void workOutGst(ReceiptFormPage &page)
{
    // One snapshot serves both fills. A base of 1000 at 18 percent gives 180 GST and a total of
    // 1180; the balance step then reads that new total, so 500 paid leaves 680.
    const FeeReceipt r = receiptOf(page.values());
    page.fill(QStringLiteral("gst_amount"), r.gstText());
    if (r.gstIncluded)
        page.fill(QStringLiteral("total_amount"), r.totalFieldText());
    workOutBalance(page);
}

void gstChosen(ReceiptFormPage &page, const QString &choice)
{
    QVariantMap &notes = page.notes();
    // The same answer twice must change nothing: a second "Yes" would copy a total of 1180, GST
    // already in it, into the base and charge GST on GST.
    if (choice == notes.value(kGstBefore, QStringLiteral("No")).toString())
        return;
    notes.insert(kGstBefore, choice);
    if (choice == QLatin1String("Yes")) {
        // The total typed so far becomes the base, and the base counts as untouched again, even if
        // one was typed during an earlier "Yes".
        page.fill(QStringLiteral("base_amount"), page.value(QStringLiteral("total_amount")));
        notes.insert(kBaseEdited, false);
    } else {
        // Takes the GST out again: 1180 made from a base of 1000 goes back to 1000. A blank base
        // leaves the total as it is instead of wiping it.
        if (const QString base = page.value(QStringLiteral("base_amount")); !base.trimmed().isEmpty())
            page.fill(QStringLiteral("total_amount"), base);
        page.fill(QStringLiteral("gst_percentage"), QString());
    }
    workOutGst(page);
}

// Any category but the regular one is a fee of its own: the fee type becomes
// "No Fee", and the type chosen before comes back with the regular category.
void categoryChosen(ReceiptFormPage &page, const QString &category)
{
    QVariantMap &notes = page.notes();
    const QString type = page.value(QStringLiteral("fee_type"));
    if (category == kRegular) {
        // Only a type that a category replaced is brought back. If the user has picked one by hand
        // since, the flag is false and that pick stays.
        if (notes.value(kTypeForced).toBool())
            page.fill(QStringLiteral("fee_type"), notes.value(kTypeBefore, kMonthly).toString());
        notes.insert(kTypeForced, false);
    } else {
        // Going from one special category to another finds "No Fee" already in place, and
        // remembering that would lose the real type. EMI, then Late Fine, then Registration Fee,
        // then Regular Fee ends with EMI again.
        if (type != kNoFee)
            notes.insert(kTypeBefore, type);
        page.fill(QStringLiteral("fee_type"), kNoFee);
        notes.insert(kTypeForced, true);
    }
}

// Runs the follow-up for one changed field. Keys without a branch, such as the names or the month,
// affect no other field.
void edited(ReceiptFormPage &page, const QString &key)
{
    QVariantMap &notes = page.notes();
    if (key == QLatin1String("total_amount")) {
        // The base follows the total until the user types a base of its own.
        if (!notes.value(kBaseEdited).toBool())
            page.fill(QStringLiteral("base_amount"), page.value(key));
        workOutGst(page);
    } else if (key == QLatin1String("amount_paid")) {
        workOutBalance(page);
    } else if (key == QLatin1String("base_amount")) {
        // From here a typed total no longer overwrites the base, until GST is switched to "Yes"
        // again.
        notes.insert(kBaseEdited, true);
        workOutGst(page);
    } else if (key == QLatin1String("gst_percentage")) {
        workOutGst(page);
    } else if (key == QLatin1String("gst_included")) {
        gstChosen(page, page.value(key));
    } else if (key == QLatin1String("fee_category")) {
        categoryChosen(page, page.value(key));
    } else if (key == QLatin1String("fee_type")) {
        // A type picked by hand belongs to the user, so a return to the regular category must not
        // replace it.
        notes.insert(kTypeForced, false);
    }
}

// The six plain details are overwritten even when the student's map lacks them, which leaves them
// blank. Batch time and total keep what the form already holds unless the map offers something.
void prefill(ReceiptFormPage &page, const QVariantMap &student)
{
    const auto text = [&](const char *key) { return student.value(QString::fromLatin1(key)).toString(); };
    for (const char *key : {"student_name", "roll_number", "contact", "email", "parent_name", "course_name"})
        page.fill(QString::fromLatin1(key), text(key));
    if (const QString batch = text("batch_time"); !batch.isEmpty())
        page.fill(QStringLiteral("batch_time"), batch);
    // A fee that is missing can arrive as the word "null", which must not end up in a money field.
    if (const QString fee = text("fee_amount"); !fee.isEmpty() && fee != QLatin1String("null"))
        page.fill(QStringLiteral("total_amount"), fee);
    page.setValue(QStringLiteral("total_amount"), page.value(QStringLiteral("total_amount")));
}

// With GST the total is worked out, not typed.
void refreshed(ReceiptFormPage &page)
{
    const bool gst = page.value(QStringLiteral("gst_included")) == QLatin1String("Yes");
    // The cast gives null when the field is absent or is not a text field, and the step is then
    // skipped. A saved receipt locks the total even without GST.
    if (auto *total = qobject_cast<TextField *>(page.field(QStringLiteral("total_amount"))); total && total->lineEdit()) {
        total->lineEdit()->setReadOnly(gst || page.isSaved());
        total->lineEdit()->setPlaceholderText(gst ? QStringLiteral("Base + GST") : QString());
    }
}

} // namespace

ReceiptFormKind kind()
{
    ReceiptFormKind k;
    k.page = {"StudentFeesCreate", "Student Fee Receipt Generator", "Fill Receipt Details", "receiptPreview", MaterialIcon(0xe8b0), true};
    k.cards = {
        card(QStringLiteral("Student Details"),
         {field("student_name", "Student Name", RecordFieldKind::Text, true), field("roll_number", "Roll Number"),
          field("email", "Email", RecordFieldKind::Email), field("contact", "Contact Number", RecordFieldKind::Phone, true),
          field("parent_name", "Parent Name", RecordFieldKind::Text, true), field("course_name", "Course Name", RecordFieldKind::Text, true),
          field("batch_time", "Batch Time", RecordFieldKind::Text, false, "e.g., 09:00 AM - 05:00 PM")}),
        card(QStringLiteral("GST Details"),
         {choice("gst_included", "Include GST", yesNo())},
         QStringLiteral("gst_included"),
         {field("base_amount", "Base Amount (₹)", RecordFieldKind::Money, false, "GST is calculated on this amount"),
          field("gst_percentage", "GST Percentage (%)", RecordFieldKind::Number, false, "Enter GST percentage"),
          field("gst_amount", "GST Amount (₹)", RecordFieldKind::Money, false, "Calculated automatically").locked()}),
        card(QStringLiteral("Fee Details"),
         {choice("payment_method", "Payment Method", choices({"Cash", "Online", "Cheque"}), true),
          choice("fee_type", "Fee Type", choices({kMonthly, "EMI", "Yearly", kNoFee}), true), choice("month", "Month", months(), true),
          choice("fee_category", "Fee Category",
                 choices({kRegular, "Late Fine", "Registration Fee", "Maintenance Fee", "Enrollment Fee", "Book/Exam Fee"}), true),
          field("total_amount", "Total Amount (₹)", RecordFieldKind::Money, true), field("amount_paid", "Amount Paid (₹)", RecordFieldKind::Money, true),
          field("remaining_balance", "Remaining Balance (₹)", RecordFieldKind::Money, false, "Auto-calculated").locked(),
          field("collected_by", "Collected By", RecordFieldKind::Text, true)}),
    };
    k.nameKey = QStringLiteral("student_name");
    k.monthKey = QStringLiteral("month");
    // "No" has to agree with the answer gstChosen() assumes before its first note. If the form
    // started with "Yes" and that default stayed, the first switch to "No" would be taken for no
    // change.
    k.startWith = {{QStringLiteral("batch_time"), QStringLiteral("09:00 AM - 05:00 PM")}, {QStringLiteral("gst_included"), QStringLiteral("No")}};
    k.defaults = {{QStringLiteral("payment_method"), QStringLiteral("Cash")},
                  {QStringLiteral("fee_type"), kMonthly},
                  {QStringLiteral("fee_category"), kRegular}};
    // Payment method, month, batch time and the GST answer are not in this list. Fee type and fee
    // category are, and both have an entry in the defaults above.
    k.cleared = {"student_name", "roll_number", "email", "contact", "parent_name", "course_name", "total_amount", "amount_paid",
                 "remaining_balance", "collected_by", "gst_percentage", "gst_amount", "base_amount", "fee_type", "fee_category"};

    // On the screen (and in the picture saved) one detail a row in rupees; printed, two columns.
    k.document = [](const ReceiptFormValues &v, const ReceiptBusiness &business) {
        // The ring is filled in directly, so previewDocument() has to return a document whose
        // logoRing is set. The fallback picture takes the template's primary colour, and its size
        // and fallbackSize are both 36.
        ReceiptDocument d = receiptOf(v).previewDocument(business);
        const ReceiptColors colors = ReceiptTemplates::colors(business.templateId);
        d.logoRing->fallback = Icons::pixmap(MaterialIcon(0xe80c), colors.primary, 36, 2).toImage(); // school
        d.logoRing->fallbackSize = 36;
        return d;
    };
    k.printed = [](const ReceiptFormValues &v, const ReceiptBusiness &business) { return receiptOf(v).document(business); };
    k.problem = [](const ReceiptFormValues &v) { return receiptOf(v).problem(); };
    // The user and the template are not form fields, so they come in as arguments beside the
    // values.
    k.saveFields = [](const ReceiptFormValues &v, const QString &userId, int templateId) {
        return receiptOf(v).saveFields(userId, templateId);
    };
    k.edited = edited;
    k.prefill = prefill;
    k.refreshed = refreshed;

    k.buttons = {.noun = "Receipt", .save = "SAVE RECEIPT", .saved = "RECEIPT ALREADY SAVED", .reset = "RESET", .share = "SHARE RECEIPT",
                 .savedNote = "✓ Receipt has been saved. Use Reset to create a new receipt.", .saveFirst = true, .download = false, .savingRing = true,
                 .resetWhileSaving = true};
    // The picture saved with the receipt is the preview's, at twice its size.
    k.save = {.call = FeeCalls::saveReceipt, .texts = FeeCalls::receiptFormTexts(), .pictureField = "image_data", .pictureScale = 2};
    k.says = {.sessionLost = "User session expired",
              .alreadySaved = "Receipt already saved. Please use Reset button to create a new receipt.",
              .captureFailed = "Failed to capture receipt image",
              .saved = "Receipt saved successfully!",
              .reset = "Form reset successfully. You can create a new receipt.",
              .notSaved = "Please save the receipt first"};
    k.files = {.pdf = {"Save fee receipt", "Fee Receipt - %1", "Fee receipt for %1"},
               .shared = {{}, "Fee Receipt - %1", "Fee receipt for %1"},
               .stem = [](const ReceiptFormValues &v, qint64 ms, bool) {
                   // The millisecond time keeps two files for one student apart: "Student" at
                   // 1700000000000 gives FeeReceipt_Student_1700000000000. No extension is added
                   // here, and the unnamed flag has no effect on the name.
                   return QStringLiteral("FeeReceipt_%1_%2").arg(DocumentFiles::safeName(v.text("student_name"))).arg(ms);
               },
               .shareFailedPrefix = "Error sharing receipt: "};
    k.share = {.title = "Share Receipt", .linesBefore = {"Download Receipt, Email Receipt or Share"},
               .options = {{"Download Receipt", MaterialIcon(0xf090), ReceiptShareAction::DownloadPdf, {}},
                           {"Email Receipt", Icons::email, ReceiptShareAction::Email, {}}, {"Share", Icons::share, ReceiptShareAction::ShareFile, {}}},
               .row = true};
    k.email = {.call = FeeCalls::emailReceipt, .texts = FeeCalls::receiptEmailTexts(), .waitTitle = "Sending Email...",
               .waitText = "Please wait while we send the receipt to %1", .doneTitle = "Email Sent!",
               .doneLines = {"Receipt has been sent successfully to:", "%1"}, .doneButton = "Done"};
    k.receiptList = ReceiptArchives::monthList(&InstituteFeeLists::receiptArchive);
    return k;
}


} // namespace FeeReceiptForm
