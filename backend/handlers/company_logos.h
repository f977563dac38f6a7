#pragma once

#include "http/reply.h"

#include <QString>

#include <optional>

namespace tessa::backend {

struct Account;
struct FormPart;
struct Services;

// The account's logo as an uploaded picture, however it comes (the
// shell's upload, the business details' save).
namespace CompanyLogos {

inline constexpr qint64 kMaxBytes = 5 * 1024 * 1024;

struct Stored {
    QString path;                  // where the new logo is served
    std::optional<Reply> refusal;  // the answer when it was not taken
};
// Checks the picture by its content and size, stores it as the account's
// logo and removes the one it replaces.
Stored replace(Services &s, const Account &caller, const FormPart &part);

}  // namespace CompanyLogos

}  // namespace tessa::backend
