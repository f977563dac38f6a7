/*
 * Stores services by key through weak pointers, so a destroyed one reads as null.
 */
#include "plugin_registry.h"

void PluginRegistry::registerPlugin(const QString &key, QObject *plugin)
{
    // A replaced key keeps its first place.
    if (!m_plugins.contains(key))
        m_order.append(key);
    m_plugins.insert(key, plugin);
}

QObject *PluginRegistry::plugin(const QString &key) const
{
    return m_plugins.value(key).data();
}
