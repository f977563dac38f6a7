#pragma once

#include <QByteArray>
#include <QString>

namespace tessa::backend {

// Served when no installer address is configured (tests and local runs).
inline constexpr const char *kTestInstallerPath = "/institute/app_update/installer.exe";
QByteArray testInstallerBytes();
QString testInstallerSha256();

}  // namespace tessa::backend
