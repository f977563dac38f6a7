/*
 * Builds the setups that shared pages run on for the gym's fees: the member picker, the receipt
 * archive, the pending reminders and the reminder records. Each builder fills a plain value with
 * words, call shapes from GymFeeCalls and callbacks, then returns it; nothing is kept between
 * calls. The callbacks run after the builder has returned, so a builder's local they need is
 * captured by value. Records come in as JSON objects, the callbacks turn them into card lines,
 * table rows and messages, and the user's choices go back out as CallInput. The small date and
 * money helpers are shared, so screens agree on what counts as no date or no amount.
 */
#include "gym_fee_lists.h"

#include "core/json_read.h"
#include "documents/fee_reminders.h"
#include "documents/gym_receipt.h"
#include "documents/gym_reminders.h"
#include "documents/money_text.h"
#include "gym_fee_calls.h"
#include "models/gym_member.h"
#include "services/user_data_store.h"
#include "ui/document_files.h"
#include "ui/fees/receipt_form_page.h"
#include "ui/forms/form_fields.h"
#include "ui/page_banner.h"
#include "ui/snack_bar.h"
#include "ui/tokens.h"

#include <QJsonArray>
#include <QLocale>

namespace {
// The key and the fallback are read as Latin-1, so neither may hold a sign such as ₹. With no
// fallback given the result for a missing value is empty text, which callers test with isEmpty()
// or pass on to formatDate and safeDate to get their N/A.
QString gymFeeText(const QJsonObject &o, const char *key, const char *fallback = "")
{
    return JsonRead::text(o, QString::fromLatin1(key), QString::fromLatin1(fallback));
}
// Goes through whole paise, so no floating-point rounding creeps in. The rupee sign is not added
// here: shareMessage writes it in front itself.
QString paidText(const QJsonObject &r) { return MoneyText::twoDecimals(MoneyText::paiseOr0(r.value(QStringLiteral("amount_paid")))); }

// One action of the receipt call.
CallInput receiptInput(const char *action, const ReceiptArchiveSetup::Query &q)
{
    // The back end tells the receipt actions apart by the action field alone, since they share one
    // path. Details, e-mail, delete and picture all need just these three fields; the list has its
    // own input, with a month and a year in place of the id. The id travels as decimal text.
    return {{QStringLiteral("action"), QString::fromLatin1(action)},
            {QStringLiteral("user_id"), q.userId},
            {QStringLiteral("receipt_id"), QString::number(q.id)}};
}

// Gives one answer, nullopt, for the several ways a record says that no date is set, so callers
// need a single test. The edit form uses it too, both to fill its date field and to check it.
std::optional<QDate> dueDay(const QString &value)
{
    const QString t = value.trimmed();
    // Blank text, the word null in any case and anything starting with 0000 count as unset: " NULL
    // " and "0000-00-00" both end here. The value is trimmed first, or the leading space would
    // hide the match. What is left may still be no date, and then the answer is whatever readDate
    // makes of it.
    if (t.isEmpty() || t.startsWith(QLatin1String("0000")) || t.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0)
        return std::nullopt;
    return FeeReminders::readDate(t);
}

// The label is read as UTF-8, unlike the key, because the two money labels carry a ₹ sign that
// Latin-1 would garble.
RecordField editField(const char *key, RecordFieldKind kind, const char *label)
{
    RecordField f;
    f.key = QString::fromLatin1(key);
    f.kind = kind;
    return f.as(QString::fromUtf8(label), 99, true);
}
} // namespace

namespace GymFeeLists {

// Describes the page where a member is picked and a receipt form opened with that member's data.
// Its callbacks measure in window widths and hold only copied colours, so the setup can outlive
// this function.
ReceiptFormPicker memberPicker()
{
    // In the pairs at the end, the first name is the field handed to the receipt form and the
    // second the member's key: the form's contact is filled from phone, the same key the card's
    // lines read. A third text is the value used when the member has none, so a member without a
    // workout_time hands on "09:00" and one without a fee hands on "0".
    ReceiptFormPicker p{&GymMembers::kind(), BusinessKind::Gym, "CreateFeesMemberScreen", "Create Member Fees",
                        0 /* the title alone */, 0xe7ef, "Search member by name...", "No member data found",
                        "No members found for \"%1\"", "GymFeesCreateScreen", "memberData",
                        {{"member_name", "member_name"}, {"contact", "phone"}, {"email", "email"},
                         {"trainer_name", "trainer_name"}, {"membership_type", "membership_type", "onemonth"},
                         {"workout_time", "workout_time", "09:00"}, {"membership_fee", "membership_fee", "0"}}};
    p.lines = {{QStringLiteral("Father:"), QStringLiteral("father_name")},
               {QStringLiteral("Phone:"), QStringLiteral("phone")},
               {QStringLiteral("Email:"), QStringLiteral("email")},
               {QStringLiteral("Trainer:"), QStringLiteral("trainer_name")},
               {QStringLiteral("Workout Time:"), QStringLiteral("workout_time")},
               {QStringLiteral("Membership:"), QStringLiteral("membership_type")},
               {QStringLiteral("Fee:"), QStringLiteral("membership_fee")},
               {QStringLiteral("Joining:"), QStringLiteral("joining_date")},
               {QStringLiteral("Gender:"), QStringLiteral("gender")}};
    // Is asked for the value of each line by the keys above. Only membership_fee gets special
    // treatment there, so renaming that key means changing both places.
    p.lineText = memberPickerLine;
    p.openButton = QStringLiteral("Create Fees");
    // Only the button starts a receipt: a click to read a card opens nothing.
    p.cardOpens = false;
    // Banner from the page's blue to its deep blue, the names in the deep one.
    const QColor primary(0x4A, 0x6C, 0xF7), secondary(0x25, 0x41, 0xB2);
    // The whole accent is first derived from the page's blue, then its bright and deep shades are
    // replaced. The other order would let accentOf overwrite the deep blue.
    Tokens::Accent accent = ReceiptForms::accentOf(primary);
    accent.bright = accent.deep = secondary;
    p.accent = accent;
    // The photo, 80 across, at the card's left; the name and the lines
    // beside it, each label in two fifths, its value on up to two lines.
    p.layout = [primary](RecordCardLayout &layout) {
        layout.photoBesideTitle = true;
        layout.linesBesidePhoto = true;
        layout.photoSize = 80;
        // A light ring; a photo that is not there leaves the circle empty.
        layout.photoRing = Tokens::border;
        layout.photoBlank = true;
        layout.titleOnOneLine = true;
        layout.labelShare = 0.4;
        // A long label on two lines rather than taking the values' room,
        // and each card as tall as its lines: no value cut that two lines hold.
        layout.labelsWrap = true;
        // Works together with the very flat ratio set below: the cards' heights come from their
        // lines, not from a fixed shape.
        layout.heightsByCard = true;
        // On a narrow window the lines a little smaller, so a date or a
        // phone number still fits the values' room on one line or two.
        layout.textSizesAt = [](int w) {
            // A width of 339 gives 12, 340 to 379 give 13, and from 380 up the result is 0, which
            // asks for no smaller size. The narrow test must come first, since a width under 340
            // is under 380 as well.
            return RecordCardLayout::TextSizes{.line = w < 340 ? 12 : w < 380 ? 13 : 0};
        };
        layout.topStrip = primary;
    };
    // A list: one card a row until the window has room for two (then three).
    p.columns = [](int w) { return w < 900 ? 1 : w < 1400 ? 2 : 3; };
    p.ratio = [](int) { return 100.0; }; // as tall as the lines need
    p.centredTitle = true;
    p.searchMark = true;
    p.placeholderEveryLoad = true;
    p.placeholderTitle = QSize(170, 20);
    p.failureKeepsCards = true;
    p.clearAsText = primary;
    p.clearIcon = 0xe14c; // clear
    // Five list cards: the strip, the round photo with five lines beside it,
    // the button's block under them.
    RecordDirectorySetup::Cards::Skeleton shape;
    using Bar = RecordDirectorySetup::Cards::Skeleton::Bar;
    shape.cover = 4;
    // The first bar is 80 by 80 with a corner of 40, half its side, which makes it a circle. The
    // five lines start at 96, that is 16 beyond the photo, at heights 0, 26, 46, 66 and 86; the
    // last, 12 tall, ends at 98. The second row is the button's block. Keep these in step with
    // photoSize if the real card changes.
    shape.rows = {{Bar{80, 80, 40, 0}, Bar{150, 18, 8, 96, 0, 0}, Bar{120, 12, 8, 96, 0, 26}, Bar{180, 12, 8, 96, 0, 46},
                   Bar{140, 12, 8, 96, 0, 66}, Bar{160, 12, 8, 96, 0, 86}},
                  {Bar{0, 48, 8, 0}}};
    shape.cards = 5;
    shape.cardRows = 0;
    shape.pulseMs = 1100;
    shape.low = 0.35 / 0.7;
    p.placeholderCard = shape;
    return p;
}

// Returns the text beside one label on a picker card. Values are trimmed, and a key the member
// lacks gives empty text.
QString memberPickerLine(const QString &key, const QJsonObject &member)
{
    const QString value = JsonRead::text(member, key).trimmed();
    // The test for empty text keeps a member without a fee from getting a bare ₹ sign as the
    // value.
    if (key == QLatin1String("membership_fee") && !value.isEmpty()) {
        // Two decimals, never grouped; a fee that is no number is shown as written.
        const std::optional<qint64> paise = MoneyText::readPaise(value);
        // A fee of "1500" is read as 150000 paise and shown as 1500.00, without a grouping comma.
        // Text such as "free" cannot be read as paise, so it comes out as "₹free" rather than
        // being lost.
        return paise ? MoneyText::format(*paise, MoneyText::plain()) : QStringLiteral("₹") + value;
    }
    return value;
}


// Used where a date is only shown. It differs from safeDate in its fallback: blank text gives N/A,
// but text that cannot be read as a date is returned just as it came, so nothing the back end
// wrote is hidden. The fifth of March 2024 comes out as 05-03-2024.
QString formatDate(const QString &value)
{
    if (value.trimmed().isEmpty())
        return QStringLiteral("N/A");
    const std::optional<QDate> d = FeeReminders::readDate(value);
    return d ? d->toString(QStringLiteral("dd-MM-yyyy")) : value;
}

// Accepts the flag as a JSON boolean, as a number or as text. The types are tested in turn because
// toString() on a value that is not a string gives empty text, so true or 1 would be missed by the
// last line alone. A missing or null flag, a 2 or a "True" with a capital all count as no picture.
bool hasImage(const QJsonObject &r)
{
    const QJsonValue v = r.value(QStringLiteral("has_image"));
    if (v.isBool())
        return v.toBool();
    if (v.isDouble())
        return v.toDouble() == 1;
    return v.toString() == QLatin1String("1") || v.toString() == QLatin1String("true");
}

// Writes the text that goes with a shared receipt; the asterisks are WhatsApp's marks for bold.
// Missing fields read N/A. The date is fetched without a fallback of its own, so formatDate sees
// empty text and supplies the N/A.
QString shareMessage(const QJsonObject &r)
{
    return QStringLiteral("🏋️ *Gym Receipt Details*\n\n") + QStringLiteral("👤 *Member:* ") + gymFeeText(r, "member_name", "N/A")
           + QStringLiteral("\n📞 *Contact:* ") + gymFeeText(r, "contact", "N/A") + QStringLiteral("\n👨🏫 *Trainer:* ")
           + gymFeeText(r, "trainer", "N/A") + QStringLiteral("\n💪 *Membership Type:* ") + gymFeeText(r, "membership_type", "N/A")
           + QStringLiteral("\n💳 *Payment Method:* ") + gymFeeText(r, "payment_method", "N/A") + QStringLiteral("\n💰 *Amount Paid:* ₹")
           + paidText(r) + QStringLiteral("\n📅 *Date:* ") + formatDate(gymFeeText(r, "receipt_date"))
           + QStringLiteral("\n\nThank you for your payment! 💪\nGenerated via tessarivolund");
}

// The name passes through safeName because it becomes part of a file name. The time in
// milliseconds sets saves of one receipt apart: a receipt without a member name saved at
// 1700000000000 gives gym_receipt_Member_1700000000000.png.
QString downloadName(const QJsonObject &r, qint64 nowMs)
{
    return QStringLiteral("gym_receipt_%1_%2.png").arg(DocumentFiles::safeName(gymFeeText(r, "member_name", "Member"), {})).arg(nowMs);
}

// Sets up the archive page: its list, details, sharing, download, e-mail and soft delete. The page
// asks calls.request for the shape and the input of each action, and hands the records it got to
// the other callbacks for their text.
ReceiptArchiveSetup receiptArchive()
{
    using S = ReceiptArchiveSetup;
    S s;
    s.page = {QStringLiteral("GymReceiptListScreen"), QStringLiteral("Gym Receipts"), MaterialIcon(0xef6e),
              QStringLiteral("User session expired. Please login again."), GymFeeCalls::receiptListTexts()};
    s.emailSubtitle = true;
    s.calls.request = [](S::Call call, const S::Query &q) -> S::Request {
        switch (call) {
        // The list is narrowed by month and year on the back end, so it sends the filter's values
        // and no receipt id.
        case S::Call::List:
            return {GymFeeCalls::receiptAction,
                    {{QStringLiteral("action"), QStringLiteral("get_receipts")},
                     {QStringLiteral("user_id"), q.userId},
                     {QStringLiteral("month"), q.month},
                     {QStringLiteral("year"), q.year}}};
        case S::Call::Details: return {GymFeeCalls::receiptAction, receiptInput("get_receipt_details", q)};
        case S::Call::Email: return {GymFeeCalls::receiptAction, receiptInput("share_email", q)};
        // Delete leaves the switch and is built by the return below, so the lambda returns on
        // every path without a default. A value added to S::Call needs its own case above, because
        // whatever leaves the switch is sent as delete_receipt.
        case S::Call::Delete: break;
        }
        return {GymFeeCalls::receiptAction, receiptInput("delete_receipt", q)};
    };
    s.calls.pictureRequests = [](const QJsonObject &, const S::Query &q) {
        // The page takes a list of requests, but a gym receipt has one source for its picture: the
        // image call with the receipt's id. The record itself is not needed.
        return QList<S::Request>{{GymFeeCalls::receiptImage, receiptInput("get_receipt_image", q)}};
    };
    s.calls.validPicture = ReceiptImages::isValid;
    s.calls.hasPicture = hasImage;
    s.filters.title = QStringLiteral("Filter Receipts");
    s.cards.listName = QStringLiteral("receipts");
    s.cards.emptyText = QStringLiteral("No receipts found\nTry changing your filters");
    s.cards.card = [](const QJsonObject &r) {
        ListCards::Card card;
        card.title = gymFeeText(r, "member_name", "No Name");
        card.amount = MoneyText::listed(r.value(QStringLiteral("amount_paid")));
        card.amountColor = Tokens::Fees::paid;
        card.lines = {QStringLiteral("Contact: ") + gymFeeText(r, "contact", "N/A"), QStringLiteral("Trainer: ") + gymFeeText(r, "trainer", "N/A"),
                      QStringLiteral("Date: ") + formatDate(gymFeeText(r, "receipt_date"))};
        // The note stays empty for a receipt without a picture, by the same test the page is given
        // as hasPicture, so the card and the page's actions agree.
        if (hasImage(r))
            card.note = QStringLiteral("Has Image");
        card.noteColor = Tokens::Fees::paid;
        return card;
    };
    s.cards.busyNote = QStringLiteral("Working…");
    s.cards.buttons = true;
    s.cards.buttonsOneRowFrom = 400;
    s.cards.frosted = true;
    s.details.title = QStringLiteral("Receipt Details");
    s.details.name = QStringLiteral("receiptDetails");
    s.details.picture = QStringLiteral("receiptPicture");
    s.details.rows = [](const QJsonObject &r) {
        // Captures the record by reference, which holds because it is used only inside this one
        // call and never stored. Unlike paidText, it goes through listedOrAsSent, so an amount
        // that is no number is shown as it was sent rather than as 0.
        const auto amount = [&](const char *key) { return MoneyText::listedOrAsSent(r.value(QLatin1String(key))); };
        return QList<QPair<QString, QString>>{{QStringLiteral("Member Name"), gymFeeText(r, "member_name", "N/A")},
                                              {QStringLiteral("Email"), gymFeeText(r, "email", "N/A")},
                                              {QStringLiteral("Contact"), gymFeeText(r, "contact", "N/A")},
                                              {QStringLiteral("Time"), gymFeeText(r, "time", "N/A")},
                                              {QStringLiteral("Month"), gymFeeText(r, "month", "N/A")},
                                              {QStringLiteral("Trainer"), gymFeeText(r, "trainer", "N/A")},
                                              {QStringLiteral("Membership Type"), gymFeeText(r, "membership_type", "N/A")},
                                              {QStringLiteral("Payment Method"), gymFeeText(r, "payment_method", "N/A")},
                                              {QStringLiteral("Total Amount"), amount("total_amount")},
                                              {QStringLiteral("Amount Paid"), amount("amount_paid")},
                                              {QStringLiteral("Remaining Balance"), amount("remaining_balance")},
                                              {QStringLiteral("Received By"), gymFeeText(r, "received_by", "N/A")},
                                              {QStringLiteral("Receipt Date"), formatDate(gymFeeText(r, "receipt_date"))}};
    };
    s.sharing.popupName = QStringLiteral("shareChooser");
    s.sharing.choices = {{QStringLiteral("Email"), Icons::email, Tokens::CardActions::download, S::Share::Email},
                      {QStringLiteral("Share"), Icons::share, Tokens::CardActions::share, S::Share::Picture}};
    s.sharing.filled = true;
    // The message is the same whatever the flag says, and there always is one, so the optional is
    // never empty.
    s.sharing.message = [](const QJsonObject &r, bool) { return std::optional<QString>(shareMessage(r)); };
    s.sharing.title = [](const QJsonObject &) { return QStringLiteral("Gym Receipt"); };
    // Built from the id alone, as receipt_42.png for id 42. Sharing one receipt again gives the
    // same file name, while downloadName adds the time.
    s.sharing.file = [](qint64 id, qint64) { return QStringLiteral("receipt_%1.png").arg(id); };
    s.sharing.failed = QStringLiteral("Error sharing receipt: ");
    s.sharing.preparingRing = Tokens::CardActions::share;
    s.download.name = [](const QJsonObject &r, qint64, qint64 nowMs) { return downloadName(r, nowMs); };
    s.download.title = QStringLiteral("Save receipt");
    s.download.subject = QStringLiteral("Gym Membership Receipt");
    s.download.text = QStringLiteral("Gym Receipt");
    s.email.wait = QStringLiteral("Sending...");
    s.email.sent = QStringLiteral("Email sent successfully!");
    s.email.sentCloseMs = 3000;
    s.email.failedCloseMs = 4000;
    s.email.staged = true;
    s.email.texts = [] {
        // Starts from the list's sentences and replaces those that speak of loading. The set is
        // built afresh at each call, so the page's own texts stay as they are. The receipt form's
        // e-mail has its own set in GymFeeCalls::receiptEmailTexts.
        FailureTexts texts = GymFeeCalls::receiptListTexts();
        texts.refusedPrefix = QStringLiteral("Failed to send email: ");
        texts.statusFromAnswer = true;
        texts.sayErrorsAs(QStringLiteral("Error sending email: "));
        return texts;
    };
    // The shared words come first and the gym's own are laid over them; assigned later, they would
    // wipe out everything set below.
    s.deletion = ReceiptArchives::deletionWords();
    // A reference, not a copy: the lines below must write into the setup that is returned.
    SoftDeleteWords &d = s.deletion;
    d.confirmTitle = QStringLiteral("Delete Receipt");
    d.confirmLines = {QStringLiteral("Are you sure you want to delete this receipt?"),
                      QStringLiteral("You can restore it within 30 days from the \"Deleted Data\" section in Customer Support. "
                                     "After 30 days, it will be permanently deleted.")};
    d.doneName = QStringLiteral("receiptDeleted");
    // The note's text comes from the answer's restore_info, with the sentence below as its
    // stand-by. It appears where the lines say %answer, and the date from
    // display_permanent_delete_date where they say %date, so those two marks must stay as spelled.
    d.note.answerKey = QStringLiteral("restore_info");
    d.note.answerFallback = QStringLiteral("You can restore this receipt within 30 days from the \"Deleted Data\" section in "
                                           "Customer Support. After that, it will be permanently deleted.");
    d.note.dateKeys = {QStringLiteral("display_permanent_delete_date")};
    d.note.lines = {{QStringLiteral("Important Information"), {}, true},
                    {QStringLiteral("%answer")},
                    {{}, QStringLiteral("Permanent deletion on: %date")}};
    d.doneButton = QStringLiteral("OK, Got it");
    // Across the top, green with a tick or red with an error mark, a cross
    // that closes it; each message gone 3 s after it came.
    PageBanner::Look banner = PageBanner::lasting(3000);
    banner.mark = true;
    banner.closeCross = true;
    s.messages = PageBanner::inColumn(banner);
    return s;
}

// Sets up the page of pending fees, where members are picked and reminded. The load call's answer
// is turned into records by calls.read, the same records feed the cards, the table, the report and
// the chat list, and the picked ones go through sendInput to the send call.
ReminderListSetup reminderList()
{
    ReminderListSetup s;
    s.page = {QStringLiteral("GymFeeReminderListScreen"), QStringLiteral("Gym Fee Reminders"), MaterialIcon(0xe7f4),
              QStringLiteral("Session expired. Please login again."), GymFeeCalls::reminderListTexts()};
    s.header.subtitle = QStringLiteral("Showing all active fee reminders");
    s.header.counts = true;
    s.header.logo = true;
    // Works on a copy, because pendingFees is a shared constant; the lists to read are added to
    // this page's shape only.
    s.calls.load = CallShape(GymFeeCalls::pendingFees).readingLists(ReminderLists::kAnswerLists);
    s.calls.send = GymFeeCalls::sendReminders;
    s.calls.read = [](const QJsonObject &answer, const QHash<QString, RecordList> &lists, QDate) {
        return ReminderLists::answerLists(answer, lists);
    };
    // Changes the page's texts for the send call: the loading sentences would be wrong there, and
    // the reason is looked for under error as well as message.
    s.calls.sendTexts = [](FailureTexts &texts) {
        texts.messageKeys = {QStringLiteral("message"), QStringLiteral("error")};
        texts.statusPrefix = QStringLiteral("Server error: ");
    };
    s.calls.leaveOutWithoutEmail = true;
    // The company is an object and the members an array, which works because sendReminders is
    // declared with a JSON body. Members keep the order in which they were picked, and an empty
    // pick gives an empty array.
    s.calls.sendInput = [](const QString &userId, const QJsonObject &company, const QList<QJsonObject> &picked, QDate) {
        QJsonArray members;
        for (const QJsonObject &e : picked)
            members.append(GymReminders::member(e));
        return CallInput{{QStringLiteral("user_id"), userId},
                         {QStringLiteral("company"), GymReminders::company(company)},
                         {QStringLiteral("members"), members}};
    };
    s.calls.namesRecipients = true;
    s.business.fallbackName = QStringLiteral("Your Gym");
    s.business.details = [](const std::optional<UserData> &data, const QString &email) {
        return ReminderLists::businessDetails(data, email, QStringLiteral("Your Gym"));
    };
    s.people.one = QStringLiteral("member");
    s.people.many = QStringLiteral("members");
    s.people.nameKey = QStringLiteral("member_name");
    s.people.emailKey = QStringLiteral("email");
    s.people.phoneKey = QStringLiteral("contact");
    s.people.totalText = GymReminders::totalPayText;
    s.people.dueText = GymReminders::dueText;
    s.people.urgency = GymReminders::urgency;
    s.people.daysText = GymReminders::daysText;
    s.cards.lines = [](const QJsonObject &e) {
        return QStringList{QStringLiteral("Due Date: ") + GymReminders::dueText(e) + QStringLiteral("   Reminder Date: ")
                               + GymReminders::reminderText(e),
                           QStringLiteral("Email: ") + gymFeeText(e, "email", "N/A"),
                           QStringLiteral("Membership Fee: ") + MoneyText::listedOrAsSent(e.value("membership_fee"))
                               + QStringLiteral("   Remaining Balance: ") + MoneyText::listedOrAsSent(e.value("remaining_balance"))};
    };
    s.cards.picture = GymReminders::pictureAddress;
    s.cards.emptyText = QStringLiteral("No Fee Reminders Found\nThere are currently no active fee reminders.");
    s.table.headings = {QStringLiteral("Member"), QStringLiteral("Email"), QStringLiteral("Membership Fee"), QStringLiteral("Remaining"),
                        QStringLiteral("Total Pay"), QStringLiteral("Status")};
    // Used by the report's rows only; the table on the screen formats its amounts through
    // MoneyText instead. It is captured by value below, since the row callback is called after
    // this function has ended.
    const auto money = [](const QJsonObject &e, const char *key) { return QStringLiteral("₹") + GymReminders::amountText(e, key); };
    // The six values must follow the order of the headings above, as they are matched by position
    // alone.
    s.table.row = [](const QJsonObject &e, QDate today) {
        return QStringList{gymFeeText(e, "member_name"), gymFeeText(e, "email", "N/A"), MoneyText::listedOrAsSent(e.value("membership_fee")),
                           MoneyText::listedOrAsSent(e.value("remaining_balance")), MoneyText::listed(GymReminders::totalPayPaise(e)),
                           GymReminders::daysText(e, today)};
    };
    s.table.reportHeadings = {QStringLiteral("Member"), QStringLiteral("Email"), QStringLiteral("Membership Fee"), QStringLiteral("Remaining"),
                              QStringLiteral("Total Pay"), QStringLiteral("Due Date"), QStringLiteral("Status")};
    // Seven values for the report's seven headings: the due date goes in before the status, so
    // this row cannot share the one above.
    s.table.reportRow = [money](const QJsonObject &e, QDate today) {
        return QStringList{gymFeeText(e, "member_name"), gymFeeText(e, "email", "N/A"), money(e, "membership_fee"), money(e, "remaining_balance"),
                           QStringLiteral("₹") + GymReminders::totalPayText(e), GymReminders::dueText(e), GymReminders::daysText(e, today)};
    };
    s.chat.headings = {QStringLiteral("Member"), QStringLiteral("Contact"), QStringLiteral("Total Pay"), QStringLiteral("Due Date"),
                       QStringLiteral("Action")};
    s.chat.text = [](const QJsonObject &e, const QJsonObject &company, QDate) { return GymReminders::whatsAppText(e, company); };
    s.chat.noPhone = QStringLiteral("No valid phone number found for this member.");
    s.chat.openFailed = QStringLiteral("Error opening WhatsApp: ");
    // Every reminder starts picked, locked ones too: a lock that runs out
    // while the panel is open turns its row "Ready" and picked. The lock
    // still keeps a locked one out of any batch.
    s.picking.first = [](const QList<QJsonObject> &reminders, const QDateTime &) {
        FeeReminders::Selection selection;
        for (const QJsonObject &e : reminders)
            if (const std::optional<qint64> id = FeeReminders::idOf(e))
                selection.insert(*id, true);
        return selection;
    };
    return s;
}

// Shows a date for the record cards, and N/A both for an unset date and for one that cannot be
// read: "2024-03-05" gives 5 Mar 2024, "0000-00-00" gives N/A. The English locale is named
// outright so that the month does not change with the computer's language.
QString safeDate(const QString &value)
{
    const std::optional<QDate> d = dueDay(value);
    return d ? QLocale(QLocale::English).toString(*d, QStringLiteral("d MMM yyyy")) : QStringLiteral("N/A");
}

// Gives the short status on a record's card, or empty text for no chip. The card picks its colour
// by comparing this text, so "Overdue" and "Upcoming" must stay the same in both places.
QString statusChip(const QJsonObject &r, QDate today)
{
    // Nothing owed means no status, however old the due date is. An amount that counts as 0 in
    // paiseOr0, or a negative one, ends here too.
    if (MoneyText::paiseOr0(r.value(QStringLiteral("remaining_balance"))) <= 0)
        return {};
    const std::optional<QDate> due = dueDay(gymFeeText(r, "due_date"));
    if (!due)
        return {};
    // Counts forward from today, so a past date is negative: yesterday gives -1 and "Overdue".
    const qint64 days = today.daysTo(*due);
    if (days < 0)
        return QStringLiteral("Overdue");
    if (days == 0)
        return QStringLiteral("Due today");
    // Here days is at least 1. Five days ahead still reads "Due in 5 d", six reads "Upcoming".
    return days > 5 ? QStringLiteral("Upcoming") : QStringLiteral("Due in %1 d").arg(days);
}

// Sets up the page that lists the saved reminders and edits them. On an edit the form is filled by
// edit.values, checked by edit.problem and turned into the call's fields by edit.input, so the
// three must agree on the field keys.
ReminderRecordsSetup reminderRecords()
{
    ReminderRecordsSetup s;
    s.page = {QStringLiteral("GymViewReminderScreen"), QStringLiteral("View Gym Reminders"), MaterialIcon(0xe7f4),
              QStringLiteral("User not found. Please login again."), GymFeeCalls::reminderRecordTexts()};
    s.calls.load = GymFeeCalls::reminderRecords;
    s.calls.loadAction = QStringLiteral("get");
    // Loading and updating use the same shape; the action field, get or update, tells the back end
    // which is meant.
    s.calls.update = GymFeeCalls::reminderRecords;
    s.calls.updateTexts = [](FailureTexts &texts) { texts.statusFromAnswer = true; };
    s.search.hint = QStringLiteral("Search by name, phone, father's name or email");
    s.search.keys = {QStringLiteral("member_name"), QStringLiteral("contact"), QStringLiteral("father_name"), QStringLiteral("email")};
    s.search.noMatchText = [](const QString &query) { return QStringLiteral("No reminders match \"%1\"").arg(query); };
    s.cards.listName = QStringLiteral("reminderRecords");
    // By the window: three columns from 1024, two from 600.
    s.cards.columns = {{{1024, 3}, {600, 2}}, true, 0};
    s.cards.card = [](const QJsonObject &r, QDate today) {
        ListCards::Card card;
        card.title = gymFeeText(r, "member_name", "N/A");
        card.amount = MoneyText::listedOrAsSent(r.value(QStringLiteral("remaining_balance")));
        card.amountColor = Tokens::error;
        card.chip = statusChip(r, today);
        // The warning colour covers what is left: "Due today", "Due in 3 d" and an empty chip,
        // where there is nothing to colour.
        card.chipColor = card.chip == QLatin1String("Overdue") ? Tokens::error
                         : card.chip == QLatin1String("Upcoming") ? Tokens::success
                                                                 : Tokens::Fees::warning;
        // One value a line, so a card in a column of three keeps them whole.
        card.lines = {QStringLiteral("Membership Fee: ") + MoneyText::listedOrAsSent(r.value("membership_fee")),
                      QStringLiteral("Remaining Balance: ") + MoneyText::listedOrAsSent(r.value("remaining_balance")),
                      QStringLiteral("Contact: ") + gymFeeText(r, "contact", "N/A"),
                      QStringLiteral("Father's Name: ") + gymFeeText(r, "father_name", "N/A"),
                      QStringLiteral("Email: ") + gymFeeText(r, "email", "N/A"),
                      QStringLiteral("Due Date: ") + safeDate(gymFeeText(r, "due_date")),
                      QStringLiteral("Reminder Date: ") + safeDate(gymFeeText(r, "reminder_date")),
                      QStringLiteral("Last Updated: ") + safeDate(gymFeeText(r, "lest_update"))};
        // Asks for the name without the N/A fallback the title uses; otherwise a record without a
        // name would be given the initial N.
        card.avatarInitial = ListCards::initialOf(gymFeeText(r, "member_name"));
        card.avatarPicture = QUrl(GymReminders::pictureAddress(r));
        return card;
    };
    s.cards.editButton = true;
    s.cards.noneText = QStringLiteral("No gym reminders found.");
    s.edit.title = QStringLiteral("Edit Gym Reminder");
    s.edit.info = [](const QJsonObject &r) {
        return QList<std::pair<QString, bool>>{{QStringLiteral("Member: ") + gymFeeText(r, "member_name", "N/A"), true},
                                               {QStringLiteral("Contact: ") + gymFeeText(r, "contact", "N/A") + QStringLiteral("\nFather's Name: ")
                                                    + gymFeeText(r, "father_name", "N/A") + QStringLiteral("\nEmail: ") + gymFeeText(r, "email", "N/A"),
                                                false}};
    };
    RecordField due = editField("due_date", RecordFieldKind::Date, "Due Date");
    // The limits are set on a named field before the list below takes it in; the call changes the
    // field in place.
    due.between(RecordDay::on(2000, 1, 1), RecordDay::on(2100, 1, 1));
    s.edit.fields = {editField("membership_fee", RecordFieldKind::Money, "Membership Fee (₹)"),
                     editField("remaining_balance", RecordFieldKind::Money, "Remaining Balance (₹)"), due};
    // The amounts go into the form as the record has them. A due date that is unset or cannot be
    // read leaves its field empty, and edit.problem then asks for one before anything can be
    // saved.
    s.edit.values = [](const QJsonObject &r) {
        const std::optional<QDate> d = dueDay(gymFeeText(r, "due_date"));
        return QMap<QString, QString>{{QStringLiteral("membership_fee"), gymFeeText(r, "membership_fee")},
                                      {QStringLiteral("remaining_balance"), gymFeeText(r, "remaining_balance")},
                                      {QStringLiteral("due_date"), d ? FormText::date(*d) : QString()}};
    };
    // Returns the first problem found, or empty text when the form may be sent. The id is looked
    // at first, since without it no entry in the form could help.
    s.edit.problem = [](const QJsonObject &r, const FormGrid *form) -> QString {
        if (gymFeeText(r, "id").isEmpty())
            return QStringLiteral("Reminder ID is missing. Cannot update.");
        // Also covers edit.input below, which takes the date out of the same dueDay call without
        // testing it.
        if (!dueDay(form->value(QStringLiteral("due_date"))))
            return QStringLiteral("Please select a valid due date.");
        // Amounts of 0 or more, as numbers.
        for (const char *key : {"membership_fee", "remaining_balance"}) {
            // "0" is accepted; "-1" reads as -100 paise and is refused, as are blank text and
            // words. Both fields share one sentence.
            const std::optional<qint64> paise = MoneyText::readPaise(form->value(QString::fromLatin1(key)).trimmed());
            if (!paise || *paise < 0)
                return QStringLiteral("Please enter the fee and balance as amounts of 0 or more.");
        }
        return {};
    };
    s.edit.input = [](const QString &userId, const QJsonObject &r, const FormGrid *form) {
        // Must run only on a form that edit.problem has passed: an empty date here would be
        // dereferenced. The amounts are sent as typed, less outer spaces, while the date is
        // rewritten to the ISO form, such as 2024-03-05, whatever form the field shows.
        return CallInput{{QStringLiteral("action"), QStringLiteral("update")},
                         {QStringLiteral("user_id"), userId},
                         {QStringLiteral("reminder_id"), gymFeeText(r, "id")},
                         {QStringLiteral("membership_fee"), form->value(QStringLiteral("membership_fee")).trimmed()},
                         {QStringLiteral("remaining_balance"), form->value(QStringLiteral("remaining_balance")).trimmed()},
                         {QStringLiteral("due_date"), dueDay(form->value(QStringLiteral("due_date")))->toString(Qt::ISODate)}};
    };
    s.edit.updated = QStringLiteral("Gym reminder updated successfully!");
    s.edit.updatedColor = SnackBar::successColor;
    return s;
}

} // namespace GymFeeLists
