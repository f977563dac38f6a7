// The QR code screens of the gym, the library and the hotel, and the
// institute's public page, in the screen catalogue.
#include "institute_info_edit_screen.h"
#include "institute_qr_info_screen.h"
#include "qr_code_screen.h"
#include "ui/screen_catalogue.h"

TESSA_SCREENS(registerQrCodeScreens)
{
    ScreenCatalogue::add({"QRCodeScreen", BusinessKind::Gym, "/qrcode", "Member Self Register QRCODE",
                          [](const ScreenContext &c) { return new QrCodeScreen(QrScreens::gym(), c.user); }});
    ScreenCatalogue::add({"QRCodeScreen", BusinessKind::Library, {}, "Self Register QRCODE",
                          [](const ScreenContext &c) { return new QrCodeScreen(QrScreens::library(), c.user); }});
    ScreenCatalogue::add({"QRCodeScreen", BusinessKind::Hotel, {}, "Hotel QR Code",
                          [](const ScreenContext &c) { return new QrCodeScreen(QrScreens::hotel(), c.user); }});
    ScreenCatalogue::add({"InstituteQrInfoScreen", BusinessKind::Institute, {}, "QR Code Information",
                          [](const ScreenContext &) { return new InstituteQrInfoScreen; }});
    ScreenCatalogue::add({"InstituteInfoEditScreen", BusinessKind::Institute, {}, "Institute Information",
                          [](const ScreenContext &) { return new InstituteInfoEditScreen; }});
}
