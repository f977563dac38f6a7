#pragma once
#include "platform_export.h"

#include <QObject>
#include <QString>

class QWidget;

// A media player with its picture, for the video view. Qt Multimedia and the
// sound and codec libraries it brings are a library of their own
// (late/video_playback.cpp), loaded the first time a video is shown.
class TESSA_PLATFORM_EXPORT VideoPlayback : public QObject
{
    Q_OBJECT
public:
    enum class Status { Other, Loaded, Invalid };
    Q_ENUM(Status)

    // A new player owned by `parent`; null, and why in `problem`, where this
    // installation has none.
    static VideoPlayback *create(QObject *parent, QString *problem);

    using QObject::QObject;
    // The widget the frames are shown in, without a parent, for the caller
    // to place and own; made once.
    virtual QWidget *picture() = 0;
    // Whether this system can play anything at all.
    virtual bool isAvailable() const = 0;
    // The file to play; empty lets go of the current one.
    virtual void setSource(const QString &file) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;
    virtual bool isSeekable() const = 0;
    virtual qint64 position() const = 0;
    virtual qint64 duration() const = 0;
    virtual void setPosition(qint64 ms) = 0;
    virtual QString errorString() const = 0;

signals:
    void durationChanged(qint64 ms);
    void positionChanged(qint64 ms);
    void playingChanged();
    void seekableChanged();
    void statusChanged(VideoPlayback::Status status);
    void errorOccurred(const QString &words);
};

// The entry of the playback library: VideoPlayback *(QObject *parent).
inline constexpr char kVideoPlaybackLibrary[] = "video";
inline constexpr char kVideoPlaybackEntry[] = "tessarivolund_video_playback";
