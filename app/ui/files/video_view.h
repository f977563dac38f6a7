#pragma once
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;
class QSlider;
class QStackedLayout;
class VideoPlayback;

// A video file on disk with its controls: play or pause, the position
// (played part in the accent colour, the rest grey) with the times, and
// full screen (the picture and the controls over the whole screen, left
// by its button, Escape or a double click on the picture). It is Loading until the player has read the file, then
// Ready (playing at once only when asked to, else held at its start), or
// Failed with the player's
// words. The file stays the caller's; the player lets go of it when the
// view goes (stop() first where the file is to be removed at once).
class VideoView : public QWidget
{
    Q_OBJECT
public:
    enum class State { Loading, Ready, Failed };
    Q_ENUM(State)

    struct Options
    {
        bool autoPlay = false;
        QColor accent;
        // Set: while the player reads the file, a black area with a ring
        // over these words in the picture's place.
        QString placeholder;
    };

    VideoView(const QString &file, Options options, QWidget *parent = nullptr);
    ~VideoView() override;

    State state() const { return m_state; }
    // Why it failed, in the player's words.
    QString problem() const { return m_problem; }
    QPushButton *playButton() const { return m_play; }
    // The area shown in the picture's place while loading (none without `placeholder`).
    QWidget *placeholder() const { return m_placeholder; }
    bool isPlaying() const;
    void pause();
    // The video and its controls over the whole screen, or back (once it is ready).
    void toggleFullScreen();
    bool isFullScreen() const { return m_full; }
    // What goes over the whole screen: the picture and the controls.
    QWidget *stage() const { return m_stage; }
    // Stops and lets go of the file.
    void stop();

signals:
    void stateChanged(VideoView::State state);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setFullScreen(bool on);
    void settle(State state, const QString &problem = {});
    void updateControls();

    Options m_options;
    State m_state = State::Loading;
    QString m_problem;
    VideoPlayback *m_player = nullptr; // null where this installation has no playback
    QWidget *m_stage = nullptr;
    QWidget *m_picture = nullptr;
    bool m_full = false;
    QWidget *m_placeholder = nullptr;
    QStackedLayout *m_placeholderStack = nullptr; // the picture first, then the placeholder
    QPushButton *m_play = nullptr;
    QPushButton *m_fullScreen = nullptr;
    QSlider *m_position = nullptr;
    QLabel *m_time = nullptr;
    bool m_seeking = false;
};
