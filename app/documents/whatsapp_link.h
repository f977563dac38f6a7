#pragma once
#include <QString>
#include <QUrl>
#include <optional>

// WhatsApp click-to-chat links: the chat service's address, the phone's
// digits and the message, percent-encoded. The program only hands the link
// to the system; it sends nothing itself.
namespace WhatsApp {

// The digits of a phone number as WhatsApp wants them: every character but
// 0 to 9 dropped; "00" in front read as the international prefix (dropped);
// otherwise one leading 0 (the trunk prefix) dropped; then 91 put in front
// of a ten-digit number only. None when no digit is left.
std::optional<QString> phoneDigits(const QString &phone);

// UTF-8 percent-encoding as a URI component: letters, digits and
// - _ . ! ~ * ' ( ) stay, everything else (spaces and line feeds included)
// becomes %XX.
QString encodeComponent(const QString &text);

// The chat service's address (a build setting).
QString chatBase();

// The click-to-chat link for a number and a message; none without digits.
std::optional<QUrl> chatLink(const QString &phone, const QString &message);

// The click-to-chat link to a phone as it is written: its text the link's
// path, escaped only where a path needs it, nothing dropped or added.
QUrl chatLinkAsWritten(const QString &phone, const QString &message);

// The link that hands a message to the chat app with no recipient: the user
// picks the chat ("/?text=" after the service's address).
QUrl textLink(const QString &message);

} // namespace WhatsApp
