#pragma once
#include "models/record_kind.h"

// What the member kinds of the different businesses (gym, library) share:
// the photo part, the edit form's photo row and its contact and address
// cards, the list calls and the words of a failed call. Each kind passes
// its own paths, limits and texts.
namespace MemberKinds {

// A call's words: its prefix before a time-out, a lost connection or an
// unreadable answer, and before the answer's own reason when it says no.
FailureTexts texts(const QString &sessionExpired, const QString &errorPrefix, const QString &refusedPrefix);

// A call that sends a file along (multipart).
CallShape upload(const char *path, qint64 timeoutMs);

// The member photo: kept and sent as `member_image`, fetched from
// `address` with the token.
RecordFile photo(const QString &address);

// A list of members: the account, then the search where the list has one;
// the answer's records under "members".
RecordCall listing(const char *path, qint64 timeoutMs, FailureTexts texts, bool searched);

// The edit form's photo row and width.
void editPhotoRow(RecordForm &form, const QString &hint);
// The edit form's personal, contact and address cards.
RecordSection personalSection(const RecordKind &kind, RecordField gender);
RecordSection contactSection(const RecordKind &kind);
RecordSection addressSection(const RecordKind &kind);

// The kind's three forms ("create", "edit", "complete") and its details.
using FormOf = RecordForm (*)(const RecordKind &);
void finish(RecordKind &kind, FormOf create, FormOf edit, FormOf complete, RecordDetails details);

} // namespace MemberKinds
