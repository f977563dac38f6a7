#pragma once
#include "dashboard_config.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QSet>
#include <functional>
#include <vector>

class DashboardRequests;
namespace Timing {
class Timer;
}

// Where each card's value comes from: the per-user card cache while it is
// current, else the back end. Start-up applies current cached values at
// once and fetches the rest in parallel; a 30 s watcher marks old values and
// raises the refresh prompt. One engine serves every kind through its config.
class CardEngine : public QObject
{
    Q_OBJECT
public:
    CardEngine(const DashboardConfig &config, DashboardRequests *requests, QObject *parent = nullptr);
    ~CardEngine() override;

    void setUser(const QString &userId, const QString &email);
    // Hotel and library ask before every call; the default is online.
    std::function<bool()> isOnline;
    // The month overview reload that the refresh of all cards also runs
    // (hotel, library); gives whether it succeeded.
    std::function<QCoro::Task<bool>()> reloadOverview;

    // The cards the cache pass would fetch (missing, hotel: and stale) asked
    // now, before the page may show them (with the account record): what
    // they bring is neither shown nor cached until initCards takes it.
    void askCards();
    // Drops what askCards asked (the page may not show it).
    void forgetAsked();
    // The cache pass, then the fetch of missing (hotel: and stale) cards:
    // those askCards asked are taken as they come, the rest fetched now.
    QCoro::Task<> initCards();
    // The cache pass alone: the current cached values at once, nothing fetched.
    void showCachedCards();
    // True when fetched and cached, or when that card was already loading.
    QCoro::Task<bool> refreshCard(QString key, bool showError = true);
    QCoro::Task<> refreshAll();
    // Quietly fetches again every card whose value was asked before the
    // last change of records (a save, an update, a delete, a restore).
    QCoro::Task<> refreshChanged();

    static QString monthKey(const QDateTime &now);
    static QString dayKey(const QDateTime &now);
    static bool isCacheEntryCurrent(const CardDef &card, const QJsonObject &data, const QDateTime &now);
    QString cacheKey(const QString &key) const { return m_config.cachePrefix + key; }

    bool isStale(const QString &key) const;
    // Its value was asked before the last change of records went out: it may
    // not be the records' own, whatever its age.
    bool isChangedSince(const QString &key) const;
    // When the last change of the user's records went out, as kept with
    // the cards (ms since the epoch; 0: none known).
    qint64 changedAtMs() const;
    int staleCount() const;
    QString lastFetchedLabel(const QString &key) const;
    void updateStalePrompt();
    void startStaleWatcher();
    void dismissStalePrompt();
    QString stalePromptText() const;

    const DashboardConfig &config() const { return m_config; }
    QJsonObject data(const QString &key) const { return m_data.value(key); }
    std::optional<QDateTime> fetchedAt(const QString &key) const;
    bool isLoading(const QString &key) const { return m_loading.contains(key); }
    bool cardsReady() const { return m_cardsReady; }
    bool isRefreshingAll() const { return m_refreshingAll; }
    bool showStalePrompt() const { return m_showPrompt; }
    bool isWatching() const;

signals:
    void cardChanged(const QString &key);
    void ticked(); // the watcher's period passed: every card's label moves on
    void stateChanged(); // ready, refresh of all, prompt, or a watcher tick
    void errorMessage(const QString &text);
    void noInternet();
    void loadEnded(const QString &key); // a card's fetch ended or was dropped

private:
    struct Fetched
    {
        std::optional<QJsonObject> data;
        QString failure; // why there is none
    };
    QCoro::Task<Fetched> fetchCardData(QString key);
    // Whether the start fetches a card fetched then (none: never).
    bool fetchedAtStart(const std::optional<QDateTime> &fetched) const;
    // A fetch asked once `asked` changes of records had gone out, its outcome
    // shown and cached; true when it gave a value.
    bool take(const QString &key, const Fetched &fetched, quint64 asked, bool showError);
    struct Asked
    {
        QString key;
        quint64 after; // changes of records gone out when it was asked
        QCoro::Task<Fetched> fetch;
    };
    QCoro::Task<bool> takeAsked(Asked asked);

    const DashboardConfig &m_config;
    DashboardRequests *m_requests;
    QString m_userId;
    QString m_email;
    QHash<QString, QJsonObject> m_data;
    void setFetchedAt(const QString &key, const QDateTime &at);

    // Kept in UTC: a local time asks the system for its zone on every
    // comparison, and the stale checks run for every card on each tick.
    QHash<QString, QDateTime> m_fetchedAt;
    QHash<QString, QString> m_fetchedClock; // "h:mm AP" of the fetch, local
    // When the value shown was asked: its time (ms) for a cached one, else
    // the count of changes that had gone out then (RecordChanges::count).
    QHash<QString, qint64> m_askedAt;
    QHash<QString, quint64> m_askedAfter;
    QSet<QString> m_loading;
    std::vector<Asked> m_asked; // askCards' fetches, in the cards' order
    bool m_cardsReady = false;
    bool m_refreshingAll = false;
    bool m_showPrompt = false;
    bool m_promptDismissed = false;
    Timing::Timer *m_timer = nullptr;
};
