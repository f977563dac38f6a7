/*
 * Shows the employees as a grid of painted cards with their marks for one day, and records
 * check-ins and check-outs from a form or from a list of those checked in. On first show the page
 * loads the employees, then the day's entries; a tapped card opens the form. What is visible
 * follows from a few fields (the chosen employee, the date, the entries, the loading flags), which
 * refresh turns into widget states. Calls are coroutines: after each wait they check that the page
 * still exists and, where it matters, that the date is unchanged before touching anything.
 */
#include "employee_attendance_page.h"

#include "attendance_replace.h"
#include "attendance_rules.h"
#include "ui/lists/list_failure.h"

#include "attendance_state.h"
#include "employee_attendance_calls.h"
#include "employee_attendance_look.h"
#include "core/clock.h"
#include "core/json_read.h"
#include "ui/card_delegate.h"
#include "ui/forms/form_fields.h"
#include "ui/forms/form_page.h"
#include "ui/glass/glass_dialog.h"
#include "ui/image_store.h"
#include "ui/records/record_cards.h"
#include "ui/record_session.h"
#include "ui/snack_bar.h"
#include "ui/spinner.h"
#include "ui/theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QRadioButton>
#include <QScrollArea>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <cmath>

namespace Rules = EmployeeAttendanceRules;
namespace Look = Tokens::EmployeeAttendance;

namespace {

constexpr MaterialIcon kEventAvailable{0xe614};
constexpr MaterialIcon kWork{0xe8f9};
constexpr MaterialIcon kEmail{0xe0be};
constexpr MaterialIcon kAttendancePeople{0xe7fb};
constexpr MaterialIcon kLogin{0xea77};
constexpr MaterialIcon kLogout{0xe9ba};
constexpr MaterialIcon kSearch{0xe8b6};
constexpr MaterialIcon kInfo{0xe88e};
constexpr MaterialIcon kWarning{0xe002};
constexpr MaterialIcon kClose{0xe5cd};
constexpr MaterialIcon kPerson{0xe7fd};

// Shared by paintCard and paintPlaceholder, so that a card's band and photo stay put when the
// placeholder gives way to it. The photo itself is 80 across: 88 less a ring of 4 on each side.
constexpr qreal kBand = 64;
constexpr qreal kPhoto = 88;
constexpr qreal kRing = 4;

// The order here is the order of the form's options. Each word serves three times: as the option's
// label, as the end of its object name, and as the status sent with a check-in.
const QStringList &dayStatuses()
{
    static const QStringList s{QStringLiteral("present"), QStringLiteral("absent"), QStringLiteral("leave"),
                               QStringLiteral("holiday")};
    return s;
}

// The form parses the date field's value with this same pattern, so both must change together. An
// invalid date gives an empty text.
QString isoOf(const QDate &d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// The clock's time of day now, as the calls send it.
QString clockTime()
{
    // Local time, as in isToday, so that the time sent and the day it is sent for come from the
    // same zone.
    return Clock::now().toLocalTime().time().toString(QStringLiteral("HH:mm:ss"));
}

QFont sizedFont(const QFont &base, int px, QFont::Weight weight)
{
    return CardDelegate::sized(base, px, weight);
}

// The page's snack bars: red for failures (4 s), green for successes (3 s).
void sayOn(QWidget *page, const QString &text, bool failure)
{
    SnackBar::Style style;
    style.color = failure ? Look::accent : Look::green;
    style.durationMs = failure ? 4000 : 3000;
    style.radius = 10;
    style.margin = 12;
    SnackBar::show(page, text, style);
}

// A filled button of the page: its colour, hover, icon and words.
QPushButton *filledButton(const QString &text, MaterialIcon icon, const QColor &color, const QColor &hover, QWidget *parent)
{
    // The parent may be null, as for the buttons handed to a dialog.
    auto *b = new QPushButton(text, parent);
    Theme::setStyleRole(b, QStringLiteral("empAttButton"));
    Theme::setRoleColors(b, color, hover);
    b->setIcon(icon.toIcon(Qt::white, 18));
    b->setIconSize(QSize(18, 18));
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(44);
    return b;
}

QToolButton *closeButton(QWidget *parent)
{
    auto *b = new QToolButton(parent);
    Theme::setStyleRole(b, QStringLiteral("empAttClose"));
    b->setIcon(kClose.toIcon(Qt::white, 22));
    b->setIconSize(QSize(22, 22));
    b->setToolTip(QStringLiteral("Close"));
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

QLabel *wrapped(const QString &text, Tokens::TextStyle style, const QColor &color, QWidget *parent,
                Qt::Alignment align = Qt::AlignLeft)
{
    auto *l = new QLabel(text, parent);
    l->setWordWrap(true);
    l->setAlignment(align);
    Theme::setText(l, style, color);
    return l;
}

// An icon in the middle of a filled circle.
class IconDisc : public QWidget
{
public:
    IconDisc(MaterialIcon icon, const QColor &fill, const QColor &ink, int diameter, int iconSize, QWidget *parent)
        : QWidget(parent), m_icon(icon), m_fill(fill), m_ink(ink), m_iconSize(iconSize)
    {
        setFixedSize(diameter, diameter);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // A picture's fallback: the circle and its mark.
        CardDelegate::Picture disc;
        disc.shape = CardDelegate::Picture::Shape::Circle;
        disc.fallbackFill = m_fill;
        disc.fallbackIcon = m_icon;
        disc.fallbackIconColor = m_ink;
        disc.fallbackIconSize = m_iconSize;
        // The picture is deliberately empty, which leaves only the circle and its icon to be
        // drawn.
        CardDelegate::paintPicture(&p, QRectF(rect()), QImage(), disc);
    }

private:
    MaterialIcon m_icon;
    QColor m_fill;
    QColor m_ink;
    int m_iconSize;
};

// A layer over the whole page, dimmed; it takes every press aimed at what
// lies under it.
class DimLayer : public QWidget
{
public:
    // Without a system background Qt does not clear the area first, so what lies under the layer
    // shows through the dimming.
    DimLayer(int alpha, QWidget *parent) : QWidget(parent), m_alpha(alpha) { setAttribute(Qt::WA_NoSystemBackground); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // A layer with alpha 0 paints nothing but still takes the presses. The form's and the
        // panel's outer layers are built so, because the holder inside their scroll area already
        // dims by 77 and a second coat would darken the page twice.
        if (m_alpha == 0)
            return;
        QPainter p(this);
        p.fillRect(rect(), QColor(0, 0, 0, m_alpha));
    }
    // QWidget's own handlers ignore these events, and an ignored mouse or wheel event goes on to
    // the parent; accepting it ends it here.
    void mousePressEvent(QMouseEvent *e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent *e) override { e->accept(); }
    void wheelEvent(QWheelEvent *e) override { e->accept(); }

private:
    int m_alpha;
};

// A centred card on a dimmed layer, 20 from its edges, scrolling when taller
// (the scrolled area carries the dimming).
QScrollArea *centredOn(QWidget *layer, QWidget *card, int alpha)
{
    // The nesting is layer, scroll area, dimmed holder, card. Equal stretches above and below keep
    // a short card in the middle; with a card taller than the window they shrink to nothing and
    // the holder scrolls.
    auto *scroll = new QScrollArea(layer);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll area and its viewport must both stay unpainted, or they would hide the page that
    // the holder is meant to dim.
    scroll->setAttribute(Qt::WA_TranslucentBackground);
    scroll->viewport()->setAutoFillBackground(false);
    // Made without a parent because setWidget below takes ownership of it; the holder's layout in
    // turn takes in the card, which buildForm and buildPanel also create without a parent.
    auto *holder = new DimLayer(alpha, nullptr);
    auto *v = new QVBoxLayout(holder);
    v->setContentsMargins(20, 20, 20, 20);
    v->addStretch(1);
    v->addWidget(card, 0, Qt::AlignHCenter);
    v->addStretch(1);
    scroll->setWidget(holder);
    auto *fill = new QVBoxLayout(layer);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(scroll);
    return scroll;
}

} // namespace

// Writes to the image only when the photo is ready, so callers pass a null image and can read
// "still null" as "nothing to draw yet". A path that yields no source counts as failed and never
// reaches the store.
ImageStore::State EmployeePhotos::stateOf(const QString &path, QImage *image)
{
    const auto source = RecordPhotos::sourceOf(path, 256);
    if (!source)
        return ImageStore::State::Failed;
    auto &store = ImageStore::instance();
    const ImageStore::State state = store.request(*source);
    if (state == ImageStore::State::Ready)
        *image = store.image(*source);
    return state;
}

// ---- the cards ----

EmployeeCardGrid::EmployeeCardGrid(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("employeeGrid"));
    // Without tracking, Qt sends move events only while a button is held, and the hover tint would
    // not follow the pointer.
    setMouseTracking(true);
    // Its height follows its width: a fixed policy would cap it at the
    // height of the width it had before, which a wider window outgrows.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    m_pulseAnimation = new QVariantAnimation(this);
    // The placeholders' opacity runs from 0.4 to 1.0 in 1.2 seconds and back in the same time, so
    // a full beat takes 2.4 seconds.
    m_pulseAnimation->setStartValue(0.4);
    m_pulseAnimation->setEndValue(1.0);
    m_pulseAnimation->setDuration(1200);
    m_pulseAnimation->setEasingCurve(QEasingCurve::InOutCubic);
    connect(m_pulseAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_pulse = v.toDouble();
        update();
    });
    // Up and down again, without end, while placeholders show.
    connect(m_pulseAnimation, &QVariantAnimation::finished, this, [this] {
        // The direction is turned before the restart: an animation started backward begins at its
        // end value, so the opacity falls from 1.0 instead of jumping to 0.4. runPulse then
        // decides whether it goes on at all.
        m_pulseAnimation->setDirection(m_pulseAnimation->direction() == QAbstractAnimation::Forward ? QAbstractAnimation::Backward
                                                                                                  : QAbstractAnimation::Forward);
        runPulse();
    });
    connect(&ImageStore::instance(), &ImageStore::changed, this, [this] {
        // Photos arrive after the first painting, and this repaint brings them in. Placeholders
        // and an empty grid draw no photos, so they are passed over.
        if (!m_placeholders && !m_employees.isEmpty())
            update();
    });
}

// The number of employees sets the grid's height, hence the new geometry. Hover and press are row
// numbers of the old list and would point at other people in the new one.
void EmployeeCardGrid::setEmployees(RecordList employees)
{
    m_employees = std::move(employees);
    m_hover = m_pressed = -1;
    updateGeometry();
    update();
}

// No value means the day's entries are unknown, and no badge is drawn. An empty hash means they
// are known and hold nothing, and then each card gets the badge that badgeOf has for a missing
// entry.
void EmployeeCardGrid::setEntries(std::optional<QHash<QString, Rules::DayEntry>> entries)
{
    m_entries = std::move(entries);
    update();
}

void EmployeeCardGrid::setSelectedId(const QString &id)
{
    m_selected = id;
    update();
}

// This is the width of the page's body, passed in by layOut, and not the grid's own, which is
// narrower by the margins. It decides the number of columns and the cards' proportions, so a
// change of it alters the height too.
void EmployeeCardGrid::setPageWidth(qreal width)
{
    if (qFuzzyCompare(m_pageWidth, width))
        return;
    m_pageWidth = width;
    updateGeometry();
    update();
}

// The switch changes both count() and gridTop(), so the height has to be asked for again. refresh
// calls this each time it runs, also when nothing has changed.
void EmployeeCardGrid::setPlaceholders(bool on)
{
    m_placeholders = on;
    runPulse();
    updateGeometry();
    update();
}

void EmployeeCardGrid::runPulse()
{
    // start() does nothing on an animation that is already running, so repeated calls do not break
    // the beat. A hidden grid does not animate.
    if (m_placeholders && isVisible())
        m_pulseAnimation->start();
    else
        m_pulseAnimation->stop();
}

void EmployeeCardGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The hint the layout keeps is that of the old width.
    if (event->oldSize().width() != width())
        updateGeometry();
}

void EmployeeCardGrid::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    runPulse();
}

// Stops the timer behind the pulse while nobody sees it; showEvent starts it again if placeholders
// are still on.
void EmployeeCardGrid::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_pulseAnimation->stop();
}

int EmployeeCardGrid::columns() const
{
    return Rules::columnsFor(m_pageWidth);
}

qreal EmployeeCardGrid::cardRatio() const
{
    return Rules::ratioFor(m_pageWidth);
}

// Placeholders fill two whole lines whatever the number of columns: with 3 columns, 6 cards.
int EmployeeCardGrid::count() const
{
    return m_placeholders ? 2 * columns() : int(m_employees.size());
}

// Above the placeholders paintEvent draws a bar 52 high, the minimum height of the button for the
// checked-in employees, which is hidden meanwhile. Real cards start at 0, since that button is a
// widget of its own above the grid.
qreal EmployeeCardGrid::gridTop() const
{
    return m_placeholders ? 52 + Rules::kGap : 0;
}

// The gaps are taken off before the width is shared out: were the gap 20, a width of 1000 in 3
// columns would give (1000 - 40) / 3 = 320 a card. The floor of 1 keeps the size positive when the
// grid is narrower than its gaps.
QSizeF EmployeeCardGrid::cardSize(qreal width) const
{
    const int cols = columns();
    const qreal w = std::max<qreal>(1, (width - Rules::kGap * (cols - 1)) / cols);
    return {w, w / cardRatio()};
}

int EmployeeCardGrid::heightForWidth(int width) const
{
    const int n = count();
    if (n == 0)
        return int(gridTop());
    // Rounds up to whole lines: 7 cards in 3 columns give (7 + 2) / 3 = 3 lines, the last with a
    // single card.
    const int lines = (n + columns() - 1) / columns();
    return int(std::ceil(gridTop() + lines * cardSize(width).height() + (lines - 1) * Rules::kGap));
}

QSize EmployeeCardGrid::sizeHint() const
{
    // The fallback of 400 serves a grid that has no width yet; afterwards the hint follows the
    // real width.
    return {400, heightForWidth(width() > 0 ? width() : 400)};
}

QSize EmployeeCardGrid::minimumSizeHint() const
{
    return {200, heightForWidth(width() > 0 ? width() : 400)};
}

QRectF EmployeeCardGrid::cardRect(int row) const
{
    const QSizeF size = cardSize(width());
    const int col = row % columns();
    const int line = row / columns();
    return {col * (size.width() + Rules::kGap), gridTop() + line * (size.height() + Rules::kGap), size.width(), size.height()};
}

// Gives -1 in the gaps between cards and for placeholders, so neither can be hovered, tapped or
// asked for a tooltip.
int EmployeeCardGrid::rowAt(const QPoint &pos) const
{
    if (m_placeholders)
        return -1;
    for (int row = 0; row < count(); ++row)
        if (cardRect(row).contains(pos))
            return row;
    return -1;
}

// Derives the words exactly as paintCard does for the drawn badge. The text is empty for a row out
// of range and while the day's entries are unknown.
QString EmployeeCardGrid::badgeText(int row) const
{
    if (row < 0 || row >= m_employees.size() || !m_entries)
        return {};
    const QString id = Rules::idOf(m_employees.at(row));
    return Rules::badgeOf(m_entries->contains(id) ? std::optional(m_entries->value(id)) : std::nullopt).text;
}

// Compares ids and not row numbers, so the choice survives a reload that orders the employees
// differently. The test for an empty choice matters because an employee without an id would
// otherwise match "nobody chosen".
bool EmployeeCardGrid::isSelected(int row) const
{
    return row >= 0 && row < m_employees.size() && !m_selected.isEmpty() && Rules::idOf(m_employees.at(row)) == m_selected;
}

void EmployeeCardGrid::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_placeholders) {
        QColor block = Look::skeletonBlock;
        block.setAlphaF(m_pulse);
        QPainterPath bar;
        bar.addRoundedRect(QRectF(0, 0, width(), 52), 8, 8);
        p.fillPath(bar, block);
    }
    for (int row = 0; row < count(); ++row) {
        const QRectF card = cardRect(row);
        // The rectangle is widened before the test because the shadow falls outside the card,
        // further below (12) than at the other sides (8). Cards outside the repainted region are
        // skipped.
        if (!card.adjusted(-8, -8, 8, 12).intersects(event->rect()))
            continue;
        if (m_placeholders)
            paintPlaceholder(p, card);
        else
            paintCard(p, card, row);
    }
}

// Draws from back to front: the card and its shadow, the band, the badge, the photo on the band's
// edge, then the texts. Down from the photo, y is a running position to which each block adds its
// own height and the space after it.
void EmployeeCardGrid::paintCard(QPainter &p, const QRectF &card, int row) const
{
    const QJsonObject &e = m_employees.at(row);
    const bool selected = isSelected(row);
    CardDelegate::Look look;
    look.radius = 16;
    look.spread = selected ? 6 : 4;
    look.shadowDy = selected ? 4 : 3;
    look.shadowColor = QColor(0, 0, 0, selected ? 12 : 7);
    look.fill = selected ? Look::selectedCard : QColor(Qt::white);
    if (selected) {
        look.border = Look::primary;
        look.borderWidth = 2;
    }
    QStyle::State state;
    if (row == m_hover)
        state |= QStyle::State_MouseOver;
    if (row == m_pressed)
        state |= QStyle::State_Sunken;
    // The tints use the red, green and blue of Look::primary at a low opacity, so a change of that
    // colour needs one here as well.
    look.hoverTint = QColor(0x34, 0x98, 0xDB, 14);
    look.pressedTint = QColor(0x34, 0x98, 0xDB, 30);
    const QPainterPath shape = CardDelegate::paintCard(&p, card, look, state);

    // The band, clipped to the card's rounded top.
    p.save();
    // The clip has to end with restore(), or the drawing that follows would be cut to the card's
    // shape as well.
    p.setClipPath(shape);
    QLinearGradient band(card.topLeft(), card.topLeft() + QPointF(card.width(), kBand));
    band.setColorAt(0, Look::primary);
    band.setColorAt(1, Look::secondary);
    p.fillRect(QRectF(card.left(), card.top(), card.width(), kBand), band);
    p.restore();

    // The day's badge, once the day's entries are known.
    if (m_entries) {
        const QString id = Rules::idOf(e);
        const Rules::Badge badge = Rules::badgeOf(m_entries->contains(id) ? std::optional(m_entries->value(id)) : std::nullopt);
        const QFont font = sizedFont(this->font(), 11, QFont::Bold);
        const qreal textW = QFontMetricsF(font).horizontalAdvance(badge.text);
        // The sum is left padding 8, icon 12, gap 4, the text, and right padding 10: a text 50
        // wide makes a badge of 84. The text below starts at 24, which is 8 + 12 + 4. The right
        // edge stays 10 from the card's, so longer words grow to the left.
        const qreal w = 8 + 12 + 4 + textW + 10;
        const QRectF pill(card.right() - 10 - w, card.top() + 10, w, 22);
        QPainterPath path;
        path.addRoundedRect(pill, 11, 11);
        p.fillPath(path, badge.color);
        badge.icon.paint(p, QRectF(pill.left() + 8, pill.top() + 5, 12, 12), Qt::white, 12);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QRectF(pill.left() + 24, pill.top(), textW + 2, pill.height()), Qt::AlignLeft | Qt::AlignVCenter, badge.text);
    }

    // The photo, its centre on the band's lower edge, in a white ring.
    const qreal cx = card.center().x();
    // The ring reaches from 20 to 108 below the card's top: half of its 88 lies above the band's
    // lower edge at 64 and half below.
    const QRectF ring(cx - kPhoto / 2, card.top() + kBand - kPhoto / 2, kPhoto, kPhoto);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 22));
    p.drawEllipse(ring.translated(0, 2));
    p.setBrush(Qt::white);
    p.drawEllipse(ring);
    const QRectF photo = ring.adjusted(kRing, kRing, -kRing, -kRing);
    QImage image;
    // The photo is asked for while painting, so a card that has not come into view asks for none.
    // When the store reports a change, the repaint comes back here and finds it ready.
    const ImageStore::State state_ = EmployeePhotos::stateOf(Rules::photoPathOf(e), &image);
    CardDelegate::Picture pic;
    pic.shape = CardDelegate::Picture::Shape::Circle;
    pic.loadingFill = QColor(0xEE, 0xEE, 0xEE);
    pic.fallbackFill = QColor(0xE0, 0xE0, 0xE0);
    pic.fallbackIcon = kPerson;
    pic.fallbackIconColor = QColor(0x9E, 0x9E, 0x9E);
    pic.fallbackIconSize = 40;
    // The last argument tells a photo on its way, drawn in the plain loading fill, from one that
    // cannot be had, drawn with the person icon.
    CardDelegate::paintPicture(&p, photo, image, pic, state_ == ImageStore::State::Loading);

    // Name and the staff code under the photo.
    const qreal inner = card.width() - 32;
    // Measured from the card's top, the name starts at 118, the id at 146, the divider lies at 180
    // and the two detail lines run from 188 to 208 and from 216 to 236. A card lower than that
    // lets the last line run over its edge, which ties these numbers to the ratio from ratioFor.
    qreal y = ring.bottom() + 10;
    CardDelegate::paintLine(&p, QRectF(card.left() + 16, y, inner, 24), Rules::textOr(e, QStringLiteral("employee_name"), QStringLiteral("Unknown")),
                            sizedFont(font(), 18, QFont::Bold), Look::dark, Qt::AlignCenter);
    y += 24 + 4;
    CardDelegate::paintLine(&p, QRectF(card.left() + 16, y, inner, 18),
                            QStringLiteral("ID: ") + Rules::textOr(e, QStringLiteral("employee_id"), QStringLiteral("N/A")),
                            sizedFont(font(), 13, QFont::Normal), Look::grey600, Qt::AlignCenter);
    y += 18 + 16;
    p.setPen(QPen(QColor(0xE0, 0xE0, 0xE0), 1));
    p.drawLine(QPointF(card.left() + 16, y), QPointF(card.right() - 16, y));
    y += 4;

    // Two detail lines: the icon, the label, and the value at the right.
    const QFont label = sizedFont(font(), 12, QFont::DemiBold);
    const QList<std::tuple<MaterialIcon, QString, QString>> lines{
        {kWork, QStringLiteral("Position"), Rules::textOr(e, QStringLiteral("position"), QStringLiteral("N/A"))},
        {kEmail, QStringLiteral("Email"), Rules::emailOf(e)}};
    for (const auto &[icon, name, value] : lines) {
        const QRectF line(card.left() + 16, y + 4, inner, 20);
        icon.paint(p, QRectF(line.left(), line.top() + 2.5, 15, 15), QColor(0xBD, 0xBD, 0xBD), 15);
        // The label gets its measured width plus 2, so that rounding does not cut it; the value
        // takes what is left of the line and is the part that gives way when the card is narrow.
        const qreal labelW = QFontMetricsF(label).horizontalAdvance(name) + 2;
        CardDelegate::paintLine(&p, QRectF(line.left() + 21, line.top(), labelW, line.height()), name, label, Look::grey600);
        const qreal valueLeft = line.left() + 21 + labelW + 12;
        CardDelegate::paintLine(&p, QRectF(valueLeft, line.top(), line.right() - valueLeft, line.height()), value, label, Look::dark,
                                Qt::AlignRight | Qt::AlignVCenter);
        y += 28;
    }
}

// Repeats the band and ring positions of paintCard. Only the grey blocks pulse with m_pulse; the
// band and the white ring stay steady.
void EmployeeCardGrid::paintPlaceholder(QPainter &p, const QRectF &card) const
{
    CardDelegate::Look look;
    look.radius = 16;
    const QPainterPath shape = CardDelegate::paintCard(&p, card, look);
    p.save();
    p.setClipPath(shape);
    p.fillRect(QRectF(card.left(), card.top(), card.width(), kBand), Look::skeletonBand);
    p.restore();
    QColor block = Look::skeletonBlock;
    block.setAlphaF(m_pulse);
    const qreal cx = card.center().x();
    const QRectF ring(cx - kPhoto / 2, card.top() + kBand - kPhoto / 2, kPhoto, kPhoto);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(ring);
    p.setBrush(block);
    p.drawEllipse(ring.adjusted(kRing, kRing, -kRing, -kRing));
    auto box = [&](const QRectF &r, qreal radius) {
        QPainterPath path;
        path.addRoundedRect(r, radius, radius);
        p.fillPath(path, block);
    };
    qreal y = ring.bottom() + 10;
    box(QRectF(cx - 65, y, 130, 16), 6);
    y += 16 + 8;
    box(QRectF(cx - 40, y, 80, 11), 6);
    y += 11 + 22;
    p.setPen(QPen(QColor(0xE9, 0xEC, 0xEF), 1));
    p.drawLine(QPointF(card.left() + 16, y), QPointF(card.right() - 16, y));
    // One pass for each detail line of the real card: a short block at the left for the label, a
    // longer one at the right for the value.
    for (int i = 0; i < 2; ++i) {
        y += 6;
        box(QRectF(card.left() + 16, y, 80, 11), 8);
        box(QRectF(card.right() - 16 - 110, y, 110, 11), 8);
        y += 11 + 6;
    }
}

void EmployeeCardGrid::mousePressEvent(QMouseEvent *event)
{
    // Another button than the left one stores -1, which also cancels a press already under way.
    m_pressed = event->button() == Qt::LeftButton ? rowAt(event->position().toPoint()) : -1;
    update();
}

void EmployeeCardGrid::mouseReleaseEvent(QMouseEvent *event)
{
    const int row = rowAt(event->position().toPoint());
    // A tap counts only when press and release fall on the same card, so dragging off a card
    // before letting go cancels it.
    const bool tap = row >= 0 && row == m_pressed && event->button() == Qt::LeftButton;
    // Cleared before the signal goes out, since the page answers it at once by opening the form
    // over the grid.
    m_pressed = -1;
    update();
    if (tap)
        emit employeeTapped(m_employees.at(row));
}

void EmployeeCardGrid::mouseMoveEvent(QMouseEvent *event)
{
    const int row = rowAt(event->position().toPoint());
    // Moves within one card cause no repaint; only crossing into another card or a gap does.
    if (row != m_hover) {
        m_hover = row;
        setCursor(row >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
        update();
    }
}

void EmployeeCardGrid::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    m_hover = -1;
    update();
}

bool EmployeeCardGrid::event(QEvent *event)
{
    // A card's whole texts, for those its lines had to cut.
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const int row = rowAt(help->pos());
        if (row < 0) {
            QToolTip::hideText();
            return true;
        }
        const QJsonObject &e = m_employees.at(row);
        // The card's rectangle goes along so that the tooltip closes when the pointer leaves that
        // card, and the next card can show its own.
        QToolTip::showText(help->globalPos(),
                           QStringLiteral("%1\nID: %2\nPosition: %3\nEmail: %4")
                               .arg(Rules::textOr(e, QStringLiteral("employee_name"), QStringLiteral("Unknown")),
                                    Rules::textOr(e, QStringLiteral("employee_id"), QStringLiteral("N/A")),
                                    Rules::textOr(e, QStringLiteral("position"), QStringLiteral("N/A")), Rules::emailOf(e)),
                           this, cardRect(row).toRect());
        return true;
    }
    return QWidget::event(event);
}

// ---- a row's photo ----

EmployeePhoto::EmployeePhoto(const QString &path, int diameter, QWidget *parent) : QWidget(parent), m_path(path)
{
    setFixedSize(diameter, diameter);
    // The signal is not matched to this photo's path, so every change in the store repaints the
    // widget. With this as the context the connection ends when the row is deleted.
    connect(&ImageStore::instance(), &ImageStore::changed, this, [this] { update(); });
}

void EmployeePhoto::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QImage image;
    EmployeePhotos::stateOf(m_path, &image);
    CardDelegate::Picture pic;
    pic.shape = CardDelegate::Picture::Shape::Circle;
    pic.fallbackFill = QColor(0xEE, 0xEE, 0xEE);
    // Both fills are the same and no icon is set, so a missing photo looks like one still loading:
    // a plain grey circle.
    pic.loadingFill = pic.fallbackFill;
    CardDelegate::paintPicture(&p, QRectF(rect()), image, pic, image.isNull());
}

// ---- the page ----

EmployeeAttendancePage::EmployeeAttendancePage(QWidget *parent)
    : QWidget(parent)
    , m_calls(this, EmployeeAttendanceCalls::employees().texts)
{
    setObjectName(QStringLiteral("EmployeeAttendance"));
    m_frame = FormPageFrame::fill(this, QStringLiteral("Employee Attendance"), kEventAvailable);
    Tokens::Accent accent = Tokens::Records::blue;
    accent.strong = Look::primary;
    accent.bright = Look::secondary;
    accent.main = Look::primary;
    m_frame->setAccent(accent);
    // The icon and the title together in the middle of the bar, on one line.
    m_frame->header()->setTitleCentred();
    m_frame->header()->setTitleElided();
    connect(m_frame, &FormPageFrame::backRequested, this,
            [this] { RecordSession::leave(this, RecordLeave::pop(), BusinessKind::Gym); });
    connect(m_frame, &FormPageFrame::firstShown, this, [this] {
        // Guards the first load: should the signal come again, the day and the employees already
        // shown are not loaded anew.
        if (!m_started) {
            m_started = true;
            start();
        }
    });
    m_calls.setErrorPresenter([this](const QString &message) { sayOn(this, message, true); });
    // Holding or releasing a button changes what m_calls.holds answers, so the two places that ask
    // it are refreshed.
    m_calls.setBusyHandler([this] {
        refreshForm();
        refreshPanel();
    });

    m_body = new QWidget;
    // The body's size can change apart from the page's own resize event, which may come before the
    // frame has laid the body out; the filter catches the body's resize itself.
    m_body->installEventFilter(this);

    // The content: one centred column that scrolls as a whole.
    ScrollingColumn sc = ScrollingColumn::make(Rules::kMaxColumnWidth, {16, 16, 16, 16}, 0);
    m_scroll = sc.scroll;
    // The column and the layers lie on top of each other, which no layout of the body does for
    // them: layOut gives each the body's whole area.
    m_scroll->setParent(m_body);
    Theme::setStyleRole(m_scroll->widget(), QStringLiteral("empAttPage"));
    m_column = sc.column;
    m_columnLayout = sc.layout;

    m_failed = new QWidget(m_column);
    {
        auto *v = new QVBoxLayout(m_failed);
        v->setContentsMargins(0, 60, 0, 60);
        v->setSpacing(12);
        m_failedMessage = wrapped(QString(), Tokens::Type::body, Look::accent, m_failed, Qt::AlignCenter);
        m_failedMessage->setObjectName(QStringLiteral("loadFailure"));
        m_retry = filledButton(QStringLiteral("Retry"), MaterialIcon(0xe5d5), Look::primary, Look::blueHover, m_failed);
        m_retry->setObjectName(QStringLiteral("retryLoad"));
        v->addWidget(m_failedMessage);
        v->addWidget(m_retry, 0, Qt::AlignHCenter);
    }
    m_viewCheckedIn = filledButton(QStringLiteral("View Checked-In Employees"), kAttendancePeople, Look::green, Look::greenHover, m_column);
    m_viewCheckedIn->setObjectName(QStringLiteral("viewCheckedIn"));
    m_viewCheckedIn->setMinimumHeight(52);
    m_dayState = new AttendanceState(m_column);
    m_grid = new EmployeeCardGrid(m_column);
    // Blank room that lengthens the scrolled column while an employee is chosen; refresh shows and
    // hides it.
    m_gridSpace = new QWidget(m_column);
    m_gridSpace->setFixedHeight(350);
    m_noEmployees = new QWidget(m_column);
    m_noEmployees->setObjectName(QStringLiteral("noEmployees"));
    {
        auto *v = new QVBoxLayout(m_noEmployees);
        v->setContentsMargins(0, 60, 0, 60);
        v->setSpacing(12);
        auto *circle = new IconDisc(kWarning, QColor(0xE0, 0xE0, 0xE0), QColor(0x9E, 0x9E, 0x9E), 96, 48, m_noEmployees);
        circle->setObjectName(QStringLiteral("noEmployeesIcon"));
        v->addWidget(circle, 0, Qt::AlignHCenter);
        v->addWidget(wrapped(QStringLiteral("No employees found"), Tokens::Type::titleSmall, Look::dark, m_noEmployees, Qt::AlignCenter));
        v->addWidget(wrapped(QStringLiteral("No employee records associated with your account."), Tokens::Type::bodySmall,
                             Look::grey600, m_noEmployees, Qt::AlignCenter));
    }
    m_columnLayout->addWidget(m_failed);
    m_columnLayout->addWidget(m_viewCheckedIn);
    // The gap under the button goes with it (the placeholders stand at the top).
    m_buttonGap = new QWidget(m_column);
    m_buttonGap->setFixedHeight(16);
    m_columnLayout->addWidget(m_buttonGap);
    m_columnLayout->addWidget(m_dayState);
    m_columnLayout->addWidget(m_grid);
    m_columnLayout->addWidget(m_gridSpace);
    m_columnLayout->addWidget(m_noEmployees);
    m_columnLayout->addStretch(1);

    // The layers, bottom to top: progress, form, checked-in panel.
    m_progressLayer = buildProgress();
    // Alpha 0, since centredOn puts the dimming of 77 on the holder within.
    m_formLayer = new DimLayer(0, m_body);
    m_formLayer->setObjectName(QStringLiteral("formLayer"));
    m_form = buildForm();
    m_formScroll = centredOn(m_formLayer, m_form, 77);
    m_panelLayer = new DimLayer(0, m_body);
    m_panelLayer->setObjectName(QStringLiteral("checkedInLayer"));
    m_panel = buildPanel();
    m_panelScroll = centredOn(m_panelLayer, m_panel, 77);
    m_frame->setBody(m_body);

    connect(m_grid, &EmployeeCardGrid::employeeTapped, this, [this](const QJsonObject &r) { openForm(r); });
    connect(m_retry, &QPushButton::clicked, this, [this] { loadEmployees(); });
    // One state stands on the page and one in the form, and both speak of the same day, so either
    // Retry reads that day again.
    for (AttendanceState *state : {m_dayState, m_formDayState})
        connect(state, &AttendanceState::retryRequested, this, [this] { checkStatuses(); });
    connect(m_viewCheckedIn, &QPushButton::clicked, this, [this] { loadCheckedIn(); });
    refresh();
}

QWidget *EmployeeAttendancePage::buildProgress()
{
    auto *layer = new DimLayer(38, m_body);
    layer->setObjectName(QStringLiteral("progressLayer"));
    // The card stands apart from its layer, centred on the whole body; both
    // lie under an open form or panel, which stay usable (taps go through it).
    auto *card = new QWidget(m_body);
    card->setObjectName(QStringLiteral("progressCard"));
    card->setAttribute(Qt::WA_TransparentForMouseEvents);
    card->hide();
    m_progressCard = card;
    Theme::setStyleRole(card, QStringLiteral("empAttProgressCard"));
    auto *v = new QVBoxLayout(card);
    v->setContentsMargins(28, 24, 28, 24);
    v->setSpacing(14);
    v->addWidget(new Spinner(32, card), 0, Qt::AlignHCenter);
    // One line, as wide as the longest of the actions' texts: the card is
    // sized before the text changes, and a wrapped or narrower label lost
    // part of it.
    m_progressText = new QLabel(m_actionMessage, card);
    m_progressText->setAlignment(Qt::AlignCenter);
    Theme::setText(m_progressText, Tokens::Type::bodySmall, Look::dark);
    // These are the texts that the actions pass to setActionLoading. A longer one added there
    // belongs in this list too, or the card may be too narrow for it.
    int widest = 0;
    for (const QString &t : {m_actionMessage, QStringLiteral("Marking attendance..."), QStringLiteral("Checking out..."),
                             QStringLiteral("Loading checked-in employees...")})
        widest = qMax(widest, m_progressText->fontMetrics().horizontalAdvance(t));
    m_progressText->setMinimumWidth(widest + 4);
    m_progressText->setObjectName(QStringLiteral("progressText"));
    v->addWidget(m_progressText);
    return layer;
}

// Only builds the widgets; what they show for the chosen employee is filled in by refreshForm,
// which runs on each change. The card has no parent here and gets one in centredOn.
QWidget *EmployeeAttendancePage::buildForm()
{
    auto *card = new QWidget;
    card->setObjectName(QStringLiteral("attendanceForm"));
    Theme::setStyleRole(card, QStringLiteral("empAttCard"));
    auto *v = new QVBoxLayout(card);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto *head = new QWidget(card);
    Theme::setStyleRole(head, QStringLiteral("empAttFormHead"));
    auto *h = new QHBoxLayout(head);
    h->setContentsMargins(20, 12, 12, 12);
    auto *title = new QLabel(QStringLiteral("Mark Attendance"), head);
    Theme::setText(title, Tokens::Type::titleSmall, Qt::white);
    m_formClose = closeButton(head);
    m_formClose->setObjectName(QStringLiteral("closeForm"));
    h->addWidget(title, 1);
    h->addWidget(m_formClose);
    v->addWidget(head);

    auto *content = new QWidget(card);
    auto *c = new QVBoxLayout(content);
    c->setContentsMargins(20, 20, 20, 20);
    c->setSpacing(20);
    m_formEmployee = wrapped(QString(), Tokens::Type::bodyLarge, Look::dark, content, Qt::AlignCenter);
    m_formEmployee->setObjectName(QStringLiteral("formEmployee"));
    c->addWidget(m_formEmployee);

    m_dateField = new PickerField(FormField::Kind::Date, QStringLiteral("date"), QStringLiteral("Date"), content);
    m_dateField->setRange(QDate(2000, 1, 1), QDate(2100, 1, 1));
    m_dateField->setOpensOnToday(true);
    c->addWidget(m_dateField);
    // Another day than today: the time recorded is the one set here.
    m_timeField = new PickerField(FormField::Kind::Time, QStringLiteral("time"), QStringLiteral("Check-in time"), content);
    c->addWidget(m_timeField);

    auto *statusBox = new QWidget(content);
    auto *s = new QVBoxLayout(statusBox);
    s->setContentsMargins(0, 0, 0, 0);
    s->setSpacing(8);
    auto *heading = new QLabel(QStringLiteral("Status"), statusBox);
    heading->setObjectName(QStringLiteral("statusHeading"));
    // The same heading as the date's and the time's above it.
    Theme::setText(heading, Tokens::Forms::fieldLabel, Tokens::Forms::label);
    s->addWidget(heading);
    for (const QString &status : dayStatuses()) {
        auto *option = new QRadioButton(Rules::capitalizeFirst(status), statusBox);
        // refreshForm and statusOption find an option by this name, so the prefix has to be the
        // same in all three places.
        option->setObjectName(QStringLiteral("status_") + status);
        Theme::setStyleRole(option, QStringLiteral("empAttOption"));
        option->setCursor(Qt::PointingHandCursor);
        m_options.append(option);
        s->addWidget(option);
        // clicked comes from the user's press and not from setChecked, so refreshForm can set the
        // options without coming back here.
        connect(option, &QRadioButton::clicked, this, [this, status] {
            m_status = status;
            refreshForm();
        });
    }
    c->addWidget(statusBox);

    // The day's entries as they load, or their failure with Retry, where
    // the person is looking while the form is open.
    m_formDayState = new AttendanceState(content);
    m_formDayState->setObjectName(QStringLiteral("formDayState"));
    c->addWidget(m_formDayState);

    auto *actions = new QWidget(content);
    auto *a = new QVBoxLayout(actions);
    a->setContentsMargins(0, 0, 0, 0);
    a->setSpacing(12);
    m_checkIn = filledButton(QStringLiteral("Check In"), kLogin, Look::primary, Look::blueHover, actions);
    m_checkIn->setObjectName(QStringLiteral("checkIn"));
    m_checkOut = filledButton(QStringLiteral("Check Out"), kLogout, Look::accent, Look::redHover, actions);
    m_checkOut->setObjectName(QStringLiteral("checkOut"));
    a->addWidget(m_checkIn);
    a->addWidget(m_checkOut);
    c->addWidget(actions);
    v->addWidget(content);

    connect(m_formClose, &QToolButton::clicked, this, [this] { closeForm(); });
    connect(m_dateField, &PickerField::edited, this, [this](const QString &value) {
        // A text that is no date in this pattern gives an invalid QDate, which chooseDate ignores.
        chooseDate(QDate::fromString(value, QStringLiteral("yyyy-MM-dd")));
    });
    connect(m_timeField, &PickerField::edited, this, [this] { m_timeField->setError(QString()); });
    connect(m_checkIn, &QPushButton::clicked, this, [this] { checkIn(); });
    connect(m_checkOut, &QPushButton::clicked, this, [this] {
        // The id is handed over as a copy, so the check-out keeps its employee even if the form is
        // closed while the call runs.
        if (m_selected)
            checkOut(Rules::idOf(*m_selected), false);
    });
    return card;
}

QWidget *EmployeeAttendancePage::buildPanel()
{
    auto *card = new QWidget;
    card->setObjectName(QStringLiteral("checkedInPanel"));
    Theme::setStyleRole(card, QStringLiteral("empAttPanelCard"));
    auto *v = new QVBoxLayout(card);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto *head = new QWidget(card);
    Theme::setStyleRole(head, QStringLiteral("empAttPanelHead"));
    auto *h = new QHBoxLayout(head);
    h->setContentsMargins(20, 12, 12, 12);
    auto *title = wrapped(QStringLiteral("Employees Checked In"), Tokens::Type::titleSmall, Qt::white, head,
                          Qt::AlignLeft | Qt::AlignVCenter);
    m_panelClose = closeButton(head);
    m_panelClose->setObjectName(QStringLiteral("closePanel"));
    h->addWidget(title, 1);
    h->addWidget(m_panelClose);
    v->addWidget(head);

    auto *content = new QWidget(card);
    auto *c = new QVBoxLayout(content);
    c->setContentsMargins(16, 16, 16, 16);
    c->setSpacing(0);
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    m_panelDate = new TextField(FormField::Kind::Text, QStringLiteral("date"), QStringLiteral("Date"), content);
    // The list shows the page's own day, set by refreshPanel; Search only loads that same day
    // again.
    m_panelDate->setReadOnly(true);
    m_search = filledButton(QStringLiteral("Search"), kSearch, Look::primary, Look::blueHover, content);
    m_search->setObjectName(QStringLiteral("searchCheckedIn"));
    row->addWidget(m_panelDate, 1);
    row->addWidget(m_search, 0, Qt::AlignBottom);
    c->addLayout(row);
    c->addSpacing(16);

    m_panelEmptyBox = new QWidget(content);
    auto *e = new QVBoxLayout(m_panelEmptyBox);
    e->setContentsMargins(0, 8, 0, 8);
    auto *icon = new QLabel(m_panelEmptyBox);
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(Icons::pixmap(kInfo, QColor(0x9E, 0x9E, 0x9E), 40, devicePixelRatioF()));
    m_panelEmpty = wrapped(QStringLiteral("No employees checked in for this date."), Tokens::Type::bodySmall, Look::grey600,
                           m_panelEmptyBox, Qt::AlignCenter);
    e->addWidget(icon);
    e->addWidget(m_panelEmpty);
    c->addWidget(m_panelEmptyBox);

    m_rowsScroll = new QScrollArea(content);
    m_rowsScroll->setFrameShape(QFrame::NoFrame);
    m_rowsScroll->setWidgetResizable(true);
    m_rowsScroll->setFixedHeight(400);
    m_rowsScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_rows = new QWidget;
    m_rows->setObjectName(QStringLiteral("checkedInRows"));
    m_rowsLayout = new QVBoxLayout(m_rows);
    m_rowsLayout->setContentsMargins(0, 0, 4, 0);
    m_rowsLayout->setSpacing(8);
    // This stretch must stay the last item: it keeps a few rows together at the top, and
    // loadCheckedIn inserts each row just before it.
    m_rowsLayout->addStretch(1);
    m_rowsScroll->setWidget(m_rows);
    c->addWidget(m_rowsScroll);
    v->addWidget(content);

    connect(m_panelClose, &QToolButton::clicked, this, [this] {
        // Closing only hides the panel. Its rows stay until the next successful load replaces
        // them.
        m_showCheckedIn = false;
        refresh();
    });
    connect(m_search, &QPushButton::clicked, this, [this] { loadCheckedIn(); });
    return card;
}

// Null for a word that is none of the four statuses.
QRadioButton *EmployeeAttendancePage::statusOption(const QString &status) const
{
    for (QRadioButton *o : m_options)
        if (o->objectName() == QStringLiteral("status_") + status)
            return o;
    return nullptr;
}

// Null when the employee has no row or the row already has a check-out time, for which no button
// is made.
QToolButton *EmployeeAttendancePage::rowCheckOut(const QString &id) const
{
    return m_rows->findChild<QToolButton *>(QStringLiteral("checkOut_") + id);
}

// Exists only in rows still to be checked out and loaded for another day than today; otherwise
// null, which chosenCheckOut accepts and answers with no time.
PickerField *EmployeeAttendancePage::rowCheckOutTime(const QString &id) const
{
    return m_rows->findChild<PickerField *>(QStringLiteral("checkOutTime_") + id);
}

QList<QWidget *> EmployeeAttendancePage::panelRows() const
{
    QList<QWidget *> rows;
    // Only direct children are looked at, so the labels and buttons inside a row do not count. The
    // result is a list of its own, which lets loadCheckedIn delete the rows while walking through
    // it.
    for (QWidget *w : m_rows->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (w->objectName().startsWith(QLatin1String("checkedInRow_")))
            rows.append(w);
    return rows;
}

int EmployeeAttendancePage::sideMargin() const
{
    return Rules::sideMarginFor(m_body->width());
}

bool EmployeeAttendancePage::isToday(const QDate &date) const
{
    // Asked afresh each time: on a page left open past midnight the chosen day stops being today,
    // and its actions then need a time set by hand.
    return date == Clock::now().toLocalTime().date();
}

void EmployeeAttendancePage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOut();
}

bool EmployeeAttendancePage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_body && event->type() == QEvent::Resize)
        layOut();
    return QWidget::eventFilter(watched, event);
}

// Can run more than once for a single change of the window, from the page's resize and from the
// body's, so it only sets values that follow from the present width.
void EmployeeAttendancePage::layOut()
{
    const QRect area = m_body->rect();
    const int w = area.width();
    // The width's rules first, so the column is laid out once with them.
    const int side = Rules::sideMarginFor(w);
    m_scroll->widget()->layout()->setContentsMargins(side, 16, side, 16);
    m_grid->setPageWidth(w);
    m_form->setFixedWidth(Rules::formWidthFor(w));
    m_panel->setFixedWidth(Rules::panelWidthFor(w));
    m_columnLayout->invalidate();
    for (QWidget *layer : {static_cast<QWidget *>(m_scroll), m_progressLayer, m_formLayer, m_panelLayer})
        layer->setGeometry(area);
    placeProgressCard();
}

void EmployeeAttendancePage::placeProgressCard()
{
    const QSize size = m_progressCard->sizeHint();
    // The card is in no layout, so its place is worked out from its size: 240 by 120 around a
    // centre at (400, 300) puts its corner at (280, 240).
    m_progressCard->setGeometry(QRect(m_body->rect().center() - QPoint(size.width() / 2, size.height() / 2), size));
}

// Works out the whole page from its fields, so a method changes the fields first and calls this
// after. Of the column's states just one shows: placeholders while loading, the failure when
// nothing was loaded, the cards, or the note that there are no employees.
void EmployeeAttendancePage::refresh()
{
    const bool failed = !m_loading && !m_loaded;
    const bool any = m_loaded && !m_employees.isEmpty();
    m_failed->setVisible(failed);
    m_viewCheckedIn->setVisible(!m_loading && any);
    m_buttonGap->setVisible(!m_loading && any);
    m_grid->setPlaceholders(m_loading);
    m_grid->setVisible(m_loading || any);
    m_noEmployees->setVisible(!m_loading && m_loaded && m_employees.isEmpty());
    // The line about the day belongs under real cards; with placeholders or no employees it has
    // nothing to speak of.
    if (m_loading || !any)
        m_dayState->clear();
    m_gridSpace->setVisible(!m_loading && any && m_selected.has_value());
    m_grid->setSelectedId(m_selected ? Rules::idOf(*m_selected) : QString());
    m_progressLayer->setVisible(m_actionLoading);
    m_progressText->setText(m_actionMessage);
    m_formLayer->setVisible(m_selected.has_value());
    m_panelLayer->setVisible(m_showCheckedIn);
    m_progressCard->setVisible(m_actionLoading);
    placeProgressCard();
    // Showing a widget does not change its place in the stack, so the order is set anew here: the
    // progress and its card first, then the form, then the panel on top.
    m_progressLayer->raise();
    m_progressCard->raise();
    m_formLayer->raise();
    m_panelLayer->raise();
    refreshForm();
    refreshPanel();
}

// Also serves the page's button for the checked-in list, which is why that line comes before the
// return for "nobody chosen".
void EmployeeAttendancePage::refreshForm()
{
    const bool busy = m_actionLoading;
    m_viewCheckedIn->setEnabled(!busy && !m_calls.holds(m_viewCheckedIn));
    if (!m_selected)
        return;
    const QString id = Rules::idOf(*m_selected);
    m_formEmployee->setText(QStringLiteral("Employee: ") + Rules::textOr(*m_selected, QStringLiteral("employee_name"), QString()));
    m_dateField->setValue(isoOf(m_date));
    // Stays empty both when the day is unknown and when the employee has no entry; known below
    // tells the two apart, and while it is false the buttons are disabled.
    std::optional<Rules::DayEntry> entry;
    if (m_entries && m_entries->contains(id))
        entry = m_entries->value(id);
    const Rules::Action action = Rules::actionFor(entry);
    // The options follow m_status, not the other way round, so a status kept from the employee
    // before shows as chosen.
    for (QRadioButton *o : m_options)
        o->setChecked(o->objectName() == QStringLiteral("status_") + m_status);
    m_checkIn->setVisible(action == Rules::Action::CheckIn);
    m_checkOut->setVisible(action == Rules::Action::CheckOut);
    m_checkIn->setText(Rules::checkInLabel(m_status));
    // Nothing is offered until the day's entries are known.
    const bool known = m_entries.has_value();
    m_checkIn->setEnabled(known && !busy && !m_calls.holds(m_checkIn));
    m_checkOut->setEnabled(known && !busy && !m_calls.holds(m_checkOut));
    // Another day than today: a check-in as present and a check-out take the
    // time set here, each its own (the check-out's starts empty).
    const bool timed = action == Rules::Action::CheckOut || m_status == QLatin1String("present");
    // m_timeFor remembers which action the time was meant for. When it is still empty, a time
    // typed while the entries loaded is kept. When it changes, say from check-in to check-out
    // after 09:00 was used, the field is emptied so that 09:00 is not sent as the check-out.
    if (known && m_timeFor != action) {
        if (m_timeFor)
            m_timeField->setValue(QString());
        m_timeField->setError(QString());
        m_timeFor = action;
    }
    m_timeField->setVisible(!isToday(m_date) && timed);
    m_timeField->setLabel(action == Rules::Action::CheckOut ? QStringLiteral("Check-out time") : QStringLiteral("Check-in time"));
}

void EmployeeAttendancePage::refreshPanel()
{
    const bool busy = m_actionLoading;
    // Disabled both while any action runs and while a call holds this very button.
    m_search->setEnabled(!busy && !m_calls.holds(m_search));
    m_panelDate->setValue(isoOf(m_date));
    m_panelEmptyBox->setVisible(m_checkedIn.isEmpty());
    m_rowsScroll->setVisible(!m_checkedIn.isEmpty());
    for (QToolButton *b : m_rows->findChildren<QToolButton *>())
        b->setEnabled(!busy);
}

void EmployeeAttendancePage::openForm(const QJsonObject &record)
{
    m_selected = record;
    // Form and panel are not open together: the form closes the panel here, and loadCheckedIn
    // drops the chosen employee when it opens the panel.
    m_showCheckedIn = false;
    m_timeField->setValue(QString());
    m_timeField->setError(QString());
    // Forgets whose action the time belonged to, so refreshForm starts afresh for this employee.
    // The day and the status are kept from the one before.
    m_timeFor.reset();
    refresh();
}

void EmployeeAttendancePage::closeForm()
{
    m_selected.reset();
    refresh();
}

void EmployeeAttendancePage::chooseDate(const QDate &date)
{
    // The second test ends the matter when the date chosen is the one already shown, so its
    // entries are neither thrown away nor loaded again.
    if (!date.isValid() || date == m_date)
        return;
    // Set before checkStatuses starts, which copies the day at its beginning. A status call still
    // running for the day before finds the date changed and leaves its answer unused.
    m_date = date;
    // What was shown was another day's: nothing of it stays.
    m_entries.reset();
    m_grid->setEntries(std::nullopt);
    m_timeField->setValue(QString());
    m_timeField->setError(QString());
    m_timeFor.reset();
    refresh();
    checkStatuses();
}

void EmployeeAttendancePage::setActionLoading(bool on, const QString &message)
{
    m_actionLoading = on;
    // An empty message keeps the last one, so switching off does not blank the text.
    if (!message.isEmpty())
        m_actionMessage = message;
    refresh();
}

// Gives the clock's time for today and for statuses that take no chosen time. For another day the
// field decides: 09:05 becomes 09:05:00, and an empty or unreadable field shows its error and
// gives no value, on which checkIn stops.
std::optional<QString> EmployeeAttendancePage::checkInTime(bool chosenTimeApplies)
{
    if (isToday(m_date) || !chosenTimeApplies)
        return clockTime();
    const auto chosen = QTime::fromString(m_timeField->value(), QStringLiteral("HH:mm"));
    if (!chosen.isValid()) {
        m_timeField->setError(QStringLiteral("Set the time for %1.").arg(isoOf(m_date)));
        return std::nullopt;
    }
    return chosen.toString(QStringLiteral("HH:mm:ss"));
}

// The parameters are taken by value because the coroutine can wait on a dialog, by which time a
// caller's references may be gone. The field is a guarded pointer, since loading the list again
// deletes its rows.
QCoro::Task<std::optional<QString>> EmployeeAttendancePage::chosenCheckOut(QPointer<PickerField> field, QString checkIn)
{
    QPointer<EmployeeAttendancePage> self(this);
    if (!field)
        co_return std::nullopt;
    const auto out = field->heldTime();
    if (!out) {
        field->setError(QStringLiteral("Set the check-out time for %1.").arg(isoOf(m_date)));
        co_return std::nullopt;
    }
    // With a check-in at 22:00, a check-out at 22:00 is refused, one at 06:00 asks whether a night
    // shift is meant, and one at 23:30 passes straight on. When the order cannot be told, the time
    // passes too.
    switch (Rules::checkOutOrder(checkIn, *out)) {
    case Rules::CheckOutOrder::Same:
        field->setError(QStringLiteral("That is the check-in time (%1): set the time the employee left.")
                            .arg(Rules::panelTime(checkIn)));
        co_return std::nullopt;
    case Rules::CheckOutOrder::Earlier: {
        // Before the check-in counts as the next morning: asked, never assumed.
        auto *text = wrapped(QStringLiteral("%1 is before the check-in at %2, so it counts as the next morning (a night "
                                            "shift). Check out at %1?")
                                 .arg(Rules::panelTime(out->toString(QStringLiteral("HH:mm"))), Rules::panelTime(checkIn)),
                             Tokens::Type::bodySmall, Look::dark, nullptr);
        auto *cancel = filledButton(QStringLiteral("Cancel"), kClose, Look::grey600, Look::dark, nullptr);
        cancel->setObjectName(QStringLiteral("nightShiftCancel"));
        auto *confirm = filledButton(QStringLiteral("Check Out"), kLogout, Look::accent, Look::redHover, nullptr);
        confirm->setObjectName(QStringLiteral("nightShiftConfirm"));
        // The button is its own context here, so the connection lasts no longer than the button
        // that is captured.
        connect(cancel, &QPushButton::clicked, cancel, [cancel] { closeGlassDialog(cancel, false); });
        connect(confirm, &QPushButton::clicked, confirm, [confirm] { closeGlassDialog(confirm, true); });
        GlassDialog *dialog = openGlassDialog(this, QStringLiteral("Night Shift?"), text, {cancel, confirm});
        const std::optional<bool> answer = co_await awaitGlassDialog<bool>(dialog);
        // self is tested first because the page may be gone after the wait. A dialog closed
        // without an answer counts as a no.
        if (!self || !answer.value_or(false))
            co_return std::nullopt;
        break;
    }
    case Rules::CheckOutOrder::Later:
    case Rules::CheckOutOrder::Unknown:
        break;
    }
    co_return out->toString(QStringLiteral("HH:mm:ss"));
}

QCoro::Task<bool> EmployeeAttendancePage::askToReplace(QJsonObject employee, Rules::DayEntry entry, QString status)
{
    const QString name = Rules::textOr(employee, QStringLiteral("employee_name"), QStringLiteral("This employee"));
    const QString times = AttendanceRules::storedTimes(entry.checkInTime, entry.checkOutTime);
    // The arguments go into one arg call, which fills all places in a single pass; a percent sign
    // and digit in a name is therefore not taken for a place. Without readable times the sentence
    // names them only in general.
    const QString held = times.isEmpty() ? QStringLiteral("%1 is marked present on %2, with check-in and check-out times "
                                                          "stored for the day.")
                                               .arg(name, isoOf(m_date))
                                         : QStringLiteral("%1 checked %2 on %3.").arg(name, times, isoOf(m_date));
    const QString press = status == QLatin1String("present")
                              ? QStringLiteral("Checking in again")
                              : QStringLiteral("Marking %1").arg(Rules::capitalizeFirst(status));
    // Two times are recognised by the " and " between them, which ties this test to the wording of
    // storedTimes. One time gives "replaces this time, and the hours worked with it", two give
    // "these times" and "them", and none gives "them" in both places.
    const bool one = !times.isEmpty() && !times.contains(QLatin1String(" and "));
    const QString text = QStringLiteral("%1 %2 replaces %3, and the hours worked with %4.")
                             .arg(held, press, times.isEmpty() ? QStringLiteral("them") : one ? QStringLiteral("this time") : QStringLiteral("these times"),
                                  one ? QStringLiteral("it") : QStringLiteral("them"));
    auto *keep = filledButton(QStringLiteral("Keep"), kClose, Look::grey600, Look::dark, nullptr);
    auto *replace = filledButton(QStringLiteral("Replace"), kLogin, Look::accent, Look::redHover, nullptr);
    co_return co_await AttendanceReplace::ask(this, text, keep, replace);
}

// Looks at the day's entries first and then at the loaded list, which may know a check-in that the
// entries lack. Empty when neither has one; chosenCheckOut then compares against an empty time.
QString EmployeeAttendancePage::checkInOf(const QString &employeeId) const
{
    if (m_entries && m_entries->contains(employeeId) && !m_entries->value(employeeId).checkInTime.isEmpty())
        return m_entries->value(employeeId).checkInTime;
    for (const QJsonObject &row : m_checkedIn)
        if (Rules::idOf(row) == employeeId)
            return JsonRead::text(row, QStringLiteral("check_in_time"));
    return {};
}

void EmployeeAttendancePage::showDayLoading(const QString &text)
{
    m_dayState->loading(text);
    m_formDayState->loading(text);
}

void EmployeeAttendancePage::showDayFailure(const QString &text)
{
    m_dayState->failed(text);
    m_formDayState->failed(text);
}

void EmployeeAttendancePage::dayFailed(const QString &words)
{
    // The day's marks shown again stay (the message says why); with none
    // of this day shown, its failure stands alone, no other day's marks.
    const ListFailure::Outcome out = ListFailure::decide(this, words, m_entries.has_value());
    if (out.keepRows) {
        // The old marks stay, so only the line saying that the day is loading has to go.
        clearDayState();
        return;
    }
    m_entries.reset();
    m_grid->setEntries(std::nullopt);
    showDayFailure(out.errorView);
    refresh();
}

void EmployeeAttendancePage::clearDayState()
{
    m_dayState->clear();
    m_formDayState->clear();
}

QCoro::Task<> EmployeeAttendancePage::start()
{
    QPointer<EmployeeAttendancePage> self(this);
    // The day is set before anything else, since the form, the panel and the calls all read it.
    m_date = Clock::now().toLocalTime().date();
    m_loading = true;
    refresh();
    // The placeholders already show during this wait. Without a session the load is not begun.
    const auto me = co_await RecordSession::orLoseSession(this, QStringLiteral("User session expired. Please login again."));
    if (!self || !me)
        co_return;
    co_await loadEmployees();
}

QCoro::Task<> EmployeeAttendancePage::loadEmployees()
{
    QPointer<EmployeeAttendancePage> self(this);
    const auto me = RecordSession::current();
    if (!me)
        co_return;
    m_loading = true;
    refresh();
    CallOptions options;
    options.slot = QStringLiteral("employees");
    // The failure is handled below through ListFailure, which chooses between a message and the
    // failure view, so the call itself is not to report it too.
    options.showErrors = false;
    options.texts = EmployeeAttendanceCalls::employees().texts;
    CallInput input{{QStringLiteral("user_id"), me->userId}, {QStringLiteral("user_email"), me->email}};
    // A copy, because the shape in employees() is a shared constant; only this copy is told which
    // list to read.
    const CallShape employees = CallShape(EmployeeAttendanceCalls::employees().shape).readingLists({QStringLiteral("employees")});
    const CallOutcome<QJsonObject> outcome = co_await m_calls.run(employees, input, options);
    if (!self || outcome.dropped)
        co_return;
    // Stays empty in two cases: the call failed, or it succeeded without a readable list. The
    // words below differ for the two.
    std::optional<RecordList> rows;
    if (outcome)
        rows = outcome.list(QStringLiteral("employees"));
    if (!rows) {
        // A failed load says so, with Retry: it is not an account without employees.
        // Employees shown before stay, and the message says why.
        m_loading = false;
        const QString words = outcome ? ApiErrors::unreadableAfter(QStringLiteral("Error loading employees: "), QStringLiteral("no employee list"), outcome.failure.status)
                                      : ListFailure::words(outcome.failure);
        const ListFailure::Outcome out = ListFailure::decide(this, words, m_loaded && !m_employees.isEmpty());
        if (!out.keepRows) {
            // Clearing this is what makes refresh show the failure view with its Retry. When
            // earlier employees are kept it stays set, and so do they.
            m_loaded = false;
            m_failedMessage->setText(out.errorView);
        }
        refresh();
        co_return;
    }
    m_employees = *rows;
    m_loaded = true;
    m_grid->setEmployees(m_employees);
    // Waited for while m_loading is still true, so the placeholders give way to cards whose badges
    // are already known. Should the day's entries fail to load, the cards still appear, without
    // badges.
    co_await checkStatuses();
    if (!self)
        co_return;
    m_loading = false;
    refresh();
}

QCoro::Task<> EmployeeAttendancePage::checkStatuses()
{
    QPointer<EmployeeAttendancePage> self(this);
    const auto me = RecordSession::current();
    if (m_employees.isEmpty() || !me)
        co_return;
    // Kept for the whole run, because the user can choose another day while the batches are on
    // their way.
    const QDate date = m_date;
    QStringList ids;
    for (const QJsonObject &e : m_employees)
        ids.append(Rules::idOf(e));
    // During the first load the placeholders already say that something is coming.
    if (!m_loading)
        showDayLoading(QStringLiteral("Loading attendance for %1...").arg(isoOf(date)));
    CallOptions options;
    options.slot = QStringLiteral("statuses");
    options.showErrors = false;
    options.texts = EmployeeAttendanceCalls::statuses().texts;
    // The employees' ids go in batches the back end takes, all at once.
    const auto input = [&](const QStringList &batch) {
        return CallInput{{QStringLiteral("employee_ids"), EmployeeAttendanceCalls::idsText(batch)},
                         {QStringLiteral("date"), isoOf(date)},
                         {QStringLiteral("user_id"), me->userId},
                         {QStringLiteral("user_email"), me->email}};
    };
    const QList<CallOutcome<QJsonObject>> outcomes =
        co_await m_calls.runInBatches(EmployeeAttendanceCalls::statuses().shape, ids, input, options);
    // An answer for a day no longer chosen must not be shown under the new one, and a single
    // dropped batch leaves the day incomplete; in both cases nothing is changed.
    if (!self || date != m_date || std::any_of(outcomes.cbegin(), outcomes.cend(), [](const auto &o) { return o.dropped; }))
        co_return;
    // Gathered apart and handed over only when all batches have been read. If the second of three
    // fails, the marks of the first are not shown alone, which would make the other employees look
    // unmarked.
    QHash<QString, Rules::DayEntry> entries;
    for (const CallOutcome<QJsonObject> &outcome : outcomes) {
        if (!outcome) {
            dayFailed(ListFailure::words(outcome.failure));
            co_return;
        }
        const QJsonValue map = outcome.value->value(QStringLiteral("attendance_status"));
        if (map.isObject()) {
            const QJsonObject o = map.toObject();
            for (auto it = o.begin(); it != o.end(); ++it)
                entries.insert(it.key(), Rules::entryOf(it.value()));
        } else if (!JsonRead::isMissing(map) && !(map.isArray() && map.toArray().isEmpty())) {
            // A missing map or an empty list is a day without marks; anything else cannot be read.
            dayFailed(ApiErrors::unreadableAfter(QStringLiteral("Error loading attendance for %1: ").arg(isoOf(date)),
                                                 QStringLiteral("attendance_status is no map"), outcome.failure.status));
            co_return;
        }
    }
    m_entries = entries;
    m_grid->setEntries(m_entries);
    clearDayState();
    // The form is enough: setEntries has already asked the grid to repaint, and the buttons in the
    // form wait for the entries.
    refreshForm();
}

QCoro::Task<> EmployeeAttendancePage::checkIn()
{
    QPointer<EmployeeAttendancePage> self(this);
    if (!m_selected || m_actionLoading)
        co_return;
    // Copies of what was on screen at the press. The form can change during the waits below, and
    // the call must send what the user confirmed.
    const QString id = Rules::idOf(*m_selected);
    const QString status = m_status;
    const QDate date = m_date;
    // The time of the press (or the one set for another day).
    auto time = checkInTime(status == QLatin1String("present"));
    if (!time)
        co_return;
    // A day that holds times (a finished day) is replaced only when the
    // user says so, told which times go.
    std::optional<Rules::DayEntry> entry;
    if (m_entries && m_entries->contains(id))
        entry = m_entries->value(id);
    const bool replaces = Rules::checkInReplacesTimes(entry);
    if (replaces) {
        const bool agreed = co_await askToReplace(*m_selected, *entry, status);
        // While the question stood open, the form may have been closed or moved to another
        // employee, day or status, or another action begun. The answer applied to the old state,
        // so any difference ends the check-in.
        if (!self || !agreed || m_actionLoading || !m_selected || Rules::idOf(*m_selected) != id || m_date != date
            || m_status != status)
            co_return;
        time = checkInTime(status == QLatin1String("present")); // the press is the answer's
        if (!time)
            co_return;
    }
    const auto me = RecordSession::current();
    if (!me) {
        sayOn(this, QStringLiteral("User not logged in"), true);
        co_return;
    }
    setActionLoading(true, QStringLiteral("Marking attendance..."));
    CallOptions options;
    // The check-in, the check-out and the loading of the list share this slot and the flag
    // m_actionLoading, which each tests before it starts.
    options.slot = QStringLiteral("action");
    options.busy = {m_checkIn, m_checkOut, m_viewCheckedIn, m_search};
    options.texts = EmployeeAttendanceCalls::checkIn().texts;
    CallInput input{{QStringLiteral("employee_id"), id},
                    {QStringLiteral("date"), isoOf(date)},
                    {QStringLiteral("status"), status},
                    {QStringLiteral("check_in_time"), *time},
                    {QStringLiteral("user_id"), me->userId},
                    {QStringLiteral("user_email"), me->email}};
    // Sent only after the user agreed to lose the stored times, never as a matter of course:
    // without an agreed question the call carries no such field.
    if (replaces)
        input.add(AttendanceReplace::field, QStringLiteral("1"));
    const CallOutcome<QJsonObject> outcome = co_await m_calls.run(EmployeeAttendanceCalls::checkIn().shape, input, options);
    if (!self || outcome.dropped)
        co_return;
    // Comes before the outcome is looked at, so the progress card also goes away after a failure.
    setActionLoading(false);
    if (!outcome) {
        // Refused (the day holds times marked elsewhere meanwhile), or
        // stored though its answer was lost: the day read again, so the
        // next press names what it holds.
        if ((outcome.failure.kind == Failure::Kind::Refused || outcome.failure.mayHaveBeenDone()) && date == m_date)
            co_await checkStatuses();
        co_return;
    }
    // The answer's own message is preferred; the fixed words stand in when it has none.
    sayOn(this, JsonRead::text(*outcome.value, QStringLiteral("message"), QStringLiteral("Successfully checked in")), false);
    if (date == m_date)
        m_timeField->setValue(QString()); // used: the next action sets its own
    co_await checkStatuses();
}

QCoro::Task<> EmployeeAttendancePage::checkOut(QString employeeId, bool fromList)
{
    QPointer<EmployeeAttendancePage> self(this);
    if (m_actionLoading)
        co_return;
    const QDate date = m_date;
    // Today: the clock at the press. Another day: the time set where the
    // check-out was pressed, never one set for something else.
    std::optional<QString> time;
    // The comparison uses the copied day, so the time and the date sent belong together even if
    // another day is chosen during the call.
    if (isToday(date)) {
        time = clockTime();
    } else {
        QPointer<PickerField> field = fromList ? rowCheckOutTime(employeeId) : m_timeField;
        // Looked up before the wait, while the entries and rows are those that the user saw when
        // pressing.
        const QString checkIn = checkInOf(employeeId);
        time = co_await chosenCheckOut(field, checkIn);
        // The night shift question can stay open for long, so the page, the day and a running
        // action are tested again.
        if (!self || date != m_date || m_actionLoading)
            co_return;
    }
    if (!time)
        co_return;
    const auto me = RecordSession::current();
    if (!me) {
        sayOn(this, QStringLiteral("User not logged in"), true);
        co_return;
    }
    const auto &call = fromList ? EmployeeAttendanceCalls::checkOutFromList() : EmployeeAttendanceCalls::checkOut();
    setActionLoading(true, QStringLiteral("Checking out..."));
    CallOptions options;
    options.slot = QStringLiteral("action");
    options.busy = {m_checkIn, m_checkOut, m_viewCheckedIn, m_search};
    options.texts = call.texts;
    CallInput input{{QStringLiteral("employee_id"), employeeId},
                    {QStringLiteral("date"), isoOf(date)},
                    {QStringLiteral("check_out_time"), *time},
                    {QStringLiteral("user_id"), me->userId},
                    {QStringLiteral("user_email"), me->email}};
    const CallOutcome<QJsonObject> outcome = co_await m_calls.run(call.shape, input, options);
    if (!self || outcome.dropped)
        co_return;
    // Must be off before the list is loaded below: loadCheckedIn returns at once while an action
    // is running.
    setActionLoading(false);
    if (!outcome) {
        // A check-out whose answer was lost may be stored: the day read again.
        if (outcome.failure.mayHaveBeenDone() && date == m_date)
            co_await checkStatuses();
        co_return;
    }
    sayOn(this,
          JsonRead::text(*outcome.value, QStringLiteral("message"),
                         fromList ? QStringLiteral("Employee checked out successfully") : QStringLiteral("Successfully checked out")),
          false);
    if (!fromList && date == m_date)
        m_timeField->setValue(QString());
    if (fromList) {
        // Loads the list again so that the row loses its button. This also rebuilds the rows, so
        // pointers to the old ones are no longer valid. The result does not matter, as the day's
        // statuses are read either way.
        const bool reloaded = co_await loadCheckedIn();
        if (!self)
            co_return;
        Q_UNUSED(reloaded);
    }
    co_await checkStatuses();
}

QCoro::Task<bool> EmployeeAttendancePage::loadCheckedIn()
{
    QPointer<EmployeeAttendancePage> self(this);
    if (m_actionLoading)
        co_return false;
    const auto me = RecordSession::current();
    if (!me) {
        sayOn(this, QStringLiteral("User not logged in"), true);
        co_return false;
    }
    const QDate date = m_date;
    setActionLoading(true, QStringLiteral("Loading checked-in employees..."));
    CallOptions options;
    options.slot = QStringLiteral("action");
    options.busy = {m_checkIn, m_checkOut, m_viewCheckedIn, m_search};
    options.texts = EmployeeAttendanceCalls::checkedIn().texts;
    CallInput input{{QStringLiteral("date"), isoOf(date)},
                    {QStringLiteral("user_id"), me->userId},
                    {QStringLiteral("user_email"), me->email}};
    const CallOutcome<QJsonObject> outcome = co_await m_calls.run(EmployeeAttendanceCalls::checkedIn().shape, input, options);
    if (!self || outcome.dropped)
        co_return false;
    setActionLoading(false);
    // A failure leaves the earlier rows as they were. So does an answer for another day than the
    // one now chosen, since the panel shows m_date above its rows.
    if (!outcome || date != m_date)
        co_return false;
    const auto rows = JsonRead::objects(outcome.value->value(QStringLiteral("employees")));
    if (!rows) {
        sayOn(this, ApiErrors::unreadableAfter(QStringLiteral("Error: "), QStringLiteral("no employee list"), outcome.failure.status), true);
        co_return false;
    }
    m_checkedIn = *rows;
    // The rows, in the answer's order.
    for (QWidget *old : panelRows())
        delete old;
    for (const QJsonObject &r : m_checkedIn) {
        const QString id = Rules::idOf(r);
        auto *row = new QWidget(m_rows);
        // The id at the end of these names is how panelRows, rowCheckOut and rowCheckOutTime find
        // their way to a row.
        row->setObjectName(QStringLiteral("checkedInRow_") + id);
        Theme::setStyleRole(row, QStringLiteral("empAttRow"));
        auto *h = new QHBoxLayout(row);
        h->setContentsMargins(12, 10, 12, 10);
        h->setSpacing(12);
        h->addWidget(new EmployeePhoto(Rules::photoPathOf(r), 50, row), 0, Qt::AlignTop);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(wrapped(Rules::textOr(r, QStringLiteral("employee_name"), QStringLiteral("Unknown")), Tokens::Type::bodyLarge,
                                 Look::dark, row));
        texts->addWidget(wrapped(QStringLiteral("ID: ") + Rules::textOr(r, QStringLiteral("employee_id"), QStringLiteral("N/A")),
                                 Tokens::Type::small, Look::grey600, row));
        texts->addWidget(wrapped(Rules::emailOf(r), Tokens::Type::small, Look::grey600, row));
        texts->addStretch(1); // the lines together at the top, however tall the row's end
        h->addLayout(texts, 1);
        auto *end = new QVBoxLayout;
        end->setSpacing(6);
        auto *time = new QLabel(Rules::panelTime(JsonRead::text(r, QStringLiteral("check_in_time"))), row);
        time->setObjectName(QStringLiteral("checkInTime"));
        Theme::setText(time, Tokens::Type::label, Look::primary);
        end->addWidget(time, 0, Qt::AlignRight);
        // An employee who already has a check-out time gets neither the time field nor the button;
        // the row then only informs.
        if (JsonRead::isMissing(r.value(QStringLiteral("check_out_time")))) {
            // Another day than today: the time the employee left, set here.
            if (!isToday(date)) {
                auto *when = new PickerField(FormField::Kind::Time, QStringLiteral("check_out_time"),
                                             QStringLiteral("Check-out time"), row);
                when->setObjectName(QStringLiteral("checkOutTime_") + id);
                when->setFixedWidth(150);
                end->addWidget(when, 0, Qt::AlignRight);
            }
            auto *out = new QToolButton(row);
            out->setObjectName(QStringLiteral("checkOut_") + id);
            Theme::setStyleRole(out, QStringLiteral("empAttSmall"));
            Theme::setRoleColors(out, Look::accent, Look::redHover);
            out->setIcon(kLogout.toIcon(Qt::white, 16));
            out->setIconSize(QSize(16, 16));
            out->setToolTip(QStringLiteral("Check Out"));
            out->setCursor(Qt::PointingHandCursor);
            end->addWidget(out, 0, Qt::AlignRight);
            // The id is captured as a copy, since the record it came from is gone from this loop
            // by the time of the click.
            connect(out, &QToolButton::clicked, this, [this, id] { checkOut(id, true); });
        }
        end->addStretch(1);
        h->addLayout(end);
        // The last item is the stretch, so count() - 1 places each row after the earlier ones and
        // before the stretch, in the answer's order.
        m_rowsLayout->insertWidget(m_rowsLayout->count() - 1, row);
    }
    m_showCheckedIn = true;
    // The list takes the place of an open form, and the chosen card loses its highlight in
    // refresh.
    m_selected.reset();
    refresh();
    co_return true;
}

#include "moc_employee_attendance_page.cpp"
