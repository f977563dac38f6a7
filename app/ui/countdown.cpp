/*
 * Counts whole seconds down on a repeating timer, emitting changed at the start and at each tick,
 * then finished once; stop() ends it without a signal.
 */
#include "countdown.h"

#include "core/clock.h"

Countdown::Countdown(Mode mode, QObject *parent)
    : QObject(parent)
    , m_mode(mode)
{
    connect(&m_timer, &Timing::Timer::timeout, this, &Countdown::tick);
}

void Countdown::start(int seconds)
{
    m_timer.stop();
    m_remaining = qMax(0, seconds);
    m_timer.start(1000);
    emit changed(m_remaining);
}

void Countdown::stop()
{
    m_timer.stop();
    m_remaining = 0;
}

void Countdown::tick()
{
    // From 2, EndsAtZero shows 2, 1 and finishes at the second tick; HoldsZero shows 2, 1, 0 and
    // finishes at the third.
    const bool done = m_mode == Mode::EndsAtZero ? m_remaining <= 1 : m_remaining < 1;
    if (done) {
        m_timer.stop();
        m_remaining = 0;
        emit changed(0);
        emit finished();
        return;
    }
    --m_remaining;
    emit changed(m_remaining);
}

QString formatRemaining(int seconds)
{
    seconds = qMax(0, seconds);
    const int h = seconds / 3600;
    const int m = (seconds % 3600) / 60;
    const int s = seconds % 60;
    // 3605 gives "1h 0m 5s": smaller units stay even at zero.
    if (h > 0)
        return QStringLiteral("%1h %2m %3s").arg(h).arg(m).arg(s);
    if (m > 0)
        return QStringLiteral("%1m %2s").arg(m).arg(s);
    return QStringLiteral("%1s").arg(s);
}

#include "moc_countdown.cpp"
