#include "ui/lists/list_view.h"

#include "ui/cards/list_cards.h"
#include "ui/lists/list_model.h"
#include "ui/theme.h"

#include <QApplication>
#include <QHeaderView>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
constexpr int kTableByDefault = 700;
constexpr int kDefaultFrom = -2; // the table from kTableByDefault when there are columns
constexpr qreal kCellPad = 6, kCellGap = 6, kCellButtonHeight = 26, kIconOnlyWidth = 28;
constexpr int kRowWithButtons = 40;
constexpr qreal kCellChipPad = 10, kCellChipHeight = 24;

struct CellButton
{
    QRectF rect;
    QVariantMap button;
};

QFont cellButtonFont(const QFont &base)
{
    return CardDelegate::sized(base, 12, QFont::DemiBold);
}

// A cell's buttons side by side, placed by the column's alignment.
QList<CellButton> cellButtons(const QRect &cell, const QFont &base, const QModelIndex &index)
{
    const QVariantList buttons = index.data(ListModel::CellButtonsRole).toList();
    QList<CellButton> out;
    if (buttons.isEmpty())
        return out;
    const QFontMetricsF metrics(cellButtonFont(base));
    qreal total = kCellGap * qreal(buttons.size() - 1);
    for (const QVariant &b : buttons) {
        const QVariantMap map = b.toMap();
        const QString label = map.value(QStringLiteral("label")).toString();
        const qreal w = label.isEmpty() ? kIconOnlyWidth : 14 + 6 + metrics.horizontalAdvance(label) + 20;
        out.append({QRectF(0, 0, w, kCellButtonHeight), map});
        total += w;
    }
    const auto align = Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt());
    qreal x = align & Qt::AlignRight     ? cell.right() + 1 - kCellPad - total
              : align & Qt::AlignHCenter ? cell.center().x() + 0.5 - total / 2
                                         : cell.left() + kCellPad;
    const qreal top = cell.center().y() + 0.5 - kCellButtonHeight / 2;
    for (CellButton &b : out) {
        b.rect.moveTo(x, top);
        x += b.rect.width() + kCellGap;
    }
    return out;
}

// A table's cells, with the buttons of a column that has them: a labelled
// button filled with its colour, an icon alone in its colour. A release on
// one is the button's.
class ListTableDelegate : public QStyledItemDelegate
{
public:
    ListTableDelegate(std::function<void(const QModelIndex &, const QString &)> pressed,
                      std::shared_ptr<const std::optional<ListView::RowPanels>> panels, QObject *parent)
        : QStyledItemDelegate(parent), m_pressed(std::move(pressed)), m_panels(std::move(panels))
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QList<CellButton> buttons = cellButtons(option.rect, option.font, index);
        const QVariant chipFill = index.data(ListModel::CellChipRole);
        // Rows are picked whole: no frame around the one cell that has the focus.
        QStyleOptionViewItem plain = option;
        plain.state &= ~QStyle::State_HasFocus;
        if (*m_panels) {
            // The cell's part of its row's panel, and the cell over it on no ground of its own.
            paintRowPanel(painter, option, index, **m_panels);
            plain.features &= ~QStyleOptionViewItem::Alternate;
            plain.state &= ~(QStyle::State_Selected | QStyle::State_MouseOver);
            // The words clear of the panel's rounded ends.
            if (index.column() == 0)
                plain.rect.adjust(12, 0, 0, 0);
            if (index.column() == index.model()->columnCount(index.parent()) - 1)
                plain.rect.adjust(0, 0, -12, 0);
        }
        const int textMax = textMaxOf(index);
        if (buttons.isEmpty() && !chipFill.isValid() && textMax <= 0) {
            QStyledItemDelegate::paint(painter, plain, index);
            return;
        }
        QStyleOptionViewItem cell = plain;
        initStyleOption(&cell, index);
        const QString text = cell.text;
        cell.text.clear();
        const QWidget *widget = option.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
        if (chipFill.isValid()) {
            paintChip(painter, cell, text, chipFill.value<QColor>());
            return;
        }
        if (buttons.isEmpty()) {
            // The text in its own box, cut there.
            cell.text = text;
            const int margin = textMargin(style, widget);
            cell.rect.setWidth(qMin(cell.rect.width(), textMax + 2 * margin));
            style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
            return;
        }
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const QFont font = cellButtonFont(option.font);
        for (const CellButton &b : buttons) {
            const QColor color = b.button.value(QStringLiteral("color")).value<QColor>();
            const QString label = b.button.value(QStringLiteral("busy")).toBool() ? QStringLiteral("...")
                                                                                   : b.button.value(QStringLiteral("label")).toString();
            const MaterialIcon icon(char32_t(b.button.value(QStringLiteral("icon")).toUInt()));
            if (label.isEmpty()) {
                icon.paint(*painter, QRectF(b.rect.center().x() - 10, b.rect.center().y() - 10, 20, 20), color, 20);
                continue;
            }
            painter->setPen(Qt::NoPen);
            painter->setBrush(color);
            painter->drawRoundedRect(b.rect, 6, 6);
            icon.paint(*painter, QRectF(b.rect.left() + 10, b.rect.center().y() - 7, 14, 14), Qt::white, 14);
            CardDelegate::paintLine(painter, b.rect.adjusted(30, 0, -8, 0), label, font, Qt::white);
        }
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = cellSize(option, index);
        if (const int textMax = textMaxOf(index); textMax > 0)
            size.setWidth(qMin(size.width(), textMax + 2 * textMargin(option.widget ? option.widget->style() : QApplication::style(),
                                                                      option.widget)));
        if (const auto *model = qobject_cast<const ListModel *>(index.model()); model && index.column() < model->columns().size())
            size.setWidth(qMax(size.width(), model->columns().at(index.column()).minWidth));
        return size;
    }

    static int textMaxOf(const QModelIndex &index)
    {
        const auto *model = qobject_cast<const ListModel *>(index.model());
        return model && index.column() < model->columns().size() ? model->columns().at(index.column()).textMax : 0;
    }
    // The style's room at each side of a cell's text.
    static int textMargin(const QStyle *style, const QWidget *widget)
    {
        return style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    }

    QSize cellSize(const QStyleOptionViewItem &option, const QModelIndex &index) const
    {
        const QList<CellButton> buttons = cellButtons(QRect(0, 0, 10000, kRowWithButtons), option.font, index);
        if (index.data(ListModel::CellChipRole).isValid()) {
            const QSize plain = QStyledItemDelegate::sizeHint(option, index);
            const qreal chip = chipWidth(cellButtonFont(option.font), index.data().toString());
            return {qMax(plain.width(), int(std::ceil(chip + 2 * kCellPad))), qMax(plain.height(), kRowWithButtons - 6)};
        }
        if (buttons.isEmpty())
            return QStyledItemDelegate::sizeHint(option, index);
        return {int(buttons.last().rect.right() - buttons.first().rect.left() + 2 * kCellPad + 1), kRowWithButtons};
    }

    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option, const QModelIndex &index) override
    {
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton)
                for (const CellButton &b : cellButtons(option.rect, option.font, index))
                    if (b.rect.contains(mouse->position())) {
                        if (!b.button.value(QStringLiteral("busy")).toBool())
                            m_pressed(index, b.button.value(QStringLiteral("key")).toString());
                        return true;
                    }
        }
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }

private:
    // The row's panel across every column, cut to this cell.
    static void paintRowPanel(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index,
                              const ListView::RowPanels &look)
    {
        const auto *table = qobject_cast<const QTableView *>(option.widget);
        if (!table)
            return;
        const int last = index.model()->columnCount(index.parent()) - 1;
        const QRect first = table->visualRect(index.siblingAtColumn(0)), end = table->visualRect(index.siblingAtColumn(last));
        const QRectF panel = QRectF(QPointF(first.left(), option.rect.top()), QPointF(end.right() + 1, option.rect.bottom() + 1))
                                 .adjusted(1, look.margin, -1, -look.margin);
        painter->save();
        painter->setClipRect(option.rect);
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        if (look.shadow.isValid()) {
            // Only beside the panel: a see-through panel shows no shadow through it.
            QPainterPath face, shadow;
            face.addRoundedRect(panel, look.radius, look.radius);
            shadow.addRoundedRect(panel.translated(0, 2), look.radius, look.radius);
            painter->fillPath(shadow.subtracted(face), look.shadow);
        }
        if (look.fillEnd.isValid()) {
            QLinearGradient g(panel.topLeft(), panel.bottomRight());
            g.setColorAt(0, look.fill);
            g.setColorAt(1, look.fillEnd);
            painter->setBrush(g);
        } else {
            painter->setBrush(look.fill);
        }
        if (look.edge.isValid())
            painter->setPen(QPen(look.edge, 1.2));
        painter->drawRoundedRect(panel, look.radius, look.radius);
        painter->restore();
    }

    // Whole pixels for the words (the line is elided to whole pixels), and the pads.
    static qreal chipWidth(const QFont &font, const QString &text)
    {
        return QFontMetrics(font).horizontalAdvance(text) + 1 + 2 * kCellChipPad;
    }
    // The cell's text as a badge: its colour on the fill, placed by the column's alignment.
    static void paintChip(QPainter *painter, const QStyleOptionViewItem &cell, const QString &text, const QColor &fill)
    {
        const QFont font = cellButtonFont(cell.font);
        const qreal room = cell.rect.width() - 2 * kCellPad;
        const qreal w = qMin(room, chipWidth(font, text));
        const qreal x = cell.displayAlignment & Qt::AlignRight     ? cell.rect.right() + 1 - kCellPad - w
                        : cell.displayAlignment & Qt::AlignHCenter ? cell.rect.center().x() + 0.5 - w / 2
                                                                   : cell.rect.left() + kCellPad;
        const QRectF badge(x, cell.rect.center().y() + 0.5 - kCellChipHeight / 2, w, kCellChipHeight);
        const QVariant ink = cell.index.data(Qt::ForegroundRole);
        CardDelegate::Chip chip;
        chip.fill = fill;
        chip.radius = kCellChipHeight / 2;
        chip.textColor = ink.isValid() ? ink.value<QColor>() : cell.palette.color(QPalette::Text);
        chip.font = font;
        chip.textLeft = kCellChipPad;
        chip.textRight = kCellChipPad;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        CardDelegate::paintChip(painter, badge, text, chip);
        painter->restore();
    }
    std::function<void(const QModelIndex &, const QString &)> m_pressed;
    std::shared_ptr<const std::optional<ListView::RowPanels>> m_panels;
};
// A horizontal header whose heads break between words onto further lines
// where their section is too narrow for them on one; the header is as tall
// as its tallest head.
class WrappingTableHeader : public QHeaderView
{
public:
    explicit WrappingTableHeader(QTableView *table) : QHeaderView(Qt::Horizontal, table), m_table(table)
    {
        setTextElideMode(Qt::ElideNone);
        // The table makes room for the header's new height once the sections have their widths.
        connect(this, &QHeaderView::sectionResized, this, [this] {
            updateGeometry();
            QMetaObject::invokeMethod(m_table, "updateGeometries", Qt::QueuedConnection);
        });
    }

    QSize sizeHint() const override
    {
        QSize hint = QHeaderView::sizeHint();
        for (int i = 0; i < count(); ++i)
            if (!isSectionHidden(i))
                hint.setHeight(std::max(hint.height(), sectionSizeFromContents(i).height()));
        return hint;
    }

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override
    {
        const QString text = shownText(logicalIndex);
        if (text == headText(logicalIndex))
            return QHeaderView::sectionSizeFromContents(logicalIndex);
        return sizeOf(logicalIndex, text);
    }

    void initStyleOptionForIndex(QStyleOptionHeader *option, int logicalIndex) const override
    {
        QHeaderView::initStyleOptionForIndex(option, logicalIndex);
        option->text = shownText(logicalIndex);
    }

private:
    QString headText(int logicalIndex) const
    {
        return model() ? model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString() : QString();
    }

    // The size the style gives a head of this text, as the base class measures it.
    QSize sizeOf(int logicalIndex, const QString &text) const
    {
        QStyleOptionHeader opt;
        initStyleOption(&opt);
        opt.section = logicalIndex;
        opt.text = text;
        opt.fontMetrics = fontMetrics();
        return style()->sizeFromContents(QStyle::CT_HeaderSection, &opt, QSize(), this);
    }

    // The head as drawn: whole on one line where it fits its section, else
    // its words on as many lines as the section's width asks.
    QString shownText(int logicalIndex) const
    {
        const QString text = headText(logicalIndex);
        const int width = sectionSize(logicalIndex);
        if (text.isEmpty() || width <= 0 || sizeOf(logicalIndex, text).width() <= width)
            return text;
        QStringList lines;
        for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (!lines.isEmpty() && sizeOf(logicalIndex, lines.last() + QLatin1Char(' ') + word).width() <= width)
                lines.last() += QLatin1Char(' ') + word;
            else
                lines.append(word);
        }
        return lines.join(QLatin1Char('\n'));
    }

    QTableView *m_table = nullptr;
};

// The rows of a list as tall as its rows told of at first and at each step.
constexpr int kRowsAhead = 40;

} // namespace

ListView::ListView(ListModel *model, QListView *cards, QWidget *parent)
    : QStackedWidget(parent), m_model(model), m_tableFrom(kDefaultFrom)
{
    if (cards) {
        m_cards = cards;
        if (!cards->model())
            cards->setModel(m_model);
    } else {
        m_feeCards = new ListCards::List(this);
        m_feeCards->setObjectName(QStringLiteral("listCards"));
        m_feeCards->setRecordModel(m_model);
        m_cards = m_feeCards;
        connect(m_feeCards, &QListView::clicked, this, [this](const QModelIndex &index) {
            if (!m_placeholding && !m_model->isPlaceholder(index))
                emit opened(m_model->recordAt(index.row()));
        });
        connect(m_feeCards, &ListCards::List::buttonClicked, this,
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
        m_endHeld = false;
        // The table, made after this connection, hears of the reset after it:
        // its rows first, or Qt measures the columns on the old row count
        // and, scrolled past the new last row, never ends.
        if (m_table)
            m_table->verticalHeader()->reset();
        sizeColumns();
        arrange();
    });
    arrange();
}

void ListView::makeTable()
{
    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("listTable"));
    Theme::setStyleRole(m_table, QStringLiteral("listTable"));
    m_table->setShowGrid(false);
    m_table->setProperty("rowPanels", m_rowPanels->has_value());
    m_table->setModel(m_model);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->setAlternatingRowColors(!m_plainRows);
    m_table->setWordWrap(false);
    m_table->verticalHeader()->hide();
    makeHeader();
    m_table->setItemDelegate(new ListTableDelegate(
        [this](const QModelIndex &index, const QString &key) {
            m_cellButtonPressed = true;
            emit action(key, m_model->recordAt(index.row()));
        },
        m_rowPanels, m_table));
    addWidget(m_table);
    // The table tells a click after its delegate saw the release.
    connect(m_table, &QTableView::clicked, this, [this](const QModelIndex &index) {
        if (!std::exchange(m_cellButtonPressed, false) && !m_model->isPlaceholder(index))
            emit opened(m_model->recordAt(index.row()));
    });
    // The table shows records only: a next page's placeholder row (always
    // the last; its hidden section goes with it) is left out.
    const auto hidePlaceholder = [this] {
        const int last = m_model->rowCount() - 1;
        if (last >= 0 && m_model->isPlaceholder(m_model->index(last)))
            m_table->setRowHidden(last, true);
    };
    connect(m_model, &QAbstractItemModel::rowsInserted, m_table, hidePlaceholder);
    connect(m_model, &QAbstractItemModel::modelReset, m_table, hidePlaceholder);
    hidePlaceholder();
    watchEnd(m_table);
    if (m_model->rowsAtFirst() > 0 && !m_grows)
        watchRowsAhead(m_table);
    m_table->viewport()->installEventFilter(this);
    sizeColumns();
    if (m_grows) {
        m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        connect(m_table->verticalScrollBar(), &QScrollBar::rangeChanged, m_fit, qOverload<>(&QTimer::start));
    }
}

void ListView::makeHeader()
{
    // A table starts with a plain header; a wrapping one, or a plain one in
    // its place again, replaces what it has.
    if (m_wrapHeads || dynamic_cast<WrappingTableHeader *>(m_table->horizontalHeader()))
        m_table->setHorizontalHeader(m_wrapHeads ? new WrappingTableHeader(m_table) : new QHeaderView(Qt::Horizontal, m_table));
    m_table->horizontalHeader()->setHighlightSections(false);
    m_table->horizontalHeader()->setMinimumSectionSize(60);
    // A head row of the page's own colours; the header's own sheet wins over the kit's.
    m_table->horizontalHeader()->setStyleSheet(
        m_headFill.isValid()
            ? QStringLiteral("QHeaderView { background: %1; border: none; }"
                             "QHeaderView::section { background: %1; color: %2; border: none;"
                             " border-right: 1px solid %3; padding: 8px 6px; font-size: 14px; font-weight: 500; }"
                             "QHeaderView::section:last { border-right: none; }")
                  .arg(m_headFill.name(QColor::HexArgb), m_headInk.name(QColor::HexArgb),
                       Tokens::alpha(m_headInk, 40).name(QColor::HexArgb))
            : QString());
}

void ListView::setHeadColors(const QColor &fill, const QColor &ink)
{
    m_headFill = fill;
    m_headInk = ink.isValid() ? ink : QColor(Qt::white);
    if (m_table)
        makeHeader();
}

void ListView::setHeadsWrap(bool wrap)
{
    if (m_wrapHeads == wrap)
        return;
    m_wrapHeads = wrap;
    if (!m_table)
        return;
    makeHeader();
    sizeColumns();
}

void ListView::setGrowsWithRows(bool grows)
{
    if (m_grows == grows)
        return;
    m_grows = grows;
    for (QAbstractScrollArea *view : {static_cast<QAbstractScrollArea *>(m_cards), static_cast<QAbstractScrollArea *>(m_table)})
        if (view)
            view->setVerticalScrollBarPolicy(grows ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    if (!grows) {
        setMinimumHeight(0);
        m_model->setRowsAtFirst(0);
        return;
    }
    // Fitted once the views have laid their rows out (after the change that moved them).
    m_fit = new QTimer(this);
    m_fit->setSingleShot(true);
    m_fit->setInterval(0);
    connect(m_fit, &QTimer::timeout, this, &ListView::fitRows);
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(m_model, signal, m_fit, qOverload<>(&QTimer::start));
    connect(m_model, &QAbstractItemModel::modelReset, m_fit, qOverload<>(&QTimer::start));
    connect(m_model, &QAbstractItemModel::layoutChanged, m_fit, qOverload<>(&QTimer::start));
    connect(m_model, &QAbstractItemModel::dataChanged, m_fit, qOverload<>(&QTimer::start));
    for (QAbstractScrollArea *view : {static_cast<QAbstractScrollArea *>(m_cards), static_cast<QAbstractScrollArea *>(m_table)})
        if (view)
            connect(view->verticalScrollBar(), &QScrollBar::rangeChanged, m_fit, qOverload<>(&QTimer::start));
    // A screenful or so of rows at first, more as the page nears their end:
    // a list of thousands lays out, and is as tall as, the rows on show.
    m_model->setRowsAtFirst(kRowsAhead);
    m_fit->start();
}

int ListView::rowsHeight() const { return rowsHeightOf(currentWidget()); }

int ListView::rowsHeightOf(const QWidget *shown)
{
    if (auto *table = qobject_cast<const QTableView *>(shown)) {
        QHeaderView *header = table->horizontalHeader();
        const int head = header->isHidden() ? 0 : qMax(header->height(), header->sizeHint().height());
        const QScrollBar *sideways = table->horizontalScrollBar();
        const int bar = sideways->maximum() > 0 ? sideways->sizeHint().height() : 0;
        return head + table->verticalHeader()->length() + bar + 2 * table->frameWidth();
    }
    if (auto *list = qobject_cast<const QListView *>(shown)) {
        // Where the last card ends, wherever the list is scrolled to.
        const QAbstractItemModel *rows = list->model();
        int bottom = 0;
        for (int r = 0; rows && r < rows->rowCount(); ++r)
            bottom = qMax(bottom, list->visualRect(rows->index(r, 0)).bottom() + 1);
        // With the frame and any margins around the viewport.
        const int around = qMax(2 * list->frameWidth(), list->height() - list->viewport()->height());
        return bottom + list->verticalScrollBar()->value() + list->spacing() + around;
    }
    return shown ? shown->sizeHint().height() : 0;
}

void ListView::fitRows()
{
    if (!m_grows)
        return;
    setMinimumHeight(rowsHeight());
    watchPage();
    // Behind the empty or error view the change reaches no layout by itself,
    // and the page would keep the room of the rows that were.
    if (isHidden())
        if (QWidget *holder = parentWidget(); holder && holder->layout())
            holder->layout()->invalidate();
}

void ListView::watchPage()
{
    if (m_page)
        return;
    for (QWidget *w = parentWidget(); w; w = w->parentWidget())
        if (auto *scroll = qobject_cast<QScrollArea *>(w)) {
            m_page = scroll;
            break;
        }
    if (!m_page) {
        return;
    }
    QScrollBar *bar = m_page->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, &ListView::moreRowsIfNear);
    // Also while those on show leave room below (a tall window).
    connect(bar, &QScrollBar::rangeChanged, this, &ListView::moreRowsIfNear, Qt::QueuedConnection);
    QMetaObject::invokeMethod(this, &ListView::moreRowsIfNear, Qt::QueuedConnection);
}

void ListView::setRowsAhead(bool on)
{
    if (m_grows || on == (m_model->rowsAtFirst() > 0))
        return;
    m_model->setRowsAtFirst(on ? kRowsAhead : 0);
    if (!on)
        return;
    for (QAbstractScrollArea *view : {static_cast<QAbstractScrollArea *>(m_cards), static_cast<QAbstractScrollArea *>(m_table)})
        if (view)
            watchRowsAhead(view);
}

void ListView::watchRowsAhead(QAbstractScrollArea *view)
{
    connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, &ListView::moreRowsIfNear, Qt::UniqueConnection);
    connect(view->verticalScrollBar(), &QScrollBar::rangeChanged, this, &ListView::moreRowsIfNear,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
}

void ListView::moreRowsIfNear()
{
    if (m_model->rowsAtFirst() <= 0 || m_model->shownRows() >= m_model->foundRows())
        return;
    if (!m_grows) {
        // A list that scrolls itself: near the end of its own rows.
        const QAbstractScrollArea *view = current();
        const QScrollBar *bar = view->verticalScrollBar();
        if (bar->value() >= bar->maximum() - view->viewport()->height())
            m_model->showMoreRows(kRowsAhead);
        return;
    }
    if (!m_page || !m_page->widget())
        return;
    if (!m_page->widget()->isAncestorOf(this))
        return;
    // Where the list ends against the bottom of what the page shows.
    // (the rows' own height: the list may not be fitted to them yet)
    const int bottom = mapTo(m_page->widget(), QPoint(0, 0)).y() + rowsHeight();
    const int shown = m_page->verticalScrollBar()->value() + m_page->viewport()->height();
    if (bottom - shown <= m_page->viewport()->height())
        m_model->showMoreRows(kRowsAhead);
}

void ListView::sizeColumns()
{
    if (!m_table)
        return;
    QHeaderView *header = m_table->horizontalHeader();
    const QList<ListColumn> &columns = m_model->columns();
    const bool buttons = std::any_of(columns.cbegin(), columns.cend(), [](const ListColumn &c) { return bool(c.buttons); });
    // A panel a row keeps its margins above and below the row's content.
    const int panelMargins = *m_rowPanels ? 2 * (*m_rowPanels)->margin : 0;
    if (buttons || panelMargins)
        m_table->verticalHeader()->setDefaultSectionSize(kRowWithButtons + panelMargins);
    for (int i = 0; i < columns.size(); ++i) {
        const int width = columns.at(i).width;
        if (columns.at(i).share > 0)
            header->setSectionResizeMode(i, QHeaderView::Fixed);
        else
            header->setSectionResizeMode(i, width < 0 ? QHeaderView::Stretch
                                                      : (width == 0 ? QHeaderView::ResizeToContents : QHeaderView::Interactive));
        if (width > 0 && columns.at(i).share <= 0)
            header->resizeSection(i, width);
    }
    shareColumns();
}

void ListView::setColumnsSpread(bool spread)
{
    m_spread = spread;
    sizeColumns();
}

void ListView::setRowPanels(std::optional<RowPanels> panels)
{
    *m_rowPanels = std::move(panels);
    if (!m_table)
        return;
    m_table->setProperty("rowPanels", m_rowPanels->has_value());
    m_table->style()->unpolish(m_table);
    m_table->style()->polish(m_table);
    sizeColumns();
    m_table->viewport()->update();
}

void ListView::setPlainRows(bool plain)
{
    m_plainRows = plain;
    if (m_table)
        m_table->setAlternatingRowColors(!plain);
}

void ListView::shareColumns()
{
    if (!m_table)
        return;
    const QList<ListColumn> &columns = m_model->columns();
    QHeaderView *header = m_table->horizontalHeader();
    if (m_spread) {
        QList<int> wanted;
        int sum = 0, shown = 0;
        for (int i = 0; i < columns.size(); ++i) {
            const QAbstractItemView *view = m_table;
            const int w = header->isSectionHidden(i)
                              ? 0
                              : std::max({view->sizeHintForColumn(i), header->sectionSizeHint(i), columns.at(i).minWidth});
            wanted << w;
            sum += w;
            shown += header->isSectionHidden(i) ? 0 : 1;
        }
        const int spare = qMax(0, m_table->viewport()->width() - sum);
        const int each = shown > 0 ? spare / shown : 0;
        int left = shown;
        for (int i = 0; i < columns.size(); ++i) {
            if (header->isSectionHidden(i))
                continue;
            header->setSectionResizeMode(i, QHeaderView::Interactive);
            // The last shown column takes what the parting rounds away.
            header->resizeSection(i, wanted.at(i) + (--left == 0 ? spare - each * (shown - 1) : each));
        }
        return;
    }
    // A column taking the room left keeps its least width: where the room is
    // short it holds that width and the table scrolls.
    for (int i = 0; i < columns.size(); ++i) {
        if (columns.at(i).width >= 0 || columns.at(i).minWidth <= 0 || columns.at(i).share > 0)
            continue;
        int others = 0;
        for (int j = 0; j < columns.size(); ++j)
            if (j != i && !header->isSectionHidden(j))
                others += header->sectionSize(j);
        const bool squeezed = m_table->viewport()->width() - others < columns.at(i).minWidth;
        header->setSectionResizeMode(i, squeezed ? QHeaderView::Interactive : QHeaderView::Stretch);
        if (squeezed)
            header->resizeSection(i, columns.at(i).minWidth);
    }
    int shares = 0, fixed = 0;
    for (int i = 0; i < columns.size(); ++i) {
        if (columns.at(i).share > 0)
            shares += columns.at(i).share;
        else
            fixed += m_table->horizontalHeader()->sectionSize(i);
    }
    if (shares == 0)
        return;
    // What the other columns leave, parted by shares; the last shared column
    // takes the pixels the parting rounds away.
    const int room = std::max(0, m_table->viewport()->width() - fixed);
    int given = 0, last = -1;
    for (int i = 0; i < columns.size(); ++i) {
        if (columns.at(i).share <= 0)
            continue;
        const int w = room * columns.at(i).share / shares;
        m_table->horizontalHeader()->resizeSection(i, w);
        given += w;
        last = i;
    }
    if (last >= 0)
        m_table->horizontalHeader()->resizeSection(last, m_table->horizontalHeader()->sectionSize(last) + room - given);
}

bool ListView::eventFilter(QObject *watched, QEvent *event)
{
    if (m_table && watched == m_table->viewport() && event->type() == QEvent::Resize)
        shareColumns();
    return QStackedWidget::eventFilter(watched, event);
}

QRect ListView::buttonRect(const QModelIndex &index, const QString &key) const
{
    if (!m_table)
        return {};
    for (const CellButton &b : cellButtons(m_table->visualRect(index), m_table->font(), index))
        if (b.button.value(QStringLiteral("key")).toString() == key)
            return b.rect.toAlignedRect();
    return {};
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
    // A load already under way keeps the page's placeholder from now on.
    if (m_placeholding && !m_placeholder && m_feeCards)
        m_feeCards->hidePlaceholders();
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

void ListView::showMorePlaceholder(bool on)
{
    m_model->setTrailingPlaceholder(on);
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
    if (m_grows)
        m_fit->start();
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
    if (m_grows || m_placeholding || m_model->rowCount() == 0 || m_endAsked)
        return;
    const QScrollBar *bar = current()->verticalScrollBar();
    if (bar->maximum() - bar->value() > m_endDistance) {
        m_endHeld = false;
        return;
    }
    if (m_endHeld)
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
