/*
 * Sets up a searchable directory page of fee students and turns the picked student's record into
 * the "prefill" argument with which the StudentFeesCreate screen is opened.
 */
#include "fee_student_picker.h"

#include "core/json_read.h"
#include "fee_calls.h"

namespace {
RecordDirectorySetup pickerSetup()
{
    // s.kind keeps the address of this object, so it has to be a reference to something that
    // outlives the page; a local copy would leave the pointer dangling.
    const RecordKind &kind = FeeCalls::feeStudents();
    RecordDirectorySetup s;
    s.kind = &kind;
    s.business = BusinessKind::Institute;
    s.screenName = QStringLiteral("StudentFeesByDetails");
    s.list = kind.list;
    s.title = QStringLiteral("Create Student Fees");
    s.icon = 0xe80c; // school
    s.emptyIcon = 0xe80c;
    s.searchHint = QStringLiteral("Search student by name, roll number or father name...");
    s.emptyText = QStringLiteral("No student data found");
    s.noMatchText = QStringLiteral("No student data found for \"%1\"");
    s.opens = QStringLiteral("StudentFeesCreate");
    s.argsOf = [](const QJsonObject &student) {
        return QVariantMap{{QStringLiteral("prefill"), StudentFeesByDetails::prefillFor(student)}};
    };
    return s;
}
} // namespace

StudentFeesByDetails::StudentFeesByDetails(QWidget *parent) : RecordDirectoryPage(pickerSetup(), parent) {}

// The left names are the form's, the right ones the record's. They differ in three places: name
// becomes student_name, phone becomes contact and father_name becomes parent_name. A record with
// phone "98" thus gives contact "98".
QVariantMap StudentFeesByDetails::prefillFor(const QJsonObject &s)
{
    const auto text = [&](const char *key) { return JsonRead::text(s, QString::fromLatin1(key)); };
    return {{QStringLiteral("student_name"), text("name")},
            {QStringLiteral("roll_number"), text("roll_number")},
            {QStringLiteral("email"), text("email")},
            {QStringLiteral("contact"), text("phone")},
            {QStringLiteral("parent_name"), text("father_name")},
            {QStringLiteral("course_name"), text("course_name")},
            {QStringLiteral("batch_time"), text("batch_time")},
            {QStringLiteral("teacher_name"), text("teacher_name")},
            {QStringLiteral("fee_amount"), text("fee_amount")},
            {QStringLiteral("course_fee_duration"), text("course_fee_duration")}};
}

#include "moc_fee_student_picker.cpp"
