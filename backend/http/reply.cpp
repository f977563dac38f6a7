/*
 * Builds answer bodies as JSON text, either from a QJsonObject through QJsonDocument or, for long
 * lists, by appending to one QByteArray with appendJsonString and appendJsonValue. JsonRow gathers
 * one row's members in a buffer and sorts them when the row is taken, while RowKeys sorts the keys
 * once and then writes many rows. Either can write into the body that ListAnswer::next() returns,
 * called once before each row; finish() then closes the list and hands the body over.
 */
#include "http/reply.h"

#include <QJsonArray>
#include <QLocale>

#include <cmath>

#include <algorithm>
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
    // Written in place, the room it takes counted first: a long answer's
    // buffer grows only as much as it is written.
    qsizetype need = 2;
    // This pass counts bytes and the next writes through a raw pointer with no bounds check, so a
    // character must never be counted for fewer bytes than it is written with. For the letter a
    // and a newline the count is 2 + 1 + 2 = 5, quotes included.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80)
            need += c >= 0x20 && c != u'"' && c != u'\\' ? 1 : (c == u'"' || c == u'\\' || c == u'\n' || c == u'\r' || c == u'\t' || c == u'\b' || c == u'\f') ? 2 : 6;
        else
            need += c < 0x800 ? 2 : 3; // a surrogate pair: four for two
    }
    const qsizetype from = out.size();
    out.resize(from + need);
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
            case u'\b': *p++ = 'b'; break;
            case u'\f': *p++ = 'f'; break;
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
            // The ++i takes the low half too, so the loop does not meet it again as a lone
            // surrogate. D83D DE00 gives U+1F600, written as F0 9F 98 80.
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
    // A surrogate pair was counted as 3 + 3 bytes but written as 4, so the unused tail is cut
    // here.
    out.truncate(p - out.constData());
}

Reply Reply::jsonList(const QString &key, const QList<QByteArray> &items, const QJsonObject &extra)
{
    return jsonLists({{key, items}}, extra);
}

Reply Reply::jsonLists(const QList<QPair<QString, QList<QByteArray>>> &lists, const QJsonObject &extra)
{
    qsizetype size = 32;
    for (const auto &[key, items] : lists) {
        size += key.size() + 8;
        for (const QByteArray &item : items)
            size += item.size() + 1;
    }
    Reply reply;
    reply.body.reserve(size);
    reply.body += '{';
    for (const auto &[key, items] : lists) {
        appendJsonString(reply.body, key);
        reply.body += ":[";
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (i > 0)
                reply.body += ',';
            // Pasted unchecked, so each item must be one complete JSON value; an empty one would
            // leave a stray comma.
            reply.body += items.at(i);
        }
        // The comma can follow every list and every extra member because `success` closes the
        // object: {"a":[1,2],"n":5,"success":true}.
        reply.body += "],";
    }
    for (auto it = extra.begin(); it != extra.end(); ++it) {
        appendJsonString(reply.body, it.key());
        reply.body += ':';
        appendJsonValue(reply.body, it.value());
        reply.body += ',';
    }
    reply.body += "\"success\":true}";
    return reply;
}

ListAnswer::ListAnswer(QStringView key)
    : m_key(key.toString())
{
    m_body += '{';
    appendJsonString(m_body, key);
    m_body += ":[";
}

QByteArray &ListAnswer::next()
{
    // Counts the row before it is written, so each call must be followed by exactly one row at the
    // body's end.
    if (m_rows++ > 0)
        m_body += ',';
    return m_body;
}

Reply ListAnswer::finish(const QJsonObject &extra)
{
    m_body += ']';
    // Every member by key, as Qt writes an object: the ones before the list's
    // key go in front of it.
    QJsonObject rest = extra;
    // Replaces a `success` that `extra` may carry.
    rest.insert(QStringLiteral("success"), true);
    QByteArray before;
    for (auto it = rest.begin(); it != rest.end(); ++it) {
        // With the list under `items` and a `count` of 2 in `extra`, `count` goes in front and
        // `success` follows the list: {"count":2,"items":[],"success":true}. The body already ends
        // in a bracket, so a member added there needs a comma; the first in `before` does not.
        QByteArray &to = it.key() < m_key ? before : m_body;
        if (&to == &m_body || !to.isEmpty())
            to += ',';
        appendJsonString(to, it.key());
        to += ':';
        appendJsonValue(to, it.value());
    }
    if (!before.isEmpty())
        m_body.insert(1, before + ',');
    m_body += '}';
    Reply reply;
    reply.body = std::move(m_body);
    return reply;
}

QByteArray jsonQuoted(QStringView text)
{
    QByteArray out;
    appendJsonString(out, text);
    return out;
}

void appendJsonValue(QByteArray &out, const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String: appendJsonString(out, value.toString()); return;
    case QJsonValue::Bool: out += value.toBool() ? "true" : "false"; return;
    case QJsonValue::Null:
    case QJsonValue::Undefined: out += "null"; return;
    case QJsonValue::Double:
        // Up to 2^53 a whole number is exact in a double and fits qint64, so 3.0 is written as 3.
        // An infinity or NaN falls through to Qt's writer, which gives null.
        if (const double d = value.toDouble(); qIsFinite(d)) {
            // As Qt writes a number: whole ones a double holds exactly as
            // integers, any other in its shortest form.
            if (d == std::trunc(d) && std::abs(d) <= 9007199254740992.0)
                out += QByteArray::number(qint64(d));
            else
                out += QByteArray::number(d, 'g', QLocale::FloatingPointShortest);
            return;
        }
        break;
    // QJsonDocument takes only an array or object at the top, so the value is wrapped in an array
    // and the outer brackets are cut off again: [{"a":1}] becomes {"a":1}.
    default: break;
    }
    // Numbers, arrays and objects as Qt writes them.
    out += QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact).chopped(1).sliced(1);
}

void JsonRow::key(QStringView key)
{
    if (m_text.capacity() == 0) // a row's members at once, not grown a member at a time
        m_text.reserve(512);
    Member m;
    // Offsets rather than pointers, as m_text may move while it grows. After add("id", 7) on an
    // empty row the text is "id"7, with keyAt 0, valueAt 4 and end 5; the colon comes only in
    // takeInto().
    m.keyAt = m_text.size();
    appendJsonString(m_text, key);
    m.valueAt = m_text.size();
    m_members.append(m);
}

void JsonRow::endValue()
{
    m_members.last().end = m_text.size();
}

JsonRow &JsonRow::add(QStringView k, const QJsonValue &value)
{
    key(k);
    appendJsonValue(m_text, value);
    endValue();
    return *this;
}

JsonRow &JsonRow::add(QStringView k, QStringView text)
{
    key(k);
    appendJsonString(m_text, text);
    endValue();
    return *this;
}

JsonRow &JsonRow::add(QStringView k, qint64 number)
{
    key(k);
    m_text += QByteArray::number(number);
    endValue();
    return *this;
}

JsonRow &JsonRow::add(QStringView k, bool yes)
{
    key(k);
    m_text += yes ? "true" : "false";
    endValue();
    return *this;
}

JsonRow &JsonRow::addJson(QStringView k, QByteArrayView json)
{
    key(k);
    // An empty text would leave a key without a value, so null takes its place; any other text is
    // copied unchecked.
    m_text += json.isEmpty() ? QByteArrayView("null") : json;
    endValue();
    return *this;
}

JsonRow &JsonRow::addStored(QStringView k, QByteArrayView json)
{
    return json.isEmpty() ? *this : addJson(k, json);
}

QByteArray JsonRow::take()
{
    QByteArray out;
    takeInto(out);
    return out;
}

void JsonRow::takeInto(QByteArray &out)
{
    // By key, as Qt writes an object's members (the keys' texts compare as
    // their characters do: they hold no escapes).
    const char *text = m_text.constData();
    const auto keyOf = [text](const Member &m) { return QByteArrayView(text + m.keyAt, m.valueAt - m.keyAt); };
    std::sort(m_members.begin(), m_members.end(), [&](const Member &a, const Member &b) {
        const QByteArrayView x = keyOf(a), y = keyOf(b);
        // The quotes stay out of the comparison because the closing one would count as a
        // character: it sorts after an exclamation mark, which would put the key a! before a.
        return x.sliced(1, x.size() - 2) < y.sliced(1, y.size() - 2);
    });
    if (out.isEmpty()) // a list's body grows as Qt grows it
        out.reserve(m_text.size() + 2 * m_members.size() + 2);
    out += '{';
    for (qsizetype i = 0; i < m_members.size(); ++i) {
        if (i)
            out += ',';
        const Member &m = m_members[i];
        out += keyOf(m);
        out += ':';
        out += QByteArrayView(text + m.valueAt, m.end - m.valueAt);
    }
    out += '}';
    m_members.clear();
    m_text.resize(0); // its room kept for the next row
}

RowKeys::RowKeys(const QStringList &keys)
{
    // m_keys stays in the given order and only m_order is sorted, so values keep matching by
    // index: for the keys name, id the order becomes 1, 0 and id is written first.
    for (const QString &key : keys) {
        QByteArray quoted;
        appendJsonString(quoted, key);
        m_keys.append(quoted + ':');
        m_order.append(m_order.size());
    }
    // By the keys' texts between their quotes, as JsonRow sorts its members.
    std::sort(m_order.begin(), m_order.end(), [this](qsizetype a, qsizetype b) {
        const QByteArrayView x = m_keys[a], y = m_keys[b];
        return x.sliced(1, x.size() - 3) < y.sliced(1, y.size() - 3);
    });
}

// `values` must hold at least size() entries, as its length is not checked here. A row whose
// values are all empty comes out as {}.
void RowKeys::write(QByteArray &out, const QByteArrayView *values) const
{
    out += '{';
    bool first = true;
    for (const qsizetype i : m_order) {
        if (values[i].isEmpty())
            continue;
        if (!first)
            out += ',';
        first = false;
        out += m_keys[i];
        out += values[i];
    }
    out += '}';
}

Reply Reply::failure(int status, const QString &message, const QJsonObject &extra)
{
    QJsonObject object{{"success", false}, {"error", message}, {"message", message}};
    // insert() replaces, so a member of `extra` under the same key wins over the ones set above.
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
    // A body that does not parse, or holds an array, gives an empty object and no error.
    return QJsonDocument::fromJson(body).object();
}

}  // namespace tessa::backend
