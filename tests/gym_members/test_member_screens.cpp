// The gym member screens against a scripted back end: what they send, what
// they keep, and how they fail.
#include "members_kit.h"

#include "screens/dashboards/gym/members/edit_member_form_screen.h"
#include "screens/dashboards/gym/members/gym_member_info_screen.h"
#include "screens/dashboards/gym/members/gym_self_result_screen.h"
#include "screens/dashboards/gym/members/member_details_screen.h"
#include "screens/dashboards/gym/members/member_directory_screen.h"
#include "screens/dashboards/gym/members/new_member_screen.h"
#include "core/clock.h"
#include "models/gym_member.h"
#include "ui/forms/form_page.h"
#include "services/auth_service.h"
#include "tour.h"
#include "ui/forms/form_fields.h"
#include "ui/forms/photo_box.h"
#include "ui/icons.h"
#include "ui/image_store.h"
#include "ui/glass/glass_dialog.h"
#include "ui/glass/glass_style.h"
#include "ui/records/record_cards.h"
#include "ui/records/record_details.h"
#include "ui/shimmer.h"
#include "ui/theme.h"
#include "test_main.h"
#include "test_pictures.h"

#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QScrollArea>
#include <QTabWidget>
#include <QScopeGuard>
#include <QToolButton>

namespace {

const QString kDetails = QStringLiteral("/institute/get_member_details1");
const QString kUpdate = QStringLiteral("/institute/update_member1");
const QString kSubmit = QStringLiteral("/institute/submit_member1");
const QString kList = QStringLiteral("/institute/get_members1");
const QString kDelete = QStringLiteral("/institute/delete_member_api1");
// This path serves two calls, the list of waiting registrations and the completion of one of them.
// Handlers that need to tell them apart look at the form fields of the request: submit_member is
// "true" in a completion.
const QString kSelf = QStringLiteral("/institute/gymself_mobile1");

QByteArray body(const QJsonObject &o) { return QJsonDocument(o).toJson(QJsonDocument::Compact); }

// A full record whose id matches the 7 that the edit and details screens are opened with. Only
// emergency_contact and member_image are empty, and the form can be saved as it stands. The 183
// reminder days go with the 6_months type. Tests that need another case replace single keys in
// their own copy.
QJsonObject storedMember()
{
    return {{"id", 7},
            {"member_name", "Asha Rao"},
            {"father_name", "Ravi Rao"},
            {"date_of_birth", "1999-01-15"},
            {"gender", "female"},
            {"email", "asha@example.in"},
            {"phone", "9820012345"},
            {"emergency_contact", ""},
            {"address_line1", "12"},
            {"address_line2", "Hill Road"},
            {"landmark", "Near Park"},
            {"city", "Mumbai"},
            {"pincode", "400050"},
            {"trainer_name", "Kabir"},
            {"workout_time", "06:30"},
            {"joining_date", "2024-01-15"},
            {"membership_type", "6_months"},
            {"reminder_days", "183"},
            {"membership_fee", "6000"},
            {"health_notes", "Mild asthma"},
            {"member_image", ""}};
}

using Session = MembersSession;

// The edit form with the member loaded (null if it never loads); its saves
// are answered at once, or `held` until released.
EditMemberFormScreen *openEdit(Session &s, MembersWindow &w, const QJsonObject &member, bool held = false)
{
    // The answers have to be registered before the form is pushed, as the form asks for its member
    // on its own when it opens.
    s.server.on("POST", kDetails, ScriptedServer::json(200, body({{"success", true}, {"member", member}})));
    ScriptedServer::Reply update = ScriptedServer::json(200, body({{"success", true}, {"changes", QJsonArray()}}));
    update.held = held;
    s.server.on("POST", kUpdate, update);
    auto *form = new EditMemberFormScreen(7);
    w.nav->push(form);
    // QVERIFY leaves its function with a plain return, which a function returning a pointer cannot
    // use. The helper therefore hands back null when the load does not end in time, and the test
    // checks the pointer before using it.
    return waitUntil([&] { return form->isLoaded(); }) ? form : nullptr;
}

// The stored member's details, answered once released.
void holdDetails(Session &s)
{
    // Unlike a silent reply, which never comes, a held one waits until the test calls release()
    // for this path. That gives the test as long as it needs to look at the loading state.
    ScriptedServer::Reply held = ScriptedServer::json(200, body({{"success", true}, {"member", storedMember()}}));
    held.held = true;
    s.server.on("POST", kDetails, held);
}

// The details of member 7 over another page, loaded (null if it never
// loads); the directory it leaves to after a delete answers with no members.
SeeMemberScreen *openDetails(Session &s, MembersWindow &w)
{
    // The caller has to register an answer for the details path before calling; this helper covers
    // the directory's list alone.
    s.server.on("POST", kList, ScriptedServer::json(200, R"({"success":true,"members":[]})"));
    // With a page beneath, the details are not the bottom of the stack. After a delete the tests
    // expect one page to be left, the directory, so both this page and the details must have gone.
    w.nav->push(new QWidget);
    auto *page = new SeeMemberScreen(7);
    w.nav->push(page);
    return waitUntil([&] { return page->member().has_value(); }) ? page : nullptr;
}

} // namespace

// Each test makes its own session and window, so scripted answers, requests and messages do not
// carry over from one to the next. The usual order is: script the answers, push the page, wait
// until it has loaded, act on it, then look at the requests the server received, the message shown
// and the page on top. Calls that send return a task, which the test awaits.
class TestMemberScreens : public QObject
{
    Q_OBJECT

private slots:
    // Several tests read colours, heights and font sizes off the widgets, so the application's
    // look has to be in place before the first of them is made.
    void initTestCase() { Theme::apply(*qApp); }

    // Directory and picker cards of members without a photo show the stock
    // picture for their gender (any case); with a photo, the photo.
    void cardsShowStockPicturesWithoutAPhoto_data()
    {
        // An empty stock column means that the card must name no stock picture at all. That is the
        // case in the last row alone, where the member has a photo.
        QTest::addColumn<QString>("gender");
        QTest::addColumn<QString>("photo");
        QTest::addColumn<QString>("stock");
        QTest::newRow("female") << "female" << "" << GymMembers::stockPicture("female");
        QTest::newRow("upper case") << "FEMALE" << "" << GymMembers::stockPicture("female");
        QTest::newRow("male") << "Male" << "" << GymMembers::stockPicture("male");
        QTest::newRow("with a photo") << "female" << "m1.jpg" << "";
    }
    void cardsShowStockPicturesWithoutAPhoto()
    {
        QFETCH(QString, gender);
        QFETCH(QString, photo);
        QFETCH(QString, stock);
        // The model is built straight from the member kind's layout, without a window, a page or a
        // server: which picture a card gets is the model's answer to two data roles.
        RecordListModel model(RecordCards::layoutOf(GymMembers::kind()));
        model.setRecords({QJsonObject{{"id", 1}, {"member_name", "Asha"}, {"gender", gender}, {"member_image", photo}}});
        QCOMPARE(model.index(0).data(RecordListModel::StockPictureRole).toString(), stock);
        // Photo path and stock picture exclude each other: the path is empty exactly when the
        // record has no photo. With m1.jpg the stock text is empty and the path is not; without a
        // photo it is the other way round.
        QCOMPARE(model.index(0).data(RecordListModel::PhotoPathRole).toString().isEmpty(), photo.isEmpty());
    }

    // The edit picker and the self-registrations show the member picture
    // that ships with the program where a member has no photo (the
    // directory keeps its stock pictures); a photo stays the member's own.
    void shippedPictureWithoutAPhoto_data()
    {
        // One body serves both screens; the flag picks the page, the path that is scripted and the
        // way the drawn picture is looked for.
        QTest::addColumn<bool>("picker");
        QTest::newRow("edit picker") << true;
        QTest::newRow("self-registrations") << false;
    }
    void shippedPictureWithoutAPhoto()
    {
        QFETCH(bool, picker);
        const ImageStore::Source shipped = ImageStore::Source::servicePicture(GymMembers::defaultPicture());
        // The picture ships with the program, so the request has to come back Ready at once, with
        // nothing to wait for. The colour at its middle is what the test later looks for on the
        // screen.
        QCOMPARE(ImageStore::instance().request(shipped), ImageStore::State::Ready);
        const QImage picture = ImageStore::instance().image(shipped);
        QVERIFY(!picture.isNull());
        const QColor middle = picture.pixelColor(picture.rect().center());

        Session s;
        // The first member has no photo and must get the shipped picture; the second has one, so
        // its stock picture role must stay empty in the picker.
        const QJsonArray members{QJsonObject{{"id", 5}, {"member_name", "Kavya"}, {"gender", "male"}, {"member_image", ""}},
                                 QJsonObject{{"id", 6}, {"member_name", "Imran"}, {"gender", "female"},
                                             {"member_image", "m6.jpg"}}};
        s.server.on("POST", picker ? kList : kSelf, ScriptedServer::json(200, body({{"success", true}, {"members", members}})));
        MembersWindow w(s.app);
        QWidget *drawn = nullptr;
        if (picker) {
            auto *page = new EditMemberScreen;
            w.nav->push(page);
            QVERIFY(waitUntil([&] { return !page->isLoading(); }));
            const QModelIndex first = page->model()->index(0, 0);
            QCOMPARE(first.data(RecordListModel::StockPictureRole).toString(), GymMembers::defaultPicture());
            QCOMPARE(page->model()->index(1, 0).data(RecordListModel::StockPictureRole).toString(), QString());
            auto *grid = page->findChild<RecordCardGrid *>();
            QVERIFY(grid);
            drawn = grid->viewport();
            const QRect card = grid->visualRect(grid->model()->index(0, 0));
            // The photo's circle stands centred near the card's top.
            const QImage shot = drawn->grab().toImage();
            bool found = false;
            // Walks down the middle column of the card's upper half and stops at the first pixel
            // within 10 of the picture's colour in each channel, as scaling the picture can shift
            // its colours a little. The coordinates are multiplied by the ratio of image size to
            // widget size, so the search also works when a widget unit is more than one pixel.
            for (int y = qMax(0, card.top()); y < card.top() + card.height() / 2 && !found; ++y) {
                const QColor c = shot.pixelColor(card.center().x() * shot.width() / drawn->width(), y * shot.height() / drawn->height());
                found = qAbs(c.red() - middle.red()) < 10 && qAbs(c.green() - middle.green()) < 10
                        && qAbs(c.blue() - middle.blue()) < 10;
            }
            QVERIFY2(found, "the shipped picture is not drawn on the card");
        } else {
            auto *page = new GymSelfResultScreen;
            w.nav->push(page);
            QVERIFY(waitUntil([&] { return !page->isLoading(); }));
            auto *box = page->findChild<PhotoBox *>("cardPhoto");
            QVERIFY(box);
            // The photo box can be grabbed by itself here, so its centre is compared with the
            // picture's centre directly, without a search.
            const QImage shot = box->grab().toImage();
            const QColor c = shot.pixelColor(shot.rect().center());
            QVERIFY2(qAbs(c.red() - middle.red()) < 10 && qAbs(c.green() - middle.green()) < 10
                         && qAbs(c.blue() - middle.blue()) < 10,
                     qPrintable(c.name()));
        }
    }

    // --- Form fields -------------------------------------------------------

    void choiceKeepsStoredValues_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("value");
        QTest::newRow("exact") << "female" << "Female" << "female";
        QTest::newRow("other case kept") << "Female" << "Female" << "Female";
        QTest::newRow("upper case kept") << "MALE" << "Male" << "MALE";
        QTest::newRow("outside the list shown") << "trans" << "trans" << "trans";
        // An empty value shows the first choice but stays empty, so what the user sees and what
        // value() returns differ here. The edit form has to close that gap itself before it sends,
        // which editFillsWhatAnEmptyRecordShows checks.
        QTest::newRow("empty shows first") << "" << "Male" << "";
    }
    void choiceKeepsStoredValues()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QFETCH(QString, value);
        // The three choices count from 0, so choose(2) further down picks Other. Until a choice is
        // made the field keeps the stored text as its value and only looks for a label to show:
        // MALE is shown as Male and comes back as MALE, while trans matches no choice and is shown
        // as it is.
        ChoiceField field("gender", "Gender", {{"male", "Male"}, {"female", "Female"}, {"other", "Other"}});
        field.setValue(stored);
        QCOMPARE(field.shownText(), shown);
        QCOMPARE(field.value(), value);
        field.choose(2);
        QCOMPARE(field.value(), QStringLiteral("other"));
        QCOMPARE(field.shownText(), QStringLiteral("Other"));
    }

    void pickerRules_data()
    {
        // The value 2001-01-01 in the refused rows is the one set before picking, so it means that
        // nothing changed. It lies outside the range of the rows that start in 2026, which shows
        // that setValue() takes a date the range would refuse, while pickDate() does not.
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<QDate>("picked");
        QTest::addColumn<QString>("value");
        QTest::newRow("inside, zero-padded") << QDate(1900, 1, 1) << QDate(2100, 1, 1) << QDate(2024, 3, 5) << "2024-03-05";
        QTest::newRow("first day") << QDate(2026, 12, 17) << QDate(2100, 1, 1) << QDate(2026, 12, 17) << "2026-12-17";
        QTest::newRow("before the range refused") << QDate(2026, 12, 17) << QDate(2100, 1, 1) << QDate(2026, 12, 16)
                                                  << "2001-01-01";
        QTest::newRow("after the range refused") << QDate(1900, 1, 1) << QDate(2026, 12, 17) << QDate(2026, 12, 18)
                                                 << "2001-01-01";
    }
    void pickerRules()
    {
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QFETCH(QDate, picked);
        QFETCH(QString, value);
        PickerField date(FormField::Kind::Date, "joining_date", "Joining Date");
        date.setRange(first, last);
        date.setValue("2001-01-01");
        date.pickDate(picked);
        QCOMPARE(date.value(), value);

        PickerField time(FormField::Kind::Time, "workout_time", "Workout Time");
        time.setValue("6:5 am"); // a stored value stays as stored
        QCOMPARE(time.value(), QStringLiteral("6:5 am"));
        // A picked time replaces the stored text and is written with two digits each: 7 hours and
        // 5 minutes give 07:05.
        time.pickTime(QTime(7, 5));
        QCOMPARE(time.value(), QStringLiteral("07:05"));
    }

    void requiredMarksAndBlanks_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("missing");
        QTest::newRow("empty") << "" << true;
        QTest::newRow("blanks count as content") << "   " << false;
        QTest::newRow("text") << "Asha" << false;
    }
    void requiredMarksAndBlanks()
    {
        QFETCH(QString, typed);
        QFETCH(bool, missing);
        FormGrid grid;
        // add() hands the field back under its own type, so it can still be set up after the grid
        // has taken it.
        auto *f = grid.add(new TextField(FormField::Kind::Phone, "phone", "Phone"));
        f->setRequired(true);
        f->setValue(typed);
        QCOMPARE(f->labelText(), QStringLiteral("Phone *"));
        QCOMPARE(f->value(), typed);
        // firstMissing() looks at the value as typed, without trimming: three blanks count as an
        // entry, empty text does not. The star on the label comes with setRequired() and is there
        // whether or not the field is filled.
        QCOMPARE(grid.firstMissing() == f, missing);
    }

    // --- Edit form -----------------------------------------------------------

    void editRoundTripKeepsStoredValues_data()
    {
        // Each row changes one key of the stored member and names the text that must be both shown
        // in the form and sent by the save. Values outside the form's lists and dates in another
        // notation have to survive a save that did not touch them.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("stored");
        QTest::addColumn<QString>("sent");
        QTest::newRow("gender in another case") << "gender" << QJsonValue("Female") << "Female";
        QTest::newRow("gender outside the list") << "gender" << QJsonValue("nonbinary") << "nonbinary";
        QTest::newRow("type outside the list") << "membership_type" << QJsonValue("3 Months") << "3 Months";
        QTest::newRow("stored reminder days kept") << "reminder_days" << QJsonValue("150") << "150";
        // 9820012345 is larger than a 32-bit integer can hold, so the number has to become text
        // without overflowing and without an exponent such as 9.82e+09.
        QTest::newRow("phone as a number") << "phone" << QJsonValue(9820012345.0) << "9820012345";
        QTest::newRow("pincode as a number") << "pincode" << QJsonValue(400001) << "400001";
        // The fee shown and sent back in its stored text form, never rewritten.
        QTest::newRow("fee as stored text") << "membership_fee" << QJsonValue("7000") << "7000";
        QTest::newRow("fee with decimals") << "membership_fee" << QJsonValue(1200.5) << "1200.5";
        // 0.29 has no exact binary form. The text has to be the short one that reads back as the
        // same number, not a long run of digits such as 0.28999999999999998.
        QTest::newRow("fee of a binary number") << "membership_fee" << QJsonValue(0.29) << "0.29";
        QTest::newRow("empty trainer stays empty") << "trainer_name" << QJsonValue("") << "";
        QTest::newRow("stored date untouched") << "joining_date" << QJsonValue("15/01/2024") << "15/01/2024";
    }
    void editRoundTripKeepsStoredValues()
    {
        QFETCH(QString, key);
        QFETCH(QJsonValue, stored);
        QFETCH(QString, sent);
        Session s;
        QJsonObject member = storedMember();
        // insert() replaces the value already stored under the key, so the rest of the record
        // stays complete and the save is not refused over some other field.
        member.insert(key, stored);
        MembersWindow w(s.app);
        EditMemberFormScreen *form = openEdit(s, w, member);
        QVERIFY(form);
        QVERIFY(form->saveButton()->isEnabled());
        QCOMPARE(form->value(key), sent); // shown as it goes
        if (form->value("reminder_days").isEmpty())
            form->setValue("reminder_days", "30");
        if (form->value("membership_fee").isEmpty())
            form->setValue("membership_fee", "0");
        await(form->submitForm());
        const auto requests = s.server.requestsTo(kUpdate);
        QCOMPARE(requests.size(), 1);
        const SentForm f = sentForm(requests[0]);
        QCOMPARE(f.value(key), sent);
        // The order of the parts counts as well as their values: the id opens the form and
        // existing_image closes it. No file part may appear, as no new photo was chosen.
        QCOMPARE(f.names().first(), QStringLiteral("member_id"));
        QCOMPARE(f.names().last(), QStringLiteral("existing_image"));
        QCOMPARE(f.value("member_id"), QStringLiteral("7"));
        QVERIFY(f.files.isEmpty());
    }

    // A member stored without a gender or a membership type opens on "Male"
    // and "1 Month"; the save sends those, with the month's 30 reminder days
    // (not the stored ones, which belonged to no type).
    void editFillsWhatAnEmptyRecordShows_data()
    {
        QTest::addColumn<bool>("absent"); // else null
        QTest::newRow("keys absent") << true;
        QTest::newRow("keys null") << false;
    }
    void editFillsWhatAnEmptyRecordShows()
    {
        QFETCH(bool, absent);
        Session s;
        QJsonObject member = storedMember();
        // Both ways for a record to lack a value are tried: the key missing, and the key present
        // with a JSON null, which is what a default-made QJsonValue is.
        for (const char *key : {"gender", "membership_type"}) {
            member.remove(key);
            if (!absent)
                member.insert(key, QJsonValue());
        }
        // 365 is neither the 30 days of the month that the form falls back to nor the 183 of the
        // usual record, so finding 30 in the form proves that the stored number was dropped.
        member.insert("reminder_days", "365");
        MembersWindow w(s.app);
        EditMemberFormScreen *form = openEdit(s, w, member);
        QVERIFY(form);
        // A field that is missing or is no choice gives a marker text instead of a null pointer,
        // so the comparison fails with something readable and the test does not crash.
        const auto shown = [&](const char *key) {
            auto *choice = qobject_cast<ChoiceField *>(form->form()->field(QString::fromLatin1(key)));
            return choice ? choice->shownText() : QStringLiteral("<no choice>");
        };
        QCOMPARE(shown("gender"), QStringLiteral("Male"));
        QCOMPARE(shown("membership_type"), QStringLiteral("1 Month"));
        QCOMPARE(form->value("reminder_days"), QStringLiteral("30"));
        await(form->submitForm());
        // value(0) returns an empty request when none was sent, where an index would run past the
        // end of the list; the comparisons below then fail as ordinary checks.
        const SentForm f = sentForm(s.server.requestsTo(kUpdate).value(0));
        QCOMPARE(f.value("gender"), QStringLiteral("male"));
        QCOMPARE(f.value("membership_type"), QStringLiteral("1_month"));
        QCOMPARE(f.value("reminder_days"), QStringLiteral("30"));
    }

    // A save with a new photo waits 30 s for its answer, as one without.
    void editSaveWithAPhotoTimesOutAt30s()
    {
        Session s;
        MembersWindow w(s.app);
        EditMemberFormScreen *form = openEdit(s, w, storedMember(), true);
        QVERIFY(form);
        form->choosePhoto(writeFile(s.env.dir.filePath("IMG_2.PNG"), pngBytes()));
        auto saving = form->submitForm();
        // The request has to reach the server before the clock is moved, otherwise the time would
        // pass before the wait for an answer has begun.
        QVERIFY(waitUntil([&] { return !s.server.requestsTo(kUpdate).isEmpty(); }));
        // Time is moved by hand, in milliseconds: after 29 000 the save must still be waiting, and
        // 2 000 more bring it to 31 seconds, past the limit. The two looks pin the limit between
        // 29 and 31 seconds without a real wait of that length.
        s.app.advance(29'000);
        QVERIFY(!form->saveButton()->isEnabled()); // still waiting
        s.app.advance(2'000);
        QVERIFY(form->saveButton()->isEnabled()); // given up by now
        await(std::move(saving));
        // Only the start of the message is compared, as the rest is the text of the error itself.
        QVERIFY2(w.snack().startsWith(QStringLiteral("Error updating member: ")), qPrintable(w.snack()));
        QCOMPARE(w.nav->top(), form); // the form stays open
    }

    void editSaveOffUntilLoadedAndRetry()
    {
        Session s;
        // The counter makes the first load fail and later ones succeed, so pressing retry is what
        // turns the failed form into a loaded one.
        int calls = 0;
        s.server.on("POST", kDetails, [&](const ScriptedServer::Request &) {
            ++calls;
            return calls == 1 ? ScriptedServer::json(500, "{}")
                              : ScriptedServer::json(200, body({{"success", true}, {"member", storedMember()}}));
        });
        MembersWindow w(s.app);
        auto *form = new EditMemberFormScreen(7);
        w.nav->push(form);
        QVERIFY(waitUntil([&] { return form->retryButton()->isVisible(); }));
        QVERIFY(!form->saveButton()->isEnabled());
        await(form->submitForm()); // refused without a load
        QVERIFY(s.server.requestsTo(kUpdate).isEmpty());
        QCOMPARE(w.nav->top(), form); // the form stays, offering the retry
        click(form->retryButton());
        QVERIFY(waitUntil([&] { return form->isLoaded(); }));
        QVERIFY(form->saveButton()->isEnabled());
        QCOMPARE(form->value("member_name"), QStringLiteral("Asha Rao"));
    }

    // While the save is on its way the screen lies dark under a spinner and
    // "Updating member…", taking every click, and the button holds a ring;
    // both go when the answer comes.
    void editSaveUnderACover()
    {
        Session s;
        MembersWindow w(s.app);
        EditMemberFormScreen *form = openEdit(s, w, storedMember(), true);
        QVERIFY(form);
        // No cover exists until a save starts; finding one by its name later on therefore shows
        // that the save brought it.
        QVERIFY(!form->findChild<QWidget *>("busyCover"));
        if (form->value("reminder_days").isEmpty())
            form->setValue("reminder_days", "30");
        if (form->value("membership_fee").isEmpty())
            form->setValue("membership_fee", "0");
        auto saving = form->submitForm();
        QVERIFY(waitUntil([&] { return !s.server.requestsTo(kUpdate).isEmpty(); }));
        auto *cover = form->findChild<QWidget *>("busyCover");
        QVERIFY(cover && cover->isVisible());
        QVERIFY(cover->width() >= form->width() - 2 && cover->height() > form->height() / 2);
        auto *words = cover->findChild<QLabel *>();
        QVERIFY(words && words->isVisible());
        QCOMPARE(words->text(), QString::fromUtf8("Updating member…"));
        // The sample lies 4 pixels in from the lower left corner, far from the middle of the
        // cover, so that it reads the darkness of the cover itself and not the spinner or the
        // words.
        const QColor dark = cover->grab().toImage().pixelColor(4, cover->height() - 4);
        QVERIFY2(dark.lightness() < 200, qPrintable(dark.name()));
        QVERIFY(!form->saveButton()->isEnabled());
        QVERIFY(form->saveButton()->findChild<QWidget *>("submitRing")->isVisible());
        // Both widgets can be deleted while the test still holds their addresses. A QPointer turns
        // null at that moment, which makes it the way to see the cover go and to know whether the
        // form can still be asked about its button.
        QPointer<QWidget> shown(cover);
        QPointer<EditMemberFormScreen> alive(form);
        QVERIFY(s.server.release(kUpdate));
        await(std::move(saving));
        // Gone with the answer; the form closes on its own a moment later.
        QVERIFY(waitUntil([&] { return !shown; }));
        if (alive)
            QVERIFY(!form->saveButton()->findChild<QWidget *>("submitRing")->isVisible());
        QCOMPARE(s.server.requestsTo(kUpdate).size(), 1);
    }

    // The back arrow waits for the load and for the save: pressed while the
    // member loads it does nothing; pressed (or Space on it) while the save
    // is held, under the cover that darkens the header too, it does nothing
    // either, and the save's answer is then said on the form, which closes.
    void editBackWaitsForLoadAndSave()
    {
        Session s;
        ScriptedServer::Reply loading = ScriptedServer::json(200, body({{"success", true}, {"member", storedMember()}}));
        loading.held = true;
        s.server.on("POST", kDetails, loading);
        ScriptedServer::Reply saving = ScriptedServer::json(200, body({{"success", true}, {"changes", QJsonArray{"city"}}}));
        saving.held = true;
        s.server.on("POST", kUpdate, saving);
        MembersWindow w(s.app);
        // The empty page beneath gives the arrow somewhere to go. Were the form the only page, its
        // staying on top would prove nothing about the arrow being held.
        w.nav->push(new QWidget);
        auto *form = new EditMemberFormScreen(7);
        QPointer<EditMemberFormScreen> alive(form);
        w.nav->push(form);
        QVERIFY(waitUntil([&] { return !s.server.requestsTo(kDetails).isEmpty(); }));
        QToolButton *back = form->frame()->header()->backButton();
        VERIFY_SEEN(back);
        click(back);
        QCoreApplication::processEvents();
        QCOMPARE(w.nav->top(), form);
        QVERIFY(s.server.release(kDetails));
        QVERIFY(waitUntil([&] { return form->isLoaded(); }));

        // The colour is read 2 pixels below the arrow, on the bare header band: half the button's
        // height takes the point from the centre to the edge. For a button 40 high that is 22
        // below its centre. The same point is read again once the cover lies over it.
        const QColor bandBefore = form->grab().toImage().pixelColor(back->mapTo(form, back->rect().center()) + QPoint(0, back->height() / 2 + 2));
        auto task = form->submitForm();
        QVERIFY(waitUntil([&] { return !s.server.requestsTo(kUpdate).isEmpty(); }));
        auto *cover = form->findChild<QWidget *>("busyCover");
        QVERIFY(cover && cover->isVisible());
        // The topmost widget over the arrow is the cover: a click there never reaches it.
        const QPoint onBack = back->mapTo(form, back->rect().center());
        // childAt() returns the deepest widget at the point, so it may be a child of the cover and
        // not the cover itself; either way the arrow lies underneath.
        QWidget *atBack = form->childAt(onBack);
        QVERIFY(atBack == cover || cover->isAncestorOf(atBack));
        // The header's geometry is relative to the frame, so it is moved by the frame's position
        // into the form's coordinates before it is compared with the cover's.
        QVERIFY(cover->geometry().contains(form->frame()->header()->geometry().translated(form->frame()->pos())));
        const QPoint besideBack = onBack + QPoint(0, back->height() / 2 + 2);
        const QColor dark = form->grab().toImage().pixelColor(besideBack);
        QVERIFY2(dark.lightness() < bandBefore.lightness(), qPrintable(dark.name() + " " + bandBefore.name()));
        click(back);
        // A cover stops the mouse but not the keyboard. The key is sent straight to the focused
        // arrow, so here the form itself has to refuse to leave.
        back->setFocus();
        QTest::keyClick(back, Qt::Key_Space);
        QCoreApplication::processEvents();
        QCOMPARE(w.nav->top(), form);
        QVERIFY(s.server.release(kUpdate));
        await(std::move(task));
        // The field named in the answer's changes is repeated in the message. The form is then
        // seen closing, and the count shows that none of the presses started a second save.
        VERIFY_SNACK_SEEN(w, "Member updated successfully! Updated: city");
        QVERIFY(waitUntil([&] { return !alive; }));
        QCOMPARE(s.server.requestsTo(kUpdate).size(), 1);
    }

    // A load that failed leaves the arrow working: the user is never held on a form that cannot save.
    void editBackLeavesAfterAFailedLoad()
    {
        Session s;
        s.server.on("POST", kDetails, ScriptedServer::json(500, "{}"));
        MembersWindow w(s.app);
        w.nav->push(new QWidget);
        auto *form = new EditMemberFormScreen(7);
        QPointer<EditMemberFormScreen> alive(form);
        w.nav->push(form);
        QVERIFY(waitUntil([&] { return form->retryButton()->isVisible(); }));
        // The hold is asked for directly as well as tried with a click, so that a failure tells
        // whether the hold or the closing went wrong.
        QVERIFY(!form->isBackHeld());
        click(form->frame()->header()->backButton());
        QVERIFY(waitUntil([&] { return !alive; }));
    }

    // The window's width decides the layout: below 600 a compact page
    // (side margins 12, header 56, title 18) and one column, 2 columns from
    // 600, 3 from 1000; the cards' own width does not count.
    void editLayoutByWindowWidth_data()
    {
        // The rows sit on both sides of each step: 599 and 600 for the compact page and the second
        // column, 999 and 1000 for the third.
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::addColumn<bool>("compact");
        QTest::newRow("480") << 480 << 1 << true;
        QTest::newRow("599") << 599 << 1 << true;
        QTest::newRow("600") << 600 << 2 << false;
        QTest::newRow("640") << 640 << 2 << false;
        QTest::newRow("999") << 999 << 2 << false;
        QTest::newRow("1000") << 1000 << 3 << false;
        QTest::newRow("1050") << 1050 << 3 << false;
        QTest::newRow("1366") << 1366 << 3 << false;
    }
    void editLayoutByWindowWidth()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        QFETCH(bool, compact);
        Session s(true, QSize(width, 800));
        MembersWindow w(s.app);
        EditMemberFormScreen *form = openEdit(s, w, storedMember());
        QVERIFY(form);
        QCoreApplication::processEvents();
        QCOMPARE(form->width(), width);
        int grids = 0;
        // Empty and hidden grids are passed over. The count of five afterwards makes sure that the
        // loop really compared the grids of the five cards and did not pass because it found none.
        for (FormGrid *grid : form->findChildren<FormGrid *>())
            if (grid->isVisibleTo(form) && !grid->fields().isEmpty()) {
                QCOMPARE(grid->columns(), columns);
                ++grids;
            }
        QCOMPARE(grids, 5);
        PageHeader *header = form->frame()->header();
        QCOMPARE(header->height(), compact ? 56 : 60);
        QCOMPARE(header->titleLabel()->font().pixelSize(), compact ? 18 : 20);
        // The cards' side margins, where the form is narrower than its 1100.
        const QList<SectionCard *> cards = form->findChildren<SectionCard *>();
        QVERIFY(!cards.isEmpty());
        // The margin can be read off the first card's left edge only while the form fills the
        // window. From 1100 + 2 * 16 = 1132 on there is room to spare, so the 1366 row skips this
        // check.
        if (width < 1100 + 2 * 16)
            QCOMPARE(cards.first()->mapTo(form, QPoint()).x(), compact ? 12 : 16);
    }

    // The title keeps one line at every width, cut with an ellipsis on a
    // narrow phone; the compact title still fits a 360 one whole.
    void editTitleOnOneLine_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("cut");
        QTest::newRow("280") << 280 << true;
        QTest::newRow("360") << 360 << false;
        QTest::newRow("1366") << 1366 << false;
    }
    void editTitleOnOneLine()
    {
        QFETCH(int, width);
        QFETCH(bool, cut);
        Session s(true, QSize(width, 800));
        s.server.on("POST", kDetails, ScriptedServer::json(200, body({{"success", true}, {"member", storedMember()}})));
        MembersWindow w(s.app);
        auto *form = new EditMemberFormScreen(7);
        w.nav->push(form);
        QVERIFY(waitUntil([&] { return form->isLoaded(); }));
        QCoreApplication::processEvents();
        QLabel *title = form->frame()->header()->titleLabel();
        VERIFY_SEEN(title);
        const QString full = QStringLiteral("Update Member Details");
        QVERIFY(!title->wordWrap());
        // Less than two line heights means one line. The width is checked on the label's text
        // itself: the text has to be shortened until it fits, not just clipped at the label's
        // edge.
        QVERIFY2(title->height() < 2 * title->fontMetrics().lineSpacing(), qPrintable(QString::number(title->height())));
        QVERIFY(title->fontMetrics().horizontalAdvance(title->text()) <= title->contentsRect().width());
        if (cut) {
            // 0x2026 is the ellipsis as a single character. The whole title has to remain readable
            // in the tooltip when the label shows a shortened one.
            QVERIFY2(title->text().endsWith(QChar(0x2026)) && title->text() != full, qPrintable(title->text()));
            QCOMPARE(title->toolTip(), full);
        } else {
            QCOMPARE(title->text(), full);
        }
    }

    // Both date pickers open on today, not on the day the field holds; OK
    // there writes today's day.
    void editDatePickersOpenOnToday_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("date of birth") << "date_of_birth";
        QTest::newRow("joining date") << "joining_date";
    }
    void editDatePickersOpenOnToday()
    {
        QFETCH(QString, key);
        Session s;
        s.server.on("POST", kDetails, ScriptedServer::json(200, body({{"success", true}, {"member", storedMember()}})));
        MembersWindow w(s.app);
        auto *form = new EditMemberFormScreen(7);
        w.nav->push(form);
        QVERIFY(waitUntil([&] { return form->isLoaded(); }));
        auto *field = qobject_cast<PickerField *>(form->form()->field(key));
        QVERIFY(field);
        // If the stored day were today, a picker that opened on the stored day would pass as well,
        // so the test first makes sure that the two differ.
        QVERIFY(field->value() != Clock::now().date().toString(Qt::ISODate)); // a stored day of its own
        QCOMPARE(field->first(), QDate(1900, 1, 1));
        QCOMPARE(field->last(), QDate(2100, 1, 1));
        field->openPicker();
        auto *calendar = field->findChild<QCalendarWidget *>(QStringLiteral("pickerCalendar"));
        QVERIFY(calendar);
        // Today is taken from the program's own Clock and not from the system's date, so the
        // picker and the test go by the same day.
        QCOMPARE(calendar->selectedDate(), Clock::now().date());
        auto *dialog = calendar->parentWidget();
        // OK is pressed without touching the calendar: what it writes is the day the calendar
        // opened on, in ISO form.
        dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(field->value(), Clock::now().date().toString(Qt::ISODate));
    }

    // While the member loads, the placeholder stands as the form will: five
    // cards, the first with the square photo box, the fields in the form's
    // three columns, a light band sweeping every 1.4 s. Loaded, the empty
    // photo box shows a person, no "+" and no words.
    void editLoadsUnderTheFormsShape()
    {
        Session s;
        holdDetails(s);
        MembersWindow w(s.app);
        auto *form = new EditMemberFormScreen(7);
        w.nav->push(form);
        ShimmerView *skeleton = nullptr;
        // The skeleton is looked up again on each try because it may not exist at the first one.
        // The request must have arrived too, so that there is a held answer to release later.
        QVERIFY(waitUntil([&] {
            skeleton = form->findChild<ShimmerView *>("formSkeleton");
            return skeleton && skeleton->isVisible() && !s.server.requestsTo(kDetails).isEmpty();
        }));
        QVERIFY(skeleton->isSweeping());
        QCOMPARE(skeleton->sweep().cycleMs, 1400);
        const ShimmerShape shape = skeleton->shape();
        QCOMPARE(shape.panels.size(), 5);
        // Per card: its field bars (36 high or more, wider than the photo box) and
        // the columns they start in.
        QList<int> fields;
        QList<QSet<int>> columns;
        bool squarePhoto = false;
        for (const ShimmerShape::Panel &panel : shape.panels) {
            int count = 0;
            QSet<int> lefts;
            for (const ShimmerShape::Block &block : shape.blocks) {
                // The blocks come in one flat list, not sorted by card; a block belongs to the
                // card whose rectangle contains it whole.
                if (!panel.rect.contains(block.rect))
                    continue;
                // Comparing addresses picks out the first panel. This works because the loop
                // variable is a reference into the list and the shape is const, so reading the
                // list does not copy it. An 84 by 84 block counts as the photo box in that card
                // alone.
                squarePhoto |= &panel == &shape.panels.first() && block.rect.size() == QSizeF(84, 84);
                if (block.rect.height() >= 36 && block.rect.width() > 84) {
                    ++count;
                    // Left edges are rounded to whole pixels before they go into the set, so bars
                    // that start in the same column count once even if their positions differ by a
                    // fraction.
                    lefts.insert(qRound(block.rect.left()));
                }
            }
            fields.append(count);
            columns.append(lefts);
        }
        QVERIFY(squarePhoto);
        // That makes 4 + 3 + 5 + 6 + 1 = 19 field bars, given in the order of the panels. The
        // columns are then counted in the first and the fourth card, where three different left
        // edges are expected.
        QCOMPARE(fields, (QList<int>{4, 3, 5, 6, 1}));
        QCOMPARE(columns.at(0).size(), 3);
        QCOMPARE(columns.at(3).size(), 3);
        QVERIFY(skeleton->grab().toImage().pixelColor(shape.panels.first().rect.center().toPoint()) == Qt::white);

        QVERIFY(s.server.release(kDetails));
        QVERIFY(waitUntil([&] { return form->isLoaded(); }));
        PhotoBox *box = form->photoBox();
        QVERIFY(box && box->isVisible());
        // The expected pictures are drawn by the same kind of widget with the same width and
        // accent: one with the person mark and no words, one left with its plus and the word
        // Photo. Matching the first and differing from the second shows that the comparison can
        // tell them apart.
        PhotoBox person(box->width(), QString());
        person.setAccent(form->frame()->accent());
        person.setMark(MaterialIcon(0xe7fd));
        PhotoBox plus(box->width(), QStringLiteral("Photo"));
        plus.setAccent(form->frame()->accent());
        // Inside the box's rounded edge, as the kit draws a person mark's box.
        const auto inside = [](QWidget *widget) {
            // One pixel format for all makes the images comparable, and 10 pixels are cut off each
            // side to leave the rounded edge out.
            const QImage image = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
            return image.copy(image.rect().adjusted(10, 10, -10, -10));
        };
        const QImage shown = inside(box);
        QCOMPARE(shown, inside(&person));
        QVERIFY(shown != inside(&plus));
    }

    void editSavesChangesAndCloses()
    {
        Session s;
        s.server.on("POST", kDetails, ScriptedServer::json(200, body({{"success", true}, {"member", storedMember()}})));
        s.server.on("POST", kUpdate,
                    ScriptedServer::json(200, body({{"success", true}, {"changes", QJsonArray{"phone", "city"}}})));
        MembersWindow w(s.app);
        w.nav->push(new QWidget);
        auto *form = new EditMemberFormScreen(7);
        QPointer<EditMemberFormScreen> alive(form);
        w.nav->push(form);
        QVERIFY(waitUntil([&] { return form->isLoaded(); }));
        // The custom type leaves the number of days to the user. With the days emptied a required
        // field is missing, so the first submit must send nothing; the second one, with 45 days,
        // goes out.
        form->setValue("membership_type", "custom");
        form->setValue("reminder_days", "");
        await(form->submitForm());
        QVERIFY(s.server.requestsTo(kUpdate).isEmpty()); // reminder days required
        form->setValue("reminder_days", "45");
        form->choosePhoto(writeFile(s.env.dir.filePath("IMG_1.PNG"), pngBytes()));
        await(form->submitForm());
        const SentForm f = sentForm(s.server.requestsTo(kUpdate).value(0));
        QCOMPARE(f.value("reminder_days"), QStringLiteral("45"));
        QCOMPARE(f.files.size(), 1);
        // The upload does not keep the name of the chosen file: IMG_1.PNG goes out as
        // member_image.png, with the extension in lower case.
        QCOMPARE(f.files[0].fileName, QStringLiteral("member_image.png"));
        QCOMPARE(f.files[0].contentType, QByteArray("application/octet-stream"));
        VERIFY_SNACK_SEEN(w, "Member updated successfully! Updated: phone, city");
        QVERIFY(waitUntil([&] { return !alive; }));
    }

    // The form's own words for a lost session and a rate limit, on loading
    // and on saving: a 403 ends the session only when saving; a refused
    // save keeps the form open with what was typed.
    void editStatuses_data()
    {
        QTest::addColumn<bool>("saving");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("signedOut");
        QTest::newRow("load 401") << false << 401 << "Session expired. Please login again." << true;
        QTest::newRow("load 403") << false << 403 << "HTTP Error: 403" << false;
        QTest::newRow("load 429") << false << 429 << "Too many requests. Please wait a moment and try again." << false;
        QTest::newRow("save 401") << true << 401 << "Session expired. Please login again." << true;
        QTest::newRow("save 403") << true << 403 << "Invalid session. Please login again." << true;
        QTest::newRow("save 429") << true << 429 << "Too many update requests. Please wait a moment and try again."
                                  << false;
    }
    void editStatuses()
    {
        QFETCH(bool, saving);
        QFETCH(int, status);
        QFETCH(QString, message);
        QFETCH(bool, signedOut);
        Session s;
        MembersWindow w(s.app);
        // The answer's own words and wait are not what the form says.
        const QByteArray refusal = R"({"success":false,"error":"Slow down","retry_after":30})";
        // When the session ends, the login screen replaces the form and the form is deleted, so
        // the pointer has to notice by itself that it is gone.
        QPointer<EditMemberFormScreen> form;
        if (saving) {
            form = openEdit(s, w, storedMember());
            QVERIFY(form);
            s.server.on("POST", kUpdate, ScriptedServer::json(status, refusal));
            form->setValue("city", "Pune");
            await(form->submitForm());
            QCOMPARE(s.server.requestsTo(kUpdate).size(), 1);
        } else {
            // Here the refusal is registered before the form opens, so the load meets it. In the
            // rows for saving, openEdit() has loaded the member first and only the update is
            // refused.
            s.server.on("POST", kDetails, ScriptedServer::json(status, refusal));
            form = new EditMemberFormScreen(7);
            w.nav->push(form);
        }
        if (signedOut) // the login screen that replaces the form says why
            QVERIFY(waitUntil([&] { return s.app.loginNotice() == message; }));
        else
            VERIFY_SNACK_SEEN(w, message);
        // The two sides are opposites: there must be a signed-in user exactly when the row does
        // not expect a sign-out.
        QVERIFY(waitUntil([&] { return AuthService::getCurrentUser().has_value() != signedOut; }));
        if (signedOut) {
            QVERIFY(waitUntil([&] { return !form; }));
            QCOMPARE(w.nav->pages().size(), 1);
        } else if (saving) {
            QCOMPARE(w.nav->top(), form.data());
            QCOMPARE(form->value("city"), QStringLiteral("Pune"));
        } else {
            QVERIFY(s.server.requestsTo(kUpdate).isEmpty());
        }
    }

    // --- Directory -----------------------------------------------------------

    void filterOverTenThousandWithoutRowWidgets()
    {
        RecordCardLayout layout;
        layout.titleKey = "member_name";
        layout.missingTitle = "No Name";
        layout.lines = {{"Trainer:", "trainer_name"}};
        // The model is declared before the window and is therefore destroyed after it, so it is
        // still there while the window that shows the grid is taken down.
        RecordListModel model(layout);
        QList<QJsonObject> records;
        for (int i = 0; i < 10000; ++i)
            records.append({{"id", i}, {"member_name", QStringLiteral("Member %1").arg(i)},
                            {"trainer_name", i % 10 == 0 ? "Kabir" : "self"}});
        model.setRecords(records);
        Session s(false);
        MembersWindow w(s.app);
        auto *grid = new RecordCardGrid;
        grid->setSourceModel(&model);
        w.nav->push(grid);
        QCoreApplication::processEvents();
        QCOMPARE(model.rowCount(), 10000);
        // The search ignores case and matches anywhere in the name: 1 for 999 itself, 8 for 1999
        // to 8999 and 10 for 9990 to 9999 make 19. Blanks alone count as no search, which brings
        // all 10000 back.
        model.setSearch("member 999");
        QCOMPARE(model.rowCount(), 19); // 999, 1999..8999, 9990..9999
        model.setSearch("  ");
        QCOMPARE(model.rowCount(), 10000);
        grid->scrollToBottom();
        QCoreApplication::processEvents();
        // One view paints every card: no widget per record.
        QVERIFY(grid->findChildren<QWidget *>().size() < 40);
        QCOMPARE(grid->columns(), 4);
    }

    void gridColumnsAndRatios_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::addColumn<double>("ratio");
        // Columns and ratio step at different widths: from 449 to 450 the columns go from one to
        // two while the ratio stays 0.75, and from 899 to 900 they go from two to three while it
        // stays 0.85.
        QTest::newRow("449") << 449 << 1 << 0.75;
        QTest::newRow("450") << 450 << 2 << 0.75;
        QTest::newRow("899") << 899 << 2 << 0.85;
        QTest::newRow("900") << 900 << 3 << 0.85;
        QTest::newRow("1260") << 1260 << 4 << 0.9;
    }
    void gridColumnsAndRatios()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        QFETCH(double, ratio);
        // Both are static functions of the width, so the steps can be tried without a window.
        // QCOMPARE allows doubles a tiny difference, so the ratios need not match to the last bit.
        QCOMPARE(RecordCardGrid::columnsFor(width), columns);
        QCOMPARE(RecordCardGrid::ratioFor(width), ratio);
    }

    // The edit picker's cards keep the width-to-height ratio of the window's
    // width however wide a column is, and the name and rows grow with it.
    void editPickerCardsKeepTheirShape_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<int>("title");
        QTest::addColumn<int>("line");
        QTest::newRow("340") << 340 << 0.7 << 16 << 12;
        QTest::newRow("449") << 449 << 0.75 << 20 << 13;
        QTest::newRow("899") << 899 << 0.85 << 24 << 14;
        QTest::newRow("1259") << 1259 << 0.9 << 28 << 16;
        // The sizes stop growing at the top: 1259 and 1400 expect the same 28 for the name and 16
        // for the rows.
        QTest::newRow("1400") << 1400 << 0.9 << 28 << 16;
    }
    void editPickerCardsKeepTheirShape()
    {
        QFETCH(int, width);
        QFETCH(double, ratio);
        QFETCH(int, title);
        QFETCH(int, line);
        Session s;
        const QJsonArray members{QJsonObject{{"id", 5}, {"member_name", "Kavya"}, {"trainer_name", "self"}},
                                 QJsonObject{{"id", 6}, {"member_name", "Imran"}, {"father_name", "Aziz"}}};
        s.server.on("POST", kList, ScriptedServer::json(200, body({{"success", true}, {"members", members}})));
        // The window takes its size before the page is pushed; the wait further down still allows
        // for the grid learning its final width a little later.
        s.app.resize(QSize(width, 900));
        MembersWindow w(s.app);
        auto *page = new EditMemberScreen;
        w.nav->push(page);
        QVERIFY(waitUntil([&] { return !page->isLoading(); }));
        auto *grid = page->findChild<RecordCardGrid *>();
        QVERIFY(grid);
        QVERIFY(waitUntil([&] { return grid->columns() == RecordCardGrid::columnsFor(width); }));
        // cardSize() includes an inset on each side that is left free around the drawn card. Twice
        // the inset comes off each dimension before the ratio is taken, and 0.01 of play allows
        // for sizes rounded to whole pixels.
        const qreal inset = grid->cardInset();
        const QSizeF card = QSizeF(grid->cardSize()) - QSizeF(2 * inset, 2 * inset);
        QVERIFY2(qAbs(card.width() / card.height() - ratio) < 0.01,
                 qPrintable(QStringLiteral("%1x%2").arg(card.width()).arg(card.height())));
        auto *cards = qobject_cast<RecordCardDelegate *>(grid->itemDelegate());
        QVERIFY(cards);
        // The delegate derives both fonts from the width of the drawn card, not from the window's,
        // so the width just used for the ratio goes in here.
        QCOMPARE(cards->titleFont(grid->font(), card.width()).pixelSize(), title);
        QCOMPARE(cards->lineFont(grid->font(), card.width()).pixelSize(), line);
    }

    // The edit picker's empty view, with no members and with none found,
    // shows the fitness mark large; its search is a mark with the tooltip
    // "Search" beside the clear cross, and pressing it searches.
    void editPickerEmptyViewAndSearchMark()
    {
        Session s;
        s.server.on("POST", kList, ScriptedServer::json(200, body({{"success", true}, {"members", QJsonArray{}}})));
        MembersWindow w(s.app);
        auto *page = new EditMemberScreen;
        w.nav->push(page);
        QVERIFY(waitUntil([&] { return !page->isLoading(); }));
        // A failing check inside the lambda leaves the lambda and not the test, which then goes
        // on; the failure is recorded all the same.
        const auto fitnessMarkSeen = [&](const QString &words) {
            QCOMPARE(page->emptyText(), words);
            GlassIconLabel *mark = nullptr;
            // More than one view of the page may have an icon of this name, so the visible one is
            // taken.
            for (auto *icon : page->findChildren<GlassIconLabel *>(QStringLiteral("stateIcon")))
                if (icon->isVisibleTo(page))
                    mark = icon;
            QVERIFY(mark);
            QCOMPARE(mark->icon().code(), char32_t(0xeb43)); // fitness centre
            QVERIFY(mark->iconSize() >= 64);
        };
        fitnessMarkSeen(QStringLiteral("No member data found"));
        auto *go = page->findChild<QToolButton *>(QStringLiteral("searchButton"));
        QVERIFY(go);
        QVERIFY(go->isVisibleTo(page));
        QCOMPARE(go->text(), QString());
        QCOMPARE(go->toolTip(), QStringLiteral("Search"));
        QVERIFY(!go->icon().isNull());
        // The blanks around the word go into the field but not into the request or the message:
        // both carry zzq. The two requests waited for below are the first load and this search.
        QTest::keyClicks(page->searchField(), "  zzq  ");
        go->click();
        QVERIFY(waitUntil([&] { return s.server.requestsTo(kList).size() == 2 && !page->isLoading(); }));
        QCOMPARE(s.server.requestsTo(kList).last().form().queryItemValue("search"), QStringLiteral("zzq"));
        fitnessMarkSeen(QStringLiteral("No members found for \"zzq\""));
    }

    // While the edit picker loads (the first time and for a search), a blank
    // bar with one short grey bar stands in for the search row, so nothing
    // typed shows and no second load can start; the answer brings the row back.
    void editPickerBlanksTheSearchWhileLoading()
    {
        Session s;
        ScriptedServer::Reply reply = ScriptedServer::json(200, body({{"success", true}, {"members", QJsonArray{QJsonObject{{"id", 5}, {"member_name", "Kavya"}}}}}));
        // The held flag is part of the registered reply, so it applies to the first load and to
        // the search alike, and each has to be released on its own.
        reply.held = true;
        s.server.on("POST", kList, reply);
        MembersWindow w(s.app);
        auto *page = new EditMemberScreen;
        w.nav->push(page);
        auto *bar = page->findChild<QWidget *>("searchPlaceholder");
        QVERIFY(bar);
        const auto loadingLooks = [&] {
            QVERIFY(page->isLoading());
            QVERIFY(!page->searchField()->isVisibleTo(page));
            VERIFY_SEEN(bar);
            const QImage shot = bar->grab().toImage();
            // Widget positions are multiplied by the image's pixel ratio before a pixel is read.
            // 20 in from the right edge the bar must be pure white; 30 in from the left it must
            // differ from white but still be a light grey.
            const qreal dpr = shot.devicePixelRatio();
            // Blank at its right, a grey bar near its start.
            QCOMPARE(shot.pixelColor(int((bar->width() - 20) * dpr), int(bar->height() / 2 * dpr)), QColor(Qt::white));
            const QColor start = shot.pixelColor(int(30 * dpr), int(bar->height() / 2 * dpr));
            QVERIFY2(start != QColor(Qt::white) && start.lightness() > 150, qPrintable(start.name()));
        };
        QVERIFY(waitUntil([&] { return !s.server.requestsTo(kList).isEmpty(); }));
        QCoreApplication::processEvents();
        loadingLooks();
        // release() is tried until it succeeds, so the test does not depend on the exact moment at
        // which the request is held.
        QVERIFY(waitUntil([&] { return s.server.release(kList); }));
        QVERIFY(waitUntil([&] { return !page->isLoading(); }));
        QVERIFY(waitUntil([&] { return page->searchField()->isVisibleTo(page) && !bar->isVisibleTo(page); }));
        QTest::keyClicks(page->searchField(), "kav");
        QTest::keyClick(page->searchField(), Qt::Key_Return);
        QVERIFY(waitUntil([&] { return s.server.requestsTo(kList).size() == 2; }));
        QCoreApplication::processEvents();
        loadingLooks();
        QVERIFY(waitUntil([&] { return s.server.release(kList); }));
        QVERIFY(waitUntil([&] { return !page->isLoading() && page->searchField()->isVisibleTo(page); }));
        // The typed word was hidden, not cleared, and stands in the field again once the row is
        // back.
        QCOMPARE(page->searchField()->text(), QStringLiteral("kav"));
    }

    // A search that fails leaves the members shown before it, whatever was
    // typed: the picker never trades them for an error view.
    void editPickerFailedSearchKeepsTheCards()
    {
        Session s;
        // The request's search text decides: the first load sends none and gets two members, a
        // search gets a 500.
        s.server.on("POST", kList, [](const ScriptedServer::Request &r) {
            if (!r.form().queryItemValue("search").isEmpty())
                return ScriptedServer::json(500, QByteArray("{}"));
            const QJsonArray members{QJsonObject{{"id", 1}, {"member_name", "Asha Rao"}},
                                     QJsonObject{{"id", 2}, {"member_name", "Imran"}}};
            return ScriptedServer::json(200, body({{"success", true}, {"members", members}}));
        });
        MembersWindow w(s.app);
        auto *page = new EditMemberScreen;
        w.nav->push(page);
        QVERIFY(waitUntil([&] { return !page->isLoading() && page->model()->rowCount() == 2; }));
        QTest::keyClicks(page->searchField(), "nisha");
        QTest::keyClick(page->searchField(), Qt::Key_Return);
        QVERIFY(waitUntil([&] { return s.server.requestsTo(kList).size() == 2; }));
        QVERIFY(waitUntil([&] { return !page->isLoading(); }));
        QCoreApplication::processEvents();
        // Both numbers are looked at, the rows in the model and the count the page reports as
        // shown, so neither the records nor their cards may have been dropped.
        QCOMPARE(page->model()->rowCount(), 2);
        QCOMPARE(page->shownCount(), 2);
    }

    void directorySearchSendsTrimmedAndDropsStaleAnswers()
    {
        Session s;
        // The list comes back empty for any search, which lets one test see the members, then the
        // words for nothing found, then the members again.
        s.server.on("POST", kList, [](const ScriptedServer::Request &r) {
            const QString search = r.form().queryItemValue("search");
            QJsonArray members;
            if (search.isEmpty())
                members = {QJsonObject{{"id", 1}, {"member_name", "Asha Rao"}}, QJsonObject{{"id", 2}, {"member_name", "Imran"}}};
            return ScriptedServer::json(200, body({{"success", true}, {"members", members}}));
        });
        MembersWindow w(s.app);
        auto *dir = new ShowGymMembersScreen;
        w.nav->push(dir);
        QVERIFY(waitUntil([&] { return !dir->isLoading(); }));
        QCOMPARE(dir->model()->rowCount(), 2);
        // The text is trimmed before it is sent: two blanks stand on each side of ab, and the
        // request and the message carry ab alone.
        dir->searchField()->setText("  ab  ");
        dir->handleSearch();
        QVERIFY(waitUntil([&] { return !dir->isLoading(); }));
        QCOMPARE(s.server.requestsTo(kList).last().form().queryItemValue("search"), QStringLiteral("ab"));
        QCOMPARE(dir->emptyText(), QStringLiteral("No members found for \"ab\""));
        VERIFY_TEXT_SEEN(dir, dir->emptyText());
        // Clearing empties the field and loads the whole list again, so one more load has to end
        // before the rows are counted.
        dir->clearSearch();
        QVERIFY(waitUntil([&] { return !dir->isLoading(); }));
        QCOMPARE(dir->model()->rowCount(), 2);
        QCOMPARE(dir->searchField()->text(), QString());
    }

    // Typing asks nothing and narrows nothing: the back end decides the
    // matches when the search is sent.
    void directoryTypingLeavesMatchesToTheBackEnd_data()
    {
        QTest::addColumn<bool>("forEditing");
        QTest::newRow("directory") << false;
        QTest::newRow("edit picker") << true;
    }
    void directoryTypingLeavesMatchesToTheBackEnd()
    {
        QFETCH(bool, forEditing);
        Session s;
        s.server.on("POST", kList, [](const ScriptedServer::Request &r) {
            // A search returns Asha Rao alone, whose father and not she herself is called Imran. A
            // filter on the shown names would drop her, so her card staying proves that the page
            // adds no filter of its own to the answer.
            const QString search = r.form().queryItemValue("search");
            QJsonArray members{QJsonObject{{"id", 1}, {"member_name", "Asha Rao"}, {"father_name", "Imran"}}};
            if (search.isEmpty())
                members.append(QJsonObject{{"id", 2}, {"member_name", "Imran"}});
            return ScriptedServer::json(200, body({{"success", true}, {"members", members}}));
        });
        MembersWindow w(s.app);
        // The two screens are different types, and the conditional operator needs one type for
        // both branches, hence the casts to the base they share.
        MemberDirectoryPage *dir = forEditing ? static_cast<MemberDirectoryPage *>(new EditMemberScreen)
                                              : static_cast<MemberDirectoryPage *>(new ShowGymMembersScreen);
        w.nav->push(dir);
        QVERIFY(waitUntil([&] { return !dir->isLoading() && dir->model()->rowCount() == 2; }));
        // The number of requests before typing is compared with the number after it: if they are
        // equal, the five letters sent nothing.
        const qsizetype asked = s.server.requestsTo(kList).size();
        QTest::keyClicks(dir->searchField(), "imran");
        QCoreApplication::processEvents();
        QCOMPARE(dir->shownCount(), 2);
        QCOMPARE(s.server.requestsTo(kList).size(), asked);
        QTest::keyClick(dir->searchField(), Qt::Key_Return);
        QVERIFY(waitUntil([&] { return !dir->isLoading() && dir->model()->rowCount() == 1; }));
        QCOMPARE(s.server.requestsTo(kList).last().form().queryItemValue("search"), QStringLiteral("imran"));
        // The back end's match stays shown, though its name is not what was typed.
        QCOMPARE(dir->shownCount(), 1);
    }

    void stockPictureByGender_data()
    {
        QTest::addColumn<QString>("gender");
        QTest::addColumn<QString>("picture");
        const QString boy = "/institute/folder_images/boy image.jpg";
        const QString girl = "/institute/folder_images/girl image.jpg";
        QTest::newRow("male") << "male" << boy;
        QTest::newRow("Male") << "Male" << boy;
        QTest::newRow("MALE") << "MALE" << boy;
        QTest::newRow("female") << "female" << girl;
        QTest::newRow("Female") << "Female" << girl;
        // A record without a gender gets the girl's picture; it takes the word male, in upper or
        // lower case, to lead to the boy's.
        QTest::newRow("empty") << "" << girl;
    }
    void stockPictureByGender()
    {
        QFETCH(QString, gender);
        QFETCH(QString, picture);
        QCOMPARE(GymMembers::stockPicture(gender), picture);
        // The same answer must come out by the second way in, the fallback of the member kind's
        // photo, which takes the whole record and not the gender alone.
        QCOMPARE(GymMembers::kind().photo->fallback(QJsonObject{{"gender", gender}}), picture);
    }

    void directoryStatuses_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("signedOut");
        QTest::newRow("403 is no session loss") << 403 << "HTTP Error: 403" << false;
        QTest::newRow("401 ends the session") << 401 << "Session expired. Please login again." << true;
        QTest::newRow("429") << 429 << "Rate limit exceeded. Please wait before trying again." << false;
    }
    void directoryStatuses()
    {
        QFETCH(int, status);
        QFETCH(QString, message);
        QFETCH(bool, signedOut);
        Session s;
        // The answer's own error is a bare x; the expected messages are worded by the program and
        // go by the status code.
        s.server.on("POST", kList, ScriptedServer::json(status, R"({"success":false,"error":"x"})"));
        MembersWindow w(s.app);
        auto *dir = new ShowGymMembersScreen;
        w.nav->push(dir);
        if (signedOut) // the login screen that replaces the directory says why
            QVERIFY(waitUntil([&] { return s.app.loginNotice() == message; }));
        else
            VERIFY_SNACK_SEEN(w, message);
        QVERIFY(waitUntil([&] { return AuthService::getCurrentUser().has_value() != signedOut; }));
    }

    // --- Details and soft delete --------------------------------------------

    void detailsWithoutMemberLeavesSkeleton()
    {
        Session s;
        // The answer claims success but brings no member. The page has nothing to show, so it must
        // say that loading failed and close by itself, back to the empty page beneath.
        s.server.on("POST", kDetails, ScriptedServer::json(200, R"({"success":true})"));
        MembersWindow w(s.app);
        w.nav->push(new QWidget);
        auto *page = new SeeMemberScreen(7);
        QPointer<SeeMemberScreen> alive(page);
        w.nav->push(page);
        QVERIFY(waitUntil([&] { return !alive; }));
        {
            // The message is read once into a variable, because the check after it has to look for
            // the same words. An empty answer from unseenSnack() means that they can be seen.
            const QString said = SnackBar::current(&w.window);
            QVERIFY2(said.startsWith("Failed to load member details: "), qPrintable(said));
            QCOMPARE(w.unseenSnack(said), QString());
        }
    }

    // While the member loads the page is its skeleton whole: a bar of its
    // own in the header's place (two square blocks and a title bar on the
    // header's band, as tall as the header that follows), the profile card's
    // circle of 120, its two bars and a rounded bar where Delete Member goes,
    // then the three cards.
    void detailsSkeletonDrawsTheWholePage()
    {
        Session s(true, {1280, 1100}); // tall enough for every card
        holdDetails(s);
        MembersWindow w(s.app);
        auto *page = new SeeMemberScreen(7);
        w.nav->push(page);
        QVERIFY(waitUntil([&] { return s.server.requestsTo(kDetails).size() == 1; }));
        RecordSkeleton *skeleton = page->frame()->skeleton();
        QVERIFY(page->frame()->isShowingSkeleton());
        VERIFY_SEEN(skeleton);
        QVERIFY(!page->frame()->header()->isVisible());
        QCOMPARE(skeleton->mapTo(page, QPoint(0, 0)).y(), 0); // from the page's top

        using K = RecordSkeleton::Piece::Kind;
        const QList<RecordSkeleton::Piece> pieces = skeleton->pieces();
        // The optionals stay empty when a piece is missing, so the check after the loop tells a
        // missing piece from a misplaced one.
        std::optional<QRectF> band, photo, profile;
        QList<QRectF> onBand, inProfile;
        int cards = 0;
        for (const auto &piece : pieces) {
            if (piece.kind == K::Band)
                band = piece.rect;
            if (piece.kind == K::Round)
                photo = piece.rect;
            // The first card in the list is taken as the profile card; the ones after it are only
            // counted.
            if (piece.kind == K::Card && !profile)
                profile = piece.rect;
            cards += piece.kind == K::Card;
        }
        QVERIFY(band && photo && profile);
        QCOMPARE(band->top(), 0.0);
        QCOMPARE(band->width(), qreal(skeleton->width()));
        QCOMPARE(photo->size(), QSizeF(120, 120));
        QCOMPARE(cards, 4); // the profile card and three sections
        // The blocks are sorted in a second pass, because they are told apart by the band and the
        // profile card they lie in, and those are known only after the first.
        for (const auto &piece : pieces) {
            if (piece.kind != K::Block)
                continue;
            if (band->contains(piece.rect))
                onBand << piece.rect;
            else if (profile->contains(piece.rect))
                inProfile << piece.rect;
        }
        QCOMPARE(onBand.size(), 3);
        // The order of the blocks is part of the check: two squares come first on the band, then
        // the bar for the title, which is more than three times as wide as it is high.
        QCOMPARE(onBand[0].width(), onBand[0].height());
        QCOMPARE(onBand[1].width(), onBand[1].height());
        QVERIFY(onBand[2].width() > 3 * onBand[2].height()); // the title's bar
        QCOMPARE(inProfile.size(), 3); // name, type, and the button's bar
        // The blocks of the profile card come from top to bottom, so the last of the three is the
        // button's bar; the next line makes sure that it lies below the second.
        const QRectF button = inProfile.last();
        QVERIFY(button.top() > inProfile[1].bottom());
        const auto radiusOf = [&](const QRectF &r) {
            // A piece is found again by its rectangle, as only the rectangles were kept from the
            // passes above. If none matches, the radius comes out as 0 and the check below fails.
            for (const auto &piece : pieces)
                if (piece.rect == r)
                    return piece.radius;
            return 0.0;
        };
        // A radius of half the height turns the ends into half circles. With 1 allowed for
        // rounding, a bar 44 high needs at least 22 - 1 = 21.
        QVERIFY(radiusOf(button) >= button.height() / 2 - 1); // rounded at its ends

        // As drawn: the band in the header's colours, the button's bar a grey block on the white card.
        const QImage shot = skeleton->grab().toImage();
        // The exact shade of the band is left open. Blue more than 60 above red is enough to tell
        // the header's colour from white or grey, where the two are equal.
        const QColor bandInk = shot.pixelColor(skeleton->width() - 20, int(band->center().y()));
        QVERIFY2(bandInk.blue() > bandInk.red() + 60, qPrintable(bandInk.name()));
        // The bar is compared with the card at a point 10 pixels inside the card's left edge, on
        // the same row, so the check rests on contrast and not on fixed shades.
        const QColor bar = shot.pixelColor(button.center().toPoint());
        const QColor card = shot.pixelColor(int(profile->left()) + 10, int(button.center().y()));
        QVERIFY2(bar.lightness() < card.lightness() - 10, qPrintable(bar.name() + " on " + card.name()));

        QVERIFY(s.server.release(kDetails));
        QVERIFY(waitUntil([&] { return page->member().has_value(); }));
        QVERIFY(!page->frame()->isShowingSkeleton());
        VERIFY_SEEN(page->frame()->header());
        // Equal heights mean that the page below does not jump when the real header takes the
        // place of the skeleton's bar.
        QCOMPARE(page->frame()->header()->height(), skeleton->ownBarHeight());
    }

    void detailsShowsStoredMember()
    {
        Session s;
        QJsonObject member = storedMember();
        // The three changed keys each need work before they are shown: the type loses its
        // underscore and is written in capitals, the fee gets two decimals, and the pincode
        // arrives as a number and has to become text.
        member.insert("membership_type", "3_months");
        member.insert("membership_fee", "1200.5");
        member.insert("pincode", 400050);
        s.server.on("POST", kDetails, ScriptedServer::json(200, body({{"success", true}, {"member", member}})));
        MembersWindow w(s.app);
        auto *page = new SeeMemberScreen(7);
        w.nav->push(page);
        QVERIFY(waitUntil([&] { return page->member().has_value(); }));
        QVERIFY(!page->frame()->isShowingSkeleton());
        // The texts of all labels in the page's content are gathered in one list; the checks ask
        // whether a text is there, not in which row it stands.
        QStringList texts;
        for (QLabel *l : page->frame()->content()->findChildren<QLabel *>())
            texts << l->text();
        QVERIFY(texts.contains("3 MONTHS"));
        QVERIFY(texts.contains("₹1200.50"));
        QVERIFY(texts.contains("400050"));
        QVERIFY(texts.contains("12\nHill Road\nLandmark: Near Park"));
        QVERIFY(texts.contains("183 days before expiry"));
        QVERIFY(texts.contains("Mild asthma"));
        // The form post carries the member id and the signed-in address.
        QCOMPARE(s.server.requestsTo(kDetails)[0].form().queryItemValue("member_id"), QStringLiteral("7"));
        QCOMPARE(s.server.requestsTo(kDetails)[0].header("authorization"), QByteArray("Bearer token-42"));
    }

    void softDeleteAsksFirstAndKeepsDialogOnFailure()
    {
        Session s;
        s.server.on("POST", kDetails, ScriptedServer::json(200, body({{"success", true}, {"member", storedMember()}})));
        // The counter steers the script as well: the first delete is refused and held back, later
        // ones succeed. It also shows whether a press sent anything.
        int deletes = 0;
        s.server.on("POST", kDelete, [&](const ScriptedServer::Request &) {
            ++deletes;
            if (deletes == 1) {
                ScriptedServer::Reply refused = ScriptedServer::json(200, R"({"success":false,"error":"Locked"})");
                refused.held = true; // answered once the ring is seen
                return refused;
            }
            return ScriptedServer::json(200, R"({"success":true})");
        });
        MembersWindow w(s.app);
        SeeMemberScreen *page = openDetails(s, w);
        QVERIFY(page);
        QVERIFY(!page->findChild<QPushButton *>("deleteRecord")->icon().isNull());

        // Cancel sends nothing.
        DeleteConfirmation *confirm = page->showDeleteConfirmation();
        // The dialog is watched through a QPointer because it is deleted on closing, and the
        // pointer turning null is the sign the test waits for.
        QPointer<GlassDialog> dialog = confirm->dialog();
        QVERIFY(dialog);
        click(confirm->cancelButton());
        QVERIFY(waitUntil([&] { return !dialog; }));
        QCOMPARE(deletes, 0);

        // The question as written, without a line of the member's name.
        confirm = page->showDeleteConfirmation();
        // The pointer has to follow the new dialog: the one it watched before is gone, and it has
        // been null since.
        dialog = confirm->dialog();
        QStringList said;
        for (const QLabel *label : dialog->findChildren<QLabel *>())
            if (label->isVisible())
                said << label->text();
        QVERIFY2(said.join('|').contains("Are you sure you want to delete this member?"), qPrintable(said.join('|')));
        QVERIFY2(!said.join('|').contains(QStringLiteral("\"%1\"").arg(storedMember().value("member_name").toString())),
                 qPrintable(said.join('|')));
        // While it runs: a white ring where Delete's words were.
        click(confirm->deleteButton());
        // The answer is held, so the button can be looked at for as long as needed while the
        // delete is under way.
        QVERIFY(waitUntil([&] { return deletes == 1; }));
        QCOMPARE(confirm->deleteButton()->text(), QString());
        VERIFY_SEEN(confirm->deleteButton()->findChild<QWidget *>("deletingRing"));
        click(confirm->deleteButton()); // a second press while it runs sends nothing
        QCoreApplication::processEvents();
        QCOMPARE(deletes, 1);
        QVERIFY(s.server.release(kDelete));
        // A refusal keeps the dialog open with Delete enabled again.
        QVERIFY(waitUntil([&] { return deletes == 1 && confirm->deleteButton()->isEnabled(); }));
        QVERIFY(dialog);
        // The refusal came with status 200, so it is the success flag in the answer that marks it
        // as one, and the answer's error text goes into the message.
        VERIFY_SNACK_SEEN(w, "Failed to delete member: Locked");

        // Success: the dialog closes, the success dialog tells where it went,
        // and after OK the directory is the only page.
        click(confirm->deleteButton());
        QVERIFY(waitUntil([&] { return !dialog; }));
        // The button is looked for by its name on the window and not on the page, because the page
        // it started from need not be there any more.
        QPushButton *ok = nullptr;
        QVERIFY(waitUntil([&] {
            ok = w.window.findChild<QPushButton *>("successOk");
            return ok && ok->isVisible();
        }));
        // It stays until OK: a green check-circle before its title, OK across it.
        GlassDialog *note = nullptr;
        for (GlassDialog *d : GlassDialog::openOn(&w.window))
            if (d->title() == QStringLiteral("Member Deleted"))
                note = d;
        QVERIFY(note);
        QCOMPARE(note->titleIcon().code(), char32_t(0xe86c));
        QCOMPARE(note->titleIconColor(), QColor(0x4C, 0xAF, 0x50));
        QVERIFY(!note->isDismissible());
        for (QLabel *l : note->findChildren<QLabel *>())
            QVERIFY2(!l->text().contains(QStringLiteral("✔")), qPrintable(l->text()));
        const QWidget *panel = ok->parentWidget();
        // The comparison is made in whole numbers: the button has to take at least eight tenths of
        // its panel's width, so of 300 pixels 240 are enough and 239 are not.
        QVERIFY2(ok->width() * 10 >= panel->width() * 8, qPrintable(QStringLiteral("%1 of %2").arg(ok->width()).arg(panel->width())));
        // The last request is the one that succeeded. Beside the member's id it carries the id of
        // the signed-in user, 42 in this session.
        const auto sent = s.server.requestsTo(kDelete).last().form();
        QCOMPARE(sent.queryItemValue("member_id"), QStringLiteral("7"));
        QCOMPARE(sent.queryItemValue("user_id"), QStringLiteral("42"));
        click(ok);
        // One page on the stack, and that one the directory: neither the deleted member's details
        // nor the page beneath them can be reached by going back.
        QVERIFY(waitUntil([&] { return w.nav->pages().size() == 1 && qobject_cast<ShowGymMembersScreen *>(w.nav->top()); }));
    }

    // A delete that times out may have been done: the member is read again
    // while Delete still spins, and only then is one thing said. The reading
    // timed out too: the member may already have been deleted, the page and
    // the dialog staying, and Delete again goes once more and ends as a
    // delete does, whether the first had gone (the back end no longer finds
    // the member: 404) or not; never an HTTP error. The reading found the
    // member gone: the delete is done, with no failure said at all. Found
    // still there: that is said, not the time-out. A second delete that
    // gets no answer either says so again, once, as the first did.
    void softDeleteTimedOutSaysItMayHaveGone_data()
    {
        // reread says how the look after a timed-out delete ends: silent gets no answer, gone
        // finds no member, there finds the member. A secondStatus of 0 means that the second
        // delete gets no answer either. The last two rows end before a second delete, so its two
        // columns play no part in them.
        QTest::addColumn<QString>("reread");
        QTest::addColumn<int>("secondStatus");
        QTest::addColumn<QByteArray>("secondAnswer");
        QTest::newRow("read again times out, the first had gone")
            << "silent" << 404 << QByteArray(R"({"success":false,"error":"Member not found"})");
        QTest::newRow("read again times out, the first had not") << "silent" << 200 << QByteArray(R"({"success":true})");
        QTest::newRow("read again times out, so does the second delete") << "silent" << 0 << QByteArray();
        QTest::newRow("read again finds it gone") << "gone" << 0 << QByteArray();
        QTest::newRow("read again finds it there") << "there" << 0 << QByteArray();
    }
    void softDeleteTimedOutSaysItMayHaveGone()
    {
        QFETCH(QString, reread);
        QFETCH(int, secondStatus);
        QFETCH(QByteArray, secondAnswer);
        Session s;
        int loads = 0, deletes = 0;
        s.server.on("POST", kDetails, [&](const ScriptedServer::Request &) {
            // The first load is the page opening; any later one is the look after a delete.
            // Counting is what separates them, as both ask the same path.
            const bool again = ++loads > 1;
            ScriptedServer::Reply reply = again && reread == QLatin1String("gone")
                                              ? ScriptedServer::json(200, body({{"success", false}, {"error", "Member not found"}}))
                                              : ScriptedServer::json(200, body({{"success", true}, {"member", storedMember()}}));
            // A look is either silent, ending in a time-out of its own, or held until the test has
            // seen the dialog still busy.
            reply.silent = again && reread == QLatin1String("silent");
            reply.held = again && !reply.silent; // answered once looked at below
            return reply;
        });
        s.server.on("POST", kDelete, [&](const ScriptedServer::Request &) {
            ScriptedServer::Reply reply = ScriptedServer::json(secondStatus, secondAnswer);
            // The first delete gets no answer in any row; the second gets none only where the row
            // gives 0 as its status.
            reply.silent = ++deletes == 1 || secondStatus == 0;
            return reply;
        });
        MembersWindow w(s.app);
        SeeMemberScreen *page = openDetails(s, w);
        QVERIFY(page);
        DeleteConfirmation *confirm = page->showDeleteConfirmation();
        QPointer<GlassDialog> dialog = confirm->dialog();
        click(confirm->deleteButton());
        // The delete has timed out and the member is being read again:
        // nothing is said yet, as Delete cannot be pressed.
        QVERIFY(waitUntil([&] { return loads == 2; }));
        // Cancel being off shows that the dialog is still busy with the look, and the empty list
        // of messages shows that the time-out was not announced early.
        QVERIFY(!confirm->cancelButton()->isEnabled());
        QVERIFY2(s.app.snacks().isEmpty(), qPrintable(s.app.snacks().join('\n')));
        // In the silent rows no answer is held, so there is nothing to release and the look ends
        // by its own time-out.
        if (reread != QLatin1String("silent"))
            QVERIFY(s.server.release(kDetails));
        const QString timedOut = QStringLiteral("Error deleting member: the request timed out. The member may already have been "
                                                "deleted: press Delete again to make sure.");

        // The row in which the member is gone ends here: the dialog closes without another press,
        // the success note comes up with no failure before it, and one delete was enough.
        if (reread == QLatin1String("gone")) {
            QVERIFY(waitUntil([&] { return !dialog; }));
            QPushButton *ok = nullptr;
            QVERIFY(waitUntil([&] {
                ok = w.window.findChild<QPushButton *>("successOk");
                return ok && ok->isVisible();
            }));
            QVERIFY2(s.app.snacks().isEmpty(), qPrintable(s.app.snacks().join('\n')));
            QCOMPARE(deletes, 1);
            click(ok);
            QVERIFY(waitUntil([&] { return w.nav->pages().size() == 1 && qobject_cast<ShowGymMembersScreen *>(w.nav->top()); }));
            return;
        }

        QVERIFY(waitUntil([&] { return confirm->cancelButton()->isEnabled(); }));
        QVERIFY(confirm->deleteButton()->isEnabled());
        QCOMPARE(deletes, 1);
        QVERIFY(dialog);
        QCOMPARE(w.nav->top(), page);
        // Two outcomes share these checks and differ in their words alone. If the look found the
        // member, that is said; if the look got no answer either, the delete's own time-out is
        // what is reported.
        const QString said = reread == QLatin1String("there")
                                 ? QStringLiteral("This member is still there: the delete may not have gone through. Try again.")
                                 : timedOut;
        QCOMPARE(w.snack(), said);
        VERIFY_SNACK_SEEN(w, said);
        // Said once, now that Delete can be pressed; nothing else beside it.
        QCOMPARE(s.app.snacks(), QStringList{said});
        if (reread == QLatin1String("there"))
            return;

        click(confirm->deleteButton());
        if (secondStatus == 0) {
            // The ring stops and the same words come again: one message, the dialog staying.
            QVERIFY(waitUntil([&] { return loads == 3; }));
            QVERIFY(!confirm->cancelButton()->isEnabled());
            // The list still holds the first message alone: the second time-out must not be told
            // until the look that follows it has ended as well.
            QVERIFY2(s.app.snacks() == QStringList{timedOut}, qPrintable(s.app.snacks().join('\n')));
            QVERIFY(waitUntil([&] { return confirm->cancelButton()->isEnabled(); }));
            QVERIFY(confirm->deleteButton()->isEnabled());
            QCOMPARE(deletes, 2);
            QVERIFY(dialog);
            QCOMPARE(w.snack(), timedOut);
            VERIFY_SNACK_SEEN(w, timedOut);
            // The same words stand twice in the list of what was said, once for each delete.
            QCOMPARE(s.app.snacks(), (QStringList{timedOut, timedOut}));
            return;
        }
        QVERIFY(waitUntil([&] { return !dialog; }));
        QCOMPARE(deletes, 2);
        QPushButton *ok = nullptr;
        QVERIFY(waitUntil([&] {
            ok = w.window.findChild<QPushButton *>("successOk");
            return ok && ok->isVisible();
        }));
        // The row with a 404 comes through here too: the member not being found means that the
        // first delete worked, so neither the status nor a failure may appear among the messages.
        for (const QString &shown : w.snacks())
            QVERIFY2(!shown.contains("HTTP Error") && !shown.contains("Failed to delete"), qPrintable(shown));
        click(ok);
        QVERIFY(waitUntil([&] { return w.nav->pages().size() == 1 && qobject_cast<ShowGymMembersScreen *>(w.nav->top()); }));
        QCOMPARE(deletes, 2);
    }

    // --- New member --------------------------------------------------------------

    // The form's rows on a wide window: the photo box beside Member Name and
    // Father Name, then Date of Birth with Gender, Email with Phone,
    // Emergency Contact alone; on a narrow one each under the other, the
    // photo box centred.
    void newMemberRowsByWidth_data()
    {
        // 600 is the first width laid out in pairs and 599 the last one with each field under the
        // other.
        QTest::addColumn<int>("width");
        QTest::newRow("wide") << 1280;
        QTest::newRow("from 600") << 600;
        QTest::newRow("650") << 650;
        QTest::newRow("599") << 599;
        QTest::newRow("narrow") << 480;
    }
    void newMemberRowsByWidth()
    {
        QFETCH(int, width);
        Session s;
        s.app.resize(QSize(width, 900));
        MembersWindow w(s.app);
        auto *screen = new NewMemberScreen;
        w.nav->push(screen);
        QCoreApplication::processEvents();
        // The fields and the photo box need not share a parent, so their rectangles are brought
        // into the screen's coordinates before they are compared.
        const auto at = [&](QWidget *widget) { return QRect(widget->mapTo(screen, QPoint()), widget->size()); };
        const auto field = [&](const char *key) { return at(screen->form()->field(QString::fromLatin1(key))); };
        const QRect photo = at(screen->form()->photoBox());
        const QRect name = field("member_name"), father = field("father_name"), born = field("date_of_birth"),
                    gender = field("gender"), email = field("email"), phone = field("phone"),
                    emergency = field("emergency_contact");
        if (width >= 600) {
            QVERIFY(photo.right() < name.left());
            QCOMPARE(father.left(), name.left());
            QVERIFY(father.top() > name.bottom());
            // The box stands between the two fields' tops and bottoms.
            QVERIFY(photo.top() >= name.top() && photo.bottom() <= father.bottom());
            QCOMPARE(born.top(), gender.top());
            QVERIFY(born.top() > father.bottom() && born.right() < gender.left());
            QCOMPARE(email.top(), phone.top());
            QVERIFY(emergency.top() > email.bottom());
            // Alone in its row, the field spans both columns and the gap between them, which makes
            // it more than twice as wide as a single column.
            QVERIFY(emergency.width() > 2 * email.width());
        } else {
            QVERIFY(photo.bottom() < name.top());
            // The centres may lie 2 pixels apart, as halving an odd width rounds.
            QVERIFY(qAbs(photo.center().x() - name.center().x()) <= 2);
            for (const QRect &below : {father, born, gender, email})
                QCOMPARE(below.left(), name.left());
            QVERIFY(father.top() > name.bottom() && gender.top() > born.bottom());
        }
    }

    // Each tab is told by its words and its mark: a pencil for the form, a
    // table for the spreadsheet.
    void newMemberTabMarks()
    {
        Session s;
        MembersWindow w(s.app);
        auto *screen = new NewMemberScreen;
        w.nav->push(screen);
        QCoreApplication::processEvents();
        QTabWidget *tabs = screen->tabs();
        QVERIFY(tabs);
        QCOMPARE(tabs->count(), 2);
        const QColor ink = screen->setup().accent.strong;
        const QList<QPair<QString, char16_t>> expected{{"Manual Entry", 0xe3c9}, {"Excel Import", 0xe265}};
        for (int i = 0; i < expected.size(); ++i) {
            QCOMPARE(tabs->tabText(i), expected[i].first);
            // Both marks are drawn at 18 by 18 with a pixel ratio of 1, so that the two images can
            // match exactly. The null check is needed because two null images are equal and would
            // pass.
            const QImage shown = tabs->tabIcon(i).pixmap(QSize(18, 18), 1.0).toImage();
            const QImage mark = MaterialIcon(expected[i].second).toIcon(ink, 18).pixmap(QSize(18, 18), 1.0).toImage();
            QVERIFY2(!mark.isNull() && shown == mark, qPrintable(expected[i].first));
        }
    }

    // The member forms' date and time fields are blank while empty: neither
    // the new member form nor a registration's completion form gives them a
    // hint. Other forms keep the shared field's "yyyy-mm-dd" and "hh:mm".
    void pickerHintsByForm_data()
    {
        // Keys and hints run side by side, one hint for each key. An empty hint means that the
        // field shows nothing while it is blank.
        QTest::addColumn<QString>("form");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("hints");
        QTest::newRow("new member") << "new" << QStringList{"date_of_birth", "workout_time", "joining_date"}
                                    << QStringList{"", "", ""};
        QTest::newRow("completion") << "completion" << QStringList{"workout_time", "joining_date"} << QStringList{"", ""};
        QTest::newRow("a form of the kit's own") << "kit" << QStringList{"day", "time"} << QStringList{"yyyy-mm-dd", "hh:mm"};
    }
    void pickerHintsByForm()
    {
        QFETCH(QString, form);
        QFETCH(QStringList, keys);
        QFETCH(QStringList, hints);
        Session s;
        s.server.on("POST", kSelf, ScriptedServer::json(200, body({{"success", true},
                                                                  {"members", QJsonArray{QJsonObject{{"id", 5}, {"member_name", "Kavya"}}}}})));
        MembersWindow w(s.app);
        QWidget *page = nullptr;
        if (form == "new") {
            page = new NewMemberScreen;
        } else if (form == "completion") {
            page = new GymSelfResultScreen;
        } else {
            page = new QWidget;
            auto *grid = new FormGrid(page);
            // The third form is built from two field descriptions that set no hint of their own,
            // so what shows in them is the default of the shared field.
            RecordField day, time;
            day.key = "day";
            day.kind = RecordFieldKind::Date;
            time.key = "time";
            time.kind = RecordFieldKind::Time;
            FormFields::addAll(grid, {day, time});
        }
        w.nav->push(page);
        // A completion form belongs to a card, and the cards are built from the list's answer, so
        // the test waits until the form of member 5 exists.
        if (auto *self = qobject_cast<GymSelfResultScreen *>(page))
            QVERIFY(waitUntil([&] { return !self->isLoading() && self->formOf(5); }));
        QStringList shown;
        for (const QString &key : std::as_const(keys)) {
            PickerField *picker = nullptr;
            for (PickerField *p : page->findChildren<PickerField *>())
                if (p->key() == key)
                    picker = p;
            QVERIFY2(picker, qPrintable(key));
            QVERIFY(picker->value().isEmpty() || key == "joining_date"); // today's day stands in the joining date
            shown << picker->lineEdit()->placeholderText();
        }
        QCOMPARE(shown, hints);
    }

    void newMemberSendsDefaultsAndPhoto()
    {
        Session s;
        s.server.on("POST", kSubmit, ScriptedServer::json(200, R"({"success":true})"));
        MembersWindow w(s.app);
        auto *screen = new NewMemberScreen;
        w.nav->push(screen);
        QCOMPARE(screen->value("trainer_name"), QStringLiteral("self"));
        QCOMPARE(screen->value("reminder_days"), QStringLiteral("30"));
        // Two blanks count as a name here, so with the city set only the phone is missing. The
        // message still names the three required fields together.
        screen->setValue("member_name", "  ");
        screen->setValue("city", "Pune");
        await(screen->submitMemberForm());
        QVERIFY(s.server.requestsTo(kSubmit).isEmpty());
        QCOMPARE(w.snack(), QStringLiteral("Member Name, City, and Phone are required fields."));
        screen->setValue("phone", "98200");
        // An emptied trainer goes out as self, the same value the form opened with.
        screen->setValue("trainer_name", "");
        screen->choosePhoto(writeFile(s.env.dir.filePath("Front.JPEG"), TestPictures::picture("jpg")));
        screen->choosePhoto(s.env.dir.filePath("x.gif")); // refused, the earlier photo stays
        await(screen->submitMemberForm());
        const SentForm f = sentForm(s.server.requestsTo(kSubmit).value(0));
        // The account's address and id lead the form, before the member's own fields. The name is
        // sent with its blanks, untrimmed.
        QCOMPARE(f.names().mid(0, 3), (QStringList{"user_email", "user_id", "member_name"}));
        QCOMPARE(f.value("member_name"), QStringLiteral("  "));
        QCOMPARE(f.value("gender"), QStringLiteral("male"));
        QCOMPARE(f.value("trainer_name"), QStringLiteral("self"));
        QCOMPARE(f.value("membership_type"), QStringLiteral("1_month"));
        QCOMPARE(f.value("reminder_days"), QStringLiteral("30"));
        QCOMPARE(f.files.size(), 1);
        // The extension is that of the chosen file in lower case: Front.JPEG becomes
        // member_image.jpeg, not member_image.jpg. The refused GIF has left no trace, as one file
        // is sent.
        QCOMPARE(f.files[0].fileName, QStringLiteral("member_image.jpeg"));
        QVERIFY(waitUntil([&] { return qobject_cast<GymMemberInfoScreen *>(w.nav->top()) && w.nav->pages().size() == 1; }));
    }

    void newMember401LosesSession()
    {
        Session s;
        s.server.on("POST", kSubmit, ScriptedServer::json(401, R"({"success":false,"error":"expired"})"));
        MembersWindow w(s.app);
        auto *screen = new NewMemberScreen;
        w.nav->push(screen);
        screen->setValue("member_name", "Asha");
        screen->setValue("city", "Pune");
        screen->setValue("phone", "98200");
        await(screen->submitMemberForm());
        QVERIFY(waitUntil([] { return !AuthService::getCurrentUser(); }));
        QCOMPARE(s.app.loginNotice(), QStringLiteral("Session expired. Please login again."));
    }

    void newMemberHasTimeLimit()
    {
        Session s;
        // The submit gets no answer at all, so only the form's own time limit can bring it to an
        // end.
        s.server.on("POST", kSubmit, ScriptedServer::Reply{200, {}, "application/json", {}, true});
        MembersWindow w(s.app);
        auto *screen = new NewMemberScreen;
        w.nav->push(screen);
        screen->setValue("member_name", "Asha");
        screen->setValue("city", "Pune");
        screen->setValue("phone", "98200");
        // The task is kept and not awaited at once: the form has to be looked at between the start
        // and the end of the sending.
        auto sending = screen->submitMemberForm();
        // While it waits: a white ring in place of the button's words.
        QVERIFY(!screen->addButton()->isEnabled());
        QCOMPARE(screen->addButton()->text(), QString());
        QVERIFY(screen->addButton()->findChild<QWidget *>("submitRing")->isVisible());
        await(std::move(sending));
        QVERIFY(!screen->isBusy());
        QVERIFY(screen->addButton()->isEnabled());
        QCOMPARE(screen->addButton()->text(), QStringLiteral("Add Member"));
        QVERIFY(!screen->addButton()->findChild<QWidget *>("submitRing")->isVisible());
        // What was typed stays in the form after the failure, so the user can send it again.
        QCOMPARE(screen->value("member_name"), QStringLiteral("Asha"));
        {
            const QString said = SnackBar::current(&w.window);
            QVERIFY2(said.startsWith("Error: "), qPrintable(said));
            QCOMPARE(w.unseenSnack(said), QString());
        }
    }

    void importRunningHoldsBackArrow()
    {
        Session s;
        MembersWindow w(s.app);
        w.nav->push(new QWidget);
        auto *screen = new NewMemberScreen;
        w.nav->push(screen);
        // The state is set by hand; no spreadsheet is read. While it is on, goBack() leaves the
        // page where it is and says why.
        screen->setImportRunning(true);
        screen->goBack();
        QCOMPARE(w.nav->top(), screen);
        QCOMPARE(w.snack(), QStringLiteral("Import in progress. Please wait until it finishes."));
        screen->setImportRunning(false);
        screen->goBack();
        // Leaving goes to the hub and not to the empty page beneath: the whole stack is replaced,
        // which is why a single page is left.
        QVERIFY(qobject_cast<GymMemberInfoScreen *>(w.nav->top()));
        QCOMPARE(w.nav->pages().size(), 1);
    }

    // --- Self-registered --------------------------------------------------------

    // The completion form pairs its fields only when it is wider than 600:
    // a wider window never shows fewer columns where the margins step.
    void selfFormPairsWiderThan600_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("699") << 699 << 1;
        // At 700 the window is wider than 600 but the form inside it is not, as margins and card
        // take their share, so one column is expected.
        QTest::newRow("700") << 700 << 1;
        QTest::newRow("1000") << 1000 << 2;
    }
    void selfFormPairsWiderThan600()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        Session s;
        s.server.on("POST", kSelf, ScriptedServer::json(200, body({{"success", true}, {"members", QJsonArray{QJsonObject{{"id", 5}, {"member_name", "Kavya"}}}}})));
        s.app.resize(QSize(width, 800));
        MembersWindow w(s.app);
        auto *screen = new GymSelfResultScreen;
        w.nav->push(screen);
        QVERIFY(waitUntil([&] { return !screen->isLoading(); }));
        QCoreApplication::processEvents();
        auto *form = screen->findChild<FormGrid *>();
        QVERIFY(form);
        QVERIFY(waitUntil([&] { return form->columns() == columns; }));
        // This comparison ties the columns to the form's own width, so the rule itself is checked
        // and not just its outcome at three window widths.
        QCOMPARE(form->columns(), form->width() > 600 ? 2 : 1);
        const QRect trainer(form->field("trainer_name")->mapTo(form, QPoint()), form->field("trainer_name")->size());
        const QRect time(form->field("workout_time")->mapTo(form, QPoint()), form->field("workout_time")->size());
        // Trainer and time stand on the same line exactly when there are two columns.
        QCOMPARE(trainer.top() == time.top(), columns == 2);
    }

    // Narrow windows: the cards fit without sideways scrolling, the photo
    // is smaller below 400, and "Add Photo" stands in the head until one is chosen.
    void selfNarrowLayout_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("photo");
        QTest::newRow("360") << 360 << 56;
        QTest::newRow("399") << 399 << 56;
        QTest::newRow("420") << 420 << 56; // its card narrower than 400
        QTest::newRow("800") << 800 << 76;
    }
    void selfNarrowLayout()
    {
        QFETCH(int, width);
        QFETCH(int, photo);
        Session s;
        const QJsonArray waiting{QJsonObject{{"id", 5}, {"member_name", "Kavya Subramaniam Iyer"}, {"workout_time", ""},
                                             {"address_line1", "Flat 12, Sunrise Apartments"}, {"city", "Bengaluru"},
                                             {"email", "kavya.subramaniam.iyer.member@longgymdomain.example.com"}}};
        s.server.on("POST", kSelf, ScriptedServer::json(200, body({{"success", true}, {"members", waiting}})));
        s.app.resize(QSize(width, 800));
        MembersWindow w(s.app);
        auto *screen = new GymSelfResultScreen;
        w.nav->push(screen);
        // While it loads: a ring over the words.
        auto *ring = screen->findChild<QWidget *>("loadingRing");
        QVERIFY(ring);
        // The ring and the words have to sit in the same container, so that both belong to the one
        // loading view.
        QCOMPARE(ring->parentWidget(), screen->findChild<QLabel *>("loadingWords")->parentWidget());
        QVERIFY(waitUntil([&] { return !screen->isLoading(); }));
        auto *box = screen->findChild<PhotoBox *>("cardPhoto");
        QVERIFY(waitUntil([&] { return box->width() == photo; }));
        QCoreApplication::processEvents();
        // A minimum width above the window's would push the page wider than the test asked for,
        // and the layout looked at would not be the narrow one.
        QVERIFY2(screen->minimumSizeHint().width() <= width, qPrintable(QString::number(screen->minimumSizeHint().width())));
        QCOMPARE(screen->width(), width);
        auto *scroll = screen->findChild<QScrollArea *>();
        QVERIFY(scroll);
        QVERIFY(!scroll->horizontalScrollBar()->isVisible());
        // Side margins step with the width; the back button keeps its words on its own line.
        auto *card = box->parentWidget();
        // Climbs from the photo box to the ancestor that lies directly in the scrolled content,
        // which is the whole card.
        while (card && card->parentWidget() != scroll->widget())
            card = card->parentWidget();
        QVERIFY(card);
        // The margin is 12 below 400, 20 below 700 and 32 from there on. At 420 this leaves 420 -
        // 2 * 20 = 380 for the card, which is why that row expects the small photo although the
        // window is wider than 400.
        QCOMPARE(card->mapTo(scroll->viewport(), QPoint(0, 0)).x(), width < 400 ? 12 : width < 700 ? 20 : 32);
        auto *back = screen->findChild<QToolButton *>("backToDashboard");
        QCOMPARE(back->text(), QStringLiteral("Back to Dashboard"));
        QCOMPARE(back->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
        VERIFY_SEEN(back);
        auto *header = screen->findChild<PageHeader *>();
        QVERIFY(header);
        {
            // A white button on the blue band, not words on it.
            const QImage band = header->grab().toImage();
            // One sample lies 4 pixels inside the button's left edge, the other 8 pixels past its
            // right edge, both at half the button's height.
            const QColor face = band.pixelColor(back->mapTo(header, QPoint(4, back->height() / 2)));
            const QColor beside = band.pixelColor(back->mapTo(header, QPoint(back->width() + 8, back->height() / 2)));
            QVERIFY2(face.lightness() > 245, qPrintable(face.name()));
            QVERIFY2(beside.blue() > beside.red() + 60, qPrintable(beside.name()));
        }
        QVERIFY(back->mapTo(header, QPoint(0, back->height())).y() <= header->titleLabel()->mapTo(header, QPoint(0, 0)).y());
        // The stock picture in a circle, never a caption; a narrow card's
        // button says it short.
        QVERIFY(!box->showsCaption());
        // Its words after an icon, no "+" in them: a person with a plus, a plain plus on the short one.
        const auto glyph = [](char16_t code) { return Icons::icon(MaterialIcon(code), Tokens::white, 18).pixmap(18, 18).toImage(); };
        // If both marks came out alike, as they could when the icon font has not loaded, the
        // comparison of the button's icon below would hold for the wrong one too.
        QVERIFY(glyph(0xe7fe) != glyph(0xe145));
        auto *submit = screen->findChild<QPushButton *>("submitMember");
        const bool compactCard = photo == 56; // the card narrower than 400
        QCOMPARE(submit->text(), compactCard ? QStringLiteral("Add Member") : QStringLiteral("Add to Main Database"));
        QCOMPARE(submit->icon().pixmap(18, 18).toImage(), glyph(compactCard ? 0xe145 : 0xe7fe));
        QLabel *hint = screen->findChild<QLabel *>("addPhotoHint");
        QVERIFY(hint);
        QCOMPARE(hint->text(), QStringLiteral("Add Photo"));
        QVERIFY(hint->isVisible());
        // The outlined button says its words after a camera, no "+".
        auto *addPhoto = screen->findChild<QPushButton *>("addPhoto");
        QVERIFY(addPhoto);
        QCOMPARE(addPhoto->text(), QStringLiteral("Add Member Photo"));
        QVERIFY(!addPhoto->icon().isNull());
        scroll->ensureWidgetVisible(addPhoto);
        QCoreApplication::processEvents();
        VERIFY_SEEN(addPhoto);
        screen->choosePhoto(5, writeFile(s.env.dir.filePath("PHOTO.JPG"), TestPictures::picture("jpg")));
        QVERIFY(!screen->findChild<QLabel *>("addPhotoHint")->isVisible());
        if (width >= 400) {
            // Made narrow afterwards: the cards follow.
            s.app.resize(QSize(360, 800));
            // The card is laid out again in place: the button fetched before the change of width
            // is the one whose words and icon change.
            QVERIFY(waitUntil([&] { return screen->findChild<PhotoBox *>("cardPhoto")->width() == 56; }));
            QCOMPARE(submit->text(), QStringLiteral("Add Member"));
            QCOMPARE(submit->icon().pixmap(18, 18).toImage(), glyph(0xe145));
        }
    }

    // While one completion is held, every card's submit is off and shows a
    // small white ring on its own colour in place of its words and mark,
    // the gym's and the library's alike, and a change of width meanwhile
    // does not bring the words back; after the answer the words come back,
    // as the width then asks.
    void selfSubmitRingsOnEveryCard_data()
    {
        // The last column names the form field that a completion carries and a list request does
        // not; in both rows one path serves the two calls.
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("business");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("sendsWith");
        QTest::newRow("gym") << "GymSelfResultScreen" << "gym" << kSelf << "submit_member";
        QTest::newRow("library") << "LibrarySelfResultScreen" << "library" << "/institute/get_preregistered_members1"
                                 << "pre_member_id";
    }
    void selfSubmitRingsOnEveryCard()
    {
        QFETCH(QString, screen);
        QFETCH(QString, business);
        QFETCH(QString, path);
        QFETCH(QString, sendsWith);
        Session s(false);
        // The session is made without the usual sign-in, because the account has to belong to the
        // kind of business the row names.
        s.env.signIn(42, "owner@" + business + ".test", business, "token-42");
        const QJsonArray waiting{QJsonObject{{"id", 5}, {"member_name", "Kavya"}, {"table_number", "12"}},
                                 QJsonObject{{"id", 6}, {"member_name", "Dev"}, {"table_number", "14"}}};
        s.server.on("POST", path, [&](const ScriptedServer::Request &r) {
            // sentForm() gives a marker text for a field that was not sent. Any other value means
            // that this is a completion, which is held; a list request is answered at once.
            if (sentForm(r).value(sendsWith) != QLatin1String("<absent>")) {
                ScriptedServer::Reply held = ScriptedServer::json(200, R"({"success":true})");
                held.held = true;
                return held;
            }
            return ScriptedServer::json(200, body({{"success", true}, {"members", waiting}}));
        });
        MembersWindow w(s.app);
        auto *page = s.app.open<SelfRegistrationPage>(screen, business == "gym" ? BusinessKind::Gym : BusinessKind::Library);
        QVERIFY(page);
        QVERIFY(waitUntil([&] { return !page->isLoading(); }));
        QCOMPARE(page->shownIds(), (QList<qint64>{5, 6}));
        QPushButton *pressed = page->submitButtonOf(5), *other = page->submitButtonOf(6);
        const QString words = other->text();
        QVERIFY(!words.isEmpty() && !other->icon().isNull());
        // The height before the submit is the measure for both buttons while they show their
        // rings.
        const int height = other->height();
        const auto ringOf = [](QPushButton *b) { return b->findChild<QWidget *>(QStringLiteral("submitRing")); };
        QVERIFY(ringOf(other) && !ringOf(other)->isVisible());
        // The lookup gives null where the form has no such field, so the value is set only on
        // cards that ask for a table.
        for (const qint64 id : {5, 6})
            if (FormField *table = page->formOf(id)->field("table_number"))
                table->setValue("12"); // the library's one required field
        // Member 5 is the one that is sent, while member 6 is just another card in the list; both
        // buttons then have to pass the same checks.
        auto task = page->submitMember(5);
        QVERIFY2(waitUntil([&] { return s.server.requestsTo(path).size() == 2; }), qPrintable(w.snack()));
        for (QPushButton *b : {pressed, other}) {
            QVERIFY(!b->isEnabled());
            QVERIFY(b->text().isEmpty() && b->icon().isNull());
            QCOMPARE(b->height(), height); // the card does not jump
            QWidget *ring = ringOf(b);
            QVERIFY(ring && ring->isVisible());
            QVERIFY2(ring->width() <= 24 && ring->height() < b->height(), qPrintable(QString::number(ring->width())));
            QVERIFY(qAbs(ring->geometry().center().x() - b->rect().center().x()) <= 2);
            // White on the button's own colour, not on the pale of a refused button.
            const QImage shot = b->grab().toImage();
            const QColor fill = shot.pixelColor(8, b->height() / 2);
            QVERIFY2(fill.lightness() < 180, qPrintable(fill.name()));
            // Counts the nearly white pixels in the ring's rectangle. A ring that turns has no
            // single point that is sure to be white, so more than 5 of them anywhere in the
            // rectangle are taken as proof that it is drawn.
            int white = 0;
            const QRect around = ring->geometry();
            for (int x = around.left(); x <= around.right(); ++x)
                for (int y = around.top(); y <= around.bottom(); ++y)
                    white += shot.pixelColor(x, y).lightness() > 235;
            QVERIFY2(white > 5, qPrintable(QString::number(white)));
        }
        // The width changes between the sending and the answer, where laying the cards out again
        // could put the words back too soon. The wait below makes sure that the cards have really
        // taken their new width before the buttons are looked at.
        s.app.resize(QSize(360, 800));
        // The cards have taken their narrow width, the words still away.
        QVERIFY(waitUntil([&] { return other->parentWidget()->width() < 360; }));
        QVERIFY(other->text().isEmpty() && other->icon().isNull());
        QVERIFY(s.server.release(path));
        await(std::move(task));
        QCOMPARE(page->shownIds(), QList<qint64>{6});
        QVERIFY(other->isEnabled());
        QVERIFY(!ringOf(other)->isVisible());
        QCOMPARE(other->text(), QStringLiteral("Add Member")); // the narrow card's words
        QVERIFY(!other->icon().isNull());
    }

    // A completion that timed out is looked for before it goes again: while
    // the list is read the buttons ring and take no press, as while sending.
    // Gone from the list, nothing is sent and the card goes; still waiting,
    // it is sent once more.
    void selfTimedOutCompletionIsLookedForFirst_data()
    {
        QTest::addColumn<bool>("gone");
        QTest::newRow("added after all") << true;
        QTest::newRow("still waiting") << false;
    }
    void selfTimedOutCompletionIsLookedForFirst()
    {
        QFETCH(bool, gone);
        Session s;
        const QJsonObject kavya{{"id", 5}, {"member_name", "Kavya"}}, dev{{"id", 6}, {"member_name", "Dev"}};
        // Lists and completions come over one path, so each has its own counter. The numbers
        // decide how the script answers and what the test expects.
        int lists = 0, completions = 0;
        s.server.on("POST", kSelf, [&](const ScriptedServer::Request &r) {
            if (sentForm(r).value("submit_member") == "true") {
                ScriptedServer::Reply reply = ScriptedServer::json(200, R"({"success":true})");
                // The first completion is never answered, so it ends in a time-out in both rows,
                // whether or not the member was added by it.
                reply.silent = ++completions == 1;
                return reply;
            }
            // The condition covers the second list and later ones, and only in the row in which
            // the member was added: there Dev alone is left. The first list shows both cards in
            // either row.
            const QJsonArray waiting = ++lists > 1 && gone ? QJsonArray{dev} : QJsonArray{kavya, dev};
            ScriptedServer::Reply reply = ScriptedServer::json(200, body({{"success", true}, {"members", waiting}}));
            reply.held = lists == 2; // the look before sending again
            return reply;
        });
        MembersWindow w(s.app);
        auto *screen = new GymSelfResultScreen;
        w.nav->push(screen);
        QVERIFY(waitUntil([&] { return !screen->isLoading(); }));
        await(screen->submitMember(5));
        QCOMPARE(completions, 1);
        QVERIFY2(w.snacks().join('\n').contains("The member may already have been added"), qPrintable(w.snacks().join('\n')));

        QPushButton *pressed = screen->submitButtonOf(5);
        // The press is made where a user would make it, so the button is scrolled into the visible
        // part of the list first.
        screen->findChild<QScrollArea *>()->ensureWidgetVisible(pressed);
        QCoreApplication::processEvents();
        QVERIFY(s.app.click(pressed));
        QVERIFY(waitUntil([&] { return lists == 2; }));
        for (const qint64 id : {5, 6}) {
            QPushButton *b = screen->submitButtonOf(id);
            QVERIFY(!b->isEnabled());
            QWidget *ring = b->findChild<QWidget *>(QStringLiteral("submitRing"));
            QVERIFY(ring && ring->isVisible());
        }
        QVERIFY(s.app.click(pressed)); // taken by nothing
        QCoreApplication::processEvents();
        QCOMPARE(lists, 2);
        QVERIFY(s.server.release(kSelf));
        QVERIFY(waitUntil([&] { return !screen->isSubmitting() && screen->shownIds() == QList<qint64>{6}; }));
        // One completion if the look found the member already added, two if the card was still
        // waiting. The second one is answered, so the card of member 5 goes in both rows.
        QCOMPARE(completions, gone ? 1 : 2);
        // Where nothing more was sent, the user is told so with the setup's own text for a
        // registration that was completed before.
        if (gone)
            VERIFY_SNACK_SEEN(w, SelfRegistrationSetup().doneBefore);
        QPushButton *other = screen->submitButtonOf(6);
        QVERIFY(other->isEnabled());
        QVERIFY(!other->findChild<QWidget *>(QStringLiteral("submitRing"))->isVisible());
        QVERIFY(!other->text().isEmpty());
    }

    // Hundreds waiting: a screenful of cards is built at first and more as
    // the list nears its end, in the answer's order, none twice.
    void selfListBuildsCardsAsItScrolls()
    {
        Session s;
        constexpr int kWaiting = 150;
        QJsonArray waiting;
        for (int i = 1; i <= kWaiting; ++i)
            waiting.append(QJsonObject{{"id", i}, {"member_name", QStringLiteral("Member %1").arg(i)}});
        s.server.on("POST", kSelf, [&](const ScriptedServer::Request &) {
            return ScriptedServer::json(200, body({{"success", true}, {"members", waiting}}));
        });
        MembersWindow w(s.app);
        auto *screen = new GymSelfResultScreen;
        w.nav->push(screen);
        QVERIFY(waitUntil([&] { return !screen->isLoading(); }));
        // The ids were given out as 1 to 150 in the order of the answer, so position i must hold i
        // + 1. This one rule catches a gap, a swap and a double card: 1, 2, 2 fails at the third
        // place.
        const auto inOrder = [](const QList<qint64> &ids) {
            for (int i = 0; i < ids.size(); ++i)
                if (ids[i] != i + 1)
                    return false;
            return true;
        };
        const QList<qint64> first = screen->shownIds();
        QVERIFY2(!first.isEmpty() && first.size() < kWaiting, qPrintable(QString::number(first.size())));
        QVERIFY(inOrder(first));
        QScrollArea *scroll = nullptr;
        // The page may hold more than one scroll area; the tallest visible one is taken as the
        // list.
        for (auto *area : screen->findChildren<QScrollArea *>())
            if (area->isVisible() && (!scroll || area->height() > scroll->height()))
                scroll = area;
        QVERIFY(scroll);
        // Each turn goes to the current end, which may bring in more cards and so move the end on.
        // The 100 turns are a limit: a list that stops growing fails the count below and does not
        // hang the test.
        for (int turn = 0; turn < 100 && screen->shownIds().size() < kWaiting; ++turn) {
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
            QCoreApplication::processEvents();
        }
        QCOMPARE(screen->shownIds().size(), kWaiting);
        QVERIFY(inOrder(screen->shownIds()));
    }

    void completionSendsPhotoMultipart()
    {
        Session s;
        // Kavya has no workout time yet, while Dev's registration has both time and trainer, so
        // the two completions start from different cards.
        const QJsonArray waiting{QJsonObject{{"id", 5}, {"member_name", "Kavya"}, {"workout_time", ""},
                                             {"trainer_name", "Kabir"}, {"created_at", "2026-12-01T10:00:00Z"}},
                                 QJsonObject{{"id", 6}, {"member_name", "Dev"}, {"workout_time", "17:45"},
                                             {"trainer_name", "self"}}};
        s.server.on("POST", kSelf, [&](const ScriptedServer::Request &r) {
            const SentForm f = sentForm(r);
            if (f.value("submit_member") == "true")
                return ScriptedServer::json(200, R"({"success":true})");
            return ScriptedServer::json(200, body({{"success", true}, {"members", waiting}}));
        });
        MembersWindow w(s.app);
        auto *screen = new GymSelfResultScreen;
        w.nav->push(screen);
        QVERIFY(waitUntil([&] { return !screen->isLoading(); }));
        QCOMPARE(screen->shownIds(), (QList<qint64>{5, 6}));
        screen->formOf(5)->field("membership_type")->setValue("6_months");
        // Picking the type by its place in the list, as the user would, also sets the reminder
        // days: 6 months bring 183.
        static_cast<ChoiceField *>(screen->formOf(5)->field("membership_type"))->choose(2);
        QCOMPARE(screen->formOf(5)->field("reminder_days")->value(), QStringLiteral("183"));
        screen->formOf(5)->field("membership_fee")->setValue("5000");
        screen->choosePhoto(5, writeFile(s.env.dir.filePath("PHOTO.JPG"), TestPictures::picture("jpg")));
        // The chips under the names: their words after a mark of their own,
        // an image for the chosen photo, a check for the complete registration.
        for (const auto &[words, mark] : QList<QPair<QString, char16_t>>{{"Image Selected", 0xe3f4}, {"Complete Info", 0xe5ca}}) {
            QLabel *chip = nullptr;
            for (QLabel *l : screen->findChildren<QLabel *>())
                if (l->text() == words && l->isVisibleTo(screen))
                    chip = l;
            QVERIFY2(chip, qPrintable(words));
            auto *shown = chip->findChild<QLabel *>("badgeMark");
            QVERIFY(shown && shown->isVisibleTo(chip));
            // The expected mark is drawn anew in the chip's own text colour, at size 14 and with
            // the same pixel ratio, so the two images can be compared exactly.
            QCOMPARE(shown->pixmap().toImage(),
                     Icons::pixmap(MaterialIcon(mark), chip->palette().color(QPalette::WindowText), 14, shown->devicePixelRatioF())
                         .toImage());
            // Before the words, not over them: where the words alone are drawn.
            shown->hide();
            // With the mark hidden, the grab holds the words alone. The first column with a pixel
            // clearly darker than the chip's ground is where they begin, and the mark's right edge
            // has to lie before it.
            const QImage alone = chip->grab().toImage();
            shown->show();
            const QColor ground = alone.pixelColor(3, alone.height() / 2);
            int first = alone.width();
            for (int x = 0; x < alone.width(); ++x)
                for (int y = 0; y < alone.height(); ++y)
                    if (alone.pixelColor(x, y).lightness() < ground.lightness() - 60)
                        first = std::min(first, x);
            QVERIFY2(shown->geometry().right() < first, qPrintable(QStringLiteral("%1 over %2").arg(shown->geometry().right()).arg(first)));
            QVERIFY(shown->geometry().top() >= 0 && shown->geometry().bottom() < chip->height());
        }
        await(screen->submitMember(5));
        const auto sent = s.server.requestsTo(kSelf);
        // The last request on the path is the completion itself, so the list has not been asked
        // for again after it; the finished card is simply taken away.
        const SentForm f = sentForm(sent.last());
        QCOMPARE(f.value("pre_member_id"), QStringLiteral("5"));
        QCOMPARE(f.value("trainer_name"), QStringLiteral("Kabir"));
        QCOMPARE(f.value("membership_type"), QStringLiteral("6_months"));
        QCOMPARE(f.value("membership_fee"), QStringLiteral("5000"));
        QCOMPARE(f.files.size(), 1);
        QCOMPARE(f.files[0].name, QStringLiteral("member_image"));
        QCOMPARE(f.files[0].fileName, QStringLiteral("member_image.jpg"));
        QCOMPARE(screen->shownIds(), (QList<qint64>{6}));

        // Without a photo the completion is a plain form, with the record's
        // own trainer and time for a complete registration.
        await(screen->submitMember(6));
        const SentForm plain = sentForm(s.server.requestsTo(kSelf).last());
        QVERIFY(plain.files.isEmpty());
        QCOMPARE(plain.value("workout_time"), QStringLiteral("17:45"));
        // With the last card gone there is nothing left to complete, and the screen gives way to
        // the hub by itself.
        QVERIFY(waitUntil([&] { return qobject_cast<GymMemberInfoScreen *>(w.nav->top()); }));
    }

    void selfFormats_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("shown");
        QTest::newRow("date") << "2001-07-15" << "Jul 15, 2001";
        // Of a date with a time only the day is shown. Text in another notation, such as
        // 15/07/2001, is passed on unchanged in the next row.
        QTest::newRow("date-time") << "2024-03-05T10:00:00Z" << "Mar 5, 2024";
        QTest::newRow("other text kept") << "15/07/2001" << "15/07/2001";
        QTest::newRow("empty") << "" << "";
    }
    void selfFormats()
    {
        QFETCH(QString, date);
        QFETCH(QString, shown);
        QCOMPARE(GymSelfResultScreen::formatDate(date), shown);
        // Parts that are missing leave no stray commas behind, and a pincode stored as a number
        // becomes text.
        QCOMPARE(GymSelfResultScreen::buildAddress({{"city", "Pune"}, {"pincode", 411001}}), QStringLiteral("Pune, 411001"));
    }

    // The card's rows read the same whatever the machine's language: the
    // workout time in the 12-hour form, empty notes as "None".
    void selfCardRowsIgnoreTheMachineLocale_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("with seconds") << "17:45:00" << "5:45 PM";
        QTest::newRow("evening") << "18:30" << "6:30 PM";
        QTest::newRow("midnight") << "00:05" << "12:05 AM";
        QTest::newRow("no colon kept") << "evening" << "evening";
        QTest::newRow("out of range kept") << "25:10" << "25:10";
    }
    void selfCardRowsIgnoreTheMachineLocale()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        // A default-made QLocale is a copy of the one in force, taken before the change so that it
        // can be put back. The guard does that on every way out, a failed check included, as later
        // tests would otherwise run in German.
        const QLocale was;
        // German writes times in the 24-hour form, so a row that followed the default locale would
        // not read 5:45 PM.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const auto restore = qScopeGuard([&] { QLocale::setDefault(was); });
        Session s;
        const QJsonArray waiting{QJsonObject{{"id", 5}, {"member_name", "Kavya"}, {"workout_time", stored},
                                             {"health_notes", ""}, {"father_name", ""}}};
        s.server.on("POST", kSelf, ScriptedServer::json(200, body({{"success", true}, {"members", waiting}})));
        MembersWindow w(s.app);
        auto *screen = new GymSelfResultScreen;
        w.nav->push(screen);
        QVERIFY(waitUntil([&] { return !screen->isLoading(); }));
        // Each row's value stands right after its label.
        const auto valueOf = [screen](const QString &label) {
            const QList<QLabel *> labels = screen->findChildren<QLabel *>();
            // The loop ends one label early, so that labels[i + 1] exists for each label it looks
            // at.
            for (int i = 0; i + 1 < labels.size(); ++i)
                if (labels[i]->text() == label)
                    return labels[i + 1];
            return static_cast<QLabel *>(nullptr);
        };
        QLabel *time = valueOf("Workout Time:");
        QVERIFY(time);
        QCOMPARE(time->text(), shown);
        VERIFY_SEEN(time);
        QCOMPARE(valueOf("Health Notes:")->text(), QStringLiteral("None"));
        QCOMPARE(valueOf("Father's Name:")->text(), QStringLiteral("Not provided"));
    }

    // Each failure of either call says so where the user looks, and the
    // session stays. A failed list with nothing loaded shows the error view
    // with Retry (never "no members"), and an empty answer after it is the
    // empty view; a failed completion keeps the card and what was typed into
    // it, so the user can send again.
    void selfFailures_data()
    {
        QTest::addColumn<bool>("completion");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("silent");
        // For some rows this is only the start of the message: a time-out of the list ends in the
        // error's own text, which the row does not fix.
        QTest::addColumn<QString>("said");
        QTest::newRow("list refused") << false << 200 << QByteArray(R"({"success":false,"error":"Gym not found"})") << false
                                      << "Failed to load pre-registered members: Gym not found";
        QTest::newRow("list 403") << false << 403 << QByteArray(R"({"error":"no"})") << false << "HTTP Error: 403";
        QTest::newRow("list 429 with words") << false << 429 << QByteArray(R"({"error":"Slow down"})") << false
                                             << "Rate limit exceeded: Slow down";
        QTest::newRow("list 429 without") << false << 429 << QByteArray("{}") << false
                                          << "Rate limit exceeded: Please try again later";
        QTest::newRow("list time-out") << false << 200 << QByteArray() << true << "Error loading pre-registered members: ";
        QTest::newRow("completion refused") << true << 200 << QByteArray(R"({"success":false,"error":"Duplicate phone"})")
                                            << false << "Failed to add member: Duplicate phone";
        QTest::newRow("completion refused without words") << true << 200 << QByteArray(R"({"success":false})") << false
                                                          << "Failed to add member: Unknown error";
        QTest::newRow("completion 403") << true << 403 << QByteArray("{}") << false << "HTTP Error: 403";
        QTest::newRow("completion 429") << true << 429 << QByteArray("{}") << false
                                        << "Rate limit exceeded: Please try again later";
        QTest::newRow("completion time-out") << true << 200 << QByteArray() << true
                                             << "Error submitting member: the request timed out. The member may already have "
                                                "been added: press Add again to make sure.";
    }
    void selfFailures()
    {
        QFETCH(bool, completion);
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(bool, silent);
        QFETCH(QString, said);
        Session s;
        // The flag lets the same script fail at first and recover for the retry.
        bool failing = true;
        const QJsonArray waiting{QJsonObject{{"id", 5}, {"member_name", "Kavya"}, {"workout_time", ""}}};
        s.server.on("POST", kSelf, [&](const ScriptedServer::Request &r) {
            const bool completes = sentForm(r).value("submit_member") == "true";
            // Only the call under test fails: in the completion rows the list still loads, so
            // there is a card to send from, and in the list rows no completion is sent.
            if (failing && completes == completion) {
                ScriptedServer::Reply reply = ScriptedServer::json(status, answer);
                reply.silent = silent;
                return reply;
            }
            return ScriptedServer::json(200, body({{"success", true}, {"members", completion ? waiting : QJsonArray()}}));
        });
        MembersWindow w(s.app);
        auto *screen = new GymSelfResultScreen;
        w.nav->push(screen);
        QVERIFY(waitUntil([&] { return !screen->isLoading(); }));
        QPushButton *submit = nullptr;
        if (completion) {
            // The fee is typed before the sending, to be found unchanged in the card after the
            // failure.
            screen->formOf(5)->field("membership_fee")->setValue("4500");
            submit = screen->submitButtonOf(5);
            screen->findChild<QScrollArea *>()->ensureWidgetVisible(submit);
            QCoreApplication::processEvents();
            VERIFY_SEEN(submit);
            QVERIFY(s.app.click(submit));
            QVERIFY(waitUntil([&] { return s.server.requestsTo(kSelf).size() == 2; }));
            if (silent)
                QVERIFY(!submit->isEnabled()); // no second filing while it waits
            QVERIFY(waitUntil([&] { return !screen->isSubmitting(); }));
        }
        const QString shown = w.snack();
        QVERIFY2(shown.startsWith(said), qPrintable(shown));
        QCOMPARE(w.unseenSnack(shown), QString());
        QCOMPARE(w.nav->top(), screen); // the session stays
        if (completion) {
            QCOMPARE(screen->shownIds(), (QList<qint64>{5}));
            QCOMPARE(screen->formOf(5)->field("membership_fee")->value(), QStringLiteral("4500"));
            QVERIFY(submit->isEnabled());
            return;
        }
        QPushButton *retry = screen->findChild<QPushButton *>("retryList");
        QVERIFY(retry);
        QVERIFY(waitUntil([&] { return AppHarness::unseen(retry).isEmpty(); }));
        VERIFY_SEEN(retry);
        // unseenText() gives a reason when the words cannot be seen, so a result that is not empty
        // is the wanted one here: a failed load must not claim that nobody is waiting.
        QCOMPARE(AppHarness::unseenText(screen, "No Pre-Registered Members").isEmpty(), false);
        // From here on the script answers with an empty list, so the retry has to end in the empty
        // view and no longer in the error.
        failing = false;
        QVERIFY(s.app.click(retry));
        QVERIFY(waitUntil([&] { return s.server.requestsTo(kSelf).size() == 2 && !screen->isLoading(); }));
        VERIFY_TEXT_SEEN(screen, "No Pre-Registered Members");
        QPushButton *go = nullptr;
        for (QPushButton *b : screen->findChildren<QPushButton *>())
            if (b->text() == QLatin1String("Go to Dashboard"))
                go = b;
        QVERIFY(go);
        VERIFY_SEEN(go);
    }
};

TESSA_TEST_MAIN(TestMemberScreens)
#include "test_member_screens.moc"
