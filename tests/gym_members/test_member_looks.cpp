// The gym member screens in each of their states, written into the screen
// tour (<build>/screen-tour/looks-*.png) so a change of look can be compared
// picture by picture; once with the application's style sheet, once without
// it (as tests and tools run), where every widget carries its own rules.
#include "members_kit.h"

#include "screens/dashboards/gym/members/edit_member_form_screen.h"
#include "screens/dashboards/gym/members/gym_member_info_screen.h"
#include "screens/dashboards/gym/members/gym_self_result_screen.h"
#include "screens/dashboards/gym/members/member_details_screen.h"
#include "screens/dashboards/gym/members/member_directory_screen.h"
#include "screens/dashboards/gym/members/new_member_screen.h"
#include "tour.h"
#include "ui/forms/form_fields.h"
#include "ui/forms/form_page.h"
#include "ui/forms/photo_box.h"
#include "ui/glass/glass_dialog.h"
#include "ui/image_store.h"
#include "ui/records/record_cards.h"
#include "ui/records/record_details.h"
#include "ui/theme.h"
#include "test_main.h"

#include <QAbstractAnimation>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace {

// Each test answers just the calls its screen makes: the details path for the member page and the
// edit form, the list path for the directory and the edit picker, the self path for the
// registrations.
const QString kDetailsPath = QStringLiteral("/institute/get_member_details1");
const QString kListPath = QStringLiteral("/institute/get_members1");
const QString kSelfPath = QStringLiteral("/institute/gymself_mobile1");

QByteArray jsonBody(const QJsonObject &o) { return QJsonDocument(o).toJson(QJsonDocument::Compact); }

// The id decides the gender: odd ids are female and even ones male, so member 1 comes out female
// and member 2 male. Left out, the image argument goes into the record as empty text, which stands
// for a member without a photo.
QJsonObject member(int id, const QString &name, const QString &image = {})
{
    return {{"id", id},
            {"member_name", name},
            {"father_name", "Ravi Rao"},
            {"date_of_birth", "1999-01-15"},
            {"gender", id % 2 ? "female" : "male"},
            {"email", "member@example.in"},
            {"phone", "9820012345"},
            {"address_line1", "12"},
            {"address_line2", "Hill Road"},
            {"city", "Mumbai"},
            {"pincode", "400050"},
            {"trainer_name", "Kabir"},
            {"workout_time", "06:30"},
            {"joining_date", "2024-01-15"},
            {"membership_type", "6_months"},
            {"reminder_days", "183"},
            {"membership_fee", "6000"},
            {"health_notes", "Mild asthma"},
            {"member_image", image}};
}

// Only the first member has a photo, so the directory test has a single member picture to wait
// for. The long fifth name and the three-letter fourth one put a wrapping title and a very short
// one into the same grid.
QJsonArray members()
{
    return {member(1, "Asha Rao", "asha.png"), member(2, "Imran Sheikh"), member(3, "Kavya Menon"),
            member(4, "Dev"), member(5, "A member whose name is long enough to wrap onto a second line"),
            member(6, "Zoya")};
}

// The base session is built before the window, which needs its app; the constructor body then
// scripts the photo's answer, so it stands ready before a test pushes its first page. Tests bring
// up a screen through push() and take its pictures through snap().
struct Looks : MembersSession
{
    MembersWindow w{app};
    Looks()
    {
        Timing::setScale(1.0); // the pictures show what a person sees, at full length
        server.on("GET", "/institute/gymmember_image/asha.png", ScriptedServer::Reply{200, pngBytes(), "image/png", {}, false});
    }

    // Ends what moves: finite animations jump to their end, endless ones
    // (placeholders' pulses) stop at their start, so a picture does not
    // depend on when it was taken.
    void settle()
    {
        // Finishing one animation runs its handlers, and those can start another. Each round first
        // lets the event loop deliver what is pending and then ends what is running, so follow-up
        // animations are caught in a later round. An animation paused in one round is no longer
        // Running and is skipped in the next.
        for (int round = 0; round < 3; ++round) {
            QCoreApplication::processEvents();
            for (QAbstractAnimation *a : w.window.findChildren<QAbstractAnimation *>()) {
                if (a->state() != QAbstractAnimation::Running)
                    continue;
                // An animation that loops for ever has no end to jump to: Qt gives -1 as its total
                // duration. A child of a RecordSkeleton is treated the same way whatever its loop
                // count, so a placeholder is drawn at the start of its pulse.
                const bool endless = a->loopCount() < 0 || qobject_cast<RecordSkeleton *>(a->parent());
                if (endless) {
                    // The pause comes first so that the animation timer does not move it on from 0
                    // before the picture is taken.
                    a->pause();
                    a->setCurrentTime(0);
                } else {
                    // Reaching the total duration makes Qt stop a forward animation and report it
                    // finished, as if it had run its course, so whatever waits for its end goes
                    // ahead.
                    a->setCurrentTime(a->totalDuration());
                }
            }
        }
        QCoreApplication::processEvents();
    }
    void snap(const QString &name)
    {
        settle();
        // The prefix follows the style sheet really in force, not the test class, so the two runs
        // do not overwrite each other: the hub comes out as looks-hub in one and as
        // looks-plain-hub in the other.
        const QString prefix = qApp->styleSheet().isEmpty() ? QStringLiteral("looks-plain-") : QStringLiteral("looks-");
        tourSnapshot(w.window, prefix + name);
    }
    template<typename P>
    P *push(P *page)
    {
        w.nav->push(page);
        return page;
    }
};

// A picture that failed counts as settled too: its card will not change any more, and waiting for
// Ready alone would run into the limit of the wait wherever a picture cannot be had. One card
// still under way makes the answer false; a hub without cards is settled at once.
bool imagesSettled(const RecordHubSetup &setup)
{
    for (const RecordHubCard &card : setup.cards) {
        const auto state = ImageStore::instance().state(ImageStore::Source::servicePicture(card.picture));
        if (state != ImageStore::State::Failed && state != ImageStore::State::Ready)
            return false;
    }
    return true;
}

} // namespace

// The tests walk a screen through its states and take a picture of each. Apart from the tab strip
// test, the checks mainly make sure that a state is reached before its picture is taken. The
// subclass reuses the tests as they are, since Qt Test also runs the slots a class inherits.
class TestMemberLooks : public QObject
{
    Q_OBJECT

protected:
    virtual bool withAppSheet() const { return true; }

private slots:
    void initTestCase()
    {
        // Without the sheet the Fusion style is set by name, as the platform's own style would
        // make the pictures differ from one system to the next. The subclass's answer is the one
        // asked for here, because the object is complete by the time Qt Test runs this slot.
        if (withAppSheet())
            Theme::apply(*qApp);
        else
            qApp->setStyle(QStringLiteral("Fusion"));
        QApplication::setCursorFlashTime(0); // a steady text cursor
    }

    void hub()
    {
        Looks l;
        auto *hub = l.push(new GymMemberInfoScreen);
        QVERIFY(waitUntil([&] { return imagesSettled(hub->setup()); }));
        l.snap("hub");
        QTest::mouseMove(hub->cards().at(1), hub->cards().at(1)->rect().center());
        l.snap("hub-hover");
    }

    // One screen is carried through the states, so each picture builds on the ones before: the
    // typed name is still there when the photo is chosen, and both are there in the narrow picture
    // at the end.
    void newMember()
    {
        Looks l;
        auto *screen = l.push(new NewMemberScreen);
        l.snap("new-member");
        l.w.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&l.w.window));
        auto *name = static_cast<TextField *>(screen->form()->field("member_name"));
        name->lineEdit()->setFocus();
        QTest::keyClicks(name->lineEdit(), "Asha");
        l.snap("new-member-focus");
        QTest::mouseMove(screen->findChild<QPushButton *>("clearForm"));
        l.snap("new-member-clear-hover");
        screen->form()->photoBox()->setPicked(writeFile(l.env.dir.filePath("p.png"), pngBytes(QColor(0x3949AB))));
        screen->frame()->header()->backButton()->setFocus();
        QTest::mouseMove(screen->frame()->header()->backButton());
        l.snap("new-member-photo");
        screen->tabs()->setCurrentIndex(1);
        l.snap("new-member-import");
        l.w.window.resize(480, 800);
        screen->tabs()->setCurrentIndex(0);
        l.snap("new-member-narrow");
    }

    // The tab strip draws each tab as its icon and words on the strip's own
    // ground (the chosen one underlined): no box, edge or bar around a tab
    // and nothing after the last one.
    void tabsDrawOnlyTheirWords()
    {
        Looks l;
        auto *screen = l.push(new NewMemberScreen);
        l.settle();
        QTabWidget *tabs = screen->tabs();
        QTabBar *bar = tabs->tabBar();
        QCOMPARE(bar->count(), 2);
        const QPoint at = bar->mapTo(&l.w.window, QPoint(0, 0));
        const QImage strip = l.w.window.grab(QRect(at, QSize(tabs->width(), bar->height()))).toImage();
        // The ground is read near the strip's right end, at half its height, well past two tabs in
        // a wide window. The zones are compared with this one colour, so the test holds for any
        // ground the theme gives the strip.
        const QColor ground = strip.pixelColor(strip.width() - 20, strip.height() / 2);
        const auto offGround = [&](const QRect &zone) {
            for (int y = zone.top(); y <= zone.bottom(); ++y)
                for (int x = zone.left(); x <= zone.right(); ++x) {
                    const QColor c = strip.pixelColor(x, y);
                    if (qAbs(c.red() - ground.red()) > 3 || qAbs(c.green() - ground.green()) > 3
                        || qAbs(c.blue() - ground.blue()) > 3)
                        return QStringLiteral("%1 at %2,%3 (ground %4)").arg(c.name()).arg(x).arg(y).arg(ground.name());
                }
            return QString();
        };
        // A bar 48 high leaves 43 rows to look at, 0 to 42, which keeps the five lowest ones out
        // of the comparison.
        const int rows = bar->height() - 5; // above the chosen tab's underline and the strip's base line
        for (int i = 0; i < bar->count(); ++i) {
            const QRect tab = bar->tabRect(i);
            // Inside the tab's padding: above its words and at its two ends.
            for (const QRect &zone : {QRect(tab.left(), 0, tab.width(), 6), QRect(tab.left(), 0, 8, rows),
                                      QRect(tab.right() - 7, 0, 8, rows)}) {
                const QString found = offGround(zone);
                QVERIFY2(found.isEmpty(), qPrintable(bar->tabText(i) + QStringLiteral(": ") + found));
            }
        }
        const QRect after(bar->tabRect(bar->count() - 1).right() + 1, 0, 12, rows);
        const QString found = offGround(after);
        QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("after the last tab: ") + found));
    }

    void directory()
    {
        Looks l;
        bool answer = false;
        l.server.on("POST", kListPath, [&](const ScriptedServer::Request &r) {
            // The first load gets no answer, which keeps the page in its loading state for the
            // picture. Once the flag is set, a second load is started and that one is answered.
            if (!answer)
                return ScriptedServer::Reply{200, {}, "application/json", {}, true};
            const QString search = r.form().queryItemValue("search");
            return ScriptedServer::json(200, jsonBody({{"success", true}, {"members", search.isEmpty() ? members() : QJsonArray{}}}));
        });
        auto *dir = l.push(new ShowGymMembersScreen);
        l.snap("directory-loading");
        answer = true;
        dir->loadRecords();
        QVERIFY(waitUntil([&] { return !dir->isLoading(); }));
        // The photo comes by a request of its own after the list, so the end of loading alone
        // would not yet put it on the card.
        QVERIFY(waitUntil([&] { return !RecordPhotos::photoOf("/institute/gymmember_image/asha.png").isNull(); }));
        l.snap("directory");
        QWidget *viewport = dir->grid()->viewport();
        QTest::mouseMove(viewport, dir->grid()->visualRect(dir->grid()->model()->index(1, 0)).center());
        l.snap("directory-hover");
        dir->searchField()->setText("nobody");
        dir->handleSearch();
        QVERIFY(waitUntil([&] { return !dir->isLoading(); }));
        l.snap("directory-no-match");
        l.w.window.resize(420, 800);
        dir->clearSearch();
        QVERIFY(waitUntil([&] { return !dir->isLoading(); }));
        l.snap("directory-narrow");
    }

    void directoryEmptyAndFailed()
    {
        Looks l;
        bool fail = false;
        l.server.on("POST", kListPath, [&](const ScriptedServer::Request &) {
            return fail ? ScriptedServer::json(500, R"({"success":false})")
                        : ScriptedServer::json(200, R"({"success":true,"members":[]})");
        });
        auto *dir = l.push(new EditMemberScreen);
        QVERIFY(waitUntil([&] { return !dir->isLoading(); }));
        l.snap("picker-empty");
        fail = true;
        dir->loadRecords();
        QVERIFY(waitUntil([&] { return !dir->errorText().isEmpty(); }));
        VERIFY_TEXT_SEEN(dir, dir->errorText());
        QTest::mouseMove(dir->retryButton());
        l.snap("picker-failed");
    }

    void details()
    {
        Looks l;
        bool answer = false;
        l.server.on("POST", kDetailsPath, [&](const ScriptedServer::Request &) {
            if (!answer)
                return ScriptedServer::Reply{200, {}, "application/json", {}, true};
            return ScriptedServer::json(200, jsonBody({{"success", true}, {"member", member(1, "Asha Rao", "asha.png")}}));
        });
        auto *page = l.push(new SeeMemberScreen(1));
        l.snap("details-loading");
        answer = true;
        page->loadRecord();
        QVERIFY(waitUntil([&] { return page->member().has_value(); }));
        QVERIFY(waitUntil([&] { return !RecordPhotos::photoOf("/institute/gymmember_image/asha.png").isNull(); }));
        l.snap("details");
        auto *remove = page->findChild<QPushButton *>("deleteRecord");
        QTest::mouseMove(remove);
        l.snap("details-delete-hover");
        DeleteConfirmation *confirm = page->showDeleteConfirmation();
        l.snap("details-confirm");
        // The busy look is made by switching the button off by hand. No delete is sent, and this
        // test scripts no answer for one.
        confirm->deleteButton()->setEnabled(false);
        l.snap("details-confirm-busy");
        confirm->close();
    }

    void editForm()
    {
        Looks l;
        // The number picks the answer to the next load: 0 leaves it waiting, 1 refuses it and 2
        // delivers the member. It has to be changed before load() is called again.
        int answer = 0;
        l.server.on("POST", kDetailsPath, [&](const ScriptedServer::Request &) {
            if (answer == 0)
                return ScriptedServer::Reply{200, {}, "application/json", {}, true};
            if (answer == 1)
                return ScriptedServer::json(500, R"({"success":false})");
            return ScriptedServer::json(200, jsonBody({{"success", true}, {"member", member(2, "Imran Sheikh")}}));
        });
        auto *page = l.push(new EditMemberFormScreen(2));
        l.snap("edit-loading");
        answer = 1;
        page->load();
        QVERIFY(waitUntil([&] { return page->retryButton()->isVisible(); }));
        l.snap("edit-failed");
        answer = 2;
        page->load();
        QVERIFY(waitUntil([&] { return page->isLoaded(); }));
        l.snap("edit");
        QTest::mouseMove(page->findChild<QToolButton *>());
        l.snap("edit-picker-hover");
    }

    void selfRegistered()
    {
        Looks l;
        int answer = 0;
        const QJsonArray waiting{QJsonObject{{"id", 5}, {"member_name", "Kavya"}, {"workout_time", ""},
                                             {"trainer_name", "Kabir"}, {"created_at", "2026-12-01T10:00:00Z"}},
                                 QJsonObject{{"id", 6}, {"member_name", "Dev"}, {"workout_time", "17:45"},
                                             {"trainer_name", "self"}, {"city", "Pune"}}};
        l.server.on("POST", kSelfPath, [&](const ScriptedServer::Request &) {
            if (answer == 0)
                return ScriptedServer::Reply{200, {}, "application/json", {}, true};
            return ScriptedServer::json(200, jsonBody({{"success", true}, {"members", answer == 1 ? QJsonArray{} : waiting}}));
        });
        auto *screen = l.push(new GymSelfResultScreen);
        l.snap("self-loading");
        answer = 1;
        screen->loadPreRegisteredMembers();
        QVERIFY(waitUntil([&] { return !screen->isLoading(); }));
        l.snap("self-empty");
        answer = 2;
        screen->loadPreRegisteredMembers();
        QVERIFY(waitUntil([&] { return screen->shownIds().size() == 2; }));
        l.snap("self");
        screen->choosePhoto(6, writeFile(l.env.dir.filePath("dev.png"), pngBytes(QColor(0xE53935))));
        // The second card's button can lie below the visible part of the list, so it is scrolled
        // into view before the picture.
        screen->findChildren<QScrollArea *>().first()->ensureWidgetVisible(screen->submitButtonOf(6));
        l.snap("self-photo");
    }
};

// The same states without the application's style sheet.
class TestMemberLooksPlain : public TestMemberLooks
{
    Q_OBJECT
protected:
    bool withAppSheet() const override { return false; }
};

TESSA_TEST_MAIN(TestMemberLooks)
TESSA_TEST_MAIN(TestMemberLooksPlain)
#include "test_member_looks.moc"
