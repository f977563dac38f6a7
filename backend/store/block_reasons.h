#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace tessa::backend {

class Database;

// Why an account was blocked, as the blocked-account screen shows it.
struct BlockReason {
    QString title;
    QString description;
    qint64 blockedAtMs = 0;
    QList<QByteArray> pictures;  // image bytes, at most three slots; an empty one is a free slot
};

class BlockReasonStore {
public:
    static constexpr int kMaxPictures = 3;

    explicit BlockReasonStore(Database &db);

    // Replaces the account's reason; pictures beyond the third are dropped.
    bool set(qint64 accountId, const BlockReason &reason);
    std::optional<BlockReason> get(qint64 accountId) const;
    bool clear(qint64 accountId);

private:
    Database &m_db;
};

}  // namespace tessa::backend
