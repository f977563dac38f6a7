/*
 * Wraps libsodium's hashing, random and digest calls in Qt types. The cost is chosen when a
 * password is hashed and travels inside the hash text, so verifying needs no cost and old hashes
 * stay valid if the cost changes.
 */
#include "security/secrets.h"

#include <sodium.h>

namespace tessa::backend::secrets {

bool initialise()
{
    // sodium_init gives 0 the first time, 1 when already set up and -1 on failure.
    return sodium_init() >= 0;
}

std::optional<QString> hashPassword(const QString &password, HashCost cost)
{
    const QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    const unsigned long long ops = cost == HashCost::Fastest ? crypto_pwhash_argon2id_OPSLIMIT_MIN
                                                              : crypto_pwhash_argon2id_OPSLIMIT_INTERACTIVE;
    const size_t mem = cost == HashCost::Fastest ? crypto_pwhash_argon2id_MEMLIMIT_MIN
                                                 : crypto_pwhash_argon2id_MEMLIMIT_INTERACTIVE;
    if (crypto_pwhash_str_alg(out, utf8.constData(), size_t(utf8.size()), ops, mem,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        return std::nullopt;
    // The text holds its own random salt, so hashing a password twice gives different texts;
    // compare through verifyPassword, never by equality.
    return QString::fromLatin1(out);
}

bool verifyPassword(const QString &hash, const QString &password)
{
    const QByteArray stored = hash.toLatin1();
    // The size constant includes the closing NUL, so a usable hash is shorter.
    if (stored.isEmpty() || stored.size() >= crypto_pwhash_STRBYTES)
        return false;
    const QByteArray utf8 = password.toUtf8();
    return crypto_pwhash_str_verify(stored.constData(), utf8.constData(), size_t(utf8.size())) == 0;
}

QByteArray randomBytes(int count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    randombytes_buf(bytes.data(), size_t(count));
    return bytes;
}

// A positive length needs a non-empty alphabet.
QString randomText(int length, const QString &alphabet)
{
    QString text;
    text.reserve(length);
    for (int i = 0; i < length; ++i)
        text.append(alphabet.at(int(randombytes_uniform(uint32_t(alphabet.size())))));
    return text;
}

QString randomToken()
{
    return QString::fromLatin1(randomBytes(32).toHex());
}

QString sha256Hex(const QByteArray &data)
{
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char *>(data.constData()),
                       static_cast<unsigned long long>(data.size()));
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(digest), sizeof digest).toHex());
}

bool equalConstantTime(const QByteArray &a, const QByteArray &b)
{
    // sodium_memcmp takes one length for both buffers, so the sizes must match first.
    return a.size() == b.size() && sodium_memcmp(a.constData(), b.constData(), size_t(a.size())) == 0;
}

}  // namespace tessa::backend::secrets
