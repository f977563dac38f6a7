// The gym's fee calls: membership receipts (saved with their picture, listed
// by month, shown, e-mailed with the picture attached, passed to WhatsApp,
// soft-deleted), the pending-fee reminders with their e-mail batch and the
// per-member lock, and the reminder records with their editing. Every call
// reaches only the caller's own records; receipt pictures are served only to
// the owning account.

#include "handlers/receipt_resource.h"
#include "handlers/served_kinds.h"
#include "handlers/services.h"
#include "http/reply.h"
#include "http/router.h"
#include "store/account_store.h"
#include "store/database.h"
#include "store/record_kinds.h"
#include "store/record_store.h"

#include <QDateTime>
#include <QJsonArray>
#include <QSet>

#include <algorithm>

namespace tessa::backend {

namespace {

namespace K = RecordKinds;
using namespace ReceiptResources;

// Describes the gym's receipts and reminders to ReceiptResources, and supplies the code that finds
// who owes. addDueMembers turns member records into gymFeeDue records for members that lack one;
// both the pending list and the view of the reminder records call it. gymPendingFees then drops
// rows with nothing to pay and has gymPendingFee write the others. To avoid parsing whole records,
// rows are made from stored JSON texts picked by position, so key lists, indexes and value arrays
// must keep matching orders. Today's date and the stamps come from the services' clock.
QDate gymFeeToday(const Services &s) { return QDateTime::fromMSecsSinceEpoch(s.clock()).date(); }

// A name that is empty or just blanks gives "Your Gym", so mails and chat messages always name a
// sender.
QString businessOf(const Account &a)
{
    return a.companyName.trimmed().isEmpty() ? QStringLiteral("Your Gym") : a.companyName.trimmed();
}

ReceiptKind gymReceipts()
{
    ReceiptKind r;
    r.kind = K::feeReceipt;
    // Institute and gym receipts share a kind: the gym's name a member.
    r.owns = [](const RecordData &d) { return d.contains(QStringLiteral("member_name")); };
    r.keys = QStringList{"member_name", "email", "contact", "time", "month", "trainer", "membership_type",
                         "payment_method", "total_amount", "amount_paid", "remaining_balance", "received_by",
                         "receipt_date", "template", "gst_included", "gst_percentage", "gst_amount"};
    // Requiring member_name also serves r.owns, which knows a gym receipt by that key; without it
    // a saved receipt would not count as the gym's.
    r.required = QStringList{"member_name", "contact", "total_amount", "amount_paid", "received_by"};
    r.picturePart = QStringLiteral("image");
    r.picture.folder = QStringLiteral("gym_receipt_images");
    r.picture.route = QStringLiteral("/institute/gym_receipt_images/");
    r.picture.keptAsSent = true;
    // One answer for both list and details. `template` and the three gst keys are saved but not
    // named here. The flags go by position, in the order ReceiptKind::Answer declares them.
    const ReceiptKind::Answer answer{{"member_name", "email", "contact", "time", "month", "trainer", "membership_type",
                                      "payment_method", "total_amount", "amount_paid", "remaining_balance",
                                      "received_by", "receipt_date"},
                                     false, true, false};
    r.listed = answer;
    r.details = answer;
    r.mail.noAddress = QStringLiteral("This receipt has no valid member email address");
    r.mail.subject = QStringLiteral("Gym Membership Receipt - ");
    r.mail.nameKey = QStringLiteral("member_name");
    r.mail.attachment = QStringLiteral("gym_receipt_");
    r.mail.echoed = QStringList{"member_name"};
    r.mail.body = [](const QJsonObject &d, const Account &caller) {
        return QStringLiteral("Dear %1,\n\nPlease find attached your gym membership receipt of %2.\n"
                              "Membership: %3\nAmount paid: Rs. %4\nBalance: Rs. %5\n\n%6\n")
            .arg(d.value("member_name").toString(), d.value("receipt_date").toString(),
                 d.value("membership_type").toString(), d.value("amount_paid").toString(),
                 d.value("remaining_balance").toString(), businessOf(caller));
    };
    // Close to the mail's text, but the business comes second here and last there, so the argument
    // orders differ. As there, one arg() call keeps a "%" sequence in a name from being filled in.
    r.chatMessage = [](const QJsonObject &d, const Account &caller) {
        return QStringLiteral("Hello %1,\n\nThank you for your payment to %2.\nReceipt date: %3\n"
                              "Membership: %4\nAmount paid: Rs. %5\nBalance: Rs. %6")
            .arg(d.value("member_name").toString(), businessOf(caller), d.value("receipt_date").toString(),
                 d.value("membership_type").toString(), d.value("amount_paid").toString(),
                 d.value("remaining_balance").toString());
    };
    r.deleted.noteKey = QStringLiteral("restore_info");
    // The 30 days are fixed wording, not worked out from the date sent beside it.
    r.deleted.note = QStringLiteral("You can restore this receipt within 30 days from the \"Deleted Data\" "
                                    "section in Customer Support.");
    r.deleted.dateKey = QStringLiteral("display_permanent_delete_date");
    r.deleted.dateFormat = QStringLiteral("dd-MM-yyyy");
    // Saving has its own path; the other calls share this one and are told apart by the `action`
    // field.
    const QString api = QStringLiteral("/institute/gym_receipt_mobile_api1");
    const QString action = QStringLiteral("action");
    r.save = RecordRoute::post(QStringLiteral("/institute/savegym_receipts1"));
    r.list = RecordRoute::post(api, action, QStringLiteral("get_receipts"));
    r.remove = RecordRoute::post(api, action, QStringLiteral("delete_receipt"));
    r.get = RecordRoute::post(api, action, QStringLiteral("get_receipt_details"));
    r.image = RecordRoute::post(api, action, QStringLiteral("get_receipt_image"));
    r.email = {RecordRoute::post(api, action, QStringLiteral("share_email"))};
    r.chat = RecordRoute::post(api, action, QStringLiteral("share_whatsapp"));
    return r;
}

// ---- pending fees ----


// What a pending fee is written from: these keys' stored texts, in this
// order, then its id, days to the due date and the end of its e-mail lock.
const QList<QByteArray> &gymPendingStored()
{
    // The order is that of GymPendingAt, which indexes these texts. The first nine are also the
    // first nine keys of gymPendingKeys, so they are copied across unchanged. last_email_at comes
    // last because it is read for the lock and not sent.
    static const QList<QByteArray> keys{"member_name", "email",    "member_image", "membership_fee", "remaining_balance",
                                        "due_date",    "reminder_date", "member_id", "contact",       "last_email_at"};
    return keys;
}

// Two numberings in one enum: up to kGymLastEmailAt the values index the stored texts, and from
// kGymIdAt on they index the output row. That is why 9 appears twice: last_email_at in the texts,
// the id in the row.
enum GymPendingAt { kGymFeeAt = 3, kGymBalanceAt = 4, kGymDueAt = 5, kGymMemberAt = 7, kGymLastEmailAt = 9, kGymIdAt = 9, kGymDaysAt = 10, kGymRetryAt = 11 };

const RowKeys &gymPendingKeys()
{
    // Twelve keys, one for each slot of `values` in gymPendingFee and in the same order. Built
    // once and reused for each row.
    static const RowKeys keys({"member_name", "email", "member_image", "membership_fee", "remaining_balance", "due_date",
                               "reminder_date", "member_id", "contact", "id", "days_diff", "retry_after"});
    return keys;
}

// A pending fee as the list gives it, written from the record's stored
// texts (`texts`, read by gymPendingStored) at the end of `out`.
void gymPendingFee(const Services &s, const Record &r, const QList<QByteArray> &texts, const QDate &today, QByteArray &out)
{
    // These are views and own nothing. The id, days and retry texts are therefore named locals
    // that live until write() has run; a view of a temporary would dangle.
    QByteArrayView values[12];
    // Copies slots 0 to 8 and stops before last_email_at, whose place in the row belongs to the
    // id.
    for (qsizetype i = 0; i < kGymLastEmailAt; ++i)
        values[i] = texts[i];
    const QByteArray id = QByteArray::number(r.id);
    values[kGymIdAt] = id;
    // The stored text still has its quotes, so the branch for escaped texts cuts one character off
    // each end before it takes the first ten as the date.
    const QByteArray &dueText = texts[kGymDueAt];
    // The due date's text as stored, its escapes unread (as this list has always read it).
    const QDate day = !dueText.contains('\\') ? dayOfStored(dueText)
                      : QDate::fromString(QString::fromUtf8(dueText.sliced(1, dueText.size() - 2)).left(10), Qt::ISODate);
    // Negative once the date has passed: on 2024-05-10 a due date of 2024-05-13 gives 3 and one of
    // 2024-05-08 gives -2. An unreadable date gives 0, the same as due today.
    const QByteArray days = QByteArray::number(day.isValid() ? today.daysTo(day) : qint64(0));
    values[kGymDaysAt] = days;
    QByteArray retry;
    // A record without a stored mail time skips the lock lookup. `retry` stays empty then, and
    // also when no lock is running.
    if (!texts[kGymLastEmailAt].isEmpty())
        if (const std::optional<qint64> until = lockedUntil(s, r.data))
            appendJsonString(retry, RecordResources::isoUtc(*until));
    values[kGymRetryAt] = retry;
    gymPendingKeys().write(out, values);
}

// A member whose membership period is over, or who still owes a balance,
// gets a pending-fee record once (the records are then edited on their own);
// `known`: the members that have one.
using Dues = ReminderKind::Made;
// The function passed on is asked about a member and returns the new record's JSON text, or
// nothing to make none. `added` may be null; the pending list passes a list to receive the new
// records, while r.refresh leaves it out.
Dues addDueMembers(Services &s, const Account &caller, const QSet<qint64> &known, QList<Record> *added = nullptr)
{
    const QDate now = gymFeeToday(s);
    const QString stamp = QDateTime::fromMSecsSinceEpoch(s.clock()).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Read by index below: 0 to 3 are used for the sums and dates, and 4 to 8 are copied into the
    // first five keys of dueKeys, where the member's `phone` becomes `contact`.
    static const QList<QByteArray> keys{"joining_date", "reminder_days", "remaining_balance", "membership_fee", "member_name",
                                        "father_name", "email", "phone", "member_image"};
    // Each reminder written as its values' object would be, from the member's stored texts, by keys ordered once.
    static const RowKeys dueKeys({"member_name", "father_name", "email", "contact", "member_image", "membership_fee",
                                  "remaining_balance", "due_date", "reminder_date", "member_id", "lest_update"});
    const QByteArray stampText = jsonQuoted(stamp);
    return ReceiptResources::addForMembersWithout(s, caller.id, K::gymMember, K::gymFeeDue, known, [&](const Record &m) -> std::optional<QByteArray> {
        const QList<QByteArray> t = m.data.valueTexts(keys);
        const QDate joined = dayOfStored(t[0]);
        // Used as the length of the membership in days, counted from the joining date. A missing
        // or non-numeric value gives 0, and the period then never counts as over.
        const qint64 days = RecordData::valueOf(t[1]).toVariant().toLongLong();
        // The end day itself counts as over: joined 2024-01-01 with 30 days ends on 2024-01-31,
        // and is over from that day on.
        const bool periodOver = joined.isValid() && days > 0 && joined.addDays(days) <= now;
        const qint64 balance = paiseOfStored(t[2]).value_or(0);
        // A running period with no balance makes no record. A balance that is negative or cannot
        // be read counts as nothing owed.
        if (!periodOver && balance <= 0)
            return std::nullopt;
        // For a member who just owes a balance this can lie in the future, at the end of the
        // running period. Without a joining date or a number of days, today is used.
        const QDate due = joined.isValid() && days > 0 ? joined.addDays(days) : now;
        QByteArray texts[5];
        for (int i = 0; i < 5; ++i)
            appendStoredText(texts[i], t[4 + i]);
        // The fee is asked for only when the period is over. A member still inside it gets "0.00",
        // so the record shows the open balance and no new fee.
        const QByteArray fee = jsonQuoted(periodOver ? rupees(paiseOfStored(t[3]).value_or(0)) : QStringLiteral("0.00"));
        const QByteArray left = jsonQuoted(rupees(balance));
        const QByteArray dueDay = jsonQuoted(due.toString(Qt::ISODate));
        // Three days ahead of the due date: due 2024-01-31 gives 2024-01-28.
        const QByteArray reminderDay = jsonQuoted(due.addDays(-3).toString(Qt::ISODate));
        const QByteArray id = QByteArray::number(m.id);
        // Eleven values in the order of dueKeys; a swap would put a value under the wrong key
        // without an error. The id is left unquoted and so becomes a JSON number, the member_id by
        // which the pending list knows who already has a record.
        const QByteArrayView values[] = {texts[0], texts[1], texts[2], texts[3], texts[4], fee, left, dueDay, reminderDay, id, stampText};
        QByteArray out;
        // The member's own text size is a first guess that saves regrowing, not a limit.
        out.reserve(m.text.size());
        dueKeys.write(out, values);
        return out;
    }, added);
}

Reply gymPendingFees(Services &s, const Account &caller)
{
    // Taken once, so days_diff and dueToday are measured from the same day in all rows of an
    // answer.
    const QDate now = gymFeeToday(s);
    return ReceiptResources::pendingLists(
        s, caller, K::gymFeeDue, gymPendingStored(), kGymMemberAt,
        [&](const QSet<qint64> &known, QList<Record> &added) { return addDueMembers(s, caller, known, &added); },
        [&](const Record &r, const QList<QByteArray> &texts, QByteArray &out) {
            // Returned as it is, with nothing written to `out`, when fee and balance add up to 0
            // or less. A fee of 0.00 with a balance of 200.00 is listed; 0.00 and 0.00 is not.
            PendingRow row;
            const qint64 balance = paiseOfStored(texts[kGymBalanceAt]).value_or(0);
            if (paiseOfStored(texts[kGymFeeAt]).value_or(0) + balance <= 0)
                return row;
            // Every member listed has a fee pending, as the dashboard's card
            // counts them: a fee due with no balance left over is pending too.
            row.listed = row.owing = true;
            // True on the day itself only; an overdue fee is listed but not counted here.
            row.dueToday = dayOfStored(texts[kGymDueAt]) == now;
            gymPendingFee(s, r, texts, now, out);
            return row;
        });
}

ReminderKind gymReminders()
{
    ReminderKind r;
    r.kind = K::gymFeeDue;
    r.addressKey = QStringLiteral("email");
    // The batch comes as a JSON body.
    r.batch = [](const ApiRequest &request) -> std::variant<QJsonArray, QString> {
        // A body that gave no JSON object leaves a null value, which is refused like a `members`
        // that is not an array. An empty array is refused as well, unlike in the institute's
        // batch.
        const std::optional<QJsonObject> &body = request.json();
        const QJsonValue members = body ? body->value("members") : QJsonValue();
        if (!members.isArray() || members.toArray().isEmpty())
            return QStringLiteral("No members to remind");
        return members.toArray();
    };
    r.subject = QStringLiteral("Membership Fee Reminder - ");
    r.fallbackBusiness = QStringLiteral("Your Gym");
    r.recipient = [](const QJsonObject &d) { return d.value("member_name").toString(); };
    r.due = QStringLiteral("gym membership fee");
    // Going through toVariant() prints the fee whether it is stored as text or as a number; a
    // plain toString() would give nothing for a number.
    r.detail = [](const QJsonObject &d) {
        return QStringLiteral("Membership Fee: Rs. ") + d.value("membership_fee").toVariant().toString();
    };
    r.countsSent = true;
    r.recordKeys = QStringList{"member_name", "member_image", "contact", "father_name", "email", "membership_fee",
                               "remaining_balance", "due_date", "reminder_date", "lest_update"};
    // Applies the same rule as the pending list, so a member who has become due gets a record
    // whichever of the two is opened first.
    r.refresh = [](Services &s, const Account &caller, const QSet<qint64> &known) { return addDueMembers(s, caller, known); };
    r.notFound = QStringLiteral("Reminder not found");
    r.feeKey = QStringLiteral("membership_fee");
    r.badAmounts = QStringLiteral("Fee and balance must be numbers of 0 or more");
    r.refusalStatus = 400;
    // The key addDueMembers fills at creation, spelled the same way; both must agree for an edit
    // to replace the first stamp.
    r.stampKey = QStringLiteral("lest_update");
    const QString records = QStringLiteral("/institute/gym_view_reminderapi1");
    r.pendingList = gymPendingFees;
    r.pending = RecordRoute::post(QStringLiteral("/institute/get_gym_fee_reminders1"));
    r.send = RecordRoute::post(QStringLiteral("/institute/send_gym_reminder1"));
    // Viewing and editing share the path and differ in the `action` value.
    r.records = RecordRoute::post(records, QStringLiteral("action"), QStringLiteral("get"));
    r.update = RecordRoute::post(records, QStringLiteral("action"), QStringLiteral("update"));
    return r;
}

}  // namespace

// Both descriptions are added before install() is called.
TESSA_ROUTES(registerGymFeeRoutes)(Router &router, Services &s)
{
    RecordRoutes routes(router, s);
    ReceiptResources::add(routes, router, s, gymReceipts());
    ReceiptResources::add(routes, s, gymReminders());
    routes.install();
}

// The path repeats r.pending in gymReminders and has to change with it.
TESSA_SERVED_KIND(RecordKinds::gymFeeDue,
                  {{Business::Gym}, "/institute/get_gym_fee_reminders1", Form, {}, "pending_fees"});

}  // namespace tessa::backend
