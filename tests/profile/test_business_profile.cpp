// The business details editor over a scripted back end: what it loads and
// how, what each save sends (and sends once), the logo's checks, the
// security section's requests, and the cover while a request runs.

#include "app_harness.h"
#include "business_kind_metatype.h"
#include "ui/site/site_kit.h"
#include "ui/forms/form_page.h"
#include "test_main.h"
#include "submit_ring.h"
#include "test_pictures.h"
#include "test_time.h"
#include "text_fits.h"

#include "core/app_services.h"
#include "http/api_request.h"
#include "screens/profile/business_profile.h"
#include "services/user_data_store.h"
#include "ui/forms/busy_cover.h"
#include "ui/forms/form_fields.h"
#include "ui/forms/toggle_switch.h"
#include "ui/glass/glass_background.h"
#include "ui/glass/glass_card.h"
#include "ui/eliding_label.h"
#include "ui/glass/glass_labels.h"
#include "ui/navigator.h"
#include "ui/shimmer.h"
#include "ui/snack_bar.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QAction>
#include <QApplication>
#include <QTest>
#include <QToolButton>

namespace {

const QString kEditor = QStringLiteral("/institute/mobile_edit_api1");

QByteArray profileAnswer(const QByteArray &extra = {})
{
    return R"({"success":true,"name":"Asha Verma","company_name":"Peak Fitness","address":"7 Ring Road",)"
           R"("pincode":411001,"email":"owner@example.in","phone_number":"9822012345","gst_number":null,)"
           R"("can_view_profitloss":"Yes","can_view_expense":"no","can_view_sales":"yes",)"
           R"("company_image_url":"","company_image":"/institute/company_images/logo.png")"
        + extra + "}";
}

// The parts of a multipart request by name, in the order sent.
QList<tessa::backend::FormPart> partsOf(const ScriptedServer::Request &request)
{
    return tessa::backend::parseMultipart(request.body, request.header("content-type"));
}

QStringList namesOf(const QList<tessa::backend::FormPart> &parts)
{
    QStringList names;
    for (const auto &part : parts)
        names << part.name;
    return names;
}

QString pngAt(const QTemporaryDir &dir, const QString &name, QSize size = {40, 30})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(0x1E88E5));
    const QString path = dir.filePath(name);
    image.save(path, "PNG");
    return path;
}

struct EditorWorld
{
    AppHarness app{{1000, 760}};
    QTemporaryDir files;

    BusinessProfileScreen *open(BusinessKind kind = BusinessKind::Gym, const QByteArray &answer = profileAnswer(), int status = 200)
    {
        app.server().on("GET", kEditor, ScriptedServer::json(status, answer));
        app.signIn(kind);
        const QString name = kind == BusinessKind::Gym ? QStringLiteral("EditGymDetailsScreen")
                                                      : QStringLiteral("EditCompanyDetailsScreen");
        return app.open<BusinessProfileScreen>(name, kind);
    }
    // Opened at a width with its load held (a failure once released): the skeleton shows.
    BusinessProfileScreen *openLoading(BusinessKind kind, int windowWidth, int windowHeight)
    {
        app.window()->resize(windowWidth, windowHeight);
        ScriptedServer::Reply late = ScriptedServer::json(500, R"({"error":"down"})");
        late.held = true;
        app.server().on("GET", kEditor, late);
        app.signIn(kind);
        auto *editor = app.open<BusinessProfileScreen>(
            kind == BusinessKind::Gym ? "EditGymDetailsScreen" : "EditCompanyDetailsScreen", kind);
        if (!editor || !app.waitFor([&] { return !app.server().requestsTo(kEditor).isEmpty(); }))
            return nullptr;
        return editor;
    }
    void type(const QString &name, const QString &text) { QVERIFY(app.type(app.find<QLineEdit>(name), text)); }
    QString text(const QString &name) const { return app.find<QLineEdit>(name)->text(); }
    // What the editor posted (its loads are GETs to the same path).
    QList<ScriptedServer::Request> posts()
    {
        QList<ScriptedServer::Request> out;
        for (const auto &r : app.server().requestsTo(kEditor))
            if (r.method == "POST")
                out.append(r);
        return out;
    }
};

// The four kinds' copies of the editor, as rows of a test's table.
void everyKind()
{
    QTest::addColumn<BusinessKind>("kind");
    QTest::newRow("gym") << BusinessKind::Gym;
    QTest::newRow("hotel") << BusinessKind::Hotel;
    QTest::newRow("institute") << BusinessKind::Institute;
    QTest::newRow("library") << BusinessKind::Library;
}

// The lines written to the console while it lives.
class ConsoleLines
{
public:
    ConsoleLines() : m_previous(qInstallMessageHandler(&ConsoleLines::take)) { s_lines = &m_lines; }
    ~ConsoleLines()
    {
        qInstallMessageHandler(m_previous);
        s_lines = nullptr;
    }
    const QStringList &lines() const { return m_lines; }

private:
    static void take(QtMsgType, const QMessageLogContext &, const QString &message)
    {
        if (s_lines)
            s_lines->append(message);
    }
    static inline QStringList *s_lines = nullptr;
    QtMessageHandler m_previous;
    QStringList m_lines;
};

// Where a widget lies in its window.
QRect inWindow(const QWidget *w)
{
    return QRect(w->mapTo(w->window(), QPoint()), w->size());
}

// The editor's scrolling body, which holds its card.
QScrollArea *bodyOf(BusinessProfileScreen *editor)
{
    for (QScrollArea *area : editor->findChildren<QScrollArea *>())
        if (area->isAncestorOf(editor->card()))
            return area;
    return nullptr;
}

// The sizes the editor is looked at in.
void everyKindAtSizes(const QList<QSize> &sizes)
{
    QTest::addColumn<BusinessKind>("kind");
    QTest::addColumn<QSize>("size");
    for (BusinessKind kind : BusinessKinds::all())
        for (const QSize &size : sizes)
            QTest::addRow("%s %dx%d", qPrintable(BusinessKinds::category(kind)), size.width(), size.height()) << kind << size;
}

} // namespace

class BusinessProfileTest : public QObject
{
    Q_OBJECT
private slots:
    void loadsForEveryKind_data();
    void loadsForEveryKind();
    void failedLoadKeepsSaveOff_data();
    void failedLoadKeepsSaveOff();
    void saveSendsWhatItHoldsOnce();
    void halfAPasswordPairIsNotSent();
    void logoIsCheckedBeforeItIsHeld_data();
    void logoIsCheckedBeforeItIsHeld();
    void pageSwitchesAndTheirPassword_data() { everyKind(); }
    void pageSwitchesAndTheirPassword();
    void securityPasswordProofAndReset();
    void coverBlocksTheBodyWhileARequestRuns();
    void securityButtonsRingWhileSending_data();
    void securityButtonsRingWhileSending();
    void messagesAndLookByKind_data();
    void messagesAndLookByKind();
    void oneCardHoldsEverySection_data();
    void oneCardHoldsEverySection();
    void skeletonIsTheFormsShape_data();
    void skeletonIsTheFormsShape();
    void skeletonDividerByLook_data();
    void skeletonDividerByLook();
    void coverByKind_data();
    void coverByKind();
    void frostedCoverLeavesTheRingLive();
    void wholeAtEveryWidth_data();
    void wholeAtEveryWidth();
    void messagesWholeWhenNarrow_data();
    void messagesWholeWhenNarrow();
    void loadedFieldsShowTheirStart_data() { everyKind(); }
    void loadedFieldsShowTheirStart();
    void loadTellsTheConsole_data();
    void loadTellsTheConsole();
    void bodyReachesTheWindowFoot_data();
    void bodyReachesTheWindowFoot();
    void messageGivesRoomAtTheEnd_data();
    void messageGivesRoomAtTheEnd();
};

void BusinessProfileTest::oneCardHoldsEverySection_data()
{
    QTest::addColumn<BusinessKind>("kind");
    QTest::addColumn<int>("windowWidth");
    for (const int width : {1366, 420}) {
        QTest::addRow("gym %d", width) << BusinessKind::Gym << width;
        QTest::addRow("hotel %d", width) << BusinessKind::Hotel << width;
        QTest::addRow("institute %d", width) << BusinessKind::Institute << width;
        QTest::addRow("library %d", width) << BusinessKind::Library << width;
    }
}

// One card (white; the library's frosted glass) holds the title with its
// bar, the details, the security and the password sections, then Save, top
// to bottom; the two sections are set off by a rule, not drawn as cards.
void BusinessProfileTest::oneCardHoldsEverySection()
{
    QFETCH(BusinessKind, kind);
    QFETCH(int, windowWidth);
    EditorWorld w;
    w.app.window()->resize(windowWidth, 800);
    BusinessProfileScreen *editor = w.open(kind);
    QVERIFY(w.app.waitFor([&] { return editor->isLoaded(); }));
    w.app.settle();
    const bool frosted = kind == BusinessKind::Library;
    QWidget *card = editor->findChild<QWidget *>(frosted ? "profileGlass" : "profileCard");
    QVERIFY(card);
    QCOMPARE(card, editor->card());
    if (!frosted)
        QCOMPARE(card->property("uiRole").toString(), QString("sectionCard"));
    QVERIFY(card->isVisible());
    QVERIFY2(card->width() <= windowWidth, qPrintable(QString::number(card->width())));
    // No card inside the card, nor another beside it.
    for (QWidget *other : editor->findChildren<QWidget *>())
        if (other != card && other->isVisibleTo(editor)) {
            const QString role = other->property("uiRole").toString();
            QVERIFY2(role != QLatin1String("sectionCard") && role != QLatin1String("frostedSection"),
                     qPrintable(other->objectName()));
        }
    QWidget *title = editor->findChild<QWidget *>("profileTitle");
    QWidget *bar = editor->findChild<QWidget *>("profileTitleBar");
    QWidget *security = editor->findChild<QWidget *>("securitySection");
    QWidget *password = editor->findChild<QWidget *>("passwordSection");
    for (QWidget *part : QList<QWidget *>{title, bar, editor->findChild<FormGrid *>(), editor->logoTile(), security, password,
                                          editor->saveButton()})
        QVERIFY(part && card->isAncestorOf(part));
    const auto placeOf = [&](QWidget *part) { return QRect(part->mapTo(card, QPoint()), part->size()); };
    VERIFY_SEEN(title);
    const QRect titleBox = placeOf(title), barBox = placeOf(bar);
    const QRect grid = placeOf(editor->findChild<FormGrid *>());
    const QRect logo = placeOf(editor->logoTile());
    const QRect securityBox = placeOf(security), passwordBox = placeOf(password);
    const QRect save = placeOf(editor->saveButton());
    // A short bar under the title.
    QVERIFY(barBox.top() >= titleBox.bottom());
    QVERIFY(barBox.height() <= 4 && barBox.width() < card->width() / 4);
    QVERIFY(grid.top() > barBox.bottom());
    QVERIFY(logo.top() > grid.top());
    QVERIFY(securityBox.top() > logo.bottom());
    QVERIFY(passwordBox.top() >= securityBox.bottom());
    QVERIFY(save.top() >= passwordBox.bottom());
    for (QWidget *section : {security, password}) {
        auto *rule = section->findChild<QWidget *>("sectionDivider");
        QVERIFY(rule);
        const QRect ruleBox(rule->mapTo(section, QPoint()), rule->size());
        QVERIFY2(ruleBox.top() <= 8 && ruleBox.height() <= 2 && ruleBox.width() == section->width(),
                 qPrintable(section->objectName()));
        auto *heading = section->findChild<QWidget *>("sectionTitle");
        QVERIFY(heading);
        QVERIFY(QRect(heading->mapTo(section, QPoint()), heading->size()).top() > ruleBox.bottom());
    }
}

void BusinessProfileTest::messagesAndLookByKind_data()
{
    QTest::addColumn<BusinessKind>("kind");
    QTest::addColumn<bool>("stays");   // until DISMISS; else it closes itself
    QTest::addColumn<bool>("frosted"); // the translucent look
    QTest::newRow("gym") << BusinessKind::Gym << true << false;
    QTest::newRow("hotel") << BusinessKind::Hotel << true << false;
    QTest::newRow("institute") << BusinessKind::Institute << true << false;
    QTest::newRow("library") << BusinessKind::Library << false << true;
}

// The editor's messages stay until dismissed (the library's close
// themselves), even once the editor is gone; the library's editor is frosted.
void BusinessProfileTest::messagesAndLookByKind()
{
    QFETCH(BusinessKind, kind);
    QFETCH(bool, stays);
    QFETCH(bool, frosted);
    EditorWorld w;
    w.app.server().on("POST", kEditor, ScriptedServer::json(200, R"({"success":false})"));
    w.app.push(new QWidget);
    BusinessProfileScreen *editor = w.open(kind);
    QVERIFY(w.app.waitFor([&] { return editor->isLoaded(); }));
    QCOMPARE(editor->findChild<GlassCard *>("profileGlass") != nullptr, frosted);
    QCOMPARE(editor->findChild<GlassBackground *>() != nullptr, frosted);
    // The frosted look: a glass header card with the back button and the
    // title in its gradient in place of the bar, the section's title centred
    // in the gradient, the buttons filled with it.
    auto *header = editor->findChild<GlassCard *>("profileHeader");
    QCOMPARE(header && header->isVisible(), frosted);
    QCOMPARE(editor->findChild<FormPageFrame *>()->header()->isVisible(), !frosted);
    if (!frosted) {
        // The bar: the back arrow and the title alone, the title in the bar's middle.
        PageHeader *bar = editor->findChild<FormPageFrame *>()->header();
        QLabel *title = bar->titleLabel();
        VERIFY_SEEN(title);
        QCOMPARE(title->text(), QString("Update Institute Details"));
        const QRect shown(title->mapTo(bar, QPoint(0, 0)), title->size());
        const int inked = title->fontMetrics().horizontalAdvance(title->text());
        const int middle = title->alignment() & Qt::AlignHCenter ? shown.center().x() : shown.x() + inked / 2;
        QVERIFY2(qAbs(middle - bar->width() / 2) <= 4, qPrintable(QStringLiteral("%1 of %2").arg(middle).arg(bar->width())));
        QVERIFY(!bar->findChild<QWidget *>("headerIcon"));
    }
    // The logo's square: 104 within its gradient ring in the frosted look, else 100.
    QCOMPARE(editor->logoTile()->size(), frosted ? QSize(104, 104) : QSize(100, 100));
    if (frosted) {
        auto *title = header->findChild<SiteKit::GradientLabel *>("profileHeaderTitle");
        VERIFY_SEEN(title);
        QCOMPARE(title->text(), QString("Update Institute Details"));
        const QRect titleBox(title->mapTo(header, QPoint(0, 0)), title->size());
        QVERIFY2(qAbs(titleBox.center().x() - header->width() / 2) <= 2, qPrintable(QString::number(titleBox.center().x())));
        auto *section = editor->findChild<SiteKit::GradientLabel *>("profileTitle");
        VERIFY_SEEN(section);
        QCOMPARE(section->text(), QString("Edit Institute Information"));
        QCOMPARE(editor->saveButton()->property("uiRole").toString(), QString("gradientFilled"));
        QCOMPARE(editor->findChild<QPushButton *>("uploadLogo")->property("uiRole").toString(), QString("gradientFilled"));
        // Its sections open with a fading rule and a gradient heading on an
        // icon tile; their buttons are gradients, Cancel a translucent red outline.
        for (const char *name : {"securitySection", "passwordSection"}) {
            auto *section = editor->findChild<QWidget *>(name);
            QVERIFY(section);
            QVERIFY(section->findChild<GlassIconBadge *>("sectionIcon"));
            auto *rule = section->findChild<QWidget *>("sectionDivider");
            QVERIFY(rule);
            QCOMPARE(rule->property("uiRole").toString(), QString("fadingRule"));
        }
        auto *securityTitle = editor->findChild<QWidget *>("securitySection")->findChild<SiteKit::GradientLabel *>("sectionTitle");
        VERIFY_SEEN(securityTitle);
        QCOMPARE(securityTitle->text(), QString("Security Password Settings"));
        // The header's back button leaves the editor.
        w.app.click(header->findChild<QToolButton *>("profileBack"));
        w.app.settle();
        QVERIFY(w.app.nav().top() != editor);
        editor = w.open(kind);
        QVERIFY(w.app.waitFor([&] { return editor->isLoaded(); }));
    }

    // The security section's buttons in the look's own fills, shown when opened.
    editor->openPageSecurityForm();
    w.app.settle();
    const QString filled = frosted ? QStringLiteral("gradientFilled") : QStringLiteral("pillFilled");
    for (const char *name : {"openResetForm", "openPageSecurity", "updatePageSecurity", "verifyPassword", "updateSecurityPassword"})
        QCOMPARE(editor->findChild<QPushButton *>(name)->property("uiRole").toString(), filled);
    auto *cancel = editor->findChild<QPushButton *>("cancelPageSecurity");
    QVERIFY(cancel && cancel->isVisible());
    QCOMPARE(cancel->property("uiRole").toString(), frosted ? QString("dangerGlassOutline") : QString("dangerOutline"));
    editor->findChild<QPushButton *>("cancelPageSecurity")->click();

    w.app.click(editor->saveButton());
    VERIFY_SNACK_SEEN(w.app, QStringLiteral("Failed to update profile"));
    auto *action = w.app.window()->findChild<QPushButton *>("snackBarAction");
    QVERIFY(action);
    QCOMPARE(action->text(), stays ? QStringLiteral("DISMISS") : QStringLiteral("✕"));
    // Closed the editor: the message is still there while it waits.
    w.app.nav().pop();
    TestTime::advance(6000);
    QCOMPARE(SnackBar::current(w.app.window()), stays ? QStringLiteral("Failed to update profile") : QString());
    if (!stays)
        return;
    VERIFY_SNACK_SEEN(w.app, QStringLiteral("Failed to update profile"));
    action = w.app.window()->findChild<QPushButton *>("snackBarAction");
    QVERIFY(action && action->isVisible());
    w.app.click(action);
    w.app.settle();
    QCOMPARE(SnackBar::current(w.app.window()), QString());
}

void BusinessProfileTest::loadsForEveryKind_data()
{
    everyKind();
}

void BusinessProfileTest::loadsForEveryKind()
{
    QFETCH(BusinessKind, kind);

    EditorWorld w;
    BusinessProfileScreen *editor = w.open(kind);
    QVERIFY(editor);
    QVERIFY(w.app.waitFor([&] { return editor->isLoaded(); }));
    const auto loads = w.app.server().requestsTo(kEditor);
    QCOMPARE(loads.size(), 1);
    QCOMPARE(loads[0].query.queryItemValue("user_id"), QStringLiteral("42"));
    QVERIFY(loads[0].header("authorization").startsWith("Bearer "));

    QCOMPARE(w.text("company_name"), QStringLiteral("Peak Fitness"));
    // A number where text was expected is kept as its text; null is empty.
    QCOMPARE(w.text("pincode"), QStringLiteral("411001"));
    QCOMPARE(w.text("gst_number"), QString());
    QVERIFY(w.app.find<QLineEdit>("email")->isReadOnly());
    // Side by side (1000 px): halves, then Address two thirds beside Pincode's third; the
    // Email that cannot be changed carries a lock, the others none.
    w.app.settle();
    auto *grid = editor->findChild<FormGrid *>();
    QVERIFY(grid);
    const auto widthOf = [&](const char *key) { return grid->field(QLatin1String(key))->width(); };
    QVERIFY2(qAbs(widthOf("name") - widthOf("company_name")) <= 2, qPrintable(QString::number(widthOf("name")) + " " + QString::number(widthOf("company_name")) + " cols " + QString::number(grid->columns()) + " w " + QString::number(grid->width())));
    QVERIFY2(qAbs(widthOf("email") - widthOf("phone_number")) <= 2, qPrintable(QString::number(widthOf("email"))));
    const double share = double(widthOf("address")) / (widthOf("address") + widthOf("pincode"));
    QVERIFY2(share > 0.64 && share < 0.69, qPrintable(QString::number(share)));
    QCOMPARE(grid->field("address")->y(), grid->field("pincode")->y());
    QVERIFY(widthOf("gst_number") > widthOf("name") + widthOf("company_name"));
    // The window decides: side by side at 700, one under another at 699.
    for (const int windowWidth : {700, 699, 1000}) {
        w.app.window()->resize(windowWidth, 760);
        w.app.settle();
        QCoreApplication::processEvents();
        const bool abreast = grid->field("name")->y() == grid->field("company_name")->y();
        QVERIFY2(abreast == (windowWidth >= 700), qPrintable(QString::number(windowWidth)));
    }
    for (FormField *f : grid->fields()) {
        auto *text = qobject_cast<TextField *>(f);
        QVERIFY(text);
        QCOMPARE(text->lock() != nullptr && text->lock()->isVisible(), f->key() == QLatin1String("email"));
    }
    // "Yes" in any case turns a switch on, as it turns the page's guard on.
    QVERIFY(editor->pageSwitch("can_view_profitloss")->isChecked());
    QVERIFY(!editor->pageSwitch("can_view_expense")->isChecked());
    QVERIFY(editor->pageSwitch("can_view_sales")->isChecked());
    // Every kind offers all three, the sales switch too where no page reads it.
    editor->openPageSecurityForm();
    for (const char *name : {"can_view_profitloss", "can_view_expense", "can_view_sales"})
        QVERIFY2(editor->pageSwitch(name)->isVisibleTo(editor), name);
    // No security password: the reset proves with the user password.
    QCOMPARE(editor->resetMethod(), QStringLiteral("user_password"));
    QVERIFY(editor->saveButton()->isEnabled());
}

void BusinessProfileTest::failedLoadKeepsSaveOff_data()
{
    QTest::addColumn<BusinessKind>("kind");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("says");
    QTest::newRow("gym, server error") << BusinessKind::Gym << 500 << QByteArray(R"({"success":false})") << "HTTP Error: 500";
    QTest::newRow("hotel, refused without a reason") << BusinessKind::Hotel << 200 << QByteArray(R"({"success":false})")
                                                     << "Failed to load user data: null";
    QTest::newRow("institute, rate limited") << BusinessKind::Institute << 429 << QByteArray(R"({"error":"slow down"})")
                                             << "Rate limit exceeded. Please try again later.";
    QTest::newRow("library, refused") << BusinessKind::Library << 200 << QByteArray(R"({"success":false,"error":"No account"})")
                                      << "Failed to load user data: No account";
    // A detail the editor cannot hold: nothing of the answer is applied.
    QTest::newRow("gym, a detail that is no text") << BusinessKind::Gym << 200
                                                   << QByteArray(R"({"success":true,"name":"New","company_name":{"x":1}})")
                                                   << "Error loading user data: ";
}

// A failed load is told as every message of the editor is (a bar with
// "DISMISS" that stays; the library's closes itself), over the form left
// empty; nothing of it can be sent back until a load succeeds.
void BusinessProfileTest::failedLoadKeepsSaveOff()
{
    QFETCH(BusinessKind, kind);
    QFETCH(int, status);
    QFETCH(QByteArray, answer);
    QFETCH(QString, says);

    EditorWorld w;
    w.app.server().on("POST", kEditor, ScriptedServer::json(200, R"({"success":true})"));
    BusinessProfileScreen *editor = w.open(kind, answer, status);
    QVERIFY(editor);
    QVERIFY(w.app.waitFor([&] { return SnackBar::current(w.app.window()).startsWith(says); }));
    const QString message = SnackBar::current(w.app.window());
    VERIFY_SNACK_SEEN(w.app, message);
    auto *action = w.app.window()->findChild<QPushButton *>("snackBarAction");
    QVERIFY(action && action->isVisible());
    const bool stays = kind != BusinessKind::Library;
    QCOMPARE(action->text(), stays ? QStringLiteral("DISMISS") : QStringLiteral("✕"));

    // The form itself, empty, in place of the placeholder; a note says why Save is off.
    QVERIFY(editor->card()->isVisible());
    VERIFY_SEEN(w.app.find<QLineEdit>("company_name"));
    QCOMPARE(editor->detail("name"), QString());
    VERIFY_SEEN(w.app.find<QLabel>("loadFailure"));
    VERIFY_SEEN(editor->retryButton());
    QVERIFY(!editor->isLoaded());
    QVERIFY(!editor->saveButton()->isEnabled());
    editor->save();
    // The page switches are not loaded either: their "no"s would overwrite the stored ones.
    editor->openPageSecurityForm();
    editor->field("security_password_for_update")->setValue("secret");
    QVERIFY(!w.app.find<QPushButton>("updatePageSecurity")->isEnabled());
    editor->updatePageSecurity();
    w.app.settle();
    QCOMPARE(w.posts().size(), 0);
    TestTime::advance(6000);
    QCOMPARE(SnackBar::current(w.app.window()), stays ? message : QString());

    w.app.server().on("GET", kEditor, ScriptedServer::json(200, profileAnswer()));
    w.app.click(editor->retryButton());
    QVERIFY(w.app.waitFor([&] { return editor->isLoaded(); }));
    QVERIFY(editor->saveButton()->isEnabled());
    QVERIFY(w.app.find<QPushButton>("updatePageSecurity")->isEnabled());
    QVERIFY(!w.app.find<QLabel>("loadFailure")->isVisible());
    QCOMPARE(editor->detail("name"), QStringLiteral("Asha Verma"));
    // The failure no longer holds: its message goes with it.
    QCOMPARE(SnackBar::current(w.app.window()), QString());
}

void BusinessProfileTest::saveSendsWhatItHoldsOnce()
{
    EditorWorld w;
    w.app.server().on("POST", kEditor, ScriptedServer::json(200, R"({"success":true})"));
    BusinessProfileScreen *editor = w.open();
    QVERIFY(w.app.waitFor([&] { return editor->isLoaded(); }));

    w.type("company_name", "Peak Fitness & Yoga");
    w.type("current_password", " old secret ");
    w.type("new_password", "new-secret-9");
    // Typed in the reset form but never applied there: the save leaves it alone.
    editor->openResetForm();
    editor->field("new_security_password")->setValue("not-through-the-save");
    ImagePicker::PickedImage logo{pngAt(w.files, "my logo.png"), nullptr};
    QVERIFY(await(editor->takeLogo(logo)));
    QCOMPARE(w.app.find<QLabel>("pickedLogo")->text(), QStringLiteral("New image selected: my logo.png"));
    VERIFY_SEEN(w.app.find<QLabel>("pickedLogo"));

    // A second press while the logo is still being read sends nothing more.
    editor->saveButton()->click();
    editor->saveButton()->click();
    VERIFY_SNACK_SEEN(w.app, "Profile updated successfully!");
    QCOMPARE(w.posts().size(), 1);
    const QList<tessa::backend::FormPart> first = partsOf(w.posts().last());
    QCOMPARE(namesOf(first), QStringList({"user_id", "name", "company_name", "address", "pincode", "email", "phone_number",
                                          "gst_number", "current_password", "new_password", "company_image"}));
    QCOMPARE(QString::fromUtf8(first[2].data), QStringLiteral("Peak Fitness & Yoga"));
    QCOMPARE(QString::fromUtf8(first[4].data), QStringLiteral("411001"));
    QCOMPARE(QString::fromUtf8(first[8].data), QStringLiteral(" old secret "));
    QCOMPARE(first[10].fileName, QStringLiteral("my logo.png"));
    QVERIFY(!QImage::fromData(first[10].data).isNull());

    // Sent once: the fields are empty, the logo let go, the profile loaded again.
    QVERIFY(w.app.waitFor([&] { return editor->isLoaded() && w.app.server().requestsTo(kEditor).size() == 3; }));
    QCOMPARE(w.posts().size(), 1);
    QCOMPARE(w.text("current_password"), QString());
    QCOMPARE(w.text("new_password"), QString());
    QVERIFY(!editor->pickedLogo());
    QVERIFY(!w.app.find<QLabel>("pickedLogo")->isVisible());

    w.app.click(editor->saveButton());
    QVERIFY(w.app.waitFor([&] { return w.posts().size() == 2; }));
    QCOMPARE(namesOf(partsOf(w.posts().last())),
             QStringList({"user_id", "name", "company_name", "address", "pincode", "email", "phone_number", "gst_number"}));
}

void BusinessProfileTest::halfAPasswordPairIsNotSent()
{
    EditorWorld w;
    w.app.server().on("POST", kEditor, ScriptedServer::json(200, R"({"success":false})"));
    BusinessProfileScreen *editor = w.open(BusinessKind::Library);
    QVERIFY(w.app.waitFor([&] { return editor->isLoaded(); }));
    w.type("new_password", "new-secret-9");
    w.app.click(editor->saveButton());
    VERIFY_SNACK_SEEN(w.app, "Failed to update profile");
    QVERIFY(!namesOf(partsOf(w.posts().last())).contains("new_password"));
    // A refused save keeps what was typed.
    QCOMPARE(w.text("new_password"), QStringLiteral("new-secret-9"));
}

void BusinessProfileTest::logoIsCheckedBeforeItIsHeld_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("a picture") << "logo.png" << QByteArray() << QString();
    QTest::newRow("text named as a picture") << "logo.png" << QByteArray("not a picture")
                                             << "Invalid file type. Only JPG, JPEG, PNG, GIF, WEBP are allowed";
    QTest::newRow("another type") << "logo.bmp" << TestPictures::encoded(QImage(8, 8, QImage::Format_RGB32), "bmp")
                                  << "Invalid file type. Only JPG, JPEG, PNG, GIF, WEBP are allowed";
    QTest::newRow("over 5 MB") << "huge.png" << QByteArray(5'242'881, 'x') << "File size too large. Maximum 5MB allowed";
    // Judged by their bytes: a GIF named .png is a GIF (a logo may be one),
    // a JPEG cut short is refused.
    QTest::newRow("a GIF named png") << "logo.png" << TestPictures::gif() << QString();
    QTest::newRow("a JPEG cut short") << "logo.jpg" << TestPictures::cutJpeg()
                                      << "This file is not a picture that can be read. Please choose another.";
}

void BusinessProfileTest::logoIsCheckedBeforeItIsHeld()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, refusal);

    EditorWorld w;
    BusinessProfileScreen *editor = w.open();
    QVERIFY(w.app.waitFor([&] { return editor->isLoaded(); }));
    QString path = w.files.filePath(name);
    if (content.isEmpty()) {
        path = pngAt(w.files, name);
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    const bool taken = await(editor->takeLogo({path, nullptr}));
    QCOMPARE(taken, refusal.isEmpty());
    QCOMPARE(editor->pickedLogo().has_value(), refusal.isEmpty());
    if (!refusal.isEmpty())
        VERIFY_SNACK_SEEN(w.app, refusal);
}

void BusinessProfileTest::pageSwitchesAndTheirPassword()
{
    QFETCH(BusinessKind, kind);
    EditorWorld w;
    w.app.server().on("POST", kEditor, ScriptedServer::json(200, R"({"success":true})"));
    BusinessProfileScreen *editor = w.open(kind);
    QVERIFY(w.app.waitFor([&] { return editor->isLoaded(); }));
    UserDataStore::instance().saveUserData({{"id", 42}, {"name", "Asha Verma"}, {"security_password", true}});

    w.app.click(w.app.find("openPageSecurity"));
    QVERIFY(editor->pageSecurityForm()->isVisible());
    w.app.click(w.app.find("updatePageSecurity"));
    VERIFY_SNACK_SEEN(w.app, "Please enter security password");
    QVERIFY(w.posts().isEmpty());

    QVERIFY(w.app.click(editor->pageSwitch("can_view_expense")));
    QVERIFY(w.app.click(editor->pageSwitch("can_view_sales")));
    w.type("security_password_for_update", "guard 7");
    w.app.click(w.app.find("updatePageSecurity"));
    VERIFY_SNACK_SEEN(w.app, "Page security updated successfully!");
    const auto sent = w.posts().last();
    QCOMPARE(sent.form().toString(QUrl::FullyDecoded),
             QStringLiteral("update_page_security=1&security_password_for_update=guard 7&can_view_profitloss=yes"
                            "&can_view_expense=yes&can_view_sales=no&user_id=42"));
    QVERIFY(!editor->pageSecurityForm()->isVisible());
    QCOMPARE(editor->field("security_password_for_update")->value(), QString());
    // The gate of the guarded pages follows the new switches at once.
    QCOMPARE(UserDataStore::instance().getUserData()->canViewExpense, QStringLiteral("yes"));
}

void BusinessProfileTest::securityPasswordProofAndReset()
{
    EditorWorld w;
    w.app.server().on("POST", kEditor, [](const ScriptedServer::Request &r) {
        const QUrlQuery form = r.form();
        if (form.hasQueryItem("verify_password") && form.queryItemValue("current_value") != "login-pass")
            return ScriptedServer::json(200, R"({"success":false})");
        return ScriptedServer::json(200, R"({"success":true})");
    });
    BusinessProfileScreen *editor = w.open(BusinessKind::Institute, profileAnswer(R"(,"has_security_password":true)"));
    QVERIFY(w.app.waitFor([&] { return editor->isLoaded(); }));
    // A password is set: the reset proves with it unless told otherwise.
    QCOMPARE(editor->resetMethod(), QStringLiteral("security_password"));
    w.app.click(w.app.find("openResetForm"));
    editor->chooseResetMethod("user_password");

    w.type("current_user_password", "wrong");
    w.app.click(w.app.find("verifyPassword"));
    VERIFY_SNACK_SEEN(w.app, "Verification failed");
    QVERIFY(!editor->isProofVerified());

    w.type("current_user_password", "login-pass");
    w.app.click(w.app.find("verifyPassword"));
    QVERIFY(w.app.waitFor([&] { return editor->isProofVerified(); }));
    // The refusal on show gives way at once: it no longer holds.
    QCOMPARE(SnackBar::current(editor), QStringLiteral("Password verified successfully!"));
    VERIFY_SNACK_SEEN(w.app, QStringLiteral("Password verified successfully!"));
    QVERIFY(w.app.find("new_security_password")->isVisible());
    w.app.click(w.app.find("updateSecurityPassword"));
    VERIFY_SNACK_SEEN(w.app, "Please enter new security password");

    const qsizetype before = w.posts().size();
    w.type("new_security_password", "guard 8");
    w.app.click(w.app.find("updateSecurityPassword"));
    VERIFY_SNACK_SEEN(w.app, "Security password updated successfully!");
    QCOMPARE(w.posts().size(), before + 1);
    // The reset carries its proof again.
    QCOMPARE(w.posts().last().form().toString(QUrl::FullyDecoded),
             QStringLiteral("forget_security_password=1&reset_method=user_password&current_value=login-pass"
                            "&new_security_password=guard 8&user_id=42"));
    QVERIFY(!editor->resetForm()->isVisible());
    QVERIFY(!editor->isProofVerified());
    for (const char *key : {"current_user_password", "current_security_password", "new_security_password"})
        QCOMPARE(editor->field(key)->value(), QString());
}

void BusinessProfileTest::coverBlocksTheBodyWhileARequestRuns()
{
    EditorWorld w;
    ScriptedServer::Reply silent;
    silent.silent = true;
    w.app.server().on("POST", kEditor, silent);
    BusinessProfileScreen *editor = w.open(BusinessKind::Hotel);
    QVERIFY(w.app.waitFor([&] { return editor->isLoaded(); }));
    w.app.click(editor->saveButton());
    QVERIFY(w.app.waitFor([&] { return editor->isBusy(); }));
    QVERIFY(editor->cover()->isVisible());
    QVERIFY(!editor->saveButton()->isEnabled());
    QVERIFY(!w.app.find("openPageSecurity")->isEnabled());
    // Every call has its limit: the cover goes when the save gives up.
    QVERIFY(w.app.waitFor([&] { return !editor->isBusy(); }, 200000));
    QVERIFY(!editor->cover()->isVisible());
    {
        const QStringList said = w.app.snacks().filter("Error updating profile: ");
        QVERIFY(!said.isEmpty());
        VERIFY_SNACK_SEEN(w.app, said.last());
    }
    QVERIFY(w.app.find("openPageSecurity")->isEnabled());
}

void BusinessProfileTest::securityButtonsRingWhileSending_data()
{
    QTest::addColumn<BusinessKind>("kind");
    QTest::newRow("gym") << BusinessKind::Gym;
    QTest::newRow("hotel") << BusinessKind::Hotel;
    QTest::newRow("library") << BusinessKind::Library;
}

// "Update Security", "Verify Password" and "Update Security Password" each
// show the ring in place of their words while their request runs.
void BusinessProfileTest::securityButtonsRingWhileSending()
{
    QFETCH(BusinessKind, kind);
    EditorWorld w;
    BusinessProfileScreen *editor = w.open(kind);
    QVERIFY(w.app.waitFor([&] { return editor->isLoaded(); }));
    w.app.click(w.app.find("openPageSecurity"));
    w.type("security_password_for_update", "guard 7");
    // Under the editor's busy cover: a shade, or the library's frosted
    // picture of the body taken with the ring already in place.
    checkSubmitRingWhileSending(w.app, editor, w.app.find<QPushButton>("updatePageSecurity"), kEditor, {}, editor->cover());
    if (QTest::currentTestFailed())
        return;
    w.app.click(w.app.find("openResetForm"));
    w.type("current_user_password", "login-pass");
    checkSubmitRingWhileSending(w.app, editor, w.app.find<QPushButton>("verifyPassword"), kEditor, {}, editor->cover());
    if (QTest::currentTestFailed())
        return;
    QVERIFY(w.app.waitFor([&] { return editor->isProofVerified(); }));
    w.type("new_security_password", "guard 8");
    checkSubmitRingWhileSending(w.app, editor, w.app.find<QPushButton>("updateSecurityPassword"), kEditor, {}, editor->cover());
}

namespace {
// The skeleton's inputs (its 48-high boxes), top to bottom, left to right.
QList<QRectF> inputsOf(const ShimmerShape &shape)
{
    QList<QRectF> out;
    for (const ShimmerShape::Block &b : shape.blocks)
        if (qFuzzyCompare(b.rect.height(), 48))
            out.append(b.rect);
    return out;
}
} // namespace

void BusinessProfileTest::skeletonIsTheFormsShape_data()
{
    QTest::addColumn<BusinessKind>("kind");
    QTest::addColumn<int>("windowWidth");
    QTest::addColumn<bool>("paired");
    for (const int width : {1280, 700, 699, 420}) {
        QTest::addRow("gym %d", width) << BusinessKind::Gym << width << (width >= 700);
        QTest::addRow("library %d", width) << BusinessKind::Library << width << (width >= 700);
    }
    QTest::addRow("hotel 1280") << BusinessKind::Hotel << 1280 << true;
    QTest::addRow("institute 650") << BusinessKind::Institute << 650 << false;
}

// While the profile loads the page is a placeholder of the form itself: one
// card like the page's holding the title and its bar, three rows of paired
// fields (stacked below 700), the GST field, the logo row, the password part
// and a 52-high submit box, with one band sweeping left to right every 1.4 s.
// The rows follow the window across 700 while it shows; a load that fails
// still ends it.
void BusinessProfileTest::skeletonIsTheFormsShape()
{
    QFETCH(BusinessKind, kind);
    QFETCH(int, windowWidth);
    QFETCH(bool, paired);
    EditorWorld w;
    auto *editor = w.openLoading(kind, windowWidth, 800);
    QVERIFY(editor);
    ShimmerView *skeleton = editor->skeleton();
    QVERIFY(skeleton && skeleton->isVisible());
    QVERIFY(skeleton->isSweeping());
    const ShimmerSweep &sweep = skeleton->sweep();
    QCOMPARE(sweep.cycleMs, 1400);
    QVERIFY(sweep.startPerCycle > 0 && sweep.endPerCycle > 0);
    // The light, midway along the band, starts beyond the left edge and ends beyond the right.
    const auto light = [&](qreal t) {
        const qreal from = sweep.startAt + sweep.startPerCycle * t, to = sweep.endAt + sweep.endPerCycle * t;
        return from + (to - from) * 0.5;
    };
    QVERIFY(light(0) < -1 && light(1) > 1);
    // Light grey, or the library's pale blue.
    const QColor base = sweep.stops.first().second;
    QCOMPARE(base.blue() > base.red() + 16, kind == BusinessKind::Library);

    const auto check = [&](bool pairs) {
        const ShimmerShape shape = skeleton->shape();
        QCOMPARE(shape.panels.size(), 1);
        const QRectF card = shape.panels.first().rect;
        QVERIFY(card.width() <= 1000 && card.right() <= skeleton->width());
        const QList<QRectF> inputs = inputsOf(shape);
        QCOMPARE(inputs.size(), 9); // three pairs, GST, the password pair
        // Rows: pairs side by side in equal halves, or one under another.
        for (int row : {0, 2, 4}) {
            const QRectF a = inputs[row == 4 ? 0 : row], b = inputs[row == 4 ? 1 : row + 1];
            QCOMPARE(qFuzzyCompare(a.top(), b.top()), pairs);
            if (pairs)
                QVERIFY(qAbs(a.width() - b.width()) < 1 && b.left() > a.right());
            else
                QVERIFY(b.top() > a.bottom() && qFuzzyCompare(a.width(), b.width()));
        }
        const QRectF gst = inputs[6];
        QVERIFY(gst.top() > inputs[5].bottom());
        // The logo's square, below GST.
        bool square = false;
        for (const ShimmerShape::Block &b : shape.blocks)
            square = square || (qFuzzyCompare(b.rect.width(), 100) && qFuzzyCompare(b.rect.height(), 100) && b.rect.top() > gst.bottom());
        QVERIFY(square);
        QVERIFY(inputs[7].top() > gst.bottom() + 100);
        // Last, the submit box across the card's inside.
        const QRectF submit = shape.blocks.last().rect;
        QCOMPARE(submit.height(), 52.0);
        QVERIFY(submit.top() > inputs[8].bottom());
        QVERIFY(qFuzzyCompare(submit.width(), gst.width()));
        QVERIFY(submit.bottom() < card.bottom());
    };
    check(paired);
    // Across 700 the other way while it shows.
    w.app.window()->resize(paired ? 640 : 1000, 800);
    w.app.settle();
    QVERIFY(skeleton->isVisible());
    check(!paired);
    // A failed load still ends it, on the form.
    QVERIFY(w.app.server().release(kEditor));
    QVERIFY(w.app.waitFor([&] { return !skeleton->isVisible(); }));
    QVERIFY(editor->saveButton()->isVisibleTo(editor));
}

void BusinessProfileTest::skeletonDividerByLook_data()
{
    QTest::addColumn<BusinessKind>("kind");
    QTest::addColumn<int>("windowWidth");
    QTest::newRow("gym 1280") << BusinessKind::Gym << 1280;
    QTest::newRow("library 1280") << BusinessKind::Library << 1280;
    QTest::newRow("library 420") << BusinessKind::Library << 420;
}

// The password part of the skeleton opens with the page's own rule: the
// library's gradient divider, seen across the card's inside and fading at
// its ends (no band of it sweeping along); elsewhere the thin grey line,
// one colour from end to end.
void BusinessProfileTest::skeletonDividerByLook()
{
    QFETCH(BusinessKind, kind);
    QFETCH(int, windowWidth);
    const bool frosted = kind == BusinessKind::Library;
    EditorWorld w;
    auto *editor = w.openLoading(kind, windowWidth, 900);
    QVERIFY(editor);
    w.app.settle();
    ShimmerView *skeleton = editor->skeleton();
    QVERIFY(skeleton && skeleton->isVisible());
    const ShimmerShape shape = skeleton->shape();
    const QRectF inside = shape.blocks.last().rect; // the submit box spans the card's inside
    QRect rule;
    QList<QRectF> lines;
    for (const ShimmerShape::Block &b : shape.blocks)
        if (b.rect.height() <= 2)
            lines.append(b.rect);
    auto *divider = skeleton->findChild<QWidget *>("sectionDivider");
    if (frosted) {
        QVERIFY2(lines.isEmpty(), "a swept block for the divider");
        QVERIFY(divider);
        VERIFY_SEEN(divider);
        QCOMPARE(divider->property("uiRole").toString(), QString("fadingRule"));
        rule = QRect(divider->mapTo(skeleton, QPoint()), divider->size());
    } else {
        QVERIFY(!divider);
        QCOMPARE(lines.size(), 1);
        rule = lines.first().toRect();
    }
    QVERIFY2(qAbs(rule.left() - inside.left()) <= 1 && qAbs(rule.width() - inside.width()) <= 1,
             qPrintable(QString("%1 %2 against %3 %4").arg(rule.left()).arg(rule.width()).arg(inside.left()).arg(inside.width())));
    const QImage drawn = w.app.window()->grab().toImage();
    const QPoint origin = skeleton->mapTo(w.app.window(), QPoint());
    const auto at = [&](qreal along, int dy = 0) {
        return drawn.pixelColor(origin + QPoint(rule.left() + int(along * (rule.width() - 1)), rule.top() + dy));
    };
    const auto apart = [](const QColor &a, const QColor &b) {
        return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue());
    };
    QStringList seen;
    for (qreal along : {0.0, 0.25, 0.5, 0.75, 1.0})
        seen << QString("%1: %2 over %3").arg(along).arg(at(along).name(), at(along, -4).name());
    const QString said = seen.join(", ");
    if (frosted) {
        // Blue to purple across the middle, all at once; faded to the card at the ends.
        for (qreal along : {0.25, 0.5, 0.75})
            QVERIFY2(apart(at(along), at(along, -4)) > 60 && at(along).blue() > at(along).green() + 30, qPrintable(said));
        QVERIFY2(at(0.25).red() < at(0.75).red(), qPrintable(said));
        for (qreal along : {0.0, 1.0})
            QVERIFY2(apart(at(along), at(along, -4)) < 40, qPrintable(said));
    } else {
        for (qreal along : {0.0, 0.25, 0.75, 1.0})
            QVERIFY2(apart(at(along), at(0.5)) <= 3, qPrintable(said));
        QVERIFY2(apart(at(0.5), at(0.5, -4)) > 10, qPrintable(said));
    }
    QVERIFY(w.app.server().release(kEditor));
}

void BusinessProfileTest::coverByKind_data()
{
    QTest::addColumn<BusinessKind>("kind");
    QTest::newRow("gym") << BusinessKind::Gym;
    QTest::newRow("library") << BusinessKind::Library;
}

// While a save runs the body is covered, "Processing..." in its middle: the
// gym's darkened under a card; the library's blurred and washed white under
// a small glass card. Clicks on the body change nothing; the back arrow
// still closes the editor.
void BusinessProfileTest::coverByKind()
{
    QFETCH(BusinessKind, kind);
    EditorWorld w;
    ScriptedServer::Reply silent;
    silent.silent = true;
    w.app.server().on("POST", kEditor, silent);
    auto *opener = w.app.push(new QWidget);
    QPointer<BusinessProfileScreen> editor = w.open(kind);
    QVERIFY(w.app.waitFor([&] { return editor->isLoaded(); }));
    w.app.settle();
    const QString before = w.text("name");
    QVERIFY(w.app.click(editor->saveButton()));
    QVERIFY(w.app.waitFor([&] { return editor->isBusy(); }));
    BusyCover *cover = editor->cover();
    QVERIFY(cover->isVisible());
    QCOMPARE(cover->text(), QStringLiteral("Processing..."));
    const bool frosted = kind == BusinessKind::Library;
    QCOMPARE(cover->look() == BusyCover::Look::Frosted, frosted);
    const QImage drawn = cover->grab().toImage();
    const QColor corner = drawn.pixelColor(4, 4);
    if (frosted) {
        QVERIFY(!cover->blurredBody().isNull());
        QVERIFY2(corner.lightness() > 200, qPrintable(corner.name()));
        QVERIFY(cover->findChild<GlassCard *>(QStringLiteral("busyCard")));
    } else {
        QVERIFY2(corner.lightness() < 200, qPrintable(corner.name()));
    }
    // A click on a field under it reaches nothing.
    QLineEdit *name = w.app.find<QLineEdit>("name");
    QTest::mouseClick(cover, Qt::LeftButton, {}, cover->mapFrom(name->window(), name->mapTo(name->window(), QPoint(10, 10))));
    QTest::keyClicks(QApplication::focusWidget() ? QApplication::focusWidget() : cover, "zz");
    QCOMPARE(w.text("name"), before);
    QWidget *back = kind == BusinessKind::Library ? static_cast<QWidget *>(editor->findChild<QToolButton *>("profileBack"))
                                                  : editor->findChild<PageHeader *>()->backButton();
    QVERIFY(back && back->isVisible());
    QVERIFY(w.app.click(back));
    QVERIFY(w.app.waitFor([&] { return !editor || w.app.top() == opener; }));
}

// The library's frosted cover would blur a sending button into a faint,
// still mark: the button shows through it as it is, its ring turning; the
// body around it stays frosted, and a click on the button still reaches
// only the cover.
void BusinessProfileTest::frostedCoverLeavesTheRingLive()
{
    EditorWorld w;
    BusinessProfileScreen *editor = w.open(BusinessKind::Library);
    QVERIFY(w.app.waitFor([&] { return editor->isLoaded(); }));
    w.app.click(w.app.find("openPageSecurity"));
    w.type("security_password_for_update", "guard 7");
    ScriptedServer::Reply late = ScriptedServer::json(200, R"({"success":true})");
    late.held = true;
    w.app.server().on("POST", kEditor, late);
    auto *submit = w.app.find<QPushButton>("updatePageSecurity");
    // Pressed where the person sees it, once the opened form has its room.
    w.app.settle();
    for (QScrollArea *scroll : editor->findChildren<QScrollArea *>())
        if (scroll->isAncestorOf(submit))
            scroll->ensureWidgetVisible(submit, 50, 80);
    w.app.settle();
    QVERIFY(w.app.click(submit));
    QVERIFY(w.app.waitFor([&] { return editor->isBusy() && editor->cover()->isVisible(); }));
    w.app.settle();
    auto *ring = submit->findChild<QWidget *>(QStringLiteral("submitRing"));
    QVERIFY(ring && ring->isVisible());
    QWidget *window = submit->window();
    const QRect button(submit->mapTo(window, QPoint()), submit->size());
    const QRect ringAt(ring->mapTo(window, QPoint()), ring->size());
    QVERIFY2(window->rect().contains(button), qPrintable(QString::number(button.bottom())));
    const QImage first = window->grab().toImage();
    // The button's own face beside its ring, not washed white.
    const QImage own = submit->grab().toImage();
    const QPoint beside(12, submit->height() / 2);
    const QColor seen = first.pixelColor(button.topLeft() + beside), face = own.pixelColor(beside);
    QVERIFY2(qAbs(seen.red() - face.red()) + qAbs(seen.green() - face.green()) + qAbs(seen.blue() - face.blue()) < 24,
             qPrintable(seen.name() + " " + face.name()));
    // The ring turns under the cover.
    QVERIFY(w.app.waitFor([&] { return window->grab().toImage().copy(ringAt) != first.copy(ringAt); }));
    // Around the button the body is still under the wash.
    const QColor around = first.pixelColor(button.left() + beside.x(), button.top() - 6);
    QVERIFY2(around.lightness() > 200, qPrintable(around.name()));
    QTest::mouseClick(editor->cover(), Qt::LeftButton, {}, editor->cover()->mapFrom(window, button.center()));
    QVERIFY(w.app.server().release(kEditor));
    QVERIFY(w.app.waitFor([&] { return !editor->isBusy(); }));
    QCOMPARE(w.app.server().requestsTo(kEditor).size(), 2); // the load and the one update
}

void BusinessProfileTest::wholeAtEveryWidth_data()
{
    QTest::addColumn<BusinessKind>("kind");
    QTest::addColumn<int>("windowWidth");
    QTest::addColumn<bool>("logoLines");
    for (BusinessKind kind : BusinessKinds::all())
        for (const int width : {320, 360, 420, 600, 1400}) {
            QTest::addRow("%s %d", qPrintable(BusinessKinds::category(kind)), width) << kind << width << false;
            QTest::addRow("%s %d, a logo stored and one picked", qPrintable(BusinessKinds::category(kind)), width)
                << kind << width << true;
        }
}

// At a phone's width as on a desk: nothing scrolls sideways, nothing lies
// past the window's right edge and every text is whole, both security
// forms open; with no logo, and with a stored logo and a picked one of a
// long name under "Upload Image".
void BusinessProfileTest::wholeAtEveryWidth()
{
    QFETCH(BusinessKind, kind);
    QFETCH(int, windowWidth);
    QFETCH(bool, logoLines);
    EditorWorld w;
    w.app.window()->resize(windowWidth, 700);
    QByteArray answer = profileAnswer();
    answer.replace(R"("company_image":"/institute/company_images/logo.png")", R"("company_image":"")");
    if (logoLines)
        answer.replace(R"("company_image_url":"")", R"("company_image_url":"http://127.0.0.1:1/logo.png")");
    BusinessProfileScreen *editor = w.open(kind, answer);
    QVERIFY(w.app.waitFor([&] { return editor->isLoaded(); }));
    if (logoLines)
        QVERIFY(await(editor->takeLogo({pngAt(w.files, "our_new_reading_room_front_desk_logo_final.png"), nullptr})));
    editor->openPageSecurityForm();
    editor->openResetForm();
    w.app.settle();
    QCOMPARE(editor->findChild<QLabel *>("pickedLogo")->isVisible(), logoLines);
    QCOMPARE(editor->findChild<QLabel *>("storedLogo")->isVisible(), logoLines);
    const QList<QScrollArea *> scrolls = editor->findChildren<QScrollArea *>();
    QVERIFY(!scrolls.isEmpty());
    for (QScrollArea *scroll : scrolls)
        if (scroll->isVisible())
            QVERIFY2(scroll->horizontalScrollBar()->maximum() == 0,
                     qPrintable(QString("%1 scrolls sideways by %2").arg(scroll->objectName()).arg(scroll->horizontalScrollBar()->maximum())));
    const int right = editor->mapTo(editor->window(), QPoint(editor->width(), 0)).x();
    for (QWidget *part : editor->findChildren<QWidget *>()) {
        if (!part->isVisible() || part->isWindow() || qobject_cast<QScrollBar *>(part))
            continue;
        const int end = part->mapTo(editor->window(), QPoint(part->width(), 0)).x();
        QVERIFY2(end <= right, qPrintable(QString("%1 %2 ends at %3 of %4").arg(part->metaObject()->className(), part->objectName())
                                              .arg(end).arg(right)));
    }
    const QStringList cut = TextFits::cut(editor);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join('\n')));
    // The logo at the card's start, "Upload Image" right beside it, on one
    // line wherever the window leaves it the room.
    auto *grid = editor->findChild<FormGrid *>();
    auto *upload = dynamic_cast<ElidingButton *>(editor->findChild<QPushButton *>("uploadLogo"));
    QVERIFY(grid && upload);
    const auto leftOf = [&](QWidget *part) { return part->mapTo(editor->card(), QPoint()).x(); };
    QCOMPARE(leftOf(editor->logoTile()), leftOf(grid));
    QCOMPARE(leftOf(upload), leftOf(editor->logoTile()) + editor->logoTile()->width() + 16);
    if (windowWidth >= 420)
        QVERIFY2(!upload->shownText().contains('\n'), qPrintable(upload->shownText()));
}

void BusinessProfileTest::messagesWholeWhenNarrow_data()
{
    QTest::addColumn<BusinessKind>("kind");
    QTest::addColumn<int>("windowWidth");
    QTest::addColumn<QString>("failure"); // noConnection, saveRefused, loadRefused
    QTest::addColumn<QString>("says");    // how the message starts
    const QString words = QStringLiteral("The GST number entered does not match the state of the registered business address.");
    for (BusinessKind kind : BusinessKinds::all())
        for (const int width : {320, 360}) {
            const QByteArray row = BusinessKinds::category(kind).toUtf8() + ' ' + QByteArray::number(width);
            QTest::newRow(row + ", no connection") << kind << width << "noConnection" << "Error updating profile: ";
            QTest::newRow(row + ", save refused") << kind << width << "saveRefused" << words;
            QTest::newRow(row + ", load refused") << kind << width << "loadRefused" << "Failed to load user data: " + words;
        }
}

// At a phone's width the editor's messages, a server's own words too, show
// whole over their lines: none is cut short.
void BusinessProfileTest::messagesWholeWhenNarrow()
{
    QFETCH(BusinessKind, kind);
    QFETCH(int, windowWidth);
    QFETCH(QString, failure);
    QFETCH(QString, says);
    const QString words = QStringLiteral("The GST number entered does not match the state of the registered business address.");
    EditorWorld w;
    w.app.window()->resize(windowWidth, 700);
    w.app.server().on("POST", kEditor, ScriptedServer::json(200, R"({"success":false,"error":")" + words.toUtf8() + R"("})"));
    const QByteArray answer = failure == QLatin1String("loadRefused") ? R"({"success":false,"error":")" + words.toUtf8() + R"("})"
                                                                      : profileAnswer();
    BusinessProfileScreen *editor = w.open(kind, answer);
    if (failure == QLatin1String("loadRefused")) {
        VERIFY_SNACK_SEEN(w.app, says);
    } else {
        QVERIFY(w.app.waitFor([&] { return editor->isLoaded(); }));
        const QUrl host = AppServices::serviceHost();
        if (failure == QLatin1String("noConnection"))
            AppServices::setServiceHost(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(ScriptedServer::refusingPort())));
        w.app.click(editor->saveButton());
        QVERIFY(w.app.waitFor([&] { return SnackBar::current(w.app.window()).startsWith(says); }));
        AppServices::setServiceHost(host);
    }
    w.app.settle();
    const QString message = SnackBar::current(w.app.window());
    auto *bar = w.app.window()->findChild<QWidget *>("snackBar");
    VERIFY_SEEN(bar);
    const QStringList cut = TextFits::cut(bar);
    QVERIFY2(cut.isEmpty(), qPrintable(message + '\n' + cut.join('\n')));
    // The bar is the label of its words.
    auto *shown = qobject_cast<QLabel *>(bar);
    QVERIFY(shown);
    QVERIFY2(!shown->text().contains(QChar(0x2026)), qPrintable(shown->text()));
}

// A loaded value longer than its box shows its start, whatever the kind.
void BusinessProfileTest::loadedFieldsShowTheirStart()
{
    QFETCH(BusinessKind, kind);
    EditorWorld w;
    w.app.window()->resize(360, 700);
    QByteArray answer = profileAnswer();
    answer.replace(R"("address":"7 Ring Road")", R"("address":"12 Hill Road, Bandra West, Mumbai, Maharashtra")");
    answer.replace(R"("company_name":"Peak Fitness")", R"("company_name":"Peak Fitness and Wellness Centre of Bandra")");
    BusinessProfileScreen *editor = w.open(kind, answer);
    QVERIFY(w.app.waitFor([&] { return editor->isLoaded(); }));
    w.app.settle();
    QVERIFY(w.app.find<QLineEdit>("address")->fontMetrics().horizontalAdvance(w.text("address")) > w.app.find<QLineEdit>("address")->width());
    for (const QString &key : {"name", "company_name", "address", "pincode", "email", "phone_number", "gst_number"})
        QVERIFY2(w.app.find<QLineEdit>(key)->cursorPosition() == 0, qPrintable(key));
}

void BusinessProfileTest::loadTellsTheConsole_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("logoKeys"); // the answer's two logo keys
    QTest::addColumn<QStringList>("lines");   // "%1": the service host's logo path
    const QString path = QStringLiteral("/institute/company_images/logo.png");
    QTest::newRow("stored address") << 200
                                    << QByteArray(R"("company_image_url":"http://127.0.0.1:1/logo.png","company_image":"/institute/company_images/logo.png")")
                                    << QStringList{"=== EDIT COMPANY LOAD DATA ===", "Status Code: 200",
                                                   "company_image_url: http://127.0.0.1:1/logo.png", "company_image: " + path,
                                                   "Final companyImageUrl: http://127.0.0.1:1/logo.png"};
    QTest::newRow("built from the path") << 200 << QByteArray(R"("company_image_url":"","company_image":"/institute/company_images/logo.png")")
                                         << QStringList{"=== EDIT COMPANY LOAD DATA ===", "Status Code: 200", "company_image_url: ",
                                                        "company_image: " + path, "Built image URL: %1", "Final companyImageUrl: %1"};
    QTest::newRow("address null") << 200 << QByteArray(R"("company_image_url":null,"company_image":"institute/company_images/logo.png")")
                                  << QStringList{"=== EDIT COMPANY LOAD DATA ===", "Status Code: 200", "company_image_url: null",
                                                 "company_image: institute/company_images/logo.png", "Built image URL: %1",
                                                 "Final companyImageUrl: %1"};
    QTest::newRow("no logo") << 200 << QByteArray(R"("company_image":null)")
                             << QStringList{"=== EDIT COMPANY LOAD DATA ===", "Status Code: 200", "company_image_url: null",
                                            "company_image: null", "Final companyImageUrl: "};
    QTest::newRow("server error") << 500 << QByteArray(R"("company_image_url":"","company_image":"/institute/company_images/logo.png")")
                                  << QStringList{"=== EDIT COMPANY LOAD DATA ===", "Status Code: 500"};
}

// The load tells the console its status and, at 200, the logo's two keys
// and the address it settled on; never the answer itself.
void BusinessProfileTest::loadTellsTheConsole()
{
    QFETCH(int, status);
    QFETCH(QByteArray, logoKeys);
    QFETCH(QStringList, lines);
    EditorWorld w;
    QByteArray answer = profileAnswer();
    answer.replace(R"("company_image_url":"","company_image":"/institute/company_images/logo.png")", logoKeys);
    QVERIFY(answer.contains(logoKeys));
    ConsoleLines console;
    BusinessProfileScreen *editor = w.open(BusinessKind::Gym, answer, status);
    QVERIFY(w.app.waitFor([&] { return editor->isLoaded() || !SnackBar::shown(w.app.window()).isEmpty(); }));
    w.app.settle();
    const QString built = AppServices::serviceHost().resolved(QUrl(QStringLiteral("institute/company_images/logo.png"))).toString();
    for (QString &line : lines)
        line = line.arg(built);
    QStringList told;
    for (const QString &line : console.lines())
        for (const char *start : {"=== EDIT COMPANY", "Status Code", "company_image", "Built image URL", "Final companyImageUrl"})
            if (line.startsWith(QLatin1String(start)))
                told << line;
    QCOMPARE(told, lines);
    for (const QString &line : console.lines())
        for (const char *said : {"Asha Verma", "owner@example.in", "9822012345", "\"success\""})
            QVERIFY2(!line.contains(QLatin1String(said)), qPrintable(line));
}

void BusinessProfileTest::bodyReachesTheWindowFoot_data()
{
    everyKindAtSizes({{1400, 900}, {700, 800}, {360, 700}, {320, 700}});
}

// With no message on show the form's scrolling body runs on to the
// window's foot: no band under it is left empty.
void BusinessProfileTest::bodyReachesTheWindowFoot()
{
    QFETCH(BusinessKind, kind);
    QFETCH(QSize, size);
    EditorWorld w;
    w.app.window()->resize(size);
    BusinessProfileScreen *editor = w.open(kind);
    QVERIFY(w.app.waitFor([&] { return editor->isLoaded(); }));
    w.app.settle();
    QScrollArea *body = bodyOf(editor);
    QVERIFY(body);
    VERIFY_SEEN(body->viewport());
    QCOMPARE(inWindow(body->viewport()).bottom(), w.app.window()->height() - 1);
}

void BusinessProfileTest::messageGivesRoomAtTheEnd_data()
{
    everyKindAtSizes({{1400, 900}, {700, 800}, {360, 700}, {320, 700}});
}

// A message floats whole over the body at the window's foot. While it
// shows the body has room at its end as tall as the message, so the save
// button scrolls out from under it; nothing moves as it comes and goes, and
// the room goes once scrolled away from.
void BusinessProfileTest::messageGivesRoomAtTheEnd()
{
    QFETCH(BusinessKind, kind);
    QFETCH(QSize, size);
    const QString words = QStringLiteral("The GST number entered does not match the state of the registered business address.");
    EditorWorld w;
    w.app.window()->resize(size);
    w.app.server().on("POST", kEditor, ScriptedServer::json(200, R"({"success":false,"error":")" + words.toUtf8() + R"("})"));
    BusinessProfileScreen *editor = w.open(kind);
    QVERIFY(w.app.waitFor([&] { return editor->isLoaded(); }));
    w.app.settle();
    QVERIFY(bodyOf(editor));
    QScrollBar *scroll = bodyOf(editor)->verticalScrollBar();
    scroll->setValue(scroll->maximum());
    w.app.settle();
    const int end = scroll->maximum();
    const QRect save = inWindow(editor->saveButton());
    QWidget *window = w.app.window();
    w.app.click(editor->saveButton());
    VERIFY_SNACK_SEEN(w.app, words);
    w.app.settle();
    auto *bar = window->findChild<QWidget *>("snackBar");
    VERIFY_SEEN(bar);
    const QStringList cut = TextFits::cut(bar);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join('\n')));
    // At the foot, over the body; what was on show stays where it was.
    QCOMPARE(inWindow(bar).bottom(), window->height() - 16 - 1);
    QCOMPARE(inWindow(editor->saveButton()), save);
    const int covered = window->height() - bar->y();
    QVERIFY2(scroll->maximum() <= end + covered, qPrintable(QString("%1 from %2").arg(scroll->maximum()).arg(end)));
    scroll->setValue(scroll->maximum());
    w.app.settle();
    QVERIFY2(inWindow(editor->saveButton()).bottom() < bar->y(),
             qPrintable(QString("save ends at %1, the bar starts at %2").arg(inWindow(editor->saveButton()).bottom()).arg(bar->y())));
    VERIFY_SEEN(editor->saveButton());
    // The message goes: the view stays as it is until scrolled.
    const QRect scrolled = inWindow(editor->saveButton());
    if (editor->setup().messagesStay)
        w.app.click(window->findChild<QPushButton *>("snackBarAction"));
    else
        TestTime::advance(4100);
    w.app.settle();
    QCOMPARE(SnackBar::current(window), QString());
    QCOMPARE(inWindow(editor->saveButton()), scrolled);
    scroll->setValue(0);
    w.app.settle();
    QCOMPARE(scroll->maximum(), end);
}

TESSA_TEST_MAIN(BusinessProfileTest)

#include "test_business_profile.moc"
