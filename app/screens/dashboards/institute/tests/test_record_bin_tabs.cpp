// The test records' tab in the institute's deleted-records bin.
#include "ui/bin_tabs/bin_parts.h"
#include "ui/bin_tabs/bin_tabs.h"
#include "ui/bin_tabs/bin_values.h"

namespace {

namespace P = BinParts;
namespace V = BinValues;

} // namespace

// Fills one BinTab field by field and hands it to addTab as the last step, once it is complete.
TESSA_CLIENT_BIN_TABS(registerTestRecordBinTabs)
{
    BinTab tests =
        P::tab("tests", "Test Records", P::kAssignment, "list_test_records", "restore_test_record", "test_id",
               {"test record", "Test record restored successfully!", "Error restoring test record: "}, "Restore Test Record", 520);
    tests.answerKey = QStringLiteral("test_records");
    tests.keyWord = QStringLiteral("test");
    P::empty(tests, "No Deleted Test Records", "Deleted test records will appear here.");
    tests.name = P::rule({"subject"}, "Unknown Subject");
    tests.picture = P::bandPicture({}, P::kAssignment, 48);
    // Reaches into the picture, so it has to follow the assignment above.
    tests.picture->circle = false;
    tests.lines = {P::under([](const QJsonObject &r) { return P::raw(r, "class_course"); })};
    // The first row reuses tests.name, so the name rule must be set before this list is built;
    // moved above it, the row would take an unset rule. Class and preparer go through textOrNA,
    // while marks, checker and batch time use plain text. The question paper button builds its
    // title from the same subject rule as the name, with "Question Paper - " passed along.
    tests.body = {P::row("Subject:", V::text(tests.name)),
                  P::row("Class/Course:", P::textOrNA({"class_course"})),
                  P::row("Total Marks:", P::text({"total_marks"})),
                  P::row("Prepared By:", P::textOrNA({"prepared_by"})),
                  P::row("Checked By:", P::text({"checked_by"})),
                  P::row("Batch Time:", P::text({"batch_time"})),
                  P::row("Created At:", P::dayOf({"created_at"})),
                  BinEntry::attachment(P::fileButton({"question_paper_path"}, "View Question Paper", P::kPdf, P::kInstituteAccent,
                                                     P::said(P::rule({"subject"}, "Unknown Subject"), "Question Paper - ")))};
    DeletedBins::addTab(BusinessKind::Institute, 20, tests);
}
