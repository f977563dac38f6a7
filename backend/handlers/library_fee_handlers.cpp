// The library's fee calls: membership receipts (saved, their picture stored
// by a call of its own, listed by month with a search, shown, e-mailed,
// soft-deleted), the pending fees with the server's clock and each member's
// e-mail cooldown, the batch of reminder e-mails with its summary, the
// reminder records with their editing, and the members' pictures in batches.
// Every call reaches only the caller's own records; pictures are protected
// files served only to the owning account.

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
#include <QJsonDocument>
#include <QSet>

#include <algorithm>

namespace tessa::backend {

namespace {

namespace K = RecordKinds;
namespace RR = ReceiptResources;

// The stored file name is appended straight to this prefix, so the closing slash has to stay.
const QString kLibraryMemberPictures = QStringLiteral("/institute/library_member_image/");

// The day comes from the service clock, converted to the server's local time zone. Due dates and
// the "due today" mark are both measured against it, so they change over at the same local
// midnight.
QDate libraryToday(const Services &s) { return QDateTime::fromMSecsSinceEpoch(s.clock()).date(); }

// A company name made only of spaces counts as missing and gets the fallback, so the mail text
// never shows a blank business.
QString libraryBusiness(const Account &a)
{
    return a.companyName.trimmed().isEmpty() ? QStringLiteral("Your Library") : a.companyName.trimmed();
}

ReceiptKind libraryReceipts()
{
    ReceiptKind r;
    r.kind = K::feeReceipt;
    // Receipts of every kind share the store: the library's name a purpose and a table.
    r.owns = [](const RecordData &d) { return d.contains(QStringLiteral("purpose")) && d.contains(QStringLiteral("table_number")); };
    // The e-mail and picture calls name the receipt by "receipt_id", while this general parameter
    // is "id"; clients depend on both spellings.
    r.idParam = QStringLiteral("id");
    r.emailIdParam = QStringLiteral("receipt_id");
    r.pictureIdParam = QStringLiteral("receipt_id");
    r.keys = QStringList{"member_name", "email", "phone", "table_number", "month", "librarian", "membership_type",
                         "payment_method", "total_amount", "amount_paid", "remaining_balance", "received_by", "purpose",
                         "receipt_date", "template", "gst_included", "gst_percentage", "gst_amount"};
    // The e-mail address is not required here, so a receipt can be saved without one; the
    // noAddress text below answers an attempt to mail such a receipt.
    r.required = QStringList{"member_name", "phone", "total_amount", "amount_paid", "received_by", "purpose"};
    r.picture.folder = QStringLiteral("library_receipt_images");
    r.picture.route = QStringLiteral("/institute/library_receipt_images/");
    r.picture.keptAsSent = true;
    r.picture.answersFilePath = true;
    r.listed = {{"member_name", "amount_paid", "phone", "table_number", "receipt_date", "email", "membership_type", "payment_method"},
                false, true, false};
    r.details = {{}, true, true, false};
    r.searchParam = QStringLiteral("search");
    r.searchKeys = QStringList{"member_name", "phone", "email", "table_number"};
    r.mail.noAddress = QStringLiteral("No email address found for this receipt");
    r.mail.subject = QStringLiteral("Library Membership Receipt - ");
    r.mail.nameKey = QStringLiteral("member_name");
    r.mail.attachment = QStringLiteral("library_receipt_");
    r.mail.pictureOptional = true;
    // All seven values go into one arg() call, so a "%3" typed inside a member's name is left as
    // text and not replaced by the date. %2, the business name, is used twice. toString() on a
    // JSON value gives text only for a JSON string, so the amounts appear only when they are kept
    // as strings.
    r.mail.body = [](const QJsonObject &d, const Account &caller) {
        return QStringLiteral("Dear %1,\n\nThank you for your payment to %2.\nReceipt date: %3\nPurpose: %4\n"
                              "Total: Rs. %5\nAmount paid: Rs. %6\nBalance: Rs. %7\n\n%2\n")
            .arg(d.value("member_name").toString(), libraryBusiness(caller), d.value("receipt_date").toString(),
                 d.value("purpose").toString(), d.value("total_amount").toString(), d.value("amount_paid").toString(),
                 d.value("remaining_balance").toString());
    };
    r.deleted.noteKey = QStringLiteral("restore_info");
    r.deleted.note = QStringLiteral("You can restore this receipt within 30 days from the Deleted Data section in Customer "
                                    "Support. After 30 days, it will be permanently deleted.");
    r.save = RecordRoute::post(QStringLiteral("/institute/savelibrary_receipts_api1"));
    r.savePicture = RecordRoute::post(QStringLiteral("/institute/savelibrary_receipt_image_path_ap1"));
    r.list = RecordRoute::post(QStringLiteral("/institute/get_library_receipts_mobile1"));
    r.get = RecordRoute::post(QStringLiteral("/institute/get_library_receipt_details_mobile1"));
    r.image = RecordRoute::post(QStringLiteral("/institute/get_library_receipt_image_mobile1"));
    // Two addresses lead to the same mailing, so a change to r.mail affects both.
    r.email = {RecordRoute::post(QStringLiteral("/institute/share_libraryreceipt_email_api1")),
               RecordRoute::post(QStringLiteral("/institute/library_share_email_mobile1"))};
    r.remove = RecordRoute::post(QStringLiteral("/institute/delete_library_receipt_mobile1"));
    return r;
}

// ---- pending fees ----


// The member's own stored picture, when the member is the caller's.
QString libraryPicture(const Services &s, const Account &caller, qint64 memberId)
{
    // Text that is no number arrives here as 0 and skips the lookup. The lookup is made under the
    // caller's account id, and the kind is checked afterwards because an id of the caller's may
    // belong to a receipt or a pending fee instead of a member.
    const std::optional<Record> m = memberId > 0 ? s.records.get(caller.id, memberId) : std::nullopt;
    if (!m || m->kind != K::libraryMember)
        return {};
    const QString name = m->data.value("member_image").toString().trimmed();
    return name.isEmpty() ? QString() : kLibraryMemberPictures + name;
}

// A member whose membership period is over, or who still owes a balance,
// gets a pending-fee record once (the records are then edited on their own);
// `known`: the members that have one.
ReminderKind::Made addLibraryDues(Services &s, const Account &caller, const QSet<qint64> &known, QList<Record> *added = nullptr)
{
    const QDate now = libraryToday(s);
    // One stamp is taken before the members are walked, so all records made in this run carry the
    // same last_update.
    const QString stamp = QDateTime::fromMSecsSinceEpoch(s.clock()).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The positions matter: t[0] to t[3] below are the joining date, days, balance and fee, and
    // t[4] to t[9] are the six texts copied unchanged. A key inserted in the middle shifts them
    // all.
    static const QList<QByteArray> keys{"joining_date", "reminder_days", "remaining_balance", "membership_fee", "member_name",
                                        "father_name", "email", "phone", "membership_type", "table_number"};
    // Each reminder written as its values' object would be, from the member's stored texts, by keys ordered once.
    static const RowKeys dueKeys({"member_id", "member_name", "father_name", "email", "phone", "membership_type", "table_number",
                                  "membership_fee", "remaining_balance", "reminder_days", "due_date", "reminder_date", "last_update"});
    const QByteArray stampText = jsonQuoted(stamp);
    // The callback decides for one member: it returns the JSON text of the new record, or nullopt
    // when nothing is due.
    return RR::addForMembersWithout(s, caller.id, K::libraryMember, K::libraryFeeDue, known, [&](const Record &m) -> std::optional<QByteArray> {
        const QList<QByteArray> t = m.data.valueTexts(keys);
        const QDate joined = RR::dayOfStored(t[0]);
        // Going through QVariant accepts the days whether stored as a number or as text; a missing
        // or unreadable value becomes 0, which counts as no period at all.
        const QVariant reminderDays = RecordData::valueOf(t[1]).toVariant();
        const qint64 days = reminderDays.toLongLong();
        // The last day already counts as over: joined on 1 January with 30 days gives 31 January,
        // and the test is true from that day on.
        const bool periodOver = joined.isValid() && days > 0 && joined.addDays(days) <= now;
        // Amounts are compared as whole paise, which avoids rounding trouble. An unreadable
        // balance counts as 0, and a negative one does not make a record by itself.
        const qint64 balance = RR::paiseOfStored(t[2]).value_or(0);
        if (!periodOver && balance <= 0)
            return std::nullopt;
        // For a member who only owes a balance, this may be a future day, the end of the running
        // period. Without a valid joining date or a positive number of days, the due date is
        // today.
        const QDate due = joined.isValid() && days > 0 ? joined.addDays(days) : now;
        QByteArray texts[6];
        for (int i = 0; i < 6; ++i)
            RR::appendStoredText(texts[i], t[4 + i]);
        const QByteArray id = QByteArray::number(m.id);
        // The membership fee is asked for only once the period is over. A member in mid-period
        // with a fee of 500 and 200 still owed gets a fee of 0.00 and a balance of 200, so the
        // next period is not charged early.
        const QByteArray fee = jsonQuoted(periodOver ? RR::rupees(RR::paiseOfStored(t[3]).value_or(0)) : QStringLiteral("0.00"));
        const QByteArray left = jsonQuoted(RR::rupees(balance));
        const QByteArray daysText = jsonQuoted(reminderDays.toString());
        const QByteArray dueDay = jsonQuoted(due.toString(Qt::ISODate));
        // The reminder day is three days before the due date: due 31 January, reminder 28 January.
        // For a due date of today it therefore lies in the past.
        const QByteArray reminderDay = jsonQuoted(due.addDays(-3).toString(Qt::ISODate));
        // The thirteen values must stand in the order of dueKeys, since they are matched by
        // position alone. They are views into the local byte arrays above, which have to live
        // until write() is done.
        const QByteArrayView values[] = {id,  texts[0], texts[1], texts[2], texts[3], texts[4],    texts[5],
                                         fee, left,     daysText, dueDay,   reminderDay, stampText};
        QByteArray out;
        // The member's own text length serves as an estimate of the size; it saves reallocations
        // and does not limit the record.
        out.reserve(m.text.size());
        dueKeys.write(out, values);
        return out;
    }, added);
}

// What a pending fee is written from: these keys' stored texts, then its
// id, whether its member has a picture and its e-mail lock.
const QList<QByteArray> &libraryPendingStored()
{
    // The first eight keys stand in the same order as in libraryPendingKeys(), so they can be
    // copied across by index. The ninth, last_email_at, is only read to work out the e-mail
    // fields.
    static const QList<QByteArray> keys{"member_id",         "member_name", "email",         "phone",        "membership_fee",
                                        "remaining_balance", "due_date",    "reminder_date", "last_email_at"};
    return keys;
}

// Two numberings share this enum: places in the stored texts and places in the written row. Both
// use 8, for the last e-mail time when reading and for the id when writing, so an index of one
// must not be used on the other.
enum LibraryPendingAt {
    kLibraryMemberAt = 0, kLibraryFeeAt = 4, kLibraryBalanceAt = 5, kLibraryDueAt = 6, kLibraryLastEmailAt = 8, // stored
    kLibraryIdAt = 8, kLibraryImageAt = 9, kLibrarySentAt = 10, kLibraryCanEmailAt = 11, kLibraryNextAt = 12      // written after them
};

const RowKeys &libraryPendingKeys()
{
    // The order here must agree with the "written after them" places of LibraryPendingAt, and the
    // count with the values array in libraryPending().
    static const RowKeys keys({"member_id", "member_name", "email", "phone", "membership_fee", "remaining_balance", "due_date",
                               "reminder_date", "id", "has_image", "last_email_sent_at", "can_email", "next_email_at"});
    return keys;
}

// A pending fee as the list gives it, written from the record's stored texts
// at the end of `out`; `pictured`: the caller's members with a stored picture.
void libraryPending(const Services &s, const Record &r, const QList<QByteArray> &texts, const QSet<qint64> &pictured,
                    QByteArray &out)
{
    QByteArrayView values[13];
    // The loop stops before last_email_at, so the raw milliseconds are not copied into the row;
    // slot 8 takes the record's id instead.
    for (qsizetype i = 0; i < kLibraryLastEmailAt; ++i)
        values[i] = texts[i];
    const QByteArray id = QByteArray::number(r.id);
    values[kLibraryIdAt] = id;
    values[kLibraryImageAt] = pictured.contains(RecordData::valueOf(texts[kLibraryMemberAt]).toVariant().toLongLong()) ? "true" : "false";
    // These buffers are declared at function level because the row only holds views of them; they
    // must outlive the block that fills them.
    QByteArray sent, next;
    std::optional<qint64> until;
    // A record that was never mailed skips the lock check, leaves both times empty and can be
    // mailed at once.
    if (!texts[kLibraryLastEmailAt].isEmpty()) {
        const qint64 last = RecordData::valueOf(texts[kLibraryLastEmailAt]).toVariant().toLongLong();
        if (last > 0)
            appendJsonString(sent, RecordResources::isoUtc(last));
        until = RR::lockedUntil(s, r.data);
        if (until)
            appendJsonString(next, RecordResources::isoUtc(*until));
    }
    values[kLibrarySentAt] = sent;
    // The flag and the next time come from the same lock result, so a row that cannot be mailed
    // also says when it can.
    values[kLibraryCanEmailAt] = until ? "false" : "true";
    values[kLibraryNextAt] = next;
    libraryPendingKeys().write(out, values);
}

Reply libraryPendingFees(Services &s, const Account &caller)
{
    // Which members have a picture, read once for the whole list.
    QSet<qint64> pictured;
    // The blank test below matches the one in libraryPicture(), so has_image agrees with what the
    // picture call can return.
    static const QList<QByteArray> image{"member_image"};
    s.records.forEach(caller.id, K::libraryMember, [&pictured](const Record &m) {
        if (!RecordData::valueOf(m.data.valueTexts(image).first()).toString().trimmed().isEmpty())
            pictured.insert(m.id);
        return true;
    });
    const QDate now = libraryToday(s);
    // The first callback creates the pending fees still missing and hands them back through
    // `added`; the second judges and writes one row. Both capture locals by reference and so
    // depend on running before this function returns.
    return RR::pendingLists(
        s, caller, K::libraryFeeDue, libraryPendingStored(), kLibraryMemberAt,
        [&](const QSet<qint64> &known, QList<Record> &added) { return addLibraryDues(s, caller, known, &added); },
        [&](const Record &r, const QList<QByteArray> &texts, QByteArray &out) {
            // A row returned untouched is not listed, and nothing may be written to `out` for it;
            // that is why the amounts are tested before libraryPending() is called.
            RR::PendingRow row;
            const qint64 balance = RR::paiseOfStored(texts[kLibraryBalanceAt]).value_or(0);
            if (RR::paiseOfStored(texts[kLibraryFeeAt]).value_or(0) + balance <= 0)
                return row;
            row.listed = true;
            // Owing looks at the balance alone: a fee of 500 with a balance of 0 is listed but not
            // marked as owing. The due mark below needs the exact day, so an overdue fee does not
            // get it.
            row.owing = balance > 0;
            row.dueToday = RR::dayOfStored(texts[kLibraryDueAt]) == now;
            libraryPending(s, r, texts, pictured, out);
            return row;
        },
        {{"server_time", RecordResources::isoUtc(s.clock())}});
}

// The pictures of the caller's own members named by `member_ids`, by member key.
Reply libraryMemberPictures(Services &s, const ApiRequest &request, const Account &caller)
{
    // Empty parts are dropped, so "12,,15" names two members. The limit counts ids as sent,
    // repeats included, and is checked before any record is read.
    const QStringList ids = RR::param(request, "member_ids").split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (ids.size() > 50)
        return RR::refused(QStringLiteral("At most 50 members at a time"), 400);
    QJsonObject images;
    for (const QString &id : ids) {
        // An id that is not a number, not the caller's member or without a picture is simply left
        // out of the answer, so one bad id does not fail the batch. Keys are the ids as sent,
        // without surrounding spaces, and a repeated id yields one entry.
        const QString path = libraryPicture(s, caller, id.trimmed().toLongLong());
        if (!path.isEmpty())
            images.insert(id.trimmed(), path);
    }
    return Reply::json({{"success", true}, {"images", images}});
}

ReminderKind libraryReminders()
{
    ReminderKind r;
    r.kind = K::libraryFeeDue;
    r.addressKey = QStringLiteral("email");
    // The batch is the JSON text of the records, in a form field.
    r.batch = [](const ApiRequest &request) -> std::variant<QJsonArray, QString> {
        // A missing field becomes empty text, which does not parse to an array, so it gets the
        // same message as an empty selection. The string side of the variant is the refusal, the
        // array side the batch.
        const QJsonDocument doc = QJsonDocument::fromJson(request.param(QStringLiteral("reminders")).value_or(QString()).toUtf8());
        if (!doc.isArray() || doc.array().isEmpty())
            return QStringLiteral("No reminders selected");
        return doc.array();
    };
    r.batchIdKey = QStringLiteral("id");
    r.summary = true;
    r.subject = QStringLiteral("Membership Fee Reminder - ");
    r.fallbackBusiness = QStringLiteral("Your Library");
    r.recipient = [](const QJsonObject &d) { return d.value("member_name").toString(); };
    r.due = QStringLiteral("library membership fee");
    // The fee is read through QVariant, so it prints whether the record holds it as text or as a
    // number.
    r.detail = [](const QJsonObject &d) {
        return QStringLiteral("Membership Fee: Rs. ") + d.value("membership_fee").toVariant().toString();
    };
    // These are the same names that addLibraryDues() writes through dueKeys; a field added to the
    // record belongs in both lists.
    r.recordKeys = QStringList{"member_id", "member_name", "phone", "email", "father_name", "membership_type", "table_number",
                               "membership_fee", "remaining_balance", "reminder_days", "due_date", "reminder_date", "last_update"};
    // This runs the same creation step as the pending list, but without collecting the records it
    // adds.
    r.refresh = [](Services &s, const Account &caller, const QSet<qint64> &known) { return addLibraryDues(s, caller, known); };
    r.notFound = QStringLiteral("Reminder not found");
    r.feeKey = QStringLiteral("membership_fee");
    r.badAmounts = QStringLiteral("Fee and balance must be numbers of 0 or more");
    r.stampKey = QStringLiteral("last_update");
    r.pendingList = libraryPendingFees;
    // Listing and editing share this path: a post carrying update=1 is the edit, and the picture
    // batch uses the path too, with action=images.
    const QString records = QStringLiteral("/institute/get_library_view_reminder_mobile1");
    r.pending = RecordRoute::post(QStringLiteral("/institute/library_fees_reminder_mobile1"));
    r.send = RecordRoute::post(QStringLiteral("/institute/send_fee_reminder_emails_mobile1"));
    r.records = RecordRoute::post(records);
    r.update = RecordRoute::post(records, QStringLiteral("update"), QStringLiteral("1"));
    return r;
}

}  // namespace

TESSA_ROUTES(registerLibraryFeeRoutes)(Router &router, Services &s)
{
    RecordRoutes routes(router, s);
    ReceiptResources::add(routes, router, s, libraryReceipts());
    // The descriptor is kept in a local because its two list paths are needed again below for the
    // picture batches. The handlers added there hold `s` by reference, so the services must
    // outlive the router's use of them.
    const ReminderKind reminders = libraryReminders();
    ReceiptResources::add(routes, s, reminders);
    // The records say whether their member has a picture; the pictures come by batch.
    for (const QString &path : {reminders.pending.path, reminders.records.path})
        routes.add(RecordRoute::post(path, QStringLiteral("action"), QStringLiteral("images")),
                   [&s](const ApiRequest &request, const Account &caller) { return libraryMemberPictures(s, request, caller); });
    // Installing comes last, after the receipt, reminder and picture routes have all been
    // gathered.
    routes.install();
}

// The path repeats the one in libraryReminders() for the records, so the two must be changed
// together.
TESSA_SERVED_KIND(RecordKinds::libraryFeeDue,
                  {{Business::Library}, "/institute/get_library_view_reminder_mobile1", Form, {}, "reminders"});

}  // namespace tessa::backend
