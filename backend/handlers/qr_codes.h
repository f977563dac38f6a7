#pragma once

#include "http/reply.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace tessa::backend {

class ApiRequest;

// The QR codes of the accounts: each code holds the address of one public
// page of its account (a gym's or a library's self-registration, a hotel's
// advance booking, an institute's public page). A code is a `qr_code`
// record with its `purpose` and a random `token`; the address is
// /public/<page>/<account id>-<token> on the host the owner reached, so a
// new code (a new token) makes the old address stop working.
namespace QrCodes {

// The purposes, as stored.
inline const QString gymSelfRegister = QStringLiteral("gym_self_register");
inline const QString librarySelfRegister = QStringLiteral("library_self_register");
inline const QString hotelAdvanceBooking = QStringLiteral("hotel_advance_booking");
inline const QString institutePage = QStringLiteral("institute_public_page");

// A new code's record for a purpose (a fresh random token).
QJsonObject newCode(const QString &purpose);
// The address a code holds, on the host the request came to.
QString addressOf(const ApiRequest &request, qint64 ownerId, const QJsonObject &code);

}  // namespace QrCodes

// The QR picture of a text: PNG bytes, empty when it cannot be made.
QByteArray qrPng(const QString &text);

}  // namespace tessa::backend
