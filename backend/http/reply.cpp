#include "http/reply.h"

#include <QJsonArray>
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
    // Written in place: at most six bytes a character (\u00XX), UTF-8 at most three.
    const qsizetype from = out.size();
    out.resize(from + text.size() * 6 + 2);
    char *p = out.data() + from;
    *p++ = '"';
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            if (c >= 0x20 && c != u'"' && c != u'\\') {
                *p++ = char(c);
                continue;
            }
            *p++ = '\\';
            switch (c) {
            case u'"': *p++ = '"'; break;
            case u'\\': *p++ = '\\'; break;
            case u'\n': *p++ = 'n'; break;
            case u'\r': *p++ = 'r'; break;
            case u'\t': *p++ = 't'; break;
            default:
                *p++ = 'u';
                *p++ = '0';
                *p++ = '0';
                *p++ = hex[c >> 4];
                *p++ = hex[c & 0xF];
            }
        } else if (c < 0x800) {
            *p++ = char(0xC0 | (c >> 6));
            *p++ = char(0x80 | (c & 0x3F));
        } else if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
            const char32_t u = QChar::surrogateToUcs4(c, text[++i].unicode());
            *p++ = char(0xF0 | (u >> 18));
            *p++ = char(0x80 | ((u >> 12) & 0x3F));
            *p++ = char(0x80 | ((u >> 6) & 0x3F));
            *p++ = char(0x80 | (u & 0x3F));
        } else {
            // A lone surrogate has no UTF-8 form: the replacement character.
            const char16_t u = QChar::isSurrogate(c) ? char16_t(0xFFFD) : c;
            *p++ = char(0xE0 | (u >> 12));
            *p++ = char(0x80 | ((u >> 6) & 0x3F));
            *p++ = char(0x80 | (u & 0x3F));
        }
    }
    *p++ = '"';
    out.truncate(p - out.constData());
}

Reply Reply::jsonList(const QString &key, const QList<QByteArray> &items, const QJsonObject &extra)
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
    reply.body += "],";
    for (auto it = extra.begin(); it != extra.end(); ++it) {
        appendJsonString(reply.body, it.key());
        reply.body += ':';
        reply.body += QJsonDocument(QJsonArray{it.value()}).toJson(QJsonDocument::Compact).chopped(1).sliced(1);
        reply.body += ',';
    }
    reply.body += "\"success\":true}";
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
