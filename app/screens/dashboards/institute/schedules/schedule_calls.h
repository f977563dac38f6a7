#pragma once
#include "net/call.h"
#include "schedule_format.h"

// The schedule calls: a day's slots, a new day's slots, one slot changed
// or deleted. JSON bodies, the session's token always (none: nothing is
// sent and the session ends), the schedule screens' own words.
namespace ScheduleCalls {

extern const CallShape fetchDay; // {"date"} -> "schedules"
extern const CallShape change;   // {"action": "create" | "update" | "delete", ...}

FailureTexts texts();

// The day's slots, in the answer's order; none (with why) for a list that is no list.
std::optional<QList<ScheduleEntry>> readDay(const QJsonObject &answer, QString *problem);

CallInput dayInput(const QDate &day);
CallInput createInput(const QDate &day, const QList<ScheduleEntry> &entries);
CallInput updateInput(const ScheduleEntry &entry);
CallInput deleteInput(qint64 id);

} // namespace ScheduleCalls
