/*
 * Stores JSON records as compact text in large blocks and reads them back by parsing one record or
 * by scanning it for single values. A new record's bytes go into the last block and a span notes
 * their place; reading goes from the span back to the bytes. The scanning helpers expect text
 * without blanks outside strings, as compact toJson writes it. Copies of a list share one Data, so
 * changes to it go through own(), which separates the list first.
 */
#include "core/record_list.h"

#include <QAnyStringView>
#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>
#include <cstring>

namespace {

// Records are written into blocks of this size (a larger one gets its own),
// so a list grows without moving what it holds.
constexpr qsizetype kBlockBytes = 256 * 1024;

// Past one value of compact, well-formed text.
const char *skipValue(const char *p, const char *end)
{
    if (p >= end)
        return end;
    if (*p == '"') {
        for (++p; p < end; ++p) {
            if (*p == '\\')
                ++p;
            else if (*p == '"')
                return p + 1;
        }
        return end;
    }
    if (*p == '{' || *p == '[') {
        int depth = 0;
        for (; p < end; ++p) {
            const char c = *p;
            if (c == '"') {
                // The nested call passes the string whole, so its brackets do not count; minus one
                // because the loop's ++p follows.
                p = skipValue(p, end) - 1;
            } else if (c == '{' || c == '[') {
                ++depth;
            } else if (c == '}' || c == ']') {
                if (--depth == 0)
                    return p + 1;
            }
        }
        return end;
    }
    while (p < end && *p != ',' && *p != '}' && *p != ']')
        ++p;
    return p;
}

} // namespace

namespace JsonText {

// Without a backslash the inner bytes are the string already and the parser is spared. Fewer than
// two bytes cannot hold both quotes and give an empty string.
QString unquote(QByteArrayView quoted)
{
    if (quoted.size() < 2)
        return {};
    const QByteArrayView inner = quoted.sliced(1, quoted.size() - 2);
    if (!inner.contains('\\'))
        return QString::fromUtf8(inner);
    // Escapes: the parser reads them as it reads any string.
    QByteArray wrapped;
    wrapped.reserve(quoted.size() + 2);
    wrapped.append('[').append(quoted.data(), quoted.size()).append(']');
    return QJsonDocument::fromJson(wrapped).array().at(0).toString();
}

namespace {
// Calls `each` with every member of an object's text, in order: the key's
// text with its quotes, the same without them, and the value's text.
// False where the text is no object.
template<typename Each>
bool eachMember(QByteArrayView object, Each each)
{
    const char *p = object.data();
    const char *end = p + object.size();
    if (p >= end || *p != '{')
        return false;
    ++p;
    // {"a":1,"b":[2]} is handed on as a with 1, then b with [2]; for {} the loop does not start.
    while (p < end && *p == '"') {
        const char *keyEnd = skipValue(p, end);
        const QByteArrayView raw(p, keyEnd - p);
        p = keyEnd;
        if (p >= end || *p != ':')
            break;
        ++p;
        const char *valueEnd = skipValue(p, end);
        each(raw, raw.size() >= 2 ? raw.sliced(1, raw.size() - 2) : QByteArrayView(), QByteArrayView(p, valueEnd - p));
        p = valueEnd;
        if (p < end && *p == ',')
            ++p;
    }
    return true;
}
} // namespace

std::optional<QByteArrayView> member(QByteArrayView object, QAnyStringView key)
{
    // The walk goes on after a match and a later member overwrites it: {"a":1,"a":2} gives 2. The
    // view points into the object's text and must not outlive it.
    std::optional<QByteArrayView> found;
    const bool isObject = eachMember(object, [&](QByteArrayView raw, QByteArrayView inner, QByteArrayView value) {
        const bool same = inner.contains('\\') ? QAnyStringView::equal(unquote(raw), key) : QAnyStringView::equal(QUtf8StringView(inner), key);
        if (same)
            found = value;
    });
    return isObject ? found : std::nullopt;
}

void members(QByteArrayView object, const QList<QByteArray> &keys, QList<QByteArrayView> &found)
{
    found.fill(QByteArrayView(), keys.size());
    eachMember(object, [&](QByteArrayView raw, QByteArrayView inner, QByteArrayView value) {
        // An escaped name is read once, as UTF-8 like the keys.
        const QByteArray name = inner.contains('\\') ? unquote(raw).toUtf8() : QByteArray();
        // A null name means the key had no escape and is compared as it stands. The loop does not
        // stop at a match, so a key listed twice is filled at both places.
        for (qsizetype k = 0; k < keys.size(); ++k)
            if (name.isNull() ? inner == keys.at(k) : name == keys.at(k))
                found[k] = value;
    });
}

QJsonValue decode(QByteArrayView value)
{
    if (value.isEmpty())
        return QJsonValue(QJsonValue::Undefined);
    switch (value.front()) {
    case '"': return unquote(value);
    case 't': return true;
    case 'f': return false;
    case 'n': return QJsonValue(QJsonValue::Null);
    case '{': return QJsonDocument::fromJson(value.toByteArray()).object();
    case '[': return QJsonDocument::fromJson(value.toByteArray()).array();
    default: break;
    }
    // A number as the parser keeps it: whole ones that fit as integers.
    const bool whole = !value.contains('.') && !value.contains('e') && !value.contains('E');
    // 9007199254740993 keeps its last digit this way, which a double would lose; a whole number
    // beyond qint64 falls through to the double below.
    if (whole) {
        bool ok = false;
        const qint64 n = value.toLongLong(&ok);
        if (ok)
            return QJsonValue(n);
    }
    return QJsonValue(value.toDouble());
}

std::optional<double> number(const QJsonValue &value)
{
    if (value.isDouble())
        return std::isfinite(value.toDouble()) ? std::optional<double>(value.toDouble()) : std::nullopt;
    if (!value.isString())
        return std::nullopt;
    bool ok = false;
    const double v = value.toString().trimmed().toDouble(&ok);
    // The texts "inf" and "nan" parse without an error, hence the second test.
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

} // namespace JsonText

RecordList::RecordList(const QList<QJsonObject> &objects)
{
    reserve(objects.size());
    for (const QJsonObject &o : objects)
        append(o);
}

// An explicitly shared pointer does not separate copies by itself: a write that went around this
// would show in the lists sharing the data. A default list gets its Data here, at its first write.
RecordList::Data &RecordList::own()
{
    if (!d)
        d = new Data;
    else
        d.detach();
    return *d;
}

// The index must be in range. The view owns nothing and must not outlive the block's bytes.
QByteArrayView RecordList::text(qsizetype i) const
{
    const Span &s = d->spans.at(i);
    return QByteArrayView(d->blocks.at(s.block).constData() + s.offset, s.length);
}

QJsonObject RecordList::at(qsizetype i) const
{
    const QByteArrayView t = text(i);
    // Parses the block's bytes in place; the wrapping array is needed only during this call.
    return QJsonDocument::fromJson(QByteArray::fromRawData(t.data(), t.size())).object();
}

QJsonValue RecordList::field(qsizetype i, QAnyStringView key) const
{
    const std::optional<QByteArrayView> raw = JsonText::member(text(i), key);
    return raw ? JsonText::decode(*raw) : QJsonValue(QJsonValue::Undefined);
}

void RecordList::append(const QJsonObject &record)
{
    appendText(QJsonDocument(record).toJson(QJsonDocument::Compact));
}

void RecordList::append(const RecordList &other)
{
    if (other.isEmpty())
        return;
    if (isEmpty()) {
        // Shares the other list's data instead of copying text; a later write to either one
        // separates them.
        d = other.d;
        return;
    }
    reserve(size() + other.size());
    for (qsizetype i = 0; i < other.size(); ++i)
        appendText(other.text(i));
}

void RecordList::appendText(QByteArrayView objectText)
{
    Data &data = own();
    const qsizetype n = objectText.size();
    // A record is not split over two blocks: with 100 bytes left, one of 300 starts a new block
    // and the 100 stay unused.
    if (data.blocks.isEmpty() || data.blocks.last().capacity() - data.blocks.last().size() < n) {
        QByteArray block;
        block.reserve(qMax(kBlockBytes, n));
        data.blocks.append(block);
    }
    // A new block's local handle is gone by now, so the append fills the reserved room instead of
    // copying a shared array.
    QByteArray &block = data.blocks.last();
    const auto offset = quint32(block.size());
    block.append(objectText.data(), n);
    // A span names its block by index, not by address, so it stays right when the list of blocks
    // grows or is copied.
    data.spans.append({quint32(data.blocks.size() - 1), offset, quint32(n)});
}

void RecordList::removeAt(qsizetype i)
{
    // Drops only the span; the text stays in its block and its memory is not freed.
    own().spans.removeAt(i);
}

void RecordList::reserve(qsizetype n)
{
    // Makes room for spans, not for text; when there is nothing to grow, shared data is left
    // unseparated.
    if (n > size())
        own().spans.reserve(n);
}

RecordList RecordList::mid(qsizetype pos, qsizetype length) const
{
    RecordList out;
    // mid(2, 3) takes records 2, 3 and 4. A negative pos uses up part of the length: mid(-1, 3)
    // takes 0 and 1.
    const qsizetype last = length < 0 ? size() : qMin(size(), pos + length);
    for (qsizetype i = qMax<qsizetype>(0, pos); i < last; ++i)
        out.appendText(text(i));
    return out;
}

QList<QJsonObject> RecordList::toList() const
{
    QList<QJsonObject> out;
    out.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        out.append(at(i));
    return out;
}

qsizetype RecordList::textBytes() const
{
    qsizetype bytes = 0;
    for (qsizetype i = 0; i < size(); ++i)
        bytes += d->spans.at(i).length;
    return bytes;
}

bool RecordList::operator==(const RecordList &other) const
{
    if (size() != other.size())
        return false;
    // Equal texts settle it without a parse. Different ones can still be the same record with its
    // members in another order, so only then are both parsed.
    for (qsizetype i = 0; i < size(); ++i)
        if (text(i) != other.text(i) && at(i) != other.at(i))
            return false;
    return true;
}
