#pragma once
#include "core/result.h"
#include "models/record_kind.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// One membership type: the stored value, its label, and the reminder days a
// form fills in when it is chosen (empty for "custom": the user types them).
struct MembershipType
{
    QString value;
    QString label;
    QString reminderDays;
};

// A gym member as the back end keeps it. Every value is text, as sent; a
// number where text was expected is read as its text, never refused.
struct GymMember
{
    std::optional<qint64> id; // set by the back end
    QString memberName;
    QString fatherName;
    QString dateOfBirth;   // yyyy-MM-dd
    QString gender;        // "male", "female", "other" (stored as given)
    QString email;
    QString phone;
    QString emergencyContact;
    QString addressLine1;
    QString addressLine2;
    QString landmark;
    QString city;
    QString pincode;
    QString trainerName;
    QString workoutTime;   // HH:mm
    QString joiningDate;   // yyyy-MM-dd
    QString membershipType;
    QString reminderDays;
    QString membershipFee;
    QString healthNotes;
    QString memberImage;   // the stored photo's file name
    QString createdAt;

    // The member's own keys, in the order a member is sent.
    static const QStringList &keys();
    QString value(const QString &key) const;
    void setValue(const QString &key, const QString &value);

    static Result<GymMember> fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
    bool operator==(const GymMember &) const = default;
};

namespace GymMembers {
// Gym members as a record kind: fields and forms ("create", "edit",
// "complete" for self-registrations), cards, details, photo and calls
// (actions "getForEdit" for the edit form's load, "selfList" and
// "selfComplete" for the self-registrations).
const RecordKind &kind();
// The six types in the order the forms list them.
const QList<MembershipType> &membershipTypes();
// The reminder days for a type value; none for a value outside the list.
std::optional<QString> reminderDaysFor(const QString &typeValue);
// The path of a stored photo on the service host; empty without a photo.
QString photoPath(const QString &memberImage);
// The stock picture of a member without a photo: by gender, "male" exactly.
QString stockPicture(const QString &gender);
// The member picture that ships with the program, for the screens that show
// it in place of a photo.
QString defaultPicture();
// "1_month" -> "1 Month Membership" and so on; other values in capitals with
// blanks for "_".
QString membershipDisplay(const QString &typeValue);
// "male" -> "Male" (any case); other values unchanged.
QString genderDisplay(const QString &gender);
// Lines 1 and 2 and "Landmark: ..." on separate lines; "Not provided" when empty.
QString fullAddress(const GymMember &member);
// "₹" and two decimals when the fee reads as a number, else "₹" and the text.
QString feeDisplay(const QString &fee);
} // namespace GymMembers
