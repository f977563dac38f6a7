/*
 * Keeps at most one block reason per account in the block_reasons table, with pictures as Base64
 * text in three fixed columns. set writes the whole row, get rebuilds the list from it, and clear
 * deletes it.
 */
#include "store/block_reasons.h"

#include "store/database.h"

#include <QSqlQuery>
#include <QVariant>

namespace tessa::backend {

BlockReasonStore::BlockReasonStore(Database &db)
    : m_db(db)
{
}

bool BlockReasonStore::set(qint64 accountId, const BlockReason &reason)
{
    QStringList pictures;
    // All three slots are filled, so a replacement with fewer pictures also blanks the old ones.
    // The empty text is deliberately not a null QString: that would be bound as SQL NULL, which
    // the columns refuse.
    for (int i = 0; i < kMaxPictures; ++i)
        pictures.append(i < reason.pictures.size() ? QString::fromLatin1(reason.pictures.at(i).toBase64()) : QString(""));
    QSqlQuery q(m_db.handle());
    q.prepare(QStringLiteral(
        "INSERT INTO block_reasons(account_id, title, description, blocked_at, image1, image2, image3) "
        "VALUES(?, ?, ?, ?, ?, ?, ?) ON CONFLICT(account_id) DO UPDATE SET title = excluded.title, "
        "description = excluded.description, blocked_at = excluded.blocked_at, image1 = excluded.image1, "
        "image2 = excluded.image2, image3 = excluded.image3"));
    q.addBindValue(accountId);
    q.addBindValue(reason.title.isNull() ? QString("") : reason.title);
    q.addBindValue(reason.description.isNull() ? QString("") : reason.description);
    q.addBindValue(reason.blockedAtMs);
    for (const QString &picture : pictures)
        q.addBindValue(picture);
    return q.exec();
}

// A failed query and an account without a reason both come back as nullopt.
std::optional<BlockReason> BlockReasonStore::get(qint64 accountId) const
{
    QSqlQuery q(m_db.handle());
    q.prepare(QStringLiteral("SELECT title, description, blocked_at, image1, image2, image3 "
                             "FROM block_reasons WHERE account_id = ?"));
    q.addBindValue(accountId);
    if (!q.exec() || !q.next())
        return std::nullopt;
    BlockReason reason;
    reason.title = q.value(0).toString();
    reason.description = q.value(1).toString();
    reason.blockedAtMs = q.value(2).toLongLong();
    // Slots keep their places: an empty second slot stays empty.
    for (int column = 3; column < 6; ++column)
        reason.pictures.append(QByteArray::fromBase64(q.value(column).toString().toLatin1()));
    // Only empty slots at the end go: a first and third picture come back as three entries with an
    // empty middle one, a lone first picture as one entry.
    while (!reason.pictures.isEmpty() && reason.pictures.last().isEmpty())
        reason.pictures.removeLast();
    return reason;
}

// True means the statement ran, so an account that had no reason also answers true.
bool BlockReasonStore::clear(qint64 accountId)
{
    QSqlQuery q(m_db.handle());
    q.prepare(QStringLiteral("DELETE FROM block_reasons WHERE account_id = ?"));
    q.addBindValue(accountId);
    return q.exec();
}

}  // namespace tessa::backend
