/*
 * Draws people as attendance cards in a grid with three uses: marking a day, reviewing a day and
 * reviewing a month. The model holds people, marks and monthly records and filters people through
 * a list of indexes; the delegate measures and paints from that model, and the grid turns window
 * width into columns and a cell size. Measuring, painting, hit testing and the loading placeholder
 * share the same distances, so a change to one has to be carried to the others. A click on a
 * status button is reported as a signal; the mark changes on screen when the model is given the
 * new one.
 */
#include "attendance_cards.h"

#include "core/json_read.h"
#include "ui/records/record_cards.h"
#include "ui/tokens.h"

#include <QHelpEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <QtMath>

namespace {

// heightFor(), the painters and skeleton() all build on these distances, so the reserved height
// and the drawn content move together.
constexpr qreal kAttPad = 14;
constexpr qreal kAttGap = 8;
constexpr qreal kAttChipHeight = 28;
constexpr qreal kAttButtonHeight = 36;
// Height is reserved for 31 days whatever the month, so cards keep their size when the month
// changes.
constexpr int kAttMonthDays = 31;
const QColor kAttGrey{0x9E, 0x9E, 0x9E};
const QColor kAttRingGrey{0xE9, 0xEC, 0xEF};
const QColor kAttLineInk{0x6C, 0x75, 0x7D};
const QColor kAttButtonOff{0xEE, 0xEE, 0xEE};
const QColor kAttDayOff{0xE0, 0xE0, 0xE0};

// A colour laid over white at an opacity, as an opaque colour.
QColor attOnWhite(const QColor &c, qreal a)
{
    // Each channel is mixed with white: at 0.05 a channel of 0.2 becomes 0.95 + 0.01 = 0.96, which
    // leaves a faint tint.
    return QColor::fromRgbF(1 - a + a * c.redF(), 1 - a + a * c.greenF(), 1 - a + a * c.blueF());
}

// heightFor() reads these margins back, while skeleton() repeats the 8, the radius 16 and the
// border colour as its own numbers.
CardDelegate::Look attCardLook()
{
    CardDelegate::Look look;
    look.margins = QMarginsF(8, 8, 8, 8); // 16 between cards
    look.radius = 16;
    look.spread = 0;
    look.shadowDy = 3;
    look.shadowColor = QColor(0, 0, 0, 16);
    look.border = QColor(0xE6, 0xEB, 0xF0);
    // A starting size; relayout() replaces it with the measured cell.
    look.cell = QSize(300, 240);
    return look;
}

} // namespace

// ---- words and rules ----

namespace AttendanceCards {

// The first step that fits wins, so steps belong in rising order with the open one (`below` 0 or
// less) last. With limits 600, 900 and 0, a window of 600 takes the second step. If none fits the
// last one serves, and an empty list gives a default step.
AttendanceGridStep stepFor(const QList<AttendanceGridStep> &steps, int windowWidth)
{
    for (const AttendanceGridStep &s : steps)
        if (s.below <= 0 || windowWidth < s.below)
            return s;
    return steps.isEmpty() ? AttendanceGridStep{} : steps.last();
}

// An empty result tells the caller to leave the line out altogether; otherwise the label comes
// with the value or with the line's word for a missing one.
std::optional<QString> lineText(const AttendanceCardLine &line, const QJsonObject &record)
{
    QString value = JsonRead::text(record, line.key).trimmed();
    // The text "null", in any case, counts as no value, so it is not shown to the user as a word.
    if (value.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0)
        value.clear();
    // An amount of "12.5" becomes "12.50"; text that is not a number stays as it came.
    if (line.amount && !value.isEmpty()) {
        bool ok = false;
        const double number = value.toDouble(&ok);
        value = ok ? QLocale::c().toString(number, 'f', 2) : value;
    }
    if (value.isEmpty()) {
        if (line.hiddenWhenEmpty)
            return std::nullopt;
        value = line.missing;
    }
    return line.label + value;
}

// One matching key is enough, and case is ignored. A search of blanks matches everybody, so
// clearing the field brings the whole list back; a real search with no keys matches nobody.
bool matches(const QJsonObject &record, const QStringList &keys, const QString &search)
{
    const QString wanted = search.trimmed();
    if (wanted.isEmpty())
        return true;
    for (const QString &key : keys)
        if (JsonRead::text(record, key).contains(wanted, Qt::CaseInsensitive))
            return true;
    return false;
}

// For example "half_day" becomes "half day"; lookOf() uses this for a status that has no label of
// its own.
QString plainWord(const QString &normalised)
{
    QString words = normalised;
    words.replace(QLatin1Char('_'), QLatin1Char(' '));
    return words;
}

// Three outcomes: an empty status reads as not marked, a listed one gets its own label and colour,
// and an unlisted one shows its own word in grey. `known` is true just for the listed ones, and
// the month view colours a day by it.
AttendanceStatusLook lookOf(const QList<AttendanceStatus> &statuses, const QString &normalised)
{
    // A listed status without an entry here keeps its label and colour but gets the fallback icon.
    static const QHash<QString, MaterialIcon> icons{{QStringLiteral("present"), MaterialIcon(0xe86c)},
                                                    {QStringLiteral("absent"), MaterialIcon(0xe5c9)},
                                                    {QStringLiteral("late"), MaterialIcon(0xe002)}};
    const MaterialIcon unknown(0xe8fd); // help_outline
    if (normalised.isEmpty())
        return {QString(), AttendanceRules::notMarkedLabel, kAttGrey, unknown, false};
    for (const AttendanceStatus &s : statuses)
        if (s.key == normalised)
            return {s.key, s.label, s.color, icons.value(s.key, unknown), true};
    return {normalised, plainWord(normalised), kAttGrey, unknown, false};
}

// Each record adds to the total, also one whose status is none of the three: 20 present, 2 absent,
// 1 late and 1 other give a total of 24, not 23.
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
        // The date test limits the day map, not the counters above. Two records for one day leave
        // the status of the later one in the list.
        if (m.date.isValid() && m.date.year() == month.year() && m.date.month() == month.month())
            c.days.insert(m.date.day(), m.status);
    }
    return c;
}

} // namespace AttendanceCards

// ---- the model ----

AttendanceCardModel::AttendanceCardModel(QObject *parent) : QAbstractListModel(parent) {}

// The signal repaints the cards but does not resize them; the new use has its own height and
// columns, which the grid takes up in relayout().
void AttendanceCardModel::setMode(Mode mode)
{
    if (m_mode == mode)
        return;
    m_mode = mode;
    changed();
}

// `m_shown` holds positions in `m_people`, so both must change inside one reset. Any earlier
// search is dropped here, and the caller has to set it again to keep the filter.
void AttendanceCardModel::setPeople(const QList<AttendancePerson> &people)
{
    beginResetModel();
    m_people = people;
    m_shown.clear();
    for (int i = 0; i < m_people.size(); ++i)
        m_shown.append(i);
    endResetModel();
}

// Filters from the full list rather than from the last result, so a shorter search brings people
// back. Row numbers change, hence the reset.
void AttendanceCardModel::setSearch(const QString &search, const QStringList &keys)
{
    beginResetModel();
    m_shown.clear();
    for (int i = 0; i < m_people.size(); ++i)
        if (AttendanceCards::matches(m_people.at(i).record, keys, search))
            m_shown.append(i);
    endResetModel();
}

// The row counts shown people, not positions in the full list. It is -1 both for an unknown id and
// for somebody the search hides.
int AttendanceCardModel::rowOf(const QString &personId) const
{
    for (int row = 0; row < m_shown.size(); ++row)
        if (m_people.at(m_shown.at(row)).id == personId)
            return row;
    return -1;
}

// Replaces every mark of the day. With `known` false, roll-call cards say that they are loading
// and their buttons take no clicks.
void AttendanceCardModel::setDay(const QHash<QString, AttendanceMark> &marks, bool known)
{
    m_marks = marks;
    m_dayKnown = known;
    changed();
}

// The mark is kept even when the search hides the person, and shows once the filter is lifted;
// just the repaint depends on a visible row.
void AttendanceCardModel::setMark(const QString &personId, const AttendanceMark &mark)
{
    m_marks.insert(personId, mark);
    const int row = rowOf(personId);
    if (row >= 0)
        emit dataChanged(index(row), index(row));
}

// Month and records are set before the one signal, because the painter places the records by that
// month's days.
void AttendanceCardModel::setMonth(const QDate &month, const QHash<QString, QList<AttendanceMark>> &records)
{
    m_month = month;
    m_records = records;
    changed();
}

// One flag for the whole grid: while it is on, the buttons on every card are dimmed and clicks on
// them are ignored.
void AttendanceCardModel::setMarking(bool on)
{
    if (m_marking == on)
        return;
    m_marking = on;
    changed();
}

// Reports changed contents without a reset, so rows and indexes stay valid. An empty list has no
// first or last row to name, so nothing is sent.
void AttendanceCardModel::changed()
{
    if (!m_shown.isEmpty())
        emit dataChanged(index(0), index(int(m_shown.size()) - 1));
}

int AttendanceCardModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: an item has no children, so a valid parent gives 0.
    return parent.isValid() ? 0 : int(m_shown.size());
}

// The delegate reads the person straight from the model; these roles serve callers that hold just
// an index, such as the click handler, which needs the id.
QVariant AttendanceCardModel::data(const QModelIndex &index, int role) const
{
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

// Measuring and painting both take their sizes from here, so the height reserved for a line
// follows the size it is drawn in.
AttendanceCardDelegate::Fonts AttendanceCardDelegate::fonts(const QFont &base) const
{
    const bool n = m_narrow;
    Fonts f;
    f.name = sized(base, n ? 14 : 16, QFont::Bold);
    f.line = sized(base, n ? 12 : 13);
    f.chip = sized(base, n ? 12 : 13, QFont::DemiBold);
    f.button = sized(base, n ? 12 : 13, QFont::DemiBold);
    f.small = sized(base, n ? 11 : 12);
    f.count = sized(base, n ? 15 : 17, QFont::Bold);
    f.label = sized(base, n ? 10 : 11, QFont::Medium);
    f.day = sized(base, n ? 9 : 10, QFont::DemiBold);
    return f;
}

// The one choice of lines for measuring, painting and the tooltip, so the three agree on what a
// card contains.
QList<AttendanceCardLine> AttendanceCardDelegate::linesOf(AttendanceCardModel::Mode mode) const
{
    switch (mode) {
    case AttendanceCardModel::Mode::RollCall: return m_setup.lines;
    case AttendanceCardModel::Mode::Daily: return m_setup.dailyLines;
    case AttendanceCardModel::Mode::Monthly: return m_setup.monthlyLines;
    }
    return {};
}

// A narrow window takes 10 off but stops at 36: the review size of 45 would give 35 and becomes
// 36.
int AttendanceCardDelegate::photoSize(AttendanceCardModel::Mode mode) const
{
    const int size = mode == AttendanceCardModel::Mode::RollCall ? m_setup.photoSize : 45;
    return m_narrow ? qMax(36, size - 10) : size;
}

// Lines that a record may hide are counted as well, so the result depends on the use and the
// fonts, not on the person, and one cell size fits every card.
qreal AttendanceCardDelegate::topHeight(AttendanceCardModel::Mode mode, const Fonts &f, qreal) const
{
    // The name takes up to two lines; every line of the use counted.
    const qreal text = 2 * QFontMetricsF(f.name).height() + linesOf(mode).size() * (QFontMetricsF(f.line).height() + 2);
    return qMax<qreal>(photoSize(mode) + 6, text);
}

// Gives the height of the whole cell, outer margins included. Each case adds up what its painter
// draws below the top part, so a painter that gains a row needs the same addition here.
int AttendanceCardDelegate::heightFor(AttendanceCardModel::Mode mode, int cardWidth) const
{
    const Fonts f = fonts(QFont());
    // A cell 300 wide leaves 300 - 16 - 28 = 256 for the content.
    const qreal inner = cardWidth - look().margins.left() - look().margins.right() - 2 * kAttPad;
    qreal h = look().margins.top() + look().margins.bottom() + 2 * kAttPad + topHeight(mode, f, inner);
    switch (mode) {
    case AttendanceCardModel::Mode::RollCall: h += kAttGap + kAttChipHeight + 12 + kAttButtonHeight; break;
    case AttendanceCardModel::Mode::Daily: h += kAttGap + kAttChipHeight + kAttGap + QFontMetricsF(f.small).height() + 4; break;
    case AttendanceCardModel::Mode::Monthly: {
        const qreal box = m_narrow ? 20 : 24, gap = m_narrow ? 2 : 3;
        // One gap is added because the last box in a row needs none after it: at 256 wide, 259 /
        // 27 gives 9 boxes a row. The next line rounds up, so 31 days take (31 + 8) / 9 = 4 rows.
        const int perRow = qMax(1, int((inner + gap) / (box + gap)));
        const int rows = (kAttMonthDays + perRow - 1) / perRow;
        h += kAttGap + 50 + kAttGap + QFontMetricsF(f.small).height() + 4 + rows * (box + gap);
        break;
    }
    }
    // Rounded up, so that the fraction of a pixel is not cut off the last row.
    return qCeil(h);
}

// The painter, the hit test and buttonCentre() all use these rectangles, so a click lands on what
// is drawn. They hang from the card's bottom edge and stay at the foot of a taller card. A card
// 284 wide with three buttons gives (284 - 28 - 16) / 3 = 80 each.
QList<QRectF> AttendanceCardDelegate::buttonRects(const QRectF &card) const
{
    QList<QRectF> rects;
    const int n = int(m_setup.markKeys.size());
    // Without mark keys there is nothing to place, and the width below would divide by zero.
    if (n == 0)
        return rects;
    const qreal width = (card.width() - 2 * kAttPad - kAttGap * (n - 1)) / n;
    for (int i = 0; i < n; ++i)
        rects.append(QRectF(card.left() + kAttPad + i * (width + kAttGap), card.bottom() - kAttPad - kAttButtonHeight, width, kAttButtonHeight));
    return rects;
}

// Draws the part common to all three uses and returns the y at which the next row may start; the
// callers add their own gap.
qreal AttendanceCardDelegate::paintTop(QPainter *p, const QRectF &card, const QModelIndex &index, const Fonts &f,
                                       const QColor &ring, qreal ringWidth) const
{
    // The cast is unchecked: the view must use an AttendanceCardModel directly, since the index of
    // a proxy model would carry the proxy here.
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
    // The photo callback may be unset; the picture then gets an empty list of paths.
    const QStringList paths = m_setup.photo ? m_setup.photo(person.record) : QStringList();
    const RecordCards::Photo photo = RecordCards::photoOf(paths);
    paintPicture(p, circle, photo.image, style, photo.waiting.has_value());
    p->save();
    p->setBrush(Qt::NoBrush);
    p->setPen(QPen(ring, ringWidth));
    // A pen is centred on its path, so the ellipse shrinks by half the ring's width, 1.5 for a
    // ring of 3, to keep the ring inside the photo's circle.
    p->drawEllipse(circle.adjusted(ringWidth / 2, ringWidth / 2, -ringWidth / 2, -ringWidth / 2));
    p->restore();

    const qreal left = circle.right() + 12;
    const qreal width = card.right() - kAttPad - left;
    qreal y = card.top() + kAttPad;
    const QFontMetricsF nm(f.name);
    const QString name = person.name.isEmpty() ? QStringLiteral("-") : person.name;
    // A long name takes two lines at most, the number topHeight() reserves.
    for (const QString &line : elidedLines(name, f.name, int(width), 2)) {
        paintLine(p, QRectF(left, y, width, nm.height()), line, f.name, m_setup.nameInk);
        y += nm.height();
    }
    const QFontMetricsF lm(f.line);
    y += 2;
    for (const AttendanceCardLine &line : linesOf(model->mode())) {
        const auto text = AttendanceCards::lineText(line, person.record);
        // A hidden line takes no space, so the lines after it move up.
        if (!text)
            continue;
        paintLine(p, QRectF(left, y, width, lm.height()), *text, f.line, kAttLineInk);
        y += lm.height() + 2;
    }
    // Whichever reaches lower decides, photo or text, so a short text does not pull the chip up
    // over the photo.
    return qMax(circle.bottom() + 6, y);
}

// `coloured` is decided by the caller; without it the chip is grey even when the look carries a
// colour, which is how the loading state is drawn.
void AttendanceCardDelegate::paintChip(QPainter *p, const QPointF &at, const AttendanceStatusLook &look, bool coloured,
                                       const Fonts &f) const
{
    Chip chip;
    const QColor ink = coloured ? look.color : kAttGrey;
    chip.fill = coloured ? Tokens::alpha(look.color, 26) : QColor(0xEE, 0xEE, 0xEE);
    chip.border = coloured ? Tokens::alpha(look.color, 76) : QColor(0xE0, 0xE0, 0xE0);
    chip.textColor = ink;
    chip.iconColor = ink;
    chip.icon = look.icon;
    chip.font = f.chip;
    chip.radius = kAttChipHeight / 2;
    chip.iconSize = 16;
    chip.iconCentre = 16;
    chip.textLeft = 30;
    chip.textRight = 12;
    // The chip grows with its label: 30 on the left for the icon, 14 on the right. A label 50 wide
    // makes a chip of 94.
    const qreal width = 30 + QFontMetricsF(f.chip).horizontalAdvance(look.label) + 14;
    CardDelegate::paintChip(p, QRectF(at, QSizeF(width, kAttChipHeight)), look.label, chip);
}

void AttendanceCardDelegate::paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const auto *model = static_cast<const AttendanceCardModel *>(index.model());
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const QRectF card = cardRect(QRectF(option.rect));
    const Fonts f = fonts(option.font);
    // A review card taller than its content holds it in its middle (the
    // same place on every card of the grid).
    const qreal content = heightFor(model->mode(), int(option.rect.width())) - look().margins.top() - look().margins.bottom();
    // With 300 available and 260 needed, the content moves down by 20. The lower bound of 0 keeps
    // it from moving up out of a card that is too short.
    const qreal spare = qMax<qreal>(0, (card.height() - content) / 2);
    // Roll call takes no `spare`, because its buttons are tied to the card's bottom edge instead.
    switch (model->mode()) {
    case AttendanceCardModel::Mode::RollCall: paintRollCall(p, card, index, f); break;
    case AttendanceCardModel::Mode::Daily: paintDaily(p, card, index, f, spare); break;
    case AttendanceCardModel::Mode::Monthly: paintMonthly(p, card, index, f, spare); break;
    }
    p->restore();
}

namespace {

// The card's ground: white fading to a faint status colour when marked.
CardDelegate::Look attTinted(CardDelegate::Look look, const QColor &end)
{
    look.fillEnd = end;
    return look;
}

} // namespace

// Paints in layers: ground, photo and lines, status chip, then the buttons. Until the day is known
// the status is treated as empty, so an older mark does not show as the current one.
void AttendanceCardDelegate::paintRollCall(QPainter *p, const QRectF &card, const QModelIndex &index, const Fonts &f) const
{
    const auto *model = static_cast<const AttendanceCardModel *>(index.model());
    const AttendancePerson &person = model->personAt(index.row());
    const bool known = model->dayKnown();
    const AttendanceMark mark = model->markOf(person.id);
    const bool marked = known && mark.isMarked();
    const AttendanceStatusLook look = AttendanceCards::lookOf(m_setup.calls.statuses, known ? mark.status : QString());
    CardDelegate::paintCard(p, card, attTinted(this->look(), marked ? attOnWhite(look.color, 0.05) : m_setup.page));
    const qreal bottom = paintTop(p, card, index, f, marked ? look.color : kAttRingGrey, marked ? 3 : 2);
    // A copy, so the chip can say that the day is loading while `look` keeps the status's own
    // label.
    AttendanceStatusLook shown = look;
    if (!known)
        shown.label = QStringLiteral("Loading...");
    paintChip(p, QPointF(card.left() + kAttPad, bottom + kAttGap), shown, marked, f);

    const QList<QRectF> rects = buttonRects(card);
    // One size for every button's words and icon: the largest at which each
    // button holds both; else the words alone.
    const qreal room = rects.isEmpty() ? 0 : rects.first().width();
    QFont font = f.button;
    qreal iconSize = 16, iconGap = 4;
    // Measures the longest label of all the buttons, since one size has to suit the whole row.
    const auto widest = [&](const QFont &ft) {
        qreal w = 0;
        for (const QString &key : m_setup.markKeys)
            w = qMax(w, QFontMetricsF(ft).horizontalAdvance(AttendanceCards::lookOf(m_setup.calls.statuses, key).label));
        return w;
    };
    // In a button 80 wide, a label of 40 needs 40 + 16 + 4 + 10 = 70 and keeps its icon; a label
    // of 52 needs 82 and goes to the smaller try below.
    bool withIcon = widest(font) + iconSize + iconGap + 10 <= room;
    if (!withIcon) {
        font = sized(f.button, f.button.pixelSize() - 1, QFont::DemiBold);
        iconSize = 14;
        iconGap = 3;
        withIcon = widest(font) + iconSize + iconGap + 8 <= room;
        // Once the icon is dropped its space is free, so the words return to the larger font.
        if (!withIcon)
            font = f.button;
    }
    for (int i = 0; i < rects.size(); ++i) {
        const QString key = m_setup.markKeys.at(i);
        const AttendanceStatusLook b = AttendanceCards::lookOf(m_setup.calls.statuses, key);
        // Chosen: the stored status is this button's, exactly.
        const bool chosen = known && mark.status == key;
        // The same two conditions guard the hand cursor and the click, so a dimmed button is also
        // one that does not respond.
        const bool enabled = known && !model->isMarking();
        QColor fill = chosen ? b.color : kAttButtonOff;
        QColor ink = chosen ? QColor(Qt::white) : QColor(0x75, 0x75, 0x75);
        // A chosen button keeps stronger ink than the others, so the current status stays readable
        // while a mark is being saved.
        if (!enabled) {
            fill = Tokens::alpha(fill, 115);
            ink = Tokens::alpha(ink, chosen ? 230 : 153);
        }
        const QRectF r = rects.at(i);
        p->save();
        // The shadow is the same shape moved down by 2, so it has to be drawn before the button
        // that covers it.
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
        if (withIcon) {
            const qreal textWidth = QFontMetricsF(font).horizontalAdvance(label);
            // Icon, gap and words are centred as one group: the start is the button's middle less
            // half their joint width.
            const qreal start = r.center().x() - (textWidth + iconSize + iconGap) / 2;
            b.icon.paint(*p, QRectF(start - 2, r.center().y() - iconSize / 2 - 2, iconSize + 4, iconSize + 4), ink, iconSize);
            paintLine(p, QRectF(start + iconSize + iconGap, r.top(), textWidth + 2, r.height()), label, font, ink);
        } else {
            paintLine(p, r.adjusted(3, 0, -3, 0), label, font, ink, Qt::AlignCenter);
        }
    }
}

// Tells three cases apart: no record gives a thin light ring, a record that does not count as
// marked a thick grey one, and a marked record a thick ring in its status colour.
void AttendanceCardDelegate::paintDaily(QPainter *p, const QRectF &card, const QModelIndex &index, const Fonts &f,
                                        qreal spare) const
{
    const auto *model = static_cast<const AttendanceCardModel *>(index.model());
    const AttendancePerson &person = model->personAt(index.row());
    const bool has = model->hasMark(person.id);
    const AttendanceMark mark = model->markOf(person.id);
    const AttendanceStatusLook look = AttendanceCards::lookOf(m_setup.calls.statuses, mark.status);
    const bool coloured = has && mark.isMarked();
    CardDelegate::paintCard(p, card, attTinted(this->look(), coloured ? attOnWhite(look.color, 0.05) : m_setup.page));
    // The ground fills the whole card; just the content is moved to the middle by `spare`.
    const QRectF inner = card.adjusted(0, spare, 0, -spare);
    const qreal bottom = paintTop(p, inner, index, f, has ? (coloured ? look.color : kAttGrey) : kAttRingGrey, has ? 3 : 2);
    paintChip(p, QPointF(card.left() + kAttPad, bottom + kAttGap), look, coloured, f);
    // Times for a record that is not an absence.
    if (has && mark.status != QLatin1String("absent")) {
        const qreal y = bottom + kAttGap + kAttChipHeight + kAttGap;
        const QFontMetricsF sm(f.small);
        // Each time gets half of the inner width, the check-in on the left and the check-out on
        // the right.
        const qreal half = (card.width() - 2 * kAttPad) / 2;
        const QColor ink = QColor(0x49, 0x50, 0x57);
        const QList<std::pair<MaterialIcon, QString>> times{
            {MaterialIcon(0xe192), m_setup.checkIn + mark.checkIn},   // access_time
            {MaterialIcon(0xe8b5), m_setup.checkOut + mark.checkOut}}; // schedule
        for (int i = 0; i < 2; ++i) {
            const qreal x = card.left() + kAttPad + i * half;
            times.at(i).first.paint(*p, QRectF(x, y, 16, sm.height()), ink, 14);
            paintLine(p, QRectF(x + 18, y, half - 22, sm.height()), times.at(i).second, f.small, ink);
        }
    }
}

// The counts, the heading and the day boxes follow one another down the card, with `y` carrying
// the next free position. The counts come from countMonth(), whose day map then colours the boxes.
void AttendanceCardDelegate::paintMonthly(QPainter *p, const QRectF &card, const QModelIndex &index, const Fonts &f,
                                          qreal spare) const
{
    const auto *model = static_cast<const AttendanceCardModel *>(index.model());
    const AttendancePerson &person = model->personAt(index.row());
    const QList<AttendanceMark> records = model->recordsOf(person.id);
    const QDate month = model->month();
    const AttendanceMonthCounts counts = AttendanceCards::countMonth(records, month);
    CardDelegate::paintCard(p, card, attTinted(this->look(), m_setup.page));
    qreal y = paintTop(p, card.adjusted(0, spare, 0, -spare), index, f, m_setup.accent, 2) + kAttGap;

    // Present, absent, late and every record.
    const QList<std::tuple<QString, int, QColor>> stats{
        {QStringLiteral("Present"), counts.present, QColor(0x4C, 0xAF, 0x50)},
        {QStringLiteral("Absent"), counts.absent, QColor(0xF4, 0x43, 0x36)},
        {QStringLiteral("Late"), counts.late, QColor(0xFF, 0x98, 0x00)},
        {QStringLiteral("Total"), counts.total, m_setup.accent}};
    const qreal gap = 6;
    // Four boxes share the width left by three gaps: on a card 284 wide, (284 - 28 - 18) / 4 =
    // 59.5.
    const qreal boxWidth = (card.width() - 2 * kAttPad - 3 * gap) / 4;
    for (int i = 0; i < 4; ++i) {
        const auto &[label, count, color] = stats.at(i);
        const QRectF box(card.left() + kAttPad + i * (boxWidth + gap), y, boxWidth, 50);
        p->save();
        p->setPen(Qt::NoPen);
        p->setBrush(Tokens::alpha(color, 26));
        p->drawRoundedRect(box, 8, 8);
        p->restore();
        paintLine(p, QRectF(box.left(), box.top() + 4, box.width(), 24), QString::number(count), f.count, color, Qt::AlignCenter);
        paintLine(p, QRectF(box.left() + 2, box.top() + 28, box.width() - 4, 18), label, f.label, color, Qt::AlignCenter);
    }
    y += 50 + kAttGap;
    // A person without records still gets the four zeros, but no heading and no day boxes.
    if (records.isEmpty())
        return;

    const QFontMetricsF sm(f.small);
    const QString heading = QStringLiteral("Attendance for ") + QLocale::c().toString(month, m_setup.monthHeading);
    paintLine(p, QRectF(card.left() + kAttPad, y, card.width() - 2 * kAttPad, sm.height()), heading, f.small, QColor(0x75, 0x75, 0x75));
    y += sm.height() + 4;
    const qreal box = m_narrow ? 20 : 24, step = box + (m_narrow ? 2 : 3);
    const qreal inner = card.width() - 2 * kAttPad;
    // The same sum as in heightFor(), written with `step`; if the two differed, the boxes could
    // need more rows than the card has room for.
    const int perRow = qMax(1, int((inner + step - box) / step));
    for (int day = 1; day <= month.daysInMonth(); ++day) {
        const int at = day - 1;
        // Days run on from the first box without regard to weekdays: with 9 a row, day 10 has `at`
        // 9 and starts the second row.
        const QRectF r(card.left() + kAttPad + (at % perRow) * step, y + (at / perRow) * step, box, box);
        const QString status = counts.days.value(day);
        const AttendanceStatusLook look = AttendanceCards::lookOf(m_setup.calls.statuses, status);
        // A day without a record and a day with an unlisted status look alike here: both are grey.
        const bool coloured = !status.isEmpty() && look.known;
        p->save();
        p->setPen(QPen(coloured ? look.color : kAttDayOff, 1));
        p->setBrush(Tokens::alpha(coloured ? look.color : kAttDayOff, 51));
        // The half-pixel inset keeps the one-pixel outline inside the box.
        p->drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        p->restore();
        paintLine(p, r, QString::number(day), f.day, coloured ? look.color : kAttGrey, Qt::AlignCenter);
    }
}

// The tooltip's text: names and labels uncut, where the card may have to shorten them. It follows
// the card's own rules, so hidden lines stay out.
QString AttendanceCardDelegate::wholeText(const QModelIndex &index) const
{
    const auto *model = static_cast<const AttendanceCardModel *>(index.model());
    const AttendancePerson &person = model->personAt(index.row());
    QStringList lines{person.name};
    for (const AttendanceCardLine &line : linesOf(model->mode()))
        if (const auto text = AttendanceCards::lineText(line, person.record))
            lines.append(*text);
    // The month view has no single status to name, and roll call names none until the day is
    // known, as an empty mark would read as not marked.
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
    // Without tracking, move events arrive just while a button is held, and the hand cursor would
    // not follow the pointer.
    setMouseTracking(true);
    // A bar that stays visible keeps the viewport's width independent of the number of cards.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    verticalScrollBar()->setSingleStep(24);
    m_delegate = new AttendanceCardDelegate(setup, this);
    setItemDelegate(m_delegate);
    setModel(model);
    // A photo may arrive after its card was painted; the repaint then picks it up. Naming `this`
    // as context ends the connection together with the grid.
    connect(&ImageStore::instance(), &ImageStore::changed, this, [this] { viewport()->update(); });
    connect(model, &QAbstractItemModel::dataChanged, this, [this] { viewport()->update(); });
}

// The window's width picks the step, not the grid's own, so the limits in the setup are window
// widths.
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
    // Must come before heightFor(), which measures with the fonts, photo and day boxes that this
    // flag selects.
    m_delegate->setNarrow(windowWidth < 500);
    const AttendanceGridStep s = step();
    m_columns = qMax(1, s.columns);
    // The same width whether the scroll bar shows or not, so cards never
    // widen, grow, bring the bar back and narrow again.
    const int available = viewport()->width() - 1;
    // Cards stop shrinking at 160 even when the step's columns would make them narrower.
    const int cardWidth = qMax(160, available / m_columns);
    // The ratio is width to height: a card 300 wide at 1.25 comes to 240 high. A ratio of 0 leaves
    // the height to the content.
    const int byRatio = s.ratio > 0 ? int(cardWidth / s.ratio) : 0;
    // Never shorter than every line, the chip and the buttons need.
    const int cardHeight = qMax(byRatio, m_delegate->heightFor(m_model->mode(), cardWidth));
    const QSize card(cardWidth, cardHeight);
    // An unchanged size ends here, so repeated resize events do not lay out the list again.
    if (card == m_card)
        return;
    m_card = card;
    // The delegate and the view need the same cell, otherwise cards would be painted in one size
    // and spaced in another.
    m_delegate->setCell(card);
    setGridSize(card);
    scheduleDelayedItemsLayout();
}

void AttendanceCardGrid::resizeEvent(QResizeEvent *event)
{
    // The base class goes first, so that relayout() measures the viewport after the resize.
    QListView::resizeEvent(event);
    relayout();
}

// `pos` is in viewport coordinates, like visualRect(). The result is the status key of the button
// under it, and empty between buttons, outside the cards or in the two review uses.
QString AttendanceCardGrid::buttonAt(const QModelIndex &index, const QPoint &pos) const
{
    if (!index.isValid() || m_model->mode() != AttendanceCardModel::Mode::RollCall)
        return {};
    const QRectF card = m_delegate->cardRect(QRectF(visualRect(index)));
    const QList<QRectF> rects = m_delegate->buttonRects(card);
    for (int i = 0; i < rects.size(); ++i)
        if (rects.at(i).contains(pos))
            return m_setup.markKeys.at(i);
    return {};
}

// The reverse of buttonAt(). It gives a null point when the search hides the person or the status
// has no button. For a card scrolled out of sight the point lies outside the viewport.
QPoint AttendanceCardGrid::buttonCentre(const QString &personId, const QString &status) const
{
    const int row = m_model->rowOf(personId);
    const int at = int(m_setup.markKeys.indexOf(status));
    if (row < 0 || at < 0)
        return {};
    const QModelIndex index = m_model->index(row);
    const QRectF card = m_delegate->cardRect(QRectF(visualRect(index)));
    return m_delegate->buttonRects(card).at(at).center().toPoint();
}

void AttendanceCardGrid::mouseMoveEvent(QMouseEvent *event)
{
    QListView::mouseMoveEvent(event);
    const QPoint at = event->position().toPoint();
    const bool onButton = !buttonAt(indexAt(at), at).isEmpty();
    // The hand appears under the same conditions as those under which a release would ask for a
    // mark.
    viewport()->setCursor(onButton && m_model->dayKnown() && !m_model->isMarking() ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

// The place of the release decides, whatever card the press began on. Other mouse buttons and
// clicks beside a status button go no further than the base class.
void AttendanceCardGrid::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    const QModelIndex index = indexAt(at);
    QListView::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || !index.isValid())
        return;
    const QString status = buttonAt(index, at);
    if (status.isEmpty() || !m_model->dayKnown() || m_model->isMarking())
        return;
    // Nothing is stored here: the card changes once the receiver passes the new mark to the model.
    emit markRequested(index.data(AttendanceCardModel::PersonIdRole).toString(), status);
}

// Tooltip events are answered here, so the base class does not see them; over a gap between cards
// an open tooltip is closed.
bool AttendanceCardGrid::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const QModelIndex index = indexAt(help->pos());
        if (index.isValid())
            QToolTip::showText(help->globalPos(), m_delegate->wholeText(index), viewport(), visualRect(index));
        else
            QToolTip::hideText();
        return true;
    }
    return QListView::viewportEvent(event);
}

// ---- placeholders ----

namespace AttendanceCards {

// Start and end both move 6 per cycle, from -4 to 2 and from -2 to 4, so the band keeps its length
// of 2 as it crosses.
ShimmerSweep sweep()
{
    ShimmerSweep s;
    s.stops = ShimmerSweep::band(QColor(0xE0, 0xE0, 0xE0), QColor(0xF5, 0xF5, 0xF5), 0.2, 0.8);
    s.startAt = -4;
    s.startPerCycle = 6;
    s.endAt = -2;
    s.endPerCycle = 6;
    s.cycleMs = 1500;
    return s;
}

// Builds the loading picture from the same steps and the same heightFor() as the real grid, so the
// cards appear roughly where their placeholders were. `measure` is changed: its narrow flag is set
// from `windowWidth`.
ShimmerShape skeleton(const AttendanceCardsSetup &setup, AttendanceCardDelegate &measure, AttendanceCardModel::Mode mode,
                      qreal width, int windowWidth, int cards)
{
    const QList<AttendanceGridStep> &steps = mode == AttendanceCardModel::Mode::RollCall ? setup.grid
                                             : mode == AttendanceCardModel::Mode::Daily ? setup.dailyGrid
                                                                                        : setup.monthlyGrid;
    const AttendanceGridStep s = stepFor(steps, windowWidth);
    const int columns = qMax(1, s.columns);
    measure.setNarrow(windowWidth < 500);
    const qreal inner = width - 16; // the grid's margins
    const qreal cellWidth = qMax<qreal>(160, inner / columns);
    // The larger of ratio and measured content, as in relayout(), but without rounding to whole
    // pixels.
    const qreal cellHeight = qMax<qreal>(s.ratio > 0 ? cellWidth / s.ratio : 0, measure.heightFor(mode, int(cellWidth)));
    ShimmerShape shape;
    // Rounded up, so a part-filled row counts: 7 cards in 3 columns take (7 + 2) / 3 = 3 rows.
    const int rows = (cards + columns - 1) / columns;
    shape.height = 8 + rows * cellHeight + 8;
    const int photo = mode == AttendanceCardModel::Mode::RollCall ? setup.photoSize : 45;
    for (int i = 0; i < cards; ++i) {
        // Filled row by row: with 3 columns, card 4 (counted from 0) lands in column 1 of row 1.
        const QRectF cell(8 + (i % columns) * cellWidth, 8 + (i / columns) * cellHeight, cellWidth, cellHeight);
        const QRectF card = cell.adjusted(8, 8, -8, -8);
        shape.panels.append({card, 16, QColor(Qt::white), QColor(0xE6, 0xEB, 0xF0), QColor(0, 0, 0, 12), 3});
        const qreal left = card.left() + kAttPad, top = card.top() + kAttPad;
        // A corner radius of half the side turns the square into the photo's circle.
        shape.blocks.append({QRectF(left, top, photo, photo), photo / 2.0});
        const qreal text = left + photo + 12, textWidth = card.right() - kAttPad - text;
        shape.blocks.append({QRectF(text, top + 2, textWidth * 0.8, 16), 6});
        const int lines = int((mode == AttendanceCardModel::Mode::RollCall  ? setup.lines
                               : mode == AttendanceCardModel::Mode::Daily ? setup.dailyLines
                                                                          : setup.monthlyLines)
                                  .size());
        // The bars take 65, 57 and 49 percent of the width in turn, so they look like lines of
        // differing length.
        for (int l = 0; l < lines; ++l)
            shape.blocks.append({QRectF(text, top + 26 + l * 18, textWidth * (0.65 - 0.08 * (l % 3)), 11), 5});
        // Follows paintTop(): the lower of photo and text, then the gap. A photo of 45 with two
        // lines gives max(51, 62) + 8 = 70.
        const qreal below = top + qMax<qreal>(photo + 6, 26 + lines * 18) + kAttGap;
        if (mode == AttendanceCardModel::Mode::Monthly) {
            const qreal boxWidth = (card.width() - 2 * kAttPad - 18) / 4;
            for (int b = 0; b < 4; ++b)
                shape.blocks.append({QRectF(left + b * (boxWidth + 6), below, boxWidth, 50), 8});
            shape.blocks.append({QRectF(left, below + 58, card.width() * 0.4, 11), 5});
            const qreal box = 24, step = 27;
            const int perRow = qMax(1, int((card.width() - 2 * kAttPad + 3) / step));
            // Boxes end at 30 or before the first one that would reach the card's bottom edge,
            // whichever comes first.
            for (int d = 0; d < 30 && below + 76 + (d / perRow) * step + box < card.bottom(); ++d)
                shape.blocks.append({QRectF(left + (d % perRow) * step, below + 76 + (d / perRow) * step, box, box), 4});
            // The review uses have no mark buttons, so they leave the loop before those are added.
            continue;
        }
        shape.blocks.append({QRectF(left, below, 96, kAttChipHeight), kAttChipHeight / 2});
        if (mode == AttendanceCardModel::Mode::Daily) {
            shape.blocks.append({QRectF(left, below + kAttChipHeight + kAttGap, 80, 11), 5});
            shape.blocks.append({QRectF(left + (card.width() - 2 * kAttPad) / 2, below + kAttChipHeight + kAttGap, 80, 11), 5});
            continue;
        }
        // At least one button is drawn, which also keeps the division below from having a zero
        // divisor.
        const int n = qMax(1, int(setup.markKeys.size()));
        const qreal bw = (card.width() - 2 * kAttPad - kAttGap * (n - 1)) / n;
        // Measured up from the card's bottom edge, as buttonRects() does for the real buttons.
        for (int b = 0; b < n; ++b)
            shape.blocks.append({QRectF(left + b * (bw + kAttGap), card.bottom() - kAttPad - kAttButtonHeight, bw, kAttButtonHeight), 8});
    }
    return shape;
}

} // namespace AttendanceCards

#include "moc_attendance_cards.cpp"
