// A gym member's whole life against the real stand-in back end: added by
// form, found in the directory, opened, edited, soft-deleted; and a
// self-registration completed with its photo.
#include "members_kit.h"
#include "standin.h"

#include "screens/dashboards/gym/members/edit_member_form_screen.h"
#include "screens/dashboards/gym/members/gym_self_result_screen.h"
#include "screens/dashboards/gym/members/member_details_screen.h"
#include "screens/dashboards/gym/members/member_directory_screen.h"
#include "screens/dashboards/gym/members/new_member_screen.h"
#include "screens/dashboards/gym/members/member_import_rows.h"
#include "screens/dashboards/gym/members/member_import_tab.h"
#include "documents/spreadsheet.h"
#include "store/record_store.h"
#include "tour.h"
#include "ui/forms/form_fields.h"
#include "ui/records/record_cards.h"
#include "ui/theme.h"
#include "test_main.h"

#include <QProgressBar>
#include <QTabWidget>

// Takes gym members through the screens while reading the back end's record store directly, so a
// step is checked both by what the user sees and by what was stored. Each test builds its own
// AppHarness, adds the gym account and signs in first, because the records are kept under that
// owner's id and none are shared between tests. A screen is pushed on the window's navigator,
// filled and submitted with await; what a screen loads by itself is then polled with waitUntil
// before its model or record is read.
class TestMembersE2e : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this once before the first test, so the windows built later are all drawn with
    // the theme.
    void initTestCase() { Theme::apply(*qApp); }

    void memberLifeCycle()
    {
        AppHarness app({1280, 800}, AppHarness::Backend::StandIn);
        TestEnv &env = app.env;
        StandIn &standIn = app.standIn();
        const qint64 owner = standIn.addAccount("owner@gym.test", "gym");
        QVERIFY(standIn.signIn("owner@gym.test"));
        auto &records = standIn.backend->records();

        // Added by form, with a photo.
        MembersWindow w(app);
        auto *form = new NewMemberScreen;
        w.nav->push(form);
        tourSnapshot(w.window, "gym_new_member_wide");
        form->setValue("member_name", "Asha Rao");
        form->setValue("city", "Pune");
        form->setValue("phone", "9820012345");
        form->setValue("gender", "female");
        form->choosePhoto(writeFile(env.dir.filePath("asha.png"), pngBytes()));
        await(form->submitMemberForm());
        // Read from the store and not from a screen: exactly one record shows that one submit made
        // one member.
        QList<tessa::backend::Record> stored = records.list(owner, "gym_member");
        QCOMPARE(stored.size(), 1);
        const qint64 id = stored[0].id;
        // No step above sets reminder_days, so this is the value a member gets when the form
        // leaves it alone. It is held as text; a JSON number would make toString() give an empty
        // string here.
        QCOMPARE(stored[0].data.value("reminder_days").toString(), QStringLiteral("30"));
        QVERIFY(!stored[0].data.value("member_image").toString().isEmpty());

        // Found in the directory; its photo comes with the token.
        auto *dir = new ShowGymMembersScreen;
        w.nav->resetTo(dir);
        // The rows come after the screen is shown. Without this wait rowCount could be read while
        // the list is still on its way.
        QVERIFY(waitUntil([&] { return !dir->isLoading(); }));
        QCOMPARE(dir->model()->rowCount(), 1);
        const QString photo = dir->model()->index(0).data(RecordListModel::PhotoPathRole).toString();
        // A path in the model does not show that the picture arrived, so the photo itself is
        // polled until it is no longer null.
        QVERIFY(waitUntil([&] { return !RecordPhotos::photoOf(photo).isNull(); }));
        tourSnapshot(w.window, "gym_member_directory_wide");

        // Opened.
        dir->openMember(dir->model()->records().first());
        auto *details = qobject_cast<SeeMemberScreen *>(w.nav->top());
        QVERIFY(details);
        // member() holds nothing until the record has come, and the next line dereferences it, so
        // the wait has to stand first.
        QVERIFY(waitUntil([&] { return details->member().has_value(); }));
        QCOMPARE(details->member()->memberName, QStringLiteral("Asha Rao"));
        tourSnapshot(w.window, "gym_member_details_wide");
        w.nav->pop();

        // Edited: a stored gender outside the list survives the round trip.
        auto stored0 = records.get(owner, id);
        // The whole data object is taken, one key replaced and the whole written back, which keeps
        // the other fields. "Female" differs from the "female" set by form only in its capital.
        QJsonObject data = stored0->data;
        data.insert("gender", "Female");
        QVERIFY(records.update(owner, id, data));
        auto *edit = new EditMemberFormScreen(id);
        w.nav->push(edit);
        QVERIFY(waitUntil([&] { return edit->isLoaded(); }));
        tourSnapshot(w.window, "gym_member_edit_wide");
        edit->setValue("phone", "9999900000");
        edit->setValue("membership_fee", "1500");
        await(edit->submitForm());
        // Polled until the store has the new phone number; only then does the gender read next
        // belong to the edited record.
        QVERIFY(waitUntil([&] { return records.get(owner, id)->data.value("phone").toString() == "9999900000"; }));
        // The edit changed phone and fee alone, so saving has to send the gender back as it was
        // stored, capital included.
        QCOMPARE(records.get(owner, id)->data.value("gender").toString(), QStringLiteral("Female"));

        // Soft-deleted, kept for restoring.
        auto *page = new SeeMemberScreen(id);
        w.nav->push(page);
        QVERIFY(waitUntil([&] { return page->member().has_value(); }));
        QVERIFY(await(page->deleteMember()));
        tourSnapshot(w.window, "gym_member_deleted_wide");
        QVERIFY(!records.get(owner, id));
        // The same id is gone from the plain lookup above but is found among the deleted records,
        // so it was moved and not erased.
        QVERIFY(records.get(owner, id, tessa::backend::RecordStore::Which::Deleted));
    }

    // A workbook of 200 members written by our own writer, imported from the
    // new member screen's tab, every row stored and then listed.
    void twoHundredRowImport()
    {
        AppHarness app({1280, 800}, AppHarness::Backend::StandIn);
        TestEnv &env = app.env;
        int reported = 0;
        StandIn &standIn = app.standIn();
        const qint64 owner = standIn.addAccount("owner@gym.test", "gym");
        QVERIFY(standIn.signIn("owner@gym.test"));
        const int count = 200;
        QList<QStringList> rows;
        for (int i = 1; i <= count; ++i) {
            // Makes a row of columnCount empty strings, so each row has its full width and columns
            // 0, 7 and 10 are the ones that carry text.
            QStringList cells(MemberImport::columnCount);
            // Padded to three digits, as 7 gives "Member 007", so that sorting the names as text
            // also sorts them by number. The first and last names checked at the end depend on it.
            cells[0] = QStringLiteral("Member %1").arg(i, 3, 10, QLatin1Char('0'));
            cells[7] = i % 2 ? QStringLiteral("Pune") : QStringLiteral("Nashik");
            // Eight padded digits after 98 make ten in all, as 7 gives 9800000007, and a different
            // number in each row.
            cells[10] = QStringLiteral("98%1").arg(i, 8, 10, QLatin1Char('0'));
            rows.append(cells);
        }
        const QString path = env.dir.filePath("members.xlsx");
        // An empty string is the answer of a write that went well; a message would show in the
        // failed comparison.
        QCOMPARE(Spreadsheet::writeTemplate(path, "Members", MemberImport::columnLabels(), rows), QString());

        MembersWindow w(app);
        auto *form = new NewMemberScreen;
        w.nav->push(form);
        form->tabs()->setCurrentIndex(1);
        auto *tab = form->findChild<MemberImportTab *>();
        QVERIFY(tab);
        await(tab->parseExcelFile(path));
        QCOMPARE(tab->rows().size(), count);
        tourSnapshot(w.window, "gym_member_import_200_loaded");
        QVERIFY(tab->leftOut().isEmpty());
        // Connected before the import is submitted, so that the signal cannot pass unheard. The
        // count it brings is waited for below.
        connect(tab, &MemberImportTab::allSaved, this, [&](int saved) { reported = saved; });

        // Progress moves forward one row at a time, up to all of them.
        QList<int> processed;
        connect(&tab->runner(), &BulkImportRunner::progressChanged, this, [&] {
            // A signal that repeats the last count is dropped, so the list holds no value twice
            // running and the snapshot at 100 is not taken again by a repeat.
            if (!processed.isEmpty() && processed.last() == tab->runner().processed())
                return;
            processed.append(tab->runner().processed());
            if (processed.last() == count / 2)
                tourSnapshot(w.window, "gym_member_import_200_progress");
        });
        int barMax = 0;
        auto *bar = tab->findChild<QProgressBar *>();
        QVERIFY(bar);
        // Keeps the highest value the bar reached, so the check below does not depend on where the
        // bar stands once the import is over.
        connect(bar, &QProgressBar::valueChanged, this, [&](int v) { barMax = std::max(barMax, v); });
        await(tab->submitExcelMembers());
        QCOMPARE(processed.last(), count);
        QVERIFY(std::is_sorted(processed.begin(), processed.end()));
        // Sorted and without immediate repeats, the counts rise strictly up to 200. At least 200
        // of them means the progress came row by row and not in larger steps.
        QVERIFY(processed.size() >= count);
        QCOMPARE(barMax, bar->maximum());
        QCOMPARE(tab->runner().savedCount(), count);
        QVERIFY(tab->failures().isEmpty());

        // The report: every row saved, back at the member hub.
        QVERIFY(waitUntil([&] { return reported == count; }));
        QVERIFY(waitUntil([&] { return w.nav->top()->objectName() == QStringLiteral("GymMemberInfoScreen"); }));
        VERIFY_SNACK_SEEN(w, QStringLiteral("Successfully added 200 members"));
        QCOMPARE(standIn.backend->records().list(owner, "gym_member").size(), count);

        // The directory lists all of them, as the stand-in answers.
        auto *dir = new ShowGymMembersScreen;
        w.nav->resetTo(dir);
        QVERIFY(waitUntil([&] { return !dir->isLoading(); }));
        QCOMPARE(dir->model()->rowCount(), count);
        QStringList names;
        for (const QJsonObject &r : dir->model()->records())
            names.append(r.value("member_name").toString());
        // The order of the directory is not under test, so the names are sorted before the two
        // ends are compared.
        names.sort();
        QCOMPARE(names.first(), QStringLiteral("Member 001"));
        QCOMPARE(names.last(), QStringLiteral("Member 200"));
        // removeDuplicates returns how many it took out: 0 among 200 rows means 200 different
        // members.
        QCOMPARE(names.removeDuplicates(), 0);
        tourSnapshot(w.window, "gym_member_directory_200");
    }

    // Starts from a registration put straight into gym_pre_member, completes it on a narrow window
    // and finds it moved: one gym_member record, and none left waiting.
    void selfRegisteredCompletedWithPhoto()
    {
        AppHarness app({1280, 800}, AppHarness::Backend::StandIn);
        TestEnv &env = app.env;
        StandIn &standIn = app.standIn();
        const qint64 owner = standIn.addAccount("owner@gym.test", "gym");
        QVERIFY(standIn.signIn("owner@gym.test"));
        auto &records = standIn.backend->records();
        const auto pre = records.insert(owner, "gym_pre_member",
                                        {{"member_name", "Kavya Menon"}, {"phone", "98123"}, {"city", "Pune"},
                                         {"gender", "FEMALE"}, {"date_of_birth", "2001-07-15"}});
        // insert gives back an optional id, which has to hold a value before *pre is used below.
        QVERIFY(pre);
        app.resize(QSize(420, 800));
        MembersWindow w(app);
        auto *screen = new GymSelfResultScreen;
        w.nav->push(screen);
        QVERIFY(waitUntil([&] { return !screen->isLoading(); }));
        QCOMPARE(screen->shownIds(), QList<qint64>{*pre});
        tourSnapshot(w.window, "gym_self_registered_narrow");
        // The cast needs workout_time to be a PickerField. Five past seven has to come out as
        // "07:05", both parts padded to two digits.
        static_cast<PickerField *>(screen->formOf(*pre)->field("workout_time"))->pickTime(QTime(7, 5));
        screen->formOf(*pre)->field("membership_fee")->setValue("2500");
        // The file is named .jpg but holds PNG bytes; the photo is stored all the same.
        screen->choosePhoto(*pre, writeFile(env.dir.filePath("kavya.jpg"), pngBytes(QColor(0xE53935))));
        await(screen->submitMember(*pre));
        const auto members = records.list(owner, "gym_member");
        QCOMPARE(members.size(), 1);
        QCOMPARE(members[0].data.value("workout_time").toString(), QStringLiteral("07:05"));
        QCOMPARE(members[0].data.value("membership_fee").toString(), QStringLiteral("2500"));
        QVERIFY(!members[0].data.value("member_image").toString().isEmpty());
        QVERIFY(records.list(owner, "gym_pre_member").isEmpty());
    }
};

TESSA_TEST_MAIN(TestMembersE2e)
#include "test_members_e2e.moc"
