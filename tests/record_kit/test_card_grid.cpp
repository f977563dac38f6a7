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
#include <QTimer>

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

    // Cards as tall as their own lines: one column gives each card its
    // height, several give each row its tallest card's. Cards follow one
    // another with neither gap nor overlap; the pointer, the scroll range,
    // the keyboard and scrolling to a card all find them where they are
    // drawn, before and after a search that leaves only the short ones.
    // A long list of cards of their own heights opens without measuring
    // every card: those in view are measured as they show, the rest while
    // the program is idle; a jump far down guesses the cards it passes at
    // the least height and measures them while idle, the view staying on
    // its cards. Either way each card ends where the next begins and the
    // scroll range ends with the last card's foot.
    void aLongListOfCardsOfTheirOwnHeightsMeasuresAsItGoes()
    {
        RecordCardLayout layout;
        layout.titleKey = "member_name";
        layout.lines = {{"Trainer:", "trainer_name"}, {"Phone:", "phone"}, {"Email:", "email"}};
        layout.labelShare = 0.4;
        layout.heightsByCard = true;
        QList<QJsonObject> records = members(12000);
        for (qsizetype i = 0; i < records.size(); i += 3) {
            records[i].insert("phone", "9820011122");
            records[i].insert("email", "someone.long@example.in");
        }
        RecordListModel jumped(layout), idle(layout), within(layout);
        jumped.setRecords(records);
        idle.setRecords(records);
        within.setRecords(records);
        OpenGrid a, b, c;
        for (OpenGrid *grid : {&a, &b, &c}) {
            grid->resize(380, 700);
            grid->setSourceModel(grid == &a ? &jumped : grid == &b ? &idle : &within);
            grid->show();
            QVERIFY(QTest::qWaitForWindowExposed(grid));
        }
        const auto cell = [](OpenGrid &grid, int row) {
            return grid.visualRect(grid.model()->index(row, 0)).translated(0, grid.verticalScrollBar()->value());
        };
        // The cards in view: each at its own height, one after the other.
        const auto ownHeightsInView = [&](OpenGrid &grid, const char *where) {
            const QModelIndex top = grid.indexAt(QPoint(grid.viewport()->width() / 2, 1));
            QVERIFY2(top.isValid(), where);
            int compared = 0;
            for (int row = top.row() + 1; row < grid.model()->rowCount()
                                          && grid.visualRect(grid.model()->index(row, 0)).top() < grid.viewport()->height();
                 ++row, ++compared) {
                QVERIFY2(cell(grid, row).top() == cell(grid, row - 1).bottom() + 1, where);
                QVERIFY2((cell(grid, row).height() > cell(grid, row - 1).height()) == (row % 3 == 0), where);
            }
            QVERIFY2(compared >= 2, where);
        };
        ownHeightsInView(b, "at the top");
        const int opened = b.verticalScrollBar()->maximum();
        const int n = int(records.size());
        // Straight to the end: the cards passed are guessed, not measured
        // (the range is shorter than the whole), those in view measured, and
        // the range ends with the last card's foot.
        a.scrollToBottom();
        QCoreApplication::processEvents();
        const int jumpedTo = a.verticalScrollBar()->maximum();
        QCOMPARE(jumpedTo, cell(a, n - 1).bottom() + 1 - a.viewport()->height());
        QVERIFY2(opened < jumpedTo, qPrintable(QStringLiteral("%1 at the opening, %2 after the jump").arg(opened).arg(jumpedTo)));
        ownHeightsInView(a, "at the end");
        QCOMPARE(a.verticalScrollBar()->value(), jumpedTo);
        const QRect lastInView = a.visualRect(jumped.index(n - 1, 0));
        // Into the middle of the guessed cards: those in view are measured as they show.
        c.scrollToBottom();
        QCoreApplication::processEvents();
        c.verticalScrollBar()->setValue(c.verticalScrollBar()->maximum() / 2);
        QCoreApplication::processEvents();
        c.viewport()->repaint();
        ownHeightsInView(c, "in the middle");
        // Scrolled up onto guessed cards, the cards in view move with the bar alone.
        for (int step = 0; step < 4; ++step) {
            const QModelIndex top = c.indexAt(QPoint(c.viewport()->width() / 2, 1));
            const int was = c.visualRect(top).top();
            const int value = c.verticalScrollBar()->value();
            c.verticalScrollBar()->setValue(value - 250);
            c.viewport()->repaint();
            QCOMPARE(c.visualRect(top).top(), was + value - c.verticalScrollBar()->value());
        }
        ownHeightsInView(c, "scrolled up");
        // Left alone, all three reach the whole range with every card where
        // the one never jumped has it, and the jumped view still shows the end.
        const auto measuring = [](OpenGrid &grid) {
            const QList<QTimer *> timers = grid.findChildren<QTimer *>();
            return std::any_of(timers.cbegin(), timers.cend(), [](const QTimer *t) { return t->isActive(); });
        };
        QTRY_VERIFY_WITH_TIMEOUT(!measuring(a) && !measuring(b) && !measuring(c), 30000);
        const int whole = b.verticalScrollBar()->maximum();
        QVERIFY(whole > jumpedTo);
        QCOMPARE(whole, cell(b, n - 1).bottom() + 1 - b.viewport()->height());
        QCOMPARE(a.verticalScrollBar()->maximum(), whole);
        QCOMPARE(c.verticalScrollBar()->maximum(), whole);
        for (int row = 0; row < n; row += 97) {
            QCOMPARE(cell(a, row), cell(b, row));
            QCOMPARE(cell(c, row), cell(b, row));
        }
        QCOMPARE(a.visualRect(jumped.index(n - 1, 0)), lastInView);
        QCOMPARE(a.verticalScrollBar()->value(), whole);
        b.scrollToBottom();
        QCoreApplication::processEvents();
        QCOMPARE(cell(b, n - 1), cell(a, n - 1));
        QCOMPARE(b.indexAt(b.visualRect(idle.index(n - 1, 0)).center()), idle.index(n - 1, 0));
    }

    void cardsOfTheirOwnHeights_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("one column") << 380 << 1;
        QTest::newRow("two columns") << 640 << 2;
    }
    void cardsOfTheirOwnHeights()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        RecordCardLayout layout;
        layout.titleKey = "member_name";
        layout.lines = {{"Trainer:", "trainer_name"}, {"Phone:", "phone"}, {"Email:", "email"}, {"Father:", "father_name"}};
        layout.labelShare = 0.4;
        layout.heightsByCard = true;
        layout.searchKeys = {"trainer_name"};
        layout.actions = {{"open", "Open", QColor(0x2E, 0x7D, 0x32)}};
        RecordListModel model(layout);
        // Every third card with four lines, the others with one.
        QList<QJsonObject> records = members(23);
        for (qsizetype i = 0; i < records.size(); i += 3) {
            records[i].insert("phone", "9820011122");
            records[i].insert("email", "someone.long@example.in");
            records[i].insert("father_name", "Rakesh Sharma");
        }
        model.setRecords(records);
        OpenGrid grid;
        grid.resize(width, 700);
        grid.setSourceModel(&model);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QCOMPARE(grid.columns(), columns);
        const auto cell = [&](int row) {
            return grid.visualRect(model.index(row, 0)).translated(0, grid.verticalScrollBar()->value());
        };
        const auto placed = [&](const char *when) {
            const int n = model.rowCount();
            for (int row = 0; row < n; ++row) {
                const QRect c = cell(row);
                const int lines = int(model.index(row, 0).data(RecordListModel::LinesRole).toStringList().size());
                if (columns == 1 && row > 0) {
                    QVERIFY2(c.top() == cell(row - 1).bottom() + 1, qPrintable(where(when, row)));
                    const int before = int(model.index(row - 1, 0).data(RecordListModel::LinesRole).toStringList().size());
                    if (lines != before)
                        QVERIFY2((c.height() > cell(row - 1).height()) == (lines > before), qPrintable(where(when, row)));
                }
                if (columns > 1 && row % columns) {
                    // Beside the card before it, as tall.
                    QVERIFY2(c.top() == cell(row - 1).top() && c.height() == cell(row - 1).height(), qPrintable(where(when, row)));
                    QVERIFY2(c.left() == cell(row - 1).right() + 1, qPrintable(where(when, row)));
                }
                if (columns > 1 && row >= columns && row % columns == 0)
                    QVERIFY2(c.top() == cell(row - columns).bottom() + 1, qPrintable(where(when, row)));
            }
            // The scroll range ends with the last card's foot.
            QVERIFY2(grid.verticalScrollBar()->maximum() == cell(n - 1).bottom() + 1 - grid.viewport()->height(), when);
            // The pointer finds each card in its middle and at its edges, scrolled anywhere.
            for (const int scrolled : {0, grid.verticalScrollBar()->maximum() / 3, grid.verticalScrollBar()->maximum()}) {
                grid.verticalScrollBar()->setValue(scrolled);
                for (int row = 0; row < n; ++row) {
                    const QRect shown = grid.visualRect(model.index(row, 0));
                    for (const QPoint &at : {shown.center(), shown.topLeft(), shown.bottomRight()})
                        if (grid.viewport()->rect().contains(at))
                            QVERIFY2(grid.indexAt(at) == model.index(row, 0), qPrintable(where(when, row)));
                }
            }
            // Down and up move by a row of cards; scrolled to the top, a card starts there.
            using Action = OpenGrid::CursorAction;
            for (int row = 0; row < n; ++row) {
                grid.setCurrentIndex(model.index(row, 0));
                const QModelIndex down = grid.moveCursor(Action::MoveDown, {});
                QVERIFY2(down.row() == (row + columns < n ? row + columns : row), qPrintable(where(when, row)));
                const QModelIndex up = grid.moveCursor(Action::MoveUp, {});
                QVERIFY2(up.row() == (row >= columns ? row - columns : row), qPrintable(where(when, row)));
                grid.scrollTo(model.index(row, 0), QAbstractItemView::PositionAtTop);
                const int top = grid.visualRect(model.index(row, 0)).top();
                QVERIFY2(top == 0 || grid.verticalScrollBar()->value() == grid.verticalScrollBar()->maximum(),
                         qPrintable(where(when, row)));
            }
        };
        placed("all cards");
        if (QTest::currentTestFailed())
            return;
        const int tall = grid.verticalScrollBar()->maximum();
        // Only the short ones left: placed again, the list shorter.
        model.setSearch(QStringLiteral("self"));
        grid.doItemsLayout();
        QCoreApplication::processEvents();
        QVERIFY(model.rowCount() > 0 && model.rowCount() < 23);
        placed("after a search");
        QVERIFY(grid.verticalScrollBar()->maximum() < tall);
    }
};

TESSA_TEST_MAIN(TestCardGrid)
#include "test_card_grid.moc"
