// The institute's public page: loading and saving the whole page (profile,
// courses, achievements) and uploading its pictures. The institute is the
// token's account; a picture an item names must be one the same account
// uploaded, and a picture no saved page needs any more is removed.

#include "handlers/institute_info.h"
#include "handlers/served_kinds.h"
#include "handlers/services.h"
#include "handlers/uploaded_files.h"
#include "http/api_request.h"
#include "http/router.h"
#include "store/record_kinds.h"
#include "store/record_store.h"

#include <QFile>
#include <QJsonArray>
#include <QRegularExpression>
#include <QSet>

namespace tessa::backend {

namespace K = RecordKinds;

namespace {

// Keeps one page record per institute, which each save replaces as a whole, and a separate record
// for each uploaded picture. An upload stores the file and returns its name; the editor then sends
// that name as an item's image_path, so the upload has to come before the save. A save checks the
// whole page before writing, and afterwards clears out pictures the page does not use. The JSON
// answer and the public HTML both read the page through InstituteInfo::page, which fills in
// whatever is absent.
const QString kImageFolder = QStringLiteral("institute_images");
// Sent to the client as image_base_url and also the folder route that serves the pictures, so both
// change together.
const QString kImageRoute = QStringLiteral("/institute/institute_images/");
const QStringList kImageTypes{QStringLiteral("jpg"), QStringLiteral("png")};
// Applies to the decoded bytes. The upload route's body limit derives from it: 3,145,728 bytes
// become 4,194,304 base64 characters, plus 64 KB for the rest of the request.
constexpr qint64 kMaxImageBytes = 3LL * 1024 * 1024;
// Counted per list, so a page may hold 50 courses and 50 achievements.
constexpr int kMaxItems = 50;
// Counted per account, including pictures no saved page names yet.
constexpr int kMaxImages = 200;
// A picture no saved page names is kept this long for an item still being
// edited; one the page named before and names no more goes at once.
constexpr qint64 kUnusedImageGraceMs = 10LL * 60 * 1000;

// One text field: its JSON key, the same in the request and in the record, and its longest length
// in QString characters after trimming.
struct TextKey {
    const char *key;
    int maxLength;
};

// Also drives the defaults in InstituteInfo::page, so a key added here appears as empty text in
// pages saved before it existed.
const QList<TextKey> kProfileKeys{{"tagline", 150}, {"about", 3000}, {"phone", 20},
                                  {"email", 120},   {"website", 200}, {"timings", 200}};
const QList<TextKey> kCourseKeys{{"course_name", 150},        {"description", 2000},         {"duration", 60},
                                 {"fee_amount", 12},          {"fee_details", 1000},         {"teacher_name", 120},
                                 {"teacher_qualification", 200}, {"teacher_experience", 100}, {"teacher_details", 1000}};
const QList<TextKey> kAchievementKeys{{"title", 150}, {"description", 1000}, {"achievement_year", 4}};

// Unlike the success replies, a refusal carries an HTTP status: 400 by default, with 404, 413 or
// 500 passed in where they apply.
Reply pageRefused(const QString &message, int status = 400)
{
    return Reply::failure(status, message);
}

// The owner's picture records, used to check names on save, to count them on upload and to check
// ownership when serving.
QList<Record> images(const Services &s, qint64 owner)
{
    return s.records.list(owner, K::instituteImage);
}

// Reads one object of the page as sent: every key a text (or null for none)
// within its length. Empty when it is fine, else why not.
QString readTexts(const QJsonObject &in, const QList<TextKey> &keys, QJsonObject &out)
{
    // Walks the known keys, not the sent ones, so unknown keys are dropped without an error. On a
    // refusal `out` may be partly filled, and callers discard it.
    for (const TextKey &k : keys) {
        // A missing key reads as undefined and is stored as empty text, so every key is present
        // afterwards. A number, such as 500 for fee_amount, is refused.
        const QJsonValue v = in.value(QLatin1String(k.key));
        if (!v.isString() && !v.isNull() && !v.isUndefined())
            return QStringLiteral("%1 must be text.").arg(QLatin1String(k.key));
        // Trimmed before measuring, so surrounding spaces do not count towards the limit.
        const QString text = v.toString().trimmed();
        if (text.size() > k.maxLength)
            return QStringLiteral("%1 is longer than %2 characters.").arg(QLatin1String(k.key)).arg(k.maxLength);
        out.insert(QLatin1String(k.key), text);
    }
    return {};
}

// The items of one list as sent, each with its picture checked against the
// caller's own. Empty when they are fine, else why not (`status` set).
QString readItems(const QJsonValue &sent, const QList<TextKey> &keys, const char *nameKey, const QString &noun,
                  const QString &missingName, const QSet<QString> &ownImages, QJsonArray &out, int &status)
{
    // Set before the first return, so that only the unknown-picture case has to change it.
    status = 400;
    // A missing or null list passes and becomes an empty one. As the page is replaced whole,
    // leaving out "courses" clears the saved courses.
    if (!sent.isArray() && !sent.isNull() && !sent.isUndefined())
        return QStringLiteral("%1 must be a list.").arg(noun);
    const QJsonArray items = sent.toArray();
    if (items.size() > kMaxItems)
        return QStringLiteral("At most %1 %2 are allowed.").arg(kMaxItems).arg(noun.toLower());
    // Counts from 1 for the messages. Chopping the last letter of the noun makes it singular, so
    // the second course yields "Course 2: image not found."; `noun` must therefore be a plural in
    // -s.
    int position = 0;
    for (const QJsonValue &item : items) {
        ++position;
        if (!item.isObject())
            return QStringLiteral("%1 must be a list of objects.").arg(noun);
        QJsonObject record;
        if (const QString problem = readTexts(item.toObject(), keys, record); !problem.isEmpty())
            return QStringLiteral("%1 %2: %3").arg(noun.chopped(1)).arg(position).arg(problem);
        // `nameKey` must be one of `keys`; otherwise readTexts would not copy it and each item
        // would be refused here.
        if (record.value(QLatin1String(nameKey)).toString().isEmpty())
            return QStringLiteral("%1 %2: %3").arg(noun.chopped(1)).arg(position).arg(missingName);
        // image_path is not in the key lists, so it is read from the sent item separately.
        const QJsonValue image = item.toObject().value("image_path");
        if (image.isString() && !image.toString().isEmpty()) {
            // The name must equal one of the account's stored file names exactly, including case.
            if (!ownImages.contains(image.toString())) {
                status = 404;
                return QStringLiteral("%1 %2: image not found.").arg(noun.chopped(1)).arg(position);
            }
            record.insert("image_path", image.toString());
        } else if (!image.isNull() && !image.isUndefined() && !(image.isString() && image.toString().isEmpty())) {
            // Reached by a number, a boolean, a list or an object. Null, a missing key and empty
            // text all mean no picture.
            return QStringLiteral("%1 %2: image_path must be text or null.").arg(noun.chopped(1)).arg(position);
        } else {
            // An explicit null keeps the key in every saved item, so readers need not handle its
            // absence.
            record.insert("image_path", QJsonValue::Null);
        }
        out.append(record);
    }
    return {};
}

// Collects names across both lists, so a picture used by two items counts once and stays as long
// as either names it. A null image_path reads as empty text and is skipped.
QSet<QString> namedImages(const QJsonObject &page)
{
    QSet<QString> named;
    for (const char *list : {"courses", "achievements"})
        for (const QJsonValue &item : page.value(QLatin1String(list)).toArray())
            if (const QString path = item.toObject().value("image_path").toString(); !path.isEmpty())
                named.insert(path);
    return named;
}

// The name is checked before it becomes part of a path. If it does not have the stored form, no
// file is touched but the record still goes.
void removeImage(Services &s, qint64 owner, const Record &image)
{
    const QString name = image.data.value("file").toString();
    if (UploadedFiles::isStoredName(name, kImageTypes))
        QFile::remove(s.uploadsDir + QLatin1Char('/') + kImageFolder + QLatin1Char('/') + name);
    s.records.remove(owner, image.id);
}

// Adds its two keys beside profile, courses and achievements at the top level, not under a "data"
// object.
Reply getPage(Services &s, const Account &caller)
{
    QJsonObject answer = InstituteInfo::page(s, caller.id);
    answer.insert("success", true);
    answer.insert("image_base_url", kImageRoute);
    return Reply::json(answer);
}

// Everything is validated before the first write, so a refused page leaves the saved one and its
// pictures unchanged.
Reply savePage(Services &s, const ApiRequest &request, const Account &caller)
{
    const std::optional<QJsonObject> &body = request.json();
    if (!body)
        return pageRefused(QStringLiteral("Send the page as JSON."));
    // Read once, for both the ownership check and the cleanup at the end. A picture uploaded after
    // this point is not in the list, so this save cannot remove it.
    const QList<Record> stored = images(s, caller.id);
    QSet<QString> own;
    for (const Record &r : stored)
        own.insert(r.data.value("file").toString());

    // A missing or null profile is accepted and clears every profile text.
    QJsonObject profile;
    const QJsonValue sentProfile = body->value("profile");
    if (!sentProfile.isObject() && !sentProfile.isNull() && !sentProfile.isUndefined())
        return pageRefused(QStringLiteral("profile must be an object."));
    if (const QString problem = readTexts(sentProfile.toObject(), kProfileKeys, profile); !problem.isEmpty())
        return pageRefused(problem);
    static const QRegularExpression mail(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
    if (const QString email = profile.value("email").toString(); !email.isEmpty() && !mail.match(email).hasMatch())
        return pageRefused(QStringLiteral("Please enter a valid email address"));
    QJsonArray courses, achievements;
    // Filled in by readItems, so a picture that is not the caller's gives 404 and other problems
    // 400.
    int status = 400;
    if (const QString problem = readItems(body->value("courses"), kCourseKeys, "course_name", QStringLiteral("Courses"),
                                          QStringLiteral("please enter the course name."), own, courses, status);
        !problem.isEmpty())
        return pageRefused(problem, status);
    if (const QString problem = readItems(body->value("achievements"), kAchievementKeys, "title",
                                          QStringLiteral("Achievements"), QStringLiteral("please enter a title."), own,
                                          achievements, status);
        !problem.isEmpty())
        return pageRefused(problem, status);

    const QJsonObject page{{"profile", profile}, {"courses", courses}, {"achievements", achievements}};
    const QList<Record> pages = s.records.list(caller.id, K::instituteInfo);
    // Comes from the page as it was before this save; the cleanup needs it to tell a dropped
    // picture from one not used yet.
    const QSet<QString> before = pages.isEmpty() ? QSet<QString>() : namedImages(pages.first().data);
    // The first save inserts the record and later ones update it, which keeps one page per
    // account.
    const bool saved = pages.isEmpty() ? s.records.insert(caller.id, K::instituteInfo, page).has_value()
                                       : s.records.update(caller.id, pages.first().id, page);
    // Returning here keeps the cleanup from deleting pictures that the still-stored old page
    // names.
    if (!saved)
        return pageRefused(QStringLiteral("Could not save. Please try again."), 500);

    // Pictures the page does not name: one it named before goes now, one
    // never named goes once an editor cannot be waiting for it any more.
    const QSet<QString> now = namedImages(page);
    // In milliseconds, like createdAtMs. With the clock at 1,000,000 the limit is 400,000: an
    // unused picture created at 399,999 goes, one created at 400,000 stays.
    const qint64 old = s.clock() - kUnusedImageGraceMs;
    for (const Record &r : stored) {
        const QString name = r.data.value("file").toString();
        // A picture on the new page stays whatever its age. Of the others, one the old page named
        // goes at once, and the rest wait out the grace period.
        if (!now.contains(name) && (before.contains(name) || r.createdAtMs < old))
            removeImage(s, caller.id, r);
    }
    return Reply::json({{"success", true}, {"message", "Institute information saved"}});
}

Reply uploadImage(Services &s, const ApiRequest &request, const Account &caller)
{
    const QString sent = request.param(QStringLiteral("image_base64")).value_or(QString());
    // Strict decoding refuses the whole text at the first invalid character instead of skipping
    // it. Characters outside Latin-1 turn into "?", which is not base64, so they fail too.
    const auto decoded = QByteArray::fromBase64Encoding(sent.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // Points into `decoded`, which must stay alive while `bytes` is used; this avoids copying the
    // picture.
    const QByteArray *bytes = decoded ? &*decoded : nullptr;
    if (sent.isEmpty() || !bytes || bytes->isEmpty())
        return pageRefused(QStringLiteral("Send the picture as base64."));
    if (bytes->size() > kMaxImageBytes)
        return pageRefused(QStringLiteral("Image is too large (max 3 MB)."), 413);
    // Saving the page can make room, because it removes unused pictures older than the grace
    // period.
    if (images(s, caller.id).size() >= kMaxImages)
        return pageRefused(QStringLiteral("Too many pictures. Save the page first."));
    // The type comes from the checked bytes, not from a name or type the client sends; the stored
    // bytes and the extension are both taken from this result.
    const std::optional<UploadedFiles::AcceptedImage> image = UploadedFiles::acceptedImage(*bytes, kImageTypes);
    if (!image)
        return pageRefused(QStringLiteral("Only JPG or PNG pictures are accepted."));
    const QString name = UploadedFiles::store(s, s.uploadsDir + QLatin1Char('/') + kImageFolder, image->bytes,
                                              QLatin1String(image->format.extension));
    // The order matters: an empty name means the file was not stored, and then no record is
    // inserted.
    if (name.isEmpty() || !s.records.insert(caller.id, K::instituteImage, {{"file", name}}))
        return pageRefused(QStringLiteral("Image upload failed. Please try again."), 500);
    // The bare file name is what savePage expects back as image_path.
    return Reply::json({{"success", true}, {"image_path", name}});
}

// A malformed name and a picture that is not the caller's get the same 404, so the answer does not
// reveal whether another account's picture exists.
Reply serveImage(Services &s, const Account &caller, const QString &name)
{
    if (!UploadedFiles::isStoredName(name, kImageTypes))
        return Reply::failure(404, QStringLiteral("Not found"));
    bool owned = false;
    for (const Record &r : images(s, caller.id))
        owned = owned || r.data.value("file").toString() == name;
    if (!owned)
        return Reply::failure(404, QStringLiteral("Not found"));
    Reply reply = UploadedFiles::serve(s.uploadsDir + QLatin1Char('/') + kImageFolder + QLatin1Char('/') + name);
    // Added to successful replies, so browsers and shared caches do not keep a picture meant for
    // its owner.
    if (reply.status == 200)
        reply.headers.append(qMakePair(QByteArray("Cache-Control"), QByteArray("private, no-store")));
    return reply;
}

// Empty text gives no paragraph at all, so an unset field leaves no lone label. The two-argument
// arg() fills both places in one pass; chained calls would replace a "%2" typed inside the first
// value.
QString paragraph(const QString &label, const QString &text)
{
    if (text.isEmpty())
        return {};
    return QStringLiteral("<p><b>%1</b> %2</p>").arg(label.toHtmlEscaped(), text.toHtmlEscaped());
}

}  // namespace

namespace InstituteInfo {

// Without a record this still returns the full shape: empty profile texts and two empty lists.
QJsonObject page(const Services &s, qint64 ownerId)
{
    const QList<Record> pages = s.records.list(ownerId, K::instituteInfo);
    QJsonObject stored = pages.isEmpty() ? QJsonObject() : pages.first().data.object();
    QJsonObject profile = stored.value("profile").toObject();
    // Fills only the absent keys, so saved texts are not overwritten.
    for (const TextKey &k : kProfileKeys)
        if (!profile.contains(QLatin1String(k.key)))
            profile.insert(QLatin1String(k.key), QString());
    return {{"profile", profile},
            {"courses", stored.value("courses").toArray()},
            {"achievements", stored.value("achievements").toArray()}};
}

// Builds an HTML fragment with no html or body element around it. Stored texts are escaped on the
// way in, as they are kept exactly as typed. Pictures are left out, since their route answers only
// the owner.
QString publicPageHtml(const Services &s, qint64 ownerId, const QString &business)
{
    const QJsonObject p = page(s, ownerId);
    const QJsonObject profile = p.value("profile").toObject();
    QString html = QStringLiteral("<h1>%1</h1>").arg(business.toHtmlEscaped());
    html += paragraph({}, profile.value("tagline").toString());
    html += paragraph({}, profile.value("about").toString());
    html += paragraph(QStringLiteral("Phone:"), profile.value("phone").toString());
    html += paragraph(QStringLiteral("E-mail:"), profile.value("email").toString());
    html += paragraph(QStringLiteral("Website:"), profile.value("website").toString());
    html += paragraph(QStringLiteral("Timings:"), profile.value("timings").toString());
    const QJsonArray courses = p.value("courses").toArray();
    // The heading depends on the list, so an institute without courses shows no empty section;
    // achievements work the same way.
    if (!courses.isEmpty())
        html += QStringLiteral("<h2>Courses</h2>");
    // Of the teacher fields only the name is shown here; qualification, experience and details
    // appear in the JSON page.
    for (const QJsonValue &v : courses) {
        const QJsonObject c = v.toObject();
        html += QStringLiteral("<h3>%1</h3>").arg(c.value("course_name").toString().toHtmlEscaped());
        html += paragraph({}, c.value("description").toString());
        html += paragraph(QStringLiteral("Duration:"), c.value("duration").toString());
        html += paragraph(QStringLiteral("Fee (₹):"), c.value("fee_amount").toString());
        html += paragraph({}, c.value("fee_details").toString());
        html += paragraph(QStringLiteral("Teacher:"), c.value("teacher_name").toString());
    }
    const QJsonArray achievements = p.value("achievements").toArray();
    if (!achievements.isEmpty())
        html += QStringLiteral("<h2>Achievements</h2>");
    for (const QJsonValue &v : achievements) {
        const QJsonObject a = v.toObject();
        html += QStringLiteral("<h3>%1</h3>").arg(a.value("title").toString().toHtmlEscaped());
        html += paragraph(QStringLiteral("Year:"), a.value("achievement_year").toString());
        html += paragraph({}, a.value("description").toString());
    }
    return html;
}

}  // namespace InstituteInfo

TESSA_ROUTES(registerInstituteInfoRoutes)(Router &router, Services &s)
{
    // The handlers outlive this function, so they copy this pointer; the Services object must
    // outlive the router.
    Services *sp = &s;
    // Reading is a POST as well. The request itself is ignored, because the account alone decides
    // which page is returned.
    router.addBusiness(HttpMethod::Post, QStringLiteral("/institute/institute_info_get"),
                       [sp](const ApiRequest &, const Account &c) { return getPage(*sp, c); });
    // Three lists of at most fifty items of a few kilobytes each.
    router.addBusiness(
        HttpMethod::Post, QStringLiteral("/institute/institute_info_save"),
        [sp](const ApiRequest &r, const Account &c) { return savePage(*sp, r, c); }, 2 * 1024 * 1024);
    // A picture of 3 MB as base64, and its JSON around it.
    router.addBusiness(
        HttpMethod::Post, QStringLiteral("/institute/institute_info_upload_image"),
        [sp](const ApiRequest &r, const Account &c) { return uploadImage(*sp, r, c); },
        kMaxImageBytes * 4 / 3 + 64 * 1024);
    // The router passes the requested file name as the third argument, and serveImage checks its
    // form and owner before building a path.
    router.addBusinessFolder(HttpMethod::Get, kImageRoute, [sp](const ApiRequest &, const Account &c, const QString &name) {
        return serveImage(*sp, c, name);
    });
}

// "courses" names a top-level key of getPage's answer, and the path repeats the route registered
// above; keep them in step.
TESSA_SERVED_KIND(RecordKinds::instituteInfo,
                  {{Business::Institute}, "/institute/institute_info_get", Form, {}, "courses"});

}  // namespace tessa::backend
