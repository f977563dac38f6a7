/*
 * Turns JSON records into cards and lays them out as a wrapped grid that can be clicked, scrolled
 * and walked with the keyboard. The model makes a card's texts when they are first asked for and
 * hands them out by role; the delegate reads those roles to measure, paint and hit-test a card;
 * the grid works out where cells lie and passes both painting and clicks on to the delegate.
 * Measuring and painting share the same fonts, gaps and button places, so a change to one must be
 * made in the other. Fonts, laid-out texts, row tops and scroll positions are kept between calls
 * and dropped when the width, the layout or the model changes. The grid's relayout must run after
 * the layout or the window's width changes, since it sets the delegate up before asking it for
 * heights.
 */
#include "record_cards.h"

#include "core/json_read.h"
#include "net/api_client.h"
#include "ui/icons.h"
#include "ui/theme.h"

#include <QElapsedTimer>
#include <QHelpEvent>
#include <QTimer>
#include <QMouseEvent>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <limits>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollBar>

// With `lookFor` the record decides the label, colour, mark and whether the button works; without
// it the action's own fixed values are used and the button is enabled for each record.
RecordCardAction::Look RecordCardAction::lookOf(const QJsonObject &record) const
{
    return lookFor ? lookFor(record) : Look{label, color, icon, true};
}

namespace RecordCards {

// Copies a record kind's description into the card layout field by field. Settings that are not
// copied here keep the defaults of RecordCardLayout, so a caller can still change them on the
// returned value.
RecordCardLayout layoutOf(const RecordKind &kind)
{
    RecordCardLayout layout;
    layout.titleKey = kind.titleKey;
    layout.missingTitle = kind.missingTitle;
    layout.lines = kind.summary;
    layout.missingValue = kind.summaryMissing;
    layout.lineText = kind.summaryText;
    // The photo rule is copied into the function rather than pointed at, so the paths can still be
    // read once the kind passed in is gone.
    if (kind.photo)
        layout.photoPaths = [photo = *kind.photo](const QJsonObject &record) { return photo.pathsOf(record); };
    if (kind.photo && kind.photo->fallback)
        layout.stockPicture = kind.photo->fallback;
    if (kind.photo && kind.photo->storedIsDocument)
        layout.photoIsDocument = kind.photo->storedIsDocument;
    layout.searchKeys = kind.searchKeys;
    layout.idKey = kind.idKey;
    return layout;
}

} // namespace RecordCards

RecordListModel::RecordListModel(RecordCardLayout def, QObject *parent) : ListModel(parent), m_layout(std::move(def))
{
    // Read from `m_layout`, since `def` has been moved from by now. With no search keys named, the
    // title is what a search looks at.
    setSearchKeys(m_layout.searchKeys.isEmpty() ? QStringList{m_layout.titleKey} : m_layout.searchKeys);
}

// Makes all the texts and pictures of one card from its record. `lines`, `keys` and `colors` run
// side by side: entry i of each speaks of the same line, and the painter relies on that when it
// looks up a line's mark, colour or chip by position.
RecordListModel::Row RecordListModel::rowOf(const QJsonObject &record) const
{
    Row row;
    const auto title = JsonRead::textForm(record.value(m_layout.titleKey));
    row.title = title ? *title : m_layout.missingTitle;
    for (const auto &[label, key] : m_layout.lines) {
        // The three ways below of reading a line may each leave it out, so the count before tells
        // afterwards whether one was added. Only then do its key and colour follow; added
        // regardless, they would slip against the lines.
        const qsizetype before = row.lines.size();
        if (m_layout.lineText) {
            if (const QString text = m_layout.lineText(key, record); !text.isEmpty())
                row.lines.append({label, text});
        } else if (m_layout.missingOnlyWhenAbsent) {
            // Here a stored empty text is a value and is shown as it is; only null or a key that
            // is not there counts as missing. With "N/A" as the missing value, "" gives an empty
            // value and null gives "N/A"; with no missing value, the null line is left out.
            const QJsonValue stored = record.value(key);
            const bool absent = stored.isUndefined() || stored.isNull();
            if (!absent || !m_layout.missingValue.isEmpty())
                row.lines.append({label, absent ? m_layout.missingValue : JsonRead::textForm(stored).value_or(QString())});
        } else {
            // Here an empty text counts as missing too: it shows the missing value, or the line is
            // left out when the layout has none.
            const QString value = JsonRead::text(record, key);
            if (!value.isEmpty() || !m_layout.missingValue.isEmpty())
                row.lines.append({label, value.isEmpty() ? m_layout.missingValue : value});
        }
        if (row.lines.size() > before) {
            row.keys.append(key);
            row.colors.append(m_layout.lineColor ? m_layout.lineColor(key, record) : QColor());
        }
    }
    if (m_layout.titleChip)
        row.chip = m_layout.titleChip(record);
    if (m_layout.titleChipColor)
        row.chipColor = m_layout.titleChipColor(record);
    if (m_layout.photoPaths)
        row.photos = m_layout.photoPaths(record);
    // A stored document cannot be shown as a photo, so its paths are dropped. This stands before
    // the stock picture is asked for, which happens only while the list of photos is empty.
    if (m_layout.photoIsDocument && m_layout.photoIsDocument(record)) {
        row.photos.clear();
        row.document = true;
    }
    if (row.photos.isEmpty() && m_layout.stockPicture)
        row.stock = m_layout.stockPicture(record);
    if (m_layout.photoMarkOf)
        row.mark = m_layout.photoMarkOf(record);
    if (m_layout.badge)
        row.badge = m_layout.badge(record);
    if (!m_layout.noteKey.isEmpty())
        row.note = JsonRead::text(record, m_layout.noteKey).trimmed();
    return row;
}

// Texts are kept by the record's position. Records added after the others leave those positions
// alone, but a list filled from 0 again puts other records there, so the kept texts go.
void RecordListModel::recordsAdded(int first)
{
    if (first == 0)
        m_rows.clear();
}

// A removal moves each later record one place up, so texts kept by position would belong to the
// wrong cards.
void RecordListModel::recordRemoved(int)
{
    m_rows.clear();
}

// Gives the kept texts of a card, making them on first use. The reference points into the store,
// which the next call may clear or grow: use it before asking for another row.
const RecordListModel::Row &RecordListModel::rowAt(int source) const
{
    auto it = m_rows.find(source);
    if (it == m_rows.end()) {
        // A card's texts are made as it is first shown: a list of 100,000
        // keeps a few screenfuls of them.
        if (m_rows.size() >= 512)
            m_rows.clear();
        it = m_rows.insert(source, rowOf(loadedRecord(source)));
    }
    return *it;
}

QVariant RecordListModel::recordData(int source, int role) const
{
    // The record, the search text and the id are answered before `rowAt`, so that searching or
    // looking up ids through a long list makes no card texts and does not push out those of the
    // cards on screen.
    if (role == RecordRole)
        return loadedRecord(source);
    if (role == SearchRole)
        return searchTextAt(source);
    // An id that is neither a number nor digits, or is not there, comes out as 0.
    if (role == IdRole)
        return QVariant::fromValue(JsonRead::numberOrDigits(records().field(source, m_layout.idKey)).value_or(0));
    const Row &row = rowAt(source);
    switch (role) {
    case Qt::DisplayRole:
    case TitleRole: return row.title;
    case LinesRole: {
        QStringList texts;
        for (const auto &[label, value] : row.lines)
            texts.append(label + QLatin1Char(' ') + value);
        return texts;
    }
    case LinePartsRole: {
        QVariantList parts;
        for (const auto &[label, value] : row.lines)
            parts.append(QStringList{label, value});
        return parts;
    }
    case LineColorsRole: {
        QVariantList colors;
        for (const QColor &c : row.colors)
            colors.append(c);
        return colors;
    }
    case PhotoPathRole: return row.photos;
    case StockPictureRole: return row.stock;
    case PhotoMarkRole: return uint(row.mark);
    case DocumentRole: return row.document;
    case LineKeysRole: return row.keys;
    case TitleChipRole: return row.chip;
    case TitleChipColorRole: return row.chipColor;
    case NoteRole: return row.note;
    case BadgeRole: return row.badge.text;
    case BadgeColorsRole: return QVariantList{row.badge.fill, row.badge.ink};
    default: return {};
    }
}

namespace {

// The look a card has before a layout is set. `setLayout` also goes back to these margins and this
// radius when a layout names none of its own.
CardDelegate::Look cardLook()
{
    CardDelegate::Look look;
    look.margins = QMarginsF(8, 8, 8, 8);
    look.radius = 16;
    // A soft shadow: one copy of the card a little lower.
    look.spread = 0;
    look.shadowDy = 3;
    look.shadowColor = Tokens::Records::cardShadow;
    look.border = Tokens::Forms::cardBorder;
    look.cell = QSize(220, 260);
    return look;
}

} // namespace

RecordCardDelegate::RecordCardDelegate(QObject *parent) : CardDelegate(cardLook(), parent) {}

void RecordCardDelegate::setPicture(RecordCardLayout::Picture picture, int coverHeight, QString noCover)
{
    m_picture = picture;
    m_coverHeight = coverHeight;
    m_noCover = std::move(noCover);
}

// Paints the picture across the card's top, with a ring over it while it loads, or words under the
// mark when there is none to show.
void RecordCardDelegate::paintCover(QPainter *p, const QRectF &card, const QPainterPath &shape,
                                    const QModelIndex &index) const
{
    // At most 60% of the card's height, the same bound `titleTop` uses; the title would run into
    // the cover if the two differed. A cover of 200 on a card 300 high is cut to 180, and the
    // title starts at 190.
    const QRectF area(card.left(), card.top(), card.width(), qMin<qreal>(m_coverHeight, card.height() * 0.6));
    const QStringList paths = index.data(RecordListModel::PhotoPathRole).toStringList();
    const RecordPhotos::Photo photo = RecordPhotos::photoOf(paths);
    const QImage &cover = photo.image;
    // Both clips are intersected: the card's shape rounds the picture's upper corners and the area
    // gives it a straight lower edge. The restore at the end takes both away again for the
    // painting that follows.
    p->save();
    p->setClipPath(shape, Qt::IntersectClip);
    p->setClipRect(area, Qt::IntersectClip);
    CardDelegate::Picture style;
    style.shape = CardDelegate::Picture::Shape::Clip;
    style.fallbackFill = Tokens::Records::pictureFill;
    style.fallbackIcon = MaterialIcon(m_coverMark);
    style.fallbackIconColor = Tokens::Forms::hint;
    style.fallbackIconSize = qMin<qreal>(56, area.height() / 3);
    CardDelegate::paintPicture(p, area, cover, style, false);
    if (photo.waiting) {
        // A ring while it comes: the share that has come when that is known.
        const std::optional<qreal> share = ImageStore::instance().progress(*photo.waiting);
        const QRectF ring(area.center().x() + 24, area.bottom() - 34, 22, 22);
        p->setRenderHint(QPainter::Antialiasing);
        p->setPen(QPen(m_accent.strong, 3, Qt::SolidLine, Qt::RoundCap));
        p->setBrush(Qt::NoBrush);
        // Angles are in sixteenths of a degree, from twelve o'clock and clockwise by the minus. A
        // share of 0.5 draws -2880, half a turn; an unknown share draws a quarter, and a known one
        // at least a twentieth so that the ring can be seen from the start.
        p->drawArc(ring, 90 * 16, -int(360 * 16 * (share ? qBound<qreal>(0.05, *share, 1.0) : 0.25)));
    } else if ((photo.failed || (paths.isEmpty() && m_noCoverWhenNone)) && cover.isNull()) {
        // Words only when loading failed, or when the record names no photo and the layout wants
        // that said. While a picture is on its way the ring stands here instead.
        QFont f = p->font();
        f.setPixelSize(13);
        p->setFont(f);
        p->setPen(Tokens::Forms::hint);
        // Starts under the fallback mark, which is centred: in an area 180 high the mark is 56, so
        // the words begin at 90 + 28 = 118 from the area's top.
        p->drawText(area.adjusted(0, area.height() / 2 + style.fallbackIconSize / 2, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
                    m_noCover);
    }
    p->restore();
}

namespace {

// The card's parts, measured once for painting and for the height rule.
qreal photoSizeFor(qreal width) { return qBound(56.0, width * 0.42, 120.0); }
// The title grows with the card between 15 and 22 pixels: a card 240 wide gets 20.
QFont titleFontFor(QFont font, qreal width)
{
    font.setPixelSize(int(qBound(15.0, width / 12.0, 22.0)));
    font.setBold(true);
    return font;
}
// Between 12 and 15 pixels: a card 240 wide gets 14, the fraction dropped.
QFont lineFontFor(QFont font, qreal width)
{
    font.setPixelSize(int(qBound(12.0, width / 17.0, 15.0)));
    return font;
}
QFont badgeFontFor(const QFont &lineFont)
{
    QFont font = lineFont;
    font.setPixelSize(lineFont.pixelSize() - 1);
    font.setBold(true);
    return font;
}
// The gaps between a card's parts. `heightFor` adds them up and `paint` steps by them, so a gap
// written as a plain number in only one of the two would leave the last lines without room.
constexpr qreal kLineGap = 6, kTitleGap = 8, kLinesBottom = 8, kButtonsGap = 6;
// As twoLinesOf, at the text's own break points.
QString laidInTwoLines(const QString &text, const QFont &font, qreal width, bool wholeWords, bool *cut, int *taken)
{
    QString shown = text;
    // The text layout breaks at a line separator, not at a newline. One character takes the place
    // of one, so the positions found below are good for `shown`.
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(shown, font);
    QTextOption option;
    option.setWrapMode(wholeWords ? QTextOption::WordWrap : QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    int lines = 0;
    QList<QPair<int, int>> spans; // the first two lines' start and length
    bool tooWide = false;
    // A third line is laid out only to learn that there is one; its start and length are not kept,
    // as what is shown ends with the second.
    for (QTextLine line = layout.createLine(); line.isValid() && lines < 3; line = layout.createLine()) {
        line.setLineWidth(width);
        if (lines++ < 2) {
            spans.append({line.textStart(), line.textLength()});
            // With word wrapping a word longer than the line is not broken but runs past the
            // width, which the line count alone would not show. Half a pixel is let pass for
            // rounding.
            tooWide = tooWide || line.naturalTextWidth() > width + 0.5;
        }
    }
    layout.endLayout();
    if (taken)
        *taken = qMin(lines, 2);
    if (cut)
        *cut = lines > 2 || (wholeWords && tooWide);
    if (lines <= 2 && !(wholeWords && tooWide))
        return shown;
    const QFontMetricsF metrics(font);
    // Turns the line breaks left inside a piece into spaces before eliding it, so that the piece
    // stays on one line.
    const auto fitted = [&](QString part) {
        return metrics.elidedText(part.replace(QChar::LineSeparator, QLatin1Char(' ')).trimmed(), Qt::ElideRight, width);
    };
    const QString first = shown.mid(spans.value(0).first, spans.value(0).second);
    // Between words only the last line is cut: a first word wider than its
    // line is that last line.
    const bool firstTooWide = wholeWords && metrics.horizontalAdvance(first.trimmed()) > width + 0.5;
    // The result is then a single elided line, whatever the layout counted, and callers give the
    // row its height by this number.
    if (taken && firstTooWide)
        *taken = 1;
    if (spans.size() < 2 || firstTooWide)
        return fitted(first);
    // The second piece runs from the second line's start to the end of the whole text, not of that
    // line: only so does the ellipsis stand for what is left out.
    return fitted(first) + QChar::LineSeparator + fitted(shown.mid(spans.at(1).first));
}
// One long token (an e-mail, a plan_with_parts) broken where it reads as
// one: after "_" or "/", before "@" or a "." that is not a decimal point.
QString withBreakPoints(const QString &text)
{
    QString marked;
    marked.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A sign at the text's start or end, or next to a space, gets no mark: a break there would
        // leave it alone on a line or add nothing to the break the space allows.
        const bool inside = i > 0 && i + 1 < text.size() && !text.at(i - 1).isSpace() && !text.at(i + 1).isSpace();
        const bool decimal = c == QLatin1Char('.') && inside && text.at(i - 1).isDigit() && text.at(i + 1).isDigit();
        if (inside && !decimal && (c == QLatin1Char('@') || c == QLatin1Char('.')))
            marked += QChar(0x200B);
        marked += c;
        if (inside && (c == QLatin1Char('_') || c == QLatin1Char('/')))
            marked += QChar(0x200B);
    }
    return marked;
}
// A text as it shows on at most two lines `width` wide: broken between
// words (a word longer than a line anywhere, or with `wholeWords` cut with
// an ellipsis on its line), the second line elided when the text needs
// more; `cut` says whether it did, `taken` how many lines it takes. A long
// token breaks at its own marks unless only a break anywhere shows it whole.
QString twoLinesOf(const QString &text, const QFont &font, qreal width, bool wholeWords, bool *cut = nullptr,
                   int *taken = nullptr)
{
    if (!wholeWords) {
        const QString marked = withBreakPoints(text);
        // A different length means that at least one mark was put in; without any, the plain
        // layout further down does the same with less work.
        if (marked.size() != text.size()) {
            bool markedCut = false, plainCut = false;
            int markedTaken = 1, plainTaken = 1;
            const QString atMarks = laidInTwoLines(marked, font, width, false, &markedCut, &markedTaken);
            QString anywhere;
            if (markedCut)
                anywhere = laidInTwoLines(text, font, width, false, &plainCut, &plainTaken);
            // The breaks at the marks win when the text fits with them, or when breaking anywhere
            // would cut it too. Only a text that is cut at the marks and whole without them is
            // broken anywhere.
            const bool marks = !markedCut || plainCut;
            if (cut)
                *cut = marks ? markedCut : plainCut;
            if (taken)
                *taken = marks ? markedTaken : plainTaken;
            if (!marks)
                return anywhere;
            // Its lines as laid out at the marks, the marks themselves gone
            // (nothing zero-wide reaches the painter).
            if (markedCut || markedTaken < 2)
                return QString(atMarks).remove(QChar(0x200B));
            // Laid out once more at the same width to learn where the lines broke. Each break is
            // then written in as a line separator, because with the marks gone a later layout
            // would no longer find those places.
            QTextLayout layout(atMarks, font);
            QTextOption option;
            option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            layout.setTextOption(option);
            QStringList lines;
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(width);
                lines << atMarks.mid(line.textStart(), line.textLength()).remove(QChar(0x200B));
            }
            layout.endLayout();
            return lines.join(QChar::LineSeparator);
        }
    }
    return laidInTwoLines(text, font, width, wholeWords, cut, taken);
}
// The top of the highest of the foot's buttons.
qreal topOf(const QList<QRectF> &buttons)
{
    // Needs at least one button; both callers look for an empty list first. The rectangles come in
    // the order of the actions, which is not that of the rows from the top, hence the search.
    qreal top = buttons.first().top();
    for (const QRectF &b : buttons)
        top = qMin(top, b.top());
    return top;
}
// A rule above the lines: 6 above it, 10 below.
constexpr qreal kRuleRoom = 16;
// The light box's room inside, above and below what it holds.
constexpr qreal kBoxPad = 6;
// A line's mark and the gap after it.
constexpr qreal kMarkRoom = 22;
// The pill's room: 2 above it, 6 below.
constexpr qreal kBadgeRoom = 8;
// The photo beside the title: 16 from the card's top and left, 12 before
// the title, 12 under the taller of the two.
constexpr qreal kBesideTop = 16, kBesideLeft = 16, kBesideGap = 12, kBesideBelow = 12;
// Between the two cells of a row of paired lines (cells that shrink to fit: 4).
constexpr qreal kPairGap = 8;
// A little smaller than the lines.
QFont noteFontOf(QFont font)
{
    // A font set in points has no pixel size (it reads -1), so each kind is made smaller in its
    // own unit. 15 pixels become 14; none goes below 9.
    if (font.pixelSize() > 0)
        font.setPixelSize(qMax(9, qRound(font.pixelSize() * 0.92)));
    else if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * 0.92);
    return font;
}

QFont boldOf(QFont font)
{
    font.setBold(true);
    return font;
}

} // namespace

// The width one line may use, or one of two equal cells in pairs. A card 240 wide with insets of
// 16 gives 208, or (208 - 8) / 2 = 100 for a cell.
qreal RecordCardDelegate::lineWidth(qreal cardWidth) const
{
    const qreal whole = cardWidth - linesLeft(cardWidth) - linesInset();
    return m_linesInPairs ? (whole - pairGap()) / 2 : whole;
}

// The width of the labels' column. Without a share it is the layout's fixed width, and 0 there
// means no column at all: callers test for more than 0 before they lay a line out in columns.
qreal RecordCardDelegate::labelColumnFor(qreal cardWidth, const QFont &labelFont) const
{
    if (m_labelShare <= 0)
        return m_labelColumn;
    const qreal line = lineWidth(cardWidth);
    // Labels that wrap keep to their share, so the values keep theirs.
    if (m_labelsWrap)
        return line * m_labelShare;
    // Labels stay whole: a narrow card cuts the values instead, down to a
    // couple of characters and the ellipsis.
    const QFontMetricsF metrics(labelFont);
    qreal widest = 0;
    for (const QString &label : m_labels)
        widest = qMax(widest, std::ceil(metrics.horizontalAdvance(label)) + 1);
    const qreal leastValue = metrics.horizontalAdvance(QStringLiteral("00\u2026"));
    // Never below the share, and wider for a long label as long as a short value still fits. With
    // a line of 200, a share of 0.3, a gap of 8, a widest label of 90 and 25 for the least value:
    // at most 167 is free, so the column is 90.
    return qMax(line * m_labelShare, qMin(widest, line - m_labelGap - leastValue));
}

// How many lines the label and the value of one row take, each 1 or 2. `heightOf` and `paint` both
// ask here, with the same column and fonts, so a card is made as tall as its rows are then
// painted.
QPair<int, int> RecordCardDelegate::labelRowLines(const QString &label, const QString &value, qreal column, qreal valueWidth,
                                                  const QFont &labelFont, const QFont &valueFont, int most) const
{
    if (most < 2)
        return {1, 1};
    // As the painter lays them out: a text a hair narrower than its room may
    // still take two lines there, so those are laid out to tell.
    int labelLines = 1, valueLines = 1;
    const QString shownLabel = labelShown(label, labelFont, column);
    if (m_labelsWrap && QFontMetricsF(labelFont).horizontalAdvance(shownLabel) > column - 1)
        twoLinesOf(shownLabel, labelFont, column, false, nullptr, &labelLines);
    const QFont shownValue = valueFontOf(value, valueFont, valueWidth);
    // Measured in the font the value will really be drawn in: figures made smaller to fit may need
    // no second line.
    if (m_labelValueLines > 1 && QFontMetricsF(shownValue).horizontalAdvance(value) > valueWidth - 1)
        twoLinesOf(value, shownValue, valueWidth, m_titleWholeWords, nullptr, &valueLines);
    return {qMax(1, labelLines), qMax(1, valueLines)};
}

QFont RecordCardDelegate::labelFontOf(const QFont &cells) const
{
    QFont font = cells;
    if (m_labelSize > 0)
        font.setPixelSize(m_labelSize);
    return font;
}

namespace {
// Labels and figures never shrink below this: smaller is hard to read.
constexpr int kLeastFittedPx = 11;
// The widest word of these texts in this font.
qreal widestWord(const QStringList &texts, const QFont &font)
{
    const QFontMetricsF metrics(font);
    qreal widest = 0;
    for (const QString &text : texts)
        for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            widest = qMax(widest, metrics.horizontalAdvance(word));
    return widest;
}
// The font a pixel smaller at a time, down to the least, until `fits`; as
// given when it already does or never will.
template<typename Fits>
QFont steppedDown(const QFont &given, Fits fits)
{
    if (fits(given))
        return given;
    // When no size down to the least fits, the font comes back at that least size, not as given. A
    // caller that wants the given one in that case has to test the result, as `valueFontOf` does.
    QFont font = given;
    // A font set in points has no pixel size of its own, so the size it resolves to is where the
    // steps start.
    for (int px = given.pixelSize() > 0 ? given.pixelSize() : QFontInfo(given).pixelSize(); px > kLeastFittedPx;) {
        font.setPixelSize(--px);
        if (fits(font))
            return font;
    }
    return font;
}
} // namespace

// One size for the labels of all cards, chosen by the widest word among the layout's labels, so
// that neighbouring rows do not differ. The last answer is kept, as this runs for each line
// painted.
QFont RecordCardDelegate::fittedLabelFont(const QFont &labelFont, qreal column) const
{
    if (!m_labelsWrap || column <= 0)
        return labelFont;
    if (m_fittedLabels.column != column || m_fittedLabels.given != labelFont) {
        // As laid out in the column: a word a hair narrower than it may still break.
        m_fittedLabels = {labelFont, steppedDown(labelFont, [&](const QFont &f) { return widestWord(m_labels, f) <= column - 1; }),
                          column};
    }
    return m_fittedLabels.font;
}

// Puts a hyphen and a line break into a word that is wider than the column even in the fitted
// font. At most one word of a label is treated so: the loop ends with the first.
QString RecordCardDelegate::labelShown(const QString &label, const QFont &labelFont, qreal column) const
{
    if (!m_labelsWrap || column <= 0)
        return label;
    const QFontMetricsF metrics(labelFont);
    QStringList words = label.split(QLatin1Char(' '));
    for (QString &word : words) {
        if (metrics.horizontalAdvance(word) <= column - 1)
            continue;
        // Broken where the hyphen still fits, the rest on the next line:
        // between two consonants where one such break fits ("Member-ship"),
        // never inside a pair said as one sound.
        qsizetype head = word.size() - 1;
        // The longest beginning that still fits with its hyphen; at least one letter stays before
        // the break and one after it.
        while (head > 1 && metrics.horizontalAdvance(word.left(head) + QLatin1Char('-')) > column - 1)
            --head;
        const auto consonant = [](QChar c) {
            return c.isLetter() && !QStringLiteral("aeiouy").contains(c.toLower());
        };
        // Looks back from there for a break between two consonants. In "Membership" with room for
        // eight letters, the place before "i" has only one consonant, "s|h" is one sound, and
        // "r|s" is taken: "Member-" and "ship". If none is found, the longest beginning stands.
        for (qsizetype at = head; at > 1; --at) {
            const QChar before = word.at(at - 1), after = word.at(at);
            const QString pair = QString(before).toLower() + after.toLower();
            if (consonant(before) && consonant(after)
                && !QStringList{"sh", "ch", "th", "ph", "wh", "ck", "ng"}.contains(pair)) {
                head = at;
                break;
            }
        }
        // The line separator holds the break right after the hyphen; a plain wrap could put it
        // elsewhere and leave the hyphen inside a line.
        word = word.left(head) + QLatin1Char('-') + QChar::LineSeparator + word.mid(head);
        break;
    }
    return words.join(QLatin1Char(' '));
}

// Only a value of figures is made smaller: no space, no letter and at least one digit, such as a
// phone number or an amount. Words can wrap instead, so they keep the cells' font.
QFont RecordCardDelegate::valueFontOf(const QString &value, const QFont &cells, qreal room) const
{
    if (!m_labelsWrap || value.contains(QLatin1Char(' '))
        || std::none_of(value.cbegin(), value.cend(), [](QChar c) { return c.isDigit(); })
        || std::any_of(value.cbegin(), value.cend(), [](QChar c) { return c.isLetter(); }))
        return cells;
    // One pixel of slack, as in the label checks: a text that fills its room exactly may still be
    // wrapped by the layout. Figures that do not fit at the least size go back to the full one and
    // are wrapped or cut there.
    const auto fits = [&](const QFont &f) { return QFontMetricsF(f).horizontalAdvance(value) <= room - 1; };
    const QFont font = steppedDown(cells, fits);
    return fits(font) ? font : cells;
}

qreal RecordCardDelegate::pairGap() const { return m_pairsShrinkToFit ? 4 : kPairGap; }
// Cells that shrink to fit start under the title, 12 in.
qreal RecordCardDelegate::linesInset() const { return m_pairsShrinkToFit ? 12 : 16; }

// Where lines start, from the card's left edge: after the photo when they stand beside it, else at
// the plain inset.
qreal RecordCardDelegate::linesLeft(qreal cardWidth) const
{
    return m_linesBeside ? kBesideLeft + photoSide(cardWidth) + kBesideGap : linesInset();
}

// Gives the mark's side and the room it takes together with the gap after it. Measuring a cell
// uses the second number, painting uses both.
QPair<qreal, qreal> RecordCardDelegate::markSide(const QFont &cells, qreal lineHeight) const
{
    // Shrunk cells take their marks a little smaller too.
    if (m_pairsShrinkToFit && cells.pixelSize() > 0) {
        const qreal side = qMin<qreal>(qMin<qreal>(16, lineHeight), cells.pixelSize() + 2);
        return {side, side + 4};
    }
    return {qMin<qreal>(16, lineHeight), kMarkRoom};
}

// Gives the left edge and the width of line i within its row of two; even lines stand on the left,
// odd ones on the right. Both cells of a row reach the same split, because each call works from
// the same first line.
QPair<qreal, qreal> RecordCardDelegate::pairCell(const QVariantList &lines, const QStringList &keys, qsizetype i,
                                                 qreal cardWidth, const QFont &font) const
{
    const bool right = i % 2 == 1;
    const qreal half = lineWidth(cardWidth);
    // The last line of an odd count has no neighbour to trade room with and takes a plain half.
    if (i + (right ? 0 : 1) >= lines.size())
        return {right ? half + pairGap() : 0, half};
    const qsizetype first = right ? i - 1 : i;
    // What a value needs: its text in its own weight, its mark if it has one, and 2 for rounding.
    // Labels are not counted, as lines in pairs are drawn without them.
    const auto need = [&](qsizetype at) {
        const QString &key = keys.value(at);
        const QFontMetricsF shown(m_boldLines.contains(key) ? boldOf(font) : font);
        return shown.horizontalAdvance(lines.at(at).toStringList().value(1)) + (m_lineIcons.value(key, 0) ? markSide(font).second : 0) + 2;
    };
    const qreal whole = cardWidth - 2 * linesInset() - pairGap(), leftNeed = need(first), rightNeed = need(first + 1);
    qreal leftWidth = whole / 2;
    // The halves move only if one value needs more than its half and both still fit. Of 200, needs
    // of 120 and 60 give 120 and 80; needs of 50 and 130 give 70 and 130; needs of 120 and 110 do
    // not fit and keep 100 each.
    if (leftNeed + rightNeed <= whole && (leftNeed > whole / 2 || rightNeed > whole / 2))
        leftWidth = leftNeed > whole / 2 ? leftNeed : whole - rightNeed;
    return right ? QPair<qreal, qreal>{leftWidth + pairGap(), whole - leftWidth} : QPair<qreal, qreal>{0, leftWidth};
}

// The largest size, from the line font down to 11, at which each value of the card fits its cell;
// one size for the whole card, so its cells look alike. If none does, 11 stays and the longest
// values are elided when painted. A line font already below 11 is left as it is.
QFont RecordCardDelegate::cellFont(const QVariantList &lines, const QStringList &keys, qreal cardWidth,
                                   const QFont &lineFont) const
{
    if (!m_pairsShrinkToFit || !m_linesInPairs || lineFont.pixelSize() <= 0)
        return lineFont;
    QFont font = lineFont;
    for (int px = lineFont.pixelSize(); px >= 11; --px) {
        font.setPixelSize(px);
        bool whole = true;
        for (qsizetype i = 0; i < lines.size() && whole; ++i) {
            const QString &key = keys.value(i);
            const QFontMetricsF shown(m_boldLines.contains(key) ? boldOf(font) : font);
            whole = shown.horizontalAdvance(lines.at(i).toStringList().value(1))
                     + (m_lineIcons.value(key, 0) ? markSide(font).second : 0) <= pairCell(lines, keys, i, cardWidth, font).second;
        }
        if (whole)
            break;
    }
    return font;
}

// Takes over the layout's settings. Several are settled here so that the painting code need not
// ask twice, and the measured fonts are dropped at the end.
void RecordCardDelegate::setLayout(const RecordCardLayout &layout)
{
    setPicture(layout.picture, layout.coverHeight, layout.noCover);
    setBadgeUnderTitle(layout.badgeUnderTitle);
    m_band = layout.band;
    m_photoSize = layout.photoSize;
    m_photoRing = layout.photoRing;
    m_titleOnOneLine = layout.titleOnOneLine;
    m_actionMarkSide = layout.actionMarkSide;
    m_actionInset = layout.actionInset;
    m_actionMarkGap = layout.actionMarkGap;
    m_actionWordsBold = layout.actionWordsBold;
    m_titleChip = bool(layout.titleChip);
    m_chipTitleLines = layout.titleWrapsBesideChip ? 2 : 1;
    m_titleWholeWords = layout.titleWholeWords;
    m_emptyChip = layout.titleChipWhenEmpty;
    m_photoAction = layout.photoAction;
    m_ruleAboveLines = layout.ruleAboveLines;
    m_groups = layout.lineGroups;
    m_chipLines = layout.chipLines;
    m_labelColumn = layout.labelColumn;
    m_labelShare = layout.labelShare;
    m_labelGap = layout.labelGap;
    m_labelValueLines = layout.labelValueLines;
    m_labelSize = layout.labelSize;
    // Wrapping labels needs a share of the line to wrap in; with a fixed column the setting has no
    // effect.
    m_labelsWrap = layout.labelsWrap && layout.labelShare > 0;
    m_heightsByCard = layout.heightsByCard;
    m_labels.clear();
    for (const auto &[label, key] : layout.lines)
        m_labels.append(label);
    m_topStrip = layout.topStrip;
    m_lineIcons = layout.lineIcons;
    // Cells in pairs have no room for a label column, so pairs bring the value-only form with
    // them.
    m_linesAsOneText = layout.linesAsOneText || layout.linesInPairs;
    m_badgeAfterKey = layout.badgeAfterKey;
    m_boxedKeys = layout.boxedKeys;
    m_linesInPairs = layout.linesInPairs;
    m_boldLines = layout.boldLines;
    m_pairsShrinkToFit = layout.pairsShrinkToFit;
    m_coverMark = layout.coverMark;
    m_photoMark = layout.photoMark;
    m_photoBlank = layout.photoBlank;
    // Beside the title only for the round kind of picture; a cover goes across the card's top
    // whatever the layout says. Lines beside the photo need the photo beside the title first.
    m_beside = layout.photoBesideTitle && layout.picture == RecordCardLayout::Picture::Round;
    m_linesBeside = m_beside && layout.linesBesidePhoto;
    m_photoCorner = layout.photoCorner;
    m_noPhoto = layout.noPhoto;
    m_actionsRight = layout.actionsAtRight;
    m_noCoverWhenNone = layout.noCoverWhenNone;
    // 0 stands for no note at all; a layout that names a note's key gets at least one line for it.
    m_noteLines = layout.noteKey.isEmpty() ? 0 : qMax(1, layout.noteLines);
    m_noteUnderLines = layout.noteUnderLines;
    m_noTitle = layout.noTitle;
    m_linesScroll = layout.linesScroll;
    Look look = this->look();
    // Each cell gives half of the gap on each of its sides, so two neighbours make up the whole: a
    // gap of 12 is a margin of 6.
    const qreal inset = layout.cardGap > 0 ? layout.cardGap / 2.0 : cardLook().margins.left();
    look.margins = QMarginsF(inset, inset, inset, inset);
    look.radius = layout.cardRadius > 0 ? layout.cardRadius : cardLook().radius;
    if (layout.frosted) {
        look.fill = QColor(255, 255, 255, 204);
        look.fillEnd = QColor(255, 255, 255, 115);
        look.border = QColor(255, 255, 255, 230);
    }
    setLook(look);
    // No card has this width, so the next `fontsFor` measures again with the new settings.
    m_fonts.width = -1;
}

// The part of the card where its lines scroll, measured from the card's own corner. Empty when the
// lines fit, and also until the row has been painted once, since painting is what records the
// room.
QRectF RecordCardDelegate::linesArea(int row) const
{
    const auto room = m_linesRoom.constFind(row);
    return room == m_linesRoom.cend() || room->content <= room->area.height() + 0.5 ? QRectF() : room->area;
}

// Moves a card's lines by `dy` and tells whether they moved. False at either end lets the grid
// take the wheel instead, so scrolling goes on past a card.
bool RecordCardDelegate::scrollLines(int row, qreal dy)
{
    const QRectF area = linesArea(row);
    if (area.isEmpty())
        return false;
    const qreal was = m_linesScrolled.value(row);
    const qreal now = qBound<qreal>(0, was + dy, m_linesRoom.value(row).content - area.height());
    // `qFuzzyCompare` is of no use near 0, where scrolling starts, so both sides are shifted by 1.
    if (qFuzzyCompare(now + 1, was + 1))
        return false;
    m_linesScrolled.insert(row, now);
    return true;
}

// These are kept by row number, and after a change of the model another record may stand at the
// same row. Painting fills the room and the cut values in again.
void RecordCardDelegate::forgetLinesScrolled()
{
    m_linesScrolled.clear();
    m_linesRoom.clear();
    m_valuesCut.clear();
}

// Where the pill beside the title lies, on a title line whose top is `y`. An empty rectangle means
// no chip, and callers then give the title the whole width. Painting and the tooltip both take
// their title's width from this, so they agree on what is cut.
QRectF RecordCardDelegate::chipRect(const QRectF &card, qreal y, const QString &chip, const CardFonts &fonts,
                                    const QString &title, qreal textLeft) const
{
    if (chip.isEmpty() && !m_emptyChip)
        return {};
    // As wide as its words where the title still fits beside it (on its
    // lines), else at most under half the line.
    const qreal need = qMax(QFontMetricsF(fonts.badge).horizontalAdvance(chip) + 20, fonts.badgeHeight * 2);
    // What is left for the title once the chip has its wish, less 12 at the card's right edge and
    // 8 between the two.
    const qreal titleRoom = (card.right() - 12) - textLeft - need - 8;
    const QFontMetricsF titleMetrics(fonts.title);
    // The title fits on one line, or wrapped within the lines it may take. The width is tested as
    // well as the height, since a single long word does not wrap and sticks out of the rectangle.
    const bool titleFits = titleRoom > 0
        && (titleMetrics.horizontalAdvance(title) <= titleRoom
            || (m_chipTitleLines > 1
                && titleMetrics.boundingRect(QRectF(0, 0, titleRoom, 1e6), Qt::TextWordWrap, title).height()
                       <= fonts.titleHeight * m_chipTitleLines + 0.5
                && titleMetrics.boundingRect(QRectF(0, 0, titleRoom, 1e6), Qt::TextWordWrap, title).width() <= titleRoom));
    qreal width = titleFits ? need : qMin(need, (card.width() - 24) * 0.45);
    if (m_titleWholeWords) {
        // The chip keeps its words whole and the title takes what is left;
        // only a value far beyond a condition's words is cut, at 3/4 of the row.
        width = qMin(need, ((card.right() - 12) - textLeft) * 0.75);
    }
    // Placed from the right edge and centred on the title's first line, so it stays there when the
    // title takes a second.
    return QRectF(card.right() - 12 - width, y + (fonts.titleHeight - fonts.badgeHeight) / 2, width, fonts.badgeHeight);
}

void RecordCardDelegate::setTextSizes(const RecordCardLayout::TextSizes &sizes)
{
    if (m_textSizes == sizes)
        return;
    m_textSizes = sizes;
    m_fonts.width = -1; // measured again
}

void RecordCardDelegate::setPhotoSize(int size)
{
    if (size == m_photoSize)
        return;
    m_photoSize = size;
    m_fonts.width = -1; // the initials follow the photo
}

qreal RecordCardDelegate::photoSide(qreal width) const
{
    return m_photoSize > 0 ? m_photoSize : photoSizeFor(width);
}

// The height of what stands beside the photo: the title's lines and, when it belongs under the
// title, the badge with 4 above it.
qreal RecordCardDelegate::besideBlock(const CardFonts &fonts, bool badge, int titleLines) const
{
    return fonts.titleHeight * titleLines + (badge && m_badgeUnderTitle ? 4 + fonts.badgeHeight : 0);
}

qreal RecordCardDelegate::besideHead(qreal width, const CardFonts &fonts, bool badge, int titleLines) const
{
    return kBesideTop + qMax(photoSide(width), besideBlock(fonts, badge, titleLines)) + kBesideBelow;
}

// The title's distance from the card's top. With a photo of 100 it is 18 + 100 + 12 = 130; with a
// band the photo's lower half hangs below it, so only half its side counts. The height matters for
// a cover only.
qreal RecordCardDelegate::titleTop(qreal width, qreal height) const
{
    if (m_beside)
        return kBesideTop;
    if (m_picture == RecordCardLayout::Picture::Cover)
        return qMin<qreal>(m_coverHeight, height * 0.6) + 10;
    if (m_band)
        return m_band->height + photoSide(width) / 2 + 10;
    return 18 + photoSide(width) + 12;
}

// Where the photo is painted, for telling clicks on it. It has to follow the places `paint` uses.
// A cover gives an empty rectangle, so a click on it counts as one on the card.
QRectF RecordCardDelegate::photoRect(const QRectF &card) const
{
    if (m_picture == RecordCardLayout::Picture::Cover)
        return {};
    const qreal side = photoSide(card.width());
    if (m_beside)
        return QRectF(card.left() + kBesideLeft, card.top() + kBesideTop, side, side);
    // As the card paints it: near the top, or half over the band's lower edge.
    const qreal top = m_band ? card.top() + m_band->height - side / 2 : card.top() + 18;
    return QRectF(card.center().x() - side / 2, top, side, side);
}

// Shows the card's cut texts whole, one a line. With none cut, or with the pointer in the gap
// around the card, a tooltip still open is hidden and the event is marked as not taken.
bool RecordCardDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                                   const QModelIndex &index)
{
    if (event->type() != QEvent::ToolTip || !index.isValid())
        return CardDelegate::helpEvent(event, view, option, index);
    const QStringList cut = cutTexts(option, index);
    if (cut.isEmpty() || !cardRect(QRectF(option.rect)).contains(event->pos())) {
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    QToolTip::showText(event->globalPos(), cut.join(QLatin1Char('\n')), view);
    return true;
}

// Whether the mark, its gap and the whole label fit between the button's insets. With a mark of
// 18, a gap of 6 and words of 60, 84 is wanted; a button 100 wide with insets of 10 offers 80, so
// the words go without the mark.
bool RecordCardDelegate::actionMarkFits(const QRectF &place, const QString &label, const QFont &font) const
{
    const qreal wanted = m_actionMarkSide + m_actionMarkGap + QFontMetricsF(font).horizontalAdvance(label);
    return wanted <= place.width() - 2 * m_actionInset + 0.5;
}

// The labels of the buttons that had to give up their mark, by the same test the painter makes.
QStringList RecordCardDelegate::unmarkedActions(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QRectF card = cardRect(QRectF(option.rect));
    // Before the button places are asked for: `actionRects` measures words in the font kept by
    // this call.
    const CardFonts &fonts = fontsFor(option.font, card.width());
    const QJsonObject record = index.data(RecordListModel::RecordRole).toJsonObject();
    const QList<QRectF> buttons = actionRects(card, record);
    QStringList unmarked;
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        const RecordCardAction &action = m_actions.at(i);
        const RecordCardAction::Look look = action.lookOf(record);
        const QString label = i == 0 && m_leadAlone && !action.aloneLabel.isEmpty() ? action.aloneLabel : look.label;
        if (look.icon && !actionMarkFits(buttons.at(i), label, fonts.button))
            unmarked.append(label);
    }
    return unmarked;
}

// Repeats the painter's measuring without painting. The widths, insets and fonts here have to stay
// the same as in `paint`, or the tooltip would show texts that are whole or miss ones that are
// cut.
QStringList RecordCardDelegate::cutTexts(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The card's texts that are cut, whole: the title, its chip, then each line.
    const QRectF card = cardRect(QRectF(option.rect));
    const CardFonts &fonts = fontsFor(option.font, card.width());
    const QFontMetricsF title(fonts.title), line(fonts.line);
    QStringList cut;
    const QString name = index.data(RecordListModel::TitleRole).toString();
    const QString chip = m_titleChip ? index.data(RecordListModel::TitleChipRole).toString() : QString();
    const qreal textLeft = m_beside ? card.left() + kBesideLeft + photoSide(card.width()) + kBesideGap : card.left() + 12;
    const QRectF pill = chipRect(card, 0, chip, fonts, name, textLeft);
    const qreal chipRoom = (pill.isEmpty() ? card.right() - 12 : pill.left() - 8) - textLeft;
    const qreal titleRoom = m_titleChip ? chipRoom
                          : m_beside         ? card.right() - 16 - textLeft
                          : m_titleOnOneLine ? card.width() - 24
                                             : card.width() - 24;
    // Whether the title may wrap: beside a chip by the layout's setting, else only when it stands
    // under the photo and is not held to one line.
    const bool twoLines = m_titleChip ? m_chipTitleLines > 1 : !m_beside && !m_titleOnOneLine;
    // First a plain width check, which most titles pass; only a wider one that may wrap is laid
    // out to see whether two lines are enough.
    bool titleCut = !m_noTitle && title.horizontalAdvance(name) > titleRoom;
    if (titleCut && twoLines)
        twoLinesOf(name, fonts.title, titleRoom, m_titleWholeWords, &titleCut);
    if (titleCut)
        cut.append(name);
    if (!pill.isEmpty() && QFontMetricsF(fonts.badge).horizontalAdvance(chip) > pill.width() - 20)
        cut.append(chip);
    const QVariantList lines = index.data(RecordListModel::LinePartsRole).toList();
    const QStringList keys = index.data(RecordListModel::LineKeysRole).toStringList();
    const QFont cells = cellFont(lines, keys, card.width(), fonts.line);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringList parts = lines.at(i).toStringList();
        QFont labelFont = labelFontOf(cells);
        if (const qreal column = labelColumnFor(card.width(), labelFont); column > 0) {
            // The value after its label's column, on up to two lines.
            labelFont = fittedLabelFont(labelFont, column);
            const qreal room = lineWidth(card.width()) - column - m_labelGap;
            const QFont valueFont = valueFontOf(parts.value(1), cells, room);
            bool valueCut = QFontMetricsF(valueFont).horizontalAdvance(parts.value(1)) > room;
            // As last painted: whether the card gave the value one line or two.
            const auto kept = m_valuesCut.constFind(index.row());
            // The unit separator between label and value keeps two different pairs from making the
            // same key. `paint` builds its key the same way.
            const QString key = parts.value(0) + QChar(0x1f) + parts.value(1);
            const QString label = labelShown(parts.value(0), labelFont, column);
            bool labelCut = QFontMetricsF(labelFont).horizontalAdvance(label) > column;
            if (labelCut && m_labelsWrap)
                twoLinesOf(label, labelFont, column, false, &labelCut);
            // What was painted counts only while the card still has the size it was painted at;
            // after a resize the value is judged from its width until the next painting.
            if (kept != m_valuesCut.cend() && kept->card == card.size() && kept->cut.contains(key)) {
                valueCut = kept->cut.value(key); // the label's cut too, as painted
                labelCut = false;
            } else if (valueCut && m_labelValueLines > 1) {
                twoLinesOf(parts.value(1), valueFont, room, m_titleWholeWords, &valueCut);
            }
            if (valueCut || labelCut)
                cut.append(parts.value(0) + QLatin1Char(' ') + parts.value(1));
            continue;
        }
        // The painter puts 8 between a label and its value. In the value-only form no label is
        // drawn, so none is taken off.
        const qreal label = m_linesAsOneText ? 0 : line.horizontalAdvance(parts.value(0)) + 8;
        const qreal cell = m_linesInPairs ? pairCell(lines, keys, i, card.width(), cells).second : lineWidth(card.width());
        const qreal room = cell - (m_lineIcons.value(keys.value(i), 0) ? markSide(cells).second : 0) - label;
        const QFontMetricsF shown(m_boldLines.contains(keys.value(i)) ? boldOf(cells) : cells);
        if (shown.horizontalAdvance(parts.value(1)) > room)
            cut.append(m_linesAsOneText ? parts.value(1) : parts.value(0) + QStringLiteral(": ") + parts.value(1));
    }
    if (m_noteLines > 0) {
        const QString note = index.data(RecordListModel::NoteRole).toString();
        // Measured at the width and in the font the note is painted with, and compared with the
        // lines it may take.
        const QFontMetricsF noteMetrics(noteFontOf(fonts.line));
        const QRectF needed = noteMetrics.boundingRect(QRectF(0, 0, card.width() - 32, 1e6), Qt::TextWordWrap,
                                                       QString(note).replace(QLatin1Char('\n'), QLatin1Char(' ')));
        if (!note.isEmpty() && needed.height() > m_noteLines * noteMetrics.height() + 0.5)
            cut.append(note);
    }
    // A button's words wider than the button (its mark gives way first).
    const QJsonObject record = index.data(RecordListModel::RecordRole).toJsonObject();
    const QList<QRectF> buttons = actionRects(card, record);
    const QFontMetricsF button(fonts.button);
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        const RecordCardAction &action = m_actions.at(i);
        const QString label = i == 0 && m_leadAlone && !action.aloneLabel.isEmpty() ? action.aloneLabel : action.lookOf(record).label;
        if (button.horizontalAdvance(label) > buttons.at(i).width() - 2 * m_actionInset + 0.5)
            cut.append(label);
    }
    return cut;
}

// The height of a cell for one certain record, for cards of their own heights. It finds what
// wrapped labels and values add to one line a row and leaves the rest to `heightFor`.
int RecordCardDelegate::heightOf(int cellWidth, const QFont &font, const QModelIndex &index) const
{
    const QVariantList lines = index.data(RecordListModel::LinePartsRole).toList();
    const bool badge = !index.data(RecordListModel::BadgeRole).toString().isEmpty();
    const QMarginsF m = look().margins;
    const qreal w = cellWidth - m.left() - m.right();
    const CardFonts &fonts = fontsFor(font, w);
    // Stays 0 without a label column, as a line then takes exactly one row.
    qreal extra = 0;
    if (m_labelShare > 0 || m_labelColumn > 0) {
        // Each row as the painter lays it: its label and value on the lines they take.
        const QStringList keys = m_chipLines.isEmpty() ? QStringList() : index.data(RecordListModel::LineKeysRole).toStringList();
        const QFont cells = cellFont(lines, keys, w, fonts.line);
        QFont labelFont = labelFontOf(cells);
        const qreal column = labelColumnFor(w, labelFont);
        labelFont = fittedLabelFont(labelFont, column);
        const qreal valueWidth = lineWidth(w) - column - m_labelGap;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (m_chipLines.contains(keys.value(i)))
                continue;
            const QStringList parts = lines.at(i).toStringList();
            const auto [labelLines, valueLines] = labelRowLines(parts.value(0), parts.value(1), column, valueWidth, labelFont,
                                                                cells, m_labelValueLines > 1 || m_labelsWrap ? 2 : 1);
            // The taller of the two sets the row: a label on one line and a value on two add one
            // line height. Lines shown as chips were passed over, as they do not wrap.
            extra += (qMax(labelLines, valueLines) - 1) * fonts.lineHeight;
        }
    }
    return heightFor(cellWidth, font, int(lines.size()), badge, extra);
}

// The height of a cell, margins included, for a number of lines and with or without a badge. It
// walks through the card's parts as `paint` does. `extra` is the height wrapped rows add.
int RecordCardDelegate::heightFor(int cellWidth, const QFont &font, int lines, bool badge, qreal extra) const
{
    const QMarginsF m = look().margins;
    const qreal w = cellWidth - m.left() - m.right();
    const CardFonts &sized = fontsFor(font, w);
    const QFont lineFont = sized.line;
    qreal h = 0;
    // Beside the photo the title, the badge under it and the lines make one block, and the taller
    // of block and photo decides. What went into the block is then set to 0 or false, so that the
    // sums below do not add it twice.
    if (m_linesBeside) {
        // The title and every line beside the photo, from the card's top.
        const qreal block = besideBlock(sized, badge, m_titleChip ? m_chipTitleLines : 1) + 4
                            + (m_linesInPairs ? (lines + 1) / 2 : lines) * (QFontMetricsF(lineFont).height() + kLineGap) + extra;
        extra = 0;
        h = kBesideTop + qMax(photoSide(w), block) + kBesideBelow;
        if (m_badgeUnderTitle)
            badge = false;
        lines = 0;
    } else if (m_beside) {
        // The title and the badge under it stand beside the photo.
        // Room for the longest title the card may wrap beside its chip.
        h = besideHead(w, sized, badge, m_titleChip ? m_chipTitleLines : 1);
        if (m_badgeUnderTitle)
            badge = false;
    } else {
        h = (m_picture == RecordCardLayout::Picture::Cover ? m_coverHeight + 10 : titleTop(w, 0));
        const int titleLines = m_titleChip ? m_chipTitleLines : m_titleOnOneLine ? 1 : 2;
        if (!m_noTitle)
            h += sized.titleHeight * titleLines + kTitleGap;
    }
    // Pairs are counted by rows, with an odd last line on a row of its own: 5 lines make 3 rows.
    h += (m_linesInPairs ? (lines + 1) / 2 : lines) * (QFontMetricsF(lineFont).height() + kLineGap) + extra;
    // Each group's title over its rule.
    h += m_groups.size() * (QFontMetricsF(boldOf(lineFont)).height() + kRuleRoom);
    if (m_ruleAboveLines)
        h += kRuleRoom;
    // Every card keeps the note's room, so the grid stays uniform.
    if (m_noteLines > 0)
        h += m_noteLines * QFontMetricsF(noteFontOf(lineFont)).height() + kLineGap;
    if (badge)
        h += sized.badgeHeight + kBadgeRoom;
    if (!m_boxedKeys.isEmpty())
        h += 2 * kBoxPad;
    // Asked for a card of no height whose foot is at 0, so the tops come out negative and tell how
    // much room the buttons take upwards. One row of 34 with 12 below it has its top at -46.
    const QList<QRectF> buttons = actionRects(QRectF(0, 0, w, 0));
    // With that row, 6 + 46 = 52 is added; a card without buttons gets 8 under its lines.
    h += buttons.isEmpty() ? kLinesBottom : kButtonsGap - topOf(buttons);
    return int(std::ceil(h + m.top() + m.bottom()));
}

// Paints from top to bottom with `y` as the place reached so far: picture, title with chip, badge,
// note, rule, lines and last the buttons, whose places are fixed from the foot up. What does not
// fit above the buttons is left out rather than painted over them.
void RecordCardDelegate::paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const QRectF card = cardRect(QRectF(option.rect));
    const QPainterPath shape = paintCard(p, card, option);
    // Filled as a plain rectangle, so it is clipped to the card's shape to follow the rounded
    // corners.
    if (m_topStrip.isValid()) {
        p->save();
        p->setClipPath(shape, Qt::IntersectClip);
        p->fillRect(QRectF(card.left(), card.top(), card.width(), 4), m_topStrip);
        p->restore();
    }
    if (option.state & QStyle::State_MouseOver) {
        p->setPen(QPen(m_accent.pale, 1));
        p->setBrush(Qt::NoBrush);
        p->drawPath(shape);
    }

    const QString title = index.data(RecordListModel::TitleRole).toString();
    const QVariantList lines = index.data(RecordListModel::LinePartsRole).toList();
    const qreal w = card.width();
    if (m_picture == RecordCardLayout::Picture::Cover) {
        paintCover(p, card, shape, index);
    } else if (m_beside) {
        const qreal side = photoSide(w);
        drawPhoto(p, QRectF(card.left() + kBesideLeft, card.top() + kBesideTop, side, side), index, title,
                  fontsFor(option.font, w).initials);
    } else {
        const qreal photoSize = photoSide(w);
        qreal top = card.top() + 18;
        if (m_band) {
            // The band across the top, the photo half over its lower edge.
            const QRectF band(card.left(), card.top(), w, m_band->height);
            QLinearGradient fill(band.topLeft(), band.bottomRight());
            fill.setColorAt(0, m_band->from);
            fill.setColorAt(1, m_band->to);
            p->save();
            p->setClipPath(shape, Qt::IntersectClip);
            p->fillRect(band, fill);
            p->restore();
            top = band.bottom() - photoSize / 2;
        }
        const QRectF circle(card.center().x() - photoSize / 2, top, photoSize, photoSize);
        drawPhoto(p, circle, index, title, fontsFor(option.font, w).initials);
    }
    qreal y = card.top() + titleTop(w, card.height());
    const CardFonts &fonts = fontsFor(option.font, w);
    p->setPen(m_accent.deep);
    const QString badge = index.data(RecordListModel::BadgeRole).toString();
    // Beside the photo: the title block centred on the photo's height.
    const qreal side = photoSide(w);
    const qreal textLeft = m_beside ? card.left() + kBesideLeft + side + kBesideGap : card.left() + 12;
    const QString chip = m_titleChip ? index.data(RecordListModel::TitleChipRole).toString() : QString();
    // A title that fits stays on the chip's line; a longer one takes a second.
    const QRectF chipPlace = m_titleChip ? chipRect(card, 0, chip, fonts, title, textLeft) : QRectF();
    // The title ends 8 before the chip, or 12 before the card's edge when there is no chip.
    const qreal titleWidth = (chipPlace.isEmpty() ? card.right() - 12 : chipPlace.left() - 8) - textLeft;
    // (One word cut on its line takes one line.)
    const bool wraps = m_titleChip && m_chipTitleLines > 1 && QFontMetricsF(fonts.title).horizontalAdvance(title) > titleWidth
        && (!m_titleWholeWords || [&] {
               int taken = 0;
               twoLinesOf(title, fonts.title, titleWidth, true, nullptr, &taken);
               return taken > 1;
           }());
    // Beside the photo the head grows with a wrapped title, so what is
    // under the title never runs into the lines.
    const int titleLines = wraps ? 2 : 1;
    if (m_noTitle) {
        // The lines straight under the photo.
    } else if (m_linesBeside)
        y = card.top() + kBesideTop;
    else if (m_beside)
        y = card.top() + kBesideTop + qMax<qreal>(0, (side - besideBlock(fonts, !badge.isEmpty(), titleLines)) / 2);
    // Where the lines start when the head stands beside the photo: below the taller of the photo
    // and the title block. Kept apart from `y`, which ends under the title and may be higher than
    // the photo's foot.
    const qreal headEnd = card.top() + besideHead(w, fonts, !badge.isEmpty(), titleLines);
    if (m_noTitle) {
    } else if (m_titleChip) {
        // The title from the left, the chip at its first line's end.
        const QRectF pill = chipPlace.translated(0, y);
        const QRectF titleRect(textLeft, y, titleWidth, fonts.titleHeight * m_chipTitleLines);
        // A title on one line is centred on that line's height, so its rectangle is cut down to
        // one line first; centred in the two-line one it would sit too low beside the chip.
        const QSizeF drawn = wraps ? paintText(p, titleRect, title, fonts.title, Qt::AlignLeft | Qt::AlignTop, true, true)
                                   : paintText(p, titleRect.adjusted(0, 0, 0, fonts.titleHeight - titleRect.height()), title,
                                               fonts.title, Qt::AlignLeft | Qt::AlignVCenter);
        if (!pill.isEmpty()) {
            QPainterPath path;
            path.addRoundedRect(pill, pill.height() / 2, pill.height() / 2);
            // A record's own chip colour is used pale behind and full for the words; without a
            // valid one the accent's soft and strong tones are.
            const QColor own = index.data(RecordListModel::TitleChipColorRole).value<QColor>();
            QColor tint = own;
            tint.setAlphaF(0.14);
            p->fillPath(path, own.isValid() ? tint : m_accent.soft);
            p->setPen(own.isValid() ? own : m_accent.strong);
            paintText(p, pill.adjusted(10, 0, -10, 0), chip, fonts.badge, Qt::AlignCenter);
        }
        // Moves on by what was drawn, not by what was allowed: a title on one line leaves no empty
        // second line. The drawn height can be greater than the rectangle, so it is bounded by it.
        y += (wraps ? qMin(drawn.height(), titleRect.height()) : fonts.titleHeight) + (m_beside ? 4 : kTitleGap);
    } else if (m_beside) {
        paintText(p, QRectF(textLeft, y, card.right() - 16 - textLeft, fonts.titleHeight), title, fonts.title,
                  Qt::AlignLeft | Qt::AlignVCenter);
        y += fonts.titleHeight + 4;
    } else {
        const QRectF titleRect(card.left() + 12, y, w - 24, fonts.titleHeight * (m_titleOnOneLine ? 1 : 2));
        const QSizeF titleSize = m_titleOnOneLine
            ? paintText(p, titleRect, title, fonts.title, Qt::AlignHCenter | Qt::AlignTop)
            : paintText(p, titleRect, title, fonts.title, Qt::AlignLeft | Qt::AlignTop, true);
        y += qMin(titleSize.height(), titleRect.height()) + kTitleGap;
    }

    const QFont &lineFont = fonts.line;
    p->setFont(lineFont);
    const QVariantList colors = index.data(RecordListModel::LineColorsRole).toList();
    // The record is fetched only if some button depends on it. Fixed looks do not read it, so an
    // empty object does for them.
    const bool perRecord = std::any_of(m_actions.cbegin(), m_actions.cend(), [](const RecordCardAction &a) { return bool(a.lookFor); });
    const QJsonObject record = perRecord ? index.data(RecordListModel::RecordRole).toJsonObject() : QJsonObject();
    const QList<QRectF> buttons = actionRects(card, record);
    // The lowest place the lines, the note and the badge may reach.
    const qreal linesEnd = buttons.isEmpty() ? card.bottom() - kLinesBottom : topOf(buttons) - kButtonsGap;
    // Paints the badge at the `y` of the moment and moves `y` under it. It is called at one of
    // three places, by the layout: under the title, after the line it belongs to, or after all the
    // lines.
    const auto paintBadge = [&] {
        const QVariantList tones = index.data(RecordListModel::BadgeColorsRole).toList();
        const QFont &badgeFont = fonts.badge;
        const QFontMetricsF bm(badgeFont);
        // Beside the photo: from the title's left, under it.
        const bool besideTitle = m_beside && m_badgeUnderTitle;
        const qreal bw = qMin(bm.horizontalAdvance(badge) + 24, besideTitle ? card.right() - 16 - textLeft : w - 32);
        const QRectF pill(besideTitle ? textLeft : card.center().x() - bw / 2, besideTitle ? y : y + 2, bw, fonts.badgeHeight);
        // Without room above the buttons the badge is left out whole, and `y` stays where it was.
        if (pill.bottom() > linesEnd)
            return;
        QPainterPath path;
        path.addRoundedRect(pill, pill.height() / 2, pill.height() / 2);
        p->fillPath(path, tones.value(0).value<QColor>());
        p->setPen(tones.value(1).value<QColor>());
        paintText(p, pill.adjusted(8, 0, -8, 0), badge, badgeFont, Qt::AlignCenter);
        y = pill.bottom() + kBadgeRoom - 2;
    };
    if (m_badgeUnderTitle && !badge.isEmpty()) {
        paintBadge();
        p->setFont(lineFont);
    }
    if (m_beside && !m_linesBeside)
        y = headEnd;
    const QString note = m_noteLines > 0 ? index.data(RecordListModel::NoteRole).toString() : QString();
    // The note takes its lines or what is left above the buttons, whichever is less, and sets the
    // line font back afterwards. It stands above or below the lines, so it is called from two
    // places.
    const auto placeNote = [&] {
        if (note.isEmpty())
            return;
        const QFont noteFont = noteFontOf(lineFont);
        const qreal height = qMin(m_noteLines * QFontMetricsF(noteFont).height(), linesEnd - y);
        if (height <= 0)
            return;
        p->setPen(Tokens::Forms::hint);
        paintNote(p, QRectF(card.left() + 16, y, w - 32, height), note, noteFont);
        p->setFont(lineFont);
        y += height + kLineGap;
    };
    if (!m_noteUnderLines)
        placeNote();
    if (m_ruleAboveLines && !lines.isEmpty()) {
        p->setPen(QPen(Tokens::Forms::cardBorder, 1));
        p->drawLine(QPointF(card.left() + 16, y + 6), QPointF(card.right() - 16, y + 6));
        y += kRuleRoom;
    }
    // Keys are fetched only when a setting goes by them. With an empty list each lookup below
    // gives an empty key, for which no mark or weight is found.
    const QStringList keys = m_lineIcons.isEmpty() && m_badgeAfterKey.isEmpty() && m_boxedKeys.isEmpty() && m_boldLines.isEmpty()
            && m_chipLines.isEmpty()
        ? QStringList()
        : index.data(RecordListModel::LineKeysRole).toStringList();
    const qreal dpr = p->device() ? p->device()->devicePixelRatioF() : 1.0;
    const bool badgeAmongLines = !m_badgeUnderTitle && !badge.isEmpty() && keys.contains(m_badgeAfterKey);
    const QFont cellsFont = cellFont(lines, keys, w, lineFont);
    // The box is drawn before its first line, as tall as what it holds.
    const qsizetype boxed = std::count_if(keys.cbegin(), keys.cend(), [this](const QString &k) { return m_boxedKeys.contains(k); });
    bool boxDrawn = false;
    const auto paintBox = [&] {
        boxDrawn = true;
        const bool holdsBadge = badgeAmongLines && m_boxedKeys.contains(m_badgeAfterKey);
        const qreal height = boxed * (fonts.lineHeight + kLineGap) + (holdsBadge ? fonts.badgeHeight + kBadgeRoom : 0) + 2 * kBoxPad - kLineGap;
        QPainterPath box;
        box.addRoundedRect(QRectF(card.left() + 10, y, w - 20, qMin(height, linesEnd - y)), 10, 10);
        p->fillPath(box, Tokens::Forms::readOnlyFill);
        p->strokePath(box, QPen(Tokens::Forms::cardBorder, 1));
        y += kBoxPad;
    };
    // Where each group starts, by its first line.
    QHash<qsizetype, QString> groupAt;
    for (qsizetype g = 0, first = 0; g < m_groups.size(); first += m_groups.at(g).lines, ++g)
        groupAt.insert(first, m_groups.at(g).title);
    // Lines that scroll: all of them, moved up by the scroll, clipped to their room.
    const qreal linesTop = y;
    const int cardRow = index.row();
    qreal scrolled = 0;
    if (m_linesScroll) {
        // The kept scroll is bounded again by the height the lines had at the last painting, since
        // the card's room may have grown meanwhile and would leave an empty strip under the last
        // line.
        if (const auto room = m_linesRoom.constFind(cardRow); room != m_linesRoom.cend())
            scrolled = qBound<qreal>(0, m_linesScrolled.value(cardRow), qMax<qreal>(0, room->content - (linesEnd - linesTop)));
        p->save();
        p->setClipRect(QRectF(card.left(), linesTop, w, linesEnd - linesTop), Qt::IntersectClip);
        // The lines start higher by the scroll and the clip hides what is above their room.
        // Further down the same amount is added back to learn their whole height.
        y -= scrolled;
    }
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (const auto group = groupAt.constFind(i); group != groupAt.cend()) {
            const QFont heading = boldOf(lineFont);
            const qreal headingHeight = QFontMetricsF(heading).height();
            // A heading needs room for itself, its rule and one line; otherwise it would stand at
            // the foot with nothing under it.
            if (!m_linesScroll && y + headingHeight + kRuleRoom + fonts.lineHeight > linesEnd)
                break;
            p->setPen(m_accent.deep);
            paintText(p, QRectF(card.left() + linesLeft(w), y, lineWidth(w), headingHeight), *group, heading,
                      Qt::AlignLeft | Qt::AlignVCenter);
            y += headingHeight;
            p->setPen(QPen(Tokens::Forms::cardBorder, 1));
            // The rule lies 6 under the heading, and the next line starts 6 below the rule.
            p->drawLine(QPointF(card.left() + linesLeft(w), y + kRuleRoom / 2 - 2), QPointF(card.right() - linesInset(), y + kRuleRoom / 2 - 2));
            y += kRuleRoom - 4;
            p->setFont(lineFont);
        }
        // Ends at the first line that does not fit whole, so no line is cut in half by the
        // buttons. Scrolling lines are all drawn, as their height is needed and the clip holds
        // them.
        if (!m_linesScroll && y + fonts.lineHeight > linesEnd)
            break;
        QFont labelFont = labelFontOf(cellsFont);
        if (const qreal column = labelColumnFor(w, labelFont); column > 0) {
            // The label in its column, the value after it on up to two lines.
            labelFont = fittedLabelFont(labelFont, column);
            const QStringList parts = lines.at(i).toStringList();
            const bool chipped = m_chipLines.contains(keys.value(i));
            // A second line only where the lines after it still fit under it.
            const qreal after = qreal(lines.size() - i - 1) * (fonts.lineHeight + kLineGap);
            const qreal room = !chipped && (m_labelValueLines > 1 || m_labelsWrap)
                    && (m_linesScroll || linesEnd - y >= 2 * fonts.lineHeight + kLineGap + after)
                ? 2
                : 1;
            // The value starts at the same place on each row, after the column and its gap,
            // whatever its label's length.
            const qreal valueLeft = card.left() + linesLeft(w) + column + m_labelGap;
            const qreal valueWidth = card.right() - linesInset() - valueLeft;
            const QString label = labelShown(parts.value(0), labelFont, column);
            const int labelLines = labelRowLines(parts.value(0), parts.value(1), column, valueWidth, labelFont, cellsFont, int(room)).first;
            // A label made smaller to fit stands on its value's baseline.
            const qreal drop = m_labelSize > 0 ? 0 : QFontMetricsF(cellsFont).ascent() - QFontMetricsF(labelFont).ascent();
            const QRectF labelBox(card.left() + linesLeft(w), y + drop, column, fonts.lineHeight * labelLines);
            p->setPen(Tokens::Forms::hint);
            // Smaller labels (`labelFont`) in the middle of their value's first
            // line; one wider than its column on its two lines, between words
            // (a word wider than the column inside it).
            const QSizeF labelDrawn = labelLines > 1
                ? paintText(p, labelBox, label, labelFont, Qt::AlignLeft | Qt::AlignTop, true, true, false)
                : paintText(p, labelBox, label, labelFont, Qt::AlignLeft | (m_labelSize > 0 ? Qt::AlignVCenter : Qt::AlignTop));
            // With two lines, the height the label really took, with the drop it was painted at,
            // so that the next row starts under it.
            const qreal labelHeight = labelLines > 1 ? drop + qMin(labelDrawn.height(), labelBox.height()) : fonts.lineHeight;
            const QColor tone = colors.value(i).value<QColor>();
            p->setPen(tone.isValid() ? tone : Tokens::Forms::ink);
            if (chipped) {
                // On its pill from the column, one line.
                paintLineChip(p, QRectF(valueLeft, y, valueWidth, fonts.lineHeight), parts.value(1), cellsFont, tone, false);
                y += fonts.lineHeight + kLineGap;
                continue;
            }
            // The room of two lines may have been given for the label alone; the value uses it
            // only where the layout lets values wrap.
            const qreal valueLines = m_labelValueLines > 1 ? room : 1;
            const QRectF valueBox(valueLeft, y, valueWidth, fonts.lineHeight * valueLines);
            // A word longer than the line (a phone number) is broken inside
            // it rather than cut while a second line is there to take it.
            const QString value = parts.value(1);
            const QFont valueFont = valueFontOf(value, cellsFont, valueWidth);
            const QSizeF drawn = paintText(p, valueBox, value, valueFont, Qt::AlignLeft | Qt::AlignTop, valueLines > 1,
                                           valueLines > 1, m_titleWholeWords);
            // Kept for the tooltip, which cannot tell one line's room from two.
            bool valueCut = QFontMetricsF(valueFont).horizontalAdvance(value) > valueBox.width() + 0.5;
            if (valueCut && valueLines > 1)
                twoLinesOf(value, valueFont, valueBox.width(), m_titleWholeWords, &valueCut);
            bool labelCut = false;
            if (m_labelsWrap && labelLines > 1)
                twoLinesOf(label, labelFont, column, false, &labelCut);
            else
                labelCut = QFontMetricsF(labelFont).horizontalAdvance(label) > column;
            valueCut = valueCut || labelCut;
            if (m_valuesCut.size() >= 2000 && !m_valuesCut.contains(cardRow))
                m_valuesCut.clear(); // a few screenfuls are plenty
            ValuesCut &kept = m_valuesCut[cardRow];
            // What was kept for another card size says nothing about this one, so the row starts
            // afresh.
            if (kept.card != card.size())
                kept = {card.size(), {}};
            kept.cut.insert(parts.value(0) + QChar(0x1f) + value, valueCut);
            // The next row starts under the taller of label and value, and not closer than one
            // line.
            y += qMax(labelHeight, qMax(fonts.lineHeight, qMin(drawn.height(), valueBox.height()))) + kLineGap;
            continue;
        }
        if (boxed && !boxDrawn && m_boxedKeys.contains(keys.value(i)))
            paintBox();
        const QStringList parts = lines.at(i).toStringList();
        const QString label = parts.value(0);
        // In pairs: the second of a pair on the right, then the next row.
        const bool right = m_linesInPairs && i % 2 == 1;
        const auto [cellLeft, cellWidth] = m_linesInPairs ? pairCell(lines, keys, i, w, cellsFont) : QPair<qreal, qreal>{0, lineWidth(w)};
        // One line high; the mark and the label take their room from its left, and the value gets
        // what remains.
        QRectF row(card.left() + linesLeft(w) + cellLeft, y, cellWidth, fonts.lineHeight);
        if (const char16_t mark = m_lineIcons.value(keys.value(i), 0)) {
            const auto [side, room] = markSide(cellsFont, fonts.lineHeight);
            p->drawPixmap(QPointF(row.left(), row.center().y() - side / 2),
                          Icons::pixmap(MaterialIcon(mark), Tokens::Forms::hint, int(side), dpr));
            row.setLeft(row.left() + room);
        }
        const QColor tone = colors.value(i).value<QColor>();
        qreal labelWidth = 0;
        if (!m_linesAsOneText) {
            p->setPen(Tokens::Forms::hint);
            labelWidth = paintText(p, row, label, cellsFont, Qt::AlignLeft | Qt::AlignVCenter).width() + 8;
        }
        if (m_chipLines.contains(keys.value(i))) {
            // On its pill at the line's right end.
            paintLineChip(p, row.adjusted(labelWidth, 0, 0, 0), parts.value(1), cellsFont, tone, true);
        } else {
            p->setPen(tone.isValid() ? tone : Tokens::Forms::ink);
            paintText(p, row.adjusted(labelWidth, 0, 0, 0), parts.value(1),
                      m_boldLines.contains(keys.value(i)) ? boldOf(cellsFont) : cellsFont,
                      (m_linesAsOneText ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
        }
        // In pairs the left cell leaves `y` alone so that its neighbour lands on the same row. The
        // last line moves on even without a neighbour, or what follows would be painted over it.
        if (!m_linesInPairs || right || i + 1 == lines.size())
            y += fonts.lineHeight + kLineGap;
        if (badgeAmongLines && keys.value(i) == m_badgeAfterKey) {
            paintBadge();
            p->setFont(lineFont);
        }
    }
    if (m_linesScroll) {
        p->restore();
        // Their whole height, and a thin bar at their right where they run past the card's foot.
        const qreal room = linesEnd - linesTop;
        // The lines' whole height, as if nothing had been scrolled: `y` began higher by
        // `scrolled`, which is added back.
        const qreal content = y + scrolled - linesTop;
        // Kept for `linesArea` and `scrollLines`, which have no painter to measure with. Measured
        // from the card's top, so it holds wherever the grid is scrolled to.
        m_linesRoom.insert(cardRow, {QRectF(0, linesTop - card.top(), w, room), content});
        if (content > room + 0.5 && room > 0) {
            // The bar's length is the visible share of the lines, at least 24. With a room of 200
            // and lines of 400 it is 100, and at a scroll of 100 of 200 it stands halfway down the
            // free 100, so 50 from the top.
            const qreal thumb = qMax<qreal>(24, room * room / content);
            const qreal top = linesTop + (room - thumb) * qBound<qreal>(0, scrolled / (content - room), 1);
            QPainterPath bar;
            const QRectF place(card.right() - 7, top, 4, thumb);
            bar.addRoundedRect(place, 2, 2);
            QColor ink = Tokens::Forms::hint;
            ink.setAlphaF(0.45);
            p->fillPath(bar, ink);
        }
        // Lines that run on below must not push the note or the badge out of the card; these go by
        // the foot of the room.
        y = qMin(y, linesEnd);
    }
    if (boxDrawn)
        y += kBoxPad;
    if (m_noteUnderLines)
        placeNote();
    if (!m_badgeUnderTitle && !badge.isEmpty() && !badgeAmongLines)
        paintBadge();
    const QFont &buttonFont = fonts.button;
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        const RecordCardAction &action = m_actions.at(i);
        const RecordCardAction::Look look = action.lookOf(record);
        // The first action has its own wording when it stands alone on its row; otherwise the
        // look's label is used. The tooltip picks the label the same way.
        const QString label = i == 0 && m_leadAlone && !action.aloneLabel.isEmpty() ? action.aloneLabel : look.label;
        const QRectF &place = buttons.at(i);
        QPainterPath button;
        // A chip: tinted in its colour, its mark and words in it.
        button.addRoundedRect(place, action.chip ? place.height() / 2 : 8, action.chip ? place.height() / 2 : 8);
        // Outlined buttons are white with their colour on the edge and the words, chips are pale
        // in their colour, and the rest are filled with it and carry white words.
        QColor fill = action.outlined ? Tokens::white : look.color;
        if (action.chip)
            fill.setAlphaF(0.14);
        p->fillPath(button, fill);
        if (action.outlined)
            p->strokePath(button, QPen(look.color, 1.5));
        const QColor ink = action.chip || action.outlined ? look.color : Tokens::white;
        QRectF words = place.adjusted(m_actionInset, 0, -m_actionInset, 0);
        const int side = m_actionMarkSide;
        const qreal wanted = side + m_actionMarkGap + QFontMetricsF(buttonFont).horizontalAdvance(label);
        // The words whole before the mark: without room for both, the words alone.
        const bool marked = look.icon && actionMarkFits(place, label, buttonFont);
        if (marked) {
            // The mark and the words together in the middle.
            const qreal left = qMax(words.left(), place.center().x() - wanted / 2);
            p->drawPixmap(QPointF(left, place.center().y() - side / 2.0), Icons::pixmap(MaterialIcon(look.icon), ink, side, dpr));
            words.setLeft(left + side + m_actionMarkGap);
        }
        p->setPen(ink);
        paintText(p, words, label, buttonFont, marked ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    }
    p->restore();
}

// Draws a line's value on a rounded pill, in the line's own colour or else the accent's. The pill
// is as wide as the words and 8 on each side, but not wider than the row, in which case the words
// are elided.
void RecordCardDelegate::paintLineChip(QPainter *p, const QRectF &row, const QString &text, const QFont &font, const QColor &tone,
                                       bool atRight) const
{
    const QFont bold = boldOf(font);
    const QColor ink = tone.isValid() ? tone : m_accent.strong;
    const qreal width = qMin(QFontMetricsF(bold).horizontalAdvance(text) + 16, row.width());
    const QRectF pill(atRight ? row.right() - width : row.left(), row.top() + 1, width, row.height() - 2);
    QPainterPath face;
    face.addRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    QColor pale = ink;
    pale.setAlphaF(0.14);
    p->fillPath(face, pale);
    p->setPen(ink);
    paintText(p, pill.adjusted(8, 0, -8, 0), text, bold, Qt::AlignCenter);
}

// Draws the note on as many lines as the rectangle holds, breaking between words, and tells
// whether its end had to be cut.
bool RecordCardDelegate::paintNote(QPainter *p, const QRectF &rect, const QString &note, const QFont &font) const
{
    const QFontMetricsF metrics(font);
    // The height is divided by the line height and rounded down; at least one line is drawn.
    const int room = qMax(1, int(rect.height() / metrics.height()));
    QString text = note;
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    QTextLayout layout(text, font);
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QStringList shown;
    bool cut = false;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(rect.width());
        // The last line there is room for. With a room of 3, this is reached once two lines are in
        // the list.
        if (shown.size() + 1 == room) {
            // The last line takes the rest, cut at its end.
            const QString rest = text.mid(line.textStart());
            const QString elided = metrics.elidedText(rest, Qt::ElideRight, rect.width());
            cut = elided != rest;
            shown.append(elided);
            break;
        }
        shown.append(text.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    p->setFont(font);
    for (qsizetype i = 0; i < shown.size(); ++i)
        p->drawText(QRectF(rect.left(), rect.top() + i * metrics.height(), rect.width(), metrics.height()),
                    Qt::AlignLeft | Qt::AlignVCenter, shown.at(i));
    return cut;
}

// Draws a text with the painter's pen and gives the size it took. Laid-out texts are kept, since
// the same ones are painted again at each hover and scroll step. The colour is the pen's when
// drawing, so it is not part of the key and one layout serves all colours.
QSizeF RecordCardDelegate::paintText(QPainter *p, const QRectF &rect, const QString &text, const QFont &font,
                                     Qt::Alignment align, bool wrap, bool wrapLeft, std::optional<bool> wholeWords) const
{
    const bool whole = wholeWords.value_or(m_titleWholeWords);
    // A font's key is long to make; the few fonts a card uses keep theirs.
    auto keyed = std::find_if(m_fontKeys.cbegin(), m_fontKeys.cend(), [&](const auto &known) { return known.first == font; });
    // A font not met lately pushes out the oldest of eight. Its key is only made once here, then
    // found by comparing fonts.
    if (keyed == m_fontKeys.cend()) {
        if (m_fontKeys.size() >= 8)
            m_fontKeys.removeFirst();
        m_fontKeys.append({font, font.key()});
        keyed = m_fontKeys.cend() - 1;
    }
    const qreal width = rect.width();
    // Whatever changes the layout has to be in the key. The width counts in 64ths of a pixel; the
    // last number tells the wrapping: 1 centred, 2 from the left, and 4 more when words stay
    // whole, so 6 is from the left with whole words.
    const QString key = QStringLiteral("%1\x1f%2\x1f%3\x1f%4").arg(text, keyed->second).arg(qRound(width * 64))
                            .arg((wrap ? (wrapLeft ? 2 : 1) : 0) + (whole ? 4 : 0));
    KeptText *laidOut = m_texts.object(key);
    if (!laidOut) {
        laidOut = new KeptText;
        // As a text drawn in a rectangle: lines one under another, each
        // centred when wrapped; the glyphs kept once shaped.
        const auto layOut = [&](QString shown) {
            shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
            QTextLayout &layout = laidOut->layout;
            layout.clearLayout();
            layout.setText(shown);
            layout.setFont(font);
            layout.setCacheEnabled(true);
            QTextOption option(wrap && !wrapLeft ? Qt::AlignHCenter : Qt::AlignLeft);
            option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
            layout.setTextOption(option);
            qreal height = 0, widest = 0;
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                // A text that does not wrap gets a width far beyond any label, so that its own
                // length can be read afterwards. The division keeps the number within what the
                // layout's fixed-point widths can hold.
                line.setLineWidth(wrap ? width : std::numeric_limits<int>::max() / 256.0);
                line.setPosition(QPointF(0, height));
                height += line.height();
                widest = qMax(widest, line.horizontalAdvance());
            }
            layout.endLayout();
            laidOut->size = QSizeF(wrap ? width : widest, height);
        };
        if (wrap) {
            // The text is cut to two lines first, with its breaks written in, so the layout here
            // has only to follow them.
            layOut(twoLinesOf(text, font, width, whole));
        } else {
            // Most texts fit: laid out once, elided only when they do not.
            layOut(text);
            if (laidOut->size.width() > width)
                layOut(QFontMetricsF(font).elidedText(text, Qt::ElideRight, width));
        }
        m_texts.insert(key, laidOut);
    }
    const QSizeF size = laidOut->size;
    qreal x = rect.left();
    if (align & Qt::AlignRight)
        x = rect.right() - size.width();
    else if (align & Qt::AlignHCenter)
        x = rect.center().x() - size.width() / 2;
    const qreal y = align & Qt::AlignVCenter ? rect.center().y() - size.height() / 2 : rect.top();
    // As a text drawn in a rectangle: what does not fit is cut at its edges;
    // a line whose baseline lies in the rectangle keeps its own height, so
    // its descenders (an underscore) are never cut away: a single line, or
    // the last of a few (laid-out lines are a little taller than the lines
    // the rectangles are measured in).
    qreal shownHeight = qMax(rect.height(), size.height());
    if (wrap) {
        const QTextLayout &layout = laidOut->layout;
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine line = layout.lineAt(i);
            // A line whose baseline falls below the rectangle is dropped with those after it. In a
            // rectangle 36 high with lines of 19 and an ascent of 15, the second baseline is at 34
            // and that line stays whole, although the two together are 38 high.
            if (y - rect.top() + line.y() + line.ascent() > rect.height() + 0.5) {
                shownHeight = qMax<qreal>(0, y - rect.top() + line.y());
                break;
            }
        }
    }
    // Clipping costs a save and a restore, so it is only set up for a text that is larger than its
    // room.
    const bool cut = size.width() > width + 0.5 || y - rect.top() + size.height() > shownHeight + 0.5;
    if (cut) {
        p->save();
        p->setClipRect(QRectF(rect.topLeft(), QSizeF(rect.width(), shownHeight)), Qt::IntersectClip);
    }
    laidOut->layout.draw(p, QPointF(x, y));
    if (cut)
        p->restore();
    // The size as laid out, not as clipped; callers that move on by it bound it by their
    // rectangle.
    return size;
}

// Paints the photo, or the first thing that applies in its place: a document's mark, a blank disc,
// words, the record's or the layout's mark, or the title's initials. The order of the tests
// decides when several are set.
void RecordCardDelegate::drawPhoto(QPainter *p, const QRectF &circle, const QModelIndex &index, const QString &title,
                                   const QFont &initialsFont) const
{
    QImage photo = RecordPhotos::photoOf(index.data(RecordListModel::PhotoPathRole).toStringList()).image;
    const QString stock = index.data(RecordListModel::StockPictureRole).toString();
    // A stock picture stands in as long as the record's own photo is not ready, and counts as a
    // photo in the tests below.
    if (photo.isNull() && !stock.isEmpty())
        photo = RecordPhotos::readyPicture(ImageStore::Source::servicePicture(stock));
    CardDelegate::Picture style;
    style.shape = CardDelegate::Picture::Shape::Circle;
    // A rounded square beside the title.
    const bool square = m_beside && m_photoCorner >= 0;
    if (square) {
        style.shape = CardDelegate::Picture::Shape::Rounded;
        style.radius = m_photoCorner;
    }
    QString initials;
    if (index.data(RecordListModel::DocumentRole).toBool()) {
        // A stored document has no picture: a red PDF mark on pale red.
        style.fallbackFill = Tokens::errorSoft;
        style.fallbackIcon = Icons::pictureAsPdf;
        style.fallbackIconColor = Tokens::error;
    } else if (m_photoBlank) {
        style.fallbackFill = Tokens::Records::pictureFill;
    } else if (!m_noPhoto.isEmpty()) {
        style.fallbackFill = Tokens::Forms::cardBorder;
    } else if (const char16_t mark = index.data(RecordListModel::PhotoMarkRole).toUInt() ? char16_t(index.data(RecordListModel::PhotoMarkRole).toUInt())
                                                                                           : m_photoMark) {
        style.fallbackFill = Tokens::Records::pictureFill;
        style.fallbackIcon = MaterialIcon(mark);
        style.fallbackIconColor = Tokens::Forms::hint;
        // The mark takes five eighths of the circle: 60 in one of 96.
        style.fallbackIconSize = circle.height() * 0.625;
    } else {
        style.fallbackFill = m_accent.soft;
        if (photo.isNull())
            initials = CardDelegate::initialsOf(title);
    }
    // Initials until the photo is there: the disc is every card's, the
    // letters are laid over it (they lie well inside the circle).
    CardDelegate::paintPicture(p, circle, photo, style);
    // The words go over the disc just painted, under the same conditions that chose its fill, with
    // a document's mark going before them.
    if (photo.isNull() && !m_photoBlank && !m_noPhoto.isEmpty() && !index.data(RecordListModel::DocumentRole).toBool()) {
        p->save();
        QFont small = initialsFont;
        small.setBold(false);
        small.setPixelSize(qMax(9, int(circle.height() / 6)));
        p->setPen(Tokens::Forms::hint);
        paintText(p, circle, m_noPhoto, small, Qt::AlignCenter);
        p->restore();
    }
    if (!initials.isEmpty()) {
        p->save();
        p->setPen(m_accent.strong);
        paintText(p, circle, initials, initialsFont, Qt::AlignCenter);
        p->restore();
    }
    // Beside the title the photo has no ring, unless one is asked for.
    if (m_beside && !m_photoRing.isValid())
        return;
    const QColor ring = m_photoRing.isValid() ? m_photoRing : Tokens::border;
    // The pen is 3 wide and lies half outside the circle; the kept picture is 3 larger on each
    // side so that the ring's edge is not cut off.
    CardDelegate::paintCached(p, circle.adjusted(-3, -3, 3, 3), QStringLiteral("ring|%1").arg(ring.rgba()), [&](QPainter *q) {
        q->save();
        q->setRenderHint(QPainter::Antialiasing);
        q->setPen(QPen(ring, 3));
        q->setBrush(Qt::NoBrush);
        q->drawEllipse(circle);
        q->restore();
    });
}

// Measures the card's fonts for a width and keeps one set. The reference is to that single set: a
// call with another width or font changes what earlier references show. `actionRects` reads the
// set without asking for it, so this has to be called before measuring buttons.
const RecordCardDelegate::CardFonts &RecordCardDelegate::fontsFor(const QFont &base, qreal width) const
{
    if (width == m_fonts.width && base == m_fonts.base)
        return m_fonts;
    m_fonts.base = base;
    m_fonts.width = width;
    m_fonts.title = titleFontFor(base, width);
    m_fonts.line = lineFontFor(base, width);
    m_fonts.badge = badgeFontFor(m_fonts.line);
    m_fonts.button = m_fonts.line;
    m_fonts.button.setBold(m_actionWordsBold);
    // Sizes the layout gives for this window replace the ones worked out from the card's width; 0
    // leaves one as worked out. The heights below are taken afterwards, so they fit the final
    // fonts.
    if (m_textSizes) {
        const auto sized = [](QFont &f, int px) {
            if (px > 0)
                f.setPixelSize(px);
        };
        sized(m_fonts.title, m_textSizes->title);
        sized(m_fonts.line, m_textSizes->line);
        sized(m_fonts.badge, m_textSizes->badge);
        sized(m_fonts.button, m_textSizes->button);
    }
    // As the card base draws initials: bold, a little over a third of the circle high.
    m_fonts.initials = base;
    // By the photo's side, not the card's width: a photo of 100 gets letters of 36 pixels.
    m_fonts.initials.setPixelSize(qMax(1, int(photoSide(width) * 0.36)));
    m_fonts.initials.setBold(true);
    m_fonts.titleHeight = QFontMetricsF(m_fonts.title).height();
    m_fonts.lineHeight = QFontMetricsF(m_fonts.line).height();
    m_fonts.badgeHeight = QFontMetricsF(m_fonts.badge).height() + 8;
    return m_fonts;
}

namespace {
// The foot's rows, top to bottom: each chip on its own, then the buttons
// abreast, or one a row when stacked.
QList<QList<int>> actionRowsOf(const QList<RecordCardAction> &actions, bool stacked, bool leadAlone)
{
    // Rows of positions in the list of actions. A chip and two buttons give {0} and {1, 2}; three
    // buttons with the first alone give the same. The buttons sharing a row are added last, so a
    // chip named between two of them still stands above.
    QList<QList<int>> rows;
    QList<int> buttons;
    for (int i = 0; i < actions.size(); ++i) {
        const bool lead = leadAlone && buttons.isEmpty() && rows.isEmpty();
        if (actions.at(i).chip || stacked || lead)
            rows.append(QList<int>{i});
        else
            buttons.append(i);
    }
    if (!buttons.isEmpty())
        rows.append(buttons);
    return rows;
}
} // namespace

int RecordCardDelegate::actionRows() const
{
    return int(actionRowsOf(m_actions, m_stacked, m_leadAlone).size());
}

// The places of the buttons, in the order of the actions, so that place i belongs to action i for
// painting, clicks and tooltips alike. They are built from the card's foot upwards, which leaves
// the lines whatever is above.
QList<QRectF> RecordCardDelegate::actionRects(const QRectF &card, const QJsonObject &record) const
{
    QList<QRectF> rects(m_actions.size());
    if (m_actions.isEmpty())
        return {};
    constexpr qreal height = 34, chipHeight = 30, gap = 8, side = 12;
    const QList<QList<int>> rows = actionRowsOf(m_actions, m_stacked, m_leadAlone);
    qreal bottom = card.bottom() - side;
    // From the last row up: each row's foot is the top of the one below it less the gap of 8.
    for (qsizetype r = rows.size() - 1; r >= 0; --r) {
        const QList<int> &row = rows.at(r);
        const bool chip = m_actions.at(row.first()).chip;
        const qreal h = chip ? chipHeight : height;
        if (chip) {
            // As wide as its words and mark, from the left.
            const RecordCardAction::Look look = m_actions.at(row.first()).lookOf(record);
            // The words with 28 around them and 24 more for a mark, but not wider than the card
            // inside its sides.
            const qreal wanted = QFontMetricsF(m_fonts.button).horizontalAdvance(look.label) + 28 + (look.icon ? 24 : 0);
            rects[row.first()] = QRectF(card.left() + side, bottom - h, qMin(wanted, card.width() - 2 * side), h);
        } else if (m_actionsRight && !m_stacked) {
            // As wide as their words and marks, the last at the right edge.
            qreal right = card.right() - side;
            // From the right edge leftwards, so the last action stands outermost whatever the
            // widths are.
            for (qsizetype i = row.size() - 1; i >= 0; --i) {
                const RecordCardAction::Look look = m_actions.at(row.at(i)).lookOf(record);
                const qreal wanted = QFontMetricsF(m_fonts.button).horizontalAdvance(look.label) + 28 + (look.icon ? 24 : 0);
                rects[row.at(i)] = QRectF(right - wanted, bottom - h, wanted, h);
                right -= wanted + gap;
            }
        } else {
            // Equal widths: two buttons on a card 240 wide get (240 - 24 - 8) / 2 = 104 each.
            const qreal width = (card.width() - 2 * side - gap * (row.size() - 1)) / row.size();
            for (qsizetype i = 0; i < row.size(); ++i)
                rects[row.at(i)] = QRectF(card.left() + side + i * (width + gap), bottom - h, width, h);
        }
        bottom -= h + gap;
    }
    return rects;
}

// The settings a list view needs to show cards in wrapped rows.
void setUpCardGrid(QListView *view)
{
    view->setViewMode(QListView::IconMode);
    view->setFlow(QListView::LeftToRight);
    view->setWrapping(true);
    view->setResizeMode(QListView::Adjust);
    view->setMovement(QListView::Static);
    view->setUniformItemSizes(true);
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setFrameShape(QFrame::NoFrame);
    // The grid's own arithmetic multiplies columns by the card's width, with the gaps inside the
    // cells, so spacing added here would shift cards against their computed places.
    view->setSpacing(0);
    Theme::setStyleRole(view, QStringLiteral("recordGrid"));
    // Makes the viewport get hover events, from which the card under the pointer is known even
    // when no button is held.
    view->viewport()->setAttribute(Qt::WA_Hover);
}

RecordCardGrid::RecordCardGrid(QWidget *parent) : QListView(parent)
{
    setUpCardGrid(this);
    setViewportMargins(8, 8, 8, 8);
    setMouseTracking(true);
    verticalScrollBar()->setSingleStep(24);
    m_measuring = new QTimer(this);
    // An interval of 0 fires each time the event loop has nothing else to do. The timer is not
    // started here; a long list with cards of their own heights starts it.
    m_measuring->setInterval(0);
    connect(m_measuring, &QTimer::timeout, this, &RecordCardGrid::measureWhileIdle);
    m_delegate = new RecordCardDelegate(this);
    setItemDelegate(m_delegate);
    connect(this, &QListView::clicked, this, [this](const QModelIndex &index) {
        const QJsonObject record = index.data(RecordListModel::RecordRole).toJsonObject();
        // The signal carries no position, so the release point kept by `mouseReleaseEvent` tells
        // what was hit. Buttons come first, then the photo, then the card: the smaller target lies
        // on the larger one.
        if (const QString action = actionAt(index, m_releasePos); !action.isEmpty()) {
            emit actionActivated(action, record);
            return;
        }
        // The photo opens its picture; a mark in its place does nothing.
        if (const QString &photo = m_delegate->photoAction();
            !photo.isEmpty() && m_delegate->photoRect(m_delegate->cardRect(QRectF(visualRect(index)))).contains(m_releasePos)) {
            const bool picture = !index.data(RecordListModel::DocumentRole).toBool()
                && !RecordPhotos::photoOf(index.data(RecordListModel::PhotoPathRole).toStringList()).image.isNull();
            if (picture)
                emit actionActivated(photo, record);
            return;
        }
        if (m_cardsOpen)
            emit recordActivated(record);
    });
    // Pictures arrive after the cards were painted; a repaint lets them take the place of initials
    // and rings.
    connect(&ImageStore::instance(), &ImageStore::changed, this, [this] { viewport()->update(); });
    relayout();
}

void RecordCardGrid::setAccent(const Tokens::Accent &accent)
{
    m_delegate->setAccent(accent);
    viewport()->update();
}

// Shows a model's cards by its own layout. The actions and the layout go to the delegate before
// `relayout`, which asks it for heights.
void RecordCardGrid::setSourceModel(RecordListModel *model)
{
    m_source = model;
    setModel(model);
    m_delegate->setActions(model->def().actions);
    m_delegate->setLayout(model->def());
    // Another card may stand at a row now: each starts at its first line.
    const auto forget = [this] { m_delegate->forgetLinesScrolled(); };
    connect(model, &QAbstractItemModel::modelReset, this, forget);
    connect(model, &QAbstractItemModel::layoutChanged, this, forget);
    connect(model, &QAbstractItemModel::rowsInserted, this, forget);
    connect(model, &QAbstractItemModel::rowsRemoved, this, forget);
    // Cards of their own heights are placed again when they change.
    const auto stale = [this] { m_topsStale = true; };
    connect(model, &QAbstractItemModel::modelReset, this, stale);
    connect(model, &QAbstractItemModel::layoutChanged, this, stale);
    connect(model, &QAbstractItemModel::rowsInserted, this, stale);
    connect(model, &QAbstractItemModel::rowsRemoved, this, stale);
    // A changed record may need another height but still stands at its row, so its card is placed
    // again while its scroll is kept.
    connect(model, &QAbstractItemModel::dataChanged, this, stale);
    relayout();
}

void RecordCardGrid::wheelEvent(QWheelEvent *event)
{
    if (m_delegate->linesScroll()) {
        const QModelIndex index = indexAt(event->position().toPoint());
        const QRectF card = index.isValid() ? m_delegate->cardRect(QRectF(visualRect(index))) : QRectF();
        // Row -1, when no card is under the pointer, has no room recorded, so the area is empty
        // and the wheel goes to the grid.
        if (m_delegate->linesArea(index.row()).translated(card.topLeft()).contains(event->position())) {
            // A notch is two lines or so; a touchpad says its own pixels.
            const qreal dy = !event->pixelDelta().isNull() ? -event->pixelDelta().y() : -event->angleDelta().y() / 120.0 * 48;
            // Turning the wheel towards the user gives a negative delta and so a positive `dy`,
            // which shows later lines: one notch of -120 moves them by 48. Only the card is
            // repainted.
            if (m_delegate->scrollLines(index.row(), dy)) {
                viewport()->update(visualRect(index));
                event->accept();
                return;
            }
        }
    }
    // At their end, or elsewhere, the grid scrolls.
    QListView::wheelEvent(event);
}

// The name of the enabled button at a point of the viewport, "" when there is none. The places
// come from `actionRects` with the record, as painted, since a chip's width follows the record's
// label.
QString RecordCardGrid::actionAt(const QModelIndex &index, const QPoint &pos) const
{
    if (!index.isValid())
        return {};
    const QJsonObject record = index.data(RecordListModel::RecordRole).toJsonObject();
    const QList<QRectF> rects = m_delegate->actionRects(m_delegate->cardRect(QRectF(visualRect(index))), record);
    for (qsizetype i = 0; i < rects.size(); ++i)
        if (rects.at(i).contains(pos)) {
            const RecordCardAction &action = m_delegate->actions().at(i);
            return action.lookOf(record).enabled ? action.name : QString();
        }
    return {};
}

QPoint RecordCardGrid::actionCentre(const QModelIndex &index, const QString &action) const
{
    const QList<QRectF> rects = m_delegate->actionRects(m_delegate->cardRect(QRectF(visualRect(index))),
                                                        index.data(RecordListModel::RecordRole).toJsonObject());
    for (qsizetype i = 0; i < rects.size(); ++i)
        if (m_delegate->actions().at(i).name == action)
            return rects.at(i).center().toPoint();
    return {};
}

void RecordCardGrid::mousePressEvent(QMouseEvent *event)
{
    // A card pressed where it lies stays there: made current, it would be
    // scrolled whole into view, the grid jumping under the pointer.
    const bool scrolls = hasAutoScroll();
    setAutoScroll(false);
    QListView::mousePressEvent(event);
    setAutoScroll(scrolls);
}

void RecordCardGrid::mouseReleaseEvent(QMouseEvent *event)
{
    // Kept before the base class handles the release, because that is what emits `clicked`, whose
    // handler reads it.
    m_releasePos = event->position().toPoint();
    QListView::mouseReleaseEvent(event);
}

// The places below are those Qt's flow layout gives cells of one size laid
// left to right and wrapped (QListView in icon mode with a grid size, no
// spacing), as it finds, paints and moves between them.

int RecordCardGrid::count() const
{
    const QAbstractItemModel *m = model();
    return m && m->columnCount(rootIndex()) > 0 ? m->rowCount(rootIndex()) : 0;
}

int RecordCardGrid::perRow() const
{
    // The flow's bounds: the widest viewport less a scroll bar's room, whether
    // the bar shows or not.
    int frame = 0;
    if (style()->styleHint(QStyle::SH_ScrollView_FrameOnlyAroundContents, nullptr, this)) {
        QStyleOption option;
        option.initFrom(this);
        frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option) * 2;
    }
    const int bar = verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded
        ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar()) + frame
        : 0;
    // The scroll bar's room is taken off even while it is hidden, so the number of columns does
    // not change as the bar comes and goes. 1000 less a bar of 15 holds 4 cards of 240.
    const int width = maximumViewportSize().width() - bar;
    return m_card.width() > 0 ? qMax(1, width / m_card.width()) : 1;
}

int RecordCardGrid::rows() const
{
    const int n = count();
    const int k = perRow();
    // Rounded up: 10 cards at 4 a row make 3 rows, and none make 0.
    return (n + k - 1) / k;
}

namespace {
// Lists of up to this many cards have every row measured at once.
constexpr int kMeasuredAtOnce = 2000;
// What one idle turn measures at most, in milliseconds.
constexpr int kMeasureTurnMs = 8;
// Rows measured on the way to one asked for at most; further ones are guessed.
constexpr int kMeasuredOnTheWay = 64;
} // namespace

// Starts the row tops again when they are out of date. `m_rowTops` holds the top of each placed
// row and, last, where they end, so it is one longer than the rows placed; empty, it means that
// all rows have the same height. `m_guessed` lists runs of placed rows, first and one past the
// last, whose height is only assumed.
void RecordCardGrid::topsAfterChange() const
{
    // Fewer rows than measured (fewer cards a row, or fewer cards) also start again.
    if (!m_topsStale && m_rowTops.size() <= rows() + 1)
        return;
    m_topsStale = false;
    m_rowTops.clear();
    m_guessed.clear();
    if (!m_delegate->heightsByCard() || !model())
        return;
    m_rowTops.reserve(rows() + 1);
    m_rowTops.append(0);
    // A short list is measured right away, so its scroll range is exact from the start. A longer
    // one would hold up the window, so the timer measures it bit by bit.
    if (count() <= kMeasuredAtOnce) {
        while (measureNextRow()) {
        }
    } else if (m_measuring) {
        m_measuring->start();
    }
}

// Asks the delegate for each card of the row. The least height set by `relayout` is the floor, so
// a row of short cards is not lower than that.
int RecordCardGrid::heightOfRow(int r) const
{
    const int k = perRow();
    const int first = r * k;
    // A row as tall as its tallest card.
    int tallest = m_leastHeight;
    for (int i = first; i < qMin(first + k, count()); ++i)
        tallest = qMax(tallest, m_delegate->heightOf(m_card.width(), font(), model()->index(i, modelColumn(), rootIndex())));
    return tallest;
}

// Places one more row after those already placed. False when there is nothing left, or when the
// heights are uniform and no tops are kept.
bool RecordCardGrid::measureNextRow() const
{
    const int placed = int(m_rowTops.size() - 1);
    if (m_rowTops.isEmpty() || placed * perRow() >= count())
        return false;
    m_rowTops.append(m_rowTops.last() + heightOfRow(placed));
    return true;
}

// Makes the top of row r known. Needs at least one top in the list, which the callers check.
void RecordCardGrid::placeUpTo(int r) const
{
    r = qMin(r, rows());
    const int placed = int(m_rowTops.size() - 1);
    // A jump far down would have to measure everything on the way. Instead the rows between get
    // the uniform card height and are noted as guessed: with 100 rows placed and row 1000 asked
    // for, rows 100 to 999 become one run.
    if (r - placed > kMeasuredOnTheWay) {
        // A guess that starts where the last run ends makes that run longer, so runs stay in order
        // and do not touch.
        if (!m_guessed.empty() && m_guessed.back().second == placed)
            m_guessed.back().second = r;
        else
            m_guessed.emplace_back(placed, r);
        for (int i = placed; i < r; ++i)
            m_rowTops.append(m_rowTops.last() + m_card.height());
    }
    while (m_rowTops.size() <= r && measureNextRow()) {
    }
}

void RecordCardGrid::moveRowsAfter(int r, int by) const
{
    for (qsizetype i = r + 1; i < m_rowTops.size(); ++i)
        m_rowTops[i] += by;
}

// Where row r starts if the rows not placed yet have the uniform height. With 10 rows ending at
// 3000, 100 in all and cards 280 high, the end is 3000 + 90 * 280 = 28200.
int RecordCardGrid::topPastPlaced(int r) const
{
    const int placed = int(m_rowTops.size() - 1);
    return m_rowTops.last() + (qMin(r, rows()) - placed) * m_card.height();
}

// Gives a guessed row its real height just before it is shown. A row outside the runs is already
// measured and left alone.
void RecordCardGrid::measureIfGuessed(int r, bool upwards) const
{
    const auto run = std::find_if(m_guessed.begin(), m_guessed.end(), [r](const auto &g) { return g.first <= r && r < g.second; });
    if (run == m_guessed.end())
        return;
    const int change = heightOfRow(r) - (m_rowTops.at(r + 1) - m_rowTops.at(r));
    // Scrolling up, a later top must not move, or the cards in view would jump. So this row's top
    // moves instead and the guessed row above changes its height: guessed 280 and measured 320,
    // the top goes up by 40. That needs a guessed row above in the same run which keeps some
    // height.
    if (upwards && run->first < r && m_rowTops.at(r) - change > m_rowTops.at(r - 1)) {
        // The guessed row above gives or takes the room: the cards below stay.
        m_rowTops[r] -= change;
    } else {
        moveRowsAfter(r, change);
    }
    // The run parts around the row.
    const std::pair<int, int> after{r + 1, run->second};
    // The run is cut in two around the row: of 100 to 1000, measuring row 500 leaves 100 to 500
    // and 501 to 1000. The second part was noted before this line overwrites the run's end, and an
    // empty part is not kept.
    run->second = r;
    auto at = run->first == run->second ? m_guessed.erase(run) : run + 1;
    if (after.first < after.second)
        m_guessed.insert(at, after);
}

// Measures guessed rows from the first run for one short turn and tells whether there were any.
// The cards in view keep their place on screen while the rows above them change.
bool RecordCardGrid::measureGuessedWhileIdle(const QElapsedTimer &turn)
{
    if (m_guessed.empty())
        return false;
    auto &[first, end] = m_guessed.front();
    const int viewTop = verticalOffset();
    // The rows above the view grow or shrink: the view moves with its cards
    // (a view at the end stays there: the cards in view measured since may
    // have grown the range too).
    const bool atEnd = viewTop > 0 && viewTop >= verticalScrollBar()->maximum();
    int shiftAtView = 0;
    // The old top of the next row to be measured. The loop overwrites the tops it passes, so the
    // old ones are carried along to know how far the rest has to move.
    int wasTop = m_rowTops.at(first);
    int r = first;
    for (; r < end && turn.elapsed() < kMeasureTurnMs; ++r) {
        const int wasNext = m_rowTops.at(r + 1);
        m_rowTops[r + 1] = m_rowTops.at(r) + heightOfRow(r);
        // Only a row that ended at or above the view's top moves the view; the last such row holds
        // the sum of the changes before it.
        if (wasNext <= viewTop)
            shiftAtView = m_rowTops.at(r + 1) - wasNext;
        wasTop = wasNext;
    }
    // The rows after the last one measured keep their heights and move as one by the change so
    // far.
    moveRowsAfter(r, m_rowTops.at(r) - wasTop);
    // The run now starts at the first row still guessed. `first` and `end` refer into the list
    // itself, so neither is used once the run is erased.
    first = r;
    if (first == end)
        m_guessed.erase(m_guessed.begin());
    // Before the scroll bar is set: its old range could hold back a value that the new heights
    // allow.
    updateGeometries();
    if (atEnd)
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    else if (shiftAtView != 0)
        verticalScrollBar()->setValue(viewTop + shiftAtView);
    return true;
}

void RecordCardGrid::measureWhileIdle()
{
    topsAfterChange();
    QElapsedTimer turn;
    turn.start();
    // Guessed rows come before those not placed yet, as they lie above or in reach of the view.
    // The timer goes on, so the rest has its turn afterwards.
    if (measureGuessedWhileIdle(turn))
        return;
    bool more = true;
    while (more && turn.elapsed() < kMeasureTurnMs)
        more = measureNextRow();
    // Nothing is left to measure; `topsAfterChange` starts the timer again when the tops become
    // out of date.
    if (!more)
        m_measuring->stop();
    updateGeometries();
}

// The top of a row in the contents, measuring or guessing on the way if need be. Though const, it
// may change the kept tops, so a top read earlier can be out of date after a later call has
// measured guessed rows.
int RecordCardGrid::rowTop(int r) const
{
    topsAfterChange();
    if (m_rowTops.isEmpty())
        return r * m_card.height();
    placeUpTo(r);
    if (r < m_rowTops.size())
        return m_rowTops.at(qMax(0, r));
    // Past the last row: where it ends.
    return topPastPlaced(r);
}

QSize RecordCardGrid::contentSize() const
{
    const int n = count();
    if (n == 0)
        return {};
    topsAfterChange();
    // Rows not placed yet at the least height (they are measured as they come into view).
    const int height = m_rowTops.isEmpty() ? rows() * m_card.height() : topPastPlaced(rows());
    return {qMin(n, perRow()) * m_card.width(), height};
}

// The cell of a card in the contents, before scrolling. It is as high as its row, from this row's
// top to the next one's. At 4 a row, card 9 is in row 2, column 1.
QRect RecordCardGrid::cellOf(int row) const
{
    const int k = perRow();
    const int top = rowTop(row / k);
    return {(row % k) * m_card.width(), top, m_card.width(), rowTop(row / k + 1) - top};
}

// The cards whose cells meet a rectangle of the contents, in the model's order. Painting,
// hit-testing, selecting and keyboard moves all look cards up here, so this is where rows coming
// into view get measured.
QList<QModelIndex> RecordCardGrid::meeting(const QRect &rect) const
{
    QList<QModelIndex> found;
    const int n = count();
    if (n == 0 || m_card.isEmpty())
        return found;
    const QRect area = rect.normalized();
    const int k = perRow();
    const int lastRow = rows() - 1;
    const int w = m_card.width(), h = m_card.height();
    // The row at the area's top (the first when above them all); each row is
    // looked at until one starts below the area.
    topsAfterChange();
    int from = area.top() < 0 ? 0 : area.top() / h;
    if (!m_rowTops.isEmpty()) {
        // Placed on to the area's top first (far past the placed rows, those between guessed).
        const int top = qMax(0, area.top());
        if (top > m_rowTops.last())
            placeUpTo(int(m_rowTops.size() - 1) + (top - m_rowTops.last()) / h);
        // The guess above may end short of the area, as it counts by the uniform height; the rest
        // is measured row by row until the placed rows reach past its top.
        while (m_rowTops.last() <= top && measureNextRow()) {
        }
        // The last row that starts at or above the area's top. With tops 0, 300, 620 and 900, a
        // top of 620 finds 900 as the first greater one, at place 3, so row 2.
        from = int(std::upper_bound(m_rowTops.cbegin(), m_rowTops.cend(), top) - m_rowTops.cbegin()) - 1;
    }
    const int firstRow = qBound(0, from, lastRow + 1);
    for (int r = firstRow; r <= lastRow && rowTop(r) <= area.bottom(); ++r) {
        // A guessed row in the area is measured before its cards are placed;
        // the first grows upwards, so a view scrolled up onto it keeps its cards.
        if (!m_guessed.empty() && r < int(m_rowTops.size() - 1))
            measureIfGuessed(r, r == firstRow);
        const int first = r * k;
        // The last row may hold fewer cards than the others, so it ends at the last card.
        const int last = qMin(first + k, n) - 1;
        // A row that ends at or before the area's left edge has nothing in
        // it; the card that starts at or before that edge is the first looked at.
        if ((last - first + 1) * w <= area.left())
            continue;
        // From the column at the area's left edge to the last one that starts before its right:
        // with cards 240 wide, a left edge of 250 starts at column 1.
        for (int i = first + qBound(0, area.left() < 0 ? 0 : area.left() / w, last - first); i <= last && (i - first) * w <= area.right(); ++i)
            found.append(model()->index(i, modelColumn(), rootIndex()));
    }
    return found;
}

QModelIndex RecordCardGrid::closest(const QRect &target, const QList<QModelIndex> &candidates) const
{
    int shortest = INT_MAX;
    QModelIndex nearest;
    for (const QModelIndex &index : candidates) {
        if (!index.isValid())
            continue;
        const QRect cell = cellOf(index.row());
        int distance = 0;
        // A card straight above or below (or beside) is as far as its centre's
        // distance along that line; any other by the sum of both.
        if ((target.center().x() >= cell.x() && target.center().x() < cell.right())
            || (cell.center().x() >= target.x() && cell.center().x() < target.right()))
            distance = qAbs(cell.center().y() - target.center().y());
        else if ((target.center().y() >= cell.y() && target.center().y() < cell.bottom())
                 || (cell.center().y() >= target.y() && cell.center().y() < target.bottom()))
            distance = qAbs(cell.center().x() - target.center().x());
        else
            distance = (cell.center() - target.center()).manhattanLength();
        // Of cards equally far away the first one stays, so the order of the candidates settles a
        // tie.
        if (distance < shortest) {
            shortest = distance;
            nearest = index;
        }
    }
    return nearest;
}

// The cell as it lies in the viewport now. An index of another model, parent or column, or past
// the last card, gives an empty rectangle.
QRect RecordCardGrid::visualRect(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != model() || index.parent() != rootIndex() || index.column() != modelColumn()
        || index.row() >= count())
        return {};
    return cellOf(index.row()).translated(-horizontalOffset(), -verticalOffset());
}

QModelIndex RecordCardGrid::indexAt(const QPoint &point) const
{
    const QList<QModelIndex> found = meeting(QRect(point.x() + horizontalOffset(), point.y() + verticalOffset(), 1, 1));
    const QModelIndex index = found.isEmpty() ? QModelIndex() : found.last();
    // Looked at again with the cell's present place: finding the card may have measured a guessed
    // row and moved cells since.
    return index.isValid() && visualRect(index).contains(point) ? index : QModelIndex();
}

// Brings a card into view as the hint asks. The rectangle is measured from the viewport's corner,
// so its offsets are added to the scroll bars' present values.
void RecordCardGrid::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    if (index.parent() != rootIndex() || index.column() != modelColumn())
        return;
    const QRect rect = visualRect(index);
    if (!rect.isValid())
        return;
    const QRect area = viewport()->rect();
    if (hint == EnsureVisible && area.contains(rect)) {
        viewport()->update(rect);
        return;
    }
    const bool above = hint == EnsureVisible && rect.top() < area.top();
    const bool below = hint == EnsureVisible && rect.bottom() > area.bottom();
    int y = verticalScrollBar()->value();
    // For the foot the smaller of two moves is taken, so that a card taller than the view shows
    // its top. In a view of 600, a card from 500 to 799 moves it by 200; one from 100 to 799 by
    // only 100, to the card's top.
    if (hint == PositionAtTop || above)
        y += rect.top();
    else if (hint == PositionAtBottom || below)
        y += qMin(rect.top(), rect.bottom() - area.height() + 1);
    else if (hint == PositionAtCenter)
        y += rect.top() - (area.height() - rect.height()) / 2;
    verticalScrollBar()->setValue(y);
    const bool left = hint == EnsureVisible && rect.left() < area.left();
    const bool right = hint == EnsureVisible && rect.right() > area.right();
    int x = horizontalScrollBar()->value();
    if (left)
        x -= area.left() - rect.left();
    else if (right)
        x += qMin(rect.left() - area.left(), rect.right() - area.right());
    horizontalScrollBar()->setValue(x);
}

void RecordCardGrid::doItemsLayout()
{
    // As the flow layout does: the viewport takes its size first, and the
    // scroll bars showing or hiding start no layout of their own.
    const State old = state();
    setState(ExpandingState);
    QEvent request(QEvent::LayoutRequest);
    QAbstractScrollArea::event(&request);
    // The base view's layout, not QListView's: the cells are computed when asked for, so there is
    // no flow layout to run.
    QAbstractItemView::doItemsLayout();
    setState(old);
}

// Sets the scroll bars' ranges from the contents. It runs after each layout and again as rows get
// their real heights.
void RecordCardGrid::updateGeometries()
{
    QScrollBar *across = horizontalScrollBar();
    QScrollBar *down = verticalScrollBar();
    if (geometry().isEmpty() || count() <= 0) {
        across->setRange(0, 0);
        down->setRange(0, 0);
    } else {
        const QSize contents = contentSize();
        const QSize most = maximumViewportSize();
        // With both bars as needed, a bar that only the other's room would
        // call for stays away (else each would bring the other back).
        const bool asNeeded = horizontalScrollBarPolicy() == Qt::ScrollBarAsNeeded
            && verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded;
        across->setSingleStep(m_card.width());
        across->setPageStep(viewport()->width());
        bool wanted = true;
        // Each bar is tried against the view less the other bar only if the contents call for that
        // other one. Contents 980 wide and too tall, in a view 1000 wide with a bar of 15, still
        // fit into 985, so no bar appears across.
        if (asNeeded)
            wanted = contents.height() > most.height() ? contents.width() > most.width() - down->width()
                                                       : contents.width() > most.width();
        across->setRange(0, wanted ? contents.width() - viewport()->width() : 0);
        down->setPageStep(viewport()->height());
        wanted = true;
        if (asNeeded)
            wanted = contents.width() > most.width() ? contents.height() > most.height() - across->height()
                                                     : contents.height() > most.height();
        down->setRange(0, wanted ? contents.height() - viewport()->height() : 0);
    }
    QAbstractItemView::updateGeometries();
}

int RecordCardGrid::horizontalOffset() const { return horizontalScrollBar()->value(); }

int RecordCardGrid::verticalOffset() const { return verticalScrollBar()->value(); }

void RecordCardGrid::scrollContentsBy(int dx, int dy)
{
    // Goes straight to the base view's scrolling, passing over QListView's own as `doItemsLayout`
    // does.
    QAbstractItemView::scrollContentsBy(dx, dy);
}

void RecordCardGrid::mouseMoveEvent(QMouseEvent *event)
{
    // The view's hover follows the pointer as its own mouse handling has it.
    if (state() != ExpandingState && state() != CollapsingState && state() != EditingState)
        m_hover = indexAt(event->position().toPoint());
    QListView::mouseMoveEvent(event);
}

// Follows the pointer for `paintEvent`, which marks the card under it. Leaving clears it, or the
// last card would stay marked.
bool RecordCardGrid::viewportEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::HoverMove:
    case QEvent::HoverEnter: m_hover = indexAt(static_cast<QHoverEvent *>(event)->position().toPoint()); break;
    case QEvent::HoverLeave:
    case QEvent::Leave: m_hover = QPersistentModelIndex(); break;
    default: break;
    }
    return QListView::viewportEvent(event);
}

// Paints only the cards that meet the area to be repainted. The option is filled in once and its
// state set back for each card, so that a selected or focused card does not pass its look on to
// the next.
void RecordCardGrid::paintEvent(QPaintEvent *event)
{
    QAbstractItemDelegate *delegate = itemDelegate();
    if (!delegate)
        return;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    QPainter painter(viewport());
    const QList<QModelIndex> shown = meeting(event->rect().translated(horizontalOffset(), verticalOffset()));
    const QModelIndex current = currentIndex();
    const bool focus = (hasFocus() || viewport()->hasFocus()) && current.isValid();
    const QStyle::State state = option.state;
    const bool enabled = state & QStyle::State_Enabled;
    const int tallest = qMax(viewport()->height(), contentSize().height());
    for (const QModelIndex &index : shown) {
        option.rect = visualRect(index);
        option.rect.setHeight(qMin(tallest, option.rect.height()));
        option.state = state;
        if (selectionModel() && selectionModel()->isSelected(index))
            option.state |= QStyle::State_Selected;
        if (enabled) {
            const bool on = model()->flags(index) & Qt::ItemIsEnabled;
            if (!on)
                option.state &= ~QStyle::State_Enabled;
            option.palette.setCurrentColorGroup(on ? QPalette::Normal : QPalette::Disabled);
        }
        if (focus && current == index) {
            option.state |= QStyle::State_HasFocus;
            if (this->state() == EditingState)
                option.state |= QStyle::State_Editing;
        }
        // Cards that do not open when clicked show no hover, as that would promise a click.
        option.state.setFlag(QStyle::State_MouseOver, m_cardsOpen && index == m_hover);
        delegate->paint(&painter, option, index);
    }
}

// Where the keys lead from the current card. Left and right go through the model's order and so
// pass from one row to the next; the others look for cards by place, which also works with rows of
// different heights. Disabled cards are passed over except where the keys jump by a page or to
// either end.
QModelIndex RecordCardGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers)
{
    const int n = count();
    const auto at = [this](int row) { return model()->index(row, modelColumn(), rootIndex()); };
    const auto enabled = [&](int row) { return bool(model()->flags(at(row)) & Qt::ItemIsEnabled); };
    const QModelIndex current = currentIndex();
    // Without a current card, whichever key was pressed leads to the first enabled one.
    if (!current.isValid()) {
        for (int row = 0; row < n; ++row)
            if (enabled(row))
                return at(row);
        return {};
    }
    if (action == MoveLeft) {
        for (int row = current.row() - 1; row >= 0; --row)
            if (enabled(row))
                return at(row);
        return current;
    }
    if (action == MoveRight) {
        for (int row = current.row() + 1; row < n; ++row)
            if (enabled(row))
                return at(row);
        return current;
    }
    // The search goes by places in the contents, not in the viewport, so that scrolling does not
    // matter to it.
    const QRect from = visualRect(current).isValid() ? cellOf(current.row()) : QRect();
    if (from.isEmpty())
        return at(0);
    QRect rect = from;
    const QSize contents = contentSize();
    const int page = viewport()->height();
    QList<QModelIndex> found;
    const auto others = [&] {
        found.removeIf([&](const QModelIndex &i) { return i == current || !(model()->flags(i) & Qt::ItemIsEnabled); });
    };
    switch (action) {
    case MovePageUp: {
        rect.moveTop(rect.top() - page + 1);
        if (rect.top() < rect.height()) {
            rect.setTop(0);
            rect.setBottom(1);
        }
        QModelIndex index = current;
        // Moves down pixel by pixel until the card found fits on one page with the current one.
        // With a page of 600 and a current card from 1200 to 1499, the new top must be greater
        // than 899, so a row at 900 is taken.
        while (found.isEmpty() || cellOf(index.row()).top() <= cellOf(current.row()).bottom() - page || rect.top() <= 0) {
            rect.translate(0, 1);
            if (rect.bottom() <= 0)
                return current;
            found = meeting(rect);
            index = closest(from, found);
        }
        return index;
    }
    case MovePrevious:
    case MoveUp:
        // Steps up by the current cell's height until an enabled card is met. The steps touch one
        // another, so a lower row between is not missed; above the first row the current card
        // stays.
        while (found.isEmpty()) {
            rect.translate(0, -rect.height());
            if (rect.bottom() <= 0)
                return current;
            if (rect.top() < 0)
                rect.setTop(0);
            found = meeting(rect);
            others();
        }
        return closest(from, found);
    case MovePageDown: {
        rect.moveTop(rect.top() + page - 1);
        if (rect.bottom() > contents.height() - rect.height()) {
            rect.setTop(contents.height() - 1);
            rect.setBottom(contents.height());
        }
        QModelIndex index = current;
        // The mirror of paging up: the new card's lower edge must lie above the current top plus a
        // page. From a top of 300 with a page of 600 it must be less than 900.
        while (found.isEmpty() || cellOf(index.row()).bottom() >= cellOf(current.row()).top() + page
               || rect.bottom() > contents.height()) {
            rect.translate(0, -1);
            if (rect.top() <= 0)
                return current;
            found = meeting(rect);
            index = closest(from, found);
        }
        return index;
    }
    case MoveNext:
    case MoveDown:
        while (found.isEmpty()) {
            rect.translate(0, rect.height());
            if (rect.top() >= contents.height())
                return current;
            if (rect.bottom() > contents.height())
                rect.setBottom(contents.height());
            found = meeting(rect);
            others();
        }
        return closest(from, found);
    case MoveHome: return at(0);
    case MoveEnd: return at(n - 1);
    default: break;
    }
    return current;
}

// Selects the enabled cards a rectangle of the viewport meets. The grid turns selecting off when
// set up, so this matters only if a mode is set later.
void RecordCardGrid::setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command)
{
    if (!selectionModel())
        return;
    // The cards the rectangle meets; a point picks the one under it.
    QItemSelection selection;
    const QList<QModelIndex> found = meeting(rect.translated(horizontalOffset(), verticalOffset()));
    if (rect.width() == 1 && rect.height() == 1) {
        if (!found.isEmpty() && (model()->flags(found.last()) & Qt::ItemIsEnabled))
            selection.select(found.last(), found.last());
    } else {
        for (const QModelIndex &index : found)
            if (model()->flags(index) & Qt::ItemIsEnabled)
                selection.select(index, index);
    }
    selectionModel()->select(selection, command);
}

// The columns by the window's width, not the grid's: 449 gives 1, 450 gives 2, 900 gives 3 and
// 1260 gives 4.
int RecordCardGrid::columnsFor(int width)
{
    if (width < 450)
        return 1;
    if (width < 900)
        return 2;
    if (width < 1260)
        return 3;
    return 4;
}

// The cell's width over its height, by the window's width: a smaller ratio is a taller card. At
// 0.75 a cell 240 wide is 320 high.
double RecordCardGrid::ratioFor(int width)
{
    if (width < 400)
        return 0.7;
    if (width < 600)
        return 0.75;
    if (width < 800)
        return 0.8;
    if (width < 1000)
        return 0.85;
    return 0.9;
}

void RecordCardGrid::setColumnRule(std::function<int(int)> rule)
{
    m_rule = std::move(rule);
    relayout();
}

// `keep` makes the ratio binding for the card: `relayout` then adds no height for a badge, a cover
// or the buttons.
void RecordCardGrid::setRatioRule(std::function<double(int)> rule, bool keep)
{
    m_ratioRule = std::move(rule);
    m_keepRatio = keep;
    relayout();
}

int RecordCardGrid::cardHeightFor(int cellWidth, int windowWidth) const
{
    const double ratio = m_ratioRule ? m_ratioRule(windowWidth) : ratioFor(windowWidth);
    // Kept: the card itself (the cell less its margins) has the ratio.
    if (m_keepRatio) {
        // Worked out without the margins and put back in afterwards. A cell of 256 with margins of
        // 8 at a ratio of 0.8 gives 240 / 0.8 + 16 = 316.
        const QMarginsF m = m_delegate->look().margins;
        return int((cellWidth - m.left() - m.right()) / ratio + m.top() + m.bottom());
    }
    // Narrow windows get taller cards; a single column needs no tall card.
    const int columns = qMax(1, m_rule ? m_rule(windowWidth) : columnsFor(windowWidth));
    return qMin(int(cellWidth / ratio), columns == 1 ? 300 : 420);
}

void RecordCardGrid::resizeEvent(QResizeEvent *event)
{
    // The base view's handling only; the layout that a new size calls for is made by `relayout`,
    // once the columns are known.
    QAbstractItemView::resizeEvent(event);
    relayout();
}

// Works out the columns and the size of a cell, then lays the grid out. The delegate's settings
// come first, because the heights asked for below depend on how the buttons are stacked and on the
// cover, photo and text sizes.
void RecordCardGrid::relayout()
{
    const int windowWidth = window() ? window()->width() : width();
    m_columns = qMax(1, m_rule ? m_rule(windowWidth) : columnsFor(windowWidth));
    m_delegate->setActionsStacked(m_columns == 1 && m_source && m_source->def().stackActionsInOneColumn);
    m_delegate->setLeadActionAlone(m_source && windowWidth <= m_source->def().leadActionAloneUpTo);
    if (m_source && m_source->def().coverHeightAt)
        m_delegate->setCoverHeight(m_source->def().coverHeightAt(windowWidth));
    if (m_source && m_source->def().photoSizeAt)
        m_delegate->setPhotoSize(m_source->def().photoSizeAt(windowWidth));
    if (m_source && m_source->def().textSizesAt)
        m_delegate->setTextSizes(m_source->def().textSizesAt(windowWidth));
    // The width the cards share is the same whether the scroll bar shows or
    // not: cards that widened as the bar went would grow taller, bring the
    // bar back, narrow again, and so on for ever.
    const int bar = verticalScrollBar()->isVisible() || verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff
                        ? 0
                        : style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // With the bar hidden its width is taken off here, with the bar shown the viewport is already
    // that much narrower. A view of 1000 and a bar of 15 give 984 both ways.
    const int available = viewport()->width() - 1 - bar;
    const int cardWidth = qMax(120, available / m_columns);
    if (m_source && m_source->def().stackActionsBelow > 0) {
        const QMarginsF m = m_delegate->look().margins;
        // Where the layout names a least width, it alone decides on stacking and replaces the
        // choice made above from the number of columns.
        m_delegate->setActionsStacked(cardWidth - m.left() - m.right() - 32 < m_source->def().stackActionsBelow);
    }
    int cardHeight = cardHeightFor(cardWidth, windowWidth);
    // A single column's short card gives a badge its own room under the lines.
    if (m_columns == 1 && m_source && m_source->def().badge && !m_keepRatio)
        cardHeight += 32;
    // A cover takes its own height above the title and lines.
    if (m_delegate->picture() == RecordCardLayout::Picture::Cover && !m_keepRatio)
        cardHeight = m_delegate->coverHeight() + 190;
    // The buttons along the foot take their own room, not the lines' (a
    // kept ratio holds: the lines make room below, if they must).
    if (!m_delegate->actions().isEmpty() && !m_keepRatio)
        cardHeight += 46 * m_delegate->actionRows();
    // Cards of their own heights are at least this; the others are never
    // shorter than every line of the layout needs (unless they scroll
    // inside it): one height for all cards keeps the grid uniform (and its
    // scrolling cheap).
    m_leastHeight = cardHeight;
    // A kept ratio gives way when the lines need more, except where they can scroll inside the
    // card. The badge counts if the layout has one at all, as one height serves the cards with and
    // without it.
    if (m_source && !(m_keepRatio && m_source->def().linesScroll))
        cardHeight = qMax(cardHeight, m_delegate->heightFor(cardWidth, font(), int(m_source->def().lines.size()),
                                                            bool(m_source->def().badge)));
    m_card = QSize(cardWidth, cardHeight);
    // A new width wraps texts differently and changes the cards in a row, so tops measured before
    // no longer hold. Marked before the layout below, which reads them for the scroll range.
    m_topsStale = true;
    m_delegate->setCardSize(m_card);
    setGridSize(m_card);
    doItemsLayout();
}

#include "moc_record_cards.cpp"
