// The visitor records' tab in the institute's deleted-records bin.
#include "ui/bin_tabs/bin_parts.h"
#include "ui/bin_tabs/bin_tabs.h"
#include "ui/bin_tabs/bin_values.h"

namespace {

namespace P = BinParts;
namespace V = BinValues;

} // namespace

// The visit date is read by the same key in the card line and in the body, and the student's name
// comes from one rule used in both places, so a renamed key has to change wherever it is spelled
// here.
TESSA_CLIENT_BIN_TABS(registerVisitorBinTabs)
{
    BinTab visitors = P::tab("visitors", "Visitors", P::kVisitor, "list_visitor_records", "restore_visitor_record", "visitor_id",
                             {"visitor record", "Visitor record restored successfully!", "Error restoring visitor record: "},
                             "Restore Visitor Record", 520);
    visitors.answerKey = QStringLiteral("visitor_records");
    visitors.keyWord = QStringLiteral("visitor");
    P::empty(visitors, "No Deleted Visitor Records", "Deleted visitor records will appear here.");
    visitors.name = P::rule({"student_name"}, "Unknown Visitor");
    visitors.lines = {P::sub(P::kCalendar, P::prefixed("Visit Date: ", [](const QJsonObject &r) { return P::day(r, "visit_date"); }))};
    // The name rule has to be set before this list, since the first row is built from it; that way
    // the row and the tab's name share the "Unknown Visitor" fallback.
    visitors.body = {P::row("Student Name:", V::text(visitors.name)),
                     P::row("Father Name:", P::textOrNA({"father_name"})),
                     P::row("Visit Date:", P::dayOf({"visit_date"})),
                     P::row("Email:", P::text({"email"})),
                     P::row("Phone:", P::text({"phone"})),
                     P::row("Alternate Phone:", P::text({"alt_phone"})),
                     P::row("Teacher Name:", P::text({"teacher_name"})),
                     P::row("Course Name:", P::text({"course_name"})),
                     P::row("Address:", P::textIfAny({"address"}))};
    // Handed over last, once the answer key, name, lines and body are all filled in on the local
    // tab.
    DeletedBins::addTab(BusinessKind::Institute, 30, visitors);
}
