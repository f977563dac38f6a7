#include "auth_service.h"

#include "core/app_services.h"
#include "core/clock.h"
#include "core/session_generation.h"
#include "net/api_client.h"
#include "preferences.h"
#include "services/api_service.h"
#include "services/dashboard_cache_service.h"
#include "services/user_data_store.h"

#include <QDebug>
#include <QJsonDocument>
#include <utility>

namespace {
const QString kAccessToken = QStringLiteral("access_token");
const QString kExpiresAt = QStringLiteral("token_expires_at");
const QString kUserId = QStringLiteral("user_id");
const QString kUserEmail = QStringLiteral("user_email");
const QString kCurrentUser = QStringLiteral("current_user");
const QString kIsLoggedIn = QStringLiteral("is_logged_in");
const QString kFailedPrefix = QStringLiteral("failed_attempts_");
const QString kStampPrefix = QStringLiteral("attempts_timestamp_");
constexpr qint64 kAttemptWindowMs = 86400000;

// Ends the session on the back end too. Runs on its own: nobody waits for it.
QCoro::Task<> endSessionOnBackEnd(QString token)
{
    CallInput input;
    input.token = std::move(token);
    const FailureTexts quiet;
    co_await Calls::perform(SignInCalls::logout, std::move(input), quiet);
}
} // namespace

SessionEvents &SessionEvents::instance()
{
    static SessionEvents events;
    return events;
}

void SessionEvents::setLossReason(const QString &reason)
{
    m_lossReason = reason;
    emit lossReasonChanged();
}

QString SessionEvents::takeLossReason()
{
    return std::exchange(m_lossReason, QString());
}

QCoro::Task<QString> AuthService::saveToken(QString token, qint64 lifetimeSeconds)
{
    const qint64 expiresAt = Clock::nowMs() + lifetimeSeconds * 1000;
    auto &store = AppServices::secureStore();
    QString error = co_await store.write(kExpiresAt, QString::number(expiresAt));
    if (!error.isEmpty())
        co_return error;
    co_return co_await store.write(kAccessToken, token);
}

QCoro::Task<SecureRead> AuthService::getAccessToken()
{
    co_return co_await AppServices::secureStore().read(kAccessToken);
}

bool AuthService::isExpired(const std::optional<QString> &expiresAtText)
{
    if (!expiresAtText)
        return true;
    bool ok = false;
    const qint64 expiresAt = expiresAtText->toLongLong(&ok, 10);
    if (!ok)
        return true;
    return Clock::nowMs() > expiresAt;
}

QCoro::Task<SecureRead> AuthService::getValidAccessToken()
{
    auto &store = AppServices::secureStore();
    const SecureRead token = co_await store.read(kAccessToken);
    if (!token.ok() || !token.value)
        co_return token;
    const SecureRead expiry = co_await store.read(kExpiresAt);
    if (!expiry.ok())
        co_return expiry;
    if (isExpired(expiry.value)) {
        const QString error = co_await clearTokenData();
        co_return SecureRead{std::nullopt, error};
    }
    co_return token;
}

QCoro::Task<QString> AuthService::clearTokenData()
{
    auto &store = AppServices::secureStore();
    QString error = co_await store.remove(kAccessToken);
    if (!error.isEmpty())
        co_return error;
    co_return co_await store.remove(kExpiresAt);
}

QCoro::Task<QString> AuthService::saveUser(User user)
{
    auto &prefs = AppServices::preferences();
    const QString json = QString::fromUtf8(QJsonDocument(user.toJson()).toJson(QJsonDocument::Compact));
    if (!prefs.apply(Preferences::Change().setString(kCurrentUser, json).setBool(kIsLoggedIn, true)))
        co_return QStringLiteral("preferences could not be written");
    auto &store = AppServices::secureStore();
    QString error = co_await store.write(kUserId, QString::number(user.id));
    if (!error.isEmpty())
        co_return error;
    co_return co_await store.write(kUserEmail, user.email);
}

std::optional<User> AuthService::getCurrentUser()
{
    const auto text = AppServices::preferences().getString(kCurrentUser);
    if (!text)
        return std::nullopt;
    QJsonParseError parse{};
    const auto doc = QJsonDocument::fromJson(text->toUtf8(), &parse);
    if (parse.error != QJsonParseError::NoError || !doc.isObject()) {
        qWarning().noquote() << "Error getting current user: FormatException:" << parse.errorString();
        return std::nullopt;
    }
    auto user = User::fromJson(doc.object());
    if (!user) {
        qWarning().noquote() << "Error getting current user:" << user.error();
        return std::nullopt;
    }
    return user.value();
}

QCoro::Task<bool> AuthService::isLoggedIn()
{
    if (AppServices::preferences().getBool(kIsLoggedIn) != true)
        co_return false;
    const SecureRead token = co_await getValidAccessToken();
    if (!token.ok()) {
        qWarning().noquote() << "Error checking login status:" << token.error;
        co_return false;
    }
    co_return token.value.has_value();
}

QCoro::Task<QString> AuthService::logout()
{
    // The token is read before it goes; the back end is told after the
    // session has ended here, and its answer, late or failed, changes nothing.
    const SecureRead token = co_await getAccessToken();
    QString error = co_await endSession({});
    if (token.value && !token.value->isEmpty())
        [[maybe_unused]] auto told = endSessionOnBackEnd(*token.value);
    co_return error;
}

QCoro::Task<QString> AuthService::endSession(Preferences::Change alsoForget)
{
    // Every step is tried even when an earlier one fails, so a storage fault
    // never leaves part of the session behind; the first failure is reported.
    // The preferences change once: user, flag, account record and what the
    // caller adds.
    // From here on, whatever the old session still runs is of an ended one,
    // and a reason given before belongs to no session any more.
    SessionGeneration::advance();
    SessionEvents::instance().takeLossReason();
    QString error;
    auto note = [&error](const QString &stepError) {
        if (error.isEmpty())
            error = stepError;
    };
    Preferences::Change change = Preferences::Change().remove(kCurrentUser).setBool(kIsLoggedIn, false);
    change.merge(UserDataStore::instance().forget()).merge(alsoForget);
    if (!AppServices::preferences().apply(change))
        note(QStringLiteral("could not clear the signed-in user"));
    auto &store = AppServices::secureStore();
    note(co_await store.remove(kUserId));
    note(co_await store.remove(kUserEmail));
    note(co_await store.remove(kAccessToken));
    note(co_await store.remove(kExpiresAt));
    emit SessionEvents::instance().loggedOut();
    if (!error.isEmpty()) {
        qWarning().noquote() << "Logout error:" << error;
        co_return error;
    }
    qInfo().noquote() << "Logout successful - data cleared";
    co_return QString();
}

bool AuthService::saveFailedAttempts(const QString &email, qint64 count)
{
    return AppServices::preferences().apply(
        Preferences::Change().setInt(kFailedPrefix + email, count).setInt(kStampPrefix + email, Clock::nowMs()));
}

qint64 AuthService::getFailedAttempts(const QString &email)
{
    auto &prefs = AppServices::preferences();
    const qint64 stamp = prefs.getInt(kStampPrefix + email).value_or(0);
    if (Clock::nowMs() - stamp <= kAttemptWindowMs)
        return prefs.getInt(kFailedPrefix + email).value_or(0);
    prefs.apply(Preferences::Change().remove(kFailedPrefix + email).remove(kStampPrefix + email));
    return 0;
}

QCoro::Task<> AuthService::loseSession(QString reason)
{
    Preferences::Change cards;
    if (const auto user = getCurrentUser())
        cards = DashboardCacheService::clearing(QString::number(user->id));
    co_await endSession(std::move(cards));
    SessionEvents::instance().setLossReason(reason.isEmpty() ? sessionExpired : reason);
    emit SessionEvents::instance().sessionLost();
}

namespace {
// The request layer is handed the session's token and its end; it never
// reaches up for them.
[[maybe_unused]] const bool authSessionHandedToCalls =
    (Api::setSessionAccess({&AuthService::getValidAccessToken, &AuthService::loseSession}), true);
} // namespace

#include "moc_auth_service.cpp"
