#pragma once
#include "net/api_client.h"
#include "ui/kept_files.h"

#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <functional>
#include <optional>

class QNetworkReply;

// Every picture the program fetches over the network: catalogue pictures,
// thumbnails and logos (public, fetched without a token) and protected files
// such as member photos (fetched through the request layer with the session's
// token). A few fetches run at a time, each with an overall time limit; the
// pictures are kept in a memory cache of bounded size, failures are
// remembered, and `changed` tells when a picture arrived or failed. What a
// fetch brought is kept as it came (bounded in bytes) for the session, on
// disk (KeptFiles): a picture let go of is decoded again from it, never
// fetched twice.
//
// Painting code asks with `request` and draws what is there; a widget that
// waits for one picture uses a `RemoteImage` handle.
class ImageStore : public QObject
{
    Q_OBJECT
public:
    enum class State { None, Loading, Ready, Failed };
    enum class Access {
        Public,  // a full address, fetched without Authorization
        Session, // a path below the service host, fetched with the session's token
    };

    // Which picture, and how it is fetched and kept.
    struct Source
    {
        QUrl url;
        Access access = Access::Public;
        // Kept at most this wide (0: as it came). The first request decides
        // while the picture is on its way; a wider one raises the limit.
        int maxWidth = 0;

        Source() = default;
        Source(QUrl address, Access how = Access::Public, int width = 0)
            : url(std::move(address)), access(how), maxWidth(width)
        {
        }
        static Source protectedFile(const QString &path, int width = 0) { return {QUrl(path), Access::Session, width}; }
        // A public picture below the service host.
        static Source servicePicture(const QString &path, int width = 0);
        bool operator==(const Source &) const = default;
    };

    static ImageStore &instance();

    // Starts the fetch unless the picture is here, on its way or failed.
    State request(const Source &source);
    // Like request, but a failed picture is fetched again.
    State retry(const Source &source);
    State state(const Source &source) const;
    QImage image(const Source &source) const;
    // How much of a picture on its way has come (nothing while unknown).
    std::optional<qreal> progress(const Source &source) const;
    // Why the last fetch failed, for diagnostics.
    QString failure(const Source &source) const;
    // Drops one picture (a logo that was replaced), so the next request fetches it.
    void forget(const Source &source);
    // Forgets everything and stops the fetches (tests, sign-out).
    void clear();

    // Memory the pictures may take, in KiB; older ones leave first.
    void setCacheLimitKiB(int kib);
    int cacheLimitKiB() const { return int(m_images.maxCost()); }
    // Lets go of the pictures not asked for since `sinceMs` (the program's
    // clock), oldest first, until the rest take at most `keepKiB`.
    void letGoOfUnused(qint64 sinceMs, int keepKiB);
    int cachedCount() const { return int(m_images.size()); }
    // Pictures known here: kept, on their way or failed.
    int knownCount() const { return int(m_entries.size()); }
    // Pictures whose fetched bytes are kept.
    int keptFileCount() const { return int(m_files.count()); }
    int runningCount() const { return int(m_running.size()); }

    // The width lists draw their pictures at.
    static constexpr int kListWidth = 640;
    static constexpr int kParallel = 4;
    static constexpr qint64 kTimeLimitMs = 30000;
    static constexpr int kDefaultCacheKiB = 64 * 1024;
    // What stays, beyond the pictures the first page asked for again, once
    // the screens that showed the rest are closed: nothing. Kept ones were
    // decoded photos held for a screen that may never come back, and a
    // screen opened again fetches its few pictures quickly.
    static constexpr int kIdleCacheKiB = 0;
    // The fetched files kept for the session, in KiB, the least used leaving
    // first: a list's stock pictures are a few KiB each, and a screen opened
    // again shows its pictures without a round.
    static constexpr int kKeptFilesKiB = 512;
    // A picture carried in a "data:" address: at most this many characters.
    // One shipped inside the program ("qrc:/assets/…") is read as one of these.
    static constexpr qsizetype kMaxInlineChars = 16 * 1024 * 1024;

signals:
    // A picture arrived or failed.
    void changed(const QUrl &url);
    void progressed(const QUrl &url, qint64 received, qint64 total);

private:
    explicit ImageStore(QObject *parent);
    static QString keyOf(const Source &source);
    State inlinePicture(const Source &source);
    void pump();
    void startPublic(const QString &key, const QUrl &url);
    void startProtected(const QString &key, const QString &path);
    void finish(const QString &key, const QByteArray &bytes, const QString &error);
    void finishWith(const QString &key, const ApiResult &result, const std::function<QByteArray()> &body);
    // Decodes a picture again from its kept file, on the next turn as a fetch would end.
    void decodeKept(const QString &key);

    struct Entry
    {
        Source source;
        State state = State::None;
        qint64 received = 0;
        qint64 total = 0;
        QString error;
        qint64 usedAt = 0; // when last asked for
    };
    QHash<QString, Entry> m_entries;
    QCache<QString, QImage> m_images;
    KeptFiles m_files{qsizetype(kKeptFilesKiB) * 1024}; // what each fetch brought, for the session
    QList<QString> m_waiting;
    QHash<QString, QPointer<QNetworkReply>> m_running;
    quint64 m_generation = 0;
};

// One picture that one widget waits for, from the store: progress while it
// comes, then the picture or a failure. A picture the store has is delivered
// on the next turn of the event loop; a failed one is fetched again.
class RemoteImage : public QObject
{
    Q_OBJECT
public:
    explicit RemoteImage(ImageStore::Source source, QObject *parent = nullptr);

    void start();
    const QUrl &url() const { return m_source.url; }

signals:
    void progress(qint64 received, qint64 total);
    void loaded(const QImage &image);
    void failed(const QString &error);

private:
    void settle();
    ImageStore::Source m_source;
    bool m_done = false;
};
