/*
 * Lists every live picture cache, so that one call can prune or total them all; constructor and
 * destructor keep the list. A cache with a still time reports each use to one timer, which empties
 * it when it fires.
 */
#include "kept_pictures.h"

#include <QCoreApplication>
#include <QList>

namespace {
// Made before the first cache that enters it, so it outlives them all.
QList<KeptPicturesBase *> &everyCache()
{
    static QList<KeptPicturesBase *> caches;
    return caches;
}
} // namespace

KeptPicturesBase::KeptPicturesBase(qint64 stillMs)
    : m_stillMs(stillMs)
{
    everyCache().append(this);
}

KeptPicturesBase::~KeptPicturesBase()
{
    everyCache().removeOne(this);
    delete m_stillTimer;
}

void KeptPicturesBase::used()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (m_stillMs <= 0 || !app)
        return;
    // The handler is connected only when the timer is new, or each use would add another. It nulls
    // the pointer when the timer goes first, so the destructor does not delete it twice.
    const bool made = !m_stillTimer;
    Timing::letGoWhenStill(m_stillTimer, app, m_stillMs, [this] { letGoOfAll(); });
    if (made)
        QObject::connect(m_stillTimer, &QObject::destroyed, [this] { m_stillTimer = nullptr; });
}

QImage withoutPaintEngine(const QImage &painted)
{
    return painted.copy();
}

QPixmap withoutPaintEngine(const QPixmap &painted)
{
    return painted.copy();
}

void KeptPicturesBase::letGoOfUnusedEverywhere(qint64 sinceMs)
{
    for (KeptPicturesBase *cache : everyCache())
        cache->letGoOfUnused(sinceMs);
}

qsizetype KeptPicturesBase::bytesEverywhere()
{
    qsizetype total = 0;
    for (const KeptPicturesBase *cache : everyCache())
        total += cache->bytes();
    return total;
}
