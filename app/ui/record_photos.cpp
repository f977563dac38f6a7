/*
 * Turns the text a record holds for a picture into an image-store source, then asks the store for
 * it. photoOf and retryFailed resolve their addresses through sourceOf, so the choice between
 * protected and public access is made in one place. Nothing here waits: a picture that is not
 * ready comes back null.
 */
#include "record_photos.h"

#include "core/app_services.h"
#include "models/inline_picture.h"

#include <QUrl>

namespace RecordPhotos {

std::optional<ImageStore::Source> sourceOf(const QString &pathOrAddress, int width)
{
    const QString text = pathOrAddress.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    // A picture an answer carried as base64 text (InlinePicture made the
    // address): decoded here, nothing fetched.
    if (text.startsWith(InlinePicture::prefix()))
        return ImageStore::Source(QUrl(text), ImageStore::Access::Public, width);
    const QUrl url(text);
    if (url.scheme().isEmpty())
        return ImageStore::Source::protectedFile(text, width);
    const QString scheme = url.scheme().toLower();
    if ((scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty())
        return std::nullopt;
    // Our own back end's files go with the token, through the request layer;
    // the token never goes to another host.
    const QUrl service = AppServices::serviceHost();
    // With the default filled in, an https address without a port equals the same one with :443.
    const auto defaultPort = [](const QString &s) { return s == QLatin1String("https") ? 443 : 80; };
    QString base = service.path();
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    // The base ends in a slash, so a service at /api does not also claim /apix/a.jpg.
    const bool ours = scheme == service.scheme().toLower()
        && url.host().compare(service.host(), Qt::CaseInsensitive) == 0
        && url.port(defaultPort(scheme)) == service.port(defaultPort(scheme)) && url.userInfo().isEmpty()
        && url.path().startsWith(base);
    if (ours) {
        // Keeps the base's last slash: with base /api/, the path /api/a.jpg becomes /a.jpg.
        QString path = url.path(QUrl::FullyEncoded).mid(base.size() - 1);
        if (url.hasQuery())
            path += QLatin1Char('?') + url.query(QUrl::FullyEncoded);
        return ImageStore::Source::protectedFile(path, width);
    }
    return ImageStore::Source(url, ImageStore::Access::Public, width);
}

QImage readyPicture(const ImageStore::Source &source)
{
    ImageStore &store = ImageStore::instance();
    return store.request(source) == ImageStore::State::Ready ? store.image(source) : QImage();
}

QImage photoOf(const QString &path)
{
    return photoOf(QStringList{path}).image;
}

Photo photoOf(const QStringList &paths)
{
    ImageStore &store = ImageStore::instance();
    Photo photo;
    for (const QString &path : paths) {
        const std::optional<ImageStore::Source> source = sourceOf(path);
        if (!source)
            continue;
        // The `continue` moves the for loop on. With a failed first address and a second still
        // loading, the second is returned as `waiting` with `failed` off, and a third is not
        // requested yet. If no text gives a source, the photo stays empty and `failed` stays
        // false.
        switch (store.request(*source)) {
        case ImageStore::State::Ready: photo.image = store.image(*source); return photo;
        case ImageStore::State::Failed: photo.failed = true; continue; // the next address
        default: return {QImage(), source, false};
        }
    }
    return photo;
}

void retryFailed(const QStringList &paths)
{
    ImageStore &store = ImageStore::instance();
    for (const QString &path : paths)
        if (const std::optional<ImageStore::Source> source = sourceOf(path); source && store.state(*source) == ImageStore::State::Failed)
            store.retry(*source);
}

} // namespace RecordPhotos
