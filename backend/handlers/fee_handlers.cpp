// The institute's fee calls: receipts (saved with their picture, listed by
// month, shown, e-mailed with the picture attached, soft-deleted), the
// receipt design, the pending fee reminders with their e-mail batch and the
// per-student lock, and the reminder records with their editing. Every call
// reaches only the caller's own records; receipt pictures are served only to
// the owning account.

#include "handlers/record_resource.h"
#include "handlers/services.h"
#include "http/router.h"
#include "mail/outbox.h"
#include "store/account_store.h"
#include "store/record_kinds.h"
#include "store/record_store.h"
#include "handlers/uploaded_files.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include <cmath>

namespace tessa::backend {

namespace {

namespace K = RecordKinds;

// A reminder e-mail locks its student for a day.
constexpr qint64 kEmailLockMs = 24LL * 3600 * 1000;
constexpr int kMaxBatch = 200;
constexpr qint64 kMaxPicture = 5 * 1024 * 1024;

const QStringList &receiptKeys()
{
    static const QStringList keys{"student_name", "roll_number", "email", "contact", "parent_name", "course_name",
                                  "batch_time", "payment_method", "fee_type", "fee_period", "fee_category",
                                  "gst_included", "gst_percentage", "gst_amount", "total_amount", "amount_paid",
                                  "remaining_balance", "collected_by", "receipt_date", "template"};
    return keys;
}

RecordFilePart receiptPicture()
{
    RecordFilePart file;
    file.key = QStringLiteral("image_name");
    file.part = QStringLiteral("image_data");
    file.folder = QStringLiteral("receipt_images");
    file.route = QStringLiteral("/receipt_images/");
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

// An amount in paise from text or a number; none when it does not read.
std::optional<qint64> paiseOf(const QJsonValue &value)
{
    double rupees = 0;
    bool ok = value.isDouble();
    if (ok)
        rupees = value.toDouble();
    else if (value.isString())
        rupees = value.toString().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(rupees) || std::fabs(rupees) > 1e13)
        return std::nullopt;
    return std::llround(rupees * 100 + (rupees >= 0 ? 1e-7 : -1e-7));
}

QDate today(const Services &s) { return QDateTime::fromMSecsSinceEpoch(s.clock()).date(); }

QJsonObject withId(const Record &r)
{
    QJsonObject o = r.data;
    o.insert(QStringLiteral("id"), r.id);
    return o;
}

// ---- receipts ----

Reply submitReceipt(Services &s, const ApiRequest &request, const Account &caller)
{
    QJsonObject data;
    for (const QString &key : receiptKeys())
        data.insert(key, request.param(key).value_or(QString()).trimmed());
    for (const char *key : {"student_name", "contact", "parent_name", "course_name", "total_amount", "amount_paid",
                            "collected_by"})
        if (data.value(QLatin1String(key)).toString().isEmpty())
            return Reply::json({{"success", false}, {"error", "Please fill all required fields"}});
    const std::optional<qint64> total = paiseOf(data.value("total_amount"));
    const std::optional<qint64> paid = paiseOf(data.value("amount_paid"));
    if (!total || !paid || *total < 0 || *paid < 0)
        return Reply::json({{"success", false}, {"error", "Amounts must be numbers of 0 or more"}});
    if (*paid > *total)
        return Reply::json({{"success", false}, {"error", "Amount paid cannot be more than the total amount"}});
    const QDate date = QDate::fromString(data.value("receipt_date").toString(), Qt::ISODate);
    if (!date.isValid())
        return Reply::json({{"success", false}, {"error", "Invalid receipt date"}});
    data.insert("remaining_balance", QString::number(double(*total - *paid) / 100.0, 'f', 2));

    // The picture: a PNG data address, checked by its content.
    QString image = request.param(QStringLiteral("image_data")).value_or(QString());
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

QJsonObject receiptSummary(const Record &r)
{
    QJsonObject o{{"id", r.id}};
    for (const char *key : {"student_name", "parent_name", "course_name", "receipt_date", "roll_number", "payment_method",
                            "fee_type"})
        o.insert(QLatin1String(key), r.data.value(QLatin1String(key)).toString());
    o.insert("amount_paid", r.data.value("amount_paid").toString());
    return o;
}

Reply listReceipts(Services &s, const ApiRequest &request, const Account &caller)
{
    const int month = param(request, "month").toInt();
    const int year = param(request, "year").toInt();
    if (month < 1 || month > 12 || year < 1900 || year > 9999)
        return Reply::json({{"success", false}, {"error", "Invalid month or year"}});
    const QString prefix = QStringLiteral("%1-%2").arg(year).arg(month, 2, 10, QLatin1Char('0'));
    const QString search = param(request, "search");
    QList<Record> found;
    for (const Record &r : s.records.list(caller.id, K::feeReceipt)) {
        if (!r.data.value("receipt_date").toString().startsWith(prefix))
            continue;
        bool match = search.isEmpty();
        for (const char *key : {"student_name", "parent_name", "course_name"})
            match = match || r.data.value(QLatin1String(key)).toString().contains(search, Qt::CaseInsensitive);
        if (match)
            found.append(r);
    }
    // Newest first.
    std::stable_sort(found.begin(), found.end(), [](const Record &a, const Record &b) {
        const QString da = a.data.value("receipt_date").toString(), db = b.data.value("receipt_date").toString();
        return da != db ? da > db : a.id > b.id;
    });
    QJsonArray out;
    for (const Record &r : found)
        out.append(receiptSummary(r));
    return Reply::json({{"success", true}, {"receipts", out}});
}

RecordResources::Found ownReceipt(Services &s, const ApiRequest &request, const Account &caller, const char *idName)
{
    return RecordResources::ownRecord(s, request, caller, QString::fromLatin1(idName), K::feeReceipt,
                                      QStringLiteral("Receipt not found"));
}

Reply receiptDetails(Services &s, const ApiRequest &request, const Account &caller)
{
    const auto found = ownReceipt(s, request, caller, "id");
    if (!found.record)
        return found.refusal;
    QJsonObject receipt = withId(*found.record);
    receipt.insert("contact", found.record->data.value("contact").toString());
    const QString name = found.record->data.value("image_name").toString();
    receipt.remove("image_name");
    receipt.insert("image_path", name.isEmpty() ? QString() : QStringLiteral("receipt_images/") + name);
    return Reply::json({{"success", true}, {"receipt", receipt}});
}

QByteArray receiptPng(const Services &s, const Record &r)
{
    const QString name = r.data.value("image_name").toString();
    if (!UploadedFiles::isStoredName(name, {QStringLiteral("png")}))
        return {};
    QFile f(s.uploadsDir + QStringLiteral("/receipt_images/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

Reply receiptImage(Services &s, const ApiRequest &request, const Account &caller)
{
    const auto found = ownReceipt(s, request, caller, "id");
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

Reply emailReceipt(Services &s, const ApiRequest &request, const Account &caller)
{
    const auto found = ownReceipt(s, request, caller, "receipt_id");
    if (!found.record)
        return found.refusal;
    const QJsonObject &d = found.record->data;
    const QString to = d.value("email").toString().trimmed();
    static const QRegularExpression address(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
    if (!address.match(to).hasMatch())
        return Reply::json({{"success", false}, {"error", "This receipt has no valid student email address"}});
    const QByteArray png = receiptPng(s, *found.record);
    if (png.isEmpty())
        return Reply::json({{"success", false}, {"error", "The receipt picture is missing"}});
    const QString business = caller.companyName.trimmed();
    const QString body = QStringLiteral("Dear %1,\n\nPlease find attached your fee receipt of %2 (%3) for %4.\n"
                                        "Amount paid: Rs. %5\nBalance: Rs. %6\n\n%7\n")
                             .arg(d.value("student_name").toString(), d.value("receipt_date").toString(),
                                  d.value("fee_period").toString(), d.value("course_name").toString(),
                                  d.value("amount_paid").toString(), d.value("remaining_balance").toString(),
                                  business.isEmpty() ? QStringLiteral("Thank you.") : business);
    const QString file = QStringLiteral("fee_receipt_%1.png").arg(found.record->id);
    QString error;
    if (!s.outbox.send(to, QStringLiteral("Fee Receipt - ") + d.value("student_name").toString(), body,
                       {{file, "image/png", png}}, &error))
        return Reply::failure(500, QStringLiteral("Failed to send email"));
    return Reply::json({{"success", true}, {"email", to}, {"message", "Receipt sent"}});
}

Reply deleteReceipt(Services &s, const ApiRequest &request, const Account &caller)
{
    const auto found = ownReceipt(s, request, caller, "id");
    if (!found.record)
        return found.refusal;
    if (!s.records.softDelete(caller.id, found.record->id))
        return Reply::failure(500, QStringLiteral("Failed to delete receipt"));
    const QDateTime until = QDateTime::fromMSecsSinceEpoch(s.clock() + RecordStore::kRestoreWindowMs);
    return Reply::json({{"success", true},
                        {"message", "Receipt moved to Deleted Data"},
                        {"restore_before", until.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))}});
}

Reply updateTemplate(Services &s, const ApiRequest &request, const Account &caller)
{
    bool ok = false;
    const int id = param(request, "template_id").toInt(&ok);
    if (!ok || id < 1 || id > 6)
        return Reply::json({{"success", false}, {"error", "Invalid template"}});
    if (!s.accounts.setSelectedTemplate(caller.id, id))
        return Reply::failure(500, QStringLiteral("Failed to update template"));
    return Reply::json({{"success", true}, {"template_id", id}});
}

// ---- fee reminders ----

bool completed(const QJsonObject &d)
{
    return d.value("course_fee_completed").toString().trimmed().compare(QLatin1String("completed"), Qt::CaseInsensitive) == 0;
}

QString nameOf(const QJsonObject &d)
{
    const QString name = d.value("name").toString();
    return name.isEmpty() ? d.value("student_name").toString() : name;
}

QString isoDateTime(qint64 ms) { return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toString(Qt::ISODate); }

QJsonObject pendingFee(const Services &s, const Record &r)
{
    QJsonObject o = withId(r);
    o.insert("name", nameOf(r.data));
    o.insert("student_name", nameOf(r.data));
    if (!o.contains("before_reminder_date")) {
        const QDate due = QDate::fromString(r.data.value("due_date").toString(), Qt::ISODate);
        const int before = r.data.value("days_before").toVariant().toInt();
        o.insert("before_reminder_date", due.isValid() && before > 0 ? due.addDays(-before).toString(Qt::ISODate) : QString());
    }
    const qint64 last = r.data.value("last_email_at").toVariant().toLongLong();
    const bool locked = last > 0 && s.clock() < last + kEmailLockMs;
    o.insert("can_send_email", !locked);
    o.insert("retry_after", locked ? QJsonValue(isoDateTime(last + kEmailLockMs)) : QJsonValue());
    o.remove("last_email_at");
    return o;
}

QJsonObject companyDetails(const Account &a)
{
    return {{"company_name", a.companyName}, {"company_image_path", a.companyImagePath}, {"address", a.address},
            {"pincode", a.pincode}, {"phone_number", a.phoneNumber}, {"email", a.email}, {"name", a.name},
            {"id", a.id}};
}

Reply pendingFees(Services &s, const Account &caller)
{
    QJsonArray out;
    for (const Record &r : s.records.list(caller.id, K::studentFee))
        if (!completed(r.data))
            out.append(pendingFee(s, r));
    return Reply::json({{"success", true}, {"pending_fees", out}, {"user_details", companyDetails(caller)}});
}

Reply sendReminders(Services &s, const ApiRequest &request, const Account &caller)
{
    const QJsonDocument students = QJsonDocument::fromJson(request.param(QStringLiteral("students")).value_or(QString()).toUtf8());
    if (!students.isArray())
        return Reply::json({{"success", false}, {"error", "No students to remind"}}, 400);
    if (students.array().size() > kMaxBatch)
        return Reply::json({{"success", false}, {"error", QStringLiteral("At most %1 reminders at a time").arg(kMaxBatch)}}, 400);
    // The signature comes from the account, never from the request.
    const QString business = caller.companyName.trimmed().isEmpty() ? QStringLiteral("Your Institution") : caller.companyName.trimmed();
    int sent = 0, failed = 0;
    QJsonArray results;
    for (const QJsonValue &v : students.array()) {
        const QJsonObject st = v.toObject();
        const qint64 id = st.value("reminder_id").toVariant().toLongLong();
        QString outcome = QStringLiteral("sent");
        const std::optional<Record> r = id > 0 ? s.records.get(caller.id, id) : std::nullopt;
        if (!r || r->kind != K::studentFee) {
            outcome = QStringLiteral("not found");
        } else {
            const qint64 last = r->data.value("last_email_at").toVariant().toLongLong();
            const QString to = r->data.value("student_email").toString().trimmed();
            if (last > 0 && s.clock() < last + kEmailLockMs) {
                outcome = QStringLiteral("locked");
            } else if (!to.contains(QLatin1Char('@'))) {
                outcome = QStringLiteral("no email");
            } else {
                const QString body = QStringLiteral("Dear %1,\n\nThis is a friendly reminder that your course fee payment is due.\n\n"
                                                    "Course: %2\nRemaining Balance: Rs. %3\nDue Date: %4\n\n"
                                                    "Please make the payment at your earliest convenience.\n\nBest regards,\n%5\n")
                                         .arg(nameOf(r->data), r->data.value("course_name").toString(),
                                              r->data.value("remaining_balance").toVariant().toString(),
                                              r->data.value("due_date").toString(), business);
                if (s.outbox.send(to, QStringLiteral("Fee Reminder - ") + business, body)) {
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
    return Reply::json({{"success", true}, {"stats", QJsonObject{{"sent", sent}, {"failed", failed}}}, {"results", results}});
}

QJsonObject reminderRecord(const Record &r)
{
    QJsonObject o{{"id", r.id}, {"name", nameOf(r.data)}};
    for (const char *key : {"roll_number", "course_name", "student_image", "fee_amount", "remaining_balance", "total_amount",
                            "due_date", "days_before", "course_fee_completed", "notes", "update_date"})
        if (r.data.contains(QLatin1String(key)))
            o.insert(QLatin1String(key), r.data.value(QLatin1String(key)));
    return o;
}

Reply reminderRecords(Services &s, const Account &caller)
{
    QJsonArray out;
    for (const Record &r : s.records.list(caller.id, K::studentFee))
        out.append(reminderRecord(r));
    return Reply::json({{"success", true}, {"reminders", out}});
}

Reply updateReminder(Services &s, const ApiRequest &request, const Account &caller)
{
    const auto found = RecordResources::ownRecord(s, request, caller, QStringLiteral("reminder_id"), K::studentFee,
                                                  QStringLiteral("Invalid reminder"));
    if (!found.record)
        return found.refusal;
    bool ok = false;
    const int days = param(request, "days_before").toInt(&ok);
    if (!ok || days < 0)
        return Reply::json({{"success", false}, {"error", "Days before must be a whole number of 0 or more"}});
    const std::optional<qint64> fee = paiseOf(param(request, "fee_amount"));
    const std::optional<qint64> balance = paiseOf(param(request, "remaining_balance"));
    if (!fee || !balance || *fee < 0 || *balance < 0)
        return Reply::json({{"success", false}, {"error", "Amounts must be numbers of 0 or more"}});
    const QDate due = QDate::fromString(param(request, "due_date"), Qt::ISODate);
    if (!due.isValid())
        return Reply::json({{"success", false}, {"error", "Invalid due date"}});
    QJsonObject d = found.record->data;
    d.insert("days_before", days);
    d.insert("fee_amount", param(request, "fee_amount"));
    d.insert("remaining_balance", param(request, "remaining_balance"));
    d.insert("due_date", due.toString(Qt::ISODate));
    d.insert("before_reminder_date", due.addDays(-days).toString(Qt::ISODate));
    d.remove("total_amount"); // follows the amounts again
    const QString status = param(request, "course_fee_completed");
    if (!status.isEmpty())
        d.insert("course_fee_completed", status);
    d.insert("notes", param(request, "notes"));
    d.insert("update_date", QDateTime::fromMSecsSinceEpoch(s.clock()).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    if (!s.records.update(caller.id, found.record->id, d))
        return Reply::failure(500, QStringLiteral("Failed to update reminder"));
    return Reply::json({{"success", true}, {"message", "Reminder updated"}});
}

}  // namespace

void registerFeeRoutes(Router &router, Services &s)
{
    RecordRoutes routes(router, s);
    routes.add(receipts());
    const auto post = [&](const char *path, auto op, const QString &field = {}, const QString &value = {}) {
        routes.add(RecordRoute::post(QString::fromLatin1(path), field, value),
                   [&s, op](const ApiRequest &request, const Account &caller) { return op(s, request, caller); });
    };
    post("/institute/submit_student_feescreate", submitReceipt);
    post("/institute/get_receipts2", listReceipts);
    post("/institute/get_receipt_details2", receiptDetails);
    post("/institute/get_receipt_image1", receiptImage);
    post("/institute/share_email1", emailReceipt);
    post("/institute/delete_receipt1", deleteReceipt);
    post("/institute/update_template1", updateTemplate);
    post("/institute/get_fee_reminders_api1", [](Services &sv, const ApiRequest &, const Account &c) { return pendingFees(sv, c); });
    post("/institute/send_fee_reminders2", sendReminders);
    const QString records = QStringLiteral("action");
    post("/institute/view_reminders_api1", [](Services &sv, const ApiRequest &, const Account &c) { return reminderRecords(sv, c); },
         records, QStringLiteral("get_reminders"));
    post("/institute/view_reminders_api1", updateReminder, records, QStringLiteral("update_reminder"));
    routes.install();
}

}  // namespace tessa::backend
