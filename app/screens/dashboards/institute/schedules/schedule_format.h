#pragma once
#include <QDate>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

// One slot of a day's class schedule, as the back end keeps it.
struct ScheduleEntry
{
    std::optional<qint64> id; // none for a slot not saved yet
    QString scheduleDate;     // "yyyy-MM-dd"
    QString startTime;        // "HH:mm"
    QString endTime;
    QString title;
    QString teacherName;
    QString room;
    QString notes;

    // The id taken when it is a whole number (or its digits); the other
    // fields as their text form, "" when missing.
    static ScheduleEntry fromJson(const QJsonObject &object);
    // `id` only when there is one.
    QJsonObject toJson() const;
};

// Dates and times of the schedule screens, their document and share text.
namespace ScheduleFormat {

QString dateKey(const QDate &date);
// Strictly "yyyy-MM-dd"; anything else is today.
QDate parseDate(const QString &text);
// Minutes since midnight of "HH:mm" ("07:30:00" too); missing parts count 0.
int minutes(const QString &time);
// "Friday, 14 March 2025".
QString longDate(const QDate &date);
// "9:05 AM", "12:00 PM", "12:30 AM": the time of day, hours past 24 wrapping.
QString time12(const QString &time);
// Slots by start time, earliest first; equal starts keep their order.
QList<ScheduleEntry> sorted(QList<ScheduleEntry> entries);
// The pairs of slots (indexes into `entries`) whose times overlap.
QList<QPair<int, int>> overlaps(const QList<ScheduleEntry> &entries);
// "2 sessions, 8:00 AM to 12:00 PM"; "Nothing scheduled" for none.
QString summary(const QList<ScheduleEntry> &sortedEntries);
// "Teacher: … | Room: …", each only when given.
QString whoAndWhere(const ScheduleEntry &entry, const QString &separator);
// The day as plain text to share: the name, the date, then each slot.
QString shareText(const QDate &date, const QList<ScheduleEntry> &entries, const QString &userName);

} // namespace ScheduleFormat
