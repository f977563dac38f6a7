/*
 * Judges from a request's shape whether it writes, and keeps a tally of the writes of this run.
 * `changes` and `onlyReads` both take an explicit `changesRecords` first and the HTTP method next,
 * but part ways at POST: `changes` goes on to the request's words, while `onlyReads` answers no.
 * Both can therefore be false for the same POST. `note` raises the tally and then passes the time
 * to the recorder, where one is set.
 */
#include "record_changes.h"

#include "api_client.h"
#include "core/clock.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QUrlQuery>

namespace RecordChanges {

namespace {

quint64 &counted()
{
    static quint64 n = 0;
    return n;
}

// Built on first use, so a recorder set while other statics are still being initialised finds it
// ready. Empty until then, which `note` tests for.
std::function<void(qint64)> &recorder()
{
    static std::function<void(qint64)> r;
    return r;
}

// What a request says it does, where it says so apart from its path.
QString actionOf(const ApiRequest &request)
{
    // The first place that has an `action` wins, even with an empty value: `changes` then falls
    // back to the path.
    if (request.form && request.form->hasQueryItem(QStringLiteral("action")))
        return request.form->queryItemValue(QStringLiteral("action"));
    if (request.query.hasQueryItem(QStringLiteral("action")))
        return request.query.queryItemValue(QStringLiteral("action"));
    // A part with a file name is an upload, so its bytes are not taken for a word.
    for (const MultipartPart &part : request.parts)
        if (part.fileName.isEmpty() && part.name == QLatin1String("action"))
            return QString::fromUtf8(part.data);
    if (request.json) {
        // Malformed JSON or an array gives an empty object here, so nothing is found and the
        // search goes on.
        const QJsonObject o = QJsonDocument::fromJson(*request.json).object();
        if (o.value(QStringLiteral("action")).isString())
            return o.value(QStringLiteral("action")).toString();
        // A flag that names the operation ("update_item": true).
        for (auto it = o.begin(); it != o.end(); ++it)
            if ((it->isBool() ? it->toBool() : it->toString() == QLatin1String("true")) && wordChanges(it.key()))
                return it.key();
    }
    // Only names that pass `wordChanges` are returned: of "notify" and "update_item", both "true",
    // the second is the answer.
    for (const MultipartPart &part : request.parts)
        if (part.fileName.isEmpty() && part.data == "true" && wordChanges(part.name))
            return part.name;
    if (request.form)
        for (const auto &[name, value] : request.form->queryItems())
            if (value == QLatin1String("true") && wordChanges(name))
                return name;
    return {};
}

} // namespace

bool wordChanges(const QString &word)
{
    const QString w = word.toLower();
    // Reads say so first: "get_return_book…", "check_app_update", "view_inventory…".
    static const QStringList reads{QStringLiteral("get"),   QStringLiteral("view"),  QStringLiteral("fetch"),
                                   QStringLiteral("show"),  QStringLiteral("search"), QStringLiteral("list"),
                                   QStringLiteral("count"), QStringLiteral("check_"), QStringLiteral("verify"),
                                   QStringLiteral("see")};
    // Reads are ruled out first because the stems below match anywhere in the word:
    // "get_return_book" contains "return".
    for (const QString &r : reads)
        if (w.startsWith(r))
            return false;
    static const QStringList stems{
        QStringLiteral("add"),      QStringLiteral("save"),     QStringLiteral("submit"),  QStringLiteral("update"),
        QStringLiteral("edit"),     QStringLiteral("delete"),   QStringLiteral("remove"),  QStringLiteral("restore"),
        QStringLiteral("process"),  QStringLiteral("create"),   QStringLiteral("generate"), QStringLiteral("mark"),
        QStringLiteral("issue"),    QStringLiteral("return"),   QStringLiteral("complete"), QStringLiteral("checkout"),
        QStringLiteral("check_in"), QStringLiteral("check_out"), QStringLiteral("upload"),  QStringLiteral("import"),
        QStringLiteral("bulk"),     QStringLiteral("insert"),   QStringLiteral("register"), QStringLiteral("cancel"),
        QStringLiteral("confirm"),  QStringLiteral("pay"),      QStringLiteral("change_status")};
    for (const QString &s : stems)
        if (w.contains(s))
            return true;
    return false;
}

bool changes(const ApiRequest &request)
{
    if (request.changesRecords)
        return *request.changesRecords;
    switch (request.method) {
    case ApiRequest::Method::Get: return false;
    case ApiRequest::Method::Put:
    case ApiRequest::Method::Delete: return true;
    case ApiRequest::Method::Post: break;
    }
    const QString action = actionOf(request);
    // An action decides alone: "get_staff" posted to a path ending in "save_staff" counts as no
    // change.
    if (!action.isEmpty())
        return wordChanges(action);
    return wordChanges(request.path.section(QLatin1Char('/'), -1));
}

bool onlyReads(const ApiRequest &request)
{
    if (request.changesRecords)
        return !*request.changesRecords;
    switch (request.method) {
    case ApiRequest::Method::Get: return true;
    case ApiRequest::Method::Put:
    case ApiRequest::Method::Delete: return false;
    case ApiRequest::Method::Post: break;
    }
    // A POST's words are no proof: the back end names some writes as reads
    // ("get_preregistered_members1" completes one too).
    return false;
}

void note()
{
    // Counted before the recorder runs, so a recorder that asks `count` sees this change included.
    ++counted();
    if (recorder())
        recorder()(Clock::nowMs());
}

quint64 count()
{
    return counted();
}

void setRecorder(std::function<void(qint64 atMs)> r)
{
    // Replaces the recorder set before. Changes already noted are not told to the new one.
    recorder() = std::move(r);
}

} // namespace RecordChanges
