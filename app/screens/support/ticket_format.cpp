/*
 * Turns a ticket's raw JSON fields into what its card displays. The title, status and attachment
 * functions read their texts through one converter, so a missing key, a null or an array ends up
 * as empty text instead of an error. The colour and follow-up rules then work on a status string
 * such as statusOf returns, together with the desk's settings. Nothing about a ticket is kept
 * between calls.
 */
#include "ticket_format.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QStringList>

namespace TicketText {

QString typeTitle(const QString &type)
{
    QStringList words = QString(type).replace(QLatin1Char('_'), QLatin1Char(' ')).split(QLatin1Char(' '));
    // Separators in a row leave empty words, which have no first letter to index; the join turns
    // them back into blanks.
    for (QString &word : words)
        if (!word.isEmpty())
            word[0] = word.at(0).toUpper();
    return words.join(QLatin1Char(' '));
}

QString text(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble()) {
        const double d = value.toDouble();
        // A whole number goes through the integer overload: 1500000 reads "1500000", where the
        // double one would give "1.5e+06".
        return d == double(qint64(d)) ? QString::number(qint64(d)) : QString::number(d);
    }
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return {};
}

QString title(const QJsonObject &ticket)
{
    QString out = typeTitle(text(ticket.value(QStringLiteral("ticket_type"))));
    const QJsonValue sub = ticket.value(QStringLiteral("sub_type"));
    if (!sub.isNull() && !sub.isUndefined())
        out += QStringLiteral(" - ") + typeTitle(text(sub));
    return out;
}

QString date(const QString &value)
{
    // The time is optional, and a zone is accepted only after a time; fractions of a second are
    // matched but dropped.
    static const QRegularExpression iso(QStringLiteral(
        R"(^(\d{4})-(\d{2})-(\d{2})(?:[ T](\d{2}):(\d{2})(?::(\d{2})(?:[.,]\d+)?)?(Z|[+-]\d{2}(?::?\d{2})?)?)?$)"));
    const QRegularExpressionMatch m = iso.match(value.trimmed());
    if (!m.hasMatch())
        return value;
    const QDate day(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // Groups that did not take part convert to 0, so a bare date reads as 12:00 AM.
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    if (!day.isValid() || !time.isValid())
        return value;
    QDateTime at(day, time);
    if (const QString zone = m.captured(7); !zone.isEmpty() && zone != QLatin1String("Z")) {
        const int sign = zone.startsWith(QLatin1Char('-')) ? -1 : 1;
        const QString digits = QString(zone.mid(1)).remove(QLatin1Char(':'));
        const int offset = sign * (digits.left(2).toInt() * 3600 + digits.mid(2, 2).toInt() * 60);
        // The offset is taken away to reach UTC: 14:07 at +05:30 has digits "0530", offset 19800,
        // and shows 8:37 AM. The day may change with it.
        at = QDateTime(day, time, Qt::UTC).addSecs(-offset);
    }
    static const char *const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const int hour = at.time().hour();
    return QStringLiteral("%1 %2, %3 %4:%5 %6")
        .arg(QLatin1String(months[at.date().month() - 1]))
        .arg(at.date().day())
        .arg(at.date().year())
        .arg(hour % 12 == 0 ? 12 : hour % 12)
        .arg(at.time().minute(), 2, 10, QLatin1Char('0'))
        .arg(hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

QString statusOf(const QJsonObject &ticket)
{
    return text(ticket.value(QStringLiteral("status")));
}

QColor statusColor(const Support::Desk &desk, const QString &status)
{
    const Support::Desk::Tickets &t = desk.tickets;
    if (status == QLatin1String("open"))
        return t.open;
    if (status == QLatin1String("solved"))
        return t.solved;
    if (status == QLatin1String("closed"))
        return t.closed;
    return t.other;
}

bool followUpShown(const Support::Desk &desk, const QString &status)
{
    if (status == QLatin1String("closed"))
        return false;
    // An unknown or empty status also gets the button.
    return status != QLatin1String("solved") || desk.tickets.followUpWhenSolved;
}

Attachment attachment(const Support::Desk &desk, const QJsonObject &ticket)
{
    Attachment a;
    const QJsonValue flag = ticket.value(QStringLiteral("has_attachment"));
    // Only a JSON true counts here; the text "true" or the number 1 does not.
    if (desk.tickets.attachmentNeedsFlag && !(flag.isBool() && flag.toBool()))
        return a;
    a.name = text(ticket.value(QStringLiteral("attachment_name")));
    a.path = text(ticket.value(QStringLiteral("attachment_path")));
    const QString data = text(ticket.value(QStringLiteral("attachment_data")));
    if (!data.isEmpty()) {
        const auto decoded = QByteArray::fromBase64Encoding(data.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded) {
            // Damaged bytes: the card goes without its attachment block.
            qWarning("Error decoding attachment image: not base64 (ticket %s)",
                     qPrintable(text(ticket.value(QStringLiteral("id")))));
            return a;
        }
        a.bytes = *decoded;
        a.type = FileContent::sniff(a.bytes);
    }
    // A path alone is enough to show the block; the type then keeps its default, since there were
    // no bytes to sniff.
    a.shown = !a.bytes.isEmpty() || !a.path.isEmpty();
    return a;
}

} // namespace TicketText
