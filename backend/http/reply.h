#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>

namespace tessa::backend {

// What a handler answers; turned into the HTTP response by the server.
struct Reply {
    int status = 200;
    QByteArray contentType = "application/json; charset=utf-8";
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;

    static Reply json(const QJsonObject &object, int status = 200);
    // {"success": true, key: [items], ...extra}, each item JSON text already:
    // a long list is joined, not built as one document and written out again.
    static Reply jsonList(const QString &key, const QList<QByteArray> &items, const QJsonObject &extra = {});

    // {"success": false, "error": message, "message": message, ...extra}.
    // Both keys: some callers read `error`, others `message`.
    static Reply failure(int status, const QString &message, const QJsonObject &extra = {});

    // 429 with `retry_after` in the body and a Retry-After header.
    static Reply tooManyRequests(const QString &message, int retryAfterSeconds,
                                 const QJsonObject &extra = {});

    QJsonObject jsonBody() const;
};

// `text` as a JSON string (quoted, escaped, UTF-8) at the end of `out`.
void appendJsonString(QByteArray &out, QStringView text);

}  // namespace tessa::backend
