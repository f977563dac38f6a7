// The book spreadsheet import: rows read from a workbook, sent twenty at a
// time with covers as data URLs, and each row's own outcome from its batch's
// answer: added rows leave the table, refused ones stay with their reason, a
// batch that got no answer is "outcome unknown" and never sent again
// blindly, and a 429 ends the run.
#include "books_kit.h"

#include "documents/spreadsheet.h"
#include "screens/dashboards/library/books/book_import.h"
#include "screens/dashboards/library/books/book_screens.h"
#include "services/auth_service.h"
#include "ui/glass/glass_dialog.h"
#include <QTabWidget>
#include "ui/records/record_import_tab.h"
#include "ui/theme.h"
#include "test_main.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonArray>
#include <QLabel>
#include <QScrollArea>
#include <QSignalSpy>
#include <QJsonDocument>
#include <QPushButton>

namespace {

// Handlers are registered under this path and batches() counts requests by it, so both must use
// the same constant or the counts read zero.
const QString kBulk = QStringLiteral("/institute/submit_librarybook_inventory_bulk_api1");

// Takes the heading row from the importer's own shape, in its order. The cells in workbook() are
// laid out by position, so a column moved in the shape needs those rows moved too.
QStringList columns()
{
    QStringList labels;
    for (const RecordImportColumn &c : BookImport::shape().columns)
        labels.append(c.label);
    return labels;
}

// Writes books numbered from 1 to count and returns the workbook's path, or an empty string when
// writing fails. Numbers in withoutAuthor are book numbers, not sheet rows: book 3 stands on sheet
// row 4, under the header. A second call in the same environment writes to the same file name.
QString workbook(TestEnv &env, int count, const QList<int> &withoutAuthor = {})
{
    QList<QStringList> rows;
    // Titles are padded to two digits, so book 7 is "Book 07", the text the refusal lists must
    // match. Every third book has a blank quantity; the others get i % 4, so book 5 has 1 and book
    // 4 has 0.
    for (int i = 1; i <= count; ++i)
        rows.append({QStringLiteral("Book %1").arg(i, 2, 10, QLatin1Char('0')),
                     withoutAuthor.contains(i) ? QString() : QStringLiteral("Author %1").arg(i), "978-" + QString::number(i),
                     "Poetry", i % 3 ? QString::number(i % 4) : QString(), "A-1", "", ""});
    const QString path = env.dir.filePath("books.xlsx");
    // writeTemplate() answers with an error text, and an empty one means the file was written.
    if (!Spreadsheet::writeTemplate(path, "Books", columns(), rows).isEmpty())
        return {};
    return path;
}

// Answers a batch: every row added except those whose title is listed.
ScriptedServer::Handler batchAnswer(const QStringList &refused = {})
{
    // The list is captured by value because the handler runs long after this call has returned.
    return [refused](const ScriptedServer::Request &r) {
        const QJsonArray books = r.json().value("books").toArray();
        QJsonArray failed;
        // The index counts within one batch, not the whole run: Book 33 in a second batch that
        // starts at Book 21 is reported as index 12.
        for (int i = 0; i < books.size(); ++i)
            if (refused.contains(books[i].toObject().value("book_title").toString()))
                failed.append(QJsonObject{{"index", i}, {"reason", "Duplicate ISBN"}});
        // The answer is a success even when rows were refused, and the two counts add up to the
        // batch size. batchAnswerRead() shows that failures with no row to pin them on would turn
        // the whole batch into "outcome unknown".
        const QJsonObject answer{{"success", true},
                                 {"success_count", int(books.size() - failed.size())},
                                 {"fail_count", int(failed.size())},
                                 {"failed_books", failed},
                                 {"errors", QJsonArray()}};
        return ScriptedServer::json(200, QJsonDocument(answer).toJson());
    };
}

// A signed-in window with the book screen open on its second tab. Members are built in the order
// declared and destroyed in reverse, so library has to stay first: env, server and the window all
// refer into it.
struct ImportRig
{
    ScriptedLibrary library;
    TestEnv &env = library.env;
    ScriptedServer &server = library.server;
    MembersWindow w{library.app};
    BookInventoryScreen *screen = nullptr;
    RecordImportTab *tab = nullptr;
    ImportRig()
    {
        // A plain page goes underneath, so the book screen is not the bottom page of the stack.
        w.nav->push(new QWidget);
        screen = new BookInventoryScreen;
        w.nav->push(screen);
        screen->tabs()->setCurrentIndex(1);
        tab = screen->importTab();
    }
    // The dialogs are listed once, before the first is closed, so closing them doesn't disturb the
    // loop.
    void closeDialogs()
    {
        for (GlassDialog *d : GlassDialog::openOn(&w.window))
            d->done(true);
    }
    // One array per request received since the last clearRequests(), so batches()[1][0] is the
    // first book of the second batch.
    QList<QJsonArray> batches() const
    {
        QList<QJsonArray> out;
        for (const auto &r : server.requestsTo(kBulk))
            out.append(r.json().value("books").toArray());
        return out;
    }
};

} // namespace

// Qt Test runs each private slot on its own, and a slot with a matching _data slot once per table
// row. Slots that import build a fresh ImportRig, so no rows or answers carry over between them.
class TestBookImport : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Theme::apply(*qApp); }

    void batchAnswerRead_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("states"); // S stored, F failed, U outcome unknown, per row
        QTest::addColumn<QString>("firstReason");
        QTest::addRow("all added") << 200 << QByteArray(R"({"success":true,"success_count":3,"fail_count":0})")
                                   << QStringList{"S", "S", "S"} << "";
        // The index counts from 0, so 1 means the second of the three rows.
        QTest::addRow("one named by index")
            << 200 << QByteArray(R"({"success":true,"success_count":2,"fail_count":1,"failed_books":[{"index":1,"reason":"Duplicate"}]})")
            << QStringList{"S", "F", "S"} << "";
        // Neither 7 nor -1 falls within 0 to 2, yet one failure is counted. Since no row can be
        // blamed for it, all three become unknown instead of being taken as stored.
        QTest::addRow("index past the batch ignored, counts disagree")
            << 200 << QByteArray(R"({"success":true,"success_count":2,"fail_count":1,"failed_books":[{"index":7},{"index":-1}]})")
            << QStringList{"U", "U", "U"} << "Could not be saved: outcome unknown";
        // Here the counts add up, 1 + 2 = 3, but nothing says which two failed, so no row may be
        // called stored. The server's error text leads the reason.
        QTest::addRow("errors without rows")
            << 200 << QByteArray(R"({"success":true,"success_count":1,"fail_count":2,"errors":["disk full"]})")
            << QStringList{"U", "U", "U"} << "disk full: outcome unknown";
        // A clear refusal of the batch makes the rows failed, not unknown: the server has said
        // that none went in.
        QTest::addRow("batch refused") << 200 << QByteArray(R"({"success":false,"error":"Bad batch"})")
                                       << QStringList{"F", "F", "F"} << "Bad batch";
        QTest::addRow("refused without words") << 200 << QByteArray(R"({"success":false})")
                                               << QStringList{"F", "F", "F"} << "Server rejected this batch";
        QTest::addRow("other status") << 500 << QByteArray("oops") << QStringList{"F", "F", "F"}
                                      << "Server error (HTTP 500)";
        // The server's own error text wins over the general "Server error (HTTP ...)" wording of
        // the row above.
        QTest::addRow("other status with error") << 400 << QByteArray(R"({"error":"Too many rows"})")
                                                 << QStringList{"F", "F", "F"} << "Too many rows";
        // A 200 may mean the rows were stored, so an unreadable body leaves them unknown, whereas
        // the unreadable 500 above counts as failed.
        QTest::addRow("200 that is no JSON") << 200 << QByteArray("<html>") << QStringList{"U", "U", "U"}
                                             << "Unreadable answer: outcome unknown";
        // A count given as text is not read as 0; the whole answer is treated as unreadable.
        QTest::addRow("count that is no integer")
            << 200 << QByteArray(R"({"success":true,"success_count":"three"})") << QStringList{"U", "U", "U"}
            << "Unreadable answer: outcome unknown";
    }

    void batchAnswerRead()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QStringList, states);
        QFETCH(QString, firstReason);
        ApiResult result;
        result.status = status;
        result.body = body;
        // The row ids differ from the positions 0 to 2, so code that mixed up an index in the
        // answer with a row id would be caught.
        const QList<int> rows{11, 12, 13};
        const QHash<int, BulkRowOutcome> out = BookImport::batchOutcomes(rows, result);
        QCOMPARE(out.size(), 3);
        for (int i = 0; i < rows.size(); ++i) {
            const BulkRowOutcome o = out.value(rows[i]);
            // A state outside the three expected ones turns into "P", which no table row lists, so
            // a row left unsettled fails the comparison below.
            const QString state = o.state == BulkRowOutcome::State::Stored   ? "S"
                                : o.state == BulkRowOutcome::State::Failed   ? "F"
                                : o.state == BulkRowOutcome::State::Uncertain ? "U"
                                                                              : "P";
            QCOMPARE(state, states[i]);
        }
        // An empty firstReason skips the check. In "one named by index" the reason belongs to row
        // 12, while only row 11 is looked at here.
        if (!firstReason.isEmpty())
            QVERIFY2(out.value(11).reason.startsWith(firstReason), qPrintable(out.value(11).reason));
        if (states.first() == "U")
            QVERIFY(out.value(11).reason.contains("Check the catalogue"));
    }

    void rowsGoInBatchesOfTwentyAndRefusedOnesStay()
    {
        ImportRig rig;
        // The progress card names the batch in hand as it is sent.
        QStringList shown;
        // The handler looks at the labels while the request is in hand, which is when the progress
        // text stands for that batch. The answer is moved into the handler by value; rig and shown
        // are references and outlive the run.
        rig.server.on("POST", kBulk, [&, answer = batchAnswer({"Book 07", "Book 33"})](const ScriptedServer::Request &r) {
            for (QLabel *l : rig.tab->findChildren<QLabel *>())
                if (l->isVisibleTo(rig.tab) && l->text().startsWith("Adding books"))
                    shown.append(l->text());
            return answer(r);
        });
        // Book 46 has no author, so 45 rows are left to send, in batches of 20, 20 and 5.
        const QString path = workbook(rig.env, 46, {46});
        QVERIFY(!path.isEmpty());
        await(rig.tab->parseExcelFile(path));
        QCOMPARE(rig.tab->rows().size(), 45);
        QCOMPARE(rig.tab->leftOut().size(), 1);
        QCOMPARE(rig.tab->leftOut().first().excelRow, 47); // the header is row 1
        // The upper-case suffix is deliberate: the data URL checked below must still say
        // image/png.
        const QString cover = writeFile(rig.env.dir.filePath("cover.PNG"), pngBytes());
        QVERIFY(rig.tab->setRowPhoto(0, cover));

        // The call is not awaited, so the test can watch for the report and close it itself.
        rig.tab->submitRows();
        QVERIFY(waitUntil([&] { return !GlassDialog::openOn(&rig.w.window).isEmpty(); }));
        rig.closeDialogs();
        QVERIFY(waitUntil([&] { return !rig.tab->isImportRunning(); }));

        const QList<QJsonArray> batches = rig.batches();
        QCOMPARE(batches.size(), 3);
        QCOMPARE(batches[0].size(), 20);
        QCOMPARE(batches[1].size(), 20);
        QCOMPARE(batches[2].size(), 5);
        // The ranges count from 1, include both ends and run over the 45 rows kept, not the 46 in
        // the sheet.
        QCOMPARE(shown, (QStringList{"Adding books 1-20 of 45", "Adding books 21-40 of 45", "Adding books 41-45 of 45"}));
        const QJsonObject first = batches[0][0].toObject();
        QCOMPARE(first.value("book_title").toString(), QString("Book 01"));
        QVERIFY(first.value("cover_image").toString().startsWith("data:image/png;base64,"));
        // Everything after the first comma is the base64 text; decoded, it must give back the
        // file's bytes unchanged.
        QCOMPARE(QByteArray::fromBase64(first.value("cover_image").toString().section(',', 1).toLatin1()), pngBytes());
        // A row without a cover leaves the key out instead of sending it empty.
        QVERIFY(!batches[0][1].toObject().contains("cover_image"));
        // A blank quantity goes out as one copy.
        QCOMPARE(batches[0][2].toObject().value("quantity").toString(), QString("1"));
        QCOMPARE(rig.server.requestsTo(kBulk).first().json().value("user_id").toString(), QString("42"));

        // Exactly the rows not added stay, with the back end's reason.
        QCOMPARE(rig.tab->rows().size(), 2);
        QCOMPARE(rig.tab->rows()[0].value("book_title"), QString("Book 07"));
        QCOMPARE(rig.tab->rows()[1].value("book_title"), QString("Book 33"));
        QCOMPARE(rig.tab->failures().size(), 2);
        QCOMPARE(rig.tab->failures()[0].reason, QString("Duplicate ISBN"));
        // Book 07 is on sheet row 8 because the header takes row 1. The number refers to the
        // sheet, not to the place in the table.
        QCOMPARE(rig.tab->failures()[0].excelRow, 8);

        // Sent again, only those two go.
        rig.server.clearRequests();
        // This takes the place of the earlier answer for the same path, so the two refused books
        // are now accepted.
        rig.server.on("POST", kBulk, batchAnswer());
        rig.tab->submitRows();
        // Nothing closes the report here; the wait asks only that the run is over and the table is
        // empty.
        QVERIFY(waitUntil([&] { return !rig.tab->isImportRunning() && rig.tab->rows().isEmpty(); }));
        QCOMPARE(rig.batches().size(), 1);
        QCOMPARE(rig.batches()[0].size(), 2);
    }

    // Every run ends with the report: "Added" and "Skipped" tiles, then each
    // row not added (those the sheet left out first) with its reason.
    void reportTellsAddedAndSkipped()
    {
        ImportRig rig;
        rig.server.on("POST", kBulk, batchAnswer({"Book 07"}));
        // Of 24 books, Book 03 is left out by the sheet and Book 07 refused by the server, which
        // gives 22 added and 2 skipped in the tiles below.
        await(rig.tab->parseExcelFile(workbook(rig.env, 24, {3})));
        QCOMPARE(rig.tab->rows().size(), 23);
        QCOMPARE(rig.tab->leftOut().first().reason, QString("Author is missing"));
        rig.tab->submitRows();
        QVERIFY(waitUntil([&] { return !GlassDialog::openOn(&rig.w.window).isEmpty(); }));
        GlassDialog *report = GlassDialog::openOn(&rig.w.window).last();
        QCOMPARE(report->title(), QString("Import complete"));
        VERIFY_TEXT_SEEN(report, report->title());
        QCOMPARE(report->findChild<QWidget *>("tileAdded")->findChild<QLabel *>("tileCount")->text(), QString("22"));
        QCOMPARE(report->findChild<QWidget *>("tileSkipped")->findChild<QLabel *>("tileCount")->text(), QString("2"));
        const QList<RecordSkippedEntry> skipped = rig.tab->skipped();
        QCOMPARE(skipped.size(), 2);
        QCOMPARE(skipped[0].excelRow, 4);
        QCOMPARE(skipped[0].title, QString("Book 03"));
        QCOMPARE(skipped[0].reason, QString("Author is missing"));
        QCOMPARE(skipped[1].excelRow, 8);
        QCOMPARE(skipped[1].by, QString("Author 7"));
        QCOMPARE(skipped[1].reason, QString("Duplicate ISBN"));
        QVERIFY(report->findChild<QScrollArea *>("skippedEntries"));
        report->findChild<QPushButton *>("copySkipped")->click();
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QString("Row 4: \"Book 03\" - Author is missing\nRow 8: \"Book 07\" by Author 7 - Duplicate ISBN"));
        report->findChild<QPushButton *>("reportDone")->click();
        QVERIFY(waitUntil([&] { return !rig.tab->isImportRunning() && GlassDialog::openOn(&rig.w.window).isEmpty(); }));
        // The refused row stays; the rows the sheet left out were told once.
        QCOMPARE(rig.tab->rows().size(), 1);
        QVERIFY(rig.tab->leftOut().isEmpty());

        // All added: the report has nothing to list, and the tab is empty.
        QSignalSpy allSaved(rig.tab, &RecordImportTab::allSaved);
        // Only Book 07 is left to send, so this run counts 1 added and 0 skipped. Were Book 03
        // still held in leftOut(), it would be counted as skipped a second time.
        rig.server.on("POST", kBulk, batchAnswer());
        rig.tab->submitRows();
        QVERIFY(waitUntil([&] { return !GlassDialog::openOn(&rig.w.window).isEmpty(); }));
        report = GlassDialog::openOn(&rig.w.window).last();
        QCOMPARE(report->findChild<QWidget *>("tileAdded")->findChild<QLabel *>("tileCount")->text(), QString("1"));
        QCOMPARE(report->findChild<QWidget *>("tileSkipped")->findChild<QLabel *>("tileCount")->text(), QString("0"));
        QVERIFY(!report->findChild<QPushButton *>("copySkipped"));
        QVERIFY(allSaved.isEmpty()); // told once the report is closed
        report->findChild<QPushButton *>("reportDone")->click();
        QVERIFY(waitUntil([&] { return allSaved.size() == 1; }));
        QVERIFY(rig.tab->rows().isEmpty());
    }

    void skippedEntryAsText_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("by");
        QTest::addColumn<QString>("line");
        QTest::addRow("whole") << 5 << "Godan" << "Premchand" << "Row 5: \"Godan\" by Premchand - Why";
        QTest::addRow("no author") << 5 << "Godan" << "" << "Row 5: \"Godan\" - Why";
        QTest::addRow("no title") << 9 << "" << "Tagore" << "Row 9: (no title) by Tagore - Why";
        // Row 0 stands for "no sheet row" and drops the "Row n:" prefix, just as an empty author
        // drops the "by" part.
        QTest::addRow("no row") << 0 << "" << "" << "(no title) - Why";
    }

    void skippedEntryAsText()
    {
        QFETCH(int, row);
        QFETCH(QString, title);
        QFETCH(QString, by);
        QFETCH(QString, line);
        QCOMPARE(RecordImport::skippedLine(BookImport::shape().texts, {row, title, by, "Why"}), line);
    }

    void leftOutReasons_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("author");
        QTest::addColumn<QString>("reason");
        QTest::addRow("no author") << "Godan" << "" << "Author is missing";
        QTest::addRow("no title") << "" << "Premchand" << "Title is missing";
        // Both gaps are told in one joined reason, not as two entries.
        QTest::addRow("neither") << "" << "" << "Title and author are missing";
    }

    // Builds the sheet in memory, without a workbook, and reads it with readSheet() alone, so the
    // reasons are checked apart from the tab and the server.
    void leftOutReasons()
    {
        QFETCH(QString, title);
        QFETCH(QString, author);
        QFETCH(QString, reason);
        const auto text = [](const QString &value) {
            SpreadsheetCell cell;
            // A blank cell is given the Empty kind, not Text with nothing in it.
            cell.kind = value.isEmpty() ? SpreadsheetCell::Kind::Empty : SpreadsheetCell::Kind::Text;
            cell.text = value;
            return cell;
        };
        SpreadsheetSheet sheet;
        SpreadsheetRow header;
        header.number = 1;
        // Only the first heading is given, yet "978" is found as the ISBN below: with this header
        // the cells are matched by position, not by their heading.
        header.cells = {text("Book Title")};
        SpreadsheetRow row;
        row.number = 2;
        row.cells = {text(title), text(author), text("978")};
        sheet.rows = {header, row};
        const RecordSheetRead read = RecordImport::readSheet(BookImport::shape(), sheet, "2025-01-01");
        QVERIFY(read.rows.isEmpty());
        QCOMPARE(read.leftOut.size(), 1);
        QCOMPARE(read.leftOut.first().reason, reason);
        // A row that is left out keeps its other values.
        QCOMPARE(read.leftOut.first().values.value("isbn"), QString("978"));
    }

    void timedOutBatchIsOutcomeUnknownAndNotResent()
    {
        ImportRig rig;
        int calls = 0;
        // The counter is captured by reference, as it must keep counting across batches and is
        // read after the run.
        rig.server.on("POST", kBulk, [&calls](const ScriptedServer::Request &r) {
            if (++calls == 1)
                return batchAnswer()(r);
            ScriptedServer::Reply silent;
            silent.silent = true; // the second batch never hears back
            return silent;
        });
        // The 25 rows make a batch of 20 that is answered and a batch of 5 that is not, so the
        // books left start at Book 21.
        await(rig.tab->parseExcelFile(workbook(rig.env, 25)));
        QCOMPARE(rig.tab->rows().size(), 25);
        rig.tab->submitRows();
        QVERIFY(waitUntil([&] { return !GlassDialog::openOn(&rig.w.window).isEmpty(); }));
        rig.closeDialogs();
        QVERIFY(waitUntil([&] { return !rig.tab->isImportRunning(); }));
        QCOMPARE(rig.tab->rows().size(), 5); // the first batch was added
        QCOMPARE(rig.tab->rows().first().value("book_title"), QString("Book 21"));
        QCOMPARE(rig.tab->failures().size(), 5);
        const QString reason = rig.tab->failures().first().reason;
        QVERIFY2(reason.contains("outcome unknown") && reason.contains("Check the catalogue"), qPrintable(reason));
        // The outcome is looked up by the row's id, which stays valid after the first twenty rows
        // have left the table.
        QCOMPARE(rig.tab->runner().outcome(rig.tab->rows().first().id).state, BulkRowOutcome::State::Uncertain);

        // A second press sends none of them blindly.
        const int sent = calls;
        // The unknown rows are still in the table, but they may already be stored, so sending them
        // again could add the books twice. The call count must not move.
        rig.tab->submitRows();
        QVERIFY(waitUntil([&] { return !rig.tab->isImportRunning(); }));
        rig.closeDialogs();
        QCOMPARE(calls, sent);
        QCOMPARE(rig.tab->rows().size(), 5);
    }

    void rateLimitEndsTheRun()
    {
        ImportRig rig;
        int calls = 0;
        rig.server.on("POST", kBulk, [&calls](const ScriptedServer::Request &r) {
            if (++calls == 2)
                return ScriptedServer::json(429, R"({"success":false,"error":"Slow down","retry_after":5})");
            return batchAnswer()(r);
        });
        await(rig.tab->parseExcelFile(workbook(rig.env, 45)));
        rig.tab->submitRows();
        QVERIFY(waitUntil([&] { return !GlassDialog::openOn(&rig.w.window).isEmpty(); }));
        rig.closeDialogs();
        QVERIFY(waitUntil([&] { return !rig.tab->isImportRunning(); }));
        QCOMPARE(calls, 2); // the third batch is never sent
        // These are the 20 rows of the batch that got the 429 and the 5 that were never sent.
        QCOMPARE(rig.tab->rows().size(), 25);
        QCOMPARE(rig.tab->rows().first().value("book_title"), QString("Book 21"));
        // The last row was in the batch never sent, and it carries the app's own wording, not the
        // server's "Slow down".
        QCOMPARE(rig.tab->failures().last().reason, QString("Not imported - rate limit exceeded, please try again later"));
    }

    void sessionLostEndsTheRun()
    {
        ImportRig rig;
        rig.server.on("POST", kBulk, ScriptedServer::json(401, R"({"success":false})"));
        // Thirty rows would need two batches, so the single request counted below shows that the
        // run stopped at the 401.
        await(rig.tab->parseExcelFile(workbook(rig.env, 30)));
        // The lost session makes the login screen the only page: the tab
        // may be gone once the run has ended.
        QPointer<RecordImportTab> tab = rig.tab;
        tab->submitRows();
        // The pointer is tested first, since it turns null if the tab is destroyed with its page.
        QVERIFY(waitUntil([&] { return !tab || !tab->isImportRunning(); }));
        QCOMPARE(rig.server.requestsTo(kBulk).size(), 1);
        // The sign-out is waited for on its own, as it need not be complete when the run ends.
        QVERIFY(waitUntil([] { return !AuthService::getCurrentUser().has_value(); }));
    }
};

// The class is declared in a .cpp file, so the generated moc code has to be included after it for
// its slots to be found.
TESSA_TEST_MAIN(TestBookImport)
#include "test_book_import.moc"
