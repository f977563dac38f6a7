// The institute's test records: the list with its details and the entry form.
#include "create_test_record_screen.h"
#include "test_result_screen.h"
#include "ui/screen_catalogue.h"

TESSA_SCREENS(registerInstituteTestScreens)
{
    ScreenCatalogue::add({"TestResultScreen", BusinessKind::Institute, {}, QStringLiteral("Student Test Records"),
                          [](const ScreenContext &c) { return new TestResultScreen(c); }});
    ScreenCatalogue::add({"CreateTestRecordScreen", BusinessKind::Institute, {}, QStringLiteral("Save Test Record"),
                          [](const ScreenContext &) { return new CreateTestRecordScreen; }});
}
