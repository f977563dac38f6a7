/*
 * Ties the stores, limiters, router and HTTP server into one object that can be started, stopped
 * and also called directly. The constructor builds the parts without opening the database; start()
 * or the first direct call that needs it does that through openStore(). Requests and direct calls
 * then work on the same stores and the same clock. stop() drops only the server, so the database
 * stays open and a later start() reuses the parts.
 */
#include "backend.h"

#include "handlers/uploaded_files.h"

#include "captcha/captcha_store.h"
#include "demo/demo_seed.h"
#include "demo/demo_seeds.h"
#include "handlers/services.h"
#include "http/http_server.h"
#include "http/request_workers.h"
#include "http/router.h"
#include "mail/outbox.h"
#include "security/auth_guard.h"
#include "security/login_attempts.h"
#include "security/one_time_codes.h"
#include "security/page_locks.h"
#include "security/rate_limiter.h"
#include "security/secrets.h"
#include "store/block_reasons.h"
#include "store/database.h"
#include "store/flow_tokens.h"
#include "store/private_files.h"
#include "store/record_store.h"
#include "store/referral_store.h"
#include "store/session_store.h"

#include <QDateTime>
#include <QDir>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cstdio>

namespace tessa::backend {

// Members are built in the order they are declared, not in the order of the initialiser list, and
// destroyed in reverse. Each one must therefore stay below the members passed to its constructor:
// `db` first, `services` after the stores it gathers, `guard` before `router`.
struct Backend::Parts {
    Parts(const BackendConfig &config, Clock clock, const QString &outboxFolder, const QString &uploadsFolder)
        : accounts(db, clock, hashCost(config))
        , sessions(db, clock)
        , records(db, clock)
        , captchas(clock, config.captchaLifetimeSeconds, config.testCaptchaAnswer)
        , captchaLimiter(config.captchaRateLimit, clock)
        , loginLimiter(config.loginRateLimit, clock)
        , lookupLimiter(config.lookupRateLimit, clock)
        , accountCodeLimiter(config.accountCodeRateLimit, clock)
        , accountCodeAddressLimiter(config.accountCodeAddressRateLimit, clock)
        , loginAttempts(config.loginMaxFailures, config.loginLockSeconds, config.loginFailureWindowSeconds, clock)
        , outbox(outboxFolder, clock)
        , codes(db, config, clock, hashCost(config),
                [this] {
                    // `router` is declared after `codes` and does not exist yet when this lambda
                    // is handed over, so it must not be called before all members are built.
                    // Outside a request there is no current one, and the key is empty.
                    const ApiRequest *request = router.current();
                    return request ? request->clientKey() : QString();
                })
        , flowTokens(db, clock)
        , referrals(db, clock)
        , blockReasons(db)
        , pageLocks(config, clock)
        , services{config, clock, db, accounts, sessions, records, captchas,
                   captchaLimiter, loginLimiter, lookupLimiter, accountCodeLimiter, accountCodeAddressLimiter,
                   loginAttempts, outbox, codes,
                   flowTokens, referrals, blockReasons, pageLocks, uploadsFolder}
        , guard(accounts, sessions, &pageLocks)
        , router(guard, config.http.maxBodyBytes)
    {
        registerAllRoutes(router, services);
        // Extra routes are added after the built-in ones and get the same services, so they work
        // on the same stores and limiters.
        if (config.extraRoutes)
            config.extraRoutes(router, services);
        // An upload no record names once its request is answered goes.
        router.setAfterEach([this] { UploadedFiles::settle(db); });
    }

    Database db;
    AccountStore accounts;
    SessionStore sessions;
    RecordStore records;
    CaptchaStore captchas;
    RateLimiter captchaLimiter;
    RateLimiter loginLimiter;
    RateLimiter lookupLimiter;
    RateLimiter accountCodeLimiter;
    RateLimiter accountCodeAddressLimiter;
    LoginAttempts loginAttempts;
    Outbox outbox;
    OneTimeCodes codes;
    FlowTokens flowTokens;
    ReferralStore referrals;
    BlockReasonStore blockReasons;
    PageLocks pageLocks;
    Services services;
    AuthGuard guard;
    Router router;
    // Null while stopped; isRunning() tests nothing else. It is handed plain pointers to the
    // workers below, which member order destroys first, so it has to be reset before the parts go.
    std::unique_ptr<HttpServer> server;
    quint16 port = 0;
    // Last: their threads end before the router and the store they use.
    std::unique_ptr<RequestWorkers> workers;
    std::unique_ptr<RequestWorkers> writer;

    // Static, because the initialiser list calls it while the object is still being built.
    static secrets::HashCost hashCost(const BackendConfig &config)
    {
        return config.fastPasswordHashing ? secrets::HashCost::Fastest : secrets::HashCost::Interactive;
    }
};

namespace {

QString dataFolder()
{
    // Qt derives this path from the organisation and application names. Both must be set before a
    // Backend is constructed: the outbox and uploads folders are passed to the parts there, while
    // start() works out the uploads folder again.
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

}  // namespace

Backend::Backend(BackendConfig config, QObject *parent)
    : QObject(parent)
    , m_config(std::move(config))
{
    secrets::initialise();
    // The defaults are filled in before the parts are built, since these take their settings from
    // m_config.
    if (!m_config.nowMs)
        m_config.nowMs = [] { return QDateTime::currentMSecsSinceEpoch(); };
    if (m_config.supportEmail.trimmed().isEmpty())
        m_config.supportEmail = QStringLiteral(TESSA_SUPPORT_EMAIL);
    // Through a lambda, so the parts always read the clock of m_config.
    m_parts = std::make_unique<Parts>(m_config, [this] { return m_config.nowMs(); }, outboxDir(), uploadsDir());
}

Backend::~Backend()
{
    // Ends the server while the workers it points to still exist.
    stop();
}

// Brings the backend up in a fixed order: store, leftover uploads, uploads folder, demo data,
// workers, and the listening server last, so no call arrives before the data is ready. When it
// returns false, isRunning() stays false and it can be called again; a store already opened and
// workers already made are kept for that. `error` may be null.
bool Backend::start(QString *error)
{
    if (isRunning())
        return true;
    // The cast also fails for a plain QCoreApplication and when there is no application object at
    // all.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        if (error)
            *error = QStringLiteral("the captcha pictures need a QGuiApplication");
        return false;
    }
    if (!openStore(error))
        return false;
    // What a stop left between an upload and its record.
    if (const int left = UploadedFiles::settle(m_parts->db); left > 0)
        print(QStringLiteral("removed %1 uploaded file(s) that no record names").arg(left));
    // The uploads' own folder first, 0700 (narrowed when it is older): the
    // folders made in it later are never reachable by others.
    if (!PrivateFiles::makeFolder(uploadsDir())) {
        if (error)
            *error = QStringLiteral("cannot create the uploads folder %1").arg(uploadsDir());
        return false;
    }
    if (m_config.demo
        && !DemoSeed::run(m_parts->db, m_parts->accounts, m_parts->referrals, m_parts->records,
                          [this](const QString &line) { print(line); })) {
        if (error)
            *error = QStringLiteral("could not create the demo accounts");
        return false;
    }
    if (m_config.demo)
        DemoSeeds::runAll({m_parts->db, m_parts->accounts, m_parts->records, uploadsDir(), m_config.nowMs()},
                          [this](const QString &line) { print(line); });

    // The start's writes copied back into the file before any call comes.
    m_parts->db.emptyLog();
    // Workers outlive stop(), so a second start() finds them and makes no new threads.
    if (!m_parts->workers)
        m_parts->workers = std::make_unique<RequestWorkers>(m_parts->db, m_config.readerThreads);
    // Beside readers, the calls that write go to a thread of their own too: a long one holds back no reader's answer.
    if (!m_parts->writer && m_parts->workers->isRunning())
        m_parts->writer = std::make_unique<RequestWorkers>(m_parts->db, 1, RequestWorkers::Calls::Writing);
    // The writer is null when the reader workers are not running.
    auto server = std::make_unique<HttpServer>(m_parts->router, m_config.http, m_parts->workers.get(), m_parts->writer.get());
    // The server is stored only once it listens; on failure the local pointer destroys it on
    // return.
    if (!server->listen(m_config.listenAddress, m_config.port)) {
        if (error)
            *error = QStringLiteral("cannot listen on %1:%2: %3")
                         .arg(m_config.listenAddress.toString())
                         .arg(m_config.port)
                         .arg(server->errorString());
        return false;
    }
    const quint16 port = server->port();
    m_parts->server = std::move(server);
    m_parts->port = port;
    return true;
}

// Leaves the database open and the workers in place, so direct calls go on working. A second call
// changes nothing.
void Backend::stop()
{
    m_parts->server.reset();
    m_parts->port = 0;
}

bool Backend::isRunning() const
{
    return m_parts->server != nullptr;
}

quint16 Backend::port() const
{
    return m_parts->port;
}

QUrl Backend::baseUrl() const
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(m_config.listenAddress.toString());
    url.setPort(port());
    url.setPath(QStringLiteral("/"));
    return url;
}

qint64 Backend::nowMs() const
{
    return m_config.nowMs();
}

QString Backend::databasePath() const
{
    return m_config.databasePath.isEmpty() ? dataFolder() + QStringLiteral("/backend.sqlite") : m_config.databasePath;
}

QString Backend::outboxDir() const
{
    return m_config.outboxDir.isEmpty() ? dataFolder() + QStringLiteral("/outbox") : m_config.outboxDir;
}

QString Backend::uploadsDir() const
{
    return m_config.uploadsDir.isEmpty() ? dataFolder() + QStringLiteral("/uploads") : m_config.uploadsDir;
}

// Opens the database on first use; later calls return at once. The reason is collected in a local
// string because `error` may be null.
bool Backend::openStore(QString *error)
{
    if (m_parts->db.isOpen())
        return true;
    QString why;
    if (!m_parts->db.open(databasePath(), &why)) {
        if (error)
            *error = QStringLiteral("cannot open the database %1: %2").arg(databasePath(), why);
        return false;
    }
    return true;
}

void Backend::print(const QString &line) const
{
    if (m_config.print) {
        m_config.print(line);
        return;
    }
    // Flushed line by line, so that a program reading the output through a pipe gets each line at
    // once.
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

std::optional<qint64> Backend::createAccount(const NewAccount &account, QString *error)
{
    if (!openStore(error))
        return std::nullopt;
    const std::optional<qint64> id = m_parts->accounts.create(account, error);
    // Finished accounts hand out referral codes.
    if (id && !account.category.trimmed().isEmpty())
        m_parts->referrals.ensureCode(*id);
    return id;
}

// A negative lifetime means the configured one; 0 is passed on as it is. The result is empty when
// the store cannot be opened or the account does not exist.
QString Backend::issueToken(qint64 accountId, qint64 lifetimeSeconds)
{
    if (!openStore(nullptr) || !m_parts->accounts.byId(accountId))
        return {};
    return m_parts->sessions.issue(accountId, lifetimeSeconds < 0 ? m_config.tokenLifetimeSeconds : lifetimeSeconds);
}

bool Backend::setAccountStatus(qint64 accountId, const QString &status)
{
    return openStore(nullptr) && m_parts->accounts.setStatus(accountId, status);
}

std::optional<Account> Backend::account(qint64 accountId)
{
    if (!openStore(nullptr))
        return std::nullopt;
    return m_parts->accounts.byId(accountId);
}

std::optional<Account> Backend::accountByEmail(const QString &email)
{
    if (!openStore(nullptr))
        return std::nullopt;
    return m_parts->accounts.byEmail(email);
}

// The reason is stamped with the backend's own clock, and an unknown account gives false before
// anything is stored.
bool Backend::setBlockReason(qint64 accountId, const QString &title, const QString &description,
                             const QList<QByteArray> &pictures)
{
    if (!openStore(nullptr) || !m_parts->accounts.byId(accountId))
        return false;
    return m_parts->blockReasons.set(accountId, {title, description, nowMs(), pictures});
}

// Unlike createAccount(), this does not look at the category, so an account without one is given
// to ensureCode() too.
QString Backend::referralCodeOf(qint64 accountId)
{
    if (!openStore(nullptr) || !m_parts->accounts.byId(accountId))
        return {};
    return m_parts->referrals.ensureCode(accountId);
}

// Reads the outbox alone, so it does not open the database.
QList<Outbox::Mail> Backend::mails(const QString &to) const
{
    return m_parts->outbox.read(to);
}

QString Backend::lastCodeSentTo(const QString &email) const
{
    const QList<Outbox::Mail> sent = mails(email);
    if (sent.isEmpty())
        return {};
    // The word boundaries demand exactly six digits: "Code 482913, valid 10 minutes" gives 482913,
    // while 1234567 gives nothing. Only the last mail in the list is searched, so a code in an
    // earlier one is not found.
    static const QRegularExpression code(QStringLiteral("\\b(\\d{6})\\b"));
    const auto match = code.match(sent.last().body);
    return match.hasMatch() ? match.captured(1) : QString();
}

// This and the three accessors below drop an error from opening; a caller that must know can ask
// isOpen() on the database. The references stay valid as long as the Backend, since the parts are
// built once.
Database &Backend::database()
{
    openStore(nullptr);
    return m_parts->db;
}

AccountStore &Backend::accounts()
{
    openStore(nullptr);
    return m_parts->accounts;
}

SessionStore &Backend::sessions()
{
    openStore(nullptr);
    return m_parts->sessions;
}

RecordStore &Backend::records()
{
    openStore(nullptr);
    return m_parts->records;
}

}  // namespace tessa::backend

#include "moc_backend.cpp"
