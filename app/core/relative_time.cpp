/*
 * Turns date-time texts into QDateTime values and words the time elapsed since them. Both label
 * functions read their stamp through parse(), measure whole seconds to the caller's `now`, and
 * differ in their scales and in what they give for a text that does not read. Nothing is kept
 * between calls but the compiled pattern.
 */
#include "relative_time.h"

#include <QRegularExpression>

std::optional<QDateTime> RelativeTime::parse(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral(
        R"(^(\d{4})-(\d{2})-(\d{2})(?:[T ](\d{2}):(\d{2})(?::(\d{2})(?:[.,](\d+))?)?)?\s*(Z|[+-]\d{2}(?::?\d{2})?)?$)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = pattern.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // The pattern checks digits, not ranges: 2024-02-30 matches it and is rejected here.
    if (!date.isValid())
        return std::nullopt;
    int ms = 0;
    // Padded and cut to three digits, never rounded: "5" becomes "500", "123456" becomes "123".
    if (const QString fraction = m.captured(7); !fraction.isEmpty())
        ms = (fraction + QStringLiteral("00")).left(3).toInt();
    // Groups missing from a date-only text convert to 0, so it means midnight.
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(), ms);
    if (!time.isValid())
        return std::nullopt;
    const QString zone = m.captured(8);
    if (zone.isEmpty())
        return QDateTime(date, time, Qt::LocalTime);
    if (zone.compare(QLatin1String("Z"), Qt::CaseInsensitive) == 0)
        return QDateTime(date, time, Qt::UTC);
    const QString digits = QString(zone).remove(QLatin1Char(':'));
    const int sign = digits.startsWith(QLatin1Char('-')) ? -1 : 1;
    const int hours = digits.mid(1, 2).toInt();
    // With the colon gone, "+0530" has five characters and carries minutes, while "+05" has three.
    // "-03:30" gives -(3 * 3600 + 30 * 60) = -12600 seconds.
    const int minutes = digits.size() >= 5 ? digits.mid(3, 2).toInt() : 0;
    return QDateTime(date, time, Qt::OffsetFromUTC, sign * (hours * 3600 + minutes * 60));
}

QString RelativeTime::feedLabel(const std::optional<QString> &stamp, const QDateTime &now)
{
    if (!stamp)
        return QStringLiteral("Just now");
    const std::optional<QDateTime> when = parse(*stamp);
    if (!when)
        return QStringLiteral("Recently");
    const qint64 seconds = when->secsTo(now);
    // A stamp ahead of `now` gives a negative count and ends here too.
    if (seconds < 60)
        return QStringLiteral("Just now");
    const qint64 minutes = seconds / 60;
    if (minutes < 60)
        return QStringLiteral("%1m ago").arg(minutes);
    const qint64 hours = minutes / 60;
    if (hours < 24)
        return QStringLiteral("%1h ago").arg(hours);
    const qint64 days = hours / 24;
    if (days < 7)
        return QStringLiteral("%1d ago").arg(days);
    // Weeks cover 7 to 29 days: 29 / 7 reads "4w ago", and day 30 starts "1mo ago".
    if (days < 30)
        return QStringLiteral("%1w ago").arg(days / 7);
    if (days < 365)
        return QStringLiteral("%1mo ago").arg(days / 30);
    return QStringLiteral("%1y ago").arg(days / 365);
}

QString RelativeTime::historyLabel(const QString &stamp, const QDateTime &now)
{
    const std::optional<QDateTime> when = parse(stamp);
    if (!when)
        return stamp;
    const qint64 seconds = when->secsTo(now);
    if (seconds <= 0)
        return QStringLiteral("Just now");
    // Days are the largest unit here, so 400 days stay "400d ago".
    if (seconds / 86400 > 0)
        return QStringLiteral("%1d ago").arg(seconds / 86400);
    if (seconds / 3600 > 0)
        return QStringLiteral("%1h ago").arg(seconds / 3600);
    if (seconds / 60 > 0)
        return QStringLiteral("%1m ago").arg(seconds / 60);
    return QStringLiteral("Just now");
}
