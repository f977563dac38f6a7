// The list kit driven offscreen against the scripted server: the period's
// values and its pickers (with "all" entries and their hints); pages loaded as the list scrolls, to the last;
// late answers of an older period or page dropped; the error view with Retry
// against the empty view; the soft delete with its restore date, and a
// refused one; the card look's badges, notes and per-record words as a page
// sets them; the table at wide widths and cards at narrow ones; the
// on-device search narrowing and widening to the right rows; buttons in a
// table's cells; the empty view's own line and button.
#include "app_harness.h"
#include "text_fits.h"
#include "card_clicks.h"
#include "test_main.h"

#include "core/clock.h"
#include "core/json_read.h"
#include "ui/popup/popup.h"
#include "ui/forms/form_page.h"
#include "ui/lists/list_page.h"
#include "ui/lists/list_view.h"
#include "ui/tokens.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QListView>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

namespace {

const QString kList = QStringLiteral("/institute/list_kit_records");
const QString kDelete = QStringLiteral("/institute/list_kit_delete");

QJsonObject recordOf(int id, const QString &name, const QString &city = QStringLiteral("Pune"))
{
    return {{"id", id}, {"name", name}, {"city", city}, {"amount", QStringLiteral("%1.00").arg(id * 10)}};
}

QByteArray answerOf(const QList<QJsonObject> &records, std::optional<bool> more = std::nullopt)
{
    QJsonArray list;
    for (const QJsonObject &r : records)
        list.append(r);
    QJsonObject answer{{"success", true}, {"records", list}};
    if (more)
        answer.insert("pagination", QJsonObject{{"has_more", *more}});
    return QJsonDocument(answer).toJson(QJsonDocument::Compact);
}

// A month's records from the list call, with a table and cards of the
// same columns, searched on the back end.
ListPageSetup pageSetup()
{
    ListPageSetup s;
    s.screenName = QStringLiteral("ListKitScreen");
    s.title = QStringLiteral("Records");
    s.call.shape = CallShape::post(kList);
    s.call.input = [](const ListQuery &q) {
        return CallInput{{"user_id", q.userId}, {"month", q.period.monthText()}, {"year", q.period.yearText()}, {"search", q.search}};
    };
    s.call.answerKey = QStringLiteral("records");
    s.period = PeriodFilterSetup{};
    s.search.where = ListSearchSetup::Where::BackEnd;
    s.columns = {ListColumn{.key = "name", .title = "Name", .width = -1, .onCard = ListColumn::OnCard::Title},
                 ListColumn{.key = "city", .title = "City"},
                 ListColumn{.key = "amount", .title = "Amount", .align = Qt::AlignRight | Qt::AlignVCenter,
                            .onCard = ListColumn::OnCard::Amount}};
    s.states.empty = QStringLiteral("Nothing this month");
    s.states.noMatch = QStringLiteral("Nothing matches \"%1\"");
    return s;
}

ListPage *open(AppHarness &app, ListPageSetup setup)
{
    app.signIn(BusinessKind::Gym);
    auto *page = app.push(new ListPage(std::move(setup)));
    app.waitFor([&] { return !page->isLoading(); });
    return page;
}

QStringList namesShown(const ListModel *model)
{
    QStringList out;
    for (int row = 0; row < model->rowCount(); ++row)
        out << model->recordAt(row).value("name").toString();
    return out;
}

void scrollToEnd(AppHarness &app, ListPage *page)
{
    QScrollBar *bar = page->view()->table()->verticalScrollBar();
    bar->setValue(bar->maximum());
    app.settle();
}


// The rows a card's buttons lie on, as the pointer finds them: the tops
// of their rows, one a button in order (none for a button not found).
QList<int> buttonRowsOf(ListCards::List *list, const QStringList &keys)
{
    QList<int> out;
    for (const QString &key : keys) {
        const std::optional<QPoint> at = buttonPoint(list, 0, key);
        out << (at ? at->y() : -1);
    }
    return out;
}
} // namespace

class ListKitTest : public QObject
{
    Q_OBJECT

private slots:
    void cardButtonsWrapOnlyWhenTheyDoNotFit_data();
    void cardButtonsWrapOnlyWhenTheyDoNotFit();
    void periodValues_data()
    {
        QTest::addColumn<Period>("period");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<QDate>("inside");
        QTest::addColumn<QDate>("outside");
        QTest::addColumn<QString>("label");
        QTest::newRow("leap February") << Period::ofMonth(2024, 2) << QDate(2024, 2, 1) << QDate(2024, 2, 29)
                                       << QDate(2024, 2, 29) << QDate(2025, 2, 1) << "Feb 2024";
        QTest::newRow("a week over the year's end") << Period::weekOf(QDate(2025, 1, 1)) << QDate(2024, 12, 30)
                                                    << QDate(2025, 1, 5) << QDate(2024, 12, 31) << QDate(2025, 1, 6)
                                                    << "30 Dec 2024 – 05 Jan 2025";
        QTest::newRow("a range given backwards") << Period::between(QDate(2025, 3, 9), QDate(2025, 3, 2)) << QDate(2025, 3, 2)
                                                 << QDate(2025, 3, 9) << QDate(2025, 3, 9) << QDate(2025, 3, 10)
                                                 << "02 Mar 2025 – 09 Mar 2025";
        QTest::newRow("a month of any year") << Period::ofMonthInAnyYear(7) << QDate() << QDate() << QDate(2019, 7, 31)
                                             << QDate(2019, 8, 1) << "July";
        QTest::newRow("a year") << Period::ofYear(2023) << QDate(2023, 1, 1) << QDate(2023, 12, 31) << QDate(2023, 6, 1)
                                << QDate(2022, 12, 31) << "2023";
    }
    void periodValues()
    {
        QFETCH(Period, period);
        QTEST(period.first(), "first");
        QTEST(period.last(), "last");
        QFETCH(QDate, inside);
        QFETCH(QDate, outside);
        QVERIFY(period.contains(inside));
        QVERIFY(!period.contains(outside));
        QVERIFY(!period.contains(QDate()));
        QTEST(period.label(), "label");
    }

    // The pickers give the period they show; a preset shows only the
    // pickers it needs; Apply tells it, Reset goes back to this month.
    void periodFilterPickers()
    {
        AppHarness app;
        PeriodFilterSetup setup;
        setup.presets = {{"today", "Today", Period::Span::Day}, {"week", "This Week", Period::Span::Week},
                         {"month", "Month", Period::Span::Month}, {"year", "Year", Period::Span::Year}};
        setup.firstPreset = QStringLiteral("month");
        setup.reset = QStringLiteral("Reset");
        auto *filter = app.push(new PeriodFilter(setup));
        const QDate today = Clock::now().date();
        QCOMPARE(filter->period(), [&] {
            Period p = Period::monthOf(today);
            p.preset = QStringLiteral("month");
            return p;
        }());
        QSignalSpy applied(filter, &PeriodFilter::applied);

        filter->monthBox()->setCurrentIndex(filter->monthBox()->findData(today.month() == 1 ? 2 : 1));
        filter->yearBox()->setCurrentIndex(filter->yearBox()->count() - 1);
        QVERIFY(app.click(filter->applyButton()));
        QCOMPARE(applied.size(), 1);
        const Period chosen = applied.last().first().value<Period>();
        QCOMPARE(chosen.month, today.month() == 1 ? 2 : 1);
        QCOMPARE(chosen.year, today.year() - 5);

        // The year hides the month; the week hides both and covers today.
        QVERIFY(app.click(QStringLiteral("period_year")));
        QVERIFY(!filter->monthBox()->isVisible());
        QVERIFY(filter->yearBox()->isVisible());
        QVERIFY(app.click(QStringLiteral("period_week")));
        QVERIFY(!filter->yearBox()->isVisible());
        QCOMPARE(filter->period().span, Period::Span::Week);
        QVERIFY(filter->period().contains(today));
        QCOMPARE(applied.size(), 1); // a chip waits for Apply when there is one

        QVERIFY(app.click(filter->resetButton()));
        QCOMPARE(applied.size(), 2);
        QCOMPARE(applied.last().first().value<Period>().span, Period::Span::Month);
        QCOMPARE(applied.last().first().value<Period>().month, today.month());
        QCOMPARE(applied.last().first().value<Period>().year, today.year());
    }

    // "All" entries of month and year: the pickers start at this month and
    // year, an "all" entry shows the picker's hint, Reset chooses every
    // month of every year; short month names; the years counted back.
    void periodFilterAllEntries()
    {
        AppHarness app;
        PeriodFilterSetup setup;
        setup.allMonths = QStringLiteral("All Months");
        setup.allYears = QStringLiteral("All Years");
        setup.allMonthsHint = QStringLiteral("Select Month");
        setup.allYearsHint = QStringLiteral("Select Year");
        setup.shortMonths = true;
        setup.resetClears = true;
        setup.years = 5;
        setup.reset = QStringLiteral("Clear Filters");
        auto *filter = app.push(new PeriodFilter(setup));
        const QDate today = Clock::now().date();
        QCOMPARE(filter->period(), Period::monthOf(today));
        QComboBox *month = filter->monthBox();
        QComboBox *year = filter->yearBox();
        QCOMPARE(month->itemText(0), QStringLiteral("All Months"));
        QCOMPARE(month->itemText(3), QStringLiteral("Mar"));
        QStringList years;
        for (int i = 0; i < year->count(); ++i)
            years << year->itemText(i);
        QCOMPARE(years, (QStringList{"All Years", QString::number(today.year()), QString::number(today.year() - 1),
                                     QString::number(today.year() - 2), QString::number(today.year() - 3),
                                     QString::number(today.year() - 4)}));
        QSignalSpy applied(filter, &PeriodFilter::applied);

        // Choosing "All Months" as the pointer does: the hint shows, and the
        // period is the year; nothing applies until Apply.
        month->setCurrentIndex(0);
        emit month->activated(0);
        QCOMPARE(month->currentIndex(), -1);
        QCOMPARE(month->placeholderText(), QStringLiteral("Select Month"));
        QCOMPARE(filter->period(), Period::ofYear(today.year()));
        QCOMPARE(applied.size(), 0);
        QVERIFY(app.click(filter->applyButton()));
        QCOMPARE(applied.size(), 1);
        QCOMPARE(applied.last().first().value<Period>().monthText(false), QString());
        QCOMPARE(applied.last().first().value<Period>().yearText(), QString::number(today.year()));

        // A month of any year.
        month->setCurrentIndex(month->findData(5));
        emit month->activated(month->currentIndex());
        year->setCurrentIndex(0);
        emit year->activated(0);
        QCOMPARE(year->currentIndex(), -1);
        QCOMPARE(filter->period(), Period::ofMonthInAnyYear(5));

        QVERIFY(app.click(filter->resetButton()));
        QCOMPARE(applied.size(), 2);
        QCOMPARE(applied.last().first().value<Period>(), Period::all());
        QCOMPARE(month->currentIndex(), -1);
        QCOMPARE(year->currentIndex(), -1);

        // Shown again, a period picks its entries; a period of every year shows the hint.
        filter->setPeriod(Period::ofMonth(today.year() - 2, 11));
        QCOMPARE(month->currentText(), QStringLiteral("Nov"));
        QCOMPARE(year->currentText(), QString::number(today.year() - 2));
        filter->setPeriod(Period::all());
        QCOMPARE(month->currentIndex(), -1);
        QCOMPARE(year->currentIndex(), -1);
    }

    // Pages come as the list scrolls near its end, each asked with its
    // number, until one says there are no more.
    void pagesLoadOnScrollToTheLast()
    {
        AppHarness app({1000, 760});
        const int size = 30;
        app.server().on("POST", kList, [](const ScriptedServer::Request &r) {
            const int page = r.form().queryItemValue("page").toInt();
            QList<QJsonObject> records;
            for (int i = 1; i <= (page < 3 ? size : 5); ++i)
                records << recordOf((page - 1) * size + i, QStringLiteral("Member %1").arg((page - 1) * size + i));
            return ScriptedServer::json(200, answerOf(records, page < 3));
        });
        ListPageSetup setup = pageSetup();
        setup.call.paging = ListPaging::pages(size);
        ListPage *page = open(app, setup);
        QCOMPARE(page->model()->rowCount(), size);
        QVERIFY(page->view()->showsTable());
        QCOMPARE(app.server().requestsTo(kList).size(), 1);
        QCOMPARE(app.server().requestsTo(kList).first().form().queryItemValue("limit"), QStringLiteral("30"));

        scrollToEnd(app, page);
        QVERIFY(app.waitFor([&] { return page->model()->rowCount() == 2 * size; }));
        QCOMPARE(app.server().requestsTo(kList).last().form().queryItemValue("page"), QStringLiteral("2"));
        scrollToEnd(app, page);
        QVERIFY(app.waitFor([&] { return page->model()->rowCount() == 2 * size + 5; }));
        QVERIFY(!page->hasMore());
        scrollToEnd(app, page);
        QCOMPARE(app.server().requestsTo(kList).size(), 3);
        QCOMPARE(page->model()->recordAt(2 * size).value("name").toString(), QStringLiteral("Member 61"));
    }

    // With the setting, one placeholder card stands after the records while
    // the next page loads: painted in the cards, left out of the table,
    // opening nothing; the page's rows come in before it and it goes; a
    // failed next page takes it away too and says why; without the setting
    // there is none.
    void placeholderWhileTheNextPageLoads_data()
    {
        QTest::addColumn<bool>("setting");
        QTest::addColumn<bool>("nextFails");
        QTest::newRow("next page comes") << true << false;
        QTest::newRow("next page fails") << true << true;
        QTest::newRow("not asked for") << false << false;
    }
    void placeholderWhileTheNextPageLoads()
    {
        QFETCH(bool, setting);
        QFETCH(bool, nextFails);
        AppHarness app({420, 760});
        const int size = 20;
        app.server().on("POST", kList, [nextFails](const ScriptedServer::Request &r) {
            const int page = r.form().queryItemValue("page").toInt();
            QList<QJsonObject> records;
            for (int i = 1; i <= size; ++i)
                records << recordOf((page - 1) * size + i, QStringLiteral("Member %1").arg((page - 1) * size + i));
            ScriptedServer::Reply reply = page > 1 && nextFails
                                              ? ScriptedServer::json(500, R"({"success":false,"error":"Busy"})")
                                              : ScriptedServer::json(200, answerOf(records, page < 2));
            reply.held = page > 1;
            return reply;
        });
        ListPageSetup setup = pageSetup();
        setup.call.paging = ListPaging::pages(size);
        setup.nextPagePlaceholder = setting;
        setup.details = ListDetailsSetup{QStringLiteral("Member"), QStringLiteral("memberDetails"),
                                         [](const QJsonObject &r) { return QList<QPair<QString, QString>>{{"Name", r.value("name").toString()}}; }};
        ListPage *page = open(app, setup);
        QCOMPARE(page->model()->rowCount(), size);
        QListView *cards = page->view()->cards();
        QVERIFY(cards->isVisible());
        cards->verticalScrollBar()->setValue(cards->verticalScrollBar()->maximum());
        QVERIFY(app.waitFor([&] { return page->isLoadingMore(); }));
        app.settle();
        QCOMPARE(page->model()->hasTrailingPlaceholder(), setting);
        QCOMPARE(page->model()->rowCount(), size + (setting ? 1 : 0));
        if (setting) {
            const QModelIndex last = page->model()->index(size);
            QVERIFY(page->model()->isPlaceholder(last));
            QCOMPARE(last.data(ListModel::PlaceholderRole).toBool(), true);
            QVERIFY(page->model()->recordAt(size).isEmpty());
            // It stands at the list's end, in sight of a person scrolled there.
            cards->scrollTo(last);
            app.settle();
            const QRect at = cards->visualRect(last);
            QVERIFY(cards->viewport()->rect().contains(at));
            // A press on it opens nothing.
            QTest::mouseClick(cards->viewport(), Qt::LeftButton, {}, at.center());
            app.settle();
            QVERIFY(!app.find("memberDetails"));
            // The table, when wide, shows records only.
            app.resize({1000, 760});
            app.settle();
            QVERIFY(page->view()->showsTable());
            QVERIFY(page->view()->table()->isRowHidden(size));
            QVERIFY(!page->view()->table()->isRowHidden(size - 1));
            app.resize({420, 760});
            app.settle();
        }
        QVERIFY(app.server().release(kList));
        QVERIFY(app.waitFor([&] { return !page->isLoadingMore(); }));
        QVERIFY(!page->model()->hasTrailingPlaceholder());
        QCOMPARE(page->model()->rowCount(), nextFails ? size : 2 * size);
        QCOMPARE(namesShown(page->model()).last(), QStringLiteral("Member %1").arg(nextFails ? size : 2 * size));
        if (nextFails) {
            VERIFY_SNACK_SEEN(app, "HTTP Error: 500");
            // Not asked again by itself; scrolled away and back, the same page.
            QCOMPARE(app.server().requestsTo(kList).size(), 2);
            QScrollBar *bar = cards->verticalScrollBar();
            bar->setValue(bar->maximum() - 600);
            app.settle();
            QCOMPARE(app.server().requestsTo(kList).size(), 2);
            bar->setValue(bar->maximum());
            QVERIFY(app.waitFor([&] { return app.server().requestsTo(kList).size() == 3; }));
            QCOMPARE(app.server().requestsTo(kList).last().form().queryItemValue("page"), QStringLiteral("2"));
        }
    }

    // An answer for what is no longer asked (a next page before a new
    // period, the first page of an older period) changes nothing.
    void lateAnswersDropped_data()
    {
        QTest::addColumn<bool>("nextPage");
        QTest::newRow("a next page") << true;
        QTest::newRow("an older period") << false;
    }
    void lateAnswersDropped()
    {
        QFETCH(bool, nextPage);
        AppHarness app({1000, 760});
        const int size = 30;
        const QString older = Period::monthOf(Clock::now().date()).monthText();
        app.server().on("POST", kList, [&](const ScriptedServer::Request &r) {
            const bool old = r.form().queryItemValue("month") == older;
            const int page = r.form().queryItemValue("page").toInt();
            QList<QJsonObject> records;
            for (int i = 1; i <= size; ++i)
                records << recordOf(page * 100 + i, QStringLiteral("%1 %2").arg(old ? "Old" : "New").arg(page * 100 + i));
            ScriptedServer::Reply reply = ScriptedServer::json(200, answerOf(records, true));
            reply.held = old && (nextPage ? page == 2 : page == 1);
            return reply;
        });
        ListPageSetup setup = pageSetup();
        setup.call.paging = ListPaging::pages(size);
        // A chip applies at once, while a load runs too.
        setup.period->presets = {{"month", "Month", Period::Span::Month}, {"year", "Year", Period::Span::Year}};
        setup.period->apply.clear();
        app.signIn(BusinessKind::Gym);
        auto *page = app.push(new ListPage(setup));
        if (nextPage) {
            QVERIFY(app.waitFor([&] { return page->model()->rowCount() == size; }));
            scrollToEnd(app, page);
            QVERIFY(app.waitFor([&] { return page->isLoadingMore(); }));
        } else {
            QVERIFY(app.waitFor([&] { return app.server().requestsTo(kList).size() == 1; }));
        }
        // The year is chosen while the month's answer is held.
        QVERIFY(app.click(QStringLiteral("period_year")));
        QVERIFY(app.waitFor([&] { return !page->isLoading() && page->model()->rowCount() == size; }));
        QVERIFY(app.server().release(kList));
        app.settle();
        QCOMPARE(page->model()->rowCount(), size);
        for (const QString &name : namesShown(page->model()))
            QVERIFY2(name.startsWith("New"), qPrintable(name));
        QCOMPARE(page->errorText(), QString());
    }

    // A failed load is the error view with Retry, never the empty one; an
    // answer that holds nothing is the empty view, and after a search it
    // says so and offers to clear it.
    void failureIsNoEmptyList()
    {
        AppHarness app({1000, 760});
        int calls = 0;
        // Fails, lists one, fails, then holds nothing.
        app.server().on("POST", kList, [&](const ScriptedServer::Request &) {
            ++calls;
            if (calls == 1 || calls == 3)
                return ScriptedServer::json(500, "{}");
            return ScriptedServer::json(200, answerOf(calls == 2 ? QList<QJsonObject>{recordOf(1, "Asha")} : QList<QJsonObject>{}));
        });
        ListPage *page = open(app, pageSetup());
        QCOMPARE(page->errorText(), QStringLiteral("HTTP Error: 500"));
        VERIFY_TEXT_SEEN(page, page->errorText());
        QCOMPARE(page->emptyText(), QString());
        QVERIFY(page->states()->retryButton()->isVisible());
        QVERIFY(app.click(page->states()->retryButton()));
        QVERIFY(app.waitFor([&] { return !page->isLoading() && calls == 2; }));
        QCOMPARE(namesShown(page->model()), QStringList{"Asha"});
        QCOMPARE(page->errorText(), QString());

        // Another period that fails shows no records of the one before.
        page->periodFilter()->setPeriod(Period::monthOf(page->query().period.first().addMonths(-1)));
        page->periodFilter()->apply();
        QVERIFY(app.waitFor([&] { return !page->isLoading() && calls == 3; }));
        QCOMPARE(page->model()->rowCount(), 0);
        QCOMPARE(page->errorText(), QStringLiteral("HTTP Error: 500"));
        VERIFY_TEXT_SEEN(page, page->errorText());

        QVERIFY(app.click(page->states()->retryButton()));
        QVERIFY(app.waitFor([&] { return !page->isLoading() && calls == 4; }));
        QCOMPARE(page->emptyText(), QStringLiteral("Nothing this month"));
        VERIFY_TEXT_SEEN(page, page->emptyText());
        QVERIFY(!page->states()->clearButton()->isVisible());

        QVERIFY(app.type(page->searchField(), "zz"));
        QTest::keyClick(page->searchField(), Qt::Key_Return);
        QVERIFY(app.waitFor([&] { return !page->isLoading() && calls == 5; }));
        QCOMPARE(app.server().requestsTo(kList).last().form().queryItemValue("search"), QStringLiteral("zz"));
        QCOMPARE(page->emptyText(), QStringLiteral("Nothing matches \"zz\""));
        VERIFY_TEXT_SEEN(page, page->emptyText());
        QVERIFY(app.click(page->states()->clearButton()));
        QVERIFY(app.waitFor([&] { return !page->isLoading() && calls == 6; }));
        QCOMPARE(app.server().requestsTo(kList).last().form().queryItemValue("search"), QString());
        QCOMPARE(page->emptyText(), QStringLiteral("Nothing this month"));
        VERIFY_TEXT_SEEN(page, page->emptyText());
    }

    // An empty view that offers to load again: its button asks the list
    // once more and the records that came show; after a search that found
    // nothing only "Clear Search" is offered.
    void emptyViewLoadsAgain()
    {
        AppHarness app({1000, 760});
        int calls = 0;
        app.server().on("POST", kList, [&](const ScriptedServer::Request &) {
            ++calls;
            return ScriptedServer::json(200, answerOf(calls == 2 ? QList<QJsonObject>{recordOf(1, "Asha")} : QList<QJsonObject>{}));
        });
        ListPageSetup setup = pageSetup();
        setup.states.emptyRetry = QStringLiteral("Retry");
        ListPage *page = open(app, setup);
        QCOMPARE(page->emptyText(), QStringLiteral("Nothing this month"));
        VERIFY_TEXT_SEEN(page, page->emptyText());
        QPushButton *again = page->states()->emptyRetryButton();
        QVERIFY(again);
        QCOMPARE(again->objectName(), QStringLiteral("retryEmptyList"));
        VERIFY_SEEN(again);
        QVERIFY(app.click(again));
        QVERIFY(app.waitFor([&] { return !page->isLoading() && calls == 2; }));
        QCOMPARE(namesShown(page->model()), QStringList{"Asha"});

        QVERIFY(app.type(page->searchField(), "zz"));
        QTest::keyClick(page->searchField(), Qt::Key_Return);
        QVERIFY(app.waitFor([&] { return !page->isLoading() && calls == 3; }));
        QCOMPARE(page->emptyText(), QStringLiteral("Nothing matches \"zz\""));
        VERIFY_TEXT_SEEN(page, page->emptyText());
        QVERIFY(page->states()->clearButton()->isVisible());
        QVERIFY(!again->isVisible());
        // Without the words the empty view has no such button.
        QVERIFY(!ListStates(new QWidget, ListTexts{}).emptyRetryButton());
    }

    // A search that finds nothing says so with the search in its words;
    // the button that clears it is there only when it is worded.
    void noMatchClearButtonOnlyWhenWorded_data()
    {
        QTest::addColumn<QString>("clear");
        QTest::addColumn<bool>("shown");
        QTest::newRow("worded") << "Clear search" << true;
        QTest::newRow("unworded") << "" << false;
    }
    void noMatchClearButtonOnlyWhenWorded()
    {
        QFETCH(QString, clear);
        QFETCH(bool, shown);
        AppHarness app({800, 600});
        ListTexts texts;
        texts.empty = QStringLiteral("No reminders");
        texts.noMatch = QStringLiteral("No reminders match \"%1\"");
        texts.clearSearch = clear;
        auto *states = new ListStates(new QWidget, texts);
        app.push(states);
        states->showEmpty(QStringLiteral("zz"));
        app.settle();
        QCOMPARE(states->emptyText(), QStringLiteral("No reminders match \"zz\""));
        VERIFY_TEXT_SEEN(states, states->emptyText());
        QCOMPARE(states->clearButton()->isVisible(), shown);
        if (shown)
            QCOMPARE(states->clearButton()->text(), clear);
        states->showEmpty();
        app.settle();
        QCOMPARE(states->emptyText(), QStringLiteral("No reminders"));
        VERIFY_TEXT_SEEN(states, states->emptyText());
        QVERIFY(!states->clearButton()->isVisible());
    }

    // A details action that keeps them open leaves them under what it
    // does; any other closes them first.
    void detailsActionsCloseOrStay()
    {
        AppHarness app({1000, 760});
        QWidget *page = app.push(new QWidget);
        app.settle();
        QStringList ran;
        ListDetailsSetup setup;
        setup.title = QStringLiteral("Details");
        setup.name = QStringLiteral("recordDetails");
        setup.rows = [](const QJsonObject &r) { return QList<QPair<QString, QString>>{{"Name", r.value("name").toString()}}; };
        setup.actions = {{"Download", "stays", [&](const QJsonObject &r) { ran << "download " + r.value("name").toString(); }, true},
                         {"Edit", "goes", [&](const QJsonObject &r) { ran << "edit " + r.value("name").toString(); }}};
        QPointer<Popup> popup = ListDetails::open(page, setup, recordOf(1, "Asha"));
        app.settle();
        QVERIFY(app.click("stays"));
        app.settle();
        QCOMPARE(ran, QStringList{"download Asha"});
        QVERIFY(popup && popup->isVisible());
        VERIFY_SEEN(app.find("goes"));
        QVERIFY(app.click("goes"));
        QVERIFY(app.waitFor([&] { return !popup || !popup->isVisible(); }));
        QCOMPARE(ran, (QStringList{"download Asha", "edit Asha"}));
    }

    // The details' labels stand whole on one line in their column, which
    // widens past the width set where a label needs it; the values wrap.
    void detailsLabelsStayOnOneLine()
    {
        AppHarness app({420, 760});
        QWidget *page = app.push(new QWidget);
        app.settle();
        ListDetailsSetup setup;
        setup.title = QStringLiteral("Details");
        setup.name = QStringLiteral("recordDetails");
        setup.rowsTitle = QStringLiteral("Sale Information");
        setup.labelWidth = 60;
        setup.rows = [](const QJsonObject &r) {
            return QList<QPair<QString, QString>>{{"Name", r.value("name").toString()}, {"Customer Phone", "98200 11223"}};
        };
        QPointer<Popup> popup = ListDetails::open(page, setup, recordOf(1, "Asha"));
        app.settle();
        QVERIFY(popup);
        int labels = 0;
        for (QLabel *l : popup->findChild<QWidget *>(QStringLiteral("detailsRowsBox"))->findChildren<QLabel *>())
            if (l->text().endsWith(':')) {
                ++labels;
                QVERIFY2(TextFits::linesOf(l).size() == 1, qPrintable(l->text() + QStringLiteral(" in %1").arg(l->width())));
                QVERIFY(l->width() >= 60);
            }
        QCOMPARE(labels, 2);
    }

    // A card's Delete asks first; the delete runs, the card goes and the
    // note tells the restore date from the answer. A refused delete keeps
    // the card and says why.
    void softDeleteTellsTheRestoreDate_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("deleted");
        QTest::addColumn<QString>("told");
        QTest::newRow("with a date") << QByteArray(R"({"success":true,"restore_before":"2025-04-11 09:30:00"})") << true
                                     << "Restore it before 11-04-2025.";
        QTest::newRow("without one") << QByteArray(R"({"success":true})") << true << "You can restore it within 30 days.";
        QTest::newRow("refused") << QByteArray(R"({"success":false,"message":"Record is locked"})") << false << "Record is locked";
    }
    void softDeleteTellsTheRestoreDate()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, deleted);
        QFETCH(QString, told);
        AppHarness app({420, 760});
        app.server().on("POST", kList, ScriptedServer::json(200, answerOf({recordOf(1, "Asha"), recordOf(2, "Ravi")})));
        app.server().on("POST", kDelete, ScriptedServer::json(200, answer));
        ListPageSetup setup = pageSetup();
        setup.card = [](const QJsonObject &r) {
            ListCards::Card card;
            card.title = r.value("name").toString();
            card.buttons = {{"delete", "Delete", MaterialIcon(0xe872), Qt::red}};
            return card;
        };
        ListPageSetup::Removal removal;
        removal.words.look = SoftDeleteWords::Look::Card;
        removal.words.confirmTitle = QStringLiteral("Delete record");
        removal.words.confirmLines = {QStringLiteral("Delete {name} of {city}?")};
        removal.words.confirmButtonName = QStringLiteral("deleteRecord");
        removal.words.waitTitle = QStringLiteral("Deleting...");
        removal.words.doneTitle = QStringLiteral("Deleted");
        removal.words.doneName = QStringLiteral("deletedNote");
        removal.words.note.dateKeys = {QStringLiteral("restore_before")};
        removal.words.note.dateText = [](const QString &raw) {
            return QDateTime::fromString(raw, QStringLiteral("yyyy-MM-dd HH:mm:ss")).toString(QStringLiteral("dd-MM-yyyy"));
        };
        removal.words.note.lines = {{QStringLiteral("{name} was deleted."), {}, true},
                                    {QStringLiteral("You can restore it within 30 days."), QStringLiteral("Restore it before %date.")}};
        removal.shape = CallShape::post(kDelete);
        removal.input = [](const ListQuery &q, const QJsonObject &r) {
            return CallInput{{"user_id", q.userId}, {"id", r.value("id")}};
        };
        setup.removal = removal;
        ListPage *page = open(app, setup);
        QVERIFY(!page->view()->showsTable());
        ListCards::List *cards = page->view()->feeCards();
        cards->setCurrentIndex(cards->model()->index(0, 0)); // Asha picked
        const std::optional<QPoint> remove = buttonPoint(cards, 0, "delete");
        QVERIFY(remove);
        QTest::mouseClick(cards->viewport(), Qt::LeftButton, {}, *remove);
        auto *confirm = app.find<Popup>(QStringLiteral("confirmDelete"));
        QVERIFY(confirm);
        QVERIFY(confirm->texts().contains("Delete Asha of Pune?"));
        QCOMPARE(app.server().requestsTo(kDelete).size(), 0);
        QVERIFY(app.click(QStringLiteral("deleteRecord")));
        QVERIFY(app.waitFor([&] { return app.server().requestsTo(kDelete).size() == 1 && !app.find<Popup>("confirmDelete"); }));
        QCOMPARE(app.server().requestsTo(kDelete).first().form().queryItemValue("id"), QStringLiteral("1"));
        app.settle();
        auto *note = app.find<Popup>(QStringLiteral("deletedNote"));
        if (deleted) {
            QVERIFY(note);
            QVERIFY(note->texts().contains("Asha was deleted."));
            VERIFY_TEXT_SEEN(note, "Asha was deleted.");
            QVERIFY2(note->texts().contains(told), qPrintable(note->texts().join('|')));
            QCOMPARE(namesShown(page->model()), QStringList{"Ravi"});
            // The pick went with the record; the card after it is not picked in its place.
            QVERIFY(!cards->current());
        } else {
            QVERIFY(!note);
            QCOMPARE(namesShown(page->model()), (QStringList{"Asha", "Ravi"}));
            VERIFY_SNACK_SEEN(app, told);
        }
    }

    // Every confirmation names what goes: words that name no value get the
    // record's name on a line of their own; the note tells the window and
    // the date the answer gives (at its top or in its `data`).
    void softDeleteNamesTheRecordAndItsWindow_data()
    {
        QTest::addColumn<QStringList>("confirm");
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QStringList>("told");
        const QStringList plain{"Are you sure you want to delete this member?"};
        const QJsonObject asha{{"id", 4}, {"member_name", "Asha Rao"}};
        QTest::newRow("named on its own line")
            << plain << asha << QStringList{plain.first(), "\"Asha Rao\""} << QByteArray(R"({"success":true})")
            << QStringList{"You can restore it within 30 days.", "Asha Rao went."};
        QTest::newRow("words that name it already")
            << QStringList{"Delete {member_name}?"} << asha << QStringList{"Delete Asha Rao?"}
            << QByteArray(R"({"success":true,"restore_window_days":"30"})")
            << QStringList{"You can restore it within 30 days.", "Asha Rao went."};
        QTest::newRow("nothing to name it by") << plain << QJsonObject{{"id", 4}} << plain << QByteArray(R"({"success":true})")
                                               << QStringList{"You can restore it within 30 days.", " went."};
        QTest::newRow("the back end's window and date, in its data")
            << plain << asha << QStringList{plain.first(), "\"Asha Rao\""}
            << QByteArray(R"({"success":true,"data":{"item_name":"Kettle","restore_window_days":14,)"
                          R"("permanent_delete_date":"2025-04-11 09:30:00"}})")
            << QStringList{"You can restore it within 14 days.", "Kettle went.", "Restore before: 2025-04-11 09:30:00"};
        // Every key a delete answer names its restore date under, with no
        // keys set by the screen.
        for (const char *key : {"restore_before", "display_permanent_delete_date"})
            QTest::addRow("date under %s", key)
                << plain << asha << QStringList{plain.first(), "\"Asha Rao\""}
                << QJsonDocument(QJsonObject{{"success", true}, {QLatin1String(key), "2025-04-11"}}).toJson()
                << QStringList{"You can restore it within 30 days.", "Asha Rao went.", "Restore before: 2025-04-11"};
    }
    void softDeleteNamesTheRecordAndItsWindow()
    {
        QFETCH(QStringList, confirm);
        QFETCH(QJsonObject, record);
        QFETCH(QStringList, asked);
        QFETCH(QByteArray, answer);
        QFETCH(QStringList, told);
        SoftDeleteWords words;
        words.confirmLines = confirm;
        words.note.lines = {{QStringLiteral("You can restore it within 30 days.")}, {QStringLiteral("%name went.")}};
        const SoftDeleteWords mine = words.forRecord(record);
        QCOMPARE(mine.confirmLines, asked);
        QStringList shown;
        for (const RestoreNote::Shown &line : mine.note.linesFor(QJsonDocument::fromJson(answer).object(), record, mine.recordName))
            shown.append(line.text);
        QCOMPARE(shown, told);
    }

    // The card look as a page sets it up: badges above the titles, details
    // whose own action leaves them open and whose close button has a name,
    // delete words made for each record with a shaded note, a record the
    // page holds back from deleting, and a page control kept off while a
    // load runs.
    void cardDialogsAsThePageSetsThem()
    {
        AppHarness app({420, 760});
        bool hold = false;
        app.server().on("POST", kList, [&](const ScriptedServer::Request &) {
            ScriptedServer::Reply reply = ScriptedServer::json(200, answerOf({recordOf(1, "Asha"), recordOf(2, "Ravi", "Goa")}));
            reply.held = hold;
            return reply;
        });
        app.server().on("POST", kDelete, ScriptedServer::json(200, R"({"success":true,"restore_before":"2025-04-11 09:30:00"})"));
        ListPageSetup setup = pageSetup();
        int downloads = 0;
        ListDetailsSetup details;
        details.title = QStringLiteral("Record");
        details.name = QStringLiteral("recordDetails");
        details.badge = {MaterialIcon(0xef6e), Qt::darkBlue};
        details.closeName = QStringLiteral("closeRecord");
        details.rows = [](const QJsonObject &r) { return QList<QPair<QString, QString>>{{"Name", r.value("name").toString()}}; };
        details.actions = {{QStringLiteral("Download"), QStringLiteral("downloadRecord"), [&](const QJsonObject &) { ++downloads; }, true}};
        setup.details = details;
        ListPageSetup::Removal removal;
        removal.wordsFor = [](const QJsonObject &r) {
            SoftDeleteWords w;
            w.look = SoftDeleteWords::Look::Card;
            w.confirmTitle = QStringLiteral("Delete ") + r.value("name").toString() + QStringLiteral("?");
            w.confirmLines = {QStringLiteral("It leaves your list.")};
            w.confirmNote = QStringLiteral("Kept 30 days for {city}.");
            w.confirmName = QStringLiteral("confirmDelete");
            w.confirmButtonName = QStringLiteral("deleteRecord");
            w.confirmBadge = {MaterialIcon(0xe872), Qt::red};
            w.doneTitle = QStringLiteral("Deleted");
            w.doneName = QStringLiteral("deletedNote");
            w.doneBadge = {Icons::check, Qt::darkGreen};
            w.note.dateKeys = {QStringLiteral("restore_before")};
            w.note.lines = {{r.value("name").toString() + QStringLiteral(" was deleted.")},
                            {QStringLiteral("Restore Available"), {}, true, true}};
            return w;
        };
        removal.allows = [](const QJsonObject &r) { return r.value("name").toString() != QStringLiteral("Ravi"); };
        removal.shape = CallShape::post(kDelete);
        removal.input = [](const ListQuery &, const QJsonObject &r) { return CallInput{{"id", r.value("id")}}; };
        setup.removal = removal;
        ListPage *page = open(app, setup);
        auto *refresh = new QPushButton(QStringLiteral("Refresh"));
        page->frame()->header()->addTrailing(refresh);
        page->addLoadBusy(refresh);
        const QJsonObject asha = page->model()->recordAt(0);
        const QJsonObject ravi = page->model()->recordAt(1);

        page->openDetails(asha);
        auto *shown = app.find<Popup>(QStringLiteral("recordDetails"));
        QVERIFY(shown);
        QVERIFY(shown->badge() && !shown->badge()->pixmap().isNull());
        VERIFY_SEEN(shown->badge());
        QVERIFY(app.click(QStringLiteral("downloadRecord")));
        app.settle();
        QCOMPARE(downloads, 1);
        QVERIFY(app.find<Popup>(QStringLiteral("recordDetails")));
        QVERIFY(app.click(QStringLiteral("closeRecord")));
        QVERIFY(app.waitFor([&] { return !app.find<Popup>(QStringLiteral("recordDetails")); }));

        // Held back: no question, no call.
        page->confirmDelete(ravi);
        app.settle();
        QVERIFY(!app.find<Popup>(QStringLiteral("confirmDelete")));
        page->confirmDelete(asha);
        auto *confirm = app.find<Popup>(QStringLiteral("confirmDelete"));
        QVERIFY(confirm);
        QVERIFY(confirm->texts().contains(QStringLiteral("Delete Asha?")));
        QVERIFY(confirm->badge());
        QLabel *note = nullptr;
        for (QLabel *label : confirm->findChildren<QLabel *>())
            if (label->text() == QStringLiteral("Kept 30 days for Pune."))
                note = label;
        QVERIFY(note);
        VERIFY_SEEN(note);
        QCOMPARE(note->property("uiRole").toString(), QStringLiteral("recordNote"));
        QVERIFY(app.click(QStringLiteral("deleteRecord")));
        QVERIFY(app.waitFor([&] { return app.find<Popup>(QStringLiteral("deletedNote")) != nullptr; }));
        auto *done = app.find<Popup>(QStringLiteral("deletedNote"));
        QVERIFY(done->badge());
        QVERIFY(done->texts().contains(QStringLiteral("Asha was deleted.")));
        VERIFY_TEXT_SEEN(done, QStringLiteral("Asha was deleted."));
        for (QLabel *label : done->findChildren<QLabel *>())
            if (label->text() == QStringLiteral("Restore Available"))
                QCOMPARE(label->property("uiRole").toString(), QStringLiteral("recordNote"));
        QCOMPARE(app.server().requestsTo(kDelete).size(), 1);
        QCOMPARE(namesShown(page->model()), QStringList{"Ravi"});
        QVERIFY(app.click(QStringLiteral("successOk")));

        // The page's own control is off while a load runs, and back after.
        QVERIFY(refresh->isEnabled());
        hold = true;
        const qsizetype asked = app.server().requestsTo(kList).size();
        page->reloadInPlace();
        QVERIFY(app.waitFor([&] { return app.server().requestsTo(kList).size() == asked + 1; }));
        QVERIFY(page->isLoading());
        QVERIFY(!refresh->isEnabled());
        QVERIFY(app.server().release(kList));
        QVERIFY(app.waitFor([&] { return !page->isLoading(); }));
        QVERIFY(refresh->isEnabled());
    }

    // One description of the columns: a table when the page is wide, cards
    // made of the same columns when it is narrow.
    void tableWhenWideCardsWhenNarrow()
    {
        AppHarness app({1000, 760});
        app.server().on("POST", kList, ScriptedServer::json(200, answerOf({recordOf(3, "Asha", "Mysuru")})));
        ListPage *page = open(app, pageSetup());
        QVERIFY(page->view()->showsTable());
        QTableView *table = page->view()->table();
        QVERIFY(table->isVisible());
        QCOMPARE(table->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("City"));
        QCOMPARE(table->model()->index(0, 2).data().toString(), QStringLiteral("30.00"));
        QCOMPARE(table->horizontalHeader()->sectionResizeMode(0), QHeaderView::Stretch);

        app.resize({420, 760});
        app.settle();
        QVERIFY(!page->view()->showsTable());
        QVERIFY(!table->isVisible());
        QVERIFY(page->view()->feeCards()->isVisible());
        const QModelIndex card = page->view()->feeCards()->model()->index(0, 0);
        QCOMPARE(card.data(ListCards::TitleRole).toString(), QStringLiteral("Asha"));
        QCOMPARE(card.data(ListCards::AmountRole).toString(), QStringLiteral("30.00"));
        QCOMPARE(card.data(ListCards::LinesRole).toStringList(), QStringList{"City: Mysuru"});
    }

    // A spread table scrolled to its last rows takes a shorter list: the
    // columns are measured on the new rows (not the old row count, on which
    // Qt's measuring never ends).
    void spreadTableScrolledTakesFewerRows()
    {
        AppHarness app({1000, 500});
        QList<QJsonObject> many;
        for (int i = 1; i <= 42; ++i)
            many << recordOf(i, QStringLiteral("Reader %1").arg(i));
        app.server().on("POST", kList, ScriptedServer::json(200, answerOf(many)));
        ListPageSetup setup = pageSetup();
        setup.tableSpreads = true;
        ListPage *page = open(app, std::move(setup));
        QVERIFY(page->view()->showsTable());
        QCOMPARE(page->view()->table()->model()->rowCount(), 42);
        scrollToEnd(app, page);
        QVERIFY(page->view()->table()->verticalScrollBar()->value() > 0);
        app.server().on("POST", kList, ScriptedServer::json(200, answerOf({recordOf(7, "Asha"), recordOf(8, "Ravi")})));
        await(page->load());
        app.settle();
        QCOMPARE(namesShown(page->view()->model()), (QStringList{"Asha", "Ravi"}));
        QTableView *table = page->view()->table();
        QVERIFY(table->columnWidth(0) >= static_cast<const QAbstractItemView *>(table)->sizeHintForColumn(0));
    }

    // A column shown as badges: each badge on its fill, the whole word in a
    // column sized by its values, and never past its cell in a narrow one;
    // the head row in the page's own colours.
    void cellBadgesInTheTable_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("sized by its values") << 0;
        QTest::newRow("narrower than the word") << 60;
    }
    void cellBadgesInTheTable()
    {
        QFETCH(int, width);
        const QColor fill(0xE8, 0xF5, 0xE9);
        AppHarness app({1000, 760});
        app.server().on("POST", kList, ScriptedServer::json(200, answerOf({recordOf(3, "Asha", "Mysuru")})));
        ListPageSetup setup = pageSetup();
        setup.columns.insert(2, ListColumn{.key = "state", .title = "State",
                                           .text = [](const QJsonObject &) { return QStringLiteral("Returned"); },
                                           .color = [](const QJsonObject &) { return QColor(0x27, 0xAE, 0x60); },
                                           .width = width, .tableChip = fill});
        setup.tableHead = QColor(0x02, 0x2F, 0x40);
        setup.tableHeadInk = Qt::white;
        ListPage *page = open(app, setup);
        QTableView *table = page->view()->table();
        QVERIFY(page->view()->showsTable());
        const QImage head = table->horizontalHeader()->grab().toImage();
        QCOMPARE(head.pixelColor(4, 4).name(), QStringLiteral("#022f40"));

        // The badge's row of fill, across the cell and the next one.
        const QRect cell = table->visualRect(table->model()->index(0, 2));
        const QRect next = table->visualRect(table->model()->index(0, 3));
        const QImage row = table->viewport()->grab(cell.united(next)).toImage();
        const qreal scale = row.width() / qreal(cell.united(next).width());
        int left = row.width(), right = -1;
        for (int x = 0; x < row.width(); ++x) {
            const QColor c = row.pixelColor(x, row.height() / 2);
            if (qAbs(c.red() - fill.red()) <= 3 && qAbs(c.green() - fill.green()) <= 3 && qAbs(c.blue() - fill.blue()) <= 3) {
                left = qMin(left, x);
                right = x;
            }
        }
        QVERIFY(right > left);
        QVERIFY2(right / scale < cell.width(), qPrintable(QStringLiteral("badge to %1 in a cell of %2").arg(right / scale).arg(cell.width())));
        if (width == 0) {
            QFont font = table->font();
            font.setPixelSize(12);
            font.setWeight(QFont::DemiBold);
            QVERIFY((right - left + 1) / scale >= QFontMetrics(font).horizontalAdvance("Returned") + 16);
        }
    }

    // A column of buttons: in the table they stand in the cell (its text
    // where a record has none), a press on one is that button's and opens
    // nothing, a press elsewhere on the row opens the record; on a card
    // made of the columns they join its buttons.
    void cellButtonsActInTheTable()
    {
        AppHarness app({1000, 760});
        QJsonObject withBill = recordOf(1, "Asha");
        withBill.insert("bill", "a.pdf");
        app.server().on("POST", kList, ScriptedServer::json(200, answerOf({withBill, recordOf(2, "Ravi")})));
        ListPageSetup setup = pageSetup();
        setup.columns.insert(1, ListColumn{.key = "bill", .title = "Bill", .text = [](const QJsonObject &) { return QStringLiteral("None"); },
                                           .align = Qt::AlignCenter, .buttons = [](const QJsonObject &r) {
                                               QList<ListCards::Button> out;
                                               if (!r.value("bill").toString().isEmpty())
                                                   out << ListCards::Button{"bill", "View", MaterialIcon(0xe415), Qt::darkCyan};
                                               return out;
                                           }});
        setup.columns << ListColumn{.key = "actions", .title = "Action", .width = 90, .align = Qt::AlignCenter,
                                    .onCard = ListColumn::OnCard::None, .buttons = [](const QJsonObject &) {
                                        return QList<ListCards::Button>{{"info", {}, MaterialIcon(0xe88e), Qt::darkBlue},
                                                                       {"delete", {}, MaterialIcon(0xe872), Qt::red}};
                                    }};
        QStringList actions, opened;
        setup.onAction = [&](ListPage *, const QString &key, const QJsonObject &r) { actions << key + ':' + r.value("name").toString(); };
        setup.details = ListDetailsSetup{QStringLiteral("Record"), QStringLiteral("recordDetails"), [&](const QJsonObject &r) {
                                             opened << r.value("name").toString();
                                             return QList<QPair<QString, QString>>{};
                                         }};
        ListPage *page = open(app, setup);
        QTableView *table = page->view()->table();
        QVERIFY(page->view()->showsTable());
        const QModelIndex ashaBill = table->model()->index(0, 1);
        const QModelIndex raviBill = table->model()->index(1, 1);
        QVERIFY(page->view()->buttonRect(raviBill, "bill").isEmpty());
        QCOMPARE(raviBill.data().toString(), QStringLiteral("None"));
        const QRect bill = page->view()->buttonRect(ashaBill, "bill");
        QVERIFY(!bill.isEmpty());
        QVERIFY(table->visualRect(ashaBill).contains(bill));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, bill.center());
        app.settle();
        QCOMPARE(actions, QStringList{"bill:Asha"});
        QCOMPARE(opened, QStringList());

        const QModelIndex raviActions = table->model()->index(1, 4);
        const QRect info = page->view()->buttonRect(raviActions, "info");
        const QRect remove = page->view()->buttonRect(raviActions, "delete");
        QVERIFY(!info.isEmpty() && !remove.isEmpty());
        QVERIFY(info.right() < remove.left());
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, info.center());
        app.settle();
        QCOMPARE(actions, (QStringList{"bill:Asha", "info:Ravi"}));
        // Beside the buttons, the row opens.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(1, 0)).center());
        app.settle();
        QCOMPARE(opened, QStringList{"Ravi"});
        QCOMPARE(actions.size(), 2);

        app.resize({420, 760});
        app.settle();
        const QModelIndex card = page->view()->feeCards()->model()->index(0, 0);
        QStringList keys;
        for (const QVariant &b : card.data(ListCards::ButtonsRole).toList())
            keys << b.toMap().value("key").toString();
        QCOMPARE(keys, (QStringList{"bill", "info", "delete"}));
    }

    // The empty view's further line and button show only for a list that
    // holds nothing at all, not after a search that left none.
    void emptyViewOffersItsAction()
    {
        AppHarness app({1000, 760});
        app.server().on("POST", kList, ScriptedServer::json(200, answerOf({})));
        ListPageSetup setup = pageSetup();
        setup.states.emptyHint = QStringLiteral("Try other months");
        setup.states.emptyAction = QStringLiteral("Add New");
        ListPage *page = open(app, setup);
        QSignalSpy action(page->states(), &ListStates::actionRequested);
        QPushButton *add = page->states()->actionButton();
        QVERIFY(add);
        QVERIFY(add->isVisible());
        QVERIFY(app.click(add));
        QCOMPARE(action.size(), 1);

        QVERIFY(app.type(page->searchField(), "zz"));
        QTest::keyClick(page->searchField(), Qt::Key_Return);
        QVERIFY(app.waitFor([&] { return !page->isLoading() && app.server().requestsTo(kList).size() == 2; }));
        QCOMPARE(page->emptyText(), QStringLiteral("Nothing matches \"zz\""));
        VERIFY_TEXT_SEEN(page, page->emptyText());
        QVERIFY(!add->isVisible());
        QVERIFY(page->states()->clearButton()->isVisible());
    }

    // On the device each keystroke narrows or widens the loaded records:
    // every word, any case, anywhere in the searched keys; the rows always
    // those a full pass would give, with or without a record filter.
    // A list of cards alone (no table) of a hundred thousand records: the
    // cards told of a screenful or so at a time, more as the list scrolls,
    // in order; a search on the device reads every record's text then and
    // finds one far down; clearing it starts from the first cards again.
    void aHundredThousandCardsComeAsTheListScrolls()
    {
        constexpr int kRecords = 100000;
        QByteArray body = R"({"success":true,"records":[)";
        body.reserve(kRecords * 60);
        for (int i = 1; i <= kRecords; ++i)
            body += (i > 1 ? ",{\"id\":" : "{\"id\":") + QByteArray::number(i) + ",\"name\":\"Member " + QByteArray::number(i)
                  + "\",\"city\":\"Pune\"}";
        body += "]}";
        AppHarness app({1000, 760});
        app.server().on("POST", kList, ScriptedServer::json(200, body));
        ListPageSetup setup = pageSetup();
        setup.columns.clear();
        setup.card = [](const QJsonObject &r) {
            ListCards::Card c;
            c.title = r.value("name").toString();
            c.lines = {QStringLiteral("City: ") + r.value("city").toString()};
            return c;
        };
        setup.search.where = ListSearchSetup::Where::OnDevice;
        setup.search.keys = {"name"};
        ListPage *page = open(app, std::move(setup));
        QVERIFY(app.waitFor([&] { return page->model()->loadedCount() == kRecords; }));
        app.settle();
        QVERIFY(!page->view()->showsTable());
        const int first = page->model()->rowCount();
        QVERIFY2(first > 0 && first <= 80, qPrintable(QString::number(first)));
        QScrollBar *bar = page->view()->cards()->verticalScrollBar();
        for (int turn = 0; turn < 3; ++turn) {
            bar->setValue(bar->maximum());
            app.settle();
        }
        const int later = page->model()->rowCount();
        QVERIFY2(later > first && later <= first + 4 * 80, qPrintable(QString::number(later)));
        for (int row = 0; row < later; row += 19)
            QCOMPARE(page->model()->recordAt(row).value("name").toString(), QStringLiteral("Member %1").arg(row + 1));
        page->model()->setSearch(QStringLiteral("member 99999"));
        app.settle();
        QCOMPARE(namesShown(page->model()), QStringList{"Member 99999"});
        page->model()->setSearch(QString());
        app.settle();
        QCOMPARE(page->model()->foundRows(), kRecords);
        QVERIFY(page->model()->rowCount() <= 80);
        // A card on show that goes gives its place to the next past the limit.
        const int shown = page->model()->rowCount();
        QVERIFY(page->model()->removeFirst([](const QJsonObject &r) { return r.value("id").toInt() == 2; }));
        QCOMPARE(page->model()->rowCount(), shown);
        QCOMPARE(page->model()->recordAt(1).value("name").toString(), QStringLiteral("Member 3"));
        QCOMPARE(page->model()->recordAt(shown - 1).value("name").toString(), QStringLiteral("Member %1").arg(shown + 1));
    }

    void onDeviceSearchNarrowsAndWidens()
    {
        QList<QJsonObject> records;
        const QStringList first{"Asha", "Ravi", "Imran", "Meera", "Arjun", "Kabir"};
        const QStringList last{"Rao", "Iyer", "Khan", "Shah", "Das"};
        QRandomGenerator random(7);
        for (int i = 0; i < 400; ++i)
            records << recordOf(i, first.at(random.bounded(int(first.size()))) + QLatin1Char(' ') + last.at(random.bounded(int(last.size()))),
                                random.bounded(2) ? "Pune" : "Mumbai");
        ListModel model;
        model.setSearchKeys({"name", "city"});
        model.setRecords(records);
        const auto expected = [&](const QString &typed, bool onlyPune) {
            QList<int> ids;
            const QStringList words = typed.toLower().split(' ', Qt::SkipEmptyParts);
            for (const QJsonObject &r : records) {
                const QString text = (r.value("name").toString() + '\n' + r.value("city").toString()).toLower();
                if (std::all_of(words.cbegin(), words.cend(), [&](const QString &w) { return text.contains(w); })
                    && (!onlyPune || r.value("city") == QStringLiteral("Pune")))
                    ids << r.value("id").toInt();
            }
            return ids;
        };
        const auto shown = [&] {
            QList<int> ids;
            for (int row = 0; row < model.rowCount(); ++row)
                ids << model.recordAt(row).value("id").toInt();
            return ids;
        };
        // Typing a name and a city, deleting back, then another order.
        QStringList keystrokes;
        for (const QString &typed : {QStringLiteral("ASHA rao pu"), QStringLiteral("rao a")}) {
            for (int n = 1; n <= typed.size(); ++n)
                keystrokes << typed.left(n);
            for (int n = int(typed.size()) - 1; n >= 0; --n)
                keystrokes << typed.left(n);
        }
        for (const bool onlyPune : {false, true}) {
            model.setRecordFilter(onlyPune ? std::function<bool(const QJsonObject &)>([](const QJsonObject &r) {
                return r.value("city") == QStringLiteral("Pune");
            })
                                           : std::function<bool(const QJsonObject &)>());
            for (const QString &typed : std::as_const(keystrokes)) {
                model.setSearch(typed);
                QCOMPARE(shown(), expected(typed, onlyPune));
            }
        }
        // A next page's records are searched as they arrive, and a search
        // kept from before finds them too once it is back.
        model.setSearch(QStringLiteral("kabir s"));
        model.setSearch(QStringLiteral("kabir"));
        const int before = model.rowCount();
        model.appendRecords({recordOf(1000, "KABIR Singh"), recordOf(1001, "Meera Singh")});
        QCOMPARE(model.rowCount(), before + 1);
        QCOMPARE(model.recordAt(model.rowCount() - 1).value("id").toInt(), 1000);
        model.setSearch(QStringLiteral("kabir s"));
        QCOMPARE(model.recordAt(model.rowCount() - 1).value("id").toInt(), 1000);
        model.setSearch(QString());
        const int pune = int(expected(QString(), true).size());
        QCOMPARE(model.rowCount(), pune + 2);
        // A removed record leaves every search kept.
        QVERIFY(model.removeFirst([](const QJsonObject &r) { return r.value("id").toInt() == 1000; }));
        QCOMPARE(model.rowCount(), pune + 1);
        model.setSearch(QStringLiteral("kabir s"));
        model.setSearch(QStringLiteral("kabir"));
        QCOMPARE(model.rowCount(), before);
    }

    // Whatever came before, a search shows the rows a full pass over the
    // records it holds would: searches that repeat a word, hold one inside
    // another, reorder or paste their words, widen back to a kept search,
    // and records that come, go or are loaded again while a search is shown.
    // "+" adds a page of records, "-" removes one, "=" loads them all again.
    void onDeviceSearchAsAFullPass_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addRow("a word repeated") << QStringList{"rao", "rao rao", "rao ra", "rao", "ra rao", "ra"};
        QTest::addRow("a word inside another") << QStringList{"as", "asha", "asha as", "asha a", "a asha", "a"};
        QTest::addRow("words reordered") << QStringList{"asha rao", "rao asha", "rao", "asha", "rao asha pune"};
        QTest::addRow("pasted, no keystrokes between") << QStringList{"kabir das", "i", "meera", "", "ee ra"};
        QTest::addRow("widened to a kept search") << QStringList{"k", "ka", "kab", "ka", "k", "kh", "k", ""};
        QTest::addRow("a word longer than the one kept") << QStringList{"ra", "ra o", "rao o", "raoo", "rao"};
        QTest::addRow("records come while narrowed") << QStringList{"kabir", "+", "kabir s", "+", "kabir", "", "kabir si"};
        QTest::addRow("records go while narrowed") << QStringList{"a", "asha", "-", "asha r", "-", "asha", "a", "-", ""};
        QTest::addRow("loaded again while narrowed") << QStringList{"ravi", "ravi i", "=", "ravi", "ravi iy", "=", ""};
        QTest::addRow("no row found, then more") << QStringList{"zz", "zzz", "+", "zz", "z", ""};
    }
    void onDeviceSearchAsAFullPass()
    {
        QFETCH(QStringList, steps);
        const QStringList first{"Asha", "Ravi", "Imran", "Meera", "Arjun", "Kabir"};
        const QStringList last{"Rao", "Iyer", "Khan", "Shah", "Das", "Singh"};
        QRandomGenerator random(11);
        int next = 0;
        const auto page = [&](int count) {
            QList<QJsonObject> out;
            for (int i = 0; i < count; ++i, ++next)
                out << recordOf(next, first.at(random.bounded(int(first.size()))) + QLatin1Char(' ') + last.at(random.bounded(int(last.size()))),
                                random.bounded(2) ? "Pune" : "Mumbai");
            return out;
        };
        QList<QJsonObject> records = page(300);
        ListModel model;
        model.setSearchKeys({"name", "city"});
        model.setRecords(records);
        QString typed;
        for (const QString &step : std::as_const(steps)) {
            if (step == QStringLiteral("+")) {
                const QList<QJsonObject> more = page(40);
                records += more;
                model.appendRecords(more);
            } else if (step == QStringLiteral("-")) {
                // The first record the search shows, else the first loaded.
                const int id = model.rowCount() > 0 ? model.recordAt(0).value("id").toInt() : records.first().value("id").toInt();
                QVERIFY(model.removeFirst([&](const QJsonObject &r) { return r.value("id").toInt() == id; }));
                records.removeIf([&](const QJsonObject &r) { return r.value("id").toInt() == id; });
            } else if (step == QStringLiteral("=")) {
                records = page(250);
                model.setRecords(records);
            } else {
                typed = step;
                model.setSearch(typed);
            }
            QList<int> expected;
            const QStringList words = typed.toLower().split(' ', Qt::SkipEmptyParts);
            for (const QJsonObject &r : std::as_const(records)) {
                const QString text = (r.value("name").toString() + '\n' + r.value("city").toString()).toLower();
                if (std::all_of(words.cbegin(), words.cend(), [&](const QString &w) { return text.contains(w); }))
                    expected << r.value("id").toInt();
            }
            QList<int> shown;
            for (int row = 0; row < model.rowCount(); ++row)
                shown << model.recordAt(row).value("id").toInt();
            QVERIFY2(shown == expected, qPrintable(QStringLiteral("after \"%1\" (%2 shown, %3 expected)")
                                                       .arg(step).arg(shown.size()).arg(expected.size())));
        }
    }

    void onDeviceSearchKeepsToOneRecord()
    {
        // Each record's text ends where the next one's begins: a search never
        // finds a word that only the two together would spell.
        ListModel model;
        model.setSearchKeys({"name", "city"});
        model.setRecords({recordOf(1, "Asha", "Pune"), recordOf(2, "Ravi", "Goa"), recordOf(3, "Neha", "Agra")});
        model.setSearch(QStringLiteral("punera"));
        QCOMPARE(model.rowCount(), 0);
        model.setSearch(QStringLiteral("goane"));
        QCOMPARE(model.rowCount(), 0);
        model.setSearch(QStringLiteral("a"));
        QCOMPARE(model.rowCount(), 3);
        model.setSearch(QStringLiteral("ra"));
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.recordAt(0).value("id").toInt(), 2);
        QCOMPARE(model.recordAt(1).value("id").toInt(), 3);
        // A name and its city are one record's text.
        model.setSearch(QStringLiteral("neha agra"));
        QCOMPARE(model.rowCount(), 1);
        // Letters beyond Latin, lower-cased as typed in capitals.
        model.setRecords({recordOf(4, QStringLiteral("Ärjun Şah"), QStringLiteral("Mysuru")), recordOf(5, QStringLiteral("अनिल"), "Pune")});
        model.setSearch(QStringLiteral("ÄRJUN ş"));
        QCOMPARE(model.rowCount(), 1);
        model.setSearch(QStringLiteral("नि"));
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(model.recordAt(0).value("id").toInt(), 5);
        QCOMPARE(model.data(model.index(0, 0), ListModel::SearchRole).toString(), QStringLiteral("अनिल\npune"));
    }

    // Each record's search text is its values' texts as a parse gives them,
    // lower-cased, however it is read: one record after another in a short
    // list, in pieces side by side in a long one; plain, escaped and
    // non-Latin texts, numbers, flags, null, missing, nested and repeated
    // keys, an escaped key's name.
    void searchTextsAreTheValuesAsParsed()
    {
        const QList<QByteArray> shapes{
            "{\"id\":%1,\"name\":\"Asha RAO\",\"city\":\"Pune\"}",
            "{\"id\":%1,\"name\":\"Say \\\"Hi\\\" \\u00c4rjun\",\"city\":\"Line\\nTwo\"}",
            QStringLiteral("{\"id\":%1,\"name\":\"\u00c4rjun \u015eah\",\"city\":\"\u092e\u0941\u0902\u092c\u0908\"}").toUtf8(),
            "{\"id\":%1,\"name\":12.50,\"city\":1e3}",
            "{\"id\":%1,\"name\":true,\"city\":null}",
            "{\"id\":%1,\"city\":\"Goa\"}",
            "{\"id\":%1,\"name\":{\"first\":\"Ravi\",\"n\":[1,2]},\"city\":[\"Pune\",\"Goa\"]}",
            "{\"id\":%1,\"name\":\"First\",\"name\":\"Second\",\"city\":\"Agra\"}",
            "{\"id\":%1,\"na\\u006de\":\"Escaped Key\",\"city\":\"Tab\\there\"}",
            "{\"id\":%1,\"name\":\"\",\"city\":\"   \"}"};
        for (const int count : {10, 25000}) {
            RecordList records;
            QStringList expected;
            for (int i = 0; i < count; ++i) {
                const QByteArray text = QString::fromUtf8(shapes.at(i % shapes.size())).arg(i).toUtf8();
                records.appendText(text);
                const QJsonObject parsed = QJsonDocument::fromJson(text).object();
                QVERIFY2(!parsed.isEmpty(), text.constData());
                expected << (JsonRead::textForm(parsed.value("name")).value_or(QString()) + QLatin1Char('\n')
                             + JsonRead::textForm(parsed.value("city")).value_or(QString()))
                                .toLower();
            }
            ListModel model;
            model.setSearchKeys({"name", "city"});
            model.setRecords(records);
            QCOMPARE(model.rowCount(), count);
            for (int row = 0; row < count; ++row)
                QVERIFY2(model.data(model.index(row, 0), ListModel::SearchRole).toString() == expected.at(row),
                         qPrintable(QStringLiteral("%1 of %2: %3").arg(row).arg(count).arg(expected.at(row))));
            model.setSearch(QStringLiteral("\"hi\" ärjun"));
            QCOMPARE(model.rowCount(), (count + 8) / 10);
            model.setSearch(QStringLiteral("second agra"));
            QCOMPARE(model.rowCount(), (count + 2) / 10);
        }
    }

    // The search asks the back end again only for another term: a pause
    // after a trailing space, or a clear with no search in force, sends nothing.
    void searchAsksOnlyForAnotherTerm()
    {
        AppHarness app({1000, 760});
        app.server().on("POST", kList, ScriptedServer::json(200, answerOf({recordOf(1, "Sneha")})));
        ListPageSetup setup = pageSetup();
        setup.search.pauseMs = 450;
        ListPage *page = open(app, setup);
        const auto asked = [&] { return app.server().requestsTo(kList).size(); };
        QCOMPARE(asked(), 1);
        // Cleared before the pause ends, with nothing in force.
        QTest::keyClicks(page->searchField(), "Sn");
        page->search()->clear();
        app.advance(1000);
        QCOMPARE(asked(), 1);
        QTest::keyClicks(page->searchField(), "Sneha");
        app.advance(450);
        QVERIFY(app.waitFor([&] { return !page->isLoading(); }));
        QCOMPARE(asked(), 2);
        QCOMPARE(app.server().requestsTo(kList).last().form().queryItemValue("search"), QStringLiteral("Sneha"));
        QTest::keyClicks(page->searchField(), " ");
        app.advance(1000);
        QVERIFY(!page->isLoading());
        QCOMPARE(asked(), 2);
        QCOMPARE(namesShown(page->model()), QStringList{"Sneha"});
        // A clear of the search in force asks for everything.
        page->search()->clear();
        QVERIFY(app.waitFor([&] { return !page->isLoading() && asked() == 3; }));
        QCOMPARE(app.server().requestsTo(kList).last().form().queryItemValue("search"), QString());
    }

    // Apply and a refresh go with the text the field holds, typed and not
    // yet confirmed by Enter.
    void applyAndRefreshTakeTheTypedSearch()
    {
        AppHarness app({1000, 760});
        app.server().on("POST", kList, ScriptedServer::json(200, answerOf({recordOf(1, "Rahul")})));
        ListPage *page = open(app, pageSetup());
        const auto asked = [&] { return app.server().requestsTo(kList).size(); };
        const auto lastSearch = [&] { return app.server().requestsTo(kList).last().form().queryItemValue("search"); };
        QCOMPARE(asked(), 1);
        auto *apply = page->periodFilter()->findChild<QPushButton *>(PeriodFilterSetup{}.applyName);
        QVERIFY(apply);
        QTest::keyClicks(page->searchField(), "Rahul");
        app.advance(5000);
        QCOMPARE(asked(), 1);
        QTest::mouseClick(apply, Qt::LeftButton);
        QVERIFY(app.waitFor([&] { return !page->isLoading() && asked() == 2; }));
        QCOMPARE(lastSearch(), QStringLiteral("Rahul"));
        page->searchField()->selectAll();
        QTest::keyClicks(page->searchField(), "Aditi");
        QTest::mouseClick(apply, Qt::LeftButton);
        QVERIFY(app.waitFor([&] { return !page->isLoading() && asked() == 3; }));
        QCOMPARE(lastSearch(), QStringLiteral("Aditi"));
        // Emptied by hand, a refresh asks for everything.
        page->searchField()->selectAll();
        QTest::keyClick(page->searchField(), Qt::Key_Backspace);
        QCOMPARE(asked(), 3);
        page->load();
        QVERIFY(app.waitFor([&] { return !page->isLoading() && asked() == 4; }));
        QCOMPARE(lastSearch(), QString());
    }

    // A period other than the first one that holds nothing says no record
    // matches, as a search does; back on the first it says there are none.
    void otherPeriodWithNothingIsNoMatch()
    {
        AppHarness app({1000, 760});
        app.server().on("POST", kList, ScriptedServer::json(200, answerOf({})));
        ListPageSetup setup = pageSetup();
        setup.otherPeriodNarrows = true;
        setup.states.emptyHint = QStringLiteral("Records you save appear here.");
        setup.states.noMatch = QStringLiteral("No matching records");
        setup.states.noMatchHint = QStringLiteral("Try changing the month or search text.");
        ListPage *page = open(app, setup);
        const auto hint = [&] { return page->states()->findChild<QLabel *>(QStringLiteral("emptyHint"))->text(); };
        QCOMPARE(page->emptyText(), QStringLiteral("Nothing this month"));
        VERIFY_TEXT_SEEN(page, page->emptyText());
        QCOMPARE(hint(), QStringLiteral("Records you save appear here."));
        const Period first = page->query().period;
        page->periodFilter()->setPeriod(Period::monthOf(first.first().addMonths(-1)));
        page->periodFilter()->apply();
        QVERIFY(app.waitFor([&] { return !page->isLoading() && app.server().requestsTo(kList).size() == 2; }));
        QCOMPARE(page->emptyText(), QStringLiteral("No matching records"));
        VERIFY_TEXT_SEEN(page, page->emptyText());
        QCOMPARE(hint(), QStringLiteral("Try changing the month or search text."));
        page->periodFilter()->setPeriod(first);
        page->periodFilter()->apply();
        QVERIFY(app.waitFor([&] { return !page->isLoading() && app.server().requestsTo(kList).size() == 3; }));
        QCOMPARE(page->emptyText(), QStringLiteral("Nothing this month"));
        VERIFY_TEXT_SEEN(page, page->emptyText());
    }
};

// A card keeps its buttons in one row while each label fits its share of
// the width, narrow or not, and puts them two a row when one does not.
void ListKitTest::cardButtonsWrapOnlyWhenTheyDoNotFit_data()
{
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("oneRow");
    const QStringList shortLabels{"View", "Edit", "Delete"};
    const QStringList longLabels{"Send Reminder Now", "Mark Fully Paid", "Delete This Record"};
    QTest::newRow("short, 340") << shortLabels << 340 << true;
    QTest::newRow("short, 399") << shortLabels << 399 << true;
    QTest::newRow("short, 900") << shortLabels << 900 << true;
    QTest::newRow("long, 340") << longLabels << 340 << false;
    QTest::newRow("long, 900") << longLabels << 900 << true;
}
void ListKitTest::cardButtonsWrapOnlyWhenTheyDoNotFit()
{
    QFETCH(QStringList, labels);
    QFETCH(int, width);
    QFETCH(bool, oneRow);
    AppHarness app({width, 700});
    auto *list = new ListCards::List;
    app.push(list);
    app.settle();
    ListCards::Card card;
    card.title = QStringLiteral("Asha Rao");
    card.lines = {QStringLiteral("9000000000")};
    QStringList keys;
    for (const QString &label : labels) {
        keys << label.toLower();
        card.buttons << ListCards::Button{label.toLower(), label, MaterialIcon(0xe8f4), Tokens::primary};
    }
    list->cards()->appendRow(ListCards::item(QJsonObject{{"id", 1}}, card));
    app.settle();
    const QList<int> rows = buttonRowsOf(list, keys);
    QVERIFY2(!rows.contains(-1), qPrintable(QStringLiteral("a button not found at %1").arg(width)));
    if (oneRow) {
        QCOMPARE(QSet<int>(rows.begin(), rows.end()).size(), 1);
    } else {
        // Two a row: the first two side by side, the third under them.
        QCOMPARE(rows.at(0), rows.at(1));
        QVERIFY2(rows.at(2) > rows.at(1), qPrintable(QStringLiteral("%1 / %2").arg(rows.at(1)).arg(rows.at(2))));
    }
    // Every button's rectangle lies inside the card's cell.
    const QRect cell = list->visualRect(list->cards()->index(0, 0));
    for (const QString &key : keys)
        QVERIFY(cell.contains(*buttonPoint(list, 0, key)));
}

TESSA_TEST_MAIN(ListKitTest)
#include "test_list_kit.moc"
