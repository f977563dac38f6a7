#pragma once

#include <QHostAddress>
#include <QJsonArray>
#include <QString>

#include <functional>

namespace tessa::backend {

class Router;
struct Services;

// Milliseconds since the epoch. Injected so that expiry and lockouts can be
// tested without waiting.
using Clock = std::function<qint64()>;

struct RateLimit {
    int maxRequests = 0;    // per window and client address; 0 disables the limit
    int windowSeconds = 60;
};

// What one connection may send and how long it may take.
struct HttpLimits {
    int maxHeaderBytes = 16 * 1024;        // request line and headers together
    qint64 maxBodyBytes = 1024 * 1024;     // routes that name no maximum of their own
    int requestTimeoutMs = 30 * 1000;      // from a request's first byte to its last
    int idleTimeoutMs = 60 * 1000;         // a connection waiting for its (next) request
    int maxConnections = 512;              // more are closed at once
    int maxConnectionsPerClient = 64;      // from one address, so one client cannot hold them all
};

struct BackendConfig {
    QHostAddress listenAddress = QHostAddress(QHostAddress::LocalHost);
    quint16 port = 8765;  // 0: any free port, see Backend::port()

    // SQLite file; ":memory:" keeps everything in memory; empty means
    // "backend.sqlite" in the user's data folder.
    QString databasePath;
    // Threads answering the calls that only read, beside the rest (none
    // for ":memory:", whose store one connection alone sees).
    int readerThreads = 4;
    // Mail is written here as .eml files; empty means "outbox" in the data folder.
    QString outboxDir;
    // Uploaded files; empty means "uploads" in the data folder.
    QString uploadsDir;

    // Seeds one account per business kind on the first start.
    bool demo = false;

    // Test setting: when not empty, every captcha's answer is this text, so
    // automated runs can sign in. Never set it for real users.
    QString testCaptchaAnswer;
    // Test setting: the cheapest Argon2id parameters, so tests that create
    // many accounts stay fast.
    bool fastPasswordHashing = false;

    HttpLimits http;

    // Bearer tokens end this long after sign-in; a password reset ends them all.
    qint64 tokenLifetimeSeconds = 7LL * 24 * 3600;
    qint64 captchaLifetimeSeconds = 5 * 60;

    // Login: failures per e-mail address before the address is locked, how
    // long the lock lasts, and how long a failure is remembered.
    int loginMaxFailures = 5;
    qint64 loginLockSeconds = 10 * 60;
    qint64 loginFailureWindowSeconds = 15 * 60;

    // One-time codes sent by e-mail (registration, password reset): how
    // long a code lives, how many wrong tries lock a registration code, the least time
    // between two codes to one address and how many codes one address may
    // get within the send window.
    qint64 codeLifetimeSeconds = 10 * 60;
    int codeMaxFailures = 5;
    int codeResendCooldownSeconds = 60;
    int codeMaxSends = 5;
    int codeSendWindowSeconds = 60 * 60;
    // A password-reset code tried wrongly this often locks the address for
    // `resetLockSeconds` (no check, no new code). The reset page counts six
    // failures itself, so the stand-in locks at the same count.
    int resetCodeMaxFailures = 6;
    qint64 resetLockSeconds = 15 * 60;

    // Registration tokens (between the steps of a registration) and reset
    // tokens (between the code check and the new password).
    qint64 registrationTokenLifetimeSeconds = 30 * 60;
    qint64 resetTokenLifetimeSeconds = 15 * 60;

    // The address the blocked-account screen offers for help; empty: the
    // one the client is built with.
    QString supportEmail;

    RateLimit captchaRateLimit{30, 60};
    RateLimit loginRateLimit{20, 60};
    // Whether an address is free to register: asked while typing, but each
    // answer tells whether the address has an account.
    RateLimit lookupRateLimit{30, 60};
    // A registration or a completion's code asked for, per client and per
    // address: each costs a password hash or a mail, so a flood is refused
    // before that work.
    RateLimit accountCodeRateLimit{10, 60};
    RateLimit accountCodeAddressRateLimit{10, 600};

    // Answer of the update check: no update unless latestVersion is newer
    // than the version the client sends.
    QString latestVersion;
    QString updateUrl;
    QString releaseNotes;
    bool forceUpdate = false;
    // SHA-256 (hex) of the installer at updateUrl, sent as `update_sha256`.
    // With no updateUrl the check points to the stand-in's own test installer.
    QString updateSha256;

    // The special offers every account sees (objects as the client reads
    // them; `valid_from`/`valid_until` outside today hide one). Empty with
    // demoOffers: three demo offers.
    QJsonArray specialOffers;
    bool demoOffers = false;

    // Empty: the system clock.
    Clock nowMs;
    // Lines meant for the operator (demo accounts). Empty: standard output.
    std::function<void(const QString &)> print;

    // Routes of the test's own, added after every call of the program (a
    // record resource made from a test's description, say).
    std::function<void(Router &, Services &)> extraRoutes;
};

}  // namespace tessa::backend
