// The QR codes' entries in the drawer and the search palette, by kind; the
// numbers place them among the kind's other entries.
#include "ui/screen_catalogue.h"
#include "ui/shell/search_catalogue_rows.h"
#include "ui/shell/shell_glyphs.h"
#include "ui/shell/shell_menu.h"

// Adds a drawer entry for each of the four kinds below and a search row for all of them but
// Institute. Most entries name their target screen as a string, so renaming a screen means
// changing it here as well. The gym's drawer entry goes through the route "/qrcode" instead, while
// its search row names QRCodeScreen directly.
TESSA_SCREENS(registerQrCodeEntries)
{
    ShellMenu::add(BusinessKind::Gym, 140, ShellMenu::routed(ShellIcons::QrCode, "Member Self Register QRCODE", "/qrcode"));
    ShellMenu::add(BusinessKind::Hotel, 110, ShellMenu::entry(ShellIcons::QrCode, "Hotel QR Code", "QRCodeScreen"));
    // The one entry that leads to InstituteQrInfoScreen; the other screen names here are
    // QRCodeScreen.
    ShellMenu::add(BusinessKind::Institute, 160, ShellMenu::entry(ShellIcons::QrCode, "QR Code Information", "InstituteQrInfoScreen"));
    ShellMenu::add(BusinessKind::Library, 160, ShellMenu::entry(ShellIcons::QrCode, "Self Register QRCODE", "QRCodeScreen"));
    using namespace SearchCatalogueRows;
    SearchCatalogue::add(BusinessKind::Gym, 270, pageEntry("Generate QR", "Generate or view QR code", "Gym Details", folder("genrate-qr.jpg"), "QRCodeScreen"));
    SearchCatalogue::add(BusinessKind::Hotel, 250, pageEntry("Generate QR", "Generate or view QR code for advance booking", "Hotel Details", folder("genrate-qr.jpg"), "QRCodeScreen"));
    SearchCatalogue::add(BusinessKind::Library, 320, pageEntry("QR Code Management", "Generate and manage QR codes for member registration", "Library", folder("genrate-qr.jpg"), "QRCodeScreen"));
}
