#pragma once

#include "backend_config.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace tessa::backend {

// Mail leaves the stand-in as .eml files in one folder, one file per
// message, never on the console. Names sort in the order the mail was sent.
class Outbox {
public:
    struct Mail {
        QString fileName;
        QString to;
        QString subject;
        QString date;  // as written in the Date header
        QString body;
    };

    // A file sent along with a message (a receipt).
    struct Attachment {
        QString fileName;
        QByteArray contentType;
        QByteArray data;
    };

    Outbox(QString folder, Clock clock);

    // Writes one plain-text message; false when it could not be written.
    bool send(const QString &to, const QString &subject, const QString &body, QString *error = nullptr);
    // The same with files attached (a multipart/mixed message).
    bool send(const QString &to, const QString &subject, const QString &body, const QList<Attachment> &attachments,
              QString *error = nullptr);

    const QString &folder() const { return m_folder; }
    // Every message in the folder, oldest first; `to` filters by address
    // (case-insensitive) when not empty.
    QList<Mail> read(const QString &to = {}) const;
    static std::optional<Mail> parse(const QByteArray &eml);

private:
    QString m_folder;
    Clock m_clock;
    qint64 m_sequence = -1;  // -1: not yet read from the folder
};

}  // namespace tessa::backend
