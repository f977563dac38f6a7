#pragma once
#include "net/api_errors.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

// A protected file of the service (an attachment, a bill, an identity
// document) fetched by the path its record stores, through the request
// layer with the session's token and a time limit; never sent without a
// token, and never for a path that could lead elsewhere.
namespace FileFetch {

struct Request
{
    QString path; // below the service host, as the record stores it: "/institute/guest_document/ab12.pdf"
    qint64 timeoutMs = 30000;
    // Above 0: the answer must start within this (a server that does not
    // answer at all is told long before a large file's whole time is up).
    qint64 answerStartMs = 0;
    qint64 maxBytes = 32LL * 1024 * 1024; // a larger file is not read
    FailureTexts texts;                    // why it failed, in the screen's words
    // Said for a path that is not one of the service's own.
    QString badPath = QStringLiteral("The file's address is not one of the service's.");
};

struct Fetched
{
    QByteArray bytes;
    Failure failure; // none: the bytes came (they may be none)
    explicit operator bool() const { return !failure; }
};

// Whether the token may go with this path: one below the service host that
// climbs out of no folder ("..", also percent-encoded) and names no other host.
bool isServicePath(const QString &path);

// The file, or why not. A lost session is ended here (logout, the login
// screen as the only page); the caller only stops.
QCoro::Task<Fetched> fetch(Request request);

} // namespace FileFetch
