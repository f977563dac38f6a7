/*
 * Lays out, draws and hit-tests the cards of a sales list, each either a bill with item rows or a
 * set of coloured panels, with room below for buttons, open details and an edit form. A layout is
 * worked out afresh from the sale's JSON, the card's width and the font whenever a height, a
 * painting, a click or an editor's place is needed, so these agree as long as they pass the same
 * width and font. Between layouts the delegate remembers how far each sale's table is scrolled
 * sideways and how wide the window is. The list turns wheel and mouse events into table scrolling
 * or a button's signal, and runs the timer that turns the waiting rings. While sales load, a
 * placeholder draws pulsing cards from the same look and measures.
 */
#include "sale_cards.h"

#include "ui/eliding_label.h"

#include "core/clock.h"
#include "core/json_read.h"
#include "core/text_scan.h"
#include "documents/money_text.h"
#include "documents/sale_bill.h"
#include "ui/dashboard/skeleton.h"
#include "ui/lists/list_model.h"
#include "ui/tokens.h"

#include <QJsonArray>
#include <QLocale>
#include <QApplication>
#include <QMouseEvent>
#include <QPainterPath>
#include <QWheelEvent>
#include <QPainter>
#include <QScrollBar>

#include <cmath>

namespace {

// billLayout adds these up to place the parts and paintBill walks down the card by the same steps,
// so a line added to one needs the same step in the other, or the text runs into what follows.
constexpr qreal kCardPad = 16, kCardRow = 28, kCardSmall = 20, kCardItem = 24, kCardRule = 13, kCardButton = 38, kCardGap = 8;
// The panels' card: its heading's lines, the panels and their lines, its buttons.
constexpr qreal kPanelHeading = 22, kPanelGap = 12, kPanelPad = 12, kPanelLine = 20, kPanelRadius = 10, kPanelButton = 36,
                kButtonPad = 14;
constexpr char32_t kCardCalendar = 0xe916, kCardPerson = 0xe7fd;
// Cards laid out in one turn of the event loop (a batch of the list's layout).
constexpr int kCardsLaidOutAtOnce = 200;
const QColor kPanelGround{0xF5, 0xF5, 0xF5}; // a placeholder's panels

// Used by the delegate and by the placeholder alike, so loading cards stand at the same margins as
// the real ones. A real card's height does not come from here: sizeHint keeps the base class's
// width and works out the height from the sale.
CardDelegate::Look saleCardLook()
{
    CardDelegate::Look look;
    look.margins = QMarginsF(8, 6, 8, 6);
    look.radius = 18;
    look.spread = 0;
    look.shadowDy = 3;
    look.shadowColor = Tokens::Records::cardShadow;
    look.border = Tokens::Forms::cardBorder;
    look.cell = QSize(0, 200);
    look.followsView = true;
    return look;
}

QString cardRupees(qint64 paise, const MoneyText::Style &style)
{
    return MoneyText::format(paise, style);
}

// A whole number as the card reads one: a number cut to its whole part, or
// the digits of a text; 0 for anything else.
qint64 cardWhole(const QJsonValue &v)
{
    // The fraction is dropped toward zero, not rounded: 2.9 gives 2 and -2.9 gives -2. The bound
    // matters because casting a double outside the integer's range, or one that is not finite, is
    // undefined.
    if (v.isDouble()) {
        const double d = v.toDouble();
        return std::isfinite(d) && std::abs(d) < 1e15 ? qint64(std::trunc(d)) : 0; // nothing read outside what a qint64 holds
    }
    return JsonRead::numberOrDigits(v).value_or(0);
}

// Reads the first ten characters, so a time after the date does no harm: "2024-03-05T10:00" gives
// "05 Mar 2024". Month names stay English whatever the system's locale. An unreadable date gives
// an empty string, and paintBill then leaves out both the day and its calendar mark.
QString cardDay(const QJsonObject &sale)
{
    const QDate d = QDate::fromString(JsonRead::text(sale, QStringLiteral("sale_date")).left(10), Qt::ISODate);
    return d.isValid() ? QLocale(QLocale::English).toString(d, QStringLiteral("dd MMM yyyy")) : QString();
}

struct CardItemRow
{
    QString name, figures;
};

// One row per entry of "items", in their order; a sale without that array gives no rows. The count
// goes in first and the two amounts in one call together, so nothing inside an amount can be taken
// for a place marker.
QList<CardItemRow> cardItemsOf(const QJsonObject &sale, const MoneyText::Style &money)
{
    QList<CardItemRow> out;
    for (const QJsonValue &v : sale.value(QStringLiteral("items")).toArray()) {
        const QJsonObject o = v.toObject();
        // Two field names are in use for an item's name; the second is tried when the first is
        // missing or empty.
        QString name = JsonRead::text(o, QStringLiteral("name"));
        if (name.isEmpty())
            name = JsonRead::text(o, QStringLiteral("product_name"));
        // The line's total as the back end gave it, never worked out here.
        out.append({name, QStringLiteral("%1 x %2  =  %3")
                              .arg(cardWhole(o.value(QStringLiteral("quantity"))))
                              .arg(cardRupees(MoneyText::paiseOr0(o.value(QStringLiteral("unit_price"))), money),
                                   cardRupees(MoneyText::paiseOr0(o.value(QStringLiteral("total"))), money))});
    }
    return out;
}

} // namespace

// Everything needed to draw or hit-test one card, measured from the card's top left and not from
// the view, so painters and hit tests add the card's position themselves. The bill's parts or the
// panels' parts are filled depending on the words' layout; buttons, details and the edit box serve
// both.
struct SaleCardDelegate::Layout
{
    // The bill's parts.
    QString number, day, customer, payment, phone, note, total;
    QList<CardItemRow> items;
    // Runs parallel to `items`, as does the list of name lines: entry i of each belongs to item i.
    QList<bool> itemsUnder; // an item whose figures go on a line under its name
    QList<QStringList> itemNameLines; // such an item's name, in at most two lines
    QStringList figures; // the discount and tax lines
    QStringList noteLines;
    // Tops of the parts, from the card's top.
    qreal itemsTop = 0, figuresTop = 0, noteTop = 0, totalTop = 0;

    // The panels' parts: the heading's lines beside the date, then the panels.
    QString heading, date;
    QStringList headingLines;
    struct Panel
    {
        QRectF rect; // from the card's top left
        QStringList lines;
        // Runs parallel to `lines`. It is read with a default, so a line without an entry counts
        // as not bold.
        QList<bool> bold;
        // An end colour that is not valid means a flat fill; a valid one makes paintPanels draw a
        // gradient from left to right.
        QColor fill, fillEnd;
    };
    QList<Panel> panels;

    QList<QRectF> buttons; // from the card's top left, in the words' order
    // Set by billLayout or panelsLayout as the end of the content, and taken up by placeButtons as
    // the top of the first button row.
    qreal buttonsTop = 0;
    // Includes the bottom padding at every stage. placeButtons sets it, then the open details and
    // the open edit each push it further down.
    qreal height = 0;

    // The open details, from the card's top left.
    QRectF detailsBox, table, totalsBox;
    // The details are open but their items have not come: a ring is drawn in place of the table,
    // and `rows` and `columns` stay empty.
    bool waiting = false;
    QList<QStringList> rows; // the heading's cells first
    QList<qreal> columns;    // each column's width
    qreal content = 0;       // the table's whole width
    qreal offset = 0;        // how far it is scrolled sideways
    QRectF bar;              // its sideways bar, where it is wider than its box
    QStringList totals;
    QRectF editBox; // the open edit, from the card's top left
};

SaleCardDelegate::SaleCardDelegate(SaleCardWords words, QObject *parent) : CardDelegate(saleCardLook(), parent), m_words(std::move(words)) {}

// Turns "2024-03-05 9:07" into "Mar 5, 2024 9:07 AM". Text that does not fit the pattern, or names
// an impossible date or time, comes back unchanged, so the card shows what was stored and not a
// blank.
QString SaleCardDelegate::panelDate(const QString &text)
{
    // A date and a time, read as written (no zone applied): "YYYY-MM-DD hh:mm"
    // or with a T between, the hour of one or two digits; what follows is left.
    qsizetype at = 0;
    // Reads the run of digits at `at`, which must be `least` to `most` long and be followed by
    // `after`, unless that is null. On success it steps past the digits and the separator; on
    // failure it returns -1 and leaves `at` where it was.
    const auto number = [&](int least, int most, QChar after) {
        const qsizetype end = TextScan::digitsEnd(text, at);
        if (end - at < least || end - at > most || (!after.isNull() && (end >= text.size() || text[end] != after)))
            return -1;
        const int n = QStringView(text).mid(at, end - at).toInt();
        at = end + (after.isNull() ? 0 : 1);
        return n;
    };
    // The three are read in order, each moving `at` for the next, and a failed one passes its -1
    // on. For "2024-03-05 9:07" `at` goes 5, 8, 10.
    const int year = number(4, 4, u'-'), month = year < 0 ? -1 : number(2, 2, u'-'), date = month < 0 ? -1 : number(2, 2, QChar());
    // A date alone has no separator after it, so the hour and the minute stay at -1 and the text
    // is returned as written.
    const bool split = date >= 0 && at < text.size() && (text[at] == u' ' || text[at] == u'T');
    at += split ? 1 : 0;
    const int hour = split ? number(1, 2, u':') : -1;
    // Exactly two digits are taken for the minute and the rest is ignored: "2024-03-05T14:30:59Z"
    // gives "Mar 5, 2024 2:30 PM".
    const bool twoMore = at + 1 < text.size() && TextScan::isDigit(text[at]) && TextScan::isDigit(text[at + 1]);
    const int minute = hour >= 0 && twoMore ? QStringView(text).mid(at, 2).toInt() : -1;
    const bool matched = minute >= 0;
    const QDate day = matched ? QDate(year, month, date) : QDate();
    const QTime time = matched ? QTime(hour, minute) : QTime();
    // The pattern lets through numbers that are no date or time, such as month 13 or hour 25;
    // those are caught here.
    if (!day.isValid() || !time.isValid())
        return text;
    return QLocale(QLocale::English).toString(QDateTime(day, time), QStringLiteral("MMM d, yyyy h:mm AP"));
}

// The order matters. The bill or the panels set where the buttons begin, placeButtons turns that
// into a height, and the details and then the edit each extend that height. Of `card` just the
// width is used, which is why callers that want measures alone can pass a rectangle at 0,0 with a
// made-up height of 100.
SaleCardDelegate::Layout SaleCardDelegate::layoutOf(const QJsonObject &sale, const QRectF &card, const QFont &font) const
{
    Layout l;
    if (m_words.layout == SaleCardWords::Layout::Panels)
        panelsLayout(l, sale, card, font);
    else
        billLayout(l, sale, card, font);
    placeButtons(l, card, font);
    detailsLayout(l, sale, card, font);
    editLayout(l, sale, card);
    return l;
}

// Adds the open edit below whatever the card holds so far, the open details included. Without an
// edit, or with a height of 0 or less, the card stays as it is and `editBox` stays empty.
void SaleCardDelegate::editLayout(Layout &l, const QJsonObject &sale, const QRectF &card) const
{
    const int height = m_words.editInCard && m_details.editHeight ? m_details.editHeight(sale) : 0;
    if (height <= 0)
        return;
    // The height already ends in the bottom padding, so that is taken off and the smaller gap put
    // in its place. At a height of 300 and an edit of 120, the box runs from 296 to 416 and the
    // card becomes 432 high.
    const qreal top = l.height - kCardPad + kPanelGap;
    l.editBox = QRectF(kCardPad, top, qMax<qreal>(0, card.width() - 2 * kCardPad), height);
    l.height = l.editBox.bottom() + kCardPad;
}

QRectF SaleCardDelegate::editBoxOf(const QJsonObject &sale, qreal width) const
{
    return layoutOf(sale, QRectF(0, 0, width, 100), QFont()).editBox;
}

// The form comes from the details' callback and is given the sale as the model holds it now.
// Returning null means the view opens no editor for the card.
QWidget *SaleCardDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const
{
    if (!m_words.editInCard || !m_details.editForm)
        return nullptr;
    return m_details.editForm(parent, index.data(ListModel::RecordRole).toJsonObject());
}

// Places the form in the box that layoutOf kept free for it, moved from the card's coordinates to
// the viewport's. It uses the option's font, as paint does, since the text above the box decides
// how far down it lies.
void SaleCardDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QRectF card = cardIn(QRectF(option.rect));
    const Layout l = layoutOf(index.data(ListModel::RecordRole).toJsonObject(), card, option.font);
    editor->setGeometry(l.editBox.translated(card.topLeft()).toAlignedRect());
}

namespace {
constexpr qreal kDetailsPad = 12, kDetailsRow = 26, kDetailsHeading = 24, kDetailsRing = 40, kTotalsLine = 22, kCellPad = 10,
                kBarGap = 4, kBarHeight = 6;

// What keeps a sale's table's sideways place across layouts.
QString saleKey(const QJsonObject &sale)
{
    // Made text through a variant, so an id stored as the number 7 and one stored as the text "7"
    // lead to the same place.
    return sale.value(QStringLiteral("id")).toVariant().toString();
}
} // namespace

// Lays out, from the top down, the heading, the items' table or a ring while they are awaited, the
// sideways bar where needed, and the totals. Returning early leaves `detailsBox` empty, which
// paintDetails and textsOf take as the sign that the details are closed.
void SaleCardDelegate::detailsLayout(Layout &l, const QJsonObject &sale, const QRectF &card, const QFont &font) const
{
    if (!m_words.detailsInCard || !m_details.open || !m_details.open(sale))
        return;
    const qreal inner = qMax<qreal>(0, card.width() - 2 * kCardPad);
    const qreal top = l.height - kCardPad + kPanelGap;
    const qreal boxInner = qMax<qreal>(0, inner - 2 * kDetailsPad);
    qreal y = top + kDetailsPad + kDetailsHeading + 4;
    // No value means the items are not known yet, which differs from an empty list: that still
    // draws the table with its heading row.
    const std::optional<QList<QStringList>> items = m_details.items ? m_details.items(sale) : std::nullopt;
    l.waiting = !items;
    if (l.waiting) {
        l.table = QRectF(kCardPad + kDetailsPad, y, boxInner, kDetailsRing);
        y += kDetailsRing;
    } else {
        // The column headings become row 0, so everything that measures or draws a row uses the
        // heading's font for 0 and the cell font for the rest.
        l.rows = {m_words.itemColumns};
        l.rows += *items;
        // Each column as wide as its widest cell, always: where the box is
        // narrower the table scrolls sideways in it, a bar under it.
        const QFontMetricsF head(sized(font, 13, QFont::DemiBold)), cell(sized(font, 13));
        qreal wanted = 0;
        // The heading decides how many columns there are. A row with fewer cells reads as blank in
        // the missing ones, and cells beyond the headings are left out.
        for (qsizetype c = 0; c < m_words.itemColumns.size(); ++c) {
            qreal widest = 0;
            for (qsizetype r = 0; r < l.rows.size(); ++r)
                widest = qMax(widest, (r ? cell : head).horizontalAdvance(l.rows[r].value(c)));
            // Rounded up and padded on both sides: a widest text of 61.3 gives a column of 62 + 20
            // = 82.
            l.columns.append(std::ceil(widest) + 2 * kCellPad);
            wanted += l.columns.last();
        }
        l.content = wanted;
        l.table = QRectF(kCardPad + kDetailsPad, y, qMin(wanted, boxInner), l.rows.size() * kDetailsRow);
        y += l.table.height();
        if (wanted > l.table.width()) {
            // The remembered place may come from a narrower card or longer items, so it is held
            // within what can be scrolled now. For a content of 500 in a table of 380, a
            // remembered 200 becomes 120.
            l.offset = qBound<qreal>(0, m_tableOffsets.value(saleKey(sale)), wanted - l.table.width());
            l.bar = QRectF(l.table.left(), y + kBarGap, l.table.width(), kBarHeight);
            y = l.bar.bottom();
        }
    }
    y += kPanelGap;
    l.totals = m_details.totals ? m_details.totals(sale) : QStringList();
    // The box is sized from the number of totals: with 3 of them it is 24 + 66 = 90 high. With
    // none it still keeps its padding.
    l.totalsBox = QRectF(kCardPad + kDetailsPad, y, boxInner, 2 * kDetailsPad + l.totals.size() * kTotalsLine);
    y += l.totalsBox.height() + kDetailsPad;
    // The surrounding box can be set only now, when the end of its contents is known.
    l.detailsBox = QRectF(kCardPad, top, inner, y - top);
    l.height = y + kCardPad;
}

QRectF SaleCardDelegate::thumbOf(const QRectF &bar, qreal content, qreal offset)
{
    if (content <= bar.width() || bar.isEmpty())
        return bar;
    const qreal width = qMax<qreal>(24, bar.width() * bar.width() / content);
    const qreal travel = bar.width() - width;
    return QRectF(bar.left() + travel * offset / (content - bar.width()), bar.top(), width, bar.height());
}

// `width` is the card's, as cardIn gives it, not the list's cell. The rectangles returned start
// from the card's top left, so a caller must move them by the card's position before comparing
// them with a pointer.
SaleCardDelegate::DetailsShape SaleCardDelegate::detailsOf(const QJsonObject &sale, qreal width, const QFont &font) const
{
    const Layout l = layoutOf(sale, QRectF(0, 0, width, 100), font);
    return {l.detailsBox, l.table, l.totalsBox, l.waiting, l.content, l.columns, l.bar, l.offset};
}

qreal SaleCardDelegate::tableOffset(const QJsonObject &sale) const
{
    return m_tableOffsets.value(saleKey(sale));
}

// Only the lower bound is kept here, because the upper one depends on the card's width.
// detailsLayout applies that one each time it reads the offset.
void SaleCardDelegate::setTableOffset(const QJsonObject &sale, qreal offset)
{
    m_tableOffsets.insert(saleKey(sale), qMax<qreal>(0, offset));
}

void SaleCardDelegate::paintDetails(QPainter *p, const Layout &l, const QRectF &card, const QFont &font) const
{
    // An empty box means the details are closed and nothing is to be drawn.
    if (l.detailsBox.isEmpty())
        return;
    const QRectF box = l.detailsBox.translated(card.topLeft());
    p->setPen(QPen(Tokens::divider, 1));
    p->setBrush(m_words.detailsGround);
    p->drawRoundedRect(box, kPanelRadius, kPanelRadius);
    const QFont heading = sized(font, 14, QFont::Bold), head = sized(font, 13, QFont::DemiBold), cell = sized(font, 13);
    paintLine(p, QRectF(box.left() + kDetailsPad, box.top() + kDetailsPad, box.width() - 2 * kDetailsPad, kDetailsHeading),
              m_words.itemsHeading, heading, m_words.panelInk);
    const QRectF table = l.table.translated(card.topLeft());
    if (l.waiting) {
        const QRectF ring(table.center().x() - 12, table.center().y() - 12, 24, 24);
        p->setPen(QPen(Tokens::primary, 3, Qt::SolidLine, Qt::RoundCap));
        p->setBrush(Qt::NoBrush);
        // The angle comes from the clock and not from a counter, so the ring turns once in 1080 ms
        // however often it is painted. drawArc counts in sixteenths of a degree,
        // counter-clockwise, hence the minus sign and the factor 16. The repaints themselves come
        // from the list's timer.
        const int angle = int((Clock::nowMs() / 3) % 360);
        p->drawArc(ring, -angle * 16, 270 * 16);
    } else {
        p->setPen(Qt::NoPen);
        p->setBrush(Qt::white);
        p->drawRoundedRect(table, 6, 6);
        // The columns from where the table is scrolled to, within its box.
        p->save();
        // Scrolled columns would otherwise be drawn over the card beside the table. The clip is
        // intersected with the one already set, so the part of a card outside the viewport stays
        // cut, and the restore after the rows takes it off again before the bar is drawn.
        QPainterPath inside;
        inside.addRoundedRect(table, 6, 6);
        p->setClipPath(inside, Qt::IntersectClip);
        for (qsizetype r = 0; r < l.rows.size(); ++r) {
            const qreal y = table.top() + r * kDetailsRow;
            // Starts left of the table by the scrolled distance, so an offset of 0 shows the first
            // column whole.
            qreal x = table.left() - l.offset;
            for (qsizetype c = 0; c < l.columns.size(); ++c) {
                paintLine(p, QRectF(x + kCellPad, y, qMax<qreal>(0, l.columns[c] - 2 * kCellPad), kDetailsRow), l.rows[r].value(c),
                          r ? cell : head, r ? Tokens::text : m_words.panelInk);
                x += l.columns[c];
            }
            p->setPen(QPen(Tokens::divider, 1));
            // Lines stand between rows; the last has none, since the table's rounded edge closes
            // it.
            if (r + 1 < l.rows.size())
                p->drawLine(QPointF(table.left(), y + kDetailsRow), QPointF(table.right(), y + kDetailsRow));
        }
        p->restore();
        if (!l.bar.isEmpty()) {
            const QRectF bar = l.bar.translated(card.topLeft());
            p->setPen(Qt::NoPen);
            p->setBrush(Tokens::divider);
            p->drawRoundedRect(bar, bar.height() / 2, bar.height() / 2);
            p->setBrush(Tokens::mutedText);
            const QRectF thumb = SaleCardDelegate::thumbOf(l.bar, l.content, l.offset).translated(card.topLeft());
            p->drawRoundedRect(thumb, thumb.height() / 2, thumb.height() / 2);
        }
    }
    const QRectF totals = l.totalsBox.translated(card.topLeft());
    p->setPen(Qt::NoPen);
    p->setBrush(m_words.totalPanel);
    p->drawRoundedRect(totals, 8, 8);
    // The last total is the one drawn bold, so the callback has to give its sum at the end of the
    // list.
    for (qsizetype i = 0; i < l.totals.size(); ++i)
        paintLine(p, QRectF(totals.left() + kDetailsPad, totals.top() + kDetailsPad + i * kTotalsLine, totals.width() - 2 * kDetailsPad,
                            kTotalsLine),
                  l.totals[i], i + 1 == l.totals.size() ? sized(font, 14, QFont::Bold) : cell, m_words.panelInk);
}

// Gathers the bill's texts, then adds up the heights in the order paintBill draws them. Discount,
// tax, phone and note take no room when they have nothing to show.
void SaleCardDelegate::billLayout(Layout &l, const QJsonObject &sale, const QRectF &card, const QFont &font) const
{
    const std::optional<qint64> id = JsonRead::numberOrDigits(sale.value(QStringLiteral("id")));
    // The id is filled up to five digits and never cut: 42 gives INV-00042 and 123456 gives
    // INV-123456. An id that is missing, unreadable or not above 0 gives INV-00000.
    l.number = QStringLiteral("INV-") + QString::number(id && *id > 0 ? *id : 0).rightJustified(5, QLatin1Char('0'));
    l.day = cardDay(sale);
    l.customer = JsonRead::text(sale, QStringLiteral("customer_name"));
    l.payment = SaleBill::paymentLabel(JsonRead::text(sale, QStringLiteral("payment_method")));
    l.phone = JsonRead::text(sale, QStringLiteral("customer_phone")).trimmed();
    l.items = cardItemsOf(sale, m_words.money);
    const qint64 discount = MoneyText::paiseOr0(sale.value(QStringLiteral("discount")));
    if (discount > 0)
        l.figures.append(m_words.discount.arg(cardRupees(discount, m_words.money)));
    // Read through the money parser to keep two decimals without floating point: a rate of 18
    // becomes 1800 and is written back as 18.00. The tax line depends on the rate alone, not on
    // the amount.
    const qint64 percent = MoneyText::paiseOr0(sale.value(QStringLiteral("tax_percentage"))); // hundredths, as paise are
    if (percent > 0)
        l.figures.append(m_words.tax.arg(MoneyText::twoDecimals(percent), cardRupees(MoneyText::paiseOr0(sale.value(QStringLiteral("tax_amount"))), m_words.money)));
    l.note = JsonRead::text(sale, QStringLiteral("notes")).trimmed();
    l.total = cardRupees(MoneyText::paiseOr0(sale.value(QStringLiteral("grand_total"))), m_words.money);
    // The note is wrapped here in the same italic font paintBill uses, to at most three lines, so
    // that its height is known before anything is drawn.
    if (!l.note.isEmpty()) {
        QFont italic = sized(font, 13);
        italic.setItalic(true);
        l.noteLines = elidedLines(m_words.note.arg(l.note), italic, int(card.width() - 2 * kCardPad), 3);
    }
    // Padding, number row, customer row, phone if there is one, and the space of the rule: 16 + 28
    // + 28 + 20 + 13 = 105 with a phone, 85 without.
    qreal y = kCardPad + kCardRow + kCardRow + (l.phone.isEmpty() ? 0 : kCardSmall) + kCardRule;
    l.itemsTop = y;
    // A name that cannot stand whole beside its figures has its line to itself, the figures under it.
    const QFontMetricsF body(sized(font, 13));
    const qreal inner = card.width() - 2 * kCardPad;
    for (const CardItemRow &item : std::as_const(l.items)) {
        // The 12 is the gap between name and figures and the 4 is spare room for the figures, the
        // same numbers paintBill uses. With 300 inside the card and figures 150 wide, a name wider
        // than 134 gets lines of its own.
        const bool under = body.horizontalAdvance(item.name) + 12 + body.horizontalAdvance(item.figures) + 4 > inner;
        l.itemsUnder.append(under);
        // Under its own line a name longer still takes a second one.
        const QStringList lines = under ? ElidedLines::of(item.name, sized(font, 13), int(inner), 2) : QStringList{item.name};
        l.itemNameLines.append(lines);
        // An item beside its figures takes one line of 24. One with its name above takes its
        // name's lines and one more for the figures: a name on two lines makes 72.
        y += (under ? lines.size() + 1 : 1) * kCardItem;
    }
    l.figuresTop = y;
    y += l.figures.size() * kCardSmall;
    l.noteTop = y;
    y += l.noteLines.size() * kCardSmall;
    y += kCardRule;
    l.totalTop = y;
    y += kCardRow + kCardGap + 4;
    l.buttonsTop = y;
}

// Works out the heading and the date, then up to three panels of text, and finally places the
// panels in rows. Each panel's width follows from its lines, so the texts must be complete before
// the placing starts.
void SaleCardDelegate::panelsLayout(Layout &l, const QJsonObject &sale, const QRectF &card, const QFont &font) const
{
    const qreal inner = qMax<qreal>(0, card.width() - 2 * kCardPad);
    const QString name = JsonRead::text(sale, QStringLiteral("customer_name"));
    l.heading = m_words.customer.arg(name.isEmpty() ? m_words.unknownCustomer : name);
    l.date = panelDate(JsonRead::text(sale, QStringLiteral("sale_date")));
    QFont italic = sized(font, 13);
    italic.setItalic(true);
    // paintPanels measures the date again in the same way, as the layout does not carry the width.
    // The font, the 4 and the gap of 12 must stay equal in both, or the heading's lines would no
    // longer fit the room they were wrapped for.
    const qreal dateWidth = l.date.isEmpty() ? 0 : QFontMetricsF(italic).horizontalAdvance(l.date) + 4;
    l.headingLines = elidedLines(l.heading, sized(font, 15, QFont::Bold), int(qMax<qreal>(40, inner - dateWidth - 12)), 2);
    // At least one line is counted even when the heading gives none, because the date stands on
    // that line too.
    qreal y = kCardPad + qMax<qsizetype>(1, l.headingLines.size()) * kPanelHeading + kPanelGap;

    // The phone and the notes; what was sold; the total and the payment.
    Layout::Panel contact{{}, {m_words.phone.arg(JsonRead::text(sale, QStringLiteral("customer_phone")))}, {false}, m_words.phonePanel, {}};
    const QString notes = JsonRead::text(sale, QStringLiteral("notes"));
    if (!notes.trimmed().isEmpty())
        contact.lines.append(m_words.notes.arg(notes.size() > m_words.notesAtMost ? notes.left(m_words.notesAtMost) + QStringLiteral("...") : notes));
    // Fills the flags up to the number of lines with false, so the notes line, when there is one,
    // is plain like the phone.
    contact.bold.resize(contact.lines.size());
    Layout::Panel sold{{}, {}, {}, m_words.itemsPanel, {}};
    const QJsonArray summary = sale.value(QStringLiteral("items_summary")).toArray();
    // At most three items are named and the rest are counted: five items give three bold lines and
    // a plain one telling of 2 more.
    for (qsizetype i = 0; i < summary.size() && i < 3; ++i) {
        const QJsonObject o = summary.at(i).toObject();
        sold.lines.append(m_words.item.arg(JsonRead::text(o, QStringLiteral("product_name")), JsonRead::text(o, QStringLiteral("quantity"))));
        sold.bold.append(true);
    }
    if (summary.size() > 3) {
        sold.lines.append(m_words.moreItems.arg(summary.size() - 3));
        sold.bold.append(false);
    }
    Layout::Panel money{{},
                        {m_words.total.arg(cardRupees(MoneyText::paiseOr0(sale.value(QStringLiteral("grand_total"))), m_words.money)),
                         m_words.payment.arg(JsonRead::text(sale, QStringLiteral("payment_method")))},
                        {true, false},
                        m_words.totalPanel,
                        m_words.totalPanelEnd};
    l.panels = {contact};
    if (!sold.lines.isEmpty()) // nothing sold to tell: no empty panel
        l.panels.append(sold);
    l.panels.append(money);

    // Abreast at their own widths, wrapping; each across the card in a narrow window.
    const int window = m_windowWidth > 0 ? m_windowWidth : int(card.width());
    const bool across = window <= m_words.panelsAcrossTo;
    const QFont plain = sized(font, 13), bold = sized(font, 13, QFont::DemiBold);
    qreal x = 0, rowTop = y, rowHeight = 0;
    qsizetype rowStart = 0;
    // Gives each panel of the row just finished the height of its tallest one, so panels side by
    // side end level. It has to run before `rowStart` and `rowHeight` are reset.
    const auto endRow = [&](qsizetype upTo) {
        for (qsizetype j = rowStart; j < upTo; ++j)
            l.panels[j].rect.setHeight(rowHeight);
    };
    for (qsizetype i = 0; i < l.panels.size(); ++i) {
        Layout::Panel &panel = l.panels[i];
        qreal width = inner;
        if (!across) {
            qreal widest = 0;
            for (qsizetype j = 0; j < panel.lines.size(); ++j)
                widest = qMax(widest, QFontMetricsF(panel.bold.value(j) ? bold : plain).horizontalAdvance(panel.lines[j]));
            // As wide as the widest line with its padding and 2 to spare, but never wider than the
            // card's inside.
            width = qMin(inner, std::ceil(widest) + 2 * kPanelPad + 2);
        }
        const qreal height = 2 * kPanelPad + panel.lines.size() * kPanelLine;
        // The first panel of a row never wraps. With 500 inside and widths of 200, 180 and 160,
        // the second starts at 212 and ends at 392, while the third would run from 404 to 564 and
        // opens a new row. In a narrow window each panel is as wide as the card's inside, so this
        // puts them one under another.
        if (x > 0 && x + width > inner) {
            endRow(i);
            rowTop += rowHeight + kPanelGap;
            x = 0;
            rowHeight = 0;
            rowStart = i;
        }
        panel.rect = QRectF(kCardPad + x, rowTop, width, height);
        rowHeight = qMax(rowHeight, height);
        x += width + kPanelGap;
    }
    // The loop closes a row only when another begins, so the last one is closed here.
    endRow(l.panels.size());
    l.buttonsTop = rowTop + rowHeight + kPanelGap;
}

// Adds one rectangle per button, in the words' order, and sets the card's height for the first
// time. Painting and hit-testing pair rectangle and button by index, so none may be skipped.
void SaleCardDelegate::placeButtons(Layout &l, const QRectF &card, const QFont &font) const
{
    const qsizetype n = m_words.buttons.size();
    const qreal inner = qMax<qreal>(0, card.width() - 2 * kCardPad);
    if (m_words.buttonsShareRow) {
        // Equal shares of the row after the gaps: three buttons in 400 are (400 - 16) / 3 = 128
        // wide each. The check keeps a card without buttons from dividing by zero.
        const qreal width = n ? (inner - (n - 1) * kCardGap) / n : 0;
        for (qsizetype i = 0; i < n; ++i)
            l.buttons.append(QRectF(kCardPad + i * (width + kCardGap), l.buttonsTop, width, kCardButton));
        l.height = l.buttonsTop + kCardButton + kCardPad;
        return;
    }
    // Each as wide as its icon and label, wrapping.
    const QFontMetricsF label(sized(font, 13, QFont::DemiBold));
    qreal x = 0, y = l.buttonsTop;
    for (const SaleCardWords::Button &b : m_words.buttons) {
        // The 24 is the mark with its gap to the words: a label 50 wide makes a button of 50 + 24
        // + 28 = 102.
        const qreal width = qMin(inner, std::ceil(label.horizontalAdvance(b.label)) + 24 + 2 * kButtonPad);
        if (x > 0 && x + width > inner) {
            x = 0;
            y += kPanelButton + kCardGap;
        }
        l.buttons.append(QRectF(kCardPad + x, y, width, kPanelButton));
        x += width + kCardGap;
    }
    // Without buttons no row is counted, just the bottom padding after the content.
    l.height = (n ? y + kPanelButton : l.buttonsTop) + kCardPad;
}

// Decides whether a button shows its mark and how much room its words get. For words 60 wide, a
// button of 112 or more keeps the usual padding, one from 96 up to that takes the narrow one, and
// anything smaller drops the mark.
SaleCardDelegate::ButtonFace SaleCardDelegate::buttonFace(qreal width, qreal words)
{
    // The usual padding where the mark and the words fit in it; else a
    // narrow one; where even that cannot hold them the words go alone,
    // cut only where they alone do not fit.
    constexpr qreal narrow = 6;
    if (words + 24 + 2 * kButtonPad <= width)
        return {true, width - 24 - 2 * kButtonPad};
    if (words + 24 + 2 * narrow <= width)
        return {true, width - 24 - 2 * narrow};
    return {false, width - 2 * narrow};
}

// Tells, without painting, the words each button would show after cutting and whether its mark is
// there. It goes through the same buttonFace as paintButtons, so a change to the fit shows in
// both.
QList<QPair<QString, bool>> SaleCardDelegate::buttonFacesOf(const QJsonObject &sale, qreal width, const QFont &font) const
{
    const Layout l = layoutOf(sale, QRectF(0, 0, width, 100), font);
    const QFont label = sized(font, 13, QFont::DemiBold);
    const QFontMetricsF metrics(label);
    QList<QPair<QString, bool>> out;
    for (qsizetype i = 0; i < m_words.buttons.size() && i < l.buttons.size(); ++i) {
        const QString &words = m_words.buttons[i].label;
        const ButtonFace face = buttonFace(l.buttons[i].width(), metrics.horizontalAdvance(words));
        // As paintLine cuts it.
        out.append({QFontMetrics(label).elidedText(words, Qt::ElideRight, int(qMin(metrics.horizontalAdvance(words), face.wordsRoom) + 2)),
                    face.mark});
    }
    return out;
}

// The names as the bill shows them at this width. It repeats paintBill's reckoning of the room
// beside the figures, with the same 4 and 12, so those numbers have to change together.
QStringList SaleCardDelegate::itemNamesOf(const QJsonObject &sale, qreal width, const QFont &font) const
{
    const Layout l = layoutOf(sale, QRectF(0, 0, width, 100), font);
    const QFont body = sized(font, 13);
    const QFontMetricsF metrics(body);
    const qreal inner = width - 2 * kCardPad;
    QStringList out;
    for (qsizetype i = 0; i < l.items.size(); ++i) {
        const CardItemRow &item = l.items[i];
        if (l.itemsUnder.value(i)) {
            out.append(l.itemNameLines.value(i).join(QLatin1Char(' '))); // its lines as drawn
            continue;
        }
        const qreal room = inner - (metrics.horizontalAdvance(item.figures) + 4) - 12;
        out.append(QFontMetrics(body).elidedText(item.name, Qt::ElideRight, int(room))); // as paintLine cuts it
    }
    return out;
}

// The card's texts in reading order, laid out at a fixed width of 600 in the default font. Item
// names and the bill's note are given whole, not as they would be wrapped or cut.
QStringList SaleCardDelegate::textsOf(const QJsonObject &sale) const
{
    const Layout l = layoutOf(sale, QRectF(0, 0, 600, 100), QFont());
    QStringList out;
    if (m_words.layout == SaleCardWords::Layout::Panels) {
        out.append(l.heading);
        if (!l.date.isEmpty())
            out.append(l.date);
        for (const Layout::Panel &panel : l.panels)
            out += panel.lines;
        // The details are drawn below the buttons, so the buttons' words come first here. The
        // early return keeps them from being added a second time at the end.
        if (!l.detailsBox.isEmpty()) {
            for (const SaleCardWords::Button &b : m_words.buttons)
                out.append(b.label);
            out.append(m_words.itemsHeading);
            for (const QStringList &row : l.rows)
                out += row;
            out += l.totals;
            return out;
        }
    } else {
        out = QStringList{l.number, l.day, l.customer, l.payment};
        if (!l.phone.isEmpty())
            out.append(l.phone);
        for (const CardItemRow &i : l.items)
            out += {i.name, i.figures};
        out += l.figures;
        if (!l.note.isEmpty())
            out.append(m_words.note.arg(l.note));
        out += {m_words.grandTotal, l.total};
    }
    for (const SaleCardWords::Button &b : m_words.buttons)
        out.append(b.label);
    return out;
}

QList<QRectF> SaleCardDelegate::panelsOf(const QJsonObject &sale, qreal width) const
{
    QList<QRectF> out;
    for (const Layout::Panel &panel : layoutOf(sale, QRectF(0, 0, width, 100), QFont()).panels)
        out.append(panel.rect);
    return out;
}

// Limits the card to its greatest width and centres it: 1000 wide with a limit of 900 loses 50 on
// each side. Painting, measuring, the editor and hit tests must all start from this rectangle, or
// clicks would land beside what is drawn.
QRectF SaleCardDelegate::cardIn(const QRectF &cell) const
{
    QRectF card = cardRect(cell);
    if (card.width() > m_words.maxWidth) {
        const qreal extra = card.width() - m_words.maxWidth;
        card.adjust(extra / 2, 0, -extra / 2, 0);
    }
    return card;
}

// The place of `part` in parts() is used as the index of its button, so both must keep the same
// order. An unknown part gives an empty rectangle, which contains no point and which partCentre
// turns into a null one.
QRectF SaleCardDelegate::buttonRect(const QRectF &card, const QJsonObject &sale, const QString &part, const QFont &font) const
{
    const qsizetype which = parts().indexOf(part);
    if (which < 0)
        return {};
    return layoutOf(sale, card, font).buttons.value(which).translated(card.topLeft());
}

// The height comes from the full layout at the width the card will really have, with the look's
// margins added above and below. Opening details or an edit changes it, so the list must lay its
// items out again for the new height to count.
QSize SaleCardDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QSize base = CardDelegate::sizeHint(option, index);
    const QRectF card = cardIn(QRectF(0, 0, base.width(), 100));
    const Layout l = layoutOf(index.data(ListModel::RecordRole).toJsonObject(), card, option.font);
    return {base.width(), int(std::ceil(l.height + look().margins.top() + look().margins.bottom()))};
}

// The card's ground goes first and everything else on top of it, from one layout. The painter's
// state is saved around it all, so pens, fonts and render hints do not reach the next card.
void SaleCardDelegate::paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QJsonObject sale = index.data(ListModel::RecordRole).toJsonObject();
    const QRectF card = cardIn(QRectF(option.rect));
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    paintCard(p, card, option);
    const Layout l = layoutOf(sale, card, option.font);
    if (m_words.layout == SaleCardWords::Layout::Panels)
        paintPanels(p, l, card, option.font);
    else
        paintBill(p, l, card, option.font);
    paintButtons(p, l, card, option.font, runningFor(sale));
    paintDetails(p, l, card, option.font);
    p->restore();
}

void SaleCardDelegate::paintBill(QPainter *p, const Layout &l, const QRectF &card, const QFont &font) const
{
    const qreal left = card.left() + kCardPad, right = card.right() - kCardPad, width = right - left;
    const QFont body = sized(font, 13), bold = sized(font, 15, QFont::DemiBold), small = sized(font, 12);
    qreal y = card.top() + kCardPad;

    // The bill's number in a pill, its day at the right.
    Chip pill;
    pill.fill = m_words.ink;
    pill.textColor = Qt::white;
    pill.font = sized(font, 12, QFont::DemiBold);
    pill.textLeft = 10;
    pill.textRight = 10;
    // The text's width, 10 of padding on each side and 2 to spare, so rounding does not cut the
    // number.
    const qreal pillWidth = QFontMetricsF(pill.font).horizontalAdvance(l.number) + 22;
    paintChip(p, QRectF(left, y + 1, pillWidth, kCardRow - 4), l.number, pill);
    if (!l.day.isEmpty()) {
        const qreal dayWidth = QFontMetricsF(body).horizontalAdvance(l.day) + 6;
        paintLine(p, QRectF(right - dayWidth, y, dayWidth, kCardRow), l.day, body, Tokens::mutedText, Qt::AlignRight | Qt::AlignVCenter);
        MaterialIcon(kCardCalendar).paint(*p, QRectF(right - dayWidth - 22, y + 5, 18, 18), Tokens::mutedText, 16);
    }
    y += kCardRow;

    // The customer, the payment in a pill at the right.
    MaterialIcon(kCardPerson).paint(*p, QRectF(left, y + 5, 18, 18), m_words.ink, 18);
    Chip method;
    method.fill = QColor(m_words.ink.red(), m_words.ink.green(), m_words.ink.blue(), 24);
    method.textColor = m_words.ink;
    method.font = sized(font, 12, QFont::DemiBold);
    method.textLeft = 10;
    method.textRight = 10;
    // The payment's pill is measured before the customer's name is drawn, because the name gets
    // just what is left beside it.
    const qreal methodWidth = QFontMetricsF(method.font).horizontalAdvance(l.payment) + 22;
    paintChip(p, QRectF(right - methodWidth, y + 2, methodWidth, kCardRow - 6), l.payment, method);
    paintLine(p, QRectF(left + 24, y, width - 24 - methodWidth - 8, kCardRow), l.customer, bold, Tokens::text);
    y += kCardRow;
    if (!l.phone.isEmpty()) {
        paintLine(p, QRectF(left + 24, y, width - 24, kCardSmall), l.phone, small, Tokens::mutedText);
        y += kCardSmall;
    }
    const auto rule = [&](qreal at) {
        p->setPen(QPen(Tokens::divider, 1));
        p->drawLine(QPointF(left, at), QPointF(right, at));
    };
    // Draws the line in the middle of the 13 kept for it; `y` is not moved, as it is set anew from
    // the layout next.
    rule(y + kCardRule / 2);

    // Each item: its name, and what was sold of it at the right.
    y = card.top() + l.itemsTop;
    // Item i takes its flag and its name lines from the parallel lists. A name with lines of its
    // own moves `y` down first, so that its figures land on the line below it.
    for (qsizetype i = 0; i < l.items.size(); ++i) {
        const CardItemRow &item = l.items[i];
        const qreal figuresWidth = QFontMetricsF(body).horizontalAdvance(item.figures) + 4;
        const bool under = l.itemsUnder.value(i);
        if (under) {
            for (const QString &line : l.itemNameLines.value(i)) {
                paintLine(p, QRectF(left, y, width, kCardItem), line, body, Tokens::text);
                y += kCardItem;
            }
        } else {
            paintLine(p, QRectF(left, y, width - figuresWidth - 12, kCardItem), item.name, body, Tokens::text);
        }
        paintLine(p, QRectF(right - figuresWidth, y, figuresWidth, kCardItem), item.figures, body, Tokens::mutedText,
                  Qt::AlignRight | Qt::AlignVCenter);
        y += kCardItem;
    }
    for (const QString &line : l.figures) {
        paintLine(p, QRectF(left, y, width, kCardSmall), line, small, Tokens::mutedText, Qt::AlignRight | Qt::AlignVCenter);
        y += kCardSmall;
    }
    QFont italic = body;
    italic.setItalic(true);
    for (const QString &line : l.noteLines) {
        paintLine(p, QRectF(left, y, width, kCardSmall), line, italic, Tokens::mutedText);
        y += kCardSmall;
    }
    rule(y + kCardRule / 2);
    // Taken from the layout and not from the steps above, so the total stays where billLayout put
    // the buttons below it.
    y = card.top() + l.totalTop;
    const QFont strong = sized(font, 16, QFont::Bold);
    paintLine(p, QRectF(left, y, width / 2, kCardRow), m_words.grandTotal, sized(font, 14, QFont::DemiBold), Tokens::text);
    paintLine(p, QRectF(left + width / 2, y, width / 2, kCardRow), l.total, strong, m_words.totalInk, Qt::AlignRight | Qt::AlignVCenter);
}

// Draws what panelsLayout placed and wrapped, without measuring the panels again; just the date's
// width is worked out a second time.
void SaleCardDelegate::paintPanels(QPainter *p, const Layout &l, const QRectF &card, const QFont &font) const
{
    const qreal left = card.left() + kCardPad, right = card.right() - kCardPad, width = right - left;
    const qreal top = card.top() + kCardPad;
    // "Customer: …" in at most two lines, the date and time at the right.
    QFont italic = sized(font, 13);
    italic.setItalic(true);
    const qreal dateWidth = l.date.isEmpty() ? 0 : QFontMetricsF(italic).horizontalAdvance(l.date) + 4;
    if (!l.date.isEmpty())
        paintLine(p, QRectF(right - dateWidth, top, dateWidth, kPanelHeading), l.date, italic, Tokens::mutedText,
                  Qt::AlignRight | Qt::AlignVCenter);
    const QFont heading = sized(font, 15, QFont::Bold);
    for (qsizetype i = 0; i < l.headingLines.size(); ++i)
        paintLine(p, QRectF(left, top + i * kPanelHeading, qMax<qreal>(0, width - dateWidth - 12), kPanelHeading), l.headingLines[i],
                  heading, m_words.panelInk);

    const QFont plain = sized(font, 13), bold = sized(font, 13, QFont::DemiBold);
    for (const Layout::Panel &panel : l.panels) {
        const QRectF r = panel.rect.translated(card.topLeft());
        p->setPen(Qt::NoPen);
        if (panel.fillEnd.isValid()) {
            QLinearGradient fill(r.topLeft(), r.topRight());
            fill.setColorAt(0, panel.fill);
            fill.setColorAt(1, panel.fillEnd);
            p->setBrush(fill);
        } else {
            p->setBrush(panel.fill);
        }
        p->drawRoundedRect(r, kPanelRadius, kPanelRadius);
        qreal y = r.top() + kPanelPad;
        for (qsizetype i = 0; i < panel.lines.size(); ++i, y += kPanelLine)
            paintLine(p, QRectF(r.left() + kPanelPad, y, r.width() - 2 * kPanelPad, kPanelLine), panel.lines[i],
                      panel.bold.value(i) ? bold : plain, m_words.panelInk);
    }
}

// `running` is the part now at work for this sale, or empty. Any value fades all the buttons,
// while the ring turns on the one whose part equals it.
void SaleCardDelegate::paintButtons(QPainter *p, const Layout &l, const QRectF &card, const QFont &font, const QString &running) const
{
    // All off while something runs for the sale, the running one turning a ring.
    const QFont label = sized(font, 13, QFont::DemiBold);
    for (qsizetype i = 0; i < m_words.buttons.size() && i < l.buttons.size(); ++i) {
        const SaleCardWords::Button &button = m_words.buttons[i];
        const QRectF b = l.buttons[i].translated(card.topLeft());
        p->setOpacity(running.isEmpty() ? 1.0 : 0.55);
        p->setPen(button.outlined ? QPen(button.ink, 1.4) : Qt::NoPen);
        p->setBrush(button.outlined ? QBrush(Qt::white) : QBrush(button.ink));
        // Drawn in by half the 1.4 pen width, so the outline stays inside the button's rectangle.
        p->drawRoundedRect(b.adjusted(0.7, 0.7, -0.7, -0.7), 10, 10);
        const QColor ink = button.outlined ? button.ink : QColor(Qt::white);
        const qreal words = QFontMetricsF(label).horizontalAdvance(button.label);
        const ButtonFace face = buttonFace(b.width(), words);
        const bool ring = running == button.part;
        // Without room for its mark a running button turns its ring alone.
        const qreal textWidth = ring && !face.mark ? -24 : qMin(words, face.wordsRoom);
        const qreal markRoom = face.mark || ring ? 24 : 0;
        // Centres mark and words as one block. With words 60 wide and a mark, that is 84 in all
        // and starts 42 left of the centre. For a ring alone the negative text width counts as 0,
        // so the ring's 24 is centred and no words are drawn.
        const qreal start = b.center().x() - (qMax<qreal>(0, textWidth) + markRoom) / 2;
        const QRectF mark(start, b.center().y() - 9, 18, 18);
        if (ring) {
            p->setPen(QPen(ink, 2.2, Qt::SolidLine, Qt::RoundCap));
            p->setBrush(Qt::NoBrush);
            const int angle = int((Clock::nowMs() / 3) % 360);
            p->drawArc(mark.adjusted(2, 2, -2, -2), -angle * 16, 270 * 16);
        } else if (face.mark) {
            button.icon.paint(*p, mark, ink, 18);
        }
        if (textWidth > 0)
            paintLine(p, QRectF(start + markRoom, b.top(), textWidth + 2, b.height()), button.label, label, ink);
    }
    // The fade would otherwise stay on the painter and reach the open details, which paint draws
    // next.
    p->setOpacity(1.0);
}

// Cards differ in height and are scrolled by the pixel, so the view must not assume equal sizes.
// The delegate belongs to the list, and the timer set up here does not run until setTurning starts
// it.
SaleCardList::SaleCardList(SaleCardWords words, QWidget *parent) : QListView(parent)
{
    setObjectName(QStringLiteral("saleCards"));
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers); // a card's edit opens by its Edit alone
    setUniformItemSizes(false);
    // A card's height is worked out from its sale: a long list is laid out
    // a batch at a time between events, not all before the first is drawn.
    setLayoutMode(QListView::Batched);
    setBatchSize(kCardsLaidOutAtOnce);
    setAutoScroll(false);
    setMouseTracking(true);
    setSpacing(0);
    viewport()->setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(24);
    m_delegate = new SaleCardDelegate(std::move(words), this);
    setItemDelegate(m_delegate);
    m_turn.setInterval(60);
    connect(&m_turn, &QTimer::timeout, viewport(), qOverload<>(&QWidget::update));
}

// To be switched on while some card shows a ring, since a ring's angle changes only when it is
// painted. The last update also draws the cards once more after stopping, so a finished ring does
// not stay on screen.
void SaleCardList::setTurning(bool on)
{
    if (on)
        m_turn.start();
    else
        m_turn.stop();
    viewport()->update();
}

// The middle of a card's button in the viewport's coordinates, or a null point when the card has
// no such part.
QPoint SaleCardList::partCentre(const QModelIndex &index, const QString &part) const
{
    const QJsonObject sale = index.data(ListModel::RecordRole).toJsonObject();
    const QRectF rect = m_delegate->buttonRect(m_delegate->cardIn(QRectF(visualRect(index))), sale, part, font());
    return rect.isEmpty() ? QPoint() : rect.center().toPoint();
}

// Finds the items' table under a point, but just where it is wider than its box. The bar is empty
// when details are closed, still awaited or fit as they are, and such places are left to the
// list's usual handling.
std::optional<SaleCardList::TableAt> SaleCardList::sideTableAt(const QPoint &at) const
{
    const QModelIndex index = indexAt(at);
    if (!index.isValid())
        return std::nullopt;
    const QRectF card = m_delegate->cardIn(QRectF(visualRect(index)));
    const SaleCardDelegate::DetailsShape shape =
        m_delegate->detailsOf(index.data(ListModel::RecordRole).toJsonObject(), card.width(), font());
    if (shape.bar.isEmpty())
        return std::nullopt;
    // The table and its bar, and the gap between them.
    const QRectF reach = shape.table.united(shape.bar).translated(card.topLeft());
    if (!reach.contains(QPointF(at)))
        return std::nullopt;
    return TableAt{index, card, shape};
}

// Holds the offset between 0 and the width that lies out of sight, stores it for the sale and
// repaints that one card. No new layout is needed, because the offset does not change the card's
// height.
void SaleCardList::scrollTableTo(const TableAt &table, qreal offset)
{
    const qreal reach = table.shape.content - table.shape.table.width();
    m_delegate->setTableOffset(table.index.data(ListModel::RecordRole).toJsonObject(), qBound<qreal>(0, offset, reach));
    viewport()->update(table.card.toAlignedRect());
}

void SaleCardList::wheelEvent(QWheelEvent *event)
{
    const QPoint delta = event->angleDelta();
    // Shift turns the wheel sideways, as in the page's other sideways views.
    const int sideways = delta.x() != 0 ? delta.x() : (event->modifiers() & Qt::ShiftModifier ? delta.y() : 0);
    // A sideways turn has to be at least as strong as the vertical one, so a slightly slanted
    // swipe still scrolls the list. With Shift the vertical turn itself is used and there is
    // nothing to compare. Away from a wide table the event goes on to the list.
    if (sideways != 0 && qAbs(sideways) >= qAbs(delta.x() != 0 ? delta.y() : 0))
        if (const std::optional<TableAt> table = sideTableAt(event->position().toPoint())) {
            // A notch moves it as far as three lines of the list.
            const qreal step = QApplication::wheelScrollLines() * verticalScrollBar()->singleStep();
            // A wheel notch is 120 units. With three lines a notch and a step of 24, a turn of
            // -120 moves the table 72 to the right.
            scrollTableTo(*table, table->shape.offset - sideways * step / 120.0);
            event->accept();
            return;
        }
    QListView::wheelEvent(event);
}

void SaleCardList::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        if (const std::optional<TableAt> table = sideTableAt(event->position().toPoint())) {
            // The gap above the bar is counted as part of it, so a press that just misses the thin
            // bar still takes hold of it.
            const QRectF bar = table->shape.bar.translated(table->card.topLeft()).adjusted(0, -kBarGap, 0, 0);
            // Keeps where the press was and the offset at that moment; every later move is
            // reckoned from these two. The list does not see the press, so it starts nothing of
            // its own.
            m_drag = Drag{table->index, event->position().x(), table->shape.offset, bar.contains(event->position()), false};
            event->accept();
            return;
        }
    QListView::mousePressEvent(event);
}

void SaleCardList::mouseMoveEvent(QMouseEvent *event)
{
    if (m_drag && m_drag->index.isValid()) {
        // The whole distance since the press, not since the last move, so nothing is lost when the
        // pointer goes past the end and comes back.
        const qreal dx = event->position().x() - m_drag->startX;
        m_drag->moved = m_drag->moved || qAbs(dx) >= 2;
        const QModelIndex index = m_drag->index;
        const QRectF card = m_delegate->cardIn(QRectF(visualRect(index)));
        // The card's place and its table are read again on each move, since a changed width or new
        // items would make those of the press wrong.
        const TableAt table{index, card, m_delegate->detailsOf(index.data(ListModel::RecordRole).toJsonObject(), card.width(), font())};
        // The bar's thumb follows the pointer; the table itself goes with the drag.
        const qreal travel = table.shape.bar.width() - SaleCardDelegate::thumbOf(table.shape.bar, table.shape.content, 0).width();
        const qreal reach = table.shape.content - table.shape.table.width();
        // On the bar the thumb keeps up with the pointer, so the distance is scaled: with a travel
        // of 91.2 and a reach of 120, moving 45.6 scrolls by 60. On the table the content itself
        // is pulled, hence the minus sign. A thumb that cannot travel leaves the offset alone.
        scrollTableTo(table, m_drag->onBar ? m_drag->startOffset + (travel > 0 ? dx * reach / travel : 0) : m_drag->startOffset - dx);
        event->accept();
        return;
    }
    QListView::mouseMoveEvent(event);
}

void SaleCardList::mouseReleaseEvent(QMouseEvent *event)
{
    // The release that ends a drag goes no further, so letting go over a button does not press it.
    if (m_drag) {
        m_drag.reset();
        event->accept();
        return;
    }
    const QPoint at = event->position().toPoint();
    const QModelIndex index = indexAt(at);
    QListView::mouseReleaseEvent(event);
    if (!index.isValid() || event->button() != Qt::LeftButton)
        return;
    const QJsonObject sale = index.data(ListModel::RecordRole).toJsonObject();
    // While something runs for a sale its buttons are drawn faded, and a click on them does
    // nothing.
    if (!m_delegate->runningFor(sale).isEmpty())
        return;
    const QRectF card = m_delegate->cardIn(QRectF(visualRect(index)));
    // Tests the buttons with the same card rectangle and layout that paint uses. It returns
    // straight after the signal, so nothing here relies on the list being unchanged by whoever
    // receives it.
    for (const QString &part : m_delegate->parts())
        if (m_delegate->buttonRect(card, sale, part, font()).contains(at)) {
            emit partActivated(part, sale);
            return;
        }
}

void SaleCardList::resizeEvent(QResizeEvent *event)
{
    QListView::resizeEvent(event);
    // The delegate needs the window's width to choose between panels abreast and panels one under
    // another, and it must have it before the cards are laid out again.
    m_delegate->setWindowWidth(window()->width());
    // Cards take their height from the width: laid out again.
    scheduleDelayedItemsLayout();
}

// Lets the mouse through to what lies beneath, as nothing in it can be clicked.
SalePanelsPlaceholder::SalePanelsPlaceholder(SaleCardWords words, QWidget *parent) : QWidget(parent), m_words(std::move(words))
{
    setObjectName(QStringLiteral("salesLoading"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // A frame of the pulse (an animation, not a pause of the program's).
    m_pulse.setInterval(50);
    connect(&m_pulse, &QTimer::timeout, this, qOverload<>(&QWidget::update));
}

SalePanelsPlaceholder::Shape SalePanelsPlaceholder::shapeAt(qreal width, int windowWidth) const
{
    Shape shape;
    const CardDelegate::Look look = saleCardLook();
    const bool across = windowWidth <= m_words.panelsAcrossTo;
    qreal top = 0;
    for (int c = 0; c < 3; ++c) {
        // The height is left at 0 until the contents have been placed; the bottom is set at the
        // end of the turn.
        QRectF card(look.margins.left(), top + look.margins.top(), qMax<qreal>(0, width - look.margins.left() - look.margins.right()), 0);
        if (card.width() > m_words.maxWidth)
            card.adjust((card.width() - m_words.maxWidth) / 2, 0, -(card.width() - m_words.maxWidth) / 2, 0);
        const qreal left = card.left() + kCardPad, inner = qMax<qreal>(0, card.width() - 2 * kCardPad);
        qreal y = card.top() + kCardPad;
        // The heading: a wide block beside a short one.
        shape.blocks.append(QRectF(left, y, qMax<qreal>(0, inner - 120 - 12), 18));
        shape.blocks.append(QRectF(left + inner - 120, y + 2, 120, 14));
        y += kPanelHeading + kPanelGap;
        // Three panels of two lines, abreast or one under another.
        const qreal panelHeight = 2 * kPanelPad + 14 + 8 + 14;
        // Abreast, three panels share the inside after two gaps: 624 gives (624 - 24) / 3 = 200
        // each.
        const qreal panelWidth = across ? inner : (inner - 2 * kPanelGap) / 3;
        for (int i = 0; i < 3; ++i) {
            const QRectF panel = across ? QRectF(left, y + i * (panelHeight + kPanelGap), inner, panelHeight)
                                        : QRectF(left + i * (panelWidth + kPanelGap), y, panelWidth, panelHeight);
            shape.panels.append(panel);
            shape.blocks.append(QRectF(panel.left() + kPanelPad, panel.top() + kPanelPad, (panel.width() - 2 * kPanelPad) * 0.7, 14));
            shape.blocks.append(QRectF(panel.left() + kPanelPad, panel.top() + kPanelPad + 22, (panel.width() - 2 * kPanelPad) * 0.45, 14));
        }
        // Down the card the panels take 3 x 60 + 2 x 12 = 204, abreast just 60; the gap before the
        // buttons comes on top.
        y += (across ? 3 * panelHeight + 2 * kPanelGap : panelHeight) + kPanelGap;
        // Three buttons.
        for (int i = 0; i < 3; ++i)
            shape.blocks.append(QRectF(left + i * (80 + kCardGap), y, 80, 36));
        y += 36 + kCardPad;
        card.setBottom(y);
        shape.cards.append(card);
        // The next card begins below this one's bottom margin and adds its own top margin, as
        // neighbouring cells of the list do.
        top = card.bottom() + look.margins.bottom();
    }
    return shape;
}

void SalePanelsPlaceholder::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Shape shape = shapeAt(width(), window()->width());
    const CardDelegate::Look look = saleCardLook();
    for (const QRectF &card : shape.cards)
        CardDelegate::paintCard(&p, card, look);
    // The panels' ground, then the blocks pulsing together.
    p.setPen(Qt::NoPen);
    p.setBrush(kPanelGround);
    for (const QRectF &panel : shape.panels)
        p.drawRoundedRect(panel, kPanelRadius, kPanelRadius);
    QColor block = Shimmer::cardBlock;
    // One opacity for all blocks, taken from the time that has passed and not from a count of
    // frames, so a late frame does not slow the pulse.
    block.setAlphaF(Shimmer::opacityAt(Shimmer::elapsedMs()));
    p.setBrush(block);
    for (const QRectF &b : shape.blocks)
        p.drawRoundedRect(b, 8, 8);
}

void SalePanelsPlaceholder::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The timer runs from show to hide, so a placeholder out of sight causes no repaints.
    m_pulse.start();
}

void SalePanelsPlaceholder::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_pulse.stop();
}

#include "moc_sale_cards.cpp"
