/*
 * Fills the demo institute account with test records, a week of class schedules and visitor
 * enquiries. A missing account, or a test row that already carries the marker, ends the run early
 * as a success. The two question papers are drawn and stored before any record is written, since
 * the tests refer to them by path. Tests come next, then schedules, then visitors, and the first
 * failed insert returns false without undoing the rows before it.
 */
#include "demo/demo_institute_records.h"

#include "demo/demo_seeds.h"
#include "demo/demo_rows.h"
#include "demo/demo_seed.h"
#include "handlers/uploaded_files.h"
#include "store/account_store.h"
#include "store/record_kinds.h"
#include "store/record_shapes.h"
#include "store/record_store.h"
#include "store/business_categories.h"

#include <QDateTime>
#include <QImage>
#include <QJsonArray>
#include <QPainter>

#include <climits>
#include <tuple>

namespace tessa::backend {

namespace {

// Used both as the key written into each test row and as the key searched for at the start, so the
// two cannot drift apart.
const QString kInstituteMarker = QStringLiteral("demo_institute_records");

// Draws on whatever painter it is given and places everything relative to the page rectangle,
// which lets the PDF and the picture share it.
void drawDemoPaper(QPainter &p, const QRect &page, const QString &title, const QStringList &questions)
{
    // The fill is needed: a new QImage starts with undefined pixels, and the caller that draws a
    // picture does not clear it.
    p.fillRect(page, Qt::white);
    QFont f = p.font();
    f.setPixelSize(26);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(0x02, 0x2F, 0x40));
    p.drawText(QRect(page.left(), page.top() + 30, page.width(), 40), Qt::AlignHCenter, title);
    f.setPixelSize(17);
    f.setBold(false);
    p.setFont(f);
    p.setPen(QColor(0x22, 0x22, 0x22));
    // Each question is one unwrapped line with baselines 44 units apart, so the third sits 208
    // below the top of the page. The question text is substituted last, so a percent sign in it is
    // not taken for a placeholder.
    for (int i = 0; i < questions.size(); ++i)
        p.drawText(page.left() + 40, page.top() + 120 + i * 44, QStringLiteral("Q%1. %2").arg(i + 1).arg(questions[i]));
}

// The tuple order is student, father, roll number, score. The score stays a number, while the
// total marks of a test are text.
QJsonArray demoScores(const QList<std::tuple<const char *, const char *, const char *, double>> &rows)
{
    QJsonArray out;
    for (const auto &[name, father, roll, score] : rows)
        out.append(QJsonObject{{"student_name", name}, {"father_name", father}, {"roll_number", roll}, {"score", score}});
    return out;
}

}  // namespace

bool seedDemoInstituteRecords(AccountStore &accounts, RecordStore &records, const QString &uploadsDir, qint64 nowMs)
{
    namespace K = RecordKinds;
    const std::optional<Account> account = DemoSeed::account(accounts, BusinessCategories::institute);
    if (!account || DemoSeed::seeded(records, account->id, K::testRecord, kInstituteMarker))
        return true;
    const qint64 owner = account->id;
    const QDate today = QDateTime::fromMSecsSinceEpoch(nowMs).date();
    const QString papers = uploadsDir + QStringLiteral("/question_papers");

    const QString pdfPaper = UploadedFiles::storeSeeded(papers, DemoRows::madeOnce({QStringLiteral("maths paper")}, [] {
        return DemoRows::a5PdfOf(QStringLiteral("Mathematics weekly test"), [](QPainter &p) {
            drawDemoPaper(p, QRect(0, 0, 540, 760), QStringLiteral("Mathematics - Weekly Test"),
                          {"Solve x^2 - 5x + 6 = 0.", "Differentiate sin(x) cos(x).", "Find the area under y = x from 0 to 4."});
        });
    }), QStringLiteral("pdf"));
    const QString pngPaper = UploadedFiles::storeSeeded(papers, DemoRows::madeOnce({QStringLiteral("chemistry paper")}, [] {
        QImage picture(700, 500, QImage::Format_RGB32);
        {
            // The inner block ends the painter's life before the picture is encoded below.
            QPainter p(&picture);
            drawDemoPaper(p, picture.rect(), QStringLiteral("Chemistry - Unit Test"),
                          {"Name the noble gases.", "Balance: H2 + O2 -> H2O", "What is a mole?"});
        }
        return DemoRows::pngOf(picture);
    }), QStringLiteral("png"));
    // Both papers must be stored before the first insert. If either fails, no record has been
    // written and no marker is left behind.
    if (pdfPaper.isEmpty() || pngPaper.isEmpty())
        return false;

    struct Test {
        const char *subject, *course, *marks, *by, *checker, *batch, *description;
        QString paper;
        QJsonArray students;
        int daysAgo;
    };
    // A paper path is the stored file name behind its folder, relative to the uploads directory.
    // The Physics test has no paper and keeps a blank path.
    const QList<Test> tests{
        {"Mathematics", "Class 12 - JEE", "50", "Ritu Sen", "Dr. Arun Bose", "07:00", "Weekly test on calculus and algebra.",
         QStringLiteral("question_papers/") + pdfPaper,
         demoScores({{"Aditi Sharma", "Rakesh Sharma", "12A01", 44}, {"Rohit Das", "Manoj Das", "12A02", 38.5},
                 {"Sana Khan", "Imran Khan", "12A03", 29}}),
         2},
        {"Chemistry", "Class 11 - NEET", "25", "Dr. Arun Bose", "Ritu Sen", "16:30", "", QStringLiteral("question_papers/") + pngPaper,
         demoScores({{"Varun Joshi", "Prakash Joshi", "11B07", 21}, {"Meera Nair", "", "11B09", 18}}), 9},
        {"Physics", "Class 12 - JEE", "100", "Ritu Sen", "", "07:00", "Mock test, full syllabus.", QString(),
         demoScores({{"Aditi Sharma", "Rakesh Sharma", "12A01", 81}, {"Rohit Das", "Manoj Das", "12A02", 67}}), 40},
    };
    for (const Test &t : tests) {
        const QJsonObject data{{"subject", t.subject},      {"class_course", t.course},  {"total_marks", t.marks},
                               {"prepared_by", t.by},       {"checked_by", t.checker},   {"batch_time", t.batch},
                               {"description", t.description}, {"question_paper_path", t.paper},
                               {"students", t.students},
                               {"test_date", today.addDays(-t.daysAgo).toString(Qt::ISODate)},
                               {kInstituteMarker, true}};
        // The kind comes from the record shape here and from K::testRecord in the check at the
        // start. They have to name the same kind for the marker to be found.
        if (!records.insert(owner, RecordShapes::testRecord().kind, data))
            return false;
    }

    struct Slot {
        const char *start, *end, *title, *teacher, *room, *notes;
    };
    // Slots are in order of start time, and a day takes the first few of them, so Mathematics and
    // Doubt clearing appear on each day.
    const QList<Slot> day{{"07:00", "08:30", "Mathematics", "Ritu Sen", "Room 1", "Bring the formula sheet"},
                          {"10:05", "10:55", "Doubt clearing", "Ritu Sen", "Room 2", ""},
                          {"12:15", "13:30", "Chemistry practical", "Dr. Arun Bose", "Lab", "Titration practical"},
                          {"16:30", "18:00", "Biology", "Dr. Arun Bose", "NEET batch", ""}};
    for (int offset = -2; offset <= 4; ++offset) {
        const QString date = today.addDays(offset).toString(Qt::ISODate);
        // Today gets all four slots; other days alternate between two and three, from offset -2
        // on: 2, 3, 4, 3, 2, 3, 2. Adding 2 keeps the left operand of % from going negative: -1 %
        // 2 is -1 and would give a single class. The count must not exceed the number of slots in
        // day.
        const int count = offset == 0 ? 4 : 2 + (offset + 2) % 2;
        for (int i = 0; i < count; ++i) {
            const Slot &s = day[i];
            if (!records.insert(owner, K::schedule,
                                {{"schedule_date", date}, {"start_time", s.start}, {"end_time", s.end}, {"title", s.title},
                                 {"teacher_name", s.teacher}, {"room", s.room}, {"notes", s.notes}}))
                return false;
        }
    }

    // visitedAgo counts days back, while followUpIn counts days ahead and may be negative for an
    // overdue follow-up. Zero means today, so INT_MIN is used to say that there is none, and the
    // date is then left blank.
    const auto visitor = [&](const char *name, const char *phone, const char *course, const char *status, int visitedAgo,
                             int followUpIn) {
        return RecordShapes::visitor().withBlanks(
            {{"student_name", name}, {"phone", phone}, {"course_name", course}, {"inquiry_status", status},
             {"visit_date", today.addDays(-visitedAgo).toString(Qt::ISODate)},
             {"follow_up_date", followUpIn == INT_MIN ? QString() : today.addDays(followUpIn).toString(Qt::ISODate)}});
    };
    // One visitor with many details filled in and a follow-up due today. The fields must be added
    // before the loop below, because its list takes a copy of the object.
    QJsonObject first = visitor("Kavya Menon", "+91 98450 98450", "JEE Foundation", "Interested", 3, 0);
    first.insert("father_name", "Suresh Menon");
    first.insert("gender", "Female");
    first.insert("email", "kavya.menon@example.test");
    first.insert("city", "Kochi");
    first.insert("qualification", "10th");
    first.insert("percentage", "91.5");
    first.insert("fee_quoted", "36000");
    first.insert("preferred_batch", "Morning");
    first.insert("mode_of_study", "Offline");
    first.insert("source", "Walk-in");
    first.insert("remarks", "Wants a scholarship test first.");
    for (const QJsonObject &v : {first, visitor("Arjun Rao", "9812345678", "NEET Crash", "Follow-up Required", 10, -2),
                                 visitor("Nisha Verma", "9876501234", "JEE Foundation", "Admission Confirmed", 20, INT_MIN),
                                 visitor("Farhan Ali", "9900112233", "", "New", 0, 5)})
        if (!records.insert(owner, K::visitor, v))
            return false;
    return true;
}

TESSA_DEMO_SEED(seedInstituteRecordsAtStart, 140, "could not add the demo tests, schedules and visitors")(const DemoSeedPlace &at)
{
    return seedDemoInstituteRecords(at.accounts, at.records, at.uploadsDir, at.nowMs);
}

}  // namespace tessa::backend
