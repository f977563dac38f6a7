/*
 * chatLink and chatLinkAsWritten differ only in how they prepare the recipient; both, like
 * textLink, end in linkTo, which expects parts already percent-encoded.
 */
#include "whatsapp_link.h"

#include "chat_link_settings.h"

namespace WhatsApp {

std::optional<QString> phoneDigits(const QString &phone)
{
    QString digits;
    for (const QChar c : phone)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    // Tested before the single 0, or "0091..." would lose one zero and keep the other.
    if (digits.startsWith(QLatin1String("00")))
        digits.remove(0, 2);
    else if (digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    if (digits.isEmpty())
        return std::nullopt;
    // Counted after the prefix is gone: eleven digits with a leading 0 become ten and gain 91,
    // while twelve starting with 91 stay.
    if (digits.size() == 10)
        digits.prepend(QLatin1String("91"));
    return digits;
}

QString encodeComponent(const QString &text)
{
    return QString::fromLatin1(text.toUtf8().toPercentEncoding("!*'()"));
}

QString chatBase()
{
    QString base = QStringLiteral(TESSA_WHATSAPP_CHAT_URL);
    // linkTo adds its own slash, so one kept here would double it.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base;
}

namespace {
// Built from its encoded form, so the message's own encoding stays as it is.
QUrl linkTo(const QString &recipient, const QString &message)
{
    return QUrl::fromEncoded((chatBase() + QLatin1Char('/') + recipient + QStringLiteral("?text=") + encodeComponent(message)).toLatin1(),
                             QUrl::StrictMode);
}
} // namespace

std::optional<QUrl> chatLink(const QString &phone, const QString &message)
{
    const std::optional<QString> digits = phoneDigits(phone);
    if (!digits)
        return std::nullopt;
    return linkTo(*digits, message);
}

QUrl chatLinkAsWritten(const QString &phone, const QString &message)
{
    // "/", "?" and "#" are not exempted, so they are escaped and the phone stays one path segment.
    return linkTo(QString::fromLatin1(phone.toUtf8().toPercentEncoding("!$&'()*+,;=:@")), message);
}

QUrl textLink(const QString &message)
{
    return linkTo(QString(), message);
}

} // namespace WhatsApp
