#pragma once

#include "backend_config.h"

#include <QByteArray>
#include <QHash>
#include <QString>

namespace tessa::backend {

// Captcha challenges: six characters drawn on a noisy PNG. Each answer is
// kept only as a salted digest, expires after a few minutes and can be
// tried once: the first try consumes it, right or wrong.
class CaptchaStore {
public:
    static constexpr int kLength = 6;
    // No 0/O, 1/I, 5/S, 8/B: nothing that reads as another character.
    static const QString &alphabet();

    struct Challenge {
        QString id;
        QString answer;  // for the caller's tests; never sent nor logged
        QByteArray png;
    };
    enum class Check { Passed, Wrong, Unknown };  // Unknown: never issued, used or expired

    // `fixedAnswer` (test setting): when not empty, every answer is this.
    CaptchaStore(Clock clock, qint64 lifetimeSeconds, QString fixedAnswer = {});

    Challenge create();
    Check consume(const QString &id, const QString &answer);
    int pendingCount() const { return int(m_pending.size()); }

    // The picture of a text: about 200 x 70, letters turned and shifted,
    // lines and dots over them.
    static QByteArray render(const QString &text);

private:
    struct Pending {
        QByteArray digest;
        qint64 expiresAtMs = 0;
    };
    void dropExpired(qint64 now);

    Clock m_clock;
    qint64 m_lifetimeMs;
    QString m_fixedAnswer;
    QHash<QString, Pending> m_pending;
};

}  // namespace tessa::backend
