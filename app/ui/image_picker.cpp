#include "image_picker.h"

#include <QCoro/QCoroSignal>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPointer>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace ImagePicker {

bool hasCamera()
{
    // The desktop build captures no photos; pictures come from files.
    return false;
}

Result<PickedImage> applyLimits(const QString &path, const Options &options)
{
    PickedImage original{path, nullptr};
    QImageReader reader(path);
    const QByteArray format = reader.format().toLower();
    // Animated and unknown pictures go as they are.
    if (format.isEmpty() || format == "gif")
        return original;
    const bool reencode = format == "jpeg" && options.imageQuality < 100;
    const QSize size = reader.size();
    const bool tooWide = options.maxWidth > 0 && size.width() > options.maxWidth;
    const bool tooHigh = options.maxHeight > 0 && size.height() > options.maxHeight;
    if (!reencode && !tooWide && !tooHigh)
        return original;

    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull())
        return Result<PickedImage>::failure(reader.errorString());
    if (tooWide || tooHigh) {
        const QSize bound(options.maxWidth > 0 ? options.maxWidth : image.width(),
                          options.maxHeight > 0 ? options.maxHeight : image.height());
        image = image.scaled(image.size().scaled(bound, Qt::KeepAspectRatio), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }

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

    QPointer<QFileDialog> dialog = new QFileDialog(parent ? parent->window() : nullptr, QStringLiteral("Choose an image"));
    dialog->setObjectName(QStringLiteral("imagePickerDialog"));
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setNameFilters({QStringLiteral("Images (*.jpg *.jpeg *.png *.gif *.webp *.bmp *.JPG *.JPEG *.PNG *.GIF *.WEBP)"),
                            QStringLiteral("All files (*)")});
    const QStringList pictures = QStandardPaths::standardLocations(QStandardPaths::PicturesLocation);
    if (!pictures.isEmpty() && QDir(pictures.first()).exists())
        dialog->setDirectory(pictures.first());
    dialog->setWindowModality(Qt::WindowModal);
    dialog->open();

    // The answer arrives queued on the dialog, so it must outlive its closing:
    // it is deleted here, once read.
    const int code = co_await qCoro(dialog.data(), &QDialog::finished);
    if (!dialog)
        co_return Picked(std::optional<PickedImage>());
    const QStringList files = code == QDialog::Accepted ? dialog->selectedFiles() : QStringList();
    dialog->deleteLater();
    if (files.isEmpty() || !QFileInfo(files.first()).isFile())
        co_return Picked(std::optional<PickedImage>());
    const auto limited = applyLimits(files.first(), options);
    if (!limited)
        co_return Picked::failure(limited.error());
    co_return Picked(std::optional<PickedImage>(limited.value()));
}

} // namespace ImagePicker
