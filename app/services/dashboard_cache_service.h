#pragma once
#include "core/app_services.h"
#include "preferences.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <optional>

struct DashboardCacheEntry
{
    QJsonObject data;
    QDateTime fetchedAt;
};

// Last known values of each dashboard card, per user, so a dashboard shows
// them at once and refreshes only what is missing or stale.
class DashboardCacheService
{
public:
    // Read back at once; written to the store `kWriteAfterMs` later with
    // whatever else was kept meanwhile (or sooner, with any other write).
    static void write(const QString &userId, const QString &cardKey, const QJsonObject &data, const QDateTime &fetchedAt);
    static constexpr int kWriteAfterMs = AppServices::kWriteKeptAfterMs;
    static std::optional<DashboardCacheEntry> read(const QString &userId, const QString &cardKey);
    static void clearForUser(const QString &userId);
    // The change that removes the user's cached cards.
    static Preferences::Change clearing(const QString &userId);
    static QString keyFor(const QString &userId, const QString &cardKey);
    // A change of the user's records went out at `atMs`: every card fetched
    // before it is no longer current, whatever its age (kept with the cards,
    // and cleared with them).
    static void markChanged(const QString &userId, qint64 atMs);
    static std::optional<qint64> changedAt(const QString &userId);
};
