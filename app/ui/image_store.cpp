/*
 * Fetches, decodes and caches pictures, and signals when one arrives or fails. ImageStore::request
 * decodes data: and qrc: addresses on the spot and queues the others; pump starts up to kParallel
 * transfers, and each that is not dropped ends in finish, which decodes, records the outcome,
 * emits changed and pumps again. State, decoded images and fetched bytes sit in three containers
 * under one key, so an image can be evicted and later decoded again from its bytes. clear raises a
 * generation number by which late work knows it is outdated. RemoteImage turns the store's signals
 * for one source into a single loaded or failed per start.
 */
#include "image_store.h"
#include "picture_reading.h"
#include "net/api_errors.h"

#include "core/app_services.h"
#include "core/clock.h"
#include "net/api_client.h"
#include "services/auth_service.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QCoreApplication>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace {

// Decoded at the width shown, so a large photo is never held (or refused)
// whole; its camera's turn is applied.
QImage decoded(const QByteArray &bytes, int maxWidth)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    PictureReading::useFormatOfContent(reader);
    reader.setAutoTransform(true);
    const QSize stored = reader.size();
    // The flag is one bit, also set in the 270-degree and mirrored quarter turns, so this holds
    // for every turn that swaps width and height.
    const bool turned = reader.transformation() & QImageIOHandler::TransformationRotate90;
    const QSize shown = turned ? stored.transposed() : stored;
    if (maxWidth > 0 && shown.isValid() && shown.width() > maxWidth) {
        // Only the width binds, and a very flat picture keeps at least one row. The size goes to
        // the reader in stored orientation, before the turn: a turned 4000x3000 photo shows as
        // 3000x4000, is bounded at 600 to 600x800, and is read at 800x600.
        const QSize target = shown.scaled(maxWidth, INT_MAX, Qt::KeepAspectRatio).expandedTo({1, 1});
        return PictureReading::read(reader, turned ? target.transposed() : target);
    }
    return PictureReading::read(reader);
}

// In KiB, the unit of the cache limit: 800x600 at 4 bytes a pixel costs 1875. At least 1, so that
// tiny pictures are not free and can still be pushed out.
qsizetype costOf(const QImage &image) { return std::max<qsizetype>(1, image.sizeInBytes() / 1024); }

const QString kLate = QStringLiteral("The picture did not arrive in time");

} // namespace

ImageStore::Source ImageStore::Source::servicePicture(const QString &path, int width)
{
    // A full address (a picture of another host, or one shipped inside the
    // program) is taken as it is.
    if (path.startsWith(QLatin1String("http://")) || path.startsWith(QLatin1String("https://"))
        || path.startsWith(QLatin1String("qrc:")))
        return {QUrl(path), Access::Public, width};
    // One slash is dropped here and one added below where missing, so base and path meet in a
    // single slash whichever of them brings it.
    QString base = AppServices::serviceHost().toString();
    if (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return {QUrl(base + (path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path)), Access::Public, width};
}

ImageStore &ImageStore::instance()
{
    // The application owns the store and deletes it at its end; the QPointer then reads null, so
    // no dangling store is handed out.
    static QPointer<ImageStore> store;
    if (!store)
        store = new ImageStore(QCoreApplication::instance());
    return *store;
}

ImageStore::ImageStore(QObject *parent)
    : QObject(parent)
{
    m_images.setMaxCost(kDefaultCacheKiB);
    // Another account's photos are not kept past its session.
    connect(&SessionEvents::instance(), &SessionEvents::loggedOut, this, &ImageStore::clear);
}

QString ImageStore::keyOf(const Source &source)
{
    // A picture carried in its address is known by a digest of it.
    if (source.url.scheme() == QLatin1String("data"))
        return QStringLiteral("D ")
            + QString::fromLatin1(QCryptographicHash::hash(source.url.toString(QUrl::FullyEncoded).toUtf8(),
                                                           QCryptographicHash::Sha1).toHex())
            + QLatin1Char(' ') + QString::number(source.maxWidth);
    // The prefix keeps an address fetched with the session apart from the same one fetched without
    // it. Unlike for a data: address, the width is no part of the key: one transfer serves all
    // widths asked for.
    return (source.access == Access::Session ? QStringLiteral("S ") : QStringLiteral("P "))
        + source.url.toString(QUrl::FullyEncoded);
}

ImageStore::State ImageStore::state(const Source &source) const
{
    const QString key = keyOf(source);
    const auto it = m_entries.constFind(key);
    if (it == m_entries.constEnd())
        return State::None;
    // A picture the cache let go counts as never fetched.
    if (it->state == State::Ready && !m_images.contains(key))
        return State::None;
    return it->state;
}

QImage ImageStore::image(const Source &source) const
{
    // The caller gets its own QImage sharing the pixels, so a later eviction from the cache does
    // not pull them away.
    const QImage *image = m_images.object(keyOf(source));
    return image ? *image : QImage();
}

std::optional<qreal> ImageStore::progress(const Source &source) const
{
    // Without a known length there is no fraction to give: Qt reports a total of -1 then. Session
    // pictures report no progress here, so their total stays 0.
    const Entry entry = m_entries.value(keyOf(source));
    if (entry.state != State::Loading || entry.total <= 0)
        return std::nullopt;
    return std::clamp(qreal(entry.received) / qreal(entry.total), 0.0, 1.0);
}

QString ImageStore::failure(const Source &source) const { return m_entries.value(keyOf(source)).error; }

ImageStore::State ImageStore::request(const Source &source)
{
    if (source.url.scheme() == QLatin1String("data") || source.url.scheme() == QLatin1String("qrc"))
        return inlinePicture(source);
    // A relative address is usable only with the session, where it is handed to the API layer as a
    // path; a public fetch goes straight to the network and needs the full address.
    const bool usable = source.url.isValid() && !source.url.isEmpty()
        && (source.access == Access::Session || !source.url.isRelative());
    const QString key = keyOf(source);
    if (!usable) {
        m_entries.insert(key, Entry{source, State::Failed, 0, 0, QStringLiteral("No address for the picture")});
        return State::Failed;
    }
    // Read before operator[] below, which adds an entry for an unknown key. A Failed entry falls
    // through and is returned as it is; only retry starts it again.
    const State now = state(source);
    Entry &entry = m_entries[key];
    entry.usedAt = Clock::nowMs();
    if (now == State::None) {
        entry = Entry{source, State::Loading, 0, 0, {}, Clock::nowMs()};
        if (m_files.contains(key)) {
            // Fetched before and let go of: decoded again, as a fetch would be.
            decodeKept(key);
            return State::Loading;
        }
        m_waiting.append(key);
        // Starting may end at once (no session: signing out clears the
        // store), so `entry` is not read after it.
        pump();
        return state(source);
    } else if (now == State::Loading && entry.source.maxWidth > 0
               && (source.maxWidth == 0 || source.maxWidth > entry.source.maxWidth)) {
        // Widening costs no second transfer, because finish reads the width only when the bytes
        // are decoded. A load begun for 300 and asked for at 800 is decoded at 800; 0 means
        // unbounded and is not narrowed again.
        entry.source.maxWidth = source.maxWidth;
    }
    return entry.state;
}

// "data:<type>;base64,<text>": decoded here at the size it is used, with
// no request; text that is too long or no picture fails.
ImageStore::State ImageStore::inlinePicture(const Source &source)
{
    const QString key = keyOf(source);
    // A failure is remembered as well, so a broken address is not decoded at each repaint.
    if (const State now = state(source); now != State::None)
        return now;
    const QString text = source.url.toString(QUrl::FullyEncoded);
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    QImage image;
    QString error = QStringLiteral("The picture cannot be read");
    if (source.url.scheme() == QLatin1String("qrc")) {
        // A picture shipped inside the program.
        QFile shipped(QLatin1Char(':') + source.url.path());
        if (shipped.open(QIODevice::ReadOnly))
            image = decoded(shipped.readAll(), source.maxWidth);
    } else if (text.size() > kMaxInlineChars)
        error = QStringLiteral("The picture is too large");
    else if (comma > 0 && text.left(comma).endsWith(QLatin1String(";base64"))) {
        // Percent escapes come off first, as in %2B for a plus sign. A stray character then fails
        // the decoding instead of being skipped, which would shift the bytes after it.
        const auto bytes = QByteArray::fromBase64Encoding(QByteArray::fromPercentEncoding(text.mid(comma + 1).toLatin1()),
                                                          QByteArray::AbortOnBase64DecodingErrors);
        if (bytes)
            image = decoded(bytes.decoded, source.maxWidth);
    }
    if (image.isNull()) {
        m_entries.insert(key, Entry{source, State::Failed, 0, 0, error});
        return State::Failed;
    }
    // No changed signal is sent for these: the caller learns the outcome from the return value.
    m_entries.insert(key, Entry{source, State::Ready, 0, 0, {}, Clock::nowMs()});
    m_images.insert(key, new QImage(image), costOf(image));
    return State::Ready;
}

ImageStore::State ImageStore::retry(const Source &source)
{
    // Dropping the entry makes the state None, which request takes as a reason to fetch. In any
    // other state this is a plain request.
    if (state(source) == State::Failed)
        m_entries.remove(keyOf(source));
    return request(source);
}

void ImageStore::forget(const Source &source)
{
    const QString key = keyOf(source);
    if (m_running.contains(key) || m_waiting.contains(key))
        return; // on its way: what arrives is the current picture
    m_entries.remove(key);
    m_images.remove(key);
    m_files.remove(key);
}

void ImageStore::decodeKept(const QString &key)
{
    // Queued, so request has returned Loading before changed is emitted.
    QMetaObject::invokeMethod(
        this,
        [this, key, generation = m_generation] {
            // The store may have been cleared, or the key asked for anew, before this turn came.
            // The generation tells an old call from a new entry under the same key.
            const auto it = m_entries.constFind(key);
            if (generation != m_generation || it == m_entries.constEnd() || it->state != State::Loading || m_running.contains(key))
                return;
            if (const std::optional<QByteArray> file = m_files.read(key)) {
                finish(key, *file, {});
                return;
            }
            // Let go of meanwhile: fetched after all.
            m_waiting.append(key);
            pump();
        },
        Qt::QueuedConnection);
}

void ImageStore::pump()
{
    while (m_running.size() < kParallel && !m_waiting.isEmpty()) {
        // Each waiting key has its entry: forget leaves waiting keys alone, letGoOfUnused drops
        // only Ready ones, and clear empties both. The key is a copy and the loop reads the
        // containers afresh, since a start may clear the store.
        const QString key = m_waiting.takeFirst();
        const Entry &entry = m_entries[key];
        if (entry.source.access == Access::Session)
            startProtected(key, entry.source.url.toString(QUrl::FullyEncoded));
        else
            startPublic(key, entry.source.url);
    }
}

void ImageStore::startPublic(const QString &key, const QUrl &url)
{
    QNetworkRequest request(url);
    // One limit for the whole fetch, however slowly the bytes trickle in, and a cap on its size.
    const Api::ReplyLimits limits{kTimeLimitMs, Api::kPictureAnswerBytes, Api::noDowngrade};
    Api::prepare(request, limits);
    QNetworkReply *reply = Api::network().get(request);
    m_running.insert(key, reply);
    const Api::ReplyWatch *watch = Api::ReplyWatch::attach(reply, limits);
    connect(reply, &QNetworkReply::downloadProgress, this, [this, key](qint64 received, qint64 total) {
        auto it = m_entries.find(key);
        if (it == m_entries.end())
            return;
        it->received = received;
        it->total = total;
        emit progressed(it->source.url, received, total);
    });
    connect(reply, &QNetworkReply::finished, this, [this, key, reply, watch] {
        // Deletion waits for the event loop, so the reply can still be read below.
        reply->deleteLater();
        // Compared by pointer, not by key alone: after a clear, a newer reply may stand under the
        // same key, and the old one must not end it.
        if (m_running.value(key) != reply)
            return; // cleared meanwhile
        const ApiResult result = Api::transferResult(reply);
        // The watch is asked first, so that a stop for time or size is told as such and not as a
        // general transfer error.
        if (watch->stop() == Api::ReplyWatch::Stop::TimedOut)
            finish(key, {}, kLate);
        else if (watch->stop() != Api::ReplyWatch::Stop::None)
            finish(key, {}, QStringLiteral("The picture was not fetched: ") + watch->reason());
        else
            finishWith(key, result, [reply] { return reply->readAll(); });
    });
}

void ImageStore::startProtected(const QString &key, const QString &path)
{
    // A null reply still takes one of the kParallel slots. clear has nothing to abort for it and
    // relies on the generation check below, so code asking whether a key is running must use
    // contains, not the value.
    m_running.insert(key, nullptr);
    const quint64 generation = m_generation;
    ApiRequest request = ApiRequest::get(path);
    request.withTimeout(kTimeLimitMs).withAnswerCap(Api::kPictureAnswerBytes);
    QPointer<ImageStore> self(this);
    // The lambda captures nothing on purpose: the closure dies when startProtected returns, while
    // the coroutine may still be waiting. Parameters are copied into the coroutine's frame and
    // live as long as it does.
    auto run = [](QPointer<ImageStore> self, ApiRequest request, QString key, quint64 generation) -> QCoro::Task<> {
        const ApiResult result = co_await Api::send(std::move(request));
        // Anything may have happened during the wait. `self` is tested first because the other two
        // tests read through it.
        if (!self || self->m_generation != generation || !self->m_running.contains(key))
            co_return;
        if (result.error == ApiResult::Error::Timeout)
            self->finish(key, {}, kLate);
        else if (result.stopped != ApiResult::Stopped::No)
            self->finish(key, {}, QStringLiteral("The picture was not fetched: ") + result.errorText);
        else
            self->finishWith(key, result, [&result] { return result.body; });
    };
    // The task is not kept: a QCoro task starts at once and runs on by itself when its handle is
    // dropped.
    run(self, std::move(request), key, generation);
}

// A transfer that ended: the picture's bytes when its status says so, else
// why not, as the request layer words a status.
void ImageStore::finishWith(const QString &key, const ApiResult &result, const std::function<QByteArray()> &body)
{
    if (!result.sent()) {
        finish(key, {}, result.errorText.isEmpty() ? QStringLiteral("Not sent") : result.errorText);
        return;
    }
    if (!result.isSuccessStatus()) {
        FailureTexts texts;
        texts.statusPrefix = QStringLiteral("HTTP ");
        finish(key, {}, ApiErrors::statusFailure(result, texts).message);
        return;
    }
    // The body is fetched only here, so a refused or unsent transfer never has its bytes read.
    finish(key, body(), {});
}

void ImageStore::finish(const QString &key, const QByteArray &bytes, const QString &error)
{
    // The slot is freed even when the entry is gone; otherwise it would stay taken and the queue
    // would slow down or stop.
    m_running.remove(key);
    auto it = m_entries.find(key);
    if (it != m_entries.end()) {
        const QImage image = error.isEmpty() ? decoded(bytes, it->source.maxWidth) : QImage();
        if (!image.isNull()) {
            it->state = State::Ready;
            it->error.clear();
            m_images.insert(key, new QImage(image), costOf(image));
            // Kept out of the heap: written to the kept files' own file.
            if (!m_files.contains(key))
                m_files.insert(key, bytes);
        } else {
            it->state = State::Failed;
            it->error = error.isEmpty() ? QStringLiteral("The answer is not a picture") : error;
        }
        // Copied out before the signal: a slot may clear the store or ask for more pictures, after
        // which `it` is no longer valid.
        const QUrl url = it->source.url;
        emit changed(url);
    }
    pump();
}

void ImageStore::clear()
{
    // Raised so that queued decodes and coroutines still waiting see another number and drop their
    // results.
    ++m_generation;
    // Replies are taken out of the member before any is aborted, because abort emits finished at
    // once. They are also disconnected, so the handler that would delete them does not run and
    // deletion is asked for here.
    const auto running = m_running;
    m_running.clear();
    for (const QPointer<QNetworkReply> &reply : running) {
        if (reply) {
            reply->disconnect(this);
            reply->abort();
            reply->deleteLater();
        }
    }
    m_waiting.clear();
    m_entries.clear();
    m_images.clear();
    m_files.clear();
}

void ImageStore::setCacheLimitKiB(int kib) { m_images.setMaxCost(std::max(1, kib)); }

void ImageStore::letGoOfUnused(qint64 sinceMs, int keepKiB)
{
    // Oldest use first; a picture asked for since `sinceMs` is on a page
    // still shown and stays whatever it costs.
    QList<QPair<qint64, QString>> unused;
    for (const QString &key : m_images.keys()) {
        const qint64 used = m_entries.value(key).usedAt;
        if (used < sinceMs)
            unused.append({used, key});
    }
    std::sort(unused.begin(), unused.end());
    // With 1500 KiB held, 1000 to keep and unused pictures of 600 and 500, the older 600 goes,
    // leaving 900, and the loop stops. Kept files are not touched.
    for (const auto &[used, key] : unused) {
        if (m_images.totalCost() <= keepKiB)
            break;
        m_images.remove(key);
    }
    // A picture let go of reads as never fetched and its kept file is found
    // by its key: its entry holds nothing more, and a session's would pile up.
    m_entries.removeIf([this](const QHash<QString, Entry>::iterator &it) {
        return it->state == State::Ready && !m_images.contains(it.key());
    });
}

// ---------------------------------------------------------------------------

RemoteImage::RemoteImage(ImageStore::Source source, QObject *parent)
    : QObject(parent)
    , m_source(std::move(source))
{
    ImageStore &store = ImageStore::instance();
    connect(&store, &ImageStore::progressed, this, [this](const QUrl &url, qint64 received, qint64 total) {
        if (!m_done && url == m_source.url)
            emit progress(received, total);
    });
    // The signal carries only the address, which a session and a public source may share. settle
    // therefore looks up the state under this source's full key, and does nothing while that is
    // still loading.
    connect(&store, &ImageStore::changed, this, [this](const QUrl &url) {
        if (url == m_source.url)
            settle();
    });
}

void RemoteImage::start()
{
    m_done = false;
    // retry rather than request, so that starting again after a failure really fetches again.
    const ImageStore::State state = ImageStore::instance().retry(m_source);
    if (state != ImageStore::State::Loading) {
        // Here already (or unusable): told on the next turn, as a fetch would be.
        QMetaObject::invokeMethod(this, [this] { settle(); }, Qt::QueuedConnection);
    }
}

void RemoteImage::settle()
{
    // Both the queued call from start and a changed signal can lead here for one outcome; the
    // first reports it.
    if (m_done)
        return;
    ImageStore &store = ImageStore::instance();
    switch (store.state(m_source)) {
    case ImageStore::State::Ready:
        // Set before the signal, since a slot may call start again, and setting it afterwards
        // would mark that new run as done.
        m_done = true;
        emit loaded(store.image(m_source));
        break;
    case ImageStore::State::Failed:
        m_done = true;
        emit failed(store.failure(m_source).isEmpty() ? QStringLiteral("The picture could not be fetched")
                                                      : store.failure(m_source));
        break;
    default:
        break;
    }
}

#include "moc_image_store.cpp"
