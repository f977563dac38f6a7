#include "library_fee_lists.h"

#include "core/clock.h"
#include "core/json_read.h"
#include "documents/library_receipt.h"
#include "documents/library_reminders.h"
#include "documents/money_text.h"
#include "library_fee_calls.h"
#include "library_receipt_form.h"
#include "models/inline_picture.h"
#include "models/library_member.h"
#include "services/user_data_store.h"
#include "ui/document_files.h"
#include "ui/fees/receipt_form_page.h"
#include "ui/forms/form_fields.h"
#include "ui/icons.h"
#include "ui/lists/list_states.h"
#include "ui/record_session.h"
#include "ui/snack_bar.h"
#include "ui/tokens.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace {

QString libraryField(const QJsonObject &o, const char *key, const char *fallback = "")
{
    const QString t = JsonRead::text(o, QString::fromLatin1(key)).trimmed();
    return t.isEmpty() ? QString::fromUtf8(fallback) : t;
}

// Money on the lists, grouped as everywhere on screen.
// The library's money: two decimals after the rupee sign, never grouped (₹1500.00).
QString libraryMoney(qint64 paise) { return MoneyText::format(paise, MoneyText::plain()); }
QString libraryRupees(const QJsonObject &o, const char *key) { return libraryMoney(MoneyText::paiseOr0(o.value(QString::fromLatin1(key)))); }
// The same, a value that is there and is no amount shown as it came.
QString libraryAsSent(const QJsonValue &v) { return MoneyText::orAsSent(v, MoneyText::plain()); }

// The records' days left, by calendar day (none without a due date).
std::optional<qint64> libraryDaysLeft(const QJsonObject &r) { return LibraryReminders::daysLeft(r, Clock::now().date()); }

QString libraryDay(const QJsonObject &r, const char *key, const char *none)
{
    const std::optional<QDateTime> at = LibraryReminders::readTime(r.value(QString::fromLatin1(key)));
    return at ? QLocale(QLocale::English).toString(at->date(), QStringLiteral("dd MMM yyyy")) : QString::fromLatin1(none);
}

RecordField libraryEditField(const char *key, RecordFieldKind kind, const char *label)
{
    RecordField f;
    f.key = QString::fromLatin1(key);
    f.kind = kind;
    return f.as(QString::fromUtf8(label), 99, true);
}

QString libraryMemberKey(const QJsonObject &r)
{
    const QString key = JsonRead::text(r, QStringLiteral("member_id")).trimmed();
    return key == QLatin1String("null") ? QString() : key;
}

// Records that say whether their member has a picture ask only for those;
// the others ask for every member, and the back end answers for the pictured.
// The members' avatars on both reminder screens: a white rim over a soft
// blue shadow; without a photo the initial in blue on a pale blue disc.
ListCards::AvatarLook memberAvatars()
{
    const QColor primary(0x43, 0x61, 0xEE), accent(0x48, 0x95, 0xEF);
    return {Tokens::alpha(primary, 46), Tokens::alpha(accent, 71), primary, Tokens::alpha(primary, 51), 3};
}

FeePictureBatch libraryPictures(const CallShape &call, bool saysHasImage)
{
    FeePictureBatch b;
    b.call = call;
    b.key = libraryMemberKey;
    // The flag as the back end may write it: true, 1, "1" or "true".
    if (saysHasImage)
        b.has = [](const QJsonObject &r) {
            const QJsonValue flag = r.value(QStringLiteral("has_image"));
            if (flag.isBool())
                return flag.toBool();
            if (flag.isDouble())
                return flag.toDouble() == 1;
            return flag.isString() && (flag.toString() == QLatin1String("1") || flag.toString() == QLatin1String("true"));
        };
    return b;
}

// A stored choice by its label; one outside the list as it is.
QString libraryChoice(const QJsonObject &r, const char *key, const LibraryReceipt::Choices &choices)
{
    const QString value = libraryField(r, key);
    for (const GymReceipt::Choice &c : choices)
        if (c.value.compare(value, Qt::CaseInsensitive) == 0)
            return c.label;
    return value.isEmpty() ? QStringLiteral("N/A") : value;
}

} // namespace

namespace LibraryFeeLists {

QString formatDate(const QString &value)
{
    const QString t = value.trimmed();
    if (t.isEmpty())
        return QStringLiteral("N/A");
    const std::optional<QDateTime> at = LibraryReminders::readTime(t);
    return at ? QLocale(QLocale::English).toString(at->date(), QStringLiteral("d MMM yyyy")) : value;
}

QString shareMessage(const QJsonObject &r)
{
    return QStringLiteral("📚 *Library Receipt* 📚\n\n👤 *Member:* ") + libraryField(r, "member_name", "Member")
           + QStringLiteral("\n💰 *Amount Paid:* ₹")
           + MoneyText::twoDecimals(MoneyText::paiseOr0(r.value(QStringLiteral("amount_paid")))) + QStringLiteral("\n📅 *Date:* ")
           + formatDate(JsonRead::text(r, QStringLiteral("receipt_date"))) + QStringLiteral("\n🏛️ *Table:* ") + libraryField(r, "table_number", "N/A")
           + QStringLiteral("\n📋 *Membership Type:* ") + libraryField(r, "membership_type", "N/A") + QStringLiteral("\n💳 *Payment Method:* ")
           + libraryField(r, "payment_method", "N/A") + QStringLiteral("\n\nThank you for your payment!");
}

QString downloadName(const QJsonObject &r, qint64 nowMs)
{
    return QStringLiteral("library_receipt_%1_%2.png").arg(DocumentFiles::safeName(libraryField(r, "member_name", "Member"), {})).arg(nowMs);
}

RecordCardLayout::Badge membershipBadge(const QJsonObject &member)
{
    const QString stored = JsonRead::text(member, QStringLiteral("membership_type")).trimmed();
    struct Look
    {
        const char *value, *words;
        QRgb fill, ink;
    };
    static const Look looks[] = {{"student", "Student", 0xD4EDDA, 0x155724},
                                 {"regular", "Regular", 0xCCE5FF, 0x004085},
                                 {"premium", "Premium", 0xFFF3CD, 0x856404},
                                 {"family", "Family Plan", 0xF8D7DA, 0x721C24},
                                 {"senior", "Senior Citizen", 0xE2E3E5, 0x383D41}};
    for (const Look &l : looks)
        if (stored.compare(QLatin1String(l.value), Qt::CaseInsensitive) == 0)
            return {QString::fromLatin1(l.words), QColor(l.fill), QColor(l.ink)};
    return {stored, QColor(0xEEEEEE), QColor(0x616161)};
}

QStringList memberPhotoPaths(const QJsonObject &member)
{
    const QString value = JsonRead::text(member, QStringLiteral("member_image")).trimmed();
    if (value.isEmpty() || value == QLatin1String("null"))
        return {};
    // A stored file's name is no base64 (its dot); picture bytes are.
    const auto decoded = QByteArray::fromBase64Encoding(value.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (decoded && decoded.decoded.size() > 16)
        return InlinePicture::addressOf(value);
    return LibraryMembers::kind().photo->pathsOf(member);
}

ReceiptFormPicker memberPicker()
{
    ReceiptFormPicker p{&LibraryMembers::kind(), BusinessKind::Library, "LibraryMemberFeesCreateScreen", "Create Member Fees",
                        0xe7ef /* people */, 0xe7ef, "Search member by name...", "No Members Available",
                        "No Members Found", "LibraryFeesCreateScreen", "memberData",
                        {{"member_name", "member_name"}, {"email", "email"}, {"phone", "phone"}, {"table_number", "table_number"},
                         {"membership_type", "membership_type", "student"}, {"membership_fee", "membership_fee", "0"},
                         {"member_image", "member_image"}}};
    p.missingTitle = QStringLiteral("Unknown Member");
    // A line shows only with a value, as the answer gives it: the e-mail and
    // the phone after their marks, then the table and the fee in words.
    p.lines = {{QString(), QStringLiteral("email")},
               {QString(), QStringLiteral("phone")},
               {QStringLiteral("Table: "), QStringLiteral("table_number")},
               {QStringLiteral("Fees: "), QStringLiteral("membership_fee")}};
    p.lineText = [](const QString &key, const QJsonObject &member) {
        const QString value = JsonRead::text(member, key).trimmed();
        if (value.isEmpty() || value == QLatin1String("null"))
            return QString();
        if (key == QLatin1String("membership_fee"))
            return QStringLiteral("Fees: ") + MoneyText::listedOrAsSent(member.value(key));
        return key == QLatin1String("table_number") ? QStringLiteral("Table: ") + value : value;
    };
    p.lineColor = [](const QString &key, const QJsonObject &) {
        return key == QLatin1String("membership_fee") ? QColor(Tokens::Fees::paid) : QColor();
    };
    p.layout = [](RecordCardLayout &l) {
        l.linesAsOneText = true;
        l.titleOnOneLine = true;
        l.lineIcons = {{QStringLiteral("email"), char16_t(0xe0be)}, {QStringLiteral("phone"), char16_t(0xe0cd)}};
        // The table, the membership and the fee together in a light box.
        l.badgeAfterKey = QStringLiteral("table_number");
        l.boxedKeys = {QStringLiteral("table_number"), QStringLiteral("membership_fee")};
        l.boldLines = {QStringLiteral("membership_fee")};
        // No photo: a person on a grey disc.
        l.photoMark = 0xe7fd;
        // The photo grows with the window: 50 below 350, 5 more each step, 80 from 800.
        l.photoSizeAt = [](int w) {
            return w < 350 ? 50 : w < 400 ? 55 : w < 500 ? 60 : w < 600 ? 65 : w < 700 ? 70 : w < 800 ? 75 : 80;
        };
        // The name, the lines, the badge and the button's words grow with it too.
        l.textSizesAt = [](int w) -> RecordCardLayout::TextSizes {
            return w < 350   ? RecordCardLayout::TextSizes{14, 10, 9, 11}
                   : w < 400 ? RecordCardLayout::TextSizes{15, 11, 10, 12}
                   : w < 500 ? RecordCardLayout::TextSizes{16, 12, 10, 13}
                   : w < 600 ? RecordCardLayout::TextSizes{17, 12, 11, 14}
                   : w < 700 ? RecordCardLayout::TextSizes{18, 13, 11, 15}
                   : w < 800 ? RecordCardLayout::TextSizes{19, 14, 11, 15}
                             : RecordCardLayout::TextSizes{20, 14, 11, 15};
        };
    };
    // The library's green band and buttons; a bar over the cards says what was searched.
    p.accent = ReceiptForms::accentOf(Tokens::Dashboard::mint);
    p.resultsFor = QStringLiteral("Results for \"%1\"");
    p.resultsFound = QStringLiteral("%1 found");
    p.clearChip = QStringLiteral("Clear");
    p.greeting = QStringLiteral("Hi, %1");
    p.badge = [](const QJsonObject &member) {
        return member.contains(QStringLiteral("membership_type")) ? membershipBadge(member) : RecordCardLayout::Badge{};
    };
    p.photoPaths = memberPhotoPaths;
    p.openButton = QStringLiteral("Create Fees");
    p.emptyHint = QStringLiteral("Start by adding library members to create fees");
    p.noMatchHint = QStringLiteral("Try adjusting your search terms or add new members");
    p.clearSearch = QStringLiteral("Show All Members");
    p.emptyInAccent = true;
    // The picker waits 15 s for its members, and says a time-out in words of its own.
    RecordCall list = LibraryMembers::kind().list;
    list.shape.timeoutMs = 15000;
    list.texts.timeout = QStringLiteral("Connection timeout. Please try again.");
    // Only a 401 ends the session here; a 403 is told by its status.
    list.texts.sessionExpired = QStringLiteral("Session expired. Please login again.");
    list.texts.forbiddenMeansSessionLoss = false;
    p.list = list;
    // Three columns at 1280: 1 below 550, 2 below 1050, 3 below 1400, then 4.
    p.columns = [](int w) { return w < 550 ? 1 : w < 1050 ? 2 : w < 1400 ? 3 : 4; };
    p.ratio = [](int w) { return w < 400 ? 0.65 : w < 600 ? 0.7 : w < 800 ? 0.75 : w < 1000 ? 0.8 : 0.85; };
    p.keepRatio = true;
    // While loading: as many rows of 406 as the window has below its top 300, 1 to 6.
    p.placeholderRows = [](int h) { return qBound(1, int(std::ceil((h - 300) / 406.0)), 6); };
    p.headerPlaceholders = true;
    p.searchKeepsCards = true;
    p.titleSizeAt = [](int w) { return w < 600 ? 18 : 22; };
    // Each placeholder card as a member's: the photo's circle, the name, the
    // e-mail and phone lines, the light box and the button.
    using Bar = RecordDirectorySetup::Cards::Skeleton::Bar;
    RecordDirectorySetup::Cards::Skeleton card;
    card.rows = {{Bar{70, 70, 35}}, {Bar{0.6, 18, 9}}, {Bar{0.7, 12, 6}}, {Bar{0.5, 12, 6}}, {Bar{0, 64, 8}}, {Bar{0, 36, 8}}};
    card.color = Tokens::Forms::skeleton;
    p.placeholderCard = card;
    return p;
}

ReceiptArchiveSetup receiptArchive()
{
    using S = ReceiptArchiveSetup;
    S s;
    s.page = {QStringLiteral("LibraryReceiptListScreen"), QStringLiteral("Library Receipts"), MaterialIcon(0xef6e),
              QStringLiteral("User not logged in. Please login again."), LibraryFeeCalls::receiptListTexts()};
    s.barLogo = 40; // the product's logo before the title
    s.noUserId = QStringLiteral("User not logged in");
    s.signInNeeded = ListPageSetup::SignInNeeded{QStringLiteral("Login Required"),
                                                 QStringLiteral("You need to be logged in to view library receipts."),
                                                 QStringLiteral("Retry Login"), QStringLiteral("Go Back")};
    s.calls.request = [](S::Call call, const S::Query &q) -> S::Request {
        switch (call) {
        case S::Call::List:
            return {LibraryFeeCalls::listReceipts,
                    {{QStringLiteral("user_id"), q.userId}, {QStringLiteral("month"), q.month}, {QStringLiteral("year"), q.year},
                     {QStringLiteral("search"), q.search}}};
        case S::Call::Details:
            return {LibraryFeeCalls::receiptDetails, {{QStringLiteral("user_id"), q.userId}, {QStringLiteral("id"), QString::number(q.id)}}};
        case S::Call::Email:
            return {LibraryFeeCalls::emailFromList, {{QStringLiteral("user_id"), q.userId}, {QStringLiteral("receipt_id"), QString::number(q.id)}}};
        case S::Call::Delete: break;
        }
        return {LibraryFeeCalls::deleteReceipt, {{QStringLiteral("user_id"), q.userId.toLongLong()}, {QStringLiteral("id"), q.id}}};
    };
    s.calls.pictureRequests = [](const QJsonObject &, const S::Query &q) {
        return QList<S::Request>{{LibraryFeeCalls::receiptImage, {{QStringLiteral("user_id"), q.userId}, {QStringLiteral("id"), QString::number(q.id)}}}};
    };
    s.calls.validPicture = ReceiptImages::isValid;
    // A receipt whose picture was not stored when it was saved gets one made
    // from its own details before it is mailed, shared or downloaded.
    s.calls.makePicture = [](const QJsonObject &r) {
        const std::optional<UserData> data = UserDataStore::instance().getUserData();
        ReceiptBusiness business;
        if (data) {
            business.name = data->companyName;
            business.address = data->address;
            business.pincode = data->pincode;
            business.phone = data->phoneNumber;
            business.email = data->email;
            business.gstNumber = data->gstNumber;
            business.templateId = data->selectedTemplate;
        }
        return ReceiptOutput::png(LibraryReceiptForm::onScreen(LibraryReceipt::fromRecord(r), business), 560, 2);
    };
    s.calls.storePicture = [](const S::Query &q, const QByteArray &png) {
        return S::Request{LibraryFeeCalls::savePicture,
                          {{QStringLiteral("user_id"), q.userId},
                           {QStringLiteral("receipt_id"), QString::number(q.id)},
                           {QStringLiteral("image"), QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64())}}};
    };
    s.filters.title = QStringLiteral("Filter Receipts");
    s.filters.labels = true;
    s.filters.searchHint = QStringLiteral("Search...");
    s.filters.searchMark = true;
    s.filters.shortMonths = true;
    s.cards.listName = QStringLiteral("receipts");
    s.cards.emptyText = QStringLiteral("No library receipts found");
    s.cards.emptySaid = QStringLiteral("No receipts found for the selected period");
    // Every load shows the loading view alone, the bar too: a ring in the
    // delete mark's red over the caption in the text's ink.
    s.veil = ListPageSetup::LoadingVeil{QStringLiteral("Loading Library Receipts..."), Tokens::CardActions::remove,
                                        Tokens::textStrong, Tokens::Palette::pageBackground};
    s.barActions = true;
    s.floatingRefresh = true;
    s.cards.card = [](const QJsonObject &r) {
        ListCards::Card card;
        card.title = libraryField(r, "member_name", "Unknown Member");
        card.amount = libraryRupees(r, "amount_paid");
        card.amountColor = Tokens::Fees::paid;
        card.lines = {QStringLiteral("Phone: ") + libraryField(r, "phone", "N/A"),
                      QStringLiteral("Table: ") + libraryField(r, "table_number", "N/A") + QStringLiteral("   Date: ")
                          + formatDate(JsonRead::text(r, QStringLiteral("receipt_date")))};
        return card;
    };
    s.cards.busyNote = QStringLiteral("Working…");
    // View, share and delete as marks at the card's right; the download is in the share panel.
    s.cards.buttons = true;
    s.cards.buttonKeys = {QStringLiteral("view"), QStringLiteral("share"), QStringLiteral("delete")};
    s.cards.buttonsAtEnd = true;
    s.cards.buttonsBeside = true;
    s.details.title = QStringLiteral("Library Receipt Details");
    s.details.name = QStringLiteral("receiptDetails");
    s.details.picture = QStringLiteral("receiptPicture");
    s.details.staysOpen = true;
    s.details.rows = [](const QJsonObject &r) {
        return QList<QPair<QString, QString>>{{QStringLiteral("Member Name"), libraryField(r, "member_name", "N/A")},
                                              {QStringLiteral("Email"), libraryField(r, "email", "N/A")},
                                              {QStringLiteral("Phone"), libraryField(r, "phone", "N/A")},
                                              {QStringLiteral("Table Number"), libraryField(r, "table_number", "N/A")},
                                              {QStringLiteral("Membership Type"), libraryChoice(r, "membership_type", LibraryReceipt::membershipTypes())},
                                              {QStringLiteral("Payment Method"), libraryChoice(r, "payment_method", LibraryReceipt::paymentMethods())},
                                              {QStringLiteral("Total Amount"), libraryRupees(r, "total_amount")},
                                              {QStringLiteral("Amount Paid"), libraryRupees(r, "amount_paid")},
                                              {QStringLiteral("Remaining Balance"), libraryRupees(r, "remaining_balance")},
                                              {QStringLiteral("Purpose"), libraryChoice(r, "purpose", LibraryReceipt::purposes())},
                                              {QStringLiteral("Receipt Date"), formatDate(JsonRead::text(r, QStringLiteral("receipt_date")))}};
    };
    s.sharing.popupName = QStringLiteral("shareChooser");
    s.sharing.choices = {{QStringLiteral("Email"), Icons::email, Tokens::error, S::Share::Email},
                         {QStringLiteral("WhatsApp"), MaterialIcon(0xe0b7), Tokens::success, S::Share::ChatText},
                         {QStringLiteral("Download"), MaterialIcon(0xf090), Tokens::primary, S::Share::Download}};
    s.sharing.message = [](const QJsonObject &r, bool) { return std::optional<QString>(shareMessage(r)); };
    s.sharing.title = [](const QJsonObject &r) { return QStringLiteral("Library Receipt - ") + libraryField(r, "member_name", "Member"); };
    s.sharing.file = [](qint64 id, qint64 nowMs) { return QStringLiteral("library_receipt_%1_%2.png").arg(id).arg(nowMs); };
    s.sharing.keepMs = 10000;
    s.sharing.withoutPicture = S::WithoutPicture::ChatText;
    s.sharing.failed = QStringLiteral("Error sharing via WhatsApp: ");
    s.download.name = [](const QJsonObject &r, qint64, qint64 nowMs) { return downloadName(r, nowMs); };
    s.download.title = QStringLiteral("Save receipt");
    s.download.subject = QStringLiteral("Library Membership Receipt");
    s.download.text = QStringLiteral("Library Receipt");
    s.email.wait = QStringLiteral("Sending Email");
    s.email.sent = QStringLiteral("Email Sent Successfully!");
    s.email.noAddress = QStringLiteral("No email address found for this receipt");
    s.email.texts = [] {
        FailureTexts texts = LibraryFeeCalls::receiptListTexts();
        texts.refusedPrefix = QStringLiteral("Failed to send email: ");
        texts.sayErrorsAs(QStringLiteral("Error sending email: "));
        return texts;
    };
    s.deletion = ReceiptArchives::deletionWords();
    SoftDeleteWords &d = s.deletion;
    d.confirmTitle = QStringLiteral("Confirm Deletion");
    d.confirmLines = {QStringLiteral("Are you sure you want to delete this library receipt?")};
    d.confirmNote = QStringLiteral("You can restore this receipt within 30 days from the Deleted Data section in Customer Support. "
                                   "After 30 days, it will be permanently deleted.");
    d.doneName = QStringLiteral("receiptDeleted");
    d.note.answerKey = QStringLiteral("restore_info");
    d.note.answerFallback = d.confirmNote;
    d.note.lines = {{QStringLiteral("%answer")}};
    return s;
}

ReminderListSetup reminderList()
{
    ReminderListSetup s;
    s.page = {QStringLiteral("LibraryFeesReminderListScreen"), QStringLiteral("Library Fee Reminders"), MaterialIcon(0xe7f4),
              QStringLiteral("User session expired. Please login again."), LibraryFeeCalls::reminderListTexts()};
    s.header.subtitle = QStringLiteral("Showing all active fee reminders");
    s.header.counts = true;
    s.header.emailCounts = true;
    s.header.backText = QStringLiteral("Back");
    s.header.logo = true;
    s.header.logoSide = 80;
    s.header.logoRing = true;
    s.header.companyInk = QColor(0x43, 0x61, 0xEE);
    s.header.clockFormat = QStringLiteral("dd MMM yyyy hh:mm:ss AP");
    s.header.refresh = true;
    s.header.panel = {QColor::fromRgba(0xED4361EE), QColor::fromRgba(0xE03F37C9)};
    s.header.alertBanner = true;
    s.picking.scrim = QColor(0, 0, 0, 89); // 35 %
    s.calls.load = CallShape(LibraryFeeCalls::pendingFees).readingLists(ReminderLists::kAnswerLists);
    s.calls.send = LibraryFeeCalls::sendReminders;
    s.calls.read = [](const QJsonObject &answer, const QHash<QString, RecordList> &lists, QDate) {
        ReminderListSetup::Loaded out = ReminderLists::answerLists(answer, lists);
        out.serverTime = LibraryReminders::readTime(answer.value(QStringLiteral("server_time")));
        return out;
    };
    s.calls.sendTexts = [](FailureTexts &texts) {
        texts.messageKeys = {QStringLiteral("message"), QStringLiteral("error")};
        texts.refusedFallback = QStringLiteral("Failed to send email reminders");
        texts.rateLimited = QStringLiteral("Rate limit exceeded. Please try again later.");
        texts.statusPrefix = QStringLiteral("Failed to send email reminders: ");
    };
    s.calls.sendInput = [](const QString &userId, const QJsonObject &, const QList<QJsonObject> &picked, QDate) {
        QJsonArray records;
        for (const QJsonObject &e : picked)
            records.append(e);
        return CallInput{{QStringLiteral("user_id"), userId},
                         {QStringLiteral("reminders"), QString::fromUtf8(QJsonDocument(records).toJson(QJsonDocument::Compact))}};
    };
    s.calls.outcome = LibraryReminders::batchOutcome;
    s.business.fallbackName = QStringLiteral("Your Library");
    s.business.details = [](const std::optional<UserData> &data, const QString &email) {
        return ReminderLists::businessDetails(data, email, QStringLiteral("Your Library"));
    };
    s.people.one = QStringLiteral("member");
    s.people.many = QStringLiteral("members");
    s.people.nameKey = QStringLiteral("member_name");
    s.people.emailKey = QStringLiteral("email");
    s.people.phoneKey = QStringLiteral("phone");
    s.people.totalText = LibraryReminders::totalText;
    // Without a due date a member is due today, as the chat message says.
    s.people.dueText = [](const QJsonObject &e) {
        return QLocale(QLocale::English).toString(LibraryReminders::dueDay(e, Clock::now().date()), QStringLiteral("dd MMM yyyy"));
    };
    s.people.urgency = LibraryReminders::urgency;
    s.people.daysText = LibraryReminders::daysText;
    s.people.totalLabel = QStringLiteral("Total Pay");
    s.people.plainMoney = true;
    s.people.readyTotalInk = Tokens::error; // red while it may be e-mailed, grey while locked
    // Each value under its label: the dates and the address, then the money.
    s.cards.lines = [](const QJsonObject &) { return QStringList{}; };
    s.cards.fields = [](const QJsonObject &e, QDate) {
        return QList<QPair<QString, QString>>{{QStringLiteral("Due Date"), libraryDay(e, "due_date", "N/A")},
                                              {QStringLiteral("Reminder Date"), libraryDay(e, "reminder_date", "Not set")},
                                              {QStringLiteral("Email"), libraryField(e, "email")},
                                              {QStringLiteral("Membership Fee"), libraryRupees(e, "membership_fee")},
                                              {QStringLiteral("Remaining Balance"), libraryRupees(e, "remaining_balance")},
                                              {QStringLiteral("Total Pay"), libraryMoney(LibraryReminders::totalPaise(e))}};
    };
    // Wide: the due date (under the name); the reminder date and the address; the fee and the balance; the total.
    s.cards.fieldGroups = {1, 2, 2, 1};
    // Narrow: the due date under the name, the reminder date, the address
    // and its e-mail chip, then the three sums abreast (one under another
    // below 300 px).
    s.cards.fieldRows = {1, 1, 1, 3};
    s.cards.noteAfter = 3;
    s.cards.nameLabel = QStringLiteral("Member Name");
    // The e-mail chip under the address, the days left under the total; narrow, the days beside the name.
    s.cards.noteColumn = 1;
    s.cards.chipColumn = 3;
    s.cards.pictures = libraryPictures(LibraryFeeCalls::pendingFees, true);
    s.cards.avatarLook = memberAvatars();
    // 56 across beside the wide columns, 52 on a narrow card.
    s.cards.avatarSide = 56;
    s.cards.avatarNarrowSide = 52;
    s.cards.emptyText = QStringLiteral("No fee reminders found\nAll fees are up to date!");
    // "Due today!" after a small warning sign.
    s.cards.chipIcon = [](const QJsonObject &e, QDate today) {
        return LibraryReminders::daysLeft(e, today) == 0 ? MaterialIcon(0xe002) : MaterialIcon();
    };
    s.cards.placeholderCircle = 52;
    s.cards.normalChip = QColor(0x4C, 0xC9, 0xF0);
    s.table.headings = {QStringLiteral("Member Name"), QStringLiteral("Email"), QStringLiteral("Membership Fee"),
                        QStringLiteral("Remaining Balance"), QStringLiteral("Total Pay"), QStringLiteral("Status"),
                        QStringLiteral("Email Cooldown")};
    s.table.row = [](const QJsonObject &e, QDate today) {
        return QStringList{libraryField(e, "member_name"), libraryField(e, "email"),
                           libraryAsSent(e.value("membership_fee")),
                           libraryAsSent(e.value("remaining_balance")),
                           libraryMoney(LibraryReminders::totalPaise(e)),
                           LibraryReminders::daysText(e, today)};
    };
    // The wait on the lists' clock, as the chips and the e-mail panel judge it.
    s.table.clockColumn = 6;
    s.table.clockText = [](const QJsonObject &e, const QDateTime &now) {
        return LibraryReminders::emailReady(e, now)                 ? QStringLiteral("Ready")
               : libraryField(e, "email").trimmed().isEmpty() ? QStringLiteral("No email address")
                                                              : LibraryReminders::cooldownText(LibraryReminders::cooldownMs(e, now));
    };
    s.table.headingTint = QColor(0x43, 0x61, 0xEE, 30);
    // The status by the days left alone: pink once due, light blue before.
    s.table.statusColumn = 5;
    s.table.statusChip = true;
    s.table.statusColor = [](const QJsonObject &e, QDate today) {
        const std::optional<qint64> d = LibraryReminders::daysLeft(e, today);
        return d && *d > 0 ? QColor(0x4C, 0xC9, 0xF0) : QColor(0xF7, 0x25, 0x85);
    };
    // The e-mail wait: "Ready" in green, the time left (or no address) in orange.
    s.table.cellInk = [](const QJsonObject &e, int column, const QDateTime &now) {
        if (column != 6)
            return QColor();
        return LibraryReminders::emailReady(e, now) ? QColor(Tokens::success) : QColor(0xF7, 0x7F, 0x00);
    };
    // "Print Report": the table as it stands, on paper.
    s.table.reportHeadings = {QStringLiteral("Member Name"), QStringLiteral("Email"), QStringLiteral("Membership Fee"),
                              QStringLiteral("Remaining Balance"), QStringLiteral("Total Pay"), QStringLiteral("Due Date"),
                              QStringLiteral("Status")};
    s.table.reportRow = [](const QJsonObject &e, QDate today) {
        return QStringList{libraryField(e, "member_name"), libraryField(e, "email", "N/A"),
                           libraryAsSent(e.value("membership_fee")),
                           libraryAsSent(e.value("remaining_balance")),
                           libraryMoney(LibraryReminders::totalPaise(e)), libraryDay(e, "due_date", "N/A"),
                           LibraryReminders::daysText(e, today)};
    };
    s.chat.headings = {QStringLiteral("Member"), QStringLiteral("Contact"), QStringLiteral("Total Pay"), QStringLiteral("Due Date"),
                       QStringLiteral("Action")};
    s.chat.text = LibraryReminders::whatsAppText;
    s.chat.noPhone = QStringLiteral("No valid phone number found for this member.");
    s.chat.send = QStringLiteral("Send");
    s.chat.avatarSide = 26;
    s.chat.openFailed = QStringLiteral("Error opening WhatsApp: ");
    s.chat.phoneAsWritten = true;
    // A member without an address is never "Email ready" nor picked.
    s.picking.lock = ReminderListSetup::Lock{LibraryReminders::emailReady, LibraryReminders::emailWait, LibraryReminders::emailLeft,
                                             [](const QJsonObject &e) {
                                                 // No address is no wait: a bar, not a clock.
                                                 return libraryField(e, "email").trimmed().isEmpty() ? Icons::block : Icons::schedule;
                                             },
                                             [](const QJsonObject &e) { return libraryField(e, "email").trimmed().isEmpty(); }};
    s.picking.lock->freeFrom = LibraryReminders::emailFreeFrom;
    s.picking.key = LibraryReminders::selectionKey;
    s.picking.whenFreed = true;
    s.picking.noneText = QStringLiteral("Please select at least one member (eligible for email) to send reminders.");
    s.picking.lockedUntil = QStringLiteral("their cooldown passes");
    s.picking.panelIcon = Icons::mail;
    s.picking.panelWidest = 560;
    s.picking.panelTallest = 0.85;
    // Every member who may be e-mailed now (an address, no cooldown) starts picked.
    s.picking.first = [](const QList<QJsonObject> &reminders, const QDateTime &now) {
        FeeReminders::Selection selection;
        for (qsizetype i = 0; i < reminders.size(); ++i)
            selection.insert(LibraryReminders::selectionKey(reminders[i], i), LibraryReminders::emailReady(reminders[i], now));
        return selection;
    };
    return s;
}

ReminderRecordsSetup reminderRecords()
{
    using F = ReminderRecordsSetup::Filter;
    ReminderRecordsSetup s;
    s.page = {QStringLiteral("LibraryViewReminderScreen"), QStringLiteral("View Library Reminders"), MaterialIcon(),
              QStringLiteral("User session expired. Please login again."), LibraryFeeCalls::reminderRecordTexts()};
    s.titleCentred = true;
    s.glows = {QColor(0x43, 0x61, 0xEE), QColor(0x48, 0x95, 0xEF), QColor(0xB3, 0x88, 0xFF)};
    // Back to the reminders' hub, made afresh in this page's place.
    s.back = [](QWidget *page) {
        RecordSession::leave(page, RecordLeave::replaceWith(QStringLiteral("FeesReminderInfoScreen")), BusinessKind::Library);
    };
    s.calls.load = LibraryFeeCalls::reminderRecords;
    s.calls.update = LibraryFeeCalls::reminderRecords;
    s.calls.updateTexts = [](FailureTexts &texts) { texts.refusedPrefix = QStringLiteral("Failed to update reminder: "); };
    s.search.hint = QStringLiteral("Search name, phone, email...");
    s.search.keys = {QStringLiteral("member_name"), QStringLiteral("phone"), QStringLiteral("email"), QStringLiteral("father_name")};
    s.search.noMatchText = [](const QString &) { return QStringLiteral("No reminders match your filters."); };
    s.search.clearSearch = QStringLiteral("Clear filters");
    s.search.clearPutsAllBack = true;
    const auto days = [](const std::function<bool(qint64)> &test) {
        return [test](const QJsonObject &r) {
            const std::optional<qint64> d = libraryDaysLeft(r);
            return d && test(*d);
        };
    };
    s.filters.chips = {F{QStringLiteral("all"), QStringLiteral("All"), {}},
                       F{QStringLiteral("overdue"), QStringLiteral("Overdue"), days([](qint64 d) { return d < 0; })},
                       F{QStringLiteral("today"), QStringLiteral("Due Today"), days([](qint64 d) { return d == 0; })},
                       F{QStringLiteral("week"), QStringLiteral("Next 7 Days"), days([](qint64 d) { return d >= 1 && d <= 7; })},
                       F{QStringLiteral("upcoming"), QStringLiteral("Upcoming"), days([](qint64 d) { return d > 7; })}};
    // The status chips lie under the search at every width.
    s.filters.chipsUnderBelow = std::numeric_limits<int>::max();
    const auto balance = [](const QJsonObject &r) { return MoneyText::paiseOr0(r.value(QStringLiteral("remaining_balance"))); };
    s.filters.sheetTitle = QStringLiteral("Balance");
    s.filters.sheet = {F{QStringLiteral("all"), QStringLiteral("All"), {}},
                       F{QStringLiteral("pending"), QStringLiteral("Has remaining balance"), [balance](const QJsonObject &r) { return balance(r) > 0; }},
                       F{QStringLiteral("clear"), QStringLiteral("No remaining balance"), [balance](const QJsonObject &r) { return balance(r) <= 0; }}};
    // Records without a due date come last in both date orders.
    const auto due = [](const QJsonObject &r, const QDate &none) {
        const std::optional<QDateTime> at = LibraryReminders::readTime(r.value(QStringLiteral("due_date")));
        return at ? at->date() : none;
    };
    // Each record's date read once: a sort of thousands compares each many times.
    s.filters.orders = {{QStringLiteral("due_asc"), QStringLiteral("Due date (earliest)"),
                         [due](const QJsonObject &a, const QJsonObject &b) { return due(a, QDate(2999, 1, 1)) < due(b, QDate(2999, 1, 1)); },
                         [due](const QJsonObject &r) { return due(r, QDate(2999, 1, 1)).toJulianDay(); }},
                        {QStringLiteral("due_desc"), QStringLiteral("Due date (latest)"),
                         [due](const QJsonObject &a, const QJsonObject &b) { return due(a, QDate(1900, 1, 1)) > due(b, QDate(1900, 1, 1)); },
                         [due](const QJsonObject &r) { return -due(r, QDate(1900, 1, 1)).toJulianDay(); }},
                        {QStringLiteral("name_asc"), QStringLiteral("Name A-Z"),
                         [](const QJsonObject &a, const QJsonObject &b) {
                             return JsonRead::text(a, QStringLiteral("member_name")).toLower() < JsonRead::text(b, QStringLiteral("member_name")).toLower();
                         }},
                        {QStringLiteral("amount_desc"), QStringLiteral("Amount (high to low)"),
                         [](const QJsonObject &a, const QJsonObject &b) { return LibraryReminders::totalPaise(a) > LibraryReminders::totalPaise(b); },
                         [](const QJsonObject &r) { return -LibraryReminders::totalPaise(r); }}};
    s.cards.shownPart = LibraryReminders::totalPaise;
    s.cards.shownStats = [](qint64 total) { return QStringLiteral("Total ₹") + MoneyText::twoDecimals(total); };
    s.cards.pictures = libraryPictures(LibraryFeeCalls::reminderRecords, false);
    s.cards.listName = QStringLiteral("reminderRecords");
    s.cards.columns = {{{901, 2}}, false, 0}; // two columns on a list wider than 900
    s.cards.widest = 1100;
    s.cards.card = [](const QJsonObject &r, QDate today) {
        ListCards::Card card;
        card.title = libraryField(r, "member_name", "N/A");
        card.chipBeside = true;
        // The status and the card's edge by the days left; past a week the
        // edge is light blue while the status is green.
        const std::optional<qint64> d = LibraryReminders::daysLeft(r, today);
        const qint64 n = d ? qAbs(*d) : 0;
        const QString dayWord = n == 1 ? QStringLiteral(" day") : QStringLiteral(" days");
        if (!d) {
            card.chip = QStringLiteral("No date");
            card.chipColor = Tokens::mutedText;
            card.chipIcon = MaterialIcon(0xe8fd); // help outline
            card.edge = QColor(0x43, 0x61, 0xEE);
        } else if (*d < 0) {
            card.chip = QString::number(n) + dayWord + QStringLiteral(" overdue");
            card.chipColor = card.edge = QColor(0xF4, 0x43, 0x36);
            card.chipIcon = MaterialIcon(0xe001); // error outline
        } else if (*d == 0) {
            card.chip = QStringLiteral("Due today");
            card.chipColor = card.edge = QColor(0xF7, 0x25, 0x85);
            card.chipIcon = MaterialIcon(0xe002); // warning
        } else if (*d <= 7) {
            card.chip = QString::number(n) + dayWord + QStringLiteral(" left");
            card.chipColor = card.edge = QColor(0xFF, 0x98, 0x00);
            card.chipIcon = MaterialIcon(0xe8b5); // schedule
        } else {
            card.chip = QString::number(n) + QStringLiteral(" days left");
            card.chipColor = QColor(0x4B, 0xB5, 0x43);
            card.chipIcon = MaterialIcon(0xe92d); // check circle outline
            card.edge = QColor(0x48, 0x95, 0xEF);
        }
        // Under the name, the membership in blue and the table in light blue, each a small tag.
        QList<ListCards::Card::Tag> badges;
        if (const QString type = libraryField(r, "membership_type"); !type.isEmpty())
            badges.append({type.toUpper(), QColor(0x43, 0x61, 0xEE)});
        if (const QString table = libraryField(r, "table_number"); !table.isEmpty())
            badges.append({QStringLiteral("Table ") + table, QColor(0x48, 0x95, 0xEF)});
        // The money as the record gives it; the total worked out with two decimals.
        const auto asGiven = [&r](const char *key) {
            const QString v = libraryField(r, key);
            return QStringLiteral("₹") + (v.isEmpty() ? QStringLiteral("0.00") : v);
        };
        const QString reminderDays = libraryField(r, "reminder_days");
        if (!badges.isEmpty()) {
            card.lines << QString();
            card.tagLine = 0;
            card.moreTags = badges;
        }
        // Ten rows in a box, each label in a column 120 wide and its value beside it.
        ListCards::Card::Box details;
        details.fill = QColor(0xF8, 0xF9, 0xFA);
        details.rows = {{QStringLiteral("Contact:"), libraryField(r, "phone", "N/A")},
                        {QStringLiteral("Father's Name:"), libraryField(r, "father_name", "N/A")},
                        {QStringLiteral("Email:"), libraryField(r, "email", "N/A")},
                        {QStringLiteral("Membership Fee:"), asGiven("membership_fee")},
                        {QStringLiteral("Remaining Balance:"), asGiven("remaining_balance")},
                        {QStringLiteral("Total Pay:"), libraryMoney(LibraryReminders::totalPaise(r))},
                        {QStringLiteral("Reminder Days:"), (reminderDays.isEmpty() ? QStringLiteral("0") : reminderDays) + QStringLiteral(" days")},
                        {QStringLiteral("Due Date:"), libraryDay(r, "due_date", "N/A")},
                        {QStringLiteral("Reminder Date:"), libraryDay(r, "reminder_date", "N/A")},
                        {QStringLiteral("Last Updated:"), libraryDay(r, "last_update", "N/A")}};
        // The frosted card tinted with its edge's colour.
        card.tint = Tokens::alpha(card.edge, 14);
        details.rowInks = {{}, {}, {}, {}, {}, QColor(0xF4, 0x43, 0x36)};
        details.rowBold = {false, false, false, false, false, true};
        card.boxes = {{details}};
        card.avatarInitial = ListCards::initialOf(libraryField(r, "member_name"));
        card.setAvatarLook(memberAvatars());
        card.avatarSide = card.avatarNarrowSide = 56;
        return card;
    };
    s.cards.editButton = true;
    s.cards.editFilled = true;
    s.cards.editColor = QColor(0xFF, 0x98, 0x00);
    s.cards.noneText = QStringLiteral("No library reminders found.");
    s.cards.placeholdersAlone = true;
    // Each placeholder as a card: the avatar, name and badge bars, five label and value rows, the Edit bar.
    s.cards.placeholderBoxes = QList<QSize>(5, QSize(0, 14));
    s.cards.noMatchIcon = char16_t(Icons::searchOff.code());
    // Both views on a card; "Clear filters" as words after its mark, in the page's blue.
    s.cards.statesLook = [](ListTexts &t) {
        t.emptyOnGlass = true;
        t.clearIcon = char16_t(Icons::filterAltOff.code());
        t.clearAsText = QColor(0x43, 0x61, 0xEE);
    };
    s.edit.title = QStringLiteral("Edit Library Reminder");
    s.edit.closeMark = true;
    s.edit.overPageOnly = true;
    // The member's avatar beside the lines: the picture the card was given, else the initial.
    s.edit.avatarPicture = [](const QJsonObject &) { return QString(); };
    s.edit.avatarSize = 52;
    s.edit.avatarLook = memberAvatars();
    // Closed by its cross or a tap beside it: "Update Reminder" alone across the foot.
    s.edit.cancel = false;
    s.edit.busyText = QStringLiteral("Updating...");
    s.edit.info = [](const QJsonObject &r) {
        // The name as stored ("N/A" only when the record has none at all).
        const QString name = r.contains(QStringLiteral("member_name")) ? JsonRead::text(r, QStringLiteral("member_name")) : QStringLiteral("N/A");
        return QList<std::pair<QString, bool>>{{name, true},
                                               {QStringLiteral("Contact: ") + libraryField(r, "phone", "N/A") + QStringLiteral("\nFather's Name: ")
                                                    + libraryField(r, "father_name", "N/A") + QStringLiteral("\nEmail: ")
                                                    + libraryField(r, "email", "N/A"),
                                                false}};
    };
    // The checks are the dialog's own, in its words: no field marked required.
    RecordField dueField = libraryEditField("due_date", RecordFieldKind::Date, "Due Date:");
    dueField.between(RecordDay::on(2000, 1, 1), RecordDay::on(2100, 1, 1));
    dueField.required = false;
    RecordField feeField = libraryEditField("membership_fee", RecordFieldKind::Money, "Membership Fee (₹):");
    feeField.required = false;
    RecordField balanceField = libraryEditField("remaining_balance", RecordFieldKind::Money, "Remaining Balance (₹):");
    balanceField.required = false;
    s.edit.fields = {feeField, balanceField, dueField};
    s.edit.values = [](const QJsonObject &r) {
        const std::optional<QDateTime> d = LibraryReminders::readTime(r.value(QStringLiteral("due_date")));
        // A record without a balance opens with none owed.
        const QJsonValue owed = r.value(QStringLiteral("remaining_balance"));
        const QString balance = owed.isUndefined() || owed.isNull() ? QStringLiteral("0.00") : JsonRead::text(r, QStringLiteral("remaining_balance"));
        return QMap<QString, QString>{{QStringLiteral("membership_fee"), JsonRead::text(r, QStringLiteral("membership_fee"))},
                                      {QStringLiteral("remaining_balance"), balance},
                                      {QStringLiteral("due_date"), d ? FormText::date(d->date()) : QString()}};
    };
    // A negative amount is refused too: no fee or balance is below nothing.
    s.edit.problem = [](const QJsonObject &r, const FormGrid *form) -> QString {
        if (JsonRead::text(r, QStringLiteral("id")).isEmpty())
            return QStringLiteral("Reminder ID is missing. Cannot update.");
        if (!LibraryReminders::readTime(form->value(QStringLiteral("due_date")).trimmed()))
            return QStringLiteral("Please select a due date.");
        const std::optional<qint64> fee = MoneyText::readPaise(form->value(QStringLiteral("membership_fee")).trimmed());
        if (!fee || *fee < 0)
            return QStringLiteral("Please enter a valid membership fee.");
        const QString balanceText = form->value(QStringLiteral("remaining_balance")).trimmed();
        const std::optional<qint64> balance = MoneyText::readPaise(balanceText);
        if (!balanceText.isEmpty() && (!balance || *balance < 0))
            return QStringLiteral("Please enter a valid remaining balance.");
        return {};
    };
    // The amounts as typed; only a form the back end's sums would not read
    // as a plain number (an empty balance, "1e3", "+5") goes as its two
    // decimals. The date as yyyy-MM-dd.
    s.edit.input = [](const QString &userId, const QJsonObject &r, const FormGrid *form) {
        const auto amount = [form](const char *key) {
            static const QRegularExpression plain(QStringLiteral("^(\\d+(\\.\\d*)?|\\.\\d+)$"));
            const QString typed = form->value(QString::fromLatin1(key));
            if (plain.match(typed.trimmed()).hasMatch())
                return typed;
            return MoneyText::twoDecimals(MoneyText::readPaise(typed.trimmed()).value_or(0));
        };
        return CallInput{{QStringLiteral("user_id"), userId},
                         {QStringLiteral("reminder_id"), JsonRead::text(r, QStringLiteral("id"))},
                         {QStringLiteral("membership_fee"), amount("membership_fee")},
                         {QStringLiteral("remaining_balance"), amount("remaining_balance")},
                         {QStringLiteral("due_date"), LibraryReminders::readTime(form->value(QStringLiteral("due_date")).trimmed())->date().toString(Qt::ISODate)},
                         {QStringLiteral("update"), QStringLiteral("1")}};
    };
    s.edit.updated = QStringLiteral("Library reminder updated successfully!");
    s.edit.updatedColor = QColor(0x4B, 0xB5, 0x43, 235);
    s.edit.updatedOnTop = true;
    return s;
}

} // namespace LibraryFeeLists
