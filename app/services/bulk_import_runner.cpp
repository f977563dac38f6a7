#include "bulk_import_runner.h"

#include "core/clock.h"
#include "core/json_read.h"
#include "net/api_errors.h"
#include "services/auth_service.h"

#include <QPointer>
#include <QRegularExpression>

#include <algorithm>

namespace {

// Failures where the request surely never reached the server.
bool neverSent(const QString &errorText)
{
    static const QRegularExpression unreachable(
        QStringLiteral("refused|not found|unreachable|no route|temporary failure|unknown host"),
        QRegularExpression::CaseInsensitiveOption);
    return unreachable.match(errorText).hasMatch();
}

} // namespace

QHash<int, BulkRowOutcome> BulkBatchAnswer::read(const QList<int> &rows, const ApiResult &result) const
{
    using State = BulkRowOutcome::State;
    QHash<int, BulkRowOutcome> out;
    const auto all = [&](State state, const QString &reason) {
        for (int row : rows)
            out.insert(row, {state, reason});
        return out;
    };
    const auto textOf = [](const QJsonValue &value, const QString &fallback) {
        const auto text = JsonRead::textForm(value);
        return text && !text->trimmed().isEmpty() ? *text : fallback;
    };
    const std::optional<QJsonObject> answer = result.object();
    if (statusTexts.contains(result.status))
        return all(State::Failed, statusTexts.value(result.status));
    if (result.status != 200) {
        const QString fallback = QStringLiteral("Server error (HTTP %1)").arg(result.status);
        return all(State::Failed, answer ? textOf(answer->value(QLatin1String("error")), fallback) : fallback);
    }
    if (!answer) // a 200 that is no JSON object: it may have stored them
        return all(State::Uncertain, unreadable + uncertainNote);
    if (answer->value(QLatin1String("success")) != QJsonValue(true))
        return all(State::Failed, textOf(answer->value(QLatin1String("error")), refused));
    // A count that is missing is none; one given that is no whole number leaves every row unknown.
    const auto countOf = [](QJsonValue v) -> std::optional<qint64> {
        if (v.isUndefined() || v.isNull())
            return 0;
        return JsonRead::numberOrDigits(v);
    };
    QJsonValue addedValue(*answer);
    for (const QString &key : added)
        addedValue = addedValue.toObject().value(key);
    const std::optional<qint64> addedCount = countOf(addedValue);
    if (!addedCount || (!failedCount.isEmpty() && !countOf(answer->value(failedCount))))
        return all(State::Uncertain, unreadable + uncertainNote);
    int order = 0;
    for (const QJsonValue &v : answer->value(failedRows).toArray()) {
        const QJsonObject f = v.toObject();
        const std::optional<qint64> index = JsonRead::numberOrDigits(f.value(QLatin1String("index")));
        if (!index || *index < 0 || *index >= rows.size())
            continue;
        BulkRowOutcome failed{State::Failed, textOf(f.value(QLatin1String("reason")), rowFailed)};
        if (!nameKey.isEmpty())
            failed.name = textOf(f.value(nameKey), {}).trimmed();
        failed.order = order++;
        out.insert(rows.at(int(*index)), failed);
    }
    if (*addedCount + out.size() == rows.size()) {
        for (int row : rows)
            if (!out.contains(row))
                out.insert(row, {State::Stored, {}});
        return out;
    }
    QStringList reasons;
    if (!errors.isEmpty())
        for (const QJsonValue &e : answer->value(errors).toArray())
            reasons.append(textOf(e, {}));
    reasons.removeAll(QString());
    const QString reason = (reasons.isEmpty() ? unsaid : reasons.join(QStringLiteral("; "))) + unsaidSuffix + uncertainNote;
    for (int row : rows)
        if (!out.contains(row))
            out.insert(row, {State::Uncertain, reason});
    return out;
}

BulkImportRunner::BulkImportRunner(BulkImportPolicy policy, QObject *parent)
    : QObject(parent), m_policy(std::move(policy))
{
    readAnswer = [this](const QList<int> &rows, const ApiResult &result) {
        QHash<int, BulkRowOutcome> out;
        const std::optional<QJsonObject> answer = result.object();
        const QJsonObject obj = answer.value_or(QJsonObject{});
        const Failure failure = ApiErrors::classify(result, transportTexts());
        BulkRowOutcome o;
        if (!failure && obj.value(QLatin1String("success")) == QJsonValue(true)) {
            o.state = BulkRowOutcome::State::Stored;
        } else if (!failure && !answer && !m_policy.unreadableAnswer.isEmpty()) {
            // Accepted in words no one can read: it may be stored.
            o.state = BulkRowOutcome::State::Uncertain;
            o.reason = m_policy.unreadableAnswer + m_policy.uncertainNote;
        } else {
            o.state = BulkRowOutcome::State::Failed;
            std::optional<QString> error;
            for (const QString &key : m_policy.reasonKeys)
                if (!error)
                    if (const auto text = JsonRead::textForm(obj.value(key)); text && !text->isEmpty())
                        error = text;
            if (error)
                o.reason = *error;
            else if (!failure && !m_policy.refusedWithoutWords.isEmpty())
                o.reason = m_policy.refusedWithoutWords;
            else
                o.reason = ApiErrors::statusFailure(result, transportTexts()).message;
        }
        for (int row : rows)
            out.insert(row, o);
        return out;
    };
}

// Only 401 ends the session here: a 403 is the row's own refusal.
FailureTexts BulkImportRunner::transportTexts() const
{
    FailureTexts texts;
    texts.forbiddenMeansSessionLoss = m_policy.forbiddenEndsSession;
    texts.statusPrefix = m_policy.statusPrefix;
    if (!m_policy.statusSuffix.isEmpty())
        texts.statusFormat = m_policy.statusPrefix + QStringLiteral("%1") + m_policy.statusSuffix;
    texts.statusTexts = m_policy.statusTexts;
    texts.statusFromAnswer = false;
    return texts;
}

void BulkImportRunner::rowEdited(int row)
{
    auto it = m_outcomes.find(row);
    if (it != m_outcomes.end() && it->state != BulkRowOutcome::State::Stored)
        m_outcomes.erase(it);
}

int BulkImportRunner::waitSecondsFor(const ApiResult &result) const
{
    int seconds = m_policy.defaultRetryAfterSeconds;
    if (const auto obj = m_policy.retryAfterFromAnswer ? result.object() : std::nullopt) {
        if (const auto text = JsonRead::textForm(obj->value(QLatin1String("retry_after")))) {
            bool ok = false;
            const int n = text->trimmed().toInt(&ok);
            if (ok)
                seconds = n;
        }
    }
    return std::clamp(seconds, m_policy.minRetryAfterSeconds, m_policy.maxRetryAfterSeconds);
}

void BulkImportRunner::setStatusLine(const QString &line)
{
    if (m_statusLine == line)
        return;
    m_statusLine = line;
    emit statusLineChanged(line);
}

void BulkImportRunner::finish(int row, BulkRowOutcome outcome, BulkImportSummary *summary)
{
    switch (outcome.state) {
    case BulkRowOutcome::State::Stored:
        summary->stored.append(row);
        ++m_saved;
        break;
    case BulkRowOutcome::State::Failed:
        summary->failed.append(row);
        ++m_failed;
        break;
    case BulkRowOutcome::State::Uncertain:
        summary->uncertain.append(row);
        ++m_uncertain;
        break;
    case BulkRowOutcome::State::Pending:
        return;
    }
    m_outcomes.insert(row, std::move(outcome));
    ++m_processed;
    emit rowFinished(row);
    emit progressChanged();
}

QCoro::Task<bool> BulkImportRunner::waitOut(int seconds, int retry)
{
    QPointer<BulkImportRunner> self(this);
    QString line = m_policy.waitLine;
    line.replace(QLatin1String("%2"), QString::number(retry)).replace(QLatin1String("%3"), QString::number(m_policy.maxAttempts - 1));
    for (int left = seconds; left > 0; --left) {
        if (!shown())
            co_return false;
        setStatusLine(QString(line).replace(QLatin1String("%1"), QString::number(left)));
        co_await Timing::sleep(1000);
        if (!self)
            co_return false;
    }
    if (!shown())
        co_return false;
    setStatusLine({});
    co_return true;
}

QCoro::Task<BulkImportRunner::BatchEnd> BulkImportRunner::sendBatch(QList<int> rows, QList<int> positions,
                                                                   BulkImportSummary *summary)
{
    QPointer<BulkImportRunner> self(this);
    for (int attempt = 1; attempt <= m_policy.maxAttempts; ++attempt) {
        ApiRequest request = buildRequest(rows, positions);
        request.timeoutMs = m_policy.timeoutMs;
        request.auth = ApiRequest::Auth::Session;
        if (attempt == 1)
            emit sending(rows);
        const ApiResult result = co_await Api::send(request);
        if (!self)
            co_return BatchEnd::Abandoned;
        const Failure failure = ApiErrors::classify(result, transportTexts());
        // A logout or another call's lost session ended the run's session meanwhile.
        if (failure.kind == Failure::Kind::SessionEnded)
            co_return BatchEnd::Abandoned;

        if (failure.kind == Failure::Kind::SessionLost) {
            // Retrying with the same refused token cannot help: the session is gone.
            for (int row : rows)
                finish(row, {BulkRowOutcome::State::Failed, m_policy.sessionExpired}, summary);
            const QString reason = sessionLostReason ? sessionLostReason() : m_policy.sessionExpired;
            emit sessionLost(reason);
            if (!self)
                co_return BatchEnd::Abandoned;
            if (result.sent())
                co_await AuthService::loseSession(reason);
            co_return BatchEnd::SessionLost;
        }
        if (failure.kind == Failure::Kind::Timeout) {
            for (int row : rows)
                finish(row, {BulkRowOutcome::State::Uncertain, m_policy.timedOut + m_policy.uncertainNote}, summary);
            co_return BatchEnd::Done;
        }
        if (failure.kind == Failure::Kind::Network || failure.kind == Failure::Kind::AnswerLost) {
            // A request that went out and lost its answer may be stored.
            const bool safe = failure.kind == Failure::Kind::Network && neverSent(result.errorText);
            const QString unreached =
                m_policy.noConnectionPrefix.isEmpty() ? m_policy.noConnection : m_policy.noConnectionPrefix + result.errorText;
            for (int row : rows)
                finish(row,
                       safe ? BulkRowOutcome{BulkRowOutcome::State::Failed, unreached}
                            : BulkRowOutcome{BulkRowOutcome::State::Uncertain,
                                             (m_policy.connectionLost.isEmpty() ? m_policy.otherFailure + result.errorText
                                                                                : m_policy.connectionLost)
                                                 + m_policy.uncertainNote},
                       summary);
            co_return BatchEnd::Done;
        }
        if (failure.kind == Failure::Kind::RateLimited) {
            // No wait begins once Stop was pressed: the row ends refused.
            if (attempt == m_policy.maxAttempts || m_policy.stopOnRateLimit || m_stopRequested) {
                const auto obj = result.object().value_or(QJsonObject{});
                const auto error = JsonRead::textForm(obj.value(QLatin1String("error")));
                const QString reason = !m_policy.rateLimited.isEmpty() ? m_policy.rateLimited
                    : m_policy.rateLimitedPrefix + (error && !error->isEmpty() ? *error : m_policy.rateLimitedFallback);
                for (int row : rows)
                    finish(row, {BulkRowOutcome::State::Failed, reason}, summary);
                if (m_policy.stopOnRateLimit) {
                    m_stopReason = m_policy.notSentAfterStopOf   ? m_policy.notSentAfterStopOf(result)
                                   : m_policy.notSentAfterStop.isEmpty() ? reason
                                                                         : m_policy.notSentAfterStop;
                    co_return BatchEnd::RateLimited;
                }
                co_return BatchEnd::Done;
            }
            const bool goOn = co_await waitOut(waitSecondsFor(result), attempt);
            if (!self || !goOn)
                co_return BatchEnd::Abandoned;
            continue;
        }
        const QHash<int, BulkRowOutcome> outcomes = readAnswer(rows, result);
        // The rows the answer names in its order, then the others in theirs.
        std::stable_sort(rows.begin(), rows.end(), [&outcomes](int a, int b) {
            const int oa = outcomes.value(a).order, ob = outcomes.value(b).order;
            return oa >= 0 && (ob < 0 || oa < ob);
        });
        for (int row : rows)
            finish(row,
                   outcomes.value(row, BulkRowOutcome{BulkRowOutcome::State::Uncertain,
                                                      m_policy.noAnswerForRow + m_policy.uncertainNote}),
                   summary);
        co_return BatchEnd::Done;
    }
    co_return BatchEnd::Done;
}

QCoro::Task<BulkImportSummary> BulkImportRunner::run(QList<int> rows)
{
    BulkImportSummary summary;
    if (m_running)
        co_return summary;
    QPointer<BulkImportRunner> self(this);
    m_running = true;
    m_stopRequested = false;
    m_stopReason.clear();

    QList<int> toSend;
    for (int row : rows) {
        const auto state = m_outcomes.value(row).state;
        if (state == BulkRowOutcome::State::Stored || state == BulkRowOutcome::State::Uncertain) {
            summary.skipped.append(row);
        } else {
            // Pending again: a stop leaves it unsent, not failed as before.
            m_outcomes.remove(row);
            toSend.append(row);
        }
    }
    m_total = int(toSend.size());
    m_processed = m_saved = m_failed = m_uncertain = 0;
    setStatusLine(m_policy.startLine);
    emit progressChanged();

    const int batchSize = std::max(1, m_policy.batchSize);
    int position = 0;
    int requests = 0;
    for (int start = 0; start < toSend.size();) {
        if (!shown()) {
            summary.abandoned = true;
            break;
        }
        if (m_stopRequested) {
            summary.stopped = true;
            break;
        }
        // Rows that cannot be sent fail here, without a request.
        QList<int> batch;
        QList<int> positions;
        const int first = position;
        while (start < toSend.size() && batch.size() < batchSize) {
            const int row = toSend.at(start++);
            const int pos = position++;
            emit currentRowChanged(row);
            const QString problem = validate ? validate(row) : QString();
            if (!problem.isEmpty()) {
                finish(row, {BulkRowOutcome::State::Failed, problem}, &summary);
                continue;
            }
            batch.append(row);
            positions.append(pos);
        }
        if (batch.isEmpty())
            continue;
        if (!m_policy.batchLine.isEmpty())
            setStatusLine(m_policy.batchLine.arg(first + 1).arg(position).arg(m_total));
        // Every `groupSize` requests the longer pause, else the short one.
        const qint64 pause = requests == 0 ? 0
                             : (m_policy.groupSize > 0 && requests % m_policy.groupSize == 0) ? m_policy.groupPauseMs
                                                                                              : m_policy.pauseBetweenMs;
        ++requests;
        if (pause > 0) {
            co_await Timing::sleep(pause);
            if (!self)
                co_return summary;
        }
        const BatchEnd end = co_await sendBatch(batch, positions, &summary);
        if (!self)
            co_return summary;
        if (end == BatchEnd::Abandoned || !shown()) {
            summary.abandoned = true;
            break;
        }
        if (end == BatchEnd::SessionLost) {
            summary.sessionLost = true;
            break;
        }
        if (end == BatchEnd::RateLimited) {
            // The rest fail unsent; they wait for the user's retry.
            summary.rateLimited = true;
            for (; start < toSend.size(); ++start)
                finish(toSend.at(start), {BulkRowOutcome::State::Failed, m_stopReason}, &summary);
            break;
        }
    }
    setStatusLine({});
    m_running = false;
    co_return summary;
}

#include "moc_bulk_import_runner.cpp"
