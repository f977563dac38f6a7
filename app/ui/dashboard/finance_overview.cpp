/*
 * Fetches a business's income, expense and profit figures for the current month and keeps the last
 * accepted answer for a screen to show. A per-kind source record settles the endpoint, the
 * timeout, the checks before sending and how failures read; the free load function sends the call
 * and turns the reply into either figures or a failure. The model wraps that in its state: load
 * stores the outcome and announces it, and refresh runs load behind a guard and adds a closing
 * message. Both are coroutines, so each looks again whether the model still exists after waiting.
 */
#include "finance_overview.h"

#include "net/call.h"

#include "core/clock.h"
#include "core/formats.h"
#include "net/api_client.h"
#include "net/api_errors.h"
#include "services/auth_service.h"

#include <QDebug>
#include <QJsonValue>
#include <QLocale>
#include <QPointer>

// Builds the settings that load and parse work from. The switch has no default, so a kind without
// a case would keep the member defaults and have no path; a new kind needs a case here and another
// in parse, which chooses its keys by kind.
FinanceSource FinanceSource::of(BusinessKind kind)
{
    FinanceSource s;
    s.kind = kind;
    switch (kind) {
    case BusinessKind::Gym:
        s.path = QStringLiteral("/institute/gym_profitloss_api1");
        s.timeoutMs = 10000;
        s.figures = Figures::InData;
        s.rows = {QStringLiteral("data.receipts"), QStringLiteral("data.sales_data"), QStringLiteral("data.invoices"),
                  QStringLiteral("data.expenses")};
        break;
    case BusinessKind::Hotel:
        s.path = QStringLiteral("/institute/hotel_profit_loss_mobile1");
        // With this set, load adds the email to the request and refuses before sending when it is
        // empty.
        s.sendsEmail = true;
        s.timeoutMs = 15000;
        s.needsOnline = true;
        // Passed to the call's texts in load, so that a forbidden answer counts as a lost session,
        // which makes the model sign out.
        s.forbiddenIsSessionLoss = true;
        s.rateLimitMessage = true;
        s.figures = Figures::InTotals;
        s.refreshedByRefreshAll = true;
        s.rows = {QStringLiteral("receipts"), QStringLiteral("sales"), QStringLiteral("expenses")};
        break;
    case BusinessKind::Institute:
        s.path = QStringLiteral("/institute/get_profitloss_summary");
        s.timeoutMs = 10000;
        s.figures = Figures::TopLevel;
        break;
    case BusinessKind::Library:
        s.path = QStringLiteral("/institute/library_profit_loss_api1");
        s.timeoutMs = 15000;
        s.needsOnline = true;
        s.forbiddenIsSessionLoss = true;
        s.figures = Figures::TopLevel;
        s.refreshedByRefreshAll = true;
        s.rows = {QStringLiteral("receipts"), QStringLiteral("book_returns"), QStringLiteral("sales"), QStringLiteral("invoices"),
                  QStringLiteral("expenses"), QStringLiteral("salaries")};
        break;
    }
    return s;
}

namespace FinanceOverview {

namespace {

// The object the figures stand in: absent or null counts as empty.
std::optional<QJsonObject> holder(const QJsonObject &answer, const QString &key, QString *error)
{
    // A missing member gives an empty object, from which every figure then reads as 0. A member of
    // another type, such as \"data\": [], gives nullopt and so refuses the answer.
    const QJsonValue v = answer.value(key);
    if (v.isUndefined() || v.isNull())
        return QJsonObject();
    if (!v.isObject()) {
        if (error)
            *error = QStringLiteral("'%1' is not an object").arg(key);
        return std::nullopt;
    }
    return v.toObject();
}

// Whether a member's text reads as a decimal number.
bool parses(const QJsonValue &v)
{
    if (v.isDouble())
        return true;
    if (!v.isString())
        return false;
    bool ok = false;
    // The conversion follows the C locale whatever the system's: \" 12.5 \" passes after trimming,
    // while \"1,200\" fails for its group separator.
    v.toString().trimmed().toDouble(&ok);
    return ok;
}

} // namespace

std::optional<MonthFigures> parse(const FinanceSource &source, const QJsonObject &answer, QString *error)
{
    // A figure absent, null or empty counts as 0; one that is no number
    // refuses the whole answer rather than drawing 0 for it.
    QString wrong;
    // Notes only the first bad key and returns 0 to let the reading go on; that 0 never leaves
    // parse, because a filled `wrong` refuses the answer at the end.
    auto figure = [&wrong](const QJsonObject &from, const QString &key) {
        const QJsonValue v = from.value(key);
        if (v.isUndefined() || v.isNull() || parses(v) || (v.isString() && v.toString().trimmed().isEmpty()))
            return Formats::toDouble(v);
        if (wrong.isEmpty())
            wrong = QStringLiteral("'%1' is not a number").arg(key);
        return 0.0;
    };
    MonthFigures f;
    switch (source.kind) {
    case BusinessKind::Gym:
    case BusinessKind::Hotel: {
        // Both answers keep the figures in one member, under their own names.
        const bool gym = source.kind == BusinessKind::Gym;
        const auto held = holder(answer, gym ? QStringLiteral("data") : QStringLiteral("totals"), error);
        if (!held)
            return std::nullopt;
        f.totalIncome = figure(*held, gym ? "total_income" : "income");
        f.totalExpenses = figure(*held, gym ? "total_expenses" : "expenses");
        f.profitLoss = figure(*held, "profit_loss");
        f.totalReceipts = figure(*held, gym ? "total_receipts" : "receipts");
        f.totalSales = figure(*held, gym ? "total_sales" : "sales");
        break;
    }
    case BusinessKind::Institute: {
        f.totalReceipts = figure(answer, "total_receipts");
        f.totalInvoices = figure(answer, "total_invoices");
        f.totalExpenses = figure(answer, "total_expenses");
        f.profitLoss = figure(answer, "profit_loss");
        // Total income is read without the helper, so text that is no number does not refuse the
        // answer here but falls back to the sum. With receipts 300, invoices 200 and income
        // \"n/a\" the total is 500; an empty text does the same, while an absent or null one gives
        // 0.
        const QJsonValue income = answer.value("total_income");
        if (income.isUndefined() || income.isNull())
            f.totalIncome = 0;
        else if (parses(income))
            f.totalIncome = Formats::toDouble(income);
        else
            f.totalIncome = f.totalReceipts + f.totalInvoices;
        break;
    }
    case BusinessKind::Library: {
        f.totalIncome = figure(answer, "total_income");
        // The all-inclusive total wins when present. With total_expense_all 900 and total_expenses
        // 600, expenses are 900 and other expenses 600; without the first, both are 600. An empty
        // text is present, so it counts as 0 and does not fall back.
        const QJsonValue all = answer.value("total_expense_all");
        f.totalExpenses = figure(answer, all.isUndefined() || all.isNull() ? "total_expenses" : "total_expense_all");
        f.otherExpenses = figure(answer, "total_expenses");
        f.totalSalaries = figure(answer, "total_salaries");
        f.profitLoss = figure(answer, "profit_loss");
        break;
    }
    }
    if (!wrong.isEmpty()) {
        if (error)
            *error = wrong;
        return std::nullopt;
    }
    return f;
}

// The arguments are taken by value because the coroutine's frame must own them across the wait.
// `accepted` is set only on the last path, so each earlier return hands back a failure.
QCoro::Task<FinanceLoad> load(FinanceSource source, qint64 userId, QDate month, QString email, bool online)
{
    FinanceLoad out;
    if (source.needsOnline && !online) {
        out.failure = Failure{Failure::Kind::Network, offline, std::nullopt};
        co_return out;
    }
    if (source.sendsEmail && email.isEmpty()) {
        out.failure = Failure{Failure::Kind::Status, noUser, std::nullopt};
        co_return out;
    }
    CallInput input{{QStringLiteral("user_id"), QString::number(userId)}};
    if (source.sendsEmail)
        input.add(QStringLiteral("user_email"), email);
    // The month is padded to two digits: March goes out as \"03\".
    input.add(QStringLiteral("month"), QStringLiteral("%1").arg(month.month(), 2, 10, QLatin1Char('0')));
    input.add(QStringLiteral("year"), QString::number(month.year()));
    FailureTexts texts;
    texts.sessionExpired = sessionExpired;
    texts.rateLimited = rateLimited;
    texts.forbiddenMeansSessionLoss = source.forbiddenIsSessionLoss;
    CallShape shape = CallShape::post(source.path, source.timeoutMs).accepting(CallShape::Accept::JsonObject);
    if (!source.rows.isEmpty())
        shape.readingLists(source.rows);
    const CallReply<QJsonObject> reply = co_await Calls::perform(shape, std::move(input), texts);
    // Stands before the general failure branch so that an unreadable body gets words made from its
    // status, with the parser's detail going only to the log text.
    if (reply.failure.kind == Failure::Kind::Unreadable) {
        out.failure = Failure{Failure::Kind::Status, ApiErrors::unreadableWords(reply.result.status), std::nullopt};
        // A hotel body that is no object at all is a plain refusal; broken JSON is an error.
        if (!(source.kind == BusinessKind::Hotel && !reply.result.body.trimmed().startsWith('{')))
            out.logError = reply.result.jsonError().isEmpty() ? QStringLiteral("the answer is not a JSON object")
                                                              : reply.result.jsonError();
        co_return out;
    }
    // Only a call that got no answer leaves log text, and it is taken before the message is
    // reworded for display.
    if (reply.failure) {
        if (reply.failure.unanswered())
            out.logError = reply.failure.message;
        out.failure = reply.failure;
        out.failure.message = ApiErrors::forDisplay(out.failure.message);
        co_return out;
    }
    // Points into `reply`, which lives in this frame until the coroutine ends.
    const QJsonObject *answer = &*reply.value;
    // Only a JSON true passes; a missing member, 1 or \"true\" counts as a refusal.
    if (answer->value("success") != QJsonValue(true)) {
        // A refusal in the answer's own words where it gives some.
        QString words;
        // \"message\" comes before \"error\"; a blank message leaves `words` empty, so \"error\"
        // still gets its turn.
        for (const char *key : {"message", "error"})
            if (words.isEmpty() && answer->value(QLatin1String(key)).isString())
                words = answer->value(QLatin1String(key)).toString().trimmed();
        out.failure = Failure{Failure::Kind::Status, words.isEmpty() ? notSent : words, std::nullopt};
        co_return out;
    }
    QString error;
    const std::optional<MonthFigures> figures = parse(source, *answer, &error);
    if (!figures) {
        out.failure = Failure{Failure::Kind::Status, ApiErrors::unreadableWords(reply.result.status), std::nullopt};
        // The key at fault goes to the log, while the user sees the general unreadable words.
        out.logError = error;
        co_return out;
    }
    out.accepted = true;
    out.figures = *figures;
    co_return out;
}

} // namespace FinanceOverview

FinanceOverviewModel::FinanceOverviewModel(BusinessKind kind, Context context, QObject *parent)
    : QObject(parent)
    , m_source(FinanceSource::of(kind))
    , m_context(std::move(context))
{
}

// Each context callback may be unset: the model then counts as online, has no email and takes
// today's date from the clock. An unset email therefore refuses a source that sends one.
QCoro::Task<bool> FinanceOverviewModel::load(qint64 userId)
{
    const bool online = m_context.isOnline ? m_context.isOnline() : true;
    const QString email = m_context.email ? m_context.email() : QString();
    const QDate today = m_context.today ? m_context.today() : Clock::now().toLocalTime().date();
    // The model may be destroyed while the call is under way, so no member may be touched after
    // the wait until this pointer has been checked.
    QPointer<FinanceOverviewModel> self(this);
    const FinanceLoad result = co_await FinanceOverview::load(m_source, userId, today, email, online);
    if (!self)
        co_return false;
    if (!result.logError.isEmpty())
        qWarning().noquote() << "Error loading financial data:" << result.logError;
    if (result.accepted) {
        m_figures = result.figures;
        m_state.hasFigures = true;
        m_state.failure.clear();
        // The fixed locale keeps the text the same on every system: 14:05 becomes \"2:05 PM\".
        m_state.takenAt = QLocale(QLocale::English, QLocale::UnitedStates)
                              .toString(Clock::now().toLocalTime().time(), QStringLiteral("h:mm AP"));
    } else {
        // The figures held stay an earlier answer's; none are made up.
        m_state.failure = result.failure.message.isEmpty() ? FinanceOverview::notSent : result.failure.message;
    }
    // Both flags drop before the signal, so that listeners reading the state from it find the load
    // finished.
    m_state.loading = false;
    m_loading = false;
    emit changed();
    if (result.failure.kind == Failure::Kind::RateLimited && m_source.rateLimitMessage)
        say(true, result.failure.message);
    if (result.failure.kind == Failure::Kind::SessionLost) {
        // A lost session signs out; the login screen becomes the only page.
        say(true, FinanceOverview::sessionExpired);
        // Nothing after this wait touches the model, so it may be gone by then; the result
        // returned is a local.
        co_await AuthService::loseSession(FinanceOverview::sessionExpired);
    }
    co_return result.accepted;
}

// Yields the state signal at the start and again at the end, with load's own in between while the
// refresh still counts as running.
QCoro::Task<> FinanceOverviewModel::refresh(QString userIdText)
{
    // A second request during a running refresh is dropped, not queued.
    if (m_refreshing)
        co_return;
    bool ok = false;
    // \" 42 \" gives 42; an empty text or \"42a\" is refused. This happens before the flag is
    // raised, so the early return cannot leave it set.
    const qint64 userId = userIdText.trimmed().toLongLong(&ok);
    if (!ok) {
        say(true, FinanceOverview::noUser);
        co_return;
    }
    m_refreshing = true;
    emit changed();
    QPointer<FinanceOverviewModel> self(this);
    const bool took = co_await load(userId);
    if (!self)
        co_return;
    // A failure message here comes on top of one load may already have given, such as that for a
    // lost session.
    if (took)
        say(false, FinanceOverview::refreshed);
    else
        say(true, FinanceOverview::refreshFailed);
    // Must be cleared on each path where the model still exists, or later refreshes would return
    // at the guard.
    m_refreshing = false;
    emit changed();
}

// An unset `isShown` counts as shown. A message held back is dropped, not kept for later; the
// state and its signal are unaffected.
void FinanceOverviewModel::say(bool error, const QString &text)
{
    // A load that ends once its screen is gone or covered says nothing there.
    if (m_context.isShown && !m_context.isShown())
        return;
    if (error)
        emit errorMessage(text);
    else
        emit successMessage(text);
}

#include "moc_finance_overview.cpp"
