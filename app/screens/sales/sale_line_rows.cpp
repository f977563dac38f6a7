#include "sale_lines.h"

#include "sales_look.h"

#include "documents/money_text.h"
#include "documents/sale_totals.h"
#include "ui/kept_room.h"
#include "ui/forms/form_fields.h"
#include "ui/forms/form_page.h"
#include "ui/icons.h"
#include "ui/message_line.h"
#include "ui/placeholder_tips.h"
#include "ui/record_session.h"
#include "ui/theme.h"
#include "ui/tokens.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QEvent>
#include <QFrame>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace {

QString rowMoney(qint64 paise) { return MoneyText::twoDecimals(paise); }

// A quantity whose 0 reads as nothing typed yet. Typed (`asTyped`), it
// keeps the text as the user wrote it: what is not a whole number of at
// least 1 counts as 0.
class QuantityBox : public QSpinBox
{
public:
    explicit QuantityBox(bool asTyped) : m_asTyped(asTyped)
    {
        if (m_asTyped)
            connect(lineEdit(), &QLineEdit::textChanged, this, [this](const QString &text) { m_typed = text; });
    }

protected:
    // The box writes its value back as text (leaving it, shown again): the
    // text typed for that value stays.
    QString textFromValue(int value) const override
    {
        if (!m_asTyped)
            return QSpinBox::textFromValue(value);
        if (valueFromText(m_typed) == value)
            return m_typed;
        return value == 0 ? QString() : QSpinBox::textFromValue(value);
    }
    int valueFromText(const QString &text) const override
    {
        if (!m_asTyped)
            return QSpinBox::valueFromText(text);
        bool whole = false;
        const int n = text.trimmed().toInt(&whole);
        return whole && n >= 1 ? n : 0;
    }
    QValidator::State validate(QString &input, int &pos) const override
    {
        if (!m_asTyped)
            return QSpinBox::validate(input, pos);
        return QValidator::Acceptable;
    }
    void fixup(QString &input) const override
    {
        if (!m_asTyped)
            QSpinBox::fixup(input);
    }

public:
    // Never narrower than its hint needs, so that abreast in a narrow card
    // it takes that room from its neighbours (its range alone would ask
    // room for ten digits; a quantity needs few).
    QSize minimumSizeHint() const override
    {
        return {qMax(64, hintNeeds()), QSpinBox::minimumSizeHint().height()};
    }

private:
    int hintNeeds() const
    {
        const QString hint = lineEdit()->placeholderText();
        if (hint.isEmpty())
            return 0;
        // The box's frame round its line, then the line's own margins.
        QStyleOptionSpinBox opt;
        initStyleOption(&opt);
        opt.rect = QRect(0, 0, 400, 40);
        const int frame = 400 - style()->subControlRect(QStyle::CC_SpinBox, &opt, QStyle::SC_SpinBoxEditField, this).width();
        const int line = lineEdit()->width() - PlaceholderTips::lineRoom(lineEdit());
        // A hint of a fraction over its whole pixels is elided at that width.
        return int(std::ceil(QFontMetricsF(lineEdit()->font()).horizontalAdvance(hint))) + 1 + frame + line;
    }

    bool m_asTyped;
    QString m_typed;
};

// An entry out of stock in a row's drop-down: its words greyed and, at its
// end, why it cannot be chosen (its own words elided before that).
class RowEntryDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    static QString outOfStock() { return QStringLiteral("Out of stock"); }
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (index.flags().testFlag(Qt::ItemIsEnabled) || !index.data(Qt::UserRole).isValid()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QFont small = option.font;
        small.setPixelSize(int(Tokens::Type::caption.px));
        const int room = QFontMetrics(small).horizontalAdvance(outOfStock()) + 2 * kEnd;
        QStyleOptionViewItem words(option);
        words.rect.setRight(option.rect.right() - room);
        QStyledItemDelegate::paint(painter, words, index);
        painter->save();
        painter->setFont(small);
        painter->setPen(Tokens::error);
        painter->drawText(option.rect.adjusted(0, 0, -kEnd, 0), Qt::AlignRight | Qt::AlignVCenter, outOfStock());
        painter->restore();
    }

private:
    static constexpr int kEnd = 10; // the entries' own end padding
};

} // namespace

SectionCard *saleSection(const SaleDesk &desk, const QString &title, MaterialIcon icon, const QColor &ground)
{
    const SaleFormSetup &form = desk.form;
    SectionCard::Heading heading{title, {}, form.plainHeads ? MaterialIcon() : icon, desk.accent};
    QString sheet;
    if (form.plainHeads) {
        heading.rule = false;
        heading.titleStyle = form.plainHeadTitle;
        heading.titleInk = desk.accent.strong;
        sheet += QStringLiteral("border-radius: %1px;").arg(form.plainHeadCorners);
    }
    if (ground.isValid())
        sheet += QStringLiteral("background: %1;").arg(ground.name());
    auto *card = new SectionCard(heading);
    if (!sheet.isEmpty())
        card->setStyleSheet(QStringLiteral("#sectionCard { %1 }").arg(sheet));
    return card;
}

void SaleLines::guardWheel(QWidget *box)
{
    box->setFocusPolicy(Qt::StrongFocus);
    box->installEventFilter(this);
}

bool SaleLines::eventFilter(QObject *watched, QEvent *event)
{
    // A drop-down never takes the wheel (the page scrolls on); a number only once entered.
    if (event->type() == QEvent::Wheel) {
        auto *box = qobject_cast<QWidget *>(watched);
        if (box && (!box->hasFocus() || qobject_cast<QComboBox *>(box))) {
            event->ignore();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

SaleLineRows::SaleLineRows(const SaleDesk &desk, QWidget *parent) : SaleLines(parent), m_desk(desk)
{
    const SaleRowWords &w = desk.form.rows;
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    SectionCard *card = saleSection(desk, w.section, w.icon);
    outer->addWidget(card);
    m_column = new QVBoxLayout;
    m_column->setSpacing(12);
    m_add = new QPushButton(MaterialIcon(0xe145).toIcon(Tokens::primary, 18), w.add);
    m_add->setObjectName(QStringLiteral("addLine"));
    m_add->setCursor(Qt::PointingHandCursor);
    if (w.addLook.ink.isValid())
        SaleLooks::style(m_add, w.addLook, MaterialIcon(0xe145), true); // add
    else
        Theme::setStyleRole(m_add, QStringLiteral("outlineButton"));
    m_add->setMinimumHeight(36);
    m_add->setMinimumWidth(m_add->sizeHint().width() + 28);
    connect(m_add, &QPushButton::clicked, this, &SaleLineRows::addRow);
    if (w.addInHeading)
        card->addTrailing(m_add);
    card->body()->addLayout(m_column);
    if (!w.addInHeading)
        card->body()->addWidget(m_add, 0, Qt::AlignLeft);
    addRow();
}

QComboBox *SaleLineRows::itemBox(int row) const { return row >= 0 && row < m_rows.size() ? m_rows[row].item : nullptr; }
QSpinBox *SaleLineRows::quantityBox(int row) const { return row >= 0 && row < m_rows.size() ? m_rows[row].quantity : nullptr; }
QLineEdit *SaleLineRows::priceEdit(int row) const { return row >= 0 && row < m_rows.size() ? m_rows[row].price->lineEdit() : nullptr; }
TextField *SaleLineRows::notesField(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows[row].notes : nullptr;
}

int SaleLineRows::indexOf(QWidget *card) const
{
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].card == card)
            return i;
    return -1;
}

void SaleLineRows::fill(Row &r)
{
    const SaleRowWords &w = m_desk.form.rows;
    QComboBox *box = r.item;
    const QVariant chosen = box->currentData();
    const QSignalBlocker block(box);
    box->clear();
    box->addItem(w.itemHint);
    for (int i = 0; i < m_stock.size(); ++i) {
        const SaleStockEntry &e = m_stock[i];
        box->addItem(w.itemText ? w.itemText(e) : e.name, i);
        if (e.stock < 1)
            if (auto *model = qobject_cast<QStandardItemModel *>(box->model())) {
                QStandardItem *entry = model->item(box->count() - 1);
                entry->setEnabled(false);
                entry->setForeground(Tokens::mutedText);
                entry->setToolTip(RowEntryDelegate::outOfStock());
            }
    }
    // By its name alone: what is left of it is no longer known.
    if (r.kept)
        box->addItem(r.kept->name, kKept);
    const int again = chosen.isValid() ? box->findData(chosen) : 0;
    box->setCurrentIndex(qMax(0, again));
}

std::optional<SaleStockEntry> SaleLineRows::entryAt(const Row &r, const QVariant &at) const
{
    if (!at.isValid())
        return std::nullopt;
    if (at.toInt() == kKept)
        return r.kept;
    return m_stock.value(at.toInt());
}

void SaleLineRows::addRow()
{
    const SaleRowWords &w = m_desk.form.rows;
    Row r;
    const int n = int(m_rows.size());
    r.card = new QWidget;
    auto *v = new QVBoxLayout(r.card);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(10);
    if (w.rowCards) {
        r.card->setObjectName(QStringLiteral("lineCard"));
        r.card->setAttribute(Qt::WA_StyledBackground);
        // Its inputs and their gaps narrower at the sides, so three abreast in
        // a card just past the switch keep their hints whole.
        r.card->setStyleSheet(QStringLiteral("QWidget#lineCard { background: #F5F7FA; border: 1px solid #DEE2E6; border-radius: 12px; }"
                                             "QLineEdit, QAbstractSpinBox { padding-left: 6px; padding-right: 6px; }"));
        v->setContentsMargins(12, 12, 12, 16);
        m_column->setSpacing(16);
    } else if (n > 0) {
        auto *rule = new QFrame;
        rule->setFixedHeight(1);
        Theme::setStyleRole(rule, QStringLiteral("line"));
        v->addWidget(rule);
    }
    r.remove = new QPushButton(MaterialIcon(0xe15d).toIcon(Tokens::error, w.rowCards ? 26 : 18), w.rowCards ? QString() : w.remove); // remove circle
    r.remove->setObjectName(QStringLiteral("removeLine_%1").arg(n));
    r.remove->setCursor(Qt::PointingHandCursor);
    if (w.rowCards) {
        r.remove->setIconSize({26, 26});
        r.remove->setFlat(true);
        r.remove->setToolTip(w.remove);
        r.remove->setAccessibleName(w.remove);
        r.remove->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; padding: 2px; }"));
    } else {
        Theme::setStyleRole(r.remove, QStringLiteral("dangerOutline"));
    }
    // Beside a row's title, else under the row's fields.
    if (!w.rowTitle.isEmpty()) {
        auto *head = new QHBoxLayout;
        r.title = new QLabel;
        r.title->setTextFormat(Qt::RichText);
        if (w.rowCards)
            Theme::setText(r.title, Tokens::TextStyle{15, QFont::Bold}, m_desk.accent.strong);
        else
            Theme::setText(r.title, Tokens::Type::label, m_desk.accent.strong);
        head->addWidget(r.title, 1);
        // Its room kept while the only row has none, so the fields below
        // stay put as a second row brings it.
        keepRoomWhenHidden(r.remove);
        head->addWidget(r.remove, 0, Qt::AlignRight);
        v->addLayout(head);
    }

    auto *grid = new FormGrid;
    const QMargins inset = v->contentsMargins();
    grid->setBreakpoints(w.twoAbreastFrom - inset.left() - inset.right(), w.threeAbreastFrom - inset.left() - inset.right());
    if (w.rowCards) {
        grid->setColumnGap(10);
        // Abreast only while each keeps its label, hint and total whole.
        grid->setColumnsByNeed(true);
    }
    r.item = new QComboBox;
    r.item->setObjectName(QStringLiteral("item_%1").arg(n));
    r.item->setItemDelegate(new RowEntryDelegate(r.item));
    guardWheel(r.item);
    fill(r);
    grid->addWidget(withFieldLabel(w.item, true, withDropArrow(r.item, Tokens::Forms::icon)), 99);
    // Typed, so an erased field stays erased rather than taking back the
    // last number, and one above the stock stands and is said under it.
    r.quantity = new QuantityBox(true);
    r.quantity->setObjectName(QStringLiteral("quantity_%1").arg(n));
    r.quantity->setRange(0, std::numeric_limits<int>::max());
    r.quantity->setValue(least());
    r.quantity->setButtonSymbols(QAbstractSpinBox::NoButtons); // typed, as the other fields
    guardWheel(r.quantity);
    auto *quantityColumn = new QWidget;
    auto *quantityLines = new QVBoxLayout(quantityColumn);
    quantityLines->setContentsMargins(0, 0, 0, 0);
    quantityLines->setSpacing(4);
    quantityLines->addWidget(r.quantity);
    // In room kept from the start: the fields below stay put as it comes.
    r.overStock = new MessageLine(1);
    r.overStock->setObjectName(QStringLiteral("overStock_%1").arg(n));
    Theme::setText(r.overStock, Tokens::Type::caption, Tokens::error);
    r.overStock->keepRoomFor(overStockText(mostInStock()));
    quantityLines->addWidget(r.overStock);
    grid->addWidget(withFieldLabel(w.quantity, w.marksQuantityAndPrice, quantityColumn), 1);
    r.price = grid->add(new TextField(FormField::Kind::Number, QStringLiteral("price_%1").arg(n), w.price));
    r.price->setRequired(w.marksQuantityAndPrice);
    r.price->lineEdit()->setObjectName(QStringLiteral("price_%1").arg(n));
    r.price->lineEdit()->setPlaceholderText(w.priceHint);
    if (auto *typed = r.quantity->findChild<QLineEdit *>())
        typed->setPlaceholderText(w.quantityHint);
    r.quantity->updateGeometry();
    r.price->setKeep([](const QString &typed) { return RecordKinds::keptAmount(typed, 9, 2); });
    r.price->setReadOnly(m_desk.priceFromStock);
    r.price->setValue(startPrice());
    r.total = grid->add(new TextField(FormField::Kind::Number, QStringLiteral("lineTotal_%1").arg(n), w.total));
    r.total->lineEdit()->setObjectName(QStringLiteral("lineTotal_%1").arg(n));
    r.total->setReadOnly(true);
    r.total->setValue(rowMoney(0));
    if (w.rowCards) {
        // Room for a row's total of up to a lakh of rupees, paise included.
        QLineEdit *shown = r.total->lineEdit();
        shown->ensurePolished();
        const int line = shown->width() - PlaceholderTips::lineRoom(shown);
        shown->setMinimumWidth(int(std::ceil(QFontMetricsF(shown->font()).horizontalAdvance(QStringLiteral("99999.99")))) + 1 + line);
    }
    if (!w.notes.isEmpty()) {
        // Two lines high: a line's note often runs past one.
        r.notes = new TextField(FormField::Kind::MultiLine, QStringLiteral("lineNotes_%1").arg(n), w.notes);
        r.notes->setSpan(99); // a row of its own: the grid places it as it is added
        grid->add(r.notes);
        r.notes->textEdit()->setObjectName(QStringLiteral("lineNotes_%1").arg(n));
        r.notes->setVisibleLines(2);
        r.notes->setMaxLength(500);
    }
    v->addWidget(grid);
    if (w.rowTitle.isEmpty())
        v->addWidget(r.remove, 0, Qt::AlignLeft);
    m_column->addWidget(r.card);

    QWidget *card = r.card;
    connect(r.item, &QComboBox::currentIndexChanged, this, [this, card] {
        if (const int i = indexOf(card); i >= 0)
            chosen(i);
    });
    connect(r.quantity, &QSpinBox::valueChanged, this, &SaleLineRows::refresh);
    connect(r.price->lineEdit(), &QLineEdit::textChanged, this, &SaleLineRows::refresh);
    connect(r.remove, &QPushButton::clicked, this, [this, card] { removeRow(indexOf(card)); });
    m_rows.append(r);
    refresh();
}

void SaleLineRows::removeRow(int row)
{
    // The last row stays: a sale has at least one.
    if (row < 0 || row >= m_rows.size())
        return;
    if (m_rows.size() < 2) {
        if (!m_desk.form.rows.lastRowKept.isEmpty())
            RecordSession::showError(this, m_desk.form.rows.lastRowKept);
        return;
    }
    Row r = m_rows.takeAt(row);
    r.card->hide();
    r.card->deleteLater();
    refresh();
}

void SaleLineRows::chosen(int row)
{
    Row &r = m_rows[row];
    const QVariant at = r.item->currentData();
    if (!at.isValid() && m_desk.form.rows.hintKeepsItem && r.held.isValid()) {
        const QSignalBlocker block(r.item);
        r.item->setCurrentIndex(qMax(0, r.item->findData(r.held)));
        return;
    }
    r.held = at;
    if (r.kept && at.toInt() != kKept) {
        // Another item chosen: the one kept has no place in the box any more.
        r.kept.reset();
        fill(r);
    }
    if (!at.isValid()) {
        refresh();
        return;
    }
    const SaleStockEntry e = *entryAt(r, at);
    // The typed quantity stays as written; one above the stock is said under it.
    if (!m_desk.form.rows.quantityStartsEmpty)
        r.quantity->setValue(1);
    // A stock price that cannot be read leaves none (the line is refused), never the last item's.
    if (m_desk.priceFromStock)
        r.price->setValue(e.pricePaise ? MoneyText::twoDecimals(*e.pricePaise) : QString());
    else if (e.pricePaise && r.price->value().trimmed().isEmpty())
        r.price->setValue(MoneyText::twoDecimals(*e.pricePaise));
    refresh();
}

QList<SaleDraft::Line> SaleLineRows::lines() const
{
    QList<SaleDraft::Line> out;
    for (const Row &r : m_rows) {
        SaleDraft::Line line;
        if (const std::optional<SaleStockEntry> e = entryAt(r, r.item->currentData()))
            line.item = *e;
        else
            line.item.id = 0;
        line.quantity = r.quantity->value();
        line.unitPaise = MoneyText::readPaise(r.price->value()).value_or(-1);
        line.notes = r.notes ? r.notes->value().trimmed() : QString();
        out.append(line);
    }
    return out;
}

void SaleLineRows::setStock(const QList<SaleStockEntry> &stock)
{
    // Rows keep their item (by source and id), with its new stock; an item
    // the new stock lacks stays the row's as it was.
    QList<std::optional<SaleStockEntry>> held;
    for (const Row &r : m_rows)
        held.append(entryAt(r, r.item->currentData()));
    m_stock = stock;
    for (int i = 0; i < m_rows.size(); ++i) {
        Row &r = m_rows[i];
        QComboBox *box = r.item;
        const QSignalBlocker block(box);
        int at = 0;
        for (int k = 0; held[i] && k < m_stock.size(); ++k)
            if (m_stock[k].source == held[i]->source && m_stock[k].id == held[i]->id)
                at = k + 1;
        r.kept = held[i] && at == 0 ? held[i] : std::nullopt;
        fill(r);
        box->setCurrentIndex(r.kept ? box->count() - 1 : at);
        r.held = box->currentData();
        r.overStock->keepRoomFor(overStockText(mostInStock()));
    }
    refresh();
}

void SaleLineRows::clear()
{
    while (m_rows.size() > 1)
        removeRow(int(m_rows.size()) - 1);
    Row &r = m_rows.first();
    r.held = QVariant();
    r.kept.reset();
    fill(r);
    r.item->setCurrentIndex(0);
    r.price->setValue(startPrice());
    if (r.notes)
        r.notes->setValue(QString());
    r.quantity->setValue(least());
    if (auto *typed = r.quantity->findChild<QLineEdit *>())
        typed->setText(least() > 0 ? QString::number(least()) : QString()); // a text that counted as nothing goes too
    refresh();
}

QString SaleLineRows::startPrice() const
{
    // A price from the stock reads 0 until an item gives one; a typed one starts empty.
    return m_desk.priceFromStock ? rowMoney(0) : QString();
}

int SaleLineRows::least() const
{
    return m_desk.form.rows.quantityStartsEmpty ? 0 : 1;
}

QString SaleLineRows::overStockText(int stock)
{
    return QStringLiteral("Only %1 in stock").arg(qMax(0, stock));
}

int SaleLineRows::mostInStock() const
{
    int most = 0;
    for (const SaleStockEntry &e : m_stock)
        most = qMax(most, e.stock);
    return most;
}

void SaleLineRows::refresh()
{
    const SaleRowWords &w = m_desk.form.rows;
    const QList<SaleDraft::Line> all = lines();
    QHash<QPair<QString, qint64>, int> taken;
    for (int i = 0; i < m_rows.size(); ++i) {
        const SaleDraft::Line &l = all[i];
        // Counted with the lines above of the same item, as the sale is refused.
        int &sum = taken[{l.item.source, l.item.id}];
        sum += qMax(0, l.quantity);
        const bool over = l.item.isChosen() && !l.item.isCustom() && sum > l.item.stock;
        m_rows[i].overStock->setMessage(over ? overStockText(l.item.stock) : QString());
        const qint64 total = l.item.isChosen() || w.countsUnchosen ? SaleTotals::lineTotal(l.quantity, qMax<qint64>(0, l.unitPaise)) : 0;
        m_rows[i].total->setValue(rowMoney(total));
        m_rows[i].remove->setVisible(m_rows.size() > 1);
        if (m_rows[i].title)
            m_rows[i].title->setText(labelMarkup(w.rowTitle.arg(i + 1), true));
    }
    emit changed();
}

#include "moc_sale_lines.cpp"
