#pragma once

#include "store/record_data.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>
#include <QVarLengthArray>

#include <optional>

namespace tessa::backend {

// A record's stored object written again as an answer's row, with some
// members set, replaced or left out: a list of 100,000 records that answers
// each with a few keys added is written from the stored texts, without an
// object built for each. Members come out by key, as Qt writes an object's,
// so a row reads byte for byte as the object built and written.
class StoredRow {
public:
    // The data's stored text (its object written out when it has none);
    // the data outlives the row.
    explicit StoredRow(const RecordData &data);

    // A stored member's value as JSON text; nullopt when the record lacks it.
    std::optional<QByteArrayView> stored(QByteArrayView key) const;
    // Sets `key` (each key once) to a value that is JSON text already, in
    // place of the stored one.
    StoredRow &setJson(QStringView key, QByteArrayView json);
    StoredRow &set(QStringView key, QStringView text);
    StoredRow &set(QStringView key, qint64 number);
    // Leaves a stored member out.
    StoredRow &remove(QByteArrayView key);
    // The row at the end of `out`.
    void writeTo(QByteArray &out) const;
    QByteArray text() const;

private:
    struct Member {
        QByteArrayView key, quoted, value;
        bool dropped = false;
    };
    // A member set: its key (quoted) and value in `m_set`.
    struct Set {
        qsizetype keyAt = 0, valueAt = 0, end = 0;
    };
    Member *find(QByteArrayView key);
    QByteArray m_own; // the text read, when the data had none stored
    QList<QByteArray> m_keys; // keys written with escapes, read
    QVarLengthArray<Member, 32> m_members;
    QByteArray m_set;
    QVarLengthArray<Set, 8> m_sets;
};

}  // namespace tessa::backend
