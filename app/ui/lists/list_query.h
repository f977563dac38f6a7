#pragma once
#include "ui/call_runner.h"
#include "ui/lists/list_period.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <functional>
#include <optional>

// How a list call pages: not at all, by page number (`page` from 1 and
// `limit`; the answer's `pagination.has_more` says whether more exist), or by
// offset (`offset` and `limit`; `has_more`, else `total`, says so).
struct ListPaging
{
    enum class Kind { None, Pages, Offsets };
    Kind kind = Kind::None;
    int size = 50;
    QString pageName = QStringLiteral("page");
    QString offsetName = QStringLiteral("offset");
    QString limitName = QStringLiteral("limit");

    static ListPaging pages(int size = 50) { return {Kind::Pages, size}; }
    static ListPaging offsets(int size = 50) { return {Kind::Offsets, size}; }
};

// What one list call asks for: whose records, the period, the search, and
// which page of them.
struct ListQuery
{
    QString userId; // decimal text
    QString userEmail;
    Period period;
    QString search;
    int page = 1;   // from 1
    int offset = 0; // records already loaded
    int size = 0;   // records a page holds; 0: no paging

    bool isFirstPage() const { return page <= 1 && offset == 0; }
    // The paging fields a call sends for this query (none without paging).
    QList<QPair<QString, QJsonValue>> pagingFields(const ListPaging &paging) const;
};

// One answer's records, and whether more exist after them.
struct ListChunk
{
    RecordList records;
    bool more = false;
    std::optional<qint64> total;
    QJsonObject answer; // the whole answer, for what else it says (a range, totals)
};

// A list's call: its shape and the input a query makes, or how the page runs
// it (a record kind's call); where the answer keeps its records; its paging.
struct ListCall
{
    CallShape shape;
    std::function<CallInput(const ListQuery &)> input;
    std::function<QCoro::Task<CallOutcome<QJsonObject>>(const ListQuery &, CallOptions)> run;
    // Where the answer keeps its records: read as the answer comes (the
    // shape's `lists`, or the record kind's call, name it too).
    QString answerKey;
    ListPaging paging;
    // The answer read another way (unset: ListAnswers::read); `lists` are
    // the lists read as it came.
    std::function<std::optional<ListChunk>(const QJsonObject &answer, const QHash<QString, RecordList> &lists,
                                           const ListQuery &, QString *problem)>
        read;
};

namespace ListAnswers {
// The records under `key` (objects only; missing or null is none), read as
// the answer came when `lists` has them, and whether more exist, as the
// paging says; none when the list is no list.
std::optional<ListChunk> read(const QJsonObject &answer, const QHash<QString, RecordList> &lists, const QString &key,
                              const ListPaging &paging, const ListQuery &query, QString *problem = nullptr);
} // namespace ListAnswers

// Loads a list a page at a time through the page's CallRunner. A reload (a
// new period or search) asks for the first page and replaces what was
// loaded; `loadMore` asks for the next one while more exist. Every load of a
// list shares one slot of the runner, so a reload drops a next page (or an
// older reload) whose answer comes late.
class ListLoader : public QObject
{
    Q_OBJECT
public:
    ListLoader(CallRunner &runner, ListCall call, QObject *parent = nullptr);

    const ListCall &call() const { return m_call; }
    // Loads the first page for the query; `busy` are off while it runs.
    QCoro::Task<> reload(ListQuery query, QList<QWidget *> busy = {});
    // The next page of the current query, when more exist and nothing loads.
    QCoro::Task<> loadMore();
    bool isLoading() const { return m_loading; }
    bool isLoadingMore() const { return m_loadingMore; }
    bool hasMore() const { return m_more; }
    const ListQuery &query() const { return m_query; }
    // Records loaded so far for the current query.
    int loadedCount() const { return m_loaded; }
    // Records taken out of what was loaded: the next page starts that much earlier.
    void forget(int records) { m_loaded = qMax(0, m_loaded - records); }
    // Whether a list request is on its way (a stale one included).
    bool isRequesting() const { return m_runner.isBusy(slot()); }
    static QString slot() { return QStringLiteral("list"); }

signals:
    // A page came: the first (`reset`: it replaces what was shown) or the next.
    void loaded(const ListChunk &chunk, bool reset);
    // A load failed; the runner has shown it unless the call shows its own.
    void failed(const Failure &failure, bool reset);
    // A next page began or ended (came, failed, or dropped by a reload).
    void loadingMoreChanged(bool loading);

private:
    void setLoadingMore(bool loading);
    QCoro::Task<> fetch(ListQuery query, bool reset, QList<QWidget *> busy);
    CallRunner &m_runner;
    ListCall m_call;
    ListQuery m_query;
    bool m_loading = false;
    bool m_loadingMore = false;
    bool m_more = false;
    int m_loaded = 0;
};
