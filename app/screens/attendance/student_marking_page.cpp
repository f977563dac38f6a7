/*
 * Marks a batch's attendance for a date: a teacher is chosen, the batches are fetched, and a panel
 * over the page shows one batch as cards with a button for each status. The page holds the state
 * (date, teacher, batch, the marks made here, the marks already saved) and the panel holds next to
 * none: after a change the page calls refresh(), which redraws the panel from that state, and the
 * panel's taps go back to the page's methods. Marks made here lie over the saved ones until save()
 * sends them. Whatever would lose them (closing, or another teacher, batch or date) goes through
 * leaveMarks(), which asks first. The network steps are coroutines, so they look again at the page
 * and its choices after a wait.
 */
#include "student_marking_page.h"
#include "attendance_replace.h"
#include "core/json_read.h"
#include "core/formats.h"

#include "student_attendance_look.h"
#include "ui/kept_room.h"
#include "ui/calendar_parts.h"
#include "ui/floating_scroll_bar.h"
#include "ui/glass/glass_dialog.h"
#include "ui/image_store.h"
#include "ui/motion.h"
#include "ui/navigator.h"
#include "ui/record_session.h"
#include "ui/shimmer.h"
#include "ui/theme.h"

#include "core/clock.h"

#include <QBoxLayout>
#include <QCalendarWidget>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QStackedWidget>
#include <QToolButton>

#include <algorithm>
#include <vector>

namespace Hue = Tokens::StudentAttendance;
using StudentAttendance::Student;

namespace {

// The day is taken in local time: near midnight the UTC date can be a day off from the one on the
// user's calendar.
QDate markingToday()
{
    return Clock::now().toLocalTime().date();
}





// A thin rounded bar filled to a share.
class ShareBar : public QWidget
{
public:
    // The height of 8 is twice the corner radius of 4 used in painting, which makes the ends half
    // circles.
    explicit ShareBar(QWidget *parent = nullptr) : QWidget(parent) { setFixedHeight(8); }
    void setFraction(qreal f)
    {
        // Held to 0..1, so the filled part can't be drawn past the track: 0.25 on a bar 400 wide
        // fills 100 pixels, and 1.3 fills the 400.
        m_fraction = qBound(0.0, f, 1.0);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Hue::wash);
        p.drawRoundedRect(rect(), 4, 4);
        // At zero nothing is drawn over the track; a rounded rectangle of no width has no share to
        // show.
        if (m_fraction > 0) {
            p.setBrush(Hue::success);
            p.drawRoundedRect(QRectF(0, 0, width() * m_fraction, height()), 4, 4);
        }
    }

private:
    qreal m_fraction = 0;
};




// Blends each channel in a straight line, alpha too: t 0 gives a, t 1 gives b. Half way from an
// opaque colour to one of alpha 64 the alpha is about 0.63. QColor::fromRgbF wants channels within
// 0..1, so t must stay in that range as well.
QColor markingMixed(const QColor &a, const QColor &b, qreal t)
{
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t, a.alphaF() + (b.alphaF() - a.alphaF()) * t);
}

} // namespace

// ---- ChipFlow ----

ChipFlow::ChipFlow(Look look, QWidget *parent) : QWidget(parent), m_look(look)
{
    // Without tracking, Qt sends move events only while a button is held, and the hand cursor over
    // a chip would not come. The other looks take no clicks and need none.
    setMouseTracking(look == Look::Choice);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void ChipFlow::setChips(const QList<Chip> &chips, int selected)
{
    // A fade runs where one chosen chip gives way to another in a row of the same length. A first
    // choice, or a list with another number of chips, has no old chip to fade from, as its index
    // could point at a different one.
    const bool moved = m_look == Look::Choice && selected != m_selected && m_selected >= 0 && chips.size() == m_chips.size();
    m_chips = chips;
    if (moved) {
        m_fadingFrom = m_selected;
        // The animation calls back over 200 ms, so it holds a guarded pointer and does nothing
        // once the widget is gone.
        QPointer<ChipFlow> self(this);
        Motion::play(this, 200, QEasingCurve::OutQuad, [self](qreal t) {
            if (self) {
                self->m_fade = t;
                self->update();
            }
        });
    } else {
        // No chip is fading out, and the chosen one is painted at full strength at once.
        m_fadingFrom = -1;
        m_fade = 1;
    }
    m_selected = selected;
    // The new texts can wrap into another number of rows, so the layout has to ask for the height
    // again.
    updateGeometry();
    update();
}

// The sums repeat the measures paintEvent() draws with and must change with them. For a Choice
// chip: 14 at each side, an 18 icon, a gap of 8, the text, the badge (its text and 14) with a gap
// of 8, and 4 to spare. A text of 60 with a badge text of 14 gives 28 + 18 + 8 + 60 + 36 + 4 =
// 154.
QSize ChipFlow::chipSize(const Chip &chip) const
{
    if (m_look == Look::Choice) {
        const int badge = chip.badge.isEmpty() ? 0 : QFontMetrics(StudentParts::typeface(11, QFont::Bold)).horizontalAdvance(chip.badge) + 14 + 8;
        return {28 + 18 + 8 + QFontMetrics(StudentParts::typeface(14, QFont::DemiBold)).horizontalAdvance(chip.text) + badge + 4, 40};
    }
    return {24 + 16 + 6 + QFontMetrics(StudentParts::typeface(13, QFont::DemiBold)).horizontalAdvance(chip.text) + 4, 30};
}

// Lays the chips left to right and wraps them, 8 apart both ways. Painting, clicks, the cursor and
// the height all take their rectangles from here, so they agree. Three Choice chips of 120 in a
// width of 300 land at x 0 and 128 in the first row; the third would end at 376, so it goes to x
// 0, y 48.
QList<QRect> ChipFlow::place(int width) const
{
    QList<QRect> out;
    const int gap = 8;
    int x = 0, y = 0, rowHeight = 0;
    for (const Chip &chip : m_chips) {
        QSize s = chipSize(chip);
        // A chip wider than the row is narrowed to it, but not below 60, so a very narrow widget
        // can still have chips past its edge.
        s.setWidth(qMin(s.width(), qMax(60, width)));
        // The test for x > 0 keeps a chip at the start of a row there, however wide it is;
        // otherwise an empty row could come before it.
        if (x > 0 && x + s.width() > width) {
            x = 0;
            y += rowHeight + gap;
            rowHeight = 0;
        }
        out.append(QRect(QPoint(x, y), s));
        x += s.width() + gap;
        rowHeight = qMax(rowHeight, s.height());
    }
    return out;
}

QRect ChipFlow::chipRect(int index) const
{
    // An index outside the list gives an empty rectangle.
    return place(width()).value(index);
}

// Tells whether the chips show at full width: none narrowed by place() and none past the right
// edge. QRect::right() is the last pixel inside, so a value equal to width() is already outside.
bool ChipFlow::isWhole() const
{
    const QList<QRect> rects = place(width());
    for (int i = 0; i < m_chips.size(); ++i)
        if (rects.at(i).width() < chipSize(m_chips.at(i)).width() || rects.at(i).right() >= width())
            return false;
    return true;
}

// QRect::bottom() is the last pixel inside, hence the 1 added: two rows of Choice chips end at 87,
// which makes 88, and 94 with the shadow's 6. The row found at the greatest depth counts.
int ChipFlow::heightForWidth(int width) const
{
    int h = 0;
    for (const QRect &r : place(width))
        h = qMax(h, r.bottom() + 1);
    // Room for the chosen chip's shadow.
    return h + (m_look == Look::Choice ? 6 : 0);
}

QSize ChipFlow::sizeHint() const
{
    // The height is worked out for the present width, not the 400 asked for, once the widget is
    // wider: fewer rows then need less height.
    return {400, heightForWidth(qMax(width(), 400))};
}

QSize ChipFlow::minimumSizeHint() const
{
    return {60, heightForWidth(qMax(width(), 60))};
}

void ChipFlow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QList<QRect> rects = place(width());
    for (int i = 0; i < m_chips.size(); ++i) {
        const Chip &chip = m_chips.at(i);
        // Drawn in by half a pixel, so that a line one pixel wide falls on whole pixels and stays
        // sharp.
        const QRectF r = QRectF(rects.at(i)).adjusted(0.5, 0.5, -0.5, -0.5);
        const qreal radius = r.height() / 2;
        QColor ink = Hue::ink;
        // These boxes fit the Header and Count looks; the Choice branch below replaces them with
        // its larger measures.
        QRectF textBox = r.adjusted(12 + 16 + 6, 0, -12, 0);
        QRectF iconBox(r.left() + 12, r.center().y() - 8, 16, 16);
        QFont f = StudentParts::typeface(13, QFont::DemiBold);
        if (m_look == Look::Header) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 255, 255, 46));
            p.drawRoundedRect(r, radius, radius);
            ink = Qt::white;
        } else if (m_look == Look::Count) {
            p.setPen(QPen(Tokens::alpha(chip.color, 70), 1));
            p.setBrush(Tokens::alpha(chip.color, 26));
            p.drawRoundedRect(r, radius, radius);
            ink = chip.color;
        } else {
            // How far this chip is painted as chosen. During a change the two chips share it: with
            // m_fade at 0.25 the new one has 0.25 and the old one 0.75, and the rest have 0.
            const qreal chosen = i == m_selected ? m_fade : i == m_fadingFrom ? 1 - m_fade : 0;
            p.setPen(QPen(Hue::edge, 1));
            p.setBrush(Qt::white);
            p.drawRoundedRect(r, radius, radius);
            // The green look is laid over the white chip with that opacity, which gives the
            // cross-fade. The opacity goes back to 1 afterwards, or the icon and text below would
            // be faded too.
            if (chosen > 0) {
                p.setOpacity(chosen);
                StudentParts::softShadow(p, r, radius, Hue::green, 10, 0.25, 3);
                StudentParts::fillStops(p, r, radius, Hue::screenStops());
                p.setOpacity(1);
            }
            ink = markingMixed(Hue::ink, Qt::white, chosen);
            f = StudentParts::typeface(14, QFont::DemiBold);
            iconBox = QRectF(r.left() + 14, r.center().y() - 9, 18, 18);
            const int badge = chip.badge.isEmpty() ? 0 : QFontMetrics(StudentParts::typeface(11, QFont::Bold)).horizontalAdvance(chip.badge) + 14;
            // The text ends before the badge and its gap, as chipSize() reckoned. If place()
            // narrowed the chip, drawFitted() has this smaller box to work with.
            textBox = r.adjusted(14 + 18 + 8, 0, -14 - (badge ? badge + 8 : 0), 0);
            if (badge) {
                const QRectF b(r.right() - 14 - badge, r.center().y() - 10, badge, 20);
                p.setPen(Qt::NoPen);
                p.setBrush(markingMixed(Hue::wash, QColor(255, 255, 255, 64), chosen));
                p.drawRoundedRect(b, 10, 10);
                p.setFont(StudentParts::typeface(11, QFont::Bold));
                p.setPen(markingMixed(Hue::deep, Qt::white, chosen));
                p.drawText(b, Qt::AlignCenter, chip.badge);
            }
        }
        chip.icon.paint(p, iconBox, ink, iconBox.height());
        StudentParts::drawFitted(p, textBox, chip.text, f, ink, Qt::AlignLeft | Qt::AlignVCenter);
    }
}

void ChipFlow::mouseMoveEvent(QMouseEvent *event)
{
    bool over = false;
    // The gaps between chips keep the plain cursor, since a click there does nothing.
    for (const QRect &r : place(width()))
        over = over || r.contains(event->position().toPoint());
    if (over && m_look == Look::Choice)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    QWidget::mouseMoveEvent(event);
}

void ChipFlow::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_look != Look::Choice || event->button() != Qt::LeftButton)
        return;
    // The list is taken once, before a signal goes out: the batch panel's slot can lead back to
    // setChips(), which changes the chips while this loop still runs.
    const QList<QRect> rects = place(width());
    for (int i = 0; i < rects.size(); ++i)
        if (rects.at(i).contains(event->position().toPoint()))
            emit chipClicked(i);
}

// ---- ProgressStrip ----

ProgressStrip::ProgressStrip(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("progressStrip"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 14);
    column->setSpacing(10);
    auto *row = new QHBoxLayout;
    m_marked = new StudentParts::FitLabel(QString(), this);
    m_marked->setObjectName(QStringLiteral("markedText"));
    m_marked->setLook(StudentParts::typeface(15, QFont::Bold), Hue::ink);
    m_share = new StudentParts::FitLabel(QString(), this);
    m_share->setObjectName(QStringLiteral("shareText"));
    m_share->setLook(StudentParts::typeface(15, QFont::Bold), Hue::success);
    m_share->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The stretch gives the count the spare width, while the share keeps its own width at the
    // right end.
    row->addWidget(m_marked, 1);
    row->addWidget(m_share);
    column->addLayout(row);
    m_note = new StudentParts::FitLabel(QString(), this);
    m_note->setObjectName(QStringLiteral("savedNote"));
    m_note->setLook(StudentParts::typeface(13, QFont::Normal), Hue::muted);
    // Its room kept while it says nothing: a batch with saved marks and one
    // without show their cards at one place.
    keepRoomWhenHidden(m_note);
    m_note->hide();
    column->addWidget(m_note);
    m_bar = new ShareBar(this);
    m_bar->setObjectName(QStringLiteral("shareBar"));
    column->addWidget(m_bar);
    m_pills = new ChipFlow(ChipFlow::Look::Count, this);
    m_pills->setObjectName(QStringLiteral("statusPills"));
    column->addWidget(m_pills);
}

// Adds up the counts over the known statuses and shows a pill for each, those at zero included, so
// the row keeps its pills. A count under a key that statuses() does not list is left out of the
// sum. With 12 marked of 30 the fraction is 0.4 and the text says 40%.
void ProgressStrip::setCounts(const QHash<QString, int> &counts, int students)
{
    int marked = 0;
    QList<ChipFlow::Chip> pills;
    for (const StudentAttendance::Status &s : StudentAttendance::statuses()) {
        marked += counts.value(s.key);
        pills.append({s.icon, QStringLiteral("%1 %2").arg(s.label).arg(counts.value(s.key)), {}, s.color});
    }
    // A batch without students gives 0 instead of a division by zero.
    m_fraction = students > 0 ? qreal(marked) / students : 0;
    m_marked->setText(QStringLiteral("Marked %1 of %2").arg(marked).arg(students));
    m_share->setText(QStringLiteral("%1%").arg(qRound(m_fraction * 100)));
    // m_bar is made as a ShareBar in the constructor, which is what this cast rests on; the type
    // is known in this file alone.
    static_cast<ShareBar *>(m_bar)->setFraction(m_fraction);
    m_pills->setChips(pills);
}

// An empty note hides the label, yet its room stays, so the bar and the pills below do not move.
void ProgressStrip::setNote(const QString &note)
{
    m_note->setText(note);
    m_note->setVisible(!note.isEmpty());
}

QString ProgressStrip::markedText() const
{
    return m_marked->text();
}

QString ProgressStrip::noteText() const
{
    return m_note->text();
}

QString ProgressStrip::shareText() const
{
    return m_share->text();
}

void ProgressStrip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Hue::edge, 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
}

// ---- StudentMarkGrid ----

namespace {
// The two heights depend on each other and on linesOf(): the buttons start at 198 - 14 - 52 = 132
// from the top of the cell, and the course line ends at 121. A taller button or one more line
// needs a taller card.
constexpr int kMarkCardHeight = 198;
constexpr int kMarkButtonHeight = 52;
} // namespace

StudentMarkGrid::StudentMarkGrid(QWidget *parent) : StudentParts::CardGrid(parent)
{
    setObjectName(QStringLiteral("studentMarkGrid"));
    setCellShape(480, kMarkCardHeight);
    setSingleColumnBelow(640);
    // A scale of 1 leaves a card its size under the pointer, so the painted buttons stay where
    // buttonBox() looks for clicks.
    setHoverScale(1.0);
    // A picture that reaches the store after the cards were painted needs a repaint to be seen.
    connect(&ImageStore::instance(), &ImageStore::changed, this, qOverload<>(&QWidget::update));
}

// Starts afresh: marks and running fades of the former students go, so the caller must give the
// marks again with setMarks(). BatchPanel::refresh() does so right after.
void StudentMarkGrid::setStudents(const QList<Student> &students)
{
    m_students = students;
    m_marks.clear();
    m_before.clear();
    m_change.clear();
    setCount(int(students.size()));
}

// Takes the whole set of marks, not just the changes, and compares it with the last set to find
// the cards to fade. A student missing from the set has no mark, so a mark that was taken away
// fades out as well.
void StudentMarkGrid::setMarks(const QHash<qint64, QString> &marks)
{
    for (int i = 0; i < m_students.size(); ++i) {
        const qint64 id = m_students.at(i).id;
        const QString before = m_marks.value(id);
        if (before == marks.value(id))
            continue;
        // The card and its buttons move to their new colours.
        m_before[id] = before;
        QPointer<StudentMarkGrid> self(this);
        Motion::play(
            this, 220, QEasingCurve::OutQuad,
            [self, id, i](qreal t) {
                if (!self)
                    return;
                // The progress is kept by student id, while the index serves just to repaint that
                // cell.
                self->m_change[id] = t;
                self->updateCell(i);
            },
            [self, id] {
                if (self)
                    self->m_change.remove(id);
            });
    }
    // Replaced after the loop, which needs the former marks to compare with.
    m_marks = marks;
    update();
}

// Four equal buttons along the foot of the cell, 14 in from the edges and 8 apart. In a cell 480
// wide each is (480 - 28 - 24) / 4 = 107, and the third starts at 14 + 2 * 115 = 244. The division
// drops any remainder, which leaves up to 3 pixels more at the right.
QRect StudentMarkGrid::buttonBox(const QRect &cell, int status) const
{
    const int pad = 14, gap = 8;
    const int w = (cell.width() - 2 * pad - 3 * gap) / 4;
    return QRect(cell.left() + pad + status * (w + gap), cell.bottom() + 1 - pad - kMarkButtonHeight, w, kMarkButtonHeight);
}

// In the grid's own coordinates; a status that is not in the list gives an empty rectangle, which
// contains no point.
QRect StudentMarkGrid::buttonRect(int index, const QString &status) const
{
    const QList<StudentAttendance::Status> &all = StudentAttendance::statuses();
    for (int s = 0; s < all.size(); ++s)
        if (all.at(s).key == status)
            return buttonBox(cellRect(index), s);
    return {};
}

bool StudentMarkGrid::labelsWhole() const
{
    // The first cell's size stands for them all. The 4 taken off matches the text box in
    // paintCell(), so what is measured here is what gets painted.
    const QRect box = buttonBox(QRect(QPoint(), cellRect(0).size()), 0);
    for (const StudentAttendance::Status &s : StudentAttendance::statuses())
        if (!StudentParts::fits(s.label, StudentParts::typeface(12, QFont::DemiBold), box.width() - 4))
            return false;
    return true;
}

// The index of the button under a point, or -1 in the gaps and on the rest of the card. The cell
// and the point must be in the same coordinates.
int StudentMarkGrid::statusAt(const QRect &cell, const QPoint &pos) const
{
    for (int s = 0; s < 4; ++s)
        if (buttonBox(cell, s).contains(pos))
            return s;
    return -1;
}

bool StudentMarkGrid::reactsAt(int, const QPoint &inCell) const
{
    // The point counts from the cell's own corner, so the cell is placed at the origin to match.
    return statusAt(QRect(QPoint(0, 0), cellRect(0).size()), inCell) >= 0;
}

namespace {

// Where the text lines of a card lie. Painting and tooltips both read it, so a tip belongs to the
// line under the pointer.
struct CardLines
{
    QRectF name, roll, father, course;
};

// Name and roll stand right of the 48 avatar, father and course below it behind their icons. The
// name gives way to the badge: on a card from 1 to 479 it starts at 75 and is 390 wide, or 322
// beside a badge of 60. The others do not depend on the badge.
CardLines linesOf(const QRectF &card, qreal badgeWidth)
{
    const qreal left = card.left() + 14 + 48 + 12;
    CardLines l;
    l.name = QRectF(left, card.top() + 16, card.right() - 14 - left - (badgeWidth > 0 ? badgeWidth + 8 : 0), 22);
    l.roll = QRectF(left, card.top() + 40, card.right() - 14 - left, 18);
    l.father = QRectF(card.left() + 14 + 22, card.top() + 76, card.width() - 28 - 22, 20);
    l.course = QRectF(card.left() + 14 + 22, card.top() + 100, card.width() - 28 - 22, 20);
    return l;
}

// Measured in capitals and in the badge's own font, because it is painted that way; 8 goes to each
// side. No status means no badge and a width of 0, which the callers test for.
qreal badgeWidthOf(const QString &status)
{
    return status.isEmpty() ? 0 : QFontMetricsF(StudentParts::typeface(10, QFont::Bold)).horizontalAdvance(status.toUpper()) + 16;
}

} // namespace

void StudentMarkGrid::paintCell(QPainter &p, int index, const QRect &cell, bool) const
{
    const Student &s = m_students.at(index);
    const QString mark = m_marks.value(s.id);
    // A card with no fade under way has no entry and counts as finished.
    const qreal t = m_change.value(s.id, 1.0);
    const QString before = m_before.value(s.id);
    // An unmarked card has the plain edge colour, so a first mark fades from that edge to the
    // status colour.
    const QColor now = mark.isEmpty() ? Hue::edge : StudentAttendance::statusOf(mark).color;
    const QColor was = before.isEmpty() ? Hue::edge : StudentAttendance::statusOf(before).color;
    const QColor edge = markingMixed(was, now, t);
    const QRectF card = QRectF(cell).adjusted(1, 1, -1, -1);
    StudentParts::softShadow(p, card, 18, mark.isEmpty() ? QColor(Qt::black) : now, 14, mark.isEmpty() ? 0.05 : 0.18, 5);
    p.setPen(QPen(edge, mark.isEmpty() ? 1.0 : 2.0));
    p.setBrush(Qt::white);
    p.drawRoundedRect(card, 18, 18);

    StudentParts::paintAvatar(p, QRectF(card.left() + 14, card.top() + 14, 48, 48), s.name, s.imagePath, QStringLiteral("?"));
    const qreal badge = badgeWidthOf(mark);
    const CardLines l = linesOf(card, badge);
    StudentParts::drawFitted(p, l.name, s.name, StudentParts::typeface(16, QFont::Bold), Hue::ink);
    StudentParts::drawFitted(p, l.roll, QStringLiteral("Roll: ") + s.roll, StudentParts::typeface(13), Hue::muted);
    if (badge > 0) {
        const QRectF b(card.right() - 14 - badge, card.top() + 18, badge, 20);
        p.setPen(Qt::NoPen);
        p.setBrush(now);
        p.drawRoundedRect(b, 10, 10);
        p.setFont(StudentParts::typeface(10, QFont::Bold));
        p.setPen(Qt::white);
        p.drawText(b, Qt::AlignCenter, mark.toUpper());
    }
    MaterialIcon(0xe7fd).paint(p, QRectF(card.left() + 14, l.father.top() + 2, 16, 16), Hue::muted, 16);
    StudentParts::drawFitted(p, l.father, QStringLiteral("Father: ") + s.father, StudentParts::typeface(13), Hue::ink);
    MaterialIcon(0xe865).paint(p, QRectF(card.left() + 14, l.course.top() + 2, 16, 16), Hue::muted, 16);
    StudentParts::drawFitted(p, l.course, QStringLiteral("Course: ") + s.course, StudentParts::typeface(13), Hue::ink);

    const QList<StudentAttendance::Status> &all = StudentAttendance::statuses();
    for (int k = 0; k < all.size(); ++k) {
        const StudentAttendance::Status &st = all.at(k);
        const QRectF b = QRectF(buttonBox(cell, k)).adjusted(0.5, 0.5, -0.5, -0.5);
        // The card takes 220 ms to its colour, its buttons 180.
        const qreal quick = qMin(1.0, t * 220 / 180);
        // The new mark's button fills while the former one empties. At t 0.5 quick is about 0.61,
        // so they stand at 0.61 and 0.39; from about 0.82 on the change is complete. A mark that
        // was taken away just empties its button.
        const qreal filled = st.key == mark ? quick : st.key == before ? 1 - quick : 0;
        p.setPen(QPen(Tokens::alpha(st.color, 90), 1));
        p.setBrush(Tokens::alpha(st.color, 22));
        p.drawRoundedRect(b, 14, 14);
        if (filled > 0) {
            p.setOpacity(filled);
            StudentParts::softShadow(p, b, 14, st.color, 10, 0.25, 3);
            StudentParts::fillStops(p, b, 14, {{0, st.color}, {1, st.color.lighter(125)}});
            // The opacity must be back at 1 before the icon and the label are drawn.
            p.setOpacity(1);
        }
        const QColor ink = markingMixed(st.color, Qt::white, filled);
        st.icon.paint(p, QRectF(b.center().x() - 10, b.top() + 7, 20, 20), ink, 20);
        StudentParts::drawFitted(p, QRectF(b.left() + 2, b.top() + 29, b.width() - 4, 17), st.label, StudentParts::typeface(12, QFont::DemiBold), ink, Qt::AlignCenter);
    }
}

// Gives the full text of the line under the pointer, but just where it was too long for its box; a
// line that fits needs no tip.
QString StudentMarkGrid::toolTipAt(int index, const QPoint &inCell) const
{
    const Student &s = m_students.at(index);
    // The same card as in paintCell(), with its inset of 1, moved to the origin because the point
    // is relative to the cell.
    const QRectF card = QRectF(QRect(QPoint(0, 0), cellRect(index).size())).adjusted(1, 1, -1, -1);
    const CardLines l = linesOf(card, badgeWidthOf(m_marks.value(s.id)));
    const QList<QPair<QRectF, QString>> lines{{l.name, s.name},
                                              {l.roll, QStringLiteral("Roll: ") + s.roll},
                                              {l.father, QStringLiteral("Father: ") + s.father},
                                              {l.course, QStringLiteral("Course: ") + s.course}};
    // The name is painted in a larger, bold font than the others, so its fit must be measured with
    // that font.
    for (const auto &[box, text] : lines)
        if (box.contains(inCell) && !StudentParts::fits(text, box == l.name ? StudentParts::typeface(16, QFont::Bold) : StudentParts::typeface(13), box.width()))
            return text;
    return {};
}

// ---- DatePill ----

DatePill::DatePill(QWidget *parent) : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("datePill"));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void DatePill::setDate(const QDate &date)
{
    m_text = StudentAttendance::prettyDate(date);
    setToolTip(m_text);
    // The width depends on the date's text, so the layout has to ask for the size again.
    updateGeometry();
    update();
}

QSize DatePill::sizeHint() const
{
    // The 12 is for the letter spacing that paintEvent() sets and this font lacks: 15 characters
    // at 0.8 each.
    const int caption = QFontMetrics(StudentParts::typeface(11, QFont::Bold)).horizontalAdvance(QStringLiteral("ATTENDANCE DATE")) + 12;
    const int date = QFontMetrics(StudentParts::typeface(16, QFont::Bold)).horizontalAdvance(m_text);
    // Two pixels to spare: the painted box is measured in fractions.
    return {14 + 36 + 12 + qMax(caption, date) + 10 + 22 + 16 + 2, 62};
}

// Equal to the size hint, so a layout does not squeeze the date short.
QSize DatePill::minimumSizeHint() const
{
    return sizeHint();
}

void DatePill::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(QColor(255, 255, 255, 90), 1));
    // The white fill grows stronger from rest (44) to hover (64) to pressed (80).
    p.setBrush(QColor(255, 255, 255, isDown() ? 80 : underMouse() ? 64 : 44));
    p.drawRoundedRect(r, 18, 18);
    const QRectF disc(r.left() + 14, r.center().y() - 18, 36, 36);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 56));
    p.drawEllipse(disc);
    MaterialIcon(0xe935).paint(p, disc, Qt::white, 20);
    const qreal left = disc.right() + 12;
    // What is left between the disc and the arrow, with the gaps that sizeHint() counts; the two
    // must change together.
    const QRectF texts(left, r.top(), r.right() - 16 - 22 - 10 - left, r.height());
    QFont caption = StudentParts::typeface(11, QFont::Bold);
    caption.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    StudentParts::drawFitted(p, QRectF(texts.left(), r.top() + 10, texts.width(), 16), QStringLiteral("ATTENDANCE DATE"), caption,
               QColor(255, 255, 255, 210));
    StudentParts::drawFitted(p, QRectF(texts.left(), r.top() + 28, texts.width(), 22), m_text, StudentParts::typeface(16, QFont::Bold), Qt::white);
    MaterialIcon(0xe742).paint(p, QRectF(r.right() - 16 - 22, r.center().y() - 11, 22, 22), Qt::white, 22);
}

// ---- BatchPanel ----

BatchPanel::BatchPanel(StudentMarkingPage *page) : ModalOverlay(page), m_page(page)
{
    setObjectName(QStringLiteral("batchPanel"));
    // The overlay's own way of closing is turned off: it would not ask about unsaved marks. The
    // close button, Escape, a press outside and the drag all call requestClosePanel() instead.
    setDismissible(false);
    StudentParts::Ground::Look cardLook;
    cardLook.fill = StudentParts::Ground::solid(Hue::page);
    cardLook.radius = 24;
    m_card = new StudentParts::Ground(cardLook);
    m_card->setObjectName(QStringLiteral("batchPanelCard"));
    auto *column = new QVBoxLayout(m_card);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    StudentParts::Ground::Look headLook;
    headLook.fill = Hue::screenStops();
    headLook.radius = 24;
    headLook.squareBottom = true;
    headLook.circles = true;
    m_header = new StudentParts::Ground(headLook, m_card);
    m_header->setObjectName(QStringLiteral("batchPanelHeader"));
    // The head's mouse events are watched in eventFilter(), where a drag down closes the sheet.
    m_header->installEventFilter(this);
    auto *head = new QVBoxLayout(m_header);
    head->setContentsMargins(16, 10, 16, 16);
    head->setSpacing(12);
    m_handle = new QWidget(m_header);
    m_handle->setObjectName(QStringLiteral("dragHandle"));
    m_handle->setFixedSize(44, 5);
    m_handle->setAttribute(Qt::WA_StyledBackground);
    Theme::setStyleRole(m_handle, QStringLiteral("handle"));
    head->addWidget(m_handle, 0, Qt::AlignHCenter);
    auto *who = new QHBoxLayout;
    who->setSpacing(12);
    m_close = new QToolButton(m_header);
    m_close->setObjectName(QStringLiteral("closePanel"));
    m_close->setIcon(Icons::icon(MaterialIcon(0xe5cd), Qt::white, 24));
    m_close->setIconSize(QSize(24, 24));
    m_close->setFixedSize(40, 40);
    m_close->setAutoRaise(true);
    m_close->setCursor(Qt::PointingHandCursor);
    m_close->setToolTip(QStringLiteral("Close"));
    Theme::setStyleRole(m_close, QStringLiteral("round"));
    connect(m_close, &QToolButton::clicked, this, [this] { m_page->requestClosePanel(); });
    who->addWidget(m_close);
    StudentParts::Badge::Look discLook = StudentParts::Badge::onGreen(44, -1, 20);
    discLook.ring = QColor(255, 255, 255, 150);
    m_initial = new StudentParts::Badge({}, discLook, m_header);
    m_initial->setObjectName(QStringLiteral("teacherInitial"));
    who->addWidget(m_initial);
    auto *names = new QVBoxLayout;
    names->setSpacing(0);
    auto *caption = new StudentParts::FitLabel(QStringLiteral("Batches"), m_header);
    caption->setLook(StudentParts::typeface(12, QFont::DemiBold), QColor(255, 255, 255, 210));
    m_teacher = new StudentParts::FitLabel(QString(), m_header);
    m_teacher->setObjectName(QStringLiteral("panelTeacher"));
    m_teacher->setLook(StudentParts::typeface(19, QFont::Bold), Qt::white);
    names->addWidget(caption);
    names->addWidget(m_teacher);
    who->addLayout(names, 1);
    head->addLayout(who);
    m_headerChips = new ChipFlow(ChipFlow::Look::Header, m_header);
    m_headerChips->setObjectName(QStringLiteral("panelChips"));
    head->addWidget(m_headerChips);
    column->addWidget(m_header);

    m_body = new QStackedWidget(m_card);
    auto *emptyPage = new QWidget;
    auto *emptyColumn = new QVBoxLayout(emptyPage);
    emptyColumn->setContentsMargins(20, 20, 20, 20);
    emptyColumn->addStretch();
    m_empty = new StudentParts::StateCard(emptyPage);
    m_empty->setMaximumWidth(520);
    m_empty->present(MaterialIcon(0xe7fb), QStringLiteral("No students found for this teacher"), false, QStringLiteral("Close"));
    connect(m_empty, &StudentParts::StateCard::actionClicked, this, [this] { m_page->requestClosePanel(); });
    emptyColumn->addWidget(m_empty, 0, Qt::AlignHCenter);
    emptyColumn->addStretch();
    // The order matters: refresh() picks page 0 for a teacher without students and page 1 for the
    // content below.
    m_body->addWidget(emptyPage);

    auto *content = new QWidget;
    auto *inner = new QVBoxLayout(content);
    inner->setContentsMargins(16, 14, 16, 0);
    inner->setSpacing(10);
    auto *choose = new QLabel(QStringLiteral("SELECT BATCH TIME"), content);
    Theme::setText(choose, Tokens::TextStyle{12, QFont::Bold}, Hue::muted);
    inner->addWidget(choose);
    m_batches = new ChipFlow(ChipFlow::Look::Choice, content);
    m_batches->setObjectName(QStringLiteral("batchChips"));
    // The chips are made from batches.times in the same order, so a chip's index is also the index
    // of its time. chooseBatch() turns down a time it does not know.
    connect(m_batches, &ChipFlow::chipClicked, this,
            [this](int i) { m_page->chooseBatch(m_page->m_batches.times.value(i)); });
    inner->addWidget(m_batches);
    m_strip = new ProgressStrip(content);
    inner->addWidget(m_strip);
    m_area = new QStackedWidget(content);
    m_areaMessage = new QLabel(m_area);
    m_areaMessage->setObjectName(QStringLiteral("areaMessage"));
    m_areaMessage->setAlignment(Qt::AlignCenter);
    m_areaMessage->setWordWrap(true);
    Theme::setText(m_areaMessage, Tokens::Type::body, Hue::muted);
    // Added first, so it is index 0 of the area; the scrolling cards are index 1, and refresh()
    // switches by those numbers.
    m_area->addWidget(m_areaMessage);
    auto *scroll = new QScrollArea(m_area);
    scroll->setObjectName(QStringLiteral("studentArea"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    Theme::setStyleRole(scroll, QStringLiteral("formScroll"));
    // The program's thin bar, over the cards' side room: the cards keep
    // their width whether the batch is long enough to scroll or not.
    Theme::setStyleRole(floatScrollBarOver(scroll, QStringLiteral("studentAreaBar")), QStringLiteral("glassBar"));
    m_grid = new StudentMarkGrid;
    Theme::setStyleRole(m_grid, QStringLiteral("formScrollPage"));
    scroll->setWidget(m_grid);
    // The click comes relative to the cell and buttonRect() is relative to the grid, so the cell's
    // corner is added before they are compared. A click elsewhere on the card marks nothing.
    connect(m_grid, &StudentMarkGrid::cellClicked, this, [this](int index, QPoint inCell) {
        const QRect cell = m_grid->cellRect(index);
        for (const StudentAttendance::Status &s : StudentAttendance::statuses())
            if (m_grid->buttonRect(index, s.key).contains(cell.topLeft() + inCell))
                m_page->mark(m_grid->students().at(index).id, s.key);
    });
    m_area->addWidget(scroll);
    inner->addWidget(m_area, 1);
    m_body->addWidget(content);
    column->addWidget(m_body, 1);

    StudentParts::Ground::Look stripLook;
    stripLook.fill = StudentParts::Ground::solid(Qt::white);
    stripLook.radius = 24;
    stripLook.squareTop = true;
    stripLook.shadow = Qt::black;
    stripLook.dy = -3;
    stripLook.inset = QMargins(0, 10, 0, 0);
    m_saveBar = new StudentParts::Ground(stripLook, m_card);
    m_saveBar->setObjectName(QStringLiteral("saveBar"));
    auto *saveRow = new QHBoxLayout(m_saveBar);
    // The strip's look is set in by 10 at the top, which leaves room for the shadow above it; the
    // 12 is the real padding.
    saveRow->setContentsMargins(16, 10 + 12, 16, 14);
    m_save = new StudentParts::PillButton(QString(), MaterialIcon(0xe2c3), StudentParts::PillButton::Look::Gradient, m_saveBar);
    m_save->setObjectName(QStringLiteral("saveAttendance"));
    m_save->setHeight(52);
    m_save->setMaximumWidth(520);
    m_save->setFont(StudentParts::typeface(16, QFont::Bold));
    m_save->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(m_save, &StudentParts::PillButton::clicked, this, [this] { m_page->save(); });
    saveRow->addWidget(m_save);
    column->addWidget(m_saveBar);

    setPanel(m_card);
}

// From a width of 800 the panel is a centred box, below that a sheet at the foot. An area of 1280
// by 800 gives 1000 by 704 with 140 free on each side; the 1 added makes up for QRect's centre,
// which lies half a pixel low at even sizes. An area of 390 by 800 gives a sheet 736 high, from y
// 64 down to the edge.
QRect BatchPanel::panelGeometry(const QRect &area) const
{
    if (area.width() >= 800) {
        const int w = qMin(1000, area.width() - 64);
        const int h = qMin(int(area.height() * 0.88), area.height() - 56);
        return QRect(area.center().x() - w / 2 + 1, area.center().y() - h / 2 + 1, w, h);
    }
    // The sheet spans the window edge to edge (the kit's centring is a
    // pixel off at even widths).
    const int h = int(area.height() * 0.92);
    return QRect(area.left(), area.bottom() + 1 - h, area.width(), h);
}

// The sheet stands on the window's edge, so the card and the save bar lying on its foot both lose
// their round lower corners. The handle shows just where the head can be dragged.
void BatchPanel::setSheet(bool sheet)
{
    m_sheet = sheet;
    static_cast<StudentParts::Ground *>(m_card)->look().squareBottom = sheet;
    static_cast<StudentParts::Ground *>(m_saveBar)->look().squareBottom = sheet;
    m_handle->setVisible(sheet);
    m_card->update();
    m_saveBar->update();
}

void BatchPanel::resizeEvent(QResizeEvent *event)
{
    ModalOverlay::resizeEvent(event);
    // The same 800 as in panelGeometry(); were they to differ, a centred box could get the square
    // corners of a sheet.
    setSheet(width() < 800);
}

void BatchPanel::mousePressEvent(QMouseEvent *event)
{
    // Accepted wherever it falls, so the press does not travel on to the page behind the panel.
    event->accept();
    if (!m_card->geometry().contains(event->position().toPoint()))
        m_page->requestClosePanel();
}

void BatchPanel::keyPressEvent(QKeyEvent *event)
{
    // Keys stop here too, and the page behind does not react to them while the panel has the
    // focus.
    event->accept();
    if (event->key() == Qt::Key_Escape)
        m_page->requestClosePanel();
}

bool BatchPanel::eventFilter(QObject *watched, QEvent *event)
{
    // The sheet closes when its head is dragged down.
    if (watched == m_header && m_sheet) {
        // Screen coordinates are used for both ends, so the distance holds whatever happens to the
        // widget between them.
        if (event->type() == QEvent::MouseButtonPress)
            m_dragFrom = int(static_cast<QMouseEvent *>(event)->globalPosition().y());
        else if (event->type() == QEvent::MouseButtonRelease) {
            const int moved = int(static_cast<QMouseEvent *>(event)->globalPosition().y()) - m_dragFrom;
            // More than 80 pixels downwards closes: pressed at 100, a release at 190 does and one
            // at 170 does not. An m_dragFrom of -1 means no press is remembered, so a lone release
            // is ignored.
            const bool dragged = m_dragFrom >= 0 && moved > 80;
            m_dragFrom = -1;
            if (dragged)
                m_page->requestClosePanel();
        }
    }
    // The event is passed on and not swallowed; the filter just looks.
    return ModalOverlay::eventFilter(watched, event);
}

// Writes the whole panel anew from the page's state, so it can be called at any time and as often
// as needed. Call it after changing the page's batch, date, marks or saving state, or the panel
// goes on showing the old ones.
void BatchPanel::refresh()
{
    const StudentMarkingPage &page = *m_page;
    const QString teacher = page.teacherName();
    m_initial->setText(StudentAttendance::initialOf(teacher, QStringLiteral("T")));
    m_teacher->setText(teacher);
    const StudentAttendance::Batches &batches = page.m_batches;
    m_headerChips->setChips({{MaterialIcon(0xe935), StudentAttendance::prettyDate(page.m_date), {}, {}},
                             {MaterialIcon(0xf233), Formats::counted(QStringLiteral("%1 students"), batches.total()), {}, {}},
                             {MaterialIcon(0xe8b5), QStringLiteral("%1 batches").arg(batches.times.size()), {}, {}}});
    // Where students show, the bar's room is kept before the first mark,
    // so its coming shortens nothing and no card moves under the pointer.
    QSizePolicy barPolicy = m_saveBar->sizePolicy();
    // The policy should keep the room exactly when there are students, so it is wrong when the two
    // values are equal. It is set just then, which spares a new layout at every mark.
    if (barPolicy.retainSizeWhenHidden() == batches.isEmpty()) {
        barPolicy.setRetainSizeWhenHidden(!batches.isEmpty());
        m_saveBar->setSizePolicy(barPolicy);
    }
    // Without students the empty page is the whole content, and the rest has nothing to fill it.
    if (batches.isEmpty()) {
        m_body->setCurrentIndex(0);
        m_saveBar->hide();
        return;
    }
    m_body->setCurrentIndex(1);
    QList<ChipFlow::Chip> chips;
    for (const QString &time : batches.times)
        chips.append({MaterialIcon(0xe8b5), StudentAttendance::formatTime(time),
                      QString::number(batches.students.value(time).size()), {}});
    // If no batch is chosen indexOf() gives -1, and no chip shows as chosen.
    m_batches->setChips(chips, int(batches.times.indexOf(page.m_batch)));
    const bool known = batches.students.contains(page.m_batch);
    const QList<Student> students = batches.students.value(page.m_batch);
    m_strip->setVisible(known);
    // Saved marks count as marks, with those made here over them.
    const QHash<qint64, QString> shown = page.shownMarks();
    if (known) {
        QHash<QString, int> counts;
        // Counted over this batch's students, so a mark of someone outside the batch does not
        // enter the figures.
        for (const Student &s : students)
            if (shown.contains(s.id))
                ++counts[shown.value(s.id)];
        m_strip->setCounts(counts, int(students.size()));
        m_strip->setNote(page.savedNote());
    }
    if (page.m_batch.isEmpty() || students.isEmpty()) {
        m_areaMessage->setText(page.m_batch.isEmpty() ? QStringLiteral("Select a batch time to view students")
                                                      : QStringLiteral("No students in this batch"));
        m_area->setCurrentIndex(0);
    } else {
        // setStudents() wipes marks and fades, so it is called for another batch or another number
        // of students, not at each mark. The grid carries its batch as a property for this test.
        if (m_grid->property("batch").toString() != page.m_batch || m_grid->count() != students.size()) {
            m_grid->setProperty("batch", page.m_batch);
            m_grid->setStudents(students);
        }
        m_grid->setMarks(shown);
        m_area->setCurrentIndex(1);
    }
    // Only marks made here bring up the save bar. Saved marks fill the cards and the progress, but
    // there is nothing to send for them.
    const bool offered = !page.m_batch.isEmpty() && !page.m_marks.isEmpty();
    m_saveBar->setVisible(offered);
    m_save->setText(QStringLiteral("Save Attendance (%1 marked)").arg(page.m_marks.size()));
    m_save->setWorking(page.m_saving);
}

// ---- StudentMarkingPage ----

StudentMarkingPage::StudentMarkingPage(QWidget *parent)
    : StudentPage(QStringLiteral("AttendanceScreen"), QStringLiteral("Student Attendance"), StudentAttendance::markingCalls(), parent)
{
    m_date = markingToday();
    // Leaving the page can lose marks too, so the pop waits for leaveMarks() to let it go.
    connect(bar(), &StudentParts::GradientBar::backRequested, this, [this] {
        leaveMarks([this] {
            if (Navigator *nav = Navigator::of(this))
                nav->pop();
        });
    });
    auto *hero = new StudentParts::HeroBanner(MaterialIcon(0xe6b1), QStringLiteral("Mark Attendance"),
                                              QStringLiteral("Pick a date, choose a teacher and record attendance batch by batch."));
    m_pill = new DatePill;
    m_pill->setDate(m_date);
    connect(m_pill, &DatePill::clicked, this, &StudentMarkingPage::pickDate);
    hero->setTrailing(m_pill);
    // Below 600 the banner is taller, 170 instead of 120.
    setBanner(hero, [](int windowWidth) { return windowWidth >= 600 ? 120 : 170; });
    m_cover = new StudentParts::BlockingCover(bodyArea());
}

// The panel keeps a bare pointer to this page and calls through it, so it is deleted first, while
// the page's members still exist.
StudentMarkingPage::~StudentMarkingPage()
{
    if (m_panel)
        delete m_panel.data();
}

// Empty when no teacher is chosen or the index no longer fits the list.
QString StudentMarkingPage::teacherName() const
{
    return m_teacher >= 0 && m_teacher < teachers().size() ? teachers().at(m_teacher).name : QString();
}

// The marks in the order the students were first marked. The hash has no order of its own, and
// save() compares two of these lists to see whether anything changed, so the order must be steady.
QList<QPair<qint64, QString>> StudentMarkingPage::marks() const
{
    QList<QPair<qint64, QString>> out;
    for (qint64 id : m_order)
        if (m_marks.contains(id))
            out.append({id, m_marks.value(id)});
    return out;
}

// Ignored while a fetch runs, so two of them can't write the same state. If the user keeps the old
// marks, the panel opens again on the batch they belong to.
void StudentMarkingPage::chooseTeacher(int index)
{
    if (m_fetching || index < 0 || index >= teachers().size())
        return;
    // Marks kept from a save that failed once the panel was closed: saved,
    // or let go, before another teacher's students come.
    leaveMarks([this, index] { fetchStudents(index); },
               [this] {
                   if (!m_batches.isEmpty())
                       openPanel();
               });
}

QCoro::Task<> StudentMarkingPage::fetchStudents(int index)
{
    QPointer<StudentMarkingPage> self(this);
    m_fetching = true;
    m_teacher = index;
    // The former teacher's batches go before the call starts; if it fails, no students of another
    // teacher are left under the new name.
    m_batches = {};
    m_batch.clear();
    clearMarks();
    m_cover->showWith(QStringLiteral("Loading %1...").arg(teacherName().isEmpty() ? QStringLiteral("students") : teacherName()));
    const Fetched fetched = co_await fetchBatches(teachers().at(index).id);
    // The page can be destroyed during the wait, so no member is touched before this test.
    if (!self || fetched.dropped)
        co_return;
    m_fetching = false;
    m_cover->hide();
    if (!fetched.batches) {
        StudentParts::showMessage(this, fetched.failure);
        co_return;
    }
    m_batches = *fetched.batches;
    // The first batch is chosen at the start; without batches this is an empty string, which means
    // none is chosen.
    m_batch = m_batches.times.value(0);
    if (m_batches.isEmpty())
        StudentParts::showMessage(this, StudentAttendance::Texts::noStudents);
    // Opened for a teacher without students as well, where refresh() shows the empty page. It
    // opens before the saved marks are read, so the cards do not wait for those calls.
    openPanel();
    co_await readSaved();
}

// The key under which saved marks are kept and tracked: the student's id, a colon and the month.
// Attendance is read a month at a time, so days of one month share a key.
QString StudentMarkingPage::monthOfStudent(qint64 id, const QDate &date)
{
    return QString::number(id) + QLatin1Char(':') + StudentAttendance::monthKey(date);
}

// One student whose month failed makes the batch Failed, whatever the others are. Otherwise a
// month not yet read makes it Reading, and with all of them read it is Known. A batch without
// students is Known.
StudentMarkingPage::Saved StudentMarkingPage::savedState() const
{
    bool reading = false;
    for (const Student &s : m_batches.students.value(m_batch)) {
        const QString month = monthOfStudent(s.id, m_date);
        if (m_unreadMonths.contains(month))
            return Saved::Failed;
        reading = reading || !m_readMonths.contains(month);
    }
    return reading ? Saved::Reading : Saved::Known;
}

// What is saved for the chosen day, from the months read so far. A student whose month is unread
// or failed is simply missing, so use savedState() to tell that from having no saved mark.
QHash<qint64, QString> StudentMarkingPage::savedMarks() const
{
    QHash<qint64, QString> out;
    const QString day = m_date.toString(Qt::ISODate);
    for (const Student &s : m_batches.students.value(m_batch)) {
        const QString status = m_savedDays.value(monthOfStudent(s.id, m_date)).value(day);
        if (!status.isEmpty())
            out.insert(s.id, status);
    }
    return out;
}

// The marks made here are put in last and so win over a saved mark of the same student.
QHash<qint64, QString> StudentMarkingPage::shownMarks() const
{
    QHash<qint64, QString> out = savedMarks();
    for (auto it = m_marks.begin(); it != m_marks.end(); ++it)
        out.insert(it.key(), it.value());
    return out;
}

QString StudentMarkingPage::savedNote() const
{
    switch (savedState()) {
    case Saved::Reading:
        return QStringLiteral("Reading the attendance saved for this date...");
    case Saved::Failed:
        return QStringLiteral("The attendance saved for this date could not be read.");
    case Saved::Known:
        break;
    }
    const int saved = int(savedMarks().size());
    // The empty text hides the note in ProgressStrip::setNote().
    if (saved == 0)
        return {};
    return saved == 1 ? QStringLiteral("1 of these marks is already saved") : QStringLiteral("%1 of these marks are already saved").arg(saved);
}

// Reads the chosen batch's saved marks for the month of the date. The calls are all started first
// and awaited afterwards, so the wait is about that of the slowest one. Months already read are
// skipped, which makes it cheap to call after each change of batch or date.
QCoro::Task<> StudentMarkingPage::readSaved()
{
    QPointer<StudentMarkingPage> self(this);
    const auto me = RecordSession::current();
    if (m_batch.isEmpty() || !me)
        co_return;
    // Each student's month once: a date of the same month needs no call.
    const QDate date = m_date;
    // Runs parallel to calls: the month at an index belongs to the answer at that index, so both
    // must grow together.
    QStringList months;
    QSet<QString> asked;
    std::vector<QCoro::Task<CallOutcome<QJsonObject>>> calls; // all under way at once
    for (const Student &s : m_batches.students.value(m_batch)) {
        const QString month = monthOfStudent(s.id, date);
        if (m_readMonths.contains(month) || asked.contains(month))
            continue;
        // A month that failed before is tried again, and counts as being read until its answer
        // comes.
        m_unreadMonths.remove(month);
        months.append(month);
        asked.insert(month);
        CallOptions options;
        options.slot = QStringLiteral("saved_") + month;
        options.showErrors = false;
        options.texts = this->calls().monthTexts;
        CallInput input{{QStringLiteral("action"), QStringLiteral("get_attendance")},
                        {QStringLiteral("user_id"), me->userId},
                        {QStringLiteral("student_id"), QString::number(s.id)},
                        {QStringLiteral("month"), StudentAttendance::monthKey(date)}};
        calls.push_back(m_calls.run(this->calls().month, input, options));
    }
    // Shows the note that the saved marks are being read, before the first wait.
    if (m_panel)
        m_panel->refresh();
    for (size_t i = 0; i < calls.size(); ++i) {
        const CallOutcome<QJsonObject> outcome = co_await calls[i];
        if (!self)
            co_return;
        // A dropped call counts neither as read nor as failed, so its month can be asked for
        // again.
        if (outcome.dropped)
            continue;
        const QString month = months.at(qsizetype(i));
        const auto answer = outcome ? StudentAttendance::monthOf(*outcome.value) : std::nullopt;
        if (!answer) {
            m_unreadMonths.insert(month);
            continue;
        }
        QHash<QString, QString> &days = m_savedDays[month];
        for (const QJsonObject &r : answer->records) {
            // The first ten characters are the date alone: "2024-05-03 08:00:00" becomes
            // "2024-05-03", the form savedMarks() looks up.
            const QString day = JsonRead::text(r, QStringLiteral("attendance_date")).left(10);
            const QString status = JsonRead::text(r, QStringLiteral("status")).trimmed().toLower();
            // What a save of here made meanwhile is newer than the answer.
            if (!day.isEmpty() && !status.isEmpty() && !days.contains(day))
                days.insert(day, status);
        }
        // Set even if the month had no records: that nothing is saved is an answer too, and needs
        // no second call.
        m_readMonths.insert(month);
    }
    if (m_panel)
        m_panel->refresh();
}

// Has three answers: no value means do not save, false means no saved mark would change, and true
// means the user agreed to a replacement. A student already saved with the same status is no
// change.
QCoro::Task<std::optional<bool>> StudentMarkingPage::mayReplaceSaved(QList<QPair<qint64, QString>> sent)
{
    QPointer<StudentMarkingPage> self(this);
    // What is saved is known before anything of it is replaced.
    if (savedState() == Saved::Reading) {
        co_await readSaved();
        if (!self)
            co_return std::nullopt;
    }
    // Looked up again here, since the reading above may have changed both the state and the marks.
    const Saved state = savedState();
    const QHash<qint64, QString> saved = savedMarks();
    QStringList changed;
    for (const auto &[id, status] : sent)
        if (saved.contains(id) && saved.value(id) != status)
            for (const Student &s : m_batches.students.value(m_batch))
                if (s.id == id)
                    changed.append(QStringLiteral("%1 (%2)").arg(s.name, StudentAttendance::statusOf(saved.value(id)).label));
    if (state == Saved::Known && changed.isEmpty())
        co_return false; // nothing saved is changed
    const QString day = StudentAttendance::prettyDate(m_date);
    QString text;
    // Up to five students are named; seven become five names "and 2 more". If the saved marks are
    // not known, no names can be given and the question covers the whole batch.
    if (state == Saved::Known) {
        const QString names = changed.size() <= 5 ? changed.join(QStringLiteral(", "))
                                                  : QStringLiteral("%1 and %2 more").arg(changed.mid(0, 5).join(QStringLiteral(", ")))
                                                                                    .arg(changed.size() - 5);
        text = QStringLiteral("Attendance for %1 is already saved for %2. Saving replaces %3.")
                   .arg(day, names, changed.size() == 1 ? QStringLiteral("that mark") : QStringLiteral("those marks"));
    } else {
        text = QStringLiteral("The attendance already saved for %1 could not be read. Saving replaces any saved mark of "
                              "these students.")
                   .arg(day);
    }
    auto *keep = StudentParts::dialogAction(QStringLiteral("Keep Saved"), false, QString());
    auto *replace = StudentParts::dialogAction(QStringLiteral("Replace"), true, QString());
    const bool agreed = co_await AttendanceReplace::ask(this, text, keep, replace);
    // The page gone and the user keeping the saved marks come to the same: nothing is sent.
    if (!self || !agreed)
        co_return std::nullopt;
    co_return true;
}

void StudentMarkingPage::openPanel()
{
    // An open panel is used again. When it finishes by itself the pointer is cleared, so the next
    // opening makes a new one.
    if (!m_panel) {
        m_panel = new BatchPanel(this);
        QPointer<StudentMarkingPage> self(this);
        connect(m_panel, &ModalOverlay::finished, this, [self] {
            if (self)
                self->m_panel = nullptr;
        });
    }
    // Filled before it is shown, so it does not come up empty.
    m_panel->refresh();
    m_panel->present();
}

void StudentMarkingPage::closePanel()
{
    if (m_panel) {
        BatchPanel *panel = m_panel;
        // Cleared before finish(), so whatever runs during the closing finds no panel to refresh.
        m_panel = nullptr;
        panel->finish();
    }
}

void StudentMarkingPage::requestClosePanel()
{
    leaveMarks([this] { closePanel(); });
}

// A mark that is on its way to the server with the same status does not count as unsaved. If a
// student was sent as one status and tapped to another meanwhile, the two differ and it does.
bool StudentMarkingPage::hasUnsavedMarks() const
{
    for (auto it = m_marks.begin(); it != m_marks.end(); ++it)
        if (!m_saving || m_sending.value(it.key()) != it.value())
            return true;
    return false;
}

// Runs go at once if nothing would be lost; otherwise it asks and returns, and go or stay runs
// later, when the dialog closes. Callers must put what follows into go and not after the call, and
// capture by value. The stay step may be left out.
void StudentMarkingPage::leaveMarks(std::function<void()> go, std::function<void()> stay)
{
    if (!hasUnsavedMarks()) {
        go();
        return;
    }
    auto *text = new QLabel(QStringLiteral("The marks of this batch are not saved. Leave them unsaved?"));
    text->setWordWrap(true);
    auto *keep = StudentParts::dialogAction(QStringLiteral("Keep Editing"), false, QStringLiteral("keepEditing"));
    auto *discard = StudentParts::dialogAction(QStringLiteral("Discard"), true, QStringLiteral("discardMarks"));
    connect(keep, &QAbstractButton::clicked, keep, [keep] { closeGlassDialog(keep, false); });
    connect(discard, &QAbstractButton::clicked, discard, [discard] { closeGlassDialog(discard, true); });
    GlassDialog *dialog = openGlassDialog(this, QStringLiteral("Unsaved Attendance"), text, {keep, discard});
    QPointer<StudentMarkingPage> self(this);
    connect(dialog, &GlassDialog::closed, this, [self, go, stay](const QVariant &value) {
        if (!self)
            return;
        // Only Discard closes with true. A dialog closed without a value counts as keeping the
        // marks.
        if (value.toBool()) {
            // Cleared before go, so a step that checks for unsaved marks again is not asked a
            // second time.
            self->clearMarks();
            go();
        } else if (stay) {
            stay();
        }
    });
    emit discardAsked();
}

// Drops the marks made here, not the saved ones, which show again after the refresh.
void StudentMarkingPage::clearMarks()
{
    m_order.clear();
    m_marks.clear();
    if (m_panel)
        m_panel->refresh();
}

void StudentMarkingPage::chooseBatch(const QString &batch)
{
    // The batch already shown is left alone: choosing it again would ask about its marks for
    // nothing.
    if (batch == m_batch || !m_batches.students.contains(batch))
        return;
    leaveMarks([this, batch] {
        m_batch = batch;
        // Needed even after leaveMarks(): marks being sent do not make it ask, so they can still
        // be here and would show under the new batch. It also refreshes the panel for that batch.
        clearMarks();
        // Not awaited: the task runs on by itself and refreshes the panel as the answers come.
        readSaved();
    });
}

// Another tap changes the status but keeps the student's place in the order. Nothing is sent
// before save().
void StudentMarkingPage::mark(qint64 studentId, const QString &status)
{
    if (m_batch.isEmpty())
        return;
    if (!m_marks.contains(studentId))
        m_order.append(studentId);
    m_marks.insert(studentId, status);
    if (m_panel)
        m_panel->refresh();
}

QCoro::Task<> StudentMarkingPage::save()
{
    if (m_saving)
        co_return;
    if (m_batch.isEmpty() || m_marks.isEmpty()) {
        StudentParts::showMessage(this, QStringLiteral("No attendance data to save"));
        co_return;
    }
    QPointer<StudentMarkingPage> self(this);
    const auto me = co_await RecordSession::orLoseSession(this, StudentAttendance::Texts::noSession);
    if (!self || !me)
        co_return;
    // What goes out is what shows now: this batch's marks for the date chosen.
    const QString batch = m_batch;
    const int teacher = m_teacher;
    const QDate date = m_date;
    // A copy of what the user saw when saving; it is both what goes out and what the test after
    // the question compares with.
    const QList<QPair<qint64, QString>> sent = marks();
    // A saved mark is changed only once the user agreed, told which.
    const std::optional<bool> replace = co_await mayReplaceSaved(sent);
    // The session and the question can take long. If the batch, teacher, date or marks changed,
    // the user's consent was for something else, and nothing goes out. m_saving is tested again
    // because a second save can have started during the wait.
    if (!self || !replace || m_saving || batch != m_batch || teacher != m_teacher || date != m_date || sent != marks())
        co_return;
    // The marks go in batches the back end takes, all at once: a batch of
    // thousands of students is saved whole.
    QHash<QString, QString> statusOf;
    QStringList ids;
    for (const auto &[id, status] : sent) {
        ids.append(QString::number(id));
        statusOf.insert(ids.last(), status);
    }
    const QString day = m_date.toString(QStringLiteral("yyyy-MM-dd"));
    // Builds the body for one part of the ids. The marks lie under their batch: students 7 and 9
    // give {batch: {"7": status, "9": status}}. Everything is captured by value, so later taps do
    // not change what is sent.
    const auto input = [statusOf, batch, day, userId = me->userId, replaceSaved = *replace](const QStringList &part) {
        QJsonObject marks;
        for (const QString &id : part)
            marks.insert(id, statusOf.value(id));
        QJsonObject data;
        data.insert(batch, marks);
        CallInput in{{QStringLiteral("attendance_data"), data}, {QStringLiteral("date"), day}, {QStringLiteral("user_id"), userId}};
        // The field goes along just when the user agreed to replace; otherwise the back end is not
        // told to.
        if (replaceSaved)
            in.add(AttendanceReplace::field, true);
        return in;
    };
    CallOptions options;
    options.slot = QStringLiteral("save");
    options.showErrors = false;
    options.texts = calls().saveTexts;
    if (m_panel)
        options.busy = {m_panel->saveButton()};
    // Set together and before the refresh: hasUnsavedMarks() reads both, and the panel shows the
    // button at work.
    m_saving = true;
    m_sending = m_marks;
    if (m_panel)
        m_panel->refresh();
    // What goes, without the students' ids: how many marks, which batch, which day.
    qInfo().noquote() << QStringLiteral("Saving attendance data: %1 marks of batch %2 for %3")
                             .arg(sent.size())
                             .arg(batch, day);
    const QList<CallOutcome<QJsonObject>> outcomes = co_await m_calls.runInBatches(calls().save, ids, input, options);
    for (const CallOutcome<QJsonObject> &outcome : outcomes)
        StudentParts::logCall({QStringLiteral("Save response status: "), QStringLiteral("Error saving attendance: ")}, outcome,
                              calls().saveTexts);
    if (!self || std::any_of(outcomes.cbegin(), outcomes.cend(), [](const auto &o) { return o.dropped; }))
        co_return;
    m_saving = false;
    m_sending.clear();
    // What each batch that went through sent is now what is saved for the
    // day; only what was sent is saved: a mark made or changed meanwhile stays.
    const QList<QStringList> parts = Calls::batches(ids);
    std::optional<Failure> failed;
    QSet<qint64> saved;
    for (qsizetype i = 0; i < outcomes.size() && i < parts.size(); ++i) {
        if (!outcomes[i]) {
            // The first failure is the one told; the parts after it are still gone through, as
            // they may have been saved.
            if (!failed)
                failed = outcomes[i].failure;
            continue;
        }
        for (const QString &text : parts[i]) {
            const qint64 id = text.toLongLong();
            const QString status = statusOf.value(text);
            // Noted under the date that was sent, which need not be the date shown by now. The new
            // status goes over the one read before, and the month needs no new call.
            m_savedDays[monthOfStudent(id, date)].insert(date.toString(Qt::ISODate), status);
            // A mark is taken off only if it still is what was sent. A student sent as one status
            // and since tapped to another keeps the new mark, which then waits for the next save.
            if (teacher == m_teacher && batch == m_batch && m_marks.value(id) == status) {
                m_marks.remove(id);
                saved.insert(id);
            }
        }
    }
    // The order must lose the same students as the marks, or one marked again later would stand in
    // it twice.
    m_order.removeIf([&saved](qint64 id) { return saved.contains(id); });
    if (!failed) {
        StudentParts::showMessage(this, QStringLiteral("Attendance saved successfully!"), true);
        // With marks left over from meanwhile the panel stays open, so they can be saved too.
        if (m_marks.isEmpty())
            closePanel();
    } else {
        // Marks of the failed parts were not removed, so saving again sends just what is still
        // missing.
        StudentParts::showMessage(this, failed->message);
    }
    if (m_panel)
        m_panel->refresh();
}

void StudentMarkingPage::setDate(const QDate &date)
{
    // An invalid date or the present one changes nothing and asks nothing.
    if (!date.isValid() || date == m_date)
        return;
    // A mark holds a student and a status but no date, so it would pass to the new day; hence the
    // question first.
    leaveMarks([this, date] {
        m_date = date;
        m_pill->setDate(date);
        // Shows at once what is known of the new day. A day in a month already read needs no call
        // at all.
        if (m_panel)
            m_panel->refresh();
        readSaved();
    });
}

void StudentMarkingPage::pickDate()
{
    auto *calendar = new QCalendarWidget;
    calendar->setObjectName(QStringLiteral("attendanceCalendar"));
    calendar->setMinimumDate(QDate(2000, 1, 1));
    calendar->setMaximumDate(QDate(2100, 1, 1));
    calendar->setSelectedDate(m_date);
    calendar->setGridVisible(false);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar->setMinimumSize(300, 260);
    // The buttons are looked up inside Qt's calendar and may not be found, in which case they keep
    // their own icon.
    if (auto *previous = CalendarParts::previousMonth(calendar))
        previous->setIcon(MaterialIcon(0xe5cb).toIcon(Qt::white, 22));
    if (auto *next = CalendarParts::nextMonth(calendar))
        next->setIcon(MaterialIcon(0xe5cc).toIcon(Qt::white, 22));
    Theme::setStyleRole(calendar, QStringLiteral("studentCalendar"));
    auto *cancel = StudentParts::dialogAction(QStringLiteral("Cancel"), false, QStringLiteral("attendanceCalendarCancel"));
    auto *ok = StudentParts::dialogAction(QStringLiteral("OK"), true, QStringLiteral("attendanceCalendarOk"));
    GlassDialog *dialog = openGlassDialog(this, QStringLiteral("Attendance Date"), calendar, {cancel, ok});
    dialog->setObjectName(QStringLiteral("attendanceDatePicker"));
    connect(cancel, &QAbstractButton::clicked, dialog, [dialog] { dialog->done(); });
    // OK and Qt's activated signal (a double click or Enter on a day) end the same way, with the
    // selected date as the dialog's value.
    auto pick = [dialog, calendar] { dialog->done(calendar->selectedDate()); };
    connect(ok, &QAbstractButton::clicked, dialog, pick);
    connect(calendar, &QCalendarWidget::activated, dialog, pick);
    QPointer<StudentMarkingPage> self(this);
    connect(dialog, &GlassDialog::closed, this, [self](const QVariant &value) {
        // Cancel closes without a value, which does not convert to a date, so the date stays as it
        // was.
        if (self && value.canConvert<QDate>())
            self->setDate(value.toDate());
    });
}

#include "moc_student_marking_page.cpp"
