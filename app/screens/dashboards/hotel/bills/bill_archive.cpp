/*
 * Fills in the description by which a shared receipt archive page lists, fetches, shares,
 * downloads and deletes hotel bills. setup() collects requests, wording, colours and small
 * functions into one ReceiptArchiveSetup; those functions run later, once there is a record or a
 * query to hand them. The helpers before it read fields out of a record's JSON and settle what a
 * missing or unreadable value becomes. Nothing is remembered between calls: what a function needs
 * comes from its arguments, the clock or the signed-in user.
 */
#include "bill_archive.h"

#include "bill_calls.h"
#include "core/clock.h"
#include "core/json_read.h"
#include "documents/hotel_bill.h"
#include "documents/money_text.h"
#include "services/user_data_store.h"
#include "ui/fees/receipt_preview.h"
#include "ui/icons.h"
#include "ui/page_banner.h"
#include "ui/tokens.h"

#include <QTimeZone>
#include <QVBoxLayout>

namespace {

constexpr qint64 kBannerMs = 3000;

// The fallback covers an absent key and a JSON null. An empty string in the record counts as a
// value and does not get the fallback.
QString billFieldText(const QJsonObject &o, const char *key, const QString &fallback = QStringLiteral("N/A"))
{
    const QJsonValue v = o.value(QLatin1String(key));
    return v.isNull() || v.isUndefined() ? fallback : JsonRead::text(o, QLatin1String(key));
}

// An amount with two decimals; none when it is no number.
std::optional<QString> amount(const QJsonObject &o, const char *key)
{
    const QJsonValue v = o.value(QLatin1String(key));
    // No amount at all counts as zero, while an amount that is there but can't be read gives
    // nullopt, so the caller can tell the two apart.
    if (v.isNull() || v.isUndefined())
        return QStringLiteral("0.00");
    const std::optional<qint64> paise = MoneyText::readPaise(v);
    if (!paise)
        return std::nullopt;
    return MoneyText::twoDecimals(*paise);
}

QDateTime readDateTime(const QString &text)
{
    QString iso = text.trimmed();
    // Position 10 is the first character after yyyy-MM-dd, so "2025-03-07 14:30:00" becomes
    // "2025-03-07T14:30:00". The size test comes first because a shorter text has no such
    // character.
    if (iso.size() > 10 && iso[10] == QLatin1Char(' '))
        iso[10] = QLatin1Char('T');
    QDateTime at = QDateTime::fromString(iso, Qt::ISODateWithMs);
    if (!at.isValid())
        at = QDateTime::fromString(iso, Qt::ISODate);
    return at;
}

// The fields shared by the calls about one bill: details, email, delete and picture. The picture
// call adds its "t" to them.
CallInput archiveInput(const char *action, const ReceiptArchiveSetup::Query &q)
{
    return {{QStringLiteral("action"), QString::fromLatin1(action)},
            {QStringLiteral("user_id"), q.userId},
            {QStringLiteral("receipt_id"), QString::number(q.id)}};
}

// Only a JSON true counts. The number 1, the text "true" and a missing key all compare unequal,
// since QJsonValue compares the type too.
bool flaggedImage(const QJsonObject &r) { return r.value(QStringLiteral("has_image")) == QJsonValue(true); }

// A saved bill as its form held it: the charge before GST is the total less its GST.
HotelBill savedBill(const QJsonObject &r)
{
    // Missing fields become empty here, not "N/A", because this text goes back into a bill's
    // fields, where "N/A" would pass for entered data.
    const auto t = [&r](const char *key) { return billFieldText(r, key, QString()).trimmed(); };
    // "yes" and "YES" count as well; a missing field is a no.
    const auto yes = [&t](const char *key) { return t(key).compare(QLatin1String("Yes"), Qt::CaseInsensitive) == 0; };
    HotelBill b;
    b.guestName = t("guest_name");
    b.email = t("email");
    b.contact = t("contact");
    b.roomNumber = t("room_number");
    b.receptionist = t("receptionist");
    b.receivedBy = t("received_by");
    b.checkinDate = t("checkin_date").left(10);
    b.foodIncluded = yes("food_included");
    b.foodName = t("food_name");
    b.gstIncluded = yes("gst_included");
    b.gstPercentText = t("gst_percentage");
    // A bill without GST ignores whatever gst_amount holds. With GST, a total of 1180.00 and a GST
    // of 180.00 are 118000 - 18000 = 100000 paise, so the charge is 1000.00.
    const qint64 gst = b.gstIncluded ? MoneyText::paiseOr0(t("gst_amount")) : 0;
    b.amountText = MoneyText::twoDecimals(MoneyText::paiseOr0(t("total_amount")) - gst);
    b.paidText = t("amount_paid");
    b.billDate = QDate::fromString(t("receipt_date").left(10), Qt::ISODate);
    return b;
}

} // namespace

namespace BillArchive {

QString formatDate(const QString &value)
{
    const QString t = value.trimmed();
    if (t.isEmpty())
        return QStringLiteral("N/A");
    // Ten characters are read as a bare date, with no zone to shift the day. For longer text the
    // zone decides: "2025-03-07T02:00:00+05:30" is 20:30 UTC the evening before and gives
    // 06-03-2025, while the same time without a zone keeps its written day, 07-03-2025.
    QDate day;
    if (t.size() == 10)
        day = QDate::fromString(t, Qt::ISODate);
    else if (const QDateTime at = readDateTime(t); at.isValid())
        day = at.timeSpec() == Qt::LocalTime ? at.date() : at.toUTC().date();
    return day.isValid() ? day.toString(QStringLiteral("dd-MM-yyyy")) : value;
}

QString formatDateTimeIst(const QString &value)
{
    if (value.trimmed().isEmpty())
        return QStringLiteral("N/A");
    const QDateTime at = readDateTime(value);
    if (!at.isValid())
        return value;
    // India keeps one offset all year, 5 h 30 min or 19800 s, so a plain shift from UTC does:
    // 2025-03-07T20:00:00Z becomes "08-03-2025 01:30". The shifted value still calls itself UTC
    // and is good for this text only.
    return at.toUTC().addSecs(5 * 3600 + 30 * 60).toString(QStringLiteral("dd-MM-yyyy HH:mm"));
}

bool isValidImage(const QByteArray &b)
{
    if (b.size() < 8)
        return false;
    // Goes by the first bytes alone and decodes nothing. An HTML page or a JSON answer sent in
    // place of a picture begins with "<" or "{" and so matches none of the four.
    return b.startsWith("\x89PNG") || b.startsWith("\xFF\xD8") || b.startsWith("RIFF") || b.startsWith("GIF");
}

std::optional<QString> whatsAppText(const QJsonObject &r, bool full)
{
    const auto total = amount(r, "total_amount");
    const auto paid = amount(r, "amount_paid");
    const auto balance = amount(r, "remaining_balance");
    // The short message prints only the paid amount, so an unreadable total or balance blocks just
    // the full one. This test also guards the *total, *paid and *balance further down:
    // dereferencing an empty optional is undefined.
    if (!paid || (full && (!total || !balance)))
        return std::nullopt;
    // The line break that ends the heading adds to the one join() puts between entries, which
    // leaves an empty line below it. Asterisks make WhatsApp show the words in bold.
    QStringList lines{QStringLiteral("🏨 *Hotel Bill Receipt Details*\n"),
                      QStringLiteral("👤 *Guest:* ") + billFieldText(r, "guest_name"),
                      QStringLiteral("📞 *Contact:* ") + billFieldText(r, "contact")};
    if (full) {
        lines << QStringLiteral("📧 *Email:* ") + billFieldText(r, "email")
              << QStringLiteral("🏨 *Room Number:* ") + billFieldText(r, "room_number")
              << QStringLiteral("📅 *Check-in Date:* ") + formatDate(billFieldText(r, "checkin_date", QString()))
              << QStringLiteral("👨\u200D💼 *Receptionist:* ") + billFieldText(r, "receptionist")
              << QStringLiteral("💰 *Total Amount:* ₹") + *total << QStringLiteral("💳 *Amount Paid:* ₹") + *paid
              << QStringLiteral("⚖\uFE0F *Remaining Balance:* ₹") + *balance
              << QStringLiteral("👤 *Received By:* ") + billFieldText(r, "received_by")
              << QStringLiteral("🍽\uFE0F *Food Included:* ") + billFieldText(r, "food_included", QStringLiteral("No"))
              << QStringLiteral("📅 *Receipt Date:* ") + formatDate(billFieldText(r, "receipt_date", QString())) + QLatin1Char('\n');
    } else {
        lines << QStringLiteral("🏨 *Room Number:* ") + billFieldText(r, "room_number") << QStringLiteral("💰 *Amount Paid:* ₹") + *paid
              << QStringLiteral("📅 *Date:* ") + formatDate(billFieldText(r, "receipt_date", QString())) + QLatin1Char('\n');
    }
    lines << QStringLiteral("Thank you for your stay! 🏨") << QStringLiteral("Generated via tessarivolund");
    return lines.join(QLatin1Char('\n'));
}

ReceiptArchiveSetup setup()
{
    using S = ReceiptArchiveSetup;
    S s;
    s.page = {QStringLiteral("HotelBillReceiptListScreen"), QStringLiteral("Hotel Bill Receipts"), MaterialIcon(0xef6e),
              QStringLiteral("User session expired. Please login again."), BillCalls::archiveTexts()};
    s.emailSubtitle = true;
    // One builder for several calls: they go to the same address, and the "action" field tells the
    // service what is wanted. Only the list sends month and year; the others name one bill.
    s.calls.request = [](S::Call call, const S::Query &q) -> S::Request {
        switch (call) {
        case S::Call::List:
            return {BillCalls::archive,
                    {{QStringLiteral("action"), QStringLiteral("get_receipts")},
                     {QStringLiteral("user_id"), q.userId},
                     {QStringLiteral("month"), q.month},
                     {QStringLiteral("year"), q.year}}};
        case S::Call::Details: return {BillCalls::archive, archiveInput("get_receipt_details", q)};
        case S::Call::Email: return {BillCalls::archive, archiveInput("share_email", q)};
        // Delete leaves the switch and is built below it, which also gives the function a return
        // on each path. A new Call value needs a case of its own, or it would be sent as
        // delete_receipt.
        case S::Call::Delete: break;
        }
        return {BillCalls::archive, archiveInput("delete_receipt", q)};
    };
    // The stored picture: its own address on the service host, else the
    // archive's picture call. Only an address on the service host is fetched (with the token).
    s.calls.pictureRequests = [](const QJsonObject &record, const S::Query &q) {
        // Candidates in the order they are to be tried. The archive's picture call is appended in
        // any case, so the list is never empty; a record with a full http address gets that one
        // alone.
        QList<S::Request> tries;
        QString path = JsonRead::text(record, QStringLiteral("image_path"));
        if (path.isEmpty())
            path = QStringLiteral("/institute/hotel_bill_receipts/receipt_%1.png").arg(q.id);
        if (!path.startsWith(QLatin1String("http"), Qt::CaseInsensitive)) {
            // A copy, because BillCalls::picture is a shared constant whose path is left empty for
            // this step to fill. A path stored without its slash gets one: "a/b.png" becomes
            // "/a/b.png".
            CallShape shape = BillCalls::picture;
            shape.path = path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path;
            tries.append({shape, CallInput{}});
        }
        CallInput input = archiveInput("get_receipt_image", q);
        // The time in milliseconds changes the address from one moment to the next, so a cache
        // that goes by address has no earlier answer to return.
        input.add(QStringLiteral("t"), QString::number(Clock::nowMs()));
        tries.append({BillCalls::image, input});
        return tries;
    };
    s.calls.validPicture = isValidImage;
    s.calls.preloadPictures = true;
    s.calls.hasPicture = flaggedImage;
    // A bill saved without its picture (its upload failed) gets it made as
    // the form makes it, in the design it was saved with, and stored.
    s.calls.makePicture = [](const QJsonObject &r) {
        const SignedInUser user = UserDataStore::signedInUser();
        // The design stored with the bill wins, whether it came as a number or as digits; the
        // user's present choice is only for a bill that has none.
        const qint64 design = JsonRead::numberOrDigits(r.value(QStringLiteral("template"))).value_or(user.selectedTemplate);
        const ReceiptAccount::Loaded account = ReceiptAccount::load(user.email, int(design));
        return ReceiptOutput::png(savedBill(r).document(account.withLogo()), 560, 3);
    };
    // Base64 makes 4 characters of every 3 bytes, so a 300 kB picture travels as about 400 kB of
    // text inside the JSON body.
    s.calls.storePicture = [](const S::Query &q, const QByteArray &png) -> S::Request {
        return {BillCalls::saveImage,
                {{QStringLiteral("receipt_id"), QString::number(q.id)},
                 {QStringLiteral("user_id"), q.userId},
                 {QStringLiteral("image"), QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64())}}};
    };
    s.filters.title = QStringLiteral("Filter Receipts");
    s.filters.labels = true;
    // Start-up and every Apply: the page is its loading screen; a failed
    // load brings back the bills on show with the reason in the banner.
    s.loadingScreen = ListPageSetup::StartScreen{.icon = MaterialIcon(0xef6e), // receipt
                                                 .title = QStringLiteral("Hotel Bill Receipts"),
                                                 .box = Tokens::primary,
                                                 .ring = Tokens::primary,
                                                 .ink = Tokens::textStrong,
                                                 .ground = Tokens::Palette::pageBackground};
    s.failedLoadKeepsReceipts = true;
    s.cards.listName = QStringLiteral("bills");
    s.cards.emptyText = QStringLiteral("No receipts found\nTry changing your filters");
    s.cards.card = [](const QJsonObject &r) {
        ListCards::Card card;
        card.title = billFieldText(r, "guest_name", QStringLiteral("No Name"));
        // Two decimals, ungrouped; an amount that is no number is shown as it came.
        card.amount = MoneyText::orAsSent(r.value("amount_paid"), MoneyText::plain());
        card.amountColor = Tokens::Fees::paid;
        card.lines = {QStringLiteral("Contact: ") + billFieldText(r, "contact"), QStringLiteral("Room: ") + billFieldText(r, "room_number"),
                      formatDate(billFieldText(r, "receipt_date", QString()))};
        // One icon for each text line, in the same order; the empty MaterialIcon() keeps the
        // contact line's place, so the hotel sign stays with the room.
        card.lineIcons = {MaterialIcon(), MaterialIcon(0xe53a) /* hotel */, Icons::calendarToday};
        if (flaggedImage(r)) {
            card.chip = QStringLiteral("Has Image");
            card.chipColor = Tokens::Fees::normal;
            card.chipIcon = Icons::image;
            card.chipUnderAmount = true;
        }
        return card;
    };
    s.cards.busyNote = QStringLiteral("Downloading...");
    // View, Download, Share and Delete on every card; a tap elsewhere on it views it.
    s.cards.buttons = true;
    // All four in one row from 400 across them, two rows below that.
    s.cards.buttonsOneRowFrom = 400;
    s.details.title = QStringLiteral("Hotel Receipt Details");
    s.details.name = QStringLiteral("billDetails");
    // A panel at most 500 wide and 85 % of the window high, its close in
    // the header; the bill's picture is fetched for its actions, not shown.
    s.details.closeMark = true;
    s.details.closeButton = false;
    s.details.actionIcons = true;
    s.details.widest = 500;
    s.details.tallest = 0.85;
    s.details.rows = [](const QJsonObject &r) {
        // The stored amounts as they came.
        const auto money = [&](const char *key) { return QStringLiteral("₹") + billFieldText(r, key, QStringLiteral("0")); };
        return QList<QPair<QString, QString>>{{QStringLiteral("Guest Name"), billFieldText(r, "guest_name")},
                                              {QStringLiteral("Email"), billFieldText(r, "email")},
                                              {QStringLiteral("Contact"), billFieldText(r, "contact")},
                                              {QStringLiteral("Check-in Date"), formatDate(billFieldText(r, "checkin_date", QString()))},
                                              {QStringLiteral("Room Number"), billFieldText(r, "room_number")},
                                              {QStringLiteral("Receptionist"), billFieldText(r, "receptionist")},
                                              {QStringLiteral("Total Amount"), money("total_amount")},
                                              {QStringLiteral("Amount Paid"), money("amount_paid")},
                                              {QStringLiteral("Remaining Balance"), money("remaining_balance")},
                                              {QStringLiteral("Received By"), billFieldText(r, "received_by")},
                                              {QStringLiteral("Receipt Date"), formatDate(billFieldText(r, "receipt_date", QString()))},
                                              {QStringLiteral("Food Included"), billFieldText(r, "food_included", QStringLiteral("No"))},
                                              {QStringLiteral("Food Details"), billFieldText(r, "food_name")}};
    };
    s.details.share = true;
    s.details.staysOpen = true;
    s.sharing.popupName = QStringLiteral("shareBill");
    s.sharing.choices = {{QStringLiteral("WhatsApp (With Image)"), Icons::share, Tokens::HotelRooms::whatsApp, S::Share::Picture},
                      {QStringLiteral("WhatsApp (Text Only)"), Icons::share, Tokens::HotelRooms::whatsApp, S::Share::ChatText},
                      {QStringLiteral("Email"), Icons::email, Tokens::textStrong, S::Share::Email}};
    s.sharing.message = whatsAppText;
    s.sharing.title = [](const QJsonObject &) { return QStringLiteral("Hotel Bill Receipt"); };
    // A shared picture and a saved one have different names: for bill 7, receipt_7.png here and
    // hotel_bill_receipt_7.png for the download.
    s.sharing.file = [](qint64 id, qint64) { return QStringLiteral("receipt_%1.png").arg(id); };
    // The target reads the file when it pleases: it stays until the program closes.
    s.sharing.keepMs = -1;
    s.sharing.withoutPicture = S::WithoutPicture::ChatText;
    s.sharing.failed = QStringLiteral("Error sharing via WhatsApp: ");
    s.download.name = [](const QJsonObject &, qint64 id, qint64) { return QStringLiteral("hotel_bill_receipt_%1.png").arg(id); };
    s.download.title = QStringLiteral("Save hotel bill");
    s.download.subject = QStringLiteral("Hotel Bill Receipt");
    s.download.text = QStringLiteral("Hotel Bill Receipt");
    s.email.wait = QStringLiteral("Sending Email");
    s.email.sent = QStringLiteral("Email Sent!");
    s.email.sentCloseMs = 2000;
    s.email.texts = BillCalls::archiveEmailTexts;
    s.deletion = ReceiptArchives::deletionWords();
    // A reference, so the lines below change s.deletion itself; on a copy they would be lost.
    // Words not set here stay as deletionWords() gave them.
    SoftDeleteWords &d = s.deletion;
    d.confirmTitle = QStringLiteral("Delete Receipt");
    d.confirmLines = {QStringLiteral("Are you sure you want to delete this receipt?\n\nIt will be moved to Deleted Data and "
                                     "can be restored within 30 days from the Customer Support section.")};
    d.doneName = QStringLiteral("billDeleted");
    d.note.answerKey = QStringLiteral("message");
    d.note.answerFallback = QStringLiteral("Receipt moved to Deleted Data. You can restore it within 30 days from the Deleted Data "
                                           "section in Customer Support.");
    d.note.dateKeys = {QStringLiteral("permanent_delete_date")};
    d.note.dateText = formatDateTimeIst;
    // %answer and %date mark where the service's message and the date go. The date is written by
    // formatDateTimeIst, so 2025-04-06T18:30:00Z reads 07-04-2025 00:00.
    d.note.lines = {{QStringLiteral("%answer")}, {{}, QStringLiteral("Will be permanently deleted on: %date"), true}};
    d.doneButton = QStringLiteral("OK");
    // Green with a tick or red with an error mark, a cross that closes it.
    PageBanner::Look banner = PageBanner::lasting(kBannerMs);
    banner.mark = true;
    banner.closeCross = true;
    s.messages = PageBanner::inColumn(banner);
    return s;
}

} // namespace BillArchive
