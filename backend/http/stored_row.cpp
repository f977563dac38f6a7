#include "http/stored_row.h"

#include "http/reply.h"

#include <QJsonDocument>

namespace tessa::backend {

StoredRow::StoredRow(const RecordData &data)
{
    const auto read = [this](QByteArrayView key, QByteArrayView quoted, QByteArrayView value) {
        if (quoted.contains('\\')) { // its key read from the escapes is kept here
            m_keys.append(key.toByteArray());
            key = m_keys.last();
        }
        m_members.append({key, quoted, value});
        return true;
    };
    if (!data.forEachText(read)) {
        m_own = QJsonDocument(data.object()).toJson(QJsonDocument::Compact);
        RecordData::fromText(m_own).forEachText(read);
    }
}

StoredRow::Member *StoredRow::find(QByteArrayView key)
{
    for (Member &m : m_members)
        if (!m.dropped && m.key == key)
            return &m;
    return nullptr;
}

std::optional<QByteArrayView> StoredRow::stored(QByteArrayView key) const
{
    for (const Member &m : m_members)
        if (!m.dropped && m.key == key)
            return m.value;
    return std::nullopt;
}

StoredRow &StoredRow::setJson(QStringView key, QByteArrayView json)
{
    const QByteArray utf8 = key.toUtf8();
    remove(utf8);
    m_set += ',';
    appendJsonString(m_set, key);
    m_set += ':';
    m_set += json;
    return *this;
}

StoredRow &StoredRow::set(QStringView key, QStringView text)
{
    QByteArray json;
    appendJsonString(json, text);
    return setJson(key, json);
}

StoredRow &StoredRow::set(QStringView key, qint64 number)
{
    return setJson(key, QByteArray::number(number));
}

StoredRow &StoredRow::remove(QByteArrayView key)
{
    if (Member *m = find(key))
        m->dropped = true;
    return *this;
}

void StoredRow::writeTo(QByteArray &out) const
{
    if (out.isEmpty()) { // a row alone; a list's body grows as Qt grows it
        qsizetype size = m_set.size() + 2;
        for (const Member &m : m_members)
            size += m.quoted.size() + m.value.size() + 2;
        out.reserve(size);
    }
    out += '{';
    bool first = true;
    for (const Member &m : m_members) {
        if (m.dropped)
            continue;
        if (!first)
            out += ',';
        first = false;
        out += m.quoted;
        out += ':';
        out += m.value;
    }
    // The members set, each after a comma.
    out += first ? QByteArrayView(m_set).sliced(qMin<qsizetype>(1, m_set.size())) : QByteArrayView(m_set);
    out += '}';
}

QByteArray StoredRow::text() const
{
    QByteArray out;
    writeTo(out);
    return out;
}

}  // namespace tessa::backend
