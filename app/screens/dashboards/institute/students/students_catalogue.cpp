// The student screens in the screen catalogue. The details and the edit
// form take the student's id as the argument "id".
#include "student_screens.h"
#include "ui/screen_catalogue.h"

TESSA_SCREENS(registerStudentScreens)
{
    const auto institute = BusinessKind::Institute;
    const auto idOf = [](const ScreenContext &c) { return c.args.value(QStringLiteral("id")).toLongLong(); };
    ScreenCatalogue::add({"StudentManagementScreen", institute, {}, {}, [](const ScreenContext &) { return new StudentManagementScreen; }});
    ScreenCatalogue::add({"ShowStudentScreen", institute, "/showstudent", {}, [](const ScreenContext &) { return new ShowStudentScreen; }});
    ScreenCatalogue::add({"EditStudentScreen", institute, "/edit_student", {}, [](const ScreenContext &) { return new EditStudentScreen; }});
    ScreenCatalogue::add({"SeeStudentScreen", institute, "/seestudent", {}, [idOf](const ScreenContext &c) { return new SeeStudentScreen(idOf(c)); }});
    ScreenCatalogue::add({"EditStudentFormScreen", institute, {}, {}, [idOf](const ScreenContext &c) { return new EditStudentFormScreen(idOf(c)); }});
    ScreenCatalogue::add({"CompleteStudentScreen", institute, {}, {}, [](const ScreenContext &) { return new CompleteStudentScreen; }});
    ScreenCatalogue::add({"CompleteStudentDataScreen", institute, {}, {}, [](const ScreenContext &) { return new CompleteStudentDataScreen; }});
}
