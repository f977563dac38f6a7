// The support calls: a ticket filed with one optional attachment (a picture
// or a PDF, stored as a protected file) and the account's tickets by status
// and period. The business kind a ticket is filed under is the account's
// own; a form naming another kind is refused.

#include "store/record_kinds.h"
#include "handlers/record_resource.h"
#include "handlers/served_kinds.h"
#include "handlers/services.h"
#include "handlers/uploaded_files.h"
#include "http/reply.h"
#include "http/router.h"
#include "http/stored_row.h"
#include "store/record_shapes.h"
#include "store/record_store.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>

#include <algorithm>

namespace tessa::backend {

namespace {

// Storing, listing and serving an attachment all take their folder, route and types from here, so
// the three cannot drift apart.
RecordFilePart ticketAttachment()
{
    RecordFilePart file;
    file.key = QStringLiteral("attachment");
    file.part = QStringLiteral("attachment");
    file.folder = QStringLiteral("ticket_attachments");
    file.route = QStringLiteral("/institute/ticket_attachments/");
    // activeTickets also checks stored names against these types. Taking one out would make
    // attachments already stored with it appear as missing.
    file.types = {QStringLiteral("jpg"), QStringLiteral("png"), QStringLiteral("pdf")};
    file.tooLarge = QStringLiteral("File size must be less than 5MB");
    file.wrongType = QStringLiteral("Only JPG, PNG or PDF attachments are accepted");
    file.notStored = QStringLiteral("Failed to store the attachment");
    return file;
}

// The text goes under "error" in an ordinary JSON answer with success false; only a failed insert
// uses Reply::failure in submitTicket itself.
Reply ticketRefused(const QString &message)
{
    return Reply::json({{"success", false}, {"error", message}});
}

// The form's texts are checked before the file is stored, so a form refused for them leaves
// nothing on disk. The ticket is inserted last, because its data holds the stored file's name.
Reply submitTicket(Services &s, const ApiRequest &request, const Account &caller)
{
    const QString type = request.param(QStringLiteral("ticketType")).value_or(QString()).trimmed();
    // The description is trimmed only for the empty check below; it is stored with its spaces and
    // line breaks as sent.
    const QString description = request.param(QStringLiteral("description")).value_or(QString());
    const QString company = request.param(QStringLiteral("company_type")).value_or(QString());
    if (type.isEmpty())
        return ticketRefused(QStringLiteral("Please enter a ticket type"));
    if (description.trimmed().isEmpty())
        return ticketRefused(QStringLiteral("Please enter a description"));
    // The comparison is exact, so a form without company_type is refused too, unless the account's
    // own category is empty.
    if (company != caller.category)
        return ticketRefused(QStringLiteral("The business kind does not match the account"));
    const RecordFilePart file = ticketAttachment();
    // The result is either a Reply that refuses the file or the stored name; an empty name is
    // treated below as a ticket without an attachment.
    auto stored = RecordResources::storeFile(s, file, request);
    if (auto *refusal = std::get_if<Reply>(&stored))
        return *refusal;
    const QString name = std::get<QString>(stored);
    // The part is looked up again for the client's own file name, which is kept only for display
    // as attachment_name; the file on disk is found by the stored name.
    const FormPart *part = request.file(file.part);
    QJsonObject data{{"ticket_type", type},
                     {"sub_type", request.param(QStringLiteral("subType")).value_or(QString())},
                     {"description", description},
                     {"company_type", company},
                     {"status", QStringLiteral("open")},
                     {"created_at", RecordResources::isoUtc(s.clock())},
                     {"attachment", name},
                     {"attachment_name", name.isEmpty() || !part ? QString() : part->fileName},
                     {"admin_reply", QString()},
                     {"solution", QString()}};
    const std::optional<qint64> id = s.records.insert(caller.id, RecordShapes::supportTicket().kind, data);
    if (!id) {
        // Without a ticket no record would name the file, so it is taken away again.
        RecordResources::removeFile(s, file, name);
        return Reply::failure(500, QStringLiteral("Failed to submit ticket"));
    }
    return Reply::json({{"success", true}, {"ticket_id", *id}, {"message", QStringLiteral("Ticket submitted successfully!")}});
}

// The period a ticket list asks for, as the first and last day (both
// invalid: every day); nullopt when the asked period makes no sense.
std::optional<QPair<QDate, QDate>> ticketPeriodOf(const ApiRequest &request, const QDate &today)
{
    // Only an absent `time` means "all"; one sent empty matches no period and is refused.
    const QString time = request.param(QStringLiteral("time")).value_or(QStringLiteral("all"));
    if (time == QLatin1String("all"))
        return QPair<QDate, QDate>{};
    // dayOfWeek counts Monday as 1, so the week starts on Monday: on a Thursday (4) today moves by
    // 1 - 4 = -3 days, and on a Sunday (7) by -6.
    if (time == QLatin1String("week"))
        return QPair<QDate, QDate>{today.addDays(1 - today.dayOfWeek()), today};
    if (time == QLatin1String("month"))
        return QPair<QDate, QDate>{QDate(today.year(), today.month(), 1), today};
    if (time != QLatin1String("custom"))
        return std::nullopt;
    // Both days are needed. A start after the end is not refused, but no day can lie in such a
    // period, so the list comes back empty.
    const QDate from = QDate::fromString(request.param(QStringLiteral("start_date")).value_or(QString()), Qt::ISODate);
    const QDate to = QDate::fromString(request.param(QStringLiteral("end_date")).value_or(QString()), Qt::ISODate);
    if (!from.isValid() || !to.isValid())
        return std::nullopt;
    return QPair<QDate, QDate>{from, to};
}

bool statusMatches(const QString &wanted, const QString &status)
{
    if (wanted == QLatin1String("all"))
        return true;
    // A closed ticket counts as solved, so "solved" shows both; the answer still carries each
    // ticket's own status.
    if (wanted == QLatin1String("solved"))
        return status == QLatin1String("solved") || status == QLatin1String("closed");
    return status == wanted;
}

// Despite the name, solved and closed tickets are listed too unless the status filter leaves them
// out. Sorting comes first and filtering after, one ticket at a time, and only tickets that pass
// have their attachment read from disk.
Reply activeTickets(Services &s, const ApiRequest &request, const Account &caller)
{
    const QString status = request.param(QStringLiteral("status")).value_or(QStringLiteral("all"));
    // "closed" is a status a ticket can have, but not one that can be asked for.
    if (status != QLatin1String("all") && status != QLatin1String("open") && status != QLatin1String("solved"))
        return ticketRefused(QStringLiteral("Unknown status filter"));
    // The day comes from the services' clock, the same one that stamps created_at, and is taken in
    // the server's local time.
    const QDate today = QDateTime::fromMSecsSinceEpoch(s.clock()).toLocalTime().date();
    const auto period = ticketPeriodOf(request, today);
    if (!period)
        return ticketRefused(QStringLiteral("Unknown period"));
    const RecordShape &shape = RecordShapes::supportTicket();
    const RecordFilePart file = ticketAttachment();
    QList<Record> records = s.records.list(caller.id, shape.kind);
    // Newest first; of tickets filed in the same second, the one stored last.
    stableSortRecordsBy(
        records, [](const Record &r) { return std::pair(r.data.value("created_at").toString(), r.id); },
        [](const auto &a, const auto &b) { return a > b; });
    ListAnswer tickets(u"tickets");
    for (const Record &r : records) {
        if (!statusMatches(status, r.data.value("status").toString()))
            continue;
        const QDate day = shape.dayOf(r.data);
        // Both end days belong to the period. Testing the first day is enough, as ticketPeriodOf
        // gives two valid days or none.
        if (period->first.isValid() && (day < period->first || day > period->second))
            continue;
        // The ticket's data with its id, written from its stored text.
        StoredRow t(r.data);
        t.set(u"id", r.id);
        // A ticket filed without a sub-type has none (not an empty one).
        const std::optional<QByteArrayView> subType = t.stored("sub_type");
        // stored() gives the value as JSON text, quotes included, so an empty string is two quote
        // characters. Missing, empty and non-text values all become null; submitTicket stores an
        // empty string when no sub-type is sent.
        if (!subType || !subType->startsWith('"') || *subType == "\"\"")
            t.setJson(u"sub_type", "null");
        const QString stored = r.data.value("attachment").toString();
        // The bare stored name is not sent; has_attachment, attachment_path and attachment_data
        // take its place.
        t.remove("attachment");
        // Empty bytes stand for "no attachment" in all the fields below, whether the ticket has
        // none, its name is not a stored one, the file cannot be opened or the file is empty. So
        // the fields cannot contradict each other.
        QByteArray bytes;
        if (UploadedFiles::isStoredName(stored, file.types)) {
            QFile f(s.uploadsDir + QLatin1Char('/') + file.folder + QLatin1Char('/') + stored);
            if (f.open(QIODevice::ReadOnly))
                bytes = f.readAll();
        }
        t.setJson(u"has_attachment", bytes.isEmpty() ? "false" : "true");
        t.set(u"attachment_path", bytes.isEmpty() ? QString() : file.route + stored);
        // The whole file travels inside the answer, and base64 makes it a third larger: 3 bytes
        // become 4 characters.
        if (bytes.isEmpty())
            t.setJson(u"attachment_data", "null");
        else
            t.set(u"attachment_data", QString::fromLatin1(bytes.toBase64()));
        // With a readable file the name stays as submitTicket stored it.
        if (bytes.isEmpty())
            t.setJson(u"attachment_name", "null");
        // The row is opened only here, after the filters, so a skipped ticket leaves no gap in the
        // list.
        t.writeTo(tickets.next());
    }
    return tickets.finish();
}

}  // namespace

TESSA_ROUTES(registerSupportRoutes)(Router &router, Services &s)
{
    RecordRoutes routes(router, s);
    // The limit is 5 * 1024 * 1024 = 5242880 bytes for the file, plus room for the rest of the
    // form. The tooLarge text names the same 5MB, so the two belong together.
    routes.add(RecordRoute::post(QStringLiteral("/institute/submit_ticket_app1")),
               [&s](const ApiRequest &request, const Account &caller) { return submitTicket(s, request, caller); },
               5 * 1024 * 1024 + Router::kSmallBody);
    routes.add(RecordRoute::post(QStringLiteral("/institute/get_active_tickets1")),
               [&s](const ApiRequest &request, const Account &caller) { return activeTickets(s, request, caller); });
    // Serves the addresses that activeTickets sends as attachment_path; both build on the same
    // route.
    routes.addFiles(ticketAttachment(), RecordShapes::supportTicket().kind);
    routes.install();
}

// The path and "tickets" have to match the route above and the name given to ListAnswer.
TESSA_SERVED_KIND(RecordKinds::supportTicket,
                   {ServedKinds::everyBusiness(), "/institute/get_active_tickets1",
                   Form, {}, "tickets"});

}  // namespace tessa::backend
