#pragma once

#include "http/api_request.h"
#include "http/reply.h"
#include "store/account_store.h"

#include <QDate>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace tessa::backend {

class RecordStore;
struct Services;

// Attendance marks: one record per person and day in the RecordStore, of
// the kind the people's family keeps (employees and hotel staff share one,
// so the salary can read a month of it), naming the person by record id.
// A second mark for the same day replaces the first.
namespace AttendanceMarks {

// The kinds the marks are kept under.
inline const QString gymMembers = QStringLiteral("gym_member_attendance");
inline const QString libraryMembers = QStringLiteral("library_member_attendance");

struct Mark {
    qint64 recordId = 0;
    qint64 personId = 0;
    QDate date;
    QJsonObject data; // status, check_in_time, check_out_time, notes, the person's name...
};

// A status as stored: trimmed, lower case; empty for none.
QString statusOf(const QJsonObject &data);

// The caller's marks of one kind, for the people named (all when empty),
// from `from` to `to` inclusive, ordered by date.
QList<Mark> marks(const RecordStore &records, qint64 owner, const QString &kind, const QString &personKey,
                  const QSet<qint64> &people, QDate from, QDate to);

// Stores the mark of a person's day, replacing the one it had; the record's id.
std::optional<qint64> put(RecordStore &records, qint64 owner, const QString &kind, const QString &personKey,
                          qint64 personId, QDate date, QJsonObject data);

// A "yyyy-MM-dd" date; invalid for anything else.
QDate dateOf(const QString &text);
// "HH:mm" or "HH:mm:ss" as "HH:mm:ss"; empty for anything else.
QString timeOf(const QString &text);

// The student month of `attendance_view1` (action get_attendance).
Reply studentMonth(Services &s, const ApiRequest &request, const Account &caller);

} // namespace AttendanceMarks

} // namespace tessa::backend
