/*
 * Keeps the signed-in account's notifications in a list model and carries out the load, the
 * single-record actions and the bulk actions on them as coroutines. Each action sends its call
 * through m_calls and touches the model only once the answer says yes; the unread count is then
 * adjusted beside it and changed is emitted. An outcome marked dropped ends the coroutine at once,
 * before any member is used. The deletions first wait for the confirmer, while marking goes
 * straight to the call. Texts for the user leave through message, and failures of the exchange
 * itself also get a console line.
 */
#include "notification_feed.h"
#include "ui/lists/list_failure.h"

#include "core/json_read.h"
#include "notification_calls.h"
#include "services/auth_service.h"

#include <QDebug>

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
        // A message that is missing, null or not a text gives an empty QVariant and not an empty
        // text, so a reader can tell the two apart.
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
    // Replaces the base class's names instead of adding to them; UnreadRole and RecordRole have no
    // name here and are reached by number.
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
    // With no records the last row would be -1, an invalid index; otherwise one signal covers the
    // whole range.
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
    // Runs from the last row up, since a removal shifts only the rows after it. With rows 1 and 2
    // of four read, it removes 2, then 1, and row 0 is still where it was; going down would step
    // over the record that slides into a freed place.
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
    // A number outside the 64-bit range fails here too and gives 0.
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

// Not the opposite of isRead: a missing value, a null or a 2 is false in both. Such a record is
// not counted as unread and is also left in place by removeRead.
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

const QString kNoUser = QStringLiteral("User not authenticated");

// The feed's words, with this action's text for an answer that says no.
CallOptions feedQuiet(const char *refused = "")
{
    CallOptions o;
    o.showErrors = false;
    FailureTexts texts = NotificationCalls::texts();
    texts.refusedFallback = QString::fromLatin1(refused);
    o.texts = texts;
    return o;
}

CallOptions feedShown(const char *refused, QList<QWidget *> busy = {})
{
    CallOptions o = feedQuiet(refused);
    o.showErrors = true;
    o.busy = std::move(busy);
    return o;
}

// Failures of the exchange itself, which get a console line.
bool isExchangeFailure(const Failure &f)
{
    return f.unanswered() || f.kind == Failure::Kind::Unreadable;
}

} // namespace

// The screen owns the feed and the feed owns the model, both as QObject parents, so they go
// together. The calls are bound to the same screen.
NotificationFeed::NotificationFeed(QWidget *screen)
    : QObject(screen)
    , m_calls(screen, NotificationCalls::texts())
    , m_model(new NotificationListModel(this))
{
    m_calls.setErrorPresenter([this](const QString &text) { emit message(text, true); });
    // The message goes to the window, so it stays over the login page that
    // the root then shows as the only page.
    m_calls.setSessionLostHandler([this](const Failure &, const QJsonObject &) {
        // The loading flag is cleared here as well, since a load or bulk action whose outcome is
        // dropped returns without doing so.
        emit message(m_calls.texts().sessionExpired, true);
        setLoading(false);
    });
}

// Emits changed only when the flag turns. It starts as true, so the first load announces nothing
// until it ends.
void NotificationFeed::setLoading(bool loading)
{
    if (m_isLoading == loading)
        return;
    m_isLoading = loading;
    emit changed();
}

// Emits nothing, so each caller follows it with changed. The count never goes below 0.
void NotificationFeed::setUnread(int count)
{
    m_unreadCount = qMax(0, count);
}

QCoro::Task<> NotificationFeed::loadNotifications()
{
    setLoading(true);
    const std::optional<User> user = AuthService::getCurrentUser();
    if (!user) {
        m_loadFailed = true;
        setLoading(false);
        emit message(kNoUser, true);
        co_return;
    }
    const CallInput input{{QStringLiteral("user_id"), QString::number(user->id)}};
    const CallOptions options = feedQuiet("Failed to load notifications");
    const auto outcome = co_await m_calls.run(NotificationCalls::load, input, options);
    if (outcome.dropped)
        co_return;
    if (outcome) {
        QList<QJsonObject> records = *outcome.value;
        // Counted first, as the records are moved away on the next line.
        setUnread(NotificationListModel::unreadIn(records));
        m_model->reset(std::move(records));
        // Set directly instead of through setLoading, so that list, count and both flags are
        // announced by one changed.
        m_isLoading = false;
        m_loadFailed = false;
        emit changed();
        co_return;
    }
    m_loadFailed = true;
    QString failure = outcome.failure.message;
    // Empty when the exchange itself failed, which makes the error view point at the connection; a
    // refusal keeps the words it came with.
    m_loadFailure = isExchangeFailure(outcome.failure) ? QString() : failure;
    if (isExchangeFailure(outcome.failure)) {
        qWarning().noquote() << "Error loading notifications:" << outcome.failure.message;
        failure = outcome.failure.kind == Failure::Kind::Timeout ? QStringLiteral("Connection timeout. Please try again.")
                                                                 : QStringLiteral("Failed to load notifications");
    }
    // Comes after both failure fields are set, since the changed it emits makes the screen read
    // them.
    setLoading(false);
    // The records shown stay (the message says why); with none, the screen's error view stands with it.
    const auto say = [this](const QString &words) { emit message(words, true); };
    const ListFailure::Outcome out = ListFailure::decide(nullptr, failure, m_model->rowCount() > 0, say);
    if (!out.keepRows)
        say(out.errorView);
}

QCoro::Task<> NotificationFeed::markAsRead(qint64 id)
{
    const CallInput input{{QStringLiteral("id"), id}};
    const CallOptions options = feedQuiet();
    const auto outcome = co_await m_calls.run(NotificationCalls::markRead, input, options);
    if (outcome.dropped)
        co_return;
    if (outcome) {
        // The record with this id, wherever it is now; gone meanwhile: nothing to do.
        const int row = m_model->rowOf(id);
        // A record already read is left alone, so two taps on one card lower the count once: 5
        // goes to 4 with the first answer and stays there with the second.
        if (row < 0 || NotificationListModel::isRead(m_model->records().at(row)))
            co_return;
        m_model->setRead(row);
        setUnread(m_unreadCount - 1);
        emit changed();
        co_return;
    }
    // Marking one record read fails quietly, but for a 429.
    switch (outcome.failure.kind) {
    case Failure::Kind::RateLimited: emit message(outcome.failure.message, true); break;
    case Failure::Kind::Refused:
        qWarning().noquote() << "Failed to mark as read:"
                             << JsonRead::textForm(outcome.answer.value(QStringLiteral("error"))).value_or(QStringLiteral("null"));
        break;
    default:
        if (isExchangeFailure(outcome.failure))
            qWarning().noquote() << "Error marking as read:" << outcome.failure.message;
        break;
    }
}

QCoro::Task<bool> NotificationFeed::confirm(Confirm question)
{
    // Without a confirmer nothing can be confirmed, so no deletion runs.
    if (!m_confirm)
        co_return false;
    // Taken before the wait. Afterwards only this local and the answer are read, because the feed
    // may be gone by the time the question is answered.
    const CallRunner::Watch watch = m_calls.watch();
    const bool confirmed = co_await m_confirm(question);
    co_return watch && confirmed;
}

QCoro::Task<> NotificationFeed::deleteNotification(qint64 id)
{
    const bool confirmed = co_await confirm(Confirm::DeleteOne);
    if (!confirmed)
        co_return;
    const CallInput input{{QStringLiteral("id"), id}};
    const CallOptions options = feedShown("Failed to delete notification");
    const auto outcome = co_await m_calls.run(NotificationCalls::deleteOne, input, options);
    if (outcome.dropped)
        co_return;
    if (!outcome) {
        if (isExchangeFailure(outcome.failure))
            qWarning().noquote() << "Error deleting notification:" << outcome.failure.message;
        co_return;
    }
    if (const int row = m_model->rowOf(id); row >= 0) {
        // Read before removeAt, as the record is gone afterwards. If the record left the list
        // meanwhile, nothing changes here, but the user is still told that it was deleted.
        const bool wasUnread = NotificationListModel::isUnread(m_model->records().at(row));
        m_model->removeAt(row);
        if (wasUnread)
            setUnread(m_unreadCount - 1);
        emit changed();
    }
    emit message(QStringLiteral("Notification deleted"), false);
}

QCoro::Task<> NotificationFeed::markAllAsRead()
{
    // Nothing to mark: no call and no message. The deletions have no such test.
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
    const bool confirmed = co_await confirm(question);
    if (confirmed)
        co_await runBulk(bulk);
}

QCoro::Task<> NotificationFeed::runBulk(Bulk bulk)
{
    struct Words { const CallShape *call; const char *success; const char *failure; const char *console; };
    // Looked up by the enum's number, so the rows must keep the order of Bulk: DeleteRead is 2 and
    // takes the third.
    static const Words words[] = {
        {&NotificationCalls::markAllRead, "All notifications marked as read", "Failed to mark notifications as read", "Error marking all as read:"},
        {&NotificationCalls::deleteAll, "All notifications deleted", "Failed to delete notifications", "Error deleting notifications:"},
        {&NotificationCalls::deleteRead, "All read notifications deleted", "Failed to delete notifications", "Error deleting read notifications:"},
    };
    const Words &w = words[int(bulk)];

    // Turns the screen to its loading page; when the flag falls again at the end, the list comes
    // back and its cards enter anew.
    setLoading(true);
    const std::optional<User> user = AuthService::getCurrentUser();
    if (!user) {
        emit message(kNoUser, true);
        setLoading(false);
        co_return;
    }
    // Marking all read sends the id as form text, the deletions as a JSON number.
    const QJsonValue userId = bulk == Bulk::MarkAll ? QJsonValue(QString::number(user->id)) : QJsonValue(user->id);
    const CallInput input{{QStringLiteral("user_id"), userId}};
    const CallOptions options = feedShown(w.failure, m_bulkControls);
    const auto outcome = co_await m_calls.run(*w.call, input, options);
    if (outcome.dropped)
        co_return;
    if (outcome) {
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
        // Sent while the loading flag is still set, so the screen stays on its loading page; the
        // setLoading at the end brings the list or the empty page.
        emit changed();
        // A deletion shows the answer's own message when it has one; marking all read uses the
        // fixed words.
        const std::optional<QString> text = bulk == Bulk::MarkAll
                                                ? std::nullopt
                                                : JsonRead::textForm(outcome.value->value(QStringLiteral("message")));
        emit message(text.value_or(QString::fromLatin1(w.success)), false);
    } else if (isExchangeFailure(outcome.failure)) {
        qWarning().noquote() << w.console << outcome.failure.message;
    }
    setLoading(false);
}

#include "moc_notification_feed.cpp"
