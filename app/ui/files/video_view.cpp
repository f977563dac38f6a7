/*
 * Plays a video file in a widget with a row of controls, on top of a VideoPlayback object that
 * does the actual work. The constructor builds the stage, connects both directions and hands over
 * the file last; from then on clicks go to the player, and its signals come back through
 * updateControls(), which derives the buttons and times from the state. settle() is the one place
 * that changes the state and tells listeners. The stage holds picture and controls together;
 * setFullScreen() turns it into a window and back, helped by eventFilter(). The player may be
 * null.
 */
#include "video_view.h"

#include "ui/icons.h"
#include "ui/spinner.h"
#include "ui/theme.h"
#include "video_playback.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QStackedLayout>
#include <QStyleOptionSlider>
#include <QVBoxLayout>
#include <limits>

namespace {

constexpr MaterialIcon kPlay{0xe037};       // play_arrow
constexpr MaterialIcon kPause{0xe034};      // pause
constexpr MaterialIcon kFullScreen{0xe5d0}; // fullscreen
constexpr MaterialIcon kLeaveFullScreen{0xe5d1}; // fullscreen_exit

// 65,000 ms gives "1:05" and 3,725,000 ms "1:02:05"; hours show only from 3600 s on, and a
// negative time counts as 0.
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

// A position bar that goes where it is clicked (a plain slider only steps
// towards the click), the handle then held under the pointer as a drag.
class SeekBar : public QSlider
{
public:
    SeekBar() : QSlider(Qt::Horizontal) {}

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && maximum() > minimum()) {
            QStyleOptionSlider opt;
            initStyleOption(&opt);
            const QRect handle = style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, this);
            // A press on the handle itself skips the jump, so the handle does not shift under the
            // pointer.
            if (!handle.contains(event->position().toPoint())) {
                const QRect groove = style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderGroove, this);
                // The handle's centre travels the groove less one handle width. Groove 200 wide,
                // handle 20: span 180, and a click 100 from the left gives x = 90, half the range.
                // qMax keeps the span above zero.
                const int span = qMax(1, groove.width() - handle.width());
                const int x = event->position().toPoint().x() - groove.left() - handle.width() / 2;
                // Moved before the base class sees the press: it then finds the handle under the
                // pointer and starts a drag, which brings the sliderPressed and sliderReleased the
                // view seeks by.
                setSliderPosition(QStyle::sliderValueFromPosition(minimum(), maximum(), x, span, opt.upsideDown));
            }
        }
        QSlider::mousePressEvent(event);
    }
};

} // namespace

VideoView::VideoView(const QString &file, Options options, QWidget *parent) : QWidget(parent), m_options(std::move(options))
{
    setObjectName(QStringLiteral("videoView"));
    const QColor accent = m_options.accent.isValid() ? m_options.accent : Tokens::primary;
    // The picture and the controls on a stage of their own: that is what
    // goes over the whole screen, so the controls go with the picture.
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_stage = new QWidget;
    m_stage->setObjectName(QStringLiteral("videoStage"));
    QPalette stageGround = m_stage->palette();
    stageGround.setColor(QPalette::Window, Qt::black);
    m_stage->setPalette(stageGround);
    m_stage->installEventFilter(this);
    outer->addWidget(m_stage);
    auto *column = new QVBoxLayout(m_stage);
    column->setContentsMargins(12, 0, 12, 8);
    column->setSpacing(6);
    QString noPlayback;
    m_player = VideoPlayback::create(this, &noPlayback);
    if (m_player) {
        QWidget *picture = m_player->picture();
        picture->setObjectName(QStringLiteral("videoPicture"));
        picture->installEventFilter(this); // its double click
        m_picture = picture;
        if (m_options.placeholder.isEmpty()) {
            column->addWidget(picture, 1);
        } else {
            // The placeholder in the picture's place while the player reads the file.
            auto *place = new QWidget;
            auto *stack = new QStackedLayout(place);
            // Added first so that it is index 0, which the Loaded handler switches back to.
            stack->addWidget(picture);
            m_placeholder = new QWidget;
            m_placeholder->setObjectName(QStringLiteral("videoPlaceholder"));
            m_placeholder->setAutoFillBackground(true);
            QPalette black = m_placeholder->palette();
            black.setColor(QPalette::Window, Qt::black);
            m_placeholder->setPalette(black);
            auto *v = new QVBoxLayout(m_placeholder);
            v->addStretch(1);
            auto *ring = new Spinner(36);
            ring->setColors(Qt::white, Qt::transparent);
            v->addWidget(ring, 0, Qt::AlignHCenter);
            auto *words = new QLabel(m_options.placeholder);
            words->setObjectName(QStringLiteral("videoPlaceholderText"));
            Theme::setText(words, Tokens::Type::bodySmall, Qt::white);
            v->addWidget(words, 0, Qt::AlignHCenter);
            v->addStretch(1);
            stack->addWidget(m_placeholder);
            stack->setCurrentWidget(m_placeholder);
            column->addWidget(place, 1);
            m_placeholderStack = stack;
        }
    } else {
        qWarning().noquote() << "Video playback cannot be loaded:" << noPlayback;
        column->addStretch(1);
    }

    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    m_play = roundButton(kPlay, QStringLiteral("Play"));
    m_play->setObjectName(QStringLiteral("videoPlay"));
    m_position = new SeekBar;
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

    updateControls();
    // Nothing below is connected without a usable player; the controls stay disabled, since the
    // state can no longer become Ready.
    if (!m_player || !m_player->isAvailable()) {
        // Settled once the caller has connected.
        QMetaObject::invokeMethod(
            this, [this] { settle(State::Failed, QStringLiteral("this system has no video playback")); }, Qt::QueuedConnection);
        return;
    }
    connect(m_play, &QPushButton::clicked, this, [this] {
        if (isPlaying())
            m_player->pause();
        else if (m_state == State::Ready)
            m_player->play();
    });
    connect(m_fullScreen, &QPushButton::clicked, this, &VideoView::toggleFullScreen);
    // While the handle is held, reports of the player's position must not pull it away.
    connect(m_position, &QSlider::sliderPressed, this, [this] { m_seeking = true; });
    connect(m_position, &QSlider::sliderReleased, this, [this] {
        m_seeking = false;
        // A player stopped at the clip's end draws nothing where it is sent:
        // held paused first, it shows the frame it is sent to.
        const int to = m_position->value();
        // A playing clip skips this and simply jumps, as pausing it here would end the playback.
        if (!isPlaying() && m_player->position() != to) {
            m_player->setPosition(to);
            m_player->pause();
        }
        m_player->setPosition(to);
    });
    connect(m_player, &VideoPlayback::durationChanged, this, [this](qint64 ms) {
        // The slider counts in int milliseconds; a longer clip is capped at 2,147,483,647, some 24
        // days.
        m_position->setRange(0, int(qMin<qint64>(ms, std::numeric_limits<int>::max())));
        updateControls();
    });
    connect(m_player, &VideoPlayback::positionChanged, this, [this](qint64 ms) {
        if (!m_seeking)
            m_position->setValue(int(qMin<qint64>(ms, std::numeric_limits<int>::max())));
        updateControls();
    });
    connect(m_player, &VideoPlayback::playingChanged, this, &VideoView::updateControls);
    // A clip known seekable only once held paused: the bar comes on then.
    connect(m_player, &VideoPlayback::seekableChanged, this, &VideoView::updateControls);
    connect(m_player, &VideoPlayback::statusChanged, this, [this](VideoPlayback::Status status) {
        // Once settled, later status reports are ignored; a second Loaded would otherwise start or
        // pause the clip again.
        if (m_state != State::Loading)
            return;
        if (status == VideoPlayback::Status::Invalid) {
            settle(State::Failed, m_player->errorString());
        } else if (status == VideoPlayback::Status::Loaded) {
            // Ready: the picture in the placeholder's place (a stopped
            // player draws no frame to wait for).
            if (m_placeholderStack)
                m_placeholderStack->setCurrentIndex(0);
            // Settled before play() or pause(), so that updateControls(), run by the signals they
            // bring, already sees Ready.
            settle(State::Ready);
            if (m_options.autoPlay) {
                m_player->play();
            } else {
                // Held at its start, its first frame given to the picture.
                m_player->pause();
            }
        }
    });
    connect(m_player, &VideoPlayback::errorOccurred, this, [this](const QString &words) {
        // An error can also come after Ready and still fails the view; a second one is dropped, so
        // the first words stay.
        if (m_state != State::Failed)
            settle(State::Failed, words);
    });
    // Last, so that no signal of the loading comes before its handler is connected.
    m_player->setSource(file);
}

VideoView::~VideoView()
{
    if (!m_player)
        return;
    // Gone before the picture and without a word to this half-destroyed view.
    m_player->disconnect(this);
    stop();
    delete m_player;
}

bool VideoView::isPlaying() const
{
    // False without a player, so a caller may use m_player after a true answer.
    return m_player && m_player->isPlaying();
}

void VideoView::pause()
{
    if (isPlaying())
        m_player->pause();
}

void VideoView::stop()
{
    if (!m_player)
        return;
    m_player->stop();
    // The empty source takes the file's place, so the player lets go of it.
    m_player->setSource({});
}

void VideoView::toggleFullScreen()
{
    // m_full is enough by itself: a clip that fails while in full screen can still be brought
    // back.
    if (m_player && (m_state == State::Ready || m_full))
        setFullScreen(!m_full);
}

void VideoView::setFullScreen(bool on)
{
    if (on == m_full)
        return;
    // Set before the window is touched: showNormal() below brings a WindowStateChange that
    // eventFilter() sees, and with m_full already false it does not call back in here.
    m_full = on;
    if (on) {
        QScreen *shown = screen();
        // Changing the Window flag hides the widget, so both branches must show it again
        // afterwards. The view stays its parent, and so its owner, meanwhile.
        m_stage->setWindowFlags(m_stage->windowFlags() | Qt::Window);
        m_stage->setAutoFillBackground(true);
        // The whole of the screen it stood on, also where no window manager makes it so.
        m_stage->setGeometry(shown->geometry());
        m_stage->showFullScreen();
        m_stage->activateWindow();
        m_stage->setFocus(Qt::OtherFocusReason); // for Escape
    } else {
        m_stage->setWindowFlags(m_stage->windowFlags() & ~Qt::Window);
        m_stage->setAutoFillBackground(false);
        m_stage->showNormal();
        layout()->activate();
        window()->activateWindow();
    }
    updateControls();
}

bool VideoView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_picture && event->type() == QEvent::MouseButtonDblClick) {
        toggleFullScreen();
        // Consumed, so the picture widget does not act on the double click too.
        return true;
    }
    // In place, Escape is not taken here and passes on to whatever holds the view.
    if (watched == m_stage && m_full) {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            setFullScreen(false);
            return true;
        }
        // Left by the window system (its own key or button): back in place.
        if (event->type() == QEvent::WindowStateChange && !(m_stage->windowState() & Qt::WindowFullScreen))
            setFullScreen(false);
    }
    return QWidget::eventFilter(watched, event);
}

// Moves to a new state once; a repeat of the same state does nothing. Problem and controls are
// brought up to date before the signal, so a listener that asks problem() or looks at the buttons
// finds them matching. Settling as Ready empties the problem.
void VideoView::settle(State state, const QString &problem)
{
    if (m_state == state)
        return;
    m_state = state;
    m_problem = problem;
    updateControls();
    emit stateChanged(state);
}

// Works out the controls afresh from m_state, m_full and the player, so it can run after any
// change. It is also called without a player: both times then read 0:00.
void VideoView::updateControls()
{
    const bool ready = m_state == State::Ready;
    m_play->setEnabled(ready);
    // Ready is reached only through the player's own signal, so a true ready means m_player is not
    // null.
    m_position->setEnabled(ready && m_player->isSeekable());
    // Stays usable in full screen whatever the state, as the way back.
    m_fullScreen->setEnabled(ready || m_full);
    m_fullScreen->setIcon((m_full ? kLeaveFullScreen : kFullScreen).toIcon(Qt::white, 24));
    m_fullScreen->setToolTip(m_full ? QStringLiteral("Exit full screen") : QStringLiteral("Full screen"));
    const bool playing = isPlaying();
    m_play->setIcon((playing ? kPause : kPlay).toIcon(Qt::white, 24));
    m_play->setToolTip(playing ? QStringLiteral("Pause") : QStringLiteral("Play"));
    m_time->setText(clock(m_player ? m_player->position() : 0) + QStringLiteral(" / ") + clock(m_player ? m_player->duration() : 0));
}

#include "moc_video_view.cpp"
