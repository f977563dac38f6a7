// The support centre over real widgets and real HTTP: the ticket call each
// business kind sends (its own kind, the attachment as a part), the checks
// before sending, Submit off until the answer; and the stand-in's tickets:
// filed, listed by status and period, and kept from other accounts.
#include "test_main.h"
#include "test_pictures.h"
#include "drawer_look.h"
#include "ui/shell/shell_menu.h"
#include "ui/snack_bar.h"
#include "../gym_members/members_kit.h"
#include "business_kind_metatype.h"
#include "standin.h"

#include "core/clock.h"
#include "net/call.h"
#include "screens/support/active_tickets_screen.h"
#include "screens/support/customer_support_screen.h"
#include "services/dashboard_cache_service.h"
#include "services/user_data_store.h"
#include "ui/forms/attachment_field.h"
#include "ui/forms/form_fields.h"
#include "ui/glass/glass_card.h"
#include "ui/records/record_form.h"
#include "ui/shell/company_logo.h"
#include "ui/shell/search_catalogue.h"
#include "ui/theme.h"
#include "core/app_services.h"

#include <QAbstractButton>
#include <QJsonArray>
#include <QScopeGuard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>

namespace {

const QString kSubmit = QStringLiteral("/institute/submit_ticket_app1");

void typeInto(RecordFormView *form, const QString &key, const QString &text)
{
    auto *field = qobject_cast<TextField *>(form->field(key));
    QVERIFY2(field, qPrintable(key));
    QWidget *edit = field->lineEdit() ? static_cast<QWidget *>(field->lineEdit()) : field->textEdit();
    QTest::keyClicks(edit, text);
}

// A signed-in owner of a kind on its support page, at the ticket form.
struct SupportDesk
{
    AppHarness app{{1100, 820}};
    CustomerSupportScreen *page = nullptr;
    explicit SupportDesk(BusinessKind kind)
    {
        app.env.signIn(42, "owner@biz.test", BusinessKinds::category(kind), "token-42");
        page = app.open<CustomerSupportScreen>("CustomerSupportScreen", kind);
        QVERIFY(page);
        QVERIFY(app.waitFor([this] { return !page->isLoading(); }));
        page->openTicketPanel();
        page->chooseOther();
    }
    ~SupportDesk() { UserDataStore::instance().clearUserData(); }
    bool attach(const QString &name, const QByteArray &bytes)
    {
        auto *field = qobject_cast<AttachmentField *>(page->form()->field("attachment"));
        return field && await(field->take(writeFile(app.env.dir.filePath(name), bytes)));
    }
};

const QByteArray kPdf = "%PDF-1.4\n1 0 obj<<>>endobj\ntrailer<<>>\n%%EOF\n";

// Whether some pixel of the picture is near the colour.
bool holds(const QImage &shot, const QColor &color)
{
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            if (qAbs(c.red() - color.red()) + qAbs(c.green() - color.green()) + qAbs(c.blue() - color.blue()) < 40)
                return true;
        }
    return false;
}

} // namespace

class TicketSubmission : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Theme::apply(*qApp); }

    // Every kind files under its own kind (the library too), the type
    // trimmed and the description as typed, the attachment as `attachment`.
    void ticketBodyPerKind_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("file");
        QTest::addRow("gym with a picture") << BusinessKind::Gym << "gym" << "screen.png";
        QTest::addRow("hotel with a picture") << BusinessKind::Hotel << "hotel" << "screen.png";
        QTest::addRow("institute with a PDF") << BusinessKind::Institute << "institute" << "report.pdf";
        QTest::addRow("library with a PDF") << BusinessKind::Library << "library" << "report.pdf";
    }
    void ticketBodyPerKind()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, company);
        QFETCH(QString, file);
        SupportDesk d(kind);
        d.app.server().on("POST", kSubmit, ScriptedServer::json(200, R"({"success":true})"));
        typeInto(d.page->form(), "ticketType", "  App Crash ");
        typeInto(d.page->form(), "description", "It closes on Save ");
        const QByteArray bytes = file.endsWith(".pdf") ? kPdf : pngBytes();
        QVERIFY(d.attach(file, bytes));
        // The file named beside the button, which keeps its words.
        QCOMPARE(d.page->findChild<QPushButton *>("chooseAttachment")->text(), QString("Choose File"));
        d.app.click(d.page->submitButton());
        d.app.settle();
        const auto sent = d.app.server().requestsTo(kSubmit);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().header("authorization"), QByteArray("Bearer token-42"));
        const SentForm body = sentForm(sent.first());
        QCOMPARE(body.names(), (QStringList{"user_id", "ticketType", "subType", "description", "company_type"}));
        QCOMPARE(body.value("user_id"), QString("42"));
        QCOMPARE(body.value("ticketType"), QString("App Crash"));
        QCOMPARE(body.value("subType"), QString());
        QCOMPARE(body.value("description"), QString("It closes on Save "));
        QCOMPARE(body.value("company_type"), company);
        QCOMPARE(body.files.size(), 1);
        QCOMPARE(body.files.first().name, QString("attachment"));
        QCOMPARE(body.files.first().fileName, file);
        QCOMPARE(body.files.first().data, bytes);
        // Accepted: the default message, the form emptied and the panel gone.
        VERIFY_SNACK_SEEN(d.app, "Ticket submitted successfully!");
        QCOMPARE(d.page->step(), CustomerSupportScreen::Step::Closed);
        QVERIFY(!d.page->ticketPanel()->isVisible());
        QCOMPARE(d.page->form()->value("ticketType"), QString());
        QCOMPARE(d.page->form()->value("attachment"), QString());
    }

    // What stops a ticket before anything is sent, and what the answers say.
    void checksAndAnswers_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("description");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("sent");
        QTest::addRow("blank type") << "   " << "x" << 200 << QByteArray() << "Please enter a ticket type" << 0;
        QTest::addRow("blank description") << "Crash" << "  " << 200 << QByteArray() << "Please enter a description" << 0;
        QTest::addRow("refused with its error") << "Crash" << "x" << 200 << QByteArray(R"({"success":false,"error":"Too many open tickets"})")
                                                << "Too many open tickets" << 1;
        QTest::addRow("refused without one") << "Crash" << "x" << 200 << QByteArray(R"({"success":false})")
                                             << "Failed to submit ticket" << 1;
        QTest::addRow("server error") << "Crash" << "x" << 500 << QByteArray("{}") << "Server error: 500" << 1;
    }
    void checksAndAnswers()
    {
        QFETCH(QString, type);
        QFETCH(QString, description);
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, message);
        QFETCH(int, sent);
        SupportDesk d(BusinessKind::Gym);
        d.app.server().on("POST", kSubmit, ScriptedServer::json(status, answer));
        typeInto(d.page->form(), "ticketType", type);
        typeInto(d.page->form(), "description", description);
        d.app.click(d.page->submitButton());
        d.app.settle();
        QCOMPARE(int(d.app.server().requestsTo(kSubmit).size()), sent);
        VERIFY_SNACK_SEEN(d.app, message);
        // Said over the panel, where the person filling it looks.
        VERIFY_SNACK_SEEN(d.app, message);
        // Nothing lost: the form and the panel stay as they were.
        QCOMPARE(d.page->step(), CustomerSupportScreen::Step::Form);
        QCOMPARE(d.page->form()->value("ticketType"), type);
        QVERIFY(d.page->submitButton()->isEnabled());
    }

    // From the first press until the answer Submit is off; a second press
    // files nothing more.
    void submitOffUntilTheAnswer()
    {
        SupportDesk d(BusinessKind::Library);
        ScriptedServer::Reply held = ScriptedServer::json(200, R"({"success":true})");
        held.silent = true;
        d.app.server().on("POST", kSubmit, held);
        typeInto(d.page->form(), "ticketType", "Crash");
        typeInto(d.page->form(), "description", "Closes");
        d.app.click(d.page->submitButton());
        QVERIFY(!d.page->submitButton()->isEnabled());
        d.app.click(d.page->submitButton());
        d.app.settle();
        QCOMPARE(d.app.server().requestsTo(kSubmit).size(), 1);
        QVERIFY(!d.page->submitButton()->isEnabled());
        // Meanwhile the page waits under its words, which no click ends.
        auto *wait = d.app.find("ticketSubmitting");
        QVERIFY(wait);
        auto *words = wait->findChild<QLabel *>("progressText");
        QCOMPARE(words->text(), QString("Submitting ticket..."));
        VERIFY_SEEN(words);
        // In the middle of the window, not of the page beside its bar's drawer room.
        QWidget *panel = wait->findChild<QWidget *>("logoProgressPanel");
        QVERIFY(panel);
        const QPoint middle = QRect(panel->mapTo(d.app.window(), QPoint()), panel->size()).center();
        QVERIFY2(qAbs(middle.x() - d.app.window()->width() / 2) <= 2,
                 qPrintable(QStringLiteral("panel centred at x %1 in %2").arg(middle.x()).arg(d.app.window()->width())));
        QTest::mouseClick(wait, Qt::LeftButton, {}, QPoint(4, 4));
        QVERIFY(d.app.find("ticketSubmitting"));
        // The call's time limit ends the wait; Submit is back.
        d.app.advance(31000);
        d.app.settle();
        QVERIFY(!d.app.find("ticketSubmitting") || !d.app.find("ticketSubmitting")->isVisible());
        QVERIFY(d.page->submitButton()->isEnabled());
        VERIFY_SNACK_SEEN(d.app, "Connection timeout. Please try again.");
        QCOMPARE(d.page->form()->value("ticketType"), QString("Crash"));
    }

    // Each support page's logo sheet names its kind; the gym's offline
    // message is its own orange warning, the library's banner its own.
    void shellWordsPerKind_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("sheetTitle");
        QTest::addRow("gym") << BusinessKind::Gym << "Upload Gym Logo";
        QTest::addRow("hotel") << BusinessKind::Hotel << "Upload Hotel Logo";
        QTest::addRow("institute") << BusinessKind::Institute << "Upload Institute Logo";
        QTest::addRow("library") << BusinessKind::Library << "Upload Library Logo";
    }
    void shellWordsPerKind()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, sheetTitle);
        SupportDesk d(kind);
        QCOMPARE(d.page->profile().logo.uploadTitle, sheetTitle);
        if (kind == BusinessKind::Gym) {
            d.app.env.connectivity.set({});
            d.app.settle();
            VERIFY_SNACK_SEEN(d.app, QStringLiteral("No internet connection. Some features may not work."));
            QCOMPARE(d.page->profile().offlineColor, SnackBar::warningColor);
        }
        if (kind == BusinessKind::Library)
            QCOMPARE(d.page->profile().offlineBanner, QStringLiteral("No internet connection. Some features may not work."));
    }

    // The logo on each support page: nothing goes out offline (the page's
    // own offline words say why), except the hotel's and the institute's
    // removal; a refused upload is told by its status on the gym and library
    // pages, by the answer's words on the others; a change that went through
    // is told by a dialog (gym, library) or a green bar.
    void logoPerKind_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("offline");
        QTest::addColumn<bool>("removesOffline");
        QTest::addColumn<QString>("refused");
        QTest::addColumn<bool>("dialog");
        QTest::addRow("gym") << BusinessKind::Gym << "No internet connection. Some features may not work." << false
                             << "Server error: 500" << true;
        QTest::addRow("hotel") << BusinessKind::Hotel << "No internet connection" << true << "Disk full" << false;
        QTest::addRow("institute") << BusinessKind::Institute << "No internet connection" << true << "Disk full" << false;
        QTest::addRow("library") << BusinessKind::Library << "No internet connection. Some features may not work." << false
                                 << "Server error: 500" << true;
    }
    void logoPerKind()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, offline);
        QFETCH(bool, removesOffline);
        QFETCH(QString, refused);
        QFETCH(bool, dialog);
        const QString upload = QStringLiteral("/institute/upload_company_image_mobile1");
        const QString removal = QStringLiteral("/institute/remove_company_image1");
        SupportDesk d(kind);
        d.page->closeTicketPanel();
        auto *logo = d.page->findChild<CompanyLogo *>();
        QVERIFY(logo);
        QVERIFY(UserDataStore::instance().saveUserData(QJsonObject{{"id", 42}, {"name", "Owner"}, {"company_image_path", "a/logo.png"}}));
        d.app.server().on("POST", removal, ScriptedServer::json(200, R"({"success":true})"));
        const QString file = writeFile(d.app.env.dir.filePath("logo.png"), TestPictures::fileBytes("logo.png", 2048));

        d.app.env.connectivity.set({});
        d.app.settle();
        // Said once more for the upload, beyond the page's own notice of going offline.
        const qsizetype said = d.app.snacks().count(offline);
        logo->uploadCompanyImage(file);
        d.app.settle();
        QCOMPARE(d.app.snacks().count(offline), said + 1);
        VERIFY_SNACK_SEEN(d.app, offline);
        QVERIFY(d.app.server().requestsTo(upload).isEmpty());
        logo->removeCompanyImage();
        d.app.settle();
        QCOMPARE(d.app.server().requestsTo(removal).size(), removesOffline ? 1 : 0);

        d.app.env.connectivity.set({NetworkKind::Wifi});
        d.app.settle();
        d.app.server().on("POST", upload, ScriptedServer::json(500, R"({"success":false,"error":"Disk full"})"));
        logo->uploadCompanyImage(file);
        d.app.settle();
        VERIFY_SNACK_SEEN(d.app, refused);
        // The file goes without a type of its own.
        const auto sent = d.app.server().requestsTo(upload);
        QCOMPARE(sent.size(), 1);
        QVERIFY(!sent.first().body.contains("Content-Type: image/"));

        d.app.server().on("POST", upload, ScriptedServer::json(200, R"({"success":true,"image_path":"b/new.png"})"));
        logo->uploadCompanyImage(file);
        d.app.settle();
        QWidget *done = nullptr;
        for (QWidget *w : d.app.window()->findChildren<QWidget *>("logoDoneDialog"))
            if (w->isVisible())
                done = w;
        QCOMPARE(done != nullptr, dialog);
        if (!dialog)
            VERIFY_SNACK_SEEN(d.app, QStringLiteral("Company logo uploaded successfully"));
        QCOMPARE(logo->logoPath(), QStringLiteral("b/new.png"));
    }

    // Offline, the gym's, hotel's and institute's support pages show their
    // banner as a strip across the page's foot, over the cards; the
    // library's is a box at the top, above them.
    void offlineBannerPlacePerKind_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("atFoot");
        QTest::addRow("gym") << BusinessKind::Gym << "No internet connection. Some features may be unavailable." << true;
        QTest::addRow("hotel") << BusinessKind::Hotel << "No internet connection. Some features may be unavailable." << true;
        QTest::addRow("institute") << BusinessKind::Institute << "No internet connection. Some features may be unavailable." << true;
        QTest::addRow("library") << BusinessKind::Library << "No internet connection. Some features may not work." << false;
    }
    void offlineBannerPlacePerKind()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, text);
        QFETCH(bool, atFoot);
        SupportDesk d(kind);
        d.page->closeTicketPanel();
        d.app.env.connectivity.set({});
        d.app.settle();
        d.app.advance(4500); // the offline message floats over the foot for its 4 s
        auto *banner = d.page->findChild<QWidget *>("noInternetBanner");
        QVERIFY(banner);
        VERIFY_SEEN(banner);
        QCOMPARE(banner->findChild<QLabel *>("noInternetText")->text(), text);
        QWidget *content = banner->parentWidget();
        const QRect place = banner->geometry();
        if (atFoot) {
            QCOMPARE(place.bottom(), content->rect().bottom());
            QCOMPARE(place.width(), content->width());
        } else {
            // At the top of what shows of the page, inside its margins, floating
            // over it (in what holds it there, on the page's ground).
            QWidget *floating = qobject_cast<QScrollArea *>(content) ? banner : content;
            auto *scroll = qobject_cast<QScrollArea *>(floating->parentWidget());
            QWidget *body = d.page->findChild<QWidget *>(QStringLiteral("hubBody"));
            QVERIFY(scroll && body && scroll->isAncestorOf(body));
            QCOMPARE(banner->mapTo(scroll, QPoint()).y(),
                     scroll->viewport()->geometry().top() + body->layout()->contentsMargins().top());
        }
        d.app.env.connectivity.set({NetworkKind::Wifi});
        d.app.settle();
        QVERIFY(!banner->isVisible());
    }

    // "Log Out" on a support page, confirmed: the login screen alone, the
    // cached account record gone, the dashboard's cached cards kept.
    void logoutKeepsTheCards_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addRow("institute") << BusinessKind::Institute;
        QTest::addRow("library") << BusinessKind::Library;
    }
    void logoutKeepsTheCards()
    {
        QFETCH(BusinessKind, kind);
        SupportDesk d(kind);
        d.page->closeTicketPanel();
        DashboardCacheService::write(QStringLiteral("42"), QStringLiteral("income"), QJsonObject{{"total", 5}},
                                     QDateTime::currentDateTimeUtc());
        QVERIFY(UserDataStore::instance().saveUserData(QJsonObject{{"id", 42}, {"name", "Owner"}}));
        d.page->openDrawer();
        d.app.settle();
        d.page->activate(d.page->profile().menu.last());
        d.app.settle();
        auto *confirm = d.app.find<QPushButton>("logoutConfirm");
        QVERIFY(confirm);
        QTest::mouseClick(confirm, Qt::LeftButton);
        QVERIFY(d.app.waitFor([&] {
            return d.app.depth() == 1 && QByteArray(d.app.top()->metaObject()->className()) == "LoginScreen";
        }));
        QVERIFY(!UserDataStore::instance().getUserData());
        QVERIFY(DashboardCacheService::read(QStringLiteral("42"), QStringLiteral("income")));
    }

    // The gym's and the hotel's support pages draw their drawer as a plain
    // gradient, square to its corners, the page's own entry lightly lit with
    // white words; the institute's and the library's keep the dashboards'
    // rounded panel and white card.
    void drawerLookPerKind_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<bool>("plain");
        QTest::addRow("gym") << BusinessKind::Gym << true;
        QTest::addRow("hotel") << BusinessKind::Hotel << true;
        QTest::addRow("library") << BusinessKind::Library << false;
    }
    void drawerLookPerKind()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(bool, plain);
        SupportDesk d(kind);
        d.page->closeTicketPanel();
        QWidget *sidebar = openedSidebar(d.app, d.page);
        QVERIFY(sidebar);
        QCOMPARE(headHeight(sidebar), 220);
        QCOMPARE(squareCorner(sidebar), plain);
        QAbstractButton *own = nullptr;
        for (auto *row : sidebar->findChildren<QAbstractButton *>("navItem"))
            if (row->property("selected").toBool())
                own = row;
        QVERIFY(own);
        for (QWidget *w = own->parentWidget(); w; w = w->parentWidget())
            if (auto *scroll = qobject_cast<QScrollArea *>(w)) {
                scroll->ensureWidgetVisible(own);
                break;
            }
        d.app.settle();
        QVERIFY(sidebar->rect().contains(own->mapTo(sidebar, own->rect().center())));
        const QImage drawn = sidebar->grab().toImage();
        const QPoint spot = own->mapTo(sidebar, QPoint(own->width() - 30, own->height() / 2));
        const QColor ground(drawn.pixel(spot));
        // A white card under dark words, or a light tint of the drawer's colour.
        QCOMPARE(ground.lightness() > 235, !plain);
    }

    // Each support page's drawer holds its own menu: the entries in order
    // (groups' members indented), the page's entry marked and only closing
    // the drawer, "Dashboard" making a new dashboard; the institute's
    // "Customer Support" group open from the start.
    void ownMenuPerKind_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QStringList>("menu");
        QTest::addColumn<int>("dashboardAction");
        QTest::addRow("gym") << BusinessKind::Gym
                             << QStringList{"Dashboard", "Member Data", "Create Member Fees", "Member Fees Reminder", "Financial Data",
                                            "Inventory Details", "Expenses", "Sales Create/View", "Notes Details", "Employee Information",
                                            "Employee Attendance", "Member Self Register QRCODE", "Edit GYM Details", "Customer Support*",
                                            "Video Tutorial", "App Update", "Log Out"}
                             << int(MenuAction::ResetTo);
        QTest::addRow("hotel") << BusinessKind::Hotel
                               << QStringList{"Dashboard", "Guest", "Create Bill", "Advance Booking", "Financial Data", "Expenses", "Rooms",
                                              "Inventory", "Staff Details", "Sales", "Hotel Notes", "Hotel QR Code", "Edit Hotel Details",
                                              "Customer Support*", "Video Tutorial", "App Update", "Log Out"}
                               << int(MenuAction::ResetTo);
        // The institute's: its dashboard's (listed in the shell's tests) less the inventory group.
        QStringList institute;
        for (const MenuEntry &e : ShellProfile::of(BusinessKind::Institute).menu) {
            if (e.groupId == QLatin1String("instituteInventory"))
                continue;
            institute << e.title;
            for (const MenuEntry &c : e.children)
                institute << QStringLiteral("  ") + c.title;
        }
        QVERIFY(institute.contains(QStringLiteral("  Active Tickets")) && !institute.contains(QStringLiteral("  View Inventory")));
        QTest::addRow("institute") << BusinessKind::Institute << institute << int(MenuAction::ResetTo);
        QTest::addRow("library") << BusinessKind::Library
                                 << QStringList{"Dashboard", "Issue & Return Book", "Member Attendance", "Sales", "  Create Sales",
                                                "  View Sales", "Member Fees Create", "Member Fees Reminder", "Invoice", "  Create Invoice",
                                                "  View Invoice", "Member Details", "Expenses", "Employee Attendance", "Book Inventory",
                                                "Financial Data", "HR & Payroll", "  Create Salary", "  View Salary", "Employee Data",
                                                "Library Inventory", "Notes Details", "Self Register QRCODE", "Edit Library Details",
                                                "Customer Support*", "Deleted Data", "Video Tutorial", "Refer", "App Update", "Log Out"}
                                 << int(MenuAction::Replace);
    }
    void ownMenuPerKind()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QStringList, menu);
        QFETCH(int, dashboardAction);
        SupportDesk d(kind);
        d.page->closeTicketPanel();
        QStringList shown;
        const MenuEntry *own = nullptr;
        for (const MenuEntry &e : d.page->profile().menu) {
            shown << e.title + (e.selected ? QStringLiteral("*") : QString());
            if (e.selected)
                own = &e;
            for (const MenuEntry &c : e.children)
                shown << QStringLiteral("  ") + c.title + (c.selected ? QStringLiteral("*") : QString());
        }
        QCOMPARE(shown, menu);
        const MenuEntry &dashboard = d.page->profile().menu.first();
        QCOMPARE(int(dashboard.action), dashboardAction);
        QCOMPARE(dashboard.screen, ShellMenu::dashboardScreen(kind));
        QCOMPARE(d.page->isGroupExpanded(QStringLiteral("support")), kind == BusinessKind::Institute);
        if (own) {
            const int depth = d.app.depth();
            d.page->openDrawer();
            d.page->activate(*own);
            d.app.settle();
            QVERIFY(!d.page->isDrawerOpen());
            QCOMPARE(d.app.depth(), depth);
        } else {
            QCOMPARE(kind, BusinessKind::Institute);
        }
        // "Log Out" asks over the drawer: the hotel's stays open beneath the
        // question, the others' closes first.
        const MenuEntry &logout = d.page->profile().menu.last();
        QCOMPARE(logout.title, QString("Log Out"));
        d.page->openDrawer();
        d.app.settle();
        d.page->activate(logout);
        d.app.settle();
        QCOMPARE(d.page->isDrawerOpen(), kind == BusinessKind::Hotel);
        VERIFY_SEEN(d.app.find<QPushButton>("logoutConfirm"));
    }

    // One connectivity rule on both support pages of every kind: a Bluetooth
    // link alone is no network, so no ticket goes out over it; a report that
    // starts with Wi-Fi is online again.
    void bluetoothAloneIsOffline_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addRow("gym") << BusinessKind::Gym;
        QTest::addRow("hotel") << BusinessKind::Hotel;
        QTest::addRow("institute") << BusinessKind::Institute;
        QTest::addRow("library") << BusinessKind::Library;
    }
    void bluetoothAloneIsOffline()
    {
        QFETCH(BusinessKind, kind);
        SupportDesk d(kind);
        d.app.server().on("POST", kSubmit, ScriptedServer::json(200, R"({"success":true})"));
        d.app.env.connectivity.set({NetworkKind::Bluetooth});
        d.app.settle();
        QVERIFY(!d.page->isConnected());
        auto *tickets = d.app.open<ActiveTicketsScreen>("ActiveTicketsScreen", kind);
        QVERIFY(tickets);
        d.app.settle();
        QVERIFY(!tickets->isConnected());
        d.app.nav().pop();
        d.app.settle();

        typeInto(d.page->form(), "ticketType", "Crash");
        typeInto(d.page->form(), "description", "Closes");
        d.app.click(d.page->submitButton());
        d.app.settle();
        QVERIFY(d.app.server().requestsTo(kSubmit).isEmpty());
        QCOMPARE(d.page->step(), CustomerSupportScreen::Step::Form);

        d.app.env.connectivity.set({NetworkKind::Wifi, NetworkKind::Bluetooth});
        d.app.settle();
        QVERIFY(d.page->isConnected());
        d.app.click(d.page->submitButton());
        d.app.settle();
        QCOMPARE(d.app.server().requestsTo(kSubmit).size(), 1);
    }

    // A refused session while the ticket goes: the wait ends with it, and
    // the login screen is the only page, with nothing over it.
    void lostSessionEndsTheWait()
    {
        SupportDesk d(BusinessKind::Gym);
        d.app.server().on("POST", kSubmit, ScriptedServer::json(401, "{}"));
        typeInto(d.page->form(), "ticketType", "Crash");
        typeInto(d.page->form(), "description", "Closes");
        d.app.click(d.page->submitButton());
        d.app.settle();
        QCOMPARE(d.app.depth(), 1);
        QWidget *top = d.app.top();
        QVERIFY2(top && QByteArray(top->metaObject()->className()) == "LoginScreen",
                 top ? top->metaObject()->className() : "none");
        QWidget *wait = d.app.find("ticketSubmitting");
        QVERIFY(!wait || !wait->isVisible());
        QCOMPARE(d.app.loginNotice(), QStringLiteral("Session expired. Please login again."));
    }

    // Closing keeps what was typed; choosing "Other" again shows it.
    void closingKeepsTheForm()
    {
        SupportDesk d(BusinessKind::Hotel);
        QCOMPARE(d.page->findChild<QPushButton *>("chooseAttachment")->text(), QString("Choose File"));
        // The description shows six lines.
        QPlainTextEdit *description = qobject_cast<TextField *>(d.page->form()->field("description"))->textEdit();
        QVERIFY2(description->viewport()->height() >= 6 * description->fontMetrics().lineSpacing(),
                 qPrintable(QString::number(description->viewport()->height())));
        typeInto(d.page->form(), "ticketType", "Billing");
        d.app.click("ticketClose");
        QCOMPARE(d.page->step(), CustomerSupportScreen::Step::Closed);
        QVERIFY(!d.page->ticketPanel()->isVisible());
        for (QWidget *card : d.page->cards())
            VERIFY_SEEN(card);
        d.page->openTicketPanel();
        QCOMPARE(d.page->step(), CustomerSupportScreen::Step::Options);
        d.app.click("otherIssueOption");
        QCOMPARE(d.page->step(), CustomerSupportScreen::Step::Form);
        QCOMPARE(d.page->form()->value("ticketType"), QString("Billing"));
    }
};

// The stand-in's ticket calls through the client's own call descriptions.
class TicketStandIn : public QObject
{
    Q_OBJECT
    template<typename T>
    static std::optional<CallReply<T>> run(AppHarness &app, QCoro::Task<CallReply<T>> task)
    {
        std::optional<CallReply<T>> reply;
        [](QCoro::Task<CallReply<T>> t, std::optional<CallReply<T>> *out) -> QCoro::Task<> { *out = co_await t; }(
            std::move(task), &reply);
        if (!app.waitFor([&] { return reply.has_value(); }))
            return std::nullopt;
        return reply;
    }
    static QStringList typesOf(const CallReply<QJsonObject> &reply)
    {
        QStringList out;
        for (const QJsonValue &t : reply.value->value("tickets").toArray())
            out << t.toObject().value("ticket_type").toString() + "/" + t.toObject().value("status").toString();
        out.sort();
        return out;
    }

private slots:
    void initTestCase() { Theme::apply(*qApp); }

    void filedListedAndKeptToItsAccount()
    {
        AppHarness app({1100, 820}, AppHarness::Backend::StandIn);
        const SignedInUser owner = app.signIn(BusinessKind::Library);
        const Support::Desk &desk = Support::Desk::of(BusinessKind::Library);
        const QByteArray picture = pngBytes();
        const auto file = [&](const QList<MultipartPart> &parts) {
            return run(app, Calls::perform(Support::submitShape(),
                                           Support::submitInput(desk, owner.userId, "Crash", "Closes on save", parts)));
        };
        // Filed under the account's own kind only.
        CallInput wrongKind = Support::submitInput(desk, owner.userId, "Crash", "x", {});
        wrongKind.fields[4].second = QStringLiteral("institute");
        const auto refused = run(app, Calls::perform(Support::submitShape(), wrongKind));
        QVERIFY(refused && refused->failure);
        const auto filed = file({{"attachment", picture, "screen.png", "application/octet-stream"}});
        QVERIFY(filed && !filed->failure);

        const auto list = [&](const QString &status, const QString &time, const QString &from = {}, const QString &to = {}) {
            return run(app, Calls::perform(Support::ticketsShape(desk), Support::ticketsInput(owner.userId, status, time, from, to)));
        };
        const auto all = list("all", "all");
        QVERIFY(all && !all->failure);
        const QJsonObject mine = all->value->value("tickets").toArray().first().toObject();
        QCOMPARE(mine.value("ticket_type").toString(), QString("Crash"));
        QCOMPARE(mine.value("company_type").toString(), QString("library"));
        QCOMPARE(mine.value("has_attachment").toBool(), true);
        QCOMPARE(QByteArray::fromBase64(mine.value("attachment_data").toString().toLatin1()), picture);
        QCOMPARE(mine.value("attachment_name").toString(), QString("screen.png"));
        const QString path = mine.value("attachment_path").toString();
        QVERIFY(path.startsWith("/institute/ticket_attachments/"));
        const auto own = run(app, Calls::perform(CallShape::get(path).accepting(CallShape::Accept::AnySuccessStatus), CallInput{}));
        QVERIFY(own && !own->failure);

        // Filters: the new ticket is open and of this week; the bad period is refused.
        QCOMPARE(typesOf(*list("open", "week")), QStringList{"Crash/open"});
        QCOMPARE(typesOf(*list("solved", "week")), QStringList{});
        const QString today = Clock::now().date().toString(Qt::ISODate);
        QCOMPARE(typesOf(*list("all", "custom", today, today)), QStringList{"Crash/open"});
        QCOMPARE(typesOf(*list("all", "custom", "2020-01-01", "2020-01-31")), QStringList{});
        QVERIFY(list("all", "fortnight")->failure);

        // Another account sees none of it: not under the owner's id, not
        // under its own, and gets not the file.
        const qint64 otherId = app.standIn().addAccount(QStringLiteral("other@library.test"), QStringLiteral("library"));
        QVERIFY(app.standIn().signIn(QStringLiteral("other@library.test")));
        const auto posing = list("all", "all");
        QVERIFY(posing && posing->failure);
        QVERIFY(app.standIn().signIn(QStringLiteral("other@library.test")));
        const auto theirs = run(app, Calls::perform(Support::ticketsShape(desk),
                                                    Support::ticketsInput(QString::number(otherId), "all", "all", {}, {})));
        QVERIFY2(theirs && !theirs->failure, theirs ? qPrintable(theirs->failure.message) : "no answer");
        QCOMPARE(theirs->value->value("tickets").toArray().size(), 0);
        const auto stolen = run(app, Calls::perform(CallShape::get(path).accepting(CallShape::Accept::AnySuccessStatus), CallInput{}));
        QVERIFY(stolen && stolen->failure);
        QVERIFY(stolen->result.status == 403 || stolen->result.status == 404);
    }
};

// The support centre's cards as a person sees them: no greeting above
// them; frosted glass on the library, each card in its own colour with a
// ring while its picture comes, white cards on the other kinds; a tap
// anywhere on a card opens its screen.
class SupportCentreCards : public QObject
{
    Q_OBJECT
    // Which of red, green and blue leads in a colour.
    static int leading(const QColor &c)
    {
        if (c.red() >= c.green() && c.red() >= c.blue())
            return 0;
        return c.green() >= c.blue() ? 1 : 2;
    }

private slots:
    void initTestCase() { Theme::apply(*qApp); }

    void cardsPerKind_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<bool>("frosted");
        QTest::addRow("gym") << BusinessKind::Gym << false;
        QTest::addRow("hotel") << BusinessKind::Hotel << false;
        QTest::addRow("institute") << BusinessKind::Institute << false;
        QTest::addRow("library") << BusinessKind::Library << true;
    }
    void cardsPerKind()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(bool, frosted);
        AppHarness app({1200, 820});
        // The institute's "Deleted Data" picture lives on the second web host.
        ScriptedServer secondary;
        SearchCatalogue::setSecondaryHost(secondary.baseUrl().toString());
        const auto restoreHost = qScopeGuard([] { SearchCatalogue::setSecondaryHost(AppServices::catalogueImageHost()); });
        const QString picture = QStringLiteral("/institute/folder_images/view-active-ticket.jpg");
        ScriptedServer::Reply held{200, pngBytes(QColor(0x3B82F6)), "image/png", {}, false, true};
        app.server().on("GET", picture, held);
        app.env.signIn(42, "owner@biz.test", BusinessKinds::category(kind), "token-42");
        auto *centre = app.open<CustomerSupportScreen>("CustomerSupportScreen", kind);
        QVERIFY(centre);
        QVERIFY(app.waitFor([&] { return !centre->isLoading(); }));
        QVERIFY(!centre->findChild<QWidget *>("welcomePanel")->isVisible());
        const QList<QWidget *> cards = centre->cards();
        QCOMPARE(cards.size(), 3);
        for (QWidget *card : cards) {
            VERIFY_SEEN(card);
            QCOMPARE(qobject_cast<GlassCard *>(card) != nullptr, frosted);
        }
        const QString deletedHere = QStringLiteral("/institute/folder_images/deleted-data-image.jpg");
        const QString deletedThere = QStringLiteral("/gym/image/deleted-data-image.jpg");
        if (kind == BusinessKind::Institute) {
            QVERIFY(app.waitFor([&] { return secondary.requestsTo(deletedThere).size() == 1; }));
            QVERIFY(app.server().requestsTo(deletedHere).isEmpty());
        } else {
            QVERIFY(app.waitFor([&] { return app.server().requestsTo(deletedHere).size() == 1; }));
            QVERIFY(secondary.requests().isEmpty());
        }
        if (frosted) {
            // The picture on its way: a ring in its box; then the picture.
            auto *ring = cards[2]->findChild<QWidget *>("hubCardRing");
            QVERIFY(ring);
            QVERIFY(app.waitFor([&] { return app.server().requestsTo(picture).size() == 1; }));
            QVERIFY(ring->isVisible());
            QVERIFY(app.server().release(picture));
            QVERIFY(app.waitFor([&] { return !ring->isVisible(); }));
            // Each card's corner badge in its own colour: teal, green, blue.
            const QList<int> leads{2, 1, 2};
            for (int i = 0; i < 3; ++i) {
                const QImage shot = cards[i]->grab().toImage();
                const QColor badge = shot.pixelColor(shot.width() / shot.devicePixelRatio() - 14 - 27, 14 + 15);
                QCOMPARE(leading(badge), leads[i]);
                QVERIFY2(badge != QColor(Qt::white), qPrintable(badge.name()));
                VERIFY_SEEN(cards[i]->findChild<QWidget *>("hubCardTitle"));
            }
        }
        // A tap on the empty foot of "Active Tickets" opens the ticket list.
        QWidget *tickets = cards[2];
        QTest::mouseClick(tickets, Qt::LeftButton, {}, QPoint(tickets->width() / 2, tickets->height() - 6));
        QVERIFY(app.waitFor([&] { return app.top<ActiveTicketsScreen>() != nullptr; }));
        UserDataStore::instance().clearUserData();
    }

    // The cards by the width their grid gets: three columns of 0.85 (width
    // to height) from 900, two of 0.9 from 400 (16 apart from 500, else 12),
    // one of 1.0 below; one page resized through them all. The grid stands
    // 16 in from the page's sides, so the window's width less 32 is its own.
    void cardsFollowTheirTable_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        for (const BusinessKind kind : BusinessKinds::all())
            QTest::newRow(qPrintable(BusinessKinds::category(kind))) << kind;
    }
    void cardsFollowTheirTable()
    {
        QFETCH(BusinessKind, kind);
        AppHarness app({1280, 820});
        app.env.signIn(42, "owner@biz.test", BusinessKinds::category(kind), "token-42");
        auto *centre = app.open<CustomerSupportScreen>("CustomerSupportScreen", kind);
        QVERIFY(centre);
        QVERIFY(app.waitFor([&] { return !centre->isLoading(); }));
        // Narrowed, then widened again past each bound: the columns by the
        // width alone, not by which way the window went (the page's scroll
        // bar, there or not, takes nothing from the count).
        for (const int window : {1280, 960, 941, 932, 931, 700, 541, 520, 470, 441, 430, 380, 320, 431, 432, 931, 932}) {
            app.resize({window, 820});
            app.settle();
            const QList<QWidget *> cards = centre->cards();
            QCOMPARE(cards.size(), 3);
            const int grid = window - 32;
            QCOMPARE(cards[0]->parentWidget()->mapTo(centre, QPoint()).x(), 16);
            const int columns = grid >= 900 ? 3 : grid >= 400 ? 2 : 1;
            const double ratio = columns == 3 ? 0.85 : columns == 2 ? 0.9 : 1.0;
            const int gap = grid >= 500 ? 16 : 12;
            const QString at = QStringLiteral("window %1, grid %2").arg(window).arg(grid);
            QVERIFY2(cards[0]->width() > 0, qPrintable(at));
            QVERIFY2(qAbs(double(cards[0]->width()) / cards[0]->height() - ratio) < 0.01,
                     qPrintable(at + QStringLiteral(": %1x%2").arg(cards[0]->width()).arg(cards[0]->height())));
            int inFirstRow = 0;
            for (QWidget *card : cards)
                inFirstRow += card->y() == cards[0]->y();
            QVERIFY2(inFirstRow == columns, qPrintable(at + QStringLiteral(": %1 in the first row").arg(inFirstRow)));
            if (columns > 1)
                QVERIFY2(cards[1]->x() - cards[0]->geometry().right() - 1 == gap, qPrintable(at));
            else
                QVERIFY2(cards[1]->y() - cards[0]->geometry().bottom() - 1 == gap, qPrintable(at));
        }
        UserDataStore::instance().clearUserData();
    }

    // A card's picture that cannot be had: on the white cards its mark in
    // the kind's own colour on a light tint of it, on the library's frosted
    // ones in each card's accent; never another kind's colours.
    void missingPictureMarkPerKind_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QList<QColor>>("marks");
        const auto same = [](const QColor &c) { return QList<QColor>{c, c, c}; };
        QTest::addRow("gym") << BusinessKind::Gym << same(QColor(0x1A2A3A));
        QTest::addRow("hotel") << BusinessKind::Hotel << same(QColor(0x6A11CB));
        QTest::addRow("institute") << BusinessKind::Institute << same(QColor(0x022F40));
        QTest::addRow("library") << BusinessKind::Library
                                 << QList<QColor>{QColor(0x38AECC), QColor(0x10B981), QColor(0x3B82F6)};
    }
    void missingPictureMarkPerKind()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QList<QColor>, marks);
        AppHarness app({1200, 820});
        ScriptedServer secondary;
        SearchCatalogue::setSecondaryHost(secondary.baseUrl().toString());
        const auto restoreHost = qScopeGuard([] { SearchCatalogue::setSecondaryHost(AppServices::catalogueImageHost()); });
        const ScriptedServer::Reply missing{404, "missing", "text/plain"};
        for (ScriptedServer *server : {&app.server(), &secondary})
            for (const char *path : {"/institute/folder_images/deleted-data-image.jpg", "/gym/image/deleted-data-image.jpg",
                                     "/institute/folder_images/new-ticket-image.jpg",
                                     "/institute/folder_images/view-active-ticket.jpg"})
                server->on("GET", path, missing);
        app.env.signIn(42, "owner@biz.test", BusinessKinds::category(kind), "token-42");
        auto *centre = app.open<CustomerSupportScreen>("CustomerSupportScreen", kind);
        QVERIFY(centre);
        QVERIFY(app.waitFor([&] { return !centre->isLoading(); }));
        app.settle();
        const QList<QWidget *> cards = centre->cards();
        QCOMPARE(cards.size(), 3);
        const QList<QColor> libraryAccents{QColor(0x38AECC), QColor(0x10B981), QColor(0x3B82F6)};
        for (int i = 0; i < 3; ++i) {
            QWidget *picture = cards[i]->findChild<QWidget *>("hubCardPicture");
            QVERIFY(picture);
            VERIFY_SEEN(picture);
            const QRect place(picture->mapTo(cards[i], QPoint()), picture->size());
            QImage shot;
            // Failed: the ring gone and the mark drawn.
            QVERIFY2(app.waitFor([&] {
                shot = cards[i]->grab().toImage().copy(place);
                return holds(shot, marks[i]);
            }),
                     qPrintable(marks[i].name()));
            for (const QColor &other : libraryAccents)
                if (other != marks[i])
                    QVERIFY2(!holds(shot, other), qPrintable(other.name()));
            if (kind == BusinessKind::Library)
                continue;
            // The square's top middle: the kind's colour faintly over white.
            const QColor ground = shot.pixelColor(shot.width() / 2, 4);
            const QColor &c = marks[i];
            const auto near = [](int a, int b) { return qAbs(a - b) <= 3; };
            const auto over = [](int ink) { return 255 + (ink - 255) * 26 / 255; };
            QVERIFY2(near(ground.red(), over(c.red())) && near(ground.green(), over(c.green()))
                         && near(ground.blue(), over(c.blue())),
                     qPrintable(ground.name()));
        }
        UserDataStore::instance().clearUserData();
    }

    // The bar's title by the window's width, on one line at its size on
    // every kind: the library's 18 from 600 and 16 below, bold; the others'
    // 20 and 18, semi-bold. Where the bar is short it is cut with an
    // ellipsis (the whole title then its tooltip), never shrunk nor broken.
    void titleByWidth_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("cut");
        const struct
        {
            const char *name;
            BusinessKind kind;
            int wide, narrow;
        } kinds[] = {{"library", BusinessKind::Library, 18, 16},
                     {"gym", BusinessKind::Gym, 20, 18},
                     {"hotel", BusinessKind::Hotel, 20, 18},
                     {"institute", BusinessKind::Institute, 20, 18}};
        for (const auto &k : kinds) {
            QTest::addRow("%s 600", k.name) << k.kind << 600 << k.wide << false;
            QTest::addRow("%s 599", k.name) << k.kind << 599 << k.narrow << false;
            for (int window : {390, 360, 340})
                QTest::addRow("%s %d", k.name, window) << k.kind << window << k.narrow << true;
        }
    }
    void titleByWidth()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(int, window);
        QFETCH(int, size);
        QFETCH(bool, cut);
        AppHarness app({1200, 700});
        app.env.signIn(42, "owner@biz.test", BusinessKinds::category(kind), "token-42");
        auto *centre = app.open<CustomerSupportScreen>("CustomerSupportScreen", kind);
        QVERIFY(centre);
        QVERIFY(app.waitFor([&] { return !centre->isLoading(); }));
        app.resize({window, 700});
        app.settle();
        auto *title = centre->findChild<QLabel *>("shellTitle");
        QVERIFY(title);
        VERIFY_SEEN(title);
        const QString full = QStringLiteral("Customer Support Center");
        QCOMPARE(title->property("typeSize").toInt(), size);
        QCOMPARE(title->font().pixelSize(), size);
        QCOMPARE(title->font().weight(), kind == BusinessKind::Library ? QFont::Bold : QFont::DemiBold);
        QVERIFY2(!title->text().contains(QLatin1Char('\n')), qPrintable(title->text()));
        QVERIFY(title->fontMetrics().height() <= title->height());
        QVERIFY(title->fontMetrics().horizontalAdvance(title->text()) <= title->width());
        if (cut) {
            QVERIFY2(title->text().endsWith(QChar(0x2026)), qPrintable(title->text()));
            QVERIFY(full.startsWith(title->text().chopped(1)));
            QCOMPARE(title->toolTip(), full);
        } else {
            QCOMPARE(title->text(), full);
            QVERIFY(title->toolTip().isEmpty());
        }
        UserDataStore::instance().clearUserData();
    }
};

// The support centre's start as each kind has it: the loading view in the
// kind's colours and words over the whole page, held on the program's time
// once the user's data is read (300 ms on the gym and the library, 500 ms
// on the hotel and the institute, which ask for the bell's count meanwhile;
// the others only after); then the cards, their words in the kind's colour.
class SupportCentreStart : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Theme::apply(*qApp); }

    void loadingViewThenCards_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<int>("holdMs");
        QTest::addColumn<bool>("badgeFirst");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QColor>("main");
        QTest::addColumn<QColor>("ring");
        QTest::addColumn<int>("titlePx");
        QTest::addRow("gym") << BusinessKind::Gym << 300 << false << "Customer Support" << "Loading your data..."
                             << QColor(0x1A2A3A) << QColor(0xFF6B35) << 18;
        QTest::addRow("hotel") << BusinessKind::Hotel << 500 << true << "Customer Support Center" << "Loading your data..."
                               << QColor(0x6A11CB) << QColor(0xFF4D4D) << 16;
        QTest::addRow("institute") << BusinessKind::Institute << 500 << true << "Customer Support Center"
                                   << "Loading your data..." << QColor(0x022F40) << QColor(0x05C793) << 16;
        QTest::addRow("library") << BusinessKind::Library << 300 << false << "Customer Support" << "Loading..."
                                 << QColor(0x022F40) << QColor(0x38AECC) << 0;
    }
    void loadingViewThenCards()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(int, holdMs);
        QFETCH(bool, badgeFirst);
        QFETCH(QString, name);
        QFETCH(QString, line);
        QFETCH(QColor, main);
        QFETCH(QColor, ring);
        QFETCH(int, titlePx);
        AppHarness app({1200, 820});
        const QString unread = QStringLiteral("/institute/get_unread_count1");
        app.server().on("POST", unread, ScriptedServer::json(200, R"({"success":true,"unread_count":3})"));
        app.env.signIn(42, "owner@biz.test", BusinessKinds::category(kind), "token-42");
        auto *centre = app.open<CustomerSupportScreen>("CustomerSupportScreen", kind);
        QVERIFY(centre);
        app.settle();
        QVERIFY(centre->isLoading());
        auto *tile = centre->findChild<QWidget *>("hubLoadingTile");
        QVERIFY(tile);
        VERIFY_SEEN(tile);
        QCOMPARE(centre->findChild<QLabel *>("hubLoadingName")->text(), name);
        auto *words = centre->findChild<QLabel *>("hubLoadingText");
        QCOMPARE(words->text(), line);
        VERIFY_SEEN(words);
        // The tile in the kind's colour (the library's runs into the glass
        // accent from it), the ring in its own.
        QVERIFY2(holds(tile->grab().toImage(), main), qPrintable(main.name()));
        QVERIFY2(holds(centre->findChild<QWidget *>("hubLoadingRing")->grab().toImage(), ring), qPrintable(ring.name()));
        // No app bar and no cards while it shows.
        QVERIFY(!AppHarness::unseen(centre->findChild<QWidget *>("shellAppBar")).isEmpty());
        for (QWidget *card : centre->cards())
            QVERIFY(!AppHarness::unseen(card).isEmpty());
        QCOMPARE(int(app.server().requestsTo(unread).size()), badgeFirst ? 1 : 0);

        app.advance(holdMs - 1);
        QVERIFY(centre->isLoading());
        app.advance(1);
        QVERIFY(!centre->isLoading());
        for (QWidget *card : centre->cards())
            VERIFY_SEEN(card);
        QCOMPARE(app.server().requestsTo(unread).size(), 1);
        if (titlePx > 0) {
            // White cards: the title in the kind's colour and size, the mark
            // of a picture that cannot be had too.
            for (QWidget *card : centre->cards()) {
                auto *title = card->findChild<QLabel *>("hubCardTitle");
                QVERIFY(title);
                QCOMPARE(title->font().pixelSize(), titlePx);
                QCOMPARE(title->palette().color(QPalette::WindowText), main);
            }
        }
        UserDataStore::instance().clearUserData();
    }

    // Left during the wait: the wait ends on a page that is gone, and asks
    // for nothing.
    void leftDuringTheWait()
    {
        AppHarness app({1200, 820});
        const QString unread = QStringLiteral("/institute/get_unread_count1");
        app.server().on("POST", unread, ScriptedServer::json(200, R"({"success":true,"unread_count":3})"));
        app.env.signIn(42, "owner@biz.test", BusinessKinds::category(BusinessKind::Gym), "token-42");
        QPointer<CustomerSupportScreen> centre = app.open<CustomerSupportScreen>("CustomerSupportScreen", BusinessKind::Gym);
        QVERIFY(centre);
        app.settle();
        QVERIFY(centre->isLoading());
        app.resetTo(new QWidget);
        QVERIFY(app.waitFor([&] { return centre.isNull(); }, 100));
        app.advance(400);
        QVERIFY(app.server().requestsTo(unread).isEmpty());
        UserDataStore::instance().clearUserData();
    }
};

// The ticket panel rises from the page's foot over the cards to 85% of the
// page's height; the app bar stays above it.
class TicketPanel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Theme::apply(*qApp); }

    void risesToItsPlace_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addRow("gym") << BusinessKind::Gym;
        QTest::addRow("library") << BusinessKind::Library;
    }
    void risesToItsPlace()
    {
        QFETCH(BusinessKind, kind);
        AppHarness app({1100, 800});
        app.env.signIn(42, "owner@biz.test", BusinessKinds::category(kind), "token-42");
        auto *centre = app.open<CustomerSupportScreen>("CustomerSupportScreen", kind);
        QVERIFY(centre);
        QVERIFY(app.waitFor([&] { return !centre->isLoading(); }));
        // Motions at their real length (on virtual time), to see it rise.
        Timing::setScale(1.0);
        QWidget *newTicket = centre->cards().at(1);
        QTest::mouseClick(newTicket, Qt::LeftButton, {}, newTicket->rect().center());
        QCOMPARE(centre->step(), CustomerSupportScreen::Step::Options);
        QWidget *panel = centre->ticketPanel();
        QVERIFY(panel->isVisible());
        const QRect place = centre->panelPlace();
        QCOMPARE(place.height(), int(centre->height() * 0.85));
        QCOMPARE(place.bottom(), centre->rect().bottom());
        // On its way up it stands lower; then in its place.
        app.advance(100);
        QVERIFY2(panel->y() > place.y(), qPrintable(QString::number(panel->y())));
        QVERIFY(app.waitFor([&] { return panel->geometry() == place; }));
        VERIFY_SEEN(centre->findChild<QWidget *>("otherIssueOption"));
        VERIFY_SEEN(centre->findChild<QWidget *>("ticketPanelTitle"));
        VERIFY_SEEN(centre->findChild<QWidget *>("shellAppBar"));
        app.click("otherIssueOption");
        VERIFY_SEEN(centre->form()->field("ticketType"));
        VERIFY_SEEN(centre->submitButton());
        // The window grows: the panel keeps to the foot at 85%.
        app.resize({1100, 900});
        app.settle();
        QCOMPARE(panel->geometry(), centre->panelPlace());
        QCOMPARE(panel->height(), int(centre->height() * 0.85));
        app.click("cancelTicket");
        QVERIFY(!panel->isVisible());
        UserDataStore::instance().clearUserData();
    }

    // On a phone's width the panel's question and hint wrap, never cut at
    // both ends as one centred line wider than the panel.
    void optionsWordsWholeWhenNarrow_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<int>("width");
        for (BusinessKind kind : BusinessKinds::all())
            for (int width : {420, 390, 360})
                QTest::addRow("%s %d", qPrintable(BusinessKinds::category(kind)), width) << kind << width;
    }
    void optionsWordsWholeWhenNarrow()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(int, width);
        AppHarness app({width, 800});
        app.env.signIn(42, "owner@biz.test", BusinessKinds::category(kind), "token-42");
        auto *centre = app.open<CustomerSupportScreen>("CustomerSupportScreen", kind);
        QVERIFY(centre);
        QVERIFY(app.waitFor([&] { return !centre->isLoading(); }));
        QWidget *newTicket = centre->cards().at(1);
        QTest::mouseClick(newTicket, Qt::LeftButton, {}, newTicket->rect().center());
        QVERIFY(app.waitFor([&] { return centre->ticketPanel()->geometry() == centre->panelPlace(); }));
        app.settle();
        QWidget *panel = centre->ticketPanel();
        const QStringList cut = TextFits::cut(panel);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join('\n')));
        VERIFY_TEXT_SEEN(panel, QStringLiteral("What type of issue are you facing?"));
        VERIFY_TEXT_SEEN(panel, QStringLiteral("Please select an option to continue"));
        // The option's own line wraps, the card as tall as its lines (its
        // words beside the tile, before the chevron).
        auto *option = qobject_cast<QAbstractButton *>(centre->findChild<QWidget *>("otherIssueOption"));
        QVERIFY(option);
        QFont small = option->font();
        small.setPixelSize(13);
        const int room = option->width() - (16 + 48 + 14) - 48;
        const int needed = QFontMetrics(small).boundingRect(QRect(0, 0, room, 1000), Qt::TextWordWrap, option->accessibleDescription()).height();
        QVERIFY2(option->height() >= 16 + 22 + needed + 16 - 4 && option->height() <= std::max(80, 16 + 24 + needed + 16 + 8),
                 qPrintable(QStringLiteral("%1 high for %2 of words in %3").arg(option->height()).arg(needed).arg(room)));
        // The form the option opens, too.
        app.click("otherIssueOption");
        app.settle();
        const QStringList formCut = TextFits::cut(panel);
        QVERIFY2(formCut.isEmpty(), qPrintable(formCut.join('\n')));
        UserDataStore::instance().clearUserData();
    }
};

TESSA_TEST_MAIN(TicketSubmission)
TESSA_TEST_MAIN(SupportCentreStart)
TESSA_TEST_MAIN(TicketPanel)
TESSA_TEST_MAIN(SupportCentreCards)
TESSA_TEST_MAIN(TicketStandIn)
#include "test_customer_support.moc"
