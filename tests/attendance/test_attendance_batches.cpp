// The attendance views of more people than one call may name: their ids go
// in batches the back end takes (the stand-in refuses more than 2,000), and
// every person's mark shows, the last one's too.
#include "test_main.h"
#include "app_harness.h"
#include "attendance_world.h"
#include "business_kind_metatype.h"
#include "fault_proxy.h"
#include "handlers/attendance_marks.h"
#include "net/call.h"
#include "screens/attendance/attendance_card_pages.h"
#include "store/database.h"
#include "store/record_kinds.h"
#include "store/record_shapes.h"
#include "ui/lists/list_states.h"
#include "ui/theme.h"

#include <QTest>

namespace {

namespace K = tessa::backend::RecordKinds;

struct Crowd
{
    const char *screen;
    QString peopleKind, nameKey, markKind, personKey, dayPath;
};

Crowd crowdOf(BusinessKind kind)
{
    switch (kind) {
    case BusinessKind::Library:
        return {"LibraryMemberAttendanceScreen", K::libraryMember, "member_name", "library_member_attendance", "member_id",
                "/institute/get_library_attendance"};
    case BusinessKind::Hotel:
        return {"HotelStaffAttendanceScreen", tessa::backend::RecordShapes::employee().kind, "employee_name", K::employeeAttendance,
                "employee_id", "/institute/get_staff_attendance"};
    case BusinessKind::Gym:
    case BusinessKind::Institute:
        return {"MemberAttendanceScreen", K::gymMember, "member_name", "gym_member_attendance", "member_id",
                "/institute/get_attendance"};
    }
    BusinessKinds::outOfRange(kind);
}

} // namespace

class AttendanceIdBatches : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Theme::apply(*qApp); }

    // 2,600 people: the day's marks are asked for in batches of at most the
    // calls' limit, which name every person once between them, and the
    // marks of people past the 2,000th show as stored.
    void everyMarkShowsPastTheBackEndsLimit_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::newRow("gym members") << BusinessKind::Gym;
        QTest::newRow("library members") << BusinessKind::Library;
        QTest::newRow("hotel staff") << BusinessKind::Hotel;
    }
    void everyMarkShowsPastTheBackEndsLimit()
    {
        QFETCH(BusinessKind, kind);
        const Crowd crowd = crowdOf(kind);
        AppHarness app({1280, 820}, AppHarness::Backend::StandIn);
        // The calls go through a proxy that counts them.
        FaultProxy proxy(app.standIn().backend->baseUrl());
        QVERIFY(proxy.listen());
        app.env.setServiceHost(proxy.baseUrl());
        app.signIn(kind);
        constexpr int people = 2600;
        QList<qint64> ids;
        {
            const tessa::backend::Database::Batch together(app.standIn().backend->database());
            for (int i = 0; i < people; ++i)
                ids.append(AttendanceWorld::addPerson(app, kind, crowd.peopleKind, {{crowd.nameKey, QStringLiteral("Person %1").arg(i)}}));
        }
        const qint64 owner = AttendanceWorld::accountOf(app, kind);
        const QDate today = AttendanceWorld::today();
        for (const qint64 person : {ids.first(), ids.at(2100), ids.last()})
            QVERIFY(tessa::backend::AttendanceMarks::put(app.standIn().backend->records(), owner, crowd.markKind, crowd.personKey,
                                                         person, today, {{"status", "late"}}));

        auto *page = qobject_cast<AttendanceCardsPage *>(app.open(crowd.screen, kind));
        QVERIFY(page);
        QVERIFY(app.waitFor([&] { return !page->isLoading() && page->cards()->dayKnown(); }, 60000));
        QVERIFY2(page->states()->errorText().isEmpty(), qPrintable(page->states()->errorText()));
        QVERIFY(page->cards()->rowCount() >= people);
        for (const qint64 person : {ids.first(), ids.at(2100), ids.last()})
            QCOMPARE(page->cards()->markOf(QString::number(person)).status, QStringLiteral("late"));
        QVERIFY(!page->cards()->markOf(QString::number(ids.at(2099))).isMarked());

        // The stand-in refuses a call naming more than 2,000: the marks came
        // in batches, as many as the calls' limit makes of them.
        int calls = 0;
        for (const FaultProxy::Exchange &e : proxy.exchanges())
            calls += e.path == crowd.dayPath;
        QCOMPARE(calls, int((people + Calls::kIdsPerCall - 1) / Calls::kIdsPerCall));
    }
};

TESSA_TEST_MAIN(AttendanceIdBatches)
#include "test_attendance_batches.moc"
