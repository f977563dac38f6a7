#include "ui/lists/list_view.h"

#include "ui/fees/fee_cards.h"
#include "ui/lists/list_model.h"

#include <QHeaderView>
#include <QListView>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTableView>

namespace {
constexpr int kTableByDefault = 700;
constexpr int kDefaultFrom = -2; // the table from kTableByDefault when there are columns
} // namespace

ListView::ListView(ListModel *model, QListView *cards, QWidget *parent)
    : QStackedWidget(parent), m_model(model), m_tableFrom(kDefaultFrom)
{
    if (cards) {
        m_cards = cards;
        if (!cards->model())
            cards->setModel(m_model);
    } else {
        m_feeCards = new FeeCards::List(this);
        m_feeCards->setObjectName(QStringLiteral("listCards"));
        m_feeCards->setRecordModel(m_model);
        m_cards = m_feeCards;
        connect(m_feeCards, &QListView::clicked, this, [this](const QModelIndex &index) {
            if (!m_placeholding)
                emit opened(m_model->recordAt(index.row()));
        });
        connect(m_feeCards, &FeeCards::List::buttonClicked, this,
                [this](const QJsonObject &record, const QString &key) { emit action(key, record); });
    }
    addWidget(m_cards);
    watchEnd(m_cards);
    // A record that goes takes its pick with it: the card after it is not picked in its place.
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, [this] {
        for (QAbstractItemView *view : {static_cast<QAbstractItemView *>(m_cards), static_cast<QAbstractItemView *>(m_table)})
            if (view && view->selectionModel())
                view->selectionModel()->clear();
    });
    // The table's columns follow the model's description.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        sizeColumns();
        arrange();
    });
    arrange();
}

void ListView::makeTable()
{
    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("listTable"));
    m_table->setModel(m_model);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->setAlternatingRowColors(true);
    m_table->setWordWrap(false);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setHighlightSections(false);
    m_table->horizontalHeader()->setMinimumSectionSize(60);
    addWidget(m_table);
    connect(m_table, &QTableView::clicked, this, [this](const QModelIndex &index) { emit opened(m_model->recordAt(index.row())); });
    watchEnd(m_table);
    sizeColumns();
}

void ListView::sizeColumns()
{
    if (!m_table)
        return;
    QHeaderView *header = m_table->horizontalHeader();
    const QList<ListColumn> &columns = m_model->columns();
    for (int i = 0; i < columns.size(); ++i) {
        const int width = columns.at(i).width;
        header->setSectionResizeMode(i, width < 0 ? QHeaderView::Stretch
                                                  : (width == 0 ? QHeaderView::ResizeToContents : QHeaderView::Interactive));
        if (width > 0)
            header->resizeSection(i, width);
    }
}

void ListView::setTableFrom(int width)
{
    m_tableFrom = width;
    arrange();
}

bool ListView::showsTable() const
{
    int from = m_tableFrom;
    if (from == kDefaultFrom)
        from = m_model->columns().isEmpty() ? -1 : kTableByDefault;
    return from == 0 || (from > 0 && width() >= from);
}

void ListView::setPlaceholder(QWidget *placeholder)
{
    m_placeholder = placeholder;
    addWidget(placeholder);
    arrange();
}

void ListView::setPlaceholderShape(int cards, int lines, bool buttons)
{
    m_placeholderCards = cards;
    m_placeholderLines = lines;
    m_placeholderButtons = buttons;
}

void ListView::showPlaceholders(bool on)
{
    if (on == m_placeholding)
        return;
    m_placeholding = on;
    if (!m_placeholder && m_feeCards) {
        if (on)
            m_feeCards->showPlaceholders(m_placeholderCards, m_placeholderLines, m_placeholderButtons);
        else
            m_feeCards->hidePlaceholders();
    }
    arrange();
}

QAbstractScrollArea *ListView::current() const
{
    return showsTable() && m_table ? static_cast<QAbstractScrollArea *>(m_table) : m_cards;
}

void ListView::arrange()
{
    if (showsTable() && !m_table)
        makeTable();
    if (m_placeholding && m_placeholder)
        setCurrentWidget(m_placeholder);
    else if (m_placeholding && m_feeCards)
        setCurrentWidget(m_feeCards);
    else
        setCurrentWidget(current());
}

void ListView::resizeEvent(QResizeEvent *event)
{
    QStackedWidget::resizeEvent(event);
    arrange();
}

void ListView::keepingPlace(const std::function<void()> &change)
{
    QAbstractScrollArea *view = current();
    const int y = view->verticalScrollBar()->value();
    change();
    // Laid out at once, so the place exists before it is taken again.
    if (auto *list = qobject_cast<QListView *>(view)) {
        const QListView::LayoutMode mode = list->layoutMode();
        list->setLayoutMode(QListView::SinglePass);
        list->doItemsLayout();
        list->verticalScrollBar()->setValue(y);
        list->setLayoutMode(mode);
    } else if (auto *items = qobject_cast<QAbstractItemView *>(view)) {
        items->doItemsLayout();
        items->verticalScrollBar()->setValue(y);
    }
}

void ListView::watchEnd(QAbstractScrollArea *view)
{
    QScrollBar *bar = view->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, &ListView::checkEnd);
    connect(bar, &QScrollBar::rangeChanged, this, &ListView::checkEnd);
}

void ListView::checkEnd()
{
    if (m_placeholding || m_model->rowCount() == 0 || m_endAsked)
        return;
    const QScrollBar *bar = current()->verticalScrollBar();
    if (bar->maximum() - bar->value() > m_endDistance)
        return;
    // Told once the layout that moved the bar is done.
    m_endAsked = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_endAsked = false;
            if (!m_placeholding && m_model->rowCount() > 0)
                emit nearEnd();
        },
        Qt::QueuedConnection);
}

#include "moc_list_view.cpp"
