// The hotel's bill screens in the screen catalogue. The bill form takes a
// check-out's guest as its arguments (guest_name, email, contact,
// checkin_date as yyyy-MM-dd, room_number with rooms joined by commas).
#include "bill_archive.h"
#include "hotel_bill_form.h"
#include "ui/screen_catalogue.h"

TESSA_SCREENS(registerHotelBillScreens)
{
    const auto hotel = BusinessKind::Hotel;
    ScreenCatalogue::add({"HotelFeesCreateScreen", hotel, {}, {}, [](const ScreenContext &c) {
                              QVariantMap prefill;
                              for (const char *key : {"guest_name", "email", "contact", "checkin_date", "room_number"})
                                  if (c.args.contains(QLatin1String(key)))
                                      prefill.insert(QLatin1String(key), c.args.value(QLatin1String(key)));
                              return new ReceiptFormPage(HotelBillForm::kind(), prefill);
                          }});
    ScreenCatalogue::add({"HotelBillReceiptListScreen", hotel, {}, {},
                          [](const ScreenContext &) { return new ReceiptArchivePage(BillArchive::setup()); }});
}
