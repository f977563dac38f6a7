/*
 * Adds a class of students with portraits to the institute's demo account. The seed at the end
 * hands the stores, the uploads folder and the time to seedDemoStudents, which stops early if the
 * account is missing or one of its students already has a picture. For each row of the table it
 * stores a portrait file, builds the record around that file's name and inserts it. What the table
 * does not give, such as roll numbers, birth dates, phones and joining dates, is worked out from
 * the row's index, so the order of the rows matters.
 */
#include "demo/demo_students.h"

#include "demo/demo_seeds.h"
#include "demo/demo_rows.h"
#include "demo/demo_seed.h"
#include "handlers/uploaded_files.h"
#include "store/account_store.h"
#include "store/record_kinds.h"
#include "store/record_store.h"
#include "store/business_categories.h"

#include <QDateTime>
#include <QJsonObject>

namespace tessa::backend {

namespace {

// Rows fill these fields by position, so the order here must match the table. All of them are
// text, the fee included, and go into the record as they stand, while duration also decides
// days_before.
struct Student {
    const char *name, *father, *gender, *course, *teacher, *batch, *days, *duration, *fee, *feeStatus, *city;
};

}  // namespace

bool seedDemoStudents(AccountStore &accounts, RecordStore &records, const QString &uploadsDir, qint64 nowMs)
{
    // No institute account means nothing to seed, which is success, so no failure is printed.
    const std::optional<Account> owner = DemoSeed::account(accounts, BusinessCategories::institute);
    if (!owner)
        return true;
    // A picture is the sign of an earlier run, because every student added below has one. Students
    // without a picture do not count, so records made elsewhere do not hold this seed back. The
    // bin is searched too, so students deleted into it are not added again.
    for (const Record &r : records.list(owner->id, RecordKinds::student, RecordStore::Which::All))
        if (!r.data.value(QStringLiteral("image_path")).toString().isEmpty())
            return true; // seeded before
    // New rows belong at the end: one put in the middle would shift the index of all those after
    // it, and with it their roll numbers, dates and phones.
    static const Student students[] = {
        {"Aarav Mehta", "Sanjay Mehta", "Male", "JEE Advanced", "R. Iyer", "07:00:00", "MWF", "1 month", "4500", "not completed", "Pune"},
        {"Ishita Rao", "Prakash Rao", "Female", "NEET Biology", "S. Kulkarni", "09:30:00", "TTS", "3 months", "12000", "completed", "Pune"},
        {"Kabir Singh", "Harpreet Singh", "Male", "Spoken English", "A. Fernandes", "18:00:00", "Allday", "6 months", "9000", "not completed", "Mumbai"},
        {"Meera Pillai", "Gopal Pillai", "Female", "JEE Foundation", "R. Iyer", "16:00:00", "MWF", "1 year", "30000", "not completed", "Pune"},
        {"Nikhil Verma", "Ashok Verma", "Male", "NEET Crash", "S. Kulkarni", "08:00:00", "TTS", "2 months", "8000", "completed", "Nashik"},
        {"Pooja Desai", "Ramesh Desai", "Female", "Accountancy", "M. Shah", "11:00:00", "MWF", "full course fees", "25000", "completed", "Pune"},
        {"Rahul Nair", "Vijay Nair", "Male", "Spoken English", "A. Fernandes", "19:00:00", "TTS", "1 month", "1500", "not completed", "Thane"},
        {"Sneha Joshi", "Milind Joshi", "Female", "JEE Advanced", "R. Iyer", "07:00:00", "MWF", "3 months", "13500", "not completed", "Pune"},
        {"Tanvi Kulkarni", "Shrikant Kulkarni", "Female", "Mathematics XII", "P. Gupta", "17:00:00", "Allday", "6 months", "11000", "completed", "Pune"},
        {"Uday Patil", "Sunil Patil", "Male", "Physics XI", "P. Gupta", "15:30:00", "MWF", "1 month", "2000", "not completed", "Satara"},
        {"Vaishnavi Iyer", "Krishnan Iyer", "Female", "NEET Biology", "S. Kulkarni", "09:30:00", "TTS", "1 year", "36000", "not completed", "Pune"},
        {"Yash Thakur", "Deepak Thakur", "Male", "Accountancy", "M. Shah", "11:00:00", "MWF", "2 months", "5000", "not completed", "Mumbai"},
        {"Zoya Sheikh", "Imran Sheikh", "Female", "Spoken English", "A. Fernandes", "18:00:00", "Allday", "1 month", "1500", "completed", "Pune"},
        {"Arjun Reddy", "Venkat Reddy", "Male", "JEE Foundation", "R. Iyer", "16:00:00", "MWF", "6 months", "15000", "not completed", "Hyderabad"},
        {"Bhavya Shah", "Nilesh Shah", "Female", "Mathematics XII", "P. Gupta", "17:00:00", "TTS", "3 months", "7500", "not completed", "Pune"},
        {"Chirag Bansal", "Mahesh Bansal", "Male", "Physics XI", "P. Gupta", "15:30:00", "MWF", "1 month", "2000", "not completed", "Pune"},
        {"Diya Menon", "Suresh Menon", "Female", "NEET Crash", "S. Kulkarni", "08:00:00", "TTS", "2 months", "8000", "not completed", "Kochi"},
        {"Eshan Kapoor", "Rajiv Kapoor", "Male", "JEE Advanced", "R. Iyer", "07:00:00", "MWF", "1 year", "40000", "completed", "Delhi"},
        {"Fatima Ansari", "Salim Ansari", "Female", "Accountancy", "M. Shah", "11:00:00", "Allday", "full course fees", "25000", "completed", "Pune"},
        {"Gaurav Mishra", "Anil Mishra", "Male", "Spoken English", "A. Fernandes", "19:00:00", "TTS", "3 months", "4000", "not completed", "Pune"},
        {"Harini Subramanian", "Ravi Subramanian", "Female", "Mathematics XII", "P. Gupta", "17:00:00", "MWF", "6 months", "11000", "not completed", "Chennai"},
        {"Ishaan Malhotra", "Vikram Malhotra", "Male", "NEET Biology", "S. Kulkarni", "09:30:00", "TTS", "1 month", "3000", "not completed", "Pune"},
        {"Jiya Chauhan", "Rakesh Chauhan", "Female", "JEE Foundation", "R. Iyer", "16:00:00", "MWF", "2 months", "6000", "not completed", "Pune"},
        {"Karan Saxena", "Alok Saxena", "Male", "Physics XI", "P. Gupta", "15:30:00", "Allday", "3 months", "5500", "completed", "Lucknow"},
        {"Lavanya Hegde", "Ganesh Hegde", "Female", "Spoken English", "A. Fernandes", "18:00:00", "MWF", "1 month", "1500", "not completed", "Pune"},
        {"Manav Jain", "Sudhir Jain", "Male", "Accountancy", "M. Shah", "11:00:00", "TTS", "6 months", "12000", "not completed", "Pune"},
        {"Nandini Ghosh", "Subhas Ghosh", "Female", "NEET Crash", "S. Kulkarni", "08:00:00", "MWF", "1 year", "32000", "not completed", "Kolkata"},
        {"Om Pawar", "Santosh Pawar", "Male", "JEE Advanced", "R. Iyer", "07:00:00", "TTS", "2 months", "9000", "not completed", "Pune"},
        {"Prisha Agarwal", "Manoj Agarwal", "Female", "Mathematics XII", "P. Gupta", "17:00:00", "Allday", "1 month", "2000", "not completed", "Jaipur"},
        {"Rohan Bhosale", "Dilip Bhosale", "Male", "Physics XI", "P. Gupta", "15:30:00", "MWF", "3 months", "5500", "not completed", "Pune"},
        {"Saanvi Dutta", "Arup Dutta", "Female", "NEET Biology", "S. Kulkarni", "09:30:00", "TTS", "6 months", "18000", "not completed", "Pune"},
        {"Tejas Shinde", "Mohan Shinde", "Male", "Spoken English", "A. Fernandes", "19:00:00", "MWF", "1 month", "1500", "not completed", "Pune"},
        {"Urvi Trivedi", "Hemant Trivedi", "Female", "Accountancy", "M. Shah", "11:00:00", "Allday", "2 months", "5000", "not completed", "Ahmedabad"},
        {"Vivaan Chopra", "Sameer Chopra", "Male", "JEE Foundation", "R. Iyer", "16:00:00", "TTS", "1 year", "30000", "not completed", "Pune"},
        {"Aanya Kulkarni", "Nitin Kulkarni", "Female", "Mathematics XII", "P. Gupta", "17:00:00", "MWF", "6 months", "11000", "not completed", "Pune"},
        {"Dev Sawant", "Prashant Sawant", "Male", "NEET Crash", "S. Kulkarni", "08:00:00", "TTS", "1 month", "4000", "not completed", "Pune"},
    };
    // Each pair is a completion status and the remark stored with it. The choice below counts on
    // exactly three pairs.
    static const char *const endings[][2] = {{"completed", "Finished the course"}, {"left", "Moved to another city"},
                                             {"notcoming", "Stopped attending"}};
    // The local date of the given time, not of the clock, so joining and completion dates all
    // count back from the same day.
    const QDate today = QDateTime::fromMSecsSinceEpoch(nowMs).toLocalTime().date();
    const QString folder = uploadsDir + QStringLiteral("/students");
    int index = 0;
    for (const Student &st : students) {
        const QString name = QString::fromUtf8(st.name);
        // The file comes before the record because the record holds its name. The folder on disk
        // ends in students, while image_path starts with student_images/, so the two must not be
        // taken for one path.
        const QString stored = UploadedFiles::storeSeeded(folder, DemoRows::portrait(name, index), QStringLiteral("png"));
        // An empty name means the portrait was not stored. Stopping here keeps a record from
        // pointing at a picture that is not there.
        if (stored.isEmpty())
            return false;
        // Index 0 gets roll number B-201. The birth day stays at 28 or below, so it is valid in
        // every month: index 13 gives 14 February 2005. The pincode holds six digits while 10 +
        // index has two, so up to index 89. The phone is 98 and eight digits, padded with zeros if
        // needed: index 3 adds 23757 to 20000000. Emails come from the names, so two students of
        // the same name would share one. Joining dates go back 20 days a row, from 20 days ago for
        // the first to 720 for the last.
        QJsonObject data{{"name", name},
                         {"roll_number", QStringLiteral("B-%1").arg(201 + index)},
                         {"father_name", QString::fromUtf8(st.father)},
                         {"date_of_birth", QDate(2004 + index % 6, 1 + index % 12, 1 + index % 28).toString(Qt::ISODate)},
                         {"gender", QString::fromUtf8(st.gender)},
                         {"address", QStringLiteral("%1, Station Road").arg(10 + index)},
                         {"city", QString::fromUtf8(st.city)},
                         {"pincode", QStringLiteral("4110%1").arg(10 + index)},
                         {"email", name.toLower().replace(QLatin1Char(' '), QLatin1Char('.')) + QStringLiteral("@example.in")},
                         {"phone", QStringLiteral("98%1").arg(20000000 + index * 7919, 8, 10, QLatin1Char('0'))},
                         {"home_phone", QString()},
                         {"teacher_name", QString::fromUtf8(st.teacher)},
                         {"batch_time", QString::fromUtf8(st.batch)},
                         {"course_name", QString::fromUtf8(st.course)},
                         {"batch_days", QString::fromUtf8(st.days)},
                         {"joining_date", today.addDays(-20 * (index + 1)).toString(Qt::ISODate)},
                         {"course_fee_duration", QString::fromUtf8(st.duration)},
                         {"fee_amount", QString::fromUtf8(st.fee)},
                         {"course_fee_status", QString::fromUtf8(st.feeStatus)},
                         {"fee_notes", QString()},
                         {"image_path", QStringLiteral("student_images/") + stored}};
        // Compared with the exact text in the table: a full course fee gets 0 and every other
        // duration 30. The number is then stored as text.
        const int days = QString::fromUtf8(st.duration) == QLatin1String("full course fees") ? 0 : 30;
        data.insert("days_before", QString::number(days));
        // Every fifth student's course has been closed, in turn completed, left, not coming.
        if (index % 5 == 4) {
            // Index 4 takes the first pair, 9 the second, 14 the third and 19 the first again.
            // Students who are not closed get none of these three keys.
            const auto &ending = endings[(index / 5) % 3];
            data.insert("completion_status", QString::fromLatin1(ending[0]));
            // Always later than the joining date, as 7 * index is less than 20 * (index + 1):
            // index 4 joined 100 days ago and finished 28 days ago.
            data.insert("completion_date", today.addDays(-7 * index).toString(Qt::ISODate));
            data.insert("remarks", QString::fromLatin1(ending[1]));
        }
        if (!records.insert(owner->id, RecordKinds::student, data))
            return false;
        // Moves on only after a successful insert, so the numbers derived from it run without
        // gaps.
        ++index;
    }
    return true;
}

// Runs at every start and relies on the picture check above to add the students once. Its order of
// 60 puts it ahead of seeds with higher numbers, so those can read the students.
TESSA_DEMO_SEED(seedStudentsAtStart, 60, "could not add the demo students")(const DemoSeedPlace &at)
{
    return seedDemoStudents(at.accounts, at.records, at.uploadsDir, at.nowMs);
}

}  // namespace tessa::backend
