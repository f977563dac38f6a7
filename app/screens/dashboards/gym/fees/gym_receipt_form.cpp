#include "gym_receipt_form.h"

#include "documents/gym_receipt.h"
#include "documents/money_text.h"
#include "gym_fee_calls.h"
#include "ui/document_files.h"
#include "ui/theme.h"

namespace GymReceiptForm {

namespace {

const QString kDefaultTime = QStringLiteral("09:00");

QList<RecordChoice> entries(const GymReceipt::Choices &list)
{
    QList<RecordChoice> out;
    for (const GymReceipt::Choice &c : list)
        out.append({c.value, c.label, {}});
    return out;
}

RecordField field(const char *key, RecordFieldKind kind = RecordFieldKind::Text)
{
    RecordField f;
    f.key = QString::fromLatin1(key);
    f.kind = kind;
    return f;
}

RecordField choice(const char *key, const char *label, const GymReceipt::Choices &list)
{
    return field(key, RecordFieldKind::Choice).as(QString::fromUtf8(label)).offering(entries(list));
}

GymReceipt receiptOf(const ReceiptFormValues &v)
{
    GymReceipt r;
    r.memberName = v.text("member_name");
    r.email = v.text("email");
    r.contact = v.text("contact");
    r.time = v.text("time");
    r.month = v.text("month");
    r.trainer = v.text("trainer");
    r.membershipType = v.text("membership_type");
    r.paymentMethod = v.text("payment_method");
    r.gstIncluded = v.yes("gst_included");
    r.baseText = v.text("base_amount");
    r.gstPercentText = v.text("gst_percentage");
    r.paidText = v.text("amount_paid");
    r.receivedBy = v.text("received_by");
    r.receiptDate = v.date;
    return r;
}

// The membership types offered, with a member's own type (kept as stored) among them.
GymReceipt::Choices typesWith(const QString &type)
{
    GymReceipt::Choices types = GymReceipt::membershipTypes();
    GymReceipt::resolveMembershipType(type, types);
    return types;
}

void workOut(ReceiptFormPage &page)
{
    const GymReceipt r = receiptOf(page.values());
    page.fill(QStringLiteral("gst_amount"), r.gstText());
    page.fill(QStringLiteral("total_amount"), r.totalText());
    page.fill(QStringLiteral("remaining_balance"), r.balanceText());
}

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
    page.fill(QStringLiteral("membership_type"), GymReceipt::resolveMembershipType(text("membership_type"), types));
    const qint64 fee = MoneyText::paiseOr0(text("membership_fee"));
    page.fill(QStringLiteral("base_amount"), fee > 0 ? MoneyText::twoDecimals(fee) : QString());
    workOut(page);
}

FailureTexts emailTexts()
{
    FailureTexts t = GymFeeCalls::receiptFormTexts();
    t.refusedPrefix.clear();
    t.refusedFallback = QStringLiteral("Failed to send email. Please try again.");
    t.rateLimitedWaitFormat.clear();
    t.rateLimited = QStringLiteral("Too many requests. Please try again later.");
    t.statusFormat = QStringLiteral("Server error (%1). Please try again.");
    t.timeout = QStringLiteral("Request timed out. Please check your connection and try again.");
    t.networkPrefix = QStringLiteral("Error: ");
    t.unreadablePrefix = QStringLiteral("Error: ");
    return t;
}

FailureTexts whatsAppTexts()
{
    FailureTexts t = GymFeeCalls::receiptFormTexts();
    t.refusedPrefix = QStringLiteral("Failed to share: ");
    t.rateLimitedWaitFormat.clear();
    t.statusFormat = QStringLiteral("HTTP Error: %1. Please try again.");
    t.sayErrorsAs(QStringLiteral("Error sharing to WhatsApp: "));
    return t;
}

ReceiptFormKind make()
{
    ReceiptFormKind k;
    k.screenName = QStringLiteral("GymFeesCreateScreen");
    k.title = QStringLiteral("Gym Receipt Generator");
    k.icon = MaterialIcon(0xeb43);
    k.heading = QStringLiteral("Fill Receipt Details");
    k.previewName = QStringLiteral("receiptPreview");
    k.cards = {
        {QStringLiteral("Member Details"),
         {field("member_name").as(QStringLiteral("Member Name"), 1, true), field("email", RecordFieldKind::Email).as(QStringLiteral("Email")),
          field("contact", RecordFieldKind::Phone).as(QStringLiteral("Contact Number"), 1, true),
          field("time").as(QStringLiteral("Time"), 1, false, QStringLiteral("HH:MM")), choice("month", "Month", GymReceipt::months()),
          field("trainer").as(QStringLiteral("Trainer Name"))},
         {},
         {}},
        {QStringLiteral("GST Details"),
         {choice("gst_included", "Include GST", {{"Yes", "Yes"}, {"No", "No"}})},
         QStringLiteral("gst_included"),
         {field("gst_percentage", RecordFieldKind::Number).as(QStringLiteral("GST Percentage (%)"), 1, false, QStringLiteral("Enter GST percentage")),
          field("gst_amount", RecordFieldKind::Money).as(QStringLiteral("GST Amount (₹)"), 1, false, QStringLiteral("Calculated automatically"))}},
        {QStringLiteral("Payment Details"),
         {choice("membership_type", "Membership Type", GymReceipt::membershipTypes()),
          choice("payment_method", "Payment Method", GymReceipt::paymentMethods()),
          field("base_amount", RecordFieldKind::Money).as(QStringLiteral("Base Amount (₹)"), 1, true, QStringLiteral("Amount before GST")),
          field("total_amount", RecordFieldKind::Money).as(QStringLiteral("Total Amount (₹)"), 1, false, QStringLiteral("Base amount + GST amount")),
          field("amount_paid", RecordFieldKind::Money).as(QStringLiteral("Amount Paid (₹)"), 1, true),
          field("remaining_balance", RecordFieldKind::Money).as(QStringLiteral("Remaining Balance (₹)")),
          field("received_by").as(QStringLiteral("Received By"), 1, true)},
         {},
         {}},
    };
    k.computed = {QStringLiteral("gst_amount"), QStringLiteral("total_amount"), QStringLiteral("remaining_balance")};
    k.nameKey = QStringLiteral("member_name");
    k.monthKey = QStringLiteral("month");
    k.startWith = {{QStringLiteral("time"), kDefaultTime}};
    k.defaults = {{QStringLiteral("membership_type"), QStringLiteral("onemonth")},
                  {QStringLiteral("payment_method"), QStringLiteral("cash")},
                  {QStringLiteral("gst_included"), QStringLiteral("No")}};
    k.cleared = {"member_name", "email", "contact", "trainer", "base_amount", "total_amount", "amount_paid", "remaining_balance",
                 "received_by", "gst_percentage", "gst_amount", "gst_included"};

    k.document = [](const ReceiptFormValues &v, const ReceiptBusiness &business) {
        const GymReceipt r = receiptOf(v);
        return r.document(business, typesWith(r.membershipType));
    };
    k.problem = [](const ReceiptFormValues &v) { return receiptOf(v).problem(); };
    k.saveFields = [](const ReceiptFormValues &v, const QString &userId, int templateId) {
        return receiptOf(v).saveFields(userId, templateId);
    };
    k.edited = [](ReceiptFormPage &page, const QString &) { workOut(page); };
    k.prefill = prefill;

    k.noun = QStringLiteral("Receipt");
    k.saveText = QStringLiteral("Save Receipt");
    k.savedText = QStringLiteral("Already Saved");
    k.resetText = QStringLiteral("Reset Form");
    k.shareText = QStringLiteral("Share");
    k.shareNeedsSave = false;
    k.saveStaysOn = true;

    k.saveCall = GymFeeCalls::saveReceipt;
    k.texts = GymFeeCalls::receiptFormTexts();
    // The picture is the preview's at three times its size, dated the moment it is saved.
    k.pictureField = QStringLiteral("image");
    k.pictureScale = 3;
    k.datedAtSave = true;
    k.alreadySaved = QStringLiteral("Receipt is already saved. Please create a new receipt.");
    k.captureFailed = QStringLiteral("Failed to capture the receipt image. The receipt was not saved.");
    k.savedMessage = QStringLiteral("Receipt saved successfully!");
    k.resetMessage = QStringLiteral("Form reset successfully. You can create a new receipt.");
    k.notSaved = QStringLiteral("Please save the receipt first");

    k.pdf = {QStringLiteral("Save receipt"), QStringLiteral("Gym Receipt - %1"), {}};
    k.shared = {{}, QStringLiteral("Gym Membership Receipt - %1"), QStringLiteral("Gym Membership Receipt for %1\nGenerated via tessarivolund")};
    k.fileStem = [](const ReceiptFormValues &v, qint64 ms, bool shared) {
        const QString name = v.text("member_name");
        const QString file = shared ? sharedPdfName(name, ms) : downloadName(name, ms);
        return file.chopped(4);
    };
    k.shareFailedPrefix = QStringLiteral("Error sharing PDF: ");

    k.shareTitle = QStringLiteral("Share Receipt");
    k.shareOptions = {{QStringLiteral("Download Receipt"), MaterialIcon(0xf090), ReceiptShareAction::DownloadPdf, {}},
                      {QStringLiteral("Email Receipt"), Icons::email, ReceiptShareAction::Email, {}},
                      {QStringLiteral(" Share"), Icons::share, ReceiptShareAction::ShareFile, {}},
                      {QStringLiteral("Share on WhatsApp"), MaterialIcon(0xe0b7), ReceiptShareAction::WhatsApp, Tokens::success}};
    k.shareNoteAfter = QStringLiteral("WhatsApp: directly to member's number with image");

    k.emailCall = GymFeeCalls::receiptAction;
    k.emailAction = QStringLiteral("share_email");
    k.emailTexts = emailTexts();
    k.emailResultPopup = true;
    k.emailAddressFromAnswer = false;
    k.emailWaitTitle = QStringLiteral("Sending Email...");
    k.emailWaitText = QStringLiteral("Please wait while we send the receipt to %1");
    k.emailDoneTitle = QStringLiteral("Email Sent!");
    k.emailDoneLines = {QStringLiteral("The receipt has been sent successfully to %1")};
    k.emailDoneButton = QStringLiteral("Done");

    k.whatsAppCall = GymFeeCalls::receiptAction;
    k.whatsAppPicture = GymFeeCalls::sharedPicture;
    k.whatsAppTexts = whatsAppTexts();
    k.whatsAppPictureName = QStringLiteral("gym_receipt_%1.png");
    k.whatsAppSubject = QStringLiteral("Gym Membership Receipt");
    k.noContact = QStringLiteral("Contact number is required for WhatsApp sharing");
    k.chatFailed = QStringLiteral("Could not launch WhatsApp");
    return k;
}

} // namespace

const ReceiptFormKind &kind()
{
    static const ReceiptFormKind k = make();
    return k;
}

QString sharedPdfName(const QString &memberName, qint64 nowMs)
{
    const QString name = DocumentFiles::safeName(memberName.trimmed());
    return QStringLiteral("Gym_Receipt_%1_%2.pdf").arg(name.isEmpty() ? QStringLiteral("Member") : name).arg(nowMs);
}

QString downloadName(const QString &memberName, qint64 nowMs)
{
    return QStringLiteral("Gym_Receipt_%1_%2.pdf").arg(DocumentFiles::safeName(memberName)).arg(nowMs);
}

} // namespace GymReceiptForm
