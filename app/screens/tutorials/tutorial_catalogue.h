#pragma once
#include "ui/shell/shell_context.h"

#include <QList>
#include <QString>
#include <QUrl>

// One how-to video: its title and the video service's id.
struct TutorialVideo
{
    const char *title;
    const char *videoId;
    QString titleText() const { return QString::fromUtf8(title); }
};

// A contact link of the "Connect With Us" panel and the header row.
struct ContactLink
{
    enum Kind { Channel, Facebook, Instagram, More };
    Kind kind;
    QString address; // "#" for the placeholder
};

namespace TutorialCatalogue {
const QList<TutorialVideo> &videos(BusinessKind kind);

// Addresses of the video service and the maker (settings of the build).
// The video's watch page on the video service.
QUrl watchUrl(const QString &videoId);
// The video service's thumbnail address (a build setting); when the setting
// is empty, the service host's own copy under "institute/video_thumbnails".
QString thumbnailHost();
QUrl thumbnailUrl(const QString &videoId);
inline const QList<ContactLink> &contactLinks()
{
    static const QList<ContactLink> links = {
        {ContactLink::Channel, QStringLiteral("https://www.youtube.com/@tessarivolund")},
        {ContactLink::Facebook, QStringLiteral("https://www.facebook.com/tessarivolund")},
        {ContactLink::Instagram, QStringLiteral("https://www.instagram.com/tessarivolund")},
        {ContactLink::More, QStringLiteral("#")},
    };
    return links;
}

// What differs between the four kinds' screens.
struct Variant
{
    QString title;
    QString buttonLabel;
    bool openInBrowserIcon; // else a play icon
    bool panelWithPage;     // the contact panel opens with the page, else 300 ms later
};
Variant variant(BusinessKind kind);
} // namespace TutorialCatalogue
