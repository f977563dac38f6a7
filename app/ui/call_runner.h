#pragma once
#include "net/call.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

// What became of a call run for a screen.
template<typename T>
struct CallOutcome
{
    std::optional<T> value;
    Failure failure;    // already shown, when the runner shows failures
    QJsonObject answer;    // the answer object, accepted or refused
    bool answered = false; // the body was a JSON object
    // The screen is gone or no longer shown, a newer call of the same slot
    // made this answer stale, or the session ended: the caller does nothing
    // more, and touches nothing of the screen.
    bool dropped = false;
    // The back end said too many requests (429), also when the call takes
    // such an answer as its own (Accept::AnyStatus).
    bool rateLimited = false;
    // A call with a token of its own (Auth::Token) had it refused.
    bool tokenRefused = false;
    // The lists read as the answer came (CallShape::lists), by key.
    QHash<QString, RecordList> lists;
    // The lists read for their totals (CallShape::totals), by key.
    QHash<QString, ListTotals> totals;
    explicit operator bool() const { return value.has_value(); }
    // The records of the answer's list at `key` (see Api::listIn).
    std::optional<RecordList> list(const QString &key) const { return Api::listIn(lists, answer, key); }
    // The answer's text as it came (see ApiResult::body), for what a parsed
    // object loses: the order of its keys.
    QByteArray body;
};

// How one call is run for a screen.
struct CallOptions
{
    // Calls of one named slot supersede each other: only the newest answer
    // counts. Calls without a slot never go stale.
    QString slot;
    // Disabled while the call runs, and for the wait a 429 asks for.
    QList<QWidget *> busy;
    // Failures go to the presenter; off: the caller shows them itself.
    bool showErrors = true;
    // This call's own texts, in place of the runner's.
    std::optional<FailureTexts> texts;
};

// Runs calls for one screen, the same way everywhere: the screen's own texts
// for each failure, a lost session ended (logout, the login screen as the
// only page), 429 with its wait, time limits, refusals, answers for a
// selection that is no longer current dropped, nothing touched once the
// screen is gone, and the submit controls disabled while their call runs.
//
// A screen keeps one as a member and awaits its calls:
//   const auto outcome = co_await m_calls.run(MemberCalls::details, {{"member_id", id}});
//   if (outcome.dropped) co_return;   // `this` may be gone
class CallRunner
{
public:
    // Without a screen (an engine that serves a screen), failures are only
    // given back or told to the presenter, and nothing is dropped for a screen.
    explicit CallRunner(QWidget *screen, FailureTexts texts = {});
    ~CallRunner();
    CallRunner(const CallRunner &) = delete;
    CallRunner &operator=(const CallRunner &) = delete;

    const FailureTexts &texts() const;
    void setTexts(FailureTexts texts);
    // How a failure is shown: by default an error snack bar for 4 s while the
    // screen is shown.
    void setErrorPresenter(std::function<void(const QString &message)> presenter);
    // Says that the session is lost, in place of the runner's message, while
    // the screen is shown: before the session is ended, or, when nothing was
    // sent for want of a token, once the request layer has ended it.
    void setSessionLostHandler(std::function<void(const Failure &failure, const QJsonObject &answer)> handler);
    // Runs whenever the runner takes or gives back busy controls, for a
    // screen that also sets those controls' state itself: it asks holds()
    // when it does.
    void setBusyHandler(std::function<void()> handler);
    // Whether a running call, or a 429's wait, keeps this control off.
    bool holds(const QWidget *control) const;

    QCoro::Task<CallOutcome<QJsonObject>> run(CallShape shape, CallInput input, CallOptions options = {});

    // A call that names records by id, made once for each batch of `ids`
    // the back end takes (Calls::batches), every batch at once; `input`
    // makes a batch's input. The outcomes come in the batches' order. Each
    // batch has a slot of its own (the slot and its number), so a newer run
    // of the slot drops an older one's; the first failure is shown once.
    QCoro::Task<QList<CallOutcome<QJsonObject>>> runInBatches(CallShape shape, QStringList ids,
                                                              std::function<CallInput(const QStringList &batch)> input,
                                                              CallOptions options = {});

    template<typename T>
    QCoro::Task<CallOutcome<T>> run(Call<T> call, CallInput input, CallOptions options = {})
    {
        const auto state = m_state;
        const FailureTexts texts = options.texts.value_or(this->texts());
        CallOptions own = options;
        own.showErrors = false;
        CallOutcome<QJsonObject> raw = co_await run(call.shape, std::move(input), own);
        CallOutcome<T> out;
        out.failure = raw.failure;
        out.answer = raw.answer;
        out.answered = raw.answered;
        out.dropped = raw.dropped;
        out.rateLimited = raw.rateLimited;
        out.tokenRefused = raw.tokenRefused;
        out.lists = raw.lists;
        out.body = raw.body;
        if (raw.dropped)
            co_return out;
        if (raw.value) {
            QString problem;
            out.value = call.read ? call.read(*raw.value, &problem) : std::nullopt;
            if (!out.value) {
                out.failure.kind = Failure::Kind::Unreadable;
                out.failure.message = ApiErrors::unreadableAnswer(texts, problem, *raw.value, raw.failure.status);
            }
        }
        if (!out.value && options.showErrors)
            present(state, out.failure);
        co_return out;
    }

    struct State;

    // Whether a call of this runner found the session lost; the session is
    // ended once per runner, however many answers say so.
    bool sessionLost() const;
    // Whether a call of the slot is running.
    bool isBusy(const QString &slot = {}) const;
    // Whether the screen is still there and shown (on its navigator's stack).
    bool screenShown() const;

    // For awaits that are not calls (a timer, a dialog, a download): taken
    // before the await, it tells afterwards whether the screen and its runner
    // are still there and shown, without touching either.
    //   const auto watch = m_calls.watch();
    //   co_await Timing::sleep(2000);
    //   if (!watch) co_return;
    class Watch
    {
    public:
        explicit operator bool() const;

    private:
        friend class CallRunner;
        std::shared_ptr<State> m_state;
    };
    Watch watch() const;

    // Shows a failure as the runner's own calls do, for a call run with
    // `showErrors` off whose failure the caller still wants said.
    void show(const Failure &failure) const { present(m_state, failure); }

private:
    static void present(const std::shared_ptr<State> &state, const Failure &failure);
    std::shared_ptr<State> m_state;
};
