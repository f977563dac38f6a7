// The students' tab in the institute's deleted-records bin.
#include "ui/bin_tabs/bin_parts.h"
#include "ui/bin_tabs/bin_tabs.h"
#include "ui/bin_tabs/bin_values.h"

namespace {

namespace P = BinParts;
namespace V = BinValues;

} // namespace

// The tab is one local value, filled in field by field and handed to DeletedBins::addTab as the
// last step, so a new row or rule belongs above that call.
TESSA_CLIENT_BIN_TABS(registerStudentBinTabs)
{
    BinTab students = P::tab("students", "Students", P::kSchool, "list_students", "restore_student", "student_id",
                             {"student", "Student restored successfully!", "Error restoring student: "}, "Restore Student", 620);
    P::empty(students, "No Deleted Students", "Deleted student records will appear here.");
    students.name = P::rule({"name"}, "Unknown Student");
    students.picture = P::bandPicture({"image_url", "image_path"}, P::kPerson);
    students.picture->nextWhenEmpty = true;
    // The stored gender is lowered first, so "Female" and "FEMALE" both get the girl mark; every
    // other value, an empty one included, gets the person mark.
    students.picture->iconOf = [](const QJsonObject &r) {
        return P::raw(r, "gender").toLower() == QLatin1String("female") ? QString(QChar(P::kGirl)) : QString(QChar(P::kPerson));
    };
    students.lines = {P::under([](const QJsonObject &r) {
        // A roll number of 12 reads "Roll: 12"; an empty one gets words of its own, so the line is
        // never a bare label.
        const QString roll = P::raw(r, "roll_number");
        return roll.isEmpty() ? QStringLiteral("No Roll Number") : QStringLiteral("Roll: ") + roll;
    })};
    // Shortens the rows that show one key as plain text; rows with a fallback, a day, an amount or
    // another rule are spelled out in the list.
    const auto studentText = [](const char *label, const char *key) { return P::row(label, P::text({key})); };
    // The first row reuses the rule in students.name, which therefore has to be set before this
    // list is built.
    students.body = {P::row("Student Name:", V::text(students.name)),
                     P::row("Roll Number:", P::textOrNA({"roll_number"})),
                     P::row("Father's Name:", P::textOrNA({"father_name"})),
                     P::row("Gender:", P::shown([](const QJsonObject &r) {
                                // Two gaps are told apart: a record in which P::has finds no
                                // gender is shown as "Male", while a gender that is found but
                                // empty is shown as "N/A".
                                const QString gender = P::has(r, "gender") ? P::raw(r, "gender").toLower() : QStringLiteral("male");
                                return gender.isEmpty() ? QStringLiteral("N/A") : V::capitalised(gender);
                            })),
                     P::row("Date of Birth:", P::dayOf({"date_of_birth"})),
                     studentText("Email:", "email"),
                     studentText("Phone:", "phone"),
                     studentText("Home Phone:", "home_phone"),
                     studentText("Address:", "address"),
                     studentText("City:", "city"),
                     studentText("Pincode:", "pincode"),
                     studentText("Teacher Name:", "teacher_name"),
                     studentText("Course Name:", "course_name"),
                     studentText("Batch Time:", "batch_time"),
                     studentText("Batch Days:", "batch_days"),
                     P::row("Joining Date:", P::dayOf({"joining_date"})),
                     studentText("Fee Duration:", "course_fee_duration"),
                     P::row("Fee Amount:", P::moneyOf({"fee_amount"})),
                     studentText("Fee Status:", "course_fee_status"),
                     P::row("Fee Notes:", P::textIfAny({"fee_notes"}))};
    DeletedBins::addTab(BusinessKind::Institute, 10, students);
}
