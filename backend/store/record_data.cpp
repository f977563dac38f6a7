/*
 * Reads single values out of a record's JSON text by scanning it, so that a record need not be
 * parsed whole for a few keys. skipValue finds where a value ends, forEachMember walks an object's
 * members with it, and decode turns one value's text into a QJsonValue. A RecordData starts from
 * its text; object() adds the parsed form, which answers from then on, and edit() drops the text
 * so that the object alone counts. The scanning expects well-formed JSON and does not check it.
 */
#include "store/record_data.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QVarLengthArray>

#include <cstring>

namespace tessa::backend {

namespace {

const char *skipBlanks(const char *p, const char *end)
{
    while (p < end && (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t'))
        ++p;
    return p;
}

// Past one value of well-formed text.
const char *skipValue(const char *p, const char *end)
{
    if (p >= end)
        return end;
    if (*p == '"') {
        // To the next quote not escaped by an odd run of backslashes.
        for (const char *q = p + 1;;) {
            const auto *quote = static_cast<const char *>(std::memchr(q, '"', size_t(end - q)));
            if (!quote)
                return end;
            const char *b = quote;
            // Counts the backslashes just before the quote, stopping short of the opening one. In
            // "a\"b" the inner quote has one before it and is part of the text; in "a\\" the last
            // quote has two, which are one escaped backslash, so it closes the string.
            while (b > p + 1 && b[-1] == '\\')
                --b;
            if ((quote - b) % 2 == 0)
                return quote + 1;
            q = quote + 1;
        }
    }
    if (*p == '{' || *p == '[') {
        int depth = 0;
        for (; p < end; ++p) {
            if (*p == '"') {
                // A string inside is passed whole, so a bracket in its text does not change the
                // depth. The 1 taken off is given back by the loop's own step.
                p = skipValue(p, end) - 1;
            } else if (*p == '{' || *p == '[') {
                ++depth;
            } else if (*p == '}' || *p == ']') {
                // Both kinds of bracket share one count: {"a":[1]} goes 1, 2, 1, 0 and ends after
                // the last brace.
                if (--depth == 0)
                    return p + 1;
            }
        }
        return end;
    }
    // A number, true, false or null runs to the next separator, closing bracket or blank.
    while (p < end && *p != ',' && *p != '}' && *p != ']' && *p != ' ' && *p != '\n' && *p != '\r' && *p != '\t')
        ++p;
    return p;
}

// A quoted string's text, escapes read as a parse reads them.
QString unquote(QByteArrayView quoted)
{
    const QByteArrayView inner = quoted.sliced(1, quoted.size() - 2);
    if (!inner.contains('\\'))
        return QString::fromUtf8(inner);
    return QJsonDocument::fromJson("[" + quoted.toByteArray() + "]").array().at(0).toString();
}

QJsonValue decode(QByteArrayView v)
{
    // The first character settles the type, so the text must not be empty; value() and valueOf()
    // check that before calling.
    switch (v.front()) {
    case '"': return unquote(v);
    case 't': return true;
    case 'f': return false;
    case 'n': return QJsonValue(QJsonValue::Null);
    case '{': return QJsonDocument::fromJson(v.toByteArray()).object();
    case '[': return QJsonDocument::fromJson(v.toByteArray()).array();
    default: break;
    }
    // Whole numbers that fit stay integers, as a parse keeps them.
    if (!v.contains('.') && !v.contains('e') && !v.contains('E')) {
        // 42 stays an integer, while 4.5 and 1e3 go to the double below, as does a whole number
        // too large for qint64.
        bool ok = false;
        const qint64 n = v.toLongLong(&ok);
        if (ok)
            return QJsonValue(n);
    }
    return QJsonValue(v.toDouble());
}

// A key as the bytes its text holds, when it has no escapes: a short one
// on the stack.
struct KeyBytes {
    QVarLengthArray<char, 64> bytes;
    explicit KeyBytes(QAnyStringView key)
    {
        key.visit([this](auto k) {
            using View = decltype(k);
            if constexpr (std::is_same_v<View, QStringView>) {
                const QByteArray utf8 = k.toUtf8();
                bytes.append(utf8.constData(), utf8.size());
            } else if constexpr (std::is_same_v<View, QLatin1StringView>) {
                for (const char c : k) {
                    if (static_cast<unsigned char>(c) < 0x80) {
                        bytes.append(c);
                    } else {  // as UTF-8
                        // A Latin-1 character from 0x80 up takes two bytes in UTF-8: 0xE9 becomes
                        // 0xC3 0xA9.
                        bytes.append(char(0xC0 | (static_cast<unsigned char>(c) >> 6)));
                        bytes.append(char(0x80 | (static_cast<unsigned char>(c) & 0x3F)));
                    }
                }
            } else {
                bytes.append(k.data(), k.size());
            }
        });
    }
    bool sameAs(QByteArrayView inner) const
    {
        return inner.size() == bytes.size() && std::memcmp(inner.data(), bytes.constData(), size_t(bytes.size())) == 0;
    }
};

// Calls `f` with each member's key as written (quotes and escapes kept)
// and its value's text, until it gives false.
template<typename F>
void forEachMember(const QByteArray &text, F f)
{
    const char *end = text.constData() + text.size();
    const char *p = skipBlanks(text.constData(), end);
    if (p >= end || *p != '{')
        return;
    p = skipBlanks(p + 1, end);
    while (p < end && *p == '"') {
        const char *keyEnd = skipValue(p, end);
        const QByteArrayView raw(p, keyEnd - p);
        p = skipBlanks(keyEnd, end);
        if (p >= end || *p != ':')
            return;
        p = skipBlanks(p + 1, end);
        const char *valueEnd = skipValue(p, end);
        // Both views point into `text` and hold only while it is unchanged.
        if (!f(raw, QByteArrayView(p, valueEnd - p)))
            return;
        p = skipBlanks(valueEnd, end);
        if (p < end && *p == ',')
            p = skipBlanks(p + 1, end);
    }
}

// A key's text between its quotes, and the same with its escapes read
// (null when it has none).
QByteArray unescapedKey(QByteArrayView raw)
{
    return raw.sliced(1, raw.size() - 2).contains('\\') ? unquote(raw).toUtf8() : QByteArray();
}

// The text of the value under `key` in an object's text, when it has one.
std::optional<QByteArrayView> member(const QByteArray &text, QAnyStringView key)
{
    const KeyBytes wanted(key);
    std::optional<QByteArrayView> found;
    forEachMember(text, [&](QByteArrayView raw, QByteArrayView value) {
        const QByteArray escaped = unescapedKey(raw);
        if (wanted.sameAs(escaped.isNull() ? raw.sliced(1, raw.size() - 2) : QByteArrayView(escaped)))
            found = value;
        return !found;
    });
    return found;
}

// Calls `f` with the key as QJsonObject takes one.
template<typename F>
auto withKey(QAnyStringView key, F f)
{
    // QJsonObject has no lookup by a UTF-8 view, so that kind is made a QString; the other kinds
    // pass as they are.
    return key.visit([&](auto k) {
        if constexpr (std::is_same_v<decltype(k), QUtf8StringView>)
            return f(QString::fromUtf8(k.data(), k.size()));
        else
            return f(k);
    });
}

}  // namespace

RecordData RecordData::fromText(QByteArray text)
{
    RecordData d;
    d.m_text = std::move(text);
    // With no object set, the reading methods go to the text. Nothing is parsed yet.
    d.m_object.reset();
    return d;
}

const QJsonObject &RecordData::object() const
{
    // Parsed once and kept, and the text stays too. This fills a member from a const method, as
    // value() does with m_read, so one record must not be read from two threads at once.
    if (!m_object)
        m_object = QJsonDocument::fromJson(m_text).object();
    return *m_object;
}

QJsonObject &RecordData::edit()
{
    // The parse has to come before the text is cleared, or the record's contents would be lost.
    object();
    m_text.clear();
    m_read.clear();
    return *m_object;
}

QJsonValue RecordData::value(QAnyStringView key) const
{
    if (m_object)
        return withKey(key, [this](auto k) { return m_object->value(k); });
    // A sort asks each record for the same key many times.
    for (const Read &read : m_read)
        if (QAnyStringView::equal(read.key, key))
            return read.value;
    const std::optional<QByteArrayView> found = member(m_text, key);
    // A missing key gives Undefined, and that answer is remembered as well, so asking again does
    // not scan the text again.
    const QJsonValue value = found && !found->isEmpty() ? decode(*found) : QJsonValue(QJsonValue::Undefined);
    // When full, the oldest remembered value makes room.
    if (m_read.size() == kReadKept)
        m_read.remove(0);
    m_read.append({key.toString(), value});
    return value;
}

QList<QByteArray> RecordData::valueTexts(const QList<QByteArray> &keys) const
{
    QList<QByteArray> out(keys.size());
    if (m_object) {
        for (qsizetype i = 0; i < keys.size(); ++i) {
            const QJsonValue v = m_object->value(QString::fromUtf8(keys[i]));
            // The value is written inside an array and the two brackets cut off: ["x"] leaves "x"
            // with its quotes.
            if (!v.isUndefined())
                out[i] = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact).chopped(1).sliced(1);
        }
        return out;
    }
    // The store writes each key once: the text is read only until every key is found.
    qsizetype left = keys.size();
    forEachMember(m_text, [&](QByteArrayView raw, QByteArrayView value) {
        const QByteArray escaped = unescapedKey(raw);
        const QByteArrayView key = escaped.isNull() ? raw.sliced(1, raw.size() - 2) : QByteArrayView(escaped);
        // A key asked for twice is filled in both places. The null check keeps a place from being
        // filled, and `left` from being lowered, a second time.
        for (qsizetype i = 0; i < keys.size(); ++i)
            if (key == QByteArrayView(keys[i]) && out[i].isNull()) {
                // Not a copy: these bytes lie in m_text and must not be used after edit() or the
                // end of the record. Texts made from the object above own their bytes.
                out[i] = QByteArray::fromRawData(value.data(), value.size());
                --left;
            }
        return left > 0;
    });
    return out;
}

bool RecordData::forEachText(const std::function<bool(QByteArrayView, QByteArrayView, QByteArrayView)> &f) const
{
    // False tells the caller that `f` was never called and the object has to be read instead. True
    // is returned even when `f` stopped the walk early.
    if (m_text.isEmpty()) // made or changed in memory
        return false;
    forEachMember(m_text, [&](QByteArrayView raw, QByteArrayView value) {
        const QByteArray escaped = unescapedKey(raw);
        // A key that had escapes lives only for this call, so `f` must copy it to keep it.
        return f(escaped.isNull() ? raw.sliced(1, raw.size() - 2) : QByteArrayView(escaped), raw, value);
    });
    return true;
}

QList<QJsonValue> RecordData::values(const QStringList &keys) const
{
    QList<QByteArray> utf8;
    for (const QString &key : keys)
        utf8.append(key.toUtf8());
    return values(utf8);
}

QList<QJsonValue> RecordData::values(const QList<QByteArray> &keys) const
{
    QList<QJsonValue> out;
    out.reserve(keys.size());
    for (const QByteArray &text : valueTexts(keys))
        out.append(valueOf(text));
    return out;
}

QJsonValue RecordData::valueOf(QByteArrayView text)
{
    // valueTexts leaves a missing key's text null, which becomes Undefined here; a stored null has
    // the text null and becomes a JSON null.
    return text.isEmpty() ? QJsonValue(QJsonValue::Undefined) : decode(text);
}

bool RecordData::contains(QAnyStringView key) const
{
    if (m_object)
        return withKey(key, [this](auto k) { return m_object->contains(k); });
    // A key whose value is null counts as present.
    return member(m_text, key).has_value();
}

void forEachElement(QByteArrayView array, const std::function<bool(QByteArrayView element)> &f)
{
    const char *end = array.data() + array.size();
    const char *p = skipBlanks(array.data(), end);
    if (p >= end || *p != '[')
        return;
    p = skipBlanks(p + 1, end);
    while (p < end && *p != ']') {
        const char *valueEnd = skipValue(p, end);
        // An empty step means no value starts here, as at a stray comma; going on would stay at
        // the same place. For [1, {"a":2}] `f` gets 1 and then {"a":2}, both as views into
        // `array`.
        if (valueEnd == p || !f(QByteArrayView(p, valueEnd - p)))
            return;
        p = skipBlanks(valueEnd, end);
        if (p < end && *p == ',')
            p = skipBlanks(p + 1, end);
    }
}

}  // namespace tessa::backend
