#include "view_invoice_screen.h"

#include "invoice_calls.h"
#include "invoice_files.h"
#include "invoice_widgets.h"
#include "ui/popup/popup.h"
#include "ui/forms/form_page.h"
#include "ui/glass/glass_labels.h"
#include "ui/lists/list_view.h"
#include "ui/pull_to_refresh.h"
#include "ui/record_session.h"
#include "ui/theme.h"
#include "ui/tokens.h"
#include "screens/invoices/invoices_look.h"

#include <QComboBox>
#include <QGridLayout>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace T = Tokens::Invoices;

namespace {

QString entryText(const QJsonObject &o, const char *key) { return Invoices::str(o.value(QLatin1String(key))); }
ExactDecimal entryAmount(const QJsonObject &o, const char *key) { return ExactDecimal::jsonOr0(o.value(QLatin1String(key))); }
qint64 entryId(const QJsonObject &o) { return Invoices::idOf(o.value(QStringLiteral("id"))); }
ExactDecimal notBelowZero(const ExactDecimal &amount) { return amount.isNegative() ? ExactDecimal() : amount; }

struct InvoiceAction
{
    const char *key;
    const char *label;
    MaterialIcon icon;
};
const InvoiceAction kCardActions[] = {{"view", "View", MaterialIcon(0xe8f4)},
                                   {"download", "Download PDF", MaterialIcon(0xf090)},
                                   {"share", "Share", Icons::share},
                                   {"delete", "Delete", MaterialIcon(0xe872)}};

// The summary's figures, each value above its label: four side by side
// where they fit whole, else two by two, so a large amount is never cut.
class InvoiceSummaryFigures : public QWidget
{
public:
    InvoiceSummaryFigures() : m_grid(new QGridLayout(this))
    {
        m_grid->setContentsMargins(0, 0, 0, 0);
        m_grid->setHorizontalSpacing(kGap);
    }
    void add(QLabel *value, QLabel *label)
    {
        m_cells.append(std::make_pair(value, label));
        place();
    }
    // After the texts changed: their widths decide the columns.
    void refit()
    {
        m_columns = 0;
        place();
        updateGeometry();
    }
    int columns() const { return m_columns; }
    QSize minimumSizeHint() const override { return {2 * cellWidth() + kGap, QWidget::minimumSizeHint().height()}; }
    QSize sizeHint() const override { return {4 * cellWidth() + 3 * kGap, QWidget::sizeHint().height()}; }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        place();
    }

private:
    static constexpr int kGap = 12;
    int cellWidth() const
    {
        int w = 0;
        for (const auto &[value, label] : m_cells)
            w = qMax(w, qMax(value->sizeHint().width(), label->sizeHint().width()));
        return w;
    }
    void place()
    {
        const int columns = width() >= 4 * cellWidth() + 3 * kGap ? 4 : 2;
        if (columns == m_columns)
            return;
        m_columns = columns;
        for (int i = 0; i < m_cells.size(); ++i) {
            const auto &[value, label] = m_cells[i];
            m_grid->removeWidget(value);
            m_grid->removeWidget(label);
            m_grid->addWidget(value, (i / columns) * 2, i % columns);
            m_grid->addWidget(label, (i / columns) * 2 + 1, i % columns);
        }
        for (int c = 0; c < 4; ++c)
            m_grid->setColumnStretch(c, c < columns ? 1 : 0);
        updateGeometry();
    }
    QGridLayout *m_grid;
    QList<std::pair<QLabel *, QLabel *>> m_cells;
    int m_columns = 0;
};

} // namespace

// What the page's setup asks of the page, known once it is built: the
// pickers, and which invoices have an action running.
struct InvoicePageLinks
{
    QPointer<PeriodFilter> pickers;
    QPointer<ViewInvoiceScreen> page;
};

namespace {

using Links = std::shared_ptr<InvoicePageLinks>;

// The month and year the pickers show, sent with every period (a year, a
// day and a week included).
CallInput listInput(const Links &links, const ListQuery &q)
{
    const PeriodFilter *filter = links->pickers.data();
    const int month = filter ? filter->monthBox()->currentData().toInt() : q.period.month;
    const int year = filter ? filter->yearBox()->currentData().toInt() : q.period.year;
    return {{QStringLiteral("filter"), q.period.preset},
            {QStringLiteral("month"), month},
            {QStringLiteral("year"), year},
            {QStringLiteral("search"), q.search}};
}

// An answer whose `invoices` is not a list lists none.
std::optional<ListChunk> readList(const QJsonObject &answer, const ListQuery &query, QString *problem)
{
    QJsonObject usable = answer;
    if (!usable.value(QStringLiteral("invoices")).isArray())
        usable.remove(QStringLiteral("invoices"));
    return ListAnswers::read(usable, QStringLiteral("invoices"), {}, query, problem);
}

// The words of a delete, for one invoice: its label ("this invoice" without
// a number) and its customer in brackets when there is one.
SoftDeleteWords deletionWords(const QJsonObject &entry)
{
    SoftDeleteWords w;
    w.look = SoftDeleteWords::Look::Card;
    w.confirmTitle = QStringLiteral("Delete invoice?");
    w.confirmLines = {entryText(entry, "invoice_number") + QStringLiteral(" for ") + entryText(entry, "customer_name")
                      + QStringLiteral(" will be removed from your list.")};
    w.confirmNote = QStringLiteral("You can restore this data within 30 days. After that, it will be permanently deleted. "
                                   "Restore via Customer Support → Deleted Data.");
    w.confirmBadge = {MaterialIcon(0xe872), T::bin};
    w.confirmName = QStringLiteral("confirmDeletePopup");
    w.confirmButtonName = QStringLiteral("confirmDeleteButton");
    w.waitTitle = QStringLiteral("Deleting invoice...");
    w.waitName = QStringLiteral("deletingInvoice");
    w.doneTitle = QStringLiteral("Invoice Deleted");
    w.doneName = QStringLiteral("invoiceDeletedPopup");
    w.doneButtonName = QStringLiteral("restoreOk");
    w.doneBadge = {Icons::check, T::collected};
    QString label = entryText(entry, "invoice_number");
    if (label.isEmpty())
        label = QStringLiteral("this invoice");
    const QString customer = entryText(entry, "customer_name");
    if (!customer.isEmpty())
        label += QStringLiteral(" (") + customer + QLatin1Char(')');
    w.note.dateKeys = {QStringLiteral("restore_before")};
    w.note.dateText = [](const QString &raw) { return Invoices::restoreDate(raw); };
    w.note.lines = {{label + QStringLiteral(" has been deleted.")},
                    {QStringLiteral("Restore Available"), {}, true, true},
                    {QStringLiteral("You can restore this data within 30 days."),
                     QStringLiteral("You can restore this data within 30 days. Restore before: %date."), false, true},
                    {QStringLiteral("After this period, it will be permanently deleted."), {}, false, true},
                    {QStringLiteral("Restoration can be performed via the \"Deleted Data\" section in Customer Support."), {},
                     false, true}};
    return w;
}

ListPageSetup invoicePage(const ScreenContext &context, const Links &links)
{
    ListPageSetup p;
    p.screenName = QStringLiteral("ViewInvoiceScreen");
    p.title = QStringLiteral("View Invoices");
    p.icon = MaterialIcon(0xef6e); // receipt
    p.business = context.kind;
    p.failures = InvoiceCalls::texts(InvoiceCalls::listConnection);
    p.call.shape = InvoiceCalls::list;
    p.call.input = [links](const ListQuery &q) { return listInput(links, q); };
    p.call.answerKey = QStringLiteral("invoices");
    p.call.read = readList;

    PeriodFilterSetup period;
    period.presets = {{QStringLiteral("today"), QStringLiteral("Today"), Period::Span::Day},
                      {QStringLiteral("week"), QStringLiteral("This Week"), Period::Span::Week},
                      {QStringLiteral("month"), QStringLiteral("Month"), Period::Span::Month},
                      {QStringLiteral("year"), QStringLiteral("Year"), Period::Span::Year}};
    period.firstPreset = QStringLiteral("month");
    period.captions = PeriodFilterSetup::Captions::Above;
    period.monthStretch = 3;
    period.yearStretch = 2;
    period.apply.clear(); // a chip, a month or a year loads at once
    p.period = period;

    p.search.where = ListSearchSetup::Where::BackEnd;
    p.search.hint = QStringLiteral("Search customer or invoice number");
    p.search.pauseMs = 500;
    p.search.emptiedAsksAtOnce = true;

    p.listName = QStringLiteral("invoiceCards");
    p.states.empty = QStringLiteral("No invoices for this period\nTry a different filter or create a new invoice.");
    p.states.noMatch = p.states.empty;
    p.states.emptyIcon = 0xef6e;
    p.states.emptyName = QStringLiteral("emptyTitle");

    ListPageSetup::Removal removal;
    removal.wordsFor = deletionWords;
    removal.shape = InvoiceCalls::remove;
    removal.input = [](const ListQuery &, const QJsonObject &entry) { return CallInput{{QStringLiteral("id"), entryId(entry)}}; };
    removal.failures = InvoiceCalls::texts(InvoiceCalls::deleteConnection);
    // Only an invoice with an id, and nothing else running for it.
    removal.allows = [links](const QJsonObject &entry) {
        const qint64 id = entryId(entry);
        return id != 0 && links->page && !links->page->isBusy(id);
    };
    p.removal = removal;
    p.onAction = [](ListPage *page, const QString &key, const QJsonObject &entry) {
        auto *screen = static_cast<ViewInvoiceScreen *>(page);
        const qint64 id = entryId(entry);
        if (key == QLatin1String("view"))
            screen->openDetails(id);
        else if (key == QLatin1String("download"))
            screen->downloadById(id);
        else if (key == QLatin1String("share"))
            screen->shareById(id);
    };
    return p;
}

} // namespace

ViewInvoiceScreen::ViewInvoiceScreen(const ScreenContext &context, QWidget *parent)
    : ViewInvoiceScreen(context, std::make_shared<InvoicePageLinks>(), parent)
{
}

ViewInvoiceScreen::ViewInvoiceScreen(const ScreenContext &context, std::shared_ptr<InvoicePageLinks> links, QWidget *parent)
    : ListPage(invoicePage(context, links), parent)
{
    links->pickers = periodFilter();
    links->page = this;
    // The login page says enough when the session ends.
    calls().setSessionLostHandler([](const Failure &, const QJsonObject &) {});
    model()->setCard([this](const QJsonObject &entry) { return cardOf(entry); });
    view()->setPlaceholderShape(4, 3, true);

    m_range = new QLabel;
    m_range->setObjectName(QStringLiteral("range"));
    Theme::setText(m_range, Tokens::Type::small, Tokens::mutedText);
    m_range->hide();
    periodFilter()->addRow(m_range);

    auto *summary = new SectionCard;
    summary->setObjectName(QStringLiteral("invoiceSummary"));
    auto *figuresBox = new InvoiceSummaryFigures;
    figuresBox->setObjectName(QStringLiteral("summaryFigures"));
    m_summaryFigures = figuresBox;
    const QList<std::pair<QString, QColor>> figures{
        {"Invoices", T::ink}, {"Billed", T::indigoDeep}, {"Collected", T::collected}, {"Pending", T::partial}};
    for (int i = 0; i < figures.size(); ++i) {
        auto *value = new QLabel;
        value->setObjectName(QStringLiteral("summary") + figures[i].first);
        value->setAlignment(Qt::AlignCenter);
        Theme::setText(value, Tokens::Type::bodyLarge, figures[i].second);
        auto *label = new QLabel(figures[i].first);
        label->setAlignment(Qt::AlignCenter);
        Theme::setText(label, Tokens::Type::caption, Tokens::mutedText);
        figuresBox->add(value, label);
        m_summaryValues << value;
    }
    summary->body()->addWidget(figuresBox);
    m_summary = summary;
    m_summary->hide();
    addAboveList(m_summary);

    m_refresh = new QToolButton;
    m_refresh->setObjectName(QStringLiteral("refresh"));
    m_refresh->setToolTip(QStringLiteral("Refresh"));
    m_refresh->setIcon(Icons::icon(Icons::refresh, Qt::white, 22));
    m_refresh->setAutoRaise(true);
    frame()->header()->addTrailing(m_refresh);
    addLoadBusy(m_refresh);
    connect(m_refresh, &QToolButton::clicked, this, [this] { reloadInPlace(); });

    // Pulling the cards (or the empty view) down loads again where it is.
    m_pull = new PullToRefresh(states(), T::indigoDeep);
    m_pull->attach(list()->viewport(), list());
    m_pull->attach(states()->widget(1));
    connect(m_pull, &PullToRefresh::refreshRequested, this, [this] { reloadInPlace(); });
    connect(loader(), &ListLoader::loaded, m_pull, [this] { m_pull->setRefreshing(false); });
    connect(loader(), &ListLoader::failed, m_pull, [this] { m_pull->setRefreshing(false); });

    connect(view(), &ListView::opened, this, [this](const QJsonObject &entry) { openDetails(entryId(entry)); });
    connect(this, &ListPage::loaded, this, [this] {
        takeRange();
        showSummary();
    });
    connect(this, &ListPage::deleted, this, &ViewInvoiceScreen::showSummary);
}

QListView *ViewInvoiceScreen::list() const
{
    return view()->cards();
}

void ViewInvoiceScreen::setPeriod(const QString &filter)
{
    if (auto *chip = periodFilter()->findChild<QPushButton *>(periodFilter()->setup().presetNamePrefix + filter))
        chip->click();
}

QString ViewInvoiceScreen::filter() const
{
    return periodFilter()->presetKey();
}

QStringList ViewInvoiceScreen::years() const
{
    QStringList out;
    const QComboBox *box = periodFilter()->yearBox();
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

QString ViewInvoiceScreen::rangeText() const
{
    return m_range->isHidden() ? QString() : m_range->text();
}

QStringList ViewInvoiceScreen::summaryShown() const
{
    QStringList out;
    for (const QLabel *l : m_summaryValues)
        out << l->text();
    return out;
}

ListCards::Card ViewInvoiceScreen::cardOf(const QJsonObject &entry) const
{
    const Invoices::Status status = Invoices::statusOf(entryText(entry, "payment_status"));
    const ExactDecimal balance = entryAmount(entry, "balance_due");
    ListCards::Card card;
    card.title = entryText(entry, "customer_name");
    card.amount = Invoices::inr(entryAmount(entry, "total_amount"));
    card.amountColor = T::ink;
    card.chip = Invoices::statusWord(status);
    card.chipColor = InvoiceWidgets::statusColor(status, true);
    card.edge = card.chipColor;
    // A date or mode the invoice does not hold leaves its label out.
    QStringList dated;
    for (const auto &[label, value] : {std::pair{QStringLiteral("Date: "), Invoices::displayDate(entryText(entry, "invoice_date"))},
                                       std::pair{QStringLiteral("Mode: "), entryText(entry, "payment_mode").trimmed()}})
        if (!value.trimmed().isEmpty())
            dated << label + value;
    card.lines = {entryText(entry, "invoice_number"), dated.join(QStringLiteral("  ·  ")),
                  QStringLiteral("Paid: ") + Invoices::inr(entryAmount(entry, "amount_paid"))};
    card.lines.removeAll(QString());
    card.note = QStringLiteral("Balance: ") + Invoices::inr(notBelowZero(balance));
    card.noteColor = balance > ExactDecimal::fromUnits(1, 3) ? T::partial : T::ink;
    const bool busy = m_busy.contains(entryId(entry));
    for (const InvoiceAction &a : kCardActions) {
        const bool remove = QLatin1String(a.key) == QLatin1String("delete");
        card.buttons.append({QString::fromLatin1(a.key), QString::fromLatin1(a.label), a.icon, remove ? T::bin : T::indigoDeep, busy});
    }
    return card;
}

void ViewInvoiceScreen::setBusy(qint64 id, bool busy)
{
    if (busy)
        m_busy.insert(id);
    else
        m_busy.remove(id);
    model()->refreshCards();
}

void ViewInvoiceScreen::takeRange()
{
    // An answer without a range keeps the one shown.
    const QJsonValue range = answer().value(QStringLiteral("range"));
    if (range.isObject()) {
        m_rangeFrom = Invoices::str(range.toObject().value(QStringLiteral("from")));
        m_rangeTo = Invoices::str(range.toObject().value(QStringLiteral("to")));
    }
    QString line;
    if (!m_rangeFrom.isEmpty()) {
        line = QStringLiteral("Showing ") + Invoices::displayDate(m_rangeFrom);
        if (m_rangeFrom != m_rangeTo)
            line += QStringLiteral(" – ") + Invoices::displayDate(m_rangeTo);
    }
    m_range->setText(line);
    m_range->setVisible(!line.isEmpty());
}

void ViewInvoiceScreen::showSummary()
{
    const QList<QJsonObject> listed = invoices();
    const Invoices::Summary s = Invoices::summaryOf(listed);
    const QStringList values{QString::number(s.count), Invoices::inr(s.billed), Invoices::inr(s.collected),
                             Invoices::inr(s.pending)};
    for (int i = 0; i < m_summaryValues.size(); ++i)
        m_summaryValues[i]->setText(values[i]);
    static_cast<InvoiceSummaryFigures *>(m_summaryFigures)->refit();
    m_summary->setVisible(!listed.isEmpty());
}

void ViewInvoiceScreen::act(int row, Action action)
{
    const QList<QJsonObject> listed = invoices();
    if (row < 0 || row >= listed.size())
        return;
    const QJsonObject entry = listed[row];
    const qint64 id = entryId(entry);
    switch (action) {
    case Action::View: openDetails(id); break;
    case Action::Download: downloadById(id); break;
    case Action::Share: shareById(id); break;
    case Action::Delete: confirmDelete(entry); break;
    }
}

QCoro::Task<std::optional<InvoiceData>> ViewInvoiceScreen::fetchInvoice(qint64 id)
{
    CallOptions options;
    options.texts = InvoiceCalls::texts(InvoiceCalls::detailsConnection);
    const Call<InvoiceData> call{InvoiceCalls::details, InvoiceCalls::invoiceReader()};
    const CallInput input{{QStringLiteral("id"), id}};
    const CallOutcome<InvoiceData> outcome = co_await calls().run(call, input, options);
    if (outcome.dropped || !outcome)
        co_return std::nullopt;
    co_return *outcome.value;
}

QCoro::Task<> ViewInvoiceScreen::openDetails(qint64 id)
{
    if (id == 0 || m_busy.contains(id))
        co_return;
    setBusy(id, true);
    const auto watch = calls().watch();
    const std::optional<InvoiceData> invoice = co_await fetchInvoice(id);
    if (!watch)
        co_return;
    setBusy(id, false);
    if (invoice)
        showDetails(*invoice);
}

void ViewInvoiceScreen::showDetails(const InvoiceData &d)
{
    using InvoiceWidgets::summaryRow;
    if (m_details)
        m_details->finish();
    m_detailsRunning.clear();
    ListDetailsSetup setup;
    setup.title = d.invoiceNumber;
    setup.name = QStringLiteral("invoiceDetailsPopup");
    setup.badge = {MaterialIcon(0xef6e), T::indigoDeep};
    setup.closeName = QStringLiteral("closeDetails");
    QPointer<ViewInvoiceScreen> self(this);
    const auto run = [self, d](const QString &action) {
        return [self, d, action](const QJsonObject &) {
            if (self)
                self->detailsAction(d, action);
        };
    };
    setup.actions = {{QStringLiteral("Download"), QStringLiteral("detailsDownload"), run(QStringLiteral("download")), true},
                     {QStringLiteral("Share"), QStringLiteral("detailsShare"), run(QStringLiteral("share")), true}};
    m_details = ListDetails::open(this, setup, {}, [&d](Popup *popup) {
        QVBoxLayout *body = popup->body();
        auto *head = new QHBoxLayout;
        auto *business = new QLabel(d.instituteName);
        Theme::setText(business, Tokens::Type::caption, Tokens::mutedText);
        head->addWidget(business, 1);
        head->addWidget(InvoiceWidgets::statusPill(Invoices::statusOf(d.paymentStatus), true));
        body->addLayout(head);
        body->addWidget(InvoiceWidgets::divider());
        const auto row = [body](const QString &label, const QString &value, bool bold = false, const QColor &c = {}) {
            body->addWidget(summaryRow(label, value, bold, c));
        };
        // A field the invoice does not hold shows no label of its own.
        const auto held = [&row](const QString &label, const QString &value, bool bold = false) {
            if (!value.trimmed().isEmpty())
                row(label, value, bold);
        };
        held(QStringLiteral("Bill to"), d.customerName, true);
        held(QStringLiteral("Phone"), d.customerPhone);
        held(QStringLiteral("Email"), d.customerEmail);
        held(QStringLiteral("Address"), d.customerAddress);
        held(QStringLiteral("Invoice date"), Invoices::displayDate(d.invoiceDate));
        held(QStringLiteral("Due date"), Invoices::displayDate(d.dueDate));
        held(QStringLiteral("Payment mode"), d.paymentMode);
        body->addWidget(InvoiceWidgets::caption(QStringLiteral("ITEMS")));
        for (const InvoiceItem &item : d.items)
            row(item.description + QStringLiteral("\n") + Invoices::qty(item.quantity) + QStringLiteral(" × ")
                    + Invoices::inr(item.unitPrice),
                Invoices::inr(item.amount));
        body->addWidget(InvoiceWidgets::divider());
        row(QStringLiteral("Subtotal"), Invoices::inr(d.subtotal));
        if (d.discountAmount > ExactDecimal())
            row(QStringLiteral("Discount"), QStringLiteral("- ") + Invoices::inr(d.discountAmount));
        if (d.taxPercent > ExactDecimal())
            row(Invoices::gstLabel(d.taxPercent), Invoices::inr(d.taxAmount));
        row(QStringLiteral("Total"), Invoices::inr(d.totalAmount), true, T::indigoDeep);
        row(QStringLiteral("Paid"), Invoices::inr(d.amountPaid), false, T::collected);
        row(QStringLiteral("Balance due"), Invoices::inr(notBelowZero(d.balance())), true,
            InvoiceWidgets::statusColor(Invoices::statusOf(d.paymentStatus), true));
        if (!d.notes.isEmpty())
            row(QStringLiteral("Notes"), d.notes);
    });
}

QCoro::Task<> ViewInvoiceScreen::detailsAction(InvoiceData invoice, QString action)
{
    // One of the two at a time; the dialog stays open.
    if (!m_details || !m_detailsRunning.isEmpty())
        co_return;
    const QPointer<Popup> details = m_details;
    m_detailsRunning = action;
    showDetailsRunning();
    const auto watch = calls().watch();
    co_await fileAction(invoice, action, true);
    if (!watch || m_details != details)
        co_return;
    m_detailsRunning.clear();
    showDetailsRunning();
}

void ViewInvoiceScreen::showDetailsRunning()
{
    if (!m_details)
        return;
    for (const auto &[name, action, text] : {std::tuple{"detailsDownload", "download", "Download"},
                                             std::tuple{"detailsShare", "share", "Share"}}) {
        if (auto *b = m_details->findChild<QPushButton *>(QLatin1String(name))) {
            b->setEnabled(m_detailsRunning.isEmpty());
            b->setText(m_detailsRunning == QLatin1String(action) ? QStringLiteral("...") : QString::fromLatin1(text));
        }
    }
}

QCoro::Task<> ViewInvoiceScreen::fileAction(InvoiceData invoice, QString action, bool manageBusy)
{
    const qint64 id = invoice.id;
    if (manageBusy) {
        if (m_busy.contains(id))
            co_return;
        setBusy(id, true);
    }
    const auto watch = calls().watch();
    // Each co_await a statement of its own (g++ 12 frees a conditional's result early).
    InvoiceFiles::Outcome out;
    if (action == QLatin1String("download"))
        out = co_await InvoiceFiles::download(this, invoice);
    else
        out = co_await InvoiceFiles::share(invoice);
    if (!watch)
        co_return;
    if (!out.message.isEmpty())
        say(out.failed, out.message);
    if (manageBusy)
        setBusy(id, false);
}

QCoro::Task<> ViewInvoiceScreen::downloadById(qint64 id)
{
    return fileById(id, QStringLiteral("download"));
}

QCoro::Task<> ViewInvoiceScreen::shareById(qint64 id)
{
    return fileById(id, QStringLiteral("share"));
}

QCoro::Task<> ViewInvoiceScreen::fileById(qint64 id, QString action)
{
    // The PDF is made from the invoice fetched now, never from the list's entry.
    if (id == 0 || m_busy.contains(id))
        co_return;
    setBusy(id, true);
    const auto watch = calls().watch();
    if (const std::optional<InvoiceData> invoice = co_await fetchInvoice(id); watch && invoice)
        co_await fileAction(*invoice, action, false);
    if (watch)
        setBusy(id, false);
}

#include "moc_view_invoice_screen.cpp"
