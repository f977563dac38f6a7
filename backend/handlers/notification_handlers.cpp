// The notification feed: one call with six actions, each acting only on the
// signed-in account's own notifications (kept as records of kind
// "notification"; the bell's unread count reads the same records).

#include "store/record_kinds.h"
#include "handlers/served_kinds.h"
#include "handlers/services.h"
#include "handlers/record_resource.h"
#include "http/reply.h"
#include "http/router.h"
#include "store/account_store.h"
#include "store/record_store.h"

#include <QDateTime>
#include <QJsonArray>

#include <algorithm>

namespace tessa::backend {

namespace {

const QString kKind = QStringLiteral("notification");

bool isRead(const Record &record)
{
    // A missing flag, or one that is no boolean, reads as false, so such a notification counts as
    // unread.
    return record.data.value(QStringLiteral("is_read")).toBool();
}

// Newest first, as a feed reads.
QList<Record> feedOf(Services &s, qint64 ownerId)
{
    QList<Record> records = s.records.list(ownerId, kKind);
    stableSortRecords(records, [](const Record &a, const Record &b) {
        // The higher id goes first among notifications of the same millisecond, so the order does
        // not shift between calls.
        return a.createdAtMs != b.createdAtMs ? a.createdAtMs > b.createdAtMs : a.id > b.id;
    });
    return records;
}

// The id of mark_read and delete_notification; only a whole number counts.
std::optional<qint64> idOf(const ApiRequest &request)
{
    const std::optional<QString> text = request.param(QStringLiteral("id"));
    if (!text)
        return std::nullopt;
    bool ok = false;
    // Outer blanks are allowed: " 12 " gives 12. Text such as "12a", an empty value and a number
    // too large for 64 bits clear `ok`, and the callers answer them like a missing id. Zero and
    // negative numbers pass here and are left to the record lookup.
    const qint64 id = text->trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

Reply listNotifications(Services &s, const Account &caller)
{
    // Written straight from each notification's stored text; a title or a message that is no text reads "".
    static const QList<QByteArray> keys{"title", "message", "is_read"};
    // Works on raw JSON text, where only a string starts with a quote: a stored 5 is given as "".
    // The view does not own its bytes, so the text must live until the row is written.
    const auto textOr = [](const QByteArray &text) { return text.startsWith('"') ? QByteArrayView(text) : QByteArrayView("\"\""); };
    ListAnswer out(u"notifications");
    for (const Record &record : feedOf(s, caller.id)) {
        const QList<QByteArray> texts = record.data.valueTexts(keys);
        // The flag is compared as raw text and sent as a number: true gives 1, anything else or a
        // missing flag gives 0, in line with isRead().
        JsonRow()
            .add(u"id", record.id)
            .addJson(u"title", textOr(texts[0]))
            .addJson(u"message", textOr(texts[1]))
            .add(u"is_read", texts[2] == "true" ? 1 : 0)
            .add(u"created_at", RecordResources::isoUtc(record.createdAtMs))
            .takeInto(out.next());
    }
    return out.finish();
}

Reply markRead(Services &s, const ApiRequest &request, const Account &caller)
{
    const std::optional<qint64> id = idOf(request);
    if (!id)
        return Reply::failure(400, QStringLiteral("Notification id is required"));
    // Scoped to the caller: another account's id is simply not found.
    std::optional<Record> record = s.records.get(caller.id, *id);
    // Ids are looked up among all of the caller's records, so the kind is checked too; otherwise
    // the id of a note would be marked as read here.
    if (!record || record->kind != kKind)
        return Reply::failure(404, QStringLiteral("Notification not found"));
    // Starts from a copy of the whole data, so the title and the message go back with the changed
    // flag. Marking a read notification again succeeds and changes nothing.
    QJsonObject data = record->data;
    data.insert(QStringLiteral("is_read"), true);
    if (!s.records.update(caller.id, *id, data))
        return Reply::failure(500, QStringLiteral("Failed to mark notification as read"));
    return Reply::json({{"success", true}});
}

Reply deleteOne(Services &s, const ApiRequest &request, const Account &caller)
{
    const std::optional<qint64> id = idOf(request);
    if (!id)
        return Reply::failure(400, QStringLiteral("Notification id is required"));
    std::optional<Record> record = s.records.get(caller.id, *id);
    // The kind check matters most here: without it this call could remove a member or a note of
    // the same account for good, past its bin.
    if (!record || record->kind != kKind)
        return Reply::failure(404, QStringLiteral("Notification not found"));
    // No bin offers a notification back: it goes for good.
    if (!s.records.remove(caller.id, *id))
        return Reply::failure(500, QStringLiteral("Failed to delete notification"));
    return Reply::json({{"success", true}});
}

Reply markAllRead(Services &s, const Account &caller)
{
    for (const Record &record : s.records.list(caller.id, kKind)) {
        // Spares a write for those already read. A failed write ends the loop with the earlier
        // ones marked, and a repeated call skips those and goes on with the rest.
        if (isRead(record))
            continue;
        QJsonObject data = record.data;
        data.insert(QStringLiteral("is_read"), true);
        if (!s.records.update(caller.id, record.id, data))
            return Reply::failure(500, QStringLiteral("Failed to mark notifications as read"));
    }
    return Reply::json({{"success", true}});
}

// Every notification, or only the read ones.
Reply deleteMany(Services &s, const Account &caller, bool onlyRead)
{
    int removed = 0;
    for (const Record &record : s.records.list(caller.id, kKind)) {
        if (onlyRead && !isRead(record))
            continue;
        if (!s.records.remove(caller.id, record.id))
            return Reply::failure(500, QStringLiteral("Failed to delete notifications"));
        // Counted after the removal succeeded. With five notifications of which two are read,
        // delete_read answers 2 and delete_all 5; with nothing to delete the answer is still a
        // success, with 0.
        ++removed;
    }
    const QString message = onlyRead ? QStringLiteral("%1 read notification(s) deleted").arg(removed)
                                     : QStringLiteral("%1 notification(s) deleted").arg(removed);
    return Reply::json({{"success", true}, {"message", message}, {"deleted", removed}});
}

Reply notificationCall(Services &s, const ApiRequest &request, const Account &caller)
{
    // Read from the query string alone, unlike the id, which is read as a request parameter. The
    // reads-only test below looks in the same place, and the two must agree. A missing action ends
    // at the refusal for unknown ones.
    const QString action = request.query().queryItemValue(QStringLiteral("action"));
    if (action == QLatin1String("get_notifications"))
        return listNotifications(s, caller);
    if (action == QLatin1String("mark_read"))
        return markRead(s, request, caller);
    if (action == QLatin1String("mark_all_read"))
        return markAllRead(s, caller);
    if (action == QLatin1String("delete_notification"))
        return deleteOne(s, request, caller);
    if (action == QLatin1String("delete_all"))
        return deleteMany(s, caller, false);
    if (action == QLatin1String("delete_read"))
        return deleteMany(s, caller, true);
    return Reply::failure(400, QStringLiteral("Unknown action"));
}

}  // namespace

TESSA_ROUTES(registerNotificationRoutes)(Router &router, Services &s)
{
    router.addBusiness(HttpMethod::Post, QStringLiteral("/institute/notification_get"),
                       [&s](const ApiRequest &request, const Account &caller) {
                           return notificationCall(s, request, caller);
                       });
    // One path carries both reading and changing actions, so whether a call only reads is decided
    // for each request. Only the listing qualifies: the other five write or remove records. A new
    // action that only reads has to be named here as well.
    router.setReadsOnly(HttpMethod::Post, QStringLiteral("/institute/notification_get"), [](const ApiRequest &request) {
        return request.query().queryItemValue(QStringLiteral("action")) == QLatin1String("get_notifications");
    });
}

// The action is part of the path here because notificationCall() takes it from the query; as a
// form field it would not be seen.
TESSA_SERVED_KIND(RecordKinds::notification,
                   {ServedKinds::everyBusiness(), "/institute/notification_get?action=get_notifications",
                   Form, {}, "notifications"});

}  // namespace tessa::backend
