/*
 * Reads a list from the server one chunk at a time. A reload resets the paging state and asks for
 * the first chunk; loadMore asks for the one after what has arrived. Both end in one fetch
 * coroutine, which makes the call, turns the answer into a chunk and reports it by signal. The
 * stored query, record count and more flag move on only when a chunk was read, so a failed later
 * page can be asked for again unchanged.
 */
#include "ui/lists/list_query.h"

#include "core/json_read.h"

#include <utility>

// The query's own size wins when positive, else the paging's: size 0 with a paging size of 20
// sends 20.
QList<QPair<QString, QJsonValue>> ListQuery::pagingFields(const ListPaging &paging) const
{
    switch (paging.kind) {
    case ListPaging::Kind::None: return {};
    case ListPaging::Kind::Pages: return {{paging.pageName, page}, {paging.limitName, size > 0 ? size : paging.size}};
    case ListPaging::Kind::Offsets: return {{paging.offsetName, offset}, {paging.limitName, size > 0 ? size : paging.size}};
    }
    return {};
}

namespace ListAnswers {

std::optional<ListChunk> read(const QJsonObject &answer, const QHash<QString, RecordList> &lists, const QString &key,
                              const ListPaging &paging, const ListQuery &query, QString *problem)
{
    const std::optional<RecordList> records = Api::listIn(lists, answer, key);
    if (!records) {
        if (problem)
            *problem = QStringLiteral("the answer holds no list");
        return std::nullopt;
    }
    ListChunk chunk;
    chunk.records = *records;
    // Takes true, a non-zero number or the exact text "true" as yes; anything else, a missing
    // value included, is no.
    const auto flag = [](const QJsonValue &v) {
        return v.isBool() ? v.toBool() : (v.isDouble() ? v.toDouble() != 0 : v.toString() == QLatin1String("true"));
    };
    switch (paging.kind) {
    case ListPaging::Kind::None: break;
    case ListPaging::Kind::Pages: {
        const QJsonObject pagination = answer.value(QStringLiteral("pagination")).toObject();
        chunk.more = flag(pagination.value(QStringLiteral("has_more")));
        if (const auto total = JsonRead::numberOrDigits(pagination.value(QStringLiteral("total"))))
            chunk.total = *total;
        break;
    }
    case ListPaging::Kind::Offsets: {
        if (const auto total = JsonRead::numberOrDigits(answer.value(QStringLiteral("total"))))
            chunk.total = *total;
        const QJsonValue more = answer.value(QStringLiteral("has_more"));
        // Without a has_more the total decides: offset 20 with 20 records of 45 gives 40 < 45, so
        // more follow; at offset 40 with 5 records, 45 < 45 ends the list.
        if (!more.isUndefined() && !more.isNull())
            chunk.more = flag(more);
        else if (chunk.total)
            chunk.more = query.offset + chunk.records.size() < *chunk.total;
        break;
    }
    }
    // A page that brought nothing ends the list, whatever it says.
    if (chunk.records.isEmpty())
        chunk.more = false;
    return chunk;
}

} // namespace ListAnswers

ListLoader::ListLoader(CallRunner &runner, ListCall call, QObject *parent)
    : QObject(parent), m_runner(runner), m_call(std::move(call))
{
}

QCoro::Task<> ListLoader::reload(ListQuery query, QList<QWidget *> busy)
{
    query.page = 1;
    query.offset = 0;
    query.size = m_call.paging.kind == ListPaging::Kind::None ? 0 : m_call.paging.size;
    m_query = query;
    m_loading = true;
    setLoadingMore(false);
    // Stays false until a first chunk is read, so loadMore does nothing after a failed reload.
    m_more = false;
    m_loaded = 0;
    return fetch(std::move(query), true, std::move(busy));
}

QCoro::Task<> ListLoader::loadMore()
{
    // A refused call still returns a task, already finished, so a caller may await it either way.
    if (m_loading || m_loadingMore || !m_more)
        return []() -> QCoro::Task<> { co_return; }();
    ListQuery next = m_query;
    next.page = m_query.page + 1;
    // Counts the records received, not pages times size, so a short page leaves no gap.
    next.offset = m_loaded;
    setLoadingMore(true);
    return fetch(std::move(next), false, {});
}

void ListLoader::setLoadingMore(bool loading)
{
    if (std::exchange(m_loadingMore, loading) != loading)
        emit loadingMoreChanged(loading);
}

QCoro::Task<> ListLoader::fetch(ListQuery query, bool reset, QList<QWidget *> busy)
{
    CallOptions options;
    options.slot = slot();
    options.busy = std::move(busy);
    // The page shows a failure: a first page's as its error view, a later one's as a message.
    options.showErrors = false;
    CallOutcome<QJsonObject> outcome;
    if (m_call.run) {
        outcome = co_await m_call.run(query, options);
    } else {
        CallInput input = m_call.input ? m_call.input(query) : CallInput();
        for (const auto &field : query.pagingFields(m_call.paging))
            input.add(field.first, field.second);
        // A copy, since the list key may be added for this call only.
        CallShape shape = m_call.shape;
        if (shape.lists.isEmpty() && !m_call.answerKey.isEmpty())
            shape.readingLists({m_call.answerKey});
        outcome = co_await m_runner.run(shape, std::move(input), options);
    }
    // Stale (a newer load of the list), the page gone or the session over.
    if (outcome.dropped)
        co_return;
    std::optional<ListChunk> chunk;
    Failure failure = outcome.failure;
    if (outcome) {
        QString problem;
        chunk = m_call.read ? m_call.read(*outcome.value, outcome.lists, query, &problem)
                            : ListAnswers::read(*outcome.value, outcome.lists, m_call.answerKey, m_call.paging, query, &problem);
        if (!chunk) {
            failure.kind = Failure::Kind::Unreadable;
            failure.message = ApiErrors::unreadableAnswer(m_runner.texts(), problem, *outcome.value, outcome.failure.status);
        }
    }
    // Cleared before failed or loaded goes out, so a slot may start the next load at once.
    m_loading = false;
    setLoadingMore(false);
    if (!chunk) {
        emit failed(failure, reset);
        co_return;
    }
    chunk->answer = *outcome.value;
    m_query = query;
    // A first chunk starts the count anew: 20 records, then 15 more, make 35, the next offset.
    m_loaded = (reset ? 0 : m_loaded) + int(chunk->records.size());
    m_more = m_call.paging.kind != ListPaging::Kind::None && chunk->more;
    emit loaded(*chunk, reset);
}

#include "moc_list_query.cpp"
