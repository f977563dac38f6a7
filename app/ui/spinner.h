#pragma once
#include <QColor>
#include <QTimer>
#include <QWidget>

class QPainter;

// A spinning progress ring, painted, for loading states.
class Spinner : public QWidget
{
    Q_OBJECT
public:
    explicit Spinner(int diameter = 36, QWidget *parent = nullptr);
    QSize sizeHint() const override { return {m_diameter, m_diameter}; }
    // The arc's colour, the track's under it (transparent: none) and the
    // stroke's width (0: a tenth of the ring, at least 3).
    void setColors(const QColor &arc, const QColor &track, int stroke = 0);
    // The ring in `box` at `angle` degrees: the arc (a track under it
    // unless transparent), `pen` wide, round-capped.
    static void paintRing(QPainter &p, const QRectF &box, const QColor &arc, const QColor &track, int pen, int angle);

protected:
    void paintEvent(QPaintEvent *) override;
    void showEvent(QShowEvent *) override { m_timer.start(); }
    void hideEvent(QHideEvent *) override { m_timer.stop(); }

private:
    int m_diameter;
    int m_angle = 0;
    QTimer m_timer;
    QColor m_arc, m_track;
    int m_stroke = 0;
};

class QPushButton;

// A small ring on a button while its work runs: in the button's middle, or
// in its icon's place before its words (the icon taken off meanwhile). It
// follows the button's size and words, and lets the mouse through.
class ButtonRing : public Spinner
{
    Q_OBJECT
public:
    // Alone: in the middle, the button's icon and words taken off meanwhile.
    enum class Place { Middle, Icon, Alone };
    ButtonRing(QPushButton *button, int diameter, const QColor &color, Place place);
    // Shown or hidden, the button's icon taken off or given back with it.
    void setRunning(bool running);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();
    QPushButton *m_button;
    Place m_place;
    QIcon m_icon;
    QString m_text;
    QSize m_minimum; // the button's own least size, given back as the ring goes
};

