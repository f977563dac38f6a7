#include "notification_feed.h"

#include "core/json_read.h"
#include "net/api_client.h"
#include "services/auth_service.h"

#include <QDebug>
#include <QJsonArray>
#include <QPointer>

// ---------------------------------------------------------------------------
// The list model

QVariant NotificationListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_records.size())
        return {};
    const QJsonObject &record = m_records.at(index.row());
    switch (role) {
    case IdRole: return idOf(record);
    case Qt::DisplayRole:
    case MessageRole: {
        const QJsonValue message = record.value(QStringLiteral("message"));
        return message.isString() ? message.toString() : QVariant();
    }
    case CreatedAtRole: {
        const QJsonValue stamp = record.value(QStringLiteral("created_at"));
        return stamp.isString() ? stamp.toString() : QVariant();
    }
    case ReadRole: return isRead(record);
    case UnreadRole: return isUnread(record);
    case RecordRole: return record;
    default: return {};
    }
}

QHash<int, QByteArray> NotificationListModel::roleNames() const
{
    return {{IdRole, "id"}, {MessageRole, "message"}, {CreatedAtRole, "createdAt"}, {ReadRole, "read"}};
}

void NotificationListModel::reset(QList<QJsonObject> records)
{
    beginResetModel();
    m_records = std::move(records);
    endResetModel();
}

int NotificationListModel::rowOf(qint64 id) const
{
    for (int row = 0; row < m_records.size(); ++row)
        if (idOf(m_records.at(row)) == id)
            return row;
    return -1;
}

void NotificationListModel::setRead(int row)
{
    if (row < 0 || row >= m_records.size())
        return;
    m_records[row].insert(QStringLiteral("is_read"), true);
    emit dataChanged(index(row), index(row));
}

void NotificationListModel::setAllRead()
{
    for (QJsonObject &record : m_records)
        record.insert(QStringLiteral("is_read"), true);
    if (!m_records.isEmpty())
        emit dataChanged(index(0), index(int(m_records.size()) - 1));
}

void NotificationListModel::removeAt(int row)
{
    if (row < 0 || row >= m_records.size())
        return;
    beginRemoveRows({}, row, row);
    m_records.removeAt(row);
    endRemoveRows();
}

void NotificationListModel::removeRead()
{
    for (int row = int(m_records.size()) - 1; row >= 0; --row)
        if (isRead(m_records.at(row)))
            removeAt(row);
}

qint64 NotificationListModel::idOf(const QJsonObject &record)
{
    // The text form read as an integer: 42 and "42" give 42; 42.5, "x" or
    // nothing give 0.
    const std::optional<QString> text = JsonRead::textForm(record.value(QStringLiteral("id")));
    if (!text)
        return 0;
    bool ok = false;
    const qint64 id = text->toLongLong(&ok);
    return ok ? id : 0;
}

// Only the numbers 0 and 1 and the booleans count; the texts "0" and "1" are
// neither read nor unread.
bool NotificationListModel::isRead(const QJsonObject &record)
{
    const QJsonValue v = record.value(QStringLiteral("is_read"));
    return (v.isBool() && v.toBool()) || (v.isDouble() && v.toDouble() == 1.0);
}

bool NotificationListModel::isUnread(const QJsonObject &record)
{
    const QJsonValue v = record.value(QStringLiteral("is_read"));
    return (v.isBool() && !v.toBool()) || (v.isDouble() && v.toDouble() == 0.0);
}

int NotificationListModel::unreadIn(const QList<QJsonObject> &records)
{
    int count = 0;
    for (const QJsonObject &record : records)
        count += isUnread(record) ? 1 : 0;
    return count;
}

// ---------------------------------------------------------------------------
// The feed

namespace {

const QString kPath = QStringLiteral("/institute/notification_get");
const QString kNoUser = QStringLiteral("User not authenticated");
const QString kSessionExpired = QStringLiteral("Session expired. Please login again.");
const QString kTooMany = QStringLiteral("Too many requests. Please try again later.");

ApiRequest call(const QString &action)
{
    ApiRequest request = ApiRequest::post(kPath);
    request.query.addQueryItem(QStringLiteral("action"), action);
    request.timeoutMs = NotificationFeed::timeoutMs;
    return request;
}

ApiRequest formCall(const QString &action, qint64 userId)
{
    ApiRequest request = call(action);
    request.withForm({{QStringLiteral("user_id"), QString::number(userId)}});
    return request;
}

ApiRequest jsonCall(const QString &action, const QString &key, qint64 value)
{
    ApiRequest request = call(action);
    request.withJson(QJsonObject{{key, value}});
    return request;
}

} // namespace

struct NotificationFeed::Outcome
{
    enum class Kind { NotSent, SessionLost, Success, Refused, RateLimited, Status, Timeout, Failure };
    Kind kind = Kind::Failure;
    QJsonObject answer;
    std::optional<QString> error; // the answer's "error" text
    int status = 0;
    QString description; // of a failure
};

NotificationFeed::NotificationFeed(QObject *parent)
    : QObject(parent)
    , m_model(new NotificationListModel(this))
{
}

void NotificationFeed::setLoading(bool loading)
{
    if (m_isLoading == loading)
        return;
    m_isLoading = loading;
    emit changed();
}

void NotificationFeed::setUnread(int count)
{
    m_unreadCount = qMax(0, count);
}

QCoro::Task<NotificationFeed::Outcome> NotificationFeed::judge(const ApiResult &result)
{
    Outcome o;
    switch (result.error) {
    case ApiResult::Error::NoSession: o.kind = Outcome::Kind::NotSent; co_return o;
    case ApiResult::Error::Timeout: o.kind = Outcome::Kind::Timeout; o.description = QStringLiteral("the request timed out"); co_return o;
    case ApiResult::Error::Network: o.kind = Outcome::Kind::Failure; o.description = result.errorText; co_return o;
    case ApiResult::Error::None: break;
    }
    o.status = result.status;
    if (result.status == 401) {
        o.kind = Outcome::Kind::SessionLost;
        co_return o;
    }
    if (result.status != 200 && result.status != 429) {
        o.kind = Outcome::Kind::Status;
        co_return o;
    }
    const std::optional<QJsonObject> object = result.object();
    if (!object) {
        o.kind = Outcome::Kind::Failure;
        o.description = result.jsonError();
        if (o.description.isEmpty())
            o.description = QStringLiteral("the answer is not a JSON object");
        co_return o;
    }
    o.answer = *object;
    o.error = JsonRead::textForm(object->value(QStringLiteral("error")));
    if (result.status == 429)
        o.kind = Outcome::Kind::RateLimited;
    else
        o.kind = JsonRead::isTrue(object->value(QStringLiteral("success"))) ? Outcome::Kind::Success : Outcome::Kind::Refused;
    co_return o;
}

namespace {
// 401: the session is over. The message goes to the window, so it stays over
// the login page that the root then shows as the only page.
QCoro::Task<> endSession(QPointer<NotificationFeed> feed)
{
    if (feed)
        emit feed->message(kSessionExpired, true);
    co_await AuthService::loseSession();
}
} // namespace

QCoro::Task<> NotificationFeed::loadNotifications()
{
    QPointer<NotificationFeed> self(this);
    setLoading(true);
    const std::optional<User> user = AuthService::getCurrentUser();
    if (!user) {
        setLoading(false);
        emit message(kNoUser, true);
        co_return;
    }
    const ApiResult result = co_await Api::send(formCall(QStringLiteral("get_notifications"), user->id));
    const Outcome o = co_await judge(result);
    if (o.kind == Outcome::Kind::SessionLost) {
        co_await endSession(self);
        if (self)
            setLoading(false);
        co_return;
    }
    if (!self)
        co_return;
    QString failure;
    switch (o.kind) {
    case Outcome::Kind::Success: {
        const QJsonValue list = o.answer.value(QStringLiteral("notifications"));
        QList<QJsonObject> records;
        bool wellFormed = list.isUndefined() || list.isNull() || list.isArray();
        for (const QJsonValue &item : list.toArray()) {
            wellFormed = wellFormed && item.isObject();
            records.append(item.toObject());
        }
        if (!wellFormed) {
            qWarning().noquote() << "Error loading notifications: unexpected answer shape";
            failure = QStringLiteral("Failed to load notifications");
            break;
        }
        setUnread(NotificationListModel::unreadIn(records));
        m_model->reset(std::move(records));
        m_isLoading = false;
        emit changed();
        co_return;
    }
    case Outcome::Kind::Refused: failure = o.error.value_or(QStringLiteral("Failed to load notifications")); break;
    case Outcome::Kind::RateLimited: failure = o.error.value_or(kTooMany); break;
    case Outcome::Kind::Status: failure = QStringLiteral("Server error: %1").arg(o.status); break;
    case Outcome::Kind::Timeout:
        qWarning().noquote() << "Error loading notifications:" << o.description;
        failure = QStringLiteral("Connection timeout. Please try again.");
        break;
    case Outcome::Kind::Failure:
        qWarning().noquote() << "Error loading notifications:" << o.description;
        failure = QStringLiteral("Failed to load notifications");
        break;
    case Outcome::Kind::NotSent:
    case Outcome::Kind::SessionLost: break;
    }
    setLoading(false);
    if (!failure.isEmpty())
        emit message(failure, true);
}

QCoro::Task<> NotificationFeed::markAsRead(qint64 id)
{
    QPointer<NotificationFeed> self(this);
    const ApiResult result = co_await Api::send(jsonCall(QStringLiteral("mark_read"), QStringLiteral("id"), id));
    const Outcome o = co_await judge(result);
    if (o.kind == Outcome::Kind::SessionLost) {
        co_await endSession(self);
        co_return;
    }
    if (!self)
        co_return;
    switch (o.kind) {
    case Outcome::Kind::Success: {
        // The record with this id, wherever it is now; gone meanwhile: nothing to do.
        const int row = m_model->rowOf(id);
        if (row < 0 || NotificationListModel::isRead(m_model->records().at(row)))
            break;
        m_model->setRead(row);
        setUnread(m_unreadCount - 1);
        emit changed();
        break;
    }
    case Outcome::Kind::Refused:
        qWarning().noquote() << "Failed to mark as read:" << o.error.value_or(QStringLiteral("null"));
        break;
    case Outcome::Kind::RateLimited: emit message(o.error.value_or(kTooMany), true); break;
    case Outcome::Kind::Timeout:
    case Outcome::Kind::Failure: qWarning().noquote() << "Error marking as read:" << o.description; break;
    default: break;
    }
}

QCoro::Task<> NotificationFeed::deleteNotification(qint64 id)
{
    QPointer<NotificationFeed> self(this);
    if (!m_confirm)
        co_return;
    const bool confirmed = co_await m_confirm(Confirm::DeleteOne);
    if (!self || !confirmed)
        co_return;
    const ApiResult result = co_await Api::send(jsonCall(QStringLiteral("delete_notification"), QStringLiteral("id"), id));
    const Outcome o = co_await judge(result);
    if (o.kind == Outcome::Kind::SessionLost) {
        co_await endSession(self);
        co_return;
    }
    if (!self)
        co_return;
    switch (o.kind) {
    case Outcome::Kind::Success: {
        if (const int row = m_model->rowOf(id); row >= 0) {
            const bool wasUnread = NotificationListModel::isUnread(m_model->records().at(row));
            m_model->removeAt(row);
            if (wasUnread)
                setUnread(m_unreadCount - 1);
            emit changed();
        }
        emit message(QStringLiteral("Notification deleted"), false);
        break;
    }
    case Outcome::Kind::Refused: emit message(o.error.value_or(QStringLiteral("Failed to delete notification")), true); break;
    case Outcome::Kind::RateLimited: emit message(o.error.value_or(kTooMany), true); break;
    case Outcome::Kind::Status: emit message(QStringLiteral("Server error: %1").arg(o.status), true); break;
    case Outcome::Kind::Timeout:
    case Outcome::Kind::Failure:
        qWarning().noquote() << "Error deleting notification:" << o.description;
        emit message(QStringLiteral("Error: ") + o.description, true);
        break;
    default: break;
    }
}

QCoro::Task<> NotificationFeed::markAllAsRead()
{
    if (m_model->rowCount() == 0)
        co_return;
    co_await runBulk(Bulk::MarkAll);
}

QCoro::Task<> NotificationFeed::deleteAllNotifications()
{
    co_await confirmThenRun(Confirm::DeleteAll, Bulk::DeleteAll);
}

QCoro::Task<> NotificationFeed::deleteAllReadNotifications()
{
    co_await confirmThenRun(Confirm::DeleteRead, Bulk::DeleteRead);
}

QCoro::Task<> NotificationFeed::confirmThenRun(Confirm question, Bulk bulk)
{
    QPointer<NotificationFeed> self(this);
    if (!m_confirm)
        co_return;
    const bool confirmed = co_await m_confirm(question);
    if (!self || !confirmed)
        co_return;
    co_await runBulk(bulk);
}

QCoro::Task<> NotificationFeed::runBulk(Bulk bulk)
{
    QPointer<NotificationFeed> self(this);
    struct Words { const char *action; const char *success; const char *failure; const char *console; };
    static const Words words[] = {
        {"mark_all_read", "All notifications marked as read", "Failed to mark notifications as read", "Error marking all as read:"},
        {"delete_all", "All notifications deleted", "Failed to delete notifications", "Error deleting notifications:"},
        {"delete_read", "All read notifications deleted", "Failed to delete notifications", "Error deleting read notifications:"},
    };
    const Words &w = words[int(bulk)];

    setLoading(true);
    const std::optional<User> user = AuthService::getCurrentUser();
    if (!user) {
        emit message(kNoUser, true);
        setLoading(false);
        co_return;
    }
    const QString action = QString::fromLatin1(w.action);
    const ApiRequest request = bulk == Bulk::MarkAll ? formCall(action, user->id)
                                                     : jsonCall(action, QStringLiteral("user_id"), user->id);
    const ApiResult result = co_await Api::send(request);
    const Outcome o = co_await judge(result);
    if (o.kind == Outcome::Kind::SessionLost) {
        co_await endSession(self);
        if (self)
            setLoading(false);
        co_return;
    }
    if (!self)
        co_return;
    switch (o.kind) {
    case Outcome::Kind::Success: {
        if (bulk == Bulk::MarkAll) {
            m_model->setAllRead();
            setUnread(0);
        } else if (bulk == Bulk::DeleteAll) {
            m_model->reset({});
            setUnread(0);
        } else {
            m_model->removeRead();
            setUnread(NotificationListModel::unreadIn(m_model->records()));
        }
        emit changed();
        const std::optional<QString> text = bulk == Bulk::MarkAll
                                                ? std::nullopt
                                                : JsonRead::textForm(o.answer.value(QStringLiteral("message")));
        emit message(text.value_or(QString::fromLatin1(w.success)), false);
        break;
    }
    case Outcome::Kind::Refused: emit message(o.error.value_or(QString::fromLatin1(w.failure)), true); break;
    case Outcome::Kind::RateLimited: emit message(o.error.value_or(kTooMany), true); break;
    case Outcome::Kind::Status: emit message(QStringLiteral("Server error: %1").arg(o.status), true); break;
    case Outcome::Kind::Timeout:
    case Outcome::Kind::Failure:
        qWarning().noquote() << w.console << o.description;
        emit message(QStringLiteral("Error: ") + o.description, true);
        break;
    default: break;
    }
    setLoading(false);
}

#include "moc_notification_feed.cpp"
