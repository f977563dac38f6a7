#pragma once
#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPair>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QPainter;
class QPaintDevice;

// A receipt, bill or invoice as plain data: what the business header, the
// party, the lines, the totals, the status, the words and the signatures
// say. One painter draws it everywhere: the on-screen preview, the PNG image
// and the A4 PDF (pages flowing, "Page n/N" in the footer), so the three
// always agree. Each document passes its own texts, rows and colours.

// The colours of one receipt design.
struct ReceiptColors
{
    QColor primary;   // title, accents, the thank-you line
    QColor secondary;
    QColor title;     // the business name
    QColor border;
};

namespace ReceiptTemplates {
// The six receipt designs, numbered 1 to 6; any other number is design 1.
inline constexpr int count = 6;
int valid(int templateId);
ReceiptColors colors(int templateId);
} // namespace ReceiptTemplates

// One labelled value. An emphasised value is larger and bold; a banded row
// sits on a light band; a value colour replaces the ink (a balance in the
// status colour).
struct ReceiptField
{
    QString label;
    QString value;
    bool emphasised = false;
    bool band = false;
    QColor valueColor;
    bool ruleAbove = false; // in a totals box: a rule before the row
    bool fullWidth = false; // in a stacked section: a cell across the width
    // In a section of rows: a box with a rim in the primary colour, the
    // label bold at its left and the value bold in the primary colour at its right.
    bool boxed = false;
    // In the totals: inside a rim of the value's colour (rounded, 8 inside).
    bool framed = false;
    // In a section of rows: the label as it is, without the section's suffix.
    bool bareLabel = false;
};

// A heading over two columns of fields.
struct ReceiptSection
{
    QString heading;
    QList<ReceiptField> left;
    QList<ReceiptField> right;
    // Stacked: the heading on a banded bar in the primary colour, then cells
    // of a label over its value (wrapped), two to a line or one across the
    // width, taken from `left` in order.
    bool stacked = false;
    // Rows: one field a line from `left` then `right`, the label (and
    // `labelSuffix`) on two fifths of the width, the value on the rest.
    bool rows = false;
    QString labelSuffix;
    // Set: each field's label (grey, bold or medium) in a column this wide
    // and its value after it at the left, wrapped; `rows`: one field a line
    // across the width, else `left` and `right` side by side.
    qreal labelColumn = 0;
    qreal labelSize = 9, valueSize = 10;
    bool labelMedium = false;
    qreal rowPad = 2; // above and below each row
    qreal rowsSize = 10; // rows: the labels' and values' size
    qreal spaceAfter = 0; // under the last row
};

struct ReceiptStatus
{
    QString word;
    QColor color;
};

// The party a document is made out to, beside a column of fields: the
// heading, the name (bold) and its lines on three fifths of the width, the
// fields on the other two.
struct ReceiptParty
{
    QString heading;
    QString name;
    QStringList lines;
    QList<ReceiptField> fields;
};

// A table across the width: one column (width 0) takes what the others leave.
// The header row sits on the document's primary colour; rows alternate
// white and banded, with thin rules between them, and never split over pages.
struct ReceiptTableColumn
{
    QString header;
    qreal width = 0;
    Qt::Alignment align = Qt::AlignLeft;
    qreal weight = 1;  // a column of width 0: its share of what is left
    bool bold = false; // its cells in bold
    QColor ink;        // its cells' colour; invalid: black
};

struct ReceiptTable
{
    QList<ReceiptTableColumn> columns;
    QList<QStringList> rows;
    QColor headColor; // the header row's; invalid: the primary colour
    qreal rowRule = 0.6; // the rule under each row
    // A smaller line under a cell's text (8, italic, grey), by row and
    // column; none where missing or empty.
    QList<QStringList> subTexts;
    // False: no header row; a rule above the first row instead.
    bool headRow = true;
    qreal cellSize = 10;
};

// Where the signatures stand and how they are drawn (without a rule across).
struct ReceiptSignatureLook
{
    qreal width = 120;  // each signature's line
    qreal line = 0.6;   // its thickness
    QColor lineColor;   // invalid: the usual ink
    QColor ink;         // the words under it; invalid: the usual ink
    qreal size = 9;
    bool right = false; // a single signature against the right edge, not the left
};

// A labelled paragraph under the totals (notes, terms).
struct ReceiptNote
{
    QString heading;
    QString text;
    // Run on: the heading and the text as one grey paragraph of `size`,
    // after the amount in words.
    bool runOn = false;
    qreal size = 9;
};

// A round logo in a ring: the logo cropped to fill the circle, or, while
// there is none, the fallback picture centred in it.
struct ReceiptLogoRing
{
    qreal diameter = 80;
    qreal ring = 2; // in the design's primary colour
    QImage fallback;
    qreal fallbackSize = 30;
    QColor color; // the ring's; invalid: the design's primary colour
    QColor disc;  // the circle's fill without a logo; invalid: white
    // Set: in place of the fallback, a thin ring in the ring's colour filled
    // to this share (below 0, the share unknown: a quarter of it).
    std::optional<qreal> loading;
};

struct ReceiptDocument
{
    // The business header: logo (none: the name starts at the margin), name
    // and the lines under it (address, phone, e-mail, tax number); a line's
    // parts split by tabs stand abreast in equal shares of its width.
    QString businessName;
    QStringList headerLines;
    qreal nameSize = 16, headerLineSize = 9;
    QImage logo;
    // Set: the logo sits in a ring (and the ring shows without a logo).
    std::optional<ReceiptLogoRing> logoRing;
    // The right-hand column: the document's title, its date and the status badge.
    QString title;
    QString number;       // a line of its own between the title and the date (11, grey)
    QString dateText;
    qreal dateSize = 11;
    std::optional<ReceiptStatus> status;
    // Set: the title and the date are lines of their own under the header
    // (so aligned), and the business takes the header's whole width.
    std::optional<Qt::Alignment> titleBelow;
    // The rule under the header; an invalid colour: the light rule.
    QColor headerRule;
    qreal headerRuleWidth = 1.0;
    // A centred bold line in the primary colour under that rule.
    QString caption;
    qreal captionSize = 14;

    QList<ReceiptSection> sections;

    // Invoices: the bill-to row, the item table, a totals box against the
    // right margin (a field with `ruleAbove` starts below a rule) and notes.
    std::optional<ReceiptParty> party;
    std::optional<ReceiptTable> table;
    QList<ReceiptField> totals;
    qreal totalsWidth = 240;
    // Set: the totals as a bill's rows: label and value on one line in the
    // ink at `size` (the value at `valueWeight`), `pad` above and below; an
    // emphasised row both bold at `strongSize` in its value's colour.
    struct TotalsType
    {
        qreal size = 10;
        qreal strongSize = 12;
        QFont::Weight valueWeight = QFont::Normal;
        qreal pad = 3;
    };
    std::optional<TotalsType> totalsType;
    // A field's label and value size (an emphasised value: 2 more).
    qreal fieldSize = 10;
    QList<ReceiptNote> notes;

    // The amount in words, after its label; the line is left out when empty.
    QString wordsLabel = QStringLiteral("Amount in words: ");
    QString amountInWords;
    bool wordsRoomKept = false; // an empty line still takes its room
    Qt::Alignment wordsAlign = Qt::AlignLeft;
    QColor wordsColor; // invalid: the usual ink
    qreal wordsSize = 10;
    // Sections after the words (a "Received By" row).
    QList<ReceiptSection> closing;
    // Then lines at the left, each a grey label with its value in bold
    // right after it ("Received By: Desk"), at the field size.
    QList<ReceiptField> inlineFields;
    QString thanks;
    qreal thanksSize = 10;
    qreal thanksGap = 10; // above the thanks
    QStringList signatures; // one line each, spread over the width
    qreal signatureGap = 4; // under the signature rule
    // Valid: one rule across the body in this colour, the signatures
    // right-aligned under it (in place of a short line over each).
    QColor signatureRule;
    ReceiptSignatureLook signatureLook;
    QString footer;         // then "  Page n/N" on PDF pages
    QString pageWords = QStringLiteral("Page %1/%2"); // empty: no page numbers
    QColor thanksColor; // invalid: the primary colour
    // The footer at the left and the page at the right, in place of one centred line.
    bool footerSplit = false;
    // The header (and its rule) again at the top of every PDF page.
    bool headerOnEveryPage = false;
    qreal titleSize = 22;
    QColor titleInk; // the title's colour; invalid: the primary colour
    qreal logoSize = 58; // a logo without a ring, fitted in a square
    std::optional<QPair<qreal, qreal>> headerRuleRoom; // above and below the header's rule (unset: 7 and 7)
    qreal pageMargin = 32; // on every side of a PDF page

    // PDF metadata (the author: the business).
    QString documentTitle;
    QString author;

    ReceiptColors colors = ReceiptTemplates::colors(1);
};

// Draws a document. Sizes are in points at a given width; text is measured
// on the device it is drawn on.
class ReceiptPainter
{
public:
    using TextSink = std::function<void(const QString &)>;
    // A text that runs past the rectangle it was given: the box, and the
    // room the text takes there (measured on the device drawn on).
    struct CutText
    {
        QString text;
        QRectF box;
        QRectF needed;
    };
    using CutSink = std::function<void(const CutText &)>;

    explicit ReceiptPainter(const ReceiptDocument &document);
    ~ReceiptPainter();
    ReceiptPainter(const ReceiptPainter &) = delete;
    ReceiptPainter &operator=(const ReceiptPainter &) = delete;

    // Every text drawn is also told to the sink (tests compare outputs).
    void setTextSink(TextSink sink);
    // Every text that runs past its box is told to the sink (tests check
    // that none does).
    void setCutSink(CutSink sink);

    // The height of the whole body at `width` on `device`.
    qreal bodyHeight(QPaintDevice *device, qreal width);
    // The whole body, top-left at (x, y), `width` wide (the preview and the image).
    void paintBody(QPainter &painter, qreal x, qreal y, qreal width);

    // The body split into pages of `pageHeight` each: the first block of
    // each page, by index. Blocks never split.
    QList<int> paginate(QPaintDevice *device, qreal width, qreal pageHeight, int from = 0);
    // The blocks of the header and its rule (repeated on every page when asked).
    int headerBlockCount() const;
    qreal headerHeight(QPaintDevice *device, qreal width);
    void paintBlocks(QPainter &painter, qreal x, qreal y, qreal width, int from, int to);
    int blockCount() const;
    // The footer line, centred in `width`, with the page when pages > 0.
    void paintFooter(QPainter &painter, qreal x, qreal y, qreal width, int page, int pages);

private:
    struct Layout;
    std::unique_ptr<Layout> m;
};

namespace ReceiptOutput {

// The preview's picture: the body and the footer on white, `width` points
// wide, at `scale` pixels per point.
QImage image(const ReceiptDocument &document, qreal width = 560, qreal scale = 2,
             const ReceiptPainter::TextSink &sink = {}, const ReceiptPainter::CutSink &cut = {});
QByteArray png(const ReceiptDocument &document, qreal width = 560, qreal scale = 2,
               const ReceiptPainter::TextSink &sink = {}, const ReceiptPainter::CutSink &cut = {});

// A4 portrait, the document's margins, the body flowing over as many pages
// as it needs, each page's footer ending in "Page n/N" (no room kept for a
// footer with nothing to say); the document's title and author in its
// information. Empty on failure.
QByteArray pdf(const ReceiptDocument &document, const ReceiptPainter::TextSink &sink = {},
               const ReceiptPainter::CutSink &cut = {});
// `pdf` (as this program writes them) with `author` in its information
// dictionary; unchanged when it has no dictionary to add to.
QByteArray withAuthor(const QByteArray &pdf, const QString &author);

} // namespace ReceiptOutput
