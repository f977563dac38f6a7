#pragma once
#include "core/clock.h"

#include <QCache>
#include <QImage>
#include <QPixmap>

#include <algorithm>

// A picture painted on keeps its paint engine (its rasteriser and buffers,
// kilobytes) for as long as it lives: one kept for painting again is kept
// as a copy without it.
QImage withoutPaintEngine(const QImage &painted);
QPixmap withoutPaintEngine(const QPixmap &painted);

// Pictures kept so that painting again is a copy (icons, shadows, blurs,
// glows): bounded by their bytes, each with when it was last used. Every
// such cache is listed, so that once the program is back at its first page
// and still, what no page has used since it came back leaves them all
// (`letGoOfUnusedEverywhere`): a closed screen's pictures do not stay for a
// screen that may never come again.
class KeptPicturesBase
{
public:
    // `stillMs` > 0: once none of its pictures has been used for that long,
    // the cache lets them all go (pictures made again the same whenever
    // pages paint again and again, not worth keeping on a still page).
    explicit KeptPicturesBase(qint64 stillMs = 0);
    virtual ~KeptPicturesBase();
    KeptPicturesBase(const KeptPicturesBase &) = delete;
    KeptPicturesBase &operator=(const KeptPicturesBase &) = delete;

    // Lets go of the pictures not used since `sinceMs` (the program's clock).
    virtual void letGoOfUnused(qint64 sinceMs) = 0;
    static void letGoOfUnusedEverywhere(qint64 sinceMs);
    // The bytes every such cache holds, for diagnostics and tests.
    static qsizetype bytesEverywhere();
    virtual qsizetype bytes() const = 0;

protected:
    void used();
    virtual void letGoOfAll() = 0;

private:
    qint64 m_stillMs;
    Timing::Timer *m_stillTimer = nullptr;
};

inline qsizetype bytesOf(const QImage &image) { return image.sizeInBytes(); }
inline qsizetype bytesOf(const QPixmap &pixmap)
{
    return qsizetype(pixmap.width()) * pixmap.height() * std::max(1, pixmap.depth() / 8);
}

template<typename Key, typename Picture>
class KeptPictures final : public KeptPicturesBase
{
public:
    explicit KeptPictures(qsizetype maxBytes, qint64 stillMs = 0)
        : KeptPicturesBase(stillMs)
        , m_cache(maxBytes)
    {
    }

    // The picture kept under `key` (marked as used now), or null.
    const Picture *find(const Key &key)
    {
        Entry *entry = m_cache.object(key);
        if (!entry)
            return nullptr;
        used();
        entry->usedAt = Clock::nowMs();
        return &entry->picture;
    }
    // Kept unless it alone is larger than the whole bound; older ones leave first.
    void keep(const Key &key, const Picture &picture)
    {
        const qsizetype cost = std::max<qsizetype>(1, bytesOf(picture));
        if (cost > m_cache.maxCost())
            return;
        used();
        m_cache.insert(key, new Entry{picture, Clock::nowMs()}, cost);
    }
    void letGoOfUnused(qint64 sinceMs) override
    {
        for (const Key &key : m_cache.keys()) {
            const Entry *entry = m_cache.object(key);
            if (entry && entry->usedAt < sinceMs)
                m_cache.remove(key);
        }
    }
    void clear() { m_cache.clear(); }
    int count() const { return int(m_cache.size()); }
    qsizetype bytes() const override { return m_cache.totalCost(); }
    qsizetype maxBytes() const { return m_cache.maxCost(); }

private:
    void letGoOfAll() override { m_cache.clear(); }
    struct Entry
    {
        Picture picture;
        qint64 usedAt = 0;
    };
    QCache<Key, Entry> m_cache;
};
