// Files from outside as a user brings them: the workbook chosen through the
// platform's file selector (scripted, and the real dialog, even one that
// deletes itself on closing), read off the UI thread while the screen stays
// usable; and large camera photos that reach the stand-in from the import
// row, the new member form and the edit form.
#include "app_harness.h"
#include "import_page.h"
#include "members_kit.h"
#include "scripted_server.h"
#include "scripted_file_selector.h"
#include "standin.h"
#include "test_env.h"
#include "xlsx_fixture.h"

#include "core/app_services.h"
#include "platform/background_work.h"
#include "screens/dashboards/gym/members/edit_member_form_screen.h"
#include "screens/dashboards/gym/members/new_member_screen.h"
#include "screens/dashboards/gym/members/member_import_rows.h"
#include "screens/dashboards/gym/members/member_import_screen.h"
#include "screens/dashboards/gym/members/member_import_tab.h"
#include "store/record_store.h"
#include "ui/forms/photo_box.h"
#include "ui/glass/glass_dialog.h"
#include "ui/navigator.h"
#include "ui/snack_bar.h"
#include "ui/theme.h"
#include "test_main.h"
#include "test_pictures.h"

#include <QApplication>
#include <QDirIterator>
#include <QFileDialog>
#include <QImageReader>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QThreadPool>
#include <QTimer>

using namespace XlsxFixture;

namespace {

QCoro::Task<> flagWhenDone(QCoro::Task<> task, bool *done)
{
    co_await std::move(task);
    *done = true;
}

// Runs `act` on the first file dialog named `name` to open under `window`.
void onDialog(QWidget *window, const QString &name, std::function<void(QFileDialog *)> act)
{
    auto *poll = new QTimer(window);
    QObject::connect(poll, &QTimer::timeout, window, [=] {
        if (auto *dialog = window->findChild<QFileDialog *>(name); dialog && dialog->isVisible()) {
            poll->deleteLater();
            act(dialog);
        }
    });
    poll->start(5);
}

QString memberWorkbook(const QString &path, int count)
{
    QByteArray rows = row(1, text("A1", "Member Name *") + text("H1", "City *"));
    for (int i = 0; i < count; ++i) {
        const QByteArray n = QByteArray::number(i + 2);
        rows += row(i + 2, text(QByteArray("A" + n).constData(), QStringLiteral("Member %1").arg(i + 1))
                               + text(QByteArray("H" + n).constData(), QStringLiteral("Pune"))
                               + text(QByteArray("K" + n).constData(), QStringLiteral("98%1").arg(i, 8, 10, QLatin1Char('0'))));
    }
    return workbook(path, rows) ? path : QString();
}

QPushButton *button(QWidget *in, const char *name) { return in->findChild<QPushButton *>(QString::fromLatin1(name)); }

} // namespace


// The new-member form on top, its required fields filled.
static NewMemberScreen *filledNewMemberForm(MembersWindow &w)
{
    auto *form = new NewMemberScreen;
    w.nav->push(form);
    form->setValue("member_name", "Asha Rao");
    form->setValue("city", "Pune");
    form->setValue("phone", "9820012345");
    return form;
}

class TestImportThroughSelector : public QObject
{
    Q_OBJECT

    using Page = ImportPage;

private slots:
    void initTestCase()
    {
        Theme::apply(*qApp);
        // The widget dialog on every platform, so the test can drive it.
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    }

    // Load Excel File as a user does: the selector is asked for a workbook;
    // a valid one shows its preview, a broken one its message and keeps the
    // preview, a cancel changes nothing.
    void loadExcelFileThroughTheSelector()
    {
        TestEnv env;
        ScriptedFileSelector selector;
        Page page;
        const QString good = memberWorkbook(env.dir.filePath("members.xlsx"), 4);
        QFile junk(env.dir.filePath("broken.xlsx"));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("PK\x03\x04 not really a zip");
        junk.close();

        selector.answers = {good};
        button(page.tab(), "loadExcelButton")->click();
        QVERIFY(waitUntil([&] { return page.tab()->rows().size() == 4; }));
        QCOMPARE(selector.asked.size(), 1);
        QVERIFY(!selector.asked.first().save);
        QCOMPARE(selector.asked.first().request.filters, QStringList{QStringLiteral("Excel workbooks (*.xlsx *.xls)")});
        QCOMPARE(selector.asked.first().parent.data(), page.tab());
        QVERIFY(page.tab()->findChild<QTableView *>()->isVisible());

        selector.answers = {junk.fileName()};
        button(page.tab(), "loadAnotherButton")->click();
        QVERIFY(waitUntil([&] { return !page.tab()->isBusy() && selector.asked.size() == 2; }));
        const auto said = [&page] {
            return (SnackBar::shown(&page.nav) + SnackBar::queued(&page.nav)).join(QLatin1Char('|'));
        };
        QVERIFY(waitUntil([&] { return said().contains(QStringLiteral("Error parsing Excel file: ")); }));
        QCOMPARE(AppHarness::unseenSnackOn(&page.nav, (SnackBar::shown(&page.nav) + SnackBar::queued(&page.nav))
                                                          .filter(QStringLiteral("Error parsing Excel file: "))
                                                          .value(0)),
                 QString());
        QCOMPARE(page.tab()->rows().size(), 4);

        selector.answers = {std::nullopt};
        button(page.tab(), "loadAnotherButton")->click();
        QVERIFY(waitUntil([&] { return selector.asked.size() == 3 && selector.open() == 0; }));
        QVERIFY(!page.tab()->isBusy());
        QCOMPARE(page.tab()->rows().size(), 4);
    }

    // The desktop's own dialog: the choice arrives even when the dialog
    // deletes itself as it closes, and a dialog closed or destroyed without
    // a choice ends the wait with nothing.
    void realDialogEndsTheWait_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("accepted, deleted on close") << "accept";
        QTest::newRow("rejected, deleted on close") << "reject";
        QTest::newRow("destroyed while open") << "destroy";
    }
    void realDialogEndsTheWait()
    {
        QFETCH(QString, how);
        // The real dialog and the reading thread on the wall clock.
        TestEnv env(0.001, TestEnv::Time::Real);
        AppServices::setFileSelector(nullptr); // the program's own
        Page page;
        const QString good = memberWorkbook(env.dir.filePath("members.xlsx"), 3);
        onDialog(page.nav.window(), QStringLiteral("excelFileDialog"), [&](QFileDialog *dialog) {
            dialog->setAttribute(Qt::WA_DeleteOnClose);
            if (how == QLatin1String("accept")) {
                dialog->selectFile(good);
                static_cast<QDialog *>(dialog)->accept(); // as its Open button does
            } else if (how == QLatin1String("reject")) {
                dialog->reject();
            } else {
                delete dialog;
            }
        });
        bool done = false;
        QCoro::Task<> picking = flagWhenDone(page.tab()->pickExcelFile(), &done);
        QVERIFY(waitUntil([&] { return done; }));
        QCOMPARE(page.tab()->rows().size(), how == QLatin1String("accept") ? 3 : 0);
        QVERIFY(!page.nav.window()->findChild<QFileDialog *>());
    }

    // A large workbook is read off the UI thread: the screen shows its
    // progress and keeps handling events; Stop abandons the read and keeps
    // what was loaded; closing the screen mid-read is safe.
    void largeWorkbookKeepsTheScreenResponsive()
    {
        TestEnv env;
        Page page;
        const QString small = memberWorkbook(env.dir.filePath("small.xlsx"), 2);
        const QString large = memberWorkbook(env.dir.filePath("large.xlsx"), 40000);
        await(page.tab()->parseExcelFile(small));
        QCOMPARE(page.tab()->rows().size(), 2);

        int ticks = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, this, [&] { ++ticks; });
        ticker.start(0);
        auto *bar = page.tab()->findChild<QProgressBar *>(QStringLiteral("readProgress"));
        QVERIFY(bar);
        QList<int> shown;
        connect(bar, &QProgressBar::valueChanged, this, [&](int v) { shown.append(v); });
        bool done = false;
        QCoro::Task<> reading = flagWhenDone(page.tab()->parseExcelFile(large), &done);
        QVERIFY(!done); // the call came back before the read ended
        QVERIFY(page.tab()->isReading());
        QVERIFY(page.tab()->findChild<QWidget *>(QStringLiteral("readingCard"))->isVisible());
        QVERIFY(waitUntil([&] { return done; }, 60000));
        QCOMPARE(page.tab()->rows().size(), 40000);
        QVERIFY2(ticks > 10, qPrintable(QString::number(ticks))); // the event loop ran during the read
        QVERIFY(!shown.isEmpty());
        QVERIFY(std::is_sorted(shown.begin(), shown.end()));

        // Stop: the rows loaded before stay, no error.
        await(page.tab()->parseExcelFile(small));
        done = false;
        QCoro::Task<> stopped = flagWhenDone(page.tab()->parseExcelFile(large), &done);
        button(page.tab(), "stopReading")->click();
        QVERIFY(waitUntil([&] { return done; }, 60000));
        QCOMPARE(page.tab()->rows().size(), 2);
        QVERIFY(!page.tab()->isReading());
        QVERIFY(!(SnackBar::shown(&page.nav) + SnackBar::queued(&page.nav)).join('|').contains(QStringLiteral("Error")));

        // Closed while reading.
        QCoro::Task<> abandoned = page.tab()->parseExcelFile(large);
        delete page.screen;
        QVERIFY(BackgroundWork::pool()->waitForDone(60000));
        QCoreApplication::processEvents();
        QVERIFY(!page.screen);
    }

    // A workbook whose sheet no longer matches its checksum (one digit of a
    // phone changed in a stored part) is refused as damaged, in the
    // import's words, and the rows read before stay.
    void damagedWorkbookReachesTheUser()
    {
        TestEnv env;
        Page page;
        await(page.tab()->parseExcelFile(memberWorkbook(env.dir.filePath("good.xlsx"), 2)));
        QCOMPARE(page.tab()->rows().size(), 2);
        QByteArray rows = row(1, text("A1", "Member Name *") + text("H1", "City *") + text("K1", "Phone"));
        rows += row(2, text("A2", "Asha") + text("H2", "Pune") + text("K2", "9876501502"));
        const QString path = env.dir.filePath("damaged.xlsx");
        const QString sheet = QStringLiteral("xl/worksheets/sheet1.xml");
        QVERIFY(zip(path, parts(rows), {sheet}));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        const qsizetype at = bytes.indexOf("9876501502", entryData(bytes, sheet).first);
        QVERIFY(at > 0);
        bytes[at + 6] = '9';
        QVERIFY(file.seek(0));
        QCOMPARE(file.write(bytes), bytes.size());
        file.close();
        await(page.tab()->parseExcelFile(path));
        const QString damaged = QStringLiteral("Error parsing Excel file: The workbook is damaged or not a valid .xlsx file");
        QVERIFY(waitUntil([&] { return (SnackBar::shown(&page.nav) + SnackBar::queued(&page.nav)).contains(damaged); }));
        QCOMPARE(AppHarness::unseenSnackOn(&page.nav, damaged), QString());
        QCOMPARE(page.tab()->rows().size(), 2);
        QCOMPARE(page.tab()->rows().first().value(QStringLiteral("member_name")), QStringLiteral("Member 1"));
    }

    // Each limit of a workbook reaches the user as its own message.
    void limitsReachTheUser()
    {
        TestEnv env;
        Page page;
        SpreadsheetLimits limits;
        limits.rows = 5;
        page.tab()->setReadLimits(limits);
        await(page.tab()->parseExcelFile(memberWorkbook(env.dir.filePath("seven.xlsx"), 7)));
        QVERIFY(page.tab()->rows().isEmpty());
        const QString said = (SnackBar::shown(&page.nav) + SnackBar::queued(&page.nav)).join(QLatin1Char('|'));
        QVERIFY2(said.contains(QStringLiteral("Error parsing Excel file: The sheet has more than 5 rows")), qPrintable(said));
        const QString tooLong = (SnackBar::shown(&page.nav) + SnackBar::queued(&page.nav))
                                    .filter(QStringLiteral("Error parsing Excel file: The sheet has more than 5 rows"))
                                    .value(0);
        QCOMPARE(AppHarness::unseenSnackOn(&page.nav, tooLong), QString());
    }
};

class TestPhotosFromOutside : public QObject
{
    Q_OBJECT

    // A camera-sized photo, as most phones save it.
    static QString cameraPhoto(const QString &path)
    {
        QImage image(4000, 3000, QImage::Format_RGB32);
        image.fill(QColor(0x33, 0x66, 0x99));
        return image.save(path, "JPEG", 95) ? path : QString();
    }

    // The stored picture of a record, as the stand-in keeps it.
    static QSize storedPhotoSize(const StandIn &standIn, const QString &name)
    {
        QDirIterator it(standIn.backend->uploadsDir(), {name}, QDir::Files, QDirIterator::Subdirectories);
        return it.hasNext() ? QImageReader(it.next()).size() : QSize();
    }

private slots:
    void initTestCase() { Theme::apply(*qApp); }

    // A member's photo is judged by its bytes when it is picked: a GIF
    // named .png (the gym takes JPG and PNG), a WebP, a JPEG cut short (grey
    // below) and a text named .jpg are refused in the form's words and
    // nothing is held, so nothing goes to the back end to be refused; a PNG
    // is held and reaches the stand-in, stored whole.
    void memberPhotosJudgedByTheirBytes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("said");
        const QString wrong = "Please select only JPG, JPEG, or PNG images";
        const QString unreadable = "This file could not be read. Please choose another.";
        QTest::newRow("a GIF named png") << "face.png" << TestPictures::gif() << wrong;
        QTest::newRow("a WebP") << "face.webp" << TestPictures::picture("webp") << wrong;
        QTest::newRow("a JPEG cut short") << "face.jpg" << TestPictures::cutJpeg() << unreadable;
        QTest::newRow("a text named jpg") << "face.jpg" << QByteArray("Asha Rao, 9820012345") << unreadable;
        QTest::newRow("a PNG") << "face.png" << TestPictures::picture("png") << "Image selected successfully";
    }
    void memberPhotosJudgedByTheirBytes()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, said);
        AppHarness app({1280, 800}, AppHarness::Backend::StandIn);
        StandIn &standIn = app.standIn();
        const qint64 owner = standIn.addAccount("owner@gym.test", "gym");
        QVERIFY(standIn.signIn("owner@gym.test"));
        const QString path = app.env.dir.filePath(name);
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        MembersWindow w(app);
        NewMemberScreen *form = filledNewMemberForm(w);
        ScriptedFileSelector selector;
        selector.answers = {path};
        await(form->pickPhoto());
        QCoreApplication::processEvents();
        VERIFY_SNACK_SEEN(app, said);
        const bool taken = said == QLatin1String("Image selected successfully");
        QCOMPARE(form->photoBox()->picked().isEmpty(), !taken);
        await(form->submitMemberForm());
        const QList<tessa::backend::Record> stored = standIn.backend->records().list(owner, "gym_member");
        QCOMPARE(stored.size(), 1); // the member, with or without the photo
        const QString photo = stored.first().data.value("member_image").toString();
        QCOMPARE(photo.isEmpty(), !taken);
        if (taken)
            QCOMPARE(storedPhotoSize(standIn, photo), QImage::fromData(bytes).size());
    }

    // A 4000×3000 photo is made smaller into a temporary copy; the copy
    // lives until the record is sent, whichever screen picked it.
    void largePhotoReachesTheStandIn()
    {
        AppHarness app({1280, 800}, AppHarness::Backend::StandIn);
        TestEnv &env = app.env;
        StandIn &standIn = app.standIn();
        const qint64 owner = standIn.addAccount("owner@gym.test", "gym");
        QVERIFY(standIn.signIn("owner@gym.test"));
        auto &records = standIn.backend->records();
        ScriptedFileSelector selector;
        const QString photo = cameraPhoto(env.dir.filePath("IMG_4000.jpg"));
        QVERIFY(!photo.isEmpty());
        const QSize limit(1024, 1024);

        // New member.
        MembersWindow w(app);
        NewMemberScreen *form = filledNewMemberForm(w);
        selector.answers = {photo};
        await(form->pickPhoto());
        QCoreApplication::processEvents();
        await(form->submitMemberForm());
        QList<tessa::backend::Record> stored = records.list(owner, "gym_member");
        QCOMPARE(stored.size(), 1);
        const qint64 id = stored.first().id;
        const QString first = stored.first().data.value("member_image").toString();
        QVERIFY(!first.isEmpty());
        QSize size = storedPhotoSize(standIn, first);
        QVERIFY2(size.isValid() && size.width() <= limit.width() && size.height() <= limit.height(),
                 qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height())));

        // Edited member: a new photo replaces it.
        auto *edit = new EditMemberFormScreen(id);
        w.nav->push(edit);
        QVERIFY(waitUntil([&] { return edit->isLoaded(); }));
        edit->setValue("joining_date", "2026-12-01");
        edit->setValue("reminder_days", "30");
        edit->setValue("membership_fee", "1500");
        selector.answers = {photo};
        await(edit->pickPhoto());
        QCoreApplication::processEvents();
        await(edit->submitForm());
        QVERIFY2(waitUntil([&] {
                     const QString now = records.get(owner, id)->data.value("member_image").toString();
                     return !now.isEmpty() && now != first;
                 }),
                 qPrintable(SnackBar::shown(&w.window).join(QLatin1Char('|'))));
        size = storedPhotoSize(standIn, records.get(owner, id)->data.value("member_image").toString());
        QVERIFY(size.isValid() && size.width() <= limit.width());

        // An import row.
        auto *screen = new MemberImportScreen;
        w.nav->push(screen);
        await(screen->tab()->parseExcelFile(memberWorkbook(env.dir.filePath("one.xlsx"), 1)));
        QCOMPARE(screen->tab()->rows().size(), 1);
        selector.answers = {photo};
        await(screen->tab()->pickImageForMember(0));
        const QString copy = screen->tab()->rows().first().photoPath;
        QVERIFY(copy != photo); // the smaller copy
        QVERIFY(QFileInfo(copy).isReadable());
        QCoreApplication::processEvents();
        await(screen->tab()->submitExcelMembers());
        stored = records.list(owner, "gym_member");
        QCOMPARE(stored.size(), 2);
        QString imported;
        for (const auto &r : stored)
            if (r.id != id)
                imported = r.data.value("member_image").toString();
        QVERIFY(!imported.isEmpty());
        size = storedPhotoSize(standIn, imported);
        QVERIFY(size.isValid() && size.width() <= limit.width());
        QVERIFY(waitUntil([&] { return !QFileInfo::exists(copy); })); // sent: its copy is gone
    }
};

// What a cell holds reaches the record as the user typed it, or is the
// row's problem and is never sent.
class TestValuesKeptAsTyped : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Theme::apply(*qApp); }

    void cellValuesBecomeValuesOrProblems_data()
    {
        QTest::addColumn<QByteArray>("cell");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("sent");    // what the row sends, when it may be sent
        QTest::addColumn<QString>("problem"); // else the start of its problem
        // N workout time, O membership type, P reminder days, Q fee.
        QTest::newRow("fee abc") << text("Q2", "abc") << "membership_fee" << QString()
                                 << "Membership Fee: \"abc\" is not an amount";
        QTest::newRow("reminder days -3") << number("P2", "-3") << "reminder_days" << QString()
                                          << "Reminder Days: \"-3\" cannot be negative";
        QTest::newRow("time 25:99") << text("N2", "25:99") << "workout_time" << QString()
                                    << "Workout Time: \"25:99\" is not a time of day";
        QTest::newRow("type outside the list") << text("O2", "Platinum") << "membership_type" << QString()
                                               << "Membership Type: \"Platinum\" is not one of 1_month";
        QTest::newRow("error value") << QByteArray("<c r=\"Q2\" t=\"e\"><f>1/0</f><v>#DIV/0!</v></c>") << "membership_fee"
                                     << QString() << "Cell Q2 holds the error #DIV/0!";
        QTest::newRow("formula without result") << QByteArray("<c r=\"Q2\"><f>SUM(A1:A3)</f></c>") << "membership_fee"
                                                << QString() << "Cell Q2: its formula has no saved result";
        QTest::newRow("fee with grouping") << text("Q2", "1,500") << "membership_fee" << "1500" << QString();
        QTest::newRow("fee saved inexactly") << number("Q2", "1179.9999999999998") << "membership_fee" << "1180"
                                             << QString();
        QTest::newRow("type by its label") << text("O2", "6 Months") << "membership_type" << "6_months" << QString();
        QTest::newRow("time with AM") << text("N2", "6:30 am") << "workout_time" << "6:30 am" << QString();
        // A postal code is taken as the sheet writes it, never refused.
        QTest::newRow("pincode as decimal text") << text("I2", "440001.0") << "pincode" << "440001.0" << QString();
        QTest::newRow("pincode as a number") << number("I2", "440001") << "pincode" << "440001" << QString();
        QTest::newRow("pincode with a space") << text("I2", "440 001") << "pincode" << "440 001" << QString();
        QTest::newRow("escaped text") << text("B2", "Ravi_x000D__x000A_Kumar") << "father_name" << "Ravi\r\nKumar"
                                      << QString();
    }
    void cellValuesBecomeValuesOrProblems()
    {
        QFETCH(QByteArray, cell);
        QFETCH(QString, key);
        QFETCH(QString, sent);
        QFETCH(QString, problem);
        TestEnv env(1.0);
        ScriptedServer server;
        env.setServiceHost(server.baseUrl());
        env.signIn(7, QStringLiteral("gym@x.in"), QStringLiteral("gym"), QStringLiteral("tok"));
        const QString submit = QStringLiteral("/institute/submit_member1");
        server.on("POST", submit, ScriptedServer::json(200, R"({"success":true})"));
        const QString path = env.dir.filePath("typed.xlsx");
        QVERIFY(workbook(path, row(1, text("A1", "Member Name *") + text("H1", "City *"))
                                   + row(2, text("A2", "Asha") + cell + text("H2", "Pune") + text("K2", "9820012345"))));
        ImportPage page;
        await(page.tab()->parseExcelFile(path));
        QCOMPARE(page.tab()->rows().size(), 1);
        const QString found = RecordImport::problemOf(MemberImport::shape(), page.tab()->rows().first());
        if (problem.isEmpty()) {
            QCOMPARE(found, QString());
            QCOMPARE(page.tab()->rows().first().value(key), sent);
        } else {
            QVERIFY2(found.startsWith(problem), qPrintable(found));
        }
        page.tab()->submitExcelMembers();
        if (!problem.isEmpty()) {
            // The run ends with its report of the failed row.
            QVERIFY(waitUntil([&] { return !GlassDialog::openOn(&page.nav).isEmpty(); }));
            for (QPushButton *b : GlassDialog::openOn(&page.nav).first()->findChildren<QPushButton *>())
                if (b->text() == QStringLiteral("OK"))
                    b->click();
        }
        QVERIFY(waitUntil([&] { return !page.screen || !page.tab()->isImportRunning(); }));
        const auto requests = server.requestsTo(submit);
        QCOMPARE(requests.size(), problem.isEmpty() ? 1 : 0); // a problem is never sent
    }

    // The member form refuses the same values before sending, naming the field.
    void formRefusesWhatItsFieldCannotHold_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::newRow("fee") << "membership_fee" << "abc" << "Membership Fee: \"abc\" is not an amount";
        QTest::newRow("reminder days") << "reminder_days" << "-3" << "Reminder Days: \"-3\" cannot be negative";
        QTest::newRow("time") << "workout_time" << "25:99" << "Workout Time: \"25:99\" is not a time of day";
    }
    void formRefusesWhatItsFieldCannotHold()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, message);
        AppHarness app({1280, 800});
        TestEnv &env = app.env;
        Timing::setScale(1.0); // animations at their own length
        ScriptedServer &server = app.server();
        env.signIn(7, QStringLiteral("gym@x.in"), QStringLiteral("gym"), QStringLiteral("tok"));
        MembersWindow w(app);
        NewMemberScreen *form = filledNewMemberForm(w);
        form->setValue(key, value);
        await(form->submitMemberForm());
        QCOMPARE(server.requests().size(), 0);
        const QString said = SnackBar::shown(&w.window).join(QLatin1Char('|'));
        QVERIFY2(said.contains(message), qPrintable(said));
        QCOMPARE(AppHarness::unseenSnackOn(&w.window, SnackBar::shown(&w.window).filter(message).value(0)), QString());
    }
};

TESSA_TEST_MAIN(TestImportThroughSelector)
TESSA_TEST_MAIN(TestPhotosFromOutside)
TESSA_TEST_MAIN(TestValuesKeptAsTyped)
#include "test_import_from_outside.moc"
