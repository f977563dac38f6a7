/*
 * Creates the player through an entry function looked up by name at run time, giving null when the
 * lookup fails.
 */
#include "video_playback.h"

#include "late_library.h"

VideoPlayback *VideoPlayback::create(QObject *parent, QString *problem)
{
    using Entry = VideoPlayback *(*)(QObject *);
    const auto entry = reinterpret_cast<Entry>(LateLibrary::resolve(kVideoPlaybackLibrary, kVideoPlaybackEntry, problem));
    return entry ? entry(parent) : nullptr;
}

#include "moc_video_playback.cpp"
