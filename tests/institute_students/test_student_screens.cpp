// The student screens driven offscreen: against the in-process stand-in for
// a student's whole life (admitted with a photo, found, opened, edited with
// its stored values kept, soft-deleted, its course closed and found in the
// completed list by date), a spreadsheet import with its cap, and against a
// scripted server for the picker's stale answers and the import stopping
// on a 429.
#include "documents/spreadsheet.h"
#include "drawn_places.h"
#include "ui/forms/photo_box.h"
#include "models/student.h"
#include "app_harness.h"
#include "submit_ring.h"
#include "scripted_server.h"
#include "services/auth_service.h"
#include "screens/dashboards/institute/students/student_pages.h"
#include "screens/dashboards/institute/students/student_screens.h"
#include "standin.h"
#include "store/record_store.h"
#include "test_env.h"
#include "test_time.h"
#include "core/clock.h"
#include "test_main.h"
#include "core/app_services.h"
#include "tour.h"
#include "ui/forms/form_fields.h"
#include "ui/forms/form_page.h"
#include "ui/glass/glass_background.h"
#include "ui/glass/glass_dialog.h"
#include "ui/glass/glass_style.h"
#include "ui/navigator.h"
#include "ui/records/record_cards.h"
#include "ui/records/record_details.h"
#include "ui/records/record_entry_page.h"
#include "ui/records/record_import_model.h"
#include "ui/records/record_import_tab.h"
#include "ui/screen_catalogue.h"
#include "ui/snack_bar.h"
#include "ui/spinner.h"
#include "ui/theme.h"
#include "ui/tokens.h"

#include <QBuffer>
#include <QCalendarWidget>
#include <QGraphicsOpacityEffect>
#include <QToolButton>
#include <QTabWidget>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QPlainTextEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QScopeGuard>
#include <QTableView>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

const auto kInstitute = BusinessKind::Institute;

// The admission page's spreadsheet tab, on top.
RecordImportTab *importTab(AppHarness &app)
{
    auto *page = app.open<RecordEntryPage>("StudentManagementScreen", kInstitute);
    return page ? page->importTab() : nullptr;
}

// The page on its "Excel Import" tab, as the user sees it.
void showTab(RecordImportTab *tab)
{
    for (QWidget *up = tab->parentWidget(); up; up = up->parentWidget())
        if (auto *tabs = qobject_cast<QTabWidget *>(up)) {
            tabs->setCurrentWidget(tab);
            return;
        }
}

// A form's drop-down by its key.
ChoiceField *choiceIn(QWidget *form, const char *key)
{
    for (ChoiceField *c : form->findChildren<ChoiceField *>())
        if (c->key() == QLatin1String(key))
            return c;
    return nullptr;
}

QString writePng(const QString &path)
{
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(QColor(0x8E24AA));
    image.save(path, "PNG");
    return path;
}

// A workbook with the import's column headings over these rows.
QString writeSheet(const QString &path, const QList<QStringList> &rows)
{
    QStringList labels;
    for (const RecordImportColumn &c : StudentPages::importPlan().columns)
        labels.append(c.label);
    return Spreadsheet::writeTemplate(path, "Students", labels, rows);
}

// Four students, "Student 1" to "Student 4", all in Pune.
QList<QStringList> fourInPune()
{
    QList<QStringList> rows;
    for (int i = 1; i <= 4; ++i) {
        QStringList cells(int(StudentPages::importPlan().columns.size()));
        cells[0] = QStringLiteral("Student %1").arg(i);
        cells[6] = QStringLiteral("Pune");
        rows.append(cells);
    }
    return rows;
}

// The student of the first four a request names, noted in `sent`.
void noteStudent(QStringList &sent, const ScriptedServer::Request &r)
{
    for (const char *name : {"Student 1", "Student 2", "Student 3", "Student 4"})
        if (r.body.contains(name))
            sent.append(QString::fromLatin1(name));
}

QString storedText(const tessa::backend::Record &r, const char *key)
{
    return r.data.value(QLatin1String(key)).toString();
}

// A student list page pushed with these students as the answer at `path`,
// once it shows them all (none: it did not).
template<typename Page>
Page *pushedWith(AppHarness &w, const char *path, const QStringList &students)
{
    w.server().on("POST", QString::fromLatin1(path),
                  ScriptedServer::json(200, QStringLiteral(R"({"success":true,"students":[%1]})").arg(students.join(',')).toUtf8()));
    auto *page = new Page;
    w.push(page);
    if (!waitUntil([&] { return !page->isLoading() && page->model()->rowCount() == students.size(); }))
        return nullptr;
    return page;
}

// At this window width the grid has these columns and its first card this
// width to height, 12 from the next; what differs, else "".
QString cardShapeProblem(AppHarness &w, RecordCardGrid *grid, int width, int columns, double ratio)
{
    w.resize({width, 800});
    if (!waitUntil([&] { return grid->columns() == columns; }))
        return QStringLiteral("%1: %2 columns").arg(width).arg(grid->columns());
    w.settle();
    auto *cards = qobject_cast<RecordCardDelegate *>(grid->itemDelegate());
    const auto cardAt = [&](int row) { return cards->cardRect(QRectF(grid->visualRect(grid->model()->index(row, 0)))); };
    const QRectF first = cardAt(0);
    if (qAbs(first.width() / first.height() - ratio) >= 0.01)
        return QStringLiteral("%1: %2 x %3").arg(width).arg(first.width()).arg(first.height());
    // The next card beside it, or under it in one column.
    const QRectF next = cardAt(1);
    const qreal gap = columns > 1 ? next.left() - first.right() : next.top() - first.bottom();
    if (qAbs(gap - 12) >= 0.6)
        return QStringLiteral("%1: gap %2").arg(width).arg(gap);
    return {};
}

} // namespace

class TestStudentScreens : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Theme::apply(*qApp); }

    void studentLifeCycle()
    {
        AppHarness w({1280, 800}, AppHarness::Backend::StandIn);
        TestEnv &env = w.env;
        StandIn &standIn = w.standIn();
        const qint64 owner = standIn.addAccount("owner@institute.test", "institute");
        QVERIFY(standIn.signIn("owner@institute.test"));
        auto &records = standIn.backend->records();

        // Admitted by form with a photo; a name of blanks alone is refused
        // before any call, as the back end would refuse it.
        auto *form = w.open<RecordEntryPage>("StudentManagementScreen", kInstitute);
        QVERIFY(form);
        // Nothing looks chosen that would go out empty.
        const auto choice = [form](const char *key) { return choiceIn(form, key); };
        for (const char *key : {"gender", "batch_days"}) {
            QVERIFY(choice(key));
            QCOMPARE(choice(key)->value(), QString());
            QCOMPARE(choice(key)->comboBox()->currentIndex(), -1);
        }
        QCOMPARE(choice("gender")->comboBox()->placeholderText(), QString("Select Gender"));
        form->setValue("name", "   ");
        form->setValue("city", "Pune");
        form->setValue("fee_amount", "4500");
        await(form->submit());
        VERIFY_SNACK_SEEN(w, "Student Name and City are required fields.");
        QVERIFY(records.list(owner, "student").isEmpty());
        QCOMPARE(form->value("name"), QString("   ")); // kept as typed after a refusal
        form->setValue("name", "Asha Rao");
        form->setValue("gender", "Female");
        form->setValue("course_name", "JEE Foundation");
        form->choosePhoto(writePng(env.dir.filePath("asha.png")));
        tourSnapshot(*w.window(), "institute_student_admission_wide");
        await(form->submit());
        QList<tessa::backend::Record> stored = records.list(owner, "student");
        QCOMPARE(stored.size(), 1);
        const qint64 id = stored[0].id;
        QCOMPARE(storedText(stored[0], "name"), QString("Asha Rao"));
        QCOMPARE(storedText(stored[0], "batch_time"), Clock::now().time().toString(QStringLiteral("HH:mm:00"))); // the moment of sending
        QCOMPARE(storedText(stored[0], "days_before"), QString("30"));
        QVERIFY(!storedText(stored[0], "image_path").isEmpty());
        VERIFY_SNACK_SEEN(w, "Student added successfully!");
        QCOMPARE(w.top(), form); // the form stays, cleared
        QCOMPARE(form->value("name"), QString());

        // Found in the directory, with its photo fetched with the token.
        auto *dir = qobject_cast<RecordDirectoryPage *>(ScreenCatalogue::buildRoute("/showstudent", ScreenContext::current(kInstitute)));
        QVERIFY(dir);
        QCOMPARE(dir->objectName(), QString("ShowStudentScreen"));
        w.nav().resetTo(dir);
        QVERIFY(waitUntil([&] { return !dir->isLoading(); }));
        QCOMPARE(dir->model()->rowCount(), 1);
        // Label and value apart, whatever colons the value holds; a missing one as a dash.
        const QVariantList lines = dir->model()->index(0).data(RecordListModel::LinePartsRole).toList();
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0].toStringList(), (QStringList{"Roll No", "—"}));
        QCOMPARE(lines[2].toStringList(), (QStringList{"Batch Time", storedText(stored[0], "batch_time")}));
        // The course as a pill under the name.
        QCOMPARE(dir->model()->index(0).data(RecordListModel::BadgeRole).toString(), QString("JEE Foundation"));
        QVERIFY(dir->model()->def().badgeUnderTitle);
        const QString photo = dir->model()->index(0).data(RecordListModel::PhotoPathRole).toString();
        QVERIFY(waitUntil([&] { return !RecordPhotos::photoOf(photo).isNull(); }));
        tourSnapshot(*w.window(), "institute_student_directory_wide");

        // Opened.
        dir->openRecord(dir->model()->records().first());
        auto *details = w.top<RecordDetailsPage>("SeeStudentScreen");
        QVERIFY(details);
        QVERIFY(waitUntil([&] { return details->record().has_value(); }));
        QCOMPARE(details->record()->value("name").toString(), QString("Asha Rao"));
        tourSnapshot(*w.window(), "institute_student_details_wide");

        // Edited from the details: stored values outside the lists survive a
        // save that changes one field; an empty fee stays empty.
        QJsonObject data = records.get(owner, id)->data;
        data.insert("gender", "FEMALE");
        data.insert("course_fee_status", "partly paid");
        data.insert("course_fee_duration", "4 months");
        data.insert("fee_amount", "");
        data.insert("pincode", 411001);
        QVERIFY(records.update(owner, id, data));
        details->openEdit();
        auto *edit = w.top<RecordFormPage>("EditStudentFormScreen");
        QVERIFY(edit);
        QVERIFY(!edit->submitButton()->isEnabled());
        QVERIFY(waitUntil([&] { return edit->isLoaded(); }));
        QVERIFY(edit->submitButton()->isEnabled());
        QCOMPARE(edit->value("pincode"), QString("411001"));
        for (ChoiceField *c : edit->findChildren<ChoiceField *>())
            if (c->key() == QLatin1String("batch_days"))
                QCOMPARE(c->comboBox()->currentIndex(), -1); // stored empty: nothing looks chosen
        tourSnapshot(*w.window(), "institute_student_edit_wide");
        edit->setValue("phone", "  9820012345 ");
        await(edit->submit());
        QVERIFY(waitUntil([&] { return storedText(*records.get(owner, id), "phone") == "9820012345"; }));
        const auto after = records.get(owner, id);
        QCOMPARE(storedText(*after, "gender"), QString("FEMALE"));
        QCOMPARE(storedText(*after, "course_fee_status"), QString("partly paid"));
        QCOMPARE(storedText(*after, "course_fee_duration"), QString("4 months"));
        QCOMPARE(storedText(*after, "days_before"), QString("30"));
        QCOMPARE(storedText(*after, "fee_amount"), QString());
        QCOMPARE(storedText(*after, "pincode"), QString("411001"));
        QCOMPARE(storedText(*after, "batch_days"), QString());
        QCOMPARE(storedText(*after, "name"), QString("Asha Rao"));
        // Reloaded in place, ready for another save; back is a plain pop.
        QVERIFY(waitUntil([&] { return edit->isLoaded() && edit->submitButton()->isEnabled(); }));
        edit->goBack();
        QVERIFY(waitUntil([&] { return w.top() == details; }));

        // Its course closed: offered for completion, then in the completed list.
        auto *completion = new CompleteStudentScreen;
        w.push(completion);
        QVERIFY(waitUntil([&] { return !completion->isLoading(); }));
        QCOMPARE(completion->model()->rowCount(), 1);
        completion->showStudentDetails(completion->model()->records().first());
        QVERIFY(completion->modal());
        QCOMPARE(completion->status(), QString("completed"));
        completion->setStatus("left");
        completion->dateField()->setValue("2024-04-30");
        completion->remarksField()->setValue("moved away");
        tourSnapshot(*w.window(), "institute_course_completion_wide");
        await(completion->completeStudent());
        QVERIFY(waitUntil([&] { return !completion->modal() && !completion->isLoading(); }));
        QCOMPARE(completion->model()->rowCount(), 0);
        QCOMPARE(storedText(*records.get(owner, id), "completion_status"), QString("left"));

        auto *done = new CompleteStudentDataScreen;
        w.push(done);
        QVERIFY(waitUntil([&] { return !done->isLoading(); }));
        QCOMPARE(done->countText(), QString("Showing 1 of 1"));
        // The filter panel's words lie on the page above the cards and read there.
        auto *countLine = done->findChild<QLabel *>("countLine");
        QVERIFY(countLine);
        VERIFY_SEEN(countLine);
        QVERIFY2(Tokens::contrast(countLine->palette().color(QPalette::WindowText), Tokens::Forms::page) >= 4.5,
                 qPrintable(countLine->palette().color(QPalette::WindowText).name()));
        QCOMPARE(done->chipLabels(), (QStringList{"All", "Left"}));
        done->setFrom(QDate(2024, 5, 1));
        QCOMPARE(done->countText(), QString("Showing 0 of 1"));
        QCOMPARE(done->emptyText(), QString("No students match your search / filters."));
        VERIFY_TEXT_SEEN(done, done->emptyText());
        done->setFrom(QDate(2024, 4, 30));
        done->setTo(QDate(2024, 4, 30));
        QCOMPARE(done->countText(), QString("Showing 1 of 1"));
        tourSnapshot(*w.window(), "institute_completed_students_wide");
        done->clearFilters();
        done->searchField()->setText("zzz");
        QCOMPARE(done->countText(), QString("Showing 0 of 1"));
        w.nav().pop();
        w.nav().pop();

        // Soft-deleted from its details, kept for restoring.
        QVERIFY(await(details->deleteRecord()));
        QVERIFY(!records.get(owner, id));
        QVERIFY(records.get(owner, id, tessa::backend::RecordStore::Which::Deleted));
    }

    // 60 rows in a workbook: 50 sheet rows read, sent with progress, then listed.
    // The full course is paid in one go: once it is chosen the status is
    // completed and stays so when "not completed" is picked after it, the
    // reminder row says there are no reminder days, and that is what is stored.
    void fullCourseAdmissionIsCompleted()
    {
        AppHarness w({1280, 800}, AppHarness::Backend::StandIn);
        StandIn &standIn = w.standIn();
        const qint64 owner = standIn.addAccount("owner@institute.test", "institute");
        QVERIFY(standIn.signIn("owner@institute.test"));
        auto *form = w.open<RecordEntryPage>("StudentManagementScreen", kInstitute);
        QVERIFY(form);
        const auto choice = [form](const char *key) { return choiceIn(form, key); };
        const auto entry = [](ChoiceField *field, const QString &value) {
            for (int i = 0; i < field->entries().size(); ++i)
                if (field->entries().at(i).value == value)
                    return i;
            return -1;
        };
        ChoiceField *duration = choice("course_fee_duration");
        ChoiceField *status = choice("course_fee_status");
        QVERIFY(duration && status);
        QCOMPARE(form->value("days_before"), QString("30 days"));
        duration->choose(entry(duration, "3 months"));
        QCOMPARE(form->value("days_before"), QString("90 days"));
        duration->choose(entry(duration, "full course fees"));
        QCOMPARE(form->value("days_before"), QString("N/A (Full course)"));
        QCOMPARE(status->value(), QString("completed"));
        status->choose(entry(status, "not completed"));
        QCOMPARE(status->value(), QString("completed"));
        QCOMPARE(status->shownText(), QString("completed"));
        form->setValue("name", "Asha Rao");
        form->setValue("city", "Pune");
        form->setValue("fee_amount", "4500");
        form->setValue("course_name", "JEE Foundation");
        await(form->submit());
        const QList<tessa::backend::Record> stored = standIn.backend->records().list(owner, "student");
        QCOMPARE(stored.size(), 1);
        QCOMPARE(storedText(stored[0], "course_fee_status"), QString("completed"));
        QCOMPARE(storedText(stored[0], "days_before"), QString("0"));
    }

    // The name and city go as typed, blanks around them included; an empty
    // field, or one of blanks alone (which the back end refuses), is refused
    // before any call; the fee may be left empty despite its mark.
    void admissionSendsNameAndCityAsTyped_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("city");
        QTest::addColumn<bool>("sent");
        QTest::newRow("blanks around") << " Asha Rao " << "P" << true;
        QTest::newRow("one blank") << " " << "P" << false;
        QTest::newRow("city of blanks") << "Asha Rao" << "   " << false;
        QTest::newRow("no name") << "" << "Pune" << false;
        QTest::newRow("no city") << "Asha Rao" << "" << false;
    }
    void admissionSendsNameAndCityAsTyped()
    {
        QFETCH(QString, name);
        QFETCH(QString, city);
        QFETCH(bool, sent);
        AppHarness w({1280, 800});
        ScriptedServer &server = w.server();
        w.signIn(kInstitute, 7);
        server.on("POST", "/institute/submit_student1", ScriptedServer::json(200, R"({"success":true})"));
        auto *form = w.open<RecordEntryPage>("StudentManagementScreen", kInstitute);
        QVERIFY(form);
        form->setValue("name", name);
        form->setValue("city", city);
        // No time picked: the moment of sending, not of opening.
        TestTime::advance(3 * 60 * 1000);
        await(form->submit());
        const auto calls = server.requestsTo("/institute/submit_student1");
        if (!sent) {
            VERIFY_SNACK_SEEN(w, "Student Name and City are required fields.");
            QVERIFY(calls.isEmpty());
            return;
        }
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls[0].part("student_name"), name);
        QCOMPARE(calls[0].part("city_name"), city);
        QVERIFY(calls[0].body.contains("name=\"fee_amount\""));
        QCOMPARE(calls[0].part("fee_amount"), QString());
        QCOMPARE(calls[0].part("batch_time"), Clock::now().time().toString(QStringLiteral("HH:mm:00")));
        VERIFY_SNACK_SEEN(w, "Student added successfully!");
    }

    // An admission that gets no answer in time says so in the page's words.
    // A time-out says so and keeps the form; the no-answer note comes in
    // the room kept for it, so the form scrolled to its foot moves nowhere.
    void admissionTimedOut_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::newRow("wide") << QSize(1400, 900);
        QTest::newRow("narrow") << QSize(900, 900);
    }
    void admissionTimedOut()
    {
        QFETCH(QSize, window);
        AppHarness w(window);
        ScriptedServer &server = w.server();
        w.signIn(kInstitute, 7);
        ScriptedServer::Reply none;
        none.silent = true;
        server.on("POST", "/institute/submit_student1", none);
        auto *form = w.open<RecordEntryPage>("StudentManagementScreen", kInstitute);
        QVERIFY(form);
        form->setValue("name", "Asha Rao");
        form->setValue("city", "Pune");
        w.settle();
        QScrollArea *scroll = nullptr;
        for (QScrollArea *s : form->findChildren<QScrollArea *>())
            if (s->isVisible() && s->widget() && s->widget()->isAncestorOf(form->findChild<QLabel *>("recordUnansweredNote")))
                scroll = s;
        QVERIFY(scroll);
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        w.settle();
        QHash<QWidget *, QPoint> places;
        for (QWidget *field : form->findChildren<QWidget *>())
            if (field->isVisible() && (qobject_cast<QLineEdit *>(field) || qobject_cast<QPushButton *>(field)))
                places.insert(field, field->mapTo(w.window(), QPoint()));
        QVERIFY(places.size() > 10);
        await(form->submit());
        w.settle();
        QCOMPARE(server.requestsTo("/institute/submit_student1").size(), 1);
        QVERIFY2(w.snack().startsWith(QStringLiteral("Error: Request timed out. Please check your connection.")), qPrintable(w.snack()));
        QCOMPARE(form->value("name"), QStringLiteral("Asha Rao"));
        auto *note = form->findChild<QLabel *>("recordUnansweredNote");
        QVERIFY(note->isVisible());
        QVERIFY(note->height() >= note->heightForWidth(note->width()));
        for (auto it = places.cbegin(); it != places.cend(); ++it)
            QVERIFY2(it.key()->mapTo(w.window(), QPoint()) == it.value(),
                     qPrintable(QStringLiteral("%1 moved from y %2 to %3").arg(it.key()->objectName()).arg(it.value().y())
                                    .arg(it.key()->mapTo(w.window(), QPoint()).y())));
    }

    // A back end that cannot be reached, or that hangs up before its answer:
    // plain words (the second: it may have gone through), the form kept.
    void admissionConnectionFails_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("said");
        QTest::newRow("refused") << true << "Error: Network error. Please check your internet connection.";
        QTest::newRow("hung up") << false << "Error: Connection closed before the answer came: it may have gone through.";
    }
    void admissionConnectionFails()
    {
        QFETCH(bool, refused);
        QFETCH(QString, said);
        AppHarness w({1280, 800});
        w.signIn(kInstitute, 7);
        ScriptedServer::Reply broken;
        broken.hangUp = true;
        w.server().on("POST", "/institute/submit_student1", broken);
        auto *form = w.open<RecordEntryPage>("StudentManagementScreen", kInstitute);
        QVERIFY(form);
        form->setValue("name", "Asha Rao");
        form->setValue("city", "Pune");
        w.settle();
        const QUrl host = AppServices::serviceHost();
        if (refused)
            AppServices::setServiceHost(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(ScriptedServer::refusingPort())));
        await(form->submit());
        AppServices::setServiceHost(host);
        w.settle();
        QVERIFY2(w.snack().startsWith(said), qPrintable(w.snack()));
        QVERIFY(!w.snack().contains(QStringLiteral("refused"), Qt::CaseInsensitive));
        QCOMPARE(form->value("name"), QStringLiteral("Asha Rao"));
    }

    // Offline the page shows its banner under the tab row, over the head of
    // the shown tab where no control lies, says so, and "Add Student" sends
    // nothing; back online the banner goes without moving anything, the page
    // says the connection is back and the next press sends.
    void admissionOfflineSendsNothing_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::newRow("wide") << QSize(1280, 800);
        QTest::newRow("narrow") << QSize(420, 800);
    }
    void admissionOfflineSendsNothing()
    {
        QFETCH(QSize, window);
        AppHarness w(window);
        ScriptedServer &server = w.server();
        w.signIn(kInstitute, 7);
        w.env.connectivity.set({NetworkKind::None});
        auto *form = w.open<RecordEntryPage>("StudentManagementScreen", kInstitute);
        QVERIFY(form);
        auto *banner = form->findChild<QWidget *>("offlineBanner");
        QVERIFY(banner);
        QVERIFY(waitUntil([&] { return banner->isVisible(); }));
        QCOMPARE(banner->findChild<QLabel *>("offlineBannerText")->text(),
                 QStringLiteral("No internet connection. Some features may be unavailable."));
        QVERIFY(waitUntil([&] { return w.snack() == QLatin1String("No internet connection"); }));
        w.settle();
        VERIFY_SEEN(banner);
        // Under the tab row, on the shown tab's page, over no control of it.
        QTabWidget *tabs = form->tabs();
        const auto rectIn = [form](const QWidget *part) { return QRect(part->mapTo(form, QPoint()), part->size()); };
        const auto coveredControls = [&] {
            QStringList covered;
            for (QWidget *part : form->findChildren<QWidget *>()) {
                if (!part->isVisible() || !(part->focusPolicy() & Qt::ClickFocus) || part->isAncestorOf(banner)
                    || banner->isAncestorOf(part) || part == banner)
                    continue;
                if (rectIn(part).intersects(rectIn(banner)))
                    covered.append(QStringLiteral("%1 (%2)").arg(part->objectName(), part->metaObject()->className()));
            }
            return covered;
        };
        for (int i : {1, 0}) {
            tabs->setCurrentIndex(i);
            w.settle();
            QVERIFY(tabs->currentWidget()->isAncestorOf(banner));
            QVERIFY(banner->isVisible());
            QVERIFY(rectIn(banner).top() >= rectIn(tabs->tabBar()).bottom());
            QCOMPARE(coveredControls(), QStringList());
        }
        // Scrolled down the form, the banner is still in sight at the top of what shows.
        auto *scroll = qobject_cast<QScrollArea *>(tabs->currentWidget());
        if (!scroll)
            scroll = tabs->currentWidget()->findChild<QScrollArea *>();
        QVERIFY(scroll && scroll->verticalScrollBar()->maximum() > 0);
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        w.settle();
        VERIFY_SEEN(banner);
        scroll->verticalScrollBar()->setValue(0);
        w.settle();
        // What lies under the pointer as the connection goes and comes.
        const QList<QWidget *> parts{tabs->tabBar(), form->findChild<QPushButton *>("addStudent"),
                                     form->findChild<QPushButton *>("clearForm")};
        QVERIFY(!parts.contains(nullptr));
        QHash<QWidget *, QRect> offlineAt;
        for (QWidget *part : parts)
            offlineAt.insert(part, rectIn(part));
        form->setValue("name", "Asha Rao");
        form->setValue("city", "Pune");
        w.settle();
        await(form->submit());
        QVERIFY(server.requestsTo("/institute/submit_student1").isEmpty());
        QCOMPARE(w.snack(), QStringLiteral("No internet connection"));
        QCOMPARE(form->value("name"), QStringLiteral("Asha Rao"));

        w.env.connectivity.set({NetworkKind::Wifi});
        QVERIFY(waitUntil([&] { return !banner->isVisible(); }));
        QVERIFY(waitUntil([&] { return w.snack() == QLatin1String("Internet connection restored!"); }));
        w.settle();
        for (QWidget *part : parts)
            QCOMPARE(rectIn(part), offlineAt.value(part));
        await(form->submit());
        QCOMPARE(server.requestsTo("/institute/submit_student1").size(), 1);
    }

    // A picked photo is confirmed; a picked batch time shows in the
    // locale's short time (US English where the system names none) and
    // goes out as HH:mm:00.
    void admissionPhotoAndTimeConfirmed_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("shown");
        QTest::newRow("no language") << QLocale::c() << QStringLiteral("2:05 PM");
        QTest::newRow("german") << QLocale(QLocale::German, QLocale::Germany) << QStringLiteral("14:05");
    }
    void admissionPhotoAndTimeConfirmed()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, shown);
        const QLocale before;
        QLocale::setDefault(locale);
        const auto restore = qScopeGuard([before] { QLocale::setDefault(before); });
        AppHarness w({1280, 800}, AppHarness::Backend::Scripted);
        auto *page = w.open<RecordEntryPage>("StudentManagementScreen", kInstitute);
        QVERIFY(page);
        page->choosePhoto(writePng(w.env.dir.filePath("face.png")));
        QCOMPARE(w.snack(), QStringLiteral("Image selected successfully"));
        PickerField *time = nullptr;
        for (auto *p : page->findChildren<PickerField *>())
            if (p->key() == QLatin1String("batch_time"))
                time = p;
        QVERIFY(time);
        time->pickTime(QTime(14, 5));
        QCOMPARE(page->value("batch_time"), QStringLiteral("14:05:00"));
        // Any blank before the day's half (some locales use a narrow one).
        QString text = time->lineEdit()->text();
        text.replace(QChar(0x202F), QLatin1Char(' ')).replace(QChar(0x00A0), QLatin1Char(' '));
        QCOMPARE(text, shown);
    }

    // Each field of the admission under its own label, with its mark and
    // its hint; the photo a 100 px tile under "Student Photo"; the fees in
    // their order, the reminder days a line of their own.
    void admissionFieldsAsDrawn_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("hint");
        const QList<std::array<const char *, 3>> rows{
            {"name", "Student Name *", "Enter full name"},
            {"roll_number", "Roll Number (optional)", "Enter roll number"},
            {"father_name", "Father Name", "Enter father name"},
            {"date_of_birth", "Date of Birth (optional)", "Select date of birth"},
            {"gender", "Gender", "Select Gender"},
            {"address", "Address (optional)", "Enter address"},
            {"city", "City *", "Enter city"},
            {"pincode", "Pincode", "Enter pincode"},
            {"email", "Email (optional)", "Enter email address"},
            {"phone", "Phone (optional)", "Enter phone number"},
            {"home_phone", "Home Phone (optional)", "Enter home phone number"},
            {"teacher_name", "Teacher Name", "Enter teacher name"},
            {"batch_time", "Batch Time (optional)", "Select time"},
            {"course_name", "Course Name", "Enter course name"},
            {"batch_days", "Batch Days", "Select Batch Days"},
            {"joining_date", "Joining Date", "Select joining date"},
            {"course_fee_duration", "Course Fee Duration *", "Select fee duration"},
            {"fee_amount", "Fee Amount (₹) *", "Enter fee amount"},
            {"course_fee_status", "Course Fee Status *", "Select fee status"},
            {"fee_notes", "Fee Notes (optional)", "Additional notes about fees"},
        };
        for (const auto &[key, label, hint] : rows)
            QTest::newRow(key) << QString::fromLatin1(key) << QString::fromUtf8(label) << QString::fromLatin1(hint);
    }
    void admissionFieldsAsDrawn()
    {
        QFETCH(QString, key);
        QFETCH(QString, label);
        QFETCH(QString, hint);
        AppHarness w({1280, 800}, AppHarness::Backend::Scripted);
        auto *page = w.open<RecordEntryPage>("StudentManagementScreen", kInstitute);
        QVERIFY(page);
        FormField *field = nullptr;
        for (FormField *f : page->findChildren<FormField *>())
            if (f->key() == key)
                field = f;
        QVERIFY(field);
        QCOMPARE(field->labelText(), label);
        // The mark " (optional)" is grey and italic, the name itself is not.
        QLabel *caption = field->findChild<QLabel *>();
        QVERIFY(caption);
        QCOMPARE(caption->text().contains(QStringLiteral("font-style:italic'> (optional)")), label.endsWith(" (optional)"));
        QString shownHint;
        if (auto *choice = qobject_cast<ChoiceField *>(field))
            shownHint = choice->findChild<QComboBox *>()->placeholderText();
        else if (auto *line = field->findChild<QLineEdit *>())
            shownHint = line->placeholderText();
        else if (auto *lines = field->findChild<QPlainTextEdit *>())
            shownHint = lines->placeholderText();
        QCOMPARE(shownHint, hint);
    }

    void admissionPhotoAndFeesAsDrawn()
    {
        AppHarness w({1280, 800}, AppHarness::Backend::Scripted);
        auto *page = w.open<RecordEntryPage>("StudentManagementScreen", kInstitute);
        QVERIFY(page);
        auto *photo = page->findChild<PhotoBox *>();
        QVERIFY(photo);
        QCOMPARE(photo->size(), QSize(100, 100));
        QVERIFY(photo->showsCaption());
        // "Student Photo" over the tile, "Add Photo" in it.
        QLabel *over = nullptr;
        for (QLabel *l : page->findChildren<QLabel *>())
            if (l->text() == QLatin1String("Student Photo") && l->isVisible())
                over = l;
        QVERIFY(over);
        QVERIFY(over->mapTo(page, QPoint(0, over->height())).y() <= photo->mapTo(page, QPoint(0, 0)).y());
        DrawnPlacesDevice drawn(100);
        {
            QPainter p(&drawn);
            photo->render(&p);
        }
        QStringList words;
        for (const auto &[text, box] : drawn.engine.texts)
            words.append(text);
        QCOMPARE(words.join(' ').simplified(), QStringLiteral("Add Photo"));
        const QStringList order{"course_fee_duration", "fee_amount", "days_before", "course_fee_status", "fee_notes"};
        QList<FormField *> fees;
        for (const QString &key : order)
            for (FormField *f : page->findChildren<FormField *>())
                if (f->key() == key)
                    fees.append(f);
        QCOMPARE(fees.size(), order.size());
        const auto top = [page](QWidget *w) { return w->mapTo(page, QPoint(0, 0)).y(); };
        // The duration and the fee abreast, then each under the last.
        QCOMPARE(top(fees[0]), top(fees[1]));
        for (int i = 2; i < fees.size(); ++i)
            QVERIFY2(top(fees[i]) > top(fees[i - 1]), qPrintable(order[i]));
        // "Remind before (days):" at the left, the days at the right, on one line.
        auto *remind = qobject_cast<LineField *>(fees[2]);
        QVERIFY(remind);
        QCOMPARE(remind->caption(), QStringLiteral("Remind before (days):"));
        QCOMPARE(remind->shownText(), QStringLiteral("30 days"));
        QLabel *shown = remind->findChild<QLabel *>(QStringLiteral("days_beforeShown"));
        QVERIFY(shown);
        QVERIFY(shown->mapTo(remind, QPoint(0, 0)).x() > remind->width() / 2);
    }

    // The details at the widths the screen is used at: from 900 the photo
    // card 320 wide at the left and the sections at its right, narrower one
    // under another; the fields two abreast in a section 480 wide, each in
    // its box; the stored values shown as the screen words them.
    void detailsLaidOutByWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("side");
        QTest::addColumn<int>("columns");
        QTest::newRow("1280") << 1280 << true << 2;
        QTest::newRow("900") << 900 << true << 2;
        QTest::newRow("899") << 899 << false << 2;
        QTest::newRow("500") << 500 << false << 1;
    }
    void detailsLaidOutByWidth()
    {
        QFETCH(int, width);
        QFETCH(bool, side);
        QFETCH(int, columns);
        AppHarness w({width, 800}, AppHarness::Backend::StandIn);
        StandIn &standIn = w.standIn();
        const qint64 owner = standIn.addAccount("owner@institute.test", "institute");
        QVERIFY(standIn.signIn("owner@institute.test"));
        const qint64 id = standIn.backend->records()
                              .insert(owner, "student",
                                      {{"name", ""}, {"gender", "FEMALE"}, {"course_fee_status", "not_completed"},
                                       {"fee_amount", 1500}, {"city", "Pune"},
                                       {"email", "a.very.long.address.of.a.student.with.long.names@example-institute.test"}})
                              .value_or(-1);
        auto *details = w.open<RecordDetailsPage>("SeeStudentScreen", kInstitute, {{"id", id}});
        QVERIFY(details);
        QVERIFY(details->frame()->skeleton()->isSweeping());
        QVERIFY(waitUntil([&] { return details->record().has_value(); }));
        w.settle();
        QCOMPARE(details->frame()->isSideBySide(), side);
        auto *profile = details->findChild<SectionCard *>(QStringLiteral("profileCard"));
        QVERIFY(profile);
        const QList<DetailSection *> sections = details->findChildren<DetailSection *>();
        QCOMPARE(sections.size(), 4);
        const QRect card(profile->mapTo(details, QPoint(0, 0)), profile->size());
        for (DetailSection *s : sections) {
            const QRect box(s->mapTo(details, QPoint(0, 0)), s->size());
            if (side) {
                QCOMPARE(card.width(), 320);
                QCOMPARE(box.left(), card.right() + 1 + 20);
                QVERIFY(box.right() < details->width());
            } else {
                QVERIFY(box.top() > card.bottom());
                QCOMPARE(box.width(), card.width());
            }
            auto *fields = s->findChild<QWidget *>(QStringLiteral("detailFields"));
            QVERIFY(fields);
            const QList<QLabel *> values = fields->findChildren<QLabel *>(QStringLiteral("detailValue"));
            QVERIFY(values.size() >= 3);
            // Two abreast: the second beside the first; else under it.
            const int firstTop = values[0]->mapTo(fields, QPoint(0, 0)).y();
            const int secondTop = values[1]->mapTo(fields, QPoint(0, 0)).y();
            QCOMPARE(secondTop == firstTop, columns == 2);
            // Abreast, each field (w - 16) / 2 wide whatever its value (a long e-mail).
            if (columns == 2)
                for (QLabel *v : values)
                    QVERIFY(qAbs(v->parentWidget()->width() - (fields->width() - 16) / 2) <= 1);
            // A value too long for its box ends in an ellipsis inside the box's padding, never cut.
            for (QLabel *v : values)
                if (!v->wordWrap())
                    QVERIFY2(v->fontMetrics().horizontalAdvance(v->text()) <= v->contentsRect().width(),
                             qPrintable(QStringLiteral("%1: %2 in %3").arg(v->text()).arg(v->fontMetrics().horizontalAdvance(v->text()))
                                            .arg(v->contentsRect().width())));
            QVERIFY(fields->mapTo(details, QPoint(fields->width(), 0)).x() <= details->width());
        }
        const auto valueOf = [&](const QString &label) {
            for (DetailSection *s : sections)
                for (QLabel *l : s->findChildren<QLabel *>())
                    if (l->text() == label)
                        if (QLabel *v = l->parentWidget()->findChild<QLabel *>(QStringLiteral("detailValue")))
                            return v->text();
            return QStringLiteral("(no %1)").arg(label);
        };
        QCOMPARE(valueOf("Gender"), QStringLiteral("Female"));
        QCOMPARE(valueOf("Fee Status"), QStringLiteral("⏳ Not Completed"));
        QCOMPARE(valueOf("Fee Amount"), QStringLiteral("1500"));
        QCOMPARE(valueOf("Student Name"), QStringLiteral("—"));
        QCOMPARE(details->findChild<QLabel *>(QStringLiteral("recordTitle"))->text(), QStringLiteral("Student"));
        QCOMPARE(details->findChild<QLabel *>(QStringLiteral("profilePill"))->text(), QStringLiteral("Roll No: —"));
        // Edit above Delete, both across the card.
        auto *edit = details->findChild<QPushButton *>(QStringLiteral("editRecord"));
        auto *remove = details->findChild<QPushButton *>(QStringLiteral("deleteRecord"));
        QVERIFY(edit && remove);
        QVERIFY(edit->mapTo(profile, QPoint(0, 0)).y() < remove->mapTo(profile, QPoint(0, 0)).y());
        QVERIFY(edit->width() > profile->width() - 60);
        QCOMPARE(remove->width(), edit->width());
        VERIFY_TEXTS_WHOLE(w);
    }

    // The delete question as written, without a line of the student's
    // name; a failed delete closes it and says why on the page, which keeps
    // the record; a done one says how to restore it, closed only by OK.
    void detailsDeleteAsked()
    {
        AppHarness w({1280, 800});
        ScriptedServer &server = w.server();
        w.signIn(kInstitute, 7);
        int deletes = 0;
        server.on("POST", "/institute/student_operations", [&](const ScriptedServer::Request &r) {
            if (r.json().value("operation").toString() == QLatin1String("delete_student"))
                return ++deletes == 1 ? ScriptedServer::json(200, R"({"success":false,"error":"Locked"})")
                                      : ScriptedServer::json(200, R"({"success":true})");
            return ScriptedServer::json(200, R"({"success":true,"student":{"id":5,"name":"Asha Rao","city":"Pune"}})");
        });
        auto *details = w.open<RecordDetailsPage>("SeeStudentScreen", kInstitute, {{"id", 5}});
        QVERIFY(details);
        QVERIFY(waitUntil([&] { return details->record().has_value(); }));
        const auto wordsOf = [](const QWidget *dialog) {
            QStringList said;
            for (const QLabel *label : dialog->findChildren<QLabel *>())
                if (label->isVisible())
                    said << label->text();
            return said.join('|');
        };
        QPointer<DeleteConfirmation> confirm = details->showDeleteConfirmation();
        QVERIFY(confirm && confirm->dialog());
        QPointer<GlassDialog> dialog = confirm->dialog();
        QVERIFY(waitUntil([&] { return dialog->isVisible(); }));
        const QString asked = wordsOf(dialog);
        QVERIFY2(asked.contains("Are you sure you want to delete this student?"), qPrintable(asked));
        QVERIFY2(!asked.contains("Asha Rao"), qPrintable(asked));
        QTest::mouseClick(confirm->deleteButton(), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return deletes == 1 && !dialog; }));
        VERIFY_SNACK_SEEN(w, "Failed to delete student: Locked");
        QCOMPARE(w.top(), details);
        QCOMPARE(details->record()->value("name").toString(), QString("Asha Rao"));

        confirm = details->showDeleteConfirmation();
        QVERIFY(confirm && confirm->dialog());
        QTest::mouseClick(confirm->deleteButton(), Qt::LeftButton);
        QVERIFY(waitUntil([&] {
            const auto open = GlassDialog::openOn(details);
            return !open.isEmpty() && open.first()->title() == QLatin1String("Student Deleted");
        }));
        GlassDialog *note = GlassDialog::openOn(details).first();
        const QString told = wordsOf(note);
        for (const char *line : {"The student has been moved to the \"Deleted Data\" section.", "You can restore this data within 30 days.",
                                 "After 30 days, the data will be permanently deleted.", "To restore, go to:",
                                 "Customer Support → Deleted Data"})
            QVERIFY2(told.contains(QString::fromUtf8(line)), qPrintable(told));
        QVERIFY(!note->isDismissible());
    }

    // A delete that gets no answer in time: the student is read again
    // before anything is said, and what is said comes as the question's
    // wait ends, never under a dialog still deleting.
    void detailsDeleteTimedOutSaysWhatItFound_data()
    {
        QTest::addColumn<QString>("lookUp");
        QTest::addColumn<QString>("said");
        QTest::newRow("read again: no answer")
            << "silent"
            << "Error deleting student: the request timed out. The student may already have been deleted: press Delete "
               "again to make sure.";
        QTest::newRow("read again: still there") << "there" << "This student is still there: the delete may not have gone through. Try again.";
        QTest::newRow("read again: gone") << "gone" << QString();
    }
    void detailsDeleteTimedOutSaysWhatItFound()
    {
        QFETCH(QString, lookUp);
        QFETCH(QString, said);
        AppHarness w({1280, 800});
        ScriptedServer &server = w.server();
        w.signIn(kInstitute, 7);
        int reads = 0;
        server.on("POST", "/institute/student_operations", [&](const ScriptedServer::Request &r) {
            ScriptedServer::Reply none;
            none.silent = true;
            if (r.json().value("operation").toString() == QLatin1String("delete_student"))
                return none;
            if (++reads > 1 && lookUp == QLatin1String("silent"))
                return none;
            if (reads > 1 && lookUp == QLatin1String("gone"))
                return ScriptedServer::json(200, R"({"success":false,"error":"Student not found"})");
            return ScriptedServer::json(200, R"({"success":true,"student":{"id":5,"name":"Asha Rao","city":"Pune"}})");
        });
        auto *details = w.open<RecordDetailsPage>("SeeStudentScreen", kInstitute, {{"id", 5}});
        QVERIFY(details);
        QVERIFY(waitUntil([&] { return details->record().has_value(); }));
        QPointer<DeleteConfirmation> confirm = details->showDeleteConfirmation();
        QVERIFY(confirm && confirm->dialog());
        QPointer<GlassDialog> dialog = confirm->dialog();
        QVERIFY(waitUntil([&] { return dialog->isVisible(); }));
        QTest::mouseClick(confirm->deleteButton(), Qt::LeftButton);
        const qint64 pressedAt = Clock::nowMs();
        QString saidWhileDeleting;
        QVERIFY(waitUntil([&] {
            if (dialog && dialog->isVisible() && !w.snack().isEmpty())
                saidWhileDeleting = w.snack();
            return !dialog;
        }));
        QVERIFY2(saidWhileDeleting.isEmpty(), qPrintable(saidWhileDeleting));
        // The delete's 30 s, then a short look: the question does not wait
        // for a second long limit.
        QVERIFY2(Clock::nowMs() - pressedAt <= 36000, qPrintable(QString::number(Clock::nowMs() - pressedAt)));
        QCOMPARE(reads, 2);
        if (said.isEmpty()) {
            QVERIFY(waitUntil([&] {
                const auto open = GlassDialog::openOn(details);
                return !open.isEmpty() && open.first()->title() == QLatin1String("Student Deleted");
            }));
        } else {
            VERIFY_SNACK_SEEN(w, said);
            QCOMPARE(w.top(), details);
        }
    }

    void detailsShowStoredValuesAsWorded_data()
    {
        QTest::addColumn<QString>("gender");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("genderShown");
        QTest::addColumn<QString>("statusShown");
        QTest::newRow("absent") << QString() << QString() << "Male" << "—";
        QTest::newRow("m") << "m" << "Completed" << "Male" << "✅ Completed";
        QTest::newRow("other") << "other" << "NOT COMPLETED" << "Other" << "⏳ Not Completed";
        QTest::newRow("partial") << "female" << "Partial" << "Female" << "partial";
    }
    void detailsShowStoredValuesAsWorded()
    {
        QFETCH(QString, gender);
        QFETCH(QString, status);
        QFETCH(QString, genderShown);
        QFETCH(QString, statusShown);
        QJsonObject r{{"name", "Asha"}};
        if (!gender.isEmpty())
            r.insert("gender", gender);
        if (!status.isEmpty())
            r.insert("course_fee_status", status);
        const RecordDetails &d = Students::kind().details;
        QString g, st;
        for (const RecordDetailSection &s : d.sections)
            for (const RecordDetailRow &row : s.rows) {
                if (row.label == QLatin1String("Gender"))
                    g = row.textOf(r);
                if (row.label == QLatin1String("Fee Status"))
                    st = row.textOf(r);
            }
        QCOMPARE(g, genderShown);
        QCOMPARE(st, statusShown);
    }

    void importCappedWorkbook()
    {
        AppHarness w({1280, 800}, AppHarness::Backend::StandIn);
        TestEnv &env = w.env;
        StandIn &standIn = w.standIn();
        const qint64 owner = standIn.addAccount("owner@institute.test", "institute");
        QVERIFY(standIn.signIn("owner@institute.test"));
        const RecordImportPlan &shape = StudentPages::importPlan();
        QList<QStringList> rows;
        for (int i = 1; i <= 60; ++i) {
            QStringList cells(int(shape.columns.size()));
            cells[0] = QStringLiteral("Student %1").arg(i, 2, 10, QLatin1Char('0'));
            cells[6] = i == 3 ? QString() : QStringLiteral("Pune");
            cells[16] = i % 2 ? QStringLiteral("6 months") : QString();
            rows.append(cells);
        }
        const QString path = env.dir.filePath("students.xlsx");
        QCOMPARE(writeSheet(path, rows), QString());

        RecordImportTab *tab = importTab(w);
        // The sheet is read no further than the cap: its length past it is no
        // reason to refuse it.
        SpreadsheetLimits limits;
        limits.rows = 55;
        tab->setReadLimits(limits);
        await(tab->parseExcelFile(path));
        VERIFY_SNACK_SEEN(w, "Maximum 50 entries allowed. Only first 50 will be imported.");
        QCOMPARE(tab->rows().size(), 49); // sheet rows 2..51, one without a city left out
        QVERIFY(!(tab->model()->flags(tab->model()->index(0, 2)) & Qt::ItemIsEditable));
        // The sheet's own row numbers, so a report's "Row 5" is found in the file.
        QCOMPARE(tab->model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QString("Row #"));
        QCOMPARE(tab->model()->index(0, 1).data().toInt(), 2);
        QCOMPARE(tab->model()->index(2, 1).data().toInt(), 5); // row 4 had no city
        tourSnapshot(*w.window(), "institute_student_import_wide");
        await(tab->submitRows());
        const auto stored = standIn.backend->records().list(owner, "student");
        QCOMPARE(stored.size(), 49);
        int sixMonths = 0;
        for (const auto &r : stored)
            if (storedText(r, "course_fee_duration") == "6 months") {
                ++sixMonths;
                QCOMPARE(storedText(r, "days_before"), QString("180"));
            }
        QCOMPARE(sixMonths, 24); // odd rows, but for row 3 left out
        QVERIFY(tab->rows().isEmpty());
        VERIFY_SNACK_SEEN(w, "Successfully added 49 students");
    }

    // An old binary workbook chosen in the file dialog: read by the shared
    // reader with its date and number cells, the row without a city left out.
    void importOldWorkbookPickedInDialog()
    {
        AppHarness w({1280, 800}, AppHarness::Backend::StandIn);
        StandIn &standIn = w.standIn();
        const qint64 owner = standIn.addAccount("owner@institute.test", "institute");
        QVERIFY(standIn.signIn("owner@institute.test"));
        RecordImportTab *tab = importTab(w);
        auto pick = tab->pickExcelFile();
        QFileDialog *dialog = nullptr;
        QVERIFY(waitUntil([&] { return (dialog = tab->findChild<QFileDialog *>()) && dialog->isVisible(); }));
        dialog->selectFile(QStringLiteral(TESSA_STUDENT_FIXTURES "/students.xls"));
        static_cast<QDialog *>(dialog)->accept();
        await(std::move(pick));
        QCOMPARE(tab->rows().size(), 11);
        VERIFY_SNACK_SEEN(w, "Successfully loaded 11 students from Excel (1 row(s) skipped: Name and City are required)");
        await(tab->submitRows());
        const auto stored = standIn.backend->records().list(owner, "student");
        QCOMPARE(stored.size(), 11);
        const auto first = std::find_if(stored.begin(), stored.end(),
                                        [](const auto &r) { return storedText(r, "roll_number") == "L-001"; });
        QVERIFY(first != stored.end());
        QCOMPARE(storedText(*first, "name"), QString("Diya Patel L1"));
        QCOMPARE(storedText(*first, "city"), QString("Nagpur"));
        QCOMPARE(storedText(*first, "date_of_birth"), QString("2007-02-02"));
        QCOMPARE(storedText(*first, "joining_date"), QString("2026-01-05"));
        QCOMPARE(storedText(*first, "pincode"), QString("411001"));
        QCOMPARE(storedText(*first, "fee_amount"), QString("1600"));
        QCOMPARE(storedText(*first, "days_before"), QString("60"));
        QCOMPARE(storedText(*first, "batch_time"), QString("08:30"));
    }

    // A 429 ends the run: the rest fail unsent and wait for a retry; the
    // report copies as the screen words it.
    void importStopsOnRateLimit()
    {
        AppHarness w({1280, 800});
        TestEnv &env = w.env;
        ScriptedServer &server = w.server();
        w.signIn(kInstitute, 7);
        int calls = 0;
        server.on("POST", "/institute/submit_student1", [&](const ScriptedServer::Request &) {
            ++calls;
            return calls == 2 ? ScriptedServer::json(429, R"({"success":false,"error":"Slow down"})")
                              : ScriptedServer::json(200, R"({"success":true})");
        });
        const QString path = env.dir.filePath("four.xlsx");
        QCOMPARE(writeSheet(path, fourInPune()), QString());
        RecordImportTab *tab = importTab(w);
        await(tab->parseExcelFile(path));
        await(tab->submitRows());
        // The failed rows are listed on the page itself, no dialog over it.
        QVERIFY(GlassDialog::openOn(tab).isEmpty());
        QCOMPARE(calls, 2);
        QCOMPARE(tab->rows().size(), 3);
        QCOMPARE(tab->failures().size(), 3);
        QCOMPARE(tab->failures().at(0).excelRow, 3);
        // The 429 row's own failure text, for it and every row after it.
        for (const RecordImportFailure &f : tab->failures())
            QCOMPARE(f.reason, QString("Slow down"));
        tab->copyFailedReport();
        const QStringList lines = QGuiApplication::clipboard()->text().split('\n');
        QCOMPARE(lines.first(), QString("Failed student imports"));
        QCOMPARE(lines.at(2), QString("Row 4 - Student 3: Slow down"));
    }

    // A row whose request breaks or times out fails with the import's own
    // words (and may be stored already); the next rows are still sent.
    void importFailureTexts_data()
    {
        QTest::addColumn<bool>("hangUp");
        QTest::addColumn<QString>("reason");
        QTest::newRow("connection dropped") << true << "Network error. Please check your internet connection.";
        QTest::newRow("timed out") << false << "Request timed out. Please check your connection.";
    }
    void importFailureTexts()
    {
        QFETCH(bool, hangUp);
        QFETCH(QString, reason);
        AppHarness w({1280, 800});
        TestEnv &env = w.env;
        ScriptedServer &server = w.server();
        w.signIn(kInstitute, 7);
        server.on("POST", "/institute/submit_student1", [&](const ScriptedServer::Request &r) {
            if (!r.body.contains("Student 2"))
                return ScriptedServer::json(200, R"({"success":true})");
            ScriptedServer::Reply broken;
            broken.hangUp = hangUp;
            broken.silent = !hangUp;
            return broken;
        });
        const QString path = env.dir.filePath("three.xlsx");
        QCOMPARE(writeSheet(path, fourInPune().mid(0, 3)), QString());
        RecordImportTab *tab = importTab(w);
        await(tab->parseExcelFile(path));
        await(tab->submitRows());
        QCOMPARE(tab->failures().size(), 1);
        QCOMPARE(tab->failures().first().excelRow, 3);
        QVERIFY2(tab->failures().first().reason.startsWith(reason), qPrintable(tab->failures().first().reason));
        QVERIFY(!server.requestsTo("/institute/submit_student1").isEmpty());
        QVERIFY(server.requestsTo("/institute/submit_student1").last().body.contains("Student 3"));
        QCOMPARE(tab->rows().size(), 1);
    }

    // The preview is as tall as its rows up to 500, its chips show their
    // words whole, and the send button keeps its mark from load to load.
    void importPreviewFits()
    {
        AppHarness w({1284, 900});
        TestEnv &env = w.env;
        w.signIn(kInstitute, 7);
        QList<QStringList> many;
        for (int i = 1; i <= 48; ++i) {
            QStringList cells(int(StudentPages::importPlan().columns.size()));
            cells[0] = QStringLiteral("Student %1").arg(i);
            cells[6] = QStringLiteral("Pune");
            cells[18] = QStringLiteral("not completed");
            many.append(cells);
        }
        const QString full = env.dir.filePath("many.xlsx");
        QCOMPARE(writeSheet(full, many), QString());
        const QString few = env.dir.filePath("few.xlsx");
        QCOMPARE(writeSheet(few, many.mid(0, 2)), QString());
        RecordImportTab *tab = importTab(w);
        showTab(tab);
        auto *table = tab->findChild<QTableView *>();
        auto *send = tab->findChild<QPushButton *>("sendButton");
        QVERIFY(table && send);
        await(tab->parseExcelFile(full));
        w.settle();
        QCOMPARE(table->height(), 500);
        await(tab->parseExcelFile(few));
        w.settle();
        QVERIFY2(table->height() < 500 && table->height() >= 2 * table->verticalHeader()->defaultSectionSize(),
                 qPrintable(QString::number(table->height())));
        QVERIFY(!send->icon().isNull());
        await(tab->parseExcelFile(full));
        w.settle();
        QVERIFY(!send->icon().isNull());
        // Fee Status: the last but one of the preview, the photo column before them all.
        const int status = int(StudentPages::importPlan().preview.size());
        const QModelIndex chip = tab->model()->index(0, status - 1);
        QCOMPARE(chip.data().toString(), QString("not completed"));
        QVERIFY(table->columnWidth(chip.column()) >= RecordImportDelegate::chipWidth(table->font(), chip));
    }

    // The failure card's note says "All other entries were saved." only
    // once some were: every row refused says none was; a retry that saves
    // one of them, with one still refused, says the others were.
    void importFailureCardSaysWhatWasSaved()
    {
        AppHarness w({1280, 800});
        TestEnv &env = w.env;
        w.signIn(kInstitute, 7);
        QStringList refused{"Student 1", "Student 2"};
        w.server().on("POST", "/institute/submit_student1", [&](const ScriptedServer::Request &r) {
            for (const QString &name : std::as_const(refused))
                if (r.body.contains(name.toUtf8()))
                    return ScriptedServer::json(200, R"({"success":false,"error":"Roll number already used"})");
            return ScriptedServer::json(200, R"({"success":true})");
        });
        const QString path = env.dir.filePath("two.xlsx");
        QCOMPARE(writeSheet(path, fourInPune().mid(0, 2)), QString());
        RecordImportTab *tab = importTab(w);
        showTab(tab);
        await(tab->parseExcelFile(path));
        await(tab->submitRows());
        w.advance(5000); // the messages gone from over the card
        QCOMPARE(tab->failures().size(), 2);
        auto *note = tab->findChild<QLabel *>("failureNote");
        QCOMPARE(note->text(), QString("No entry was saved. The failed ones are kept in the table below - fix the Excel "
                                       "rows and re-import, or tap \"Retry Failed\"."));
        VERIFY_SEEN(note);

        refused = QStringList{"Student 2"};
        await(tab->submitRows());
        w.advance(5000);
        QCOMPARE(tab->failures().size(), 1);
        QCOMPARE(note->text(), QString("All other entries were saved. The failed ones are kept in the table below - fix "
                                       "the Excel rows and re-import, or tap \"Retry Failed\"."));
        VERIFY_SEEN(note);
    }

    // A run where one row is refused: the progress covers the tab while it
    // runs; the failed row stays, tinted, under the card that lists it; a
    // retry sends it alone; dismissing the card keeps the row.
    void importKeepsFailedRowsInTheirCard()
    {
        AppHarness w({420, 800});
        TestEnv &env = w.env;
        w.signIn(kInstitute, 7);
        bool refuse = true;
        QStringList sent;
        w.server().on("POST", "/institute/submit_student1", [&](const ScriptedServer::Request &r) {
            noteStudent(sent, r);
            return refuse && r.body.contains("Student 2")
                       ? ScriptedServer::json(200, R"({"success":false,"error":"Roll number already used"})")
                       : ScriptedServer::json(200, R"({"success":true})");
        });
        const QString path = env.dir.filePath("three.xlsx");
        QCOMPARE(writeSheet(path, fourInPune().mid(0, 3)), QString());
        RecordImportTab *tab = importTab(w);
        showTab(tab);
        await(tab->parseExcelFile(path));
        auto *scroll = tab->findChild<QScrollArea *>();
        QVERIFY(scroll);
        w.settle();
        QVERIFY(scroll->verticalScrollBar()->maximum() > 0);
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());

        // What the overlay shows after each row, and whether it covers the tab then.
        auto *overlay = tab->findChild<QWidget *>("importOverlay");
        QVERIFY(overlay);
        QStringList steps;
        connect(&tab->runner(), &BulkImportRunner::progressChanged, tab, [&] {
            const QWidget *hit = tab->childAt(tab->rect().center());
            const bool covered = hit && (hit == overlay || overlay->isAncestorOf(hit));
            // Under it, the clear cross off and the send button's ring in its mark's place.
            const bool clearOff = !tab->findChild<QPushButton *>("clearAll")->isEnabled();
            const auto *ring = tab->findChild<QPushButton *>("sendButton")->findChild<ButtonRing *>();
            steps.append(QStringLiteral("%1|%2|%3|%4")
                             .arg(tab->findChild<QLabel *>("importProcessed")->text(),
                                  tab->findChild<QLabel *>("importSaved")->text(),
                                  tab->findChild<QLabel *>("importFailed")->text())
                             .arg(covered && clearOff && ring && ring->isVisibleTo(tab) ? "covered" : "open"));
        });
        await(tab->submitRows());
        QVERIFY(steps.contains("Processing 1 of 3|Saved: 1|Failed: 0|covered"));
        QVERIFY(steps.contains("Processing 2 of 3|Saved: 1|Failed: 1|covered"));
        QVERIFY(overlay->isHidden());
        QCOMPARE(tab->findChild<QLabel *>("keepOpen")->text(), QString("Please keep the app open until this finishes."));
        QCOMPARE(sent, QStringList({"Student 1", "Student 2", "Student 3"}));

        // No dialog: the messages, the card at the top with its line, the page taken up to it.
        QVERIFY(GlassDialog::openOn(tab).isEmpty());
        VERIFY_SNACK_SEEN(w, "Successfully added 2 students");
        VERIFY_SNACK_SEEN(w, "1 entry failed to save. See the list below.");
        QVERIFY(waitUntil([&] { return scroll->verticalScrollBar()->value() == 0; }));
        w.advance(5000); // the message gone from over the card
        auto *count = tab->findChild<QLabel *>("failureCount");
        QCOMPARE(count->text(), QString("1 entry failed to save"));
        VERIFY_SEEN(count);
        VERIFY_TEXT_SEEN(tab, "All other entries were saved. The failed ones are kept in the table below - fix the "
                              "Excel rows and re-import, or tap \"Retry Failed\".");
        VERIFY_TEXT_SEEN(tab, "Row 3");
        VERIFY_TEXT_SEEN(tab, "Student 2");
        VERIFY_TEXT_SEEN(tab, "Roll number already used");
        auto *send = tab->findChild<QPushButton *>("sendButton");
        QCOMPARE(send->text(), QString("Retry All Remaining"));
        // The longer words do not widen the page past the window.
        QCOMPARE(scroll->horizontalScrollBar()->maximum(), 0);
        VERIFY_TEXTS_WHOLE(w);
        QCOMPARE(tab->rows().size(), 1);
        const QBrush failedGround = tab->model()->index(0, 2).data(Qt::BackgroundRole).value<QBrush>();
        QCOMPARE(failedGround.color(), Tokens::Records::failedRow);

        // "Retry Failed" sends the one row left, not those saved.
        sent.clear();
        auto *retry = tab->findChild<QPushButton *>("retryFailed");
        QVERIFY(retry && retry->isEnabled());
        // The card's two buttons in one size of words.
        auto *copy = tab->findChild<QPushButton *>("copyFailures");
        QVERIFY(copy);
        QCOMPARE(QFontInfo(copy->font()).pixelSize(), QFontInfo(retry->font()).pixelSize());
        scroll->ensureWidgetVisible(retry); // as far down as a person scrolls
        w.settle();
        VERIFY_SEEN(retry);
        QVERIFY(w.click(retry));
        QVERIFY(waitUntil([&] { return !tab->isImportRunning() && !sent.isEmpty(); }));
        QVERIFY(waitUntil([&] { return !tab->isImportRunning(); }));
        QCOMPARE(sent, QStringList({"Student 2"}));
        QCOMPARE(tab->failures().size(), 1);

        // Dismissed: the row stays, untinted, and the button asks for all again.
        QVERIFY(w.click(tab->findChild<QPushButton *>("dismissFailures")));
        QVERIFY(tab->failures().isEmpty());
        QCOMPARE(tab->rows().size(), 1);
        QVERIFY(count->isHidden() || !count->isVisibleTo(tab));
        QCOMPARE(tab->model()->index(0, 2).data(Qt::BackgroundRole).value<QBrush>().style(), Qt::NoBrush);
        QCOMPARE(send->text(), QString("Add All Students"));

        refuse = false;
        sent.clear();
        await(tab->submitRows());
        QCOMPARE(sent, QStringList({"Student 2"}));
        QVERIFY(tab->rows().isEmpty());
        VERIFY_TEXT_SEEN(tab, "No Excel data loaded");
    }

    // While an admission is sent "Add Student" holds a small white ring in
    // place of its words, takes no second press, and has its words back once
    // the answer comes.
    void admissionShowsARingWhileSending()
    {
        AppHarness w({1366, 900});
        w.signIn(kInstitute, 7);
        auto *form = w.open<RecordEntryPage>("StudentManagementScreen", kInstitute);
        QVERIFY(form);
        auto *submit = form->findChild<QPushButton *>("addStudent");
        QVERIFY(submit);
        form->setValue("name", "Asha Rao");
        form->setValue("city", "Pune");
        QCOMPARE(submit->text(), QStringLiteral("Add Student"));
        checkSubmitRingWhileSending(w, form, submit, QStringLiteral("/institute/submit_student1"));
    }

    // While rows are sent the page stays on its import: the form's tab comes
    // back to it with a word, the form's buttons are off (its submit not
    // claiming an admission), and the word is taken back once the run ends.
    void importHoldsThePage()
    {
        AppHarness w({1366, 900});
        TestEnv &env = w.env;
        w.signIn(kInstitute, 7);
        w.server().on("POST", "/institute/submit_student1", ScriptedServer::json(200, R"({"success":true})"));
        const QString path = env.dir.filePath("three.xlsx");
        QCOMPARE(writeSheet(path, fourInPune().mid(0, 3)), QString());
        auto *page = w.open<RecordEntryPage>("StudentManagementScreen", kInstitute);
        QVERIFY(page && page->tabs());
        RecordImportTab *tab = page->importTab();
        QTabWidget *tabs = page->tabs();
        showTab(tab);
        await(tab->parseExcelFile(path));
        auto *submit = page->findChild<QPushButton *>("addStudent");
        auto *clear = page->findChild<QPushButton *>("clearForm");
        QVERIFY(submit && clear);
        const QString refused = "Import in progress. Please wait until it finishes.";
        QStringList during;
        connect(&tab->runner(), &BulkImportRunner::progressChanged, tab, [&] {
            if (!during.isEmpty() || tab->runner().processed() != 1)
                return;
            tabs->setCurrentIndex(0); // a tap on "Manual Entry"
            during << (tabs->currentWidget() == tab ? "kept on import" : "form shown")
                   << (clear->isEnabled() ? "clear on" : "clear off")
                   << (submit->isEnabled() ? "submit on" : "submit off") << submit->text()
                   << (SnackBar::current(tab) == refused || SnackBar::queued(tab).contains(refused) ? "said" : "silent");
        });
        await(tab->submitRows());
        QCOMPARE(during, QStringList({"kept on import", "clear off", "submit off", "Add Student", "said"}));
        QVERIFY(tab->rows().isEmpty());
        QVERIFY(SnackBar::current(tab) != refused);
        QVERIFY(!SnackBar::queued(tab).contains(refused));
        // Afterwards the form is the user's again.
        tabs->setCurrentIndex(0);
        QCOMPARE(tabs->currentIndex(), 0);
        QVERIFY(clear->isEnabled());
        QVERIFY(submit->isEnabled());
    }

    // A row's photo fills its cell's 45 by 45 square, cropped to its middle.
    void importRowPhotoFillsItsSquare()
    {
        AppHarness w({1366, 900});
        TestEnv &env = w.env;
        w.signIn(kInstitute, 7);
        const QString sheet = env.dir.filePath("one.xlsx");
        QCOMPARE(writeSheet(sheet, fourInPune().mid(0, 1)), QString());
        // Three bands across: red, green, blue.
        QImage wide(120, 40, QImage::Format_RGB32);
        for (int x = 0; x < wide.width(); ++x)
            for (int y = 0; y < wide.height(); ++y)
                wide.setPixelColor(x, y, x < 40 ? Qt::red : x < 80 ? Qt::green : Qt::blue);
        const QString photo = env.dir.filePath("wide.png");
        QVERIFY(wide.save(photo, "PNG"));
        RecordImportTab *tab = importTab(w);
        showTab(tab);
        await(tab->parseExcelFile(sheet));
        QVERIFY(tab->setRowPhoto(0, photo));
        QCOMPARE(tab->table()->iconSize(), QSize(45, 45));
        QVERIFY(tab->table()->rowHeight(0) >= 45);
        const QIcon icon = tab->model()->index(0, 0).data(Qt::DecorationRole).value<QIcon>();
        const QImage shown = icon.pixmap(QSize(45, 45), 1.0).toImage();
        QCOMPARE(shown.size(), QSize(45, 45));
        for (const QPoint at : {QPoint(1, 1), QPoint(43, 1), QPoint(1, 43), QPoint(43, 43), QPoint(22, 22)}) {
            const QColor c = shown.pixelColor(at);
            QVERIFY2(c.green() > 200 && c.red() < 60 && c.blue() < 60, qPrintable(c.name()));
        }
    }

    // A row whose request got no answer may be stored: the retry asks
    // before it goes again, and sends it only when told to.
    void importAsksBeforeResendingUnanswered_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<int>("failedAfter");
        QTest::newRow("send again") << "dialogResend" << QStringList({"Student 2", "Student 3"}) << 0;
        QTest::newRow("skip them") << "dialogSkip" << QStringList({"Student 3"}) << 1;
        QTest::newRow("cancel") << "dialogCancel" << QStringList() << 2;
    }
    void importAsksBeforeResendingUnanswered()
    {
        QFETCH(QString, answer);
        QFETCH(QStringList, sent);
        QFETCH(int, failedAfter);
        AppHarness w({1366, 900});
        TestEnv &env = w.env;
        w.signIn(kInstitute, 7);
        bool firstRun = true;
        QStringList names;
        w.server().on("POST", "/institute/submit_student1", [&](const ScriptedServer::Request &r) {
            noteStudent(names, r);
            if (firstRun && r.body.contains("Student 2")) {
                ScriptedServer::Reply silent;
                silent.silent = true;
                return silent;
            }
            if (firstRun && r.body.contains("Student 3"))
                return ScriptedServer::json(200, R"({"success":false,"error":"Roll number already used"})");
            return ScriptedServer::json(200, R"({"success":true})");
        });
        const QString path = env.dir.filePath("three.xlsx");
        QCOMPARE(writeSheet(path, fourInPune().mid(0, 3)), QString());
        RecordImportTab *tab = importTab(w);
        showTab(tab);
        await(tab->parseExcelFile(path));
        await(tab->submitRows());
        QCOMPARE(tab->failures().size(), 2);
        // The words name what there is to do on this screen.
        QCOMPARE(tab->failures().first().reason,
                 QString("Request timed out. Please check your connection. - it may already be saved. Check the "
                         "student list before sending it again."));
        firstRun = false;
        names.clear();
        auto retry = tab->submitRows();
        QVERIFY(waitUntil([&] { return !GlassDialog::openOn(tab).isEmpty(); }));
        QWidget *dialog = GlassDialog::openOn(tab).first();
        VERIFY_TEXT_SEEN(dialog, "1 entry may already be saved. Send it again?");
        QCOMPARE(dialog->findChild<QPushButton *>("dialogSkip")->text(), QString("Skip It")); // one entry
        auto *button = dialog->findChild<QPushButton *>(answer);
        QVERIFY(button);
        QVERIFY(w.click(button));
        await(std::move(retry));
        QCOMPARE(names, sent);
        QCOMPARE(tab->rows().size(), failedAfter);
    }

    // Another workbook chosen empties the failed entries, even one that
    // cannot be read: its failures were of the rows sent before.
    void importAnotherWorkbookDropsTheFailedEntries()
    {
        AppHarness w({1366, 900});
        TestEnv &env = w.env;
        w.signIn(kInstitute, 7);
        w.server().on("POST", "/institute/submit_student1", [&](const ScriptedServer::Request &r) {
            return r.body.contains("Student 2")
                       ? ScriptedServer::json(200, R"({"success":false,"error":"Roll number already used"})")
                       : ScriptedServer::json(200, R"({"success":true})");
        });
        const QString path = env.dir.filePath("three.xlsx");
        QCOMPARE(writeSheet(path, fourInPune().mid(0, 3)), QString());
        RecordImportTab *tab = importTab(w);
        showTab(tab);
        await(tab->parseExcelFile(path));
        await(tab->submitRows());
        QCOMPARE(tab->failures().size(), 1);
        auto *count = tab->findChild<QLabel *>("failureCount");
        w.settle();
        VERIFY_SEEN(count);

        const QString broken = env.dir.filePath("broken.xlsx");
        QFile f(broken);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a workbook");
        f.close();
        await(tab->parseExcelFile(broken));
        w.settle();
        QVERIFY(tab->failures().isEmpty());
        QVERIFY(!count->isVisibleTo(tab));
        QCOMPARE(tab->rows().size(), 1); // the rows loaded before stay
        QCOMPARE(tab->model()->index(0, 2).data(Qt::BackgroundRole).value<QBrush>().style(), Qt::NoBrush);
        QCOMPARE(tab->findChild<QPushButton *>("sendButton")->text(), QString("Add All Students"));
    }

    // The preview's marks: the most rows beside the clear cross, the values
    // of three columns as chips of their tints, no calendar on dates.
    void importPreviewChips()
    {
        AppHarness w({1366, 900});
        TestEnv &env = w.env;
        w.signIn(kInstitute, 7);
        RecordImportTab *tab = importTab(w);
        showTab(tab);
        auto *load = tab->findChild<QPushButton *>("loadExcelButton");
        QVERIFY(!load->icon().isNull());
        struct Case
        {
            const char *gender, *days, *status;
            QColor genderTint, daysTint, statusTint;
        };
        const QList<Case> cases{
            {"Male", "mwf", "completed", Tokens::Records::blue.strong, Tokens::success, Tokens::success},
            {"FEMALE", "TTS", "done", Tokens::Records::pink, Tokens::warning, Tokens::warning},
            {"other", "allday", "", Tokens::Records::purple, Tokens::Records::blue.strong, Tokens::warning},
            {"x", "SUN", "paid", Tokens::Records::grey, Tokens::Records::grey, Tokens::warning},
        };
        QList<QStringList> rows;
        for (const Case &c : cases) {
            QStringList cells(int(StudentPages::importPlan().columns.size()));
            cells[0] = QStringLiteral("Student %1").arg(rows.size() + 1);
            cells[4] = c.gender;
            cells[6] = QStringLiteral("Pune");
            cells[14] = c.days;
            cells[18] = c.status;
            rows.append(cells);
        }
        const QString path = env.dir.filePath("chips.xlsx");
        QCOMPARE(writeSheet(path, rows), QString());
        await(tab->parseExcelFile(path));
        w.settle();
        RecordImportModel *model = tab->model();
        const int gender = model->columnOf("gender"), days = model->columnOf("batch_days"),
                  status = model->columnOf("course_fee_status"), city = model->columnOf("city");
        for (int r = 0; r < cases.size(); ++r) {
            const Case &c = cases.at(r);
            QCOMPARE(model->index(r, gender).data(RecordImportModel::ChipRole).value<QColor>(), c.genderTint);
            QCOMPARE(model->index(r, days).data(RecordImportModel::ChipRole).value<QColor>(), c.daysTint);
            QCOMPARE(model->index(r, status).data(RecordImportModel::ChipRole).value<QColor>(), c.statusTint);
            QVERIFY(!model->index(r, city).data(RecordImportModel::ChipRole).isValid());
            // A preview only read carries no calendar mark, blank or filled.
            for (const char *date : {"date_of_birth", "joining_date"})
                QVERIFY(!model->index(r, model->columnOf(date)).data(Qt::DecorationRole).isValid());
        }
        // Drawn as a chip: the cell holds the tint where a plain value has none.
        QTableView *table = tab->table();
        table->scrollTo(model->index(1, gender));
        w.settle();
        const QImage shot = table->viewport()->grab().toImage();
        const auto pinkish = [&](const QModelIndex &at) {
            const QRect cell = table->visualRect(at);
            for (int y = cell.top(); y <= cell.bottom(); ++y)
                for (int x = cell.left(); x <= cell.right(); ++x) {
                    const QColor px = shot.pixelColor(x * shot.devicePixelRatio(), y * shot.devicePixelRatio());
                    if (px.red() > px.green() + 60 && px.blue() > px.green() + 20)
                        return true;
                }
            return false;
        };
        QVERIFY(pinkish(model->index(1, gender)));
        QVERIFY(!pinkish(model->index(1, city)));

        auto *most = tab->findChild<QLabel *>("maxNote");
        QCOMPARE(most->text(), QString("Max: 50 entries"));
        VERIFY_SEEN(most);
        auto *clear = tab->findChild<QPushButton *>("clearAll");
        QVERIFY(clear->text().isEmpty());
        QVERIFY(!clear->icon().isNull());
        QCOMPARE(clear->toolTip(), QString("Clear all data"));
        VERIFY_SEEN(clear);
        VERIFY_TEXTS_WHOLE(w);
    }

    // The preview's heading and the failure panel count one row as one.
    // Column A blank (after trimming) is no student: passed over, not
    // counted; a name without a city is counted, in the load's one green
    // message, and not named again on a line of its own.
    void importPassesOverRowsWithoutName_data()
    {
        QTest::addColumn<QList<QStringList>>("sheet"); // name, city, roll number
        QTest::addColumn<QList<int>>("loaded");
        QTest::addColumn<QString>("said");
        const QString loaded2 = QStringLiteral("Successfully loaded 2 students from Excel");
        QTest::newRow("blank names only") << QList<QStringList>{{"Asha", "Pune", ""}, {"   ", "Pune", "R-9"}, {"", "Nagpur", ""}, {"Meera", "Pune", ""}}
                                          << QList<int>{2, 5} << loaded2;
        QTest::newRow("blank name and no city") << QList<QStringList>{{"Asha", "Pune", ""}, {" ", "Pune", "R-9"}, {"Ravi", "", "R-2"}, {"Meera", "Pune", ""}}
                                                << QList<int>{2, 5} << loaded2 + " (1 row(s) skipped: Name and City are required)";
        QTest::newRow("two without a city") << QList<QStringList>{{"Asha", "", ""}, {"Ravi", "  ", ""}, {"Meera", "Pune", ""}, {"", "", "R-4"}}
                                            << QList<int>{4} << "Successfully loaded 1 student from Excel (2 row(s) skipped: Name and City are required)";
        QTest::newRow("no name anywhere") << QList<QStringList>{{"", "Pune", "R-1"}, {"\t", "Pune", "R-2"}}
                                          << QList<int>{} << "No valid data found in Excel file. Please check the format.";
    }
    void importPassesOverRowsWithoutName()
    {
        QFETCH(QList<QStringList>, sheet);
        QFETCH(QList<int>, loaded);
        QFETCH(QString, said);
        AppHarness w({1280, 800});
        w.signIn(kInstitute, 7);
        QList<QStringList> rows;
        for (const QStringList &r : sheet) {
            QStringList cells(int(StudentPages::importPlan().columns.size()));
            cells[0] = r[0];
            cells[6] = r[1];
            cells[1] = r[2];
            rows.append(cells);
        }
        const QString path = w.env.dir.filePath("names.xlsx");
        QCOMPARE(writeSheet(path, rows), QString());
        RecordImportTab *tab = importTab(w);
        showTab(tab);
        await(tab->parseExcelFile(path));
        VERIFY_SNACK_SEEN(w, said);
        QList<int> read;
        for (const RecordImportRow &r : tab->rows())
            read.append(r.excelRow);
        QCOMPARE(read, loaded);
        // The count is said once: no other message, no line under the table.
        QCOMPARE(SnackBar::shown(w.window()), QStringList{said});
        for (QLabel *label : tab->findChildren<QLabel *>())
            QVERIFY2(!label->isVisible() || !label->text().contains("left out"), qPrintable(label->text()));
    }

    void importCountsOneAsOne_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("failed");
        QTest::newRow("one") << 1 << "Excel Data (1 student)" << "1 entry failed to save";
        QTest::newRow("two") << 2 << "Excel Data (2 students)" << "2 entries failed to save";
    }
    void importCountsOneAsOne()
    {
        QFETCH(int, rows);
        QFETCH(QString, header);
        QFETCH(QString, failed);
        AppHarness w({1280, 800});
        TestEnv &env = w.env;
        w.signIn(kInstitute, 7);
        w.server().on("POST", "/institute/submit_student1",
                      ScriptedServer::json(200, R"({"success":false,"error":"Roll number already used"})"));
        const QString path = env.dir.filePath("few.xlsx");
        QCOMPARE(writeSheet(path, fourInPune().mid(0, rows)), QString());
        RecordImportTab *tab = importTab(w);
        showTab(tab);
        await(tab->parseExcelFile(path));
        auto *heading = tab->findChild<QLabel *>("importHeader");
        QVERIFY(heading);
        QCOMPARE(heading->text(), header);
        await(tab->submitRows());
        QCOMPARE(tab->failures().size(), rows);
        VERIFY_SNACK_SEEN(w, rows == 1 ? QString("1 entry failed to save. See the list below.")
                                       : QString("2 entries failed to save. See the list below."));
        auto *count = tab->findChild<QLabel *>("failureCount");
        QVERIFY(count);
        QCOMPARE(count->text(), failed);
        VERIFY_SEEN(count);
    }

    // A refused token mid-run ends it as a lost session: the refused row is
    // not sent again, the rows after it not at all, and all stay loaded.
    void importEndsOnLostSession()
    {
        AppHarness w({1280, 800});
        TestEnv &env = w.env;
        ScriptedServer &server = w.server();
        w.signIn(kInstitute, 7);
        int calls = 0;
        server.on("POST", "/institute/submit_student1", [&](const ScriptedServer::Request &) {
            ++calls;
            return calls == 2 ? ScriptedServer::json(401, R"({"success":false,"error":"expired"})")
                              : ScriptedServer::json(200, R"({"success":true})");
        });
        const QString path = env.dir.filePath("four.xlsx");
        QCOMPARE(writeSheet(path, fourInPune()), QString());
        QSignalSpy lost(&SessionEvents::instance(), &SessionEvents::sessionLost);
        QStringList reasons; // as the login screen is told them
        QObject said;
        connect(&SessionEvents::instance(), &SessionEvents::lossReasonChanged, &said,
                [&] { reasons.append(SessionEvents::instance().lossReason()); });
        // The page on its own, outside the program's pages, so it stays when
        // the login screen takes over and its rows can be read.
        ScreenContext context = ScreenContext::current(kInstitute);
        std::unique_ptr<RecordEntryPage> page(
            qobject_cast<RecordEntryPage *>(ScreenCatalogue::build("StudentManagementScreen", context)));
        QVERIFY(page);
        page->show();
        RecordImportTab *tab = page->importTab();
        await(tab->parseExcelFile(path));
        await(tab->submitRows());
        QCOMPARE(calls, 2);
        QVERIFY(lost.count() >= 1);
        QVERIFY(!AuthService::getCurrentUser());
        QCOMPARE(tab->rows().size(), 3);
        QCOMPARE(tab->failures().first().excelRow, 3);
        QVERIFY(GlassDialog::openOn(tab).isEmpty()); // the login screen takes over
        // The login screen says what became of the rows.
        QCOMPARE(reasons, QStringList({"Session expired. Please login again. Saved: 1. Sheet rows not saved: 3-5."}));
    }

    // An older search's answer never replaces a newer one's list.
    void pickerDropsStaleAnswers()
    {
        AppHarness w({1280, 800});
        ScriptedServer &server = w.server();
        w.signIn(kInstitute, 7);
        server.on("POST", "/institute/get_students2", [](const ScriptedServer::Request &r) {
            const QString search = r.form().queryItemValue("search");
            if (search == "old") {
                ScriptedServer::Reply silent;
                silent.silent = true;
                return silent;
            }
            return ScriptedServer::json(200, R"({"success":true,"students":[{"id":"5","name":"Newest"}]})");
        });
        auto *picker = w.open<RecordDirectoryPage>("EditStudentScreen", kInstitute);
        QVERIFY(picker);
        QVERIFY(waitUntil([&] { return !picker->isLoading(); }));
        picker->searchField()->setText("old");
        picker->handleSearch();
        picker->searchField()->setText("new");
        picker->handleSearch();
        QVERIFY(waitUntil([&] { return !picker->isRequesting(); }));
        QCOMPARE(server.requestsTo("/institute/get_students2").size(), 3);
        // Both searches went out; on connections of their own, either may reach the server first.
        QStringList asked;
        for (const ScriptedServer::Request &r : server.requestsTo("/institute/get_students2").mid(1))
            asked << r.form().queryItemValue("search");
        asked.sort();
        QCOMPARE(asked, QStringList({"new", "old"}));
        QCOMPARE(picker->model()->rowCount(), 1);
        QCOMPARE(picker->model()->records().first().value("name").toString(), QString("Newest"));
        QCOMPARE(picker->errorText(), QString());
        QVERIFY(!picker->isLoading());
        // The picker sends no e-mail; the directory does.
        QVERIFY(!server.requestsTo("/institute/get_students2").first().form().hasQueryItem("email"));
    }

    // The edit picker shows its load errors (a refusal, a status).
    void pickerShowsLoadErrors_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("shown");
        QTest::newRow("refused") << 200 << QByteArray(R"({"success":false,"error":"Database busy"})")
                                 << "Failed to load students: Database busy";
        QTest::newRow("status") << 500 << QByteArray(R"({"success":false})") << "Failed to load students: 500";
    }
    void pickerShowsLoadErrors()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, shown);
        AppHarness w({1280, 800});
        ScriptedServer &server = w.server();
        w.signIn(kInstitute, 7);
        server.on("POST", "/institute/get_students2", ScriptedServer::json(status, body));
        auto *picker = w.open<RecordDirectoryPage>("EditStudentScreen", kInstitute);
        QVERIFY(picker);
        QVERIFY(waitUntil([&] { return !picker->isLoading(); }));
        QCOMPARE(picker->errorText(), shown);
        VERIFY_TEXT_SEEN(picker, picker->errorText());
    }

    // The completion cards show who the student is and how to reach them
    // (DOB, e-mail, address; "Not specified" for what is missing), two to a
    // row at 1280, each with its own "Update Status" that opens the dialog;
    // the completed students' cards give every field of the record, three to a row.
    void completionAndCompletedCards()
    {
        AppHarness w({1280, 800});
        ScriptedServer &server = w.server();
        w.signIn(kInstitute, 7);
        server.on("POST", "/institute/complete_students",
                  ScriptedServer::json(200, R"({"success":true,"students":[
                      {"id":1,"name":"Asha Rao","roll_number":"R-7","gender":"female","father_name":"Ravi Rao",
                       "date_of_birth":"2008-01-02","email":"asha@example.test","phone":"9820011223",
                       "course_name":"JEE","batch_time":"9 AM","teacher_name":"Mr Iyer"},
                      {"id":2,"name":"Kabir","address":"MG Road, Pune"}]})"));
        auto *page = new CompleteStudentScreen;
        w.push(page);
        QVERIFY(waitUntil([&] { return !page->isLoading() && page->model()->rowCount() == 2; }));
        const QStringList asha = page->model()->index(0, 0).data(RecordListModel::LinesRole).toStringList();
        QCOMPARE(asha, (QStringList{"Father: Ravi Rao", "Gender: female", "DOB: 2008-01-02", "Email: asha@example.test",
                                    "Phone: 9820011223", "Address: Not specified", "Course: JEE", "Batch: 9 AM", "Teacher: Mr Iyer"}));
        // The roll number under the name; "N/A" without one.
        QCOMPARE(page->model()->index(0, 0).data(RecordListModel::BadgeRole).toString(), QStringLiteral("Roll No: R-7"));
        QCOMPARE(page->model()->index(1, 0).data(RecordListModel::BadgeRole).toString(), QStringLiteral("Roll No: N/A"));
        QVERIFY(page->model()->index(1, 0).data(RecordListModel::LinesRole).toStringList().contains("Address: MG Road, Pune"));
        auto *grid = page->findChild<RecordCardGrid *>();
        QVERIFY(grid);
        QVERIFY(waitUntil([&] { return grid->columns() == 2; }));
        // Each card: its details in three titled groups of three, each label
        // in its column and its value after it; a card as wide as 0.8 of its height.
        {
            auto *cards = qobject_cast<RecordCardDelegate *>(grid->itemDelegate());
            QVERIFY(cards);
            QStyleOptionViewItem option;
            option.initFrom(grid->viewport());
            option.font = grid->font();
            option.rect = grid->visualRect(grid->model()->index(0, 0));
            QVERIFY(qAbs(double(option.rect.width()) / option.rect.height() - 0.8) < 0.05);
            DrawnPlacesDevice drawn(option.rect.right() + 20, option.rect.bottom() + 20);
            {
                QPainter p(&drawn);
                cards->paint(&p, option, grid->model()->index(0, 0));
            }
            const auto placeOf = [&](const QString &text) {
                for (const auto &[t, box] : drawn.engine.texts)
                    if (t == text)
                        return box;
                return QRectF();
            };
            QStringList order;
            for (const char *text : {"Personal Info", "Father:", "Gender:", "DOB:", "Contact Info", "Email:", "Phone:", "Address:",
                                     "Academic Info", "Course:", "Batch:", "Teacher:"}) {
                const QRectF box = placeOf(QString::fromLatin1(text));
                QVERIFY2(!box.isNull(), text);
                QVERIFY2(box.bottom() <= option.rect.bottom(), text);
                order.append(QString::number(box.top()));
            }
            for (qsizetype i = 1; i < order.size(); ++i)
                QVERIFY(order[i].toDouble() > order[i - 1].toDouble());
            // Every value from one column, 70 past its label's start.
            const QRectF father = placeOf("Father:"), value = placeOf("Ravi Rao"), email = placeOf("asha@example.test");
            QVERIFY(!value.isNull() && !email.isNull());
            QCOMPARE(value.left(), email.left());
            QVERIFY(value.left() >= father.left() + 70);
        }
        // The grid settles: its cards keep one size whether the scroll bar
        // shows or not (no relaying out for ever).
        QSet<QPair<int, int>> sizes;
        for (int i = 0; i < 21; ++i) {
            QCoreApplication::processEvents();
            sizes.insert({grid->cardSize().width(), grid->cardSize().height()});
        }
        QCOMPARE(sizes.size(), 1);
        const QModelIndex second = grid->model()->index(1, 0);
        const QPoint button = grid->actionCentre(second, "updateStatus");
        QVERIFY(!button.isNull());
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, button);
        QVERIFY(waitUntil([&] { return page->modal(); }));
        auto *who = page->modal()->findChild<QLabel *>("modalStudent");
        QVERIFY(who);
        QCOMPARE(who->text(), QString("Student: Kabir"));
        VERIFY_SEEN(who);
        QCOMPARE(page->dateField()->labelText(), QStringLiteral("Completion Date *"));
        // No barrier: the cards beside it take the pointer, and another
        // card's "Update Status" switches the dialog to that student.
        {
            QWidget *window = grid->window();
            const auto pressCard = [&](int row, bool left) {
                // The button brought into view (a card is taller than the window).
                const QModelIndex index = grid->model()->index(row, 0);
                QScrollBar *bar = grid->verticalScrollBar();
                bar->setValue(bar->value() + grid->actionCentre(index, "updateStatus").y() - grid->viewport()->height() / 2);
                const QRect card = grid->visualRect(index);
                const QPoint at(left ? card.left() + 30 : card.right() - 30, grid->actionCentre(index, "updateStatus").y());
                QWidget *hit = window->childAt(grid->viewport()->mapTo(window, at));
                QCOMPARE(hit, grid->viewport());
                QTest::mouseClick(hit, Qt::LeftButton, {}, at);
            };
            const auto modalFor = [&](const char *who) {
                auto *shown = page->modal() ? page->modal()->findChild<QLabel *>("modalStudent") : nullptr;
                return shown && shown->text() == QLatin1String(who);
            };
            pressCard(0, true);
            QVERIFY(waitUntil([&] { return modalFor("Student: Asha Rao"); }));
            QCOMPARE(Popup::openOn(page).size(), 1);
            pressCard(1, false);
            QVERIFY(waitUntil([&] { return modalFor("Student: Kabir"); }));
            QCOMPARE(Popup::openOn(page).size(), 1);
        }
        // Its close button closes it, nothing sent.
        auto *close = page->modal()->findChild<QPushButton *>("popupClose");
        QVERIFY(close);
        VERIFY_SEEN(close);
        close->click();
        QVERIFY(waitUntil([&] { return !page->modal(); }));
        QCOMPARE(server.requestsTo("/institute/complete_course1").size(), 0);
        // A press on a card away from its button opens nothing, and a card
        // cut by the top edge stays where it is under the pointer, its
        // button's dialog opening with the grid still.
        {
            QScrollBar *bar = grid->verticalScrollBar();
            bar->setValue(qMin(60, bar->maximum()));
            QVERIFY(bar->value() > 0);
            const int scrolled = bar->value();
            const QRect first = grid->visualRect(grid->model()->index(0, 0));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(first.left() + 30, first.top() + 200));
            w.settle();
            QVERIFY(!page->modal());
            QCOMPARE(bar->value(), scrolled);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->actionCentre(grid->model()->index(0, 0), "updateStatus"));
            QVERIFY(waitUntil([&] { return page->modal(); }));
            w.settle();
            QCOMPARE(bar->value(), scrolled);
            page->modal()->findChild<QPushButton *>("popupClose")->click();
            QVERIFY(waitUntil([&] { return !page->modal(); }));
            bar->setValue(0);
        }

        // The dialog is the page's: a page pushed over it takes it away.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, button);
        QVERIFY(waitUntil([&] { return page->modal(); }));
        QPointer<Popup> open = page->modal();
        QVERIFY(open);
        w.push(new QWidget);
        QVERIFY(waitUntil([&] { return !open; }));

        server.on("POST", "/institute/completestudentdata1",
                  ScriptedServer::json(200, R"({"success":true,"students":[
                      {"name":"Asha Rao","roll_number":"R-7","father_name":"Ravi Rao","gender":"female","email":"asha@example.test",
                       "phone":"9820011223","teacher_name":"Mr Iyer","course_name":"JEE","batch_time":"9 AM","batch_days":"Mon-Fri",
                       "completion_status":"completed","completion_date":"2024-04-30","remarks":"Topper"}]})"));
        auto *done = new CompleteStudentDataScreen;
        w.push(done);
        QVERIFY(waitUntil([&] { return !done->isLoading() && done->model()->rowCount() == 1; }));
        const QStringList lines = done->model()->index(0, 0).data(RecordListModel::LinesRole).toStringList();
        QCOMPARE(lines, (QStringList{"Name: Asha Rao", "Roll Number: R-7", "Father's Name: Ravi Rao", "Gender: female",
                                     "Email: asha@example.test", "Phone: 9820011223", "Home Phone: N/A", "Teacher: Mr Iyer",
                                     "Course: JEE", "Batch Time: 9 AM", "Batch Days: Mon-Fri", "Status: completed",
                                     "Completion Date: 2024-04-30", "Remarks: Topper"}));
        auto *doneGrid = done->findChild<RecordCardGrid *>();
        QVERIFY(doneGrid);
        QVERIFY(waitUntil([&] { return doneGrid->columns() == 3; }));
    }

    // A save holds the whole window under a progress card until its
    // answer; Search is a mark beside the field.
    void completionSaveUnderProgressCard()
    {
        AppHarness w({1280, 800});
        ScriptedServer &server = w.server();
        w.signIn(kInstitute, 7);
        server.on("POST", "/institute/complete_students",
                  ScriptedServer::json(200, R"({"success":true,"students":[{"id":1,"name":"Asha Rao"}]})"));
        ScriptedServer::Reply late = ScriptedServer::json(200, R"({"success":true})");
        late.held = true;
        server.on("POST", "/institute/complete_course1", late);
        auto *page = new CompleteStudentScreen;
        w.push(page);
        QVERIFY(waitUntil([&] { return !page->isLoading() && page->model()->rowCount() == 1; }));
        auto *go = page->findChild<QToolButton *>(QStringLiteral("searchButton"));
        QVERIFY(go);
        QVERIFY(go->text().isEmpty());
        QVERIFY(!go->icon().isNull());
        QCOMPARE(go->toolTip(), QStringLiteral("Search"));
        page->showStudentDetails(page->model()->records().first());
        QVERIFY(page->modal());
        auto *save = page->modal()->findChild<QPushButton *>(QStringLiteral("saveStatus"));
        QVERIFY(save);
        save->click();
        QVERIFY(waitUntil([&] { return server.requestsTo("/institute/complete_course1").size() == 1; }));
        auto *cover = w.window()->findChild<QWidget *>(QStringLiteral("savingCover"));
        QVERIFY(cover && cover->isVisible());
        QCOMPARE(cover->geometry(), w.window()->rect());
        // Nothing under it takes a click: the cover is on top where Save stands.
        const QPoint onSave = save->mapTo(w.window(), save->rect().center());
        QCOMPARE(w.window()->childAt(onSave)->window(), w.window());
        QVERIFY(cover->isAncestorOf(w.window()->childAt(onSave)) || w.window()->childAt(onSave) == cover);
        QVERIFY(server.release("/institute/complete_course1"));
        QVERIFY(waitUntil([&] { return !w.window()->findChild<QWidget *>(QStringLiteral("savingCover")); }));
        VERIFY_SNACK_SEEN(w, "Student marked as complete successfully!");
    }

    // Typing in the course-completion search sends one request after the pause.
    // The status chips come from every record loaded: a filter or a search
    // that leaves fewer cards keeps every chip, with its own label, and the
    // chosen one marked; the dates are buttons that say their day, each with
    // a cross that clears it alone, each chooser bounded by the other day.
    void completedFiltersKeepTheirChips()
    {
        AppHarness w({1280, 800});
        ScriptedServer &server = w.server();
        w.signIn(kInstitute, 7);
        server.on("POST", "/institute/completestudentdata1",
                  ScriptedServer::json(200, R"({"success":true,"students":[
                      {"name":"Asha","completion_status":" Completed ","completion_date":"2024-03-15"},
                      {"name":"Raj","completion_status":"left","completion_date":"15/3/2024"},
                      {"name":"Meera","completion_status":"notcoming","completion_date":"2024-06-20"},
                      {"name":"Kabir","completion_status":"completed","completion_date":"N/A"}]})"));
        auto *done = new CompleteStudentDataScreen;
        w.push(done);
        QVERIFY(waitUntil([&] { return !done->isLoading() && done->model()->rowCount() == 4; }));
        const QStringList all{"All", "Completed", "Left", "Notcoming"};
        QCOMPARE(done->chipLabels(), all);
        // The sections open from the mark in the search field.
        QVERIFY(!done->filtersOpen());
        QCOMPARE(done->filtersToggle()->toolTip(), QStringLiteral("Filters"));
        done->filtersToggle()->trigger();
        QVERIFY(done->filtersOpen());
        w.settle();
        const auto chip = [done](const QString &label) -> QToolButton * {
            for (QToolButton *b : done->findChildren<QToolButton *>(QStringLiteral("statusChip")))
                if (b->text() == label)
                    return b;
            return nullptr;
        };
        QVERIFY(chip("Left"));
        VERIFY_SEEN(chip("Left"));
        chip("Left")->click();
        QCOMPARE(done->filter().status, QStringLiteral("left"));
        QCOMPARE(done->countText(), QStringLiteral("Showing 1 of 4"));
        QCOMPARE(done->chipLabels(), all);
        QVERIFY(chip("Left")->isChecked());
        QVERIFY(!chip("All")->isChecked());
        // A search that leaves one card keeps the chips too, and a chip does what it says.
        chip("All")->click();
        done->searchField()->setText("aj");
        QVERIFY(waitUntil([&] { return done->shownCount() == 1; }));
        QCOMPARE(done->chipLabels(), all);
        chip("Completed")->click();
        QCOMPARE(done->filter().status, QStringLiteral("completed"));
        QCOMPARE(done->shownCount(), 0);
        done->searchField()->setText({});
        QVERIFY(waitUntil([&] { return done->shownCount() == 2; }));
        QVERIFY(chip("Completed")->isChecked());
        done->clearFilters();

        // The dates: a label in grey until set, then the day with its cross.
        QCOMPARE(done->dateButtonText(true), QStringLiteral("From date"));
        QCOMPARE(done->dateButtonText(false), QStringLiteral("To date"));
        auto *fromClear = done->findChild<QToolButton *>(QStringLiteral("fromClear"));
        QVERIFY(fromClear && !fromClear->isVisible());
        // "Clear filters" comes and goes in a room kept for it: the cards under the panel stay put.
        auto *panel = done->findChild<QWidget *>(QStringLiteral("filterPanel"));
        QVERIFY(panel);
        w.settle();
        const int panelHigh = panel->height();
        done->setFrom(QDate(2024, 3, 15));
        w.settle();
        QVERIFY(done->findChild<QPushButton *>(QStringLiteral("clearFilters"))->isVisible());
        QCOMPARE(panel->height(), panelHigh);
        QCOMPARE(done->dateButtonText(true), QStringLiteral("15-03-2024"));
        QVERIFY(fromClear->isVisible());
        // 15-03-2024, 15/3/2024 and 2024-06-20 pass; "N/A" never does once a date is set.
        QCOMPARE(done->countText(), QStringLiteral("Showing 3 of 4"));
        done->setTo(QDate(2024, 3, 15));
        QCOMPARE(done->countText(), QStringLiteral("Showing 2 of 4"));
        QCOMPARE(done->toPicker()->first(), QDate(2024, 3, 15));
        QCOMPARE(done->fromPicker()->last(), QDate(2024, 3, 15));
        fromClear->click();
        QCOMPARE(done->dateButtonText(true), QStringLiteral("From date"));
        QCOMPARE(done->dateButtonText(false), QStringLiteral("15-03-2024"));
        QCOMPARE(done->fromPicker()->last(), QDate(2024, 3, 15));
        // The "to" chooser opens bounded by a later "from" day, on that day.
        done->findChild<QToolButton *>(QStringLiteral("toClear"))->click();
        const QDate later = Clock::now().date().addDays(40);
        done->setFrom(later);
        done->findChild<QToolButton *>(QStringLiteral("toDate"))->click();
        auto *calendar = w.window()->findChild<QCalendarWidget *>(QStringLiteral("pickerCalendar"));
        QVERIFY(calendar);
        QCOMPARE(calendar->minimumDate(), later);
        QCOMPARE(calendar->selectedDate(), later);
        QCOMPARE(calendar->window()->windowTitle(), QStringLiteral("Select To Date"));
        // It opens at its own button, not at the "from" one.
        QCOMPARE(calendar->window()->x(), done->findChild<QToolButton *>(QStringLiteral("toDate"))->mapToGlobal(QPoint()).x());
        // The help text shows in the chooser itself, not only on a window title.
        auto *help = calendar->window()->findChild<QLabel *>(QStringLiteral("pickerHelp"));
        QVERIFY(help);
        QCOMPARE(help->text(), QStringLiteral("Select To Date"));
        VERIFY_SEEN(help);
        calendar->window()->close();
    }

    // The band holds the product's mark and name and "Back"; the title and
    // the search (at most 600 wide, centred) stand on the page under it.
    // While the first list loads, bars stand for the title, the search and
    // the count, never the real "Showing 0 of 0".
    void completedPageHeadAndPlaceholders()
    {
        AppHarness w({1280, 800});
        ScriptedServer &server = w.server();
        w.signIn(kInstitute, 7);
        ScriptedServer::Reply late = ScriptedServer::json(200, R"({"success":true,"students":[{"name":"Asha Rao"}]})");
        late.held = true;
        server.on("POST", "/institute/completestudentdata1", late);
        auto *done = new CompleteStudentDataScreen;
        w.push(done);
        QVERIFY(waitUntil([&] { return server.requestsTo("/institute/completestudentdata1").size() == 1; }));
        QVERIFY(done->isLoading());
        PageHeader *header = done->frame()->header();
        auto *name = header->findChild<QLabel *>(QStringLiteral("brandName"));
        QVERIFY(name);
        QCOMPARE(name->text(), QStringLiteral("tessarivolund"));
        auto *mark = header->findChild<QWidget *>(QStringLiteral("brandMark"));
        QVERIFY(mark && mark->isVisible());
        QCOMPARE(mark->size(), QSize(32, 32));
        QCOMPARE(header->backButton()->text(), QStringLiteral("Back"));
        QCOMPARE(header->backButton()->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
        QVERIFY(!header->titleLabel()->isVisible());
        auto *title = done->findChild<QLabel *>(QStringLiteral("pageHeading"));
        QVERIFY(title);
        QCOMPARE(title->text(), QStringLiteral("Complete Student Data"));
        QVERIFY(!header->isAncestorOf(title));
        QWidget *row = done->searchField()->parentWidget();
        QVERIFY(!header->isAncestorOf(row));
        QVERIFY(row->width() <= 600);
        const int middle = row->mapTo(done, row->rect().center()).x();
        QVERIFY2(qAbs(middle - done->width() / 2) <= 2, qPrintable(QString::number(middle)));
        QVERIFY(title->mapTo(done, QPoint()).y() >= header->height());
        QVERIFY(row->mapTo(done, QPoint()).y() > title->mapTo(done, QPoint()).y());
        // The placeholder bars over the head: the words under them veiled.
        auto *bars = done->findChild<QWidget *>(QStringLiteral("headingPlaceholders"));
        QVERIFY(bars && bars->isVisible());
        auto *count = done->findChild<QLabel *>(QStringLiteral("countLine"));
        QVERIFY(count);
        for (QWidget *veiled : {static_cast<QWidget *>(title), static_cast<QWidget *>(count)}) {
            auto *effect = qobject_cast<QGraphicsOpacityEffect *>(veiled->graphicsEffect());
            QVERIFY(effect);
            QCOMPARE(effect->opacity(), 0.0);
        }
        server.release("/institute/completestudentdata1");
        QVERIFY(waitUntil([&] { return !done->isLoading(); }));
        QVERIFY(!done->findChild<QWidget *>(QStringLiteral("headingPlaceholders")));
        QVERIFY(!count->graphicsEffect());
        QCOMPARE(done->countText(), QStringLiteral("Showing 1 of 1"));
        VERIFY_TEXT_SEEN(done, done->countText());
        // A date's cross stands inside its button.
        auto *from = done->findChild<QToolButton *>(QStringLiteral("fromDate"));
        auto *cross = done->findChild<QToolButton *>(QStringLiteral("fromClear"));
        QVERIFY(from && cross);
        QCOMPARE(cross->parentWidget(), from);
    }

    // The placeholder cards stand where the loaded cards come, the grid's
    // scroll bar's room left out of both: nothing moves as the list comes.
    void completedPlaceholdersWhereCardsCome_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("three") << 1280 << 3;
        QTest::newRow("two") << 900 << 2;
        QTest::newRow("one") << 600 << 1;
    }
    void completedPlaceholdersWhereCardsCome()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        AppHarness w({width, 800});
        ScriptedServer &server = w.server();
        w.signIn(kInstitute, 7);
        QStringList students;
        for (int i = 0; i < 6; ++i)
            students << QStringLiteral(R"({"name":"Student %1","completion_status":"completed"})").arg(i);
        ScriptedServer::Reply late =
            ScriptedServer::json(200, QStringLiteral(R"({"success":true,"students":[%1]})").arg(students.join(',')).toUtf8());
        late.held = true;
        server.on("POST", "/institute/completestudentdata1", late);
        auto *done = new CompleteStudentDataScreen;
        w.push(done);
        QVERIFY(waitUntil([&] { return server.requestsTo("/institute/completestudentdata1").size() == 1; }));
        w.settle();
        auto *skeleton = done->findChild<QWidget *>(QStringLiteral("gridPlaceholder"));
        QVERIFY(skeleton && skeleton->isVisible());
        // The placeholder cards of the first row, as drawn (the largest shapes).
        DrawnPlacesDevice device(skeleton->width(), skeleton->height());
        {
            QPainter p(&device);
            skeleton->render(&p);
        }
        QList<QRectF> placeholders;
        for (const QRectF &shape : std::as_const(device.engine.shapes))
            if (shape.width() > 150 && shape.width() < skeleton->width() - 8 && shape.height() > 300 && shape.top() < 40)
                placeholders.append(shape.translated(skeleton->mapTo(w.window(), QPoint())));
        std::sort(placeholders.begin(), placeholders.end(), [](const QRectF &a, const QRectF &b) { return a.left() < b.left(); });
        QCOMPARE(placeholders.size(), columns);

        server.release("/institute/completestudentdata1");
        QVERIFY(waitUntil([&] { return !done->isLoading() && done->model()->rowCount() == students.size(); }));
        w.settle();
        auto *grid = done->findChild<RecordCardGrid *>();
        QVERIFY(grid && grid->isVisible());
        QVERIFY(grid->verticalScrollBar()->isVisible());
        auto *cards = qobject_cast<RecordCardDelegate *>(grid->itemDelegate());
        QVERIFY(cards);
        for (int i = 0; i < columns; ++i) {
            const QRectF card = cards->cardRect(QRectF(grid->visualRect(grid->model()->index(i, 0))))
                                    .translated(grid->viewport()->mapTo(w.window(), QPoint()));
            QVERIFY2(qAbs(card.left() - placeholders.at(i).left()) <= 1 && qAbs(card.right() - placeholders.at(i).right()) <= 1,
                     qPrintable(QStringLiteral("column %1: card %2 to %3, placeholder %4 to %5")
                                    .arg(i).arg(card.left()).arg(card.right())
                                    .arg(placeholders.at(i).left()).arg(placeholders.at(i).right())));
        }
    }

    // The completed students' page lies on three faint colour spots under
    // its band, which keeps its own colours; the cards are frosted panes
    // the spots show through.
    void completedPageOnSoftSpots()
    {
        AppHarness w({1280, 800});
        w.signIn(kInstitute, 7);
        QStringList students;
        for (int i = 0; i < 3; ++i)
            students << QStringLiteral(R"({"name":"Student %1","completion_status":"completed"})").arg(i);
        auto *done = pushedWith<CompleteStudentDataScreen>(w, "/institute/completestudentdata1", students);
        QVERIFY(done);
        w.settle();
        auto *grid = done->findChild<RecordCardGrid *>();
        QVERIFY(grid && grid->isVisible());
        GlassBackground *ground = nullptr;
        for (QWidget *up = grid; up && !ground; up = up->parentWidget())
            ground = qobject_cast<GlassBackground *>(up);
        QVERIFY(ground);
        QCOMPARE(ground->colors().size(), 3);
        const QImage shot = w.window()->grab().toImage();
        // The band still its dark blue.
        PageHeader *header = done->frame()->header();
        const QColor band = shot.pixelColor(header->mapTo(w.window(), QPoint(header->width() / 2, 4)));
        QVERIFY2(band.blue() > band.red() + 60, qPrintable(band.name()));
        // A card's face, where no word lies (its right edge, half way down): not plain white.
        auto *cards = qobject_cast<RecordCardDelegate *>(grid->itemDelegate());
        QVERIFY(cards);
        const QRectF card = cards->cardRect(QRectF(grid->visualRect(grid->model()->index(0, 0))));
        const QPoint face = grid->viewport()->mapTo(w.window(), QPointF(card.right() - 8, card.center().y()).toPoint());
        const QColor on = shot.pixelColor(face);
        QVERIFY2(on != QColor(Qt::white) && on.red() > 200 && on.green() > 200 && on.blue() > 200, qPrintable(on.name()));
    }

    // A failed load under a red error mark, with Retry; nothing matching
    // shows no "Clear Search" (the search and filters clear themselves).
    void completedFailureAndNoMatch()
    {
        AppHarness w({1280, 800});
        ScriptedServer &server = w.server();
        w.signIn(kInstitute, 7);
        int asked = 0;
        server.on("POST", "/institute/completestudentdata1", [&](const ScriptedServer::Request &) {
            return ++asked == 1 ? ScriptedServer::json(500, R"({"success":false})")
                                : ScriptedServer::json(200, R"({"success":true,"students":[{"name":"Asha Rao","completion_status":"left"}]})");
        });
        auto *done = new CompleteStudentDataScreen;
        w.push(done);
        QVERIFY(waitUntil([&] { return !done->isLoading() && !done->states()->errorText().isEmpty(); }));
        // The search narrows as typed: a mark at its start, no Search button.
        auto *go = done->findChild<QToolButton *>(QStringLiteral("searchButton"));
        QVERIFY(!go || !go->isVisibleTo(done));
        QVERIFY(done->searchField()->actions().size() >= 2); // the search mark and the filters toggle
        GlassIconLabel *mark = nullptr;
        for (auto *icon : done->states()->findChildren<GlassIconLabel *>(QStringLiteral("stateIcon")))
            if (icon->isVisibleTo(done))
                mark = icon;
        QVERIFY(mark);
        QCOMPARE(mark->color(), QColor(Tokens::error));
        VERIFY_SEEN(done->states()->retryButton());
        // Retry with its refresh mark; the error view alone tells the failure.
        QVERIFY(!done->states()->retryButton()->icon().isNull());
        QVERIFY2(w.snacks().isEmpty(), qPrintable(w.snacks().join('|')));
        done->states()->retryButton()->click();
        QVERIFY(waitUntil([&] { return !done->isLoading() && done->model()->rowCount() == 1; }));
        done->searchField()->setText("zzz");
        QVERIFY(waitUntil([&] { return done->emptyText() == QLatin1String("No students match your search / filters."); }));
        QVERIFY(!done->states()->clearButton() || !done->states()->clearButton()->isVisibleTo(done));
    }

    // The completed students' cards keep the ratio of the window's width,
    // corners rounded by 18, 12 apart both ways, whatever they hold: under the photo only the
    // fourteen rows (no name over them), which scroll inside a card too
    // short for them; at their end the wheel scrolls the grid.
    void completedCardsKeepTheirRatio()
    {
        AppHarness w({1280, 800});
        w.signIn(kInstitute, 7);
        QStringList students;
        for (int i = 0; i < 6; ++i)
            students << QStringLiteral(R"({"name":"Student %1","roll_number":"R-%1","completion_status":"completed",)"
                                       R"("remarks":"Stayed for the whole course and finished every test with good marks"})")
                            .arg(i);
        auto *done = pushedWith<CompleteStudentDataScreen>(w, "/institute/completestudentdata1", students);
        QVERIFY(done);
        auto *grid = done->findChild<RecordCardGrid *>();
        QVERIFY(grid);
        auto *cards = qobject_cast<RecordCardDelegate *>(grid->itemDelegate());
        QVERIFY(cards);
        const auto cardAt = [&](int row) { return cards->cardRect(QRectF(grid->visualRect(grid->model()->index(row, 0)))); };
        {
            // Corners rounded by 18: a point 5 in from the corner lies outside
            // that curve (inside the kit's 16), one 5.5 in lies within it.
            QImage sink(400, 400, QImage::Format_ARGB32_Premultiplied);
            QPainter p(&sink);
            QStyleOptionViewItem plain;
            const QRectF face(20, 20, 300, 300);
            const QPainterPath shape = cards->paintCard(&p, face, plain);
            QVERIFY(!shape.contains(face.topLeft() + QPointF(5, 5)));
            QVERIFY(shape.contains(face.topLeft() + QPointF(5.5, 5.5)));
            QVERIFY(!shape.contains(face.bottomRight() - QPointF(5, 5)));
        }
        const struct
        {
            int width, columns;
            double ratio;
        } shapes[] = {{1280, 3, 0.75}, {1001, 3, 0.75}, {1000, 2, 0.85}, {701, 2, 0.85},
                      {700, 1, 1.0},   {501, 1, 1.0},   {500, 1, 1.1},   {400, 1, 1.1}};
        for (const auto &[width, columns, ratio] : shapes) {
            const QString problem = cardShapeProblem(w, grid, width, columns, ratio);
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
        }

        // 400 wide: the photo, then "Name:" first; the name only as its value.
        QStyleOptionViewItem option;
        option.initFrom(grid->viewport());
        option.font = grid->font();
        option.rect = grid->visualRect(grid->model()->index(0, 0));
        const QRectF card = cardAt(0);
        const auto drawn = [&] {
            DrawnPlacesDevice device(option.rect.right() + 20, option.rect.bottom() + 400);
            QPainter p(&device);
            cards->paint(&p, option, grid->model()->index(0, 0));
            p.end();
            return device.engine.texts;
        };
        const auto topOf = [](const QList<QPair<QString, QRectF>> &texts, const QString &text) {
            for (const auto &[t, box] : texts)
                if (t == text)
                    return box.top();
            return qreal(-1);
        };
        const QList<QPair<QString, QRectF>> before = drawn();
        QStringList below;
        int names = 0;
        for (const auto &[t, box] : before) {
            if (box.top() >= card.top() + 180)
                below << t;
            names += int(t == QLatin1String("Student 0"));
        }
        QVERIFY(!below.isEmpty());
        QCOMPARE(below.first(), QStringLiteral("Name:"));
        QCOMPARE(names, 1);
        // The last rows lie past the card's foot: they scroll inside it.
        QVERIFY(topOf(before, QStringLiteral("Remarks:")) > card.bottom());

        grid->viewport()->repaint();
        const QRectF lines = cards->linesArea(0).translated(card.topLeft());
        QVERIFY(!lines.isEmpty());
        QVERIFY(lines.top() >= card.top() + 180 && lines.bottom() <= card.bottom());
        const auto wheel = [&](const QPointF &at) {
            QWheelEvent event(at, grid->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(grid->viewport(), &event);
        };
        QScrollBar *bar = grid->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        QCOMPARE(bar->value(), 0);
        wheel(lines.center());
        const qreal scrolled = cards->linesScrolled(0);
        QVERIFY(scrolled > 0);
        QCOMPARE(bar->value(), 0);
        const QList<QPair<QString, QRectF>> after = drawn();
        QVERIFY(qAbs(topOf(after, QStringLiteral("Name:")) - (topOf(before, QStringLiteral("Name:")) - scrolled)) < 0.5);
        // Scrolled to their end the rows stop, "Remarks:" inside the card; then the grid moves.
        for (int i = 0; i < 30 && bar->value() == 0; ++i) {
            grid->viewport()->repaint();
            wheel(lines.center());
        }
        QVERIFY(bar->value() > 0);
        QVERIFY(cards->linesScrolled(0) > scrolled);
        const QList<QPair<QString, QRectF>> end = drawn();
        QVERIFY(topOf(end, QStringLiteral("Remarks:")) < lines.bottom());
        QVERIFY(topOf(end, QStringLiteral("Remarks:")) >= lines.top());
        // Over the photo the wheel scrolls the grid at once.
        const int at = bar->value();
        wheel(QPointF(cardAt(1).center().x(), cardAt(1).top() + 60));
        QVERIFY(bar->value() > at);
    }

    // The completion cards are 0.8 as wide as high in one column and in
    // two, however narrow the two are: their groups scroll inside the card
    // and "Update Status" stays at its foot.
    void completionCardsKeepTheirRatio()
    {
        AppHarness w({1400, 800});
        w.signIn(kInstitute, 7);
        QStringList students;
        for (int i = 0; i < 4; ++i)
            students << QStringLiteral(R"({"id":%1,"name":"Student %1","father_name":"Father of student %1 with a long name",)"
                                       R"("address":"House 12, a long lane behind the old market, Pune","course_name":"JEE"})")
                            .arg(i + 1);
        auto *page = pushedWith<CompleteStudentScreen>(w, "/institute/complete_students", students);
        QVERIFY(page);
        auto *grid = page->findChild<RecordCardGrid *>();
        QVERIFY(grid);
        auto *cards = qobject_cast<RecordCardDelegate *>(grid->itemDelegate());
        QVERIFY(cards);
        const struct
        {
            int width, columns;
        } shapes[] = {{1400, 2}, {601, 2}, {600, 1}, {400, 1}};
        for (const auto &[width, columns] : shapes) {
            const QString problem = cardShapeProblem(w, grid, width, columns, 0.8);
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
            const QRectF card = cards->cardRect(QRectF(grid->visualRect(grid->model()->index(0, 0))));
            const QList<QRectF> buttons = cards->actionRects(card, page->model()->index(0, 0).data(RecordListModel::RecordRole).toJsonObject());
            QCOMPARE(buttons.size(), 1);
            QVERIFY2(card.contains(buttons.first()) && card.bottom() - buttons.first().bottom() < 24,
                     qPrintable(QStringLiteral("%1: button at %2 in a card to %3").arg(width).arg(buttons.first().bottom()).arg(card.bottom())));
        }
        // 601 wide the rows run past the card's foot: a wheel over them scrolls them, not the grid.
        w.resize({601, 800});
        QVERIFY(waitUntil([&] { return grid->columns() == 2; }));
        w.settle();
        grid->viewport()->repaint();
        const QRectF card = cards->cardRect(QRectF(grid->visualRect(grid->model()->index(0, 0))));
        const QPointF over(card.center().x(), card.top() + card.height() * 0.6);
        const int at = grid->verticalScrollBar()->value();
        QWheelEvent event(over, grid->viewport()->mapToGlobal(over), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(grid->viewport(), &event);
        QVERIFY(cards->linesScrolled(0) > 0);
        QCOMPARE(grid->verticalScrollBar()->value(), at);
    }

    void completionSearchWaitsForTyping()
    {
        AppHarness w({1280, 800});
        ScriptedServer &server = w.server();
        w.signIn(kInstitute, 7);
        server.on("POST", "/institute/complete_students",
                  ScriptedServer::json(200, R"({"success":true,"students":[]})"));
        auto *page = new CompleteStudentScreen;
        w.push(page);
        QVERIFY(waitUntil([&] { return !page->isLoading(); }));
        QTest::keyClicks(page->searchField(), "asha");
        QVERIFY(waitUntil([&] { return server.requestsTo("/institute/complete_students").size() == 2; }));
        QVERIFY(waitUntil([&] { return !page->isLoading(); }));
        QCOMPARE(server.requestsTo("/institute/complete_students").size(), 2);
        QCOMPARE(server.requestsTo("/institute/complete_students").last().form().queryItemValue("search"), QString("asha"));
        QCOMPARE(page->emptyText(), QString("No students found matching \"asha\""));
        VERIFY_TEXT_SEEN(page, page->emptyText());
        // Under "Clear Search", the account the list was asked for.
        const auto user = AuthService::getCurrentUser();
        QVERIFY(user);
        const QString lines = QStringLiteral("User ID: %1\nUser Email: %2").arg(user->id).arg(user->email);
        VERIFY_TEXT_SEEN(page, lines);
        QPushButton *clear = page->states()->clearButton();
        QVERIFY(clear && clear->isVisible());
        auto *hint = page->states()->findChild<QLabel *>(QStringLiteral("emptyHint"));
        QVERIFY(hint);
        QVERIFY(hint->mapTo(page, QPoint(0, 0)).y() > clear->mapTo(page, QPoint(0, 0)).y());
    }

    // A student's stock picture that cannot be had leaves a person mark in
    // its place, never the initials: filled for a male student, outlined otherwise.
    void completionPictureFailsToAPersonMark()
    {
        AppHarness w({1280, 800});
        ScriptedServer &server = w.server();
        w.signIn(kInstitute, 7);
        server.on("POST", "/institute/complete_students",
                  ScriptedServer::json(200, R"({"success":true,"students":[
                      {"id":1,"name":"Asha Rao","gender":"female"},{"id":2,"name":"Kabir Shah","gender":"Male"},{"id":3,"name":"Noor"}]})"));
        server.on("GET", "/institute/image/boy image.jpg", ScriptedServer::json(404, "{}"));
        server.on("GET", "/institute/image/girl image.jpg", ScriptedServer::json(404, "{}"));
        auto *page = new CompleteStudentScreen;
        w.push(page);
        QVERIFY(waitUntil([&] { return !page->isLoading() && page->model()->rowCount() == 3; }));
        const auto at = [&](int row, int role) { return page->model()->index(row, 0).data(role); };
        for (int row = 0; row < 3; ++row)
            QVERIFY(!at(row, RecordListModel::StockPictureRole).toString().isEmpty());
        QCOMPARE(at(0, RecordListModel::PhotoMarkRole).toUInt(), 0xe7ffu); // outlined
        QCOMPARE(at(1, RecordListModel::PhotoMarkRole).toUInt(), 0xe7fdu); // filled
        QCOMPARE(at(2, RecordListModel::PhotoMarkRole).toUInt(), 0xe7ffu);
    }

    void completionRateLimitWords()
    {
        AppHarness w({1280, 800});
        ScriptedServer &server = w.server();
        w.signIn(kInstitute, 7);
        server.on("POST", "/institute/complete_students",
                  ScriptedServer::json(429, R"({"success":false,"error":"Too many"})"));
        auto *page = new CompleteStudentScreen;
        w.push(page);
        QVERIFY(waitUntil([&] { return !page->isLoading(); }));
        QCOMPARE(page->errorText(), QString("Rate limit exceeded. Please wait 60 seconds."));
        VERIFY_TEXT_SEEN(page, page->errorText());
    }
};

TESSA_TEST_MAIN(TestStudentScreens)
#include "test_student_screens.moc"
