/*
 * Turns stored attendance texts and dates into the forms that screens compare, send, show and sort
 * by. Nothing here keeps state between calls or reports an error: text that cannot be read comes
 * back as an empty string, unchanged, or as -1. storedTimes builds on spokenTime, and
 * sortedBatches on batchMinutes.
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
    // Compared only after lower-casing and replacing, so "Not Marked", "not-marked" and "NULL" all
    // end up empty too.
    if (s == QLatin1String("not_marked") || s == QLatin1String("null"))
        return {};
    return s;
}

QString wireTime(const QTime &time)
{
    return time.toString(QStringLiteral("HH:mm:ss"));
}

QString spokenTime(const QString &stored)
{
    const QString text = stored.trimmed();
    QTime t = QTime::fromString(text, QStringLiteral("HH:mm:ss"));
    if (!t.isValid())
        t = QTime::fromString(text, QStringLiteral("HH:mm"));
    if (!t.isValid())
        return stored;
    // Seconds only where they tell two times of one minute apart.
    return t.toString(t.second() ? QStringLiteral("h:mm:ss AP") : QStringLiteral("h:mm AP"));
}

QString storedTimes(const QString &checkIn, const QString &checkOut)
{
    QStringList parts;
    if (!checkIn.trimmed().isEmpty())
        parts.append(QStringLiteral("in at ") + spokenTime(checkIn));
    if (!checkOut.trimmed().isEmpty())
        parts.append(QStringLiteral("out at ") + spokenTime(checkOut));
    return parts.join(QStringLiteral(" and "));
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
        // The remainder turns 12 into 0 before the half day is added: 12 AM is hour 0, 12 PM is
        // hour 12, and "07:30 PM" gives 19 * 60 + 30 = 1170.
        h = h % 12 + (half == QLatin1String("pm") ? 12 : 0);
    }
    if (h > 23 || min > 59)
        return -1;
    return h * 60 + min;
}

QStringList sortedBatches(const QStringList &batches)
{
    QStringList out = batches;
    // Stable, so batches that compare equal, such as "9:00" and "09:00" (both 540), keep the order
    // they came in.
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
