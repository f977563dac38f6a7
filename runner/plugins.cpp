/*
 * Builds the platform services from one constant table that pairs each key with a factory.
 * RegisterAllPlugins walks the table and gives every service the same parent, which then owns it.
 * StartPluginsAfterFirstFrame later finds the connectivity service again through the registry, so
 * registration has to come first. A further service is added as a row in key order.
 */
#include "plugins.h"

#include "connectivity.h"
#include "file_selector.h"
#include "pdf_viewer.h"
#include "permissions.h"
#include "plugin_registry.h"
#include "secure_store.h"
#include "share_service.h"
#include "url_launcher.h"

#ifdef Q_OS_WIN
#include "share_sheet.h"

#include <QDir>
#include <QFileInfo>
#endif

#include <algorithm>
#include <iterator>
#include <string_view>

namespace {
#ifdef Q_OS_WIN
// The system share sheet; where the shell cannot open it, the files are
// saved and shown as everywhere else.
class SystemShareService : public ShareService
{
public:
    using ShareService::ShareService;
    // Only Opened counts as shared, and it means that the sheet was asked to open, not that the
    // user sent anything. An empty list, a missing file or a shell without the command ends in the
    // base class, which gets the same item.
    Outcome share(const Item &item) override
    {
        std::vector<std::wstring> files;
        for (const QString &file : item.files)
            files.push_back(QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath()).toStdWString());
        if (ShowShareSheet(files) == ShareSheetResult::Opened) {
            Outcome out;
            out.shared = true;
            return out;
        }
        return ShareService::share(item);
    }
};
using PlatformShareService = SystemShareService;
#else
using PlatformShareService = ShareService;
#endif

struct PluginEntry
{
    const char *key;
    // A plain function pointer: lambdas without captures convert to it, which lets the table be
    // constexpr.
    QObject *(*create)(QObject *owner);
};

// Alphabetical by key.
constexpr PluginEntry kPlugins[] = {
    {PluginKeys::Connectivity, [](QObject *owner) -> QObject * { return new SystemConnectivity(owner); }},
    {PluginKeys::FileSelector, [](QObject *owner) -> QObject * { return new DialogFileSelector(owner); }},
    {PluginKeys::PdfViewer, [](QObject *owner) -> QObject * { return new WindowPdfViewer(owner); }},
    {PluginKeys::Permissions, [](QObject *owner) -> QObject * { return new DesktopPermissions(owner); }},
    {PluginKeys::SecureStorage,
     [](QObject *owner) -> QObject * {
         return new KeychainSecureStore(QString::fromLatin1(kSecureStorageService), owner);
     }},
    {PluginKeys::Share, [](QObject *owner) -> QObject * { return new PlatformShareService(owner); }},
    {PluginKeys::UrlLauncher, [](QObject *owner) -> QObject * { return new DesktopUrlLauncher(owner); }},
};

static_assert(std::is_sorted(std::begin(kPlugins), std::end(kPlugins),
                             [](const PluginEntry &a, const PluginEntry &b) {
                                 // Compared as text, since `<` on the bare pointers would compare
                                 // addresses.
                                 return std::string_view(a.key) < std::string_view(b.key);
                             }),
              "plugins are registered in the alphabetical order of their keys");
} // namespace

void RegisterAllPlugins(PluginRegistry &registry, QObject *owner)
{
    for (const PluginEntry &entry : kPlugins)
        registry.registerPlugin(QString::fromLatin1(entry.key), entry.create(owner));
}

void StartPluginsAfterFirstFrame(const PluginRegistry &registry)
{
    // The cast gives null when the object is missing or of another type, and then nothing is
    // started.
    if (auto *connectivity = qobject_cast<SystemConnectivity *>(registry.plugin(QString::fromLatin1(PluginKeys::Connectivity))))
        connectivity->start();
}
