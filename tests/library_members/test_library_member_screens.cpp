// The library member screens against the real stand-in back end: a member
// added by form with a photo, found, opened, edited with stored values kept
// as they are, and deleted; the form's checks before anything is sent; the
// screens reached through the catalogue.
#include "../gym_members/members_kit.h"
#include "app_harness.h"
#include "business_kind_metatype.h"
#include "standin.h"

#include "core/clock.h"
#include "models/library_member.h"
#include "services/auth_service.h"
#include "store/record_store.h"
#include "ui/forms/form_fields.h"
#include "ui/forms/photo_box.h"
#include "ui/forms/form_page.h"
#include "ui/glass/glass_dialog.h"
#include "ui/popup/popup.h"
#include "ui/icons.h"
#include "ui/records/record_details.h"
#include "scripted_file_selector.h"
#include "ui/navigator.h"
#include "ui/records/record_cards.h"
#include "ui/records/record_directory.h"
#include "ui/records/record_entry_page.h"
#include "ui/records/record_hub.h"
#include "ui/records/record_self_list.h"
#include "ui/screen_catalogue.h"
#include "ui/shimmer.h"
#include "ui/snack_bar.h"
#include "ui/spinner.h"
#include "ui/theme.h"
#include "test_main.h"

#include <QBuffer>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QGraphicsOpacityEffect>
#include <QImageReader>
#include <QLabel>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPointer>
#include <QStyle>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

namespace {

// The program on the stand-in with the library's account (not signed in).
struct Library
{
    AppHarness app{{1280, 800}, AppHarness::Backend::StandIn};
    TestEnv &env = app.env;
    StandIn &standIn = app.standIn();
    qint64 owner = 0;
    Library() { owner = standIn.addAccount("owner@library.test", "library"); }
    tessa::backend::RecordStore &records() { return standIn.backend->records(); }
    qint64 add(const QJsonObject &data) { return *records().insert(owner, "library_member", data); }
};

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const auto kLibrary = BusinessKind::Library;

// A screen of the catalogue built on its own, as its class.
template<typename Page>
std::unique_ptr<Page> built(const QString &name, qint64 id = 0)
{
    ScreenContext context = ScreenContext::current(kLibrary);
    context.args.insert("id", id);
    return std::unique_ptr<Page>(qobject_cast<Page *>(ScreenCatalogue::build(name, context)));
}

// How a delete's question is left while its delete runs.
enum class Leaving { Stays, ClickBeside, Cancel };

// Member 7's details page, signed in, the member as the server sends it.
RecordDetailsPage *openMember(AppHarness &w, const QJsonObject &member)
{
    w.signIn(kLibrary, 42);
    w.server().on("POST", "/institute/get_member_details_api1",
                  ScriptedServer::json(200, QJsonDocument(QJsonObject{{"success", true}, {"member", member}}).toJson()));
    w.push(new QWidget);
    return w.open<RecordDetailsPage>("SeeLibraryMemberScreen", kLibrary, {{"id", 7}});
}

// A member's details opened over a page of its own while their answer is
// held: the page below and the details, once the load has gone out.
std::pair<QWidget *, RecordDetailsPage *> openWhileHeld(AppHarness &w)
{
    w.signIn(BusinessKind::Library, 42);
    auto answer = ScriptedServer::json(200, R"({"success":true,"member":{"id":7,"member_name":"Aditi Iyer"}})");
    answer.held = true;
    w.server().on("POST", "/institute/get_member_details_api1", answer);
    QWidget *below = w.push(new QWidget);
    auto *page = w.open<RecordDetailsPage>("SeeLibraryMemberScreen", BusinessKind::Library, {{"id", 7}});
    if (!page || !waitUntil([&] { return !w.server().requestsTo("/institute/get_member_details_api1").isEmpty(); }))
        return {below, nullptr};
    return {below, page};
}

} // namespace

class TestLibraryMemberScreens : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Theme::apply(*qApp); }

    void memberLifeCycle()
    {
        Library lib;
        AppHarness &w = lib.app;
        QVERIFY(lib.standIn.signIn("owner@library.test"));

        w.push(new QWidget);
        auto *form = w.open<RecordEntryPage>("LibraryNewMemberScreen", kLibrary);
        QVERIFY(form);
        form->setValue("member_name", "Aditi Iyer");
        form->setValue("city", "Kochi");
        form->setValue("phone", "9895012345");
        form->setValue("gender", "Female");
        form->choosePhoto(writeFile(lib.env.dir.filePath("aditi.png"), pngBytes()));
        await(form->submit());
        QList<tessa::backend::Record> stored = lib.records().list(lib.owner, "library_member");
        QCOMPARE(stored.size(), 1);
        const qint64 id = stored[0].id;
        // The defaults a new member goes out with.
        QCOMPARE(stored[0].data.value("subscription_type").toString(), QStringLiteral("one month"));
        QCOMPARE(stored[0].data.value("reminder_days").toString(), QStringLiteral("30"));
        QCOMPARE(stored[0].data.value("membership_fee").toString(), QStringLiteral("0"));
        QCOMPARE(stored[0].data.value("joining_date").toString(), Clock::now().date().toString(Qt::ISODate));
        QVERIFY(!stored[0].data.value("member_image").toString().isEmpty());
        QVERIFY(waitUntil([&] { return w.top() != form; })); // closed after the save

        auto *dir = w.resetTo<RecordDirectoryPage>("ShowLibraryMembersScreen", kLibrary);
        QVERIFY(dir);
        QVERIFY(waitUntil([&] { return !dir->isLoading(); }));
        QCOMPARE(dir->model()->rowCount(), 1);
        const QString photo = dir->model()->index(0).data(RecordListModel::PhotoPathRole).toString();
        QVERIFY(photo.startsWith("/institute/library_member_image/"));
        QVERIFY(waitUntil([&] { return !RecordPhotos::photoOf(photo).isNull(); })); // fetched with the token

        dir->openRecord(dir->model()->records().first());
        auto *details = w.top<RecordDetailsPage>("SeeLibraryMemberScreen");
        QVERIFY(details);
        QVERIFY(waitUntil([&] { return details->record().has_value(); }));
        // "Edit Member Details" opens the edit form for this member.
        details->openEdit();
        auto *edit = w.top<RecordFormPage>("EditLibraryMemberForm");
        QVERIFY(edit);
        QCOMPARE(*edit->setup().id, id);
        // Back from the edit form the page loads the member again; deleting
        // only after that, as a person would, keeps the reload from racing
        // the delete (it would find the member gone and leave the page).
        QSignalSpy reloaded(details, &RecordDetailsPage::loaded);
        w.nav().pop();
        QCOMPARE(w.top(), details);
        QVERIFY(waitUntil([&] { return reloaded.count() == 1 && !details->isLoading(); }));
        QVERIFY(await(details->deleteRecord()));
        QVERIFY(!lib.records().get(lib.owner, id));
        QVERIFY(lib.records().get(lib.owner, id, tessa::backend::RecordStore::Which::Deleted));
    }

    // A table number given at registration (as text or a number) starts in
    // the card's table-number field and goes unchanged; without one the
    // field starts empty.
    void selfRegisteredTableNumberPrefilled()
    {
        Library lib;
        AppHarness &w = lib.app;
        QVERIFY(lib.standIn.signIn("owner@library.test"));
        const auto add = [&](QJsonObject fields) {
            fields.insert("city", "Kochi");
            return *lib.records().insert(lib.owner, "library_preregistration", fields);
        };
        const qint64 text = add({{"member_name", "Joseph Mathew"}, {"table_number", "12"}});
        const qint64 number = add({{"member_name", "Anna Thomas"}, {"table_number", 7}});
        const qint64 none = add({{"member_name", "Ravi Menon"}});
        w.push(new QWidget);
        auto *list = w.open<SelfRegistrationPage>("LibrarySelfResultScreen", kLibrary);
        QVERIFY(list);
        QVERIFY(waitUntil([&] { return !list->isLoading(); }));
        QCOMPARE(list->formOf(text)->field("table_number")->value(), QStringLiteral("12"));
        QCOMPARE(list->formOf(number)->field("table_number")->value(), QStringLiteral("7"));
        QCOMPARE(list->formOf(none)->field("table_number")->value(), QString());
        await(list->submitMember(text));
        const auto members = lib.records().list(lib.owner, "library_member");
        QCOMPARE(members.size(), 1);
        QCOMPARE(members[0].data.value("table_number").toString(), QStringLiteral("12"));
    }

    // A self-registration completed on its card: it leaves the waiting list
    // and becomes a member with the days shown on the form; the other card
    // stays, and after the last one the empty view shows.
    void selfRegisteredCompleted()
    {
        Library lib;
        AppHarness &w = lib.app;
        QVERIFY(lib.standIn.signIn("owner@library.test"));
        const qint64 preId = *lib.records().insert(
            lib.owner, "library_preregistration",
            {{"member_name", "Joseph Mathew"}, {"phone", "9895000111"}, {"city", "Kochi"}, {"gender", "male"}});
        const qint64 otherId = *lib.records().insert(lib.owner, "library_preregistration",
                                                     {{"member_name", "Anna Thomas"}, {"city", "Kochi"}});
        w.push(new QWidget);
        auto *list = w.open<SelfRegistrationPage>("LibrarySelfResultScreen", kLibrary);
        QVERIFY(list);
        QVERIFY(waitUntil([&] { return !list->isLoading(); }));
        QCOMPARE(list->shownIds(), (QList<qint64>{preId, otherId}));
        FormGrid *form = list->formOf(preId);
        QVERIFY(form);
        form->field("table_number")->setValue("");
        await(list->submitMember(preId));
        VERIFY_SNACK_SEEN(w, "Table number is required");
        QVERIFY(lib.records().list(lib.owner, "library_member").isEmpty());

        form->field("table_number")->setValue("12");
        auto *subscription = qobject_cast<ChoiceField *>(form->field("subscription_type"));
        subscription->choose(2); // three months
        QCOMPARE(form->field("reminder_days")->value(), QStringLiteral("90"));
        auto *type = qobject_cast<ChoiceField *>(form->field("membership_type"));
        type->choose(2); // premium, with its fee
        QCOMPARE(form->field("membership_fee")->value(), QStringLiteral("5000"));
        await(list->submitMember(preId));
        VERIFY_SNACK_SEEN(w, "Member added successfully and moved to main database");
        const auto members = lib.records().list(lib.owner, "library_member");
        QCOMPARE(members.size(), 1);
        QCOMPARE(members[0].data.value("member_name").toString(), QStringLiteral("Joseph Mathew"));
        QCOMPARE(members[0].data.value("table_number").toString(), QStringLiteral("12"));
        QCOMPARE(members[0].data.value("reminder_days").toString(), QStringLiteral("90"));
        QCOMPARE(members[0].data.value("membership_type").toString(), QStringLiteral("premium"));
        QCOMPARE(members[0].data.value("subscription_type").toString(), QStringLiteral("three months"));
        QVERIFY(!lib.records().get(lib.owner, preId));
        QCOMPARE(list->shownIds(), QList<qint64>{otherId});

        list->formOf(otherId)->field("table_number")->setValue("3");
        await(list->submitMember(otherId));
        QVERIFY(list->shownIds().isEmpty());
        QCOMPARE(w.top(), list); // the empty view, no leaving
        QCOMPARE(lib.records().list(lib.owner, "library_member").size(), 2);
    }

    // A waiting registration's card as the library shows it: "Not provided"
    // for what the person left out, "Not assigned" for the table, the birth
    // date only when given, the gender capitalised whatever its case, the
    // button shorter on a narrow card.
    void selfRegisteredCard_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QJsonValue>("gender");    // undefined: absent
        QTest::addColumn<QString>("genderShown");
        QTest::newRow("wide") << 900 << "Complete Registration" << 0xe7fe // a person with a plus
                              << QJsonValue(QJsonValue::Undefined) << "Unknown";
        QTest::newRow("narrow") << 380 << "Add Member" << 0xe145 // a plus
                                << QJsonValue("female") << "Female";
        QTest::newRow("upper case") << 900 << "Complete Registration" << 0xe7fe << QJsonValue("FEMALE") << "Female";
    }

    void selfRegisteredCard()
    {
        QFETCH(int, width);
        QFETCH(QString, button);
        QFETCH(int, icon);
        QFETCH(QJsonValue, gender);
        QFETCH(QString, genderShown);
        Library lib;
        AppHarness &w = lib.app;
        QVERIFY(lib.standIn.signIn("owner@library.test"));
        QJsonObject record{{"member_name", "Joseph Mathew"}, {"city", "Kochi"}};
        if (!gender.isUndefined())
            record.insert("gender", gender);
        const qint64 id = *lib.records().insert(lib.owner, "library_preregistration", record);
        w.resize(QSize(width, 800));
        auto *list = w.open<SelfRegistrationPage>("LibrarySelfResultScreen", kLibrary);
        QVERIFY(list);
        QVERIFY(waitUntil([&] { return !list->isLoading(); }));
        QVERIFY(waitUntil([&] { return list->submitButtonOf(id)->text() == button; }));
        QCOMPARE(list->submitButtonOf(id)->height(), 50);
        QCOMPARE(list->submitButtonOf(id)->icon().pixmap(18, 18).toImage(),
                 Icons::icon(MaterialIcon(char16_t(icon)), Tokens::white, 18).pixmap(18, 18).toImage());
        QStringList texts;
        for (QLabel *l : list->findChildren<QLabel *>())
            if (l->isVisibleTo(list))
                texts.append(l->text());
        QVERIFY(texts.contains("Complete Library Member Information"));
        QVERIFY(!texts.contains("Date of Birth:"));
        QVERIFY(texts.contains("Table Number:"));
        const auto after = [&](const QString &label) { return texts.value(texts.indexOf(label) + 1); };
        QCOMPARE(after("Father's Name:"), QStringLiteral("Not provided"));
        QCOMPARE(after("Gender:"), genderShown);
        QCOMPARE(after("Table Number:"), QStringLiteral("Not assigned"));
        QCOMPARE(after("Address:"), QStringLiteral("Kochi"));
    }

    // What the list's answer carries is shown as it is: `member_image` is
    // the photo's own bytes in base64 (decoded on the card, nothing
    // fetched), else the grey person; `created_at` is the registration's
    // day, or "Unknown date".
    void selfRegisteredFromTheAnswer_data()
    {
        QImage red(16, 16, QImage::Format_RGB32);
        red.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        red.save(&buffer, "PNG");
        QTest::addColumn<QJsonValue>("image");     // undefined: absent
        QTest::addColumn<bool>("photo");           // the red picture, else the person
        QTest::addColumn<QJsonValue>("createdAt"); // undefined: absent
        QTest::addColumn<QString>("registered");
        const QJsonValue none(QJsonValue::Undefined);
        QTest::newRow("base64 png, day and time") << QJsonValue(QString::fromLatin1(png.toBase64())) << true
                                                  << QJsonValue("2024-03-05 10:20:00") << "Pre-registered on Mar 5, 2024";
        QTest::newRow("wrapped base64, ISO day") << QJsonValue(QString::fromLatin1(png.toBase64(QByteArray::Base64Encoding))
                                                                   .insert(20, QStringLiteral("\n")))
                                                 << true << QJsonValue("2024-12-25") << "Pre-registered on Dec 25, 2024";
        QTest::newRow("a file name, no day") << QJsonValue("member_7.png") << false << none << "Pre-registered on Unknown date";
        QTest::newRow("not a picture, unreadable day")
            << QJsonValue(QString::fromLatin1(QByteArray("hello, not a picture").toBase64())) << false
            << QJsonValue("last Tuesday") << "Pre-registered on Unknown date";
        QTest::newRow("not base64") << QJsonValue("%%%%") << false << QJsonValue("2024-03-05") << "Pre-registered on Mar 5, 2024";
        // A picture followed by 4 MiB of padding: too long to be decoded at all.
        QTest::newRow("too long") << QJsonValue(QString::fromLatin1((png + QByteArray(3 * 1024 * 1024 + 1, '\0')).toBase64()))
                                  << false << none << "Pre-registered on Unknown date";
        QTest::newRow("absent") << none << false << QJsonValue("") << "Pre-registered on Unknown date";
    }
    void selfRegisteredFromTheAnswer()
    {
        QFETCH(QJsonValue, image);
        QFETCH(bool, photo);
        QFETCH(QJsonValue, createdAt);
        QFETCH(QString, registered);
        AppHarness w;
        w.signIn(kLibrary);
        QJsonObject member{{"id", 5}, {"member_name", "Meera"}};
        if (!image.isUndefined())
            member.insert("member_image", image);
        if (!createdAt.isUndefined())
            member.insert("created_at", createdAt);
        // Beside it one without a photo: the person the others must match.
        const QJsonArray members{member, QJsonObject{{"id", 6}, {"member_name", "Anna"}}};
        w.server().on("POST", "/institute/get_preregistered_members1",
                      ScriptedServer::json(200, QJsonDocument(QJsonObject{{"success", true}, {"members", members}}).toJson()));
        auto *list = w.open<SelfRegistrationPage>("LibrarySelfResultScreen", kLibrary);
        QVERIFY(list);
        QVERIFY(waitUntil([&] { return !list->isLoading(); }));
        w.settle();
        const auto cardOf = [&](qint64 id) { return list->submitButtonOf(id)->parentWidget()->parentWidget(); };
        const auto photoOf = [&](qint64 id) { return cardOf(id)->findChild<QWidget *>("cardPhoto")->grab().toImage(); };
        const QImage shown = photoOf(5);
        const QColor middle = shown.pixelColor(shown.rect().center());
        if (photo)
            QCOMPARE(middle, QColor(Qt::red));
        else
            QCOMPARE(shown, photoOf(6));
        for (const ScriptedServer::Request &r : w.server().requests())
            QCOMPARE(r.path, QStringLiteral("/institute/get_preregistered_members1"));
        QStringList texts;
        for (QLabel *l : cardOf(5)->findChildren<QLabel *>())
            if (l->isVisibleTo(list))
                texts.append(l->text());
        QVERIFY2(texts.contains(registered), qPrintable(texts.join(" | ")));
    }

    // The header's height and type step with the window's width: exactly as high as asked, its
    // back button at the top left over the words, all inside the band.
    void selfRegisteredHeaderSteps_data()
    {
        QTest::addColumn<BusinessKind>("business");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height"); // 0: the header's own
        QTest::addColumn<int>("title");
        QTest::addColumn<int>("subtitle");
        QTest::newRow("library narrow") << kLibrary << "LibrarySelfResultScreen" << 380 << 140 << 18 << 12;
        QTest::newRow("library middle") << kLibrary << "LibrarySelfResultScreen" << 500 << 120 << 22 << 14;
        QTest::newRow("library from 600") << kLibrary << "LibrarySelfResultScreen" << 600 << 100 << 28 << 16;
        QTest::newRow("library wide") << kLibrary << "LibrarySelfResultScreen" << 1366 << 100 << 28 << 16;
        QTest::newRow("gym narrow") << BusinessKind::Gym << "GymSelfResultScreen" << 380 << 140 << 18 << 12;
        QTest::newRow("gym middle") << BusinessKind::Gym << "GymSelfResultScreen" << 599 << 120 << 22 << 14;
        QTest::newRow("gym from 600") << BusinessKind::Gym << "GymSelfResultScreen" << 600 << 100 << 28 << 16;
        QTest::newRow("gym wide") << BusinessKind::Gym << "GymSelfResultScreen" << 900 << 100 << 28 << 16;
    }
    void selfRegisteredHeaderSteps()
    {
        QFETCH(BusinessKind, business);
        QFETCH(QString, screen);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, title);
        QFETCH(int, subtitle);
        AppHarness w({1366, 800});
        w.signIn(business);
        auto *list = w.open<SelfRegistrationPage>(screen, business);
        QVERIFY(list);
        // Narrowed after opening: the sizes follow a resize, not only the first.
        w.resize(QSize(width, 800));
        w.settle();
        PageHeader *header = list->findChild<PageHeader *>();
        QVERIFY(header);
        QCOMPARE(header->titleLabel()->font().pixelSize(), title);
        QVERIFY(header->subtitleLabel());
        QCOMPARE(header->subtitleLabel()->font().pixelSize(), subtitle);
        if (height)
            QCOMPARE(header->height(), height);
        QWidget *back = header->backButton();
        const QRect backAt(back->mapTo(header, QPoint()), back->size());
        for (QWidget *words : {static_cast<QWidget *>(header->titleLabel()), static_cast<QWidget *>(header->subtitleLabel())}) {
            VERIFY_SEEN(words);
            const QRect at(words->mapTo(header, QPoint()), words->size());
            QVERIFY2(header->rect().contains(at), qPrintable(QStringLiteral("%1 in %2").arg(at.bottom()).arg(header->height())));
            QVERIFY(words->height() >= words->fontMetrics().height());
            if (height)
                QVERIFY2(!at.intersects(backAt), qPrintable(QStringLiteral("words at %1, back to %2").arg(at.top()).arg(backAt.bottom())));
        }
        if (height) {
            VERIFY_SEEN(back);
            QVERIFY(header->rect().contains(backAt));
            QVERIFY2(backAt.left() < 24 && backAt.top() < 12, qPrintable(QStringLiteral("%1,%2").arg(backAt.left()).arg(backAt.top())));
            QVERIFY(back->height() >= back->sizeHint().height());
        }
    }

    // A registration with a table carries a green "Table Assigned" chip,
    // not one in the library's blue; one without has none.
    void selfRegisteredTableBadge()
    {
        Library lib;
        AppHarness &w = lib.app;
        QVERIFY(lib.standIn.signIn("owner@library.test"));
        const qint64 table = *lib.records().insert(lib.owner, "library_preregistration",
                                                   {{"member_name", "Joseph Mathew"}, {"table_number", "12"}});
        const qint64 none = *lib.records().insert(lib.owner, "library_preregistration", {{"member_name", "Anna Thomas"}});
        w.resize(QSize(900, 800));
        auto *list = w.open<SelfRegistrationPage>("LibrarySelfResultScreen", kLibrary);
        QVERIFY(list);
        QVERIFY(waitUntil([&] { return !list->isLoading(); }));
        w.settle();
        const auto badgeOf = [&](qint64 id) -> QLabel * {
            QWidget *card = list->submitButtonOf(id);
            // Up from its button to the card, the widget that holds its photo.
            while (card && !card->findChild<QWidget *>("cardPhoto"))
                card = card->parentWidget();
            for (QLabel *l : card ? card->findChildren<QLabel *>() : QList<QLabel *>())
                if (l->text().contains("Table Assigned") && l->isVisibleTo(list))
                    return l;
            return nullptr;
        };
        QVERIFY(!badgeOf(none));
        QLabel *badge = badgeOf(table);
        QVERIFY(badge);
        VERIFY_SEEN(badge);
        QCOMPARE(badge->text(), QStringLiteral("✔ Table Assigned"));
        QCOMPARE(badge->palette().color(QPalette::WindowText), Tokens::success);
        const QImage shot = badge->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QColor ground = shot.pixelColor(4, shot.height() / 2);
        QVERIFY2(ground.green() > ground.red() && ground.green() > ground.blue(), qPrintable(ground.name()));
        QCOMPARE(ground, Tokens::GymMembers::completeFill);
    }

    // Completing a card by its button leaves the view where it was: the
    // page does not scroll and the keyboard focus goes into no other card's
    // field, while the call runs nor once the card has left. Also when the
    // program's window is not the active one (a picker popup just closed
    // with no window manager to hand the activation back): the window's
    // own focus still follows the press.
    void selfRegisteredSubmitKeepsTheView_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("inactive");
        QTest::newRow("wide") << 900 << false;
        QTest::newRow("narrow") << 360 << false;
        QTest::newRow("narrow, window not active") << 360 << true;
        QTest::newRow("wide, window not active") << 900 << true;
    }
    void selfRegisteredSubmitKeepsTheView()
    {
        QFETCH(int, width);
        QFETCH(bool, inactive);
        Library lib;
        AppHarness &w = lib.app;
        QVERIFY(lib.standIn.signIn("owner@library.test"));
        QList<qint64> ids;
        for (const char *name : {"Anna Thomas", "Joseph Mathew", "Meera Khan"})
            ids.append(*lib.records().insert(lib.owner, "library_preregistration", {{"member_name", name}, {"city", "Kochi"}}));
        w.resize(QSize(width, 700));
        auto *list = w.open<SelfRegistrationPage>("LibrarySelfResultScreen", kLibrary);
        QVERIFY(list);
        QVERIFY(waitUntil([&] { return !list->isLoading(); }));
        auto *scroll = list->findChild<QScrollArea *>();
        QVERIFY(scroll);
        QPushButton *submit = list->submitButtonOf(ids[1]);
        scroll->ensureWidgetVisible(submit);
        QCoreApplication::processEvents();
        VERIFY_SEEN(submit);
        const int at = scroll->verticalScrollBar()->value();
        QVERIFY(at > 0);
        list->formOf(ids[1])->field("table_number")->setValue("8");
        // The window's focus: the application's when it is active, and the
        // one it gets back when it is activated again.
        const auto inOtherForm = [&] {
            QWidget *f = list->window()->focusWidget();
            for (qint64 other : {ids[0], ids[2]})
                if (f && list->formOf(other)->isAncestorOf(f))
                    return true;
            return false;
        };
        QWidget elsewhere;
        if (inactive) {
            elsewhere.setWindowFlag(Qt::Tool);
            elsewhere.resize(200, 80);
            elsewhere.show();
            elsewhere.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
            QVERIFY(!list->window()->isActiveWindow());
        }
        submit->setFocus();
        QCOMPARE(list->window()->focusWidget(), submit);
        QVERIFY(w.click(submit));
        QVERIFY(list->isSubmitting());
        QCoreApplication::processEvents();
        QVERIFY(!inOtherForm());
        QCOMPARE(scroll->verticalScrollBar()->value(), at);
        QVERIFY(waitUntil([&] { return !list->isSubmitting(); }));
        QCOMPARE(list->shownIds(), (QList<qint64>{ids[0], ids[2]}));
        QCoreApplication::processEvents();
        QVERIFY(!inOtherForm());
        QCOMPARE(scroll->verticalScrollBar()->value(), std::min(at, scroll->verticalScrollBar()->maximum()));
        QVERIFY(list->window()->focusWidget());
        QVERIFY(list->isAncestorOf(list->window()->focusWidget()));
    }

    // A narrow window: the card, with a long unbroken e-mail and address,
    // fits without sideways scrolling.
    // While the list call is held the library shows three placeholder
    // cards and bars in the header's place, never the gym's ring and words;
    // the gym keeps them. The answer puts the list where they were.
    void selfRegisteredWhileLoading_data()
    {
        QTest::addColumn<BusinessKind>("business");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("avatar"); // 0: no placeholder cards
        const QString library = QStringLiteral("/institute/get_preregistered_members1");
        QTest::newRow("library wide") << kLibrary << "LibrarySelfResultScreen" << library << 1366 << 80;
        QTest::newRow("library narrow") << kLibrary << "LibrarySelfResultScreen" << library << 380 << 60;
        QTest::newRow("gym") << BusinessKind::Gym << "GymSelfResultScreen" << "/institute/gymself_mobile1" << 1366 << 0;
    }
    void selfRegisteredWhileLoading()
    {
        QFETCH(BusinessKind, business);
        QFETCH(QString, screen);
        QFETCH(QString, path);
        QFETCH(int, width);
        QFETCH(int, avatar);
        AppHarness w({width, 800});
        w.signIn(business);
        ScriptedServer::Reply reply = ScriptedServer::json(
            200, QJsonDocument(QJsonObject{{"success", true},
                                           {"members", QJsonArray{QJsonObject{{"id", 5}, {"member_name", "Meera"}}}}})
                     .toJson());
        reply.held = true;
        w.server().on("POST", path, reply);
        auto *list = w.open<SelfRegistrationPage>(screen, business);
        QVERIFY(list);
        w.settle();
        QVERIFY(list->isLoading());
        PageHeader *header = list->findChild<PageHeader *>();
        QVERIFY(header);
        auto *skeleton = list->findChild<QWidget *>("loadingSkeleton");
        if (!avatar) {
            VERIFY_SEEN(list->findChild<QWidget *>("loadingRing"));
            VERIFY_SEEN(list->findChild<QLabel *>("loadingWords"));
            QVERIFY(!skeleton);
            QVERIFY(!list->findChild<QWidget *>("headerPlaceholders"));
        } else {
            QVERIFY(!list->findChild<QWidget *>("loadingRing"));
            QVERIFY(!list->findChild<QWidget *>("loadingWords"));
            VERIFY_SEEN(skeleton);
            auto *cards = skeleton->findChild<ShimmerView *>("skeletonCards");
            QVERIFY(cards);
            QVERIFY(cards->isSweeping());
            const ShimmerShape shape = cards->shape();
            int cardPanels = 0, avatars = 0, fields = 0, buttons = 0;
            for (const ShimmerShape::Panel &panel : shape.panels)
                cardPanels += panel.fill == QColor(Qt::white);
            for (const ShimmerShape::Block &b : shape.blocks) {
                avatars += b.rect.width() == avatar && b.rect.height() == avatar && b.radius == avatar / 2.0;
                fields += b.rect.height() == 40;
                buttons += b.rect.height() == 50;
            }
            QCOMPARE(cardPanels, 3);
            QCOMPARE(avatars, 3);
            QCOMPARE(fields, 18);
            QCOMPARE(buttons, 3);
            // Every shape #E0E0E0 with a lighter band passing.
            QCOMPARE(cards->sweep().stops.first().second, QColor(0xE0, 0xE0, 0xE0));
            QCOMPARE(cards->sweep().stops.last().second, QColor(0xE0, 0xE0, 0xE0));
            QCOMPARE(cards->sweep().cycleMs, 1500);

            // The header: its words unseen, a translucent white bar 60 % of
            // the window wide (the title's size + 4 high) where the title
            // is, one 40 % wide where the subtitle is.
            auto *bars = header->findChild<QWidget *>("headerPlaceholders");
            VERIFY_SEEN(bars);
            for (QWidget *veiled : {static_cast<QWidget *>(header->titleLabel()), static_cast<QWidget *>(header->subtitleLabel()),
                                    static_cast<QWidget *>(header->backButton())}) {
                auto *effect = qobject_cast<QGraphicsOpacityEffect *>(veiled->graphicsEffect());
                QVERIFY(effect);
                QCOMPARE(effect->opacity(), 0.0);
            }
            const QImage shot = header->grab().toImage().convertToFormat(QImage::Format_RGB32);
            QCOMPARE(shot.width(), width);
            const auto lighter = [&](int x, int y) { return qGray(shot.pixel(x, y)) > qGray(shot.pixel(x, 1)) + 20; };
            const int left = header->titleLabel()->mapTo(header, QPoint()).x();
            // Rows of bar down a column: (first row, how many).
            const auto runsDown = [&](int x) {
                QList<QPair<int, int>> runs;
                for (int y = 0; y < shot.height(); ++y) {
                    if (!lighter(x, y))
                        continue;
                    if (!runs.isEmpty() && runs.last().first + runs.last().second == y)
                        ++runs.last().second;
                    else
                        runs.append({y, 1});
                }
                return runs;
            };
            const auto across = [&](const QPair<int, int> &rows) {
                int run = 0;
                for (int x = left; x < width; ++x)
                    run += lighter(x, rows.first + rows.second / 2);
                return run;
            };
            const QList<QPair<int, int>> rows = runsDown(left + int(0.3 * width));
            QCOMPARE(rows.size(), 2); // apart, one under the other
            QVERIFY2(qAbs(rows[0].second - ((width < 400 ? 18 : width < 600 ? 22 : 28) + 4)) <= 1, qPrintable(QString::number(rows[0].second)));
            QVERIFY2(qAbs(rows[1].second - ((width < 400 ? 12 : width < 600 ? 14 : 16) + 2)) <= 1, qPrintable(QString::number(rows[1].second)));
            QVERIFY2(qAbs(across(rows[0]) - 0.6 * width) <= 3, qPrintable(QString::number(across(rows[0]))));
            QVERIFY2(qAbs(across(rows[1]) - 0.4 * width) <= 3, qPrintable(QString::number(across(rows[1]))));
            QCOMPARE(runsDown(left + int(0.5 * width)).size(), 1); // the title's only
            // The back button a white one holding a grey arrow and a 60 x 12 grey bar.
            const QRect back(header->backButton()->mapTo(header, QPoint()), header->backButton()->size());
            int white = 0, grey = 0, arrow = 0;
            for (int y = back.top(); y <= back.bottom(); ++y)
                for (int x = back.left(); x < back.left() + 130; ++x) {
                    const QColor c = shot.pixelColor(x, y);
                    white += c == QColor(Qt::white);
                    grey += c == QColor(0xE0, 0xE0, 0xE0);
                    arrow += c.red() == c.green() && c.green() == c.blue() && c.red() < 0xC0;
                }
            QVERIFY2(grey >= 60 * 10, qPrintable(QString::number(grey)));
            QVERIFY(white > grey);
            QVERIFY(arrow > 20);
            // The back button still leads out while it loads.
            QCOMPARE(header->childAt(back.center()), header->backButton());
        }

        QVERIFY(waitUntil([&] { return w.server().release(path); }));
        QVERIFY(waitUntil([&] { return !list->isLoading(); }));
        w.settle();
        QCOMPARE(list->shownIds(), QList<qint64>{5});
        VERIFY_SEEN(list->findChild<QWidget *>("cardPhoto"));
        QVERIFY(!list->findChild<QWidget *>("headerPlaceholders"));
        QVERIFY(!header->titleLabel()->graphicsEffect());
        VERIFY_SEEN(header->titleLabel());
        if (skeleton)
            QVERIFY(!skeleton->isVisibleTo(list));
        else
            QVERIFY(!list->findChild<QWidget *>("loadingRing")->isVisibleTo(list));
    }

    void selfRegisteredFitsNarrow_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("360") << 360;
        QTest::newRow("380") << 380;
    }
    void selfRegisteredFitsNarrow()
    {
        QFETCH(int, width);
        Library lib;
        AppHarness &w = lib.app;
        QVERIFY(lib.standIn.signIn("owner@library.test"));
        lib.records().insert(lib.owner, "library_preregistration",
                             {{"member_name", "Meera Khan"},
                              {"email", "meera.khan.reading.room.member@longlibrarydomain.example.com"},
                              {"emergency_contact", "9876543210"},
                              {"address_line1", "Flat-12/B-Wing,Sunrise-Apartments-Opposite-Central-Park"},
                              {"city", "Thiruvananthapuram"}});
        w.resize(QSize(width, 800));
        auto *list = w.open<SelfRegistrationPage>("LibrarySelfResultScreen", kLibrary);
        QVERIFY(list);
        QVERIFY(waitUntil([&] { return !list->isLoading(); }));
        QCoreApplication::processEvents();
        QVERIFY2(list->minimumSizeHint().width() <= width, qPrintable(QString::number(list->minimumSizeHint().width())));
        QCOMPARE(list->width(), width);
        auto *scroll = list->findChild<QScrollArea *>();
        QVERIFY(scroll);
        QVERIFY(!scroll->horizontalScrollBar()->isVisible());
        QVERIFY(scroll->widget()->width() <= scroll->viewport()->width());
    }

    // The completion form's words: every field marked (only the table
    // number is checked), subscriptions in sentence case, and what a call
    // that never answers says for the list and for a completion.
    void selfRegisteredWords_data()
    {
        QTest::addColumn<bool>("completion");
        QTest::addColumn<int>("status"); // 0: no answer in time
        QTest::addColumn<QString>("said");
        QTest::newRow("list timed out") << false << 0 << "Error loading data: ";
        QTest::newRow("completion timed out") << true << 0 << "Error processing member: ";
        // A 429 is a status like any other here, whatever the answer says.
        QTest::newRow("list 429") << false << 429 << "HTTP Error: 429";
        QTest::newRow("completion 429") << true << 429 << "HTTP Error: 429";
        QTest::newRow("completion 500") << true << 500 << "HTTP Error: 500";
    }
    void selfRegisteredWords()
    {
        QFETCH(bool, completion);
        QFETCH(int, status);
        QFETCH(QString, said);
        AppHarness w;
        w.signIn(kLibrary);
        const QString path = QStringLiteral("/institute/get_preregistered_members1");
        w.server().on("POST", path, [&](const ScriptedServer::Request &r) {
            const bool failing = r.body.contains("pre_member_id") == completion;
            if (failing && status)
                return ScriptedServer::json(status, R"({"success":false,"error":"Slow down","retry_after":30})");
            ScriptedServer::Reply reply = ScriptedServer::json(
                200, QJsonDocument(QJsonObject{{"success", true},
                                               {"members", QJsonArray{QJsonObject{{"id", 5}, {"member_name", "Meera"}}}}})
                         .toJson());
            reply.silent = failing;
            return reply;
        });
        auto *list = w.open<SelfRegistrationPage>("LibrarySelfResultScreen", kLibrary);
        QVERIFY(list);
        QVERIFY(waitUntil([&] { return !list->isLoading(); }));
        if (completion) {
            FormGrid *form = list->formOf(5);
            QVERIFY(form);
            QStringList labels;
            for (FormField *f : form->fields())
                labels.append(f->labelText());
            QCOMPARE(labels, (QStringList{"Table Number *", "Membership Type *", "Joining Date *",
                                          "Membership Fee (₹) *", "Subscription Type *", "Reminder Days *"}));
            QComboBox *plans = qobject_cast<ChoiceField *>(form->field("subscription_type"))->comboBox();
            QStringList shown;
            for (int i = 0; i < plans->count(); ++i)
                shown.append(plans->itemText(i));
            QCOMPARE(shown, (QStringList{"One month", "Two months", "Three months", "Six months", "One year", "Custom"}));
            QComboBox *types = qobject_cast<ChoiceField *>(form->field("membership_type"))->comboBox();
            shown.clear();
            for (int i = 0; i < types->count(); ++i)
                shown.append(types->itemText(i));
            QCOMPARE(shown, (QStringList{"Student", "Regular", "Premium", "Family", "Senior"}));
            // The joining date's calendar: today, within 1 January 2000 and 1 January 2100.
            auto *joined = qobject_cast<PickerField *>(form->field("joining_date"));
            QVERIFY(joined);
            QCOMPARE(joined->value(), Clock::now().date().toString(Qt::ISODate));
            joined->openPicker();
            auto *calendar = joined->findChild<QCalendarWidget *>("pickerCalendar");
            QVERIFY(calendar);
            QCOMPARE(calendar->minimumDate(), QDate(2000, 1, 1));
            QCOMPARE(calendar->maximumDate(), QDate(2100, 1, 1));
            QCOMPARE(calendar->selectedDate(), Clock::now().date());
            calendar->parentWidget()->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();
            form->field("table_number")->setValue("4");
            await(list->submitMember(5));
            QCOMPARE(list->shownIds(), QList<qint64>{5}); // the card stays
        }
        QVERIFY(waitUntil([&] { return !w.snack().isEmpty(); }));
        const QString shown = w.snack();
        QVERIFY2(status ? shown == said : shown.startsWith(said), qPrintable(shown));
        VERIFY_SNACK_SEEN(w, shown);
    }

    // "Reminder Days *" follows the subscription: a plan's days in a
    // read-only box ("Auto-calculated", "180 days"), sent as they show;
    // "custom" opens the field, and coming back to it brings the days typed
    // last, not the plan's.
    void selfRegisteredReminderDays()
    {
        AppHarness w;
        w.signIn(kLibrary);
        const QString path = QStringLiteral("/institute/get_preregistered_members1");
        w.server().on("POST", path, [](const ScriptedServer::Request &r) {
            // Completions are refused, so the card stays for the next try.
            return ScriptedServer::json(
                200, r.body.contains("pre_member_id")
                         ? QByteArray(R"({"success":false,"error":"Try again"})")
                         : QJsonDocument(QJsonObject{{"success", true},
                                                     {"members", QJsonArray{QJsonObject{{"id", 5}, {"member_name", "Meera"}}}}})
                               .toJson());
        });
        auto *list = w.open<SelfRegistrationPage>("LibrarySelfResultScreen", kLibrary);
        QVERIFY(list);
        QVERIFY(waitUntil([&] { return !list->isLoading(); }));
        FormGrid *form = list->formOf(5);
        QVERIFY(form);
        form->field("table_number")->setValue("4");
        auto *days = qobject_cast<TextField *>(form->field("reminder_days"));
        QVERIFY(days && days->lockedBox());
        auto *plans = qobject_cast<ChoiceField *>(form->field("subscription_type"));
        const auto choose = [&](const QString &code) {
            for (int i = 0; i < plans->entries().size(); ++i)
                if (plans->entries()[i].value == code)
                    plans->choose(i);
        };
        const auto sent = [&]() -> QString {
            w.server().clearRequests();
            await(list->submitMember(5));
            // The refusal's bar would lie over the box.
            SnackBar::withdraw(list, QStringLiteral("Failed to add member: Try again"));
            w.settle();
            if (w.server().requestsTo(path).isEmpty())
                return QStringLiteral("<nothing sent>");
            return w.server().requestsTo(path).constLast().form().queryItemValue("reminder_days");
        };
        // What the field shows now: the box's two sides, or the line to type in.
        const auto shown = [&]() -> QString {
            if (days->lockedBox()->isVisibleTo(list) == days->lineEdit()->isVisibleTo(list))
                return QStringLiteral("<box and line both or neither>");
            if (days->lineEdit()->isVisibleTo(list))
                return QStringLiteral("field ") + days->lineEdit()->text() + QStringLiteral(" / ") +
                       days->lineEdit()->placeholderText();
            QLabel *note = days->lockedBox()->findChild<QLabel *>("lockedNote");
            QLabel *value = days->lockedBox()->findChild<QLabel *>("lockedValue");
            if (const QString why = AppHarness::unseen(value); !why.isEmpty())
                return why;
            return note->text() + QStringLiteral(" | ") + value->text() +
                   (value->font().bold() ? QStringLiteral(" bold") : QString());
        };
        QCOMPARE(shown(), QStringLiteral("Auto-calculated | 30 days bold"));
        choose("six months");
        QCOMPARE(shown(), QStringLiteral("Auto-calculated | 180 days bold"));
        QCOMPARE(sent(), QStringLiteral("180"));
        choose("custom");
        QCOMPARE(shown(), QStringLiteral("field 30 / Enter custom days"));
        days->lineEdit()->selectAll();
        QTest::keyClicks(days->lineEdit(), "4x5");
        QCOMPARE(shown(), QStringLiteral("field 45 / Enter custom days")); // digits only
        QCOMPARE(sent(), QStringLiteral("45"));
        choose("one year");
        QCOMPARE(shown(), QStringLiteral("Auto-calculated | 365 days bold"));
        QCOMPARE(sent(), QStringLiteral("365"));
        choose("custom");
        QCOMPARE(shown(), QStringLiteral("field 45 / Enter custom days"));
        QCOMPARE(sent(), QStringLiteral("45"));
        // Days cleared: sent empty, as the field shows them, never a default.
        days->lineEdit()->selectAll();
        QTest::keyClick(days->lineEdit(), Qt::Key_Backspace);
        QCOMPARE(shown(), QStringLiteral("field  / Enter custom days"));
        QCOMPARE(sent(), QString());
        // The box takes the field's place at the field's height.
        choose("two months");
        w.settle();
        QCOMPARE(days->lockedBox()->height(), days->lineEdit()->sizeHint().height());
    }

    // The card's label column is 120 wide (100 on a compact card); a label
    // longer than that wraps within it, whole, beside its value.
    void selfRegisteredLabelColumn_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("column");
        QTest::newRow("360") << 360 << 100;
        QTest::newRow("380") << 380 << 100;
        QTest::newRow("1366") << 1366 << 120;
    }
    void selfRegisteredLabelColumn()
    {
        QFETCH(int, width);
        QFETCH(int, column);
        Library lib;
        AppHarness &w = lib.app;
        QVERIFY(lib.standIn.signIn("owner@library.test"));
        lib.records().insert(lib.owner, "library_preregistration",
                             {{"member_name", "Meera Khan"}, {"emergency_contact", "9876543210"}, {"city", "Kochi"}});
        w.resize(QSize(width, 800));
        auto *list = w.open<SelfRegistrationPage>("LibrarySelfResultScreen", kLibrary);
        QVERIFY(list);
        QVERIFY(waitUntil([&] { return !list->isLoading(); }));
        w.settle();
        QStringList labels;
        for (QLabel *l : list->findChildren<QLabel *>()) {
            if (!l->isVisibleTo(list) || !l->text().endsWith(':') || l->text().startsWith("Pre-registered"))
                continue;
            labels.append(l->text());
            QCOMPARE(l->width(), column);
            // Every word on the label's lines, none cut at its side or bottom.
            const QRect needs = l->fontMetrics().boundingRect(QRect(0, 0, column, 10000), Qt::TextWordWrap, l->text());
            QVERIFY2(needs.width() <= l->contentsRect().width() && needs.height() <= l->contentsRect().height(),
                     qPrintable(l->text()));
        }
        QVERIFY(labels.contains("Emergency Contact:"));
        QVERIFY(labels.contains("Father's Name:"));
        VERIFY_TEXTS_WHOLE(w);
        VERIFY_WIDTH_KEPT(w);
    }

    // A card line: "N/A" for a key the record lacks, left out for an empty
    // value, the joining date as day/month/year without leading zeros when
    // it reads as an ISO date, anything else unchanged.
    void cardLines_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("missing") << "father_name" << QJsonValue(QJsonValue::Undefined) << "N/A";
        QTest::newRow("null") << "table_number" << QJsonValue() << "N/A";
        QTest::newRow("empty") << "table_number" << QJsonValue("") << "";
        QTest::newRow("plain") << "table_number" << QJsonValue("T-4") << "T-4";
        QTest::newRow("number") << "table_number" << QJsonValue(12) << "12";
        QTest::newRow("iso day") << "joining_date" << QJsonValue("2024-12-01") << "1/12/2024";
        QTest::newRow("iso moment") << "joining_date" << QJsonValue("2024-03-05T10:30:00") << "5/3/2024";
        QTest::newRow("not iso") << "joining_date" << QJsonValue("01-12-2024") << "01-12-2024";
        QTest::newRow("n/a text") << "joining_date" << QJsonValue("N/A") << "N/A";
        QTest::newRow("no such day") << "joining_date" << QJsonValue("2024-02-30") << "2024-02-30";
    }

    void cardLines()
    {
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QFETCH(QString, shown);
        QJsonObject record{{"member_name", "Aditi"}};
        if (!value.isUndefined())
            record.insert(key, value);
        QCOMPARE(LibraryMembers::cardLine(key, record), shown);
    }

    // The directory's cards and the details page as a member sees them when
    // some values are missing or empty.
    void missingValuesShown()
    {
        Library lib;
        AppHarness &w = lib.app;
        QVERIFY(lib.standIn.signIn("owner@library.test"));
        lib.add({{"member_name", "Meera Das"}, {"city", "Kochi"}, {"phone", "9895012345"}, {"table_number", ""},
                 {"joining_date", "2025-07-04"}, {"email", ""}});
        auto *dir = w.resetTo<RecordDirectoryPage>("ShowLibraryMembersScreen", kLibrary);
        QVERIFY(dir);
        QVERIFY(waitUntil([&] { return !dir->isLoading(); }));
        QCOMPARE(dir->model()->rowCount(), 1);
        QCOMPARE(dir->model()->index(0).data(RecordListModel::LinesRole).toStringList(),
                 QStringList{"Joined: 4/7/2025"}); // the directory sends empty texts, not missing keys

        dir->openRecord(dir->model()->records().first());
        auto *details = w.top<RecordDetailsPage>("SeeLibraryMemberScreen");
        QVERIFY(details);
        QVERIFY(waitUntil([&] { return details->record().has_value(); }));
        QStringList shown;
        for (QWidget *fields : details->findChildren<QWidget *>("detailFields"))
            for (QLabel *l : fields->findChildren<QLabel *>())
                shown.append(l->text());
        for (const QString &label : QStringList{"Father's Name", "Email", "Table Number", "Landmark"}) {
            const qsizetype at = shown.indexOf(label);
            QVERIFY2(at >= 0, qPrintable(label));
            QCOMPARE(shown.value(at + 1), QStringLiteral("N/A"));
        }
        QCOMPARE(shown.value(shown.indexOf("City") + 1), QStringLiteral("Kochi"));
    }

    // The directory's cards carry the membership as a tinted badge in
    // capitals; a search puts "Results for" and the count over the cards,
    // also when nothing matched, and clearing it takes the bar away.
    void directoryBadgesAndResults()
    {
        Library lib;
        AppHarness &w = lib.app;
        QVERIFY(lib.standIn.signIn("owner@library.test"));
        lib.add({{"member_name", "Aditi Iyer"}, {"city", "Kochi"}, {"membership_type", "Student"}});
        lib.add({{"member_name", "Aditya Rao"}, {"city", "Kochi"}, {"membership_type", "premium"}});
        lib.add({{"member_name", "Meera Das"}, {"city", "Kochi"}});
        auto *dir = w.resetTo<RecordDirectoryPage>("ShowLibraryMembersScreen", kLibrary);
        QVERIFY(dir);
        QVERIFY(waitUntil([&] { return !dir->isLoading() && dir->model()->rowCount() == 3; }));
        QHash<QString, QPair<QString, QVariantList>> badges;
        for (int i = 0; i < 3; ++i) {
            const QModelIndex at = dir->model()->index(i);
            badges.insert(at.data(RecordListModel::TitleRole).toString(),
                          {at.data(RecordListModel::BadgeRole).toString(),
                           at.data(RecordListModel::BadgeColorsRole).toList()});
        }
        QCOMPARE(badges.value("Aditi Iyer").first, QStringLiteral("STUDENT"));
        QCOMPARE(badges.value("Aditi Iyer").second.value(0).value<QColor>(), QColor(0xD4EDDA));
        QCOMPARE(badges.value("Aditya Rao").first, QStringLiteral("PREMIUM"));
        QCOMPARE(badges.value("Aditya Rao").second.value(0).value<QColor>(), QColor(0xEEEEEE));
        // Stored without a type, the member comes with an empty one: no badge at all.
        QCOMPARE(badges.value("Meera Das").first, QString());
        // The student's green is painted on the cards.
        const QImage shot = dir->grid()->viewport()->grab().toImage();
        bool green = false;
        for (int y = 0; y < shot.height() && !green; y += 2)
            for (int x = 0; x < shot.width() && !green; x += 2)
                green = shot.pixelColor(x, y) == QColor(0xD4EDDA);
        QVERIFY(green);
        // In a single narrow column the badge still has its room.
        w.resize(QSize(420, 800));
        w.settle();
        const QImage narrow = dir->grid()->viewport()->grab().toImage();
        green = false;
        for (int y = 0; y < narrow.height() && !green; y += 2)
            for (int x = 0; x < narrow.width() && !green; x += 2)
                green = narrow.pixelColor(x, y) == QColor(0xD4EDDA);
        QVERIFY(green);
        w.resize(QSize(1280, 800));
        w.settle();
        QVERIFY(!dir->resultsBar()->isVisible());

        const auto searchFor = [&](const QString &text) {
            dir->searchField()->setText(text);
            dir->handleSearch();
            QVERIFY(waitUntil([&] { return !dir->isLoading() && dir->appliedSearch() == text; }));
        };
        const auto barTexts = [&] {
            return QStringList{dir->resultsBar()->findChild<QLabel *>("resultsFor")->text(),
                               dir->resultsBar()->findChild<QLabel *>("resultsFound")->text()};
        };
        searchFor("Adit");
        QCOMPARE(dir->model()->rowCount(), 2);
        QVERIFY(dir->resultsBar()->isVisible());
        QCOMPARE(barTexts(), (QStringList{"Results for \"Adit\"", "2 found"}));
        searchFor("Zubin");
        QVERIFY(dir->resultsBar()->isVisible());
        QCOMPARE(barTexts(), (QStringList{"Results for \"Zubin\"", "0 found"}));
        QCOMPARE(dir->emptyText(), QStringLiteral("No members found for \"Zubin\""));
        VERIFY_TEXT_SEEN(dir, dir->emptyText());
        // "Clear Search" with its clear mark, in the page's green.
        auto *clear = dir->findChild<QPushButton *>("clearSearch");
        QVERIFY(clear && clear->isVisible() && !clear->icon().isNull());
        QCOMPARE(clear->palette().color(QPalette::Button), dir->setup().accent.strong);
        dir->clearSearch();
        QVERIFY(waitUntil([&] { return !dir->isLoading() && dir->model()->rowCount() == 3; }));
        QVERIFY(!dir->resultsBar()->isVisible());
    }

    // The new-member form picks photos up to 1024 px, the edit form up to
    // 800 px; the user's own file is left as it is.
    void photoPickLimits_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<int>("largestSide");
        QTest::newRow("new member") << false << 1024;
        QTest::newRow("edit") << true << 800;
    }

    void photoPickLimits()
    {
        QFETCH(bool, editing);
        QFETCH(int, largestSide);
        Library lib;
        AppHarness &w = lib.app;
        QVERIFY(lib.standIn.signIn("owner@library.test"));
        const qint64 id = lib.add({{"member_name", "Rahul Menon"}, {"city", "Kochi"}, {"phone", "9895012345"},
                                   {"joining_date", "2025-01-10"}, {"membership_fee", "1200"}, {"reminder_days", "30"}});
        QImage big(1600, 1200, QImage::Format_RGB32);
        big.fill(Qt::darkCyan);
        const QString original = lib.env.dir.filePath("big.jpg");
        QVERIFY(big.save(original, "JPG", 95));
        const QByteArray before = readFile(original);

        w.push(new QWidget);
        RecordFormPage *page = editing ? w.open<RecordFormPage>("EditLibraryMemberForm", kLibrary, {{"id", id}})
                                       : w.open<RecordFormPage>("LibraryNewMemberScreen", kLibrary);
        QVERIFY(page);
        if (editing)
            QVERIFY(waitUntil([&] { return page->isLoaded(); }));
        ScriptedFileSelector files;
        files.answers = {original};
        await(page->pickPhoto());
        const QString picked = page->photoBox()->picked();
        QVERIFY(!picked.isEmpty());
        QCOMPARE(QImageReader(picked).size(), QSize(largestSide, largestSide * 3 / 4));
        QCOMPARE(readFile(original), before);
    }

    // Stored values the edit form's lists do not hold, or hold in another
    // case, go back exactly as they were.
    void editKeepsStoredValues()
    {
        Library lib;
        AppHarness &w = lib.app;
        QVERIFY(lib.standIn.signIn("owner@library.test"));
        const qint64 id = lib.add({{"member_name", "Rahul Menon"}, {"city", "Kochi"}, {"phone", "98950"},
                                   {"gender", "Female"}, {"membership_type", "Senior Citizen"},
                                   {"subscription_type", "monthly"}, {"reminder_days", "45"},
                                   {"joining_date", "2025-01-10"}, {"membership_fee", "1200"}, {"pincode", "682011"}});
        w.push(new QWidget);
        auto *edit = w.open<RecordFormPage>("EditLibraryMemberForm", kLibrary, {{"id", id}});
        QVERIFY(edit);
        QVERIFY(waitUntil([&] { return edit->isLoaded(); }));
        auto *gender = qobject_cast<ChoiceField *>(edit->form()->field("gender"));
        QVERIFY(gender);
        QCOMPARE(gender->shownText(), QStringLiteral("Female"));
        auto *type = qobject_cast<ChoiceField *>(edit->form()->field("membership_type"));
        QCOMPARE(type->value(), QStringLiteral("Senior Citizen"));
        QCOMPARE(edit->value("reminder_days"), QStringLiteral("45"));
        // The joining date's picker reaches the stored past day and opens
        // on it; OK without a pick leaves it.
        auto *joined = qobject_cast<PickerField *>(edit->form()->field("joining_date"));
        QVERIFY(joined);
        joined->openPicker();
        auto *calendar = joined->findChild<QCalendarWidget *>("pickerCalendar");
        QVERIFY(calendar);
        QCOMPARE(calendar->selectedDate(), QDate(2025, 1, 10));
        calendar->parentWidget()->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(edit->value("joining_date"), QStringLiteral("2025-01-10"));
        QVERIFY(joined->pickDate(QDate(2024, 6, 1)));
        edit->setValue("phone", "9999900000");
        await(edit->submit());
        const auto after = lib.records().get(lib.owner, id);
        QCOMPARE(after->data.value("phone").toString(), QStringLiteral("9999900000"));
        for (const auto &[key, value] : QList<QPair<QString, QString>>{{"gender", "Female"},
                                                                       {"membership_type", "Senior Citizen"},
                                                                       {"subscription_type", "monthly"},
                                                                       {"reminder_days", "45"},
                                                                       {"joining_date", "2024-06-01"},
                                                                       {"pincode", "682011"}})
            QCOMPARE(after->data.value(key).toString(), value);
    }

    // Required fields count without their blanks; reminder days are a whole
    // number of at least 1; nothing goes out until both hold.
    void formChecksBeforeSending_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("days");
        QTest::addColumn<QString>("said");
        const QString required = "Member Name and City are required fields.";
        const QString whole = "Reminder days must be a whole number of at least 1";
        QTest::newRow("blank name") << "   " << "30" << required;
        QTest::newRow("letters") << "Aditi" << "abc" << whole;
        QTest::newRow("zero") << "Aditi" << "0" << whole;
        QTest::newRow("fraction") << "Aditi" << "1.5" << whole;
        QTest::newRow("negative") << "Aditi" << "-3" << whole;
        QTest::newRow("accepted") << "Aditi" << "45" << "Library member added successfully!";
    }

    void formChecksBeforeSending()
    {
        QFETCH(QString, name);
        QFETCH(QString, days);
        QFETCH(QString, said);
        Library lib;
        AppHarness &w = lib.app;
        QVERIFY(lib.standIn.signIn("owner@library.test"));
        w.push(new QWidget);
        auto *form = w.open<RecordEntryPage>("LibraryNewMemberScreen", kLibrary);
        QVERIFY(form);
        form->setValue("member_name", name);
        form->setValue("city", "Kochi");
        form->setValue("subscription_type", "custom");
        form->setValue("reminder_days", days);
        await(form->submit());
        VERIFY_SNACK_SEEN(w, said);
        const auto stored = lib.records().list(lib.owner, "library_member");
        QCOMPARE(stored.size(), said.startsWith("Library") ? 1 : 0);
        if (!stored.isEmpty()) // the days shown are the days sent
            QCOMPARE(stored[0].data.value("reminder_days").toString(), days);
    }

    // Choosing a subscription fills in its days; custom keeps what is typed.
    void subscriptionFillsReminderDays()
    {
        const auto page = built<RecordEntryPage>("LibraryNewMemberScreen");
        QVERIFY(page);
        RecordEntryPage &form = *page;
        auto *choice = qobject_cast<ChoiceField *>(form.form()->field("subscription_type"));
        QVERIFY(choice);
        const QStringList codes{"one month", "two months", "three months", "six months", "one year"};
        const QStringList days{"30", "60", "90", "180", "365"};
        for (int i = 0; i < codes.size(); ++i) {
            choice->choose(i);
            QCOMPARE(form.value("subscription_type"), codes[i]);
            QCOMPARE(form.value("reminder_days"), days[i]);
            QCOMPARE(LibraryMembers::reminderDaysFor(codes[i].toUpper()), std::optional<QString>(days[i]));
        }
        form.setValue("reminder_days", "21");
        choice->choose(codes.size()); // custom
        QCOMPARE(form.value("subscription_type"), QStringLiteral("custom"));
        QCOMPARE(form.value("reminder_days"), QStringLiteral("21"));
        QCOMPARE(LibraryMembers::subscriptionDisplay("one_year"), QStringLiteral("One Year"));
    }

    // The days are the plan's: read-only on the new-member form and on a
    // self-registration's card unless "custom" is chosen, and a plan's own
    // days go out whatever the field held.
    void plansSendTheirOwnDays()
    {
        Library lib;
        AppHarness &w = lib.app;
        QVERIFY(lib.standIn.signIn("owner@library.test"));
        const auto daysLine = [](FormField *field) {
            auto *text = qobject_cast<TextField *>(field);
            return text ? text->lineEdit() : nullptr;
        };
        w.push(new QWidget);
        auto *form = w.open<RecordEntryPage>("LibraryNewMemberScreen", kLibrary);
        QVERIFY(form);
        QLineEdit *days = daysLine(form->form()->field("reminder_days"));
        QVERIFY(days);
        QVERIFY(days->isReadOnly());
        auto *plan = qobject_cast<ChoiceField *>(form->form()->field("subscription_type"));
        plan->choose(5); // custom
        QVERIFY(!days->isReadOnly());
        plan->choose(4); // one year
        QVERIFY(days->isReadOnly());
        form->setValue("reminder_days", "10"); // a value the plan overrules
        form->setValue("member_name", "Aditi Iyer");
        form->setValue("city", "Kochi");
        await(form->submit());
        const auto stored = lib.records().list(lib.owner, "library_member");
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored[0].data.value("reminder_days").toString(), QStringLiteral("365"));

        const qint64 preId = *lib.records().insert(lib.owner, "library_preregistration",
                                                   {{"member_name", "Joseph Mathew"}, {"city", "Kochi"}});
        auto *list = w.resetTo<SelfRegistrationPage>("LibrarySelfResultScreen", kLibrary);
        QVERIFY(list);
        QVERIFY(waitUntil([&] { return !list->isLoading(); }));
        FormGrid *card = list->formOf(preId);
        QLineEdit *cardDays = daysLine(card->field("reminder_days"));
        QVERIFY(cardDays->isReadOnly());
        auto *cardPlan = qobject_cast<ChoiceField *>(card->field("subscription_type"));
        cardPlan->choose(5); // custom
        QVERIFY(!cardDays->isReadOnly());
        cardDays->selectAll();
        QTest::keyClicks(cardDays, "14");
        card->field("table_number")->setValue("7");
        await(list->submitMember(preId));
        const auto members = lib.records().list(lib.owner, "library_member");
        QHash<QString, QString> daysOf;
        for (const auto &m : members)
            daysOf.insert(m.data.value("member_name").toString(), m.data.value("reminder_days").toString());
        QCOMPARE(daysOf, (QHash<QString, QString>{{"Aditi Iyer", "365"}, {"Joseph Mathew", "14"}}));
        QCOMPARE(LibraryMembers::subscriptionDisplay("half_yearly"), QStringLiteral("HALF YEARLY"));
    }

    // The new-member form's hints, and a 403 told in its own words with the
    // entries kept.
    void newMemberFormWords()
    {
        AppHarness w({1280, 800});
        ScriptedServer &server = w.server();
        w.signIn(kLibrary, 42);
        server.on("POST", "/institute/submit_library_member_api1", ScriptedServer::json(403, R"({"success":false})"));
        w.push(new QWidget);
        auto *form = w.open<RecordEntryPage>("LibraryNewMemberScreen", kLibrary);
        QVERIFY(form);
        const auto hintOf = [&](const char *key) {
            FormField *field = form->form()->field(QString::fromLatin1(key));
            if (auto *choice = qobject_cast<ChoiceField *>(field))
                return choice->comboBox()->placeholderText();
            auto *line = field ? field->findChild<QLineEdit *>() : nullptr;
            return line ? line->placeholderText() : QString();
        };
        const QList<QPair<const char *, const char *>> hints{
            {"date_of_birth", "Select date of birth"}, {"gender", "Select Gender"},
            {"address_line1", "Enter house number or name"}, {"address_line2", "Enter area or street name"},
            {"landmark", "Enter nearby landmark"}, {"pincode", "Enter pincode"}, {"email", "Enter email address"},
            {"phone", "Enter phone number"}, {"emergency_contact", "Enter emergency contact number"},
            {"membership_type", "Select Membership Type"}, {"table_number", "Enter table number"},
            {"subscription_type", "Select Subscription Type"}, {"membership_fee", "Enter membership fee amount"}};
        for (const auto &[key, hint] : hints)
            QCOMPARE(hintOf(key), QString::fromUtf8(hint));
        // "Add Photo" is said once, by the photo box itself.
        QCOMPARE(form->form()->photoBox()->toolTip(), QStringLiteral("Add Photo"));
        for (QPushButton *b : form->findChildren<QPushButton *>())
            QVERIFY(b->text() != QLatin1String("Add Photo"));
        form->setValue("member_name", "Aditi Iyer");
        form->setValue("city", "Kochi");
        await(form->submit());
        QCOMPARE(server.requestsTo("/institute/submit_library_member_api1").size(), 1);
        VERIFY_SNACK_SEEN(w, "Access denied (403). Please check your permissions or try again later.");
        QCOMPARE(w.top(), form);
        QCOMPARE(form->value("member_name"), QStringLiteral("Aditi Iyer"));
        QVERIFY(AuthService::getCurrentUser().has_value());
    }

    // At 420 px the new-member form is no wider than the window: its
    // fields stack and the photo's words wrap.
    void newMemberFormFitsANarrowWindow()
    {
        Library lib;
        AppHarness &w = lib.app;
        QVERIFY(lib.standIn.signIn("owner@library.test"));
        w.resize(QSize(420, 800));
        w.push(new QWidget);
        auto *form = w.open<RecordEntryPage>("LibraryNewMemberScreen", kLibrary);
        QVERIFY(form);
        w.settle();
        int areas = 0;
        for (QScrollArea *area : form->findChildren<QScrollArea *>()) {
            if (!area->isVisible() || !area->widget())
                continue;
            ++areas;
            QVERIFY2(area->widget()->width() <= area->viewport()->width(),
                     qPrintable(QStringLiteral("%1 > %2").arg(area->widget()->width()).arg(area->viewport()->width())));
        }
        QVERIFY(areas > 0);
        QVERIFY(form->width() <= 420);
    }

    // The members hub stands for "Member Details" in its drawer: the entry
    // is shown selected, and tapping it only closes the drawer.
    void hubIsItsOwnMenuEntry()
    {
        Library lib;
        AppHarness &w = lib.app;
        QVERIFY(lib.standIn.signIn("owner@library.test"));
        auto *hub = w.open<RecordHubScreen>("MemberInfoScreen", kLibrary);
        QVERIFY(hub);
        QStringList selected;
        for (const MenuEntry &e : hub->profile().menu)
            if (e.selected)
                selected.append(e.title);
        QCOMPARE(selected, QStringList{"Member Details"});
        const int depth = w.depth();
        hub->openDrawer();
        QAbstractButton *own = nullptr;
        for (auto *b : hub->findChildren<QAbstractButton *>(QStringLiteral("navItem")))
            if (b->property("title").toString() == QLatin1String("Member Details"))
                own = b;
        QVERIFY(own);
        QVERIFY(w.click(own));
        w.settle();
        QCOMPARE(w.depth(), depth);
        QCOMPARE(w.top(), hub);
        QVERIFY(!hub->isDrawerOpen());
    }

    // The delete's answer may be the plain text "success"; any other text,
    // or that text with a failing status, is no success.
    // The details as the member is stored: a gender in any case in sentence
    // case, the subscription by its label ("custom" too), a member without
    // one on the first plan, and an empty value as N/A.
    void detailsAsStored_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("stored");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("shown");
        QTest::newRow("FEMALE") << "gender" << QJsonValue("FEMALE") << "Gender" << "Female";
        QTest::newRow("male") << "gender" << QJsonValue("male") << "Gender" << "Male";
        QTest::newRow("no gender") << "gender" << QJsonValue("") << "Gender" << "N/A";
        QTest::newRow("custom") << "subscription_type" << QJsonValue("custom") << "Subscription Type" << "Custom";
        QTest::newRow("CUSTOM") << "subscription_type" << QJsonValue("CUSTOM") << "Subscription Type" << "Custom";
        QTest::newRow("Six Months") << "subscription_type" << QJsonValue("Six Months") << "Subscription Type" << "Six Months";
        QTest::newRow("outside the list") << "subscription_type" << QJsonValue("quarterly_plan") << "Subscription Type"
                                          << "QUARTERLY PLAN";
        QTest::newRow("no subscription") << "subscription_type" << QJsonValue(QJsonValue::Undefined) << "Subscription Type"
                                         << "One Month";
        QTest::newRow("days as a number") << "reminder_days" << QJsonValue(90) << "Reminder Days" << "90";
        QTest::newRow("fee as stored") << "membership_fee" << QJsonValue("1500.00") << "Membership Fee" << "1500.00";
    }
    void detailsAsStored()
    {
        QFETCH(QString, key);
        QFETCH(QJsonValue, stored);
        QFETCH(QString, label);
        QFETCH(QString, shown);
        AppHarness w({1280, 800});
        w.signIn(kLibrary, 42);
        QJsonObject member{{"id", 7}, {"member_name", "Aditi Iyer"}};
        if (!stored.isUndefined())
            member.insert(key, stored);
        w.server().on("POST", "/institute/get_member_details_api1",
                      ScriptedServer::json(200, QJsonDocument(QJsonObject{{"success", true}, {"member", member}}).toJson()));
        w.push(new QWidget);
        auto *page = w.open<RecordDetailsPage>("SeeLibraryMemberScreen", kLibrary, {{"id", 7}});
        QVERIFY(waitUntil([&] { return page->record().has_value(); }));
        QStringList texts;
        for (QWidget *fields : page->findChildren<QWidget *>("detailFields"))
            for (QLabel *l : fields->findChildren<QLabel *>())
                texts.append(l->text());
        const qsizetype at = texts.indexOf(label);
        QVERIFY2(at >= 0, qPrintable(label));
        QCOMPARE(texts.value(at + 1), shown);
    }

    // The member under a band ("Back" at its left, the title centred, a red
    // Delete at its right), the name and membership beside the photo from
    // 600 wide and under it narrower, the three sections in one card with
    // their items two abreast where there is room, Edit across the foot;
    // the confirmation's words as they are, naming no one.
    void detailsUnderTheBand_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("beside");
        QTest::addColumn<int>("columns");
        QTest::addColumn<bool>("backWord"); // "Back" beside its arrow
        QTest::newRow("1400") << 1400 << true << 2 << true;
        QTest::newRow("600") << 600 << false << 1 << true;
        QTest::newRow("520") << 520 << false << 1 << true;
        QTest::newRow("480") << 480 << false << 1 << false;
        // The title wraps beside the arrow alone too: the word stays, the title's words whole.
        QTest::newRow("400") << 400 << false << 1 << true;
        QTest::newRow("399") << 399 << false << 1 << true;
        QTest::newRow("360") << 360 << false << 1 << true;
        // A word of the title would not have the line's room beside it.
        QTest::newRow("320") << 320 << false << 1 << false;
    }
    void detailsUnderTheBand()
    {
        QFETCH(int, width);
        QFETCH(bool, beside);
        QFETCH(int, columns);
        QFETCH(bool, backWord);
        AppHarness w({width, 900});
        auto *page = openMember(w, {{"id", 7}, {"member_name", "Aditi Iyer"}, {"membership_type", "student"}, {"city", "Kochi"}});
        QVERIFY(waitUntil([&] { return page->record().has_value() && !page->isLoading(); }));
        QCoreApplication::processEvents();
        PageHeader *header = page->frame()->header();
        QVERIFY(header->backButton()->text().contains("Back"));
        auto *remove = page->findChild<QPushButton *>("deleteRecord");
        QVERIFY(remove);
        VERIFY_SEEN(remove);
        QVERIFY(header->isAncestorOf(remove));
        QVERIFY(remove->mapTo(header, QPoint()).x() > header->width() / 2);
        // Its word beside its mark at every width, the page never wider
        // than the window nor scrolling sideways.
        QCOMPARE(remove->text(), QString("Delete"));
        QVERIFY(!remove->icon().isNull());
        VERIFY_WIDTH_KEPT(w);
        VERIFY_TEXTS_WHOLE(w);
        for (QScrollArea *area : page->findChildren<QScrollArea *>())
            if (area->isVisible())
                QVERIFY2(area->horizontalScrollBar()->maximum() == 0,
                         qPrintable(QStringLiteral("%1 scrolls %2 px sideways").arg(area->objectName()).arg(area->horizontalScrollBar()->maximum())));
        const QRect title(header->titleLabel()->mapTo(header, QPoint()), header->titleLabel()->size());
        QVERIFY2(qAbs(title.center().x() - header->width() / 2) < 40, qPrintable(QString::number(title.center().x())));
        // "Back" keeps its word wherever it and the title on one line fit between the band's ends (from about
        // 510 px), the title then standing a little off the middle rather than the word going; and where the
        // title wraps beside the arrow alone as well.
        QToolButton *back = header->backButton();
        QCOMPARE(back->toolButtonStyle(), backWord ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
        const QRect backAt(back->mapTo(header, QPoint()), back->size());
        const QRect removeAt(remove->mapTo(header, QPoint()), remove->size());
        QVERIFY2(backAt.right() < title.left() && title.right() < removeAt.left(),
                 qPrintable(QStringLiteral("back %1-%2, title %3-%4, delete from %5")
                                .arg(backAt.left()).arg(backAt.right()).arg(title.left()).arg(title.right()).arg(removeAt.left())));
        QLabel *titleLabel = header->titleLabel();
        const bool oneLine = titleLabel->heightForWidth(titleLabel->width()) <= titleLabel->fontMetrics().lineSpacing() + 4;
        if (backWord && width > 500)
            QVERIFY2(oneLine, qPrintable(QStringLiteral("the title wraps in %1 px").arg(titleLabel->width())));
        // Wrapped beside the word, it would wrap beside the arrow alone too.
        if (backWord && !oneLine) {
            const int arrowOnly = titleLabel->width() + back->width() - back->iconSize().width() - 12;
            QVERIFY2(titleLabel->fontMetrics().horizontalAdvance(titleLabel->text()) > arrowOnly,
                     qPrintable(QStringLiteral("the title would keep one line in %1 px without the word").arg(arrowOnly)));
        }
        QVERIFY(backAt.width() >= back->sizeHint().width());
        // The membership on its tint.
        auto *label = page->findChild<QLabel *>("profilePill");
        QVERIFY(label);
        QCOMPARE(label->text(), QString("STUDENT"));
        // Name beside the photo, or under it; no photo stored: the grey disc.
        auto *name = page->findChild<QLabel *>("recordTitle");
        auto *photo = page->findChild<RecordPhoto *>("recordPhoto");
        QVERIFY(name && photo);
        QVERIFY(photo->showsGreyFallback());
        const QPoint nameAt = name->mapTo(page, QPoint());
        const QPoint photoAt = photo->mapTo(page, QPoint());
        if (beside)
            QVERIFY(nameAt.x() >= photoAt.x() + photo->width());
        else
            QVERIFY(nameAt.y() >= photoAt.y() + photo->height());
        // One card of three sections, items paired where there is room.
        QCOMPARE(page->findChildren<QWidget *>("informationCard").size(), 1);
        QCOMPARE(page->findChildren<QWidget *>("sectionHeading").size(), 3);
        const QList<QWidget *> grids = page->findChildren<QWidget *>("detailFields");
        QCOMPARE(grids.size(), 3);
        const QList<QLabel *> values = grids.first()->findChildren<QLabel *>("detailValue");
        QVERIFY(values.size() >= 2);
        const bool abreast = values[0]->mapTo(page, QPoint()).y() == values[1]->mapTo(page, QPoint()).y();
        QCOMPARE(abreast, columns == 2);
        // Edit across the foot, under the card.
        auto *edit = page->findChild<QPushButton *>("editRecord");
        QVERIFY(edit);
        QWidget *info = page->findChildren<QWidget *>("informationCard").first();
        QVERIFY(edit->mapTo(page, QPoint()).y() > info->mapTo(page, QPoint()).y() + info->height() - 1);
        QVERIFY(edit->width() >= info->width() - 2);
        // The question without the member's name.
        QTest::mouseClick(remove, Qt::LeftButton);
        QVERIFY(waitUntil([&] { return !GlassDialog::openOn(page->window()).isEmpty() || !Popup::openOn(page->window()).isEmpty(); }));
        QStringList said;
        QList<QWidget *> asked;
        for (GlassDialog *d : GlassDialog::openOn(page->window()))
            asked << d;
        for (Popup *d : Popup::openOn(page->window()))
            asked << d;
        for (QWidget *o : asked)
            for (QLabel *l : o->findChildren<QLabel *>())
                said << l->text();
        QVERIFY(said.join('\n').contains("Are you sure you want to delete this member's record?"));
        QVERIFY2(!said.join('\n').contains("Aditi Iyer"), qPrintable(said.join(" | ")));
    }

    // The photo's side follows the window as it is resized, both ways: a
    // page opened wide and narrowed shows what a page opened narrow shows.
    void photoFollowsTheWindow_data()
    {
        QTest::addColumn<int>("openedAt");
        QTest::addColumn<int>("openedSide");
        QTest::addColumn<int>("resizedTo");
        QTest::addColumn<int>("side");
        QTest::newRow("1400 to 490") << 1400 << 150 << 490 << 140;
        QTest::newRow("490 to 1400") << 490 << 140 << 1400 << 150;
        QTest::newRow("499 to 500") << 499 << 140 << 500 << 150;
        QTest::newRow("500 to 499") << 500 << 150 << 499 << 140;
        QTest::newRow("1400 to 399") << 1400 << 150 << 399 << 120;
        QTest::newRow("399 to 349") << 399 << 120 << 349 << 100;
        QTest::newRow("320 to 350") << 320 << 100 << 350 << 120;
    }
    void photoFollowsTheWindow()
    {
        QFETCH(int, openedAt);
        QFETCH(int, openedSide);
        QFETCH(int, resizedTo);
        QFETCH(int, side);
        AppHarness w({openedAt, 900});
        auto *page = openMember(w, {{"id", 7}, {"member_name", "Aditi Iyer"}, {"membership_type", "student"}});
        QVERIFY(waitUntil([&] { return page->record().has_value() && !page->isLoading(); }));
        QCoreApplication::processEvents();
        auto *photo = page->findChild<RecordPhoto *>("recordPhoto");
        QVERIFY(photo);
        QCOMPARE(photo->size(), QSize(openedSide, openedSide));
        w.resize({resizedTo, 900});
        QVERIFY2(w.widerThanAsked().isEmpty(), qPrintable(w.widerThanAsked()));
        QCoreApplication::processEvents();
        QCOMPARE(photo->size(), QSize(side, side));
    }

    // While the delete runs, its button shows a small white ring in place
    // of its words and a second press sends nothing. Deleted: the note with
    // a green check before its title and the info mark in its box, closed
    // only by its OK, and then the page is gone. A click beside the question
    // while its delete runs closes it, and the answer still ends the delete
    // so (it once reached for the question's ring, gone with it, and the
    // program died); its Cancel stays pressable meanwhile and does the same.
    void deletedNoteMarked_data()
    {
        QTest::addColumn<int>("leaving");
        QTest::newRow("question kept") << int(Leaving::Stays);
        QTest::newRow("question closed while it runs") << int(Leaving::ClickBeside);
        QTest::newRow("Cancel while it runs") << int(Leaving::Cancel);
    }
    void deletedNoteMarked()
    {
        QFETCH(int, leaving);
        AppHarness w({1280, 800});
        ScriptedServer &server = w.server();
        w.signIn(kLibrary, 42);
        server.on("POST", "/institute/get_member_details_api1",
                  ScriptedServer::json(200, R"({"success":true,"member":{"id":7,"member_name":"Aditi Iyer"}})"));
        auto held = ScriptedServer::json(200, R"({"success":true})");
        held.held = true;
        server.on("POST", "/library/delete_library_member_mobile1", held);
        QWidget *below = w.push(new QWidget);
        auto *page = w.open<RecordDetailsPage>("SeeLibraryMemberScreen", kLibrary, {{"id", 7}});
        QVERIFY(waitUntil([&] { return page->record().has_value() && !page->isLoading(); }));
        QTest::mouseClick(page->findChild<QPushButton *>("deleteRecord"), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return !GlassDialog::openOn(page->window()).isEmpty(); }));
        GlassDialog *asked = GlassDialog::openOn(page->window()).first();
        QPushButton *confirm = nullptr, *cancel = nullptr;
        for (QPushButton *b : asked->findChildren<QPushButton *>()) {
            if (b->text() == QStringLiteral("Delete"))
                confirm = b;
            if (b->text() == QStringLiteral("Cancel"))
                cancel = b;
        }
        QVERIFY(confirm && cancel);
        QTest::mouseClick(confirm, Qt::LeftButton);
        QVERIFY(waitUntil([&] { return !server.requestsTo("/library/delete_library_member_mobile1").isEmpty(); }));
        auto *ring = asked->findChild<QWidget *>("deletingRing");
        QVERIFY(ring);
        VERIFY_SEEN(ring);
        QVERIFY(confirm->text().isEmpty());
        QTest::mouseClick(confirm, Qt::LeftButton);
        w.advance(500);
        QCOMPARE(server.requestsTo("/library/delete_library_member_mobile1").size(), 1);
        QVERIFY(cancel->isEnabled());
        QPointer<GlassDialog> question(asked);
        if (Leaving(leaving) == Leaving::ClickBeside)
            QTest::mouseClick(asked, Qt::LeftButton, {}, QPoint(4, 4));
        if (Leaving(leaving) == Leaving::Cancel)
            QTest::mouseClick(cancel, Qt::LeftButton);
        if (Leaving(leaving) != Leaving::Stays) {
            w.advance(500);
            QVERIFY(waitUntil([&] { return !question || !question->isVisible(); }));
        }
        QVERIFY(server.release("/library/delete_library_member_mobile1"));
        GlassDialog *note = nullptr;
        QVERIFY(waitUntil([&] {
            for (GlassDialog *d : GlassDialog::openOn(page->window()))
                if (d->title() == QStringLiteral("Member Deleted"))
                    note = d;
            return note != nullptr;
        }));
        QCOMPARE(note->titleIcon().code(), char32_t(0xe86c)); // check circle
        QCOMPARE(note->titleIconColor(), QColor(0x4C, 0xAF, 0x50));
        QVERIFY(!note->isDismissible());
        QLabel *boxed = nullptr;
        for (QLabel *l : note->findChildren<QLabel *>())
            if (l->text().startsWith("You can restore this data within 30 days."))
                boxed = l;
        QVERIFY(boxed);
        QVERIFY(boxed->findChild<QLabel *>("noteMark"));
        for (QPushButton *b : note->findChildren<QPushButton *>())
            if (b->text() == QStringLiteral("OK"))
                QTest::mouseClick(b, Qt::LeftButton);
        QVERIFY(waitUntil([&] { return w.top() == below; }));
    }

    // A member that cannot be loaded (gone to the bin, refused, an answer
    // without the member) leaves the page on "Member not found" under the
    // bar "Member Details", whose back arrow closes it; a failed reload
    // keeps the member shown.
    void memberNotFoundStays_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("said");
        QTest::newRow("deleted") << 404 << QByteArray(R"({"success":false,"error":"Member not found"})")
                                 << "HTTP Error: 404";
        QTest::newRow("refused") << 200 << QByteArray(R"({"success":false,"error":"No such member"})")
                                 << "Failed to load member details: No such member";
        QTest::newRow("no member") << 200 << QByteArray(R"({"success":true})") << "";
    }
    void memberNotFoundStays()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, said);
        AppHarness w({1280, 800});
        w.signIn(kLibrary, 42);
        w.server().on("POST", "/institute/get_member_details_api1", ScriptedServer::json(status, body));
        QWidget *below = w.push(new QWidget);
        auto *page = w.open<RecordDetailsPage>("SeeLibraryMemberScreen", kLibrary, {{"id", 7}});
        QPointer<RecordDetailsPage> alive(page);
        QVERIFY(waitUntil([&] { return !page->isLoading(); }));
        w.advance(2000);
        QVERIFY(alive);
        QCOMPARE(w.top(), page);
        QVERIFY(page->frame()->isShowingNotFound());
        VERIFY_TEXT_SEEN(page, "Member not found");
        QCOMPARE(page->frame()->header()->titleLabel()->text(), QString("Member Details"));
        // The words themselves in the bar's middle, not where the longer title of the details would stand.
        PageHeader *header = page->frame()->header();
        QLabel *title = header->titleLabel();
        const QSize words(title->fontMetrics().horizontalAdvance(title->text()), title->fontMetrics().height());
        const QRect drawn = QStyle::alignedRect(title->layoutDirection(), title->alignment(), words, title->contentsRect())
                                .translated(title->mapTo(header, QPoint()));
        QVERIFY2(qAbs(drawn.center().x() - header->width() / 2) <= 6,
                 qPrintable(QStringLiteral("words at %1-%2 in a bar %3 wide").arg(drawn.left()).arg(drawn.right()).arg(header->width())));
        if (!said.isEmpty())
            VERIFY_SNACK_SEEN(w, said);
        emit page->frame()->backRequested();
        QVERIFY(waitUntil([&] { return w.top() == below; }));
    }

    void failedReloadKeepsTheMember()
    {
        AppHarness w({1280, 800});
        w.signIn(kLibrary, 42);
        int loads = 0;
        w.server().on("POST", "/institute/get_member_details_api1", [&](const ScriptedServer::Request &) {
            return ++loads == 1 ? ScriptedServer::json(200, R"({"success":true,"member":{"id":7,"member_name":"Aditi Iyer"}})")
                                : ScriptedServer::json(500, "{}");
        });
        w.push(new QWidget);
        auto *page = w.open<RecordDetailsPage>("SeeLibraryMemberScreen", kLibrary, {{"id", 7}});
        QVERIFY(waitUntil([&] { return page->record().has_value(); }));
        await(page->loadRecord());
        QCOMPARE(loads, 2);
        QCOMPARE(w.top(), page);
        QVERIFY(!page->frame()->isShowingNotFound());
        VERIFY_TEXT_SEEN(page, "Aditi Iyer");
        VERIFY_SNACK_SEEN(w, "HTTP Error: 500");
    }

    // While the first load runs the page is a tile alone (no bar): a white
    // person on the accent, "Loading Member Details" and a ring; a reload
    // after it keeps the member shown, bar and all, until the answer.
    void loadingViewAloneThenTheMember()
    {
        AppHarness w({1280, 800});
        auto *page = openWhileHeld(w).second;
        QVERIFY(page);
        QVERIFY(page->isLoading());
        QVERIFY(page->frame()->isShowingLoadingTile());
        QVERIFY(!page->frame()->header()->isVisible());
        auto *view = page->findChild<QWidget *>("recordLoadingView");
        QVERIFY(view && view->isVisible());
        auto *words = view->findChild<QLabel *>("recordLoadingText");
        QVERIFY(words && words->isVisible());
        QCOMPARE(words->text(), QString("Loading Member Details"));
        QVERIFY(view->findChild<Spinner *>());
        auto *tile = view->findChild<QLabel *>("recordLoadingTile");
        QVERIFY(tile && tile->isVisible());
        // The mark white on a tile filled in the accent.
        const QImage drawn = tile->grab().toImage();
        QCOMPARE(drawn.pixelColor(drawn.width() / 2, 6), page->frame()->accent().strong);
        QVERIFY(w.server().release("/institute/get_member_details_api1"));
        QVERIFY(waitUntil([&] { return page->record().has_value(); }));
        QVERIFY(!page->frame()->isShowingLoadingTile());
        QVERIFY(page->frame()->header()->isVisible());
        VERIFY_TEXT_SEEN(page, "Aditi Iyer");

        auto reload = page->loadRecord();
        QVERIFY(waitUntil([&] { return w.server().requestsTo("/institute/get_member_details_api1").size() == 2; }));
        QVERIFY(page->isLoading());
        QVERIFY(!page->frame()->isShowingLoadingTile());
        QVERIFY(!page->frame()->isShowingSkeleton());
        QVERIFY(page->frame()->header()->isVisible());
        VERIFY_TEXT_SEEN(page, "Aditi Iyer");
        QVERIFY(w.server().release("/institute/get_member_details_api1"));
        await(std::move(reload));
        QVERIFY(!page->isLoading());
    }

    // The loading view has no bar, but its Back leaves while the answer
    // waits; the answer that comes later changes nothing.
    void loadingViewHasAWayBack()
    {
        AppHarness w({1280, 800});
        const auto [below, page] = openWhileHeld(w);
        QVERIFY(page);
        QPointer<RecordDetailsPage> alive(page);
        QVERIFY(page->frame()->isShowingLoadingTile());
        auto *back = page->findChild<QPushButton *>("loadingBack");
        QVERIFY(back);
        VERIFY_SEEN(back);
        QCOMPARE(back->text(), QString("Back"));
        QTest::mouseClick(back, Qt::LeftButton);
        QVERIFY(waitUntil([&] { return w.top() == below; }));
        QVERIFY(w.server().release("/institute/get_member_details_api1"));
        w.advance(1000);
        QCOMPARE(w.top(), below);
        QVERIFY(waitUntil([&] { return !alive; }));
    }

    void deleteAnsweredInPlainText_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("plain success") << 200 << QByteArray("success\n") << true;
        QTest::newRow("json success") << 200 << QByteArray(R"({"success":true})") << true;
        QTest::newRow("other text") << 200 << QByteArray("successful?") << false;
        QTest::newRow("failing status") << 500 << QByteArray("success") << false;
        QTest::newRow("json refusal") << 200 << QByteArray(R"({"success":false,"error":"Member not found"})") << false;
    }

    void deleteAnsweredInPlainText()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, deleted);
        AppHarness w({1280, 800});
        ScriptedServer &server = w.server();
        w.signIn(kLibrary, 42);
        server.on("POST", "/institute/get_member_details_api1",
                  ScriptedServer::json(200, R"({"success":true,"member":{"id":7,"member_name":"Aditi Iyer"}})"));
        server.on("POST", "/library/delete_library_member_mobile1",
                  ScriptedServer::Reply{status, body, body.startsWith('{') ? "application/json" : "text/plain", {}, false});
        w.push(new QWidget);
        auto *page = w.open<RecordDetailsPage>("SeeLibraryMemberScreen", kLibrary, {{"id", 7}});
        QVERIFY(page);
        QVERIFY(waitUntil([&] { return !server.requestsTo("/institute/get_member_details_api1").isEmpty(); }));
        QVERIFY(waitUntil([&] { return page->record().has_value(); }));
        const bool ok = await(page->deleteRecord());
        QCOMPARE(ok, deleted);
        const auto sent = server.requestsTo("/library/delete_library_member_mobile1");
        QCOMPARE(sent.size(), 1);
        // Only the record and the e-mail go out; the account is the token's.
        const SentForm form = sentForm(sent.first());
        QCOMPARE(form.names(), (QStringList{"id", "user_email"}));
        QCOMPARE(form.value("id"), QStringLiteral("7"));
    }

    // Only an answer that lacks the type (or holds null) reads "unknown";
    // an empty or blank one draws no badge, so no grey chip says UNKNOWN.
    void directoryBadgeForNoType()
    {
        AppHarness w({1280, 800});
        ScriptedServer &server = w.server();
        w.signIn(kLibrary, 42);
        server.on("POST", "/institute/get_library_members_api1", ScriptedServer::json(200, R"({"success":true,"members":[
            {"id":1,"member_name":"Absent"},
            {"id":2,"member_name":"Null","membership_type":null},
            {"id":3,"member_name":"Empty","membership_type":""},
            {"id":4,"member_name":"Blank","membership_type":"  "},
            {"id":5,"member_name":"Staff","membership_type":"staff"}]})"));
        auto *dir = w.resetTo<RecordDirectoryPage>("ShowLibraryMembersScreen", kLibrary);
        QVERIFY(dir);
        QVERIFY(waitUntil([&] { return !dir->isLoading() && dir->model()->rowCount() == 5; }));
        QStringList badges;
        for (int i = 0; i < 5; ++i)
            badges << dir->model()->index(i).data(RecordListModel::BadgeRole).toString();
        QCOMPARE(badges, (QStringList{"UNKNOWN", "UNKNOWN", "", "", "STAFF"}));
    }

    // The directory's own columns by the window's width (not the kit's
    // usual steps), the same for its placeholder grid; a member without a
    // photo shows a grey person on a grey disc, no initials; the band is green.
    void directoryGridAndLook_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::addColumn<double>("ratio"); // card width to height
        QTest::newRow("a phone") << 420 << 1 << 0.75;
        QTest::newRow("narrow") << 520 << 1 << 0.75;
        QTest::newRow("two from 550") << 550 << 2 << 0.75;
        QTest::newRow("a small laptop") << 1000 << 2 << 0.9;
        QTest::newRow("still two below 1050") << 1049 << 2 << 0.9;
        QTest::newRow("a laptop") << 1366 << 3 << 0.9;
        QTest::newRow("four from 1400") << 1400 << 4 << 0.9;
    }
    void directoryGridAndLook()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        QFETCH(double, ratio);
        AppHarness w({width, 800});
        ScriptedServer &server = w.server();
        w.signIn(kLibrary, 42);
        server.on("POST", "/institute/get_library_members_api1",
                  ScriptedServer::json(200, R"({"success":true,"members":[{"id":1,"member_name":"Wahid Khan"}]})"));
        auto *dir = w.resetTo<RecordDirectoryPage>("ShowLibraryMembersScreen", kLibrary);
        QVERIFY(dir);
        QVERIFY(waitUntil([&] { return !dir->isLoading() && dir->model()->rowCount() == 1; }));
        w.settle();
        QCOMPARE(dir->grid()->columns(), columns);
        QCOMPARE(dir->setup().cards.columns(width), columns); // the placeholder's grid reads the same rule
        // The card within its cell (8 around it) keeps the ratio, however tall that makes it.
        const QSize inner = dir->grid()->cardSize() - QSize(16, 16);
        QVERIFY2(qAbs(double(inner.width()) / inner.height() - ratio) < 0.01,
                 qPrintable(QStringLiteral("%1x%2").arg(inner.width()).arg(inner.height())));

        // The card's photo circle: grey with a person in grey, no white letters on a tint.
        const QRect card = dir->grid()->visualRect(dir->model()->index(0));
        const QImage shot = dir->grid()->viewport()->grab().toImage();
        QHash<QRgb, int> seen;
        for (int y = card.top(); y < card.top() + card.height() / 2; ++y)
            for (int x = card.left(); x < card.right(); ++x)
                ++seen[shot.pixel(x, y)];
        QVERIFY(seen.value(Tokens::Records::pictureFill.rgb()) > 100);
        QVERIFY(seen.value(Tokens::Forms::hint.rgb()) > 20);
        QCOMPARE(seen.value(dir->setup().accent.soft.rgb()), 0);

        const QColor band = dir->frame()->header()->grab().toImage().pixelColor(4, 4);
        QVERIFY2(band.green() > band.red() + 60 && band.green() > band.blue(), qPrintable(band.name()));
    }

    // While the directory loads (the first load and a search's), a grey bar
    // with a search mark stands where the search field is; the answer
    // brings the field back with what was typed.
    void directorySearchBarWhileLoading()
    {
        AppHarness w({1280, 800});
        ScriptedServer &server = w.server();
        w.signIn(kLibrary, 42);
        const QString path = QStringLiteral("/institute/get_library_members_api1");
        ScriptedServer::Reply reply =
            ScriptedServer::json(200, R"({"success":true,"members":[{"id":1,"member_name":"Wahid Khan"}]})");
        reply.held = true;
        server.on("POST", path, reply);
        auto *dir = w.resetTo<RecordDirectoryPage>("ShowLibraryMembersScreen", kLibrary);
        QVERIFY(dir);
        auto *bar = dir->findChild<QWidget *>("searchPlaceholder");
        QVERIFY(bar);
        const auto loadingLooks = [&] {
            QVERIFY(dir->isLoading());
            QVERIFY(!dir->searchField()->isVisibleTo(dir));
            QVERIFY(!dir->findChild<QToolButton *>("searchButton")->isVisibleTo(dir));
            VERIFY_SEEN(bar);
            QVERIFY(dir->frame()->header()->isAncestorOf(bar));
            QVERIFY(bar->height() >= 30);
            // Grey, and a darker grey mark at its start.
            const QImage shot = bar->grab().toImage();
            const QColor grey = dir->setup().cards.skeleton->color;
            QCOMPARE(shot.pixelColor(shot.width() / 2, shot.height() / 2), grey);
            int mark = 0;
            for (int y = 0; y < shot.height(); ++y)
                for (int x = 0; x < 48 * shot.devicePixelRatio(); ++x)
                    mark += shot.pixelColor(x, y).lightness() < grey.lightness() - 40;
            QVERIFY(mark > 10);
        };
        const auto answer = [&] {
            QVERIFY(waitUntil([&] { return server.release(path); }));
            QVERIFY(waitUntil([&] { return !dir->isLoading(); }));
            w.settle();
            VERIFY_SEEN(dir->searchField());
            QVERIFY(!bar->isVisibleTo(dir));
        };
        w.settle();
        loadingLooks();
        answer();
        QCOMPARE(dir->searchField()->placeholderText(), QStringLiteral("Search member by name..."));

        dir->searchField()->setText("Wahid");
        dir->handleSearch();
        w.settle();
        loadingLooks();
        answer();
        QCOMPARE(dir->searchField()->text(), QStringLiteral("Wahid"));
        QCOMPARE(dir->appliedSearch(), QStringLiteral("Wahid"));
    }

    // Without a session nothing is sent.
    void noSessionSendsNothing()
    {
        Library lib;
        AppHarness &w = lib.app;
        w.push(new QWidget);
        auto *form = w.open<RecordEntryPage>("LibraryNewMemberScreen", kLibrary);
        QVERIFY(form);
        form->setValue("member_name", "Aditi");
        form->setValue("city", "Kochi");
        await(form->submit());
        QVERIFY(lib.records().list(lib.owner, "library_member").isEmpty());
        QVERIFY(!AuthService::getCurrentUser().has_value());
    }

    // A 401 ends the session on every member screen, the new member form's
    // included.
    void unauthorisedEndsTheSession_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("notice");
        const QString logIn = QStringLiteral("Session expired. Please log in again.");
        const QString login = QStringLiteral("Session expired. Please login again."); // the self-registration's words
        QTest::newRow("LibraryNewMemberScreen") << "LibraryNewMemberScreen" << "/institute/submit_library_member_api1" << logIn;
        QTest::newRow("ShowLibraryMembersScreen") << "ShowLibraryMembersScreen" << "/institute/get_library_members_api1" << logIn;
        QTest::newRow("LibraryMembersScreen") << "LibraryMembersScreen" << "/institute/get_library_members_api1" << logIn;
        QTest::newRow("SeeLibraryMemberScreen") << "SeeLibraryMemberScreen" << "/institute/get_member_details_api1" << logIn;
        QTest::newRow("EditLibraryMemberForm") << "EditLibraryMemberForm" << "/institute/get_member_details_api1" << logIn;
        QTest::newRow("LibrarySelfResultScreen") << "LibrarySelfResultScreen" << "/institute/get_preregistered_members1" << login;
    }

    void unauthorisedEndsTheSession()
    {
        QFETCH(QString, screen);
        QFETCH(QString, path);
        QFETCH(QString, notice);
        AppHarness w({1280, 800});
        ScriptedServer &server = w.server();
        w.signIn(kLibrary, 42);
        server.on("POST", path, ScriptedServer::json(401, R"({"success":false,"error":"expired"})"));
        w.push(new QWidget);
        QWidget *page = w.open(screen, kLibrary, {{"id", 7}});
        if (auto *form = qobject_cast<RecordEntryPage *>(page)) {
            form->setValue("member_name", "Aditi");
            form->setValue("city", "Kochi");
            await(form->submit());
        }
        QVERIFY(waitUntil([&] { return !AuthService::getCurrentUser().has_value(); }));
        QVERIFY2(waitUntil([&] { return w.loginNotice() == notice; }), qPrintable(w.loginNotice()));
        // Sent once, never again; the login page that follows loads its captcha.
        QStringList business;
        for (const auto &r : server.requests())
            if (r.path != QStringLiteral("/mobile/captcha.php"))
                business.append(r.path);
        QCOMPARE(business, QStringList{path});
    }

    // Every place that names these screens opens the built ones.
    void catalogueBuildsTheScreens_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *name : {"MemberInfoScreen", "LibraryNewMemberScreen", "ShowLibraryMembersScreen",
                                 "LibraryMembersScreen", "SeeLibraryMemberScreen", "EditLibraryMemberForm",
                                 "LibrarySelfResultScreen"})
            QTest::newRow(name) << name;
    }

    void catalogueBuildsTheScreens()
    {
        QFETCH(QString, name);
        Library lib;
        QVERIFY(lib.standIn.signIn("owner@library.test"));
        ScreenContext context = ScreenContext::current(BusinessKind::Library);
        context.args.insert("id", 1);
        std::unique_ptr<QWidget> page(ScreenCatalogue::build(name, context));
        QVERIFY(page);
        QCOMPARE(page->objectName(), name);
        QVERIFY(ScreenCatalogue::isBuilt(name, BusinessKind::Library));
    }
};

TESSA_TEST_MAIN(TestLibraryMemberScreens)
#include "test_library_member_screens.moc"
