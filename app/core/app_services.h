#pragma once
#include <QStringList>
#include <QUrl>

class Preferences;
class SecureStore;
class Permissions;
class Connectivity;
class UrlLauncher;
class FileSelector;
class ShareService;
class PdfViewer;
class PluginRegistry;

// Where the module finds its platform services. The program hands them over
// by key; anything it does not hand over gets the module's own default.
namespace AppServices {
Preferences &preferences();
// What was kept in the preferences unwritten (`Preferences::keepUnwritten`)
// goes to the store `kWriteKeptAfterMs` from now in one write with whatever
// else was kept meanwhile (sooner with any other write; at the latest as the
// program quits).
void writeKeptPreferencesSoon();
constexpr int kWriteKeptAfterMs = 1000;
SecureStore &secureStore();
Permissions &permissions();
Connectivity &connectivity();
UrlLauncher &urlLauncher();
// Every file, picture and save dialog of the program.
FileSelector &fileSelector();
ShareService &shareService();
// PDF documents shown in a window of their own.
PdfViewer &pdfViewer();

// The services are not owned here: their owner outlives every use.
void setPreferences(Preferences *p);
void setSecureStore(SecureStore *s);
void setPermissions(Permissions *p);
void setConnectivity(Connectivity *c);
void setUrlLauncher(UrlLauncher *u);
void setFileSelector(FileSelector *f);
void setShareService(ShareService *s);
void setPdfViewer(PdfViewer *v);

// Takes what the registry offers and fills the rest with defaults: the
// preference file in the per-user data folder, a session-only secure store.
void installFrom(PluginRegistry *registry);

// The back end's base address: the build setting unless a test changes it.
QUrl serviceHost();
void setServiceHost(const QUrl &url);
QString supportEmail();
QString productLogoUrl();
// Second web host of some search pictures; empty: the service host.
QString catalogueImageHost();
QString appVersion();

// The maker's contact details and links shown on the public pages.
QString makerAddress();
QStringList makerEmails(); // first: the support address
struct SocialLinks
{
    QString network, chat, photos, video;
};
SocialLinks socialLinks();
} // namespace AppServices
