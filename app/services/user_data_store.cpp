#include "user_data_store.h"

#include "core/app_services.h"
#include "core/clock.h"
#include "net/api_client.h"
#include "core/json_read.h"
#include "preferences.h"
#include "services/auth_service.h"

#include <QDebug>
#include <QJsonDocument>

namespace {
const QString kStore = QStringLiteral("user_data_store");
const QString kUpdated = QStringLiteral("user_data_last_updated");
constexpr qint64 kFreshMs = 300 * 1000;
} // namespace

UserDataStore &UserDataStore::instance()
{
    static UserDataStore store;
    return store;
}

std::optional<UserData> UserDataStore::getUserData()
{
    if (m_record && m_loadedAtMs && Clock::nowMs() < *m_loadedAtMs + kFreshMs)
        return m_record;
    const auto text = AppServices::preferences().getString(kStore);
    if (!text)
        return std::nullopt;
    QJsonParseError parse{};
    const auto doc = QJsonDocument::fromJson(text->toUtf8(), &parse);
    if (parse.error != QJsonParseError::NoError || !doc.isObject()) {
        qWarning().noquote() << "Error decoding user data: FormatException:" << parse.errorString();
        return std::nullopt;
    }
    auto record = UserData::fromJson(doc.object());
    if (!record) {
        qWarning().noquote() << "Error decoding user data:" << record.error();
        return std::nullopt;
    }
    m_record = record.value();
    m_loadedAtMs = Clock::nowMs();
    return m_record;
}

bool UserDataStore::saveUserData(const QJsonObject &answer)
{
    auto record = UserData::fromJson(answer);
    if (!record) {
        qWarning().noquote() << "Error saving user data:" << record.error();
        return false;
    }
    m_record = record.value();
    m_loadedAtMs = Clock::nowMs();

    QJsonObject stored = answer;
    if (stored.contains(QStringLiteral("security_password")))
        stored.insert(QStringLiteral("security_password"), securityPasswordIsSet(stored.value(QStringLiteral("security_password"))));
    auto &prefs = AppServices::preferences();
    const bool written = prefs.setString(kStore, QString::fromUtf8(QJsonDocument(stored).toJson(QJsonDocument::Compact)))
        && prefs.setString(kUpdated, Clock::now().toString(Qt::ISODateWithMs));
    if (!written) {
        qWarning().noquote() << "Error saving user data: preferences could not be written";
        return false;
    }
    qInfo().noquote() << "User data saved successfully";
    return true;
}

QCoro::Task<std::optional<UserData>> UserDataStore::refreshUserData(std::optional<qint64> userId, std::optional<QString>)
{
    if (!userId) {
        if (const auto user = AuthService::getCurrentUser())
            userId = user->id;
    }
    if (!userId) {
        qInfo().noquote() << "No user ID available for refresh";
        co_return std::nullopt;
    }
    auto request = ApiRequest::post(QStringLiteral("/institute/get_user_data1"))
                       .withForm({{QStringLiteral("user_id"), QString::number(*userId)}})
                       .withTimeout(10000);
    const ApiResult result = co_await Api::send(request);
    if (result.error == ApiResult::Error::NoSession)
        co_return std::nullopt;
    if (!result.sent()) {
        qWarning().noquote() << "Error refreshing user data:"
                             << (result.error == ApiResult::Error::Timeout ? QStringLiteral("TimeoutException") : result.errorText);
        co_return std::nullopt;
    }
    if (result.status == 401) {
        qWarning().noquote() << "Token expired during user data refresh";
        co_await AuthService::clearTokenData();
        co_return std::nullopt;
    }
    if (result.status != 200) {
        qWarning().noquote() << "API call failed with status:" << result.status;
        co_return std::nullopt;
    }
    const auto answer = result.object();
    if (!answer) {
        qWarning().noquote() << "Error refreshing user data:" << result.jsonError();
        co_return std::nullopt;
    }
    if (!JsonRead::isTrue(answer->value(QStringLiteral("success")))) {
        qWarning().noquote() << "API returned error:" << JsonRead::text(*answer, QStringLiteral("error"));
        co_return std::nullopt;
    }
    if (!saveUserData(*answer))
        co_return std::nullopt;
    co_return std::optional<UserData>(m_record); // a copy: the member would be moved from
}

void UserDataStore::clearUserData()
{
    m_record.reset();
    m_loadedAtMs.reset();
    auto &prefs = AppServices::preferences();
    prefs.remove(kStore);
    prefs.remove(kUpdated);
    qInfo().noquote() << "User data cleared";
}

SignedInUser UserDataStore::signedInUser()
{
    SignedInUser out;
    if (const auto user = AuthService::getCurrentUser()) {
        out.userId = QString::number(user->id);
        out.email = user->email;
        out.name = user->name.value_or(QString());
    }
    if (const auto record = instance().getUserData()) {
        if (!record->name.isEmpty())
            out.name = record->name;
        if (!record->email.isEmpty() && out.email.isEmpty())
            out.email = record->email;
        out.logoPath = record->companyImagePath;
        out.selectedTemplate = int(record->selectedTemplate);
    }
    return out;
}
