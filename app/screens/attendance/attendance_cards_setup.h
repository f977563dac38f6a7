#pragma once
#include "attendance_setup.h"
#include "ui/icons.h"
#include "ui/record_session.h"

#include <QColor>
#include <QFont>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// A line of an attendance card: its label and the record's value after it.
struct AttendanceCardLine
{
    QString label; // "Father: "
    QString key;
    QString missing;            // shown for an empty value ("N/A"); empty: nothing after the label
    bool hiddenWhenEmpty = false; // the whole line left out without a value
    bool amount = false;        // a number with two decimals ("N/A" style `missing` when it is none)
};

// The cards' columns and shape below a window width (the last step: any width).
struct AttendanceGridStep
{
    int below = 0; // this step holds for window widths under it; 0: every width left
    int columns = 1;
    double ratio = 1.0; // card width to height (a card never shorter than its content)
};

// What stands in for a card page's controls while a load replaces the cards
// (the placeholder cards below them): a grey placeholder shape, the control
// itself shown but inactive, or nothing.
struct AttendanceSkeletonSetup
{
    enum class Shown { Placeholder, Inactive, Hidden };
    Shown barButtons = Shown::Inactive; // the bar's calendar and refresh
    Shown search = Shown::Inactive;
    Shown modes = Shown::Inactive; // the review's mode and picker buttons
    // The strip's words as two grey bars; else its words, the total's place
    // saying `total`.
    bool stripBars = false;
    QString total = QStringLiteral("Loading...");
    // The inactive picker button's words and mark in either mode (empty: the mode's own).
    QString pickWords;
    // The placeholder cards' own columns and shape by window width (empty:
    // the cards'), for the roll call and for each mode of the review.
    QList<AttendanceGridStep> grid, dailyGrid, monthlyGrid;
};

// One business kind's attendance cards: what each screen of the card kit
// (the roll call and the daily and monthly review) shows and says. The kit's
// calls, statuses and people are the `calls` table; everything else here.
struct AttendanceCardsSetup
{
    AttendanceSetup calls;
    // Where the back arrow leads (the hub made the only page, in place of
    // this page, or back).
    RecordLeave back = RecordLeave::pop();
    MaterialIcon titleIcon;
    QColor accent{0x28, 0xA7, 0x45};
    QColor nameInk{0x21, 0x88, 0x38};
    QColor page{0xF8, 0xF9, 0xFA};
    QColor pickerInk{0x33, 0x33, 0x33}; // the date picker's days on white
    QString totalWord = QStringLiteral("members"); // "Total: 3 members"

    // The search: its hint, whether the back end narrows the people (sent
    // as `search`) or the page does, over which keys, once submitted.
    QString searchHint = QStringLiteral("Search member by name...");
    bool searchOnServer = false;
    QStringList searchKeys;
    QString empty = QStringLiteral("No members found");
    QString noMatch = QStringLiteral("No members found for \"%1\"");

    // The photo's addresses, first to last (empty: the stock mark).
    std::function<QStringList(const QJsonObject &)> photo;
    int photoSize = 60;

    // The roll call: the statuses it marks with (keys of `calls.statuses`),
    // its lines and its columns; the success words (%1 the status key, %2
    // the name).
    QStringList markKeys{QStringLiteral("present"), QStringLiteral("absent"), QStringLiteral("late")};
    QList<AttendanceCardLine> lines;
    QList<AttendanceGridStep> grid;
    QString marked = QStringLiteral("Attendance marked as %1 for %2");
    // Placeholder cards while the people load: this many per column (0: `skeletonCards`).
    int skeletonRows = 0;
    int skeletonCards = 6;
    AttendanceSkeletonSetup skeleton;
    // The name's lines at most on each card (the roll call's, the daily and
    // monthly review's); the last cut with an ellipsis, the whole in the tooltip.
    int nameLines = 2;
    int dailyNameLines = 2;
    int monthlyNameLines = 2;

    // The review: the daily card's lines and times, the monthly card's
    // lines and the month's heading, each mode's columns.
    QList<AttendanceCardLine> dailyLines;
    QString checkIn = QStringLiteral("In: ");
    QString checkOut = QStringLiteral("Out: ");
    MaterialIcon checkOutIcon{0xe8b5}; // schedule: a clock as the check-in's
    QList<AttendanceCardLine> monthlyLines;
    QString monthHeading = QStringLiteral("MMM yyyy"); // after "Attendance for "
    QList<AttendanceGridStep> dailyGrid;
    QList<AttendanceGridStep> monthlyGrid;
};

namespace AttendanceCards {
// The step of a table for a window width.
AttendanceGridStep stepFor(const QList<AttendanceGridStep> &steps, int windowWidth);
// A line's text, or none when it is left out.
std::optional<QString> lineText(const AttendanceCardLine &line, const QJsonObject &record);
// Whether a person's record matches a search (trimmed, any case) over keys.
bool matches(const AttendancePerson &person, const QStringList &keys, const QString &search);
// `font` at its own size, or smaller down to `floor` pixels, so every word fits `room`.
QFont fitted(const QFont &font, const QStringList &words, qreal room, int floor);
} // namespace AttendanceCards
