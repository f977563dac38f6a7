#pragma once
#include "support_desks.h"
#include "ui/files/file_content.h"

#include <QByteArray>
#include <QColor>
#include <QJsonObject>
#include <QString>

// How one ticket of the list reads: its title, its date, its status and
// what it carries. Tickets come from the back end as they are: any key may
// be missing or of another type, and an attachment's bytes may be damaged.
namespace TicketText {

// "payment_issue" reads "Payment Issue": underscores become blanks and each
// word's first letter is upper-cased (the rest is left as it is; blanks in a
// row stay).
QString typeTitle(const QString &type);
// The type, and " - " with the sub-type when there is one (null or missing: none).
QString title(const QJsonObject &ticket);
// "Mar 5, 2024 2:07 PM": a date with a zone is shown in UTC, one without as
// it is written; a text that is no date comes back unchanged.
QString date(const QString &text);
// A value shown as text: a string as it is, a number as written, anything else empty.
QString text(const QJsonValue &value);

QString statusOf(const QJsonObject &ticket);
QColor statusColor(const Support::Desk &desk, const QString &status);
// "Follow Up" is offered on tickets still in progress: never on a closed
// one, and on a solved one only where the kind says so.
bool followUpShown(const Support::Desk &desk, const QString &status);

// A ticket's attachment: its bytes (sent inline), what they are, its name
// and the protected path it is kept under.
struct Attachment
{
    bool shown = false;       // the card has an attachment block
    QByteArray bytes;         // decoded; empty when none came inline
    FileContent::Type type;   // by the bytes
    QString name;             // as stored; may be empty
    QString path;             // the protected file; may be empty
    bool isPicture() const { return type.kind == FileContent::Kind::Picture; }
    bool isPdf() const { return type.kind == FileContent::Kind::Pdf; }
};
// The attachment the card shows: where the kind asks `has_attachment`, only
// with it true; inline bytes that are no base64 leave the block out.
Attachment attachment(const Support::Desk &desk, const QJsonObject &ticket);

} // namespace TicketText
