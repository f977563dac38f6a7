/*
 * Gives record pages their account check, messages, calls and way out. fetch goes through run, and
 * run through orLoseSession, so a missing account travels back up as a dropped outcome instead of
 * an error text. These coroutines can outlive the page they serve, so messages and delayed leaving
 * first ask whether it is still shown.
 */
#include "record_session.h"

#include "core/clock.h"
#include "services/auth_service.h"
#include "ui/navigator.h"
#include "ui/screen_catalogue.h"
#include "ui/snack_bar.h"

#include <QPointer>
#include <QWidget>

namespace RecordSession {

std::optional<Identity> current()
{
    const auto user = AuthService::getCurrentUser();
    if (!user)
        return std::nullopt;
    return Identity{QString::number(user->id), user->email};
}

QCoro::Task<std::optional<Identity>> orLoseSession(QWidget *page, QString message)
{
    auto identity = current();
    if (!identity) {
        // The message comes before the session is lost, because showError says nothing for a page
        // that is no longer shown.
        showError(page, message);
        co_await AuthService::loseSession(message);
    }
    co_return identity;
}

void showError(QWidget *page, const QString &text, int ms, bool replacesShown)
{
    if (!Navigator::isShown(page))
        return;
    SnackBar::Style style{SnackBar::errorColor, ms > 0 ? ms : 4000};
    style.replacesShown = replacesShown;
    SnackBar::show(page, text, style);
}

void showSuccess(QWidget *page, const QString &text, int ms)
{
    if (Navigator::isShown(page))
        SnackBar::show(page, text, {SnackBar::successColor, ms > 0 ? ms : 4000});
}

QCoro::Task<CallOutcome<QJsonObject>> run(CallRunner &runner, QWidget *page, const RecordKind &kind,
                                          const RecordCall &call, RecordInput in, QString slot, QList<QWidget *> busy,
                                          bool showErrors)
{
    const auto identity = co_await orLoseSession(page, kind.noSession);
    if (!identity) {
        CallOutcome<QJsonObject> none;
        // Marks that no call was made; fetch then returns at once with no error and no record.
        none.dropped = true;
        co_return none;
    }
    // Overwrites whatever identity the caller put in. This must come before the shape and the
    // input are built, as both read `in`.
    in.userId = identity->userId;
    in.userEmail = identity->email;
    CallOptions options;
    options.slot = std::move(slot);
    options.busy = std::move(busy);
    options.texts = call.texts;
    options.showErrors = showErrors;
    const CallShape shape = RecordKinds::shapeFor(call, in);
    CallInput input = RecordKinds::input(kind, call, in);
    CallOutcome<QJsonObject> outcome = co_await runner.run(shape, std::move(input), std::move(options));
    co_return outcome;
}

// `kind` and `call` are references still read after the wait, so the caller must keep both alive
// until the task ends.
QCoro::Task<Fetched> fetch(CallRunner &runner, QWidget *page, const RecordKind &kind, const RecordCall &call, qint64 id,
                           bool quiet)
{
    RecordInput in;
    in.id = id;
    const QString slot = QStringLiteral("load");
    // One record's load only reads, whatever its call is named: it may go
    // again, and a lost answer to it is no "may have gone through".
    RecordCall load = call;
    // Only the copy is altered, and a shape that declares it changes records is left as it is.
    if (!load.shape.changesRecords)
        load.shape.changing(false);
    const CallOutcome<QJsonObject> outcome = co_await run(runner, page, kind, load, in, slot, {}, !quiet);
    Fetched out;
    out.dropped = outcome.dropped;
    if (outcome.dropped)
        co_return out;
    out.error = ApiErrors::forDisplay(outcome.failure.message);
    out.refused = outcome.failure.kind == Failure::Kind::Refused || outcome.failure.status == 404;
    if (outcome) {
        out.record = RecordKinds::record(call, *outcome.value);
        if (!out.record) {
            // An answer without the record must not leave the page loading.
            out.error = RecordKinds::noRecordText(kind, call);
            out.refused = true;
            if (!quiet)
                showError(page, out.error);
        }
    }
    co_return out;
}

QCoro::Task<> leave(QWidget *page, RecordLeave how, BusinessKind kind)
{
    // The page may be deleted during the pause; the guarded pointer then turns null instead of
    // dangling.
    QPointer<QWidget> self(page);
    if (how.how == RecordLeave::How::Stay)
        co_return;
    if (how.delayMs > 0) {
        co_await Timing::sleep(how.delayMs);
        if (!self || !Navigator::isShown(self))
            co_return;
    }
    Navigator *nav = Navigator::of(self);
    if (!nav)
        co_return;
    if (how.how == RecordLeave::How::Pop) {
        // If another page has been opened on top meanwhile, popping would remove that one, so
        // nothing happens.
        if (nav->top() == self)
            nav->pop();
        co_return;
    }
    if (how.how == RecordLeave::How::Replace) {
        ScreenCatalogue::replace(self, how.screen, ScreenContext::current(kind));
        co_return;
    }
    nav->resetTo(ScreenCatalogue::build(how.screen, ScreenContext::current(kind)));
}

} // namespace RecordSession
