// Screens that menus, cards, hubs and palettes already name but that are not
// built yet: each opens a page with its title that says so. A feature that
// lands registers its screens in its own folder and removes its lines here.
#include "ui/screen_catalogue.h"

namespace {
struct Planned
{
    const char *name;
    std::optional<BusinessKind> kind;
    const char *title;
    const char *route;
};

constexpr auto Gym = BusinessKind::Gym;
constexpr auto Hotel = BusinessKind::Hotel;
constexpr auto Institute = BusinessKind::Institute;
constexpr auto Library = BusinessKind::Library;

const Planned kPlanned[] = {
    // Gym
    {"CreateProductSaleScreen", Gym, "Create Product Sales", nullptr},
    {"CreateSalesInfoScreen", Gym, "Sales Create/View", "/createsalesinfo"},
    {"GymFinancialDataScreen", Gym, "Financial Data", "/gymfinancialdata"},
    {"GymProfitLossScreen", Gym, "Profit/Loss Analysis", nullptr},
    {"InventoryInfoScreen", Gym, "Inventory Details", "/inventoryinfo"},
    {"ProductInventoryScreen", Gym, "Product Inventory", nullptr},
    {"SalesDetailsScreen", Gym, "Sales Details", nullptr},
    {"ViewInventoryScreen", Gym, "Inventory View", nullptr},
    // Hotel
    {"FinancialDataScreen", Hotel, "Financial Data", nullptr},
    {"HotelProfitLossScreen", Hotel, "Profit/Loss", nullptr},
    {"InventoryManagementScreen", Hotel, "Create Inventory", nullptr},
    {"InventoryViewScreen", Hotel, "Inventory", nullptr},
    {"SalesPage", Hotel, "Sales", nullptr},
    {"SalesRecordsScreen", Hotel, "Sales Records", nullptr},
    // Institute
    {"CreateScheduleScreen", Institute, "Create Schedule", nullptr},
    {"CreateTestRecordScreen", Institute, "Save Test Record", nullptr},
    {"InstituteInventoryScreen", Institute, "Create Inventory", nullptr},
    {"InstituteUserDeletedDataScreen", Institute, "Deleted Data", nullptr},
    {"ProfitLossScreen", Institute, "Profit/Loss Analysis", nullptr},
    {"StudentVisitorForm", Institute, "New Query Form", "/student_visitor_form"},
    {"TestResultScreen", Institute, "Student Test Records", nullptr},
    {"ViewInstituteInventoryScreen", Institute, "View Inventory", nullptr},
    {"ViewScheduleScreen", Institute, "View & Share Schedule", nullptr},
    {"ViewVisitorsScreen", Institute, "View Visitors", nullptr},
    // Library
    {"CreateFeesInfoScreen", Library, "Member Fees Create", nullptr},
    {"FeesReminderInfoScreen", Library, "Member Fees Reminder", nullptr},
    {"FinancialDataScreen", Library, "Financial Data", nullptr},
    {"InventoryInfoScreen", Library, "Library Inventory", nullptr},
    {"LibraryCreateSalesScreen", Library, "Create Sales", nullptr},
    {"LibraryFeesCreateScreen", Library, "Create Fees", nullptr},
    {"LibraryFeesReminderListScreen", Library, "Fees List", nullptr},
    {"LibraryInventoryScreen", Library, "Library Inventory", nullptr},
    {"LibraryInventoryShowScreen", Library, "Library Inventory Data", nullptr},
    {"LibraryMemberFeesCreateScreen", Library, "Create Fees By Member", nullptr},
    {"LibraryProfitLossScreen", Library, "Profit Loss", nullptr},
    {"LibraryReceiptListScreen", Library, "Fees Record", nullptr},
    {"LibraryUserDeletedDataScreen", Library, "Deleted Data", nullptr},
    {"LibraryViewReminderScreen", Library, "View Fees Reminder Details", nullptr},
    {"LibraryViewSalesScreen", Library, "View Sales", nullptr},
};
} // namespace

TESSA_SCREENS(registerPlannedScreens)
{
    for (const Planned &p : kPlanned)
        ScreenCatalogue::plan(p.name, p.kind, p.title, p.route);
}
