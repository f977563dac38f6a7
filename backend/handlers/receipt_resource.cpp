/*
 * Receipts with a PNG picture and reminders for payments due are served here by general handlers
 * that take their keys, texts and routes from a ReceiptKind or a ReminderKind. The two `add`
 * functions copy such a description into a shared pointer and register handlers that hold it.
 * Receipt calls that carry an id find the record through `own`, and new pictures go through
 * `storePicture`. The reminder lists work from the records' stored texts and may first create
 * reminders for members who have none; where the store may not be written, they return
 * Router::writeAlone() and are answered again. MayAdd keeps a process-wide, mutex-guarded note
 * that decides which of the two steps comes first.
 */
#include "handlers/receipt_resource.h"

#include "handlers/served_kinds.h"
#include "handlers/uploaded_files.h"
#include "http/router.h"
#include "http/stored_row.h"
#include "http/reply.h"
#include "store/database.h"
#include "mail/outbox.h"
#include "store/account_store.h"
#include "store/record_store.h"
#include "store/record_kinds.h"
#include "store/business_categories.h"
#include "handlers/deleted_data.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QMutex>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <thread>
#include <vector>

namespace tessa::backend {

// Defined once here, so code that copies or moves a kind calls these instead of generating its
// own.
ReceiptKind::ReceiptKind() = default;
ReceiptKind::~ReceiptKind() = default;
ReceiptKind::ReceiptKind(const ReceiptKind &) = default;
ReceiptKind::ReceiptKind(ReceiptKind &&) noexcept = default;
ReceiptKind &ReceiptKind::operator=(const ReceiptKind &) = default;
ReceiptKind &ReceiptKind::operator=(ReceiptKind &&) noexcept = default;


namespace ReceiptResources {

namespace {

std::optional<qint64> paiseOfRupees(bool ok, double rupees, double most)
{
    if (!ok || !std::isfinite(rupees) || std::fabs(rupees) > most)
        return std::nullopt;
    return std::llround(rupees * 100 + (rupees >= 0 ? 1e-7 : -1e-7));
}

}  // namespace

// An empty text or one with a thousands comma, such as "1,200", does not read as a number and
// gives nothing.
std::optional<qint64> paiseOf(const QString &text, double most)
{
    bool ok = false;
    const double rupees = text.trimmed().toDouble(&ok);
    return paiseOfRupees(ok, rupees, most);
}

std::optional<qint64> paiseOfStored(QByteArrayView text, double most)
{
    QByteArrayView digits = text;
    // The size test keeps a lone quote from counting as both the first and the last.
    if (digits.size() >= 2 && digits.front() == '"' && digits.back() == '"')
        digits = digits.sliced(1, digits.size() - 2);
    // Only digits, points and minus signs pass, so the text holds no escape, space or exponent
    // that would need parsing.
    const bool plain = !digits.isEmpty() && digits.size() <= 24 && std::all_of(digits.begin(), digits.end(), [](char c) {
        return (c >= '0' && c <= '9') || c == '.' || c == '-';
    });
    if (!plain)
        return paiseOf(RecordData::valueOf(text).toVariant().toString(), most);
    // A text such as "1-2" has the right characters but is no number; `ok` turns it into no
    // amount.
    bool ok = false;
    const double rupees = digits.toDouble(&ok);
    return paiseOfRupees(ok, rupees, most);
}

// Reads the usual form by position and leaves other forms to a parse. An impossible day such as
// 2024-02-30 gives an invalid date either way, so callers have to test isValid.
QDate dayOfStored(QByteArrayView text)
{
    const auto digit = [&text](qsizetype i) { return text[i] >= '0' && text[i] <= '9'; };
    // Called only once the characters are known to be digits.
    const auto number = [&text](qsizetype from, qsizetype n) {
        int v = 0;
        for (qsizetype i = from; i < from + n; ++i)
            v = v * 10 + (text[i] - '0');
        return v;
    };
    // "yyyy-MM-dd...": the text between the quotes from its first character.
    if (text.size() >= 12 && text[0] == '"' && text[5] == '-' && text[8] == '-' && digit(1) && digit(2) && digit(3)
        && digit(4) && digit(6) && digit(7) && digit(9) && digit(10))
        return QDate(number(1, 4), number(6, 2), number(9, 2));
    // Shorter texts, numbers and texts with escapes come here; what is not a day becomes an
    // invalid date.
    return QDate::fromString(RecordData::valueOf(text).toString().left(10), Qt::ISODate);
}

// Two decimals with a point: 49950 gives "499.50" and 5 gives "0.05".
QString rupees(qint64 paise) { return QString::number(double(paise) / 100.0, 'f', 2); }

// A parameter that was not sent and one of spaces both come back empty.
QString param(const ApiRequest &request, const char *name)
{
    return request.param(QString::fromLatin1(name)).value_or(QString()).trimmed();
}

Reply refused(const QString &message, int status)
{
    return Reply::json({{"success", false}, {"error", message}}, status);
}

// The moment the lock ends, or nothing when a mail may go out now. A record without a readable
// `last_email_at` counts as not mailed yet, and at the exact end of the lock it is already over.
std::optional<qint64> lockedUntil(const Services &s, const RecordData &data)
{
    const qint64 last = data.value("last_email_at").toVariant().toLongLong();
    if (last > 0 && s.clock() < last + kEmailLockMs)
        return last + kEmailLockMs;
    return std::nullopt;
}

namespace {

// Used both for names read from records and for the content of new pictures, so the two checks
// agree on the type.
const QStringList &pngOnly()
{
    static const QStringList types{QStringLiteral("png")};
    return types;
}

QString receiptFolderOf(const Services &s, const ReceiptKind &kind)
{
    return s.uploadsDir + QLatin1Char('/') + kind.picture.folder;
}

// Holds a bare file name without a folder; an empty text means the receipt has no picture.
QString pictureKey() { return QStringLiteral("image_name"); }

// The name comes from the record's data, so it must have the form of a stored name before it
// becomes part of a path. Otherwise the result is empty, which the callers read as no picture.
QString pictureFile(const Services &s, const ReceiptKind &kind, const Record &r)
{
    const QString name = r.data.value(pictureKey()).toString();
    return UploadedFiles::isStoredName(name, pngOnly()) ? receiptFolderOf(s, kind) + QLatin1Char('/') + name : QString();
}

// Empty bytes for no name, a missing file or one that cannot be opened; pictureReply turns them
// into a 404.
QByteArray pictureOf(const Services &s, const ReceiptKind &kind, const Record &r)
{
    QFile f(pictureFile(s, kind, r));
    return !f.fileName().isEmpty() && f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Asks for the file's size instead of reading it, since a list does this for each of its rows. A
// missing file has size 0.
bool hasPicture(const Services &s, const ReceiptKind &kind, const Record &r)
{
    const QString file = pictureFile(s, kind, r);
    return !file.isEmpty() && QFileInfo(file).size() > 0;
}

// Receipt 42 ends in receipt_42.png, the name that the pattern in pictureById takes apart again.
QString byIdRoute(const ReceiptKind &kind, qint64 id)
{
    return kind.picture.route + QStringLiteral("receipt_%1.png").arg(id);
}

// A receipt's answer written from its stored text: the record (where the
// shape asks for it whole, without the stored picture name), its id, the
// shape's keys as text ("" for one that is none), whether it has a picture
// and where that is fetched from. Made once for a list.
class Answers {
public:
    // Holds references to all three, so they must outlive it. The keys are turned into UTF-8 once
    // here and stay in the order of `shape.keys`, which writeTo relies on when it pairs them by
    // index.
    Answers(const Services &s, const ReceiptKind &kind, const ReceiptKind::Answer &shape)
        : m_s(s)
        , m_kind(kind)
        , m_shape(shape)
    {
        for (const QString &key : shape.keys)
            m_keys.append(key.toUtf8());
    }
    void writeTo(const Record &r, QByteArray &out) const
    {
        static const RecordData none = RecordData::fromText("{}");
        StoredRow o(m_shape.whole ? r.data : none);
        o.set(u"id", r.id);
        const QList<QByteArray> texts = r.data.valueTexts(m_keys);
        // Only values stored as texts pass. A number, such as the `amount` that save stores, would
        // come out as an empty text if a shape named it.
        for (qsizetype i = 0; i < m_keys.size(); ++i)
            o.setJson(m_shape.keys[i], texts[i].startsWith('"') ? QByteArrayView(texts[i]) : QByteArrayView("\"\""));
        // The file is looked up only if the shape shows something about it.
        const bool picture = (m_shape.hasImage || m_shape.imagePath) && hasPicture(m_s, m_kind, r);
        if (m_shape.hasImage)
            o.setJson(u"has_image", picture ? "true" : "false");
        if (m_shape.imagePath) {
            // A stored name that no longer has a file is not given out: the path is put in only
            // when the picture was found.
            const QString path = m_kind.picture.byId ? byIdRoute(m_kind, r.id)
                                                     : m_kind.picture.pathPrefix + r.data.value(pictureKey()).toString();
            o.set(u"image_path", picture ? path : QString());
        }
        // Removed last, after the path was built, so a whole record does not show the stored name
        // under its own key.
        if (m_shape.whole)
            o.remove(pictureKey().toUtf8());
        o.writeTo(out);
    }

private:
    const Services &m_s;
    const ReceiptKind &m_kind;
    const ReceiptKind::Answer &m_shape;
    QList<QByteArray> m_keys;
};

// Goes through the list's writer and parses the result, so a single receipt follows the same rules
// as a row of a list.
QJsonObject answerOf(const Services &s, const ReceiptKind &kind, const ReceiptKind::Answer &shape, const Record &r)
{
    QByteArray text;
    Answers(s, kind, shape).writeTo(r, text);
    return QJsonDocument::fromJson(text).object();
}

Reply pictureReply(const QByteArray &png)
{
    if (png.isEmpty())
        return Reply::failure(404, QStringLiteral("No receipt image"));
    Reply reply;
    reply.contentType = "image/png";
    reply.body = png;
    reply.headers.append(qMakePair(QByteArray("Cache-Control"), QByteArray("private, no-store")));
    return reply;
}

// Every check on the fields comes before the picture is stored, so a refused form leaves no file
// behind.
Reply save(Services &s, const ReceiptKind &kind, const ApiRequest &request, const Account &caller)
{
    QJsonObject data;
    for (const QString &key : kind.keys)
        data.insert(key, request.param(key).value_or(QString()).trimmed());
    for (const QString &key : kind.required)
        if (data.value(key).toString().isEmpty())
            return refused(QStringLiteral("Please fill all required fields"));
    // Compared as whole paise, so no fraction of a double can make an equal payment look larger
    // than the total.
    const std::optional<qint64> total = paiseOf(data.value("total_amount").toString());
    const std::optional<qint64> paid = paiseOf(data.value("amount_paid").toString());
    if (!total || !paid || *total < 0 || *paid < 0)
        return refused(QStringLiteral("Amounts must be numbers of 0 or more"));
    if (*paid > *total)
        return refused(QStringLiteral("Amount paid cannot be more than the total amount"));
    const QDate date = QDate::fromString(data.value("receipt_date").toString(), Qt::ISODate);
    if (!date.isValid())
        return refused(QStringLiteral("Invalid receipt date"));
    // Worked out here whatever was sent: a total of 1500 and 1000.50 paid leave "499.50".
    data.insert("remaining_balance", rupees(*total - *paid));

    // No receipt without its picture, where the picture comes with the save.
    QString name;
    // A kind without a picture part saves an empty name, and its picture comes later through
    // savePicture.
    if (!kind.picturePart.isEmpty()) {
        auto stored = storePicture(s, kind, request.param(kind.picturePart).value_or(QString()));
        if (auto *refusal = std::get_if<Reply>(&stored))
            return *refusal;
        name = std::get<QString>(stored);
    }
    data.insert(pictureKey(), name);
    // What the dashboards and the month overview add up.
    data.insert("date", date.toString(Qt::ISODate));
    // The amount paid, not the total, as a number in rupees, while the form's own fields are
    // stored as texts.
    data.insert("amount", double(*paid) / 100.0);
    const std::optional<qint64> id = s.records.insert(caller.id, kind.kind, data);
    // Without a record nothing would name the new file, so it is taken away again.
    if (!id) {
        if (!name.isEmpty())
            QFile::remove(receiptFolderOf(s, kind) + QLatin1Char('/') + name);
        return Reply::failure(500, QStringLiteral("Failed to save receipt"));
    }
    return Reply::json({{"success", true}, {"receipt_id", *id}, {"message", "Receipt saved"}});
}

// A new picture for a saved receipt; the old one goes.
Reply savePicture(Services &s, const ReceiptKind &kind, const ApiRequest &request, const Account &caller)
{
    // A kind may send the id under another name for its picture; an empty name there means the
    // usual one. The mail call does the same with its own.
    const auto found = own(s, kind, request, caller, kind.pictureIdParam.isEmpty() ? kind.idParam : kind.pictureIdParam);
    if (!found.record)
        return found.refusal;
    auto stored = storePicture(s, kind, request.param(QStringLiteral("image")).value_or(QString()));
    if (auto *refusal = std::get_if<Reply>(&stored))
        return *refusal;
    // The new file is written first, then the record is changed, and the old file goes last. A
    // failure on the way therefore leaves the record naming the old file, which is still there.
    const QString name = std::get<QString>(stored);
    QJsonObject data = found.record->data;
    const QString old = data.value(pictureKey()).toString();
    data.insert(pictureKey(), name);
    if (!s.records.update(caller.id, found.record->id, data)) {
        QFile::remove(receiptFolderOf(s, kind) + QLatin1Char('/') + name);
        return Reply::failure(500, kind.picture.notStored);
    }
    // The old name is checked before it becomes a path to delete; an empty one means there was no
    // picture.
    if (UploadedFiles::isStoredName(old, pngOnly()))
        QFile::remove(receiptFolderOf(s, kind) + QLatin1Char('/') + old);
    // By stored name the path starts with `route` here, while the lists and the details put
    // `pathPrefix` before the same name.
    const QString path = kind.picture.byId ? byIdRoute(kind, found.record->id) : kind.picture.route + name;
    QJsonObject answer{{"success", true}, {"image_path", path}};
    if (kind.picture.answersFilePath)
        answer.insert("file_path", path);
    return Reply::json(answer);
}

Reply listReceipts(Services &s, const ReceiptKind &kind, const ApiRequest &request, const Account &caller)
{
    // A missing or unreadable number becomes 0, which the range test refuses.
    const int month = param(request, "month").toInt();
    const int year = param(request, "year").toInt();
    if (month < 1 || month > 12 || year < 1900 || year > 9999)
        return refused(QStringLiteral("Invalid month or year"));
    // Month 3 of 2024 gives "2024-03", compared with the start of the stored day; the padding
    // keeps month 1 from matching months 10 to 12.
    const QString prefix = QStringLiteral("%1-%2").arg(year).arg(month, 2, 10, QLatin1Char('0'));
    const QString search = kind.searchParam.isEmpty() ? QString() : request.param(kind.searchParam).value_or(QString()).trimmed();
    QList<Record> found;
    // Where a kind has `owns`, receipts of the same record kind that it does not claim are left
    // out.
    for (Record &r : s.records.list(caller.id, kind.kind)) {
        if ((kind.owns && !kind.owns(r.data)) || !r.data.value("receipt_date").toString().startsWith(prefix))
            continue;
        // Without a search text a receipt matches at once; otherwise one key containing it, in
        // upper or lower case, is enough.
        bool match = search.isEmpty();
        for (const QString &key : kind.searchKeys)
            match = match || r.data.value(key).toString().contains(search, Qt::CaseInsensitive);
        if (match)
            found.append(std::move(r));
    }
    // Newest first.
    stableSortRecordsBy(
        found, [](const Record &r) { return std::pair(r.data.value("receipt_date").toString(), r.id); },
        [](const auto &a, const auto &b) { return a.first != b.first ? a.first > b.first : a.second > b.second; });
    // One object for the whole list, so the keys are converted once and not for each row.
    const Answers answers(s, kind, kind.listed);
    ListAnswer out(u"receipts");
    for (const Record &r : found)
        answers.writeTo(r, out.next());
    return out.finish();
}

Reply details(Services &s, const ReceiptKind &kind, const ApiRequest &request, const Account &caller)
{
    const auto found = own(s, kind, request, caller, kind.idParam);
    if (!found.record)
        return found.refusal;
    return Reply::json({{"success", true}, {"receipt", answerOf(s, kind, kind.details, *found.record)}});
}

Reply image(Services &s, const ReceiptKind &kind, const ApiRequest &request, const Account &caller)
{
    const auto found = own(s, kind, request, caller, kind.idParam);
    if (!found.record)
        return found.refusal;
    return pictureReply(pictureOf(s, kind, *found.record));
}

// The address comes from the stored receipt and not from the request, so a caller can send a
// receipt only to the address saved with it.
Reply email(Services &s, const ReceiptKind &kind, const ApiRequest &request, const Account &caller)
{
    const auto found = own(s, kind, request, caller, kind.emailIdParam.isEmpty() ? kind.idParam : kind.emailIdParam);
    if (!found.record)
        return found.refusal;
    const QJsonObject &d = found.record->data;
    const QString to = d.value("email").toString().trimmed();
    // A rough test of form: one @, a point after it and no spaces.
    static const QRegularExpression address(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
    if (!address.match(to).hasMatch())
        return refused(kind.mail.noAddress);
    const QByteArray png = pictureOf(s, kind, *found.record);
    // Unless the kind calls the picture optional, a receipt without one is not sent.
    if (png.isEmpty() && !kind.mail.pictureOptional)
        return refused(kind.mail.noPicture);
    const QString file = kind.mail.attachment + QStringLiteral("%1.png").arg(found.record->id);
    QList<Outbox::Attachment> attachments;
    if (!png.isEmpty())
        attachments.append({file, "image/png", png});
    if (!s.outbox.send(to, kind.mail.subject + d.value(kind.mail.nameKey).toString(), kind.mail.body(d, caller), attachments))
        return Reply::failure(500, QStringLiteral("Failed to send email"));
    QJsonObject answer{{"success", true}, {"email", to}, {"message", kind.mail.sent}};
    // Told only where the picture is optional, since elsewhere a sent mail had one.
    if (kind.mail.pictureOptional)
        answer.insert("has_image", !png.isEmpty());
    for (const QString &key : kind.mail.echoed)
        answer.insert(key, d.value(key).toString());
    return Reply::json(answer);
}

// Sends nothing itself: it answers the text to share and where the picture can be fetched, with an
// empty address when the file is not there.
Reply chat(Services &s, const ReceiptKind &kind, const ApiRequest &request, const Account &caller)
{
    const auto found = own(s, kind, request, caller, kind.idParam);
    if (!found.record)
        return found.refusal;
    const bool picture = hasPicture(s, kind, *found.record);
    // The picture's address is a protected file: it is served only with the owner's token.
    const QString url = !picture ? QString()
        : kind.picture.byId      ? byIdRoute(kind, found.record->id)
                                 : kind.picture.route + found.record->data.value(pictureKey()).toString();
    return Reply::json({{"success", true}, {"message", kind.chatMessage(found.record->data, caller)},
                        {"image_url", url}, {"has_image", picture}});
}

// The result of `own` is handed on as it is, with its refusal if the record was not found.
Reply removeReceipt(Services &s, const ReceiptKind &kind, const ApiRequest &request, const Account &caller)
{
    return RecordResources::softDelete(s, caller, own(s, kind, request, caller, kind.idParam),
                                       QStringLiteral("Failed to delete receipt"), kind.deleted);
}

// "receipt_<id>.png" of the caller's own live receipts only.
Reply pictureById(Services &s, const ReceiptKind &kind, const Account &caller, const QString &name)
{
    // Up to 18 digits without a leading zero fit a qint64, so the conversion below cannot
    // overflow.
    static const QRegularExpression pattern(QStringLiteral("^receipt_([1-9][0-9]{0,17})\\.png$"));
    const auto match = pattern.match(name);
    if (!match.hasMatch())
        return Reply::failure(404, QStringLiteral("Not found"));
    const std::optional<Record> r = s.records.get(caller.id, match.captured(1).toLongLong());
    // The store was asked by owner and id alone, so the kind is tested here; another record of the
    // caller is answered like one that does not exist.
    if (!r || r->kind != kind.kind || (kind.owns && !kind.owns(r->data)))
        return Reply::failure(404, QStringLiteral("Not found"));
    return pictureReply(pictureOf(s, kind, *r));
}

}  // namespace

// Returns the name of a file already written. From then on the caller must either put it into a
// record or delete it.
std::variant<QString, Reply> storePicture(const Services &s, const ReceiptKind &kind, const QString &sent)
{
    const ReceiptKind::Picture &p = kind.picture;
    static const QRegularExpression header(QStringLiteral("^data:image/png;base64,"));
    // Some kinds insist on the data header; for the others it is taken off if it is there.
    if (p.headerRequired && !header.match(sent).hasMatch())
        return refused(p.noHeader);
    QString image = sent;
    image.remove(header);
    // Decoding stops at a wrong character and gives nothing, so damaged text gets the same answer
    // as no picture at all.
    const QByteArray png = QByteArray::fromBase64(image.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (png.isEmpty())
        return refused(p.missing);
    // Measured on the decoded bytes, not on the longer base64 text.
    if (png.size() > kMaxPicture)
        return Reply::failure(413, p.tooLarge);
    // Checked by its content.
    const auto accepted = UploadedFiles::acceptedImage(png, pngOnly());
    if (!accepted)
        return refused(p.notPng);
    // `keptAsSent` chooses between the bytes as they came and those the check handed back.
    const QString name = UploadedFiles::store(s, receiptFolderOf(s, kind), p.keptAsSent ? png : accepted->bytes, QStringLiteral("png"));
    if (name.isEmpty())
        return Reply::failure(500, p.notStored);
    return name;
}

// Callers test `record` first and use `refusal` only when it is empty. A receipt that `owns` does
// not claim is answered like a missing one, and its record is cleared so that no caller goes on
// with it.
RecordResources::Found own(const Services &s, const ReceiptKind &kind, const ApiRequest &request,
                           const Account &caller, const QString &param)
{
    RecordResources::Found found =
        RecordResources::ownRecord(s, request, caller, param, kind.kind, QStringLiteral("Receipt not found"));
    if (found.record && kind.owns && !kind.owns(found.record->data)) {
        found.record.reset();
        found.refusal = Reply::failure(404, QStringLiteral("Receipt not found"));
    }
    return found;
}

void add(RecordRoutes &routes, Router &router, Services &s, const ReceiptKind &kind)
{
    // The handlers outlive this call, so they share a copy of the kind instead of pointing at the
    // caller's. The services are held by reference and must outlive the routes.
    const auto k = std::make_shared<const ReceiptKind>(kind);
    using Op = Reply (*)(Services &, const ReceiptKind &, const ApiRequest &, const Account &);
    const auto call = [&](const RecordRoute &route, Op op, qint64 maxBody = -1) {
        routes.add(route, [&s, k, op](const ApiRequest &request, const Account &caller) { return op(s, *k, request, caller); },
                   maxBody);
    };
    // The picture travels as base64 text, in a form or in JSON: room for the largest one.
    const qint64 withPicture = kMaxPicture * 2;
    // A kind that lists no keys has nothing to save and gets no such route.
    if (!kind.keys.isEmpty())
        call(kind.save, save, withPicture);
    call(kind.savePicture, savePicture, withPicture);
    call(kind.list, listReceipts);
    call(kind.get, details);
    call(kind.image, image);
    for (const RecordRoute &route : kind.email)
        call(route, email);
    // The route exists only with a message function, because chat calls it without a test.
    if (kind.chatMessage)
        call(kind.chat, chat);
    call(kind.remove, removeReceipt);
    if (kind.picture.byId) {
        router.addBusinessFolder(HttpMethod::Get, kind.picture.route,
                                 [&s, k](const ApiRequest &, const Account &caller, const QString &name) {
                                     return pictureById(s, *k, caller, name);
                                 });
        // Pictures fetched by the receipt's id get no route by stored name.
        return;
    }
    // Fetched by stored name: the record resource's protected folder.
    RecordResource pictures;
    // This resource carries just the kind and its file part, enough to serve the pictures.
    pictures.kind = kind.kind;
    RecordFilePart file;
    file.key = pictureKey();
    file.folder = kind.picture.folder;
    file.route = kind.picture.route;
    file.types = pngOnly();
    file.maxBytes = kMaxPicture;
    pictures.file = file;
    routes.add(pictures);
    // A second address for the same files.
    if (!kind.picture.alsoAt.isEmpty()) {
        pictures.file->route = kind.picture.alsoAt;
        routes.add(pictures);
    }
}

namespace {

// The texts go in by one arg call, so a "%4" in a member's name is not taken for a place to fill.
// The balance may be stored as a number or as a text.
QString reminderText(const ReminderKind &kind, const QJsonObject &d, const QString &business)
{
    return QStringLiteral("Dear %1,\n\nThis is a friendly reminder that your %2 is due.\n\n%3\n"
                          "Remaining Balance: Rs. %4\nDue Date: %5\n\n"
                          "Please make the payment at your earliest convenience.\n\nBest regards,\n%6\n")
        .arg(kind.recipient(d), kind.due, kind.detail(d), d.value("remaining_balance").toVariant().toString(),
             d.value("due_date").toString(), business);
}

// Mails the reminders one by one; an item that fails gets its own outcome and does not stop the
// rest.
Reply send(Services &s, const ReminderKind &kind, const ApiRequest &request, const Account &caller)
{
    const std::variant<QJsonArray, QString> batch = kind.batch(request);
    if (const auto *refusal = std::get_if<QString>(&batch))
        return refused(*refusal, 400);
    const QJsonArray &items = std::get<QJsonArray>(batch);
    // Refused as a whole before the first mail, so no part of an oversized batch goes out.
    if (items.size() > kMaxBatch)
        return refused(QStringLiteral("At most %1 reminders at a time").arg(kMaxBatch), 400);
    // The signature comes from the account, never from the request.
    const QString business = caller.companyName.trimmed().isEmpty() ? kind.fallbackBusiness : caller.companyName.trimmed();
    int sent = 0, failed = 0, skipped = 0;
    QJsonArray results, skippedMembers;
    for (const QJsonValue &v : items) {
        // Takes a number or digits in a text. Anything else becomes 0, which is answered "not
        // found" without asking the store.
        const qint64 id = v.toObject().value(kind.batchIdKey).toVariant().toLongLong();
        QString outcome = QStringLiteral("sent");
        const std::optional<Record> r = id > 0 ? s.records.get(caller.id, id) : std::nullopt;
        if (!r || r->kind != kind.kind) {
            outcome = QStringLiteral("not found");
        } else {
            const QString to = r->data.value(kind.addressKey).toString().trimmed();
            // The record is read anew for each item and stamped after its mail, so the same id
            // twice in one batch finds the lock the second time.
            if (lockedUntil(s, r->data)) {
                outcome = QStringLiteral("locked");
            } else if (!to.contains(QLatin1Char('@'))) {
                outcome = QStringLiteral("no email");
            } else if (s.outbox.send(to, kind.subject + business, reminderText(kind, r->data, business))) {
                // Stamped only after the outbox took the mail: one that was not sent can be tried
                // again at once.
                QJsonObject d = r->data;
                d.insert("last_email_at", s.clock());
                s.records.update(caller.id, r->id, d);
            } else {
                outcome = QStringLiteral("not sent");
            }
        }
        // A locked reminder counts as skipped only for a kind with a summary; for the others it is
        // among the failed, beside "not found", "no email" and "not sent".
        if (kind.summary && outcome == QLatin1String("locked")) {
            ++skipped;
            // The lock may run out between the two readings of the clock, and the fallback then
            // leaves about 0. With 5,430,000 ms left the text is "1h 30m".
            const qint64 left = lockedUntil(s, r->data).value_or(s.clock()) - s.clock();
            skippedMembers.append(QJsonObject{{"name", kind.recipient(r->data)},
                                              {"remaining_human", QStringLiteral("%1h %2m").arg(left / 3600000).arg(left / 60000 % 60)}});
        } else {
            (outcome == QLatin1String("sent") ? sent : failed) += 1;
        }
        results.append(QJsonObject{{"reminder_id", id}, {"status", outcome}});
    }
    QJsonObject answer{{"success", true}, {"stats", QJsonObject{{"sent", sent}, {"failed", failed}}}, {"results", results}};
    if (kind.summary) {
        answer.insert("summary", QJsonObject{{"sent", sent}, {"failed", failed}, {"skipped", skipped}});
        answer.insert("skipped_members", skippedMembers);
    }
    if (kind.countsSent)
        answer.insert("sent_count", sent);
    return Reply::json(answer);
}

}  // namespace

// 12 and "12" both name member 12; a text that is no number names nobody.
std::optional<qint64> memberNamed(QByteArrayView text)
{
    // As the store reads a record's whole number (RecordStore::wholeNumbers: a number or digits).
    bool ok = false;
    const qint64 n = RecordData::valueOf(text).toVariant().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

namespace {

// How many pieces inPieces cuts `count` items into: one for a few
// thousand, at most eight (the first reminders of 87,500 members were made
// in 106 ms in four, 55 to 99 in eight, with other work on the machine).
int piecesFor(qsizetype count)
{
    // 10,000 items make 2 pieces and 100,000 would make 24, held to 8. An empty list still gets
    // one piece.
    constexpr qsizetype kLeast = 4096;
    return int(std::clamp<qsizetype>(count / kLeast, 1, 8));
}

// `part(piece, first, last)` over [0, count) in piecesFor(count) pieces in
// their order, side by side on threads of their own (this one takes the
// first): a list of 100,000 rows is written by several processors, not one.
void inPieces(qsizetype count, const std::function<void(int piece, qsizetype first, qsizetype last)> &part)
{
    const int pieces = piecesFor(count);
    // A piece ends where the next begins, so nothing is left out or done twice: 12,289 items in
    // three pieces split at 4096 and 8192.
    const auto bound = [count, pieces](int piece) { return count * piece / pieces; };
    // The pieces run at the same time, so `part` may write only to what belongs to its own piece.
    // It must not throw: an exception that leaves a thread, or skips the joins below, ends the
    // program.
    std::vector<std::thread> others;
    for (int piece = 1; piece < pieces; ++piece)
        others.emplace_back([&part, &bound, piece] { part(piece, bound(piece), bound(piece + 1)); });
    part(0, 0, bound(1));
    // The threads use `part` and `bound` by reference, so they must be finished before this
    // function returns.
    for (std::thread &t : others)
        t.join();
}

}  // namespace

namespace {

// The owners' kinds that no pending list has been answered for yet, or
// whose last one was handed over to add records: their next call on a
// reader first reads only the members the records name, so that one that
// must add hands itself over before writing 100,000 rows it would throw
// away (the first list over a store filled meanwhile). Once a list was
// answered, the next reads its rows first: after the adding there are
// seldom more to add. The order of the work only: the answer is the same.
class MayAdd {
public:
    // Whether this call reads the members named first: on a reader, one call
    // reads one state of the store, so those it names before the rows are
    // the same after them.
    static bool namedFirst(const Services &s, qint64 owner, const QString &kind)
    {
        // Where the call may write there is nothing to hand over, so the rows can be read first.
        if (s.db.writes())
            return false;
        const QMutexLocker lock(&mutex());
        return !known().contains(key(s, owner, kind));
    }
    // The members the records name (by their `memberKey`), deleted ones' too.
    static QSet<qint64> named(const Services &s, qint64 owner, const QString &kind, const QByteArray &memberKey)
    {
        // Deleted records are read too, so a member whose reminder was deleted counts as having
        // one and is not given another.
        QSet<qint64> out;
        s.records.forEachValueText(owner, kind, QString::fromUtf8(memberKey), [&out](QByteArrayView text) {
            if (const std::optional<qint64> member = memberNamed(text))
                out.insert(*member);
        }, RecordStore::Which::All);
        return out;
    }
    // Called after each attempt to add. A refused one clears the note, so the call that follows on
    // a reader checks the names first again.
    static void set(const Services &s, qint64 owner, const QString &kind, bool mayAdd)
    {
        const QMutexLocker lock(&mutex());
        if (mayAdd)
            known().remove(key(s, owner, kind));
        else
            known().insert(key(s, owner, kind));
    }

private:
    // The database's address is part of the key, so two stores open in one process do not share
    // notes.
    static QString key(const Services &s, qint64 owner, const QString &kind)
    {
        return QString::number(quintptr(&s.db)) + QLatin1Char(' ') + QString::number(owner) + QLatin1Char(' ') + kind;
    }
    static QMutex &mutex()
    {
        static QMutex m;
        return m;
    }
    // Used only with the mutex held, as calls on several threads come here. It lives in memory:
    // after a restart the first list on a reader takes the careful order once more.
    static QSet<QString> &known() // the kinds whose last list was answered
    {
        static QSet<QString> k;
        return k;
    }
};

}  // namespace

// `keys[memberAt]` must be the key that names the member. `write` appends one row to the text it
// is given and says which lists the row belongs to; it is called from several threads at once, so
// it must not change anything shared.
Reply pendingLists(Services &s, const Account &caller, const QString &kind, const QList<QByteArray> &keys, qsizetype memberAt,
                   const std::function<ReminderKind::Made(const QSet<qint64> &known, QList<Record> &added)> &add,
                   const std::function<PendingRow(const Record &r, const QList<QByteArray> &texts, QByteArray &out)> &write,
                   const QJsonObject &extra)
{
    QList<Record> added;
    const bool namedFirst = MayAdd::namedFirst(s, caller.id, kind);
    if (namedFirst) {
        const ReminderKind::Made made = add(MayAdd::named(s, caller.id, kind, keys[memberAt]), added);
        MayAdd::set(s, caller.id, kind, made == ReminderKind::Made::Refused);
        // Handed over before a single row is read or written.
        if (made == ReminderKind::Made::Refused)
            return Router::writeAlone();
    }
    // The records read first, then written in pieces side by side: each
    // piece's rows into one text of its own, the lists naming rows in them.
    struct Written {
        QByteArray text;
        std::vector<std::pair<qsizetype, qsizetype>> rows; // where each row starts and ends
        std::vector<qsizetype> owing, dueToday;            // of those rows
        QSet<qint64> known;
    };
    std::vector<Written> pieces;
    const auto writeAll = [&](const std::vector<Record> &records) {
        // Runs twice, for the stored records and for the added ones. The second run puts its
        // pieces after the first, which keeps the rows in order.
        const qsizetype from = qsizetype(pieces.size());
        // Sized before the threads start: growing the vector later would move the pieces they are
        // writing to.
        pieces.resize(size_t(from + piecesFor(qsizetype(records.size()))));
        inPieces(qsizetype(records.size()), [&](int piece, qsizetype first, qsizetype last) {
            Written &w = pieces[size_t(from + piece)];
            for (qsizetype i = first; i < last; ++i) {
                const Record &r = records[size_t(i)];
                // What picks a record's lists and what it is written from, read in one pass over its stored text.
                const QList<QByteArray> texts = r.data.valueTexts(keys);
                // Noted before the test for deletion, so a deleted record still speaks for its
                // member.
                if (const std::optional<qint64> member = memberNamed(texts[memberAt]))
                    w.known.insert(*member);
                if (r.deletedAtMs)
                    continue;
                const qsizetype at = w.text.size();
                const PendingRow row = write(r, texts, w.text);
                if (!row.listed) {
                    // Takes back what `write` appended for a row that is not listed.
                    w.text.truncate(at);
                    continue;
                }
                // The row's index is the present size, as the row itself is added only below; the
                // order of these steps matters.
                if (row.owing)
                    w.owing.push_back(qsizetype(w.rows.size()));
                if (row.dueToday)
                    w.dueToday.push_back(qsizetype(w.rows.size()));
                // Kept as offsets because the text moves as it grows.
                w.rows.emplace_back(at, w.text.size());
            }
        });
    };
    {
        // The block frees the records before more are made; the pieces hold what is needed of
        // them.
        std::vector<Record> records;
        s.records.forEach(caller.id, kind, [&records](Record &&r) {
            records.push_back(std::move(r));
            return true;
        }, RecordStore::Which::All);
        writeAll(records);
    }
    // The records added take the later ids: written after the others, from
    // their texts as stored, the rows stay in the order of the ids.
    if (!namedFirst) {
        // The members were gathered while the rows were written, so the records need no second
        // reading. If the addition is refused, the rows made so far are dropped and the whole call
        // is run again.
        QSet<qint64> known;
        for (const Written &w : pieces)
            known.unite(w.known);
        const ReminderKind::Made made = add(known, added);
        MayAdd::set(s, caller.id, kind, made == ReminderKind::Made::Refused);
        if (made == ReminderKind::Made::Refused)
            return Router::writeAlone();
    }
    writeAll(std::vector<Record>(std::make_move_iterator(added.begin()), std::make_move_iterator(added.end())));
    QList<QByteArray> reminders, owed, due;
    for (const Written &w : pieces) {
        // The rows are not copied: these arrays point into the pieces' texts, which must stay
        // unchanged until the reply is built. One row can stand in all three lists.
        const auto rowText = [&w](qsizetype i) {
            const auto &[start, end] = w.rows[size_t(i)];
            return QByteArray::fromRawData(w.text.constData() + start, end - start);
        };
        for (qsizetype i = 0; i < qsizetype(w.rows.size()); ++i)
            reminders.append(rowText(i));
        for (const qsizetype i : w.owing)
            owed.append(rowText(i));
        for (const qsizetype i : w.dueToday)
            due.append(rowText(i));
    }
    return Reply::jsonLists({{"due_today", due}, {"pending_fees", owed}, {"reminders", reminders}}, extra);
}

// Returns None when nobody lacks a record, Refused when one is needed but this call may not write,
// and Added once they are stored. `make` gives nothing for a member who needs no record, and it
// can be called from several threads at once.
ReminderKind::Made addForMembersWithout(Services &s, qint64 owner, const QString &memberKind, const QString &dueKind,
                                        const QSet<qint64> &known,
                                        const std::function<std::optional<QByteArray>(const Record &member)> &make,
                                        QList<Record> *added)
{
    // Only the ids are read at first, so the usual case of nobody missing costs no member's data.
    const QList<qint64> members = s.records.ids(owner, memberKind);
    QList<qint64> unknown;
    for (const qint64 id : members)
        if (!known.contains(id))
            unknown.append(id);
    if (unknown.isEmpty())
        return ReminderKind::Made::None;
    // A reader stops at the first record to add: the call is answered again where it may write.
    const bool writes = s.db.writes();
    bool refused = false;
    QList<QByteArray> made;
    // Returns whether to read on. On a reader the first text made is enough to know that the call
    // must be handed over.
    const auto take = [&](const Record &m) {
        std::optional<QByteArray> text = make(m);
        if (!text)
            return true;
        if (!writes) {
            refused = true;
            return false;
        }
        made.append(std::move(*text));
        return true;
    };
    // When fewer than one in eight are missing, they are fetched one by one. Of 100 members, 5
    // missing give 40, below 100, and are fetched singly; 13 give 104, and the members are read
    // through.
    if (unknown.size() * 8 < members.size()) {
        for (const qint64 id : unknown)
            if (const std::optional<Record> m = s.records.get(owner, id); m && !take(*m))
                break;
    } else if (!writes) {
        // Known members are passed over, and the reading ends as soon as `take` says no.
        s.records.forEach(owner, memberKind, [&](Record &&m) { return known.contains(m.id) || take(m); });
    } else {
        // Where it writes, every member is read first and the records made in pieces side by side.
        std::vector<Record> without;
        s.records.forEach(owner, memberKind, [&](Record &&m) {
            if (!known.contains(m.id))
                without.push_back(std::move(m));
            return true;
        });
        // One slot for each member: the threads write without a lock, and the records keep the
        // members' order.
        std::vector<std::optional<QByteArray>> texts(without.size());
        inPieces(qsizetype(without.size()), [&](int, qsizetype first, qsizetype last) {
            for (qsizetype i = first; i < last; ++i)
                texts[size_t(i)] = make(without[size_t(i)]);
        });
        for (std::optional<QByteArray> &text : texts)
            if (text)
                made.append(std::move(*text));
    }
    if (refused)
        return ReminderKind::Made::Refused;
    if (made.isEmpty())
        return ReminderKind::Made::None;
    // The batch needs its name: it lasts until the function returns, while an unnamed one would
    // end before the insert.
    const Database::Batch batch(s.db);
    s.records.insertTexts(owner, dueKind, made, added);
    return ReminderKind::Made::Added;
}

// Writes a stored value as a JSON text. A number, a null or a missing value becomes an empty text,
// and one with a backslash is parsed and written anew.
void appendStoredText(QByteArray &out, QByteArrayView stored)
{
    if (!stored.startsWith('"')) {
        out += "\"\"";
        return;
    }
    // Written by the store as Qt writes a text: one without escapes is copied as it is.
    if (!stored.contains('\\'))
        out += stored;
    else
        appendJsonString(out, RecordData::valueOf(stored).toString());
}

namespace {

Reply records(Services &s, const ReminderKind &kind, const Account &caller)
{
    // The listed keys' texts, then the member a record names.
    QList<QByteArray> keys;
    for (const QString &key : kind.recordKeys)
        keys.append(key.toUtf8());
    // Put last, so `texts.last()` finds it and the loops over the listed keys stop one short of
    // it.
    keys.append("member_id");
    const RowKeys row(QStringList{QStringLiteral("id")} + kind.recordKeys);
    // The size fits because the id takes the place that the member's key leaves: three listed keys
    // make four texts read and four values written. The views point at texts of the record in hand
    // and are set again for the next one.
    QVarLengthArray<QByteArrayView, 24> values(keys.size());
    // Written straight from the stored text: 100,000 reminders are not parsed.
    // One reading of the records, deleted ones too, gives the members they
    // name and the list; the records given to members then are read after
    // it, alone (theirs are the later ids).
    ListAnswer out(u"reminders");
    // An owner's first list on a reader reads the members named first, as the pending fees do.
    const bool namedFirst = kind.refresh && MayAdd::namedFirst(s, caller.id, kind.kind);
    // The additions come before the reading here, so the first pass already includes the new
    // records and ends the loop.
    if (namedFirst) {
        const ReminderKind::Made made = kind.refresh(s, caller, MayAdd::named(s, caller.id, kind.kind, "member_id"));
        MayAdd::set(s, caller.id, kind.kind, made == ReminderKind::Made::Refused);
        if (made == ReminderKind::Made::Refused)
            return Router::writeAlone();
    }
    qint64 lastId = 0;
    // At most two passes. The first reads everything; if reminders were then added, the second
    // starts after the last id seen and picks up just those.
    for (bool first = true;; first = false) {
        QSet<qint64> known;
        s.records.forEach(caller.id, kind.kind, [&](const Record &r) {
            // Deleted records count too, so the second pass starts after everything the first one
            // read.
            lastId = std::max(lastId, r.id);
            const QList<QByteArray> texts = r.data.valueTexts(keys);
            if (kind.refresh)
                if (const std::optional<qint64> member = memberNamed(texts.last()))
                    known.insert(*member);
            if (r.deletedAtMs)
                return true;
            const QByteArray id = QByteArray::number(r.id);
            values[0] = id;
            for (qsizetype i = 0; i + 1 < keys.size(); ++i)
                values[i + 1] = texts[i];
            if (kind.decorate) {
                JsonRow decorated;
                // An empty view means the record has no such key, and the key is left out of the
                // row handed to `decorate`.
                for (qsizetype i = 0; i < values.size(); ++i)
                    if (!values[i].isEmpty())
                        decorated.addJson(i == 0 ? QStringLiteral("id") : kind.recordKeys[i - 1], values[i]);
                kind.decorate(decorated, r.data);
                decorated.takeInto(out.next());
            } else {
                row.write(out.next(), values.constData());
            }
            return true;
        }, kind.refresh ? RecordStore::Which::All : RecordStore::Which::Live, first ? 0 : lastId);
        // Asked for once, after the first pass; the second pass therefore gets None and finishes
        // the list.
        const ReminderKind::Made made = first && kind.refresh && !namedFirst ? kind.refresh(s, caller, known) : ReminderKind::Made::None;
        if (first && kind.refresh && !namedFirst)
            MayAdd::set(s, caller.id, kind.kind, made == ReminderKind::Made::Refused);
        // The rows written so far are dropped with `out`, and the call is answered again where it
        // may write.
        if (made == ReminderKind::Made::Refused)
            return Router::writeAlone();
        if (made == ReminderKind::Made::None)
            return out.finish();
    }
}

// The record, the kind's own check, the amounts and the date are all tested before the data is
// touched, so a refusal changes nothing.
Reply updateReceipt(Services &s, const ReminderKind &kind, const ApiRequest &request, const Account &caller)
{
    const auto found =
        RecordResources::ownRecord(s, request, caller, QStringLiteral("reminder_id"), kind.kind, kind.notFound);
    if (!found.record)
        return found.refusal;
    if (kind.check)
        if (const std::optional<QString> refusal = kind.check(request))
            return refused(*refusal, kind.refusalStatus);
    // The amounts are turned into paise only to test them; what is stored is the text as it was
    // sent, trimmed.
    const QString fee = request.param(kind.feeKey).value_or(QString()).trimmed();
    const QString balance = param(request, "remaining_balance");
    const std::optional<qint64> feePaise = paiseOf(fee);
    const std::optional<qint64> balancePaise = paiseOf(balance);
    if (!feePaise || !balancePaise || *feePaise < 0 || *balancePaise < 0)
        return refused(kind.badAmounts, kind.refusalStatus);
    const QDate due = QDate::fromString(param(request, "due_date"), Qt::ISODate);
    if (!due.isValid())
        return refused(QStringLiteral("Invalid due date"), kind.refusalStatus);
    // Starts from the stored data, so keys that this form does not name are kept.
    QJsonObject d = found.record->data;
    d.insert(kind.feeKey, fee);
    d.insert("remaining_balance", balance);
    d.insert("due_date", due.toString(Qt::ISODate));
    // Runs after the common keys are set, so a kind can still change them, and before the stamp,
    // which it cannot.
    if (kind.write)
        kind.write(request, d, due);
    // The services' clock, written as local time of the server.
    d.insert(kind.stampKey, QDateTime::fromMSecsSinceEpoch(s.clock()).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    if (!s.records.update(caller.id, found.record->id, d))
        return Reply::failure(500, QStringLiteral("Failed to update reminder"));
    return Reply::json({{"success", true}, {"message", "Reminder updated"}});
}

}  // namespace

void add(RecordRoutes &routes, Services &s, const ReminderKind &kind)
{
    // As for receipts, the handlers share a copy of the kind, while the services must outlive the
    // routes.
    const auto k = std::make_shared<const ReminderKind>(kind);
    // The lists read beside other calls; one that finds records to add first is answered again alone.
    routes.add(kind.pending, [&s, k](const ApiRequest &, const Account &caller) { return k->pendingList(s, caller); }, -1,
               true);
    routes.add(kind.send, [&s, k](const ApiRequest &request, const Account &caller) { return send(s, *k, request, caller); });
    routes.add(kind.records, [&s, k](const ApiRequest &, const Account &caller) { return records(s, *k, caller); }, -1,
               true);
    routes.add(kind.update, [&s, k](const ApiRequest &request, const Account &caller) { return updateReceipt(s, *k, request, caller); });
}

}  // namespace ReceiptResources

namespace {

// A receipt's picture as `receipt_image`, the stored path its card opens it
// by: `folder` and the picture's stored name.
DeletedData::Tab receiptBinTab(DeletedData::Names alsoAs, QString folder)
{
    DeletedData::Tab t = DeletedData::tab(RecordKinds::feeReceipt, "list_receipts", "receipts", "restore_receipt",
                                          "receipt_id", std::move(alsoAs));
    // The folder is moved into the function, which runs later for each deleted receipt. The path
    // is added only for a name of the stored form, and a `receipt_image` already there is kept.
    t.fill = [folder = std::move(folder)](const RecordStore &, qint64, QJsonObject &o) {
        const QString name = o.value("image_name").toString();
        if (UploadedFiles::isStoredName(name, {QStringLiteral("png")}))
            DeletedData::putIfMissing(o, "receipt_image", folder + name);
    };
    return t;
}

} // namespace

TESSA_BIN_TABS(addReceiptBinTabs)
{
    // Pairs of a receipt's own key and the further name it is also given under; the gym and the
    // library share them.
    const DeletedData::Names memberReceiptNames{{"member_name", "title"}, {"total_amount", "amount"}, {"receipt_date", "date"}};
    DeletedData::addTab(BusinessCategories::gym, 10,
                        receiptBinTab(memberReceiptNames, QStringLiteral("institute/gym_receipt_images/")));
    // Uses the plain tab, so the library's deleted receipts get no `receipt_image`.
    DeletedData::addTab(BusinessCategories::library, 10,
                        DeletedData::tab(RecordKinds::feeReceipt, "list_receipts", "receipts", "restore_receipt",
                                         "receipt_id", memberReceiptNames));
    // The institute's receipts get no `title`, and their pictures lie in a folder of their own.
    DeletedData::addTab(BusinessCategories::institute, 0,
                        receiptBinTab({{"total_amount", "amount"}, {"receipt_date", "date"}},
                                      QStringLiteral("receipt_images/")));
}

// Three kinds of business keep their receipts under the same record kind, but each has its own
// path. The rows are looked for under "receipts", the key that listReceipts writes.
TESSA_SERVED_KIND(RecordKinds::feeReceipt,
                  {{Business::Gym}, "/institute/gym_receipt_mobile_api1",
                   Form, ServedKinds::thisMonth({{"action", "get_receipts"}}), "receipts"},
                  {{Business::Library}, "/institute/get_library_receipts_mobile1",
                   Form, ServedKinds::thisMonth(), "receipts"},
                  {{Business::Institute}, "/institute/get_receipts2",
                   Form, ServedKinds::thisMonth({{"search", ""}}), "receipts"});

// Hotel bills are another record kind, but their rows come under the same key.
TESSA_SERVED_KIND(RecordKinds::hotelBill,
                  {{Business::Hotel}, "/institute/get_bill_details_mobile1",
                   Form, ServedKinds::thisMonth({{"action", "get_receipts"}}), "receipts"});

}  // namespace tessa::backend
