// The hotel's bills: saved once (form POST), their receipt picture stored
// beside them (JSON POST with a PNG data address), e-mailed to the guest
// with the picture attached, listed by month, shown, soft-deleted with the
// day they go for good, and their pictures served only to the owning
// account. Every call reaches only the caller's own bills.

#include "handlers/receipt_resource.h"
#include "handlers/services.h"
#include "http/router.h"
#include "store/account_store.h"
#include "store/record_kinds.h"
#include "store/record_store.h"
#include "store/business_categories.h"
#include "handlers/deleted_data.h"

namespace tessa::backend {

namespace {

namespace K = RecordKinds;
using namespace ReceiptResources;

// Bills are never above this many rupees.
constexpr double kMostRupees = 1e11;

// The checks run before the insert, so a refused form leaves no record behind. Money is worked out
// in whole paise and turned into rupee text when the record is built, which lets the balance be
// compared exactly.
Reply saveBill(Services &s, const ApiRequest &request, const Account &caller)
{
    // Only these fields must be filled. Email, receptionist, template and the food and GST details
    // may be blank, so a bill can be saved that has no address to mail it to.
    for (const char *key : {"guest_name", "contact", "room_number", "total_amount", "amount_paid", "received_by",
                            "checkin_date", "receipt_date"})
        if (param(request, key).isEmpty())
            return refused(QStringLiteral("Please fill all required fields"));
    const QDate checkIn = QDate::fromString(param(request, "checkin_date"), Qt::ISODate);
    const QDate billDate = QDate::fromString(param(request, "receipt_date"), Qt::ISODate);
    if (!checkIn.isValid() || !billDate.isValid())
        return refused(QStringLiteral("Invalid date"));
    // paiseOf gives no value for an amount it cannot take, so the results have to be tested before
    // they are dereferenced below.
    const auto total = paiseOf(param(request, "total_amount"), kMostRupees);
    const auto paid = paiseOf(param(request, "amount_paid"), kMostRupees);
    // The balance is optional: without a readable one the check against the form's figure is
    // skipped and the computed balance is stored. With a total of 1500.00 and 500.00 paid, 150000
    // - 50000 = 100000 paise, so a form that sends a balance must say 1000.00.
    const auto balance = paiseOf(param(request, "remaining_balance"), kMostRupees);
    const bool gst = param(request, "gst_included").compare(QLatin1String("Yes"), Qt::CaseInsensitive) == 0;
    // Without GST the amount is read from a literal zero, so a figure left over in the form is
    // neither checked nor stored.
    const auto gstAmount = paiseOf(gst ? param(request, "gst_amount") : QStringLiteral("0"), kMostRupees);
    // Paying nothing yet is accepted, a total of zero is not. The GST amount counts as part of the
    // total and so cannot exceed it.
    if (!total || !paid || !gstAmount || *total <= 0 || *paid < 0 || *gstAmount < 0 || *gstAmount > *total)
        return refused(QStringLiteral("Amounts must be valid numbers"));
    // The balance is the total's, whatever the form said.
    if (balance && *balance != *total - *paid)
        return refused(QStringLiteral("Remaining balance does not match the total and the amount paid"));
    const bool food = param(request, "foodyesno").compare(QLatin1String("Yes"), Qt::CaseInsensitive) == 0;
    // The dates are written back from the parsed values and the balance from the subtraction, not
    // copied from the form. The bill date is stored under two keys, and "amount" holds what was
    // paid, as a number: 50000 paise become 500.0, while the other amounts are kept as rupee text.
    QJsonObject data{{"guest_name", param(request, "guest_name")},
                     {"email", param(request, "email")},
                     {"contact", param(request, "contact")},
                     {"checkin_date", checkIn.toString(Qt::ISODate)},
                     {"room_number", param(request, "room_number")},
                     {"receptionist", param(request, "receptionist")},
                     {"total_amount", rupees(*total)},
                     {"amount_paid", rupees(*paid)},
                     {"remaining_balance", rupees(*total - *paid)},
                     {"received_by", param(request, "received_by")},
                     {"receipt_date", billDate.toString(Qt::ISODate)},
                     {"template", param(request, "template")},
                     {"food_included", food ? QStringLiteral("Yes") : QStringLiteral("No")},
                     {"food_name", food ? param(request, "foodinput") : QString()},
                     {"gst_included", gst ? QStringLiteral("Yes") : QStringLiteral("No")},
                     {"gst_percentage", gst ? param(request, "gst_percentage") : QStringLiteral("0.0")},
                     {"gst_amount", rupees(*gstAmount)},
                     // What the dashboards and the month overview add up.
                     {"date", billDate.toString(Qt::ISODate)},
                     {"amount", double(*paid) / 100.0}};
    const std::optional<qint64> id = s.records.insert(caller.id, K::hotelBill, data);
    if (!id)
        return Reply::failure(500, QStringLiteral("Failed to save hotel bill"));
    return Reply::json({{"success", true}, {"receipt_id", *id}, {"message", "Hotel bill saved"}});
}

// Describes the bills to the shared receipt code: where pictures are kept, which fields are
// answered, the mail, the delete note and the routes. The keys named here must match those
// saveBill writes, or the answers and the mail lose those values.
ReceiptKind bills()
{
    ReceiptKind r;
    r.kind = K::hotelBill;
    r.picture.folder = QStringLiteral("hotel_bill_images");
    r.picture.route = QStringLiteral("/institute/hotel_bill_receipts/");
    r.picture.byId = true;
    r.picture.headerRequired = true;
    r.picture.noHeader = QStringLiteral("The image must be a PNG data address");
    r.picture.missing = QStringLiteral("The image is missing");
    r.picture.tooLarge = QStringLiteral("The image is too large");
    r.picture.notPng = QStringLiteral("The image is not a PNG picture");
    r.picture.notStored = QStringLiteral("Failed to store the image");
    // One set of fields serves both the list and the details, so a key added here appears in both
    // answers.
    const ReceiptKind::Answer answer{{"guest_name", "contact", "email", "room_number", "checkin_date", "receptionist",
                                      "total_amount", "amount_paid", "remaining_balance", "received_by", "receipt_date",
                                      "food_included", "food_name", "gst_included", "gst_percentage", "gst_amount",
                                      "template"},
                                     false, true, true};
    r.listed = answer;
    r.details = answer;
    r.mail.noAddress = QStringLiteral("This bill has no valid guest email address");
    r.mail.noPicture = QStringLiteral("The bill picture is missing");
    r.mail.subject = QStringLiteral("Hotel Bill - ");
    r.mail.nameKey = QStringLiteral("guest_name");
    r.mail.attachment = QStringLiteral("hotel_bill_");
    r.mail.sent = QStringLiteral("Bill sent");
    // The amounts are read with toString(), which works because saveBill stores them as text; a
    // JSON number would come out empty here. The values go into one arg() call, which fills the
    // places in a single pass, so a guest name containing "%2" is not itself replaced.
    r.mail.body = [](const QJsonObject &d, const Account &caller) {
        return QStringLiteral("Dear %1,\n\nPlease find attached your hotel bill of %2 for room %3.\n"
                              "Total amount: Rs. %4\nAmount paid: Rs. %5\nBalance: Rs. %6\n\n"
                              "Thank you for staying with us.\n%7\n")
            .arg(d.value("guest_name").toString(), d.value("receipt_date").toString(),
                 d.value("room_number").toString(), d.value("total_amount").toString(),
                 d.value("amount_paid").toString(), d.value("remaining_balance").toString(),
                 caller.companyName.trimmed());
    };
    r.deleted.note = QStringLiteral("Receipt moved to deleted items. You can restore it within 30 days from the "
                                    "Deleted Data section in Customer Support.");
    r.deleted.dateKey = QStringLiteral("permanent_delete_date");
    // Five calls share this address and are told apart by the value of the "action" field, so
    // those values must stay distinct.
    const QString details = QStringLiteral("/institute/get_bill_details_mobile1");
    const QString action = QStringLiteral("action");
    r.savePicture = RecordRoute::post(QStringLiteral("/institute/save_bill_image_mobile1"));
    // Mailing a bill is reachable at two addresses with the same action value, and both lead to
    // the same mail settings.
    r.email = {RecordRoute::post(QStringLiteral("/institute/hotel_bill_mobile_api1"), action, QStringLiteral("share_email")),
               RecordRoute::post(details, action, QStringLiteral("share_email"))};
    r.list = RecordRoute::post(details, action, QStringLiteral("get_receipts"));
    r.get = RecordRoute::post(details, action, QStringLiteral("get_receipt_details"));
    r.remove = RecordRoute::post(details, action, QStringLiteral("delete_receipt"));
    // The picture is fetched with GET, while the other calls on this address are POST.
    r.image = RecordRoute{HttpMethod::Get, details, action, QStringLiteral("get_receipt_image")};
    return r;
}

}  // namespace

TESSA_ROUTES(registerHotelBillRoutes)(Router &router, Services &s)
{
    // The saving call and the shared receipt calls are gathered in one RecordRoutes, and install()
    // comes after the last of them.
    RecordRoutes routes(router, s);
    // The handler keeps a reference to the services, so they must outlive the router that holds
    // it.
    routes.add(RecordRoute::post(QStringLiteral("/institute/save_hotel_bill_mobile1")),
               [&s](const ApiRequest &request, const Account &caller) { return saveBill(s, request, caller); });
    ReceiptResources::add(routes, router, s, bills());
    routes.install();
}

TESSA_BIN_TABS(addBillBinTabs)
{
    // The pair at the end names the two keys under which saveBill stores the bill's day.
    DeletedData::addTab(BusinessCategories::hotel, 10,
                        DeletedData::tab(RecordKinds::hotelBill, "list_bills", "bills", "restore_bill", "receipt_id",
                                         {{"receipt_date", "date"}}));
}

}  // namespace tessa::backend
