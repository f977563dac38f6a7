/*
 * Stretches a child widget over a whole page and keeps it at the page's size by filtering the
 * page's resize events. On that cover the loading view is one centred column: icon box, product
 * name, title, spinner and optional words. It is built once in the constructor from the given
 * look, so a different look needs a new screen.
 */
#include "start_screen.h"

#include "ui/spinner.h"
#include "ui/theme.h"
#include "ui/tokens.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

PageCover::PageCover(const QColor &fill, QWidget *page) : QWidget(page), m_fill(fill)
{
    page->installEventFilter(this);
    setGeometry(page->rect());
}

bool PageCover::eventFilter(QObject *watched, QEvent *event)
{
    // The filter sits on the page itself; returning false lets the page still handle its own
    // resize.
    if (watched == parent() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return false;
}

void PageCover::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), m_fill);
}

// The base class is built before the body runs, so the fallback colour is taken from the page: an
// invalid `ground` gives the page's own window colour.
PageStartScreen::PageStartScreen(const Look &look, QWidget *page)
    : PageCover(look.ground.isValid() ? look.ground : page->palette().color(QPalette::Window), page)
{
    setObjectName(QStringLiteral("startScreen"));
    auto *v = new QVBoxLayout(this);
    v->setSpacing(0);
    // This stretch and the equal one at the end centre the column vertically.
    v->addStretch(1);
    auto *box = new QLabel(this);
    box->setObjectName(QStringLiteral("startScreenBox"));
    box->setFixedSize(80, 80);
    box->setAlignment(Qt::AlignCenter);
    box->setPixmap(Icons::pixmap(look.icon, Qt::white, 40, devicePixelRatioF()));
    box->setStyleSheet(QStringLiteral("background: %1; border-radius: 16px;").arg(look.box.name()));
    v->addWidget(box, 0, Qt::AlignHCenter);
    v->addSpacing(20);
    const auto line = [&](const QString &text, const char *name, Tokens::TextStyle type, const QColor &ink) {
        auto *label = new QLabel(text, this);
        label->setObjectName(QLatin1String(name));
        label->setAlignment(Qt::AlignCenter);
        Theme::setText(label, type, ink);
        v->addWidget(label, 0, Qt::AlignHCenter);
    };
    line(QStringLiteral("tessarivolund"), "startScreenProduct", {24, QFont::Bold}, look.box);
    v->addSpacing(8);
    line(look.title, "startScreenTitle", {16, QFont::Normal}, Tokens::alpha(look.ink, 179));
    v->addSpacing(30);
    auto *ring = new Spinner(40, this);
    ring->setObjectName(QStringLiteral("startScreenRing"));
    ring->setColors(look.ring, Qt::transparent, 3);
    v->addWidget(ring, 0, Qt::AlignHCenter);
    // The gap is added together with the words, so empty words leave no extra space under the
    // ring.
    if (!look.words.isEmpty()) {
        v->addSpacing(16);
        line(look.words, "startScreenWords", {14, QFont::Normal}, Tokens::alpha(look.ink, 153));
    }
    v->addStretch(1);
}
