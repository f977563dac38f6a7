#include "kept_pictures.h"

#include <QList>

namespace {
// Made before the first cache that enters it, so it outlives them all.
QList<KeptPicturesBase *> &everyCache()
{
    static QList<KeptPicturesBase *> caches;
    return caches;
}
} // namespace

KeptPicturesBase::KeptPicturesBase() { everyCache().append(this); }

KeptPicturesBase::~KeptPicturesBase() { everyCache().removeOne(this); }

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
