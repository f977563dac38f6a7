/*
 * Builds the photo and record settings that the member kinds start from, and turns a waiting
 * self-registration into a member. The settings are plain values: a caller takes them, fills in
 * its own paths and required fields, and registers the result. A completion reads the waiting
 * record, lays the sent values over it, and removes it only once the member is inserted.
 */
#include "handlers/member_resource.h"

namespace tessa::backend::MemberResources {

RecordFilePart photo(const QString &folder, const QString &route)
{
    RecordFilePart file;
    file.key = QStringLiteral("member_image");
    file.part = QStringLiteral("member_image");
    file.folder = folder;
    file.route = route;
    return file;
}

RecordResource members(const QString &kind, const QStringList &keys, const RecordFilePart &file)
{
    RecordResource r;
    r.kind = kind;
    r.keys = keys;
    r.file = file;
    r.idParam = QStringLiteral("member_id");
    r.createdIdKey = QStringLiteral("member_id");
    r.listKey = QStringLiteral("members");
    r.recordKey = QStringLiteral("member");
    r.searchParam = QStringLiteral("search");
    r.searchKeys = {QStringLiteral("member_name")};
    r.wordFor(QStringLiteral("Member"));
    return r;
}

Reply complete(Services &s, const ApiRequest &request, const Account &caller, const Completion &completion)
{
    const RecordResources::Found found =
        RecordResources::ownRecord(s, request, caller, QStringLiteral("pre_member_id"), completion.waitingKind,
                                   QStringLiteral("Pre-registered member not found"));
    if (!found.record)
        return found.refusal;
    const Record &waiting = *found.record;
    const auto sent = [&](const QString &key) {
        const QString value = request.param(key).value_or(QString());
        return completion.trimmed ? value.trimmed() : value;
    };
    // The first empty value in the list's order answers, before a file is stored, so a refusal
    // here leaves nothing to undo.
    for (const auto &[key, refusal] : completion.required)
        if (sent(key).isEmpty())
            return Reply::json({{"success", false}, {"error", refusal}});

    const RecordFilePart &file = completion.file;
    QJsonObject data;
    // Each key is written, with "" where the registration has no text for it.
    for (const QString &key : completion.keys)
        data.insert(key, waiting.data.value(key).toString());
    // Runs after the copy, so a sent key replaces the registration's value; one that is neither
    // required nor sent ends up empty.
    for (const QString &key : completion.sentKeys)
        data.insert(key, sent(key));
    // The photo is carried over by its own key; a newly stored file replaces the name below.
    data.insert(file.key, waiting.data.value(file.key).toString());
    QString newFile;
    if (completion.takesNewFile) {
        auto stored = RecordResources::storeFile(s, file, request);
        if (auto *refusal = std::get_if<Reply>(&stored))
            return *refusal;
        newFile = std::get<QString>(stored);
        if (!newFile.isEmpty())
            data.insert(file.key, newFile);
    }
    const std::optional<qint64> memberId = s.records.insert(caller.id, completion.memberKind, data);
    // The waiting record became the member: nothing is left to restore.
    if (!memberId || !s.records.remove(caller.id, waiting.id)) {
        // Given the new file's name only: the photo the registration came with is left alone.
        RecordResources::removeFile(s, file, newFile);
        return Reply::failure(500, QStringLiteral("Failed to add member"));
    }
    return Reply::json({{"success", true}, {"member_id", *memberId}, {"message", "Member added"}});
}

}  // namespace tessa::backend::MemberResources
