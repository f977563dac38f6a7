#pragma once

#include "handlers/services.h"
#include "http/api_request.h"
#include "http/reply.h"
#include "store/account_store.h"
#include "store/record_shapes.h"
#include "store/record_store.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <variant>

namespace tessa::backend {

class Router;

// How one call of a resource is reached: its method and path and, where
// several calls share one path, what picks this one: a field and its value
// ("" for "the field is there at all"). A call without a field is its
// path's default.
struct RecordRoute {
    HttpMethod method = HttpMethod::Post;
    QString path; // empty: the resource has no such call
    QString field;
    QString value;

    bool isSet() const { return !path.isEmpty(); }
    static RecordRoute post(QString path, QString field = {}, QString value = {})
    {
        return {HttpMethod::Post, std::move(path), std::move(field), std::move(value)};
    }
    bool picks(const ApiRequest &request) const;
};

// A file of a resource's records (a member photo): the part it arrives in,
// where it is kept and the protected folder it is fetched from, only by the
// owning account with its token.
struct RecordFilePart {
    // Made and destroyed out of line: its many texts would otherwise be
    // built and freed again in every file that describes one.
    RecordFilePart();
    ~RecordFilePart();
    RecordFilePart(const RecordFilePart &);
    RecordFilePart(RecordFilePart &&) noexcept;
    RecordFilePart &operator=(const RecordFilePart &);
    RecordFilePart &operator=(RecordFilePart &&) noexcept;
    QString key;    // the record key holding the stored file's name
    QString part;   // the multipart part
    QString folder; // below the uploads folder
    QString route;  // e.g. "/institute/gymmember_image/"
    // Checked by content; "pdf" takes PDFs too, kept as sent.
    QStringList types{QStringLiteral("jpg"), QStringLiteral("png")};
    qint64 maxBytes = 5 * 1024 * 1024;
    QString tooLarge = QStringLiteral("Photo too large. Maximum 5MB allowed");
    QString wrongType = QStringLiteral("Only JPG or PNG photos are accepted");
    QString notStored = QStringLiteral("Failed to store the photo");
    // Written before the stored name in the record ("student_images/"), so
    // the record holds the path below the service's folder.
    QString storedPrefix;
    // The part an update sends it in, where it differs from a create's.
    QString updatePart;
    // A create without the file is refused with `missing`.
    bool required = false;
    QString missing = QStringLiteral("A photo is required");
};

// A kind of business record as the stand-in serves it: one description
// makes its routes (list with search, get, create, update, soft delete, the
// bin's list and restore, its protected files). Every call runs behind the
// AuthGuard and reaches only the caller's own records.
struct RecordResource {
    // Out of line too.
    RecordResource();
    ~RecordResource();
    RecordResource(const RecordResource &);
    RecordResource(RecordResource &&) noexcept;
    RecordResource &operator=(const RecordResource &);
    RecordResource &operator=(RecordResource &&) noexcept;
    QString kind;         // the RecordStore kind
    QStringList keys;     // the record's own keys, kept as text
    // Keys that create and update receive under another name (key -> field),
    // and the names an update sends where they differ from those.
    QHash<QString, QString> sentAs;
    QHash<QString, QString> updateSentAs;
    std::optional<RecordFilePart> file;
    // Further files of a record (an ID proof beside the photo).
    QList<RecordFilePart> moreFiles;
    // The kind's shape: what create and update receive as text is stored as
    // the key's type (a whole number, an amount, a date), a value that is
    // none refused with `invalidValue` (%1: the field as sent); a key of the
    // shape that a create does not send takes its value from `defaults`,
    // else "".
    const RecordShape *shape = nullptr;
    QJsonObject defaults;
    QString invalidValue = QStringLiteral("Invalid value for %1");
    // Records answered (list and get) under these names.
    KeyNames answerNames;
    QString idKey = QStringLiteral("id"); // the record's id in answers
    QString idParam;      // the id a get, update, delete or restore names
    QString removeIdParam; // the id a delete names when it differs (empty: idParam)
    QString createdIdKey; // the new id in create's answer
    QString listKey;      // the list's array in the answer
    QString recordKey;    // get's record in the answer
    QStringList summaryKeys;  // what a list gives of each record (empty: all of it)
    // Which live records the list gives (none: all of them).
    std::function<bool(const QJsonObject &data)> listed;
    // How the list is paged when a call asks for it, newest first (by
    // creation, then id): `page` (from 1) and `limit`, answering `pagination`
    // {`has_more`}; or `offset` (from 0) and `limit`, answering `has_more`
    // and `total`. Without `page` (or `offset`) the whole list, oldest first.
    enum class Paging { None, Pages, Offsets };
    Paging paging = Paging::None;
    static constexpr qint64 kDefaultLimit = 20;
    static constexpr qint64 kMaxLimit = 100; // a larger limit gives this many
    QString searchParam;      // empty: no search
    QStringList searchKeys;   // searched for a part of the text, any case
    QStringList requiredKeys; // not blank on create and update
    QString requiredMessage;
    QString updateRequiredMessage; // empty: requiredMessage

    RecordRoute create, list, get, update, remove;
    // The bin: records deleted within the restore window (with `delete_date`
    // and `permanent_delete_date`), and bringing one back.
    RecordRoute deletedList, restore;

    QString created = QStringLiteral("Record added");
    QString updated = QStringLiteral("Record updated");
    QString deleted = QStringLiteral("Record moved to Deleted Data");
    QString restored = QStringLiteral("Record restored");
    QString notFound = QStringLiteral("Record not found");
    QString notRestored = QStringLiteral("Record cannot be restored");
    QString failedCreate = QStringLiteral("Failed to add record");
    QString failedUpdate = QStringLiteral("Failed to update record");
    QString failedDelete = QStringLiteral("Failed to delete record");

    // The texts above worded for a noun: "Student added successfully",
    // "Student not found", "Failed to add student" and so on.
    void wordFor(const QString &noun);
    // `file` and `moreFiles`.
    QList<RecordFilePart> files() const;
};

// The routes of one or more resources and of calls of their own. Several
// calls may share a path: each (method, path) becomes one route that hands
// the request to the first call whose field picks it, else to the path's
// default (400 when there is none).
class RecordRoutes {
public:
    using Handler = std::function<Reply(const ApiRequest &, const Account &)>;

    RecordRoutes(Router &router, Services &services);
    void add(const RecordResource &resource);
    // `maxBody`: the largest request body the call takes (negative: the router's default).
    // `readsOnly`: the call writes nothing (Router::setReadsOnly).
    void add(const RecordRoute &route, Handler handler, qint64 maxBody = -1, bool readsOnly = false);
    // Serves the files of a kind's records that its own calls store.
    void addFiles(const RecordFilePart &file, const QString &kind);
    // Registers everything added; call once.
    void install();

private:
    struct Call {
        RecordRoute route;
        Handler handler;
        qint64 maxBody = -1;
        bool readsOnly = false;
    };
    // The call of a path's that answers the request; null when none does.
    static const Call *picked(const QList<Call> &calls, const ApiRequest &request);
    struct FileRoute {
        RecordFilePart file;
        QStringList kinds; // the kinds whose records may own a file there
    };
    Router &m_router;
    Services &m_services;
    QList<Call> m_calls;
    QList<FileRoute> m_files;
};

// What kind-specific calls share with the resources.
namespace RecordResources {

std::optional<qint64> idParam(const ApiRequest &request, const QString &name);

// The caller's own live record of the kind named by the id parameter;
// otherwise 400 without an id and 404 for another kind or another
// account's record.
struct Found {
    std::optional<Record> record;
    Reply refusal;
};
Found ownRecord(const Services &s, const ApiRequest &request, const Account &caller, const QString &param,
                const QString &kind, const QString &notFound);

// A moment as ISO-8601 in UTC ("2025-03-10T12:00:00Z").
QString isoUtc(qint64 ms);

// What a soft delete answers: a note under `noteKey` and, where `dateKey`
// is set, the day the record goes for good (`dateFormat` in local time;
// empty: ISO-8601 in UTC).
struct Deleted {
    QString noteKey = QStringLiteral("message");
    QString note;
    QString dateKey;
    QString dateFormat;
};
// Moves a found record to the bin (it can be restored within the window);
// the found one's refusal when there is none, `failed` (500) when it could
// not be moved.
Reply softDelete(Services &s, const Account &caller, const Found &found, const QString &failed,
                 const Deleted &answer);
// Removes a found record for good, where no bin offers it back; answers
// `note` under "message".
Reply removeForGood(Services &s, const Account &caller, const Found &found, const QString &failed, const QString &note);

// Stores the request's file part, if it sent one, under a new name; the
// name ("" when none was sent) or the refusal.
std::variant<QString, Reply> storeFile(const Services &s, const RecordFilePart &file, const ApiRequest &request);
void removeFile(const Services &s, const RecordFilePart &file, const QString &name);

// A record as answers give it: its data, its id, `created_at` (ISO-8601 UTC)
// and the file key (empty without a file).
QJsonObject full(const RecordResource &resource, const Record &record);

// The same as JSON text written from the stored text: the id and the
// creation time in front, each stored member under the calls' name for it,
// a file's key the record lacks as ""; through full() where a stored key
// would clash with one of those. Made once for a list of many.
class FullText {
public:
    explicit FullText(const RecordResource &r);
    void writeTo(const Record &record, QByteArray &out) const;

private:
    const QString *nameOf(QByteArrayView key) const;
    const RecordResource &m_r;
    QByteArray m_idKey;
    QList<QPair<QByteArray, QString>> m_names; // a stored key, the calls' name
    QList<QByteArray> m_taken;                 // keys a stored member may not hold
    QList<QPair<QByteArray, QString>> m_files; // a file's key, its name in the answer
    bool m_always = false;
};

}  // namespace RecordResources

}  // namespace tessa::backend
