/*
 * Shows people as attendance cards in a grid, in one of three modes: roll call, daily review and
 * monthly review. The model holds the people, their marks and the month's records, and a search
 * narrows its rows without touching the stored people. The delegate measures and paints a card
 * from that model, and its content rectangle is the common base for painting, for finding the
 * button under the mouse and for scrolling inside a card. The grid picks column count and card
 * size from the window's width, hands them to the delegate, and turns a click on a painted button
 * into a markRequested signal without storing a mark itself. Placeholder shapes for loading are
 * computed from the same setup and spacing.
 */
#include "attendance_cards.h"

#include "core/json_read.h"
#include "ui/records/record_cards.h"
#include "ui/tokens.h"

#include <QHelpEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QScopeGuard>
#include <QToolTip>
#include <QWheelEvent>
#include <QtMath>

namespace {

// These lengths are used by the measuring in heightOf() as well as by the paint functions. A new
// gap or row that is painted has to be added to the measured height too, or the content runs past
// the rectangle made for it.
constexpr qreal kAttPad = 14;
constexpr qreal kAttGap = 8;
constexpr qreal kAttChipHeight = 28;
constexpr qreal kAttButtonHeight = 36;
constexpr qreal kAttStatHeight = 50;
// The longest month, so heightFor() reserves room that suits any month and the cards keep their
// height when the month changes.
constexpr int kAttMonthDays = 31;
const QColor kAttGrey{0x9E, 0x9E, 0x9E};
const QColor kAttRingGrey{0xE9, 0xEC, 0xEF};
const QColor kAttLineInk{0x6C, 0x75, 0x7D};
const QColor kAttButtonOff{0xEE, 0xEE, 0xEE};
const QColor kAttDayOff{0xE0, 0xE0, 0xE0};

// A colour laid over white at an opacity, as an opaque colour.
QColor attOnWhite(const QColor &c, qreal a)
{
    // Each channel moves from 1 towards the colour by the share a. With a = 0.05 a channel of 0
    // becomes 0.95 and a channel of 1 stays 1. For a within 0 to 1 the results stay in the range
    // fromRgbF() accepts.
    return QColor::fromRgbF(1 - a + a * c.redF(), 1 - a + a * c.greenF(), 1 - a + a * c.blueF());
}

CardDelegate::Look attCardLook()
{
    CardDelegate::Look look;
    look.margins = QMarginsF(8, 8, 8, 8); // 16 between cards
    look.radius = 16;
    look.spread = 0;
    look.shadowDy = 3;
    look.shadowColor = QColor(0, 0, 0, 16);
    look.border = QColor(0xE6, 0xEB, 0xF0);
    // A starting size; AttendanceCardGrid::relayout() replaces it through setCell() once it has
    // worked out the columns.
    look.cell = QSize(300, 240);
    return look;
}

} // namespace

// ---- words and rules ----

namespace AttendanceCards {

// The first step that fits wins, so the steps have to stand from narrow to wide, with an unbounded
// one (below of 0 or less) at the end. With bounds 600, 900 and 0, a window of 700 takes the
// second step, and one of exactly 600 does too, since the bound itself is excluded. When no step
// fits the last one serves; an empty list gives a default step, whose column count the callers
// raise to at least 1.
AttendanceGridStep stepFor(const QList<AttendanceGridStep> &steps, int windowWidth)
{
    for (const AttendanceGridStep &s : steps)
        if (s.below <= 0 || windowWidth < s.below)
            return s;
    return steps.isEmpty() ? AttendanceGridStep{} : steps.last();
}

// Gives the label and value of one line, or nothing when the line is to be left out. The callers
// skip a missing result entirely, so it takes no row on the card, while an empty string would
// still take one.
std::optional<QString> lineText(const AttendanceCardLine &line, const QJsonObject &record)
{
    QString value = JsonRead::text(record, line.key).trimmed();
    // A value spelled "null" in any case counts as no value, so it goes through the same empty
    // handling below as a blank one.
    if (value.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0)
        value.clear();
    if (line.amount && !value.isEmpty()) {
        bool ok = false;
        const double number = value.toDouble(&ok);
        // An amount of "12.5" becomes "12.50", written the same in every system locale. Text that
        // does not parse as a number, such as "1,500" with its separator, is shown as it came.
        value = ok ? QLocale::c().toString(number, 'f', 2) : value;
    }
    if (value.isEmpty()) {
        if (line.hiddenWhenEmpty)
            return std::nullopt;
        value = line.missing;
    }
    return line.label + value;
}

// Finds one size at which each of the words fits into the room, stepping down a pixel at a time.
// The font has to carry a pixel size, because pixelSize() is -1 for a font set in points. The
// result may still be too wide: the floor size is returned unmeasured, so callers that care check
// the width again.
QFont fitted(const QFont &font, const QStringList &words, qreal room, int floor)
{
    QFont f = font;
    // From 12 with a floor of 8 this measures 12, 11, 10 and 9; 8 is what remains if none of them
    // fits.
    for (int px = font.pixelSize(); px > floor; --px) {
        f.setPixelSize(px);
        const QFontMetricsF m(f);
        bool fits = true;
        for (const QString &w : words)
            fits = fits && m.horizontalAdvance(w) <= room;
        if (fits)
            return f;
    }
    // A font that starts below the floor keeps its own size instead of being enlarged.
    f.setPixelSize(qMin(floor, font.pixelSize()));
    return f;
}

// A blank search matches everyone. Otherwise one field containing the text is enough, whatever its
// case. A field without a text form counts as empty and cannot match, and with no keys a search
// that is not blank matches nobody.
bool matches(const AttendancePerson &person, const QStringList &keys, const QString &search)
{
    const QString wanted = search.trimmed();
    if (wanted.isEmpty())
        return true;
    for (const QString &key : keys)
        if (JsonRead::textForm(person.field(key)).value_or(QString()).contains(wanted, Qt::CaseInsensitive))
            return true;
    return false;
}

QString plainWord(const QString &normalised)
{
    QString words = normalised;
    words.replace(QLatin1Char('_'), QLatin1Char(' '));
    return words;
}

// Turns a status into its words, colour and icon in one of three ways: blank gives the "not
// marked" look, a status from the setup gives its own label and colour, and one the setup lacks is
// shown in grey as its plain words, so "half_day" reads "half day". The comparison is exact, so
// the caller must pass the status already normalised.
AttendanceStatusLook lookOf(const QList<AttendanceStatus> &statuses, const QString &normalised)
{
    static const QHash<QString, MaterialIcon> icons{{QStringLiteral("present"), MaterialIcon(0xe86c)},
                                                    {QStringLiteral("absent"), MaterialIcon(0xe5c9)},
                                                    {QStringLiteral("late"), MaterialIcon(0xe002)}};
    const MaterialIcon unknown(0xe8fd); // help_outline
    if (normalised.isEmpty())
        return {QString(), AttendanceRules::notMarkedLabel, kAttGrey, unknown, false};
    // The icon comes from the table above by key. A status of the setup that is not in that table
    // gets the fallback icon but still counts as known.
    for (const AttendanceStatus &s : statuses)
        if (s.key == normalised)
            return {s.key, s.label, s.color, icons.value(s.key, unknown), true};
    return {normalised, plainWord(normalised), kAttGrey, unknown, false};
}

// The counts take in each record given, whatever its date; the month decides just which records
// fill the day boxes. The total also includes statuses other than the three counted, so five
// present, one late and one "half_day" give a total of 7 while the three counts add up to 6.
AttendanceMonthCounts countMonth(const QList<AttendanceMark> &records, const QDate &month)
{
    AttendanceMonthCounts c;
    for (const AttendanceMark &m : records) {
        ++c.total;
        if (m.status == QLatin1String("present"))
            ++c.present;
        else if (m.status == QLatin1String("absent"))
            ++c.absent;
        else if (m.status == QLatin1String("late"))
            ++c.late;
        // Two records for the same day both count above, but the later one in the list decides the
        // colour of the day's box.
        if (m.date.isValid() && m.date.year() == month.year() && m.date.month() == month.month())
            c.days.insert(m.date.day(), m.status);
    }
    return c;
}

} // namespace AttendanceCards

// ---- the model ----

AttendanceCardModel::AttendanceCardModel(QObject *parent) : QAbstractListModel(parent) {}

// Sends a repaint but does not resize anything. Card size depends on the mode too, so the grid
// needs relayout() after a change of mode.
void AttendanceCardModel::setMode(Mode mode)
{
    if (m_mode == mode)
        return;
    m_mode = mode;
    changed();
}

// Shows everyone again, so a search still in force has to be applied once more with setSearch().
// The marks and month records are kept, as they are stored by person id and not by row.
void AttendanceCardModel::setPeople(const QList<AttendancePerson> &people)
{
    beginResetModel();
    m_people = people;
    // The shown list holds positions in m_people, so it must be rebuilt within the same reset; old
    // positions could point at other people or past the end.
    m_shown.clear();
    for (int i = 0; i < m_people.size(); ++i)
        m_shown.append(i);
    endResetModel();
}

// Rebuilds the rows from the full list, not from the rows shown before, so a shorter search brings
// people back. If the second of three people does not match, the shown list is 0, 2 and row 1
// stands for the third person.
void AttendanceCardModel::setSearch(const QString &search, const QStringList &keys)
{
    beginResetModel();
    m_shown.clear();
    for (int i = 0; i < m_people.size(); ++i)
        if (AttendanceCards::matches(m_people.at(i), keys, search))
            m_shown.append(i);
    endResetModel();
}

// Gives -1 for an unknown person and equally for one the search hides. With a repeated id the
// first row is found.
int AttendanceCardModel::rowOf(const QString &personId) const
{
    for (int row = 0; row < m_shown.size(); ++row)
        if (m_people.at(m_shown.at(row)).id == personId)
            return row;
    return -1;
}

// Replaces the marks of all people at once. While known is false the roll call shows "Loading..."
// in its chips, pales its buttons and the grid ignores clicks on them, so nobody is marked against
// a day whose marks have not arrived.
void AttendanceCardModel::setDay(const QHash<QString, AttendanceMark> &marks, bool known)
{
    m_marks = marks;
    m_dayKnown = known;
    changed();
}

// The mark is stored even when the search hides the person, so it shows once the row returns. The
// signal is sent for a visible row alone, because a row of -1 has no valid index.
void AttendanceCardModel::setMark(const QString &personId, const AttendanceMark &mark)
{
    m_marks.insert(personId, mark);
    const int row = rowOf(personId);
    if (row >= 0)
        emit dataChanged(index(row), index(row));
}

// The month and its records are set together, since the heading and the number of day boxes come
// from the month while the counts come from the records.
void AttendanceCardModel::setMonth(const QDate &month, const QHash<QString, QList<AttendanceMark>> &records)
{
    m_month = month;
    m_records = records;
    changed();
}

// One flag for the whole grid: while it is on, the roll call's buttons are painted pale and clicks
// are dropped, which keeps a second mark from being requested before the first is done.
void AttendanceCardModel::setMarking(bool on)
{
    if (m_marking == on)
        return;
    m_marking = on;
    changed();
}

// Reports all rows as changed. With no rows the last index would be row -1, hence the check.
void AttendanceCardModel::changed()
{
    if (!m_shown.isEmpty())
        emit dataChanged(index(0), index(int(m_shown.size()) - 1));
}

int AttendanceCardModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: an item has no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : int(m_shown.size());
}

QVariant AttendanceCardModel::data(const QModelIndex &index, int role) const
{
    // A row past the end gives an empty value instead of reaching personAt(), which needs a valid
    // row. The cards read the person through personAt(), so the roles carry just the name and the
    // id.
    if (!index.isValid() || index.row() >= m_shown.size())
        return {};
    const AttendancePerson &p = personAt(index.row());
    if (role == Qt::DisplayRole)
        return p.name;
    if (role == PersonIdRole)
        return p.id;
    return {};
}

// ---- the cards ----

AttendanceCardDelegate::AttendanceCardDelegate(const AttendanceCardsSetup &setup, QObject *parent)
    : CardDelegate(attCardLook(), parent), m_setup(setup)
{
}

// Sets every size in pixels, so heightOf(), which starts from a default QFont, and paint(), which
// starts from the view's font, work with the same sizes. They agree on heights as long as both
// fonts share a family.
AttendanceCardDelegate::Fonts AttendanceCardDelegate::fonts(const QFont &base, AttendanceCardModel::Mode mode) const
{
    const bool n = m_narrow;
    Fonts f;
    f.name = sized(base, n ? 14 : 16, QFont::Bold);
    if (mode == AttendanceCardModel::Mode::RollCall) {
        f.line = sized(base, n ? 12 : 13);
        f.chip = sized(base, n ? 12 : 13, QFont::DemiBold);
    } else {
        // The review's words are smaller below 500.
        f.line = sized(base, n ? 10 : 12);
        f.chip = sized(base, n ? 10 : 12, QFont::DemiBold);
        f.chipIcon = n ? 14 : 16;
    }
    f.button = sized(base, n ? 12 : 13, QFont::DemiBold);
    f.small = sized(base, n ? 9 : 11);
    f.count = sized(base, n ? 14 : 16, QFont::Bold);
    f.label = sized(base, n ? 8 : 9, QFont::Medium);
    f.heading = sized(base, n ? 9 : 11);
    f.day = sized(base, n ? 7 : 9, QFont::DemiBold);
    f.dayBox = n ? 20 : 24;
    f.dayGap = n ? 2 : 3;
    return f;
}

QList<AttendanceCardLine> AttendanceCardDelegate::linesOf(AttendanceCardModel::Mode mode) const
{
    switch (mode) {
    case AttendanceCardModel::Mode::RollCall: return m_setup.lines;
    case AttendanceCardModel::Mode::Daily: return m_setup.dailyLines;
    case AttendanceCardModel::Mode::Monthly: return m_setup.monthlyLines;
    }
    return {};
}

int AttendanceCardDelegate::nameLinesOf(AttendanceCardModel::Mode mode) const
{
    switch (mode) {
    case AttendanceCardModel::Mode::RollCall: return qMax(1, m_setup.nameLines);
    case AttendanceCardModel::Mode::Daily: return qMax(1, m_setup.dailyNameLines);
    case AttendanceCardModel::Mode::Monthly: return qMax(1, m_setup.monthlyNameLines);
    }
    return 1;
}

int AttendanceCardDelegate::photoSize(AttendanceCardModel::Mode mode) const
{
    const int size = mode == AttendanceCardModel::Mode::RollCall ? m_setup.photoSize : 45;
    // A narrow window takes 10 off the photo but stops at 36: a size of 60 becomes 50, and 45
    // becomes 36 instead of 35.
    return m_narrow ? qMax(36, size - 10) : size;
}

// Must follow the same steps as paintTop(). Lines that are hidden for a person are counted all the
// same, so the result is the most the top can take and cards of one mode can share a height. With
// a name height of 20 and two lines of 15 the text needs 20 + 2 + 2 * 17 = 56, which beats a 45
// photo's 51.
qreal AttendanceCardDelegate::topHeight(AttendanceCardModel::Mode mode, const Fonts &f) const
{
    // The name's lines and every line of the use counted.
    const qreal text = nameLinesOf(mode) * QFontMetricsF(f.name).height() + 2
                       + linesOf(mode).size() * (QFontMetricsF(f.line).height() + 2);
    return qMax<qreal>(photoSize(mode) + 6, text);
}

// The 22 is what paintDaily() takes from a column for the icon and the space around it. At an
// inner width of 256 each time has 128 - 22 = 106; if either is wider, both are stacked.
bool AttendanceCardDelegate::timesStacked(const Fonts &f, qreal inner, const QString &in, const QString &out) const
{
    const QFontMetricsF sm(f.small);
    const qreal room = inner / 2 - 22;
    return sm.horizontalAdvance(in) > room || sm.horizontalAdvance(out) > room;
}

// The width is that of a grid cell, margins included. The height covers the fullest card of the
// mode, with times or 31 days, and is rounded up so that no fraction of a pixel is lost.
int AttendanceCardDelegate::heightFor(AttendanceCardModel::Mode mode, int cardWidth) const
{
    return qCeil(heightOf(mode, cardWidth, true, kAttMonthDays));
}

// Adds up one card's height from its cell width, margins included at both ends. The terms mirror
// the paint functions: for a roll call, gap 8, chip 28, space 12 and buttons 36 come on top of the
// padded top part. The flag leaves out the times or the day boxes for a card that does not draw
// them.
qreal AttendanceCardDelegate::heightOf(AttendanceCardModel::Mode mode, qreal cardWidth, bool withTimesOrDays, int days) const
{
    const Fonts f = fonts(QFont(), mode);
    const qreal inner = cardWidth - look().margins.left() - look().margins.right() - 2 * kAttPad;
    qreal h = look().margins.top() + look().margins.bottom() + 2 * kAttPad + topHeight(mode, f);
    switch (mode) {
    case AttendanceCardModel::Mode::RollCall: h += kAttGap + kAttChipHeight + 12 + kAttButtonHeight; break;
    case AttendanceCardModel::Mode::Daily: {
        h += kAttGap + kAttChipHeight;
        if (!withTimesOrDays)
            break;
        // The times side by side, or one over the other where a long time
        // would not fit beside the other.
        const QString sample = QStringLiteral("00:00:00");
        const bool stacked = timesStacked(f, inner, m_setup.checkIn + sample, m_setup.checkOut + sample);
        const qreal line = QFontMetricsF(f.small).height();
        h += kAttGap + (stacked ? 2 * line + 2 : line) + 4;
        break;
    }
    case AttendanceCardModel::Mode::Monthly: {
        h += kAttGap + kAttStatHeight;
        if (!withTimesOrDays)
            break;
        // The last box of a row needs no gap after it, so one gap is added to the width before
        // dividing. At 256 wide with boxes of 24 and gaps of 3, 259 / 27 gives 9 boxes a row, and
        // 31 days take 4 rows.
        const int perRow = qMax(1, int((inner + f.dayGap) / (f.dayBox + f.dayGap)));
        const int rows = (days + perRow - 1) / perRow;
        h += kAttGap + QFontMetricsF(f.heading).height() + 4 + rows * (f.dayBox + f.dayGap);
        break;
    }
    }
    return h;
}

// Gives the rectangle the content is laid out in, which is not always the card: it may be shorter
// and centred, or taller and moved up by the card's scroll. Painting and hit tests both start from
// it, so they agree after scrolling. The cast needs the view's model to be an AttendanceCardModel
// itself, not a proxy over one.
QRectF AttendanceCardDelegate::contentRect(const QRectF &card, const QModelIndex &index) const
{
    const auto *model = static_cast<const AttendanceCardModel *>(index.model());
    const AttendanceCardModel::Mode mode = model->mode();
    // What this card shows: its times or its month's days only where it has them.
    const QString id = index.data(AttendanceCardModel::PersonIdRole).toString();
    // Has to agree with what paintDaily() and paintMonthly() leave out: no times without a mark or
    // for an absence, no days without records. Otherwise the height would not fit what is painted.
    const bool more = mode == AttendanceCardModel::Mode::Daily
                          ? model->hasMark(id) && model->markOf(id).status != QLatin1String("absent")
                          : mode != AttendanceCardModel::Mode::Monthly || !model->recordsOf(id).isEmpty();
    const int days = model->month().isValid() ? model->month().daysInMonth() : kAttMonthDays;
    // heightOf() expects the cell's width and returns the cell's height, so the margins are added
    // going in and taken off coming out.
    const qreal content = heightOf(mode, card.width() + look().margins.left() + look().margins.right(), more, days)
                          - look().margins.top() - look().margins.bottom();
    if (content <= card.height()) {
        if (mode == AttendanceCardModel::Mode::RollCall)
            return card; // the buttons along the card's foot
        // A review card taller than its content holds it in its middle
        // (the same place on every card of the grid).
        return QRectF(card.left(), card.top() + (card.height() - content) / 2, card.width(), content);
    }
    // Taller than the card: the content scrolls inside it.
    const qreal offset = qBound<qreal>(0, m_scroll.value(id), content - card.height());
    return QRectF(card.left(), card.top() - offset, card.width(), content);
}

qreal AttendanceCardDelegate::overflow(const QRectF &card, const QModelIndex &index) const
{
    const QRectF content = contentRect(card, index);
    return qMax<qreal>(0, content.height() - card.height());
}

// Moves the content by the given pixels, up for a positive value, and tells whether it moved.
// wheelEvent() relies on the false at either end to pass the wheel on to the grid.
bool AttendanceCardDelegate::scrollContent(const QRectF &card, const QModelIndex &index, qreal by)
{
    const qreal room = overflow(card, index);
    if (room <= 0)
        return false;
    const QString id = index.data(AttendanceCardModel::PersonIdRole).toString();
    // The old offset is limited before the step is added, so an offset stored for a smaller card
    // does not swallow the first turns of the wheel.
    const qreal was = qBound<qreal>(0, m_scroll.value(id), room);
    const qreal now = qBound<qreal>(0, was + by, room);
    // qFuzzyCompare() does not work against zero, and zero is the usual offset here, so both sides
    // are moved up by 1.
    if (qFuzzyCompare(was + 1, now + 1))
        return false;
    m_scroll.insert(id, now);
    return true;
}

qreal AttendanceCardDelegate::scrollOf(const QString &personId) const
{
    return m_scroll.value(personId);
}

// Takes the content rectangle, not the card, so the buttons move with a scrolled card. The order
// is that of markKeys, and callers use a rectangle's position to find its key. A content width of
// 284 with three keys gives (284 - 28 - 16) / 3 = 80 for each button.
QList<QRectF> AttendanceCardDelegate::buttonRects(const QRectF &content) const
{
    QList<QRectF> rects;
    const int n = int(m_setup.markKeys.size());
    if (n == 0)
        return rects;
    const qreal width = (content.width() - 2 * kAttPad - kAttGap * (n - 1)) / n;
    for (int i = 0; i < n; ++i)
        rects.append(QRectF(content.left() + kAttPad + i * (width + kAttGap), content.bottom() - kAttPad - kAttButtonHeight, width,
                            kAttButtonHeight));
    return rects;
}

// The half pixel allows for rounding of text widths: in a room of 80, a word 80.4 wide is not
// noted and one 80.6 wide is.
void AttendanceCardDelegate::paintWord(QPainter *p, const QRectF &rect, const QString &text, const QFont &font, const QColor &ink,
                                       Qt::Alignment align) const
{
    // A word of the card's own is never cut; one that would be is noted.
    if (QFontMetricsF(font).horizontalAdvance(text) > rect.width() + 0.5)
        m_cut.append(text);
    paintLine(p, rect, text, font, ink, align);
}

// Paints photo, ring, name and lines, and returns where the next part may begin: below the photo
// or below the text, whichever reaches further. The card argument receives the content rectangle,
// so a scrolled top moves along.
qreal AttendanceCardDelegate::paintTop(QPainter *p, const QRectF &card, const QModelIndex &index, const Fonts &f,
                                       const QColor &ring, qreal ringWidth) const
{
    const auto *model = static_cast<const AttendanceCardModel *>(index.model());
    const AttendancePerson &person = model->personAt(index.row());
    const int size = photoSize(model->mode());
    const QRectF circle(card.left() + kAttPad, card.top() + kAttPad, size, size);

    // The photo, its ring over it.
    Picture style;
    style.shape = Picture::Shape::Circle;
    style.fallbackFill = QColor(0xE9, 0xEC, 0xEF);
    style.fallbackIcon = MaterialIcon(0xe7fd); // person
    style.fallbackIconColor = kAttGrey;
    style.fallbackIconSize = size * 0.55;
    // The use may give no photo function; calling an empty std::function would throw, so the check
    // leads to the fallback icon instead.
    const QStringList paths = m_setup.photo ? m_setup.photo(person.record()) : QStringList();
    const RecordPhotos::Photo photo = RecordPhotos::photoOf(paths);
    paintPicture(p, circle, photo.image, style, photo.waiting.has_value());
    p->save();
    p->setBrush(Qt::NoBrush);
    p->setPen(QPen(ring, ringWidth));
    // A pen paints half its width on each side of the outline. Drawing in by half of it, 1.5 for a
    // ring of 3, keeps the ring within the photo's circle.
    p->drawEllipse(circle.adjusted(ringWidth / 2, ringWidth / 2, -ringWidth / 2, -ringWidth / 2));
    p->restore();

    const qreal left = circle.right() + 12;
    const qreal width = card.right() - kAttPad - left;
    qreal y = card.top() + kAttPad;
    const QFontMetricsF nm(f.name);
    for (const QString &line : nameAsShown(index, card)) {
        paintLine(p, QRectF(left, y, width, nm.height()), line, f.name, m_setup.nameInk);
        y += nm.height();
    }
    const QFontMetricsF lm(f.line);
    y += 2;
    for (const AttendanceCardLine &line : linesOf(model->mode())) {
        const auto text = AttendanceCards::lineText(line, person.record());
        // A hidden line takes no height, so those after it move up and the chip below may stand
        // higher than topHeight() allowed for.
        if (!text)
            continue;
        paintLine(p, QRectF(left, y, width, lm.height()), *text, f.line, kAttLineInk);
        y += lm.height() + 2;
    }
    return qMax(circle.bottom() + 6, y);
}

QStringList AttendanceCardDelegate::nameAsShown(const QModelIndex &index, const QRectF &content) const
{
    const auto *model = static_cast<const AttendanceCardModel *>(index.model());
    const AttendancePerson &person = model->personAt(index.row());
    // The same width paintTop() draws the name in: both pads, the photo and the 12 beside it are
    // taken off. A content width of 284 with a photo of 45 leaves 199.
    const qreal width = content.width() - 2 * kAttPad - photoSize(model->mode()) - 12;
    const QString name = person.name.isEmpty() ? QStringLiteral("-") : person.name;
    return elidedLines(name, fonts(QFont(), model->mode()).name, int(width), nameLinesOf(model->mode()));
}

// Works out the buttons' size without painting, by the same rule as paintRollCall(). With no
// buttons the room counts as 0.
AttendanceCardDelegate::ButtonFit AttendanceCardDelegate::buttonFit(const QRectF &content) const
{
    const QList<QRectF> rects = buttonRects(content);
    return fitButtons(fonts(QFont(), AttendanceCardModel::Mode::RollCall), rects.isEmpty() ? 0 : rects.first().width());
}

void AttendanceCardDelegate::paintChip(QPainter *p, const QPointF &at, qreal room, const AttendanceStatusLook &look, bool coloured,
                                       const Fonts &f) const
{
    Chip chip;
    const QColor ink = coloured ? look.color : kAttGrey;
    chip.fill = coloured ? Tokens::alpha(look.color, 26) : QColor(0xEE, 0xEE, 0xEE);
    chip.border = coloured ? Tokens::alpha(look.color, 76) : QColor(0xE0, 0xE0, 0xE0);
    chip.textColor = ink;
    chip.iconColor = ink;
    chip.icon = look.icon;
    chip.radius = kAttChipHeight / 2;
    chip.iconSize = f.chipIcon;
    chip.iconCentre = 8 + f.chipIcon / 2.0;
    chip.textLeft = 8 + f.chipIcon + 6;
    // The chip grows with its words: with an icon of 16 the words start at 30 and the chip is 44
    // wider than them. If they do not fit even at size 8, the chip is held to the room and the
    // label is noted as cut.
    chip.textRight = 12;
    // The chip as wide as its words, smaller words where the card is narrower.
    chip.font = AttendanceCards::fitted(f.chip, {look.label}, room - chip.textLeft - 14, 8);
    const qreal width = chip.textLeft + QFontMetricsF(chip.font).horizontalAdvance(look.label) + 14;
    if (width > room + 0.5)
        m_cut.append(look.label);
    // The class name is needed, since this method has the same name as the base class's and hides
    // it.
    CardDelegate::paintChip(p, QRectF(at, QSizeF(qMin(width, room), kAttChipHeight)), look.label, chip);
}

void AttendanceCardDelegate::paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const auto *model = static_cast<const AttendanceCardModel *>(index.model());
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    // The view hands over the whole cell; cardRect() takes off the margins that make the space
    // between cards.
    const QRectF card = cardRect(QRectF(option.rect));
    const Fonts f = fonts(option.font, model->mode());
    const QRectF content = contentRect(card, index);
    switch (model->mode()) {
    case AttendanceCardModel::Mode::RollCall: paintRollCall(p, card, content, index, f); break;
    case AttendanceCardModel::Mode::Daily: paintDaily(p, card, content, index, f); break;
    case AttendanceCardModel::Mode::Monthly: paintMonthly(p, card, content, index, f); break;
    }
    p->restore();
}

namespace {

// The card's ground: white fading to a faint status colour when marked.
CardDelegate::Look attTinted(CardDelegate::Look look, const QColor &end)
{
    // The look comes in as a copy, so the tint of one person's card does not stay in the look the
    // delegate shares among all cards.
    look.fillEnd = end;
    return look;
}

} // namespace

// Saves the painter for the content and clips it when it is taller than the card, one pixel in so
// that scrolled content leaves the border alone. Each call needs its endContent(), on early
// returns as well, or the saved state and the clip stay on the painter.
void AttendanceCardDelegate::beginContent(QPainter *p, const QRectF &card, const QRectF &content) const
{
    p->save();
    if (content.height() > card.height()) {
        QPainterPath inside;
        inside.addRoundedRect(card.adjusted(1, 1, -1, -1), look().radius - 1, look().radius - 1);
        p->setClipPath(inside);
    }
}

void AttendanceCardDelegate::endContent(QPainter *p, const QRectF &card, const QRectF &content) const
{
    // The clip goes first, so the bar below is drawn free of it.
    p->restore();
    if (content.height() <= card.height())
        return;
    // Where the card's content stands: a thin bar along its right edge.
    const qreal track = card.height() - 2 * kAttPad;
    // A card of 240 with content of 300 has a track of 212 and a thumb of 169.6. Scrolled by 30 of
    // the possible 60, at is 0.5 and the thumb stands 21.2 below the track's start. The early
    // return above keeps the divisor for at above zero.
    const qreal thumb = qMax<qreal>(18, track * card.height() / content.height());
    const qreal at = (card.top() - content.top()) / (content.height() - card.height());
    p->save();
    p->setPen(Qt::NoPen);
    p->setBrush(QColor(0, 0, 0, 50));
    p->drawRoundedRect(QRectF(card.right() - 6, card.top() + kAttPad + at * (track - thumb), 3, thumb), 1.5, 1.5);
    p->restore();
}

// Chooses one font and layout for all buttons, judged by the widest label, so that they look
// alike. It tries the icon beside the words, then above them, then the words alone; an icon size
// of 0 in the result tells paintRollCall() to draw no icon.
AttendanceCardDelegate::ButtonFit AttendanceCardDelegate::fitButtons(const Fonts &f, qreal room) const
{
    QStringList words;
    for (const QString &key : m_setup.markKeys)
        words.append(AttendanceCards::lookOf(m_setup.calls.statuses, key).label);
    const auto widest = [&words](const QFont &font) {
        qreal w = 0;
        for (const QString &word : words)
            w = qMax(w, QFontMetricsF(font).horizontalAdvance(word));
        return w;
    };
    const int base = f.button.pixelSize();
    // The mark before the words, at the largest size at which every button
    // holds both...
    for (int px = base; px >= 10; --px) {
        const QFont font = sized(f.button, px, QFont::DemiBold);
        // The icon shrinks with the words, between 12 and 16. In a button 80 wide, size 13 takes
        // 16 + 4 + 8 and leaves 52 for the widest word, while size 10 takes 13 + 3 + 8 and leaves
        // 56.
        const qreal icon = qBound(12, px + 3, 16), gap = px >= 12 ? 4 : 3;
        if (widest(font) + icon + gap + 8 <= room)
            return {font, icon, gap, false};
    }
    // ...else over them...
    for (int px = base - 1; px >= 8; --px) {
        const QFont font = sized(f.button, px, QFont::DemiBold);
        // The height has to fit as well: of the button's 36, 4 stay free and the icon with its gap
        // takes 14, which leaves 18 for the line of words.
        if (widest(font) + 6 <= room && 13 + 1 + QFontMetricsF(font).height() <= kAttButtonHeight - 4)
            return {font, 13, 1, true};
    }
    // ...else the words alone.
    return {AttendanceCards::fitted(f.button, words, room - 4, 7), 0, 0, false};
}

void AttendanceCardDelegate::paintRollCall(QPainter *p, const QRectF &card, const QRectF &content, const QModelIndex &index,
                                           const Fonts &f) const
{
    const auto *model = static_cast<const AttendanceCardModel *>(index.model());
    const AttendancePerson &person = model->personAt(index.row());
    const bool known = model->dayKnown();
    const AttendanceMark mark = model->markOf(person.id);
    const bool marked = known && mark.isMarked();
    // While the day is unknown a blank status is looked up, so a mark held from before does not
    // lend its colour; the chip's label is then replaced by "Loading..." below.
    const AttendanceStatusLook look = AttendanceCards::lookOf(m_setup.calls.statuses, known ? mark.status : QString());
    CardDelegate::paintCard(p, card, attTinted(this->look(), marked ? attOnWhite(look.color, 0.05) : m_setup.page));
    beginContent(p, card, content);
    const qreal bottom = paintTop(p, content, index, f, marked ? look.color : kAttRingGrey, marked ? 3 : 2);
    AttendanceStatusLook shown = look;
    if (!known)
        shown.label = QStringLiteral("Loading...");
    paintChip(p, QPointF(content.left() + kAttPad, bottom + kAttGap), content.width() - 2 * kAttPad, shown, marked, f);

    const QList<QRectF> rects = buttonRects(content);
    // One size for every button's words and mark: the largest at which each
    // button holds both.
    const ButtonFit fit = fitButtons(f, rects.isEmpty() ? 0 : rects.first().width());
    for (int i = 0; i < rects.size(); ++i) {
        const QString key = m_setup.markKeys.at(i);
        const AttendanceStatusLook b = AttendanceCards::lookOf(m_setup.calls.statuses, key);
        // Chosen: the stored status is this button's, exactly.
        const bool chosen = known && mark.status == key;
        // The same two conditions the grid checks before it accepts a click, so a button that
        // looks pale is one that does not respond.
        const bool enabled = known && !model->isMarking();
        QColor fill = chosen ? b.color : kAttButtonOff;
        QColor ink = chosen ? QColor(Qt::white) : QColor(0x75, 0x75, 0x75);
        if (!enabled) {
            fill = Tokens::alpha(fill, 115);
            // The chosen button keeps stronger ink when paled, so the current status can still be
            // read while a mark is under way.
            ink = Tokens::alpha(ink, chosen ? 230 : 153);
        }
        const QRectF r = rects.at(i);
        p->save();
        if (chosen && enabled) {
            p->setPen(Qt::NoPen);
            p->setBrush(QColor(0, 0, 0, 30));
            p->drawRoundedRect(r.translated(0, 2), 8, 8);
        }
        p->setPen(Qt::NoPen);
        p->setBrush(fill);
        p->drawRoundedRect(r, 8, 8);
        p->restore();
        const QString label = b.label;
        const qreal textWidth = QFontMetricsF(fit.font).horizontalAdvance(label);
        if (fit.icon > 0 && fit.stacked) {
            const qreal textHeight = QFontMetricsF(fit.font).height();
            // Icon, gap and words are centred as one block. With 13, 1 and a text height of 16 the
            // block is 30 tall and starts 3 below the button's top.
            const qreal top = r.center().y() - (fit.icon + fit.gap + textHeight) / 2;
            b.icon.paint(*p, QRectF(r.center().x() - fit.icon / 2 - 2, top - 2, fit.icon + 4, fit.icon + 4), ink, fit.icon);
            paintWord(p, QRectF(r.left() + 2, top + fit.icon + fit.gap, r.width() - 4, textHeight), label, fit.font, ink,
                      Qt::AlignCenter);
        } else if (fit.icon > 0) {
            // Icon, gap and words are centred as one group: 16 + 4 + 50 is 70, which starts 5 in
            // from the left of a button 80 wide.
            const qreal start = r.center().x() - (textWidth + fit.icon + fit.gap) / 2;
            b.icon.paint(*p, QRectF(start - 2, r.center().y() - fit.icon / 2 - 2, fit.icon + 4, fit.icon + 4), ink, fit.icon);
            paintWord(p, QRectF(start + fit.icon + fit.gap, r.top(), textWidth + 2, r.height()), label, fit.font, ink);
        } else {
            paintWord(p, r.adjusted(2, 0, -2, 0), label, fit.font, ink, Qt::AlignCenter);
        }
    }
    endContent(p, card, content);
}

void AttendanceCardDelegate::paintDaily(QPainter *p, const QRectF &card, const QRectF &content, const QModelIndex &index,
                                        const Fonts &f) const
{
    const auto *model = static_cast<const AttendanceCardModel *>(index.model());
    const AttendancePerson &person = model->personAt(index.row());
    const bool has = model->hasMark(person.id);
    const AttendanceMark mark = model->markOf(person.id);
    const AttendanceStatusLook look = AttendanceCards::lookOf(m_setup.calls.statuses, mark.status);
    // Having a record and being marked are told apart. A marked record has the status colour on
    // card, ring and chip, a record that is not marked has a thick grey ring, and no record has a
    // thin pale one.
    const bool coloured = has && mark.isMarked();
    CardDelegate::paintCard(p, card, attTinted(this->look(), coloured ? attOnWhite(look.color, 0.05) : m_setup.page));
    beginContent(p, card, content);
    const qreal bottom = paintTop(p, content, index, f, has ? (coloured ? look.color : kAttGrey) : kAttRingGrey, has ? 3 : 2);
    const qreal inner = content.width() - 2 * kAttPad;
    paintChip(p, QPointF(content.left() + kAttPad, bottom + kAttGap), inner, look, coloured, f);
    // Times for a record that is not an absence.
    if (has && mark.status != QLatin1String("absent")) {
        qreal y = bottom + kAttGap + kAttChipHeight + kAttGap;
        const QFontMetricsF sm(f.small);
        const QColor ink = QColor(0x49, 0x50, 0x57);
        const QList<std::pair<MaterialIcon, QString>> times{
            {MaterialIcon(0xe192), m_setup.checkIn + mark.checkIn},   // access_time
            {m_setup.checkOutIcon, m_setup.checkOut + mark.checkOut}};
        const bool stacked = timesStacked(f, inner, times.at(0).second, times.at(1).second);
        // Side by side, each time has half the inner width; stacked, it has all of it and y moves
        // down a line after each. The 22 taken off below is the one timesStacked() reckons with.
        const qreal column = stacked ? inner : inner / 2;
        for (int i = 0; i < 2; ++i) {
            const qreal x = content.left() + kAttPad + (stacked ? 0 : i * column);
            times.at(i).first.paint(*p, QRectF(x, y, 16, sm.height()), ink, 14);
            paintWord(p, QRectF(x + 18, y, column - 22, sm.height()), times.at(i).second, f.small, ink);
            if (stacked)
                y += sm.height() + 2;
        }
    }
    endContent(p, card, content);
}

void AttendanceCardDelegate::paintMonthly(QPainter *p, const QRectF &card, const QRectF &content, const QModelIndex &index,
                                          const Fonts &f) const
{
    const auto *model = static_cast<const AttendanceCardModel *>(index.model());
    const AttendancePerson &person = model->personAt(index.row());
    const QList<AttendanceMark> records = model->recordsOf(person.id);
    const QDate month = model->month();
    const AttendanceMonthCounts counts = AttendanceCards::countMonth(records, month);
    CardDelegate::paintCard(p, card, attTinted(this->look(), m_setup.page));
    beginContent(p, card, content);
    qreal y = paintTop(p, content, index, f, m_setup.accent, 2) + kAttGap;

    // Present, absent, late and every record.
    const QList<std::tuple<QString, int, QColor>> stats{
        {QStringLiteral("Present"), counts.present, QColor(0x4C, 0xAF, 0x50)},
        {QStringLiteral("Absent"), counts.absent, QColor(0xF4, 0x43, 0x36)},
        {QStringLiteral("Late"), counts.late, QColor(0xFF, 0x98, 0x00)},
        {QStringLiteral("Total"), counts.total, m_setup.accent}};
    const qreal left = content.left() + kAttPad, inner = content.width() - 2 * kAttPad;
    const qreal gap = m_narrow ? 4 : 6;
    // Four boxes with three gaps between them: an inner width of 256 with gaps of 6 gives 59.5 a
    // box.
    const qreal boxWidth = (inner - 3 * gap) / 4;
    QStringList labels, numbers;
    for (const auto &[label, count, color] : stats) {
        labels.append(label);
        numbers.append(QString::number(count));
    }
    // One size for the four boxes' words: the drawn size, smaller where a box is narrower.
    const QFont label = AttendanceCards::fitted(f.label, labels, boxWidth - 4, 6);
    const QFont number = AttendanceCards::fitted(f.count, numbers, boxWidth - 4, 9);
    for (int i = 0; i < 4; ++i) {
        const auto &[word, count, color] = stats.at(i);
        const QRectF box(left + i * (boxWidth + gap), y, boxWidth, kAttStatHeight);
        p->save();
        p->setPen(Qt::NoPen);
        p->setBrush(Tokens::alpha(color, 26));
        p->drawRoundedRect(box, 8, 8);
        p->restore();
        paintWord(p, QRectF(box.left() + 2, box.top() + 5, box.width() - 4, 22), numbers.at(i), number, color, Qt::AlignCenter);
        paintWord(p, QRectF(box.left() + 2, box.top() + 28, box.width() - 4, 16), word, label, color, Qt::AlignCenter);
    }
    y += kAttStatHeight + kAttGap;
    if (records.isEmpty()) {
        // The content was begun above, so it must be ended before leaving here too. contentRect()
        // leaves the days out of the height for the same case.
        endContent(p, card, content);
        return;
    }

    const QFontMetricsF hm(f.heading);
    // The C locale gives English month names whatever the system's language, in keeping with the
    // English words before them.
    const QString heading = QStringLiteral("Attendance for ") + QLocale::c().toString(month, m_setup.monthHeading);
    paintWord(p, QRectF(left, y, inner, hm.height()), heading, AttendanceCards::fitted(f.heading, {heading}, inner, 7),
              QColor(0x75, 0x75, 0x75));
    y += hm.height() + 4;
    const qreal box = f.dayBox, step = box + f.dayGap;
    // Comes to the same count as in heightOf(), since step less box is the gap. The two must agree
    // or the rows would outgrow the measured height.
    const int perRow = qMax(1, int((inner + step - box) / step));
    for (int day = 1; day <= month.daysInMonth(); ++day) {
        const int at = day - 1;
        // Days fill the rows from the left without regard to weekdays. With 9 boxes a row, day 10
        // has at = 9 and so begins the second row.
        const QRectF r(left + (at % perRow) * step, y + (at / perRow) * step, box, box);
        const QString status = counts.days.value(day);
        const AttendanceStatusLook look = AttendanceCards::lookOf(m_setup.calls.statuses, status);
        // A day without a record and a day whose status the setup does not know are both drawn
        // grey.
        const bool coloured = !status.isEmpty() && look.known;
        p->save();
        p->setPen(QPen(coloured ? look.color : kAttDayOff, 1));
        p->setBrush(Tokens::alpha(coloured ? look.color : kAttDayOff, 51));
        p->drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        p->restore();
        paintWord(p, r, QString::number(day), f.day, coloured ? look.color : kAttGrey, Qt::AlignCenter);
    }
    endContent(p, card, content);
}

// The card's words for the tool tip, with the name in full where the card may shorten it. The
// status is left out for a roll call whose day is not yet known, and for the monthly cards, which
// show counts instead of one status.
QString AttendanceCardDelegate::wholeText(const QModelIndex &index) const
{
    const auto *model = static_cast<const AttendanceCardModel *>(index.model());
    const AttendancePerson &person = model->personAt(index.row());
    QStringList lines{person.name};
    for (const AttendanceCardLine &line : linesOf(model->mode()))
        if (const auto text = AttendanceCards::lineText(line, person.record()))
            lines.append(*text);
    if (model->mode() != AttendanceCardModel::Mode::Monthly && (model->mode() != AttendanceCardModel::Mode::RollCall || model->dayKnown())) {
        const AttendanceMark mark = model->markOf(person.id);
        lines.append(AttendanceCards::lookOf(m_setup.calls.statuses, mark.status).label);
        if (model->mode() == AttendanceCardModel::Mode::Daily && model->hasMark(person.id) && mark.status != QLatin1String("absent"))
            lines.append(m_setup.checkIn + mark.checkIn + QStringLiteral("   ") + m_setup.checkOut + mark.checkOut);
    }
    return lines.join(QLatin1Char('\n'));
}

// ---- the grid ----

AttendanceCardGrid::AttendanceCardGrid(const AttendanceCardsSetup &setup, AttendanceCardModel *model, QWidget *parent)
    : QListView(parent), m_setup(setup), m_model(model)
{
    setUpCardGrid(this);
    setAutoScroll(false);
    setViewportMargins(8, 8, 8, 8);
    // Without tracking, move events would arrive just while a button is held, and the hand cursor
    // of mouseMoveEvent() would not follow the mouse.
    setMouseTracking(true);
    // A bar that is always there keeps the viewport's width steady, which relayout() depends on.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    verticalScrollBar()->setSingleStep(24);
    // The grid is the delegate's parent and so deletes it; setItemDelegate() does not take
    // ownership.
    m_delegate = new AttendanceCardDelegate(setup, this);
    setItemDelegate(m_delegate);
    setModel(model);
    // Photos can arrive after a card was painted, so a change in the store repaints what is
    // visible. With the grid as context the connection ends when the grid is destroyed.
    connect(&ImageStore::instance(), &ImageStore::changed, this, [this] { viewport()->update(); });
    connect(model, &QAbstractItemModel::dataChanged, this, [this] { viewport()->update(); });
}

// Goes by the window's width, not the grid's, so the bounds in the setup are widths of the whole
// window.
AttendanceGridStep AttendanceCardGrid::step() const
{
    const int windowWidth = window() ? window()->width() : width();
    switch (m_model->mode()) {
    case AttendanceCardModel::Mode::RollCall: return AttendanceCards::stepFor(m_setup.grid, windowWidth);
    case AttendanceCardModel::Mode::Daily: return AttendanceCards::stepFor(m_setup.dailyGrid, windowWidth);
    case AttendanceCardModel::Mode::Monthly: return AttendanceCards::stepFor(m_setup.monthlyGrid, windowWidth);
    }
    return {};
}

void AttendanceCardGrid::relayout()
{
    const int windowWidth = window() ? window()->width() : width();
    // Has to come before heightFor(), whose fonts and photo size depend on the narrow setting.
    m_delegate->setNarrow(windowWidth < 500);
    const AttendanceGridStep s = step();
    m_columns = qMax(1, s.columns);
    // The same width whether the scroll bar shows or not, so cards never
    // widen, grow, bring the bar back and narrow again.
    const int available = viewport()->width() - 1;
    // Columns give way to the least card width: 699 over 4 columns gives 174, but over 5 it gives
    // 139, which is raised to 160, so fewer cards than planned fit in a row.
    const int cardWidth = qMax(160, available / m_columns);
    // The ratio holds: what a card cannot show scrolls inside it.
    const int cardHeight = s.ratio > 0 ? qRound(cardWidth / s.ratio) : m_delegate->heightFor(m_model->mode(), cardWidth);
    const QSize card(cardWidth, cardHeight);
    // An unchanged size needs no new layout, which spares the work during resizes that leave the
    // cards as they are.
    if (card == m_card)
        return;
    m_card = card;
    m_delegate->setCell(card);
    setGridSize(card);
    scheduleDelayedItemsLayout();
}

void AttendanceCardGrid::resizeEvent(QResizeEvent *event)
{
    QListView::resizeEvent(event);
    relayout();
}

QRectF AttendanceCardGrid::cardRectOf(const QModelIndex &index) const
{
    return m_delegate->cardRect(QRectF(visualRect(index)));
}

// Gives the status key of the button under a point of the viewport, or an empty string for a gap,
// an invalid index or a review mode. Mouse handling and tool tips both ask here, so they agree on
// where a button is.
QString AttendanceCardGrid::buttonAt(const QModelIndex &index, const QPoint &pos) const
{
    if (!index.isValid() || m_model->mode() != AttendanceCardModel::Mode::RollCall)
        return {};
    const QRectF card = cardRectOf(index);
    // Only what shows of a card that scrolls inside.
    if (!card.contains(pos))
        return {};
    const QList<QRectF> rects = m_delegate->buttonRects(m_delegate->contentRect(card, index));
    for (int i = 0; i < rects.size(); ++i)
        if (rects.at(i).contains(pos))
            return m_setup.markKeys.at(i);
    return {};
}

// The way back from a person and status to a point in the viewport. The null point stands for a
// person the search hides, a status without a button, and a button whose centre is scrolled out of
// its card. The card itself may still lie outside the visible part of the grid.
QPoint AttendanceCardGrid::buttonCentre(const QString &personId, const QString &status) const
{
    const int row = m_model->rowOf(personId);
    const int at = int(m_setup.markKeys.indexOf(status));
    if (row < 0 || at < 0)
        return {};
    const QModelIndex index = m_model->index(row);
    const QRectF card = cardRectOf(index);
    const QPointF centre = m_delegate->buttonRects(m_delegate->contentRect(card, index)).at(at).center();
    return card.contains(centre) ? centre.toPoint() : QPoint();
}

void AttendanceCardGrid::mouseMoveEvent(QMouseEvent *event)
{
    QListView::mouseMoveEvent(event);
    const QPoint at = event->position().toPoint();
    const bool onButton = !buttonAt(indexAt(at), at).isEmpty();
    // The hand shows where a click would mark, by the same conditions as in mouseReleaseEvent().
    // It is set on the viewport, the widget the mouse is really over.
    viewport()->setCursor(onButton && m_model->dayKnown() && !m_model->isMarking() ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void AttendanceCardGrid::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    const QModelIndex index = indexAt(at);
    QListView::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || !index.isValid())
        return;
    const QString status = buttonAt(index, at);
    // These checks guard the signal: no request goes out for a day that has not loaded or while
    // another mark runs. The card changes when the model gets the new mark, not here.
    if (status.isEmpty() || !m_model->dayKnown() || m_model->isMarking())
        return;
    emit markRequested(index.data(AttendanceCardModel::PersonIdRole).toString(), status);
}

// Gives the text and, when area is not null, the rectangle it belongs to; QToolTip hides the tip
// once the mouse leaves that rectangle. Looking up the button's place by its key is sound because
// buttonAt() returns keys from the same list.
QString AttendanceCardGrid::toolTipAt(const QPoint &pos, QRect *area) const
{
    const QModelIndex index = indexAt(pos);
    if (!index.isValid())
        return {};
    // Over a button: what it marks; elsewhere on a card: the card, whole.
    const QString button = buttonAt(index, pos);
    if (!button.isEmpty()) {
        if (area)
            *area = m_delegate->buttonRects(m_delegate->contentRect(cardRectOf(index), index))
                        .at(int(m_setup.markKeys.indexOf(button)))
                        .toAlignedRect();
        return AttendanceCards::lookOf(m_setup.calls.statuses, button).label;
    }
    if (area)
        *area = visualRect(index);
    return m_delegate->wholeText(index);
}

// A card with hidden content takes the wheel first; once it can move no further, the event goes to
// the grid. One notch is 120, so a notch towards the user moves the content up by 3 * 24 = 72
// pixels.
void AttendanceCardGrid::wheelEvent(QWheelEvent *event)
{
    const QPoint at = event->position().toPoint();
    const QModelIndex index = indexAt(at);
    const int steps = event->angleDelta().y();
    if (index.isValid() && steps != 0 && cardRectOf(index).contains(at)
        && m_delegate->scrollContent(cardRectOf(index), index, -steps / 120.0 * 3 * verticalScrollBar()->singleStep())) {
        viewport()->update(visualRect(index));
        event->accept();
        return;
    }
    QListView::wheelEvent(event);
}

// Answers tool tip events itself, so the delegate's own help handling is not reached. Empty text
// hides a tip left from the last card.
bool AttendanceCardGrid::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        QRect area;
        const QString text = toolTipAt(help->pos(), &area);
        if (!text.isEmpty())
            QToolTip::showText(help->globalPos(), text, viewport(), area);
        else
            QToolTip::hideText();
        return true;
    }
    return QListView::viewportEvent(event);
}

// ---- placeholders ----

namespace AttendanceCards {

ShimmerSweep sweep()
{
    return ShimmerSweep::moving(ShimmerSweep::band(QColor(0xE0, 0xE0, 0xE0), QColor(0xF5, 0xF5, 0xF5), 0.2, 0.8), -4, -2, 6, 1500);
}

// A use may set its own columns for the placeholders; without them the real grid's steps serve, so
// the cards appear where their placeholders stood.
const QList<AttendanceGridStep> &skeletonSteps(const AttendanceCardsSetup &setup, AttendanceCardModel::Mode mode)
{
    switch (mode) {
    case AttendanceCardModel::Mode::RollCall: return setup.skeleton.grid.isEmpty() ? setup.grid : setup.skeleton.grid;
    case AttendanceCardModel::Mode::Daily: return setup.skeleton.dailyGrid.isEmpty() ? setup.dailyGrid : setup.skeleton.dailyGrid;
    case AttendanceCardModel::Mode::Monthly: break;
    }
    return setup.skeleton.monthlyGrid.isEmpty() ? setup.monthlyGrid : setup.skeleton.monthlyGrid;
}

// Lays out the grey shapes for a number of cards at a given width. The delegate passed in is there
// to measure, but its narrow setting is changed on the way, by the same bound of 500 as in
// relayout().
ShimmerShape skeleton(const AttendanceCardsSetup &setup, AttendanceCardDelegate &measure, AttendanceCardModel::Mode mode,
                      qreal width, int windowWidth, int cards)
{
    const AttendanceGridStep s = stepFor(skeletonSteps(setup, mode), windowWidth);
    const int columns = qMax(1, s.columns);
    measure.setNarrow(windowWidth < 500);
    const qreal inner = width - 16; // the grid's margins
    const qreal cellWidth = qMax<qreal>(160, inner / columns);
    const qreal cellHeight = s.ratio > 0 ? cellWidth / s.ratio : measure.heightFor(mode, int(cellWidth));
    ShimmerShape shape;
    // Rounds up so that a last row that is not full gets its height: 8 cards in 3 columns make 3
    // rows.
    const int rows = (cards + columns - 1) / columns;
    shape.height = 8 + rows * cellHeight + 8;
    const int photo = mode == AttendanceCardModel::Mode::RollCall ? setup.photoSize : 45;
    for (int i = 0; i < cards; ++i) {
        const QRectF cell(8 + (i % columns) * cellWidth, 8 + (i / columns) * cellHeight, cellWidth, cellHeight);
        const QRectF card = cell.adjusted(8, 8, -8, -8);
        shape.panels.append({card, 16, QColor(Qt::white), QColor(0xE6, 0xEB, 0xF0), QColor(0, 0, 0, 12), 3});
        // Nothing of a card's placeholders stands below it.
        const auto keepInside = qScopeGuard([&shape, first = shape.blocks.size(), card] {
            // Runs at the end of each pass of the loop, after the continue statements as well. It
            // starts at the first block of this card, so the cards before are left alone, and goes
            // backwards because a removal shifts the blocks behind it.
            for (qsizetype b = shape.blocks.size() - 1; b >= first; --b)
                if (shape.blocks.at(b).rect.bottom() > card.bottom() - 4)
                    shape.blocks.removeAt(b);
        });
        const qreal left = card.left() + kAttPad, top = card.top() + kAttPad;
        shape.blocks.append({QRectF(left, top, photo, photo), photo / 2.0});
        const qreal text = left + photo + 12, textWidth = card.right() - kAttPad - text;
        shape.blocks.append({QRectF(text, top + 2, textWidth * 0.8, 16), 6});
        const int lines = int((mode == AttendanceCardModel::Mode::RollCall  ? setup.lines
                               : mode == AttendanceCardModel::Mode::Daily ? setup.dailyLines
                                                                          : setup.monthlyLines)
                                  .size());
        // The bars differ in length like lines of text: 0.65, 0.57 and 0.49 of the width, then
        // from the start again.
        for (int l = 0; l < lines; ++l)
            shape.blocks.append({QRectF(text, top + 26 + l * 18, textWidth * (0.65 - 0.08 * (l % 3)), 11), 5});
        // With a photo of 45 and two lines the text reaches 26 + 36 = 62, more than the photo's
        // 51, so the next part starts 70 below the top.
        const qreal below = top + qMax<qreal>(photo + 6, 26 + lines * 18) + kAttGap;
        if (mode == AttendanceCardModel::Mode::Monthly) {
            const qreal boxWidth = (card.width() - 2 * kAttPad - 18) / 4;
            for (int b = 0; b < 4; ++b)
                shape.blocks.append({QRectF(left + b * (boxWidth + 6), below, boxWidth, 50), 8});
            shape.blocks.append({QRectF(left, below + 58, card.width() * 0.4, 11), 5});
            const qreal box = 24, step = 27;
            const int perRow = qMax(1, int((card.width() - 2 * kAttPad + 3) / step));
            // Stops at 30 boxes or at the first that would reach the card's foot, whichever comes
            // first.
            for (int d = 0; d < 30 && below + 76 + (d / perRow) * step + box < card.bottom(); ++d)
                shape.blocks.append({QRectF(left + (d % perRow) * step, below + 76 + (d / perRow) * step, box, box), 4});
            continue;
        }
        shape.blocks.append({QRectF(left, below, 96, kAttChipHeight), kAttChipHeight / 2});
        if (mode == AttendanceCardModel::Mode::Daily) {
            shape.blocks.append({QRectF(left, below + kAttChipHeight + kAttGap, 80, 11), 5});
            shape.blocks.append({QRectF(left + (card.width() - 2 * kAttPad) / 2, below + kAttChipHeight + kAttGap, 80, 11), 5});
            continue;
        }
        // At least one button, so the width below is not divided by zero when the setup has no
        // mark keys.
        const int n = qMax(1, int(setup.markKeys.size()));
        const qreal bw = (card.width() - 2 * kAttPad - kAttGap * (n - 1)) / n;
        for (int b = 0; b < n; ++b)
            shape.blocks.append({QRectF(left + b * (bw + kAttGap), card.bottom() - kAttPad - kAttButtonHeight, bw, kAttButtonHeight), 8});
    }
    return shape;
}

} // namespace AttendanceCards

#include "moc_attendance_cards.cpp"
