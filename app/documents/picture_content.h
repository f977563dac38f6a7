#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

class QIODevice;

// What a file from outside is, read from its bytes whatever its name says:
// one of the pictures the back end takes (JPEG, PNG, GIF, WebP), a PDF, or
// neither; and whether a picture is all there. A JPEG cut short still
// decodes, its missing lower half grey and no word said, so a picture
// counts as whole only where the end its format marks follows its data.
// Every picker of pictures asks this once, with its own words for a refusal.
namespace PictureContent {

enum class Kind { None, Jpeg, Png, Gif, Webp, Pdf };

// The kind the first bytes name (a dozen do).
Kind kindOf(const QByteArray &head);
// "jpg", "png", "gif", "webp", "pdf"; empty for none.
QString extensionOf(Kind kind);
// "image/jpeg" ... "application/pdf"; empty for none.
QByteArray mimeTypeOf(Kind kind);
// The image reader's format ("jpeg", "png", "gif", "webp"); empty for others.
QByteArray readerFormatOf(Kind kind);
// Whether a kind is among extensions taken ("jpg", "jpeg", "png" ...);
// "jpg" and "jpeg" name one kind.
bool isTaken(Kind kind, const QStringList &extensions);
// The four pictures the back end takes.
const QStringList &pictureExtensions();

struct Verdict
{
    Kind kind = Kind::None;
    bool whole = false;    // the data ends as its kind says (a PDF: always)
    bool readable = false; // whole, and a picture's header gives its size
    bool isPicture() const { return kind != Kind::None && kind != Kind::Pdf; }
};
Verdict inspect(const QString &path);
Verdict inspect(QIODevice &device);

// Why a picked file cannot be taken as one of `extensions`, in the
// screen's own words: `wrongType` for what is no picture (or PDF) of a kind
// taken, `unreadable` for one that is but is damaged or cut short; empty
// when it can be taken.
QString refusal(const Verdict &verdict, const QStringList &extensions, const QString &wrongType, const QString &unreadable);

} // namespace PictureContent
