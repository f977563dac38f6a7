// The hotel's bill screens in the screen catalogue. The bill form takes a
// check-out's guest as its arguments (guest_name, email, contact,
// checkin_date as yyyy-MM-dd, room_number with rooms joined by commas).
#include "bill_archive.h"
#include "hotel_bill_form.h"
#include "ui/fees/template_picker.h"
#include "ui/screen_catalogue.h"
#include "ui/tokens.h"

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
    // The bill's design: "userId" and "currentTemplateId" (the signed-in
    // account's without them); a saved choice closes it and is told through
    // templateSaved(int); "Back" puts the bill hub in its place.
    ScreenCatalogue::add({"HotelTemplateSelector", hotel, {}, {}, [](const ScreenContext &c) {
                              auto *page = new ChangeFeesTemplateScreen(c.args.value(QStringLiteral("userId"), c.user.userId).toString(),
                                                                        c.args.value(QStringLiteral("currentTemplateId"), c.user.selectedTemplate).toInt(),
                                                                        QStringLiteral("CreateBillScreen"), BusinessKind::Hotel);
                              page->setObjectName(QStringLiteral("HotelTemplateSelector"));
                              page->setLook({.title = QStringLiteral("Select Template"),
                                             .heading = QStringLiteral("Choose a fee receipt template:"),
                                             .sendsEmail = true,
                                             .accent = Tokens::TemplatePicker::hotelChosen,
                                             .badge = Tokens::TemplatePicker::hotelBadge,
                                             .chosenShadow = true,
                                             .columns = 2,
                                             .ratio = 0.8,
                                             .rateLimited = QStringLiteral("HTTP Error: 429"),
                                             .busy = ChangeFeesTemplateScreen::BusySign::BarSpinner,
                                             .noUser = QStringLiteral("User session expired. Please login again."),
                                             .previewPrefix = QStringLiteral("hoteltemplate"),
                                             .previewFailure = ChangeFeesTemplateScreen::PreviewFailure::Box});
                              return page;
                          }});
}
