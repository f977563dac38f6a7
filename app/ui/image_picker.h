#pragma once
#include "core/result.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QTemporaryDir;
class QWidget;

// Picks one picture for an upload: "gallery" is a file dialog, "camera" is
// offered where the platform has one. Quality and size limits are applied to
// a copy, so the user's own file is never changed.
namespace ImagePicker {

enum class Source { Camera, Gallery };

struct Options
{
    int imageQuality = 100; // percent; JPEG pictures are re-encoded below 100
    int maxWidth = 0;       // 0: no limit
    int maxHeight = 0;
    // The extensions the dialog offers (lower case; the upper case too);
    // empty: every picture the program reads.
    QStringList types;
};

struct PickedImage
{
    QString path; // keeps the original file name
    // Holds a processed copy; the copy is deleted with the last holder.
    std::shared_ptr<QTemporaryDir> copy;
};

inline const QString noCameraText = QStringLiteral("No camera is available on this device");

bool hasCamera();

// No value when the user cancels; a failure carries the error's text.
QCoro::Task<Result<std::optional<PickedImage>>> pickImage(QWidget *parent, Source source, Options options = {});

// The file itself when no limit applies, the copy would not be smaller, or
// its bytes are no whole picture of a kind taken (the screen's own check,
// `PictureContent` or `RecordFile::refusalOf`, then says why it is refused).
Result<PickedImage> applyLimits(const QString &path, const Options &options);

} // namespace ImagePicker
