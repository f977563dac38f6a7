#pragma once
#include <QColor>
#include <QPair>
#include "models/record_kind.h"

#include <QJsonObject>
#include <QString>
#include <optional>

// Library members as a record kind: what the library member screens are
// made of (fields, forms, details, calls and their words).
namespace LibraryMembers {

const RecordKind &kind();

// The reminder days a subscription code gives ("one month" 30 ... "one year"
// 365); none for "custom" or a code outside the list (any case).
std::optional<QString> reminderDaysFor(const QString &subscription);
// A subscription code as shown: "One Month"; one outside the list with its
// underscores as spaces, in capitals.
QString subscriptionDisplay(const QString &code);
// A card's summary line: "N/A" for a key the record lacks, nothing for an
// empty value (the line is left out), the joining date as d/M/yyyy when it
// reads as an ISO date.
QString cardLine(const QString &key, const QJsonObject &record);
// A membership's tint, fill then ink, by its type in any case (student
// green, faculty blue, staff amber, any other grey).
QPair<QColor, QColor> membershipColors(const QString &type);

} // namespace LibraryMembers
