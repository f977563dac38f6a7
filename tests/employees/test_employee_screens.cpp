// The employee screens driven offscreen against the in-process stand-in:
// an employee's whole life in a gym and a library (added with a photo and a
// PDF ID proof, found, opened, its proof viewed, one field edited with the
// stored values outside the lists kept, deleted with the directory loading
// again), the salary card's lock and checks, update and delete never
// together (the hotel's staff: test_staff_screens.cpp).
#include "core/app_services.h"
#include "core/clock.h"
#include "documents/spreadsheet.h"
#include "models/employee.h"
#include "app_harness.h"
#include "screens/employees/employee_pages.h"
#include "standin.h"
#include "store/record_shapes.h"
#include "store/record_store.h"
#include "test_env.h"
#include "test_main.h"
#include "ui/files/document_viewer.h"
#include "ui/forms/attachment_field.h"
#include "ui/forms/form_fields.h"
#include "ui/forms/form_page.h"
#include "ui/forms/photo_box.h"
#include "ui/glass/glass_card.h"
#include "ui/glass/glass_dialog.h"
#include "ui/lists/soft_delete.h"
#include "ui/records/record_hub.h"
#include "ui/records/record_import_tab.h"
#include "ui/navigator.h"
#include "ui/screen_catalogue.h"
#include "ui/shell/company_logo.h"
#include "ui/image_viewer.h"
#include "ui/shimmer.h"
#include "ui/snack_bar.h"
#include "ui/theme.h"
#include "scripted_file_selector.h"


#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QTest>
#include <QScrollArea>
#include <QPointer>
#include <QTimeEdit>
#include <QToolButton>
#include <QToolTip>
#include <QDialogButtonBox>

namespace {

QString writePng(const QString &path, QColor colour = QColor(0x43A047))
{
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(colour);
    image.save(path, "PNG");
    return path;
}

QString writePdf(const QString &path)
{
    QPdfWriter writer(path);
    QPainter p(&writer);
    p.drawText(QPoint(100, 100), QStringLiteral("Identity card"));
    p.end();
    return path;
}

QString stored(const tessa::backend::Record &r, const char *key)
{
    const QJsonValue v = r.data.value(QLatin1String(key));
    return v.isDouble() ? QString::number(v.toDouble()) : v.toString();
}

template<typename F>
F *fieldOf(QWidget *page, const QString &key)
{
    for (F *f : page->findChildren<F *>())
        if (f->key() == key)
            return f;
    return nullptr;
}

// An employee stored for the account: every key empty but those given.
qint64 storedEmployee(StandIn &standIn, qint64 owner, const QJsonObject &given)
{
    QJsonObject data;
    for (const QString &key : Employees::keys())
        data.insert(key, QString());
    data.insert("employee_image_path", "");
    data.insert("id_proof_path", "");
    for (auto it = given.begin(); it != given.end(); ++it)
        data.insert(it.key(), it.value());
    return *standIn.backend->records().insert(owner, tessa::backend::RecordShapes::employee().kind, data);
}

} // namespace

class TestEmployeeScreens : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Theme::apply(*qApp); }

    void employeeLifeCycle_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("newScreen");
        QTest::newRow("gym") << BusinessKind::Gym << "gym" << "NewEmployeeScreen";
        QTest::newRow("institute") << BusinessKind::Institute << "institute" << "EmployeeManagementScreen";
        QTest::newRow("library") << BusinessKind::Library << "library" << "LibraryEmployeeScreen";
    }
    void employeeLifeCycle()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, category);
        QFETCH(QString, newScreen);
        AppHarness w({1280, 800}, AppHarness::Backend::StandIn);
        TestEnv &env = w.env;
        StandIn &standIn = w.standIn();
        const QString email = QStringLiteral("owner@%1.test").arg(category);
        const qint64 owner = standIn.addAccount(email, category);
        QVERIFY(standIn.signIn(email));
        auto &records = standIn.backend->records();
        const QString employeeKind = tessa::backend::RecordShapes::employee().kind;

        // Added with a photo and a PDF ID proof; a bad salary setting stops
        // the send with its message, a name of blanks is no name.
        auto *form = w.open<RecordFormPage>(newScreen, kind);
        QVERIFY(form);
        QCOMPARE(form->objectName(), newScreen);
        // Each kind's form under the one title.
        QCOMPARE(form->frame()->header()->titleLabel()->text(), QString("Employee Management"));
        QVERIFY(waitUntil([&] { return !form->isStarting(); }));
        QCOMPARE(form->value("salary_type"), QString("monthly"));
        QCOMPARE(form->value("joining_date"), Clock::now().date().toString(Qt::ISODate));
        form->setValue("employee_name", "   ");
        form->setValue("employee_city", "Pune");
        await(form->submit());
        VERIFY_SNACK_SEEN(w, "Employee Name and City are required fields.");
        form->setValue("employee_name", "Asha Rao");
        form->setValue("gender", "female");
        form->setValue("position", "Trainer");
        form->setValue("work_start_time", "09:00");
        await(form->submit());
        VERIFY_SNACK_SEEN(w, "Please set both work start time and work end time.");
        QVERIFY(records.list(owner, employeeKind).isEmpty());
        form->setValue("work_end_time", "18:00");
        form->setValue("working_days_per_month", "26");
        form->setValue("salary_amount", "26,000");
        auto *offDays = fieldOf<SeveralField>(form, "weekly_off_days");
        QVERIFY(offDays);
        offDays->chips().at(6)->click(); // Sunday first, then Monday: sent in the week's order
        offDays->chips().at(0)->click();
        QCOMPARE(form->value("preview_daily"), QString("₹1000.00"));
        QCOMPARE(form->value("preview_hourly"), QString("₹111.11"));
        // The amount's label follows the salary type.
        auto *amount = fieldOf<FormField>(form, "salary_amount");
        form->setValue("salary_type", "daily");
        QCOMPARE(amount->labelText(), QString("Salary Amount (₹ per day)"));
        form->setValue("salary_type", "monthly");
        QCOMPARE(amount->labelText(), QString("Salary Amount (₹ per month)"));
        form->choosePhoto(writePng(env.dir.filePath("asha.png")));
        auto *proof = fieldOf<AttachmentField>(form, "id_proof_path");
        QVERIFY(proof);
        QVERIFY(await(proof->take(writePdf(env.dir.filePath("aadhaar.pdf")))));
        QVERIFY(proof->showsPdf());
        await(form->submit());
        VERIFY_SNACK_SEEN(w, "Employee added successfully!");
        QList<tessa::backend::Record> all = records.list(owner, employeeKind);
        QCOMPARE(all.size(), 1);
        const qint64 id = all.first().id;
        QCOMPARE(stored(all.first(), "employee_name"), QString("Asha Rao"));
        QCOMPARE(stored(all.first(), "gender"), QString("female"));
        QCOMPARE(stored(all.first(), "weekly_off_days"), QString("Monday,Sunday"));
        QCOMPARE(stored(all.first(), "salary_amount"), QString("26000"));
        QCOMPARE(stored(all.first(), "salary_type"), QString("monthly"));
        QVERIFY(stored(all.first(), "id_proof_path").endsWith(".pdf"));
        QVERIFY(!stored(all.first(), "employee_image_path").isEmpty());
        // The form stays, cleared.
        QCOMPARE(w.top(), form);
        QCOMPARE(form->value("employee_name"), QString());
        QCOMPARE(form->value("weekly_off_days"), QString());
        QVERIFY(proof->value().isEmpty());

        // A second employee, to delete later.
        QJsonObject other = all.first().data;
        other.insert("employee_name", "Ravi Kumar");
        other.insert("employee_image_path", "");
        other.insert("id_proof_path", "");
        const qint64 otherId = *records.insert(owner, employeeKind, other);

        // Found by a search on the back end; opened.
        auto *dir = w.open<RecordDirectoryPage>("EmployeeDetailsScreen", kind);
        QVERIFY(dir);
        QVERIFY(waitUntil([&] { return !dir->isLoading(); }));
        QCOMPARE(dir->model()->rowCount(), 2);
        dir->searchField()->setText("asha");
        dir->handleSearch();
        QVERIFY(waitUntil([&] { return !dir->isLoading() && dir->model()->rowCount() == 1; }));
        dir->openRecord(dir->model()->records().first());
        auto *view = w.top<RecordFormPage>("EmployeeViewScreen");
        QVERIFY(view);
        QVERIFY(!view->submitButton()->isEnabled());
        QVERIFY(waitUntil([&] { return view->isLoaded(); }));
        QCOMPARE(view->value("employee_name"), QString("Asha Rao"));
        QCOMPARE(view->value("weekly_off_days"), QString("Monday,Sunday"));
        QVERIFY(view->deleteButton() && view->deleteButton()->isEnabled());

        // The salary card is locked until "Edit".
        auto *days = fieldOf<FormField>(view, "working_days_per_month");
        QVERIFY(view->form()->isLocked(0));
        QVERIFY(!days->isEnabled() || days->findChild<QLineEdit *>()->isReadOnly());
        QCOMPARE(view->form()->lockButton(0)->text(), QString("Edit"));
        view->form()->lockButton(0)->click();
        QVERIFY(!view->form()->isLocked(0));
        QCOMPARE(view->form()->lockButton(0)->text(), QString("Lock"));

        // The ID proof opens in the document viewer, fetched with the token.
        auto *storedProof = fieldOf<AttachmentField>(view, "id_proof_path");
        QVERIFY(storedProof && storedProof->viewButton() && storedProof->viewButton()->isVisibleTo(view));
        DocumentViewer *viewer = storedProof->viewStored();
        QVERIFY(viewer);
        QVERIFY(waitUntil([&] { return viewer->shown() != DocumentViewer::Shown::Loading; }));
        QCOMPARE(viewer->shown(), DocumentViewer::Shown::Pdf);
        // 16 from the window's sides, 80 % of its height.
        auto *card = viewer->findChild<QWidget *>("documentViewerCard");
        QVERIFY(card);
        QCOMPARE(card->width(), w.window()->width() - 32);
        QVERIFY(qAbs(card->height() - 0.8 * w.window()->height()) <= 1);
        viewer->close();

        // One field edited: the rest survive, values outside the lists too.
        QJsonObject data = records.get(owner, id)->data;
        data.insert("gender", "Transgender");
        data.insert("work_type", "seasonal");
        data.insert("salary_type", "weekly");
        data.insert("weekly_off_days", "Monday, Funday");
        data.insert("work_start_time", "09:00:00");
        QVERIFY(records.update(owner, id, data));
        await(view->load());
        QVERIFY(view->form()->isLocked(0)); // every load locks the card again
        view->setValue("position", "Head Trainer");
        await(view->submit());
        VERIFY_SNACK_SEEN(w, "Employee updated successfully!");
        const auto after = records.get(owner, id);
        QCOMPARE(stored(*after, "position"), QString("Head Trainer"));
        for (const auto &[key, value] : QList<QPair<const char *, const char *>>{
                 {"employee_name", "Asha Rao"}, {"gender", "Transgender"}, {"work_type", "seasonal"},
                 {"salary_type", "weekly"}, {"weekly_off_days", "Monday, Funday"}, {"salary_amount", "26000"},
                 {"employee_city", "Pune"}})
            QCOMPARE(stored(*after, key), QString::fromUtf8(value));
        QCOMPARE(stored(*after, "id_proof_path"), stored(all.first(), "id_proof_path"));
        QVERIFY(waitUntil([&] { return view->isLoaded() && view->submitButton()->isEnabled(); }));

        // A stored setting that fails its check blocks the update until fixed.
        view->setValue("working_days_per_month", "40");
        await(view->submit());
        VERIFY_SNACK_SEEN(w, "Working days must be a whole number between 0 and 31.");
        QCOMPARE(stored(*records.get(owner, id), "working_days_per_month"), QString("26"));
        view->goBack();
        QVERIFY(waitUntil([&] { return w.top() == dir; }));

        // The other deleted from its view: the directory loads again without it.
        dir->clearSearch();
        QVERIFY(waitUntil([&] { return !dir->isLoading() && dir->model()->rowCount() == 2; }));
        const auto ravi = std::find_if(dir->model()->records().begin(), dir->model()->records().end(),
                                       [](const QJsonObject &r) { return r.value("employee_name") == "Ravi Kumar"; });
        QVERIFY(ravi != dir->model()->records().end());
        dir->openRecord(*ravi);
        auto *raviView = w.top<RecordFormPage>("EmployeeViewScreen");
        QVERIFY(waitUntil([&] { return raviView->isLoaded(); }));
        QVERIFY(await(raviView->deleteRecord()));
        QVERIFY(!records.get(owner, otherId));
        QVERIFY(records.get(owner, otherId, tessa::backend::RecordStore::Which::Deleted));
        // The view closes once its note is read.
        QVERIFY(waitUntil([&] { return w.find<QPushButton>("successOk"); }));
        QVERIFY(w.click("successOk"));
        QVERIFY(waitUntil([&] { return w.top() == dir && !dir->isLoading() && dir->model()->rowCount() == 1; }));
    }

    // The new-employee form: its still placeholder first (the back arrow
    // doing nothing), then the form in one column with the photo under its
    // label, the ID proof's name box beside "Browse" with no cross, the
    // pickers' words where the user looks, the form under a cover while it
    // is sent, and the required fields said in the form's one sentence.
    void newEmployeeFormStartsStillThenTakesItsFiles()
    {
        AppHarness w({1280, 800}, AppHarness::Backend::StandIn);
        TestEnv &env = w.env;
        StandIn &standIn = w.standIn();
        const qint64 owner = standIn.addAccount("owner@gym.test", "gym");
        QVERIFY(standIn.signIn("owner@gym.test"));
        auto *below = w.push(new QWidget);
        auto *form = w.open<RecordFormPage>("NewEmployeeScreen", BusinessKind::Gym);
        QVERIFY(form->isStarting());
        QCOMPARE(form->frame()->header()->titleLabel()->text(), QString("Employee Management"));
        QVERIFY(w.click(form->frame()->header()->backButton()));
        QCOMPARE(w.top(), form);
        w.advance(500);
        QVERIFY(form->isStarting());
        w.advance(200);
        QVERIFY(!form->isStarting());
        QVERIFY(form->form()->isVisibleTo(form));
        // The heading is a card of its own over the fields.
        auto *banner = form->findChild<BannerCard *>("bannerCard");
        QVERIFY(banner && banner->isVisibleTo(form));
        QCOMPARE(banner->titleLabel()->text(), QString("Register New Employee"));

        // The photo under its label, its box saying "Add Photo" whole.
        QVERIFY(form->photoBox() && form->photoBox()->showsCaption());
        QCOMPARE(form->photoBox()->toolTip(), QString("Employee Photo"));
        {
            // A solid dark-blue edge round the empty box.
            const QImage box = form->photoBox()->grab().toImage();
            int blue = 0;
            for (int x = 20; x < box.width() - 20; ++x) {
                const QColor c = box.pixelColor(x, 1);
                blue += qAbs(c.red() - 0x0D) + qAbs(c.green() - 0x47) + qAbs(c.blue() - 0xA1) < 90 ? 1 : 0;
            }
            QVERIFY2(blue >= box.width() - 44, qPrintable(QString::number(blue)));
            // "Add Employee" filled in the same dark blue, as tall as "Clear Form".
            auto *add = form->findChild<QPushButton *>("addEmployee");
            auto *clear = form->findChild<QPushButton *>("clearForm");
            QVERIFY(add && clear);
            QCOMPARE(add->height(), clear->height());
            const QColor fill = add->grab().toImage().pixelColor(12, add->height() / 2);
            QVERIFY2(qAbs(fill.red() - 0x0D) + qAbs(fill.green() - 0x47) + qAbs(fill.blue() - 0xA1) < 40, qPrintable(fill.name()));
        }
        // A bitmap (no picture the back end takes), whatever it is named.
        const QString bitmap = env.dir.filePath("asha.bmp");
        QVERIFY(QImage(32, 32, QImage::Format_RGB32).save(bitmap, "BMP"));
        form->choosePhoto(bitmap);
        QCOMPARE(w.unseenSnack("Please select only JPG, JPEG, PNG, or GIF images."), QString());
        QVERIFY(form->photoBox()->picked().isEmpty());
        form->choosePhoto(writePng(env.dir.filePath("asha.png")));
        QCOMPARE(w.unseenSnack("Image selected successfully"), QString());

        auto *proof = fieldOf<AttachmentField>(form, "id_proof_path");
        QVERIFY(proof);
        QCOMPARE(proof->nameText(), QString("No file selected"));
        QCOMPARE(proof->chooseButton()->text(), QString("Browse"));
        QVERIFY(!proof->removeButton()->isVisibleTo(form));
        const QString notes = env.dir.filePath("notes.txt");
        {
            QFile text(notes);
            QVERIFY(text.open(QIODevice::WriteOnly));
            text.write("not a proof");
        }
        QVERIFY(!await(proof->take(notes)));
        QCOMPARE(w.unseenSnack("Please select only JPG, JPEG, PNG, or PDF files."), QString());
        QVERIFY(await(proof->take(writePdf(env.dir.filePath("aadhaar.pdf")))));
        QCOMPARE(w.unseenSnack("ID Proof selected successfully"), QString());
        QCOMPARE(proof->nameText(), QString("aadhaar.pdf"));
        QVERIFY(!proof->removeButton()->isVisibleTo(form)); // only a new choice or Clear Form take it away

        // One sentence for both required fields; blanks are no name.
        form->setValue("employee_name", "  ");
        await(form->submit());
        QCOMPARE(w.unseenSnack("Employee Name and City are required fields."), QString());
        form->setValue("employee_name", "Asha Rao");
        form->setValue("employee_city", "Pune");
        auto sending = form->submit();
        auto *cover = form->findChild<QWidget *>("busyCover");
        QVERIFY(cover && cover->isVisible());
        // The page dimmed under a ring, no card of words; the button's words a white ring.
        QVERIFY(cover->findChild<QWidget *>("busyRing") && cover->findChild<QWidget *>("busyRing")->isVisible());
        QVERIFY(!cover->findChild<QLabel *>());
        QVERIFY(!form->submitButton()->isEnabled());
        QCOMPARE(form->submitButton()->text(), QString());
        QVERIFY(form->submitButton()->findChild<QWidget *>("submitRing")->isVisible());
        await(std::move(sending));
        QCOMPARE(w.unseenSnack("Employee added successfully!"), QString());
        QVERIFY(waitUntil([&] { return !form->findChild<QWidget *>("busyCover"); }));
        QCOMPARE(form->submitButton()->text(), QString("Add Employee"));
        QVERIFY(!form->submitButton()->findChild<QWidget *>("submitRing")->isVisible());
        const auto stored = standIn.backend->records().list(owner, tessa::backend::RecordShapes::employee().kind);
        QCOMPARE(stored.size(), 1);
        QVERIFY(stored.first().data.value("id_proof_path").toString().endsWith(".pdf"));
        // Emptied for the next one.
        QCOMPARE(proof->nameText(), QString("No file selected"));
        QVERIFY(form->photoBox()->picked().isEmpty());
        QCOMPARE(w.top(), form);
        QVERIFY(below);

        // The salary preview is a box of its own, titled.
        auto *preview = form->findChild<QLabel *>("summaryTitle");
        QVERIFY(preview && preview->isVisibleTo(form));
        QCOMPARE(preview->text(), QString("Salary preview (full attendance)"));
        auto *monthly = fieldOf<LineField>(form, "preview_monthly");
        QVERIFY(monthly);
        QCOMPARE(monthly->caption(), QString("Monthly pay"));
        QCOMPARE(monthly->shownText(), QString("—"));
    }

    // Every text whole at every width: neither the new form nor the view
    // is ever wider than its page (no sideways scrolling), from a phone's
    // width to a wide window.
    void pagesFitEveryWidth()
    {
        AppHarness w({1280, 800}, AppHarness::Backend::StandIn);
        const qint64 owner = w.standIn().addAccount("owner@gym.test", "gym");
        QVERIFY(w.standIn().signIn("owner@gym.test"));
        const qint64 id = storedEmployee(w.standIn(), owner, {{"employee_name", "Asha Rao"}, {"employee_city", "Pune"}});
        auto *form = w.open<RecordFormPage>("NewEmployeeScreen", BusinessKind::Gym);
        QVERIFY(waitUntil([&] { return !form->isStarting(); }));
        auto *view = w.open<RecordFormPage>("EmployeeViewScreen", BusinessKind::Gym, {{"id", id}});
        QVERIFY(waitUntil([&] { return view->isLoaded(); }));
        // The view on top first, then the form under it.
        for (RecordFormPage *page : {view, form}) {
            if (page == form)
                QVERIFY(w.nav().pop() && waitUntil([&] { return w.top() == form; }));
            for (const int width : {360, 500, 899, 1000, 1280}) {
                w.resize({width, 800});
                w.settle();
                auto *area = page->findChild<QScrollArea *>();
                QVERIFY(area);
                QVERIFY2(area->widget()->minimumSizeHint().width() <= area->viewport()->width(),
                         qPrintable(QStringLiteral("%1 at %2: %3 > %4")
                                        .arg(page->objectName())
                                        .arg(width)
                                        .arg(area->widget()->minimumSizeHint().width())
                                        .arg(area->viewport()->width())));
            }
        }
    }

    // Opened with no one signed in, the form ends the session once its
    // placeholder has stood: the login screen is the only page.
    void newEmployeeFormWithoutSessionEndsAtLogin()
    {
        AppHarness w({1280, 800}, AppHarness::Backend::StandIn);
        w.push(new QWidget);
        QPointer<RecordFormPage> form = w.open<RecordFormPage>("LibraryEmployeeScreen", BusinessKind::Library);
        QVERIFY(form && form->isStarting());
        QVERIFY(waitUntil([&] { return w.depth() == 1 && !form; }));
        QWidget *top = w.top();
        QVERIFY(top && (QByteArray(top->metaObject()->className()) == "LoginScreen" || top->objectName() == "LoginScreen"));
    }

    // The employee's view stands as its page is wide: from 900 the photo's
    // card and the documents at the left, the other cards beside them, two
    // fields a line; narrower, one column, the photo's card first. The
    // card's name and position follow the fields.
    void viewStandsByItsWidth()
    {
        AppHarness w({1280, 800}, AppHarness::Backend::StandIn);
        StandIn &standIn = w.standIn();
        const qint64 owner = standIn.addAccount("owner@institute.test", "institute");
        QVERIFY(standIn.signIn("owner@institute.test"));
        const qint64 id = storedEmployee(standIn, owner, {{"employee_name", "Asha Rao"}, {"employee_city", "Pune"}, {"position", "Head Trainer"}});
        auto *view = w.open<RecordFormPage>("EmployeeViewScreen", BusinessKind::Institute, {{"id", id}});
        QVERIFY(waitUntil([&] { return view->isLoaded(); }));
        RecordFormView *form = view->form();
        const auto personal = [&] { return form->grids().first(); };
        QVERIFY(waitUntil([&] { return form->isSideBySide(); }));
        QVERIFY(form->sideColumn()->isAncestorOf(form->photoCard()));
        QVERIFY(form->sideColumn()->isAncestorOf(fieldOf<AttachmentField>(view, "id_proof_path")));
        QVERIFY(!form->sideColumn()->isAncestorOf(view->submitButton()));
        QCOMPARE(personal()->columns(), 2);
        QCOMPARE(form->photoName()->text(), QString("Asha Rao"));
        QCOMPARE(form->photoLine()->text(), QString("Head Trainer"));
        for (const auto &[width, side, columns] : QList<std::tuple<int, bool, int>>{{900, true, 2}, {899, false, 2}, {500, false, 1}}) {
            w.resize({width, 800});
            QVERIFY2(waitUntil([&] { return form->isSideBySide() == side && personal()->columns() == columns; }),
                     qPrintable(QString::number(width)));
        }
        // Narrow: the photo's card first, the buttons last.
        QVERIFY(form->photoCard()->isVisibleTo(view));
        QVERIFY(form->photoCard()->mapTo(form, QPoint()).y() < form->cards().first()->mapTo(form, QPoint()).y());
        QVERIFY(view->submitButton()->mapTo(form, QPoint()).y() > form->cards().last()->mapTo(form, QPoint()).y());
        // An empty name shows "Employee"; a position of blanks shows nothing.
        view->setValue("employee_name", "");
        view->setValue("position", "   ");
        QCOMPARE(form->photoName()->text(), QString("Employee"));
        QVERIFY(!form->photoLine()->isVisibleTo(view));
        // The marks of the fields the update does not require.
        for (const char *key : {"employee_phone", "position", "work_type", "joining_date"})
            QVERIFY2(fieldOf<FormField>(view, key)->labelText().endsWith(" *"), key);
        QVERIFY(!fieldOf<FormField>(view, "employee_phone")->isRequired());
        // The work type is free text in the view.
        QVERIFY(qobject_cast<TextField *>(fieldOf<FormField>(view, "work_type")));
    }

    // Only the shift's start changed: the picker opens at the stored time,
    // OK without a change keeps it, a time picked goes out, and the stored
    // ID proof offers no cross (it cannot be removed from here) while a
    // new one picked replaces it with the update.
    void shiftTimeAndProofKeptAsStored()
    {
        AppHarness w({1280, 800}, AppHarness::Backend::StandIn);
        TestEnv &env = w.env;
        StandIn &standIn = w.standIn();
        const qint64 owner = standIn.addAccount("owner@library.test", "library");
        QVERIFY(standIn.signIn("owner@library.test"));
        auto &records = standIn.backend->records();
        // An employee added with a proof, through the form.
        auto *form = w.open<RecordFormPage>("LibraryEmployeeScreen", BusinessKind::Library);
        QVERIFY(waitUntil([&] { return !form->isStarting(); }));
        form->setValue("employee_name", "Ravi Kumar");
        form->setValue("employee_city", "Jaipur");
        form->setValue("work_start_time", "09:00");
        form->setValue("work_end_time", "17:00");
        QVERIFY(await(fieldOf<AttachmentField>(form, "id_proof_path")->take(writePdf(env.dir.filePath("first.pdf")))));
        await(form->submit());
        const auto all = records.list(owner, tessa::backend::RecordShapes::employee().kind);
        QCOMPARE(all.size(), 1);
        const qint64 id = all.first().id;
        const QString firstProof = stored(all.first(), "id_proof_path");

        Clock::setFixed(QDateTime(Clock::now().date(), QTime(14, 37)).toMSecsSinceEpoch());
        auto *view = w.open<RecordFormPage>("EmployeeViewScreen", BusinessKind::Library, {{"id", id}});
        QVERIFY(waitUntil([&] { return view->isLoaded(); }));
        view->form()->lockButton(0)->click();
        auto *start = static_cast<PickerField *>(fieldOf<FormField>(view, "work_start_time"));
        start->openPicker();
        auto *edit = start->findChild<QTimeEdit *>("timePicker");
        QVERIFY(edit);
        QCOMPARE(edit->time(), QTime(9, 0));
        start->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(start->value(), QString("09:00"));
        await(view->submit());
        QCOMPARE(stored(*records.get(owner, id), "work_start_time"), QString("09:00"));
        QVERIFY(waitUntil([&] { return view->isLoaded() && view->submitButton()->isEnabled(); }));

        // A time picked is what goes out.
        view->form()->lockButton(0)->click();
        start->openPicker();
        edit = start->findChild<QTimeEdit *>("timePicker");
        edit->setTime(QTime(10, 30));
        start->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        await(view->submit());
        QCOMPARE(stored(*records.get(owner, id), "work_start_time"), QString("10:30"));
        QCOMPARE(stored(*records.get(owner, id), "work_end_time"), QString("17:00"));
        QVERIFY(waitUntil([&] { return view->isLoaded() && view->submitButton()->isEnabled(); }));

        // The stored proof: "Upload ID Proof", the eye, no cross.
        auto *proof = fieldOf<AttachmentField>(view, "id_proof_path");
        QCOMPARE(proof->chooseButton()->text(), QString("Upload ID Proof"));
        QVERIFY(proof->viewButton()->isVisibleTo(view));
        QVERIFY(!proof->removeButton()->isVisibleTo(view));
        QVERIFY(await(proof->take(writePdf(env.dir.filePath("second.pdf")))));
        QCOMPARE(proof->chooseButton()->text(), QString("ID Proof Selected"));
        QVERIFY(!proof->viewButton()->isVisibleTo(view));
        await(view->submit());
        QCOMPARE(w.unseenSnack("Employee updated successfully!"), QString());
        const QString secondProof = stored(*records.get(owner, id), "id_proof_path");
        QVERIFY(!secondProof.isEmpty() && secondProof != firstProof);
        QVERIFY(waitUntil([&] { return view->isLoaded() && proof->viewButton()->isVisibleTo(view); }));
        QCOMPARE(proof->chooseButton()->text(), QString("Upload ID Proof"));
    }

    // Salary numbers stored with decimals and times with seconds (another
    // client's, or a database's own form) show as the fields take them, and
    // an update goes through with them, the times as HH:mm.
    void storedDecimalsAndSecondsUpdateAsShown()
    {
        AppHarness w({1280, 800}, AppHarness::Backend::StandIn);
        StandIn &standIn = w.standIn();
        const qint64 owner = standIn.addAccount("owner@institute.test", "institute");
        QVERIFY(standIn.signIn("owner@institute.test"));
        const qint64 id = storedEmployee(standIn, owner,
                                         {{"employee_name", "Asha Rao"}, {"employee_city", "Pune"}, {"joining_date", "2026-01-05"},
                                          {"working_days_per_month", "26.00"}, {"days_off_per_month", "4.00"},
                                          {"late_grace_minutes", "10.00"}, {"paid_leaves_per_month", "1.00"},
                                          {"salary_amount", "25000.00"}, {"overtime_rate_per_hour", "150.50"},
                                          {"work_start_time", "9:5"}, {"work_end_time", "18:00:00"}});
        auto *view = w.open<RecordFormPage>("EmployeeViewScreen", BusinessKind::Institute, {{"id", id}});
        QVERIFY(waitUntil([&] { return view->isLoaded(); }));
        for (const auto &[key, shown] : QList<QPair<const char *, const char *>>{
                 {"working_days_per_month", "26"}, {"days_off_per_month", "4"}, {"late_grace_minutes", "10"},
                 {"paid_leaves_per_month", "1"}, {"salary_amount", "25000"}, {"overtime_rate_per_hour", "150.5"},
                 {"work_start_time", "09:5"}, {"work_end_time", "18:00"}})
            QCOMPARE(view->value(key), QString::fromLatin1(shown));
        view->setValue("position", "Coach");
        await(view->submit());
        VERIFY_SNACK_SEEN(w, "Employee updated successfully!");
        const auto after = standIn.backend->records().get(owner, id);
        for (const auto &[key, sent] : QList<QPair<const char *, const char *>>{
                 {"working_days_per_month", "26"}, {"late_grace_minutes", "10"}, {"paid_leaves_per_month", "1"},
                 {"salary_amount", "25000"}, {"work_start_time", "09:05"}, {"work_end_time", "18:00"}})
            QCOMPARE(stored(*after, key), QString::fromLatin1(sent));
    }

    // A date or a time opens its picker from a tap anywhere on its field:
    // the new form's mark in front, the view's at the end; a locked shift
    // time opens nothing until "Edit".
    void datesAndTimesOpenFromAnywhereOnTheField()
    {
        AppHarness w({1280, 800}, AppHarness::Backend::StandIn);
        StandIn &standIn = w.standIn();
        const qint64 owner = standIn.addAccount("owner@gym.test", "gym");
        QVERIFY(standIn.signIn("owner@gym.test"));
        const auto pickerOf = [](PickerField *field) {
            QDialog *open = nullptr;
            for (QDialog *d : field->findChildren<QDialog *>())
                if (d->isVisible())
                    open = d;
            return open;
        };
        const auto tapInside = [&](PickerField *field) {
            QLineEdit *line = field->lineEdit();
            QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(line->width() / 2, line->height() / 2));
            w.settle();
        };
        auto *form = w.open<RecordFormPage>("NewEmployeeScreen", BusinessKind::Gym);
        QVERIFY(waitUntil([&] { return !form->isStarting(); }));
        for (const char *key : {"date_of_birth", "joining_date", "work_start_time", "work_end_time"}) {
            auto *field = fieldOf<PickerField>(form, key);
            QVERIFY2(field && field->look() == PickerField::Look::MarkFirst, key);
            QVERIFY(!pickerOf(field));
            tapInside(field);
            QDialog *dialog = pickerOf(field);
            QVERIFY2(dialog, key);
            dialog->reject();
        }
        const qint64 id = storedEmployee(standIn, owner, {{"employee_name", "Asha Rao"}, {"employee_city", "Pune"}});
        auto *view = w.open<RecordFormPage>("EmployeeViewScreen", BusinessKind::Gym, {{"id", id}});
        QVERIFY(waitUntil([&] { return view->isLoaded(); }));
        auto *birth = fieldOf<PickerField>(view, "date_of_birth");
        QCOMPARE(birth->look(), PickerField::Look::MarkLast);
        tapInside(birth);
        QVERIFY(pickerOf(birth));
        pickerOf(birth)->reject();
        auto *start = fieldOf<PickerField>(view, "work_start_time");
        // The form's shift times carry their hints; the view's none.
        QCOMPARE(fieldOf<PickerField>(form, "work_start_time")->lineEdit()->placeholderText(), QString("Start"));
        QCOMPARE(start->lineEdit()->placeholderText(), QString());
        QCOMPARE(fieldOf<PickerField>(view, "work_end_time")->lineEdit()->placeholderText(), QString());
        tapInside(start);
        QVERIFY(!pickerOf(start)); // locked
        view->form()->lockButton(0)->click();
        tapInside(start);
        QVERIFY(pickerOf(start));
        pickerOf(start)->reject();
    }

    // A chosen file that is refused or cannot be read is a failed choice,
    // said in each form's words where the user looks; nothing is taken.
    void failedChoicesInEachFormsWords()
    {
        AppHarness w({1280, 800}, AppHarness::Backend::StandIn);
        TestEnv &env = w.env;
        StandIn &standIn = w.standIn();
        const qint64 owner = standIn.addAccount("owner@library.test", "library");
        QVERIFY(standIn.signIn("owner@library.test"));
        const auto writeText = [&](const QString &name) {
            QFile f(env.dir.filePath(name));
            f.open(QIODevice::WriteOnly);
            f.write("not what its name says");
            return f.fileName();
        };
        auto *form = w.open<RecordFormPage>("LibraryEmployeeScreen", BusinessKind::Library);
        QVERIFY(waitUntil([&] { return !form->isStarting(); }));
        form->choosePhoto(writeText("photo.png"));
        QCOMPARE(w.unseenSnack("Error selecting image: the file is not a picture that can be read"), QString());
        QVERIFY(form->photoBox()->picked().isEmpty());
        auto *proof = fieldOf<AttachmentField>(form, "id_proof_path");
        QVERIFY(!await(proof->take(writeText("proof.pdf"))));
        QCOMPARE(w.unseenSnack("Error selecting ID proof: the file could not be read"), QString());
        QVERIFY(!await(proof->take(writeText("proof.doc"))));
        QCOMPARE(w.unseenSnack("Please select only JPG, JPEG, PNG, or PDF files."), QString());
        QCOMPARE(proof->nameText(), QString("No file selected"));

        // The view's words have no reason in them.
        const qint64 id = storedEmployee(standIn, owner, {{"employee_name", "Asha Rao"}, {"employee_city", "Pune"}});
        auto *view = w.open<RecordFormPage>("EmployeeViewScreen", BusinessKind::Library, {{"id", id}});
        QVERIFY(waitUntil([&] { return view->isLoaded(); }));
        view->choosePhoto(writeText("face.jpg"));
        QCOMPARE(w.unseenSnack("Error selecting image"), QString());
        view->choosePhoto(writeText("face.bmp"));
        QCOMPARE(w.unseenSnack("Error selecting image"), QString());
        QVERIFY(view->photoBox()->picked().isEmpty());
        auto *storedProof = fieldOf<AttachmentField>(view, "id_proof_path");
        QVERIFY(!await(storedProof->take(writeText("card.pdf"))));
        QCOMPARE(w.unseenSnack("Error selecting ID proof"), QString());
        QCOMPARE(storedProof->chooseButton()->text(), QString("Upload ID Proof"));
    }

    // An add that gets no answer in its time may still have been stored:
    // the message says so where the user looks, and nothing goes again.
    void timedOutAddMayHaveSaved()
    {
        AppHarness w({1280, 800});
        w.signIn(BusinessKind::Gym, 7);
        ScriptedServer::Reply silent;
        silent.silent = true;
        w.server().on("POST", "/institute/submit_employee1", silent);
        auto *form = w.open<RecordFormPage>("NewEmployeeScreen", BusinessKind::Gym);
        QVERIFY(waitUntil([&] { return !form->isStarting(); }));
        form->setValue("employee_name", "Asha Rao");
        form->setValue("employee_city", "Pune");
        await(form->submit());
        QCOMPARE(w.unseenSnack("Request timed out. Please try again.\nThe employee may have been saved: check the "
                               "employee list before adding again."),
                 QString());
        QCOMPARE(w.server().requestsTo("/institute/submit_employee1").size(), 1);
        // What was typed stays for the user to decide.
        QCOMPARE(form->value("employee_name"), QString("Asha Rao"));
        QVERIFY(form->submitButton()->isEnabled());
    }

    // A failed add in the form's words: an answer's own reason after
    // "Error adding employee: " whatever its status, and "Error: " before
    // what kept the answer from being read or from coming at all.
    void failedAddInItsWords_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("shown");
        QTest::newRow("refused") << 200 << QByteArray(R"({"success":false,"error":"Duplicate employee"})")
                                 << "Error adding employee: Duplicate employee";
        QTest::newRow("500 with a reason") << 500 << QByteArray(R"({"error":"Duplicate employee"})")
                                           << "Error adding employee: Duplicate employee";
        QTest::newRow("500 without one") << 500 << QByteArray("{}") << "Error adding employee: Unknown error";
        QTest::newRow("no JSON") << 200 << QByteArray("<html>oops</html>")
                                 << "Error: The server's answer could not be read. (HTTP 200)";
        QTest::newRow("500, no JSON") << 500 << QByteArray("Internal Server Error")
                                      << "Error: The server's answer could not be read. (HTTP 500)";
        QTest::newRow("no connection") << 0 << QByteArray() << "Error: Connection refused";
    }
    void failedAddInItsWords()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, shown);
        AppHarness w({1280, 800});
        w.signIn(BusinessKind::Institute, 7);
        w.server().on("POST", "/institute/submit_employee1", ScriptedServer::Reply{status, body});
        auto *form = w.open<RecordFormPage>("EmployeeManagementScreen", BusinessKind::Institute);
        QVERIFY(waitUntil([&] { return !form->isStarting(); }));
        const QUrl host = AppServices::serviceHost();
        if (status == 0)
            AppServices::setServiceHost(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(ScriptedServer::refusingPort())));
        form->setValue("employee_name", "Asha Rao");
        form->setValue("employee_city", "Pune");
        await(form->submit());
        AppServices::setServiceHost(host);
        VERIFY_SNACK_SEEN(w, shown);
        QCOMPARE(form->value("employee_name"), QString("Asha Rao"));
        QVERIFY(form->submitButton()->isEnabled());
    }

    // A different error after an earlier one takes its place at once, in
    // each kind's form: the earlier no longer holds and waits for nothing.
    void newestErrorTakesThePlace_data() { employeeLifeCycle_data(); }
    void newestErrorTakesThePlace()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, newScreen);
        const QString &screen = newScreen;
        AppHarness w({1280, 800});
        w.signIn(kind, 7);
        auto *form = w.open<RecordFormPage>(screen, kind);
        QVERIFY(waitUntil([&] { return !form->isStarting(); }));
        form->setValue("employee_name", "Asha Rao");
        await(form->submit());
        const QString required = QStringLiteral("Employee Name and City are required fields.");
        QCOMPARE(SnackBar::current(form), required);

        const QUrl host = AppServices::serviceHost();
        AppServices::setServiceHost(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(ScriptedServer::refusingPort())));
        form->setValue("employee_city", "Pune");
        await(form->submit());
        AppServices::setServiceHost(host);
        QCOMPARE(SnackBar::current(form), QStringLiteral("Error: Connection refused"));
        QVERIFY(!SnackBar::queued(form).contains(required));
    }

    // While the employee loads, the view's placeholder stands as the view
    // will: the photo's card and four section cards of 36-unit tiles and
    // 46-high field bars, side by side from 900 wide. Loaded, Update and
    // Delete are as tall as each other; a delete is told in a dialog that
    // only its full-width OK closes: a green tick, the way back under a rule.
    void viewPlaceholderButtonsAndDeletionAsDrawn()
    {
        AppHarness w({1280, 800}, AppHarness::Backend::StandIn);
        StandIn &standIn = w.standIn();
        const qint64 owner = standIn.addAccount("owner@gym.test", "gym");
        QVERIFY(standIn.signIn("owner@gym.test"));
        const qint64 id = storedEmployee(standIn, owner, {{"employee_name", "Asha Rao"}, {"employee_city", "Pune"}});
        w.resize({899, 800});
        w.push(new QWidget);
        auto *view = w.open<RecordFormPage>("EmployeeViewScreen", BusinessKind::Gym, {{"id", id}});
        auto *placeholder = view->findChild<ShimmerView *>();
        QVERIFY(placeholder);
        for (const int width : {899, 1280}) {
            w.resize({width, 800});
            QVERIFY(waitUntil([&] { return (placeholder->width() >= 900) == (width >= 900); }));
            const ShimmerShape shape = placeholder->shape();
            QCOMPARE(shape.panels.size(), 5);
            const QRectF photo = shape.panels.at(0).rect, personal = shape.panels.at(1).rect;
            if (width >= 900) {
                QCOMPARE(photo.width(), 320.0);
                QCOMPARE(personal.top(), photo.top());
            } else {
                QVERIFY(personal.top() > photo.bottom());
            }
            int tiles = 0, fieldBars = 0;
            for (const ShimmerShape::Block &b : shape.blocks) {
                tiles += b.rect.size() == QSizeF(36, 36) && b.radius == 10;
                fieldBars += b.rect.height() == 46;
            }
            QCOMPARE(tiles, 4);
            QCOMPARE(fieldBars, 5 + 6 + 3 + 5);
        }
        QVERIFY(waitUntil([&] { return view->isLoaded(); }));
        QCOMPARE(view->submitButton()->height(), view->deleteButton()->height());
        QCOMPARE(view->submitButton()->height(), 50);

        // The confirmation closes by its buttons only.
        DeleteConfirmation *confirm = view->showDeleteConfirmation();
        QVERIFY(confirm && confirm->dialog() && !confirm->dialog()->isDismissible());
        confirm->cancelButton()->click();
        QVERIFY(await(view->deleteRecord()));
        QVERIFY(waitUntil([&] { return w.find<QPushButton>("successOk"); }));
        GlassDialog *told = GlassDialog::of(w.find<QPushButton>("successOk"));
        QVERIFY(told && !told->isDismissible());
        QCOMPARE(told->titleIcon().code(), char32_t(0xe86c));
        QStringList lines;
        for (QLabel *l : told->findChildren<QLabel *>())
            if (!l->text().isEmpty() && l->objectName() != "glassDialogTitle")
                lines.append(l->text());
        QVERIFY2(lines.contains("Customer Support → Deleted Data"), qPrintable(lines.join(" | ")));
        QVERIFY(lines.contains("You can restore this data within 30 days."));
        QVERIFY(told->findChild<QFrame *>("noteRule"));
        // Escape leaves it; OK closes it and the view.
        QTest::keyClick(told, Qt::Key_Escape);
        QVERIFY(GlassDialog::of(w.find<QPushButton>("successOk")));
        QVERIFY(w.find<QPushButton>("successOk")->width() > told->card()->width() / 2);
        QPointer<RecordFormPage> gone(view);
        QVERIFY(w.click("successOk"));
        QVERIFY(waitUntil([&] { return !gone; }));
    }

    // A PDF stored as the employee's photo shows its first page in the
    // circle, fetched with the token; while a stored photo comes, a light
    // band sweeps over the circle.
    void storedPhotoAsPdfAndOnItsWay()
    {
        {
            AppHarness w({1280, 800}, AppHarness::Backend::StandIn);
            TestEnv &env = w.env;
            StandIn &standIn = w.standIn();
            const qint64 owner = standIn.addAccount("owner@gym.test", "gym");
            QVERIFY(standIn.signIn("owner@gym.test"));
            auto *form = w.open<RecordFormPage>("NewEmployeeScreen", BusinessKind::Gym);
            QVERIFY(waitUntil([&] { return !form->isStarting(); }));
            form->setValue("employee_name", "Imran Sheikh");
            form->setValue("employee_city", "Mumbai");
            QVERIFY(await(fieldOf<AttachmentField>(form, "id_proof_path")->take(writePdf(env.dir.filePath("card.pdf")))));
            await(form->submit());
            auto &records = standIn.backend->records();
            const auto all = records.list(owner, tessa::backend::RecordShapes::employee().kind);
            QCOMPARE(all.size(), 1);
            QJsonObject data = all.first().data;
            data.insert("employee_image_path", data.value("id_proof_path"));
            QVERIFY(records.update(owner, all.first().id, data));
            auto *view = w.open<RecordFormPage>("EmployeeViewScreen", BusinessKind::Gym, {{"id", all.first().id}});
            QVERIFY(waitUntil([&] { return view->isLoaded() && !view->photoBox()->pdfPage().isNull(); }));
            QVERIFY(!view->photoBox()->isFetching());
            const QImage page = view->photoBox()->pdfPage();
            QVERIFY(page.height() > page.width()); // an A4 page, upright
            // The page's white (under the dark layer) where the person's tinted disc would be.
            w.settle();
            const QColor shown = view->photoBox()->grab().toImage().pixelColor(view->photoBox()->width() / 2, 12);
            QVERIFY2(qAbs(shown.red() - shown.blue()) < 6 && shown.lightness() > 150, qPrintable(shown.name()));
        }
        AppHarness w({1280, 800});
        w.signIn(BusinessKind::Gym, 7);
        w.server().on("POST", "/institute/get_employee_details1",
                      ScriptedServer::json(200, R"({"success":true,"employee":{"id":5,"employee_name":"Asha",)"
                                                R"("employee_image_path":"uploads/asha.png"}})"));
        ScriptedServer::Reply held;
        held.held = true;
        QByteArray png;
        {
            QImage picture(40, 40, QImage::Format_RGB32);
            picture.fill(QColor(0x43A047));
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            picture.save(&buffer, "PNG");
        }
        held.body = png;
        held.contentType = "image/png";
        w.server().on("GET", "/institute/uploads/asha.png", held);
        auto *view = w.open<RecordFormPage>("EmployeeViewScreen", BusinessKind::Gym, {{"id", 5}});
        QVERIFY(waitUntil([&] { return view->isLoaded(); }));
        QVERIFY(waitUntil([&] { return view->photoBox()->isFetching(); }));
        QVERIFY(w.server().release("/institute/uploads/asha.png"));
        QVERIFY(waitUntil([&] { return !view->photoBox()->isFetching(); }));
    }

    // The directory as drawn: the search on a white band under the header
    // (a search mark in the field, a blue button, no clear), one to four
    // columns of cards 0.95 or 0.8 as wide as high at any height, the name
    // on one line with its whole text in a tooltip, an empty father's name
    // empty and a missing one "—", and a search that finds no one in the
    // list's own words with nothing more to press.
    void directoryAsDrawn()
    {
        AppHarness w({1280, 800}, AppHarness::Backend::StandIn);
        StandIn &standIn = w.standIn();
        const qint64 owner = standIn.addAccount("owner@gym.test", "gym");
        QVERIFY(standIn.signIn("owner@gym.test"));
        const QString longName = QStringLiteral("Venkatanarasimharajuvaripeta Subrahmanya Lakshminarasimha");
        storedEmployee(standIn, owner, {{"employee_name", longName}, {"father_name", ""}});
        QJsonObject noFather{{"employee_name", "Asha Rao"}};
        const qint64 asha = storedEmployee(standIn, owner, noFather);
        {
            auto &records = standIn.backend->records();
            QJsonObject data = records.get(owner, asha)->data;
            data.remove("father_name");
            QVERIFY(records.update(owner, asha, data));
        }
        auto *dir = w.open<RecordDirectoryPage>("EmployeeDetailsScreen", BusinessKind::Gym);
        QVERIFY(waitUntil([&] { return !dir->isLoading(); }));
        auto *band = dir->findChild<QWidget *>("searchBand");
        QVERIFY(band && band->isVisible());
        QVERIFY(!dir->frame()->header()->isAncestorOf(dir->searchField()));
        // The row at most 720 wide, centred, its hint whole; a narrower band it fills.
        auto *row = dir->findChild<QWidget *>("searchRow");
        QVERIFY(row);
        QCOMPARE(row->width(), 720);
        QVERIFY(qAbs(row->geometry().center().x() - band->width() / 2) <= 1);
        QVERIFY(dir->searchField()->fontMetrics().horizontalAdvance(dir->searchField()->placeholderText())
                < dir->searchField()->width() - 40);
        w.resize({699, 800});
        QVERIFY(waitUntil([&] { return band->width() < 700; }));
        QCOMPARE(row->width(), band->width() - 32);
        w.resize({1280, 800});
        QVERIFY(waitUntil([&] { return row->width() == 720; }));
        auto *go = dir->findChild<QToolButton *>("searchButton");
        QVERIFY(go && go->text().isEmpty() && !go->icon().isNull());
        for (QToolButton *b : dir->findChildren<QToolButton *>())
            QVERIFY(b->text() != QString::fromUtf8("✕"));
        for (const auto &[width, columns, ratio] : QList<std::tuple<int, int, double>>{
                 {599, 1, 0.95}, {600, 2, 0.8}, {899, 2, 0.8}, {900, 3, 0.8}, {1300, 4, 0.8}}) {
            w.resize({width, 800});
            QVERIFY2(waitUntil([&] { return dir->grid()->columns() == columns; }), qPrintable(QString::number(width)));
            const QSize card = dir->grid()->cardSize() - QSize(16, 16);
            QVERIFY2(qAbs(double(card.width()) / card.height() - ratio) < 0.01,
                     qPrintable(QStringLiteral("%1: %2x%3").arg(width).arg(card.width()).arg(card.height())));
        }
        RecordListModel *model = dir->model();
        QCOMPARE(model->rowCount(), 2);
        QHash<QString, QString> fathers;
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, 0);
            for (const QVariant &line : index.data(RecordListModel::LinePartsRole).toList())
                if (line.toStringList().value(0) == "Father's Name")
                    fathers.insert(index.data(RecordListModel::TitleRole).toString(), line.toStringList().value(1));
        }
        QCOMPARE(fathers.value(longName, "absent"), QString());
        QCOMPARE(fathers.value("Asha Rao"), QString::fromUtf8("—"));

        // The long name is cut: its whole text in the tooltip.
        w.resize({599, 800});
        QVERIFY(waitUntil([&] { return dir->grid()->columns() == 1; }));
        w.settle();
        int longRow = model->index(0, 0).data(RecordListModel::TitleRole).toString() == longName ? 0 : 1;
        const QRect cell = dir->grid()->visualRect(model->index(longRow, 0));
        QVERIFY(cell.isValid());
        const QPoint at = cell.topLeft() + QPoint(cell.width() / 2, 130);
        QHelpEvent help(QEvent::ToolTip, at, dir->grid()->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(dir->grid()->viewport(), &help);
        QVERIFY2(QToolTip::text().contains(longName), qPrintable(QToolTip::text()));

        dir->searchField()->setText("nobody");
        dir->handleSearch();
        QVERIFY(waitUntil([&] { return !dir->isLoading(); }));
        QCOMPARE(dir->emptyText(), QString("No employee data found"));
        VERIFY_TEXT_SEEN(dir, dir->emptyText());
        auto *clear = dir->findChild<QPushButton *>("clearSearch");
        QVERIFY(!clear || !clear->isVisibleTo(dir));
    }

    // While an update runs the delete is off, and a delete runs no update.
    void updateAndDeleteNeverOverlap()
    {
        AppHarness w({1280, 800}, AppHarness::Backend::StandIn);
        StandIn &standIn = w.standIn();
        const qint64 owner = standIn.addAccount("owner@gym.test", "gym");
        QVERIFY(standIn.signIn("owner@gym.test"));
        const qint64 id = storedEmployee(standIn, owner, {{"employee_name", "Asha"}, {"employee_city", "Pune"}, {"joining_date", "2026-01-05"}});
        auto *view = w.open<RecordFormPage>("EmployeeViewScreen", BusinessKind::Gym, {{"id", id}});
        QVERIFY(waitUntil([&] { return view->isLoaded(); }));
        view->setValue("position", "Coach");
        auto saving = view->submit();
        QVERIFY(view->isSubmitting());
        QVERIFY(view->submitButton()->findChild<QWidget *>("submitRing")->isVisible());
        QVERIFY(view->submitButton()->icon().isNull());
        QVERIFY(!view->deleteButton()->isEnabled());
        QVERIFY(!view->showDeleteConfirmation());
        QVERIFY(!await(view->deleteRecord()));
        await(std::move(saving));
        QVERIFY(waitUntil([&] { return view->isLoaded() && view->deleteButton()->isEnabled(); }));
        auto deleting = view->deleteRecord();
        QVERIFY(view->isDeleting());
        QVERIFY(!view->submitButton()->isEnabled());
        await(view->submit()); // refused: nothing sent
        QVERIFY(await(std::move(deleting)));
        const auto gone = standIn.backend->records().get(owner, id, tessa::backend::RecordStore::Which::Deleted);
        QVERIFY(gone);
        QCOMPARE(stored(*gone, "position"), QString("Coach"));
    }

    // The library's hub in its own words, each where the user looks; two
    // cards abreast from a grid 600 wide; its logo sheet and a file that
    // cannot be checked; offline, the banner and a card that opens nothing.
    void libraryHubInItsOwnWords()
    {
        AppHarness w({1280, 800}, AppHarness::Backend::StandIn);
        w.standIn().addAccount("owner@library.test", "library");
        QVERIFY(w.standIn().signIn("owner@library.test"));
        auto *hub = w.open<RecordHubScreen>("EmployeeInfoScreen", BusinessKind::Library);
        QVERIFY(waitUntil([&] { return !hub->isLoading(); }));
        const auto shown = [&](const QString &text) {
            for (QLabel *label : hub->findChildren<QLabel *>())
                if (label->text() == text)
                    return AppHarness::unseen(label);
            return QStringLiteral("no such text");
        };
        // (The frosted cards paint their own words.)
        for (const char *text : {"Employee Management", "Manage your employee operations efficiently",
                                 "Add new employees or manage existing ones"})
            QVERIFY2(shown(QString::fromUtf8(text)).isEmpty(), qPrintable(QString::fromUtf8(text) + ": " + shown(QString::fromUtf8(text))));
        // The library's teal: the drawer from deep teal to sky blue, "Log Out" its dark red.
        QCOMPARE(hub->profile().gradientTop, QColor(0x02, 0x2F, 0x40));
        QCOMPARE(hub->profile().gradientBottom, QColor(0x38, 0xAE, 0xCC));
        QVERIFY(hub->profile().entryColorsAsGiven);
        {
            // The floating search button in the same deep teal.
            auto *fab = hub->findChild<QWidget *>("floatingSearchButton");
            QVERIFY(fab);
            const QColor fill = fab->grab().toImage().pixelColor(fab->width() / 2, 8);
            QVERIFY2(qAbs(fill.red() - 0x02) + qAbs(fill.green() - 0x2F) + qAbs(fill.blue() - 0x40) < 30, qPrintable(fill.name()));
        }
        for (const MenuEntry &e : hub->profile().menu)
            if (e.action == MenuAction::Logout)
                QCOMPARE(e.color.value_or(QColor()), QColor(0xB9, 0x1C, 0x1C));
        QCOMPARE(hub->columns(), 2);
        w.resize({639, 800});
        QVERIFY(waitUntil([&] { return hub->columns() == 1; }));
        w.resize({640, 800});
        QVERIFY(waitUntil([&] { return hub->columns() == 2; }));

        auto *logo = hub->findChild<CompanyLogo *>();
        QVERIFY(logo);
        logo->showImageOptions();
        QVERIFY(logo->openOverlay());
        bool titled = false;
        for (auto *l : logo->openOverlay()->findChildren<QLabel *>())
            titled = titled || l->text() == "Upload Library Logo";
        QVERIFY(titled);
        logo->openOverlay()->finish();
        await(logo->uploadCompanyImage(w.env.dir.filePath("gone.png")));
        QVERIFY(!logo->isBusy());
        QCOMPARE(w.unseenSnack("Error validating file: The file cannot be found"), QString());

        w.env.connectivity.set({NetworkKind::None});
        QVERIFY(waitUntil([&] { return hub->findChild<QWidget *>("noInternetBanner")->isVisible(); }));
        QVERIFY(shown("No internet connection. Some features may not work.").isEmpty());
        hub->open(hub->setup().cards.first());
        w.settle();
        QCOMPARE(w.top(), hub);
    }
};

TESSA_TEST_MAIN(TestEmployeeScreens)
#include "test_employee_screens.moc"
