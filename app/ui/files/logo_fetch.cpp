/*
 * Turns a stored logo path into a full address and waits for the shared image store to load it.
 * image() yields the picture only if the store says Ready at the end, whether it was there at
 * once, came in time or the limit ran out.
 */
#include "logo_fetch.h"

#include "core/app_services.h"
#include "core/clock.h"
#include "ui/image_store.h"

#include <QCoro/QCoroSignal>
#include <QUrl>

namespace LogoFetch {

QString address(const QString &storedPath)
{
    const QString path = storedPath.trimmed();
    if (path.isEmpty())
        return {};
    if (path.startsWith(QLatin1String("http://")) || path.startsWith(QLatin1String("https://")))
        return path;
    QString base = AppServices::serviceHost().toString();
    // A host ending in "/" and a path "/a.png" would otherwise meet in two slashes.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + QLatin1Char('/') + (path.startsWith(QLatin1Char('/')) ? path.mid(1) : path);
}

QCoro::Task<QImage> image(QString storedPath, qint64 limitMs)
{
    const QString url = address(storedPath);
    if (url.isEmpty())
        co_return QImage();
    const ImageStore::Source source{QUrl(url), ImageStore::Access::Public};
    ImageStore &store = ImageStore::instance();
    if (store.request(source) == ImageStore::State::Loading) {
        // The timer outlives this frame's resumption (deleted later), since
        // the frame goes on from inside its signal.
        auto *limit = new Timing::Timer(nullptr, Timing::Timer::Kind::RequestLimit);
        limit->setSingleShot(true);
        // The store reports changes of other pictures too, so the state is asked each time;
        // start(0) then fires the same timer early, and one awaited signal covers both arrival and
        // time limit.
        QObject::connect(&store, &ImageStore::changed, limit, [limit, source] {
            if (ImageStore::instance().state(source) != ImageStore::State::Loading)
                limit->start(0);
        });
        limit->start(limitMs);
        co_await qCoro(limit, &Timing::Timer::timeout);
        QObject::disconnect(&store, nullptr, limit, nullptr);
        limit->deleteLater();
    }
    if (store.state(source) != ImageStore::State::Ready)
        co_return QImage();
    co_return store.image(source);
}

} // namespace LogoFetch
