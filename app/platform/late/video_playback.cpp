// Video playback over Qt Multimedia, loaded the first time a video is shown.
#include "video_playback.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QPointer>
#include <QUrl>
#include <QVideoWidget>

namespace {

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
            m_picture = new QVideoWidget;
            m_picture->setAspectRatioMode(Qt::KeepAspectRatio);
            m_player->setVideoOutput(m_picture);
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
    bool isFullScreen() const override { return m_picture && m_picture->isFullScreen(); }
    void setFullScreen(bool on) override
    {
        if (m_picture)
            m_picture->setFullScreen(on);
    }

private:
    QMediaPlayer *m_player;
    QAudioOutput *m_audio;
    QPointer<QVideoWidget> m_picture;
};

} // namespace

extern "C" Q_DECL_EXPORT VideoPlayback *tessarivolund_video_playback(QObject *parent)
{
    return new MediaPlayback(parent);
}
