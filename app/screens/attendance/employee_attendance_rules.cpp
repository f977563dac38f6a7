/*
 * Turns raw attendance records into the words, colours, icons and sizes the attendance screens
 * show, keeping no state between calls. The day's side parses a JSON value with entryOf, and that
 * DayEntry then decides the badge, the button offered and whether stored times would be replaced.
 * The month's side runs each text through readTime or readDate, which share the strict reader
 * readIso, and formats what comes back. A text that fails to parse yields a fallback rather than
 * an error. Statuses are compared as exact lower-case words throughout.
 */
#include "employee_attendance_rules.h"

#include "employee_attendance_look.h"
#include "core/json_read.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTimeZone>
#include <algorithm>

namespace EmployeeAttendanceRules {

namespace {

namespace Look = Tokens::EmployeeAttendance;

constexpr MaterialIcon kCheckCircle{0xe86c};  // check_circle
constexpr MaterialIcon kLogout{0xe9ba};       // logout
constexpr MaterialIcon kCancel{0xe5c9};       // cancel (outlined circle with a cross)
constexpr MaterialIcon kBeach{0xeb3e};        // beach_access
constexpr MaterialIcon kCelebration{0xea65};  // celebration
constexpr MaterialIcon kHelpOutline{0xe8fd};  // help_outline

// Writes to `out` only on success, so emailOf can pass the same variable for one key after
// another. The word "null" in any case is refused along with blanks.
bool counts(const QJsonValue &value, QString *out)
{
    const auto text = JsonRead::textForm(value);
    if (!text)
        return false;
    const QString t = text->trimmed();
    if (t.isEmpty() || t.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0)
        return false;
    *out = t;
    return true;
}

// Date, optional time and zone, as ISO 8601 writes them.
std::optional<QDateTime> readIso(const QString &text, bool timeRequired)
{
    // Groups 1 to 3 are the date, 4 to 7 hour, minute, second and fraction, 8 the zone. Anything
    // after the hour may be left out, and the colons are optional, so "09", "0905" and "09:05:00"
    // all fit; "9:05" does not, because the hour needs two digits.
    static const QRegularExpression shape(QStringLiteral(
        "^(\\d{4})-(\\d{2})-(\\d{2})(?:[ T](\\d{2})(?::?(\\d{2})(?::?(\\d{2})(?:[.,](\\d+))?)?)?"
        "\\s*(Z|z|[+-]\\d{2}(?::?\\d{2})?)?)?$"));
    const auto m = shape.match(text);
    if (!m.hasMatch() || (timeRequired && m.captured(4).isEmpty()))
        return std::nullopt;
    // The pattern checks only digit counts; QDate rejects a day such as 2024-02-30, and QTime
    // below rejects an hour of 24.
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!date.isValid())
        return std::nullopt;
    // The fraction is cut or padded to three digits: ".5" becomes 500 ms and ".123456" becomes 123
    // ms.
    int ms = 0;
    if (!m.captured(7).isEmpty())
        ms = m.captured(7).left(3).leftJustified(3, QLatin1Char('0')).toInt();
    const QTime time(m.captured(4).isEmpty() ? 0 : m.captured(4).toInt(), m.captured(5).isEmpty() ? 0 : m.captured(5).toInt(),
                     m.captured(6).isEmpty() ? 0 : m.captured(6).toInt(), ms);
    if (!time.isValid())
        return std::nullopt;
    const QString zone = m.captured(8);
    if (zone.isEmpty())
        return QDateTime(date, time);
    // Offset east of UTC in seconds: "+05:30" loses its colon, giving 5 * 3600 + 30 * 60 = 19800,
    // and a minus sign negates the whole sum. "Z" keeps 0.
    int offset = 0;
    if (zone.compare(QLatin1String("z"), Qt::CaseInsensitive) != 0) {
        QString digits = zone.mid(1);
        digits.remove(QLatin1Char(':'));
        offset = digits.left(2).toInt() * 3600 + (digits.size() > 2 ? digits.mid(2, 2).toInt() * 60 : 0);
        if (zone.startsWith(QLatin1Char('-')))
            offset = -offset;
    }
    // Moving to local time can change the calendar day as well as the hour, so reportDate and
    // dayName show the local day of a zoned text.
    return QDateTime(date, time, QTimeZone(offset)).toLocalTime();
}

} // namespace

// ---- the day ----

QString idOf(const QJsonObject &record)
{
    // Records without an id all share the key "null", so they cannot be told apart by it.
    return JsonRead::textForm(record.value(QStringLiteral("id"))).value_or(QStringLiteral("null"));
}

DayEntry entryOf(const QJsonValue &value)
{
    // A value that is not an object becomes an empty one here, which leaves an entry with no
    // status, no times and hasCheckedIn false.
    const QJsonObject o = value.toObject();
    DayEntry e;
    e.status = JsonRead::textForm(o.value(QStringLiteral("status"))).value_or(QString());
    e.hasCheckedIn = JsonRead::isTrue(o.value(QStringLiteral("has_checked_in")));
    e.checkInTime = JsonRead::textForm(o.value(QStringLiteral("check_in_time"))).value_or(QString());
    e.checkOutTime = JsonRead::textForm(o.value(QStringLiteral("check_out_time"))).value_or(QString());
    return e;
}

bool checkInReplacesTimes(const std::optional<DayEntry> &entry)
{
    return entry
           && (!entry->checkInTime.trimmed().isEmpty() || !entry->checkOutTime.trimmed().isEmpty()
               || entry->status == QLatin1String("present"));
}

Badge badgeOf(const std::optional<DayEntry> &entry)
{
    // No entry and an unknown status both fall through to "Not Marked". Dereferencing `entry` in
    // the first branch is sound because the status can equal "present" only when an entry exists.
    const QString status = entry ? entry->status : QString();
    if (status == QLatin1String("present"))
        return entry->hasCheckedIn ? Badge{kCheckCircle, Look::checkedIn, QStringLiteral("Checked In")}
                                   : Badge{kLogout, Look::checkedOut, QStringLiteral("Checked Out")};
    if (status == QLatin1String("absent"))
        return {kCancel, Look::absent, QStringLiteral("Absent")};
    if (status == QLatin1String("leave"))
        return {kBeach, Look::leave, QStringLiteral("Leave")};
    if (status == QLatin1String("holiday"))
        return {kCelebration, Look::holiday, QStringLiteral("Holiday")};
    return {kHelpOutline, Look::notMarked, QStringLiteral("Not Marked")};
}

Action actionFor(const std::optional<DayEntry> &entry)
{
    // A present day already checked out offers CheckIn again; checkInReplacesTimes is true for
    // such a day.
    return entry && entry->status == QLatin1String("present") && entry->hasCheckedIn ? Action::CheckOut : Action::CheckIn;
}

CheckOutOrder checkOutOrder(const QString &checkIn, QTime checkOut)
{
    const auto in = readTime(checkIn);
    // Comparing hour and minute alone means a check-in at 09:05:40 and a check-out picked as 09:05
    // count as Same, not Earlier.
    if (!in || !checkOut.isValid())
        return CheckOutOrder::Unknown;
    // To the minute: the picker sets no seconds.
    const int inMinute = in->time().hour() * 60 + in->time().minute();
    const int outMinute = checkOut.hour() * 60 + checkOut.minute();
    if (outMinute == inMinute)
        return CheckOutOrder::Same;
    return outMinute < inMinute ? CheckOutOrder::Earlier : CheckOutOrder::Later;
}

QString checkInLabel(const QString &chosenStatus)
{
    return chosenStatus == QLatin1String("present") ? QStringLiteral("Check In") : QStringLiteral("Mark Attendance");
}

QString emailOf(const QJsonObject &record)
{
    // The first key whose value counts wins, so a blank "employee_email" does not hide a filled
    // "email".
    QString found;
    for (const char *key : {"employee_email", "email", "user_email"})
        if (counts(record.value(QLatin1String(key)), &found))
            return found;
    return QStringLiteral("N/A");
}

QString photoPathOf(const QJsonObject &record)
{
    const QString path = JsonRead::text(record, QStringLiteral("employee_image_path"));
    return path.isEmpty() ? QStringLiteral("/institute/placeholder.jpg") : QStringLiteral("/institute/") + path;
}

QString textOr(const QJsonObject &record, const QString &key, const QString &missing)
{
    return JsonRead::textForm(record.value(key)).value_or(missing);
}

QString panelTime(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    // Without a colon, or with an hour that is not a number, the text goes back untouched. The
    // minutes are copied as text and seconds are dropped.
    if (parts.size() < 2)
        return text;
    bool ok = false;
    const int h = parts.first().toInt(&ok);
    if (!ok)
        return text;
    // Hours 0 and 12 both show as 12: "00:15:00" gives "12:15 AM" and "12:30:00" gives "12:30 PM".
    const int dial = h % 12 == 0 ? 12 : h % 12;
    return QStringLiteral("%1:%2 %3").arg(dial).arg(parts.at(1), h < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

int columnsFor(qreal width)
{
    if (width < 600)
        return 1;
    if (width < 900)
        return 2;
    if (width < 1300)
        return 3;
    return 4;
}

double ratioFor(qreal width)
{
    // Width divided by height, so the smaller figure makes a taller card: 300 wide is about 306
    // high at 0.98 and about 385 at 0.78.
    return width < 600 ? 0.98 : 0.78;
}

int sideMarginFor(qreal width)
{
    if (width < 600)
        return 16;
    return width < 900 ? 24 : 32;
}

// Never wider than the page leaves inside its margins of 20.
int formWidthFor(qreal width)
{
    // At 350 wide, 90 percent is 315 but the room is 310, so 310 wins; at 1000 wide, 600 is
    // clamped to 480. The lower bound 0 keeps a page narrower than 40 from giving a negative
    // width.
    const int room = std::max(0, qRound(width) - 40);
    if (width < 600)
        return std::min(qRound(0.9 * width), room);
    return std::min(std::clamp(qRound(0.6 * width), 360, 480), room);
}

int panelWidthFor(qreal width)
{
    // Same scheme as formWidthFor with larger shares: 500 wide gives 475 against a room of 460, so
    // 460; 700 wide gives 490.
    const int room = std::max(0, qRound(width) - 40);
    if (width < 600)
        return std::min(qRound(0.95 * width), room);
    return std::min(std::clamp(qRound(0.7 * width), 420, 640), room);
}

// ---- the month ----

std::optional<QDateTime> readTime(const QString &text)
{
    // The fixed date puts every time on one day, so duration can subtract two of them. It also
    // means a text that already carries a date does not parse here.
    return readIso(QStringLiteral("1970-01-01 ") + text, true);
}

std::optional<QDateTime> readDate(const QString &text)
{
    return readIso(text, false);
}

QString reportTime(const QString &text)
{
    const auto t = readTime(text);
    return t ? t->time().toString(QStringLiteral("HH:mm")) : text;
}

QString reportDate(const QString &text)
{
    const auto d = readDate(text);
    if (!d)
        return text;
    return QStringLiteral("%1 %2 %3").arg(d->date().day()).arg(monthName(d->date().month())).arg(d->date().year());
}

QString dayName(const QString &text)
{
    // dayOfWeek runs from 1 for Monday to 7 for Sunday, hence the minus one.
    static const char *const names[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    const auto d = readDate(text);
    return d ? QString::fromLatin1(names[d->date().dayOfWeek() - 1]) : QString();
}

QString duration(const QString &checkIn, const QString &checkOut)
{
    if (checkIn.isEmpty() || checkOut.isEmpty())
        return QStringLiteral("-");
    const auto in = readTime(checkIn);
    const auto out = readTime(checkOut);
    if (!in || !out)
        return QStringLiteral("-");
    qint64 seconds = in->secsTo(*out);
    // From 22:00 to 06:00 is -57600 seconds; adding a day gives 28800, shown as "8h 0m". Equal
    // times stay at "0h 0m", and leftover seconds are dropped.
    if (seconds < 0)
        seconds += 24 * 3600;
    return QStringLiteral("%1h %2m").arg(seconds / 3600).arg((seconds % 3600) / 60);
}

QString capitalizeFirst(const QString &text)
{
    if (text.isEmpty())
        return text;
    return text.left(1).toUpper() + text.mid(1);
}

QString monthName(int month)
{
    static const char *const names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // A month outside 1 to 12 gives an empty text instead of reading past the table.
    return month >= 1 && month <= 12 ? QString::fromLatin1(names[month - 1]) : QString();
}

QString monthFullName(int month)
{
    static const char *const names[] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
    return month >= 1 && month <= 12 ? QString::fromLatin1(names[month - 1]) : QString();
}

QColor recordColor(const QString &status)
{
    // Colours by status alone, without badgeOf's split into checked in and checked out; an unknown
    // or empty status gets monthOther.
    if (status == QLatin1String("present"))
        return Look::present;
    if (status == QLatin1String("absent"))
        return Look::monthAbsent;
    if (status == QLatin1String("leave"))
        return Look::monthLeave;
    if (status == QLatin1String("holiday"))
        return Look::monthHoliday;
    return Look::monthOther;
}

} // namespace EmployeeAttendanceRules
