// The calls of a gym's members: adding, listing, details, updating, soft
// deletion, the self-registered members waiting for completion, and the
// members' photos (protected: served only to the owning account).

#include "handlers/services.h"
#include "http/router.h"
#include "security/secrets.h"
#include "store/record_store.h"
#include "store/session_store.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTimeZone>

#include <variant>

namespace tessa::backend {

namespace {

const QString kMember = QStringLiteral("gym_member");
const QString kPreMember = QStringLiteral("gym_pre_member");
constexpr qint64 kMaxPhotoBytes = 5 * 1024 * 1024;

// The member's own keys, in the order the client sends them.
const QStringList &memberKeys()
{
    static const QStringList keys{
        "member_name", "father_name", "date_of_birth", "gender", "email", "phone", "emergency_contact",
        "address_line1", "address_line2", "landmark", "city", "pincode", "trainer_name", "workout_time",
        "joining_date", "membership_type", "reminder_days", "membership_fee", "health_notes"};
    return keys;
}

// Names the server made for photos; anything else is refused unread.
const QRegularExpression &photoName()
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9a-f]{32}\\.(jpg|png)$"));
    return pattern;
}

QString photoDir(const Services &s)
{
    return s.uploadsDir + QStringLiteral("/gym_members");
}

std::optional<const char *> photoExtension(const QByteArray &data)
{
    if (data.startsWith("\xFF\xD8\xFF"))
        return "jpg";
    if (data.startsWith("\x89PNG\r\n\x1A\n"))
        return "png";
    return std::nullopt;
}

// Stores an uploaded photo under a new name; the name, or an error reply.
std::variant<QString, Reply> storePhoto(const Services &s, const FormPart &part)
{
    if (part.data.size() > kMaxPhotoBytes)
        return Reply::failure(413, QStringLiteral("Photo too large. Maximum 5MB allowed"));
    const auto extension = photoExtension(part.data);
    if (!extension)
        return Reply::failure(400, QStringLiteral("Only JPG or PNG photos are accepted"));
    const QString dir = photoDir(s);
    if (!QDir().mkpath(dir))
        return Reply::failure(500, QStringLiteral("Failed to store the photo"));
    const QString name = QString::fromLatin1(secrets::randomBytes(16).toHex()) + QLatin1Char('.')
                         + QLatin1String(*extension);
    QSaveFile file(dir + QLatin1Char('/') + name);
    if (!file.open(QIODevice::WriteOnly) || file.write(part.data) != part.data.size() || !file.commit())
        return Reply::failure(500, QStringLiteral("Failed to store the photo"));
    return name;
}

void removePhoto(const Services &s, const QString &name)
{
    if (photoName().match(name).hasMatch())
        QFile::remove(photoDir(s) + QLatin1Char('/') + name);
}

std::optional<qint64> idParam(const ApiRequest &request, const QString &key)
{
    bool ok = false;
    const qint64 id = request.param(key).value_or(QString()).trimmed().toLongLong(&ok);
    if (!ok || id <= 0)
        return std::nullopt;
    return id;
}

QString createdAt(const Record &record)
{
    return QDateTime::fromMSecsSinceEpoch(record.createdAtMs, Qt::UTC).toString(Qt::ISODate);
}

QJsonObject fullMember(const Record &record)
{
    QJsonObject member = record.data;
    member.insert("id", record.id);
    member.insert("created_at", createdAt(record));
    if (!member.contains("member_image"))
        member.insert("member_image", QString());
    return member;
}

QJsonObject summary(const Record &record)
{
    QJsonObject member{{"id", record.id}};
    for (const char *key : {"member_name", "father_name", "trainer_name", "workout_time", "member_image", "gender"})
        member.insert(key, record.data.value(key).toString());
    return member;
}

// The caller's own record of the kind named by the id parameter; otherwise
// 400 without an id and 404 for another kind or another account's record.
struct Found {
    std::optional<Record> record;
    Reply refusal;
};
Found ownRecord(Services &s, const ApiRequest &request, const Account &caller, const QString &param, const QString &kind,
                const QString &missing)
{
    const auto id = idParam(request, param);
    if (!id)
        return {std::nullopt, Reply::failure(400, param + QStringLiteral(" is required"))};
    std::optional<Record> record = s.records.get(caller.id, *id);
    if (!record || record->kind != kind)
        return {std::nullopt, Reply::failure(404, missing)};
    return {std::move(record), Reply()};
}

Reply submitMember(Services &s, const ApiRequest &request, const Account &caller)
{
    QJsonObject data;
    for (const QString &key : memberKeys())
        data.insert(key, request.param(key).value_or(QString()));
    for (const char *key : {"member_name", "phone", "city"})
        if (data.value(key).toString().trimmed().isEmpty())
            return Reply::json({{"success", false}, {"error", "Member Name, City, and Phone are required fields."}});
    data.insert("member_image", QString());
    if (const FormPart *part = request.file(QStringLiteral("member_image"))) {
        auto stored = storePhoto(s, *part);
        if (auto *refusal = std::get_if<Reply>(&stored))
            return *refusal;
        data.insert("member_image", std::get<QString>(stored));
    }
    const std::optional<qint64> id = s.records.insert(caller.id, kMember, data);
    if (!id) {
        removePhoto(s, data.value("member_image").toString());
        return Reply::failure(500, QStringLiteral("Failed to add member"));
    }
    return Reply::json({{"success", true}, {"member_id", *id}, {"message", "Member added successfully"}});
}

Reply listMembers(Services &s, const ApiRequest &request, const Account &caller)
{
    const QString search = request.param(QStringLiteral("search")).value_or(QString()).trimmed();
    QJsonArray members;
    for (const Record &record : s.records.list(caller.id, kMember)) {
        if (!search.isEmpty()
            && !record.data.value("member_name").toString().contains(search, Qt::CaseInsensitive))
            continue;
        members.append(summary(record));
    }
    return Reply::json({{"success", true}, {"members", members}});
}

Reply memberDetails(Services &s, const ApiRequest &request, const Account &caller)
{
    const Found found = ownRecord(s, request, caller, QStringLiteral("member_id"), kMember, QStringLiteral("Member not found"));
    if (!found.record)
        return found.refusal;
    const std::optional<Record> &record = found.record;
    return Reply::json({{"success", true}, {"member", fullMember(*record)}});
}

Reply updateMember(Services &s, const ApiRequest &request, const Account &caller)
{
    const Found found = ownRecord(s, request, caller, QStringLiteral("member_id"), kMember, QStringLiteral("Member not found"));
    if (!found.record)
        return found.refusal;
    const std::optional<Record> &record = found.record;
    for (const char *key : {"member_name", "phone", "city"})
        if (request.param(key).value_or(QString()).trimmed().isEmpty())
            return Reply::json({{"success", false}, {"error", "Member Name, City and Phone are required"}});

    QJsonObject data = record->data;
    QJsonArray changes;
    for (const QString &key : memberKeys()) {
        const std::optional<QString> value = request.param(key);
        if (!value)
            continue;  // a key not sent keeps its stored value
        if (data.value(key).toString() != *value)
            changes.append(key);
        data.insert(key, *value);
    }
    const QString oldPhoto = data.value("member_image").toString();
    QString newPhoto;
    if (const FormPart *part = request.file(QStringLiteral("member_image"))) {
        auto stored = storePhoto(s, *part);
        if (auto *refusal = std::get_if<Reply>(&stored))
            return *refusal;
        newPhoto = std::get<QString>(stored);
        data.insert("member_image", newPhoto);
        changes.append(QStringLiteral("member_image"));
    }
    if (!s.records.update(caller.id, record->id, data)) {
        removePhoto(s, newPhoto);
        return Reply::failure(500, QStringLiteral("Failed to update member"));
    }
    if (!newPhoto.isEmpty())
        removePhoto(s, oldPhoto);
    return Reply::json({{"success", true}, {"changes", changes}, {"message", "Member updated"}});
}

Reply deleteMember(Services &s, const ApiRequest &request, const Account &caller)
{
    const Found found = ownRecord(s, request, caller, QStringLiteral("member_id"), kMember, QStringLiteral("Member not found"));
    if (!found.record)
        return found.refusal;
    const std::optional<Record> &record = found.record;
    if (!s.records.softDelete(caller.id, record->id))
        return Reply::failure(500, QStringLiteral("Failed to delete member"));
    // The photo stays: the member can be restored for 30 days.
    return Reply::json({{"success", true}, {"message", "Member moved to Deleted Data"}});
}

// The list of self-registrations, or (with `submit_member`) the completion of
// one, which moves it into the member list.
Reply selfRegistered(Services &s, const ApiRequest &request, const Account &caller)
{
    if (request.param(QStringLiteral("submit_member")).value_or(QString()) != QLatin1String("true")) {
        QJsonArray members;
        for (const Record &record : s.records.list(caller.id, kPreMember))
            members.append(fullMember(record));
        return Reply::json({{"success", true}, {"members", members}});
    }

    const Found found = ownRecord(s, request, caller, QStringLiteral("pre_member_id"), kPreMember,
                                  QStringLiteral("Pre-registered member not found"));
    if (!found.record)
        return found.refusal;
    const std::optional<Record> &pre = found.record;

    QJsonObject data;
    for (const QString &key : memberKeys())
        data.insert(key, pre->data.value(key).toString());
    for (const char *key : {"trainer_name", "workout_time", "joining_date", "membership_type", "reminder_days",
                            "membership_fee"})
        data.insert(key, request.param(key).value_or(QString()));
    if (data.value("joining_date").toString().isEmpty())
        return Reply::json({{"success", false}, {"error", "Joining date is required"}});
    data.insert("member_image", pre->data.value("member_image").toString());
    QString newPhoto;
    if (const FormPart *part = request.file(QStringLiteral("member_image"))) {
        auto stored = storePhoto(s, *part);
        if (auto *refusal = std::get_if<Reply>(&stored))
            return *refusal;
        newPhoto = std::get<QString>(stored);
        data.insert("member_image", newPhoto);
    }
    const std::optional<qint64> memberId = s.records.insert(caller.id, kMember, data);
    if (!memberId || !s.records.softDelete(caller.id, pre->id)) {
        removePhoto(s, newPhoto);
        return Reply::failure(500, QStringLiteral("Failed to add member"));
    }
    return Reply::json({{"success", true}, {"member_id", *memberId}, {"message", "Member added"}});
}

// Only with the owner's token: a photo name alone opens nothing.
Reply servePhoto(Services &s, const ApiRequest &request, const QString &name)
{
    const SessionStore::Lookup session = s.sessions.find(request.bearerToken());
    if (session.state != SessionStore::State::Valid)
        return Reply::failure(401, QStringLiteral("Session expired"));
    if (!photoName().match(name).hasMatch())
        return Reply::failure(404, QStringLiteral("Not found"));
    bool owned = false;
    for (const QString &kind : {kMember, kPreMember}) {
        for (const Record &record : s.records.list(session.accountId, kind, RecordStore::Which::All))
            if (record.data.value("member_image").toString() == name) {
                owned = true;
                break;
            }
        if (owned)
            break;
    }
    if (!owned)
        return Reply::failure(404, QStringLiteral("Not found"));
    QFile file(photoDir(s) + QLatin1Char('/') + name);
    if (!file.open(QIODevice::ReadOnly))
        return Reply::failure(404, QStringLiteral("Not found"));
    Reply reply;
    reply.body = file.readAll();
    reply.contentType = name.endsWith(QLatin1String(".png")) ? QByteArray("image/png") : QByteArray("image/jpeg");
    reply.headers.append(qMakePair(QByteArray("X-Content-Type-Options"), QByteArray("nosniff")));
    reply.headers.append(qMakePair(QByteArray("Cache-Control"), QByteArray("private, no-store")));
    return reply;
}

}  // namespace

void registerMemberRoutes(Router &router, Services &s)
{
    const auto add = [&](const char *path, Reply (*handler)(Services &, const ApiRequest &, const Account &)) {
        router.addBusiness(HttpMethod::Post, QString::fromLatin1(path),
                           [&s, handler](const ApiRequest &request, const Account &caller) {
                               return handler(s, request, caller);
                           });
    };
    add("/institute/submit_member1", submitMember);
    add("/institute/get_members1", listMembers);
    add("/institute/get_member_details1", memberDetails);
    add("/institute/update_member1", updateMember);
    add("/institute/delete_member_api1", deleteMember);
    add("/institute/gymself_mobile1", selfRegistered);
    router.addPublicFolder(HttpMethod::Get, QStringLiteral("/institute/gymmember_image/"),
                           [&s](const ApiRequest &request, const QString &name) {
                               return servePhoto(s, request, name);
                           });
}

}  // namespace tessa::backend
