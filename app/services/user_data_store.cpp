/*
 * Serves the account record from memory for 300 seconds after a load or save, then reads it again
 * from the preference store. A save builds the record from an answer, checks its size, puts it in
 * memory and hands the text and its time to the preferences. A refresh asks the back end and ends
 * in that same save, so fetched data reaches callers through the cache. Reading also notes why
 * stored text could not be used, and the signed-in user's summary consults that note right after a
 * read.
 */
#include "user_data_store.h"

#include "core/app_services.h"
#include "core/clock.h"
#include "net/call.h"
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
    // Fresh means strictly less than 300,000 ms old: a record loaded at 1,000,000 is served until
    // 1,299,999 and read from the store again at 1,300,000.
    if (m_record && m_loadedAtMs && Clock::nowMs() < *m_loadedAtMs + kFreshMs)
        return m_record;
    const auto text = AppServices::preferences().getString(kStore);
    if (!text) {
        // Nothing stored is a normal state, so the old reason is cleared; signedInUser() would
        // otherwise log it as a failed read.
        m_readFailure.clear();
        return std::nullopt;
    }
    QJsonParseError parse{};
    const auto doc = QJsonDocument::fromJson(text->toUtf8(), &parse);
    // Well-formed JSON such as `[]` is turned down too, because the record has to be an object.
    if (parse.error != QJsonParseError::NoError || !doc.isObject()) {
        m_readFailure = QStringLiteral("FormatException: ") + parse.errorString();
        qWarning().noquote() << "Error decoding user data:" << m_readFailure;
        return std::nullopt;
    }
    auto record = UserData::fromJson(doc.object());
    if (!record) {
        m_readFailure = record.error();
        qWarning().noquote() << "Error decoding user data:" << m_readFailure;
        return std::nullopt;
    }
    m_readFailure.clear();
    m_record = record.value();
    // The 300 seconds run from this load, not from the time the back end sent the data.
    m_loadedAtMs = Clock::nowMs();
    return m_record;
}

bool UserDataStore::saveUserData(const QJsonObject &answer, Write when)
{
    auto record = UserData::fromJson(answer);
    if (!record) {
        qWarning().noquote() << "Error saving user data:" << record.error();
        return false;
    }
    // Only the fields the program reads are kept, and only while they stay small.
    const QByteArray stored = QJsonDocument(record.value().toJson()).toJson(QJsonDocument::Compact);
    // Exactly 65536 bytes still pass. The check comes before the members are set, so a refused
    // record leaves both memory and preferences as they were.
    if (stored.size() > kMaxStoredBytes) {
        qWarning().noquote() << "Error saving user data: the record is" << stored.size() << "bytes, more than" << kMaxStoredBytes;
        return false;
    }
    // Memory takes the record before the write, so a `Now` write that fails gives false while
    // getUserData() already serves the new values.
    m_record = record.value();
    m_loadedAtMs = Clock::nowMs();

    // The record and its time travel in one change, so they are written together.
    const Preferences::Change change = Preferences::Change()
                                           .setString(kStore, QString::fromUtf8(stored))
                                           .setString(kUpdated, Clock::now().toString(Qt::ISODateWithMs));
    // The change must be kept first, as the delayed write saves what is kept by then; true here
    // means accepted, not yet on disk.
    if (when == Write::Soon) {
        AppServices::preferences().keepUnwritten(change);
        AppServices::writeKeptPreferencesSoon();
    } else if (!AppServices::preferences().apply(change)) {
        qWarning().noquote() << "Error saving user data: preferences could not be written";
        return false;
    }
    qInfo().noquote() << "User data saved successfully";
    return true;
}

// The second parameter has no name and is ignored; an absent id falls back to the signed-in
// user's. Each failure gives an empty result, and its reason goes to the log alone.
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
    FailureTexts texts;
    texts.forbiddenMeansSessionLoss = false; // only a 401 drops the token
    texts.timeout = QStringLiteral("TimeoutException");
    texts.networkPrefix.clear();
    texts.rateLimited = QStringLiteral("HTTP Error: 429");
    texts.rateLimitedFromAnswer = false;
    texts.messageKeys = {QStringLiteral("error")};
    texts.refusedFallback.clear();
    const CallShape shape = CallShape::post(QStringLiteral("/institute/get_user_data1"), 10000);
    const CallInput input{{QStringLiteral("user_id"), QString::number(*userId)}};
    const CallReply<QJsonObject> reply = co_await Calls::perform(shape, input, texts);
    if (!reply.value) {
        // Unsent: the request layer has ended the session already.
        const bool tokenRefused = reply.failure.kind == Failure::Kind::SessionLost && reply.result.sent();
        switch (reply.failure.kind) {
        case Failure::Kind::SessionLost:
            if (tokenRefused)
                qWarning().noquote() << "Token expired during user data refresh";
            break;
        case Failure::Kind::Status:
        case Failure::Kind::RateLimited: qWarning().noquote() << "API call failed:" << reply.failure.message; break;
        case Failure::Kind::Refused: qWarning().noquote() << "API returned error:" << reply.failure.message; break;
        default: qWarning().noquote() << "Error refreshing user data:" << reply.failure.message; break;
        }
        // Awaited before returning, so the caller resumes after the refused token has been dealt
        // with.
        if (tokenRefused)
            co_await AuthService::clearTokenData();
        co_return std::nullopt;
    }
    const QJsonObject *answer = &*reply.value;
    // Saved with the default `Now`, so a record that cannot be stored counts as a failed refresh.
    if (!saveUserData(*answer))
        co_return std::nullopt;
    co_return std::optional<UserData>(m_record); // a copy: the member would be moved from
}

// Until the caller applies the returned change the stored copy is still there, and getUserData()
// would load it back into memory.
Preferences::Change UserDataStore::forget()
{
    m_record.reset();
    m_loadedAtMs.reset();
    return Preferences::Change().remove(kStore).remove(kUpdated);
}

void UserDataStore::clearUserData()
{
    AppServices::preferences().apply(forget());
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
    // This read has to come first: it sets or clears the failure reason tested below.
    const auto record = instance().getUserData();
    // A stored record that cannot be read: the signed-in user's own values stand.
    if (!record && !instance().m_readFailure.isEmpty())
        qWarning().noquote() << "Error loading user data from store: " + instance().m_readFailure;
    if (record) {
        if (!record->name.isEmpty())
            out.name = record->name;
        // The name prefers the record, the email prefers the signed-in user: the record's email
        // just fills a gap.
        if (!record->email.isEmpty() && out.email.isEmpty())
            out.email = record->email;
        out.logoPath = record->companyImagePath;
        out.selectedTemplate = int(record->selectedTemplate);
        qDebug().noquote() << "Loaded local user data: " + out.name + ", " + out.email + ", " + out.userId;
    }
    return out;
}

// Unlike signedInUser(), a non-empty email in the record replaces the user's. Logo path and
// template are taken as the record has them.
void UserDataStore::takeRecord(SignedInUser &user, const UserData &record)
{
    if (!record.name.isEmpty())
        user.name = record.name;
    if (!record.email.isEmpty())
        user.email = record.email;
    user.logoPath = record.companyImagePath;
    user.selectedTemplate = int(record.selectedTemplate);
}
