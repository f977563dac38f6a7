/*
 * Fetches a file of the service by its stored path. fetch() lets isServicePath() judge the path
 * before a request is made, ends a lost session itself, and hands out the body only when there was
 * no failure.
 */
#include "file_fetch.h"

#include "net/call.h"

#include <QUrl>

namespace FileFetch {

bool isServicePath(const QString &path)
{
    if (!path.startsWith(QLatin1Char('/')) || path.startsWith(QLatin1String("//")) || path.contains(QLatin1Char('\\')))
        return false;
    // The query is cut off first, so "/a?x=../b" passes; decoding before the split turns
    // "/a/%2e%2e/b" and "/a/..%2Fb" into ".." segments, both refused, while "a..b" is a plain
    // name.
    const QString decoded = QUrl::fromPercentEncoding(path.section(QLatin1Char('?'), 0, 0).toUtf8());
    if (decoded.contains(QLatin1Char('\\')))
        return false;
    const QStringList segments = decoded.split(QLatin1Char('/'));
    return !segments.contains(QStringLiteral(".."));
}

QCoro::Task<Fetched> fetch(Request request)
{
    Fetched out;
    if (!isServicePath(request.path)) {
        out.failure.kind = Failure::Kind::Refused;
        out.failure.message = request.badPath;
        co_return out;
    }
    const CallShape shape = CallShape::get(QString(), request.timeoutMs)
                                .accepting(CallShape::Accept::AnySuccessStatus)
                                .withAnswerCap(request.maxBytes)
                                .answerStartingWithin(request.answerStartMs);
    CallInput input;
    input.pathSuffix = request.path;
    const CallReply<QJsonObject> reply = co_await Calls::perform(shape, input, request.texts);
    if (reply.failure.kind == Failure::Kind::SessionLost)
        co_await Calls::endLostSession(reply.result, reply.failure);
    out.failure = reply.failure;
    if (!out.failure)
        out.bytes = reply.result.body;
    co_return out;
}

} // namespace FileFetch
