// The institute's own records: tests with their scores, schedule slots and
// visitor enquiries.
#include "store/record_shapes.h"

#include "store/record_kinds.h"

namespace tessa::backend::RecordShapes {

const RecordShape &testRecord()
{
    using T = KeyType;
    // Built on the first call and kept to the end of the program, so the reference handed out
    // stays valid. The language makes this first building happen once even when two threads call
    // together.
    static const RecordShape shape{
        RecordKinds::testRecord,
        {{"subject", T::Text},     {"class_course", T::Text}, {"total_marks", T::Text}, // whole marks, as sent
         {"description", T::Text}, {"prepared_by", T::Text},  {"checked_by", T::Text},
         {"batch_time", T::Text},  // "HH:mm"
         {"question_paper_path", T::Text},
         {"students", T::List},    // {student_name, father_name, roll_number, score}
         {"test_date", T::Date}},
        QStringLiteral("test_id"),
        {},
        QStringLiteral("test_date")};
    // total_marks is text although it holds whole marks, so code that adds or compares marks has
    // to convert it first. test_date is both a listed key and the name given last; test_id is not
    // among the listed keys.
    return shape;
}

const RecordShape &schedule()
{
    using T = KeyType;
    static const RecordShape shape{
        RecordKinds::schedule,
        {{"schedule_date", T::Date}, {"start_time", T::Text}, {"end_time", T::Text}, // "HH:mm"
         {"title", T::Text},         {"teacher_name", T::Text}, {"room", T::Text},   {"notes", T::Text}},
        QStringLiteral("id"),
        {},
        QStringLiteral("schedule_date")};
    return shape;
}

const RecordShape &visitor()
{
    using T = KeyType;
    // Gives the third value of a key a readable name. Three dates carry it: date_of_birth,
    // expected_joining_date and follow_up_date. visit_date, the date named at the end of the
    // shape, does not.
    const bool optional = true;
    static const RecordShape shape{
        RecordKinds::visitor,
        {{"visit_date", T::Date},           {"student_name", T::Text},  {"father_name", T::Text},
         {"gender", T::Text},               {"date_of_birth", T::Date, optional},
         {"email", T::Text},                {"phone", T::Text},         {"alt_phone", T::Text},
         {"address", T::Text},              {"city", T::Text},          {"pincode", T::Text},
         {"qualification", T::Text},        {"school_college", T::Text}, {"percentage", T::Text},
         {"teacher_name", T::Text},         {"course_name", T::Text},   {"course_description", T::Text},
         {"preferred_batch", T::Text},      {"mode_of_study", T::Text}, {"fee_quoted", T::Text},
         {"expected_joining_date", T::Date, optional}, {"source", T::Text}, {"referred_by", T::Text},
         {"inquiry_status", T::Text},       // New, Interested, Follow-up Required, Admission Confirmed, Not Interested
         {"follow_up_date", T::Date, optional}, {"remarks", T::Text}},
        QStringLiteral("visitor_id"),
        {},
        QStringLiteral("visit_date")};
    return shape;
}

}  // namespace tessa::backend::RecordShapes

// These stand outside the namespace and take the bare function name, one line for each shape
// above.
TESSA_RECORD_SHAPE(testRecord);
TESSA_RECORD_SHAPE(schedule);
TESSA_RECORD_SHAPE(visitor);
