// The student screens in the screen catalogue. The details and the edit
// form take the student's id as the argument "id".
#include "student_pages.h"
#include "core/formats.h"
#include "student_screens.h"
#include "ui/records/record_entry_page.h"
#include "ui/screen_catalogue.h"

TESSA_SCREENS(registerStudentScreens)
{
    using namespace StudentPages;
    const auto institute = BusinessKind::Institute;
    const auto idOf = [](const ScreenContext &c) { return c.args.value(QStringLiteral("id")).toLongLong(); };
    // Admitting students: the form stays open after a save, cleared; the
    // import says how many it added.
    ScreenCatalogue::add({"StudentManagementScreen", institute, {}, {}, [](const ScreenContext &) {
                              return new RecordEntryPage(admission(), importPlan(), [](RecordEntryPage *page, int count) {
                                  RecordSession::showSuccess(page, Formats::counted(QStringLiteral("Successfully added %1 students"), count));
                              });
                          }});
    // The directory opens a student's details; the edit picker, the edit
    // form (and loads again when it closes).
    ScreenCatalogue::add({"ShowStudentScreen", institute, "/showstudent", {},
                          [](const ScreenContext &) { return new RecordDirectoryPage(directory(false)); }});
    ScreenCatalogue::add({"EditStudentScreen", institute, "/edit_student", {},
                          [](const ScreenContext &) { return new RecordDirectoryPage(directory(true)); }});
    ScreenCatalogue::add({"SeeStudentScreen", institute, "/seestudent", {},
                          [idOf](const ScreenContext &c) { return new RecordDetailsPage(details(idOf(c))); }});
    // Every stored value kept as it is; "Update Student" off until the load
    // succeeded, reloaded in place after a save.
    ScreenCatalogue::add({"EditStudentFormScreen", institute, {}, {},
                          [idOf](const ScreenContext &c) { return new RecordFormPage(edit(idOf(c))); }});
    ScreenCatalogue::add({"CompleteStudentScreen", institute, {}, {}, [](const ScreenContext &) { return new CompleteStudentScreen; }});
    ScreenCatalogue::add({"CompleteStudentDataScreen", institute, {}, {}, [](const ScreenContext &) { return new CompleteStudentDataScreen; }});
}
