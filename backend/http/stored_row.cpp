/*
 * Writes a record's stored JSON object out again with some members changed, without building an
 * object. The constructor splits the stored text into one set of views per member; the setters
 * mark the old member as dropped and append the new one to a separate buffer; writeTo() merges
 * both, sorted by key. The views point into the record's text, m_own or m_keys, so those bytes
 * must stay in place while the row is used.
 */
#include "http/stored_row.h"

#include "http/reply.h"

#include <QJsonDocument>

#include <algorithm>

namespace tessa::backend {

StoredRow::StoredRow(const RecordData &data)
{
    const auto read = [this](QByteArrayView key, QByteArrayView quoted, QByteArrayView value) {
        if (quoted.contains('\\')) { // its key read from the escapes is kept here
            // A view into this copy stays good while m_keys grows: the list may move its
            // QByteArray handles, but not the bytes they point to.
            m_keys.append(key.toByteArray());
            key = m_keys.last();
        }
        m_members.append({key, quoted, value});
        return true;
    };
    if (!data.forEachText(read)) {
        // The text goes into a member, not a local, because the views gathered by the second pass
        // point into it.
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
    // Offsets are kept instead of views, since m_set may move to other memory when a later member
    // is appended.
    Set set;
    set.keyAt = m_set.size();
    appendJsonString(m_set, key);
    set.valueAt = m_set.size();
    m_set += json;
    set.end = m_set.size();
    m_sets.append(set);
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
    // Every member that goes out: its key's text (to order by), its key as
    // written and its value.
    struct Out {
        QByteArrayView key, quoted, value;
    };
    QVarLengthArray<Out, 40> all;
    for (const Member &m : m_members)
        if (!m.dropped)
            all.append({m.key, m.quoted, m.value});
    const char *set = m_set.constData();
    for (const Set &s : m_sets) {
        const QByteArrayView quoted(set + s.keyAt, s.valueAt - s.keyAt);
        // The sort key is the quoted key without its two quotes: "id" takes 4 bytes, and sliced(1,
        // 2) leaves id.
        all.append({quoted.sliced(1, quoted.size() - 2), quoted, QByteArrayView(set + s.valueAt, s.end - s.valueAt)});
    }
    std::sort(all.begin(), all.end(), [](const Out &a, const Out &b) { return a.key < b.key; });
    if (out.isEmpty()) { // a row alone; a list's body grows as Qt grows it
        // Two bytes for the braces, then two per member for colon and comma. {"a":1} reserves 2 +
        // 3 + 1 + 2 = 8 bytes and uses 7, as the last member has no comma.
        qsizetype size = 2;
        for (const Out &m : all)
            size += m.quoted.size() + m.value.size() + 2;
        out.reserve(size);
    }
    out += '{';
    for (qsizetype i = 0; i < all.size(); ++i) {
        if (i)
            out += ',';
        out += all[i].quoted;
        out += ':';
        out += all[i].value;
    }
    out += '}';
}

QByteArray StoredRow::text() const
{
    QByteArray out;
    writeTo(out);
    return out;
}

}  // namespace tessa::backend
