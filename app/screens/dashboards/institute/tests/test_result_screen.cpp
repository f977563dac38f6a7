/*
 * Builds the page of an institute's test records and the popup that shows one test. The free
 * functions put together what ListPage is given (request, filter, cards, deletion and wording),
 * and the class adds what needs state: asking again after a 503, moving the filter to what the
 * answer names, and loading details. Viewing a card runs openTest, then loadDetails, then
 * fillDetails, whose button can lead on to openQuestionPaper. m_details names the popup now in
 * charge; loadDetails compares it with its own popup after the wait, so an answer for a closed or
 * replaced popup is let go.
 */
#include "test_result_screen.h"
#include "core/formats.h"

#include "test_cards.h"
#include "test_rows.h"
#include "tests_calls.h"
#include "core/clock.h"
#include "core/json_read.h"
#include "ui/popup/popup.h"
#include "ui/files/document_viewer.h"
#include "ui/forms/form_page.h"
#include "ui/lists/list_failure.h"
#include "ui/lists/list_period.h"
#include "ui/lists/list_view.h"
#include "ui/shimmer.h"
#include "ui/theme.h"
#include "ui/tokens.h"

#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

namespace TestResultParts {

const QColor kTestGreen(0x28, 0xA7, 0x45);
const QColor kTestBlue(0x25, 0x63, 0xEB);

QString testText(const QJsonObject &r, const char *key) { return JsonRead::text(r, QLatin1String(key)); }

// Every placeholder of the page and its details: light grey bars whose
// opacity goes 0.3 to 0.8 and back, 1500 ms each way.
ShimmerSweep testSweep() { return ShimmerSweep::pulsing(QColor(0xD5, 0xDB, 0xE3), 1500, 0.3, 0.8); }

// While the list loads, placeholders stand for the whole page: the filter
// panel (its title, a full-width field and two buttons), a heading of two
// bars, and cards in the grid's shape: 3 in one column, 4 in two, 6 in
// three, each with a title, a badge, four rows and two buttons.
ShimmerView *testPlaceholders(QWidget *page)
{
    // Two widths are at work: the lambda's width is the room to draw in, while the window's width
    // picks the columns, gap and card ratio through ExamCardGrid's own functions. The window's
    // width is read inside the lambda, so each shape is built from the width at that moment and
    // not from the one at construction.
    return new ShimmerView(testSweep(), [page](qreal width) {
        ShimmerShape shape;
        const int windowWidth = page->window()->width();
        const int columns = ExamCardGrid::columnsFor(windowWidth);
        const int gap = ExamCardGrid::gapFor(windowWidth);
        const int count = columns == 1 ? 3 : columns == 2 ? 4 : 6;
        // The panel's 164 is the sum of its parts: the buttons start 108 down and are 38 high,
        // which leaves 18 under them, the same margin as above the title. A change to one of these
        // offsets needs the height changed with it.
        const QRectF filter(gap, gap, width - 2 * gap, 164);
        shape.panels.append({filter, 14, Qt::white, QColor(0xE3, 0xE8, 0xEF)});
        shape.blocks.append({QRectF(filter.left() + 18, filter.top() + 18, qMin<qreal>(200, filter.width() * 0.5), 20)});
        shape.blocks.append({QRectF(filter.left() + 18, filter.top() + 56, filter.width() - 36, 40), 8});
        // The two buttons share what is left after 18 on each side and 12 between them. In a panel
        // 348 wide each gets (348 - 36 - 12) / 2 = 150, and the second starts at 18 + 150 + 12,
        // written below as 30 + button.
        const qreal button = (filter.width() - 36 - 12) / 2;
        shape.blocks.append({QRectF(filter.left() + 18, filter.top() + 108, button, 38), 8});
        shape.blocks.append({QRectF(filter.left() + 30 + button, filter.top() + 108, button, 38), 8});
        // QRectF's bottom is top plus height, without the one-less of the integer QRect, so the
        // heading sits exactly 18 under the panel.
        const qreal heading = filter.bottom() + 18;
        shape.blocks.append({QRectF(gap, heading, qMin<qreal>(180, width * 0.4), 20)});
        shape.blocks.append({QRectF(width - gap - 90, heading, 90, 20)});
        const qreal top = heading + 20 + 6;
        // There is one gap more than there are columns, as both outer edges have one too: 3
        // columns take 4 gaps out of the width.
        const qreal cardWidth = (width - gap * (columns + 1)) / columns;
        const qreal cardHeight = cardWidth / ExamCardGrid::ratioFor(windowWidth);
        for (int i = 0; i < count; ++i) {
            // The remainder gives the column and the whole-number division the row. In two
            // columns, card 3 lands in column 1 of row 1, both counted from 0.
            const QRectF card(gap + (i % columns) * (cardWidth + gap), top + gap + (i / columns) * (cardHeight + gap), cardWidth, cardHeight);
            shape.panels.append({card, 14, Qt::white, QColor(0xE3, 0xE8, 0xEF)});
            shape.blocks.append({QRectF(card.left() + 14, card.top() + 14, card.width() * 0.5, 18)});
            shape.blocks.append({QRectF(card.right() - 90, card.top() + 14, 76, 18), 9});
            for (int row = 0; row < 4; ++row) {
                const qreal y = card.top() + 52 + row * 28;
                shape.blocks.append({QRectF(card.left() + 14, y, 70, 12)});
                shape.blocks.append({QRectF(card.left() + 110, y, card.width() * 0.4, 12)});
            }
            // Leaves 14 at each side and 8 between the buttons: a card 300 wide gives (300 - 36) /
            // 2 = 132 each, the first from 14 to 146, the second from 154 to 286.
            const qreal half = (card.width() - 36) / 2;
            shape.blocks.append({QRectF(card.left() + 14, card.bottom() - 50, half, 36), 8});
            shape.blocks.append({QRectF(card.left() + 22 + half, card.bottom() - 50, half, 36), 8});
        }
        // The row count is rounded up, so a part-filled last row would still get its full height:
        // 4 cards in two columns give (4 + 1) / 2 = 2 rows.
        shape.height = top + gap + ((count + columns - 1) / columns) * (cardHeight + gap);
        return shape;
    });
}

// While a test's details load: a panel of seven label and value bars, the
// labels in the details' own column, and a block 200 high under it.
ShimmerView *testDetailsPlaceholders(QWidget *page)
{
    auto *view = new ShimmerView(testSweep(), [page](qreal width) {
        ShimmerShape shape;
        const qreal column = TestResultScreen::detailLabelWidth(page->window()->width());
        // Seven rows make 14 + 7 * 28 = 210. The last bar starts at 182 and is 14 high, so 14 stay
        // free under it as above the first.
        const QRectF panel(0, 0, width, 14 + TestResultScreen::kDetailRows * 28);
        shape.panels.append({panel, 10, QColor(0xF8, 0xFA, 0xFC), QColor(0xE3, 0xE8, 0xEF)});
        for (int row = 0; row < TestResultScreen::kDetailRows; ++row) {
            const qreal y = 14 + row * 28;
            shape.blocks.append({QRectF(14, y, column - 24, 14)});
            // The value bar takes 0.6 of the room beside the label column. With width 500 and
            // column 120 that is (500 - 28 - 120) * 0.6 = 211.2; in a very narrow popup the room
            // goes below zero and the bound keeps the bar at width 0.
            shape.blocks.append({QRectF(14 + column, y, qMax<qreal>(0, (width - 28 - column) * 0.6), 14)});
        }
        const QRectF block(0, panel.bottom() + 16, width, 200);
        shape.blocks.append({block, 10});
        shape.height = block.bottom();
        return shape;
    });
    view->setObjectName(QStringLiteral("detailsPlaceholders"));
    return view;
}

CallInput testListInput(const ListQuery &q)
{
    // An unset preset is asked for as "all", the same key the filter starts with, so the request
    // names a filter either way.
    const QString preset = q.period.preset.isEmpty() ? QStringLiteral("all") : q.period.preset;
    CallInput in{{"filter_type", preset}, {"user_id", q.userId}};
    // Dates go along only for the custom preset and only when both are valid, so a half-chosen
    // range is never sent. For "week" or "month" the request holds just the key and the user's id,
    // even if dates chosen earlier are still in the period.
    if (preset == QLatin1String("custom") && q.period.from.isValid() && q.period.to.isValid()) {
        in.add(QStringLiteral("from_date"), q.period.from.toString(QStringLiteral("yyyy-MM-dd")));
        in.add(QStringLiteral("to_date"), q.period.to.toString(QStringLiteral("yyyy-MM-dd")));
    }
    return in;
}

SoftDeleteWords testDeleteWords()
{
    SoftDeleteWords w;
    w.look = SoftDeleteWords::Look::Card;
    w.confirmTitle = QStringLiteral("Confirm Delete");
    // The record is kept for 30 days: the question says so, as the note after it does.
    w.confirmLines = {QStringLiteral("Are you sure you want to delete this test record? You can restore it from Customer "
                                     "Support → Deleted Data within 30 days.")};
    w.confirmCloseButton = true;
    w.confirmWidth = 500;
    w.sideRoom = 20;
    w.cancelOutlined = true;
    w.doneButtonWide = true;
    w.confirmButtonName = QStringLiteral("confirmDeleteTest");
    w.waitTitle = QStringLiteral("Deleting...");
    w.waitName = QStringLiteral("deletingTest");
    w.waitOverConfirmation = true;
    w.waitRing = kTestGreen;
    w.doneTitle = QStringLiteral("Deleted Successfully");
    w.doneName = QStringLiteral("testDeleted");
    w.doneTitleIcon = {MaterialIcon(0xe86c), kTestGreen};
    w.note.answerKey = QStringLiteral("message");
    w.note.answerFallback = QStringLiteral(
        "Test record deleted successfully! You can restore this data within 30 days from the Deleted Data section in Customer "
        "Support. After 30 days, it will be permanently deleted.");
    w.note.lines = {{QStringLiteral("%answer")},
                    {QStringLiteral("To restore this data, go to Customer Support → Deleted Data within 30 days."), {}, false, true,
                     QColor(0x1E, 0x88, 0xE5), false, false, 0xe88e, false, true}};
    return w;
}

ListPageSetup testPageSetup(const ScreenContext &context)
{
    ListPageSetup s;
    s.screenName = QStringLiteral("TestResultScreen");
    s.title = QStringLiteral("Test Records");
    s.icon = MaterialIcon(0xe873);
    s.business = context.kind;
    s.failures = TestCalls::listTexts();
    s.call.shape = TestCalls::list;
    s.call.input = testListInput;
    s.call.answerKey = QStringLiteral("tests");
    PeriodFilterSetup period;
    period.title = QStringLiteral("Filter Test Records");
    // The keys are also the filter_type values that testListInput sends and that
    // showAnsweredFilter looks for in the answer, so renaming one here changes the request as
    // well. "week" and "month" have the span All because no dates are worked out on this side for
    // them.
    period.presets = {{QStringLiteral("all"), QStringLiteral("All Records"), Period::Span::All},
                      {QStringLiteral("week"), QStringLiteral("Last 7 Days"), Period::Span::All},
                      {QStringLiteral("month"), QStringLiteral("Last 30 Days"), Period::Span::All},
                      {QStringLiteral("custom"), QStringLiteral("Custom Date Range"), Period::Span::Range}};
    period.firstPreset = QStringLiteral("all");
    period.presetDropDown = true;
    period.applyIcon = MaterialIcon(0xef4f); // filter
    period.pickers = PeriodFilterSetup::Pickers::Range;
    period.captions = PeriodFilterSetup::Captions::Above;
    period.fromCaption = QStringLiteral("From Date");
    period.toCaption = QStringLiteral("To Date");
    period.rangeDays = PeriodFilterSetup::RangeDays{};
    period.apply = QStringLiteral("Apply Filter");
    period.reset = QStringLiteral("Reset");
    period.resetIcon = Icons::refresh;
    s.period = period;
    // TestResultScreen's constructor casts the page's card view to ExamCardGrid without a check.
    // Returning another kind of view here would make that cast invalid.
    s.cardView = [](ListModel *) -> QListView * { return new ExamCardGrid; };
    // A failed Apply keeps the records on show.
    s.failedLoadKeepsRows = true;
    // One page that scrolls as a whole: the filter goes up with the cards.
    s.pageScrollsBelow = 320;
    s.listName = QStringLiteral("testList");
    s.states.empty = QStringLiteral("No test records found");
    s.states.emptyHint = QStringLiteral("Create your first test record to get started.");
    s.states.emptyName = QStringLiteral("noTests");
    s.states.emptyIcon = 0xe896; // a list
    ListPageSetup::Removal removal;
    removal.words = testDeleteWords();
    removal.shape = TestCalls::remove;
    removal.failures = TestCalls::removeTexts();
    // The delete call goes to the same address as the list, and the action field tells the back
    // end what is wanted. The 0 stands in only for a record without a usable id, which the allows
    // rule below refuses.
    removal.input = [](const ListQuery &q, const QJsonObject &r) {
        return CallInput{{"action", QStringLiteral("delete")},
                         {"test_id", QString::number(TestRules::idOf(r).value_or(0))},
                         {"user_id", q.userId}};
    };
    removal.allows = [](const QJsonObject &r) { return TestRules::idOf(r).has_value(); };
    s.removal = removal;
    // The page handed in is the TestResultScreen this setup was made for, which is what makes the
    // static cast valid. A setup reused for another ListPage would break it.
    s.onAction = [](ListPage *page, const QString &key, const QJsonObject &record) {
        if (key == QLatin1String("view"))
            static_cast<TestResultScreen *>(page)->openTest(record);
    };
    return s;
}

// Missing, null and empty values all end as the fallback, which is itself empty unless the caller
// gives one. Nothing is trimmed here, so a caller for whom blanks matter must trim the result.
QString testValue(const QJsonObject &r, const char *key, const QString &fallback = {})
{
    const QString v = JsonRead::textForm(r.value(QLatin1String(key))).value_or(QString());
    return v.isEmpty() ? fallback : v;
}

// A shaded panel for the details' parts.
QFrame *testPanel(QLayout *inside)
{
    auto *panel = new QFrame;
    Theme::setStyleRole(panel, QStringLiteral("noticeBox"));
    inside->setContentsMargins(14, 12, 14, 12);
    // From here the frame owns the layout and the widgets in it; the frame itself has no owner
    // until the caller adds it to the popup's body.
    panel->setLayout(inside);
    return panel;
}

// The record's rows in a panel: each label in a column 120 wide (100 in a
// window narrower than 450, wider only where a label needs it), the value
// beside it, wrapped. The column follows the window as it is resized.
class TestDetailRows : public QFrame
{
public:
    explicit TestDetailRows(const QList<QPair<QString, QString>> &rows)
    {
        setObjectName(QStringLiteral("detailRows"));
        Theme::setStyleRole(this, QStringLiteral("noticeBox"));
        auto *grid = new QGridLayout(this);
        grid->setContentsMargins(14, 12, 14, 12);
        // No spacing between the columns, as the room between label and value is already part of
        // the width that fitColumn gives the labels.
        grid->setHorizontalSpacing(0);
        grid->setVerticalSpacing(8);
        for (int i = 0; i < rows.size(); ++i) {
            auto *label = new QLabel(rows[i].first);
            label->setObjectName(QStringLiteral("detailLabel"));
            Theme::setText(label, Tokens::Type::caption, Tokens::mutedText);
            auto *value = new QLabel(rows[i].second);
            value->setObjectName(QStringLiteral("detailValue"));
            value->setWordWrap(true);
            // Values come from the stored record, so they are shown as plain text: a value such as
            // "<b>A</b>" appears with its brackets instead of being drawn as bold.
            value->setTextFormat(Qt::PlainText);
            Theme::setText(value, Tokens::Type::bodySmall, Tokens::text);
            grid->addWidget(label, i, 0, Qt::AlignLeft | Qt::AlignTop);
            grid->addWidget(value, i, 1, Qt::AlignTop);
            m_labels << label;
        }
        grid->setColumnStretch(1, 1);
    }
    // The column for the window's width now.
    void fitColumn()
    {
        int column = TestResultScreen::detailLabelWidth(window()->width());
        for (QLabel *label : std::as_const(m_labels))
            column = qMax(column, label->sizeHint().width() + 8);
        // Labels that already have the width are left alone. Setting a fixed width asks for a new
        // layout, which can resize the panel and lead back here through resizeEvent; the test lets
        // that settle.
        for (QLabel *label : std::as_const(m_labels))
            if (label->width() != column || label->minimumWidth() != column)
                label->setFixedWidth(column);
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QFrame::resizeEvent(event);
        fitColumn();
    }

private:
    QList<QLabel *> m_labels;
};

} // namespace TestResultParts

using namespace TestResultParts;

// The placeholders and the real rows both take their column from here, so the values keep their
// place when the details arrive, unless a long label widens the column. A window of 449 gets 100,
// one of 450 gets 120.
int TestResultScreen::detailLabelWidth(int windowWidth)
{
    return windowWidth < 450 ? 100 : 120;
}

TestResultScreen::TestResultScreen(const ScreenContext &context, QWidget *parent) : ListPage(testPageSetup(context), parent)
{
    // Valid because testPageSetup's cardView makes an ExamCardGrid. The pointer must be set before
    // the connection to its cards below.
    m_grid = static_cast<ExamCardGrid *>(view()->cards());
    // The back arrow on a round light disc.
    QToolButton *back = frame()->header()->backButton();
    Theme::setStyleRole(back, QStringLiteral("testBackRound"));
    back->setFixedSize(40, 40);
    m_placeholders = testPlaceholders(this);
    // The placeholders draw the filter too: the real one waits until they go.
    setPagePlaceholder(m_placeholders, true);
    // Only "delete" is told apart; every other key a card sends opens the details.
    connect(m_grid->cards(), &TestCardDelegate::action, this, [this](const QString &key, const QJsonObject &record) {
        if (key == QLatin1String("delete"))
            confirmDelete(record);
        else
            openTest(record);
    });
    connect(loader(), &ListLoader::failed, this, [this](const Failure &failure, bool reset) {
        // The count goes up before the wait starts, so retryLater gets 1, 2 and then 3, and a
        // further 503 finds the limit reached and starts nothing. Other failures leave the count
        // as it is; only a successful load with reset set puts it back to 0.
        if (reset && failure.status == 503 && m_retries < kMaxRetries)
            retryLater(++m_retries);
    });
    connect(loader(), &ListLoader::loaded, this, [this](const ListChunk &chunk, bool reset) {
        if (!reset)
            return;
        m_retries = 0;
        showAnsweredFilter(chunk.answer);
    });
}

void TestResultScreen::showAnsweredFilter(const QJsonObject &answer)
{
    // The chip shows the filter the back end applied ("all" when it names
    // none); a name that is not one of the chips moves nothing.
    const QJsonValue given = answer.value(QStringLiteral("filter_type"));
    // Only a missing or null name means "all". A value of another type turns into an empty string,
    // which matches none of the presets in the loop below.
    const QString key = given.isUndefined() || given.isNull() ? QStringLiteral("all") : given.toString();
    PeriodFilter *filter = periodFilter();
    // Nothing is set when the filter already shows this key, so the usual answer, which repeats
    // what was asked, leaves the filter untouched.
    if (!filter || key == filter->presetKey())
        return;
    for (const PeriodFilterSetup::Preset &preset : filter->setup().presets) {
        if (preset.key != key)
            continue;
        // Works on a copy of the period and changes only its preset, so dates already chosen are
        // still there if the user goes back to the custom range.
        Period shown = filter->period();
        shown.preset = key;
        filter->setPeriod(shown);
        return;
    }
}

// Takes the attempt by value: the wait belongs to the failure that started it, even if m_retries
// is put back to 0 meanwhile.
QCoro::Task<> TestResultScreen::retryLater(int attempt)
{
    // 5 s, then 10 s, then 20 s; the runner said the message once.
    const auto watch = calls().watch();
    co_await Timing::sleep(5000LL << (attempt - 1));
    if (!watch)
        co_return;
    reloadInPlace();
}

// The record is taken by value, so the coroutine holds its own copy and does not depend on the
// signal argument it was started from. A record without a usable id opens nothing, since there
// would be nothing to ask for.
QCoro::Task<> TestResultScreen::openTest(QJsonObject record)
{
    const std::optional<qint64> id = TestRules::idOf(record);
    if (!id)
        co_return;
    // One details popup at a time: an earlier one is finished before m_details moves on to the new
    // one.
    if (m_details)
        m_details->finish();
    // Closed by its own button only, at 90% of the window.
    auto *popup = new Popup(this, QStringLiteral("Test Details"), false);
    popup->setObjectName(QStringLiteral("testDetails"));
    popup->setFill(0.9);
    popup->addCloseButton();
    // Must be set before loadDetails runs, which drops its answer when m_details is not the popup
    // it was given.
    m_details = popup;
    popup->present();
    co_await loadDetails(popup, *id);
}

// Fills the popup with placeholders, asks for the test and replaces them with the details, a
// notice or a failure with Retry. Retry calls it again for the same popup, so it has to work on a
// body that has been used before.
QCoro::Task<> TestResultScreen::loadDetails(Popup *popup, qint64 id)
{
    ShimmerView *loading = testDetailsPlaceholders(this);
    popup->body()->addWidget(loading);
    CallOptions options;
    options.slot = QStringLiteral("details"); // another test opened drops this answer
    options.texts = TestCalls::detailsTexts();
    const CallInput input{{"id", QString::number(id)}, {"user_id", identity().userId}};
    const auto outcome = co_await calls().run(TestCalls::details, input, options);
    // m_details is a QPointer and turns null when the popup is destroyed, so the raw pointer is
    // compared here but not followed. The placeholders are left alone on this path too, as they
    // belong to that popup and may have gone with it.
    if (outcome.dropped || !m_details || m_details != popup)
        co_return;
    loading->deleteLater();
    // deleteLater acts only once control is back in the event loop; hiding takes the placeholders
    // out of the layout at once, so they take no room beside what is added next.
    loading->hide();
    if (!outcome) {
        // A failed load is no record without details: it says why, with Retry.
        const FailedLoadView failed = FailedLoadView::make(nullptr);
        failed.message->setText(ListFailure::words(outcome.failure));
        // A guarded pointer, as the slot can run after the view has gone. Retry then does nothing,
        // and neither does it when another popup has taken over.
        QPointer<QWidget> view = failed.view;
        connect(failed.retry, &QPushButton::clicked, this, [this, popup, id, view] {
            if (!view || m_details != popup)
                return;
            view->hide();
            // The button being pressed is part of this view, so the view cannot be deleted
            // outright inside the button's own signal. The new load goes on by itself after the
            // slot returns.
            view->deleteLater();
            loadDetails(popup, id);
        });
        popup->body()->addWidget(failed.view);
        co_return;
    }
    QList<QJsonObject> students;
    // A missing or wrongly typed list reads as an empty array, and entries that are not objects
    // are skipped. With none left, the details simply have no score section.
    for (const QJsonValue &v : outcome.value->value(QStringLiteral("students")).toArray())
        if (v.isObject())
            students << v.toObject();
    const QJsonValue test = outcome.value->value(QStringLiteral("test"));
    if (!test.isObject()) {
        popup->addText(QStringLiteral("No test details available"));
        co_return;
    }
    fillDetails(test.toObject(), students);
}

// Adds the parts from top to bottom: rows, description, paper, scores. Call it only while
// m_details is set; loadDetails has just checked that, with no wait in between.
void TestResultScreen::fillDetails(const QJsonObject &test, const QList<QJsonObject> &students)
{
    Popup *popup = m_details;
    // These seven rows are what kDetailRows counts and the placeholder panel is sized by, so a row
    // added or removed here needs the constant changed too.
    auto *rows = new TestDetailRows({{QStringLiteral("Subject:"), testValue(test, "subject")},
                                     {QStringLiteral("Class/Course:"), testValue(test, "class_course")},
                                     {QStringLiteral("Total Marks:"), testValue(test, "total_marks")},
                                     {QStringLiteral("Prepared By:"), testValue(test, "prepared_by")},
                                     {QStringLiteral("Checked By:"), testValue(test, "checked_by", QStringLiteral("N/A"))},
                                     {QStringLiteral("Batch Time:"), testValue(test, "batch_time")},
                                     {QStringLiteral("Created Date:"), TestRules::dateText(testValue(test, "created_at"))}});
    popup->body()->addWidget(rows);
    // The panel has the popup's window only after it is added, so the column is fitted now and not
    // in the constructor.
    rows->fitColumn();
    const QString description = testValue(test, "description").trimmed();
    if (!description.isEmpty()) {
        popup->addText(QStringLiteral("Description"), true);
        auto *text = new QLabel(description);
        text->setObjectName(QStringLiteral("testDescription"));
        text->setWordWrap(true);
        text->setTextFormat(Qt::PlainText);
        Theme::setText(text, Tokens::Type::bodySmall, Tokens::text);
        auto *inside = new QVBoxLayout;
        inside->addWidget(text);
        popup->body()->addWidget(testPanel(inside));
    }
    // A path of blanks still shows the button; its press says there is no paper.
    const QString storedPaper = testValue(test, "question_paper_path");
    const QString paper = storedPaper.trimmed();
    const std::optional<qint64> id = TestRules::idOf(test);
    // The id is needed as well as the path: the paper is asked for by test id, while the path only
    // supplies its kind and file name.
    if (!storedPaper.isEmpty() && id) {
        popup->addText(QStringLiteral("Question Paper"), true);
        const bool pdf = TestRules::isPdfPath(paper);
        auto *view = new QPushButton(Icons::icon(MaterialIcon(pdf ? 0xe415 : 0xe8f4), kTestBlue, 18),
                                     pdf ? QStringLiteral("View Question Paper (PDF)") : QStringLiteral("View Question Paper"));
        view->setObjectName(QStringLiteral("viewQuestionPaper"));
        Theme::setStyleRole(view, QStringLiteral("outlineButton"));
        view->setMinimumHeight(40);
        // The id and the trimmed path are captured by value, because the press comes long after
        // this function has returned.
        connect(view, &QPushButton::clicked, this, [this, id = *id, paper] {
            if (paper.isEmpty())
                say(true, QStringLiteral("No question paper available"));
            else
                openQuestionPaper(id, paper);
        });
        popup->body()->addWidget(view);
    }
    if (!students.isEmpty()) {
        // One total serves both the percentages in the rows and the class average, so the two
        // agree, also when the record gives no total and 100 is assumed.
        const double total = TestRules::totalOf(test);
        popup->addText(Formats::counted(QStringLiteral("Student Scores (%1 students)"), students.size()), true);
        auto *table = new QTableWidget(int(students.size()), 5);
        table->setObjectName(QStringLiteral("scoreTable"));
        table->setHorizontalHeaderLabels({QStringLiteral("Student Name"), QStringLiteral("Father Name"), QStringLiteral("Roll Number"),
                                          QStringLiteral("Score"), QStringLiteral("Percentage")});
        table->verticalHeader()->hide();
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // The lists' table look: a rounded white card, a shaded head, rows
        // shaded in turn, rules between the rows only.
        Theme::setStyleRole(table, QStringLiteral("listTable"));
        table->setAlternatingRowColors(true);
        table->setShowGrid(false);
        table->setSelectionMode(QAbstractItemView::NoSelection);
        table->setFocusPolicy(Qt::NoFocus);
        table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // The same 36 is used in the height sum further down; the two must change together or the
        // table gets a blank strip or cuts its last row.
        table->verticalHeader()->setDefaultSectionSize(36);
        // Each column as wide as its head and cells (the table scrolls
        // sideways when they outgrow the card), the last one taking the rest.
        table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        table->horizontalHeader()->setStretchLastSection(true);
        for (int i = 0; i < students.size(); ++i) {
            const QJsonObject &s = students[i];
            // A score that is missing or no number counts as 0 and shows as "0.00", not as "N/A".
            const double score = TestRules::scoreOf(s);
            const QStringList cells{testValue(s, "student_name"), testValue(s, "father_name", QStringLiteral("N/A")),
                                    testValue(s, "roll_number", QStringLiteral("N/A")), QString::number(score, 'f', 2),
                                    TestRules::percent(score, total)};
            for (int c = 0; c < cells.size(); ++c)
                table->setItem(i, c, new QTableWidgetItem(cells[c]));
        }
        // As tall as its rows (up to 260, then it scrolls), no blank under
        // them, with room for the sideways bar when the columns need it.
        const int rowsHeight = qMin(260, table->horizontalHeader()->sizeHint().height() + 36 * int(students.size()) + 4);
        table->setFixedHeight(rowsHeight);
        QScrollBar *sideways = table->horizontalScrollBar();
        // Starts each time from the captured rowsHeight, so the bar's height is added once however
        // often the range changes, and is taken off again when the columns fit.
        connect(sideways, &QScrollBar::rangeChanged, table, [table, sideways, rowsHeight](int, int max) {
            table->setFixedHeight(rowsHeight + (max > 0 ? sideways->sizeHint().height() : 0));
        });
        popup->body()->addWidget(table);
        auto *average = new QLabel(QStringLiteral("Class Average: ")
                                   + QString::number(TestRules::classAverage(students, total), 'f', 2) + QLatin1Char('%'));
        average->setObjectName(QStringLiteral("classAverage"));
        Theme::setText(average, Tokens::Type::bodyLarge, Tokens::text);
        auto *inside = new QHBoxLayout;
        inside->addWidget(average);
        popup->body()->addWidget(testPanel(inside));
    }
    // A short record keeps its parts together at the top.
    popup->body()->addStretch(1);
}

DocumentViewer *TestResultScreen::openQuestionPaper(qint64 testId, const QString &storedPath)
{
    DocumentViewer::Options o;
    o.title = QStringLiteral("Question Paper");
    o.path = TestCalls::questionPaperPath(testId);
    // The last part of the path is the file name: "papers/maths.pdf" gives "maths.pdf", and a path
    // without a slash is kept whole.
    o.name = storedPath.section(QLatin1Char('/'), -1);
    o.pdf = DocumentViewer::PdfPlace::Inline;
    // The whole window, dark, closed by its round cross.
    o.titleBar = false;
    o.cornerInset = 16;
    o.widthFraction = o.heightFraction = 1;
    const bool pdf = TestRules::isPdfPath(storedPath);
    o.texts.loading = pdf ? QStringLiteral("Loading PDF...") : QStringLiteral("Loading image...");
    o.texts.zoomHint = QStringLiteral("Pinch to zoom");
    // 10 MiB and 1 KiB over, 10486784 bytes in all.
    o.maxBytes = 10LL * 1024 * 1024 + 1024;
    o.minZoom = 0.5;
    o.maxZoom = 4;
    // A failure names the kind of paper, says why in the system's words and offers an outlined Retry.
    o.texts.failed = pdf ? QStringLiteral("Failed to load PDF") : QStringLiteral("Failed to load image");
    o.texts.failedDetail = QStringLiteral("The question paper could not be loaded.");
    o.texts.badPdf = QStringLiteral("Failed to load PDF");
    o.texts.badPdfDetail = QStringLiteral("This PDF could not be opened.");
    o.texts.consoleFailed = QStringLiteral("Question paper load error: ");
    o.texts.consoleBadPdf = QStringLiteral("PDF load failed: ");
    o.look.failedIcon = pdf ? Icons::pictureAsPdf : Icons::brokenImage;
    o.look.retry = DocumentViewer::Look::Retry::Outlined;
    // Near-opaque black over the page, which shows faintly through.
    o.backdrop = Qt::transparent;
    // The see-through look comes from this colour: alpha 222 of 255 is about 87% opaque, and the
    // clear backdrop adds no shade of its own.
    o.look.card = QColor(0, 0, 0, 222);
    o.texts.badPicture = QStringLiteral("Unsupported or corrupted file.");
    o.texts.unsupported = QStringLiteral("Unsupported or corrupted file.");
    o.fetchTexts.sessionExpired = QStringLiteral("Session expired. Please login again.");
    return DocumentViewer::open(this, o);
}

#include "moc_test_result_screen.cpp"
