// The employee screens of gyms, institutes and libraries and the hotel's
// staff screens in the screen catalogue. The employee's view takes the
// record's id as the argument "id".
#include "employee_pages.h"
#include "staff_management_screen.h"
#include "staff_pages.h"
#include "ui/screen_catalogue.h"

// Fills the catalogue with one entry per screen and business kind, each holding a builder that
// makes a new page when it is run. The loop adds the same three pages for each kind in
// Desk::kinds(), while hubs and hotel staff screens are added singly.
TESSA_SCREENS(registerEmployeeScreens)
{
    using namespace EmployeePages;
    // A missing or non-numeric id gives 0, so the view can be built with 0 as its employee id.
    const auto idOf = [](const ScreenContext &c) { return c.args.value(QStringLiteral("id")).toLongLong(); };
    for (const BusinessKind kind : Desk::kinds()) {
        const Desk &desk = Desk::of(kind);
        // The builder keeps a reference to the Desk, not a copy, so Desk::of must return an object
        // that outlives the catalogue entry.
        ScreenCatalogue::add({desk.newScreen, kind, {}, {}, [&desk](const ScreenContext &) {
                                  return new RecordFormPage(newEmployee(desk));
                              }});
        ScreenCatalogue::add({"EmployeeDetailsScreen", kind, {}, {},
                              [&desk](const ScreenContext &) { return new RecordDirectoryPage(directory(desk)); }});
        ScreenCatalogue::add({"EmployeeViewScreen", kind, {}, {}, [&desk, idOf](const ScreenContext &c) {
                                  return new RecordFormPage(view(desk, idOf(c)));
                              }});
    }
    ScreenCatalogue::add({"GymEmployeeInfoScreen", BusinessKind::Gym, "/gymemployeeinfo", {},
                          [](const ScreenContext &) { return new RecordHubScreen(gymHub()); }});
    ScreenCatalogue::add({"EmployeeInfoScreen", BusinessKind::Library, {}, {},
                          [](const ScreenContext &) { return new RecordHubScreen(libraryHub()); }});

    const auto hotel = BusinessKind::Hotel;
    ScreenCatalogue::add({"StaffListInfoScreen", hotel, {}, {}, [](const ScreenContext &) { return new RecordHubScreen(StaffPages::staffHub()); }});
    ScreenCatalogue::add({"StaffManagementScreen", hotel, {}, {}, [](const ScreenContext &) { return new StaffManagementScreen; }});
    // Staff editing has no entry here: openStaffEdit lays that form over the directory.
    ScreenCatalogue::add({"HotelStaffViewScreen", hotel, {}, {},
                          [](const ScreenContext &) { return new RecordDirectoryPage(StaffPages::staffDirectory()); }});
}
