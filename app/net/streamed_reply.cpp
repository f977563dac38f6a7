/*
 * Parses a reply's bytes in the background while more are still arriving. `pull` moves them from
 * the reply into a queue, and `drain`, on the pool, takes them off piece by piece and feeds the
 * stream. The mutex guards the queue and its flags, and `draining` allows one task at a time,
 * which keeps the pieces in order. A full queue stops `pull` until `drain` calls it back.
 * `outcome` lets the end be marked and waits for the stream's result.
 */
#include "net/streamed_reply.h"

#include "background_work.h"

#include <QCoreApplication>
#include <QCoro/QCoroSignal>
#include <QNetworkReply>
#include <QPointer>
#include <QThreadPool>

#include <deque>
#include <mutex>

namespace {
// Bytes read from the reply and not yet read by the stream, at most; also
// the most the reply keeps unread.
constexpr qint64 kRoom = 1024 * 1024;
// Room is checked before a read, so the queue can pass `kRoom` by less than one piece.
constexpr qint64 kPiece = 64 * 1024;
// Of an answer that is no JSON, the first bytes are kept (a plain "success",
// an error page's words for diagnostics).
constexpr qsizetype kHead = 64 * 1024;
} // namespace

// Owned jointly by the object and the running task, so a task that outlives the reply still has
// valid memory.
struct StreamedReply::Shared
{
    Shared(QStringList lists, const QHash<QString, QStringList> &totals) : stream(std::move(lists), totals) {}
    std::mutex mutex;
    std::deque<QByteArray> pieces;
    qint64 queued = 0;
    bool ended = false;    // the last piece is given
    bool draining = false; // a background task reads the pieces
    bool stopped = false;  // the reply went: nothing more is read
    bool finished = false; // the stream has read everything
    // Read by the background task alone until `finished`.
    AnswerStream stream;
    // Once false it stays so: later pieces are taken off the queue unparsed, and the reply can
    // still run to its end.
    bool ok = true;
    QPointer<StreamedReply> owner;
};

StreamedReply *StreamedReply::attach(QNetworkReply *reply, QStringList lists, const QHash<QString, QStringList> &totals)
{
    return new StreamedReply(reply, std::move(lists), totals);
}

StreamedReply::StreamedReply(QNetworkReply *reply, QStringList lists, const QHash<QString, QStringList> &totals)
    : QObject(reply), m_reply(reply), m_shared(std::make_shared<Shared>(std::move(lists), totals))
{
    m_shared->owner = this;
    // With this bound a full queue holds back the download itself instead of letting bytes pile up
    // in the reply.
    reply->setReadBufferSize(kRoom);
    connect(reply, &QNetworkReply::readyRead, this, &StreamedReply::pull);
}

StreamedReply::~StreamedReply()
{
    // Does not wait for the task, which finishes the piece in hand and leaves when it next takes
    // the lock.
    const std::lock_guard lock(m_shared->mutex);
    m_shared->stopped = true;
    m_shared->pieces.clear();
}

void StreamedReply::pull()
{
    bool start = false;
    while (true) {
        {
            const std::lock_guard lock(m_shared->mutex);
            // The lock can be let go before the read: only `pull` adds to the queue, so meanwhile
            // it can only shrink.
            if (m_shared->queued >= kRoom)
                break;
        }
        const qint64 available = m_reply->bytesAvailable();
        if (available <= 0)
            break;
        QByteArray piece = m_reply->read(qMin(available, kPiece));
        if (piece.isEmpty())
            break;
        if (m_head.size() < kHead)
            m_head.append(piece.first(qMin(piece.size(), kHead - m_head.size())));
        const std::lock_guard lock(m_shared->mutex);
        m_shared->queued += piece.size();
        m_shared->pieces.push_back(std::move(piece));
        // True only when no task was running. Later turns of the loop yield false, and `|=` keeps
        // the first answer.
        start |= !std::exchange(m_shared->draining, true);
    }
    // If a full queue left bytes in the reply, the end waits for the `pull` that `drain` asks for.
    if (m_finishing && !m_endGiven && m_reply->bytesAvailable() <= 0) {
        m_endGiven = true;
        const std::lock_guard lock(m_shared->mutex);
        m_shared->ended = true;
        start |= !std::exchange(m_shared->draining, true);
    }
    if (start) {
        BackgroundWork::pool()->start([shared = m_shared] { drain(shared); });
    }
}

void StreamedReply::drain(const std::shared_ptr<Shared> &shared)
{
    const auto tell = [&shared](auto what) {
        // The owner is tested when the call runs, not when it is posted, as it may go in between.
        QMetaObject::invokeMethod(QCoreApplication::instance(), [owner = shared->owner, what] {
            if (owner)
                what(owner.data());
        }, Qt::QueuedConnection);
    };
    while (true) {
        QByteArray piece;
        bool last = false;
        bool roomAgain = false;
        {
            const std::lock_guard lock(shared->mutex);
            if (shared->stopped) {
                shared->draining = false;
                return;
            }
            if (shared->pieces.empty()) {
                if (!shared->ended) {
                    // Cleared under the lock that found the queue empty, so a piece added
                    // afterwards starts a new task and none is left waiting.
                    shared->draining = false;
                    return;
                }
                last = true;
            } else {
                piece = std::move(shared->pieces.front());
                shared->pieces.pop_front();
                // True only for the piece that crosses the bound: 1,048,576 queued less 65,536
                // leaves 983,040, and the next piece asks for nothing.
                roomAgain = shared->queued >= kRoom && shared->queued - piece.size() < kRoom;
                shared->queued -= piece.size();
            }
        }
        if (last) {
            if (shared->ok)
                shared->ok = shared->stream.finish();
            {
                const std::lock_guard lock(shared->mutex);
                shared->finished = true;
                shared->draining = false;
            }
            tell([](StreamedReply *r) { emit r->readingDone(); });
            return;
        }
        if (roomAgain)
            tell([](StreamedReply *r) { r->pull(); });
        if (shared->ok)
            shared->ok = shared->stream.feed(piece);
    }
}

QCoro::Task<StreamedReply::Outcome> StreamedReply::outcome()
{
    QPointer<StreamedReply> self(this);
    m_finishing = true;
    pull();
    bool finished = false;
    {
        const std::lock_guard lock(m_shared->mutex);
        finished = m_shared->finished;
    }
    // `readingDone` is posted through the event loop, so it cannot slip in between the check above
    // and this wait.
    if (!finished)
        co_await qCoro(this, &StreamedReply::readingDone);
    Outcome out;
    // The reply, and this object with it, may have gone during the wait. Members are out of reach
    // then, and the empty outcome has `json` false.
    if (!self)
        co_return out;
    // The background task is done with the stream.
    AnswerStream &stream = m_shared->stream;
    out.json = m_shared->ok;
    if (out.json) {
        out.rest = stream.rest();
        out.lists = stream.takeLists();
        out.totals = stream.totals();
    } else {
        out.error = stream.error();
        out.head = m_head;
    }
    co_return out;
}

#include "moc_streamed_reply.cpp"
