#include "salary_records.h"

#include "ui/pull_to_refresh.h"

#include "salary_calls.h"
#include "salary_record.h"
#include "salary_screens.h"
#include "salary_views.h"
#include "salary_words.h"

#include "core/clock.h"
#include "core/json_read.h"
#include "ui/popup/popup.h"
#include "ui/forms/form_page.h"
#include "ui/navigator.h"
#include "ui/lists/list_view.h"
#include "ui/lists/list_model.h"
#include "ui/lists/list_period.h"
#include "ui/card_delegate.h"
#include "ui/theme.h"
#include "ui/tokens.h"

#include <QJsonArray>
#include <QPainter>
#include <QHBoxLayout>
#include <QLabel>
#include <QComboBox>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QListView>
#include <QTableView>
#include <QPointer>
#include <QToolButton>

namespace {

namespace W = SalaryWords;

QString recText(const QJsonObject &o, const char *key)
{
    return JsonRead::text(o, QLatin1String(key));
}

qint64 wholeOf(const QJsonObject &o, const char *key)
{
    return qint64(W::number(o.value(QLatin1String(key))));
}

QString recType(const QJsonObject &o)
{
    const QString t = recText(o, "salary_type").trimmed().toLower();
    return t.isEmpty() ? QStringLiteral("monthly") : t;
}

// "01 Mar – 31 Mar 2026  ·  31 days"
QString periodLine(const QJsonObject &r)
{
    return W::periodText(r) + QStringLiteral("  ·  ") + W::dayCount(wholeOf(r, "total_days"));
}

// The blocks of a record card's placeholder: the avatar, the name and
// position, the amount, the period bar and three labels.
QList<ShimmerShape::Block> recordSkeleton(const QRectF &card)
{
    const qreal x = card.left() + 16, y = card.top() + 16, w = card.width();
    QList<ShimmerShape::Block> blocks{{QRectF(x, y, 48, 48), 24},
                                      {QRectF(x + 60, y + 4, std::min<qreal>(180, w - 200), 14), 6},
                                      {QRectF(x + 60, y + 26, 110, 12), 6},
                                      {QRectF(card.right() - 106, y + 4, 90, 16), 6},
                                      {QRectF(x, y + 62, w - 32, 28), 8}};
    for (int k = 0; k < 3; ++k)
        blocks.append({QRectF(x + k * 80, y + 102, 70, 20), 10});
    return blocks;
}

// A saved salary's card: the avatar, the name and position, the net pay and
// its kind; the period on a tinted bar; the days as pills, and the day it
// was saved. While the next page comes, one more card of placeholder blocks.
class RecordCards : public SalaryViews::CardRows
{
public:
    explicit RecordCards(QListView *list) : CardRows(list, 168, ListModel::RecordRole, 10) {}

protected:
    QList<ShimmerShape::Block> placeholderBlocks(const QRectF &card) const override { return recordSkeleton(card); }
    void paintInside(QPainter *p, const QRectF &card, const QJsonObject &r, const QStyleOptionViewItem &option) const override
    {
        namespace V = SalaryViews;
        const qreal left = card.left() + 16, right = card.right() - 16;
        const QRectF avatar(left, card.top() + 14, 48, 48);
        V::paintAvatar(p, avatar, recText(r, "employee_name"), recText(r, "employee_image_path"));
        const QFont amountFont = CardDelegate::sized(option.font, 16, QFont::Bold);
        const QString amount = W::money(r.value(QStringLiteral("net_salary")));
        const qreal amountWidth = QFontMetricsF(amountFont).horizontalAdvance(amount) + 4;
        const qreal x = avatar.right() + 12, textRight = right - amountWidth - 12;
        CardDelegate::paintLine(p, QRectF(x, avatar.top() + 2, textRight - x, 22), recText(r, "employee_name"),
                                CardDelegate::sized(option.font, 15, QFont::Bold), V::ink);
        const QString position = recText(r, "employee_position");
        CardDelegate::paintLine(p, QRectF(x, avatar.top() + 26, textRight - x, 18),
                                position.isEmpty() ? QStringLiteral("Employee") : position, CardDelegate::sized(option.font, 12),
                                V::grey);
        CardDelegate::paintLine(p, QRectF(right - amountWidth, avatar.top() + 2, amountWidth, 22), amount, amountFont, V::green,
                                Qt::AlignRight | Qt::AlignVCenter);
        QString type = recType(r);
        type[0] = type[0].toUpper();
        CardDelegate::paintLine(p, QRectF(right - 160, avatar.top() + 26, 160, 18), type + QStringLiteral(" pay"),
                                CardDelegate::sized(option.font, 12), V::grey, Qt::AlignRight | Qt::AlignVCenter);

        const QRectF bar(left, avatar.bottom() + 12, right - left, 32);
        p->setPen(Qt::NoPen);
        p->setBrush(QColor(2, 47, 64, 12));
        p->drawRoundedRect(bar, 10, 10);
        MaterialIcon(0xe935).paint(*p, QRectF(bar.left() + 10, bar.center().y() - 8, 16, 16), V::navy, 16); // calendar_today
        CardDelegate::paintLine(p, QRectF(bar.left() + 34, bar.top(), bar.width() - 44, bar.height()), periodLine(r),
                                CardDelegate::sized(option.font, 12, QFont::DemiBold), V::ink);

        const QFont pillFont = CardDelegate::sized(option.font, 11, QFont::Bold);
        const Labels labels = layLabels(r, left, right, bar.bottom() + 12, option.font);
        for (const Labels::Pill &pill : labels.pills)
            SalaryViews::paintPill(p, pill.at, pill.words, pill.color, pillFont);
        if (!labels.date.isEmpty())
            CardDelegate::paintLine(p, labels.dateBox, labels.date, CardDelegate::sized(option.font, 12), V::grey,
                                    Qt::AlignRight | Qt::AlignVCenter);
    }
    int rowHeight(const QJsonObject &r, int width, const QFont &font) const override
    {
        // The card (inset 1 at the sides, 6 above and below) grows by a line for each the labels wrap onto.
        const qreal left = 1 + 16, right = width - 1 - 16;
        const Labels labels = layLabels(r, left, right, 0, font);
        return 168 + 28 * (labels.lines - 1);
    }

private:
    // The day counts as pills, wrapping onto further lines where the card is
    // narrow, and the saving date at the right end of the last line (on a
    // line of its own when it has no room beside them).
    struct Labels
    {
        struct Pill
        {
            QPointF at;
            QString words;
            QColor color;
        };
        QList<Pill> pills;
        QString date;
        QRectF dateBox;
        int lines = 1;
    };
    static Labels layLabels(const QJsonObject &r, qreal left, qreal right, qreal top, const QFont &base)
    {
        namespace V = SalaryViews;
        const QFont pillFont = CardDelegate::sized(base, 11, QFont::Bold);
        const QFontMetricsF pillMetrics(pillFont);
        Labels out;
        QPointF at(left, top);
        const auto pill = [&](const QString &words, const QColor &color) {
            const qreal width = pillMetrics.horizontalAdvance(words) + 20;
            if (at.x() > left && at.x() + width > right) {
                at = QPointF(left, at.y() + 28);
                ++out.lines;
            }
            out.pills.append({at, words, color});
            at.rx() += width + 6;
        };
        pill(QStringLiteral("Present %1").arg(wholeOf(r, "present_days")), V::green);
        pill(QStringLiteral("Absent %1").arg(wholeOf(r, "absent_days")), V::red);
        const qint64 leave = wholeOf(r, "paid_leave_days") + wholeOf(r, "unpaid_leave_days");
        if (leave > 0)
            pill(QStringLiteral("Leave %1").arg(leave), QColor(0x1D4ED8));
        if (W::number(r.value(QStringLiteral("overtime_hours"))) > 0)
            pill(QStringLiteral("OT ") + W::shortNumber(r.value(QStringLiteral("overtime_hours"))) + QStringLiteral("h"), V::teal);
        const QDateTime saved = W::parseDate(r.value(QStringLiteral("created_at")));
        if (saved.isValid()) {
            out.date = W::fullDate(saved.toLocalTime().date());
            const qreal need = QFontMetricsF(CardDelegate::sized(base, 12)).horizontalAdvance(out.date) + 4;
            if (right - at.x() < need) {
                at = QPointF(left, at.y() + 28);
                ++out.lines;
            }
            out.dateBox = QRectF(at.x(), at.y(), right - at.x(), 22);
        }
        return out;
    }
};

// The cards' list: painted rows on the page's ground.
QListView *recordList(ListModel *model)
{
    auto *list = new QListView;
    list->setModel(model);
    list->setFrameShape(QFrame::NoFrame);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setResizeMode(QListView::Adjust);
    list->setUniformItemSizes(false); // a card is taller where its labels wrap
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setMouseTracking(true);
    list->setCursor(Qt::PointingHandCursor);
    list->viewport()->setAutoFillBackground(false);
    auto *cards = new RecordCards(list);
    list->setItemDelegate(cards);
    // Rows that came rise into place: all of them after a reload, the new
    // ones after a next page.
    QObject::connect(model, &QAbstractItemModel::modelReset, list, [cards] { cards->enter(0); });
    // A next page's placeholder card stands at once; the records rise in its place.
    QObject::connect(model, &QAbstractItemModel::rowsInserted, list, [cards, model](const QModelIndex &, int first, int) {
        if (!model->isPlaceholder(model->index(first)))
            cards->enter(first);
    });
    return list;
}

ListPageSetup salarySetup(const ScreenContext &context)
{
    ListPageSetup s;
    s.otherPeriodNarrows = true;
    s.screenName = QStringLiteral("ViewSalaryScreen");
    s.title = QStringLiteral("View Salary");
    s.icon = MaterialIcon(0xe8b0);
    s.business = context.kind;
    s.failures = SalaryCalls::texts();
    s.call.shape = SalaryCalls::records;
    s.call.input = [](const ListQuery &q) {
        CallInput in{{"user_id", q.userId}};
        for (const auto &field : q.pagingFields(ListPaging::pages(20)))
            in.add(field.first, field.second);
        if (q.period.year > 0)
            in.add(QStringLiteral("year"), QString::number(q.period.year));
        if (q.period.span == Period::Span::Month && q.period.month > 0)
            in.add(QStringLiteral("month"), QString::number(q.period.month));
        if (!q.search.trimmed().isEmpty())
            in.add(QStringLiteral("search"), q.search.trimmed());
        return in;
    };
    s.call.answerKey = QStringLiteral("records");
    s.call.paging = ListPaging::pages(20);
    PeriodFilterSetup period;
    period.allYears = QStringLiteral("All years");
    period.allMonths = QStringLiteral("All months");
    period.resetClears = true;
    period.apply.clear(); // each change applies at once
    period.card = false;
    s.period = period;
    s.search = ListSearchSetup{ListSearchSetup::Where::BackEnd, QStringLiteral("Search by employee name or ID"), 450};
    s.cardView = recordList;
    s.nextPagePlaceholder = true;
    s.states.empty = QStringLiteral("No salary records yet");
    s.states.emptyHint = QStringLiteral("Salaries you save from HR & Payroll → Create Salary will appear here.");
    s.states.noMatch = QStringLiteral("No matching records");
    s.states.noMatchHint = QStringLiteral("Try changing the year, month or search text.");
    // Each state's icon on a pale circle of its colour; Try again in navy.
    s.states.emptyIcon = 0xe8b0; // receipt
    s.states.emptyTint = QColor(0x1D, 0x4E, 0xD8);
    s.states.noMatchIcon = 0xea76; // search_off
    s.states.noMatchTint = SalaryViews::grey;
    s.states.errorIcon = 0xe2c1; // cloud_off
    s.states.errorTint = SalaryViews::red;
    s.states.retryFill = SalaryViews::navy;
    s.states.errorTitle = QStringLiteral("Could not load salary records");
    s.states.retry = QStringLiteral("Try again");
    s.states.clearSearch.clear();   // the filters and the search field's own clear undo it

    return s;
}

// Five placeholder cards shaped like record cards: the avatar, the name and
// position, the amount, the period bar and three labels.
ShimmerShape salaryRecordsShape(qreal width)
{
    ShimmerShape shape;
    const qreal w = std::max<qreal>(240, width - 16);
    for (int i = 0; i < 5; ++i) {
        const QRectF card(8, 8 + i * (150 + 12), w, 150);
        shape.panels.append({card, 16, Qt::white, QColor(0xE5, 0xEA, 0xF0)});
        shape.blocks << recordSkeleton(card);
    }
    shape.height = 8 + 5 * (150 + 12);
    return shape;
}

} // namespace

ViewSalaryScreen::ViewSalaryScreen(const ScreenContext &context, QWidget *parent)
    : ListPage(salarySetup(context), parent), m_context(context)
{
    frame()->setAccent(SalaryViews::accent());
    auto *refresh = SalaryViews::refreshButton();
    frame()->header()->addTrailing(refresh);
    addLoadBusy(refresh);
    connect(refresh, &QToolButton::clicked, this, [this] { load(); });

    // The navy header: how many records match and their net payout (swept
    // blocks while they load), the search, then the year and the month.
    auto *band = new SalaryViews::NavyPanel;
    band->setObjectName(QStringLiteral("salaryHeader"));
    auto *bandCol = new QVBoxLayout(band);
    bandCol->setContentsMargins(18, 16, 18, 16);
    bandCol->setSpacing(12);
    auto *figures = new QHBoxLayout;
    figures->setSpacing(16);
    m_count = new SalaryViews::Figure(QStringLiteral("Records"));
    m_count->setObjectName(QStringLiteral("recordsFigure"));
    m_total = new SalaryViews::Figure(QStringLiteral("Total net payout"));
    m_total->setObjectName(QStringLiteral("payoutFigure"));
    figures->addWidget(m_count, 1);
    figures->addWidget(m_total, 2);
    bandCol->addLayout(figures);
    if (QLineEdit *search = searchField()) {
        SalaryViews::leadWithSearchIcon(search);
        QWidget *row = search->parentWidget();
        bandCol->addWidget(search);
        if (row && row != band)
            row->hide(); // the filter's own row for it stays empty
    }
    if (PeriodFilter *filter = periodFilter()) {
        auto *pickers = new QHBoxLayout;
        pickers->setSpacing(10);
        pickers->addWidget(filter->yearBox(), 1);
        pickers->addWidget(filter->monthBox(), 1);
        bandCol->addLayout(pickers);
        filter->hide();
        // Every year and month at first.
        filter->resetPeriod();
    }
    column()->insertWidget(0, band);
    connect(this, &ListPage::loadStarted, this, [this] { showFigures(true); });
    connect(this, &ListPage::loaded, this, [this](bool reset) {
        if (!reset)
            return;
        const QJsonObject totals = answer().value(QStringLiteral("totals")).toObject();
        m_count->setValue(W::whole(totals.value(QStringLiteral("count"))));
        m_total->setValue(W::money(totals.value(QStringLiteral("total_net"))));
        showFigures(false);
    });
    // A failed first page keeps the figures of the last one that came.
    connect(loader(), &ListLoader::failed, this, [this](const Failure &, bool reset) {
        if (reset)
            showFigures(false);
    });
    showFigures(true);

    // A tap anywhere on a card opens the record.
    connect(view()->cards(), &QListView::clicked, this, [this](const QModelIndex &index) {
        if (index.isValid() && !isLoading() && !model()->isPlaceholder(index))
            openRecord(model()->recordAt(index.row()));
    });
    // While the records load: their cards' shape, swept by the salary band.
    auto *skeleton = new ShimmerView(SalaryViews::sweep(), &salaryRecordsShape);
    skeleton->setObjectName(QStringLiteral("salaryRecordsSkeleton"));
    auto *placeholder = new QWidget;
    auto *placeholderColumn = new QVBoxLayout(placeholder);
    placeholderColumn->setContentsMargins(0, 0, 0, 0);
    placeholderColumn->addWidget(skeleton);
    placeholderColumn->addStretch(1);
    view()->setPlaceholder(placeholder);
    // Pulling the records down loads them again; the empty and error views take no pull.
    m_pull = new PullToRefresh(states(), SalaryViews::navy);
    const QList<QAbstractItemView *> lists{view()->cards(), view()->table()};
    for (QAbstractItemView *list : lists)
        if (list)
            m_pull->attach(list->viewport(), list);
    connect(m_pull, &PullToRefresh::refreshRequested, this, &ViewSalaryScreen::pullRefresh);
}

void ViewSalaryScreen::showFigures(bool loading)
{
    // Before the first answer there is nothing to keep.
    const bool none = m_count->value().isEmpty();
    m_count->setLoading(loading || none);
    m_total->setLoading(loading || none);
}

QCoro::Task<> ViewSalaryScreen::pullRefresh()
{
    QPointer<ViewSalaryScreen> self(this);
    co_await reloadInPlace();
    if (self)
        m_pull->setRefreshing(false);
}

SalaryRecordScreen *ViewSalaryScreen::openRecord(const QJsonObject &record)
{
    auto *nav = Navigator::of(this);
    if (!nav)
        return nullptr;
    auto *page = new SalaryRecordScreen(m_context, record.value(QStringLiteral("id")),
                                        JsonRead::text(record, QStringLiteral("employee_name")));
    // However the record's page is left, a delete sent from it shows here:
    // the list loads again, and a deletion that went through is said.
    auto state = std::make_shared<std::pair<bool, bool>>(false, false); // sent, done
    connect(page, &SalaryRecordScreen::deleteStarted, this, [state] { state->first = true; });
    connect(page, &SalaryRecordScreen::deleted, this, [state] { state->second = true; });
    QPointer<ViewSalaryScreen> self(this);
    connect(page, &QObject::destroyed, this, [self, state] {
        if (!self || !state->first)
            return;
        if (state->second)
            SalaryViews::toast(self, QStringLiteral("Salary record deleted"), false);
        self->load();
    });
    nav->push(page);
    return page;
}

#include "moc_salary_records.cpp"
