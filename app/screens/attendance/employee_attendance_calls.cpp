/*
 * Pairs each attendance request with the words shown when it fails, and hands the pairs out as
 * shared constants. The day's calls are built through dayCall and dayTexts, the month's two from
 * monthTexts, and single fields are then adjusted where a call words things differently. Each
 * accessor returns a reference to a function-local static, built on first use and const from then
 * on, so a caller that needs a variant copies the shape or the texts first. idsText prepares the
 * id list that goes with the day's status call.
 */
#include "employee_attendance_calls.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace EmployeeAttendanceCalls {

namespace {

// The day's calls: 401 and 403 end the session, a 429 and other statuses
// in the screen's words, a failure of the transport after "Error: ".
FailureTexts dayTexts(const QString &refusedFallback)
{
    FailureTexts t = FailureTexts::family(QString(), QStringLiteral("Error: "));
    t.sessionExpired = QStringLiteral("Session expired. Please log in again.");
    t.rateLimited = QStringLiteral("Rate limit exceeded. Please try again later.");
    t.rateLimitedFromAnswer = false;
    t.statusPrefix = QStringLiteral("HTTP Error: ");
    t.timeout = QStringLiteral("Error: the request timed out");
    t.messageKeys = {QStringLiteral("error")};
    t.refusedFallback = refusedFallback;
    return t;
}

Described dayCall(const char *path, const QString &refusedFallback)
{
    return {CallShape::post(QString::fromLatin1(path), 30000), dayTexts(refusedFallback)};
}

// The month's calls: 401 ends the session, 403 is the report's own refusal.
FailureTexts monthTexts(const QString &refusedFallback, const QString &errors)
{
    FailureTexts t = FailureTexts::family(QString(), errors);
    t.sessionExpired = QStringLiteral("Session expired. Please login again.");
    // Off here so that a 403 can keep its own words, as report() sets in forbiddenKept; dayTexts
    // leaves this switch at its default.
    t.forbiddenMeansSessionLoss = false;
    t.statusPrefix = QStringLiteral("Server error: ");
    t.timeout = QStringLiteral("Connection timeout. Please try again.");
    t.messageKeys = {QStringLiteral("error")};
    t.refusedFallback = refusedFallback;
    return t;
}

} // namespace

const Described &employees()
{
    // The lambda lets the texts be adjusted before the constant is fixed; it runs once, on the
    // first call.
    static const Described d = [] {
        Described e = dayCall("/institute/get_employees1", QStringLiteral("Unknown error"));
        e.texts.refusedPrefix = QStringLiteral("Failed to load employees: ");
        e.texts.networkPrefix = QStringLiteral("Error loading employees: ");
        // Copied from networkPrefix, so it must come after that assignment.
        e.texts.unreadablePrefix = e.texts.networkPrefix;
        // Replaces the timeout words from dayTexts, so that a timeout opens like this call's other
        // load errors.
        e.texts.timeout = QStringLiteral("Error loading employees: the request timed out");
        return e;
    }();
    return d;
}

const Described &statuses()
{
    static const Described d = dayCall("/institute/check_attendance_status1",
                                       QStringLiteral("Attendance for this date could not be loaded."));
    return d;
}

const Described &checkIn()
{
    static const Described d = dayCall("/institute/employee_check_in1", QStringLiteral("Error checking in"));
    return d;
}

const Described &checkOut()
{
    static const Described d = dayCall("/institute/employee_check_out1", QStringLiteral("Error checking out"));
    return d;
}

const Described &checkOutFromList()
{
    // Same path as checkOut(); only the fallback words for a refusal differ.
    static const Described d = dayCall("/institute/employee_check_out1", QStringLiteral("Error checking out employee"));
    return d;
}

const Described &checkedIn()
{
    static const Described d = dayCall("/institute/get_checked_in_employees1",
                                       QStringLiteral("Error loading checked-in employees"));
    return d;
}

const Described &reportEmployees()
{
    // Same path as employees(), but with the month's texts, under which a 403 does not end the
    // session.
    static const Described d{CallShape::post(QStringLiteral("/institute/get_employees1"), 15000),
                             monthTexts(QStringLiteral("Failed to load employees"), QStringLiteral("Error loading employees: "))};
    return d;
}

const Described &report()
{
    static const Described d = [] {
        Described r{CallShape::post(QStringLiteral("/institute/get_employee_attendance1"), 15000),
                    monthTexts(QStringLiteral("Failed to load attendance records"),
                               QStringLiteral("Error loading attendance records: "))};
        r.texts.forbiddenKept = QStringLiteral("Access denied. This employee may not belong to your account.");
        return r;
    }();
    return d;
}

QString idsText(const QStringList &ids)
{
    // Ids stay texts even when they look like numbers: 7 and 12 become ["7","12"]. An empty list
    // becomes [].
    QJsonArray list;
    for (const QString &id : ids)
        list.append(id);
    return QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact));
}

} // namespace EmployeeAttendanceCalls
