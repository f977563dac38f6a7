#include "counter_sale_page.h"

#include "sale_bill_page.h"

#include "core/clock.h"
#include "documents/money_text.h"
#include "documents/sale_bill.h"
#include "documents/sale_totals.h"
#include "ui/forms/form_page.h"
#include "ui/navigator.h"
#include "ui/records/record_session.h"
#include "ui/snack_bar.h"
#include "ui/theme.h"
#include "ui/tokens.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QShowEvent>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The item box's entry of a custom line, and how many of it a line may hold
// (as many as the back end takes).
constexpr int kCustomEntry = -1;
constexpr int kCustomMaxQuantity = 1000000;

QString rupees(qint64 paise) { return MoneyText::format(paise, MoneyText::plain(QStringLiteral("₹"))); }

QLabel *caption(const QString &text)
{
    auto *l = new QLabel(text);
    Theme::setText(l, Tokens::Type::label, Tokens::textStrong);
    return l;
}

QLineEdit *edit(const QString &name, const QString &placeholder = {})
{
    auto *e = new QLineEdit;
    e->setObjectName(name);
    e->setPlaceholderText(placeholder);
    return e;
}

} // namespace

CounterSalePage::CounterSalePage(const SaleDesk &desk, const ScreenContext &context, QWidget *parent)
    : QWidget(parent), m_desk(desk), m_context(context), m_calls(this, desk.submitTexts)
{
    setObjectName(desk.saleScreen);
    FormPageFrame *frame = FormPageFrame::fill(this, desk.saleTitle, MaterialIcon(0xe8cc) /* shopping cart */);
    m_refresh = new QPushButton(QStringLiteral("Refresh"));
    m_refresh->setObjectName(QStringLiteral("refreshStock"));
    m_refresh->setToolTip(QStringLiteral("Refresh Products"));
    frame->header()->addTrailing(m_refresh);
    connect(m_refresh, &QPushButton::clicked, this, [this] { loadStock(); });
    connect(frame, &FormPageFrame::backRequested, this, [this] {
        if (!m_desk.hubScreen.isEmpty())
            ScreenCatalogue::replace(this, m_desk.hubScreen, ScreenContext::current(m_desk.kind));
        else if (Navigator *nav = Navigator::of(this))
            nav->pop();
    });

    ScrollingColumn col = ScrollingColumn::make(900);
    m_scroll = col.scroll;
    m_loading = new QLabel(QStringLiteral("Loading products..."));
    m_loading->setObjectName(QStringLiteral("loadingStock"));
    m_loading->hide();
    col.layout->addWidget(m_loading);

    // The customer.
    auto *customer = new SectionCard({QStringLiteral("Sale Information"), {}, MaterialIcon(0xe7fd)});
    auto *form = new QFormLayout;
    m_date = new QDateEdit(Clock::now().date());
    m_date->setObjectName(QStringLiteral("saleDate"));
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(QStringLiteral("dd MMM yyyy"));
    m_date->setDateRange(QDate(2020, 1, 1), Clock::now().date().addDays(1));
    m_customer = edit(QStringLiteral("customerName"));
    m_phone = edit(QStringLiteral("customerPhone"));
    m_phone->setMaxLength(15);
    if (desk.dateField)
        form->addRow(caption(QStringLiteral("Sale Date")), m_date);
    else
        m_date->hide();
    form->addRow(caption(QStringLiteral("Customer Name *")), m_customer);
    form->addRow(caption(QStringLiteral("Customer Phone")), m_phone);
    if (desk.emailField) {
        m_email = edit(QStringLiteral("customerEmail"));
        form->addRow(caption(QStringLiteral("Customer Email")), m_email);
    }
    customer->body()->addLayout(form);
    col.layout->addWidget(customer);

    // The lines.
    auto *items = new SectionCard({QStringLiteral("Products"), {}, MaterialIcon(0xe1db)});
    m_lineColumn = new QVBoxLayout;
    m_lineColumn->setSpacing(8);
    items->body()->addLayout(m_lineColumn);
    m_addLine = new QPushButton(QStringLiteral("Add Another Product"));
    m_addLine->setObjectName(QStringLiteral("addLine"));
    connect(m_addLine, &QPushButton::clicked, this, &CounterSalePage::addLine);
    items->body()->addWidget(m_addLine, 0, Qt::AlignLeft);
    col.layout->addWidget(items);

    // The money.
    auto *payment = new SectionCard({QStringLiteral("Payment Information"), {}, MaterialIcon(0xe227)});
    auto *money = new QFormLayout;
    m_discount = edit(QStringLiteral("discount"));
    m_discount->setText(QStringLiteral("0"));
    m_tax = edit(QStringLiteral("taxPercentage"));
    m_tax->setText(QStringLiteral("0"));
    m_method = new QComboBox;
    m_method->setObjectName(QStringLiteral("paymentMethod"));
    guardWheel(m_method);
    for (const auto &[key, label] : desk.methods)
        m_method->addItem(label, key);
    m_notes = edit(QStringLiteral("saleNotes"), QStringLiteral("Any additional notes about this sale..."));
    money->addRow(caption(QStringLiteral("Discount (₹)")), m_discount);
    money->addRow(caption(QStringLiteral("Tax (%)")), m_tax);
    money->addRow(caption(QStringLiteral("Payment Method *")), m_method);
    money->addRow(caption(QStringLiteral("Notes")), m_notes);
    payment->body()->addLayout(money);
    m_totals = new QLabel;
    m_totals->setObjectName(QStringLiteral("saleTotals"));
    m_totals->setTextFormat(Qt::PlainText);
    Theme::setText(m_totals, Tokens::Type::bodyLarge, Tokens::text);
    payment->body()->addWidget(m_totals);
    col.layout->addWidget(payment);
    connect(m_discount, &QLineEdit::textChanged, this, &CounterSalePage::refresh);
    connect(m_tax, &QLineEdit::textChanged, this, &CounterSalePage::refresh);

    m_complete = new QPushButton(QStringLiteral("Complete Sale"));
    m_complete->setObjectName(QStringLiteral("completeSale"));
    m_complete->setProperty("kind", "primary");
    connect(m_complete, &QPushButton::clicked, this, [this] { submit(); });
    col.layout->addWidget(m_complete);
    col.layout->addStretch(1);
    frame->setBody(col.scroll);

    addLine();
}

void CounterSalePage::guardWheel(QWidget *box)
{
    // Scrolling the form over a box must not change what it holds.
    box->setFocusPolicy(Qt::StrongFocus);
    box->installEventFilter(this);
}

bool CounterSalePage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel) {
        auto *box = qobject_cast<QWidget *>(watched);
        if (box && !box->hasFocus()) {
            event->ignore();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CounterSalePage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_started) {
        m_started = true;
        loadStock();
    }
}

QComboBox *CounterSalePage::itemBox(int line) const { return line < m_lines.size() ? m_lines[line].item : nullptr; }
QSpinBox *CounterSalePage::quantityBox(int line) const { return line < m_lines.size() ? m_lines[line].quantity : nullptr; }
QLineEdit *CounterSalePage::priceEdit(int line) const { return line < m_lines.size() ? m_lines[line].price : nullptr; }
QLineEdit *CounterSalePage::notesEdit(int line) const { return line < m_lines.size() ? m_lines[line].notes : nullptr; }
QLineEdit *CounterSalePage::nameEdit(int line) const { return line < m_lines.size() ? m_lines[line].name : nullptr; }

void CounterSalePage::fillItems(QComboBox *box)
{
    const QVariant chosen = box->currentData();
    box->blockSignals(true);
    box->clear();
    box->addItem(m_desk.booksToo ? QStringLiteral("Select item") : QStringLiteral("Select Product"));
    for (int i = 0; i < m_stock.size(); ++i) {
        const SaleStockEntry &e = m_stock[i];
        QString label = e.name;
        if (m_desk.booksToo)
            label = (e.source == QLatin1String("book") ? QStringLiteral("Book: ") : QStringLiteral("Inventory: ")) + label;
        label += QStringLiteral(" (Available: %1)").arg(e.stock);
        box->addItem(label, i);
        if (e.stock < 1)
            if (auto *model = qobject_cast<QStandardItemModel *>(box->model()))
                model->item(box->count() - 1)->setEnabled(false);
    }
    if (m_desk.customItems)
        box->addItem(QStringLiteral("Custom Item (not in stock)"), kCustomEntry);
    const int again = chosen.isValid() ? box->findData(chosen) : 0;
    box->setCurrentIndex(qMax(0, again));
    box->blockSignals(false);
}

void CounterSalePage::addLine()
{
    Line l;
    l.row = new QWidget;
    auto *grid = new QHBoxLayout(l.row);
    grid->setContentsMargins(0, 0, 0, 0);
    const int n = int(m_lines.size());
    l.item = new QComboBox;
    l.item->setObjectName(QStringLiteral("item_%1").arg(n));
    l.item->setMinimumWidth(240);
    guardWheel(l.item);
    fillItems(l.item);
    l.name = edit(QStringLiteral("customName_%1").arg(n), QStringLiteral("Item name"));
    l.name->setMaxLength(200);
    l.name->hide();
    l.quantity = new QSpinBox;
    l.quantity->setObjectName(QStringLiteral("quantity_%1").arg(n));
    l.quantity->setRange(1, 1);
    l.quantity->setPrefix(QStringLiteral("Qty "));
    guardWheel(l.quantity);
    l.price = edit(QStringLiteral("price_%1").arg(n), QStringLiteral("Unit price (₹)"));
    l.price->setReadOnly(m_desk.priceFromStock);
    l.price->setMaximumWidth(130);
    l.total = new QLabel(rupees(0));
    l.total->setObjectName(QStringLiteral("lineTotal_%1").arg(n));
    l.total->setMinimumWidth(90);
    l.notes = edit(QStringLiteral("lineNotes_%1").arg(n), QStringLiteral("Notes"));
    l.remove = new QToolButton;
    l.remove->setText(QStringLiteral("Remove"));
    l.remove->setObjectName(QStringLiteral("removeLine_%1").arg(n));
    grid->addWidget(l.item, 3);
    grid->addWidget(l.name, 2);
    grid->addWidget(l.quantity, 1);
    grid->addWidget(l.price, 1);
    grid->addWidget(l.total, 1);
    grid->addWidget(l.notes, 2);
    grid->addWidget(l.remove);
    m_lineColumn->addWidget(l.row);
    QWidget *row = l.row;
    connect(l.item, &QComboBox::currentIndexChanged, this, [this, row] {
        for (int i = 0; i < m_lines.size(); ++i)
            if (m_lines[i].row == row)
                itemChosen(i);
    });
    connect(l.quantity, &QSpinBox::valueChanged, this, &CounterSalePage::refresh);
    connect(l.price, &QLineEdit::textChanged, this, &CounterSalePage::refresh);
    connect(l.name, &QLineEdit::textChanged, this, &CounterSalePage::refresh);
    connect(l.remove, &QToolButton::clicked, this, [this, row] {
        for (int i = 0; i < m_lines.size(); ++i)
            if (m_lines[i].row == row) {
                removeLine(i);
                return;
            }
    });
    m_lines.append(l);
    refresh();
}

void CounterSalePage::removeLine(int line)
{
    // The last line stays: a sale has at least one.
    if (line < 0 || line >= m_lines.size() || m_lines.size() < 2)
        return;
    Line l = m_lines.takeAt(line);
    l.row->deleteLater();
    refresh();
}

void CounterSalePage::itemChosen(int line)
{
    Line &l = m_lines[line];
    const QVariant at = l.item->currentData();
    const bool custom = at.isValid() && at.toInt() == kCustomEntry;
    l.name->setVisible(custom);
    if (!at.isValid()) {
        l.quantity->setRange(1, 1);
        refresh();
        return;
    }
    if (custom) {
        // Not in stock: no stock limit, the name and price are typed.
        l.quantity->setRange(1, kCustomMaxQuantity);
        l.quantity->setValue(1);
        l.name->setFocus();
        refresh();
        return;
    }
    const SaleStockEntry &e = m_stock.value(at.toInt());
    l.quantity->setRange(1, qMax(1, e.stock));
    l.quantity->setValue(1);
    if (e.pricePaise && (m_desk.priceFromStock || l.price->text().trimmed().isEmpty()))
        l.price->setText(MoneyText::twoDecimals(*e.pricePaise));
    refresh();
}

SaleDraft CounterSalePage::draft() const
{
    SaleDraft d;
    d.date = m_date->date();
    d.customer = m_customer->text().trimmed();
    d.phone = m_phone->text().trimmed();
    d.email = m_email ? m_email->text().trimmed() : QString();
    d.method = m_method->currentData().toString();
    d.notes = m_notes->text().trimmed();
    d.discountText = m_discount->text().trimmed();
    d.taxText = m_tax->text().trimmed();
    for (const Line &l : m_lines) {
        SaleDraft::Line line;
        const QVariant at = l.item->currentData();
        if (at.isValid() && at.toInt() == kCustomEntry) {
            line.item.source = QStringLiteral("custom");
            line.item.name = l.name->text().trimmed();
        } else if (at.isValid()) {
            line.item = m_stock.value(at.toInt());
        } else {
            line.item.id = 0;
        }
        line.quantity = l.quantity->value();
        line.unitPaise = MoneyText::readPaise(l.price->text()).value_or(-1);
        line.notes = l.notes->text().trimmed();
        d.lines.append(line);
    }
    return d;
}

QString CounterSalePage::problem() const
{
    const SaleDraft d = draft();
    if (d.customer.isEmpty())
        return m_desk.kind == BusinessKind::Hotel ? QStringLiteral("Customer Name is required") : QStringLiteral("Customer name is required");
    QHash<QPair<QString, qint64>, int> taken;
    qint64 subtotal = 0;
    for (int i = 0; i < d.lines.size(); ++i) {
        const SaleDraft::Line &l = d.lines[i];
        const QString n = QString::number(i + 1);
        if (!l.item.isChosen())
            return m_desk.kind == BusinessKind::Hotel ? QStringLiteral("Please select an item for item #") + n
                                                      : QStringLiteral("Please select products for the sale");
        if (l.quantity < 1)
            return QStringLiteral("Quantity must be 1 or more");
        if (l.item.isCustom() && l.item.name.isEmpty())
            return QStringLiteral("Enter the item name");
        int &sum = taken[{l.item.source, l.item.id}];
        sum += l.quantity;
        if (!l.item.isCustom() && sum > l.item.stock)
            return l.item.stock < 1 ? QStringLiteral("%1 is out of stock").arg(l.item.name)
                                    : QStringLiteral("Only %1 of %2 in stock").arg(l.item.stock).arg(l.item.name);
        if (l.unitPaise < 0 || (m_desk.kind == BusinessKind::Hotel && l.unitPaise == 0))
            return m_desk.kind == BusinessKind::Hotel ? QStringLiteral("Please enter a valid price for item #") + n
                                                      : QStringLiteral("Enter a valid unit price");
        subtotal += SaleTotals::lineTotal(l.quantity, l.unitPaise);
    }
    const std::optional<qint64> discount = d.discountText.isEmpty() ? std::optional<qint64>(0) : MoneyText::readPaise(d.discountText);
    if (!discount || *discount < 0)
        return QStringLiteral("Enter a valid discount");
    if (*discount > subtotal)
        return QStringLiteral("Discount cannot be more than the subtotal");
    if (!SaleTotals::percentHundredths(d.taxText))
        return QStringLiteral("Tax must be a number from 0 to 100");
    if (d.method.isEmpty())
        return QStringLiteral("Payment Method is required");
    return {};
}

void CounterSalePage::refresh()
{
    const SaleDraft d = draft();
    QList<QPair<qint64, qint64>> money;
    for (int i = 0; i < m_lines.size(); ++i) {
        const SaleDraft::Line &l = d.lines[i];
        const qint64 unit = qMax<qint64>(0, l.unitPaise);
        const qint64 total = l.item.isChosen() ? SaleTotals::lineTotal(l.quantity, unit) : 0;
        m_lines[i].total->setText(rupees(total));
        m_lines[i].remove->setVisible(m_lines.size() > 1);
        if (l.item.isChosen())
            money.append({l.quantity, unit});
    }
    const qint64 tax = SaleTotals::percentHundredths(d.taxText).value_or(0);
    const SaleTotals::Totals t = SaleTotals::of(money, MoneyText::readPaise(d.discountText).value_or(0), tax);
    m_totals->setText(QStringLiteral("Subtotal: %1\nDiscount: - %2\nTax (%3%): %4\nGrand Total: %5")
                          .arg(rupees(t.subtotal), rupees(t.discount), SaleTotals::percentText(tax), rupees(t.tax),
                               rupees(t.grandTotal)));
}

void CounterSalePage::say(bool error, const QString &text)
{
    if (error)
        RecordSession::showError(this, text);
    else
        RecordSession::showSuccess(this, text);
}

QCoro::Task<> CounterSalePage::loadStock()
{
    QPointer<CounterSalePage> self(this);
    const std::optional<RecordSession::Identity> who = co_await RecordSession::orLoseSession(this, QStringLiteral("User session expired. Please login again."));
    if (!self || !who)
        co_return;
    m_loading->show();
    CallOptions options;
    options.slot = QStringLiteral("stock");
    options.busy = {m_refresh};
    options.texts = m_desk.stockTexts;
    const SaleSeller seller{who->userId, who->email};
    CallInput input = m_desk.stockInput(seller);
    const auto outcome = co_await m_calls.run(m_desk.stock, std::move(input), options);
    if (outcome.dropped)
        co_return;
    m_loading->hide();
    if (!outcome.value)
        co_return; // the list stays as it was
    const std::optional<QList<SaleStockEntry>> entries = m_desk.stockRead(*outcome.value);
    if (!entries) {
        say(true, m_desk.stockTexts.unreadablePrefix.isEmpty() ? QStringLiteral("Error loading items") : m_desk.stockTexts.unreadablePrefix);
        co_return;
    }
    // Lines keep their item (by source and id) across a reload, with its new stock.
    QList<QPair<QString, qint64>> chosen;
    for (const Line &l : m_lines) {
        const QVariant at = l.item->currentData();
        if (at.isValid() && at.toInt() == kCustomEntry)
            chosen.append({QStringLiteral("custom"), 0});
        else
            chosen.append(at.isValid() ? qMakePair(m_stock.value(at.toInt()).source, m_stock.value(at.toInt()).id) : qMakePair(QString(), qint64(0)));
    }
    m_stock = *entries;
    for (int i = 0; i < m_lines.size(); ++i) {
        QComboBox *box = m_lines[i].item;
        box->blockSignals(true);
        fillItems(box);
        if (chosen[i].first == QLatin1String("custom")) {
            box->setCurrentIndex(qMax(0, box->findData(kCustomEntry)));
            box->blockSignals(false);
            continue;
        }
        int at = 0;
        for (int k = 0; k < m_stock.size(); ++k)
            if (m_stock[k].source == chosen[i].first && m_stock[k].id == chosen[i].second)
                at = k + 1;
        box->setCurrentIndex(at);
        box->blockSignals(false);
        if (at > 0)
            m_lines[i].quantity->setMaximum(qMax(1, m_stock[at - 1].stock));
    }
    refresh();
}

std::optional<SaleBill> CounterSalePage::billOf(const QJsonObject &answer, const SaleDraft &sent) const
{
    const QJsonValue sale = answer.value(QStringLiteral("sale"));
    if (sale.isObject())
        return SaleBill::fromSale(sale.toObject());
    // Without the sale the back end kept, the bill is the form as sent, when the back end named the sale.
    const QJsonValue id = answer.value(QStringLiteral("sale_id"));
    if (id.isUndefined() || id.isNull())
        return std::nullopt;
    SaleBill b;
    b.saleId = id.isDouble() ? QString::number(qint64(id.toDouble())) : id.toString();
    b.date = sent.date;
    b.customerName = sent.customer;
    b.customerPhone = sent.phone;
    for (const SaleDraft::Line &l : sent.lines)
        b.items.append({l.item.name, l.quantity, l.unitPaise, l.notes});
    b.discountPaise = MoneyText::readPaise(sent.discountText).value_or(0);
    b.taxHundredths = SaleTotals::percentHundredths(sent.taxText).value_or(0);
    b.paymentMethod = sent.method;
    b.notes = sent.notes;
    return b;
}

QCoro::Task<> CounterSalePage::submit()
{
    if (m_calls.isBusy(QStringLiteral("sale")))
        co_return;
    const QString why = problem();
    if (!why.isEmpty()) {
        say(true, why);
        co_return;
    }
    QPointer<CounterSalePage> self(this);
    const std::optional<RecordSession::Identity> who = co_await RecordSession::orLoseSession(this, QStringLiteral("User session expired. Please login again."));
    if (!self || !who)
        co_return;
    const SaleDraft sent = draft();
    const SaleSeller seller{who->userId, who->email};
    CallInput input = m_desk.submitInput(seller, sent);
    CallOptions options;
    options.slot = QStringLiteral("sale");
    options.busy = {m_complete, m_addLine};
    options.texts = m_desk.submitTexts;
    const auto outcome = co_await m_calls.run(m_desk.submit, std::move(input), options);
    if (outcome.dropped || !outcome.value)
        co_return;
    // Recorded: whatever the answer lacks, the form is emptied and the stock asked again.
    const std::optional<SaleBill> bill = billOf(*outcome.value, sent);
    const QJsonValue idValue = outcome.value->value(QStringLiteral("sale_id"));
    QString saleId = bill ? bill->saleId : (idValue.isDouble() ? QString::number(qint64(idValue.toDouble())) : idValue.toString());
    say(false, m_desk.recorded.contains(QStringLiteral("%1")) ? m_desk.recorded.arg(saleId) : m_desk.recorded);
    reset();
    loadStock();
    if (!bill) {
        RecordSession::showError(this, m_desk.recordedNoBill);
        emit saleRecorded(saleId);
        co_return;
    }
    if (Navigator::isShown(this)) {
        auto *page = new SaleBillPage(m_desk, *bill, who->email);
        if (Navigator *nav = Navigator::of(this))
            nav->push(page);
    }
    emit saleRecorded(saleId);
}

void CounterSalePage::reset()
{
    m_customer->clear();
    m_phone->clear();
    if (m_email)
        m_email->clear();
    m_notes->clear();
    m_discount->setText(QStringLiteral("0"));
    m_tax->setText(QStringLiteral("0"));
    m_method->setCurrentIndex(0);
    m_date->setDate(Clock::now().date());
    while (m_lines.size() > 1)
        removeLine(int(m_lines.size()) - 1);
    Line &l = m_lines.first();
    l.item->setCurrentIndex(0);
    l.name->clear();
    l.name->hide();
    l.price->clear();
    l.notes->clear();
    l.quantity->setRange(1, 1);
    refresh();
    m_scroll->verticalScrollBar()->setValue(0);
}
