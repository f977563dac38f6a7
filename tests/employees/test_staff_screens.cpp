// The hotel's staff screens against the stand-in: the creation form with
// its photo row, the spreadsheet import of cards with its template, the
// directory's cards and what a tap on one opens, the edit panel, the delete
// that names the person.
#include "app_harness.h"
#include "services/auth_service.h"
#include "ui/popup/popup.h"
#include "ui/forms/photo_box.h"
#include "core/clock.h"
#include "documents/spreadsheet.h"
#include "scripted_file_selector.h"
#include "screens/employees/staff_management_screen.h"
#include "share_service.h"
#include "standin.h"
#include "store/record_shapes.h"
#include "store/record_store.h"
#include "test_env.h"
#include "test_main.h"
#include "test_pictures.h"
#include "ui/files/document_viewer.h"
#include "ui/forms/attachment_field.h"
#include "ui/forms/form_page.h"
#include "ui/glass/glass_dialog.h"
#include "ui/placeholder_page.h"
#include "ui/records/record_cards.h"
#include "ui/records/record_directory.h"
#include "ui/records/record_form.h"
#include "ui/records/record_import_cards.h"
#include "ui/records/record_hub.h"
#include "ui/records/record_import_tab.h"
#include "ui/navigator.h"
#include "ui/page_banner.h"
#include "ui/site/product_strip.h"
#include "ui/screen_catalogue.h"
#include "ui/shell/company_logo.h"
#include "ui/shell/shell_menu.h"
#include "ui/theme.h"

#include <functional>

#include <quazip.h>
#include <quazipfile.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>
#include <QHelpEvent>
#include <QToolButton>

namespace StaffTests {

QString picture(const QString &path, QColor colour = QColor(0x43A047), QSize size = {64, 64})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    image.save(path);
    return path;
}

QString pdf(const QString &path)
{
    QPdfWriter writer(path);
    QPainter p(&writer);
    p.drawText(QPoint(100, 100), QStringLiteral("Identity card"));
    p.end();
    return path;
}

// One part of a saved workbook, as stored.
QByteArray zipPart(const QString &path, const QString &name)
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip) || !zip.setCurrentFile(name))
        return {};
    QuaZipFile file(&zip);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString storedText(const tessa::backend::Record &r, const char *key)
{
    const QJsonValue v = r.data.value(QLatin1String(key));
    return v.isDouble() ? QString::number(v.toDouble()) : v.toString();
}

// A hotel account on the stand-in, signed in.
struct Hotel
{
    AppHarness app;
    qint64 owner = 0;

    explicit Hotel(QSize size = {1280, 800}) : app(size, AppHarness::Backend::StandIn)
    {
        owner = app.signIn(BusinessKind::Hotel).userId.toLongLong();
    }
    tessa::backend::RecordStore &records() { return app.standIn().backend->records(); }
    QList<tessa::backend::Record> staff() { return records().list(owner, tessa::backend::RecordShapes::employee().kind); }
    // A staff member stored for the account, as the stand-in keeps one.
    qint64 add(const QJsonObject &data)
    {
        return records().insert(owner, tessa::backend::RecordShapes::employee().kind, data).value_or(0);
    }
    QString folder() const { return app.env.dir.path(); }
};

// A test's window widths, one row each.
void widthRows(std::initializer_list<int> widths)
{
    QTest::addColumn<int>("width");
    for (int w : widths)
        QTest::newRow(qPrintable(QString::number(w))) << w;
}

// Whether the edit sheet has slid all the way up: at the foot of its page.
bool sheetIsUp(const RecordFormPage *edit)
{
    return edit->panel()->geometry().bottom() == edit->rect().bottom();
}

// The directory of the account, loaded.
struct Directory : Hotel
{
    RecordDirectoryPage *page = nullptr;

    using Hotel::Hotel;
    bool open()
    {
        page = app.open<RecordDirectoryPage>(QStringLiteral("HotelStaffViewScreen"), BusinessKind::Hotel);
        return page && app.waitFor([this] { return !page->isLoading() && !page->isRequesting(); });
    }
    // The edit panel open over the directory, if one is.
    RecordFormPage *editPanel() const
    {
        return page->findChild<RecordFormPage *>(QStringLiteral("EditStaffScreen"), Qt::FindDirectChildrenOnly);
    }
    QModelIndex card(int row) const { return page->grid()->model()->index(row, 0); }
    // Where a card's photo lies: on the card, off its buttons.
    QPoint cardPoint(int row) const
    {
        const QRect rect = page->grid()->visualRect(card(row));
        return QPoint(rect.center().x(), rect.top() + 40);
    }
    void press(int row, const QString &action)
    {
        QTest::mouseClick(page->grid()->viewport(), Qt::LeftButton, {}, page->grid()->actionCentre(card(row), action));
    }
    // Delete pressed in the open confirmation; the note after it, once it shows.
    GlassDialog *deleteAndAwaitNote()
    {
        for (QPushButton *b : GlassDialog::openOn(page).first()->findChildren<QPushButton *>())
            if (b->text() == QStringLiteral("Delete"))
                app.click(b);
        app.waitFor([this] {
            const auto open = GlassDialog::openOn(page);
            return !open.isEmpty() && open.first()->title() == QStringLiteral("Staff Member Deleted");
        });
        const auto open = GlassDialog::openOn(page);
        return !open.isEmpty() && open.first()->title() == QStringLiteral("Staff Member Deleted") ? open.first() : nullptr;
    }
    RecordFormPage *openEdit(int row)
    {
        QTest::mouseClick(page->grid()->viewport(), Qt::LeftButton, {}, cardPoint(row));
        app.waitFor([this] { return editPanel() != nullptr && sheetIsUp(editPanel()); });
        return editPanel();
    }
};

// The creation screen of the account.
struct Creation : Hotel
{
    StaffManagementScreen *page = nullptr;
    ScriptedFileSelector files;

    using Hotel::Hotel;
    bool open()
    {
        page = app.open<StaffManagementScreen>(QStringLiteral("StaffManagementScreen"), BusinessKind::Hotel);
        return page != nullptr;
    }
    AttachmentField *fileRow(const QString &key) const
    {
        return qobject_cast<AttachmentField *>(page->form()->field(key));
    }
    RecordImportTab *tab() const { return page->importTab(); }
    // The workbook read into the tab.
    void import(const QString &path)
    {
        files.answers = {path};
        await(tab()->pickExcelFile());
    }
    // A run of "Add All to List" to its end, its result dialog's lines read and closed.
    QStringList sendAll()
    {
        QStringList lines;
        bool ended = false;
        auto run = [&]() -> QCoro::Task<> {
            co_await tab()->submitRows();
            ended = true;
        }();
        app.waitFor([&] { return ended || !GlassDialog::openOn(tab()).isEmpty(); });
        if (!ended) {
            GlassDialog *dialog = GlassDialog::openOn(tab()).first();
            lines << dialog->title();
            for (QLabel *l : dialog->findChildren<QLabel *>())
                if (!l->text().isEmpty() && l->isVisibleTo(dialog))
                    lines << l->text();
            dialog->done(true);
        }
        await(std::move(run));
        return lines;
    }
};

// A workbook of staff rows under the template's headings.
QString workbook(const QString &path, const QList<QStringList> &rows,
                 const QStringList &headings = {"Name *", "Position *", "Phone", "Emergency Contact", "Father's Name",
                                                "Email", "Salary", "Join Date", "Address"})
{
    QList<Spreadsheet::TemplateColumn> columns(headings.size());
    if (const qsizetype date = headings.indexOf(QStringLiteral("Join Date")); date >= 0)
        columns[date].type = Spreadsheet::TemplateColumn::Type::Date;
    return Spreadsheet::writeTemplate(path, QStringLiteral("Staff Template"), headings, rows, columns).isEmpty() ? path
                                                                                                               : QString();
}

// The words of the popup open over `context`, its title first; none: empty.
QStringList popupWords(const QWidget *context)
{
    const QList<Popup *> open = Popup::openOn(context);
    if (open.isEmpty())
        return {};
    return QStringList{open.last()->titleText()} + open.last()->texts();
}

// Closes the popup open over `context` with its OK.
void closePopup(const QWidget *context)
{
    for (Popup *popup : Popup::openOn(context))
        for (QPushButton *b : popup->findChildren<QPushButton *>())
            if (b->text() == QStringLiteral("OK"))
                b->click();
}

// A staff list of one, scripted: the answers of the edit are the test's.
const char *const kOneStaff = R"({"success":true,"staff":[{"id":7,"name":"Asha Nair","position":"Chef","phone":"9800000001",
    "email":"asha@example.com","salary":"12,500","join_date":"15/01/2024","address":"","emergency_contact":"",
    "fathers_name":"","image_path":"","id_proof_path":""}]})";

// Pixels of `image` that pass `test`, as a share of all of them.
double shareOf(const QImage &image, const std::function<bool(const QColor &)> &test)
{
    qint64 hits = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            hits += test(image.pixelColor(x, y)) ? 1 : 0;
    return image.isNull() ? 0.0 : double(hits) / (qint64(image.width()) * image.height());
}

bool isLoginOnly(AppHarness &app)
{
    return app.depth() == 1 && app.top() && QByteArray(app.top()->metaObject()->className()) == "LoginScreen";
}

// The directory of one staff member over a scripted back end, loaded: the
// answers of the edit are the test's.
struct ScriptedDirectory
{
    AppHarness app;
    RecordDirectoryPage *page = nullptr;
    const QString update = QStringLiteral("/institute/hotel_staff_change_mobile1_upload");

    explicit ScriptedDirectory(int width = 1280) : app({width, 800}, AppHarness::Backend::Scripted)
    {
        app.signIn(BusinessKind::Hotel);
        app.server().on("POST", "/institute/hotel_staff_change_mobile1", ScriptedServer::json(200, kOneStaff));
        page = app.open<RecordDirectoryPage>(QStringLiteral("HotelStaffViewScreen"), BusinessKind::Hotel);
    }
    bool loaded() { return page && app.waitFor([&] { return !page->isLoading() && page->shownCount() == 1; }); }
    ScriptedServer &server() { return app.server(); }
    RecordFormPage *panel() const { return page->findChild<RecordFormPage *>(QStringLiteral("EditStaffScreen")); }
    // A tap on the card, and its edit sheet once it is up.
    RecordFormPage *openEdit()
    {
        const QRect rect = page->grid()->visualRect(page->grid()->model()->index(0, 0));
        QTest::mouseClick(page->grid()->viewport(), Qt::LeftButton, {}, QPoint(rect.center().x(), rect.top() + 40));
        app.waitFor([&] { return panel() && sheetIsUp(panel()); });
        return panel();
    }
};

// The creation screen over a scripted back end.
struct ScriptedCreation
{
    AppHarness app{{1280, 800}, AppHarness::Backend::Scripted};
    ScriptedFileSelector files;
    StaffManagementScreen *page = nullptr;
    const QString add = QStringLiteral("/institute/process_staff_mobile1");

    ScriptedCreation()
    {
        app.signIn(BusinessKind::Hotel);
        page = app.open<StaffManagementScreen>(QStringLiteral("StaffManagementScreen"), BusinessKind::Hotel);
    }
    QString folder() const { return app.env.dir.path(); }
    RecordImportTab *tab() const { return page->importTab(); }
};

} // namespace StaffTests

using namespace StaffTests;

class TestStaffScreens : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Theme::apply(*qApp); }

    // The hub: its menu of eighteen with "Staff Details" its own entry, the
    // dashboard opened on top of it, its cards four, two or one abreast by
    // the width of their area, its title in the middle of the bar.
    void hub()
    {
        AppHarness app({1280, 800}, AppHarness::Backend::Scripted);
        app.signIn(BusinessKind::Hotel);
        app.server().on("POST", "/institute/get_unread_count1", ScriptedServer::json(200, R"({"success":true,"unread_count":3})"));
        const ScreenCatalogue::Override dashboard(QStringLiteral("HotelDashboardOverviewScreen"), BusinessKind::Hotel,
                                                  [](const ScreenContext &) {
                                                      auto *page = new QWidget;
                                                      page->setObjectName(QStringLiteral("HotelDashboardOverviewScreen"));
                                                      return page;
                                                  });
        auto *page = app.open<RecordHubScreen>(QStringLiteral("StaffListInfoScreen"), BusinessKind::Hotel);
        QVERIFY(page);
        QStringList titles;
        for (const MenuEntry &e : page->profile().menu) {
            titles << e.title;
            QCOMPARE(e.selected, e.title == QLatin1String("Staff Details"));
        }
        QCOMPARE(titles, (QStringList{"Dashboard", "Guest", "Create Bill", "Advance Booking", "Financial Data", "Expenses",
                                      "Rooms", "Inventory Details", "Staff Details", "Sales", "Hotel Notes", "Hotel QR Code",
                                      "Edit Hotel Details", "Customer Support", "Video Tutorial", "Refer", "App Update",
                                      "Log Out"}));
        const QList<MenuEntry> menu = page->profile().menu;
        page->activate(menu.at(8)); // its own entry: only the drawer closes
        app.settle();
        QCOMPARE(app.depth(), 1);
        QCOMPARE(app.top(), page);
        page->activate(menu.at(0));
        QVERIFY(app.waitFor([&] { return app.top() && app.top()->objectName() == "HotelDashboardOverviewScreen"; }));
        QCOMPARE(app.depth(), 2); // on top of the hub
        app.nav().pop();
        QVERIFY(app.waitFor([&] { return app.top() == page; }));

        const RecordHubSetup &setup = page->setup();
        QCOMPARE(setup.cards.size(), 4);
        QCOMPARE(RecordHubScreen::columnsFor(setup, 1200 + 32), 4);
        QCOMPARE(RecordHubScreen::columnsFor(setup, 1199 + 32), 2);
        QCOMPARE(RecordHubScreen::columnsFor(setup, 600 + 32), 2);
        QCOMPARE(RecordHubScreen::columnsFor(setup, 599 + 32), 1);
        // A logo file gone before it is sent.
        CompanyLogo *logo = page->findChild<CompanyLogo *>();
        QVERIFY(logo);
        await(logo->uploadCompanyImage(QDir(app.env.dir.path()).filePath("gone.png")));
        VERIFY_SNACK_SEEN(app, "Error validating file: The file cannot be found");
        auto *title = page->findChild<QWidget *>(QStringLiteral("shellTitle"));
        QVERIFY(title);
        const int middle = title->mapTo(page, title->rect().center()).x();
        QVERIFY2(qAbs(middle - page->width() / 2) < page->width() / 8, qPrintable(QString::number(middle)));
    }

    // The form: the photo row says it is needed before anything is sent;
    // name and position are asked first, then the photo; the photo is taken
    // through the picker and its copy goes once the form is done with it.
    void creationForm()
    {
        Creation c;
        QVERIFY(c.open());
        AttachmentField *photo = c.fileRow(QStringLiteral("image_path"));
        QVERIFY(photo);
        QCOMPARE(photo->labelText(), QStringLiteral("Upload Staff Photo *"));
        QCOMPARE(photo->nameLabel()->text(), QStringLiteral("No file selected"));
        QCOMPARE(photo->requiredNote()->text(), QStringLiteral("This field is required"));
        QVERIFY(photo->requiredNote()->isVisibleTo(c.page));
        QCOMPARE(c.fileRow(QStringLiteral("id_proof_path"))->nameLabel()->text(), QStringLiteral("No file selected"));
        QVERIFY(!c.fileRow(QStringLiteral("id_proof_path"))->requiredNote());
        QCOMPARE(c.page->form()->field(QStringLiteral("name"))->labelText(), QStringLiteral("Staff Name *"));
        QCOMPARE(c.page->form()->field(QStringLiteral("join_date"))->labelText(), QStringLiteral("Join Date *"));

        c.page->setValue(QStringLiteral("name"), QStringLiteral("Asha Nair"));
        await(c.page->submit());
        VERIFY_SNACK_SEEN(c.app, QStringLiteral("Staff Name and Position are required fields."));
        QCOMPARE(c.app.snacks().last(), QStringLiteral("Staff Name and Position are required fields."));
        c.page->setValue(QStringLiteral("position"), QStringLiteral("Chef"));
        await(c.page->submit());
        VERIFY_SNACK_SEEN(c.app, QStringLiteral("Please select a staff photo."));
        QCOMPARE(c.app.snacks().last(), QStringLiteral("Please select a staff photo."));
        QVERIFY(c.staff().isEmpty());

        // A large photo: the picker's limits apply to a copy the row holds.
        const QString original = picture(QDir(c.folder()).filePath("asha.jpg"), QColor(0x8D6E63), {2400, 3200});
        c.files.answers = {original};
        const auto placeOfAdd = [&] { return c.page->submitButton()->mapTo(c.page->window(), QPoint()); };
        const QPoint add = placeOfAdd();
        await(photo->pick());
        QVERIFY(!photo->picked().isEmpty());
        // The note goes and nothing below it moves.
        c.app.settle();
        QCOMPARE(placeOfAdd(), add);
        const QString copy = photo->picked();
        QVERIFY2(copy != original && QFileInfo::exists(copy), qPrintable(copy));
        QVERIFY(!photo->requiredNote()->isVisibleTo(c.page));
        QCOMPARE(photo->nameLabel()->text(), QStringLiteral("asha.jpg"));
        c.files.answers = {pdf(QDir(c.folder()).filePath("aadhaar.pdf"))};
        await(c.fileRow(QStringLiteral("id_proof_path"))->pick());
        c.page->setValue(QStringLiteral("salary"), QStringLiteral("25000"));
        c.page->setValue(QStringLiteral("join_date"), QStringLiteral("2024-02-10"));
        await(c.page->submit());
        VERIFY_SNACK_SEEN(c.app, QStringLiteral("Staff member added successfully!"));
        QCOMPARE(c.app.snacks().last(), QStringLiteral("Staff member added successfully!"));
        VERIFY_SNACK_SEEN(c.app, "Staff member added successfully!");
        const QList<tessa::backend::Record> stored = c.staff();
        QCOMPARE(stored.size(), 1);
        QCOMPARE(storedText(stored.first(), "employee_name"), QStringLiteral("Asha Nair"));
        QCOMPARE(storedText(stored.first(), "joining_date"), QStringLiteral("2024-02-10"));
        QVERIFY(storedText(stored.first(), "employee_image_path").endsWith(".jpg"));
        QVERIFY(storedText(stored.first(), "id_proof_path").endsWith(".pdf"));
        // The form is empty again but for the join date, and the copy is gone.
        QCOMPARE(c.page->value(QStringLiteral("name")), QString());
        QCOMPARE(c.page->value(QStringLiteral("join_date")), QStringLiteral("2024-02-10"));
        QVERIFY(photo->picked().isEmpty());
        QVERIFY(!QFileInfo::exists(copy));
        QVERIFY(photo->requiredNote()->isVisibleTo(c.page));
    }

    // A file of another type is refused on the photo row, in the words the
    // staff screens use for pictures.
    void creationPhotoRefusals()
    {
        Creation c;
        QVERIFY(c.open());
        const QString notes = QDir(c.folder()).filePath("notes.txt");
        {
            QFile f(notes);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("not a picture");
        }
        c.files.answers = {notes};
        await(c.fileRow(QStringLiteral("image_path"))->pick());
        QVERIFY(c.fileRow(QStringLiteral("image_path"))->picked().isEmpty());
        VERIFY_SNACK_SEEN(c.app, QStringLiteral("Invalid file format. Please select JPEG, PNG, GIF, or WEBP image."));
        QCOMPARE(c.app.snacks().last(), QStringLiteral("Invalid file format. Please select JPEG, PNG, GIF, or WEBP image."));
    }

    // The title bar's dashboard button makes the hotel dashboard the only page.
    void creationGoesToDashboard()
    {
        Creation c;
        c.app.open(QStringLiteral("StaffListInfoScreen"), BusinessKind::Hotel);
        c.page = qobject_cast<StaffManagementScreen *>(c.app.open(QStringLiteral("StaffManagementScreen"), BusinessKind::Hotel));
        QVERIFY(c.page);
        QCOMPARE(c.app.depth(), 2);
        auto *button = c.page->findChild<QToolButton *>(QStringLiteral("goToDashboard"));
        QVERIFY(button);
        QCOMPARE(button->toolTip(), QStringLiteral("Go to Dashboard"));
        VERIFY_SEEN(button);
        c.app.click(button);
        QVERIFY(c.app.waitFor([&] { return c.app.top() && c.app.top()->objectName() == "HotelDashboardOverviewScreen"; }));
        QCOMPARE(c.app.depth(), 1);
    }

    // A row or a run that meets a lapsed session: the login screen is the
    // only page and says why.
    void importAfterALostSession_data()
    {
        QTest::addColumn<bool>("all");
        QTest::newRow("one row") << false;
        QTest::newRow("all rows") << true;
    }
    void importAfterALostSession()
    {
        QFETCH(bool, all);
        ScriptedCreation c;
        QVERIFY(c.page);
        c.page->tabs()->setCurrentWidget(c.tab());
        c.app.server().on("POST", c.add, ScriptedServer::json(401, R"({"success":false})"));
        c.files.answers = {workbook(QDir(c.folder()).filePath("one.xlsx"), {{"Ravi Kumar", "Porter"}})};
        await(c.tab()->pickExcelFile());
        QCOMPARE(c.tab()->rows().size(), 1);
        QVERIFY(c.tab()->setRowPhoto(0, picture(QDir(c.folder()).filePath("ravi.png"))));
        auto run = all ? c.tab()->submitRows() : c.tab()->submitRow(0);
        QVERIFY(c.app.waitFor([&] { return isLoginOnly(c.app); }));
        QCOMPARE(c.app.loginNotice(), QStringLiteral("Session expired. Please login again."));
        await(std::move(run));
    }

    // A row whose send gets no answer stays, says it may be stored and what
    // can be done (its card cannot be edited), and is not sent again from it.
    void importRowTimeOut()
    {
        ScriptedCreation c;
        QVERIFY(c.page);
        c.page->tabs()->setCurrentWidget(c.tab());
        c.app.server().on("POST", c.add, ScriptedServer::Reply{200, {}, "application/json", {}, true});
        c.files.answers = {workbook(QDir(c.folder()).filePath("one.xlsx"), {{"Ravi Kumar", "Porter"}})};
        await(c.tab()->pickExcelFile());
        QVERIFY(c.tab()->setRowPhoto(0, picture(QDir(c.folder()).filePath("ravi.png"))));
        c.tab()->cards()->card(0)->setOpen(true);
        auto sending = c.tab()->submitRow(0);
        const QString said = QStringLiteral("Error adding Ravi Kumar: Request timed out - the staff member may have been "
                                            "saved. Check the staff directory; to add them after all, import the workbook again.");
        QCOMPARE(c.app.unseenSnack(said, 130'000), QString()); // the upload's time limit is 120 s
        await(std::move(sending));
        QCOMPARE(c.tab()->rows().size(), 1);
        // Tapped again it says the same at once, and sends nothing.
        const qsizetype told = c.app.snacks().count(said);
        c.app.click(c.tab()->cards()->card(0)->sendButton());
        QVERIFY(c.app.waitFor([&] { return c.app.snacks().count(said) == told + 1; }, 1000));
        VERIFY_SNACK_SEEN(c.app, said);
        c.app.advance(200000);
        QCOMPARE(c.app.server().requestsTo(c.add).size(), 1);
        QCOMPARE(c.app.snacks().last(), said);
    }

    // An add that gets no answer may have been stored: the message says so
    // and nothing goes again by itself.
    void creationTimeOutWarnsOfADuplicate()
    {
        ScriptedCreation c;
        QVERIFY(c.page);
        c.app.server().on("POST", c.add, ScriptedServer::Reply{200, {}, "application/json", {}, true});
        c.page->setValue(QStringLiteral("name"), QStringLiteral("Asha Nair"));
        c.page->setValue(QStringLiteral("position"), QStringLiteral("Chef"));
        c.files.answers = {picture(QDir(c.folder()).filePath("asha.png"))};
        await(qobject_cast<AttachmentField *>(c.page->form()->field(QStringLiteral("image_path")))->pick());
        auto sending = c.page->submit();
        const QString said = QStringLiteral("The request timed out. The staff member may have been saved: check the staff "
                                            "directory before adding again.");
        QCOMPARE(c.app.unseenSnack(said, 130'000), QString()); // the upload's time limit is 120 s
        await(std::move(sending));
        c.app.advance(300000);
        QCOMPARE(c.app.server().requestsTo(c.add).size(), 1);
    }

    // The title bar's dashboard button keeps its mark when the pointer is on it.
    void dashboardButtonKeepsItsMarkOnHover()
    {
        Creation c;
        QVERIFY(c.open());
        auto *button = c.page->findChild<QToolButton *>(QStringLiteral("goToDashboard"));
        QVERIFY(button);
        QTest::mouseMove(button, button->rect().center());
        c.app.settle();
        if (!button->underMouse()) {
            button->setAttribute(Qt::WA_UnderMouse);
            button->update();
        }
        QWidget *bar = c.page->frame()->header();
        const QImage shot = bar->grab(QRect(button->mapTo(bar, QPoint()), button->size())).toImage();
        const auto white = [](const QColor &p) { return p.red() > 230 && p.green() > 230 && p.blue() > 230; };
        const double marks = shareOf(shot, white);
        QVERIFY2(marks > 0.03 && marks < 0.6, qPrintable(QString::number(marks)));
    }

    // Each picture picker of the staff screens (the edit's photo, the
    // creation's photo field, an import row's photo) judges a file by its
    // bytes, whatever its name: a WebP and a GIF are taken (the staff
    // take both), a JPEG cut short (grey below) and a text named .jpg are
    // refused, in the screen's own words, and nothing of them is held.
    void picturesJudgedByTheirBytes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("refusal"); // empty: taken
        QTest::newRow("a GIF named png") << "photo.png" << TestPictures::gif() << "";
        QTest::newRow("a WebP") << "photo.webp" << TestPictures::picture("webp") << "";
        const QString unreadable = "This file could not be read. Please choose another.";
        QTest::newRow("a JPEG cut short") << "photo.jpg" << TestPictures::cutJpeg() << unreadable;
        QTest::newRow("a text named jpg") << "photo.jpg" << QByteArray("Ravi, porter, 9800000002\n") << unreadable;
        QTest::newRow("a bitmap") << "photo.bmp" << TestPictures::encoded(QImage(8, 8, QImage::Format_RGB32), "bmp")
                                  << "Invalid file format. Please select JPEG, PNG, GIF, or WEBP image.";
    }
    void picturesJudgedByTheirBytes()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, refusal);
        Directory d;
        ScriptedFileSelector files;
        d.add({{"employee_name", "Asha Nair"}, {"position", "Chef"}});
        QVERIFY(d.open());
        const QString path = QDir(d.folder()).filePath(name);
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        // The edit's photo: a refusal in the staff screens' popup.
        RecordFormPage *edit = d.openEdit(0);
        QVERIFY(edit);
        files.answers = {path};
        await(edit->pickPhoto());
        d.app.settle();
        QCOMPARE(popupWords(d.page).contains(refusal), !refusal.isEmpty());
        closePopup(d.page);
        QCOMPARE(edit->photoBox()->picked().isEmpty(), !refusal.isEmpty());
        // The creation's photo field.
        auto *creation = d.app.open<StaffManagementScreen>(QStringLiteral("StaffManagementScreen"), BusinessKind::Hotel);
        QVERIFY(creation);
        auto *photo = qobject_cast<AttachmentField *>(creation->form()->field(QStringLiteral("image_path")));
        QVERIFY(photo);
        QSignalSpy refused(photo, &AttachmentField::refused);
        files.answers = {path};
        await(photo->pick());
        d.app.settle();
        QCOMPARE(refused.isEmpty() ? QString() : refused.first().first().toString(), refusal);
        QCOMPARE(photo->picked().isEmpty(), !refusal.isEmpty());
        // An import row's photo.
        files.answers = {workbook(QDir(d.folder()).filePath("one.xlsx"), {{"Ravi Kumar", "Porter"}}), path};
        await(creation->importTab()->pickExcelFile());
        QCOMPARE(creation->importTab()->rows().size(), 1);
        await(creation->importTab()->pickImageForRow(0));
        d.app.settle();
        QCOMPARE(creation->importTab()->rows().first().photoPath.isEmpty(), !refusal.isEmpty());
        if (!refusal.isEmpty())
            VERIFY_SNACK_SEEN(d.app, refusal);
    }

    // The picture dialogs offer only the pictures the staff screens take.
    void pictureDialogsOfferWhatIsTaken()
    {
        Directory d;
        ScriptedFileSelector files;
        d.add({{"employee_name", "Asha Nair"}, {"position", "Chef"}});
        QVERIFY(d.open());
        RecordFormPage *edit = d.openEdit(0);
        QVERIFY(edit);
        files.answers = {std::nullopt};
        await(edit->pickPhoto());
        auto *creation = d.app.open<StaffManagementScreen>(QStringLiteral("StaffManagementScreen"), BusinessKind::Hotel);
        QVERIFY(creation);
        files.answers = {std::nullopt};
        await(qobject_cast<AttachmentField *>(creation->form()->field(QStringLiteral("image_path")))->pick());
        files.answers = {workbook(QDir(d.folder()).filePath("one.xlsx"), {{"Ravi Kumar", "Porter"}}), std::nullopt};
        await(creation->importTab()->pickExcelFile());
        await(creation->importTab()->pickImageForRow(0));
        QStringList offered;
        for (const ScriptedFileSelector::Asked &a : files.asked)
            if (a.request.objectName == QLatin1String("imagePickerDialog"))
                offered << a.request.filters.value(0);
        QCOMPARE(offered.size(), 3);
        for (const QString &filter : offered) {
            QVERIFY2(!filter.contains("bmp", Qt::CaseInsensitive), qPrintable(filter));
            for (const char *type : {"*.jpg", "*.jpeg", "*.png", "*.gif", "*.webp"})
                QVERIFY2(filter.contains(type), qPrintable(filter));
        }
    }

    // "Log Out" in the hub's menu is drawn in its own red.
    void hubLogOutIsRed()
    {
        AppHarness app({1280, 800}, AppHarness::Backend::Scripted);
        app.signIn(BusinessKind::Hotel);
        app.server().on("POST", "/institute/get_unread_count1", ScriptedServer::json(200, R"({"success":true,"unread_count":0})"));
        auto *page = app.open<RecordHubScreen>(QStringLiteral("StaffListInfoScreen"), BusinessKind::Hotel);
        QVERIFY(page);
        page->openDrawer();
        app.settle();
        QAbstractButton *logout = nullptr;
        for (QAbstractButton *b : page->findChildren<QAbstractButton *>(QStringLiteral("navItem")))
            if (b->text() == QStringLiteral("Log Out"))
                logout = b;
        QVERIFY(logout);
        const auto red = [](const QColor &p) { return p.red() > 170 && p.green() < 110 && p.blue() < 110; };
        const double share = shareOf(logout->grab().toImage(), red);
        QVERIFY2(share > 0.01, qPrintable(QString::number(share)));
        // "Staff Details", selected, lies on a light highlight with white
        // words and mark: no white card with dark words.
        QAbstractButton *own = AppHarness::menuRow(page, QStringLiteral("Staff Details"));
        QVERIFY(own && own->property("selected").toBool());
        const QImage row = page->grab(QRect(own->mapTo(page, QPoint(0, 0)), own->size())).toImage();
        const double dark = shareOf(row, [](const QColor &p) { return p.lightness() < 60; });
        const double white = shareOf(row, [](const QColor &p) { return p.lightness() > 235; });
        QVERIFY2(dark < 0.001 && white > 0.01 && white < 0.5, qPrintable(QString("%1 %2").arg(dark).arg(white)));
    }

    // The template: saved from Downloads, its headings on the hotel's purple;
    // filled and read back as cards; the rows go one by one or all at once,
    // a stored row never twice.
    void importFromTheTemplate()
    {
        Creation c;
        QVERIFY(c.open());
        c.page->tabs()->setCurrentWidget(c.tab());
        const QString downloads = ShareService::downloadsFolder();
        c.files.saveInto(c.folder());
        await(c.tab()->saveTemplate());
        VERIFY_SNACK_SEEN(c.app, QStringLiteral("Template saved successfully!"));
        QCOMPARE(c.app.snacks().last(), QStringLiteral("Template saved successfully!"));
        QVERIFY(c.files.asked.last().save);
        QCOMPARE(c.files.asked.last().request.folder, downloads);
        QCOMPARE(c.files.asked.last().request.suggestedName, QStringLiteral("staff_template.xlsx"));
        QCOMPARE(c.files.asked.last().request.title, QStringLiteral("Save Excel Template"));
        const QString saved = QDir(c.folder()).filePath("staff_template.xlsx");
        SpreadsheetReadOptions options;
        options.sheet = QStringLiteral("Staff Template");
        const Result<SpreadsheetSheet> sheet = Spreadsheet::readFirstSheet(saved, options);
        QVERIFY(sheet);
        QCOMPARE(sheet->rows.first().cell(3).toText(), QStringLiteral("Emergency Contact"));
        // Its headings bold, white on the hotel's purple.
        const QByteArray styles = zipPart(saved, "xl/styles.xml");
        QVERIFY2(styles.contains("<fgColor rgb=\"FF6A11CB\"/>") && styles.contains("<color rgb=\"FFFFFFFF\"/>"), styles.constData());
        // The workbook's empty default sheet first, "Staff Template" second.
        const QByteArray book = zipPart(saved, "xl/workbook.xml");
        QVERIFY2(book.indexOf("<sheet ") >= 0 && book.indexOf("<sheet ") < book.indexOf("name=\"Staff Template\""),
                 book.constData());
        QVERIFY2(book.indexOf("<sheet ", book.indexOf("<sheet ") + 1) > 0, book.constData());
        const Result<SpreadsheetSheet> defaultSheet = Spreadsheet::readFirstSheet(saved, SpreadsheetReadOptions{});
        QVERIFY(defaultSheet);
        QVERIFY(defaultSheet->rows.isEmpty());
        QVERIFY(zipPart(saved, "xl/worksheets/sheet2.xml").contains("<c r=\"A1\" s=\"1\""));

        // The template itself reads back: the two sample people; its note is
        // no row of data, and not counted as one skipped.
        c.import(saved);
        QCOMPARE(c.tab()->rows().size(), 2);
        QVERIFY(c.tab()->bannerText().isEmpty());
        VERIFY_SNACK_SEEN(c.app, QStringLiteral("Successfully imported 2 staff records"));
        QCOMPARE(c.app.snacks().last(), QStringLiteral("Successfully imported 2 staff records"));

        const QString filled = workbook(QDir(c.folder()).filePath("filled.xlsx"),
                                        {{"Kavita Menon", "Housekeeping Supervisor", "9811122233", "9811100000", "Ramesh Menon",
                                          "kavita@example.com", "26000", "2024-03-05", "12 Lake Road, Kochi, Kerala"},
                                         {"Sanjay Dutta", "Night Manager", "9822233344", "", "", "", "41000.50", "", "Salt Lake"},
                                         {"Meera Iyer", "Cashier", "", "", "", "", "100.005", "", ""}});
        QVERIFY(!filled.isEmpty());
        c.import(filled);
        QCOMPARE(c.tab()->rows().size(), 3);
        RecordImportCardList *cards = c.tab()->cards();
        QVERIFY(cards);
        QCOMPARE(cards->cards().size(), 3);
        RecordImportRowCard *first = cards->card(0);
        VERIFY_SEEN(first);
        first->setOpen(true);
        c.app.settle();
        QStringList lines;
        for (QLabel *l : first->findChildren<QLabel *>(QStringLiteral("importRowLine")))
            lines << l->text();
        QCOMPARE(lines, (QStringList{"Phone: 9811122233", "Emergency Contact: 9811100000", "Father's Name: Ramesh Menon",
                                     "Email: kavita@example.com", "Salary: 26000", "Join Date: 2024-03-05",
                                     "Address: 12 Lake Road, Kochi, Kerala"}));
        QCOMPARE(first->photoButton()->text(), QStringLiteral("Upload Photo"));
        {
            // No photo yet: a grey person on light grey within a red edge.
            auto *box = first->findChild<QWidget *>(QStringLiteral("importRowPhoto"));
            QVERIFY(box);
            const QImage photo = box->grab().toImage();
            const QColor edge = photo.pixelColor(photo.width() / 2, 1);
            QVERIFY2(edge.red() > 180 && edge.green() < 90 && edge.blue() < 90, qPrintable(edge.name()));
            const QColor ground = photo.pixelColor(photo.width() / 2, photo.height() - 12);
            QVERIFY2(qAbs(ground.red() - ground.blue()) < 8 && ground.lightness() > 220, qPrintable(ground.name()));
        }
        QCOMPARE(first->fileLabel("id_proof_path")->text(), QStringLiteral("No file selected"));
        QCOMPARE(first->sendButton()->text(), QStringLiteral("Add Kavita Menon"));
        // A blank join date is today's.
        QCOMPARE(c.tab()->rows().at(1).value("join_date"), Clock::now().date().toString(Qt::ISODate));

        // Nothing goes while a row lacks its photo; the missing are named.
        c.sendAll();
        VERIFY_SNACK_SEEN(c.app, QStringLiteral("Please add photos for: Kavita Menon, Sanjay Dutta, Meera Iyer"));
        QCOMPARE(c.app.snacks().last(), QStringLiteral("Please add photos for: Kavita Menon, Sanjay Dutta, Meera Iyer"));
        QVERIFY(c.staff().isEmpty());
        await(c.tab()->submitRow(0));
        VERIFY_SNACK_SEEN(c.app, QStringLiteral("Please select a photo for Kavita Menon"));
        QCOMPARE(c.app.snacks().last(), QStringLiteral("Please select a photo for Kavita Menon"));
        QVERIFY(c.staff().isEmpty());

        for (int i = 0; i < 3; ++i)
            QVERIFY(c.tab()->setRowPhoto(i, picture(QDir(c.folder()).filePath(QStringLiteral("p%1.png").arg(i)))));
        QVERIFY(c.tab()->setRowFile(0, "id_proof_path", pdf(QDir(c.folder()).filePath("proof.pdf"))));
        QCOMPARE(cards->card(0)->photoButton()->text(), QStringLiteral("Change Photo"));
        QCOMPARE(cards->card(0)->fileLabel("id_proof_path")->text(), QStringLiteral("File selected: proof.pdf"));
        QCOMPARE(cards->card(0)->fileButton("id_proof_path")->text(), QStringLiteral("Change ID Proof"));

        // One row alone: it leaves the list once stored.
        await(c.tab()->submitRow(0));
        VERIFY_SNACK_SEEN(c.app, QStringLiteral("Kavita Menon added successfully!"));
        QCOMPARE(c.app.snacks().last(), QStringLiteral("Kavita Menon added successfully!"));
        QCOMPARE(c.staff().size(), 1);
        QCOMPARE(c.tab()->rows().size(), 2);
        QCOMPARE(cards->cards().size(), 2);
        QVERIFY(storedText(c.staff().first(), "id_proof_path").endsWith(".pdf"));

        // All at once: the stand-in refuses a salary of three decimals; the
        // dialog says what came of each, the refused row stays.
        const QStringList result = c.sendAll();
        QCOMPARE(result.value(0), QStringLiteral("Bulk Import Result"));
        QVERIFY2(result.contains("✅ Successfully added: 1 staff member"), qPrintable(result.join(" | ")));
        QVERIFY2(result.contains("❌ Failed: 1 staff member"), qPrintable(result.join(" | ")));
        QVERIFY2(result.contains("Errors:"), qPrintable(result.join(" | ")));
        QVERIFY2(std::any_of(result.cbegin(), result.cend(), [](const QString &l) { return l.startsWith("• Meera Iyer: "); }),
                 qPrintable(result.join(" | ")));
        QCOMPARE(c.staff().size(), 2);
        QCOMPARE(c.tab()->rows().size(), 1);
        QCOMPARE(c.tab()->rows().first().value("name"), QStringLiteral("Meera Iyer"));
        // Sent again, only the row that failed goes; mended, it is stored.
        c.tab()->updateRowData(0, "salary", "100.50");
        const QStringList again = c.sendAll();
        QVERIFY2(again.contains("✅ Successfully added: 1 staff member"), qPrintable(again.join(" | ")));
        QCOMPARE(c.staff().size(), 3);
        QVERIFY(c.tab()->rows().isEmpty());
        QStringList names;
        for (const auto &r : c.staff())
            names << storedText(r, "employee_name");
        names.sort();
        QCOMPARE(names, (QStringList{"Kavita Menon", "Meera Iyer", "Sanjay Dutta"}));
    }

    // Columns are found by the headings people give them, in any order and
    // case; a heading no column knows fills nothing, the leftmost of two
    // that name one column wins, a row without a position is left out.
    void importHeadings()
    {
        Creation c;
        QVERIFY(c.open());
        const QStringList headings{" NAME ", "Salary Amount", "Designation", "Phone No", "mobile", "Contact", "Joining Date", "Notes"};
        QList<QStringList> rows;
        for (int i = 1; i <= 20; ++i)
            rows.append({QStringLiteral("Staff %1").arg(i, 2, 10, QLatin1Char('0')), QString::number(10000 + i),
                         i == 7 ? QString() : QStringLiteral("Housekeeping"), "ignored",
                         QStringLiteral("98%1").arg(i, 8, 10, QLatin1Char('0')), "11111", i == 3 ? QString() : "2024-03-05",
                         "note"});
        QList<Spreadsheet::TemplateColumn> columns(headings.size());
        columns[6].type = Spreadsheet::TemplateColumn::Type::Date;
        const QString path = QDir(c.folder()).filePath("staff.xlsx");
        QCOMPARE(Spreadsheet::writeTemplate(path, "Staff Template", headings, rows, columns), QString());
        c.import(path);
        QCOMPARE(c.tab()->rows().size(), 19); // row 7 has no position
        const RecordImportRow &first = c.tab()->rows().first();
        QCOMPARE(first.value("name"), QString("Staff 01"));
        QCOMPARE(first.value("position"), QString("Housekeeping"));
        QCOMPARE(first.value("phone"), QString("9800000001"));
        QCOMPARE(first.value("salary"), QString("10001"));
        QCOMPARE(first.value("join_date"), QString("2024-03-05")); // a date cell, as a date
        QCOMPARE(c.tab()->rows().at(2).value("join_date"), Clock::now().date().toString(Qt::ISODate));
        VERIFY_SNACK_SEEN(c.app, QStringLiteral("Successfully imported 19 staff records (1 row skipped: Name and Position are required)"));
        QCOMPARE(c.app.snacks().last(), QStringLiteral("Successfully imported 19 staff records (1 row skipped: Name and Position are required)"));
    }

    // A workbook of more staff than a hotel keeps is read to its first 1000
    // rows, and says so.
    void importCapsItsRows()
    {
        Creation c;
        QVERIFY(c.open());
        QList<QStringList> rows;
        for (int i = 0; i < 1005; ++i)
            rows.append({QStringLiteral("Staff %1").arg(i), QStringLiteral("Porter")});
        c.import(workbook(QDir(c.folder()).filePath("many.xlsx"), rows));
        QCOMPARE(c.tab()->rows().size(), 1000);
        // One message says both, so neither hides the other.
        const QString said = QStringLiteral("Successfully imported 1000 staff records. Only the first 1000 staff rows were read.");
        VERIFY_SNACK_SEEN(c.app, said);
        QCOMPARE(c.app.snacks().last(), said);
        VERIFY_SNACK_SEEN(c.app, said);
    }

    // What a workbook that gives nothing says, in the banner at the top.
    void importBanner_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("said");
        QTest::addColumn<int>("rowsLeft");
        QTest::newRow("no rows at all") << "empty" << "Excel file is empty" << 0;
        QTest::newRow("headings only")
            << "headings" << "No valid staff data found in Excel file. Please ensure \"Name\" and \"Position\" columns exist." << 0;
        QTest::newRow("no workbook") << "text" << "Error reading Excel file: " << 1;
    }
    void importBanner()
    {
        QFETCH(QString, kind);
        QFETCH(QString, said);
        QFETCH(int, rowsLeft);
        Creation c;
        QVERIFY(c.open());
        c.page->tabs()->setCurrentWidget(c.tab());
        c.import(workbook(QDir(c.folder()).filePath("one.xlsx"), {{"Ravi Kumar", "Porter"}}));
        QCOMPARE(c.tab()->rows().size(), 1);
        const QString path = QDir(c.folder()).filePath("next.xlsx");
        if (kind == "empty") {
            QVERIFY(!workbook(path, {}, {}).isEmpty());
        } else if (kind == "headings") {
            QVERIFY(!workbook(path, {}).isEmpty());
        } else {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("Name,Position\nRavi,Porter\n");
        }
        c.import(path);
        QVERIFY2(c.tab()->bannerText().startsWith(said), qPrintable(c.tab()->bannerText()));
        QLabel *text = c.tab()->banner()->findChild<QLabel *>(QStringLiteral("importBannerText"));
        QCOMPARE(text->text(), c.tab()->bannerText());
        VERIFY_SEEN(text);
        QCOMPARE(c.tab()->rows().size(), rowsLeft);
        // An empty list under the banner: the banner alone, no empty state.
        const auto emptyStateShown = [&] {
            for (QLabel *l : c.tab()->findChildren<QLabel *>())
                if (l->text() == QStringLiteral("No staff data imported") && l->isVisibleTo(c.tab()))
                    return true;
            return false;
        };
        QCOMPARE(emptyStateShown(), false);
        // The next workbook read clears it.
        c.import(workbook(QDir(c.folder()).filePath("two.xlsx"), {{"Ravi Kumar", "Porter"}}));
        QVERIFY(c.tab()->bannerText().isEmpty());
        QVERIFY(!c.tab()->banner()->isVisibleTo(c.tab()));
    }

    // A tap on a staff card opens that person's edit panel over the
    // directory; no other page is opened.
    void cardOpensItsEdit()
    {
        Directory d;
        d.add({{"employee_name", "Asha Nair"}, {"position", "Chef"}, {"employee_phone", "9800000001"}});
        d.add({{"employee_name", "Ravi Kumar"}, {"position", "Porter"}, {"employee_phone", "9800000002"}});
        QVERIFY(d.open());
        QCOMPARE(d.page->shownCount(), 2);
        const int depth = d.app.depth();
        RecordFormPage *edit = d.openEdit(1);
        QVERIFY(edit);
        QCOMPARE(d.app.depth(), depth);
        QVERIFY(!d.app.top<PlaceholderPage>());
        VERIFY_SEEN(edit->panel());
        QCOMPARE(edit->value(QStringLiteral("name")), QStringLiteral("Ravi Kumar"));
        QCOMPARE(edit->value(QStringLiteral("position")), QStringLiteral("Porter"));
    }

    // The edit panel: the stored ID proof, a new one, the photo's words; a
    // save changes what was edited and keeps every other stored value as
    // it is, then says so in a popup and loads the list again.
    void editPanel()
    {
        Directory d;
        ScriptedFileSelector files;
        const qint64 id = d.add({{"employee_name", "Asha Nair"}, {"position", "Chef"}, {"employee_phone", "9800000001"},
                                 {"joining_date", "2021-06-01"}, {"salary_amount", "42000"},
                                 {"id_proof_path", "employee_documents/0123456789abcdef0123456789abcdef.pdf"}});
        QVERIFY(d.open());
        RecordFormPage *edit = d.openEdit(0);
        QVERIFY(edit);
        QCOMPARE(edit->submitButton()->text(), QStringLiteral("Update Staff Member"));
        QCOMPARE(edit->form()->field(QStringLiteral("name"))->labelText(), QStringLiteral("Name *"));
        QLabel *tapHint = nullptr;
        for (QLabel *l : edit->findChildren<QLabel *>())
            if (l->text() == QStringLiteral("Tap to add/change photo"))
                tapHint = l;
        QVERIFY(tapHint);
        VERIFY_SEEN(tapHint);
        auto *proof = qobject_cast<AttachmentField *>(edit->form()->field(QStringLiteral("id_proof_path")));
        QVERIFY(proof);
        QCOMPARE(proof->labelText(), QStringLiteral("ID Proof Document"));
        QCOMPARE(proof->nameLabel()->text(), QStringLiteral("Current ID Proof"));
        QCOMPARE(proof->chooseButton()->text(), QStringLiteral("Change ID Proof"));
        QVERIFY(!proof->removeButton()->isVisibleTo(edit)); // a stored proof is replaced, not dropped
        // A PDF, as the creation takes.
        files.answers = {pdf(QDir(d.folder()).filePath("new-proof.pdf"))};
        await(proof->pick());
        QCOMPARE(proof->nameLabel()->text(), QStringLiteral("New ID Proof Selected"));
        QVERIFY(!proof->removeButton()->isVisibleTo(edit)); // replaced by another pick, never dropped
        // A photo of another type is refused in the staff screens' words, in a popup.
        const QString gifLike = QDir(d.folder()).filePath("photo.bmp");
        picture(gifLike);
        edit->choosePhoto(gifLike);
        QVERIFY2(popupWords(d.page).contains("Invalid file format. Please select JPEG, PNG, GIF, or WEBP image."),
                 qPrintable(popupWords(d.page).join(" | ")));
        QCOMPARE(popupWords(d.page).value(0), QStringLiteral("Error!"));
        closePopup(d.page);
        edit->choosePhoto(picture(QDir(d.folder()).filePath("asha.png")));

        // Name and position are needed.
        edit->setValue(QStringLiteral("name"), QString());
        await(edit->submit());
        QVERIFY2(popupWords(d.page).contains("Name and Position are required fields."), qPrintable(popupWords(d.page).join(" | ")));
        closePopup(d.page);
        edit->setValue(QStringLiteral("name"), QStringLiteral("Asha Nair"));
        edit->setValue(QStringLiteral("phone"), QStringLiteral("9999999999"));
        await(edit->submit());
        QVERIFY(d.app.waitFor([&] { return d.editPanel() == nullptr; }));
        const QStringList said = popupWords(d.page);
        QCOMPARE(said.value(0), QStringLiteral("Success!"));
        QVERIFY2(said.contains("Staff member updated successfully!"), qPrintable(said.join(" | ")));
        QList<Popup *> popups = Popup::openOn(d.page);
        QVERIFY(!popups.isEmpty());
        VERIFY_SEEN(popups.last()->panel());
        const auto after = d.records().get(d.owner, id);
        QCOMPARE(storedText(*after, "employee_phone"), QStringLiteral("9999999999"));
        QCOMPARE(storedText(*after, "employee_name"), QStringLiteral("Asha Nair"));
        QCOMPARE(storedText(*after, "joining_date"), QStringLiteral("2021-06-01"));
        QVERIFY(storedText(*after, "employee_image_path").endsWith(".png"));
        QVERIFY(storedText(*after, "id_proof_path").endsWith(".pdf"));
        QVERIFY(storedText(*after, "id_proof_path") != "employee_documents/0123456789abcdef0123456789abcdef.pdf");
        closePopup(d.page);
        QVERIFY(d.app.waitFor([&] { return !d.page->isRequesting(); }));
    }

    // The forms as drawn: each one-line field with its mark at its start;
    // the creation's join date picked from a tap on the field, the edit's
    // typed as stored; the edit's hint under its photo and its update alone
    // across the panel, no Cancel beside it.
    void formsAsDrawn_data() { widthRows({500, 1280}); }
    void formsAsDrawn()
    {
        QFETCH(int, width);
        const auto unmarked = [](RecordFormView *form, const QStringList &keys) {
            QStringList lacking;
            for (const QString &key : keys) {
                QLineEdit *line = nullptr;
                if (auto *text = qobject_cast<TextField *>(form->field(key)))
                    line = text->lineEdit();
                if (!line || !line->findChild<QAction *>(QStringLiteral("leadingMark")))
                    lacking << key;
            }
            return lacking.join(", ");
        };
        Directory d({width, 800});
        d.add({{"employee_name", "Asha Nair"}, {"position", "Chef"}, {"joining_date", "2021-06-01"}});
        QVERIFY(d.open());
        RecordFormPage *edit = d.openEdit(0);
        QVERIFY(edit);
        d.app.settle();
        QCOMPARE(unmarked(edit->form(), {"name", "position", "phone", "email", "salary", "join_date", "emergency_contact",
                                         "fathers_name"}),
                 QString());
        auto *joined = qobject_cast<TextField *>(edit->form()->field(QStringLiteral("join_date")));
        QVERIFY(joined && joined->lineEdit() && !joined->lineEdit()->isReadOnly());
        QCOMPARE(joined->value(), QStringLiteral("2021-06-01"));
        QVERIFY(!edit->cancelButton());
        for (QPushButton *b : edit->panel()->findChildren<QPushButton *>())
            QVERIFY2(!b->isVisibleTo(edit->panel()) || b->text() != QStringLiteral("Cancel"), "a Cancel shows");
        auto *hint = edit->findChild<QLabel *>(QStringLiteral("photoHint"));
        QVERIFY(hint);
        QCOMPARE(hint->text(), QStringLiteral("Tap to add/change photo"));
        VERIFY_SEEN(hint);
        const QRect box(edit->photoBox()->mapTo(edit, QPoint()), edit->photoBox()->size());
        const QRect under(hint->mapTo(edit, QPoint()), hint->size());
        QVERIFY(under.top() >= box.bottom());
        QVERIFY(qAbs(under.center().x() - box.center().x()) < 12);
        QPushButton *update = edit->submitButton();
        // At the panel's foot: seen once scrolled to.
        for (QWidget *w = update->parentWidget(); w; w = w->parentWidget())
            if (auto *area = qobject_cast<QScrollArea *>(w)) {
                area->ensureWidgetVisible(update);
                break;
            }
        d.app.settle();
        VERIFY_SEEN(update);
        QVERIFY2(update->width() >= edit->form()->width() - 40,
                 qPrintable(QStringLiteral("%1 of %2").arg(update->width()).arg(edit->form()->width())));

        auto *creation = d.app.open<StaffManagementScreen>(QStringLiteral("StaffManagementScreen"), BusinessKind::Hotel);
        QVERIFY(creation);
        d.app.settle();
        QCOMPARE(unmarked(creation->form(), {"name", "position", "phone", "emergency_contact", "fathers_name", "email", "salary"}),
                 QString());
        auto *date = qobject_cast<PickerField *>(creation->form()->field(QStringLiteral("join_date")));
        QVERIFY(date);
        QCOMPARE(date->look(), PickerField::Look::MarkFirst);
        QCOMPARE(creation->tabs()->tabText(1), QStringLiteral("Excel Import"));
    }

    // The edit panel and the creation form fit narrow windows: nothing
    // scrolls sideways, no button is narrower than its words.
    void formsFitTheWidth_data() { widthRows({500, 900, 1300}); }
    void formsFitTheWidth()
    {
        QFETCH(int, width);
        const auto fits = [](QWidget *within) {
            QStringList faults;
            for (QScrollArea *area : within->findChildren<QScrollArea *>())
                if (area->isVisibleTo(within) && area->horizontalScrollBar()->maximum() > 0)
                    faults << area->objectName() + " scrolls sideways";
            for (QPushButton *b : within->findChildren<QPushButton *>())
                if (b->isVisibleTo(within) && !b->text().isEmpty()
                    && b->width() < b->fontMetrics().horizontalAdvance(b->text()) + 8)
                    faults << b->text() + " is cut";
            return faults.join("; ");
        };
        Directory d({width, 800});
        d.add({{"employee_name", "Asha Nair"}, {"position", "Chef"},
               {"id_proof_path", "employee_documents/0123456789abcdef0123456789abcdef.pdf"}});
        QVERIFY(d.open());
        RecordFormPage *edit = d.openEdit(0);
        QVERIFY(edit);
        d.app.settle();
        QCOMPARE(fits(edit->panel()), QString());
        auto *creation = d.app.open<StaffManagementScreen>(QStringLiteral("StaffManagementScreen"), BusinessKind::Hotel);
        QVERIFY(creation);
        d.app.settle();
        QCOMPARE(fits(creation), QString());
    }

    // What the edit sends, and what it says of each answer: the back end's
    // word for a wrong file said the one way, a failing status without its
    // body, the submit off while its call runs, stored values the form does
    // not know sent back as stored.
    void editAnswers()
    {
        ScriptedDirectory d;
        QVERIFY(d.loaded());
        AppHarness &app = d.app;
        ScriptedServer &server = d.server();
        const QString update = d.update;
        RecordDirectoryPage *page = d.page;
        RecordFormPage *edit = d.openEdit();
        QVERIFY(edit);
        QCOMPARE(edit->value(QStringLiteral("join_date")), QStringLiteral("15/01/2024"));
        QCOMPARE(edit->value(QStringLiteral("salary")), QStringLiteral("12,500"));

        // Held: the submit stays off until the answer comes.
        server.on("POST", update, ScriptedServer::Reply{200, R"({"success":false,"error":"Invalid file: .exe not allowed"})",
                                                         "application/json", {}, false, true});
        auto running = edit->submit();
        QVERIFY(app.waitFor([&] { return !server.requestsTo(update).isEmpty(); }));
        QVERIFY(!edit->submitButton()->isEnabled());
        edit->submitButton()->click(); // a second press sends nothing
        app.settle();
        QCOMPARE(server.requestsTo(update).size(), 1);
        QVERIFY(server.release(update));
        await(std::move(running));
        QVERIFY2(popupWords(page).contains("Error updating staff: Invalid file type. Please select JPEG, PNG, GIF, or WEBP image."),
                 qPrintable(popupWords(page).join(" | ")));
        QVERIFY(edit->submitButton()->isEnabled());
        closePopup(page);
        const QByteArray body = server.requestsTo(update).first().body;
        for (const char *field : {"name=\"staff_id\"", "name=\"user_email\"", "name=\"user_id\"", "name=\"action\"",
                                  "name=\"join_date\"", "name=\"salary\""})
            QVERIFY2(body.contains(field), field);
        QVERIFY(body.contains("15/01/2024") && body.contains("12,500") && body.contains("update_staff"));
        QVERIFY(!body.contains("name=\"staff_photo\"") && !body.contains("name=\"id_proof\""));

        // A failing status says its code, never the body it came with.
        server.on("POST", update, ScriptedServer::json(500, R"({"trace":"at line 42 of secret.php"})"));
        await(edit->submit());
        const QStringList said = popupWords(page);
        QVERIFY2(said.contains("HTTP Error: 500"), qPrintable(said.join(" | ")));
        QVERIFY(!said.join(' ').contains("secret"));
        closePopup(page);

        // A lapsed session: the login screen becomes the only page.
        server.on("POST", update, ScriptedServer::json(401, R"({"success":false})"));
        await(edit->submit());
        QVERIFY(app.waitFor([&] {
            return app.depth() == 1 && app.top() && QByteArray(app.top()->metaObject()->className()) == "LoginScreen";
        }));
        QVERIFY(!AuthService::getCurrentUser().has_value());
    }

    // At most three columns, by the width the list has.
    void directoryColumns_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("500") << 500 << 1;
        QTest::newRow("900") << 900 << 2;
        QTest::newRow("1300") << 1300 << 3;
        QTest::newRow("1900") << 1900 << 3;
    }
    void directoryColumns()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        Directory d({width, 800});
        for (int i = 0; i < 5; ++i)
            d.add({{"employee_name", QStringLiteral("Staff %1").arg(i)}, {"position", "Porter"}});
        QVERIFY(d.open());
        QCOMPARE(d.page->grid()->columns(), columns);
    }

    // A card: the position in a chip beside the name, each line its mark and
    // whole text, the emergency contact and the father only when given, no
    // line of its own for the ID proof.
    void directoryCardLines()
    {
        Directory d;
        d.add({{"employee_name", "Asha Nair"}, {"position", "Chef"}, {"employee_phone", "9800000001"},
               {"employee_email", "asha@example.com"}, {"salary_amount", "1500"}, {"joining_date", "2024-03-05"},
               {"emergency_contact", "9811100000"}, {"fathers_name", "Ramesh Nair"}});
        d.add({{"employee_name", "Ravi Kumar"}, {"salary_amount", "12,500"}});
        QVERIFY(d.open());
        QHash<QString, QPair<QString, QStringList>> cards;
        for (int i = 0; i < d.page->shownCount(); ++i) {
            QStringList lines;
            for (const QVariant &part : d.card(i).data(RecordListModel::LinePartsRole).toList())
                lines << part.toStringList().value(1);
            cards.insert(d.card(i).data(RecordListModel::TitleRole).toString(),
                         {d.card(i).data(RecordListModel::TitleChipRole).toString(), lines});
        }
        QCOMPARE(cards.value("Asha Nair").first, QStringLiteral("Chef"));
        QCOMPARE(cards.value("Asha Nair").second, (QStringList{"9800000001", "asha@example.com", "Salary: 1500.00",
                                                               "Joined: 5/3/2024", "Emergency: 9811100000",
                                                               "Father: Ramesh Nair"}));
        QCOMPARE(cards.value("Ravi Kumar").first, QStringLiteral("Staff"));
        QCOMPARE(cards.value("Ravi Kumar").second, (QStringList{"N/A", "N/A", "Salary: 12,500", "Joined: N/A"}));
    }

    // The ID proof's chip opens the proof when there is one and does nothing
    // without; Edit and Delete stand abreast, each half the card, one under
    // the other in one column.
    void directoryCardButtons_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("stacked");
        QTest::newRow("500") << 500 << true;
        QTest::newRow("900") << 900 << false;
        QTest::newRow("1280") << 1280 << false;
    }
    void directoryCardButtons()
    {
        QFETCH(int, width);
        QFETCH(bool, stacked);
        Directory d({width, 800});
        d.add({{"employee_name", "Asha Nair"}, {"position", "Chef"},
               {"id_proof_path", "employee_documents/0123456789abcdef0123456789abcdef.pdf"}});
        QVERIFY(d.open());
        d.add({{"employee_name", "Ravi Kumar"}, {"position", "Porter"}});
        await(d.page->reloadInPlace());
        QCOMPARE(d.page->shownCount(), 2);
        int withProof = -1, without = -1;
        for (int i = 0; i < 2; ++i)
            (d.card(i).data(RecordListModel::TitleRole).toString() == "Asha Nair" ? withProof : without) = i;
        RecordCardGrid *grid = d.page->grid();
        const QRect card = grid->visualRect(d.card(withProof));
        const QPoint edit = grid->actionCentre(d.card(withProof), "edit");
        const QPoint remove = grid->actionCentre(d.card(withProof), "delete");
        const QPoint proof = grid->actionCentre(d.card(withProof), "proof");
        QVERIFY(proof.y() < qMin(edit.y(), remove.y()));
        if (stacked) {
            QCOMPARE(edit.x(), remove.x());
            QVERIFY(edit.y() < remove.y());
        } else {
            QCOMPARE(edit.y(), remove.y());
            QVERIFY(edit.x() < card.center().x() && remove.x() > card.center().x());
        }
        QCOMPARE(grid->actionAt(d.card(withProof), proof), QStringLiteral("proof"));
        QCOMPARE(grid->actionAt(d.card(without), grid->actionCentre(d.card(without), "proof")), QString());
        d.press(without, "proof");
        d.app.settle();
        QVERIFY(!d.app.window()->findChild<DocumentViewer *>());
        d.press(withProof, "proof");
        QVERIFY(d.app.waitFor([&] { return d.app.window()->findChild<DocumentViewer *>() != nullptr; }));
        // 20 from the window's sides, 80% of its height, its bar purple.
        auto *viewer = d.app.window()->findChild<DocumentViewer *>();
        auto *frame = viewer->findChild<QWidget *>("documentViewerCard");
        auto *bar = viewer->findChild<QWidget *>("documentViewerBar");
        QVERIFY(frame && bar);
        QCOMPARE(frame->width(), d.app.window()->width() - 40);
        QVERIFY(qAbs(frame->height() - 0.8 * d.app.window()->height()) <= 1);
        const QColor middle = bar->grab().toImage().pixelColor(bar->width() / 2, bar->height() - 3);
        QVERIFY2(qAbs(middle.red() - 0x6A) + qAbs(middle.green() - 0x11) + qAbs(middle.blue() - 0xCB) < 40, qPrintable(middle.name()));
    }

    // The page's head: the product's logo and name under a bar whose title
    // stands in the middle.
    void directoryHead()
    {
        Directory d;
        QVERIFY(d.open());
        auto *name = d.page->findChild<QLabel *>(QStringLiteral("productStripName"));
        QVERIFY(name);
        QCOMPARE(name->text(), QStringLiteral("tessarivolund"));
        VERIFY_SEEN(name);
        VERIFY_SEEN(d.page->findChild<QWidget *>(QStringLiteral("productStripLogo")));
        QLabel *title = d.page->frame()->header()->titleLabel();
        const int middle = title->mapTo(d.page, title->rect().center()).x();
        QVERIFY2(qAbs(middle - d.page->width() / 2) < 40, qPrintable(QString::number(middle)));
    }

    // A value cut short on a card shows whole in its tooltip.
    void directoryCutValuesHaveTooltips()
    {
        Directory d({500, 800});
        const QString email = QStringLiteral("a.very.long.address.of.the.night.manager.on.duty@grand-palace-hotel.example.com");
        d.add({{"employee_name", "Asha Nair"}, {"position", "Chef"}, {"employee_email", email}});
        QVERIFY(d.open());
        RecordCardGrid *grid = d.page->grid();
        grid->viewport()->repaint();
        const QRect card = grid->visualRect(d.card(0));
        QString shown;
        for (int y = card.top(); y < card.bottom() && shown != email; y += 3) {
            const QPoint at(card.left() + 80, y);
            QHelpEvent help(QEvent::ToolTip, at, grid->viewport()->mapToGlobal(at));
            QCoreApplication::sendEvent(grid->viewport(), &help);
            shown = QToolTip::text();
        }
        QCOMPARE(shown, email);
        QToolTip::hideText();
    }

    // While a delete runs the placeholder stands in the list's place; one
    // that gets no answer, or finds the member gone already, loads the list
    // again and says so, never as an HTTP error.
    void directoryUnsureDelete_data()
    {
        QTest::addColumn<int>("status"); // 0: no answer
        QTest::addColumn<QString>("said");
        QTest::newRow("timed out") << 0
                                   << "The request timed out. The staff member may have been deleted: the list is being loaded again.";
        QTest::newRow("gone") << 404 << "This staff member has already been deleted.";
    }
    void directoryUnsureDelete()
    {
        QFETCH(int, status);
        QFETCH(QString, said);
        AppHarness app({1280, 800}, AppHarness::Backend::Scripted);
        app.signIn(BusinessKind::Hotel);
        const QString path = QStringLiteral("/institute/hotel_staff_change_mobile1");
        int lists = 0;
        bool gone = false;
        app.server().on("POST", path, [&](const ScriptedServer::Request &request) {
            if (request.form().queryItemValue("action") == QLatin1String("delete_staff")) {
                gone = true; // the back end deletes it, answering or not
                return status ? ScriptedServer::json(status, R"({"success":false,"error":"Staff not found"})")
                              : ScriptedServer::Reply{200, {}, "application/json", {}, true};
            }
            ++lists;
            return ScriptedServer::json(200, gone ? R"({"success":true,"staff":[]})" : kOneStaff);
        });
        auto *page = app.open<RecordDirectoryPage>(QStringLiteral("HotelStaffViewScreen"), BusinessKind::Hotel);
        QVERIFY(page && app.waitFor([&] { return !page->isLoading() && page->shownCount() == 1; }));
        page->confirmDelete(page->model()->records().first());
        QVERIFY(app.waitFor([&] { return !GlassDialog::openOn(page).isEmpty(); }));
        QPushButton *yes = nullptr;
        for (QPushButton *b : GlassDialog::openOn(page).first()->findChildren<QPushButton *>())
            if (b->text() == QStringLiteral("Delete"))
                yes = b;
        app.click(yes);
        QVERIFY(app.waitFor([&] { return gone; }));
        // The confirmation went at once; the placeholder stands while no answer comes.
        QVERIFY(GlassDialog::openOn(page).isEmpty());
        if (!status)
            QVERIFY(page->isLoading());
        PageBanner *banner = page->messageBanner();
        QVERIFY(banner);
        QVERIFY(app.waitFor([&] { return banner->shownText() == said; }));
        QVERIFY(app.waitFor([&] { return !page->isLoading() && !page->isRequesting() && page->shownCount() == 0; }));
        QCOMPARE(lists, 2);
        // Said in the banner over the list, never as an HTTP error nor in a message bar.
        VERIFY_SEEN(banner);
        QVERIFY(app.snacks().isEmpty());
    }

    // A delete that goes through: the note, and the list loaded again behind it.
    void directoryReloadsBehindTheNote()
    {
        Directory d;
        d.add({{"employee_name", "Asha Nair"}, {"position", "Chef"}});
        d.add({{"employee_name", "Ravi Kumar"}, {"position", "Porter"}});
        QVERIFY(d.open());
        d.page->confirmDelete(d.page->model()->records().first());
        QVERIFY(d.app.waitFor([&] { return !GlassDialog::openOn(d.page).isEmpty(); }));
        QVERIFY(d.deleteAndAwaitNote());
        QVERIFY(d.app.waitFor([&] { return d.page->shownCount() == 1 && !d.page->isRequesting(); }));
        QCOMPARE(GlassDialog::openOn(d.page).size(), 1); // the note still open
    }

    // A failed load: its words in the red banner between the strip and the
    // list for five seconds, each message on its own timer, and the error
    // view with Retry in the list's place, never the empty view.
    void directoryFailuresInTheBanner_data()
    {
        QTest::addColumn<int>("status"); // 0: no answer
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("said");
        QTest::newRow("refused") << 200 << QByteArray(R"({"success":"true","error":"Account locked"})")
                                 << "Failed to load staff: Account locked";
        QTest::newRow("refused, no words") << 200 << QByteArray(R"({"success":false})") << "Failed to load staff: Unknown error";
        QTest::newRow("status") << 500 << QByteArray("oops") << "HTTP Error: 500";
        QTest::newRow("empty body") << 200 << QByteArray() << "Empty response from server";
        QTest::newRow("not JSON") << 200 << QByteArray("<html>") << "Data format error: Invalid response from server";
        QTest::newRow("no answer") << 0 << QByteArray() << "Request timeout: Server took too long to respond";
    }
    void directoryFailuresInTheBanner()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, said);
        AppHarness app({1280, 800}, AppHarness::Backend::Scripted);
        app.signIn(BusinessKind::Hotel);
        const QString path = QStringLiteral("/institute/hotel_staff_change_mobile1");
        app.server().on("POST", path, status ? ScriptedServer::Reply{status, body} : ScriptedServer::Reply{200, {}, "application/json", {}, true});
        auto *page = app.open<RecordDirectoryPage>(QStringLiteral("HotelStaffViewScreen"), BusinessKind::Hotel);
        QVERIFY(page);
        PageBanner *banner = page->messageBanner();
        QVERIFY(banner);
        QVERIFY(app.waitFor([&] { return !page->isLoading(); }, 40000));
        QCOMPARE(banner->shownText(), said);
        QVERIFY(banner->isError());
        VERIFY_SEEN(banner);
        const double red = shareOf(banner->grab(banner->barRect()).toImage(), [](const QColor &c) {
            return qAbs(c.red() - 0xDC) < 16 && qAbs(c.green() - 0x35) < 16 && qAbs(c.blue() - 0x45) < 16;
        });
        QVERIFY2(red > 0.5, qPrintable(QString::number(red)));
        QVERIFY(app.snacks().isEmpty());
        // Under the product's strip, over the list's place.
        auto *strip = page->findChild<ProductStrip *>();
        QVERIFY(strip);
        const int bannerTop = banner->mapTo(page, QPoint()).y();
        QVERIFY(bannerTop >= strip->mapTo(page, QPoint()).y() + strip->height());
        QVERIFY(page->retryButton());
        VERIFY_SEEN(page->retryButton());
        QVERIFY(bannerTop + banner->height() <= page->retryButton()->mapTo(page, QPoint()).y());
        QCOMPARE(page->errorText(), said);
        QVERIFY(page->emptyText().isEmpty());

        // A newer message keeps its own five seconds.
        app.advance(3000);
        app.server().on("POST", path, ScriptedServer::json(503, "{}"));
        app.click(page->retryButton());
        QVERIFY(app.waitFor([&] { return banner->shownText() == QStringLiteral("HTTP Error: 503"); }));
        VERIFY_SEEN(banner);
        app.advance(2500);
        QVERIFY(banner->isVisible());
        app.advance(2600);
        QVERIFY(!banner->isVisible());
        QVERIFY(page->retryButton()->isVisible()); // the error view stays
    }

    // The delete's confirmation goes with a tap beside it; the note after
    // a delete stays until its OK, which is in the page's purple.
    void deleteDialogsCloseAsDrawn()
    {
        Directory d;
        d.add({{"employee_name", "Asha Nair"}, {"position", "Chef"}});
        QVERIFY(d.open());
        d.press(0, QStringLiteral("delete"));
        QVERIFY(d.app.waitFor([&] { return !GlassDialog::openOn(d.page).isEmpty(); }));
        GlassDialog *confirm = GlassDialog::openOn(d.page).first();
        QTest::mouseClick(confirm, Qt::LeftButton, {}, QPoint(4, 4));
        QVERIFY(d.app.waitFor([&] { return GlassDialog::openOn(d.page).isEmpty(); }));
        d.app.settle();
        QCOMPARE(d.staff().size(), 1); // nothing deleted

        d.press(0, QStringLiteral("delete"));
        QVERIFY(d.app.waitFor([&] { return !GlassDialog::openOn(d.page).isEmpty(); }));
        GlassDialog *note = d.deleteAndAwaitNote();
        QVERIFY(note);
        QTest::mouseClick(note, Qt::LeftButton, {}, QPoint(4, 4));
        QTest::keyClick(note, Qt::Key_Escape);
        d.app.settle();
        QCOMPARE(GlassDialog::openOn(d.page).size(), 1);
        auto *ok = note->findChild<QPushButton *>(QStringLiteral("successOk"));
        QVERIFY(ok);
        VERIFY_SEEN(ok);
        const QImage look = ok->grab().toImage();
        const double purple = shareOf(look, [](const QColor &c) {
            return qAbs(c.red() - 0x6A) < 24 && qAbs(c.green() - 0x11) < 24 && qAbs(c.blue() - 0xCB) < 24;
        });
        QVERIFY2(purple > 0.4, qPrintable(QString::number(purple)));
        d.app.click(ok);
        QVERIFY(d.app.waitFor([&] { return GlassDialog::openOn(d.page).isEmpty(); }));
    }

    // The edit's address is one line with its mark; a stored address of
    // several lines is shown and sent back whole.
    void editAddressOnOneLine()
    {
        Directory d;
        const QString address = QStringLiteral("12 Station Road\nNear the Clock Tower\nJaipur 302001");
        const qint64 id = d.add({{"employee_name", "Asha Nair"}, {"position", "Chef"}, {"joining_date", "2021-06-01"},
                                 {"employee_address", address}});
        QVERIFY(d.open());
        RecordFormPage *edit = d.openEdit(0);
        QVERIFY(edit);
        auto *field = qobject_cast<TextField *>(edit->form()->field(QStringLiteral("address")));
        QVERIFY(field && field->lineEdit());
        QVERIFY(field->lineEdit()->findChild<QAction *>(QStringLiteral("leadingMark")));
        QCOMPARE(field->value(), address);
        edit->setValue(QStringLiteral("phone"), QStringLiteral("9811111111"));
        await(edit->submit());
        QVERIFY2(d.app.waitFor([&] { return d.editPanel() == nullptr; }), qPrintable(popupWords(d.page).join(" | ")));
        const auto after = d.records().get(d.owner, id);
        QCOMPARE(storedText(*after, "employee_phone"), QStringLiteral("9811111111"));
        QCOMPARE(storedText(*after, "employee_address"), address);
        closePopup(d.page);
        QVERIFY(d.app.waitFor([&] { return !d.page->isRequesting(); }));
    }

    // The edit is a sheet up from the foot, 0.9 of the window high and as
    // wide as the page; a tap above it or a drag down on its head closes
    // it, but not while its update runs.
    void editIsASheet_data() { widthRows({500, 900, 1280}); }
    void editIsASheet()
    {
        QFETCH(int, width);
        ScriptedDirectory d(width);
        QVERIFY(d.loaded());
        AppHarness &app = d.app;
        ScriptedServer &server = d.server();
        const QString update = d.update;
        RecordDirectoryPage *page = d.page;
        const auto panel = [&] { return d.panel(); };
        const auto openEdit = [&] { return d.openEdit(); };
        RecordFormPage *edit = openEdit();
        QVERIFY(edit);
        QWidget *sheet = edit->panel();
        const QRect placed = sheet->geometry();
        QCOMPARE(placed.bottom(), edit->rect().bottom());
        QCOMPARE(placed.width(), edit->width());
        QCOMPARE(placed.height(), qMin(edit->height(), int(std::lround(edit->window()->height() * 0.9))));
        VERIFY_SEEN(sheet);
        // A tap on the sheet leaves it; one above it closes it.
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(width / 2, placed.top() + 200));
        QVERIFY(panel());
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(width / 2, qMax(1, placed.top() / 2)));
        QVERIFY(app.waitFor([&] { return panel() == nullptr; }));

        // A short drag on its head goes back up; a long one closes it.
        edit = openEdit();
        QVERIFY(edit);
        QWidget *head = edit->frame()->header();
        const auto drag = [&](int by) {
            const QPoint from(head->width() / 2, head->height() / 2);
            QTest::mousePress(head, Qt::LeftButton, {}, from);
            const QPointF to(from + QPoint(0, by));
            QMouseEvent move(QEvent::MouseMove, to, head->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
            QApplication::sendEvent(head, &move);
            QTest::mouseRelease(head, Qt::LeftButton, {}, from + QPoint(0, by));
            app.settle();
        };
        drag(40);
        QVERIFY(panel());
        QCOMPARE(edit->panel()->geometry().bottom(), edit->rect().bottom());
        drag(200);
        QVERIFY(app.waitFor([&] { return panel() == nullptr; }));

        // While the update runs it stays, so its outcome is said over the list.
        edit = openEdit();
        QVERIFY(edit);
        server.on("POST", update, ScriptedServer::Reply{200, R"({"success":true,"message":"Saved."})", "application/json", {},
                                                         false, true});
        auto running = edit->submit();
        QVERIFY(app.waitFor([&] { return !server.requestsTo(update).isEmpty(); }));
        {
            // The button keeps its purple under its white ring.
            auto *ring = edit->findChild<QWidget *>(QStringLiteral("submitRing"));
            QVERIFY(ring && ring->isVisible());
            auto *button = qobject_cast<QWidget *>(ring->parent());
            const QColor fill = button->grab().toImage().pixelColor(8, button->height() / 2);
            QVERIFY2(qAbs(fill.red() - 0x6A) + qAbs(fill.green() - 0x11) + qAbs(fill.blue() - 0xCB) < 60, qPrintable(fill.name()));
        }
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(width / 2, 2));
        QTest::keyClick(edit, Qt::Key_Escape);
        head = edit->frame()->header();
        drag(300);
        QVERIFY(panel());
        QVERIFY(server.release(update));
        await(std::move(running));
        QVERIFY(app.waitFor([&] { return panel() == nullptr; }));
        QCOMPARE(popupWords(page).value(0), QStringLiteral("Success!"));
        QVERIFY(popupWords(page).contains("Saved."));
    }

    // No staff: the empty view's words and its retry, seen.
    void directoryEmpty()
    {
        Directory d;
        QVERIFY(d.open());
        QCOMPARE(d.page->emptyText(), QStringLiteral("No staff members found"));
        VERIFY_TEXT_SEEN(d.page, d.page->emptyText());
        QLabel *line = nullptr;
        for (QLabel *l : d.page->findChildren<QLabel *>())
            if (l->text() == QStringLiteral("There are no staff members added yet."))
                line = l;
        QVERIFY(line);
        VERIFY_SEEN(line);
        auto *retry = d.page->findChild<QPushButton *>(QStringLiteral("retryEmptyList"));
        QVERIFY(retry);
        VERIFY_SEEN(retry);
        d.add({{"employee_name", "Asha Nair"}, {"position", "Chef"}});
        d.app.click(retry);
        QVERIFY(d.app.waitFor([&] { return d.page->shownCount() == 1; }));
    }

    // The delete asks by the person's name ("Staff Member" without one),
    // then says what the back end said and loads the list again.
    void deleteNamesThePerson_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("asked");
        QTest::newRow("named") << "Asha Nair" << "Are you sure you want to delete \"Asha Nair\"?";
        QTest::newRow("nameless") << "" << "Are you sure you want to delete \"Staff Member\"?";
    }
    void deleteNamesThePerson()
    {
        QFETCH(QString, name);
        QFETCH(QString, asked);
        Directory d;
        const qint64 id = d.add({{"employee_name", name}, {"position", "Chef"}});
        d.add({{"employee_name", "Ravi Kumar"}, {"position", "Porter"}});
        QVERIFY(d.open());
        int row = -1;
        for (int i = 0; i < d.page->model()->rowCount(); ++i)
            if (d.card(i).data(RecordListModel::RecordRole).toJsonObject().value("id").toInteger() == id)
                row = i;
        QVERIFY(row >= 0);
        d.press(row, QStringLiteral("delete"));
        QVERIFY(d.app.waitFor([&] { return !GlassDialog::openOn(d.page).isEmpty(); }));
        GlassDialog *confirm = GlassDialog::openOn(d.page).first();
        QCOMPARE(confirm->title(), QStringLiteral("Confirm Delete"));
        VERIFY_TEXT_SEEN(confirm, confirm->title());
        QStringList texts;
        for (QLabel *l : confirm->findChildren<QLabel *>())
            texts << l->text();
        QVERIFY2(texts.contains(asked), qPrintable(texts.join(" | ")));
        QVERIFY2(texts.contains("This data can be restored within 30 days via the \"Deleted Data\" section in Customer Support."),
                 qPrintable(texts.join(" | ")));
        // The note's box carries its mark.
        VERIFY_SEEN(confirm->findChild<QLabel *>(QStringLiteral("noteMark")));
        QPushButton *yes = nullptr;
        for (QPushButton *b : confirm->findChildren<QPushButton *>())
            if (b->text() == QStringLiteral("Delete"))
                yes = b;
        QVERIFY(yes);
        d.app.click(yes);
        // The note after it: the stand-in's words, the restore note boxed.
        QVERIFY(d.app.waitFor([&] {
            const auto open = GlassDialog::openOn(d.page);
            return !open.isEmpty() && open.first()->title() == QStringLiteral("Staff Member Deleted");
        }));
        QCOMPARE(d.staff().size(), 1);
        GlassDialog *done = GlassDialog::openOn(d.page).first();
        QStringList doneTexts;
        for (QLabel *l : done->findChildren<QLabel *>())
            doneTexts << l->text();
        QVERIFY2(doneTexts.contains("You can restore this data within 30 days via the \"Deleted Data\" section in Customer Support."),
                 qPrintable(doneTexts.join(" | ")));
        VERIFY_SEEN(done->findChild<QLabel *>(QStringLiteral("noteMark")));
        done->done(true);
        QVERIFY(d.app.waitFor([&] { return d.page->shownCount() == 1 && !d.page->isRequesting(); }));
    }
};

TESSA_TEST_MAIN(TestStaffScreens)
#include "test_staff_screens.moc"
