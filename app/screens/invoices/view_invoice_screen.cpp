/*
 * Shows the invoices of a period or search as cards under a summary, to be viewed, downloaded,
 * shared or deleted. invoicePage() describes the page to ListPage; the constructor then adds the
 * range line, summary, reload bar and refresh controls and ties them to the page's signals.
 * InvoicePageLinks joins the two, as the setup's callbacks are made before the page exists.
 * Viewing and filing go by id: m_busy marks it, fetchInvoice() gets the invoice afresh, then the
 * popup or fileAction() uses it. After a co_await, the watch taken before it is tested before
 * members are touched.
 */
#include "view_invoice_screen.h"

#include "invoice_calls.h"
#include "invoice_files.h"
#include "invoice_widgets.h"
#include "ui/popup/popup.h"
#include "ui/forms/form_page.h"
#include "ui/glass/glass_button.h"
#include "ui/glass/glass_labels.h"
#include "ui/lists/list_view.h"
#include "ui/pull_to_refresh.h"
#include "ui/spinner.h"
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
#include <QPainter>
#include <QTimer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace T = Tokens::Invoices;

namespace {

QString entryText(const QJsonObject &o, const char *key) { return Invoices::str(o.value(QLatin1String(key))); }
ExactDecimal entryAmount(const QJsonObject &o, const char *key) { return ExactDecimal::jsonOr0(o.value(QLatin1String(key))); }
qint64 entryId(const QJsonObject &o) { return Invoices::idOf(o.value(QStringLiteral("id"))); }
// An invoice paid beyond its total has a negative balance; the cards and the details show it as 0.
ExactDecimal notBelowZero(const ExactDecimal &amount) { return amount.isNegative() ? ExactDecimal() : amount; }

struct InvoiceAction
{
    // The word the code goes by: cardOf() hands it to the button, and onAction in invoicePage()
    // compares it.
    const char *key;
    const char *label;
    MaterialIcon icon;
};
// The details' two buttons and their gradients.
struct DetailsButton
{
    const char *text;
    // The button's object name, by which showDetailsRunning() finds it again in the popup.
    const char *name;
    // Handed to detailsAction() and on to fileAction(), which compares it with "download".
    const char *action;
    MaterialIcon icon;
    QColor from, to;
    QList<QColor> colors() const { return {from, to}; }
};
const DetailsButton kDetailsButtons[] = {{"Download", "detailsDownload", "download", MaterialIcon(0xf090), T::indigoDeep, T::violet},
                                         {"Share", "detailsShare", "share", Icons::share, T::sky, T::indigoDeep}};
constexpr int kDetailsBarRoom = 14; // between the values and the scroll bar

// An item: its description bold above quantity × unit price in small grey,
// its amount bold at the right.
QWidget *itemLine(const InvoiceItem &item)
{
    auto *line = new QWidget;
    line->setObjectName(QStringLiteral("itemLine"));
    auto *h = new QHBoxLayout(line);
    h->setContentsMargins(0, 4, 0, 4);
    auto *left = new QVBoxLayout;
    left->setSpacing(2);
    auto *what = new QLabel(item.description);
    what->setObjectName(QStringLiteral("itemDescription"));
    what->setWordWrap(true);
    Theme::setText(what, Tokens::TextStyle{Tokens::Type::bodySmall.px, QFont::Bold}, T::ink);
    auto *how = new QLabel(Invoices::qty(item.quantity) + QStringLiteral(" × ") + Invoices::inr(item.unitPrice));
    how->setObjectName(QStringLiteral("itemQuantity"));
    Theme::setText(how, Tokens::Type::caption, Tokens::mutedText);
    left->addWidget(what);
    left->addWidget(how);
    auto *amount = new QLabel(Invoices::inr(item.amount));
    amount->setObjectName(QStringLiteral("itemAmount"));
    amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Theme::setText(amount, Tokens::TextStyle{Tokens::Type::bodySmall.px, QFont::Bold}, T::ink);
    // The words take the spare width, so a long description wraps while the amount stays whole on
    // its one line.
    h->addLayout(left, 1);
    h->addWidget(amount);
    line->setAccessibleName(item.description + QStringLiteral(": ") + amount->text());
    return line;
}

// The order here is the order of the buttons on a card. "view", "download" and "share" each need
// their branch in onAction; "delete" has none there, its words, call and condition being in the
// removal setup.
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
        // 0 is neither of the counts place() can choose, so it does not return early and puts
        // every cell down again.
        m_columns = 0;
        place();
        updateGeometry();
    }
    int columns() const { return m_columns; }
    // Two columns are the narrowest arrangement and four the one asked for: with cells 100 wide
    // the minimum is 212 and the hint 436. Were the minimum that of four columns, a layout would
    // not make the widget narrow enough to change to two.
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
    // The widest text of any value or label. The columns in use share the width evenly, so the
    // widest one decides for all.
    int cellWidth() const
    {
        int w = 0;
        for (const auto &[value, label] : m_cells)
            w = qMax(w, qMax(value->sizeHint().width(), label->sizeHint().width()));
        return w;
    }
    void place()
    {
        // With cells 100 wide, 436 pixels give four columns and 435 give two.
        const int columns = width() >= 4 * cellWidth() + 3 * kGap ? 4 : 2;
        if (columns == m_columns)
            return;
        m_columns = columns;
        for (int i = 0; i < m_cells.size(); ++i) {
            const auto &[value, label] = m_cells[i];
            m_grid->removeWidget(value);
            m_grid->removeWidget(label);
            // A cell takes two grid rows, the value above its label. The last of four cells (i =
            // 3) goes to rows 2 and 3 of column 1 when there are two columns, and to rows 0 and 1
            // of column 3 when there are four.
            m_grid->addWidget(value, (i / columns) * 2, i % columns);
            m_grid->addWidget(label, (i / columns) * 2 + 1, i % columns);
        }
        // All four columns are set each time: after a change from four to two, the last two would
        // otherwise keep their stretch and take up width while empty.
        for (int c = 0; c < 4; ++c)
            m_grid->setColumnStretch(c, c < columns ? 1 : 0);
        updateGeometry();
    }
    QGridLayout *m_grid;
    QList<std::pair<QLabel *, QLabel *>> m_cells;
    // The columns the cells stand in now; 0 before the first placing, or when refit() asks for a
    // new one.
    int m_columns = 0;
};

// A thin bar with no value: a stretch of indigo sliding along a pale track
// while a load runs over what is listed.
class SlidingBar : public QWidget
{
public:
    SlidingBar()
    {
        setFixedHeight(3);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The phase goes round from 89 to 0, so the stretch starts again at the left for as long
        // as the timer runs. The timer has a tick only between setRunning(true) and
        // setRunning(false), so a hidden bar costs no repaints.
        m_tick.callOnTimeout(this, [this] { m_phase = (m_phase + 1) % kSteps; update(); });
        hide();
    }
    // On show and sliding, or hidden and still.
    void setRunning(bool running)
    {
        setVisible(running);
        if (running)
            m_tick.start(16);
        else
            m_tick.stop();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        QColor track = T::indigoDeep;
        track.setAlphaF(0.15);
        p.fillRect(rect(), track);
        // A third of the width, entering at the left and leaving at the right.
        const qreal run = width() * 4.0 / 3.0;
        // At a width of 300 the run is 400: phase 0 puts the stretch at -100, just out of sight,
        // phase 45 at 100, and phase 89 at about 296, almost gone at the right.
        const qreal left = run * m_phase / kSteps - width() / 3.0;
        p.fillRect(QRectF(left, 0, width() / 3.0, height()), T::indigoDeep);
    }

private:
    // At 16 ms a step, one pass takes about 1.4 seconds.
    static constexpr int kSteps = 90;
    int m_phase = 0;
    QTimer m_tick;
};

} // namespace

// What the page's setup asks of the page, known once it is built: the
// pickers, and which invoices have an action running.
struct InvoicePageLinks
{
    // Both pointers are empty until the page's constructor fills them, and again once their object
    // is gone, so whoever uses them tests them first.
    QPointer<PeriodFilter> pickers;
    QPointer<ViewInvoiceScreen> page;
};

namespace {

using Links = std::shared_ptr<InvoicePageLinks>;

// The month and year the pickers show, sent with every period (a year, a
// day and a week included).
CallInput listInput(const Links &links, const ListQuery &q)
{
    // Without pickers, before the page is built or after they are gone, the query's own month and
    // year are sent. A box with nothing chosen gives 0.
    const PeriodFilter *filter = links->pickers.data();
    const int month = filter ? filter->monthBox()->currentData().toInt() : q.period.month;
    const int year = filter ? filter->yearBox()->currentData().toInt() : q.period.year;
    return {{QStringLiteral("filter"), q.period.preset},
            {QStringLiteral("month"), month},
            {QStringLiteral("year"), year},
            {QStringLiteral("search"), q.search}};
}

// An answer whose `invoices` is not a list lists none.
std::optional<ListChunk> readList(const QJsonObject &answer, const QHash<QString, RecordList> &lists, const ListQuery &query,
                                  QString *problem)
{
    QJsonObject usable = answer;
    // Only this key is taken out, and from a copy; the rest of the answer goes to the reader as it
    // came.
    if (!usable.value(QStringLiteral("invoices")).isArray())
        usable.remove(QStringLiteral("invoices"));
    return ListAnswers::read(usable, lists, QStringLiteral("invoices"), {}, query, problem);
}

// The words of a delete, for one invoice: its label ("this invoice" without
// a number) and its customer in brackets when there is one.
SoftDeleteWords deletionWords(const QJsonObject &entry)
{
    SoftDeleteWords w;
    w.look = SoftDeleteWords::Look::Card;
    w.confirmTitle = QStringLiteral("Delete invoice?");
    // The customer is named in the line itself, so the kit adds no name of its own.
    w.confirmLines = {QStringLiteral("{invoice_number} for {customer_name} will be removed from your list.")};
    w.confirmNote = QStringLiteral("You can restore this data within 30 days. After that, it will be permanently deleted. "
                                   "Restore via Customer Support → Deleted Data.");
    w.confirmBadge = {MaterialIcon(0xe872), T::bin};
    w.confirmLeadStrong = false;
    w.confirmCentred = true;
    w.confirmNoteColor = T::partial;
    w.confirmNoteBoxed = true;
    w.confirmGradient = {T::rose, T::orange};
    w.confirmIcon = MaterialIcon(0xe872);
    w.confirmName = QStringLiteral("confirmDeletePopup");
    w.confirmButtonName = QStringLiteral("confirmDeleteButton");
    w.waitTitle = QStringLiteral("Deleting invoice...");
    w.waitName = QStringLiteral("deletingInvoice");
    w.waitRing = T::indigo;
    w.sideRoom = 20;
    w.doneTitle = QStringLiteral("Invoice Deleted");
    w.doneName = QStringLiteral("invoiceDeletedPopup");
    w.doneButtonName = QStringLiteral("restoreOk");
    w.doneBadge = {Icons::check, T::collected};
    w.doneGradient = {T::indigoDeep, T::violet};
    w.doneButtonWide = true;
    w.doneCentred = true;
    QString label = entryText(entry, "invoice_number");
    if (label.isEmpty())
        label = QStringLiteral("this invoice");
    const QString customer = entryText(entry, "customer_name");
    if (!customer.isEmpty())
        label += QStringLiteral(" (") + customer + QLatin1Char(')');
    w.note.dateKeys = {QStringLiteral("restore_before")};
    w.note.dateText = [](const QString &raw) { return Invoices::restoreDate(raw); };
    // One amber notice: its heading after the info mark, the three lines under it.
    const QString head = QStringLiteral("Restore Available\n");
    const QString rest = QStringLiteral("\nAfter this period, it will be permanently deleted."
                                        "\nRestoration can be performed via the \"Deleted Data\" section in Customer Support.");
    RestoreNote::Line notice;
    // Two wordings of one notice from the same head and rest; withDate adds the sentence holding
    // %date. Change the shared words in `head` and `rest` so the two stay alike.
    notice.text = head + QStringLiteral("You can restore this data within 30 days.") + rest;
    notice.withDate = head + QStringLiteral("You can restore this data within 30 days. Restore before: %date.") + rest;
    notice.boxed = true;
    notice.color = T::partial;
    notice.tinted = true;
    notice.mark = char16_t(Icons::info.code());
    w.note.lines = {{label + QStringLiteral(" has been deleted.")}, notice};
    return w;
}

// Only fills in a description and touches no widget. Callbacks that need the pickers or the page
// hold their own copy of `links`, so the shared struct lives at least as long as they do.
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
    p.columnWidth = 900;
    // The summary heads the cards and scrolls away with them; a load with
    // invoices listed keeps them, a thin bar running above the summary.
    p.headScrollsWithList = true;
    p.periodLoadsInPlace = true;
    p.searchLoadsInPlace = true;
    // A failed load of any period or search keeps the invoices listed; the
    // error card only stands in for an empty list.
    p.failedLoadKeepsRows = true;
    p.failedLoadKeepsFilter = true;
    p.states.empty = QStringLiteral("No invoices for this period\nTry a different filter or create a new invoice.");
    p.states.noMatch = p.states.empty;
    p.states.emptyIcon = 0xef6e;
    p.states.emptyName = QStringLiteral("emptyTitle");
    // The empty, no-match and failed views are white cards; none offers to clear the search.
    p.states.emptyOnWhite = true;
    p.states.errorOnWhite = true;
    p.states.clearSearch.clear();

    ListPageSetup::Removal removal;
    removal.wordsFor = deletionWords;
    removal.shape = InvoiceCalls::remove;
    removal.input = [](const ListQuery &, const QJsonObject &entry) { return CallInput{{QStringLiteral("id"), entryId(entry)}}; };
    removal.failures = InvoiceCalls::texts(InvoiceCalls::deleteConnection);
    // Only an invoice with an id, and nothing else running for it.
    removal.allows = [links](const QJsonObject &entry) {
        const qint64 id = entryId(entry);
        // Once the page is gone links->page is empty and the answer is no. The busy test keeps a
        // delete from starting while the same invoice is being fetched or made into a file.
        return id != 0 && links->page && !links->page->isBusy(id);
    };
    p.removal = removal;
    p.onAction = [](ListPage *page, const QString &key, const QJsonObject &entry) {
        // The cast holds because this setup is handed to ListPage in one place, the constructor of
        // ViewInvoiceScreen.
        auto *screen = static_cast<ViewInvoiceScreen *>(page);
        const qint64 id = entryId(entry);
        // The tasks returned here are let go: a QCoro task starts at once and runs on without its
        // handle. Each of the three turns back by itself on an id of 0 or a busy one.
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

// The links are made here, ahead of the base class, so that the setup and the constructor's body
// share one object.
ViewInvoiceScreen::ViewInvoiceScreen(const ScreenContext &context, QWidget *parent)
    : ViewInvoiceScreen(context, std::make_shared<InvoicePageLinks>(), parent)
{
}

ViewInvoiceScreen::ViewInvoiceScreen(const ScreenContext &context, std::shared_ptr<InvoicePageLinks> links, QWidget *parent)
    : ListPage(invoicePage(context, links), parent)
{
    // The base class is already built when this runs, and the setup's callbacks have found empty
    // links until now; so the links are filled before anything else is done.
    links->pickers = periodFilter();
    links->page = this;
    // The login page says enough when the session ends.
    calls().setSessionLostHandler([](const Failure &, const QJsonObject &) {});
    model()->setCard([this](const QJsonObject &entry) { return cardOf(entry); });
    // The first load (nothing listed yet): a centred ring alone.
    auto *waiting = new QWidget;
    waiting->setObjectName(QStringLiteral("invoicesLoading"));
    auto *centre = new QVBoxLayout(waiting);
    centre->addStretch(1);
    auto *ring = new Spinner(40, waiting);
    ring->setColors(T::indigoDeep, Qt::transparent, 4);
    centre->addWidget(ring, 0, Qt::AlignHCenter);
    centre->addStretch(1);
    view()->setPlaceholder(waiting);

    if (QLineEdit *field = searchField()) {
        QAction *mark = field->addAction(Icons::search.toIcon(T::indigoDeep, 20), QLineEdit::LeadingPosition);
        mark->setObjectName(QStringLiteral("searchMark"));
    }

    m_range = new QLabel;
    m_range->setObjectName(QStringLiteral("range"));
    Theme::setText(m_range, Tokens::Type::small, Tokens::mutedText);
    // Out of sight until takeRange() has a line to show.
    m_range->hide();
    periodFilter()->addRow(m_range);

    auto *summary = new SectionCard;
    summary->setObjectName(QStringLiteral("invoiceSummary"));
    auto *figuresBox = new InvoiceSummaryFigures;
    figuresBox->setObjectName(QStringLiteral("summaryFigures"));
    m_summaryFigures = figuresBox;
    // The order must be that of the values in showSummary(), which fills these labels by index.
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
    m_reloading = new SlidingBar;
    m_reloading->setObjectName(QStringLiteral("reloadBar"));
    // Added ahead of the summary's row, for the bar's place is above the summary.
    addAboveList(m_reloading);
    // In line with the cards under it, which stand 8 in from the list's sides.
    auto *summaryRow = new QWidget;
    auto *inset = new QVBoxLayout(summaryRow);
    inset->setContentsMargins(8, 0, 8, 0);
    inset->addWidget(m_summary);
    addAboveList(summaryRow);

    m_retry = InvoiceWidgets::gradientButton(QStringLiteral("Retry"), Icons::refresh, {T::indigoDeep, T::violet});
    m_retry->setObjectName(QStringLiteral("retryInvoices"));
    m_retry->setOnPressed([this] { load(); });
    // The states' own retry button gives way to this one, so the failed view has the look of the
    // other invoice buttons.
    states()->replaceRetry(m_retry);

    m_refresh = new QToolButton;
    m_refresh->setObjectName(QStringLiteral("refresh"));
    m_refresh->setToolTip(QStringLiteral("Refresh"));
    m_refresh->setIcon(Icons::icon(Icons::refresh, Qt::white, 22));
    m_refresh->setAutoRaise(true);
    frame()->header()->addTrailing(m_refresh);
    addLoadBusy(m_refresh);
    connect(m_refresh, &QToolButton::clicked, this, [this] { reloadInPlace(); });

    // Pulling the list (summary and cards, or the empty view) down loads again where it is.
    m_pull = new PullToRefresh(states(), T::indigoDeep);
    m_pull->attachInside(listScroll()->viewport(), listScroll());
    m_pull->attachInside(list()->viewport(), listScroll());
    m_pull->attach(states()->widget(1));
    connect(m_pull, &PullToRefresh::refreshRequested, this, [this] { reloadInPlace(); });
    // Both outcomes must end the pull; with only one connected, the other would leave it
    // refreshing. These run for loads begun in another way too.
    connect(loader(), &ListLoader::loaded, m_pull, [this] { m_pull->setRefreshing(false); });
    connect(loader(), &ListLoader::failed, m_pull, [this] { m_pull->setRefreshing(false); });

    // Opening a card does the same as its View button, through the same checks.
    connect(view(), &ListView::opened, this, [this](const QJsonObject &entry) { openDetails(entryId(entry)); });
    // takeRange() reads the answer that has just come, and the summary is then worked out from the
    // rows now listed.
    connect(this, &ListPage::loaded, this, [this] {
        takeRange();
        showSummary();
        showReloading();
    });
    connect(this, &ListPage::loadStarted, this, &ViewInvoiceScreen::showReloading);
    // The range line is left as it stands: rows kept after a failure still belong to the range
    // shown with them.
    connect(this, &ListPage::loadFailed, this, [this] {
        showSummary();
        showReloading();
    });
    // The sums come from the listed rows, so they are worked out again once one has gone; no new
    // load is needed for them.
    connect(this, &ListPage::deleted, this, &ViewInvoiceScreen::showSummary);
}

// Goes by the page's state and not by the signal that called it, so one function serves the start,
// the end and the failure of a load. With nothing listed the bar stays hidden, as the
// placeholder's ring stands for that load.
void ViewInvoiceScreen::showReloading()
{
    static_cast<SlidingBar *>(m_reloading)->setRunning(isLoading() && !invoices().isEmpty());
}

QListView *ViewInvoiceScreen::list() const
{
    return view()->cards();
}

// Clicks the chip itself, so the change takes the same path as a user's tap. A key without a chip
// finds no button and changes nothing.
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
    // isHidden() tells whether the label itself was hidden; isVisible() would also be false while
    // the window is not yet on show.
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
    // Kept with its sign here: the ink is chosen from the true balance, while the cell shows one
    // held at 0 or above.
    const ExactDecimal balance = entryAmount(entry, "balance_due");
    ListCards::Card card;
    card.titleLabel = entryText(entry, "invoice_number");
    card.titleLabelColor = T::indigoDeep;
    card.title = entryText(entry, "customer_name");
    card.chip = Invoices::statusWord(status);
    card.chipColor = InvoiceWidgets::statusColor(status, true);
    card.chipBeside = true;
    // Each figure its label above it; a date or mode the invoice does not
    // hold leaves its cell out rather than a bare label.
    const QColor balanceInk = balance > ExactDecimal::fromUnits(1, 3) ? T::partial : T::ink;
    // One row for each figure, in the order they stand on the card; the loop below drops those
    // without a value.
    const struct
    {
        const char *label;
        QString value;
        QColor ink;
    } cells[] = {{"Date", Invoices::displayDate(entryText(entry, "invoice_date")), T::ink},
                 {"Total", Invoices::inr(entryAmount(entry, "total_amount")), T::ink},
                 {"Paid", Invoices::inr(entryAmount(entry, "amount_paid")), T::collected},
                 {"Balance", Invoices::inr(notBelowZero(balance)), balanceInk},
                 {"Mode", entryText(entry, "payment_mode").trimmed(), T::ink}};
    for (const auto &cell : cells)
        if (!cell.value.trimmed().isEmpty()) {
            card.fields.append({QString::fromLatin1(cell.label), cell.value});
            // The colours go by position, the nth to the nth field, so a cell left out must skip
            // both lists. Without a date, for instance, Total becomes the first in both.
            card.fieldLook.colors.append(cell.ink);
        }
    card.fieldLook.labelColor = Tokens::mutedText;
    card.fieldLook.bold = true;
    card.fieldLook.flow = 130;
    // One mark for all four buttons, since a second action on the same invoice has to wait for the
    // first. It is read only when the card is built, which is why setBusy() refreshes the cards.
    const bool busy = m_busy.contains(entryId(entry));
    for (const InvoiceAction &a : kCardActions) {
        const bool remove = QLatin1String(a.key) == QLatin1String("delete");
        card.buttons.append({QString::fromLatin1(a.key), QString::fromLatin1(a.label), a.icon, remove ? T::bin : T::indigoDeep, busy});
    }
    card.buttonsAtEnd = true;
    return card;
}

// The marks do not nest: setting an id twice is one mark, and the first clearing frees it. So
// whoever marks an id first tests that it is free, and is the one to clear it.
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
    // Both ends are taken together, so the line never joins the start of one answer with the end
    // of another.
    if (range.isObject()) {
        m_rangeFrom = Invoices::str(range.toObject().value(QStringLiteral("from")));
        m_rangeTo = Invoices::str(range.toObject().value(QStringLiteral("to")));
    }
    QString line;
    if (!m_rangeFrom.isEmpty()) {
        line = QStringLiteral("Showing ") + Invoices::displayDate(m_rangeFrom);
        // A range of a single day, as "Today" can give, names its date once.
        if (m_rangeFrom != m_rangeTo)
            line += QStringLiteral(" – ") + Invoices::displayDate(m_rangeTo);
    }
    m_range->setText(line);
    // With no range received so far the line is empty, and the label is hidden instead of keeping
    // a blank row.
    m_range->setVisible(!line.isEmpty());
}

void ViewInvoiceScreen::showSummary()
{
    const RecordList &listed = invoices();
    // The figures are summed from the rows on show, not read from the answer, so they always agree
    // with the cards below them.
    const Invoices::Summary s = Invoices::summaryOf(listed);
    const QStringList values{QString::number(s.count), Invoices::inr(s.billed), Invoices::inr(s.collected),
                             Invoices::inr(s.pending)};
    for (int i = 0; i < m_summaryValues.size(); ++i)
        m_summaryValues[i]->setText(values[i]);
    // The new amounts may be wider or narrower than the old, so the choice between four and two
    // columns is made again before the summary is shown.
    static_cast<InvoiceSummaryFigures *>(m_summaryFigures)->refit();
    m_summary->setVisible(!listed.isEmpty());
}

// The row counts in the list as it stands now; one outside it is passed over, as happens when the
// list is empty.
void ViewInvoiceScreen::act(int row, Action action)
{
    const RecordList &listed = invoices();
    if (row < 0 || row >= listed.size())
        return;
    // A copy, for `listed` refers to the page's own list, which can change while the action goes
    // on.
    const QJsonObject entry = listed.at(row);
    const qint64 id = entryId(entry);
    switch (action) {
    case Action::View: openDetails(id); break;
    case Action::Download: downloadById(id); break;
    case Action::Share: shareById(id); break;
    case Action::Delete: confirmDelete(entry); break;
    }
}

// Fetches one invoice without marking it busy; the callers set and clear the mark around it. After
// the wait it uses only its own locals, and leaves it to the caller to test whether the page is
// still there.
QCoro::Task<std::optional<InvoiceData>> ViewInvoiceScreen::fetchInvoice(qint64 id)
{
    CallOptions options;
    options.texts = InvoiceCalls::texts(InvoiceCalls::detailsConnection);
    const Call<InvoiceData> call{InvoiceCalls::details, InvoiceCalls::invoiceReader()};
    const CallInput input{{QStringLiteral("id"), id}};
    const CallOutcome<InvoiceData> outcome = co_await calls().run(call, input, options);
    // A dropped call and a failed one look the same to the caller: no invoice, so nothing is
    // opened or made.
    if (outcome.dropped || !outcome)
        co_return std::nullopt;
    co_return *outcome.value;
}

QCoro::Task<> ViewInvoiceScreen::openDetails(qint64 id)
{
    // A second tap while the first is still fetching ends here, so an invoice is not opened twice.
    if (id == 0 || m_busy.contains(id))
        co_return;
    setBusy(id, true);
    const auto watch = calls().watch();
    const std::optional<InvoiceData> invoice = co_await fetchInvoice(id);
    // When the watch no longer holds, no member may be touched, not even to take the busy mark
    // off.
    if (!watch)
        co_return;
    // Cleared whether or not an invoice came, or its card would stay busy. It must come before the
    // popup opens, because fileAction(), called from the popup's buttons, turns back at a busy id.
    setBusy(id, false);
    if (invoice)
        showDetails(*invoice);
}

void ViewInvoiceScreen::showDetails(const InvoiceData &d)
{
    using InvoiceWidgets::summaryRow;
    // One details popup at a time: an earlier one is closed before the new one is built.
    if (m_details)
        m_details->finish();
    // The new popup starts with both buttons free, even if an action begun in the old one still
    // runs; detailsAction() notices the change of popup and leaves this state alone.
    m_detailsRunning.clear();
    // Kept because showDetailsRunning() sets the buttons' handlers anew after each action and
    // needs the invoice for them.
    m_detailsInvoice = d;
    auto *popup = new Popup(this, QString());
    popup->setObjectName(QStringLiteral("invoiceDetailsPopup"));
    popup->setLimits(640, 0);
    popup->setTallest(720, 24);
    QVBoxLayout *body = popup->body();

    // The business over the number, the status and the cross at the right;
    // it stays put, as do the buttons, while the rows scroll between them.
    auto *top = new QWidget;
    top->setObjectName(QStringLiteral("detailsHead"));
    auto *head = new QHBoxLayout(top);
    head->setContentsMargins(0, 0, 0, 0);
    auto *names = new QVBoxLayout;
    names->setSpacing(2);
    auto *business = new QLabel(d.instituteName);
    business->setObjectName(QStringLiteral("detailsBusiness"));
    business->setWordWrap(true);
    Theme::setText(business, Tokens::Type::caption, Tokens::mutedText);
    business->setVisible(!d.instituteName.isEmpty());
    auto *number = new QLabel(d.invoiceNumber);
    number->setObjectName(QStringLiteral("detailsNumber"));
    number->setWordWrap(true);
    Theme::setText(number, Tokens::TextStyle{Tokens::Type::title.px, QFont::Black}, T::indigoDeep);
    names->addWidget(business);
    names->addWidget(number);
    head->addLayout(names, 1);
    head->addWidget(InvoiceWidgets::statusPill(Invoices::statusOf(d.paymentStatus), true), 0, Qt::AlignVCenter);
    auto *close = new QToolButton;
    close->setObjectName(QStringLiteral("closeDetails"));
    close->setToolTip(QStringLiteral("Close"));
    close->setIcon(Icons::close.toIcon(T::ink, 22));
    close->setAutoRaise(true);
    connect(close, &QToolButton::clicked, popup, [popup] { popup->finish(); });
    head->addWidget(close, 0, Qt::AlignVCenter);
    popup->pin(top, Qt::TopEdge);
    popup->pin(InvoiceWidgets::divider(), Qt::TopEdge);

    // The rows keep clear of the scroll bar at their right.
    auto *rows = new QWidget;
    rows->setObjectName(QStringLiteral("detailsRows"));
    auto *v = new QVBoxLayout(rows);
    v->setContentsMargins(0, 0, kDetailsBarRoom, 0);
    v->setSpacing(6);
    const auto row = [v](const QString &label, const QString &value, bool bold = false, const QColor &c = {}) {
        v->addWidget(summaryRow(label, value, bold, c, InvoiceWidgets::RowLook::Details));
    };
    // row() always adds its line, held() only with something to show. So "Bill to", the invoice
    // date and the payment mode stand even when empty, while a missing phone or due date leaves no
    // trace.
    const auto held = [&row](const QString &label, const QString &value) {
        if (!value.trimmed().isEmpty())
            row(label, value);
    };
    row(QStringLiteral("Bill to"), d.customerName, true);
    held(QStringLiteral("Phone"), d.customerPhone);
    held(QStringLiteral("Email"), d.customerEmail);
    held(QStringLiteral("Address"), d.customerAddress);
    row(QStringLiteral("Invoice date"), Invoices::displayDate(d.invoiceDate));
    held(QStringLiteral("Due date"), Invoices::displayDate(d.dueDate));
    row(QStringLiteral("Payment mode"), d.paymentMode);
    v->addWidget(InvoiceWidgets::caption(QStringLiteral("ITEMS")));
    for (const InvoiceItem &item : d.items)
        v->addWidget(itemLine(item));
    v->addWidget(InvoiceWidgets::divider());
    row(QStringLiteral("Subtotal"), Invoices::inr(d.subtotal));
    // Subtotal is followed directly by Total when neither a discount nor a tax rate is above 0.
    // The tax row goes by the rate, not by the amount.
    if (d.discountAmount > ExactDecimal())
        row(QStringLiteral("Discount"), QStringLiteral("- ") + Invoices::inr(d.discountAmount));
    if (d.taxPercent > ExactDecimal())
        row(Invoices::gstLabel(d.taxPercent), Invoices::inr(d.taxAmount));
    row(QStringLiteral("Total"), Invoices::inr(d.totalAmount), true, T::indigoDeep);
    row(QStringLiteral("Paid"), Invoices::inr(d.amountPaid), false, T::collected);
    // The amount is held at 0 or above, but its colour comes from the payment status, the same as
    // the pill at the top.
    row(QStringLiteral("Balance due"), Invoices::inr(notBelowZero(d.balance())), true,
        InvoiceWidgets::statusColor(Invoices::statusOf(d.paymentStatus), true));
    if (!d.notes.isEmpty()) {
        v->addSpacing(6);
        row(QStringLiteral("Notes"), d.notes);
    }
    body->addWidget(rows);

    // Download and Share, centred; one at a time, the running one a ring.
    auto *buttons = new QWidget;
    buttons->setObjectName(QStringLiteral("detailsButtons"));
    auto *b = new QHBoxLayout(buttons);
    b->setContentsMargins(0, 6, 0, 0);
    b->setSpacing(12);
    b->addStretch(1);
    for (const DetailsButton &shape : kDetailsButtons) {
        // Made without a handler; showDetailsRunning() gives it one.
        GlassButton *button = InvoiceWidgets::gradientButton(QString::fromLatin1(shape.text), shape.icon, shape.colors());
        button->setObjectName(QString::fromLatin1(shape.name));
        b->addWidget(button);
    }
    b->addStretch(1);
    popup->pin(buttons, Qt::BottomEdge);
    // Must be set before the next call, which looks for the buttons inside m_details and returns
    // when it is empty. The buttons, too, have to be pinned to the popup by then to be found.
    m_details = popup;
    showDetailsRunning(); // both take taps
    popup->present();
}

// Both arguments are taken by value: the first showDetailsRunning() below replaces the very
// handler that holds the originals, while this coroutine still needs them after its wait.
QCoro::Task<> ViewInvoiceScreen::detailsAction(InvoiceData invoice, QString action)
{
    // One of the two at a time; the dialog stays open.
    if (!m_details || !m_detailsRunning.isEmpty())
        co_return;
    // Remembers the popup the action began in, to be compared after the wait.
    const QPointer<Popup> details = m_details;
    m_detailsRunning = action;
    showDetailsRunning();
    const auto watch = calls().watch();
    // `true` lets fileAction() set the busy mark, as nothing has marked the id on this path. If a
    // card's action already runs for the invoice, it returns at once and the buttons come free
    // again.
    co_await fileAction(invoice, action, true);
    // Another popup opened meanwhile has its own running state, which must not be cleared from
    // here. If the old one was closed and deleted, both pointers are empty and equal, and
    // showDetailsRunning() then returns at once.
    if (!watch || m_details != details)
        co_return;
    m_detailsRunning.clear();
    showDetailsRunning();
}

void ViewInvoiceScreen::showDetailsRunning()
{
    if (!m_details)
        return;
    // While one runs both take no taps: the running one turns its ring, the other is drawn faint.
    QPointer<ViewInvoiceScreen> self(this);
    for (const DetailsButton &shape : kDetailsButtons) {
        auto *button = m_details->findChild<GlassButton *>(QLatin1String(shape.name));
        if (!button)
            continue;
        const QString action = QString::fromLatin1(shape.action);
        // Set for both buttons each time, so the ring also goes off when nothing runs any more.
        button->setLoading(m_detailsRunning == action);
        if (m_detailsRunning.isEmpty()) {
            // Each handler carries its own copy of the invoice, so a tap uses the one this popup
            // shows. `self` is tested since the handler lives in the button and not in the screen.
            const InvoiceData d = m_detailsInvoice;
            button->setOnPressed([self, d, action] {
                if (self)
                    self->detailsAction(d, action);
            });
        } else {
            button->setOnPressed({});
        }
    }
}

// `manageBusy` says who owns the busy mark. From the details it is true: the id is tested, marked
// and cleared here. fileById() passes false, having marked the id before its fetch; with true,
// this function would meet that mark and return without making a file.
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
    // Every action other than "download" is taken as a share.
    if (action == QLatin1String("download"))
        out = co_await InvoiceFiles::download(this, invoice);
    else
        out = co_await InvoiceFiles::share(invoice);
    if (!watch)
        co_return;
    // An outcome without a message is passed over in silence; the mark is cleared all the same.
    if (!out.message.isEmpty())
        say(out.failed, out.message);
    if (manageBusy)
        setBusy(id, false);
}

QCoro::Task<> ViewInvoiceScreen::downloadById(qint64 id)
{
    // Not a coroutine itself: it hands on the task of fileById(), where the id is tested and
    // marked. Sharing does the same with its own word.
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
    // One mark spans both the fetch and the making of the file, so the card's buttons do not come
    // free between the two.
    setBusy(id, true);
    const auto watch = calls().watch();
    // The watch is tested before the invoice is used, and the invoice goes on by value, so
    // fileAction() has its own copy through its waits.
    if (const std::optional<InvoiceData> invoice = co_await fetchInvoice(id); watch && invoice)
        co_await fileAction(*invoice, action, false);
    // Tested again, as the page may have gone during fileAction(). A failed fetch comes here as
    // well, so the mark does not stay on the card.
    if (watch)
        setBusy(id, false);
}

#include "moc_view_invoice_screen.cpp"
