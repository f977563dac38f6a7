/*
 * Keeps one process-wide pointer per platform service and hands out the service behind it, making
 * a built-in default when a getter finds its pointer null. installFrom fills the pointers from the
 * program's registry at start, and the setters replace them one at a time. Nothing here deletes a
 * service or takes a lock. The build's fixed texts, such as the support address and the version,
 * are served from the same namespace.
 */
#include "app_services.h"

#include "connectivity.h"
#include "file_selector.h"
#include "maker_settings.h"
#include "service_settings.h"
#include "pdf_viewer.h"
#include "permissions.h"
#include "plugin_registry.h"
#include "preferences.h"
#include "secure_store.h"
#include "share_service.h"
#include "url_launcher.h"

#include "clock.h"

#include <QCoreApplication>
#include <QDebug>
#include <QStandardPaths>

namespace {
Preferences *g_preferences = nullptr;
SecureStore *g_secure = nullptr;
Permissions *g_permissions = nullptr;
Connectivity *g_connectivity = nullptr;
UrlLauncher *g_urlLauncher = nullptr;
FileSelector *g_fileSelector = nullptr;
ShareService *g_share = nullptr;
PdfViewer *g_pdfViewer = nullptr;
QUrl g_host(QStringLiteral(TESSA_SERVICE_HOST));

// The static inside exists once per pair of T and Default, so every getter must name a pair of its
// own or two services would share one object.
template<typename T, typename Default>
T &orDefault(T *&slot)
{
    // One process-wide default, kept for the whole run and used again after
    // a replacement is taken away (tests), never made twice.
    static T *fallback = nullptr;
    if (!slot) {
        if (!fallback)
            fallback = new Default;
        // The slot itself is filled, so later calls return at once and installFrom sees the
        // default as a service already set.
        slot = fallback;
    }
    return *slot;
}
} // namespace

namespace AppServices {

Preferences &preferences() { return orDefault<Preferences, MemoryPreferences>(g_preferences); }
SecureStore &secureStore() { return orDefault<SecureStore, MemorySecureStore>(g_secure); }
Permissions &permissions() { return orDefault<Permissions, DesktopPermissions>(g_permissions); }
Connectivity &connectivity() { return orDefault<Connectivity, ManualConnectivity>(g_connectivity); }
UrlLauncher &urlLauncher() { return orDefault<UrlLauncher, UrlLauncher>(g_urlLauncher); }
FileSelector &fileSelector() { return orDefault<FileSelector, DialogFileSelector>(g_fileSelector); }
ShareService &shareService() { return orDefault<ShareService, ShareService>(g_share); }
PdfViewer &pdfViewer() { return orDefault<PdfViewer, WindowPdfViewer>(g_pdfViewer); }

namespace {
// A failed write is only logged; nothing here tries again.
void writeKept()
{
    if (!preferences().writeKept())
        qWarning().noquote() << "Preferences: the values kept could not be written";
}
} // namespace

void writeKeptPreferencesSoon()
{
    QCoreApplication *app = QCoreApplication::instance();
    // With no application object there is no event loop to run a timer, so the write happens on
    // the spot.
    if (!app) {
        writeKept();
        return;
    }
    // The static is initialised once, so the quit handler is connected once however often this is
    // called.
    static const bool atQuit = (QObject::connect(app, &QCoreApplication::aboutToQuit, app, &writeKept), true);
    Q_UNUSED(atQuit);
    // The delay goes through Timing, so the pause scale and virtual time apply to it.
    Timing::singleShot(kWriteKeptAfterMs, app, &writeKept);
}

// Null is allowed in these setters: the next getter call then puts the default back.
void setPreferences(Preferences *p) { g_preferences = p; }
void setSecureStore(SecureStore *s) { g_secure = s; }
void setPermissions(Permissions *p) { g_permissions = p; }
void setConnectivity(Connectivity *c) { g_connectivity = c; }
void setUrlLauncher(UrlLauncher *u) { g_urlLauncher = u; }
void setFileSelector(FileSelector *f) { g_fileSelector = f; }
void setShareService(ShareService *s) { g_share = s; }
void setPdfViewer(PdfViewer *v) { g_pdfViewer = v; }

void installFrom(PluginRegistry *registry)
{
    // Must run before the first preferences() call: that call would fill the slot with the
    // in-memory default, and the file would then not be opened here.
    if (!g_preferences) {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        g_preferences = new JsonFilePreferences(folder + QStringLiteral("/preferences.json"));
    }
    if (!registry)
        return;
    // A key the registry has replaces whatever the slot held; a missing key leaves the slot as it
    // was.
    if (auto *s = registry->get<SecureStore>(QString::fromLatin1(PluginKeys::SecureStorage)))
        g_secure = s;
    if (auto *p = registry->get<Permissions>(QString::fromLatin1(PluginKeys::Permissions)))
        g_permissions = p;
    if (auto *c = registry->get<Connectivity>(QString::fromLatin1(PluginKeys::Connectivity)))
        g_connectivity = c;
    if (auto *u = registry->get<UrlLauncher>(QString::fromLatin1(PluginKeys::UrlLauncher)))
        g_urlLauncher = u;
    if (auto *f = registry->get<FileSelector>(QString::fromLatin1(PluginKeys::FileSelector)))
        g_fileSelector = f;
    if (auto *sh = registry->get<ShareService>(QString::fromLatin1(PluginKeys::Share)))
        g_share = sh;
    if (auto *v = registry->get<PdfViewer>(QString::fromLatin1(PluginKeys::PdfViewer)))
        g_pdfViewer = v;
}

// Callers get a copy, so a later setServiceHost reaches only those who ask again.
QUrl serviceHost() { return g_host; }
void setServiceHost(const QUrl &url) { g_host = url; }
QString supportEmail() { return QStringLiteral(TESSA_SUPPORT_EMAIL); }
QString productLogoUrl() { return QStringLiteral(TESSA_PRODUCT_LOGO_URL); }
QString catalogueImageHost() { return QStringLiteral(TESSA_CATALOGUE_IMAGE_HOST); }
QString appVersion() { return QStringLiteral(TESSA_APP_VERSION); }

QString makerAddress() { return QStringLiteral(TESSA_MAKER_ADDRESS); }

QStringList makerEmails()
{
    const QString support = supportEmail();
    QString second = QStringLiteral(TESSA_MAKER_SECOND_EMAIL);
    if (second.isEmpty()) {
        // A support address name@domain gives info@domain; one without an @ has no domain part and
        // is listed twice.
        const QString domain = support.section(QLatin1Char('@'), 1);
        second = domain.isEmpty() ? support : QStringLiteral("info@") + domain;
    }
    return {support, second};
}

SocialLinks socialLinks()
{
    // Filled by position: the order must stay network, chat, photos, video, as four strings
    // swapped would still compile.
    return {QStringLiteral(TESSA_SOCIAL_NETWORK_URL), QStringLiteral(TESSA_SOCIAL_CHAT_URL), QStringLiteral(TESSA_SOCIAL_PHOTOS_URL),
            QStringLiteral(TESSA_SOCIAL_VIDEO_URL)};
}

} // namespace AppServices
