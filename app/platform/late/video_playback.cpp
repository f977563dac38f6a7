// Video playback over Qt Multimedia, loaded the first time a video is shown.
#include "video_playback.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QPainter>
#include <QPointer>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>
#include <QWidget>

namespace {

// The player's last frame painted by the widget itself, on black, kept
// while the player is paused or stopped. A window of the video system's own
// would show whatever stood there before until it first drew, and draws
// nothing for a player that holds still at its first frame.
class FramePicture : public QWidget
{
public:
    // Made without a parent. The sink is a child of the widget and goes away with it.
    FramePicture()
        : m_sink(new QVideoSink(this))
    {
        // Tells Qt not to clear the widget before painting, so paintEvent() has to cover every
        // pixel itself.
        setAttribute(Qt::WA_OpaquePaintEvent);
        connect(m_sink, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame &frame) {
            // Keeping the frame lets the widget repaint at any time, also when the player sends no
            // more. update() only asks for a repaint, so of several frames arriving before it, the
            // last is shown.
            m_frame = frame;
            update();
        });
    }
    QVideoSink *sink() const { return m_sink; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        // Before the first frame the picture is plain black.
        if (!m_frame.isValid())
            return;
        QVideoFrame::PaintOptions options;
        options.backgroundColor = Qt::black;
        // A 1920 by 1080 frame in an 800 by 600 widget is drawn 800 by 450, with 75 black rows
        // above and below.
        options.aspectRatioMode = Qt::KeepAspectRatio;
        m_frame.paint(&painter, rect(), options);
    }

private:
    QVideoSink *m_sink;
    QVideoFrame m_frame;
};

// Puts a QMediaPlayer behind the VideoPlayback interface: calls go straight to the player, and its
// signals are passed on as the interface's own, so no second copy of the playing state is kept
// here.
class MediaPlayback : public VideoPlayback
{
public:
    explicit MediaPlayback(QObject *parent)
        : VideoPlayback(parent)
        , m_player(new QMediaPlayer(this))
        , m_audio(new QAudioOutput(this))
    {
        // Without an audio output the player runs silent.
        m_player->setAudioOutput(m_audio);
        connect(m_player, &QMediaPlayer::durationChanged, this, &VideoPlayback::durationChanged);
        connect(m_player, &QMediaPlayer::positionChanged, this, &VideoPlayback::positionChanged);
        // Sent for each change between playing, paused and stopped, so also from paused to
        // stopped, where isPlaying() stays false.
        connect(m_player, &QMediaPlayer::playbackStateChanged, this, &VideoPlayback::playingChanged);
        connect(m_player, &QMediaPlayer::seekableChanged, this, &VideoPlayback::seekableChanged);
        connect(m_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
            switch (status) {
            case QMediaPlayer::InvalidMedia: emit statusChanged(Status::Invalid); break;
            case QMediaPlayer::LoadedMedia:
            case QMediaPlayer::BufferedMedia: emit statusChanged(Status::Loaded); break;
            // Loading, stalled, the end of the media and no media at all are among those that end
            // up here.
            default: emit statusChanged(Status::Other); break;
            }
        });
        connect(m_player, &QMediaPlayer::errorOccurred, this,
                [this](QMediaPlayer::Error, const QString &words) { emit errorOccurred(words); });
    }

    QWidget *picture() override
    {
        // Made at the first call and without a parent; this class does not delete it. The QPointer
        // turns null when the widget is destroyed elsewhere, and the next call then makes a new
        // one and points the player at its sink.
        if (!m_picture) {
            m_picture = new FramePicture;
            m_player->setVideoSink(m_picture->sink());
        }
        return m_picture;
    }
    bool isAvailable() const override { return m_player->isAvailable(); }
    // An empty name takes the current media away. Other names go through fromLocalFile(), so a #
    // or % in them is not read as part of a URL.
    void setSource(const QString &file) override { m_player->setSource(file.isEmpty() ? QUrl() : QUrl::fromLocalFile(file)); }
    void play() override { m_player->play(); }
    void pause() override { m_player->pause(); }
    void stop() override { m_player->stop(); }
    bool isPlaying() const override { return m_player->playbackState() == QMediaPlayer::PlayingState; }
    bool isSeekable() const override { return m_player->isSeekable(); }
    qint64 position() const override { return m_player->position(); }
    qint64 duration() const override { return m_player->duration(); }
    void setPosition(qint64 ms) override { m_player->setPosition(ms); }
    QString errorString() const override { return m_player->errorString(); }

private:
    QMediaPlayer *m_player;
    QAudioOutput *m_audio;
    QPointer<FramePicture> m_picture;
};

} // namespace

// The playback belongs to parent; with a null parent the caller has to delete it.
extern "C" Q_DECL_EXPORT VideoPlayback *tessarivolund_video_playback(QObject *parent)
{
    return new MediaPlayback(parent);
}
