/*
 * Fetches dashboard card values, keeps them in memory and in the per-user cache, and tracks how
 * old they are. A start may call askCards first, then initCards, which shows current cached
 * values, takes the fetches already asked and starts the rest. Results from both routes end in
 * take, which stores the value, writes the cache and emits the signals. m_loading holds the keys
 * on their way and stops a card being asked twice, while m_fetchedAt, m_askedAt and m_askedAfter
 * decide whether a value is old or outdated. Coroutines that touch members after an await check a
 * QPointer first, since the engine may be destroyed while they are suspended.
 */
#include "card_engine.h"

#include "core/clock.h"
#include "dashboard_requests.h"
#include "net/record_changes.h"
#include "services/dashboard_cache_service.h"

#include <QCoro/QCoroSignal>
#include <QDebug>
#include <QLocale>
#include <QPointer>
#include <vector>

namespace {
constexpr qint64 kWatcherPeriodMs = 30'000;
}

// The config is held by reference and the requests object by plain pointer, so both must outlive
// the engine, which deletes neither.
CardEngine::CardEngine(const DashboardConfig &config, DashboardRequests *requests, QObject *parent)
    : QObject(parent)
    , m_config(config)
    , m_requests(requests)
{
}

CardEngine::~CardEngine() = default;

// Set the user before asking for cards: with an empty id, askCards and refreshCard fetch nothing.
// The id is also read again when a result is written to the cache.
void CardEngine::setUser(const QString &userId, const QString &email)
{
    m_userId = userId;
    m_email = email;
}

// fetchCardData stamps month cards with this text and isCacheEntryCurrent compares against it, so
// a new format makes the entries already cached count as not current.
QString CardEngine::monthKey(const QDateTime &now)
{
    return now.toString(QStringLiteral("yyyy-MM"));
}

QString CardEngine::dayKey(const QDateTime &now)
{
    return now.toString(QStringLiteral("yyyy-MM-dd"));
}

// An entry belongs to the period stamped inside its data, not to its fetch time: a month card
// stamped for May is refused on 1 June, even if fetched minutes earlier. A missing stamp reads as
// an empty string and is refused too.
bool CardEngine::isCacheEntryCurrent(const CardDef &card, const QJsonObject &data, const QDateTime &now)
{
    switch (card.period) {
    case CardPeriod::Month:
        return data.value("month").toVariant().toString() == monthKey(now);
    case CardPeriod::Day:
        return data.value("date").toVariant().toString() == dayKey(now);
    case CardPeriod::Any:
        return true;
    }
    return true;
}

std::optional<QDateTime> CardEngine::fetchedAt(const QString &key) const
{
    const auto it = m_fetchedAt.constFind(key);
    if (it == m_fetchedAt.constEnd())
        return std::nullopt;
    return *it;
}

bool CardEngine::isWatching() const
{
    return m_timer && m_timer->isActive();
}

// A card with no fetch time qualifies whatever the config says. One with a time qualifies only if
// fetchStaleAtStart is set and its age has reached the threshold; an age equal to the threshold
// counts.
bool CardEngine::fetchedAtStart(const std::optional<QDateTime> &fetched) const
{
    return !fetched || (m_config.fetchStaleAtStart && Clock::nowMs() - fetched->toMSecsSinceEpoch() >= m_config.staleThresholdMs);
}

void CardEngine::askCards()
{
    // Fetches left from an earlier call are dropped first. Their keys would otherwise still be in
    // m_loading and the loop below would skip those cards.
    forgetAsked();
    if (m_userId.isEmpty() || (m_config.onlineCheck && isOnline && !isOnline()))
        return;
    // What the cache pass will leave, read without showing anything.
    const QDateTime now = Clock::now();
    const qint64 changed = changedAtMs();
    for (const CardDef &card : m_config.cards) {
        std::optional<QDateTime> fetched = fetchedAt(card.key);
        const auto entry = DashboardCacheService::read(m_userId, cacheKey(card.key));
        // With no known change, changed is 0 and any real fetch time passes. If the entry fails a
        // test, the time the engine already holds, or none, decides.
        if (entry && isCacheEntryCurrent(card, entry->data, now) && entry->fetchedAt.toMSecsSinceEpoch() >= changed)
            fetched = entry->fetchedAt;
        if (m_loading.contains(card.key) || !fetchedAtStart(fetched))
            continue;
        m_loading.insert(card.key);
        // The count is read before the fetch starts, so a change that goes out while the answer is
        // on its way makes the value count as outdated.
        const quint64 after = RecordChanges::count();
        m_asked.push_back(Asked{card.key, after, fetchCardData(card.key)});
    }
}

void CardEngine::forgetAsked()
{
    // The member is emptied before any signal goes out, so a slot that calls back into the engine
    // finds no half-dropped list. loadEnded also wakes a refreshAll that waits for one of these
    // cards.
    std::vector<Asked> dropped = std::exchange(m_asked, {});
    for (const Asked &asked : dropped) {
        m_loading.remove(asked.key);
        emit loadEnded(asked.key);
    }
}

QCoro::Task<> CardEngine::initCards()
{
    QPointer<CardEngine> self(this);
    std::vector<Asked> asked = std::exchange(m_asked, {});
    QSet<QString> askedKeys;
    // The keys are collected here because the entries are moved into takeAsked below.
    for (const Asked &a : asked)
        askedKeys.insert(a.key);
    showCachedCards();

    std::vector<QCoro::Task<bool>> running;
    for (Asked &a : asked)
        running.push_back(takeAsked(std::move(a)));
    // fetchedAt already reflects the cache pass above, so a card just shown from a current entry
    // is fetched again only if the config wants old ones refreshed.
    for (const CardDef &card : m_config.cards)
        if (!askedKeys.contains(card.key) && fetchedAtStart(fetchedAt(card.key)))
            running.push_back(refreshCard(card.key, false));
    // The tasks were started when they were put in the list and run side by side; this loop just
    // waits for them to end.
    for (auto &task : running)
        co_await task;
    if (!self)
        co_return;
}

// Taking the entry by value keeps its fetch task alive inside this coroutine while it waits.
QCoro::Task<bool> CardEngine::takeAsked(Asked asked)
{
    QPointer<CardEngine> self(this);
    const Fetched fetched = co_await asked.fetch;
    if (!self)
        co_return false;
    co_return take(asked.key, fetched, asked.after, false);
}

void CardEngine::showCachedCards()
{
    const QDateTime now = Clock::now();
    const qint64 changed = changedAtMs();
    for (const CardDef &card : m_config.cards) {
        const auto entry = DashboardCacheService::read(m_userId, cacheKey(card.key));
        // A value fetched before a change of records is not current.
        if (entry && isCacheEntryCurrent(card, entry->data, now) && entry->fetchedAt.toMSecsSinceEpoch() >= changed) {
            m_data.insert(card.key, entry->data);
            setFetchedAt(card.key, entry->fetchedAt);
            // A cached value has no change count, so its fetch time stands in and isChangedSince
            // compares that with the time of the last change.
            m_askedAt.insert(card.key, entry->fetchedAt.toMSecsSinceEpoch());
        }
    }
    // Set before the signals, because lastFetchedLabel reads it: a card with no value and no fetch
    // under way then turns from "Fetching…" to "Not fetched yet". For the same reason cardChanged
    // goes out for cards without an entry as well.
    m_cardsReady = true;
    for (const CardDef &card : m_config.cards)
        emit cardChanged(card.key);
    emit stateChanged();
    startStaleWatcher();
    updateStalePrompt();
}

// Tries the card's calls in order and returns the first usable answer. It stores nothing itself,
// so askCards can run it long before the value may be shown. The key is taken by value because the
// coroutine outlives the caller's argument.
QCoro::Task<CardEngine::Fetched> CardEngine::fetchCardData(QString key)
{
    QPointer<CardEngine> self(this);
    const CardDef *card = m_config.card(key);
    if (!card)
        co_return Fetched{};
    // The first call's failure is the card's, unless a later one tells more.
    QString failure;
    for (const CardCall &call : card->calls) {
        // This ends the whole search, not just this call: later calls are not tried, and an
        // earlier failure message is preferred to this one.
        if (call.needsEmail && m_email.isEmpty())
            co_return Fetched{std::nullopt, failure.isEmpty() ? QStringLiteral("The account has no e-mail address.") : failure};
        const CallOutcome<QJsonObject> outcome = co_await m_requests->call(call, m_userId, m_email);
        if (!self)
            co_return Fetched{};
        if (!outcome.value || !call.reduce) {
            // A message is stored only while none is held, so a later call does not replace it. An
            // answer with no reader to reduce it counts as unusable too.
            if (failure.isEmpty() && outcome.failure)
                failure = ApiErrors::forDisplay(outcome.failure.message);
            continue;
        }
        std::optional<QJsonObject> data = call.reduce.read(CardAnswer{*outcome.value, outcome.lists, outcome.totals});
        // The figure the card draws must be a number, whatever its reader did.
        const bool drawsNumber = card->show == CardDef::Show::Money || card->show == CardDef::Show::Count;
        if (!data || (drawsNumber && !CardReaders::Figures::read(data->value(card->valueKey)))) {
            if (failure.isEmpty())
                failure = ApiErrors::unreadableWords();
            continue;
        }
        const QDateTime now = Clock::now();
        // The stamp lets isCacheEntryCurrent accept the entry later. A month or date the reader
        // supplied is kept.
        if (card->period == CardPeriod::Month && !data->contains("month"))
            data->insert("month", monthKey(now));
        if (card->period == CardPeriod::Day && !data->contains("date"))
            data->insert("date", dayKey(now));
        co_return Fetched{std::move(data), {}};
    }
    co_return Fetched{std::nullopt, failure.isEmpty() ? QStringLiteral("no call gave a figure") : failure};
}

// Returns true at once for a card already loading, without waiting for its result; refreshAll does
// that waiting itself.
QCoro::Task<bool> CardEngine::refreshCard(QString key, bool showError)
{
    if (m_loading.contains(key))
        co_return true;
    if (m_config.onlineCheck && isOnline && !isOnline()) {
        if (showError)
            emit noInternet();
        co_return false;
    }
    if (m_userId.isEmpty())
        co_return false;
    QPointer<CardEngine> self(this);
    // Marked before the first await, so a second call made meanwhile turns back at the check
    // above. take removes the mark.
    m_loading.insert(key);
    emit cardChanged(key);
    const quint64 asked = RecordChanges::count();
    const Fetched fetched = co_await fetchCardData(key);
    if (!self)
        co_return false;
    co_return take(key, fetched, asked, showError);
}

bool CardEngine::take(const QString &key, const Fetched &fetched, quint64 asked, bool showError)
{
    // The mark goes before any signal, so slots that ask isLoading see the fetch as ended, whether
    // it succeeded or failed.
    m_loading.remove(key);
    emit loadEnded(key);
    if (const std::optional<QJsonObject> &data = fetched.data) {
        const QDateTime now = Clock::now();
        DashboardCacheService::write(m_userId, cacheKey(key), *data, now);
        m_data.insert(key, *data);
        setFetchedAt(key, now);
        // From here on isChangedSince uses this count for the card and ignores any cached time.
        m_askedAfter.insert(key, asked);
        emit cardChanged(key);
        updateStalePrompt();
        return true;
    }
    // The card keeps its value, caption and label; the console says why.
    qWarning().noquote() << "Error refreshing card " + key + ": " + fetched.failure;
    emit cardChanged(key);
    if (showError && !m_requests->sessionLost())
        emit errorMessage(QStringLiteral("Could not refresh. Showing the last saved data."));
    return false;
}

// Asks all cards at once, waits for those already on their way, then evaluates the prompt one time
// for the final state. A call made while one is running returns at once.
QCoro::Task<> CardEngine::refreshAll()
{
    if (m_refreshingAll)
        co_return;
    if (m_config.onlineCheck && isOnline && !isOnline()) {
        emit noInternet();
        co_return;
    }
    QPointer<CardEngine> self(this);
    m_refreshingAll = true;
    emit stateChanged();
    // A card already on its way is not asked again, but its end is waited
    // for: counted before it, it would still be old and the prompt would
    // come back for a moment.
    QSet<QString> underway;
    // This must come before refreshCard is called below, since that puts its own keys into
    // m_loading and they would look like earlier fetches.
    for (const CardDef &card : m_config.cards)
        if (m_loading.contains(card.key))
            underway.insert(card.key);
    std::vector<QCoro::Task<bool>> running;
    for (const CardDef &card : m_config.cards)
        running.push_back(refreshCard(card.key, false));
    std::optional<QCoro::Task<bool>> overview;
    if (m_config.overviewInRefreshAll && reloadOverview)
        overview = reloadOverview();
    bool allOk = true;
    // The await stands left of && so that an earlier failure cannot short-circuit it and leave a
    // task unawaited.
    for (auto &task : running)
        allOk = (co_await task) && allOk;
    if (overview)
        allOk = (co_await *overview) && allOk;
    if (!self)
        co_return;
    const auto stillUnderway = [&] {
        for (const QString &key : std::as_const(underway))
            if (m_loading.contains(key))
                return true;
        return false;
    };
    // loadEnded fires for any card, so the set is checked again after each signal.
    while (stillUnderway()) {
        co_await qCoro(this, &CardEngine::loadEnded);
        if (!self)
            co_return;
    }
    m_refreshingAll = false;
    // A dismissal made earlier is forgotten, so cards that failed and are still old raise the
    // prompt again.
    m_promptDismissed = false;
    updateStalePrompt();
    if (!allOk && !m_requests->sessionLost())
        emit errorMessage(QStringLiteral("Some cards could not be refreshed."));
}

QCoro::Task<> CardEngine::refreshChanged()
{
    std::vector<QCoro::Task<bool>> running;
    for (const CardDef &card : m_config.cards)
        if (isChangedSince(card.key))
            running.push_back(refreshCard(card.key, false));
    for (auto &task : running)
        co_await task;
}

qint64 CardEngine::changedAtMs() const
{
    return m_userId.isEmpty() ? 0 : DashboardCacheService::changedAt(m_userId).value_or(0);
}

// For a value fetched in this run, change counts are compared: asked at count 3, it is outdated
// once the count is 4. For a cached value, times are compared. A card with neither is not
// outdated.
bool CardEngine::isChangedSince(const QString &key) const
{
    if (const auto after = m_askedAfter.constFind(key); after != m_askedAfter.constEnd())
        return RecordChanges::count() > *after;
    const auto it = m_askedAt.constFind(key);
    return it != m_askedAt.constEnd() && *it < changedAtMs();
}

void CardEngine::setFetchedAt(const QString &key, const QDateTime &at)
{
    m_fetchedAt.insert(key, at.toUTC());
    // The clock text is made once per fetch, in US English whatever the system language: 15:05
    // local time gives "3:05 PM".
    m_fetchedClock.insert(key, QLocale(QLocale::English, QLocale::UnitedStates).toString(at.toLocalTime().time(), QStringLiteral("h:mm AP")));
}

// A card that has no fetch time is not stale, so it does not raise the prompt.
bool CardEngine::isStale(const QString &key) const
{
    const auto it = m_fetchedAt.constFind(key);
    if (it == m_fetchedAt.constEnd())
        return false;
    return Clock::nowMs() - it->toMSecsSinceEpoch() >= m_config.staleThresholdMs;
}

int CardEngine::staleCount() const
{
    int n = 0;
    for (const CardDef &card : m_config.cards)
        n += isStale(card.key) ? 1 : 0;
    return n;
}

QString CardEngine::lastFetchedLabel(const QString &key) const
{
    const auto it = m_fetchedAt.constFind(key);
    if (it == m_fetchedAt.constEnd())
        return (m_loading.contains(key) || !m_cardsReady) ? QStringLiteral("Fetching…") : QStringLiteral("Not fetched yet");
    const QString t = m_fetchedClock.value(key);
    // Outdated wins over age, so a value fetched seconds ago loses its "just now" when records
    // change.
    if (isStale(key) || isChangedSince(key))
        return QStringLiteral("Outdated · ") + t;
    // Whole minutes, rounded down: 150,000 ms gives "2 min ago", while 59,000 ms gives 0 and reads
    // "just now".
    const qint64 minutes = (Clock::nowMs() - it->toMSecsSinceEpoch()) / 60'000;
    if (minutes >= 1)
        return QStringLiteral("Updated %1 · %2 min ago").arg(t).arg(minutes);
    return QStringLiteral("Updated ") + t + QStringLiteral(" · just now");
}

void CardEngine::updateStalePrompt()
{
    const bool anyStale = staleCount() > 0;
    // A dismissal lasts while any card is stale. Once none is, it is cleared and the next card to
    // age raises the prompt again.
    if (!anyStale)
        m_promptDismissed = false;
    m_showPrompt = anyStale && !m_promptDismissed;
    emit stateChanged();
}

void CardEngine::startStaleWatcher()
{
    // Each cache pass comes here, so the old timer is deleted first; otherwise every pass would
    // add another one ticking.
    delete m_timer;
    m_timer = new Timing::Timer(this);
    m_timer->setInterval(kWatcherPeriodMs);
    connect(m_timer, &Timing::Timer::timeout, this, [this] {
        updateStalePrompt();
        // The "min ago" part of every label moves on.
        emit ticked();
    });
    m_timer->start();
}

void CardEngine::dismissStalePrompt()
{
    m_promptDismissed = true;
    m_showPrompt = false;
    emit stateChanged();
}

// With one stale card and a threshold of 600,000 ms this reads "1 card is showing data older than
// 10 minutes."; with three it starts "3 cards are showing". Cards outdated only by a change of
// records are not counted.
QString CardEngine::stalePromptText() const
{
    const int n = staleCount();
    const qint64 minutes = m_config.staleThresholdMs / 60'000;
    return QStringLiteral("%1 card%2 showing data older than %3 minutes.")
        .arg(n)
        .arg(n == 1 ? QStringLiteral(" is") : QStringLiteral("s are"))
        .arg(minutes);
}

#include "moc_card_engine.cpp"
