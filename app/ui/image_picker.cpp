#include "image_picker.h"

#include "core/app_services.h"
#include "documents/picture_content.h"
#include "file_selector.h"
#include "picture_reading.h"
#include "platform/background_work.h"

#include <QCoro/QCoroFuture>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtConcurrent/QtConcurrentRun>

namespace ImagePicker {

bool hasCamera()
{
    // The desktop build captures no photos; pictures come from files.
    return false;
}

Result<PickedImage> applyLimits(const QString &path, const Options &options)
{
    PickedImage original{path, nullptr};
    // Judged by its bytes: what is no whole picture of a kind taken (a GIF
    // named .png for a screen without GIFs, a JPEG cut short, a text named
    // .jpg) goes on untouched to the screen's own words for it; never
    // decoded into a copy that would look whole (a grey lower half).
    const PictureContent::Verdict content = PictureContent::inspect(path);
    if (!content.isPicture() || !content.readable
        || !PictureContent::isTaken(content.kind, options.types.isEmpty() ? PictureContent::pictureExtensions() : options.types))
        return original;
    QImageReader reader(path);
    PictureReading::useFormatOfContent(reader);
    const QByteArray format = reader.format().toLower();
    if (format.isEmpty() || format == "gif")
        return original;
    const bool reencode = format == "jpeg" && options.imageQuality < 100;
    const QSize size = reader.size();
    const bool tooWide = options.maxWidth > 0 && size.width() > options.maxWidth;
    const bool tooHigh = options.maxHeight > 0 && size.height() > options.maxHeight;
    if (!reencode && !tooWide && !tooHigh)
        return original;

    reader.setAutoTransform(true);
    // A camera's picture can be larger than a decoded image may be: decode
    // it at the bounded size straight away (JPEG decodes scaled), and where
    // only the quality would change, leave a picture too large to decode as
    // it is rather than refuse it.
    const bool turned = reader.transformation() & QImageIOHandler::TransformationRotate90;
    const QSize stored = size;
    QSize scaled;
    if (tooWide || tooHigh) {
        const QSize shown = turned ? stored.transposed() : stored;
        const QSize bound(options.maxWidth > 0 ? options.maxWidth : shown.width(),
                          options.maxHeight > 0 ? options.maxHeight : shown.height());
        const QSize target = shown.scaled(bound, Qt::KeepAspectRatio).expandedTo({1, 1});
        scaled = turned ? target.transposed() : target;
    } else if (stored.isValid() && QImageReader::allocationLimit() > 0
               && qint64(stored.width()) * stored.height() * 4 > qint64(QImageReader::allocationLimit()) * 1024 * 1024) {
        return original;
    }
    QImage image = PictureReading::read(reader, scaled);
    if (image.isNull())
        return Result<PickedImage>::failure(reader.errorString());

    auto dir = std::make_shared<QTemporaryDir>();
    if (!dir->isValid())
        return Result<PickedImage>::failure(dir->errorString());
    const QString copyPath = QDir(dir->path()).filePath(QFileInfo(path).fileName());
    QImageWriter writer(copyPath, format);
    if (format == "jpeg" || format == "webp")
        writer.setQuality(options.imageQuality);
    if (!writer.write(image))
        return Result<PickedImage>::failure(writer.errorString());
    // Re-encoding a small, already compressed picture can make it bigger.
    if (!tooWide && !tooHigh && QFileInfo(copyPath).size() >= QFileInfo(path).size())
        return original;
    return PickedImage{copyPath, dir};
}

QCoro::Task<Result<std::optional<PickedImage>>> pickImage(QWidget *parent, Source source, Options options)
{
    using Picked = Result<std::optional<PickedImage>>;
    if (source == Source::Camera)
        co_return Picked::failure(noCameraText);

    FileRequest request;
    request.title = QStringLiteral("Choose an image");
    request.objectName = QStringLiteral("imagePickerDialog");
    QString offered = QStringLiteral("Images (*.jpg *.jpeg *.png *.gif *.webp *.JPG *.JPEG *.PNG *.GIF *.WEBP)");
    if (!options.types.isEmpty()) {
        QStringList patterns;
        for (const QString &type : options.types)
            patterns << QStringLiteral("*.") + type.toLower();
        for (const QString &type : options.types)
            patterns << QStringLiteral("*.") + type.toUpper();
        offered = QStringLiteral("Images (%1)").arg(patterns.join(QLatin1Char(' ')));
    }
    request.filters = {offered};
    if (options.types.isEmpty())
        request.filters << QStringLiteral("All files (*)");
    const QStringList pictures = QStandardPaths::standardLocations(QStandardPaths::PicturesLocation);
    if (!pictures.isEmpty())
        request.folder = pictures.first();
    FileSelector &selector = AppServices::fileSelector();
    const std::optional<QString> file = co_await selector.openFile(parent, request);
    if (!file || !QFileInfo(*file).isFile())
        co_return Picked(std::optional<PickedImage>());
    // Decoding and scaling a camera picture takes a while: not on the UI thread.
    const QString path = *file;
    QFuture<Result<PickedImage>> work = QtConcurrent::run(BackgroundWork::pool(), [path, options] { return applyLimits(path, options); });
    const Result<PickedImage> limited = co_await work;
    if (!limited)
        co_return Picked::failure(limited.error());
    co_return Picked(std::optional<PickedImage>(limited.value()));
}

} // namespace ImagePicker
