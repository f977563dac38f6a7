#include "spinner.h"

#include "theme.h"

#include <QEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>

Spinner::Spinner(int diameter, QWidget *parent)
    : QWidget(parent)
    , m_diameter(diameter)
{
    setFixedSize(diameter, diameter);
    m_timer.setInterval(16);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_angle = (m_angle + 8) % 360;
        update();
    });
}

void Spinner::setColors(const QColor &arc, const QColor &track, int stroke)
{
    m_arc = arc;
    m_track = track;
    m_stroke = stroke;
    update();
}

void Spinner::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int pen = m_stroke > 0 ? m_stroke : qMax(3, m_diameter / 10);
    QRectF r = QRectF(rect()).adjusted(pen / 2.0, pen / 2.0, -pen / 2.0, -pen / 2.0);
    if (m_stroke <= 0)
        r = QRectF(rect()).adjusted(pen, pen, -pen, -pen);
    paintRing(p, r, m_arc.isValid() ? m_arc : Theme::primary, m_arc.isValid() ? m_track : Theme::primaryLight, pen, m_angle);
}

void Spinner::paintRing(QPainter &p, const QRectF &box, const QColor &arc, const QColor &track, int pen, int angle)
{
    if (track.isValid() && track.alpha() > 0) {
        p.setPen(QPen(track, pen));
        p.drawEllipse(box);
    }
    p.setPen(QPen(arc, pen, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(box, -angle * 16, 100 * 16);
}

ButtonRing::ButtonRing(QPushButton *button, int diameter, const QColor &color, Place place)
    : Spinner(diameter, button), m_button(button), m_place(place)
{
    setColors(color, Qt::transparent, 2);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    button->installEventFilter(this);
    hide();
}

void ButtonRing::setRunning(bool running)
{
    // Its own state, not whether its button is on screen now.
    if (running == !isHidden())
        return;
    if (m_place == Place::Icon) {
        if (running) {
            // A clear icon of the same size keeps the room: the button and
            // its words stay where they were.
            m_icon = m_button->icon();
            QPixmap clear(m_button->iconSize() * m_button->devicePixelRatioF());
            clear.setDevicePixelRatio(m_button->devicePixelRatioF());
            clear.fill(Qt::transparent);
            m_button->setIcon(m_icon.isNull() ? QIcon() : QIcon(clear));
        } else {
            m_button->setIcon(m_icon);
        }
    }
    if (m_place == Place::Alone) {
        // The button keeps the room its words ask while they are off (read
        // from them, not from its size: a hidden button has none yet), and
        // its own least size after.
        if (running) {
            m_icon = m_button->icon();
            m_text = m_button->text();
            m_minimum = m_button->minimumSize();
            m_button->setMinimumSize(m_button->sizeHint().expandedTo(m_minimum));
            m_button->setIcon(QIcon());
            m_button->setText(QString());
        } else {
            m_button->setIcon(m_icon);
            m_button->setText(m_text);
            m_button->setMinimumSize(m_minimum);
        }
    }
    setVisible(running);
    if (running) {
        place();
        raise();
    }
    // The roles that know it keep the button's own colour under the ring,
    // not the pale of a refused button.
    m_button->setProperty("working", running);
    m_button->style()->unpolish(m_button);
    m_button->style()->polish(m_button);
}

bool ButtonRing::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_button && isVisible() && (event->type() == QEvent::Resize || event->type() == QEvent::FontChange))
        place();
    return Spinner::eventFilter(watched, event);
}

void ButtonRing::place()
{
    const int side = width();
    int x = (m_button->width() - side) / 2;
    if (m_place == Place::Icon) {
        const int words = m_button->fontMetrics().horizontalAdvance(m_button->text());
        if (m_icon.isNull()) {
            // No icon to stand for: the words stay centred where the
            // button draws them, the ring 8 before them.
            x = qMax(6, (m_button->width() - words) / 2 - 8 - side);
        } else {
            // Where the icon stood, centred on it, and never nearer the
            // words than 8 (the ring may be wider than the icon).
            const int icon = m_button->iconSize().width();
            const int wordsStart = (m_button->width() - icon - 4 - words) / 2 + icon + 4;
            x = qMin((m_button->width() - icon - 4 - words) / 2 + (icon - side) / 2, wordsStart - 8 - side);
        }
    }
    move(x, (m_button->height() - side) / 2);
}

#include "moc_spinner.cpp"
