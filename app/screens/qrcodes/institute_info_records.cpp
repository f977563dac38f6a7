/*
 * Turns the institute page's JSON into structs and back. Loading enters at InstitutePage::read,
 * which checks the shape of the answer, then passes each object to the fromJson of its struct; one
 * wrong shape refuses the whole answer. Saving enters at InstitutePage::toJson, which gathers the
 * toJson of the profile and of each item. Texts are trimmed on the way out, not on the way in.
 */
#include "institute_info_records.h"

#include "core/json_read.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace {

QString textOf(const QJsonObject &o, const char *key)
{
    return JsonRead::text(o, QString::fromLatin1(key));
}

// A loaded slot has only its path; bytes come from picking.
InstituteImageSlot slotOf(const QJsonObject &o)
{
    return {textOf(o, "image_path"), {}, false};
}

// An item without a picture sends null, so the key is there in each save. The picked bytes are not
// looked at: only a path counts.
QJsonValue pathOf(const InstituteImageSlot &slot)
{
    return slot.imagePath.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(slot.imagePath);
}

} // namespace

namespace InstituteInfoText {

QString trimZeros(const QString &text)
{
    // Without this test "1500" would lose its own zeros and become "15".
    if (!text.contains(QLatin1Char('.')))
        return text;
    QString out = text;
    // The loop stops at the point, so zeros before it survive: "100.00" becomes "100." here and
    // "100" below.
    while (out.endsWith(QLatin1Char('0')))
        out.chop(1);
    if (out.endsWith(QLatin1Char('.')))
        out.chop(1);
    return out;
}

bool isEmail(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
    return text.isEmpty() || pattern.match(text).hasMatch();
}

} // namespace InstituteInfoText

InstituteProfile InstituteProfile::fromJson(const QJsonObject &o)
{
    // Filled by position: all members are strings, so a swapped pair would still compile.
    return {textOf(o, "tagline"), textOf(o, "about"),   textOf(o, "phone"),
            textOf(o, "email"),   textOf(o, "website"), textOf(o, "timings")};
}

QJsonObject InstituteProfile::toJson() const
{
    return {{"tagline", tagline.trimmed()}, {"about", about.trimmed()},     {"phone", phone.trimmed()},
            {"email", email.trimmed()},     {"website", website.trimmed()}, {"timings", timings.trimmed()}};
}

InstituteCourse InstituteCourse::fromJson(const QJsonObject &o)
{
    InstituteCourse c;
    c.name = textOf(o, "course_name");
    c.description = textOf(o, "description");
    c.duration = textOf(o, "duration");
    // The shortened fee is also what a later save sends.
    c.fee = InstituteInfoText::trimZeros(textOf(o, "fee_amount"));
    c.feeDetails = textOf(o, "fee_details");
    c.teacherName = textOf(o, "teacher_name");
    c.teacherQualification = textOf(o, "teacher_qualification");
    c.teacherExperience = textOf(o, "teacher_experience");
    c.teacherDetails = textOf(o, "teacher_details");
    c.slot = slotOf(o);
    return c;
}

QJsonObject InstituteCourse::toJson() const
{
    return {{"course_name", name.trimmed()},
            {"description", description.trimmed()},
            {"duration", duration.trimmed()},
            {"fee_amount", fee.trimmed()},
            {"fee_details", feeDetails.trimmed()},
            {"teacher_name", teacherName.trimmed()},
            {"teacher_qualification", teacherQualification.trimmed()},
            {"teacher_experience", teacherExperience.trimmed()},
            {"teacher_details", teacherDetails.trimmed()},
            {"image_path", pathOf(slot)}};
}

InstituteAchievement InstituteAchievement::fromJson(const QJsonObject &o)
{
    return {textOf(o, "title"), textOf(o, "description"), textOf(o, "achievement_year"), slotOf(o)};
}

QJsonObject InstituteAchievement::toJson() const
{
    return {{"title", title.trimmed()},
            {"description", description.trimmed()},
            {"achievement_year", year.trimmed()},
            {"image_path", pathOf(slot)}};
}

QString InstitutePage::defaultImageBase()
{
    return QStringLiteral("/institute/institute_images/");
}

// Needs a non-null problem, which is written only when nothing is returned.
std::optional<InstitutePage> InstitutePage::read(const QJsonObject &answer, const QString &imageBase, QString *problem)
{
    InstitutePage page;
    page.imageBaseUrl = imageBase;
    if (const auto base = JsonRead::textForm(answer.value("image_base_url")))
        page.imageBaseUrl = *base;
    const QJsonValue profile = answer.value("profile");
    // A missing profile passes, and toObject() then gives an empty object.
    if (!profile.isObject() && !JsonRead::isMissing(profile)) {
        *problem = QStringLiteral("the profile is no object");
        return std::nullopt;
    }
    page.profile = InstituteProfile::fromJson(profile.toObject());
    for (const char *list : {"courses", "achievements"}) {
        const QJsonValue items = answer.value(QLatin1String(list));
        if (!items.isArray() && !JsonRead::isMissing(items)) {
            *problem = QStringLiteral("%1 is no list").arg(QLatin1String(list));
            return std::nullopt;
        }
        for (const QJsonValue &item : items.toArray()) {
            // One bad item refuses the page instead of being dropped: a save sends whole lists, so
            // a dropped item would be lost there.
            if (!item.isObject()) {
                *problem = QStringLiteral("an item of %1 is no object").arg(QLatin1String(list));
                return std::nullopt;
            }
            // Whatever is not "courses" lands in the achievements; a third list would need its own
            // branch.
            if (qstrcmp(list, "courses") == 0)
                page.courses.append(InstituteCourse::fromJson(item.toObject()));
            else
                page.achievements.append(InstituteAchievement::fromJson(item.toObject()));
        }
    }
    return page;
}

QJsonObject InstitutePage::toJson() const
{
    // Array order carries the page order. The image address is not sent.
    QJsonArray c, a;
    for (const InstituteCourse &course : courses)
        c.append(course.toJson());
    for (const InstituteAchievement &achievement : achievements)
        a.append(achievement.toJson());
    return {{"profile", profile.toJson()}, {"courses", c}, {"achievements", a}};
}
