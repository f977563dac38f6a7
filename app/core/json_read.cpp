/*
 * Turns loosely typed JSON values into texts, whole numbers and lists of records, and reads an
 * object's key order straight from JSON text. The value readers report what they cannot read as an
 * empty optional, and the number reader for ids falls back on the text form. Key order needs a
 * scanner of its own, because a parsed object sorts its keys. That scanner moves one position
 * through the text, and walks of nested objects share it.
 */
#include "json_read.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <cmath>

namespace JsonRead {

std::optional<QString> textForm(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String: return value.toString();
    case QJsonValue::Bool: return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: {
        const double d = value.toDouble();
        // Below 9.0e15 (just under 2^53) a double holds whole numbers exactly, so the cast loses
        // nothing: 3.0 gives "3".
        if (d == std::floor(d) && std::abs(d) < 9.0e15)
            return QString::number(qint64(d));
        // The shortest text that reads back as the same number: 0.29, not
        // 0.28999999999999998.
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    default: return std::nullopt;
    }
}

std::optional<qint64> wholeNumber(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double d = value.toDouble();
    // The same bound as in textForm: 12.5 and 1e16 both give none.
    if (d != std::floor(d) || std::abs(d) >= 9.0e15)
        return std::nullopt;
    return qint64(d);
}

std::optional<qint64> numberOrDigits(const QJsonValue &value)
{
    if (auto n = wholeNumber(value))
        return n;
    // What is no whole JSON number is tried by its text: " 42 " gives 42, while 12.5, true and an
    // empty text fail the parse and give none.
    const auto t = textForm(value);
    if (!t)
        return std::nullopt;
    bool ok = false;
    const qint64 n = t->trimmed().toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

std::optional<QList<QJsonObject>> objects(const QJsonValue &value)
{
    if (isMissing(value))
        return QList<QJsonObject>{};
    if (!value.isArray())
        return std::nullopt;
    QList<QJsonObject> out;
    for (const QJsonValue &v : value.toArray())
        if (v.isObject())
            out.append(v.toObject());
    return out;
}

namespace {

// Walks JSON text without building it: strings, and values skipped whole.
struct KeyScan
{
    QByteArrayView t;
    qsizetype i = 0;
    bool at(char c) const { return i < t.size() && t[i] == c; }
    void spaces()
    {
        while (i < t.size() && (t[i] == ' ' || t[i] == '\n' || t[i] == '\r' || t[i] == '\t'))
            ++i;
    }
    bool string(QByteArray *raw)
    {
        if (!at('"'))
            return false;
        const qsizetype start = i++;
        while (i < t.size()) {
            const char c = t[i++];
            if (c == '\\') {
                // Steps over the escaped character, so \" does not end the string.
                ++i;
            } else if (c == '"') {
                if (raw)
                    *raw = t.sliced(start, i - start).toByteArray();
                return true;
            }
        }
        return false;
    }
    bool value()
    {
        spaces();
        if (at('"'))
            return string(nullptr);
        if (at('{') || at('[')) {
            int depth = 0;
            while (i < t.size()) {
                // Strings are passed whole, so a bracket inside one, as in {"a":"}"}, does not
                // change the depth.
                if (at('"')) {
                    if (!string(nullptr))
                        return false;
                    continue;
                }
                const char c = t[i++];
                if (c == '{' || c == '[')
                    ++depth;
                else if ((c == '}' || c == ']') && --depth == 0)
                    return true;
            }
            return false;
        }
        const qsizetype start = i;
        while (i < t.size() && !QByteArrayView(",}] \t\r\n").contains(t[i]))
            ++i;
        // Nothing read means there was no value, as in {"a":}.
        return i > start;
    }
    // The members of the object here, each key handed to `member` before its
    // value (which `member` reads itself, or leaves to be skipped).
    template<typename F>
    bool members(F member)
    {
        spaces();
        if (!at('{'))
            return false;
        ++i;
        spaces();
        if (at('}'))
            return true;
        while (true) {
            spaces();
            QByteArray raw;
            if (!string(&raw))
                return false;
            spaces();
            if (!at(':'))
                return false;
            ++i;
            // The parser reads the key's escapes; the brackets are there because a document needs
            // an array or object at its top.
            const QString key = QJsonDocument::fromJson("[" + raw + "]").array().at(0).toString();
            if (!member(key))
                return false;
            spaces();
            if (at(',')) {
                // The next turn requires a key again, so {"a":1,} fails.
                ++i;
                continue;
            }
            if (at('}')) {
                ++i;
                return true;
            }
            return false;
        }
    }
};

} // namespace

// For {"x":1,"data":{"b":1,"a":2}} and the member "data" this gives b, a: x is skipped by value(),
// data is walked by a nested members() on the same scan.
QStringList keysInOrder(QByteArrayView json, const QString &member)
{
    KeyScan scan{json};
    QStringList keys;
    bool found = false;
    const bool whole = scan.members([&](const QString &key) {
        if (key != member || found)
            return scan.value();
        found = true;
        // A value that is no object fails here, which ends the outer walk too.
        return scan.members([&](const QString &inner) {
            keys << inner;
            return scan.value();
        });
    });
    // Keys gathered before a failure are dropped, not given in part.
    return whole && found ? keys : QStringList();
}

} // namespace JsonRead
