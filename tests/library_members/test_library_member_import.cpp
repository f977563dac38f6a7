// The library member import against the real stand-in: a workbook written
// by our own writer, read into the preview, each row checked before it is
// sent, the rows that pass stored, the others reported with their reasons.
#include "../gym_members/members_kit.h"
#include "app_harness.h"
#include "scripted_server.h"
#include "standin.h"

#include "documents/spreadsheet.h"
#include "screens/dashboards/library/members/library_member_import.h"
#include "store/record_store.h"
#include "ui/glass/glass_dialog.h"
#include "ui/icons.h"
#include "ui/records/record_entry_page.h"
#include "ui/records/record_import_model.h"
#include "ui/records/record_import_tab.h"
#include "ui/theme.h"
#include "test_main.h"
#include "text_fits.h"

#include <QPointer>
#include <QPushButton>
#include <QLabel>
#include <QGuiApplication>
#include <QClipboard>
#include <QTabWidget>

namespace {

// Column letters A..R as the sheet holds them.
enum Col { Name, Father, Dob, Gender, House, Area, Landmark, City, Pincode, Email, Phone, Emergency, Type, Table,
           // Count stands last, so its value is the number of columns before it: Name is 0, Days
           // is 16 (column Q), Fee is 17 (column R) and Count is 18. A new column has to go in
           // where the sheet has it, ahead of Count.
           Joining, Subscription, Days, Fee, Count };

// Gives a row that passes the import's checks as it stands: a name, a city and a phone, with the
// other cells blank. A test then names just the cells it cares about.
QStringList memberRow(const QString &name, const QList<QPair<Col, QString>> &cells = {})
{
    // Starts as 18 empty strings, so each cell can be set by its index and the unset ones reach
    // the workbook as blanks.
    QStringList row(Count);
    row[Name] = name;
    row[City] = QStringLiteral("Kochi");
    row[Phone] = QStringLiteral("9895012345");
    // The given cells go in after the defaults and so win over them. That is how {City, ""} takes
    // the city away again and makes a row the reader leaves out.
    for (const auto &[col, value] : cells)
        row[col] = value;
    return row;
}

// Builds a row the way the reader would hand it over, keyed by field name instead of column, so
// that a check can be tried without writing a workbook. The given values replace the defaults of
// the same key.
RecordImportRow importRow(const QList<QPair<const char *, QString>> &values)
{
    RecordImportRow row;
    row.values = {{"member_name", "Aditi"}, {"city", "Kochi"}};
    for (const auto &[key, value] : values)
        row.values.insert(QString::fromLatin1(key), value);
    return row;
}

// The new-member screen opened in the program, on its import tab with a
// workbook read.
struct ImportScreen
{
    // Both pointers stay null when the screen does not open. The constructor cannot fail the test
    // itself, so a test checks `tab` before it goes on.
    RecordEntryPage *screen = nullptr;
    RecordImportTab *tab = nullptr;

    ImportScreen(AppHarness &w, const QString &path)
    {
        // A plain widget goes on first, so that the import screen has something beneath it when it
        // leaves.
        w.push(new QWidget);
        screen = w.open<RecordEntryPage>("LibraryNewMemberScreen", BusinessKind::Library);
        if (!screen)
            return;
        // Tab 0 is the entry form and tab 1 the import. The cancel test uses the same two numbers
        // to switch away and back during a run.
        screen->tabs()->setCurrentIndex(1);
        tab = screen->importTab();
        // With an empty path no workbook is read here. The cut-short test needs that: its reading
        // stops at a dialog, and waiting for it inside this constructor would leave nobody to
        // answer.
        if (!path.isEmpty())
            await(tab->parseExcelFile(path));
    }
};

// A pill of the summary: its words.
QString pill(GlassDialog *summary, const char *name)
{
    auto *words = summary->findChild<QLabel *>(QString::fromLatin1(name) + QStringLiteral("Text"));
    return words ? words->text() : QStringLiteral("<none>");
}

// The skipped entries the summary lists: "first line|reason".
QStringList entriesOf(GlassDialog *summary)
{
    // Labels without text are passed over, so only the words count. An entry with two worded
    // labels comes out as "Row 52 - Bad Date|Joining date ...", one string for each entry, in the
    // order findChildren gives them.
    QStringList out;
    for (QWidget *entry : summary->findChildren<QWidget *>(QStringLiteral("skippedEntry"))) {
        QStringList texts;
        for (QLabel *l : entry->findChildren<QLabel *>())
            if (!l->text().isEmpty())
                texts.append(l->text());
        out.append(texts.join('|'));
    }
    return out;
}

const QString kSubmit = QStringLiteral("/institute/submit_library_member_api1");

// A workbook of members written to `name` in the test's folder.
QString memberBook(TestEnv &env, const QString &name, const QList<QStringList> &rows)
{
    // writeTemplate gives back an error text, empty when the workbook was written. On an error
    // this returns an empty path, which ImportScreen takes as nothing to read, so the test fails
    // later on a missing row or dialog.
    const QString path = env.dir.filePath(name);
    return Spreadsheet::writeTemplate(path, "Members", LibraryMemberImport::columnLabels(), rows).isEmpty() ? path : QString();
}

// Names count from 1, and the headings take the sheet's first row, so "Member 5" stands in sheet
// row 6. The row numbers expected in the summaries below rest on this.
QList<QStringList> members(int count)
{
    QList<QStringList> rows;
    for (int i = 1; i <= count; ++i)
        rows.append(memberRow(QStringLiteral("Member %1").arg(i)));
    return rows;
}

// A field of a multipart body, as sent.
QString fieldOf(const QByteArray &body, const QString &name)
{
    const QByteArray head = "name=\"" + name.toUtf8() + "\"\r\n\r\n";
    const qsizetype at = body.indexOf(head);
    if (at < 0)
        return QStringLiteral("<none>");
    const qsizetype from = at + head.size();
    // The value runs from the blank line to the next line break. A value that held a line break of
    // its own would be cut at it.
    return QString::fromUtf8(body.mid(from, body.indexOf("\r\n", from) - from));
}

} // namespace

class TestLibraryMemberImport : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this once before the first test, so the screens below are built and measured
    // with the theme in place.
    void initTestCase() { Theme::apply(*qApp); }

    // Each check names the value it refused.
    void rowChecks_data()
    {
        // `key` and `value` name the one cell under test, `subscription` the plan it is tried
        // with, and `problem` the exact words expected. An empty `problem` means the row passes.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("subscription");
        QTest::addColumn<QString>("problem");
        QTest::newRow("joining date") << "joining_date" << "15/01/2026" << "" << "Joining date \"15/01/2026\" is invalid (use YYYY-MM-DD)";
        // This one has the right form but no such day exists, so matching the pattern YYYY-MM-DD
        // is not enough: the date has to be a real one.
        QTest::newRow("no such day") << "joining_date" << "2026-02-30" << "" << "Joining date \"2026-02-30\" is invalid (use YYYY-MM-DD)";
        QTest::newRow("birth date") << "date_of_birth" << "1990-13-01" << "" << "Date of birth \"1990-13-01\" is invalid (use YYYY-MM-DD)";
        QTest::newRow("email") << "email" << "aditi.example.in" << "" << "Email \"aditi.example.in\" is not a valid address";
        // The ending after the last dot needs more than one letter, so "example.c" fails, while
        // the several dots of "mail.example.co.in" in the next case do no harm.
        QTest::newRow("email one-letter ending") << "email" << "aditi@example.c" << "" << "Email \"aditi@example.c\" is not a valid address";
        QTest::newRow("email with subdomains") << "email" << "aditi.k@mail.example.co.in" << "" << "";
        QTest::newRow("phone") << "phone" << "98x95" << "" << "Phone \"98x95\" is not valid";
        // Digits alone do not make a number valid: "123" has no wrong character and is refused all
        // the same.
        QTest::newRow("emergency") << "emergency_contact" << "123" << "" << "Emergency contact \"123\" is not valid";
        QTest::newRow("fee") << "membership_fee" << "five hundred" << "" << "Membership fee \"five hundred\" is not a valid amount";
        QTest::newRow("negative fee") << "membership_fee" << "-5" << "" << "Membership fee \"-5\" is not a valid amount";
        QTest::newRow("subscription") << "subscription_type" << "weekly" << "weekly" << "Unknown subscription type \"weekly\"";
        QTest::newRow("custom days") << "reminder_days" << "abc" << "custom" << "Custom reminder days \"abc\" is not a valid number";
        // Zero is a whole number but not a usable count of days. The capital in "Custom" also
        // shows that the plan is compared without regard to case.
        QTest::newRow("custom zero") << "reminder_days" << "0" << "Custom" << "Custom reminder days \"0\" is not a valid number";
        // Column Q counts only for "custom": a plan's row goes with the plan's days.
        QTest::newRow("plan days ignored") << "reminder_days" << "2.5" << "one month" << "";
        // Both cells are bad here, and only the plan is reported. One problem comes back for a
        // row, and days beside a plan other than "custom" are not looked at.
        QTest::newRow("unknown plan first") << "reminder_days" << "abc" << "weekly" << "Unknown subscription type \"weekly\"";
        // Two spaces count as no name, so the check looks at the name without its surrounding
        // blanks.
        QTest::newRow("no name") << "member_name" << "  " << "" << "Member name is missing";
        QTest::newRow("fine") << "email" << "aditi@example.in" << "THREE MONTHS" << "";
        QTest::newRow("fine custom") << "reminder_days" << "21" << "custom" << "";
        QTest::newRow("fine amount") << "membership_fee" << "1200.50" << "" << "";
    }

    void rowChecks()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, subscription);
        QFETCH(QString, problem);
        // The subscription goes in first and the tested cell over it. In the "subscription" case
        // both are the same key with the same value, so the order makes no difference there.
        RecordImportRow row = importRow({{"subscription_type", subscription}});
        row.values.insert(key, value);
        QCOMPARE(LibraryMemberImport::problemOf(row), problem);
    }

    // Fifty good rows stored with progress; the rest reported by sheet row
    // with their reasons and never sent; reminder days follow the
    // subscription, column Q only for "custom".
    void workbookImport()
    {
        AppHarness w({1280, 800}, AppHarness::Backend::StandIn);
        TestEnv &env = w.env;
        StandIn &standIn = w.standIn();
        // The account's id is kept because the stored members are listed by their owner at the
        // end.
        const qint64 owner = standIn.addAccount("owner@library.test", "library");
        QVERIFY(standIn.signIn("owner@library.test"));

        QList<QStringList> rows;
        // These fill sheet rows 2 to 51, which is why the bad ones start at 52. Member 01 has a
        // plan, 02 its own 21 days, 04 a plan with a conflicting 7 in column Q, and the rest leave
        // the subscription blank. The number is padded to two digits, so the first is "Member 01".
        for (int i = 1; i <= 50; ++i)
            rows.append(memberRow(QStringLiteral("Member %1").arg(i, 2, 10, QLatin1Char('0')),
                                  {{Subscription, i == 1 ? "three months" : i == 2 ? "custom" : i == 4 ? "six months" : ""},
                                   {Days, i == 2 ? "21" : i == 4 ? "7" : ""},
                                   {Joining, "2026-11-01"}}));
        rows.append(memberRow("Bad Date", {{Joining, "31-02-2026"}}));                // sheet row 52
        rows.append(memberRow("Bad Mail", {{Email, "nobody"}}));                      // 53
        rows.append(memberRow("Bad Type", {{Subscription, "weekly"}}));               // 54
        rows.append(memberRow("Bad Days", {{Subscription, "custom"}, {Days, "-1"}})); // 55
        // A missing city is caught by the reader, not by the row checks. The row therefore counts
        // under leftOut() and appears neither in the table nor in the summary's total.
        rows.append(memberRow("No City", {{City, ""}}));                              // 56: left out when read
        const QString path = env.dir.filePath("members.xlsx");
        QCOMPARE(Spreadsheet::writeTemplate(path, "Members", LibraryMemberImport::columnLabels(), rows), QString());

        ImportScreen scene(w, path);
        QVERIFY(scene.tab);
        RecordImportTab *tab = scene.tab;
        // 50 good rows and the 4 that will fail their checks. The bad values are still accepted at
        // this point, since those checks come when the rows are sent.
        QCOMPARE(tab->rows().size(), 54);
        QCOMPARE(tab->leftOut().size(), 1);
        QCOMPARE(tab->leftOut().first().excelRow, 56);
        // Keeps the highest count the runner reports on the way, so the check after the summary is
        // closed does not depend on what the runner holds by then.
        int processed = 0;
        connect(&tab->runner(), &BulkImportRunner::progressChanged, this,
                [&] { processed = std::max(processed, tab->runner().processed()); });
        tab->submitRows();
        GlassDialog *summary = w.dialogTitled("Import finished with skipped entries");
        QVERIFY(summary);
        QCOMPARE(summary->titleIcon(), Icons::warning);
        // The three counts have to agree: 50 added and 4 skipped make 54. Sheet row 56 is in none
        // of them.
        QCOMPARE(pill(summary, "summaryTotal"), QString("Total 54"));
        QCOMPARE(pill(summary, "summaryAdded"), QString("Added 50"));
        QCOMPARE(pill(summary, "summarySkipped"), QString("Skipped 4"));
        // These two parts belong to a run that stopped early. This one went through all its rows,
        // so neither may be built.
        QVERIFY(!summary->findChild<QWidget *>("summaryNotProcessed"));
        QVERIFY(!summary->findChild<QWidget *>("stopReason"));
        VERIFY_TEXT_SEEN(summary, "Skipped entries (4)");
        QCOMPARE(entriesOf(summary).first(), QString("Row 52 - Bad Date|Joining date \"31-02-2026\" is invalid (use YYYY-MM-DD)"));
        VERIFY_TEXT_SEEN(summary, "Skipped entries stay in the table so you can retry them after fixing the problem.");
        VERIFY_TEXTS_WHOLE(w);
        // A tap beside it does not close it.
        QTest::mouseClick(summary, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(GlassDialog::openOn(w.window()).contains(summary));
        auto *copy = summary->findChild<QPushButton *>("copySkipped");
        QCOMPARE(copy->text(), QString("Copy list"));
        copy->click();
        QCOMPARE(copy->text(), QString("Copied"));
        // The copied list is worded a little differently from the screen: "Row 52: Bad Date - ..."
        // here, "Row 52 - Bad Date" with the reason apart in the dialog. It has one line for each
        // entry and no line break after the last.
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QString("Row 52: Bad Date - Joining date \"31-02-2026\" is invalid (use YYYY-MM-DD)\n"
                         "Row 53: Bad Mail - Email \"nobody\" is not a valid address\n"
                         "Row 54: Bad Type - Unknown subscription type \"weekly\"\n"
                         "Row 55: Bad Days - Custom reminder days \"-1\" is not a valid number"));
        summary->findChild<QPushButton *>("summaryClose")->click();
        // Waits both for the dialog to go and for the import to count as ended, before the table,
        // the failures and the top screen are looked at.
        QVERIFY(waitUntil([&] { return !tab->isImportRunning() && GlassDialog::openOn(w.window()).isEmpty(); }));
        QCOMPARE(processed, 54);
        QCOMPARE(w.top(), scene.screen); // rows were skipped: the screen stays

        const auto stored = standIn.backend->records().list(owner, "library_member");
        QCOMPARE(stored.size(), 50);
        QHash<QString, QJsonObject> byName;
        for (const auto &r : stored)
            byName.insert(r.data.value("member_name").toString(), r.data);
        // The stored days come from the plan: three months gives 90 and six months 180, though
        // Member 04 had 7 in column Q. Only Member 02, on "custom", keeps the sheet's own 21.
        // Member 03 left the plan blank and gets one month with 30.
        QCOMPARE(byName.value("Member 01").value("reminder_days").toString(), QStringLiteral("90"));
        QCOMPARE(byName.value("Member 02").value("reminder_days").toString(), QStringLiteral("21"));
        QCOMPARE(byName.value("Member 03").value("reminder_days").toString(), QStringLiteral("30"));
        QCOMPARE(byName.value("Member 04").value("reminder_days").toString(), QStringLiteral("180"));
        QCOMPARE(byName.value("Member 03").value("subscription_type").toString(), QStringLiteral("one month"));
        // A blank fee is stored as "0", not as an empty text.
        QCOMPARE(byName.value("Member 03").value("membership_fee").toString(), QStringLiteral("0"));

        // Reduced to sheet row and reason, so that the whole list is compared at once, its order
        // included. The failures are still there after the summary was closed.
        QList<QPair<int, QString>> failed;
        for (const RecordImportFailure &f : tab->failures())
            failed.append({f.excelRow, f.reason});
        QCOMPARE(failed, (QList<QPair<int, QString>>{
                             {52, "Joining date \"31-02-2026\" is invalid (use YYYY-MM-DD)"},
                             {53, "Email \"nobody\" is not a valid address"},
                             {54, "Unknown subscription type \"weekly\""},
                             {55, "Custom reminder days \"-1\" is not a valid number"}}));
        QCOMPARE(tab->rows().size(), 4); // the failed rows stay for fixing
    }
    // "Cancel import" pressed during row 3 of 10: row 3 finishes, rows 4 to
    // 10 are not processed and stay; the summary says "Import cancelled"
    // with "Not processed 7"; leaving is refused meanwhile, the tabs are not.
    void cancelStopsAfterTheRowInHand()
    {
        AppHarness w({1280, 800}, AppHarness::Backend::StandIn);
        TestEnv &env = w.env;
        StandIn &standIn = w.standIn();
        const qint64 owner = standIn.addAccount("owner@library.test", "library");
        QVERIFY(standIn.signIn("owner@library.test"));
        ImportScreen scene(w, memberBook(env, "members.xlsx", members(10)));
        QVERIFY(scene.tab);
        RecordEntryPage *screen = scene.screen;
        RecordImportTab *tab = scene.tab;
        QCOMPARE(tab->rows().size(), 10);
        // The button exists before a run starts, so it can be fetched once here and pressed from
        // inside the handler below.
        auto *cancel = tab->findChild<QPushButton *>("cancelImport");
        QVERIFY(cancel);
        QCOMPARE(cancel->text(), QString("Cancel import"));
        QString pressedText;
        bool leaveRefused = false;
        bool tabsOpen = false;
        // The runner signals as a row goes out. With two rows processed it is the third that is in
        // hand, so the press falls in the middle of a request. The test on `pressedText` makes
        // this act once only.
        connect(&tab->runner(), &BulkImportRunner::sending, this, [&] {
            if (tab->runner().processed() != 2 || !pressedText.isEmpty())
                return;
            cancel->click();
            pressedText = cancel->text();
            // A QVERIFY that fails in here leaves just this lambda, not the test. What must hold
            // is therefore carried out in `leaveRefused` and `tabsOpen` and checked after the run
            // as well.
            QVERIFY(!cancel->isEnabled());
            // Going back during a run must leave this screen on top. The refusal also shows a
            // message, which is looked for further down.
            screen->goBack();
            leaveRefused = w.top() == screen;
            screen->tabs()->setCurrentIndex(0);
            tabsOpen = screen->tabs()->currentIndex() == 0;
            // Back to the import tab, so the rest of the run goes on with the same tab in front as
            // before.
            screen->tabs()->setCurrentIndex(1);
        });
        tab->submitRows();
        GlassDialog *summary = w.dialogTitled("Import cancelled");
        QVERIFY(summary);
        QCOMPARE(summary->titleIcon(), Icons::info);
        QCOMPARE(pressedText, QString("Stopping after current entry..."));
        QVERIFY(leaveRefused);
        QVERIFY(tabsOpen);
        VERIFY_SNACK_SEEN(w, "Import in progress. Cancel it first to leave this screen.");
        // 3 added, 0 skipped and 7 not processed make 10. The row in hand at the press counts as
        // added, because its request was left to finish.
        QCOMPARE(pill(summary, "summaryTotal"), QString("Total 10"));
        QCOMPARE(pill(summary, "summaryAdded"), QString("Added 3"));
        QCOMPARE(pill(summary, "summarySkipped"), QString("Skipped 0"));
        QCOMPARE(pill(summary, "summaryNotProcessed"), QString("Not processed 7"));
        // With no skipped entries there is no list to copy, so the button is not there.
        QVERIFY(!summary->findChild<QPushButton *>("copySkipped"));
        summary->findChild<QPushButton *>("summaryClose")->click();
        QVERIFY(waitUntil([&] { return !tab->isImportRunning() && GlassDialog::openOn(w.window()).isEmpty(); }));
        QCOMPARE(standIn.backend->records().list(owner, "library_member").size(), 3);
        // Rows leave the table once they are stored. Members 1 to 3 are gone and Member 4 is now
        // first, which is where the next run takes up.
        QCOMPARE(tab->rows().size(), 7);
        QCOMPARE(tab->rows().first().value("member_name"), QString("Member 4"));

        // A second run sends the rest; all added, its summary says so and
        // the screen leaves once it is closed.
        QCOMPARE(cancel->text(), QString("Cancel import"));
        // A QPointer turns null when the page is deleted. That tells whether the screen has left
        // without touching a page that may be gone.
        const QPointer<RecordEntryPage> open(screen);
        tab->submitRows();
        GlassDialog *complete = w.dialogTitled("Import complete");
        QVERIFY(complete);
        QCOMPARE(complete->titleIcon(), Icons::checkCircle);
        QCOMPARE(pill(complete, "summaryAdded"), QString("Added 7"));
        // The screen must still be there behind the summary. It leaves only after the Close below.
        QVERIFY(open);
        complete->findChild<QPushButton *>("summaryClose")->click();
        QVERIFY(waitUntil([&] { return !open; }));
        // 3 from the first run and 7 from the second. A row sent in both would make this more than
        // 10.
        QCOMPARE(standIn.backend->records().list(owner, "library_member").size(), 10);
    }

    // Three hundred rows against the stand-in: every one stored once, the
    // summary "Import complete" before the screen leaves, not after it.
    void manyRowsEndWithTheSummary()
    {
        AppHarness w({1280, 800}, AppHarness::Backend::StandIn);
        StandIn &standIn = w.standIn();
        const qint64 owner = standIn.addAccount("owner@library.test", "library");
        QVERIFY(standIn.signIn("owner@library.test"));
        ImportScreen scene(w, memberBook(w.env, "three-hundred.xlsx", members(300)));
        QVERIFY(scene.tab);
        const QPointer<RecordEntryPage> open(scene.screen);
        scene.tab->submitRows();
        GlassDialog *complete = w.dialogTitled("Import complete");
        QVERIFY(complete);
        QVERIFY(open);
        QCOMPARE(pill(complete, "summaryTotal"), QString("Total 300"));
        QCOMPARE(pill(complete, "summaryAdded"), QString("Added 300"));
        // Moves the harness on by 60000, far past any short delay, to show that neither the dialog
        // nor the screen goes by itself.
        w.advance(60000); // it waits for its Close
        QVERIFY(open && GlassDialog::openOn(w.window()).contains(complete));
        complete->findChild<QPushButton *>("summaryClose")->click();
        QVERIFY(waitUntil([&] { return !open; }));
        // The count on the back end must be exactly 300, so a lost row and one stored twice both
        // fail here.
        QCOMPARE(standIn.backend->records().list(owner, "library_member").size(), 300);
    }

    // Numbers a spreadsheet keeps as decimals go without their ".0"; other
    // cells as the sheet holds them (a membership outside the form's list
    // too); the subscription in lower case with its plan's days; a blank
    // joining date goes as the form's Joining Date when sent, changed after
    // the workbook was read.
    void cellsAsSent()
    {
        AppHarness w({1280, 800});
        w.signIn(BusinessKind::Library);
        // The raw bodies are kept in the order they arrive, so bodies[0] is Asha's request and
        // bodies[1] Ravi's.
        QList<QByteArray> bodies;
        w.server().on("POST", kSubmit, [&](const ScriptedServer::Request &r) {
            bodies.append(r.body);
            return ScriptedServer::json(200, R"({"success":true})");
        });
        const QString path = memberBook(w.env, "numbers.xlsx",
                                        {memberRow("Asha", {{Pincode, "440001.0"}, {Phone, "9895012345.00"},
                                                            {Emergency, "+91 98950 12345"}, {Table, "12.0"},
                                                            {Type, "Faculty"}, {Gender, "FEMALE"},
                                                            {Subscription, "One Month"}, {Days, "45"}}),
                                         memberRow("Ravi", {{Pincode, "44.5"}, {Subscription, "custom"}, {Days, "21.0"},
                                                            {Joining, "2026-11-01"}})});
        ImportScreen scene(w, path);
        QVERIFY(scene.tab);
        QCOMPARE(scene.tab->rows().size(), 2);
        // The ".0" is already gone in the table, before anything is sent, so the preview shows the
        // same number that goes out.
        QCOMPARE(scene.tab->rows().first().value("pincode"), QString("440001"));
        // Set after the reading on purpose. Asha's blank date must take this value, which it can
        // do only if the form is asked at the time of sending.
        scene.screen->setValue("joining_date", "2031-05-17");
        QCOMPARE(scene.screen->value("joining_date"), QString("2031-05-17"));
        const QPointer<RecordEntryPage> open(scene.screen);
        scene.tab->submitRows();
        GlassDialog *complete = w.dialogTitled("Import complete");
        QVERIFY(complete);
        QCOMPARE(bodies.size(), 2);
        QCOMPARE(fieldOf(bodies[0], "pincode"), QString("440001"));
        QCOMPARE(fieldOf(bodies[0], "phone"), QString("9895012345"));
        QCOMPARE(fieldOf(bodies[0], "emergency_contact"), QString("+91 98950 12345"));
        QCOMPARE(fieldOf(bodies[0], "table_number"), QString("12"));
        QCOMPARE(fieldOf(bodies[0], "membership_type"), QString("Faculty"));
        QCOMPARE(fieldOf(bodies[0], "gender"), QString("FEMALE"));
        QCOMPARE(fieldOf(bodies[0], "subscription_type"), QString("one month"));
        // 30 comes from "One Month", so the 45 in her column Q is dropped. Ravi is on "custom",
        // and his "21.0" goes as 21.
        QCOMPARE(fieldOf(bodies[0], "reminder_days"), QString("30"));
        QCOMPARE(fieldOf(bodies[0], "membership_fee"), QString("0"));
        QCOMPARE(fieldOf(bodies[0], "joining_date"), QString("2031-05-17"));
        // Only a fraction of zero is cut: "440001.0" became "440001" above, while "44.5" stays as
        // it is.
        QCOMPARE(fieldOf(bodies[1], "pincode"), QString("44.5"));
        QCOMPARE(fieldOf(bodies[1], "reminder_days"), QString("21"));
        // Ravi's row has a date of its own, so the form's 2031-05-17 does not touch it.
        QCOMPARE(fieldOf(bodies[1], "joining_date"), QString("2026-11-01"));
    }

    // What each answer makes of a row; a 401 or 429 ends the run at once.
    void answersInWords_data()
    {
        QTest::addColumn<int>("status"); // for row 5 of 10 (0: no answer; -1: the connection closed)
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("reason");
        // How many requests must reach the server. 10 means the run went on past the bad answer, 5
        // that it stopped there.
        QTest::addColumn<int>("sent");
        QTest::newRow("refused") << 200 << QByteArray(R"({"success":false,"error":"Duplicate member"})") << "Duplicate member" << 10;
        QTest::newRow("refused without words") << 200 << QByteArray(R"({"success":false})") << "Unknown error" << 10;
        // A success status with a body that cannot be read proves nothing either way, so the row
        // is reported as one that may be saved, not as refused.
        QTest::newRow("no JSON") << 200 << QByteArray("saved")
                                 << "Unexpected server response - it may already be saved. Check the member list before "
                                    "sending it again." << 10;
        // The server's own words win over the status: with a message in the body no "Server error
        // (500)" is shown. The next case has no JSON to take words from, so there the number is
        // given.
        QTest::newRow("message") << 500 << QByteArray(R"({"message":"Database busy"})") << "Database busy" << 10;
        QTest::newRow("status") << 502 << QByteArray("<html>") << "Server error (502)" << 10;
        QTest::newRow("no answer") << 0 << QByteArray()
                                   << "Request timed out - it may already be saved. Check the member list before sending it again."
                                   << 10;
        // The refused row and the five after it all carry this same reason, since none of them was
        // stored.
        QTest::newRow("rate limit") << 429 << QByteArray("{}") << "Not processed - rate limit reached" << 5;
    }
    void answersInWords()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, reason);
        QFETCH(int, sent);
        AppHarness w({1280, 800});
        w.signIn(BusinessKind::Library);
        int posted = 0;
        w.server().on("POST", kSubmit, [&](const ScriptedServer::Request &) {
            ++posted;
            ScriptedServer::Reply reply = ScriptedServer::json(200, R"({"success":true})");
            // Rows go out one after another, so the fifth request is Member 5 and stands in sheet
            // row 6. The other requests get a plain success.
            if (posted == 5) {
                reply.status = status;
                reply.body = body;
                // For status 0 the server keeps quiet and no reply is sent, which the import sees
                // as a request that timed out.
                reply.silent = status == 0;
            }
            return reply;
        });
        ImportScreen scene(w, memberBook(w.env, "ten.xlsx", members(10)));
        QVERIFY(scene.tab);
        scene.tab->submitRows();
        // A row that may be stored is one to check, not one skipped.
        const bool unsure = reason.contains(QStringLiteral("may already be saved"));
        GlassDialog *summary = w.dialogTitled(unsure ? "Import finished with entries to check" : "Import finished with skipped entries");
        QVERIFY(summary);
        QCOMPARE(posted, sent);
        // A row that may be saved has a counter of its own and is not among the skipped, so that
        // nobody sends it again without looking.
        if (unsure) {
            VERIFY_TEXT_SEEN(summary, "Skipped 0");
            VERIFY_TEXT_SEEN(summary, "May be saved 1");
            VERIFY_TEXT_SEEN(summary, "Check the member list before sending them again: \"Add All Members\" asks first.");
        }
        const QStringList entries = entriesOf(summary);
        QCOMPARE(entries.first(), "Row 6 - Member 5|" + reason);
        if (status == 429) {
            // Members 5 to 10 make six entries, sheet rows 6 to 11. The four before them were
            // added.
            QCOMPARE(entries.size(), 6);
            QCOMPARE(entries.last(), QString("Row 11 - Member 10|Not processed - rate limit reached"));
            QCOMPARE(summary->findChild<QLabel *>("stopReasonText")->text(),
                     QString("The server rate limit was reached. Wait a while, then retry the skipped entries."));
            VERIFY_SEEN(summary->findChild<QWidget *>("stopReason"));
        } else {
            QCOMPARE(entries.size(), 1);
            QVERIFY(!summary->findChild<QWidget *>("stopReason"));
        }
        summary->findChild<QPushButton *>("summaryClose")->click();
        QVERIFY(waitUntil([&] { return GlassDialog::openOn(w.window()).isEmpty(); }));
        // Whatever was not surely stored stays in the table: six rows after the rate limit,
        // otherwise just the one. An entry to check stays as well.
        QCOMPARE(scene.tab->rows().size(), status == 429 ? 6 : 1);
    }

    // A row whose request got no answer is reported as "Request timed out"
    // that may be saved (a back end that was stuck may store it later), and
    // is looked for in the member list when the rows go again: there, it
    // counts as added and is never sent twice; not there, it is sent with
    // no question.
    void unansweredRowLookedFor_data()
    {
        // What the member list answers on the second run, and the names expected to go out again
        // because of it.
        QTest::addColumn<QByteArray>("listed");
        QTest::addColumn<QStringList>("sentAgain");
        // Member 1 is in the list in both cases, so the answer is not empty and the lookup has to
        // tell members apart. All three share city and phone through memberRow; the name alone
        // differs.
        const QByteArray others = R"({"id":1,"member_name":"Member 1","city":"Kochi","phone":"9895012345"})";
        QTest::newRow("not in the list") << QByteArray(R"({"success":true,"members":[)" + others + "]}")
                                         << QStringList{"Member 3"};
        QTest::newRow("in the list")
            << QByteArray(R"({"success":true,"members":[)" + others +
                          R"(,{"id":3,"member_name":"Member 3","city":"Kochi","phone":"9895012345"}]})")
            << QStringList{};
    }
    // Cancelled while a row gets no answer: the summary's five counters,
    // its reason and its note stay whole in the dialog, on a narrow window
    // too (the counters once stood in one row that ran past it).
    void cancelledWithAnUnansweredRowStaysWhole_data()
    {
        // One window with room to spare and one as narrow as a phone, where counters in a single
        // row would not fit.
        QTest::addColumn<int>("width");
        QTest::newRow("1400") << 1400;
        QTest::newRow("420") << 420;
    }
    void cancelledWithAnUnansweredRowStaysWhole()
    {
        QFETCH(int, width);
        AppHarness w({width, 900});
        w.signIn(BusinessKind::Library);
        int sent = 0;
        w.server().on("POST", kSubmit, [&](const ScriptedServer::Request &) {
            ScriptedServer::Reply reply = ScriptedServer::json(200, R"({"success":true})");
            // Only the third request is left without an answer. The first two succeed and the
            // fourth is not sent, because of the cancel below.
            reply.silent = ++sent == 3;
            return reply;
        });
        ImportScreen scene(w, memberBook(w.env, "four.xlsx", members(4)));
        QVERIFY(scene.tab);
        RecordImportTab *tab = scene.tab;
        auto *cancel = tab->findChild<QPushButton *>("cancelImport");
        QVERIFY(cancel);
        // Pressed while the third row is in hand, the one that gets no answer. The press disables
        // the button, so testing isEnabled keeps a repeated signal from clicking again.
        connect(&tab->runner(), &BulkImportRunner::sending, this, [&] {
            if (tab->runner().processed() == 2 && cancel->isEnabled())
                cancel->click();
        });
        tab->submitRows();
        // The run was cancelled too, but the title speaks of entries to check: a row that may be
        // saved comes before "Import cancelled".
        GlassDialog *summary = w.dialogTitled("Import finished with entries to check");
        QVERIFY(summary);
        QVERIFY(summary->findChild<QWidget *>("summaryUnsure"));
        // Of four rows two were added, one may be saved and one was not processed, so nearly every
        // kind of counter is on show at once.
        QCOMPARE(pill(summary, "summaryNotProcessed"), QString("Not processed 1"));
        // The report needs no more room than the dialog gives it, and every
        // word in it ends inside it.
        auto *content = summary->findChild<QWidget *>(QStringLiteral("importSummary"));
        QVERIFY(content);
        // If the content needs more width than it was given, something in it is cut off or runs
        // past the edge. On failure both widths are printed.
        QVERIFY2(content->minimumSizeHint().width() <= content->width(),
                 qPrintable(QStringLiteral("%1 > %2").arg(content->minimumSizeHint().width()).arg(content->width())));
        QWidget *card = summary->card();
        QVERIFY(card);
        for (QLabel *label : content->findChildren<QLabel *>()) {
            // Hidden and empty labels take no part, since nobody sees where they end.
            if (!label->isVisibleTo(content) || label->text().isEmpty())
                continue;
            // The label's place is turned into the card's coordinates, because a label nested in
            // other widgets knows only its place in its own parent.
            const QRect at(label->mapTo(card, QPoint(0, 0)), label->size());
            // Leaves a margin at the right edge. In a card 400 wide, for example, at.right() may
            // be 391 at most; 392 already fails.
            QVERIFY2(at.right() < card->width() - 8, qPrintable(QStringLiteral("%1 ends at %2 of %3").arg(label->text()).arg(at.right()).arg(card->width())));
        }
        VERIFY_TEXTS_WHOLE(w);
    }

    void unansweredRowLookedFor()
    {
        QFETCH(QByteArray, listed);
        QFETCH(QStringList, sentAgain);
        AppHarness w({1280, 800});
        w.signIn(BusinessKind::Library);
        QStringList sent;
        w.server().on("POST", kSubmit, [&](const ScriptedServer::Request &r) {
            sent.append(fieldOf(r.body, "member_name"));
            ScriptedServer::Reply reply = ScriptedServer::json(200, R"({"success":true})");
            // Silent for the third request only. The fourth is answered, and when Member 3 goes
            // again it is the fifth request, which is answered as well.
            reply.silent = sent.size() == 3;
            return reply;
        });
        w.server().on("POST", "/institute/get_library_members_api1", ScriptedServer::json(200, listed));
        ImportScreen scene(w, memberBook(w.env, "four.xlsx", members(4)));
        QVERIFY(scene.tab);
        const QPointer<RecordEntryPage> open(scene.screen);
        scene.tab->submitRows();
        GlassDialog *summary = w.dialogTitled("Import finished with entries to check");
        QVERIFY(summary);
        // Exactly one entry: Member 4 was sent and stored after the silence, so one row without an
        // answer does not stop the run.
        QCOMPARE(entriesOf(summary), QStringList{"Row 4 - Member 3|Request timed out - it may already be saved. Check the "
                                                 "member list before sending it again."});
        QCOMPARE(pill(summary, "summaryAdded"), QString("Added 3"));
        // The list is not read while the back end may still be storing it.
        QVERIFY(w.server().requestsTo("/institute/get_library_members_api1").isEmpty());
        summary->findChild<QPushButton *>("summaryClose")->click();
        QVERIFY(waitUntil([&] { return GlassDialog::openOn(w.window()).isEmpty(); }));
        QCOMPARE(scene.tab->rows().size(), 1);

        // Sent again by the same button: looked for first, with no question.
        scene.tab->submitRows();
        // Both cases end in "Import complete", whether Member 3 was found in the list or sent
        // again. A question or an entry still to check would show up here as another dialog.
        QVERIFY(w.dialogTitled("Import complete"));
        // The list is asked for once, and only in the second run. The check before it showed no
        // request up to then.
        QCOMPARE(w.server().requestsTo("/institute/get_library_members_api1").size(), 1);
        // The four names of the first run, then whatever the second one sent: "Member 3" when the
        // list lacked it, nothing when it was there.
        QCOMPARE(sent, QStringList({"Member 1", "Member 2", "Member 3", "Member 4"}) + sentAgain);
    }

    // A 401 ends the run at once: nothing more is sent, the session ends and
    // the login screen says why, with what was added and the rows not.
    void lostSessionEndsTheRun()
    {
        AppHarness w({1280, 800});
        w.signIn(BusinessKind::Library);
        int posted = 0;
        w.server().on("POST", kSubmit, [&](const ScriptedServer::Request &) {
            ++posted;
            // The first four are stored and the fifth is turned away as not signed in.
            return posted == 5 ? ScriptedServer::json(401, "{}") : ScriptedServer::json(200, R"({"success":true})");
        });
        ImportScreen scene(w, memberBook(w.env, "ten.xlsx", members(10)));
        QVERIFY(scene.tab);
        scene.tab->submitRows();
        // No summary is waited for here. The end of the session brings up the login screen, and
        // its notice is the sign that the run is over.
        QVERIFY(w.waitFor([&] { return !w.loginNotice().isEmpty(); }));
        QCOMPARE(w.loginNotice(), QString("Your session expired during the import."));
        QCOMPARE(posted, 5);
    }

    // A row's photo: a picture of a type the import takes is the row's, said
    // by its place in the table; another type is refused in the form's words.
    void rowPhotos()
    {
        AppHarness w({1280, 800});
        w.signIn(BusinessKind::Library);
        ImportScreen scene(w, memberBook(w.env, "three.xlsx", members(3)));
        QVERIFY(scene.tab);
        // One picture saved in two formats, so that the type is the only thing in which the two
        // files differ.
        QImage picture(16, 16, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        const QString png = w.env.dir.filePath("face.png");
        const QString bmp = w.env.dir.filePath("face.bmp");
        QVERIFY(picture.save(png) && picture.save(bmp));
        // The row is given from 0 and spoken of from 1: index 2 is "member 3" in the message.
        QVERIFY(scene.tab->setRowPhoto(2, png));
        VERIFY_SNACK_SEEN(w, "Image selected for member 3");
        QVERIFY(!scene.tab->setRowPhoto(1, bmp));
        VERIFY_SNACK_SEEN(w, "Please select only JPG, JPEG, PNG, or GIF images");
        QCOMPARE(scene.tab->rows().at(2).photoPath, png);
        // A refused file leaves the row as it was, without a photo, and does not disturb the one
        // given to the other row.
        QVERIFY(scene.tab->rows().at(1).photoPath.isEmpty());
    }

    // The progress over the tab while rows go out: its words, the tab's
    // content blurred under it and taking no click; the title bar usable.
    void progressOverTheTab()
    {
        AppHarness w({1280, 800});
        w.signIn(BusinessKind::Library);
        QStringList seen;
        // The handler is set up before the screen exists, so it reaches the screen through this
        // pointer. It must be set before submitRows, as the handler uses it without a check.
        ImportScreen *scene = nullptr;
        w.server().on("POST", kSubmit, [&](const ScriptedServer::Request &) {
            RecordImportTab *tab = scene->tab;
            auto *overlay = tab->findChild<QWidget *>("importOverlay");
            // childAt gives the topmost child at the middle of the tab, which is the widget a
            // click there would reach.
            const QWidget *hit = tab->childAt(tab->rect().center());
            QStringList parts;
            for (const char *name : {"importTitle", "keepOpen", "importPercent", "importProcessed", "importCurrent",
                                     "importSaved", "importFailed"})
                parts.append(tab->findChild<QLabel *>(name)->text());
            parts.append(tab->findChild<QPushButton *>("cancelImport")->text());
            // "covered" needs the overlay to be visible and the widget at that point to be the
            // overlay or something inside it. Anything else means a click could get through to the
            // table.
            parts.append(hit && (hit == overlay || overlay->isAncestorOf(hit)) && overlay->isVisible() ? "covered" : "open");
            seen.append(parts.join('|'));
            return ScriptedServer::json(200, R"({"success":true})");
        });
        ImportScreen opened(w, memberBook(w.env, "four.xlsx", members(4)));
        scene = &opened;
        QVERIFY(opened.tab);
        auto *header = opened.tab->findChild<QLabel *>("importHeader");
        QCOMPARE(header->text(), QString("Excel Data (4 members)"));
        QCOMPARE(opened.tab->findChild<QPushButton *>("sendButton")->text(), QString("Add All Members"));
        auto *clear = opened.tab->findChild<QPushButton *>("clearAll");
        // The button has an icon and no words, so its tooltip is the only place that says what it
        // does.
        QVERIFY(clear->text().isEmpty() && !clear->icon().isNull());
        QCOMPARE(clear->toolTip(), QString("Clear all data"));
        QStringList headings;
        for (int c = 0; c < opened.tab->model()->columnCount(); ++c)
            headings.append(opened.tab->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
        // The first 17 headings are compared word for word; for the last two only the total of 19
        // is checked.
        QCOMPARE(headings.mid(0, 17), (QStringList{"Photo", "Name*", "Father Name", "DOB", "Gender", "Address", "Area",
                                                    "Landmark", "City*", "Pincode", "Email", "Phone", "Emergency",
                                                    "Membership", "Table No", "Joining Date", "Subscription"}));
        QCOMPARE(headings.size(), 19);
        opened.tab->submitRows();
        QVERIFY(w.dialogTitled("Import complete"));
        // Taken as each request reaches the server, so it shows the state before that row is
        // counted: Member 1 is in hand and 0 of 4 are done. value() gives an empty text if no
        // request came, so the comparison fails cleanly.
        QCOMPARE(seen.value(0), QString("Importing members|Please keep the app open|0%|0 of 4 processed|Member 1|Added 0|"
                                        "Skipped 0|Cancel import|covered"));
        // The third request: two rows are done, 2 of 4 is 50%, and Member 3 is already named.
        QCOMPARE(seen.value(2), QString("Importing members|Please keep the app open|50%|2 of 4 processed|Member 3|Added 2|"
                                        "Skipped 0|Cancel import|covered"));
    }

    // A second run's card starts from nothing: no count, name or share of
    // the run before it shows while its first row goes out.
    void secondRunStartsItsOwnProgress()
    {
        AppHarness w({1280, 800});
        w.signIn(BusinessKind::Library);
        bool hold = false;
        w.server().on("POST", kSubmit, [&](const ScriptedServer::Request &) {
            ScriptedServer::Reply reply = ScriptedServer::json(200, R"({"success":true})");
            reply.silent = hold;
            return reply;
        });
        QList<QStringList> first = members(3);
        // A row that fails its check and is not sent. It leaves a skipped count and a last name on
        // the card, which the second run has to clear away.
        first.append(memberRow("Alpha bad", {{Fee, "-5"}}));
        ImportScreen scene(w, memberBook(w.env, "first.xlsx", first));
        QVERIFY(scene.tab);
        RecordImportTab *tab = scene.tab;
        // Reads the card as it stands at the moment of the call, its five labels in one text, so
        // that a single comparison covers them all.
        const auto card = [tab] {
            QStringList parts;
            for (const char *name : {"importPercent", "importProcessed", "importCurrent", "importSaved", "importFailed"})
                parts.append(tab->findChild<QLabel *>(name)->text());
            return parts.join('|');
        };
        tab->submitRows();
        GlassDialog *summary = w.dialogTitled("Import finished with skipped entries");
        QVERIFY(summary);
        // A refused row counts as processed, so the bar reaches 100% with 3 added and 1 skipped.
        // These are the values that must not show again below.
        QCOMPARE(card(), QString("100%|4 of 4 processed|Alpha bad|Added 3|Skipped 1"));
        summary->findChild<QPushButton *>("summaryClose")->click();
        QVERIFY(waitUntil([&] { return GlassDialog::openOn(w.window()).isEmpty(); }));

        QList<QStringList> second;
        for (int i = 1; i <= 10; ++i)
            second.append(memberRow(QStringLiteral("Beta %1").arg(i)));
        await(tab->parseExcelFile(memberBook(w.env, "second.xlsx", second)));
        // "Alpha bad" was still in the table, yet there are 10 rows and not 11: reading another
        // workbook replaces what was there.
        QCOMPARE(tab->rows().size(), 10);
        hold = true; // the back end stops answering
        auto *overlay = tab->findChild<QWidget *>("importOverlay");
        // Holds the card as it was at the first progress signal with the overlay visible. Later
        // signals leave it alone, so a brief flash of the old values would be kept here.
        QString whenShown;
        connect(&tab->runner(), &BulkImportRunner::progressChanged, this, [&] {
            if (whenShown.isEmpty() && overlay->isVisible())
                whenShown = card();
        });
        tab->submitRows();
        QVERIFY(overlay->isVisible());
        // The first run made 3 requests, as "Alpha bad" was not sent, so the fourth is Beta 1. It
        // is held without an answer and no further row follows it.
        QVERIFY(waitUntil([&] { return w.server().requestsTo(kSubmit).size() == 4; }));
        QCOMPARE(card(), QString("0%|0 of 10 processed|Beta 1|Added 0|Skipped 0"));
        // The place for the name is empty, since no row had gone out yet: the old run's name was
        // cleared before the card was shown.
        QCOMPARE(whenShown, QString("0%|0 of 10 processed||Added 0|Skipped 0"));
        // Pressing cancel while the row still waits must not bring back old counts or count the
        // row as done.
        tab->findChild<QPushButton *>("cancelImport")->click();
        QCOMPARE(card(), QString("0%|0 of 10 processed|Beta 1|Added 0|Skipped 0"));
    }

    // An import cut short (the screen gone mid-run, as a crash ends it): the
    // same workbook brought again says how many rows were saved and that
    // one went out unanswered, and leaves them out; the one unanswered is
    // asked about before the run. Nothing is stored twice. Asked to, they
    // all go again.
    void cutShortImportKnownAgain()
    {
        AppHarness w({1280, 800});
        w.signIn(BusinessKind::Library);
        // Names are noted when a request arrives, answered or not, so a member sent twice would
        // appear twice.
        QStringList stored;
        bool hold = true;
        w.server().on("POST", kSubmit, [&](const ScriptedServer::Request &r) {
            const QString name = fieldOf(r.body, "member_name");
            stored.append(name);
            ScriptedServer::Reply reply = ScriptedServer::json(200, R"({"success":true})");
            reply.silent = hold && name == QLatin1String("Member 5"); // stored, its answer never comes
            return reply;
        });
        const QString path = memberBook(w.env, "ten.xlsx", members(10));
        {
            ImportScreen first(w, path);
            QVERIFY(first.tab);
            first.tab->submitRows();
            // Four rows are answered and the fifth waits. The screen is deleted exactly here, so
            // there is one row whose fate the import cannot know.
            QVERIFY(waitUntil([&] { return stored.size() == 5; }));
            delete first.screen; // the program ends mid-run
        }
        hold = false;
        ImportScreen again(w, QString());
        QVERIFY(again.tab);
        // The reading is started but not awaited yet, since it stops at the "Imported before"
        // dialog. Waiting for it before the dialog is answered would not end.
        QCoro::Task<> reading = again.tab->parseExcelFile(path);
        GlassDialog *asked = w.dialogTitled("Imported before");
        QVERIFY(asked);
        QCOMPARE(asked->findChild<QLabel *>("journalQuestion")->text(),
                 QString("4 rows of this workbook were saved by an earlier import. 1 row was sent by an earlier import and "
                         "got no answer, so it may be saved. They are left out unless you import them again."));
        asked->findChild<QPushButton *>("journalLeave")->click();
        await(std::move(reading));
        // Only the 4 saved rows are gone: 10 less 4 is 6. The unanswered Member 5 is kept in the
        // table, because it still needs a decision.
        QCOMPARE(again.tab->rows().size(), 6);
        VERIFY_SNACK_SEEN(w, "Successfully loaded 6 members from Excel");
        VERIFY_SNACK_SEEN(w, "4 rows saved by an earlier import are left out.");
        again.tab->submitRows();
        GlassDialog *resend = w.dialogTitled("Send again?");
        QVERIFY(resend);
        QCOMPARE(resend->findChild<QLabel *>("importResendQuestion")->text(), QString("1 member may already be saved. Send it again?"));
        // Skip leaves Member 5 unsent, and the run goes on with Members 6 to 10. No list was
        // consulted for it here; the question stands in its place.
        resend->findChild<QPushButton *>("dialogSkip")->click();
        GlassDialog *summary = w.dialogTitled("Import finished with entries to check");
        QVERIFY(summary);
        // Each name once and in order. A second "Member 5", or one of the first four sent again,
        // would break the comparison.
        QCOMPARE(stored, (QStringList{"Member 1", "Member 2", "Member 3", "Member 4", "Member 5", "Member 6", "Member 7",
                                      "Member 8", "Member 9", "Member 10"}));
        // Member 5 is still listed as one to check, with the reason kept for rows known from an
        // earlier run, not the time-out text.
        QCOMPARE(entriesOf(summary), QStringList{"Row 6 - Member 5|" + LibraryMemberImport::shape().texts.journalSentReason});
        summary->findChild<QPushButton *>("summaryClose")->click();

        // Asked to import them again, every row goes.
        QVERIFY(waitUntil([&] { return GlassDialog::openOn(w.window()).isEmpty(); }));
        ImportScreen third(w, QString());
        QCoro::Task<> rereading = third.tab->parseExcelFile(path);
        GlassDialog *second = w.dialogTitled("Imported before");
        QVERIFY(second);
        // The count has grown from 4 to 9 with the five rows of the second run. Member 5 is still
        // the one without an answer, so what is remembered adds up over several imports.
        QCOMPARE(second->findChild<QLabel *>("journalQuestion")->text(),
                 QString("9 rows of this workbook were saved by an earlier import. 1 row was sent by an earlier import and "
                         "got no answer, so it may be saved. They are left out unless you import them again."));
        second->findChild<QPushButton *>("journalAgain")->click();
        await(std::move(rereading));
        // With "again" chosen none is held back: all 10 rows are in the table, Member 5 among
        // them.
        QCOMPARE(third.tab->rows().size(), 10);
    }
};

// Provides the program's entry point for this class. The class has Q_OBJECT inside a .cpp, so its
// generated .moc is included below, after the class is complete.
TESSA_TEST_MAIN(TestLibraryMemberImport)
#include "test_library_member_import.moc"
