#pragma once
#include "models/business_kind.h"
#include "models/record_kind.h"
#include "ui/call_runner.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

class QWidget;

// Where a record page goes after an action or its back arrow: nowhere, off
// the stack, to a screen of the catalogue made the only page, or to one in
// the page's own place.
struct RecordLeave
{
    enum class How { Stay, Pop, ResetTo, Replace };
    How how = How::Pop;
    QString screen;       // ResetTo, Replace: the catalogue's name
    qint64 delayMs = 0;   // a pause first, so a message can be read
    static RecordLeave stay() { return {How::Stay, {}, 0}; }
    static RecordLeave pop(qint64 delayMs = 0) { return {How::Pop, {}, delayMs}; }
    static RecordLeave resetTo(QString screen) { return {How::ResetTo, std::move(screen), 0}; }
    static RecordLeave replaceWith(QString screen) { return {How::Replace, std::move(screen), 0}; }
};

// What the record pages share: who is signed in, messages while a page is
// shown, and leaving a page.
namespace RecordSession {

struct Identity
{
    QString userId; // decimal text
    QString email;
};
// The signed-in account, or none.
std::optional<Identity> current();
// The same; without one, `message` is shown and the session is lost (the
// caller then does nothing more).
QCoro::Task<std::optional<Identity>> orLoseSession(QWidget *page, QString message);

// Floating messages, only while the page is shown, for `ms` (0: 4 s).
// `replacesShown`: the message on show goes at once (a form's newer outcome).
void showError(QWidget *page, const QString &text, int ms = 0, bool replacesShown = false);
void showSuccess(QWidget *page, const QString &text, int ms = 0);

// Runs one of the kind's calls for a page, through the page's runner and in
// the call's words, for the signed-in account (the identity fields of
// `in` are filled in). Without an account the session is lost and the
// outcome is dropped. `showErrors` off: the caller says what failed.
QCoro::Task<CallOutcome<QJsonObject>> run(CallRunner &runner, QWidget *page, const RecordKind &kind,
                                          const RecordCall &call, RecordInput in, QString slot,
                                          QList<QWidget *> busy = {}, bool showErrors = true);

// One record loaded by its id: the record, or what went wrong (already
// shown); an accepted answer without the record is a failure too.
struct Fetched
{
    std::optional<QJsonObject> record;
    QString error;
    bool dropped = false; // the page is gone or the session ended
    // The back end said there is no such record for the caller: it refused,
    // answered 404, or accepted without the record.
    bool refused = false;
};
// `quiet`: nothing is shown, the caller says what it means.
QCoro::Task<Fetched> fetch(CallRunner &runner, QWidget *page, const RecordKind &kind, const RecordCall &call, qint64 id,
                           bool quiet = false);

// Leaves `page` as told (after the pause, if the page is still shown then);
// ResetTo builds the screen for `kind` and the signed-in user.
QCoro::Task<> leave(QWidget *page, RecordLeave how, BusinessKind kind);

} // namespace RecordSession
