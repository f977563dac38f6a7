/*
 * Turns the description of a record kind into working calls that create, list, read, update,
 * delete and restore its records and serve their files. RecordRoutes::add() collects the calls;
 * install() then groups them by method and path and hands them to the router, so it has to run
 * after the adds. At a request, picked() chooses one call by its field, and the operation behind
 * it reads the parameters, works on the calling account's records and builds the JSON answer.
 * Uploaded files lie in folders outside the record store, and a record holds just a name, so
 * create and update store and remove files around each record change.
 */
#include "handlers/record_resource.h"

#include "handlers/uploaded_files.h"
#include "http/router.h"
#include "store/amounts.h"

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <memory>

namespace tessa::backend {

RecordFilePart::RecordFilePart() = default;
RecordFilePart::~RecordFilePart() = default;
RecordFilePart::RecordFilePart(const RecordFilePart &) = default;
RecordFilePart::RecordFilePart(RecordFilePart &&) noexcept = default;
RecordFilePart &RecordFilePart::operator=(const RecordFilePart &) = default;
RecordFilePart &RecordFilePart::operator=(RecordFilePart &&) noexcept = default;

RecordResource::RecordResource() = default;
RecordResource::~RecordResource() = default;
RecordResource::RecordResource(const RecordResource &) = default;
RecordResource::RecordResource(RecordResource &&) noexcept = default;
RecordResource &RecordResource::operator=(const RecordResource &) = default;
RecordResource &RecordResource::operator=(RecordResource &&) noexcept = default;

// A route without a field takes every request. With a field and no value, it is enough that the
// field was sent, whatever it holds; with both, the text must match exactly, including case.
bool RecordRoute::picks(const ApiRequest &request) const
{
    if (field.isEmpty())
        return true;
    const std::optional<QString> sent = request.param(field);
    return sent && (value.isEmpty() || *sent == value);
}

// The single file comes first, then the others. The list is a copy, so a caller may alter an entry
// without touching the resource.
QList<RecordFilePart> RecordResource::files() const
{
    QList<RecordFilePart> all;
    if (file)
        all.append(*file);
    return all + moreFiles;
}

// Sets all nine messages from one noun: "Invoice" gives "Invoice added successfully" and "Failed
// to add invoice". It overwrites what was there, so a resource with a wording of its own must set
// that after this call.
void RecordResource::wordFor(const QString &noun)
{
    const QString lower = noun.toLower();
    created = noun + QStringLiteral(" added successfully");
    updated = noun + QStringLiteral(" updated");
    deleted = noun + QStringLiteral(" moved to Deleted Data");
    restored = noun + QStringLiteral(" restored");
    notFound = noun + QStringLiteral(" not found");
    notRestored = noun + QStringLiteral(" cannot be restored");
    failedCreate = QStringLiteral("Failed to add ") + lower;
    failedUpdate = QStringLiteral("Failed to update ") + lower;
    failedDelete = QStringLiteral("Failed to delete ") + lower;
}

namespace RecordResources {

// None unless the text is a whole number above zero: " 12 " gives 12, while "0", "-3" and "12a"
// give none. A parameter not sent is read as empty text, which fails the same way.
std::optional<qint64> idParam(const ApiRequest &request, const QString &name)
{
    bool ok = false;
    const qint64 id = request.param(name).value_or(QString()).trimmed().toLongLong(&ok);
    if (!ok || id <= 0)
        return std::nullopt;
    return id;
}

// Hands back either the record or the reply that refuses the call, so operations test `record`
// first and return `refusal` as it stands. A missing or malformed id gives 400, an unknown record
// 404.
Found ownRecord(const Services &s, const ApiRequest &request, const Account &caller, const QString &param,
                const QString &kind, const QString &notFound)
{
    const auto id = idParam(request, param);
    if (!id)
        return {std::nullopt, Reply::failure(400, param + QStringLiteral(" is required"))};
    std::optional<Record> record = s.records.get(caller.id, *id);
    // The lookup goes by account and id alone. Without the test of the kind, an id from one
    // resource would open, change or delete a record of another; it gets the same 404 as an id
    // that does not exist.
    if (!record || record->kind != kind)
        return {std::nullopt, Reply::failure(404, notFound)};
    return {std::move(record), Reply()};
}

namespace {

QString folderOf(const Services &s, const RecordFilePart &file)
{
    return s.uploadsDir + QLatin1Char('/') + file.folder;
}

}  // namespace

// Gives UTC to the second, such as "2000-02-29T00:00:00Z" for 951782400000; milliseconds are cut
// off, not rounded.
QString isoUtc(qint64 ms)
{
    // Written by hand: a list of 100,000 records writes one for each.
    constexpr qint64 dayMs = 86400000;
    constexpr qint64 year10000 = 253402300800000; // 10000-01-01, ms
    // The arithmetic below needs a day count that is not negative, as C++ division rounds towards
    // zero, and a year that fits four digits. Times outside that range take the slower way through
    // Qt.
    if (ms < 0 || ms >= year10000)
        return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toString(Qt::ISODate);
    const qint64 days = ms / dayMs;
    const qint64 second = (ms % dayMs) / 1000;
    // The civil date of a day count from 1970-01-01.
    const qint64 z = days + 719468;
    // The calendar repeats every 400 years, which is 146097 days. For z = 730484, era is 4 and
    // doe, the day within the era, is 146096, the last one possible.
    const qint64 era = z / 146097;
    const qint64 doe = z - era * 146097;
    // The year within the era: the corrections take out the leap days, so that dividing by 365
    // comes out right even on the last day of a leap year. For doe = 146096 it is (146096 - 100 +
    // 4 - 1) / 365 = 399, and doy is then 365.
    const qint64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const qint64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March as 0, and 153 is the number of days in five months from March on.
    // For doy = 365, mp is 1827 / 153 = 11, day is 365 - 337 + 1 = 29 and month is 11 - 9 = 2.
    const qint64 mp = (5 * doy + 2) / 153;
    const int day = int(doy - (153 * mp + 2) / 5 + 1);
    const int month = int(mp < 10 ? mp + 3 : mp - 9);
    // January and February close the year that began the March before, so they belong to the next
    // calendar year: 399 + 1600 + 1 = 2000.
    const int year = int(yoe + era * 400 + (month <= 2 ? 1 : 0));
    char text[21];
    // Writes the digits from the right and fills up with zeros: put(5, 2, 2) leaves "02" at
    // positions 5 and 6. A value wider than `width` would lose its leading digits.
    const auto put = [&text](int at, int value, int width) {
        for (int i = width - 1; i >= 0; --i, value /= 10)
            text[at + i] = char('0' + value % 10);
    };
    put(0, year, 4);
    text[4] = '-';
    put(5, month, 2);
    text[7] = '-';
    put(8, day, 2);
    text[10] = 'T';
    put(11, int(second / 3600), 2);
    text[13] = ':';
    put(14, int(second / 60 % 60), 2);
    text[16] = ':';
    put(17, int(second % 60), 2);
    text[19] = 'Z';
    text[20] = 0;
    return QString::fromLatin1(text, 20);
}

// Takes the outcome of ownRecord() as it is, refusal included, so a caller can pass the lookup
// straight in. The date in the answer, given only where a dateKey is set, is the end of the
// restore window counted from now.
Reply softDelete(Services &s, const Account &caller, const Found &found, const QString &failed,
                 const Deleted &answer)
{
    if (!found.record)
        return found.refusal;
    if (!s.records.softDelete(caller.id, found.record->id))
        return Reply::failure(500, failed);
    QJsonObject out{{"success", true}, {answer.noteKey, answer.note}};
    if (!answer.dateKey.isEmpty()) {
        const qint64 until = s.clock() + RecordStore::kRestoreWindowMs;
        // Without a format the date is ISO text in UTC; with one, it is written in the server's
        // local time.
        out.insert(answer.dateKey, answer.dateFormat.isEmpty()
                                       ? isoUtc(until)
                                       : QDateTime::fromMSecsSinceEpoch(until).toString(answer.dateFormat));
    }
    return Reply::json(out);
}

// Accepts a found record or a refusal like softDelete(), but leaves nothing to restore. It deletes
// no uploaded file itself; that is the work of removeFile().
Reply removeForGood(Services &s, const Account &caller, const Found &found, const QString &failed, const QString &note)
{
    if (!found.record)
        return found.refusal;
    if (!s.records.remove(caller.id, found.record->id))
        return Reply::failure(500, failed);
    return Reply::json({{"success", true}, {"message", note}});
}

// Three outcomes: an empty name when the request has no such part, the new name when the file was
// stored, or a Reply that refuses it. An absent file is no error here; whether it is required is
// for the caller to decide.
std::variant<QString, Reply> storeFile(const Services &s, const RecordFilePart &file, const ApiRequest &request)
{
    const FormPart *part = request.file(file.part);
    if (!part)
        return QString();
    // Size comes first, so an oversized file is turned away before its content is examined. A file
    // of exactly maxBytes passes.
    if (part->data.size() > file.maxBytes)
        return Reply::failure(413, file.tooLarge);
    const auto format = UploadedFiles::acceptedDocument(part->data, file.types);
    if (!format)
        return Reply::failure(400, file.wrongType);
    // The bytes and the extension both come from the recognised format, not from what the client
    // called the file.
    const QString name = UploadedFiles::store(s, folderOf(s, file), format->bytes, QLatin1String(format->format.extension));
    if (name.isEmpty())
        return Reply::failure(500, file.notStored);
    return name;
}

// The name may come out of a record's data, or be empty for a file that was not sent, so it is
// tested before it becomes part of a path. The result of the removal is not reported.
void removeFile(const Services &s, const RecordFilePart &file, const QString &name)
{
    if (UploadedFiles::isStoredName(name, file.types))
        QFile::remove(folderOf(s, file) + QLatin1Char('/') + name);
}

// The order matters: the id and the creation time replace data keys of the same name, file keys
// the record lacks are filled with "", and renaming comes last because the steps before it use the
// resource's own key names.
QJsonObject full(const RecordResource &resource, const Record &record)
{
    QJsonObject out = record.data;
    out.insert(resource.idKey, record.id);
    out.insert("created_at", isoUtc(record.createdAtMs));
    for (const RecordFilePart &file : resource.files())
        if (!out.contains(file.key))
            out.insert(file.key, QString());
    return resource.answerNames.renamed(out);
}

// Does the conversions to UTF-8 and the look-up of answer names once, so that writing a long list
// need not repeat them for each record.
FullText::FullText(const RecordResource &r)
    : m_r(r)
    , m_idKey(r.idKey.toUtf8())
{
    for (const auto &[own, theirs] : r.answerNames.names) {
        m_names.append({own.toUtf8(), theirs});
        // The names a record's own keys may not have in the fast path, since the object would then
        // hold the same key twice. With "amt" renamed to "amount", a record that also has a key
        // "amount" goes through full().
        m_taken.append(theirs.toUtf8());
        // A renamed id or creation time: only full() knows what comes of it.
        m_always = m_always || own == r.idKey || own == QLatin1String("created_at");
    }
    m_taken.append(m_idKey);
    m_taken.append(QByteArrayLiteral("created_at"));
    for (const RecordFilePart &file : r.files())
        m_files.append({file.key.toUtf8(), r.answerNames.nameOf(file.key)});
}

// Appends one record as JSON, copying the stored text of its members where it can instead of
// parsing and rebuilding them. Record 7 with the data {"name":"A"} and an unset file "photo"
// becomes {"id":7,"created_at":"...","name":"A","photo":""} if the id key is "id". A change to
// what full() answers has to be made here too.
void FullText::writeTo(const Record &record, QByteArray &out) const
{
    struct Member {
        QByteArrayView key, quoted, value;
    };
    // Holds views, not copies, so the record must stay unchanged until the members have been
    // written.
    QVarLengthArray<Member, 32> members;
    // A key written with escapes goes through full(): its read form lives only in the call.
    bool spliced = !m_always && record.data.forEachText([&](QByteArrayView key, QByteArrayView quoted, QByteArrayView value) {
        members.append({key, quoted, value});
        return !m_taken.contains(key) && !quoted.contains('\\');
    });
    // A member is appended before it is tested, so one that stopped the walk is the last in the
    // list. Testing that one again catches it without relying on what a stopped walk answers.
    if (spliced && !members.isEmpty())
        spliced = !members.last().quoted.contains('\\') && !m_taken.contains(members.last().key);
    if (!spliced) {
        out += QJsonDocument(full(m_r, record)).toJson(QJsonDocument::Compact);
        return;
    }
    if (out.isEmpty())
        out.reserve(record.text.size() + m_idKey.size() + 64);
    out += '{';
    appendJsonString(out, m_r.idKey);
    out += ':';
    out += QByteArray::number(record.id);
    out += ",\"created_at\":";
    appendJsonString(out, isoUtc(record.createdAtMs));
    for (const Member &m : members) {
        out += ',';
        // A new name has to be quoted and escaped; a key that keeps its name is copied with the
        // quotes it already has.
        if (const QString *name = nameOf(m.key))
            appendJsonString(out, *name);
        else
            out += m.quoted;
        out += ':';
        out += m.value;
    }
    // The same filling as in full(): a file key the record lacks is answered as "" under its
    // answer name. `key` is the record's own name for it, as the members still carry those.
    for (const auto &[key, name] : m_files) {
        if (std::any_of(members.begin(), members.end(), [&key](const Member &m) { return m.key == key; }))
            continue;
        out += ',';
        appendJsonString(out, name);
        out += ":\"\"";
    }
    out += '}';
}

// Null means that the key keeps its own name. The pointer leads into m_names, so it is good only
// while this object lives.
const QString *FullText::nameOf(QByteArrayView key) const
{
    for (const auto &[own, theirs] : m_names)
        if (key == own)
            return &theirs;
    return nullptr;
}


}  // namespace RecordResources

namespace {

using namespace RecordResources;

bool missingRequired(const RecordResource &r, const QJsonObject &data)
{
    for (const QString &key : r.requiredKeys)
        if (data.value(key).toString().trimmed().isEmpty())
            return true;
    return false;
}

// Goes out through Reply::json() like a success, with no failure status given here, so a client
// has to look at "success" to tell a refused form.
Reply recordRefused(const QString &message)
{
    return Reply::json({{"success", false}, {"error", message}});
}

// A sent text as the shape stores its key: a whole number, an amount or a
// number as a JSON number, a date as written; "" where the key may be empty.
// None for a value that is not of the key's type.
std::optional<QJsonValue> typedValue(const RecordResource &r, const QString &key, const QString &text)
{
    if (!r.shape)
        return QJsonValue(text);
    const auto it = std::find_if(r.shape->keys.begin(), r.shape->keys.end(),
                                 [&key](const ShapeKey &k) { return k.name == key; });
    // Plain text, and a key the shape does not list, keeps its spaces as sent; the types below are
    // read from the trimmed text.
    if (it == r.shape->keys.end() || it->type == KeyType::Text)
        return QJsonValue(text);
    const QString v = text.trimmed();
    if (v.isEmpty())
        return it->optional ? std::optional<QJsonValue>(QJsonValue(QString())) : std::nullopt;
    switch (it->type) {
    case KeyType::Whole: {
        bool ok = false;
        const qint64 n = v.toLongLong(&ok);
        return ok ? std::optional<QJsonValue>(QJsonValue(n)) : std::nullopt;
    }
    case KeyType::Number:
    case KeyType::Amount: {
        // Amounts in paise at most: a third decimal is refused, not rounded.
        const int places = it->type == KeyType::Amount ? 2 : 6;
        const std::optional<qint64> units = Amounts::fixed(QJsonValue(v), places);
        const std::optional<qint64> finer = Amounts::fixed(QJsonValue(v), places + 1);
        // Reads the figure once at the allowed places and once with one more; they agree only if
        // the extra digit is 0. As an amount, "12.5" gives 1250 and 12500 and passes, while
        // "12.345" gives 12345 at three places, which is no multiple of ten. An exponent such as
        // "1e3" is refused.
        if (!units || !finer || *finer != *units * 10 || v.contains(QLatin1Char('e'), Qt::CaseInsensitive))
            return std::nullopt;
        double scale = 1;
        for (int i = 0; i < places; ++i)
            scale *= 10;
        // Dividing the whole units once gives the double nearest to the decimal figure: 1250 / 100
        // is 12.5.
        return QJsonValue(double(*units) / scale);
    }
    case KeyType::Date: {
        const QDate day = QDate::fromString(v, Qt::ISODate);
        // The length holds the text to the full yyyy-MM-dd, and the parse refuses days that do not
        // exist, such as 2024-02-30. The text itself is stored, not a date formatted anew.
        return v.size() == 10 && day.isValid() ? std::optional<QJsonValue>(QJsonValue(v)) : std::nullopt;
    }
    case KeyType::List: // rows never come as one form field
        return std::nullopt;
    case KeyType::Time:
    case KeyType::Text:
        break;
    }
    return QJsonValue(v);
}

// The field a create (or an update) receives a key under.
QString createName(const RecordResource &r, const QString &key)
{
    return r.sentAs.value(key, key);
}
QString updateName(const RecordResource &r, const QString &key)
{
    // Falls back twice: the update's own name, then the create's, then the key itself. With
    // "amount" sent as "amt" on create and no update name, an update reads "amt" too.
    return r.updateSentAs.value(key, createName(r, key));
}

// The files a request sent, each stored under a new name; the names by key
// (only the files sent), or the refusal (nothing is kept then).
std::variant<QHash<QString, QString>, Reply> storeFiles(Services &s, const RecordResource &r, const ApiRequest &request,
                                                        bool updating)
{
    QHash<QString, QString> stored;
    // Takes back what this request has stored so far. If the first file is stored and the second
    // is too large, the first is removed before the refusal goes out.
    const auto undo = [&] {
        for (const RecordFilePart &file : r.files())
            if (stored.contains(file.key))
                removeFile(s, file, stored.value(file.key));
    };
    // A copy on purpose: `part` may be exchanged below for the name that an update uses.
    for (RecordFilePart file : r.files()) {
        if (updating && !file.updatePart.isEmpty())
            file.part = file.updatePart;
        auto one = storeFile(s, file, request);
        if (auto *refusal = std::get_if<Reply>(&one)) {
            undo();
            return *refusal;
        }
        if (const QString name = std::get<QString>(one); !name.isEmpty())
            stored.insert(file.key, name);
    }
    return stored;
}

// The fields are checked before a file is written, so a form refused for its text leaves nothing
// on disk. From storeFiles() on, each way out without a record has to remove the stored files.
Reply create(Services &s, const RecordResource &r, const ApiRequest &request, const Account &caller)
{
    QJsonObject data;
    for (const QString &key : r.keys) {
        // A key that was not sent counts as empty text. typedValue() then decides: a text key is
        // stored as "", while a number or date that is not optional is refused.
        const QString sent = request.param(createName(r, key)).value_or(QString());
        const std::optional<QJsonValue> value = typedValue(r, key, sent);
        if (!value)
            return recordRefused(r.invalidValue.arg(createName(r, key)));
        data.insert(key, *value);
    }
    if (missingRequired(r, data))
        return recordRefused(r.requiredMessage);
    // Gives the record every key of its shape, from the defaults or as "". Keys taken from the
    // request are already there and are left alone.
    if (r.shape)
        for (const ShapeKey &key : r.shape->keys)
            if (!data.contains(key.name))
                data.insert(key.name, r.defaults.value(key.name).isUndefined() ? QJsonValue(QString())
                                                                               : r.defaults.value(key.name));
    auto files = storeFiles(s, r, request, false);
    if (auto *refusal = std::get_if<Reply>(&files))
        return *refusal;
    const QHash<QString, QString> stored = std::get<QHash<QString, QString>>(files);
    for (const RecordFilePart &file : r.files())
        if (file.required && !stored.contains(file.key)) {
            // Other files of the same request may already be stored, so all of them are removed,
            // not just the one that is missing.
            for (const RecordFilePart &other : r.files())
                removeFile(s, other, stored.value(other.key));
            return recordRefused(file.missing);
        }
    // Writes each file key, sent or not, and so replaces a value the shape's defaults may have put
    // there. The stored value is prefix plus name; update() and serveFile() count on that form.
    for (const RecordFilePart &file : r.files())
        data.insert(file.key, stored.contains(file.key) ? file.storedPrefix + stored.value(file.key) : QString());
    const std::optional<qint64> id = s.records.insert(caller.id, r.kind, data);
    // Without a record nothing would refer to the new files, and no later call could find them to
    // remove them.
    if (!id) {
        for (const RecordFilePart &file : r.files())
            removeFile(s, file, stored.value(file.key));
        return Reply::failure(500, r.failedCreate);
    }
    return Reply::json({{"success", true}, {r.createdIdKey, *id}, {"message", r.created}});
}

// What part of a list a call asks for.
struct ListPart {
    // While this is true, the other members mean nothing and list() answers without paging
    // details.
    bool whole = true;
    qint64 first = 0; // index in the list, newest first
    qint64 limit = 0;
    std::optional<Reply> refusal;
};

// A whole number of at least `least`, as sent.
std::optional<qint64> wholeParam(const ApiRequest &request, const QString &name, qint64 least)
{
    bool ok = false;
    const qint64 n = request.param(name).value_or(QString()).trimmed().toLongLong(&ok);
    if (!ok || n < least)
        return std::nullopt;
    return n;
}

ListPart listPart(const RecordResource &r, const ApiRequest &request, qint64 total)
{
    using Paging = RecordResource::Paging;
    const QString from = r.paging == Paging::Pages ? QStringLiteral("page") : QStringLiteral("offset");
    ListPart part;
    // Paging begins only when "page" or "offset" is sent. A "limit" alone is ignored and the whole
    // list is answered.
    if (r.paging == Paging::None || !request.param(from))
        return part;
    part.whole = false;
    // Pages count from 1, offsets from 0.
    const std::optional<qint64> at = wholeParam(request, from, r.paging == Paging::Pages ? 1 : 0);
    const std::optional<qint64> limit = request.param(QStringLiteral("limit"))
                                            ? wholeParam(request, QStringLiteral("limit"), 1)
                                            : std::optional<qint64>(RecordResource::kDefaultLimit);
    if (!at || !limit) {
        part.refusal = Reply::failure(400, QStringLiteral("Invalid %1").arg(at ? QStringLiteral("limit") : from));
        return part;
    }
    // A larger limit is cut down, not refused. It is at least 1 by now, so the division below
    // cannot be by zero.
    part.limit = std::min(*limit, RecordResource::kMaxLimit);
    if (r.paging == Paging::Offsets)
        part.first = std::min(*at, total);
    else // past the last page: nothing, with no overflow of page times limit
        part.first = *at - 1 > total / part.limit ? total : std::min((*at - 1) * part.limit, total);
    return part;
}

// Filters first, then cuts out the part asked for, then writes each record as JSON text, either in
// full or with the summary keys only.
Reply list(Services &s, const RecordResource &r, const ApiRequest &request, const Account &caller)
{
    const QString search =
        r.searchParam.isEmpty() ? QString() : request.param(r.searchParam).value_or(QString()).trimmed();
    QList<Record> records;
    for (Record &record : s.records.list(caller.id, r.kind)) {
        if (r.listed && !r.listed(record.data))
            continue;
        // An empty search matches every record. Otherwise one key that contains the text is
        // enough, in upper or lower case.
        bool found = search.isEmpty();
        for (const QString &key : r.searchKeys)
            found = found || record.data.value(key).toString().contains(search, Qt::CaseInsensitive);
        if (found)
            records.append(std::move(record));
    }
    // Counted after the filters, so "total" and "has_more" speak of the matches and not of all
    // stored records.
    const qint64 total = records.size();
    const ListPart part = listPart(r, request, total);
    if (part.refusal)
        return *part.refusal;
    if (!part.whole) {
        // Only a partial list is sorted here; a whole one keeps the order the store gave. The id
        // settles equal creation times: without it, two such records could change places between
        // calls and appear on both pages or on neither.
        sortRecords(records, [](const Record &a, const Record &b) {
            return a.createdAtMs != b.createdAtMs ? a.createdAtMs > b.createdAtMs : a.id > b.id;
        });
        records = records.mid(part.first, part.limit);
    }
    QList<QByteArray> out;
    out.reserve(records.size());
    QList<QByteArray> summaryKeys;
    for (const QString &key : r.summaryKeys)
        summaryKeys.append(key.toUtf8());
    const RecordResources::FullText fullText(r);
    for (const Record &record : records) {
        // No summary keys means that the list shows the records in full.
        if (r.summaryKeys.isEmpty()) {
            fullText.writeTo(record, out.emplace_back());
            continue;
        }
        // {idKey: id, key: "text" ...}, written straight out.
        QByteArray summary;
        summary.reserve(64 * (r.summaryKeys.size() + 1));
        summary += '{';
        appendJsonString(summary, r.idKey);
        summary += ':';
        summary += QByteArray::number(record.id);
        // Each value as text: a stored text as it is stored, anything else "".
        const QList<QByteArray> values = record.data.valueTexts(summaryKeys);
        // values[i] belongs to summaryKeys[i], so a key that is skipped must still use up its
        // index.
        for (qsizetype i = 0; i < r.summaryKeys.size(); ++i) {
            const QString &key = r.summaryKeys[i];
            if (key == r.idKey)
                continue; // the id, as above
            summary += ',';
            appendJsonString(summary, key);
            summary += ':';
            summary += values[i].startsWith('"') ? QByteArrayView(values[i]) : QByteArrayView("\"\"");
        }
        summary += '}';
        out.append(summary);
    }
    if (part.whole)
        return Reply::jsonList(r.listKey, out);
    // With 45 matches and a limit of 20, a part from 20 on gives 40 < 45 and has more; one from 40
    // on gives 60 and has not.
    const bool more = part.first + part.limit < total;
    // The two kinds of paging answer in different forms: pages put has_more inside "pagination"
    // without a total, offsets put both at the top level.
    if (r.paging == RecordResource::Paging::Pages)
        return Reply::jsonList(r.listKey, out, {{"pagination", QJsonObject{{"has_more", more}}}});
    return Reply::jsonList(r.listKey, out, {{"has_more", more}, {"total", total}});
}

Reply get(Services &s, const RecordResource &r, const ApiRequest &request, const Account &caller)
{
    const Found found = ownRecord(s, request, caller, r.idParam, r.kind, r.notFound);
    if (!found.record)
        return found.refusal;
    return Reply::json({{"success", true}, {r.recordKey, full(r, *found.record)}});
}

namespace {
// A key the record never held (or holds as null) reads as empty on the form: sending it back empty is no change.
bool sameValue(const QJsonValue &stored, const QJsonValue &sent)
{
    const auto blank = [](const QJsonValue &v) {
        return v.isUndefined() || v.isNull() || (v.isString() && v.toString().isEmpty());
    };
    if (stored == sent || (blank(stored) && blank(sent)))
        return true;
    // The same figure written with decimals ("1500" stored, "1500.00" sent as the form shows it) is no
    // change; digits without a decimal point stay text ("09820" is not "9820").
    const auto figure = [](const QJsonValue &v, bool *decimals) -> std::optional<double> {
        if (v.isDouble())
            return v.toDouble();
        const QString text = v.toString().trimmed();
        bool ok = false;
        const double n = text.toDouble(&ok);
        *decimals = *decimals || text.contains(QLatin1Char('.'));
        // A text in exponent form is no figure here, so "1e3" against 1000 counts as a change.
        return ok && !text.contains(QLatin1Char('e'), Qt::CaseInsensitive) ? std::optional<double>(n) : std::nullopt;
    };
    // A JSON number on either side is enough to compare by value: 1500 stored and "1500" sent are
    // the same. Between two texts, it takes a decimal point in one of them.
    bool decimals = stored.isDouble() || sent.isDouble();
    // Both calls may set `decimals`, so both have to run before it is read.
    const std::optional<double> was = figure(stored, &decimals);
    const std::optional<double> now = figure(sent, &decimals);
    return decimals && was && now && *was == *now;
}
} // namespace

// Works on a copy of the data and writes it in one go, so a refusal on the way leaves the stored
// record as it was.
Reply update(Services &s, const RecordResource &r, const ApiRequest &request, const Account &caller)
{
    const Found found = ownRecord(s, request, caller, r.idParam, r.kind, r.notFound);
    if (!found.record)
        return found.refusal;
    // Required keys must come with each update, although other keys may be left out and then keep
    // their stored values.
    for (const QString &key : r.requiredKeys)
        if (request.param(updateName(r, key)).value_or(QString()).trimmed().isEmpty())
            return recordRefused(r.updateRequiredMessage.isEmpty() ? r.requiredMessage : r.updateRequiredMessage);

    QJsonObject data = found.record->data;
    QJsonArray changes;
    for (const QString &key : r.keys) {
        const std::optional<QString> sent = request.param(updateName(r, key));
        if (!sent)
            continue; // a key not sent keeps its stored value
        const std::optional<QJsonValue> value = typedValue(r, key, *sent);
        if (!value)
            return recordRefused(r.invalidValue.arg(updateName(r, key)));
        // Has to come before the insert, or the value would be compared with itself. The new form
        // is stored even when it counts as the same: "1500.00" replaces "1500" without being
        // listed as a change.
        if (!sameValue(data.value(key), *value))
            changes.append(key);
        data.insert(key, *value);
    }
    auto files = storeFiles(s, r, request, true);
    if (auto *refusal = std::get_if<Reply>(&files))
        return *refusal;
    const QHash<QString, QString> stored = std::get<QHash<QString, QString>>(files);
    QHash<QString, QString> replaced;
    for (const RecordFilePart &file : r.files()) {
        if (!stored.contains(file.key))
            continue;
        // Keeps the old value before the next line overwrites it, as the old file can be removed
        // only later. A sent file counts as a change without a comparison of contents.
        replaced.insert(file.key, data.value(file.key).toString());
        data.insert(file.key, file.storedPrefix + stored.value(file.key));
        changes.append(file.key);
    }
    // When the write fails, the record still names the old files, so only the new ones are
    // removed.
    if (!s.records.update(caller.id, found.record->id, data)) {
        for (const RecordFilePart &file : r.files())
            removeFile(s, file, stored.value(file.key));
        return Reply::failure(500, r.failedUpdate);
    }
    // The old files go only after the record names the new ones; removed earlier, a failed write
    // would leave the record pointing at a file that is gone. With the prefix "files/", an old
    // value "files/a1.pdf" is passed on as "a1.pdf".
    for (const RecordFilePart &file : r.files()) {
        const QString old = replaced.value(file.key);
        if (stored.contains(file.key) && old.startsWith(file.storedPrefix))
            removeFile(s, file, old.mid(file.storedPrefix.size()));
    }
    return Reply::json({{"success", true}, {"changes", changes}, {"message", r.updated}});
}

Reply remove(Services &s, const RecordResource &r, const ApiRequest &request, const Account &caller)
{
    // A resource may take the id under another name for a delete; if it sets none, the usual one
    // is used.
    const QString param = r.removeIdParam.isEmpty() ? r.idParam : r.removeIdParam;
    // Its files stay: the record can be restored within the window.
    Deleted answer;
    answer.note = r.deleted;
    return softDelete(s, caller, ownRecord(s, request, caller, param, r.kind, r.notFound), r.failedDelete, answer);
}

Reply deletedList(Services &s, const RecordResource &r, const Account &caller)
{
    // A record deleted exactly one window ago, or earlier, is no longer listed, even if the store
    // still has it.
    const qint64 oldest = s.clock() - RecordStore::kRestoreWindowMs;
    QJsonArray out;
    for (const Record &record : s.records.list(caller.id, r.kind, RecordStore::Which::Deleted)) {
        if (!record.deletedAtMs || *record.deletedAtMs <= oldest)
            continue;
        QJsonObject item = full(r, record);
        // Added after full() has renamed the keys, so both dates keep these names whatever the
        // resource's answer names are.
        item.insert("delete_date", QDateTime::fromMSecsSinceEpoch(*record.deletedAtMs, Qt::UTC).toString(Qt::ISODate));
        item.insert("permanent_delete_date",
                    QDateTime::fromMSecsSinceEpoch(*record.deletedAtMs + RecordStore::kRestoreWindowMs, Qt::UTC)
                        .toString(Qt::ISODate));
        out.append(item);
    }
    return Reply::json({{"success", true}, {r.listKey, out}});
}

// Looks among the deleted records, which is why it does its own lookup instead of calling
// ownRecord().
Reply restore(Services &s, const RecordResource &r, const ApiRequest &request, const Account &caller)
{
    const auto id = idParam(request, r.idParam);
    if (!id)
        return Reply::failure(400, r.idParam + QStringLiteral(" is required"));
    const std::optional<Record> record = s.records.get(caller.id, *id, RecordStore::Which::Deleted);
    // The order matters: restore() runs only once the record is known to be of this kind. All
    // three failures give the same answer.
    if (!record || record->kind != r.kind || !s.records.restore(caller.id, *id))
        return Reply::failure(404, r.notRestored);
    return Reply::json({{"success", true}, {"message", r.restored}});
}

// Only with the owner's token: a file's name alone opens nothing.
Reply serveFile(Services &s, const RecordFilePart &file, const QStringList &kinds, const Account &caller,
                const QString &name)
{
    // Tested before the name is compared with records or put into a path.
    if (!UploadedFiles::isStoredName(name, file.types))
        return Reply::failure(404, QStringLiteral("Not found"));
    bool owned = false;
    // Deleted records count as well, so their files can still be opened by their owner.
    for (const QString &kind : kinds)
        for (const Record &record : s.records.list(caller.id, kind, RecordStore::Which::All))
            owned = owned || record.data.value(file.key).toString() == file.storedPrefix + name;
    // The same answer as for a malformed name, so a caller does not learn that a file of another
    // account exists.
    if (!owned)
        return Reply::failure(404, QStringLiteral("Not found"));
    Reply reply = UploadedFiles::serve(s.uploadsDir + QLatin1Char('/') + file.folder + QLatin1Char('/') + name);
    // Keeps browsers and proxies from storing a private file.
    if (reply.status == 200)
        reply.headers.append(qMakePair(QByteArray("Cache-Control"), QByteArray("private, no-store")));
    return reply;
}

}  // namespace

RecordRoutes::RecordRoutes(Router &router, Services &services)
    : m_router(router)
    , m_services(services)
{
}

// A route that is not set is passed over, so a resource can leave out an operation. The router
// hears of the call only at install().
void RecordRoutes::add(const RecordRoute &route, Handler handler, qint64 maxBody, bool readsOnly)
{
    if (route.isSet())
        m_calls.append({route, std::move(handler), maxBody, readsOnly});
}

// Two passes, so that the order of adding does not let a default hide a specific call: with a
// default and a call for action=delete on one path, a request with action=delete gets the latter
// even if it was added last. Among calls that fit equally, the first added wins. Null when none
// fits.
const RecordRoutes::Call *RecordRoutes::picked(const QList<Call> &calls, const ApiRequest &request)
{
    // A call picked by its field first; the default last.
    for (const Call &c : calls)
        if (!c.route.field.isEmpty() && c.route.picks(request))
            return &c;
    for (const Call &c : calls)
        if (c.route.field.isEmpty())
            return &c;
    return nullptr;
}

void RecordRoutes::add(const RecordResource &resource)
{
    // One copy shared by all handlers, so the caller's resource may go away after this call. The
    // services are held by reference and must outlive the handlers.
    const auto r = std::make_shared<const RecordResource>(resource);
    Services &s = m_services;
    using Op = Reply (*)(Services &, const RecordResource &, const ApiRequest &, const Account &);
    const auto call = [&](const RecordRoute &route, Op op, qint64 maxBody = -1, bool readsOnly = false) {
        add(route, [&s, r, op](const ApiRequest &request, const Account &caller) { return op(s, *r, request, caller); },
            maxBody, readsOnly);
    };
    // Files come with a create or an update: their own maximums and the
    // multipart's other fields.
    qint64 withFile = -1;
    // The sum, as one request may carry all the files: maximums of 5 MB and 2 MB allow 7 MB plus
    // the small body. Without files it stays -1, which any real size beats in install().
    for (const RecordFilePart &file : resource.files())
        withFile = qMax<qint64>(withFile, 0) + file.maxBytes;
    if (withFile > 0)
        withFile += Router::kSmallBody;
    call(resource.create, create, withFile);
    call(resource.list, list, -1, true);
    call(resource.get, get, -1, true);
    call(resource.update, update, withFile);
    call(resource.remove, remove);
    call(resource.restore, restore);
    add(resource.deletedList, [&s, r](const ApiRequest &, const Account &caller) { return deletedList(s, *r, caller); });
    for (const RecordFilePart &file : resource.files())
        addFiles(file, resource.kind);
}

// Resources that share a file route are served by one folder route that searches the records of
// all their kinds. The first file's settings are kept and later ones add only their kind, so files
// on one route need the same key, folder, types and prefix.
void RecordRoutes::addFiles(const RecordFilePart &file, const QString &kind)
{
    for (FileRoute &known : m_files)
        if (known.file.route == file.route) {
            known.kinds.append(kind);
            return;
        }
    m_files.append({file, {kind}});
}

void RecordRoutes::install()
{
    // One route per method and path; its calls in the order they were added.
    QList<QPair<HttpMethod, QString>> order;
    // A hash has no order of its own, so `order` remembers in which order the routes first
    // appeared.
    QHash<QString, QList<Call>> byRoute;
    for (const Call &c : m_calls) {
        const QString key = QString::number(int(c.route.method)) + QLatin1Char(' ') + c.route.path;
        if (!byRoute.contains(key))
            order.append({c.route.method, c.route.path});
        byRoute[key].append(c);
    }
    for (const auto &[method, path] : order) {
        const QList<Call> calls = byRoute.value(QString::number(int(method)) + QLatin1Char(' ') + path);
        // The router takes one maximum per method and path, so the largest of the calls holds for
        // all of them: a small call beside an upload may send as much as the upload.
        qint64 maxBody = -1;
        for (const Call &c : calls)
            maxBody = qMax(maxBody, c.maxBody);
        // The handler owns its copy of the calls, so the pointer from picked() stays good while it
        // runs, and a call added after install() does not reach it.
        m_router.addBusiness(method, path, [calls](const ApiRequest &request, const Account &caller) {
            if (const Call *c = picked(calls, request))
                return c->handler(request, caller);
            return Reply::failure(400, QStringLiteral("Unknown action"));
        }, maxBody);
        // One path can hold both reading and writing calls, so the question is answered for each
        // request. It uses picked() like the handler, so both speak of the same call.
        if (std::any_of(calls.begin(), calls.end(), [](const Call &c) { return c.readsOnly; }))
            m_router.setReadsOnly(method, path, [calls](const ApiRequest &request) {
                const Call *c = picked(calls, request);
                return c && c->readsOnly;
            });
    }
    Services &s = m_services;
    // Each handler holds its own copy of the file route, with the kinds gathered by then, so the
    // resources must all be added before this point.
    for (const FileRoute &f : m_files)
        m_router.addBusinessFolder(HttpMethod::Get, f.file.route,
                                   [&s, f](const ApiRequest &, const Account &caller, const QString &name) {
                                       return serveFile(s, f.file, f.kinds, caller, name);
                                   });
}

}  // namespace tessa::backend
