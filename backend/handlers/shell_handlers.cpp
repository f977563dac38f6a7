// The calls of the dashboard shell: the bell's unread count and the
// company logo (upload, removal, and serving it back).

#include "handlers/company_logos.h"
#include "handlers/services.h"
#include "handlers/uploaded_files.h"
#include "http/router.h"
#include "store/account_store.h"
#include "store/record_store.h"

#include <QFile>

namespace tessa::backend {

namespace {

// The prefix is used three ways: replace puts it before the file name to make the account's logo
// path, logoFileOf strips it again, and the public route serves below it. If it changed, paths
// already saved in accounts would no longer match, and their files would be neither found for
// deletion nor served.
const QString kLogoFolder = QStringLiteral("/institute/company_images/");
constexpr qint64 kMaxLogoBytes = CompanyLogos::kMaxBytes;

// The list decides which uploads are accepted and also which names logoFileOf and serveLogo
// recognise. Dropping a type would make logos already stored with that extension unreachable.
const QStringList &logoTypes()
{
    static const QStringList types{"jpg", "png", "gif", "webp"};
    return types;
}

// The folder on disk has no "/institute" level: the path "/institute/company_images/x.png" stands
// for uploadsDir + "/company_images/x.png".
QString logoDir(const Services &s)
{
    return s.uploadsDir + QStringLiteral("/company_images");
}

// The stored file behind a logo path; empty when the path is not one of ours.
QString logoFileOf(const Services &s, const QString &path)
{
    // The result is handed to QFile::remove, so a path counts only when it starts with the folder
    // and the rest passes as a stored name.
    if (!path.startsWith(kLogoFolder))
        return {};
    const QString name = path.mid(kLogoFolder.size());
    if (!UploadedFiles::isStoredName(name, logoTypes()))
        return {};
    return logoDir(s) + QLatin1Char('/') + name;
}

Reply unreadCount(Services &s, const Account &caller)
{
    int unread = 0;
    for (const Record &record : s.records.list(caller.id, QStringLiteral("notification"))) {
        // A missing is_read, or one that is not a boolean, reads as false, so such a notification
        // counts as unread.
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
    const CompanyLogos::Stored stored = CompanyLogos::replace(s, caller, *part);
    if (stored.refusal)
        return *stored.refusal;
    return Reply::json({{"success", true}, {"image_path", stored.path}, {"message", "Company logo uploaded"}});
}

Reply removeLogo(Services &s, const Account &caller)
{
    // The account lets go of the path before the file is deleted. If saving fails, the logo stays
    // whole and still shown, instead of a path that leads to a deleted file.
    if (!s.accounts.setCompanyImagePath(caller.id, QString()))
        return Reply::failure(500, QStringLiteral("Failed to remove image"));
    // An account without a logo gives an empty file name here, so removing twice still answers
    // success.
    if (const QString old = logoFileOf(s, caller.companyImagePath); !old.isEmpty())
        QFile::remove(old);
    return Reply::json({{"success", true}, {"message", "Company logo removed"}});
}

// Public: the client fetches the logo without its token. The random name
// is what keeps it private.
Reply serveLogo(Services &s, const QString &name)
{
    if (!UploadedFiles::isStoredName(name, logoTypes()))
        return Reply::failure(404, QStringLiteral("Not found"));
    return UploadedFiles::serve(logoDir(s) + QLatin1Char('/') + name);
}

}  // namespace

CompanyLogos::Stored CompanyLogos::replace(Services &s, const Account &caller, const FormPart &part)
{
    // A file of exactly kMaxBytes passes; one byte more is refused.
    if (part.data.size() > kMaxBytes)
        return {{}, Reply::failure(413, QStringLiteral("File size too large. Maximum 5MB allowed"))};
    // The type is judged from the bytes alone, not from the name the client gave; the extension on
    // disk comes from the format found.
    const auto format = UploadedFiles::acceptedImage(part.data, logoTypes());
    if (!format)
        return {{}, Reply::failure(400, QStringLiteral("Invalid file type. Only JPG, JPEG, PNG, GIF, WEBP are allowed"))};

    const QString dir = logoDir(s);
    const QString name = UploadedFiles::store(s, dir, format->bytes, QLatin1String(format->format.extension));
    if (name.isEmpty())
        return {{}, Reply::failure(500, QStringLiteral("Failed to upload image"))};

    const QString path = kLogoFolder + name;
    // The new file is on disk before the account names it. If the account cannot be saved, the new
    // file is deleted again and the old logo stays in place.
    if (!s.accounts.setCompanyImagePath(caller.id, path)) {
        QFile::remove(dir + QLatin1Char('/') + name);
        return {{}, Reply::failure(500, QStringLiteral("Failed to upload image"))};
    }
    // The replaced logo is nobody's any more.
    if (const QString old = logoFileOf(s, caller.companyImagePath); !old.isEmpty())
        QFile::remove(old);
    return {path, std::nullopt};
}

TESSA_ROUTES(registerShellRoutes)(Router &router, Services &s)
{
    router.addBusiness(HttpMethod::Post, QStringLiteral("/institute/get_unread_count1"),
                       [&s](const ApiRequest &, const Account &caller) { return unreadCount(s, caller); });
    // The body limit is the largest logo plus kSmallBody, so that a logo of full size still fits
    // together with the form around it.
    router.addBusiness(HttpMethod::Post, QStringLiteral("/institute/upload_company_image_mobile1"),
                       [&s](const ApiRequest &request, const Account &caller) {
                           return uploadLogo(s, request, caller);
                       },
                       kMaxLogoBytes + Router::kSmallBody);
    router.addBusiness(HttpMethod::Post, QStringLiteral("/institute/remove_company_image1"),
                       [&s](const ApiRequest &, const Account &caller) { return removeLogo(s, caller); });
    router.addPublicFolder(HttpMethod::Get, kLogoFolder,
                           [&s](const ApiRequest &, const QString &name) { return serveLogo(s, name); });
}

}  // namespace tessa::backend
