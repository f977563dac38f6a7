#pragma once
#include "models/signed_in_user.h"
#include "models/user_model.h"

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
    // Keeps the whole answer object; a page-security password in it is stored
    // only as whether one is set. Gives false when the record could not be built.
    bool saveUserData(const QJsonObject &answer);
    // Fetches the record again for the given user, else the current user.
    QCoro::Task<std::optional<UserData>> refreshUserData(std::optional<qint64> userId = {},
                                                         std::optional<QString> userEmail = {});
    void clearUserData();

    // The signed-in user as screens show it: the stored user, completed by
    // the cached account record where there is one.
    static SignedInUser signedInUser();

private:
    UserDataStore() = default;
    std::optional<UserData> m_record;
    std::optional<qint64> m_loadedAtMs;
};
