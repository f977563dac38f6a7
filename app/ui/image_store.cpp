#include "image_store.h"

#include "image_viewer.h"

#include <QCoreApplication>
#include <QPointer>

ImageStore &ImageStore::instance()
{
    static QPointer<ImageStore> store;
    if (!store)
        store = new ImageStore(QCoreApplication::instance());
    return *store;
}

ImageStore::State ImageStore::state(const QUrl &url) const { return m_entries.value(url).state; }

QImage ImageStore::image(const QUrl &url) const { return m_entries.value(url).image; }

ImageStore::State ImageStore::request(const QUrl &url)
{
    if (!url.isValid())
        return State::Failed;
    Entry &entry = m_entries[url];
    if (entry.state == State::None) {
        entry.state = State::Loading;
        m_waiting.append(url);
        pump();
    }
    return entry.state;
}

void ImageStore::pump()
{
    while (m_running.size() < kParallel && !m_waiting.isEmpty()) {
        const QUrl url = m_waiting.takeFirst();
        auto *fetch = new RemoteImage(url, {}, this);
        m_running.insert(fetch, url);
        connect(fetch, &RemoteImage::loaded, this, [this, fetch](const QImage &image) { finish(fetch, image, !image.isNull()); });
        connect(fetch, &RemoteImage::failed, this, [this, fetch](const QString &) { finish(fetch, {}, false); });
        fetch->start();
    }
}

void ImageStore::finish(RemoteImage *fetch, const QImage &image, bool ok)
{
    const QUrl url = m_running.take(fetch);
    fetch->deleteLater();
    // The shared picture cache keeps only a few; this store keeps its own
    // smaller copy instead.
    RemoteImage::forget(url);
    Entry &entry = m_entries[url];
    entry.state = ok ? State::Ready : State::Failed;
    entry.image = ok && image.width() > kMaxWidth ? image.scaledToWidth(kMaxWidth, Qt::SmoothTransformation) : image;
    emit changed(url);
    pump();
}

void ImageStore::clear()
{
    for (auto it = m_running.constBegin(); it != m_running.constEnd(); ++it) {
        it.key()->disconnect(this);
        it.key()->deleteLater();
    }
    m_running.clear();
    m_waiting.clear();
    m_entries.clear();
}

#include "moc_image_store.cpp"
