/*
 * Lays a receipt out as a vertical run of blocks and paints that run onto one tall image or onto
 * A4 pages. Building a block measures its text for a device and a width, and stores the height
 * with a closure that draws the block later at the corner it is given. Measuring, paginating and
 * painting share that one list, rebuilt when device or width changes, so heights and drawing must
 * agree on fonts, widths and wrapping. While painting, two sinks hear what was drawn and what
 * overran its box. The output functions set resolution, margins and page breaks, and the PDF one
 * appends the author to the finished bytes.
 */
#include "receipt_document.h"

#include "png_writer.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QImageWriter>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>

namespace ReceiptTemplates {

// An id outside 1 to count falls back to design 1, so the result less one is a usable index into a
// table of count rows.
int valid(int templateId) { return templateId >= 1 && templateId <= count ? templateId : 1; }

// Ids start at 1 and rows at 0: id 3 reads the third row, while 0 or count + 1 reads the first
// through valid(). Raising count calls for a new row here too: with a row too few the last design
// would get default-made colours, and a row too many does not compile.
ReceiptColors colors(int templateId)
{
    // primary, secondary, title, border
    static const ReceiptColors kSets[count] = {
        {QColor(0x34, 0x98, 0xDB), QColor(0x29, 0x80, 0xB9), QColor(0x2C, 0x3E, 0x50), QColor(0xBD, 0xC3, 0xC7)},
        {QColor(0xE7, 0x4C, 0x3C), QColor(0xC0, 0x39, 0x2B), QColor(0xE7, 0x4C, 0x3C), QColor(0xE7, 0x4C, 0x3C)},
        {QColor(0x2E, 0xCC, 0x71), QColor(0x27, 0xAE, 0x60), QColor(0x2E, 0xCC, 0x71), QColor(0x2E, 0xCC, 0x71)},
        {QColor(0x9B, 0x59, 0xB6), QColor(0x8E, 0x44, 0xAD), QColor(0x9B, 0x59, 0xB6), QColor(0x9B, 0x59, 0xB6)},
        {QColor(0xF3, 0x9C, 0x12), QColor(0xE6, 0x7E, 0x22), QColor(0xF3, 0x9C, 0x12), QColor(0xF3, 0x9C, 0x12)},
        {QColor(0x1A, 0xBC, 0x9C), QColor(0x16, 0xA0, 0x85), QColor(0x1A, 0xBC, 0x9C), QColor(0x1A, 0xBC, 0x9C)},
    };
    return kSets[valid(templateId) - 1];
}

} // namespace ReceiptTemplates

namespace {

// The document's fixed inks; the design's colours come from the document.
const QColor kGrey(0x6B, 0x72, 0x80);
// Also the header rule's colour when the document gives no valid one.
const QColor kRule(0xE2, 0xE8, 0xF0);
// Fills the background of every second table row, of banded fields and of a stacked section's
// heading bar.
const QColor kBand(0xF1, 0xF5, 0xF9);
// Takes over where a field's own value colour is invalid. Table cells, note bodies and stacked
// values are drawn in plain black instead.
const QColor kInk(0x11, 0x18, 0x27);

// Two columns abreast share what this leaves: at a width of 500 each half is (500 - 20) / 2 = 240.
constexpr qreal kColumnGap = 20;
// Added above and below a field, so a row stands 5 points taller than its text. Measuring and
// drawing both have to count it.
constexpr qreal kRowPad = 2.5;
// Part of a block's own height, unlike the gaps made by space(), so it does not vanish at the end
// of a page.
constexpr qreal kBlockGap = 10;
constexpr qreal kCellPadX = 6; // a table cell's padding at each side

// A font whose size is `pt` units of the device's own coordinates, whatever
// its resolution, so that a layout in points reads the same everywhere.
QFont fontFor(QPaintDevice *device, qreal pt, bool bold = false, bool italic = false)
{
    QFont font;
    // Undoes the device's resolution: 10 units on a 144 dpi device ask for a 5 pt font, which
    // comes out 5 / 72 * 144 = 10 units high. At 72 dpi the size passes through unchanged. The
    // lower bound of 1 keeps the division valid for a device that reports no resolution.
    font.setPointSizeF(pt * 72.0 / qMax(1, device->logicalDpiY()));
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

// A wrapped text's room at width `w`: lines broken between words, and
// inside a word longer than the line (an e-mail in a narrow column), as
// the painter draws it.
// Lays `s` out wrapped at `w` as the painter draws it, telling each line
// (the text laid out, the line) to `each`.
template<typename Each>
void eachWrappedLine(const QFont &f, QPaintDevice *device, qreal w, const QString &s, Each each)
{
    // QTextLayout lays out a single paragraph and does not break at a newline, so newlines become
    // line separators first. One character replaces one, so positions in `text` are also positions
    // in `s`.
    QString text = s;
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(text, f, device);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal height = 0;
    // A line has to be given its width before its height is read or the next line is created,
    // because the width decides how much text it takes. An invalid line marks the end of the text.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(w);
        line.setPosition(QPointF(0, height));
        height += line.height();
        // The callback gets the line while the layout is still alive. A QTextLine refers into its
        // layout, so `each` must take the numbers it needs and not keep the line.
        each(text, line);
    }
    layout.endLayout();
}

// The height is the sum of the wrapped lines and the width that of the widest line's own text, not
// `w`. The cut check relies on this to notice a line that sticks out sideways.
QSizeF wrappedSize(const QFont &f, QPaintDevice *device, qreal w, const QString &s)
{
    qreal height = 0, widest = 0;
    eachWrappedLine(f, device, w, s, [&](const QString &, const QTextLine &line) {
        height += line.height();
        widest = qMax(widest, line.naturalTextWidth());
    });
    return {widest, height};
}

// A mark before its words ("📞 ", "📧 ") stays on their line: the space
// after it does not break. An address too long for the line (`width` in
// `font` on `device`) breaks at its own points, after an "@" or a ".", not
// between any two letters; one that fits is left whole (a PDF reader then
// finds it as one word).
QString markKeptWithWords(const QString &line, const QFont &font, QPaintDevice *device, qreal width)
{
    // The position counts UTF-16 units, and a telephone or envelope emoji takes two, so the space
    // after one is at 2. No space at all (-1), a leading space or one past 4 means there is no
    // mark, and the line comes back as it was.
    const qsizetype space = line.indexOf(QLatin1Char(' '));
    if (space <= 0 || space > 4)
        return line;
    // A letter or digit ahead of the space makes it a short word or a number, as in "12 High
    // Street", and not a mark.
    for (qsizetype i = 0; i < space; ++i)
        if (line.at(i).isLetterOrNumber())
            return line;
    // The hard space replaces the ordinary one in place, so `space` stays the right index for the
    // loop below.
    QString kept = line;
    kept[space] = QChar::Nbsp;
    if (QFontMetricsF(font, device).horizontalAdvance(kept) <= width)
        return kept;
    // Reached when the line is too wide even as a whole. The text is copied character by
    // character, since the inserted breaks shift the positions after them.
    QString out;
    out.reserve(line.size() + 8);
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        out += i == space ? QChar(QChar::Nbsp) : c;
        if (i > space && (c == QLatin1Char('@') || c == QLatin1Char('.')) && i + 1 < line.size() && line.at(i + 1).isLetterOrNumber())
            out += QChar(0x200B); // a break that draws nothing
    }
    return out;
}

} // namespace

// Holds the document, the sinks and the blocks made from them. build() calls the section methods
// in page order and each appends its blocks. Many of the closures keep `this`, so the object has
// to stay at one address for as long as its blocks live; the painter holds it through a
// unique_ptr.
struct ReceiptPainter::Layout
{
    // build() does not notice a change of document: with the same device and width it would keep
    // the old blocks. Set it before the first build.
    ReceiptDocument doc;
    // Read while painting and not stored in the blocks, so setting a sink needs no rebuild. An
    // empty one is skipped.
    TextSink sink;
    // Hears of a text that needs more room than its box, with the text, the box and the room
    // needed.
    CutSink cut;

    // One unbreakable piece of the body, drawn at its top-left corner.
    struct Block
    {
        // How far the next block moves down. It includes the gaps drawn inside the block, so
        // `draw` should use no more than this.
        qreal height = 0;
        // Runs after the method that made it has returned, so these closures copy the fonts,
        // strings and sizes they were measured with instead of referring to locals.
        std::function<void(QPainter &, QPointF, qreal width)> draw;
        bool blank = false; // a gap: it never starts a page of its own
    };
    // Top to bottom in reading order. Page starts are indexes into this list, so they hold only
    // until the next rebuild.
    QList<Block> blocks;
    // Not owned, and compared by address alone. Closures measure with it again while drawing, so
    // it must still exist when the blocks are painted.
    QPaintDevice *device = nullptr;
    // The width the blocks were measured at. The starting value of -1 matches no real width, so
    // the first build() does its work.
    qreal width = -1;
    // How many blocks at the front make up the header and its rule: 2 after a build, 0 before one.
    int headerBlocks = 0;

    // `said`: what the text sink hears, when it differs from what is drawn.
    void text(QPainter &p, const QRectF &r, int flags, const QString &s, const QString &said = {}) const
    {
        // Empty text returns before the sinks, so a blank field is neither reported as drawn nor
        // checked for room.
        if (s.isEmpty())
            return;
        // Wrapped text goes through a QTextOption because the plain flag breaks between words
        // alone, while wrappedSize() also breaks inside a long word; the two have to agree. Just
        // the horizontal alignment is carried over, so wrapped text starts at the top of its box
        // whatever vertical flag came with it.
        const bool wrapped = flags & Qt::TextWordWrap;
        if (wrapped) {
            QTextOption option(Qt::Alignment(flags & Qt::AlignHorizontal_Mask));
            option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            p.drawText(r, s, option);
        } else {
            p.drawText(r, flags, s);
        }
        // The text drawn may carry hard spaces or zero-width breaks put in for the layout; `said`
        // then gives the sink the plain wording.
        if (sink)
            sink(said.isEmpty() ? s : said);
        // Checking lays the text out a second time, so it is done only when someone listens. It
        // measures with the painter's current font, which is why callers set the font before they
        // call text().
        if (cut) {
            // Half a point of slack: the box edges are fractions of a point too.
            const QRectF needed = wrapped ? QRectF(r.topLeft(), wrappedSize(p.font(), p.device(), r.width(), s))
                                          : QFontMetricsF(p.font(), p.device()).boundingRect(r, flags, s);
            // With the half point of slack, text needing 100.4 in a box of 100 passes, while 100.6
            // is reported.
            if (!r.adjusted(-0.5, -0.5, 0.5, 0.5).contains(needed))
                cut({s, r, needed});
        }
    }

    void build(QPaintDevice *on, qreal w)
    {
        // Lets measuring, paginating and painting each call build() at little cost: the layout is
        // done once per device and width. The fuzzy comparison ignores rounding differences
        // between two computations of the same width.
        if (on == device && qFuzzyCompare(w, width))
            return;
        // Both are set before any block is made, because the measuring helpers read `device` and
        // the header's closure reads `width`.
        device = on;
        width = w;
        // The old closures hold fonts sized for the former device, so none of them may stay.
        blocks.clear();
        header(w);
        // When the document gives the room around the header rule, the pair is the space above and
        // the space below. Otherwise the defaults of rule() apply.
        if (doc.headerRuleRoom)
            rule(doc.headerRuleWidth, doc.headerRule.isValid() ? doc.headerRule : kRule, doc.headerRuleRoom->first,
                 doc.headerRuleRoom->second);
        else
            rule(doc.headerRuleWidth, doc.headerRule.isValid() ? doc.headerRule : kRule);
        // Taken right after the header and its rule, so these two can repeat on later pages while
        // the title below and the caption appear once.
        headerBlocks = int(blocks.size());
        titleBelow(w);
        caption(w);
        for (int i = 0; i < doc.sections.size(); ++i) {
            if (doc.sections[i].stacked) {
                stackedSection(doc.sections[i], w);
                continue;
            }
            // The test is on position, not on the neighbour's kind: the first section gets no
            // rule, and a plain section after a stacked one does.
            if (i > 0)
                rule(0.6, kRule);
            section(doc.sections[i], w);
        }
        party(w);
        table(w);
        totals(w);
        notes(w);
        words(w);
        runOnNotes(w);
        // These go straight to section(): no rule parts them, and their `stacked` flag is not
        // looked at.
        for (const ReceiptSection &s : std::as_const(doc.closing))
            section(s, w);
        inlineFields(w);
        thanks(w);
        signatures();
    }

    // The height of one line, used for boxes that do not wrap and as the least height of rows
    // whose value may be empty.
    qreal lineHeight(const QFont &f) const { return QFontMetricsF(f, device).height(); }

    qreal wrappedHeight(const QFont &f, qreal w, const QString &s) const
    {
        // Empty text takes no room, so an optional part simply drops out of a sum. Where a row
        // must keep one line regardless, callers take the larger of this and lineHeight().
        if (s.isEmpty())
            return 0;
        return wrappedSize(f, device, w, s).height();
    }

    // A value's lines as wrapped at `w`, each with its height: a long value
    // can then run on to the next page between two of its lines.
    QList<QPair<QString, qreal>> wrappedLines(const QFont &f, qreal w, const QString &s) const
    {
        QList<QPair<QString, qreal>> lines;
        eachWrappedLine(f, device, w, s, [&](const QString &text, const QTextLine &line) {
            QString piece = text.mid(line.textStart(), line.textLength());
            // A wrapped line includes the blank or separator it broke at. That tail is cut off
            // because the piece is later drawn as a line of its own.
            while (!piece.isEmpty() && (piece.back() == QChar::LineSeparator || piece.back().isSpace()))
                piece.chop(1);
            // The height is stored even when the piece ends up empty, so a blank line inside a
            // value keeps its room.
            lines.append({piece, line.height()});
        });
        return lines;
    }

    // Makes one unbreakable block: logo, name and lines on the left, title, number, date and badge
    // on the right. The heights are summed first, and the closure repeats the same steps when it
    // draws, so a change to one half needs the same change in the other.
    void header(qreal w)
    {
        QPaintDevice *d = device;
        const QFont nameFont = fontFor(d, doc.nameSize, true);
        const QFont lineFont = fontFor(d, doc.headerLineSize);
        const QFont titleFont = fontFor(d, doc.titleSize, true);
        const QFont dateFont = fontFor(d, doc.dateSize);
        const QFont numberFont = fontFor(d, 11);
        const QFont badgeFont = fontFor(d, 10, true);
        const QFontMetricsF titleMetrics(titleFont, d);
        const QFontMetricsF badgeMetrics(badgeFont, d);
        const bool titleRight = !doc.titleBelow;
        // Zero when there is no number or the title stands below; the drawing uses that zero as
        // its sign to skip the number.
        const qreal numberHeight = titleRight && !doc.number.isEmpty() ? lineHeight(numberFont) : 0;
        // As wide as the longest of the three one-line texts plus 4, since none of them wraps.
        // With the title on lines of its own the right column takes no width at all.
        const qreal rightWidth = titleRight ? std::max({titleMetrics.horizontalAdvance(doc.title),
                                                        QFontMetricsF(dateFont, d).horizontalAdvance(doc.dateText),
                                                        QFontMetricsF(numberFont, d).horizontalAdvance(doc.number)})
                                                  + 4
                                            : 0;
        const bool ringed = doc.logoRing.has_value();
        const bool hasLogo = !doc.logo.isNull();
        const qreal logo = doc.logoSize;
        // A ring holds its place even before there is a logo. With neither ring nor logo the size
        // is 0 and the name starts at the left edge.
        const qreal logoSize = ringed ? doc.logoRing->diameter : hasLogo ? logo : 0;
        const qreal nameX = logoSize > 0 ? logoSize + 12 : 0;
        // What remains beside the logo and the right column: at a width of 500, with a logo of 60
        // and a right column of 120, the name starts at 72 and gets 500 - 72 - 120 - 12 = 296. It
        // is held to at least 40 when little remains.
        const qreal nameWidth = qMax<qreal>(40, w - nameX - rightWidth - 12);

        // A line of parts split by tabs stands abreast, each part in an equal share of the width.
        const auto lineHeightOf = [this, lineFont, nameWidth](const QString &line) {
            // split() gives one part even for an empty line, so the division holds. Two parts in
            // 296 get 148 each, and the tallest part sets the height of the line.
            const QStringList parts = line.split(QLatin1Char('\t'));
            const qreal share = nameWidth / parts.size();
            qreal h = 0;
            for (const QString &part : parts)
                h = qMax(h, wrappedHeight(lineFont, share, markKeptWithWords(part, lineFont, device, share)));
            return h;
        };
        // The name and then each line with 1 point after it, as the closure advances `y`.
        qreal left = wrappedHeight(nameFont, nameWidth, doc.businessName);
        for (const QString &line : doc.headerLines)
            left += lineHeightOf(line) + 1;
        qreal right = titleRight ? lineHeight(titleFont) + numberHeight + lineHeight(dateFont) + 4 : 0;
        // Ten is the badge's 8 of inner height beyond its text, plus 1 above and 1 below.
        if (doc.status)
            right += badgeMetrics.height() + 10;
        const qreal height = std::max({logoSize, left, right});

        // The closure's own width parameter has no name, so `width` inside it is the member, which
        // build() set to the width measured here.
        blocks.append({height, [=, this](QPainter &p, QPointF at, qreal) {
                           if (ringed) {
                               logoInRing(p, QRectF(at, QSizeF(logoSize, logoSize)));
                           } else if (hasLogo) {
                               // Scaled to fit a square and centred in it: a logo of 200 by 100
                               // with a size of 60 becomes 60 by 30, starting 15 below the top.
                               const QSizeF fitted = QSizeF(doc.logo.size()).scaled(logo, logo, Qt::KeepAspectRatio);
                               const QRectF box(at.x() + (logo - fitted.width()) / 2, at.y() + (logo - fitted.height()) / 2,
                                                fitted.width(), fitted.height());
                               p.drawImage(box, doc.logo);
                           }
                           qreal y = at.y();
                           p.setFont(nameFont);
                           p.setPen(doc.colors.title);
                           const qreal nameHeight = wrappedHeight(nameFont, nameWidth, doc.businessName);
                           text(p, QRectF(at.x() + nameX, y, nameWidth, nameHeight), Qt::TextWordWrap, doc.businessName);
                           y += nameHeight;
                           p.setFont(lineFont);
                           p.setPen(kGrey);
                           for (const QString &line : doc.headerLines) {
                               // The same helper as in the measuring above, so that the last line
                               // ends where `left` said it would.
                               const qreal h = lineHeightOf(line);
                               const QStringList parts = line.split(QLatin1Char('\t'));
                               const qreal share = nameWidth / parts.size();
                               // The parts are drawn with their hard spaces and zero-width breaks,
                               // and the sink is given parts[i] as the document has it.
                               for (int i = 0; i < parts.size(); ++i)
                                   text(p, QRectF(at.x() + nameX + i * share, y, share, h), Qt::TextWordWrap,
                                        markKeptWithWords(parts[i], lineFont, p.device(), share), parts[i]);
                               y += h + 1;
                           }
                           const qreal rx = at.x() + width - rightWidth;
                           // The right column keeps a height of its own, starting level with the
                           // name. The badge goes under whatever was drawn there, or at the very
                           // top when the title stands below.
                           qreal ry = at.y();
                           if (titleRight) {
                               p.setFont(titleFont);
                               p.setPen(doc.titleInk.isValid() ? doc.titleInk : doc.colors.primary);
                               text(p, QRectF(rx, ry, rightWidth, lineHeight(titleFont)), Qt::AlignRight, doc.title);
                               ry += lineHeight(titleFont);
                               p.setPen(kGrey);
                               if (numberHeight > 0) {
                                   p.setFont(numberFont);
                                   text(p, QRectF(rx, ry, rightWidth, numberHeight), Qt::AlignRight, doc.number);
                                   ry += numberHeight;
                               }
                               p.setFont(dateFont);
                               text(p, QRectF(rx, ry, rightWidth, lineHeight(dateFont)), Qt::AlignRight, doc.dateText);
                               ry += lineHeight(dateFont) + 4;
                           }
                           if (doc.status) {
                               const qreal bw = badgeMetrics.horizontalAdvance(doc.status->word) + 16;
                               // Kept 1 unit in from the right edge, so the outer half of the 1.2
                               // outline stays within the width.
                               const QRectF badge(at.x() + width - bw - 1, ry + 1, bw, badgeMetrics.height() + 8);
                               p.setPen(QPen(doc.status->color, 1.2));
                               p.setBrush(Qt::NoBrush);
                               p.drawRoundedRect(badge, 4, 4);
                               p.setFont(badgeFont);
                               text(p, badge, Qt::AlignCenter, doc.status->word);
                           }
                       }});
    }

    // The title and the date on lines of their own.
    void titleBelow(qreal w)
    {
        // Without an alignment here the header has already drawn the title and the date at its
        // right.
        if (!doc.titleBelow)
            return;
        const Qt::Alignment align = *doc.titleBelow;
        const QFont titleFont = fontFor(device, doc.titleSize, true);
        const QFont dateFont = fontFor(device, 10);
        const qreal th = wrappedHeight(titleFont, w, doc.title);
        // Includes the 2 points between title and date, so the date's line ends exactly where the
        // block's closing gap begins. An empty date takes nothing.
        const qreal dh = doc.dateText.isEmpty() ? 0 : lineHeight(dateFont) + 2;
        blocks.append({th + dh + kBlockGap, [=, this](QPainter &p, QPointF at, qreal width) {
                           p.setFont(titleFont);
                           p.setPen(doc.titleInk.isValid() ? doc.titleInk : doc.colors.primary);
                           text(p, QRectF(at.x(), at.y(), width, th), int(align) | Qt::TextWordWrap, doc.title);
                           p.setFont(dateFont);
                           p.setPen(kGrey);
                           text(p, QRectF(at.x(), at.y() + th + 2, width, dh), int(align), doc.dateText);
                       }});
    }

    // One field a line: the label on two fifths, the value on the rest.
    void rowsSection(const ReceiptSection &s, qreal w)
    {
        // Bold from fontFor(), then lowered to medium when the section asks for it.
        QFont labelFont = fontFor(device, s.rowsSize, true);
        if (s.labelMedium)
            labelFont.setWeight(QFont::Medium);
        // Both lists run at full width, the left one first and the right one after it.
        for (const QList<ReceiptField> &side : {s.left, s.right}) {
            for (const ReceiptField &f : side) {
                if (f.boxed) {
                    const QFont boxFont = fontFor(device, 11, true);
                    const QFont valueFont = fontFor(device, 12, true);
                    // Sixteen leaves 8 above and 8 below the taller of the two texts. Neither text
                    // wraps here.
                    const qreal h = qMax(lineHeight(boxFont), lineHeight(valueFont)) + 16;
                    blocks.append({h + 8, [=, this](QPainter &p, QPointF at, qreal width) {
                                       // The frame keeps 4 clear above and below, which is the 8
                                       // added to the block. The half units set the middle of the
                                       // 1-unit outline so that its outer edge runs at 4 and at h
                                       // + 4.
                                       const QRectF box(at.x() + 0.5, at.y() + 4.5, width - 1, h - 1);
                                       p.setPen(QPen(doc.colors.primary, 1));
                                       p.setBrush(Qt::NoBrush);
                                       p.drawRoundedRect(box, 4, 4);
                                       const QRectF inner = box.adjusted(8, 0, -8, 0);
                                       p.setFont(boxFont);
                                       p.setPen(kInk);
                                       text(p, inner, Qt::AlignLeft | Qt::AlignVCenter, f.label + s.labelSuffix);
                                       p.setFont(valueFont);
                                       p.setPen(doc.colors.primary);
                                       text(p, inner, Qt::AlignRight | Qt::AlignVCenter, f.value);
                                   }});
                    continue;
                }
                const QFont valueFont = fontFor(device, f.emphasised ? s.rowsSize + 1 : s.rowsSize, f.emphasised);
                // A field marked bareLabel is shown without the section's suffix.
                const QString label = f.bareLabel ? f.label : f.label + s.labelSuffix;
                // At a width of 500 the label column is 200 and the value gets 300; the label
                // wraps at 194 to keep clear of the value.
                const qreal labelWidth = w * 2 / 5;
                const qreal valueWidth = w - labelWidth;
                // The value's line height is the least here, so a field with an empty value still
                // takes a full row.
                const qreal h = qMax(wrappedHeight(labelFont, labelWidth - 6, label),
                                     qMax(lineHeight(valueFont), wrappedHeight(valueFont, valueWidth, f.value)))
                                + 2 * kRowPad;
                blocks.append({h, [=, this](QPainter &p, QPointF at, qreal) {
                                   p.setFont(labelFont);
                                   p.setPen(kGrey);
                                   text(p, QRectF(at.x(), at.y() + kRowPad, labelWidth - 6, h - 2 * kRowPad), Qt::TextWordWrap, label);
                                   p.setFont(valueFont);
                                   p.setPen(f.valueColor.isValid() ? f.valueColor : kInk);
                                   text(p, QRectF(at.x() + labelWidth, at.y() + kRowPad, valueWidth, h - 2 * kRowPad),
                                        Qt::TextWordWrap, f.value);
                               }});
            }
        }
    }

    void logoInRing(QPainter &p, const QRectF &box) const
    {
        // Read without a test: the header calls this only when the document has a ring.
        const ReceiptLogoRing &ring = *doc.logoRing;
        p.save();
        QPainterPath circle;
        circle.addEllipse(box);
        // The disc colour shows only while there is no logo. Behind a logo the circle is white,
        // which is what its transparent parts let through.
        p.fillPath(circle, doc.logo.isNull() && ring.disc.isValid() ? ring.disc : QColor(Qt::white));
        const QColor ink = ring.color.isValid() ? ring.color : doc.colors.primary;
        if (!doc.logo.isNull()) {
            // Cropped to cover the circle, as a profile picture is.
            const QSizeF cover = QSizeF(doc.logo.size()).scaled(box.size(), Qt::KeepAspectRatioByExpanding);
            p.setClipPath(circle);
            // The logo is enlarged until it covers the box: 200 by 100 in a box of 60 becomes 120
            // by 60, and the clip hides 30 at either side.
            p.drawImage(QRectF(box.center() - QPointF(cover.width(), cover.height()) / 2, cover), doc.logo);
            p.setClipping(false);
        } else if (ring.loading) {
            // A negative share stands for progress that is not known and is drawn as a fixed
            // quarter turn. Other values are held between 0 and 1.
            const qreal share = *ring.loading < 0 ? 0.25 : qBound<qreal>(0, *ring.loading, 1);
            const qreal side = qMin(box.width(), box.height()) * 0.4;
            const QRectF arc(box.center() - QPointF(side, side) / 2, QSizeF(side, side));
            p.setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            // Qt counts arcs in sixteenths of a degree, counter-clockwise from three o'clock. This
            // one starts at twelve and the minus sign turns it clockwise: a share of 0.25 spans
            // -1440.
            p.drawArc(arc, 90 * 16, -int(share * 360 * 16));
        } else if (!ring.fallback.isNull()) {
            const QSizeF icon = QSizeF(ring.fallback.size()).scaled(ring.fallbackSize, ring.fallbackSize, Qt::KeepAspectRatio);
            p.drawImage(QRectF(box.center() - QPointF(icon.width(), icon.height()) / 2, icon), ring.fallback);
        }
        p.setPen(QPen(ink, ring.ring));
        p.setBrush(Qt::NoBrush);
        // A pen is centred on its path, so the path moves in by half the pen: a ring of 2 in a box
        // of 60 follows a circle 58 wide and its outer edge touches the box. It is drawn last and
        // covers the rim of the picture.
        const qreal half = ring.ring / 2;
        p.drawEllipse(box.adjusted(half, half, -half, -half));
        p.restore();
    }

    // By default 7 points stand above and below, so a rule of 0.6 makes a block of 14.6. It is a
    // filled rectangle, which lies exactly between the two gaps, where a pen line would spread to
    // both sides of its path.
    void rule(qreal thickness, const QColor &color, qreal above = kBlockGap / 2 + 2, qreal below = kBlockGap / 2 + 2)
    {
        blocks.append({above + thickness + below, [=](QPainter &p, QPointF at, qreal w) {
                           p.fillRect(QRectF(at.x(), at.y() + above, w, thickness), color);
                       }});
    }

    // Wrapped and centred at the full width; its block closes with its own gap, so the next part
    // adds nothing to stand clear of it.
    void caption(qreal w)
    {
        if (doc.caption.isEmpty())
            return;
        const QFont f = fontFor(device, doc.captionSize, true);
        const qreal h = wrappedHeight(f, w, doc.caption);
        blocks.append({h + kBlockGap, [=, this](QPainter &p, QPointF at, qreal width) {
                           p.setFont(f);
                           p.setPen(doc.colors.primary);
                           text(p, QRectF(at.x(), at.y(), width, h), Qt::AlignHCenter | Qt::TextWordWrap, doc.caption);
                       }});
    }

    // A field's value beside its label when it fits there, else wrapped on
    // the lines under it (never cut).
    struct FieldFonts
    {
        QFont label, value;
    };
    // Worked out from the field at each call, so measuring and drawing arrive at the same pair.
    // Emphasis makes the value bold and 2 points larger and leaves the label as it is.
    FieldFonts fieldFonts(const ReceiptField &f) const
    {
        return {fontFor(device, doc.fieldSize), fontFor(device, doc.fieldSize + (f.emphasised ? 2 : 0), f.emphasised)};
    }
    // The label on one line plus 8 points, the least distance to a value beside it.
    qreal fieldLabelWidth(const ReceiptField &f) const
    {
        return QFontMetricsF(fieldFonts(f).label, device).horizontalAdvance(f.label) + 8;
    }
    // The one test behind both fieldHeight() and field(). If they decided differently, a wrapped
    // value would be drawn in the room of a single line. With 200 inside and a label of 60, the
    // value may take up to 200 - 68 = 132.
    bool fieldValueBeside(const ReceiptField &f, qreal innerWidth) const
    {
        return QFontMetricsF(fieldFonts(f).value, device).horizontalAdvance(f.value) <= innerWidth - fieldLabelWidth(f);
    }
    // `width` has to be that of the rectangle later given to field(). A band takes 8 off it, the 4
    // that field() moves in at each side.
    qreal fieldHeight(const ReceiptField &f, qreal width) const
    {
        const FieldFonts fonts = fieldFonts(f);
        const qreal inner = width - (f.band ? 8 : 0);
        if (fieldValueBeside(f, inner))
            return qMax(lineHeight(fonts.label), lineHeight(fonts.value)) + 2 * kRowPad;
        // The value does not fit beside the label: one line for the label, then the value wrapped
        // over the whole inner width.
        return lineHeight(fonts.label) + wrappedHeight(fonts.value, inner, f.value) + 2 * kRowPad;
    }

    // Draws a field into `r`, whose height should come from fieldHeight() for the same field and
    // width. The band fills all of `r`, so two fields given equal heights get equal bands.
    void field(QPainter &p, const ReceiptField &f, const QRectF &r) const
    {
        if (f.band)
            p.fillRect(r, kBand);
        const FieldFonts fonts = fieldFonts(f);
        const QRectF inner = r.adjusted(f.band ? 4 : 0, kRowPad, f.band ? -4 : 0, -kRowPad);
        const bool beside = fieldValueBeside(f, inner.width());
        p.setFont(fonts.label);
        p.setPen(kGrey);
        const qreal labelHeight = lineHeight(fonts.label);
        // Beside a value the label is centred over the full row, since an emphasised value has the
        // taller font. Above a value it is kept to the first line.
        text(p, beside ? inner : QRectF(inner.topLeft(), QSizeF(inner.width(), labelHeight)), Qt::AlignLeft | Qt::AlignVCenter,
             f.label);
        p.setFont(fonts.value);
        p.setPen(f.valueColor.isValid() ? f.valueColor : kInk);
        if (beside) {
            // The box reaches from the end of the label's column to the right edge, with 10 as its
            // least width.
            const qreal valueWidth = qMax<qreal>(10, inner.width() - fieldLabelWidth(f));
            text(p, QRectF(inner.right() - valueWidth, inner.top(), valueWidth, inner.height()),
                 Qt::AlignRight | Qt::AlignVCenter, f.value);
        } else {
            // Starts one label line further down, which is the room fieldHeight() added in this
            // case.
            text(p, inner.adjusted(0, labelHeight, 0, 0), Qt::AlignRight | Qt::TextWordWrap, f.value);
        }
    }

    // Each label in its column, the value after it: one field a line, or
    // the two sides abreast.
    void labelledSection(const ReceiptSection &s, qreal w)
    {
        // Bold unless the section asks for medium, which is then set by weight.
        QFont labelFont = fontFor(device, s.labelSize, !s.labelMedium);
        if (s.labelMedium)
            labelFont.setWeight(QFont::Medium);
        const QFont valueFont = fontFor(device, s.valueSize);
        const bool single = s.rows;
        const qreal column = single ? w : (w - kColumnGap) / 2;
        // What the label column leaves of a side: a column of 240 with labels at 90 gives the
        // value 150. It does not go below 10.
        const qreal valueWidth = qMax<qreal>(10, column - s.labelColumn);
        // A missing field counts as 0, so its neighbour alone sets the height of the pair. The
        // label wraps 4 short of its column to stay clear of the value, and an empty value still
        // counts as one line.
        const auto heightOf = [&](const std::optional<ReceiptField> &f) -> qreal {
            if (!f)
                return 0;
            return qMax(wrappedHeight(labelFont, s.labelColumn - 4, f->label + s.labelSuffix),
                        qMax(lineHeight(valueFont), wrappedHeight(valueFont, valueWidth, f->value)));
        };
        QList<QPair<std::optional<ReceiptField>, std::optional<ReceiptField>>> lines;
        if (single) {
            // One field a line: the right list follows the left, and the second place of each pair
            // stays empty.
            for (const QList<ReceiptField> &side : {s.left, s.right})
                for (const ReceiptField &f : side)
                    lines.append({f, std::nullopt});
        } else {
            // Lists of unequal length are paired as far as they go: three fields at the left and
            // one at the right give one full pair and two with an empty right side.
            for (int i = 0; i < qMax(s.left.size(), s.right.size()); ++i)
                lines.append({i < s.left.size() ? std::optional(s.left[i]) : std::nullopt,
                              i < s.right.size() ? std::optional(s.right[i]) : std::nullopt});
        }
        for (const auto &[l, r] : std::as_const(lines)) {
            const qreal h = qMax(heightOf(l), heightOf(r));
            // The padding is added once above and once below, and the closure starts its text one
            // rowPad down.
            blocks.append({h + 2 * s.rowPad, [=, this](QPainter &p, QPointF at, qreal) {
                               const auto draw = [&](const ReceiptField &f, qreal x) {
                                   p.setFont(labelFont);
                                   p.setPen(kGrey);
                                   text(p, QRectF(x, at.y() + s.rowPad, s.labelColumn - 4, h), Qt::TextWordWrap,
                                        f.label + s.labelSuffix);
                                   p.setFont(valueFont);
                                   p.setPen(f.valueColor.isValid() ? f.valueColor : kInk);
                                   text(p, QRectF(x + s.labelColumn, at.y() + s.rowPad, valueWidth, h), Qt::TextWordWrap, f.value);
                               };
                               if (l)
                                   draw(*l, at.x());
                               if (r)
                                   draw(*r, at.x() + column + kColumnGap);
                           }});
        }
        // Made with space(), so it disappears where the page ends instead of opening the next one.
        if (s.spaceAfter > 0)
            space(s.spaceAfter);
    }

    // Picks the layout: a label column comes first, then one field a line, then two columns of
    // plain fields. The first two draw no heading. Stacked sections are picked out earlier, in
    // build().
    void section(const ReceiptSection &s, qreal w)
    {
        if (s.labelColumn > 0) {
            labelledSection(s, w);
            return;
        }
        if (s.rows) {
            rowsSection(s, w);
            return;
        }
        const QFont headingFont = fontFor(device, 9, true);
        if (!s.heading.isEmpty()) {
            const qreal h = lineHeight(headingFont) + 4;
            blocks.append({h, [=, this](QPainter &p, QPointF at, qreal width) {
                               p.setFont(headingFont);
                               p.setPen(kGrey);
                               text(p, QRectF(at.x(), at.y(), width, h), Qt::AlignLeft | Qt::AlignTop, s.heading);
                           }});
        }
        const qreal column = (w - kColumnGap) / 2;
        // The longer list sets the number of rows, and the shorter one leaves its side blank at
        // the end.
        const int rows = int(qMax(s.left.size(), s.right.size()));
        for (int i = 0; i < rows; ++i) {
            const std::optional<ReceiptField> l = i < s.left.size() ? std::optional(s.left[i]) : std::nullopt;
            const std::optional<ReceiptField> r = i < s.right.size() ? std::optional(s.right[i]) : std::nullopt;
            // Both fields are drawn at the height of the taller one, so bands standing abreast end
            // on the same line.
            const qreal h = qMax(l ? fieldHeight(*l, column) : 0, r ? fieldHeight(*r, column) : 0);
            blocks.append({h, [=, this](QPainter &p, QPointF at, qreal) {
                               if (l)
                                   field(p, *l, QRectF(at.x(), at.y(), column, h));
                               if (r)
                                   field(p, *r, QRectF(at.x() + column + kColumnGap, at.y(), column, h));
                           }});
        }
    }

    // A bar with the heading, then cells of a label over its wrapped value.
    void stackedSection(const ReceiptSection &s, qreal w)
    {
        const QFont headingFont = fontFor(device, 9.5, true);
        const QFont labelFont = fontFor(device, 8.5);
        const QFont valueFont = fontFor(device, 10.5);
        // Five points above and below the heading's line; the 8 added to the block part the bar
        // from the first cells.
        const qreal bar = lineHeight(headingFont) + 10;
        const QString heading = s.heading.toUpper();
        blocks.append({bar + 8, [=, this](QPainter &p, QPointF at, qreal width) {
                           p.fillRect(QRectF(at.x(), at.y(), width, bar), kBand);
                           p.setFont(headingFont);
                           p.setPen(doc.colors.primary);
                           text(p, QRectF(at.x() + 8, at.y(), width - 16, bar), Qt::AlignLeft | Qt::AlignVCenter, heading);
                       }});
        // Eight points are kept free at each side, in line with the heading's text. At a width of
        // 500 that leaves 484, and halves of (484 - 20) / 2 = 232.
        const qreal inner = w - 16;
        const qreal half = (inner - kColumnGap) / 2;
        // A label line, 1.5 points, then the value, which keeps at least one line when it is
        // empty.
        const auto cellHeight = [&](const ReceiptField &f, qreal cw) {
            return lineHeight(labelFont) + 1.5 + qMax(lineHeight(valueFont), wrappedHeight(valueFont, cw, f.value));
        };
        // Cells come from the left list alone; this layout does not read the right one.
        int i = 0;
        while (i < s.left.size()) {
            QList<ReceiptField> line{s.left[i]};
            // Two neighbours share a line only when neither is full width. The fields narrow,
            // wide, narrow, narrow therefore make three lines: the first narrow one alone in the
            // left half, the wide one, then the last two abreast.
            if (!s.left[i].fullWidth && i + 1 < s.left.size() && !s.left[i + 1].fullWidth)
                line.append(s.left[i + 1]);
            // Moves past the one or two fields just taken, so the loop always comes to an end.
            i += int(line.size());
            const qreal cw = line.first().fullWidth ? inner : half;
            if (line.size() == 1 && line.first().fullWidth) {
                // A whole-width value goes a line a block, the label with its
                // first: one taller than a page runs on over the next.
                const ReceiptField f = line.first();
                const auto lines = wrappedLines(valueFont, cw, f.value);
                const qreal labelHeight = lineHeight(labelFont) + 1.5;
                // Runs at least once, so the label is drawn even when the value gives no lines.
                for (int k = 0; k < qMax<qsizetype>(1, lines.size()); ++k) {
                    const QString piece = k < lines.size() ? lines[k].first : QString();
                    // The first line, beside which the label is counted, is at least a full line
                    // of the value font high. Later ones keep the height they were laid out with.
                    const qreal lh = k < lines.size() ? qMax(lines[k].second, k ? 0.0 : lineHeight(valueFont)) : lineHeight(valueFont);
                    const qreal top = k == 0 ? labelHeight : 0;
                    // Only the last line carries the 8 points that close the cell; the others
                    // follow each other without a gap, as in one wrapped text.
                    const qreal tail = k + 1 >= lines.size() ? 8 : 0;
                    blocks.append({top + lh + tail, [=, this](QPainter &p, QPointF at, qreal) {
                                       const qreal x = at.x() + 8;
                                       if (k == 0) {
                                           p.setFont(labelFont);
                                           p.setPen(kGrey);
                                           text(p, QRectF(x, at.y(), cw, lineHeight(labelFont)), Qt::AlignLeft, f.label);
                                       }
                                       p.setFont(valueFont);
                                       p.setPen(Qt::black);
                                       // The piece is already a single wrapped line, so it is
                                       // drawn without wrapping. The text sink hears a long value
                                       // line by line.
                                       text(p, QRectF(x, at.y() + top, cw, lh), Qt::AlignLeft | Qt::AlignTop, piece);
                                   }});
                }
                continue;
            }
            qreal h = 0;
            // The taller cell sets the height of the line, and both values are drawn in boxes of
            // that height.
            for (const ReceiptField &f : line)
                h = qMax(h, cellHeight(f, cw));
            blocks.append({h + 8, [=, this](QPainter &p, QPointF at, qreal) {
                               for (int c = 0; c < line.size(); ++c) {
                                   // With halves of 232 the first cell starts at 8 and the second
                                   // at 8 + 232 + 20 = 260.
                                   const qreal x = at.x() + 8 + c * (half + kColumnGap);
                                   p.setFont(labelFont);
                                   p.setPen(kGrey);
                                   text(p, QRectF(x, at.y(), cw, lineHeight(labelFont)), Qt::AlignLeft, line[c].label);
                                   p.setFont(valueFont);
                                   p.setPen(Qt::black);
                                   const qreal top = at.y() + lineHeight(labelFont) + 1.5;
                                   text(p, QRectF(x, top, cw, h - lineHeight(labelFont) - 1.5), Qt::TextWordWrap, line[c].value);
                               }
                           }});
        }
        space(4);
    }

    void party(qreal w)
    {
        if (!doc.party)
            return;
        const ReceiptParty pt = *doc.party;
        const QFont headingFont = fontFor(device, 9, true);
        const QFont nameFont = fontFor(device, 12, true);
        const QFont lineFont = fontFor(device, 9);
        // Three fifths for the name and lines, the rest for the fields: at a width of 500 these
        // are 288 and 192.
        const qreal left = (w - kColumnGap) * 3 / 5;
        const qreal right = w - kColumnGap - left;
        // The closure adds up the same parts in the same order, so a new line in the drawing has
        // to be counted here as well.
        qreal lh = lineHeight(headingFont) + 4 + wrappedHeight(nameFont, left, pt.name);
        for (const QString &line : pt.lines)
            lh += wrappedHeight(lineFont, left, line);
        qreal rh = 0;
        for (const ReceiptField &f : pt.fields)
            rh += fieldHeight(f, right);
        // One block for both columns, so a page break cannot part the name from its lines or from
        // the fields.
        blocks.append({qMax(lh, rh), [=, this](QPainter &p, QPointF at, qreal) {
                           qreal y = at.y();
                           p.setFont(headingFont);
                           p.setPen(kGrey);
                           text(p, QRectF(at.x(), y, left, lineHeight(headingFont)), Qt::AlignLeft, pt.heading);
                           y += lineHeight(headingFont) + 4;
                           p.setFont(nameFont);
                           p.setPen(kInk);
                           const qreal nh = wrappedHeight(nameFont, left, pt.name);
                           text(p, QRectF(at.x(), y, left, nh), Qt::TextWordWrap, pt.name);
                           y += nh;
                           p.setFont(lineFont);
                           p.setPen(kGrey);
                           for (const QString &line : pt.lines) {
                               const qreal h = wrappedHeight(lineFont, left, line);
                               text(p, QRectF(at.x(), y, left, h), Qt::TextWordWrap, line);
                               y += h;
                           }
                           // The right column starts level with the heading and moves down by the
                           // heights that `rh` was summed from.
                           qreal ry = at.y();
                           for (const ReceiptField &f : pt.fields) {
                               const qreal h = fieldHeight(f, right);
                               field(p, f, QRectF(at.x() + left + kColumnGap, ry, right, h));
                               ry += h;
                           }
                       }});
        space(16);
    }

    // Marked blank so that paginate() can drop it at the foot of a page. The gaps built into other
    // blocks have no such treatment.
    void space(qreal h)
    {
        blocks.append({h, [](QPainter &, QPointF, qreal) {}, true});
    }

    // Column widths: the fixed ones as given, the rest shared by the others.
    QList<qreal> columnWidths(const ReceiptTable &t, qreal w) const
    {
        qreal fixed = 0;
        qreal weights = 0;
        for (const ReceiptTableColumn &c : t.columns) {
            // A width of zero or less means the column has none set; it then takes its part by
            // weight.
            fixed += qMax<qreal>(0, c.width);
            weights += c.width <= 0 ? c.weight : 0;
        }
        QList<qreal> widths;
        // At a width of 500 with one column set to 60, weights of 3 and 1 share 440 as 330 and
        // 110. A weighted column gets at least 20, and the small lower bound on the weights avoids
        // a division by zero when they add up to nothing.
        for (const ReceiptTableColumn &c : t.columns)
            widths.append(c.width > 0 ? c.width : qMax<qreal>(20, (w - fixed) * c.weight / qMax<qreal>(0.01, weights)));
        // Each column as wide as its header on one line, else as its
        // header's longest word, the room taken from the columns with room
        // to spare; where the width cannot give that, the headers wrap.
        // A column of a set width gives only what its cells leave on one line.
        const QFontMetricsF head(fontFor(device, 10, true), device);
        // Set-width columns are measured in the font their cells are drawn with, bold or plain.
        const QFontMetricsF cell(fontFor(device, t.cellSize), device), boldCell(fontFor(device, t.cellSize, true), device);
        // The first pass asks for whole headers on one line, the second for the longest word of
        // each. The loop ends at the first pass whose needs can be met.
        for (const bool whole : {true, false}) {
            QList<qreal> needs;
            qreal short_ = 0, spare = 0;
            for (int i = 0; i < t.columns.size(); ++i) {
                qreal need = whole ? head.horizontalAdvance(t.columns[i].header) : 0;
                for (const QString &part : t.columns[i].header.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                    need = qMax(need, head.horizontalAdvance(part));
                // Only columns of a set width look at their cells, to keep those on one line.
                // Weighted columns may wrap theirs and give up the room. Rows shorter than the
                // table are passed over.
                if (t.columns[i].width > 0)
                    for (const QStringList &row : t.rows)
                        if (i < row.size())
                            need = qMax(need, (t.columns[i].bold ? boldCell : cell).horizontalAdvance(row[i]));
                // Rounded up so that a fraction of a point cannot make the text wrap, plus the 6
                // of padding at either side.
                needs.append(std::ceil(need) + 2 * kCellPadX);
                short_ += qMax<qreal>(0, needs[i] - widths[i]);
                spare += qMax<qreal>(0, widths[i] - needs[i]);
            }
            if (short_ <= 0)
                break;
            if (spare >= short_) {
                // Columns with room give in proportion to what they can spare. Widths of 100, 200
                // and 200 with needs of 130, 150 and 100 lack 30 and can spare 150, so the givers
                // lose 10 and 20: the result is 130, 190 and 180, and the sum is still 500.
                for (int i = 0; i < widths.size(); ++i)
                    widths[i] = widths[i] < needs[i] ? needs[i] : widths[i] - (widths[i] - needs[i]) * short_ / spare;
                break;
            }
        }
        // When neither pass could be met, these are the widths as first shared out, and the
        // headers wrap.
        return widths;
    }

    void table(qreal w)
    {
        if (!doc.table)
            return;
        const ReceiptTable t = *doc.table;
        // Worked out once and copied into the row closures, so the columns line up from row to row
        // and across pages.
        const QList<qreal> widths = columnWidths(t, w);
        constexpr qreal padX = kCellPadX, padY = 5;
        const qreal ruleWidth = t.rowRule;
        const QFont headFont = fontFor(device, 10, true);
        const QFont cellFont = fontFor(device, t.cellSize);
        const QFont boldCellFont = fontFor(device, t.cellSize, true);
        // The tallest wrapped header sets the height of the whole row.
        qreal headLines = lineHeight(headFont);
        for (int c = 0; c < t.columns.size(); ++c)
            headLines = qMax(headLines, wrappedHeight(headFont, widths[c] - 2 * padX, t.columns[c].header));
        const qreal headHeight = headLines + 2 * padY;
        // A single block ahead of the rows: it is drawn once, and a table that runs on to another
        // page goes on with its rows.
        if (t.headRow)
            blocks.append({headHeight + ruleWidth, [=, this](QPainter &p, QPointF at, qreal width) {
                           p.fillRect(QRectF(at.x(), at.y(), width, headHeight),
                                      t.headColor.isValid() ? t.headColor : doc.colors.primary);
                           p.setFont(headFont);
                           p.setPen(Qt::white);
                           qreal x = at.x();
                           for (int c = 0; c < t.columns.size(); ++c) {
                               text(p, QRectF(x + padX, at.y() + padY, widths[c] - 2 * padX, headHeight - 2 * padY),
                                    int(t.columns[c].align | Qt::AlignVCenter | Qt::TextWordWrap), t.columns[c].header);
                               x += widths[c];
                           }
                           p.fillRect(QRectF(at.x(), at.y() + headHeight, width, ruleWidth), kRule);
                       }});
        const QFont subFont = fontFor(device, 8, false, true);
        // One block a row, so a page break falls between rows and does not cut through one.
        for (int r = 0; r < t.rows.size(); ++r) {
            const QStringList row = t.rows[r];
            // The second lines are optional: a row beyond the end of subTexts has none.
            const QStringList subs = r < t.subTexts.size() ? t.subTexts[r] : QStringList();
            // Keeps its own copy of `subs`, because the drawing closure calls it later. A missing
            // or blank entry gives an empty string, which means no second line.
            const auto subOf = [subs](int c) { return c < subs.size() ? subs[c].trimmed() : QString(); };
            qreal h = lineHeight(cellFont);
            QList<qreal> mainHeights;
            // A row may have fewer cells than the table has columns; the missing ones stay blank.
            // The drawing loop has the same bounds, so mainHeights[c] exists for each cell it
            // reaches.
            for (int c = 0; c < t.columns.size() && c < row.size(); ++c) {
                const qreal main = wrappedHeight(t.columns[c].bold ? boldCellFont : cellFont, widths[c] - 2 * padX, row[c]);
                mainHeights.append(main);
                const QString sub = subOf(c);
                // A main text of 14 with a second line of 10 needs 14 + 2 + 10 = 26. The tallest
                // cell sets the row.
                h = qMax(h, main + (sub.isEmpty() ? 0 : 2 + wrappedHeight(subFont, widths[c] - 2 * padX, sub)));
            }
            h += 2 * padY;
            const bool banded = r % 2 == 1;
            // Without a header row the first row carries the rule above the table.
            const qreal lead = r == 0 && !t.headRow ? ruleWidth : 0;
            // The rule below the row is part of its height, and so is the rule above in the one
            // case that has it; the cells are placed from `at`, below that lead.
            blocks.append({lead + h + ruleWidth, [=, this](QPainter &p, QPointF origin, qreal width) {
                               if (lead > 0)
                                   p.fillRect(QRectF(origin.x(), origin.y(), width, lead), kRule);
                               const QPointF at = origin + QPointF(0, lead);
                               if (banded)
                                   p.fillRect(QRectF(at.x(), at.y(), width, h), kBand);
                               qreal x = at.x();
                               for (int c = 0; c < t.columns.size() && c < row.size(); ++c) {
                                   p.setFont(t.columns[c].bold ? boldCellFont : cellFont);
                                   p.setPen(t.columns[c].ink.isValid() ? t.columns[c].ink : QColor(Qt::black));
                                   text(p, QRectF(x + padX, at.y() + padY, widths[c] - 2 * padX, h - 2 * padY),
                                        int(t.columns[c].align | Qt::AlignTop | Qt::TextWordWrap), row[c]);
                                   if (const QString sub = subOf(c); !sub.isEmpty()) {
                                       p.save();
                                       p.setFont(subFont);
                                       p.setPen(kGrey);
                                       // Just under the main text as it was measured for this
                                       // cell, with the 2 points counted above.
                                       const qreal top = at.y() + padY + mainHeights[c] + 2;
                                       text(p, QRectF(x + padX, top, widths[c] - 2 * padX, at.y() + h - padY - top),
                                            int(t.columns[c].align | Qt::AlignTop | Qt::TextWordWrap), sub);
                                       p.restore();
                                   }
                                   x += widths[c];
                               }
                               p.fillRect(QRectF(at.x(), at.y() + h, width, ruleWidth), kRule);
                           }});
        }
        space(12);
    }

    // A bill's totals: label and value on one line in one type.
    void typedTotals(qreal w)
    {
        // Read without a test: totals() comes here only when the type is set.
        const ReceiptDocument::TotalsType type = *doc.totalsType;
        // The box is no wider than the page's body and stands flush with its right edge.
        const qreal boxWidth = qMin(w, doc.totalsWidth);
        for (const ReceiptField &f : doc.totals) {
            if (f.ruleAbove)
                blocks.append({8, [=](QPainter &p, QPointF at, qreal width) {
                                   p.fillRect(QRectF(at.x() + width - boxWidth, at.y() + 3.5, boxWidth, 1), kRule);
                               }});
            const bool strong = f.emphasised;
            const QFont labelFont = fontFor(device, strong ? type.strongSize : type.size, strong);
            QFont valueFont = labelFont;
            // Emphasised rows keep the label's bold for the value; in the others the value has a
            // weight of its own.
            if (!strong)
                valueFont.setWeight(type.valueWeight);
            // A colour on a row that is not emphasised has no effect in this form of the totals.
            const QColor ink = strong && f.valueColor.isValid() ? f.valueColor : kInk;
            const qreal inset = f.framed ? 8 : 0;
            const qreal line = qMax(lineHeight(labelFont), lineHeight(valueFont));
            // A framed row with a line of 14 and a pad of 2 takes 14 + 4 + 16 = 34. Removing the
            // inset and the pad while drawing leaves exactly `line`.
            const qreal h = line + 2 * type.pad + 2 * inset;
            blocks.append({h, [=, this](QPainter &p, QPointF at, qreal width) {
                               const QRectF box(at.x() + width - boxWidth, at.y(), boxWidth, h);
                               if (f.framed) {
                                   p.save();
                                   p.setRenderHint(QPainter::Antialiasing);
                                   p.setPen(QPen(ink, 1));
                                   p.setBrush(Qt::NoBrush);
                                   p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
                                   p.restore();
                               }
                               const QRectF inner = box.adjusted(inset, inset + type.pad, -inset, -inset - type.pad);
                               // The value is measured first, with 1 point of slack for fractions,
                               // and the label gets what remains less 8. A long label thus gives
                               // way to the amount.
                               const qreal valueWidth = QFontMetricsF(valueFont, p.device()).horizontalAdvance(f.value) + 1;
                               p.setPen(ink);
                               p.setFont(valueFont);
                               // The value is drawn ahead of the label, so the text sink hears it
                               // first.
                               text(p, QRectF(inner.right() - valueWidth, inner.top(), valueWidth, line), Qt::AlignRight | Qt::AlignVCenter,
                                    f.value);
                               p.setFont(labelFont);
                               text(p, QRectF(inner.left(), inner.top(), qMax<qreal>(10, inner.width() - valueWidth - 8), line),
                                    Qt::AlignLeft | Qt::AlignVCenter, f.label);
                           }});
        }
    }

    void totals(qreal w)
    {
        // The typed form replaces the one below altogether; the two are not mixed.
        if (doc.totalsType) {
            typedTotals(w);
            return;
        }
        const qreal boxWidth = qMin(w, doc.totalsWidth);
        for (const ReceiptField &f : doc.totals) {
            // The rule is a block of its own, 1 high in the middle of 16, and as wide as the box.
            if (f.ruleAbove)
                blocks.append({16, [=](QPainter &p, QPointF at, qreal width) {
                                   p.fillRect(QRectF(at.x() + width - boxWidth, at.y() + 7.5, boxWidth, 1), kRule);
                               }});
            const qreal gap = f.band || f.framed ? 4 : 0;
            const qreal pad = f.band ? 6 : f.framed ? 8 : 0;
            // fieldHeight() takes 8 off a banded field, but the drawing clears the band flag and
            // uses the box less 16. So 8 is added back: a band in a box of 220 is measured with
            // 212 and wraps at 204, the width it is drawn in.
            const qreal h = fieldHeight(f, f.band ? boxWidth - 16 + 8 : f.framed ? boxWidth - 16 : boxWidth) + 2 * pad;
            blocks.append({gap + h, [=, this](QPainter &p, QPointF at, qreal width) {
                               ReceiptField inner = f;
                               const QRectF box(at.x() + width - boxWidth, at.y() + gap, boxWidth, h);
                               if (f.framed) {
                                   p.save();
                                   p.setRenderHint(QPainter::Antialiasing);
                                   p.setPen(QPen(f.valueColor.isValid() ? f.valueColor : doc.colors.primary, 1));
                                   p.setBrush(Qt::NoBrush);
                                   p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
                                   p.restore();
                                   field(p, inner, box.adjusted(8, pad, -8, -pad));
                               } else if (f.band) {
                                   p.fillRect(box, kBand);
                                   // The box has already been filled, so the copy drops its band;
                                   // otherwise field() would fill again and move the text in by 4
                                   // more at each side.
                                   inner.band = false;
                                   field(p, inner, box.adjusted(8, pad, -8, -pad));
                               } else {
                                   field(p, inner, box);
                               }
                           }});
        }
    }

    void notes(qreal w)
    {
        for (int i = 0; i < doc.notes.size(); ++i) {
            const ReceiptNote n = doc.notes[i];
            // Notes marked runOn are left for runOnNotes(), which comes after the amount in words.
            if (n.text.isEmpty() || n.runOn)
                continue;
            const QFont headingFont = fontFor(device, 9, true);
            const QFont bodyFont = fontFor(device, 10);
            // The index counts skipped notes too: the larger gap belongs to the first entry of the
            // list, whether or not it is drawn here.
            const qreal top = i == 0 ? 18 : 12;
            const qreal hh = lineHeight(headingFont);
            const qreal bh = wrappedHeight(bodyFont, w, n.text);
            // Heading and text form one block, so a heading is not left alone at the foot of a
            // page.
            blocks.append({top + hh + 3 + bh, [=, this](QPainter &p, QPointF at, qreal width) {
                               p.setFont(headingFont);
                               p.setPen(kGrey);
                               text(p, QRectF(at.x(), at.y() + top, width, hh), Qt::AlignLeft, n.heading);
                               p.setFont(bodyFont);
                               p.setPen(Qt::black);
                               text(p, QRectF(at.x(), at.y() + top + hh + 3, width, bh), Qt::TextWordWrap, n.text);
                           }});
        }
    }

    void runOnNotes(qreal w)
    {
        for (const ReceiptNote &n : std::as_const(doc.notes)) {
            if (!n.runOn || n.text.isEmpty())
                continue;
            const QFont f = fontFor(device, n.size);
            // Joined with nothing between them, so the heading has to bring its own colon and
            // space.
            const QString line = n.heading + n.text;
            const qreal h = wrappedHeight(f, w, line);
            blocks.append({kBlockGap + h, [=, this](QPainter &p, QPointF at, qreal width) {
                               p.setFont(f);
                               p.setPen(kGrey);
                               text(p, QRectF(at.x(), at.y() + kBlockGap, width, h), Qt::TextWordWrap, line);
                           }});
        }
    }

    void words(qreal w)
    {
        // An empty amount makes no block unless the document asks for its room to be kept.
        if (doc.amountInWords.isEmpty() && !doc.wordsRoomKept)
            return;
        const QFont f = fontFor(device, doc.wordsSize, false, true);
        // Without an amount the label is dropped as well; text() then draws nothing and the block
        // is just room.
        const QString line = doc.amountInWords.isEmpty() ? QString() : doc.wordsLabel + doc.amountInWords;
        const qreal h = wrappedHeight(f, w, line.isEmpty() ? QStringLiteral("0") : line) + kBlockGap; // an empty line's room is one line's
        blocks.append({h, [=, this](QPainter &p, QPointF at, qreal width) {
                           p.setFont(f);
                           p.setPen(doc.wordsColor.isValid() ? doc.wordsColor : kInk);
                           text(p, QRectF(at.x(), at.y() + kBlockGap, width, h - kBlockGap),
                                int(doc.wordsAlign) | Qt::TextWordWrap, line);
                       }});
    }

    // The label, then the value in bold after it; a value too long for
    // the rest of the line wraps there.
    void inlineFields(qreal w)
    {
        const QFont labelFont = fontFor(device, doc.fieldSize);
        const QFont valueFont = fontFor(device, doc.fieldSize, true);
        for (const ReceiptField &f : std::as_const(doc.inlineFields)) {
            // The label gets its own width up to half of the line and wraps beyond that. At a
            // width of 500 a label of 320 is held to 250 and the value has the other 250.
            const qreal lw = qMin(w / 2, QFontMetricsF(labelFont, device).horizontalAdvance(f.label));
            const qreal vh = qMax(lineHeight(valueFont), wrappedHeight(valueFont, w - lw, f.value));
            const qreal h = qMax(wrappedHeight(labelFont, lw, f.label), vh);
            // Label and value are given the same top and height, so a wrapped value leaves the
            // label level with its first line.
            blocks.append({kBlockGap + h, [=, this](QPainter &p, QPointF at, qreal width) {
                               const qreal top = at.y() + kBlockGap;
                               p.setFont(labelFont);
                               p.setPen(kGrey);
                               text(p, QRectF(at.x(), top, lw, h), Qt::TextWordWrap, f.label);
                               p.setFont(valueFont);
                               p.setPen(f.valueColor.isValid() ? f.valueColor : kInk);
                               text(p, QRectF(at.x() + lw, top, width - lw, h), Qt::TextWordWrap, f.value);
                           }});
        }
    }

    void thanks(qreal w)
    {
        if (doc.thanks.isEmpty())
            return;
        const QFont f = fontFor(device, doc.thanksSize, false, true);
        // The gap is part of the block and moves with the words to a new page, where a blank block
        // would have been dropped.
        const qreal gap = doc.thanksGap;
        const qreal h = wrappedHeight(f, w, doc.thanks) + gap;
        blocks.append({h, [=, this](QPainter &p, QPointF at, qreal width) {
                           p.setFont(f);
                           p.setPen(doc.thanksColor.isValid() ? doc.thanksColor : doc.colors.primary);
                           text(p, QRectF(at.x(), at.y() + gap, width, h - gap),
                                Qt::AlignHCenter | Qt::TextWordWrap, doc.thanks);
                       }});
    }

    void signatures()
    {
        if (doc.signatures.isEmpty())
            return;
        const QFont f = fontFor(device, 9);
        // A valid rule colour chooses the form: one rule over the whole width with the lines
        // stacked under it at the right. Without it each signature gets a line of its own, side by
        // side.
        if (doc.signatureRule.isValid()) {
            const qreal top = 24;
            const qreal gap = doc.signatureGap;
            const qreal lh = lineHeight(f);
            // Counts the space above, the gap under the rule, one line for each entry and 4 points
            // at the end.
            const qreal h = top + gap + doc.signatures.size() * lh + 4;
            blocks.append({h, [=, this](QPainter &p, QPointF at, qreal width) {
                               p.fillRect(QRectF(at.x(), at.y() + top, width, 0.8), doc.signatureRule);
                               p.setFont(f);
                               p.setPen(kGrey);
                               qreal y = at.y() + top + gap;
                               for (const QString &line : doc.signatures) {
                                   text(p, QRectF(at.x(), y, width, lh), Qt::AlignRight, line);
                                   y += lh;
                               }
                           }});
            return;
        }
        const ReceiptSignatureLook look = doc.signatureLook;
        const QFont lf = fontFor(device, look.size);
        const qreal top = 36;
        // The space above the lines is inside the block, so lines and names go to a new page
        // together.
        const qreal h = top + lineHeight(lf) + 4;
        blocks.append({h, [=, this](QPainter &p, QPointF at, qreal width) {
                           const int n = int(doc.signatures.size());
                           const qreal line = look.width;
                           p.setFont(lf);
                           // The starts are spread evenly: three lines of 140 in a width of 500
                           // begin at 0, 180 and 360. A single line is handled apart, because n -
                           // 1 would be zero.
                           for (int i = 0; i < n; ++i) {
                               // The first at the left edge (or a single one at the right, when
                               // asked), the last at the right, any others between.
                               const qreal x = n == 1 ? (look.right ? at.x() + width - line : at.x())
                                                      : at.x() + (width - line) * i / (n - 1);
                               p.fillRect(QRectF(x, at.y() + top, line, look.line), look.lineColor.isValid() ? look.lineColor : kInk);
                               p.setPen(look.ink.isValid() ? look.ink : kInk);
                               // The name may be 20 points wider than its line at either side and
                               // stays centred under it.
                               text(p, QRectF(x - 20, at.y() + top + 4, line + 40, lineHeight(lf)), Qt::AlignHCenter,
                                    doc.signatures[i]);
                           }
                       }});
    }
};

// Keeps its own copy of the document, so the caller's may change or go away afterwards. Nothing is
// laid out until a device and a width are known.
ReceiptPainter::ReceiptPainter(const ReceiptDocument &document) : m(std::make_unique<Layout>())
{
    m->doc = document;
}

// Defined here because the unique_ptr needs the complete Layout to delete it.
ReceiptPainter::~ReceiptPainter() = default;

void ReceiptPainter::setTextSink(TextSink sink) { m->sink = std::move(sink); }

void ReceiptPainter::setCutSink(CutSink sink) { m->cut = std::move(sink); }

// Zero until a call that takes a device, or a painter with one, has built the blocks.
int ReceiptPainter::blockCount() const { return int(m->blocks.size()); }

// Builds the blocks if needed and adds up their heights, the blank ones included. This is the
// height of one unbroken column, without page breaks or footer.
qreal ReceiptPainter::bodyHeight(QPaintDevice *device, qreal width)
{
    m->build(device, width);
    qreal h = 0;
    for (const auto &b : m->blocks)
        h += b.height;
    return h;
}

// Draws the blocks from `from` up to but not including `to`, moving down by each one's height.
// Indexes taken from paginate() fit only if the painter's device and `width` are those it was
// called with; otherwise build() makes a new list here. A `to` past the end is harmless.
void ReceiptPainter::paintBlocks(QPainter &painter, qreal x, qreal y, qreal width, int from, int to)
{
    m->build(painter.device(), width);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int i = from; i < to && i < m->blocks.size(); ++i) {
        m->blocks[i].draw(painter, QPointF(x, y), width);
        y += m->blocks[i].height;
    }
    painter.restore();
}

void ReceiptPainter::paintBody(QPainter &painter, qreal x, qreal y, qreal width)
{
    // Needed before the call below, since blockCount() is worked out as an argument before
    // paintBlocks() gets to build; on a fresh painter it would give 0 and nothing would be drawn.
    m->build(painter.device(), width);
    paintBlocks(painter, x, y, width, 0, blockCount());
}

// As with blockCount(), it has a meaning only after a build; pdf() asks for headerHeight() first.
int ReceiptPainter::headerBlockCount() const { return m->headerBlocks; }

// The height of the blocks that repeat on each page, which has to be taken off the page height
// passed to paginate().
qreal ReceiptPainter::headerHeight(QPaintDevice *device, qreal width)
{
    m->build(device, width);
    qreal h = 0;
    for (int i = 0; i < m->headerBlocks && i < m->blocks.size(); ++i)
        h += m->blocks[i].height;
    return h;
}

// Gives the index of the first block of each page. `pageHeight` is the room for these blocks
// alone, and `from` leaves out leading blocks that the caller paints by itself. With blocks of 60,
// 30, a gap of 16 and one of 40 on pages of 100, the gap overflows and the fourth block starts
// page two.
QList<int> ReceiptPainter::paginate(QPaintDevice *device, qreal width, qreal pageHeight, int from)
{
    m->build(device, width);
    // The first page exists even when there are no blocks, so the caller gets at least one page.
    QList<int> starts{from};
    qreal used = 0;
    for (int i = from; i < m->blocks.size(); ++i) {
        const qreal h = m->blocks[i].height;
        if (m->blocks[i].blank && used + h > pageHeight) {
            // A gap that does not fit ends the page: the next part starts the
            // next one, and trailing gaps make no page of their own.
            used = pageHeight;
            continue;
        }
        // The check on `used` keeps a block taller than a page from leaving an empty page before
        // it: on a fresh page it is placed at once, and the block after it starts the next.
        if (used > 0 && used + h > pageHeight) {
            starts.append(i);
            used = 0;
        }
        used += h;
    }
    return starts;
}

// Draws one line at 8 points. The footer is not a block, so its room has to be set aside by the
// caller.
void ReceiptPainter::paintFooter(QPainter &painter, qreal x, qreal y, qreal width, int page, int pages)
{
    QString line = m->doc.footer;
    // The two arg() calls fill the lowest-numbered place with the page and the next with the
    // count: "Page %1 of %2" becomes "Page 2 of 3". With a count of zero, as for an image, there
    // is no page text.
    const QString pageText = pages > 0 && !m->doc.pageWords.isEmpty() ? m->doc.pageWords.arg(page).arg(pages) : QString();
    if (!m->doc.footerSplit && !pageText.isEmpty())
        line += QStringLiteral("  ") + pageText;
    const QFont f = fontFor(painter.device(), 8);
    painter.save();
    painter.setFont(f);
    painter.setPen(kGrey);
    const QRectF box(x, y, width, QFontMetricsF(f, painter.device()).height());
    // Split, the footer and the page text are drawn at opposite ends of the same box. Otherwise
    // the page text has been joined to the line, which is centred.
    if (m->doc.footerSplit) {
        m->text(painter, box, Qt::AlignLeft, line);
        m->text(painter, box, Qt::AlignRight, pageText);
    } else {
        m->text(painter, box, Qt::AlignHCenter, line);
    }
    painter.restore();
}

namespace ReceiptOutput {

namespace {
// Clear space between the body and the footer, in the image and on the PDF page alike.
constexpr qreal kFooterGap = 8;
} // namespace

QImage image(const ReceiptDocument &document, qreal width, qreal scale, const ReceiptPainter::TextSink &sink,
             const ReceiptPainter::CutSink &cut)
{
    // Lays out twice: once on the probe to learn the height, since the image cannot be made
    // without it, and again on the real image, which is another device.
    ReceiptPainter painter(document);
    painter.setTextSink(sink);
    painter.setCutSink(cut);
    // Measured on an image of the same resolution as the one drawn on.
    QImage probe(1, 1, QImage::Format_RGB32);
    // Pixel ratio and resolution go up together. At a scale of 2 the image reports 144 dpi,
    // fontFor() halves its point sizes to match, and the painter doubles the drawing: a size of 10
    // stays 10 in layout units and covers 20 pixels.
    probe.setDevicePixelRatio(scale);
    probe.setDotsPerMeterX(qRound(72 / 0.0254 * scale));
    probe.setDotsPerMeterY(qRound(72 / 0.0254 * scale));
    const qreal pad = 24;
    const qreal body = painter.bodyHeight(&probe, width - 2 * pad);
    // Room under the body for the gap and the footer line, left out when the document has no
    // footer.
    const qreal footer = document.footer.isEmpty() ? 0 : 20;
    // Rounded up to whole pixels, so the last fraction of a point is not lost.
    const QSize pixels(qCeil(width * scale), qCeil((body + footer + 2 * pad) * scale));
    QImage out(pixels, QImage::Format_RGB32);
    out.setDevicePixelRatio(scale);
    out.setDotsPerMeterX(probe.dotsPerMeterX());
    out.setDotsPerMeterY(probe.dotsPerMeterY());
    out.fill(Qt::white);
    QPainter p(&out);
    painter.paintBody(p, pad, pad, width - 2 * pad);
    // Zero pages leave out the page text, as the image is one piece.
    if (footer > 0)
        painter.paintFooter(p, pad, pad + body + kFooterGap, width - 2 * pad, 0, 0);
    p.end();
    return out;
}

QByteArray png(const ReceiptDocument &document, qreal width, qreal scale, const ReceiptPainter::TextSink &sink,
               const ReceiptPainter::CutSink &cut)
{
    // An image that could not be made comes through as empty bytes, which is what encode() gives
    // for a null picture.
    return PngWriter::encode(image(document, width, scale, sink, cut));
}

namespace {
// A PDF text string that holds any name: UTF-16BE with its byte-order
// mark, written in hex, so no character of it can end the string early.
QByteArray pdfText(const QString &text)
{
    QByteArray utf16("\xFE\xFF", 2);
    // Goes by UTF-16 units, high byte first, so a character outside the basic plane is written as
    // its two surrogates. "A" becomes <FEFF0041>.
    for (const QChar c : text) {
        utf16.append(char(c.unicode() >> 8));
        utf16.append(char(c.unicode() & 0xFF));
    }
    return '<' + utf16.toHex().toUpper() + '>';
}

// The number after `key` and blanks in `dictionary` ("/Size 18"), or -1;
// `rest`: what follows it on its line.
qint64 numberAfter(const QByteArray &dictionary, const QByteArray &key, QByteArray *rest = nullptr)
{
    const qsizetype at = dictionary.indexOf(key);
    if (at < 0)
        return -1;
    // Reads on past any white space, line breaks included, since a number may stand on the line
    // after its key, as it does after "startxref".
    qsizetype i = at + key.size();
    while (i < dictionary.size() && QChar::isSpace(uchar(dictionary[i])))
        ++i;
    const qsizetype start = i;
    while (i < dictionary.size() && dictionary[i] >= '0' && dictionary[i] <= '9')
        ++i;
    // No digits, or more than 12, is refused, so the conversion at the end cannot overflow.
    if (i == start || i - start > 12)
        return -1;
    // For "/Info 2 0 R" the result is 2 and `rest` is "0 R", which shows the caller that the
    // number is a reference.
    if (rest)
        *rest = dictionary.mid(i, dictionary.indexOf('\n', i) - i).trimmed();
    return dictionary.mid(start, i - start).toLongLong();
}
} // namespace

QByteArray withAuthor(const QByteArray &pdf, const QString &author)
{
    // An incremental update, as PDF editors save one: a new information
    // dictionary (the old one's entries and the author) appended with its
    // own cross-reference section, the old bytes left as they are.
    const qsizetype trailerAt = pdf.lastIndexOf("trailer");
    // The last of each is the one in force, as an updated file carries several. A missing
    // "startxref" gives -1 and is caught by the comparison with the trailer's position.
    const qsizetype startAt = pdf.lastIndexOf("startxref");
    if (author.isEmpty() || trailerAt < 0 || startAt < trailerAt)
        return pdf;
    const QByteArray trailer = pdf.mid(trailerAt, startAt - trailerAt);
    QByteArray infoRest, rootRest;
    const qint64 size = numberAfter(trailer, "/Size");
    const qint64 info = numberAfter(trailer, "/Info", &infoRest);
    const qint64 root = numberAfter(trailer, "/Root", &rootRest);
    const qint64 previous = numberAfter(pdf.mid(startAt), "startxref");
    // Whenever the file is not laid out as expected it is returned as it came: it loses the author
    // but stays a valid document. The rest after /Info must be generation 0, since the object is
    // looked up below under that heading.
    if (size <= 0 || info <= 0 || root <= 0 || previous <= 0 || infoRest != "0 R" || !rootRest.endsWith(" R"))
        return pdf;
    const QByteArray head = QByteArray::number(info) + " 0 obj\n<<";
    // The leading newline makes the match start at the object's own number: without it, looking
    // for object 2 could stop at object 12.
    qsizetype objectAt = pdf.indexOf('\n' + head);
    if (objectAt < 0)
        return pdf;
    // Now just past the opening "<<", so that the entries can be copied without their brackets.
    objectAt += 1 + head.size();
    // The writer's strings are UTF-16, so this ending cannot occur inside one.
    const qsizetype endAt = pdf.indexOf("\n>>\nendobj", objectAt);
    if (endAt < 0 || endAt > trailerAt)
        return pdf;
    // The old bytes are kept in front unchanged, which keeps the offsets in the earlier
    // cross-reference table right. What follows is only appended.
    QByteArray out = pdf;
    if (!out.endsWith('\n'))
        out.append('\n');
    // Taken after the newline that may have been added, because the table must give the exact byte
    // where the new object begins.
    const qsizetype objectOffset = out.size();
    // /Size is one more than the highest object number, so it is the first free one: with a size
    // of 18 the new dictionary is object 18 and the new size 19. The old entries are copied as
    // they stand and must hold no /Author, or it would appear twice.
    out += QByteArray::number(size) + " 0 obj\n<<" + pdf.mid(objectAt, endAt - objectAt) + "\n/Author " + pdfText(author)
           + "\n>>\nendobj\n";
    const qsizetype xrefOffset = out.size();
    // One section with one entry. An entry has to be exactly 20 bytes: ten digits of offset, a
    // space, five of generation, a space, "n", and a space with the newline. /Prev leads readers
    // to the older table for the other objects.
    out += "xref\n" + QByteArray::number(size) + " 1\n" + QByteArray::number(objectOffset).rightJustified(10, '0')
           + " 00000 n \ntrailer\n<<\n/Size " + QByteArray::number(size + 1) + "\n/Info " + QByteArray::number(size)
           + " 0 R\n/Root " + QByteArray::number(root) + ' ' + rootRest + "\n/Prev " + QByteArray::number(previous)
           + "\n>>\nstartxref\n" + QByteArray::number(xrefOffset) + "\n%%EOF\n";
    return out;
}

QByteArray pdf(const ReceiptDocument &document, const ReceiptPainter::TextSink &sink, const ReceiptPainter::CutSink &cut)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // At 72 dots to the inch one device unit is one point, so layout sizes and font sizes need no
    // scaling.
    writer.setResolution(72);
    // The page has no margins of its own, which puts the painter's origin at the corner of the
    // sheet. The document's margin is added by hand below.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                     QPageLayout::Point));
    writer.setTitle(document.documentTitle);
    const QRectF page(QPointF(0, 0), QPageSize(QPageSize::A4).sizePoints());
    const qreal margin = document.pageMargin;
    const qreal width = page.width() - 2 * margin;
    const bool footed = !document.footer.isEmpty() || !document.pageWords.isEmpty();
    const qreal footerHeight = footed ? 14 : 0;
    // A4 is 842 points high: with a margin of 36 and a footer, the body gets 842 - 72 - 14 - 8 =
    // 748.
    const qreal bodyHeight = page.height() - 2 * margin - footerHeight - (footed ? kFooterGap : 0);

    ReceiptPainter painter(document);
    painter.setTextSink(sink);
    painter.setCutSink(cut);
    const bool repeat = document.headerOnEveryPage;
    // This call also builds the blocks, which headerBlockCount() below depends on.
    const qreal head = repeat ? painter.headerHeight(&writer, width) : 0;
    const int headBlocks = repeat ? painter.headerBlockCount() : 0;
    // With a repeated header the pages are divided without it: its height comes off each page and
    // its blocks are left out of the run. Otherwise the header is an ordinary start of page one.
    const QList<int> starts = painter.paginate(&writer, width, bodyHeight - head, headBlocks);
    QPainter p;
    // A painter that cannot start on the writer gives an empty result instead of a broken file.
    if (!p.begin(&writer))
        return {};
    const int pages = int(starts.size());
    for (int i = 0; i < pages; ++i) {
        // The writer opens with a page ready, so a new one is asked for only from the second on.
        if (i > 0)
            writer.newPage();
        // A page runs up to the start of the next, and the last one to the end of the list. Gaps
        // dropped by paginate() fall at the end of a range, where they draw nothing.
        const int to = i + 1 < pages ? starts[i + 1] : painter.blockCount();
        if (repeat)
            painter.paintBlocks(p, margin, margin, width, 0, headBlocks);
        painter.paintBlocks(p, margin, margin + head, width, starts[i], to);
        if (footed)
            painter.paintFooter(p, margin, page.height() - margin - footerHeight, width, i + 1, pages);
    }
    // Ending the painter is what writes the cross-reference table and the trailer into `bytes`, so
    // the author can be added only after it.
    if (!p.end())
        return {};
    // This writer has no author of its own.
    return withAuthor(bytes, document.author);
}

} // namespace ReceiptOutput
