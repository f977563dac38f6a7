/*
 * Describes the hotel bill to the shared receipt form page: its cards, texts, back-end calls and
 * callbacks, gathered in one ReceiptFormKind. Values typed on the page are turned into a
 * HotelBill, which supplies the sums, the check, the document, the message and the fields to save.
 * The sums flow back into locked fields of the page after an edit. Nothing is kept here between
 * calls; each callback builds its bill afresh from the current values. The field keys tie it all
 * together, so a key renamed in a card must be renamed in the reading, prefilling and filling code
 * too.
 */
#include "hotel_bill_form.h"

#include "bill_archive.h"
#include "bill_calls.h"
#include "documents/hotel_bill.h"
#include "ui/forms/form_fields.h"
#include "ui/record_session.h"
#include "ui/tokens.h"

#include <QLineEdit>

namespace HotelBillForm {

namespace {

using namespace ReceiptForms;

// Turns the page's values into the bill that the callbacks below work from. The locked fields
// gst_amount, total_with_gst and remaining_balance are left out on purpose: they are results of
// the bill, and reading them back would let an outdated display feed the next calculation.
HotelBill billOf(const ReceiptFormValues &v)
{
    HotelBill b;
    // Pairs each field key with the member that receives it. A field added to a card but not here
    // shows on the form yet never reaches the preview, the message or the save. The percentage and
    // the amounts go into text members, so turning them into numbers is left to HotelBill.
    read(b, v, {{"guest_name", &HotelBill::guestName}, {"email", &HotelBill::email}, {"contact", &HotelBill::contact},
                {"checkin_date", &HotelBill::checkinDate}, {"room_number", &HotelBill::roomNumber}, {"receptionist", &HotelBill::receptionist},
                {"food_name", &HotelBill::foodName}, {"gst_percentage", &HotelBill::gstPercentText}, {"total_amount", &HotelBill::amountText},
                {"amount_paid", &HotelBill::paidText}, {"received_by", &HotelBill::receivedBy}});
    b.foodIncluded = v.yes("food_included");
    b.gstIncluded = v.yes("gst_included");
    // The bill's own date comes with the form values as a whole, not from a keyed field, and is
    // separate from the check-in date.
    b.billDate = v.date;
    return b;
}

// One rule for the form, the preview, the words and the save.
void workOut(ReceiptFormPage &page, const QString &)
{
    // The key of the edited field is ignored: the three results are refreshed together whichever
    // input changed, so they stay consistent with one another.
    const HotelBill b = billOf(page.values());
    page.fill(QStringLiteral("gst_amount"), b.gstText());
    page.fill(QStringLiteral("total_with_gst"), b.totalText());
    page.fill(QStringLiteral("remaining_balance"), b.balanceText());
}

// A check-out's guest; the check-in read as the back end writes it, a day
// that does not exist refused.
void prefill(ReceiptFormPage &page, const QVariantMap &guest)
{
    // A missing key yields an invalid QVariant, which counts as null, so absent and null arguments
    // both become empty text. Anything else is converted and trimmed: " 101,102 " becomes
    // "101,102".
    const auto text = [&](const char *key) {
        const QVariant v = guest.value(QString::fromLatin1(key));
        return v.isNull() ? QString() : v.toString().trimmed();
    };
    // These four are filled even when empty. The check-in date is kept out of the loop because it
    // has to be parsed first.
    for (const char *key : {"guest_name", "email", "contact", "room_number"})
        page.fill(QString::fromLatin1(key), text(key));
    const QString checkin = text("checkin_date");
    if (checkin.isEmpty())
        return;
    // The field is given yyyy-MM-dd, so 7 March 2025 goes in as "2025-03-07". Text that cannot be
    // read leaves the field alone and is quoted in the message, so the user knows what to pick
    // again.
    if (const std::optional<QDate> day = HotelBill::readCheckin(checkin))
        page.fill(QStringLiteral("checkin_date"), day->toString(Qt::ISODate));
    else
        RecordSession::showError(&page, QStringLiteral("The check-in date \"%1\" is not a valid date. Please pick it again.").arg(checkin));
}

// Keeps the hint in the total amount field in step with the GST choice. With "Yes" the amount is
// entered before GST; with any other value the hint is cleared, otherwise it would linger after
// GST is switched off. The cast and the line edit are checked first, so a field of another type or
// without an editor is skipped.
void refreshed(ReceiptFormPage &page)
{
    if (auto *amount = qobject_cast<TextField *>(page.field(QStringLiteral("total_amount"))); amount && amount->lineEdit())
        amount->lineEdit()->setPlaceholderText(page.value(QStringLiteral("gst_included")) == QLatin1String("Yes") ? QStringLiteral("Amount before GST")
                                                                                                               : QString());
}

} // namespace

// Builds a new description on each call and returns it by value. Its lambdas capture nothing, so
// they stay valid after this function has returned.
ReceiptFormKind kind()
{
    ReceiptFormKind k;
    k.page = {"HotelFeesCreateScreen", "Hotel Bill Generator", "Fill Bill Details", "billPreview",
              MaterialIcon(0xef6e) /* receipt long */};
    RecordField checkin = field("checkin_date", "Check-in Date", RecordFieldKind::Date, false, "Select check-in date");
    checkin.between(RecordDay::on(2000, 1, 1), RecordDay::on(2101, 1, 1));
    // The keys given here are the ones billOf, workOut and prefill use. The locked money fields
    // are the targets of workOut and take no typing.
    k.cards = {
        card(QStringLiteral("Guest Details"),
         {field("guest_name", "Guest Name", RecordFieldKind::Text, true), field("email", "Email", RecordFieldKind::Email),
          field("contact", "Contact Number", RecordFieldKind::Phone, true), checkin, field("room_number", "Room Number", RecordFieldKind::Text, true),
          field("receptionist", "Receptionist Name")}),
        card(QStringLiteral("Food Details"),
         {choice("food_included", "Including Food", yesNo())},
         QStringLiteral("food_included"),
         {field("food_name", "Food Name", RecordFieldKind::Text, false, "Enter food name")}),
        card(QStringLiteral("GST Details"),
         {choice("gst_included", "Include GST", yesNo())},
         QStringLiteral("gst_included"),
         {field("gst_percentage", "GST Percentage (%)", RecordFieldKind::Number, false, "Enter GST percentage"),
          field("gst_amount", "GST Amount (₹)", RecordFieldKind::Money, false, "Calculated automatically").locked(),
          field("total_with_gst", "Total with GST (₹)", RecordFieldKind::Money, false, "Calculated automatically").locked()}),
        card(QStringLiteral("Payment Details"),
         {field("total_amount", "Total Amount (₹)", RecordFieldKind::Money, true), field("amount_paid", "Amount Paid (₹)", RecordFieldKind::Money, true),
          field("remaining_balance", "Remaining Balance (₹)", RecordFieldKind::Money, false, "Calculated automatically").locked(),
          field("received_by", "Received By", RecordFieldKind::Text, true)}),
    };
    k.nameKey = QStringLiteral("guest_name");
    // Both choices start at "No", so a new form describes a bill without food or GST until the
    // user says otherwise.
    k.startWith = {{QStringLiteral("food_included"), QStringLiteral("No")}, {QStringLiteral("gst_included"), QStringLiteral("No")}};

    k.document = [](const ReceiptFormValues &v, const ReceiptBusiness &business) { return billOf(v).document(business); };
    k.problem = [](const ReceiptFormValues &v) { return billOf(v).problem(); };
    // The user and the template are not form fields, so they are passed in beside the values.
    k.saveFields = [](const ReceiptFormValues &v, const QString &userId, int templateId) { return billOf(v).saveFields(userId, templateId); };
    k.edited = workOut;
    k.prefill = prefill;
    k.refreshed = refreshed;

    k.buttons = {.noun = "Bill", .save = "Save Bill", .saving = "Saving...", .saved = "Saved ✓", .reset = "Reset Form", .share = "Share",
                 .savedNote = "✓ Bill saved successfully! You can now share or download it."};
    // The bill is saved first, its picture (three pixels a point) stored beside it.
    k.save = {.call = BillCalls::save, .texts = BillCalls::saveTexts(), .pictureWidth = 560, .pictureCall = BillCalls::saveImage,
              .pictureTexts = BillCalls::imageTexts()};
    // These texts are matched by position, not by name. Swapping two still compiles but shows the
    // wrong message, so keep the order.
    k.says = {"User session expired. Please login again.", "Receipt is already saved. Please create a new receipt.",
              "Failed to capture receipt image", "Hotel bill saved successfully!", "Failed to save hotel bill: the server named no bill",
              "Form reset successfully. You can create a new bill.", "Please save the bill first"};
    // The picture shared goes to a target that reads it when it pleases: it stays until the program closes.
    k.files = {.pdf = {"Save hotel bill", "Hotel Bill Receipt", "Hotel Bill for %1"},
               .image = {"Save hotel bill picture", "Hotel Bill Receipt", "Hotel Bill for %1"}, .shared = {{}, "Hotel Bill Receipt", {}},
               .stem = [](const ReceiptFormValues &v, qint64 ms, bool) { return billOf(v).fileStem(ms); }, .sharesImage = true,
               .sharedKeptMs = -1, .shareFailedPrefix = "Error sharing bill: "};
    k.share = {"Share Bill",
               {},
               {{"Download Bill", MaterialIcon(0xf090), ReceiptShareAction::DownloadPdf, {}},
                {"Download Image", MaterialIcon(0xe3f4), ReceiptShareAction::DownloadImage, {}},
                {"Email Bill", Icons::email, ReceiptShareAction::Email, {}},
                {"Share via Other", Icons::share, ReceiptShareAction::ShareFile, {}},
                {"Share via WhatsApp to Contact", MaterialIcon(0xe0c9), ReceiptShareAction::WhatsApp, Tokens::HotelRooms::whatsApp}},
               "Send to: %1",
               "Enter contact number first"};
    // The mail carries the stored picture; the address the back end used is named.
    k.email = {.call = BillCalls::email, .action = "share_email", .texts = BillCalls::emailTexts(), .storesPicture = true,
               .waitTitle = "Sending Email", .waitText = "Please wait while we send the bill to %1...", .doneTitle = "✓ Done",
               .doneLines = {"Bill sent to %1 successfully!"}, .doneButton = "OK", .doneDismissible = false};
    // The guest's own chat with the bill's text; nothing is claimed as sent.
    k.whatsApp = {.message = [](const ReceiptFormValues &v) { return billOf(v).message(); },
                  .noContact = "Please enter a contact number in the form first", .badContact = "Please enter a contact number first",
                  .chatOpened = "Opening WhatsApp chat with ", .chatFailed = "WhatsApp could not be opened on this device"};
    // Passes the setup function itself, not its result. The catalogue's HotelBillReceiptListScreen
    // is built from the same setup, so a change there affects both ways into the list.
    k.receiptList = ReceiptArchives::monthList(&BillArchive::setup);
    return k;
}


} // namespace HotelBillForm
