#include "call_runner.h"

#include "core/clock.h"
#include "navigator.h"
#include "session_end.h"
#include "services/auth_service.h"
#include "snack_bar.h"

#include <QCursor>
#include <QHash>
#include <QToolTip>

struct CallRunner::State
{
    QPointer<QWidget> screen;
    bool bound = false; // made for a screen
    FailureTexts texts;
    std::function<void(const QString &)> presenter;
    std::function<void(const Failure &, const QJsonObject &)> sessionLost;
    std::function<void()> busyChanged;
    bool alive = true;
    bool sessionEnded = false;
    QHash<QString, quint64> generations; // per slot: the newest call
    QHash<QString, int> running;         // per slot: calls under way
    QHash<QWidget *, int> holds;         // per control: runs keeping it disabled
    QHash<QWidget *, bool> wasEnabled;
    QHash<QWidget *, QPointer<QWidget>> keyboardOn; // per control: where the keyboard was in it
    QHash<QWidget *, int> waits;         // per control: 429 waits keeping it off
    QHash<QWidget *, QString> tipBefore; // its own tooltip meanwhile

    bool shown() const
    {
        if (!alive)
            return false;
        if (!bound)
            return true;
        return Navigator::isShown(screen);
    }

    void hold(const QList<QPointer<QWidget>> &controls)
    {
        bool changed = false;
        for (const auto &c : controls) {
            if (!c)
                continue;
            if (holds[c.data()]++ == 0) {
                wasEnabled.insert(c.data(), c->isEnabled());
                // Turned off with the keyboard in it, a control hands the
                // keyboard on down the tab chain, and a scrolled form runs to
                // wherever that is: let go here, it comes back with the control.
                if (QWidget *keys = c->window()->focusWidget(); keys && (keys == c.data() || c->isAncestorOf(keys))) {
                    keyboardOn.insert(c.data(), keys);
                    keys->clearFocus();
                }
                c->setEnabled(false);
                changed = true;
            }
        }
        if (changed && busyChanged)
            busyChanged();
    }

    void release(const QList<QPointer<QWidget>> &controls)
    {
        bool changed = false;
        for (const auto &c : controls) {
            if (!c)
                continue;
            auto it = holds.find(c.data());
            if (it == holds.end())
                continue;
            if (--*it == 0) {
                holds.erase(it);
                c->setEnabled(wasEnabled.take(c.data()));
                // Unless something else took the keyboard meanwhile.
                const QPointer<QWidget> keys = keyboardOn.take(c.data());
                if (keys && keys->isEnabled() && !c->window()->focusWidget())
                    keys->setFocus(Qt::OtherFocusReason);
                changed = true;
            }
        }
        if (changed && busyChanged)
            busyChanged();
    }
};

namespace {

QList<QPointer<QWidget>> guarded(const QList<QWidget *> &widgets)
{
    QList<QPointer<QWidget>> out;
    for (QWidget *w : widgets)
        out.append(w);
    return out;
}

QString waitWords(int seconds)
{
    return seconds == 1 ? QStringLiteral("Please wait 1 second") : QStringLiteral("Please wait %1 seconds").arg(seconds);
}

// A new tooltip for the control; the one on show for it (the pointer resting
// on it) follows at once, or goes when the control has none now.
void retip(QWidget *control, const QString &tip)
{
    const QString was = control->toolTip();
    control->setToolTip(tip);
    if (was.isEmpty() || was == tip || !QToolTip::isVisible() || QToolTip::text() != was)
        return;
    if (tip.isEmpty() || !control->rect().contains(control->mapFromGlobal(QCursor::pos())))
        QToolTip::hideText();
    else
        QToolTip::showText(QCursor::pos(), tip, control);
}

// Keeps the controls disabled for the wait a 429 asks for, then frees them.
// Once the message naming the wait has gone, the greyed control still says
// why in its tooltip, counting down.
QCoro::Task<> releaseAfter(std::shared_ptr<CallRunner::State> state, QList<QPointer<QWidget>> controls, int seconds)
{
    QList<QWidget *> keys; // the hashes' keys, also for a control gone meanwhile
    for (const auto &c : controls)
        if (c) {
            keys.append(c.data());
            if (state->waits[c.data()]++ == 0)
                state->tipBefore.insert(c.data(), c->toolTip());
        }
    for (int left = seconds; left > 0; --left) {
        for (const auto &c : controls)
            if (c)
                retip(c, waitWords(left));
        co_await Timing::sleep(1000);
        if (!state->alive)
            co_return;
    }
    for (qsizetype i = 0; i < keys.size(); ++i) {
        auto it = state->waits.find(keys[i]);
        if (it == state->waits.end() || --*it > 0)
            continue;
        state->waits.erase(it);
        const QString before = state->tipBefore.take(keys[i]);
        for (const auto &c : controls)
            if (c.data() == keys[i]) {
                // The wait's words go from the screen with the wait.
                if (QToolTip::isVisible() && QToolTip::text() == c->toolTip())
                    QToolTip::hideText();
                c->setToolTip(before);
            }
    }
    state->release(controls);
}

} // namespace

CallRunner::CallRunner(QWidget *screen, FailureTexts texts)
    : m_state(std::make_shared<State>())
{
    m_state->screen = screen;
    m_state->bound = screen != nullptr;
    m_state->texts = std::move(texts);
}

CallRunner::~CallRunner()
{
    m_state->alive = false;
}

const FailureTexts &CallRunner::texts() const { return m_state->texts; }
void CallRunner::setTexts(FailureTexts texts) { m_state->texts = std::move(texts); }

void CallRunner::setErrorPresenter(std::function<void(const QString &)> presenter)
{
    m_state->presenter = std::move(presenter);
}

void CallRunner::setSessionLostHandler(std::function<void(const Failure &, const QJsonObject &)> handler) { m_state->sessionLost = std::move(handler); }

bool CallRunner::sessionLost() const { return m_state->sessionEnded; }

void CallRunner::setBusyHandler(std::function<void()> handler) { m_state->busyChanged = std::move(handler); }

bool CallRunner::holds(const QWidget *control) const { return m_state->holds.contains(const_cast<QWidget *>(control)); }

bool CallRunner::isBusy(const QString &slot) const { return m_state->running.value(slot) > 0; }

bool CallRunner::screenShown() const { return m_state->shown(); }

CallRunner::Watch CallRunner::watch() const
{
    Watch w;
    w.m_state = m_state;
    return w;
}

CallRunner::Watch::operator bool() const { return m_state && m_state->shown(); }

void CallRunner::present(const std::shared_ptr<State> &state, const Failure &failure)
{
    if (!failure || failure.kind == Failure::Kind::SessionLost || failure.kind == Failure::Kind::SessionEnded || !state->shown())
        return;
    const QString text = ApiErrors::forDisplay(failure.message);
    if (state->presenter)
        state->presenter(text);
    else if (state->screen)
        SnackBar::show(state->screen, text, {SnackBar::errorColor, 4000});
}

QCoro::Task<CallOutcome<QJsonObject>> CallRunner::run(CallShape shape, CallInput input, CallOptions options)
{
    const std::shared_ptr<State> state = m_state;
    const FailureTexts texts = options.texts.value_or(state->texts);
    const QString slot = options.slot;
    const quint64 generation = ++state->generations[slot];
    const QList<QPointer<QWidget>> controls = guarded(options.busy);
    ++state->running[slot];
    state->hold(controls);

    ApiRequest request = Calls::request(shape, input);
    const ApiResult result = co_await Api::send(std::move(request));

    CallOutcome<QJsonObject> out;
    if (!state->alive) {
        out.dropped = true;
        co_return out;
    }
    --state->running[slot];
    const CallReply<QJsonObject> reply = Calls::judge(shape, result, texts);
    out.value = reply.value;
    out.failure = reply.failure;
    out.answer = reply.answer;
    out.answered = reply.answered;
    out.rateLimited = reply.rateLimited;
    out.tokenRefused = reply.tokenRefused;
    out.lists = reply.lists;
    out.totals = reply.totals;
    out.body = result.body;

    // A 429 keeps the controls off for the wait it asks for.
    if (out.failure.kind == Failure::Kind::RateLimited && out.failure.retryAfterSeconds && !controls.isEmpty())
        releaseAfter(state, controls, *out.failure.retryAfterSeconds);
    else
        state->release(controls);

    if (result.error == ApiResult::Error::SessionEnded) {
        // The session this call belonged to is over: its answer says nothing.
        out.dropped = true;
        co_return out;
    }
    if (result.error == ApiResult::Error::NoSession) {
        // Nothing was sent, and the request layer has ended the session; the
        // login screen that follows says why in this screen's words.
        out.dropped = true;
        if (!state->sessionEnded) {
            if (state->shown() && state->sessionLost)
                state->sessionLost(out.failure, out.answer);
            if (!out.failure.message.isEmpty())
                SessionEvents::instance().setLossReason(out.failure.message);
        }
        state->sessionEnded = true;
        co_return out;
    }
    if (out.failure.kind == Failure::Kind::SessionLost) {
        out.dropped = true;
        if (state->sessionEnded)
            co_return out;
        state->sessionEnded = true;
        if (state->shown() && state->sessionLost)
            state->sessionLost(out.failure, out.answer);
        // The login screen that replaces this one says why, in its words.
        co_await SessionEnd::loseSession(state->screen, out.failure.message);
        co_return out;
    }
    const bool stale = !slot.isEmpty() && generation != state->generations.value(slot);
    if (stale || !state->shown()) {
        out.dropped = true;
        co_return out;
    }
    if (!out.value && options.showErrors)
        present(state, out.failure);
    co_return out;
}

QCoro::Task<QList<CallOutcome<QJsonObject>>> CallRunner::runInBatches(CallShape shape, QStringList ids,
                                                                      std::function<CallInput(const QStringList &batch)> input,
                                                                      CallOptions options)
{
    const std::shared_ptr<State> state = m_state;
    const QList<QStringList> batches = Calls::batches(ids);
    const bool show = options.showErrors;
    std::vector<QCoro::Task<CallOutcome<QJsonObject>>> running;
    running.reserve(size_t(batches.size()));
    for (qsizetype i = 0; i < batches.size(); ++i) {
        CallOptions own = options;
        own.showErrors = false;
        if (batches.size() > 1)
            own.slot = options.slot + QLatin1Char('#') + QString::number(i);
        running.push_back(run(shape, input(batches[i]), own));
    }
    QList<CallOutcome<QJsonObject>> out;
    for (QCoro::Task<CallOutcome<QJsonObject>> &task : running) {
        CallOutcome<QJsonObject> outcome = co_await std::move(task);
        out.append(std::move(outcome));
    }
    if (show)
        for (const CallOutcome<QJsonObject> &o : std::as_const(out))
            if (!o.dropped && !o.value) {
                present(state, o.failure);
                break;
            }
    co_return out;
}
