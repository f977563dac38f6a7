#pragma once
#include "net/call.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

// One current special offer of the account, as the back end publishes it.
struct SpecialOffer
{
    QString title;
    QString description;
    QString discountText;
    QString offerCode;
    std::optional<QByteArray> image; // decoded bytes; not checked for being a picture
    std::optional<QString> validFrom;
    std::optional<QString> validUntil;

    // Never fails: missing fields read as empty, a bad image as none.
    static SpecialOffer fromJson(const QJsonObject &object);
    bool hasImage() const { return image && !image->isEmpty(); }
    // "Valid till 31 Mar 2025", else "Valid from ...", else empty.
    QString validityLabel() const;

    // Base64 (standard or URL-safe, padded) after an optional data-URL prefix.
    static std::optional<QByteArray> decodeImage(const QJsonValue &value);
    // An ISO 8601 date, optionally with a time and zone, as "dd MMM yyyy".
    static std::optional<QString> displayDate(const std::optional<QString> &text);
};

// What a fetch of the offers came to. Auth stands for a missing or refused
// sign-in; callers decide what it means to them (the service logs nobody out).
struct SpecialOfferResult
{
    enum class Outcome { Success, Auth, Timeout, Failure };
    Outcome outcome = Outcome::Failure;
    QList<SpecialOffer> offers;
    QString message; // for Timeout and Failure

    bool ok() const { return outcome == Outcome::Success; }
    bool isAuth() const { return outcome == Outcome::Auth; }
};

class SpecialOfferService
{
public:
    static constexpr qint64 kTimeLimitMs = 10000;
    static constexpr const char *kPath = "/institute/special_offer";
    // The call (an empty JSON object, 10 s) and its reader: the objects of
    // "offers", anything else in it skipped.
    static const Call<QList<SpecialOffer>> &offersCall();
    // Its words: 401 and 403 mean no sign-in, a 429 and other statuses
    // have fixed sentences, a refusal shows the answer's "error".
    static FailureTexts texts();
    // Asks the back end every time; holds no state and no cache.
    static QCoro::Task<SpecialOfferResult> fetchOffers();
};
