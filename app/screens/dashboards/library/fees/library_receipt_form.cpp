/*
 * Builds the setup that turns the shared receipt form page into the library's receipt form. The
 * page keeps its fields as texts under string keys, and nearly every callback set here first turns
 * them into a LibraryReceipt, which does the sums, the checks and the layouts. Typing or a member
 * handed over leads back into the form through fill, so the GST, total and balance fields show
 * what the receipt worked out. The preview, the printed copy, the save and the share text each
 * build a fresh receipt from the current values, so no receipt is kept between calls.
 */
#include "library_receipt_form.h"

#include "documents/library_receipt.h"
#include "documents/money_text.h"
#include "library_fee_calls.h"
#include "library_fee_lists.h"
#include "ui/forms/form_fields.h"

#include <QLineEdit>
#include <QLocale>

namespace LibraryReceiptForm {

namespace {

using namespace ReceiptForms;

// Serves both as the page's own mark and as the receipt's fallback logo, so a change here shows in
// both places.
const MaterialIcon kLibraryMark(0xe02f); // library_books
const char16_t kReceiptMark = 0xe8b0;    // receipt

// Keeps the order of the list, and with it the order of the entries the user sees. The value is
// what gets stored and compared; the label is only shown. The third part of an entry stays empty.
QList<RecordChoice> libraryEntries(const LibraryReceipt::Choices &list)
{
    QList<RecordChoice> out;
    for (const GymReceipt::Choice &c : list)
        out.append({c.value, c.label, {}});
    return out;
}

// The one way from form values to a receipt, so a new field has to be added here to reach the
// saving, the preview, the printed copy and the checks. The GST amount, the total and the
// remaining balance are left out on purpose: they are results, and reading them back would let an
// outdated result feed the next sum.
LibraryReceipt libraryReceiptOf(const ReceiptFormValues &v)
{
    LibraryReceipt r;
    // The keys must match those given to the cards in kind() letter for letter; they are plain
    // strings, so the compiler cannot catch a mismatch.
    read(r, v, {{"member_name", &LibraryReceipt::memberName}, {"email", &LibraryReceipt::email}, {"phone", &LibraryReceipt::phone},
                {"table_number", &LibraryReceipt::tableNumber}, {"month", &LibraryReceipt::month}, {"librarian", &LibraryReceipt::librarian},
                {"membership_type", &LibraryReceipt::membershipType}, {"payment_method", &LibraryReceipt::paymentMethod},
                {"purpose", &LibraryReceipt::purpose}, {"base_amount", &LibraryReceipt::baseText},
                {"gst_percentage", &LibraryReceipt::gstPercentText}, {"amount_paid", &LibraryReceipt::paidText},
                {"received_by", &LibraryReceipt::receivedBy}});
    r.gstIncluded = v.yes("gst_included");
    // The date and the id come from the page's own state and not from one of the card fields.
    r.receiptDate = v.date;
    r.receiptId = v.receiptId;
    return r;
}

// Refreshes the three locked fields from one receipt taken before the first fill, so all three
// results belong to the same input. The amount paid is read but not changed here; a caller that
// sets it must run this again to bring the balance up to date.
void libraryWorkOut(ReceiptFormPage &page)
{
    const LibraryReceipt r = libraryReceiptOf(page.values());
    page.fill(QStringLiteral("gst_amount"), r.gstText());
    page.fill(QStringLiteral("total_amount"), r.totalText());
    page.fill(QStringLiteral("remaining_balance"), r.balanceText());
}

// A member handed over by the picker (or any caller): a fee starts fully paid.
void libraryPrefill(ReceiptFormPage &page, const QVariantMap &member)
{
    // A key that holds null counts as absent, while an empty text counts as present. A null fee
    // therefore leaves the base amount alone, but an empty fee sets it to 0 further down.
    const auto has = [&](const char *key) { return member.contains(QString::fromLatin1(key)) && !member.value(QString::fromLatin1(key)).isNull(); };
    const auto text = [&](const char *key) { return member.value(QString::fromLatin1(key)).toString(); };
    // These four are filled without asking whether the key exists, so a missing one empties its
    // field.
    for (const char *key : {"member_name", "phone", "email", "table_number"})
        page.fill(QString::fromLatin1(key), text(key));
    // With values such as "student" in the list, " Student " is trimmed and becomes "student", the
    // spelling the choice field knows. A blank type falls back to "student"; a missing one leaves
    // the field untouched.
    if (has("membership_type")) {
        // Matched without regard to case; a type outside the list is kept as stored.
        QString type = text("membership_type").trimmed();
        for (const GymReceipt::Choice &c : LibraryReceipt::membershipTypes())
            if (c.value.compare(type, Qt::CaseInsensitive) == 0)
                type = c.value;
        page.fill(QStringLiteral("membership_type"), type.isEmpty() ? QStringLiteral("student") : type);
    }
    if (has("membership_fee")) {
        const QString fee = text("membership_fee").trimmed();
        page.fill(QStringLiteral("base_amount"), fee.isEmpty() ? QStringLiteral("0") : fee);
    }
    // The comparison is exact: "yes" or "true" does not switch GST on, and the percentage is then
    // not taken over either.
    if (has("gst_included") && text("gst_included") == QLatin1String("Yes")) {
        page.fill(QStringLiteral("gst_included"), QStringLiteral("Yes"));
        page.fill(QStringLiteral("gst_percentage"), text("gst_percentage"));
    }
    if (has("total_amount"))
        page.fill(QStringLiteral("base_amount"), text("total_amount"));
    if (has("purpose"))
        page.fill(QStringLiteral("purpose"), text("purpose"));
    // The total has to be current before it is copied into the amount paid below. With a fee of
    // 500, no GST and no other amounts, this pass makes the total 500, the paid amount takes it
    // over, and the second pass brings the balance to 0.
    libraryWorkOut(page);
    // An amount paid that the member brings along wins over the assumption of full payment. With
    // neither that nor a fee, the field keeps what it had.
    if (has("amount_paid"))
        page.fill(QStringLiteral("amount_paid"), text("amount_paid"));
    else if (has("membership_fee"))
        page.fill(QStringLiteral("amount_paid"), page.value(QStringLiteral("total_amount")));
    // The balance from the first pass was worked out with the old amount paid, so it is worked out
    // once more.
    libraryWorkOut(page);
}

QString libraryShareText(const ReceiptFormValues &v)
{
    const LibraryReceipt r = libraryReceiptOf(v);
    // All four texts go into a single arg call, which replaces the places in one pass; with
    // chained calls a "%2" inside a member's name would be taken for a place. The English locale
    // keeps the month name in English whatever the system language, as in "05 March 2026".
    return QStringLiteral("Library Receipt for %1\nPurpose: %2\nAmount Paid: ₹%3\nDate: %4\n\nThank you for your payment!")
        .arg(r.memberName, GymReceipt::labelOf(LibraryReceipt::purposes(), r.purpose), MoneyText::twoDecimals(r.paidPaise()),
             QLocale(QLocale::English).toString(r.receiptDate, QStringLiteral("dd MMMM yyyy")));
}

} // namespace

// Used for the preview only; the printed copy is laid out separately by the receipt. The document
// must come with its logoRing set, since it is written to without a check.
ReceiptDocument onScreen(const LibraryReceipt &receipt, const ReceiptBusiness &business)
{
    ReceiptDocument d = receipt.document(business);
    // The mark is drawn in the document's own primary colour, so it follows the receipt's colours.
    // The 36 here and in fallbackSize belong together and should change together.
    d.logoRing->fallback = Icons::pixmap(kLibraryMark, d.colors.primary, 36, 2).toImage();
    d.logoRing->fallbackSize = 36;
    return d;
}

// The callbacks capture nothing and work only on the values or the page passed to them, so the
// returned setup can outlive this call and serve more than one page.
ReceiptFormKind kind()
{
    ReceiptFormKind k;
    // The first text is the same screen name under which the catalogue registers this form; keep
    // the two alike.
    k.page = {"LibraryFeesCreateScreen", "Library Receipt Generator", "Fill Receipt Details", "receiptPreview",
              kLibraryMark, true};
    const auto money = RecordFieldKind::Money;
    // The locked fields are written by the work-out and not by the user. A field added here also
    // needs its key in libraryReceiptOf, and in the cleared list if a reset should empty it.
    k.cards = {
        card(QStringLiteral("Member Details"),
             {field("member_name", "Member Name", RecordFieldKind::Text, true), field("email", "Email", RecordFieldKind::Email),
              field("phone", "Phone Number", RecordFieldKind::Phone, true), field("table_number", "Table Number"),
              choice("month", "Month", libraryEntries(GymReceipt::months())), field("librarian", "Librarian Name")}),
        card(QStringLiteral("GST Details"), {choice("gst_included", "Include GST", yesNo())}, QStringLiteral("gst_included"),
             {field("gst_percentage", "GST Percentage (%)", RecordFieldKind::Number, false, "Enter GST percentage"),
              field("gst_amount", "GST Amount (₹)", money, false, "Calculated automatically").locked()}, kReceiptMark),
        card(QStringLiteral("Payment Details"),
             {choice("membership_type", "Membership Type", libraryEntries(LibraryReceipt::membershipTypes())),
              choice("payment_method", "Payment Method", libraryEntries(LibraryReceipt::paymentMethods())),
              choice("purpose", "Purpose", libraryEntries(LibraryReceipt::purposes()), true),
              field("base_amount", "Base Amount (₹)", money, true, "Enter amount before GST"),
              field("total_amount", "Total Amount (₹) (Base + GST)", money, false, "Calculated automatically").locked(),
              field("amount_paid", "Amount Paid (₹)", money, true),
              field("remaining_balance", "Remaining Balance (₹)", money).locked(),
              field("received_by", "Received By", RecordFieldKind::Text, true)}),
    };
    // Both must name keys that exist in the cards above.
    k.nameKey = QStringLiteral("member_name");
    k.monthKey = QStringLiteral("month");
    // These are stored values and not labels, so they have to match the choice lists exactly.
    k.startWith = {{QStringLiteral("gst_included"), QStringLiteral("No")}, {QStringLiteral("purpose"), QStringLiteral("monthly_fees")}};
    // The prefill repeats "student" for a blank type; change both together.
    k.defaults = {{QStringLiteral("membership_type"), QStringLiteral("student")}, {QStringLiteral("payment_method"), QStringLiteral("cash")}};
    // The membership type and payment method stay as last chosen; what a
    // reset empties stays empty until the next amount is typed.
    k.resetWorksOut = false;
    // Besides the membership type and the payment method, the month is also missing from this
    // list. The worked-out fields are listed too, as no new sum replaces them on a reset.
    k.cleared = {"member_name", "email", "phone", "table_number", "librarian", "base_amount", "total_amount", "amount_paid",
                 "remaining_balance", "received_by", "gst_percentage", "gst_amount", "gst_included", "purpose"};

    k.document = [](const ReceiptFormValues &v, const ReceiptBusiness &business) {
        LibraryReceipt r = libraryReceiptOf(v);
        // The preview takes the balance as the form shows it and does not work it out anew. After
        // a reset the field is empty, and the preview shows it so too. If the field is absent,
        // balanceShown is not touched.
        if (const auto at = v.fields.constFind(QStringLiteral("remaining_balance")); at != v.fields.cend())
            r.balanceShown = *at;
        return onScreen(r, business);
    };
    // The text of the balance field is not handed on here, unlike in the preview.
    k.printed = [](const ReceiptFormValues &v, const ReceiptBusiness &business) { return libraryReceiptOf(v).printed(business); };
    k.problem = [](const ReceiptFormValues &v) { return libraryReceiptOf(v).problem(); };
    k.saveFields = [](const ReceiptFormValues &v, const QString &userId, int templateId) {
        return libraryReceiptOf(v).saveFields(userId, templateId);
    };
    // Only the amounts and the GST choice are worked out again: after a
    // reset, typing a name leaves the emptied amounts empty.
    k.edited = [](ReceiptFormPage &page, const QString &key) {
        // The amount paid changes neither the GST nor the total, so only the balance is written.
        // An empty key asks for the full work-out; other keys, such as the member's name, change
        // nothing.
        if (key == QLatin1String("amount_paid"))
            page.fill(QStringLiteral("remaining_balance"), libraryReceiptOf(page.values()).balanceText());
        else if (key.isEmpty() || key == QLatin1String("base_amount") || key == QLatin1String("gst_percentage")
                 || key == QLatin1String("gst_included"))
            libraryWorkOut(page);
    };
    k.prefill = libraryPrefill;

    k.buttons = {.noun = "Receipt", .save = "Save Receipt", .saving = "Saving...", .saved = "Already Saved", .reset = "Reset Form",
                 .share = "Share", .shareNeedsSave = false,
                 .saveFirstTitle = "Save Receipt First",
                 .saveFirstText = "Please save the receipt before sharing to ensure all data is properly stored.",
                 .saveFirstButton = "Save & Share"};
    // The picture is the preview's at twice its size, stored by a call of its own once the receipt has its id.
    k.save = {.call = LibraryFeeCalls::saveReceipt, .texts = LibraryFeeCalls::receiptFormTexts(), .pictureScale = 2,
              .pictureCall = LibraryFeeCalls::savePicture, .pictureTexts = LibraryFeeCalls::pictureTexts()};
    k.says = {.sessionLost = "User session expired", .alreadySaved = "Receipt is already saved. Please create a new receipt.",
              .captureFailed = "Failed to capture receipt image", .saved = "Receipt saved successfully!",
              .noId = "The receipt was saved without an id. Please check the receipt list before saving again.",
              .reset = "Form reset successfully. You can create a new receipt.", .notSaved = "Please save the receipt first",
              .noName = "Please enter the member name first"};
    // The file stem depends on the receipt alone; the other two arguments are ignored.
    k.files = {.pdf = {"Save receipt", "Library Membership Receipt", {}},
               .shared = {{}, "Library Membership Receipt", {}},
               .stem = [](const ReceiptFormValues &v, qint64, bool) { return libraryReceiptOf(v).fileStem(); },
               .shareFailedPrefix = "Error sharing receipt: "};
    k.share = {.title = "Share Receipt",
               .options = {{"Download PDF", MaterialIcon(0xf090), ReceiptShareAction::DownloadPdf, {}},
                           {"Email Receipt", Icons::email, ReceiptShareAction::Email, {}},
                           {"Share PDF", Icons::share, ReceiptShareAction::ShareFile, {}}}};
    k.email = {.call = LibraryFeeCalls::emailReceipt, .texts = LibraryFeeCalls::receiptEmailTexts(), .waitTitle = "Sharing Receipt...",
               .waitText = "Please wait while we send the receipt\nto %1", .doneTitle = "Done!",
               .doneLines = {"Receipt shared successfully", "to %1"}, .doneButton = "OK",
               .sentSaid = "Receipt sent to %1 successfully!", .sentSaidFallback = "email"};
    // What a shared PDF says about itself.
    k.whatsApp.message = libraryShareText;
    // Offline: a banner and a mark while it lasts; the save and the e-mail wait for the connection.
    const QString offline = QStringLiteral("No internet connection. Some features may not work.");
    // One text serves both the banner and the refusal, so the user reads the same words in either
    // case.
    ReceiptFormConnection connection;
    connection.watch.banner = offline;
    connection.watch.mark = true;
    connection.watch.bannerKeepsRoom = true;
    connection.refused = offline;
    k.connection = connection;
    // The function itself is handed over and not its result, so the archive's setup is not built
    // here.
    k.receiptList = ReceiptArchives::monthList(&LibraryFeeLists::receiptArchive);
    return k;
}

} // namespace LibraryReceiptForm
