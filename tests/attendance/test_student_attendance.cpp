// The institute's student attendance over real widgets and real HTTP: how
// answers are read and shown (ids, batches by time of day, 12-hour times,
// months), marking a batch and saving it (the body, the marks kept while
// a save runs, leaving marks asks first), every failure said where the
// user looks with Retry where a load failed, answers for a teacher,
// student or month no longer chosen dropped, the layouts at their widths,
// the lift under the pointer and the placeholders' sweep, and a batch
// saved on the stand-in read back down to the student's month.
#include "test_main.h"
#include "app_harness.h"
#include "scripted_server.h"

#include "core/clock.h"
#include "screens/attendance/student_attendance_parts.h"
#include "screens/attendance/student_attendance_view_page.h"
#include "screens/attendance/student_marking_page.h"
#include "screens/attendance/student_month_view.h"
#include "services/auth_service.h"
#include "standin.h"
#include "store/record_kinds.h"
#include "store/record_store.h"
#include "ui/glass/glass_dialog.h"
#include "ui/shimmer.h"
#include "ui/theme.h"

#include <QCalendarWidget>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace StudentChecks {

namespace SA = StudentAttendance;

// The day the tests expect in chips, request bodies and month keys. It is read from Clock and
// turned to local time before the date is taken, so shortly after local midnight it is already the
// new local day even where UTC still has the old one.
QDate clockDay()
{
    return Clock::now().toLocalTime().date();
}

// One id is a number and one a text, and the second name is null, which reads as "Unknown". Tests
// that answer with this list wait for two teacher cards: card 0 is id 3, card 1 is id 7.
const QByteArray kTeachers = R"({"success":true,"teachers":[{"id":3,"teacher_name":"R. Iyer","email":"r@x"},
                                                            {"id":"7","teacher_name":null}]})";
// Six entries of which four can be used: id 0 and id "x" are dropped. What remains is batch 9:00
// with student 13, batch 10:00:00 with 11 and 12, and "Unknown" with 14. Tests choose batches by
// index in that order, so a changed time or id here shifts what index 0, 1 and 2 mean for them.
const QByteArray kStudents = R"({"success":true,"students":[
    {"id":11,"student_name":"Aarav","father_name":"Sanjay","roll_number":"B-1","course_name":"JEE","batch_time":"10:00:00"},
    {"id":"12","student_name":"Ishita","batch_time":"10:00:00"},
    {"id":13,"student_name":"Kabir","batch_time":"9:00"},
    {"id":0,"student_name":"Zero","batch_time":"9:00"},
    {"id":"x","student_name":"Text","batch_time":"9:00"},
    {"id":14,"student_name":"Nobatch"}]})";

// Seven teachers: more than a window of 720 shows, so the page scrolls.
QByteArray manyTeachers()
{
    QJsonArray list;
    for (int i = 1; i <= 7; ++i)
        list.append(QJsonObject{{"id", i}, {"teacher_name", QString("Teacher %1").arg(i)}});
    return QJsonDocument(QJsonObject{{"success", true}, {"teachers", list}}).toJson();
}

// What shows past the window's sides: a widget, or a page that scrolls
// sideways; empty when everything fits.
QString overflowOf(QWidget *window)
{
    // A scroll area clips what is too wide for it, so its own sideways scroll bar is looked for
    // first; its name tells more than that of some clipped child.
    for (QScrollArea *scroll : window->findChildren<QScrollArea *>())
        if (scroll->isVisible() && scroll->horizontalScrollBar()->isVisible())
            return QString("%1 scrolls sideways").arg(scroll->objectName());
    // Hidden widgets may still have an old or default geometry, and widgets that are windows have
    // a place of their own, so both are passed over.
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisible() || w->isWindow())
            continue;
        // Places are compared in the window's coordinates, whatever the depth of nesting. In a
        // window 420 wide, a widget from 400 to 420 fits and one from 400 to 421 is reported.
        // Heights are not looked at, as pages may scroll down.
        const QPoint at = w->mapTo(window, QPoint(0, 0));
        if (at.x() < 0 || at.x() + w->width() > window->width())
            return QString("%1 (%2) spans %3 to %4 of %5")
                .arg(w->objectName(), w->metaObject()->className())
                .arg(at.x())
                .arg(at.x() + w->width())
                .arg(window->width());
    }
    return {};
}

// The two actions of a dialog: one height, in line, their faces alike.
void verifyActionsAlike(QAbstractButton *a, QAbstractButton *b)
{
    // The cast gives null for a missing button as well as for one of another class, so a lookup by
    // a wrong object name fails at the check below and not in a null access. A failing check
    // returns from this helper and marks the test failed, but the calling test goes on.
    auto *first = qobject_cast<StudentParts::PillButton *>(a);
    auto *second = qobject_cast<StudentParts::PillButton *>(b);
    QVERIFY(first && second);
    QCOMPARE(first->height(), second->height());
    // The buttons may have different parents, so their tops are compared in window coordinates;
    // y() alone is relative to the parent.
    QCOMPARE(first->mapTo(first->window(), QPoint()).y(), second->mapTo(second->window(), QPoint()).y());
    QCOMPARE(first->face().top(), second->face().top());
    QCOMPARE(first->face().height(), second->face().height());
}

// Every line written to the console while it lives.
class ConsoleLines
{
public:
    // A Qt message handler is a plain function that gets no object, so the list and the earlier
    // handler are reached through statics. Keep one instance alive at a time: a second would store
    // take() itself in s_previous, and take() would then call itself without end.
    ConsoleLines() { s_previous = qInstallMessageHandler(&ConsoleLines::take), s_lines = &m_lines; }
    ~ConsoleLines()
    {
        // The earlier handler is put back before the list is let go, and take() checks s_lines for
        // null, so no line is written into a list that is gone.
        qInstallMessageHandler(s_previous);
        s_lines = nullptr;
    }
    const QStringList &lines() const { return m_lines; }
    // Compares whole lines, not parts of them: the text has to be the full message, and a changed
    // word or an added detail in a log line makes it false. It looks at what was written since the
    // object was made, however long ago.
    bool has(const QString &line) const { return m_lines.contains(line); }

private:
    // Stores the bare message, without its type or where it came from, and then hands it on to the
    // handler installed before, so the lines still reach the usual output.
    static void take(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (s_lines)
            s_lines->append(message);
        if (s_previous)
            s_previous(type, context, message);
    }
    static inline QStringList *s_lines = nullptr;
    static inline QtMessageHandler s_previous = nullptr;
    QStringList m_lines;
};

// The click goes to the grid itself at the centre of the cell, so it arrives even if a scroll area
// has moved the cell out of sight or something lies over it. Whether a user could see the place
// has to be checked apart.
void clickCell(StudentParts::CardGrid *grid, int index)
{
    QTest::mouseClick(grid, Qt::LeftButton, {}, grid->cellRect(index).center());
}

// The status is the lower-case word, such as "present", "absent", "leave" or "holiday". The same
// word comes back from marks() and is sent in the body of a save.
void clickStatus(StudentMarkGrid *grid, int index, const QString &status)
{
    QTest::mouseClick(grid, Qt::LeftButton, {}, grid->buttonRect(index, status).center());
}

// The index is the place in the row of chips, which for batches is the order of their times: with
// kStudents, 1 is the 10:00 batch.
void clickChip(ChipFlow *chips, int index)
{
    QTest::mouseClick(chips, Qt::LeftButton, {}, chips->chipRect(index).center());
}

// Texts in the order of the chips, so that one comparison covers their number, their order and
// their words.
QStringList chipTexts(const ChipFlow *chips)
{
    QStringList out;
    for (const ChipFlow::Chip &c : chips->chips())
        out << c.text;
    return out;
}

// A marking page over scripted teachers and students, with a teacher's
// batch panel open.
StudentMarkingPage *openPanel(AppHarness &app, int teacher = 0)
{
    // The parameter is the index of the teacher's card, not an id: 0 opens teacher 3. The wait for
    // two cards relies on the server answering with kTeachers, so a test with another list of
    // teachers cannot use this. Null means a step did not come about in time; callers check it
    // before going on.
    auto *page = app.open<StudentMarkingPage>("AttendanceScreen", BusinessKind::Institute);
    if (!page || !app.waitFor([&] { return page->teacherGrid()->count() == 2; }))
        return nullptr;
    clickCell(page->teacherGrid(), teacher);
    if (!app.waitFor([&] { return page->panel() != nullptr; }))
        return nullptr;
    return page;
}

// Nothing saved yet for any student's month.
void noneSaved(AppHarness &app)
{
    app.server().on("POST", "/institute/attendance_view1",
                    ScriptedServer::json(200, R"({"success":true,"student":{},"attendance":[],"percentage":0})"));
}

// The answers for a marking page where nothing fails. A test that needs another answer for one of
// these paths calls on() again for it afterwards; done before this call, its answer would be
// replaced by the one here.
void script(AppHarness &app)
{
    noneSaved(app);
    app.server().on("POST", "/institute/get_teachers1", ScriptedServer::json(200, kTeachers));
    app.server().on("POST", "/institute/fetch_students_by_teacher1", ScriptedServer::json(200, kStudents));
}

// Past the cross-fades of what a stage shows.
// Signed in, the panel open on a teacher whose one batch holds ten
// students, more than the list shows, none of them marked before.
StudentMarkingPage *openLongBatch(AppHarness &app)
{
    // The ids run from 101 to 110 while the cards run from 0 to 9, so an index taken for an id
    // would not go unnoticed. The teachers are still those of kTeachers, because openPanel waits
    // for two of them.
    app.signIn(BusinessKind::Institute);
    QJsonArray students;
    for (int i = 1; i <= 10; ++i)
        students.append(QJsonObject{{"id", 100 + i}, {"student_name", QString("Student %1").arg(i)}, {"batch_time", "10:00:00"}});
    app.server().on("POST", "/institute/get_teachers1", ScriptedServer::json(200, kTeachers));
    app.server().on("POST", "/institute/fetch_students_by_teacher1",
                    ScriptedServer::json(200, QJsonDocument(QJsonObject{{"success", true}, {"students", students}}).toJson()));
    noneSaved(app);
    return openPanel(app);
}

// Wanted before checks on what is drawn: in the middle of a fade a widget already has its place
// and counts as visible, but does not yet look as it will.
void rest(AppHarness &app)
{
    app.advance(400);
}

// Three things have to hold together: no page lies beneath to go back to, the page shown is the
// login screen, and no user is signed in. The class is compared by name, so the login screen's
// header is not needed here.
bool isLoginOnly(AppHarness &app)
{
    return app.depth() == 1 && QByteArray(app.top()->metaObject()->className()) == "LoginScreen" && !AuthService::getCurrentUser();
}

} // namespace StudentChecks

using namespace StudentChecks;

// Checks the functions that read answers and form texts on plain values, with no window, server or
// sign-in. When a page test and one of these fail together, the cause is likely in these
// functions.
class StudentAttendanceReading : public QObject
{
    Q_OBJECT
private slots:
    // Ids as number or text (others left out, an id of no id's kind spoils
    // the answer), batches by the time of day with "Unknown" last.
    void studentsGroupedByBatch()
    {
        const auto batches = SA::batchesOf(QJsonDocument::fromJson(kStudents).object());
        QVERIFY(batches);
        // The order is by time and not by text: as text, "10:00:00" would come before "9:00". The
        // times stay as the server wrote them, with or without seconds, because they are also the
        // keys of the students' map and of the body of a save.
        QCOMPARE(batches->times, QStringList({"9:00", "10:00:00", "Unknown"}));
        QCOMPARE(batches->total(), 4);
        // Sent as the text "12", read as the number 12.
        QCOMPARE(batches->students.value("10:00:00").at(1).id, 12);
        QCOMPARE(batches->students.value("9:00").size(), 1); // 0 and "x" left out
        QCOMPARE(batches->students.value("10:00:00").at(0).father, QString("Sanjay"));
        // There are two degrees of a bad id. A 0 or a text that is no number costs that one
        // student; a value that is neither number nor text, such as true, makes the whole answer
        // unreadable and gives no batches at all.
        QVERIFY(!SA::batchesOf(QJsonDocument::fromJson(R"({"students":[{"id":true}]})").object()));
        // A "students" value that is no list counts as no students, not as an unreadable answer:
        // the result is there and is empty.
        QVERIFY(SA::batchesOf(QJsonDocument::fromJson(R"({"students":"none"})").object())->isEmpty());
        const QList<SA::Teacher> teachers = SA::teachersOf(QJsonDocument::fromJson(kTeachers).object());
        QCOMPARE(teachers.size(), 2);
        // A teacher's id is kept as text, whichever way it was sent, while a student's id is a
        // number.
        QCOMPARE(teachers.at(0).id, QString("3"));
        QCOMPARE(teachers.at(1).name, QString("Unknown"));
    }

    void monthAnswers_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<double>("percentage");
        QTest::addColumn<int>("records");
        QTest::newRow("whole") << QByteArray(R"({"student":{"name":"A"},"attendance":[{"status":"Present"}],"percentage":83.3})")
                               << true << 83.3 << 1;
        // A field that is missing and a field of the wrong type are treated differently. Without
        // "percentage" the share is 0 and without "attendance" there are no records, yet the
        // answer is read; the last three rows have the field with a wrong type and are refused as
        // a whole. Their figures of 0 stand there just to fill the columns.
        QTest::newRow("no share") << QByteArray(R"({"student":{"name":"A"},"attendance":[]})") << true << 0.0 << 0;
        QTest::newRow("no student, no days") << QByteArray(R"({"percentage":10})") << true << 10.0 << 0;
        QTest::newRow("share as text") << QByteArray(R"({"percentage":"83"})") << false << 0.0 << 0;
        QTest::newRow("days no list") << QByteArray(R"({"attendance":{}})") << false << 0.0 << 0;
        QTest::newRow("student no object") << QByteArray(R"({"student":"A"})") << false << 0.0 << 0;
    }
    void monthAnswers()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, readable);
        QFETCH(double, percentage);
        QFETCH(int, records);
        const auto month = SA::monthOf(QJsonDocument::fromJson(answer).object());
        // Whether the answer could be read is compared first; the figures of an unreadable one do
        // not exist, so they are looked at behind the check.
        QCOMPARE(bool(month), readable);
        if (month) {
            QCOMPARE(month->percentage, percentage);
            QCOMPARE(month->records.size(), records);
        }
    }

    // The functions are called here, while the rows are built, and a row holds the finished text
    // next to the expected one. A crash in one of them would therefore stop the test before its
    // first row, and not at the row that names the case.
    void displayForms_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("expected");
        QTest::newRow("morning") << SA::formatTime("09:30:00") << "9:30 AM";
        QTest::newRow("afternoon") << SA::formatTime("13:05") << "1:05 PM";
        QTest::newRow("after midnight") << SA::formatTime("00:15") << "12:15 AM";
        QTest::newRow("noon") << SA::formatTime("12:00") << "12:00 PM";
        QTest::newRow("an hour alone") << SA::formatTime("18") << "6:00 PM";
        // What cannot be read as a time is handed back unchanged, both for a word and for an hour
        // past the day's end such as "25:00". The same holds for months: "2024-13" stays
        // "2024-13".
        QTest::newRow("no time") << SA::formatTime("Unknown") << "Unknown";
        QTest::newRow("no hour of a day") << SA::formatTime("25:00") << "25:00";
        QTest::newRow("date") << SA::prettyDate(QDate(2025, 3, 5)) << "Wed, 05 Mar 2025";
        QTest::newRow("month") << SA::prettyMonth("2024-03") << "March 2024";
        QTest::newRow("no month") << SA::prettyMonth("2024-13") << "2024-13";
        // shiftMonth gives an optional; an empty text stands in for "no month", so a failure shows
        // as an empty text against the expected one, and not as an access to a value that is not
        // there.
        QTest::newRow("back over a year") << SA::shiftMonth("2024-01", -1).value_or(QString()) << "2023-12";
        QTest::newRow("on over a year") << SA::shiftMonth("2024-12", 1).value_or(QString()) << "2025-01";
        // Stepping by a month is not bound by the range of the month picker, which refuses 02/2031
        // as out of range.
        QTest::newRow("past 2030") << SA::shiftMonth("2030-01", 1).value_or(QString()) << "2030-02";
        QTest::newRow("weekday") << SA::weekdayOf("2024-03-04") << "Mon";
        // A time after the date does not matter: the date part alone decides, and 2024-03-04 was a
        // Monday.
        QTest::newRow("weekday of a time") << SA::weekdayOf("2024-03-04 10:00:00") << "Mon";
        QTest::newRow("no date") << SA::weekdayOf("soon") << "-";
        // The second argument is the letter to fall back on when the name is empty. The next row
        // shows that spaces before the name are skipped and the letter is made a capital.
        QTest::newRow("teacher initial") << SA::initialOf("", "T") << "T";
        QTest::newRow("student initial") << SA::initialOf(" ishita", "S") << "I";
    }
    void displayForms()
    {
        QFETCH(QString, shown);
        QFETCH(QString, expected);
        QCOMPARE(shown, expected);
    }
};

// Drives the marking page with real clicks, mostly against scripted answers, so that the test
// decides when an answer arrives and what it holds. The tests share no state: each one makes its
// own harness, and with it its own server and sign-in.
class StudentMarking : public QObject
{
    Q_OBJECT
private slots:
    // Runs once, before the first test of the class. The theme has to be in place before windows
    // are made, since the tests measure fonts, widths and colours.
    void initTestCase() { Theme::apply(*qApp); }

    // Placeholders sweep while the teachers load; a teacher's batches come
    // by time of day; marks count in the strip; a save sends the batch's
    // marks for the date chosen, says so and closes the panel.
    void marksABatchAndSavesIt()
    {
        AppHarness app({1280, 820});
        app.signIn(BusinessKind::Institute);
        // A held reply lets the request arrive but keeps the answer back until release(). Without
        // that, the placeholders and the cover could be gone before the checks on them run.
        ScriptedServer::Reply teachers = ScriptedServer::json(200, kTeachers);
        teachers.held = true;
        app.server().on("POST", "/institute/get_teachers1", teachers);
        ScriptedServer::Reply students = ScriptedServer::json(200, kStudents);
        students.held = true;
        app.server().on("POST", "/institute/fetch_students_by_teacher1", students);
        app.server().on("POST", "/institute/save_attendance22", ScriptedServer::json(200, R"({"success":true,"message":"Saved 2"})"));
        noneSaved(app);
        auto *page = app.open<StudentMarkingPage>("AttendanceScreen", BusinessKind::Institute);
        QVERIFY(page);
        // The request has to have arrived before the placeholder is judged and before release() is
        // called, as there must be an answer waiting to be let go.
        QVERIFY(app.waitFor([&] { return !app.server().requestsTo("/institute/get_teachers1").isEmpty(); }));
        QVERIFY(page->showsTeacherPlaceholder());
        QVERIFY(page->teacherPlaceholder()->isSweeping());
        QVERIFY(app.server().release("/institute/get_teachers1"));
        QVERIFY(app.waitFor([&] { return page->teacherGrid()->count() == 2; }));
        QVERIFY(!page->showsTeacherPlaceholder());
        QVERIFY(!page->teacherPlaceholder()->isSweeping()); // no ticks once the teachers show
        QCOMPARE(page->teacherGrid()->teachers().at(1).name, QString("Unknown"));

        clickCell(page->teacherGrid(), 0);
        QVERIFY(app.waitFor([&] { return !app.server().requestsTo("/institute/fetch_students_by_teacher1").isEmpty(); }));
        QCOMPARE(page->fetchingCover()->text(), QString("Loading R. Iyer..."));
        VERIFY_SEEN(page->fetchingCover());
        // The students are asked for with a form body, whereas the save further down sends JSON.
        // In both the user's id is the text "42".
        const auto asked = app.server().requestsTo("/institute/fetch_students_by_teacher1").first().form();
        QCOMPARE(asked.queryItemValue("teacher_id"), QString("3"));
        QCOMPARE(asked.queryItemValue("user_id"), QString("42"));
        QVERIFY(app.server().release("/institute/fetch_students_by_teacher1"));
        QVERIFY(app.waitFor([&] { return page->panel() != nullptr; }));
        // Good until the save goes through. The page then drops the panel, which is why the wait
        // after the save asks page->panel() again and does not use this pointer.
        BatchPanel *panel = page->panel();
        QVERIFY(!panel->isSheet()); // a dialog in a wide window
        QVERIFY(!page->fetchingCover()->isVisible());
        QCOMPARE(chipTexts(panel->batchChips()), QStringList({"9:00 AM", "10:00 AM", "Unknown"}));
        QCOMPARE(panel->batchChips()->selected(), 0);
        // Four students, not the six of the answer, as the two with unusable ids do not count. The
        // students without a time make up the third batch.
        QCOMPARE(chipTexts(panel->headerChips()),
                 QStringList({SA::prettyDate(clockDay()), "4 students", "3 batches"}));

        clickChip(panel->batchChips(), 1);
        // The batch is known by the time as the server wrote it, while its chip shows "10:00 AM".
        // The save sends the former as its key.
        QCOMPARE(page->selectedBatch(), QString("10:00:00"));
        QCOMPARE(panel->grid()->count(), 2);
        QCOMPARE(panel->strip()->markedText(), QString("Marked 0 of 2"));
        QVERIFY(!panel->saveBar()->isVisible());
        clickStatus(panel->grid(), 0, "present");
        QCOMPARE(panel->strip()->markedText(), QString("Marked 1 of 2"));
        QCOMPARE(panel->strip()->shareText(), QString("50%"));
        QVERIFY(panel->saveBar()->isVisible());
        QCOMPARE(panel->saveButton()->text(), QString("Save Attendance (1 marked)"));
        clickStatus(panel->grid(), 1, "absent");
        clickStatus(panel->grid(), 0, "leave"); // the last mark counts; the order stays
        // Marking student 11 again replaced "present" with "leave" in its old place. A mark
        // appended anew would have put 12 first, and the list would hold 11 twice if the old one
        // stayed.
        QCOMPARE(page->marks(), (QList<QPair<qint64, QString>>{{11, "leave"}, {12, "absent"}}));
        // The share is how much of the batch has a mark, whatever the mark is. One of two gave 50%
        // above; now "leave" and "absent" make 100% although nobody is present.
        QCOMPARE(panel->strip()->shareText(), QString("100%"));
        QCOMPARE(panel->strip()->pills()->chips().at(2).text, QString("Leave 1"));

        app.click(panel->saveButton());
        QVERIFY(app.waitFor([&] { return page->panel() == nullptr; }));
        const QJsonObject sent = app.server().requestsTo("/institute/save_attendance22").first().json();
        QCOMPARE(sent.value("attendance_data").toObject(),
                 QJsonObject({{"10:00:00", QJsonObject{{"11", "leave"}, {"12", "absent"}}}}));
        QCOMPARE(sent.value("date").toString(), clockDay().toString(Qt::ISODate));
        // Compared as a JSON value and not as text, so a number 42 in the body would fail here.
        QCOMPARE(sent.value("user_id"), QJsonValue("42"));
        VERIFY_SNACK_SEEN(app, "Attendance saved successfully!");
        QVERIFY(page->marks().isEmpty());
    }

    // A batch opened again (another visit of the page) counts what is
    // saved for its date: the strip says "Marked 2 of 3", as the cards show
    // the saved marks, and says how many of them are saved.
    void reopenedBatchCountsItsSavedMarks()
    {
        AppHarness app({1280, 820}, AppHarness::Backend::StandIn);
        app.signIn(BusinessKind::Institute);
        const auto account = app.standIn().backend->accountByEmail(app.email(BusinessKind::Institute));
        QVERIFY(account);
        auto &records = app.standIn().backend->records();
        // The ids are given out by the store, so they are collected here for the comparison with
        // savedMarks(). An insert that fails puts a 0 in the list, and the places of the names
        // stay the same.
        QList<qint64> ids;
        for (const char *name : {"Aarav", "Ishita", "Kabir"})
            ids << records.insert(account->id, tessa::backend::RecordKinds::student,
                                  {{"name", name}, {"teacher_name", "R. Iyer"}, {"batch_time", "09:00:00"}})
                       .value_or(0);
        // Opens a new page, goes into the one teacher's batch and makes the marks given as pairs
        // of card index and status. With an empty list it opens the batch and leaves it as stored,
        // which is how the second visit is looked at. Null tells that the page or the panel did
        // not come up.
        auto markBatch = [&](QList<std::pair<int, QString>> marks) -> StudentMarkingPage * {
            auto *page = app.open<StudentMarkingPage>("AttendanceScreen", BusinessKind::Institute);
            if (!page || !app.waitFor([&] { return page->teacherGrid()->count() == 1; }))
                return nullptr;
            clickCell(page->teacherGrid(), 0);
            // An open panel is not enough: the marks already saved are known later than the panel
            // shows. Waiting for Known keeps the clicks and the counts that follow from depending
            // on which comes first.
            if (!app.waitFor([&] { return page->panel() && page->savedState() == StudentMarkingPage::Saved::Known; }))
                return nullptr;
            for (const auto &[index, status] : marks)
                clickStatus(page->panel()->grid(), index, status);
            return page;
        };
        StudentMarkingPage *page = markBatch({{0, "present"}, {2, "absent"}});
        QVERIFY(page);
        QCOMPARE(page->panel()->strip()->markedText(), QString("Marked 2 of 3"));
        QCOMPARE(page->panel()->strip()->noteText(), QString());
        const auto cardsAt = [&](StudentMarkingPage *p) { return p->panel()->grid()->mapTo(app.window(), QPoint()); };
        app.settle();
        // Measured while the strip has no note yet. The second visit has the note and is compared
        // with this place, so a strip that grew by a line would show as cards pushed down.
        const QPoint cards = cardsAt(page);
        app.click(page->panel()->saveButton());
        QVERIFY(app.waitFor([&] { return page->panel() == nullptr; }));

        page = markBatch({});
        QVERIFY(page);
        BatchPanel *panel = page->panel();
        QCOMPARE(panel->strip()->markedText(), QString("Marked 2 of 3"));
        // 2 of 3 is 66.7%, shown rounded as 67%.
        QCOMPARE(panel->strip()->shareText(), QString("67%"));
        QCOMPARE(panel->strip()->noteText(), QString("2 of these marks are already saved"));
        VERIFY_SEEN(panel->strip());
        // The note stands in room the strip keeps: the cards where they were.
        app.settle();
        QCOMPARE(cardsAt(page), cards);
        // Keyed by the student's id. Ishita, the middle one, was left unmarked and is not in the
        // map at all, rather than being there with an empty status.
        QCOMPARE(page->savedMarks(), (QHash<qint64, QString>{{ids.at(0), "present"}, {ids.at(2), "absent"}}));
        QVERIFY(!panel->saveBar()->isVisible()); // nothing new to save
        // The strip and the button count different things: the strip adds the new mark to the two
        // saved ones and says 3 of 3, while the button names the one mark that is still to be
        // sent.
        clickStatus(panel->grid(), 1, "leave");
        QCOMPARE(panel->strip()->markedText(), QString("Marked 3 of 3"));
        QCOMPARE(panel->saveButton()->text(), QString("Save Attendance (1 marked)"));
    }

    // The date is the one picked when the save is made, past or future.
    void pickedDateIsSent()
    {
        AppHarness app({1280, 820});
        app.signIn(BusinessKind::Institute);
        script(app);
        app.server().on("POST", "/institute/save_attendance22", ScriptedServer::json(200, R"({"success":true})"));
        auto *page = app.open<StudentMarkingPage>("AttendanceScreen", BusinessKind::Institute);
        QVERIFY(app.waitFor([&] { return page->teacherGrid()->count() == 2; }));
        QCOMPARE(page->datePill()->dateText(), SA::prettyDate(clockDay()));
        app.click(page->datePill());
        // value(0) gives null when no dialog is open, where at(0) would stop the program; the
        // check that follows then reports it as a plain failure.
        GlassDialog *dialog = GlassDialog::openOn(page).value(0);
        QVERIFY(dialog);
        auto *calendar = dialog->findChild<QCalendarWidget *>();
        QCOMPARE(calendar->maximumDate(), QDate(2100, 1, 1));
        QCOMPARE(calendar->minimumDate(), QDate(2000, 1, 1));
        verifyActionsAlike(dialog->findChild<QAbstractButton *>("attendanceCalendarCancel"),
                           dialog->findChild<QAbstractButton *>("attendanceCalendarOk"));
        // A fixed day near the end of the calendar's range, so the expected text "Wed, 30 Dec
        // 2099" does not depend on the day the test runs.
        calendar->setSelectedDate(QDate(2099, 12, 30));
        app.click(dialog->findChild<QAbstractButton *>("attendanceCalendarOk"));
        app.settle();
        QCOMPARE(page->datePill()->dateText(), QString("Wed, 30 Dec 2099"));
        // The day was chosen before there was a panel, so this also checks that the panel takes
        // the page's date and does not start again from today.
        clickCell(page->teacherGrid(), 0);
        QVERIFY(app.waitFor([&] { return page->panel() != nullptr; }));
        QCOMPARE(page->panel()->headerChips()->chips().at(0).text, QString("Wed, 30 Dec 2099"));
        clickStatus(page->panel()->grid(), 0, "holiday");
        app.click(page->panel()->saveButton());
        QVERIFY(app.waitFor([&] { return !app.server().requestsTo("/institute/save_attendance22").isEmpty(); }));
        QCOMPARE(app.server().requestsTo("/institute/save_attendance22").first().json().value("date").toString(),
                 QString("2099-12-30"));
    }

    // Marks made while a save runs stay to be saved, and the save cannot
    // be pressed twice; leaving the batch or the panel with marks not
    // saved asks first.
    void marksDuringASaveStay()
    {
        AppHarness app({1280, 820});
        app.signIn(BusinessKind::Institute);
        script(app);
        // Holding the answer keeps the save running for as long as the test needs to press again
        // and to add a mark in the meantime.
        ScriptedServer::Reply saved = ScriptedServer::json(200, R"({"success":true})");
        saved.held = true;
        app.server().on("POST", "/institute/save_attendance22", saved);
        StudentMarkingPage *page = openPanel(app);
        QVERIFY(page);
        BatchPanel *panel = page->panel();
        clickChip(panel->batchChips(), 1);
        clickStatus(panel->grid(), 0, "present");
        app.click(panel->saveButton());
        QVERIFY(app.waitFor([&] { return app.server().requestsTo("/institute/save_attendance22").size() == 1; }));
        QVERIFY(panel->saveButton()->isWorking());
        app.click(panel->saveButton());
        // Gives a second request the chance to arrive. Without it the count would be 1 simply
        // because it was read too early.
        app.settle();
        QCOMPARE(app.server().requestsTo("/institute/save_attendance22").size(), 1); // no second save
        clickStatus(panel->grid(), 1, "absent"); // the buttons stay live
        QVERIFY(app.server().release("/institute/save_attendance22"));
        QVERIFY(app.waitFor([&] { return !page->isSaving(); }));
        // The answer clears what that save had sent, student 11, and not the whole list. Student
        // 12 was marked after the body was made; clearing everything would lose that mark without
        // a word.
        QCOMPARE(page->marks(), (QList<QPair<qint64, QString>>{{12, "absent"}}));
        QCOMPARE(page->panel(), panel); // still open for the mark not saved
        QCOMPARE(panel->saveButton()->text(), QString("Save Attendance (1 marked)"));

        // Counts the questions asked over the rest of the test, so the second one, from the close
        // button, is expected as a total of 2.
        QSignalSpy asked(page, &StudentMarkingPage::discardAsked);
        clickChip(panel->batchChips(), 0);
        QCOMPARE(asked.size(), 1);
        GlassDialog *dialog = GlassDialog::openOn(page).value(0);
        QVERIFY(dialog);
        VERIFY_SEEN(dialog->findChild<QWidget *>("glassDialogCard"));
        verifyActionsAlike(dialog->findChild<QAbstractButton *>("keepEditing"), dialog->findChild<QAbstractButton *>("discardMarks"));
        app.click(dialog->findChild<QAbstractButton *>("keepEditing"));
        app.settle();
        // Keeping the marks undoes nothing and changes nothing: the batch is still the one of
        // before, although the chip of another had been pressed.
        QCOMPARE(page->selectedBatch(), QString("10:00:00"));
        QCOMPARE(page->marks().size(), 1);

        app.click(panel->closeButton());
        QCOMPARE(asked.size(), 2);
        dialog = GlassDialog::openOn(page).value(0);
        QVERIFY(dialog);
        app.click(dialog->findChild<QAbstractButton *>("discardMarks"));
        app.settle();
        QVERIFY(page->panel() == nullptr);
        QVERIFY(page->marks().isEmpty());
    }

    // A batch of thousands is saved in calls of at most a thousand marks
    // (the back end takes two thousand), all at once: every mark sent once,
    // with the date and the batch. A call refused keeps its marks to send
    // again and says why; those of the calls that went through are saved.
    void thousandsOfMarksSaveInBatches_data()
    {
        QTest::addColumn<bool>("oneRefused");
        QTest::newRow("all saved") << false;
        QTest::newRow("one call refused") << true;
    }
    void thousandsOfMarksSaveInBatches()
    {
        QFETCH(bool, oneRefused);
        // Inside this test the name stands for a number and hides the JSON of the same name above.
        // 2100 is more than the 2000 marks the scripted server takes in one call, and at 1000 a
        // call it needs three: for instance 1000, 1000 and 100.
        constexpr int kStudents = 2100;
        AppHarness app({1280, 820});
        app.signIn(BusinessKind::Institute);
        script(app);
        QJsonArray list;
        for (int i = 1; i <= kStudents; ++i)
            list.append(QJsonObject{{"id", i}, {"student_name", QString("Student %1").arg(i)}, {"batch_time", "10:00:00"}});
        const QByteArray students = QJsonDocument(QJsonObject{{"success", true}, {"students", list}}).toJson();
        app.server().on("POST", "/institute/fetch_students_by_teacher1", ScriptedServer::json(200, students));
        // The call holding student 1500 is refused where the row says so.
        app.server().on("POST", "/institute/save_attendance22", [oneRefused](const ScriptedServer::Request &r) {
            // The answer depends on what the call holds and not on when it comes, because the
            // calls run at the same time and may arrive in any order.
            const QJsonObject marks = r.json().value("attendance_data").toObject().value("10:00:00").toObject();
            if (marks.size() > 2000)
                return ScriptedServer::json(400, R"({"success":false,"message":"No attendance data"})");
            if (oneRefused && marks.contains("1500"))
                return ScriptedServer::json(500, R"({"success":false})");
            return ScriptedServer::json(200, R"({"success":true})");
        });
        StudentMarkingPage *page = openPanel(app);
        QVERIFY(page);
        QCOMPARE(page->selectedBatch(), QString("10:00:00"));
        // Marks are set on the page directly, which spares 2100 clicks. One in three is absent, so
        // student 3 is and student 4 is not, and a mix-up of marks between students would show.
        for (int i = 1; i <= kStudents; ++i)
            page->mark(i, i % 3 == 0 ? "absent" : "present");
        QCOMPARE(page->marks().size(), kStudents);
        app.click(page->panel()->saveButton());
        // Both halves are needed: the end of saving, and three calls seen. The settle that follows
        // gives a surplus call time to arrive before the number is compared exactly.
        QVERIFY(app.waitFor([&] { return !page->isSaving() && app.server().requestsTo("/institute/save_attendance22").size() >= 3; }));
        app.settle();
        const auto sent = app.server().requestsTo("/institute/save_attendance22");
        QCOMPARE(sent.size(), 3);
        // The first gathers the marks of the three calls, so that their number and a double can be
        // checked. The second holds the ids that travelled with student 1500, whichever call that
        // was; it is what the page has to keep when that call is refused.
        QHash<QString, QString> every;
        QSet<QString> refused;
        for (const auto &request : sent) {
            const QJsonObject body = request.json();
            QCOMPARE(body.value("date").toString(), clockDay().toString(Qt::ISODate));
            QCOMPARE(body.value("user_id"), QJsonValue("42"));
            const QJsonObject data = body.value("attendance_data").toObject();
            QCOMPARE(data.keys(), QStringList{"10:00:00"});
            const QJsonObject marks = data.value("10:00:00").toObject();
            QVERIFY2(marks.size() <= 1000, qPrintable(QString::number(marks.size())));
            for (auto m = marks.begin(); m != marks.end(); ++m) {
                QVERIFY2(!every.contains(m.key()), qPrintable(m.key())); // none twice
                every.insert(m.key(), m.value().toString());
                if (marks.contains("1500"))
                    refused.insert(m.key());
            }
        }
        QCOMPARE(every.size(), kStudents);
        QCOMPARE(every.value("3"), QString("absent"));
        QCOMPARE(every.value("4"), QString("present"));
        if (!oneRefused) {
            VERIFY_SNACK_SEEN(app, "Attendance saved successfully!");
            QVERIFY(page->marks().isEmpty());
            QVERIFY(page->panel() == nullptr);
            return;
        }
        VERIFY_SNACK_SEEN(app, "HTTP Error: 500");
        // unseenSnack returns an empty text once the message has been seen, so a text that is not
        // empty means it did not show within the wait. One refused call is enough to leave out the
        // message of success.
        QVERIFY(!app.unseenSnack("Attendance saved successfully!", 5000).isEmpty());
        // The refused call's marks stay, in their order; the rest are saved.
        QVERIFY(page->panel());
        // The same number, and below no id outside the refused ones: as a student has one mark,
        // both together mean the two sets are equal.
        QCOMPARE(page->marks().size(), refused.size());
        for (const auto &[id, status] : page->marks())
            QVERIFY2(refused.contains(QString::number(id)), qPrintable(QString::number(id)));
        // Relies on students 1 and 1500 travelling in different calls. With up to 1000 marks a
        // call, in the order they were made, 1 is in the first and 1500 in the second.
        QCOMPARE(page->savedMarks().value(1), QString("present"));
        QVERIFY(!page->savedMarks().contains(1500));
    }

    // Failed teacher loads say why where the teachers would be, with
    // Retry; only an answer with no teachers is the empty state.
    void teacherLoadFailures_data()
    {
        // "said" is what the user reads and "logged" the exact line in the console. Where "silent"
        // is true the server does not answer, so the status and the body of that row have no
        // effect.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("silent");
        QTest::addColumn<QString>("said");
        QTest::addColumn<QString>("logged");
        QTest::newRow("time-out") << 200 << QByteArray() << true << "Connection timeout. Please try again."
                                  << "Error loading teachers: the request timed out";
        QTest::newRow("server error") << 500 << QByteArray("{}") << false << "Server Error: 500"
                                      << "Load Teachers Response status: 500";
        QTest::newRow("too many") << 429 << QByteArray(R"({"error":"slow down"})") << false << "Server Error: 429"
                                  << "Load Teachers Response status: 429";
        // Two spaces count as an empty answer, which is told apart from text that is not JSON: the
        // two rows differ in the message and in the log line.
        QTest::newRow("empty answer") << 200 << QByteArray("  ") << false << "No teachers found."
                                      << "JSON decode error: the answer is empty";
        QTest::newRow("not json") << 200 << QByteArray("<html>") << false << "Error parsing teacher data. Please try again."
                                  << "JSON decode error: the answer is not a JSON object";
        QTest::newRow("refused") << 200 << QByteArray(R"({"success":false})") << false << "Error: Unknown error from server"
                                 << "Error loading teachers: the answer's success is not true";
        // The server's own words are shown to the user but must stay out of the console. The name
        // in them is there for the check on the console lines to find, should they be logged.
        QTest::newRow("refused, said why") << 200 << QByteArray(R"({"success":false,"message":"Closed for R. Iyer"})") << false
                                           << "Error: Closed for R. Iyer"
                                           << "Error loading teachers: the answer's success is not true";
    }
    void teacherLoadFailures()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, silent);
        QFETCH(QString, said);
        QFETCH(QString, logged);
        // Made before the harness and so destroyed after it: lines written while the harness is
        // taken down still find the list.
        ConsoleLines console;
        AppHarness app({1280, 820});
        app.signIn(BusinessKind::Institute);
        ScriptedServer::Reply reply = ScriptedServer::json(status, body);
        reply.silent = silent;
        app.server().on("POST", "/institute/get_teachers1", reply);
        auto *page = app.open<StudentMarkingPage>("AttendanceScreen", BusinessKind::Institute);
        // The long wait is for the row without an answer, where the page has to run into its own
        // time-out first. The other rows go on as soon as the message shows.
        QVERIFY(app.waitFor([&] { return page->teacherState()->isVisible(); }, 16'000));
        QCOMPARE(page->teacherState()->message(), said);
        QVERIFY2(console.has(logged), qPrintable(console.lines().join('\n')));
        QVERIFY(!console.lines().join('\n').contains("Iyer")); // the answer's own words stay out
        QCOMPARE(page->sectionTitle()->count(), std::nullopt); // no count without an answer that gave one
        rest(app);
        VERIFY_SEEN(page->teacherState()->findChild<QLabel *>("stateMessage"));
        VERIFY_SEEN(page->teacherState()->actionButton());
        QCOMPARE(page->teacherState()->actionButton()->text(), QString("Retry"));
        QVERIFY(!page->teacherGrid()->isVisible());
        // The good answer has to be in place before Retry is pressed, or the second load would
        // fail like the first one.
        app.server().on("POST", "/institute/get_teachers1", ScriptedServer::json(200, kTeachers));
        app.click(page->teacherState()->actionButton());
        QVERIFY(app.waitFor([&] { return page->teacherGrid()->count() == 2; }));
        QVERIFY(!page->teacherState()->isVisible());
        QCOMPARE(page->sectionTitle()->count(), std::optional<int>(2));
        QVERIFY(console.has("Load Teachers Response status: 200"));
    }

    // A successful answer with an empty list is told apart from a failure in two ways: the title
    // counts 0 where a failed load leaves the count out, and there is no button, since loading
    // again is not what would help.
    void noTeachers()
    {
        AppHarness app({1280, 820});
        app.signIn(BusinessKind::Institute);
        app.server().on("POST", "/institute/get_teachers1", ScriptedServer::json(200, R"({"success":true,"teachers":[]})"));
        auto *page = app.open<StudentMarkingPage>("AttendanceScreen", BusinessKind::Institute);
        QVERIFY(app.waitFor([&] { return page->teacherState()->isVisible(); }));
        QCOMPARE(page->teacherState()->message(), QString("No teachers found"));
        QCOMPARE(page->sectionTitle()->count(), std::optional<int>(0)); // an answer with none counts 0
        QVERIFY(!page->teacherState()->actionButton()->isVisible());
        VERIFY_SNACK_SEEN(app, "No teachers found for your institute.");
    }

    // A failed students load or save says why over the panel, where the
    // user looks; a failed save keeps every mark to be saved again.
    void fetchAndSaveFailures_data()
    {
        // "path" names the one call that goes wrong while the rest of script() stays in force, and
        // "panel" says whether the panel is open at the end.
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("silent");
        QTest::addColumn<QString>("said");
        QTest::addColumn<bool>("panel");
        const QString students = "/institute/fetch_students_by_teacher1", save = "/institute/save_attendance22";
        QTest::newRow("students: status") << students << 500 << QByteArray("{}") << false << "Server Error: 500" << false;
        QTest::newRow("students: empty answer") << students << 200 << QByteArray() << false
                                                << "No students found for this teacher." << false;
        QTest::newRow("students: an id of no kind") << students << 200 << QByteArray(R"({"success":true,"students":[{"id":[1]}]})")
                                                    << false << "Error parsing student data. Please try again." << false;
        // An empty list and an empty answer give the same message but end differently. The list
        // was read, so the panel opens and shows its empty state; the empty answer could not be
        // read, so the panel stays closed.
        QTest::newRow("students: none") << students << 200 << QByteArray(R"({"success":true,"students":[]})") << false
                                        << "No students found for this teacher." << true;
        QTest::newRow("students: time-out") << students << 200 << QByteArray() << true
                                            << "Connection timeout. Please try again." << false;
        // In the rows of the save the panel is open at the end, because a failed save must leave
        // the marks where they can be sent again.
        QTest::newRow("save: too many") << save << 429 << QByteArray(R"({"message":"wait"})") << false << "HTTP Error: 429" << true;
        QTest::newRow("save: not json") << save << 200 << QByteArray("ok") << false
                                        << "Error parsing save response: the server's answer could not be read." << true;
        QTest::newRow("save: refused") << save << 200 << QByteArray(R"({"success":false})") << false
                                       << "Error saving attendance: Unknown error from server" << true;
        QTest::newRow("save: time-out") << save << 200 << QByteArray() << true << "Connection timeout. Please try again." << true;
    }
    void fetchAndSaveFailures()
    {
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, silent);
        QFETCH(QString, said);
        QFETCH(bool, panel);
        AppHarness app({1280, 820});
        app.signIn(BusinessKind::Institute);
        script(app);
        ScriptedServer::Reply reply = ScriptedServer::json(status, body);
        reply.silent = silent;
        // Set after script(), so that it takes the place of the good answer for this one path.
        app.server().on("POST", path, reply);
        auto *page = app.open<StudentMarkingPage>("AttendanceScreen", BusinessKind::Institute);
        QVERIFY(app.waitFor([&] { return page->teacherGrid()->count() == 2; }));
        clickCell(page->teacherGrid(), 0);
        // A save needs a panel and at least one mark first. For the other path the click on the
        // teacher above is already the call that fails.
        if (path.endsWith("save_attendance22")) {
            QVERIFY(app.waitFor([&] { return page->panel() != nullptr; }));
            clickStatus(page->panel()->grid(), 0, "present");
            app.click(page->panel()->saveButton());
        }
        // An empty result means the message was seen. The wait of 21 seconds is for the rows in
        // which the request has to time out before anything is said.
        QCOMPARE(app.unseenSnack(said, 21'000), QString());
        VERIFY_SNACK_SEEN(app, said);
        QCOMPARE(page->panel() != nullptr, panel);
        QVERIFY(!page->fetchingCover()->isVisible());
        if (path.endsWith("save_attendance22")) {
            QCOMPARE(page->marks().size(), 1);
            QVERIFY(!page->isSaving());
            QVERIFY(!page->panel()->saveButton()->isWorking());
        }
        // Of the rows for the students' load, this holds for the empty list alone, the one that
        // opens a panel.
        if (panel && path.endsWith("students_by_teacher1"))
            VERIFY_SEEN(page->panel()->emptyState());
    }

    // The console names each call and its status, or in plain words why it
    // failed, and the teacher by record id; never an answer's words, which
    // name people.
    void consoleNamesNoOne()
    {
        ConsoleLines console;
        AppHarness app({1280, 820});
        app.signIn(BusinessKind::Institute);
        script(app);
        auto *page = app.open<StudentMarkingPage>("AttendanceScreen", BusinessKind::Institute);
        QVERIFY(app.waitFor([&] { return page->teacherGrid()->count() == 2; }));
        QVERIFY(console.has("Load Teachers Response status: 200"));
        const QString students = "/institute/fetch_students_by_teacher1";
        // Wherever a body is given, most rows put a name or a message of the server into it, so
        // that a log line quoting the answer would be caught at the end. The lines must differ
        // from each other: has() also finds lines of earlier rounds, and a repeated one would pass
        // without waiting.
        const struct
        {
            int status;
            QByteArray body;
            bool silent;
            QString line;
        } failures[] = {
            {500, "{}", false, "Fetch Students Response status: 500"},
            {200, "<html>Aarav</html>", false, "JSON decode error: the answer is not a JSON object"},
            {200, "", false, "JSON decode error: the answer is empty"},
            {200, R"({"success":true,"students":[{"id":true,"student_name":"Aarav"}]})", false,
             "JSON decode error: a student's id is neither a number nor a text"},
            {200, R"({"success":false,"message":"Aarav Sanjay is locked"})", false,
             "Error fetching students: the answer's success is not true"},
            {200, {}, true, "Error fetching students: the request timed out"},
        };
        for (const auto &f : failures) {
            ScriptedServer::Reply reply = ScriptedServer::json(f.status, f.body);
            reply.silent = f.silent;
            app.server().on("POST", students, reply);
            clickCell(page->teacherGrid(), 0);
            QVERIFY2(app.waitFor([&] { return console.has(f.line); }, 16'000), qPrintable(f.line));
            // The line in the console can come before the page is ready again, so the next click
            // waits until the cover over the teachers has gone.
            QVERIFY(app.waitFor([&] { return !page->fetchingCover()->isVisible(); }));
            QVERIFY(page->panel() == nullptr);
        }
        QVERIFY(console.has("Fetching students for teacher: 3"));

        app.server().on("POST", students, ScriptedServer::json(200, kStudents));
        ScriptedServer::Reply late = ScriptedServer::json(200, R"({"success":true})");
        late.silent = true;
        app.server().on("POST", "/institute/save_attendance22", late);
        clickCell(page->teacherGrid(), 0);
        QVERIFY(app.waitFor([&] { return page->panel() != nullptr; }));
        QVERIFY(console.has("Fetch Students Response status: 200"));
        clickStatus(page->panel()->grid(), 0, "present");
        app.click(page->panel()->saveButton());
        QVERIFY(app.waitFor([&] { return console.has("Error saving attendance: the request timed out"); }, 21'000));
        // Names the number of marks, the batch by its time as the server wrote it, and the date,
        // but no student. "1 marks" is the literal wording and is compared as it stands.
        const QString saving = "Saving attendance data: 1 marks of batch 9:00 for " + clockDay().toString(Qt::ISODate);
        QVERIFY(console.has(saving));
        // The save that timed out kept its mark, so the same button can be pressed again for the
        // 429 and once more for the 200 without marking anyone anew.
        app.server().on("POST", "/institute/save_attendance22", ScriptedServer::json(429, R"({"message":"Aarav waits"})"));
        app.click(page->panel()->saveButton());
        QVERIFY(app.waitFor([&] { return console.has("Save response status: 429"); }));
        app.server().on("POST", "/institute/save_attendance22", ScriptedServer::json(200, R"({"success":true})"));
        app.click(page->panel()->saveButton());
        QVERIFY(app.waitFor([&] { return console.has("Save response status: 200"); }));
        // The words come from the scripted answers: names, a course, a roll number, and pieces of
        // the server's messages. The comparison minds capitals, so "locked" and "waits" are
        // written as those messages have them.
        for (const QString &line : console.lines())
            for (const char *personal : {"Iyer", "Aarav", "Sanjay", "Ishita", "Kabir", "JEE", "B-1", "locked", "waits"})
                QVERIFY2(!line.contains(personal), qPrintable(line));
    }

    // A refused session ends it: signed out, the login screen the only page.
    void forbiddenEndsTheSession()
    {
        AppHarness app({1280, 820});
        app.signIn(BusinessKind::Institute);
        script(app);
        // It is the status 403 that matters here: the same body with a status of 200 is an
        // ordinary refusal that is shown as a message and leaves the user signed in.
        app.server().on("POST", "/institute/fetch_students_by_teacher1", ScriptedServer::json(403, R"({"success":false})"));
        auto *page = app.open<StudentMarkingPage>("AttendanceScreen", BusinessKind::Institute);
        QVERIFY(app.waitFor([&] { return page->teacherGrid()->count() == 2; }));
        clickCell(page->teacherGrid(), 0);
        QVERIFY(app.waitFor([&] { return isLoginOnly(app); }));
    }

    // The layout at the widths the page draws differently, every fixed
    // text whole: the hero's row from 600, the dialog from 800, the
    // students' grid from a 640-wide area, the margins by the window; and
    // nothing past the window's sides, with the page scrolling or not.
    void layoutAtItsWidths_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        // The widths sit on both sides of the points where the layout changes, such as 599 and
        // 600, 799 and 800, 1023 and 1024, with steps of 5 from 600 to 640, where texts have the
        // least room after the change. With the two heights, the 18 widths make 36 rows.
        QList<int> widths{420, 599};
        for (int w = 600; w <= 640; w += 5)
            widths << w;
        widths << 700 << 799 << 800 << 1000 << 1023 << 1024 << 1280;
        for (int h : {720, 880})
            for (int w : widths)
                QTest::newRow(qPrintable(QString("%1x%2").arg(w).arg(h))) << w << h;
    }
    void layoutAtItsWidths()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        AppHarness app({width, height});
        app.signIn(BusinessKind::Institute);
        app.server().on("POST", "/institute/get_teachers1", ScriptedServer::json(200, manyTeachers()));
        app.server().on("POST", "/institute/fetch_students_by_teacher1", ScriptedServer::json(200, kStudents));
        noneSaved(app);
        auto *page = app.open<StudentMarkingPage>("AttendanceScreen", BusinessKind::Institute);
        QVERIFY(app.waitFor([&] { return page->teacherGrid()->count() == 7; }));
        rest(app);
        QCOMPARE(overflowOf(app.window()), QString());
        clickCell(page->teacherGrid(), 0);
        QVERIFY(app.waitFor([&] { return page->panel() != nullptr; }));
        BatchPanel *panel = page->panel();
        clickChip(panel->batchChips(), 1);
        // The mark brings up the save bar and fills a pill of the strip, so the texts are measured
        // in their fuller state. It also stays unsaved, which the closing of the panel below
        // depends on.
        clickStatus(panel->grid(), 0, "holiday");
        app.settle();
        rest(app);
        QCOMPARE(overflowOf(app.window()), QString());
        QCOMPARE(panel->isSheet(), width < 800);
        QCOMPARE(panel->findChild<QWidget *>("dragHandle")->isVisible(), width < 800);
        // The columns follow the room inside the grid, its width less the padding at both sides,
        // and not the window's width. A wide window with a narrow dialog may therefore still have
        // one column.
        QCOMPARE(panel->grid()->columns() > 1, panel->grid()->width() - 2 * StudentParts::CardGrid::kPad >= 640);
        QVERIFY(panel->grid()->labelsWhole());
        QVERIFY(panel->batchChips()->isWhole());
        QVERIFY(panel->headerChips()->isWhole());
        QVERIFY(panel->strip()->pills()->isWhole());
        QVERIFY(panel->teacherLabel()->isWhole());
        // The button has an upper limit of 520 but must not be squeezed below the room its text
        // needs; the check further down allows 2 pixels for rounding.
        QVERIFY(panel->saveButton()->width() <= 520);
        VERIFY_SEEN(panel->saveButton());
        QVERIFY(panel->saveButton()->width() >= panel->saveButton()->sizeHint().width() - 2);

        if (panel->isSheet()) { // the sheet goes when its head is dragged down
            QWidget *head = panel->findChild<QWidget *>("batchPanelHeader");
            // A pull of 120 pixels, from 20 to 140 below the top of the head. Both events go to
            // the head, which still gets the release although it happens outside its area.
            QTest::mousePress(head, Qt::LeftButton, {}, QPoint(head->width() / 2, 20));
            QTest::mouseRelease(head, Qt::LeftButton, {}, QPoint(head->width() / 2, 140));
        } else {
            panel->closeButton()->click();
        }
        // Either way of closing meets the unsaved mark and brings up the question. It is answered
        // by ending the dialog with true, without looking for its button, as the questions
        // themselves are tested elsewhere.
        GlassDialog *dialog = GlassDialog::openOn(page).value(0);
        QVERIFY(dialog);
        dialog->done(true);
        app.settle();
        QVERIFY(page->bar()->titleLabel()->isWhole());
        QCOMPARE(page->banner()->titleLabel()->font().pixelSize(), width >= 600 ? 24 : 20);
        QVERIFY(page->datePill()->width() >= page->datePill()->sizeHint().width());
        const QRect title = page->banner()->titleLabel()->geometry();
        const QRect pill = page->datePill()->geometry();
        QCOMPARE(page->banner()->isRow(), width >= 600);
        if (width < 600) { // under the texts, stretched, when narrow
            QVERIFY(pill.top() > title.bottom());
            QVERIFY(pill.width() > page->banner()->width() - 60);
        } else {
            QVERIFY(pill.left() > title.right());
        }
        // The banner keeps its margin at both sides, the scroll bar taking
        // its room from the right one.
        const QPoint at = page->banner()->mapTo(page, QPoint(0, 0));
        // Worked through: at 420 the margin is 16, at 1000 it is 24. At 1280 the larger of 32 and
        // (1280 - 1200) / 2 = 40 counts, so it is 40. The second part is negative below 1200, and
        // qMax then leaves the fixed margin in place.
        const int side = qMax(width >= 1024 ? 32 : width >= 600 ? 24 : 16, (width - 1200) / 2);
        QCOMPARE(at.x(), side);
        QCOMPARE(width - (at.x() + page->banner()->width()), side);
        rest(app);
        VERIFY_SEEN(page->datePill());
        QCOMPARE(overflowOf(app.window()), QString());
    }

    // A batch longer than the list scrolls down to its last card, and the
    // first mark brings the save bar into room kept for it: the list keeps
    // its height and every card its place, the one just marked at the foot
    // of the list included, in the sheet and the dialog.
    void firstMarkMovesNoCard_data()
    {
        // 799 and 800 are the last width of the sheet and the first of the dialog; the others
        // stand for a narrow sheet and larger dialogs.
        QTest::addColumn<QSize>("size");
        for (const QSize size : {QSize(420, 720), QSize(799, 720), QSize(800, 720), QSize(1280, 720), QSize(1400, 900)})
            QTest::newRow(qPrintable(QString("%1x%2").arg(size.width()).arg(size.height()))) << size;
    }
    void firstMarkMovesNoCard()
    {
        QFETCH(QSize, size);
        AppHarness app(size);
        StudentMarkingPage *page = openLongBatch(app);
        QVERIFY(page);
        BatchPanel *panel = page->panel();
        StudentMarkGrid *grid = panel->grid();
        QVERIFY(app.waitFor([&] { return grid->count() == 10 && grid->isVisible(); }));
        app.settle();
        rest(app);
        auto *scroll = panel->findChild<QScrollArea *>("studentArea");
        QVERIFY(scroll);
        // Without this the test would prove nothing: if the whole batch fitted, no card would be
        // near the place where the bar comes in.
        QVERIFY(scroll->verticalScrollBar()->maximum() > 0); // more cards than the list shows
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        app.settle();
        QWidget *window = app.window();
        // Takes a rectangle from a widget's own coordinates to the window's. A card that keeps its
        // place in the grid but is moved by scrolling or by a new height of the list is then seen
        // as moved.
        const auto inWindow = [window](QWidget *w, QRect r) { return r.translated(w->mapTo(window, QPoint())); };
        const auto cards = [&] {
            QList<QRect> out;
            for (int i = 0; i < grid->count(); ++i)
                out.append(inWindow(grid, grid->cellRect(i)));
            return out;
        };
        const QRect list = inWindow(scroll->viewport(), scroll->viewport()->rect());
        const QList<QRect> before = cards();
        const int last = grid->count() - 1;
        const QRect pressed = inWindow(grid, grid->buttonRect(last, "present"));
        // The button must be inside the visible part before the press; otherwise its being there
        // afterwards would not show that it had stayed.
        QVERIFY(list.contains(pressed));
        QVERIFY(!panel->saveBar()->isVisible());

        clickStatus(grid, last, "present");
        app.settle();
        rest(app);
        QCOMPARE(panel->saveButton()->text(), QString("Save Attendance (1 marked)"));
        VERIFY_SEEN(panel->saveButton());
        // The list keeps its rectangle, and next the cards keep theirs. Both are needed: a list
        // made shorter from below could leave the cards in place and yet cover the last of them.
        QCOMPARE(inWindow(scroll->viewport(), scroll->viewport()->rect()), list);
        QCOMPARE(cards(), before);
        // The button just pressed is still there to see, the bar beside the list.
        QVERIFY(list.contains(inWindow(grid, grid->buttonRect(last, "present"))));
        QVERIFY(!inWindow(panel->saveBar(), panel->saveBar()->rect()).intersects(list));
    }

    // A batch longer than the list, in the sheet and the dialog: the
    // list's scroll bar is the program's thin one, floating over the
    // cards' side room (the cards keep the list's whole width), its handle
    // starting at its top with no arrow above it and standing out from
    // the page it lies on.
    void studentListHasTheThinBar_data()
    {
        QTest::addColumn<QSize>("size");
        for (const QSize size : {QSize(1400, 900), QSize(600, 900), QSize(360, 800)})
            QTest::newRow(qPrintable(QString("%1x%2").arg(size.width()).arg(size.height()))) << size;
    }
    void studentListHasTheThinBar()
    {
        QFETCH(QSize, size);
        AppHarness app(size);
        StudentMarkingPage *page = openLongBatch(app);
        QVERIFY(page);
        StudentMarkGrid *grid = page->panel()->grid();
        QVERIFY(app.waitFor([&] { return grid->count() == 10 && grid->isVisible(); }));
        app.settle();
        rest(app);
        auto *scroll = page->panel()->findChild<QScrollArea *>("studentArea");
        QVERIFY(scroll);
        // Collects every visible upright bar inside the area, not just the one the area itself
        // owns, so that a second bar drawn beside or over the first would make the count 2.
        QList<QScrollBar *> shown;
        for (QScrollBar *b : scroll->findChildren<QScrollBar *>())
            if (b->isVisible() && b->orientation() == Qt::Vertical)
                shown << b;
        QCOMPARE(shown.size(), 1);
        QScrollBar *bar = shown.first();
        QVERIFY(bar->maximum() > 0);
        QVERIFY2(bar->width() <= 10, qPrintable(QString::number(bar->width())));
        // The grid is as wide as the scroll area itself, which shows that the bar takes no room of
        // its own and lies over the cards' margin.
        QCOMPARE(grid->width(), scroll->width());
        const QRect box(bar->mapTo(app.window(), QPoint()), bar->size());
        // Taken from the window and not from the bar, as the bar floats: the picture has to hold
        // what lies beneath it as well. The fixed format makes reading single pixels simple.
        const QImage shot = app.window()->grab(box).toImage().convertToFormat(QImage::Format_RGB32);
        const qreal dpr = shot.devicePixelRatio();
        // Down the bar's middle: the page where nothing is drawn, the
        // handle where it is darker.
        const int x = shot.width() / 2;
        // The first pass finds the ground, the lightest pixel of the column. The second looks for
        // the first one at least 30 darker: on a ground of 240, a handle of 200 differs by 40 and
        // counts, a shade of 225 does not. If nothing is dark enough, first stays at -1 and the
        // check fails.
        int lightest = 0, darkest = 255, first = -1;
        for (int y = 0; y < shot.height(); ++y)
            lightest = qMax(lightest, QColor(shot.pixel(x, y)).lightness());
        for (int y = 0; y < shot.height(); ++y) {
            const int l = QColor(shot.pixel(x, y)).lightness();
            darkest = qMin(darkest, l);
            if (first < 0 && lightest - l >= 30)
                first = y;
        }
        QVERIFY2(lightest - darkest >= 30, qPrintable(QStringLiteral("the handle %1 on a ground of %2").arg(darkest).arg(lightest)));
        // The picture counts device pixels, so the row is divided by the screen's ratio: with a
        // ratio of 2, row 10 is 5 pixels down and passes the limit of 6. Arrow buttons above the
        // handle would push it further down.
        QVERIFY2(first >= 0 && first / dpr <= 6, qPrintable(QStringLiteral("the handle starts %1 px down the bar").arg(first / dpr)));
    }

    // A card under the pointer grows to 1.035 and back, from where it is.
    void cardsLiftUnderThePointer()
    {
        AppHarness app({1280, 820});
        app.signIn(BusinessKind::Institute);
        script(app);
        auto *page = app.open<StudentMarkingPage>("AttendanceScreen", BusinessKind::Institute);
        QVERIFY(app.waitFor([&] { return page->teacherGrid()->count() == 2; }));
        StudentParts::TeacherGrid *grid = page->teacherGrid();
        QTest::mouseMove(grid, grid->cellRect(1).center());
        // Waiting for the end of the animation is what makes the exact comparison with 1.035
        // possible; on the way there the scale has values in between.
        QVERIFY(app.waitFor([&] { return grid->hoveredCell() == 1 && !grid->isAnimating(); }));
        QCOMPARE(grid->scaleOf(1), 1.035);
        QCOMPARE(grid->scaleOf(0), 1.0);
        QCOMPARE(grid->cursor().shape(), Qt::PointingHandCursor);
        QTest::mouseMove(grid, grid->cellRect(0).center());
        QVERIFY(app.waitFor([&] { return grid->hoveredCell() == 0 && !grid->isAnimating(); }));
        QCOMPARE(grid->scaleOf(1), 1.0);
        QCOMPARE(grid->scaleOf(0), 1.035);
        // The same teachers are set again while card 0 is lifted and the pointer has not moved, so
        // the rest state below comes from making the cards anew and not from the pointer leaving.
        grid->setTeachers(grid->teachers()); // cards made again start at rest
        QCOMPARE(grid->hoveredCell(), -1);
        QCOMPARE(grid->scaleOf(0), 1.0);
    }
};

// Covers the page that reads attendance back. It goes through four stages, teachers, batches,
// students and month, and back() leaves one at a time. Some tests press the cards, others call the
// choose functions to reach the month sooner.
class StudentAttendanceView : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Theme::apply(*qApp); }

    // A student's batch saved on the stand-in, read back: teacher, batch,
    // student, the month with its share, a month back, and back again.
    void batchSavedThenReadDown()
    {
        AppHarness app({1280, 820}, AppHarness::Backend::StandIn);
        app.signIn(BusinessKind::Institute);
        const auto account = app.standIn().backend->accountByEmail(app.email(BusinessKind::Institute));
        QVERIFY(account);
        auto &records = app.standIn().backend->records();
        // The later batch is stored first, so the order 9:00 AM, 4:45 PM on the chips must come
        // from sorting by time and not from the order of the records. The extra fields feed the
        // details shown beside the month.
        const qint64 aarav = records.insert(account->id, tessa::backend::RecordKinds::student,
                                            {{"name", "Aarav"}, {"teacher_name", "R. Iyer"}, {"batch_time", "16:45:00"},
                                             {"roll_number", "4"}, {"father_name", "Sanjay"}}).value_or(0);
        records.insert(account->id, tessa::backend::RecordKinds::student,
                       {{"name", "Ishita"}, {"teacher_name", "R. Iyer"}, {"batch_time", "09:00:00"}});
        QVERIFY(aarav > 0);
        auto *page = app.open<StudentMarkingPage>("AttendanceScreen", BusinessKind::Institute);
        QVERIFY(app.waitFor([&] { return page->teacherGrid()->count() == 1; }));
        clickCell(page->teacherGrid(), 0);
        QVERIFY(app.waitFor([&] { return page->panel() != nullptr; }));
        QCOMPARE(chipTexts(page->panel()->batchChips()), QStringList({"9:00 AM", "4:45 PM"}));
        clickChip(page->panel()->batchChips(), 1);
        clickStatus(page->panel()->grid(), 0, "present");
        app.click(page->panel()->saveButton());
        QVERIFY(app.waitFor([&] { return page->panel() == nullptr; }));
        VERIFY_SNACK_SEEN(app, "Attendance saved successfully!");

        auto *view = app.open<StudentAttendanceViewPage>("AttendanceViewScreen", BusinessKind::Institute);
        QVERIFY(view);
        QCOMPARE(view->bar()->title(), QString("View Attendance"));
        QVERIFY(app.waitFor([&] { return view->teacherGrid()->count() == 1; }));
        clickCell(view->teacherGrid(), 0);
        QVERIFY(app.waitFor([&] { return view->batchGrid()->count() == 2; }));
        QCOMPARE(view->bar()->title(), QString("Select Batch Time"));
        QCOMPARE(view->header(StudentAttendanceViewPage::Batches)->subtitle(), QString("R. Iyer"));
        QCOMPARE(view->batchGrid()->times(), QStringList({"09:00:00", "16:45:00"}));
        clickCell(view->batchGrid(), 1);
        QCOMPARE(view->stage(), StudentAttendanceViewPage::Students);
        QCOMPARE(view->bar()->title(), QString("Select Student"));
        QCOMPARE(view->header(StudentAttendanceViewPage::Students)->subtitle(), QString("R. Iyer - 4:45 PM"));
        clickCell(view->studentGrid(), 0);
        // Unlike the step from batches to students, which is there at once, this stage comes when
        // the month's answer has arrived, so it has to be waited for.
        QVERIFY(app.waitFor([&] { return view->stage() == StudentAttendanceViewPage::Month; }));
        StudentMonthView *month = view->monthView();
        QCOMPARE(view->bar()->title(), QString("Student Attendance"));
        QVERIFY(view->changeMonthButton()->isVisible());
        QCOMPARE(month->recordCount(), 1);
        // The columns are the date, the weekday and the status, so 2 below is the status. It was
        // saved as "present" and is shown as "Present".
        QCOMPARE(month->recordText(0, 0), clockDay().toString(Qt::ISODate));
        QCOMPARE(month->recordText(0, 2), QString("Present"));
        QCOMPARE(month->shareText(), QString("100.0%"));
        QVERIFY(month->shareIsGood());
        const QString shown = SA::monthKey(clockDay());
        QCOMPARE(month->daysText(), "1 days marked in " + SA::prettyMonth(shown));
        QCOMPARE(month->detail("Batch Time"), QString("4:45 PM"));
        // No course was given when the student was stored, and a detail without a value shows
        // "N/A".
        QCOMPARE(month->detail("Course"), QString("N/A"));
        QCOMPARE(month->counts().value("Present"), 1);
        rest(app);
        VERIFY_SEEN(month->shareCard());
        app.click(view->changeMonthButton());
        GlassDialog *picker = GlassDialog::openOn(view).value(0);
        QVERIFY(picker);
        verifyActionsAlike(picker->findChild<QAbstractButton *>("cancelMonth"), picker->findChild<QAbstractButton *>("selectMonth"));
        // The shown month stands out; a text that is no month, or one out of
        // range, says why "Select" cannot be pressed.
        using Pill = StudentParts::PillButton;
        const int shownMonth = clockDay().month();
        QCOMPARE(picker->findChild<Pill *>(QString("month_%1").arg(shownMonth))->look(), Pill::Look::Gradient);
        // The month after the shown one, with December going round to January: 12 % 12 + 1 is 1,
        // and 6 % 12 + 1 is 7.
        QCOMPARE(picker->findChild<Pill *>(QString("month_%1").arg(shownMonth % 12 + 1))->look(), Pill::Look::Plain);
        auto *field = picker->findChild<QLineEdit *>("monthField");
        auto *why = picker->findChild<QLabel *>("monthFieldError");
        QVERIFY(field && why);
        QVERIFY(!why->isVisible());
        // The first two cannot be read as a month; the third can but lies past the range, and so
        // gets the other message. The first element is spelt out as std::pair so that the type of
        // the whole list can be deduced.
        for (const auto &[text, said] : {std::pair{"13/2026", "Invalid format."}, {"June", "Invalid format."},
                                         {"02/2031", "Out of range."}}) {
            field->setText(QString::fromLatin1(text));
            QVERIFY(!picker->findChild<QAbstractButton *>("selectMonth")->isEnabled());
            QCOMPARE(why->text(), QString::fromLatin1(said));
            VERIFY_SEEN(why);
        }
        field->setText("06/2026");
        QVERIFY(!why->isVisible());
        QVERIFY(picker->findChild<QAbstractButton *>("selectMonth")->isEnabled());
        // Typing a month moves the highlight as well: the field and the buttons are two views of
        // one choice. Cancelling afterwards must not carry that choice over to the page.
        QCOMPARE(picker->findChild<Pill *>("month_6")->look(), Pill::Look::Gradient);
        app.click(picker->findChild<QAbstractButton *>("cancelMonth"));
        app.settle();
        QCOMPARE(view->selectedMonth(), shown);

        app.click(month->previousButton());
        // Both conditions are needed, as the label and the end of loading need not change
        // together; the label alone would not tell that the figures belong to it.
        QVERIFY(app.waitFor([&] { return month->monthLabel() == SA::prettyMonth(*SA::shiftMonth(shown, -1)) && !view->isLoadingMonth(); }));
        QVERIFY(month->noRecords()->isVisible());
        QVERIFY(!month->shareCard()->isVisible());
        QCOMPARE(month->noRecords()->message(), QString("No attendance records found for this month."));
        VERIFY_TEXT_SEEN(month->noRecords(), month->noRecords()->message());
        app.click(month->currentButton());
        QVERIFY(app.waitFor([&] { return month->recordCount() == 1 && !view->isLoadingMonth(); }));
        view->back();
        QCOMPARE(view->stage(), StudentAttendanceViewPage::Students);
        QCOMPARE(view->selectedMonth(), shown); // the next student opens on the same month
        view->back();
        view->back();
        QCOMPARE(view->stage(), StudentAttendanceViewPage::Teachers);
        QVERIFY(!view->changeMonthButton()->isVisible());
    }

    // An answer for a teacher, student or month no longer chosen changes
    // nothing.
    void answersNoLongerChosenDropped()
    {
        AppHarness app({1280, 820});
        app.signIn(BusinessKind::Institute);
        app.server().on("POST", "/institute/get_teachers1", ScriptedServer::json(200, kTeachers));
        // Teacher 3's answer is held, the other's comes at once, so the answers arrive in the
        // reverse of the order in which they were asked for. The batches differ, three against the
        // one at 18:00, which shows whose answer is on the page.
        app.server().on("POST", "/institute/fetch_students_by_teacher1", [](const ScriptedServer::Request &r) {
            if (r.form().queryItemValue("teacher_id") == "3") {
                ScriptedServer::Reply late = ScriptedServer::json(200, kStudents);
                late.held = true;
                return late;
            }
            return ScriptedServer::json(200, R"({"success":true,"students":[{"id":21,"student_name":"Om","batch_time":"18:00"}]})");
        });
        app.server().on("POST", "/institute/attendance_view1", [](const ScriptedServer::Request &r) {
            // The day is built from the month that was asked for, so the date in the first row
            // tells which month's answer is being shown.
            const QJsonObject day{{"attendance_date", r.form().queryItemValue("month") + "-02"}, {"status", "Absent"}};
            const QJsonObject answer{{"success", true}, {"student", QJsonObject{{"name", "Om"}}},
                                     {"attendance", QJsonArray{day}}, {"percentage", 0}};
            ScriptedServer::Reply reply = ScriptedServer::json(200, QJsonDocument(answer).toJson());
            // The current month is answered at once and any other is held, so going back one month
            // and forward again leaves the older request open.
            reply.held = r.form().queryItemValue("month") != SA::monthKey(clockDay()).toUtf8();
            return reply;
        });
        auto *view = app.open<StudentAttendanceViewPage>("AttendanceViewScreen", BusinessKind::Institute);
        QVERIFY(app.waitFor([&] { return view->teacherGrid()->count() == 2; }));
        clickCell(view->teacherGrid(), 0);
        QVERIFY(app.waitFor([&] { return view->isFetchingStudents(); }));
        QVERIFY(view->shownPlaceholder()); // the batch placeholders while it loads
        // Leaves the stage while its request is still open; that request is let go below, after
        // another teacher has been chosen.
        app.click(view->header(StudentAttendanceViewPage::Batches)->backButton());
        QCOMPARE(view->stage(), StudentAttendanceViewPage::Teachers);
        clickCell(view->teacherGrid(), 1);
        QVERIFY(app.waitFor([&] { return view->batchGrid()->count() == 1; }));
        QVERIFY(app.server().release("/institute/fetch_students_by_teacher1"));
        // Lets the late answer arrive and be handled before the batches are compared; read too
        // early, they would look right in any case.
        app.settle();
        QCOMPARE(view->batchGrid()->times(), QStringList({"18:00"})); // the late answer is not shown
        QVERIFY(!view->shownPlaceholder());

        clickCell(view->batchGrid(), 0);
        clickCell(view->studentGrid(), 0);
        QVERIFY(app.waitFor([&] { return view->stage() == StudentAttendanceViewPage::Month; }));
        app.click(view->monthView()->previousButton()); // held
        QVERIFY(app.waitFor([&] { return view->isLoadingMonth(); }));
        QVERIFY(view->shownPlaceholder());
        app.click(view->monthView()->nextButton()); // the current month again: answered
        QVERIFY(app.waitFor([&] { return !view->isLoadingMonth(); }));
        // The month left behind is answered now, after the current one is on show. If it were
        // taken, the first row would have a date of the month before.
        QVERIFY(app.server().release("/institute/attendance_view1"));
        app.settle();
        QCOMPARE(view->monthView()->recordText(0, 0), SA::monthKey(clockDay()) + "-02");
        QCOMPARE(view->monthView()->monthLabel(), SA::prettyMonth(SA::monthKey(clockDay())));
    }

    // A month that fails to load says so with Retry in place of the old
    // month's figures; a month from the student list that fails keeps the
    // list and says why, visibly, over the cover that is gone.
    void monthFailures()
    {
        ConsoleLines console;
        AppHarness app({1280, 820});
        app.signIn(BusinessKind::Institute);
        app.server().on("POST", "/institute/get_teachers1", ScriptedServer::json(200, kTeachers));
        app.server().on("POST", "/institute/fetch_students_by_teacher1", ScriptedServer::json(200, kStudents));
        app.server().on("POST", "/institute/attendance_view1", ScriptedServer::json(500, "{}"));
        auto *view = app.open<StudentAttendanceViewPage>("AttendanceViewScreen", BusinessKind::Institute);
        QVERIFY(app.waitFor([&] { return view->teacherGrid()->count() == 2; }));
        // The choice is made by a call and not by a click, as the way down to the students is not
        // what is tested. Batch 0 is the one at 9:00, with Kabir as its one student.
        view->chooseTeacher(0);
        QVERIFY(app.waitFor([&] { return view->batchGrid()->count() == 3; }));
        view->chooseBatch(0);
        clickCell(view->studentGrid(), 0);
        VERIFY_SNACK_SEEN(app, "HTTP Error: 500");
        VERIFY_SNACK_SEEN(app, "HTTP Error: 500");
        QCOMPARE(view->stage(), StudentAttendanceViewPage::Students);
        QVERIFY(!view->cover()->isVisible());

        app.server().on("POST", "/institute/attendance_view1",
                        ScriptedServer::json(200, R"({"success":true,"student":{"name":"Kabir"},"attendance":[
                            {"attendance_date":"2024-03-04","status":"Present"}],"percentage":100})"));
        clickCell(view->studentGrid(), 0);
        QVERIFY(app.waitFor([&] { return view->stage() == StudentAttendanceViewPage::Month; }));
        app.server().on("POST", "/institute/attendance_view1", ScriptedServer::json(200, R"({"success":false,"error":"Locked"})"));
        // From the month stage, unlike from the list of students, the failure takes the place of
        // the figures: the month has already changed, and the old numbers under the new heading
        // would be wrong.
        app.click(view->monthView()->nextButton());
        QVERIFY(app.waitFor([&] { return view->monthView()->failure()->isVisible(); }));
        // The reason is taken from the field "error" of the answer. It reaches the user, while the
        // console has the fixed sentence checked below.
        QCOMPARE(view->monthView()->failure()->message(), QString("Failed to load attendance: Locked"));
        VERIFY_TEXT_SEEN(view->monthView()->failure(), view->monthView()->failure()->message());
        for (const char *line : {"Fetching students for teacher: 3", "Fetch Students Response status: 200",
                                 "Load Attendance Response status: 500", "Load Attendance Response status: 200",
                                 "Error loading attendance: the answer's success is not true"})
            QVERIFY2(console.has(line), line);
        QVERIFY(!console.lines().join('\n').contains("Kabir"));
        rest(app);
        VERIFY_SEEN(view->monthView()->failure()->actionButton());
        QVERIFY(!view->monthView()->shareCard()->isVisible()); // no figures of another month
        QVERIFY(!view->monthView()->recordsCard()->isVisible());
        // Forgets the requests made so far, so that the one counted next can only be the one from
        // Retry.
        app.server().clearRequests();
        app.click(view->monthView()->failure()->actionButton());
        QVERIFY(app.waitFor([&] { return app.server().requestsTo("/institute/attendance_view1").size() == 1; }));
        // Retry asks for the month that failed, one after the current, and not for the month that
        // was last shown with success.
        QCOMPARE(app.server().requestsTo("/institute/attendance_view1").first().form().queryItemValue("month"),
                 *SA::shiftMonth(SA::monthKey(clockDay()), 1));
    }

    // Another month opens at its top in every column, however far down the
    // month before was scrolled.
    void newMonthOpensAtItsTop_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("two columns") << 1280;
        QTest::newRow("one column") << 700;
    }
    void newMonthOpensAtItsTop()
    {
        QFETCH(int, width);
        AppHarness app({width, 720});
        app.signIn(BusinessKind::Institute);
        app.server().on("POST", "/institute/get_teachers1", ScriptedServer::json(200, kTeachers));
        app.server().on("POST", "/institute/fetch_students_by_teacher1", ScriptedServer::json(200, kStudents));
        app.server().on("POST", "/institute/attendance_view1", [](const ScriptedServer::Request &r) {
            // A record for each day of the month asked for, at least 28, so that the list is
            // longer than a window of 720 can show in both layouts.
            const QDate first = SA::monthStart(r.form().queryItemValue("month"));
            QJsonArray days;
            for (int d = 0; d < first.daysInMonth(); ++d)
                days.append(QJsonObject{{"attendance_date", first.addDays(d).toString(Qt::ISODate)}, {"status", "Present"}});
            const QJsonObject answer{{"success", true}, {"student", QJsonObject{{"name", "Kabir"}}}, {"attendance", days},
                                     {"percentage", 100}};
            return ScriptedServer::json(200, QJsonDocument(answer).toJson());
        });
        auto *view = app.open<StudentAttendanceViewPage>("AttendanceViewScreen", BusinessKind::Institute);
        QVERIFY(app.waitFor([&] { return view->teacherGrid()->count() == 2; }));
        view->chooseTeacher(0);
        QVERIFY(app.waitFor([&] { return view->batchGrid()->count() == 3; }));
        view->chooseBatch(0);
        view->chooseStudent(0);
        QVERIFY(app.waitFor([&] { return view->stage() == StudentAttendanceViewPage::Month; }));
        rest(app);
        StudentMonthView *month = view->monthView();
        int scrolled = 0;
        for (QScrollArea *scroll : month->scrollAreas()) {
            QScrollBar *bar = scroll->verticalScrollBar();
            if (scroll->isVisible() && bar->maximum() > 0) {
                bar->setValue(bar->maximum());
                ++scrolled;
            }
        }
        // Makes sure something was scrolled down before the month changes; with nothing to scroll,
        // the zeros at the end would say nothing. A count other than this also tells that the
        // columns are not those expected for the width.
        QCOMPARE(scrolled, width >= 900 ? 2 : 1); // the left column and the records, or the one column
        const QString before = view->selectedMonth();
        app.click(month->previousButton());
        // The month may change before its answer is here, so the end of loading is waited for as
        // well. Otherwise the rows of the old month might still be the ones compared.
        QVERIFY(app.waitFor([&] { return view->selectedMonth() != before && !view->isLoadingMonth(); }));
        rest(app);
        QCOMPARE(month->recordText(0, 0), SA::monthStart(view->selectedMonth()).toString(Qt::ISODate));
        for (QScrollArea *scroll : month->scrollAreas())
            QCOMPARE(scroll->verticalScrollBar()->value(), 0);
    }

    // The share's colour and ring, the counts of exact words only, the
    // weekday of each day.
    void monthFigures_data()
    {
        // The share is good from 75 on, so 74.9 is not. The ring is held between 0 and 1 because
        // it cannot be drawn beyond that, while the text keeps the figure as sent: 120 gives a
        // full ring and "120.0%".
        QTest::addColumn<double>("percentage");
        QTest::addColumn<bool>("good");
        QTest::addColumn<double>("ring");
        QTest::addColumn<QString>("figure");
        QTest::newRow("75") << 75.0 << true << 0.75 << "75.0%";
        QTest::newRow("74.9") << 74.9 << false << 0.749 << "74.9%";
        QTest::newRow("over 100") << 120.0 << true << 1.0 << "120.0%";
        QTest::newRow("below 0") << -5.0 << false << 0.0 << "-5.0%";
    }
    void monthFigures()
    {
        QFETCH(double, percentage);
        QFETCH(bool, good);
        QFETCH(double, ring);
        QFETCH(QString, figure);
        // The view is used by itself, without a page or a server, and is not shown; what is
        // checked follows from setMonth alone.
        StudentMonthView view;
        SA::Month month;
        month.percentage = percentage;
        // Three records, of which two are counted: "present" in lower case is not the word
        // "Present" and falls in none of the four counts, yet the record is still one of the "3
        // days marked". The third has no readable date and shows "-" for its weekday.
        month.records = {QJsonObject{{"attendance_date", "2024-03-04"}, {"status", "Present"}},
                         QJsonObject{{"attendance_date", "2024-03-05"}, {"status", "present"}},
                         QJsonObject{{"attendance_date", "later"}, {"status", "Holiday"}}};
        view.setMonth(month, "2024-03");
        QCOMPARE(view.shareIsGood(), good);
        QCOMPARE(view.ringFraction(), ring);
        QCOMPARE(view.shareText(), figure);
        QCOMPARE(view.counts(), (QHash<QString, int>{{"Present", 1}, {"Absent", 0}, {"Leave", 0}, {"Holiday", 1}}));
        QCOMPARE(view.daysText(), QString("3 days marked in March 2024"));
        QCOMPARE(view.recordText(0, 1), QString("Mon"));
        QCOMPARE(view.recordText(2, 1), QString("-"));
        // The month was given no student, so the name falls back to "Student" and the father's
        // name to "N/A".
        QCOMPARE(view.studentName(), QString("Student"));
        QCOMPARE(view.detail("Father's Name"), QString("N/A"));
    }

    // Two columns from a 900-wide window, one below; headers and the bar
    // whole at every width; messages 440 wide from 600.
    void layoutAtItsWidths_data()
    {
        QTest::addColumn<int>("width");
        for (int w : {420, 599, 600, 610, 620, 630, 640, 899, 900, 1280})
            QTest::newRow(qPrintable(QString::number(w))) << w;
    }
    void layoutAtItsWidths()
    {
        QFETCH(int, width);
        AppHarness app({width, 720});
        app.signIn(BusinessKind::Institute);
        app.server().on("POST", "/institute/get_teachers1", ScriptedServer::json(200, manyTeachers()));
        app.server().on("POST", "/institute/fetch_students_by_teacher1", ScriptedServer::json(200, kStudents));
        app.server().on("POST", "/institute/attendance_view1",
                        ScriptedServer::json(200, R"({"success":true,"student":{"name":"Aarav"},"attendance":[
                            {"attendance_date":"2024-03-04","status":"Present"}],"percentage":100})"));
        auto *view = app.open<StudentAttendanceViewPage>("AttendanceViewScreen", BusinessKind::Institute);
        QVERIFY(app.waitFor([&] { return view->teacherGrid()->count() == 7; }));
        QCOMPARE(view->banner()->titleLabel()->font().pixelSize(), width >= 600 ? 24 : 20);
        rest(app);
        QCOMPARE(overflowOf(app.window()), QString());
        view->chooseTeacher(0);
        QVERIFY(app.waitFor([&] { return view->batchGrid()->count() == 3; }));
        view->chooseBatch(1);
        view->chooseStudent(0);
        QVERIFY(app.waitFor([&] { return view->stage() == StudentAttendanceViewPage::Month; }));
        app.settle();
        StudentMonthView *month = view->monthView();
        // Below 900 the records lie under the rest in one column and need a title of their own;
        // side by side the title is hidden.
        QCOMPARE(month->isWide(), width >= 900);
        QCOMPARE(month->recordsTitle()->isVisible(), width < 900);
        rest(app);
        VERIFY_SEEN(month->monthButton());
        // The headers of the stages left behind are measured too, though they are hidden by now,
        // so that one pass down to the month covers the three of them.
        for (StudentAttendanceViewPage::Stage s :
             {StudentAttendanceViewPage::Batches, StudentAttendanceViewPage::Students, StudentAttendanceViewPage::Month})
            QVERIFY(view->header(s)->findChild<StudentParts::FitLabel *>("stageTitle")->isWhole());
        QVERIFY(view->bar()->titleLabel()->isWhole());
        QCOMPARE(overflowOf(app.window()), QString());
        // Going back one stage and choosing the same student again asks for the month anew, now
        // with a failure, which is a way to get a message on screen at this width.
        app.server().on("POST", "/institute/attendance_view1", ScriptedServer::json(502, "{}"));
        view->back();
        view->chooseStudent(0);
        VERIFY_SNACK_SEEN(app, "HTTP Error: 502");
        VERIFY_SNACK_SEEN(app, "HTTP Error: 502");
        const auto bars = app.window()->findChildren<QLabel *>("snackBar");
        QVERIFY(!bars.isEmpty());
        // From 600 on the message has a fixed width of 440; below that it takes the window less
        // 32, which makes 388 at 420 and 567 at 599. The last bar found is the one compared, as
        // earlier ones may still be there.
        QCOMPARE(bars.last()->width(), width >= 600 ? 440 : width - 32);
    }
};

// A test class added above needs a line of its own here. The include of the .moc file has to stay
// below the classes, because the code moc makes for Q_OBJECT classes in a .cpp file needs their
// full definitions.
TESSA_TEST_MAIN(StudentAttendanceReading)
TESSA_TEST_MAIN(StudentMarking)
TESSA_TEST_MAIN(StudentAttendanceView)
#include "test_student_attendance.moc"
