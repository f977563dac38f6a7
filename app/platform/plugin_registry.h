#pragma once
#include "platform_export.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>

// The platform services the program hands to the application module, each
// under a fixed key. The runner owns the services for the life of the process;
// the module looks them up by key and falls back to its own when one is absent.
namespace PluginKeys {
inline constexpr const char *Connectivity = "connectivity";
inline constexpr const char *FileSelector = "file_selector";
inline constexpr const char *Permissions = "permissions";
inline constexpr const char *PdfViewer = "pdf_viewer";
inline constexpr const char *SecureStorage = "secure_storage";
inline constexpr const char *Share = "share";
inline constexpr const char *UrlLauncher = "url_launcher";
} // namespace PluginKeys

class TESSA_PLATFORM_EXPORT PluginRegistry
{
public:
    // A later registration under the same key replaces the earlier one.
    void registerPlugin(const QString &key, QObject *plugin);
    QObject *plugin(const QString &key) const;
    // Keys in registration order.
    QStringList keys() const { return m_order; }

    template<typename T>
    T *get(const QString &key) const
    {
        return qobject_cast<T *>(plugin(key));
    }

private:
    QHash<QString, QPointer<QObject>> m_plugins;
    QStringList m_order;
};
