#include "store/record_store.h"

#include "store/database.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <vector>

namespace tessa::backend {

namespace {

// A list's columns: its records' owner and kind are the ones asked for,
// not read again for each of 100,000. The data as bytes: read as text it
// would be turned into UTF-16 and back.
const QString kListColumns = QStringLiteral("id, CAST(data AS BLOB), created_at, updated_at, deleted_at");
// One record's: the same, then its owner and kind.
const QString kRecordColumns = kListColumns + QStringLiteral(", owner_id, kind");

Record listedFrom(const QSqlQuery &q, qint64 ownerId, const QString &kind)
{
    Record r;
    r.id = q.value(0).toLongLong();
    r.ownerId = ownerId;
    r.kind = kind;
    r.text = q.value(1).toByteArray();
    r.data = RecordData::fromText(r.text);
    r.createdAtMs = q.value(2).toLongLong();
    r.updatedAtMs = q.value(3).toLongLong();
    if (!q.value(4).isNull())
        r.deletedAtMs = q.value(4).toLongLong();
    return r;
}

// The same from SQLite's own reading of those columns.
Record listedFrom(const Database::Rows &q, qint64 ownerId, const QString &kind)
{
    Record r;
    r.id = q.integer(0);
    r.ownerId = ownerId;
    r.kind = kind;
    r.text = q.bytes(1).toByteArray();
    r.data = RecordData::fromText(r.text);
    r.createdAtMs = q.integer(2);
    r.updatedAtMs = q.integer(3);
    if (!q.isNull(4))
        r.deletedAtMs = q.integer(4);
    return r;
}

Record recordFrom(const QSqlQuery &q)
{
    return listedFrom(q, q.value(5).toLongLong(), q.value(6).toString());
}

QString whichClause(RecordStore::Which which)
{
    switch (which) {
    case RecordStore::Which::Live: return QStringLiteral(" AND deleted_at IS NULL");
    case RecordStore::Which::Deleted: return QStringLiteral(" AND deleted_at IS NOT NULL");
    case RecordStore::Which::All: break;
    }
    return {};
}

QByteArray toText(const QJsonObject &data)
{
    return QJsonDocument(data).toJson(QJsonDocument::Compact);
}

}  // namespace

RecordStore::RecordStore(Database &db, Clock clock)
    : m_db(db)
    , m_clock(std::move(clock))
{
}

std::optional<qint64> RecordStore::insert(qint64 ownerId, const QString &kind, const QJsonObject &data)
{
    return insertText(ownerId, kind, toText(data));
}

std::optional<qint64> RecordStore::insertText(qint64 ownerId, const QString &kind, QByteArrayView text)
{
    const qint64 now = m_clock();
    QSqlQuery &q = m_db.statement(QStringLiteral(
        "INSERT INTO records(owner_id, kind, data, created_at, updated_at) VALUES(?, ?, ?, ?, ?)"));
    q.bindValue(0, ownerId);
    q.bindValue(1, kind);
    q.bindValue(2, QString::fromUtf8(text)); // as text: the store's JSON functions read it
    q.bindValue(3, now);
    q.bindValue(4, now);
    if (!q.exec())
        return std::nullopt;
    return q.lastInsertId().toLongLong();
}

bool RecordStore::insertTexts(qint64 ownerId, const QString &kind, const QList<QByteArray> &texts, QList<Record> *added)
{
    if (texts.isEmpty())
        return true;
    // The texts go as one JSON array of strings, read back by the store one
    // element at a time: each record's text comes out as it went in.
    // Written through a pointer into room made ahead (a quote every few
    // bytes made the appends piece by piece a tenth of the call at 87,500).
    qsizetype size = 2;
    for (const QByteArray &text : texts)
        size += text.size() + text.size() / 4 + 3;
    QByteArray all(size, Qt::Uninitialized);
    qsizetype at = 0;
    all[at++] = '[';
    for (const QByteArray &text : texts) {
        // The most this text can take, escaped, with its quotes, its comma and the closing bracket.
        const qsizetype most = at + 2 * text.size() + 4;
        if (most > all.size())
            all.resize(std::max(most, all.size() + all.size() / 2));
        char *out = all.data() + at;
        if (at > 1)
            *out++ = ',';
        *out++ = '"';
        // A stored text is compact JSON: no control characters, only quotes and backslashes to escape.
        for (const char c : text) {
            if (c == '"' || c == '\\')
                *out++ = '\\';
            *out++ = c;
        }
        *out++ = '"';
        at = out - all.constData();
    }
    all[at++] = ']';
    all.truncate(at);
    const qint64 now = m_clock();
    QSqlQuery &q = m_db.statement(QStringLiteral(
        "INSERT INTO records(owner_id, kind, data, created_at, updated_at) "
        "SELECT ?, ?, value, ?, ? FROM json_each(CAST(? AS TEXT)) ORDER BY key"));
    q.bindValue(0, ownerId);
    q.bindValue(1, kind);
    q.bindValue(2, now);
    q.bindValue(3, now);
    // Bound as its bytes, read as the UTF-8 it is: not turned into UTF-16 and back.
    q.bindValue(4, all);
    const bool done = q.exec() && q.numRowsAffected() == texts.size();
    const qint64 last = done ? q.lastInsertId().toLongLong() : 0;
    q.finish();
    if (!done || !added)
        return done;
    // One statement's rows take ids one after the other, ending at the last.
    for (qsizetype i = 0; i < texts.size(); ++i) {
        Record r;
        r.id = last - texts.size() + 1 + i;
        r.ownerId = ownerId;
        r.kind = kind;
        r.text = texts[i];
        r.data = RecordData::fromText(r.text);
        r.createdAtMs = now;
        r.updatedAtMs = now;
        added->append(std::move(r));
    }
    return true;
}

std::optional<Record> RecordStore::get(qint64 ownerId, qint64 id, Which which) const
{
    QSqlQuery &q = m_db.statement(QStringLiteral("SELECT %1 FROM records WHERE owner_id = ? AND id = ?%2")
                                      .arg(kRecordColumns, whichClause(which)));
    q.bindValue(0, ownerId);
    q.bindValue(1, id);
    std::optional<Record> found;
    if (q.exec() && q.next())
        found = recordFrom(q);
    q.finish();
    return found;
}

QList<Record> RecordStore::list(qint64 ownerId, const QString &kind, Which which) const
{
    QList<Record> records;
    forEach(ownerId, kind, [&records](Record &&r) {
        records.append(std::move(r));
        return true;
    }, which);
    return records;
}

void RecordStore::forEach(qint64 ownerId, const QString &kind, const std::function<bool(Record &&)> &f,
                          Which which, qint64 afterId) const
{
    Database::Rows q(m_db, QStringLiteral("SELECT %1 FROM records WHERE owner_id = ? AND kind = ?%2%3 ORDER BY id")
                               .arg(kListColumns, whichClause(which), afterId > 0 ? QStringLiteral(" AND id > ?") : QString()));
    q.bind(0, ownerId);
    q.bind(1, kind);
    if (afterId > 0)
        q.bind(2, afterId);
    while (q.next())
        if (!f(listedFrom(q, ownerId, kind)))
            break;
}

namespace {

// A name written into a statement as it is: letters, digits and underscores.
bool plainName(const QString &name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_]+$"));
    return plain.match(name).hasMatch();
}

}  // namespace

QString RecordStore::monthQuery(const QString &kind, const QString &dateKey)
{
    // The kind and the month's expression as the month indexes name them
    // (a bound kind or key could not be matched to one); a name that is not
    // plain is bound and its records read without an index.
    const bool plain = plainName(kind) && plainName(dateKey);
    return QStringLiteral("SELECT %1 FROM records WHERE owner_id = ? AND kind = %2%3 AND %4 = ? ORDER BY id")
        .arg(kListColumns, plain ? QLatin1Char('\'') + kind + QLatin1Char('\'') : QStringLiteral("?"),
             whichClause(Which::Live),
             plain ? Database::monthOf(dateKey) : QStringLiteral("substr(json_extract(data, ?), 1, 8)"));
}

QList<Record> RecordStore::listInMonth(qint64 ownerId, const QString &kind, const QString &dateKey, int year,
                                       int month) const
{
    QList<Record> records;
    forEachInMonth(ownerId, kind, dateKey, year, month, [&records](Record &&r) { records.append(std::move(r)); });
    return records;
}

void RecordStore::forEachInMonth(qint64 ownerId, const QString &kind, const QString &dateKey, int year, int month,
                                 const std::function<void(Record &&)> &f) const
{
    Database::Rows q(m_db, monthQuery(kind, dateKey));
    int at = 0;
    q.bind(at++, ownerId);
    if (!plainName(kind) || !plainName(dateKey)) {
        q.bind(at++, kind);
        q.bind(at++, QStringLiteral("$.\"%1\"").arg(dateKey));
    }
    q.bind(at, QStringLiteral("%1-%2-").arg(year, 4, 10, QLatin1Char('0')).arg(month, 2, 10, QLatin1Char('0')));
    while (q.next())
        f(listedFrom(q, ownerId, kind));
}

QList<qint64> RecordStore::wholeNumbers(qint64 ownerId, const QString &kind, const QString &key, Which which) const
{
    QList<qint64> out;
    QSqlQuery &q = m_db.statement(QStringLiteral("SELECT json_extract(data, ?) FROM records WHERE owner_id = ? AND kind = ?%1")
                                      .arg(whichClause(which)));
    q.bindValue(0, QStringLiteral("$.\"%1\"").arg(key));
    q.bindValue(1, ownerId);
    q.bindValue(2, kind);
    if (q.exec()) {
        while (q.next()) {
            bool ok = false;
            const qint64 n = q.value(0).toLongLong(&ok);
            if (ok)
                out.append(n);
        }
    }
    q.finish();
    return out;
}

namespace {

QString pathOf(const QString &key)
{
    return QStringLiteral("$.\"%1\"").arg(key);
}

}  // namespace

void RecordStore::forEachValueText(qint64 ownerId, const QString &kind, const QString &key,
                                   const std::function<void(QByteArrayView)> &f, Which which) const
{
    // "->" gives a value's JSON text: a string's as stored, escapes and all.
    Database::Rows q(m_db, QStringLiteral("SELECT data -> ? FROM records WHERE owner_id = ? AND kind = ?%1").arg(whichClause(which)));
    q.bind(0, pathOf(key));
    q.bind(1, ownerId);
    q.bind(2, kind);
    while (q.next())
        f(q.bytes(0));
}

namespace {

// Whether a record of the kind matches `condition` (on its `data`, with
// `binds` after the owner and the kind).
bool anyWhere(Database &db, qint64 ownerId, const QString &kind, const QString &condition, const QVariantList &binds)
{
    QSqlQuery &q = db.statement(QStringLiteral("SELECT 1 FROM records WHERE owner_id = ? AND kind = ?%1 LIMIT 1").arg(condition));
    q.bindValue(0, ownerId);
    q.bindValue(1, kind);
    for (qsizetype i = 0; i < binds.size(); ++i)
        q.bindValue(int(i) + 2, binds[i]);
    const bool found = q.exec() && q.next();
    q.finish();
    return found;
}

}  // namespace

bool RecordStore::anyTrue(qint64 ownerId, const QString &kind, const QString &key, Which which) const
{
    return anyWhere(m_db, ownerId, kind, whichClause(which) + QStringLiteral(" AND json_type(data, ?) = 'true'"), {pathOf(key)});
}

bool RecordStore::anyText(qint64 ownerId, const QString &kind, const QString &key, Which which) const
{
    return anyWhere(m_db, ownerId, kind,
                    whichClause(which) + QStringLiteral(" AND json_type(data, ?) = 'text' AND json_extract(data, ?) <> ''"),
                    {pathOf(key), pathOf(key)});
}

bool RecordStore::anyHolding(qint64 ownerId, const QString &kind, const QJsonObject &data) const
{
    // The stored text is the data written as insert and update write it.
    return anyWhere(m_db, ownerId, kind, whichClause(Which::Live) + QStringLiteral(" AND data = ?"),
                    {QString::fromUtf8(toText(data))});
}

QList<QStringList> RecordStore::texts(qint64 ownerId, const QString &kind, const QStringList &keys, Which which) const
{
    QStringList columns;
    for (qsizetype i = 0; i < keys.size(); ++i)
        columns.append(QStringLiteral("CASE WHEN json_type(data, ?) IN ('text', 'integer', 'real') THEN json_extract(data, ?) END"));
    QSqlQuery &q = m_db.statement(QStringLiteral("SELECT %1 FROM records WHERE owner_id = ? AND kind = ?%2")
                                      .arg(columns.join(QStringLiteral(", ")), whichClause(which)));
    int at = 0;
    for (const QString &key : keys) {
        q.bindValue(at++, pathOf(key));
        q.bindValue(at++, pathOf(key));
    }
    q.bindValue(at++, ownerId);
    q.bindValue(at, kind);
    QList<QStringList> out;
    if (q.exec()) {
        while (q.next()) {
            QStringList row;
            for (qsizetype i = 0; i < keys.size(); ++i)
                row.append(q.value(int(i)).toString());
            out.append(row);
        }
    }
    q.finish();
    return out;
}

QList<qint64> RecordStore::ids(qint64 ownerId, const QString &kind) const
{
    QList<qint64> out;
    QSqlQuery &q = m_db.statement(QStringLiteral("SELECT id FROM records WHERE owner_id = ? AND kind = ?%1 ORDER BY id")
                                      .arg(whichClause(Which::Live)));
    q.bindValue(0, ownerId);
    q.bindValue(1, kind);
    if (q.exec()) {
        while (q.next())
            out.append(q.value(0).toLongLong());
    }
    q.finish();
    return out;
}

qint64 RecordStore::count(qint64 ownerId, const QString &kind) const
{
    QSqlQuery &q = m_db.statement(QStringLiteral("SELECT count(*) FROM records WHERE owner_id = ? AND kind = ?%1")
                                      .arg(whichClause(Which::Live)));
    q.bindValue(0, ownerId);
    q.bindValue(1, kind);
    const qint64 n = q.exec() && q.next() ? q.value(0).toLongLong() : 0;
    q.finish();
    return n;
}

bool RecordStore::update(qint64 ownerId, qint64 id, const QJsonObject &data)
{
    QSqlQuery &q = m_db.statement(QStringLiteral(
        "UPDATE records SET data = ?, updated_at = ? WHERE owner_id = ? AND id = ? AND deleted_at IS NULL"));
    q.bindValue(0, QString::fromUtf8(toText(data)));
    q.bindValue(1, m_clock());
    q.bindValue(2, ownerId);
    q.bindValue(3, id);
    return q.exec() && q.numRowsAffected() == 1;
}

bool RecordStore::softDelete(qint64 ownerId, qint64 id)
{
    QSqlQuery &q = m_db.statement(QStringLiteral(
        "UPDATE records SET deleted_at = ? WHERE owner_id = ? AND id = ? AND deleted_at IS NULL"));
    q.bindValue(0, m_clock());
    q.bindValue(1, ownerId);
    q.bindValue(2, id);
    return q.exec() && q.numRowsAffected() == 1;
}

bool RecordStore::remove(qint64 ownerId, qint64 id)
{
    QSqlQuery &q = m_db.statement(QStringLiteral("DELETE FROM records WHERE owner_id = ? AND id = ? AND deleted_at IS NULL"));
    q.bindValue(0, ownerId);
    q.bindValue(1, id);
    return q.exec() && q.numRowsAffected() == 1;
}

bool RecordStore::restore(qint64 ownerId, qint64 id)
{
    QSqlQuery &q = m_db.statement(QStringLiteral("UPDATE records SET deleted_at = NULL, updated_at = ? "
                                                 "WHERE owner_id = ? AND id = ? AND deleted_at IS NOT NULL AND deleted_at > ?"));
    const qint64 now = m_clock();
    q.bindValue(0, now);
    q.bindValue(1, ownerId);
    q.bindValue(2, id);
    q.bindValue(3, now - kRestoreWindowMs);
    return q.exec() && q.numRowsAffected() == 1;
}

int RecordStore::purgeExpired()
{
    QSqlQuery q(m_db.handle());
    q.prepare(QStringLiteral("DELETE FROM records WHERE deleted_at IS NOT NULL AND deleted_at <= ?"));
    q.addBindValue(m_clock() - kRestoreWindowMs);
    return q.exec() ? q.numRowsAffected() : 0;
}

namespace {

// A record is large to move: the order is found among indexes, then each
// record is moved once into its place.
template<typename Sort>
void sortByIndex(QList<Record> &records, RecordLess less, Sort sort)
{
    std::vector<qsizetype> order(size_t(records.size()));
    for (qsizetype i = 0; i < records.size(); ++i)
        order[size_t(i)] = i;
    const Record *at = records.constData();
    sort(order.begin(), order.end(), [at, less](qsizetype a, qsizetype b) { return less(at[a], at[b]); });
    QList<Record> sorted;
    sorted.reserve(records.size());
    for (const qsizetype i : order)
        sorted.append(std::move(records[i]));
    records = std::move(sorted);
}

}  // namespace

void sortRecords(QList<Record> &records, RecordLess less)
{
    // Stable too: records that compare equal come in the same order each time.
    sortByIndex(records, less, [](auto first, auto last, auto by) { std::stable_sort(first, last, by); });
}

void stableSortRecords(QList<Record> &records, RecordLess less)
{
    sortByIndex(records, less, [](auto first, auto last, auto by) { std::stable_sort(first, last, by); });
}

}  // namespace tessa::backend
