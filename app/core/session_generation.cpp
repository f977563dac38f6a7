/*
 * Keeps one process-wide session counter and compares it with the number stamp() left on an object
 * as a dynamic property.
 */
#include "session_generation.h"

#include <QObject>
#include <QVariant>

namespace {
quint64 g_current = 0;
const char *kProperty = "tessaSession";
} // namespace

namespace SessionGeneration {

quint64 current() { return g_current; }

void advance() { ++g_current; }

void stamp(QObject *object)
{
    if (object && !object->property(kProperty).isValid())
        object->setProperty(kProperty, g_current);
}

bool ended(const QObject *object)
{
    // The nearest mark decides, so a marked child can outlive the verdict on its parent.
    for (const QObject *o = object; o; o = o->parent()) {
        const QVariant mark = o->property(kProperty);
        if (mark.isValid())
            return mark.toULongLong() != g_current;
    }
    return false;
}

} // namespace SessionGeneration
