#pragma once
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>
#include <functional>
#include <optional>

class QTimer;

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

// A timer on the program's time: the wall clock scaled as above, or, in
// tests that ask for it, virtual time that moves only when the test says.
class Timer : public QObject
{
    Q_OBJECT
public:
    // Pauses and periods follow the pause scale; request time limits theirs.
    enum class Kind { Pause, RequestLimit };
    explicit Timer(QObject *parent = nullptr, Kind kind = Kind::Pause);
    ~Timer() override;
    void setSingleShot(bool singleShot) { m_singleShot = singleShot; }
    bool isSingleShot() const { return m_singleShot; }
    void setInterval(qint64 ms) { m_intervalMs = ms; }
    qint64 interval() const { return m_intervalMs; }
    void start();
    void start(qint64 ms);
    void stop();
    bool isActive() const { return m_active; }

signals:
    void timeout();

private:
    void fire();
    friend struct VirtualTime;
    Kind m_kind;
    bool m_singleShot = false;
    bool m_active = false;
    qint64 m_intervalMs = 0;
    qint64 m_dueMs = 0;  // virtual time
    quint64 m_order = 0; // equal due times fire in start order
    QTimer *m_real = nullptr;
};

// Runs `action` once after `ms`, unless `context` is gone by then.
void singleShot(qint64 ms, const QObject *context, std::function<void()> action);

// Runs `letGo` once `ms` have passed since the last call with this `timer`
// (made on the first call, owned by `owner`): a picture kept while it is
// painted again and again goes once its widget has been still a moment.
void letGoWhenStill(Timer *&timer, QObject *owner, qint64 ms, std::function<void()> letGo);

// Virtual time (tests): timers and pauses wait until advance() moves time
// past them; the clock moves with it. Off by default.
void setVirtual(bool on);
bool isVirtual();
// Moves virtual time forward by `ms`, firing every timer that falls due on
// the way, earliest first.
void advance(qint64 ms);
// How long until the next timer falls due; none when no timer waits.
std::optional<qint64> nextDue();
// Virtual time passed so far (it never goes back, so animations can run on it).
qint64 virtualNow();
} // namespace Timing
