/*
 * Turns cards and their records into list items, then measures, paints and handles clicks on them
 * as one column or as a grid of equal cells. A card's values travel as item roles: written once
 * when the item is made, read back by the delegate for its height, its painting and its hit tests.
 * Those three share the same placing helpers, so a change to one measure has to reach them all.
 * The list swaps between its own model, which holds placeholders, and a record model, and watches
 * the one on show to lay out again. One timer repaints whatever moves.
 */
#include "ui/cards/list_cards.h"
#include "core/clock.h"

#include "ui/shimmer.h"
#include "ui/tokens.h"
#include "ui/drawn_texts.h"
#include "ui/eliding_label.h"

#include <QAbstractItemView>
#include <QGuiApplication>
#include <QHoverEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QPainter>
#include <QTimer>
#include <QToolTip>

#include <algorithm>

namespace ListCards {

// The first step whose `from` the width reaches wins, so steps have to be listed from the widest
// down. With {900, 3} then {600, 2}, a width of 1000 gives 3, 700 gives 2 and 500 gives 1; listed
// the other way round, 1000 would stop at 2. No steps give one column, and a step of 0 columns
// counts as 1.
int Columns::columnsAt(int width) const
{
    for (const Step &step : steps)
        if (width >= step.from)
            return qMax(1, step.columns);
    return 1;
}

// Packs a card into the roles the delegate reads back. What a card does not use is mostly left
// unset rather than stored empty, since readers take a role's presence as the answer (`isValid()`,
// or `toBool()` of nothing being false). The item comes back without a parent: the caller owns it
// until a model takes it.
QStandardItem *item(const QJsonObject &record, const Card &card)
{
    auto *it = new QStandardItem(card.title);
    it->setEditable(false);
    it->setData(record, RecordRole);
    it->setData(card.amount, AmountRole);
    it->setData(card.amountColor, AmountColorRole);
    it->setData(card.lines, LinesRole);
    // Groups, rows, note place and narrow order say where fields stand, so they are stored with
    // fields alone. A card with groups but no fields therefore has no FieldGroupsRole, and
    // `wideCard` answers false for it at every width.
    if (!card.fields.isEmpty()) {
        it->setData(lookData(card, FieldsRole), FieldsRole);
        QVariantList groups;
        for (const int g : card.fieldGroups)
            groups.append(g);
        if (!groups.isEmpty())
            it->setData(groups, FieldGroupsRole);
        QVariantList rows;
        for (const int r : card.fieldRows)
            rows.append(r);
        if (!rows.isEmpty())
            it->setData(rows, FieldRowsRole);
        if (card.noteAfter >= 0)
            it->setData(card.noteAfter, NoteAfterRole);
        QVariantList order;
        for (const int i : card.narrowOrder)
            order.append(i);
        if (!order.isEmpty())
            it->setData(order, NarrowOrderRole);
    }
    it->setData(card.chip, ChipRole);
    it->setData(card.chipColor, ChipColorRole);
    if (!card.chipIcon.isNull())
        it->setData(uint(card.chipIcon.code()), ChipIconRole);
    if (card.chipBeside)
        it->setData(true, ChipBesideRole);
    if (card.chipUnderAmount)
        it->setData(true, ChipUnderAmountRole);
    if (card.chipColumn >= 0)
        it->setData(card.chipColumn, ChipColumnRole);
    if (card.noteColumn >= 0)
        it->setData(card.noteColumn, NoteColumnRole);
    it->setData(card.edge, EdgeRole);
    it->setData(card.tint, TintRole);
    it->setData(card.note, NoteRole);
    if (!card.noteIcon.isNull())
        it->setData(uint(card.noteIcon.code()), NoteIconRole);
    it->setData(card.noteColor, NoteColorRole);
    if (!card.avatarInitial.isEmpty())
        it->setData(card.avatarInitial, AvatarRole);
    if (!card.avatarPicture.isEmpty())
        it->setData(card.avatarPicture, AvatarUrlRole);
    if (const QVariant buttons = buttonsData(card.buttons); buttons.isValid())
        it->setData(buttons, ButtonsRole);
    // These roles are packed by `lookData`, which keeps the rule for "not set" in one place. A new
    // role of this kind needs both its case there and its name in this list: without the name the
    // value is not stored, without the case `lookData` gives nothing.
    for (const int role : {AvatarShadeRole, LineIconsRole, RuleAfterRole, LineTagRole, TitleLabelRole, TitleLabelColorRole, TitleColorRole,
                           FieldLookRole, ButtonsAtEndRole, OpensRole, ButtonLeadRole, BoxesRole, FilledButtonsRole, TitleNarrowOnlyRole, AvatarSideRole,
                           FieldsByNeedRole, WideOnContentRole, ButtonsOneRowFromRole, LineEndsRole})
        if (const QVariant v = lookData(card, role); v.isValid())
            it->setData(v, role);
    return it;
}

// The style for an avatar with its own colours: the initial on a fill shaded from `from` to `to`.
// The letter's size is a share of the circle's height, so it follows the avatar's side: at 44 it
// is about 20 px (44 * 0.45 = 19.8).
CardDelegate::Picture AvatarLook::picture(const QString &initial) const
{
    CardDelegate::Picture style;
    style.shape = CardDelegate::Picture::Shape::Circle;
    style.fallbackFill = from;
    style.fallbackFillTo = to;
    style.loadingFill = Qt::transparent; // nothing until the picture or its failure
    style.initials = initial;
    style.initialsColor = ink;
    style.initialsShare = 0.45;
    return style;
}

// Copies the look into the card's flat fields, from where `lookData` packs them under
// AvatarShadeRole. `from` and `to` both have to be valid for that role to exist; ink and rim
// shadow may be invalid and are packed as they are.
void Card::setAvatarLook(const AvatarLook &look)
{
    avatarFrom = look.from;
    avatarTo = look.to;
    avatarInk = look.ink;
    avatarRimShadow = look.rimShadow;
    avatarDecodeScale = look.decodeScale;
}

// Gives the value a card has for one role, or an invalid QVariant where the card leaves it at its
// default or the role is not handled here. A caller can thus store or hand on the result without
// knowing each role's own test for "unset".
QVariant lookData(const Card &card, int role)
{
    switch (role) {
    case AvatarSideRole:
        // Two sides travel in one QSize, the wide card's as its width and the narrow card's as its
        // height. One of them may be 0: `avatarSideOf` puts the usual 44 in its place, so 56 and 0
        // mean 56 on a wide card and 44 on a narrow one.
        return card.avatarSide > 0 || card.avatarNarrowSide > 0 ? QVariant(QSize(card.avatarSide, card.avatarNarrowSide)) : QVariant();
    case AvatarShadeRole:
        // The order in this list is a contract with `paint`, which reads by position: from, to,
        // ink, rim shadow, decode scale. A new value belongs at the end, or the positions read
        // there have to move with it.
        return card.avatarFrom.isValid() && card.avatarTo.isValid()
                   ? QVariant(QVariantList{card.avatarFrom, card.avatarTo, card.avatarInk, card.avatarRimShadow, card.avatarDecodeScale})
                   : QVariant();
    case LineEndsRole:
        return card.lineEnds.isEmpty() ? QVariant() : QVariant(card.lineEnds);
    case LineIconsRole: {
        if (card.lineIcons.isEmpty())
            return {};
        QVariantList icons;
        // A line without an icon still takes its place in the list, as 0. Leaving it out would
        // shift the icons after it onto the wrong lines, since `paint` looks them up by the line's
        // index.
        for (const MaterialIcon &icon : card.lineIcons)
            icons << uint(icon.isNull() ? 0 : icon.code());
        return icons;
    }
    case RuleAfterRole: return card.ruleAfter >= 0 ? QVariant(card.ruleAfter) : QVariant();
    case ChipUnderAmountRole: return card.chipUnderAmount ? QVariant(true) : QVariant();
    case ChipIconRole: return card.chipIcon.isNull() ? QVariant() : QVariant(uint(card.chipIcon.code()));
    case NoteIconRole: return card.noteIcon.isNull() ? QVariant() : QVariant(uint(card.noteIcon.code()));
    case TitleLabelRole: return card.titleLabel.isEmpty() ? QVariant() : QVariant(card.titleLabel);
    case TitleLabelColorRole: return card.titleLabelColor.isValid() ? QVariant(card.titleLabelColor) : QVariant();
    case TitleColorRole: return card.titleColor.isValid() ? QVariant(card.titleColor) : QVariant();
    case FieldsByNeedRole: return card.fieldsByNeed ? QVariant(true) : QVariant();
    // Without field groups a card has no wide layout, so this flag and the one below are dropped
    // then. `avatarSideOf`, `wideCard` and `paint` can read them without asking about the groups
    // again.
    case WideOnContentRole: return card.wideOnContent && !card.fieldGroups.isEmpty() ? QVariant(true) : QVariant();
    case TitleNarrowOnlyRole: return card.titleNarrowOnly && !card.fieldGroups.isEmpty() ? QVariant(true) : QVariant();
    case FieldsRole: {
        if (card.fields.isEmpty())
            return {};
        QVariantList fields;
        for (const auto &[label, value] : card.fields)
            fields.append(QStringList{label, value});
        return fields;
    }
    case FieldLookRole: {
        const Card::FieldLook &f = card.fieldLook;
        // The field look is stored as soon as one of its four parts is set, and then with all
        // four, so a reader finds an invalid colour, false, an empty list or 0 for the others.
        // `colors` goes by the field's place in the card's list, not by where the field stands.
        if (!f.labelColor.isValid() && !f.bold && f.colors.isEmpty() && f.flow <= 0)
            return {};
        QVariantList colors;
        for (const QColor &c : f.colors)
            colors << c;
        return QVariantMap{{"labelColor", f.labelColor}, {"bold", f.bold}, {"colors", colors}, {"flow", f.flow}};
    }
    // One role answers two questions: any value means icons alone at the card's end, and 2 means
    // they stand beside the lines instead of under them. Readers use `toBool()` for the first and
    // `toInt() == 2` for the second, so a further kind must not be 0.
    case ButtonsAtEndRole: return card.buttonsAtEnd ? QVariant(card.buttonsBeside ? 2 : 1) : QVariant();
    case OpensRole: return card.opens ? QVariant(true) : QVariant();
    case ButtonsOneRowFromRole: return card.buttonsOneRowFrom > 0 ? QVariant(card.buttonsOneRowFrom) : QVariant();
    case FilledButtonsRole: return card.filledButtons ? QVariant(true) : QVariant();
    case ButtonLeadRole:
        // A lead needs both its words and the key of the button it stands before. `buttonRectsOf`
        // indents the button with that key and `paint` writes the words in the room left free.
        return card.leadKey.isEmpty() || card.lead.isEmpty() ? QVariant() : QVariant(QVariantMap{{"key", card.leadKey}, {"text", card.lead}});
    case BoxesRole: {
        if (card.boxes.isEmpty())
            return {};
        QVariantList rows;
        for (const QList<Card::Box> &row : card.boxes) {
            QVariantList boxes;
            for (const Card::Box &b : row) {
                QVariantList pairs, inks, bold;
                for (const auto &[label, value] : b.rows)
                    pairs << QStringList{label, value};
                for (const QColor &c : b.rowInks)
                    inks << c;
                for (const bool x : b.rowBold)
                    bold << x;
                boxes << QVariantMap{{"label", b.label},   {"value", b.value},       {"icon", uint(b.icon.isNull() ? 0 : b.icon.code())},
                                     {"ink", b.ink},       {"iconInk", b.iconInk},   {"fill", b.fill},         {"badge", b.badge},
                                     {"badgeColor", b.badgeColor}, {"across", b.across}, {"bold", b.bold},
                                     {"rows", pairs},      {"rowInks", inks},        {"rowBold", bold},
                                     {"labelWidth", b.labelWidth}};
            }
            // The wrapping QVariant keeps the rows apart. Streaming the bare list would append its
            // boxes one by one to `rows`, and two rows of two boxes would come out as four entries
            // instead of two.
            rows << QVariant(boxes);
        }
        return rows;
    }
    case LineTagRole: {
        // A tag needs a line to stand on, counted from 0, and at least one of its two sources.
        // Tags with empty words are skipped below, so the list keeps the order of those that have
        // some.
        if (card.tagLine < 0 || (card.tag.isEmpty() && card.moreTags.isEmpty()))
            return {};
        QVariantList tags;
        if (!card.tag.isEmpty())
            tags << QVariantMap{{"text", card.tag}, {"color", card.tagColor}};
        for (const Card::Tag &t : card.moreTags)
            if (!t.text.isEmpty())
                tags << QVariantMap{{"text", t.text}, {"color", t.color}};
        // The first one's words and colour also on their own, as one tag.
        const QVariantMap first = tags.value(0).toMap();
        return QVariantMap{{"line", card.tagLine}, {"text", first.value("text")}, {"color", first.value("color")}, {"tags", tags}};
    }
    default: return {};
    }
}

// Each button becomes a map read by name in the hit test and the painting. No buttons give an
// invalid variant, so `item` leaves the role unset and the height takes no button row.
QVariant buttonsData(const QList<Button> &buttons)
{
    QVariantList out;
    for (const Button &b : buttons)
        out << QVariantMap{{"key", b.key}, {"label", b.label}, {"icon", uint(b.icon.code())}, {"color", b.color}, {"busy", b.busy}};
    return out.isEmpty() ? QVariant() : QVariant(out);
}

QJsonObject recordAt(const QModelIndex &index) { return index.data(RecordRole).toJsonObject(); }

// The spaces around the name go first, so " anna" gives "A"; a name that is empty or just spaces
// gives "?". The result is thus not empty, which matters because an empty AvatarRole means a card
// without an avatar.
QString initialOf(const QString &name)
{
    const QString t = name.trimmed();
    return t.isEmpty() ? QStringLiteral("?") : t.left(1).toUpper();
}

namespace {
// The solid look the delegate starts with and `List::setFrosted` returns to. The cell's width of 0
// with `followsView` asks for the view's width, at least 280; its height of 120 does not last, as
// `Delegate::sizeHint` replaces it with the measured one.
CardDelegate::Look feeCardLook()
{
    CardDelegate::Look l;
    l.margins = QMarginsF(8, 6, 8, 6);
    l.radius = Tokens::Radius::medium;
    l.border = Tokens::border;
    l.hoverTint = QColor(0, 0, 0, 8);
    l.pressedTint = QColor(0, 0, 0, 16);
    l.cell = QSize(0, 120);
    l.followsView = true;
    l.minWidth = 280;
    return l;
}
constexpr int kLine = 20;
constexpr int kRule = 9; // a rule's line: 4 above, 1, 4 below
constexpr int kButtonHeight = 34;
constexpr int kAvatar = 44;
constexpr qreal kEndButton = 36; // an icon alone at the card's end

constexpr int kBoxGap = 8;
constexpr int kPlaceholderButton = 44;
constexpr int kPlaceholderLabel = 120; // the label column of a card's detail rows
constexpr int kPlaceholderBarsRow = 8 + 12; // the status placeholder's three short bars
constexpr int kBoxRow = 22; // a row of a box's label column

// A box's height: its padding, then a label line over the value's, the
// label and value on one line, or its rows.
qreal boxHeight(const QVariantMap &box)
{
    // The 16 is 8 of padding above and below. Three rows give 16 + 3 * 22 = 82, a label over its
    // value 16 + 18 + 20 = 54, and a value alone or a label across from its value 36. `paint`
    // steps by the same 22 and 18, so these numbers change together.
    if (const int rows = int(box.value(QStringLiteral("rows")).toList().size()); rows > 0)
        return 16 + rows * kBoxRow;
    const bool labelled = !box.value(QStringLiteral("label")).toString().isEmpty() && !box.value(QStringLiteral("across")).toBool();
    return 16 + (labelled ? 18 : 0) + 20;
}

// The boxes' rows with the gaps above each.
qreal boxesHeight(const QVariantList &rows)
{
    // A row is as tall as its tallest box: a labelled box (54) next to a plain one (36) adds 8 +
    // 54 = 62. `paint` advances by the same gap and the same maximum, which keeps the buttons
    // clear of the last row.
    qreal h = 0;
    for (const QVariant &row : rows) {
        qreal tallest = 0;
        for (const QVariant &b : row.toList())
            tallest = qMax(tallest, boxHeight(b.toMap()));
        h += kBoxGap + tallest;
    }
    return h;
}

// Member pictures below the service host come with the session's token.
ImageStore::Source avatarSource(const QUrl &url, int decodeWidth)
{
    // The test on "http" takes https as well. Other addresses, such as a bare path with no scheme,
    // are passed on as protected files.
    if (url.scheme().startsWith(QLatin1String("http")))
        return {url, ImageStore::Access::Public, decodeWidth};
    return ImageStore::Source::protectedFile(url.toString(), decodeWidth);
}

// A field: its label's line over its value's.
constexpr int kFieldHeight = 38;

// The card's content area: inside its margins and its edge.
qreal contentWidth(const QModelIndex &index, qreal cardWidth)
{
    // 32 is the margin of 16 on either side, and 4 is how far a coloured edge pushes the content
    // right in `paint`. A card 400 wide has 368 of content, or 364 with an edge.
    return cardWidth - 32 - (index.data(EdgeRole).value<QColor>().isValid() ? 4 : 0);
}

// The avatar's side on a card this wide: the wide one while the card still
// takes the wide columns (measured on its text beside this avatar, or on its
// whole content area), else the narrow one.
int avatarSideOf(const QModelIndex &index, qreal cardWidth)
{
    // The room is measured beside the wide avatar whichever side is chosen in the end, so the
    // answer does not depend on itself. With sides 64 and 40, a card 720 wide leaves 688 - 76 =
    // 612 and takes 64; one 500 wide leaves 392 and takes 40. A card without groups takes the
    // narrow side.
    const QSize sides = index.data(AvatarSideRole).toSize();
    const int wide = sides.width() > 0 ? sides.width() : kAvatar, narrow = sides.height() > 0 ? sides.height() : kAvatar;
    const qreal room = contentWidth(index, cardWidth) - (index.data(WideOnContentRole).toBool() ? 0 : wide + 12);
    return !index.data(FieldGroupsRole).toList().isEmpty() && room >= 600 ? wide : narrow;
}

// The text's width beside the avatar, as painted.
qreal textWidthOf(const QModelIndex &index, qreal cardWidth)
{
    // This has to equal the width of `inner` in `paint`. Fields, chips and their line breaks are
    // decided from it while measuring, and a different number there would paint more rows than the
    // height has room for.
    return contentWidth(index, cardWidth) - (index.data(AvatarRole).toString().isEmpty() ? 0 : avatarSideOf(index, cardWidth) + 12);
}

// The room the avatar and its gap take at the text's left.
qreal underAvatarOf(const QModelIndex &index, qreal cardWidth)
{
    return index.data(AvatarRole).toString().isEmpty() ? 0 : avatarSideOf(index, cardWidth) + 12;
}

// Whether the card takes its wide columns: 600 px of text beside the avatar,
// or of its whole content area where the card asks so.
bool wideCard(const QModelIndex &index, qreal cardWidth)
{
    // No groups means no wide columns, however wide the card is. Otherwise the limit is 600 of
    // either measure: a card 690 wide with the usual avatar and no edge has 658 of content and 602
    // of text, so it is wide by both.
    if (index.data(FieldGroupsRole).toList().isEmpty())
        return false;
    return (index.data(WideOnContentRole).toBool() ? contentWidth(index, cardWidth) : textWidthOf(index, cardWidth)) >= 600;
}

// The columns for fields that bring neither groups, rows nor a flow of their own: three from 420
// of text, two from 280, else one.
int fieldColumns(qreal textWidth)
{
    return textWidth >= 420 ? 3 : textWidth >= 280 ? 2 : 1;
}

constexpr qreal kPairGap = 8; // between narrow fields abreast, by need

// Where each field stands (column, row), and how many columns and rows
// they take: in the card's groups where the text is wide enough, else
// abreast by the width.
struct FieldPlaces
{
    // `at`, and `span` and `boxes` where they are filled, go by the field's place in FieldsRole,
    // not by the order on the card. A place of (-1, -1) is a field this layout leaves out, so
    // readers test for a negative column before using it as an index.
    QList<QPoint> at;
    QList<int> span; // columns each field takes (none: one)
    int columns = 1;
    int rows = 0;
    int noteAfterRow = -1; // narrow rows: the note's chip under this row
    // Narrow rows by need: a field's own left (from the text's left) and
    // width where the pair shares its row by its labels' needs (width 0:
    // by its column).
    QList<QPair<qreal, qreal>> boxes;
};

// `underAvatar`: narrow rows by need after the first stand under the
// avatar, across the card's whole content: the room they gain at the left.
FieldPlaces fieldPlaces(const QModelIndex &index, qreal textWidth, bool wide, qreal underAvatar = 0)
{
    FieldPlaces out;
    const qsizetype count = index.data(FieldsRole).toList().size();
    const QVariantList groups = index.data(FieldGroupsRole).toList();
    // Groups fill column by column. {2, 3} with five fields gives (0,0), (0,1), (1,0), (1,1),
    // (1,2) and three rows. The groups have to add up to the number of fields: a field beyond
    // their sum gets no place in the wide layout and is not painted.
    if (!groups.isEmpty() && wide) {
        out.columns = int(groups.size());
        for (int column = 0; column < groups.size(); ++column)
            for (int row = 0; row < groups[column].toInt() && out.at.size() < count; ++row) {
                out.at << QPoint(column, row);
                out.rows = qMax(out.rows, row + 1);
            }
        return out;
    }
    if (const QVariantList rows = index.data(FieldRowsRole).toList(); !rows.isEmpty()) {
        // The card's own rows: abreast in equal shares from 300 px, else one under another.
        int widest = 1;
        for (const QVariant &r : rows)
            widest = qMax(widest, r.toInt());
        const bool byNeed = index.data(FieldsByNeedRole).toBool();
        // By need, the grid keeps as many columns as the fullest row at every width, because each
        // row decides below whether it breaks. Without that, a text under 300 drops the whole card
        // to one column.
        out.columns = byNeed || textWidth >= 300 ? widest : 1;
        const QVariantList fields = index.data(FieldsRole).toList();
        // By need: a row's fields abreast while each one's label and value fit its share.
        const auto fitAbreast = [&](int first, int inRow, const QList<int> &order, qreal rowWidth) {
            const QFont base = QGuiApplication::font();
            const QFontMetricsF label(CardDelegate::sized(base, 11, QFont::DemiBold)), value(CardDelegate::sized(base, 13));
            // An equal share of the row after its gaps: two fields in 308 get (308 - 8) / 2 = 150.
            // A label or a value of 149 still fits with the 1 kept for rounding, one of 150 does
            // not. The fonts come from the application because `heightFor` has no style option to
            // take one from, and both callers must get the same answer.
            const qreal share = (rowWidth - kPairGap * (inRow - 1)) / inRow;
            for (int i = first; i < first + inRow && i < order.size(); ++i) {
                const QStringList f = fields.value(order[i]).toStringList();
                if (label.horizontalAdvance(f.value(0)) + 1 > share || value.horizontalAdvance(f.value(1)) + 1 > share)
                    return false;
            }
            return true;
        };
        // Else abreast while their labels fit side by side: each takes its
        // label's width and an equal part of the rest, its value cut there.
        const auto labelShares = [&](int first, int inRow, const QList<int> &order, qreal rowWidth) {
            const QFontMetricsF label(CardDelegate::sized(QGuiApplication::font(), 11, QFont::DemiBold));
            QList<qreal> needs;
            for (int i = first; i < first + inRow && i < order.size(); ++i)
                needs << label.horizontalAdvance(fields.value(order[i]).toStringList().value(0)) + 1;
            // What is left once each label has its width and the gaps are taken. In a row of 308
            // with labels needing 100 and 60, 308 - 8 - 160 = 140 is left, 70 for each: the boxes
            // are (0, 170) and (178, 130). Less than nothing left returns no boxes, and the fields
            // then stand one under another.
            qreal rest = rowWidth - kPairGap * (needs.size() - 1);
            for (const qreal need : std::as_const(needs))
                rest -= need;
            QList<QPair<qreal, qreal>> boxes;
            if (rest < 0)
                return boxes;
            qreal x = 0;
            for (const qreal need : std::as_const(needs)) {
                boxes << qMakePair(x, need + rest / needs.size());
                x += boxes.last().second + kPairGap;
            }
            return boxes;
        };
        const QVariant noteAfter = index.data(NoteAfterRole);
        // The fields this layout shows, in its order (by their places in the card's list).
        QList<int> shown;
        // The narrow order may leave fields out on purpose, and places outside the list are
        // ignored. If nothing usable remains, all fields are shown in their own order. Each place
        // should be listed once: a second mention uses up a spot while the field is painted at the
        // first.
        for (const QVariant &v : index.data(NarrowOrderRole).toList())
            if (v.toInt() >= 0 && v.toInt() < count)
                shown << v.toInt();
        if (shown.isEmpty())
            for (int i = 0; i < count; ++i)
                shown << i;
        QList<QPoint> at;
        QList<int> span;
        QList<QPair<qreal, qreal>> boxes;
        int row = 0;
        for (int r = 0; r < rows.size() && at.size() < shown.size(); ++r) {
            const int inRow = qMax(1, rows[r].toInt());
            // Under the avatar, the row from the content's left.
            const qreal from = byNeed && r > 0 ? -underAvatar : 0;
            // `from` is 0 or negative, so subtracting it widens the row. With 250 of text and 56
            // under the avatar, the second row starts at -56 and is 306 wide. The first row stays
            // beside the avatar and keeps the 250.
            const qreal rowWidth = textWidth - from;
            const bool even = byNeed && fitAbreast(int(at.size()), inRow, shown, rowWidth);
            QList<QPair<qreal, qreal>> shares;
            if (byNeed && inRow > 1 && !even)
                shares = labelShares(int(at.size()), inRow, shown, rowWidth);
            // How many of the row's fields stand on one line. By the width, the row's own number,
            // cut to 1 where the text is under 300. By need, the full number if equal shares fit
            // or the labels could share the room, else 1.
            const int perLine = !byNeed ? qMin(inRow, out.columns) : even || !shares.isEmpty() ? inRow : 1;
            // A row reaching under the avatar cannot use the grid's columns, which start at the
            // text's left, so it gets boxes of its own. For the 306 above and two fields, each is
            // (306 - 8) / 2 = 149 wide, at -56 and at 101, the last ending at 250. A row at the
            // text's left without label shares keeps width 0, which means "use the column".
            if (shares.isEmpty() && from < 0) {
                // Equal shares of the row, or each field across it.
                const qreal share = perLine > 1 ? (rowWidth - kPairGap * (perLine - 1)) / perLine : rowWidth;
                for (int i = 0; i < inRow; ++i)
                    shares << qMakePair(from + (i % perLine) * (share + kPairGap), share);
            } else {
                for (QPair<qreal, qreal> &share : shares)
                    share.first += from;
            }
            for (int i = 0; i < inRow && at.size() < shown.size(); ++i) {
                boxes << shares.value(i, qMakePair(qreal(0), qreal(0)));
                // A row with fewer fields than the grid has columns spreads over them: in a grid
                // of two, a single field takes column 0 with a span of 2. Where a row of two has
                // to break, `perLine` is 1 and the fields go to (0, row) and (0, row + 1).
                at << QPoint((i % perLine) * (out.columns / perLine), row + i / perLine);
                span << out.columns / perLine;
                // The note's place counts fields laid so far, so 2 puts it after the second one.
                // It goes under the whole row that field stands in, even when another field
                // follows on the same line. A count of 0 matches no field, and the note then keeps
                // its usual line.
                if (noteAfter.isValid() && at.size() == noteAfter.toInt())
                    out.noteAfterRow = at.last().y();
            }
            row = at.last().y() + 1;
        }
        // Fields the card's rows do not cover still show, one to a line across the full width.
        // With rows {2} and four fields, the third and fourth stand on rows 1 and 2.
        for (qsizetype i = at.size(); i < shown.size(); ++i) {
            at << QPoint(0, row++);
            span << out.columns;
            boxes << qMakePair(qreal(0), qreal(0));
        }
        // A field left out stands nowhere (-1).
        for (int i = 0; i < count; ++i) {
            // So far the lists follow the order of showing; here they are put back into the order
            // of the card's list. A reader can then use one index for the field, its place, its
            // span, its box and its colour.
            const qsizetype k = shown.indexOf(i);
            out.at << (k < 0 ? QPoint(-1, -1) : at[k]);
            out.span << (k < 0 ? 1 : span[k]);
            out.boxes << (k < 0 ? qMakePair(qreal(0), qreal(0)) : boxes[k]);
        }
        out.rows = row;
        return out;
    }
    const int flow = index.data(FieldLookRole).toMap().value(QStringLiteral("flow")).toInt();
    // As many columns of at least `flow` as fit with 12 between them. For 400 of text and a flow
    // of 120, (400 + 12) / (120 + 12) gives 3, each 125 wide. There are not more columns than
    // fields, and the inner maximum of 1 keeps the bounds in order when there are none.
    out.columns = flow > 0 ? qBound(1, int((textWidth + 12) / (flow + 12)), int(qMax<qsizetype>(1, count))) : fieldColumns(textWidth);
    for (int i = 0; i < count; ++i)
        out.at << QPoint(i % out.columns, i / out.columns);
    // Whole division rounded up: five fields in three columns take (5 + 2) / 3 = 2 rows, and no
    // fields take none.
    out.rows = int((count + out.columns - 1) / out.columns);
    return out;
}

// A chip's line in a column: its height and the gap above it.
constexpr int kChipLine = 30;
constexpr int kChipExtraLine = 16; // each further line of a chip that breaks
constexpr int kTitleLabel = 16; // a label over the title

// Where the chip and the note stand: in the wide columns when the card asks
// and its text is wide enough; the chip otherwise beside the title when it
// asks a column, else under the title.
struct ChipPlaces
{
    bool wide = false;
    int chipColumn = -1; // in the columns
    int noteColumn = -1;
    bool chipBeside = false;
    bool chipUnderTitle = false;
    bool chipUnderAmount = false; // at the first line's right
    QStringList chipUnderLines; // the chip's lines under the title (by need: two where one is too long)
    bool noteLine = false;   // under the fields, as a line
    int noteAfterRow = -1;   // narrow: as a chip under this row of fields
    qreal fieldsHeight = 0;  // the fields with the chips among them
    QList<int> columnRows;   // fields in each column (wide)
};

// A small tag: its words in the ink on a pale fill of it.
CardDelegate::Chip tagChip(const QColor &ink, const QFont &font, qreal padding, qreal radius)
{
    CardDelegate::Chip c;
    c.fill = QColor(ink.red(), ink.green(), ink.blue(), 31);
    c.textColor = ink;
    c.font = font;
    c.textLeft = padding;
    c.textRight = padding;
    c.radius = radius;
    return c;
}

// A chip in a light tint of its ink, its icon (when given) before the words.
CardDelegate::Chip tintedChip(const QColor &ink, const QFont &font, uint icon)
{
    CardDelegate::Chip chip;
    chip.fill = QColor(ink.red(), ink.green(), ink.blue(), 26);
    chip.textColor = ink;
    chip.font = font;
    chip.textLeft = 10;
    chip.textRight = 10;
    // An icon code of 0 means no icon. With one, the words start at 28 instead of 10, so the code
    // has to be passed when a chip is merely measured too: words of 60 need 60 + 28 + 10 + 2 = 100
    // with an icon and 82 without.
    if (icon) {
        chip.icon = MaterialIcon(char32_t(icon));
        chip.iconColor = ink;
        chip.iconSize = 14;
        chip.iconCentre = 17;
        chip.textLeft = 28;
    }
    return chip;
}

// The wider of a text's two balanced lines.
qreal twoLineWidth(const QString &text, const QFontMetricsF &metrics)
{
    qreal widest = 0;
    for (const QString &line : balancedLinesOf(text, metrics))
        widest = qMax(widest, metrics.horizontalAdvance(line));
    return widest;
}

// Settles where the chip and the note go and how tall the fields become with them. Both
// `heightFor` and `paint` call this and must pass the same text width, wide answer and room under
// the avatar, or the card's height and its drawing part ways. The chip's places are tried in turn:
// its column, the first line's right, beside the title, under the title.
ChipPlaces chipPlaces(const QModelIndex &index, qreal textWidth, bool wide, qreal underAvatar = 0)
{
    ChipPlaces out;
    const FieldPlaces places = fieldPlaces(index, textWidth, wide, underAvatar);
    const bool chip = !index.data(ChipRole).toString().isEmpty();
    const bool note = !index.data(NoteRole).toString().isEmpty();
    const QVariant chipColumn = index.data(ChipColumnRole), noteColumn = index.data(NoteColumnRole);
    out.wide = !index.data(FieldGroupsRole).toList().isEmpty() && wide;
    out.columnRows = QList<int>(places.columns, 0);
    // A column's count is the row of its lowest field plus one, so chips can stand right below it.
    // Fields left out have a negative column and must be skipped before the list is indexed.
    for (const QPoint &at : places.at)
        if (at.x() >= 0)
            out.columnRows[at.x()] = qMax(out.columnRows[at.x()], at.y() + 1);
    QList<qreal> heights(places.columns, 0);
    for (int c = 0; c < places.columns; ++c)
        heights[c] = out.columnRows[c] * kFieldHeight;
    // A column the card does not have is not used. On a narrow card, or with a column number too
    // high, a chip that asks for one goes on to the next tests and ends beside the title unless it
    // may stand under the amount.
    if (chip && chipColumn.isValid() && out.wide && chipColumn.toInt() < places.columns) {
        out.chipColumn = chipColumn.toInt();
        heights[out.chipColumn] += kChipLine;
    } else if (chip && index.data(ChipUnderAmountRole).toBool() && !index.data(LinesRole).toStringList().isEmpty()) {
        out.chipUnderAmount = true;
    } else if (chip) {
        out.chipBeside = index.data(ChipBesideRole).toBool() || chipColumn.isValid();
        if (out.chipBeside && index.data(FieldsByNeedRole).toBool()) {
            // By need: under the title where it and the title cannot both be whole on one line.
            const QFont base = QGuiApplication::font();
            const QVariant title = index.data(TitleRole);
            const qreal titleNeed = qMax(QFontMetricsF(CardDelegate::sized(base, 15, QFont::Bold))
                                             .horizontalAdvance((title.isValid() ? title : index.data(Qt::DisplayRole)).toString()),
                                         QFontMetricsF(CardDelegate::sized(base, 11, QFont::DemiBold))
                                             .horizontalAdvance(index.data(TitleLabelRole).toString()));
            // Black stands in for the chip's colour, which has no part in its width; the style is
            // built to get the font and the paddings the painted chip will have.
            const CardDelegate::Chip style = tintedChip(Qt::black, CardDelegate::sized(base, 12, QFont::DemiBold), index.data(ChipIconRole).toUInt());
            const QString words = index.data(ChipRole).toString();
            const QFontMetricsF metrics(style.font);
            const qreal pad = style.textLeft + style.textRight + 2;
            const qreal chipNeed = metrics.horizontalAdvance(words) + pad;
            // Else, narrow, still beside it on two lines, the title cut
            // where it must be but never its label: where the two lines
            // leave the label too little, under the title.
            const qreal labelNeed = QFontMetricsF(CardDelegate::sized(base, 11, QFont::DemiBold))
                                        .horizontalAdvance(index.data(TitleLabelRole).toString());
            const qreal twoLines = twoLineWidth(words, metrics) + pad;
            // Take 300 of text, a title of 150, its label of 80 and a chip of 160. On one line
            // they need 322, too much. If the chip's two lines need 100, that is under 180 (0.6 of
            // the text) and 80 + 12 + 100 fits, so it stays beside the title, which is cut. With a
            // label of 200 it would need 312 and goes under the title.
            out.chipBeside = titleNeed + 12 + chipNeed <= textWidth
                             || (!wide && twoLines <= textWidth * 0.6 && labelNeed + 12 + qMin(chipNeed, twoLines) <= textWidth);
            // These lines are filled in by need alone; an empty list means a chip on one line.
            // `heightFor` adds 16 for each line after the first, and `paint` breaks the chip at
            // the same words.
            if (!out.chipBeside)
                out.chipUnderLines = chipNeed <= textWidth ? QStringList{words} : balancedLinesOf(words, metrics);
        }
        out.chipUnderTitle = !out.chipBeside;
    }
    // The note takes its column on a wide card, else the row of fields it was placed after, else a
    // line of its own below the fields. Exactly one of the three is set when there is a note, and
    // none when there is not.
    if (note && noteColumn.isValid() && out.wide && noteColumn.toInt() < places.columns) {
        out.noteColumn = noteColumn.toInt();
        heights[out.noteColumn] += kChipLine;
    } else if (note && !out.wide && places.noteAfterRow >= 0) {
        out.noteAfterRow = places.noteAfterRow;
    } else {
        out.noteLine = note;
    }
    // Starts from the grid's rows and grows where a column with its chips is taller. With groups
    // {2, 3}, a chip under the first column needs 2 * 38 + 30 = 106, less than the 114 of three
    // rows, so nothing is added; under the second it makes 144.
    out.fieldsHeight = index.data(FieldsRole).toList().isEmpty() ? 0 : places.rows * kFieldHeight + (out.noteAfterRow >= 0 ? kChipLine : 0);
    for (const qreal h : heights)
        out.fieldsHeight = qMax(out.fieldsHeight, h);
    return out;
}

// The first wide column a chip standing in `column`, its top `top` under
// the fields, may reach back to: the columns at its left that end above it
// leave it their room (theirs while it fits its own).
int chipReachFrom(const ChipPlaces &chips, int column, qreal top)
{
    int from = column;
    while (from > 0) {
        const int left = from - 1;
        // With 1, 2 and 3 fields in the columns, a chip under the third has its top at 114. The
        // second column ends at 76 and the first at 38, so it may reach back to column 0. Were the
        // second to hold four fields, it would end at 152 and the chip would stay in its own
        // column. An end level with the top does not block it.
        const qreal bottom = chips.columnRows.value(left) * kFieldHeight + (left == chips.noteColumn || left == chips.chipColumn ? kChipLine : 0);
        if (bottom > top)
            break;
        from = left;
    }
    return from;
}

// A text as painted in its box, for DrawnTexts (paintLine elides at the box's whole pixels).
DrawnTexts::Text drawnText(const QString &text, const QFont &font, const QRectF &box)
{
    const QFontMetrics metrics(font);
    // The needed height is cut to the box's, so a text can exceed its box in width but not in
    // height. The corner is rounded with `floor` because a plain cast rounds toward zero: a card
    // scrolled partly out at -3.5 has to give -4.
    return {text, QSize(metrics.horizontalAdvance(text), qMin(metrics.height(), int(box.height()))),
            QRect(QPoint(int(std::floor(box.left())), int(std::floor(box.top()))), QSize(int(box.width()), int(box.height())))};
}

// The words a card drew told to its view's viewport, those of cards drawn
// before at its place dropped, and only words wholly on show kept.
void tellDrawn(const QStyleOptionViewItem &option, const QList<DrawnTexts::Text> &texts)
{
    const auto *view = qobject_cast<const QAbstractItemView *>(option.widget);
    QWidget *target = view ? view->viewport() : const_cast<QWidget *>(option.widget);
    if (!target)
        return;
    // The list on the viewport is rebuilt for each card painted: words of other cards stay, those
    // inside this card's cell are replaced. Words partly outside the viewport are dropped, since
    // the view's border hides their end and not the card's layout.
    QList<DrawnTexts::Text> kept;
    for (const DrawnTexts::Text &t : DrawnTexts::of(target))
        if (!t.box.intersects(option.rect) && target->rect().contains(t.box))
            kept << t;
    for (const DrawnTexts::Text &t : texts)
        if (target->rect().contains(t.box))
            kept << t;
    DrawnTexts::tell(target, kept);
}

constexpr qreal kButtonIcon = 22;    // a button's icon and the gap before its label
constexpr qreal kButtonContent = 24; // those, and room for the label's rounding
QFont buttonFontOf(const QFont &base, bool smaller = false)
{
    return CardDelegate::sized(base, smaller ? 12 : 13, QFont::DemiBold);
}

// Each of `count` equal buttons' width in a row across the card.
qreal buttonShare(qreal cardWidth, int count) { return (cardWidth - 32 - (count - 1) * 8) / count; }

// Whether every label, after its icon and 2 clear of each rim, is whole in a share.
bool labelsFit(const QFont &font, qreal share, const QVariantList &buttons)
{
    const QFontMetricsF metrics(font);
    qreal widest = 0;
    for (const QVariant &b : buttons)
        widest = qMax(widest, metrics.horizontalAdvance(b.toMap().value(QStringLiteral("label")).toString()));
    // The widest label decides for every button. A label of 50.2 needs a share of 51 + 22 + 4 =
    // 77; a card 360 wide with three buttons gives each (328 - 16) / 3 = 104.
    return share >= std::ceil(widest) + kButtonIcon + 4;
}

// The words of buttons standing one row from `oneRowFrom`: a size smaller
// where their own size does not fit and that one does.
bool smallerLabels(qreal cardWidth, const QVariantList &buttons, int oneRowFrom)
{
    // Answers for a card that asks for one row from a given room; others keep the usual size. The
    // measuring and the painting both ask this, so the row count and the font drawn follow one
    // decision.
    if (oneRowFrom <= 0 || buttons.isEmpty() || cardWidth - 32 < oneRowFrom)
        return false;
    const qreal share = buttonShare(cardWidth, int(buttons.size()));
    const QFont base = QGuiApplication::font();
    return !labelsFit(buttonFontOf(base), share, buttons) && labelsFit(buttonFontOf(base, true), share, buttons);
}

// One row of equal buttons while each one's icon and label fit its share
// (a busy one keeps its room), or from `oneRowFrom` of room where the card
// asks so; else two a row.
int buttonRows(qreal cardWidth, const QVariantList &buttons, int oneRowFrom)
{
    const int count = int(buttons.size());
    if (count == 0)
        return 0;
    const bool roomy = oneRowFrom <= 0 || cardWidth - 32 >= oneRowFrom;
    const QFont font = buttonFontOf(QGuiApplication::font(), smallerLabels(cardWidth, buttons, oneRowFrom));
    // Two a row, rounded up: three buttons take two rows, one takes one. A card that sets
    // `oneRowFrom` and has less room than that goes two a row even where its labels would fit in
    // one.
    return roomy && labelsFit(font, buttonShare(cardWidth, count), buttons) ? 1 : (count + 1) / 2;
}
} // namespace

Delegate::Delegate(QObject *parent) : CardDelegate(feeCardLook(), parent) {}

// The width comes from the base class, which follows the view; the height is then measured for
// that width.
QSize Delegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // In a grid each cell has the size `List::relayout` worked out from the tallest card, so the
    // single card is not asked. Clearing the grid cell is what brings measured heights back.
    if (m_gridCell.isValid())
        return m_gridCell;
    QSize s = CardDelegate::sizeHint(option, index);
    s.setHeight(heightFor(index, s.width()));
    return s;
}

// Adds up what `paint` will draw, part by part and in its order, without drawing. The width it
// takes is the cell's, and the card's margins come off inside. Any part given a new height in
// `paint` needs the same change here, since buttons are placed from the card's bottom up and would
// run into the content.
int Delegate::heightFor(const QModelIndex &index, qreal cellWidth) const
{
    // A placeholder with a circle of 48 takes 12 of margins, 14 above, the circle, a gap of 12, 28
    // for two bars and 16 below: 130. The status kind adds 20 for its row of short bars and makes
    // 150.
    if (const int circle = index.data(PlaceholderCircleRole).toInt(); circle > 0 && index.data(PlaceholderRole).toBool())
        return int(look().margins.top() + look().margins.bottom()) + 14 + circle + 12 + 28 + 16
               + (index.data(PlaceholderMarksRole).toBool() ? kPlaceholderBarsRow : 0);
    if (const QVariantList rows = index.data(PlaceholderBoxesRole).toList(); !rows.isEmpty() && index.data(PlaceholderRole).toBool()) {
        int h = int(look().margins.top() + look().margins.bottom()) + 12 + kAvatar;
        for (const QVariant &row : rows)
            h += kBoxGap + row.toSize().height();
        return h + 12 + kPlaceholderButton + 12;
    }
    // LinesRole holds a number on a placeholder and the lines themselves on a card, so the
    // placeholder test has to come before the value is read.
    const int lines = index.data(PlaceholderRole).toBool() ? index.data(LinesRole).toInt()
                                                           : int(index.data(LinesRole).toStringList().size());
    const qreal cardWidth = cellWidth - look().margins.left() - look().margins.right();
    const QVariantList buttons = index.data(ButtonsRole).toList();
    const bool atEnd = index.data(ButtonsAtEndRole).toBool();
    const bool beside = index.data(ButtonsAtEndRole).toInt() == 2;
    const bool opens = index.data(OpensRole).toBool();
    // How many button rows add height. A card that opens takes a row for each button while open
    // and none while closed; icons beside the lines take none; icons at the end take one.
    // Otherwise the labels and the width decide.
    const int rows = opens ? (isOpen(index) ? int(buttons.size()) : 0)
                     : beside ? 0
                     : atEnd ? (buttons.isEmpty() ? 0 : 1) : buttonRows(cardWidth, buttons, index.data(ButtonsOneRowFromRole).toInt());
    // The text's width as painted: inside the margins, the edge and the avatar.
    const int avatar = avatarSideOf(index, cardWidth);
    const ChipPlaces chips = chipPlaces(index, textWidthOf(index, cardWidth), wideCard(index, cardWidth), underAvatarOf(index, cardWidth));
    const bool note = chips.noteLine;
    const bool chip = chips.chipUnderTitle;
    const int fields = int(chips.fieldsHeight);
    // As painted: the card's place in its cell, margin, title line, chip,
    // lines, fields, note, buttons, margin.
    const int place = int(look().margins.top() + look().margins.bottom());
    const int rule = index.data(RuleAfterRole).isValid() ? kRule : 0;
    const int label = index.data(TitleLabelRole).toString().isEmpty() ? 0 : kTitleLabel;
    // On a wide card whose title shows just when narrow, the title and its small label take
    // nothing; `paint` then starts its lines at the top of the content.
    const int titleLine = chips.wide && index.data(TitleNarrowOnlyRole).toBool() ? 0 : label + 28;
    const int endRule = atEnd && rows ? kRule : 0;
    const int chipHeight = !chip ? 0 : kChipLine + kChipExtraLine * qMax(0, int(chips.chipUnderLines.size()) - 1);
    // A card with a title, two lines and one row of buttons: 12 + 28 + 2 * 20 = 80 here, then 12
    // of cell margins, 42 + 4 for the buttons and 12 below, 150 together.
    int text = 12 + titleLine + chipHeight + lines * kLine + rule + fields + (note ? kLine + 4 : 0);
    if (const QVariantList boxes = index.data(BoxesRole).toList(); !boxes.isEmpty()) {
        // The boxes start under the avatar where the words beside it end sooner.
        if (!index.data(AvatarRole).toString().isEmpty())
            text = qMax(text, 12 + avatar);
        text += int(std::ceil(boxesHeight(boxes)));
    }
    return place + text + endRule + rows * (kButtonHeight + 8) + (rows ? 4 : 0) + 12;
}

// Places the buttons for both the painting and the hit test, measured upward from the card's
// bottom. A card stretched to its grid cell therefore keeps them at its foot, with the spare room
// above. The list runs parallel to `buttons`, or is empty where there are none.
QList<QRectF> Delegate::buttonRects(const QRectF &card, const QVariantList &buttons, bool atEnd, bool beside, int oneRowFrom) const
{
    QList<QRectF> out;
    const int count = int(buttons.size());
    const int rows = atEnd ? (count ? 1 : 0) : buttonRows(card.width(), buttons, oneRowFrom);
    if (rows == 0)
        return out;
    if (atEnd) {
        // Icons alone, side by side, ending at the card's right margin:
        // under the lines, or beside them halfway down.
        const qreal under = card.top() + 12 + 28;
        // Beside the lines, the icons are centred in the room between the title line and the
        // bottom margin. In a card 120 tall that room is 40 to 108, so they start at 40 + (68 -
        // 34) / 2 = 57. The maximum keeps them from rising into the title when the card is short.
        const qreal top = beside ? under + qMax<qreal>(0, (card.bottom() - 12 - under - kButtonHeight) / 2)
                                 : card.bottom() - 12 - kButtonHeight;
        // Counted back from the right margin: three icons take 3 * 36 + 2 * 4 = 116. `paint` keeps
        // 116 + 8 free beside the lines for them, so both sums use the same widths.
        qreal x = card.right() - 16 - count * kEndButton - (count - 1) * 4;
        for (int i = 0; i < count; ++i, x += kEndButton + 4)
            out << QRectF(x, top, kEndButton, kButtonHeight);
        return out;
    }
    const int perRow = rows == 1 ? count : 2;
    const qreal left = card.left() + 16, width = card.width() - 32;
    const qreal w = (width - (perRow - 1) * 8) / perRow;
    // The 8 put back is the gap that the last row does not need. Two rows are 34 + 8 + 34 = 76
    // tall, start 88 above the card's bottom and so end 12 above it.
    const qreal top = card.bottom() - 12 - rows * (kButtonHeight + 8) + 8;
    for (int i = 0; i < count; ++i)
        out << QRectF(left + (i % perRow) * (w + 8), top + (i / perRow) * (kButtonHeight + 8), w, kButtonHeight);
    return out;
}

// Gives each wide column its left and width, from what the labels, values and chips of the whole
// list need, so that columns line up from card to card. The needs are kept per model and measured
// again after a change in it or for another number of columns; the shares for the given width are
// worked out on each call.
QList<QPair<qreal, qreal>> Delegate::neededColumns(const QModelIndex &index, qreal width, int columns, const QFont &base) const
{
    const QAbstractItemModel *model = index.model();
    auto found = m_needs.find(model);
    if (found == m_needs.end() || found->size() != columns) {
        // One set of connections for each model, however often its needs are thrown away and
        // measured again. Without the test, each new measuring would connect the same slots once
        // more.
        if (!m_watched.contains(model)) {
            // Measured once over the list's cards, again once they change.
            m_watched.insert(model);
            const auto forget = [this, model] { m_needs.remove(model); };
            connect(model, &QAbstractItemModel::dataChanged, this, forget);
            connect(model, &QAbstractItemModel::rowsInserted, this, forget);
            connect(model, &QAbstractItemModel::rowsRemoved, this, forget);
            connect(model, &QAbstractItemModel::modelReset, this, forget);
            connect(model, &QAbstractItemModel::layoutChanged, this, forget);
            // The pointer is a mere key here and is not followed, as the model is already going.
            // Both entries have to leave, since a later model may be given the same address and
            // would then find needs that are not its own and count as watched.
            connect(model, &QObject::destroyed, this, [this, model] {
                m_needs.remove(model);
                m_watched.remove(model);
            });
        }
        QList<QPair<qreal, qreal>> needs(columns, qMakePair(qreal(0), qreal(0)));
        const QFontMetricsF label(sized(base, 11, QFont::DemiBold)), value(sized(base, 13)), chipFont(sized(base, 12, QFont::DemiBold));
        // As paintLine elides: at the box's whole pixels.
        const auto need = [](const QFontMetricsF &m, const QString &text) { return std::ceil(m.horizontalAdvance(text)) + 1; };
        // Every row counts, on show or not, because a column that widened while scrolling would
        // move the cards already in view. Cards that are not laid out by need, or have another
        // number of groups, are passed over.
        for (int row = 0; row < model->rowCount(index.parent()); ++row) {
            const QModelIndex at = model->index(row, index.column(), index.parent());
            if (!at.data(FieldsByNeedRole).toBool() || at.data(FieldGroupsRole).toList().size() != columns)
                continue;
            const FieldPlaces places = fieldPlaces(at, qMax<qreal>(width, 600), true);
            const QVariantList fields = at.data(FieldsRole).toList();
            for (int i = 0; i < places.at.size() && i < fields.size(); ++i) {
                const int c = places.at[i].x();
                if (c < 0 || c >= columns)
                    continue;
                const QStringList f = fields[i].toStringList();
                // `first` is the least a column must have, its longest label; `second` is what it
                // would like, its longest value. They are raised separately so that, when room is
                // short, values give way before labels.
                needs[c].first = qMax(needs[c].first, need(label, f.value(0)));
                needs[c].second = qMax(needs[c].second, need(value, f.value(1)));
            }
            if (const QString chip = at.data(ChipRole).toString(); !chip.isEmpty())
                if (const int c = at.data(ChipColumnRole).isValid() ? at.data(ChipColumnRole).toInt() : -1; c >= 0 && c < columns) {
                    const CardDelegate::Chip style = tintedChip(Qt::black, sized(base, 12, QFont::DemiBold), at.data(ChipIconRole).toUInt());
                    // A chip that can reach left under shorter columns only asks for its
                    // width; one that cannot must have it, as a label.
                    const ChipPlaces chips = chipPlaces(at, qMax<qreal>(width, 600), true);
                    const qreal top = chips.columnRows.value(c) * kFieldHeight + (chips.noteColumn == c ? kChipLine : 0);
                    qreal &into = chipReachFrom(chips, c, top) < c ? needs[c].second : needs[c].first;
                    into = qMax(into, need(chipFont, chip) + style.textLeft + style.textRight);
                }
        }
        // A label may be longer than every value under it. Lifting the wish to at least the
        // minimum keeps the shares below from shrinking a column as the room grows.
        for (auto &[least, wanted] : needs)
            wanted = qMax(least, wanted);
        found = m_needs.insert(model, needs);
    }
    // Labels (and the chips that cannot reach left) whole first, then the
    // values and the other chips, then the rest shared.
    const QList<QPair<qreal, qreal>> &needs = *found;
    qreal least = 0, wanted = 0;
    for (const auto &[l, w] : needs) {
        least += l;
        wanted += w;
    }
    // The gaps narrow (to 4) before a label or chip is cut.
    const qreal gap = columns < 2 ? 0 : qBound<qreal>(4, (width - least) / (columns - 1), 12);
    // Say two columns need 100 and 80 at least and want 180 and 120. A width of 312 keeps the gap
    // of 12 and leaves 300, so both get their wish. A width of 190 has 10 to spare over the
    // labels, so the gap is 10 and the labels stay whole.
    const qreal room = width - gap * (columns - 1);
    QList<QPair<qreal, qreal>> out;
    qreal x = 0;
    for (const auto &[l, w] : needs) {
        // For the same two columns in 252, the room is 240: 60 over the least of 180, half of the
        // 120 still wanted, so they get 140 and 100. In 150 the gap is 4 and the room 146, less
        // than the labels, and each is cut in proportion to 81 and 65. With no needs known the
        // room is split evenly.
        const qreal share = wanted <= room  ? w + (room - wanted) / columns
                            : least <= room ? l + (w - l) * (room - least) / qMax<qreal>(1, wanted - least)
                                            : (least > 0 ? l * room / least : room / columns);
        out << qMakePair(x, share);
        x += share + gap;
    }
    return out;
}

// The delegate does not hold what is open; the list hands it a function for that. Without the
// function, or on a card that does not open, the answer is no.
bool Delegate::isOpen(const QModelIndex &index) const
{
    return openOf && index.data(OpensRole).toBool() && openOf(index);
}

// The one source of button places for a card, used by `paint` and `buttonAt` alike, so a click
// lands where a button is drawn. A closed card gives no rectangles, which both hides its buttons
// and keeps them from being clicked.
QList<QRectF> Delegate::buttonRectsOf(const QRectF &card, const QModelIndex &index) const
{
    const QVariantList buttons = index.data(ButtonsRole).toList();
    if (!index.data(OpensRole).toBool())
        return buttonRects(card, buttons, index.data(ButtonsAtEndRole).toBool(), index.data(ButtonsAtEndRole).toInt() == 2,
                           index.data(ButtonsOneRowFromRole).toInt());
    QList<QRectF> out;
    if (!isOpen(index))
        return out;
    // One under another across the card; the lead's button after its label.
    const QVariantMap lead = index.data(ButtonLeadRole).toMap();
    const qreal left = card.left() + 16, width = card.width() - 32;
    qreal top = card.bottom() - 12 - buttons.size() * (kButtonHeight + 8) + 8;
    for (const QVariant &b : buttons) {
        qreal indent = 0;
        // The button that has a lead starts after its words and a gap of 8, and keeps its right
        // end. The indent stops at half the width, so a long lead is elided and not the button
        // pushed away.
        if (!lead.isEmpty() && b.toMap().value(QStringLiteral("key")) == lead.value(QStringLiteral("key")))
            indent = qMin(width / 2, QFontMetricsF(sized(QFont(), 13, QFont::Bold)).horizontalAdvance(lead.value(QStringLiteral("text")).toString()) + 8);
        out << QRectF(left + indent, top, width - indent, kButtonHeight);
        top += kButtonHeight + 8;
    }
    return out;
}

// Gives the key of the button at a point, "busy" for one that is working, or nothing. "busy" is
// thus reserved: a button with that key would be taken for a working one. Of the option just the
// rectangle is read, in the same coordinates as the point.
QString Delegate::buttonAt(const QStyleOptionViewItem &option, const QModelIndex &index, const QPointF &point) const
{
    const QVariantList buttons = index.data(ButtonsRole).toList();
    const QList<QRectF> rects = buttonRectsOf(cardRect(option.rect), index);
    for (int i = 0; i < rects.size(); ++i)
        if (rects[i].contains(point))
            return buttons[i].toMap().value(QStringLiteral("busy")).toBool() ? QStringLiteral("busy")
                                                                             : buttons[i].toMap().value(QStringLiteral("key")).toString();
    return {};
}

// Where the sweep stands in its cycle, from 0 up to 1. With a cycle of 1200 ms and 3000 elapsed,
// 600 of 1200 gives 0.5. Without a clock the shared elapsed time is used, so lists with the same
// cycle sweep together; without a sweep it is 0.
qreal Delegate::sweepPhase() const
{
    if (m_clock)
        return m_clock->value();
    const int cycle = m_sweep ? qMax(1, m_sweep->cycleMs) : 1;
    return qreal(Shimmer::elapsedMs() % cycle) / cycle;
}

// The range runs from `m_pulseLow` to twice that: a low of 0.4 gives 0.4 to 0.8. The low must
// therefore not exceed 0.5, or the alpha set from it would pass 1.
qreal Delegate::pulseOpacity() const
{
    // The shared pulse (0.35 to 0.70) moved to this list's range.
    const qreal v = (Shimmer::opacityAt(Shimmer::elapsedMs()) - 0.35) / 0.35;
    return m_pulseLow + m_pulseLow * v;
}

// Paints from the top down, carrying `y` past each part by the very amount `heightFor` counted for
// it. Placeholders and cards with icons at the end return early, and each of those ways out has
// its own `restore` for the `save` below.
void Delegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF card = cardRect(option.rect);
    if (index.data(PlaceholderRole).toBool()) {
        // The overload that takes a look is called without a state, so a placeholder shows no
        // hover or pressed tint.
        const QPainterPath shape = paintCard(painter, card, look());
        QColor block = Tokens::Cards::placeholder;
        block.setAlphaF(pulseOpacity());
        painter->setPen(Qt::NoPen);
        painter->setBrush(block);
        const qreal l = card.left() + 16, w = card.width() - 32;
        if (const QVariantList rows = index.data(PlaceholderBoxesRole).toList(); !rows.isEmpty()) {
            // Each box swept by the band on its own, as the page's other placeholders are.
            const qreal t = sweepPhase();
            const auto box = [&](const QRectF &r, qreal radius) {
                // The fill is made for each rectangle from the same phase. Without a sweep the
                // brush set above stays in use, and the blocks pulse in one plain colour.
                if (m_sweep)
                    painter->setBrush(m_sweep->fill(r, t));
                painter->drawRoundedRect(r, radius, radius);
            };
            // The avatar's disc, the name's and the roll's bars, the status pill.
            const qreal top = card.top() + 12, beside = l + kAvatar + 12;
            box(QRectF(l, top, kAvatar, kAvatar), kAvatar / 2.0);
            box(QRectF(beside, top + 4, qMin<qreal>(140, card.right() - 16 - 90 - beside), 14), 7);
            box(QRectF(beside, top + 26, qMin<qreal>(90, card.right() - 16 - 90 - beside), 12), 6);
            box(QRectF(card.right() - 16 - 80, top + 8, 80, 24), 12);
            qreal y = top + kAvatar;
            for (const QVariant &rowData : rows) {
                const QSize row = rowData.toSize();
                y += kBoxGap;
                // The row's width says what kind it is: 0 is a label with its value, a positive
                // number that many full boxes, a negative one that many short bars. In 344 of
                // width, 2 gives two boxes of (344 - 8) / 2 = 168, and -2 puts bars of 0.6 * 168,
                // about 101, at the same two places.
                if (row.width() == 0) {
                    // A label's box in its column, its value's filling the rest.
                    const qreal label = qMin<qreal>(kPlaceholderLabel, w / 3);
                    box(QRectF(l, y, label * 0.75, row.height()), row.height() / 2.0);
                    box(QRectF(l + label, y, w - label, row.height()), row.height() / 2.0);
                    y += row.height();
                    continue;
                }
                const int n = qMax(1, qAbs(row.width()));
                const qreal share = (w - (n - 1) * kBoxGap) / n;
                for (int i = 0; i < n; ++i)
                    box(QRectF(l + i * (share + kBoxGap), y, row.width() < 0 ? share * 0.6 : share, row.height()), 12);
                y += row.height();
            }
            box(QRectF(l, card.bottom() - 12 - kPlaceholderButton, w, kPlaceholderButton), 12);
            painter->restore();
            return;
        }
        if (const int circle = index.data(PlaceholderCircleRole).toInt(); circle > 0) {
            // A circle, two bars beside it and two under it; as a status
            // card, also its grey edge, a status block and three short bars.
            const bool marks = index.data(PlaceholderMarksRole).toBool();
            // The status kind moves its content 4 right for the edge, as a real card does, and
            // keeps 80 for the status block and a gap of 12 free at the right, so that the bars
            // beside the circle end before it.
            const qreal left = marks ? l + 4 : l, right = card.right() - 16 - (marks ? 80 + 12 : 0);
            if (marks) {
                painter->save();
                painter->setClipPath(shape);
                painter->fillRect(QRectF(card.left(), card.top(), 6, card.height()), Tokens::Cards::placeholder);
                painter->restore();
            }
            const qreal top = card.top() + 14, beside = left + circle + 12;
            painter->drawEllipse(QRectF(left, top, circle, circle));
            painter->drawRoundedRect(QRectF(beside, top + circle / 2.0 - 16, qMax<qreal>(0, qMin<qreal>(130, right - beside)), 12), 6, 6);
            painter->drawRoundedRect(QRectF(beside, top + circle / 2.0 + 4, qMax<qreal>(0, qMin<qreal>(90, right - beside)), 10), 5, 5);
            if (marks)
                painter->drawRoundedRect(QRectF(card.right() - 16 - 80, top + circle / 2.0 - 12, 80, 24), 12, 12);
            const qreal under = top + circle + 12, across = card.right() - 16 - left;
            painter->drawRoundedRect(QRectF(left, under, qMin<qreal>(180, across), 10), 5, 5);
            painter->drawRoundedRect(QRectF(left, under + 18, qMin<qreal>(120, across), 10), 5, 5);
            if (marks) {
                // Three bars with two gaps of 12, each at most 70: with 200 across they are (200 -
                // 24) / 3, about 58. The lower limit of 0 covers a card too narrow for the gaps.
                const qreal bar = qMax<qreal>(0, qMin<qreal>(70, (across - 2 * 12) / 3));
                for (int i = 0; i < 3; ++i)
                    painter->drawRoundedRect(QRectF(left + i * (bar + 12), under + 36 + 8, bar, 12), 6, 6);
            }
            painter->restore();
            return;
        }
        painter->drawRoundedRect(QRectF(l, card.top() + 14, qMin<qreal>(140, w * 0.5), 18), 8, 8);
        painter->drawRoundedRect(QRectF(card.right() - 16 - 80, card.top() + 14, 80, 20), 8, 8);
        qreal y = card.top() + 44;
        // The bars alternate between 120 and 160 so that the rows look like text, and are cut to
        // the card's content. LinesRole is a number here, as `showPlaceholders` stores it.
        for (int i = 0; i < index.data(LinesRole).toInt(); ++i, y += kLine)
            painter->drawRoundedRect(QRectF(l, y, qMin<qreal>(120 + 40 * (i % 2), w), 14), 8, 8);
        const QVariantList buttons = index.data(ButtonsRole).toList();
        for (const QRectF &r : buttonRects(card, buttons, false))
            painter->drawRoundedRect(r, 12, 12);
        painter->restore();
        return;
    }
    // Under the pointer the card rises and its rim and shadow deepen.
    const qreal lift = liftOf && liftHeight > 0 ? liftOf(index) : 0;
    if (lift > 0) {
        painter->translate(0, -liftHeight * lift);
        // The widest halo goes first and the narrower ones over it, so their faint colour adds up
        // toward the card and fades outward. The card is painted after them and covers their
        // middle. Halfway up (a lift of 0.5), each has an alpha of 6.
        for (int i = 3; i >= 1; --i) {
            QPainterPath halo;
            halo.addRoundedRect(card.adjusted(-i * 2, 10 - i * 2 + 2, i * 2, 10 + i * 2), look().radius + i * 2, look().radius + i * 2);
            painter->fillPath(halo, QColor(0x43, 0x61, 0xEE, int(12 * lift)));
        }
    }
    // A card that rises stays white: its rim and shadow say it is hovered.
    QStyleOptionViewItem face = option;
    if (liftHeight > 0)
        face.state &= ~QStyle::State_MouseOver;
    const QPainterPath shape = paintCard(painter, card, face);
    if (lift > 0) {
        painter->setPen(QPen(QColor(0x43, 0x61, 0xEE, int(89 * lift)), 1));
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(shape);
    }
    const bool selected = option.state & QStyle::State_Selected;
    // The tint goes over the finished surface, then the selection's rim, then the edge, so a tint
    // does not dull the rim and an edge stays visible on a selected card.
    const QColor tint = index.data(TintRole).value<QColor>();
    if (tint.isValid())
        painter->fillPath(shape, tint);
    if (selected) {
        painter->setPen(QPen(chosenRim.isValid() ? chosenRim : Tokens::primary, 2));
        painter->drawPath(shape);
    }
    const QColor edge = index.data(EdgeRole).value<QColor>();
    qreal left = card.left() + 16;
    if (edge.isValid()) {
        painter->save();
        // The clip gives the strip the card's rounded corners. It sits between `save` and
        // `restore` because everything painted later would otherwise be clipped too. The strip is
        // 6 wide but moves the content by 4, the amount `contentWidth` takes off.
        painter->setClipPath(shape);
        painter->fillRect(QRectF(card.left(), card.top(), 6, card.height()), edge);
        painter->restore();
        left += 4;
    }
    const QFont base = option.font;
    int avatar = kAvatar;
    if (const QString initial = index.data(AvatarRole).toString(); !initial.isEmpty()) {
        avatar = avatarSideOf(index, card.width());
        const QRectF circle(left, card.top() + 12, avatar, avatar);
        Picture style;
        style.shape = Picture::Shape::Circle;
        style.fallbackFill = Tokens::Cards::avatarFill;
        style.loadingFill = Tokens::Cards::avatarFill;
        style.initials = initial;
        style.initialsColor = Tokens::primary;
        const QUrl url = index.data(AvatarUrlRole).toUrl();
        const QVariantList shade = index.data(AvatarShadeRole).toList();
        // Read by position, in the order `lookData` packed it. A list of four is accepted as well
        // and then gets a decode scale of 2; a shorter one, or none, leaves the default look.
        const AvatarLook look = shade.size() >= 4 ? AvatarLook{shade[0].value<QColor>(), shade[1].value<QColor>(),
                                                                shade[2].value<QColor>(), shade[3].value<QColor>(),
                                                                shade.value(4, 2).toInt()}
                                                    : AvatarLook{};
        const int decodeWidth = look.decodeScale * avatar;
        // Three ways to paint: with an ink, the look's own rim and picture style; with colours but
        // neither ink nor picture, a shaded disc with a white letter; else the plain style. The
        // size asked of the image store is the scale times the avatar's side, so 2 and 44 ask for
        // 88.
        if (look.ink.isValid()) {
            paintRim(painter, circle, look.rim());
            if (url.isEmpty())
                paintPicture(painter, circle, {}, look.picture(initial));
            else
                paintStoredPicture(painter, circle, avatarSource(url, decodeWidth), look.picture(initial));
        } else if (url.isEmpty() && !look.isPlain()) {
            QLinearGradient disc(circle.topLeft(), circle.bottomRight());
            disc.setColorAt(0, shade[0].value<QColor>());
            disc.setColorAt(1, shade[1].value<QColor>());
            painter->setPen(Qt::NoPen);
            painter->setBrush(disc);
            painter->drawEllipse(circle);
            QFont letter = base;
            letter.setPixelSize(int(avatar * 0.4));
            letter.setBold(true);
            painter->setFont(letter);
            painter->setPen(Qt::white);
            painter->drawText(circle, Qt::AlignCenter, initial);
        } else if (url.isEmpty())
            paintPicture(painter, circle, {}, style);
        else
            paintStoredPicture(painter, circle, avatarSource(url, decodeWidth), style);
        left += avatar + 12;
    }
    // What is left beside the edge and the avatar, 12 from the top and the bottom. Its width is
    // the one `textWidthOf` gives for the same card, and the places of chips and fields rest on
    // the two being equal.
    const QRectF inner(left, card.top() + 12, card.right() - 16 - left, card.height() - 24);
    const QFont titleFont = sized(base, 15, QFont::Bold);
    const QFont lineFont = sized(base, 13);
    const QString chip = index.data(ChipRole).toString();
    const ChipPlaces chips = chipPlaces(index, inner.width(), wideCard(index, card.width()), underAvatarOf(index, card.width()));
    const bool chipBeside = chips.chipBeside;
    Chip chipStyle;
    if (!chip.isEmpty()) {
        const QColor c = index.data(ChipColorRole).value<QColor>();
        chipStyle = tintedChip(c, sized(base, 12, QFont::DemiBold), index.data(ChipIconRole).toUInt());
        if (chipBeside)
            chipStyle.border = QColor(c.red(), c.green(), c.blue(), 89);
    }
    // A chip beside the title takes at most half the line, eliding beyond.
    const qreal chipWidth = chip.isEmpty() ? 0 : QFontMetricsF(chipStyle.font).horizontalAdvance(chip) + chipStyle.textLeft + chipStyle.textRight + 2;
    const bool byNeed = index.data(FieldsByNeedRole).toBool();
    QList<DrawnTexts::Text> drawn; // by need: what this card draws, for the check of cut words
    const QVariant title = index.data(TitleRole);
    const QString titleText = (title.isValid() ? title : index.data(Qt::DisplayRole)).toString();
    // Without the by-need layout the chip keeps to half the line and is elided there. With it, the
    // half is a floor: the steps below give the chip whatever the title does not need.
    qreal besideWidth = chipBeside ? qMin(chipWidth, inner.width() / 2) : 0;
    QStringList chipLines{chip};
    if (chipBeside && byNeed) {
        // The chip whole where the title and its label leave it the room.
        const qreal titleNeed = qMax(QFontMetricsF(titleFont).horizontalAdvance(titleText),
                                     QFontMetricsF(sized(base, 11, QFont::DemiBold)).horizontalAdvance(index.data(TitleLabelRole).toString()));
        // With 300 of room, a title of 100 and a chip of 220, the title leaves 188, more than the
        // half of 150, so the chip may have 188. As 220 does not fit in that, a narrow card breaks
        // it into two lines, and the width becomes the longer line's, at most 180.
        besideWidth = qMin(chipWidth, qMax(inner.width() / 2, inner.width() - titleNeed - 12));
        if (chipWidth > inner.width() - titleNeed - 12 && !chips.wide) {
            // Too long for one line beside the title: two, broken where the longer is shortest.
            const QFontMetricsF metrics(chipStyle.font);
            chipLines = balancedLinesOf(chip, metrics);
            if (chipLines.size() > 1)
                besideWidth = qMin(qMax(metrics.horizontalAdvance(chipLines[0]), metrics.horizontalAdvance(chipLines[1])) + chipStyle.textLeft
                                       + chipStyle.textRight + 2,
                                   inner.width() * 0.6);
        }
        // The title's label whole beside it (the chip stands under the title where it cannot be).
        const qreal labelNeed = QFontMetricsF(sized(base, 11, QFont::DemiBold)).horizontalAdvance(index.data(TitleLabelRole).toString());
        const qreal chevronNeed = index.data(OpensRole).toBool() ? 28 : 0;
        // Last of the limits, so it holds over those above: the label, its gap and the chevron
        // come off first, and the chip takes at most the rest, down to 0.
        besideWidth = qMin(besideWidth, qMax(0.0, inner.width() - labelNeed - 12 - chevronNeed));
    }
    // The chip and the amount would share the end of the title line. Where the chip stands there,
    // the amount is left out and not drawn over it.
    const QString amount = chipBeside ? QString() : index.data(AmountRole).toString();
    const QFont amountFont = sized(base, 15, QFont::Bold);
    // A tile that opens keeps the title line's end for its chevron.
    const bool opens = index.data(OpensRole).toBool();
    const qreal chevron = opens ? 28 : 0;
    // What the title gives up at its right. An amount of 60 on a card that opens takes 28 + 60 +
    // 12 = 100; the amount is then drawn right-aligned in the 72 before the chevron.
    const qreal amountWidth = chevron + (chipBeside ? besideWidth + 12
                                         : amount.isEmpty() ? 0 : QFontMetricsF(amountFont).horizontalAdvance(amount) + 12);
    // The title under its own small label, where it has one.
    qreal titleTop = inner.top();
    const bool titleLine = !(chips.wide && index.data(TitleNarrowOnlyRole).toBool());
    if (const QString label = index.data(TitleLabelRole).toString(); !label.isEmpty() && titleLine) {
        const QColor ink = index.data(TitleLabelColorRole).value<QColor>();
        paintLine(painter, QRectF(inner.left(), titleTop, inner.width() - amountWidth, 16), label, sized(base, 11, QFont::DemiBold),
                  ink.isValid() ? ink : Tokens::primary);
        if (byNeed)
            drawn << drawnText(label, sized(base, 11, QFont::DemiBold), QRectF(inner.left(), titleTop, inner.width() - amountWidth, 16));
        titleTop += kTitleLabel;
    }
    if (titleLine) {
        paintLine(painter, QRectF(inner.left(), titleTop, inner.width() - amountWidth, 24), titleText, titleFont,
                  index.data(TitleColorRole).isValid() ? index.data(TitleColorRole).value<QColor>() : Tokens::text);
        if (byNeed)
            drawn << drawnText(titleText, titleFont, QRectF(inner.left(), titleTop, inner.width() - amountWidth, 24));
    }
    if (!amount.isEmpty()) {
        const QColor c = index.data(AmountColorRole).value<QColor>();
        paintLine(painter, QRectF(inner.right() - amountWidth, titleTop, amountWidth - chevron, 24), amount, amountFont,
                  c.isValid() ? c : Tokens::text, Qt::AlignRight | Qt::AlignVCenter);
    }
    if (opens)
        MaterialIcon(isOpen(index) ? 0xe5ce : 0xe5cf) // expand_less, expand_more
            .paint(*painter, QRectF(inner.right() - 22, titleTop + 1, 22, 22), Tokens::mutedText, 22);
    // With the title line gone, the lines start where the title would have stood; the height
    // leaves out the same 28.
    qreal y = titleLine ? titleTop + 28 : titleTop;
    // The chip on its lines in `at`, each line told as drawn.
    const auto chipOnLines = [&](const QRectF &at, const QStringList &onLines) {
        paintChip(painter, at, onLines.join(QLatin1Char('\n')), chipStyle);
        if (!byNeed)
            return;
        // The chip is painted as one piece, but its lines are recorded one by one, each with an
        // equal part of the height. Recorded as one text, two lines would count as far wider than
        // the chip.
        const qreal lineHeight = at.height() / onLines.size();
        for (int i = 0; i < onLines.size(); ++i)
            drawn << drawnText(onLines[i], chipStyle.font, QRectF(at.left() + chipStyle.textLeft, at.top() + i * lineHeight,
                                                                  at.width() - chipStyle.textLeft - chipStyle.textRight, lineHeight));
    };
    if (chipBeside) {
        // Two lines stand beside the title's label and the title.
        const QRectF at = chipLines.size() > 1 ? QRectF(inner.right() - chevron - besideWidth, inner.top(), besideWidth, titleTop + 24 - inner.top())
                                               : QRectF(inner.right() - chevron - besideWidth, titleTop, besideWidth, 24);
        // `chipLines` has two entries just when the chip was broken above; its box then runs from
        // the label's top to the title's foot, and otherwise keeps to the title's 24.
        chipOnLines(at, chipLines);
    } else if (chips.chipUnderTitle) {
        const QStringList under = chips.chipUnderLines.isEmpty() ? QStringList{chip} : chips.chipUnderLines;
        const QFontMetricsF metrics(chipStyle.font);
        qreal width = chipWidth;
        if (under.size() > 1) {
            width = 0;
            for (const QString &line : under)
                width = qMax(width, metrics.horizontalAdvance(line) + chipStyle.textLeft + chipStyle.textRight + 2);
        }
        // One more line adds 16 to the chip and to the step after it: 24 and 30 become 40 and 46.
        // `heightFor` adds the same for each extra line.
        const qreal extra = kChipExtraLine * (under.size() - 1);
        chipOnLines(QRectF(inner.left(), y, qMin(width, inner.width()), 24 + extra), under);
        y += kChipLine + extra;
    }
    const QStringList lines = index.data(LinesRole).toStringList();
    const QStringList lineEnds = index.data(LineEndsRole).toStringList();
    const QVariantList lineIcons = index.data(LineIconsRole).toList();
    const QVariant ruleAfter = index.data(RuleAfterRole);
    const QVariantMap tag = index.data(LineTagRole).toMap();
    const auto rule = [&] {
        painter->fillRect(QRectF(card.left() + 16, y + 4, card.width() - 32, 1), Tokens::border);
        y += kRule;
    };
    // Marks beside the lines keep their room at the right.
    qreal besideMarks = 0;
    // Icons beside the lines stand at the card's right, so each line stops 8 before them: two
    // icons keep 2 * 36 + 4 + 8 = 84 free. The title line above is not shortened, because the
    // icons start below it.
    if (index.data(ButtonsAtEndRole).toInt() == 2)
        if (const int n = int(index.data(ButtonsRole).toList().size()); n > 0)
            besideMarks = n * kEndButton + (n - 1) * 4 + 8;
    for (int i = 0; i < lines.size(); ++i) {
        // `ruleAfter` counts the lines above the rule: 0 puts it before the first, 1 between the
        // first and the second. A count at or past the last line is caught after the loop. The
        // rule is so drawn once whatever the number, as the height counts it once.
        if (ruleAfter.isValid() && ruleAfter.toInt() == i)
            rule();
        QRectF room(inner.left(), y, inner.width() - besideMarks, kLine);
        if (i == 0 && chips.chipUnderAmount) {
            // The chip takes at most half of the first line, and the line's words stop 8 before
            // it. The later lines have the full width again.
            const qreal w = qMin(chipWidth, inner.width() / 2);
            paintChip(painter, QRectF(inner.right() - w, y, w, kLine), chip, chipStyle);
            room.setRight(room.right() - w - 8);
        }
        if (const uint code = lineIcons.value(i).toUInt()) {
            MaterialIcon(char32_t(code)).paint(*painter, QRectF(room.left(), y + (kLine - 16) / 2.0, 16, 16), Tokens::mutedText, 16);
            room.setLeft(room.left() + 22);
        }
        if (!tag.isEmpty() && tag.value(QStringLiteral("line")).toInt() == i) {
            // The tags keep their whole words; the line's text elides before them.
            const QFont tagFont = sized(base, 11, QFont::DemiBold);
            const QVariantList tags = tag.value(QStringLiteral("tags")).toList();
            qreal tagsWidth = 0;
            for (const QVariant &t : tags)
                tagsWidth += QFontMetricsF(tagFont).horizontalAdvance(t.toMap().value(QStringLiteral("text")).toString()) + 17 + 6;
            qreal x = room.left();
            if (!lines[i].isEmpty()) {
                // The tags are measured first and the words get what is left. In 300 of room with
                // one tag of 40, the tag takes 40 + 17 + 6 = 63, so words that need 261 are cut to
                // 300 - 63 - 8 = 229.
                const qreal textWidth = qMin(QFontMetricsF(lineFont).horizontalAdvance(lines[i]) + 1, room.width() - tagsWidth - 8);
                paintLine(painter, QRectF(room.left(), y, textWidth, kLine), lines[i], lineFont, Tokens::mutedText);
                x += textWidth + 8;
            }
            for (const QVariant &t : tags) {
                const QVariantMap one = t.toMap();
                const QString words = one.value(QStringLiteral("text")).toString();
                const Chip tagStyle = tagChip(one.value(QStringLiteral("color")).value<QColor>(), tagFont, 8, 9);
                // 17 is the padding of 8 on either side and 1 for rounding. A tag with no more
                // than that left would show no words, so it and the ones after it are not drawn.
                const qreal tagWidth = qMin(QFontMetricsF(tagFont).horizontalAdvance(words) + 17, room.right() - x);
                if (tagWidth <= 17)
                    break;
                paintChip(painter, QRectF(x, y + 1, tagWidth, kLine - 2), words, tagStyle);
                x += tagWidth + 6;
            }
        } else if (const QString end = lineEnds.value(i); !end.isEmpty()) {
            const QFontMetricsF metrics(lineFont);
            const qreal endWidth = qMin<qreal>(std::ceil(metrics.horizontalAdvance(end)) + 1, room.width());
            // The end's width is set aside first, and the words are bounded by the rest. In 200 of
            // room with an end of 51, words of 180 are held to 149.
            qreal head = qBound<qreal>(0, metrics.horizontalAdvance(lines[i]) + 1, room.width() - endWidth);
            paintLine(painter, QRectF(room.left(), y, head, kLine), lines[i], lineFont, Tokens::mutedText);
            // The end right after the words, the cut ones too.
            const QString shown = QFontMetrics(lineFont).elidedText(lines[i], Qt::ElideRight, int(head));
            // Elided words are usually a little shorter than their room. If the cut text is 143
            // wide, the head shrinks from 149 to 144, and the end follows the dots without a hole.
            if (shown != lines[i])
                head = qMin(head, metrics.horizontalAdvance(shown) + 1);
            const QRectF endBox(room.left() + head, y, endWidth, kLine);
            paintLine(painter, endBox, end, lineFont, Tokens::mutedText);
            drawn << drawnText(end, lineFont, endBox);
        } else {
            paintLine(painter, room, lines[i], lineFont, Tokens::mutedText);
        }
        y += kLine;
    }
    if (ruleAfter.isValid() && ruleAfter.toInt() >= lines.size())
        rule();
    if (const QVariantList fields = index.data(FieldsRole).toList(); !fields.isEmpty()) {
        const FieldPlaces places = fieldPlaces(index, inner.width(), wideCard(index, card.width()), underAvatarOf(index, card.width()));
        const int columns = places.columns;
        const qreal columnWidth = (inner.width() - 12 * (columns - 1)) / columns;
        // Each column's left (from the text's left) and width.
        QList<QPair<qreal, qreal>> cols;
        // The columns come from one of three rules: the needs of the whole list on a wide card by
        // need, equal shares 8 apart on a narrow one by need, and equal shares 12 apart otherwise.
        // The 8 is the gap `fieldPlaces` measured with, so a field judged to fit does fit.
        if (chips.wide && byNeed)
            cols = neededColumns(index, inner.width(), columns, base);
        else if (byNeed) {
            const qreal share = (inner.width() - kPairGap * (columns - 1)) / columns;
            for (int c = 0; c < columns; ++c)
                cols << qMakePair(c * (share + kPairGap), share);
        } else
            for (int c = 0; c < columns; ++c)
                cols << qMakePair(c * (columnWidth + 12), columnWidth);
        const QFont labelFont = sized(base, 11, QFont::DemiBold);
        const QVariantMap fieldLook = index.data(FieldLookRole).toMap();
        const QColor labelInk = fieldLook.value(QStringLiteral("labelColor")).value<QColor>();
        const QVariantList valueInks = fieldLook.value(QStringLiteral("colors")).toList();
        const QFont valueFont = fieldLook.value(QStringLiteral("bold")).toBool() ? sized(base, 13, QFont::Bold) : lineFont;
        for (int i = 0; i < places.at.size(); ++i) {
            if (places.at[i].x() < 0)
                continue; // left out of this layout
            const QStringList f = fields[i].toStringList();
            const int column = places.at[i].x();
            // A field that spans columns runs to the right end of its last one, gaps included. The
            // bound keeps a span from reaching past the columns there are. A box of its own, known
            // by a width above 0, takes the place of all this.
            const int last = qMin(int(cols.size()) - 1, column + places.span.value(i, 1) - 1);
            const QPair<qreal, qreal> box = places.boxes.value(i);
            const qreal x = inner.left() + (box.second > 0 ? box.first : cols[column].first);
            const qreal width = box.second > 0 ? box.second : cols[last].first + cols[last].second - cols[column].first;
            // Rows below the note's chip move down by the chip's line. With the note after row 0,
            // row 0 stays at `y` and row 1 starts at 38 + 30 = 68 below it.
            const qreal top = y + places.at[i].y() * kFieldHeight + (chips.noteAfterRow >= 0 && places.at[i].y() > chips.noteAfterRow ? kChipLine : 0);
            const QColor valueInk = valueInks.value(i).value<QColor>();
            paintLine(painter, QRectF(x, top, width, 16), f.value(0), labelFont, labelInk.isValid() ? labelInk : Tokens::primary);
            paintLine(painter, QRectF(x, top + 16, width, kLine), f.value(1), valueFont, valueInk.isValid() ? valueInk : Tokens::text);
            if (byNeed) {
                drawn << drawnText(f.value(0), labelFont, QRectF(x, top, width, 16));
                drawn << drawnText(f.value(1), valueFont, QRectF(x, top + 16, width, kLine));
            }
        }
        // The chips standing in a column, under its fields.
        const QString note = index.data(NoteRole).toString();
        const auto inColumn = [&](int column, int order, const QString &words, Chip style) {
            // `order` is 1 when another chip already stands in the column: the note goes first and
            // the card's chip one line of 30 below it. The 2 added next is the chip's gap from the
            // field above.
            const qreal under = chips.columnRows[column] * kFieldHeight + order * kChipLine;
            const qreal top = y + under + 2;
            const qreal wanted = QFontMetricsF(style.font).horizontalAdvance(words) + style.textLeft + style.textRight + 2;
            qreal x = inner.left() + cols[column].first;
            qreal w = qMin(wanted, cols[column].second);
            if (byNeed && wanted > w) {
                // Wider than its column: its right end kept, reaching left under the shorter columns.
                const qreal right = x + cols[column].second;
                // Say the column starts at 320 and is 120 wide, the chip wants 200, and the
                // columns at its left end above it. The right end stays at 440, the chip gets its
                // 200 and starts at 240. Where it can reach back less far, it is cut at the left
                // of the last column that gave room.
                w = qMin(wanted, right - inner.left() - cols[chipReachFrom(chips, column, under)].first);
                x = right - w;
            }
            paintChip(painter, QRectF(x, top, w, 24), words, style);
            if (byNeed)
                drawn << drawnText(words, style.font, QRectF(x + style.textLeft, top, w - style.textLeft - style.textRight, 24));
        };
        if (chips.noteColumn >= 0 || chips.noteAfterRow >= 0) {
            const QColor c = index.data(NoteColorRole).value<QColor>();
            const QColor ink = c.isValid() ? c : QColor(Tokens::warning);
            Chip noteStyle = tintedChip(ink, sized(base, 12, QFont::DemiBold), index.data(NoteIconRole).toUInt());
            noteStyle.border = QColor(ink.red(), ink.green(), ink.blue(), 89);
            if (chips.noteColumn >= 0) {
                inColumn(chips.noteColumn, 0, note, noteStyle);
            } else {
                const qreal w = qMin(QFontMetricsF(noteStyle.font).horizontalAdvance(note) + noteStyle.textLeft + noteStyle.textRight + 2,
                                     inner.width());
                paintChip(painter, QRectF(inner.left(), y + (chips.noteAfterRow + 1) * kFieldHeight + 2, w, 24), note, noteStyle);
            }
        }
        if (chips.chipColumn >= 0)
            inColumn(chips.chipColumn, chips.chipColumn == chips.noteColumn ? 1 : 0, chip, chipStyle);
        // The height is taken from `chipPlaces` and not from where the last chip ended, so the
        // parts below start exactly where `heightFor` assumed.
        y += chips.fieldsHeight;
    }
    const QString note = index.data(NoteRole).toString();
    if (chips.noteLine) {
        const QColor c = index.data(NoteColorRole).value<QColor>();
        paintLine(painter, QRectF(inner.left(), y + 4, inner.width(), kLine), note, sized(base, 12, QFont::DemiBold),
                  c.isValid() ? c : Tokens::warning);
        y += kLine + 4;
    }
    if (const QVariantList boxRows = index.data(BoxesRole).toList(); !boxRows.isEmpty()) {
        // The boxes use the card's whole content width, the avatar's side included, so they must
        // start below it. If the words end sooner, `y` moves to the avatar's foot; the height
        // makes the same comparison.
        if (!index.data(AvatarRole).toString().isEmpty())
            y = qMax(y, card.top() + 12 + avatar);
        const qreal boxLeft = card.left() + 16 + (edge.isValid() ? 4 : 0), boxWidth = card.right() - 16 - boxLeft;
        const QFont labelFont = sized(base, 11, QFont::DemiBold);
        const QFont valueFont = sized(base, 13), strongFont = sized(base, 13, QFont::Bold);
        for (const QVariant &rowData : boxRows) {
            const QVariantList row = rowData.toList();
            y += kBoxGap;
            qreal tallest = 0;
            for (const QVariant &b : row)
                tallest = qMax(tallest, boxHeight(b.toMap()));
            const qreal share = row.isEmpty() ? 0 : (boxWidth - (row.size() - 1) * kBoxGap) / row.size();
            for (int i = 0; i < row.size(); ++i) {
                const QVariantMap b = row[i].toMap();
                const QRectF face(boxLeft + i * (share + kBoxGap), y, share, tallest);
                if (const QColor fill = b.value(QStringLiteral("fill")).value<QColor>(); fill.isValid()) {
                    painter->setPen(Qt::NoPen);
                    painter->setBrush(fill);
                    painter->drawRoundedRect(face, 12, 12);
                }
                const bool faced = b.value(QStringLiteral("fill")).value<QColor>().isValid();
                // A box with a fill keeps 12 free at its sides; one without lines up with the
                // card's content. The 8 above and below apply to both and are the 16 in
                // `boxHeight`.
                const QRectF in = face.adjusted(faced ? 12 : 0, 8, faced ? -12 : 0, -8);
                const QColor ink = b.value(QStringLiteral("ink")).value<QColor>();
                const QColor valueInk = ink.isValid() ? ink : Tokens::text;
                const QColor iconColor = b.value(QStringLiteral("iconInk")).value<QColor>();
                const QColor iconInk = iconColor.isValid() ? iconColor : valueInk;
                const uint icon = b.value(QStringLiteral("icon")).toUInt();
                const QString label = b.value(QStringLiteral("label")).toString();
                const QString value = b.value(QStringLiteral("value")).toString();
                const QFont vFont = b.value(QStringLiteral("bold")).toBool() ? strongFont : valueFont;
                if (const QVariantList pairs = b.value(QStringLiteral("rows")).toList(); !pairs.isEmpty()) {
                    // The column as wide as asked, or as its longest label where that is wider.
                    const QFont rowLabel = sized(base, 12, QFont::DemiBold);
                    qreal widest = 0;
                    for (const QVariant &pair : pairs)
                        widest = qMax(widest, QFontMetricsF(rowLabel).horizontalAdvance(pair.toStringList().value(0)) + 8);
                    // In a box with 300 inside and 90 asked for, a longest label of 110 widens the
                    // column to 110; one of 170 is held at 150, so that the values keep at least
                    // half.
                    const qreal column = qMin<qreal>(qMax<qreal>(b.value(QStringLiteral("labelWidth")).toInt(), widest), in.width() / 2);
                    const QVariantList inks = b.value(QStringLiteral("rowInks")).toList();
                    const QVariantList bold = b.value(QStringLiteral("rowBold")).toList();
                    for (int r = 0; r < pairs.size(); ++r) {
                        const QStringList pair = pairs[r].toStringList();
                        const qreal top = in.top() + r * kBoxRow;
                        paintLine(painter, QRectF(in.left(), top, column - 6, kBoxRow), pair.value(0), rowLabel, Tokens::mutedText);
                        const QColor c = inks.value(r).value<QColor>();
                        paintLine(painter, QRectF(in.left() + column, top, in.width() - column, kBoxRow), pair.value(1),
                                  bold.value(r).toBool() ? strongFont : valueFont, c.isValid() ? c : Tokens::text);
                    }
                    continue;
                }
                qreal x = in.left();
                qreal valueTop = in.top();
                if (b.value(QStringLiteral("across")).toBool()) {
                    if (icon) {
                        MaterialIcon(char32_t(icon)).paint(*painter, QRectF(x, in.top() + 1, 18, 18), iconInk, 18);
                        x += 26;
                    }
                    // The value is measured first and takes up to half of what the icon leaves;
                    // the label gets the rest less a gap of 8. A long label is cut before a value
                    // that fits in its half.
                    const qreal valueWidth = qMin(QFontMetricsF(vFont).horizontalAdvance(value) + 2, (in.right() - x) / 2);
                    paintLine(painter, QRectF(x, in.top(), in.right() - x - valueWidth - 8, 20), label, sized(base, 13, QFont::DemiBold),
                              Tokens::text);
                    paintLine(painter, QRectF(in.right() - valueWidth, in.top(), valueWidth, 20), value, vFont, valueInk,
                              Qt::AlignRight | Qt::AlignVCenter);
                    continue;
                }
                if (!label.isEmpty()) {
                    const QString badge = b.value(QStringLiteral("badge")).toString();
                    const qreal labelWidth = qMin(QFontMetricsF(labelFont).horizontalAdvance(label) + 2, in.width());
                    paintLine(painter, QRectF(in.left(), in.top(), labelWidth, 16), label, labelFont, Tokens::mutedText);
                    if (!badge.isEmpty()) {
                        const Chip tagStyle = tagChip(b.value(QStringLiteral("badgeColor")).value<QColor>(), sized(base, 10, QFont::Bold), 6, 8);
                        const qreal w = QFontMetricsF(tagStyle.font).horizontalAdvance(badge) + 13;
                        paintChip(painter, QRectF(in.left() + labelWidth + 6, in.top() - 1, qMin(w, in.right() - in.left() - labelWidth - 6), 18),
                                  badge, tagStyle);
                    }
                    valueTop += 18;
                }
                if (icon) {
                    MaterialIcon(char32_t(icon)).paint(*painter, QRectF(x, valueTop + 1, 18, 18), iconInk, 18);
                    x += 24;
                }
                paintLine(painter, QRectF(x, valueTop, in.right() - x, 20), value, vFont, valueInk);
            }
            // All boxes of a row were given the height of the tallest, so one step clears them,
            // the ones left early by `continue` included.
            y += tallest;
        }
    }
    const QVariantList buttons = index.data(ButtonsRole).toList();
    const bool atEnd = index.data(ButtonsAtEndRole).toBool();
    const QList<QRectF> rects = buttonRectsOf(card, index);
    // What was drawn is told once, the buttons' words with it.
    const bool labelled = !atEnd && !rects.isEmpty();
    // The kept ends are told too: the check of cut words sees them whole.
    if ((byNeed || !lineEnds.isEmpty()) && !labelled)
        tellDrawn(option, drawn);
    if (const QVariantMap lead = index.data(ButtonLeadRole).toMap(); !lead.isEmpty())
        for (int i = 0; i < rects.size(); ++i)
            if (buttons[i].toMap().value(QStringLiteral("key")) == lead.value(QStringLiteral("key")))
                paintLine(painter, QRectF(card.left() + 16, rects[i].top(), rects[i].left() - card.left() - 16, rects[i].height()),
                          lead.value(QStringLiteral("text")).toString(), sized(base, 13, QFont::Bold), Tokens::text);
    if (atEnd && !rects.isEmpty()) {
        if (index.data(ButtonsAtEndRole).toInt() != 2)
            painter->fillRect(QRectF(card.left() + 16, rects.first().top() - 10, card.width() - 32, 1), Tokens::border);
        // One working button stands for the whole group: a single ring is painted and none of the
        // icons. The ring turns because `List::pulse` keeps repainting while `showsBusyRing` finds
        // such a button.
        const auto busy = std::any_of(buttons.cbegin(), buttons.cend(),
                                      [](const QVariant &b) { return b.toMap().value(QStringLiteral("busy")).toBool(); });
        if (busy) {
            // One ring where the last button stands, turning once a second.
            const QColor ink = buttons.first().toMap().value(QStringLiteral("color")).value<QColor>();
            const QRectF ring(rects.last().center() - QPointF(10, 10), QSizeF(20, 20));
            QPen pen(ink.isValid() ? ink : Tokens::primary, 2.5);
            pen.setCapStyle(Qt::RoundCap);
            painter->setPen(pen);
            painter->setBrush(Qt::NoBrush);
            // The angle follows the clock, not a count of frames, so late repaints do not slow it:
            // 250 ms into a second is 90 degrees. `drawArc` counts in sixteenths of a degree and
            // anticlockwise, hence the 16 and the minus sign.
            const int turn = int(Shimmer::elapsedMs() % 1000 * 360 / 1000);
            painter->drawArc(ring, -turn * 16, 270 * 16);
        } else {
            for (int i = 0; i < rects.size(); ++i) {
                const QVariantMap b = buttons[i].toMap();
                MaterialIcon(char32_t(b.value(QStringLiteral("icon")).toUInt()))
                    .paint(*painter, QRectF(rects[i].center() - QPointF(11, 11), QSizeF(22, 22)),
                           b.value(QStringLiteral("color")).value<QColor>(), 22);
            }
        }
        painter->restore();
        return;
    }
    // The size has to be the one `buttonRows` measured with, or labels that were judged to fit in
    // one row would be drawn larger and cut.
    const QFont buttonFont = buttonFontOf(base, smallerLabels(card.width(), buttons, index.data(ButtonsOneRowFromRole).toInt()));
    const bool filled = index.data(FilledButtonsRole).toBool();
    for (int i = 0; i < rects.size(); ++i) {
        const QVariantMap b = buttons[i].toMap();
        const QColor face = b.value(QStringLiteral("color")).value<QColor>();
        const QColor c = filled ? QColor(Qt::white) : face;
        const bool busy = b.value(QStringLiteral("busy")).toBool();
        if (filled) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(face);
        } else {
            QColor edgeColor = face;
            edgeColor.setAlphaF(0.55);
            painter->setPen(QPen(edgeColor, 1));
            painter->setBrush(Tokens::Cards::buttonFill);
        }
        // The half pixel on each side puts the outline of 1 px inside the button's rectangle,
        // where it falls on whole pixels.
        painter->drawRoundedRect(rects[i].adjusted(0.5, 0.5, -0.5, -0.5), filled ? 8 : 12, filled ? 8 : 12);
        const QString label = busy ? QStringLiteral("...") : b.value(QStringLiteral("label")).toString();
        // The icon and the label are centred as one block, at most 2 short of either rim. A label
        // of 50 makes 50 + 24 = 74, and in a button of 104 it starts 15 from the left.
        const qreal w = qMin(QFontMetricsF(buttonFont).horizontalAdvance(label) + kButtonContent, rects[i].width() - 4);
        const QRectF content(rects[i].center().x() - w / 2, rects[i].top(), w, rects[i].height());
        if (!busy)
            MaterialIcon(char32_t(b.value(QStringLiteral("icon")).toUInt()))
                .paint(*painter, QRectF(content.left(), rects[i].center().y() - 8, 16, 16), c, 16);
        const QRectF labelBox = content.adjusted(busy ? 0 : kButtonIcon, 0, 0, 0);
        paintLine(painter, labelBox, label, buttonFont, c, busy ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
        if (!busy)
            drawn << drawnText(label, buttonFont, labelBox);
    }
    // `tellDrawn` replaces everything recorded in this card's cell, so it may run once per
    // painting. A call before the buttons and another after them would need the full list each
    // time, which is why cards with labelled buttons wait until here.
    if (labelled)
        tellDrawn(option, drawn);
    painter->restore();
}

// The model, the delegate and the timer are children of the list and go with it. The model has to
// be set before `watchCards`, which connects to whatever model the view has at that moment.
List::List(QWidget *parent) : QListView(parent), m_model(new QStandardItemModel(this)), m_delegate(new Delegate(this))
{
    setModel(m_model);
    setItemDelegate(m_delegate);
    m_delegate->openOf = [this](const QModelIndex &index) { return isOpen(index); };
    watchCards();
    // An avatar's picture that arrives is painted at once.
    connect(&ImageStore::instance(), &ImageStore::changed, viewport(), qOverload<>(&QWidget::update));
    // A frame of the placeholders' pulse (an animation, not a pause of the program's).
    m_pulse = new QTimer(this);
    m_pulse->setInterval(50);
    connect(m_pulse, &QTimer::timeout, this, &List::pulse);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Cards are as wide as the view: a horizontal bar would narrow it and
    // bring the vertical one and back, relaying out for ever.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(false);
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
}

// A view can keep a current index whose selection was cleared, so both are asked; a current card
// that is not selected gives nothing.
std::optional<QJsonObject> List::current() const
{
    const QModelIndex index = currentIndex();
    if (!index.isValid() || !selectionModel()->isSelected(index))
        return std::nullopt;
    return recordAt(index);
}

// Starts from the solid look each time, so turning the frost off needs no undoing and turning it
// on twice does not thicken it. Margins and cell stay the same in both looks, so heights do not
// change and a repaint is enough.
void List::setFrosted(bool frosted)
{
    CardDelegate::Look look = feeCardLook();
    if (frosted) {
        look.radius = 22;
        // A list view cannot blur what lies behind it: the frost is a little
        // denser than the page's panels, so the card's shadow does not grey it.
        look.fill = Tokens::Cards::glassTop;
        look.fill.setAlphaF(qMin(1.0, look.fill.alphaF() + 0.15));
        look.fillEnd = Tokens::Cards::glassBottom;
        look.fillEnd.setAlphaF(qMin(1.0, look.fillEnd.alphaF() + 0.25));
        look.border = Tokens::Cards::glassRim;
        look.borderWidth = 1.2;
        look.spread = 1;
        look.shadowDy = 4;
        look.shadowColor = Tokens::Cards::glassShadow;
    }
    m_delegate->setLook(look);
    viewport()->update();
}

// Finds the card under a point of the viewport and asks the delegate for the button there. `index`
// is filled as soon as there is a card, even when no button is hit, so a caller has to test the
// key and not the index.
QString List::buttonUnder(const QPointF &point, QModelIndex *index) const
{
    const QModelIndex at = indexAt(point.toPoint());
    if (!at.isValid())
        return {};
    if (index)
        *index = at;
    QStyleOptionViewItem option;
    option.rect = visualRect(at);
    return m_delegate->buttonAt(option, at, point);
}

// A press on a button is kept from the list view, which would select the card. The click itself is
// sent on release.
void List::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && !buttonUnder(event->position()).isEmpty()) {
        event->accept();
        return;
    }
    QListView::mousePressEvent(event);
}

// On a button the release sends its record and key. Elsewhere the list view gets the event first,
// and then a card that opens is turned over. A click on a button inside an open card has a key, so
// it does not close the card.
void List::mouseReleaseEvent(QMouseEvent *event)
{
    QModelIndex index;
    const QString key = event->button() == Qt::LeftButton ? buttonUnder(event->position(), &index) : QString();
    if (key.isEmpty()) {
        const QModelIndex at = event->button() == Qt::LeftButton ? indexAt(event->position().toPoint()) : QModelIndex();
        QListView::mouseReleaseEvent(event);
        if (at.isValid() && at.data(OpensRole).toBool() && !at.data(PlaceholderRole).toBool())
            toggleOpen(at);
        return;
    }
    event->accept();
    // A busy button does nothing.
    if (key != QLatin1String("busy"))
        emit buttonClicked(recordAt(index), key);
}

// Open cards are held as persistent indexes: they follow their rows when others are inserted or
// removed, and turn invalid when their own row goes. Invalid ones are passed over here.
bool List::isOpen(const QModelIndex &index) const
{
    return std::any_of(m_open.cbegin(), m_open.cend(), [&index](const QPersistentModelIndex &o) { return o.isValid() && o == index; });
}

// Indexes whose rows are gone are cleared away first, so the list does not grow with cards that no
// longer exist. The index is then removed if it was open and added if not.
void List::toggleOpen(const QModelIndex &index)
{
    m_open.removeIf([](const QPersistentModelIndex &o) { return !o.isValid(); });
    if (isOpen(index))
        m_open.removeIf([&index](const QPersistentModelIndex &o) { return o == index; });
    else
        m_open.append(index);
    // Its height changes: the cards under it are placed again.
    scheduleDelayedItemsLayout();
    viewport()->update();
}

// Switches the lift on by giving the delegate a height and the function that tells how far a card
// has risen. The hover attribute on the viewport is what makes Qt send the hover events
// `viewportEvent` waits for.
void List::setHoverLift(qreal height)
{
    m_delegate->liftHeight = height;
    m_delegate->liftOf = [this](const QModelIndex &index) { return liftOf(index); };
    setAttribute(Qt::WA_Hover);
    viewport()->setAttribute(Qt::WA_Hover);
}

namespace {
constexpr qint64 kLiftMs = 180;
// Fast at first and slow at the end, from 0 to 1 over 180 ms: at 90 ms, t is 0.5 and the result
// 0.75. Times outside that span are held at its ends, so a card that has risen stays at 1.
qreal easedOut(qint64 elapsed)
{
    const qreal t = qBound<qreal>(0, qreal(elapsed) / kLiftMs, 1);
    return 1 - (1 - t) * (1 - t);
}
} // namespace

// How far a card is up, from 0 to 1. The rising card is asked first, so one the pointer came back
// to rises even if it is also the last that sank. A card left at 0.75 is at 0.75 * 0.25, about
// 0.19, after 90 ms.
qreal List::liftOf(const QModelIndex &index) const
{
    const qint64 now = Clock::nowMs();
    if (index.isValid() && index == m_rising)
        return easedOut(now - m_risingSince);
    if (index.isValid() && index == m_sinking)
        return m_sinkingFrom * (1 - easedOut(now - m_sinkingSince));
    return 0;
}

// True while either movement is within its 180 ms. A card that has finished rising stays up but no
// longer moves, so the timer can stop under a resting pointer.
bool List::moving() const
{
    const qint64 now = Clock::nowMs();
    return (m_rising.isValid() && now - m_risingSince < kLiftMs) || (m_sinking.isValid() && now - m_sinkingSince < kLiftMs);
}

void List::hoverTo(const QModelIndex &index)
{
    const QModelIndex card = index.isValid() && !index.data(PlaceholderRole).toBool() ? index : QModelIndex();
    // The pointer sends many moves over one card. Without this return each would set the start
    // time anew, and the card would not get off the ground.
    if (QModelIndex(m_rising) == card)
        return;
    if (m_rising.isValid()) {
        // The height it sinks from is read while the card still counts as rising, since `liftOf`
        // compares with `m_rising`; read after the change, the card would drop at once. There is
        // room for one sinking card, so an earlier one still on its way down is simply let go.
        m_sinkingFrom = liftOf(m_rising);
        m_sinking = m_rising;
        m_sinkingSince = Clock::nowMs();
    }
    m_rising = card;
    m_risingSince = Clock::nowMs();
    pulse();
    viewport()->update();
}

// Feeds the pointer's place to the lift and answers tooltips. Hover events go on to the list view
// afterwards, which needs them for its own state; a tooltip shown here ends the event.
bool List::viewportEvent(QEvent *event)
{
    if (m_delegate->liftHeight > 0) {
        if (event->type() == QEvent::HoverMove || event->type() == QEvent::HoverEnter)
            hoverTo(indexAt(static_cast<QHoverEvent *>(event)->position().toPoint()));
        else if (event->type() == QEvent::HoverLeave || event->type() == QEvent::Leave)
            hoverTo({});
    }
    if (event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        QModelIndex index;
        const QString key = buttonUnder(help->pos(), &index);
        // Icons at the card's end carry no words, so the label shows as a tooltip. A working
        // button gives "busy", matches no key in the loop and shows none.
        if (!key.isEmpty() && index.data(ButtonsAtEndRole).toBool()) {
            for (const QVariant &b : index.data(ButtonsRole).toList())
                if (b.toMap().value(QStringLiteral("key")).toString() == key) {
                    QToolTip::showText(help->globalPos(), b.toMap().value(QStringLiteral("label")).toString(), viewport());
                    return true;
                }
        }
        // A card whose name and badge share a narrow line: both whole under the pointer.
        if (const QModelIndex card = indexAt(help->pos()); key.isEmpty() && card.isValid() && card.data(FieldsByNeedRole).toBool()) {
            const QVariant title = card.data(TitleRole);
            const QString name = (title.isValid() ? title : card.data(Qt::DisplayRole)).toString();
            const QString chip = card.data(ChipRole).toString();
            QToolTip::showText(help->globalPos(), chip.isEmpty() ? name : name + QStringLiteral("\n") + chip, viewport());
            return true;
        }
    }
    return QListView::viewportEvent(event);
}

// Qt sends the second press of a quick pair as a double click. On a button it is kept from the
// list view like a plain press, and the release that follows sends the second click as usual.
void List::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && !buttonUnder(event->position()).isEmpty()) {
        event->accept();
        return;
    }
    QListView::mouseDoubleClickEvent(event);
}

void List::showModel(QAbstractItemModel *model)
{
    if (QListView::model() == model)
        return;
    // `setModel` makes a new selection model and leaves the old one to the caller, so it is
    // fetched before and deleted after. The return above matters here too: with the same model
    // there is nothing to swap, and no selection is lost.
    QItemSelectionModel *old = selectionModel();
    setModel(model);
    delete old;
    watchCards();
}

// Ties the layout and the timer to the model on show. The connections to the one before are cut
// first, or its changes would go on laying out this list. Each connection made below needs its own
// place in `m_modelWatch`, or it could not be cut later.
void List::watchCards()
{
    // Cells of a grid are as tall as the tallest card: they follow the cards.
    for (QMetaObject::Connection &c : m_modelWatch)
        disconnect(c);
    QAbstractItemModel *cards = model();
    if (!cards)
        return;
    m_modelWatch[0] = connect(cards, &QAbstractItemModel::rowsInserted, this, &List::relayoutSoon);
    m_modelWatch[1] = connect(cards, &QAbstractItemModel::rowsRemoved, this, &List::relayoutSoon);
    m_modelWatch[2] = connect(cards, &QAbstractItemModel::modelReset, this, &List::relayoutSoon);
    m_modelWatch[3] = connect(cards, &QAbstractItemModel::layoutChanged, this, &List::relayoutSoon);
    m_modelWatch[4] = connect(cards, &QAbstractItemModel::dataChanged, this, &List::relayoutSoon);
    // A ring that starts or stops turning.
    m_modelWatch[5] = connect(cards, &QAbstractItemModel::dataChanged, this, &List::pulse);
    m_modelWatch[6] = connect(cards, &QAbstractItemModel::modelReset, this, &List::pulse);
    relayoutSoon();
}

// Keeps the pointer without taking the model over. While placeholders stand, the model is just
// remembered and `hidePlaceholders` brings it on; otherwise it shows at once. A null pointer goes
// back to the list's own model.
void List::setRecordModel(QAbstractItemModel *records)
{
    m_records = records;
    if (!showsPlaceholders())
        showModel(records ? records : m_model);
}

// The placeholders are cleared before the timer is asked again, so `showsPlaceholders` already
// says no and the pulse can stop. Without a record model, the list's own model stays on, empty.
void List::hidePlaceholders()
{
    m_model->clear();
    if (m_records)
        showModel(m_records);
    pulse();
}

// Fills the list's own model with placeholder items, after putting it on show in place of any
// record model. They are disabled, so they cannot be selected. A count of 0 leaves an empty list,
// which does not count as showing placeholders.
void List::showPlaceholders(int count, int lines, bool buttons, int circle)
{
    showModel(m_model);
    m_model->clear();
    for (int i = 0; i < count; ++i) {
        auto *it = new QStandardItem;
        it->setEditable(false);
        it->setEnabled(false);
        it->setData(true, PlaceholderRole);
        it->setData(lines, LinesRole);
        if (circle > 0)
            it->setData(circle, PlaceholderCircleRole);
        if (circle > 0 && m_placeholderMarks)
            it->setData(true, PlaceholderMarksRole);
        if (!m_placeholderBoxes.isEmpty()) {
            QVariantList rows;
            for (const QSize &row : m_placeholderBoxes)
                rows << row;
            it->setData(rows, PlaceholderBoxesRole);
        }
        // The four empty values matter by their number alone: `buttonRects` lays out as many
        // blocks, and with no labels to fit they stand in one row wherever the card has the room.
        if (buttons)
            it->setData(QVariantList{QVariant(), QVariant(), QVariant(), QVariant()}, ButtonsRole);
        m_model->appendRow(it);
    }
    pulse();
}

// From here on the placeholders are repainted on the clock's ticks. The closing `pulse()` stops
// the timer if the placeholders were its one reason to run; a ring or a lifting card still keeps
// it going.
void List::setShimmerClock(ShimmerClock *clock)
{
    m_delegate->m_clock = clock;
    connect(clock, &ShimmerClock::ticked, this, [this] {
        if (showsPlaceholders() && isVisible())
            viewport()->update();
    });
    pulse();
}

// The first row speaks for the rest, since `showPlaceholders` clears the model and fills it with
// placeholders alone.
bool List::showsPlaceholders() const
{
    return model() == m_model && m_model->rowCount() > 0 && m_model->index(0, 0).data(PlaceholderRole).toBool();
}

// Looks at every card for a working button among icons at the end, as these show the turning ring.
// A labelled button shows dots that stand still and needs no timer.
bool List::showsBusyRing() const
{
    const QAbstractItemModel *cards = model();
    for (int row = 0; cards && row < cards->rowCount(); ++row) {
        const QModelIndex index = cards->index(row, 0);
        if (!index.data(ButtonsAtEndRole).toBool())
            continue;
        for (const QVariant &b : index.data(ButtonsRole).toList())
            if (b.toMap().value(QStringLiteral("busy")).toBool())
                return true;
    }
    return false;
}

void List::pulse()
{
    // Swept placeholders are painted on the page's clock, not on this timer.
    const bool run = ((showsPlaceholders() && !m_delegate->m_clock) || showsBusyRing() || moving()) && isVisible();
    // Called by the timer for each frame and also after anything that may start or stop movement,
    // so it can be called at any time. A timer already running is left alone, as starting it again
    // would put off its next frame.
    if (run && !m_pulse->isActive())
        m_pulse->start();
    else if (!run)
        m_pulse->stop();
    if (run)
        viewport()->update();
}

// While hidden the timer is stopped, and changes made meanwhile do not start it. Asking again here
// picks up placeholders or a ring that came in the dark.
void List::showEvent(QShowEvent *event)
{
    QListView::showEvent(event);
    pulse();
}

void List::hideEvent(QHideEvent *event)
{
    QListView::hideEvent(event);
    m_pulse->stop();
}

void List::resizeEvent(QResizeEvent *event)
{
    QListView::resizeEvent(event);
    // A card's height follows the width (fields wrap, buttons go two a
    // row), and a list of one column lays out again only when told.
    if (event->size().width() != event->oldSize().width())
        scheduleDelayedItemsLayout();
    relayout();
}

void List::setColumns(const Columns &rule)
{
    m_rule = rule;
    relayout();
}

// The width the rule is measured on: the window's, the list's own, or the viewport's. The viewport
// narrows when the scroll bar shows; the other two do not, so a list near a step keeps its columns
// as the bar comes and goes.
int List::columns() const
{
    const int width = m_rule.byWindow && window() ? window()->width() : m_rule.wholeWidth ? this->width() : viewport()->width();
    return m_rule.columnsAt(width);
}

void List::relayoutSoon()
{
    // Cards arrive one row at a time: one layout after the last of them.
    if (m_rule.steps.isEmpty() || m_relayoutPosted)
        return;
    // The flag is cleared before the layout runs, so a change that happens during it can ask for
    // another. A hundred rows inserted in a row set it once and cause one layout when the event
    // loop comes round. A list without a rule has no grid to work out and returns above.
    m_relayoutPosted = true;
    QMetaObject::invokeMethod(this, [this] {
        m_relayoutPosted = false;
        relayout();
    }, Qt::QueuedConnection);
}

// Chooses between a plain list and a grid from the columns that fit. For a grid it works out one
// cell size for all cards and gives it to both the delegate and the view.
void List::relayout()
{
    const int n = columns();
    if (n <= 1) {
        // Going back to a list is done once, when a grid is in place; a plain list resized again
        // returns without a layout. The grid cell is cleared first, so that the layout asks each
        // card for its own height.
        if (viewMode() != QListView::ListMode || m_delegate->gridCell().isValid()) {
            m_delegate->setGridCell({});
            setViewMode(QListView::ListMode);
            setFlow(QListView::TopToBottom);
            setWrapping(false);
            setGridSize({});
            setResizeMode(QListView::Adjust);
            doItemsLayout();
        }
        return;
    }
    // Equal cells across the width, the same whether the scroll bar shows or
    // not (else the cells would follow the bar and the bar the cells); one
    // height for every cell of the grid.
    // (No bar ever shows on a list as tall as its cards.)
    const int bar = verticalScrollBar()->isVisible() || verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff
                        ? 0
                        : style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // With three columns, a bar of 16 and a viewport of 1000 without the bar, (1000 - 1 - 16) / 3
    // gives 327; with the bar showing the viewport is 984 and (984 - 1) / 3 gives 327 again. The 1
    // taken off keeps the cells just short of the full width, so the last one does not wrap. A
    // cell is at least 120 wide.
    const int cellWidth = qMax(120, (viewport()->width() - 1 - bar) / n);
    int cellHeight = m_rule.cellHeight;
    // Every card is measured at the cell's width, and the tallest sets the height, never below the
    // rule's own. That is a pass over the whole model, which is why changes are gathered in
    // `relayoutSoon`.
    if (QAbstractItemModel *cards = model())
        for (int row = 0; row < cards->rowCount(); ++row)
            cellHeight = qMax(cellHeight, m_delegate->heightFor(cards->index(row, 0), cellWidth));
    const QSize cell(cellWidth, cellHeight);
    // The same cell again means nothing to do. It also ends the circle in which a layout resizes
    // the view and the resize asks for a layout.
    if (viewMode() == QListView::IconMode && m_delegate->gridCell() == cell)
        return;
    // The delegate must know the cell before the layout asks it for sizes. Icon mode lets items be
    // dragged about unless the movement is static, so that is set along with it.
    m_delegate->setGridCell(cell);
    setViewMode(QListView::IconMode);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setSpacing(0);
    setGridSize(cell);
    doItemsLayout();
}

} // namespace ListCards

#include "moc_list_cards.cpp"
