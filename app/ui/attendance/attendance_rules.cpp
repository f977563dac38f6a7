/*
 * Turns loosely written statuses, clock times and batch texts into one comparable form, and that
 * form back into display or wire text. Parsing comes first and the rest builds on it: durations
 * and displayed times go through parseTime, batch sorting and sending through batchMinutes. Input
 * that can't be read yields an empty value, nullopt or -1, which callers here turn into a dash,
 * the original text or a last place in the order. Nothing is kept between calls except the
 * compiled patterns.
 */
#include "attendance_rules.h"

#include <QRegularExpression>
#include <algorithm>

namespace AttendanceRules {

QString normalise(const QJsonValue &status)
{
    if (!status.isString())
        return {};
    QString s = status.toString().trimmed().toLower();
    s.replace(QLatin1Char(' '), QLatin1Char('_'));
    s.replace(QLatin1Char('-'), QLatin1Char('_'));
    // Runs after the replacements, so "Not Marked" and "not-marked" are caught here too.
    if (s == QLatin1String("not_marked") || s == QLatin1String("null"))
        return {};
    return s;
}

AttendanceStatus describe(const QList<AttendanceStatus> &statuses, const QString &normalised)
{
    if (normalised.isEmpty())
        return {QString(), notMarkedLabel, notMarkedColor};
    for (const AttendanceStatus &s : statuses)
        if (s.key == normalised)
            return s;
    // An unlisted key such as "on_leave" becomes "On leave"; the key itself stays unchanged, so it
    // still matches in counts.
    QString words = normalised;
    words.replace(QLatin1Char('_'), QLatin1Char(' '));
    if (!words.isEmpty())
        words[0] = words[0].toUpper();
    return {normalised, words, notMarkedColor};
}

std::optional<QTime> parseTime(const QString &text)
{
    static const QRegularExpression shape(QStringLiteral("^(\\d{2}):(\\d{2})(?::(\\d{2}))?$"));
    const auto m = shape.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    // The pattern checks only digits, so "25:10" gets this far and is refused by isValid.
    const QTime t(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).isEmpty() ? 0 : m.captured(3).toInt());
    if (!t.isValid())
        return std::nullopt;
    return t;
}

QString wireTime(const QTime &time)
{
    return time.toString(QStringLiteral("HH:mm:ss"));
}

QString displayTime(const QString &text)
{
    if (text.trimmed().isEmpty())
        return QStringLiteral("-");
    const auto t = parseTime(text);
    if (!t)
        return text;
    // Hours 0 and 12 both show as 12: "00:05" gives "12:05 AM", "13:07" gives "1:07 PM".
    const int h = t->hour() % 12 == 0 ? 12 : t->hour() % 12;
    return QStringLiteral("%1:%2 %3").arg(h).arg(t->minute(), 2, 10, QLatin1Char('0')).arg(t->hour() < 12 ? "AM" : "PM");
}

std::optional<int> durationMinutes(const QString &checkIn, const QString &checkOut)
{
    const auto in = parseTime(checkIn);
    const auto out = parseTime(checkOut);
    if (!in || !out)
        return std::nullopt;
    // From 22:00 to 06:00 gives -960, and adding 1440 makes 480. Division truncates toward zero,
    // so a check-out under a minute earlier counts as 0, not as a full day.
    int minutes = (in->secsTo(*out)) / 60;
    if (minutes < 0)
        minutes += 24 * 60;
    return minutes;
}

QString displayDuration(std::optional<int> minutes)
{
    if (!minutes)
        return QStringLiteral("-");
    return QStringLiteral("%1h %2m").arg(*minutes / 60).arg(*minutes % 60);
}

QHash<QString, int> countByStatus(const QList<AttendanceMark> &marks)
{
    QHash<QString, int> counts;
    for (const AttendanceMark &m : marks)
        counts[m.status] += 1;
    return counts;
}

DaySpan markableDays(const QDate &month, const QDate &today, const QDate &joined)
{
    // Each end is only narrowed, never clamped to the other: a month after today ends up with last
    // before first, which DaySpan reports as empty.
    DaySpan span{monthStart(month), monthEnd(month)};
    if (joined.isValid() && joined > span.first)
        span.first = joined;
    if (today.isValid() && today < span.last)
        span.last = today;
    return span;
}

QDate monthStart(const QDate &day)
{
    return QDate(day.year(), day.month(), 1);
}

QDate monthEnd(const QDate &day)
{
    return QDate(day.year(), day.month(), day.daysInMonth());
}

int batchMinutes(const QString &batch)
{
    static const QRegularExpression shape(QStringLiteral("^\\s*(\\d{1,2}):(\\d{2})(?::\\d{2})?\\s*([AaPp][Mm])?\\s*$"));
    const auto m = shape.match(batch);
    if (!m.hasMatch())
        return -1;
    int h = m.captured(1).toInt();
    const int min = m.captured(2).toInt();
    const QString half = m.captured(3).toLower();
    if (!half.isEmpty()) {
        if (h < 1 || h > 12)
            return -1;
        // 12 wraps to 0 before the half is added: "12:15 am" is 15, "12:15 pm" is 735.
        h = h % 12 + (half == QLatin1String("pm") ? 12 : 0);
    }
    if (h > 23 || min > 59)
        return -1;
    return h * 60 + min;
}

QString batchWire(const QString &batch)
{
    const int minutes = batchMinutes(batch);
    if (minutes < 0)
        return batch.trimmed();
    return QTime(minutes / 60, minutes % 60).toString(QStringLiteral("HH:mm"));
}

QStringList sortedBatches(const QStringList &batches)
{
    QStringList out = batches;
    // Stable, so batches of equal time, such as "9:00" and "09:00 AM", keep their given order.
    std::stable_sort(out.begin(), out.end(), [](const QString &a, const QString &b) {
        const int x = batchMinutes(a), y = batchMinutes(b);
        if ((x < 0) != (y < 0))
            return y < 0; // times first
        if (x < 0)
            return a.toLower() < b.toLower();
        return x < y;
    });
    return out;
}

} // namespace AttendanceRules
