// The salary screens of the institute and the library: one picker, one
// calculation and one records list serve both.
#include "salary_records.h"
#include "salary_screens.h"
#include "ui/screen_catalogue.h"

TESSA_SCREENS(registerSalaryScreens)
{
    for (const BusinessKind kind : {BusinessKind::Institute, BusinessKind::Library}) {
        ScreenCatalogue::add({QStringLiteral("CreateSalaryScreen"), kind, {}, QStringLiteral("Create Salary"),
                              [](const ScreenContext &c) { return new CreateSalaryScreen(c); }});
        ScreenCatalogue::add({QStringLiteral("ViewSalaryScreen"), kind, {}, QStringLiteral("View Salary"),
                              [](const ScreenContext &c) { return new ViewSalaryScreen(c); }});
    }
}
