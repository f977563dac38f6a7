// The calls of the dashboard shell: the bell's unread count and the
// company logo (upload, removal, and serving it back).

#include "handlers/services.h"
#include "http/router.h"
#include "security/secrets.h"
#include "store/account_store.h"
#include "store/record_store.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QSaveFile>

namespace tessa::backend {

namespace {

const QString kLogoFolder = QStringLiteral("/institute/company_images/");
constexpr qint64 kMaxLogoBytes = 5 * 1024 * 1024;

// Names the server made: 32 random hexadecimal digits and the format's
// extension. Anything else is not a logo, whatever it points to.
const QRegularExpression &logoName()
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9a-f]{32}\\.(jpg|png|gif|webp)$"));
    return pattern;
}

QString logoDir(const Services &s)
{
    return s.uploadsDir + QStringLiteral("/company_images");
}

// The stored file behind a logo path; empty when the path is not one of ours.
QString logoFileOf(const Services &s, const QString &path)
{
    if (!path.startsWith(kLogoFolder))
        return {};
    const QString name = path.mid(kLogoFolder.size());
    if (!logoName().match(name).hasMatch())
        return {};
    return logoDir(s) + QLatin1Char('/') + name;
}

struct ImageFormat {
    const char *extension;
    const char *reader;
    QByteArray contentType;
};

// The format the bytes themselves announce; the file name and the part's
// content type are the caller's word only.
std::optional<ImageFormat> sniff(const QByteArray &data)
{
    if (data.startsWith("\xFF\xD8\xFF"))
        return ImageFormat{"jpg", "jpeg", "image/jpeg"};
    if (data.startsWith("\x89PNG\r\n\x1A\n"))
        return ImageFormat{"png", "png", "image/png"};
    if (data.startsWith("GIF87a") || data.startsWith("GIF89a"))
        return ImageFormat{"gif", "gif", "image/gif"};
    if (data.size() >= 12 && data.startsWith("RIFF") && data.mid(8, 4) == "WEBP")
        return ImageFormat{"webp", "webp", "image/webp"};
    return std::nullopt;
}

bool decodes(const QByteArray &data, const ImageFormat &format)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format.reader);
    // A huge canvas in a small file must not eat the server's memory.
    const QSize size = reader.size();
    if (!size.isValid() || qint64(size.width()) * size.height() > 40'000'000LL)
        return false;
    return !reader.read().isNull();
}

Reply unreadCount(Services &s, const Account &caller)
{
    int unread = 0;
    for (const Record &record : s.records.list(caller.id, QStringLiteral("notification"))) {
        if (record.data.value("is_read").toBool() == false)
            ++unread;
    }
    return Reply::json({{"success", true}, {"unread_count", unread}});
}

Reply uploadLogo(Services &s, const ApiRequest &request, const Account &caller)
{
    const FormPart *part = request.file(QStringLiteral("company_image"));
    if (!part)
        return Reply::failure(400, QStringLiteral("No image received. Please choose an image and try again."));
    if (part->data.size() > kMaxLogoBytes)
        return Reply::failure(413, QStringLiteral("File size too large. Maximum 5MB allowed"));
    const std::optional<ImageFormat> format = sniff(part->data);
    if (!format || !decodes(part->data, *format))
        return Reply::failure(400, QStringLiteral("Invalid file type. Only JPG, JPEG, PNG, GIF, WEBP are allowed"));

    const QString dir = logoDir(s);
    if (!QDir().mkpath(dir))
        return Reply::failure(500, QStringLiteral("Failed to upload image"));
    const QString name = QString::fromLatin1(secrets::randomBytes(16).toHex()) + QLatin1Char('.')
                         + QLatin1String(format->extension);
    QSaveFile file(dir + QLatin1Char('/') + name);
    if (!file.open(QIODevice::WriteOnly) || file.write(part->data) != part->data.size() || !file.commit())
        return Reply::failure(500, QStringLiteral("Failed to upload image"));

    const QString path = kLogoFolder + name;
    if (!s.accounts.setCompanyImagePath(caller.id, path)) {
        QFile::remove(dir + QLatin1Char('/') + name);
        return Reply::failure(500, QStringLiteral("Failed to upload image"));
    }
    // The replaced logo is nobody's any more.
    if (const QString old = logoFileOf(s, caller.companyImagePath); !old.isEmpty())
        QFile::remove(old);
    return Reply::json({{"success", true}, {"image_path", path}, {"message", "Company logo uploaded"}});
}

Reply removeLogo(Services &s, const Account &caller)
{
    if (!s.accounts.setCompanyImagePath(caller.id, QString()))
        return Reply::failure(500, QStringLiteral("Failed to remove image"));
    if (const QString old = logoFileOf(s, caller.companyImagePath); !old.isEmpty())
        QFile::remove(old);
    return Reply::json({{"success", true}, {"message", "Company logo removed"}});
}

// Public: the client fetches the logo without its token. The random name
// is what keeps it private.
Reply serveLogo(Services &s, const QString &name)
{
    if (!logoName().match(name).hasMatch())
        return Reply::failure(404, QStringLiteral("Not found"));
    QFile file(logoDir(s) + QLatin1Char('/') + name);
    if (!file.open(QIODevice::ReadOnly))
        return Reply::failure(404, QStringLiteral("Not found"));
    Reply reply;
    reply.body = file.readAll();
    const std::optional<ImageFormat> format = sniff(reply.body);
    reply.contentType = format ? format->contentType : QByteArray("application/octet-stream");
    reply.headers.append(qMakePair(QByteArray("X-Content-Type-Options"), QByteArray("nosniff")));
    return reply;
}

}  // namespace

void registerShellRoutes(Router &router, Services &s)
{
    router.addBusiness(HttpMethod::Post, QStringLiteral("/institute/get_unread_count1"),
                       [&s](const ApiRequest &, const Account &caller) { return unreadCount(s, caller); });
    router.addBusiness(HttpMethod::Post, QStringLiteral("/institute/upload_company_image_mobile1"),
                       [&s](const ApiRequest &request, const Account &caller) {
                           return uploadLogo(s, request, caller);
                       });
    router.addBusiness(HttpMethod::Post, QStringLiteral("/institute/remove_company_image1"),
                       [&s](const ApiRequest &, const Account &caller) { return removeLogo(s, caller); });
    router.addPublicFolder(HttpMethod::Get, kLogoFolder,
                           [&s](const ApiRequest &, const QString &name) { return serveLogo(s, name); });
}

}  // namespace tessa::backend
