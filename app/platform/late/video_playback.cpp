// Video playback over Qt Multimedia, loaded the first time a video is shown.
#include "video_playback.h"

#include <QAudioOutput>
#include <QKeyEvent>
#include <QMediaPlayer>
#include <QPainter>
#include <QPointer>
#include <QScreen>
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
    FramePicture()
        : m_sink(new QVideoSink(this))
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        connect(m_sink, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame &frame) {
            m_frame = frame;
            update();
        });
    }
    QVideoSink *sink() const { return m_sink; }
    bool fullScreen() const { return m_full; }
    // Over the whole screen as a window of its own, or back in its place.
    void setFullScreen(bool on)
    {
        if (on == m_full)
            return;
        m_full = on;
        if (on) {
            QScreen *shown = screen();
            m_placedAt = pos();
            setWindowFlags(windowFlags() | Qt::Window);
            // The whole of the screen it stood on, also where no window manager makes it so.
            setGeometry(shown->geometry());
            showFullScreen();
            activateWindow();
            setFocus(Qt::OtherFocusReason); // for Escape
        } else {
            setWindowFlags(windowFlags() & ~Qt::Window);
            showNormal();
            move(m_placedAt);
        }
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        if (!m_frame.isValid())
            return;
        QVideoFrame::PaintOptions options;
        options.backgroundColor = Qt::black;
        options.aspectRatioMode = Qt::KeepAspectRatio;
        m_frame.paint(&painter, rect(), options);
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Escape && m_full)
            setFullScreen(false);
        else
            QWidget::keyPressEvent(event);
    }
    void mouseDoubleClickEvent(QMouseEvent *) override { setFullScreen(!m_full); }
    void changeEvent(QEvent *event) override
    {
        // Left by the window system (its own key or button): back in place.
        if (event->type() == QEvent::WindowStateChange && m_full && !(windowState() & Qt::WindowFullScreen))
            setFullScreen(false);
        QWidget::changeEvent(event);
    }

private:
    QVideoSink *m_sink;
    QVideoFrame m_frame;
    bool m_full = false;
    QPoint m_placedAt;
};

class MediaPlayback : public VideoPlayback
{
public:
    explicit MediaPlayback(QObject *parent)
        : VideoPlayback(parent)
        , m_player(new QMediaPlayer(this))
        , m_audio(new QAudioOutput(this))
    {
        m_player->setAudioOutput(m_audio);
        connect(m_player, &QMediaPlayer::durationChanged, this, &VideoPlayback::durationChanged);
        connect(m_player, &QMediaPlayer::positionChanged, this, &VideoPlayback::positionChanged);
        connect(m_player, &QMediaPlayer::playbackStateChanged, this, &VideoPlayback::playingChanged);
        connect(m_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
            switch (status) {
            case QMediaPlayer::InvalidMedia: emit statusChanged(Status::Invalid); break;
            case QMediaPlayer::LoadedMedia:
            case QMediaPlayer::BufferedMedia: emit statusChanged(Status::Loaded); break;
            default: emit statusChanged(Status::Other); break;
            }
        });
        connect(m_player, &QMediaPlayer::errorOccurred, this,
                [this](QMediaPlayer::Error, const QString &words) { emit errorOccurred(words); });
    }

    QWidget *picture() override
    {
        if (!m_picture) {
            m_picture = new FramePicture;
            m_player->setVideoSink(m_picture->sink());
        }
        return m_picture;
    }
    bool isAvailable() const override { return m_player->isAvailable(); }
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
    bool isFullScreen() const override { return m_picture && m_picture->fullScreen(); }
    void setFullScreen(bool on) override
    {
        if (m_picture)
            m_picture->setFullScreen(on);
    }

private:
    QMediaPlayer *m_player;
    QAudioOutput *m_audio;
    QPointer<FramePicture> m_picture;
};

} // namespace

extern "C" Q_DECL_EXPORT VideoPlayback *tessarivolund_video_playback(QObject *parent)
{
    return new MediaPlayback(parent);
}
