// The salary screens of the institute and the library: one picker, one
// calculation and one records list serve both.
#include "salary_records.h"
#include "salary_screens.h"
#include "ui/screen_catalogue.h"

namespace {
// The kinds that pay salaries through these screens.
bool paysSalaries(BusinessKind kind)
{
    switch (kind) {
    case BusinessKind::Institute:
    case BusinessKind::Library: return true;
    case BusinessKind::Gym:
    case BusinessKind::Hotel: return false;
    }
    BusinessKinds::outOfRange(kind);
}
} // namespace

TESSA_SCREENS(registerSalaryScreens)
{
    for (const BusinessKind kind : BusinessKinds::where(paysSalaries)) {
        ScreenCatalogue::add({QStringLiteral("CreateSalaryScreen"), kind, {}, QStringLiteral("Create Salary"),
                              [](const ScreenContext &c) { return new CreateSalaryScreen(c); }});
        ScreenCatalogue::add({QStringLiteral("ViewSalaryScreen"), kind, {}, QStringLiteral("View Salary"),
                              [](const ScreenContext &c) { return new ViewSalaryScreen(c); }});
    }
}
