#pragma once
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <optional>

// The one source of "now" for session expiry, caches and attempt windows.
// Tests pin or move it to check windows at their exact edges.
namespace Clock {
qint64 nowMs();
QDateTime now();
void setFixed(std::optional<qint64> ms);
void advance(qint64 ms);
} // namespace Clock

// Every pause, countdown, refresh period and request time limit goes through
// here, so tests can run 1500 ms pauses and 30 s time limits without waiting.
namespace Timing {
int scaled(qint64 ms);
void setScale(double factor);
double scale();
// Request time limits have a scale of their own, so tests can shorten pauses
// without making every call time out.
int scaledTimeout(qint64 ms);
void setTimeoutScale(double factor);
QCoro::Task<> sleep(qint64 ms);
} // namespace Timing
