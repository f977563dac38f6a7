#pragma once

#include <QAnyStringView>
#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QStringList>
#include <QVarLengthArray>

#include <functional>
#include <optional>

namespace tessa::backend {

// A record's data as stored: its JSON text, read into an object only when
// the object is asked for. One value of it is read straight from the text,
// so a list that looks at a few keys of each of 100,000 records does not
// parse each whole. Used as the object it holds everywhere else.
class RecordData {
public:
    RecordData() = default;
    RecordData(QJsonObject object) : m_object(std::move(object)) {}  // NOLINT: an object is record data
    // The compact text of one JSON object, as the store writes it.
    static RecordData fromText(QByteArray text);

    QJsonValue value(QAnyStringView key) const;
    // The values of several keys, in their order, read in one pass.
    QList<QJsonValue> values(const QStringList &keys) const;
    // The same with the keys as UTF-8 (made once for every record of a list).
    QList<QJsonValue> values(const QList<QByteArray> &keys) const;
    // The JSON text of each of those values (empty for a key it lacks), in
    // one pass over the stored text: for answers written straight from it.
    // `keys` as UTF-8, once for every record of a list. The texts are this
    // data's own: read them while it lives.
    QList<QByteArray> valueTexts(const QList<QByteArray> &keys) const;
    // One of those texts read as a value (an empty one: undefined), as
    // `values` reads it.
    static QJsonValue valueOf(QByteArrayView text);
    // Each member of the stored text in its order: its key (escapes read;
    // a key with escapes only lives during the call), the key as written
    // (quoted) and its value's text, until `f` gives false. False when there is no stored text to read (data made or
    // changed in memory).
    bool forEachText(const std::function<bool(QByteArrayView key, QByteArrayView quotedKey, QByteArrayView value)> &f) const;
    QJsonValue operator[](QAnyStringView key) const { return value(key); }
    bool contains(QAnyStringView key) const;
    const QJsonObject &object() const;
    operator const QJsonObject &() const { return object(); }  // NOLINT: read as the object it holds

    QJsonObject::iterator insert(const QString &key, const QJsonValue &value) { return edit().insert(key, value); }
    void remove(const QString &key) { edit().remove(key); }
    QJsonValue take(const QString &key) { return edit().take(key); }
    qsizetype size() const { return object().size(); }
    bool isEmpty() const { return object().isEmpty(); }
    QStringList keys() const { return object().keys(); }
    QJsonObject::const_iterator begin() const { return object().begin(); }
    QJsonObject::const_iterator end() const { return object().end(); }
    QJsonObject::const_iterator constBegin() const { return object().constBegin(); }
    QJsonObject::const_iterator constEnd() const { return object().constEnd(); }

private:
    QJsonObject &edit();
    QByteArray m_text;
    mutable std::optional<QJsonObject> m_object;
    // The values last read from the text, by key.
    struct Read {
        QString key;
        QJsonValue value;
    };
    static constexpr qsizetype kReadKept = 2;
    mutable QVarLengthArray<Read, kReadKept> m_read;
};

// Calls `f` with the text of each element of a JSON array's text, in order,
// until it gives false; nothing for a text that is not an array.
void forEachElement(QByteArrayView array, const std::function<bool(QByteArrayView element)> &f);

}  // namespace tessa::backend
