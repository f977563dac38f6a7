#pragma once
#include "models/signed_in_user.h"
#include "models/user_model.h"
#include "preferences.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <optional>

// The one process-wide cache of the account record: from memory while fresh
// (300 s after a load or save), else from the preference store.
class UserDataStore
{
public:
    static UserDataStore &instance();

    std::optional<UserData> getUserData();
    // Keeps the record's own fields (what the program reads of the answer,
    // a page-security password only as whether one is set), in one write.
    // Gives false when the record could not be built or stored.
    // `Soon`: kept at once and written a moment later with other kept
    // values (`AppServices::writeKeptPreferencesSoon`), for a record asked
    // again at every start, which may be lost at worst; a failed write is
    // then only logged.
    enum class Write { Now, Soon };
    bool saveUserData(const QJsonObject &answer, Write when = Write::Now);
    // Fetches the record again for the given user, else the current user.
    QCoro::Task<std::optional<UserData>> refreshUserData(std::optional<qint64> userId = {},
                                                         std::optional<QString> userEmail = {});
    void clearUserData();
    // Drops the record from memory and gives the change that removes it from
    // the preferences, for a caller that writes it with its own keys.
    Preferences::Change forget();

    // More than this is never written into the preferences.
    static constexpr qsizetype kMaxStoredBytes = 64 * 1024;

    // The signed-in user as screens show it: the stored user, completed by
    // the cached account record where there is one.
    static SignedInUser signedInUser();
    // A screen's user brought up to the record: what the record leaves empty
    // stays as it was.
    static void takeRecord(SignedInUser &user, const UserData &record);

private:
    UserDataStore() = default;
    std::optional<UserData> m_record;
    std::optional<qint64> m_loadedAtMs;
    // Why the stored record could not be read the last time (empty: it could).
    QString m_readFailure;
};
