// The calls of an institute's students: admission, the directory and its
// search, one student's record and its soft delete (one path, picked by
// `operation`), the update, closing a course and the completed students;
// and the students' photos (protected: served only to the owning account).
// Every call reaches only the caller's own students.

#include "handlers/record_resource.h"
#include "handlers/served_kinds.h"
#include "handlers/services.h"
#include "http/router.h"
#include "store/record_kinds.h"
#include "store/business_categories.h"
#include "handlers/deleted_data.h"

#include <QDate>
#include <QJsonArray>

namespace tessa::backend {

namespace {

// A student whose course has been closed (completed, left, not coming).
bool isClosed(const QJsonObject &data)
{
    // Missing, non-text or blank values all mean the course is still open; any other text means
    // closed. closeCourse is what writes the value, and the directory, openCourses and
    // closedCourses all sort students by this one test.
    return !data.value(QStringLiteral("completion_status")).toString().trimmed().isEmpty();
}

// Reading one student and deleting one share this path; only the `operation` value tells the two
// calls apart.
const QString kOperations = QStringLiteral("/institute/student_operations");

// Describes the student calls as data, which RecordRoutes turns into routes. forUpdate starts from
// the same description, so a change to the fields, the photo or the required keys here reaches the
// update as well.
RecordResource students()
{
    RecordResource r;
    r.kind = RecordKinds::student;
    r.keys = {"name",        "roll_number",  "father_name",  "date_of_birth", "gender",
              "address",     "city",         "pincode",      "email",         "phone",
              "home_phone",  "teacher_name", "batch_time",   "course_name",   "batch_days",
              "joining_date", "course_fee_duration", "days_before", "fee_amount", "course_fee_status",
              "fee_notes"};
    // The left name is the key in the stored data (openCourses reads "name" there), the right one
    // is the client's name for it. Code that works on record.data has to use the left one.
    r.sentAs = {{"name", "student_name"},     {"address", "student_address"}, {"city", "city_name"},
                {"email", "student_email"},   {"phone", "student_phone"},     {"home_phone", "student_home_number"}};
    RecordFilePart photo;
    // The data keeps the photo under image_path, while the form sends it as the part
    // student_image.
    photo.key = QStringLiteral("image_path");
    photo.part = QStringLiteral("student_image");
    photo.folder = QStringLiteral("students");
    photo.route = QStringLiteral("/institute/student_images/");
    photo.storedPrefix = QStringLiteral("student_images/");
    photo.types = {QStringLiteral("jpg"), QStringLiteral("png"), QStringLiteral("gif")};
    photo.wrongType = QStringLiteral("Only JPG, PNG or GIF photos are accepted");
    r.file = photo;
    r.idParam = QStringLiteral("student_id");
    r.createdIdKey = QStringLiteral("student_id");
    r.listKey = QStringLiteral("students");
    r.recordKey = QStringLiteral("student");
    r.searchParam = QStringLiteral("search");
    // openCourses searches the same two fields with its own code, so a field added here has to be
    // added there too if both searches are to agree.
    r.searchKeys = {QStringLiteral("name"), QStringLiteral("roll_number")};
    // The directory lists the students still on a course.
    r.listed = [](const QJsonObject &data) { return !isClosed(data); };
    // These are stored keys, not the client's student_name and city_name.
    r.requiredKeys = {"name", "city"};
    r.requiredMessage = QStringLiteral("Student Name and City are required fields.");
    r.create = RecordRoute::post(QStringLiteral("/institute/submit_student1"));
    r.list = RecordRoute::post(QStringLiteral("/institute/get_students2"));
    r.get = RecordRoute::post(kOperations, QStringLiteral("operation"), QStringLiteral("get_student"));
    r.remove = RecordRoute::post(kOperations, QStringLiteral("operation"), QStringLiteral("delete_student"));
    r.wordFor(QStringLiteral("Student"));
    return r;
}

// The update names the student as `id`, the others as `student_id`.
RecordResource forUpdate()
{
    // It begins as a full copy, so the update knows the same fields and photo as the admission.
    RecordResource r = students();
    r.idParam = QStringLiteral("id");
    r.update = RecordRoute::post(QStringLiteral("/institute/update_student1"));
    // The copied routes are emptied because students() is registered too; left in place, the same
    // four calls would be added a second time.
    r.create = r.list = r.get = r.remove = RecordRoute();
    return r;
}

// Works on a copy of the data, so the record itself stays unchanged. The record's own id replaces
// any "id" the data may hold.
QJsonObject studentWithId(const Record &record)
{
    QJsonObject out = record.data;
    out.insert(QStringLiteral("id"), record.id);
    return out;
}

// The students whose course is still open, searched by name or roll number.
Reply openCourses(Services &s, const ApiRequest &request, const Account &caller)
{
    const QString search = request.param(QStringLiteral("search")).value_or(QString()).trimmed();
    QJsonArray out;
    for (const Record &record : s.records.list(caller.id, RecordKinds::student)) {
        if (isClosed(record.data))
            continue;
        // A blank search keeps every open student. Otherwise part of either field is enough,
        // whatever the case: "ann" finds the name "Hannah", and "12" finds the roll number
        // "A-123". A field not stored as text reads as empty and cannot match.
        const bool found = search.isEmpty()
                           || record.data.value("name").toString().contains(search, Qt::CaseInsensitive)
                           || record.data.value("roll_number").toString().contains(search, Qt::CaseInsensitive);
        if (found)
            out.append(studentWithId(record));
    }
    return Reply::json({{"success", true}, {"students", out}});
}

// Closing one student's course: how it ended, on which day, and remarks.
Reply closeCourse(Services &s, const ApiRequest &request, const Account &caller)
{
    // This call names the account `userid`: it must be the caller's too.
    const QString named = request.param(QStringLiteral("userid")).value_or(QString()).trimmed();
    // A missing or blank `userid` is let through, since the student is looked up under the caller
    // in any case. The comparison is by text, so for account 7 the value "07" is refused.
    if (!named.isEmpty() && named != QString::number(caller.id))
        return Reply::failure(403, QStringLiteral("Forbidden"));
    // The student is named `studentId` in this call, unlike `student_id` and `id` in the others.
    // The answer holds either the record or the refusal to send back.
    const RecordResources::Found found = RecordResources::ownRecord(s, request, caller, QStringLiteral("studentId"),
                                                                    RecordKinds::student, QStringLiteral("Student not found"));
    if (!found.record)
        return found.refusal;
    const QString status = request.param(QStringLiteral("status")).value_or(QString()).trimmed();
    // The match is exact, so "Completed" is refused. The check matters because isClosed takes any
    // text at all as a closed course.
    if (status != QLatin1String("completed") && status != QLatin1String("left") && status != QLatin1String("notcoming"))
        return Reply::json({{"success", false}, {"error", "Invalid status"}});
    const QString dayText = request.param(QStringLiteral("completionDate")).value_or(QString()).trimmed();
    const QDate day = QDate::fromString(dayText, QStringLiteral("yyyy-MM-dd"));
    // A missing date, another format and a day that does not exist, such as 30 February, all end
    // up as an invalid QDate and get this one answer.
    if (!day.isValid())
        return Reply::json({{"success", false}, {"error", "Completion date is required"}});
    // The update is given the whole data object, so the new values go into a copy of the present
    // data; starting from an empty object would leave out the student's other fields.
    QJsonObject data = found.record->data;
    data.insert(QStringLiteral("completion_status"), status);
    data.insert(QStringLiteral("completion_date"), day.toString(QStringLiteral("yyyy-MM-dd")));
    // Missing remarks are saved as empty text, so closing the course again without remarks clears
    // the earlier ones.
    data.insert(QStringLiteral("remarks"), request.param(QStringLiteral("remarks")).value_or(QString()));
    // "left" and "notcoming" do not touch `status`. The lists here go by completion_status, so
    // they show those students as closed all the same.
    if (status == QLatin1String("completed"))
        data.insert(QStringLiteral("status"), QStringLiteral("completed"));
    if (!s.records.update(caller.id, found.record->id, data))
        return Reply::failure(500, QStringLiteral("Failed to update student"));
    return Reply::json({{"success", true}, {"message", "Course status saved"}});
}

// The students whose course has been closed, with how and when.
Reply closedCourses(Services &s, const Account &caller)
{
    // The counterpart of openCourses: without a search, the two lists together hold each of the
    // account's students once.
    QJsonArray out;
    for (const Record &record : s.records.list(caller.id, RecordKinds::student))
        if (isClosed(record.data))
            out.append(studentWithId(record));
    return Reply::json({{"success", true}, {"count", int(out.size())}, {"students", out}});
}

}  // namespace

TESSA_ROUTES(registerStudentRoutes)(Router &router, Services &s)
{
    // The routes are gathered first and handed over by install(), which therefore comes after the
    // last add.
    RecordRoutes routes(router, s);
    routes.add(students());
    routes.add(forUpdate());
    // Despite its path, this call lists the students whose course can still be closed; those
    // already closed come from completestudentdata1 below.
    routes.add(RecordRoute::post(QStringLiteral("/institute/complete_students")),
               [&s](const ApiRequest &request, const Account &caller) { return openCourses(s, request, caller); });
    routes.add(RecordRoute::post(QStringLiteral("/institute/complete_course1")),
               [&s](const ApiRequest &request, const Account &caller) { return closeCourse(s, request, caller); });
    routes.add(RecordRoute::post(QStringLiteral("/institute/completestudentdata1")),
               [&s](const ApiRequest &, const Account &caller) { return closedCourses(s, caller); });
    routes.install();
}

TESSA_BIN_TABS(addStudentBinTabs)
{
    // The id name here is the same `student_id` that students() uses for its calls.
    DeletedData::addTab(BusinessCategories::institute, 10,
                        DeletedData::tab(RecordKinds::student, "list_students", "students", "restore_student", "student_id"));
}

// The path and the list key "students" repeat r.list and r.listKey in students(); they have to
// change together.
TESSA_SERVED_KIND(RecordKinds::student,
                  {{Business::Institute}, "/institute/get_students2", Form, {{"search", ""}}, "students"});

}  // namespace tessa::backend
