#pragma once
#include "models/record_kind.h"
#include "ui/card_delegate.h"
#include "ui/lists/list_model.h"
#include "ui/record_photos.h"
#include "ui/tokens.h"

#include <QAbstractListModel>
#include <QCache>
#include <QCoro/QCoroTask>
#include <QHash>
#include <QSet>
#include <QHelpEvent>
#include <QJsonObject>
#include <QListView>
#include <QTextLayout>
#include <QStyledItemDelegate>
#include <QElapsedTimer>
#include <functional>
#include <vector>
#include <optional>

// A button along a card's foot ("Edit", "Delete"), told apart by name.
struct RecordCardAction
{
    QString name;
    QString label;
    QColor color;
    // A mark before the label (0: none).
    char16_t icon = 0;
    // A chip on a row of its own above the buttons, as wide as its words,
    // tinted in its colour (else a filled button sharing the buttons' row).
    bool chip = false;
    // Outlined in its colour on white, its mark and words in that colour
    // (else filled, white on its colour).
    bool outlined = false;
    // What it shows for a record, where records differ (an ID proof on file
    // or not); an inert one does nothing when pressed. Unset: as above.
    struct Look
    {
        QString label;
        QColor color;
        char16_t icon = 0;
        bool enabled = true;
    };
    std::function<Look(const QJsonObject &record)> lookFor;
    Look lookOf(const QJsonObject &record) const;
    // Its words while it stands alone on the foot's first row (a narrow
    // card, see RecordCardLayout::leadActionAloneUpTo); empty: `label`.
    QString aloneLabel;
};

// What a card shows of one record: a title, labelled lines and a photo.
// Each screen describes its records with one of these.
struct RecordCardLayout
{
    QString titleKey;
    QString missingTitle;                     // when the title key is absent
    QList<QPair<QString, QString>> lines;     // label, key
    // The photo's addresses, first to last (a path on the service host is
    // protected: fetched with the token); empty for none. A later one is
    // tried when the one before fails.
    std::function<QStringList(const QJsonObject &)> photoPaths;
    // The record's stored file is a document: a PDF mark in the photo's
    // place, whether or not the answer carries the file.
    std::function<bool(const QJsonObject &)> photoIsDocument;
    // How the photo shows: in a circle above the title, or as a cover
    // across the card's top, `coverHeight` high, cropped to fill.
    enum class Picture { Round, Cover };
    Picture picture = Picture::Round;
    int coverHeight = 200;
    QString noCover = QStringLiteral("No Cover"); // a cover whose every address failed
    // Those words on a card with no address for its cover too.
    bool noCoverWhenNone = false;
    // The cover's height for a window width (unset: `coverHeight`).
    std::function<int(int windowWidth)> coverHeightAt;
    // Keys the directory search reads; the title key when empty.
    QStringList searchKeys;
    QString idKey = QStringLiteral("id");
    QString missingValue; // for an empty line value; empty: the line is hidden
    // The text of a line (empty: hidden); unset: the value or `missingValue`.
    std::function<QString(const QString &key, const QJsonObject &)> lineText;
    // A stock picture on the service host for a record without a photo
    // (public); empty for none, and initials show.
    std::function<QString(const QJsonObject &)> stockPicture;
    // The colour of a line's value (invalid: the usual ink), when the value
    // itself says something (a count running low).
    std::function<QColor(const QString &key, const QJsonObject &)> lineColor;
    // Buttons along each card's foot; a press on one is not a press on the card.
    QList<RecordCardAction> actions;
    // A pill under the lines (a membership, say); no text: none.
    struct Badge
    {
        QString text;
        QColor fill, ink;
    };
    std::function<Badge(const QJsonObject &)> badge;
    // The badge right under the title (a course, say) rather than under the lines.
    bool badgeUnderTitle = false;
    // The badge right after the line of this key, where that line shows
    // (empty: under the lines).
    QString badgeAfterKey;
    // These lines (one after another) and a badge among them in a light
    // rounded box.
    QStringList boxedKeys;
    // A band across the card's top in a diagonal gradient, the round photo
    // centred on its lower edge (half over it); none: the photo near the top.
    struct Band
    {
        int height = 56;
        QColor from, to;
    };
    std::optional<Band> band;
    // The round photo's width (0: the kit's, by the card's) and its ring's
    // colour (invalid: the kit's grey; beside the title, no ring).
    int photoSize = 0;
    // The round photo's width for a window width (unset: `photoSize`).
    std::function<int(int windowWidth)> photoSizeAt;
    // The pixel sizes of the title, the lines, the badge and the buttons'
    // words for a window width (unset: by the card's width).
    struct TextSizes
    {
        int title = 0, line = 0, badge = 0, button = 0;
        bool operator==(const TextSizes &) const = default;
    };
    std::function<TextSizes(int windowWidth)> textSizesAt;
    QColor photoRing;
    // A card without a photo: this mark on a grey disc (0: the initials on the accent).
    char16_t photoMark = 0;
    // A photo not there (none, not yet, or one that could not be loaded): the
    // disc alone, pale grey, nothing on it (rather than a mark, words or initials).
    bool photoBlank = false;
    // That mark by the record (0: `photoMark`), on the same grey disc.
    std::function<char16_t(const QJsonObject &)> photoMarkOf;
    // The round photo at the card's top left, `photoSize` wide, the title and
    // the badge under it (a badge under the title) beside it, from the left,
    // rather than the photo centred above the title. `photoCorner` rounds a
    // square photo (below 0: a circle, with no ring); `noPhoto` is said in
    // small grey type on a card without one (empty: `photoMark` or initials).
    bool photoBesideTitle = false;
    // With `photoBesideTitle`: the lines too stand beside the photo, under
    // the title at the card's top, the photo at the left of them all.
    bool linesBesidePhoto = false;
    qreal photoCorner = -1;
    QString noPhoto;
    // The title on one line, cut with an ellipsis (its whole text in the
    // tooltip), rather than on up to two.
    bool titleOnOneLine = false;
    // The side of a button's mark before its words (a button too narrow
    // for both shows its words alone), and the room at its ends.
    int actionMarkSide = 18;
    qreal actionInset = 8;
    // The gap between a button's mark and its words, and whether the words are bold.
    qreal actionMarkGap = 6;
    bool actionWordsBold = true;
    // A tinted chip at the end of the title's line (a position): the title
    // then takes one line from the left, cut where it meets the chip; with
    // `titleWrapsBesideChip`, up to two lines there.
    std::function<QString(const QJsonObject &)> titleChip;
    bool titleWrapsBesideChip = false;
    // A wrapped title broken between words only; a word longer than its
    // line is cut with an ellipsis there (the whole title in the tooltip).
    bool titleWholeWords = false;
    // An empty chip text still draws the chip, tinted and without words.
    bool titleChipWhenEmpty = false;
    // A press on the round photo is this action (actionActivated) where the
    // card shows a picture, and nothing where it shows a mark; not a press
    // on the card. Empty: a press on the card.
    QString photoAction;
    // That chip's colour for a record (invalid or unset: the accent's).
    std::function<QColor(const QJsonObject &)> titleChipColor;
    // A small mark before a line's label, by the line's key; and a thin rule
    // above the lines.
    QHash<QString, char16_t> lineIcons;
    bool ruleAboveLines = false;
    // Each line is its value alone, from the left after its mark (the
    // label is not drawn: `lineText` gives the whole text), rather than the
    // label at the left and the value at the right.
    bool linesAsOneText = false;
    // Lines two to a row, each half the card's width (as one text each, as
    // above); the keys of lines drawn bold.
    bool linesInPairs = false;
    QSet<QString> boldLines;
    // Paired cells drawn a little smaller (to 11 px) where a row's two
    // texts would otherwise be cut: every cell of the card whole, at one size.
    bool pairsShrinkToFit = false;
    // An empty text is shown as it is (an empty value): only a missing or
    // null value says `missingValue`.
    bool missingOnlyWhenAbsent = false;
    // The mark of a cover without a picture.
    char16_t coverMark = 0xe865; // a book
    // While the grid has one column the buttons stand one under another
    // (else abreast).
    bool stackActionsInOneColumn = false;
    // The buttons stand one under another while a card's width inside its
    // 16 px margins is below this (0: as above).
    int stackActionsBelow = 0;
    // The buttons as wide as their words, side by side at the foot's right
    // (else sharing the foot's width).
    bool actionsAtRight = false;
    // At or below this window width the first button takes a full-width
    // row of its own above the others, abreast under it (0: never).
    int leadActionAloneUpTo = 0;
    // A muted note (a description): the record's text at this key on up to
    // `noteLines` lines, the last cut with an ellipsis; none for a blank
    // text or an empty key. Right under the title's block (its badge
    // included), or under the lines.
    QString noteKey;
    int noteLines = 2;
    bool noteUnderLines = false;
    // The lines in titled groups, in order: each group's title (bold, in
    // the accent) over a thin rule, then its `lines` lines; lines past the
    // last group stand after them untitled.
    struct LineGroup
    {
        QString title;
        int lines = 0;
    };
    QList<LineGroup> lineGroups;
    // The values of these keys on a small pill of their colour (a pale face,
    // bold words) at the line's right.
    QSet<QString> chipLines;
    // Each label in a column this wide, its value after it from the left
    // on up to two lines, cut with an ellipsis (0: the label at the left and
    // the value at the right, on one line).
    int labelColumn = 0;
    // That column as this share of the lines' width instead (0: `labelColumn`),
    // never narrower than the widest label: on a narrow card the values give
    // way, broken between words (a word wider than the line inside it), the
    // last line they are given cut with an ellipsis.
    qreal labelShare = 0;
    // With `labelShare`: the column is that share at every width; the labels,
    // one size for all, step down to 11 px until each word fits it, and a
    // label wider than it takes two lines, broken between words (a word still
    // wider after a hyphen); a value of one word of figures (a phone, a date,
    // a fee) steps down the same way rather than break (else the column is as
    // wide as the widest label).
    bool labelsWrap = false;
    // The value that far after the column, on at most this many lines; the
    // labels' pixel size (0: the lines').
    qreal labelGap = 6;
    int labelValueLines = 2;
    int labelSize = 0;
    // A thin strip of this colour along the card's top edge (invalid: none).
    QColor topStrip;
    // No title: the lines start right under the photo (the name may be one
    // of them).
    bool noTitle = false;
    // Cards this far apart, across and down (0: the kit's 16).
    int cardGap = 0;
    // The cards' corners rounded by this much (0: the kit's 16).
    qreal cardRadius = 0;
    // Each card a frosted pane (white from 80 % to 45 % with a white rim)
    // for a page of soft colour spots.
    bool frosted = false;
    // With a kept ratio (RecordCardGrid::setRatioRule) the card keeps its
    // shape however many lines it has: lines past its foot scroll inside it
    // under a wheel over them, a thin bar at their right saying so.
    bool linesScroll = false;
    // Each card as tall as its own head, lines and buttons need, every value
    // (and wrapped label) on the lines it takes: in one column each card its
    // own height, in several each row as tall as its tallest card. Else one
    // height for all, a value given its second line only where that card
    // has room. Costs a pass over the shown cards' lines each time they change.
    bool heightsByCard = false;
};

namespace RecordCards {
// A kind's cards: its title key, missing title, summary lines, photo and
// search keys.
RecordCardLayout layoutOf(const RecordKind &kind);
} // namespace RecordCards

// Records as cards: one row per record shown, in the back end's order, on
// the list kit's model (its search over the layout's search keys, its record
// filter); each card's title, lines and photo are made once when it loads.
class RecordListModel : public ListModel
{
    Q_OBJECT
public:
    // LinesRole: "label value" texts; LinePartsRole: {label, value} lists.
    // LineColorsRole: each line's value colour (invalid: the usual ink).
    // PhotoPathRole: the photo's addresses, first to last.
    // BadgeRole: the badge's text; BadgeColorsRole: its fill and ink.
    // LineKeysRole: each line's key; TitleChipRole: the chip beside the title.
    enum Role { IdRole = Qt::UserRole + 1, TitleRole, LinesRole, PhotoPathRole, SearchRole, RecordRole, LinePartsRole, StockPictureRole,
                LineColorsRole, BadgeRole, BadgeColorsRole, DocumentRole, LineKeysRole, TitleChipRole, NoteRole,
                TitleChipColorRole, PhotoMarkRole };

    explicit RecordListModel(RecordCardLayout def, QObject *parent = nullptr);
    const RecordCardLayout &def() const { return m_layout; }

protected:
    QVariant recordData(int source, int role) const override;
    void recordsAdded(int first) override;
    void recordRemoved(int source) override;

private:
    struct Row
    {
        QString title;
        QList<QPair<QString, QString>> lines; // label, value
        QStringList keys;                     // of each line
        QList<QColor> colors;                 // of each line's value
        QString chip;                         // beside the title
        QColor chipColor;                     // its colour (invalid: the accent's)
        QStringList photos;
        QString stock; // the stock picture when there is no photo
        char16_t mark = 0; // the mark standing for a photo that cannot be had (0: the layout's)
        bool document = false; // the stored file is a document, not a picture
        RecordCardLayout::Badge badge;
        QString note;
    };
    Row rowOf(const QJsonObject &record) const;
    const Row &rowAt(int source) const;
    RecordCardLayout m_layout;
    mutable QHash<int, Row> m_rows; // by loaded row, made when first shown, a few screenfuls kept
};

// Paints one card on the card base: the photo in a circle (from the image
// store with the session's token; initials when there is none) or a cover
// across the top, the title and the lines, in the kind's accent.
class RecordCardDelegate : public CardDelegate
{
    Q_OBJECT
public:
    explicit RecordCardDelegate(QObject *parent = nullptr);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setCardSize(QSize size) { setCell(size); }
    void setAccent(const Tokens::Accent &accent) { m_accent = accent; }
    void setActions(QList<RecordCardAction> actions) { m_actions = std::move(actions); }
    void setPicture(RecordCardLayout::Picture picture, int coverHeight, QString noCover);
    void setBadgeUnderTitle(bool under) { m_badgeUnderTitle = under; }
    void setCoverHeight(int height) { m_coverHeight = height; }
    void setPhotoSize(int size);
    void setTextSizes(const RecordCardLayout::TextSizes &sizes);
    // The title's and the lines' fonts on a card this wide.
    QFont titleFont(const QFont &base, qreal cardWidth) const { return fontsFor(base, cardWidth).title; }
    QFont lineFont(const QFont &base, qreal cardWidth) const { return fontsFor(base, cardWidth).line; }
    // The layout's band, photo, title, chip, line marks, rule and cover
    // mark (RecordCardLayout).
    void setLayout(const RecordCardLayout &layout);
    // The buttons one under another (one column).
    void setActionsStacked(bool stacked) { m_stacked = stacked; }
    // The first button alone on a row above the others (a narrow window).
    void setLeadActionAlone(bool alone) { m_leadAlone = alone; }
    bool leadActionAlone() const { return m_leadAlone; }
    // Rows the foot's buttons and chips take.
    int actionRows() const;
    // A title, chip or line's value cut to its room: its whole text in a tooltip.
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;
    // The card's texts cut to their room (the tooltip's lines), whole.
    QStringList cutTexts(const QStyleOptionViewItem &option, const QModelIndex &index) const;
    // The words of the card's buttons whose mark gives way to them (too narrow for both).
    QStringList unmarkedActions(const QStyleOptionViewItem &option, const QModelIndex &index) const;
    // The cell height that shows a title of two lines, `lines` lines, the
    // badge when there is one and the buttons, on a cell `cellWidth` wide.
    // `extra`: the room of lines that take more than one (heightsByCard).
    int heightFor(int cellWidth, const QFont &font, int lines, bool badge, qreal extra = 0) const;
    // The cell height card `index` needs on a cell `cellWidth` wide, each of
    // its lines on the lines it takes (RecordCardLayout::heightsByCard).
    int heightOf(int cellWidth, const QFont &font, const QModelIndex &index) const;
    bool heightsByCard() const { return m_heightsByCard; }
    RecordCardLayout::Picture picture() const { return m_picture; }
    int coverHeight() const { return m_coverHeight; }
    const QList<RecordCardAction> &actions() const { return m_actions; }
    // Where each action's button lies on a card, in order (a chip as wide
    // as the record's words for it).
    QList<QRectF> actionRects(const QRectF &card, const QJsonObject &record = {}) const;
    // Where the round photo lies on a card (none for a cover).
    QRectF photoRect(const QRectF &card) const;
    const QString &photoAction() const { return m_photoAction; }
    // Lines that scroll inside their card (RecordCardLayout::linesScroll),
    // by the card's row: where they lie from the card's top left as last
    // painted (empty: they fit), how far they are scrolled, and a scroll by
    // `dy` kept within them (whether they moved). A change of the rows
    // forgets every card's.
    QRectF linesArea(int row) const;
    qreal linesScrolled(int row) const { return m_linesScrolled.value(row); }
    bool scrollLines(int row, qreal dy);
    void forgetLinesScrolled();
    bool linesScroll() const { return m_linesScroll; }

private:
    void paintCover(QPainter *p, const QRectF &card, const QPainterPath &shape, const QModelIndex &index) const;
    // Whether a button `place` holds its mark before `label` whole (the words win).
    bool actionMarkFits(const QRectF &place, const QString &label, const QFont &font) const;
    // Where the title starts below the card's top, over a card `height` high.
    qreal titleTop(qreal width, qreal height) const;
    // Draws a text aligned in `rect`, elided to the rectangle's width (with
    // `wrap`: broken at that width into centred lines, elided to two lines'
    // worth) and cut at its edges where it is larger; gives the size drawn.
    // Each text is laid out once and kept: a later paint of the same text
    // only draws its glyphs.
    // `wholeWords` breaks lines only between words (a word too wide for
    // its line ends in an ellipsis); unset: as the title's.
    QSizeF paintText(QPainter *p, const QRectF &rect, const QString &text, const QFont &font, Qt::Alignment align,
                     bool wrap = false, bool wrapLeft = false, std::optional<bool> wholeWords = std::nullopt) const;
    // The fonts of a card `width` wide, from the view's font, made once: a
    // font made afresh for every card asks the font database again.
    struct CardFonts
    {
        QFont base;
        qreal width = -1;
        QFont title, line, badge, button, initials;
        qreal titleHeight = 0, lineHeight = 0, badgeHeight = 0;
    };
    const CardFonts &fontsFor(const QFont &base, qreal width) const;
    std::optional<RecordCardLayout::TextSizes> m_textSizes;
    void drawPhoto(QPainter *p, const QRectF &circle, const QModelIndex &index, const QString &title,
                   const QFont &initialsFont) const;
    Tokens::Accent m_accent = Tokens::Records::blue;
    QList<RecordCardAction> m_actions;
    RecordCardLayout::Picture m_picture = RecordCardLayout::Picture::Round;
    int m_coverHeight = 200;
    QString m_noCover;
    bool m_noCoverWhenNone = false;
    int m_noteLines = 0; // 0: no note
    bool m_noteUnderLines = false;
    // The note in its room, left-aligned, the last line elided; gives
    // whether it was cut.
    bool paintNote(QPainter *p, const QRectF &rect, const QString &note, const QFont &font) const;
    // A line's value on a pill of its colour (invalid: the accent's): a pale
    // face, bold words, at the row's right end or from its left.
    void paintLineChip(QPainter *p, const QRectF &row, const QString &text, const QFont &font, const QColor &tone,
                       bool atRight) const;
    bool m_badgeUnderTitle = false;
    std::optional<RecordCardLayout::Band> m_band;
    int m_photoSize = 0;
    QColor m_photoRing;
    bool m_titleOnOneLine = false;
    int m_actionMarkSide = 18;
    qreal m_actionInset = 8;
    qreal m_actionMarkGap = 6;
    bool m_actionWordsBold = true;
    bool m_titleChip = false;
    int m_chipTitleLines = 1;
    bool m_titleWholeWords = false;
    bool m_emptyChip = false;
    QString m_photoAction;
    QHash<QString, char16_t> m_lineIcons; // by line's key
    bool m_ruleAboveLines = false;
    QList<RecordCardLayout::LineGroup> m_groups;
    QSet<QString> m_chipLines;
    int m_labelColumn = 0;
    qreal m_labelShare = 0;
    qreal m_labelGap = 6;
    int m_labelValueLines = 2;
    int m_labelSize = 0;
    QStringList m_labels; // every line's label, for the column a share keeps them whole in
    bool m_labelsWrap = false;
    bool m_heightsByCard = false;
    // How many lines a label and its value take after the column (at most
    // `most`): the label's and the value's, each 1 or 2.
    QPair<int, int> labelRowLines(const QString &label, const QString &value, qreal column, qreal valueWidth,
                                  const QFont &labelFont, const QFont &valueFont, int most) const;
    QColor m_topStrip;
    // The labels' column on a card this wide, its labels in `labelFont` (0: none).
    qreal labelColumnFor(qreal cardWidth, const QFont &labelFont) const;
    QFont labelFontOf(const QFont &cells) const;
    // Wrapping labels on a column this wide: their font a pixel smaller at a
    // time, no smaller than 11 px, until every label's longest word fits it
    // (one size for all, so the cards match); as given where they already fit.
    QFont fittedLabelFont(const QFont &labelFont, qreal column) const;
    // A wrapping label as laid out in its column: a word still wider than
    // the column at the smallest size broken inside it after a hyphen.
    QString labelShown(const QString &label, const QFont &labelFont, qreal column) const;
    // A value of one word of figures (a phone, a date, a fee) wider than its
    // room, beside wrapping labels: a pixel smaller at a time, no smaller than
    // 11 px, until it fits on one line; else as given, broken over two.
    QFont valueFontOf(const QString &value, const QFont &cells, qreal room) const;
    struct FittedLabels
    {
        QFont given, font;
        qreal column = -1;
    };
    mutable FittedLabels m_fittedLabels;
    bool m_linesAsOneText = false;
    QString m_badgeAfterKey;
    QStringList m_boxedKeys;
    bool m_linesInPairs = false;
    QSet<QString> m_boldLines;
    bool m_pairsShrinkToFit = false;
    char16_t m_coverMark = 0xe865;
    char16_t m_photoMark = 0;
    bool m_photoBlank = false;
    bool m_beside = false;
    bool m_linesBeside = false;
    qreal m_photoCorner = -1;
    QString m_noPhoto;
    bool m_actionsRight = false;
    // The title block's height beside the photo (the title on `titleLines`
    // lines, and the badge under it when `badge`), and the height of the
    // whole head.
    qreal besideBlock(const CardFonts &fonts, bool badge, int titleLines = 1) const;
    qreal besideHead(qreal width, const CardFonts &fonts, bool badge, int titleLines = 1) const;
    bool m_stacked = false;
    bool m_leadAlone = false;
    // A line's room on a card `cardWidth` wide (half of it, lines in pairs).
    qreal lineWidth(qreal cardWidth) const;
    // Line `i`'s cell of a pair (its left from the lines' left, its width):
    // the longer text takes room the shorter one leaves where both fit.
    QPair<qreal, qreal> pairCell(const QVariantList &lines, const QStringList &keys, qsizetype i, qreal cardWidth,
                                 const QFont &font) const;
    qreal pairGap() const;
    qreal linesInset() const; // from the card's sides
    qreal linesLeft(qreal cardWidth) const; // from the card's left (beside the photo, or the inset)
    // A line's mark: its side and the room it takes with the gap after it.
    QPair<qreal, qreal> markSide(const QFont &cells, qreal lineHeight = 16) const;
    // The font the lines are drawn in (`pairsShrinkToFit`: smaller where a pair would be cut).
    QFont cellFont(const QVariantList &lines, const QStringList &keys, qreal cardWidth, const QFont &lineFont) const;
    // The round photo's width on a card `width` wide.
    qreal photoSide(qreal width) const;
    // Where the title's chip lies on the title's line at `y` (the chip's
    // text `chip`; none when it is empty), the title from `textLeft`.
    QRectF chipRect(const QRectF &card, qreal y, const QString &chip, const CardFonts &fonts, const QString &title,
                    qreal textLeft) const;
    bool m_noTitle = false;
    bool m_linesScroll = false;
    // The lines' room on each card and their whole height, as last painted.
    struct LinesRoom
    {
        QRectF area; // from the card's top left
        qreal content = 0;
    };
    mutable QHash<int, LinesRoom> m_linesRoom;
    // Each card's values after their labels' column, by "label\x1fvalue":
    // whether the card cut them, as last painted at its size.
    struct ValuesCut
    {
        QSizeF card;
        QHash<QString, bool> cut;
    };
    mutable QHash<int, ValuesCut> m_valuesCut;
    QHash<int, qreal> m_linesScrolled;
    // A text laid out at its font and width, and the size it takes.
    struct KeptText
    {
        QTextLayout layout;
        QSizeF size;
    };
    mutable QCache<QString, KeptText> m_texts{1200};
    mutable QList<std::pair<QFont, QString>> m_fontKeys;
    mutable CardFonts m_fonts;
};

// A list view laid out as a wrapping grid of painted cards, with the record
// kit's look (shared by the card grids of records, notes and rooms).
void setUpCardGrid(QListView *view);

// The grid of record cards: columns and card shape follow the width; one
// view, no widget per record. Every card has one size, so a card's place is
// worked out from its row (where Qt's flow layout would put it) rather than
// laid out card by card: a search that shows 100,000 cards again costs no
// more to place than one that shows ten. Painting, hit tests, scrolling and
// the keyboard's moves follow the same arithmetic. With heights by card
// (RecordCardLayout::heightsByCard) the rows of cards keep their tops in a
// table, made again when the cards or the width change.
class RecordCardGrid : public QListView
{
    Q_OBJECT
public:
    explicit RecordCardGrid(QWidget *parent = nullptr);
    QRect visualRect(const QModelIndex &index) const override;
    QModelIndex indexAt(const QPoint &point) const override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    void doItemsLayout() override;
    void setSourceModel(RecordListModel *model);
    void setAccent(const Tokens::Accent &accent);
    RecordListModel *source() const { return m_source; }
    // Columns and width-to-height ratio for a width.
    static int columnsFor(int width);
    static double ratioFor(int width);
    // Columns by the window's width in place of `columnsFor` (unset: that).
    void setColumnRule(std::function<int(int windowWidth)> rule);
    // The cards' width-to-height ratio by the window's width in place of
    // `ratioFor` (unset: that), and whether it holds at every height (else
    // a card is at most 300 high in one column and 420 in several).
    void setRatioRule(std::function<double(int windowWidth)> rule, bool keep);
    // A card's size for a cell width at a window width (the rules above).
    int cardHeightFor(int cellWidth, int windowWidth) const;
    int columns() const { return m_columns; }
    QSize cardSize() const { return m_card; }
    // From a cell's edge to its card's (half the gap between cards).
    qreal cardInset() const { return m_delegate->look().margins.left(); }
    // Every card keeps the ratio, its lines scrolling inside it where they must.
    bool cardsKeepShape() const { return m_keepRatio && m_delegate->linesScroll(); }
    // The action whose button lies under `pos` (viewport coordinates) on
    // the card at `index`; "" when none does.
    QString actionAt(const QModelIndex &index, const QPoint &pos) const;
    // The centre of an action's button on the card at `index` (viewport coordinates).
    QPoint actionCentre(const QModelIndex &index, const QString &action) const;
    // Whether a click on a card outside its buttons opens it (and the card
    // rings under the pointer); off, only its buttons act.
    void setCardsOpen(bool open) { m_cardsOpen = open; }

signals:
    void recordActivated(const QJsonObject &record);
    void actionActivated(const QString &action, const QJsonObject &record);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    // Over a card's lines that scroll, the wheel scrolls them first.
    void wheelEvent(QWheelEvent *event) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command) override;
    void updateGeometries() override;

private:
    void relayout();
    int count() const;
    // Cards a row holds, and the rows.
    int perRow() const;
    int rows() const;
    QSize contentSize() const;
    // A card's cell, in the grid's own coordinates (unscrolled).
    QRect cellOf(int row) const;
    // The cards whose cells a rectangle (grid coordinates) meets, in order,
    // as the flow layout's search finds them.
    QList<QModelIndex> meeting(const QRect &area) const;
    QModelIndex closest(const QRect &target, const QList<QModelIndex> &candidates) const;
    // Where each row of cards starts (heights by card; empty otherwise), as
    // far as the rows are placed: a row is measured when first asked for,
    // those before it first, and while the program is idle on to the last;
    // a long list's content is the rows placed and the rest at the least
    // height until then. A row asked for far past the placed ones (a jump
    // to the end) leaves those between guessed at the least height: they
    // are measured as they come into view, and while idle before the rest,
    // the cards in view staying where they are.
    int heightOfRow(int r) const;
    bool measureNextRow() const;
    void placeUpTo(int r) const;
    void measureIfGuessed(int r, bool upwards) const;
    void moveRowsAfter(int r, int by) const;
    // Where row r starts past the placed rows, those between at the least height.
    int topPastPlaced(int r) const;
    bool measureGuessedWhileIdle(const QElapsedTimer &turn);
    void topsAfterChange() const;
    void measureWhileIdle();
    int rowTop(int r) const;
    mutable QList<int> m_rowTops;
    mutable std::vector<std::pair<int, int>> m_guessed; // runs of guessed rows, [first, end), in order
    QTimer *m_measuring = nullptr;
    int m_leastHeight = 0; // a card's least height by the ratio and the foot
    mutable bool m_topsStale = true;
    QPersistentModelIndex m_hover; // the card under the pointer, as the view has it
    QPoint m_releasePos;
    RecordListModel *m_source = nullptr;
    RecordCardDelegate *m_delegate = nullptr;
    int m_columns = 1;
    QSize m_card;
    std::function<int(int)> m_rule;
    std::function<double(int)> m_ratioRule;
    bool m_keepRatio = false;
    bool m_cardsOpen = true;
};
