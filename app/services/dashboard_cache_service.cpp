/*
 * Keeps the last figures of each dashboard card in the preferences, one entry per user and card:
 * compact JSON with the card's data and its fetch time in milliseconds. Cards and the user's
 * change mark share one key prefix, so clearing a user removes both. Reading hands back an entry
 * whatever its age or the mark says; comparing them is left to the caller. A recorder registered
 * during static initialization stamps the mark when a record change is reported.
 */
#include "dashboard_cache_service.h"

#include "core/app_services.h"
#include "core/json_read.h"
#include "net/record_changes.h"
#include "auth_service.h"
#include "preferences.h"

#include <QDebug>
#include <QJsonDocument>

QString DashboardCacheService::keyFor(const QString &userId, const QString &cardKey)
{
    // User 7 and card "sales" give "dashboard_card_cache_7_sales". The underscore after the id
    // keeps user 7's prefix from matching the keys of user 71. clearing() builds the same prefix
    // itself, so the two must change together.
    return QStringLiteral("dashboard_card_cache_") + userId + QLatin1Char('_') + cardKey;
}

void DashboardCacheService::write(const QString &userId, const QString &cardKey, const QJsonObject &data, const QDateTime &fetchedAt)
{
    const QJsonObject entry{{QStringLiteral("data"), data}, {QStringLiteral("fetchedAt"), fetchedAt.toMSecsSinceEpoch()}};
    const QString text = QString::fromUtf8(QJsonDocument(entry).toJson(QJsonDocument::Compact));
    // A dashboard's cards answer together: each value is read back at once,
    // and the burst goes to the file in one write a moment later (or with
    // any write before it), not a write each while the figures are drawn.
    AppServices::preferences().keepUnwritten(Preferences::Change().setString(keyFor(userId, cardKey), text));
    AppServices::writeKeptPreferencesSoon();
}

std::optional<DashboardCacheEntry> DashboardCacheService::read(const QString &userId, const QString &cardKey)
{
    const auto text = AppServices::preferences().getString(keyFor(userId, cardKey));
    // A card never cached is an ordinary miss and says nothing; only an entry that cannot be read
    // is warned about below.
    if (!text)
        return std::nullopt;
    QJsonParseError parse{};
    const auto doc = QJsonDocument::fromJson(text->toUtf8(), &parse);
    QString error;
    if (parse.error != QJsonParseError::NoError || !doc.isObject()) {
        error = QStringLiteral("not JSON: ") + parse.errorString();
    } else {
        const QJsonObject entry = doc.object();
        const QJsonValue data = entry.value(QStringLiteral("data"));
        const auto fetchedAt = JsonRead::wholeNumber(entry.value(QStringLiteral("fetchedAt")));
        if (!data.isObject())
            error = QStringLiteral("'data' is not an object");
        else if (!fetchedAt)
            error = QStringLiteral("'fetchedAt' is not a whole number");
        else
            return DashboardCacheEntry{data.toObject(), QDateTime::fromMSecsSinceEpoch(*fetchedAt)};
    }
    // The damaged entry stays where it is, so this warning repeats at each read until the card is
    // written again or the user's cards are cleared.
    qWarning().noquote() << "Dashboard cache read error (" + cardKey + "):" << error;
    return std::nullopt;
}

// Only collects the removals, from the keys present at this moment; nothing is removed until the
// caller applies the change.
Preferences::Change DashboardCacheService::clearing(const QString &userId)
{
    Preferences::Change change;
    const QString prefix = QStringLiteral("dashboard_card_cache_") + userId + QLatin1Char('_');
    for (const QString &key : AppServices::preferences().keys())
        if (key.startsWith(prefix))
            change.remove(key);
    return change;
}

void DashboardCacheService::clearForUser(const QString &userId)
{
    // One write, however many cards there are.
    if (!AppServices::preferences().apply(clearing(userId)))
        qWarning().noquote() << "Dashboard cache clear error: preferences could not be written";
}

namespace {
// No card key holds a colon.
const QString kChanged = QStringLiteral(":changed");
} // namespace

void DashboardCacheService::markChanged(const QString &userId, qint64 atMs)
{
    // The mark is a plain integer under a card-like key ("dashboard_card_cache_7_:changed"), which
    // is how the prefix match in clearing() finds it too.
    if (!AppServices::preferences().setInt(keyFor(userId, kChanged), atMs))
        qWarning().noquote() << "Dashboard cache write error (" + kChanged + "): preferences could not be written";
}

std::optional<qint64> DashboardCacheService::changedAt(const QString &userId)
{
    return AppServices::preferences().getInt(keyFor(userId, kChanged));
}

namespace {
// The signed-in user's changes mark that user's cards.
[[maybe_unused]] const bool changesMarkTheCards = (RecordChanges::setRecorder([](qint64 atMs) {
                                                       // The user is looked up when the change is reported,
                                                       // not when the recorder is registered, so a switch
                                                       // of account is followed; with nobody signed in, no
                                                       // mark is made.
                                                       if (const auto user = AuthService::getCurrentUser())
                                                           DashboardCacheService::markChanged(QString::number(user->id), atMs);
                                                   }),
                                                   true);
} // namespace
