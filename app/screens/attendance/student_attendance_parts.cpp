/*
 * Builds the shared look of the student attendance pages: text fitting, painted controls, a card
 * grid, state and cover widgets, and a page base that loads teachers. StudentPage keeps a
 * placeholder column and a teacher column, and showPiece swaps them once loadTeachers has an
 * answer. Its grid, title and state card are then filled from the same teacher list. Text drawn by
 * hand goes through fittedLines, so measuring, painting and tooltips agree on what is cut. Width
 * changes start at fitToWidth, which passes the new margins on to both columns and the banner.
 */
#include "student_attendance_parts.h"

#include "student_attendance_look.h"
#include "ui/cross_fade.h"
#include "ui/image_store.h"
#include "ui/image_viewer.h"
#include "ui/motion.h"
#include "ui/record_session.h"
#include "ui/shimmer.h"
#include "ui/snack_bar.h"
#include "ui/theme.h"

#include <QBoxLayout>
#include <QEvent>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextLayout>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QtMath>

namespace StudentParts {

namespace Hue = Tokens::StudentAttendance;

// Sizes are in pixels, not points, because the boxes the text goes into are fixed pixel heights
// too.
QFont typeface(int pixelSize, QFont::Weight weight)
{
    QFont f;
    f.setPixelSize(pixelSize);
    f.setWeight(weight);
    return f;
}

// The breakpoints include their lower bound: 599 gives 16, 600 gives 24 and 1024 gives 32.
// columnWidth subtracts this value twice, so the two stay in step.
int sideMargin(int windowWidth)
{
    return windowWidth >= 1024 ? 32 : windowWidth >= 600 ? 24 : 16;
}

// Does nothing for a null page or one that is not on screen, so a late answer raises no message
// over another page. From a 600-wide window on the bar is at most 440 wide; below that it may take
// the whole window.
void showMessage(QWidget *page, const QString &text, bool success)
{
    if (!page || !page->isVisible())
        return;
    SnackBar::Style style;
    style.color = success ? Hue::success : Hue::error;
    style.radius = 14;
    style.icon = success ? 0xe86c : 0xe000;
    style.replacesShown = true;
    style.maxWidth = page->window()->width() >= 600 ? 440 : page->window()->width();
    SnackBar::show(page, text, style);
}

// Writes up to two lines: the HTTP status when there was one, then the reason by kind of failure.
// `texts` must be the set the call ran with, because the network prefix and the empty-answer text
// are recognised by comparing the message with them.
void logCall(const CallLog &log, const CallOutcome<QJsonObject> &outcome, const FailureTexts &texts)
{
    const Failure &f = outcome.failure;
    if (f.status > 0) {
        const QString line = log.status + QString::number(f.status);
        // Only 2xx counts as information; a 302 or a 500 is logged as a warning.
        if (f.status >= 200 && f.status < 300)
            qInfo().noquote() << line;
        else
            qWarning().noquote() << line;
    }
    switch (f.kind) {
    case Failure::Kind::Timeout: qWarning().noquote() << log.failed + QStringLiteral("the request timed out"); break;
    case Failure::Kind::Network:
    case Failure::Kind::AnswerLost: {
        // The transport's own words, without the screen's prefix.
        const bool prefixed = !texts.networkPrefix.isEmpty() && f.message.startsWith(texts.networkPrefix);
        // With the prefix "Network error: " and the message "Network error: host not found", only
        // "host not found" is logged. A message with nothing after the prefix becomes "no
        // connection" below.
        const QString why = prefixed ? f.message.mid(texts.networkPrefix.size()) : f.message;
        qWarning().noquote() << log.failed + (why.trimmed().isEmpty() ? QStringLiteral("no connection") : why);
        break;
    }
    case Failure::Kind::Unreadable:
        // Without a status the message itself is the only clue. With one, an answer did arrive, so
        // the log says whether it was empty or not a JSON object.
        if (f.status == 0)
            qWarning().noquote() << log.failed + f.message;
        else if (!texts.emptyAnswer.isEmpty() && f.message == texts.emptyAnswer)
            logUnreadable(QStringLiteral("the answer is empty"));
        else
            logUnreadable(QStringLiteral("the answer is not a JSON object"));
        break;
    case Failure::Kind::Refused: qWarning().noquote() << log.failed + QStringLiteral("the answer's success is not true"); break;
    default: break;
    }
}

void logUnreadable(const QString &why)
{
    qWarning().noquote() << QStringLiteral("JSON decode error: ") + why;
}

// The gradient runs from the top left to the bottom right corner of `rect`. The painter's pen and
// brush are left changed, so callers set their own before drawing on.
void fillStops(QPainter &p, const QRectF &rect, qreal radius, const QGradientStops &stops)
{
    QLinearGradient g(rect.topLeft(), rect.bottomRight());
    g.setStops(stops);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(rect, radius, radius);
}

// Draws nothing but the shadow, so it has to come before the shape it belongs to. The alpha of
// `color` is replaced by one worked out from `opacity`.
void softShadow(QPainter &p, const QRectF &rect, qreal radius, const QColor &color, qreal blur, qreal opacity, qreal dy)
{
    // A few widening layers, fainter outwards: a blur cheap enough for a grid.
    const int layers = 4;
    p.setPen(Qt::NoPen);
    for (int i = layers; i >= 1; --i) {
        // The outermost layer reaches half of `blur` past the rectangle. For a blur of 18 the four
        // layers grow by 9, 6.75, 4.5 and 2.25.
        const qreal grow = blur * i / (2.0 * layers);
        QColor c = color;
        // Each layer gets a quarter of the opacity, and they add up where they overlap. At 0.30 a
        // layer has 0.075, which makes about 0.27 under the middle and 0.075 at the rim.
        c.setAlphaF(qBound(0.0, opacity / layers, 1.0));
        p.setBrush(c);
        p.drawRoundedRect(rect.adjusted(-grow, -grow + dy, grow, grow + dy), radius + grow, radius + grow);
    }
}

// Lays two pale circles over the top right and bottom left corners, cut to the card's rounded
// outline. The painter's state is saved and restored, so neither the clip nor the brush reaches
// the caller.
void decorCircles(QPainter &p, const QRectF &card, qreal radius, qreal opacity)
{
    p.save();
    QPainterPath clip;
    clip.addRoundedRect(card, radius, radius);
    // Intersecting keeps a clip the caller has set; replacing it would let the circles paint
    // outside that area.
    p.setClipPath(clip, Qt::IntersectClip);
    QColor c(255, 255, 255);
    c.setAlphaF(opacity);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    // The floor of 90 keeps the circles visible on low cards: a height of 60 would give 66 and is
    // raised to 90, while 184 gives 202.4.
    const qreal big = qMax(card.height() * 1.1, 90.0);
    p.drawEllipse(QPointF(card.right() - big * 0.15, card.top() + big * 0.05), big / 2, big / 2);
    const qreal small = big * 0.6;
    p.drawEllipse(QPointF(card.left() + small * 0.1, card.bottom() + small * 0.1), small / 2, small / 2);
    p.restore();
}

namespace {

// The lines of `text` in `width`, the last one cut with an ellipsis when
// more would follow.
QStringList fittedLines(const QString &text, const QFont &f, qreal width, int lines, bool *cut)
{
    // Measuring and drawing both start here, so a change to the cutting rule reaches fits,
    // linesNeeded and drawFitted together.
    const QFontMetricsF m(f);
    QStringList out;
    *cut = false;
    // A pixel over is no cut: sizes are measured in whole pixels, boxes in fractions.
    width += 1.5;
    // Text that fits on one line skips the layout even when more lines are allowed. Empty text
    // also ends here and gives one empty line, so the result has at least one entry.
    if (lines <= 1 || m.horizontalAdvance(text) <= width) {
        const QString e = m.elidedText(text, Qt::ElideRight, width);
        *cut = e != text;
        return {e};
    }
    QTextLayout layout(text, f);
    layout.beginLayout();
    // Marks where the first character not yet placed stands, so the last line can take all that
    // remains.
    int start = 0;
    for (int i = 0; i < lines; ++i) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        // The last allowed line gets the whole rest of the text, not just what the layout would
        // break off, so the ellipsis shows that more follows. With two lines, "Anna Maria von
        // Hohenfeld" may give "Anna Maria" and "von Hohen…".
        if (i == lines - 1) {
            const QString rest = text.mid(start);
            const QString e = m.elidedText(rest, Qt::ElideRight, width);
            *cut = e != rest;
            out.append(e);
            break;
        }
        // The layout leaves the space at the break on the line before it. Trimming removes it, so
        // centred lines are not pushed off the middle.
        out.append(text.mid(line.textStart(), line.textLength()).trimmed());
        start = line.textStart() + line.textLength();
    }
    layout.endLayout();
    return out;
}

} // namespace

// Takes the same width and line count as drawFitted, so it can tell beforehand whether drawing
// would cut the text.
bool fits(const QString &text, const QFont &f, qreal width, int lines)
{
    bool cut = false;
    fittedLines(text, f, width, lines, &cut);
    return !cut;
}

// Gives the number of lines that would be drawn, not the number the whole text needs: text worth
// five lines gives 2 when `lines` is 2.
int linesNeeded(const QString &text, const QFont &f, qreal width, int lines)
{
    bool cut = false;
    return int(fittedLines(text, f, width, lines, &cut).size());
}

// Returns true when the whole text was drawn. `align` places the block of lines vertically as one
// piece and each line horizontally on its own.
bool drawFitted(QPainter &p, const QRectF &box, const QString &text, const QFont &f, const QColor &color, Qt::Alignment align,
                int lines)
{
    bool cut = false;
    const QStringList shown = fittedLines(text, f, box.width(), lines, &cut);
    const QFontMetricsF m(f);
    const qreal lineHeight = m.height();
    const qreal total = lineHeight * shown.size();
    qreal y = box.top();
    // Two lines of 20 in a box of 44 start 2 below its top. Lines taller than the box together
    // stick out evenly above and below.
    if (align & Qt::AlignVCenter)
        y = box.center().y() - total / 2;
    else if (align & Qt::AlignBottom)
        y = box.bottom() - total;
    p.setFont(f);
    p.setPen(color);
    for (const QString &line : shown) {
        p.drawText(QRectF(box.left(), y, box.width(), lineHeight), int(align & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter, line);
        y += lineHeight;
    }
    return !cut;
}

// Paints a gradient disc, a paler disc `ring` further in, and on that the photo or, until one is
// ready, the initial.
void paintAvatar(QPainter &p, const QRectF &outer, const QString &name, const QString &imagePath, const QString &fallback,
                 qreal ring, int initialPx)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(outer.topLeft(), outer.bottomRight());
    g.setStops(Hue::screenStops());
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(outer);
    const QRectF disc = outer.adjusted(ring, ring, -ring, -ring);
    p.setBrush(Hue::wash);
    p.drawEllipse(disc);
    QImage photo;
    if (!imagePath.isEmpty()) {
        // Requested on each paint; until the store reports Ready the initial is drawn instead, so
        // painting does not wait for the photo.
        const auto source = ImageStore::Source::protectedFile(QStringLiteral("/institute/") + imagePath, 128);
        if (ImageStore::instance().request(source) == ImageStore::State::Ready)
            photo = ImageStore::instance().image(source);
    }
    if (!photo.isNull()) {
        QPainterPath clip;
        clip.addEllipse(disc);
        p.setClipPath(clip);
        // The photo is scaled to cover the disc, not to fit inside it, and its overhang is
        // clipped. A photo of 100 by 50 on a disc of 46 becomes 92 by 46 and loses 23 on each
        // side.
        const QSizeF size = QSizeF(photo.size()).scaled(disc.size(), Qt::KeepAspectRatioByExpanding);
        const QRectF target(disc.center().x() - size.width() / 2, disc.center().y() - size.height() / 2, size.width(),
                            size.height());
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(target, photo);
    } else {
        p.setFont(typeface(initialPx, QFont::ExtraBold));
        p.setPen(Hue::deep);
        p.drawText(disc, Qt::AlignCenter, StudentAttendance::initialOf(name, fallback));
    }
    p.restore();
}

// ---- FitLabel ----

FitLabel::FitLabel(const QString &text, QWidget *parent)
    : QWidget(parent), m_text(text), m_color(Hue::ink)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    refreshTip();
}

void FitLabel::setText(const QString &text)
{
    // Setting the same text again costs no new layout or repaint.
    if (text == m_text)
        return;
    m_text = text;
    updateGeometry();
    refreshTip();
    update();
}

void FitLabel::setLook(const QFont &f, const QColor &color)
{
    // The font decides the size and whether the text is cut, so the layout and the tooltip are
    // renewed along with the colour.
    setFont(f);
    m_color = color;
    updateGeometry();
    refreshTip();
    update();
}

void FitLabel::setLines(int lines)
{
    // Zero or less counts as one line. With more than one the height depends on the width, and the
    // size policy has to say so for layouts to ask heightForWidth.
    m_lines = qMax(1, lines);
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(m_lines > 1);
    policy.setVerticalPolicy(m_lines > 1 ? QSizePolicy::Preferred : QSizePolicy::Fixed);
    setSizePolicy(policy);
    updateGeometry();
    refreshTip();
}

void FitLabel::setAlignment(Qt::Alignment align)
{
    m_align = align;
    update();
}

// The answer holds for the present width only, which is why resizeEvent renews the tooltip.
bool FitLabel::isWhole() const
{
    return fits(m_text, font(), width(), m_lines);
}

// Asks for the full text on one line, even when more are allowed; a layout that has less room goes
// by heightForWidth.
QSize FitLabel::sizeHint() const
{
    const QFontMetrics m(font());
    return {m.horizontalAdvance(m_text) + 2, m.height()};
}

QSize FitLabel::minimumSizeHint() const
{
    const QFontMetrics m(font());
    // Lets a layout squeeze the label down to about two letters and an ellipsis instead of
    // widening the window. Shorter text asks for no more than it needs.
    return {qMin(sizeHint().width(), m.horizontalAdvance(QStringLiteral("Mm…"))), m.height()};
}

int FitLabel::heightForWidth(int width) const
{
    // Counts the lines with the same fitting as the painting, so the height given matches the
    // lines drawn at that width.
    return QFontMetrics(font()).height() * linesNeeded(m_text, font(), width, m_lines);
}

void FitLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    drawFitted(p, rect(), m_text, font(), m_color, m_align, m_lines);
}

void FitLabel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    refreshTip();
}

void FitLabel::refreshTip()
{
    // The full text appears as a tooltip only while the label cuts it; an empty tooltip shows
    // nothing.
    setToolTip(isWhole() ? QString() : m_text);
}

// ---- PillButton ----

PillButton::PillButton(const QString &text, MaterialIcon icon, Look look, QWidget *parent)
    : QAbstractButton(parent), m_icon(icon), m_look(look)
{
    setText(text);
    setCursor(Qt::PointingHandCursor);
    setFont(typeface(14, QFont::DemiBold));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void PillButton::setHeight(int height)
{
    m_height = height;
    updateGeometry();
}

// The ring is created on the first use and then only shown or hidden. The button stays enabled in
// the meantime, but mouse events no longer reach it, so a second click cannot start the work
// again.
void PillButton::setWorking(bool working)
{
    m_working = working;
    if (working && !m_spinner) {
        m_spinner = new ProgressRing(22, Qt::white, this);
        m_spinner->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    if (m_spinner) {
        // Centres the ring of 22 in the button's present size.
        m_spinner->move((width() - 22) / 2, (height() - 22) / 2);
        m_spinner->setVisible(working);
    }
    setAttribute(Qt::WA_TransparentForMouseEvents, working);
    update();
}

// Gives another look the gradient button's box and corner radius, so two buttons side by side line
// up.
void PillButton::setMatchGradient(bool match)
{
    m_matchGradient = match;
    update();
}

QRectF PillButton::face() const
{
    // The gradient's shadow stays inside the button's own box.
    const bool gradientBox = m_look == Look::Gradient || m_matchGradient;
    // The shadow in paintEvent sets these margins: it has a blur of 4 and sits 3 lower, so it
    // reaches 2 + 3 = 5 below the face. At the sides it starts 2 further in and ends level with
    // the face.
    return gradientBox ? QRectF(rect()).adjusted(3, 1, -3, -5) : QRectF(rect()).adjusted(1, 1, -1, -1);
}

QSize PillButton::sizeHint() const
{
    const QFontMetrics m(font());
    const int iconRoom = m_icon.isNull() ? 0 : 22 + 8;
    // The room beside the text is the button's height plus 6, which covers the round ends and the
    // face's margins. At a height of 44, a text 100 wide and no icon give 150; an icon adds 22 and
    // a gap of 8.
    return {m.horizontalAdvance(text()) + iconRoom + 2 * (m_height / 2) + 6, m_height};
}

QSize PillButton::minimumSizeHint() const
{
    return sizeHint();
}

void PillButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = face();
    const qreal radius = m_look == Look::Gradient || m_matchGradient ? 14 : r.height() / 2;
    QColor ink = Qt::white;
    switch (m_look) {
    case Look::Glass:
        p.setPen(QPen(QColor(255, 255, 255, 90), 1));
        p.setBrush(QColor(255, 255, 255, isDown() ? 80 : underMouse() ? 64 : 46));
        p.drawRoundedRect(r, radius, radius);
        break;
    case Look::Gradient: {
        QGradientStops stops = Hue::screenStops();
        // While working or disabled, each colour is mixed half and half with white, so a channel
        // of 0.2 becomes 0.6, and the shadow is left out.
        if (m_working || !isEnabled())
            for (auto &stop : stops)
                stop.second = QColor::fromRgbF(stop.second.redF() * 0.5 + 0.5, stop.second.greenF() * 0.5 + 0.5,
                                               stop.second.blueF() * 0.5 + 0.5);
        else
            softShadow(p, r.adjusted(2, 0, -2, 0), radius, Hue::green, 4, 0.35, 3);
        fillStops(p, r, radius, stops);
        break;
    }
    case Look::Plain:
        p.setPen(QPen(Hue::edge, 1));
        p.setBrush(underMouse() ? Hue::wash : QColor(Qt::white));
        p.drawRoundedRect(r, radius, radius);
        ink = Hue::deep;
        break;
    }
    // The ring is a child widget over the middle, so the text and icon are not drawn under it.
    if (m_working)
        return;
    const QFontMetricsF m(font());
    const qreal iconRoom = m_icon.isNull() ? 0 : 22 + 8;
    // Text too long for the button is limited to the face less the icon's room and one height for
    // the rounded ends; drawFitted then cuts it. The icon and text are centred as one group.
    const qreal textWidth = qMin(m.horizontalAdvance(text()), r.width() - iconRoom - r.height());
    const qreal start = r.center().x() - (textWidth + iconRoom) / 2;
    QRectF textBox(start + (m_iconAfter ? 0 : iconRoom), r.top(), textWidth, r.height());
    if (!m_icon.isNull()) {
        const QRectF iconBox(m_iconAfter ? textBox.right() + 8 : start, r.center().y() - 11, 22, 22);
        m_icon.paint(p, iconBox, ink, 20);
    }
    drawFitted(p, textBox, text(), font(), ink, Qt::AlignCenter);
}

// ---- GradientBar ----

GradientBar::GradientBar(const QString &title, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("studentBar"));
    setFixedHeight(56);
    m_back = new QToolButton(this);
    m_back->setObjectName(QStringLiteral("barBack"));
    m_back->setIcon(Icons::icon(MaterialIcon(0xe5c4), Qt::white, 24));
    m_back->setIconSize(QSize(24, 24));
    m_back->setAutoRaise(true);
    m_back->setCursor(Qt::PointingHandCursor);
    m_back->setToolTip(QStringLiteral("Back"));
    m_back->setFixedSize(44, 44);
    Theme::setStyleRole(m_back, QStringLiteral("round"));
    connect(m_back, &QToolButton::clicked, this, &GradientBar::backRequested);
    m_title = new FitLabel(title, this);
    m_title->setObjectName(QStringLiteral("barTitle"));
    m_title->setLook(typeface(20, QFont::Bold), Qt::white);
    m_title->setAlignment(Qt::AlignCenter);
    m_actions = new QWidget(this);
    auto *row = new QHBoxLayout(m_actions);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
}

void GradientBar::setTitle(const QString &title)
{
    m_title->setText(title);
}

QString GradientBar::title() const
{
    return m_title->text();
}

// The bar lays itself out at once, because the new button takes room from the title.
QToolButton *GradientBar::addAction(MaterialIcon icon, const QString &tip, const QString &name)
{
    auto *b = new QToolButton(m_actions);
    b->setObjectName(name);
    b->setIcon(Icons::icon(icon, Qt::white, 22));
    b->setIconSize(QSize(22, 22));
    b->setAutoRaise(true);
    b->setToolTip(tip);
    b->setCursor(Qt::PointingHandCursor);
    b->setFixedSize(44, 44);
    Theme::setStyleRole(b, QStringLiteral("round"));
    m_actions->layout()->addWidget(b);
    layoutActions();
    return b;
}

void GradientBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QLinearGradient g(rect().topLeft(), rect().bottomRight());
    g.setStops(Hue::screenStops());
    p.fillRect(rect(), g);
}

void GradientBar::resizeEvent(QResizeEvent *)
{
    layoutActions();
}

void GradientBar::layoutActions()
{
    const int side = 6;
    m_back->move(side, (height() - m_back->height()) / 2);
    // Lets the row's layout settle before the buttons are measured; the geometry is then set by
    // hand from the visible ones.
    m_actions->adjustSize();
    // The actions take room only when they show; the title stays centred.
    int actionsWidth = 0;
    for (QWidget *w : m_actions->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        actionsWidth += w->isVisibleTo(m_actions) ? w->width() + 4 : 0;
    m_actions->setGeometry(width() - side - actionsWidth, (height() - 44) / 2, actionsWidth, 44);
    // The same room is kept free on both sides, that of the wider one, so the title is centred on
    // the bar. One action gives max(50, 54) + 8 = 62; two give 102 + 8 = 110, leaving 180 of a
    // 400-wide bar.
    const int reserve = qMax(m_back->width() + side, actionsWidth + side) + 8;
    m_title->setGeometry(reserve, 0, qMax(0, width() - 2 * reserve), height());
}

// ---- CardGrid ----

CardGrid::CardGrid(QWidget *parent) : QWidget(parent)
{
    // Without tracking, move events come only while a button is held, and hovering would lift no
    // card.
    setMouseTracking(true);
    // Said in the policy too: a scroll area asks the policy, not the
    // widget, whether to make it as tall as its cards.
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void CardGrid::setCellShape(int maxWidth, int height, int gap)
{
    m_maxWidth = maxWidth;
    m_height = height;
    m_gap = gap;
    updateGeometry();
    update();
}

void CardGrid::setSingleColumnBelow(int width)
{
    // Compared with the width inside the padding, not the widget's own. Zero turns the rule off.
    m_singleBelow = width;
    updateGeometry();
    update();
}

// Call this whenever the cards behind the indexes change, even if their number stays the same,
// since hover, press and scale are kept by index.
void CardGrid::setCount(int count)
{
    // Cards that go leave no lift behind; new ones start at rest.
    for (const QPointer<QVariantAnimation> &motion : std::as_const(m_motions))
        delete motion.data();
    m_motions.clear();
    m_scale.clear();
    m_hovered = -1;
    m_pressed = -1;
    m_count = count;
    unsetCursor();
    updateGeometry();
    update();
}

// Rounds up, so cells shrink below the maximum width instead of growing past it. With a maximum of
// 250, a gap of 14 and 800 inside, 800 / 264 gives 4 columns of 189 each.
int CardGrid::columnsFor(int width) const
{
    const int inner = width - 2 * kPad;
    if (inner <= 0 || (m_singleBelow > 0 && inner < m_singleBelow))
        return 1;
    return qMax(1, qCeil(qreal(inner) / (m_maxWidth + m_gap)));
}

// Cells fill row by row: with 4 columns index 5 is the second cell of the second row. Whole-number
// division may leave a few pixels free at the right edge.
QRect CardGrid::cellRect(int index) const
{
    const int n = columns();
    const int inner = width() - 2 * kPad;
    const int cell = (inner - m_gap * (n - 1)) / n;
    const int col = index % n, row = index / n;
    return QRect(kPad + col * (cell + m_gap), kPad + row * (m_height + m_gap), cell, m_height);
}

// Gives -1 for the gaps and the padding, so callers must check before they use the index.
int CardGrid::cellAt(const QPoint &pos) const
{
    for (int i = 0; i < m_count; ++i)
        if (cellRect(i).contains(pos))
            return i;
    return -1;
}

// An entry counts only while its animation object exists; the QPointer turns null once that is
// deleted.
bool CardGrid::isAnimating() const
{
    for (const QPointer<QVariantAnimation> &motion : m_motions)
        if (motion)
            return true;
    return false;
}

int CardGrid::heightForWidth(int width) const
{
    if (m_count == 0)
        return 0;
    // Rounds up to whole rows: 9 cards in 4 columns give (9 + 3) / 4 = 3. An empty grid takes no
    // height at all, not even its padding.
    const int rows = (m_count + columnsFor(width) - 1) / columnsFor(width);
    return 2 * kPad + rows * m_height + (rows - 1) * m_gap;
}

QSize CardGrid::sizeHint() const
{
    return {m_maxWidth, heightForWidth(qMax(width(), m_maxWidth + 2 * kPad))};
}

QSize CardGrid::minimumSizeHint() const
{
    return {qMin(m_maxWidth, 160), 0};
}

// The plain grid reacts anywhere on a card. The position passed is relative to the card's top left
// corner, as in toolTipAt and cellClicked.
bool CardGrid::reactsAt(int, const QPoint &) const
{
    return true;
}

QString CardGrid::toolTipAt(int, const QPoint &) const
{
    return {};
}

void CardGrid::updateCell(int index)
{
    // The padding is repainted too, because a lifted card and its shadow reach past the cell.
    // Indexes out of range are ignored.
    if (index >= 0 && index < m_count)
        update(cellRect(index).adjusted(-kPad, -kPad, kPad, kPad));
}

void CardGrid::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    for (int i = 0; i < m_count; ++i) {
        const QRect cell = cellRect(i);
        // Uses the same margin as updateCell, so a card whose shadow alone touches the area is
        // redrawn as well.
        if (!cell.adjusted(-kPad, -kPad, kPad, kPad).intersects(event->rect()))
            continue;
        p.save();
        const qreal s = scaleOf(i);
        if (!qFuzzyCompare(s, 1.0)) {
            const QPointF c = QRectF(cell).center();
            // Moving the centre to the origin and back makes the card grow evenly from its middle
            // instead of from the widget's corner.
            p.translate(c);
            p.scale(s, s);
            p.translate(-c);
        }
        paintCell(p, i, cell, i == m_hovered);
        p.restore();
    }
}

// At most one card is hovered. The former one shrinks back while the new one grows, each with its
// own animation, and -1 means none.
void CardGrid::setHovered(int index)
{
    if (index == m_hovered)
        return;
    const int before = m_hovered;
    m_hovered = index;
    if (before >= 0)
        animateScale(before, 1.0);
    if (index >= 0)
        animateScale(index, m_hoverScale);
}

void CardGrid::animateScale(int index, qreal to)
{
    if (QVariantAnimation *running = m_motions.value(index))
        delete running;
    // Starts from the scale the card has right now, so a pointer that leaves halfway causes no
    // jump: a card on its way to 1.04 that has reached 1.02 shrinks from 1.02.
    const qreal from = scaleOf(index);
    // The callbacks run later, so they check that the grid still exists before they touch its
    // maps.
    QPointer<CardGrid> self(this);
    m_motions[index] = Motion::play(
        this, 180, QEasingCurve::OutQuad,
        [self, index, from, to](qreal t) {
            if (!self)
                return;
            self->m_scale[index] = from + (to - from) * t;
            self->updateCell(index);
        },
        [self, index, to] {
            // A card back at full rest needs no entry, so the map holds just the cards that are
            // lifted or moving.
            if (self && qFuzzyCompare(to, 1.0))
                self->m_scale.remove(index);
        });
}

void CardGrid::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    const int index = cellAt(pos);
    setHovered(index);
    // The lift goes by the whole card, the hand cursor by the spot under the pointer, so a card
    // may lift without showing the hand.
    const bool reacts = index >= 0 && reactsAt(index, pos - cellRect(index).topLeft());
    if (reacts)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    QWidget::mouseMoveEvent(event);
}

void CardGrid::mousePressEvent(QMouseEvent *event)
{
    // Any button but the left one clears the pressed card, so its release cannot count as a click.
    m_pressed = event->button() == Qt::LeftButton ? cellAt(event->position().toPoint()) : -1;
    event->accept();
}

void CardGrid::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    const int index = cellAt(pos);
    const int pressed = m_pressed;
    // Cleared before the signal goes out, so a slot that changes the grid finds no press left
    // over.
    m_pressed = -1;
    // A click needs press and release on the same card; dragging to another card or into a gap
    // cancels it. reactsAt is not asked here, so the receiver gets the position and can tell the
    // spots apart.
    if (event->button() == Qt::LeftButton && index >= 0 && index == pressed)
        emit cellClicked(index, pos - cellRect(index).topLeft());
    event->accept();
}

void CardGrid::leaveEvent(QEvent *event)
{
    setHovered(-1);
    unsetCursor();
    QWidget::leaveEvent(event);
}

bool CardGrid::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const int index = cellAt(help->pos());
        const QString tip = index >= 0 ? toolTipAt(index, help->pos() - cellRect(index).topLeft()) : QString();
        // The tooltip depends on the card, not on the widget, so the old one has to be hidden by
        // hand when the pointer rests where there is none.
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, this);
        return true;
    }
    return QWidget::event(event);
}

// ---- TeacherGrid ----

TeacherGrid::TeacherGrid(QWidget *parent) : CardGrid(parent)
{
    setObjectName(QStringLiteral("teacherGrid"));
    setCellShape(250, 184);
}

void TeacherGrid::setTeachers(const QList<StudentAttendance::Teacher> &teachers)
{
    // paintCell and toolTipAt look teachers up by cell index, so the list and the count must
    // change together.
    m_teachers = teachers;
    setCount(int(teachers.size()));
}

QRectF TeacherGrid::nameBox(const QRect &cell) const
{
    // Shared by painting and the tooltip, so the tooltip appears for exactly the names that are
    // cut. A change to font or line count has to be made in both.
    return QRectF(cell.left() + 14, cell.top() + 86, cell.width() - 28, 44);
}

void TeacherGrid::paintCell(QPainter &p, int index, const QRect &cell, bool) const
{
    // The six colour pairs repeat, so the seventh card looks like the first.
    const auto &[dark, light] = Hue::tiles[index % 6];
    const QRectF card(cell);
    softShadow(p, card, 20, dark, 18, 0.30, 8);
    fillStops(p, card, 20, {{0, dark}, {1, light}});
    decorCircles(p, card, 20, 0.12);
    const QString &name = m_teachers.at(index).name;
    const QRectF badge(card.center().x() - 27, card.top() + 22, 54, 54);
    p.setPen(QPen(QColor(255, 255, 255, 140), 2));
    p.setBrush(QColor(255, 255, 255, 56));
    p.drawEllipse(badge);
    p.setFont(typeface(22, QFont::ExtraBold));
    p.setPen(Qt::white);
    p.drawText(badge, Qt::AlignCenter, StudentAttendance::initialOf(name, QStringLiteral("T")));
    drawFitted(p, nameBox(cell), name, typeface(16, QFont::Bold), Qt::white, Qt::AlignCenter, 2);
    const QFont tagFont = typeface(12, QFont::DemiBold);
    const QString tag = QStringLiteral("View batches");
    // The 40 added is room for the left padding and the arrow. The text box below takes 12 off the
    // left and 22 off the right, which leaves the tag 6 to spare.
    const qreal tagWidth = QFontMetricsF(tagFont).horizontalAdvance(tag) + 16 + 24;
    const QRectF pill(card.center().x() - tagWidth / 2, card.bottom() - 40, tagWidth, 26);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 60));
    p.drawRoundedRect(pill, 13, 13);
    drawFitted(p, pill.adjusted(12, 0, -22, 0), tag, tagFont, Qt::white, Qt::AlignLeft | Qt::AlignVCenter);
    MaterialIcon(0xe5c8).paint(p, QRectF(pill.right() - 24, pill.top() + 4, 18, 18), Qt::white, 16);
}

QString TeacherGrid::toolTipAt(int index, const QPoint &) const
{
    const QString &name = m_teachers.at(index).name;
    return fits(name, typeface(16, QFont::Bold), nameBox(cellRect(index)).width(), 2) ? QString() : name;
}

// ---- StateCard ----

StateCard::StateCard(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("stateCard"));
    auto *column = new QVBoxLayout(this);
    // The top margin leaves room for the painted badge, which ends 83 below the widget's top edge;
    // the message starts at 92.
    column->setContentsMargins(24, 92, 24, 24);
    column->setSpacing(14);
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("stateMessage"));
    m_message->setWordWrap(true);
    m_message->setAlignment(Qt::AlignCenter);
    // Failure messages are passed in here, so any markup characters in them are shown as they are.
    m_message->setTextFormat(Qt::PlainText);
    Theme::setText(m_message, Tokens::Type::body, Hue::muted);
    column->addWidget(m_message);
    m_action = new PillButton(QString(), {}, PillButton::Look::Gradient, this);
    m_action->setObjectName(QStringLiteral("stateAction"));
    m_action->setHeight(44);
    m_action->hide();
    connect(m_action, &PillButton::clicked, this, &StateCard::actionClicked);
    column->addWidget(m_action, 0, Qt::AlignHCenter);
}

// Sets the whole card anew on each call; without an action text the button left from an earlier
// state is hidden.
void StateCard::present(MaterialIcon icon, const QString &message, bool failure, const QString &action)
{
    m_icon = icon;
    m_failure = failure;
    m_message->setText(message);
    Theme::setText(m_message, Tokens::Type::body, failure ? Hue::error : Hue::muted);
    m_action->setText(action);
    m_action->updateGeometry();
    m_action->setVisible(!action.isEmpty());
    update();
}

QString StateCard::message() const
{
    return m_message->text();
}

void StateCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setPen(QPen(Hue::edge, 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(card, 20, 20);
    const QColor tone = m_failure ? Hue::error : Hue::green;
    const QRectF badge(card.center().x() - 30, card.top() + 22, 60, 60);
    p.setPen(Qt::NoPen);
    p.setBrush(Tokens::alpha(tone, 30));
    p.drawEllipse(badge);
    m_icon.paint(p, badge, tone, 30);
}

// ---- SectionTitle ----

SectionTitle::SectionTitle(const QString &text, QWidget *parent) : QWidget(parent), m_text(text)
{
    setObjectName(QStringLiteral("sectionTitle"));
    setFixedHeight(32);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// No value hides the pill, while 0 shows one that says 0. loadTeachers uses this to tell "not
// known" from "none".
void SectionTitle::setCount(std::optional<int> count)
{
    m_count = count;
    update();
}

QSize SectionTitle::sizeHint() const
{
    // The 80 covers the stripe and gap before the text and the pill after it: 14 + 10 + 18 are
    // fixed, which leaves 38 for the digits.
    return {QFontMetrics(typeface(18, QFont::Bold)).horizontalAdvance(m_text) + 80, 32};
}

QSize SectionTitle::minimumSizeHint() const
{
    return sizeHint();
}

void SectionTitle::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    fillStops(p, QRectF(0, 6, 5, 20), 2.5, Hue::screenStops());
    const QFont f = typeface(18, QFont::Bold);
    const qreal w = QFontMetricsF(f).horizontalAdvance(m_text);
    p.setFont(f);
    p.setPen(Hue::ink);
    p.drawText(QRectF(14, 0, w + 2, height()), Qt::AlignVCenter, m_text);
    if (!m_count)
        return;
    const QString count = QString::number(*m_count);
    const QFont cf = typeface(12, QFont::Bold);
    const QRectF pill(14 + w + 10, 5, QFontMetricsF(cf).horizontalAdvance(count) + 18, 22);
    p.setPen(Qt::NoPen);
    p.setBrush(Hue::wash);
    p.drawRoundedRect(pill, 11, 11);
    p.setFont(cf);
    p.setPen(Hue::deep);
    p.drawText(pill, Qt::AlignCenter, count);
}

// ---- BlockingCover ----

BlockingCover::BlockingCover(QWidget *over) : QWidget(over)
{
    setObjectName(QStringLiteral("blockingCover"));
    setAttribute(Qt::WA_NoMousePropagation);
    setFocusPolicy(Qt::StrongFocus);
    m_card = new QWidget(this);
    m_card->setObjectName(QStringLiteral("coverCard"));
    Theme::setStyleRole(m_card, QStringLiteral("sectionCard"));
    m_card->setAttribute(Qt::WA_StyledBackground);
    auto *row = new QHBoxLayout(m_card);
    row->setContentsMargins(22, 18, 24, 18);
    row->setSpacing(14);
    row->addWidget(new ProgressRing(30, Hue::green, m_card));
    m_text = new FitLabel(QString(), m_card);
    m_text->setObjectName(QStringLiteral("coverText"));
    m_text->setLook(typeface(15, QFont::DemiBold), Hue::ink);
    row->addWidget(m_text, 1);
    // The cover is in no layout, so it has to watch its parent to follow its size.
    over->installEventFilter(this);
    hide();
}

// Also serves as the re-layout when the parent changes size, so it must stay fine to call while
// already shown.
void BlockingCover::showWith(const QString &text)
{
    m_text->setText(text);
    setGeometry(parentWidget()->rect());
    const QSize hint = m_card->sizeHint();
    // Keeps 16 free on both sides in a narrow parent; the label then cuts its text.
    const int w = qMin(hint.width(), width() - 32);
    m_card->setGeometry((width() - w) / 2, (height() - hint.height()) / 2, w, hint.height());
    show();
    raise();
    // Takes the keyboard focus from the control below, so key presses do not go to it while the
    // cover is up.
    setFocus();
}

QString BlockingCover::text() const
{
    return m_text->text();
}

void BlockingCover::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, 71));
}

bool BlockingCover::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible())
        showWith(m_text->text());
    // The event is passed on, not consumed, so the parent still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

void BlockingCover::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void BlockingCover::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}

void BlockingCover::wheelEvent(QWheelEvent *event)
{
    event->accept();
}

// ---- the page column, pieces that take turns ----

namespace {

// The side margins, the right one less the scroll bar's room while it shows.
void applyMargins(QScrollArea *scroll)
{
    // The margin is kept as a property on the scroll area, because the range handler in pageColumn
    // holds only that pointer.
    const int side = scroll->property("sideMargin").toInt();
    const QScrollBar *bar = scroll->verticalScrollBar();
    const bool shown = scroll->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn
                       || (scroll->verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded && bar->maximum() > bar->minimum());
    const int taken = shown ? bar->sizeHint().width() : 0;
    // The bar's width comes out of the right margin: with a side of 24 and a bar of 10 the margin
    // is 14, and 14 + 10 is 24 again. A bar wider than the margin gives 0, not a negative value.
    scroll->widget()->layout()->setContentsMargins(side, 16, qMax(0, side - taken), 24);
}

} // namespace

// Starts with the narrow margin of 16; call fitColumn on each width change to set the right one.
ScrollingColumn pageColumn(int spacing)
{
    ScrollingColumn column = ScrollingColumn::make(1200, {16, 16, 16, 24}, spacing);
    QScrollArea *scroll = column.scroll;
    scroll->setProperty("sideMargin", 16);
    // The column keeps its width whether the bar shows or not, so showing
    // it can never push the content past the window.
    QObject::connect(scroll->verticalScrollBar(), &QScrollBar::rangeChanged, scroll, [scroll] { applyMargins(scroll); });
    return column;
}

void fitColumn(const ScrollingColumn &column, int windowWidth)
{
    column.scroll->setProperty("sideMargin", sideMargin(windowWidth));
    // Applied directly, since a new window width need not change the scroll range and so might not
    // reach the handler.
    applyMargins(column.scroll);
}

int columnWidth(int windowWidth)
{
    // A window of 1300 leaves 1236 and is held to 1200; one of 800 gives 752.
    return qMin(1200, windowWidth - 2 * sideMargin(windowWidth));
}

// The button is made without a parent, so the caller has to place it in a layout or give it an
// owner.
PillButton *dialogAction(const QString &text, bool primary, const QString &name)
{
    auto *b = new PillButton(text, {}, primary ? PillButton::Look::Gradient : PillButton::Look::Plain);
    b->setObjectName(name);
    b->setHeight(44);
    b->setMatchGradient(true);
    return b;
}

// Leaves `target` as the only piece shown, fading over from the one shown before; a null target
// hides them all. Null entries in the list are skipped.
void showPiece(const QList<QWidget *> &pieces, QWidget *target)
{
    QWidget *shown = nullptr;
    // isHidden is asked, not isVisible, because pieces of a page that is not on screen yet count
    // as invisible though nobody hid them.
    for (QWidget *w : pieces)
        if (w && w != target && !w->isHidden())
            shown = w;
    for (QWidget *w : pieces)
        if (w && w != target && w != shown)
            w->hide();
    if (shown && target)
        CrossFade::swap(shown, target, 250);
    else if (shown)
        shown->hide();
    else if (target)
        target->show();
}

// ---- Ground ----

Ground::Ground(Look look, QWidget *parent) : QWidget(parent), m_look(std::move(look)) {}

QPainterPath Ground::outline() const
{
    // The half pixel puts the one-pixel edge line on whole pixels, so it is drawn crisp.
    const QRectF r = QRectF(rect()).marginsRemoved(QMarginsF(m_look.inset)).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    // The square corners come from laying a plain rectangle over half of the rounded one. Winding
    // fill counts the overlap as inside, where the default rule would leave a hole; simplified
    // then merges both into one outline with no inner lines.
    path.setFillRule(Qt::WindingFill);
    path.addRoundedRect(r, m_look.radius, m_look.radius);
    if (m_look.squareTop)
        path.addRect(r.adjusted(0, 0, 0, -r.height() / 2));
    if (m_look.squareBottom)
        path.addRect(r.adjusted(0, r.height() / 2, 0, 0));
    return path.simplified();
}

void Ground::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath path = outline();
    const QRectF r = path.boundingRect();
    // Drawn before the fill, which covers its middle. The look's inset has to leave room for it,
    // as painting ends at the widget's edge.
    if (m_look.shadow.isValid())
        softShadow(p, r, m_look.radius, m_look.shadow, 14, m_look.shadowOpacity, m_look.dy);
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setStops(m_look.fill);
    p.setPen(m_look.edge.isValid() ? QPen(m_look.edge, 1) : QPen(Qt::NoPen));
    p.setBrush(g);
    p.drawPath(path);
    if (m_look.circles) {
        // Keeps the circles inside the real outline, squared corners included; decorCircles alone
        // knows only the rounded shape.
        p.setClipPath(path);
        decorCircles(p, r, m_look.radius, 0.10);
    }
}

// ---- Badge ----

Badge::Badge(MaterialIcon icon, Look look, QWidget *parent) : QWidget(parent), m_icon(icon), m_look(std::move(look))
{
    setFixedSize(m_look.side, m_look.side);
}

Badge::Look Badge::onGreen(int side, qreal radius, int glyph)
{
    Look l;
    l.side = side;
    l.radius = radius;
    l.fill = Ground::solid(QColor(255, 255, 255, 50));
    l.glyph = glyph;
    return l;
}

void Badge::setText(const QString &text)
{
    m_text = text;
    update();
}

void Badge::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The ring's pen is 2 wide and half of it falls outside the shape, so the shape is drawn one
    // pixel in.
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setStops(m_look.fill);
    p.setPen(m_look.ring.isValid() ? QPen(m_look.ring, 2) : QPen(Qt::NoPen));
    p.setBrush(g);
    // A negative radius asks for a circle; zero still gives a square.
    if (m_look.radius < 0)
        p.drawEllipse(r);
    else
        p.drawRoundedRect(r, m_look.radius, m_look.radius);
    // Text takes the place of the icon; setting it empty brings the icon back. `glyph` is the size
    // for either.
    if (!m_text.isEmpty()) {
        p.setFont(typeface(m_look.glyph, QFont::ExtraBold));
        p.setPen(m_look.ink);
        p.drawText(r, Qt::AlignCenter, m_text);
    } else {
        m_icon.paint(p, r, m_look.ink, m_look.glyph);
    }
}

// ---- HeroBanner ----

namespace {

Ground::Look heroLook()
{
    Ground::Look l;
    l.fill = Hue::screenStops();
    l.radius = 24;
    l.shadow = Hue::deep;
    l.shadowOpacity = 0.18;
    // The bottom 8 are for the shadow. The banner's layout adds the same 8 to its bottom margin,
    // so the texts stay centred on the painted part.
    l.inset = QMargins(0, 0, 0, 8);
    l.circles = true;
    return l;
}

} // namespace

HeroBanner::HeroBanner(MaterialIcon icon, const QString &title, const QString &line, QWidget *parent)
    : Ground(heroLook(), parent)
{
    setObjectName(QStringLiteral("heroBanner"));
    m_layout = new QBoxLayout(QBoxLayout::LeftToRight, this);
    // Room enough for the date pill beside the texts from a 600-wide window.
    m_layout->setContentsMargins(18, 20, 18, 20 + 8);
    m_layout->setSpacing(12);
    auto *texts = new QWidget(this);
    auto *row = new QHBoxLayout(texts);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);
    row->addWidget(new Badge(icon, Badge::onGreen(52, 16, 28), texts), 0, Qt::AlignTop);
    auto *lines = new QVBoxLayout;
    lines->setSpacing(4);
    m_title = new QLabel(title, texts);
    m_title->setObjectName(QStringLiteral("heroTitle"));
    m_title->setWordWrap(true);
    m_line = new QLabel(line, texts);
    m_line->setObjectName(QStringLiteral("heroLine"));
    m_line->setWordWrap(true);
    Theme::setText(m_line, Tokens::Type::body, QColor(255, 255, 255, 225));
    lines->addWidget(m_title);
    lines->addWidget(m_line);
    row->addLayout(lines, 1);
    m_layout->addWidget(texts, 1);
    // Gives the title a size and the banner a direction before the real width is known; the page
    // calls fitTo again with it.
    fitTo(1280);
}

// The banner takes over the widget as its parent. The direction is not worked out again here, so
// fitTo has to run afterwards, as StudentPage::setBanner makes it do.
void HeroBanner::setTrailing(QWidget *widget)
{
    m_trailing = widget;
    widget->setParent(this);
    m_layout->addWidget(widget, 0, Qt::AlignVCenter);
}

void HeroBanner::fitTo(int windowWidth)
{
    const bool wide = windowWidth >= 600;
    // Has to come before the measuring below, as the title's size decides how wide its longest
    // word is.
    Theme::setText(m_title, Tokens::TextStyle{wide ? 24.0 : 20.0, QFont::Bold}, Qt::white);
    bool row = wide;
    if (row && m_trailing) {
        // The texts need their longest words whole beside the control.
        const QMargins m = m_layout->contentsMargins();
        QWidget *texts = m_title->parentWidget();
        // Applies pending style changes first, so the minimum width is taken with the fonts that
        // will be drawn.
        texts->ensurePolished();
        const int needed = m.left() + texts->minimumSizeHint().width() + m_layout->spacing()
                           + m_trailing->sizeHint().width() + m.right();
        // Texts of 300 and a control of 200 need 18 + 300 + 12 + 200 + 18 = 548, which fits the
        // 552 of a 600-wide window. A control of 210 needs 558, so it moves below the texts.
        row = needed <= columnWidth(windowWidth);
    }
    m_layout->setDirection(row ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // Below the texts the control gets no alignment, so it stretches over the full width.
    if (m_trailing)
        m_layout->setAlignment(m_trailing, row ? Qt::AlignVCenter : Qt::Alignment());
}

bool HeroBanner::isRow() const
{
    return m_layout->direction() == QBoxLayout::LeftToRight;
}

// ---- StudentPage ----

StudentPage::StudentPage(const QString &screenName, const QString &title, const StudentAttendance::Calls &calls, QWidget *parent)
    : QWidget(parent), m_calls(this, calls.teachersTexts), m_callSet(calls)
{
    setObjectName(screenName);
    m_calls.setErrorPresenter([this](const QString &message) { showMessage(this, message); });
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_bar = new GradientBar(title, this);
    column->addWidget(m_bar);
    m_bodyArea = new QWidget(this);
    auto *body = new QVBoxLayout(m_bodyArea);
    body->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_bodyArea, 1);

    m_teacherStage = new QWidget(m_bodyArea);
    auto *stage = new QVBoxLayout(m_teacherStage);
    stage->setContentsMargins(0, 0, 0, 0);
    // The placeholders: the banner's block, the title's bar, six teacher cards.
    m_placeholderColumn = pageColumn();
    m_teacherPlaceholder = placeholder([this](qreal width) {
        ShimmerShape shape;
        // Read each time the placeholder is laid out, so a banner set after construction still
        // counts. With the 120 used until then, the title's bar lies at 144 and the cards start at
        // 180.
        const qreal hero = m_placeholderHeight ? m_placeholderHeight(this->width()) : 120;
        placeholderBlock(shape, QRectF(0, 0, width, hero), 24);
        placeholderBlock(shape, QRectF(0, hero + 24, 150, 20));
        teacherPlaceholders(shape, width, hero + 24 + 20 + 16);
        return shape;
    });
    m_placeholderColumn.layout->addWidget(m_teacherPlaceholder);
    m_placeholderColumn.layout->addStretch();
    stage->addWidget(m_placeholderColumn.scroll);
    m_teacherColumn = pageColumn(18);
    m_section = new SectionTitle(QStringLiteral("Select Teacher"), m_teacherColumn.column);
    m_teacherColumn.layout->addWidget(m_section);
    m_teacherGrid = new TeacherGrid(m_teacherColumn.column);
    connect(m_teacherGrid, &TeacherGrid::cellClicked, this, [this](int index) { chooseTeacher(index); });
    m_teacherColumn.layout->addWidget(m_teacherGrid);
    m_teacherState = new StateCard(m_teacherColumn.column);
    m_teacherState->hide();
    connect(m_teacherState, &StateCard::actionClicked, this, [this] { loadTeachers(); });
    m_teacherColumn.layout->addWidget(m_teacherState);
    m_teacherColumn.layout->addStretch();
    m_teacherColumn.scroll->hide();
    stage->addWidget(m_teacherColumn.scroll);
    body->addWidget(m_teacherStage);
}

// The banner goes above the section title and scrolls with it. `placeholderHeight` gives its
// height for a page width, so the teachers do not jump when the placeholder goes.
void StudentPage::setBanner(HeroBanner *banner, std::function<qreal(int)> placeholderHeight)
{
    m_banner = banner;
    m_placeholderHeight = std::move(placeholderHeight);
    m_teacherColumn.layout->insertWidget(0, banner);
    fitToWidth(width());
}

bool StudentPage::showsTeacherPlaceholder() const
{
    return !m_placeholderColumn.scroll->isHidden();
}

// Serves the first load and Retry alike. The page may be destroyed during each co_await, so `self`
// is checked before members are used to show the result.
QCoro::Task<> StudentPage::loadTeachers()
{
    QPointer<StudentPage> self(this);
    m_teachersLoading = true;
    // Teachers already shown stay in view during another load; the placeholder appears only when
    // there is nothing to show.
    if (m_teachers.isEmpty())
        showPiece({m_placeholderColumn.scroll, m_teacherColumn.scroll}, m_placeholderColumn.scroll);
    const auto me = co_await RecordSession::orLoseSession(this, StudentAttendance::Texts::noSession);
    if (!self || !me)
        co_return;
    CallOptions options;
    options.slot = QStringLiteral("teachers");
    // The failure is shown by the code below, in the card or as a message, so the runner must not
    // report it as well.
    options.showErrors = false;
    CallInput input{{QStringLiteral("user_id"), me->userId}};
    const CallOutcome<QJsonObject> outcome = co_await m_calls.run(m_callSet.teachers, input, options);
    logCall({QStringLiteral("Load Teachers Response status: "), QStringLiteral("Error loading teachers: ")}, outcome,
            m_callSet.teachersTexts);
    if (!self || outcome.dropped)
        co_return;
    m_teachersLoading = false;
    if (!outcome) {
        // A failed load says so where the teachers would be, with Retry,
        // and counts none: no answer said how many there are.
        if (m_teachers.isEmpty()) {
            m_section->setCount(std::nullopt);
            m_teacherState->present(MaterialIcon(0xe001), outcome.failure.message, true, QStringLiteral("Retry"));
        } else {
            // With teachers on screen a failed reload leaves the list alone and only tells the
            // user.
            showMessage(this, outcome.failure.message);
        }
    } else {
        m_teachers = StudentAttendance::teachersOf(*outcome.value);
        m_section->setCount(int(m_teachers.size()));
        m_teacherGrid->setTeachers(m_teachers);
        if (m_teachers.isEmpty()) {
            m_teacherState->present(MaterialIcon(0xe80c), QStringLiteral("No teachers found"));
            showMessage(this, StudentAttendance::Texts::noTeachersInAnswer);
        }
    }
    // Exactly one of grid and state card is visible, decided by the list alone, so a successful
    // Retry also removes the failure card.
    m_teacherGrid->setVisible(!m_teachers.isEmpty());
    m_teacherState->setVisible(m_teachers.isEmpty());
    showPiece({m_placeholderColumn.scroll, m_teacherColumn.scroll}, m_teacherColumn.scroll);
}

// Hands the result back instead of showing it: either `batches` or a `failure` text, or neither
// when `dropped` stays set. The id is taken by value, since a reference might not outlive the
// waiting.
QCoro::Task<StudentPage::Fetched> StudentPage::fetchBatches(QString teacherId)
{
    QPointer<StudentPage> self(this);
    Fetched out;
    const auto me = co_await RecordSession::orLoseSession(this, StudentAttendance::Texts::noSession);
    if (!self || !me)
        co_return out;
    CallOptions options;
    options.slot = QStringLiteral("students");
    options.showErrors = false;
    // The runner was made with the teachers' texts, so this call has to name its own.
    options.texts = m_callSet.studentsTexts;
    CallInput input{{QStringLiteral("teacher_id"), teacherId}, {QStringLiteral("user_id"), me->userId}};
    qInfo().noquote() << QStringLiteral("Fetching students for teacher: ") + teacherId;
    const CallOutcome<QJsonObject> outcome = co_await m_calls.run(m_callSet.students, input, options);
    logCall({QStringLiteral("Fetch Students Response status: "), QStringLiteral("Error fetching students: ")}, outcome,
            m_callSet.studentsTexts);
    if (outcome) {
        out.batches = StudentAttendance::batchesOf(*outcome.value);
        if (!out.batches)
            logUnreadable(QStringLiteral("a student's id is neither a number nor a text"));
    }
    if (!self || outcome.dropped)
        co_return out;
    // Reached only when the page still exists and the call was not dropped. The early returns
    // leave the flag as it started, which tells the caller to show nothing.
    out.dropped = false;
    if (!out.batches)
        out.failure = outcome ? StudentAttendance::Texts::studentsUnreadable : outcome.failure.message;
    co_return out;
}

void StudentPage::fitToWidth(int windowWidth)
{
    fitColumn(m_placeholderColumn, windowWidth);
    fitColumn(m_teacherColumn, windowWidth);
    if (m_banner)
        m_banner->fitTo(windowWidth);
    // The placeholder's height follows from the width, through the banner and the number of
    // columns, so its layout has to ask again.
    m_teacherPlaceholder->updateGeometry();
}

void StudentPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Showing the page again, after another one covered it, does not load again.
    if (!m_started) {
        m_started = true;
        loadTeachers();
    }
}

void StudentPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitToWidth(width());
}

void StudentPage::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Hue::page);
}

// ---- placeholders ----

ShimmerView *placeholder(std::function<ShimmerShape(qreal width)> layout, QWidget *parent)
{
    ShimmerSweep sweep;
    sweep.stops = ShimmerSweep::band(Hue::block, Hue::sweepLight);
    sweep.startAt = -1;
    sweep.startPerCycle = -2;
    sweep.endAt = 1;
    sweep.endPerCycle = -2;
    sweep.cycleMs = 1500;
    auto *view = new ShimmerView(sweep, std::move(layout), parent);
    view->setObjectName(QStringLiteral("studentPlaceholder"));
    return view;
}

// Adds the white card that placeholder blocks lie on. Blocks are kept in a list of their own, and
// this does not change the shape's height.
void placeholderCard(ShimmerShape &shape, const QRectF &rect, qreal radius)
{
    shape.panels.append({rect, radius, Qt::white, Hue::edge, {}, 0});
}

void placeholderBlock(ShimmerShape &shape, const QRectF &rect, qreal radius)
{
    shape.blocks.append({rect, radius, {}});
}

// Repeats the sums of CardGrid::columnsFor and cellRect, so a change there belongs here too, or
// the cards jump when they replace the placeholders. It has no single-column rule, so it matches
// grids that set none.
QList<QRectF> gridCells(qreal width, qreal top, int count, int maxWidth, int height, int gap)
{
    // Where a CardGrid of that width puts its cards, its room round them included.
    const qreal pad = CardGrid::kPad, inner = width - 2 * pad;
    const int columns = qMax(1, qCeil(inner / (maxWidth + gap)));
    const qreal cell = (inner - gap * (columns - 1)) / columns;
    QList<QRectF> out;
    for (int i = 0; i < count; ++i)
        out.append(QRectF(pad + (i % columns) * (cell + gap), top + pad + (i / columns) * (height + gap), cell, height));
    return out;
}

void teacherPlaceholders(ShimmerShape &shape, qreal width, qreal top)
{
    // The 250 and 184 are the cell shape TeacherGrid sets for itself and have to change with it.
    for (const QRectF &r : gridCells(width, top, 6, 250, 184)) {
        placeholderCard(shape, r);
        const qreal c = r.center().x();
        placeholderBlock(shape, QRectF(c - 28, r.top() + 26, 56, 56), 28);
        placeholderBlock(shape, QRectF(c - 50, r.top() + 100, 100, 14));
        placeholderBlock(shape, QRectF(c - 45, r.top() + 132, 90, 22), 11);
        // The shape ends up as tall as the lowest card, so the view makes room for all rows,
        // whatever the number of columns.
        shape.height = qMax(shape.height, r.bottom());
    }
}

} // namespace StudentParts

#include "moc_student_attendance_parts.cpp"
