#pragma once
#include "net/call.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QString>
#include <optional>

// What the back end says about a newer build of the client.
struct UpdateInfo
{
    bool shouldUpdate = false;
    bool forceUpdate = false;
    QString updateUrl;
    QString releaseNotes; // as sent (the prompt trims them itself)
    QString latestVersion;
    QString sha256; // hex digest of the installer, when the answer gives one
};

// What an accepted answer says: the info, or the words the update screen
// shows for a refusal or an answer it cannot use.
struct UpdateAnswer
{
    std::optional<UpdateInfo> info;
    QString message;
};

namespace UpdateCheck {

inline constexpr const char *kPath = "/institute/check_app_update";
// The dashboards check at most once in this period per user.
inline constexpr qint64 kPeriodMs = 12LL * 60 * 60 * 1000;

// The platform name the check sends and the update page shows: the system
// this build runs on ("windows", "macos", else the kernel's name, "linux").
QString platformName();
// Tests: run as a build for another system (empty: this one).
void setPlatformName(const QString &name);
// The running version, cut at the first '+' (build metadata is not sent).
QString currentVersion();
QString versionBefore(const QString &productVersion);
// What the check sends: `platform`, then `current_version`.
CallInput checkInput();

// Reads an answer strictly: a present key of the wrong JSON type is an error.
// Gives the info when `success` is true, else the error text to show.
std::optional<UpdateInfo> parse(const QJsonObject &answer, QString *error);

// The check: the body as JSON, 30 s; any JSON object of status 200 is
// read strictly by parse().
const Call<UpdateAnswer> &checkCall();
// The update screen's words: a 403 whose answer says `tokenExpired` false
// keeps the session; failures of the exchange in the words of the request
// function the check was first written over.
FailureTexts screenTexts();

// The per-user 12-hour rule, kept in the preference
// "app_update_last_check_<userId>" (milliseconds since the epoch).
QString preferenceKey(const QString &userId);
bool isDue(const QString &userId);
void markDone(const QString &userId);

// A dashboard's own check at the end of its loading: silent, 10 s. Gives the
// info when the check succeeded; none when it is not due, failed, or the user
// id is empty. A success is recorded for the 12-hour rule unless it names a
// required update, which every start asks about again.
QCoro::Task<std::optional<UpdateInfo>> dashboardCheck(QString userId);

} // namespace UpdateCheck
