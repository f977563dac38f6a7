#pragma once
#include "ui/shimmer.h"
#include "ui/card_delegate.h"

#include <QHash>
#include <QSet>
#include <QJsonObject>
#include <QListView>
#include <QStandardItemModel>
#include <QUrl>

class QTimer;

// The painted cards of the lists (the list kit's, receipts, pending fees,
// reminder records): a title with an amount at its right, a few lines, an
// optional chip, a coloured left edge and tint, a note under the lines (the
// e-mail lock), an optional avatar and a row of buttons. One model row per
// record; no widget per card. While a list loads it shows pulsing
// placeholder cards.
namespace ListCards {

enum Role {
    RecordRole = Qt::UserRole + 1, // the record (QJsonObject)
    AmountRole,      // text at the title's right
    AmountColorRole,
    LinesRole,       // QStringList
    ChipRole,        // text
    ChipColorRole,
    EdgeRole,        // colour of the left edge; none: no edge
    TintRole,        // colour laid over the card
    NoteRole,        // text under the lines
    NoteColorRole,
    ButtonsRole,     // QVariantList of button maps
    AvatarRole,      // the initial; none: no avatar
    AvatarUrlRole,   // the avatar's picture (QUrl), fetched without the token
    PlaceholderRole, // a pulsing placeholder card
    TitleRole,       // the title, where the model's display text is a table column's
    FieldsRole,      // QVariantList of {label, value} string lists
    ChipBesideRole,  // bool: the chip at the title's right
    FieldGroupsRole, // QVariantList of ints: how many fields each wide column holds
    ChipColumnRole,  // int: the wide column the chip stands in
    NoteColumnRole,  // int: the wide column the note stands in, as a chip
    LineIconsRole,   // QVariantList of icon codes, one a line (0: none)
    RuleAfterRole,   // int: a thin rule under this many lines
    LineTagRole,     // QVariantMap {line, text, color}: a tag at a line's end
    AvatarShadeRole, // QVariantList of colours: the avatar's shaded disc (two), its initial's and its rim's shadow
    TitleLabelRole,  // a small label over the title, as a field's (none: the title alone)
    ChipIconRole,    // uint: an icon before the chip's words, in their colour
    PlaceholderCircleRole, // int: a placeholder's circle across (its bars beside and under it)
    FieldRowsRole,   // QVariantList of ints: how many fields each narrow row holds
    NoteAfterRole,   // int: narrow, the note as a chip after this many fields
    NoteIconRole,    // uint: an icon before the note's words when it stands as a chip
    TitleLabelColorRole, // the title label's colour (none: the primary)
    FieldLookRole,   // QVariantMap {labelColor, bold, colors, flow}: see Card::fieldLook
    ButtonsAtEndRole, // int: the buttons as icons alone at the card's right end (1: under a rule, 2: beside the lines)
    NarrowOrderRole,  // QVariantList of ints: narrow, the fields shown (by place) in this order
    ChipUnderAmountRole, // bool: the chip at the first line's right, under the amount
    OpensRole,        // bool: a tile whose buttons show once it is pressed open (see Card::opens)
    ButtonLeadRole,   // QVariantMap {key, text}: a bold label before that button, on its line
    BoxesRole,        // QVariantList of rows, each a QVariantList of box maps (see Card::Box)
    PlaceholderBoxesRole, // QVariantList of QSize(boxes, height): a placeholder shaped as boxed cards
    TitleColorRole,       // the title's colour (none: the usual ink)
    FilledButtonsRole,    // bool: the buttons filled with their colours, words and marks white
    TitleNarrowOnlyRole,  // bool: no title line over the wide columns (see Card::titleNarrowOnly)
    AvatarSideRole,       // QSize(wide, narrow): the avatar's side across (none: the usual)
    FieldsByNeedRole,     // bool: columns and pairs sized by their texts (see Card::fieldsByNeed)
    PlaceholderMarksRole, // bool: a circled placeholder with an edge, a status block and three short bars
    WideOnContentRole,    // bool: the wide columns' 600 px measured on the whole content area (see Card::wideOnContent)
    ButtonsOneRowFromRole, // int: the button room from which the buttons stand in one row (see Card::buttonsOneRowFrom)
    LineEndsRole,          // QStringList: each line's end kept whole (see Card::lineEnds)
};

// A button of a card. A busy one shows "..." (or, at the card's end, a
// ring) and does nothing.
struct Button
{
    QString key;
    QString label;
    MaterialIcon icon;
    QColor color;
    bool busy = false;
};

// A round avatar drawn richer than the plain pale disc (see Card): the
// disc shaded from `from` to `to`, the initial in `ink`, the rim's shadow.
struct AvatarLook
{
    QColor from, to, ink, rimShadow;
    bool isPlain() const { return !from.isValid() || !to.isValid(); }
    // The fallback and rim for a picture painted in this look.
    CardDelegate::Picture picture(const QString &initial) const;
    CardDelegate::Rim rim() const { return {rimShadow}; }
    // Pictures decoded at this many times the side they are drawn at.
    int decodeScale = 2;
};

struct Card
{
    QString title;
    QColor titleColor; // invalid: the usual ink
    // A small label over the title, as the fields' labels are ("" for none),
    // in its own colour (invalid: the primary).
    QString titleLabel;
    QColor titleLabelColor;
    QString amount;
    QColor amountColor;
    QStringList lines;
    // Values each under its small label, after the lines: three abreast
    // where the card's text has 420 px, two where it has 280, else one
    // under another.
    QList<QPair<QString, QString>> fields;
    // Where the card's text has 600 px: the fields in columns of equal
    // width, one under another in each, this many to a column in order
    // (empty: abreast as above).
    QList<int> fieldGroups;
    // Those 600 px measured on the card's whole content area (inside its
    // margins and edge, the avatar's room included), not the text beside it.
    bool wideOnContent = false;
    // In those columns no title line over them: the card has its title
    // among its fields there; a narrower card draws the title line.
    bool titleNarrowOnly = false;
    // The wide columns each as wide as its widest label, value or chip over
    // the list's cards (labels first, and the chips that cannot reach left
    // under shorter columns beside them; a chip wider than its column keeps
    // its right end and takes their room), the room left shared; the
    // narrow rows' fields abreast while each one's label and value fit its
    // share, else one under another; the chip beside the title as wide as
    // the title leaves. The words drawn are told to DrawnTexts.
    bool fieldsByNeed = false;
    // Narrower than that: the fields in rows of this many each, in order, a
    // row's fields abreast in equal shares where the text has 300 px, else
    // one under another (empty: abreast by the width, as above).
    QList<int> fieldRows;
    // With fieldRows: the fields shown there, by their places in `fields`,
    // in this order (the others left out there); empty: all, in order.
    QList<int> narrowOrder;
    // How the fields look: the labels in `labelColor` (invalid: the
    // primary), the values bold, each value in its colour (by the field's
    // place; invalid: the usual ink); with `flow` above 0 they stand abreast
    // in cells at least that wide, as many as the text's width holds,
    // wrapping onto further rows (0: the rule above).
    struct FieldLook
    {
        QColor labelColor;
        bool bold = false;
        QList<QColor> colors;
        int flow = 0;
    };
    FieldLook fieldLook;
    // Narrow, with fieldRows: the note as a chip after this many fields (-1:
    // under the fields, as a line).
    int noteAfter = -1;
    QString chip;
    QColor chipColor;
    MaterialIcon chipIcon; // before the chip's words (null: none)
    // The chip at the title's right, in the amount's place, rather than on a
    // line of its own under the title.
    bool chipBeside = false;
    // The chip at the right of the first line, under the amount.
    bool chipUnderAmount = false;
    // In the wide columns (fieldGroups): the chip under this column's
    // fields; narrower, beside the title (-1: neither).
    int chipColumn = -1;
    // In the wide columns: the note, as a chip, under this column's fields
    // (-1: under the fields, as a line).
    int noteColumn = -1;
    QColor edge;
    QColor tint;
    QString note;
    QColor noteColor;
    MaterialIcon noteIcon; // before the note's words where it stands as a chip (null: none)
    // At the title's left: the picture when it comes, else the initial.
    QString avatarInitial;
    QUrl avatarPicture;
    // The initial white and bold on a disc shaded from the first colour (top
    // left) to the second (bottom right); unset: the plain pale disc.
    QColor avatarFrom, avatarTo;
    // With that disc: the initial in this colour and larger (invalid: white),
    // the disc also where a picture cannot be had, and nothing while one
    // loads; a white rim over a soft shadow of `avatarRimShadow` around
    // the picture or disc (invalid: none).
    QColor avatarInk, avatarRimShadow;
    int avatarDecodeScale = 2;
    void setAvatarLook(const AvatarLook &look);
    // The avatar's side across where the fields stand in wide columns, and
    // elsewhere (0: the usual).
    int avatarSide = 0, avatarNarrowSide = 0;
    // A grey icon before a line, by the line's place (a null one: none).
    QList<MaterialIcon> lineIcons;
    // A line's end kept whole, by the line's place ("" for none): drawn
    // right after the line's text, which is cut first where the card is
    // narrow, so that a count at the end always reads.
    QStringList lineEnds;
    // A thin rule under this many lines (-1: none), closing the card's head.
    int ruleAfter = -1;
    // A small tag right after one line's text: the text in the colour on a
    // pale fill of it (-1: none).
    int tagLine = -1;
    QString tag;
    QColor tagColor;
    // More tags after it, each in its own colour (a line of tags alone: an
    // empty line's text).
    struct Tag
    {
        QString text;
        QColor color;
    };
    QList<Tag> moreTags;
    // One row of equal buttons while every label fits its share; else two a row.
    QList<Button> buttons;
    // The buttons filled with their colours, their words and marks white
    // (else outlined in their colours on the card's pale face).
    bool filledButtons = false;
    // Above 0: the buttons under the lines stand in one row from this much
    // room across them, narrower in two rows, their words a size smaller
    // where they need it to stay whole (0: one row while the words fit).
    int buttonsOneRowFrom = 0;
    // The buttons as icons alone in their colours at the card's right end,
    // under a thin rule, each label its tooltip; while any is busy, one
    // turning ring in place of them all.
    bool buttonsAtEnd = false;
    // With buttonsAtEnd: the marks at the card's right beside the lines,
    // halfway down them, without the rule or a row of their own.
    bool buttonsBeside = false;
    // A tile that starts closed: a press on it opens it, showing its
    // buttons one under another across the card, and a press closes it
    // again; a chevron at the title line's end says which it is.
    bool opens = false;
    // A bold label ("Bill: ") before the button of this key, on its line.
    QString leadKey, lead;
    // Boxes after the lines, fields and note, across the whole card (under
    // the avatar too), in rows; a row's boxes stand abreast in equal shares.
    // A box holds a small label over its value, or with `across` the label
    // at its left and the value at its right on one line, or with `rows`
    // label and value pairs one under another in a label column.
    struct Box
    {
        QString label;
        QString value;
        MaterialIcon icon; // before the value (with `across`, before the label)
        QColor ink;        // the value's colour (invalid: the usual ink)
        QColor iconInk;    // the icon's (invalid: the value's)
        QColor fill;       // the box's face (invalid: none, the words on the card)
        QString badge;     // a small tag after the label, in its colour
        QColor badgeColor;
        bool across = false;
        bool bold = false; // the value bold
        QList<QPair<QString, QString>> rows;
        QList<QColor> rowInks; // by the row's place (invalid: the usual ink)
        QList<bool> rowBold;
        int labelWidth = 120;
    };
    QList<QList<Box>> boxes;
};

// How many columns of cards a width gives: the first step (widest first)
// whose `from` the width reaches, else one. The width is the list's own, or
// the window's with `byWindow`; with `wholeWidth` the list's own with its
// scroll bar's room (so the bar coming or going never changes the count).
// In columns the cells are as tall as the tallest card, at least
// `cellHeight`, and each card's buttons sit at its foot.
struct Columns
{
    struct Step
    {
        int from = 0;
        int columns = 1;
    };
    QList<Step> steps;
    bool byWindow = false;
    int cellHeight = 0;
    bool wholeWidth = false;
    int columnsAt(int width) const;
};

QStandardItem *item(const QJsonObject &record, const Card &card);
// The avatar's shade, the lines' icons, the rule and the tag as their roles
// carry them (none: no value).
QVariant lookData(const Card &card, int role);
// The buttons as the ButtonsRole carries them (none: no value).
QVariant buttonsData(const QList<Button> &buttons);
QJsonObject recordAt(const QModelIndex &index);
// The first character of a name, upper-cased; "?" for a blank name.
QString initialOf(const QString &name);

class Delegate : public CardDelegate
{
    Q_OBJECT
public:
    explicit Delegate(QObject *parent = nullptr);
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // The height a card needs in a cell `cellWidth` wide.
    int heightFor(const QModelIndex &index, qreal cellWidth) const;
    // Every cell this size (a grid's); invalid: as wide as the view, as tall as the card.
    void setGridCell(QSize cell) { m_gridCell = cell; }
    QSize gridCell() const { return m_gridCell; }
    // The key of the button under a point of a cell ("" for none).
    QString buttonAt(const QStyleOptionViewItem &option, const QModelIndex &index, const QPointF &point) const;
    // The placeholders' pulse: opacity from `low` to twice `low`.
    void setPulseLow(qreal low) { m_pulseLow = low; }
    qreal pulseOpacity() const;
    // The placeholders' blocks swept by this band of light in place of the pulse.
    void setSweep(std::optional<ShimmerSweep> sweep) { m_sweep = std::move(sweep); }
    const std::optional<ShimmerSweep> &sweep() const { return m_sweep; }
    // Where the sweep stands now: on the page's clock when it has one (see List::setShimmerClock).
    qreal sweepPhase() const;
    // How far a card is lifted under the pointer (0 to 1; see List::setHoverLift).
    std::function<qreal(const QModelIndex &)> liftOf;
    // Whether a tile that opens is open now (unset: none is).
    std::function<bool(const QModelIndex &)> openOf;
    qreal liftHeight = 0;
    // The chosen card's rim (invalid: the kit's primary).
    QColor chosenRim;

private:
    QList<QRectF> buttonRects(const QRectF &card, const QVariantList &buttons, bool atEnd, bool beside = false, int oneRowFrom = 0) const;
    // The buttons' places on a card as its roles say (a tile closed: none).
    QList<QRectF> buttonRectsOf(const QRectF &card, const QModelIndex &index) const;
    bool isOpen(const QModelIndex &index) const;
    // The wide columns' lefts and widths over the list's cards (fieldsByNeed).
    QList<QPair<qreal, qreal>> neededColumns(const QModelIndex &index, qreal width, int columns, const QFont &base) const;
    mutable QHash<const QAbstractItemModel *, QList<QPair<qreal, qreal>>> m_needs; // per column: least, wanted
    mutable QSet<const QAbstractItemModel *> m_watched;
    qreal m_pulseLow = 0.35;
    QSize m_gridCell;
    std::optional<ShimmerSweep> m_sweep;
    QPointer<ShimmerClock> m_clock;
    friend class List;
};

// A list view of such cards, the current card selected by click.
class List : public QListView
{
    Q_OBJECT
public:
    explicit List(QWidget *parent = nullptr);
    QStandardItemModel *cards() const { return m_model; }
    // The record of the card clicked last (none after a reload).
    std::optional<QJsonObject> current() const;
    Delegate *delegate() const { return m_delegate; }
    // Frosted cards: translucent white from top left to bottom right, a white rim.
    void setFrosted(bool frosted);
    // Pulsing placeholder cards in place of the records, until the next
    // clear; with a `circle` across, each a circle with two bars beside it
    // and two under it, in place of the lines.
    void showPlaceholders(int count, int lines, bool buttons, int circle = 0);
    // Placeholders shaped as cards of boxes: an avatar disc with two bars
    // beside it and a pill at the right, then rows of this many boxes this
    // high (a negative count: that many short boxes; 0: a label's short box
    // in its column and its value's filling the rest), then one bar across
    // for the button (empty: the shapes above).
    void setPlaceholderBoxes(QList<QSize> rows) { m_placeholderBoxes = std::move(rows); }
    // The circled placeholders as status cards: a grey left edge, a status
    // block at the top right and a row of three short bars under the lines.
    void setPlaceholderStatusMarks(bool on) { m_placeholderMarks = on; }
    // The swept placeholders painted on the page's clock, on each of its
    // ticks, in step with the page's other placeholders.
    void setShimmerClock(ShimmerClock *clock);
    bool showsPlaceholders() const;
    // The cards of a model of the list's own (the list kit's) in place of
    // cards(); placeholders still show in cards() until hidePlaceholders().
    void setRecordModel(QAbstractItemModel *records);
    void hidePlaceholders();
    // A card under the pointer rises `height` px and takes the hovered look
    // (a blue rim and a deeper shadow) over 180 ms, easing out, and sinks
    // back as the pointer leaves it (0: cards stay put).
    void setHoverLift(qreal height);
    // How far a card is risen now (0 to 1).
    qreal liftOf(const QModelIndex &index) const;
    // Whether a tile that opens is open (a reload closes them all).
    bool isOpen(const QModelIndex &index) const;
    // Cards in columns by the rule (none: one card under another).
    void setColumns(const Columns &rule);
    // The columns the rule gives at the present width.
    int columns() const;
    // Lays the cards out again for the width and the cards there are now
    // (done by itself after a resize or a change of the cards).
    void relayout();

signals:
    // A card's button was pressed.
    void buttonClicked(const QJsonObject &record, const QString &key);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // A press on a card's button is the button's alone: the card is neither picked nor clicked.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    // A button standing as an icon alone says its label as a tooltip.
    bool viewportEvent(QEvent *event) override;

private:
    void pulse();
    QString buttonUnder(const QPointF &point, QModelIndex *index = nullptr) const;
    void showModel(QAbstractItemModel *model);
    void relayoutSoon();
    void watchCards();
    QStandardItemModel *m_model = nullptr;
    QList<QSize> m_placeholderBoxes;
    bool m_placeholderMarks = false;
    Columns m_rule;
    bool m_relayoutPosted = false;
    QMetaObject::Connection m_modelWatch[7];
    // Whether a card shows a busy ring (the turning needs frames).
    bool showsBusyRing() const;
    QAbstractItemModel *m_records = nullptr;
    Delegate *m_delegate = nullptr;
    QTimer *m_pulse = nullptr;
    // The card under the pointer and the one it left, with when that began (the clock's ms).
    void hoverTo(const QModelIndex &index);
    QPersistentModelIndex m_rising, m_sinking;
    QList<QPersistentModelIndex> m_open;
    void toggleOpen(const QModelIndex &index);
    qint64 m_risingSince = 0, m_sinkingSince = 0;
    qreal m_sinkingFrom = 0;
    bool moving() const;
};

} // namespace ListCards
