#pragma once
#include <QString>
#include <QStringList>

// A picture an answer carries as base64 text (an inventory list's photos):
// its address, which the record cards decode in place of a fetch.
namespace InlinePicture {

inline QString prefix()
{
    return QStringLiteral("data:image;base64,");
}

// The picture's address; none for empty text.
inline QStringList addressOf(const QString &base64)
{
    const QString text = base64.trimmed();
    if (text.isEmpty())
        return {};
    return {prefix() + text};
}

} // namespace InlinePicture
