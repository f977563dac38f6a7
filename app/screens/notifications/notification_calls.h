#pragma once
#include "net/call.h"

#include <QJsonObject>
#include <QList>

// The six calls of the notification feed: one address, the action named in
// the query, a 10 s limit each.
namespace NotificationCalls {

inline constexpr qint64 timeoutMs = 10000;

// "get_notifications" (form: user_id): the records of the answer's
// "notifications" (none when missing or null; anything but an array of
// objects cannot be read).
extern const Call<QList<QJsonObject>> load;
extern const CallShape markRead;    // JSON: id
extern const CallShape markAllRead; // form: user_id
extern const CallShape deleteOne;   // JSON: id
extern const CallShape deleteAll;   // JSON: user_id
extern const CallShape deleteRead;  // JSON: user_id

// The feed's words: the answer's "error" for refusals and 429s, "Server
// error: " and the code for other statuses, 403 no session loss, a 429 that
// is no JSON object unreadable; failures of the exchange as "Error: " and
// what went wrong.
FailureTexts texts();

} // namespace NotificationCalls
