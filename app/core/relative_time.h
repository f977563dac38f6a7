#pragma once
#include <QDateTime>
#include <QString>
#include <optional>

// Date-time texts of the back end and how long ago they were.
namespace RelativeTime {
// ISO 8601: a date, an optional time after "T" or a blank, optional
// fractions and an optional zone ("Z" or an offset); no zone means local time.
std::optional<QDateTime> parse(const QString &text);
// The notification card's label: "Just now", "5m ago", "3h ago", "2d ago",
// "1w ago", "4mo ago", "1y ago"; "Recently" for a stamp that does not read.
QString feedLabel(const std::optional<QString> &stamp, const QDateTime &now);
// The referral history's label: "3d ago", "2h ago", "5m ago", "Just now";
// a text that does not read is given back unchanged.
QString historyLabel(const QString &stamp, const QDateTime &now);
} // namespace RelativeTime
