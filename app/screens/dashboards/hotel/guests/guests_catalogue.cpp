// The hotel's guest screens in the screen catalogue. The check-in form takes
// the signed-in user's address as "userEmail" (the signed-in user's own when
// the opener gives none).
#include "advance_booking_screen.h"
#include "advance_result_screen.h"
#include "exit_entry_screen.h"
#include "guest_data_screen.h"
#include "new_guest_form_screen.h"
#include "ui/screen_catalogue.h"

TESSA_SCREENS(registerHotelGuestScreens)
{
    const auto hotel = BusinessKind::Hotel;
    ScreenCatalogue::add({"NewGuestFormScreen", hotel, {}, {}, [](const ScreenContext &c) {
                              QString email = c.args.value(QStringLiteral("userEmail")).toString();
                              if (email.isEmpty())
                                  email = c.user.email;
                              return new NewGuestFormScreen(email);
                          }});
    ScreenCatalogue::add({"ExitEntryScreen", hotel, {}, {}, [](const ScreenContext &) { return new ExitEntryScreen; }});
    ScreenCatalogue::add({"AdvanceBookingScreen", hotel, {}, {}, [](const ScreenContext &) { return new AdvanceBookingScreen; }});
    ScreenCatalogue::add({"AdvanceResultScreen", hotel, {}, {}, [](const ScreenContext &) { return new AdvanceResultScreen; }});
    ScreenCatalogue::add({"GuestDataScreen", hotel, {}, {}, [](const ScreenContext &) { return new GuestDataScreen; }});
}
