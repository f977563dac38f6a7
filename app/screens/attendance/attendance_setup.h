#pragma once
#include "core/record_list.h"
#include "attendance_rules.h"
#include "models/business_kind.h"
#include "net/api_errors.h"
#include "net/call.h"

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
    // The person's record, kept as the list it came in keeps it.
    RecordList list;
    qsizetype at = 0;
    QJsonObject record() const { return list.value(at); }
    QJsonValue field(const QString &key) const { return list.field(at, key); }
};

// What a call of an attendance page is asked for.
struct AttendanceQuery
{
    QString userId;
    QString email;
    QDate date;          // the day shown
    QDate from, to;      // a range (the month shown)
    QStringList ids;     // the people loaded, in list order
    QString personId;    // one person (a mark)
    QString personName;
    QString status;      // a mark's status (normalised)
    QString time;        // "HH:mm:ss" chosen by the user, or empty
    QString search;      // what the people are narrowed to, where the back end does it
    bool replace = false; // a mark that replaces the day's stored times, as the user agreed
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
};

// A call whose answer holds marks: a day's or a range's.
struct AttendanceMarksCall
{
    CallShape shape;
    FailureTexts texts;
    std::function<CallInput(const AttendanceQuery &)> input;
    // The entries of an accepted answer; none when it cannot be read.
    std::function<std::optional<QList<AttendanceEntry>>(const QJsonObject &answer, const AttendanceQuery &)> read;
    // Failures of a refresh that keep the marks shown (still of the day or
    // month chosen) without a word; any other failure of a refresh keeps
    // them too and says why in a snack bar.
    QList<Failure::Kind> quiet;
};

// A call that stores a mark.
struct AttendanceMarkCall
{
    CallShape shape;
    FailureTexts texts;
    std::function<CallInput(const AttendanceQuery &)> input;
};

// One use of the attendance card pages: who, which statuses, its calls, its
// words and colours. Each business kind's screens are a table of these.
struct AttendanceSetup
{
    BusinessKind kind = BusinessKind::Gym;
    QString screenName;
    QString title;
    QString peopleWord = QStringLiteral("members"); // "The members could not be read."
    AttendancePeopleCall people;
    QList<AttendanceStatus> statuses;
    AttendanceMarksCall day;   // the day shown
    AttendanceMarksCall range; // the month view
    AttendanceMarkCall mark;
    QDate earliest{2020, 1, 1};
    // The screen the back arrow makes the only page (a hub); empty: back.
    QString backTo;
};
