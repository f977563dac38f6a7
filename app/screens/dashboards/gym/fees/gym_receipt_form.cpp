/*
 * Describes the gym receipt to the shared receipt form as one ReceiptFormKind: its cards and
 * fields, its texts, and the functions the form calls. Data runs one way. The form hands over its
 * typed values, receiptOf turns them into a GymReceipt, and that receipt supplies the totals, the
 * preview, the printed document, the check for problems and the fields to save. Nothing is kept
 * between calls, so each function works from the values it is given. The field keys tie the parts
 * together: a key used in kind() has to match the one read in receiptOf and filled in prefill and
 * workOut.
 */
#include "gym_receipt_form.h"

#include "documents/gym_receipt.h"
#include "documents/money_text.h"
#include "gym_fee_calls.h"
#include "gym_fee_lists.h"
#include "ui/document_files.h"
#include "ui/icons.h"
#include "ui/theme.h"

namespace GymReceiptForm {

namespace {

// Used twice: as the form's starting time, and in prefill when the member has no workout time.
const QString kDefaultTime = QStringLiteral("09:00");

// Copies value and label into the form's own choice type and leaves its third part empty. The
// order is kept, so the form offers the choices as GymReceipt lists them.
QList<RecordChoice> entries(const GymReceipt::Choices &list)
{
    QList<RecordChoice> out;
    for (const GymReceipt::Choice &c : list)
        out.append({c.value, c.label, {}});
    return out;
}

using namespace ReceiptForms;

RecordField choiceOf(const char *key, const char *label, const GymReceipt::Choices &list) { return choice(key, label, entries(list)); }

// The single way from form values to a receipt; workOut and the functions set in kind() go through
// it, so they agree on what was typed. The keys gst_amount, total_amount and remaining_balance are
// left out on purpose: they are results, worked out again from the base amount, GST percentage and
// amount paid.
GymReceipt receiptOf(const ReceiptFormValues &v)
{
    GymReceipt r;
    read(r, v, {{"member_name", &GymReceipt::memberName}, {"email", &GymReceipt::email}, {"contact", &GymReceipt::contact},
                {"time", &GymReceipt::time}, {"month", &GymReceipt::month}, {"trainer", &GymReceipt::trainer},
                {"membership_type", &GymReceipt::membershipType}, {"payment_method", &GymReceipt::paymentMethod},
                {"base_amount", &GymReceipt::baseText}, {"gst_percentage", &GymReceipt::gstPercentText}, {"amount_paid", &GymReceipt::paidText},
                {"received_by", &GymReceipt::receivedBy}});
    r.gstIncluded = v.yes("gst_included");
    // The date travels beside the fields in the form's values, not under a key of its own.
    r.receiptDate = v.date;
    return r;
}

// The membership types offered, with a member's own type (kept as stored) among them.
GymReceipt::Choices typesWith(const QString &type)
{
    // The call is made for its effect on the local list; the resolved value it returns is not
    // needed here.
    GymReceipt::Choices types = GymReceipt::membershipTypes();
    GymReceipt::resolveMembershipType(type, types);
    return types;
}

// Reads the whole form, then writes the three results back. These are the locked fields in kind(),
// so this is how they get their text. It runs after each edit and at the end of prefill.
void workOut(ReceiptFormPage &page)
{
    const GymReceipt r = receiptOf(page.values());
    page.fill(QStringLiteral("gst_amount"), r.gstText());
    page.fill(QStringLiteral("total_amount"), r.totalText());
    page.fill(QStringLiteral("remaining_balance"), r.balanceText());
}

// Moves the picked member into the form. Some keys change on the way: trainer_name goes to
// trainer, workout_time to time and membership_fee to base_amount.
void prefill(ReceiptFormPage &page, const QVariantMap &member)
{
    const auto text = [&](const char *key) { return member.value(QString::fromLatin1(key)).toString(); };
    page.fill(QStringLiteral("member_name"), text("member_name"));
    page.fill(QStringLiteral("contact"), text("contact"));
    page.fill(QStringLiteral("email"), text("email"));
    page.fill(QStringLiteral("trainer"), text("trainer_name"));
    const QString time = text("workout_time");
    page.fill(QStringLiteral("time"), time.isEmpty() ? kDefaultTime : time);
    GymReceipt::Choices types = GymReceipt::membershipTypes();
    // Here the returned value matters and the list is a throwaway: the field needs the value that
    // stands for the member's type.
    page.fill(QStringLiteral("membership_type"), GymReceipt::resolveMembershipType(text("membership_type"), types));
    // The fee passes through whole paise, so it comes out with two decimals: 1500 becomes 150000
    // paise and is filled in as 1500.00. A fee of zero leaves the required base amount blank for
    // the user to type.
    const qint64 fee = MoneyText::paiseOr0(text("membership_fee"));
    page.fill(QStringLiteral("base_amount"), fee > 0 ? MoneyText::twoDecimals(fee) : QString());
    // Has to come last, because it reads back the fields filled above.
    workOut(page);
}

} // namespace

// Builds the description afresh on each call. The functions stored in it capture nothing and
// depend wholly on their arguments, so they stay usable after this returns.
ReceiptFormKind kind()
{
    ReceiptFormKind k;
    k.page = {"GymFeesCreateScreen", "Gym Receipt Generator", "Fill Receipt Details", "receiptPreview",
              MaterialIcon(0xeb43) /* fitness_center */, true};
    const auto money = RecordFieldKind::Money;
    k.cards = {
        card(QStringLiteral("Member Details"),
         {field("member_name", "Member Name", RecordFieldKind::Text, true), field("email", "Email", RecordFieldKind::Email),
          field("contact", "Contact Number", RecordFieldKind::Phone, true), field("time", "Time", RecordFieldKind::Text, false, "HH:MM"),
          choiceOf("month", "Month", GymReceipt::months()), field("trainer", "Trainer Name")}),
        card(QStringLiteral("GST Details"),
         {choice("gst_included", "Include GST", yesNo())},
         QStringLiteral("gst_included"),
         {field("gst_percentage", "GST Percentage (%)", RecordFieldKind::Number, false, "Enter GST percentage"),
          field("gst_amount", "GST Amount (₹)", money, false, "Calculated automatically").locked()}),
        card(QStringLiteral("Payment Details"),
         {choiceOf("membership_type", "Membership Type", GymReceipt::membershipTypes()),
          choiceOf("payment_method", "Payment Method", GymReceipt::paymentMethods()),
          field("base_amount", "Base Amount (₹)", money, true, "Amount before GST"),
          field("total_amount", "Total Amount (₹)", money, false, "Base amount + GST amount").locked(), field("amount_paid", "Amount Paid (₹)", money, true),
          field("remaining_balance", "Remaining Balance (₹)", money).locked(), field("received_by", "Received By", RecordFieldKind::Text, true)}),
    };
    k.nameKey = QStringLiteral("member_name");
    k.monthKey = QStringLiteral("month");
    // The time comes from here and not from the defaults below; it is also missing from the
    // cleared list.
    k.startWith = {{QStringLiteral("time"), kDefaultTime}};
    k.defaults = {{QStringLiteral("membership_type"), QStringLiteral("onemonth")},
                  {QStringLiteral("payment_method"), QStringLiteral("cash")},
                  {QStringLiteral("gst_included"), QStringLiteral("No")}};
    // The month, time, membership type and payment method are not in this list. The Include GST
    // choice is, and it also has a default above.
    k.cleared = {"member_name", "email", "contact", "trainer", "base_amount", "total_amount", "amount_paid", "remaining_balance",
                 "received_by", "gst_percentage", "gst_amount", "gst_included"};

    // The preview's document. The receipt's own membership type is added to the types passed in,
    // so a type outside the standard list can still be found there.
    k.document = [](const ReceiptFormValues &v, const ReceiptBusiness &business) {
        const GymReceipt r = receiptOf(v);
        ReceiptDocument d = r.document(business, typesWith(r.membershipType), GymReceipt::Medium::Screen);
        // The fitness mark stands in the ring while there is no logo; drawn
        // large enough for the picture saved at three times the size.
        d.logoRing->fallback = Icons::pixmap(MaterialIcon(0xeb43) /* fitness_center */, d.colors.primary, 30, 4).toImage();
        return d;
    };
    // Same receipt and same types as the preview, laid out for print; the fallback mark for the
    // ring is not set here.
    k.printed = [](const ReceiptFormValues &v, const ReceiptBusiness &business) {
        const GymReceipt r = receiptOf(v);
        return r.document(business, typesWith(r.membershipType), GymReceipt::Medium::Print);
    };
    k.problem = [](const ReceiptFormValues &v) { return receiptOf(v).problem(); };
    k.saveFields = [](const ReceiptFormValues &v, const QString &userId, int templateId) {
        return receiptOf(v).saveFields(userId, templateId);
    };
    // The edited key is ignored: whichever field changes, all three results are worked out again,
    // so none can lag behind the others.
    k.edited = [](ReceiptFormPage &page, const QString &) { workOut(page); };
    k.prefill = prefill;

    k.buttons = {.noun = "Receipt", .save = "Save Receipt", .saved = "Already Saved", .reset = "Reset Form", .share = "Share",
                 .shareNeedsSave = false, .saveStaysOn = true};
    // The picture is the preview's at three times its size, dated the moment it is saved.
    k.save = {.call = GymFeeCalls::saveReceipt, .texts = GymFeeCalls::receiptFormTexts(), .pictureField = "image", .datedAtSave = true};
    k.says = {.sessionLost = "User session expired", .alreadySaved = "Receipt is already saved. Please create a new receipt.",
              .captureFailed = "Failed to capture the receipt image. The receipt was not saved.", .saved = "Receipt saved successfully!",
              .reset = "Form reset successfully. You can create a new receipt.", .notSaved = "Please save the receipt first"};
    // The stem is the file name without its ending. Both name functions end in ".pdf", which is
    // four characters, so chopped(4) turns Gym_Receipt_Member_1000.pdf into
    // Gym_Receipt_Member_1000. Changing the ending in those functions means changing that number
    // too.
    k.files = {.pdf = {"Save receipt", "Gym Receipt - %1", {}},
               .shared = {{}, "Gym Membership Receipt - %1", "Gym Membership Receipt for %1\nGenerated via tessarivolund"},
               .stem = [](const ReceiptFormValues &v, qint64 ms, bool shared) {
                   const QString name = v.text("member_name");
                   return (shared ? sharedPdfName(name, ms) : downloadName(name, ms)).chopped(4);
               },
               .shareFailedPrefix = "Error sharing PDF: "};
    k.share = {.title = "Share Receipt",
               .options = {{"Download Receipt", MaterialIcon(0xf090), ReceiptShareAction::DownloadPdf, {}},
                           {"Email Receipt", Icons::email, ReceiptShareAction::Email, {}},
                           {" Share", Icons::share, ReceiptShareAction::ShareFile, {}},
                           {"Share on WhatsApp", MaterialIcon(0xe0b7), ReceiptShareAction::WhatsApp, Tokens::success}},
               .noteAfter = "WhatsApp: directly to member's number with image"};
    // Sent by the back end; its outcome, good or bad, in a popup of its own.
    k.email = {.call = GymFeeCalls::receiptAction, .action = "share_email", .texts = GymFeeCalls::receiptEmailTexts(), .resultPopup = true,
               .addressFromAnswer = false, .waitTitle = "Sending Email...", .waitText = "Please wait while we send the receipt to %1",
               .doneTitle = "Email Sent!", .doneLines = {"The receipt has been sent successfully to %1"}, .doneButton = "Done"};
    k.whatsApp = {.call = GymFeeCalls::receiptAction, .picture = GymFeeCalls::sharedPicture, .texts = GymFeeCalls::receiptWhatsAppTexts(),
                  .pictureName = "gym_receipt_%1.png", .subject = "Gym Membership Receipt",
                  .noContact = "Contact number is required for WhatsApp sharing", .chatFailed = "Could not launch WhatsApp"};
    k.receiptList = ReceiptArchives::monthList(&GymFeeLists::receiptArchive);
    return k;
}


// The name is trimmed and made fit for a file before the test for empty, so a name of spaces
// becomes Member: at 1000 ms the result is Gym_Receipt_Member_1000.pdf.
QString sharedPdfName(const QString &memberName, qint64 nowMs)
{
    const QString name = DocumentFiles::safeName(memberName.trimmed());
    return QStringLiteral("Gym_Receipt_%1_%2.pdf").arg(name.isEmpty() ? QStringLiteral("Member") : name).arg(nowMs);
}

// Differs from the shared name in passing the name on untrimmed and without the Member fallback.
// The milliseconds keep two downloads for one member apart.
QString downloadName(const QString &memberName, qint64 nowMs)
{
    return QStringLiteral("Gym_Receipt_%1_%2.pdf").arg(DocumentFiles::safeName(memberName)).arg(nowMs);
}

} // namespace GymReceiptForm
