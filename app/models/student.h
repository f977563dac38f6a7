#pragma once
#include "models/record_kind.h"

#include <QDate>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

// An institute's students as a record kind. Records are read with the
// answers' keys (`name`, `address`, `city`, `email`, `phone`, `home_phone`);
// the admission and update calls send six of them under other names
// (`student_name`, `student_address`, `city_name`, `student_email`,
// `student_phone`, `student_home_number`).
namespace Students {

// The description: fields, forms ("create", "edit"), cards, details, photo
// and calls (list, get, create, update, remove; actions "pickerList",
// "getForEdit", "completionList", "complete", "completedList").
const RecordKind &kind();

// The student's own keys as answers carry them, in the admission's order.
const QStringList &keys();
// Read key -> the name the admission and update calls send it under.
const QHash<QString, QString> &sentNames();
// A record as the admission sends it (keys renamed), and back.
QHash<QString, QString> toSent(const QHash<QString, QString> &record);
QHash<QString, QString> fromSent(const QHash<QString, QString> &sent);

// The fee durations in the order the forms offer them, with the days before
// the due date a reminder goes out.
const QList<QPair<QString, int>> &durations();
inline const QString fullCourse = QStringLiteral("full course fees");
// The reminder days of a duration: the table's, 0 for the full course, 30
// for anything else.
int daysBefore(const QString &duration);

// A stored course fee status as the details show it: "✅ Completed",
// "⏳ Not Completed" (also for "not_completed"), "—" for none, any other
// value in lower case.
QString feeStatusShown(const QString &stored);

// The stock picture of a student without a photo: the girl one for "female"
// and "other" in any case, the boy one otherwise.
QString stockPicture(const QString &gender);

// A completion date as the back end may write it: ISO (2024-03-15, with a
// time or not) or day, month, year with "-", "/" or "."; none for text that
// names no real day (31-04-2024 is refused, never rolled over).
std::optional<QDate> parseDate(const QString &text);

// The distinct completion statuses of these records: trimmed, lower case,
// neither empty nor "n/a", sorted.
QStringList statusOptions(const RecordList &records);
// "notcoming" -> "Notcoming": the first letter upper case.
QString statusLabel(const QString &status);

// The completed list's filter: a status (trimmed, any case) and a range of
// completion dates, both bounds kept. With a date bound set, a record whose
// date cannot be read is left out.
struct CompletedFilter
{
    QString status;
    std::optional<QDate> from, to;
    bool active() const { return !status.isEmpty() || from || to; }
    bool accepts(const QJsonObject &record) const;
};

} // namespace Students
