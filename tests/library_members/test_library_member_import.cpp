// The library member import against the real stand-in: a workbook written
// by our own writer, read into the preview, each row checked before it is
// sent, the rows that pass stored, the others reported with their reasons.
#include "../gym_members/members_kit.h"
#include "app_harness.h"
#include "standin.h"

#include "documents/spreadsheet.h"
#include "screens/dashboards/library/members/library_member_import.h"
#include "store/record_store.h"
#include "ui/glass/glass_dialog.h"
#include "ui/records/record_entry_page.h"
#include "ui/records/record_import_tab.h"
#include "ui/theme.h"
#include "test_main.h"

#include <QPointer>
#include <QTabWidget>

namespace {

// Column letters A..R as the sheet holds them.
enum Col { Name, Father, Dob, Gender, House, Area, Landmark, City, Pincode, Email, Phone, Emergency, Type, Table,
           Joining, Subscription, Days, Fee, Count };

QStringList memberRow(const QString &name, const QList<QPair<Col, QString>> &cells = {})
{
    QStringList row(Count);
    row[Name] = name;
    row[City] = QStringLiteral("Kochi");
    row[Phone] = QStringLiteral("9895012345");
    for (const auto &[col, value] : cells)
        row[col] = value;
    return row;
}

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
    RecordEntryPage *screen = nullptr;
    RecordImportTab *tab = nullptr;

    ImportScreen(AppHarness &w, const QString &path)
    {
        w.push(new QWidget);
        screen = w.open<RecordEntryPage>("LibraryNewMemberScreen", BusinessKind::Library);
        if (!screen)
            return;
        screen->tabs()->setCurrentIndex(1);
        tab = screen->importTab();
        await(tab->parseExcelFile(path));
    }
};

} // namespace

class TestLibraryMemberImport : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Theme::apply(*qApp); }

    // Each check names the value it refused.
    void rowChecks_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("subscription");
        QTest::addColumn<QString>("problem");
        QTest::newRow("joining date") << "joining_date" << "15/01/2026" << "" << "Joining date \"15/01/2026\" is invalid (use YYYY-MM-DD)";
        QTest::newRow("no such day") << "joining_date" << "2026-02-30" << "" << "Joining date \"2026-02-30\" is invalid (use YYYY-MM-DD)";
        QTest::newRow("birth date") << "date_of_birth" << "1990-13-01" << "" << "Date of birth \"1990-13-01\" is invalid (use YYYY-MM-DD)";
        QTest::newRow("email") << "email" << "aditi.example.in" << "" << "Email \"aditi.example.in\" is not a valid address";
        QTest::newRow("phone") << "phone" << "98x95" << "" << "Phone \"98x95\" is not valid";
        QTest::newRow("emergency") << "emergency_contact" << "123" << "" << "Emergency contact \"123\" is not valid";
        QTest::newRow("fee") << "membership_fee" << "five hundred" << "" << "Membership fee \"five hundred\" is not a valid amount";
        QTest::newRow("negative fee") << "membership_fee" << "-5" << "" << "Membership fee \"-5\" is not a valid amount";
        QTest::newRow("subscription") << "subscription_type" << "weekly" << "weekly" << "Unknown subscription type \"weekly\"";
        QTest::newRow("custom days") << "reminder_days" << "abc" << "custom" << "Custom reminder days \"abc\" is not a valid number";
        QTest::newRow("custom zero") << "reminder_days" << "0" << "Custom" << "Custom reminder days \"0\" is not a valid number";
        // Column Q counts only for "custom": a plan's row goes with the plan's days.
        QTest::newRow("plan days ignored") << "reminder_days" << "2.5" << "one month" << "";
        QTest::newRow("unknown plan first") << "reminder_days" << "abc" << "weekly" << "Unknown subscription type \"weekly\"";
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
        const qint64 owner = standIn.addAccount("owner@library.test", "library");
        QVERIFY(standIn.signIn("owner@library.test"));

        QList<QStringList> rows;
        for (int i = 1; i <= 50; ++i)
            rows.append(memberRow(QStringLiteral("Member %1").arg(i, 2, 10, QLatin1Char('0')),
                                  {{Subscription, i == 1 ? "three months" : i == 2 ? "custom" : i == 4 ? "six months" : ""},
                                   {Days, i == 2 ? "21" : i == 4 ? "7" : ""},
                                   {Joining, "2026-11-01"}}));
        rows.append(memberRow("Bad Date", {{Joining, "31-02-2026"}}));                // sheet row 52
        rows.append(memberRow("Bad Mail", {{Email, "nobody"}}));                      // 53
        rows.append(memberRow("Bad Type", {{Subscription, "weekly"}}));               // 54
        rows.append(memberRow("Bad Days", {{Subscription, "custom"}, {Days, "-1"}})); // 55
        rows.append(memberRow("No City", {{City, ""}}));                              // 56: left out when read
        const QString path = env.dir.filePath("members.xlsx");
        QCOMPARE(Spreadsheet::writeTemplate(path, "Members", LibraryMemberImport::columnLabels(), rows), QString());

        ImportScreen scene(w, path);
        QVERIFY(scene.tab);
        RecordImportTab *tab = scene.tab;
        QCOMPARE(tab->rows().size(), 54);
        QCOMPARE(tab->leftOut().size(), 1);
        QCOMPARE(tab->leftOut().first().excelRow, 56);
        int processed = 0;
        connect(&tab->runner(), &BulkImportRunner::progressChanged, this,
                [&] { processed = std::max(processed, tab->runner().processed()); });
        tab->submitRows();
        QVERIFY(waitUntil([&] { return !GlassDialog::openOn(w.window()).isEmpty(); }, 20000));
        for (QPushButton *b : GlassDialog::openOn(w.window()).first()->findChildren<QPushButton *>())
            if (b->text() == QStringLiteral("OK"))
                b->click();
        QVERIFY(waitUntil([&] { return !tab->isImportRunning(); }));
        QCOMPARE(processed, 54);

        const auto stored = standIn.backend->records().list(owner, "library_member");
        QCOMPARE(stored.size(), 50);
        QHash<QString, QJsonObject> byName;
        for (const auto &r : stored)
            byName.insert(r.data.value("member_name").toString(), r.data);
        QCOMPARE(byName.value("Member 01").value("reminder_days").toString(), QStringLiteral("90"));
        QCOMPARE(byName.value("Member 02").value("reminder_days").toString(), QStringLiteral("21"));
        QCOMPARE(byName.value("Member 03").value("reminder_days").toString(), QStringLiteral("30"));
        QCOMPARE(byName.value("Member 04").value("reminder_days").toString(), QStringLiteral("180"));
        QCOMPARE(byName.value("Member 03").value("subscription_type").toString(), QStringLiteral("one month"));
        QCOMPARE(byName.value("Member 03").value("membership_fee").toString(), QStringLiteral("0"));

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
    // "Cancel import" ends the run after the row in hand: the rest stay in
    // the table, unsent, and the user is told how many were not processed.
    void cancelStopsAfterTheRowInHand()
    {
        AppHarness w({1280, 800}, AppHarness::Backend::StandIn);
        TestEnv &env = w.env;
        StandIn &standIn = w.standIn();
        const qint64 owner = standIn.addAccount("owner@library.test", "library");
        QVERIFY(standIn.signIn("owner@library.test"));
        QList<QStringList> rows;
        for (int i = 1; i <= 10; ++i)
            rows.append(memberRow(QStringLiteral("Member %1").arg(i)));
        const QString path = env.dir.filePath("members.xlsx");
        QCOMPARE(Spreadsheet::writeTemplate(path, "Members", LibraryMemberImport::columnLabels(), rows), QString());

        ImportScreen scene(w, path);
        QVERIFY(scene.tab);
        RecordEntryPage *screen = scene.screen;
        RecordImportTab *tab = scene.tab;
        QCOMPARE(tab->rows().size(), 10);
        auto *cancel = tab->findChild<QPushButton *>("cancelImport");
        QVERIFY(cancel);
        QCOMPARE(cancel->text(), QStringLiteral("Cancel import"));
        QString pressedText;
        bool leaveRefused = false;
        connect(&tab->runner(), &BulkImportRunner::rowFinished, this, [&] {
            if (tab->runner().processed() != 3 || !pressedText.isEmpty())
                return;
            cancel->click();
            pressedText = cancel->text();
            QVERIFY(!cancel->isEnabled());
            screen->goBack();
            leaveRefused = w.top() == screen;
        });
        tab->submitRows();
        QVERIFY(waitUntil([&] { return !tab->isImportRunning(); }));
        QCOMPARE(pressedText, QStringLiteral("Stopping after current entry..."));
        QVERIFY(leaveRefused);
        VERIFY_SNACK_SEEN(w, "Import in progress. Cancel it first to leave this screen.");
        const int stored = int(standIn.backend->records().list(owner, "library_member").size());
        QVERIFY2(stored >= 3 && stored <= 4, qPrintable(QString::number(stored)));
        QCOMPARE(tab->rows().size(), 10 - stored);
        QVERIFY(tab->failures().isEmpty());
        VERIFY_SNACK_SEEN(w, QStringLiteral("Import cancelled. Not processed %1").arg(10 - stored));

        // A second run starts afresh and sends the rest; the page then leaves.
        QCOMPARE(cancel->text(), QStringLiteral("Cancel import"));
        const QPointer<RecordImportTab> running(tab);
        tab->submitRows();
        QVERIFY(waitUntil([&] { return !running || !running->isImportRunning(); }));
        QCOMPARE(standIn.backend->records().list(owner, "library_member").size(), 10);
    }
};

TESSA_TEST_MAIN(TestLibraryMemberImport)
#include "test_library_member_import.moc"
