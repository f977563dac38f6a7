// Where the drawer and search palette entries of screens/qrcodes/qr_code_entries.cpp stand, by kind:
// each with its title, what it opens and the entry it follows. The shell
// and palette tests hold them against every kind's menu and catalogue.
#include "entry_pins.h"

TESSA_ENTRY_PINS(qr_code,
    {
        {BusinessKind::Gym, "", "Member Self Register QRCODE", "/qrcode", "/edit_gym_details"},
        {BusinessKind::Hotel, "", "Hotel QR Code", "QRCodeScreen", "NotesInfoScreen"},
        {BusinessKind::Institute, "", "QR Code Information", "InstituteQrInfoScreen", "EditCompanyDetailsScreen"},
        {BusinessKind::Library, "", "Self Register QRCODE", "QRCodeScreen", "NotesInfoScreen"},
    },
    {
        {BusinessKind::Gym, "Generate QR", "QRCodeScreen", "Customer Support"},
        {BusinessKind::Hotel, "Generate QR", "QRCodeScreen", "Customer Support"},
        {BusinessKind::Library, "QR Code Management", "QRCodeScreen", "View All Expenses"},
    })
