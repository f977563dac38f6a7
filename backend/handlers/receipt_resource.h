#pragma once

#include "http/reply.h"
#include "store/record_data.h"

#include "handlers/record_resource.h"

#include <QDate>
#include <QJsonObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <variant>

namespace tessa::backend {

class Router;

// A kind of receipt as the stand-in serves it (an institute's fee receipts,
// a gym's membership receipts, a hotel's bills): saved with its picture,
// listed by month, shown, its picture as bytes, e-mailed with the picture
// attached, soft-deleted. The kind gives its paths, field names, answer
// keys and texts; the calls are the same. Every call reaches only the
// caller's own receipts; pictures go only to the owning account.
struct ReceiptKind {
    // Made and destroyed out of line: its many texts would otherwise be
    // built and freed again in every file that describes one.
    ReceiptKind();
    ~ReceiptKind();
    ReceiptKind(const ReceiptKind &);
    ReceiptKind(ReceiptKind &&) noexcept;
    ReceiptKind &operator=(const ReceiptKind &);
    ReceiptKind &operator=(ReceiptKind &&) noexcept;
    QString kind; // the RecordStore kind
    // Receipts of several businesses may share a kind: which are this one's
    // (none: all of them).
    std::function<bool(const RecordData &data)> owns;
    QString idParam = QStringLiteral("receipt_id");
    QString emailIdParam; // empty: idParam
    QString pictureIdParam; // the picture's own call; empty: idParam

    // Saved from a form that carries the picture (empty `keys`: saved by
    // the business's own call).
    QStringList keys;     // kept as text, trimmed
    QStringList required; // not blank
    QString picturePart;  // the data address's field; empty: the picture comes by its own call

    // The receipt picture: a PNG sent as a data address, kept under a name
    // the server makes in `folder`.
    struct Picture {
        QString folder;
        // Fetched by stored name below `route` (e.g. "/receipt_images/"),
        // or as "receipt_<id>.png" when `byId`.
        QString route;
        // Also fetched by stored name below this (the deleted-data bin's address).
        QString alsoAt;
        bool byId = false;
        // Receipts that give `image_path` by stored name: this before it.
        QString pathPrefix;
        bool headerRequired = false; // "data:image/png;base64," must lead
        // Kept as sent once it decodes as a PNG, rather than written again
        // (clients compare the bytes they fetch with what they sent).
        bool keptAsSent = false;
        bool answersFilePath = false; // a stored picture's answer names it as `file_path` too
        QString noHeader;
        QString missing = QStringLiteral("The receipt picture is missing");
        QString tooLarge = QStringLiteral("The receipt picture is too large");
        QString notPng = QStringLiteral("The receipt picture is not a PNG image");
        QString notStored = QStringLiteral("Failed to store the receipt picture");
    } picture;

    // What a receipt's answer holds: its id, these keys as text and, where
    // asked, the whole record (without the stored picture name), whether
    // it has a picture and where it is fetched from.
    struct Answer {
        QStringList keys;
        bool whole = false;
        bool hasImage = false;
        bool imagePath = false;
    };
    Answer listed, details;
    QString searchParam;    // empty: no search
    QStringList searchKeys; // searched for a part of the text, any case

    struct Mail {
        QString noAddress;
        QString noPicture = QStringLiteral("The receipt picture is missing");
        QString subject;  // before the receipt's `nameKey`
        QString nameKey;
        QString attachment; // the file's name before "<id>.png"
        QString sent = QStringLiteral("Receipt sent");
        // A receipt without a stored picture is mailed without it (the
        // answer's `has_image` says so), rather than refused.
        bool pictureOptional = false;
        QStringList echoed; // receipt keys the answer repeats
        std::function<QString(const QJsonObject &receipt, const Account &caller)> body;
    } mail;

    // A message to hand to a chat with the picture's protected address.
    std::function<QString(const QJsonObject &receipt, const Account &caller)> chatMessage;

    // What a delete answers: a note and the day the receipt goes for good.
    RecordResources::Deleted deleted;

    RecordRoute save, list, get, image, chat, remove, savePicture;
    QList<RecordRoute> email;
};

// Pending-fee reminders: the kind's own list of what is due, the batch
// e-mail with its per-record lock, the records' list and their editing.
struct ReminderKind {
    QString kind;
    std::function<Reply(Services &, const Account &)> pendingList;
    QString addressKey; // the e-mail address in the record
    // The batch: its array, or the refusal's text.
    std::function<std::variant<QJsonArray, QString>(const ApiRequest &)> batch;
    QString subject; // before the business's name
    QString fallbackBusiness;
    // The mail: to whom, what is due and the line that says for what.
    std::function<QString(const QJsonObject &record)> recipient;
    QString due;
    std::function<QString(const QJsonObject &record)> detail;
    bool countsSent = false; // `sent_count` beside `stats`
    QString batchIdKey = QStringLiteral("reminder_id"); // what names a record in the batch
    // A `summary` of sent, failed and skipped (a record under the lock is
    // skipped, not failed) with the skipped members' names and waits.
    bool summary = false;

    // Records as listed: the id, these keys where the record has them, and
    // whatever `decorate` adds.
    QStringList recordKeys;
    std::function<void(JsonRow &out, const RecordData &data)> decorate;
    // New records from other ones (a member's pending fee), given the
    // members the records name (deleted ones too), made as the records are
    // read; `Refused` when it had records to add and the connection only reads.
    enum class Made { None, Added, Refused };
    std::function<Made(Services &, const Account &, const QSet<qint64> &known)> refresh;

    // Editing one record: the fee and the balance (amounts of 0 or more) and
    // the due date, then the kind's own fields.
    QString notFound;
    QString feeKey;
    QString badAmounts;
    int refusalStatus = 200;
    QString stampKey; // the time of the edit
    // Checked before the amounts: a refusal's text, if any.
    std::function<std::optional<QString>(const ApiRequest &)> check;
    std::function<void(const ApiRequest &, QJsonObject &data, const QDate &due)> write;

    RecordRoute pending, send, records, update;
};

namespace ReceiptResources {

// A reminder e-mail locks its record for a day.
constexpr qint64 kEmailLockMs = 24LL * 3600 * 1000;
constexpr int kMaxBatch = 200;
constexpr qint64 kMaxPicture = 5 * 1024 * 1024;

// An amount in paise; none when the text does not read as one up to `most` rupees.
std::optional<qint64> paiseOf(const QString &text, double most = 1e13);
// Paise as rupees with two decimals.
QString rupees(qint64 paise);
QString param(const ApiRequest &request, const char *name);
Reply refused(const QString &message, int status = 200);
// The member a record names by the stored text of its `member_id`, if it
// names one (a record deleted too: its member is not given another).
std::optional<qint64> memberNamed(QByteArrayView text);
// The live members of `memberKind` that no record of `known` names, each
// handed to `make` as it is read, in the order of their ids (where they are
// few, only they are read): the stored text of the `dueKind` record it is
// given, or none. Those made are added together, in one transaction;
// `Refused` at the first one made when the call's connection only reads.
// `added`: the records added, as stored.
ReminderKind::Made addForMembersWithout(Services &s, qint64 owner, const QString &memberKind, const QString &dueKind,
                                        const QSet<qint64> &known,
                                        const std::function<std::optional<QByteArray>(const Record &member)> &make,
                                        QList<Record> *added = nullptr);
// A stored value's text as the JSON text of the value's toString() (a text
// as it is, anything else ""), as Qt writes it.
void appendStoredText(QByteArray &out, QByteArrayView stored);
// A pending-fee answer's lists a record's row goes in: none, or the
// reminders and maybe the fees owing and those due today.
struct PendingRow {
    bool listed = false;
    bool owing = false;
    bool dueToday = false;
};
// The pending fees of a reminder kind as {due_today, pending_fees,
// reminders, ...extra}: its records read once, deleted ones too, each read
// for `keys` (`memberAt`: the text of the member it names); a live one
// written by `write` at the end of the text it is given, which says where it
// goes. `add` then gives the members named by none theirs, and hands over
// the records it added, written after the others (`Refused`: the answer is
// Router::writeAlone()).
Reply pendingLists(Services &s, const Account &caller, const QString &kind, const QList<QByteArray> &keys, qsizetype memberAt,
                   const std::function<ReminderKind::Made(const QSet<qint64> &known, QList<Record> &added)> &add,
                   const std::function<PendingRow(const Record &r, const QList<QByteArray> &texts, QByteArray &out)> &write,
                   const QJsonObject &extra = {});
// A stored value's text (a number or a quoted decimal) in paise, as paiseOf
// reads the value as text; a plain decimal is read straight from the text.
std::optional<qint64> paiseOfStored(QByteArrayView text, double most = 1e13);
// The day a stored value's text begins with, as QDate::fromString reads the
// first ten characters of the value's text (ISO); plain digits read in place.
QDate dayOfStored(QByteArrayView text);
// When a record's reminder lock ends (none: not locked).
std::optional<qint64> lockedUntil(const Services &s, const RecordData &data);

// The picture sent as a data address, stored; its name or the refusal.
std::variant<QString, Reply> storePicture(const Services &s, const ReceiptKind &kind, const QString &sent);
// The caller's own live receipt named by `param`.
RecordResources::Found own(const Services &s, const ReceiptKind &kind, const ApiRequest &request,
                           const Account &caller, const QString &param);

// Adds the kind's calls.
void add(RecordRoutes &routes, Router &router, Services &s, const ReceiptKind &kind);
void add(RecordRoutes &routes, Services &s, const ReminderKind &kind);

}  // namespace ReceiptResources

}  // namespace tessa::backend
