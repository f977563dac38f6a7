#pragma once

#include "backend_config.h"
#include "security/login_attempts.h"
#include "security/rate_limiter.h"
#include "security/secrets.h"

#include <QString>

namespace tessa::backend {

class Database;

// Six-digit codes sent by e-mail. One live code per address and purpose,
// stored as an Argon2id hash, valid for a short time and for a few wrong
// tries from anyone. Sending is limited per address and purpose: a cooldown
// between two codes and a number of codes per window.
// Wrong reset codes lock out the client that sent them, for that address
// (each further lock twice as long): a stranger guessing elsewhere voids at
// most the live code, and the owner asks for a new one.
class OneTimeCodes {
public:
    enum class Purpose { VerifyEmail, ResetPassword };

    struct Sent {
        QString code;                // empty when refused
        int retryAfterSeconds = 0;   // when refused
        bool longWait = false;       // refused by the window or a lock, not the cooldown
    };

    enum class Result { Passed, Wrong, Expired, Locked, Missing };
    struct Check {
        Result result = Result::Missing;
        int remainingTries = 0;      // after a wrong code
        int lockedSeconds = 0;       // while locked for a time; 0: locked until a new code
    };

    // `client`: the key of the client whose request is being answered
    // (empty: the address alone is counted).
    OneTimeCodes(Database &db, const BackendConfig &config, Clock clock, secrets::HashCost cost,
                 std::function<QString()> client = {});

    // A new code for the address (replacing its live one, tries reset), or
    // the wait before one may be sent.
    Sent issue(const QString &email, Purpose purpose);
    // A right code is used up. Too many wrong tries lock the code: a
    // registration code until a new one is sent; a reset code is gone, and
    // the client that tried it wrongly is locked out of the address for the
    // configured lock time (no check, no new code).
    Check check(const QString &email, Purpose purpose, const QString &code);
    // Seconds the address stays locked for the purpose and the calling
    // client; 0 when it is not.
    int lockedSeconds(const QString &email, Purpose purpose);
    void discard(const QString &email, Purpose purpose);

    static bool looksLikeCode(const QString &code);

private:
    qint64 lockMs(Purpose purpose) const;
    QString lockKey(const QString &address, Purpose purpose) const;

    Database &m_db;
    const BackendConfig &m_config;
    Clock m_clock;
    secrets::HashCost m_cost;
    RateLimiter m_cooldown;
    RateLimiter m_window;
    std::function<QString()> m_client;
    LoginAttempts m_lockouts; // wrong reset codes, per address and client
};

}  // namespace tessa::backend
