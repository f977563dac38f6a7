#include "video_view.h"

#include "ui/icons.h"
#include "ui/theme.h"

#include <QAudioOutput>
#include <QHBoxLayout>
#include <QLabel>
#include <QMediaPlayer>
#include <QPushButton>
#include <QSlider>
#include <QUrl>
#include <QVBoxLayout>
#include <QVideoWidget>
#include <limits>

namespace {

constexpr MaterialIcon kPlay{0xe037};       // play_arrow
constexpr MaterialIcon kPause{0xe034};      // pause
constexpr MaterialIcon kFullScreen{0xe5d0}; // fullscreen

QString clock(qint64 ms)
{
    const qint64 s = qMax<qint64>(0, ms / 1000);
    return s >= 3600 ? QStringLiteral("%1:%2:%3").arg(s / 3600).arg(s / 60 % 60, 2, 10, QLatin1Char('0')).arg(s % 60, 2, 10, QLatin1Char('0'))
                     : QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
}

QPushButton *roundButton(MaterialIcon icon, const QString &tip)
{
    auto *b = new QPushButton;
    b->setIcon(icon.toIcon(Qt::white, 24));
    b->setIconSize({24, 24});
    b->setFixedSize(40, 40);
    b->setToolTip(tip);
    b->setAccessibleName(tip);
    b->setCursor(Qt::PointingHandCursor);
    b->setProperty("side", 40);
    b->setProperty("tone", QStringLiteral("light"));
    Theme::setStyleRole(b, QStringLiteral("round"));
    return b;
}

} // namespace

VideoView::VideoView(const QString &file, Options options, QWidget *parent) : QWidget(parent), m_options(std::move(options))
{
    setObjectName(QStringLiteral("videoView"));
    const QColor accent = m_options.accent.isValid() ? m_options.accent : Tokens::primary;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 0, 12, 8);
    column->setSpacing(6);
    m_video = new QVideoWidget;
    m_video->setObjectName(QStringLiteral("videoPicture"));
    m_video->setAspectRatioMode(Qt::KeepAspectRatio);
    column->addWidget(m_video, 1);

    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    m_play = roundButton(kPlay, QStringLiteral("Play"));
    m_play->setObjectName(QStringLiteral("videoPlay"));
    m_position = new QSlider(Qt::Horizontal);
    m_position->setObjectName(QStringLiteral("videoPosition"));
    QPalette colours = m_position->palette();
    colours.setColor(QPalette::Highlight, accent);
    colours.setColor(QPalette::Button, accent);
    m_position->setPalette(colours);
    m_time = new QLabel(QStringLiteral("0:00 / 0:00"));
    m_time->setObjectName(QStringLiteral("videoTime"));
    Theme::setText(m_time, Tokens::Type::small, Qt::white);
    m_fullScreen = roundButton(kFullScreen, QStringLiteral("Full screen"));
    m_fullScreen->setObjectName(QStringLiteral("videoFullScreen"));
    row->addWidget(m_play);
    row->addWidget(m_position, 1);
    row->addWidget(m_time);
    row->addWidget(m_fullScreen);
    column->addLayout(row);

    m_player = new QMediaPlayer(this);
    m_audio = new QAudioOutput(this);
    m_player->setAudioOutput(m_audio);
    m_player->setVideoOutput(m_video);
    connect(m_play, &QPushButton::clicked, this, [this] {
        if (isPlaying())
            m_player->pause();
        else if (m_state == State::Ready)
            m_player->play();
    });
    connect(m_fullScreen, &QPushButton::clicked, this, [this] { m_video->setFullScreen(!m_video->isFullScreen()); });
    connect(m_position, &QSlider::sliderPressed, this, [this] { m_seeking = true; });
    connect(m_position, &QSlider::sliderReleased, this, [this] {
        m_seeking = false;
        m_player->setPosition(m_position->value());
    });
    connect(m_player, &QMediaPlayer::durationChanged, this, [this](qint64 ms) {
        m_position->setRange(0, int(qMin<qint64>(ms, std::numeric_limits<int>::max())));
        updateControls();
    });
    connect(m_player, &QMediaPlayer::positionChanged, this, [this](qint64 ms) {
        if (!m_seeking)
            m_position->setValue(int(qMin<qint64>(ms, std::numeric_limits<int>::max())));
        updateControls();
    });
    connect(m_player, &QMediaPlayer::playbackStateChanged, this, &VideoView::updateControls);
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (m_state != State::Loading)
            return;
        if (status == QMediaPlayer::InvalidMedia) {
            settle(State::Failed, m_player->errorString());
        } else if (status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia) {
            settle(State::Ready);
            if (m_options.autoPlay)
                m_player->play();
        }
    });
    connect(m_player, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error, const QString &words) {
        if (m_state != State::Failed)
            settle(State::Failed, words);
    });
    updateControls();
    if (!m_player->isAvailable()) {
        // Settled once the caller has connected.
        QMetaObject::invokeMethod(
            this, [this] { settle(State::Failed, QStringLiteral("this system has no video playback")); }, Qt::QueuedConnection);
        return;
    }
    m_player->setSource(QUrl::fromLocalFile(file));
}

VideoView::~VideoView()
{
    stop();
}

bool VideoView::isPlaying() const
{
    return m_player->playbackState() == QMediaPlayer::PlayingState;
}

void VideoView::pause()
{
    if (isPlaying())
        m_player->pause();
}

void VideoView::stop()
{
    m_player->stop();
    m_player->setSource(QUrl());
}

void VideoView::settle(State state, const QString &problem)
{
    if (m_state == state)
        return;
    m_state = state;
    m_problem = problem;
    updateControls();
    emit stateChanged(state);
}

void VideoView::updateControls()
{
    const bool ready = m_state == State::Ready;
    m_play->setEnabled(ready);
    m_position->setEnabled(ready && m_player->isSeekable());
    m_fullScreen->setEnabled(ready);
    const bool playing = isPlaying();
    m_play->setIcon((playing ? kPause : kPlay).toIcon(Qt::white, 24));
    m_play->setToolTip(playing ? QStringLiteral("Pause") : QStringLiteral("Play"));
    m_time->setText(clock(m_player->position()) + QStringLiteral(" / ") + clock(m_player->duration()));
}

#include "moc_video_view.cpp"
