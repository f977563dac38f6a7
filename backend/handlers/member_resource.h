#pragma once

#include "handlers/record_resource.h"

#include <QList>
#include <QPair>

namespace tessa::backend::MemberResources {

// A member photo kept in `folder` and served from `route`.
RecordFilePart photo(const QString &folder, const QString &route);

// The member resource every business shares: the keys its calls name and
// answer with, its texts; the kind's own paths, keys, file, list lines and
// required fields are filled in by the caller. Its bin is the business's
// deleted-records bin (deleted_data.h).
RecordResource members(const QString &kind, const QStringList &keys, const RecordFilePart &file);

// Completing a self-registration: the waiting record (named by
// `pre_member_id`) becomes a member of `memberKind` with the values the
// business sends, and leaves the waiting list.
struct Completion {
    QString waitingKind;
    QString memberKind;
    QStringList keys;       // the member's keys, copied from the waiting record
    QStringList sentKeys;   // the keys the completion sends
    bool trimmed = false;   // sent values without their outer blanks
    // Sent keys that must not be blank, each with its refusal, in order.
    QList<QPair<QString, QString>> required;
    // The member photo; a new one may come with the completion.
    RecordFilePart file;
    bool takesNewFile = false;
};
Reply complete(Services &s, const ApiRequest &request, const Account &caller, const Completion &completion);

}  // namespace tessa::backend::MemberResources
