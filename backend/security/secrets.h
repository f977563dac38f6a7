#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Password hashes, random tokens and digests, all through libsodium.
namespace tessa::backend::secrets {

// Must run before any other function here; safe to call more than once.
bool initialise();

enum class HashCost { Interactive, Fastest };

// Argon2id in libsodium's self-describing text form ("$argon2id$..."), or
// nullopt when hashing failed (out of memory).
std::optional<QString> hashPassword(const QString &password, HashCost cost = HashCost::Interactive);
bool verifyPassword(const QString &hash, const QString &password);

QByteArray randomBytes(int count);
// Random text of `length` characters drawn uniformly from `alphabet`.
QString randomText(int length, const QString &alphabet);
// 32 random bytes as 64 hexadecimal digits.
QString randomToken();

// SHA-256 as hexadecimal text. Right for random tokens (nothing to guess),
// never for passwords.
QString sha256Hex(const QByteArray &data);

// Comparison whose time does not depend on where the texts differ.
bool equalConstantTime(const QByteArray &a, const QByteArray &b);

}  // namespace tessa::backend::secrets
