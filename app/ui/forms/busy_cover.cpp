#include "busy_cover.h"

#include "ui/spinner.h"
#include "ui/theme.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

BusyCover::BusyCover(QWidget *body, const QString &text, Look look)
    : QWidget(body), m_look(look)
{
    setObjectName(QStringLiteral("busyCover"));
    auto *outer = new QVBoxLayout(this);
    body->installEventFilter(this);
    setGeometry(body->rect());
    hide();
    if (look == Look::Ring) {
        auto *ring = new Spinner(40, this);
        ring->setObjectName(QStringLiteral("busyRing"));
        outer->addWidget(ring, 0, Qt::AlignCenter);
        return;
    }
    auto *card = new QWidget(this);
    Theme::setStyleRole(card, QStringLiteral("dialogCard"));
    auto *inner = new QVBoxLayout(card);
    inner->setContentsMargins(28, 22, 28, 22);
    inner->setSpacing(12);
    inner->addWidget(new Spinner(36, card), 0, Qt::AlignHCenter);
    m_text = new QLabel(text, card);
    m_text->setAlignment(Qt::AlignCenter);
    Theme::setText(m_text, Tokens::Type::bodyLarge, Tokens::text);
    inner->addWidget(m_text, 0, Qt::AlignHCenter);
    outer->addWidget(card, 0, Qt::AlignCenter);
}

bool BusyCover::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void BusyCover::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), m_shade.isValid() ? m_shade : Tokens::alpha(Tokens::black, m_look == Look::Ring ? 38 : 90));
}

void BusyCover::setShade(const QColor &shade)
{
    m_shade = shade;
    update();
}

// Nothing under the cover hears a click or a wheel.
void BusyCover::mousePressEvent(QMouseEvent *event) { event->accept(); }
void BusyCover::mouseReleaseEvent(QMouseEvent *event) { event->accept(); }
void BusyCover::wheelEvent(QWheelEvent *event) { event->accept(); }

#include "moc_busy_cover.cpp"
