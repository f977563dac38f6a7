#include "clock.h"

#include <QCoro/QCoroTimer>
#include <QTimer>
#include <cmath>
#include <limits>

namespace {
std::optional<qint64> g_fixed;
qint64 g_offset = 0;
double g_scale = 1.0;
double g_timeoutScale = 1.0;

int scaleBy(qint64 ms, double factor)
{
    const double v = std::ceil(double(ms) * factor);
    if (v <= 0)
        return 0;
    return v > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : int(v);
}
} // namespace

qint64 Clock::nowMs()
{
    return g_fixed ? *g_fixed : QDateTime::currentMSecsSinceEpoch() + g_offset;
}

QDateTime Clock::now() { return QDateTime::fromMSecsSinceEpoch(nowMs()); }

void Clock::setFixed(std::optional<qint64> ms)
{
    g_fixed = ms;
    g_offset = 0;
}

void Clock::advance(qint64 ms)
{
    if (g_fixed)
        *g_fixed += ms;
    else
        g_offset += ms;
}

int Timing::scaled(qint64 ms) { return scaleBy(ms, g_scale); }
int Timing::scaledTimeout(qint64 ms) { return scaleBy(ms, g_timeoutScale); }
void Timing::setTimeoutScale(double factor) { g_timeoutScale = factor; }

void Timing::setScale(double factor) { g_scale = factor; }
double Timing::scale() { return g_scale; }

QCoro::Task<> Timing::sleep(qint64 ms)
{
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(scaled(ms));
    co_await timer;
}
