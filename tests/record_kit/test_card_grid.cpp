// The record kit's card grid works out each card's place from its row. Qt's
// flow layout of the same cells (a list view in icon mode with the card's
// size as its grid) is the measure: the same places, hits, scroll ranges,
// keyboard moves, scrolling to a card and the same pixels, at the widths of
// a phone, a tablet and a desktop, with a short last row, a single card and
// none.
#include "test_main.h"

#include "ui/records/record_cards.h"

#include <QApplication>
#include <QJsonObject>
#include <QScrollBar>
#include <QTest>

namespace {

// The flow layout as the grid once used it.
class FlowGrid : public QListView
{
public:
    FlowGrid()
    {
        setUpCardGrid(this);
        setViewportMargins(8, 8, 8, 8);
        setLayoutMode(QListView::SinglePass);
        setMouseTracking(true);
        verticalScrollBar()->setSingleStep(24);
    }
    using QListView::moveCursor;
};

class OpenGrid : public RecordCardGrid
{
public:
    using RecordCardGrid::CursorAction;
    using RecordCardGrid::moveCursor;
};

QList<QJsonObject> members(int count)
{
    QList<QJsonObject> out;
    for (int i = 0; i < count; ++i)
        out.append({{"id", i}, {"member_name", QStringLiteral("Member %1 Rao").arg(i)}, {"trainer_name", i % 3 ? "self" : "Kabir"}});
    return out;
}

QString where(const char *what, int row)
{
    return QStringLiteral("%1 of card %2").arg(QLatin1String(what)).arg(row);
}

} // namespace

class TestCardGrid : public QObject
{
    Q_OBJECT

private slots:
    void placesAsTheFlowLayout_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("buttons");
        for (int width : {380, 640, 1000, 1280})
            for (int count : {0, 1, 3, 7, 41})
                QTest::addRow("%d wide, %d cards", width, count) << width << count << false;
        QTest::addRow("buttons, 800 wide") << 800 << 9 << true;
        QTest::addRow("buttons, 300 wide") << 300 << 5 << true;
    }
    void placesAsTheFlowLayout()
    {
        QFETCH(int, width);
        QFETCH(int, count);
        QFETCH(bool, buttons);
        RecordCardLayout layout;
        layout.titleKey = "member_name";
        layout.lines = {{"Trainer:", "trainer_name"}};
        if (buttons)
            layout.actions = {{"edit", "Edit", QColor(0x15, 0x65, 0xC0)}};
        RecordListModel model(layout);
        model.setRecords(members(count));

        OpenGrid grid;
        grid.resize(width, 700);
        grid.setSourceModel(&model);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        FlowGrid flow;
        auto *delegate = new RecordCardDelegate(&flow);
        delegate->setActions(layout.actions);
        delegate->setCardSize(grid.cardSize());
        flow.setItemDelegate(delegate);
        flow.setModel(&model);
        flow.setGridSize(grid.cardSize());
        flow.resize(width, 700);
        // Beside the grid, not under it: the pointer finds each where it is.
        flow.move(grid.x(), grid.y() + 800);
        flow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&flow));
        // The grid sets its cards' size as its width and scroll bar change;
        // the flow takes the same cells.
        const auto layOut = [&] {
            grid.doItemsLayout();
            QCoreApplication::processEvents();
            delegate->setCardSize(grid.cardSize());
            flow.setGridSize(grid.cardSize());
            flow.doItemsLayout();
            QCoreApplication::processEvents();
        };
        layOut();

        const auto sameBars = [&](const char *when) {
            for (auto [a, b] : {std::pair{grid.verticalScrollBar(), flow.verticalScrollBar()},
                                std::pair{grid.horizontalScrollBar(), flow.horizontalScrollBar()}}) {
                QVERIFY2(a->maximum() == b->maximum(), when);
                QVERIFY2(a->value() == b->value(), when);
                QVERIFY2(a->isVisible() == b->isVisible(), when);
                if (count > 0) {
                    QVERIFY2(a->pageStep() == b->pageStep(), when);
                    QVERIFY2(a->singleStep() == b->singleStep(), when);
                }
            }
            QVERIFY2(grid.viewport()->geometry() == flow.viewport()->geometry(), when);
        };
        sameBars("laid out");
        if (QTest::currentTestFailed())
            return;
        const QSize cell = grid.cardSize();
        for (const int scrolled : {0, 1, 2}) {
            grid.verticalScrollBar()->setValue(scrolled * cell.height() / 2);
            flow.verticalScrollBar()->setValue(scrolled * cell.height() / 2);
            QCoreApplication::processEvents();
            for (int row = 0; row < count; ++row)
                QCOMPARE(grid.visualRect(model.index(row, 0)), flow.visualRect(model.index(row, 0)));
            for (int y = -4; y < grid.viewport()->height() + 4; y += 37)
                for (int x = -4; x < grid.viewport()->width() + 4; x += 29)
                    QCOMPARE(grid.indexAt({x, y}), flow.indexAt({x, y}));
            // The same pixels, with the pointer over a card or over the
            // room after the last.
            const QPoint over(grid.viewport()->width() * 3 / 4, grid.viewport()->height() * 2 / 3);
            QImage shots[2];
            for (QAbstractItemView *view : {static_cast<QAbstractItemView *>(&grid), static_cast<QAbstractItemView *>(&flow)}) {
                // Two steps: the pointer truly moves in each window.
                QTest::mouseMove(view->viewport(), over - QPoint(1, 1));
                QTest::mouseMove(view->viewport(), over);
                QCoreApplication::processEvents();
                shots[view == &flow] = view->viewport()->grab().toImage();
            }
            QCOMPARE(shots[0], shots[1]);
        }
        // The keyboard's moves and scrolling to a card.
        using Action = OpenGrid::CursorAction;
        for (int row = 0; row < count; ++row) {
            for (Action action : {Action::MoveUp, Action::MoveDown, Action::MoveLeft, Action::MoveRight, Action::MoveHome,
                                  Action::MoveEnd, Action::MovePageUp, Action::MovePageDown, Action::MoveNext,
                                  Action::MovePrevious}) {
                grid.setCurrentIndex(model.index(row, 0));
                flow.setCurrentIndex(model.index(row, 0));
                QVERIFY2(grid.moveCursor(action, {}) == flow.moveCursor(action, {}), qPrintable(where("a move", row)));
            }
            for (auto hint : {QAbstractItemView::EnsureVisible, QAbstractItemView::PositionAtTop,
                              QAbstractItemView::PositionAtBottom, QAbstractItemView::PositionAtCenter}) {
                grid.scrollTo(model.index(row, 0), hint);
                flow.scrollTo(model.index(row, 0), hint);
                sameBars(qPrintable(where("scrolling to", row)));
            }
        }
        // A search that leaves fewer cards, and all of them again.
        for (const QString &search : {QStringLiteral("kabir"), QString()}) {
            model.setSearch(search);
            layOut();
            sameBars("after a search");
            for (int row = 0; row < model.rowCount(); ++row)
                QCOMPARE(grid.visualRect(model.index(row, 0)), flow.visualRect(model.index(row, 0)));
        }
    }
};

TESSA_TEST_MAIN(TestCardGrid)
#include "test_card_grid.moc"
