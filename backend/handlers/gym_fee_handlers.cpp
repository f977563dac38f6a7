// The gym's fee calls: membership receipts (saved with their picture, listed
// by month, shown, e-mailed with the picture attached, passed to WhatsApp,
// soft-deleted), the pending-fee reminders with their e-mail batch and the
// per-member lock, and the reminder records with their editing. Every call
// reaches only the caller's own records; receipt pictures are served only to
// the owning account.

#include "handlers/record_resource.h"
#include "handlers/services.h"
#include "handlers/uploaded_files.h"
#include "http/router.h"
#include "mail/outbox.h"
#include "store/account_store.h"
#include "store/record_kinds.h"
#include "store/record_store.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>

#include <cmath>

namespace tessa::backend {

namespace {

namespace K = RecordKinds;

// A reminder e-mail locks its member for a day.
constexpr qint64 kEmailLockMs = 24LL * 3600 * 1000;
constexpr int kMaxBatch = 200;
constexpr qint64 kMaxPicture = 5 * 1024 * 1024;
const QString kPath = QStringLiteral("/institute/gym_receipt_mobile_api1");
const QString kRecordsPath = QStringLiteral("/institute/gym_view_reminderapi1");

const QStringList &receiptKeys()
{
    static const QStringList keys{"member_name", "email", "contact", "time", "month", "trainer", "membership_type",
                                  "payment_method", "total_amount", "amount_paid", "remaining_balance", "received_by",
                                  "receipt_date", "template", "gst_included", "gst_percentage", "gst_amount"};
    return keys;
}

RecordFilePart receiptPicture()
{
    RecordFilePart file;
    file.key = QStringLiteral("image_name");
    file.part = QStringLiteral("image");
    file.folder = QStringLiteral("gym_receipt_images");
    file.route = QStringLiteral("/institute/gym_receipt_images/");
    file.types = {QStringLiteral("png")};
    file.maxBytes = kMaxPicture;
    return file;
}

// Receipts as a resource only for their protected pictures; their calls are below.
RecordResource receipts()
{
    RecordResource r;
    r.kind = K::feeReceipt;
    r.keys = receiptKeys();
    r.file = receiptPicture();
    return r;
}

QString param(const ApiRequest &request, const char *name)
{
    return request.param(QString::fromLatin1(name)).value_or(QString()).trimmed();
}

std::optional<qint64> paiseOf(const QString &text)
{
    bool ok = false;
    const double rupees = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(rupees) || std::fabs(rupees) > 1e13)
        return std::nullopt;
    return std::llround(rupees * 100 + (rupees >= 0 ? 1e-7 : -1e-7));
}

QString rupees(qint64 paise) { return QString::number(double(paise) / 100.0, 'f', 2); }

QDate today(const Services &s) { return QDateTime::fromMSecsSinceEpoch(s.clock()).date(); }

bool isGymReceipt(const Record &r) { return r.data.contains(QStringLiteral("member_name")); }

// ---- receipts ----

Reply saveReceipt(Services &s, const ApiRequest &request, const Account &caller)
{
    QJsonObject data;
    for (const QString &key : receiptKeys())
        data.insert(key, request.param(key).value_or(QString()).trimmed());
    for (const char *key : {"member_name", "contact", "total_amount", "amount_paid", "received_by"})
        if (data.value(QLatin1String(key)).toString().isEmpty())
            return Reply::json({{"success", false}, {"error", "Please fill all required fields"}});
    const std::optional<qint64> total = paiseOf(data.value("total_amount").toString());
    const std::optional<qint64> paid = paiseOf(data.value("amount_paid").toString());
    if (!total || !paid || *total < 0 || *paid < 0)
        return Reply::json({{"success", false}, {"error", "Amounts must be numbers of 0 or more"}});
    if (*paid > *total)
        return Reply::json({{"success", false}, {"error", "Amount paid cannot be more than the total amount"}});
    const QDate date = QDate::fromString(data.value("receipt_date").toString(), Qt::ISODate);
    if (!date.isValid())
        return Reply::json({{"success", false}, {"error", "Invalid receipt date"}});
    data.insert("remaining_balance", rupees(*total - *paid));

    // The picture: a PNG data address, checked by its content. No receipt without it.
    QString image = request.param(QStringLiteral("image")).value_or(QString());
    static const QRegularExpression header(QStringLiteral("^data:image/png;base64,"));
    image.remove(header);
    const QByteArray png = QByteArray::fromBase64(image.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (png.isEmpty())
        return Reply::json({{"success", false}, {"error", "The receipt picture is missing"}});
    if (png.size() > kMaxPicture)
        return Reply::failure(413, QStringLiteral("The receipt picture is too large"));
    if (!UploadedFiles::acceptedImage(png, {QStringLiteral("png")}))
        return Reply::json({{"success", false}, {"error", "The receipt picture is not a PNG image"}});
    const RecordFilePart file = receiptPicture();
    const QString name = UploadedFiles::store(s.uploadsDir + QLatin1Char('/') + file.folder, png, QStringLiteral("png"));
    if (name.isEmpty())
        return Reply::failure(500, QStringLiteral("Failed to store the receipt picture"));
    data.insert(file.key, name);
    // What the dashboards and the month overview add up.
    data.insert("date", date.toString(Qt::ISODate));
    data.insert("amount", double(*paid) / 100.0);
    const std::optional<qint64> id = s.records.insert(caller.id, K::feeReceipt, data);
    if (!id) {
        QFile::remove(s.uploadsDir + QLatin1Char('/') + file.folder + QLatin1Char('/') + name);
        return Reply::failure(500, QStringLiteral("Failed to save receipt"));
    }
    return Reply::json({{"success", true}, {"receipt_id", *id}, {"message", "Receipt saved"}});
}

QByteArray receiptPng(const Services &s, const Record &r)
{
    const QString name = r.data.value("image_name").toString();
    if (!UploadedFiles::isStoredName(name, {QStringLiteral("png")}))
        return {};
    QFile f(s.uploadsDir + QStringLiteral("/gym_receipt_images/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QJsonObject receiptJson(const Services &s, const Record &r)
{
    QJsonObject o{{"id", r.id}};
    for (const char *key : {"member_name", "email", "contact", "time", "month", "trainer", "membership_type",
                            "payment_method", "total_amount", "amount_paid", "remaining_balance", "received_by",
                            "receipt_date"})
        o.insert(QLatin1String(key), r.data.value(QLatin1String(key)).toString());
    o.insert("has_image", !receiptPng(s, r).isEmpty());
    return o;
}

Reply listReceipts(Services &s, const ApiRequest &request, const Account &caller)
{
    const int month = param(request, "month").toInt();
    const int year = param(request, "year").toInt();
    if (month < 1 || month > 12 || year < 1900 || year > 9999)
        return Reply::json({{"success", false}, {"error", "Invalid month or year"}});
    const QString prefix = QStringLiteral("%1-%2").arg(year).arg(month, 2, 10, QLatin1Char('0'));
    QList<Record> found;
    for (const Record &r : s.records.list(caller.id, K::feeReceipt))
        if (isGymReceipt(r) && r.data.value("receipt_date").toString().startsWith(prefix))
            found.append(r);
    // Newest first.
    std::stable_sort(found.begin(), found.end(), [](const Record &a, const Record &b) {
        const QString da = a.data.value("receipt_date").toString(), db = b.data.value("receipt_date").toString();
        return da != db ? da > db : a.id > b.id;
    });
    QJsonArray out;
    for (const Record &r : found)
        out.append(receiptJson(s, r));
    return Reply::json({{"success", true}, {"receipts", out}});
}

RecordResources::Found ownReceipt(Services &s, const ApiRequest &request, const Account &caller)
{
    RecordResources::Found found = RecordResources::ownRecord(s, request, caller, QStringLiteral("receipt_id"),
                                                              K::feeReceipt, QStringLiteral("Receipt not found"));
    if (found.record && !isGymReceipt(*found.record)) {
        found.record.reset();
        found.refusal = Reply::failure(404, QStringLiteral("Receipt not found"));
    }
    return found;
}

Reply receiptDetails(Services &s, const ApiRequest &request, const Account &caller)
{
    const auto found = ownReceipt(s, request, caller);
    if (!found.record)
        return found.refusal;
    return Reply::json({{"success", true}, {"receipt", receiptJson(s, *found.record)}});
}

Reply receiptImage(Services &s, const ApiRequest &request, const Account &caller)
{
    const auto found = ownReceipt(s, request, caller);
    if (!found.record)
        return found.refusal;
    const QByteArray png = receiptPng(s, *found.record);
    if (png.isEmpty())
        return Reply::failure(404, QStringLiteral("No receipt image"));
    Reply reply;
    reply.contentType = "image/png";
    reply.body = png;
    reply.headers.append(qMakePair(QByteArray("Cache-Control"), QByteArray("private, no-store")));
    return reply;
}

QString businessOf(const Account &a)
{
    return a.companyName.trimmed().isEmpty() ? QStringLiteral("Your Gym") : a.companyName.trimmed();
}

Reply emailReceipt(Services &s, const ApiRequest &request, const Account &caller)
{
    const auto found = ownReceipt(s, request, caller);
    if (!found.record)
        return found.refusal;
    const QJsonObject &d = found.record->data;
    const QString to = d.value("email").toString().trimmed();
    static const QRegularExpression address(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
    if (!address.match(to).hasMatch())
        return Reply::json({{"success", false}, {"error", "This receipt has no valid member email address"}});
    const QByteArray png = receiptPng(s, *found.record);
    if (png.isEmpty())
        return Reply::json({{"success", false}, {"error", "The receipt picture is missing"}});
    const QString body = QStringLiteral("Dear %1,\n\nPlease find attached your gym membership receipt of %2.\n"
                                        "Membership: %3\nAmount paid: Rs. %4\nBalance: Rs. %5\n\n%6\n")
                             .arg(d.value("member_name").toString(), d.value("receipt_date").toString(),
                                  d.value("membership_type").toString(), d.value("amount_paid").toString(),
                                  d.value("remaining_balance").toString(), businessOf(caller));
    const QString file = QStringLiteral("gym_receipt_%1.png").arg(found.record->id);
    if (!s.outbox.send(to, QStringLiteral("Gym Membership Receipt - ") + d.value("member_name").toString(), body,
                       {{file, "image/png", png}}))
        return Reply::failure(500, QStringLiteral("Failed to send email"));
    return Reply::json({{"success", true}, {"email", to}, {"member_name", d.value("member_name").toString()},
                        {"message", "Receipt sent"}});
}

Reply whatsAppReceipt(Services &s, const ApiRequest &request, const Account &caller)
{
    const auto found = ownReceipt(s, request, caller);
    if (!found.record)
        return found.refusal;
    const QJsonObject &d = found.record->data;
    const QString message = QStringLiteral("Hello %1,\n\nThank you for your payment to %2.\nReceipt date: %3\n"
                                           "Membership: %4\nAmount paid: Rs. %5\nBalance: Rs. %6")
                                .arg(d.value("member_name").toString(), businessOf(caller),
                                     d.value("receipt_date").toString(), d.value("membership_type").toString(),
                                     d.value("amount_paid").toString(), d.value("remaining_balance").toString());
    const bool hasImage = !receiptPng(s, *found.record).isEmpty();
    // The picture's address is a protected file: it is served only with the owner's token.
    const QString url = hasImage ? receiptPicture().route + d.value("image_name").toString() : QString();
    return Reply::json({{"success", true}, {"message", message}, {"image_url", url}, {"has_image", hasImage}});
}

Reply deleteReceipt(Services &s, const ApiRequest &request, const Account &caller)
{
    const auto found = ownReceipt(s, request, caller);
    if (!found.record)
        return found.refusal;
    if (!s.records.softDelete(caller.id, found.record->id))
        return Reply::failure(500, QStringLiteral("Failed to delete receipt"));
    const QDateTime until = QDateTime::fromMSecsSinceEpoch(s.clock() + RecordStore::kRestoreWindowMs);
    return Reply::json({{"success", true},
                        {"restore_info", "You can restore this receipt within 30 days from the \"Deleted Data\" "
                                         "section in Customer Support."},
                        {"display_permanent_delete_date", until.toString(QStringLiteral("dd-MM-yyyy"))}});
}

// ---- pending fees ----

QString isoDateTime(qint64 ms) { return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toString(Qt::ISODate); }

qint64 balancePaise(const QJsonObject &d) { return paiseOf(d.value("remaining_balance").toVariant().toString()).value_or(0); }

QJsonObject pendingFee(const Services &s, const Record &r)
{
    QJsonObject o;
    for (const char *key : {"member_name", "email", "member_image", "membership_fee", "remaining_balance", "due_date",
                            "reminder_date", "member_id", "contact"})
        if (r.data.contains(QLatin1String(key)))
            o.insert(QLatin1String(key), r.data.value(QLatin1String(key)));
    o.insert("id", r.id);
    const QDate due = QDate::fromString(r.data.value("due_date").toString().left(10), Qt::ISODate);
    o.insert("days_diff", due.isValid() ? today(s).daysTo(due) : 0);
    const qint64 last = r.data.value("last_email_at").toVariant().toLongLong();
    if (last > 0 && s.clock() < last + kEmailLockMs)
        o.insert("retry_after", isoDateTime(last + kEmailLockMs));
    return o;
}

// A member whose membership period is over, or who still owes a balance,
// gets a pending-fee record once (the records are then edited on their own).
void addDueMembers(Services &s, const Account &caller)
{
    QSet<qint64> known;
    for (const Record &r : s.records.list(caller.id, K::gymFeeDue, RecordStore::Which::All))
        known.insert(r.data.value("member_id").toVariant().toLongLong());
    const QDate now = today(s);
    for (const Record &m : s.records.list(caller.id, K::gymMember)) {
        if (known.contains(m.id))
            continue;
        const QDate joined = QDate::fromString(m.data.value("joining_date").toString().left(10), Qt::ISODate);
        const qint64 days = m.data.value("reminder_days").toVariant().toLongLong();
        const bool periodOver = joined.isValid() && days > 0 && joined.addDays(days) <= now;
        const qint64 balance = balancePaise(m.data);
        if (!periodOver && balance <= 0)
            continue;
        const QDate due = joined.isValid() && days > 0 ? joined.addDays(days) : now;
        const QJsonObject d{{"member_name", m.data.value("member_name").toString()},
                            {"father_name", m.data.value("father_name").toString()},
                            {"email", m.data.value("email").toString()},
                            {"contact", m.data.value("phone").toString()},
                            {"member_image", m.data.value("member_image").toString()},
                            {"membership_fee", periodOver ? rupees(paiseOf(m.data.value("membership_fee").toVariant().toString()).value_or(0))
                                                          : QStringLiteral("0.00")},
                            {"remaining_balance", rupees(balance)},
                            {"due_date", due.toString(Qt::ISODate)},
                            {"reminder_date", due.addDays(-3).toString(Qt::ISODate)},
                            {"member_id", m.id},
                            {"lest_update", QDateTime::fromMSecsSinceEpoch(s.clock()).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))}};
        s.records.insert(caller.id, K::gymFeeDue, d);
    }
}

qint64 feePaise(const QJsonObject &d) { return paiseOf(d.value("membership_fee").toVariant().toString()).value_or(0); }

Reply pendingFees(Services &s, const Account &caller)
{
    addDueMembers(s, caller);
    QJsonArray reminders, dueToday, pending;
    const QDate now = today(s);
    for (const Record &r : s.records.list(caller.id, K::gymFeeDue)) {
        if (feePaise(r.data) + balancePaise(r.data) <= 0)
            continue;
        const QJsonObject o = pendingFee(s, r);
        reminders.append(o);
        if (balancePaise(r.data) > 0)
            pending.append(o);
        if (QDate::fromString(r.data.value("due_date").toString().left(10), Qt::ISODate) == now)
            dueToday.append(o);
    }
    return Reply::json({{"success", true}, {"reminders", reminders}, {"due_today", dueToday}, {"pending_fees", pending}});
}

Reply sendReminders(Services &s, const ApiRequest &request, const Account &caller)
{
    const std::optional<QJsonObject> &body = request.json();
    const QJsonValue members = body ? body->value("members") : QJsonValue();
    if (!members.isArray() || members.toArray().isEmpty())
        return Reply::json({{"success", false}, {"error", "No members to remind"}}, 400);
    if (members.toArray().size() > kMaxBatch)
        return Reply::json({{"success", false}, {"error", QStringLiteral("At most %1 reminders at a time").arg(kMaxBatch)}}, 400);
    // The signature comes from the account, never from the request.
    const QString business = businessOf(caller);
    int sent = 0, failed = 0;
    QJsonArray results;
    for (const QJsonValue &v : members.toArray()) {
        const qint64 id = v.toObject().value("reminder_id").toVariant().toLongLong();
        QString outcome = QStringLiteral("sent");
        const std::optional<Record> r = id > 0 ? s.records.get(caller.id, id) : std::nullopt;
        if (!r || r->kind != K::gymFeeDue) {
            outcome = QStringLiteral("not found");
        } else {
            const qint64 last = r->data.value("last_email_at").toVariant().toLongLong();
            const QString to = r->data.value("email").toString().trimmed();
            if (last > 0 && s.clock() < last + kEmailLockMs) {
                outcome = QStringLiteral("locked");
            } else if (!to.contains(QLatin1Char('@'))) {
                outcome = QStringLiteral("no email");
            } else {
                const QString text = QStringLiteral("Dear %1,\n\nThis is a friendly reminder that your gym membership fee is due.\n\n"
                                                    "Membership Fee: Rs. %2\nRemaining Balance: Rs. %3\nDue Date: %4\n\n"
                                                    "Please make the payment at your earliest convenience.\n\nBest regards,\n%5\n")
                                         .arg(r->data.value("member_name").toString(),
                                              r->data.value("membership_fee").toVariant().toString(),
                                              r->data.value("remaining_balance").toVariant().toString(),
                                              r->data.value("due_date").toString(), business);
                if (s.outbox.send(to, QStringLiteral("Membership Fee Reminder - ") + business, text)) {
                    QJsonObject d = r->data;
                    d.insert("last_email_at", s.clock());
                    s.records.update(caller.id, r->id, d);
                } else {
                    outcome = QStringLiteral("not sent");
                }
            }
        }
        (outcome == QLatin1String("sent") ? sent : failed) += 1;
        results.append(QJsonObject{{"reminder_id", id}, {"status", outcome}});
    }
    return Reply::json({{"success", true}, {"stats", QJsonObject{{"sent", sent}, {"failed", failed}}},
                        {"sent_count", sent}, {"results", results}});
}

// ---- reminder records ----

Reply reminderRecords(Services &s, const Account &caller)
{
    addDueMembers(s, caller);
    QJsonArray out;
    for (const Record &r : s.records.list(caller.id, K::gymFeeDue)) {
        QJsonObject o{{"id", r.id}};
        for (const char *key : {"member_name", "member_image", "contact", "father_name", "email", "membership_fee",
                                "remaining_balance", "due_date", "reminder_date", "lest_update"})
            if (r.data.contains(QLatin1String(key)))
                o.insert(QLatin1String(key), r.data.value(QLatin1String(key)));
        out.append(o);
    }
    return Reply::json({{"success", true}, {"reminders", out}});
}

Reply updateReminder(Services &s, const ApiRequest &request, const Account &caller)
{
    const auto found = RecordResources::ownRecord(s, request, caller, QStringLiteral("reminder_id"), K::gymFeeDue,
                                                  QStringLiteral("Reminder not found"));
    if (!found.record)
        return found.refusal;
    const std::optional<qint64> fee = paiseOf(param(request, "membership_fee"));
    const std::optional<qint64> balance = paiseOf(param(request, "remaining_balance"));
    if (!fee || !balance || *fee < 0 || *balance < 0)
        return Reply::json({{"success", false}, {"error", "Fee and balance must be numbers of 0 or more"}}, 400);
    const QDate due = QDate::fromString(param(request, "due_date"), Qt::ISODate);
    if (!due.isValid())
        return Reply::json({{"success", false}, {"error", "Invalid due date"}}, 400);
    QJsonObject d = found.record->data;
    d.insert("membership_fee", param(request, "membership_fee"));
    d.insert("remaining_balance", param(request, "remaining_balance"));
    d.insert("due_date", due.toString(Qt::ISODate));
    d.insert("lest_update", QDateTime::fromMSecsSinceEpoch(s.clock()).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    if (!s.records.update(caller.id, found.record->id, d))
        return Reply::failure(500, QStringLiteral("Failed to update reminder"));
    return Reply::json({{"success", true}, {"message", "Reminder updated"}});
}

}  // namespace

void registerGymFeeRoutes(Router &router, Services &s)
{
    RecordRoutes routes(router, s);
    routes.add(receipts());
    const auto post = [&](const QString &path, auto op, const QString &field = {}, const QString &value = {},
                          qint64 maxBody = -1) {
        routes.add(RecordRoute::post(path, field, value),
                   [&s, op](const ApiRequest &request, const Account &caller) { return op(s, request, caller); }, maxBody);
    };
    const QString action = QStringLiteral("action");
    // The picture travels as base64 text in the form: room for the largest one.
    post(QStringLiteral("/institute/savegym_receipts1"), saveReceipt, {}, {}, kMaxPicture * 2);
    post(kPath, listReceipts, action, QStringLiteral("get_receipts"));
    post(kPath, deleteReceipt, action, QStringLiteral("delete_receipt"));
    post(kPath, receiptDetails, action, QStringLiteral("get_receipt_details"));
    post(kPath, receiptImage, action, QStringLiteral("get_receipt_image"));
    post(kPath, emailReceipt, action, QStringLiteral("share_email"));
    post(kPath, whatsAppReceipt, action, QStringLiteral("share_whatsapp"));
    post(QStringLiteral("/institute/get_gym_fee_reminders1"),
         [](Services &sv, const ApiRequest &, const Account &c) { return pendingFees(sv, c); });
    post(QStringLiteral("/institute/send_gym_reminder1"), sendReminders);
    post(kRecordsPath, [](Services &sv, const ApiRequest &, const Account &c) { return reminderRecords(sv, c); }, action,
         QStringLiteral("get"));
    post(kRecordsPath, updateReminder, action, QStringLiteral("update"));
    routes.install();
}

}  // namespace tessa::backend
