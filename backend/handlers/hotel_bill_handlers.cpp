// The hotel's bills: saved once (form POST), their receipt picture stored
// beside them (JSON POST with a PNG data address), e-mailed to the guest
// with the picture attached, listed by month, shown, soft-deleted with the
// day they go for good, and their pictures served only to the owning
// account. Every call reaches only the caller's own bills.

#include "handlers/record_resource.h"
#include "handlers/services.h"
#include "handlers/uploaded_files.h"
#include "http/router.h"
#include "mail/outbox.h"
#include "store/account_store.h"
#include "store/record_kinds.h"
#include "store/record_store.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QRegularExpression>

#include <cmath>

namespace tessa::backend {

namespace {

namespace K = RecordKinds;

constexpr qint64 kMaxPicture = 5 * 1024 * 1024;
const QString kPictureFolder = QStringLiteral("hotel_bill_images");
const QString kPictureRoute = QStringLiteral("/institute/hotel_bill_receipts/");
const QString kDetailsPath = QStringLiteral("/institute/get_bill_details_mobile1");

QString text(const ApiRequest &request, const char *name)
{
    return request.param(QString::fromLatin1(name)).value_or(QString()).trimmed();
}

Reply refused(const QString &message)
{
    return Reply::json({{"success", false}, {"error", message}});
}

std::optional<qint64> paiseOf(const QString &value)
{
    bool ok = false;
    const double rupees = value.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(rupees) || std::fabs(rupees) > 1e11)
        return std::nullopt;
    return std::llround(rupees * 100 + (rupees >= 0 ? 1e-7 : -1e-7));
}

QString twoDecimals(qint64 paise)
{
    return QString::number(double(paise) / 100.0, 'f', 2);
}

Reply saveBill(Services &s, const ApiRequest &request, const Account &caller)
{
    for (const char *key : {"guest_name", "contact", "room_number", "total_amount", "amount_paid", "received_by",
                            "checkin_date", "receipt_date"})
        if (text(request, key).isEmpty())
            return refused(QStringLiteral("Please fill all required fields"));
    const QDate checkIn = QDate::fromString(text(request, "checkin_date"), Qt::ISODate);
    const QDate billDate = QDate::fromString(text(request, "receipt_date"), Qt::ISODate);
    if (!checkIn.isValid() || !billDate.isValid())
        return refused(QStringLiteral("Invalid date"));
    const auto total = paiseOf(text(request, "total_amount"));
    const auto paid = paiseOf(text(request, "amount_paid"));
    const auto balance = paiseOf(text(request, "remaining_balance"));
    const bool gst = text(request, "gst_included").compare(QLatin1String("Yes"), Qt::CaseInsensitive) == 0;
    const auto gstAmount = paiseOf(gst ? text(request, "gst_amount") : QStringLiteral("0"));
    if (!total || !paid || !gstAmount || *total <= 0 || *paid < 0 || *gstAmount < 0 || *gstAmount > *total)
        return refused(QStringLiteral("Amounts must be valid numbers"));
    // The balance is the total's, whatever the form said.
    if (balance && *balance != *total - *paid)
        return refused(QStringLiteral("Remaining balance does not match the total and the amount paid"));
    const bool food = text(request, "foodyesno").compare(QLatin1String("Yes"), Qt::CaseInsensitive) == 0;
    QJsonObject data{{"guest_name", text(request, "guest_name")},
                     {"email", text(request, "email")},
                     {"contact", text(request, "contact")},
                     {"checkin_date", checkIn.toString(Qt::ISODate)},
                     {"room_number", text(request, "room_number")},
                     {"receptionist", text(request, "receptionist")},
                     {"total_amount", twoDecimals(*total)},
                     {"amount_paid", twoDecimals(*paid)},
                     {"remaining_balance", twoDecimals(*total - *paid)},
                     {"received_by", text(request, "received_by")},
                     {"receipt_date", billDate.toString(Qt::ISODate)},
                     {"template", text(request, "template")},
                     {"food_included", food ? QStringLiteral("Yes") : QStringLiteral("No")},
                     {"food_name", food ? text(request, "foodinput") : QString()},
                     {"gst_included", gst ? QStringLiteral("Yes") : QStringLiteral("No")},
                     {"gst_percentage", gst ? text(request, "gst_percentage") : QStringLiteral("0.0")},
                     {"gst_amount", twoDecimals(*gstAmount)},
                     // What the dashboards and the month overview add up.
                     {"date", billDate.toString(Qt::ISODate)},
                     {"amount", double(*paid) / 100.0}};
    const std::optional<qint64> id = s.records.insert(caller.id, K::hotelBill, data);
    if (!id)
        return Reply::failure(500, QStringLiteral("Failed to save hotel bill"));
    return Reply::json({{"success", true}, {"receipt_id", *id}, {"message", "Hotel bill saved"}});
}

RecordResources::Found ownBill(const Services &s, const ApiRequest &request, const Account &caller)
{
    return RecordResources::ownRecord(s, request, caller, QStringLiteral("receipt_id"), K::hotelBill,
                                      QStringLiteral("Receipt not found"));
}

QString pictureRoute(qint64 id)
{
    return kPictureRoute + QStringLiteral("receipt_%1.png").arg(id);
}

Reply saveImage(Services &s, const ApiRequest &request, const Account &caller)
{
    const auto found = ownBill(s, request, caller);
    if (!found.record)
        return found.refusal;
    QString image = request.param(QStringLiteral("image")).value_or(QString());
    static const QRegularExpression header(QStringLiteral("^data:image/png;base64,"));
    if (!header.match(image).hasMatch())
        return refused(QStringLiteral("The image must be a PNG data address"));
    image.remove(header);
    const QByteArray png = QByteArray::fromBase64(image.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (png.isEmpty())
        return refused(QStringLiteral("The image is missing"));
    if (png.size() > kMaxPicture)
        return Reply::failure(413, QStringLiteral("The image is too large"));
    const auto accepted = UploadedFiles::acceptedImage(png, {QStringLiteral("png")});
    if (!accepted)
        return refused(QStringLiteral("The image is not a PNG picture"));
    const QString folder = s.uploadsDir + QLatin1Char('/') + kPictureFolder;
    const QString name = UploadedFiles::store(folder, accepted->bytes, QStringLiteral("png"));
    if (name.isEmpty())
        return Reply::failure(500, QStringLiteral("Failed to store the image"));
    QJsonObject data = found.record->data;
    const QString old = data.value("image_name").toString();
    data.insert("image_name", name);
    if (!s.records.update(caller.id, found.record->id, data)) {
        QFile::remove(folder + QLatin1Char('/') + name);
        return Reply::failure(500, QStringLiteral("Failed to store the image"));
    }
    if (UploadedFiles::isStoredName(old, {QStringLiteral("png")}))
        QFile::remove(folder + QLatin1Char('/') + old);
    return Reply::json({{"success", true}, {"image_path", pictureRoute(found.record->id)}});
}

QByteArray pictureOf(const Services &s, const Record &r)
{
    const QString name = r.data.value("image_name").toString();
    if (!UploadedFiles::isStoredName(name, {QStringLiteral("png")}))
        return {};
    QFile f(s.uploadsDir + QLatin1Char('/') + kPictureFolder + QLatin1Char('/') + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QJsonObject billOf(const Record &r)
{
    QJsonObject o;
    o.insert("id", r.id);
    for (const char *key : {"guest_name", "contact", "email", "room_number", "checkin_date", "receptionist",
                            "total_amount", "amount_paid", "remaining_balance", "received_by", "receipt_date",
                            "food_included", "food_name", "gst_included", "gst_percentage", "gst_amount", "template"})
        o.insert(QLatin1String(key), r.data.value(QLatin1String(key)).toString());
    const bool image = !r.data.value("image_name").toString().isEmpty();
    o.insert("has_image", image);
    o.insert("image_path", image ? pictureRoute(r.id) : QString());
    return o;
}

Reply listBills(Services &s, const ApiRequest &request, const Account &caller)
{
    const int month = text(request, "month").toInt();
    const int year = text(request, "year").toInt();
    if (month < 1 || month > 12 || year < 1900 || year > 9999)
        return refused(QStringLiteral("Invalid month or year"));
    const QString prefix = QStringLiteral("%1-%2").arg(year).arg(month, 2, 10, QLatin1Char('0'));
    QList<Record> found;
    for (const Record &r : s.records.list(caller.id, K::hotelBill))
        if (r.data.value("receipt_date").toString().startsWith(prefix))
            found.append(r);
    std::stable_sort(found.begin(), found.end(), [](const Record &a, const Record &b) {
        const QString da = a.data.value("receipt_date").toString(), db = b.data.value("receipt_date").toString();
        return da != db ? da > db : a.id > b.id;
    });
    QJsonArray out;
    for (const Record &r : found)
        out.append(billOf(r));
    return Reply::json({{"success", true}, {"receipts", out}});
}

Reply billDetails(Services &s, const ApiRequest &request, const Account &caller)
{
    const auto found = ownBill(s, request, caller);
    if (!found.record)
        return found.refusal;
    return Reply::json({{"success", true}, {"receipt", billOf(*found.record)}});
}

Reply emailBill(Services &s, const ApiRequest &request, const Account &caller)
{
    const auto found = ownBill(s, request, caller);
    if (!found.record)
        return found.refusal;
    const QJsonObject &d = found.record->data;
    const QString to = d.value("email").toString().trimmed();
    static const QRegularExpression address(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
    if (!address.match(to).hasMatch())
        return refused(QStringLiteral("This bill has no valid guest email address"));
    const QByteArray png = pictureOf(s, *found.record);
    if (png.isEmpty())
        return refused(QStringLiteral("The bill picture is missing"));
    const QString business = caller.companyName.trimmed();
    const QString body = QStringLiteral("Dear %1,\n\nPlease find attached your hotel bill of %2 for room %3.\n"
                                        "Total amount: Rs. %4\nAmount paid: Rs. %5\nBalance: Rs. %6\n\n"
                                        "Thank you for staying with us.\n%7\n")
                             .arg(d.value("guest_name").toString(), d.value("receipt_date").toString(),
                                  d.value("room_number").toString(), d.value("total_amount").toString(),
                                  d.value("amount_paid").toString(), d.value("remaining_balance").toString(), business);
    const QString file = QStringLiteral("hotel_bill_%1.png").arg(found.record->id);
    if (!s.outbox.send(to, QStringLiteral("Hotel Bill - ") + d.value("guest_name").toString(), body,
                       {{file, "image/png", png}}))
        return Reply::failure(500, QStringLiteral("Failed to send email"));
    return Reply::json({{"success", true}, {"email", to}, {"message", "Bill sent"}});
}

Reply deleteBill(Services &s, const ApiRequest &request, const Account &caller)
{
    const auto found = ownBill(s, request, caller);
    if (!found.record)
        return found.refusal;
    if (!s.records.softDelete(caller.id, found.record->id))
        return Reply::failure(500, QStringLiteral("Failed to delete receipt"));
    const QDateTime until = QDateTime::fromMSecsSinceEpoch(s.clock() + RecordStore::kRestoreWindowMs, Qt::UTC);
    return Reply::json({{"success", true},
                        {"message", "Receipt moved to deleted items. You can restore it within 30 days from the "
                                    "Deleted Data section in Customer Support."},
                        {"permanent_delete_date", until.toString(Qt::ISODate)}});
}

Reply picture(const Services &s, const Record &r)
{
    const QByteArray png = pictureOf(s, r);
    if (png.isEmpty())
        return Reply::failure(404, QStringLiteral("No receipt image"));
    Reply reply;
    reply.contentType = "image/png";
    reply.body = png;
    reply.headers.append(qMakePair(QByteArray("Cache-Control"), QByteArray("private, no-store")));
    return reply;
}

Reply billImage(Services &s, const ApiRequest &request, const Account &caller)
{
    const auto found = ownBill(s, request, caller);
    if (!found.record)
        return found.refusal;
    return picture(s, *found.record);
}

// "receipt_<id>.png" of the caller's own bills only.
Reply servePicture(Services &s, const Account &caller, const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^receipt_([1-9][0-9]{0,17})\\.png$"));
    const auto match = pattern.match(name);
    if (!match.hasMatch())
        return Reply::failure(404, QStringLiteral("Not found"));
    const std::optional<Record> r = s.records.get(caller.id, match.captured(1).toLongLong());
    if (!r || r->kind != K::hotelBill)
        return Reply::failure(404, QStringLiteral("Not found"));
    return picture(s, *r);
}

}  // namespace

void registerHotelBillRoutes(Router &router, Services &s)
{
    RecordRoutes routes(router, s);
    const auto on = [&](RecordRoute route, auto op, qint64 maxBody = -1) {
        routes.add(route, [&s, op](const ApiRequest &request, const Account &caller) { return op(s, request, caller); },
                   maxBody);
    };
    const QString action = QStringLiteral("action");
    on(RecordRoute::post(QStringLiteral("/institute/save_hotel_bill_mobile1")), saveBill);
    // The picture as base64 inside JSON: a third larger than the PNG.
    on(RecordRoute::post(QStringLiteral("/institute/save_bill_image_mobile1")), saveImage,
       kMaxPicture * 4 / 3 + Router::kSmallBody);
    on(RecordRoute::post(QStringLiteral("/institute/hotel_bill_mobile_api1"), action, QStringLiteral("share_email")),
       emailBill);
    on(RecordRoute::post(kDetailsPath, action, QStringLiteral("get_receipts")), listBills);
    on(RecordRoute::post(kDetailsPath, action, QStringLiteral("get_receipt_details")), billDetails);
    on(RecordRoute::post(kDetailsPath, action, QStringLiteral("share_email")), emailBill);
    on(RecordRoute::post(kDetailsPath, action, QStringLiteral("delete_receipt")), deleteBill);
    on(RecordRoute{HttpMethod::Get, kDetailsPath, action, QStringLiteral("get_receipt_image")}, billImage);
    routes.install();
    router.addBusinessFolder(HttpMethod::Get, kPictureRoute,
                             [&s](const ApiRequest &, const Account &caller, const QString &name) {
                                 return servePicture(s, caller, name);
                             });
}

}  // namespace tessa::backend
