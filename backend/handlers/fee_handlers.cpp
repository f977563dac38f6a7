// The institute's fee calls: receipts (saved with their picture, listed by
// month, shown, e-mailed with the picture attached, soft-deleted), the
// receipt design, the pending fee reminders with their e-mail batch and the
// per-student lock, and the reminder records with their editing. Every call
// reaches only the caller's own records; receipt pictures are served only to
// the owning account.

#include "handlers/receipt_resource.h"
#include "handlers/served_kinds.h"
#include "handlers/services.h"
#include "http/router.h"
#include "http/stored_row.h"
#include "http/reply.h"
#include "store/account_store.h"
#include "store/record_kinds.h"
#include "store/record_store.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace tessa::backend {

namespace {

namespace K = RecordKinds;
using namespace ReceiptResources;

// Describes the institute's receipts and reminders as a ReceiptKind and a ReminderKind and hands
// both to ReceiptResources, which adds their routes. The code here supplies the keys, paths and
// texts, and small functions for checking, writing and wording. The pending list is built here:
// pendingFees walks the caller's studentFee records, skips the completed ones and has
// writePendingFee write the rest. The template choice is a plain route of its own. The functions
// keep no state between calls; records and accounts are reached through Services.
ReceiptKind receipts()
{
    ReceiptKind r;
    r.kind = K::feeReceipt;
    r.idParam = QStringLiteral("id");
    r.emailIdParam = QStringLiteral("receipt_id");
    r.keys = QStringList{"student_name", "roll_number", "email", "contact", "parent_name", "course_name",
                         "batch_time", "payment_method", "fee_type", "fee_period", "fee_category",
                         "gst_included", "gst_percentage", "gst_amount", "total_amount", "amount_paid",
                         "remaining_balance", "collected_by", "receipt_date", "template"};
    // These are a subset of r.keys. The email is not among them, so a receipt can be saved without
    // an address; r.mail.noAddress words the refusal when it is then to be mailed.
    r.required = QStringList{"student_name", "contact", "parent_name", "course_name", "total_amount", "amount_paid",
                             "collected_by"};
    r.picturePart = QStringLiteral("image_data");
    r.picture.folder = QStringLiteral("receipt_images");
    r.picture.route = QStringLiteral("/receipt_images/");
    r.picture.alsoAt = QStringLiteral("/institute/receipt_images/");
    // The same as r.picture.route without its leading slash, so the two belong together when the
    // folder's path changes.
    r.picture.pathPrefix = QStringLiteral("receipt_images/");
    r.picture.keptAsSent = true;
    r.listed.keys = QStringList{"student_name", "parent_name", "course_name", "receipt_date", "roll_number",
                                "payment_method", "fee_type", "amount_paid"};
    // Filled by position: the keys, then three flags in the order ReceiptKind::Answer declares
    // them. All three are bools, so a swapped pair would still compile.
    r.details = {{QStringLiteral("contact")}, true, false, true};
    r.searchParam = QStringLiteral("search");
    r.searchKeys = QStringList{"student_name", "parent_name", "course_name"};
    r.mail.noAddress = QStringLiteral("This receipt has no valid student email address");
    r.mail.subject = QStringLiteral("Fee Receipt - ");
    r.mail.nameKey = QStringLiteral("student_name");
    r.mail.attachment = QStringLiteral("fee_receipt_");
    // The values go in through one arg() call, which replaces the markers in a single pass: a "%2"
    // inside a student's name stays as typed. Chained arg() calls would fill it. toString() gives
    // text for JSON strings only, so the amounts are read as stored text, not as numbers.
    r.mail.body = [](const QJsonObject &d, const Account &caller) {
        const QString business = caller.companyName.trimmed();
        return QStringLiteral("Dear %1,\n\nPlease find attached your fee receipt of %2 (%3) for %4.\n"
                              "Amount paid: Rs. %5\nBalance: Rs. %6\n\n%7\n")
            .arg(d.value("student_name").toString(), d.value("receipt_date").toString(),
                 d.value("fee_period").toString(), d.value("course_name").toString(),
                 d.value("amount_paid").toString(), d.value("remaining_balance").toString(),
                 business.isEmpty() ? QStringLiteral("Thank you.") : business);
    };
    r.deleted.note = QStringLiteral("Receipt moved to Deleted Data");
    r.deleted.dateKey = QStringLiteral("restore_before");
    r.deleted.dateFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    r.save = RecordRoute::post(QStringLiteral("/institute/submit_student_feescreate"));
    r.list = RecordRoute::post(QStringLiteral("/institute/get_receipts2"));
    r.get = RecordRoute::post(QStringLiteral("/institute/get_receipt_details2"));
    r.image = RecordRoute::post(QStringLiteral("/institute/get_receipt_image1"));
    r.email = {RecordRoute::post(QStringLiteral("/institute/share_email1"))};
    r.remove = RecordRoute::post(QStringLiteral("/institute/delete_receipt1"));
    return r;
}

// Saves the caller's choice of receipt design on the account and echoes the number back. Ids 1 to
// 6 are accepted. A false from the store becomes a 500, because the input has already passed by
// then.
Reply updateTemplate(Services &s, const ApiRequest &request, const Account &caller)
{
    bool ok = false;
    // Text that is not a whole number, such as "3.5" or an empty string, leaves ok false, so it is
    // refused rather than read as 0.
    const int id = param(request, "template_id").toInt(&ok);
    if (!ok || id < 1 || id > 6)
        return refused(QStringLiteral("Invalid template"));
    if (!s.accounts.setSelectedTemplate(caller.id, id))
        return Reply::failure(500, QStringLiteral("Failed to update template"));
    return Reply::json({{"success", true}, {"template_id", id}});
}

// ---- fee reminders ----

// `Data`: an object, or a record's stored data read without parsing it whole.
template<typename Data>
bool completed(const Data &d)
{
    // Surrounding blanks and letter case don't matter: " Completed " counts. A missing or
    // non-string value reads as empty text, so such a fee stays pending.
    return d.value(QLatin1String("course_fee_completed")).toString().trimmed().compare(QLatin1String("completed"), Qt::CaseInsensitive) == 0;
}

// Prefers `name` and falls back to `student_name` when it is empty or missing; with neither, the
// result is empty. A template because reminder mails pass a QJsonObject and the lists pass
// RecordData.
template<typename Data>
QString nameOf(const Data &d)
{
    const QString name = d.value(QLatin1String("name")).toString();
    return name.isEmpty() ? d.value(QLatin1String("student_name")).toString() : name;
}

// A pending fee as the list gives it, written from the record's stored text.
void writePendingFee(const Services &s, const Record &r, QByteArray &out)
{
    // The row starts from the stored data, and the calls below change the keys they name; other
    // stored keys go out to the client too.
    StoredRow o(r.data);
    o.set(u"id", r.id);
    const QString name = nameOf(r.data);
    // Both keys get the same name, so a client can read either one whichever the record was stored
    // with.
    o.set(u"name", name);
    o.set(u"student_name", name);
    // A stored reminder date wins. Otherwise it is worked out: due 2024-03-10 with days_before 3
    // gives 2024-03-07. Without a valid due date or a positive number of days it is left empty.
    // toVariant() lets days_before be a number or numeric text.
    if (!o.stored("before_reminder_date")) {
        const QDate due = QDate::fromString(r.data.value("due_date").toString(), Qt::ISODate);
        const int before = r.data.value("days_before").toVariant().toInt();
        o.set(u"before_reminder_date", due.isValid() && before > 0 ? due.addDays(-before).toString(Qt::ISODate) : QString());
    }
    // Read once for both fields, so can_send_email is false exactly when retry_after holds a time.
    // setJson takes ready JSON, which is why false, true and null go out unquoted.
    const std::optional<qint64> until = lockedUntil(s, r.data);
    o.setJson(u"can_send_email", until ? "false" : "true");
    if (until)
        o.set(u"retry_after", RecordResources::isoUtc(*until));
    else
        o.setJson(u"retry_after", "null");
    // The row would otherwise carry this stored key to the client. It is dropped from the row
    // alone; the record is const here.
    o.remove("last_email_at");
    o.writeTo(out);
}

// The caller's own account data, sent as `user_details` beside the pending fees.
QJsonObject companyDetails(const Account &a)
{
    return {{"company_name", a.companyName}, {"company_image_path", a.companyImagePath}, {"address", a.address},
            {"pincode", a.pincode}, {"phone_number", a.phoneNumber}, {"email", a.email}, {"name", a.name},
            {"id", a.id}};
}

// out.next() is asked for only once a record has proved pending, so a completed fee opens no entry
// in the list.
Reply pendingFees(Services &s, const Account &caller)
{
    ListAnswer out(u"pending_fees");
    for (const Record &r : s.records.list(caller.id, K::studentFee))
        if (!completed(r.data))
            writePendingFee(s, r, out.next());
    return out.finish({{"user_details", companyDetails(caller)}});
}

ReminderKind reminders()
{
    ReminderKind r;
    r.kind = K::studentFee;
    // Reminder records keep the address under this key, while receipts keep theirs under `email`.
    r.addressKey = QStringLiteral("student_email");
    // The batch comes as JSON text in a form field.
    r.batch = [](const ApiRequest &request) -> std::variant<QJsonArray, QString> {
        // A missing field becomes empty text, which parses to a null document and is refused like
        // broken JSON or an object. An empty array passes this test. The variant carries either
        // the batch or the refusal's text.
        const QJsonDocument students =
            QJsonDocument::fromJson(request.param(QStringLiteral("students")).value_or(QString()).toUtf8());
        if (!students.isArray())
            return QStringLiteral("No students to remind");
        return students.array();
    };
    r.subject = QStringLiteral("Fee Reminder - ");
    r.fallbackBusiness = QStringLiteral("Your Institution");
    r.recipient = [](const QJsonObject &d) { return nameOf(d); };
    r.due = QStringLiteral("course fee payment");
    r.detail = [](const QJsonObject &d) { return QStringLiteral("Course: ") + d.value("course_name").toString(); };
    r.recordKeys = QStringList{"roll_number", "course_name", "student_image", "fee_amount", "remaining_balance",
                               "total_amount", "due_date", "days_before", "course_fee_completed", "notes", "update_date"};
    r.decorate = [](JsonRow &out, const RecordData &d) { out.add(u"name", nameOf(d)); };
    r.notFound = QStringLiteral("Invalid reminder");
    r.feeKey = QStringLiteral("fee_amount");
    r.badAmounts = QStringLiteral("Amounts must be numbers of 0 or more");
    r.stampKey = QStringLiteral("update_date");
    // Refuses what r.write would misread: write parses the same field without testing it, so "abc"
    // would be stored there as 0.
    r.check = [](const ApiRequest &request) -> std::optional<QString> {
        bool ok = false;
        const int days = param(request, "days_before").toInt(&ok);
        if (!ok || days < 0)
            return QStringLiteral("Days before must be a whole number of 0 or more");
        return std::nullopt;
    };
    r.write = [](const ApiRequest &request, QJsonObject &d, const QDate &due) {
        const int days = param(request, "days_before").toInt();
        d.insert("days_before", days);
        // Stored anew with each edit because writePendingFee prefers the stored date and would go
        // on showing the old one. Due 2024-06-10 with 5 days gives 2024-06-05; 0 days gives the
        // due date itself.
        d.insert("before_reminder_date", due.addDays(-days).toString(Qt::ISODate));
        d.remove("total_amount"); // follows the amounts again
        const QString status = param(request, "course_fee_completed");
        // An empty status keeps the stored one. Saving "completed" takes the record off the
        // pending list.
        if (!status.isEmpty())
            d.insert("course_fee_completed", status);
        // Written even when empty, so notes can be cleared, unlike the status above.
        d.insert("notes", param(request, "notes"));
    };
    const QString records = QStringLiteral("/institute/view_reminders_api1");
    r.pendingList = pendingFees;
    r.pending = RecordRoute::post(QStringLiteral("/institute/get_fee_reminders_api1"));
    r.send = RecordRoute::post(QStringLiteral("/institute/send_fee_reminders2"));
    // Viewing and updating share one path and are told apart by the value of the `action` field.
    r.records = RecordRoute::post(records, QStringLiteral("action"), QStringLiteral("get_reminders"));
    r.update = RecordRoute::post(records, QStringLiteral("action"), QStringLiteral("update_reminder"));
    return r;
}

}  // namespace

// Routes are added first and installed last. The template handler captures the services by
// reference, so they have to outlive the router.
TESSA_ROUTES(registerFeeRoutes)(Router &router, Services &s)
{
    RecordRoutes routes(router, s);
    ReceiptResources::add(routes, router, s, receipts());
    ReceiptResources::add(routes, s, reminders());
    routes.add(RecordRoute::post(QStringLiteral("/institute/update_template1")),
               [&s](const ApiRequest &request, const Account &caller) { return updateTemplate(s, request, caller); });
    routes.install();
}

// The path and list name repeat those used in reminders() and pendingFees; a change there has to
// be made here as well.
TESSA_SERVED_KIND(RecordKinds::studentFee,
                  {{Business::Institute}, "/institute/get_fee_reminders_api1", Form, {}, "pending_fees"});

}  // namespace tessa::backend
