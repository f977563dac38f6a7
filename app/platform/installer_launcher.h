#pragma once
#include "platform_export.h"

#include <QString>

// Checks and starts a downloaded installer. On Windows the file must carry a
// valid Authenticode signature whose signer is the maker named in the build;
// on other systems the system's handler opens the file.
class TESSA_PLATFORM_EXPORT InstallerLauncher
{
public:
    virtual ~InstallerLauncher() = default;

    // Empty when the file may be started, else why not.
    virtual QString verify(const QString &path) const;
    // Whether verify() checks the signer itself (Windows). Elsewhere an
    // installer is started only when it matches the checksum it came with.
    virtual bool checksSigner() const;
    // Starts the installer as a program of its own (no shell, not awaited).
    // Empty on success, else the reason.
    virtual QString start(const QString &path);

    // The signer an installer must be signed by (a build setting).
    static QString expectedSigner();

    // The launcher in use; tests install one that records instead of starting.
    static InstallerLauncher &instance();
    static void setInstance(InstallerLauncher *launcher); // nullptr: the default
};
