/*
 * Converts slots to and from JSON and turns their dates and times into text for the screens and
 * for sharing. Times stay strings in the entries, and sorting, overlap checks and display all go
 * through minutes(), so they agree on how an odd time is read. The functions keep no state between
 * calls, and sorted() works on its own copy of the list.
 */
#include "schedule_format.h"

#include "core/json_read.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <QTime>
#include <algorithm>

ScheduleEntry ScheduleEntry::fromJson(const QJsonObject &o)
{
    ScheduleEntry e;
    e.id = JsonRead::numberOrDigits(o.value(QStringLiteral("id")));
    const auto text = [&](const char *key) { return JsonRead::textForm(o.value(QLatin1String(key))).value_or(QString()); };
    e.scheduleDate = text("schedule_date");
    e.startTime = text("start_time");
    e.endTime = text("end_time");
    e.title = text("title");
    e.teacherName = text("teacher_name");
    e.room = text("room");
    e.notes = text("notes");
    return e;
}

QJsonObject ScheduleEntry::toJson() const
{
    QJsonObject o;
    // Leaving the key out, rather than writing 0 or null, is how an unsaved slot is marked.
    if (id)
        o.insert(QStringLiteral("id"), double(*id));
    o.insert(QStringLiteral("schedule_date"), scheduleDate);
    o.insert(QStringLiteral("start_time"), startTime);
    o.insert(QStringLiteral("end_time"), endTime);
    o.insert(QStringLiteral("title"), title);
    o.insert(QStringLiteral("teacher_name"), teacherName);
    o.insert(QStringLiteral("room"), room);
    o.insert(QStringLiteral("notes"), notes);
    return o;
}

namespace ScheduleFormat {

QString dateKey(const QDate &date) { return date.toString(QStringLiteral("yyyy-MM-dd")); }

QDate parseDate(const QString &text)
{
    // The pattern checks only the shape; "2025-02-30" passes it but is no real date, so the
    // validity check below still turns it into today.
    static const QRegularExpression shape(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    const QDate date = shape.match(text).hasMatch() ? QDate::fromString(text, QStringLiteral("yyyy-MM-dd")) : QDate();
    return date.isValid() ? date : QDate::currentDate();
}

// Never fails: "07:30:00" gives 7 * 60 + 30 = 450 with the seconds ignored, "ab:15" gives 15 and
// an empty text 0. Ranges are not checked, so "25:10" gives 1510.
int minutes(const QString &time)
{
    const QStringList parts = time.split(QLatin1Char(':'));
    bool ok = false;
    int hours = parts.value(0).trimmed().toInt(&ok);
    if (!ok)
        hours = 0;
    int mins = parts.size() > 1 ? parts.value(1).trimmed().toInt(&ok) : 0;
    if (!ok)
        mins = 0;
    return hours * 60 + mins;
}

QString longDate(const QDate &date)
{
    // The fixed locale keeps day and month names in English whatever language the device uses.
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(date, QStringLiteral("dddd, d MMMM yyyy"));
}

QString time12(const QString &time)
{
    // The remainder keeps the sign of a negative total, hence the added day: "25:10" is 1510 and
    // becomes 70, shown as 1:10 AM, while -60 becomes 1380, shown as 11:00 PM.
    const int total = ((minutes(time) % 1440) + 1440) % 1440;
    const int hour = total / 60;
    const int shown = hour % 12 == 0 ? 12 : hour % 12;
    return QStringLiteral("%1:%2 %3")
        .arg(shown)
        .arg(total % 60, 2, 10, QLatin1Char('0'))
        .arg(hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

QList<ScheduleEntry> sorted(QList<ScheduleEntry> entries)
{
    std::stable_sort(entries.begin(), entries.end(), [](const ScheduleEntry &a, const ScheduleEntry &b) {
        return minutes(a.startTime) < minutes(b.startTime);
    });
    return entries;
}

QList<QPair<int, int>> overlaps(const QList<ScheduleEntry> &entries)
{
    QList<QPair<int, int>> out;
    for (int i = 0; i < entries.size(); ++i)
        for (int j = i + 1; j < entries.size(); ++j) {
            const int s1 = minutes(entries[i].startTime), e1 = minutes(entries[i].endTime);
            const int s2 = minutes(entries[j].startTime), e2 = minutes(entries[j].endTime);
            // Both comparisons are strict, so slots that only touch do not overlap: for 9:00-10:00
            // and 10:00-11:00, 540 < 660 holds but 600 < 600 does not.
            if (s1 < e2 && s2 < e1)
                out.append({i, j});
        }
    return out;
}

QString summary(const QList<ScheduleEntry> &entries)
{
    if (entries.isEmpty())
        return QStringLiteral("Nothing scheduled");
    // The start is read from the first entry, so the list must come sorted. The end has to be
    // searched for, since the last slot to start may finish early: 8:00-12:00 followed by
    // 9:00-10:00 ends at 12:00 PM.
    int latest = 0;
    for (int i = 1; i < entries.size(); ++i)
        if (minutes(entries[i].endTime) > minutes(entries[latest].endTime))
            latest = i;
    const qsizetype n = entries.size();
    return QStringLiteral("%1 %2, %3 to %4")
        .arg(n)
        .arg(n == 1 ? QStringLiteral("session") : QStringLiteral("sessions"))
        .arg(time12(entries.first().startTime), time12(entries[latest].endTime));
}

QString whoAndWhere(const ScheduleEntry &e, const QString &separator)
{
    QStringList who;
    if (!e.teacherName.isEmpty())
        who << QStringLiteral("Teacher: ") + e.teacherName;
    if (!e.room.isEmpty())
        who << QStringLiteral("Room: ") + e.room;
    return who.join(separator);
}

QString shareText(const QDate &date, const QList<ScheduleEntry> &entries, const QString &userName)
{
    QStringList lines;
    if (!userName.trimmed().isEmpty())
        lines << userName.trimmed();
    lines << QStringLiteral("Schedule for ") + longDate(date) << QString();
    // Sorted here, so callers may pass the slots in any order.
    for (const ScheduleEntry &e : sorted(entries)) {
        lines << time12(e.startTime) + QStringLiteral(" - ") + time12(e.endTime) << e.title;
        if (const QString who = whoAndWhere(e, QStringLiteral(" | ")); !who.isEmpty())
            lines << who;
        if (!e.notes.isEmpty())
            lines << e.notes;
        lines << QString();
    }
    // Each slot leaves an empty line after it as a separator; trimming drops the last one, and
    // with no slots the one under the date.
    return lines.join(QLatin1Char('\n')).trimmed();
}

} // namespace ScheduleFormat
