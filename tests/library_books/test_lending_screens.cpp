// Lending against the real stand-in: a book issued to a member lowers the
// shelf, more than is left is refused (by the form, and by the back end when
// the form's count is old), the return puts the copies back and shows in the
// month's history. The fine is shown only; stale search answers are
// dropped; the history sends the month as a plain number and keeps the
// session on a 403.
#include "books_kit.h"
#include "app_harness.h"
#include "test_time.h"

#include "core/clock.h"
#include "screens/dashboards/library/books/lending_screens.h"
#include "services/auth_service.h"
#include "store/record_store.h"
#include "ui/screen_catalogue.h"
#include "ui/popup/popup.h"
#include "ui/forms/form_page.h"
#include "ui/calendar_parts.h"
#include "ui/lists/list_view.h"
#include "ui/drawn_texts.h"
#include "ui/eliding_label.h"
#include "ui/forms/form_fields.h"
#include "ui/theme.h"
#include "ui/tokens.h"
#include "ui/lists/list_page.h"
#include "test_main.h"
#include "ui/lists/list_model.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDialog>
#include <QToolButton>
#include <QScrollArea>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionComboBox>
#include "ui/snack_bar.h"

#include <QCompleter>
#include <QLineEdit>
#include "card_clicks.h"
#include <QPlainTextEdit>
#include <QPushButton>
#include <QHeaderView>
#include <QTableView>
#include <QScrollBar>
#include <QMap>

namespace {

using Library = BooksLibrary;

int rowOf(IssueBookScreen *screen, const QString &title)
{
    for (int i = 0; i < screen->books().size(); ++i)
        if (screen->books().at(i).toObject().value("title").toString() == title)
            return i;
    return -1;
}

// The month's returns opened over another page, 1366 wide.
ListPage *openHistory(MembersWindow &w)
{
    w.window.resize(1366, 900);
    w.nav->push(new QWidget);
    auto *history = new ListPage(LendingLists::returnedBooks());
    w.nav->push(history);
    return history;
}

ScriptedServer::Reply silentReply()
{
    ScriptedServer::Reply reply = ScriptedServer::json(200, "{}");
    reply.silent = true;
    return reply;
}

QDateTime at(const QString &day, int hour)
{
    return QDateTime(QDate::fromString(day, Qt::ISODate), QTime(hour, 0));
}

} // namespace

// The darkest ink painted in each day's cell of the calendar's page, by date.
QMap<QDate, int> dayInks(QCalendarWidget *calendar)
{
    QAbstractItemView *days = CalendarParts::days(calendar);
    const QImage drawn = days->viewport()->grab().toImage();
    const int firstRow = calendar->horizontalHeaderFormat() == QCalendarWidget::NoHorizontalHeader ? 0 : 1;
    const int firstColumn = calendar->verticalHeaderFormat() == QCalendarWidget::NoVerticalHeader ? 0 : 1;
    const QDate first(calendar->yearShown(), calendar->monthShown(), 1);
    QMap<QDate, int> inks;
    // The page's days in order: the last ones of the month before, the
    // month's own, the first ones of the month after.
    int part = 0, last = 0;
    for (int row = firstRow; row < days->model()->rowCount(); ++row)
        for (int column = firstColumn; column < days->model()->columnCount(); ++column) {
            const QModelIndex at = days->model()->index(row, column);
            const int day = at.data().toInt();
            if (day < last)
                ++part;
            last = day;
            const QDate date = part == 0 ? first.addMonths(-1).addDays(day - 1) : part == 1 ? first.addDays(day - 1)
                                                                                            : first.addMonths(1).addDays(day - 1);
            const QRect cell = days->visualRect(at).adjusted(2, 2, -2, -2);
            int darkest = 255;
            for (int y = cell.top(); y <= cell.bottom(); ++y)
                for (int x = cell.left(); x <= cell.right(); ++x)
                    darkest = qMin(darkest, drawn.pixelColor(x, y).lightness());
            inks.insert(date, darkest);
        }
    return inks;
}

// "" when every day the calendar refuses is drawn light grey and every day
// of the shown month it offers (but the chosen one) darker, in black or
// the weekend's red; else the first that is not.
QString greyDays(QCalendarWidget *calendar, QDate chosen)
{
    const QMap<QDate, int> inks = dayInks(calendar);
    if (inks.size() != 42)
        return QStringLiteral("%1 days on the page").arg(inks.size());
    for (auto it = inks.cbegin(); it != inks.cend(); ++it) {
        const bool offered = it.key() >= calendar->minimumDate() && it.key() <= calendar->maximumDate();
        if (!offered && it.value() < 150)
            return QStringLiteral("%1 cannot be picked, drawn at lightness %2").arg(it.key().toString(Qt::ISODate)).arg(it.value());
        if (offered && it.key() != chosen && it.key().month() == calendar->monthShown() && it.value() > 150)
            return QStringLiteral("%1 can be picked, drawn at lightness %2").arg(it.key().toString(Qt::ISODate)).arg(it.value());
    }
    return {};
}

class TestLendingScreens : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Theme::apply(*qApp); }

    void fineAndDays_data()
    {
        QTest::addColumn<QString>("due");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("fine");
        QTest::addColumn<bool>("overdue");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QString>("line");
        QTest::addRow("due tomorrow, afternoon") << "2025-03-08" << at("2025-03-07", 15) << "5" << false
                                                 << "0 days remaining" << "0 days overdue × ₹5.00 = ₹0.00";
        QTest::addRow("on the due date") << "2025-03-08" << at("2025-03-08", 10) << "5" << true << "0 days overdue"
                                         << "0 days overdue × ₹5.00 = ₹0.00";
        QTest::addRow("three days late") << "2025-03-08" << at("2025-03-11", 10) << "5" << true << "3 days overdue"
                                         << "3 days overdue × ₹5.00 = ₹15.00";
        QTest::addRow("fine not a number") << "2025-03-08" << at("2025-03-10", 10) << "abc" << true
                                           << "2 days overdue" << "2 days overdue × ₹0.00 = ₹0.00";
        QTest::addRow("fine with paise") << "2025-02-28" << at("2025-03-03", 9) << "2.5" << true << "3 days overdue"
                                         << "3 days overdue × ₹2.50 = ₹7.50";
        QTest::addRow("far ahead") << "2025-03-20" << at("2025-03-07", 9) << "1" << false << "12 days remaining"
                                   << "0 days overdue × ₹1.00 = ₹0.00";
    }

    void fineAndDays()
    {
        QFETCH(QString, due);
        QFETCH(QDateTime, now);
        QFETCH(QString, fine);
        QFETCH(bool, overdue);
        QFETCH(QString, badge);
        QFETCH(QString, line);
        const QJsonObject issue{{"due_date", due}, {"fine_amount", fine}};
        QCOMPARE(Lending::isOverdue(issue, now), overdue);
        QCOMPARE(Lending::daysBadge(due, now), badge);
        QCOMPARE(Lending::fineLine(issue, now), line);
    }

    void shortDates()
    {
        QCOMPARE(Lending::shortDate("2025-03-07"), QString("Mar 7, 2025"));
        QCOMPARE(Lending::shortDate("2025-12-25"), QString("Dec 25, 2025"));
        QCOMPARE(Lending::shortDate("soon"), QString("soon"));
        QCOMPARE(Lending::shortDate(""), QString(""));
        QCOMPARE(Lending::money(QJsonValue("7.005")), QString("7.01"));
        QCOMPARE(Lending::money(QJsonValue()), QString("0.00"));
    }

    void issueReturnAndHistory()
    {
        Library lib;
        QVERIFY(lib.standIn.signIn("owner@library.test"));
        const qint64 book = *lib.records().insert(lib.owner, "book",
                                                  {{"title", "Wings of Fire"}, {"author", "A. P. J. Abdul Kalam"},
                                                   {"category", "Biography"}, {"quantity", 3}});
        lib.records().insert(lib.owner, "book", {{"title", "Godan"}, {"author", "Premchand"}, {"quantity", 1}});
        lib.records().insert(lib.owner, "library_member", {{"member_name", "Aditi Iyer"}, {"city", "Kochi"}});
        MembersWindow w(lib.app);
        w.nav->push(new QWidget);
        auto *issue = qobject_cast<IssueBookScreen *>(
            ScreenCatalogue::open(w.nav->top(), "IssueBookScreen", ScreenContext::current(BusinessKind::Library)));
        QVERIFY(issue);
        QVERIFY(waitUntil([&] { return issue->books().size() == 2 && !issue->isSearching(); }));

        // The checks, in order.
        await(issue->submitIssueBook());
        VERIFY_SNACK_SEEN(w, QString("Please enter member name"));
        issue->setValue("member_name", "Aditi Iyer");
        await(issue->submitIssueBook());
        VERIFY_SNACK_SEEN(w, QString("Please select a book"));

        // Picking lowers a larger quantity to what is on the shelf.
        issue->setValue("quantity", "5");
        issue->selectBook(rowOf(issue, "Wings of Fire"));
        QCOMPARE(issue->value("quantity"), QString("3"));
        // The results box grows with the chosen row's mark: every row whole,
        // its "By: … | Available: 3" line too, nothing to scroll.
        QCoreApplication::processEvents();
        {
            QListView *cards = issue->bookList()->cards();
            QCOMPARE(cards->verticalScrollBar()->maximum(), 0);
            for (int r = 0; r < cards->model()->rowCount(); ++r) {
                const QRect row = cards->visualRect(cards->model()->index(r, 0));
                QVERIFY2(cards->viewport()->rect().contains(row),
                         qPrintable(QStringLiteral("row %1 ends at %2 of %3").arg(r).arg(row.bottom()).arg(cards->viewport()->height())));
            }
        }
        QCOMPARE(issue->searchField()->text(), QString("Wings of Fire - A. P. J. Abdul Kalam"));
        // The chosen book's panel: its caption, the title, and who wrote it with what is left.
        VERIFY_SEEN(issue->findChild<QWidget *>("selectedBook"));
        QCOMPARE(issue->findChild<ElidingLabel *>("selectedTitle")->fullText(), QString("Wings of Fire"));
        QCOMPARE(issue->findChild<QLabel *>("selectedLine")->text(), QString("By: A. P. J. Abdul Kalam | Available: 3"));
        // One field under another, each label with its mark.
        {
            QWidget *quantity = nullptr, *rent = nullptr;
            for (FormField *f : issue->findChildren<FormField *>()) {
                QVERIFY2(f->findChild<QLabel *>("labelMark"), qPrintable(f->key()));
                if (f->key() == "quantity")
                    quantity = f;
                if (f->key() == "rent_amount")
                    rent = f;
            }
            QVERIFY(quantity && rent);
            QVERIFY(rent->mapTo(issue, QPoint()).y() > quantity->mapTo(issue, QPoint()).y() + quantity->height() / 2);
            QCOMPARE(rent->mapTo(issue, QPoint()).x(), quantity->mapTo(issue, QPoint()).x());
        }
        QVERIFY(issue->issueButton()->height() >= 50);
        {
            const QImage drawn = issue->issueButton()->grab().toImage();
            QCOMPARE(drawn.pixelColor(12, drawn.height() / 2).name(), QString("#05c793"));
        }
        issue->setValue("quantity", "two");
        await(issue->submitIssueBook());
        VERIFY_SNACK_SEEN(w, QString("Quantity must be greater than 0"));
        issue->setValue("quantity", "2");
        issue->setValue("fine_amount", "5");
        issue->setValue("rent_amount", "");
        // Scrolled down to the button, as whoever presses it is.
        for (QScrollArea *area : issue->findChildren<QScrollArea *>())
            if (area->widget() && area->widget()->isAncestorOf(issue->issueButton()))
                area->ensureWidgetVisible(issue->issueButton());
        issue->submitIssueBook();
        // While it goes: a white ring in the button's place of words.
        QVERIFY(issue->isSubmitting());
        QCOMPARE(issue->issueButton()->text(), QString());
        VERIFY_SEEN(issue->issueButton()->findChild<QWidget *>("issueRing"));
        QVERIFY(waitUntil([&] { return !issue->isSubmitting(); }));
        QCOMPARE(issue->issueButton()->text(), QString("Issue Book"));
        QCOMPARE(lib.shelf(book), 1);
        VERIFY_SNACK_SEEN(w, "Book issued successfully!");
        QVERIFY(!issue->selectedBook());
        QCOMPARE(issue->value("member_name"), QString());
        QCOMPARE(issue->value("quantity"), QString("1"));
        QCOMPARE(issue->value("due_date"), Clock::now().date().addDays(14).toString(Qt::ISODate));
        // The list shows the shelf's new count.
        QCOMPARE(issue->books().at(rowOf(issue, "Wings of Fire")).toObject().value("quantity").toInt(), 1);
        const auto issues = lib.records().list(lib.owner, "book_issue");
        QCOMPARE(issues.size(), 1);
        QCOMPARE(issues[0].data.value("rent_amount").toString(), QString("0"));
        QCOMPARE(issues[0].data.value("member_name").toString(), QString("Aditi Iyer"));

        // More than is left: the form refuses from the count it holds...
        issue->setValue("member_name", "Rahul Menon");
        issue->selectBook(rowOf(issue, "Wings of Fire"));
        issue->setValue("quantity", "2");
        await(issue->submitIssueBook());
        VERIFY_SNACK_SEEN(w, QString("Only 1 copies available"));
        // ...and the back end from the shelf, when the form's count is old.
        QJsonObject shelfData = lib.records().get(lib.owner, book)->data;
        shelfData.insert("quantity", 0);
        QVERIFY(lib.records().update(lib.owner, book, shelfData));
        issue->setValue("quantity", "1");
        issue->submitIssueBook();
        QVERIFY(waitUntil([&] { return !issue->isSubmitting() && w.snacks().contains("Only 0 copies available"); }));
        VERIFY_SNACK_SEEN(w, "Only 0 copies available");
        QCOMPARE(lib.records().list(lib.owner, "book_issue").size(), 1);
        shelfData.insert("quantity", 1);
        QVERIFY(lib.records().update(lib.owner, book, shelfData));

        // The return.
        auto *back = new ReturnBookScreen;
        w.nav->push(back);
        QVERIFY(waitUntil([&] { return !back->isLoading(); }));
        QCOMPARE(back->issues().size(), 1);
        back->openIssue(0);
        QCOMPARE(back->fineText(), QString()); // not due yet: no fine
        back->notesField()->setPlainText("Cover worn");
        back->returnBook();
        QVERIFY(waitUntil([&] { return !back->selectedIssue() && back->issues().isEmpty(); }));
        QCOMPARE(lib.shelf(book), 3);
        QCOMPARE(back->emptyText(), QString("No Books Found\nYou don't have any books to return at this time."));
        VERIFY_TEXT_SEEN(back, back->emptyText());
        const auto returned = lib.records().list(lib.owner, "book_issue").first().data;
        QCOMPARE(returned.value("status").toString(), QString("returned"));
        QCOMPARE(returned.value("return_notes").toString(), QString("Cover worn"));

        // This month's history lists it.
        auto *history = new ListPage(LendingLists::returnedBooks());
        w.nav->push(history);
        QVERIFY(waitUntil([&] { return !history->isLoading() && history->model()->rowCount() == 1; }));
        const auto cell = [&](int column) { return history->model()->index(0, column).data().toString(); };
        QCOMPARE(cell(0), QString("Wings of Fire"));
        QCOMPARE(cell(4), QString("₹0.00"));
        QCOMPARE(cell(5), QString("2"));
        QCOMPARE(cell(6), QString("0")); // the amount as stored
        QCOMPARE(cell(7), QString("Returned"));
        {
            // The table's head row in the dark primary with white words, and
            // "Returned" a whole green badge on its light green.
            w.window.resize(1100, 800);
            QVERIFY(waitUntil([&] { return history->view()->showsTable(); }));
            QTableView *table = history->view()->table();
            QHeaderView *head = table->horizontalHeader();
            const QImage heads = head->grab().toImage();
            const QColor headFill = heads.pixelColor(head->sectionViewportPosition(0) + 3, 3);
            QCOMPARE(headFill.name(), QColor(0x02, 0x2F, 0x40).name());
            const QRect status = table->visualRect(history->model()->index(0, 7));
            const QImage row = table->viewport()->grab(status).toImage();
            int fill = 0, left = row.width(), right = -1;
            for (int x = 0; x < row.width(); ++x) {
                const QColor c = row.pixelColor(x, row.height() / 2);
                if (qAbs(c.red() - 0xE8) <= 3 && qAbs(c.green() - 0xF5) <= 3 && qAbs(c.blue() - 0xE9) <= 3) {
                    ++fill;
                    left = qMin(left, x);
                    right = x;
                }
            }
            QVERIFY2(fill > 30, qPrintable(QString::number(fill)));
            // The badge holds the whole word, pads included, inside its cell.
            QFont font = table->font();
            font.setPixelSize(12);
            font.setWeight(QFont::DemiBold);
            QVERIFY2(right - left + 1 >= QFontMetrics(font).horizontalAdvance("Returned") + 16,
                     qPrintable(QStringLiteral("badge %1 px").arg(right - left + 1)));
            QVERIFY(right < row.width() - 1);
            // On a phone it stays a table, scrolling sideways.
            w.window.resize(420, 800);
            QVERIFY(waitUntil([&] { return table->viewport()->width() < 420; }));
            QVERIFY(history->view()->showsTable());
            QVERIFY(table->horizontalScrollBar()->maximum() > 0);
            // Every column keeps its least width there; the table scrolls instead.
            const QList<int> least{120, 100, 80, 80, 70, 50, 70, 80};
            for (int i = 0; i < least.size(); ++i)
                QVERIFY2(head->sectionSize(i) >= least[i],
                         qPrintable(QStringLiteral("column %1: %2 px").arg(i).arg(head->sectionSize(i))));
            // Wide again, the columns share the room left.
            w.window.resize(1100, 800);
            QVERIFY(waitUntil([&] { return table->horizontalScrollBar()->maximum() == 0; }));
            QVERIFY(head->sectionSize(0) > 120);
            QVERIFY(head->sectionSize(5) > 50);
        }
        // Another month: nothing.
        const QDate before = Clock::now().date().addMonths(-1);
        history->periodFilter()->setPeriod(Period::ofMonth(before.year(), before.month()));
        history->periodFilter()->apply();
        QVERIFY(waitUntil([&] { return !history->isLoading() && !history->emptyText().isEmpty(); }));
        QCOMPARE(history->emptyText(), QString("No Books Returned"));
        VERIFY_TEXT_SEEN(history, history->emptyText());
        VERIFY_TEXT_SEEN(history, "No books were returned in the selected month and year.");
        // The header goes back to a new lending hub in the history's place.
        const int depth = w.nav->depth();
        emit history->frame()->backRequested();
        QVERIFY(waitUntil([&] { return w.nav->top()->objectName() == QString("IssueBookInfoScreen"); }));
        QCOMPARE(w.nav->depth(), depth);
    }

    void overdueIssueShowsItsFine()
    {
        Library lib;
        QVERIFY(lib.standIn.signIn("owner@library.test"));
        const QDate today = Clock::now().date();
        const qint64 issued = *lib.records().insert(lib.owner, "book_issue",
                             {{"book_id", "1"}, {"book_title", "Godan"}, {"member_name", "Meera"}, {"quantity", "1"},
                              {"rent_amount", "10"}, {"issue_date", today.addDays(-20).toString(Qt::ISODate)},
                              {"due_date", today.addDays(-3).toString(Qt::ISODate)}, {"fine_amount", "5"},
                              {"status", "issued"}});
        MembersWindow w(lib.app);
        w.nav->push(new QWidget);
        auto *back = new ReturnBookScreen;
        w.nav->push(back);
        QVERIFY(waitUntil([&] { return !back->isLoading() && back->issues().size() == 1; }));
        QCOMPARE(back->issueList()->model()->index(0, 0).data(ListCards::ChipRole).toString(), QString("Overdue"));
        // The card's own Return opens it.
        const std::optional<QPoint> returnAt = buttonPoint(back->issueList(), 0, "return");
        QVERIFY(returnAt.has_value());
        QTest::mouseClick(back->issueList()->viewport(), Qt::LeftButton, {}, *returnAt);
        QVERIFY(back->selectedIssue().has_value());
        QVERIFY2(back->fineText().contains("× ₹5.00 = ₹"), qPrintable(back->fineText()));
        // A refused return (returned meanwhile elsewhere) keeps the card and
        // the notes for another try.
        QJsonObject data = lib.records().get(lib.owner, issued)->data;
        data.insert("status", "returned");
        QVERIFY(lib.records().update(lib.owner, issued, data));
        back->notesField()->setPlainText("late");
        back->returnBook();
        QVERIFY(waitUntil([&] { return !w.snacks().filter("Error returning book: ").isEmpty(); }));
        {
            const QStringList said = w.snacks().filter("Error returning book: ");
            const QString why = w.unseenSnack(said.first());
            QVERIFY2(why.isEmpty(), qPrintable(why));
        }
        QVERIFY(back->selectedIssue().has_value());
        QCOMPARE(back->notesField()->toPlainText(), QString("late"));
    }

    // Return Book: placeholders while its list loads, an error view with
    // Retry after a time-out (never "no books to return"), the cards once
    // Retry is answered; "Confirm Return" is off while the return runs.
    void returnListLoadsFailsAndRetries()
    {
        ScriptedLibrary rig;
        ScriptedServer &server = rig.server;
        int loads = 0;
        const QByteArray open = R"({"success":true,"issues":[{"id":7,"book_id":3,"book_title":"Godan","member_name":"Meera",
            "quantity":"2","rent_amount":"10","issue_date":"2025-01-01","due_date":"2999-01-01","fine_amount":"5"}]})";
        server.on("POST", "/institute/get_return_book_mobile1", [&](const ScriptedServer::Request &) {
            ScriptedServer::Reply reply = ScriptedServer::json(200, open);
            reply.silent = ++loads == 1; // the first load never answers
            return reply;
        });
        ScriptedServer::Reply held = ScriptedServer::json(200, R"({"success":true,"message":"Returned"})");
        held.held = true;
        server.on("POST", "/institute/return_book_mobile1", held);
        MembersWindow w(rig.app);
        w.nav->push(new QWidget);
        auto *back = new ReturnBookScreen;
        w.nav->push(back);
        QVERIFY(waitUntil([&] { return loads == 1; }));
        QVERIFY(back->isLoading());
        QVERIFY(back->view()->showsPlaceholders());
        QCOMPARE(back->emptyText(), QString());
        TestTime::advance(31000);
        QVERIFY(waitUntil([&] { return !back->isLoading(); }));
        QVERIFY2(back->errorText().startsWith("Error loading issues: "), qPrintable(back->errorText()));
        VERIFY_TEXT_SEEN(back, back->errorText());
        QCOMPARE(back->emptyText(), QString());
        QVERIFY(back->states()->retryButton()->isVisible());
        QTest::mouseClick(back->states()->retryButton(), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return !back->isLoading() && back->issues().size() == 1; }));
        QCOMPARE(back->errorText(), QString());
        QCOMPARE(back->issueList()->model()->index(0, 0).data(ListCards::ChipRole).toString(), QString("On Time"));

        // A card opens its details over the list; the whole issue goes back.
        QTest::mouseClick(back->issueList()->viewport(), Qt::LeftButton, {},
                          back->issueList()->visualRect(back->issueList()->model()->index(0, 0)).center());
        QVERIFY(back->selectedIssue().has_value());
        QVERIFY(back->detailsPopup()->isVisible());
        QVERIFY(back->detailsPopup()->texts().contains("₹5.00"));
        // Under the pointer it stays green, only darker.
        QPushButton *confirm = back->confirmButton();
        QTest::mouseMove(confirm, QPoint(confirm->width() / 2, confirm->height() / 2));
        QVERIFY(waitUntil([&] { return confirm->underMouse(); }));
        const QColor hovered = confirm->grab().toImage().pixelColor(confirm->width() / 8, 4 * confirm->height() / 5);
        QVERIFY2(hovered.green() > hovered.blue() + 40 && hovered.green() > hovered.red() + 40, qPrintable(hovered.name()));
        QTest::mouseClick(back->confirmButton(), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return !server.requestsTo("/institute/return_book_mobile1").isEmpty(); }));
        QVERIFY(!back->confirmButton()->isEnabled());
        QTest::mouseClick(back->confirmButton(), Qt::LeftButton);
        const QJsonObject sent = server.requestsTo("/institute/return_book_mobile1").first().json();
        QCOMPARE(sent.value("quantity").toString(), QString("2"));
        QCOMPARE(sent.value("issue_id").toString(), QString("7"));
        server.release("/institute/return_book_mobile1");
        QVERIFY(waitUntil([&] { return !back->selectedIssue() && w.snacks().contains("Returned"); }));
        VERIFY_SNACK_SEEN(w, "Returned");
        QCOMPARE(server.requestsTo("/institute/return_book_mobile1").size(), 1);
    }

    // Issue Books: a failed catalogue search is said in a red message in
    // the search's own words; before any answer the box shows it with
    // Retry, not "No books available"; after one, its books stay.
    // A search on its way keeps the results box as tall as it was: the
    // fields under it stay under the pointer while the member types.
    void searchingKeepsTheBoxHeight()
    {
        ScriptedLibrary rig;
        ScriptedServer &server = rig.server;
        const QByteArray three = R"({"success":true,"books":[{"id":1,"title":"Godan","author":"Premchand","quantity":2},)"
                                 R"({"id":2,"title":"Gaban","author":"Premchand","quantity":1},)"
                                 R"({"id":3,"title":"Nirmala","author":"Premchand","quantity":3}]})";
        bool hold = false;
        server.on("POST", "/institute/search_books_api", [&](const ScriptedServer::Request &) {
            ScriptedServer::Reply reply = ScriptedServer::json(200, three);
            reply.held = hold;
            return reply;
        });
        MembersWindow w(rig.app);
        w.nav->push(new QWidget);
        auto *issue = new IssueBookScreen;
        w.nav->push(issue);
        QVERIFY(waitUntil([&] { return !issue->isSearching() && issue->books().size() == 3; }));
        QCoreApplication::processEvents();
        const int before = issue->bookStates()->height();
        QVERIFY(before > 190);
        hold = true;
        const qsizetype asked = server.requestsTo("/institute/search_books_api").size();
        issue->searchBooks(QStringLiteral("Prem"));
        QVERIFY(waitUntil([&] { return issue->isSearching() && server.requestsTo("/institute/search_books_api").size() > asked; }));
        QCoreApplication::processEvents();
        QCOMPARE(issue->bookStates()->height(), before);
        QVERIFY(server.release("/institute/search_books_api"));
        QVERIFY(waitUntil([&] { return !issue->isSearching(); }));
        QCoreApplication::processEvents();
        QCOMPARE(issue->bookStates()->height(), before);
    }

    void failedBookSearchOffersRetry()
    {
        ScriptedLibrary rig;
        ScriptedServer &server = rig.server;
        const QByteArray godan = R"({"success":true,"books":[{"id":3,"title":"Godan","author":"Premchand","quantity":2}]})";
        QList<ScriptedServer::Reply> answers{ScriptedServer::json(500, "{}"), ScriptedServer::json(200, godan)};
        server.on("POST", "/institute/search_books_api", [&](const ScriptedServer::Request &) {
            return answers.isEmpty() ? ScriptedServer::json(200, godan) : answers.takeFirst();
        });
        MembersWindow w(rig.app);
        w.nav->push(new QWidget);
        auto *issue = new IssueBookScreen;
        w.nav->push(issue);
        QVERIFY(waitUntil([&] { return answers.size() == 1 && !issue->isSearching(); }));
        // The member is typed, nothing offered: no member list is asked for.
        QVERIFY(server.requestsTo("/institute/get_library_members_api1").isEmpty());
        TextField *member = nullptr;
        for (TextField *f : issue->findChildren<TextField *>())
            if (f->key() == QLatin1String("member_name"))
                member = f;
        QVERIFY(member && member->lineEdit());
        QVERIFY(!member->lineEdit()->completer());
        VERIFY_SNACK_SEEN(w, "HTTP Error: 500");
        QCOMPARE(issue->bookStates()->errorText(), QString("HTTP Error: 500"));
        VERIFY_TEXT_SEEN(issue->bookStates(), issue->bookStates()->errorText());
        QCOMPARE(issue->bookStates()->emptyText(), QString());
        QTest::mouseClick(issue->bookStates()->retryButton(), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return answers.isEmpty() && !issue->isSearching(); }));
        QCOMPARE(issue->books().size(), 1);
        QVERIFY(issue->bookStates()->showsContent());
        issue->selectBook(0);
        QCOMPARE(issue->bookList()->model()->index(0, 0).data(ListCards::ChipRole).toString(), QString("✓ Selected"));

        // Later failures, each in its words; the book found before stays, chosen.
        ScriptedServer::Reply silent;
        silent.silent = true;
        const QList<std::pair<ScriptedServer::Reply, QString>> failures{
            {ScriptedServer::json(200, R"({"success":false,"error":"Search is down"})"), "Search is down"},
            {ScriptedServer::json(200, R"({"success":false})"), "Failed to load books"},
            {ScriptedServer::json(200, R"({"success":true})"), "Failed to load books"},
            {ScriptedServer::json(429, "{}"), "Too many requests. Please try again later."},
            {ScriptedServer::json(200, "<html>"), "Failed to load books"},
            {silent, "Failed to load books"}};
        for (const auto &[reply, said] : failures) {
            answers = {reply};
            // The message before has gone: the next one is this search's.
            QVERIFY2(rig.app.waitFor([&] { return SnackBar::current(rig.app.window()).isEmpty()
                                                   && SnackBar::queued(rig.app.window()).isEmpty(); }, 30000),
                     qPrintable(rig.app.snack()));
            issue->searchBooks("go");
            if (reply.silent)
                TestTime::advance(11000);
            QVERIFY(waitUntil([&] { return answers.isEmpty() && !issue->isSearching(); }));
            VERIFY_SNACK_SEEN(w, said);
            QCOMPARE(issue->books().size(), 1);
            QVERIFY2(issue->bookStates()->showsContent(), qPrintable(said));
            QVERIFY(issue->selectedBook().has_value());
        }
    }

    // A shelf of a hundred thousand books, and as many out on loan: each
    // answer read as it came, every record kept, the cards told of a
    // screenful or so at a time and more as the list nears their end.
    void aHundredThousandBooksListAsTheyScroll()
    {
        constexpr int kBooks = 100000;
        QByteArray books = R"({"success":true,"books":[)";
        QByteArray issues = R"({"success":true,"issues":[)";
        books.reserve(kBooks * 100);
        issues.reserve(kBooks * 120);
        for (int i = 1; i <= kBooks; ++i) {
            const QByteArray n = QByteArray::number(i);
            books += (i > 1 ? ",{\"id\":" : "{\"id\":") + n + ",\"title\":\"Book " + n
                   + "\",\"author\":\"Author\",\"category\":\"Fiction\",\"quantity\":2}";
            issues += (i > 1 ? ",{\"id\":" : "{\"id\":") + n + ",\"member_name\":\"Member " + n + "\",\"book_title\":\"Book " + n
                    + "\",\"issue_date\":\"2026-03-01\",\"due_date\":\"2026-03-15\"}";
        }
        books += "]}";
        issues += "]}";
        QVERIFY(books.size() > 8 * 1024 * 1024);
        ScriptedLibrary rig;
        rig.server.on("POST", "/institute/search_books_api", ScriptedServer::json(200, books));
        rig.server.on("POST", "/institute/get_return_book_mobile1", ScriptedServer::json(200, issues));
        MembersWindow w(rig.app);
        w.nav->push(new QWidget);
        auto *issue = new IssueBookScreen;
        w.nav->push(issue);
        QVERIFY(waitUntil([&] { return !issue->isSearching() && issue->bookList()->model()->loadedCount() == kBooks; }));
        auto *returns = new ReturnBookScreen;
        w.nav->push(returns);
        QVERIFY(waitUntil([&] { return returns->issues().size() == kBooks; }));
        for (ListView *list : {issue->bookList(), returns->view()}) {
            QCoreApplication::processEvents();
            const int first = list->model()->rowCount();
            QVERIFY2(first > 0 && first <= 120, qPrintable(QString::number(first)));
            QScrollBar *bar = list->cards()->verticalScrollBar();
            for (int turn = 0; turn < 3; ++turn) {
                bar->setValue(bar->maximum());
                for (int i = 0; i < 5; ++i)
                    QCoreApplication::processEvents();
            }
            const int later = list->model()->rowCount();
            QVERIFY2(later > first && later <= first + 6 * 120, qPrintable(QString::number(later)));
            for (int row = 0; row < later; row += 23)
                QVERIFY(list->model()->recordAt(row).value("id") == QJsonValue(row + 1));
        }
    }

    // A click on a date field itself opens its calendar (no button beside
    // it), in the page's navy, on today or a fortnight on, whatever the
    // field holds; Cancel leaves the text as it was.
    void issueDatesOpenWhereClicked_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("opensIn");
        QTest::addColumn<int>("firstIn");
        QTest::addColumn<int>("lastIn");
        QTest::newRow("issue") << "issue_date" << 0 << -1 << 0;
        QTest::newRow("due") << "due_date" << 14 << 0 << -1;
    }
    void issueDatesOpenWhereClicked()
    {
        QFETCH(QString, key);
        QFETCH(int, opensIn);
        QFETCH(int, firstIn);
        QFETCH(int, lastIn);
        ScriptedLibrary rig;
        rig.server.on("POST", "/institute/search_books_api", ScriptedServer::json(200, R"({"success":true,"books":[]})"));
        MembersWindow w(rig.app);
        w.nav->push(new QWidget);
        auto *issue = new IssueBookScreen;
        w.nav->push(issue);
        QVERIFY(waitUntil([&] { return !issue->isSearching(); }));
        PickerField *field = nullptr;
        for (PickerField *f : issue->findChildren<PickerField *>())
            if (f->key() == key)
                field = f;
        QVERIFY(field);
        QCOMPARE(field->look(), PickerField::Look::MarkLast);
        // The mark inside the field's end; no button beside it.
        for (QToolButton *b : field->findChildren<QToolButton *>())
            QVERIFY2(!b->isVisible() || field->lineEdit()->isAncestorOf(b), qPrintable(b->objectName()));
        const QDate today = Clock::now().date();
        const QString held = today.addDays(-3).toString(Qt::ISODate);
        issue->setValue(key, held);
        QTest::mouseClick(field->lineEdit(), Qt::LeftButton);
        QCalendarWidget *calendar = nullptr;
        QVERIFY(waitUntil([&] {
            for (QCalendarWidget *c : w.window.findChildren<QCalendarWidget *>("pickerCalendar"))
                if (c->isVisible())
                    calendar = c;
            return calendar != nullptr;
        }));
        QCOMPARE(calendar->selectedDate(), today.addDays(opensIn));
        if (firstIn >= 0)
            QCOMPARE(calendar->minimumDate(), today.addDays(firstIn));
        if (lastIn >= 0)
            QCOMPARE(calendar->maximumDate(), today.addDays(lastIn));
        // The month bar and the chosen day in the navy, not the program's blue.
        QCOMPARE(calendar->palette().color(QPalette::Highlight).name(), QString("#022f40"));
        {
            QWidget *bar = CalendarParts::bar(calendar);
            QVERIFY(bar);
            const QImage drawn = bar->grab().toImage();
            QCOMPARE(drawn.pixelColor(drawn.width() / 6, drawn.height() / 2).name(), QString("#022f40"));
        }
        // The neighbouring months' days that cannot be picked are as grey as
        // the month's own, the month's that can be as dark as ever.
        QCoreApplication::processEvents();
        const QString grey = greyDays(calendar, today.addDays(opensIn));
        QVERIFY2(grey.isEmpty(), qPrintable(grey));
        auto *dialog = qobject_cast<QDialog *>(calendar->window());
        QVERIFY(dialog);
        dialog->reject();
        QCOMPARE(issue->value(key), held);
    }

    // A result row keeps what is left whole at every width: where the row
    // is narrow, who wrote the book is cut, not " | Available: n", and the
    // chosen row's mark beside the title changes nothing of it.
    void resultRowsKeepTheirCount_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("chosen");
        QTest::newRow("320") << 320 << false;
        QTest::newRow("320, chosen") << 320 << true;
        QTest::newRow("1280") << 1280 << false;
    }
    void resultRowsKeepTheirCount()
    {
        QFETCH(int, width);
        QFETCH(bool, chosen);
        ScriptedLibrary rig;
        rig.server.on("POST", "/institute/search_books_api",
                      ScriptedServer::json(200, R"({"success":true,"books":[{"id":3,"title":"The Discovery of India, Illustrated Edition",)"
                                                R"("author":"Jawaharlal Nehru and the Editors of the Centenary Series","quantity":17}]})"));
        rig.app.resize({width, 800});
        MembersWindow w(rig.app);
        w.nav->push(new QWidget);
        auto *issue = new IssueBookScreen;
        w.nav->push(issue);
        QVERIFY(waitUntil([&] { return issue->books().size() == 1 && !issue->isSearching(); }));
        if (chosen)
            issue->selectBook(0);
        QCoreApplication::processEvents();
        VERIFY_WIDTH_KEPT(rig.app);
        QListView *cards = issue->bookList()->cards();
        VERIFY_SEEN(cards);
        cards->viewport()->grab();
        const QRect row = cards->visualRect(cards->model()->index(0, 0));
        bool told = false;
        for (const DrawnTexts::Text &t : DrawnTexts::of(cards->viewport())) {
            if (t.text != QStringLiteral(" | Available: 17"))
                continue;
            told = true;
            QVERIFY2(t.needed.width() <= t.box.width(), qPrintable(QStringLiteral("needs %1 of %2").arg(t.needed.width()).arg(t.box.width())));
            QVERIFY2(row.contains(t.box) && cards->viewport()->rect().contains(t.box),
                     qPrintable(QStringLiteral("drawn at %1..%2 of %3").arg(t.box.left()).arg(t.box.right()).arg(cards->viewport()->width())));
        }
        QVERIFY(told);
    }

    void staleSearchAnswerDropped()
    {
        ScriptedLibrary rig;
        ScriptedServer &server = rig.server;
        int searches = 0;
        server.on("POST", "/institute/search_books_api", [&searches](const ScriptedServer::Request &r) {
            ++searches;
            if (r.form().queryItemValue("search_term") == "old") {
                ScriptedServer::Reply silent;
                silent.silent = true; // answers after the newer term, if ever
                return silent;
            }
            return ScriptedServer::json(200, R"({"success":true,"books":[{"id":3,"title":"New","author":"A","quantity":2}]})");
        });
        MembersWindow w(rig.app);
        w.nav->push(new QWidget);
        auto *issue = new IssueBookScreen;
        w.nav->push(issue);
        QVERIFY(waitUntil([&] { return searches == 1 && !issue->isSearching(); }));
        issue->searchBooks("old");
        issue->searchBooks("new");
        QVERIFY(waitUntil([&] { return issue->books().size() == 1; }));
        // The older term's request times out later: nothing of it shows.
        TestTime::advance(11000);
        QVERIFY(waitUntil([&] { return !issue->isSearching(); }));
        QCOMPARE(issue->books().first().toObject().value("title").toString(), QString("New"));
        QVERIFY(!w.snacks().contains("Failed to load books"));
        // Typing searches once the typing pauses, with the text as typed.
        server.clearRequests();
        QTest::keyClicks(issue->searchField(), "ne");
        QVERIFY(waitUntil([&] { return server.requestsTo("/institute/search_books_api").size() == 1; }));
        QCOMPARE(server.requestsTo("/institute/search_books_api").first().form().queryItemValue("search_term"), QString("ne"));
    }

    void historySendsPlainMonthAndKeepsSessionOn403()
    {
        ScriptedLibrary rig;
        ScriptedServer &server = rig.server;
        server.on("POST", "/institute/get_returned_books_mobile1", ScriptedServer::json(403, R"({"success":false})"));
        MembersWindow w(rig.app);
        w.nav->push(new QWidget);
        auto *history = new ListPage(LendingLists::returnedBooks());
        w.nav->push(history);
        QVERIFY(waitUntil([&] { return !server.requestsTo("/institute/get_returned_books_mobile1").isEmpty(); }));
        // The failed load is its error view, with Retry; the session stays.
        QVERIFY(waitUntil([&] { return history->errorText() == "HTTP Error: 403"; }));
        VERIFY_TEXT_SEEN(history, history->errorText());
        QVERIFY(history->states()->retryButton()->isVisible());
        QVERIFY(AuthService::getCurrentUser().has_value());
        // Its header: a white band with the product's mark and name, under
        // them a round dark teal back and the title on one line.
        PageHeader *head = history->frame()->header();
        auto *name = head->findChild<QLabel *>("brandName");
        QVERIFY(name && head->findChild<QWidget *>("brandMark"));
        VERIFY_SEEN(name);
        QCOMPARE(name->text(), QString("tessarivolund"));
        QCOMPARE(head->backButton()->size(), QSize(36, 36));
        QVERIFY(head->backButton()->geometry().top() > name->geometry().bottom());
        QCOMPARE(head->titleLabel()->font().pixelSize(), 28);
        QCOMPARE(head->titleLabel()->palette().color(QPalette::WindowText), QColor(0x02, 0x2F, 0x40));
        QCOMPARE(name->palette().color(QPalette::WindowText), QColor(0x02, 0x2F, 0x40));
        {
            const QImage disc = head->backButton()->grab().toImage();
            QCOMPARE(disc.pixelColor(disc.width() / 2, 3).name(), QColor(0x02, 0x2F, 0x40).name());
        }
        const QImage band = head->grab().toImage();
        QCOMPARE(band.pixelColor(band.width() - 4, 4), QColor(Qt::white));
        QComboBox *years = history->periodFilter()->yearBox();
        QCOMPARE(years->itemText(0), QString::number(Clock::now().date().year()));
        QCOMPARE(years->itemText(years->count() - 1), QString("2020"));
        server.clearRequests();
        history->periodFilter()->setPeriod(Period::ofMonth(2024, 3));
        QTest::mouseClick(history->periodFilter()->applyButton(), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return !server.requestsTo("/institute/get_returned_books_mobile1").isEmpty(); }));
        const QUrlQuery sent = server.requestsTo("/institute/get_returned_books_mobile1").first().form();
        QCOMPARE(sent.queryItemValue("month"), QString("3"));
        QCOMPARE(sent.queryItemValue("year"), QString("2024"));
        QCOMPARE(sent.queryItemValue("user_id"), QString("42"));
    }

    // The history's filter: the captions over their pickers, Filter filled
    // dark teal and Reset pink with its refresh mark, the drop-downs opening
    // as a list under themselves; the first load on a start-up screen of its
    // own, each later one under a white veil with a ring and "Loading...";
    // nothing returned is said on a white card.
    void historyLooksAndLoads()
    {
        ScriptedLibrary rig;
        ScriptedServer &server = rig.server;
        ScriptedServer::Reply held = ScriptedServer::json(200, R"({"success":true,"returns":[]})");
        held.held = true;
        server.on("POST", "/institute/get_returned_books_mobile1", held);
        MembersWindow w(rig.app);
        ListPage *history = openHistory(w);
        QVERIFY(waitUntil([&] { return !server.requestsTo("/institute/get_returned_books_mobile1").isEmpty(); }));
        QWidget *veil = history->veil();
        QVERIFY(veil);
        {
            // The whole page, its header too: the book on its dark box, the
            // product's name, the page's, a green ring and the words.
            QPointer<QWidget> start = history->startScreen();
            QVERIFY(start);
            VERIFY_SEEN(start);
            QVERIFY(!veil->isVisible());
            QCOMPARE(start->geometry(), history->rect());
            QWidget *box = start->findChild<QWidget *>("startScreenBox");
            QVERIFY(box);
            QCOMPARE(box->size(), QSize(80, 80));
            const QImage boxShot = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
            QCOMPARE(QColor(boxShot.pixel(boxShot.width() / 2, 6)).name(), QColor(0x02, 0x2F, 0x40).name());
            const QStringList lines{"tessarivolund", "Returned Books", "Loading..."};
            const char *const names[] = {"startScreenProduct", "startScreenTitle", "startScreenWords"};
            QList<int> tops;
            for (int i = 0; i < lines.size(); ++i) {
                auto *label = start->findChild<QLabel *>(names[i]);
                QVERIFY(label);
                QCOMPARE(label->text(), lines[i]);
                VERIFY_SEEN(label);
                tops << label->mapTo(start, QPoint()).y();
            }
            QCOMPARE(start->findChild<QLabel *>("startScreenProduct")->font().pixelSize(), 24);
            auto *ring = start->findChild<QWidget *>("startScreenRing");
            QVERIFY(ring);
            QCOMPARE(ring->size(), QSize(40, 40));
            // Box, name, title, ring, words, top to bottom.
            const int ringTop = ring->mapTo(start, QPoint()).y();
            QVERIFY(box->mapTo(start, QPoint()).y() < tops[0] && tops[0] < tops[1] && tops[1] < ringTop && ringTop < tops[2]);
            QVERIFY(server.release("/institute/get_returned_books_mobile1"));
            QVERIFY(waitUntil([&] { return !history->isLoading(); }));
            QVERIFY(!start || !start->isVisible());
            QVERIFY(!history->startScreen());
        }
        QVERIFY(!veil->isVisible());

        // Empty: the title and its line on a white card.
        QCOMPARE(history->emptyText(), QString("No Books Returned"));
        auto *title = history->findChild<QLabel *>("noReturns");
        QVERIFY(title);
        QCOMPARE(title->font().pixelSize(), 18);
        QCOMPARE(title->font().weight(), QFont::DemiBold);
        QWidget *card = history->findChild<QWidget *>("emptyCard");
        QVERIFY(card);
        VERIFY_SEEN(card);
        QVERIFY(card->isAncestorOf(title));
        {
            const QImage shot = card->grab().toImage().convertToFormat(QImage::Format_RGB32);
            QCOMPARE(QColor(shot.pixel(shot.width() / 2, 8)), QColor(Qt::white));
            // A grey book of 60 in outline: its edge drawn, its middle the card's white.
            auto *book = card->findChild<QWidget *>("stateIcon");
            QVERIFY(book);
            QCOMPARE(book->size(), QSize(60, 60));
            const QRect at(book->mapTo(card, QPoint()) * shot.devicePixelRatio(), book->size() * shot.devicePixelRatio());
            QCOMPARE(QColor(shot.pixel(at.center() + QPoint(0, at.height() / 6))), QColor(Qt::white));
            int grey = 0;
            for (int y = at.top(); y <= at.bottom(); ++y)
                for (int x = at.left(); x <= at.right(); ++x)
                    grey += QColor(shot.pixel(x, y)) == Tokens::Forms::quietIcon;
            QVERIFY2(grey > 100, qPrintable(QString::number(grey)));
        }

        PeriodFilter *filter = history->periodFilter();
        const auto fillOf = [](QWidget *button) {
            const QImage shot = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
            return QColor(shot.pixel(10, shot.height() / 2)).name();
        };
        QCOMPARE(fillOf(filter->applyButton()), QColor(0x02, 0x2F, 0x40).name());
        QCOMPARE(fillOf(filter->resetButton()), QColor(0xFF, 0x10, 0x53).name());
        QVERIFY(!filter->resetButton()->icon().isNull());
        QCOMPARE(filter->applyButton()->text(), QString("Filter"));
        QCOMPARE(filter->resetButton()->text(), QString("Reset"));
        for (QComboBox *box : {filter->monthBox(), filter->yearBox()}) {
            // Its caption above it, at its left edge.
            QLabel *caption = nullptr;
            for (QLabel *l : box->parentWidget()->parentWidget()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
                caption = l;
            QVERIFY(caption);
            QCOMPARE(caption->text(), QString(box == filter->monthBox() ? "Month:" : "Year:"));
            const QRect c(caption->mapTo(history, QPoint()), caption->size());
            const QRect b(box->mapTo(history, QPoint()), box->size());
            QVERIFY2(c.bottom() < b.top() && qAbs(c.left() - b.left()) <= 2,
                     qPrintable(QStringLiteral("caption %1,%2 box %3,%4").arg(c.left()).arg(c.bottom()).arg(b.left()).arg(b.top())));
            QCOMPARE(caption->palette().color(QPalette::WindowText), QColor(0x02, 0x2F, 0x40));
            // A list under the box, not a menu over it.
            QStyleOptionComboBox option;
            option.initFrom(box);
            QVERIFY(!box->style()->styleHint(QStyle::SH_ComboBox_Popup, &option, box));
        }

        // Filter loads under the veil, the empty card kept beneath it.
        server.clearRequests();
        QTest::mouseClick(filter->applyButton(), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return !server.requestsTo("/institute/get_returned_books_mobile1").isEmpty(); }));
        VERIFY_SEEN(veil);
        QVERIFY(!history->startScreen());
        QVERIFY(card->isVisibleTo(history));
        {
            // White over the page, the filter behind it only faintly.
            const QImage shot = history->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const QPoint apply = history->periodFilter()->applyButton()->mapTo(history, QPoint(6, 6));
            QVERIFY2(qGray(shot.pixel(apply)) > 200, qPrintable(QColor(shot.pixel(apply)).name()));
        }
        QVERIFY(server.release("/institute/get_returned_books_mobile1"));
        QVERIFY(waitUntil([&] { return !history->isLoading(); }));
        QVERIFY(!veil->isVisible());
    }

    // The returns' table: a long book name and member name cut at 120 and
    // 100 px with their whole text in the tooltip, at 1366 and on a phone;
    // the amount as the answer gives it, a missing fine as ₹0.00 and no Qty
    // without `quentity`; a Filter reload keeps the table
    // under the veil (no placeholder cards), and no cell wears a focus frame.
    void historyTable_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("1366") << 1366;
        QTest::newRow("420") << 420;
    }

    void historyTable()
    {
        QFETCH(int, width);
        const QString book = "A Very Long Book Title That Goes On And On Beyond Any Column";
        const QString member = "Srinivasaraghavan Venkataramanan";
        ScriptedLibrary rig;
        ScriptedServer &server = rig.server;
        ScriptedServer::Reply reply = ScriptedServer::json(
            200, QJsonDocument(QJsonObject{{"success", true},
                                           {"returns", QJsonArray{QJsonObject{{"book_title", book},
                                                                              {"member_name", member},
                                                                              {"issue_date", "2025-03-01"},
                                                                              {"return_date", "2025-03-07"},
                                                                              {"fine_amount", 0},
                                                                              {"quentity", "1"},
                                                                              {"rent_amount", 25.5}},
                                                                  QJsonObject{{"book_title", "Short"},
                                                                              {"member_name", "Ann"},
                                                                              {"quantity", "4"},
                                                                              {"rent_amount", "30.00"}}}}})
                     .toJson());
        reply.held = true;
        server.on("POST", "/institute/get_returned_books_mobile1", reply);
        MembersWindow w(rig.app);
        w.window.resize(width, 900);
        w.nav->push(new QWidget);
        auto *history = new ListPage(LendingLists::returnedBooks());
        w.nav->push(history);
        QVERIFY(waitUntil([&] { return !server.requestsTo("/institute/get_returned_books_mobile1").isEmpty(); }));
        QVERIFY(server.release("/institute/get_returned_books_mobile1"));
        QVERIFY(waitUntil([&] { return !history->isLoading() && history->model()->rowCount() == 2; }));
        QVERIFY(history->view()->showsTable());
        QTableView *table = history->view()->table();
        VERIFY_SEEN(table);
        const QModelIndex first = history->model()->index(0, 0);
        QCOMPARE(history->model()->index(0, 6).data().toString(), QString("25.5"));
        QCOMPARE(history->model()->index(1, 6).data().toString(), QString("30.00"));
        // The fine with two decimals, none read as 0; the copies only from
        // `quentity`, never from `quantity`.
        QCOMPARE(history->model()->index(0, 4).data().toString(), QString("₹0.00"));
        QCOMPARE(history->model()->index(1, 4).data().toString(), QString("₹0.00"));
        QCOMPARE(history->model()->index(0, 5).data().toString(), QString("1"));
        QCOMPARE(history->model()->index(1, 5).data().toString(), QString());
        QCOMPARE(first.data(Qt::ToolTipRole).toString(), book);
        QCOMPARE(history->model()->index(0, 1).data(Qt::ToolTipRole).toString(), member);

        // Where the ink of a cell's words ends, from its left edge.
        const auto inkRight = [&](const QModelIndex &index) {
            const QRect rect = table->visualRect(index);
            const QImage shot = table->viewport()->grab(rect).toImage().convertToFormat(QImage::Format_RGB32);
            const qreal dpr = shot.devicePixelRatio();
            const QRgb ground = shot.pixel(shot.width() - 1, 1);
            int right = -1;
            for (int x = 0; x < shot.width(); ++x)
                for (int y = 0; y < shot.height(); ++y)
                    if (qAbs(qGray(shot.pixel(x, y)) - qGray(ground)) > 60)
                        right = x;
            return int(right / dpr);
        };
        // Both names are longer than their boxes.
        const QFontMetrics metrics(table->font());
        QVERIFY(metrics.horizontalAdvance(book) > 200 && metrics.horizontalAdvance(member) > 150);
        for (const auto &[column, most] : QList<QPair<int, int>>{{0, 120}, {1, 100}}) {
            const QModelIndex index = history->model()->index(0, column);
            const int right = inkRight(index);
            QVERIFY2(right > most / 2 && right <= most + 8, qPrintable(QStringLiteral("column %1 ink to %2").arg(column).arg(right)));
        }
        // The table fills its card's width on a wide screen, scrolls on a phone.
        if (width >= 1366)
            QCOMPARE(table->horizontalScrollBar()->maximum(), 0);
        else
            QVERIFY(table->horizontalScrollBar()->maximum() > 0);

        // No frame round the first cell when the table has the focus.
        w.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        table->setFocus();
        table->selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
        QVERIFY(table->hasFocus());
        {
            const QRect rect = table->visualRect(first);
            const QImage shot = table->viewport()->grab(rect).toImage().convertToFormat(QImage::Format_RGB32);
            const QRgb inside = shot.pixel(shot.width() - 3, 3);
            for (const QPoint &edge : {QPoint(shot.width() / 2, 0), QPoint(0, shot.height() / 2),
                                       QPoint(shot.width() - 1, shot.height() / 2), QPoint(shot.width() / 2, shot.height() - 1)})
                QVERIFY2(qAbs(qGray(shot.pixel(edge)) - qGray(inside)) <= 8,
                         qPrintable(QStringLiteral("%1 at %2,%3 on %4")
                                        .arg(QColor(shot.pixel(edge)).name())
                                        .arg(edge.x())
                                        .arg(edge.y())
                                        .arg(QColor(inside).name())));
        }

        // Filter: the table stays under the veil until the answer.
        server.clearRequests();
        QTest::mouseClick(history->periodFilter()->applyButton(), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return !server.requestsTo("/institute/get_returned_books_mobile1").isEmpty(); }));
        VERIFY_SEEN(history->veil());
        QVERIFY(table->isVisibleTo(history));
        QCOMPARE(history->view()->currentWidget(), table);
        QCOMPARE(history->model()->rowCount(), 2);
        QVERIFY(server.release("/institute/get_returned_books_mobile1"));
        QVERIFY(waitUntil([&] { return !history->isLoading(); }));
        QVERIFY(!history->veil()->isVisible());
        VERIFY_SEEN(table);
    }

    // A failed Filter or Reset after a good load (a status, a rate limit, no
    // answer in 30 s): a red snack, the rows of the last good load stay (all
    // on one ground), the filter on the choice.
    void historyFailureKeepsRows()
    {
        ScriptedLibrary rig;
        ScriptedServer &server = rig.server;
        const auto rows = [](const QString &title) {
            QJsonArray list;
            for (const QString &member : {"Ann", "Bob", "Cy"})
                list.append(QJsonObject{{"book_title", title}, {"member_name", member}, {"rent_amount", "10"}});
            return ScriptedServer::json(200, QJsonDocument(QJsonObject{{"success", true}, {"returns", list}}).toJson());
        };
        server.on("POST", "/institute/get_returned_books_mobile1", rows("Now"));
        MembersWindow w(rig.app);
        ListPage *history = openHistory(w);
        QVERIFY(waitUntil([&] { return !history->isLoading() && history->model()->rowCount() == 3; }));
        QTableView *table = history->view()->table();
        VERIFY_SEEN(table);
        {
            // No row shaded apart from the others.
            const QImage shot = table->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const qreal dpr = shot.devicePixelRatio();
            const int x = int((table->viewport()->width() - 4) * dpr);
            const QColor first = shot.pixelColor(x, int((table->rowViewportPosition(0) + 2) * dpr));
            for (int row : {1, 2})
                QCOMPARE(shot.pixelColor(x, int((table->rowViewportPosition(row) + 2) * dpr)).name(), first.name());
        }
        PeriodFilter *filter = history->periodFilter();
        const Period now = filter->period();
        const Period march = Period::ofMonth(2024, 3);

        struct Step
        {
            const char *name;
            ScriptedServer::Reply reply;
            QString snack;
        };
        const QList<Step> steps{
            {"status", ScriptedServer::json(500, R"({"success":false})"), "HTTP Error: 500"},
            {"rate", ScriptedServer::json(429, R"({"success":false})"), "Too many requests. Please wait a moment."},
            {"time-out", silentReply(), "Error loading returned books: the request timed out"},
        };
        for (const Step &step : steps) {
            // Filter on March fails.
            server.on("POST", "/institute/get_returned_books_mobile1", step.reply);
            filter->setPeriod(march);
            server.clearRequests();
            QTest::mouseClick(filter->applyButton(), Qt::LeftButton);
            QVERIFY(waitUntil([&] { return !server.requestsTo("/institute/get_returned_books_mobile1").isEmpty()
                                           && !history->isLoading(); }));
            QVERIFY2(history->errorText().isEmpty(), step.name);
            QCOMPARE(history->model()->rowCount(), 3);
            QCOMPARE(history->model()->index(0, 0).data().toString(), QString("Now"));
            QVERIFY(table->isVisibleTo(history)); // the snack may lie over a part of it
            QCOMPARE(history->view()->currentWidget(), table);
            VERIFY_SNACK_SEEN(w, step.snack);
            QCOMPARE(filter->period().month, march.month);
            QCOMPARE(filter->period().year, march.year);
        }

        // A good March, then a Reset that fails: March's rows stay.
        server.on("POST", "/institute/get_returned_books_mobile1", rows("March"));
        QTest::mouseClick(filter->applyButton(), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return !history->isLoading() && history->model()->index(0, 0).data().toString() == "March"; }));
        server.on("POST", "/institute/get_returned_books_mobile1", ScriptedServer::json(503, R"({"success":false})"));
        server.clearRequests();
        QTest::mouseClick(filter->resetButton(), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return !server.requestsTo("/institute/get_returned_books_mobile1").isEmpty()
                                       && !history->isLoading(); }));
        QVERIFY(history->errorText().isEmpty());
        QCOMPARE(history->model()->rowCount(), 3);
        QCOMPARE(history->model()->index(0, 0).data().toString(), QString("March"));
        VERIFY_SNACK_SEEN(w, "HTTP Error: 503");
        QCOMPARE(filter->period().month, now.month);
    }

    // A 401 to the open issues or to the month's returns ends the session:
    // signed out, the login screen the only page and saying why.
    void lostSessionMakesLoginTheOnlyPage_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("notice");
        QTest::newRow("returning") << "ReturnBookScreen" << "/institute/get_return_book_mobile1"
                                   << "Session expired. Please log in again.";
        QTest::newRow("history") << "LibraryReturnBookListScreen" << "/institute/get_returned_books_mobile1"
                                 << "Session expired. Please login again.";
    }
    void lostSessionMakesLoginTheOnlyPage()
    {
        QFETCH(QString, screen);
        QFETCH(QString, call);
        QFETCH(QString, notice);
        AppHarness app({1000, 760}, AppHarness::Backend::Scripted);
        app.signIn(BusinessKind::Library);
        app.server().on("POST", call, ScriptedServer::json(401, R"({"success":false})"));
        app.open(QStringLiteral("IssueBookInfoScreen"), BusinessKind::Library);
        app.open(screen, BusinessKind::Library);
        QVERIFY(app.waitFor([&] { return app.depth() == 1 && app.top()->objectName() != screen
                                         && !AuthService::getCurrentUser().has_value(); }));
        QCOMPARE(QByteArray(app.top()->metaObject()->className()), QByteArray("LoginScreen"));
        QCOMPARE(app.loginNotice(), notice);
    }

    // The history's first load with no answer in 30 s: its error view with
    // Retry, not "No Books Returned"; Retry loads the month.
    void historyTimesOut()
    {
        ScriptedLibrary rig;
        ScriptedServer &server = rig.server;
        server.on("POST", "/institute/get_returned_books_mobile1", silentReply());
        MembersWindow w(rig.app);
        ListPage *history = openHistory(w);
        QVERIFY(waitUntil([&] { return !server.requestsTo("/institute/get_returned_books_mobile1").isEmpty(); }));
        TestTime::advance(29000);
        QVERIFY(history->isLoading());
        TestTime::advance(1500);
        QVERIFY(waitUntil([&] { return !history->isLoading(); }));
        QCOMPARE(history->errorText(), QString("Error loading returned books: the request timed out"));
        VERIFY_TEXT_SEEN(history, history->errorText());
        QCOMPARE(history->emptyText(), QString());
        server.on("POST", "/institute/get_returned_books_mobile1",
                  ScriptedServer::json(200, R"({"success":true,"returns":[{"book_title":"Godan"}]})"));
        QTest::mouseClick(history->states()->retryButton(), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return !history->isLoading() && history->model()->rowCount() == 1; }));
        QCOMPARE(history->errorText(), QString());
    }

    // Choosing a month or a year only sets the filter: nothing goes out and
    // the table stays, until Filter asks for that month of that year.
    void historyChoiceAloneSendsNothing()
    {
        ScriptedLibrary rig;
        ScriptedServer &server = rig.server;
        const QString call = "/institute/get_returned_books_mobile1";
        server.on("POST", call, ScriptedServer::json(200, R"({"success":true,"returns":[{"book_title":"Godan"}]})"));
        MembersWindow w(rig.app);
        ListPage *history = openHistory(w);
        QVERIFY(waitUntil([&] { return !history->isLoading() && history->model()->rowCount() == 1; }));
        server.on("POST", call, ScriptedServer::json(200, R"({"success":true,"returns":[]})"));
        server.clearRequests();
        PeriodFilter *filter = history->periodFilter();
        const int month = filter->monthBox()->currentIndex() == 0 ? 1 : 0;
        const int year = filter->yearBox()->count() - 1; // 2020
        for (QComboBox *box : {filter->monthBox(), filter->yearBox()}) {
            const int to = box == filter->monthBox() ? month : year;
            box->setCurrentIndex(to);
            emit box->activated(to);
            TestTime::settle();
            QVERIFY2(server.requestsTo(call).isEmpty(), qPrintable(box->objectName()));
            QCOMPARE(history->model()->rowCount(), 1);
            QVERIFY(!history->isLoading());
        }
        QTest::mouseClick(filter->applyButton(), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return !server.requestsTo(call).isEmpty() && !history->isLoading(); }));
        const QUrlQuery sent = server.requestsTo(call).first().form();
        QCOMPARE(sent.queryItemValue("month"), QString::number(month + 1));
        QCOMPARE(sent.queryItemValue("year"), QString("2020"));
        QCOMPARE(history->emptyText(), QString("No Books Returned"));
    }

    // The page on its light grey ground (#F8F9FA), the table's or the empty
    // card 16 under the filter's card (the empty card's own margin of 16 too).
    void historyGroundAndGaps_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("gap");
        QTest::newRow("table") << QByteArray(R"({"success":true,"returns":[{"book_title":"Godan"}]})") << 16;
        QTest::newRow("empty") << QByteArray(R"({"success":true,"returns":[]})") << 32;
    }
    void historyGroundAndGaps()
    {
        QFETCH(QByteArray, answer);
        QFETCH(int, gap);
        ScriptedLibrary rig;
        rig.server.on("POST", "/institute/get_returned_books_mobile1", ScriptedServer::json(200, answer));
        MembersWindow w(rig.app);
        ListPage *history = openHistory(w);
        QVERIFY(waitUntil([&] { return !history->isLoading() && !history->startScreen(); }));
        TestTime::settle();
        const QImage shot = history->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const qreal dpr = shot.devicePixelRatio();
        const auto at = [&](int x, int y) { return QColor(shot.pixel(int(x * dpr), int(y * dpr))); };
        PeriodFilter *filter = history->periodFilter();
        const QRect card(filter->mapTo(history, QPoint()), filter->size());
        // Beside the filter's card, the page's ground.
        QCOMPARE(at(6, card.center().y()).name(), QString("#f8f9fa"));
        // Down from under the buttons: the filter's white, its edge, the
        // ground, then the next card's edge.
        const QColor ground(0xF8, 0xF9, 0xFA);
        const auto onGround = [&](int x, int y) {
            const QColor c = at(x, y);
            return qAbs(c.red() - ground.red()) + qAbs(c.green() - ground.green()) + qAbs(c.blue() - ground.blue()) <= 3;
        };
        const int x = card.center().x();
        int y = card.bottom() - 6;
        QCOMPARE(at(x, y), QColor(Qt::white));
        while (y < history->height() && !onGround(x, y))
            ++y;
        const int gapTop = y;
        while (y < history->height() && onGround(x, y))
            ++y;
        QVERIFY2(y < history->height(), "nothing under the filter");
        QVERIFY2(qAbs(y - gapTop - gap) <= 1, qPrintable(QStringLiteral("%1 px between the cards").arg(y - gapTop)));
        QCOMPARE(at(x, (gapTop + y) / 2).name(), QString("#f8f9fa"));
    }
};

TESSA_TEST_MAIN(TestLendingScreens)
#include "test_lending_screens.moc"
