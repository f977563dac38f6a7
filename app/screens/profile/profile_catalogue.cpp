// The business details editor of every kind in the screen catalogue (the
// gym's under its own name and route, the others' under one name each),
// and the library's receipt design picker on the shared picker.
#include "business_profile.h"
#include "ui/fees/template_picker.h"
#include "ui/screen_catalogue.h"
#include "ui/tokens.h"

TESSA_SCREENS(registerProfileScreens)
{
    // The route must stay the same as the one the gym's drawer entry in profile_entries.cpp opens.
    // The drawer entries of the other kinds open their editor by screen name, so the rows added
    // below carry no route.
    ScreenCatalogue::add({"EditGymDetailsScreen", BusinessKind::Gym, "/edit_gym_details", {},
                          [](const ScreenContext &) { return new BusinessProfileScreen(ProfileSetup::of(BusinessKind::Gym)); }});
    // The filter keeps the gym from being registered a second time under the shared name. The
    // factory captures kind by value, because it is stored and can run after the loop variable is
    // gone.
    for (const BusinessKind kind : BusinessKinds::where([](BusinessKind k) { return k != BusinessKind::Gym; }))
        ScreenCatalogue::add({"EditCompanyDetailsScreen", kind, {}, {},
                              [kind](const ScreenContext &) { return new BusinessProfileScreen(ProfileSetup::of(kind)); }});
    // "userId" and "selectedTemplate" (the signed-in account's without them);
    // its way back closes it to its opener.
    ScreenCatalogue::add({"LibraryTemplateSelector", BusinessKind::Library, {}, {}, [](const ScreenContext &c) {
                              // The signed-in account's values step in only for a key that is
                              // missing from the arguments. An argument that is present but empty
                              // is used as it stands.
                              auto *page = new ChangeFeesTemplateScreen(c.args.value(QStringLiteral("userId"), c.user.userId).toString(),
                                                                        c.args.value(QStringLiteral("selectedTemplate"), c.user.selectedTemplate).toInt(),
                                                                        QString(), BusinessKind::Library);
                              // The page class is shared, so the object name is set here to the
                              // name this row is registered under.
                              page->setObjectName(QStringLiteral("LibraryTemplateSelector"));
                              // Designated initializers have to follow the order in which the
                              // fields are declared, so a new setting goes in at its declared
                              // place, not at the end. A field left out keeps its default. The two
                              // durations are in milliseconds: an error stays for 3 seconds, a
                              // success for 2.
                              page->setLook({.title = QStringLiteral("Change Fees Template"),
                                             .centredTitle = true,
                                             .info = QStringLiteral("Select a template design for fee receipts. The selected template will "
                                                                    "be used for all future fee receipts."),
                                             .heading = QStringLiteral("Choose Template:"),
                                             .accent = Tokens::TemplatePicker::libraryChosen,
                                             .badge = Tokens::TemplatePicker::libraryChosen,
                                             .ratio = 0.75,
                                             .sessionExpired = QStringLiteral("Session expired. Please log in again."),
                                             .forbiddenEndsSession = true,
                                             .rateLimitedFromAnswer = true,
                                             .busy = ChangeFeesTemplateScreen::BusySign::Cover,
                                             .coverShade = Tokens::scrim, // dark, as behind a modal
                                             .successMs = 2000,
                                             .errorMs = 3000,
                                             .previewPrefix = QStringLiteral("template"),
                                             .previewFailure = ChangeFeesTemplateScreen::PreviewFailure::BoxWithName});
                              return page;
                          }});
}
