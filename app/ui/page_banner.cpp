/*
 * Shows one message at a time in a bar and queues those that have to wait. The public show methods
 * lead to display(), which sets the colour, the mark and the words, shows the bar and starts a
 * timer. That timer or the cross then hides the bar and calls ended(), which puts up the next
 * waiting message. m_serial ties a timer to the message that started it. The look's keepsRoom
 * decides whether the layout is given the fixed roomHeight() or the words' own barHeight().
 */
#include "page_banner.h"

#include "core/clock.h"
#include "ui/colour_marks.h"
#include "ui/eliding_label.h"
#include "ui/icons.h"
#include "ui/theme.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int kPadX = 14;
constexpr int kPadY = 10;
constexpr int kGap = 10;
constexpr int kMark = 22;
constexpr int kCross = 28;
constexpr char16_t kErrorGlyph = 0xe000; // error
} // namespace

PageBanner::Look PageBanner::lasting(qint64 ms)
{
    Look look;
    look.successMs = ms;
    look.errorMs = ms;
    return look;
}

PageBanner::PageBanner(const Look &look, QWidget *parent) : QFrame(parent), m_look(look)
{
    setObjectName(QStringLiteral("pageBanner"));
    m_mark = new QLabel(this);
    m_mark->setObjectName(QStringLiteral("alertMark"));
    m_mark->setFixedSize(kMark, kMark);
    m_mark->setVisible(m_look.mark);
    m_words = new ClampedLabel(QString(), std::max(1, m_look.lines), this);
    m_words->setObjectName(QStringLiteral("alertText"));
    m_words->setTextFormat(Qt::PlainText); // a server's words: never markup
    m_words->setBreakWords(true); // a file's path or an address is read whole
    m_words->setMinimumWidth(1);
    if (m_look.closeCross) {
        m_close = new QToolButton(this);
        m_close->setObjectName(QStringLiteral("alertClose"));
        m_close->setAutoRaise(true);
        m_close->setIconSize(QSize(18, 18));
        m_close->setFixedSize(kCross, kCross);
        m_close->setCursor(Qt::PointingHandCursor);
        m_close->setToolTip(QStringLiteral("Close"));
        // Raising the serial first makes this message's running timer stale, so it can't hide the
        // waiting message that ended() may put up next.
        connect(m_close, &QToolButton::clicked, this, [this] {
            ++m_serial;
            hide();
            ended();
        });
    }
    Theme::setText(m_words, Tokens::Type::label, Qt::white);
    // The room stays while nothing is said (unless it floats).
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // A hidden widget normally gives up its place in a layout; this keeps it. A kept room has one
    // height at any width, while a floating bar's height depends on how its words wrap.
    policy.setRetainSizeWhenHidden(m_look.keepsRoom);
    policy.setHeightForWidth(!m_look.keepsRoom);
    setSizePolicy(policy);
    // Hidden explicitly, so showing the parent page does not bring up an empty bar.
    hide();
}

std::function<std::function<void(bool, const QString &)>(QVBoxLayout *)> PageBanner::inColumn(const Look &look)
{
    return [look](QVBoxLayout *column) -> std::function<void(bool, const QString &)> {
        // The banner has no parent until the column takes it in. The function returned below keeps
        // a plain pointer, so it must not be called once the banner is gone.
        auto *banner = new PageBanner(look);
        column->addWidget(banner);
        return [banner](bool error, const QString &text) {
            if (error)
                banner->showError(text);
            else
                banner->showSuccess(text);
        };
    };
}

void PageBanner::setErrorColor(const QColor &color)
{
    // Takes effect from the next error: a message already on show keeps the colour display() put
    // in m_color.
    if (color.isValid())
        m_look.error = color;
}

void PageBanner::showSuccess(const QString &text) { showMessage(text, false); }
void PageBanner::showError(const QString &text) { showMessage(text, true); }

QString PageBanner::shownText() const { return isVisible() ? m_words->fullText() : QString(); }

void PageBanner::showConnection(const QString &text, bool lost) { display(text, lost, true); }

void PageBanner::showMessage(const QString &text, bool error)
{
    // Visibility counts too: a connection message on a hidden page holds nothing back, and the new
    // one replaces it at once.
    if (m_holding && isVisible()) {
        m_waiting.append({text, error});
        return;
    }
    display(text, error, false);
}

void PageBanner::ended()
{
    // Waiting messages leave in the order they came, one at each end. They are shown without a
    // hold, so a new message may replace one while the rest stay queued.
    m_holding = false;
    if (!m_waiting.isEmpty()) {
        const auto [text, error] = m_waiting.takeFirst();
        display(text, error, false);
    }
}

void PageBanner::display(const QString &text, bool error, bool holds)
{
    m_holding = holds;
    m_error = error;
    m_color = error ? m_look.error : m_look.success;
    const QColor ink = m_look.solid ? QColor(Qt::white) : m_color;
    Theme::setText(m_words, Tokens::Type::label, ink);
    if (m_look.mark)
        m_mark->setPixmap(Icons::pixmap(error ? MaterialIcon(kErrorGlyph) : Icons::checkCircle, ink, kMark, devicePixelRatioF()));
    if (m_close)
        m_close->setIcon(Icons::icon(Icons::close, ink, 18));
    // The words go in before updateGeometry(), because barHeight() measures them.
    m_words->setFullText(text);
    if (!m_look.keepsRoom)
        updateGeometry(); // as tall as these words
    show();
    // A new text can leave the banner's size as it was, and then no resize event comes to place
    // the parts.
    placeParts();
    update();
    const quint64 serial = ++m_serial;
    QPointer<PageBanner> self(this);
    // Say a message takes serial 1 and a newer one, two seconds later, takes 2. The first timer
    // compares 1 with 2 and does nothing; the second hides the bar. The guarded pointer covers a
    // banner deleted meanwhile.
    Timing::singleShot(error ? m_look.errorMs : m_look.successMs, this, [self, serial] {
        if (self && self->m_serial == serial) {
            self->hide();
            self->ended();
        }
    });
}

// With a mark the words start at 14 + 22 + 10 = 46, else at 14. On the right they leave 8 + 28 + 4
// = 40 for the cross, else 14.
int PageBanner::wordsLeft() const { return kPadX + (m_look.mark ? kMark + kGap : 0); }
int PageBanner::wordsRight() const { return m_close ? 8 + kCross + 4 : kPadX; }

int PageBanner::roomHeight() const
{
    // Two lines of 17 pixels without mark or cross give 20 + 34 = 54. One such line beside a cross
    // gives 20 + 28 = 48, as the tallest part decides.
    const int words = m_words->fontMetrics().lineSpacing() * std::max(1, m_look.lines);
    return 2 * kPadY + std::max({words, m_look.mark ? kMark : 0, m_close ? kCross : 0});
}

int PageBanner::barHeight(int width) const
{
    const int wordsWidth = std::max(1, width - wordsLeft() - wordsRight());
    const int words = m_words->heightForWidth(wordsWidth);
    return 2 * kPadY + std::max({words, m_look.mark ? kMark : 0, m_close ? kCross : 0});
}

QRect PageBanner::barRect() const { return QRect(0, 0, width(), std::min(barHeight(width()), height())); }

int PageBanner::heightForWidth(int width) const { return m_look.keepsRoom ? roomHeight() : barHeight(width); }

QSize PageBanner::sizeHint() const
{
    // A long message asks for at most 600 pixels of words and wraps beyond that.
    const int words = std::min(m_words->sizeHint().width(), 600);
    const int wide = wordsLeft() + words + wordsRight();
    return {wide, m_look.keepsRoom ? roomHeight() : barHeight(wide)};
}

QSize PageBanner::minimumSizeHint() const
{
    const int wide = wordsLeft() + 40 + wordsRight();
    return {wide, m_look.keepsRoom ? roomHeight() : barHeight(width())};
}

void PageBanner::placeParts()
{
    const QRect bar = barRect();
    const int wordsWidth = std::max(1, width() - wordsLeft() - wordsRight());
    // Words taller than the bar allows are held inside its padding; shorter ones are centred.
    const int words = std::min(m_words->heightForWidth(wordsWidth), bar.height() - 2 * kPadY);
    m_words->setGeometry(wordsLeft(), bar.top() + (bar.height() - words) / 2, wordsWidth, words);
    m_mark->move(kPadX, bar.top() + (bar.height() - kMark) / 2);
    if (m_close)
        m_close->move(width() - 8 - kCross, bar.top() + (bar.height() - kCross) / 2);
}

void PageBanner::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    // Floating, it is as tall as its words at its new width.
    if (!m_look.keepsRoom && isVisible() && height() != barHeight(width()))
        updateGeometry();
    placeParts();
}

void PageBanner::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    // Both changes can alter the line spacing, from which the heights above are worked out.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        updateGeometry();
}

void PageBanner::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The inset is half the 1.5 pixel rim, which is drawn centred on its path and would otherwise
    // be clipped at the widget's edge.
    const QRectF bar = QRectF(barRect()).adjusted(0.75, 0.75, -0.75, -0.75);
    if (m_look.solid) {
        p.setPen(Qt::NoPen);
        p.setBrush(m_color);
    } else {
        QColor fill = m_color;
        fill.setAlphaF(0.10);
        QColor rim = m_color;
        rim.setAlphaF(0.6);
        if (m_look.opaque) {
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::white);
            p.drawRoundedRect(bar, m_look.radius, m_look.radius);
        }
        p.setPen(QPen(rim, 1.5));
        p.setBrush(fill);
    }
    p.drawRoundedRect(bar, m_look.radius, m_look.radius);
    if (m_look.solid && !m_words->isHidden()) {
        // The painter moves to the label's origin, so the ground is drawn in the label's own
        // coordinates. A child paints after its parent, so the words come out on top.
        p.translate(m_words->pos());
        ColourMarks::paintGround(p, m_words);
    }
}

#include "moc_page_banner.cpp"
