#pragma once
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
    static void write(const QString &userId, const QString &cardKey, const QJsonObject &data, const QDateTime &fetchedAt);
    static std::optional<DashboardCacheEntry> read(const QString &userId, const QString &cardKey);
    static void clearForUser(const QString &userId);
    // The change that removes the user's cached cards.
    static Preferences::Change clearing(const QString &userId);
    static QString keyFor(const QString &userId, const QString &cardKey);
};
