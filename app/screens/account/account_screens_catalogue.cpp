// The account screens in the screen catalogue.
#include "account_screens.h"
#include "ui/screen_catalogue.h"

TESSA_SCREENS(registerAccountScreens)
{
    // The one entry here that fills the third field. The lambdas build a new screen on each call,
    // so no widget exists just because it is registered.
    ScreenCatalogue::add({"LoginScreen", {}, "/login", {}, [](const ScreenContext &) { return AccountScreens::createLoginScreen(); }});
    ScreenCatalogue::add({"RegisterPage", {}, {}, {}, [](const ScreenContext &) { return AccountScreens::createRegisterPage(); }});
    ScreenCatalogue::add({"ForgotPasswordPage", {}, {}, {}, [](const ScreenContext &) { return AccountScreens::createForgotPasswordPage(); }});
    // Arguments: "email".
    ScreenCatalogue::add({"RegisterIncompleteScreen", {}, {}, {}, [](const ScreenContext &c) {
                              // The key must match the argument name used by whoever opens the
                              // screen.
                              return AccountScreens::createRegisterIncompleteScreen(c.args.value("email").toString());
                          }});
    // Arguments: "name", "email".
    ScreenCatalogue::add({"BlockedScreen", {}, {}, {}, [](const ScreenContext &c) {
                              // Both arguments are strings, so the compiler would not notice if
                              // name and email changed places.
                              return AccountScreens::createBlockedScreen(c.args.value("name").toString(),
                                                                         c.args.value("email").toString());
                          }});
}
