/*
 * Maps a gym member between JSON, its struct and text keys, and turns stored values into the words
 * and pictures the screens show. One table in fields() ties the keys to struct members: keys(),
 * fromJson() and toJson() walk it, and value() and setValue() reach it through fieldOf(), so a new
 * text field takes a struct member and one row there. The photo name and creation time are handled
 * by name outside that table, and the id apart from both. Of the display helpers, photoPath()
 * alone depends on the record description behind kind().
 */
#include "gym_member.h"
#include "documents/money_text.h"

#include "core/json_read.h"

#include <QHash>

namespace {

using Field = QString GymMember::*;

const QList<QPair<QString, Field>> &fields()
{
    // The row order is the order of keys(). Each key serves reading and writing alike, so renaming
    // one changes both sides of the exchange.
    static const QList<QPair<QString, Field>> table{
        {"member_name", &GymMember::memberName},
        {"father_name", &GymMember::fatherName},
        {"date_of_birth", &GymMember::dateOfBirth},
        {"gender", &GymMember::gender},
        {"email", &GymMember::email},
        {"phone", &GymMember::phone},
        {"emergency_contact", &GymMember::emergencyContact},
        {"address_line1", &GymMember::addressLine1},
        {"address_line2", &GymMember::addressLine2},
        {"landmark", &GymMember::landmark},
        {"city", &GymMember::city},
        {"pincode", &GymMember::pincode},
        {"trainer_name", &GymMember::trainerName},
        {"workout_time", &GymMember::workoutTime},
        {"joining_date", &GymMember::joiningDate},
        {"membership_type", &GymMember::membershipType},
        {"reminder_days", &GymMember::reminderDays},
        {"membership_fee", &GymMember::membershipFee},
        {"health_notes", &GymMember::healthNotes},
    };
    return table;
}

// Null for an unknown key, which value() and setValue() test before use. member_image and
// created_at can be reached here although keys() leaves them out; "id" cannot, as it is no
// QString.
Field fieldOf(const QString &key)
{
    static const QHash<QString, Field> byKey = [] {
        QHash<QString, Field> h;
        for (const auto &[key, field] : fields())
            h.insert(key, field);
        h.insert("member_image", &GymMember::memberImage);
        h.insert("created_at", &GymMember::createdAt);
        return h;
    }();
    return byKey.value(key, nullptr);
}

} // namespace

const QStringList &GymMember::keys()
{
    static const QStringList list = [] {
        QStringList k;
        for (const auto &entry : fields())
            k.append(entry.first);
        return k;
    }();
    return list;
}

QString GymMember::value(const QString &key) const
{
    const Field f = fieldOf(key);
    return f ? this->*f : QString();
}

void GymMember::setValue(const QString &key, const QString &value)
{
    // An unknown key is dropped without any sign to the caller.
    if (const Field f = fieldOf(key))
        this->*f = value;
}

Result<GymMember> GymMember::fromJson(const QJsonObject &json)
{
    // No path below returns a failure, which is why details() can take value() of the result
    // unchecked.
    GymMember m;
    m.id = JsonRead::numberOrDigits(json.value("id"));
    for (const auto &[key, field] : fields())
        m.*field = JsonRead::text(json, key);
    m.memberImage = JsonRead::text(json, "member_image");
    m.createdAt = JsonRead::text(json, "created_at");
    return m;
}

QJsonObject GymMember::toJson() const
{
    QJsonObject o;
    // An unset id and an empty created_at are left out, while every other key goes out even when
    // its text is empty.
    if (id)
        o.insert("id", *id);
    for (const auto &[key, field] : fields())
        o.insert(key, this->*field);
    o.insert("member_image", memberImage);
    if (!createdAt.isEmpty())
        o.insert("created_at", createdAt);
    return o;
}

namespace GymMembers {

const QList<MembershipType> &membershipTypes()
{
    static const QList<MembershipType> types{
        {"1_month", "1 Month", "30"},  {"2_months", "2 Months", "60"}, {"3_months", "3 Months", "90"},
        {"6_months", "6 Months", "183"}, {"1_year", "1 Year", "365"},  {"custom", "Custom", ""},
    };
    return types;
}

std::optional<QString> reminderDaysFor(const QString &typeValue)
{
    // "6_months" gives "183". "custom" gives an empty string, which is not the same as nullopt for
    // an unlisted value.
    for (const MembershipType &t : membershipTypes())
        if (t.value == typeValue)
            return t.reminderDays;
    return std::nullopt;
}

QString photoPath(const QString &memberImage)
{
    // build() always sets the photo, so the dereference holds.
    return kind().photo->pathOf(memberImage);
}

QString stockPicture(const QString &gender)
{
    // Case is ignored: "MALE" gets the first picture; any other value, empty included, gets the
    // second.
    return gender.compare(QLatin1String("male"), Qt::CaseInsensitive) == 0 ? QStringLiteral("/institute/folder_images/boy image.jpg")
                                           : QStringLiteral("/institute/folder_images/girl image.jpg");
}

QString defaultPicture()
{
    return QStringLiteral("qrc:/assets/images/default_member.jpg");
}

QString membershipDisplay(const QString &typeValue)
{
    static const QHash<QString, QString> names{{"1_month", "1 Month Membership"},
                                               {"2_months", "2 Months Membership"},
                                               {"6_months", "6 Months Membership"},
                                               {"1_year", "1 Year Membership"},
                                               {"custom", "Custom Membership"}};
    if (names.contains(typeValue))
        return names.value(typeValue);
    // A value outside the table is reshaped: "3_months" becomes "3 MONTHS".
    return QString(typeValue).replace('_', ' ').toUpper();
}

QString genderDisplay(const QString &gender)
{
    const QString lower = gender.toLower();
    if (lower == "male")
        return "Male";
    if (lower == "female")
        return "Female";
    if (lower == "other")
        return "Other";
    return gender;
}

QString fullAddress(const GymMember &m)
{
    // City and pincode are not part of this text; the details page gives them rows of their own.
    QStringList lines;
    if (!m.addressLine1.isEmpty())
        lines << m.addressLine1;
    if (!m.addressLine2.isEmpty())
        lines << m.addressLine2;
    if (!m.landmark.isEmpty())
        lines << QStringLiteral("Landmark: ") + m.landmark;
    return lines.isEmpty() ? QStringLiteral("Not provided") : lines.join('\n');
}

QString feeDisplay(const QString &fee)
{
    // Two decimals, never grouped (1500 is ₹1500.00); text that is no amount as it came.
    const std::optional<qint64> paise = MoneyText::readPaise(fee);
    return paise ? MoneyText::format(*paise, MoneyText::plain()) : QStringLiteral("₹") + fee;
}

} // namespace GymMembers
