// The installer the update check points to when no address of its own is set.

#include "handlers/services.h"
#include "handlers/update_installer.h"
#include "http/router.h"

#include <QCryptographicHash>

namespace tessa::backend {

QByteArray testInstallerBytes()
{
    // A small stand-in file with a fixed content, so its checksum is known.
    QByteArray bytes("MZ tessarivolund stand-in installer\n");
    for (int i = 0; bytes.size() < 64 * 1024; ++i)
        bytes.append(char('a' + i % 26));
    return bytes;
}

QString testInstallerSha256()
{
    return QString::fromLatin1(QCryptographicHash::hash(testInstallerBytes(), QCryptographicHash::Sha256).toHex());
}

void registerUpdateRoutes(Router &router, Services &)
{
    router.addPublic(HttpMethod::Get, QString::fromLatin1(kTestInstallerPath), [](const ApiRequest &) {
        Reply reply;
        reply.contentType = "application/octet-stream";
        reply.body = testInstallerBytes();
        return reply;
    });
}

}  // namespace tessa::backend
