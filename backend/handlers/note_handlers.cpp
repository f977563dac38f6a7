// The note calls of every kind of business: a note saved with its one file
// (a picture or a PDF, checked by its content), the list and the soft
// delete, each kind on its own paths and with its own keys. Files are kept
// under names the server makes and served only to the account whose note
// names them.

#include "handlers/record_resource.h"
#include "handlers/served_kinds.h"
#include "handlers/services.h"
#include "http/router.h"
#include "store/record_shapes.h"
#include "store/record_store.h"
#include "store/record_kinds.h"
#include "store/business_categories.h"
#include "handlers/deleted_data.h"
#include "security/rate_limiter.h"

#include <QDateTime>
#include <QJsonArray>
#include <QTimeZone>

#include <algorithm>
#include <memory>

namespace tessa::backend {

namespace {

constexpr qint64 kMiB = 1024 * 1024;

// How a kind's list gives a note's file.
enum class FileAddress { BelowInstitute, Full };

// What differs between the kinds of business, held as data so that saving and listing have one
// body for all of them. A field that a desk leaves unset keeps the default here: the library sets
// neither maximum, so it takes pictures up to 10 MiB and PDFs up to 100 MiB.
struct NoteDesk {
    QString savePath;
    // Used only in requests and answers; the record itself keeps the text under "title" for each
    // desk.
    QString titleName;  // the title's field in the save and the list
    QString filePart;
    bool fileRequired = false;
    // Looked at only when no file came, and after fileRequired, which refuses that case first.
    bool contentOrFile = true; // a note of its title alone is refused
    QStringList types;
    qint64 pictureMax = 10 * kMiB, pdfMax = 100 * kMiB;
    bool ownFileFolder = false; // its files kept under and fetched from a folder of their own
    // Full puts the caller's own address for the service before the path; BelowInstitute gives the
    // path as it is stored.
    FileAddress address = FileAddress::BelowInstitute;
    RecordRoute list, remove;
    QString saved = QStringLiteral("Notes saved successfully!");
    // Saves an account may make a minute (0: no limit); each saved note's
    // answer tells how many are left, a refusal when they may start again.
    int savesPerMinute = 0;
};

NoteDesk instituteDesk()
{
    NoteDesk d;
    d.savePath = QStringLiteral("/institute/save_note1");
    d.titleName = QStringLiteral("topic");
    d.filePart = QStringLiteral("note_file");
    d.fileRequired = true;
    d.types = {"jpg", "png", "pdf"};
    d.pictureMax = 20 * kMiB;
    d.savesPerMinute = 40; // as the form's guidelines tell its users
    d.list = {HttpMethod::Get, QStringLiteral("/institute/get_notes1"), {}, {}};
    d.remove = RecordRoute::post(QStringLiteral("/institute/delete_note1"));
    return d;
}

NoteDesk gymDesk()
{
    NoteDesk d;
    d.savePath = QStringLiteral("/institute/gym/save_note1");
    d.titleName = QStringLiteral("title");
    d.filePart = QStringLiteral("file");
    d.types = {"jpg", "png", "pdf"};
    d.pictureMax = 20 * kMiB;
    d.address = FileAddress::Full;
    const QString path = QStringLiteral("/institute/gym/get_gym_notes1");
    d.list = RecordRoute::post(path);
    // Same path as the list: the extra parameter, `delete_note` being "1", is what tells a delete
    // from a listing.
    d.remove = RecordRoute::post(path, QStringLiteral("delete_note"), QStringLiteral("1"));
    return d;
}

NoteDesk libraryDesk()
{
    NoteDesk d;
    d.savePath = QStringLiteral("/institute/save_note_api1");
    d.savesPerMinute = 20;
    d.titleName = QStringLiteral("title");
    d.filePart = QStringLiteral("note_file");
    d.types = {"jpg", "png", "pdf"};
    // Changes the stored prefix and the fetch route together, see noteFiles().
    d.ownFileFolder = true;
    d.list = RecordRoute::post(QStringLiteral("/institute/get_library_notes_mobile1"));
    d.remove = {HttpMethod::Delete, QStringLiteral("/institute/delete_library_note1"), {}, {}};
    return d;
}

NoteDesk hotelDesk()
{
    NoteDesk d;
    d.savePath = QStringLiteral("/institute/submit_notes_mobile1");
    d.titleName = QStringLiteral("title");
    d.filePart = QStringLiteral("file");
    d.types = {"jpg", "png", "gif", "webp", "pdf"};
    d.contentOrFile = false; // its form asks only for a title
    d.pdfMax = 50 * kMiB;
    const QString path = QStringLiteral("/institute/hotel_notes_mobile1");
    // The list and the delete share one path and are told apart by `action` alone.
    d.list = RecordRoute::post(path, QStringLiteral("action"), QStringLiteral("get_notes"));
    d.remove = RecordRoute::post(path, QStringLiteral("action"), QStringLiteral("delete_note"));
    d.saved = QStringLiteral("Note saved successfully!");
    return d;
}

// Where note files are kept, and the folder of their own the library's are fetched from.
RecordFilePart noteFiles(bool ownFolder, const QStringList &types = {"jpg", "png", "gif", "webp", "pdf"})
{
    RecordFilePart f;
    f.key = QStringLiteral("file_path");
    f.folder = QStringLiteral("notes");
    // The route and the stored prefix must stay in step: the prefix is the route without its
    // leading "/institute/". A file kept as a.pdf is stored in the note as "uploads/notes/a.pdf",
    // and listNotes() puts "/institute/" before it, which gives the route again. The folder above
    // is "notes" in both cases.
    f.route = ownFolder ? QStringLiteral("/institute/librarynotesmobile/") : QStringLiteral("/institute/uploads/notes/");
    f.storedPrefix = ownFolder ? QStringLiteral("librarynotesmobile/") : QStringLiteral("uploads/notes/");
    f.types = types;
    // The widest limit of the desks. The narrower ones, by desk and by picture or PDF, are checked
    // in saveNote() before the file is stored.
    f.maxBytes = 100 * kMiB;
    f.tooLarge = QStringLiteral("File size exceeds limit. Max 100MB.");
    f.wrongType = QStringLiteral("Invalid file type or format. Only images and PDFs are allowed.");
    f.notStored = QStringLiteral("Failed to store the file");
    return f;
}

Reply noteRefusal(int status, const QString &message)
{
    return Reply::json({{"success", false}, {"error", message}}, status);
}

// Goes from the cheap checks to the lasting steps: limit, fields, file size, then the file, then
// the record that names it. `limiter` is null for a desk without a limit.
Reply saveNote(Services &s, const NoteDesk &d, RateLimiter *limiter, const ApiRequest &request, const Account &caller)
{
    const QString account = QString::number(caller.id);
    if (limiter) {
        // Asked before the fields are looked at, so a save refused below for a missing title has
        // gone through the limiter too.
        if (const int wait = limiter->hit(account); wait > 0) {
            // The wait is in seconds and the clock in milliseconds: a wait of 12 at 1000000 gives
            // 1012000, written as a UTC time.
            const QString reset = QDateTime::fromMSecsSinceEpoch(s.clock() + qint64(wait) * 1000, QTimeZone::utc())
                                      .toString(Qt::ISODateWithMs);
            return Reply::json({{"success", false},
                                {"retry_after", wait},
                                {"error", QStringLiteral("Too many requests. Please wait before trying again.")},
                                {"rate_limit", QJsonObject{{"remaining", 0}, {"reset_time", reset}}}},
                               429);
        }
    }
    // Trimmed before the checks, so a title or content of blanks alone counts as missing.
    const QString title = request.param(d.titleName).value_or(QString()).trimmed();
    const QString content = request.param(QStringLiteral("content")).value_or(QString()).trimmed();
    if (title.isEmpty())
        return noteRefusal(400, d.titleName == QLatin1String("topic") ? QStringLiteral("Topic is required")
                                                                 : QStringLiteral("Title is required"));
    const FormPart *part = request.file(d.filePart);
    if (!part && d.fileRequired)
        return noteRefusal(400, QStringLiteral("Please select a file to upload"));
    if (!part && content.isEmpty() && d.contentOrFile)
        return noteRefusal(400, QStringLiteral("Please either add content or select a file to upload"));
    // The desk's own types replace the wider default, so a gym note cannot bring a webp although
    // the files route serves them.
    RecordFilePart file = noteFiles(d.ownFileFolder, d.types);
    file.part = d.filePart;
    if (part) {
        // The first bytes choose the limit, not the file's name: a PDF sent as x.jpg is measured
        // against the PDF limit. Whatever does not start this way gets the picture limit.
        const bool pdf = part->data.startsWith("%PDF");
        const qint64 max = pdf ? d.pdfMax : d.pictureMax;
        // A file of exactly the limit passes: with 20 MiB, 20971520 bytes are accepted and one
        // more is refused.
        if (part->data.size() > max)
            return noteRefusal(413, pdf ? QStringLiteral("File size exceeds limit. Max %1MB.").arg(max / kMiB)
                                    : QStringLiteral("File size exceeds limit. Max %1MB.").arg(max / kMiB));
    }
    auto stored = RecordResources::storeFile(s, file, request);
    if (auto *refusal = std::get_if<Reply>(&stored))
        return *refusal;
    // Empty when the note came without a file; the type and the path below then stay empty too.
    const QString name = std::get<QString>(stored);
    const QString type = name.isEmpty() ? QString() : name.endsWith(QLatin1String(".pdf")) ? QStringLiteral("pdf") : QStringLiteral("image");
    // The same four keys for each desk, so that the list, the delete and the bin can treat all
    // notes alike. The prefix is added only to a real name: an empty path is how a note without a
    // file is known.
    const QJsonObject data{{"title", title},
                           {"content", content},
                           {"file_path", name.isEmpty() ? name : file.storedPrefix + name},
                           {"file_type", type}};
    const std::optional<qint64> id = s.records.insert(caller.id, RecordShapes::note().kind, data);
    if (!id) {
        // The file was stored before the insert, and no note names it now. It is removed by its
        // bare name, without the prefix kept in records.
        RecordResources::removeFile(s, file, name);
        return Reply::failure(500, QStringLiteral("Failed to save the note"));
    }
    QJsonObject answer{{"success", true}, {"note_id", *id}, {"message", d.saved}};
    // A desk without a limit leaves the key out, so a client cannot take a missing limit for none
    // left.
    if (limiter)
        answer.insert(QStringLiteral("rate_limit"), QJsonObject{{"remaining", limiter->left(account)}});
    return Reply::json(answer);
}

// The service's own address, as the caller reached it.
QString serviceBase(const ApiRequest &request)
{
    // Without a Host header the base is empty, and the addresses built on it start at
    // "/institute/".
    const QByteArray host = request.header("Host");
    return host.isEmpty() ? QString() : QStringLiteral("http://") + QString::fromLatin1(host);
}

Reply listNotes(Services &s, const NoteDesk &d, const ApiRequest &request, const Account &caller)
{
    QList<Record> notes = s.records.list(caller.id, RecordShapes::note().kind);
    // Newest first.
    stableSortRecords(notes, [](const Record &a, const Record &b) {
        // The id decides between notes of the same millisecond, the higher one first, which keeps
        // the order the same from call to call.
        return a.createdAtMs != b.createdAtMs ? a.createdAtMs > b.createdAtMs : a.id > b.id;
    });
    // Written straight from each note's stored text.
    static const QList<QByteArray> keys{"title", "content", "file_path", "file_type"};
    const QString base = serviceBase(request) + QStringLiteral("/institute/");
    QList<QByteArray> out;
    out.reserve(notes.size());
    JsonRow row;
    for (const Record &r : notes) {
        // The texts come in the order of `keys`, so the indexes below depend on it: 0 title, 1
        // content, 2 path, 3 type.
        const QList<QByteArray> texts = r.data.valueTexts(keys);
        row.add(u"id", r.id).addStored(d.titleName, texts[0]).addStored(u"content", texts[1]).addStored(u"file_type", texts[3]);
        row.add(u"created_at", RecordResources::isoUtc(r.createdAtMs));
        // These are raw JSON texts: a leading quote marks a string, and two quotes alone an empty
        // one. A path that is no string is given as "", an empty one stays empty, and only a real
        // path of a Full desk gets the address before it. Without the empty check, a gym note with
        // no file would seem to have one at the bare base address.
        if (!texts[2].startsWith('"') || texts[2] == "\"\"" || d.address != FileAddress::Full)
            row.addJson(u"file_path", texts[2].startsWith('"') ? QByteArrayView(texts[2]) : QByteArrayView("\"\""));
        else
            row.add(u"file_path", base + r.data.value("file_path").toString());
        // Taking the finished row also readies `row` for the next note.
        out.append(row.take());
    }
    return Reply::jsonList(QStringLiteral("notes"), out);
}

// What a delete answers: the restore window's end, for the bin's words.
const RecordResources::Deleted kNoteDeleted{QStringLiteral("message"),
                                            QStringLiteral("Note moved to Deleted Data. It can be restored within 30 days."),
                                            QStringLiteral("permanent_delete_date"), QStringLiteral("yyyy-MM-dd HH:mm:ss")};

Reply deleteNote(Services &s, const ApiRequest &request, const Account &caller)
{
    // One delete serves all the desks, as their notes share one kind. The lookup's result is
    // handed on whole, with its refusal when no note was found, so there is no check in between.
    const auto found = RecordResources::ownRecord(s, request, caller, QStringLiteral("note_id"), RecordShapes::note().kind,
                                                  QStringLiteral("Note not found"));
    return RecordResources::softDelete(s, caller, found, QStringLiteral("Failed to delete the note"), kNoteDeleted);
}

NoteDesk deskOf(Business kind)
{
    // No default branch, so a compiler that warns about unhandled enum values points here when a
    // kind is added.
    switch (kind) {
    case Business::Gym: return gymDesk();
    case Business::Hotel: return hotelDesk();
    case Business::Institute: return instituteDesk();
    case Business::Library: return libraryDesk();
    }
    return instituteDesk(); // only a cast makes a value that is none of the kinds
}

}  // namespace

TESSA_ROUTES(registerNoteRoutes)(Router &router, Services &s)
{
    // The handlers copy their desk but hold `s` by reference, so the services must outlive the
    // router.
    RecordRoutes routes(router, s);
    for (const Business kind : BusinessCategories::all) {
        const NoteDesk desk = deskOf(kind);
        // The file and the note's fields.
        const qint64 withFile = qMax(desk.pictureMax, desk.pdfMax) + Router::kSmallBody;
        // One limiter for each desk that has a limit, made once here so that its counts last from
        // request to request. The handler's copy of the pointer keeps it alive after this function
        // returns.
        std::shared_ptr<RateLimiter> limiter;
        if (desk.savesPerMinute > 0)
            limiter = std::make_shared<RateLimiter>(RateLimit{desk.savesPerMinute, 60}, s.clock);
        // The body limit follows the larger of the desk's two maxima: for the hotel 50 MiB, for
        // the others 100 MiB, plus the room for the fields.
        routes.add(RecordRoute::post(desk.savePath),
                   [&s, desk, limiter](const ApiRequest &request, const Account &caller) {
                       return saveNote(s, desk, limiter.get(), request, caller);
                   },
                   withFile);
        routes.add(desk.list,
                   [&s, desk](const ApiRequest &request, const Account &caller) { return listNotes(s, desk, request, caller); },
                   -1, true);
        routes.add(desk.remove, [&s](const ApiRequest &request, const Account &caller) { return deleteNote(s, request, caller); });
    }
    // Served: what the forms take, and the videos notes may hold.
    const QStringList served{"jpg", "png", "gif", "webp", "pdf", "avi", "mp4", "webm"};
    // Outside the loop because the files have two routes, not one for each kind: the library's
    // own, and one that the other three share.
    routes.addFiles(noteFiles(false, served), RecordShapes::note().kind);
    routes.addFiles(noteFiles(true, served), RecordShapes::note().kind);
    routes.install();
}

TESSA_BIN_TABS(addNoteBinTabs)
{
    // Notes are stored with "title" and "file_path" whichever desk saved them; the pairs tie the
    // bin's `topic` and `file_url` to those keys.
    const DeletedData::Tab notes = DeletedData::tab(RecordKinds::note, "list_notes", "notes", "restore_note", "note_id",
                                                    {{"file_url", "file_path"}, {"topic", "title"}});
    DeletedData::addTab(BusinessCategories::gym, 50, notes);
    DeletedData::addTab(BusinessCategories::library, 40, notes);
    DeletedData::addTab(BusinessCategories::hotel, 70, notes);
    DeletedData::addTab(BusinessCategories::institute, 40, notes);
}

// The paths, and the hotel's `action`, repeat the list routes of the desks above; a change there
// has to be made here as well.
TESSA_SERVED_KIND(RecordKinds::note,
                  {{Business::Gym}, "/institute/gym/get_gym_notes1", Json, {}, "notes"},
                  {{Business::Library}, "/institute/get_library_notes_mobile1", Form, {}, "notes"},
                  {{Business::Hotel}, "/institute/hotel_notes_mobile1", Json, {{"action", "get_notes"}}, "notes"},
                  {{Business::Institute}, "/institute/get_notes1", Query, {}, "notes"});

}  // namespace tessa::backend
