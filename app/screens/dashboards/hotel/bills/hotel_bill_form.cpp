#include "hotel_bill_form.h"

#include "bill_calls.h"
#include "documents/hotel_bill.h"
#include "ui/forms/form_fields.h"
#include "ui/records/record_session.h"
#include "ui/tokens.h"

#include <QLineEdit>

namespace HotelBillForm {

namespace {

RecordField field(const char *key, const char *label, RecordFieldKind kind = RecordFieldKind::Text, bool required = false,
                  const char *hint = "")
{
    RecordField f;
    f.key = QString::fromLatin1(key);
    f.kind = kind;
    return f.as(QString::fromUtf8(label), 1, required, QString::fromUtf8(hint));
}

RecordField yesNo(const char *key, const char *label)
{
    const QString yes = QStringLiteral("Yes"), no = QStringLiteral("No");
    return field(key, label, RecordFieldKind::Choice).offering({{yes, yes, {}}, {no, no, {}}});
}

HotelBill billOf(const ReceiptFormValues &v)
{
    HotelBill b;
    b.guestName = v.text("guest_name");
    b.email = v.text("email");
    b.contact = v.text("contact");
    b.checkinDate = v.text("checkin_date");
    b.roomNumber = v.text("room_number");
    b.receptionist = v.text("receptionist");
    b.foodIncluded = v.yes("food_included");
    b.foodName = v.text("food_name");
    b.gstIncluded = v.yes("gst_included");
    b.gstPercentText = v.text("gst_percentage");
    b.amountText = v.text("total_amount");
    b.paidText = v.text("amount_paid");
    b.receivedBy = v.text("received_by");
    b.billDate = v.date;
    return b;
}

// One rule for the form, the preview, the words and the save.
void workOut(ReceiptFormPage &page, const QString &)
{
    const HotelBill b = billOf(page.values());
    page.fill(QStringLiteral("gst_amount"), b.gstText());
    page.fill(QStringLiteral("total_with_gst"), b.totalText());
    page.fill(QStringLiteral("remaining_balance"), b.balanceText());
}

// A check-out's guest; the check-in read as the back end writes it, a day
// that does not exist refused.
void prefill(ReceiptFormPage &page, const QVariantMap &guest)
{
    const auto text = [&](const char *key) {
        const QVariant v = guest.value(QString::fromLatin1(key));
        return v.isNull() ? QString() : v.toString().trimmed();
    };
    for (const char *key : {"guest_name", "email", "contact", "room_number"})
        page.fill(QString::fromLatin1(key), text(key));
    const QString checkin = text("checkin_date");
    if (checkin.isEmpty())
        return;
    if (const std::optional<QDate> day = HotelBill::readCheckin(checkin))
        page.fill(QStringLiteral("checkin_date"), day->toString(Qt::ISODate));
    else
        RecordSession::showError(&page, QStringLiteral("The check-in date \"%1\" is not a valid date. Please pick it again.").arg(checkin));
}

void refreshed(ReceiptFormPage &page)
{
    if (auto *amount = qobject_cast<TextField *>(page.field(QStringLiteral("total_amount"))); amount && amount->lineEdit())
        amount->lineEdit()->setPlaceholderText(page.value(QStringLiteral("gst_included")) == QLatin1String("Yes") ? QStringLiteral("Amount before GST")
                                                                                                               : QString());
}

ReceiptFormKind make()
{
    ReceiptFormKind k;
    k.screenName = QStringLiteral("HotelFeesCreateScreen");
    k.title = QStringLiteral("Hotel Bill Generator");
    k.icon = MaterialIcon(0xef6e); // receipt long
    k.heading = QStringLiteral("Fill Bill Details");
    k.previewName = QStringLiteral("billPreview");
    RecordField checkin = field("checkin_date", "Check-in Date", RecordFieldKind::Date, false, "Select check-in date");
    checkin.between(RecordDay::on(2000, 1, 1), RecordDay::on(2101, 1, 1));
    k.cards = {
        {QStringLiteral("Guest Details"),
         {field("guest_name", "Guest Name", RecordFieldKind::Text, true), field("email", "Email", RecordFieldKind::Email),
          field("contact", "Contact Number", RecordFieldKind::Phone, true), checkin, field("room_number", "Room Number", RecordFieldKind::Text, true),
          field("receptionist", "Receptionist Name")},
         {},
         {}},
        {QStringLiteral("Food Details"),
         {yesNo("food_included", "Including Food")},
         QStringLiteral("food_included"),
         {field("food_name", "Food Name", RecordFieldKind::Text, false, "Enter food name")}},
        {QStringLiteral("GST Details"),
         {yesNo("gst_included", "Include GST")},
         QStringLiteral("gst_included"),
         {field("gst_percentage", "GST Percentage (%)", RecordFieldKind::Number, false, "Enter GST percentage"),
          field("gst_amount", "GST Amount (₹)", RecordFieldKind::Money, false, "Calculated automatically"),
          field("total_with_gst", "Total with GST (₹)", RecordFieldKind::Money, false, "Calculated automatically")}},
        {QStringLiteral("Payment Details"),
         {field("total_amount", "Total Amount (₹)", RecordFieldKind::Money, true), field("amount_paid", "Amount Paid (₹)", RecordFieldKind::Money, true),
          field("remaining_balance", "Remaining Balance (₹)", RecordFieldKind::Money, false, "Calculated automatically"),
          field("received_by", "Received By", RecordFieldKind::Text, true)},
         {},
         {}},
    };
    k.computed = {QStringLiteral("gst_amount"), QStringLiteral("total_with_gst"), QStringLiteral("remaining_balance")};
    k.nameKey = QStringLiteral("guest_name");
    k.startWith = {{QStringLiteral("food_included"), QStringLiteral("No")}, {QStringLiteral("gst_included"), QStringLiteral("No")}};

    k.document = [](const ReceiptFormValues &v, const ReceiptBusiness &business) { return billOf(v).document(business); };
    k.problem = [](const ReceiptFormValues &v) { return billOf(v).problem(); };
    k.saveFields = [](const ReceiptFormValues &v, const QString &userId, int templateId) { return billOf(v).saveFields(userId, templateId); };
    k.edited = workOut;
    k.prefill = prefill;
    k.refreshed = refreshed;

    k.noun = QStringLiteral("Bill");
    k.saveText = QStringLiteral("Save Bill");
    k.savingText = QStringLiteral("Saving...");
    k.savedText = QStringLiteral("Saved ✓");
    k.resetText = QStringLiteral("Reset Form");
    k.shareText = QStringLiteral("Share");
    k.savedNote = QStringLiteral("✓ Bill saved successfully! You can now share or download it.");

    k.saveCall = BillCalls::save;
    k.texts = BillCalls::saveTexts();
    // The bill is saved first, its picture (three pixels a point) stored beside it.
    k.pictureCall = BillCalls::saveImage;
    k.pictureTexts = BillCalls::imageTexts();
    k.pictureWidth = 560;
    k.pictureScale = 3;
    k.sessionLost = QStringLiteral("User session expired. Please login again.");
    k.alreadySaved = QStringLiteral("Receipt is already saved. Please create a new receipt.");
    k.captureFailed = QStringLiteral("Failed to capture receipt image");
    k.savedMessage = QStringLiteral("Hotel bill saved successfully!");
    k.noIdMessage = QStringLiteral("Failed to save hotel bill: the server named no bill");
    k.resetMessage = QStringLiteral("Form reset successfully. You can create a new bill.");
    k.notSaved = QStringLiteral("Please save the bill first");

    k.pdf = {QStringLiteral("Save hotel bill"), QStringLiteral("Hotel Bill Receipt"), QStringLiteral("Hotel Bill for %1")};
    k.image = {QStringLiteral("Save hotel bill picture"), QStringLiteral("Hotel Bill Receipt"), QStringLiteral("Hotel Bill for %1")};
    k.shared = {{}, QStringLiteral("Hotel Bill Receipt"), {}};
    k.fileStem = [](const ReceiptFormValues &v, qint64 ms, bool) { return billOf(v).fileStem(ms); };
    k.sharesImage = true;
    // The target reads the file when it pleases: it stays until the program closes.
    k.sharedFileKeptMs = -1;
    k.shareFailedPrefix = QStringLiteral("Error sharing bill: ");

    k.shareTitle = QStringLiteral("Share Bill");
    k.shareOptions = {{QStringLiteral("Download Bill"), MaterialIcon(0xf090), ReceiptShareAction::DownloadPdf, {}},
                      {QStringLiteral("Download Image"), MaterialIcon(0xe3f4), ReceiptShareAction::DownloadImage, {}},
                      {QStringLiteral("Email Bill"), Icons::email, ReceiptShareAction::Email, {}},
                      {QStringLiteral("Share via Other"), Icons::share, ReceiptShareAction::ShareFile, {}},
                      {QStringLiteral("Share via WhatsApp to Contact"), MaterialIcon(0xe0c9), ReceiptShareAction::WhatsApp,
                       Tokens::HotelRooms::whatsApp}};
    k.shareNoteAfter = QStringLiteral("Send to: %1");
    k.shareNoContact = QStringLiteral("Enter contact number first");

    k.emailCall = BillCalls::email;
    k.emailAction = QStringLiteral("share_email");
    k.emailTexts = BillCalls::emailTexts();
    k.emailStoresPicture = true;
    k.emailWaitTitle = QStringLiteral("Sending Email");
    k.emailWaitText = QStringLiteral("Please wait while we send the bill to %1...");
    k.emailDoneTitle = QStringLiteral("✓ Done");
    k.emailDoneLines = {QStringLiteral("Bill sent to %1 successfully!")};
    k.emailDoneButton = QStringLiteral("OK");
    k.emailDoneDismissible = false;

    k.message = [](const ReceiptFormValues &v) { return billOf(v).message(); };
    k.noContact = QStringLiteral("Please enter a contact number in the form first");
    k.badContact = QStringLiteral("Please enter a contact number first");
    k.chatOpened = QStringLiteral("Opening WhatsApp chat with ");
    k.chatFailed = QStringLiteral("WhatsApp could not be opened on this device");
    return k;
}

} // namespace

const ReceiptFormKind &kind()
{
    static const ReceiptFormKind k = make();
    return k;
}

} // namespace HotelBillForm
