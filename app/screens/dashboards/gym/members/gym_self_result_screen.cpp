/*
 * Fills one SelfRegistrationSetup and hands it to the base page, so the screen itself adds only
 * the workout time formatting. The rows are functions that turn a record's JSON into the text of
 * one labelled line. One test, a non-empty workout time, decides both the badge and whether a
 * registration counts as complete.
 */
#include "gym_self_result_screen.h"

#include "core/formats.h"
#include "core/json_read.h"
#include "models/gym_member.h"

#include <QTime>

namespace {

// Takes the row functions' optional return type but gives a value even for empty text, so a
// missing field reads "Not provided".
std::optional<QString> orNotProvided(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("Not provided") : text;
}

// "MALE" and "male" both become "Male"; empty text comes back as it is.
QString capitalize(const QString &text)
{
    return text.isEmpty() ? text : text.left(1).toUpper() + text.mid(1).toLower();
}

// Tests presence only: text that is no valid time, such as "evening", still makes the record
// complete.
bool hasWorkoutTime(const QJsonObject &record)
{
    return !JsonRead::text(record, "workout_time").isEmpty();
}

SelfRegistrationSetup gymSetup()
{
    SelfRegistrationSetup s;
    s.kind = &GymMembers::kind();
    s.business = BusinessKind::Gym;
    s.screenName = QStringLiteral("GymSelfResultScreen");
    s.hub = QStringLiteral("GymMemberInfoScreen");
    s.title = QStringLiteral("Pre-Registered Members");
    s.emptyText = QStringLiteral("There are no members waiting for approval in the pre-registration system.");
    s.backAbove = true;
    s.backOnWhite = true;
    s.loadingRing = true;
    s.steppedSides = true;
    s.steppedHeader = true;
    const auto text = [](const char *key) {
        // The key is captured by value, because the row function is called after gymSetup() has
        // returned.
        return [k = QString::fromLatin1(key)](const QJsonObject &r) { return orNotProvided(JsonRead::text(r, k)); };
    };
    s.rows = {
        {"Father's Name:", text("father_name")},
        {"Date of Birth:",
         [](const QJsonObject &r) { return orNotProvided(SelfRegistrationPage::formatDate(JsonRead::text(r, "date_of_birth"))); }},
        {"Gender:", [](const QJsonObject &r) { return orNotProvided(capitalize(JsonRead::text(r, "gender"))); }},
        {"Email:", text("email")},
        {"Phone:", text("phone")},
        {"Emergency Contact:", text("emergency_contact")},
        {"Workout Time:",
         [](const QJsonObject &r) {
             // An empty time passes through the formatter as empty text, which orNotProvided then
             // replaces.
             return orNotProvided(GymSelfResultScreen::formatWorkoutTime(JsonRead::text(r, "workout_time")));
         }},
        {"Address:", [](const QJsonObject &r) -> std::optional<QString> { return SelfRegistrationPage::buildAddress(r); }},
        {"Health Notes:",
         [](const QJsonObject &r) -> std::optional<QString> {
             const QString notes = JsonRead::text(r, "health_notes");
             return notes.isEmpty() ? QStringLiteral("None") : notes;
         }},
    };
    s.badge = [](const QJsonObject &r) { return hasWorkoutTime(r) ? QStringLiteral("Complete Info") : QString(); };
    s.badgeMark = 0xe5ca; // check
    s.photos = true;
    s.stockPicture = [](const QJsonObject &) { return GymMembers::defaultPicture(); };
    // A complete registration keeps its own trainer and workout time.
    s.complete = hasWorkoutTime;
    s.ownWhenComplete = {QStringLiteral("trainer_name"), QStringLiteral("workout_time")};
    s.fromRecord = {QStringLiteral("trainer_name"), QStringLiteral("workout_time")};
    s.boxTitle = QStringLiteral("Complete Member Information");
    s.boxText = QStringLiteral("Please fill in the missing information below");
    s.completeBoxTitle = QStringLiteral("✔  Member Information Complete");
    s.completeBoxText = QStringLiteral("Review the information below and click \"Add Member\" to move to main database.");
    s.submit = QStringLiteral("Add to Main Database");
    s.compactSubmit = QStringLiteral("Add Member");
    s.leaveWhenDoneMs = 500;
    return s;
}

} // namespace

GymSelfResultScreen::GymSelfResultScreen(QWidget *parent) : SelfRegistrationPage(gymSetup(), parent) {}

QString GymSelfResultScreen::formatWorkoutTime(const QString &text)
{
    if (text.isEmpty())
        return {};
    const QStringList parts = text.split(QLatin1Char(':'));
    bool okH = false, okM = false;
    // With fewer than two parts both flags stay false, so the text comes back unchanged. So does
    // "6:30 PM", whose "30 PM" is no number, and "25:10", which parses but is no valid QTime.
    // "18:30" gives 18 and 30 and goes on to the formatter.
    const int h = parts.size() >= 2 ? parts[0].toInt(&okH) : 0;
    const int m = parts.size() >= 2 ? parts[1].toInt(&okM) : 0;
    if (!okH || !okM || !QTime(h, m).isValid())
        return text;
    return Formats::timeWithAmPm(text);
}

#include "moc_gym_self_result_screen.cpp"
