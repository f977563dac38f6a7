#include "view_invoice_screen.h"

#include "invoice_calls.h"
#include "invoice_files.h"
#include "invoice_widgets.h"
#include "core/clock.h"
#include "ui/card_delegate.h"
#include "ui/glass/glass_background.h"
#include "ui/glass/glass_builders.h"
#include "ui/glass/glass_button.h"
#include "ui/glass/glass_labels.h"
#include "ui/glass/glass_style.h"
#include "ui/pull_to_refresh.h"
#include "ui/records/record_session.h"
#include "ui/theme.h"
#include "ui/tokens.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QScrollArea>
#include <QToolButton>

using namespace InvoiceWidgets;
namespace T = Tokens::Invoices;

namespace {

constexpr int kRecordRole = Qt::UserRole + 1;
constexpr int kBusyRole = Qt::UserRole + 2;
constexpr qreal kAction = 34;

const QList<QPair<QString, QString>> kPeriods{
    {"today", "Today"}, {"week", "This Week"}, {"month", "Month"}, {"year", "Year"}};

QString text(const QJsonObject &o, const char *key) { return Invoices::str(o.value(QLatin1String(key))); }
ExactDecimal amount(const QJsonObject &o, const char *key) { return ExactDecimal::jsonOr0(o.value(QLatin1String(key))); }

// The painted invoice card: number, customer and status; date, total, paid,
// balance and mode; the four actions (or a ring while one runs).
class InvoiceCardDelegate : public CardDelegate
{
public:
    explicit InvoiceCardDelegate(QObject *parent) : CardDelegate(look(), parent) {}

    static Look look()
    {
        Look l;
        l.margins = QMarginsF(2, 6, 2, 6);
        l.radius = 20;
        l.fill = Tokens::alpha(Tokens::white, 235);
        l.fillEnd = Tokens::alpha(Tokens::white, 200);
        l.border = Tokens::alpha(Tokens::white, 230);
        l.hoverTint = Tokens::alpha(T::indigo, 10);
        l.pressedTint = Tokens::alpha(T::indigo, 20);
        l.shadowColor = Tokens::alpha(T::ink, 8);
        l.cell = QSize(0, 176);
        l.followsView = true;
        l.minWidth = 320;
        return l;
    }

    // The action buttons' places, right to left from the card's corner.
    static QRectF actionRect(const QRectF &card, int i)
    {
        const qreal right = card.right() - 14 - (3 - i) * (kAction + 6);
        return QRectF(right - kAction, card.bottom() - 12 - kAction, kAction, kAction);
    }

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QJsonObject o = index.data(kRecordRole).toJsonObject();
        const QRectF card = cardRect(option.rect);
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        paintCard(p, card, option);
        const QRectF in = card.adjusted(16, 14, -16, -12);
        const QFont base = option.font;
        const Invoices::Status status = Invoices::statusOf(text(o, "payment_status"));
        const QColor sc = statusColor(status, true);
        // Head.
        const QString word = Invoices::statusWord(status);
        const QFont pillFont = sized(base, 11, QFont::Bold);
        const qreal pw = QFontMetricsF(pillFont).horizontalAdvance(word) + 34;
        const QRectF pill(in.right() - pw, in.top(), pw, 24);
        Chip chip;
        chip.fill = Tokens::alpha(sc, 31);
        chip.border = Tokens::alpha(sc, 140);
        chip.textColor = sc;
        chip.font = pillFont;
        chip.textLeft = 12;
        chip.textRight = 4;
        chip.radius = 12;
        paintChip(p, pill, word, chip);
        paintLine(p, QRectF(in.left(), in.top(), in.width() - pw - 8, 18), text(o, "invoice_number"),
                  sized(base, 12, QFont::Bold), T::indigoDeep);
        paintLine(p, QRectF(in.left(), in.top() + 20, in.width() - pw - 8, 24), text(o, "customer_name"),
                  sized(base, 17, QFont::Bold), T::ink);
        // Figures.
        const ExactDecimal balance = amount(o, "balance_due");
        const bool owing = balance > ExactDecimal::fromUnits(1, 3);
        const QList<std::tuple<QString, QString, QColor>> cells{
            {"Date", Invoices::displayDate(text(o, "invoice_date")), T::ink},
            {"Total", Invoices::inr(amount(o, "total_amount")), T::ink},
            {"Paid", Invoices::inr(amount(o, "amount_paid")), T::collected},
            {"Balance", Invoices::inr(balance.isNegative() ? ExactDecimal() : balance), owing ? T::partial : T::ink},
            {"Mode", text(o, "payment_mode"), T::ink}};
        const qreal cw = in.width() / cells.size();
        for (int i = 0; i < cells.size(); ++i) {
            const QRectF cell(in.left() + i * cw, in.top() + 54, cw - 6, 40);
            paintLine(p, cell.adjusted(0, 0, 0, -22), std::get<0>(cells[i]), sized(base, 11), Tokens::mutedText);
            paintLine(p, cell.adjusted(0, 18, 0, 0), std::get<1>(cells[i]), sized(base, 13, QFont::DemiBold),
                      std::get<2>(cells[i]));
        }
        p->fillRect(QRectF(in.left(), card.bottom() - 12 - kAction - 8, in.width(), 1), Tokens::alpha(T::indigo, 30));
        // Actions.
        if (index.data(kBusyRole).toBool()) {
            GlassSpinner::paintFrame(*p, actionRect(card, 3).adjusted(7, 7, -7, -7), 2.2, T::indigoDeep,
                                     int(Clock::nowMs() / 80));
        } else {
            const MaterialIcon icons[] = {MaterialIcon(0xe8f4), MaterialIcon(0xe2c4), Icons::share, MaterialIcon(0xe872)};
            for (int i = 0; i < 4; ++i) {
                const QRectF r = actionRect(card, i);
                p->setPen(Qt::NoPen);
                p->setBrush(Tokens::alpha(i == 3 ? T::bin : T::indigoDeep, 20));
                p->drawEllipse(r);
                const QIcon icon = icons[i].toIcon(i == 3 ? T::bin : T::indigoDeep, 18);
                icon.paint(p, r.adjusted(8, 8, -8, -8).toRect());
            }
        }
        p->restore();
    }
};

const QStringList kTips{"View", "Download PDF", "Share", "Delete"};

} // namespace

ViewInvoiceScreen::ViewInvoiceScreen(const ScreenContext &context, QWidget *parent)
    : QWidget(parent), m_context(context), m_calls(this)
{
    setObjectName(QStringLiteral("ViewInvoiceScreen"));
    m_calls.setSessionLostHandler([](const Failure &, const QJsonObject &) {}); // the login page says enough
    const QDate today = Clock::now().date();
    m_month = QStringLiteral("%1").arg(today.month(), 2, 10, QLatin1Char('0'));
    m_year = QString::number(today.year());
    for (int y = today.year(); y >= today.year() - 5; --y)
        m_years << QString::number(y);
    m_debounce = new Timing::Timer(this);
    m_debounce->setSingleShot(true);
    m_debounce->setInterval(500);
    connect(m_debounce, &Timing::Timer::timeout, this, [this] { load(); });

    m_refresh = new QToolButton;
    m_refresh->setObjectName(QStringLiteral("refresh"));
    m_refresh->setToolTip(QStringLiteral("Refresh"));
    m_refresh->setIcon(Icons::refresh.toIcon(T::indigoDeep, 22));
    m_refresh->setAutoRaise(true);
    connect(m_refresh, &QToolButton::clicked, this, [this] { load(); });

    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(12);
    column->addWidget(buildFilters());

    m_body = new QStackedWidget;
    auto *spinnerPage = new QWidget;
    auto *sv = new QVBoxLayout(spinnerPage);
    sv->addWidget(new GlassSpinner(36, 3, T::indigo), 0, Qt::AlignCenter);
    auto *errorBox = new QWidget;
    auto *ev = new QVBoxLayout(errorBox);
    auto *errorIcon = new QLabel;
    errorIcon->setPixmap(Icons::errorOutline.toIcon(Tokens::error, 40).pixmap(40, 40));
    m_errorText = new QLabel;
    m_errorText->setObjectName(QStringLiteral("listError"));
    m_errorText->setWordWrap(true);
    m_errorText->setAlignment(Qt::AlignCenter);
    GlassButton *retry = gradientButton(QStringLiteral("Retry"), Icons::refresh, {T::indigoDeep, T::violet});
    retry->setObjectName(QStringLiteral("retry"));
    retry->setOnPressed([this] { load(); });
    ev->addWidget(errorIcon, 0, Qt::AlignHCenter);
    ev->addWidget(m_errorText);
    ev->addWidget(retry, 0, Qt::AlignHCenter);
    auto *errorPage = new QWidget;
    auto *ep = new QVBoxLayout(errorPage);
    ep->addWidget(plainCard(errorBox));
    ep->addStretch(1);

    auto *listPage = new QWidget;
    auto *lv = new QVBoxLayout(listPage);
    lv->setContentsMargins(0, 0, 0, 0);
    m_progress = new QWidget;
    m_progress->setObjectName(QStringLiteral("reloading"));
    m_progress->setFixedHeight(3);
    Theme::setRoleColors(m_progress, T::indigo);
    lv->addWidget(m_progress);
    auto *summaryBox = new QWidget;
    auto *sg = new QGridLayout(summaryBox);
    const QList<std::pair<QString, QColor>> figures{
        {"Invoices", T::ink}, {"Billed", T::indigoDeep}, {"Collected", T::collected}, {"Pending", T::partial}};
    for (int i = 0; i < figures.size(); ++i) {
        auto *value = new QLabel;
        value->setObjectName(QStringLiteral("summary") + figures[i].first);
        value->setAlignment(Qt::AlignCenter);
        Theme::setText(value, Tokens::Type::bodyLarge, figures[i].second);
        auto *label = caption(figures[i].first);
        label->setAlignment(Qt::AlignCenter);
        sg->addWidget(value, 0, i);
        sg->addWidget(label, 1, i);
        m_summaryValues << value;
    }
    m_summary = plainCard(summaryBox, 14);
    lv->addWidget(m_summary);
    m_listOrEmpty = new QStackedWidget;
    m_list = new QListView;
    m_list->setObjectName(QStringLiteral("invoiceCards"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setMouseTracking(true);
    m_list->setUniformItemSizes(true);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Theme::setStyleRole(m_list, QStringLiteral("clearList"));
    m_model = new QStandardItemModel(this);
    m_list->setModel(m_model);
    auto *delegate = new InvoiceCardDelegate(m_list);
    m_list->setItemDelegate(delegate);
    m_list->viewport()->installEventFilter(this);
    auto *emptyBox = new QWidget;
    auto *emv = new QVBoxLayout(emptyBox);
    auto *emptyIcon = new QLabel;
    emptyIcon->setPixmap(MaterialIcon(0xef6e).toIcon(T::indigo, 44).pixmap(44, 44));
    auto *emptyTitle = new QLabel(QStringLiteral("No invoices for this period"));
    emptyTitle->setObjectName(QStringLiteral("emptyTitle"));
    Theme::setText(emptyTitle, Tokens::Type::bodyLarge, T::ink);
    emv->addWidget(emptyIcon, 0, Qt::AlignHCenter);
    emv->addWidget(emptyTitle, 0, Qt::AlignHCenter);
    emv->addWidget(caption(QStringLiteral("Try a different filter or create a new invoice.")), 0, Qt::AlignHCenter);
    auto *emptyPage = new QWidget;
    auto *emp = new QVBoxLayout(emptyPage);
    emp->setContentsMargins(0, 0, 0, 0);
    emp->addWidget(plainCard(emptyBox));
    emp->addStretch(1);
    m_listOrEmpty->addWidget(m_list);
    m_listOrEmpty->addWidget(emptyPage);
    lv->addWidget(m_listOrEmpty, 1);

    // Pulling the list (or the empty card) down loads it again.
    m_pull = new PullToRefresh(listPage, T::indigoDeep);
    m_pull->attach(m_list->viewport(), m_list);
    m_pull->attach(emptyPage);
    connect(m_pull, &PullToRefresh::refreshRequested, this, [this] { load(); });
    connect(this, &ViewInvoiceScreen::loaded, m_pull, [this] { m_pull->setRefreshing(false); });
    m_body->addWidget(spinnerPage);
    m_body->addWidget(errorPage);
    m_body->addWidget(listPage);
    column->addWidget(m_body, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new GlassScaffold(glassAppBar(this, QStringLiteral("View Invoices"), {m_refresh}),
                                        centred(page, true), backgroundSpots()));
    showBody();
    load();
}

ViewInvoiceScreen::~ViewInvoiceScreen() = default;

QWidget *ViewInvoiceScreen::buildFilters()
{
    auto *box = new QWidget;
    auto *v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(10);
    auto *chips = new QHBoxLayout;
    m_chips = new QButtonGroup(this);
    m_chips->setExclusive(true);
    for (const auto &[key, label] : kPeriods) {
        auto *chip = new QPushButton(label);
        chip->setObjectName(QStringLiteral("period_") + key);
        chip->setCheckable(true);
        chip->setChecked(key == m_filter);
        Theme::setStyleRole(chip, QStringLiteral("invoiceChip"));
        m_chips->addButton(chip);
        chips->addWidget(chip);
        connect(chip, &QPushButton::clicked, this, [this, key = key] { setPeriod(key); });
    }
    chips->addStretch(1);
    v->addLayout(chips);
    m_monthRow = new QWidget;
    auto *mr = new QHBoxLayout(m_monthRow);
    mr->setContentsMargins(0, 0, 0, 0);
    m_monthBox = new QComboBox;
    m_monthBox->setObjectName(QStringLiteral("month"));
    for (int m = 1; m <= 12; ++m)
        m_monthBox->addItem(QLocale(QLocale::English).standaloneMonthName(m), QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
    m_monthBox->setCurrentIndex(m_monthBox->findData(m_month));
    m_yearBox = new QComboBox;
    m_yearBox->setObjectName(QStringLiteral("year"));
    for (const QString &y : m_years)
        m_yearBox->addItem(y, y);
    for (QComboBox *c : {m_monthBox, m_yearBox})
        Theme::setStyleRole(c, QStringLiteral("glassMonth"));
    auto *grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    auto *monthCaption = caption(QStringLiteral("Month"));
    grid->addWidget(monthCaption, 0, 0);
    grid->addWidget(caption(QStringLiteral("Year")), 0, 1);
    grid->addWidget(m_monthBox, 1, 0);
    grid->addWidget(m_yearBox, 1, 1);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    mr->addLayout(grid);
    m_monthParts = {monthCaption, m_monthBox};
    v->addWidget(m_monthRow);
    connect(m_monthBox, &QComboBox::activated, this, [this] { setMonth(m_monthBox->currentData().toString()); });
    connect(m_yearBox, &QComboBox::activated, this, [this] { setYear(m_yearBox->currentData().toString()); });
    m_search = new QLineEdit;
    m_search->setObjectName(QStringLiteral("search"));
    m_search->setClearButtonEnabled(true);
    GlassInputDecoration d;
    d.label = QStringLiteral("Search customer or invoice number");
    d.icon = Icons::search;
    d.isDense = true;
    glassInputDecoration(m_search, QMargins(12, 10, 12, 10), d);
    v->addWidget(m_search);
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &s) {
        if (s.isEmpty())
            searchNow(); // the clear button, or everything deleted
        else
            m_debounce->start();
    });
    connect(m_search, &QLineEdit::returnPressed, this, &ViewInvoiceScreen::searchNow);
    m_range = new QLabel;
    m_range->setObjectName(QStringLiteral("range"));
    Theme::setText(m_range, Tokens::Type::small, Tokens::mutedText);
    v->addWidget(m_range);
    return plainCard(box, 16);
}

void ViewInvoiceScreen::searchNow()
{
    m_debounce->stop();
    load();
}

void ViewInvoiceScreen::setPeriod(const QString &filter)
{
    for (QAbstractButton *b : m_chips->buttons())
        b->setChecked(b->objectName() == QStringLiteral("period_") + filter);
    if (filter == m_filter)
        return;
    m_filter = filter;
    showBody();
    load();
}

void ViewInvoiceScreen::setMonth(const QString &month)
{
    if (month == m_month)
        return;
    m_month = month;
    m_monthBox->setCurrentIndex(m_monthBox->findData(month));
    load();
}

void ViewInvoiceScreen::setYear(const QString &year)
{
    if (year == m_year)
        return;
    m_year = year;
    m_yearBox->setCurrentIndex(m_yearBox->findData(year));
    load();
}

QString ViewInvoiceScreen::rangeLine(const QString &from, const QString &to)
{
    if (from.isEmpty())
        return {};
    if (from == to)
        return QStringLiteral("Showing ") + Invoices::displayDate(from);
    return QStringLiteral("Showing ") + Invoices::displayDate(from) + QStringLiteral(" – ") + Invoices::displayDate(to);
}

QString ViewInvoiceScreen::rangeText() const { return m_range->text(); }

QStringList ViewInvoiceScreen::summaryShown() const
{
    QStringList out;
    for (const QLabel *l : m_summaryValues)
        out << l->text();
    return out;
}

QCoro::Task<> ViewInvoiceScreen::load()
{
    m_loading = true;
    m_error.clear();
    showBody();
    CallOptions options;
    options.slot = QStringLiteral("list"); // only the newest load's answer counts
    options.showErrors = false;
    options.texts = InvoiceCalls::texts(InvoiceCalls::listConnection);
    CallInput input{{QStringLiteral("filter"), m_filter},
                    {QStringLiteral("month"), m_month.toInt()},
                    {QStringLiteral("year"), m_year.toInt()},
                    {QStringLiteral("search"), m_search->text().trimmed()}};
    const CallOutcome<QJsonObject> outcome = co_await m_calls.run(InvoiceCalls::list, input, options);
    if (outcome.dropped)
        co_return;
    m_loading = false;
    if (outcome) {
        m_invoices.clear();
        const QJsonValue list = outcome.value->value(QStringLiteral("invoices"));
        if (list.isArray())
            for (const QJsonValue &v : list.toArray())
                if (v.isObject())
                    m_invoices.append(v.toObject());
        const QJsonValue range = outcome.value->value(QStringLiteral("range"));
        if (range.isObject()) {
            m_rangeFrom = Invoices::str(range.toObject().value(QStringLiteral("from")));
            m_rangeTo = Invoices::str(range.toObject().value(QStringLiteral("to")));
        }
        showList();
    } else {
        m_error = outcome.failure.message;
    }
    showBody();
    emit loaded();
}

void ViewInvoiceScreen::showBody()
{
    m_monthRow->setVisible(m_filter == QLatin1String("month") || m_filter == QLatin1String("year"));
    for (QWidget *w : m_monthParts)
        w->setVisible(m_filter == QLatin1String("month"));
    m_refresh->setEnabled(!m_loading);
    m_range->setText(rangeLine(m_rangeFrom, m_rangeTo));
    m_range->setVisible(!m_rangeFrom.isEmpty());
    m_progress->setVisible(m_loading);
    m_errorText->setText(m_error);
    if (m_loading && m_invoices.isEmpty())
        m_body->setCurrentIndex(0);
    else if (!m_error.isEmpty() && m_invoices.isEmpty())
        m_body->setCurrentIndex(1);
    else
        m_body->setCurrentIndex(2);
    m_summary->setVisible(!m_invoices.isEmpty());
    m_listOrEmpty->setCurrentIndex(m_invoices.isEmpty() ? 1 : 0);
}

void ViewInvoiceScreen::showList()
{
    const Invoices::Summary s = Invoices::summaryOf(m_invoices);
    const QStringList values{QString::number(s.count), Invoices::inr(s.billed), Invoices::inr(s.collected),
                             Invoices::inr(s.pending)};
    for (int i = 0; i < m_summaryValues.size(); ++i)
        m_summaryValues[i]->setText(values[i]);
    m_model->clear();
    for (const QJsonObject &o : m_invoices) {
        auto *item = new QStandardItem;
        item->setData(o, kRecordRole);
        item->setData(m_busy.contains(Invoices::idOf(o.value(QStringLiteral("id")))), kBusyRole);
        item->setData(text(o, "invoice_number") + QLatin1Char(' ') + text(o, "customer_name"), Qt::AccessibleTextRole);
        item->setEditable(false);
        m_model->appendRow(item);
    }
}

bool ViewInvoiceScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto *me = static_cast<QMouseEvent *>(event);
        const QModelIndex index = m_list->indexAt(me->position().toPoint());
        if (!index.isValid() || me->button() != Qt::LeftButton)
            return false;
        const auto *delegate = static_cast<InvoiceCardDelegate *>(m_list->itemDelegate());
        const QRectF card = delegate->cardRect(m_list->visualRect(index));
        Action action = Action::View;
        for (int i = 0; i < 4; ++i)
            if (InvoiceCardDelegate::actionRect(card, i).contains(me->position()))
                action = Action(i);
        act(index.row(), action);
        return true;
    }
    if (watched == m_list->viewport() && event->type() == QEvent::ToolTip) {
        const auto *he = static_cast<QHelpEvent *>(event);
        const QModelIndex index = m_list->indexAt(he->pos());
        if (index.isValid()) {
            const auto *delegate = static_cast<InvoiceCardDelegate *>(m_list->itemDelegate());
            const QRectF card = delegate->cardRect(m_list->visualRect(index));
            for (int i = 0; i < 4; ++i)
                if (InvoiceCardDelegate::actionRect(card, i).contains(he->pos()))
                    m_list->viewport()->setToolTip(kTips[i]);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ViewInvoiceScreen::act(int row, Action action)
{
    if (row < 0 || row >= m_invoices.size())
        return;
    const QJsonObject entry = m_invoices[row];
    const qint64 id = Invoices::idOf(entry.value(QStringLiteral("id")));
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
    const CallOutcome<InvoiceData> outcome = co_await m_calls.run(call, input, options);
    if (outcome.dropped || !outcome)
        co_return std::nullopt;
    co_return *outcome.value;
}

QCoro::Task<> ViewInvoiceScreen::openDetails(qint64 id)
{
    if (id == 0 || m_busy.contains(id))
        co_return;
    m_busy.insert(id);
    showList();
    const auto watch = m_calls.watch();
    const std::optional<InvoiceData> invoice = co_await fetchInvoice(id);
    if (!watch)
        co_return;
    m_busy.remove(id);
    showList();
    if (!invoice)
        co_return;
    const InvoiceData d = *invoice;
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("invoiceDetails"));
    auto *v = new QVBoxLayout(content);
    v->setContentsMargins(0, 0, 0, 0);
    auto *head = new QHBoxLayout;
    auto *names = new QVBoxLayout;
    names->addWidget(caption(d.instituteName));
    auto *number = new QLabel(d.invoiceNumber);
    Theme::setText(number, Tokens::Type::title, T::indigoDeep);
    names->addWidget(number);
    head->addLayout(names, 1);
    head->addWidget(statusPill(Invoices::statusOf(d.paymentStatus), true), 0, Qt::AlignTop);
    auto *close = new QToolButton;
    close->setObjectName(QStringLiteral("closeDetails"));
    close->setIcon(Icons::close.toIcon(Tokens::mutedText, 20));
    close->setAutoRaise(true);
    head->addWidget(close, 0, Qt::AlignTop);
    v->addLayout(head);
    v->addWidget(divider());
    // The rows scroll when a long invoice does not fit.
    auto *rows = new QWidget;
    auto *rv = new QVBoxLayout(rows);
    rv->setContentsMargins(0, 0, 6, 0);
    const auto row = [rv](const QString &label, const QString &value, bool bold = false, const QColor &c = {}) {
        rv->addWidget(summaryRow(label, value, bold, c));
    };
    row(QStringLiteral("Bill to"), d.customerName, true);
    if (!d.customerPhone.isEmpty())
        row(QStringLiteral("Phone"), d.customerPhone);
    if (!d.customerEmail.isEmpty())
        row(QStringLiteral("Email"), d.customerEmail);
    if (!d.customerAddress.isEmpty())
        row(QStringLiteral("Address"), d.customerAddress);
    row(QStringLiteral("Invoice date"), Invoices::displayDate(d.invoiceDate));
    if (!d.dueDate.isEmpty())
        row(QStringLiteral("Due date"), Invoices::displayDate(d.dueDate));
    row(QStringLiteral("Payment mode"), d.paymentMode);
    rv->addWidget(caption(QStringLiteral("ITEMS")));
    for (const InvoiceItem &item : d.items)
        row(item.description + QStringLiteral("\n") + Invoices::qty(item.quantity) + QStringLiteral(" × ")
                + Invoices::inr(item.unitPrice),
            Invoices::inr(item.amount));
    rv->addWidget(divider());
    row(QStringLiteral("Subtotal"), Invoices::inr(d.subtotal));
    if (d.discountAmount > ExactDecimal())
        row(QStringLiteral("Discount"), QStringLiteral("- ") + Invoices::inr(d.discountAmount));
    if (d.taxPercent > ExactDecimal())
        row(Invoices::gstLabel(d.taxPercent), Invoices::inr(d.taxAmount));
    row(QStringLiteral("Total"), Invoices::inr(d.totalAmount), true, T::indigoDeep);
    row(QStringLiteral("Paid"), Invoices::inr(d.amountPaid), false, T::collected);
    const ExactDecimal balance = d.balance();
    row(QStringLiteral("Balance due"), Invoices::inr(balance.isNegative() ? ExactDecimal() : balance), true,
        statusColor(Invoices::statusOf(d.paymentStatus), true));
    if (!d.notes.isEmpty())
        row(QStringLiteral("Notes"), d.notes);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(rows);
    Theme::setStyleRole(scroll, QStringLiteral("clearScroll"));
    scroll->setMinimumHeight(qMin(rows->sizeHint().height() + 4, 460));
    v->addWidget(scroll, 1);
    auto *buttons = new QHBoxLayout;
    GlassButton *download = gradientButton(QStringLiteral("Download"), MaterialIcon(0xe2c4), {T::indigoDeep, T::violet});
    download->setObjectName(QStringLiteral("detailsDownload"));
    GlassButton *share = gradientButton(QStringLiteral("Share"), Icons::share, {T::sky, T::indigoDeep});
    share->setObjectName(QStringLiteral("detailsShare"));
    buttons->addStretch(1);
    buttons->addWidget(download);
    buttons->addWidget(share);
    buttons->addStretch(1);
    v->addLayout(buttons);
    auto *popup = new Popup(this, content, true, 640);
    popup->setObjectName(QStringLiteral("invoiceDetailsPopup"));
    connect(close, &QToolButton::clicked, popup, &ModalOverlay::finish);
    // One of the two actions at a time; the invoice's card shows it too.
    QPointer<GlassButton> dl(download), sh(share);
    auto running = std::make_shared<QString>();
    auto actions = std::make_shared<std::pair<std::function<void()>, std::function<void()>>>();
    const std::weak_ptr<std::pair<std::function<void()>, std::function<void()>>> weakActions = actions;
    const std::function<void()> shown = [dl, sh, running, weakActions] {
        const auto actions = weakActions.lock();
        if (!dl || !sh || !actions)
            return;
        const bool idle = running->isEmpty();
        dl->setLoading(*running == QLatin1String("download"));
        sh->setLoading(*running == QLatin1String("share"));
        dl->setOnPressed(idle ? actions->first : std::function<void()>());
        sh->setOnPressed(idle ? actions->second : std::function<void()>());
    };
    QPointer<ViewInvoiceScreen> self(this);
    const auto start = [self, d, running, shown](const QString &kind) {
        return [self, d, running, shown, kind] {
            // Queued: the button's own tap handler ends before its action changes it.
            QMetaObject::invokeMethod(
                self,
                [self, d, running, shown, kind] {
                    if (self)
                        self->dialogAction(d, kind, running, shown);
                },
                Qt::QueuedConnection);
        };
    };
    // The actions live as long as the dialog.
    connect(popup, &QObject::destroyed, popup, [actions] {});
    actions->first = start(QStringLiteral("download"));
    actions->second = start(QStringLiteral("share"));
    shown();
    popup->present();
}

QCoro::Task<> ViewInvoiceScreen::dialogAction(InvoiceData invoice, QString action, std::shared_ptr<QString> running,
                                              std::function<void()> shown)
{
    if (!running->isEmpty())
        co_return;
    *running = action;
    shown();
    co_await fileAction(invoice, action, true);
    running->clear();
    shown();
}

QCoro::Task<> ViewInvoiceScreen::fileAction(InvoiceData invoice, QString action, bool manageBusy)
{
    const qint64 id = invoice.id;
    if (manageBusy) {
        if (m_busy.contains(id))
            co_return;
        m_busy.insert(id);
        showList();
    }
    const auto watch = m_calls.watch();
    InvoiceFiles::Outcome out;
    if (action == QLatin1String("download"))
        out = co_await InvoiceFiles::download(this, invoice);
    else
        out = co_await InvoiceFiles::share(invoice);
    if (!watch)
        co_return;
    if (out.failed)
        RecordSession::showError(this, out.message);
    else if (!out.message.isEmpty())
        RecordSession::showSuccess(this, out.message);
    if (manageBusy) {
        m_busy.remove(id);
        showList();
    }
}

QCoro::Task<> ViewInvoiceScreen::downloadById(qint64 id)
{
    if (id == 0 || m_busy.contains(id))
        co_return;
    m_busy.insert(id);
    showList();
    const auto watch = m_calls.watch();
    const std::optional<InvoiceData> invoice = co_await fetchInvoice(id);
    if (!watch)
        co_return;
    if (invoice) {
        co_await fileAction(*invoice, QStringLiteral("download"), false);
        if (!watch)
            co_return;
    }
    m_busy.remove(id);
    showList();
}

QCoro::Task<> ViewInvoiceScreen::shareById(qint64 id)
{
    if (id == 0 || m_busy.contains(id))
        co_return;
    m_busy.insert(id);
    showList();
    const auto watch = m_calls.watch();
    const std::optional<InvoiceData> invoice = co_await fetchInvoice(id);
    if (!watch)
        co_return;
    if (invoice) {
        co_await fileAction(*invoice, QStringLiteral("share"), false);
        if (!watch)
            co_return;
    }
    m_busy.remove(id);
    showList();
}

void ViewInvoiceScreen::confirmDelete(const QJsonObject &entry)
{
    const qint64 id = Invoices::idOf(entry.value(QStringLiteral("id")));
    if (id == 0 || m_busy.contains(id))
        return;
    const QString number = text(entry, "invoice_number");
    const QString customer = text(entry, "customer_name");
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("confirmDelete"));
    auto *v = new QVBoxLayout(content);
    v->setSpacing(12);
    GlassIconBadge::Params badge;
    badge.icon = MaterialIcon(0xe872);
    badge.colors = {T::rose, T::bin};
    badge.size = 52;
    badge.circle = true;
    v->addWidget(new GlassIconBadge(badge), 0, Qt::AlignHCenter);
    auto *title = new QLabel(QStringLiteral("Delete invoice?"));
    Theme::setText(title, Tokens::Type::title, T::ink);
    v->addWidget(title, 0, Qt::AlignHCenter);
    auto *line = new QLabel(number + QStringLiteral(" for ") + customer + QStringLiteral(" will be removed from your list."));
    line->setWordWrap(true);
    line->setAlignment(Qt::AlignCenter);
    Theme::setText(line, Tokens::Type::bodySmall, Tokens::mutedText);
    v->addWidget(line);
    auto *notice = new QLabel(QStringLiteral("You can restore this data within 30 days. After that, it will be permanently "
                                             "deleted. Restore via Customer Support → Deleted Data."));
    notice->setWordWrap(true);
    Theme::setStyleRole(notice, QStringLiteral("invoiceNotice"));
    v->addWidget(notice);
    auto *buttons = new QHBoxLayout;
    auto *cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("cancelDelete"));
    Theme::setStyleRole(cancel, QStringLiteral("glassCancel"));
    GlassButton *remove = gradientButton(QStringLiteral("Delete"), MaterialIcon(0xe872), {T::rose, T::orange}, true);
    remove->setObjectName(QStringLiteral("confirmDeleteButton"));
    buttons->addWidget(cancel, 1);
    buttons->addWidget(remove, 1);
    v->addLayout(buttons);
    auto *popup = new Popup(this, content, true);
    popup->setObjectName(QStringLiteral("confirmDeletePopup"));
    connect(cancel, &QPushButton::clicked, popup, &ModalOverlay::finish);
    QPointer<ViewInvoiceScreen> self(this);
    remove->setOnPressed([self, popup, id, number, customer] {
        popup->finish();
        if (self)
            self->deleteInvoice(id, number, customer);
    });
    popup->present();
}

QCoro::Task<> ViewInvoiceScreen::deleteInvoice(qint64 id, QString number, QString customer)
{
    auto *content = new QWidget;
    auto *h = new QHBoxLayout(content);
    h->addWidget(new GlassSpinner(22, 2.5, T::indigo));
    h->addWidget(new QLabel(QStringLiteral("Deleting invoice...")), 1);
    // The loader is closed through its own handle, whatever lies above it by then.
    QPointer<Popup> loader = new Popup(this, content, false, 320);
    loader->setObjectName(QStringLiteral("deletingInvoice"));
    loader->present();
    CallOptions options;
    options.texts = InvoiceCalls::texts(InvoiceCalls::deleteConnection);
    const CallInput input{{QStringLiteral("id"), id}};
    const CallOutcome<QJsonObject> outcome = co_await m_calls.run(InvoiceCalls::remove, input, options);
    if (loader)
        loader->finish();
    if (outcome.dropped || !outcome)
        co_return;
    m_invoices.removeIf([id](const QJsonObject &o) { return Invoices::idOf(o.value(QStringLiteral("id"))) == id; });
    showList();
    showBody();
    const QJsonValue until = outcome.value->value(QStringLiteral("restore_before"));
    showRestoreInfo(customer, number.isEmpty() ? QStringLiteral("this invoice") : number,
                    until.isNull() || until.isUndefined() ? QString() : Invoices::str(until));
}

void ViewInvoiceScreen::showRestoreInfo(const QString &customer, const QString &label, const QString &restoreBefore)
{
    const QString date = Invoices::restoreDate(restoreBefore);
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("invoiceDeleted"));
    auto *v = new QVBoxLayout(content);
    v->setSpacing(12);
    GlassIconBadge::Params badge;
    badge.icon = Icons::check;
    badge.colors = {T::paid, T::collected};
    badge.size = 52;
    badge.circle = true;
    v->addWidget(new GlassIconBadge(badge), 0, Qt::AlignHCenter);
    auto *title = new QLabel(QStringLiteral("Invoice Deleted"));
    Theme::setText(title, Tokens::Type::title, T::ink);
    v->addWidget(title, 0, Qt::AlignHCenter);
    auto *line = new QLabel(label + (customer.isEmpty() ? QString() : QStringLiteral(" (") + customer + QLatin1Char(')'))
                            + QStringLiteral(" has been deleted."));
    line->setObjectName(QStringLiteral("deletedLine"));
    line->setWordWrap(true);
    line->setAlignment(Qt::AlignCenter);
    Theme::setText(line, Tokens::Type::bodySmall, Tokens::mutedText);
    v->addWidget(line);
    auto *notice = new QLabel(QStringLiteral("Restore Available\n")
                              + QStringLiteral("You can restore this data within 30 days.")
                              + (date.isEmpty() ? QString() : QStringLiteral(" Restore before: ") + date + QLatin1Char('.'))
                              + QStringLiteral("\nAfter this period, it will be permanently deleted.\n")
                              + QStringLiteral("Restoration can be performed via the \"Deleted Data\" section in Customer Support."));
    notice->setObjectName(QStringLiteral("restoreNotice"));
    notice->setWordWrap(true);
    Theme::setStyleRole(notice, QStringLiteral("invoiceNotice"));
    v->addWidget(notice);
    GlassButton *ok = gradientButton(QStringLiteral("OK"), {}, {T::indigoDeep, T::violet}, true);
    ok->setObjectName(QStringLiteral("restoreOk"));
    v->addWidget(ok);
    auto *popup = new Popup(this, content, false);
    popup->setObjectName(QStringLiteral("invoiceDeletedPopup"));
    ok->setOnPressed([popup] { popup->finish(); });
    popup->present();
}

#include "moc_view_invoice_screen.cpp"
