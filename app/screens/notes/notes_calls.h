#pragma once
#include "models/business_kind.h"
#include "net/api_errors.h"
#include "net/call.h"

#include <QJsonObject>
#include <functional>

// The note calls of each business kind, described once: saving a note with
// its file, the list and the soft delete, with their time limits and words.
namespace NotesCalls {

struct Calls
{
    // The save as sent without a file and with one (a multipart upload).
    CallShape save;
    CallShape saveWithFile;
    FailureTexts saveTexts;
    CallShape list;
    // The list's fields for the signed-in account.
    std::function<CallInput(const QString &userId, const QString &email)> listInput;
    QString listKey = QStringLiteral("notes");
    FailureTexts listTexts;
    CallShape remove;
    // The delete's fields for a note's id (a usable one: never 0).
    std::function<CallInput(qint64 noteId, const QString &userId, const QString &email)> removeInput;
    FailureTexts removeTexts;
};

const Calls &of(BusinessKind kind);

} // namespace NotesCalls
