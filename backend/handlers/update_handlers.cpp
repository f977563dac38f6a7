// The installer the update check points to when no address of its own is set.

#include "handlers/services.h"
#include "handlers/update_installer.h"
#include "http/router.h"

#include <QCryptographicHash>

namespace tessa::backend {

QByteArray testInstallerBytes()
{
    // A small stand-in file with a fixed content, so its checksum is known.
    static const QByteArray bytes = [] {
        QByteArray b("MZ tessarivolund stand-in installer\n");
        b.reserve(64 * 1024);
        for (int i = 0; b.size() < 64 * 1024; ++i)
            b.append(char('a' + i % 26));
        return b;
    }();
    return bytes;
}

QString testInstallerSha256()
{
    // Every update check names it: worked out once.
    static const QString sum =
        QString::fromLatin1(QCryptographicHash::hash(testInstallerBytes(), QCryptographicHash::Sha256).toHex());
    return sum;
}

TESSA_ROUTES(registerUpdateRoutes)(Router &router, Services &)
{
    router.addPublic(HttpMethod::Get, QString::fromLatin1(kTestInstallerPath), [](const ApiRequest &) {
        Reply reply;
        reply.contentType = "application/octet-stream";
        reply.body = testInstallerBytes();
        return reply;
    });
}

}  // namespace tessa::backend
