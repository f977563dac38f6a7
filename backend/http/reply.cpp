#include "http/reply.h"

#include <QJsonDocument>

namespace tessa::backend {

Reply Reply::json(const QJsonObject &object, int status)
{
    Reply reply;
    reply.status = status;
    reply.body = QJsonDocument(object).toJson(QJsonDocument::Compact);
    return reply;
}

void appendJsonString(QByteArray &out, QStringView text)
{
    static const char hex[] = "0123456789abcdef";
    out += '"';
    qsizetype plain = 0; // start of the run not yet written
    const auto flush = [&](qsizetype end) {
        if (end > plain)
            out += text.sliced(plain, end - plain).toUtf8();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= 0x20 && c != u'"' && c != u'\\')
            continue;
        flush(i);
        plain = i + 1;
        out += '\\';
        switch (c) {
        case u'"': out += '"'; break;
        case u'\\': out += '\\'; break;
        case u'\n': out += 'n'; break;
        case u'\r': out += 'r'; break;
        case u'\t': out += 't'; break;
        default:
            out += "u00";
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    flush(text.size());
    out += '"';
}

Reply Reply::jsonList(const QString &key, const QList<QByteArray> &items)
{
    qsizetype size = 32 + key.size();
    for (const QByteArray &item : items)
        size += item.size() + 1;
    Reply reply;
    reply.body.reserve(size);
    reply.body += '{';
    appendJsonString(reply.body, key);
    reply.body += ":[";
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i > 0)
            reply.body += ',';
        reply.body += items.at(i);
    }
    reply.body += "],\"success\":true}";
    return reply;
}

Reply Reply::failure(int status, const QString &message, const QJsonObject &extra)
{
    QJsonObject object{{"success", false}, {"error", message}, {"message", message}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        object.insert(it.key(), it.value());
    return json(object, status);
}

Reply Reply::tooManyRequests(const QString &message, int retryAfterSeconds, const QJsonObject &extra)
{
    QJsonObject object = extra;
    object.insert("retry_after", retryAfterSeconds);
    Reply reply = failure(429, message, object);
    reply.headers.append({"Retry-After", QByteArray::number(retryAfterSeconds)});
    return reply;
}

QJsonObject Reply::jsonBody() const
{
    return QJsonDocument::fromJson(body).object();
}

}  // namespace tessa::backend
