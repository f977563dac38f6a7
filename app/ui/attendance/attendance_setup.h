#pragma once
#include "attendance_rules.h"
#include "models/business_kind.h"
#include "net/api_errors.h"
#include "net/call.h"
#include "ui/connection_watch.h"

#include <QColor>
#include <QDate>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// Who the attendance is of: a person of the list a use loads.
struct AttendancePerson
{
    QString id; // the record id, as text
    QString name;
    QString detail; // a second line: position, trainer, table...
    QDate joined;   // the day they joined, where their record says
    QJsonObject record;
};

// What a call of an attendance page is asked for.
struct AttendanceQuery
{
    QString userId;
    QString email;
    QDate date;          // the day shown
    QDate from, to;      // a range (the month shown)
    QStringList ids;     // the people loaded, in list order
    QString personId;    // one person (a mark, a report)
    QString personName;
    QString status;      // a mark's status (normalised)
    QString time;        // "HH:mm:ss" chosen by the user, or empty
    QString search;      // what the people are narrowed to, where the back end does it
};

// A person's mark as an answer gives it.
struct AttendanceEntry
{
    QString personId;
    AttendanceMark mark;
};

// The people a use marks.
struct AttendancePeopleCall
{
    CallShape shape;
    FailureTexts texts;
    std::function<CallInput(const AttendanceQuery &)> input;
    QString answerKey;
    QString idKey = QStringLiteral("id");
    QString nameKey;
    QStringList detailKeys; // joined by " · ", blanks left out
    QString joinedKey;      // the day a person joined ("yyyy-MM-dd"); empty: none kept
};

// A call whose answer holds marks: a day's, a range's or one person's month.
struct AttendanceMarksCall
{
    CallShape shape;
    FailureTexts texts;
    std::function<CallInput(const AttendanceQuery &)> input;
    // The entries of an accepted answer; none when it cannot be read.
    std::function<std::optional<QList<AttendanceEntry>>(const QJsonObject &answer, const AttendanceQuery &)> read;
    bool isSet() const { return bool(input); }
};

// A call that stores a mark (or a check-out).
struct AttendanceMarkCall
{
    CallShape shape;
    FailureTexts texts;
    std::function<CallInput(const AttendanceQuery &)> input;
    QString done; // said after it is stored; empty: the answer's `message`
    bool isSet() const { return bool(input); }
};

// One use of the attendance kit: who, which statuses, its calls, its words
// and colours. Each business kind's screens are a table of these.
struct AttendanceSetup
{
    BusinessKind kind = BusinessKind::Gym;
    QString screenName;
    QString title;
    QString peopleWord = QStringLiteral("members"); // "No members found"
    QColor accent{0x19, 0x76, 0xD2};
    AttendancePeopleCall people;
    QList<AttendanceStatus> statuses;
    // Employees: a status and check-in go together, and a check-out later;
    // others: a status per person (present ones with the time chosen).
    bool checkInOut = false;
    QString markButton = QStringLiteral("Mark Attendance");
    QList<AttendanceMarksCall> day; // answers merged in order
    AttendanceMarksCall range;      // the month view
    AttendanceMarkCall mark;
    AttendanceMarkCall checkOut;
    AttendanceMarksCall report; // one person's month
    QDate earliest{2020, 1, 1};
    // The screen the back arrow makes the only page (a hub); empty: back.
    QString backTo;
    // Follows the connection: its banner and words; offline nothing is
    // asked, and back online what failed or is shown loads again.
    std::optional<ConnectionWatchSetup> connection;
};
