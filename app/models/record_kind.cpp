/*
 * Carries out what the record kinds describe as data: it judges and packs picked files, turns form
 * input into the parameters of a call, reads records out of answers, and checks and tidies typed
 * values. For a call, shapeFor() picks the shape and input() fills the parameters from the same
 * RecordInput, so both need to see the same file and attachments. The answer is then read by
 * records() or record(), with successText() for the words. Files are judged by accepts() or
 * refusalOf() before partOf() packs them, as partOf() does not check the accepted types or sizes.
 * The chained setters change the field, form or rule they are called on and return it.
 */
#include "record_kind.h"

#include "core/app_services.h"
#include "core/json_read.h"
#include "core/text_scan.h"
#include "documents/picture_content.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

// Sets the four together, defaults included. Called after positive(), it replaces the required
// mark that positive() made.
RecordField &RecordField::as(QString text, int columns, bool mark, QString hintText)
{
    label = std::move(text);
    span = columns;
    required = mark;
    hint = std::move(hintText);
    return *this;
}

// Gives the label listed for another field's value, ignoring case and outer spaces in that value.
// The first match wins, and a value not listed falls back to the field's plain label.
QString RecordField::labelFor(const QString &value) const
{
    for (const auto &[v, text] : labels)
        if (v.compare(value.trimmed(), Qt::CaseInsensitive) == 0)
            return text;
    return label;
}

namespace {
// The names of the kinds a file's content tells (a picture or a PDF).
bool namesContent(const QString &type)
{
    return PictureContent::pictureExtensions().contains(type) || type == QLatin1String("pdf");
}

// Pictures of kinds the back end does not take, by their names.
bool otherPicture(const QString &type)
{
    static const QStringList others{QStringLiteral("bmp"), QStringLiteral("heic"), QStringLiteral("heif"), QStringLiteral("tif"),
                                    QStringLiteral("tiff")};
    return others.contains(type);
}

// The name's extension, and its kind's other spelling ("jpeg" for "jpg").
bool takenType(const QStringList &types, const QString &type)
{
    // The comparison is case-sensitive, so callers pass the suffix in lower case.
    return types.contains(type) || (type == QLatin1String("jpg") && types.contains(QLatin1String("jpeg")))
           || (type == QLatin1String("jpeg") && types.contains(QLatin1String("jpg")));
}
} // namespace

// Tells the kind from the bytes first and from the name where they tell nothing: a PNG named
// "a.jpg" is "png", a text file named "notes.TXT" is "txt".
QString RecordFile::typeOf(const QString &path)
{
    const QString byContent = PictureContent::extensionOf(PictureContent::inspect(path).kind);
    return byContent.isEmpty() ? QFileInfo(path).suffix().toLower() : byContent;
}

bool RecordFile::accepts(const QString &path) const
{
    const QString type = typeOf(path);
    // With nameTaken set, the name must fit as well as the content, so a PNG named "a.dat" is
    // turned down here.
    if (nameTaken && !takenType(types, QFileInfo(path).suffix().toLower()))
        return false;
    // A name that claims a picture or a PDF its bytes do not hold is not one.
    if (namesContent(type) && PictureContent::inspect(path).kind == PictureContent::Kind::None)
        return false;
    return takenType(types, type);
}

// The first limit whose types fit is used, and null means no limit is set for this type. The
// pointer leads into the file's own list and lasts as long as that list is unchanged.
const RecordFile::Limit *RecordFile::limitOf(const QString &path) const
{
    const QString type = typeOf(path);
    for (const Limit &limit : limits)
        if (takenType(limit.types, type))
            return &limit;
    return nullptr;
}

// Returns the text to show, or an empty string when the file may be taken. The type is settled
// before the size, so a large file of a wrong type is reported for its type.
QString RecordFile::refusalOf(const QString &path) const
{
    // Judged by its bytes where they are a picture's or a PDF's, whatever
    // its name says; other documents by their name.
    const PictureContent::Verdict content = PictureContent::inspect(path);
    const QString named = QFileInfo(path).suffix().toLower();
    const qint64 size = QFileInfo(path).size();
    if (nameTaken && !takenType(types, named))
        return wrongType;
    if (content.kind == PictureContent::Kind::None) {
        // The bytes are not those of a known picture or PDF here. A name such as "a.heic" is
        // therefore refused even where the list of types has it.
        if (!takenType(types, named) || otherPicture(named))
            return wrongType;
        // Asked before the damaged case, so an empty "a.jpg" gets the text for empty files where
        // there is one. A path with no file also has size 0.
        if (!emptyFile.isEmpty() && size <= 0)
            return emptyFile;
        if (namesContent(named))
            return damaged; // not what its name says (a text named .jpg)
    } else if (!content.readable) {
        // A picture cut short, or whose header does not read: damaged where
        // its name claims a kind taken, else of a type not taken anyway.
        return takenType(types, named) ? damaged : wrongType;
    } else if (!takenType(types, PictureContent::extensionOf(content.kind))) {
        return wrongType;
    }
    // A limit for the type replaces the general one below. A file of exactly the allowed size
    // passes both.
    if (const Limit *limit = limitOf(path))
        return size > limit->maxBytes ? limit->tooLarge : QString();
    // A general limit of 0 means none. The text may name the real size through "%size".
    if (maxBytes > 0 && size > maxBytes)
        return QString(tooLarge).replace(QLatin1String("%size"), sizeText(size));
    return {};
}

// Steps are of 1024: 1536 bytes read "1.5 KB" and 5242880 bytes read "5.00 MB".
QString RecordFile::sizeText(qint64 bytes)
{
    if (bytes < 1024)
        return QStringLiteral("%1 B").arg(bytes);
    if (bytes < 1024 * 1024)
        return QStringLiteral("%1 KB").arg(double(bytes) / 1024.0, 0, 'f', 1);
    return QStringLiteral("%1 MB").arg(double(bytes) / (1024.0 * 1024.0), 0, 'f', 2);
}

namespace {
// Lists the addresses a stored name may be found under, the preferred one first. A blank name
// gives none, so a record without a file does not lead to the bare base address.
QStringList candidatePaths(const RecordFile &file, const QString &storedName)
{
    if (storedName.trimmed().isEmpty())
        return {};
    // A stored address with a scheme is the file's address as it is (who
    // fetches it decides which schemes it takes).
    if (TextScan::startsWithScheme(storedName))
        return {storedName};
    // The two are joined as they stand, so the address has to bring its own closing slash.
    if (!file.addresses)
        return {file.address + storedName};
    // Blank and repeated addresses are dropped and the order is kept, so the same address is not
    // tried twice.
    QStringList paths;
    for (const QString &path : file.addresses(storedName))
        if (!path.isEmpty() && !paths.contains(path))
            paths.append(path);
    return paths;
}
} // namespace

// value(0) gives an empty string when there is no candidate, so callers need no check of the list.
QString RecordFile::pathOf(const QString &storedName) const
{
    return candidatePaths(*this, storedName).value(0);
}

QString RecordFile::pathOf(const QJsonObject &record) const
{
    return pathOf(JsonRead::text(record, key));
}

QStringList RecordFile::pathsOf(const QJsonObject &record) const
{
    return candidatePaths(*this, JsonRead::text(record, key));
}

// Reads the whole file into memory as one part of a request. Nothing is returned when the file
// cannot be opened, which callers must tell apart from a part with no data.
std::optional<MultipartPart> RecordFile::partOf(const QString &path, qint64 nowMs, int row, bool forImport) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Named and typed as its bytes say where they are a picture's or a PDF's.
    // Its name's own spelling where it names the same kind ("jpeg").
    const PictureContent::Kind content = PictureContent::inspect(file).kind;
    const QString named = QFileInfo(path).suffix().toLower();
    // JPEG bytes in "a.jpeg" keep "jpeg", while PNG bytes in "a.jpg" become "png". Where the bytes
    // tell nothing, the name's ending stands.
    const QString type = content == PictureContent::Kind::None || takenType({PictureContent::extensionOf(content)}, named)
                             ? named
                             : PictureContent::extensionOf(content);
    // The inspection read from this same open file; without going back to the start, readAll()
    // could miss the first bytes.
    file.seek(0);
    QString name = forImport && !importFileName.isEmpty() ? importFileName : fileName;
    if (name.isEmpty()) {
        // Only the last ending is swapped: PNG bytes in "my.trip.jpg" are sent as "my.trip.png".
        name = QFileInfo(path).fileName(); // sent under its own name
        if (type != named)
            name = QFileInfo(path).completeBaseName() + QLatin1Char('.') + type;
    }
    // With 1700000000000 as the time, row 3 and a PNG, "member_{ms}_{row}.{ext}" becomes
    // "member_1700000000000_3.png".
    name.replace(QLatin1String("{ext}"), type)
        .replace(QLatin1String("{ms}"), QString::number(nowMs))
        .replace(QLatin1String("{row}"), QString::number(row));
    MultipartPart out;
    out.name = part;
    out.fileName = name;
    out.mimeType = mimeType;
    // The type told by the bytes comes first, then the one for the name's ending, and last the
    // file's fixed type, which also serves endings not in this table.
    if (typedByName) {
        static const QHash<QString, QByteArray> byName{{QStringLiteral("jpg"), "image/jpeg"},  {QStringLiteral("jpeg"), "image/jpeg"},
                                                       {QStringLiteral("png"), "image/png"},   {QStringLiteral("gif"), "image/gif"},
                                                       {QStringLiteral("webp"), "image/webp"}, {QStringLiteral("pdf"), "application/pdf"}};
        out.mimeType = content != PictureContent::Kind::None ? PictureContent::mimeTypeOf(content) : byName.value(type, mimeType);
    }
    out.data = file.readAll();
    return out;
}

// Copies the fields out in form order, each section's extra ones after its main ones. The checks
// below report problems in this order.
QList<RecordField> RecordForm::fields() const
{
    QList<RecordField> all;
    for (const RecordSection &section : sections)
        all += section.fields + section.extra;
    return all;
}

// Unlike fields(), this points into the form itself. The pointer ends with the form or with a
// change to its lists, and is null for an unknown key.
const RecordField *RecordForm::field(const QString &key) const
{
    for (const RecordSection &section : sections)
        for (const QList<RecordField> *list : {&section.fields, &section.extra})
            for (const RecordField &f : *list)
                if (f.key == key)
                    return &f;
    return nullptr;
}

QString RecordDetailRow::textOf(const QJsonObject &record) const
{
    return show ? show(record) : JsonRead::text(record, key);
}

RecordField RecordKind::use(const QString &key, const QString &label, int span, bool required, const QString &hint) const
{
    RecordField f;
    // A key the catalogue lacks is no error: it gives a field with that key and default settings,
    // so a misspelt key shows up only in use.
    if (const RecordField *known = field(key))
        f = *known;
    else
        f.key = key;
    // Replaces the catalogue's label, span, mark and hint even where the caller left the defaults.
    // A field made required in the catalogue must be marked again here, though its other settings
    // are kept.
    f.as(label, span, required, hint);
    return f;
}

const RecordField *RecordKind::field(const QString &key) const
{
    for (const RecordField &f : fields)
        if (f.key == key)
            return &f;
    return nullptr;
}

const RecordForm &RecordKind::form(const QString &name) const
{
    // One empty form stands in for unknown names, so a reference can be returned without a null
    // case. The static keeps it alive after the call.
    static const RecordForm none;
    const auto it = forms.constFind(name);
    return it == forms.constEnd() ? none : *it;
}

// An unknown name gives a shared empty call; ask isSet() before sending what comes back.
const RecordCall &RecordKind::action(const QString &name) const
{
    static const RecordCall none;
    const auto it = actions.constFind(name);
    return it == actions.constEnd() ? none : *it;
}

namespace {
// An address on the service host made relative to its "/institute/" base,
// the host written with "www." tried before the bare one; any other as it is.
QString belowInstitute(QString address)
{
    // A port is part of the host as written in an address, so it is added when the service address
    // names one.
    const QUrl url = AppServices::serviceHost();
    const QString host = url.port() > 0 ? url.host() + QLatin1Char(':') + QString::number(url.port()) : url.host();
    const QString bare = host.startsWith(QLatin1String("www.")) ? host.mid(4) : host;
    for (const QString &base : {QStringLiteral("https://www.%1/institute/").arg(bare), QStringLiteral("https://%1/institute/").arg(bare)}) {
        const qsizetype at = address.indexOf(base);
        if (at >= 0)
            return address.remove(at, base.size());
    }
    return address;
}
} // namespace

namespace RecordKinds {

// Works on a copy, so the input keeps what was typed. The kind's own rule runs first and the
// form's second, which lets the latter build on the former. Calls marked asTyped skip the first,
// and rows of a sheet skip the second.
QHash<QString, QString> sentValues(const RecordKind &kind, const RecordCall &call, const RecordInput &in)
{
    QHash<QString, QString> values = in.values;
    if (kind.derive && !call.asTyped)
        kind.derive(values);
    if (kind.formDerive && !in.fromSheet)
        kind.formDerive(values);
    return values;
}

// Fills the parameters in the order the call lists them, then the extra ones, the file and the
// attachments.
CallInput input(const RecordKind &kind, const RecordCall &call, const RecordInput &in)
{
    const QHash<QString, QString> values = sentValues(kind, call, in);
    CallInput out;
    for (const RecordSend &send : call.sends) {
        switch (send.what) {
        case RecordSend::What::UserId:
            // Text that is not a number becomes 0 when the number form is asked for.
            out.add(send.name, send.number ? QJsonValue(in.userId.toLongLong()) : QJsonValue(in.userId));
            break;
        case RecordSend::What::UserEmail: out.add(send.name, in.userEmail); break;
        case RecordSend::What::Id:
            // Without an id the parameter still goes out, as empty text, even where a number was
            // asked for.
            if (send.number && in.id)
                out.add(send.name, *in.id);
            else
                out.add(send.name, in.id ? QString::number(*in.id) : QString());
            break;
        case RecordSend::What::Fixed: out.add(send.name, send.value); break;
        case RecordSend::What::Stored:
            // Tells which stored photo is to stay. It is empty when the photo was removed or a new
            // file replaces it, else the stored address made relative to the service's base.
            if (send.photoKept) {
                out.add(send.name, in.photoRemoved || in.file ? QString() : belowInstitute(JsonRead::text(in.stored, send.value)));
                break;
            }
            // A removed photo is no longer the record's.
            out.add(send.name, in.photoRemoved && kind.photo && send.value == kind.photo->key ? QString()
                                                                                             : JsonRead::text(in.stored, send.value));
            break;
        case RecordSend::What::PhotoRemoved:
            // With onlyWhenSet the parameter is left out altogether unless the photo was removed;
            // otherwise it goes out in both cases.
            if (send.onlyWhenSet && !in.photoRemoved)
                break;
            // For this entry the number flag asks for a JSON true or false in place of the words.
            if (send.number)
                out.add(send.name, in.photoRemoved);
            else
                out.add(send.name, in.photoRemoved ? QStringLiteral("true") : QStringLiteral("false"));
            break;
        case RecordSend::What::Search:
            out.add(send.name, call.trimSearch ? in.search.trimmed() : in.search);
            break;
        case RecordSend::What::Values:
            // An empty list of keys stands for all of the kind's keys. Renaming changes the name
            // sent, not the key the value is looked up by, and a key without a value sends empty
            // text.
            for (const QString &key : send.keys.isEmpty() ? kind.keys : send.keys)
                out.add(call.renamed.value(key, key), values.value(key));
            break;
        }
    }
    for (const auto &[name, value] : in.extra)
        out.add(name, value);
    // A call with a base64 key carries the file as a text parameter, and then no multipart part is
    // added for it.
    if (in.file && !call.base64Key.isEmpty()) {
        out.add(call.base64Key, QString::fromLatin1(in.file->data.toBase64()));
        if (!call.base64NameKey.isEmpty())
            out.add(call.base64NameKey, in.file->fileName);
    } else if (in.file) {
        // The input is const and may be used again, so the part is renamed on a copy.
        MultipartPart file = *in.file;
        if (!call.filePart.isEmpty())
            file.name = call.filePart;
        out.addFile(file);
    }
    // Id 42 adds "/42" to the path. Without an id the path stays as it is.
    if (call.idInPath && in.id)
        out.pathSuffix = QLatin1Char('/') + QString::number(*in.id);
    for (const MultipartPart &part : in.attachments)
        out.addFile(part);
    return out;
}

CallShape shapeFor(const RecordCall &call, const RecordInput &in)
{
    // The file shape is used when there is a file or an attachment and the call has such a shape;
    // a call without one keeps its usual shape.
    return (in.file || !in.attachments.isEmpty()) && call.withFile ? *call.withFile : call.shape;
}

std::optional<qint64> idOf(const RecordKind &kind, const QJsonObject &record)
{
    return JsonRead::numberOrDigits(record.value(kind.idKey));
}

// Marks the answer's list for reading in both shapes, since either may be chosen by shapeFor().
// The call is taken by value, so the kind's own entry is left alone.
RecordCall readingList(RecordCall call)
{
    call.shape.readingLists({call.answerKey});
    if (call.withFile)
        call.withFile->readingLists({call.answerKey});
    return call;
}

RecordList records(const RecordCall &call, const QJsonObject &answer, const QHash<QString, RecordList> &lists)
{
    // A list already read apart is used even when it is empty. Otherwise the records are taken
    // from the answer, where a missing key gives an empty list and entries that are not objects
    // are skipped.
    if (const auto read = lists.constFind(call.answerKey); read != lists.cend())
        return *read;
    RecordList out;
    for (const QJsonValue &v : answer.value(call.answerKey).toArray())
        if (v.isObject())
            out.append(v.toObject());
    return out;
}

// Nothing is returned unless the key holds an object, so an absent record differs from an empty
// one. noRecordText() has the words for the first case.
std::optional<QJsonObject> record(const RecordCall &call, const QJsonObject &answer)
{
    const QJsonValue v = answer.value(call.answerKey);
    if (!v.isObject())
        return std::nullopt;
    return v.toObject();
}

QString noRecordText(const RecordKind &kind, const RecordCall &call)
{
    // The call's own text wins. Otherwise a noun "member" gives "the answer held no member" after
    // the refusal prefix.
    if (!call.noRecord.isEmpty())
        return call.noRecord;
    return call.texts.refusedPrefix + QStringLiteral("the answer held no ") + kind.noun;
}

// Values with no text form are left out, so looking up their key later gives an empty string as
// for a key the record lacks.
QHash<QString, QString> texts(const QJsonObject &record)
{
    QHash<QString, QString> out;
    for (auto it = record.constBegin(); it != record.constEnd(); ++it)
        if (const auto text = JsonRead::textForm(it.value()))
            out.insert(it.key(), *text);
    return out;
}

QString successText(const RecordCall &call, const QJsonObject &answer)
{
    QString text = call.success;
    // The answer's own words replace the fixed ones only when they are not empty.
    if (!call.successKey.isEmpty()) {
        if (const QString own = JsonRead::text(answer, call.successKey); !own.isEmpty())
            text = own;
    }
    if (call.changesKey.isEmpty())
        return text;
    // Changes "name" and "phone" are added as "name, phone" after the prefix. With none, the
    // prefix is left out too.
    QStringList changes;
    for (const QJsonValue &v : answer.value(call.changesKey).toArray())
        changes.append(JsonRead::textForm(v).value_or(QString()));
    if (!changes.isEmpty())
        text += call.changesPrefix + changes.join(QStringLiteral(", "));
    return text;
}

// An empty stored value matches nothing, not even another empty value, so an unset field does not
// pick a blank choice.
bool sameChoice(const QString &stored, const QString &value)
{
    return !stored.isEmpty() && stored.compare(value, Qt::CaseInsensitive) == 0;
}

namespace {

// Finds a choice by its value or its label, whatever the case, and skips inert ones. The pointer
// leads into the field's list of choices, so the field must outlive it.
const RecordChoice *choiceFor(const RecordField &field, const QString &value)
{
    const QString v = value.trimmed();
    for (const RecordChoice &c : field.choices)
        if (!c.inert && (c.value.compare(v, Qt::CaseInsensitive) == 0 || c.label.compare(v, Qt::CaseInsensitive) == 0))
            return &c;
    return nullptr;
}

// A date as yyyy-MM-dd. An import asks this of every date cell, most of
// which already read so: that text is kept, not made again.
QString isoText(QDate d, const QString &typed)
{
    int year = 0, month = 0, day = 0;
    d.getDate(&year, &month, &day); // one conversion from the day number, not three
    // An invalid date comes here as well, since its year is read as 0, and toString() turns it
    // into an empty string.
    if (year < 1 || year > 9999)
        return d.toString(Qt::ISODate);
    char16_t buffer[10];
    const auto put = [&buffer](int at, int value, int digits) {
        // Fills from the last digit backwards, which pads short numbers with zeros: month 3 in two
        // places is "03".
        for (int i = digits - 1; i >= 0; --i, value /= 10)
            buffer[at + i] = char16_t(u'0' + value % 10);
    };
    put(0, year, 4);
    buffer[4] = u'-';
    put(5, month, 2);
    buffer[7] = u'-';
    put(8, day, 2);
    const QStringView text(buffer, 10);
    // Returning the typed string shares its data. Text with outer spaces differs from the buffer
    // and is made anew.
    return typed == text ? typed : text.toString();
}

// A date typed as text: the ISO form, or day first as written in India.
QDate dateOf(const QString &value)
{
    const QString v = value.trimmed();
    // The ISO form first, without the slower parser of format strings: it is
    // what date cells of a workbook read as.
    if (v.size() == 10 && v.at(4) == u'-') {
        // yyyy-MM-dd in plain digits read in place: what Qt's reader makes of
        // it, at a fifth of the work. Anything else is Qt's to read.
        const auto digits = [&v](int from, int count) {
            int n = 0;
            for (int i = from; i < from + count; ++i) {
                const char16_t c = v.at(i).unicode();
                if (c < u'0' || c > u'9')
                    return -1;
                n = n * 10 + (c - u'0');
            }
            return n;
        };
        // A part holding anything but plain digits reads as -1, which the test below turns away.
        const int year = digits(0, 4), month = digits(5, 2), day = digits(8, 2);
        // A day that does not exist, such as 2024-02-30, comes back as an invalid date from here,
        // so callers test isValid().
        if (v.at(7) == u'-' && year > 0 && month >= 0 && day >= 0)
            return QDate(year, month, day);
        return QDate::fromString(v, Qt::ISODate);
    }
    // The day comes before the month: "3/4/2024" is 3 April. One or two digits are read for each.
    static const QStringList formats{QStringLiteral("d/M/yyyy"), QStringLiteral("d-M-yyyy"), QStringLiteral("d.M.yyyy")};
    for (const QString &f : formats)
        if (const QDate d = QDate::fromString(v, f); d.isValid())
            return d;
    return {};
}

// Takes 24-hour times and those with AM or PM, with or without seconds. The text is put in
// capitals first, so "6:30 pm" is read like "6:30 PM".
bool isTimeOfDay(const QString &value)
{
    static const QStringList formats{QStringLiteral("H:mm"), QStringLiteral("H:mm:ss"), QStringLiteral("h:mm AP"),
                                     QStringLiteral("h:mm:ss AP"), QStringLiteral("h:mmAP")};
    const QString v = value.trimmed().toUpper();
    return std::any_of(formats.begin(), formats.end(), [&v](const QString &f) { return QTime::fromString(v, f).isValid(); });
}

} // namespace

// Starts with a full stop because it continues a sentence; the text before it should not end with
// one.
QString mayBeDoneAlready(const QString &noun, const QString &done, const QString &button)
{
    return QStringLiteral(". The %1 may already have been %2: press %3 again to make sure.").arg(noun, done, button);
}

void movesToDeletedData(RecordDetails &d, const QString &noun)
{
    QString title = noun;
    // The noun must not be empty, as its first letter is changed in place: "member" gives the
    // title "Member Deleted".
    title[0] = title[0].toUpper();
    d.confirmTitle = QStringLiteral("Confirm Deletion");
    d.confirmText = QStringLiteral("Are you sure you want to delete this %1?\n\nThis action cannot be undone from here. The "
                                   "record will be moved to the \"Deleted Data\" section in customer support, where it can be "
                                   "restored within 30 days. After 30 days it will be permanently deleted.")
                        .arg(noun);
    d.deletedTitle = title + QStringLiteral(" Deleted");
    d.deletedText = QStringLiteral("The %1 has been moved to the \"Deleted Data\" section.").arg(noun);
    // The first line repeats deletedText, so that has to be set before this list is built.
    d.deletedLines = {{d.deletedText},
                      {QStringLiteral("You can restore this data within 30 days."), QColor(0xE6, 0x51, 0x00), true},
                      {QStringLiteral("After 30 days, the data will be permanently deleted.")},
                      {QStringLiteral("To restore, go to:"), {}, true, true},
                      {QStringLiteral("Customer Support → Deleted Data"), QColor(0x4A, 0x6C, 0xF7), true}};
    d.deletedIcon = 0xe86c; // check circle
    d.deletedIconColor = QColor(0x2E, 0x7D, 0x32);
    d.deletedOkWide = true;
    d.dialogsStay = true;
}

// Stops at the first required field, in form order, that is missing. An empty result means nothing
// is missing, provided each required field or the form has a text; the form's text goes before the
// field's.
QString missingMessage(const RecordForm &form, const std::function<QString(const QString &key)> &valueOf)
{
    for (const RecordField &def : form.fields()) {
        if (!def.required)
            continue;
        if (isMissing(def, valueOf(def.key), form.trimRequired))
            return form.requiredMessage.isEmpty() ? def.missing : form.requiredMessage;
    }
    return {};
}

// Collects the problems of the whole form, at most one entry for each field, where
// missingMessage() stops at the first.
QList<QPair<QString, QString>> fieldProblems(const RecordForm &form,
                                             const std::function<QString(const QString &key)> &valueOf)
{
    QList<QPair<QString, QString>> out;
    for (const RecordField &def : form.fields()) {
        QString problem;
        if (def.required && isMissing(def, valueOf(def.key), form.trimRequired))
            problem = form.requiredMessage.isEmpty() ? def.missing : form.requiredMessage;
        // The loop ends at the first problem, so a missing field is reported as missing and its
        // other checks are not run. They can then count on a required value being there.
        for (qsizetype i = 0; i < form.fieldChecks.size() && problem.isEmpty(); ++i)
            if (form.fieldChecks.at(i).first == def.key)
                problem = form.fieldChecks.at(i).second(valueOf);
        if (!problem.isEmpty())
            out.append({def.key, problem});
    }
    return out;
}

// Returns what is wrong with one value, or an empty string. A blank value passes here, because
// whether it may be blank is for isMissing() to say.
QString valueProblem(const RecordField &field, const QString &value)
{
    const QString v = value.trimmed();
    if (v.isEmpty() || field.unchecked)
        return {};
    if (field.wholeFrom) {
        // Read as a number, "1,200" and "5.0" count as whole, and the kind's own check is skipped.
        // In the other form only digits pass, and the value goes on to that check.
        if (field.wholeAsNumber) {
            const std::optional<qint64> n = wholeNumber(v);
            if (!n || *n < *field.wholeFrom)
                return field.invalid;
            return {};
        }
        bool ok = false;
        const qint64 n = v.toLongLong(&ok);
        // toLongLong() also takes a sign, so the digits are tested apart: "+5" is refused although
        // it reads as 5.
        const bool digits = ok && std::all_of(v.begin(), v.end(), [](QChar c) { return c.isDigit(); });
        if (!digits || n < *field.wholeFrom)
            return field.invalid;
    }
    // Made only for a value that has a problem: an import asks this of every cell.
    const auto quoted = [&field, &v] {
        return QStringLiteral("%1: \"%2\"").arg(field.label.isEmpty() ? field.key : field.label, v.left(40));
    };
    switch (field.kind) {
    case RecordFieldKind::Number: {
        bool ok = false;
        const qlonglong n = v.toLongLong(&ok);
        if (!ok)
            return quoted() + QStringLiteral(" is not a whole number");
        if (n < 0)
            return quoted() + QStringLiteral(" cannot be negative");
        return {};
    }
    case RecordFieldKind::Money: {
        // Plain digits are an amount without asking the pattern.
        if (v.size() <= 15 && std::all_of(v.cbegin(), v.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
            return {};
        // Groups of two or three digits are taken, so "1,20,000.50" and "120,000" pass, while
        // "1,2" and "1.234" do not. The minus is let through so that it gets its own message
        // below.
        static const QRegularExpression amount(QStringLiteral("^-?(\\d{1,3}(,\\d{2,3})*|\\d+)(\\.\\d{1,2})?$"));
        if (!amount.match(v).hasMatch())
            return quoted() + QStringLiteral(" is not an amount");
        if (v.startsWith(QLatin1Char('-')))
            return quoted() + QStringLiteral(" cannot be negative");
        return {};
    }
    case RecordFieldKind::Time:
        return isTimeOfDay(v) ? QString() : quoted() + QStringLiteral(" is not a time of day");
    case RecordFieldKind::Date:
        return dateOf(v).isValid() ? QString() : quoted() + QStringLiteral(" is not a date (yyyy-mm-dd or dd/mm/yyyy)");
    case RecordFieldKind::Choice:
        // A field with no choices listed takes any text, since there is nothing to compare it
        // with.
        if (field.choices.isEmpty() || choiceFor(field, v))
            return {};
        {
            // The message lists the values to write, not their labels, and leaves out the inert
            // entries, which would be refused.
            QStringList values;
            for (const RecordChoice &c : field.choices)
                if (!c.inert)
                    values.append(c.value);
            return quoted() + QStringLiteral(" is not one of ") + values.join(QStringLiteral(", "));
        }
    default:
        return {};
    }
}

std::optional<qint64> wholeNumber(const QString &text)
{
    bool ok = false;
    const double n = QString(text).remove(QLatin1Char(',')).trimmed().toDouble(&ok);
    // 2^63 itself is past the range: the bound is the first double that is.
    if (!ok || !std::isfinite(n) || n != std::floor(n) || std::fabs(n) >= 9223372036854775808.0)
        return std::nullopt;
    return qint64(n);
}

// Brings a value to the form that is kept. One it cannot read comes back unchanged rather than
// empty, so valueProblem() can still quote what was typed.
QString normalisedValue(const RecordField &field, const QString &value)
{
    if (field.wholeAsNumber) {
        if (const std::optional<qint64> n = wholeNumber(value))
            return QString::number(*n);
        return value;
    }
    if (field.kind == RecordFieldKind::Choice) {
        if (const RecordChoice *c = choiceFor(field, value))
            return c->value;
    } else if (field.kind == RecordFieldKind::Money && valueProblem(field, value).isEmpty()) {
        // " 1,200" becomes "1200", and an amount that is already plain is returned without making
        // a new string. Emptiness is tested first because front() and back() need a character.
        return value.isEmpty() || value.contains(QLatin1Char(',')) || value.front().isSpace() || value.back().isSpace()
            ? value.trimmed().remove(QLatin1Char(','))
            : value;
    } else if (field.kind == RecordFieldKind::Date) {
        // "5/1/2024" is kept as "2024-01-05".
        if (const QDate d = dateOf(value); d.isValid())
            return isoText(d, value);
    }
    return value;
}

QList<RecordField> plainFields(const QStringList &keys)
{
    QList<RecordField> fields;
    fields.reserve(keys.size()); // a kind keeps its catalogue for the run
    for (const QString &key : keys) {
        RecordField f;
        f.key = key;
        fields.append(f);
    }
    return fields;
}

// Sets the kind of a catalogue field and returns it for further setters. The reference leads into
// the list, so it must not be held while fields are added.
RecordField &FieldSetter::operator()(const char *key, RecordFieldKind kind) const
{
    for (RecordField &f : fields)
        if (f.key == QLatin1String(key)) {
            f.kind = kind;
            return f;
        }
    // The key has to be in the catalogue. Reaching this line is undefined behaviour, not an error
    // that can be caught, so add the key to the list before setting it up.
    Q_UNREACHABLE();
}

} // namespace RecordKinds

RecordDay RecordDay::on(int year, int month, int day)
{
    return {QDate(year, month, day), 0};
}

// Keeps a distance from today and no date, so a kind built once still follows the calendar. A
// negative number lies in the past.
RecordDay RecordDay::today(int days)
{
    return {std::nullopt, days};
}

QDate RecordDay::resolve(QDate today) const
{
    // today(-30) resolved on 31 March gives 1 March; a fixed day ignores the date passed in.
    return fixed ? *fixed : today.addDays(daysFromToday);
}

RecordCompute RecordCompute::sum(QStringList operands, int places)
{
    // The values fill the struct by position: operation, operands, places, lower limit, upper
    // limit, words, rule. A change to the order of its members has to be followed in each of these
    // builders.
    return {Op::Sum, std::move(operands), places, {}, {}, {}, {}};
}

RecordCompute RecordCompute::product(QStringList operands, int places)
{
    return {Op::Product, std::move(operands), places, {}, {}, {}, {}};
}

RecordCompute RecordCompute::difference(QStringList operands, int places)
{
    return {Op::Difference, std::move(operands), places, {}, {}, {}, {}};
}

RecordCompute RecordCompute::percent(QString base, QString rate, int places)
{
    // computed() needs exactly these two operands for a percentage.
    return {Op::Percent, {std::move(base), std::move(rate)}, places, {}, {}, {}, {}};
}

RecordCompute RecordCompute::inWords(QString amount, std::function<QString(qint64 paise)> words)
{
    // The function is given the amount in paise. The 2 places have no effect here, since
    // computed() returns the words before it rounds.
    return {Op::Words, {std::move(amount)}, 2, {}, {}, std::move(words), {}};
}

RecordCompute RecordCompute::by(decltype(rule) how, QStringList reads)
{
    // The rule fetches its values itself through the function it is handed; computed() does not
    // look at the list of reads.
    return {Op::Rule, std::move(reads), 2, {}, {}, {}, std::move(how)};
}

// Each limit is an operand like the others, a number or a field's key, and an empty one means no
// limit. between("0", "") keeps a difference from falling below zero.
RecordCompute &RecordCompute::between(QString from, QString to)
{
    low = std::move(from);
    high = std::move(to);
    return *this;
}

RecordField &RecordField::sending(QString whenEmptyValue)
{
    whenEmpty = std::move(whenEmptyValue);
    return *this;
}

RecordField &RecordField::starting(QString value)
{
    initial = std::move(value);
    return *this;
}

RecordField &RecordField::startingToday()
{
    startsToday = true;
    return *this;
}

// The days are stored unresolved, so a limit counted from today moves along with it.
RecordField &RecordField::between(RecordDay from, RecordDay to)
{
    first = from;
    last = to;
    return *this;
}

RecordField &RecordField::opening(RecordDay day)
{
    openOn = day;
    return *this;
}

RecordField &RecordField::openingOnToday()
{
    opensOnToday = true;
    return *this;
}

RecordField &RecordField::stackedAs(QString label)
{
    stackedLabel = std::move(label);
    return *this;
}

// Replaces the whole list, so a second call does not add to the first.
RecordField &RecordField::offering(QList<RecordChoice> entries)
{
    choices = std::move(entries);
    return *this;
}

RecordField &RecordField::locked()
{
    readOnly = true;
    return *this;
}

// Stores the condition alone and leaves readOnly as it was.
RecordField &RecordField::lockedUnless(QString key, QString value)
{
    unlockedBy = std::move(key);
    unlockedWhen = std::move(value);
    return *this;
}

RecordField &RecordField::lockedShowing(QString note, QString suffix)
{
    lockedNote = std::move(note);
    lockedSuffix = std::move(suffix);
    return *this;
}

RecordField &RecordField::keepingTyped()
{
    keepsTyped = true;
    return *this;
}

RecordField &RecordField::writingTime(QString format, bool shownShort)
{
    timeFormat = std::move(format);
    timeShownShort = shownShort;
    return *this;
}

RecordField &RecordField::openingAt(QTime time)
{
    timeOpensAt = time;
    return *this;
}

RecordField &RecordField::pickedThrough(PickerMark mark)
{
    pickerMark = mark;
    return *this;
}

// Sets the mark without making the field required, so missingMessage() does not ask for it.
RecordField &RecordField::markedOnly()
{
    marked = true;
    return *this;
}

RecordField &RecordField::markedOptional()
{
    optional = true;
    return *this;
}

// valueProblem() then passes any text, its whole-number test included. normalisedValue() does not
// look at this flag and still tidies the value.
RecordField &RecordField::takenAsTyped()
{
    unchecked = true;
    return *this;
}

RecordField &RecordField::shownAsLine()
{
    asLine = true;
    readOnly = true;
    return *this;
}

RecordField &RecordField::leadingWith(char16_t mark)
{
    leadingMark = mark;
    return *this;
}

// The value comes from the rule, so the field is locked as well; typing would compete with the
// result.
RecordField &RecordField::computing(RecordCompute how)
{
    compute = std::move(how);
    readOnly = true;
    return *this;
}

RecordField &RecordField::typedAmount(int digits, int decimals)
{
    amountDigits = digits;
    amountDecimals = decimals;
    return *this;
}

RecordField &RecordField::amountShownAsStored()
{
    amountAsStored = true;
    return *this;
}

// Makes the field required too, because isMissing() is asked only for required fields. The message
// serves both a blank value and a zero, unless the form has one text for all.
RecordField &RecordField::positive(QString message)
{
    required = true;
    aboveZero = true;
    missing = std::move(message);
    return *this;
}

RecordField &RecordField::missingSays(QString message)
{
    missing = std::move(message);
    return *this;
}

RecordField &RecordField::atMost(int characters)
{
    maxLength = characters;
    return *this;
}

RecordField &RecordField::showingLines(int lines)
{
    visibleLines = lines;
    return *this;
}

RecordField &RecordField::keeping(QString characterClass)
{
    onlyCharacters = std::move(characterClass);
    return *this;
}

// Turns the field into a file field whatever kind it had, so setting another kind afterwards
// undoes half of this.
RecordField &RecordField::taking(RecordFile accepted)
{
    kind = RecordFieldKind::File;
    file = std::move(accepted);
    return *this;
}

// The pairs are value and label, and labelFor() takes the first that fits, so their order counts
// when a value is listed twice.
RecordField &RecordField::labelledBy(QString key, QList<QPair<QString, QString>> byValue)
{
    labelBy = std::move(key);
    labels = std::move(byValue);
    return *this;
}

// Either limit above zero is enough, so an amount of whole digits or of decimals alone counts.
bool RecordField::isAmount() const
{
    return amountDecimals > 0 || amountDigits > 0;
}

RecordSend RecordSend::userId(QString name)
{
    return {What::UserId, std::move(name), {}, {}};
}

RecordSend RecordSend::userEmail(QString name)
{
    return {What::UserEmail, std::move(name), {}, {}};
}

RecordSend RecordSend::id(QString name)
{
    return {What::Id, std::move(name), {}, {}};
}

// Leaving the keys empty sends every key of the kind, not none.
RecordSend RecordSend::values(QStringList keys)
{
    return {What::Values, {}, {}, std::move(keys)};
}

// The first name is the one sent and the second is the record's key the value is read from.
RecordSend RecordSend::stored(QString name, QString key)
{
    return {What::Stored, std::move(name), std::move(key), {}};
}

// Reads the stored record like stored(), but the flag makes input() shorten the address and send
// it empty when a new file takes its place.
RecordSend RecordSend::keptPhoto(QString name, QString key)
{
    RecordSend send{What::Stored, std::move(name), std::move(key), {}};
    send.photoKept = true;
    return send;
}

RecordSend RecordSend::fixed(QString name, QString value)
{
    return {What::Fixed, std::move(name), std::move(value), {}};
}

RecordSend RecordSend::search(QString name)
{
    return {What::Search, std::move(name), {}, {}};
}

// The json flag lands in the member that asks for numbers elsewhere; input() reads it as true or
// false for this entry.
RecordSend RecordSend::photoRemoved(QString name, bool json, bool onlyWhenRemoved)
{
    return {What::PhotoRemoved, std::move(name), {}, {}, json, onlyWhenRemoved};
}

// The last value asks for a JSON number. Other entries made without it send the id as text.
RecordSend RecordSend::userIdNumber(QString name)
{
    return {What::UserId, std::move(name), {}, {}, true};
}

RecordSend RecordSend::idNumber(QString name)
{
    return {What::Id, std::move(name), {}, {}, true};
}

bool RecordCall::isSet() const
{
    // The path decides: a call without one has nowhere to go and counts as not set.
    return !shape.path.isEmpty();
}

// Sets the photo's place and the texts that go with it. Texts set by photoInRow() are not cleared,
// and the size is shared, so the later of the two calls decides both place and size.
RecordForm &RecordForm::photoInCard(int size, QString overlay, QString nameKey, QString nameMissing, QString lineKey)
{
    photo = Photo::Card;
    photoSize = size;
    photoOverlay = std::move(overlay);
    photoNameKey = std::move(nameKey);
    photoNameMissing = std::move(nameMissing);
    photoLineKey = std::move(lineKey);
    return *this;
}

RecordForm &RecordForm::photoInRow(int size, QString title, QString hint, QString button, QString caption)
{
    photo = Photo::Row;
    photoSize = size;
    photoTitle = std::move(title);
    photoHint = std::move(hint);
    photoButton = std::move(button);
    photoCaption = std::move(caption);
    return *this;
}
