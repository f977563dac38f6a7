/*
 * Writes mail as .eml files into one folder and reads it back from there. send() numbers a
 * message, builds its headers, text and attachments as one string and stores that as a file;
 * read() lists the folder afresh on each call and passes every file it can open through parse().
 * The folder is the only record of sent mail: in memory there is just the last number used, taken
 * from the file names at the first send.
 */
#include "mail/outbox.h"
#include "store/private_files.h"

#include "security/secrets.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <optional>

namespace tessa::backend {

namespace {

// A header value on one line: a line break in it would start a new header.
QString headerValue(QString value)
{
    // Each break becomes a space, so "a\r\nBcc: b" stays one header value, "a  Bcc: b", instead of
    // adding a Bcc line.
    value.replace(QLatin1Char('\r'), QLatin1Char(' '));
    value.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return value.trimmed();
}

// RFC 2822 date in UTC, with English names whatever the locale.
QString mailDate(qint64 ms)
{
    static const char *const days[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    static const char *const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // dayOfWeek() counts from 1 (Monday) to 7 and month() from 1, hence the "- 1" on both table
    // lookups. For ms = 0 the day is 4, days[3] is "Thu", and the result is "Thu, 1 Jan 1970
    // 00:00:00 +0000".
    const QDateTime t = QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
    return QStringLiteral("%1, %2 %3 %4 %5 +0000")
        .arg(QLatin1String(days[t.date().dayOfWeek() - 1]))
        .arg(t.date().day())
        .arg(QLatin1String(months[t.date().month() - 1]))
        .arg(t.date().year())
        .arg(t.time().toString(QStringLiteral("HH:mm:ss")));
}

}  // namespace

Outbox::Outbox(QString folder, Clock clock)
    : m_folder(std::move(folder))
    , m_clock(std::move(clock))
{
}

bool Outbox::send(const QString &to, const QString &subject, const QString &body, QString *error)
{
    // An empty attachment list gives a plain message with no multipart wrapping.
    return send(to, subject, body, {}, error);
}

bool Outbox::send(const QString &to, const QString &subject, const QString &body, const QList<Attachment> &attachments,
                  QString *error)
{
    if (!PrivateFiles::makeFolder(m_folder)) {
        if (error)
            *error = QStringLiteral("cannot create the outbox folder");
        return false;
    }
    const qint64 now = m_clock();
    // The folder is scanned once per Outbox, at its first send. A file whose name doesn't start
    // with a number counts as 0 and so leaves the maximum as it is.
    if (m_sequence < 0) {
        // Numbering goes on after the mail already there, so names sort in
        // sending order even across restarts and whatever the clock says.
        m_sequence = 0;
        for (const QString &name : QDir(m_folder).entryList({QStringLiteral("*.eml")}, QDir::Files))
            m_sequence = qMax(m_sequence, name.section(QLatin1Char('-'), 0, 0).toLongLong());
    }
    // Six random bytes give 12 hex digits, which serve the file name, the Message-ID and the
    // multipart boundary alike.
    const QString id = QString::fromLatin1(secrets::randomBytes(6).toHex());
    // Zero padding makes the order by name equal the order by number: after 9 comes 0000000010,
    // which sorts behind 0000000009. The number is used up even when the write below fails, which
    // leaves a gap but never a repeat within this object.
    const QString name = QStringLiteral("%1-%2-%3.eml")
                             .arg(++m_sequence, 10, 10, QLatin1Char('0'))
                             .arg(now, 13, 10, QLatin1Char('0'))
                             .arg(id);

    QString text;
    text += QStringLiteral("From: Tessarivolund <no-reply@tessarivolund.example>\r\n");
    text += QStringLiteral("To: %1\r\n").arg(headerValue(to));
    text += QStringLiteral("Subject: %1\r\n").arg(headerValue(subject));
    text += QStringLiteral("Date: %1\r\n").arg(mailDate(now));
    text += QStringLiteral("Message-ID: <%1@tessarivolund.example>\r\n").arg(id);
    text += QStringLiteral("MIME-Version: 1.0\r\n");
    const QString boundary = QStringLiteral("=_tessarivolund_") + id;
    // With attachments, the blank line ends the message's own headers, and the text/plain headers
    // below become those of the first part. Without any, the same two lines simply complete the
    // message's headers.
    if (!attachments.isEmpty()) {
        text += QStringLiteral("Content-Type: multipart/mixed; boundary=\"%1\"\r\n\r\n").arg(boundary);
        text += QStringLiteral("--%1\r\n").arg(boundary);
    }
    text += QStringLiteral("Content-Type: text/plain; charset=utf-8\r\n");
    text += QStringLiteral("Content-Transfer-Encoding: 8bit\r\n\r\n");
    QString lines = body;
    // Existing CRLF pairs are reduced to LF first; otherwise the next step would turn "\r\n" into
    // "\r\r\n".
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    text += lines;
    // A boundary has to start on a line of its own. An empty body needs nothing added, because the
    // text then still ends with the blank line after the headers.
    if (!text.endsWith(QStringLiteral("\r\n")))
        text += QStringLiteral("\r\n");
    for (const Attachment &a : attachments) {
        // The name is the server's own choice; quotes and line breaks are dropped all the same.
        QString fileName = headerValue(a.fileName);
        fileName.remove(QLatin1Char('"'));
        text += QStringLiteral("--%1\r\n").arg(boundary);
        text += QStringLiteral("Content-Type: %1; name=\"%2\"\r\n").arg(headerValue(QString::fromLatin1(a.contentType)), fileName);
        text += QStringLiteral("Content-Transfer-Encoding: base64\r\n");
        text += QStringLiteral("Content-Disposition: attachment; filename=\"%1\"\r\n\r\n").arg(fileName);
        // Base64 goes out in lines of at most 76 characters: 100 bytes encode to 136 characters,
        // written as one line of 76 and one of 60.
        const QByteArray encoded = a.data.toBase64();
        for (qsizetype i = 0; i < encoded.size(); i += 76)
            text += QString::fromLatin1(encoded.mid(i, 76)) + QStringLiteral("\r\n");
    }
    // The two trailing dashes mark the end of the last part.
    if (!attachments.isEmpty())
        text += QStringLiteral("--%1--\r\n").arg(boundary);

    if (!PrivateFiles::write(QDir(m_folder).filePath(name), text.toUtf8())) {
        if (error)
            *error = QStringLiteral("cannot write the mail into the outbox");
        return false;
    }
    return true;
}

std::optional<Outbox::Mail> Outbox::parse(const QByteArray &eml)
{
    const QString text = QString::fromUtf8(eml);
    // The first blank line separates headers from body; a file without one is not taken as a
    // message.
    const qsizetype split = text.indexOf(QStringLiteral("\r\n\r\n"));
    if (split < 0)
        return std::nullopt;
    Mail mail;
    for (const QString &line : text.left(split).split(QStringLiteral("\r\n"))) {
        // Only the first colon separates name from value, so the time in a Date header keeps its
        // own colons.
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon <= 0)
            continue;
        const QString name = line.left(colon).trimmed().toLower();
        const QString value = line.mid(colon + 1).trimmed();
        if (name == QLatin1String("to"))
            mail.to = value;
        else if (name == QLatin1String("subject"))
            mail.subject = value;
        else if (name == QLatin1String("date"))
            mail.date = value;
    }
    // The 4 skips the "\r\n\r\n" itself. Multipart content is not taken apart: with attachments,
    // the body holds the boundaries, part headers and base64 text as they stand.
    mail.body = text.mid(split + 4);
    // Line ends go back to LF, but the final break that send() adds stays: a body sent as "Hi" is
    // read as "Hi\n".
    mail.body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return mail;
}

QList<Outbox::Mail> Outbox::read(const QString &to) const
{
    QList<Mail> mails;
    const QDir dir(m_folder);
    for (const QString &name : dir.entryList({QStringLiteral("*.eml")}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        std::optional<Mail> mail = parse(file.readAll());
        // A file that can't be opened or parsed is passed over without an error, so one bad file
        // doesn't hide the others.
        if (!mail || (!to.isEmpty() && mail->to.compare(to.trimmed(), Qt::CaseInsensitive) != 0))
            continue;
        mail->fileName = name;
        mails.append(*mail);
    }
    return mails;
}

}  // namespace tessa::backend
