#include "sale_cards.h"

#include "core/clock.h"
#include "core/json_read.h"
#include "documents/money_text.h"
#include "documents/sale_bill.h"
#include "ui/lists/list_model.h"
#include "ui/tokens.h"

#include <QJsonArray>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <cmath>

namespace {

constexpr qreal kCardPad = 16, kCardRow = 28, kCardSmall = 20, kCardItem = 24, kCardRule = 13, kCardButton = 38, kCardGap = 8;
constexpr char32_t kCardCalendar = 0xe916, kCardPerson = 0xe7fd, kCardDelete = 0xe872, kCardDownload = 0xf090, kCardShare = 0xe80d;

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

QString cardRupees(qint64 paise)
{
    return MoneyText::format(paise, MoneyText::plain(QStringLiteral("₹")));
}

// A whole number as the card reads one: a number cut to its whole part, or
// the digits of a text; 0 for anything else.
qint64 cardWhole(const QJsonValue &v)
{
    if (v.isDouble()) {
        const double d = v.toDouble();
        return std::isfinite(d) && std::abs(d) < 1e15 ? qint64(std::trunc(d)) : 0; // nothing read outside what a qint64 holds
    }
    return JsonRead::numberOrDigits(v).value_or(0);
}

QString cardDay(const QJsonObject &sale)
{
    const QDate d = QDate::fromString(JsonRead::text(sale, QStringLiteral("sale_date")).left(10), Qt::ISODate);
    return d.isValid() ? QLocale(QLocale::English).toString(d, QStringLiteral("dd MMM yyyy")) : QString();
}

struct CardItemRow
{
    QString name, figures;
};

QList<CardItemRow> cardItemsOf(const QJsonObject &sale)
{
    QList<CardItemRow> out;
    for (const QJsonValue &v : sale.value(QStringLiteral("items")).toArray()) {
        const QJsonObject o = v.toObject();
        QString name = JsonRead::text(o, QStringLiteral("name"));
        if (name.isEmpty())
            name = JsonRead::text(o, QStringLiteral("product_name"));
        // The line's total as the back end gave it, never worked out here.
        out.append({name, QStringLiteral("%1 x %2  =  %3")
                              .arg(cardWhole(o.value(QStringLiteral("quantity"))))
                              .arg(cardRupees(MoneyText::paiseOr0(o.value(QStringLiteral("unit_price")))),
                                   cardRupees(MoneyText::paiseOr0(o.value(QStringLiteral("total")))))});
    }
    return out;
}

} // namespace

struct SaleCardDelegate::Layout
{
    QString number, day, customer, payment, phone, note, total;
    QList<CardItemRow> items;
    QStringList figures; // the discount and tax lines
    qreal height = 0;
    // Tops of the parts, from the card's top.
    qreal itemsTop = 0, figuresTop = 0, noteTop = 0, totalTop = 0, buttonsTop = 0;
    QStringList noteLines;
};

SaleCardDelegate::SaleCardDelegate(SaleCardWords words, QObject *parent) : CardDelegate(saleCardLook(), parent), m_words(std::move(words)) {}

QStringList SaleCardDelegate::parts()
{
    return {QStringLiteral("delete"), QStringLiteral("download"), QStringLiteral("share")};
}

SaleCardDelegate::Layout SaleCardDelegate::layoutOf(const QJsonObject &sale, const QRectF &card, const QFont &font) const
{
    Layout l;
    const std::optional<qint64> id = JsonRead::numberOrDigits(sale.value(QStringLiteral("id")));
    l.number = QStringLiteral("INV-") + QString::number(id && *id > 0 ? *id : 0).rightJustified(5, QLatin1Char('0'));
    l.day = cardDay(sale);
    l.customer = JsonRead::text(sale, QStringLiteral("customer_name"));
    l.payment = SaleBill::paymentLabel(JsonRead::text(sale, QStringLiteral("payment_method")));
    l.phone = JsonRead::text(sale, QStringLiteral("customer_phone")).trimmed();
    l.items = cardItemsOf(sale);
    const qint64 discount = MoneyText::paiseOr0(sale.value(QStringLiteral("discount")));
    if (discount > 0)
        l.figures.append(m_words.discount.arg(cardRupees(discount)));
    const qint64 percent = MoneyText::paiseOr0(sale.value(QStringLiteral("tax_percentage"))); // hundredths, as paise are
    if (percent > 0)
        l.figures.append(m_words.tax.arg(MoneyText::twoDecimals(percent), cardRupees(MoneyText::paiseOr0(sale.value(QStringLiteral("tax_amount"))))));
    l.note = JsonRead::text(sale, QStringLiteral("notes")).trimmed();
    l.total = cardRupees(MoneyText::paiseOr0(sale.value(QStringLiteral("grand_total"))));
    if (!l.note.isEmpty()) {
        QFont italic = sized(font, 13);
        italic.setItalic(true);
        l.noteLines = elidedLines(m_words.note.arg(l.note), italic, int(card.width() - 2 * kCardPad), 3);
    }
    qreal y = kCardPad + kCardRow + kCardRow + (l.phone.isEmpty() ? 0 : kCardSmall) + kCardRule;
    l.itemsTop = y;
    y += l.items.size() * kCardItem;
    l.figuresTop = y;
    y += l.figures.size() * kCardSmall;
    l.noteTop = y;
    y += l.noteLines.size() * kCardSmall;
    y += kCardRule;
    l.totalTop = y;
    y += kCardRow + kCardGap + 4;
    l.buttonsTop = y;
    l.height = y + kCardButton + kCardPad;
    return l;
}

QStringList SaleCardDelegate::textsOf(const QJsonObject &sale) const
{
    const Layout l = layoutOf(sale, QRectF(0, 0, 600, 100), QFont());
    QStringList out{l.number, l.day, l.customer, l.payment};
    if (!l.phone.isEmpty())
        out.append(l.phone);
    for (const CardItemRow &i : l.items)
        out += {i.name, i.figures};
    out += l.figures;
    if (!l.note.isEmpty())
        out.append(m_words.note.arg(l.note));
    out += {m_words.grandTotal, l.total, m_words.remove, m_words.download, m_words.share};
    return out;
}

QRectF SaleCardDelegate::cardIn(const QRectF &cell) const
{
    QRectF card = cardRect(cell);
    if (card.width() > m_words.maxWidth) {
        const qreal extra = card.width() - m_words.maxWidth;
        card.adjust(extra / 2, 0, -extra / 2, 0);
    }
    return card;
}

QRectF SaleCardDelegate::buttonRect(const QRectF &card, const QJsonObject &sale, const QString &part, const QFont &font) const
{
    const int which = int(parts().indexOf(part));
    return which < 0 ? QRectF() : buttonIn(card, layoutOf(sale, card, font).buttonsTop, which);
}

QRectF SaleCardDelegate::buttonIn(const QRectF &card, qreal top, int which)
{
    const qreal width = (card.width() - 2 * kCardPad - 2 * kCardGap) / 3;
    return QRectF(card.left() + kCardPad + which * (width + kCardGap), card.top() + top, width, kCardButton);
}

QSize SaleCardDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QSize base = CardDelegate::sizeHint(option, index);
    const QRectF card = cardIn(QRectF(0, 0, base.width(), 100));
    const Layout l = layoutOf(index.data(ListModel::RecordRole).toJsonObject(), card, option.font);
    return {base.width(), int(std::ceil(l.height + look().margins.top() + look().margins.bottom()))};
}

void SaleCardDelegate::paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QJsonObject sale = index.data(ListModel::RecordRole).toJsonObject();
    const QRectF card = cardIn(QRectF(option.rect));
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    paintCard(p, card, option);
    const Layout l = layoutOf(sale, card, option.font);
    const qreal left = card.left() + kCardPad, right = card.right() - kCardPad, width = right - left;
    const QFont body = sized(option.font, 13), bold = sized(option.font, 15, QFont::DemiBold), small = sized(option.font, 12);
    qreal y = card.top() + kCardPad;

    // The bill's number in a pill, its day at the right.
    Chip pill;
    pill.fill = m_words.ink;
    pill.textColor = Qt::white;
    pill.font = sized(option.font, 12, QFont::DemiBold);
    pill.textLeft = 10;
    pill.textRight = 10;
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
    method.font = sized(option.font, 12, QFont::DemiBold);
    method.textLeft = 10;
    method.textRight = 10;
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
    rule(y + kCardRule / 2);

    // Each item: its name, and what was sold of it at the right.
    y = card.top() + l.itemsTop;
    for (const CardItemRow &item : l.items) {
        const qreal figuresWidth = QFontMetricsF(body).horizontalAdvance(item.figures) + 4;
        paintLine(p, QRectF(left, y, width - figuresWidth - 12, kCardItem), item.name, body, Tokens::text);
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
    y = card.top() + l.totalTop;
    const QFont strong = sized(option.font, 16, QFont::Bold);
    paintLine(p, QRectF(left, y, width / 2, kCardRow), m_words.grandTotal, sized(option.font, 14, QFont::DemiBold), Tokens::text);
    paintLine(p, QRectF(left + width / 2, y, width / 2, kCardRow), l.total, strong, m_words.totalInk, Qt::AlignRight | Qt::AlignVCenter);

    // The buttons: all off while something runs for the sale, the running
    // one turning a ring.
    const QString running = runningFor(sale);
    const QStringList labels{m_words.remove, m_words.download, m_words.share};
    const QList<MaterialIcon> icons{MaterialIcon(kCardDelete), MaterialIcon(kCardDownload), MaterialIcon(kCardShare)};
    const QList<QColor> inks{m_words.removeInk, m_words.ink, m_words.shareInk};
    const QFont label = sized(option.font, 13, QFont::DemiBold);
    for (int i = 0; i < 3; ++i) {
        const QRectF b = buttonIn(card, l.buttonsTop, i);
        const bool outlined = i == 0;
        p->setOpacity(running.isEmpty() ? 1.0 : 0.55);
        p->setPen(outlined ? QPen(inks[i], 1.4) : Qt::NoPen);
        p->setBrush(outlined ? QBrush(Qt::white) : QBrush(inks[i]));
        p->drawRoundedRect(b.adjusted(0.7, 0.7, -0.7, -0.7), 10, 10);
        const QColor ink = outlined ? inks[i] : QColor(Qt::white);
        const qreal textWidth = QFontMetricsF(label).horizontalAdvance(labels[i]);
        const qreal start = b.center().x() - (textWidth + 24) / 2;
        const QRectF mark(start, b.center().y() - 9, 18, 18);
        if (running == parts().at(i)) {
            p->setPen(QPen(ink, 2.2, Qt::SolidLine, Qt::RoundCap));
            p->setBrush(Qt::NoBrush);
            const int angle = int((Clock::nowMs() / 3) % 360);
            p->drawArc(mark.adjusted(2, 2, -2, -2), -angle * 16, 270 * 16);
        } else {
            icons[i].paint(*p, mark, ink, 18);
        }
        paintLine(p, QRectF(start + 24, b.top(), textWidth + 2, b.height()), labels[i], label, ink);
    }
    p->restore();
}

SaleCardList::SaleCardList(SaleCardWords words, QWidget *parent) : QListView(parent)
{
    setObjectName(QStringLiteral("saleCards"));
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSelectionMode(QAbstractItemView::NoSelection);
    setUniformItemSizes(false);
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

void SaleCardList::setTurning(bool on)
{
    if (on)
        m_turn.start();
    else
        m_turn.stop();
    viewport()->update();
}

QPoint SaleCardList::partCentre(const QModelIndex &index, const QString &part) const
{
    const QJsonObject sale = index.data(ListModel::RecordRole).toJsonObject();
    const QRectF rect = m_delegate->buttonRect(m_delegate->cardIn(QRectF(visualRect(index))), sale, part, font());
    return rect.isEmpty() ? QPoint() : rect.center().toPoint();
}

void SaleCardList::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    const QModelIndex index = indexAt(at);
    QListView::mouseReleaseEvent(event);
    if (!index.isValid() || event->button() != Qt::LeftButton)
        return;
    const QJsonObject sale = index.data(ListModel::RecordRole).toJsonObject();
    if (!m_delegate->runningFor(sale).isEmpty())
        return;
    const QRectF card = m_delegate->cardIn(QRectF(visualRect(index)));
    for (const QString &part : SaleCardDelegate::parts())
        if (m_delegate->buttonRect(card, sale, part, font()).contains(at)) {
            emit partActivated(part, sale);
            return;
        }
}

void SaleCardList::resizeEvent(QResizeEvent *event)
{
    QListView::resizeEvent(event);
    // Cards take their height from the width: laid out again.
    scheduleDelayedItemsLayout();
}
