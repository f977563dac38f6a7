#pragma once

#include "backend_config.h"
#include "store/record_data.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace tessa::backend {

class Database;

// A business record of any kind (member, receipt, room, book ...), stored
// as JSON under its owner's account. Every operation is scoped to one
// owner: no call can reach another account's records.
struct Record {
    qint64 id = 0;
    qint64 ownerId = 0;
    QString kind;
    RecordData data;
    qint64 createdAtMs = 0;
    qint64 updatedAtMs = 0;
    std::optional<qint64> deletedAtMs;
    // The data as stored, one JSON object (empty for a record made in memory).
    QByteArray text;
};

// Orders records by `less`, a plain function so that every list shares one
// copy of the sort; both keep the order of records it finds equal, so a list
// answers in the same order each time.
using RecordLess = bool (*)(const Record &a, const Record &b);
void sortRecords(QList<Record> &records, RecordLess less);
void stableSortRecords(QList<Record> &records, RecordLess less);
// The same by a key each record gives once (`keyOf(record)`), the keys
// ordered by `less`; stable. A sort of 100,000 reads each record's values
// once, not at each of its comparisons.
template<typename KeyOf, typename Less>
void stableSortRecordsBy(QList<Record> &records, KeyOf keyOf, Less less)
{
    using Key = decltype(keyOf(records.first()));
    std::vector<std::pair<Key, qsizetype>> keys;
    keys.reserve(size_t(records.size()));
    for (qsizetype i = 0; i < records.size(); ++i)
        keys.emplace_back(keyOf(records.at(i)), i);
    std::stable_sort(keys.begin(), keys.end(), [&less](const auto &a, const auto &b) { return less(a.first, b.first); });
    QList<Record> sorted;
    sorted.reserve(records.size());
    for (auto &key : keys)
        sorted.append(std::move(records[key.second]));
    records = std::move(sorted);
}

class RecordStore {
public:
    enum class Which { Live, Deleted, All };

    static constexpr qint64 kRestoreWindowMs = 30LL * 24 * 3600 * 1000;

    RecordStore(Database &db, Clock clock);

    // The new record's id, or nullopt.
    std::optional<qint64> insert(qint64 ownerId, const QString &kind, const QJsonObject &data);
    // The same from the data's compact JSON text, as insert writes it.
    std::optional<qint64> insertText(qint64 ownerId, const QString &kind, QByteArrayView text);
    // Many such texts added by one statement, in their order (their ids
    // follow one another in it): a list's first 100,000 records are not
    // added one statement at a time. False when none was added. `added`:
    // the records as stored, made from their texts (not read back).
    bool insertTexts(qint64 ownerId, const QString &kind, const QList<QByteArray> &texts, QList<Record> *added = nullptr);
    std::optional<Record> get(qint64 ownerId, qint64 id, Which which = Which::Live) const;
    QList<Record> list(qint64 ownerId, const QString &kind, Which which = Which::Live) const;
    // The same records handed to `f` one at a time as they are read, until
    // it gives false: a call that keeps a few values of each of 300,000
    // records does not hold them all; `f` may read the store meanwhile.
    // `afterId`: only the records of later ids (those added since a reading
    // whose last id it was).
    void forEach(qint64 ownerId, const QString &kind, const std::function<bool(Record &&)> &f,
                 Which which = Which::Live, qint64 afterId = 0) const;
    // The live records of the kind whose `dateKey` text starts with the
    // month's "yyyy-MM-": a month of 100,000 records is picked by the store,
    // not read whole. A caller still checks the day it reads.
    QList<Record> listInMonth(qint64 ownerId, const QString &kind, const QString &dateKey, int year, int month) const;
    // The same records handed to `f` one at a time as they are read (a
    // month's answer written as it reads holds none of them).
    void forEachInMonth(qint64 ownerId, const QString &kind, const QString &dateKey, int year, int month,
                        const std::function<void(Record &&)> &f) const;
    // The statement it runs: the kinds the store keeps by month
    // (database.cpp) are read from their index.
    static QString monthQuery(const QString &kind, const QString &dateKey);
    // One whole number of each record of the kind (`key` of its data, a
    // number or digits), read by the store without the records: a call that
    // only needs which records name which is spared reading them all.
    QList<qint64> wholeNumbers(qint64 ownerId, const QString &kind, const QString &key, Which which = Which::Live) const;
    // Each record's value under `key` as the text it is stored as (empty
    // where it has none; the first where a text holds the key twice), in no
    // particular order, read by the store: a call that only asks which
    // records name which reads 100,000 of them without copying each text.
    void forEachValueText(qint64 ownerId, const QString &kind, const QString &key, const std::function<void(QByteArrayView)> &f,
                          Which which = Which::Live) const;
    // Asked of the store without reading the records (a start of the demo
    // over 100,000 records of a kind reads none of them): whether a record of
    // the kind holds true under `key`; holds a text that is not empty under
    // `key`; is live and holds exactly `data`.
    bool anyTrue(qint64 ownerId, const QString &kind, const QString &key, Which which = Which::Live) const;
    bool anyText(qint64 ownerId, const QString &kind, const QString &key, Which which = Which::Live) const;
    bool anyHolding(qint64 ownerId, const QString &kind, const QJsonObject &data) const;
    // Each record's values under `keys` as texts: a text as it is, a number
    // as its digits, anything else "".
    QList<QStringList> texts(qint64 ownerId, const QString &kind, const QStringList &keys, Which which = Which::Live) const;
    // The ids of the live records of the kind, in order, without their data.
    QList<qint64> ids(qint64 ownerId, const QString &kind) const;
    // How many live records of the kind there are, counted by the store
    // from its index (a card's count of 100,000 reads none of them).
    qint64 count(qint64 ownerId, const QString &kind) const;
    // Replaces the data of a live record.
    bool update(qint64 ownerId, qint64 id, const QJsonObject &data);
    bool softDelete(qint64 ownerId, qint64 id);
    // Removes a live record for good: for records no bin offers back.
    bool remove(qint64 ownerId, qint64 id);
    // Brings back a record deleted less than 30 days ago.
    bool restore(qint64 ownerId, qint64 id);
    // Removes for good the records deleted 30 days ago or earlier.
    int purgeExpired();

private:
    Database &m_db;
    Clock m_clock;
};

}  // namespace tessa::backend
