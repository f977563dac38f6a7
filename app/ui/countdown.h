#pragma once
#include "core/clock.h"

#include <QObject>

// A whole-second countdown for cooldowns and code resends. Ticks run through
// Timing, so tests need not wait real seconds.
class Countdown : public QObject
{
    Q_OBJECT
public:
    // EndsAtZero: n seconds last n ticks (n, n-1, ..., 1, then finished at 0).
    // HoldsZero: zero is shown for one tick too; finished at tick n + 1.
    enum class Mode { EndsAtZero, HoldsZero };
    explicit Countdown(Mode mode, QObject *parent = nullptr);

    // Starts again from `seconds`, replacing a running countdown.
    void start(int seconds);
    void stop();
    bool isRunning() const { return m_timer.isActive(); }
    int remaining() const { return m_remaining; }

signals:
    void changed(int remaining);
    void finished();

private:
    void tick();
    Mode m_mode;
    int m_remaining = 0;
    Timing::Timer m_timer;
};

// "1m 30s", "45s", "1h 2m 3s": how remaining time is shown.
QString formatRemaining(int seconds);
